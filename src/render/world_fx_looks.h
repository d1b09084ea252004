// The looks of the world effect records, one free function per record type, called by the world
// effect pass under its state (lighting, culling and depth writes off, normal blending on entry).
// Each one puts additive blending and the line width back before it returns; none fails.
#pragma once

#include "render/renderer3d_gl.h"

namespace vn {

void drawHazardPoolFx(const Renderer3DGL& r, const WorldFx3DGL& fx, float fade);
void drawFireFx(const Renderer3DGL& r, const WorldFx3DGL& fx, float fade, float time);
void drawAreaBurstFx(const Renderer3DGL& r, const WorldFx3DGL& fx, float fade, float time);
void drawGrenadeFx(const Renderer3DGL& r, const WorldFx3DGL& fx);
void drawPulseOrbFx(const Renderer3DGL& r, const WorldFx3DGL& fx, float fade, float time);
void drawArcFx(const Renderer3DGL& r, const WorldFx3DGL& fx, float fade, float time);
void drawFlagMarkerFx(const Renderer3DGL& r, const WorldFx3DGL& fx, float time);
void drawParticleFx(const Renderer3DGL& r, const WorldFx3DGL& fx, float fade, float time);
void drawBloodDecalFx(const Renderer3DGL& r, const WorldFx3DGL& fx, float fade);
void drawGibFx(const Renderer3DGL& r, const WorldFx3DGL& fx, float time);
void drawImpactMarkFx(const Renderer3DGL& r, const WorldFx3DGL& fx);

}  // namespace vn
