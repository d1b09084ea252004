// The list lengths the menu rules need, read from the online client.
#pragma once

#include "game/rules/screens/ui_rules.h"
#include "online/online_client.h"

namespace vn {

OnlineListSizes onlineListSizesOf(const OnlineClient& client);

}  // namespace vn
