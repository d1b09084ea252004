// The menus and input routing on a real game object: synthetic SDL events through the
// dispatcher (text fields, key capture saved to the settings file, menu keys, pointer), the
// world's guards, builder hotkeys, base expansion, the skill screen and its respec, and the
// screens that call the online service, against a loopback stand-in of it.
#include <algorithm>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "core/builder_panel_layout.h"
#include "core/panel_codes.h"
#include "game/entry/online_entry_rules.h"
#include "game/game.h"
#include "game/room/skill_screen_game.h"
#include "game/room/station_context_game.h"
#include "game_fixture.h"
#include "test_support.h"

namespace vn {
namespace {

namespace fs = std::filesystem;

using test::keyDown;

SDL_Event textInput(const char* text) {
    SDL_Event event{};
    event.type = SDL_EVENT_TEXT_INPUT;
    event.text.text = text;
    return event;
}

class MenuInput : public ::testing::Test {
protected:
    MenuInput() = default;
    explicit MenuInput(GameDisplay display) : fx{test::OnlineService::fake, display} {}

    test::GameFixture fx{test::OnlineService::fake};
    test::TempDir& home = fx.home;
    test::FakeOnlineService& service = *fx.service;
    std::unique_ptr<Game>& game = fx.game;
    bool& running = fx.running;
    bool& clickFlag = fx.clickFlag;

    // The game's clock, moved only by the test: the settings are written once they rested on it.
    std::uint64_t clockMs = 500000;

    void SetUp() override {
        ASSERT_TRUE(fx.start("Vantrel menu input test"));
        game->nowMs = [this] { return clockMs; };
    }

    // The settings left to rest, a frame on, and what that frame handed over written.
    void letSettingsRest() {
        clockMs += SETTINGS_SAVE_QUIET_MS;
        fx.step(test::FRAME_60HZ, FrameInput{});
        ASSERT_TRUE(waitForSettingsWrites(game->settingsWriter, test::HANG_GUARD)) << "the settings were not written";
    }

    void send(const SDL_Event& event) { fx.send(event); }
    void press(int scancode, SDL_Keymod mod = SDL_KMOD_NONE) { fx.press(scancode, false, mod); }

    // A left press at a canvas point, given in the renderer window's pixels.
    SDL_Event canvasButton(float hx, float hy, Uint8 button = SDL_BUTTON_LEFT) {
        return fx.mouse(SDL_EVENT_MOUSE_BUTTON_DOWN, hx, hy, button);
    }

    fs::path settingsFile() const { return home.path / "vantrel" / "saves" / "settings_v01.cfg"; }

    void signIn() {
        game->onlineClient.token = "session-token";
        game->onlineClient.characterId = 77;
    }
    void enterOnlineSafeRoom() {
        signIn();
        game->online.onlineSafeRoomActive = true;
        game->core.sceneMode = SceneMode::SafeRoom;
        game->setUi(UiScreen::InWorld);
    }
    // The own room's builder open with 2400 scrap, the service ready to build the first extra
    // room for 1500 of it.
    void openOwnBuilderWithScrapForARoom() {
        enterOnlineSafeRoom();
        game->onlineClient.visitIsOwner = true;
        game->onlineClient.expansionLevel = 0;
        game->core.profile.scrap = 2400;
        game->safeRoomUi.builderActive = true;
        service.answer("safe_room/expand", R"({"ok":true,"expansion_level":1,"scrap":900})");
        service.answer("safe_room/customization", R"({"ok":true})");
    }
};

TEST_F(MenuInput, SetUiClampsTheEntryAndCancelsAKeyCapture) {
    game->setUi(UiScreen::Title, 6);
    EXPECT_EQ(game->frontend.uiSelection, 4);
    game->setUi(UiScreen::Credits, -2);
    EXPECT_EQ(game->frontend.uiSelection, 0);
    game->frontend.bindingCaptureAction = 4;
    game->setUi(UiScreen::SettingsKeyboard, 4);
    EXPECT_EQ(game->frontend.bindingCaptureAction, -1);
    game->setUi(UiScreen::InWorld, 3);
    EXPECT_EQ(game->frontend.uiSelection, 0);  // the world has no entries
}

TEST_F(MenuInput, MenuKeysMoveOnceAndIgnoreRepeats) {
    game->setUi(UiScreen::Pause);
    press(SDL_SCANCODE_UP);
    EXPECT_EQ(game->frontend.uiSelection, 3);  // wraps to the last entry
    press(SDL_SCANCODE_DOWN);
    EXPECT_EQ(game->frontend.uiSelection, 0);
    send(keyDown(SDL_SCANCODE_DOWN, true));  // a held key's repeats do nothing on menus
    EXPECT_EQ(game->frontend.uiSelection, 0);
    EXPECT_FALSE(clickFlag);  // every menu event clears the click flag
}

// The title's entries stop at their ends: Up from PLAY ONLINE stays there, never on QUIT, whose
// Enter would quit at once.
TEST_F(MenuInput, TheTitleStopsAtItsEndsSoUpNeverLandsOnQuit) {
    game->setUi(UiScreen::Title, 0);
    press(SDL_SCANCODE_UP);
    EXPECT_EQ(game->frontend.uiSelection, 0);
    press(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(running);
    EXPECT_EQ(game->frontend.ui, UiScreen::OnlineAccount);
    game->setUi(UiScreen::Title, 4);
    press(SDL_SCANCODE_DOWN);
    EXPECT_EQ(game->frontend.uiSelection, 4);
}

// Enter in the password field logs in, as LOGIN does: the password is the last thing typed.
TEST_F(MenuInput, EnterInThePasswordFieldLogsIn) {
    game->setUi(UiScreen::OnlineAccount, 0);
    send(textInput("pilot@vantrel.test"));
    press(SDL_SCANCODE_RETURN);  // e-mail to password
    send(textInput("vantrel"));
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(game->frontend.uiSelection, 3);  // on LOGIN, which was pressed
    EXPECT_TRUE(channelBusy(game->waits, WaitChannel::entry));
    ASSERT_TRUE(test::settleOnlineRequests(*game));
    EXPECT_EQ(service.requestsFor("login").size(), 1u);
}

TEST_F(MenuInput, TitleEntriesSettingsReturnAndCredits) {
    game->setUi(UiScreen::Title, 0);
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(game->frontend.ui, UiScreen::OnlineAccount);
    EXPECT_EQ(game->online.statusText, "ENTER ONLINE ACCOUNT");
    game->frontend.uiSelection = 2;  // a row that is no text field
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(game->frontend.ui, UiScreen::Title);

    game->setUi(UiScreen::Title, 2);
    press(SDL_SCANCODE_SPACE);
    EXPECT_EQ(game->frontend.ui, UiScreen::Settings);
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(game->frontend.ui, UiScreen::Title);

    game->setUi(UiScreen::Pause, 1);
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(game->frontend.ui, UiScreen::Settings);
    game->setUi(UiScreen::Settings, 4);
    press(SDL_SCANCODE_RETURN);  // BACK returns where the settings were opened from
    EXPECT_EQ(game->frontend.ui, UiScreen::Pause);

    game->setUi(UiScreen::Title, 3);
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(game->frontend.ui, UiScreen::Credits);
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(game->frontend.ui, UiScreen::Title);
    EXPECT_EQ(game->frontend.uiSelection, 3);  // BACK lands where Esc does: on CREDITS

    EXPECT_TRUE(running);
    game->frontend.uiSelection = 4;
    press(SDL_SCANCODE_RETURN);  // QUIT
    EXPECT_FALSE(running);
    running = true;
    press(SDL_SCANCODE_ESCAPE);  // Escape on the title quits too
    EXPECT_FALSE(running);
}

TEST_F(MenuInput, TextFieldsKeepTheirLimitsAndCharacterSets) {
    game->setUi(UiScreen::OnlineAccount, 0);
    const std::string many(130, 'a');
    send(textInput(many.c_str()));
    EXPECT_EQ(game->online.emailInput, std::string(128, 'a'));
    press(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(game->online.emailInput.size(), 127u);
    press(SDL_SCANCODE_RETURN);  // e-mail to password
    EXPECT_EQ(game->frontend.uiSelection, 1);
    send(textInput("s3cr\xC3\xA9t!"));
    EXPECT_EQ(game->online.passwordInput, "s3cr\xC3\xA9t!");
    press(SDL_SCANCODE_TAB);  // Tab leaves the password
    EXPECT_EQ(game->frontend.uiSelection, 2);
    send(textInput("ignored"));
    EXPECT_EQ(game->online.passwordInput, "s3cr\xC3\xA9t!");

    game->online.characterCreateOpen = true;
    game->setUi(UiScreen::OperativeBay, 0);
    send(textInput("Night Owl_7-.x"));
    EXPECT_EQ(game->online.statusText, "CALLSIGN TAKES LETTERS, DIGITS, _ AND - ONLY");
    send(textInput(std::string(40, 'q').c_str()));
    EXPECT_EQ(game->online.characterNameInput, "NightOwl_7-x" + std::string(16, 'q'));

    game->online.characterCreateOpen = false;
    game->setUi(UiScreen::GlobalWorld, 0);
    send(textInput(std::string(300, 'c').c_str()));
    EXPECT_EQ(game->online.chatInput.size(), 220u);
    press(SDL_SCANCODE_TAB);  // Tab leaves the field
    EXPECT_EQ(game->frontend.uiSelection, 1);
    send(textInput("more"));
    EXPECT_EQ(game->online.chatInput.size(), 220u);
}

// With REMEMBER EMAIL on, the account screen opens on the remembered address selected whole, as
// a filled field is: what is typed replaces it instead of being added to it, and Ctrl+A selects
// the field's text again, the next key replacing it or Backspace emptying it.
TEST_F(MenuInput, ARememberedEmailIsReplacedByWhatIsTyped) {
    game->online.emailInput = "old@vantrel.test";
    game->online.rememberEmail = true;
    game->setUi(UiScreen::Title, 0);
    press(SDL_SCANCODE_RETURN);  // PLAY ONLINE
    ASSERT_EQ(game->frontend.ui, UiScreen::OnlineAccount);
    ASSERT_EQ(game->frontend.uiSelection, 0);
    fx.step(test::FRAME_60HZ, FrameInput{});
    EXPECT_TRUE(game->screenControls()[0].chosen) << "the address is drawn selected";

    send(textInput("new@vantrel.test"));
    EXPECT_EQ(game->online.emailInput, "new@vantrel.test");
    EXPECT_FALSE(game->screenControls()[0].chosen);
    send(textInput(".uk"));  // once replaced, the field takes text as usual
    EXPECT_EQ(game->online.emailInput, "new@vantrel.test.uk");

    press(SDL_SCANCODE_A, SDL_KMOD_LCTRL);
    EXPECT_EQ(game->online.emailInput, "new@vantrel.test.uk");
    send(textInput("p"));
    EXPECT_EQ(game->online.emailInput, "p");
    press(SDL_SCANCODE_A, SDL_KMOD_RCTRL);
    press(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(game->online.emailInput, "");

    // The password takes Ctrl+A as well; a field with nothing in it has nothing to select.
    press(SDL_SCANCODE_DOWN);
    send(textInput("first"));
    press(SDL_SCANCODE_A, SDL_KMOD_LCTRL);
    send(textInput("second"));
    EXPECT_EQ(game->online.passwordInput, "second");
    press(SDL_SCANCODE_UP);
    send(textInput("pilot@vantrel.test"));
    EXPECT_EQ(game->online.emailInput, "pilot@vantrel.test");
}

// The remembered address is edited where the caret keys put it: End or Right end its selection at
// its end, Home at its start, and the letters typed go there; Shift+Tab takes the focus back a
// field or a button, as Tab takes it on.
TEST_F(MenuInput, TheRememberedEmailIsEditedAtTheCaretAndShiftTabGoesBack) {
    const std::string address = "pilot@vantrel.test";
    struct Step {
        int key = 0;  // a key, or the text typed when it is 0
        SDL_Keymod mod = SDL_KMOD_NONE;
        const char* text = "";
    };
    const auto key = [](int scancode, SDL_Keymod mod = SDL_KMOD_NONE) { return Step{scancode, mod, ""}; };
    const auto typed = [](const char* text) { return Step{0, SDL_KMOD_NONE, text}; };
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::string email;
        int focus;
        int caretBack = 0;  // the e-mail field's caret as drawn: characters before the end
    } cases[] = {
        {"End, X", {key(SDL_SCANCODE_END), typed("X")}, address + "X", ACCOUNT_ENTRY_EMAIL},
        {"Ctrl+A, Right, Y", {key(SDL_SCANCODE_A, SDL_KMOD_LCTRL), key(SDL_SCANCODE_RIGHT), typed("Y")},
         address + "Y", ACCOUNT_ENTRY_EMAIL},
        {"Home, X", {key(SDL_SCANCODE_HOME), typed("X")}, "X" + address, ACCOUNT_ENTRY_EMAIL,
         static_cast<int>(address.size())},
        {"End, Left, Backspace", {key(SDL_SCANCODE_END), key(SDL_SCANCODE_LEFT), key(SDL_SCANCODE_BACKSPACE)},
         "pilot@vantrel.tet", ACCOUNT_ENTRY_EMAIL, 1},
        {"Tab, Shift+Tab: back on the e-mail", {key(SDL_SCANCODE_TAB), key(SDL_SCANCODE_TAB, SDL_KMOD_LSHIFT)},
         address, ACCOUNT_ENTRY_EMAIL},
        {"Shift+Tab from the password", {key(SDL_SCANCODE_DOWN), key(SDL_SCANCODE_TAB, SDL_KMOD_RSHIFT)}, address,
         ACCOUNT_ENTRY_EMAIL},
        {"Shift+Tab from LOGIN", {key(SDL_SCANCODE_DOWN), key(SDL_SCANCODE_DOWN), key(SDL_SCANCODE_DOWN),
                                  key(SDL_SCANCODE_TAB, SDL_KMOD_LSHIFT)},
         address, ACCOUNT_ENTRY_REMEMBER},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game->online.emailInput = address;
        game->online.rememberEmail = true;
        game->setUi(UiScreen::Title, 0);
        press(SDL_SCANCODE_RETURN);  // PLAY ONLINE
        ASSERT_EQ(game->frontend.ui, UiScreen::OnlineAccount);
        ASSERT_EQ(game->frontend.uiSelection, ACCOUNT_ENTRY_EMAIL);
        for (const Step& step : c.steps) {
            if (step.key != 0) {
                press(step.key, step.mod);
            } else {
                send(textInput(step.text));
            }
        }
        EXPECT_EQ(game->online.emailInput, c.email);
        EXPECT_EQ(game->frontend.uiSelection, c.focus);
        EXPECT_EQ(game->screenControls()[ACCOUNT_ENTRY_EMAIL].caretBack, c.caretBack);
    }
}

// Letters beyond ASCII that the font draws are typed, erased and sent whole: "café über" reaches
// the service as it was typed, and a callsign takes "Zoë".
TEST_F(MenuInput, AccentedLettersAreTypedErasedAndSentWhole) {
    enterOnlineSafeRoom();
    service.answer("chat/send", R"({"ok":true})");
    game->online.statusText.clear();
    press(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(game->online.chatEntryOpen);
    send(textInput("caf\xC3\xA9 \xC3\xBC" "ber"));
    EXPECT_EQ(game->online.chatInput, "caf\xC3\xA9 \xC3\xBC" "ber");
    EXPECT_EQ(game->online.statusText, "");  // nothing left out, nothing said
    press(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(test::settleOnlineRequests(*game));
    const auto sent = service.requestsFor("chat/send");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].body.find("message=caf%C3%A9%20%C3%BCber"), std::string::npos) << sent[0].body;

    game->setUi(UiScreen::OperativeBay, 0);
    game->online.characterCreateOpen = true;
    send(textInput("Zo\xC3\xAB"));
    EXPECT_EQ(game->online.characterNameInput, "Zo\xC3\xAB");
    press(SDL_SCANCODE_BACKSPACE);  // the whole letter, not half of it
    EXPECT_EQ(game->online.characterNameInput, "Zo");
}

TEST_F(MenuInput, KeyCaptureSwapsAndSavesTheSettingsFile) {
    game->setUi(UiScreen::SettingsKeyboard, static_cast<int>(KeyAction::interact));
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(game->frontend.bindingCaptureAction, static_cast<int>(KeyAction::interact));
    press(SDL_SCANCODE_R);  // held by RELOAD: the two swap
    EXPECT_EQ(game->frontend.bindingCaptureAction, -1);
    EXPECT_EQ(bindingFor(game->frontend.settings, KeyAction::interact), SDL_SCANCODE_R);
    EXPECT_EQ(bindingFor(game->frontend.settings, KeyAction::reload), SDL_SCANCODE_E);

    ASSERT_NO_FATAL_FAILURE(letSettingsRest());
    AppSettings saved;
    ASSERT_TRUE(loadSettings(saved, settingsFile()));
    EXPECT_EQ(bindingFor(saved, KeyAction::interact), SDL_SCANCODE_R);
    EXPECT_EQ(bindingFor(saved, KeyAction::reload), SDL_SCANCODE_E);
    EXPECT_EQ(game->keyName(KeyAction::interact), "R");
}

// A key the game keeps for itself is refused with words and the capture waits for another: no
// action loses it (G stays the grenade's, K the skill tree's) and nothing is saved.
TEST_F(MenuInput, KeyCaptureRefusesTheKeysTheGameKeeps) {
    struct Case {
        KeyAction action;
        int code;
        const char* words;
    };
    const Case cases[] = {
        {KeyAction::medkit, SDL_SCANCODE_G, "G IS KEPT FOR GRENADES // PRESS ANOTHER"},
        {KeyAction::interact, SDL_SCANCODE_K, "K IS KEPT FOR THE SKILL TREE // PRESS ANOTHER"},
        {KeyAction::inventory, SDL_SCANCODE_RETURN, "RETURN IS KEPT FOR CONFIRM AND CHAT // PRESS ANOTHER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        const int before = bindingFor(game->frontend.settings, c.action);
        game->setUi(UiScreen::SettingsKeyboard, static_cast<int>(c.action));
        press(SDL_SCANCODE_RETURN);
        ASSERT_EQ(game->frontend.bindingCaptureAction, static_cast<int>(c.action));
        press(c.code);
        EXPECT_EQ(game->frontend.bindingCaptureAction, static_cast<int>(c.action));  // still waiting
        EXPECT_EQ(bindingFor(game->frontend.settings, c.action), before);
        Ui3DGLFrame frame;
        game->fillUiFrame(frame);
        EXPECT_EQ(frame.captureRefusal, c.words);
        press(SDL_SCANCODE_ESCAPE);
    }
    ASSERT_NO_FATAL_FAILURE(letSettingsRest());
    EXPECT_FALSE(fs::exists(settingsFile()));

    // A free key after a refused one binds, and a new capture starts without the old words.
    game->setUi(UiScreen::SettingsKeyboard, static_cast<int>(KeyAction::medkit));
    press(SDL_SCANCODE_RETURN);
    press(SDL_SCANCODE_K);
    press(SDL_SCANCODE_J);
    EXPECT_EQ(game->frontend.bindingCaptureAction, -1);
    EXPECT_EQ(bindingFor(game->frontend.settings, KeyAction::medkit), SDL_SCANCODE_J);
    press(SDL_SCANCODE_RETURN);
    Ui3DGLFrame frame;
    game->fillUiFrame(frame);
    EXPECT_EQ(frame.captureAction, static_cast<int>(KeyAction::medkit));
    EXPECT_EQ(frame.captureRefusal, "");
}

TEST_F(MenuInput, EscapeCancelsACaptureWithoutWritingTheFile) {
    game->setUi(UiScreen::SettingsKeyboard, 0);
    press(SDL_SCANCODE_RETURN);
    ASSERT_EQ(game->frontend.bindingCaptureAction, 0);
    bool quit = true;
    game->handleUiPointer(300, 58, true, quit);  // the pointer is ignored during a capture
    EXPECT_EQ(game->frontend.bindingCaptureAction, 0);
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(game->frontend.bindingCaptureAction, -1);
    EXPECT_EQ(game->frontend.ui, UiScreen::SettingsKeyboard);  // Escape only cancelled
    EXPECT_EQ(bindingFor(game->frontend.settings, KeyAction::moveUp), SDL_SCANCODE_W);
    ASSERT_NO_FATAL_FAILURE(letSettingsRest());
    EXPECT_FALSE(fs::exists(settingsFile()));
}

TEST_F(MenuInput, ResetBindingsRestoresAndSaves) {
    setBinding(game->frontend.settings, KeyAction::medkit, SDL_SCANCODE_J, true);
    game->setUi(UiScreen::SettingsKeyboard, 13);
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(bindingFor(game->frontend.settings, KeyAction::medkit), SDL_SCANCODE_H);
    ASSERT_NO_FATAL_FAILURE(letSettingsRest());
    AppSettings saved;
    ASSERT_TRUE(loadSettings(saved, settingsFile()));
    EXPECT_EQ(bindingFor(saved, KeyAction::medkit), SDL_SCANCODE_H);
}

TEST_F(MenuInput, VolumeKeysAndTheSliderChangeAndSaveTheVolume) {
    game->setUi(UiScreen::SettingsSound, 1);
    press(SDL_SCANCODE_LEFT);
    EXPECT_EQ(game->frontend.settings.musicVolume, 12);
    ASSERT_NO_FATAL_FAILURE(letSettingsRest());
    AppSettings saved;
    ASSERT_TRUE(loadSettings(saved, settingsFile()));
    EXPECT_EQ(saved.musicVolume, 12);

    // The slider through a real pointer press on row 0 (centre y 104) at canvas x 361.
    send(canvasButton(361, 104));
    EXPECT_EQ(game->frontend.uiSelection, 0);
    EXPECT_EQ(game->frontend.settings.masterVolume, 50);
    EXPECT_EQ(game->frontend.ui, UiScreen::SettingsSound);  // the slider does not activate
    ASSERT_NO_FATAL_FAILURE(letSettingsRest());
    ASSERT_TRUE(loadSettings(saved, settingsFile()));
    EXPECT_EQ(saved.masterVolume, 50);
    bool quit = true;
    game->handleUiPointer(314, 104 + 38 * 2, true, quit);
    EXPECT_EQ(game->frontend.settings.ambienceVolume, 0);
    game->handleUiPointer(408, 104 + 38 * 3, true, quit);
    EXPECT_EQ(game->frontend.settings.sfxVolume, 100);
    game->handleUiPointer(300, 104 + 38 * 4, true, quit);  // BACK row: a click activates
    EXPECT_EQ(game->frontend.ui, UiScreen::Settings);
}

// Steps of a slider in a row write the file once, with the last value, after the settings rested;
// none of the steps waits for the disk.
TEST_F(MenuInput, VolumeStepsInARowWriteTheFileOnceWithTheLastValue) {
    game->setUi(UiScreen::SettingsSound, 1);
    press(SDL_SCANCODE_LEFT);
    for (int tap = 0; tap < 6; ++tap) {
        clockMs += 150;  // a press every few frames
        press(SDL_SCANCODE_RIGHT);
        fx.step(test::FRAME_60HZ, FrameInput{});
        // Whatever the frame handed over is written before the next press.
        ASSERT_TRUE(waitForSettingsWrites(game->settingsWriter, test::HANG_GUARD));
    }
    EXPECT_EQ(game->frontend.settings.musicVolume, 42);
    EXPECT_EQ(game->settingsWriter.writesDone, 0u) << "written before the settings rested";
    EXPECT_FALSE(fs::exists(settingsFile()));
    ASSERT_NO_FATAL_FAILURE(letSettingsRest());
    EXPECT_EQ(game->settingsWriter.writesDone, 1u);
    AppSettings saved;
    ASSERT_TRUE(loadSettings(saved, settingsFile()));
    EXPECT_EQ(saved.musicVolume, 42);
}

// A change the game ends right after is on disk once the game object is gone.
TEST_F(MenuInput, AStepRightBeforeTheGameEndsIsStillWritten) {
    game->setUi(UiScreen::SettingsGameplay, 0);
    press(SDL_SCANCODE_LEFT);  // gore 3 -> 2
    game->setUi(UiScreen::SettingsKeyboard, static_cast<int>(KeyAction::flashlight));
    press(SDL_SCANCODE_RETURN);
    press(SDL_SCANCODE_L);
    game.reset();
    AppSettings saved;
    ASSERT_TRUE(loadSettings(saved, settingsFile()));
    EXPECT_EQ(saved.goreLevel, 2);
    EXPECT_EQ(bindingFor(saved, KeyAction::flashlight), SDL_SCANCODE_L);
}

// A settings file that cannot be written says so on the settings screen; the values stay in use.
TEST_F(MenuInput, ASettingsFileNotWrittenSaysSoOnTheScreen) {
    fs::create_directories(settingsFile());  // a folder where the file goes: the rename fails
    game->setUi(UiScreen::SettingsSound, 0);
    press(SDL_SCANCODE_LEFT);
    ASSERT_NO_FATAL_FAILURE(letSettingsRest());
    fx.step(test::FRAME_60HZ, FrameInput{});  // the next frame takes the failure
    EXPECT_EQ(game->frontend.settings.masterVolume, 95);

    Ui3DGLFrame frame;
    game->fillUiFrame(frame);
    UiDrawLog log;
    game->renderer3d.uiLog = &log;
    game->renderer3d.drawUiOverlay(frame, 1280, 720);
    game->renderer3d.uiLog = nullptr;
    const bool said = std::any_of(log.records.begin(), log.records.end(), [](const UiDrawRecord& r) {
        return r.kind == UiDrawKind::Text && r.text == SETTINGS_NOT_SAVED_STATUS;
    });
    EXPECT_TRUE(said) << "the failed write is not on the sound screen";
}

// The display settings read the test display's desktop.
class MenuInputOnTheDisplay : public MenuInput {
protected:
    MenuInputOnTheDisplay() : MenuInput(GameDisplay::window) {}
};

TEST_F(MenuInputOnTheDisplay, GraphicsAndGameplayRowsCycleTheirValues) {
    // The test display is 1920x1080: 2560x1440 would put the window partly off it, so it is not
    // offered and LEFT from the smallest size wraps to 1920x1080.
    int displayCount = 0;
    SDL_DisplayID* displays = SDL_GetDisplays(&displayCount);
    SDL_Rect desktop{};
    const bool known = displays != nullptr && displayCount > 0 && SDL_GetDisplayBounds(displays[0], &desktop);
    SDL_free(displays);
    ASSERT_TRUE(known);
    ASSERT_EQ(desktop.w, 1920);
    ASSERT_EQ(desktop.h, 1080);
    game->setUi(UiScreen::SettingsGraphics, 2);
    game->frontend.settings.displayIndex = 0;
    game->frontend.settings.resolutionIndex = 0;
    game->stepFocusedControl(-1);
    EXPECT_EQ(game->frontend.settings.resolutionIndex, 2);
    game->stepFocusedControl(+1);
    EXPECT_EQ(game->frontend.settings.resolutionIndex, 0);
    game->stepFocusedControl(-1);
    // A size saved on a larger desktop is fitted when the settings are applied.
    game->frontend.settings.resolutionIndex = 3;
    game->applyVideoSettings(false);
    EXPECT_EQ(game->frontend.settings.resolutionIndex, 2);
    game->setUi(UiScreen::SettingsGraphics, 4);
    game->frontend.settings.localSteam = 2;
    game->stepFocusedControl(+1);
    EXPECT_EQ(game->frontend.settings.localSteam, 0);
    game->setUi(UiScreen::SettingsGameplay, 0);
    game->frontend.settings.goreLevel = 3;
    press(SDL_SCANCODE_RETURN);  // activation steps it forward
    EXPECT_EQ(game->frontend.settings.goreLevel, 0);
    ASSERT_NO_FATAL_FAILURE(letSettingsRest());
    AppSettings saved;
    ASSERT_TRUE(loadSettings(saved, settingsFile()));
    EXPECT_EQ(saved.goreLevel, 0);
    EXPECT_EQ(saved.resolutionIndex, 2);
}

TEST_F(MenuInput, MarketSellStepsPriceAndHours) {
    game->setUi(UiScreen::MarketSell, 2);  // no sellable items: row 2 is the price, row 3 the hours
    game->online.marketSellPrice = 100;
    game->stepFocusedControl(+1);
    EXPECT_EQ(game->online.marketSellPrice, 110);
    game->stepFocusedControl(-1);
    EXPECT_EQ(game->online.marketSellPrice, 99);
    game->setUi(UiScreen::MarketSell, 3);
    game->stepFocusedControl(-1);
    EXPECT_EQ(game->online.marketSellHours, 72);
    game->setUi(UiScreen::AuctionBrowse, 2);
    game->online.marketRarity = 3;
    game->online.marketBrowsePage = 4;
    game->stepFocusedControl(+1);
    EXPECT_EQ(game->online.marketRarity, -1);
    EXPECT_EQ(game->online.marketBrowsePage, 0);
    EXPECT_EQ(game->frontend.uiSelection, 2);
}

TEST_F(MenuInput, PauseAndConfirmEntries) {
    game->setUi(UiScreen::Pause, 2);
    game->core.sceneMode = SceneMode::Run;
    press(SDL_SCANCODE_RETURN);  // in a run: ask first
    EXPECT_EQ(game->frontend.ui, UiScreen::ConfirmAbandonRun);
    EXPECT_EQ(game->frontend.uiSelection, 1) << "the warning opens on NO";
    press(SDL_SCANCODE_RETURN);  // NO: back to the pause menu's abandon entry
    EXPECT_EQ(game->frontend.ui, UiScreen::Pause);
    EXPECT_EQ(game->frontend.uiSelection, 2);
    press(SDL_SCANCODE_DOWN);
    press(SDL_SCANCODE_RETURN);  // QUIT in a run asks the same, on NO too
    EXPECT_EQ(game->frontend.ui, UiScreen::ConfirmAbandonRun);
    EXPECT_EQ(game->frontend.uiSelection, 1);
    EXPECT_TRUE(fx.running);
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(game->frontend.ui, UiScreen::Pause);
    EXPECT_EQ(game->frontend.uiSelection, 3);
    game->setUi(UiScreen::Pause, 0);
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(game->frontend.ui, UiScreen::InWorld);
}

TEST_F(MenuInput, OperativeBayEscapeClosesTheFormOrLogsOut) {
    signIn();
    game->onlineClient.characters.resize(1);
    game->online.characterCreateOpen = true;
    game->online.characterNameInput = "Draft";
    game->setUi(UiScreen::OperativeBay, 1);
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(game->online.characterCreateOpen);
    EXPECT_TRUE(game->online.characterNameInput.empty());
    EXPECT_EQ(game->online.statusText, "CREATE CANCELLED");
    EXPECT_EQ(game->frontend.ui, UiScreen::OperativeBay);
    EXPECT_TRUE(service.requestsFor("logout").empty());

    service.answer("logout", R"({"ok":true})");
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(game->frontend.ui, UiScreen::OnlineAccount);
    ASSERT_TRUE(test::settleOnlineRequests(*game));
    EXPECT_EQ(service.requestsFor("logout").size(), 1u);
    EXPECT_TRUE(game->onlineClient.token.empty());
}

// Left and Right on the bay's button row walk along it as it is drawn, and stop at its ends; they
// press nothing.
TEST_F(MenuInput, OperativeBayLeftAndRightWalkItsButtonRow) {
    signIn();
    game->onlineClient.characters.resize(2);
    game->onlineClient.characterSlotMax = 3;
    game->setUi(UiScreen::OperativeBay, 1);  // PREV
    const std::pair<int, int> walk[] = {{SDL_SCANCODE_RIGHT, 2}, {SDL_SCANCODE_RIGHT, 3}, {SDL_SCANCODE_RIGHT, 4},
                                        {SDL_SCANCODE_RIGHT, 5}, {SDL_SCANCODE_RIGHT, 5}, {SDL_SCANCODE_LEFT, 4},
                                        {SDL_SCANCODE_LEFT, 3},  {SDL_SCANCODE_LEFT, 2},  {SDL_SCANCODE_LEFT, 1},
                                        {SDL_SCANCODE_LEFT, 1}};
    for (const auto& [key, focus] : walk) {
        press(key);
        EXPECT_EQ(game->frontend.uiSelection, focus) << (key == SDL_SCANCODE_RIGHT ? "RIGHT" : "LEFT");
    }
    EXPECT_EQ(game->frontend.ui, UiScreen::OperativeBay);
    EXPECT_TRUE(service.requests().empty());
}

// The settings pages' Left and Right step the setting the focused row names.
TEST_F(MenuInput, SettingsLeftAndRightStepTheFocusedRowsSetting) {
    game->setUi(UiScreen::SettingsGameplay, 0);
    game->frontend.settings.goreLevel = 1;
    press(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(game->frontend.settings.goreLevel, 2);
    press(SDL_SCANCODE_LEFT);
    press(SDL_SCANCODE_LEFT);
    EXPECT_EQ(game->frontend.settings.goreLevel, 0);
    game->setUi(UiScreen::SettingsSound, 3);
    game->frontend.settings.sfxVolume = 50;
    game->frontend.settings.masterVolume = 50;
    press(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(game->frontend.settings.sfxVolume, 55);
    EXPECT_EQ(game->frontend.settings.masterVolume, 50);
    press(SDL_SCANCODE_DOWN);  // BACK: nothing to step
    press(SDL_SCANCODE_LEFT);
    EXPECT_EQ(game->frontend.settings.sfxVolume, 55);
    EXPECT_EQ(game->frontend.ui, UiScreen::SettingsSound);
}

// At the fabricator Left and Right cross its three columns along a row, and Tab walks on as at the
// other stations: the panel stays open.
TEST_F(MenuInput, FabricatorLeftAndRightCrossItsColumnsAndTabWalksOn) {
    game->core.sceneMode = SceneMode::SafeRoom;
    game->setUi(UiScreen::InWorld);
    game->core.inventoryOpen = true;
    game->safeRoomUi.stationPanel = PANEL_FABRICATOR;
    constexpr int FIRST_ROW = 2;  // after its two books
    game->safeRoomUi.panelFocus = FIRST_ROW + 3;
    press(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(game->safeRoomUi.panelFocus, FIRST_ROW + 12);
    press(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(game->safeRoomUi.panelFocus, FIRST_ROW + 21);
    press(SDL_SCANCODE_LEFT);
    EXPECT_EQ(game->safeRoomUi.panelFocus, FIRST_ROW + 12);
    press(SDL_SCANCODE_TAB);
    EXPECT_EQ(game->safeRoomUi.panelFocus, FIRST_ROW + 13);
    EXPECT_TRUE(game->core.inventoryOpen);
    EXPECT_EQ(game->safeRoomUi.stationPanel, PANEL_FABRICATOR);
    press(SDL_SCANCODE_ESCAPE);  // Esc still closes it
    EXPECT_FALSE(game->core.inventoryOpen);
}

TEST_F(MenuInput, ChannelsOpenOnTheOwnPagePageAndSwitch) {
    fx.settleAfterEachInput = true;
    signIn();
    std::string list = R"({"ok":true,"online":40,"channels":[)";
    for (int c = 1; c <= 10; ++c) {
        list += (c > 1 ? "," : "") + std::string(R"({"channel":)") + std::to_string(c) + R"(,"players":3,"capacity":20})";
    }
    list += "]}";
    service.answer("channels/list", list);
    game->onlineClient.channel = 10;
    game->setUi(UiScreen::GlobalWorld, 4);
    press(SDL_SCANCODE_RETURN);
    ASSERT_EQ(game->frontend.ui, UiScreen::Channels);
    EXPECT_EQ(game->online.channelPage, 1);  // channel 10 lies on the second page
    EXPECT_EQ(game->menuCount(UiScreen::Channels), 1 + 3);

    game->setUi(UiScreen::Channels, 2);  // NEXT on the last page stays there
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(game->online.channelPage, 1);
    game->setUi(UiScreen::Channels, 1);  // PREVIOUS
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(game->online.channelPage, 0);
    EXPECT_EQ(game->menuCount(UiScreen::Channels), 9 + 3);

    service.answer("channels/switch", R"({"ok":true,"channel":4,"online":40})");
    game->setUi(UiScreen::Channels, 3);
    press(SDL_SCANCODE_RETURN);
    ASSERT_EQ(service.requestsFor("channels/switch").size(), 1u);
    EXPECT_NE(service.requestsFor("channels/switch")[0].body.find("channel=4"), std::string::npos);
    EXPECT_EQ(game->online.statusText, "SWITCHED TO CHANNEL #4");
    EXPECT_EQ(game->frontend.ui, UiScreen::GlobalWorld);

    service.answer("channels/switch", R"({"ok":false,"error":"channel_full"})", 409);
    game->setUi(UiScreen::Channels, 0);
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(game->frontend.ui, UiScreen::Channels);
    EXPECT_EQ(game->online.statusText.rfind("CHANNEL ERROR: ", 0), 0u) << game->online.statusText;
}

TEST_F(MenuInput, SafeRoomEntryFailsWithTheServiceReason) {
    fx.settleAfterEachInput = true;
    signIn();
    service.answer("inventory/list", R"({"ok":false,"error":"maintenance"})", 503);
    game->setUi(UiScreen::GlobalWorld, 3);
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(game->frontend.ui, UiScreen::GlobalWorld);
    EXPECT_EQ(game->online.statusText.rfind("SAFE ROOM ERROR: ", 0), 0u) << game->online.statusText;

    service.answer("inventory/list", R"({"ok":true,"scrap":5,"items":[],"mailbox":[]})");
    game->online.storageListPage = 3;
    game->online.storageSlot = 4;
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(game->frontend.ui, UiScreen::OnlineSafeRoom);
    EXPECT_EQ(game->online.storageListPage, 0);
    EXPECT_EQ(game->online.storageSlot, -1);
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(game->frontend.ui, UiScreen::GlobalWorld);
    EXPECT_EQ(game->frontend.uiSelection, 3);
}

TEST_F(MenuInput, TransitionsSwallowEverythingButTheBuilderHotkeys) {
    enterOnlineSafeRoom();
    game->safeRoomUi.builderActive = true;
    game->mission.doorPhase = 1;
    press(SDL_SCANCODE_K);
    EXPECT_FALSE(game->combatLoadout.skillScreenOpen);
    send(canvasButton(320, 180));
    EXPECT_FALSE(clickFlag);
    clickFlag = true;
    press(SDL_SCANCODE_R);  // acts before the guard and leaves the click flag alone
    EXPECT_EQ(game->safeRoomUi.builderRotation, 15);
    EXPECT_TRUE(clickFlag);

    game->mission.doorPhase = 0;
    game->mission.travelPhase = 2;
    press(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(game->online.chatEntryOpen);
}

TEST_F(MenuInput, BunkerNoticeHoldsInputUntilAcknowledged) {
    game->core.sceneMode = SceneMode::SafeRoom;
    game->setUi(UiScreen::InWorld);
    game->drag.bunkerReturnPending = true;
    press(SDL_SCANCODE_K);
    press(SDL_SCANCODE_W);
    EXPECT_FALSE(game->combatLoadout.skillScreenOpen);
    EXPECT_TRUE(game->drag.bunkerReturnPending);
    send(keyDown(SDL_SCANCODE_RETURN, true));  // a repeat does not acknowledge
    EXPECT_TRUE(game->drag.bunkerReturnPending);
    send(canvasButton(200, 236));  // outside the button
    EXPECT_TRUE(game->drag.bunkerReturnPending);
    send(canvasButton(320, 236));
    EXPECT_FALSE(game->drag.bunkerReturnPending);

    game->drag.bunkerReturnPending = true;
    press(SDL_SCANCODE_KP_ENTER);
    EXPECT_FALSE(game->drag.bunkerReturnPending);
    press(SDL_SCANCODE_K);  // now the world gets its keys again
    EXPECT_TRUE(game->combatLoadout.skillScreenOpen);
}

TEST_F(MenuInput, BuilderRotationSnapModuleAndWheel) {
    enterOnlineSafeRoom();
    game->safeRoomUi.builderActive = true;
    press(SDL_SCANCODE_R, SDL_KMOD_LSHIFT);
    EXPECT_EQ(game->safeRoomUi.builderRotation, 345);
    EXPECT_EQ(game->online.statusText, "ROTATION 345 DEG");
    press(SDL_SCANCODE_R);
    press(SDL_SCANCODE_R);
    EXPECT_EQ(game->safeRoomUi.builderRotation, 15);

    SDL_Event wheel{};
    wheel.type = SDL_EVENT_MOUSE_WHEEL;
    wheel.wheel.y = -1.0f;
    game->safeRoomUi.builderRotation = 0;
    send(wheel);
    EXPECT_EQ(game->safeRoomUi.builderRotation, 345);
    wheel.wheel.y = 1.0f;
    send(wheel);
    EXPECT_EQ(game->safeRoomUi.builderRotation, 0);

    press(SDL_SCANCODE_G);  // snap 1 -> 2
    EXPECT_EQ(game->online.statusText, "SNAP 0.25 TILE");
    press(SDL_SCANCODE_G);
    EXPECT_EQ(game->online.statusText, "SNAP 1.00 TILE");
    game->safeRoomUi.builderSelection = 7;
    press(SDL_SCANCODE_M);
    EXPECT_EQ(game->safeRoomUi.builderSelection, 0);
    EXPECT_EQ(game->online.statusText, "MODULE // LOCKER");
    press(SDL_SCANCODE_M);
    EXPECT_EQ(game->online.statusText, "MODULE // WORKBENCH");
}

// B only asks, with the price and NO chosen: Enter on NO buys nothing, YES chosen by hand buys.
TEST_F(MenuInput, BaseExpansionPricesAndTheMaximum) {
    enterOnlineSafeRoom();
    fx.settleAfterEachInput = true;  // the new room is built by the service's answer
    game->safeRoomUi.builderActive = true;
    service.answer("safe_room/expand", R"({"ok":true,"expansion_level":3,"scrap":2500})");
    service.answer("safe_room/customization", R"({"ok":true})");
    game->onlineClient.expansionLevel = 2;
    game->core.profile.scrap = 9500;
    press(SDL_SCANCODE_B);
    EXPECT_TRUE(game->safeRoomUi.expansionAsked);
    Scene3DGLFrame frame;
    game->fillScene3DFrame(frame);
    EXPECT_EQ(frame.builderQuestion, "EXPAND ROOM FOR 7000 SCRAP?");
    const auto no = std::find_if(frame.builderControls.begin(), frame.builderControls.end(), [](const UiControl& c) {
        return c.action == ControlAction::answerExpansion && c.argument == 0;
    });
    ASSERT_NE(no, frame.builderControls.end());
    EXPECT_TRUE(no->chosen) << "the question opens on NO";
    EXPECT_EQ(frame.builderKeyLine, "B EXPAND ROOM // 7000 SCRAP");
    press(SDL_SCANCODE_RETURN);  // NO is chosen
    EXPECT_FALSE(game->safeRoomUi.expansionAsked);
    EXPECT_EQ(game->online.statusText, "EXPANSION CANCELLED");
    EXPECT_TRUE(service.requestsFor("safe_room/expand").empty());
    EXPECT_EQ(game->core.profile.scrap, 9500);

    press(SDL_SCANCODE_B);
    press(SDL_SCANCODE_RIGHT);
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(game->online.statusText, "NEW ROOM BUILT // -7000 SCRAP");
    EXPECT_EQ(game->core.profile.scrap, 2500);
    EXPECT_EQ(service.requestsFor("safe_room/expand").size(), 1u);

    press(SDL_SCANCODE_B);  // level 3: nothing asked, no request at all
    EXPECT_EQ(game->online.statusText, "BASE EXPANSION MAX");
    EXPECT_FALSE(game->safeRoomUi.expansionAsked);
    EXPECT_EQ(service.requestsFor("safe_room/expand").size(), 1u);

    game->onlineClient.expansionLevel = 0;
    service.answer("safe_room/expand", R"({"ok":false,"error":"not_enough_scrap"})", 402);
    game->core.profile.scrap = 100;
    press(SDL_SCANCODE_B);
    press(SDL_SCANCODE_RIGHT);
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(game->online.statusText.rfind("EXPANSION ERROR // ", 0), 0u) << game->online.statusText;
    EXPECT_EQ(game->core.profile.scrap, 100);
}

// A player who meant to chat: Enter under the builder opens nothing, and "gm, bye all for rn"
// typed after it reaches no builder key, so no room is bought and nothing is turned, snapped or
// cycled. Once the keyboard has rested, B asks again; the question's YES button buys.
TEST_F(MenuInput, ChatTypedAfterAnEnterUnderTheBuilderBuysNothing) {
    openOwnBuilderWithScrapForARoom();
    const SafeRoomUiState before = game->safeRoomUi;
    Uint64 ns = 5'000'000'000;
    const auto typed = [&](int code) {
        SDL_Event event = test::keyDown(code);
        event.key.timestamp = ns;
        send(event);
        ns += 120'000'000;  // a brisk typist: 120 ms a key
    };
    typed(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(game->online.chatEntryOpen);
    EXPECT_EQ(game->online.statusText, "CLOSE THE BUILDER TO CHAT");
    for (const char c : std::string("gm, bye all for rn")) {
        typed(c == ' ' ? SDL_SCANCODE_SPACE : c == ',' ? SDL_SCANCODE_COMMA : SDL_SCANCODE_A + (c - 'a'));
    }
    EXPECT_FALSE(game->safeRoomUi.expansionAsked);
    typed(SDL_SCANCODE_RETURN);
    EXPECT_EQ(game->safeRoomUi.builderRotation, before.builderRotation);
    EXPECT_EQ(game->safeRoomUi.builderSnap, before.builderSnap);
    EXPECT_EQ(game->safeRoomUi.builderSelection, before.builderSelection);
    EXPECT_TRUE(service.requestsFor("safe_room/expand").empty());
    EXPECT_EQ(game->core.profile.scrap, 2400);

    ns += 2'000'000'000;  // the keyboard rests: B is the builder's again, and asks
    typed(SDL_SCANCODE_B);
    ASSERT_TRUE(game->safeRoomUi.expansionAsked);
    send(canvasButton(BUILDER_QUESTION_NO.x0 + 10, BUILDER_QUESTION_NO.y0 + 10));
    EXPECT_FALSE(game->safeRoomUi.expansionAsked);
    EXPECT_TRUE(service.requestsFor("safe_room/expand").empty());
    typed(SDL_SCANCODE_B);
    send(canvasButton(BUILDER_QUESTION_YES.x0 + 10, BUILDER_QUESTION_YES.y0 + 10));
    ASSERT_TRUE(test::settleOnlineRequests(*game));  // the room is built by the service's answer
    EXPECT_EQ(service.requestsFor("safe_room/expand").size(), 1u);
    EXPECT_EQ(game->online.statusText, "NEW ROOM BUILT // -1500 SCRAP");
    EXPECT_EQ(game->core.profile.scrap, 900);
}

// Typed with the builder open, every letter of the chat goes into the draft and reaches no
// builder key: B would buy a room, R rotate, G snap, M cycle the module.
TEST_F(MenuInput, ChatTypedWithTheBuilderOpenGoesIntoTheDraftAlone) {
    openOwnBuilderWithScrapForARoom();
    const SafeRoomUiState before = game->safeRoomUi;
    game->online.chatEntryOpen = true;  // as the chat's own emoji beside the builder could open it
    game->online.chatInput.clear();
    for (const char c : std::string("bye all, drag me")) {
        const int code = c == ' ' ? SDL_SCANCODE_SPACE : c == ',' ? SDL_SCANCODE_COMMA : SDL_SCANCODE_A + (c - 'a');
        press(code);
        const char text[2] = {c, '\0'};
        send(textInput(text));
    }
    EXPECT_EQ(game->online.chatInput, "bye all, drag me");
    EXPECT_TRUE(game->online.chatEntryOpen);
    EXPECT_TRUE(game->safeRoomUi.builderActive);
    EXPECT_EQ(game->safeRoomUi.builderRotation, before.builderRotation);
    EXPECT_EQ(game->safeRoomUi.builderSnap, before.builderSnap);
    EXPECT_EQ(game->safeRoomUi.builderSelection, before.builderSelection);
    EXPECT_EQ(game->core.profile.scrap, 2400);
    EXPECT_TRUE(service.requestsFor("safe_room/expand").empty());
    EXPECT_TRUE(service.requestsFor("chat/send").empty());
    EXPECT_EQ(game->frontend.ui, UiScreen::InWorld);
}

// Enter opens the chat entry only where its line shows: not under the builder, the pack or an
// overlay, whose key it stays (on the overlay it presses the focused control).
TEST_F(MenuInput, EnterOpensTheChatEntryOnlyWhereItsLineShows) {
    struct Case {
        const char* name;
        bool builder, placing, pack;
        int overlay;
        bool opens;
    } cases[] = {
        {"nothing open", false, false, false, PANEL_OVERLAY_NONE, true},
        {"an overlay", false, false, false, PANEL_OVERLAY_RECORDS, false},
        {"the builder", true, false, false, PANEL_OVERLAY_NONE, false},
        {"the builder placing", true, true, false, PANEL_OVERLAY_NONE, true},
        {"the pack", false, false, true, PANEL_OVERLAY_NONE, false},
    };
    enterOnlineSafeRoom();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->online.chatEntryOpen = false;
        game->safeRoomUi.builderActive = c.builder;
        game->safeRoomUi.builderPlacing = c.placing;
        game->core.inventoryOpen = c.pack;
        game->online.openOverlay = c.overlay;
        press(SDL_SCANCODE_RETURN);
        EXPECT_EQ(game->online.chatEntryOpen, c.opens);
        EXPECT_EQ(game->safeRoomUi.builderActive, c.builder);
        EXPECT_EQ(game->core.inventoryOpen, c.pack);
        EXPECT_EQ(game->online.openOverlay, c.overlay);
        if (game->online.chatEntryOpen) press(SDL_SCANCODE_ESCAPE);
    }
}

// A key on a menu's text field is the text's: Space on the password row types a space and
// presses no entry; Up and Down still move between the rows.
TEST_F(MenuInput, KeysOnAMenuTextFieldAreTheTextsAlone) {
    game->setUi(UiScreen::OnlineAccount, 1);
    game->online.passwordInput = "two";
    for (const int code : {SDL_SCANCODE_SPACE, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_K}) {
        press(code);
        EXPECT_EQ(game->frontend.ui, UiScreen::OnlineAccount) << code;
        EXPECT_EQ(game->frontend.uiSelection, 1) << code;
    }
    send(textInput(" words"));
    EXPECT_EQ(game->online.passwordInput, "two words");
    press(SDL_SCANCODE_UP);
    EXPECT_EQ(game->frontend.uiSelection, 0);
}

// Esc in the world closes the topmost open panel, as its CLOSE does, and opens the pause menu
// only when nothing is open: in the own room, in a visit and in a mission.
TEST_F(MenuInput, EscClosesWhatIsOpenAndPausesOnlyWithNothingOpen) {
    enum class Where { ownRoom, visit, mission };
    struct Case {
        const char* name;
        Where where;
        std::function<void(Game&)> open;
        std::function<bool(const Game&)> closed;
    } cases[] = {
        {"PVP", Where::ownRoom, [](Game& g) { g.online.openOverlay = PANEL_OVERLAY_PVP; },
         [](const Game& g) { return g.online.openOverlay == PANEL_OVERLAY_NONE; }},
        {"SOCIAL", Where::ownRoom, [](Game& g) { g.online.openOverlay = PANEL_OVERLAY_SOCIAL; },
         [](const Game& g) { return g.online.openOverlay == PANEL_OVERLAY_NONE; }},
        {"RECORDS", Where::ownRoom, [](Game& g) { g.online.openOverlay = PANEL_OVERLAY_RECORDS; },
         [](const Game& g) { return g.online.openOverlay == PANEL_OVERLAY_NONE; }},
        {"CHANNELS", Where::ownRoom, [](Game& g) { g.online.openOverlay = PANEL_OVERLAY_CHANNELS; },
         [](const Game& g) { return g.online.openOverlay == PANEL_OVERLAY_NONE; }},
        {"PARTY", Where::ownRoom, [](Game& g) { g.online.openOverlay = PANEL_OVERLAY_PARTY; },
         [](const Game& g) { return g.online.openOverlay == PANEL_OVERLAY_NONE; }},
        {"SHOP", Where::ownRoom, [](Game& g) { g.online.openOverlay = PANEL_OVERLAY_SHOP; },
         [](const Game& g) { return g.online.openOverlay == PANEL_OVERLAY_NONE; }},
        {"the builder", Where::ownRoom, [](Game& g) { g.safeRoomUi.builderActive = true; },
         [](const Game& g) { return !g.safeRoomUi.builderActive; }},
        {"the builder placing: the placement ends", Where::ownRoom,
         [](Game& g) {
             g.safeRoomUi.builderActive = true;
             g.safeRoomUi.builderPlacing = true;
         },
         [](const Game& g) { return !g.safeRoomUi.builderPlacing && g.safeRoomUi.builderActive; }},
        {"the chat entry", Where::ownRoom, [](Game& g) { g.online.chatEntryOpen = true; },
         [](const Game& g) { return !g.online.chatEntryOpen; }},
        {"the pack over an overlay", Where::ownRoom,
         [](Game& g) {
             g.online.openOverlay = PANEL_OVERLAY_RECORDS;
             g.core.inventoryOpen = true;
         },
         [](const Game& g) { return !g.core.inventoryOpen && g.online.openOverlay == PANEL_OVERLAY_RECORDS; }},
        {"the skill tree", Where::ownRoom, [](Game& g) { g.combatLoadout.skillScreenOpen = true; },
         [](const Game& g) { return !g.combatLoadout.skillScreenOpen; }},
        {"PVP in a visit", Where::visit, [](Game& g) { g.online.openOverlay = PANEL_OVERLAY_PVP; },
         [](const Game& g) { return g.online.openOverlay == PANEL_OVERLAY_NONE; }},
        {"the chat entry in a visit", Where::visit, [](Game& g) { g.online.chatEntryOpen = true; },
         [](const Game& g) { return !g.online.chatEntryOpen; }},
        {"the pack in a mission", Where::mission, [](Game& g) { g.core.inventoryOpen = true; },
         [](const Game& g) { return !g.core.inventoryOpen; }},
        {"the chat entry in a mission", Where::mission, [](Game& g) { g.online.chatEntryOpen = true; },
         [](const Game& g) { return !g.online.chatEntryOpen; }},
    };
    auto enter = [this](Where where) {
        enterOnlineSafeRoom();
        game->onlineClient.visitIsOwner = where == Where::ownRoom;
        if (where == Where::mission) {
            game->online.onlineSafeRoomActive = false;
            game->online.onlineMissionActive = true;
            game->core.sceneMode = SceneMode::Run;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enter(c.where);
        c.open(*game);
        press(SDL_SCANCODE_ESCAPE);
        EXPECT_TRUE(c.closed(*game));
        EXPECT_EQ(game->frontend.ui, UiScreen::InWorld);
        game->safeRoomUi.builderActive = false;
        game->online.openOverlay = PANEL_OVERLAY_NONE;
        game->online.onlineMissionActive = false;
    }
    for (const Where where : {Where::ownRoom, Where::visit, Where::mission}) {
        enter(where);
        press(SDL_SCANCODE_ESCAPE);
        EXPECT_EQ(game->frontend.ui, UiScreen::Pause) << static_cast<int>(where);
        game->online.onlineMissionActive = false;
    }
}

TEST_F(MenuInput, OnlineChatEntryOpensEditsAndCloses) {
    enterOnlineSafeRoom();
    game->online.chatPanelHidden = true;
    press(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(game->online.chatEntryOpen);
    EXPECT_FALSE(game->online.chatPanelHidden);
    send(textInput("hi \xE2\x82\xAC!"));  // the euro sign is not in the font
    EXPECT_EQ(game->online.chatInput, "hi !");
    EXPECT_EQ(game->online.statusText, "CHARACTER LEFT OUT // THE GAME CANNOT SHOW IT");
    game->online.chatInput = "ok\xE2\x82\xAC";
    press(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(game->online.chatInput, "ok");
    press(SDL_SCANCODE_K);  // other keys are the chat's while it is open
    EXPECT_FALSE(game->combatLoadout.skillScreenOpen);
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(game->online.chatEntryOpen);
    EXPECT_EQ(game->online.chatInput, "ok");

    press(SDL_SCANCODE_F4);
    EXPECT_TRUE(game->online.chatPanelHidden);
    press(SDL_SCANCODE_F4);
    EXPECT_FALSE(game->online.chatPanelHidden);
    EXPECT_TRUE(game->online.pollerForce[POLLER_CHAT].load());
}

TEST_F(MenuInput, OnlineHotkeysOpenTheirScreens) {
    fx.settleAfterEachInput = true;
    enterOnlineSafeRoom();
    service.answer("pvp/status", R"({"ok":false,"error":"pvp_offline"})", 503);
    press(SDL_SCANCODE_P);
    EXPECT_EQ(game->online.statusText, "PVP ERROR // ARENA OFFLINE");
    EXPECT_EQ(game->online.openOverlay, 0);

    service.answer("inventory/list", R"({"ok":true,"items":[],"mailbox":[]})");
    game->online.marketBrowseSelected = 2;
    press(SDL_SCANCODE_M);
    ASSERT_TRUE(test::settleOnlineRequests(*game));
    EXPECT_EQ(game->frontend.ui, UiScreen::AuctionHouse);
    EXPECT_EQ(game->online.marketBrowseSelected, -1);
    EXPECT_EQ(game->online.statusText, "GLOBAL AUCTION HOUSE // LIVE MARKET");  // as the top bar's MARKET says
    press(SDL_SCANCODE_ESCAPE);  // opened from the world, Escape returns to it
    EXPECT_EQ(game->frontend.ui, UiScreen::InWorld);

    // In a co-op mission only the chat panel and the party work.
    game->online.onlineSafeRoomActive = false;
    game->online.onlineMissionActive = true;
    press(SDL_SCANCODE_F6);
    EXPECT_EQ(game->frontend.ui, UiScreen::InWorld);
    press(SDL_SCANCODE_F7);
    EXPECT_EQ(game->frontend.ui, UiScreen::Party);
}

TEST_F(MenuInput, PartyInviteButtonsInTheSafeRoom) {
    fx.settleAfterEachInput = true;
    enterOnlineSafeRoom();
    game->onlineClient.partyInvites.push_back(OnlineInviteInfo{31, 5, "KESTREL"});
    service.answer("party/accept", R"({"ok":true})");
    service.answer("party/status", R"({"ok":true,"party_id":5,"members":[],"invites":[]})");
    service.answer("party/decline", R"({"ok":false,"error":"gone"})", 404);
    // Under a wide overlay the popup is not drawn, so a click there is the overlay's.
    for (int overlay : {PANEL_OVERLAY_RECORDS, PANEL_OVERLAY_SHOP, PANEL_OVERLAY_PVP}) {
        SCOPED_TRACE(overlay);
        game->online.openOverlay = overlay;
        game->online.statusText.clear();
        send(canvasButton(250, 216));
        send(canvasButton(350, 216));
        EXPECT_TRUE(service.requestsFor("party/accept").empty());
        EXPECT_TRUE(service.requestsFor("party/decline").empty());
        EXPECT_EQ(game->online.statusText.find("PARTY"), std::string::npos) << game->online.statusText;
    }
    game->online.openOverlay = PANEL_OVERLAY_NONE;
    send(canvasButton(350, 216));  // decline
    EXPECT_EQ(game->online.statusText.rfind("PARTY ERROR: ", 0), 0u) << game->online.statusText;
    send(canvasButton(250, 216));  // accept
    EXPECT_EQ(game->online.statusText, "JOINED PARTY FROM KESTREL");
    EXPECT_TRUE(game->online.pollerForce[POLLER_PARTY_AND_MISSION].load());
}

// The arrows walk the focus over the tree's seventeen controls, round past either end, and leave
// the chosen tree and entry alone; Enter on a tab shows its tree.
TEST_F(MenuInput, SkillScreenKeysWalkTheFocusOverTheTree) {
    game->setUi(UiScreen::InWorld);
    press(SDL_SCANCODE_K);
    ASSERT_TRUE(game->combatLoadout.skillScreenOpen);
    const auto focused = [this] {
        const ControlList controls = skillTreeControls(stationContextOf(*game));
        const auto at = std::find_if(controls.begin(), controls.end(), [](const UiControl& c) { return c.selected; });
        return static_cast<int>(at - controls.begin());
    };
    EXPECT_EQ(focused(), 4);  // the first skill row, the chosen entry
    press(SDL_SCANCODE_LEFT);
    press(SDL_SCANCODE_UP);
    EXPECT_EQ(focused(), 2);
    for (int i = 0; i < 5; ++i) press(SDL_SCANCODE_RIGHT);
    for (int i = 0; i < 14; ++i) press(SDL_SCANCODE_DOWN);
    EXPECT_EQ(focused(), 4);  // 2 + 19, round the 17
    EXPECT_EQ(game->combatLoadout.skillCursor, (std::array<std::int32_t, 2>{0, 0}));
    press(SDL_SCANCODE_UP);
    press(SDL_SCANCODE_UP);
    press(SDL_SCANCODE_RETURN);  // on the TACTICS tab
    EXPECT_EQ(game->combatLoadout.skillCursor, (std::array<std::int32_t, 2>{2, 0}));
    EXPECT_EQ(focused(), 2);
    send(canvasButton(130, 50));  // the second tree's tab
    EXPECT_EQ(game->combatLoadout.skillCursor, (std::array<std::int32_t, 2>{1, 0}));
    send(canvasButton(500, 220));  // the second major
    EXPECT_EQ(game->combatLoadout.skillCursor, (std::array<std::int32_t, 2>{1, 10}));
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(game->combatLoadout.skillScreenOpen);

    game->core.inventoryOpen = true;
    game->core.playerVel = Vec2{40.0f, 0.0f};
    press(SDL_SCANCODE_K);
    EXPECT_TRUE(game->combatLoadout.skillScreenOpen);
    EXPECT_FALSE(game->core.inventoryOpen);
    EXPECT_EQ(game->core.playerVel.x, 0.0f);
}

TEST_F(MenuInput, RespecOfflineAtTheExactPrice) {
    game->setUi(UiScreen::InWorld);
    Profile& profile = game->core.profile;
    profile.level = 7;
    profile.skillRanks.fill(2);
    profile.majorSkills.fill(true);
    game->combatLoadout.killStreakTimer = 3.0f;
    game->combatLoadout.skillCursor = {2, 11};
    press(SDL_SCANCODE_K);
    press(SDL_SCANCODE_DOWN);  // from the respec box onto the confirm button

    game->core.sceneMode = SceneMode::Run;
    profile.scrap = 5000;
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(game->core.statusText, "RESPEC ONLY IN SAFE ROOM");
    EXPECT_EQ(profile.scrap, 5000);

    game->core.sceneMode = SceneMode::SafeRoom;
    profile.scrap = 369;
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(game->core.statusText, "RESPEC REQUIRES 370 SCRAP");
    EXPECT_EQ(profile.skillRanks[0], 2);

    profile.scrap = 370;
    // INTERACT acts like Return, wherever it is bound.
    setBinding(game->frontend.settings, KeyAction::interact, SDL_SCANCODE_O, true);
    press(SDL_SCANCODE_O);
    EXPECT_EQ(game->core.statusText, "NEURAL RECALIBRATION COMPLETE");
    EXPECT_EQ(profile.scrap, 0);
    EXPECT_EQ(profile.skillRanks, (std::array<std::uint8_t, SKILL_COUNT>{}));
    EXPECT_EQ(profile.majorSkills, (std::array<bool, MAJOR_SKILL_COUNT>{}));
    EXPECT_EQ(game->combatLoadout.killStreakTimer, 0.0f);
    EXPECT_FLOAT_EQ(game->core.statusTimer, 2.0f);
}

TEST_F(MenuInput, RespecOnlineTakesTheServiceResult) {
    signIn();
    game->setUi(UiScreen::InWorld);
    game->core.sceneMode = SceneMode::SafeRoom;
    Profile& profile = game->core.profile;
    profile.level = 1;
    profile.scrap = 900;
    profile.skillRanks.fill(1);
    game->online.progressionDirty = true;
    game->combatLoadout.skillScreenOpen = true;
    game->combatLoadout.skillCursor = {0, 11};

    service.answerOnce("progression/respec", R"({"ok":false,"error":"busy"})", 503);
    fx.settleAfterEachInput = true;  // the respec is the service's answer
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(game->core.statusText.rfind("RESPEC FAILED // ", 0), 0u) << game->core.statusText;
    EXPECT_EQ(profile.scrap, 900);
    EXPECT_EQ(profile.skillRanks[5], 1);

    service.answer("progression/respec", R"({"ok":true,"scrap":612,"skill_ranks":"0,0,0","major_skills":"0,0"})");
    send(canvasButton(500, 330));  // the act button runs the respec for row 11
    EXPECT_EQ(game->core.statusText, "NEURAL RECALIBRATION COMPLETE // SERVER SAVED");
    EXPECT_EQ(profile.scrap, 612);
    EXPECT_EQ(profile.skillRanks[0], 0);
    EXPECT_FALSE(game->online.progressionDirty);
}

// A refused purchase is undone, but progression gained before it still waits for a save; only a
// stored save clears the mark.
TEST_F(MenuInput, FailedSkillSaveKeepsTheProgressionMark) {
    signIn();
    Profile& profile = game->core.profile;
    profile.level = 30;
    profile.skillRanks[0] = 5;
    profile.skillRanks[1] = 5;
    game->online.progressionDirty = true;

    service.answer("progression/save", R"({"ok":false,"error":"busy"})", 503);
    game->buySkill(0, 2);
    ASSERT_TRUE(test::settleOnlineRequests(*game));
    EXPECT_EQ(profile.skillRanks[2], 0);
    EXPECT_TRUE(game->online.progressionDirty);
    game->buyMajor(0, 0);
    ASSERT_TRUE(test::settleOnlineRequests(*game));
    EXPECT_FALSE(profile.majorSkills[0]);
    EXPECT_TRUE(game->online.progressionDirty);
    EXPECT_EQ(service.requestsFor("progression/save").size(), 2u);

    service.answer("progression/save", R"({"ok":true})");
    game->buySkill(0, 2);
    ASSERT_TRUE(test::settleOnlineRequests(*game));
    EXPECT_EQ(profile.skillRanks[2], 1);
    EXPECT_FALSE(game->online.progressionDirty);
}

TEST_F(MenuInput, HubEntriesRefreshAndOpenTheirLists) {
    fx.settleAfterEachInput = true;
    signIn();
    service.answer("social/players", R"({"ok":true,"players":[{"id":5,"name":"A"},{"id":6,"name":"B"}]})");
    service.answer("friends/list", R"({"ok":true,"friends":[]})");
    service.answer("safe_room/requests", R"({"ok":true,"requests":[]})");
    service.answer("party/status", R"({"ok":true,"party":null})");
    service.answer("mission/status", R"({"ok":true})");
    struct Case {
        int entry;
        UiScreen opens;
        const char* route;
    } cases[] = {
        {5, UiScreen::Players, "social/players"},
        {6, UiScreen::Friends, "safe_room/requests"},
        {7, UiScreen::Party, "party/status"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        game->online.playerPage = 3;
        game->online.friendsPage = 2;
        service.clearRequests();
        game->setUi(UiScreen::GlobalWorld, c.entry);
        press(SDL_SCANCODE_RETURN);
        EXPECT_EQ(game->frontend.ui, c.opens);
        EXPECT_EQ(game->frontend.uiSelection, 0);
        EXPECT_EQ(service.requestsFor(c.route).size(), 1u);
        if (c.opens == UiScreen::Friends) {
            EXPECT_EQ(game->online.friendsPage, 0);
            EXPECT_EQ(service.requestsFor("friends/list").size(), 1u);
        }
        press(SDL_SCANCODE_ESCAPE);  // back onto the hub entry that opened it
        EXPECT_EQ(game->frontend.ui, UiScreen::GlobalWorld);
        EXPECT_EQ(game->frontend.uiSelection, c.entry);
    }

    // A player row opens that player's card.
    game->setUi(UiScreen::GlobalWorld, 5);
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(game->online.playerPage, 0);
    press(SDL_SCANCODE_DOWN);
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(game->frontend.ui, UiScreen::PlayerCard);
    EXPECT_EQ(game->online.playersCursor, 1);
}

TEST_F(MenuInput, SafeRoomAccessAnswersAnIncomingKnock) {
    fx.settleAfterEachInput = true;
    signIn();
    game->onlineClient.safeRoomRequests = {
        OnlineSafeRoomRequest{41, "knock", "pending", 9, "WREN", true, false},
        OnlineSafeRoomRequest{42, "invite", "pending", 10, "ORIN", false, false},
    };
    service.answer("safe_room/respond", R"({"ok":true})");
    service.answer("safe_room/requests", R"({"ok":true,"requests":[]})");
    game->setUi(UiScreen::SafeRoomAccess, 1);
    game->online.statusText.clear();
    press(SDL_SCANCODE_RETURN);  // our own outgoing invite: drawn dim, nothing to answer
    EXPECT_TRUE(game->online.statusText.empty());
    EXPECT_TRUE(service.requestsFor("safe_room/respond").empty());

    game->setUi(UiScreen::SafeRoomAccess, 0);
    press(SDL_SCANCODE_RETURN);
    ASSERT_EQ(service.requestsFor("safe_room/respond").size(), 1u);
    EXPECT_NE(service.requestsFor("safe_room/respond")[0].body.find("request_id=41"), std::string::npos);
    EXPECT_EQ(game->online.statusText, "WREN MAY ENTER YOUR SAFE ROOM");
    EXPECT_EQ(game->frontend.ui, UiScreen::SafeRoomAccess);
    EXPECT_EQ(game->menuCount(UiScreen::SafeRoomAccess), 3);  // the refreshed list is empty
    press(SDL_SCANCODE_RETURN);  // entry 0 is now PREVIOUS on the only page
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(game->frontend.ui, UiScreen::Friends);
}

TEST_F(MenuInput, AdminHotkeysOnlyForAdministrators) {
    game->setUi(UiScreen::InWorld);
    press(SDL_SCANCODE_F12);
    EXPECT_FALSE(game->frontend.adminConsoleOpen);

    fx.settleAfterEachInput = true;
    signIn();
    game->onlineClient.isAdmin = true;
    service.answer("admin/status", R"({"ok":true,"online":3})");
    press(SDL_SCANCODE_F12);
    EXPECT_TRUE(game->frontend.adminConsoleOpen);
    EXPECT_EQ(service.requestsFor("admin/status").size(), 1u);
    service.answer("admin/status", R"({"ok":false,"error":"forbidden"})", 403);
    clickFlag = true;
    game->mission.doorPhase = 1;  // the hotkeys act before the transition guard
    press(SDL_SCANCODE_F11);
    EXPECT_FALSE(clickFlag);
    EXPECT_EQ(game->core.statusText.rfind("ADMIN REFRESH FAILED // ", 0), 0u) << game->core.statusText;
    EXPECT_FLOAT_EQ(game->core.statusTimer, 1.8f);
    game->mission.doorPhase = 0;
    press(SDL_SCANCODE_F12);
    EXPECT_FALSE(game->frontend.adminConsoleOpen);
    EXPECT_EQ(service.requestsFor("admin/status").size(), 2u);  // closing asks nothing
}

TEST_F(MenuInput, DownedEnterClosesTheChatAndConfirms) {
    enterOnlineSafeRoom();
    game->online.chatEntryOpen = true;
    game->online.chatInput = "unsent";
    game->playerDowned = true;
    clickFlag = true;
    press(SDL_SCANCODE_KP_ENTER);
    EXPECT_FALSE(game->online.chatEntryOpen);
    EXPECT_FALSE(clickFlag);
    EXPECT_EQ(game->online.chatInput, "unsent");  // nothing was sent
    press(SDL_SCANCODE_RETURN);  // downed: Enter never opens the chat
    EXPECT_FALSE(game->online.chatEntryOpen);
}

}  // namespace
}  // namespace vn
