// The operative voxel figure as a pure model: the palette, the derived suit and trim colours
// (with the skin tint), the walk and melee pose, the skin accessories and the world-space skin
// effects, written as drawing steps (render/voxel_model.h). Every input is absorbed: indices are
// clamped, a zero facing faces +z, out-of-range swing progress holds the pose; nothing fails.
#pragma once

#include <array>
#include <string>

#include "render/voxel_model.h"

namespace vn {

// Everything one figure needs; colour slots 2..9 are palette indices.
struct OperatorArgs {
    float x = 0.0f;
    float z = 0.0f;
    float dirX = 0.0f;
    float dirZ = 1.0f;
    bool moving = false;
    int walkFrame = 0;
    Rgb primary{1.0f, 1.0f, 1.0f};
    Rgb secondary{1.0f, 1.0f, 1.0f};
    float scale = 1.0f;
    bool meleeSwinging = false;
    float meleeProgress = 0.0f;
    int skinId = 0;
    std::array<int, 8> paletteSlots{};
};

// Entry of the 12-colour operative palette; the index is clamped to 0..11.
Rgb operatorPaletteColor(int index);

struct OperatorColours {
    Rgb suit{};
    Rgb suitShade{};
    Rgb trim{};  // after the skin tint
    Rgb trimLight{};
};
OperatorColours operatorColours(const Rgb& primary, const Rgb& secondary, int skinId);

// Pose angles in degrees; arms are (about +x, about +z) for the left upper, right upper, left
// forearm and right forearm.
struct OperatorPose {
    float facingX = 0.0f;  // normalised facing
    float facingZ = 1.0f;
    float yawDeg = 0.0f;
    float twistDeg = 0.0f;
    float bob = 0.0f;
    float armSwing = 0.0f;
    float torsoSway = 0.0f;
    float hip = 0.0f;
    float leftKnee = 0.0f;
    float rightKnee = 0.0f;
    std::array<std::array<float, 2>, 4> arms{};
};
OperatorPose operatorPose(float dirX, float dirZ, bool moving, int walkFrame, bool meleeSwinging,
                          float meleeProgress);

// Whether a skin id carries accessory boxes, and whether it carries world-space effects.
bool skinHasAccessories(int skinId);
bool skinHasEffects(int skinId);

// The whole figure: body in model space, skin accessories, skin effects at wall-clock seconds
// `effectTime`, and the visor glow last.
void buildOperatorModel(const OperatorArgs& args, float effectTime, ModelOps& out);

}  // namespace vn

namespace vn {

// Texts over the local player: the name label ("name // LV level", nothing for an empty name)
// and the title label (its first 22 bytes, nothing for an empty title).
std::string playerNameLabel(const std::string& name, int level);
std::string playerTitleLabel(const std::string& title);

// Where the player's light glow sits relative to the player: 0.16 along the aim, normalised
// when the aim is longer than 0.001 and used as given otherwise.
std::array<float, 2> playerLightGlowOffset(float aimX, float aimZ);

}  // namespace vn
