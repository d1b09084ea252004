/*
 * Holds the updater's naming rules in place: the fixed platform and program names, the order of
 * version texts, and which relative paths a release may use. The functions are called directly on
 * the rows of a table, without files or a server.
 */
#include "launcher/update/update_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vn::update::compareVersion;
using vn::update::safeRelativePath;

// Other tests spell these names out in server paths and file names, so changing one affects more
// than this test.
TEST(UpdateNames, FixedNames) {
    EXPECT_EQ(vn::update::platformKey(), "linux");
    EXPECT_EQ(vn::update::gameBinaryName(), "vantrel");
    EXPECT_EQ(vn::update::launcherBinaryName(), "vantrel-launcher");
    EXPECT_EQ(vn::update::helperBinaryName(), "vantrel-update-helper");
}

struct VersionCase {
    const char* a;
    const char* b;
    int expected;
};

TEST(UpdateNames, CompareVersionOrdersByNumericParts) {
    const VersionCase cases[] = {
        {"1.2", "1.2.0.0.0", 0},     {"1.2.0.1", "1.2", 1},      {"0.9.9", "1", -1},
        {"", "0.0", 0},              {"abc", "0", 0},            {"1.2.3 beta", "1.2.3", 0},
        {"1.10", "1.9", 1},          {"2", "10", -1},            {"1.2.3-rc1", "1.2.3", 0},
        {"1..2", "1.0.2", 0},        {"1.", "1.0.0.0", 0},       {"1.2.3.4.5", "1.2.3.4", 1},
        {"1.2.3.4", "1.2.3.4.5", -1}, {"v1.2", "0", 0},          {"1.2.0\n", "1.2.0", 0},
        {"1.3.0\n", "1.2.0", 1},     {".5", "0.5", 0},
    };
    for (const VersionCase& c : cases) {
        EXPECT_EQ(compareVersion(c.a, c.b), c.expected) << "'" << c.a << "' vs '" << c.b << "'";
        EXPECT_EQ(compareVersion(c.b, c.a), -c.expected) << "'" << c.b << "' vs '" << c.a << "'";
    }
}

struct PathCase {
    std::string path;
    bool safe;
};

// The limit of 240 characters is inclusive. Reserved names match whole parts and exact case, so
// save is refused but saves and Save/slot1 pass. Repeated slashes are reduced first, and two dots
// are refused only as a complete part: a/..b passes.
TEST(UpdateNames, SafeRelativePathRules) {
    const PathCase cases[] = {
        {"", false},
        {std::string(241, 'a'), false},
        {std::string(240, 'a'), true},
        {"/game", false},
        {"\\game", false},
        {"C:/x", false},
        {"a:b", false},
        {"a/../b", false},
        {"./a", false},
        {"a/.", false},
        {"..", false},
        {"a/..b", true},
        {"..a", true},
        {"save/slot1", false},
        {"save//slot1", false},
        {"saves/slot1", true},
        {"Save/slot1", true},
        {"save", false},
        {"save/", false},
        {"userdata/x", false},
        {"userdata", false},
        {"userdatas", true},
        {".vantrel-update", false},
        {"data", false},
        {"database", true},
        {".vantrel-update/stage-1/x", false},
        {"data/update_public_key.pem", false},
        {"data//update_public_key.pem", false},
        {"data/update_public_key.pem.bak", true},
        {"data/Update_public_key.pem", true},
        {"dir/", true},
        {"a\\b", true},
        {"vantrel", true},
        {"assets/audio/shot.wav", true},
        // The file system and the transport stop at a NUL, so what would be written is the part before it.
        {std::string("data/update_public_key.pem\0", 27), false},
        {std::string("a\0b", 3), false},
        {"a\tb", false},
        {"a\nb", false},
        {"tail\r", false},
        {"\x01x", false},
        {"x\x1f", false},
        {"x\x7f", false},
        {"caf\xc3\xa9.txt", true},
        {"a b~!.txt", true},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(safeRelativePath(c.path), c.safe) << "'" << c.path << "'";
    }
}

}  // namespace
