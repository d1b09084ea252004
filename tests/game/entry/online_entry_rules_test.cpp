// The account screen's file and addresses and the operative bay's delete confirmation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/entry/online_entry_rules.h"
#include "game/rules/online/remembered_email.h"
#include "test_support.h"

namespace vn {
namespace {

// Reads in binary so that the bytes are compared as written, with no newline translation. A file
// that cannot be opened yields an empty string, so a failed save shows up as a mismatch in the
// caller's comparison.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(OnlineEntryRules, RememberedEmailIsWrittenWithOneNewlineAndReadBack) {
    test::TempDir dir;
    const std::filesystem::path path = rememberedEmailPath(dir.path);
    EXPECT_EQ(path, dir.path / "online" / "remember_email.txt");

    saveRememberedEmail(path, "pilot@example.org", true);  // makes the "online" folder too
    EXPECT_EQ(fileText(path), "pilot@example.org\n");
    std::string email;
    // Both outputs start at the opposite of what is expected, so the checks below pass only if the
    // read really set them.
    bool remember = false;
    ASSERT_TRUE(readRememberedEmail(path.string(), email, remember));
    EXPECT_EQ(email, "pilot@example.org");
    EXPECT_TRUE(remember);

    saveRememberedEmail(path, "short@x.io", true);  // truncated, not appended
    EXPECT_EQ(fileText(path), "short@x.io\n");

    // Turning the choice off removes the file even though the same address is still passed in.
    saveRememberedEmail(path, "short@x.io", false);
    EXPECT_FALSE(std::filesystem::exists(path));
    saveRememberedEmail(path, "short@x.io", false);  // a missing file is no error
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(OnlineEntryRules, SlotStoreAddressJoinsTheQueryByItsMark) {
    // An address without a query gets "?", while one that already has a query gets "&", so lang=en
    // survives beside the store parameter.
    EXPECT_EQ(characterSlotStoreUrl("https://vantrel.test/index.php"),
              "https://vantrel.test/index.php?store=character_slot");
    EXPECT_EQ(characterSlotStoreUrl("https://vantrel.test/index.php?lang=en"),
              "https://vantrel.test/index.php?lang=en&store=character_slot");
}

TEST(OnlineEntryRules, OperativeIndexIsClampedToTheList) {
    // An empty list still gives 0, which is no valid index there, so a caller must check for
    // emptiness before using the result.
    EXPECT_EQ(clampOperativeIndex(5, 0), 0);
    EXPECT_EQ(clampOperativeIndex(-2, 3), 0);
    EXPECT_EQ(clampOperativeIndex(3, 3), 2);
    EXPECT_EQ(clampOperativeIndex(1, 3), 1);
}

TEST(OnlineEntryRules, DeleteConfirmsOnlyTheArmedOperativeWithinFiveSeconds) {
    OnlineRuntimeState online;
    EXPECT_FALSE(operativeDeleteConfirms(online, 11, 0));  // never armed, even at tick 0

    armOperativeDelete(online, 11, 1000);
    EXPECT_EQ(online.deleteConfirmUntilMs, 6000u);
    EXPECT_TRUE(operativeDeleteConfirms(online, 11, 1001));
    EXPECT_TRUE(operativeDeleteConfirms(online, 11, 6000));   // the last millisecond still counts
    EXPECT_FALSE(operativeDeleteConfirms(online, 11, 6001));  // expired
    // Tick 1001 lies inside the window up to 6000, so only the differing id can refuse this one.
    EXPECT_FALSE(operativeDeleteConfirms(online, 12, 1001));  // another operative: arms anew

    // Operative 11 at tick 1001 was confirmed above, so the refusal that follows comes from
    // disarming alone.
    disarmOperativeDelete(online);
    EXPECT_FALSE(operativeDeleteConfirms(online, 11, 1001));
    EXPECT_EQ(online.deleteConfirmUntilMs, 0u);
}

}  // namespace
}  // namespace vn
