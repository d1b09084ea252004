/*
 * Pins the exact wording the launcher shows when an update fails, and the clock text that goes
 * with it. Two kinds of input reach updateFailureWords: the engine's own codes, which may carry a
 * path or version after a colon, and the sentences libcurl gives for a failed transfer. Tables
 * pair such inputs with the expected words. checkFailureDetail then joins those words with the
 * number of the try and the time of day, so its test also depends on the other two functions.
 */
#include "launcher/update_words.h"

#include "launcher/update/update_net.h"

#include <curl/curl.h>

#include <gtest/gtest.h>

namespace {

// Every code the update engine gives, with and without the path or version it may carry.
TEST(UpdateWords, EveryEngineCodeReadsInTheLaunchersWords) {
    struct Case {
        const char* error;
        const char* words;
    };
    // The code ends at the colon. What follows it is appended after " // " with its case kept, so
    // "update_backup_failed:Assets/A.png" ends in "// Assets/A.png".
    const Case cases[] = {
        {"update_server_not_configured", "NO UPDATE SERVER CONFIGURED"},
        {"manifest_channel_or_platform_mismatch", "RELEASE IS FOR ANOTHER CHANNEL OR SYSTEM"},
        {"update_public_key_missing", "RELEASE KEY MISSING"},
        {"update_public_key_fingerprint_mismatch", "RELEASE KEY NOT TRUSTED"},
        {"public_key_parse_failed", "RELEASE KEY UNREADABLE"},
        {"manifest_signature_invalid_hex", "RELEASE SIGNATURE UNREADABLE"},
        {"manifest_signature_verify_failed", "RELEASE SIGNATURE INVALID"},
        {"openssl_bio_failed", "SIGNATURE CHECK COULD NOT RUN"},
        {"openssl_ctx_failed", "SIGNATURE CHECK COULD NOT RUN"},
        {"manifest_header_invalid", "RELEASE LIST UNREADABLE"},
        {"manifest_file_invalid", "RELEASE LIST HAS A BAD FILE ENTRY"},
        {"manifest_duplicate_path:data/b.txt", "RELEASE LIST NAMES A FILE TWICE // data/b.txt"},
        {"manifest_has_no_files", "RELEASE LIST IS EMPTY"},
        {"curl_init_failed", "NETWORK COULD NOT BE STARTED"},
        {"download_destination_unwritable", "DOWNLOAD COULD NOT BE SAVED"},
        {"update_downgrade_blocked:1.1.0", "SERVER RELEASE IS OLDER // DOWNGRADE BLOCKED // 1.1.0"},
        {"update_path_unsafe:../x", "UNSAFE FILE PATH IN RELEASE // ../x"},
        {"update_workdir_unsafe", "UPDATE FOLDER IS UNSAFE"},
        {"update_workdir_failed", "UPDATE FOLDER COULD NOT BE MADE"},
        {"download_hash_mismatch:assets/a.png", "DOWNLOADED FILE IS DAMAGED // assets/a.png"},
        {"update_destination_failed:assets/a.png", "GAME FOLDER COULD NOT BE MADE // assets/a.png"},
        {"update_backup_failed:Assets/A.png", "OLD FILE COULD NOT BE KEPT // Assets/A.png"},
        {"update_install_failed:vantrel", "FILE COULD NOT BE INSTALLED // vantrel"},
        {"version_marker_write_failed", "VERSION MARKER NOT WRITTEN"},
        // A code that lost its path still reads as words; an unknown code is not shown raw.
        {"download_hash_mismatch:", "DOWNLOADED FILE IS DAMAGED"},
        {"some_new_code", "UPDATE FAILED"},
        {"", "UPDATE FAILED"},
    };
    // EXPECT lets the loop go on after a wrong row, so one run shows every mismatch.
    for (const Case& c : cases) EXPECT_EQ(vn::updateFailureWords(c.error), c.words) << c.error;
}

// libcurl's descriptions of a failed transfer are sentences of its own; the launcher says what
// kind of failure each is.
TEST(UpdateWords, TransferFailuresReadAsTheirKind) {
    struct Case {
        CURLcode result;
        const char* words;
    };
    const Case cases[] = {
        {CURLE_COULDNT_CONNECT, "UPDATE SERVER NOT REACHED"},
        {CURLE_COULDNT_RESOLVE_HOST, "UPDATE SERVER ADDRESS NOT FOUND"},
        {CURLE_COULDNT_RESOLVE_PROXY, "UPDATE SERVER ADDRESS NOT FOUND"},
        {CURLE_URL_MALFORMAT, "UPDATE SERVER ADDRESS INVALID"},
        {CURLE_UNSUPPORTED_PROTOCOL, "UPDATE SERVER ADDRESS INVALID"},
        {CURLE_OPERATION_TIMEDOUT, "UPDATE SERVER DID NOT ANSWER IN TIME"},
        {CURLE_HTTP_RETURNED_ERROR, "UPDATE SERVER REFUSED THE REQUEST"},
        {CURLE_TOO_MANY_REDIRECTS, "UPDATE SERVER REDIRECTS TOO OFTEN"},
        {CURLE_SSL_CONNECT_ERROR, "UPDATE SERVER NOT TRUSTED"},
        {CURLE_PEER_FAILED_VERIFICATION, "UPDATE SERVER NOT TRUSTED"},
        {CURLE_GOT_NOTHING, "UPDATE SERVER SENT NOTHING"},
        {CURLE_RECV_ERROR, "CONNECTION TO UPDATE SERVER LOST"},
        {CURLE_PARTIAL_FILE, "CONNECTION TO UPDATE SERVER LOST"},
        {CURLE_WRITE_ERROR, "DOWNLOAD COULD NOT BE SAVED"},
        {CURLE_FTP_WEIRD_PASV_REPLY, "UPDATE TRANSFER FAILED"},  // any other sentence
    };
    // The input comes from curl_easy_strerror instead of being typed in, because libcurl's wording
    // can differ between its releases.
    for (const Case& c : cases) {
        EXPECT_EQ(vn::updateFailureWords(curl_easy_strerror(c.result)), c.words) << curl_easy_strerror(c.result);
    }
    // An engine code is not one of libcurl's sentences, so the lookup answers with an empty string
    // instead of a transfer code.
    EXPECT_EQ(vn::update::transferFailureCode("update_server_not_configured"), "");
}

TEST(UpdateWords, ClockTextIsHoursMinutesSecondsOfTheDay) {
    EXPECT_EQ(vn::clockText(0), "00:00:00");
    EXPECT_EQ(vn::clockText(9 * 3600 + 5 * 60 + 7), "09:05:07");
    EXPECT_EQ(vn::clockText(23 * 3600 + 59 * 60 + 59), "23:59:59");
    // The count wraps after a day of 86400 seconds: 86400 + 61 leaves 61, which reads 00:01:01.
    EXPECT_EQ(vn::clockText(24 * 3600 + 61), "00:01:01");
    // In C++ -1 % 86400 is -1, so a negative count needs a day added: -1 + 86400 = 86399, the last
    // second of the day.
    EXPECT_EQ(vn::clockText(-1), "23:59:59");
}

TEST(UpdateWords, FailedCheckSaysWhenAndWhetherItFailedAgain) {
    // The second argument is the number of the try: 1 gives "CHECKED", while 2 and 3 give "TRY n
    // FAILED AT". The third is a time in seconds: 14 * 3600 + 32 * 60 + 5 = 52325, shown as
    // 14:32:05.
    EXPECT_EQ(vn::checkFailureDetail("update_server_not_configured", 1, 14 * 3600 + 32 * 60 + 5),
              "NO UPDATE SERVER CONFIGURED // CHECKED 14:32:05 // ONLINE LOGIN STILL REQUIRED");
    EXPECT_EQ(vn::checkFailureDetail("update_server_not_configured", 2, 14 * 3600 + 33 * 60 + 10),
              "NO UPDATE SERVER CONFIGURED // TRY 2 FAILED AT 14:33:10 // ONLINE LOGIN STILL REQUIRED");
    // A raw libcurl sentence is accepted here just like an engine code.
    EXPECT_EQ(vn::checkFailureDetail(curl_easy_strerror(CURLE_COULDNT_CONNECT), 3, 60),
              "UPDATE SERVER NOT REACHED // TRY 3 FAILED AT 00:01:00 // ONLINE LOGIN STILL REQUIRED");
}

}  // namespace
