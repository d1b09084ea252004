/*
 * Turns the player's preferences into text and back, and keeps their values in range.
 * writeSettings puts out a keyword line for each group and one for each key binding; readSettings
 * starts from defaultSettings, overlays the lines it knows and then clamps the numbers, so a
 * partial file still gives a full set. saveSettings and loadSettings wrap these two around a path.
 * The only data held here is constant tables, indexed by KeyAction value or by resolution index.
 */
#include "core/settings.h"

#include <algorithm>
#include <fstream>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>

#include "core/app_paths.h"
#include "core/file_replace.h"
#include "core/stream_fields.h"

namespace vn {

namespace fs = std::filesystem;

namespace {

const char* const ACTION_NAMES[KEY_ACTION_COUNT] = {"MOVE UP", "MOVE DOWN", "MOVE LEFT", "MOVE RIGHT", "RELOAD", "INTERACT", "FLASHLIGHT", "INVENTORY", "MEDKIT", "WEAPON 1", "WEAPON 2", "WEAPON 3", "QUICK MELEE"};
// The scancode namespace's numbers in KeyAction order, as the names above are: 26, 22, 4 and 7 are
// w, s, a and d for the four moves.
const Scancode DEFAULT_BINDINGS[KEY_ACTION_COUNT] = {26, 22, 4, 7, 21, 8, 9, 43, 11, 30, 31, 32, 6};
const int RESOLUTION_WIDTHS[RESOLUTION_COUNT] = {1280, 1600, 1920, 2560};
const int RESOLUTION_HEIGHTS[RESOLUTION_COUNT] = {720, 900, 1080, 1440};
const char* const RESOLUTION_NAMES[RESOLUTION_COUNT] = {"1280X720", "1600X900", "1920X1080", "2560X1440"};

bool validScancode(int code) { return code >= scancode::firstValid && code <= scancode::lastValid; }
// The resolution lookups all go through this, so -1 reads as entry 0 and 9 as entry 3.
int clampResolution(int index) { return std::clamp(index, 0, RESOLUTION_COUNT - 1); }

}  // namespace

AppSettings defaultSettings() {
    AppSettings s;
    resetBindings(s);
    return s;
}

void resetBindings(AppSettings& s) {
    std::copy(std::begin(DEFAULT_BINDINGS), std::end(DEFAULT_BINDINGS), s.bindings.begin());
}

const char* actionName(KeyAction action) {
    const int i = static_cast<int>(action);
    return (i >= 0 && i < KEY_ACTION_COUNT) ? ACTION_NAMES[i] : "ACTION";
}

Scancode bindingFor(const AppSettings& s, KeyAction action) {
    const int i = static_cast<int>(action);
    // Callers pass a valid action; anything else reads as unbound rather than out of bounds.
    return (i >= 0 && i < KEY_ACTION_COUNT) ? s.bindings[i] : 0;
}

// With swap, putting moveUp (26) on 22 while moveDown holds 22 leaves moveDown on 26. Without it,
// both actions end up on 22.
void setBinding(AppSettings& s, KeyAction action, Scancode code, bool swap) {
    const int a = static_cast<int>(action);
    if (!validScancode(code) || a < 0 || a >= KEY_ACTION_COUNT) return;
    if (swap) {
        for (int j = 0; j < KEY_ACTION_COUNT; ++j) {
            if (j != a && s.bindings[j] == code) {
                // Has to come before the final assignment, which overwrites the key being passed
                // on.
                s.bindings[j] = s.bindings[a];
                break;
            }
        }
    }
    s.bindings[a] = code;
}

int resolutionWidth(int index) { return RESOLUTION_WIDTHS[clampResolution(index)]; }
int resolutionHeight(int index) { return RESOLUTION_HEIGHTS[clampResolution(index)]; }
const char* resolutionName(int index) { return RESOLUTION_NAMES[clampResolution(index)]; }

fs::path defaultSettingsPath() {
    migrateLegacySaveFiles();
    return userSaveDir() / "settings_v01.cfg";
}

void writeSettings(const AppSettings& s, std::ostream& os) {
    os << "VANTREL_SETTINGS " << SETTINGS_FILE_VERSION << '\n';
    os << "DISPLAY " << s.displayIndex << ' ' << s.windowMode << ' ' << s.resolutionIndex << ' ' << (s.vsync ? 1 : 0)
       << ' ' << s.localSteam << '\n';
    os << "AUDIO " << s.masterVolume << ' ' << s.musicVolume << ' ' << s.ambienceVolume << ' ' << s.sfxVolume << '\n';
    os << "GAMEPLAY " << s.goreLevel << '\n';
    // The action is stored as its number, so renumbering KeyAction would attach saved keys to
    // other actions.
    for (int i = 0; i < KEY_ACTION_COUNT; ++i) os << "KEY " << i << ' ' << s.bindings[i] << '\n';
}

bool readSettings(AppSettings& out, std::istream& is) {
    AppSettings s = defaultSettings();
    // A file without a header line counts as version 1. The header must come before GAMEPLAY to
    // affect how gore is read.
    int version = 1;
    std::string key;
    while (is >> key) {
        if (key == "VANTREL_SETTINGS") {
            int v = 0;
            readField(is, v);
            if (v <= 0) {
                out = defaultSettings();
                return false;
            }
            version = v;
        } else if (key == "DISPLAY") {
            int vsync = 1;
            readFields(is, s.displayIndex, s.windowMode, s.resolutionIndex, vsync, s.localSteam);
            s.vsync = vsync != 0;
        } else if (key == "AUDIO") {
            readFields(is, s.masterVolume, s.musicVolume, s.ambienceVolume, s.sfxVolume);
        } else if (key == "GAMEPLAY") {
            int v = 1;
            readField(is, v);
            // The first format stored gore as an on/off switch.
            if (version == 1) s.goreLevel = v != 0 ? 3 : 0;
            else s.goreLevel = std::clamp(v, 0, 3);
        } else if (key == "KEY") {
            int action = -1, code = 0;
            readFields(is, action, code);
            // No swap is made here, so two actions may share a key; when an action is listed
            // twice, its last valid line wins.
            if (action >= 0 && action < KEY_ACTION_COUNT && validScancode(code)) s.bindings[action] = code;
        } else {
            // Drops the rest of an unknown line, so its words are not taken for keywords.
            is.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        }
    }
    // A read error (as opposed to a malformed value) means the file could not be read at all.
    if (is.bad()) {
        out = defaultSettings();
        return false;
    }
    // No upper bound is applied to the display number, unlike the values below.
    s.displayIndex = std::max(s.displayIndex, 0);
    s.windowMode = std::clamp(s.windowMode, 0, 1);
    s.resolutionIndex = clampResolution(s.resolutionIndex);
    s.localSteam = std::clamp(s.localSteam, 0, 2);
    s.masterVolume = std::clamp(s.masterVolume, 0, 100);
    s.musicVolume = std::clamp(s.musicVolume, 0, 100);
    s.ambienceVolume = std::clamp(s.ambienceVolume, 0, 100);
    s.sfxVolume = std::clamp(s.sfxVolume, 0, 100);
    s.goreLevel = std::clamp(s.goreLevel, 0, 3);
    out = s;
    return true;
}

bool saveSettings(const AppSettings& s, const fs::path& path) {
    // The whole text is built in memory first, so the file is not touched unless formatting
    // succeeded.
    std::ostringstream os;
    writeSettings(s, os);
    return os.good() && replaceFileContents(path, os.str());
}

bool loadSettings(AppSettings& out, const fs::path& path) {
    std::ifstream in(path);
    if (!in) {
        out = defaultSettings();
        return false;
    }
    return readSettings(out, in);
}

}  // namespace vn
