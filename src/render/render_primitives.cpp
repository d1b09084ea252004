// The immediate-mode primitives every model and effect is built from: lit boxes, limbs, blob
// shadows, textured sprites, additive glows and floating text labels. Each one that changes
// lighting, culling, texturing or depth writes puts them back, except where noted at the routine.
#include <SDL3/SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/gl_box.h"
#include "render/gl_util.h"
#include "render/hud_canvas.h"
#include "render/renderer3d_gl.h"

namespace vn {

namespace {

}  // namespace

// x and z give the centre of the footprint and y the underside, so the box spans y to y + height.
// Lighting is left as the caller has it. Texturing is switched off and stays off, and the current
// colour stays at r, g, b, so textured drawing after a box has to bind and enable its texture
// again.
void Renderer3DGL::drawBoxAt(float x, float y, float z, float width, float depth, float height, float r, float g,
                             float b) const {
    const float x0 = x - width * 0.5f;
    const float x1 = x + width * 0.5f;
    const float z0 = z - depth * 0.5f;
    const float z1 = z + depth * 0.5f;
    const float yB = y;
    const float yT = y + height;
    glDisable(GL_TEXTURE_2D);
    glColor3f(r, g, b);
    emitBoxQuads(x0, yB, z0, x1, yT, z1);
}

// Takes the absolute height of the upper face, not a thickness: top 0.5 gives a box from 0.02 up
// to 0.5, 0.48 high. A top at or below 0.02 would give a flat or inverted box, so the height is
// held to at least 0.001.
void Renderer3DGL::drawBox(float x, float z, float width, float depth, float top, float r, float g, float b) const {
    drawBoxAt(x, 0.02f, z, width, depth, std::max(top - 0.02f, 0.001f), r, g, b);
}

// The point (x, y, z) is the middle of the limb, not its joint: the box is drawn from -height/2 to
// height/2 around the local origin, so both angles turn it about its centre. A caller swinging a
// limb from a shoulder or hip has to move the centre itself.
void Renderer3DGL::drawVoxelLimb(float x, float y, float z, float width, float depth, float height, float angleXDeg,
                                 float angleZDeg, float r, float g, float b) const {
    glPushMatrix();
    glTranslatef(x, y, z);
    // OpenGL applies the last matrix call to the vertices first, so the limb tilts about z, then
    // about x, and is moved into place last. Swapping the two rotations changes the pose whenever
    // both angles are non-zero.
    if (angleXDeg != 0.0f) glRotatef(angleXDeg, 1.0f, 0.0f, 0.0f);
    if (angleZDeg != 0.0f) glRotatef(angleZDeg, 0.0f, 0.0f, 1.0f);
    drawBoxAt(0.0f, -height * 0.5f, 0.0f, width, depth, height, r, g, b);
    glPopMatrix();
}

// Draws a flat ellipse just above height 0 and below the 0.02 at which drawBox starts its boxes.
// Depth writes are off so the blob can't hide anything drawn after it. The blend function is not
// set here, so alpha follows whatever blending the caller has active.
void Renderer3DGL::drawShadow(float x, float z, float radius, float alpha) const {
    const bool lighting = glIsEnabled(GL_LIGHTING);
    const bool cull = glIsEnabled(GL_CULL_FACE);
    const bool texturing = glIsEnabled(GL_TEXTURE_2D);
    const bool depthMask = depthMaskOn();
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glColor4f(0.0f, 0.0f, 0.0f, alpha);
    glBegin(GL_TRIANGLE_FAN);
    glVertex3f(x, 0.012f, z);
    // Runs to 20 inclusive: the last rim point repeats the angle of the first and closes the fan.
    // The z radius is 0.62 of the x radius, so radius 0.2 reaches 0.2 along x and 0.124 along z.
    for (int i = 0; i <= 20; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 20.0f;
        glVertex3f(x + radius * std::cos(a), 0.012f, z + 0.62f * radius * std::sin(a));
    }
    glEnd();
    glDepthMask(depthMask ? GL_TRUE : GL_FALSE);
    setEnabled(GL_LIGHTING, lighting);
    setEnabled(GL_CULL_FACE, cull);
    setEnabled(GL_TEXTURE_2D, texturing);
}

// Draws one atlas cell as an upright quad facing +z; it does not turn towards the camera. The
// lower edge is fixed at 0.035 and top is an absolute height, not a size. On return texturing is
// off and depth writes are on whatever they were before, so a caller that needs them otherwise
// must save them.
void Renderer3DGL::drawBillboard(const GLTexture& texture, float x, float z, float width, float top, int column,
                                 int row, int cellW, int cellH, float alpha, float r, float g, float b) const {
    if (texture.id == 0 || texture.width <= 0 || texture.height <= 0) return;
    const AtlasCell c = billboardCell(texture.width, texture.height, column, row, cellW, cellH);
    const bool lighting = glIsEnabled(GL_LIGHTING);
    const bool cull = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    bindModulated(texture.id);
    glDisable(GL_CULL_FACE);
    // Sprites standing on the floor hide what lies behind them, so they write depth.
    glDepthMask(GL_TRUE);
    glColor4f(r, g, b, alpha);
    const float zp = z + 0.012f;
    const float hw = width * 0.5f;
    glBegin(GL_QUADS);
    // The larger t goes with the lower edge, since atlas rows count downwards from the top of the
    // image; swapping t0 and t1 would turn the sprite upside down.
    glTexCoord2f(c.s0, c.t1);
    glVertex3f(x - hw, 0.035f, zp);
    glTexCoord2f(c.s1, c.t1);
    glVertex3f(x + hw, 0.035f, zp);
    glTexCoord2f(c.s1, c.t0);
    glVertex3f(x + hw, top, zp);
    glTexCoord2f(c.s0, c.t0);
    glVertex3f(x - hw, top, zp);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    setEnabled(GL_CULL_FACE, cull);
    setEnabled(GL_LIGHTING, lighting);
}

// Unlike drawBillboard, this takes its own base height y and a real height, and keeps the caller's
// depth-write setting. Texturing still ends up off.
void Renderer3DGL::drawBillboardLayer(const GLTexture& texture, float x, float y, float z, float width, float height,
                                      int column, int row, int cellW, int cellH, float alpha, float r, float g,
                                      float b) const {
    if (texture.id == 0 || texture.width <= 0 || texture.height <= 0) return;
    const AtlasCell c = billboardCell(texture.width, texture.height, column, row, cellW, cellH);
    const bool lighting = glIsEnabled(GL_LIGHTING);
    const bool cull = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    bindModulated(texture.id);
    glDisable(GL_CULL_FACE);
    glColor4f(r, g, b, alpha);
    // Sits 0.004 further towards +z than drawBillboard's 0.012, so a layer given the same z as its
    // base sprite lies in front of it instead of fighting it for depth.
    const float zp = z + 0.016f;
    const float hw = width * 0.5f;
    glBegin(GL_QUADS);
    glTexCoord2f(c.s0, c.t1);
    glVertex3f(x - hw, y, zp);
    glTexCoord2f(c.s1, c.t1);
    glVertex3f(x + hw, y, zp);
    glTexCoord2f(c.s1, c.t0);
    glVertex3f(x + hw, y + height, zp);
    glTexCoord2f(c.s0, c.t0);
    glVertex3f(x - hw, y + height, zp);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    setEnabled(GL_CULL_FACE, cull);
    setEnabled(GL_LIGHTING, lighting);
}

// Adds light to what is already on screen: depth writes are off, so overlapping glows add up
// instead of hiding each other. The blend function is not saved but set to normal alpha blending
// at the end, so a caller in the middle of additive drawing must select it again. Texturing is off
// afterwards on both branches.
void Renderer3DGL::drawGlowBillboard(float x, float y, float z, float radius, float r, float g, float b,
                                     float alpha) const {
    const bool lighting = glIsEnabled(GL_LIGHTING);
    const bool cull = glIsEnabled(GL_CULL_FACE);
    const bool depthMask = depthMaskOn();
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor4f(r, g, b, alpha);
    const float s = radius;
    if (lightRadial.id != 0) {
        bindModulated(lightRadial.id);
        const float zp = z + 0.004f;
        glBegin(GL_QUADS);
        glTexCoord2f(0.0f, 1.0f);
        glVertex3f(x - s, y - s, zp);
        glTexCoord2f(1.0f, 1.0f);
        glVertex3f(x + s, y - s, zp);
        glTexCoord2f(1.0f, 0.0f);
        glVertex3f(x + s, y + s, zp);
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(x - s, y + s, zp);
        glEnd();
        glDisable(GL_TEXTURE_2D);
    } else {
        // Without the radial texture the glow becomes a plain square of the same size and colour,
        // with no fall-off towards its edges.
        glDisable(GL_TEXTURE_2D);
        glBegin(GL_QUADS);
        glVertex3f(x - s, y - s, z);
        glVertex3f(x + s, y - s, z);
        glVertex3f(x + s, y + s, z);
        glVertex3f(x - s, y + s, z);
        glEnd();
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(depthMask ? GL_TRUE : GL_FALSE);
    setEnabled(GL_CULL_FACE, cull);
    setEnabled(GL_LIGHTING, lighting);
}

// Draws text centred on x with its baseline box starting at y, on a dark plate. The depth test is
// off, so labels show through walls and models, and draw order alone puts the glyphs over the
// plate. Unlike the sprite routines it also restores texturing.
void Renderer3DGL::drawWorldLabel(const std::string& text, float x, float y, float z, float size, float r, float g,
                                  float b, float alpha) const {
    if (text.empty() || uiFontTexture.id == 0 || fontCharMap.empty()) return;
    const bool lighting = glIsEnabled(GL_LIGHTING);
    const bool cull = glIsEnabled(GL_CULL_FACE);
    const bool texturing = glIsEnabled(GL_TEXTURE_2D);
    const bool depthTest = glIsEnabled(GL_DEPTH_TEST);
    const bool depthMask = depthMaskOn();
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);

    const float texW = static_cast<float>(std::max(uiFontTexture.width, 1));
    const float texH = static_cast<float>(std::max(uiFontTexture.height, 1));
    auto plate = [&](float x0, float y0, float x1, float y1, float a) {
        glDisable(GL_TEXTURE_2D);
        glColor4f(0.004f, 0.018f, 0.02f, a);
        const float zp = z + 0.02f;
        glBegin(GL_QUADS);
        glVertex3f(x0, y0, zp);
        glVertex3f(x1, y0, zp);
        glVertex3f(x1, y1, zp);
        glVertex3f(x0, y1, zp);
        glEnd();
    };
    // Called between glBegin and glEnd, so it may issue only texture coordinates and vertices; a
    // state change in here would be a GL error.
    auto glyph = [&](float x0, float x1, float y0, float y1, float s0, float s1, float t0, float t1) {
        const float zp = z + 0.022f;
        glTexCoord2f(s0, t1);
        glVertex3f(x0, y0, zp);
        glTexCoord2f(s1, t1);
        glVertex3f(x1, y0, zp);
        glTexCoord2f(s1, t0);
        glVertex3f(x1, y1, zp);
        glTexCoord2f(s0, t0);
        glVertex3f(x0, y1, zp);
    };

    if (systemFontReady) {
        // Turns atlas pixels into world units: at size 0.0125 one pixel is 0.00305 units.
        // Measuring and drawing both scale glyphAdvance by this factor, which keeps the text
        // centred on its plate.
        const float k = size / 0.0125f * 0.00305f;
        float width = 0.0f;
        forEachHudGlyph(text, [&](int n) { width += glyphAdvance[static_cast<std::size_t>(n)] * k; });
        const float start = x - width * 0.5f;
        const float linePx = std::min(glyphHeight + 4.0f, 56.0f);
        const float lineH = linePx * k;
        // The plate comes before bindModulated because it switches texturing off.
        plate(start - 0.035f, y - 0.018f, start + width + 0.035f, y + lineH + 0.02f, 0.66f * alpha);
        bindModulated(uiFontTexture.id);
        glColor4f(r, g, b, alpha);
        float pen = start;
        glBegin(GL_QUADS);
        forEachHudGlyph(text, [&](int n) {
            // The atlas has 16 cells to a row, each 48 by 56 pixels: glyph 35 is column 3, row 2,
            // so its cell starts at pixel (144, 112). The drawn width gets 4 extra pixels but
            // stays within the cell, so no neighbouring glyph shows; the pen moves by the advance
            // alone.
            const float cellX = static_cast<float>((n % 16) * 48);
            const float cellY = static_cast<float>((n / 16) * 56);
            const float drawnPx = std::clamp(glyphWidth[static_cast<std::size_t>(n)] + 4.0f, 5.0f, 48.0f);
            glyph(pen, pen + drawnPx * k, y, y + lineH, cellX / texW, (cellX + drawnPx) / texW, cellY / texH,
                  (cellY + linePx) / texH);
            pen += glyphAdvance[static_cast<std::size_t>(n)] * k;
        });
        glEnd();
    } else {
        const float pitch = 4.838f * size;
        const float width = static_cast<float>(hudGlyphCount(text)) * pitch;
        const float start = x - width * 0.5f;
        const float glyphW = 4.551f * size;
        const float glyphH = 7.257f * size;
        plate(start - 0.035f, y - 0.025f, start + width + 0.035f, y + glyphH + 0.025f, 0.72f * alpha);
        bindModulated(uiFontTexture.id);
        glColor4f(r, g, b, alpha);
        const float tBottom = std::min(18.0f / texH, 1.0f);
        float pen = start;
        glBegin(GL_QUADS);
        forEachHudGlyph(text, [&](int index) {
            const std::size_t n = fontCharMap.find(hudBitmapCharacter(index));
            // A character absent from fontCharMap draws nothing, yet the pen still moves one
            // pitch, so the text keeps the width measured from the glyph count. A character's
            // position in the map is its 12-pixel column: position 3 covers pixels 36 to 48.
            if (n != std::string::npos) {
                const float s0 = 12.0f * static_cast<float>(n) / texW;
                const float s1 = (12.0f * static_cast<float>(n) + 12.0f) / texW;
                glyph(pen, pen + glyphW, y, y + glyphH, s0, s1, 0.0f, tBottom);
            }
            pen += pitch;
        });
        glEnd();
    }
    setEnabled(GL_TEXTURE_2D, texturing);
    glDepthMask(depthMask ? GL_TRUE : GL_FALSE);
    setEnabled(GL_DEPTH_TEST, depthTest);
    setEnabled(GL_CULL_FACE, cull);
    setEnabled(GL_LIGHTING, lighting);
}

}  // namespace vn
