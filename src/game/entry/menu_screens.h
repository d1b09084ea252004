// The menu screens' controls for a frame: continue run, settings and its four pages, credits,
// pause, the two warnings, the player and friend cards, and the online safe-room menu. The list's order is the keys' order;
// a control's index is the selection.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "core/ui_control.h"
#include "core/ui_screen.h"
#include "game/rules/online/social_button_rules.h"

namespace vn {

// The setting a settings row steps (its stepSetting control's argument): Left, Right and Enter
// work on the setting the focused row names, wherever the row stands in its page.
enum class SettingField : std::int64_t { displayMode, monitor, resolution, vsync, localSteam, goreLevel };
// The volume a sound slider sets (its setVolume control's argument).
enum class VolumeChannel : std::int64_t { master, music, ambience, effects };

// What the menu screens show, read from the settings, the run and the online client.
struct MenuScreensState {
    bool hasSavedRun = false;
    // The pause menu's leave entry, named for where it takes the player.
    std::string pauseLeaveLabel;
    // The graphics page's settings, and the chosen monitor's and resolution's names.
    int windowMode = 0;
    bool vsync = false;
    int localSteam = 0;
    std::string monitorName;
    std::string resolutionName;
    // Master, music, ambience and effects, 0..100.
    std::array<int, 4> volumes{};
    int goreLevel = 0;
    // The keyboard page: each bindable action's name and the key bound to it.
    std::span<const std::string> keyActionNames;
    std::span<const std::string> keyBindingNames;
    // How this player stands with the operative a card shows; noEntry when the card shows nobody.
    Standing playerCardStanding = Standing::noEntry;
    Standing friendCardStanding = Standing::noEntry;
    // The online safe-room menu's counts, shown on its dropbox and inventory entries.
    int dropboxCount = 0;
    int inventoryCount = 0;
};

// The screens whose controls are built here.
bool isMenuScreen(UiScreen screen);
// The screen's controls in the keys' order, control `selection` holding the focus; empty for a
// screen that is not a menu screen.
ControlList menuScreenControls(UiScreen screen, const MenuScreensState& state, int selection);

}  // namespace vn
