// Remembers the switches a world pass may touch (lighting, face culling, texturing, the
// depth-write mask) and puts them back, with normal blending and line width and point size 1,
// when it goes out of scope. Needs a current GL context; it cannot fail.
#pragma once

#include <SDL3/SDL_opengl.h>

namespace vn {

struct WorldPassStateGuard {
    GLboolean lighting = glIsEnabled(GL_LIGHTING);
    GLboolean cull = glIsEnabled(GL_CULL_FACE);
    GLboolean texture = glIsEnabled(GL_TEXTURE_2D);
    GLboolean depthMask = readDepthMask();

    WorldPassStateGuard() = default;
    WorldPassStateGuard(const WorldPassStateGuard&) = delete;
    WorldPassStateGuard& operator=(const WorldPassStateGuard&) = delete;
    ~WorldPassStateGuard() {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glLineWidth(1.0f);
        glPointSize(1.0f);
        glDepthMask(depthMask);
        set(GL_TEXTURE_2D, texture);
        set(GL_CULL_FACE, cull);
        set(GL_LIGHTING, lighting);
    }

    static GLboolean readDepthMask() {
        GLboolean mask = GL_TRUE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
        return mask;
    }
    static void set(GLenum cap, GLboolean on) {
        if (on) {
            glEnable(cap);
        } else {
            glDisable(cap);
        }
    }
};

}  // namespace vn
