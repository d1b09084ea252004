// The translucent air over the world: lunar mist or regolith motes, haze puffs and glows over
// machines, the turning beam of each beacon, dust sheets in a ring around the player and the
// haze of the player's light. Missing fog textures drop the layers that need them; haze puffs
// fall back to plain quads.
#include <SDL3/SDL_opengl.h>

#include <algorithm>
#include <cmath>

#include "core/object_codes.h"
#include "render/gl_util.h"
#include "render/renderer3d_gl.h"
#include "render/world_scene_rules.h"

namespace vn {

namespace {

// A sheet counts as usable only with a GL name and a positive width and height, so a texture
// object that was created but never filled is treated as missing.
bool loaded(const Renderer3DGL::GLTexture& texture) {
    return texture.id != 0 && texture.width > 0 && texture.height > 0;
}

// A layer of one of the two fog sheets, showing its first 256 x 256 pixels.
void fogLayer(const Renderer3DGL& r, const Renderer3DGL::GLTexture& texture, float x, float y, float z, float w,
              float h, float alpha, float cr, float cg, float cb) {
    r.drawBillboardLayer(texture, x, y, z, w, h, 0, 0, 256, 256, alpha, cr, cg, cb);
}

// The lunar ground: drifting dust specks in the misty rooms, low mist sheets elsewhere.
void drawLunarGroundMist(const Renderer3DGL& r, const Scene3DGLFrame& frame) {
    const float t = frame.sceneTime;
    const float px = frame.playerX;
    const float pz = frame.playerZ;
    // The specks need no fog sheet, so this branch runs before the texture check and returns
    // without drawing the mist sheets.
    if (frame.lunarFogFlag) {
        for (int i = 0; i < 28; ++i) {
            const float fi = static_cast<float>(i);
            // The remainder spreads the specks over radii from 1.4 up to 7.4 around the player.
            // Speck 5, for example, gives 6.35, wraps to 0.35 and lands at 1.75.
            const float rr = std::fmod(1.27f * fi, 6.0f) + 1.4f;
            // The bearing depends on the room number and the speck index but not on time, so the
            // pattern holds still within a room and changes from room to room.
            const float a = 0.53f * static_cast<float>(frame.lunarRoom) + 1.731f * fi;
            const float ph = (0.11f + 0.004f * fi) * t + a;
            const float w = std::sin(0.4f * ph + 2.1f * a);
            const float x = px + rr * std::sin(a) + 0.12f * w * (1.0f + 0.1f * rr);
            const float z = pz + rr * std::cos(a);
            // Each speck climbs as its phase grows and drops back to the floor when the remainder
            // wraps, which keeps it between 0.04 and 0.40 for a phase of zero or more.
            const float y = 0.04f + std::fmod(0.17f * ph + 0.09f * fi, 0.36f);
            r.drawParticleCross(x, y, z, 0.01f, 0.46f, 0.5f, 0.56f, 0.12f);
        }
        return;
    }
    // Either sheet will do for the mist: fogA is preferred and fogB stands in for it.
    const Renderer3DGL::GLTexture& mist = loaded(r.fogA) ? r.fogA : r.fogB;
    if (!loaded(mist)) return;
    // Seven sheets start 0.72 apart, from 2.2 left of the player to 2.12 right, and each sways by
    // up to 1.4 with its index as phase so they do not move as one block.
    for (int i = 0; i < 7; ++i) {
        const float fi = static_cast<float>(i);
        fogLayer(r, mist, px - 2.2f + 0.72f * fi + 1.4f * std::sin(0.18f * t + fi), 0.035f,
                 pz + 0.15f + 0.38f * std::cos(0.7f * fi + 0.15f * t), 0.86f, 0.3f, 0.045f, 0.54f, 0.72f, 0.84f);
    }
}

// The haze puffs over one object cell; a plain quad when its fog sheet is missing.
void drawHazePuffs(const Renderer3DGL& r, int code, int col, int row, float t) {
    const float cx = static_cast<float>(col) + 0.5f;
    const float cz = static_cast<float>(row) + 0.5f;
    // A checkerboard choice, so cells that share an edge use different sheets and the repeat is
    // harder to see.
    const bool even = (col + row) % 2 == 0;
    const Renderer3DGL::GLTexture& texture = even ? r.fogB : r.fogA;
    const bool heavy = isHeavyHazeCode(code);
    const int puffs = heavy ? 3 : 2;
    float f = heavy ? 0.26f : 0.14f;
    float cr = 0.7f, cg = 0.78f, cb = 0.82f;
    if (code == OBJECT_LOCKERS_LIT) {
        f = 0.18f;
        cr = 0.62f;
        cg = 0.88f;
        cb = 1.0f;
    }
    // Each further puff sits higher, is larger and is fainter. For a heavy object the third one
    // starts at height 0.35, is 1.58 wide and has alpha 0.26 * 0.72, about 0.19.
    for (int k = 0; k < puffs; ++k) {
        const float fk = static_cast<float>(k);
        // The column and row offset the phase so that neighbouring objects do not sway in step.
        const float ph = (0.04f * fk + 0.1f) * t + 0.31f * static_cast<float>(col) + 0.17f * static_cast<float>(row);
        const float dx = (0.09f * fk + 0.12f) * std::sin(1.8f * ph + fk);
        const float dz = (0.05f * fk + 0.08f) * std::cos(1.3f * ph + fk);
        const float y = 0.15f * fk + 0.05f;
        const float w = 0.3f * fk + 0.98f;
        const float h = 0.16f * fk + 0.52f;
        const float alpha = f * (1.0f - 0.14f * fk);
        if (loaded(texture)) {
            fogLayer(r, texture, cx + dx, y, cz + dz, w, h, alpha, cr, cg, cb);
            continue;
        }
        // The fallback quad stands upright facing +z, the side the camera looks from, and is moved
        // 0.03 that way. Texturing must be off or the flat colour would be multiplied by whatever
        // texture is bound.
        const float x0 = cx + dx - w * 0.5f;
        const float zq = cz + dz + 0.03f;
        glDisable(GL_TEXTURE_2D);
        glColor4f(cr, cg, cb, alpha);
        glBegin(GL_QUADS);
        glVertex3f(x0, y, zq);
        glVertex3f(x0 + w, y, zq);
        glVertex3f(x0 + w, y + h, zq);
        glVertex3f(x0, y + h, zq);
        glEnd();
    }
}

// The glow over a hazy object: cyan for machines and screens, red with a sweeping smoke trail
// for a beacon.
void drawHazeGlow(const Renderer3DGL& r, int code, int col, int row, float t) {
    const float cx = static_cast<float>(col) + 0.5f;
    const float cz = static_cast<float>(row) + 0.5f;
    if (isCyanGlowCode(code)) {
        r.drawGlowBillboard(cx, 0.42f, cz, 0.18f, 0.22f, 0.76f, 1.0f, 0.12f);
        return;
    }
    if (code != OBJECT_BEACON) return;
    r.drawGlowBillboard(cx, 0.42f, cz, 0.18f, 1.0f, 0.16f, 0.08f, 0.24f);
    // All six trail layers share this one angle, so they form a straight arm from 0.55 to 3.65
    // units out. It turns at 1.55 radians per second, about four seconds a round, and the cell
    // offsets keep beacons out of step.
    const float s = 1.55f * t + 0.71f * static_cast<float>(col) + 0.43f * static_cast<float>(row);
    for (int j = 0; j < 6; ++j) {
        const float fj = static_cast<float>(j);
        const float d = 0.55f + 0.62f * fj;
        fogLayer(r, j % 2 == 0 ? r.fogB : r.fogA, cx + d * std::cos(s), 0.22f + 0.045f * fj, cz + d * std::sin(s),
                 0.58f + 0.16f * fj, 0.38f + 0.06f * fj, 0.12f, 0.98f, 0.18f, 0.1f);
    }
}

// Haze over objects; cells past the end of the code list count as empty.
void drawObjectHaze(const Renderer3DGL& r, const Scene3DGLFrame& frame) {
    const int gw = frame.gridWidth;
    const int gh = frame.gridHeight;
    for (int row = 0; row < gh; ++row) {
        for (int col = 0; col < gw; ++col) {
            // Both factors are widened before the multiplication, so a large grid cannot overflow
            // int.
            const std::size_t index = static_cast<std::size_t>(row) * static_cast<std::size_t>(gw) +
                                      static_cast<std::size_t>(col);
            if (index >= frame.objectCodes.size()) continue;
            const int code = frame.objectCodes[index];
            if (!isHazeCode(code)) continue;
            drawHazePuffs(r, code, col, row, frame.sceneTime);
            drawHazeGlow(r, code, col, row, frame.sceneTime);
        }
    }
}

// Dust sheets in a ring around the player.
void drawDustSheets(const Renderer3DGL& r, const Scene3DGLFrame& frame) {
    const float t = frame.sceneTime;
    const float px = frame.playerX;
    const float pz = frame.playerZ;
    // The window bounds are inclusive, hence the <= in both loops; dustCellTakesPart then thins
    // the rectangle further.
    const CellWindow win = dustWindow(px, pz, frame.gridWidth, frame.gridHeight);
    for (int row = win.row0; row <= win.row1; ++row) {
        for (int col = win.col0; col <= win.col1; ++col) {
            if (!dustCellTakesPart(col, row, px, pz)) continue;
            const Renderer3DGL::GLTexture& texture = (row + col) % 2 == 0 ? r.fogB : r.fogA;
            // Unlike the lunar mist, a missing sheet is not replaced by the other one here: with
            // one sheet loaded, only half of the checkerboard gets dust.
            if (!loaded(texture)) continue;
            const float cx = static_cast<float>(col) + 0.5f;
            const float cz = static_cast<float>(row) + 0.5f;
            fogLayer(r, texture, cx,
                     0.04f + 0.03f * std::sin(0.18f * t + 0.37f * static_cast<float>(col) +
                                              0.29f * static_cast<float>(row)),
                     cz, 1.95f, 0.74f, 0.16f, 0.56f, 0.66f, 0.7f);
            // A second, flat layer lies just above the floor at 0.025. It is 2.05 by 1.46 units,
            // larger than its cell, so neighbouring quads overlap and hide the grid. It maps the
            // whole texture, not just the first 256 pixels.
            bindModulated(texture.id);
            glColor4f(0.45f, 0.56f, 0.6f, 0.1f);
            glBegin(GL_QUADS);
            glTexCoord2f(0.0f, 1.0f);
            glVertex3f(cx - 1.025f, 0.025f, cz - 0.73f);
            glTexCoord2f(0.0f, 0.0f);
            glVertex3f(cx - 1.025f, 0.025f, cz + 0.73f);
            glTexCoord2f(1.0f, 0.0f);
            glVertex3f(cx + 1.025f, 0.025f, cz + 0.73f);
            glTexCoord2f(1.0f, 1.0f);
            glVertex3f(cx + 1.025f, 0.025f, cz - 0.73f);
            glEnd();
            // Texturing goes off again so that later untextured drawing is not modulated by the
            // dust sheet.
            glDisable(GL_TEXTURE_2D);
        }
    }
}

// Haze in the cone of the player's light.
void drawLightConeHaze(const Renderer3DGL& r, const Scene3DGLFrame& frame) {
    const float aimLength = std::sqrt(frame.aimX * frame.aimX + frame.aimZ * frame.aimZ);
    // The negated comparison also rejects a NaN length, and the limit keeps the divisions below
    // away from zero.
    if (!frame.flashlightOn || !(aimLength > 0.001f)) return;
    const float ux = frame.aimX / aimLength;
    const float uz = frame.aimZ / aimLength;
    const float sx = frame.playerX + 0.18f * ux;
    const float sz = frame.playerZ + 0.18f * uz;
    // Sixteen layers run from 0.22 to 5.62 units along the aim. They sink from 1.23 to 0.45 and
    // widen from 0.34 to about 2.07, while alpha falls from 0.115 to 0.0325, still above the floor
    // of 0.025.
    for (int i = 0; i < 16; ++i) {
        const float fi = static_cast<float>(i);
        const float d = 0.36f * fi + 0.22f;
        fogLayer(r, i % 2 == 1 ? r.fogA : r.fogB, sx + d * ux, 1.23f - 0.052f * fi, sz + d * uz, 0.34f + 0.115f * fi,
                 0.24f + 0.05f * fi, std::max(0.115f - 0.0055f * fi, 0.025f), 0.91f, 0.98f, 0.94f);
    }
    r.drawGlowBillboard(sx, 1.25f, sz, 0.075f, 0.72f, 1.0f, 0.95f, 0.18f);
}

}  // namespace

// The guard is created before any state is changed and lives until either return. Mist and object
// haze come first because they cope with missing sheets themselves; dust and light haze are
// skipped, along with the glow at the lamp, when neither sheet is loaded.
void Renderer3DGL::drawAtmosphere(const Scene3DGLFrame& frame) const {
    const WorldPassStateGuard guard;
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    // Translucent layers must not write depth, or a near sheet would cut holes in those drawn
    // after it. Culling is off so that quads show whichever way they are wound.
    glDepthMask(GL_FALSE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    if (frame.worldKind == WORLD_KIND_LUNAR) drawLunarGroundMist(*this, frame);
    drawObjectHaze(*this, frame);
    if (!loaded(fogA) && !loaded(fogB)) return;
    drawDustSheets(*this, frame);
    drawLightConeHaze(*this, frame);
}
}  // namespace vn
