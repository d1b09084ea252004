// The run's action keys on the real game object: a press takes effect from the key's own event,
// so a tap that goes down and up between two frames still acts, and a key held over many frames,
// with the keyboard's repeats, acts once.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include <SDL3/SDL.h>

#include "core/inventory.h"
#include "frame_60hz.h"
#include "game/game.h"
#include "game/rules/combat/grenades.h"
#include "../../e2e/game_fixture.h"

namespace vn {
namespace {

using test::FRAME_60HZ;

constexpr int RIFLE = 1;
constexpr int RIFLE_RESERVE = 100;
constexpr int FRAG_GRENADES = 3;
// Long enough for a rifle reload (1.5 s) to run out while the key is still held.
constexpr int HELD_FRAMES = 60 * 4;

SDL_Event keyUp(int scancode) {
    SDL_Event event{};
    event.type = SDL_EVENT_KEY_UP;
    event.key.scancode = static_cast<SDL_Scancode>(scancode);
    event.key.down = false;
    return event;
}

// What the frames show of the actions: one act is one change between two frames.
struct ActionState {
    bool reloading = false;
    bool flashlightOn = false;
    int fragGrenades = 0;
};

struct ActionKeyCase {
    const char* name;
    int (*key)(const Game&);
    bool (*acted)(const ActionState& before, const ActionState& after);
};

const ActionKeyCase ACTION_KEYS[] = {
    {"reload", [](const Game& g) { return bindingFor(g.frontend.settings, KeyAction::reload); },
     [](const ActionState& b, const ActionState& a) { return !b.reloading && a.reloading; }},
    {"flashlight", [](const Game& g) { return bindingFor(g.frontend.settings, KeyAction::flashlight); },
     [](const ActionState& b, const ActionState& a) { return b.flashlightOn != a.flashlightOn; }},
    {"throw grenade", [](const Game&) { return static_cast<int>(SDL_SCANCODE_G); },
     [](const ActionState& b, const ActionState& a) { return a.fragGrenades < b.fragGrenades; }},
};

class ActionKeyPresses : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::unreachable};
    std::unique_ptr<Game>& game = fx.game;
    std::array<bool, SDL_SCANCODE_COUNT> keys{};
    const ActionKeyCase* watched = nullptr;
    ActionState last;
    int acts = 0;

    void SetUp() override { ASSERT_TRUE(fx.start("Vantrel action key test")); }

    // A fresh offline run with the rifle in hand and its magazine empty, frag grenades in the
    // pack, and no enemy in the room to interfere.
    void deploy() {
        game->setUi(UiScreen::ConfirmNewRun, 0);
        game->beginNewGame();
        game->mission.deploySelection = 0;
        game->mission.deployDifficulty = 0;
        game->deploySelectedDestination();
        watched = nullptr;
        for (int i = 0; i < 600 && game->mission.travelPhase != 0; ++i) frame(false);
        ASSERT_EQ(game->core.sceneMode, SceneMode::Run);
        fx.press(fx.bound(KeyAction::weapon2));
        ASSERT_EQ(game->core.weaponSlot, RIFLE);
        GameplayCoreState& core = game->core;
        core.enemies.clear();
        core.magAmmo[RIFLE] = 0;
        core.reserveAmmo[RIFLE] = RIFLE_RESERVE;
        ItemStack frags;
        frags.type = grenadeItem(0);
        frags.count = FRAG_GRENADES;
        core.runPack.push_back(frags);
        game->combatLoadout.grenadeType = 0;
    }

    ActionState state() const {
        return {game->core.reloading, game->core.flashlightOn, countItem(game->core.runPack, grenadeItem(0))};
    }

    // From now on every event and frame counts the act of c it shows.
    void watch(const ActionKeyCase& c) {
        watched = &c;
        last = state();
        acts = 0;
    }
    void noteAct() {
        const ActionState now = state();
        if (watched != nullptr && watched->acted(last, now)) ++acts;
        last = now;
    }
    void send(const SDL_Event& event) {
        fx.send(event);
        noteAct();
    }
    void press(int key, bool repeat = false) { send(test::keyDown(key, repeat)); }
    // One frame at the fixed step with the keys as held now.
    void frame(bool fire) {
        FrameInput input;
        input.keys = keys.data();
        input.mouseView = Vec2{200.0f, 0.0f};
        input.clickFlag = fire;
        fx.step(FRAME_60HZ, input);
        noteAct();
    }
};

TEST_F(ActionKeyPresses, ATapBetweenTwoFramesActsOnce) {
    for (const ActionKeyCase& c : ACTION_KEYS) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(deploy());
        watch(c);
        const int key = c.key(*game);
        // Down and up before the next frame: the keyboard reads as released when the frame runs.
        press(key);
        send(keyUp(key));
        for (int i = 0; i < 30; ++i) frame(false);
        EXPECT_EQ(acts, 1);
    }
}

TEST_F(ActionKeyPresses, AHeldKeyActsOnceHoweverLongItIsHeld) {
    for (const ActionKeyCase& c : ACTION_KEYS) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(deploy());
        watch(c);
        const int key = c.key(*game);
        press(key);
        keys[static_cast<std::size_t>(key)] = true;
        bool fired = false;
        for (int i = 0; i < HELD_FRAMES; ++i) {
            if (i % 3 == 0) press(key, true);  // the keyboard's repeats
            // Once the magazine is full again, one shot makes room in it while the key stays down.
            const bool fire = !fired && acts == 1 && !game->core.reloading &&
                              game->core.magAmmo[RIFLE] == game->magSize(RIFLE);
            fired = fired || fire;
            frame(fire);
        }
        keys[static_cast<std::size_t>(key)] = false;
        send(keyUp(key));
        EXPECT_EQ(acts, 1);
        if (&c == &ACTION_KEYS[0]) {  // reload
            EXPECT_TRUE(fired) << "the reload ran out while the key was held";
            EXPECT_EQ(game->core.magAmmo[RIFLE], game->magSize(RIFLE) - 1) << "no second reload after the shot";
        }
    }
}

// R pressed while the pack holds the world still is not kept for when the pack closes: the
// magazine stays empty until R is pressed again.
TEST_F(ActionKeyPresses, AReloadPressedWhileThePackIsOpenIsNotKeptForLater) {
    ASSERT_NO_FATAL_FAILURE(deploy());
    watch(ACTION_KEYS[0]);
    const int pack = fx.bound(KeyAction::inventory);
    press(pack);
    ASSERT_TRUE(game->core.inventoryOpen);
    press(fx.bound(KeyAction::reload));
    frame(false);
    press(pack);
    ASSERT_FALSE(game->core.inventoryOpen);
    for (int i = 0; i < 30; ++i) frame(false);
    EXPECT_EQ(acts, 0);
    press(fx.bound(KeyAction::reload));
    frame(false);
    EXPECT_EQ(acts, 1);
}

}  // namespace
}  // namespace vn
