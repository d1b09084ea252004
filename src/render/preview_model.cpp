// The interface previews as drawing steps; see render/preview_model.h.
#include "render/preview_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/operative_model.h"

namespace vn {

namespace {

// Pedestal rows are drawn in table order by buildPreviewPedestal, which passes on the r, g, b of a
// row and ignores its motion and amount. A BoxMotion::Tint row added here would therefore keep its
// own colour and not pick up a skin tint.
const ModelBox PEDESTAL_BOXES[] = {
    {0.0f, 0.035f, 0.0f, 1.52f, 1.1f, 0.07f, 0.045f, 0.085f, 0.08f, BoxMotion::None, 0.0f},  // base slab
    {0.0f, 0.085f, 0.0f, 1.16f, 0.82f, 0.05f, 0.1f, 0.18f, 0.15f, BoxMotion::None, 0.0f},  // top slab
    {-0.62f, 0.11f, 0.0f, 0.035f, 0.82f, 0.018f, 0.28f, 0.76f, 0.56f, BoxMotion::None, 0.0f},  // edge strips
    {0.62f, 0.11f, 0.0f, 0.035f, 0.82f, 0.018f, 0.28f, 0.76f, 0.56f, BoxMotion::None, 0.0f},  // edge strips
};
// The key is the layout number that previewHandWeaponLook chooses, and one layout's rows together
// form one weapon. Tint rows leave r, g, b at zero because addKeyedBoxes replaces them with the
// skin colour scaled by the last number. A new layout needs rows here and also an entry in
// HAND_WEAPON_GLOW, which is indexed by layout.
const KeyedBox HAND_WEAPON_LAYOUTS[] = {
    {1, {0.0f, 0.0f, 0.36f, 0.2f, 0.98f, 0.16f, 0.055f, 0.065f, 0.068f, BoxMotion::None, 0.0f}},  // body
    {1, {0.0f, 0.08f, 0.48f, 0.16f, 0.62f, 0.08f, 0.0f, 0.0f, 0.0f, BoxMotion::Tint, 1.0f}},  // top rail
    {1, {0.0f, -0.18f, 0.02f, 0.11f, 0.2f, 0.32f, 0.06f, 0.07f, 0.07f, BoxMotion::None, 0.0f}},  // grip
    {1, {0.0f, 0.01f, 0.88f, 0.14f, 0.3f, 0.11f, 0.0f, 0.0f, 0.0f, BoxMotion::Tint, 0.78f}},  // muzzle
    {2, {0.0f, 0.0f, 0.34f, 0.23f, 0.88f, 0.18f, 0.07f, 0.065f, 0.055f, BoxMotion::None, 0.0f}},  // body
    {2, {-0.075f, 0.08f, 0.57f, 0.06f, 0.54f, 0.07f, 0.0f, 0.0f, 0.0f, BoxMotion::Tint, 1.0f}},  // twin rails
    {2, {0.075f, 0.08f, 0.57f, 0.06f, 0.54f, 0.07f, 0.0f, 0.0f, 0.0f, BoxMotion::Tint, 1.0f}},  // twin rails
    {2, {0.0f, -0.17f, 0.03f, 0.12f, 0.2f, 0.32f, 0.07f, 0.065f, 0.055f, BoxMotion::None, 0.0f}},  // grip
    {2, {0.0f, 0.02f, 0.84f, 0.18f, 0.22f, 0.12f, 0.0f, 0.0f, 0.0f, BoxMotion::Tint, 0.76f}},  // muzzle
    {3, {0.0f, 0.0f, 0.22f, 0.16f, 0.52f, 0.14f, 0.06f, 0.07f, 0.07f, BoxMotion::None, 0.0f}},  // body
    {3, {0.0f, 0.07f, 0.3f, 0.13f, 0.35f, 0.08f, 0.0f, 0.0f, 0.0f, BoxMotion::Tint, 1.0f}},  // top rail
    {3, {0.0f, -0.16f, 0.02f, 0.1f, 0.17f, 0.3f, 0.07f, 0.08f, 0.08f, BoxMotion::None, 0.0f}},  // grip
    {3, {0.0f, 0.02f, 0.54f, 0.1f, 0.18f, 0.1f, 0.0f, 0.0f, 0.0f, BoxMotion::Tint, 0.72f}},  // muzzle
};

// A position in the same local space as the hand-weapon boxes, so the glow follows the weapon
// through the same turn, offset and tilt.
struct GlowPoint {
    float x, y, z;
};
// Glow point of hand-weapon layouts 1, 2 and 3.
const GlowPoint HAND_WEAPON_GLOW[3] = {{0.0f, 0.07f, 0.92f}, {0.0f, 0.07f, 0.86f}, {0.0f, 0.07f, 0.55f}};

// Bodies keyed by weapon kind 0, 1, 2; accents keyed by accent (0 the default).
const KeyedBox SKIN_PREVIEW_BODIES[] = {
    {0, {0.0f, 0.34f, 0.05f, 0.3f, 0.92f, 0.28f, 0.065f, 0.075f, 0.075f, BoxMotion::None, 0.0f}},  // body
    {0, {0.0f, 0.5f, 0.18f, 0.24f, 0.66f, 0.12f, 0.0f, 0.0f, 0.0f, BoxMotion::Tint, 0.72f}},  // skin strip
    {0, {0.0f, 0.08f, -0.26f, 0.19f, 0.3f, 0.48f, 0.055f, 0.065f, 0.065f, BoxMotion::None, 0.0f}},  // grip
    {0, {0.0f, 0.28f, 0.62f, 0.18f, 0.34f, 0.16f, 0.1f, 0.12f, 0.12f, BoxMotion::None, 0.0f}},  // muzzle
    {1, {0.0f, 0.34f, 0.0f, 0.4f, 1.62f, 0.31f, 0.045f, 0.055f, 0.058f, BoxMotion::None, 0.0f}},  // body
    {1, {0.0f, 0.52f, 0.1f, 0.32f, 0.98f, 0.14f, 0.0f, 0.0f, 0.0f, BoxMotion::Tint, 0.7f}},  // skin strip
    {1, {0.0f, 0.1f, -0.45f, 0.2f, 0.36f, 0.52f, 0.04f, 0.05f, 0.052f, BoxMotion::None, 0.0f}},  // grip
    {1, {0.0f, 0.18f, 0.92f, 0.28f, 0.46f, 0.2f, 0.07f, 0.09f, 0.095f, BoxMotion::None, 0.0f}},  // muzzle
    {2, {0.0f, 0.34f, 0.0f, 0.48f, 1.32f, 0.34f, 0.075f, 0.065f, 0.05f, BoxMotion::None, 0.0f}},  // body
    {2, {-0.12f, 0.48f, 0.58f, 0.1f, 0.82f, 0.11f, 0.0f, 0.0f, 0.0f, BoxMotion::Tint, 0.72f}},  // skin strip left
    {2, {0.12f, 0.48f, 0.58f, 0.1f, 0.82f, 0.11f, 0.0f, 0.0f, 0.0f, BoxMotion::Tint, 0.72f}},  // skin strip right
    {2, {0.0f, 0.1f, -0.38f, 0.23f, 0.38f, 0.52f, 0.055f, 0.055f, 0.05f, BoxMotion::None, 0.0f}},  // grip
    {2, {0.0f, 0.26f, 0.95f, 0.34f, 0.38f, 0.22f, 0.11f, 0.09f, 0.065f, BoxMotion::None, 0.0f}},  // muzzle
};
// The keys match the accents skinPreviewLook can return: 0, 302 to 312 and 901. There is no 301
// key because that skin uses accent 0. All rows here carry fixed colours, so the tint passed along
// with them has no effect on this table.
const KeyedBox SKIN_PREVIEW_ACCENTS[] = {
    {0, {-0.18f, 0.42f, 0.82f, 0.08f, 1.08f, 0.1f, 0.08f, 0.88f, 0.95f, BoxMotion::None, 0.0f}},  // fin left / right
    {0, {0.18f, 0.42f, 0.82f, 0.08f, 1.08f, 0.1f, 0.08f, 0.88f, 0.95f, BoxMotion::None, 0.0f}},  // fin left / right
    {0, {0.0f, 0.69f, 0.36f, 0.12f, 0.48f, 0.16f, 0.12f, 0.88f, 0.95f, BoxMotion::None, 0.0f}},  // top strip
    {302, {-0.31f, 0.38f, 0.12f, 0.14f, 0.92f, 0.48f, 0.18f, 0.46f, 0.27f, BoxMotion::None, 0.0f}},  // plate left / right
    {302, {0.31f, 0.38f, 0.12f, 0.14f, 0.92f, 0.48f, 0.18f, 0.46f, 0.27f, BoxMotion::None, 0.0f}},  // plate left / right
    {302, {0.0f, 0.64f, -0.12f, 0.42f, 0.28f, 0.18f, 0.08f, 0.13f, 0.1f, BoxMotion::None, 0.0f}},  // top pack
    {303, {0.0f, 0.04f, 0.2f, 0.38f, 0.44f, 0.44f, 0.17f, 0.16f, 0.13f, BoxMotion::None, 0.0f}},  // drum
    {303, {-0.24f, 0.36f, 0.76f, 0.1f, 0.66f, 0.22f, 0.4f, 0.26f, 0.09f, BoxMotion::None, 0.0f}},  // bar left / right
    {303, {0.24f, 0.36f, 0.76f, 0.1f, 0.66f, 0.22f, 0.4f, 0.26f, 0.09f, BoxMotion::None, 0.0f}},  // bar left / right
    {303, {0.0f, 0.36f, 1.56f, 0.38f, 0.28f, 0.3f, 0.28f, 0.24f, 0.12f, BoxMotion::None, 0.0f}},  // muzzle block
    {304, {-0.17f, 0.44f, 0.88f, 0.1f, 1.04f, 0.13f, 0.58f, 0.18f, 0.92f, BoxMotion::None, 0.0f}},  // fin left
    {304, {0.17f, 0.44f, 0.88f, 0.1f, 1.04f, 0.13f, 0.1f, 0.82f, 1.0f, BoxMotion::None, 0.0f}},  // fin right
    {304, {0.0f, 0.67f, 0.54f, 0.12f, 0.38f, 0.22f, 0.72f, 0.25f, 0.95f, BoxMotion::None, 0.0f}},  // crest
    {305, {0.0f, 0.38f, 0.86f, 0.48f, 0.88f, 0.38f, 0.24f, 0.055f, 0.035f, BoxMotion::None, 0.0f}},  // shroud
    {305, {-0.17f, 0.62f, 0.86f, 0.035f, 0.66f, 0.1f, 1.0f, 0.18f, 0.03f, BoxMotion::None, 0.0f}},  // vane ×5
    {305, {-0.085f, 0.62f, 0.86f, 0.035f, 0.66f, 0.1f, 1.0f, 0.18f, 0.03f, BoxMotion::None, 0.0f}},  // vane ×5
    {305, {0.0f, 0.62f, 0.86f, 0.035f, 0.66f, 0.1f, 1.0f, 0.18f, 0.03f, BoxMotion::None, 0.0f}},  // vane ×5
    {305, {0.085f, 0.62f, 0.86f, 0.035f, 0.66f, 0.1f, 1.0f, 0.18f, 0.03f, BoxMotion::None, 0.0f}},  // vane ×5
    {305, {0.17f, 0.62f, 0.86f, 0.035f, 0.66f, 0.1f, 1.0f, 0.18f, 0.03f, BoxMotion::None, 0.0f}},  // vane ×5
    {306, {-0.23f, 0.34f, 1.06f, 0.18f, 0.58f, 0.18f, 0.18f, 0.82f, 0.28f, BoxMotion::None, 0.0f}},  // pod left / right
    {306, {0.23f, 0.34f, 1.06f, 0.18f, 0.58f, 0.18f, 0.18f, 0.82f, 0.28f, BoxMotion::None, 0.0f}},  // pod left / right
    {306, {-0.18f, 0.14f, 1.3f, 0.12f, 0.3f, 0.12f, 0.36f, 0.12f, 0.07f, BoxMotion::None, 0.0f}},  // tooth left / right
    {306, {0.18f, 0.14f, 1.3f, 0.12f, 0.3f, 0.12f, 0.36f, 0.12f, 0.07f, BoxMotion::None, 0.0f}},  // tooth left / right
    {307, {0.0f, 0.76f, 0.25f, 0.14f, 1.18f, 0.13f, 0.44f, 0.18f, 0.74f, BoxMotion::None, 0.0f}},  // spine
    {307, {0.0f, 0.4f, 1.2f, 0.18f, 0.62f, 0.18f, 0.1f, 0.82f, 1.0f, BoxMotion::None, 0.0f}},  // muzzle cap
    {308, {0.0f, 0.42f, -0.42f, 0.52f, 0.64f, 0.42f, 0.1f, 0.11f, 0.1f, BoxMotion::None, 0.0f}},  // rear housing
    {308, {-0.22f, 0.4f, 0.66f, 0.07f, 0.82f, 0.22f, 0.1f, 0.11f, 0.1f, BoxMotion::None, 0.0f}},  // bar left / right
    {308, {0.22f, 0.4f, 0.66f, 0.07f, 0.82f, 0.22f, 0.1f, 0.11f, 0.1f, BoxMotion::None, 0.0f}},  // bar left / right
    {308, {0.0f, 0.64f, 0.2f, 0.24f, 0.3f, 0.15f, 0.95f, 0.72f, 0.18f, BoxMotion::None, 0.0f}},  // gold cap
    {309, {0.0f, 0.36f, 0.88f, 0.2f, 1.02f, 0.17f, 0.08f, 0.025f, 0.03f, BoxMotion::None, 0.0f}},  // shroud
    {309, {0.0f, 0.05f, 0.78f, 0.06f, 0.92f, 0.2f, 0.82f, 0.06f, 0.08f, BoxMotion::None, 0.0f}},  // blade
    {309, {-0.24f, 0.42f, 0.24f, 0.07f, 0.68f, 0.22f, 0.14f, 0.03f, 0.04f, BoxMotion::None, 0.0f}},  // cheek left / right
    {309, {0.24f, 0.42f, 0.24f, 0.07f, 0.68f, 0.22f, 0.14f, 0.03f, 0.04f, BoxMotion::None, 0.0f}},  // cheek left / right
    {310, {-0.16f, 0.48f, 0.66f, 0.045f, 0.72f, 0.2f, 0.1f, 0.66f, 0.96f, BoxMotion::None, 0.0f}},  // fin ×5
    {310, {-0.08f, 0.48f, 0.66f, 0.045f, 0.72f, 0.2f, 0.1f, 0.66f, 0.96f, BoxMotion::None, 0.0f}},  // fin ×5
    {310, {0.0f, 0.48f, 0.66f, 0.045f, 0.72f, 0.2f, 0.1f, 0.66f, 0.96f, BoxMotion::None, 0.0f}},  // fin ×5
    {310, {0.08f, 0.48f, 0.66f, 0.045f, 0.72f, 0.2f, 0.1f, 0.66f, 0.96f, BoxMotion::None, 0.0f}},  // fin ×5
    {310, {0.16f, 0.48f, 0.66f, 0.045f, 0.72f, 0.2f, 0.1f, 0.66f, 0.96f, BoxMotion::None, 0.0f}},  // fin ×5
    {310, {-0.24f, 0.34f, 1.02f, 0.08f, 0.48f, 0.22f, 0.12f, 0.3f, 0.36f, BoxMotion::None, 0.0f}},  // bar left / right
    {310, {0.24f, 0.34f, 1.02f, 0.08f, 0.48f, 0.22f, 0.12f, 0.3f, 0.36f, BoxMotion::None, 0.0f}},  // bar left / right
    {310, {0.0f, 0.36f, 1.34f, 0.34f, 0.42f, 0.3f, 0.15f, 0.32f, 0.38f, BoxMotion::None, 0.0f}},  // muzzle block
    {311, {0.0f, 0.4f, 0.18f, 0.56f, 1.15f, 0.42f, 0.74f, 0.78f, 0.76f, BoxMotion::None, 0.0f}},  // shell
    {311, {-0.28f, 0.35f, 0.92f, 0.065f, 0.72f, 0.18f, 0.16f, 0.62f, 0.8f, BoxMotion::None, 0.0f}},  // vent left / right
    {311, {0.28f, 0.35f, 0.92f, 0.065f, 0.72f, 0.18f, 0.16f, 0.62f, 0.8f, BoxMotion::None, 0.0f}},  // vent left / right
    {311, {0.0f, 0.5f, 1.18f, 0.16f, 0.82f, 0.16f, 0.16f, 0.68f, 0.82f, BoxMotion::None, 0.0f}},  // top light
    {311, {0.3f, 0.76f, -0.04f, 0.03f, 0.3f, 0.38f, 0.72f, 0.76f, 0.72f, BoxMotion::None, 0.0f}},  // side flag
    {312, {0.0f, 0.38f, 0.9f, 0.16f, 1.32f, 0.16f, 0.055f, 0.055f, 0.052f, BoxMotion::None, 0.0f}},  // long barrel
    {312, {-0.19f, 0.46f, 0.58f, 0.055f, 0.92f, 0.11f, 0.88f, 0.68f, 0.16f, BoxMotion::None, 0.0f}},  // gold rail left / right
    {312, {0.19f, 0.46f, 0.58f, 0.055f, 0.92f, 0.11f, 0.88f, 0.68f, 0.16f, BoxMotion::None, 0.0f}},  // gold rail left / right
    {312, {0.0f, 0.72f, 0.18f, 0.12f, 0.64f, 0.13f, 0.88f, 0.68f, 0.16f, BoxMotion::None, 0.0f}},  // gold crest
    {312, {0.0f, 0.36f, 1.62f, 0.28f, 0.26f, 0.21f, 0.88f, 0.68f, 0.16f, BoxMotion::None, 0.0f}},  // gold muzzle
    {901, {-0.21f, 0.46f, 0.84f, 0.07f, 1.18f, 0.1f, 0.08f, 0.76f, 0.84f, BoxMotion::None, 0.0f}},  // fin left / right
    {901, {0.21f, 0.46f, 0.84f, 0.07f, 1.18f, 0.1f, 0.08f, 0.76f, 0.84f, BoxMotion::None, 0.0f}},  // fin left / right
    {901, {0.0f, 0.73f, 0.18f, 0.18f, 0.76f, 0.15f, 0.12f, 0.18f, 0.19f, BoxMotion::None, 0.0f}},  // spine
    {901, {-0.28f, 0.34f, 1.2f, 0.07f, 0.52f, 0.2f, 0.1f, 0.58f, 0.64f, BoxMotion::None, 0.0f}},  // wing left / right
    {901, {0.28f, 0.34f, 1.2f, 0.07f, 0.52f, 0.2f, 0.1f, 0.58f, 0.64f, BoxMotion::None, 0.0f}},  // wing left / right
    {901, {0.0f, 0.38f, 1.62f, 0.4f, 0.34f, 0.27f, 0.05f, 0.11f, 0.12f, BoxMotion::None, 0.0f}},  // muzzle block
};

// The alpha is the peak value: buildWeaponSkinPreview multiplies it by a pulse between 0.4 and
// 1.0, so 0.28 swings between about 0.112 and 0.28.
struct AccentGlow {
    int accent;
    float x, y, z, size, r, g, b, alpha;  // alpha before the pulse
};
// Accents 302, 303 and 308 have no row, so those skins show their accent boxes without a pulsing
// glow.
const AccentGlow SKIN_PREVIEW_GLOWS[] = {
    {0, 0.0f, 0.68f, 0.62f, 0.12f, 0.08f, 0.94f, 1.0f, 0.28f},
    {304, 0.0f, 0.68f, 0.6f, 0.15f, 0.58f, 0.2f, 1.0f, 0.36f},
    {305, 0.0f, 0.62f, 1.04f, 0.16f, 1.0f, 0.15f, 0.025f, 0.42f},
    {306, 0.0f, 0.48f, 0.96f, 0.16f, 0.2f, 1.0f, 0.18f, 0.38f},
    {307, 0.0f, 0.76f, 0.72f, 0.17f, 0.5f, 0.22f, 1.0f, 0.44f},
    {309, 0.0f, 0.44f, 1.02f, 0.12f, 1.0f, 0.04f, 0.06f, 0.3f},
    {310, 0.0f, 0.48f, 0.84f, 0.18f, 0.08f, 0.78f, 1.0f, 0.46f},
    {311, 0.0f, 0.52f, 0.92f, 0.13f, 0.22f, 0.8f, 1.0f, 0.32f},
    {312, 0.0f, 0.72f, 0.52f, 0.12f, 1.0f, 0.72f, 0.18f, 0.34f},
    {901, 0.0f, 0.56f, 1.32f, 0.18f, 0.1f, 0.88f, 0.96f, 0.36f},
};

// Scans the whole table and emits the rows whose key matches, in table order, so rows of one key
// need not be adjacent. A key without rows adds nothing and reports nothing, which is why callers
// clamp or map their keys first. Boxes land under whatever transform the caller has already added
// to the steps.
void addKeyedBoxes(ModelOps& out, const KeyedBox* boxes, std::size_t count, int key, const Rgb& tint) {
    for (std::size_t i = 0; i < count; ++i) {
        if (boxes[i].key != key) continue;
        const ModelBox& b = boxes[i].box;
        // A tinted row scales each channel of the skin colour by its amount and ignores its own r,
        // g, b. With a red channel of 0.243 and an amount of 0.72 the box gets about 0.175.
        // Amounts in these tables stay at or below 1, so a tinted box is never brighter than its
        // tint.
        if (b.motion == BoxMotion::Tint) {
            out.box(b.x, b.y, b.z, b.width, b.depth, b.height, tint[0] * b.amount, tint[1] * b.amount,
                    tint[2] * b.amount);
        } else {
            // All other motions are drawn as still boxes in the row's own colour; the amount is
            // not used.
            out.box(b.x, b.y, b.z, b.width, b.depth, b.height, b.r, b.g, b.b);
        }
    }
}

}  // namespace

// Converts a rectangle from a 640 by 360 layout, with y counted down from the top, into window
// pixels with y counted up from the bottom. In a 1280 by 720 window, x 100, y 90, w 200, h 90
// becomes x 200, y 360, w 400, h 180. The axes scale separately, so a window that is not 16:9
// stretches the rectangle.
PixelRect previewViewport(float x, float y, float w, float h, int windowW, int windowH) {
    PixelRect r;
    const float ww = static_cast<float>(windowW);
    const float wh = static_cast<float>(windowH);
    // Casts drop the fraction, and position and size are cut separately, so the far edge can fall
    // a pixel short. In a window 960 wide, x 1 and w 1 both scale to 1.5 and become 1, which ends
    // the rectangle at 2 where the exact edge is 3.
    r.x = static_cast<int>(x / 640.0f * ww);
    // The floor of 1 keeps the size positive when a small window, or a zero or negative w or h,
    // would scale to nothing.
    r.w = std::max(1, static_cast<int>(w / 640.0f * ww));
    r.h = std::max(1, static_cast<int>(h / 360.0f * wh));
    // The flipped origin is the rectangle's lower edge, hence y + h: using y alone would place the
    // viewport one full height too high.
    r.y = windowH - static_cast<int>((y + h) / 360.0f * wh);
    return r;
}

// Picks colour, glow index and box layout for a weapon skin id. Colour and layout are decided by
// two independent tests, so an id can take a colour from the first and keep the default layout.
// Ids below 301 match neither and return the defaults of PreviewHandWeaponLook.
PreviewHandWeaponLook previewHandWeaponLook(int id) {
    PreviewHandWeaponLook look;
    // Ids 301 to 312 map straight onto palette entries 0 to 11, so 305 gets entry 4 and glow index
    // 4.
    if (id >= 301 && id <= 312) {
        look.colour = operatorPaletteColor(id - 301);
        look.glowIndex = id - 301;
    } else if (id == 901) {
        // This branch has to come before the id > 312 test, which would otherwise catch 901 and
        // give it the general fallback colour.
        look.colour = {0.243f, 0.769f, 0.757f};
        look.glowIndex = 12;
    } else if (id > 312) {
        // Any other id above 312 shares one dark colour but still receives a glow index high
        // enough to glow. skinPreviewLook treats such ids differently: it gives them the look of
        // 312.
        look.colour = {0.169f, 0.188f, 0.212f};
        look.glowIndex = 11;
    }
    // The layout must stay within 1 to 3, because buildPreviewHandWeapon uses it minus one as an
    // array index.
    if (id == 302 || id == 303 || id == 305 || id == 306 || id == 309) {
        look.layout = 2;
    } else if (id == 312) {
        look.layout = 3;
    }
    return look;
}

// Adds no transform of its own, so the pedestal stands in whatever space is current when it is
// called.
void buildPreviewPedestal(ModelOps& out) {
    for (const ModelBox& b : PEDESTAL_BOXES) out.box(b.x, b.y, b.z, b.width, b.depth, b.height, b.r, b.g, b.b);
}

// Id 0 means no weapon and adds no steps. Other ids, including unknown ones, still draw something
// through previewHandWeaponLook. The push and pop keep the turn, offset and tilt from reaching
// steps added afterwards.
void buildPreviewHandWeapon(int weaponSkinId, float turnRad, ModelOps& out) {
    if (weaponSkinId == 0) return;
    const PreviewHandWeaponLook look = previewHandWeaponLook(weaponSkinId);
    out.push();
    // turnRad is in radians while rotate takes degrees, so a quarter turn of pi/2 becomes 90. The
    // turn, offset and tilt do not commute: reordering these three calls would put the weapon in a
    // different place as the turn changes.
    out.rotate(turnRad * 180.0f / std::numbers::pi_v<float>, 0.0f, 1.0f, 0.0f);
    out.translate(0.31f, 0.90f, 0.27f);
    out.rotate(-8.0f, 1.0f, 0.0f, 0.0f);
    addKeyedBoxes(out, HAND_WEAPON_LAYOUTS, std::size(HAND_WEAPON_LAYOUTS), look.layout, look.colour);
    // Only glow indices from 4 up glow, so 301 to 304 stay plain while 305 to 312, 901 and other
    // ids above 312 get a halo in their own colour.
    if (look.glowIndex > 3) {
        const GlowPoint& p = HAND_WEAPON_GLOW[look.layout - 1];
        out.glow(p.x, p.y, p.z, 0.07f, look.colour, 0.3f);
    }
    out.pop();
}

// Chooses tint and accent key for the large weapon preview. 301 gives palette entry 0 with accent
// 0, 305 gives entry 4 with accent 305, and 500 is capped to entry 11 with accent 312.
SkinPreviewLook skinPreviewLook(int skinId) {
    SkinPreviewLook look;
    if (skinId == 901) {
        look.tint = {0.243f, 0.769f, 0.757f};
        look.accent = 901;
        return look;
    }
    int i = skinId - 301;
    // Ids below 301 leave here with the default look. Carrying on would turn 300 into accent 300,
    // which has no rows in the accent table.
    if (i < 0) return look;
    i = std::min(i, 11);
    look.tint = operatorPaletteColor(i);
    // The first skin uses the default accent 0; the others rebuild their key from the capped
    // index, so every result has rows in SKIN_PREVIEW_ACCENTS.
    look.accent = i == 0 ? 0 : 301 + i;
    return look;
}

// Draws a turning display: base plate, tinted strip, orbiting glows, then the body for the weapon
// kind and the extras for the skin's accent. Ids of 0 or less add nothing. Unlike
// buildPreviewHandWeapon, it does not wrap its rotations in push and pop, so a caller that adds
// more steps to the same list must allow for them. All movement is computed from time alone, with
// no state kept between calls.
void buildWeaponSkinPreview(int skinId, int weaponKind, float time, ModelOps& out) {
    if (skinId <= 0) return;
    const SkinPreviewLook look = skinPreviewLook(skinId);
    const Rgb& t = look.tint;
    // Turns 34 degrees per unit of time, wrapped to stay under a full circle: at time 12 the
    // product is 408 and the angle is 48.
    out.rotate(std::fmod(time * 34.0f, 360.0f), 0.0f, 1.0f, 0.0f);
    out.rotate(-3.0f, 1.0f, 0.0f, 0.0f);
    out.box(0.0f, -0.38f, 0.0f, 2.85f, 1.02f, 0.1f, 0.055f, 0.095f, 0.085f);
    // The strip is a dimmed tint with a small lift, so a black channel still gives 0.08 and a full
    // one gives 0.8. The cap at 1 matters only for tint channels above roughly 1.28.
    out.box(0.0f, -0.31f, 0.0f, 2.42f, 0.78f, 0.035f, std::min(0.72f * t[0] + 0.08f, 1.0f),
            std::min(0.72f * t[1] + 0.08f, 1.0f), std::min(0.72f * t[2] + 0.08f, 1.0f));
    // Four glows a quarter turn apart follow an ellipse reaching 1.05 in x and 0.32 in z. At time
    // 0 the first sits at x 0, z 0.32 and the second at x 1.05, z 0.
    for (int j = 0; j < 4; ++j) {
        const float a = 0.65f * time + (std::numbers::pi_v<float> / 2.0f) * static_cast<float>(j);
        out.glow(1.05f * std::sin(a), -0.23f, 0.32f * std::cos(a), 0.055f, t, 0.14f);
    }
    // Out-of-range kinds use the nearest body, so 7 draws kind 2 and -1 draws kind 0. Without the
    // clamp no body row would match and the accents would float alone.
    const int kind = std::clamp(weaponKind, 0, 2);
    addKeyedBoxes(out, SKIN_PREVIEW_BODIES, std::size(SKIN_PREVIEW_BODIES), kind, t);

    // The pulse runs between 0.4 and 1.0 and repeats about every 0.9 units of time, so an accent
    // glow dims but never goes out.
    const float q = 0.7f + 0.3f * std::sin(7.0f * time);
    addKeyedBoxes(out, SKIN_PREVIEW_ACCENTS, std::size(SKIN_PREVIEW_ACCENTS), look.accent, t);
    if (look.accent == 307) {
        // Four small boxes circle close to the spine, a quarter turn apart in phase and spaced
        // along z at 0.36, 0.58, 0.80 and 1.02, which makes them read as a moving spiral.
        for (int j = 0; j < 4; ++j) {
            const float b = 2.5f * time + (std::numbers::pi_v<float> / 2.0f) * static_cast<float>(j);
            out.box(0.16f * std::sin(b), 0.8f + 0.03f * std::cos(b), 0.36f + 0.22f * static_cast<float>(j), 0.04f,
                    0.13f, 0.04f, 0.18f, 0.72f, 1.0f);
        }
    }
    for (const AccentGlow& g : SKIN_PREVIEW_GLOWS) {
        if (g.accent == look.accent) out.glow(g.x, g.y, g.z, g.size, g.r, g.g, g.b, g.alpha * q);
    }
    if (look.accent == 305) {
        // These crosses do not depend on time; they only turn with the whole display. They climb
        // in a diagonal line from x -0.12, y 0.75, z 0.68 to x 0.12, y 0.90, z 1.10.
        for (int j = 0; j < 4; ++j) {
            const float jf = static_cast<float>(j);
            out.cross(-0.12f + 0.08f * jf, 0.75f + 0.05f * jf, 0.68f + 0.14f * jf, 0.028f, 1.0f, 0.22f, 0.03f, 0.6f);
        }
    } else if (look.accent == 901) {
        // 2.094 is about a third of a full circle in radians, which keeps the three crosses evenly
        // spread as they orbit around z 0.92. Each has its own height, 0.62, 0.66 or 0.70.
        for (int j = 0; j < 3; ++j) {
            const float jf = static_cast<float>(j);
            const float c = 3.6f * time + 2.094f * jf;
            out.cross(0.24f * std::sin(c), 0.62f + 0.04f * jf, 0.92f + 0.2f * std::cos(c), 0.022f, 0.1f, 0.88f, 0.96f,
                      0.52f);
        }
    }
}

}  // namespace vn
