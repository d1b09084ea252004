// Local user preferences: display, audio, gore level and the 13 key bindings, with the fixed
// resolution table and the text file "settings_v01.cfg". Loading never throws: values are
// clamped, invalid bindings ignored; a missing or bad file gives the defaults and false.
// Saving replaces the file atomically and reports failure by its result.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <iosfwd>

namespace vn {

// Keyboard scancodes as plain integers, numbered like SDL3's SDL_Scancode, so this library
// stays free of SDL.
using Scancode = int;
namespace scancode {
constexpr Scancode a = 4;
constexpr Scancode c = 6;
constexpr Scancode d = 7;
constexpr Scancode e = 8;
constexpr Scancode f = 9;
constexpr Scancode h = 11;
constexpr Scancode r = 21;
constexpr Scancode s = 22;
constexpr Scancode w = 26;
constexpr Scancode num1 = 30;
constexpr Scancode num2 = 31;
constexpr Scancode num3 = 32;
constexpr Scancode tab = 43;
constexpr Scancode space = 44;
constexpr Scancode firstValid = 1;
constexpr Scancode lastValid = 511;
}  // namespace scancode

enum class KeyAction : std::int32_t {
    moveUp = 0,
    moveDown = 1,
    moveLeft = 2,
    moveRight = 3,
    reload = 4,
    interact = 5,
    flashlight = 6,
    inventory = 7,
    medkit = 8,
    weapon1 = 9,
    weapon2 = 10,
    weapon3 = 11,
    quickMelee = 12,
};

constexpr int KEY_ACTION_COUNT = 13;
constexpr int RESOLUTION_COUNT = 4;
constexpr int SETTINGS_FILE_VERSION = 2;

struct AppSettings {
    std::int32_t displayIndex = 0;
    std::int32_t windowMode = 0;        // 0 windowed, 1 borderless desktop full screen
    std::int32_t resolutionIndex = 0;
    bool vsync = true;
    std::int32_t localSteam = 2;        // 0 off, 1 low, 2 high
    std::int32_t masterVolume = 100;
    std::int32_t musicVolume = 17;
    std::int32_t ambienceVolume = 25;
    std::int32_t sfxVolume = 92;
    std::int32_t goreLevel = 3;
    std::array<std::int32_t, KEY_ACTION_COUNT> bindings{
        scancode::w, scancode::s, scancode::a, scancode::d, scancode::r, scancode::e,
        scancode::f, scancode::tab, scancode::h, scancode::num1, scancode::num2,
        scancode::num3, scancode::c};
};

AppSettings defaultSettings();
void resetBindings(AppSettings& s);
const char* actionName(KeyAction action);
Scancode bindingFor(const AppSettings& s, KeyAction action);
// Binds a key (1..511, else nothing changes); with swap, the action that held the key
// takes this action's previous key.
void setBinding(AppSettings& s, KeyAction action, Scancode code, bool swap);

int resolutionWidth(int index);
int resolutionHeight(int index);
const char* resolutionName(int index);

// Runs the one-time legacy copy, then names userSaveDir() / "settings_v01.cfg".
std::filesystem::path defaultSettingsPath();

// Writes to a temporary file beside path and renames it over path; false (old file intact)
// on any failure.
bool saveSettings(const AppSettings& s, const std::filesystem::path& path);
// True when the file was read; on false, out holds the defaults.
bool loadSettings(AppSettings& out, const std::filesystem::path& path);

// The same format on streams, shared by the file functions (and handy for fuzzing).
void writeSettings(const AppSettings& s, std::ostream& os);
bool readSettings(AppSettings& out, std::istream& is);

}  // namespace vn
