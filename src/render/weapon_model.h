// The guns and special weapons in the local operative's hands as a pure model: the values
// derived from the frame (heading, kick, recoil, reload swing, skin tint, attachment tier), the
// skin colour rule, the accent chosen by a weapon skin, and the whole weapon with its firing
// effects as drawing steps (render/voxel_model.h). Every frame value is absorbed; nothing fails.
#pragma once

#include "render/scene_frame.h"
#include "render/voxel_model.h"

namespace vn {

struct HeldWeaponState {
    float dirX = 0.0f;  // normalised aim, (0, 1) for a vanishing aim
    float dirZ = 1.0f;
    float yawDeg = 0.0f;
    bool special = false;
    float kick = 0.0f;    // 0..1
    float recoil = 0.0f;  // world units along the aim
    float swing = 0.0f;   // reload swing 0..1
    Rgb tint{1.0f, 1.0f, 1.0f};
    int tier = 0;
};
HeldWeaponState heldWeaponState(const Scene3DGLFrame& frame);

// Tint of a weapon skin on the held weapon: rows of the operative palette, wrapping every 12 ids.
Rgb heldWeaponTint(int weaponSkinId);

// A box colour under a weapon skin: the plain colour for skin 0, else moved toward the tint by
// 32 % for light colours (mean above 0.33) and 16 % for dark ones.
Rgb skinnedBoxColour(const Rgb& plain, int weaponSkinId, const Rgb& tint);

// The accent model of a skin: 0 for the default accent, 302..312 or 901.
int heldAccentForSkin(int weaponSkinId);

// The weapon in world space for one frame (model, attachments, accent, firing effects).
void buildHeldWeapon(const Scene3DGLFrame& frame, ModelOps& out);

}  // namespace vn
