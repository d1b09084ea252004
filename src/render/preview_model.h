// The interface previews as pure models: the pixel rectangle a canvas rectangle maps to, the
// weapon held by the turning operative preview, and the turning weapon-skin preview on its
// pedestal. Drawing steps as in render/voxel_model.h; every id and kind is absorbed.
#pragma once

#include "render/voxel_model.h"

namespace vn {

// A sub-viewport in window pixels, origin bottom left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 1;
    int h = 1;
};

// The pixels of a rectangle of the 640 x 360 canvas; width and height are at least one pixel.
PixelRect previewViewport(float x, float y, float w, float h, int windowW, int windowH);

// Colour W and glow index of the weapon held by the operative preview (a glow shows above 3),
// and which of the three box layouts it uses.
struct PreviewHandWeaponLook {
    Rgb colour{1.0f, 1.0f, 1.0f};
    int glowIndex = 0;
    int layout = 1;
};
PreviewHandWeaponLook previewHandWeaponLook(int weaponSkinId);

// The pedestal of the operative preview: base slab, top slab and the two edge strips.
void buildPreviewPedestal(ModelOps& out);

// The held weapon of the operative preview, turned with the figure by `turnRad`.
void buildPreviewHandWeapon(int weaponSkinId, float turnRad, ModelOps& out);

// Tint and accent of the weapon-skin preview: the accent is 0 for the default, 302..312 or 901.
struct SkinPreviewLook {
    Rgb tint{1.0f, 1.0f, 1.0f};
    int accent = 0;
};
SkinPreviewLook skinPreviewLook(int skinId);

// The turning weapon on its pedestal in the model space of the weapon-skin preview (after the
// camera); nothing for a skin id of 0 or below.
void buildWeaponSkinPreview(int skinId, int weaponKind, float time, ModelOps& out);

}  // namespace vn
