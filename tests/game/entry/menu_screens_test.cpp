// The menu screens' controls (continue run, settings and its pages, credits, pause, the warnings,
// the cards): where each lies, in the keys' order, what it says and does, and whether it takes a
// press; and a slider's track, which takes presses as its row does.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/settings.h"
#include "core/social_card_buttons.h"
#include "core/ui_screen.h"
#include "game/rules/screens/controls.h"
#include "game/entry/menu_screens.h"
#include "press_points.h"

namespace vn::menu_screen_rules {
namespace {

struct Want {
    const char* label;
    CanvasRect box;
    ControlAction action;
    std::int64_t argument = 0;
    bool enabled = true;
};

void expectControls(const ControlList& got, const std::vector<Want>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "control " << i << " " << want[i].label);
        EXPECT_EQ(got[i].label, want[i].label);
        EXPECT_EQ(got[i].box.x0, want[i].box.x0);
        EXPECT_EQ(got[i].box.y0, want[i].box.y0);
        EXPECT_EQ(got[i].box.x1, want[i].box.x1);
        EXPECT_EQ(got[i].box.y1, want[i].box.y1);
        EXPECT_EQ(got[i].action, want[i].action);
        EXPECT_EQ(got[i].argument, want[i].argument);
        EXPECT_EQ(got[i].enabled, want[i].enabled);
    }
}

constexpr int n(UiScreen s) { return screenNumber(s); }

// The boxes as the screens have always drawn them, worked from the layout's numbers.
TEST(MenuScreens, ButtonsLieOnTheirBoxesInTheKeysOrder) {
    MenuScreensState s;
    s.pauseLeaveLabel = "RETURN TO TITLE";
    expectControls(menuScreenControls(UiScreen::ContinueRun, s, 0),
                   {{"CONTINUE", {154, 157, 486, 181}, ControlAction::continueRun, 0, false},
                    {"NEW RUN", {154, 191, 486, 215}, ControlAction::beginNewRun, 0},
                    {"BACK", {154, 225, 486, 249}, ControlAction::close}});
    s.hasSavedRun = true;
    EXPECT_TRUE(menuScreenControls(UiScreen::ContinueRun, s, 0)[0].enabled);
    expectControls(menuScreenControls(UiScreen::Settings, s, 0),
                   {{"GRAPHICS / DISPLAY", {154, 119, 486, 141}, ControlAction::openMenuScreen, n(UiScreen::SettingsGraphics)},
                    {"SOUND", {154, 149, 486, 171}, ControlAction::openMenuScreen, n(UiScreen::SettingsSound)},
                    {"KEYBOARD CONTROLS", {154, 179, 486, 201}, ControlAction::openMenuScreen, n(UiScreen::SettingsKeyboard)},
                    {"GAMEPLAY", {154, 209, 486, 231}, ControlAction::openMenuScreen, n(UiScreen::SettingsGameplay)},
                    {"BACK", {154, 239, 486, 261}, ControlAction::close}});
    expectControls(menuScreenControls(UiScreen::Credits, s, 0), {{"BACK", {154, 293, 486, 315}, ControlAction::close}});
    expectControls(menuScreenControls(UiScreen::Pause, s, 0),
                   {{"RESUME", {154, 135, 486, 157}, ControlAction::resumePlay},
                    {"SETTINGS", {154, 169, 486, 191}, ControlAction::openMenuScreen, n(UiScreen::Settings)},
                    {"RETURN TO TITLE", {154, 203, 486, 225}, ControlAction::leavePlace},
                    {"QUIT", {154, 237, 486, 259}, ControlAction::quitGame}});
    expectControls(menuScreenControls(UiScreen::ConfirmNewRun, s, 0),
                   {{"YES", {154, 204, 486, 226}, ControlAction::beginNewRun},
                    {"NO", {154, 242, 486, 264}, ControlAction::close}});
    expectControls(menuScreenControls(UiScreen::ConfirmAbandonRun, s, 0),
                   {{"YES", {154, 204, 486, 226}, ControlAction::confirmLeave},
                    {"NO", {154, 242, 486, 264}, ControlAction::close}});
    EXPECT_TRUE(menuScreenControls(UiScreen::Title, s, 0).empty());
    EXPECT_TRUE(menuScreenControls(UiScreen::Channels, s, 0).empty());
}

TEST(MenuScreens, GraphicsRowsSayTheSettingsValues) {
    struct Case {
        int windowMode;
        bool vsync;
        int steam;
        std::vector<std::string> values;
    } cases[] = {
        {0, true, 0, {"WINDOWED", "DELL U2720", "1280 X 720", "ON", "OFF"}},
        {1, false, 1, {"BORDERLESS", "DELL U2720", "DESKTOP", "OFF", "LOW"}},
        {2, false, 2, {"BORDERLESS", "DELL U2720", "1280 X 720", "OFF", "HIGH"}},
        {-1, true, -4, {"BORDERLESS", "DELL U2720", "1280 X 720", "ON", "HIGH"}},
    };
    const char* labels[5] = {"DISPLAY MODE", "MONITOR", "RESOLUTION", "VSYNC", "LOCAL STEAM / VAPOR"};
    const float lines[5] = {92, 126, 160, 194, 228};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windowMode);
        MenuScreensState s;
        s.windowMode = c.windowMode;
        s.vsync = c.vsync;
        s.localSteam = c.steam;
        s.monitorName = "DELL U2720";
        s.resolutionName = "1280 X 720";
        const ControlList got = menuScreenControls(UiScreen::SettingsGraphics, s, 2);
        ASSERT_EQ(got.size(), 6u);
        for (int i = 0; i < 5; ++i) {
            const UiControl& row = got[static_cast<std::size_t>(i)];
            EXPECT_EQ(row.kind, ControlKind::settingRow);
            EXPECT_EQ(row.label, labels[i]);
            EXPECT_EQ(row.value, c.values[static_cast<std::size_t>(i)]);
            EXPECT_EQ(row.box.y0, lines[i] - 6);
            EXPECT_EQ(row.action, ControlAction::stepSetting);
            EXPECT_EQ(row.argument, i);
            EXPECT_EQ(row.selected, i == 2);
        }
        EXPECT_EQ(got[5].label, "BACK");
        EXPECT_EQ(got[5].box.y0, 255);
    }
}

TEST(MenuScreens, GoreRowSaysTheLevel) {
    const std::pair<int, const char*> cases[] = {{0, "OFF"}, {1, "LOW"}, {2, "HIGH"}, {3, "EXTREME"}, {9, "EXTREME"},
                                                 {-2, "OFF"}};
    for (const auto& [gore, label] : cases) {
        MenuScreensState s;
        s.goreLevel = gore;
        expectControls(menuScreenControls(UiScreen::SettingsGameplay, s, 0),
                       {{"GORE LEVEL", {118, 130, 522, 152}, ControlAction::stepSetting,
                         static_cast<std::int64_t>(SettingField::goreLevel)},
                        {"BACK", {154, 171, 486, 193}, ControlAction::close}});
        EXPECT_EQ(menuScreenControls(UiScreen::SettingsGameplay, s, 0)[0].value, label);
    }
}

// Each volume is a slider: its row, its level, and its track under the value, whose foot lies one
// unit below the row and still takes the press.
TEST(MenuScreens, VolumeSlidersTakePressesOnTheirTracks) {
    MenuScreensState s;
    s.volumes = {100, 50, 0, 35};
    const ControlList got = menuScreenControls(UiScreen::SettingsSound, s, 4);
    ASSERT_EQ(got.size(), 5u);
    const char* labels[4] = {"MASTER", "MUSIC", "AMBIENCE", "SFX"};
    const char* values[4] = {"100%", "50%", "0%", "35%"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(labels[i]);
        const UiControl& c = got[static_cast<std::size_t>(i)];
        const float step = 38.0f * static_cast<float>(i);
        EXPECT_EQ(c.kind, ControlKind::slider);
        EXPECT_EQ(c.label, labels[i]);
        EXPECT_EQ(c.value, values[i]);
        EXPECT_EQ(c.level, s.volumes[static_cast<std::size_t>(i)]);
        EXPECT_EQ(c.box.y0, 98 + step);
        EXPECT_EQ(c.box.y1, 120 + step);
        EXPECT_EQ(c.track.x0, 314);
        EXPECT_EQ(c.track.y1, 121 + step);
        EXPECT_EQ(c.action, ControlAction::setVolume);
        EXPECT_EQ(c.argument, i);
        EXPECT_EQ(controlAt(got, 361, 121 + step), i);  // the track's foot, below the row
        EXPECT_EQ(controlAt(got, 300, 121 + step), -1);  // beside the track, below the row
    }
    EXPECT_TRUE(got[4].selected);
    EXPECT_EQ(got[4].label, "BACK");
    EXPECT_EQ(got[4].box.y0, 249);
}

// A row per bindable action, then RESET DEFAULTS and BACK, which move down a row step for each
// row; the shorter of the two lists counts.
TEST(MenuScreens, KeyboardRowsThenResetAndBack) {
    struct Case {
        std::size_t actions, keys;
        int rows;
        CanvasRect reset, back;
    } cases[] = {
        // Side by side under the rows and the fire row after them, as wide as the list.
        {13, 13, 13, {118, 319, 316, 341}, {324, 319, 522, 341}},
        {2, 3, 2, {118, 110, 316, 132}, {324, 110, 522, 132}},
        {0, 4, 0, {118, 72, 316, 94}, {324, 72, 522, 94}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        std::vector<std::string> actions, keys;
        for (std::size_t i = 0; i < c.actions; ++i) actions.push_back("ACTION " + std::to_string(i));
        for (std::size_t i = 0; i < c.keys; ++i) keys.push_back("KEY " + std::to_string(i));
        MenuScreensState s;
        s.keyActionNames = actions;
        s.keyBindingNames = keys;
        const ControlList got = menuScreenControls(UiScreen::SettingsKeyboard, s, 0);
        ASSERT_EQ(got.size(), static_cast<std::size_t>(c.rows + 2));
        for (int i = 0; i < c.rows; ++i) {
            const UiControl& row = got[static_cast<std::size_t>(i)];
            EXPECT_EQ(row.label, "ACTION " + std::to_string(i));
            EXPECT_EQ(row.value, "KEY " + std::to_string(i));
            EXPECT_EQ(row.box.y0, 52 + 19.0f * static_cast<float>(i));
            EXPECT_EQ(row.action, ControlAction::captureKey);
            EXPECT_EQ(row.argument, i);
        }
        const auto rows = static_cast<std::size_t>(c.rows);
        expectControls({got[rows], got[rows + 1]}, {{"RESET DEFAULTS", c.reset, ControlAction::resetKeys},
                                                     {"BACK", c.back, ControlAction::close}});
    }
}

// The cards' buttons are enabled by the social button rules for how the two players stand; BACK
// always is. The player card's first button says how they stand when it offers nothing.
TEST(MenuScreens, CardButtonsFollowTheStanding) {
    struct Case {
        Standing standing;
        const char* friendEntry;
        std::vector<bool> player;  // ADD FRIEND, INVITE, WHISPER, JOIN, VISIT, BACK
        std::vector<bool> mate;    // ACCEPT, INVITE, WHISPER, JOIN, BASE INVITE, VISIT, BACK
    } cases[] = {
        {Standing::noEntry, "ADD FRIEND", {false, false, false, false, false, true},
         {false, false, false, false, false, false, true}},
        {Standing::stranger, "ADD FRIEND", {true, true, true, true, true, true},
         {false, false, false, false, false, false, true}},
        {Standing::requestIn, "FRIEND REQUEST RECEIVED", {false, true, true, true, true, true},
         {true, false, false, false, false, false, true}},
        {Standing::requestOut, "FRIEND REQUEST SENT", {false, true, true, true, true, true},
         {false, false, false, false, false, false, true}},
        {Standing::friendOffline, "ALREADY FRIENDS", {false, false, true, true, true, true},
         {false, false, true, false, true, false, true}},
        {Standing::friendAway, "ALREADY FRIENDS", {false, true, true, true, true, true},
         {false, true, true, false, true, false, true}},
        {Standing::friendReachable, "ALREADY FRIENDS", {false, true, true, true, true, true},
         {false, true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.standing));
        MenuScreensState s;
        s.playerCardStanding = c.standing;
        s.friendCardStanding = c.standing;
        const ControlList player = menuScreenControls(UiScreen::PlayerCard, s, 0);
        const ControlList mate = menuScreenControls(UiScreen::FriendCard, s, 0);
        ASSERT_EQ(player.size(), c.player.size());
        ASSERT_EQ(mate.size(), c.mate.size());
        EXPECT_EQ(player[0].label, c.friendEntry);
        for (std::size_t i = 0; i < player.size(); ++i) {
            EXPECT_EQ(player[i].enabled, c.player[i]) << player[i].label;
            EXPECT_EQ(player[i].action, ControlAction::playerCardAction);
            EXPECT_EQ(player[i].argument, static_cast<std::int64_t>(PLAYER_CARD_ROWS[i].action));
            EXPECT_EQ(player[i].box.y0, 131 + 34.0f * static_cast<float>(i));
        }
        for (std::size_t i = 0; i < mate.size(); ++i) {
            EXPECT_EQ(mate[i].label, FRIEND_CARD_ROWS[i].label);
            EXPECT_EQ(mate[i].enabled, c.mate[i]) << mate[i].label;
            EXPECT_EQ(mate[i].action, ControlAction::friendCardAction);
            EXPECT_EQ(mate[i].argument, static_cast<std::int64_t>(FRIEND_CARD_ROWS[i].action));
            EXPECT_EQ(mate[i].box.y0, 105 + 32.0f * static_cast<float>(i));
        }
    }
}

// The focus is on the selected control alone, dim or not; off the list it is on none.
TEST(MenuScreens, TheSelectionHoldsTheFocus) {
    MenuScreensState s;
    for (const int selection : {0, 1, 2, 3, -1}) {
        const ControlList got = menuScreenControls(UiScreen::ContinueRun, s, selection);
        for (int i = 0; i < static_cast<int>(got.size()); ++i) {
            EXPECT_EQ(got[static_cast<std::size_t>(i)].selected, i == selection) << selection << " " << i;
        }
    }
}

// The screens with every control in place: thirteen key rows, a card for a reachable friend.
struct Shown {
    std::vector<std::string> actions, keys;
    MenuScreensState state;
    explicit Shown(int keyRows = KEY_ACTION_COUNT) {
        for (int i = 0; i < keyRows; ++i) {
            actions.push_back("ACTION " + std::to_string(i));
            keys.push_back("KEY " + std::to_string(i));
        }
        state.keyActionNames = actions;
        state.keyBindingNames = keys;
        state.pauseLeaveLabel = "RETURN TO TITLE";
        state.playerCardStanding = Standing::friendReachable;
        state.friendCardStanding = Standing::friendReachable;
    }
    int at(UiScreen screen, float x, float y) const { return controlAt(menuScreenControls(screen, state, 0), x, y); }
};

// A press near each corner of a control and at its centre lands on it; just outside a button's
// sides it lands elsewhere (on nothing, or on the row drawn right above it).
TEST(MenuScreens, PressesLandOnTheControlDrawnThere) {
    const Shown shown;
    for (const UiScreen screen :
         {UiScreen::ContinueRun, UiScreen::Settings, UiScreen::SettingsGraphics, UiScreen::SettingsSound,
          UiScreen::SettingsKeyboard, UiScreen::SettingsGameplay, UiScreen::Credits, UiScreen::Pause,
          UiScreen::ConfirmNewRun, UiScreen::ConfirmAbandonRun, UiScreen::PlayerCard, UiScreen::FriendCard}) {
        const ControlList controls = menuScreenControls(screen, shown.state, 0);
        for (int k = 0; k < static_cast<int>(controls.size()); ++k) {
            const UiControl& c = controls[static_cast<std::size_t>(k)];
            SCOPED_TRACE(::testing::Message() << screenNumber(screen) << " " << c.label);
            for (const auto& [x, y, where] : test::pressPoints(c.box)) EXPECT_EQ(controlAt(controls, x, y), k) << where;
            if (c.kind != ControlKind::button) continue;
            const float cx = (c.box.x0 + c.box.x1) / 2, cy = (c.box.y0 + c.box.y1) / 2;
            const std::array<std::pair<float, float>, 4> outside = {
                {{c.box.x0 - 1, cy}, {c.box.x1 + 1, cy}, {cx, c.box.y0 - 1}, {cx, c.box.y1 + 1}}};
            for (const auto& [x, y] : outside) EXPECT_NE(controlAt(controls, x, y), k) << x << "," << y;
        }
    }
}

// The keyboard screen draws a row every 19 units, each 17 high, then RESET DEFAULTS at 298..320
// and BACK at 322..344 under thirteen rows: each gap answers none.
TEST(MenuScreens, KeyboardRowsAnswerWhereTheyShow) {
    const Shown shown;
    const float cases[][3] = {
        {300, 69, 0},   {300, 70, -1},  {300, 71, 1},    // between rows 0 and 1
        {130, 290, 12}, {300, 298, -1},                  // row 12 ends at 297
        {300, 305, -1},                                  // the fixed FIRE row takes no press
        {118, 319, 13}, {316, 341, 13}, {320, 330, -1},  // RESET DEFAULTS, then the gap beside it
        {324, 319, 14}, {522, 341, 14},                  // BACK
        {400, 342, -1}, {300, 51, -1},                   // below them; above the first row
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shown.at(UiScreen::SettingsKeyboard, c[0], c[1]), static_cast<int>(c[2])) << c[0] << "," << c[1];
    }
    // With two rows BACK moves up to 110..132.
    const Shown two(2);
    EXPECT_EQ(two.at(UiScreen::SettingsKeyboard, 400, 124), 3);
    EXPECT_EQ(two.at(UiScreen::SettingsKeyboard, 400, 133), -1);
}

// The player card draws its six buttons at (154, 131 + 34 i), 332 by 22, and the friend card
// its seven at (154, 105 + 32 i), 332 by 22: a press in the gap between two buttons, or above or
// below them, chooses none.
TEST(MenuScreens, CardButtonsAnswerWhereTheyAreDrawn) {
    const Shown shown;
    struct Case {
        UiScreen screen;
        float x, y;
        int entry;
    } cases[] = {
        {UiScreen::PlayerCard, 320, 131, 0},    // top edge of ADD FRIEND, 131..153
        {UiScreen::PlayerCard, 320, 153, 0},    // its lower edge
        {UiScreen::PlayerCard, 320, 159, -1},   // the gap before INVITE TO PARTY at 165
        {UiScreen::PlayerCard, 320, 187, 1},    // INVITE TO PARTY's lower edge
        {UiScreen::PlayerCard, 320, 125, -1},   // above the first button
        {UiScreen::PlayerCard, 154, 142, 0},    // the left and right edges
        {UiScreen::PlayerCard, 486, 142, 0},
        {UiScreen::PlayerCard, 153, 142, -1},
        {UiScreen::PlayerCard, 320, 323, 5},    // BACK's lower edge, 301..323
        {UiScreen::PlayerCard, 320, 324, -1},   // below BACK
        {UiScreen::FriendCard, 320, 127, 0},    // ACCEPT FRIEND REQUEST's lower edge, 105..127
        {UiScreen::FriendCard, 320, 132, -1},   // the gap before INVITE TO PARTY at 137
        {UiScreen::FriendCard, 320, 159, 1},    // INVITE TO PARTY's lower edge
        {UiScreen::FriendCard, 320, 100, -1},   // above the first button
        {UiScreen::FriendCard, 320, 319, 6},    // BACK's lower edge, 297..319
        {UiScreen::FriendCard, 320, 320, -1},
        {UiScreen::FriendCard, 487, 308, -1},
        {UiScreen::ConfirmAbandonRun, 300, 243, 1},  // NO
        {UiScreen::SettingsSound, 361, 104 + 38 * 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << screenNumber(c.screen) << " at " << c.x << "," << c.y);
        EXPECT_EQ(shown.at(c.screen, c.x, c.y), c.entry);
    }
}

// A settings row's control names the setting it steps, and a slider the volume it sets: Left,
// Right and Enter work on what the focused control names, so no two rows on the settings pages may
// name the same one.
TEST(MenuScreens, EachSettingsRowNamesItsOwnSetting) {
    MenuScreensState s;
    const ControlList graphics = menuScreenControls(UiScreen::SettingsGraphics, s, 0);
    const ControlList gameplay = menuScreenControls(UiScreen::SettingsGameplay, s, 0);
    const ControlList sound = menuScreenControls(UiScreen::SettingsSound, s, 0);
    const struct {
        const ControlList* page;
        int at;
        const char* label;
        SettingField field;
    } rows[] = {{&graphics, 0, "DISPLAY MODE", SettingField::displayMode},
                {&graphics, 1, "MONITOR", SettingField::monitor},
                {&graphics, 2, "RESOLUTION", SettingField::resolution},
                {&graphics, 3, "VSYNC", SettingField::vsync},
                {&graphics, 4, "LOCAL STEAM / VAPOR", SettingField::localSteam},
                {&gameplay, 0, "GORE LEVEL", SettingField::goreLevel}};
    for (const auto& r : rows) {
        const UiControl& c = (*r.page)[static_cast<std::size_t>(r.at)];
        EXPECT_EQ(c.label, r.label);
        EXPECT_EQ(c.action, ControlAction::stepSetting) << r.label;
        EXPECT_EQ(c.argument, static_cast<std::int64_t>(r.field)) << r.label;
    }
    const std::pair<const char*, VolumeChannel> volumes[] = {{"MASTER", VolumeChannel::master},
                                                             {"MUSIC", VolumeChannel::music},
                                                             {"AMBIENCE", VolumeChannel::ambience},
                                                             {"SFX", VolumeChannel::effects}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(sound[i].label, volumes[i].first);
        EXPECT_EQ(sound[i].argument, static_cast<std::int64_t>(volumes[i].second)) << volumes[i].first;
    }
}

}  // namespace
}  // namespace vn::menu_screen_rules
