// The canvas pass and the four primitives of the interface: rectangles, sprite frames, shadowed
// text lines and their measure. Immediate mode, no allocation unless a test records the calls.
#include "render/hud_canvas.h"

#include <SDL3/SDL_opengl.h>

#include <algorithm>

namespace vn {

namespace {

// hudGlyphAt works out texture corners from these sizes alone, so they must agree with the layout
// of the font texture.
constexpr int ATLAS_CELL_W = 48;
constexpr int ATLAS_CELL_H = 56;
constexpr int ATLAS_CELLS_PER_ROW = 16;
constexpr int BITMAP_CELL_W = 12;
constexpr int BITMAP_CELL_H = 18;
// Narrower than HUD_BITMAP_ADVANCE (5.9), which leaves a gap of 0.35 between letters at scale 1.
constexpr float BITMAP_GLYPH_W = 5.55f;
constexpr float BITMAP_GLYPH_H = 8.85f;
constexpr float BITMAP_SHADOW = 0.55f;

void texturedQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
    glBegin(GL_QUADS);
    glTexCoord2f(u0, v0);
    glVertex2f(x0, y0);
    glTexCoord2f(u1, v0);
    glVertex2f(x1, y0);
    glTexCoord2f(u1, v1);
    glVertex2f(x1, y1);
    glTexCoord2f(u0, v1);
    glVertex2f(x0, y1);
    glEnd();
}

}  // namespace

// The view points into the renderer's own tables and character map, so use it at once and do not
// keep it past a font change.
HudFontView hudFontView(const Renderer3DGL& r) {
    HudFontView v;
    v.atlas = r.systemFontReady && !r.fontCharMap.empty();
    v.texW = r.uiFontTexture.width;
    v.texH = r.uiFontTexture.height;
    v.advance = r.glyphAdvance.data();
    v.width = r.glyphWidth.data();
    v.glyphHeight = r.glyphHeight;
    v.charMap = r.fontCharMap;
    return v;
}

// Scales the font's glyph height to one line height: 42.4 texels at s = 1 gives 0.25 units per
// texel. Heights of 1 or less count as 1, which avoids dividing by zero.
float hudTexelScale(const HudFontView& font, float s) {
    const float k = font.glyphHeight > 1.0f ? HUD_LINE_HEIGHT / font.glyphHeight : HUD_LINE_HEIGHT;
    return k * s;
}

HudGlyph hudGlyphAt(const HudFontView& font, char32_t c, float pen, float y, float s) {
    HudGlyph g;
    const int i = hudGlyphIndex(c);
    const float texW = static_cast<float>(std::max(font.texW, 1));
    const float texH = static_cast<float>(std::max(font.texH, 1));
    if (font.atlas) {
        const float p = hudTexelScale(font, s);
        // Four extra texels leave room round the glyph, and the cap at the cell size keeps the
        // quad from sampling the next cell.
        const float cellH = std::min(font.glyphHeight + 4.0f, static_cast<float>(ATLAS_CELL_H));
        // Column and row of the glyph's cell: index 18 is column 2 of row 1, so its corner is at
        // texel (96, 56).
        const float cx = static_cast<float>((i % ATLAS_CELLS_PER_ROW) * ATLAS_CELL_W);
        const float cy = static_cast<float>((i / ATLAS_CELLS_PER_ROW) * ATLAS_CELL_H);
        const float sw = std::clamp(font.width[i] + 4.0f, 5.0f, static_cast<float>(ATLAS_CELL_W));
        g.drawn = true;
        g.x0 = pen;
        g.y0 = y;
        g.x1 = pen + p * sw;
        g.y1 = y + p * cellH;
        g.u0 = cx / texW;
        g.u1 = (cx + sw) / texW;
        g.v0 = cy / texH;
        g.v1 = (cy + cellH) / texH;
        // The shadow shrinks with the text down to a floor of 0.35, reached just below scale 0.57.
        g.shadow = std::max(0.35f, 0.62f * s);
        // The pen moves by the font's own advance, not by the padded quad width, and hudTextWidth
        // adds up the same values.
        g.advance = p * font.advance[i];
        return g;
    }
    // Set before the lookup, so a character missing from the map still takes its space and the
    // measured width stays true.
    g.advance = HUD_BITMAP_ADVANCE * s;
    const std::size_t k = font.charMap.find(hudBitmapCharacter(i));
    if (k == std::string_view::npos) return g;
    g.drawn = true;
    g.x0 = pen;
    g.y0 = y;
    g.x1 = pen + BITMAP_GLYPH_W * s;
    g.y1 = y + BITMAP_GLYPH_H * s;
    // The bitmap font is a single row in the order of the character map: position 3 covers texels
    // 36 to 48.
    g.u0 = static_cast<float>(BITMAP_CELL_W * k) / texW;
    g.u1 = static_cast<float>(BITMAP_CELL_W * k + BITMAP_CELL_W) / texW;
    g.v0 = 0.0f;
    g.v1 = std::min(static_cast<float>(BITMAP_CELL_H) / texH, 1.0f);
    g.shadow = BITMAP_SHADOW;
    return g;
}

// Must be paired with endHudCanvas, which pops the two matrices pushed here.
void Renderer3DGL::beginHudCanvas() const {
    if (!uiDrawsGl(*this)) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    // With y pointing down the quads wind clockwise on screen, which culling under GL's default
    // front face would drop.
    glDisable(GL_CULL_FACE);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Outlines are one pixel whatever width the 3D pass left behind.
    glLineWidth(1.0f);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Bottom is 360 and top is 0, so the origin is the top left corner and y grows downwards.
    glOrtho(0.0, HUD_CANVAS_W, HUD_CANVAS_H, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void Renderer3DGL::endHudCanvas(bool restoreSceneAlphaFunc) const {
    if (!uiDrawsGl(*this)) return;
    // Relies on the modelview stack still being current, as beginHudCanvas left it; code in
    // between that changes the matrix mode must change it back.
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    // These switches are turned on whatever they were before the canvas. Lighting and fog stay
    // off, so a later pass that needs them must enable them itself.
    glEnable(GL_ALPHA_TEST);
    if (restoreSceneAlphaFunc) glAlphaFunc(GL_GREATER, 0.035f);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
}

void Renderer3DGL::hudRect(float x, float y, float w, float h, float r, float g, float b, float a,
                           bool outline) const {
    // Recorded before the GL test, so a record-only log works without a context.
    if (uiLog) {
        UiDrawRecord rec;
        rec.kind = UiDrawKind::Rect;
        rec.x = x, rec.y = y, rec.w = w, rec.h = h;
        rec.color = {r, g, b, a};
        rec.outline = outline;
        uiLog->records.push_back(std::move(rec));
    }
    if (!uiDrawsGl(*this)) return;
    glDisable(GL_TEXTURE_2D);
    glColor4f(r, g, b, a);
    glBegin(outline ? GL_LINE_LOOP : GL_QUADS);
    glVertex2f(x, y);
    glVertex2f(x + w, y);
    glVertex2f(x + w, y + h);
    glVertex2f(x, y + h);
    glEnd();
}

void Renderer3DGL::hudSprite(const GLTexture& texture, int frame, int frameWidth, int frameHeight, float x, float y,
                             float w, float h, float alpha) const {
    // Comes before the recording, so a texture that is not loaded leaves no record. The frame
    // width test also guards the divisions below.
    if (texture.id == 0 || texture.width <= 0 || texture.height <= 0 || frameWidth <= 0) return;
    int first = 0;
    if (frame >= 0) {
        const int frameCount = std::max(texture.width / frameWidth, 1);
        // Frames lie side by side, and a number past the end shows the last one: 128 texels at 32
        // a frame hold four, so frame 9 starts at texel 96. A negative frame shows the first.
        first = std::min(frame, frameCount - 1) * frameWidth;
    }
    if (uiLog) {
        UiDrawRecord rec;
        rec.kind = UiDrawKind::Sprite;
        rec.x = x, rec.y = y, rec.w = w, rec.h = h;
        rec.color = {1.0f, 1.0f, 1.0f, alpha};
        rec.index = first / frameWidth;
        rec.texture = texture.id;
        uiLog->records.push_back(std::move(rec));
    }
    if (!uiDrawsGl(*this)) return;
    const float texW = static_cast<float>(texture.width);
    const float texH = static_cast<float>(texture.height);
    const float uL = static_cast<float>(first) / texW;
    const float uR = static_cast<float>(first + frameWidth) / texW;
    const float vB = static_cast<float>(frameHeight) / texH;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4f(1.0f, 1.0f, 1.0f, alpha);
    texturedQuad(x, y, x + w, y + h, uL, 0.0f, uR, vB);
    glDisable(GL_TEXTURE_2D);
}

void Renderer3DGL::hudText(const std::string& text, float x, float y, float scale, float r, float g, float b,
                           float a) const {
    // The record keeps the scale as passed, while its width and height come from the clamped one.
    const float s = std::max(scale, HUD_MIN_TEXT_SCALE);
    if (uiLog) {
        UiDrawRecord rec;
        rec.kind = UiDrawKind::Text;
        rec.x = x, rec.y = y;
        rec.w = hudTextWidth(text, scale);
        rec.h = HUD_LINE_HEIGHT * s;
        rec.scale = scale;
        rec.color = {r, g, b, a};
        rec.text = text;
        uiLog->records.push_back(std::move(rec));
    }
    if (!uiDrawsGl(*this)) return;
    // Tested after recording, so text is logged even when no font is loaded.
    if (uiFontTexture.id == 0 || fontCharMap.empty()) return;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, uiFontTexture.id);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    const HudFontView font = hudFontView(*this);
    const float shadowAlpha = a * (systemFontReady ? 0.68f : 0.78f);
    float pen = x;
    forEachHudGlyph(text, [&](int index) {
        const HudGlyph gl = hudGlyphAt(font, uiFontGlyphCode(index), pen, y, s);
        if (gl.drawn) {
            const float d = gl.shadow;
            // Depth testing is off, so draw order decides: the shadow goes first and the glyph
            // covers it.
            glColor4f(0.0f, 0.0f, 0.0f, shadowAlpha);
            texturedQuad(gl.x0 + d, gl.y0 + d, gl.x1 + d, gl.y1 + d, gl.u0, gl.v0, gl.u1, gl.v1);
            glColor4f(r, g, b, a);
            texturedQuad(gl.x0, gl.y0, gl.x1, gl.y1, gl.u0, gl.v0, gl.u1, gl.v1);
        }
        // Also moves on for a glyph that was not drawn, which leaves a blank of its width.
        pen += gl.advance;
    });
    glDisable(GL_TEXTURE_2D);
}

// Must choose the font and clamp the scale as hudText does, or fitted and centred text would drift
// from what is drawn.
float Renderer3DGL::hudTextWidth(const std::string& text, float scale) const {
    const float s = std::max(scale, HUD_MIN_TEXT_SCALE);
    if (systemFontReady && !fontCharMap.empty()) {
        const float p = hudTexelScale(hudFontView(*this), s);
        float width = 0.0f;
        forEachHudGlyph(text, [&](int index) { width += glyphAdvance[static_cast<std::size_t>(index)] * p; });
        return width;
    }
    // Counts characters, not bytes: ten characters at scale 1 measure 59 units, even if some take
    // several bytes in UTF-8.
    return static_cast<float>(hudGlyphCount(text)) * HUD_BITMAP_ADVANCE * s;
}

std::string partyReadyHeading(int ready, int members) {
    return "PARTY // READY " + std::to_string(ready) + "/" + std::to_string(members);
}

}  // namespace vn
