// The actor pass: every enemy with its ground shadow, recoil, stagger, attack pose, death fall,
// warden slam and warning glows, dispatched to its voxel model by kind and world; and remote
// operatives (other players, safe-room visitors) with their held item and name labels.
#include <SDL3/SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/enemy_pose.h"
#include "render/gl_util.h"
#include "render/renderer3d_gl.h"

namespace vn {

namespace {

// Turns about an axis, skipping a zero angle or a degenerate axis (a zero facing would
// otherwise hand GL an axis it cannot normalise).
void rotateAbout(float angleDeg, float ax, float ay, float az) {
    if (angleDeg == 0.0f || ax * ax + ay * ay + az * az < 1e-12f) return;
    glRotatef(angleDeg, ax, ay, az);
}

}  // namespace

void Renderer3DGL::drawEnemyModel(bool lunar, const Actor3DGL& actor, float time) const {
    switch (actorEnemyType(actor)) {
        case EnemyType::Infested: lunar ? drawLunarHusk3D(actor, time) : drawInfested3D(actor, time); break;
        case EnemyType::Runner: lunar ? drawLunarRunner3D(actor, time) : drawRunner3D(actor, time); break;
        case EnemyType::Spitter: lunar ? drawLunarSpitter3D(actor, time) : drawSpitter3D(actor, time); break;
        case EnemyType::Stalker: lunar ? drawLunarStalker3D(actor, time) : drawStalker3D(actor, time); break;
        case EnemyType::Brute: lunar ? drawLunarBrute3D(actor, time) : drawBrute3D(actor, time); break;
        case EnemyType::Crawler: lunar ? drawLunarCrawler3D(actor, time) : drawCrawler3D(actor, time); break;
        case EnemyType::CrawlerNest: lunar ? drawLunarHive3D(actor, time) : drawCrawlerNest3D(actor, time); break;
        case EnemyType::Warden: lunar ? drawLunarSentinel3D(actor, time) : drawWarden3D(actor, time); break;
        default: break;
    }
}

namespace {

// A remote operative: its figure and shadow, the held item turned to its facing with the
// attachments its rarity brings, and its name and title labels.
void drawRemoteOperative(const Renderer3DGL& r, const Actor3DGL& actor, bool labels) {
    const float x = actor.x;
    const float z = actor.z;
    const float sc = actor.scale;
    const float s = 0.82f * sc;
    r.drawShadow(x, z, 0.27f * s, 0.42f);
    const OperativeLook3DGL& look = actor.look;
    const auto& slots = look.paletteSlots;
    r.drawOperator3D(x, z, actor.dirX, actor.dirZ, actor.stance != 0, actor.walkFrame, look.primaryColor[0],
                     look.primaryColor[1], look.primaryColor[2], look.secondaryColor[0], look.secondaryColor[1],
                     look.secondaryColor[2], s, false, 0.0f, actor.spriteState.skinId, slots[0], slots[1], slots[2],
                     slots[3], slots[4], slots[5], slots[6], slots[7]);

    const int colourCode = actor.spriteState.weaponSkinId;
    const int attachments = actor.spriteState.weaponRarity;
    const float L = heldItemLength(actor.spriteState.weaponSlot);
    const std::array<float, 3> K = heldItemColor(colourCode);
    glPushMatrix();
    glTranslatef(x, 0.62f * sc, z);
    glRotatef(std::atan2(actor.dirX, actor.dirZ) * 180.0f / std::numbers::pi_v<float>, 0.0f, 1.0f, 0.0f);
    glTranslatef(-0.23f * s, 0.0f, 0.34f * s);
    r.drawBoxAt(0.0f, 0.0f, 0.3f * L, 0.11f * s, 0.17f * s, L * s, 0.52f * K[0], 0.52f * K[1], 0.52f * K[2]);
    if (attachments >= 1) {
        r.drawBoxAt(0.0f, 0.07f * s, 0.38f * L, 0.15f * s, 0.06f * s, 0.36f * s, 0.72f * K[0], 0.72f * K[1],
                    0.72f * K[2]);
    }
    if (attachments >= 2) {
        r.drawBoxAt(0.0f, 0.14f * s, 0.26f * L, 0.06f * s, 0.06f * s, 0.2f * s, 0.12f, 0.62f, 0.74f);
    }
    if (attachments >= 3 || colourCode > 0) {
        r.drawBoxAt(-0.1f * s, 0.06f * s, 0.56f * L, 0.035f * s, 0.05f * s, 0.44f * s, K[0], K[1], K[2]);
        r.drawBoxAt(0.1f * s, 0.06f * s, 0.56f * L, 0.035f * s, 0.05f * s, 0.44f * s, K[0], K[1], K[2]);
        r.drawGlowBillboard(0.0f, 0.07f * s, 0.72f * L, 0.07f * s, K[0], K[1], K[2], 0.2f);
    }
    if (actor.spriteState.muzzleFlash > 0.0f) {
        const std::array<float, 3> c = colourCode > 0 ? K : std::array<float, 3>{1.0f, 0.72f, 0.18f};
        r.drawGlowBillboard(0.0f, 0.02f, 0.86f * L, 0.11f, c[0], c[1], c[2], 0.38f);
    }
    glPopMatrix();

    if (!labels) return;
    if (!actor.name.empty()) {
        r.drawWorldLabel(operativeNameLabel(actor.name, actor.level), x, 1.92f * sc, z, 0.0142f, 0.82f, 0.96f, 0.9f,
                         actor.glow);
    }
    if (!actor.title.empty()) {
        r.drawWorldLabel(actor.title, x, 2.08f * sc, z, 0.0117f, 0.96f, 0.8f, 0.38f, actor.glow);
    }
}

// A dying enemy falls over to its side and shrinks away.
void applyDeathPose(const Actor3DGL& actor) {
    const float x = actor.x;
    const float z = actor.z;
    const DeathPose death = enemyDeathPose(actor.state.deathProgress, actor.state.stateA);
    glTranslatef(x, death.lift * actor.scale, z);
    glRotatef(death.angleDeg, 0.35f, 0.15f, 1.0f);
    const float size = std::max(death.size, 0.05f);
    glScalef(size, size, size);
    glTranslatef(-x, 0.0f, -z);
}

// A committed attack: lift, lean, pitch, twist and squash, with a warning glow as it lands.
void applyAttackPose(const Renderer3DGL& r, const Actor3DGL& actor) {
    const float x = actor.x;
    const float z = actor.z;
    const float sc = actor.scale;
    const AttackPose pose = enemyAttackPose(actor.attackKind, actor.attackPhase);
    glTranslatef(x, pose.lift * sc, z);
    glTranslatef(pose.lean * actor.dirX * sc, 0.0f, pose.lean * actor.dirZ * sc);
    rotateAbout(pose.pitchDeg, -actor.dirZ, 0.0f, actor.dirX);
    rotateAbout(pose.twistDeg, actor.dirX, 0.0f, actor.dirZ);
    glScalef(1.0f, pose.squash, 1.0f);
    glTranslatef(-x, 0.0f, -z);
    if (pose.B <= 0.02f) return;
    if (actorEnemyType(actor) == EnemyType::Warden) {
        r.drawGlowBillboard(x + 1.05f * sc * actor.dirX, 0.68f * sc, z + 1.05f * sc * actor.dirZ, 0.24f * sc, 1.0f,
                            0.1f, 0.025f, 0.18f * pose.w);
    } else {
        r.drawGlowBillboard(x + 0.62f * sc * actor.dirX, 0.42f * sc, z + 0.62f * sc * actor.dirZ, 0.1f * sc, 1.0f,
                            0.22f, 0.06f, 0.1f * pose.w);
    }
}

// The warden's ground slam: a heave and turn with a red glow and a ring of sparks.
void applyWardenSlam(const Renderer3DGL& r, const Actor3DGL& actor) {
    const float x = actor.x;
    const float z = actor.z;
    const float sc = actor.scale;
    const SlamPose slam = wardenSlamPose(actor.extra.bossValue);
    const bool fierce = actor.extra.bossPhase > 2;
    glTranslatef(x, 0.18f * slam.s * sc, z);
    rotateAbout((fierce ? 18.0f : 10.0f) * slam.s, 0.0f, 1.0f, 0.0f);
    glScalef(1.0f + 0.12f * slam.s, 1.0f + 0.2f * slam.s, 1.0f + 0.12f * slam.s);
    glTranslatef(-x, 0.0f, -z);
    r.drawGlowBillboard(x, 1.2f * sc, z, 0.52f * sc, 1.0f, fierce ? 0.07f : 0.28f, 0.02f, 0.2f + 0.28f * slam.s);
    for (int i = 0; i < 8; ++i) {
        const float a = 0.7853982f * static_cast<float>(i) + 2.4f * slam.q;
        r.drawSparkStreak(x + 0.45f * sc * std::cos(a), sc, z + 0.45f * sc * std::sin(a), 0.24f * std::sin(a),
                          0.22f + 0.08f * slam.s, 0.055f, 0.16f * sc, 1.0f, 0.22f, 0.05f, 0.25f + 0.45f * slam.s);
    }
}

// A living enemy: stagger on lost legs, its attack pose, the warden's slam and the alert glow.
void applyLivePose(const Renderer3DGL& r, const Actor3DGL& actor, float t) {
    const float x = actor.x;
    const float z = actor.z;
    const float stagger = enemyStaggerAngle(actor.state.missingLegs, x, z, t);
    if (actor.state.missingLegs > 0) {
        glTranslatef(x, 0.0f, z);
        rotateAbout(stagger, 0.0f, 0.0f, 1.0f);
        glTranslatef(-x, 0.0f, -z);
    }
    if (actorAttackKind(actor) != EnemyAttackKind::None) applyAttackPose(r, actor);
    if (actorEnemyType(actor) == EnemyType::Warden && actor.extra.bossValue > 0.0f) applyWardenSlam(r, actor);
    if (actor.state.stateB > 0.0f) {
        r.drawGlowBillboard(x, 0.92f * actor.scale, z, 0.3f * actor.scale, 1.0f, 0.1f, 0.025f,
                            0.08f + 0.09f * (0.5f + 0.5f * std::sin(13.0f * t)));
    }
}

void drawEnemy(const Renderer3DGL& r, const Actor3DGL& actor, bool lunar, float t) {
    ShadowStyle shadow;
    if (!enemyShadowStyle(lunar, actor.kind, shadow)) return;
    // The lunar stalker's shadow fades with it while it is hidden.
    const float shadowAlpha = (lunar && actorEnemyType(actor) == EnemyType::Stalker) ? shadow.strength * actor.glow : shadow.strength;

    Actor3DGL moved = actor;
    const float recoil = enemyRecoil(actor.pose[0]);
    moved.x += recoil * actor.pose[1];
    moved.z += recoil * actor.pose[2];

    glPushMatrix();
    if (actor.variantFlag != 0) {
        applyDeathPose(actor);
    } else {
        applyLivePose(r, actor, t);
    }
    r.drawShadow(actor.x, actor.z, shadow.radius * actor.scale, shadowAlpha);
    r.drawEnemyModel(lunar, moved, t);
    glPopMatrix();
}

}  // namespace

void Renderer3DGL::drawActors(const Scene3DGLFrame& frame) const {
    const bool lunar = frame.worldKind == WORLD_KIND_LUNAR;
    // The models leave texturing off and normal blending behind; the pass hands back what it got.
    const bool texturing = glIsEnabled(GL_TEXTURE_2D);
    GLint blendDst = GL_ONE_MINUS_SRC_ALPHA;
    glGetIntegerv(GL_BLEND_DST, &blendDst);
    const bool labels = uiFontTexture.id != 0 && !fontCharMap.empty();

    for (const Actor3DGL& actor : frame.actors) {
        if (actor.category == 1) {
            drawRemoteOperative(*this, actor, labels);
        } else {
            drawEnemy(*this, actor, lunar, frame.sceneTime);
        }
    }

    setEnabled(GL_TEXTURE_2D, texturing);
    glBlendFunc(GL_SRC_ALPHA, static_cast<GLenum>(blendDst));
}
}  // namespace vn
