// A fresh UI frame carries the common defaults for a screen whose fill stores nothing: page
// counts of 1, selected rows of -1, capacities 16 and 36, stash page price 150, 24 listing
// hours, channel 1, leader and all-ready true, the default volumes and gore level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/ui_frame.h"

namespace vn {
namespace {

TEST(UiFrameDefaults, NumbersAndFlagsStartAtTheirDefaults) {
    const Ui3DGLFrame f;
    struct Case {
        const char* field;
        double actual;
        double expected;
    };
    const std::vector<Case> cases = {
        {"screen", double(f.screen), 0},
        {"volumes[0] master", double(f.volumes[0]), 100},
        {"volumes[1] music", double(f.volumes[1]), 17},
        {"volumes[2] ambience", double(f.volumes[2]), 25},
        {"volumes[3] effects", double(f.volumes[3]), 92},
        {"goreLevel", double(f.goreLevel), 3},
        {"captureAction", double(f.captureAction), -1},
        {"operativeSlotsMax", double(f.operativeSlotsMax), 3},
        {"operativeLevel", double(f.operativeLevel), 1},
        {"operativeBaseLevel", double(f.operativeBaseLevel), 1},
        {"channel", double(f.channel), 1},
        {"isPartyLeader", double(f.isPartyLeader), 1},
        {"partyAllReady", double(f.partyAllReady), 1},
        {"safeBaseLevel", double(f.safeBaseLevel), 1},
        {"dropboxPages", double(f.dropboxPages), 1},
        {"storageSelected.count", double(f.storageSelected.count), 1},
        {"storageSelected.meleeIcon", double(f.storageSelected.meleeIcon), -1},
        {"storageCursorSide", double(f.storageCursorSide), -1},
        {"packCapacity", double(f.packCapacity), 16},
        {"stashCapacity", double(f.stashCapacity), 36},
        {"stashPages", double(f.stashPages), 1},
        {"stashPagePrice", double(f.stashPagePrice), 150},
        {"workbenchSelected.count", double(f.workbenchSelected.count), 1},
        {"workbenchSelected.meleeIcon", double(f.workbenchSelected.meleeIcon), -1},
        {"workbenchLevel", double(f.workbenchLevel), 1},
        {"workbenchExtra", double(f.workbenchExtra), -1},
        {"browsePages", double(f.browsePages), 1},
        {"browseSelected", double(f.browseSelected), -1},
        {"sellHours", double(f.sellHours), 24},
        {"sellPages", double(f.sellPages), 1},
        {"sellSelected", double(f.sellSelected), -1},
        {"listingsPages", double(f.listingsPages), 1},
        {"listingsSelected", double(f.listingsSelected), -1},
        {"historyPages", double(f.historyPages), 1},
        {"listPages", double(f.listPages), 1},
        {"operativeCount", double(f.operativeCount), 0},
        {"createMode", double(f.createMode), 0},
        {"previewSkinId", double(f.previewSkinId), 0},
        {"previewLook.paletteSlots[0]", double(f.previewLook.paletteSlots[0]), 11},
        {"previewLook.paletteSlots[7]", double(f.previewLook.paletteSlots[7]), 7},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(c.actual, c.expected) << c.field;
    }
    EXPECT_TRUE(f.footer.empty());
    EXPECT_TRUE(f.keyActionNames.empty());
    EXPECT_TRUE(f.marketRows.empty());
    EXPECT_TRUE(f.storagePackItems.empty());

    const UiItem3DGL item;
    EXPECT_EQ(item.count, 1);
    EXPECT_EQ(item.meleeIcon, -1);
    EXPECT_FALSE(item.equipped);
}

TEST(UiScreenNumbers, MatchTheScreenTable) {
    const std::vector<std::pair<UiScreen, int>> cases = {
        {UiScreen::Title, 0},          {UiScreen::OnlineAccount, 1},   {UiScreen::OperativeBay, 2},
        {UiScreen::GlobalWorld, 3},    {UiScreen::SecureStorage, 6},   {UiScreen::AuctionBrowse, 9},
        {UiScreen::Channels, 13},      {UiScreen::SafeRoomAccess, 18}, {UiScreen::Party, 19},
        {UiScreen::ContinueRun, 20},   {UiScreen::Settings, 21},       {UiScreen::SettingsGameplay, 25},
        {UiScreen::Credits, 26},       {UiScreen::Pause, 27},          {UiScreen::ConfirmAbandonRun, 29},
        {UiScreen::InWorld, 30},
    };
    for (const auto& [screen, value] : cases) {
        EXPECT_EQ(static_cast<int>(screen), value);
    }
}

}  // namespace
}  // namespace vn
