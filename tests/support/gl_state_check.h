// Whether a drawing routine hands the fixed-function GL state back as it promises, from a table of
// entry states: switches kept or left on / off, the blend function kept or left normal, and
// always blending and depth test on, line width and point size 1, the model-view matrix, its
// stack depth and the matrix mode as found, and no GL error.
#pragma once

#include <gtest/gtest.h>

#include <SDL3/SDL_opengl.h>

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "render/renderer3d_gl.h"

namespace vn::test {

struct GlEntryState {
    const char* name;
    bool lighting, cull, texture, depthMask, additive;
};

inline const std::vector<GlEntryState> GL_ENTRY_STATES = {
    {"3D pass", true, true, false, true, false},
    {"all off, additive", false, false, true, false, true},
    {"lit, unculled, textured", true, false, true, false, false},
    {"unlit, culled, untextured, additive", false, true, false, true, true},
};

// What a routine does with one switch: keeps it as found, or leaves it off or on.
enum class Leaves { Kept, Off, On };
// What a routine does with the blend function: keeps it as found, or leaves normal blending.
enum class Blend { Kept, Normal };

struct GlStateRule {
    std::string name;
    std::function<void(Renderer3DGL&)> draw;
    Leaves lighting = Leaves::Kept;
    Leaves cull = Leaves::Kept;
    Leaves texture = Leaves::Kept;
    Leaves depthMask = Leaves::Kept;
    Blend blend = Blend::Kept;
};

// Sets the entry's switches with blending and depth test on, line width and point size 1.
inline void applyGlEntry(const GlEntryState& e) {
    auto set = [](GLenum cap, bool on) { on ? glEnable(cap) : glDisable(cap); };
    set(GL_LIGHTING, e.lighting);
    set(GL_CULL_FACE, e.cull);
    set(GL_TEXTURE_2D, e.texture);
    glDepthMask(e.depthMask ? GL_TRUE : GL_FALSE);
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, e.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glLineWidth(1.0f);
    glPointSize(1.0f);
}

inline void expectSwitch(const char* what, Leaves rule, bool entry, bool now) {
    switch (rule) {
        case Leaves::Kept: EXPECT_EQ(now, entry) << what; break;
        case Leaves::Off: EXPECT_FALSE(now) << what; break;
        case Leaves::On: EXPECT_TRUE(now) << what; break;
    }
}

// Draws the rule from every entry state, on a model-view matrix that is not the identity so that
// a routine which loads its own without pushing shows.
inline void expectGlStateFromEveryEntry(Renderer3DGL& r, const GlStateRule& rule) {
    for (const GlEntryState& entry : GL_ENTRY_STATES) {
        SCOPED_TRACE(rule.name + " from " + entry.name);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(0.5f, -0.25f, 0.0f);
        applyGlEntry(entry);
        GLint stackBefore = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &stackBefore);
        std::array<GLfloat, 16> matrixBefore{};
        glGetFloatv(GL_MODELVIEW_MATRIX, matrixBefore.data());
        while (glGetError() != GL_NO_ERROR) {
        }

        rule.draw(r);

        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        expectSwitch("lighting", rule.lighting, entry.lighting, glIsEnabled(GL_LIGHTING));
        expectSwitch("culling", rule.cull, entry.cull, glIsEnabled(GL_CULL_FACE));
        expectSwitch("texturing", rule.texture, entry.texture, glIsEnabled(GL_TEXTURE_2D));
        GLboolean mask = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
        expectSwitch("depth mask", rule.depthMask, entry.depthMask, mask == GL_TRUE);
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        GLint src = 0, dst = 0;
        glGetIntegerv(GL_BLEND_SRC, &src);
        glGetIntegerv(GL_BLEND_DST, &dst);
        EXPECT_EQ(src, GL_SRC_ALPHA);
        const GLint entryDst = entry.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA;
        EXPECT_EQ(dst, rule.blend == Blend::Normal ? GL_ONE_MINUS_SRC_ALPHA : entryDst);
        GLfloat lineWidth = 0, pointSize = 0;
        glGetFloatv(GL_LINE_WIDTH, &lineWidth);
        glGetFloatv(GL_POINT_SIZE, &pointSize);
        EXPECT_FLOAT_EQ(lineWidth, 1.0f);
        EXPECT_FLOAT_EQ(pointSize, 1.0f);
        GLint stackAfter = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &stackAfter);
        EXPECT_EQ(stackAfter, stackBefore);
        std::array<GLfloat, 16> matrixAfter{};
        glGetFloatv(GL_MODELVIEW_MATRIX, matrixAfter.data());
        for (std::size_t i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(matrixAfter[i], matrixBefore[i]) << "matrix " << i;
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);
    }
}

}  // namespace vn::test
