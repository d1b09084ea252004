// Rules of the account screen and the operative bay: the remembered e-mail file, the slot-store
// address, the highlighted operative and the two-press delete confirmation.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "core/online_records.h"
#include "game/rules/game_state.h"

namespace vn {

inline constexpr std::uint64_t OPERATIVE_DELETE_WINDOW_MS = 5000;
inline constexpr std::size_t OPERATIVE_NAME_MIN_CHARS = 3;

// Entries of the account screen.
inline constexpr int ACCOUNT_ENTRY_EMAIL = 0;
inline constexpr int ACCOUNT_ENTRY_PASSWORD = 1;
inline constexpr int ACCOUNT_ENTRY_REMEMBER = 2;
inline constexpr int ACCOUNT_ENTRY_LOGIN = 3;
inline constexpr int ACCOUNT_ENTRY_REGISTER = 4;
inline constexpr int ACCOUNT_ENTRY_BACK = 5;
// Entries of the create-operative form.
inline constexpr int CREATE_ENTRY_CONFIRM = 1;
inline constexpr int CREATE_ENTRY_CANCEL = 2;
// Entries of the operative list.
inline constexpr int BAY_ENTRY_ENTER = 0;
inline constexpr int BAY_ENTRY_PREVIOUS = 1;
inline constexpr int BAY_ENTRY_NEXT = 2;
inline constexpr int BAY_ENTRY_NEW = 3;
inline constexpr int BAY_ENTRY_DELETE = 4;
inline constexpr int BAY_ENTRY_SLOT_STORE = 5;
inline constexpr int BAY_ENTRY_LOG_OUT = 6;

// "online/remember_email.txt" under the user data directory.
std::filesystem::path rememberedEmailPath(const std::filesystem::path& userData);
// Writes the e-mail and one newline when remembering, else removes the file. Folders are made
// as needed; every file error is ignored (the e-mail is a convenience, never worth a message).
void saveRememberedEmail(const std::filesystem::path& path, const std::string& email, bool remember);

// The website with "store=character_slot" joined by "&" when it already has a query, else "?".
std::string characterSlotStoreUrl(const std::string& websiteUrl);

// The highlighted operative clamped to 0..count-1 (0 for an empty list).
int clampOperativeIndex(int index, int count);
// The place of the operative with this id in the bay's list; otherwise when it is not there.
int operativeIndexOf(std::span<const OnlineCharacterSummary> operatives, std::int64_t id, int otherwise);

// A delete press on the operative with this id at now: true when it confirms an armed delete of
// that same operative; false when it arms one (a different or expired operative re-arms).
bool operativeDeleteConfirms(const OnlineRuntimeState& online, std::int64_t operativeId, std::uint64_t now);
void armOperativeDelete(OnlineRuntimeState& online, std::int64_t operativeId, std::uint64_t now);
void disarmOperativeDelete(OnlineRuntimeState& online);

}  // namespace vn
