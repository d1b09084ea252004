/*
 * Turns the update engine's failure texts into short capital phrases for the player and puts
 * together the detail line of a failed check. A failure is looked up in one table up to three
 * times: by the part before its colon, as a whole, and by the transfer kind derived from it; two
 * fixed phrases cover what is left. checkFailureDetail builds on that result and adds the time
 * from clockText. Nothing here keeps state, so the functions can be called in any order.
 */
#include "launcher/update_words.h"

#include "core/code_words.h"
#include "launcher/update/update_net.h"

#include <array>
#include <string_view>

namespace vn {
namespace {

// Every code the update engine gives, and the transfer kinds of `update::transferFailureCode`.
// Kept short: the detail wraps to four lines of 38 characters with the time and the login note.
constexpr auto CODE_WORDS = std::to_array<CodeWords>({
    // Checking.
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
    {"manifest_duplicate_path", "RELEASE LIST NAMES A FILE TWICE"},
    {"manifest_has_no_files", "RELEASE LIST IS EMPTY"},
    // Transport.
    {"curl_init_failed", "NETWORK COULD NOT BE STARTED"},
    {"download_destination_unwritable", "DOWNLOAD COULD NOT BE SAVED"},
    {"download_write_failed", "DOWNLOAD COULD NOT BE SAVED"},
    {"update_server_address_unknown", "UPDATE SERVER ADDRESS NOT FOUND"},
    {"update_server_address_invalid", "UPDATE SERVER ADDRESS INVALID"},
    {"update_server_unreachable", "UPDATE SERVER NOT REACHED"},
    {"update_server_timeout", "UPDATE SERVER DID NOT ANSWER IN TIME"},
    {"update_server_refused", "UPDATE SERVER REFUSED THE REQUEST"},
    {"update_server_redirect_loop", "UPDATE SERVER REDIRECTS TOO OFTEN"},
    {"update_server_not_trusted", "UPDATE SERVER NOT TRUSTED"},
    {"update_server_no_answer", "UPDATE SERVER SENT NOTHING"},
    {"update_server_connection_lost", "CONNECTION TO UPDATE SERVER LOST"},
    // Installing.
    {"update_downgrade_blocked", "SERVER RELEASE IS OLDER // DOWNGRADE BLOCKED"},
    {"update_path_unsafe", "UNSAFE FILE PATH IN RELEASE"},
    {"update_workdir_unsafe", "UPDATE FOLDER IS UNSAFE"},
    {"update_workdir_failed", "UPDATE FOLDER COULD NOT BE MADE"},
    {"download_hash_mismatch", "DOWNLOADED FILE IS DAMAGED"},
    {"update_destination_failed", "GAME FOLDER COULD NOT BE MADE"},
    {"update_backup_failed", "OLD FILE COULD NOT BE KEPT"},
    {"update_install_failed", "FILE COULD NOT BE INSTALLED"},
    {"version_marker_write_failed", "VERSION MARKER NOT WRITTEN"},
});

const char* wordsOf(std::string_view code) { return wordsForCode(CODE_WORDS, code); }

// Needs a value from 0 to 99: from 100 on, the first character would no longer be a digit.
std::string twoDigits(int value) { return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10); }

}  // namespace

// The first colon parts the code from the rest, so later colons stay in the rest:
// "download_hash_mismatch:data/a.bin" gives "DOWNLOADED FILE IS DAMAGED // data/a.bin".
std::string updateFailureWords(const std::string& error) {
    const std::size_t colon = error.find(':');
    if (colon != std::string::npos) {
        // Only a prefix the table knows is split off. A description that merely contains a colon
        // falls through with its text whole, which the lookups below need.
        if (const char* words = wordsOf(std::string_view(error).substr(0, colon))) {
            const std::string rest = error.substr(colon + 1);
            // A code with nothing after its colon gets no dangling separator.
            return rest.empty() ? std::string(words) : std::string(words) + " // " + rest;
        }
    }
    if (const char* words = wordsOf(error)) return words;
    if (const char* words = wordsOf(update::transferFailureCode(error))) return words;
    // libcurl's descriptions are sentences; anything else is a code this table does not know yet.
    return error.find(' ') != std::string::npos ? "UPDATE TRANSFER FAILED" : "UPDATE FAILED";
}

std::string clockText(int secondsOfDay) {
    constexpr int DAY = 24 * 60 * 60;
    // C++ remainders take the sign of the dividend, so adding a day and reducing again brings
    // negatives into range: -1 becomes 86399, shown as 23:59:59, and 90061 becomes 3661, shown as
    // 01:01:01.
    const int s = ((secondsOfDay % DAY) + DAY) % DAY;
    return twoDigits(s / 3600) + ":" + twoDigits(s / 60 % 60) + ":" + twoDigits(s % 60);
}

std::string checkFailureDetail(const std::string& error, int failedChecks, int secondsOfDay) {
    // A count of 0 reads like a first failure. With 3 failed checks at second 3661 this part is
    // "TRY 3 FAILED AT 01:01:01".
    const std::string when = failedChecks <= 1
                                 ? "CHECKED " + clockText(secondsOfDay)
                                 : "TRY " + std::to_string(failedChecks) + " FAILED AT " + clockText(secondsOfDay);
    return updateFailureWords(error) + " // " + when + " // ONLINE LOGIN STILL REQUIRED";
}

}  // namespace vn
