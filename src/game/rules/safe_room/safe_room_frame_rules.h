// The numbers the safe-room frame shows that follow from rules rather than copies: the room
// size by extra rooms, the deployment route and difficulty gates, the room title, unspent skill
// points, and the character panel's gear figures and style-locker pages. (The upgrade grid's
// expansion bar has its own rule, in station_screens.h.)
// The service sends the extra-room count unchecked, so every reader goes through
// clampedExpansionLevel before it sizes anything.
#pragma once

#include <array>
#include <string>

#include "core/item_variants.h"
#include "core/profile.h"

namespace vn {

inline constexpr int MAX_EXPANSION_LEVEL = 3;
inline constexpr int SAFE_ROOM_GRID_BASE_WIDTH = 20;
inline constexpr int SAFE_ROOM_GRID_COLUMNS_PER_EXPANSION = 8;
inline constexpr int SAFE_ROOM_GRID_HEIGHT = 11;

// The service's extra-room count brought into 0..3.
int clampedExpansionLevel(int fromService);
// Tiles a row of the safe-room grid for that many extra rooms (clamped first).
int safeRoomGridWidth(int expansionLevel);

// Whether the route can be chosen now, and whether module levels allow it.
bool deploymentRouteAvailable(int route, bool admin, bool signal);
bool deploymentRouteUnlocked(int route, bool admin, const Profile& profile);
// Normal, hard, hero.
std::array<bool, 3> difficultyUnlocks(bool admin, const Profile& profile);

// Level - 1 - ranks spent, never below 0.
int unspentSkillPoints(const Profile& profile);

// "SAFE ROOM LV<n> // B-07" offline; online "YOUR SAFE ROOM // LV<n>" or
// "VISITING <owner> // SAFE ROOM LV<n>", with the level of the room shown.
std::string safeRoomTitle(bool online, bool owner, const std::string& ownerName, int safeRoomLevel);
// The banner on entering an online room: "YOUR SAFE ROOM // LIVE", or a visit that names the
// party only when the owner is in this player's party.
std::string visitBanner(bool owner, const std::string& ownerName, bool ownerInParty);

// Held weapon a weapon skin is drawn on: 0 pistol, 2 shotgun, 1 rifle.
int weaponKindOfSkin(int skinId);
// "PISTOL", "RIFLE" or "SHOTGUN" for that kind.
const char* weaponWordOfKind(int kind);
// How an owned cosmetic came to the player, as the style locker tags it.
std::string cosmeticSourceTag(const std::string& source);

// Character panel gear figures in percent, worn pieces plus their variants.
int gearDamageReductionPct(const Profile& profile, const VariantStats& gearVariants);
int gearMoveSpeedPct(const Profile& profile, const VariantStats& gearVariants);
int gearNoisePct(const Profile& profile, const VariantStats& gearVariants);
// A figure's change in percent as the panel reads it: "+5%", "-5%", and a plain "0%" for none.
std::string signedPercentText(int pct);

// Style locker lists run nine rows a page after a fixed first row; entries counts the rest.
inline constexpr int STYLE_LOCKER_ROWS_PER_PAGE = 9;
int styleLockerPageCount(int entries);
// Row numbers [first, end) of a page; empty past the list.
std::array<int, 2> styleLockerPageRows(int page, int entries);

}  // namespace vn
