/*
 * Writes the on-screen hints around the key names a KeyNamer gives for each action. The names are
 * looked up on every call, so texts built earlier do not follow a later rebind and must be built
 * again.
 */
#include "game/rules/screens/key_hints.h"

#include "core/reserved_keys.h"

namespace vn {
namespace {

// Calling an empty std::function throws, so without a namer the hint keeps its wording and leaves
// the key name blank.
std::string named(const KeyNamer& key, KeyAction action) { return key ? keyHintName(key(action)) : std::string(); }

}  // namespace

std::string keyHintName(const std::string& displayName) {
    std::string text = displayName;
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

KeyHintTexts keyHintTexts(const KeyNamer& key) {
    const std::string pack = named(key, KeyAction::inventory);
    const std::string interact = named(key, KeyAction::interact);
    const std::string light = named(key, KeyAction::flashlight);
    KeyHintTexts t;
    t.packClose = pack + " CLOSE";
    t.packFooter = "LMB DRAG   RMB USE/EQUIP   " + pack + " CLOSE";
    t.skillTree = "LMB SELECTS ONLY   ENTER / " + interact + " CONFIRMS   K CLOSE";
    t.deployMapTop = "SELECT COORDINATE // " + interact + " DEPLOY // ESC CLOSE";
    t.deployMapFoot = "UP/DOWN MISSION // LEFT/RIGHT DIFFICULTY // " + interact + " DEPLOY";
    t.researchPress = "CLICK PANEL OR PRESS " + interact;
    t.offlineRoom = pack + " LOADOUT   K SKILLS";
    t.lightOn = "LIGHT " + light;
    t.lightOff = "DARK " + light;
    const KeyAction weapons[3] = {KeyAction::weapon1, KeyAction::weapon2, KeyAction::weapon3};
    // Cut after the capitals are made, so "Left Shift" becomes "LEF"; a shorter name stays whole.
    for (std::size_t i = 0; i < 3; ++i) t.weaponSlots[i] = named(key, weapons[i]).substr(0, WEAPON_SLOT_KEY_CHARS);
    return t;
}

std::string loadoutPanelHint(const KeyNamer& key) {
    return "RMB ITEM = EQUIP / SWAP // " + named(key, KeyAction::inventory) + " CLOSE";
}

std::string upgradeGridHint(const KeyNamer& key) {
    return "LMB SELECT // " + named(key, KeyAction::interact) + " OR BUTTON UPGRADE";
}

std::string emptyMagazineHint(const KeyNamer& key, bool reserveLeft) {
    if (reserveLeft) return "MAGAZINE EMPTY // " + named(key, KeyAction::reload) + " RELOAD";
    // With no reserve a reload would do nothing, so the hint names two other ways to fight.
    return "NO AMMO // " + named(key, KeyAction::quickMelee) + " MELEE OR " + named(key, KeyAction::weapon1) + " PISTOL";
}

std::string emptyWeaponSlotHint(const KeyNamer& key) {
    return "WEAPON SLOT EMPTY - USE " + named(key, KeyAction::inventory) + " LOADOUT";
}

std::string reservedKeyRefusal(const std::string& keyDisplayName, Scancode code, KeyAction action) {
    // The action is part of the question, so the answer belongs to this pair of key and action. A
    // null use means the key is free, which callers see as an empty string.
    const char* use = reservedKeyUse(code, action);
    if (use == nullptr) return {};
    return keyHintName(keyDisplayName) + " IS KEPT FOR " + use + " // PRESS ANOTHER";
}

}  // namespace vn
