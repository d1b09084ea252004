// The safe room's floor plan: the eight station modules (keys, names, default spots and the
// boxes they block), where each stands once the online layout is applied, which station the
// operative is close enough to use, and where the operative may stand. Positions of modules
// are in tiles, the operative's in world units (32 per tile). Pure functions; nothing fails.
#pragma once

#include <array>
#include <vector>

#include "core/online_records.h"
#include "core/profile.h"
#include "core/vec2.h"

namespace vn {

inline constexpr int SAFE_MODULE_COUNT = 8;
inline constexpr int SAFE_MODULE_LOCKER = 0;
inline constexpr int SAFE_MODULE_WORKBENCH = 1;
inline constexpr int SAFE_MODULE_DEPLOYMENT = 2;
inline constexpr int SAFE_MODULE_UPGRADE = 3;
inline constexpr int SAFE_MODULE_FABRICATOR = 4;
inline constexpr int SAFE_MODULE_RESEARCH = 5;
inline constexpr int SAFE_MODULE_MED_BAY = 6;
inline constexpr int SAFE_MODULE_POWER_CORE = 7;

extern const std::array<const char*, SAFE_MODULE_COUNT> SAFE_MODULE_KEYS;
extern const std::array<const char*, SAFE_MODULE_COUNT> SAFE_MODULE_NAMES;

inline constexpr float SAFE_ROOM_TILE = 32.0f;
// Usable width in tiles of the base room, and what each extra room adds.
inline constexpr float SAFE_ROOM_WIDTH_TILES = 18.75f;
inline constexpr float SAFE_ROOM_EXTRA_ROOM_TILES = 8.0f;
inline constexpr float SAFE_ROOM_DEPTH_TILES = 9.75f;
// How near the operative must stand to use a station (the pad is wider).
inline constexpr float STATION_REACH = 46.0f;
inline constexpr float DEPLOYMENT_PAD_REACH = 62.0f;
// Where a fresh room puts the operative.
inline constexpr Vec2 SAFE_ROOM_SPAWN{320.0f, 176.0f};

// What the floor plan depends on. extraRooms counts only while signed in with a safe-room
// visit active; elsewhere the base room stands alone.
struct SafeRoomLayout {
    const std::vector<OnlineModulePlacement>& placements;
    const Profile& profile;
    int extraRooms = 0;
    // Set while visiting someone else's room: its stations stand by its levels, while the
    // profile keeps the visitor's own.
    const OnlineModuleLevels* visitedRoom = nullptr;
};

// The module levels of the room the operative stands in: the visited room's, else the profile's.
OnlineModuleLevels safeRoomLevelsShown(const SafeRoomLayout& layout);

// Usable width in tiles for this many extra rooms.
float safeRoomWidthTiles(int extraRooms);

// The fabricator needs its first level and the research station base level 3; the rest always stand.
bool safeModulePresent(const SafeRoomLayout& layout, int module);

// The module's placement: the first layout record with its key when its position lies inside
// the room, else the default spot with rotation 0. module is clamped to 0..7.
OnlineModulePlacement safeRoomModulePlacement(const SafeRoomLayout& layout, int module);

// 0 when no station is in reach of the operative at pos, else station index + 1; the nearest
// wins and the lower index on a tie. The med bay and the power core are never used this way.
int safeRoomFocus(const SafeRoomLayout& layout, Vec2 pos);

// May the operative stand at pos (world units)?
bool safeRoomCanStand(const SafeRoomLayout& layout, Vec2 pos);

// The spawn spot when it is free, else the first free tile centre scanning rows 2..9 and
// columns 3..16; the spawn spot again when none is free.
Vec2 safeRoomSpawnPoint(const SafeRoomLayout& layout);

// How far beside the owner's spot a visitor arrives: two and a half tiles, so the two name
// labels over the heads (a tile or two wide each) stand apart.
inline constexpr float SAFE_ROOM_VISITOR_SPACING = 80.0f;
// Where a visitor arrives: beside the spawn spot, where the owner stands on arrival, to the
// right, else the left, below or above, whichever it may stand on first; the spawn spot when none.
Vec2 safeRoomVisitorSpot(const SafeRoomLayout& layout);

}  // namespace vn
