/*
 * Small rules behind the sign-in and operative screens: the remembered e-mail's file, the slot
 * store's address, the choice of a list index and the two-press delete. The delete's state lives
 * in the runtime state as a deadline and an operative id, which arming sets, confirming reads and
 * disarming clears.
 */
#include "game/entry/online_entry_rules.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace vn {

std::filesystem::path rememberedEmailPath(const std::filesystem::path& userData) {
    return userData / "online" / "remember_email.txt";
}

void saveRememberedEmail(const std::filesystem::path& path, const std::string& email, bool remember) {
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    if (!remember) {
        std::filesystem::remove(path, ignored);
        return;
    }
    // Truncating replaces an earlier address. If the folder could not be made, the open fails and
    // nothing is written.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) file << email << '\n';
}

std::string characterSlotStoreUrl(const std::string& websiteUrl) {
    const char joiner = websiteUrl.find('?') != std::string::npos ? '&' : '?';
    return websiteUrl + joiner + "store=character_slot";
}

// An empty list gives 0, since std::clamp needs its upper bound not below the lower; that 0 is no
// valid element, so callers check for emptiness before indexing.
int clampOperativeIndex(int index, int count) { return count <= 0 ? 0 : std::clamp(index, 0, count - 1); }

int operativeIndexOf(std::span<const OnlineCharacterSummary> operatives, std::int64_t id, int otherwise) {
    for (std::size_t i = 0; i < operatives.size(); ++i) {
        if (operatives[i].id == id) return static_cast<int>(i);
    }
    return otherwise;
}

bool operativeDeleteConfirms(const OnlineRuntimeState& online, std::int64_t operativeId, std::uint64_t now) {
    // A deadline of 0 means not armed, and a press exactly on the deadline still counts. The id
    // must match, so a press on another operative does not confirm.
    return online.deleteConfirmUntilMs != 0 && online.deleteConfirmUntilMs >= now &&
           online.deleteConfirmCharacterId == operativeId;
}

void armOperativeDelete(OnlineRuntimeState& online, std::int64_t operativeId, std::uint64_t now) {
    online.deleteConfirmUntilMs = now + OPERATIVE_DELETE_WINDOW_MS;
    online.deleteConfirmCharacterId = operativeId;
}

void disarmOperativeDelete(OnlineRuntimeState& online) {
    online.deleteConfirmUntilMs = 0;
    online.deleteConfirmCharacterId = 0;
}

}  // namespace vn
