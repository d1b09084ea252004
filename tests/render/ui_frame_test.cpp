// A fresh UI frame drawn as it comes: a screen whose fill stores nothing shows the common
// defaults (pages of 1, capacities 16 and 36, 24 listing hours, channel 1, base level 1, three
// operative slots) rather than zeros. The keyboard screen's own test shows that a fresh frame
// captures no key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/ui_frame.h"
#include "ui_records.h"

namespace vn {
namespace {

// Takes draw() and on() from UiScreenTest, whose frames get just a screen number and a selection
// of -1, so whatever else a screen writes comes from the member defaults of Ui3DGLFrame.
class FreshUiFrame : public test::UiScreenTest {
protected:
    // Drawn as a text, a button label or a settings row's value.
    bool shows(const std::string& s) const {
        // Matches whole strings from the last draw, since draw() empties the log first: "0 / 16"
        // is found when it was recorded by itself, not as part of a longer line. A settings row
        // keeps its label in text and its setting in value, so value is compared for that kind
        // alone.
        for (const UiDrawRecord& rec : t.log.records) {
            if (rec.text == s || (rec.kind == UiDrawKind::SettingRow && rec.value == s)) return true;
        }
        return false;
    }
};

TEST_F(FreshUiFrame, ScreensWithNothingFilledShowTheCommonDefaults) {
    struct Case {
        UiScreen screen;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {UiScreen::OperativeBay, {"OPERATIVE SLOTS  0 / 3"}},
        {UiScreen::GlobalWorld, {"CH #1"}},
        {UiScreen::OnlineSafeRoom, {" // BASE LV1"}},
        {UiScreen::SafeRoomDropbox, {"PAGE 1 / 1"}},
        {UiScreen::SecureStorage, {"0 / 16", "0 / 36", "PAGE 1/1"}},
        {UiScreen::AuctionBrowse, {"PAGE 1 / 1"}},
        {UiScreen::MarketSell, {"PAGE 1 / 1"}},
        {UiScreen::MyListings, {"PAGE 1 / 1"}},
        {UiScreen::TradeHistory, {"PAGE 1 / 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.screen));
        draw(on(c.screen));
        for (const std::string& text : c.shown) EXPECT_TRUE(shows(text)) << text;
    }
}

TEST(UiFrameDefaults, NumbersAndFlagsStartAtTheirDefaults) {
    // While the type has no constructor of its own, a const object without an initialiser compiles
    // only if its members all have defaults, so a plain number added to the frame without one
    // stops the build here.
    const Ui3DGLFrame f;
    struct Case {
        const char* field;
        double actual;
        double expected;
    };
    // The members differ in type, so each is widened to double to share one table. Whole numbers
    // this small convert exactly, so the comparison below is in effect one for equality.
    const std::vector<Case> cases = {
        {"screen", double(f.screen), 0},
        {"operativeLevel", double(f.operativeLevel), 1},
        {"operativeBaseLevel", double(f.operativeBaseLevel), 1},
        {"storageSelected.count", double(f.storageSelected.count), 1},
        {"storageSelected.meleeIcon", double(f.storageSelected.meleeIcon), -1},
        {"workbenchSelected.count", double(f.workbenchSelected.count), 1},
        {"workbenchSelected.meleeIcon", double(f.workbenchSelected.meleeIcon), -1},
        {"workbenchLevel", double(f.workbenchLevel), 1},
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
    EXPECT_TRUE(f.controls.empty());
    EXPECT_TRUE(f.marketRows.empty());
    EXPECT_TRUE(f.storagePackItems.empty());

    const UiItem3DGL item;
    EXPECT_EQ(item.count, 1);
    EXPECT_EQ(item.meleeIcon, -1);
    EXPECT_FALSE(item.equipped);
}

TEST(UiScreenNumbers, MatchTheScreenTable) {
    // The numbers matter because a frame holds its screen as a std::uint8_t and
    // ui_screens_test.cpp asks for screens by number, such as 21 for Settings and 30 for InWorld.
    // An enumerator inserted in the middle shifts those after it, which the later entries here
    // show.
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
