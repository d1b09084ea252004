#include "render/hud_paint.h"

namespace vn::paint {

void fill(const Renderer3DGL& r, float x, float y, float w, float h, Rgba c) {
    r.hudRect(x, y, w, h, c.r, c.g, c.b, c.a, false);
}

void frameRect(const Renderer3DGL& r, float x, float y, float w, float h, Rgba c) {
    r.hudRect(x, y, w, h, c.r, c.g, c.b, c.a, true);
}

void box(const Renderer3DGL& r, float x, float y, float w, float h, Rgba fillColor, Rgba outline) {
    fill(r, x, y, w, h, fillColor);
    frameRect(r, x, y, w, h, outline);
}

void text(const Renderer3DGL& r, const std::string& s, float x, float y, float scale, Rgba c) {
    r.hudText(s, x, y, scale, c.r, c.g, c.b, c.a);
}

}  // namespace vn::paint
