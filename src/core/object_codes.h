// The codes shared by the game's rules and the renderer: the world road of a frame, the rooms of a
// run, the object and overlay codes of a room grid tile (facility or lunar outpost) and the
// station panel a safe-room frame shows. Some object codes look different on the moon; the comment gives that look.
#pragma once

#include <cstdint>

namespace vn {

// World roads of the renderer (Scene3DGLFrame::worldKind).
inline constexpr std::uint8_t WORLD_KIND_FACILITY = 0;
inline constexpr std::uint8_t WORLD_KIND_SAFE_ROOM = 1;
inline constexpr std::uint8_t WORLD_KIND_LUNAR = 2;

// The eleven rooms of a facility run, west to east; a lunar run has one counterpart of each at
// the same index (Scene3DGLFrame::lunarRoom). Values above BlackRelayCore are possible
// (they build an empty walled room).
enum class WarehouseRoom : std::int32_t {
    InsertionBay = 0,
    StorageA = 1,
    SecurityCheck = 2,
    CargoSpine = 3,
    ProcessingHall = 4,
    BioContainment = 5,
    ServiceTunnels = 6,
    PowerSubstation = 7,
    SecretArmory = 8,
    RelayAntechamber = 9,
    BlackRelayCore = 10,
};

// The power nodes (relays) a facility run restores, counted by GameplayCoreState::powerNodesOnline
// and Scene3DGLFrame::objectiveStage, one bit each in a co-op mission's relay mask.
inline constexpr int FACILITY_POWER_NODES = 3;

// Object codes of a grid tile (World::objects, Scene3DGLFrame::objectCodes); 0 is an empty tile.
enum ObjectCode : std::uint8_t {
    OBJECT_NONE = 0,
    OBJECT_WALL = 16,
    OBJECT_WALL_PLATED = 17,   // moon: a bulkhead that leaves only its base when cut away
    OBJECT_LOW_WALL = 18,      // moon: supply cabinet
    OBJECT_LOW_WALL_ALT = 19,
    OBJECT_COOLANT_CANISTER = 20,  // breakable, 2 hits
    OBJECT_FUEL_CANISTER = 21,     // breakable, 2 hits
    OBJECT_TERMINAL = 22,
    OBJECT_GENERATOR = 23,
    OBJECT_STEEL_CRATE = 24,   // moon: slow floor fan
    OBJECT_FURNACE = 25,
    OBJECT_RAILING = 26,
    OBJECT_TERMINAL_LIT = 27,
    OBJECT_STEEL_CRATE_ALT = 28,
    OBJECT_RAILING_ALT = 29,
    OBJECT_BEACON = 30,        // a spinning warning light
    OBJECT_EXIT_PORTAL_PAD = 31,
    OBJECT_EXIT = 49,                    // an exit in the outer wall: a wall block with a door frame
    OBJECT_DOORWAY = 50,                 // an opening in an inner wall
    OBJECT_RELAY_TERMINAL_OFFLINE = 51,  // a power relay not yet activated
    OBJECT_RELAY_TERMINAL_ONLINE = 52,
    OBJECT_LAB_DOOR = 53,                // opens once two relays are online; moon: cyan-lit frame
    OBJECT_RETURN_WING_DOOR = 54,        // opens once the boss is down; moon: red-lit frame
    OBJECT_LOCKERS = 55,
    OBJECT_TABLE = 56,         // moon: console
    OBJECT_WALL_BLOCK = 57,
    OBJECT_SENSOR_POST = 58,   // moon: wall lamp
    OBJECT_SHELF = 59,
    OBJECT_PALLET = 60,
    OBJECT_FORKLIFT_TOP_LEFT = 61,  // the whole forklift is drawn from this quarter
    OBJECT_CONVEYOR = 62,
    OBJECT_FLOOR_FAN = 63,     // moon: fast floor fan
    OBJECT_SPARKING_BOX = 66,
    OBJECT_PUMP = 67,
    OBJECT_FLOOR_DRAIN = 68,
    OBJECT_FLOOR_ARROW = 69,
    OBJECT_BARREL = 70,        // breakable, 3 hits
    OBJECT_RUSTED_CRATE = 71,
    OBJECT_TABLE_DARK = 72,
    OBJECT_GLASS_PANE = 73,    // moon: placed with 5 hits, though it cannot be shot apart
    OBJECT_LOCKERS_LIT = 74,
    OBJECT_LIT_CONTAINER = 75,
    OBJECT_SHELF_PANELED = 76,
    OBJECT_PALLET_JACK = 77,
    OBJECT_FORKLIFT_TOP_RIGHT = 80,
    OBJECT_FORKLIFT_BOTTOM_LEFT = 81,
    OBJECT_FORKLIFT_BOTTOM_RIGHT = 82,
    OBJECT_SHELF_ALT = 83,
};

// Overlay codes of a grid tile (World::overlay, Scene3DGLFrame::overlayCodes); 0 is none.
enum OverlayCode : std::uint8_t {
    OVERLAY_NONE = 0,
    OVERLAY_RUBBLE = 14,  // where a destructible object was shot apart
    OVERLAY_HAZARD_STRIPES_A = 41,
    OVERLAY_HAZARD_STRIPES_B = 43,
    OVERLAY_HAZARD_STRIPES_C = 44,
    OVERLAY_HAZARD_STRIPES_D = 45,
    OVERLAY_CEILING_LAMP = 47,  // laid in rows; a lamp hangs above the tile, no floor decal
    OVERLAY_HAZARD_STRIPES_E = 91,
    OVERLAY_BLOOD_POOL = 92,
    OVERLAY_GRIME = 93,
};

// The overlay codes drawn as yellow hazard stripes; any other decal code gets grey stripes.
constexpr bool isHazardStripes(int code) {
    return code == OVERLAY_HAZARD_STRIPES_A || code == OVERLAY_HAZARD_STRIPES_B || code == OVERLAY_HAZARD_STRIPES_C ||
           code == OVERLAY_HAZARD_STRIPES_D || code == OVERLAY_HAZARD_STRIPES_E;
}

// The codes a lunar cell may show a prop-atlas face for run from here to here.
inline constexpr int FIRST_PROP_CODE = OBJECT_LOW_WALL;
inline constexpr int LAST_PROP_CODE = OBJECT_SHELF_ALT;

// Station panels of the safe room (Scene3DGLFrame::stationKind); 0 shows none.
enum StationCode : std::int32_t {
    STATION_NONE = 0,
    STATION_WORKBENCH = 1,
    STATION_FABRICATION_UNIT = 2,
    STATION_RESEARCH = 3,
    STATION_UPGRADE_GRID = 4,
    STATION_OPERATIVE_LOCKER = 5,
    STATION_SECURE_LOCKER = 6,
};

}  // namespace vn
