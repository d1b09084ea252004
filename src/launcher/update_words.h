// The launcher's words for what the update job gives: each failure code of the update engine
// (and the kind of a failed transfer) as the player reads it, in capitals. A code that carries a
// file path or version after ":" keeps that part as it stands, after " // ".
#pragma once

#include <string>

namespace vn {

// The words for an update failure: its code's words, or the transfer's kind's words for
// libcurl's description of a failed transfer; "UPDATE TRANSFER FAILED" for another description
// of a transfer, "UPDATE FAILED" for any other text.
std::string updateFailureWords(const std::string& error);

// "HH:MM:SS" of a time of day in seconds since midnight (taken modulo one day).
std::string clockText(int secondsOfDay);

// The detail of a check that failed: the failure's words, when it was tried (the first failure
// since the last good check says CHECKED, each later one says which try failed again), and that
// online play still needs the login.
std::string checkFailureDetail(const std::string& error, int failedChecks, int secondsOfDay);

}  // namespace vn
