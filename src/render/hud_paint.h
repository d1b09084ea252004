// The few paint calls the safe-room panels and maps are built from: a filled rectangle, an
// outline, the two together, and a line of HUD text, each in one RGBA colour. Thin wrappers over
// the renderer's HUD calls; they need the HUD projection set up and cannot fail.
#pragma once

#include <string>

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

// A status strip: one line from x on a box of its own, STATUS_STRIP_H tall, so it reads over the
// world or an open panel; a line too long to end by right is drawn smaller.
void statusStrip(const Renderer3DGL& r, const std::string& line, float x, float y, float right);

// The knife picture of a melee item in the square cell (x, y, s), by its melee icon index.
void meleePicture(const Renderer3DGL& r, int meleeIcon, float x, float y, float s);

}  // namespace vn::paint
