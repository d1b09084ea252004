/*
 * Turns the reason of a failed request into words for the player, using fixed tables.
 * serviceErrorWords takes one bare code and tries the unreadable-answer pattern, then the exact
 * codes of the service and the session link, then the prefixes that end with a number.
 * reasonInWords takes a whole reason: it first swaps the transport's sentences inside the text,
 * then cuts the result into code-like words and passes each one to serviceErrorWords. Text that no
 * table knows comes through unchanged, and nothing is kept between calls.
 */
#include "game/rules/service_error_words.h"

#include "core/code_words.h"

#include <array>
#include <string_view>

namespace vn {
namespace {

// Every code a refusal of the service carries, and those the online client gives a request it
// never sent or could not complete. Kept short: the status
// line holds 74 characters with its prefix.
constexpr auto CODE_WORDS = std::to_array<CodeWords>({
    // The game's own.
    {"answer_too_large", OVERSIZED_ANSWER_WORDS},
    {"bad_realtime_endpoint", BAD_SESSION_ADDRESS_WORDS},
    {"network_error", REASONLESS_REFUSAL_WORDS},
    {"admin_required", "ADMINISTRATORS ONLY"},
    {"character_required", "NO OPERATIVE SELECTED"},
    {"curl_init_failed", "THE NETWORK COULD NOT BE STARTED"},
    {"invalid_item", "NO SUCH ITEM"},
    {"mission_active_channel_locked", "NO CHANNEL CHANGE DURING A MISSION"},
    {"mission_active_party_locked", "NO PARTY CHANGE DURING A MISSION"},
    {"mission_required", "NO ACTIVE MISSION"},
    {"module_persistence_verify_mismatch", "THE BASE WAS NOT SAVED AS SENT"},
    {"module_persistence_verify_missing", "THE BASE WAS NOT SAVED"},
    {"party_leave_not_committed", "THE SERVICE KEPT YOU IN THE PARTY"},
    // The service's.
    {"achievement_not_completed", "ACHIEVEMENT NOT COMPLETE"},
    {"achievement_not_found", "NO SUCH ACHIEVEMENT"},
    {"already_claimed", "ALREADY CLAIMED"},
    {"already_friends", "ALREADY FRIENDS"},
    {"already_in_match", "ALREADY IN A MATCH"},
    {"already_in_party", "ALREADY IN THE PARTY"},
    {"already_owned", "ALREADY OWNED"},
    {"arena_busy_match", "ARENA BUSY // OTHERS ARE IN A MATCH"},
    {"arena_busy_queue", "ARENA BUSY // ANOTHER MODE IS FORMING"},
    {"auth_required", "SIGNED OUT // SIGN IN AGAIN"},
    {"base_module_max_level", "MODULE ALREADY AT MAX LEVEL"},
    {"base_upgrade_requirements_not_met", "UPGRADE REQUIREMENTS NOT MET"},
    {"blueprint_family_known", "BLUEPRINT ALREADY KNOWN"},
    {"blueprint_not_found", "NO SUCH BLUEPRINT"},
    {"cannot_buy_own_listing", "YOUR OWN LISTING"},
    {"character_name_taken", "CALLSIGN TAKEN"},
    {"channel_full", "CHANNEL FULL"},
    {"character_not_found", "NO SUCH OPERATIVE"},
    {"character_offline", "OPERATIVE IS OFFLINE"},
    {"character_slots_full", "ALL OPERATIVE SLOTS USED"},
    {"confirm_name_mismatch", "CALLSIGN DOES NOT MATCH"},
    {"contribution_too_low", "YOUR SHARE IS TOO LOW"},
    {"cosmetic_not_owned", "COSMETIC NOT OWNED"},
    {"decor_not_found", "NO SUCH DECOR"},
    {"decor_not_in_stock", "DECOR NOT IN STOCK"},
    {"event_not_completed", "EVENT NOT COMPLETE"},
    {"event_not_found", "NO SUCH EVENT"},
    {"fabricator_level_required", "FABRICATOR LEVEL TOO LOW"},
    {"friend_request_not_found", "NO SUCH FRIEND REQUEST"},
    {"invalid_channel", "NO SUCH CHANNEL"},
    {"invalid_character_name", "CALLSIGN NOT ALLOWED"},
    {"invalid_cosmetic_kind", "NO SUCH COSMETIC KIND"},
    {"invalid_credentials", "WRONG E-MAIL OR PASSWORD"},
    {"invalid_difficulty", "NO SUCH DIFFICULTY"},
    {"invalid_inventory_location", "NO SUCH STORAGE PLACE"},
    {"invalid_manifest", "LOOT LIST NOT ACCEPTED"},
    {"invalid_message", "MESSAGE EMPTY OR TOO LONG"},
    {"invalid_mission", "NO SUCH MISSION"},
    {"invalid_mode", "NO SUCH ARENA MODE"},
    {"invalid_price", "PRICE NOT ALLOWED"},
    {"invalid_recipe", "NO SUCH RECIPE"},
    {"invalid_relay", "NO SUCH RELAY"},
    {"invalid_state", "MISSION OUTCOME NOT ACCEPTED"},
    {"invite_not_found", "NO SUCH INVITE"},
    {"item_equipped", "ITEM IS EQUIPPED"},
    {"item_not_a_mod", "ITEM IS NOT A MOD"},
    {"item_not_blueprint_drop", "ITEM IS NOT A BLUEPRINT DROP"},
    {"item_not_equippable", "ITEM CANNOT BE EQUIPPED"},
    {"item_not_equipped", "ITEM IS NOT EQUIPPED"},
    {"item_not_found", "NO SUCH ITEM"},
    {"item_not_researchable", "ITEM CANNOT BE RESEARCHED"},
    {"listing_not_found", "LISTING GONE"},
    {"loot_already_settled", "LOOT ALREADY SETTLED"},
    {"loot_not_granted", "PERSONAL LOOT CLAIMED BY ANOTHER"},
    {"mail_not_found", "NO SUCH MAIL"},
    {"mission_already_active", "A MISSION IS ALREADY ACTIVE"},
    {"mission_not_found", "MISSION GONE"},
    {"mod_slot_empty", "MOD SLOT EMPTY"},
    {"mod_slot_occupied", "MOD SLOT TAKEN"},
    {"module_key_required", "NO MODULE NAMED"},
    {"not_available_on_local_service", "NOT ON THE LOCAL SERVICE"},
    {"not_enough_helium3", "NOT ENOUGH HELIUM-3"},
    {"not_enough_quantity", "NOT ENOUGH IN THE STACK"},
    {"not_enough_scrap", "NOT ENOUGH SCRAP"},
    {"not_enough_tessark_credits", "NOT ENOUGH TESSARK CREDITS"},
    {"package_not_found", "NO SUCH CREDIT PACKAGE"},
    {"party_required", "NOT IN A PARTY"},
    {"power_core_level_required", "POWER CORE LEVEL TOO LOW"},
    {"pvp_offline", "ARENA OFFLINE"},
    {"pvp_queue_closed", "ARENA QUEUE CLOSED"},
    {"request_not_found", "NO SUCH REQUEST"},
    {"research_database_saturated", "NOTHING LEFT TO RESEARCH"},
    {"safe_room_level_required", "SAFE ROOM LEVEL TOO LOW"},
    {"safe_room_max_expansion", "SAFE ROOM FULLY EXPANDED"},
    {"safe_room_visit_not_allowed", "VISIT NOT ALLOWED"},
    {"stash_max_pages", "STASH AT MAX PAGES"},
    {"teleporter_route_locked", "ROUTE LOCKED"},
    {"title_not_owned", "TITLE NOT OWNED"},
    {"unknown_route", "THE SERVICE DOES NOT KNOW THIS REQUEST"},
    {"unknown_route_key", "NO SUCH ROUTE"},
    {"weapon_not_found", "NO SUCH WEAPON"},
    {"workbench_level_required", "WORKBENCH LEVEL TOO LOW"},
});

// The session link's codes (the realtime client's), and the prefixes of those that end with the
// system's error number.
constexpr auto REALTIME_WORDS = std::to_array<CodeWords>({
    {"realtime_dns_failed", "SESSION SERVER ADDRESS NOT FOUND"},
    {"realtime_handshake_timeout", "SESSION SERVER DID NOT ANSWER"},
    {"realtime_nonblock_failed", "SESSION LINK COULD NOT OPEN"},
    {"realtime_not_open", "NO SESSION LINK"},
    {"realtime_partial_send", "SESSION LINK SEND FAILED"},
    {"realtime_socket_failed", "SESSION LINK COULD NOT OPEN"},
    {"invalid_revive_target", "NO ONE TO REVIVE THERE"},
});
// Matched by prefix, unlike the tables looked up with wordsForCode: "realtime_recv_104" becomes
// "SESSION LINK RECEIVE FAILED" and the number is dropped. The first matching entry wins, so a
// longer prefix that begins with a shorter one would have to stand before it.
constexpr auto REALTIME_NUMBERED_WORDS = std::to_array<CodeWords>({
    {"realtime_recv_", "SESSION LINK RECEIVE FAILED"},
    {"realtime_send_", "SESSION LINK SEND FAILED"},
});

constexpr std::string_view TRANSPORT_TIMEOUT_TEXT = "Timeout was reached";

// The transport's own texts, as the network library gives them whole (older and newer spellings),
// for the failures a player meets: no network, no service, a service that stops answering.
constexpr auto TRANSPORT_WORDS = std::to_array<CodeWords>({
    {"Couldn't connect to server", "CANNOT REACH THE SERVICE"},
    {"Could not connect to server", "CANNOT REACH THE SERVICE"},
    {"Couldn't resolve host name", "SERVICE ADDRESS NOT FOUND"},
    {"Could not resolve hostname", "SERVICE ADDRESS NOT FOUND"},
    {"Could not resolve host name", "SERVICE ADDRESS NOT FOUND"},
    {"Couldn't resolve proxy name", "NETWORK PROXY NOT FOUND"},
    {"Could not resolve proxy name", "NETWORK PROXY NOT FOUND"},
    {TRANSPORT_TIMEOUT_TEXT, "THE SERVICE DID NOT ANSWER IN TIME"},
    {"Server returned nothing (no headers, no data)", "THE SERVICE CLOSED THE CONNECTION"},
    {"Failure when receiving data from the peer", "CONNECTION TO THE SERVICE LOST"},
    {"Failed sending data to the peer", "CONNECTION TO THE SERVICE LOST"},
    {"Transferred a partial file", "CONNECTION TO THE SERVICE LOST"},
    {"SSL connect error", "SECURE CONNECTION FAILED"},
    {"SSL peer certificate or SSH remote key was not OK", "THE SERVICE'S CERTIFICATE WAS REFUSED"},
    {"URL using bad/illegal format or missing URL", "THE SERVICE ADDRESS IS NOT VALID"},
    {"Unsupported protocol", "THE SERVICE ADDRESS IS NOT VALID"},
});

// Decides where reasonInWords cuts its words. Capitals are left out on purpose of the match, so
// words already put in by the transport pass are not looked up again. Bytes of non-ASCII
// characters fail the test too and are copied through one by one, which keeps those characters
// whole.
bool codeCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }

}  // namespace

// Expects the bare code with nothing around it; a code inside a longer sentence has to go through
// reasonInWords, which cuts it out first.
std::string serviceErrorWords(const std::string& code) {
    // Every reader names its own unusable answer ("invalid_login_response", ...).
    if (code == "invalid_response" || (code.starts_with("invalid_") && code.ends_with("_response"))) {
        // This test runs before the tables, so a table entry of the form "invalid_..._response"
        // would never be reached. Other codes that start with "invalid_" pass on:
        // "invalid_revive_target" does not end in "_response" and is found in REALTIME_WORDS.
        return UNREADABLE_ANSWER_WORDS;
    }
    // A null result means the table has no such code, and the search moves on. The exact tables
    // come before the prefixes, so a code such as "realtime_send_" with a known ending could be
    // given words of its own in REALTIME_WORDS and they would win over the general ones.
    if (const char* words = wordsForCode(CODE_WORDS, code)) return words;
    if (const char* words = wordsForCode(REALTIME_WORDS, code)) return words;
    for (const CodeWords& entry : REALTIME_NUMBERED_WORDS) {
        if (code.starts_with(entry.code)) return entry.words;
    }
    // The empty string is how reasonInWords learns that a word is no code and must be kept. An
    // entry with empty words would therefore look the same as an unknown code.
    return {};
}

// Works in two passes over a copy. "HTTP 403: party_required" has no transport sentence; in the
// second pass "403" is tried as a word, found in no table and kept, while "party_required" is
// replaced, giving "HTTP 403: NOT IN A PARTY".
std::string reasonInWords(const std::string& reason) {
    // The transport's sentences first: their words hold no lower-case code for the pass below.
    std::string text = reason;
    // Entries are applied in table order to the same text, so if one sentence ever contained
    // another, the longer one would have to come first or only its inner part would be replaced.
    for (const CodeWords& entry : TRANSPORT_WORDS) {
        // Each sentence is replaced wherever it occurs. The search goes on from the start of the
        // words just put in, so it ends only because those words, all in capitals, cannot contain
        // the sentence they replace. New entries have to keep to that, or the loop would run
        // forever.
        for (std::size_t at = text.find(entry.code); at != std::string::npos; at = text.find(entry.code, at)) {
            text.replace(at, entry.code.size(), entry.words);
        }
    }
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        if (!codeCharacter(text[at])) {
            // Spaces, punctuation and capitals are copied as they are and also end a word, so the
            // code in "(mail_not_found)" is found without its brackets.
            out += text[at++];
            continue;
        }
        // The character at this place has already passed the test, so the word has at least one
        // character and the outer loop always moves on.
        std::size_t end = at;
        while (end < text.size() && codeCharacter(text[end])) ++end;
        const std::string word = text.substr(at, end - at);
        const std::string words = serviceErrorWords(word);
        // Adding to a separate string keeps the replaced words out of the scan; digits in them, as
        // in "NOT ENOUGH HELIUM-3", are not read as codes.
        out += words.empty() ? word : words;
        at = end;
    }
    return out;
}

}  // namespace vn
