/*
 * Pins down the default settings, the key binding rules and the text format of the settings file.
 * Text cases go through readSettings and writeSettings on string streams, and file cases through
 * saveSettings and loadSettings in a temporary directory. Single bad values are clamped, skipped
 * or read as 0 and the load still succeeds. A bad header or an unreadable file returns false and
 * leaves complete defaults, unlike a profile, which is left as the caller had it.
 */
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>

#include "core/file_replace.h"
#include "core/settings.h"
#include "test_support.h"

namespace vn {
namespace {

namespace fs = std::filesystem;

// The published default keys: W S A D R E F Tab H 1 2 3 C.
const std::array<int, 13> DEFAULT_KEYS = {26, 22, 4, 7, 21, 8, 9, 43, 11, 30, 31, 32, 6};

// The settings are returned even when the read fails, so tests can check that a failure produced
// defaults.
AppSettings loadSettingsText(const std::string& text, bool* ok = nullptr) {
    AppSettings s;
    s.masterVolume = -77;  // the loader must never leave a caller's stale value in place
    std::istringstream in(text);
    const bool result = readSettings(s, in);
    if (ok) *ok = result;
    return s;
}

// Compares with literals rather than with defaultSettings(), so a changed default is caught here.
void expectDefaults(const AppSettings& s) {
    EXPECT_EQ(s.displayIndex, 0);
    EXPECT_EQ(s.windowMode, 0);
    EXPECT_EQ(s.resolutionIndex, 0);
    EXPECT_TRUE(s.vsync);
    EXPECT_EQ(s.localSteam, 2);
    EXPECT_EQ(s.masterVolume, 100);
    EXPECT_EQ(s.musicVolume, 17);
    EXPECT_EQ(s.ambienceVolume, 25);
    EXPECT_EQ(s.sfxVolume, 92);
    EXPECT_EQ(s.goreLevel, 3);
    EXPECT_EQ(s.bindings, DEFAULT_KEYS);
}

TEST(Settings, Defaults) {
    expectDefaults(defaultSettings());
    // A value-initialised object must hold the same defaults as defaultSettings().
    expectDefaults(AppSettings{});
    AppSettings s = defaultSettings();
    s.bindings.fill(100);
    s.sfxVolume = 3;
    // Only the keys are restored; the changed sfx volume has to stay at 3.
    resetBindings(s);
    EXPECT_EQ(s.bindings, DEFAULT_KEYS);
    EXPECT_EQ(s.sfxVolume, 3);
}

TEST(Settings, ActionNamesAndResolutions) {
    const char* names[] = {"MOVE UP", "MOVE DOWN", "MOVE LEFT", "MOVE RIGHT", "RELOAD", "INTERACT", "FLASHLIGHT",
                           "INVENTORY", "MEDKIT", "WEAPON 1", "WEAPON 2", "WEAPON 3", "QUICK MELEE"};
    // The order matters beyond display, because KEY lines in the file store the action's number:
    // KEY 12 is quick melee.
    for (int i = 0; i < 13; ++i) EXPECT_STREQ(actionName(static_cast<KeyAction>(i)), names[i]);
    EXPECT_STREQ(actionName(static_cast<KeyAction>(13)), "ACTION");
    EXPECT_STREQ(actionName(static_cast<KeyAction>(-1)), "ACTION");
    struct Case { int index; int w, h; const char* name; };
    // Indices outside 0 to 3 clamp to the nearer end, so -1 gives 1280 by 720 and 10 gives 2560 by
    // 1440.
    const Case cases[] = {{-1, 1280, 720, "1280X720"}, {0, 1280, 720, "1280X720"}, {1, 1600, 900, "1600X900"},
                          {2, 1920, 1080, "1920X1080"}, {3, 2560, 1440, "2560X1440"}, {10, 2560, 1440, "2560X1440"}};
    for (const Case& c : cases) {
        EXPECT_EQ(resolutionWidth(c.index), c.w);
        EXPECT_EQ(resolutionHeight(c.index), c.h);
        EXPECT_STREQ(resolutionName(c.index), c.name);
    }
}

// With the last argument true, the action that held the key receives the old key of the one being
// bound: move down takes 26 and move up gets 22. With false the key is simply shared.
TEST(Settings, SetBindingSwapsOrShares) {
    AppSettings s = defaultSettings();
    setBinding(s, KeyAction::moveDown, scancode::w, true);
    EXPECT_EQ(bindingFor(s, KeyAction::moveDown), 26);
    EXPECT_EQ(bindingFor(s, KeyAction::moveUp), 22);

    AppSettings shared = defaultSettings();
    setBinding(shared, KeyAction::moveDown, 26, false);
    EXPECT_EQ(bindingFor(shared, KeyAction::moveDown), 26);
    EXPECT_EQ(bindingFor(shared, KeyAction::moveUp), 26);

    // With two holders of the key, only the lowest other action takes the old key.
    setBinding(shared, KeyAction::quickMelee, 26, true);
    EXPECT_EQ(bindingFor(shared, KeyAction::quickMelee), 26);
    // Quick melee gave up key 6, and move up, action 0, receives it. Move down keeps 26, so a key
    // that was already shared is still held twice after the swap.
    EXPECT_EQ(bindingFor(shared, KeyAction::moveUp), 6);
    EXPECT_EQ(bindingFor(shared, KeyAction::moveDown), 26);

    // Valid keys run from 1 to 511. A key outside that range changes nothing, not even the other
    // actions, and the edge case below shows that both limits are accepted.
    for (int bad : {0, -5, 512, 9999}) {
        AppSettings t = defaultSettings();
        setBinding(t, KeyAction::reload, bad, true);
        EXPECT_EQ(t.bindings, DEFAULT_KEYS) << bad;
    }
    AppSettings edge = defaultSettings();
    setBinding(edge, KeyAction::reload, 511, true);
    setBinding(edge, KeyAction::interact, 1, false);
    EXPECT_EQ(bindingFor(edge, KeyAction::reload), 511);
    EXPECT_EQ(bindingFor(edge, KeyAction::interact), 1);
}

// DISPLAY holds display, window mode, resolution, vsync and localSteam; AUDIO holds master, music,
// ambience and sfx. The full comparison protects this order, which the reader relies on.
TEST(SettingsFile, WritesTheExactFormat) {
    AppSettings s = defaultSettings();
    s.displayIndex = 1;
    s.vsync = false;
    s.goreLevel = 2;
    s.bindings[12] = 44;
    std::ostringstream out;
    writeSettings(s, out);
    EXPECT_EQ(out.str(),
              "VANTREL_SETTINGS 2\nDISPLAY 1 0 0 0 2\nAUDIO 100 17 25 92\nGAMEPLAY 2\n"
              "KEY 0 26\nKEY 1 22\nKEY 2 4\nKEY 3 7\nKEY 4 21\nKEY 5 8\nKEY 6 9\nKEY 7 43\nKEY 8 11\n"
              "KEY 9 30\nKEY 10 31\nKEY 11 32\nKEY 12 44\n");
}

// Each value differs from its default and lies within its limits, so a field that is not saved, or
// is clamped by mistake, shows up.
TEST(SettingsFile, SavedSettingsReadBackEqual) {
    test::TempDir dir;
    const fs::path path = dir / "a" / "b" / "settings_v01.cfg";
    AppSettings s;
    s.displayIndex = 2;
    s.windowMode = 1;
    s.resolutionIndex = 3;
    s.vsync = false;
    s.localSteam = 1;
    s.masterVolume = 55;
    s.musicVolume = 0;
    s.ambienceVolume = 100;
    s.sfxVolume = 7;
    s.goreLevel = 1;
    // Runs from 100 to 460 in steps of 30: different for each action and below the limit of 511.
    for (int i = 0; i < 13; ++i) s.bindings[i] = 100 + i * 30;
    ASSERT_TRUE(saveSettings(s, path));
    AppSettings loaded;
    ASSERT_TRUE(loadSettings(loaded, path));
    EXPECT_EQ(loaded.displayIndex, 2);
    EXPECT_EQ(loaded.windowMode, 1);
    EXPECT_EQ(loaded.resolutionIndex, 3);
    EXPECT_FALSE(loaded.vsync);
    EXPECT_EQ(loaded.localSteam, 1);
    EXPECT_EQ(loaded.masterVolume, 55);
    EXPECT_EQ(loaded.musicVolume, 0);
    EXPECT_EQ(loaded.ambienceVolume, 100);
    EXPECT_EQ(loaded.sfxVolume, 7);
    EXPECT_EQ(loaded.goreLevel, 1);
    EXPECT_EQ(loaded.bindings, s.bindings);
    EXPECT_FALSE(fs::exists(replacementTempPath(path)));
}

// The same number means different things by version. Under version 1 anything but 0 becomes the
// full level 3, while from version 2 on the level itself is stored and clamped to 0 to 3. A newer
// version such as 5 is read like 2. A missing value gives 1, not the default 3.
TEST(SettingsFile, GameplayLineByVersion) {
    struct Case { const char* text; int gore; };
    const Case cases[] = {
        {"GAMEPLAY 1\n", 3},                          // no header: version 1, an on/off switch
        {"GAMEPLAY 0\n", 0},
        {"GAMEPLAY 7\n", 3},
        {"VANTREL_SETTINGS 1\nGAMEPLAY 2\n", 3},
        {"VANTREL_SETTINGS 2\nGAMEPLAY 1\n", 1},
        {"VANTREL_SETTINGS 2\nGAMEPLAY 9\n", 3},
        {"VANTREL_SETTINGS 2\nGAMEPLAY -4\n", 0},
        {"VANTREL_SETTINGS 5\nGAMEPLAY 2\n", 2},
        {"VANTREL_SETTINGS 2\nGAMEPLAY", 1},          // ends before the value
    };
    for (const Case& c : cases) {
        bool ok = false;
        EXPECT_EQ(loadSettingsText(c.text, &ok).goreLevel, c.gore) << c.text;
        EXPECT_TRUE(ok) << c.text;
    }
}

// Each field has its own limits: window mode 7 becomes 1, resolution 9 becomes 3 and localSteam 5
// becomes 2. Display 4 is kept as it is, so a caller cannot assume that such a display exists.
TEST(SettingsFile, ClampsDisplayAndAudio) {
    bool ok = false;
    const AppSettings s = loadSettingsText("VANTREL_SETTINGS 2\nDISPLAY -3 7 9 0 5\nAUDIO 150 -4 50 50\n", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(s.displayIndex, 0);
    EXPECT_EQ(s.windowMode, 1);
    EXPECT_EQ(s.resolutionIndex, 3);
    EXPECT_FALSE(s.vsync);
    EXPECT_EQ(s.localSteam, 2);
    EXPECT_EQ(s.masterVolume, 100);
    EXPECT_EQ(s.musicVolume, 0);
    EXPECT_EQ(s.ambienceVolume, 50);
    EXPECT_EQ(s.sfxVolume, 50);
    const AppSettings t = loadSettingsText("VANTREL_SETTINGS 2\nDISPLAY 4 -2 -1 1 -1\n");
    EXPECT_EQ(t.displayIndex, 4);
    EXPECT_EQ(t.windowMode, 0);
    EXPECT_EQ(t.resolutionIndex, 0);
    EXPECT_EQ(t.localSteam, 0);
    // The file ending before vsync keeps it on.
    EXPECT_TRUE(loadSettingsText("VANTREL_SETTINGS 2\nDISPLAY 1 1 1").vsync);
}

// A line with a bad action or key is skipped, not clamped: KEY 13 5 must not change action 12, and
// KEY 0 0 must not unbind action 0. Reading goes on, so the later KEY 0 44 still applies.
TEST(SettingsFile, KeyLinesAreValidated) {
    const AppSettings s = loadSettingsText("VANTREL_SETTINGS 2\nKEY 13 5\nKEY 0 0\nKEY -1 9\nKEY 4 512\nKEY 0 44\n"
                                   "KEY 12 511\n");
    std::array<int, 13> expected = DEFAULT_KEYS;
    expected[0] = 44;
    expected[12] = 511;
    EXPECT_EQ(s.bindings, expected);
}

// A version below 1 or one that does not parse is refused, although a missing header is accepted.
// The fourth text sets the volumes before its bad header, so values already read have to be thrown
// away.
TEST(SettingsFile, BadHeaderGivesDefaultsAndFalse) {
    for (const char* text : {"VANTREL_SETTINGS 0\nAUDIO 1 1 1 1\n", "VANTREL_SETTINGS -1\n", "VANTREL_SETTINGS x\n",
                             "AUDIO 5 5 5 5\nVANTREL_SETTINGS 0\n", "VANTREL_SETTINGS 99999999999\n"}) {
        // Starts as true so that the check proves the reader returned false.
        bool ok = true;
        const AppSettings s = loadSettingsText(text, &ok);
        EXPECT_FALSE(ok) << text;
        expectDefaults(s);
    }
}

TEST(SettingsFile, MalformedNumberStopsWithWhatWasRead) {
    bool ok = false;
    const AppSettings s = loadSettingsText("VANTREL_SETTINGS 2\nAUDIO 40 x 10 10\nGAMEPLAY 0\nKEY 0 44\n", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(s.masterVolume, 40);
    EXPECT_EQ(s.musicVolume, 0);         // the bad value reads as 0
    EXPECT_EQ(s.ambienceVolume, 25);     // nothing after it was read
    // GAMEPLAY 0 and KEY 0 44 are well formed but come after the bad number, so neither may take
    // effect.
    EXPECT_EQ(s.goreLevel, 3);
    EXPECT_EQ(s.bindings, DEFAULT_KEYS);
    // A number too large for its field does not parse either: 0, not the largest volume.
    const AppSettings huge = loadSettingsText("VANTREL_SETTINGS 2\nAUDIO 40 99999999999 10 10\n", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(huge.musicVolume, 0);
    EXPECT_EQ(huge.ambienceVolume, 25);
    // Unknown keys are skipped with their line.
    EXPECT_EQ(loadSettingsText("VANTREL_SETTINGS 2\nFOV 90 AUDIO 1 1 1 1\nAUDIO 9 9 9 9\n").masterVolume, 9);
}

TEST(SettingsFile, MissingOrUnreadableFileGivesDefaults) {
    test::TempDir dir;
    AppSettings s;
    s.goreLevel = 0;
    EXPECT_FALSE(loadSettings(s, dir / "nope.cfg"));
    expectDefaults(s);
    // Set again because the first failed load has just restored the default of 3.
    s.goreLevel = 0;
    EXPECT_FALSE(loadSettings(s, dir.path));
    expectDefaults(s);
}

TEST(SettingsFile, FailedSaveLeavesTheOldFileIntact) {
    test::TempDir dir;
    const fs::path path = dir / "settings_v01.cfg";
    AppSettings s = defaultSettings();
    s.musicVolume = 3;
    ASSERT_TRUE(saveSettings(s, path));
    const std::string before = test::readFile(path);
    // A directory at the temporary path blocks the save before the real file can be replaced.
    fs::create_directory(replacementTempPath(path));
    // Makes the new content differ from the old, so a partial or direct write would show in the
    // comparison.
    s.musicVolume = 90;
    EXPECT_FALSE(saveSettings(s, path));
    EXPECT_EQ(test::readFile(path), before);
}

// With XDG_DATA_HOME unset, the path falls back to .local/share below HOME. As with the profile,
// asking for the path also creates its directory.
TEST(SettingsFile, DefaultPathIsInTheUserSaveDir) {
    test::TempDir dir;
    test::ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    test::ScopedEnv home("HOME", dir.path.string());
    EXPECT_EQ(defaultSettingsPath(), dir.path / ".local" / "share" / "vantrel" / "saves" / "settings_v01.cfg");
    EXPECT_TRUE(fs::is_directory(dir.path / ".local" / "share" / "vantrel" / "saves"));
}

}  // namespace
}  // namespace vn
