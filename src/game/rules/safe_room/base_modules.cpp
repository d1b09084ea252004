// Safe-room module rules and the local upgrade.
#include "game/rules/safe_room/base_modules.h"

#include <algorithm>

namespace vn {
namespace {

// Costs by next level; entries 0 and 1 are free because no module is bought to level 1.
constexpr std::array<int, 6> SAFE_COST{0, 0, 250, 650, 1400, 2600};
constexpr std::array<int, 6> BENCH_COST{0, 0, 180, 500, 1100, 2200};
constexpr std::array<int, 6> FAB_COST{0, 0, 350, 800, 1600, 3000};
constexpr std::array<int, 6> POWER_COST{0, 0, 300, 750, 1500, 2800};
constexpr std::array<int, 6> TELE_COST{0, 0, 450, 1000, 1900, 3400};
// One entry shorter than the others because the med bay stops at level 4; index 5 would run past
// its end.
constexpr std::array<int, 5> MED_COST{0, 0, 250, 700, 1500};

constexpr const char* MAX_TEXT = "MAXIMUM LEVEL";

// Unlock texts by current level 0..4; an empty entry reads as the maximum level.
constexpr std::array<std::array<const char*, 5>, 6> UNLOCK_TEXTS{{
    {"", "FABRICATION BAY", "RESEARCH STATION // 65% SCRAP", "SALVAGE RECOVERY 75%", "SALVAGE RECOVERY 85% // MAX BASE"},
    {"", "AP + REFLEX INTERFACE", "+5% WEAPON DAMAGE", "+10% / EXOTIC BUS", "+15% / PROTOTYPE TUNING"},
    {"SAFE ROOM LV2 INSTALLATION", "AP / OPTIC / TACTICAL GEAR", "RARE GEAR / RIFLE", "PROTOTYPE SIDEARM", "PROTOTYPE ARMORY"},
    {"", "STABLE AUX GRID", "PORTAL CAPACITY", "EXOTIC ENERGY BUS", "MAXIMUM GRID OUTPUT"},
    {"", "LUNAR COORDINATES", "DERELICT SHIP SIGNAL", "UNDERCITY LINK", "INFECTED WORLD SIGNAL"},
    {"", "+1 DEPLOYMENT MEDKIT", "+2 MEDKITS / TOX RESIST", "ADVANCED BIOFILTER", ""},
}};

// Writable counterpart of moduleLevel. Both switches must map an index to the same field, since
// upgradeModule writes through this one and reads the result back through the other. The pointer
// leads into the given profile.
int* moduleField(Profile& profile, int module) {
    switch (clampModuleIndex(module)) {
        case MODULE_SAFE_ROOM: return &profile.safeRoomLevel;
        case MODULE_WORKBENCH: return &profile.workbenchLevel;
        case MODULE_FABRICATOR: return &profile.fabricatorLevel;
        case MODULE_POWER_CORE: return &profile.powerCoreLevel;
        case MODULE_TELEPORTER: return &profile.teleporterLevel;
        default: return &profile.medBayLevel;
    }
}

// Here n is the level to be reached, not the current one, and module must already be clamped,
// because the default branch takes whatever is left as the med bay. Levels without a rule answer
// false. The same conditions are spelled out for the player in moduleRequirementText, so a change
// here needs one there.
bool requirementsForNext(const Profile& p, int module, int n) {
    const int safe = p.safeRoomLevel;
    const int bench = p.workbenchLevel;
    const int fab = p.fabricatorLevel;
    const int power = p.powerCoreLevel;
    const int tele = p.teleporterLevel;
    const int med = p.medBayLevel;
    const int ex = p.extracts;
    switch (module) {
        case MODULE_SAFE_ROOM:
            if (n == 2) return true;
            if (n == 3) return bench >= 2 && power >= 2 && ex >= 2;
            // Going from level 3 to 4 needs workbench 3, fabricator 2, power core 3, teleporter 2
            // and five extracts, which the panel shortens to WB3 F2 P3 T2 EX5.
            if (n == 4) return bench >= 3 && fab >= 2 && power >= 3 && tele >= 2 && ex >= 5;
            if (n == 5) return bench >= 4 && fab >= 3 && power >= 4 && tele >= 3 && med >= 3 && ex >= 10;
            return false;
        case MODULE_WORKBENCH:
            if (n == 1) return safe >= 1;
            // The workbench cannot outrun the safe room: level 3 needs safe room 3.
            if (n >= 2 && n <= 4) return safe >= n;
            if (n == 5) return safe >= 5 && power >= 4;
            return false;
        case MODULE_FABRICATOR:
            // Up to level 4 the fabricator trails the safe room by one, so level 2 already needs
            // safe room 3.
            if (n == 2) return safe >= 3;
            if (n == 3) return safe >= 4;
            if (n == 4) return safe >= 5;
            if (n == 5) return safe >= 5 && power >= 5;
            return false;  // level 1 comes with the safe-room upgrade, never by hand
        case MODULE_POWER_CORE:
            if (n == 1) return safe >= 1;
            if (n >= 2 && n <= 4) return safe >= n;
            if (n == 5) return safe >= 5;
            return false;
        case MODULE_TELEPORTER:
            if (n == 2) return safe >= 3 && ex >= 3;
            if (n == 3) return safe >= 4 && ex >= 6;
            // Same safe-room level as the step before; the power core and three more extracts are
            // what make this step harder.
            if (n == 4) return safe >= 4 && power >= 4 && ex >= 9;
            if (n == 5) return safe >= 5 && power >= 5 && ex >= 12;
            return false;
        default:
            if (n == 2) return safe >= 2;
            if (n == 3) return safe >= 3;
            // Skips safe room 4: the last med bay level waits for the fully upgraded safe room.
            if (n == 4) return safe >= 5;
            return false;
    }
}

}  // namespace

int clampModuleIndex(int module) { return std::clamp(module, 0, 5); }

const char* moduleDisplayName(int module) {
    static constexpr std::array<const char*, 6> NAMES{"SAFE ROOM", "WORKBENCH", "FABRICATOR", "POWER CORE", "TELEPORTER", "MED BAY"};
    return NAMES[static_cast<std::size_t>(clampModuleIndex(module))];
}

// This limit also bounds the table index in moduleNextCost, so raising it means adding entries to
// the cost tables and unlock texts.
int moduleMaxLevel(int module) { return clampModuleIndex(module) == MODULE_MED_BAY ? 4 : 5; }

int moduleLevel(const Profile& profile, int module) {
    switch (clampModuleIndex(module)) {
        case MODULE_SAFE_ROOM: return profile.safeRoomLevel;
        case MODULE_WORKBENCH: return profile.workbenchLevel;
        case MODULE_FABRICATOR: return profile.fabricatorLevel;
        case MODULE_POWER_CORE: return profile.powerCoreLevel;
        case MODULE_TELEPORTER: return profile.teleporterLevel;
        default: return profile.medBayLevel;
    }
}

int moduleNextCost(const Profile& profile, int module) {
    const int m = clampModuleIndex(module);
    // The index is the level to be bought, held between 0 and the module's maximum so it stays
    // inside the cost table. A workbench at level 2 gives index 3 and costs 500; a med bay already
    // at 4 stays at index 4 and still reports 1500, so a price alone does not mean an upgrade is
    // possible.
    const int index = std::max(std::min(moduleLevel(profile, m) + 1, moduleMaxLevel(m)), 0);
    switch (m) {
        case MODULE_SAFE_ROOM: return SAFE_COST[index];
        case MODULE_WORKBENCH: return BENCH_COST[index];
        case MODULE_FABRICATOR: return FAB_COST[index];
        case MODULE_POWER_CORE: return POWER_COST[index];
        case MODULE_TELEPORTER: return TELE_COST[index];
        default: return MED_COST[index];
    }
}

std::string moduleUnlockText(const Profile& profile, int module) {
    const int m = clampModuleIndex(module);
    const int level = moduleLevel(profile, m);
    // Checked before the casts, since a negative level would turn into a huge index and level 5
    // has no entry.
    if (level < 0 || level > 4) return MAX_TEXT;
    const char* text = UNLOCK_TEXTS[static_cast<std::size_t>(m)][static_cast<std::size_t>(level)];
    return text[0] ? text : MAX_TEXT;
}

bool moduleRequirementsMet(const Profile& profile, int module) {
    const int m = clampModuleIndex(module);
    const int n = moduleLevel(profile, m) + 1;
    // False here means there is no next level, not an unmet requirement; moduleUpgradeBlocked
    // tests the maximum first to tell the two apart.
    if (n > moduleMaxLevel(m)) return false;
    return requirementsForNext(profile, m, n);
}

std::string moduleRequirementText(const Profile& profile, int module) {
    const int m = clampModuleIndex(module);
    const int level = moduleLevel(profile, m);
    // Names the safe-room level equal to the module's next level, so level 2 gives REQ SAFE LV3.
    // The cap at 5 keeps a finished module from asking for level 6.
    const std::string safeLv = "REQ SAFE LV" + std::to_string(std::min(level + 1, 5));
    switch (m) {
        case MODULE_SAFE_ROOM:
            if (level == 1) return "REQ NONE";
            if (level == 2) return "REQ WB2 PWR2 EX2";
            if (level == 3) return "REQ WB3 F2 P3 T2 EX5";
            if (level == 4) return "REQ WB4 F3 P4 T3 M3 EX10";
            return MAX_TEXT;
        case MODULE_WORKBENCH:
            return level == 4 ? "REQ SAFE5 + POWER4" : safeLv;
        case MODULE_FABRICATOR:
            if (level == 0) return "AUTO INSTALL AT SAFE LV2";
            if (level == 1) return "REQ SAFE LV3";
            if (level == 2) return "REQ SAFE LV4";
            if (level == 3) return "REQ SAFE LV5";
            if (level == 4) return "REQ SAFE5 + POWER5";
            return MAX_TEXT;
        case MODULE_POWER_CORE:
            // Fits each power core step, as its level n asks only for safe room n.
            return safeLv;
        case MODULE_TELEPORTER:
            if (level == 1) return "REQ SAFE3 + 3 EXTRACTS";
            if (level == 2) return "REQ SAFE4 + 6 EXTRACTS";
            if (level == 3) return "REQ SAFE4 + POWER4 + 9 EX";
            if (level == 4) return "REQ SAFE5 + POWER5 + 12 EX";
            return MAX_TEXT;
        default:
            if (level == 1) return "REQ SAFE LV2";
            if (level == 2) return "REQ SAFE LV3";
            if (level == 3) return "REQ SAFE LV5";
            return MAX_TEXT;
    }
}

// Changes nothing and counts only scrap already in the profile; loose scrap is not included unless
// the caller has banked it. The first obstacle found is the one reported: maximum level, then
// requirements, then price.
std::optional<ActionReport> moduleUpgradeBlocked(const Profile& profile, int module) {
    const int m = clampModuleIndex(module);
    if (moduleLevel(profile, m) >= moduleMaxLevel(m)) {
        return silentReport(std::string(moduleDisplayName(m)) + " // MAX LEVEL", 1.7f);
    }
    if (!moduleRequirementsMet(profile, m)) {
        return soundReport(moduleRequirementText(profile, m), 2.1f, Sfx::uiBack, 0.55f, 1.0f);
    }
    const int cost = moduleNextCost(profile, m);
    if (profile.scrap < cost) return soundReport(needMoreScrapText(cost, profile.scrap), 1.7f, Sfx::uiBack, 0.55f, 1.0f);
    return std::nullopt;
}

ActionReport upgradeModule(LocalEconomy& economy, int module) {
    const int m = clampModuleIndex(module);
    Profile& profile = economy.profile;
    // Comes before the check so loose scrap can pay for the upgrade, and before the snapshot so a
    // rollback undoes only the upgrade and not the banking.
    bankLooseScrap(economy);
    if (auto blocked = moduleUpgradeBlocked(profile, m)) return std::move(*blocked);
    const std::string name = moduleDisplayName(m);
    const int level = moduleLevel(profile, m);
    // Read before the level rises; afterwards the same call would give the price of the following
    // level.
    const int cost = moduleNextCost(profile, m);
    // Taken before the change: the text of the level about to be reached.
    const std::string unlocked = moduleUnlockText(profile, m);
    // The whole profile is copied because scrap, the module's level and possibly the fabricator's
    // level change together and must be taken back together.
    const Profile snapshot = profile;
    const int newLevel = level + 1;
    profile.scrap -= cost;
    *moduleField(profile, m) = newLevel;
    // Gives the fabricator its first level, which requirementsForNext does not let anyone buy. The
    // max leaves a fabricator that is already higher untouched.
    if (m == MODULE_SAFE_ROOM && newLevel > 1) profile.fabricatorLevel = std::max(profile.fabricatorLevel, 1);
    // Reads the level back through moduleLevel, so a mismatch with moduleField is undone before
    // anything is saved.
    if (moduleLevel(profile, m) != newLevel) {
        profile = snapshot;
        return soundReport("UPGRADE ERROR // LEVEL STATE RESTORED", 2.2f, Sfx::uiBack, 0.65f, 0.92f);
    }
    // An unset save callback counts as a failed save, so an upgrade that was not stored does not
    // stay in memory either.
    if (!(economy.save && economy.save())) {
        profile = snapshot;
        return soundReport("UPGRADE ERROR // SAVE FAILED", 2.2f, Sfx::uiBack, 0.65f, 0.92f);
    }
    // A workbench raised from 1 to 2 reports WORKBENCH LV2 ONLINE // AP + REFLEX INTERFACE.
    return soundReport(name + " LV" + std::to_string(newLevel) + " ONLINE // " + unlocked, 2.5f, Sfx::relayActivate, 0.8f,
                       0.96f);
}

}  // namespace vn
