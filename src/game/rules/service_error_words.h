// A failed service request leaves a code as its reason: one the service sent
// ("not_enough_tessark_credits", "party_required") or one the game gives itself (an answer it
// could not read, one too large to take, a session address it could not use, a refusal without a
// reason, no operative chosen), the session link's codes, or the transport's own text ("Couldn't
// connect to server"). The player is shown words instead; texts and codes no table here names
// are shown as they stand.
#pragma once

#include <string>

namespace vn {

inline constexpr const char* UNREADABLE_ANSWER_WORDS = "THE SERVICE SENT AN ANSWER THE GAME CANNOT READ";
inline constexpr const char* OVERSIZED_ANSWER_WORDS = "THE SERVICE SENT AN ANSWER TOO LARGE TO READ";
inline constexpr const char* BAD_SESSION_ADDRESS_WORDS = "THE SERVICE GAVE A BAD SESSION ADDRESS";
inline constexpr const char* REASONLESS_REFUSAL_WORDS = "THE SERVICE FAILED WITHOUT SAYING WHY";

// The heads of a failure's words where one press asks several requests: they name what was
// pressed, whichever of its requests failed, and the reason follows.
inline constexpr const char* DEPLOY_FAILED = "DEPLOY ERROR: ";
inline constexpr const char* ROOM_ENTRY_FAILED = "ENTER SAFE ROOM ERROR: ";

// The words for a failure code; empty for any other text.
std::string serviceErrorWords(const std::string& code);
// A failure's reason as the player reads it: each failure code in it (a whole word of lower-case
// letters, digits and "_") replaced by its words. Only the reason goes through here, where it is
// added to a status line: the rest of the line (names, titles) is shown as it is.
std::string reasonInWords(const std::string& reason);

}  // namespace vn
