// Every hint that names a rebindable key names the key bound now: one table under the default
// bindings and under INVENTORY on I, INTERACT on Q, RELOAD on T, quick melee on V, FLASHLIGHT on L
// and the pistol on Z.
#include <gtest/gtest.h>

#include <string>

#include "bound_key_names.h"
#include "game/rules/key_hints.h"

namespace vn {
namespace {

// Starts from the helper's INVENTORY and INTERACT bindings and overwrites four more slots. Actions
// not set here or by that helper should keep one key in both columns of the table below, as weapon
// slots 2 and 3 do.
AppSettings reboundSet() {
    AppSettings s = test::reboundInventoryAndInteract();
    // Letter scancodes run consecutively from a, so the distance between two capitals is also the
    // distance between their scancodes: 'T' - 'A' is 19, which gives the code 19 past a. The
    // bindings array is indexed by the action's numeric value, hence the cast.
    s.bindings[static_cast<std::size_t>(KeyAction::reload)] = scancode::a + ('T' - 'A');
    s.bindings[static_cast<std::size_t>(KeyAction::quickMelee)] = scancode::a + ('V' - 'A');
    s.bindings[static_cast<std::size_t>(KeyAction::flashlight)] = scancode::a + ('L' - 'A');
    s.bindings[static_cast<std::size_t>(KeyAction::weapon1)] = scancode::a + ('Z' - 'A');
    return s;
}

TEST(KeyHints, EveryHintNamesTheBoundKey) {
    // Both namers are kept in variables because the table uses them twice: for the texts gathered
    // in KeyHintTexts, and for the hints built by separate functions such as loadoutPanelHint.
    const KeyNamer standard = test::boundKeyNames(defaultSettings());
    const KeyNamer rebound = test::boundKeyNames(reboundSet());
    const KeyHintTexts a = keyHintTexts(standard);
    const KeyHintTexts b = keyHintTexts(rebound);
    struct Row {
        const char* hint;
        // Held as std::string so that EXPECT_EQ against the const char* columns compares
        // characters. With pointers on both sides it would compare addresses.
        std::string standard;
        std::string rebound;
        const char* expectedStandard;
        const char* expectedRebound;
    };
    // The dry fire hint appears twice because its flag picks different keys: with reserve left it
    // names reload (R, then T), without it names quick melee and the pistol (C and 1, then V and
    // Z).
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
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the streamed
    // hint tells which row failed.
    for (const Row& r : rows) {
        EXPECT_EQ(r.standard, r.expectedStandard) << r.hint;
        EXPECT_EQ(r.rebound, r.expectedRebound) << r.hint;
    }
}

// An unfilled frame reads as under the default bindings.
TEST(KeyHints, UnfilledTextsAreThoseOfTheDefaultBindings) {
    const KeyHintTexts filled = keyHintTexts(test::boundKeyNames(defaultSettings()));
    // Default-constructed, so its texts come from the type's own initial values. Changing a
    // default binding or a hint's wording means changing those values too. Fields are compared one
    // by one, so a new one needs its own line here.
    const KeyHintTexts unfilled;
    EXPECT_EQ(filled.packClose, unfilled.packClose);
    EXPECT_EQ(filled.packFooter, unfilled.packFooter);
    EXPECT_EQ(filled.skillTree, unfilled.skillTree);
    EXPECT_EQ(filled.deployMapTop, unfilled.deployMapTop);
    EXPECT_EQ(filled.deployMapFoot, unfilled.deployMapFoot);
    EXPECT_EQ(filled.researchPress, unfilled.researchPress);
    EXPECT_EQ(filled.lightOn, unfilled.lightOn);
    EXPECT_EQ(filled.lightOff, unfilled.lightOff);
    EXPECT_EQ(filled.weaponSlots, unfilled.weaponSlots);
}

TEST(KeyHints, KeyNamesAreCapitalsAndSlotKeysFitTheSlot) {
    EXPECT_EQ(keyHintName("Tab"), "TAB");
    EXPECT_EQ(keyHintName("Left Shift"), "LEFT SHIFT");
    EXPECT_EQ(keyHintName("UNBOUND"), "UNBOUND");
    // Every action but weapon2 is named "Tab", so slot index 1 alone gets the long name.
    const KeyHintTexts t = keyHintTexts([](KeyAction a) { return a == KeyAction::weapon2 ? "Keypad 2" : "Tab"; });
    // "Keypad 2" is capitalised and cut to its first three characters, while the three letters of
    // "Tab" fit whole.
    EXPECT_EQ(t.weaponSlots[1], "KEY");
    EXPECT_EQ(t.weaponSlots[0], "TAB");
}

}  // namespace
}  // namespace vn
