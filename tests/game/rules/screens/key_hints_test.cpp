// Every hint that names a rebindable key names the key bound now: one table under the default
// bindings and under INVENTORY on I, INTERACT on Q, RELOAD on T, quick melee on V, FLASHLIGHT on L
// and the pistol on Z.
#include <gtest/gtest.h>

#include <string>

#include "bound_key_names.h"
#include "game/rules/world/gameplay_input.h"
#include "game/rules/screens/key_hints.h"

namespace vn {
namespace {

AppSettings reboundSet() {
    AppSettings s = test::reboundInventoryAndInteract();
    s.bindings[static_cast<std::size_t>(KeyAction::reload)] = scancode::a + ('T' - 'A');
    s.bindings[static_cast<std::size_t>(KeyAction::quickMelee)] = scancode::a + ('V' - 'A');
    s.bindings[static_cast<std::size_t>(KeyAction::flashlight)] = scancode::a + ('L' - 'A');
    s.bindings[static_cast<std::size_t>(KeyAction::weapon1)] = scancode::a + ('Z' - 'A');
    return s;
}

TEST(KeyHints, EveryHintNamesTheBoundKey) {
    const KeyNamer standard = test::boundKeyNames(defaultSettings());
    const KeyNamer rebound = test::boundKeyNames(reboundSet());
    const KeyHintTexts a = keyHintTexts(standard);
    const KeyHintTexts b = keyHintTexts(rebound);
    struct Row {
        const char* hint;
        std::string standard;
        std::string rebound;
        const char* expectedStandard;
        const char* expectedRebound;
    };
    const Row rows[] = {
        {"scoreboard", a.packClose, b.packClose, "TAB CLOSE", "I CLOSE"},
        {"field pack", a.packFooter, b.packFooter, "LMB DRAG   RMB USE/EQUIP   TAB CLOSE",
         "LMB DRAG   RMB USE/EQUIP   I CLOSE"},
        {"skill tree", a.skillTree, b.skillTree, "LMB SELECTS ONLY   ENTER / E CONFIRMS   K CLOSE",
         "LMB SELECTS ONLY   ENTER / Q CONFIRMS   K CLOSE"},
        {"map top", a.deployMapTop, b.deployMapTop, "SELECT COORDINATE // E DEPLOY // ESC CLOSE",
         "SELECT COORDINATE // Q DEPLOY // ESC CLOSE"},
        {"map foot", a.deployMapFoot, b.deployMapFoot, "UP/DOWN MISSION // LEFT/RIGHT DIFFICULTY // E DEPLOY",
         "UP/DOWN MISSION // LEFT/RIGHT DIFFICULTY // Q DEPLOY"},
        {"research", a.researchPress, b.researchPress, "CLICK PANEL OR PRESS E", "CLICK PANEL OR PRESS Q"},
        {"offline room", a.offlineRoom, b.offlineRoom, "TAB LOADOUT   K SKILLS", "I LOADOUT   K SKILLS"},
        {"light on", a.lightOn, b.lightOn, "LIGHT F", "LIGHT L"},
        {"light off", a.lightOff, b.lightOff, "DARK F", "DARK L"},
        {"slot 1", a.weaponSlots[0], b.weaponSlots[0], "1", "Z"},
        {"slot 2", a.weaponSlots[1], b.weaponSlots[1], "2", "2"},
        {"slot 3", a.weaponSlots[2], b.weaponSlots[2], "3", "3"},
        {"loadout panel", loadoutPanelHint(standard), loadoutPanelHint(rebound), "RMB ITEM = EQUIP / SWAP // TAB CLOSE",
         "RMB ITEM = EQUIP / SWAP // I CLOSE"},
        {"upgrade grid", upgradeGridHint(standard), upgradeGridHint(rebound), "LMB SELECT // E OR BUTTON UPGRADE",
         "LMB SELECT // Q OR BUTTON UPGRADE"},
        {"dry fire, reserve left", emptyMagazineHint(standard, true), emptyMagazineHint(rebound, true),
         "MAGAZINE EMPTY // R RELOAD", "MAGAZINE EMPTY // T RELOAD"},
        {"dry fire, reserve empty", emptyMagazineHint(standard, false), emptyMagazineHint(rebound, false),
         "NO AMMO // C MELEE OR 1 PISTOL", "NO AMMO // V MELEE OR Z PISTOL"},
        {"workbench slot", emptyWeaponSlotHint(standard), emptyWeaponSlotHint(rebound),
         "WEAPON SLOT EMPTY - USE TAB LOADOUT", "WEAPON SLOT EMPTY - USE I LOADOUT"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.standard, r.expectedStandard) << r.hint;
        EXPECT_EQ(r.rebound, r.expectedRebound) << r.hint;
    }
}

// An unfilled frame reads as under the default bindings.
TEST(KeyHints, UnfilledTextsAreThoseOfTheDefaultBindings) {
    const KeyHintTexts filled = keyHintTexts(test::boundKeyNames(defaultSettings()));
    const KeyHintTexts unfilled;
    EXPECT_EQ(filled.packClose, unfilled.packClose);
    EXPECT_EQ(filled.packFooter, unfilled.packFooter);
    EXPECT_EQ(filled.skillTree, unfilled.skillTree);
    EXPECT_EQ(filled.deployMapTop, unfilled.deployMapTop);
    EXPECT_EQ(filled.deployMapFoot, unfilled.deployMapFoot);
    EXPECT_EQ(filled.researchPress, unfilled.researchPress);
    EXPECT_EQ(filled.offlineRoom, unfilled.offlineRoom);
    EXPECT_EQ(filled.lightOn, unfilled.lightOn);
    EXPECT_EQ(filled.lightOff, unfilled.lightOff);
    EXPECT_EQ(filled.weaponSlots, unfilled.weaponSlots);
}

TEST(KeyHints, KeyNamesAreCapitalsAndSlotKeysFitTheSlot) {
    EXPECT_EQ(keyHintName("Tab"), "TAB");
    EXPECT_EQ(keyHintName("Left Shift"), "LEFT SHIFT");
    EXPECT_EQ(keyHintName("UNBOUND"), "UNBOUND");
    const KeyHintTexts t = keyHintTexts([](KeyAction a) { return a == KeyAction::weapon2 ? "Keypad 2" : "Tab"; });
    EXPECT_EQ(t.weaponSlots[1], "KEY");
    EXPECT_EQ(t.weaponSlots[0], "TAB");
}

// The keyboard settings refuse the keys the game keeps, naming what for; a free key has no words.
// The arrows, which move the panels' cursors, may still move the operative.
TEST(KeyHints, AReservedKeyIsRefusedWithWhatTheGameKeepsItFor) {
    struct Case {
        const char* name;
        Scancode code;
        KeyAction action;
        const char* refusal;
    };
    const Case cases[] = {
        {"K", 14, KeyAction::interact, "K IS KEPT FOR THE SKILL TREE // PRESS ANOTHER"},
        {"G", 10, KeyAction::medkit, "G IS KEPT FOR GRENADES // PRESS ANOTHER"},
        {"Return", 40, KeyAction::inventory, "RETURN IS KEPT FOR CONFIRM AND CHAT // PRESS ANOTHER"},
        {"B", 5, KeyAction::weapon1, "B IS KEPT FOR ROOM EXPANSION // PRESS ANOTHER"},
        {"Left", 80, KeyAction::medkit, "LEFT IS KEPT FOR PANEL CURSORS // PRESS ANOTHER"},
        // Each arrow may move the operative its own way.
        {"Right", 79, KeyAction::moveRight, ""},
        {"Left", 80, KeyAction::moveLeft, ""},
        {"Down", 81, KeyAction::moveDown, ""},
        {"Up", 82, KeyAction::moveUp, ""},
        {"K", 14, KeyAction::moveUp, "K IS KEPT FOR THE SKILL TREE // PRESS ANOTHER"},
        {"J", 13, KeyAction::interact, ""},
        {"H", scancode::h, KeyAction::medkit, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(reservedKeyRefusal(c.name, c.code, c.action), c.refusal) << c.name;
}

// Every fixed key of the world's key table is one the settings refuse to the actions it would
// shadow, and no default binding is refused: so no captured key takes a fixed key's action away.
TEST(KeyHints, EveryFixedWorldKeyIsReservedAndNoDefaultIs) {
    for (const GameplayKeyRow& row : gameplayKeyTable()) {
        if (!row.bound) EXPECT_FALSE(reservedKeyRefusal("KEY", row.fixed, KeyAction::medkit).empty()) << row.fixed;
    }
    const AppSettings defaults = defaultSettings();
    for (int a = 0; a < KEY_ACTION_COUNT; ++a) {
        const auto action = static_cast<KeyAction>(a);
        EXPECT_TRUE(reservedKeyRefusal("KEY", bindingFor(defaults, action), action).empty()) << a;
    }
}

}  // namespace
}  // namespace vn
