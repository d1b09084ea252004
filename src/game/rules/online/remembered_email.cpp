/*
 * Loads the saved sign-in address from a one-line file, writing to the caller's fields only once a
 * line has been read.
 */
#include "game/rules/online/remembered_email.h"

#include <fstream>

namespace vn {

bool readRememberedEmail(const std::string& path, std::string& email, bool& rememberEmail) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::string line;
    if (!std::getline(file, line)) return false;  // zero bytes: no line at all
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    email = line;
    // A blank first line still returns true, but leaves the address empty and the flag off.
    rememberEmail = !line.empty();
    return true;
}

}  // namespace vn
