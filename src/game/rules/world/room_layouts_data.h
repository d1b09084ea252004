// The hand-drawn room layouts as data: one character map per room plus its floor rectangles
// and overlay marks, and the map character -> object code table. The data source is generated
// by tools/extract_room_layouts.py; the builders in room_layouts.cpp read it and never fail
// (an unknown map character is left empty).
#pragma once

#include <cstddef>
#include <cstdint>

namespace vn {

// A second floor code over the inclusive tile rectangle x0..x1, y0..y1.
struct FloorRect {
    std::uint8_t code;
    int x0, x1, y0, y1;
};

struct OverlayMark {
    std::uint8_t code;
    int x, y;
};

struct MapCharCode {
    char ch;
    std::uint8_t code;
};

// One layout: map rows are "YY " followed by the tiles from x = firstX rightwards.
struct RoomLayout {
    const char* name;
    const char* map;
    int firstX;
    std::uint8_t floorCode;
    const FloorRect* floorRects;
    std::size_t floorRectCount;
    const OverlayMark* overlayMarks;
    std::size_t overlayMarkCount;
};

// Entries 0..10 are the facility rooms in order, entry 11 the PvP arena.
inline constexpr std::size_t ROOM_LAYOUT_COUNT = 12;
inline constexpr std::size_t PVP_ARENA_LAYOUT = 11;

extern const RoomLayout ROOM_LAYOUTS[ROOM_LAYOUT_COUNT];
extern const MapCharCode MAP_CHAR_CODES[];
extern const std::size_t MAP_CHAR_CODE_COUNT;

}  // namespace vn
