// The player's persistent profile (progression, module levels, loadout, stash, pack and
// blueprints) and its text file "profile_v07.sav". Loading never throws: bad values are
// clamped, unknown keys skipped; an unreadable or too-old file fails and leaves the caller's
// profile untouched. Saving replaces the file atomically and reports failure by its result.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <vector>

#include "core/inventory.h"

namespace vn {

constexpr int SKILL_COUNT = 36;
// Level cap of an operative: no experience is gained beyond it.
inline constexpr int MAX_PLAYER_LEVEL = 50;
constexpr int MAJOR_SKILL_COUNT = 8;
constexpr std::size_t STASH_MAX_STACKS = 36;
constexpr std::size_t PACK_MAX_STACKS = 16;
constexpr int PROFILE_FILE_VERSION = 19;

struct Profile {
    std::int32_t scrap = 0;
    std::int32_t level = 1;
    std::int32_t xp = 0;
    std::array<std::uint8_t, SKILL_COUNT> skillRanks{};
    std::array<bool, MAJOR_SKILL_COUNT> majorSkills{};
    std::int32_t extracts = 0;
    std::int32_t deaths = 0;
    std::int32_t safeRoomLevel = 1;
    std::int32_t workbenchLevel = 1;
    std::int32_t fabricatorLevel = 0;
    std::int32_t powerCoreLevel = 1;
    std::int32_t teleporterLevel = 1;
    std::uint8_t unlockedRoutes = 1;
    std::int32_t medBayLevel = 1;
    std::array<LoadoutWeapon, 3> weapons{};
    std::array<bool, 3> weaponEquipped{true, true, true};
    std::int32_t exoticIndex = -1;
    Rarity exoticRarity = Rarity::common;
    std::uint64_t exoticSeed = 0;
    std::array<LoadoutGear, 3> gear{};
    LoadoutModule shield{false, ItemType::kineticShield, Rarity::common, 0};
    LoadoutModule melee{true, ItemType::combatKnife, Rarity::common, 0};
    std::vector<ItemStack> stash;
    std::vector<ItemStack> pack;
    std::vector<Blueprint> blueprints;
};

// Runs the one-time legacy copy, then names userSaveDir() / "profile_v07.sav".
std::filesystem::path defaultSavePath();

// Writes the current format to a temporary file beside path and renames it over path;
// false (old file intact) on any failure.
bool saveProfile(const Profile& profile, const std::filesystem::path& path);
// On true, out is replaced by the loaded profile; on false, out is unchanged.
bool loadProfile(Profile& out, const std::filesystem::path& path);

// The same format on streams, shared by the file functions (and handy for fuzzing).
void writeProfile(const Profile& profile, std::ostream& os);
bool readProfile(Profile& out, std::istream& is);

}  // namespace vn
