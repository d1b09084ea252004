// A fresh scene frame must already describe the default picture: a player at the origin aiming
// along +x with the light on, slot 1, no special weapon, 100 of 100 health, level 1, an empty
// pack of 16, and every list empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/scene_frame.h"

namespace vn {
namespace {

// One row of the numeric table. Integers, flags and floats are all held as double, so a single
// loop can compare fields of different types.
struct NumberCase {
    // Serves only as the label printed on a mismatch; nothing looks the field up by it, so it must
    // be kept in step with the member read beside it.
    const char* field;
    double actual;
    // For a float field with no exact binary value the expectation needs the f suffix: 0.64f
    // widened to double is about 0.0000000143 below 0.64, far outside what the comparison allows.
    double expected;
};

// The text counterpart of the numeric row. Both sides are std::string, so the comparison is by
// content and not by pointer.
struct TextCase {
    const char* field;
    std::string actual;
    std::string expected;
};

// Reads the members of one untouched frame into a table, then checks the table in a loop. A new
// numeric default needs only a new row.
TEST(SceneFrameDefaults, NumbersAndFlagsStartAtTheirDefaults) {
    const Scene3DGLFrame f;
    // Integer and flag members are cast because brace initialisation rejects a narrowing
    // conversion from a non-constant integer to double. Float members widen without loss and need
    // no cast. A flag becomes 1 for true and 0 for false.
    const std::vector<NumberCase> cases = {
        {"worldKind", double(f.worldKind), 0},
        {"playerX", f.playerX, 0},
        {"playerZ", f.playerZ, 0},
        {"aimX", f.aimX, 1},
        {"aimZ", f.aimZ, 0},
        {"muzzleY", f.muzzleY, 0.64f},
        {"flashlightOn", double(f.flashlightOn), 1},
        {"weaponSlot", double(f.weaponSlot), 1},
        {"specialKind", double(f.specialKind), -1},
        {"specialType", double(f.specialType), -1},
        {"specialEquipped", double(f.specialEquipped), 0},
        {"health", double(f.health), 100},
        {"maxHealth", double(f.maxHealth), 100},
        {"playerLevel", double(f.playerLevel), 1},
        {"levelUpLevel", double(f.levelUpLevel), 1},
        {"packCount", double(f.packCount), 0},
        {"packCapacity", double(f.packCapacity), 16},
        {"slotFlags[0]", double(f.slotFlags[0]), 1},
        {"slotFlags[1]", double(f.slotFlags[1]), 1},
        {"slotFlags[2]", double(f.slotFlags[2]), 1},
        {"slotFlags[3]", double(f.slotFlags[3]), 1},
        {"slotFlags[4]", double(f.slotFlags[4]), 0},
        {"slotFlags[5]", double(f.slotFlags[5]), 0},
        {"wardenStats[0]", double(f.wardenStats[0]), 0},
        {"wardenStats[1]", double(f.wardenStats[1]), 1},
        {"wardenStats[2]", double(f.wardenStats[2]), 1},
        {"pvpScores[0]", double(f.pvpScores[0]), 0},
        {"pvpScores[3]", double(f.pvpScores[3]), 25},
        {"inventoryCursor.sourceArea", double(f.inventoryCursor.sourceArea), -1},
        {"inventoryCursor.targetArea", double(f.inventoryCursor.targetArea), -1},
        {"inventoryCursor.dropValid", double(f.inventoryCursor.dropValid), 0},
        {"routeAvailable[0]", double(f.routeAvailable[0]), 1},
        {"routeAvailable[1]", double(f.routeAvailable[1]), 0},
        {"routeAvailable[4]", double(f.routeAvailable[4]), 0},
        {"routeSignal[0]", double(f.routeSignal[0]), 1},
        {"routeSignal[2]", double(f.routeSignal[2]), 0},
        {"routeUnlocked[0]", double(f.routeUnlocked[0]), 1},
        {"routeUnlocked[3]", double(f.routeUnlocked[3]), 0},
        {"routeCost[0]", double(f.routeCost[0]), 0},
        {"routeCost[1]", double(f.routeCost[1]), 900},
        {"routeCost[2]", double(f.routeCost[2]), 1800},
        {"routeCost[3]", double(f.routeCost[3]), 3000},
        {"routeCost[4]", double(f.routeCost[4]), 5000},
        {"routeTeleporterLevel[0]", double(f.routeTeleporterLevel[0]), 1},
        {"routeTeleporterLevel[4]", double(f.routeTeleporterLevel[4]), 5},
        {"builderSelection[0] paint", double(f.builderSelection[0]), 0},
        {"builderSelection[2] rotation", double(f.builderSelection[2]), 0},
        {"builderSelection[3] snap", double(f.builderSelection[3]), 1},
        {"builderSelection[4] selection", double(f.builderSelection[4]), 0},
        {"builderSelection[5] tool", double(f.builderSelection[5]), 1},
        {"recordGoal", double(f.recordGoal), 1},
        {"previewWeaponKind", double(f.previewWeaponKind), 1},
        {"stationValue2", double(f.stationValue2), 1},
        {"dragItem[0] icon", double(f.dragItem[0]), -1},
        {"dragItem[1] count", double(f.dragItem[1]), 1},
        {"dragItem[2] melee icon", double(f.dragItem[2]), -1},
        {"lunarMeter", f.lunarMeter, 100},
        {"safeRoomLevel", double(f.safeRoomLevel), 0},
        {"sceneTime", f.sceneTime, 0},
        {"playerLook.primaryColor[0]", f.playerLook.primaryColor[0], 1},
        {"playerLook.secondaryColor[2]", f.playerLook.secondaryColor[2], 1},
        {"previewLook.primaryColor[1]", f.previewLook.primaryColor[1], 1},
    };
    for (const auto& c : cases) {
        // The expectation is not fatal, so one run reports each wrong default by name and does not
        // stop at the first.
        EXPECT_DOUBLE_EQ(c.actual, c.expected) << c.field;
    }
}

// Text defaults are compared by value, while lists are checked only for being empty, since their
// element types differ and the size is what they have in common.
TEST(SceneFrameDefaults, TextsAndListsStartAtTheirDefaults) {
    const Scene3DGLFrame f;
    const std::vector<TextCase> texts = {
        {"grenadeName", f.grenadeName, "FRAG"},
        {"specialName", f.specialName, "EMPTY"},
        {"roomTitle", f.roomTitle, "SAFE ROOM"},
        {"locationName", f.locationName, "LUNAR OUTPOST"},
        {"objectiveText", f.objectiveText, ""},
        {"promptText", f.promptText, ""},
        {"operativeName", f.operativeName, ""},
    };
    for (const auto& c : texts) {
        EXPECT_EQ(c.actual, c.expected) << c.field;
    }
    // Each size is taken while the table is built, so the pairs hold plain numbers and no
    // reference to the lists.
    const std::vector<std::pair<const char*, std::size_t>> lists = {
        {"objectCodes", f.objectCodes.size()},   {"floorTiles", f.floorTiles.size()},
        {"overlayCodes", f.overlayCodes.size()}, {"actors", f.actors.size()},
        {"projectiles", f.projectiles.size()},   {"lights", f.lights.size()},
        {"pickups", f.pickups.size()},           {"colorTints", f.colorTints.size()},
        {"baseDecor", f.baseDecor.size()},       {"baseModules", f.baseModules.size()},
        {"worldFx", f.worldFx.size()},           {"adminConsoleLines", f.adminConsoleLines.size()},
        {"chatLines", f.chatLines.size()},       {"pvpFeed", f.pvpFeed.size()},
        {"hudLines", f.hudLines.size()},         {"partyLines", f.partyLines.size()},
        {"inventoryItems", f.inventoryItems.size()}, {"overlayLines2", f.overlayLines2.size()},
        {"stationLines", f.stationLines.size()},
        {"stationItems", f.stationItems.size()},
        {"stationItems2", f.stationItems2.size()},   {"skillControls", f.skillControls.size()},
        {"packControls", f.packControls.size()},     {"runCardControls", f.runCardControls.size()},
        {"scoreboardControls", f.scoreboardControls.size()},
    };
    for (const auto& [name, size] : lists) {
        // The unsigned 0u matches std::size_t and avoids a comparison between signed and unsigned
        // values.
        EXPECT_EQ(size, 0u) << name;
    }
}

// Covers records built on their own, outside a frame: the frame's lists start empty, so the
// defaults of their elements cannot be seen through it.
TEST(SceneFrameDefaults, ElementRecordsStartAtTheirDefaults) {
    const Actor3DGL actor;
    // Exact equality is sound for these floats, because 0 and 1 have exact binary forms.
    EXPECT_EQ(actor.dirX, 1.0f);
    EXPECT_EQ(actor.dirZ, 0.0f);
    EXPECT_EQ(actor.level, 1);
    EXPECT_EQ(actor.scale, 1.0f);
    EXPECT_EQ(actor.glow, 1.0f);
    EXPECT_EQ(actor.spriteState.weaponSlot, 1);
    EXPECT_EQ(actor.attackKind, 0);

    const GameInventoryItem3DGL cell;
    EXPECT_EQ(cell.count, 1);
    EXPECT_EQ(cell.meleeIcon, -1);
    EXPECT_TRUE(cell.statLines.empty());

    // Every embedded look starts from the same colours.
    const std::vector<OperativeLook3DGL> looks = {OperativeLook3DGL{}, actor.look, Scene3DGLFrame{}.playerLook,
                                                  Scene3DGLFrame{}.previewLook};
    // The order counts: the arrays are compared position by position, so the same eight values in
    // another order would fail.
    const std::array<std::int32_t, 8> slots{11, 6, 7, 11, 11, 0, 11, 7};
    // The vector holds copies of the looks, so those taken from temporary frames are still valid
    // here. A standalone look, an actor's and the frame's two must all agree.
    for (const auto& look : looks) {
        // The outer parentheses are needed: without them the preprocessor would split the macro's
        // arguments at the commas inside the braces.
        EXPECT_EQ(look.primaryColor, (std::array<float, 3>{1, 1, 1}));
        EXPECT_EQ(look.secondaryColor, (std::array<float, 3>{1, 1, 1}));
        EXPECT_EQ(look.paletteSlots, slots);
    }
}

// Checks the palette as bytes, including indices beyond both ends, and then the same entry as
// fractions.
TEST(CosmeticPalette, EntriesAndClamping) {
    struct Case {
        // Signed, so that an index below zero can be tested.
        int index;
        std::array<std::uint8_t, 3> rgb;
    };
    // Indices outside 0 to 11 take the nearest end: -3 gives the white of entry 0, while 12 and
    // 400 give the dark colour of entry 11.
    const std::vector<Case> cases = {
        {0, {255, 255, 255}}, {1, {210, 68, 58}},  {2, {53, 142, 203}}, {5, {146, 82, 188}},
        {7, {62, 196, 193}},  {9, {128, 139, 145}}, {11, {43, 48, 54}},  {-3, {255, 255, 255}},
        {12, {43, 48, 54}},   {400, {43, 48, 54}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cosmeticPaletteColor(c.index), c.rgb) << c.index;
    }
    // The float form of entry 1 is each byte divided by 255, so 210, 68, 58 becomes about 0.824,
    // 0.267, 0.227.
    const auto rgb = cosmeticPaletteRgb(1);
    // The float literals matter, as 210 / 255 in integers would be 0. The comparison allows a few
    // units of rounding in the last place.
    EXPECT_FLOAT_EQ(rgb[0], 210.0f / 255.0f);
    EXPECT_FLOAT_EQ(rgb[1], 68.0f / 255.0f);
    EXPECT_FLOAT_EQ(rgb[2], 58.0f / 255.0f);
}

}  // namespace
}  // namespace vn
