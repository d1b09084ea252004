/*
 * Pure calculations from the profile and service values to the figures, texts and gates shown in
 * the safe room. Nothing is stored, so each call reflects the profile as it is at that moment. The
 * gear figures share one count of rarity steps per worn slot, and the grid width goes through the
 * expansion clamp. The two style-locker functions belong together: both count the fixed first row
 * in addition to the entries.
 */
#include "game/rules/safe_room/safe_room_frame_rules.h"

#include <algorithm>
#include <cmath>

#include "core/items.h"
#include "game/rules/safe_room/base_modules.h"
#include "game/rules/safe_room/deployment.h"

namespace vn {

namespace {

constexpr int GEAR_ARMOR = 0;
constexpr int GEAR_HELMET = 1;
constexpr int GEAR_UTILITY = 2;
// Only the first two destinations can be entered from the terminal today.
constexpr int SELECTABLE_ROUTES = 2;
constexpr int HARD_NEEDS_EXTRACTS = 1;

// Rarity steps of a worn piece (1..4), or 0 when the slot is empty.
int wornSteps(const Profile& profile, int slot) {
    const LoadoutGear& g = profile.gear[static_cast<std::size_t>(slot)];
    // The added 1 keeps a worn piece of the lowest tier apart from an empty slot.
    return g.equipped ? rarityTier(g.rarity) + 1 : 0;
}

}  // namespace

int clampedExpansionLevel(int fromService) { return std::clamp(fromService, 0, MAX_EXPANSION_LEVEL); }

int safeRoomGridWidth(int expansionLevel) {
    // Clamping comes before the multiplication, so a wild count can neither overflow nor shrink
    // the grid: the width runs from 20 to 20 + 8 * 3 = 44.
    return SAFE_ROOM_GRID_BASE_WIDTH + SAFE_ROOM_GRID_COLUMNS_PER_EXPANSION * clampedExpansionLevel(expansionLevel);
}

bool deploymentRouteAvailable(int route, bool admin, bool signal) {
    // The range check comes first, so even an admin cannot choose a route beyond the selectable
    // ones.
    if (route < 0 || route >= SELECTABLE_ROUTES) return false;
    return admin || signal;
}

bool deploymentRouteUnlocked(int route, bool admin, const Profile& profile) {
    // The admin bypass covers the selectable routes only; for others an admin needs the module
    // levels like anyone else. Unlocked is therefore not the same as available, and a caller that
    // needs both must ask both.
    if (admin && route >= 0 && route < SELECTABLE_ROUTES) return true;
    const DeploymentDestination& d = deploymentDestination(route);
    return profile.teleporterLevel >= d.teleporterLevel && profile.safeRoomLevel >= d.safeRoomLevel;
}

std::array<bool, 3> difficultyUnlocks(bool admin, const Profile& profile) {
    // Hard opens by completed extracts and hero by level, independently, so hero can be open while
    // hard is still shut.
    return {true, admin || profile.extracts >= HARD_NEEDS_EXTRACTS, admin || profile.level >= HERO_LEVEL_REQUIRED};
}

int unspentSkillPoints(const Profile& profile) {
    int spent = 0;
    for (const std::uint8_t rank : profile.skillRanks) spent += rank;
    // Level 1 grants no point: level 10 with 4 ranks spent leaves 10 - 1 - 4 = 5. More ranks than
    // the level allows show as 0.
    return std::max(0, profile.level - 1 - spent);
}

std::string safeRoomTitle(bool online, bool owner, const std::string& ownerName, int safeRoomLevel) {
    const std::string level = std::to_string(safeRoomLevel);
    if (!online) return "SAFE ROOM LV" + level + " // B-07";
    // A visitor is told it is the room's level: the owner's own level is another number.
    if (!owner) return "VISITING " + ownerName + " // SAFE ROOM LV" + level;
    return "YOUR SAFE ROOM // LV" + level;
}

std::string visitBanner(bool owner, const std::string& ownerName, bool ownerInParty) {
    if (owner) return "YOUR SAFE ROOM // LIVE";
    return "VISITING " + ownerName + (ownerInParty ? " // PARTY SAFE ROOM" : " // SAFE ROOM");
}

int weaponKindOfSkin(int skinId) {
    // Ids not listed here count as rifle skins, so a new pistol or shotgun skin must be added or
    // it is drawn on the rifle.
    switch (skinId) {
        case 312:
            return 0;
        case 302:
        case 303:
        case 305:
        case 306:
        case 309:
            return 2;
        default:
            return 1;
    }
}

const char* weaponWordOfKind(int kind) {
    if (kind == 0) return "PISTOL";
    if (kind == 2) return "SHOTGUN";
    return "RIFLE";
}

std::string cosmeticSourceTag(const std::string& source) {
    if (source == "alpha_tester") return "ALPHA EXCLUSIVE";
    if (source == "achievement") return "ACHIEVEMENT";
    if (source == "requisition") return "REQUISITION";
    if (source == "event") return "SESSION EVENT";
    if (source.empty()) return "OWNED";
    // An unknown source is shown as received, so the player still sees where the item came from.
    return "OWNED // " + source;
}

int gearDamageReductionPct(const Profile& profile, const VariantStats& gearVariants) {
    // Armor gives 6% a step and a helmet 2.5%. The two are summed before rounding so that the half
    // percents are not rounded apart: armor 3 and helmet 2 make 0.18 + 0.05, shown as 23 before
    // variants.
    const double worn = 0.06 * wornSteps(profile, GEAR_ARMOR) + 0.025 * wornSteps(profile, GEAR_HELMET);
    return static_cast<int>(std::lround(100.0 * worn)) + gearVariants.damageReductionPct;
}

int gearMoveSpeedPct(const Profile& profile, const VariantStats& gearVariants) {
    // lround takes halves away from zero, so one step adds 3 and two steps add 5.
    return gearVariants.moveSpeedPct + static_cast<int>(std::lround(2.5 * wornSteps(profile, GEAR_UTILITY)));
}

int gearNoisePct(const Profile& profile, const VariantStats& gearVariants) {
    // The utility piece that adds speed also adds noise, 6 points a step.
    return gearVariants.noisePct + static_cast<int>(std::lround(6.0 * wornSteps(profile, GEAR_UTILITY)));
}

std::string signedPercentText(int pct) {
    const std::string sign = pct > 0 ? "+" : "";  // a negative number brings its own "-"
    return sign + std::to_string(pct) + "%";
}

int styleLockerPageCount(int entries) {
    // Rounds entries + 1 rows up to whole pages: 8 entries fill one page with the fixed row, 9
    // need a second, and 18 need (18 + 9) / 9 = 3.
    return entries > STYLE_LOCKER_ROWS_PER_PAGE - 1 ? (entries + STYLE_LOCKER_ROWS_PER_PAGE) / STYLE_LOCKER_ROWS_PER_PAGE
                                                     : 1;
}

std::array<int, 2> styleLockerPageRows(int page, int entries) {
    if (page < 0) return {0, 0};
    const int first = page * STYLE_LOCKER_ROWS_PER_PAGE;
    // The + 1 is the fixed first row. With 10 entries there are rows 0 to 10, so page 1 is {9,
    // 11}, and page 2 starts at 18, past the end, and gives {18, 18}.
    const int end = std::min(first + STYLE_LOCKER_ROWS_PER_PAGE, entries + 1);
    if (first >= end) return {first, first};
    return {first, end};
}

}  // namespace vn
