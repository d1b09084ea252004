// In-world keys and the fire button on a real game object, through the event dispatcher with
// synthetic SDL events: repeats, Escape, the fixed exotic key, the station panels and the fire
// button's held state.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <SDL3/SDL.h>

#include "game/game.h"
#include "game/room/deployment_map_controls.h"
#include "game/rules/safe_room/safe_room_interaction.h"
#include "../../e2e/game_fixture.h"
#include "test_support.h"

namespace vn {
namespace {

SDL_Event mouseButton(bool down, Uint8 button) {
    SDL_Event event{};
    event.type = down ? SDL_EVENT_MOUSE_BUTTON_DOWN : SDL_EVENT_MOUSE_BUTTON_UP;
    event.button.button = button;
    event.button.down = down;
    event.button.x = 300.0f;
    event.button.y = 200.0f;
    return event;
}

class GameplayKeysOnTheGame : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::fake};
    std::unique_ptr<Game>& game = fx.game;
    bool& fireHeld = fx.clickFlag;

    void SetUp() override {
        fireHeld = false;
        ASSERT_TRUE(fx.start("Vantrel gameplay keys test"));
        game->core.sceneMode = SceneMode::Run;
        game->setUi(UiScreen::InWorld);
    }

    void send(const SDL_Event& event) { fx.send(event); }
    void press(int scancode, bool repeat = false) { fx.press(scancode, repeat); }
    int bound(KeyAction action) const { return fx.bound(action); }
};

TEST_F(GameplayKeysOnTheGame, RepeatsAreIgnored) {
    const bool lit = game->core.flashlightOn;
    press(bound(KeyAction::flashlight), true);
    EXPECT_EQ(game->core.flashlightOn, lit);
    press(bound(KeyAction::flashlight));
    EXPECT_EQ(game->core.flashlightOn, !lit);
    press(bound(KeyAction::inventory), true);
    EXPECT_FALSE(game->core.inventoryOpen);
}

TEST_F(GameplayKeysOnTheGame, EscapeClosesTheInventoryBeforeItPauses) {
    press(bound(KeyAction::inventory));
    ASSERT_TRUE(game->core.inventoryOpen);
    fireHeld = true;
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(game->core.inventoryOpen);
    EXPECT_EQ(game->frontend.ui, UiScreen::InWorld);
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(game->frontend.ui, UiScreen::Pause);
    EXPECT_EQ(game->frontend.uiSelection, 0);
    EXPECT_FALSE(fireHeld);
}

TEST_F(GameplayKeysOnTheGame, KeyFourIsTheExoticSlotWhateverTheBindings) {
    // Every bound action moved off the number row: 4 still selects the exotic.
    setBinding(game->frontend.settings, KeyAction::weapon1, SDL_SCANCODE_J, true);
    setBinding(game->frontend.settings, KeyAction::quickMelee, SDL_SCANCODE_K, true);
    press(SDL_SCANCODE_4);
    EXPECT_EQ(game->core.statusText, "EXOTIC SLOT EMPTY");
    EXPECT_FALSE(game->combatLoadout.exoticSelected);

    game->core.profile.exoticIndex = 1;
    press(SDL_SCANCODE_4);
    EXPECT_EQ(game->core.statusText, "LASER CANNON READY");
    EXPECT_TRUE(game->combatLoadout.exoticSelected);

    press(bound(KeyAction::weapon2));
    EXPECT_FALSE(game->combatLoadout.exoticSelected);
}

TEST_F(GameplayKeysOnTheGame, StationPanelKeysActOnlyWithTheirPanelOpen) {
    game->core.sceneMode = SceneMode::SafeRoom;
    game->safeRoomUi.stationPanel = PANEL_DEPLOYMENT;
    game->mission.deploySelection = 1;
    game->core.inventoryOpen = false;
    press(SDL_SCANCODE_DOWN);
    EXPECT_EQ(game->mission.deploySelection, 1);

    // Open, Down and Up choose the mission after and before, never past the first.
    game->core.inventoryOpen = true;
    press(SDL_SCANCODE_DOWN);
    EXPECT_EQ(game->mission.deploySelection, 2);
    press(SDL_SCANCODE_UP);
    press(SDL_SCANCODE_UP);
    press(SDL_SCANCODE_UP);
    EXPECT_EQ(game->mission.deploySelection, 0);

    // The open panel takes the flashlight key too.
    const bool lit = game->core.flashlightOn;
    press(bound(KeyAction::flashlight));
    EXPECT_EQ(game->core.flashlightOn, lit);
}

TEST_F(GameplayKeysOnTheGame, LeftButtonHoldsFire) {
    send(mouseButton(true, SDL_BUTTON_RIGHT));
    EXPECT_FALSE(fireHeld);
    send(mouseButton(true, SDL_BUTTON_LEFT));
    EXPECT_TRUE(fireHeld);
    send(mouseButton(false, SDL_BUTTON_LEFT));
    EXPECT_FALSE(fireHeld);
}

// A click whose press and release both wait in the queue of one frame, as at a low frame rate:
// the frame loop still fires once, and the next frame, with nothing held, does not.
TEST_F(GameplayKeysOnTheGame, AClickShorterThanAFrameStillFiresOnce) {
    game->frontend.ui = UiScreen::InWorld;
    game->startNewRun();
    ASSERT_EQ(game->core.sceneMode, SceneMode::Run);
    ASSERT_EQ(game->frontend.ui, UiScreen::InWorld);
    game->core.fireCooldown = 0.0f;
    game->core.reloading = false;
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_EVENT_FIRST, SDL_EVENT_LAST);

    FrameLoopState loop;
    loop.lastTicks = SDL_GetTicks();
    SDL_Event down = mouseButton(true, SDL_BUTTON_LEFT);
    SDL_Event up = mouseButton(false, SDL_BUTTON_LEFT);
    down.button.windowID = up.button.windowID = game->renderer3d.windowId;
    ASSERT_TRUE(SDL_PushEvent(&down)) << SDL_GetError();
    ASSERT_TRUE(SDL_PushEvent(&up)) << SDL_GetError();
    const std::size_t before = game->core.bullets.size();
    ASSERT_TRUE(game->runFrame(loop));
    EXPECT_GT(game->core.bullets.size(), before);
    EXPECT_GT(game->core.fireCooldown, 0.0f);
    EXPECT_FALSE(loop.fire.held);

    game->core.fireCooldown = 0.0f;
    const std::size_t afterShot = game->core.bullets.size();
    ASSERT_TRUE(game->runFrame(loop));
    EXPECT_LE(game->core.bullets.size(), afterShot);  // no second shot
    EXPECT_LE(game->core.fireCooldown, 0.0f);
}

}  // namespace
}  // namespace vn
