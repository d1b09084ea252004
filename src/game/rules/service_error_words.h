// The codes the game itself gives a failed service request (an answer it could not read, one too
// large to take, a session address it could not use, a refusal without a reason) read as codes;
// the player is shown words instead. The service's own codes and the transport's texts are
// shown as they stand.
#pragma once

#include <string>

namespace vn {

inline constexpr const char* UNREADABLE_ANSWER_WORDS = "THE SERVICE SENT AN ANSWER THE GAME CANNOT READ";
inline constexpr const char* OVERSIZED_ANSWER_WORDS = "THE SERVICE SENT AN ANSWER TOO LARGE TO READ";
inline constexpr const char* BAD_SESSION_ADDRESS_WORDS = "THE SERVICE GAVE A BAD SESSION ADDRESS";
inline constexpr const char* REASONLESS_REFUSAL_WORDS = "THE SERVICE FAILED WITHOUT SAYING WHY";

// The words for one of the game's own failure codes; empty for any other text.
std::string serviceErrorWords(const std::string& code);
// A failure's reason as the player reads it: each of the game's own failure codes in it (a whole
// word of lower-case letters, digits and "_") replaced by its words. Only the reason goes through
// here, where it is added to a status line: the rest of the line (names, titles) is shown as it is.
std::string reasonInWords(const std::string& reason);

}  // namespace vn
