// Small drawing helpers shared by the enemy model units: a flat-coloured box from an RGB
// triple, a joint scope that pushes the matrix, moves to the joint and turns (pitch about x,
// then splay about z, each left out at exactly 0) and pops on leaving, and the placement of a
// glow given in the figure's own side / height / forward terms. Needs a current GL context.
#pragma once

#include <SDL3/SDL_opengl.h>

#include <array>

#include "render/enemy_pose.h"
#include "render/renderer3d_gl.h"

namespace vn {

// Same alias as the operative model's; redeclaring it keeps both units' names interchangeable.
using Rgb = std::array<float, 3>;

namespace enemy_kit {

inline void box(const Renderer3DGL& r, float x, float y, float z, float w, float d, float h, const Rgb& c) {
    r.drawBoxAt(x, y, z, w, d, h, c[0], c[1], c[2]);
}

struct JointScope {
    JointScope(float x, float y, float z, float pitchDeg, float splayDeg) {
        glPushMatrix();
        glTranslatef(x, y, z);
        if (pitchDeg != 0.0f) glRotatef(pitchDeg, 1.0f, 0.0f, 0.0f);
        if (splayDeg != 0.0f) glRotatef(splayDeg, 0.0f, 0.0f, 1.0f);
    }
    ~JointScope() { glPopMatrix(); }
    JointScope(const JointScope&) = delete;
    JointScope& operator=(const JointScope&) = delete;
};

// The figure's root: moved to (x, rise, z), turned to the facing, shifted forward by the lunge
// and scaled; popped on leaving.
struct RootScope {
    RootScope(float x, float rise, float z, float headingDeg, float lunge, float scale) {
        glPushMatrix();
        glTranslatef(x, rise, z);
        glRotatef(headingDeg, 0.0f, 1.0f, 0.0f);
        if (lunge != 0.0f) glTranslatef(0.0f, 0.0f, lunge);
        glScalef(scale, scale, scale);
    }
    ~RootScope() { glPopMatrix(); }
    RootScope(const RootScope&) = delete;
    RootScope& operator=(const RootScope&) = delete;
};

// World position of a point `side` to the figure's right, `forward` ahead of (x, z).
struct GroundPoint {
    float x = 0.0f;
    float z = 0.0f;
};
inline GroundPoint offsetPoint(float x, float z, const EnemyFacing& f, float side, float forward) {
    return {x + f.dx * forward + f.dz * side, z + f.dz * forward - f.dx * side};
}

// Glow at a local offset; height and radius are multiplied by `scale`.
inline void localGlow(const Renderer3DGL& r, const Actor3DGL& actor, const EnemyFacing& f, float side, float height,
                      float forward, float radius, const Rgb& c, float alpha) {
    const GroundPoint p = offsetPoint(actor.x, actor.z, f, side, forward);
    r.drawGlowBillboard(p.x, height * actor.scale, p.z, radius * actor.scale, c[0], c[1], c[2], alpha);
}

inline bool missing(const Actor3DGL& actor, int bit) { return (actor.variant >> bit) & 1u; }

}  // namespace enemy_kit
}  // namespace vn
