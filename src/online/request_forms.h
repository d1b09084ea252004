// Form fields and posts that several request files of the client share.
#pragma once

#include <cstdint>
#include <string>

#include "online/online_client.h"

namespace vn {

// "character_id=<id>", the field most requests begin with.
inline std::string characterIdField(std::int64_t id) { return "character_id=" + std::to_string(id); }

// Posts a request whose answer is the inventory document and applies that answer; false when the
// request or the answer failed (lastError says why).
bool postInventoryAction(OnlineClient& client, const std::string& route, const std::string& form);

}  // namespace vn
