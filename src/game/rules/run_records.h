// The plain records of a run that the game keeps in its state vectors: enemies, shots,
// grenades, effects, lights, decals, gibs, pickups and loot caches, and the remote players
// of an online session. Plain values with their start values; the rules that create, move and
// age them live with the code that owns them. Nothing here can fail.
// Units unless a field says otherwise: positions, velocities, radii, sizes and reaches in world
// units (pixels, 32 per tile; velocities per second); life, duration, timers, ticks and
// cooldowns in seconds.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/enemy_codes.h"
#include "core/inventory.h"
#include "core/vec2.h"

namespace vn {

// Where an enemy was hit. None: a hit test without circle contact; sources without hit circles
// (melee, explosions, fire, status ticks) pass Torso. The side of an arm or leg hit comes from the
// hit point against the enemy's facing.
enum class HitZone : std::int32_t { None = 0, Head = 1, Torso = 2, Arm = 3, Leg = 4 };

// The kind of a hit on the player: it picks which shields reduce, negate or react to it.
enum class DamageKind : std::int32_t { Physical = 0, Projectile = 1, Blast = 2, Fire = 3, Toxic = 4, Shock = 5 };

// The operative an enemy looks for: where it stands, where it aims, its light and its rank in
// LOW PROFILE.
struct WatchedOperative {
    Vec2 pos;
    Vec2 aimDir;  // unit
    bool flashlightOn = true;
    int lowProfileRank = 0;
};

// Enemy::targetOperativeId of this game's own operative, and of an enemy no operative is left for.
inline constexpr std::int64_t OWN_OPERATIVE_ID = 0;
inline constexpr std::int64_t NO_TARGET_OPERATIVE = -1;

// An operative of the room an enemy may go for (enemy_target.h).
struct MissionOperative {
    std::int64_t id = OWN_OPERATIVE_ID;  // a partner's character id, or OWN_OPERATIVE_ID
    WatchedOperative look;               // where it stands and aims, its light and LOW PROFILE
    bool standing = true;                // alive and not downed
};

// One enemy of the current room, live or dying. Spawning zero-fills it and sets its fields.
struct Enemy {
    std::int32_t type = 0;
    Vec2 pos;
    std::int32_t hp = 0;
    std::int32_t maxHp = 0;
    std::int32_t dir8 = 0;
    float animClock = 0.0f;
    bool alive = false;
    std::int64_t netId = 0;
    bool serverGone = false;
    Vec2 velocity;
    Vec2 facing;
    Vec2 homePos;
    Vec2 navGoal;
    Vec2 targetPos;
    std::int32_t awareState = 0;
    float stateTimer = 0.0f;
    float awareness = 0.0f;
    float navTimer = 0.0f;
    float meleeCooldown = 0.0f;
    float staggerTimer = 0.0f;
    float hitFlash = 0.0f;
    float attackTimer = 0.0f;
    float hitPulse = 0.0f;
    Vec2 hitDir;
    std::int32_t lastHitZone = 0;
    std::uint8_t statusBits = 0;
    float corpseTimer = 0.0f;
    float corpseDuration = 0.0f;
    std::int32_t deathStyle = 0;
    Vec2 deathDir;
    Vec2 impactVel;
    float recoilTimer = 0.0f;
    float slamCooldown = 0.0f;
    float trailTimer = 0.0f;
    float rageTimer = 0.0f;
    std::int32_t attackKind = 0;
    float attackElapsed = 0.0f;
    float attackDuration = 0.0f;
    float attackImpactAt = 0.0f;
    bool attackImpactDone = false;
    float attackProgress = 0.0f;
    Vec2 attackAim;
    float rangedCooldown = 0.0f;
    float dashTimer = 0.0f;
    float slowTimer = 0.0f;
    float stunTimer2 = 0.0f;
    float hasteTimer = 0.0f;
    float coilTimer = 0.0f;
    float missileTimer = 0.0f;
    float droneTimer = 0.0f;
    struct PartHp {
        std::int32_t hp = 0;
        std::int32_t max = 0;
    };
    std::array<PartHp, 3> partHp{};
    std::int32_t bossPhase = 0;
    std::int32_t strafeSign = 0;
    bool reinforced = false;
    float specialTimer = 0.0f;
    std::int32_t eliteTier = 0;
    float regenCarry = 0.0f;
    float burnTimer = 0.0f;
    float burnTick = 0.0f;
    float rootTimer = 0.0f;
    float stunTimer = 0.0f;
    float nestTimer = 0.0f;
    float bleedTimer = 0.0f;
    float bleedTick = 0.0f;
    // The operative it goes for this frame: OWN_OPERATIVE_ID, a partner's character id or
    // NO_TARGET_OPERATIVE (enemy_target.h).
    std::int64_t targetOperativeId = OWN_OPERATIVE_ID;
};

// Whether the enemy is of that kind.
inline bool isType(const Enemy& e, EnemyType type) { return e.type == static_cast<std::int32_t>(type); }

// One player shot in flight.
struct Bullet {
    Vec2 pos;
    Vec2 vel;
    float life = 0.0f;
    std::int32_t damage = 0;
    std::int32_t dir8 = 0;
    std::int32_t weaponSlot = 0;
    bool active = false;
    std::uint64_t serial = 0;  // the run's count of bullets fired when it left the muzzle, from 1
};

// A mark where a bullet struck a wall.
struct ImpactMark {
    Vec2 pos;
    Vec2 normal;
    std::int32_t kind = 0;
    float life = 0.0f;
    float duration = 0.0f;
    float size = 0.0f;
};

struct EnemyProjectile {
    Vec2 pos;
    Vec2 vel;
    float life = 0.0f;
    std::int32_t damage = 0;
    float size = 0.0f;
    bool active = false;
    std::int32_t kind = 0;
};

// Toxic pool on the ground.
struct HazardZone {
    Vec2 pos;
    float radius = 0.0f;
    float life = 0.0f;
    float tickTimer = 0.0f;
};

// Burning ground.
struct FireZone {
    Vec2 pos;
    float radius = 0.0f;
    float life = 0.0f;
    float tickTimer = 0.0f;
};

struct GrenadeProjectile {
    Vec2 pos;
    Vec2 vel;
    float fuse = 0.0f;
    std::int32_t grenadeType = 0;
    bool active = false;
};

struct BurstEffect {
    Vec2 pos;
    std::int32_t style = 0;
    float life = 0.0f;
    float duration = 0.0f;
};

struct EmpArc {
    Vec2 from;
    Vec2 to;
    float life = 0.0f;
    float duration = 0.0f;
    std::int32_t chainIndex = 0;
};

struct PulseOrb {
    Vec2 pos;
    Vec2 vel;
    float life = 0.0f;
    float charge = 0.0f;
    bool active = false;
};

// Arc and reflector shield beams.
struct ShieldBeam {
    Vec2 from;
    Vec2 to;
    float life = 0.0f;
    float duration = 0.0f;
};

// One particle.
struct Fx {
    Vec2 pos;
    Vec2 vel;
    std::int32_t kind = 0;
    float life = 0.0f;
    float duration = 0.0f;
    float size = 0.0f;
};

struct TransientLight {
    Vec2 pos;
    float radius = 0.0f;
    std::array<std::uint8_t, 3> color{};
    float life = 0.0f;
    float duration = 0.0f;
    bool flag = false;
};

// A noise enemies can hear.
struct SoundPulse {
    Vec2 pos;
    float radius = 0.0f;
    float life = 0.0f;
    float duration = 0.0f;
};

struct BloodDecal {
    Vec2 pos;
    std::int32_t kind = 0;
    float size = 0.0f;
    float alpha = 0.0f;
};

struct Gib {
    Vec2 pos;
    Vec2 vel;
    std::int32_t kind = 0;
    float reach = 0.0f;
    float spin = 0.0f;
    float lift = 0.0f;
    bool landed = false;
    std::int32_t state = 0;
    float scale = 0.0f;
    std::int32_t bleed = 0;   // drips left
    float height = 0.0f;      // above the floor; lift is its vertical speed, state the bounces so far
    float dripTimer = 0.0f;   // to the next drip once landed
};

// An item lying in the world.
struct Pickup {
    Vec2 pos;
    std::int32_t kind = 0;
    bool active = false;
    float bob = 0.0f;
    ItemStack item;
    bool hasItem = false;
    float collectDelay = 0.0f;
    std::int64_t serverLootId = 0;
    // Written only by the online loot placement.
    std::int32_t onlineOwner = 0;
    bool onlineShared = false;
    float onlineTimer = 0.0f;
    // PvP arena only: 1..3 ammunition for slot 0..2, 11..13 exotic weapon 0..2, 0 none.
    std::int32_t arenaKind = 0;
};

struct LootCache {
    Vec2 pos;
    std::int32_t tier = 1;
    bool opened = false;
    std::string name;
};

// Another player as drawn locally.
struct RemoteOnlineActor {
    std::int64_t playerId = 0;
    std::string name;
    std::string title;
    std::int32_t level = 1;
    std::int32_t roomIndex = 0;
    Vec2 displayPos;
    Vec2 netPos;
    Vec2 aimDir{1.0f, 0.0f};
    std::int32_t dir8 = 2;
    std::int32_t hp = 100;
    std::int32_t maxHp = 100;
    std::int32_t team = 0;  // team in a capture-the-flag match, 0 none
    std::int32_t shield = 0;
    std::int32_t shieldMax = 0;
    std::int32_t weaponSlot = 1;
    std::uint8_t weaponItemType = 13;
    std::uint8_t weaponRarity = 0;
    std::uint64_t weaponSeed = 0;
    std::array<std::int32_t, 10> colors{0, 0, 0, 0, 7, 11, 11, 0, 11, 7};
    std::int32_t playerSkinId = 0;
    std::int32_t weaponSkinId = 0;
    std::int32_t attackCounter = 0;
    std::int32_t shotsShown = 0;
    std::int32_t auxValue = 0;
    bool ready = false;
    float walkPhase = 0.0f;
    float muzzleFlash = 0.0f;
    // The first bullet serial that may hit it: a round fired before it was last seen to stand up
    // (appear, or come back from 0 hit points) flies through.
    std::uint64_t hittableFromBullet = 0;
    // When this game heard the session say it fell (the game's clock, ms; 0 standing): until the
    // session says it stood up again, a state of its sent before the fall reached it does not
    // stand it up.
    std::uint64_t fellAtMs = 0;
};

}  // namespace vn
