// The operative figure as drawing steps; see render/operative_model.h.
#include "render/operative_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vn {

namespace {

// Twelve RGB rows, read through operatorPaletteColor, whose clamp to 11 must change along with the
// row count.
const float PALETTE[12][3] = {
    {1.0f, 1.0f, 1.0f},
    {0.824f, 0.267f, 0.227f},
    {0.208f, 0.557f, 0.796f},
    {0.255f, 0.678f, 0.42f},
    {0.878f, 0.69f, 0.239f},
    {0.573f, 0.322f, 0.737f},
    {0.882f, 0.408f, 0.188f},
    {0.243f, 0.769f, 0.757f},
    {0.843f, 0.302f, 0.541f},
    {0.502f, 0.545f, 0.569f},
    {0.804f, 0.843f, 0.718f},
    {0.169f, 0.188f, 0.212f},
};

// Where a body box takes its colour: a derived colour or a palette slot, times `mul`; a fixed
// colour is `mul` itself.
enum class OperatorColour { Suit, SuitShade, Trim, TrimLight, Slot2, Slot3, Slot4, Slot5, Slot6, Slot7, Slot8, Slot9, Fixed };

// Rows are filled by position, with depth before height, the same order in which addBody hands the
// values to ModelOps::box.
struct BodyBox {
    float x, y, z, width, depth, height;
    OperatorColour colour;
    Rgb mul;
};

// Thigh and thigh plate (hip frame), shin and shin plate (knee frame), boot and toe cap (ankle).
const BodyBox LEG_BOXES[] = {
    {0.0f, -0.31f, 0.0f, 0.22f, 0.25f, 0.31f, OperatorColour::Suit, {1.0f, 1.0f, 1.0f}},  // 1 thigh
    {0.0f, -0.2f, 0.135f, 0.19f, 0.055f, 0.1f, OperatorColour::TrimLight, {0.82f, 0.82f, 0.84f}},  // 2 thigh plate
    {0.0f, -0.3f, 0.0f, 0.2f, 0.24f, 0.3f, OperatorColour::SuitShade, {1.0f, 1.0f, 1.0f}},  // 3 shin
    {0.0f, -0.19f, 0.135f, 0.18f, 0.055f, 0.09f, OperatorColour::Trim, {0.82f, 0.82f, 0.84f}},  // 4 shin plate
    {0.0f, -0.005f, 0.075f, 0.25f, 0.36f, 0.15f, OperatorColour::Slot6, {1.0f, 1.0f, 1.0f}},  // 5 boot
    {0.0f, 0.075f, 0.205f, 0.2f, 0.1f, 0.065f, OperatorColour::Slot3, {1.0f, 1.0f, 1.0f}},  // 6 toe cap
};

// Drawn directly in the figure's frame, so the hips stay level while the torso boxes above them
// sway.
const BodyBox HIP_BOXES[] = {
    {0.0f, 0.58f, 0.0f, 0.48f, 0.32f, 0.18f, OperatorColour::SuitShade, {0.9f, 0.9f, 0.9f}},  // 7 hips
    {0.0f, 0.67f, 0.145f, 0.34f, 0.055f, 0.1f, OperatorColour::Fixed, {0.28f, 0.3f, 0.29f}},  // 8 belt buckle
};

// Drawn inside the swaying frame that buildOperatorModel opens, which also lifts these boxes by
// 0.03. The arms, head and skin accessories are not part of that frame.
const BodyBox TORSO_BOXES[] = {
    {0.0f, 0.74f, 0.0f, 0.54f, 0.34f, 0.52f, OperatorColour::Suit, {0.72f, 0.74f, 0.78f}},  // 9 torso
    {0.0f, 0.8f, 0.16f, 0.46f, 0.09f, 0.38f, OperatorColour::Trim, {1.0f, 1.0f, 1.0f}},  // 10 chest plate
    {0.0f, 1.08f, 0.19f, 0.28f, 0.065f, 0.15f, OperatorColour::TrimLight, {1.0f, 1.0f, 1.0f}},  // 11 upper chest plate
    {0.0f, 0.89f, 0.215f, 0.1f, 0.045f, 0.1f, OperatorColour::Slot3, {1.0f, 1.0f, 1.0f}},  // 12 chest badge
    {-0.36f, 1.05f, 0.0f, 0.22f, 0.34f, 0.22f, OperatorColour::Slot7, {1.0f, 1.0f, 1.0f}},  // 13, 14 shoulder pads
    {0.36f, 1.05f, 0.0f, 0.22f, 0.34f, 0.22f, OperatorColour::Slot7, {1.0f, 1.0f, 1.0f}},  // 13, 14 shoulder pads
    {0.0f, 0.86f, -0.205f, 0.38f, 0.16f, 0.4f, OperatorColour::Slot8, {1.0f, 1.0f, 1.0f}},  // 15 backpack
    {0.0f, 0.97f, -0.3f, 0.18f, 0.055f, 0.13f, OperatorColour::Slot3, {0.72f, 0.72f, 0.72f}},  // 16 backpack flap
};

// Arm guards, neck, helmet, visor, chest light, crest and helmet sides; the chest light's glow
// follows the chest light.
const BodyBox HEAD_BOXES[] = {
    {-0.36f, 0.84f, 0.12f, 0.205f, 0.22f, 0.12f, OperatorColour::Slot5, {1.0f, 1.0f, 1.0f}},  // 21, 22 arm guards
    {0.36f, 0.84f, 0.12f, 0.205f, 0.22f, 0.12f, OperatorColour::Slot5, {1.0f, 1.0f, 1.0f}},  // 21, 22 arm guards
    {0.0f, 1.27f, 0.0f, 0.18f, 0.18f, 0.1f, OperatorColour::Fixed, {0.08f, 0.09f, 0.095f}},  // 23 neck
    {0.0f, 1.34f, 0.0f, 0.4f, 0.36f, 0.35f, OperatorColour::Slot2, {1.0f, 1.0f, 1.0f}},  // 24 helmet
    {0.0f, 1.48f, 0.185f, 0.33f, 0.055f, 0.115f, OperatorColour::Slot4, {1.0f, 1.0f, 1.0f}},  // 25 visor
    {0.0f, 0.96f, 0.205f, 0.09f, 0.035f, 0.055f, OperatorColour::Slot9, {1.0f, 1.0f, 1.0f}},  // 26 chest light
    {0.0f, 1.59f, 0.02f, 0.36f, 0.31f, 0.07f, OperatorColour::Slot2, {0.78f, 0.78f, 0.78f}},  // 27 helmet crest
    {-0.215f, 1.4f, 0.0f, 0.07f, 0.28f, 0.22f, OperatorColour::Trim, {0.9f, 0.9f, 0.9f}},  // 28, 29 helmet sides
    {0.215f, 1.4f, 0.0f, 0.07f, 0.28f, 0.22f, OperatorColour::Trim, {0.9f, 0.9f, 0.9f}},  // 28, 29 helmet sides
};
// Zero-based position of the chest light in HEAD_BOXES: two arm guards, neck, helmet and visor
// take 0 to 4. Adding or moving a row ahead of it means changing this number, or the glow follows
// the wrong box.
constexpr int CHEST_LIGHT_INDEX = 5;

// One extra box worn by one skin. A skin's outfit is the set of rows that share its id, and their
// colours are stored outright instead of coming from the palette slots.
struct SkinBox {
    int skin;
    ModelBox box;
};

// Positions are in the figure's own frame, so the boxes turn, bob and scale with the body. Both
// lookups scan the whole table by id, so rows of one skin need not be adjacent; their order is the
// order in which they are drawn.
const SkinBox SKIN_ACCESSORIES[] = {
    {101, {-0.42f, 1.04f, 0.0f, 0.16f, 0.31f, 0.17f, 0.3f, 0.34f, 0.3f, BoxMotion::None, 0.0f}},
    {101, {0.42f, 1.04f, 0.0f, 0.16f, 0.31f, 0.17f, 0.3f, 0.34f, 0.3f, BoxMotion::None, 0.0f}},
    {101, {0.0f, 0.94f, -0.34f, 0.38f, 0.12f, 0.46f, 0.12f, 0.15f, 0.14f, BoxMotion::None, 0.0f}},
    {101, {-0.19f, 0.86f, -0.4f, 0.07f, 0.06f, 0.3f, 0.68f, 0.42f, 0.08f, BoxMotion::None, 0.0f}},
    {101, {0.19f, 0.86f, -0.4f, 0.07f, 0.06f, 0.3f, 0.68f, 0.42f, 0.08f, BoxMotion::None, 0.0f}},
    {102, {-0.41f, 1.05f, 0.0f, 0.18f, 0.34f, 0.18f, 0.18f, 0.27f, 0.22f, BoxMotion::None, 0.0f}},
    {102, {0.41f, 1.05f, 0.0f, 0.18f, 0.34f, 0.18f, 0.18f, 0.27f, 0.22f, BoxMotion::None, 0.0f}},
    {102, {0.3f, 1.46f, -0.12f, 0.045f, 0.045f, 0.42f, 0.18f, 0.38f, 0.3f, BoxMotion::None, 0.0f}},
    {102, {0.3f, 1.68f, -0.12f, 0.025f, 0.025f, 0.12f, 0.34f, 0.82f, 0.6f, BoxMotion::None, 0.0f}},
    {102, {0.0f, 0.88f, -0.34f, 0.42f, 0.13f, 0.42f, 0.1f, 0.13f, 0.12f, BoxMotion::None, 0.0f}},
    {103, {-0.38f, 0.83f, 0.2f, 0.13f, 0.08f, 0.22f, 0.34f, 0.28f, 0.17f, BoxMotion::None, 0.0f}},
    {103, {0.38f, 0.83f, 0.2f, 0.13f, 0.08f, 0.22f, 0.34f, 0.28f, 0.17f, BoxMotion::None, 0.0f}},
    {103, {-0.2f, 0.69f, 0.19f, 0.17f, 0.07f, 0.16f, 0.4f, 0.33f, 0.18f, BoxMotion::None, 0.0f}},
    {103, {0.2f, 0.69f, 0.19f, 0.17f, 0.07f, 0.16f, 0.4f, 0.33f, 0.18f, BoxMotion::None, 0.0f}},
    {103, {0.0f, 0.91f, -0.37f, 0.52f, 0.17f, 0.5f, 0.15f, 0.16f, 0.14f, BoxMotion::None, 0.0f}},
    {104, {0.0f, 1.48f, 0.225f, 0.44f, 0.045f, 0.13f, 0.22f, 0.66f, 0.8f, BoxMotion::None, 0.0f}},
    {104, {-0.31f, 1.48f, -0.03f, 0.05f, 0.05f, 0.34f, 0.14f, 0.5f, 0.62f, BoxMotion::None, 0.0f}},
    {104, {0.31f, 1.48f, -0.03f, 0.05f, 0.05f, 0.34f, 0.14f, 0.5f, 0.62f, BoxMotion::None, 0.0f}},
    {104, {0.0f, 1.68f, -0.01f, 0.08f, 0.24f, 0.16f, 0.28f, 0.72f, 0.86f, BoxMotion::None, 0.0f}},
    {105, {-0.43f, 1.03f, 0.01f, 0.21f, 0.34f, 0.19f, 0.4f, 0.12f, 0.07f, BoxMotion::None, 0.0f}},
    {105, {0.43f, 1.03f, 0.01f, 0.21f, 0.34f, 0.19f, 0.4f, 0.12f, 0.07f, BoxMotion::None, 0.0f}},
    {105, {0.0f, 0.95f, -0.37f, 0.44f, 0.12f, 0.54f, 0.12f, 0.09f, 0.07f, BoxMotion::None, 0.0f}},
    {105, {-0.26f, 0.92f, -0.445f, 0.04f, 0.04f, 0.36f, 0.72f, 0.2f, 0.06f, BoxMotion::None, 0.0f}},
    {105, {0.26f, 0.92f, -0.445f, 0.04f, 0.04f, 0.36f, 0.72f, 0.2f, 0.06f, BoxMotion::None, 0.0f}},
    {201, {-0.43f, 1.04f, -0.02f, 0.18f, 0.34f, 0.18f, 0.18f, 0.05f, 0.23f, BoxMotion::None, 0.0f}},
    {201, {0.43f, 1.04f, -0.02f, 0.18f, 0.34f, 0.18f, 0.18f, 0.05f, 0.23f, BoxMotion::None, 0.0f}},
    {201, {-0.3f, 1.64f, -0.02f, 0.08f, 0.25f, 0.22f, 0.36f, 0.08f, 0.48f, BoxMotion::None, 0.0f}},
    {201, {0.3f, 1.64f, -0.02f, 0.08f, 0.25f, 0.22f, 0.36f, 0.08f, 0.48f, BoxMotion::None, 0.0f}},
    {201, {0.0f, 0.94f, -0.36f, 0.34f, 0.15f, 0.52f, 0.08f, 0.02f, 0.11f, BoxMotion::None, 0.0f}},
    {201, {0.0f, 1.07f, -0.455f, 0.12f, 0.05f, 0.16f, 0.62f, 0.12f, 0.82f, BoxMotion::None, 0.0f}},
    {201, {-0.18f, 1.12f, -0.46f, 0.05f, 0.05f, 0.56f, 0.38f, 0.06f, 0.56f, BoxMotion::None, 0.0f}},
    {201, {0.18f, 1.12f, -0.46f, 0.05f, 0.05f, 0.56f, 0.38f, 0.06f, 0.56f, BoxMotion::None, 0.0f}},
    {201, {0.0f, 1.17f, 0.235f, 0.18f, 0.035f, 0.2f, 0.74f, 0.14f, 0.96f, BoxMotion::None, 0.0f}},
    {202, {0.0f, 1.47f, 0.225f, 0.48f, 0.05f, 0.16f, 0.07f, 0.52f, 0.85f, BoxMotion::None, 0.0f}},
    {202, {-0.31f, 1.52f, -0.02f, 0.06f, 0.06f, 0.42f, 0.22f, 0.72f, 0.95f, BoxMotion::None, 0.0f}},
    {202, {0.35f, 1.2f, -0.18f, 0.08f, 0.08f, 0.74f, 0.09f, 0.42f, 0.7f, BoxMotion::None, 0.0f}},
    {202, {0.35f, 1.6f, -0.18f, 0.04f, 0.04f, 0.18f, 0.4f, 0.88f, 1.0f, BoxMotion::None, 0.0f}},
    {202, {-0.42f, 1.18f, -0.14f, 0.06f, 0.06f, 0.58f, 0.1f, 0.74f, 0.9f, BoxMotion::None, 0.0f}},
    {202, {0.42f, 1.18f, -0.14f, 0.06f, 0.06f, 0.58f, 0.58f, 0.18f, 0.88f, BoxMotion::None, 0.0f}},
    {202, {0.0f, 0.9f, -0.46f, 0.1f, 0.05f, 0.3f, 0.4f, 0.88f, 1.0f, BoxMotion::None, 0.0f}},
    {203, {-0.2f, 0.9f, -0.36f, 0.18f, 0.18f, 0.58f, 0.31f, 0.24f, 0.1f, BoxMotion::None, 0.0f}},
    {203, {0.2f, 0.9f, -0.36f, 0.18f, 0.18f, 0.58f, 0.31f, 0.24f, 0.1f, BoxMotion::None, 0.0f}},
    {203, {0.0f, 1.02f, -0.48f, 0.5f, 0.12f, 0.24f, 0.11f, 0.13f, 0.12f, BoxMotion::None, 0.0f}},
    {203, {-0.29f, 0.8f, -0.45f, 0.07f, 0.07f, 0.38f, 0.92f, 0.51f, 0.08f, BoxMotion::None, 0.0f}},
    {203, {0.29f, 0.8f, -0.45f, 0.07f, 0.07f, 0.38f, 0.92f, 0.51f, 0.08f, BoxMotion::None, 0.0f}},
    {203, {-0.34f, 1.2f, -0.46f, 0.06f, 0.06f, 0.52f, 1.0f, 0.34f, 0.04f, BoxMotion::None, 0.0f}},
    {203, {0.34f, 1.2f, -0.46f, 0.06f, 0.06f, 0.52f, 1.0f, 0.34f, 0.04f, BoxMotion::None, 0.0f}},
    {203, {0.0f, 0.88f, -0.53f, 0.22f, 0.06f, 0.22f, 0.94f, 0.42f, 0.05f, BoxMotion::None, 0.0f}},
    {204, {-0.46f, 1.02f, 0.02f, 0.25f, 0.36f, 0.15f, 0.42f, 0.03f, 0.03f, BoxMotion::None, 0.0f}},
    {204, {0.39f, 1.04f, 0.02f, 0.13f, 0.27f, 0.12f, 0.1f, 0.1f, 0.1f, BoxMotion::None, 0.0f}},
    {204, {-0.48f, 1.18f, -0.04f, 0.08f, 0.12f, 0.34f, 0.68f, 0.04f, 0.04f, BoxMotion::None, 0.0f}},
    {204, {0.0f, 0.96f, -0.37f, 0.42f, 0.08f, 0.66f, 0.1f, 0.02f, 0.02f, BoxMotion::None, 0.0f}},
    {204, {-0.53f, 1.19f, -0.04f, 0.07f, 0.15f, 0.52f, 0.72f, 0.05f, 0.04f, BoxMotion::None, 0.0f}},
    {204, {0.53f, 1.19f, -0.04f, 0.07f, 0.15f, 0.52f, 0.72f, 0.05f, 0.04f, BoxMotion::None, 0.0f}},
    {204, {-0.28f, 0.94f, -0.47f, 0.04f, 0.04f, 0.42f, 0.92f, 0.08f, 0.04f, BoxMotion::None, 0.0f}},
    {205, {-0.43f, 1.02f, 0.0f, 0.26f, 0.38f, 0.23f, 0.18f, 0.3f, 0.34f, BoxMotion::None, 0.0f}},
    {205, {0.43f, 1.02f, 0.0f, 0.26f, 0.38f, 0.23f, 0.18f, 0.3f, 0.34f, BoxMotion::None, 0.0f}},
    {205, {0.0f, 0.96f, -0.4f, 0.54f, 0.18f, 0.62f, 0.08f, 0.16f, 0.18f, BoxMotion::None, 0.0f}},
    {205, {0.0f, 1.04f, -0.51f, 0.18f, 0.06f, 0.18f, 0.1f, 0.86f, 1.0f, BoxMotion::None, 0.0f}},
    {205, {-0.29f, 1.65f, -0.02f, 0.07f, 0.24f, 0.24f, 0.21f, 0.58f, 0.66f, BoxMotion::None, 0.0f}},
    {205, {0.29f, 1.65f, -0.02f, 0.07f, 0.24f, 0.24f, 0.21f, 0.58f, 0.66f, BoxMotion::None, 0.0f}},
    {205, {-0.52f, 1.09f, -0.03f, 0.08f, 0.19f, 0.48f, 0.12f, 0.64f, 0.74f, BoxMotion::None, 0.0f}},
    {205, {0.52f, 1.09f, -0.03f, 0.08f, 0.19f, 0.48f, 0.12f, 0.64f, 0.74f, BoxMotion::None, 0.0f}},
    {205, {0.0f, 0.84f, -0.56f, 0.24f, 0.08f, 0.36f, 0.1f, 0.7f, 0.86f, BoxMotion::None, 0.0f}},
    {206, {-0.2f, 0.92f, -0.39f, 0.16f, 0.18f, 0.62f, 0.72f, 0.76f, 0.78f, BoxMotion::None, 0.0f}},
    {206, {0.2f, 0.92f, -0.39f, 0.16f, 0.18f, 0.62f, 0.72f, 0.76f, 0.78f, BoxMotion::None, 0.0f}},
    {206, {0.0f, 1.03f, -0.5f, 0.44f, 0.12f, 0.38f, 0.34f, 0.39f, 0.42f, BoxMotion::None, 0.0f}},
    {206, {0.34f, 1.34f, -0.28f, 0.05f, 0.05f, 0.64f, 0.84f, 0.87f, 0.88f, BoxMotion::None, 0.0f}},
    {206, {0.0f, 1.49f, 0.23f, 0.44f, 0.05f, 0.15f, 0.48f, 0.88f, 1.0f, BoxMotion::None, 0.0f}},
    {206, {-0.34f, 1.22f, -0.44f, 0.04f, 0.04f, 0.48f, 0.42f, 0.86f, 1.0f, BoxMotion::None, 0.0f}},
    {206, {0.34f, 1.22f, -0.44f, 0.04f, 0.04f, 0.48f, 0.42f, 0.86f, 1.0f, BoxMotion::None, 0.0f}},
    {206, {0.0f, 0.83f, -0.55f, 0.28f, 0.08f, 0.3f, 0.7f, 0.84f, 0.88f, BoxMotion::None, 0.0f}},
    {207, {-0.43f, 1.04f, 0.01f, 0.23f, 0.35f, 0.18f, 0.55f, 0.41f, 0.1f, BoxMotion::None, 0.0f}},
    {207, {0.43f, 1.04f, 0.01f, 0.23f, 0.35f, 0.18f, 0.55f, 0.41f, 0.1f, BoxMotion::None, 0.0f}},
    {207, {0.0f, 1.69f, -0.02f, 0.1f, 0.28f, 0.2f, 0.78f, 0.62f, 0.16f, BoxMotion::None, 0.0f}},
    {207, {0.0f, 0.92f, -0.36f, 0.46f, 0.08f, 0.7f, 0.07f, 0.08f, 0.08f, BoxMotion::None, 0.0f}},
    {207, {0.0f, 1.03f, -0.45f, 0.2f, 0.05f, 0.18f, 0.82f, 0.68f, 0.2f, BoxMotion::None, 0.0f}},
    {207, {-0.5f, 1.23f, -0.05f, 0.07f, 0.18f, 0.52f, 0.88f, 0.68f, 0.16f, BoxMotion::None, 0.0f}},
    {207, {0.5f, 1.23f, -0.05f, 0.07f, 0.18f, 0.52f, 0.88f, 0.68f, 0.16f, BoxMotion::None, 0.0f}},
    {207, {0.0f, 1.74f, -0.02f, 0.34f, 0.06f, 0.1f, 0.94f, 0.76f, 0.2f, BoxMotion::None, 0.0f}},
    {211, {-0.48f, 1.05f, 0.0f, 0.27f, 0.4f, 0.21f, 0.48f, 0.05f, 0.045f, BoxMotion::None, 0.0f}},
    {211, {0.48f, 1.05f, 0.0f, 0.27f, 0.4f, 0.21f, 0.48f, 0.05f, 0.045f, BoxMotion::None, 0.0f}},
    {211, {0.0f, 1.0f, -0.43f, 0.58f, 0.2f, 0.66f, 0.08f, 0.09f, 0.1f, BoxMotion::None, 0.0f}},
    {211, {0.0f, 1.09f, -0.55f, 0.24f, 0.07f, 0.24f, 0.88f, 0.1f, 0.06f, BoxMotion::None, 0.0f}},
    {211, {-0.34f, 1.66f, -0.02f, 0.09f, 0.28f, 0.25f, 0.62f, 0.08f, 0.05f, BoxMotion::None, 0.0f}},
    {211, {0.34f, 1.66f, -0.02f, 0.09f, 0.28f, 0.25f, 0.62f, 0.08f, 0.05f, BoxMotion::None, 0.0f}},
    {211, {0.0f, 1.76f, -0.02f, 0.4f, 0.07f, 0.12f, 0.76f, 0.11f, 0.07f, BoxMotion::None, 0.0f}},
    {211, {0.0f, 1.49f, 0.235f, 0.44f, 0.055f, 0.15f, 1.0f, 0.28f, 0.12f, BoxMotion::None, 0.0f}},
    {212, {-0.5f, 1.06f, 0.0f, 0.29f, 0.42f, 0.23f, 0.62f, 0.46f, 0.08f, BoxMotion::None, 0.0f}},
    {212, {0.5f, 1.06f, 0.0f, 0.29f, 0.42f, 0.23f, 0.62f, 0.46f, 0.08f, BoxMotion::None, 0.0f}},
    {212, {0.0f, 1.02f, -0.45f, 0.62f, 0.22f, 0.7f, 0.035f, 0.065f, 0.075f, BoxMotion::None, 0.0f}},
    {212, {0.0f, 1.1f, -0.58f, 0.28f, 0.08f, 0.28f, 0.98f, 0.7f, 0.12f, BoxMotion::None, 0.0f}},
    {212, {-0.38f, 1.72f, -0.01f, 0.09f, 0.33f, 0.28f, 0.92f, 0.66f, 0.12f, BoxMotion::None, 0.0f}},
    {212, {0.38f, 1.72f, -0.01f, 0.09f, 0.33f, 0.28f, 0.92f, 0.66f, 0.12f, BoxMotion::None, 0.0f}},
    {212, {0.0f, 1.82f, -0.02f, 0.46f, 0.08f, 0.14f, 1.0f, 0.76f, 0.16f, BoxMotion::None, 0.0f}},
    {212, {0.0f, 1.49f, 0.24f, 0.46f, 0.06f, 0.16f, 1.0f, 0.82f, 0.24f, BoxMotion::None, 0.0f}},
    {901, {-0.46f, 1.05f, 0.0f, 0.26f, 0.38f, 0.2f, 0.08f, 0.62f, 0.76f, BoxMotion::None, 0.0f}},
    {901, {0.46f, 1.05f, 0.0f, 0.26f, 0.38f, 0.2f, 0.08f, 0.62f, 0.76f, BoxMotion::None, 0.0f}},
    {901, {-0.48f, 1.26f, -0.03f, 0.06f, 0.18f, 0.34f, 0.82f, 0.57f, 0.12f, BoxMotion::None, 0.0f}},
    {901, {0.48f, 1.26f, -0.03f, 0.06f, 0.18f, 0.34f, 0.82f, 0.57f, 0.12f, BoxMotion::None, 0.0f}},
    {901, {0.0f, 1.7f, -0.01f, 0.13f, 0.3f, 0.2f, 0.82f, 0.57f, 0.12f, BoxMotion::None, 0.0f}},
    {901, {0.0f, 0.98f, -0.43f, 0.52f, 0.17f, 0.6f, 0.04f, 0.16f, 0.19f, BoxMotion::None, 0.0f}},
    {901, {0.0f, 1.04f, -0.54f, 0.17f, 0.05f, 0.17f, 0.1f, 0.94f, 1.0f, BoxMotion::None, 0.0f}},
    {901, {0.0f, 1.49f, 0.23f, 0.42f, 0.05f, 0.14f, 0.1f, 0.92f, 1.0f, BoxMotion::None, 0.0f}},
};

// A horizontal circle of `count` small crosses, evenly spaced around the figure's centre. An empty
// ring has count 0 and draws nothing.
struct SkinRing {
    int count;
    // Radius and height are for a figure of scale 1 and are multiplied by the scale when drawn.
    // Speed is in radians per unit of effect time, and a negative value turns the ring the other
    // way, as in the second ring of skin 202.
    float radius, height, speed;
    Rgb colour;
    float alpha;
};

// Glow alpha = (base + amp * sin(freq * t)) * mul.
struct SkinEffect {
    // Key for findEffect, which returns the first match, so a second row with the same id would
    // have no effect.
    int skin;
    float glowHeight, glowSize;
    Rgb glowColour;
    float alphaBase, alphaAmp, alphaFreq, alphaMul;
    // Number of leading entries of `rings` to draw. It must not exceed 2, the size of the array,
    // because the drawing loop trusts it.
    int ringCount;
    SkinRing rings[2];
};

// Skins 101 to 105 have accessories but no row here, so they get no glow or rings. A row with zero
// amplitude glows steadily: skin 202 stays at 0.2, while skin 201 moves between (0.72 - 0.28) *
// 0.14 = 0.0616 and 0.14.
const SkinEffect SKIN_EFFECTS[] = {
    {201, 1.1f, 0.16f, {0.66f, 0.1f, 1.0f}, 0.72f, 0.28f, 4.8f, 0.14f, 1, {{3, 0.34f, 1.03f, 1.5f, {0.62f, 0.12f, 1.0f}, 0.52f}, {}}},
    {202, 1.48f, 0.13f, {0.12f, 0.82f, 1.0f}, 0.2f, 0.0f, 0.0f, 1.0f, 2, {{4, 0.38f, 1.18f, 1.9f, {0.28f, 0.72f, 1.0f}, 0.5f}, {2, 0.27f, 0.91f, -2.3f, {0.76f, 0.2f, 1.0f}, 0.44f}}},
    {203, 0.92f, 0.14f, {1.0f, 0.42f, 0.04f}, 0.2f, 0.0f, 0.0f, 1.0f, 0, {{}, {}}},
    {204, 1.02f, 0.13f, {0.95f, 0.04f, 0.025f}, 0.18f, 0.0f, 0.0f, 1.0f, 1, {{3, 0.32f, 0.98f, 0.95f, {1.0f, 0.05f, 0.03f}, 0.48f}, {}}},
    {205, 1.08f, 0.2f, {0.08f, 0.82f, 1.0f}, 0.75f, 0.25f, 6.4f, 0.24f, 1, {{5, 0.42f, 1.16f, 2.0f, {0.1f, 0.78f, 1.0f}, 0.6f}, {}}},
    {206, 1.46f, 0.14f, {0.34f, 0.84f, 1.0f}, 0.18f, 0.0f, 0.0f, 1.0f, 0, {{}, {}}},
    {207, 1.63f, 0.16f, {1.0f, 0.72f, 0.16f}, 0.2f, 0.0f, 0.0f, 1.0f, 1, {{4, 0.39f, 1.31f, 0.72f, {1.0f, 0.72f, 0.18f}, 0.46f}, {}}},
    {211, 1.18f, 0.21f, {1.0f, 0.1f, 0.055f}, 0.72f, 0.28f, 7.8f, 0.24f, 1, {{5, 0.44f, 1.16f, 2.15f, {1.0f, 0.14f, 0.06f}, 0.58f}, {}}},
    {212, 1.22f, 0.25f, {1.0f, 0.72f, 0.12f}, 0.78f, 0.22f, 8.5f, 0.28f, 2, {{6, 0.5f, 1.28f, 1.45f, {1.0f, 0.76f, 0.18f}, 0.7f}, {4, 0.34f, 0.98f, -2.1f, {0.28f, 0.92f, 1.0f}, 0.54f}}},
    {901, 1.08f, 0.22f, {0.08f, 0.92f, 1.0f}, 0.78f, 0.22f, 7.0f, 0.24f, 2, {{4, 0.44f, 1.18f, 2.4f, {0.08f, 0.94f, 1.0f}, 0.62f}, {3, 0.31f, 0.94f, -1.8f, {1.0f, 0.24f, 0.62f}, 0.55f}}},
};

// One arm segment with its own pivot in the figure's frame. The forearm is not nested in the upper
// arm, so turning the upper arm does not carry the forearm along; the two angles in the pose have
// to be chosen to match.
struct Arm {
    float px, py, pz;  // pivot
    float y, width, depth, height;
    // Selects the darker suit shade for the forearm instead of the suit colour.
    bool forearm;
};
// Left upper, right upper, left forearm, right forearm; each box hangs centred below its pivot.
const Arm ARMS[4] = {
    {-0.35f, 0.90f, 0.08f, -0.22f, 0.18f, 0.20f, 0.44f, false},
    {0.35f, 0.90f, 0.08f, -0.22f, 0.18f, 0.20f, 0.44f, false},
    {-0.29f, 0.72f, 0.24f, -0.18f, 0.17f, 0.18f, 0.36f, true},
    {0.29f, 0.72f, 0.24f, -0.18f, 0.17f, 0.18f, 0.36f, true},
};

// Multiplies channel by channel without clamping; the factors in the body tables are at most 1, so
// they can only darken or keep a colour.
Rgb mulRgb(const Rgb& a, const Rgb& b) { return {a[0] * b[0], a[1] * b[1], a[2] * b[2]}; }

// Resolves a box's colour source. The four derived colours come from operatorColours, a fixed
// colour ignores both the player's colours and the slots, and the remaining values pick a palette
// slot.
Rgb bodyColour(const BodyBox& box, const OperatorColours& c, const std::array<int, 8>& slots) {
    switch (box.colour) {
        case OperatorColour::Suit: return mulRgb(c.suit, box.mul);
        case OperatorColour::SuitShade: return mulRgb(c.suitShade, box.mul);
        case OperatorColour::Trim: return mulRgb(c.trim, box.mul);
        case OperatorColour::TrimLight: return mulRgb(c.trimLight, box.mul);
        case OperatorColour::Fixed: return box.mul;
        default: break;
    }
    // Relies on Slot2 to Slot9 being consecutive in the enum: Slot2 gives 0, Slot6 gives 4 and
    // Slot9 gives 7, the last of the eight slots. A value inserted between them would shift the
    // mapping.
    const int slot = static_cast<int>(box.colour) - static_cast<int>(OperatorColour::Slot2);
    // The slot holds a palette index, and operatorPaletteColor clamps it, so an out-of-range
    // choice still yields a colour.
    return mulRgb(operatorPaletteColor(slots[static_cast<std::size_t>(slot)]), box.mul);
}

void addBody(ModelOps& out, const BodyBox& box, const OperatorColours& c, const std::array<int, 8>& slots) {
    out.box(box.x, box.y, box.z, box.width, box.depth, box.height, bodyColour(box, c, slots));
}

// Builds the leg as a chain of frames, hip then knee then ankle, so each joint carries everything
// below it. The push and pop keep the chain from leaking into the other leg or the body.
void addLeg(ModelOps& out, float pivotX, float hipDeg, float kneeDeg, const OperatorColours& c,
            const std::array<int, 8>& slots) {
    out.push();
    // The hip pivot is 0.70 above the ground line, and the segments hang from it through negative
    // y offsets.
    out.translate(pivotX, 0.70f, 0.0f);
    out.rotate(hipDeg, 1.0f, 0.0f, 0.0f);
    addBody(out, LEG_BOXES[0], c, slots);
    addBody(out, LEG_BOXES[1], c, slots);
    // Moves to the knee by the thigh's length, 0.31. Because this follows the hip rotation, the
    // knee swings with the thigh, and kneeDeg is a bend relative to it.
    out.translate(0.0f, -0.31f, 0.0f);
    out.rotate(kneeDeg, 1.0f, 0.0f, 0.0f);
    addBody(out, LEG_BOXES[2], c, slots);
    addBody(out, LEG_BOXES[3], c, slots);
    // The ankle adds an offset of the shin's length but no rotation, so the boot and toe cap keep
    // their angle to the shin.
    out.translate(0.0f, -0.30f, 0.0f);
    addBody(out, LEG_BOXES[4], c, slots);
    addBody(out, LEG_BOXES[5], c, slots);
    out.pop();
}

// Returns a pointer into the static table, valid for the whole run, or null when the skin has no
// effects.
const SkinEffect* findEffect(int skinId) {
    for (const SkinEffect& e : SKIN_EFFECTS) {
        if (e.skin == skinId) return &e;
    }
    return nullptr;
}

void addSkinEffects(ModelOps& out, const OperatorArgs& a, float t) {
    const SkinEffect* e = findEffect(a.skinId);
    if (e == nullptr) return;
    const float s = a.scale;
    // For skin 212 this pulses between (0.78 - 0.22) * 0.28 = 0.157 and 0.28.
    const float alpha = (e->alphaBase + e->alphaAmp * std::sin(e->alphaFreq * t)) * e->alphaMul;
    out.glow(a.x, e->glowHeight * s, a.z, e->glowSize * s, e->glowColour, alpha);
    // Three crosses climb from 0.82 and wrap back after rising 0.55. The 0.21 step staggers them,
    // giving heights 0.82, 1.03 and 1.24 at t = 0, and the 2.1 phase step keeps their sideways
    // sway from lining up.
    if (a.skinId == 203) {
        for (int k = 0; k < 3; ++k) {
            const float kf = static_cast<float>(k);
            out.cross(a.x + 0.18f * std::sin(1.8f * t + 2.1f * kf) * s,
                      (0.82f + std::fmod(0.22f * t + 0.21f * kf, 0.55f)) * s, a.z - 0.2f * s, 0.027f * s, 1.0f, 0.36f,
                      0.04f, 0.58f);
        }
    }
    // Four crosses circle on an ellipse, 0.30 wide in x and 0.24 in z, while climbing from 0.75
    // and wrapping after 0.62. At t = 0 they stand at 0.75, 0.92, 1.09 and 1.26.
    if (a.skinId == 206) {
        for (int k = 0; k < 4; ++k) {
            const float kf = static_cast<float>(k);
            const float angle = 0.8f * t + 1.7f * kf;
            out.cross(a.x + 0.30f * std::sin(angle) * s, (0.75f + std::fmod(0.12f * t + 0.17f * kf, 0.62f)) * s,
                      a.z + 0.24f * std::cos(angle) * s, 0.022f * s, 0.62f, 0.90f, 1.0f, 0.42f);
        }
    }
    for (int ringIndex = 0; ringIndex < e->ringCount; ++ringIndex) {
        const SkinRing& ring = e->rings[ringIndex];
        for (int k = 0; k < ring.count; ++k) {
            // Spreads the crosses over a full turn: with count 4 they sit 90 degrees apart. The
            // division is reached only for a count above 0, since the loop does not run otherwise.
            const float angle = ring.speed * t + static_cast<float>(k) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(ring.count);
            out.cross(a.x + ring.radius * std::cos(angle) * s, ring.height * s, a.z + ring.radius * std::sin(angle) * s,
                      0.025f * s, ring.colour, ring.alpha);
        }
    }
    // Three streaks start on a circle of radius 0.24. The same angle supplies their start point
    // and their vector, so they point outwards with a slight upward lean of 0.2.
    if (a.skinId == 205) {
        for (int k = 0; k < 3; ++k) {
            const float angle = 2.8f * t + 2.0f * static_cast<float>(k);
            out.streak(a.x + 0.24f * std::cos(angle) * s, 1.12f * s, a.z + 0.24f * std::sin(angle) * s,
                       std::cos(angle), 0.2f, std::sin(angle), 0.12f * s, {0.18f, 0.88f, 1.0f}, 0.42f);
        }
    }
}

}  // namespace

// Clamps instead of failing, so -1 gives the first row and 40 gives the last.
Rgb operatorPaletteColor(int index) {
    const int i = std::clamp(index, 0, 11);
    return {PALETTE[i][0], PALETTE[i][1], PALETTE[i][2]};
}

// Derives the four body colours in a fixed order: suit shade is computed from the finished suit,
// and light trim from the trim after any skin tint.
OperatorColours operatorColours(const Rgb& primary, const Rgb& secondary, int skinId) {
    OperatorColours c;
    // The lower bounds keep a black primary from producing a black suit: it becomes 0.08, 0.08,
    // 0.09. A white primary gives 0.70, 0.72, 0.76.
    c.suit = {std::clamp(0.70f * primary[0], 0.08f, 0.72f), std::clamp(0.72f * primary[1], 0.08f, 0.75f),
              std::clamp(0.76f * primary[2], 0.09f, 0.78f)};
    c.suitShade = {0.40f * c.suit[0], 0.42f * c.suit[1], 0.45f * c.suit[2]};
    // The added offset lifts dark secondaries, and the upper bound trims bright ones: a blue
    // channel of 1 gives 0.79, cut to 0.78.
    c.trim = {std::clamp(0.62f * secondary[0] + 0.10f, 0.10f, 0.72f),
              std::clamp(0.64f * secondary[1] + 0.10f, 0.10f, 0.74f),
              std::clamp(0.68f * secondary[2] + 0.11f, 0.11f, 0.78f)};
    // Blends the trim towards a skin tint; `t` already holds the tint times its share. Other
    // positive ids keep the default tint set here, and an id of 0 or less leaves the player's trim
    // alone.
    if (skinId > 0) {
        float f = 0.86f;
        Rgb t{0.0476f, 0.0616f, 0.0588f};
        // A stronger tint than the others, taking 0.24 of the result and leaving 0.76 for the
        // player's trim.
        if (skinId == 901) {
            f = 0.76f;
            t = {0.0192f, 0.1728f, 0.2064f};
        } else if (skinId >= 101 && skinId <= 105) {
            // Maps 101 to 105 onto palette rows 3 to 7.
            const Rgb p = operatorPaletteColor(skinId - 98);
            t = {0.14f * p[0], 0.14f * p[1], 0.14f * p[2]};
        } else if (skinId >= 201 && skinId <= 212) {
            // Starts at row 8 for 201 and wraps past the end: 204 takes row 11, 205 takes row 0
            // and 212 takes row 7.
            const Rgb p = operatorPaletteColor((skinId - 193) % 12);
            t = {0.14f * p[0], 0.14f * p[1], 0.14f * p[2]};
        }
        // With a trim channel of 0.5 and skin 205, whose palette row is white, this gives 0.5 *
        // 0.86 + 0.14 = 0.57.
        for (std::size_t i = 0; i < 3; ++i) c.trim[i] = c.trim[i] * f + t[i];
    }
    c.trimLight = {std::min(1.12f * c.trim[0], 1.0f), std::min(1.10f * c.trim[1], 1.0f),
                   std::min(1.08f * c.trim[2], 1.0f)};
    return c;
}

// Computes the pose from its arguments alone, keeping no state between calls. Walking drives the
// legs, bob and sway, while a melee swing replaces the arm pose and adds a twist, so a figure can
// walk and strike at once.
OperatorPose operatorPose(float dirX, float dirZ, bool moving, int walkFrame, bool meleeSwinging,
                          float meleeProgress) {
    OperatorPose p;
    const float len = std::sqrt(dirX * dirX + dirZ * dirZ);
    // Too short a direction has no usable heading, so the figure faces +Z; this also avoids
    // dividing by zero.
    if (len < 0.001f) {
        p.facingX = 0.0f;
        p.facingZ = 1.0f;
    } else {
        p.facingX = dirX / len;
        p.facingZ = dirZ / len;
    }
    // The arguments are x then z, so yaw 0 faces +Z and a heading of +X gives 90 degrees.
    p.yawDeg = std::atan2(p.facingX, p.facingZ) * 180.0f / std::numbers::pi_v<float>;
    // The mask wraps any frame counter into an eight-step cycle of 45 degrees: frame 10 poses like
    // frame 2, at 90 degrees.
    const float phi = 2.0f * std::numbers::pi_v<float> * static_cast<float>(walkFrame & 7) / 8.0f;
    const float sinPhi = std::sin(phi);
    // When standing still these fields keep the initial values of OperatorPose.
    if (moving) {
        // The absolute value makes the body rise twice per cycle, once for each step, between
        // 0.015 and 0.035.
        p.bob = 0.015f + 0.02f * std::fabs(sinPhi);
        p.armSwing = 24.0f * sinPhi;
        // Twice the walk phase, so the torso sways through two full swings per cycle: 1.4 degrees
        // at frame 1 and back to 0 at frame 2.
        p.torsoSway = 1.4f * std::sin(2.0f * phi);
        p.hip = 20.0f * sinPhi;
        // Only one knee bends at a time, the one whose hip angle is negative. At frame 2 the left
        // hip is at 20 and the right at -20, so the right knee bends 30; frame 6 mirrors this.
        p.leftKnee = sinPhi < 0.0f ? -30.0f * sinPhi : 0.0f;
        p.rightKnee = sinPhi > 0.0f ? 30.0f * sinPhi : 0.0f;
    }
    // The twist runs linearly from -18 to 18 degrees, passing 0 at progress 0.5. Progress outside
    // 0 to 1 holds the nearer end.
    if (meleeSwinging) {
        if (meleeProgress < 0.0f) {
            p.twistDeg = -18.0f;
        } else if (meleeProgress > 1.0f) {
            p.twistDeg = 18.0f;
        } else {
            p.twistDeg = 36.0f * meleeProgress - 18.0f;
        }
        // Rises from 0 to 1 at mid-swing and falls back to 0, so the arms leave and return to the
        // same pose. Outside the range it is 0, which matches both ends.
        const float s = (meleeProgress >= 0.0f && meleeProgress <= 1.0f) ? std::sin(std::numbers::pi_v<float> * meleeProgress) : 0.0f;
        // The order must match ARMS: left upper, right upper, left forearm, right forearm, each as
        // an x angle and a z angle. At mid-swing the right upper arm reaches -92 and the right
        // forearm -72, while the left forearm holds still.
        p.arms = {{{18.0f * s - 42.0f, -10.0f}, {-30.0f - 62.0f * s, 14.0f}, {-58.0f, 12.0f}, {-44.0f - 28.0f * s, -14.0f}}};
    } else {
        // Only a small share of the swing reaches the upper arms, in opposite directions: at frame
        // 2 they stand at -54.16 and -61.84 degrees. The forearms stay fixed.
        p.arms = {{{0.16f * p.armSwing - 58.0f, -4.0f}, {-58.0f - 0.16f * p.armSwing, 4.0f}, {-72.0f, 8.0f}, {-72.0f, -8.0f}}};
    }
    return p;
}

// True as soon as one row carries the id; ids without rows, such as 0 or 208, give false.
bool skinHasAccessories(int skinId) {
    for (const SkinBox& row : SKIN_ACCESSORIES) {
        if (row.skin == skinId) return true;
    }
    return false;
}

// Shares findEffect with the drawing code, so the answer cannot differ from what addSkinEffects
// draws.
bool skinHasEffects(int skinId) { return findEffect(skinId) != nullptr; }

// Appends the whole figure to `out` in drawing order. The body is built in one frame placed at the
// figure's position; the skin effects and the face glow follow in world coordinates once that
// frame is closed, so each push here must keep its pop.
void buildOperatorModel(const OperatorArgs& a, float effectTime, ModelOps& out) {
    const OperatorColours c = operatorColours(a.primary, a.secondary, a.skinId);
    const OperatorPose pose = operatorPose(a.dirX, a.dirZ, a.moving, a.walkFrame, a.meleeSwinging, a.meleeProgress);
    const auto& slots = a.paletteSlots;

    out.push();
    // The translation comes before the scale, so neither the position nor the bob grows with
    // a.scale.
    out.translate(a.x, pose.bob, a.z);
    // The twist is added to the yaw of the outer frame, so a melee swing turns the legs along with
    // the upper body.
    out.rotate(pose.yawDeg + pose.twistDeg, 0.0f, 1.0f, 0.0f);
    out.scale(a.scale);

    // The legs get opposite hip angles, which makes them stride in turn; each has its own knee
    // angle.
    addLeg(out, -0.135f, pose.hip, pose.leftKnee, c, slots);
    addLeg(out, 0.135f, -pose.hip, pose.rightKnee, c, slots);
    for (const BodyBox& box : HIP_BOXES) addBody(out, box, c, slots);

    // A frame of its own for the sway about z, closed before the arms so that they and the head do
    // not tilt with the torso.
    out.push();
    out.translate(0.0f, 0.03f, 0.0f);
    out.rotate(pose.torsoSway, 0.0f, 0.0f, 1.0f);
    for (const BodyBox& box : TORSO_BOXES) addBody(out, box, c, slots);
    out.pop();

    for (std::size_t i = 0; i < 4; ++i) {
        const Arm& arm = ARMS[i];
        out.push();
        out.translate(arm.px, arm.py, arm.pz);
        // The x rotation is set before the z rotation, so the box is first tilted sideways and
        // then swung about x. Exchanging the two lines would change the arm poses.
        out.rotate(pose.arms[i][0], 1.0f, 0.0f, 0.0f);
        out.rotate(pose.arms[i][1], 0.0f, 0.0f, 1.0f);
        out.box(0.0f, arm.y, 0.0f, arm.width, arm.depth, arm.height, arm.forearm ? c.suitShade : c.suit);
        out.pop();
    }

    int index = 0;
    for (const BodyBox& box : HEAD_BOXES) {
        addBody(out, box, c, slots);
        // Adds the glow directly after its box. Slot index 7 is the one that Slot9 resolves to, so
        // light and glow share a colour.
        if (index == CHEST_LIGHT_INDEX) {
            out.glow(0.0f, 0.98f, 0.235f, 0.055f, operatorPaletteColor(slots[7]), 0.15f);
        }
        ++index;
    }

    // Added while the figure's frame is still open, because the offsets are relative to the body.
    // A skin id without rows adds nothing.
    for (const SkinBox& row : SKIN_ACCESSORIES) {
        if (row.skin != a.skinId) continue;
        const ModelBox& b = row.box;
        out.box(b.x, b.y, b.z, b.width, b.depth, b.height, b.r, b.g, b.b);
    }
    // Closes the figure's frame. The calls below add a.x, a.z and the scale themselves, so leaving
    // it open would apply them twice.
    out.pop();

    addSkinEffects(out, a, effectTime);

    // The glow sits 0.2 ahead of the figure's centre along its facing, at visor height. It uses
    // the plain facing vector, so the melee twist and the bob do not move it.
    out.glow(a.x + 0.2f * pose.facingX * a.scale, 1.51f * a.scale, a.z + 0.2f * pose.facingZ * a.scale,
             0.085f * a.scale, 0.10f, 0.84f, 1.0f, 0.16f);
}

}  // namespace vn

namespace vn {

// An empty name gives an empty label, dropping the level too. "NOVA" at level 7 becomes "NOVA //
// LV 7".
std::string playerNameLabel(const std::string& name, int level) {
    if (name.empty()) return {};
    return name + " // LV " + std::to_string(level);
}

// Keeps at most the first 22 chars; shorter titles come back whole, and an empty one stays empty.
std::string playerTitleLabel(const std::string& title) { return title.substr(0, 22); }

// Gives an offset of fixed length 0.16 along the aim, however long the aim vector is: (3, 4)
// becomes (0.096, 0.128).
std::array<float, 2> playerLightGlowOffset(float aimX, float aimZ) {
    const float len = std::sqrt(aimX * aimX + aimZ * aimZ);
    // An aim of nearly zero length is not normalised, which avoids dividing by zero and leaves the
    // offset close to nothing.
    if (len > 0.001f) {
        aimX /= len;
        aimZ /= len;
    }
    return {0.16f * aimX, 0.16f * aimZ};
}

}  // namespace vn
