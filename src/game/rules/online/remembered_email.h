// The login e-mail the sign-in screen remembers between sessions.
#pragma once

#include <string>

namespace vn {

// Reads the remembered login e-mail: the first line without trailing CR/LF. False (fields
// untouched) when the file is missing or holds no line at all.
bool readRememberedEmail(const std::string& path, std::string& email, bool& rememberEmail);

}  // namespace vn
