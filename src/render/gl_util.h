// Small fixed-function GL state helpers shared by the world passes: switching a capability by
// flag, reading the depth-write mask, binding a texture for modulated drawing, and a guard that
// puts a world pass's switches back. All need a current GL context; none can fail.
#pragma once

#include <SDL3/SDL_opengl.h>

namespace vn {

inline void setEnabled(GLenum cap, bool on) {
    if (on) {
        glEnable(cap);
    } else {
        glDisable(cap);
    }
}

inline bool depthMaskOn() {
    GLboolean mask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    return mask == GL_TRUE;
}

// Turns texturing on with the texture bound, its colour multiplied by the current colour.
inline void bindModulated(GLuint textureId) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, textureId);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

// Remembers the switches a world pass may touch (lighting, face culling, texturing, the
// depth-write mask) and puts them back, with normal blending and line width and point size 1,
// when it goes out of scope.
struct WorldPassStateGuard {
    bool lighting = glIsEnabled(GL_LIGHTING) == GL_TRUE;
    bool cull = glIsEnabled(GL_CULL_FACE) == GL_TRUE;
    bool texture = glIsEnabled(GL_TEXTURE_2D) == GL_TRUE;
    bool depthMask = depthMaskOn();

    WorldPassStateGuard() = default;
    WorldPassStateGuard(const WorldPassStateGuard&) = delete;
    WorldPassStateGuard& operator=(const WorldPassStateGuard&) = delete;
    ~WorldPassStateGuard() {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glLineWidth(1.0f);
        glPointSize(1.0f);
        glDepthMask(depthMask ? GL_TRUE : GL_FALSE);
        setEnabled(GL_TEXTURE_2D, texture);
        setEnabled(GL_CULL_FACE, cull);
        setEnabled(GL_LIGHTING, lighting);
    }
};

}  // namespace vn
