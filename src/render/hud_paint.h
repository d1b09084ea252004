// The few paint calls the safe-room panels and maps are built from: a filled rectangle, an
// outline, the two together, and a line of HUD text, each in one RGBA colour. Thin wrappers over
// the renderer's HUD calls; they need the HUD projection set up and cannot fail.
#pragma once

#include <string>

#include "core/hud_layout.h"
#include "render/renderer3d_gl.h"

namespace vn::paint {

struct Rgba {
    float r, g, b, a;
};

void fill(const Renderer3DGL& r, float x, float y, float w, float h, Rgba c);
void frameRect(const Renderer3DGL& r, float x, float y, float w, float h, Rgba c);
// A filled rectangle with its outline on top.
void box(const Renderer3DGL& r, float x, float y, float w, float h, Rgba fillColor, Rgba outline);
void text(const Renderer3DGL& r, const std::string& s, float x, float y, float scale, Rgba c);

// The same over a box of the shared canvas layout, whose bounds are inclusive: it is drawn
// x1 - x0 wide and y1 - y0 high, the span the click rules take.
void fill(const Renderer3DGL& r, const CanvasRect& at, Rgba c);
void box(const Renderer3DGL& r, const CanvasRect& at, Rgba fillColor, Rgba outline);
// A line of small text on a line box of the canvas layout (a status line, a note): drawn from the
// box's corner, and smaller when it would run past the box's right edge.
void lineText(const Renderer3DGL& r, const std::string& s, const CanvasRect& line, float scale, Rgba c);
// A tab or side switch over such a box: the one on show lit and outlined bright, the others dim.
inline constexpr Rgba TAB_SHOWN_FILL{0.06f, 0.16f, 0.13f, 0.98f}, TAB_SHOWN_EDGE{0.74f, 0.90f, 0.70f, 1.0f};
inline constexpr Rgba TAB_HIDDEN_FILL{0.015f, 0.04f, 0.035f, 0.98f}, TAB_HIDDEN_EDGE{0.30f, 0.45f, 0.38f, 1.0f};
void switchTab(const Renderer3DGL& r, const CanvasRect& at, bool shown);
// The renderer's labelled button over such a box, lit with its choice (a shown tab or side); the
// keys' focus is marked apart.
void button(const Renderer3DGL& r, const std::string& label, const CanvasRect& at, bool chosen, bool disabled);

// A line as it fits in room units of width: drawn smaller when too wide, down to the smallest HUD
// scale, and cut at a whole character when it is too wide even then.
struct FittedLine {
    std::string text;
    float scale = 1.0f;
};
FittedLine fitLine(const Renderer3DGL& r, const std::string& s, float scale, float room);
// The text whole when it fits `room` at `scale`; else cut, whole characters at a time, until it
// and ".." fit.
std::string cutToWidth(const Renderer3DGL& r, const std::string& s, float scale, float room);

// A status strip: one line from x on a box of its own, STATUS_STRIP_H tall, so it reads over the
// world or an open panel; a line too long to end by right is fitted (fitLine).
void statusStrip(const Renderer3DGL& r, const std::string& line, float x, float y, float right);

// The knife picture of a melee item in the square cell (x, y, s), by its melee icon index.
void meleePicture(const Renderer3DGL& r, int meleeIcon, float x, float y, float s);

}  // namespace vn::paint
