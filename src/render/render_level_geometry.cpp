// Floors, decals and tile-sized prop pieces of the facility, the safe room and the lunar outpost,
// cut from the 32-pixel tile atlases. A missing atlas draws a plain stand-in or nothing.
#include <SDL3/SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/object_codes.h"
#include "render/gl_util.h"
#include "render/renderer3d_gl.h"

namespace vn {

namespace {

// One floor quad of a tile atlas at height y.
void atlasFloorQuad(const Renderer3DGL::GLTexture& atlas, int tile, float column, float row, float shade, float y) {
    // Texture id 0 means the atlas is not loaded; the tile is then left out and no GL state
    // changes.
    if (atlas.id == 0) return;
    const AtlasCell c = tileAtlasCell(atlas.width, atlas.height, tile);
    bindModulated(atlas.id);
    glColor3f(shade, shade, shade);
    glNormal3f(0.0f, 1.0f, 0.0f);
    // Going +z first and then +x winds the quad counter-clockwise seen from above, so it counts as
    // a front face under GL's default winding and survives back-face culling.
    glBegin(GL_QUADS);
    glTexCoord2f(c.s0, c.t0);
    glVertex3f(column, y, row);
    glTexCoord2f(c.s0, c.t1);
    glVertex3f(column, y, row + 1.0f);
    glTexCoord2f(c.s1, c.t1);
    glVertex3f(column + 1.0f, y, row + 1.0f);
    glTexCoord2f(c.s1, c.t0);
    glVertex3f(column + 1.0f, y, row);
    glEnd();
    // Texturing is switched off here, not restored, so untextured drawing can follow directly and
    // textured drawing has to enable it again.
    glDisable(GL_TEXTURE_2D);
}

// Top face of a textured prop: the cell's bottom row at the far edge, so it reads upright.
void atlasLidVertices(const AtlasCell& c, float x0, float x1, float z0, float z1, float y) {
    // Emits vertices only: the caller opens GL_QUADS, binds the atlas and sets colour and normal.
    // This lets drawTexturedBoxTile put the lid and the four sides into one glBegin block.
    glTexCoord2f(c.s0, c.t1);
    glVertex3f(x0, y, z0);
    glTexCoord2f(c.s0, c.t0);
    glVertex3f(x0, y, z1);
    glTexCoord2f(c.s1, c.t0);
    glVertex3f(x1, y, z1);
    glTexCoord2f(c.s1, c.t1);
    glVertex3f(x1, y, z0);
}

// Emits one bar, 0.84 wide and 0.05 deep, into an open GL_QUADS block. Bars lie 0.13 apart, so k =
// -2 to 2 puts their centres from cz - 0.26 to cz + 0.26 and the outer edges at 0.285, inside the
// tile's half size of 0.5. The corners wind clockwise seen from above, so the bars need face
// culling off, as drawDecals has it.
void stripe(float cx, float cz, int k) {
    const float zc = cz + 0.13f * static_cast<float>(k);
    glVertex3f(cx - 0.42f, 0.01f, zc - 0.025f);
    glVertex3f(cx + 0.42f, 0.01f, zc - 0.025f);
    glVertex3f(cx + 0.42f, 0.01f, zc + 0.025f);
    glVertex3f(cx - 0.42f, 0.01f, zc + 0.025f);
}

// An upright textured quad from (x0, y0) to (x1, y1) in the plane z, facing +z.
void uprightCellQuad(const AtlasCell& c, float x0, float x1, float y0, float y1, float z) {
    // No normal is set, because drawSafePropFace and drawLunarPropFace both switch lighting off
    // before they call this.
    glBegin(GL_QUADS);
    glTexCoord2f(c.s0, c.t1);
    glVertex3f(x0, y0, z);
    glTexCoord2f(c.s1, c.t1);
    glVertex3f(x1, y0, z);
    glTexCoord2f(c.s1, c.t0);
    glVertex3f(x1, y1, z);
    glTexCoord2f(c.s0, c.t0);
    glVertex3f(x0, y1, z);
    glEnd();
}

}  // namespace

// Flat layers are kept apart by height so that they do not flicker against each other: this floor
// lies at 0.002, safe-room and lunar tiles at 0.003, the grid lines at 0.006, decals at 0.01 and
// 0.011, ground cards at 0.017 and colour tints at 0.024. A new layer needs a height that fits
// this order.
void Renderer3DGL::drawAtlasFloorTile(int tile, float column, float row, float shade) const {
    atlasFloorQuad(industrialAtlas, tile, column, row, shade, 0.002f);
}

// Lies 0.001 above the industrial floor, so a safe-room tile can cover a floor tile in the same
// cell.
void Renderer3DGL::drawSafeTileTop(int tile, float column, float row, float shade) const {
    atlasFloorQuad(safeRoomAtlas, tile, column, row, shade, 0.003f);
}

// Shares its height with drawSafeTileTop, so the two would flicker if both drew the same cell.
void Renderer3DGL::drawLunarFloorTile(int tile, float column, float row, float shade) const {
    atlasFloorQuad(lunarAtlas, tile, column, row, shade, 0.003f);
}

// Draws the tiles row by row and then thin grid lines over them. Negative grid sizes count as 0,
// which leaves no tiles. Lighting and face culling are on afterwards, whatever they were before.
void Renderer3DGL::drawFloor(const Scene3DGLFrame& frame) const {
    const int w = std::max(frame.gridWidth, 0);
    const int h = std::max(frame.gridHeight, 0);
    glDisable(GL_CULL_FACE);
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            // Cells are stored row by row: with w = 20, row 2 and column 3 give index 43. The list
            // may be shorter than the grid; cells past its end take tile 87.
            const std::size_t i = static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + column;
            const int tile = i < frame.floorTiles.size() ? frame.floorTiles[i] : 87;
            drawAtlasFloorTile(tile, static_cast<float>(column), static_cast<float>(row),
                               floorTileShade(tile, row, column));
        }
    }
    // Texturing is switched off here as well because atlasFloorQuad returns before touching it
    // when the atlas is missing.
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glColor4f(0.02f, 0.035f, 0.036f, 0.18f);
    glLineWidth(1.0f);
    glBegin(GL_LINES);
    // The loop includes w because a row of w cells has w + 1 borders: 20 columns need 21 lines.
    for (int i = 0; i <= w; ++i) {
        glVertex3f(static_cast<float>(i), 0.006f, 0.0f);
        glVertex3f(static_cast<float>(i), 0.006f, static_cast<float>(h));
    }
    for (int j = 0; j <= h; ++j) {
        glVertex3f(0.0f, 0.006f, static_cast<float>(j));
        glVertex3f(static_cast<float>(w), 0.006f, static_cast<float>(j));
    }
    glEnd();
    glEnable(GL_LIGHTING);
    glEnable(GL_CULL_FACE);
}

// Paints at most one flat overlay per cell, indexed row by row like the floor. Cells past the end
// of the list, empty cells and ceiling lamps draw nothing here; a code that is neither blood nor
// grime becomes five bars, and isHazardStripes only picks their colour.
void Renderer3DGL::drawDecals(const Scene3DGLFrame& frame) const {
    if (frame.overlayCodes.empty()) return;
    const int w = std::max(frame.gridWidth, 0);
    const int h = std::max(frame.gridHeight, 0);
    const bool lighting = glIsEnabled(GL_LIGHTING);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    // Without depth writes a translucent decal cannot hide something drawn later at almost the
    // same height.
    glDepthMask(GL_FALSE);
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            const std::size_t i = static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + column;
            if (i >= frame.overlayCodes.size()) continue;
            const int code = frame.overlayCodes[i];
            if (code == OVERLAY_NONE || code == OVERLAY_CEILING_LAMP) continue;
            const float cx = column + 0.5f;
            const float cz = row + 0.5f;
            if (code == OVERLAY_BLOOD_POOL) {
                glColor4f(0.34f, 0.018f, 0.012f, 0.72f);
                glBegin(GL_TRIANGLE_FAN);
                glVertex3f(cx, 0.011f, cz);
                // k runs up to and including 14, so the last rim point returns to the angle of the
                // first and the fan covers the full turn.
                for (int k = 0; k <= 14; ++k) {
                    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / 14.0f;
                    // The radius comes from the cell and the corner number, so the rim is ragged
                    // yet the same in every frame, with no random numbers to store. Row 2, column
                    // 3, k = 1 gives 12 % 5 = 2 and r = 0.31; the range is 0.24 to 0.38. The
                    // factor 0.68 on z below flattens the pool to an oval.
                    const float r = 0.24f + 0.035f * static_cast<float>((row + column + 7 * k) % 5);
                    glVertex3f(cx + r * std::cos(a), 0.011f, cz + 0.68f * r * std::sin(a));
                }
                glEnd();
            } else if (code == OVERLAY_GRIME) {
                glColor4f(0.07f, 0.065f, 0.05f, 0.48f);
                glBegin(GL_QUADS);
                glVertex3f(cx - 0.34f, 0.01f, cz - 0.22f);
                glVertex3f(cx + 0.3f, 0.01f, cz - 0.28f);
                glVertex3f(cx + 0.36f, 0.01f, cz + 0.2f);
                glVertex3f(cx - 0.28f, 0.01f, cz + 0.27f);
                glEnd();
            } else {
                if (isHazardStripes(code)) {
                    glColor4f(0.48f, 0.34f, 0.075f, 0.55f);
                } else {
                    glColor4f(0.18f, 0.22f, 0.21f, 0.3f);
                }
                glBegin(GL_QUADS);
                for (int k = -2; k <= 2; ++k) stripe(cx, cz, k);
                glEnd();
            }
        }
    }
    // Depth writes and culling are switched on outright rather than restored; only lighting is
    // remembered.
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    // Lighting goes back as found: left off, every prop drawn after the decals would be unlit.
    setEnabled(GL_LIGHTING, lighting);
}

void Renderer3DGL::drawTexturedBoxTile(float x, float z, float width, float depth, float top, int tile,
                                       float shade) const {
    if (industrialAtlas.id == 0) {
        drawBox(x, z, width, depth, top, 0.16f * shade, 0.18f * shade, 0.18f * shade);
        return;
    }
    const AtlasCell c = tileAtlasCell(industrialAtlas.width, industrialAtlas.height, tile);
    const float x0 = x - width * 0.5f;
    const float x1 = x + width * 0.5f;
    const float z0 = z - depth * 0.5f;
    const float z1 = z + depth * 0.5f;
    const float yB = 0.02f;
    bindModulated(industrialAtlas.id);
    glColor3f(shade, shade, shade);
    glBegin(GL_QUADS);
    glNormal3f(0.0f, 1.0f, 0.0f);
    atlasLidVertices(c, x0, x1, z0, z1, top);
    // Sides: the cell upright, counter-clockwise seen from outside.
    auto side = [&](float ax, float az, float bx, float bz, float nx, float nz) {
        glNormal3f(nx, 0.0f, nz);
        glTexCoord2f(c.s0, c.t1);
        glVertex3f(ax, yB, az);
        glTexCoord2f(c.s1, c.t1);
        glVertex3f(bx, yB, bz);
        glTexCoord2f(c.s1, c.t0);
        glVertex3f(bx, top, bz);
        glTexCoord2f(c.s0, c.t0);
        glVertex3f(ax, top, az);
    };
    // Each call names the bottom corners from left to right as seen from outside: the front runs
    // from x0 to x1, the back from x1 to x0. Swapped ends would mirror the cell and turn the face
    // inward, where culling drops it.
    side(x0, z1, x1, z1, 0.0f, 1.0f);
    side(x1, z0, x0, z0, 0.0f, -1.0f);
    side(x0, z0, x0, z1, -1.0f, 0.0f);
    side(x1, z1, x1, z0, 1.0f, 0.0f);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

// Draws a plain box with the atlas cell on its lid only. The box starts at 0.02, so that much is
// taken off its height: top = 0.5 gives a height of 0.48. The minimum of 0.001 keeps the height
// positive when top is 0.02 or less. The body is drawn before the atlas check and so remains when
// the atlas is missing.
void Renderer3DGL::drawHybridPropTile(float x, float z, float width, float depth, float top, int tile,
                                      float shade) const {
    drawBoxAt(x, 0.02f, z, width, depth, std::max(top - 0.02f, 0.001f), 0.126f * shade, 0.1344f * shade,
              0.1296f * shade);
    if (industrialAtlas.id == 0) return;
    const AtlasCell c = tileAtlasCell(industrialAtlas.width, industrialAtlas.height, tile);
    bindModulated(industrialAtlas.id);
    glColor4f(shade, shade, shade, 1.0f);
    glNormal3f(0.0f, 1.0f, 0.0f);
    glDisable(GL_CULL_FACE);
    glBegin(GL_QUADS);
    // The lid is lifted 0.004 above the box so that the two surfaces do not flicker.
    atlasLidVertices(c, x - width * 0.5f, x + width * 0.5f, z - depth * 0.5f, z + depth * 0.5f, top + 0.004f);
    glEnd();
    glEnable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
}

// Lays one cell of a sheet flat on the ground, turned about its own centre. The caller supplies
// the sheet and its cell size, and a missing sheet or a size of 0 or less draws nothing.
void Renderer3DGL::drawAtlasGroundCard(const GLTexture& texture, int cell, int cellW, int cellH, float x, float z,
                                       float width, float depth, float alpha, float angleDeg) const {
    if (texture.id == 0 || texture.width <= 0 || texture.height <= 0 || cellW <= 0 || cellH <= 0) return;
    const AtlasCell c = groundCardCell(texture.width, texture.height, cell, cellW, cellH);
    // These four states are read before they change and put back at the end, so a card can be
    // drawn in the middle of another pass. The bound texture and the current colour are not put
    // back.
    const bool lighting = glIsEnabled(GL_LIGHTING);
    const bool cull = glIsEnabled(GL_CULL_FACE);
    const bool texturing = glIsEnabled(GL_TEXTURE_2D);
    const bool depthMask = depthMaskOn();
    glDisable(GL_LIGHTING);
    bindModulated(texture.id);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glColor4f(1.0f, 1.0f, 1.0f, alpha);
    glPushMatrix();
    // The last transform acts first: the quad is turned around the origin and then moved to (x,
    // z). In the other order it would swing around the world's origin.
    glTranslatef(x, 0.017f, z);
    glRotatef(angleDeg, 0.0f, 1.0f, 0.0f);
    const float hw = width * 0.5f;
    const float hd = depth * 0.5f;
    glBegin(GL_QUADS);
    glTexCoord2f(c.s0, c.t1);
    glVertex3f(-hw, 0.0f, -hd);
    glTexCoord2f(c.s0, c.t0);
    glVertex3f(-hw, 0.0f, hd);
    glTexCoord2f(c.s1, c.t0);
    glVertex3f(hw, 0.0f, hd);
    glTexCoord2f(c.s1, c.t1);
    glVertex3f(hw, 0.0f, -hd);
    glEnd();
    glPopMatrix();
    glDepthMask(depthMask ? GL_TRUE : GL_FALSE);
    setEnabled(GL_TEXTURE_2D, texturing);
    setEnabled(GL_CULL_FACE, cull);
    setEnabled(GL_LIGHTING, lighting);
}

// Builds the terminal with its screen towards +z. The tall flag picks one of two sets of heights,
// which move the screen, the scan line and the glow along with the body.
void Renderer3DGL::drawTerminal(float x, float z, bool tall) const {
    drawBoxAt(x, 0.02f, z, 0.62f, 0.46f, tall ? 0.86f : 0.58f, 0.13f, 0.17f, 0.18f);
    drawBoxAt(x, tall ? 0.76f : 0.48f, z - 0.02f, 0.56f, 0.1f, 0.1f, 0.19f, 0.22f, 0.23f);
    const float screenBottom = tall ? 0.48f : 0.34f;
    const float screenTop = tall ? 0.78f : 0.62f;
    const float scanY = tall ? 0.73f : 0.57f;
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glColor3f(0.07f, 0.92f, 0.84f);
    glBegin(GL_QUADS);
    // The body is 0.46 deep, so its front lies at z + 0.23. The screen stands 0.006 in front of
    // that and the scan line another 0.002 further out, which keeps both visible.
    glVertex3f(x - 0.21f, screenBottom, z + 0.236f);
    glVertex3f(x + 0.21f, screenBottom, z + 0.236f);
    glVertex3f(x + 0.21f, screenTop, z + 0.236f);
    glVertex3f(x - 0.21f, screenTop, z + 0.236f);
    glEnd();
    glColor3f(0.72f, 1.0f, 0.95f);
    glBegin(GL_LINES);
    glVertex3f(x - 0.18f, scanY, z + 0.238f);
    glVertex3f(x + 0.18f, scanY, z + 0.238f);
    glEnd();
    // Both are switched on outright, so a caller that had them off must switch them off again.
    glEnable(GL_LIGHTING);
    glEnable(GL_CULL_FACE);
    drawGlowBillboard(x, tall ? 0.69f : 0.54f, z + 0.18f, 0.18f, 0.18f, 0.96f, 0.88f, 0.12f);
}

// Stands a safe-room cell upright with the middle of its bottom edge at (x, y, z), unlit and
// visible from both sides. The angle turns it about its vertical axis: 0 faces +z and 90 faces +x.
void Renderer3DGL::drawSafePropFace(int cell, float x, float y, float z, float width, float height, float angleDeg,
                                    float alpha) const {
    if (safeRoomAtlas.id == 0) return;
    const AtlasCell c = tileAtlasCell(safeRoomAtlas.width, safeRoomAtlas.height, cell);
    const bool lighting = glIsEnabled(GL_LIGHTING);
    const bool cull = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    bindModulated(safeRoomAtlas.id);
    glColor4f(1.0f, 1.0f, 1.0f, alpha);
    glPushMatrix();
    glTranslatef(x, y, z);
    glRotatef(angleDeg, 0.0f, 1.0f, 0.0f);
    // The offset of 0.002 is applied before the turn, so the face moves off the surface behind it
    // in its own facing direction at every angle.
    uprightCellQuad(c, -width * 0.5f, width * 0.5f, 0.0f, height, 0.002f);
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
    setEnabled(GL_CULL_FACE, cull);
    setEnabled(GL_LIGHTING, lighting);
}

// Works like drawSafePropFace but without a turn, so world coordinates go straight into the quad
// and no matrix is pushed. The face looks towards +z, with y at its bottom edge.
void Renderer3DGL::drawLunarPropFace(int cell, float x, float y, float z, float width, float height,
                                     float alpha) const {
    if (lunarProps.id == 0) return;
    const AtlasCell c = tileAtlasCell(lunarProps.width, lunarProps.height, cell);
    const bool lighting = glIsEnabled(GL_LIGHTING);
    const bool cull = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    bindModulated(lunarProps.id);
    glColor4f(1.0f, 1.0f, 1.0f, alpha);
    uprightCellQuad(c, x - width * 0.5f, x + width * 0.5f, y, y + height, z + 0.003f);
    glDisable(GL_TEXTURE_2D);
    setEnabled(GL_CULL_FACE, cull);
    setEnabled(GL_LIGHTING, lighting);
}

// Lays a translucent colour over single tiles. Unlike drawDecals it switches blending on itself;
// at alpha 0.34 about a third of the result is tint and the rest is the floor below.
void Renderer3DGL::drawSafeRoomColorTints(const Scene3DGLFrame& frame) const {
    if (frame.colorTints.empty()) return;
    const bool lighting = glIsEnabled(GL_LIGHTING);
    const bool texturing = glIsEnabled(GL_TEXTURE_2D);
    const bool blending = glIsEnabled(GL_BLEND);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const ColorTint3DGL& tint : frame.colorTints) {
        // Tints outside the grid are skipped: with a width of 10 the last valid tileX is 9.
        if (tint.tileX < 0 || tint.tileZ < 0 || tint.tileX >= frame.gridWidth || tint.tileZ >= frame.gridHeight) {
            continue;
        }
        const std::array<float, 3> rgb = tintPaletteColor(tint.color);
        const float x = static_cast<float>(tint.tileX);
        const float z = static_cast<float>(tint.tileZ);
        glColor4f(rgb[0], rgb[1], rgb[2], 0.34f);
        glBegin(GL_QUADS);
        // This corner order faces up, so culling does not have to be switched off.
        glVertex3f(x, 0.024f, z);
        glVertex3f(x, 0.024f, z + 1.0f);
        glVertex3f(x + 1.0f, 0.024f, z + 1.0f);
        glVertex3f(x + 1.0f, 0.024f, z);
        glEnd();
    }
    setEnabled(GL_BLEND, blending);
    setEnabled(GL_TEXTURE_2D, texturing);
    setEnabled(GL_LIGHTING, lighting);
}

}  // namespace vn
