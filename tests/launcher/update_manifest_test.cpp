/*
 * Checks how parseManifest turns manifest text into a Manifest, and which error code it gives when
 * it refuses. Two helpers put the JSON text together, so that most tests spell out only the part
 * they are about. The parser follows narrow text rules and is no full JSON reader: it takes the
 * first occurrence of a key within an entry's text and reads values leniently, and several tests
 * hold it to that.
 */
#include "launcher/update/update_manifest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vn::update::Manifest;
using vn::update::parseManifest;

// 64 characters is the one length accepted for a hash; 63 and 65 are refused below.
const std::string kHash(64, 'a');

// The path is pasted in without escaping, so a backslash in it reaches the parser as the start of
// a JSON escape.
std::string entry(const std::string& path, const std::string& hash = kHash, const std::string& extra = "") {
    return "{\"path\": \"" + path + "\", \"sha256\": \"" + hash + "\"" + extra + "}";
}

// The header must be empty or end with a comma, because the files key follows it directly.
std::string manifest(const std::string& header, const std::string& files) {
    return "{\"product\": \"vantrel\", \"channel\": \"stable\", \"platform\": \"linux\", " + header +
           " \"files\": [" + files + "]}";
}

TEST(UpdateManifest, ReadsEveryHeaderAndFileField) {
    const std::string text =
        "{\n \"format\": 1,\n \"product\": \"vantrel\",\n \"channel\": \"beta\",\n \"platform\": \"linux\",\n"
        " \"version\": \"1.4.2\",\n \"protocol_version\": -17,\n \"minimum_online_version\": \"1.3\",\n"
        " \"mandatory\": true,\n \"release_notes\": \"ADDED\\nNew \\\"crate\\\"\\tx\\\\y\\/z\\u0041\",\n"
        " \"files\": [\n"
        "  {\"path\": \"vantrel\", \"sha256\": \"" + kHash + "\", \"size\": 1234, \"executable\": true},\n"
        "  {\"path\": \"assets/a.png\", \"sha256\": \"" + std::string(64, 'B') + "\", \"size\": -5},\n"
        "  {\"path\": \"data/b.txt\", \"sha256\": \"" + kHash + "\", \"size\": \"12\"}\n"
        " ]\n}";
    Manifest m;
    // Starts with a text of its own to show that a successful parse does not write to error, not
    // even to clear it.
    std::string error = "untouched";
    ASSERT_TRUE(parseManifest(text, m, error));
    EXPECT_EQ(error, "untouched");
    EXPECT_EQ(m.format, 1);
    EXPECT_EQ(m.product, "vantrel");
    EXPECT_EQ(m.channel, "beta");
    EXPECT_EQ(m.platform, "linux");
    EXPECT_EQ(m.version, "1.4.2");
    EXPECT_EQ(m.protocolVersion, -17);
    EXPECT_EQ(m.minimumOnlineVersion, "1.3");
    EXPECT_TRUE(m.mandatory);
    EXPECT_EQ(m.releaseNotes, "ADDED\nNew \"crate\"\tx\\y/zu0041");
    ASSERT_EQ(m.files.size(), 3u);
    EXPECT_EQ(m.files[0].path, "vantrel");
    EXPECT_EQ(m.files[0].size, 1234);
    EXPECT_TRUE(m.files[0].executable);
    EXPECT_EQ(m.files[1].path, "assets/a.png");
    EXPECT_EQ(m.files[1].sha256, std::string(64, 'B'));
    EXPECT_EQ(m.files[1].size, 0);  // negative sizes become 0
    EXPECT_FALSE(m.files[1].executable);
    EXPECT_EQ(m.files[2].size, 0);  // a quoted size is not a number
}

// A missing format counts as 1, which is why the manifest helper can leave that key out.
TEST(UpdateManifest, DefaultsWhenOptionalKeysAreAbsent) {
    Manifest m;
    std::string error;
    ASSERT_TRUE(parseManifest(manifest("\"version\": \"2\",", entry("x")), m, error));
    EXPECT_EQ(m.format, 1);
    EXPECT_EQ(m.protocolVersion, 0);
    EXPECT_FALSE(m.mandatory);
    EXPECT_EQ(m.minimumOnlineVersion, "");
    EXPECT_EQ(m.releaseNotes, "");
    EXPECT_EQ(m.files[0].size, 0);
}

// The text is a std::string because one case carries a NUL byte, at which a plain C string would
// end.
struct FailureCase {
    const char* name;
    std::string text;
    const char* error;
};

// In several cases a good entry comes before the bad one, so the refusal happens after a file has
// already been read, and that file must not reach the caller's record either.
TEST(UpdateManifest, RefusesBadManifestsAndLeavesTheRecordAlone) {
    // The 27 in the NUL case is the 26 characters of the path plus the zero byte. Duplicates are
    // found after slashes are reduced, but the error names the later path as it was written: a/b
    // and then a//b reports a//b, while dir/ and then dir reports dir.
    const FailureCase cases[] = {
        {"format 2", manifest("\"format\": 2, \"version\": \"1\",", entry("x")), "manifest_header_invalid"},
        {"product case",
         "{\"product\": \"Vantrel\", \"platform\": \"linux\", \"version\": \"1\", \"files\": [" + entry("x") + "]}",
         "manifest_header_invalid"},
        {"no version", manifest("", entry("x")), "manifest_header_invalid"},
        {"empty platform",
         "{\"product\": \"vantrel\", \"platform\": \"\", \"version\": \"1\", \"files\": [" + entry("x") + "]}",
         "manifest_header_invalid"},
        {"hash 63", manifest("\"version\": \"1\",", entry("x", std::string(63, 'a'))), "manifest_file_invalid"},
        {"hash 65", manifest("\"version\": \"1\",", entry("x", std::string(65, 'a'))), "manifest_file_invalid"},
        {"unsafe path", manifest("\"version\": \"1\",", entry("ok") + "," + entry("../x")), "manifest_file_invalid"},
        {"pinned key", manifest("\"version\": \"1\",", entry("data/update_public_key.pem")), "manifest_file_invalid"},
        {"NUL after the pinned key",
         manifest("\"version\": \"1\",", entry(std::string("data/update_public_key.pem\0", 27))),
         "manifest_file_invalid"},
        {"escaped tab in path", manifest("\"version\": \"1\",", entry("a\\tb")), "manifest_file_invalid"},
        {"bare save folder", manifest("\"version\": \"1\",", entry("ok") + "," + entry("save")),
         "manifest_file_invalid"},
        {"bare userdata folder", manifest("\"version\": \"1\",", entry("userdata")), "manifest_file_invalid"},
        {"path twice", manifest("\"version\": \"1\",", entry("a/b") + "," + entry("c") + "," + entry("a/b")),
         "manifest_duplicate_path:a/b"},
        {"path twice after collapsing slashes",
         manifest("\"version\": \"1\",", entry("a/b") + "," + entry("a//b", std::string(64, 'b'))),
         "manifest_duplicate_path:a//b"},
        {"folder path twice", manifest("\"version\": \"1\",", entry("dir/") + "," + entry("dir")),
         "manifest_duplicate_path:dir"},
        {"empty files", manifest("\"version\": \"1\",", ""), "manifest_has_no_files"},
        {"no files key", "{\"product\": \"vantrel\", \"platform\": \"linux\", \"version\": \"1\"}",
         "manifest_has_no_files"},
        {"no bracket", "{\"product\": \"vantrel\", \"platform\": \"linux\", \"version\": \"1\", \"files\": 3}",
         "manifest_has_no_files"},
    };
    for (const FailureCase& c : cases) {
        Manifest m;
        // Planted values that a refused text must leave in place.
        m.version = "keep";
        m.files.push_back({"kept", kHash, 7, false});
        std::string error;
        EXPECT_FALSE(parseManifest(c.text, m, error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(m.version, "keep") << c.name;
        ASSERT_EQ(m.files.size(), 1u) << c.name;
        EXPECT_EQ(m.files[0].path, "kept") << c.name;
    }
}

// Only an unquoted value that begins with true counts as true, so trueish passes and a quoted one
// does not. Numbers are read from their leading digits: 12abc gives 12 and 1.5 gives 1, while a
// quoted number, +3 and null give 0.
TEST(UpdateManifest, ValueReadersFollowTheirNarrowRules) {
    struct Case {
        const char* header;
        bool mandatory;
        int protocol;
    };
    const Case cases[] = {
        {"\"mandatory\": \"true\", \"protocol_version\": \"4\",", false, 0},
        {"\"mandatory\": true, \"protocol_version\": 12abc,", true, 12},
        {"\"mandatory\": trueish, \"protocol_version\": 1.5,", true, 1},
        {"\"mandatory\": false, \"protocol_version\": +3,", false, 0},
        {"\"mandatory\":\n\ttrue, \"protocol_version\": null,", true, 0},
    };
    for (const Case& c : cases) {
        Manifest m;
        std::string error;
        ASSERT_TRUE(parseManifest(manifest(std::string("\"version\": \"1\", ") + c.header, entry("x")), m, error))
            << c.header;
        EXPECT_EQ(m.mandatory, c.mandatory) << c.header;
        EXPECT_EQ(m.protocolVersion, c.protocol) << c.header;
    }
}

// The end of an entry is found by counting braces outside quoted text. The braces in a{b}.txt and
// the lone one in the value of x therefore must not close an entry early.
TEST(UpdateManifest, BracesInsideStringsAndNestedObjectsStayInOneEntry) {
    const std::string files = entry("a{b}.txt") + ", {\"meta\": {\"path\": \"inner\", \"x\": \"}\"}, \"sha256\": \"" +
                              kHash + "\", \"path\": \"outer\"}";
    Manifest m;
    std::string error;
    ASSERT_TRUE(parseManifest(manifest("\"version\": \"1\",", files), m, error)) << error;
    ASSERT_EQ(m.files.size(), 2u);
    EXPECT_EQ(m.files[0].path, "a{b}.txt");
    EXPECT_EQ(m.files[1].path, "inner");  // first occurrence inside the entry's text wins
}

// Here the entry's own keys come before the nested object, so size 12 wins over the nested 99. The
// inner closing braces must not end the entry, or the second one would be lost.
TEST(UpdateManifest, NestedObjectAfterTheEntrysOwnKeysKeepsTheEntryWhole) {
    const std::string files = "{\"path\": \"first\", \"sha256\": \"" + kHash +
                              "\", \"size\": 12, \"executable\": true, \"meta\": {\"size\": 99, \"x\": {\"y\": 1}}}, " +
                              entry("second");
    Manifest m;
    std::string error;
    ASSERT_TRUE(parseManifest(manifest("\"version\": \"1\",", files), m, error)) << error;
    ASSERT_EQ(m.files.size(), 2u);
    EXPECT_EQ(m.files[0].path, "first");
    EXPECT_EQ(m.files[0].sha256, kHash);
    EXPECT_EQ(m.files[0].size, 12);
    EXPECT_TRUE(m.files[0].executable);
    EXPECT_EQ(m.files[1].path, "second");
}

// A successful parse does not promise a channel name or a lower-case hash; code that uses the
// record has to handle both. An empty platform, in contrast, is refused above.
TEST(UpdateManifest, EmptyChannelAndUpperCaseHashPassThisStep) {
    Manifest m;
    std::string error;
    const std::string text = "{\"product\": \"vantrel\", \"channel\": \"\", \"platform\": \"linux\", \"version\": \"1\","
                             " \"files\": [" + entry("x", std::string(64, 'F')) + "]}";
    ASSERT_TRUE(parseManifest(text, m, error)) << error;
    EXPECT_EQ(m.channel, "");
    EXPECT_EQ(m.files[0].sha256, std::string(64, 'F'));
}

// Tries each prefix from the empty text to the whole one, so cuts fall inside keys, escapes and
// hashes too. Either outcome is allowed, but it must be consistent: success comes with at least
// one file and full-length hashes, refusal with an error code.
TEST(UpdateManifest, UnterminatedAndTruncatedTextsNeverCrash) {
    const std::string full = manifest("\"version\": \"1.0\", \"release_notes\": \"x\\\"y\",", entry("a") + "," + entry("b"));
    for (std::size_t cut = 0; cut <= full.size(); ++cut) {
        Manifest m;
        std::string error;
        const bool ok = parseManifest(full.substr(0, cut), m, error);
        if (ok) {
            EXPECT_FALSE(m.files.empty());
            for (const auto& f : m.files) EXPECT_EQ(f.sha256.size(), 64u);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

}  // namespace
