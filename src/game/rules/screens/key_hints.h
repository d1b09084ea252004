// Hints that name a key the player can rebind: each names the key bound now, by the names the
// keyboard settings give (in capitals). Keys the player cannot rebind (Enter, Esc, the mouse
// buttons, K, G, V, X, 4) keep their fixed names.
#pragma once

#include <functional>
#include <string>

#include "core/key_hint_texts.h"
#include "core/settings.h"

namespace vn {

// The bound key's name for an action, in capitals.
using KeyNamer = std::function<std::string(KeyAction)>;

// Capitals of a key's display name ("Tab" -> "TAB", "Left Shift" -> "LEFT SHIFT").
std::string keyHintName(const std::string& displayName);

// Longest key name drawn over a weapon slot: a longer one is cut there.
inline constexpr std::size_t WEAPON_SLOT_KEY_CHARS = 3;

KeyHintTexts keyHintTexts(const KeyNamer& key);

// The loadout panel's and the upgrade grid's hint lines.
std::string loadoutPanelHint(const KeyNamer& key);
std::string upgradeGridHint(const KeyNamer& key);
// Fire pressed on an empty magazine: reload when the reserve holds rounds, else melee or the
// pistol, which never runs dry.
std::string emptyMagazineHint(const KeyNamer& key, bool reserveLeft);
// A workbench weapon button pressed on an empty slot.
std::string emptyWeaponSlotHint(const KeyNamer& key);

// Why the keyboard settings refuse the action a key the game keeps for itself ("K IS KEPT FOR
// THE SKILL TREE // PRESS ANOTHER"), by the key's display name; empty for a key it may have.
std::string reservedKeyRefusal(const std::string& keyDisplayName, Scancode code, KeyAction action);

}  // namespace vn
