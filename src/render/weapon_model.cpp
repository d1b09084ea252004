// The held weapon as drawing steps; see render/weapon_model.h.
#include "render/weapon_model.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "render/operative_model.h"

namespace vn {

namespace {

// Boxes are in the weapon's own space: +z runs toward the muzzle, y is a box's bottom and z the
// middle of its depth, so the barrel ends at 0.245 + 0.15 / 2 = 0.32. The last number is how far a
// moving box travels at full kick or swing: the slide goes back 0.11, from z 0.025 to -0.085, and
// the magazine drops from y -0.28 to -0.52 halfway through a reload.
const ModelBox PISTOL_BOXES[] = {
    {0.0f, 0.015f, 0.0f, 0.17f, 0.34f, 0.14f, 0.11f, 0.12f, 0.12f, BoxMotion::None, 0.0f},  // frame
    {0.0f, 0.085f, 0.025f, 0.145f, 0.31f, 0.075f, 0.29f, 0.31f, 0.3f, BoxMotion::KickZ, -0.11f},  // slide
    {0.0f, 0.06f, 0.245f, 0.085f, 0.15f, 0.065f, 0.42f, 0.43f, 0.4f, BoxMotion::None, 0.0f},  // barrel
    {0.0f, -0.16f, -0.075f, 0.105f, 0.16f, 0.25f, 0.075f, 0.08f, 0.08f, BoxMotion::None, 0.0f},  // grip
    {0.0f, -0.28f, -0.09f, 0.115f, 0.13f, 0.045f, 0.24f, 0.25f, 0.23f, BoxMotion::SwingY, -0.24f},  // magazine
    {0.0f, 0.14f, -0.04f, 0.045f, 0.07f, 0.045f, 0.72f, 0.78f, 0.7f, BoxMotion::None, 0.0f},  // rear sight
};
// Only the bolt handle and the magazine move on their own: the bolt slides back 0.12 with the
// kick, and the magazine sinks 0.3 with the reload swing, from y -0.18 to -0.48. The rest moves
// only with the whole weapon.
const ModelBox RIFLE_BOXES[] = {
    {0.0f, 0.0f, 0.02f, 0.205f, 0.57f, 0.18f, 0.095f, 0.11f, 0.11f, BoxMotion::None, 0.0f},  // receiver
    {0.0f, 0.055f, 0.48f, 0.13f, 0.3f, 0.095f, 0.31f, 0.33f, 0.32f, BoxMotion::None, 0.0f},  // handguard
    {0.0f, 0.055f, 0.72f, 0.075f, 0.21f, 0.065f, 0.4f, 0.41f, 0.38f, BoxMotion::None, 0.0f},  // barrel
    {0.0f, 0.16f, 0.02f, 0.105f, 0.17f, 0.075f, 0.15f, 0.17f, 0.17f, BoxMotion::None, 0.0f},  // top rail
    {0.105f, 0.09f, 0.02f, 0.035f, 0.12f, 0.035f, 0.48f, 0.5f, 0.46f, BoxMotion::KickZ, -0.12f},  // bolt handle
    {0.0f, 0.205f, 0.04f, 0.045f, 0.1f, 0.04f, 0.58f, 0.72f, 0.66f, BoxMotion::None, 0.0f},  // front sight
    {0.0f, -0.18f, -0.04f, 0.115f, 0.17f, 0.28f, 0.07f, 0.075f, 0.075f, BoxMotion::SwingY, -0.3f},  // magazine
    {0.0f, 0.0f, -0.42f, 0.18f, 0.3f, 0.13f, 0.075f, 0.085f, 0.085f, BoxMotion::None, 0.0f},  // stock
    {0.0f, 0.0f, -0.62f, 0.24f, 0.16f, 0.16f, 0.12f, 0.13f, 0.13f, BoxMotion::None, 0.0f},  // butt plate
};
// The pump is the one moving box, and it follows the kick through PumpZ. No box here uses SwingY,
// so a reload leaves this model still.
const ModelBox SHOTGUN_BOXES[] = {
    {0.0f, 0.0f, -0.02f, 0.25f, 0.5f, 0.21f, 0.14f, 0.12f, 0.095f, BoxMotion::None, 0.0f},  // receiver
    {-0.065f, 0.055f, 0.45f, 0.065f, 0.3f, 0.075f, 0.39f, 0.4f, 0.37f, BoxMotion::None, 0.0f},  // barrel left
    {0.065f, 0.055f, 0.45f, 0.065f, 0.3f, 0.075f, 0.39f, 0.4f, 0.37f, BoxMotion::None, 0.0f},  // barrel right
    {0.0f, -0.015f, 0.34f, 0.27f, 0.18f, 0.16f, 0.23f, 0.2f, 0.15f, BoxMotion::PumpZ, -0.22f},  // pump
    {0.0f, -0.16f, -0.07f, 0.12f, 0.18f, 0.27f, 0.07f, 0.075f, 0.075f, BoxMotion::None, 0.0f},  // grip
    {0.0f, 0.0f, -0.39f, 0.2f, 0.27f, 0.15f, 0.1f, 0.085f, 0.065f, BoxMotion::None, 0.0f},  // stock
    {0.0f, 0.0f, -0.58f, 0.27f, 0.16f, 0.18f, 0.15f, 0.115f, 0.075f, BoxMotion::None, 0.0f},  // butt
    {0.14f, 0.12f, -0.22f, 0.035f, 0.075f, 0.035f, 0.72f, 0.16f, 0.045f, BoxMotion::None, 0.0f},  // shell ×3
    {0.14f, 0.12f, -0.12f, 0.035f, 0.075f, 0.035f, 0.72f, 0.16f, 0.045f, BoxMotion::None, 0.0f},  // shell ×3
    {0.14f, 0.12f, -0.02f, 0.035f, 0.075f, 0.035f, 0.72f, 0.16f, 0.045f, BoxMotion::None, 0.0f},  // shell ×3
};
// Only the core reacts to the moment: its green and blue are multiplied by the pulse that
// buildHeldWeapon sets for this table. Its amount of 0 is not read, because the pulse motions
// scale colour and move nothing.
const ModelBox PULSE_BOXES[] = {
    {0.0f, 0.0f, -0.02f, 0.31f, 0.64f, 0.24f, 0.075f, 0.13f, 0.15f, BoxMotion::None, 0.0f},  // body
    {0.0f, 0.12f, -0.03f, 0.22f, 0.42f, 0.09f, 0.18f, 0.24f, 0.25f, BoxMotion::None, 0.0f},  // top shroud
    {-0.13f, 0.025f, 0.45f, 0.075f, 0.43f, 0.095f, 0.27f, 0.34f, 0.34f, BoxMotion::None, 0.0f},  // prong left
    {0.13f, 0.025f, 0.45f, 0.075f, 0.43f, 0.095f, 0.27f, 0.34f, 0.34f, BoxMotion::None, 0.0f},  // prong right
    {-0.13f, 0.025f, 0.72f, 0.095f, 0.14f, 0.13f, 0.09f, 0.68f, 0.82f, BoxMotion::None, 0.0f},  // emitter left
    {0.13f, 0.025f, 0.72f, 0.095f, 0.14f, 0.13f, 0.09f, 0.68f, 0.82f, BoxMotion::None, 0.0f},  // emitter right
    {0.0f, 0.11f, 0.18f, 0.14f, 0.3f, 0.075f, 0.055f, 0.76f, 0.94f, BoxMotion::PulseGB, 0.0f},  // core
    {0.0f, -0.16f, -0.14f, 0.15f, 0.21f, 0.28f, 0.07f, 0.085f, 0.09f, BoxMotion::None, 0.0f},  // grip
    {0.0f, 0.02f, -0.43f, 0.23f, 0.22f, 0.16f, 0.13f, 0.15f, 0.15f, BoxMotion::None, 0.0f},  // rear block
};
// Only the lens pulses, in red and green. Its blue stays at 1.0, so the lens turns a deeper blue
// as the pulse falls: red goes from 0.72 down to 0.72 * 0.56 = 0.40.
const ModelBox LASER_BOXES[] = {
    {0.0f, 0.0f, -0.02f, 0.19f, 0.72f, 0.17f, 0.055f, 0.09f, 0.11f, BoxMotion::None, 0.0f},  // body
    {-0.085f, 0.035f, 0.42f, 0.045f, 0.55f, 0.055f, 0.19f, 0.39f, 0.45f, BoxMotion::None, 0.0f},  // rail left
    {0.085f, 0.035f, 0.42f, 0.045f, 0.55f, 0.055f, 0.19f, 0.39f, 0.45f, BoxMotion::None, 0.0f},  // rail right
    {0.0f, 0.09f, 0.02f, 0.13f, 0.25f, 0.11f, 0.055f, 0.66f, 0.9f, BoxMotion::None, 0.0f},  // cell
    {0.0f, 0.095f, 0.25f, 0.075f, 0.12f, 0.075f, 0.72f, 0.96f, 1.0f, BoxMotion::PulseRG, 0.0f},  // lens
    {0.0f, 0.015f, 0.78f, 0.15f, 0.16f, 0.14f, 0.24f, 0.34f, 0.36f, BoxMotion::None, 0.0f},  // barrel
    {0.0f, 0.015f, 0.89f, 0.075f, 0.11f, 0.075f, 0.68f, 0.92f, 1.0f, BoxMotion::None, 0.0f},  // tip
    {0.0f, -0.16f, -0.18f, 0.11f, 0.18f, 0.25f, 0.06f, 0.07f, 0.08f, BoxMotion::None, 0.0f},  // grip
    {0.0f, 0.0f, -0.49f, 0.17f, 0.26f, 0.13f, 0.12f, 0.13f, 0.14f, BoxMotion::None, 0.0f},  // rear block
};
// Every box is still, so no pulse is set for this table; its movement comes from the glows and
// crosses added around it.
const ModelBox FLAMER_BOXES[] = {
    {0.0f, 0.0f, 0.02f, 0.29f, 0.49f, 0.23f, 0.15f, 0.105f, 0.075f, BoxMotion::None, 0.0f},  // body
    {0.0f, 0.035f, 0.43f, 0.2f, 0.31f, 0.15f, 0.29f, 0.22f, 0.13f, BoxMotion::None, 0.0f},  // nozzle housing
    {0.0f, 0.035f, 0.68f, 0.12f, 0.2f, 0.11f, 0.42f, 0.25f, 0.1f, BoxMotion::None, 0.0f},  // nozzle
    {-0.13f, -0.11f, -0.18f, 0.095f, 0.28f, 0.27f, 0.2f, 0.24f, 0.22f, BoxMotion::None, 0.0f},  // tank left
    {0.13f, -0.11f, -0.18f, 0.095f, 0.28f, 0.27f, 0.2f, 0.24f, 0.22f, BoxMotion::None, 0.0f},  // tank right
    {0.0f, 0.11f, 0.3f, 0.11f, 0.11f, 0.085f, 0.94f, 0.28f, 0.035f, BoxMotion::None, 0.0f},  // pilot light
    {0.0f, -0.16f, -0.03f, 0.12f, 0.18f, 0.25f, 0.07f, 0.075f, 0.075f, BoxMotion::None, 0.0f},  // grip
};
// The key is the lowest tier that shows the box, and tiers add up: tier 1 shows three boxes, tier
// 2 five and tier 3 all nine. addAttachments reads the table twice and picks by key, so the order
// matters only among boxes of one key.
const KeyedBox ATTACHMENT_BOXES[] = {
    {1, {-0.1f, 0.1f, 0.22f, 0.035f, 0.42f, 0.055f, 0.24f, 0.3f, 0.27f, BoxMotion::None, 0.0f}},  // rail left
    {1, {0.1f, 0.1f, 0.22f, 0.035f, 0.42f, 0.055f, 0.24f, 0.3f, 0.27f, BoxMotion::None, 0.0f}},  // rail right
    {1, {0.0f, -0.08f, 0.35f, 0.2f, 0.16f, 0.055f, 0.19f, 0.23f, 0.2f, BoxMotion::None, 0.0f}},  // under-mount
    {2, {0.0f, 0.205f, 0.08f, 0.07f, 0.22f, 0.07f, 0.12f, 0.48f, 0.58f, BoxMotion::None, 0.0f}},  // optic
    {2, {0.0f, 0.12f, 0.55f, 0.04f, 0.44f, 0.04f, 0.12f, 0.7f, 0.78f, BoxMotion::None, 0.0f}},  // light strip
    {3, {-0.145f, 0.02f, 0.58f, 0.065f, 0.42f, 0.14f, 0.12f, 0.22f, 0.24f, BoxMotion::None, 0.0f}},  // side block left
    {3, {0.145f, 0.02f, 0.58f, 0.065f, 0.42f, 0.14f, 0.12f, 0.22f, 0.24f, BoxMotion::None, 0.0f}},  // side block right
    {3, {0.0f, 0.16f, 0.34f, 0.12f, 0.18f, 0.12f, 0.16f, 0.82f, 0.88f, BoxMotion::None, 0.0f}},  // top cell
    {3, {0.0f, 0.025f, 0.86f, 0.18f, 0.18f, 0.15f, 0.18f, 0.46f, 0.5f, BoxMotion::None, 0.0f}},  // muzzle brake
};

// The accent for accent number 0 and for any number accentTable has no case for. Accent tables are
// laid over the pistol, the rifle and the shotgun alike at the same coordinates, so moving a box
// here moves it on all three.
const ModelBox ACCENT_A_BOXES[] = {
    {-0.16f, 0.11f, 0.48f, 0.045f, 0.74f, 0.055f, 0.08f, 0.88f, 0.95f, BoxMotion::None, 0.0f},  // fin left
    {0.16f, 0.11f, 0.48f, 0.045f, 0.74f, 0.055f, 0.08f, 0.88f, 0.95f, BoxMotion::None, 0.0f},  // fin right
    {0.0f, 0.22f, 0.16f, 0.1f, 0.32f, 0.09f, 0.08f, 0.46f, 0.52f, BoxMotion::None, 0.0f},  // top strip
    {0.0f, 0.08f, 0.94f, 0.22f, 0.2f, 0.12f, 0.1f, 0.3f, 0.34f, BoxMotion::None, 0.0f},  // muzzle cap
};
const ModelBox ACCENT_302_BOXES[] = {
    {-0.22f, 0.03f, 0.08f, 0.08f, 0.54f, 0.34f, 0.16f, 0.42f, 0.24f, BoxMotion::None, 0.0f},  // side plate left
    {0.22f, 0.03f, 0.08f, 0.08f, 0.54f, 0.34f, 0.16f, 0.42f, 0.24f, BoxMotion::None, 0.0f},  // side plate right
    {0.0f, 0.17f, -0.18f, 0.34f, 0.26f, 0.15f, 0.08f, 0.13f, 0.1f, BoxMotion::None, 0.0f},  // top pack
    {0.0f, 0.13f, 0.62f, 0.24f, 0.35f, 0.09f, 0.22f, 0.76f, 0.3f, BoxMotion::None, 0.0f},  // front shroud
    {-0.11f, -0.12f, 0.48f, 0.07f, 0.3f, 0.14f, 0.08f, 0.16f, 0.1f, BoxMotion::None, 0.0f},  // foot left
    {0.11f, -0.12f, 0.48f, 0.07f, 0.3f, 0.14f, 0.08f, 0.16f, 0.1f, BoxMotion::None, 0.0f},  // foot right
};
const ModelBox ACCENT_303_BOXES[] = {
    {0.0f, -0.18f, 0.12f, 0.3f, 0.3f, 0.32f, 0.18f, 0.17f, 0.13f, BoxMotion::None, 0.0f},  // drum
    {-0.18f, 0.02f, 0.4f, 0.08f, 0.5f, 0.18f, 0.35f, 0.23f, 0.08f, BoxMotion::None, 0.0f},  // side bar left
    {0.18f, 0.02f, 0.4f, 0.08f, 0.5f, 0.18f, 0.35f, 0.23f, 0.08f, BoxMotion::None, 0.0f},  // side bar right
    {0.0f, 0.17f, 0.1f, 0.18f, 0.22f, 0.11f, 0.62f, 0.42f, 0.1f, BoxMotion::None, 0.0f},  // top plate
    {0.0f, 0.03f, 1.0f, 0.26f, 0.24f, 0.18f, 0.3f, 0.21f, 0.09f, BoxMotion::None, 0.0f},  // muzzle block
};
// The two fins differ in colour on purpose of the table: violet on the left, cyan on the right, so
// they cannot be treated as a mirrored pair when one is edited.
const ModelBox ACCENT_304_BOXES[] = {
    {-0.15f, 0.15f, 0.56f, 0.08f, 0.72f, 0.09f, 0.48f, 0.16f, 0.86f, BoxMotion::None, 0.0f},  // fin left
    {0.15f, 0.15f, 0.56f, 0.08f, 0.72f, 0.09f, 0.1f, 0.78f, 1.0f, BoxMotion::None, 0.0f},  // fin right
    {0.0f, 0.24f, 0.32f, 0.09f, 0.3f, 0.18f, 0.66f, 0.18f, 0.96f, BoxMotion::None, 0.0f},  // crest
    {0.0f, 0.04f, 0.98f, 0.26f, 0.22f, 0.16f, 0.16f, 0.42f, 0.58f, BoxMotion::None, 0.0f},  // muzzle cap
};
const ModelBox ACCENT_305_BOXES[] = {
    {0.0f, 0.04f, 0.54f, 0.42f, 0.66f, 0.28f, 0.24f, 0.055f, 0.035f, BoxMotion::None, 0.0f},  // shroud
    {-0.16f, 0.17f, 0.55f, 0.03f, 0.62f, 0.055f, 1.0f, 0.15f, 0.025f, BoxMotion::None, 0.0f},  // vane ×5
    {-0.08f, 0.17f, 0.55f, 0.03f, 0.62f, 0.055f, 1.0f, 0.15f, 0.025f, BoxMotion::None, 0.0f},  // vane ×5
    {0.0f, 0.17f, 0.55f, 0.03f, 0.62f, 0.055f, 1.0f, 0.15f, 0.025f, BoxMotion::None, 0.0f},  // vane ×5
    {0.08f, 0.17f, 0.55f, 0.03f, 0.62f, 0.055f, 1.0f, 0.15f, 0.025f, BoxMotion::None, 0.0f},  // vane ×5
    {0.16f, 0.17f, 0.55f, 0.03f, 0.62f, 0.055f, 1.0f, 0.15f, 0.025f, BoxMotion::None, 0.0f},  // vane ×5
    {0.0f, 0.2f, 0.15f, 0.2f, 0.24f, 0.12f, 0.4f, 0.08f, 0.04f, BoxMotion::None, 0.0f},  // top block
    {0.0f, 0.02f, 1.02f, 0.3f, 0.2f, 0.18f, 0.3f, 0.07f, 0.035f, BoxMotion::None, 0.0f},  // muzzle block
};
const ModelBox ACCENT_306_BOXES[] = {
    {-0.19f, 0.0f, 0.7f, 0.1f, 0.38f, 0.14f, 0.16f, 0.78f, 0.22f, BoxMotion::None, 0.0f},  // pod left
    {0.19f, 0.0f, 0.7f, 0.1f, 0.38f, 0.14f, 0.16f, 0.78f, 0.22f, BoxMotion::None, 0.0f},  // pod right
    {-0.16f, -0.07f, 0.94f, 0.11f, 0.28f, 0.1f, 0.34f, 0.14f, 0.08f, BoxMotion::None, 0.0f},  // tooth left
    {0.16f, -0.07f, 0.94f, 0.11f, 0.28f, 0.1f, 0.34f, 0.14f, 0.08f, BoxMotion::None, 0.0f},  // tooth right
    {0.0f, 0.16f, 0.42f, 0.18f, 0.18f, 0.15f, 0.12f, 0.54f, 0.16f, BoxMotion::None, 0.0f},  // top sac
};
// Only the still part of this accent. The four small boxes that circle the spine depend on time,
// so addAccent builds them itself.
const ModelBox ACCENT_307_BOXES[] = {
    {0.0f, 0.22f, 0.35f, 0.07f, 0.72f, 0.07f, 0.46f, 0.16f, 0.86f, BoxMotion::None, 0.0f},  // spine
    {0.0f, 0.05f, 0.94f, 0.18f, 0.3f, 0.15f, 0.08f, 0.42f, 0.55f, BoxMotion::None, 0.0f},  // muzzle cap
};
const ModelBox ACCENT_308_BOXES[] = {
    {0.0f, 0.1f, -0.3f, 0.36f, 0.36f, 0.27f, 0.08f, 0.09f, 0.085f, BoxMotion::None, 0.0f},  // rear housing
    {-0.18f, 0.03f, 0.18f, 0.07f, 0.56f, 0.2f, 0.12f, 0.13f, 0.12f, BoxMotion::None, 0.0f},  // side bar left
    {0.18f, 0.03f, 0.18f, 0.07f, 0.56f, 0.2f, 0.12f, 0.13f, 0.12f, BoxMotion::None, 0.0f},  // side bar right
    {0.0f, 0.17f, 0.62f, 0.16f, 0.62f, 0.11f, 0.78f, 0.56f, 0.12f, BoxMotion::None, 0.0f},  // gold spine
    {0.0f, 0.22f, -0.05f, 0.14f, 0.2f, 0.1f, 0.88f, 0.66f, 0.16f, BoxMotion::None, 0.0f},  // gold cap
};
const ModelBox ACCENT_309_BOXES[] = {
    {0.0f, 0.02f, 0.62f, 0.18f, 0.82f, 0.15f, 0.1f, 0.03f, 0.035f, BoxMotion::None, 0.0f},  // long shroud
    {0.0f, -0.14f, 0.5f, 0.035f, 0.72f, 0.14f, 0.78f, 0.04f, 0.055f, BoxMotion::None, 0.0f},  // blade
    {-0.17f, 0.1f, 0.25f, 0.06f, 0.48f, 0.18f, 0.16f, 0.04f, 0.05f, BoxMotion::None, 0.0f},  // cheek left
    {0.17f, 0.1f, 0.25f, 0.06f, 0.48f, 0.18f, 0.16f, 0.04f, 0.05f, BoxMotion::None, 0.0f},  // cheek right
    {0.0f, -0.17f, 0.93f, 0.06f, 0.34f, 0.08f, 0.88f, 0.06f, 0.08f, BoxMotion::None, 0.0f},  // blade tip
};
const ModelBox ACCENT_310_BOXES[] = {
    {-0.14f, 0.15f, 0.58f, 0.035f, 0.54f, 0.14f, 0.08f, 0.6f, 0.92f, BoxMotion::None, 0.0f},  // fin ×5
    {-0.07f, 0.15f, 0.58f, 0.035f, 0.54f, 0.14f, 0.08f, 0.6f, 0.92f, BoxMotion::None, 0.0f},  // fin ×5
    {0.0f, 0.15f, 0.58f, 0.035f, 0.54f, 0.14f, 0.08f, 0.6f, 0.92f, BoxMotion::None, 0.0f},  // fin ×5
    {0.07f, 0.15f, 0.58f, 0.035f, 0.54f, 0.14f, 0.08f, 0.6f, 0.92f, BoxMotion::None, 0.0f},  // fin ×5
    {0.14f, 0.15f, 0.58f, 0.035f, 0.54f, 0.14f, 0.08f, 0.6f, 0.92f, BoxMotion::None, 0.0f},  // fin ×5
    {-0.18f, 0.02f, 0.78f, 0.07f, 0.46f, 0.19f, 0.11f, 0.28f, 0.36f, BoxMotion::None, 0.0f},  // side bar left
    {0.18f, 0.02f, 0.78f, 0.07f, 0.46f, 0.19f, 0.11f, 0.28f, 0.36f, BoxMotion::None, 0.0f},  // side bar right
    {0.0f, 0.05f, 1.08f, 0.31f, 0.3f, 0.25f, 0.12f, 0.28f, 0.35f, BoxMotion::None, 0.0f},  // muzzle block
};
const ModelBox ACCENT_311_BOXES[] = {
    {0.0f, 0.06f, 0.34f, 0.52f, 0.92f, 0.3f, 0.72f, 0.76f, 0.74f, BoxMotion::None, 0.0f},  // shell
    {-0.23f, 0.02f, 0.75f, 0.06f, 0.52f, 0.17f, 0.16f, 0.54f, 0.68f, BoxMotion::None, 0.0f},  // side vent left
    {0.23f, 0.02f, 0.75f, 0.06f, 0.52f, 0.17f, 0.16f, 0.54f, 0.68f, BoxMotion::None, 0.0f},  // side vent right
    {0.0f, 0.2f, 0.58f, 0.08f, 0.62f, 0.08f, 0.2f, 0.72f, 0.88f, BoxMotion::None, 0.0f},  // top light
    {0.27f, 0.27f, 0.0f, 0.025f, 0.18f, 0.34f, 0.72f, 0.76f, 0.72f, BoxMotion::None, 0.0f},  // side flag
};
// Shared by every skin id from 312 up except 901, so a change here also shows under the red and
// blue extras of skins 321 and 322.
const ModelBox ACCENT_312_BOXES[] = {
    {0.0f, 0.04f, 0.64f, 0.16f, 1.02f, 0.15f, 0.055f, 0.055f, 0.052f, BoxMotion::None, 0.0f},  // long barrel
    {-0.16f, 0.11f, 0.42f, 0.05f, 0.76f, 0.1f, 0.74f, 0.54f, 0.12f, BoxMotion::None, 0.0f},  // gold rail left
    {0.16f, 0.11f, 0.42f, 0.05f, 0.76f, 0.1f, 0.74f, 0.54f, 0.12f, BoxMotion::None, 0.0f},  // gold rail right
    {0.0f, 0.23f, 0.12f, 0.11f, 0.38f, 0.11f, 0.88f, 0.68f, 0.16f, BoxMotion::None, 0.0f},  // gold crest
    {0.0f, 0.04f, 1.16f, 0.28f, 0.28f, 0.18f, 0.88f, 0.68f, 0.16f, BoxMotion::None, 0.0f},  // gold muzzle
};
const ModelBox ACCENT_901_BOXES[] = {
    {-0.18f, 0.14f, 0.58f, 0.055f, 0.84f, 0.08f, 0.08f, 0.72f, 0.78f, BoxMotion::None, 0.0f},  // fin left
    {0.18f, 0.14f, 0.58f, 0.055f, 0.84f, 0.08f, 0.08f, 0.72f, 0.78f, BoxMotion::None, 0.0f},  // fin right
    {0.0f, 0.24f, 0.18f, 0.15f, 0.52f, 0.12f, 0.12f, 0.18f, 0.19f, BoxMotion::None, 0.0f},  // spine
    {0.0f, 0.04f, 1.1f, 0.36f, 0.32f, 0.24f, 0.05f, 0.11f, 0.12f, BoxMotion::None, 0.0f},  // muzzle block
    {-0.24f, 0.03f, 0.88f, 0.06f, 0.46f, 0.16f, 0.1f, 0.56f, 0.62f, BoxMotion::None, 0.0f},  // wing left
    {0.24f, 0.03f, 0.88f, 0.06f, 0.46f, 0.16f, 0.1f, 0.56f, 0.62f, BoxMotion::None, 0.0f},  // wing right
};
// Added over the boxes of accent 312, not in place of them, when the skin id is 321.
const ModelBox RED_EXTRAS_BOXES[] = {
    {-0.18f, 0.13f, 0.62f, 0.055f, 0.86f, 0.06f, 0.72f, 0.06f, 0.04f, BoxMotion::None, 0.0f},  // red rail left
    {0.18f, 0.13f, 0.62f, 0.055f, 0.86f, 0.06f, 0.72f, 0.06f, 0.04f, BoxMotion::None, 0.0f},  // red rail right
    {0.0f, 0.24f, 0.36f, 0.12f, 0.28f, 0.1f, 0.92f, 0.12f, 0.06f, BoxMotion::None, 0.0f},  // red crest
    {0.0f, 0.05f, 1.04f, 0.28f, 0.22f, 0.18f, 0.34f, 0.04f, 0.03f, BoxMotion::None, 0.0f},  // red muzzle
};
// Added over the boxes of accent 312 when the skin id is 322.
const ModelBox BLUE_EXTRAS_BOXES[] = {
    {-0.15f, 0.17f, 0.64f, 0.035f, 0.62f, 0.15f, 0.08f, 0.64f, 0.94f, BoxMotion::None, 0.0f},  // blue fin ×5
    {-0.075f, 0.17f, 0.64f, 0.035f, 0.62f, 0.15f, 0.08f, 0.64f, 0.94f, BoxMotion::None, 0.0f},  // blue fin ×5
    {0.0f, 0.17f, 0.64f, 0.035f, 0.62f, 0.15f, 0.08f, 0.64f, 0.94f, BoxMotion::None, 0.0f},  // blue fin ×5
    {0.075f, 0.17f, 0.64f, 0.035f, 0.62f, 0.15f, 0.08f, 0.64f, 0.94f, BoxMotion::None, 0.0f},  // blue fin ×5
    {0.15f, 0.17f, 0.64f, 0.035f, 0.62f, 0.15f, 0.08f, 0.64f, 0.94f, BoxMotion::None, 0.0f},  // blue fin ×5
    {-0.2f, 0.04f, 0.82f, 0.08f, 0.52f, 0.2f, 0.12f, 0.28f, 0.38f, BoxMotion::None, 0.0f},  // side block left
    {0.2f, 0.04f, 0.82f, 0.08f, 0.52f, 0.2f, 0.12f, 0.28f, 0.38f, BoxMotion::None, 0.0f},  // side block right
    {0.0f, 0.08f, 1.12f, 0.34f, 0.32f, 0.27f, 0.1f, 0.28f, 0.38f, BoxMotion::None, 0.0f},  // muzzle block
};

// A view of one box table that owns nothing. The tables are namespace-scope arrays that live as
// long as the program, so a view can be copied and returned freely.
struct ModelTable {
    const ModelBox* boxes;
    std::size_t count;
};

// The array's length is deduced from its type, so boxes can be added to or removed from a table
// without a count to keep in step. It takes a real array only; a pointer does not compile.
template <std::size_t N>
ModelTable table(const ModelBox (&boxes)[N]) {
    return {boxes, N};
}

// What moves a table box this frame.
struct BoxMoment {
    // The defaults are the resting pose: no kick, no swing and colours at full strength.
    // Attachments and accents are drawn with a default moment, so they follow the weapon as a
    // whole but never slide or pulse by themselves.
    float kick = 0.0f;
    float swing = 0.0f;
    float pulse = 1.0f;
};

// Works on copies of the position and colour, so the shared table is never changed. Offsets are in
// model units, before the weapon's 0.82 scale. None and any motion without a case leave the box as
// the table has it.
void addBox(ModelOps& out, const ModelBox& b, const BoxMoment& m, int skinId, const Rgb& tint) {
    float y = b.y;
    float z = b.z;
    Rgb colour{b.r, b.g, b.b};
    switch (b.motion) {
        case BoxMotion::KickZ: z += b.amount * m.kick; break;
        case BoxMotion::SwingY: y += b.amount * m.swing; break;
        case BoxMotion::PumpZ: {
            // The kick falls from 1 to 0 after a shot, so 1 - kick runs forward in time. The
            // factor 1.55 ends the stroke early: the pump is fully back, by 0.22, at kick 0.68 (u
            // = 0.5) and home again at about 0.35. The clamp then holds u at 1, where the sine is
            // zero to within rounding; without it the pump would overshoot forward.
            const float u = std::clamp((1.0f - m.kick) * 1.55f, 0.0f, 1.0f);
            z += b.amount * std::sin(std::numbers::pi_v<float> * u);
            break;
        }
        case BoxMotion::PulseGB:
            colour[1] *= m.pulse;
            colour[2] *= m.pulse;
            break;
        case BoxMotion::PulseRG:
            colour[0] *= m.pulse;
            colour[1] *= m.pulse;
            break;
        default: break;
    }
    // The skin blend comes after the pulse, so only the box's own colour pulses and the share
    // taken from the tint stays steady.
    out.box(b.x, y, z, b.width, b.depth, b.height, skinnedBoxColour(colour, skinId, tint));
}

void addTable(ModelOps& out, ModelTable t, const BoxMoment& m, int skinId, const Rgb& tint) {
    for (std::size_t i = 0; i < t.count; ++i) addBox(out, t.boxes[i], m, skinId, tint);
}

// Glow and orbiting particles of a special weapon, in model space.
void addSpecialEffect(ModelOps& out, int kind, float time) {
    // These starting colours serve kinds above 2, which have no branch below. g colours the glow
    // and p the three particles.
    Rgb g{0.12f, 0.62f, 0.22f};
    Rgb p{0.16f, 0.72f, 0.20f};
    if (kind == 0) {
        g = {0.12f, 0.62f, 1.0f};
        p = {0.16f, 0.72f, 1.0f};
    } else if (kind == 1) {
        g = {0.12f, 0.76f, 0.22f};
        p = {0.16f, 0.86f, 0.20f};
    } else if (kind == 2) {
        g = {1.0f, 0.62f, 0.22f};
        p = {1.0f, 0.72f, 0.20f};
    }
    // The sine keeps the factor between 0.4 and 1.0, so the alpha breathes between 0.088 and 0.22
    // and the glow never goes out.
    out.glow(0.0f, 0.12f, 0.48f, 0.1f, g, (0.7f + 0.3f * std::sin(10.0f * time)) * 0.22f);
    for (int j = 0; j < 3; ++j) {
        const float jf = static_cast<float>(j);
        // 2.1 radians is close to a third of a turn, which spreads the three particles evenly
        // round the circle. At 4.5 radians a second one lap takes about 1.4 seconds, and each
        // particle flies 0.05 higher than the one before.
        const float a = 2.1f * jf + 4.5f * time;
        out.cross(0.12f * std::sin(a), 0.1f + 0.05f * jf, 0.42f + 0.12f * std::cos(a), 0.024f, p, 0.48f);
    }
}

// Expects a tier of 0 to 3, which heldWeaponState ensures by clamping. Tier 0 matches no key and
// adds nothing. The steps come out in a fixed order: boxes of tiers 1 and 2, the tier 2 glow, then
// the boxes, glow and particles of tier 3.
void addAttachments(ModelOps& out, int tier, float time, int skinId, const Rgb& tint) {
    const BoxMoment still;
    for (const KeyedBox& kb : ATTACHMENT_BOXES) {
        // Key 3 is held back even at tier 3, because the second loop adds those boxes after the
        // tier 2 glow. Without the second test they would be added twice.
        if (kb.key <= tier && kb.key < 3) addBox(out, kb.box, still, skinId, tint);
    }
    if (tier >= 2) {
        out.glow(0.0f, 0.145f, 0.56f, 0.055f, 0.1f, 0.72f, 0.88f, (0.7f + 0.3f * std::sin(6.0f * time)) * 0.15f);
    }
    if (tier < 3) return;
    for (const KeyedBox& kb : ATTACHMENT_BOXES) {
        if (kb.key == 3) addBox(out, kb.box, still, skinId, tint);
    }
    out.glow(0.0f, 0.17f, 0.36f, 0.085f, 0.1f, 0.9f, 1.0f, (0.72f + 0.28f * std::sin(9.0f * time)) * 0.24f);
    for (int j = 0; j < 3; ++j) {
        const float jf = static_cast<float>(j);
        const float a = 2.1f * jf + 4.0f * time;
        out.cross(0.11f * std::sin(a), 0.18f + 0.04f * jf, 0.46f + 0.1f * std::cos(a), 0.022f, 0.12f, 0.88f, 1.0f, 0.5f);
    }
}

// Takes the accent number from heldAccentForSkin, not a raw skin id: skin 321 passed directly
// would fall to the default table instead of 312's.
ModelTable accentTable(int accent) {
    switch (accent) {
        case 302: return table(ACCENT_302_BOXES);
        case 303: return table(ACCENT_303_BOXES);
        case 304: return table(ACCENT_304_BOXES);
        case 305: return table(ACCENT_305_BOXES);
        case 306: return table(ACCENT_306_BOXES);
        case 307: return table(ACCENT_307_BOXES);
        case 308: return table(ACCENT_308_BOXES);
        case 309: return table(ACCENT_309_BOXES);
        case 310: return table(ACCENT_310_BOXES);
        case 311: return table(ACCENT_311_BOXES);
        case 312: return table(ACCENT_312_BOXES);
        case 901: return table(ACCENT_901_BOXES);
        default: return table(ACCENT_A_BOXES);
    }
}

// Adds the accent's still boxes first, then its glow, particles or moving boxes, and last the
// extras that belong to a single skin id. It must run inside the weapon's matrix, since all its
// coordinates are in model space.
void addAccent(ModelOps& out, int skinId, float time, const Rgb& tint) {
    const int accent = heldAccentForSkin(skinId);
    // A brightness factor between 0.4 and 1.0 that each accent glow multiplies into its alpha. The
    // rate is chosen by skin id: 5 radians a second up to 304, 8 above it.
    const float q = 0.7f + 0.3f * std::sin((skinId <= 304 ? 5.0f : 8.0f) * time);
    const BoxMoment still;
    addTable(out, accentTable(accent), still, skinId, tint);
    // Accents with no case here, such as 302, 303 and 308, consist of their table alone.
    switch (accent) {
        case 0: out.glow(0.0f, 0.12f, 0.78f, 0.07f, 0.06f, 0.94f, 1.0f, 0.2f * q); break;
        case 304:
            out.glow(0.0f, 0.24f, 0.34f, 0.09f, 0.66f, 0.18f, 1.0f, 0.28f * q);
            for (int j = 0; j < 3; ++j) {
                const float jf = static_cast<float>(j);
                out.cross(-0.08f + 0.08f * jf, 0.25f, 0.44f + 0.12f * jf, 0.021f, 0.42f, 0.66f, 1.0f, 0.55f);
            }
            break;
        case 305:
            out.glow(0.0f, 0.15f, 0.72f, 0.1f, 1.0f, 0.16f, 0.025f, 0.32f * q);
            for (int j = 0; j < 4; ++j) {
                const float jf = static_cast<float>(j);
                // Subtracting 1.5 centres the four particles across the weapon, at x -0.075,
                // -0.025, 0.025 and 0.075, while each one sits higher and further forward than the
                // last.
                out.cross((jf - 1.5f) * 0.05f, 0.24f + 0.035f * jf, 0.4f + 0.13f * jf, 0.023f, 1.0f, 0.24f, 0.03f, 0.58f);
            }
            break;
        case 306:
            out.glow(0.0f, 0.15f, 0.48f, 0.09f, 0.24f, 1.0f, 0.18f, 0.3f * q);
            for (int j = 0; j < 3; ++j) {
                const float jf = static_cast<float>(j);
                out.cross(0.12f * std::sin(3.0f * time + jf), 0.18f + 0.05f * jf, 0.58f + 0.12f * jf, 0.024f, 0.24f, 1.0f,
                          0.16f, 0.55f);
            }
            break;
        case 307:
            for (int j = 0; j < 4; ++j) {
                const float jf = static_cast<float>(j);
                // 1.57 radians is about a quarter turn, so the four boxes sit a quarter turn apart
                // and, spaced 0.16 along z, form a slowly turning spiral. The path is flat: 0.1 to
                // each side but only 0.025 up and down.
                const float a = 2.4f * time + 1.57f * jf;
                // These boxes do not pass through addBox, so the skin blend has to be applied here
                // for them to match the rest of the weapon.
                out.box(0.1f * std::sin(a), 0.26f + 0.025f * std::cos(a), 0.3f + 0.16f * jf, 0.035f, 0.11f, 0.035f,
                        skinnedBoxColour({0.18f, 0.72f, 1.0f}, skinId, tint));
            }
            out.glow(0.0f, 0.24f, 0.64f, 0.11f, 0.36f, 0.18f, 1.0f, 0.34f * q);
            break;
        case 309: out.glow(0.0f, 0.08f, 0.78f, 0.07f, 1.0f, 0.04f, 0.06f, 0.22f * q); break;
        case 310:
            out.glow(0.0f, 0.17f, 0.72f, 0.12f, 0.08f, 0.76f, 1.0f, 0.38f * q);
            for (int j = 0; j < 4; ++j) {
                const float a = 4.0f * time + 1.57f * static_cast<float>(j);
                out.cross(0.16f * std::sin(a), 0.18f, 0.72f + 0.16f * std::cos(a), 0.022f, 0.12f, 0.82f, 1.0f, 0.62f);
            }
            break;
        case 311: out.glow(0.0f, 0.19f, 0.75f, 0.08f, 0.24f, 0.78f, 1.0f, 0.24f * q); break;
        case 312: out.glow(0.0f, 0.22f, 0.46f, 0.08f, 1.0f, 0.72f, 0.18f, 0.25f * q); break;
        case 901:
            out.glow(0.0f, 0.2f, 0.66f, 0.12f, 0.08f, 0.86f, 0.94f, 0.3f * q);
            for (int j = 0; j < 3; ++j) {
                const float jf = static_cast<float>(j);
                const float a = 4.0f * time + 2.094f * jf;
                out.cross(0.14f * std::sin(a), 0.22f + 0.025f * jf, 0.62f + 0.14f * std::cos(a), 0.02f, 0.08f, 0.86f,
                          0.94f, 0.46f);
            }
            break;
        default: break;
    }
    // Tested by skin id because the accent number no longer tells these skins apart: 321 and 322
    // both map to accent 312, whose boxes and glow are already in the list by now.
    if (skinId == 321) {
        addTable(out, table(RED_EXTRAS_BOXES), still, skinId, tint);
        out.glow(0.0f, 0.18f, 0.72f, 0.09f, 1.0f, 0.12f, 0.05f, (0.72f + 0.28f * std::sin(8.0f * time)) * 0.28f);
    } else if (skinId == 322) {
        addTable(out, table(BLUE_EXTRAS_BOXES), still, skinId, tint);
        out.glow(0.0f, 0.2f, 0.78f, 0.13f, 0.12f, 0.82f, 1.0f, (0.74f + 0.26f * std::sin(10.0f * time)) * 0.38f);
    }
}

// Works in world space: the muzzle and player positions are used as they are, so it must run after
// the weapon's matrix is popped. The look follows the kick as it decays, with the flash fading
// while the smoke comes up and the casing flies in between.
void addFiringEffects(ModelOps& out, const Scene3DGLFrame& f, const HeldWeaponState& w) {
    // Uses the raw kick, not the 0..1 one in w. It stays at full strength until the kick falls
    // below 1/11, about 0.091, then fades in proportion: a kick of 0.05 gives 0.55.
    const float flash = std::min(11.0f * f.weaponKick, 1.0f);
    const float mx = f.muzzleX;
    const float my = f.muzzleY;
    const float mz = f.muzzleZ;
    const float dX = w.dirX;
    const float dZ = w.dirZ;
    float size = 0.09f;
    float green = 0.72f;
    if (f.weaponSlot == 2) {
        size = 0.18f;
        green = 0.45f;
    } else if (f.weaponSlot == 1) {
        size = 0.115f;
    }
    out.cross(mx, my, mz, size, 1.0f, green, 0.13f, flash);
    out.glow(mx, my, mz, 0.92f * size, 1.0f, green, 0.13f, std::min(flash, 0.96f));

    // Each puff is further back from the muzzle, higher and larger than the one before. The
    // sideways step is centred on the third puff, so the shotgun's five spread evenly from -0.036
    // to 0.036, while the three of the other weapons run from -0.036 to 0.
    const int puffs = f.weaponSlot == 2 ? 5 : 3;
    for (int i = 0; i < puffs; ++i) {
        const float fi = static_cast<float>(i);
        const float back = 0.03f + 0.035f * fi;
        const float side = 0.018f * (fi - 2.0f);
        // (-dZ, dX) is the aim turned a quarter turn on the ground, which makes `side` a true
        // sideways offset for any aim. The alpha is 0 at full kick and grows toward 0.18 as the
        // kick dies, so the smoke follows the flash instead of hiding it.
        out.cross(mx - back * dX - side * dZ, my + 0.05f + 0.025f * fi, mz - back * dZ + side * dX, 0.055f + 0.018f * fi,
                  0.22f, 0.21f, 0.19f, 0.18f * (1.0f - w.kick));
    }

    // The ejected casing exists only in this part of the kick. u runs from 0 at kick 0.92 to 1 at
    // 0.18, and 0.74 is the width of that window; change the three numbers together or the flight
    // will start or end partway.
    if (w.kick > 0.18f && w.kick < 0.92f) {
        const float u = (0.92f - w.kick) / 0.74f;
        out.push();
        // The height is a parabola: 0.83 at the start, a peak of about 0.93 near u = 0.61, and
        // 0.89 when the casing disappears. Beside the player it keeps a fixed offset of 0.16 to
        // the side on which the weapon is held.
        out.translate(f.playerX - 0.16f * dZ - 0.03f * dX, 0.83f + 0.34f * u - 0.28f * u * u,
                      f.playerZ + 0.16f * dX - 0.03f * dZ);
        // Rotating after the translate, with the box drawn at the origin, makes the casing tumble
        // in place rather than swing round the world's origin. It makes about 1.3 turns over the
        // flight.
        out.rotate(470.0f * u, 1.0f, 1.0f, 0.0f);
        if (f.weaponSlot == 2) {
            out.box(0.0f, 0.0f, 0.0f, 0.035f, 0.075f, 0.035f, 0.62f, 0.08f, 0.035f);
        } else {
            out.box(0.0f, 0.0f, 0.0f, 0.026f, 0.055f, 0.026f, 0.72f, 0.52f, 0.16f);
        }
        out.pop();
    }
    if (f.weaponSlot == 2) {
        out.cross(mx - 0.04f * dX, my + 0.03f, mz - 0.04f * dZ, 0.13f, 0.74f, 0.55f, 0.36f, 0.76f * flash);
    }
}

}  // namespace

// Derives from the frame the values that the model and the firing effects share, so both use one
// aim direction and one kick.
HeldWeaponState heldWeaponState(const Scene3DGLFrame& f) {
    HeldWeaponState w;
    const float len = std::sqrt(f.aimX * f.aimX + f.aimZ * f.aimZ);
    // An aim too short to give a direction is not divided by its length, which would give
    // infinities or noise; w then keeps the direction it was constructed with.
    if (len >= 0.001f) {
        w.dirX = f.aimX / len;
        w.dirZ = f.aimZ / len;
    }
    // The arguments are x then z, so yaw 0 faces +z, the way the tables point, and 90 degrees
    // faces +x.
    w.yawDeg = std::atan2(w.dirX, w.dirZ) * 180.0f / std::numbers::pi_v<float>;
    w.special = f.specialEquipped && f.specialKind >= 0;
    // Brings the raw kick to 0..1 against a full kick of 0.16 for slot 2 and 0.095 for the others.
    // A raw 0.08 is half a kick for the shotgun but about 0.84 for the rifle.
    w.kick = std::clamp(f.weaponKick / (f.weaponSlot == 2 ? 0.16f : 0.095f), 0.0f, 1.0f);
    w.recoil = (f.weaponSlot == 2 ? 0.14f : f.weaponSlot == 1 ? 0.08f : 0.06f) * w.kick;
    // Half a sine wave over the reload: 0 at the start, 1 at half progress and back to 0 at the
    // end, so the magazine leaves and returns without a jump.
    w.swing = f.reloading ? std::sin(std::numbers::pi_v<float> * std::clamp(f.reloadProgress, 0.0f, 1.0f)) : 0.0f;
    w.tint = heldWeaponTint(f.weaponSkinId);
    const int slot = std::clamp(f.weaponSlot, 0, 2);
    // The slots' entries start at index 1, so slots 0 to 2 read entries 1 to 3. The slot is
    // clamped first to keep the index in that range, and the value is clamped to the tiers the
    // attachment table knows.
    w.tier = std::clamp(f.slotWeapons[static_cast<std::size_t>(1 + slot)], 0, 3);
    return w;
}

Rgb heldWeaponTint(int weaponSkinId) {
    if (weaponSkinId == 901) return {0.243f, 0.769f, 0.757f};
    // Wide enough that ids near the bottom of the int range cannot overflow the offset.
    const long long i = (static_cast<long long>(weaponSkinId) - 301) % 12;
    // The remainder takes the sign of the dividend in C++, so a negative one is possible and must
    // not reach the palette. Skin id 0 gives -301 % 12 = -1 and gets white.
    if (i < 0) return {1.0f, 1.0f, 1.0f};
    // Here i is 0 to 11 and the palette repeats every twelve ids: 301 takes entry 0, 312 entry 11,
    // 313 entry 0 again and 321 entry 8.
    return operatorPaletteColor(static_cast<int>(i));
}

// Mixes a share of the tint into the box's colour, so the parts stay distinguishable under any
// skin. Skin 0 returns the colour unchanged.
Rgb skinnedBoxColour(const Rgb& plain, int weaponSkinId, const Rgb& tint) {
    if (weaponSkinId == 0) return plain;
    // Bright boxes take 32% of the tint and dark ones 16%. The rifle's barrel averages 0.40 and is
    // bright: with the tint of skin 901 its red becomes 0.4 * 0.68 + 0.243 * 0.32 = 0.35. Its
    // receiver averages 0.105 and takes the smaller share.
    const float w = (plain[0] + plain[1] + plain[2]) / 3.0f > 0.33f ? 0.32f : 0.16f;
    return {plain[0] * (1.0f - w) + tint[0] * w, plain[1] * (1.0f - w) + tint[1] * w,
            plain[2] * (1.0f - w) + tint[2] * w};
}

int heldAccentForSkin(int weaponSkinId) {
    // Must come before the range tests, or 901 would fall through to 312.
    if (weaponSkinId == 901) return 901;
    // Ids 302 to 311 have an accent of their own, everything from 312 up shares 312, and 301 and
    // below, zero and negatives included, give 0.
    if (weaponSkinId <= 301) return 0;
    if (weaponSkinId <= 311) return weaponSkinId;
    return 312;
}

// Appends to `out` without clearing it. Each path pops the matrix it pushed, so steps added
// afterwards are not affected; a new early return must do the same.
void buildHeldWeapon(const Scene3DGLFrame& f, ModelOps& out) {
    const HeldWeaponState w = heldWeaponState(f);
    const int skin = f.weaponSkinId;
    const float time = f.sceneTime;
    BoxMoment moment;
    moment.kick = w.kick;
    moment.swing = w.swing;

    out.push();
    // The order matters, as each step works inside the ones before it: move to the player, turn to
    // the aim, shrink, then shift to the hand. Because the shift comes last, it turns with the aim
    // and is scaled too.
    out.translate(f.playerX, 0.0f, f.playerZ);
    out.rotate(w.yawDeg, 0.0f, 1.0f, 0.0f);
    out.scale(0.82f);
    // The recoil is divided by the scale in force so that it comes out in world units: the
    // shotgun's full 0.14 becomes 0.171 here, and 0.82 times that is 0.14 again.
    out.translate(-0.285f, 0.755f, 0.345f - w.recoil / 0.82f);

    // Kinds 0 to 2 have a model of their own, which replaces the slot's weapon. They return early,
    // so they get no attachments, accent, muzzle flash or casing.
    if (w.special && f.specialKind <= 2) {
        if (f.specialKind == 0) {
            moment.pulse = 0.7f + 0.3f * std::sin(9.0f * time);
            addTable(out, table(PULSE_BOXES), moment, skin, w.tint);
        } else if (f.specialKind == 1) {
            moment.pulse = 0.78f + 0.22f * std::sin(12.0f * time);
            addTable(out, table(LASER_BOXES), moment, skin, w.tint);
        } else {
            addTable(out, table(FLAMER_BOXES), moment, skin, w.tint);
        }
        addSpecialEffect(out, f.specialKind, time);
        out.pop();
        // Added after the pop because the muzzle position is in world space; inside the matrix it
        // would be moved and turned a second time.
        if (f.specialKind == 2) out.glow(f.muzzleX, f.muzzleY, f.muzzleZ, 0.08f, 1.0f, 0.25f, 0.025f, 0.44f);
        return;
    }

    if (f.weaponSlot == 0) {
        addTable(out, table(PISTOL_BOXES), moment, skin, w.tint);
    } else if (f.weaponSlot == 1) {
        addTable(out, table(RIFLE_BOXES), moment, skin, w.tint);
    } else {
        addTable(out, table(SHOTGUN_BOXES), moment, skin, w.tint);
    }
    // Reached only by special kinds above 2: they keep the slot's ordinary model and gain the
    // special glow and particles, but neither attachments nor accent nor firing effects.
    if (w.special) {
        addSpecialEffect(out, f.specialKind, time);
        out.pop();
        return;
    }
    addAttachments(out, w.tier, time, skin, w.tint);
    // The test for 0 is needed here, because heldAccentForSkin also maps skin 0 to accent 0 and an
    // unskinned weapon would get that accent's boxes.
    if (skin != 0) addAccent(out, skin, time, w.tint);
    out.pop();
    if (f.weaponKick > 0.0f) addFiringEffects(out, f, w);
}

}  // namespace vn
