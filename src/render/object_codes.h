// The codes the frames carry to the renderer: the world road of a frame, the object code of a
// grid cell (a room grid of the facility or the lunar outpost) and the station panel a safe-room
// frame shows. Some object codes look different on the moon; the comment gives that look.
#pragma once

#include <cstdint>

namespace vn {

// World roads of the renderer (Scene3DGLFrame::worldKind).
inline constexpr std::uint8_t WORLD_KIND_FACILITY = 0;
inline constexpr std::uint8_t WORLD_KIND_SAFE_ROOM = 1;
inline constexpr std::uint8_t WORLD_KIND_LUNAR = 2;

// Object codes of a grid cell (Scene3DGLFrame::objectCodes); 0 is an empty cell.
enum ObjectCode : std::uint8_t {
    OBJECT_NONE = 0,
    OBJECT_WALL = 16,
    OBJECT_WALL_PLATED = 17,   // moon: a bulkhead that leaves only its base when cut away
    OBJECT_LOW_WALL = 18,      // moon: supply cabinet
    OBJECT_LOW_WALL_ALT = 19,
    OBJECT_COOLANT_CANISTER = 20,
    OBJECT_FUEL_CANISTER = 21,
    OBJECT_TERMINAL = 22,
    OBJECT_GENERATOR = 23,
    OBJECT_STEEL_CRATE = 24,   // moon: slow floor fan
    OBJECT_FURNACE = 25,
    OBJECT_RAILING = 26,
    OBJECT_TERMINAL_LIT = 27,
    OBJECT_STEEL_CRATE_ALT = 28,
    OBJECT_RAILING_ALT = 29,
    OBJECT_BEACON = 30,        // a spinning warning light
    OBJECT_EXIT_PAD = 31,
    OBJECT_EXIT_DOOR = 49,     // a wall block with a door frame
    OBJECT_DOORWAY = 50,       // an opening in an inner wall
    OBJECT_RELAY_OFF = 51,
    OBJECT_RELAY_ON = 52,
    OBJECT_AIRLOCK = 53,       // moon: wall block with a cyan-lit door frame
    OBJECT_AIRLOCK_SEALED = 54,  // moon: wall block with a red-lit door frame
    OBJECT_LOCKERS = 55,
    OBJECT_TABLE = 56,         // moon: console
    OBJECT_WALL_BLOCK = 57,
    OBJECT_LAMP_POST = 58,     // moon: wall lamp
    OBJECT_SHELF = 59,
    OBJECT_PALLET = 60,
    OBJECT_FORKLIFT = 61,      // drawn from its corner cell; 80..82 are the rest of it
    OBJECT_GRATE_TABLE = 62,
    OBJECT_FLOOR_FAN = 63,     // moon: fast floor fan
    OBJECT_SPARKING_CABLE = 66,
    OBJECT_PUMP = 67,
    OBJECT_FLOOR_DRAIN = 68,
    OBJECT_FLOOR_ARROW = 69,
    OBJECT_BARREL = 70,
    OBJECT_RUSTED_CRATE = 71,
    OBJECT_TABLE_DARK = 72,
    OBJECT_GLASS_PANE = 73,
    OBJECT_LOCKERS_LIT = 74,
    OBJECT_ACID_VAT = 75,
    OBJECT_SHELF_PANELED = 76,
    OBJECT_PALLET_JACK = 77,
    OBJECT_FORKLIFT_PART_A = 80,
    OBJECT_FORKLIFT_PART_B = 81,
    OBJECT_FORKLIFT_PART_C = 82,
    OBJECT_SHELF_ALT = 83,
};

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
