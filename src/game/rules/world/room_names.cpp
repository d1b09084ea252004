// The display names of the facility rooms and of their lunar outpost counterparts.
#include "game/rules/world/room_names.h"

#include <array>

namespace vn {
namespace {

// Indexed by the WarehouseRoom value, so the order must follow the room numbers. The array's size
// rejects a surplus name at compile time, but a missing one would leave a null pointer at the end.
constexpr std::array<const char*, WAREHOUSE_ROOM_COUNT> WAREHOUSE_ROOM_NAMES = {
    "INSERTION BAY",   "STORAGE A",       "SECURITY CHECK", "CARGO SPINE",
    "PROCESSING HALL", "BIO CONTAINMENT", "SERVICE TUNNELS", "POWER SUBSTATION",
    "SECRET ARMORY",   "RELAY ANTECHAMBER", "BLACK RELAY CORE"};

constexpr std::array<const char*, WAREHOUSE_ROOM_COUNT> LUNAR_ROOM_NAMES = {
    "LUNAR AIRLOCK", "REGOLITH STORAGE",    "PRESSURE CONTROL", "HABITAT SPINE",
    "HELIUM-3 PROCESSING", "CRYO LAB",      "MAINTENANCE TUNNELS", "FUSION SUBSTATION",
    "LUNAR ARMORY",  "COMMS ARRAY",         "LUNAR RELAY CORE"};

}  // namespace

const char* warehouseRoomName(WarehouseRoom room) {
    const int index = static_cast<int>(room);
    // Tested before the cast to an unsigned index, where a negative value would wrap to a huge
    // one.
    if (index < 0 || index >= WAREHOUSE_ROOM_COUNT) return "WAREHOUSE 13";
    return WAREHOUSE_ROOM_NAMES[static_cast<std::size_t>(index)];
}

const char* lunarRoomName(int room) {
    // lunarRoomView passes -1 for a room outside 0..10 and so gets this general name.
    if (room < 0 || room >= WAREHOUSE_ROOM_COUNT) return "LUNAR OUTPOST";
    return LUNAR_ROOM_NAMES[static_cast<std::size_t>(room)];
}

}  // namespace vn
