// In-world keys and the fire button on a real game object, through the event dispatcher with
// synthetic SDL events: repeats, Escape, the fixed exotic key, the station panels and the fire
// button's held state.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <SDL3/SDL.h>

#include "core/app_paths.h"
#include "fake_online_service.h"
#include "game/game.h"
#include "game/rules/safe_room_interaction.h"
#include "test_support.h"

namespace vn {
namespace {

namespace fs = std::filesystem;

// Takes an int because bindingFor's result is passed in here as one. The event starts zeroed, so
// the key code and modifiers stay 0 and only the scancode identifies the key.
SDL_Event keyDown(int scancode, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_EVENT_KEY_DOWN;
    event.key.scancode = static_cast<SDL_Scancode>(scancode);
    event.key.repeat = repeat;
    event.key.down = true;
    return event;
}

// Press and release share one fixed point, 300,200, so the tests using it differ only in button
// and direction.
SDL_Event mouseButton(bool down, Uint8 button) {
    SDL_Event event{};
    event.type = down ? SDL_EVENT_MOUSE_BUTTON_DOWN : SDL_EVENT_MOUSE_BUTTON_UP;
    event.button.button = button;
    event.button.down = down;
    event.button.x = 300.0f;
    event.button.y = 200.0f;
    return event;
}

// Members are initialised in declaration order: home must come before dataHome and service before
// api, since the later one reads the earlier. All the environment overrides are in place before
// SetUp builds the game, and they are destroyed in reverse order after TearDown.
class GameplayKeysOnTheGame : public ::testing::Test {
protected:
    test::TempDir home;
    test::ScopedEnv dataHome{"XDG_DATA_HOME", home.path.string()};
    test::FakeOnlineService service;
    test::ScopedEnv api{"VANTREL_API_URL", service.apiUrl()};
    test::ScopedEnv audioDriver{"SDL_AUDIO_DRIVER", "dummy"};
    // Taken before SetUp changes the directory, so TearDown can put it back for the next test.
    fs::path previous = fs::current_path();
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Game> game;
    bool running = true;
    // The dispatcher updates this through send, so it carries the button's state from one event to
    // the next.
    bool fireHeld = false;

    void SetUp() override {
        fs::current_path(installDir());
        ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO)) << SDL_GetError();
        window = SDL_CreateWindow("Vantrel gameplay keys test", 1280, 720, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = SDL_CreateRenderer(window, nullptr);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        game = std::make_unique<Game>(window, renderer);
        game->core.sceneMode = 0;
        game->setUi(UiScreen::InWorld);
    }
    // googletest runs this even when an ASSERT in SetUp failed, hence the null checks. The game
    // goes first because it was built on the window and renderer, then the renderer before its
    // window, and SDL last.
    void TearDown() override {
        game.reset();
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_Quit();
        fs::current_path(previous);
    }

    void send(const SDL_Event& event) { game->dispatchEvent(event, running, fireHeld); }
    void press(int scancode, bool repeat = false) { send(keyDown(scancode, repeat)); }
    // Looked up at each call, so a test that rebinds an action presses its new key.
    int bound(KeyAction action) const { return bindingFor(game->frontend.settings, action); }
};

TEST_F(GameplayKeysOnTheGame, RepeatsAreIgnored) {
    // Compared with the starting state, so the test does not depend on whether the light begins on
    // or off.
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
    // Set by hand, with no button event, so the last check shows that pausing itself releases the
    // trigger.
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
    // With no exotic owned, the key only reports the empty slot and the selection stays as it was.
    EXPECT_FALSE(game->combatLoadout.exoticSelected);

    game->core.profile.exoticIndex = 1;
    press(SDL_SCANCODE_4);
    EXPECT_EQ(game->core.statusText, "LASER CANNON READY");
    EXPECT_TRUE(game->combatLoadout.exoticSelected);

    // Choosing an ordinary weapon drops the exotic selection.
    press(bound(KeyAction::weapon2));
    EXPECT_FALSE(game->combatLoadout.exoticSelected);
}

TEST_F(GameplayKeysOnTheGame, StationPanelKeysActOnlyWithTheirPanelOpen) {
    game->core.sceneMode = 1;
    game->safeRoomUi.stationPanel = PANEL_DEPLOYMENT;
    game->mission.deploySelection = 1;
    // A station panel counts as open only while inventoryOpen is set; stationPanel alone leaves
    // the arrow keys without effect on the selection.
    game->core.inventoryOpen = false;
    press(SDL_SCANCODE_DOWN);
    EXPECT_EQ(game->mission.deploySelection, 1);

    game->core.inventoryOpen = true;
    press(SDL_SCANCODE_DOWN);
    EXPECT_EQ(game->mission.deploySelection, 2);
    // Three presses from 2 give 1, 0 and 0 again: the selection stops at the first entry and does
    // not wrap.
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
    // The right button goes first, while fireHeld is still false, so a dispatcher that took any
    // button as fire would fail here.
    send(mouseButton(true, SDL_BUTTON_RIGHT));
    EXPECT_FALSE(fireHeld);
    send(mouseButton(true, SDL_BUTTON_LEFT));
    EXPECT_TRUE(fireHeld);
    send(mouseButton(false, SDL_BUTTON_LEFT));
    EXPECT_FALSE(fireHeld);
}

}  // namespace
}  // namespace vn
