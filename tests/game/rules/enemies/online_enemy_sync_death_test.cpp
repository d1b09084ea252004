// The server-confirmed death of a co-op enemy: corpse, sound, gore, kill experience once and
// only for enemies seen alive on the server, the warden's consequences and the kill skills.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/item_variants.h"
#include "core/items.h"
#include "game/rules/enemies/online_enemy_sync_death.h"

namespace vn {
namespace {

// One recorded call of the sound callback, with the arguments in the order they arrived.
struct EnemySyncDeathSound {
    Sfx sfx;
    float volume, pan, pitch;
};

// Holds the state a death can touch and records its effects instead of playing them. Sounds keep
// their numbers; other effects become short strings in events, so a test can compare both their
// order and their absence.
struct EnemySyncDeathBench {
    GameplayCoreState core;
    MissionRuntimeState mission;
    CombatLoadoutState combat;
    OnlineRuntimeState online;
    FrontendState frontend;
    std::vector<EnemySyncDeathSound> sounds;
    std::vector<std::string> events;
    // Built from the state members above, which must therefore stay declared before it. The
    // callbacks capture this, so a copied bench would still write into the lists of the original.
    EnemyDamageScene scene{
        core,
        mission,
        combat,
        online,
        frontend,
        true,
        [this](Sfx sfx, float volume, float pan, float pitch) { sounds.push_back({sfx, volume, pan, pitch}); },
        [] { return std::uint64_t{5000}; },
        {},
        {},
        [this](const Enemy&, int source, HitZone zone) {
            // Written as "gore", then the damage source, then the hit zone as a number.
            events.push_back("gore " + std::to_string(source) + " " + std::to_string(static_cast<int>(zone)));
        },
        [this](const Enemy&) { events.push_back("drop"); },
        {},
        [] { return 100.0f; },
        [this](int strength) { events.push_back("shield fx " + std::to_string(strength)); },
        [this] { events.push_back("meltdown"); },
    };

    EnemySyncDeathBench() {
        core.world.clearRoom(0);
        core.playerPos = Vec2{300.0f, 300.0f};
        core.profile.level = 10;  // 1021 XP to leave the level: no level-up in these tests
        core.profile.xp = 0;
        online.onlineMissionActive = true;
    }

    // The default place is 280 units east of the operative, on the same y, so distance and pan can
    // be worked out from x alone. The enemy faces up the screen, which is the direction a death
    // without a usable hit direction must take.
    Enemy enemy(EnemyType type, std::int64_t netId, Vec2 pos = Vec2{580.0f, 300.0f}) {
        Enemy e;
        e.type = static_cast<std::int32_t>(type);
        e.pos = pos;
        e.hp = e.maxHp = 100;
        e.alive = true;
        e.netId = netId;
        e.facing = Vec2{0.0f, -1.0f};
        return e;
    }
};

TEST(AuthoritativeEnemyDeath, AnOrdinaryEnemyFallsWithItsCorpseSoundAndGore) {
    EnemySyncDeathBench b;
    Enemy e = b.enemy(EnemyType::Runner, 1000301);
    // An enemy caught in the middle of an attack: movement, attack kind and attack timer must be
    // cleared, or the corpse would go on with them.
    e.velocity = Vec2{40.0f, 0.0f};
    e.attackKind = 2;
    e.attackTimer = 0.3f;
    e.recoilTimer = 0.1f;
    handleAuthoritativeEnemyDeath(b.scene, e);
    EXPECT_FALSE(e.alive);
    EXPECT_EQ(e.hp, 0);
    // This flag marks the enemy as dead on the server's word.
    EXPECT_TRUE(e.serverGone);
    EXPECT_EQ(e.velocity.x, 0.0f);
    EXPECT_EQ(e.attackKind, 0);
    EXPECT_EQ(e.attackTimer, 0.0f);
    EXPECT_FLOAT_EQ(e.recoilTimer, 0.46f);
    // Timer and duration start out equal; a warden gets 2.4 instead of 1.15.
    EXPECT_FLOAT_EQ(e.corpseTimer, 1.15f);
    EXPECT_FLOAT_EQ(e.corpseDuration, 1.15f);
    EXPECT_EQ(e.deathStyle, 0);
    EXPECT_FLOAT_EQ(e.deathDir.y, -1.0f);  // no hit direction: it falls along its facing
    ASSERT_EQ(b.sounds.size(), 1u);
    EXPECT_EQ(b.sounds[0].sfx, Sfx::enemyDeath);
    EXPECT_FLOAT_EQ(b.sounds[0].volume, 0.5f * 0.94f);  // 280 of 560 away
    EXPECT_FLOAT_EQ(b.sounds[0].pan, 0.86f);            // 280 / 285, held at the limit
    EXPECT_FLOAT_EQ(b.sounds[0].pitch, 1.0f);
    EXPECT_EQ(b.events, std::vector<std::string>{"gore 1 2"});  // no local drop: the server hands out loot
    ASSERT_FALSE(b.core.lights.empty());
    const TransientLight& light = b.core.lights.back();
    EXPECT_FLOAT_EQ(light.pos.x, 580.0f);
    // The flash sits 18 units above the enemy's position of y 300.
    EXPECT_FLOAT_EQ(light.pos.y, 282.0f);
    EXPECT_FLOAT_EQ(light.radius, 46.0f);
    EXPECT_EQ(light.color[0], 188);
    EXPECT_FLOAT_EQ(light.life, 0.08f);
    EXPECT_FALSE(light.flag);
}

// A lost head gives style 2 and outranks the brute's own style 1; a lost arm has no effect on the
// style. At 600 units, past the 560 where the sound would fade out, the volume is held at 8
// percent: 0.08 * 0.94 = 0.0752 for an ordinary enemy and 0.08 * 1.0 for a warden.
TEST(AuthoritativeEnemyDeath, DeathStyleDirectionAndSoundFloor) {
    struct Case {
        const char* what;
        EnemyType type;
        std::uint8_t bits;
        Vec2 hitDir;
        Vec2 pos;
        int style;
        Vec2 dir;
        float volume;
    };
    // The second row has a hit direction only about 0.0085 long. That is too short to trust as a
    // direction, so the brute falls along its facing, just as with a zero vector.
    const Case cases[] = {
        {"headless infested", EnemyType::Infested, LOST_HEAD, {1, 0}, {300, 300}, 2, {1, 0}, 0.94f},
        {"brute", EnemyType::Brute, 0, {0.006f, 0.006f}, {300, 300}, 1, {0, -1}, 0.94f},
        {"headless brute", EnemyType::Brute, LOST_HEAD, {0, 0}, {300, 300}, 2, {0, -1}, 0.94f},
        {"far crawler", EnemyType::Crawler, LOST_LEFT_ARM, {0, 1}, {300, 900}, 0, {0, 1}, 0.0752f},
        {"warden", EnemyType::Warden, 0, {0, 0}, {300, 900}, 0, {0, -1}, 0.08f},
        {"headless warden", EnemyType::Warden, LOST_HEAD, {0, 0}, {300, 300}, 2, {0, -1}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnemySyncDeathBench b;
        Enemy e = b.enemy(c.type, 1000301, c.pos);
        e.statusBits = c.bits;
        e.hitDir = c.hitDir;
        handleAuthoritativeEnemyDeath(b.scene, e);
        EXPECT_EQ(e.deathStyle, c.style);
        EXPECT_FLOAT_EQ(e.deathDir.x, c.dir.x);
        EXPECT_FLOAT_EQ(e.deathDir.y, c.dir.y);
        // The death sound is the first one recorded, also for a warden, whose death adds a second.
        ASSERT_FALSE(b.sounds.empty());
        EXPECT_FLOAT_EQ(b.sounds[0].volume, c.volume);
    }
}

// Experience depends on the net id, not on the enemy object: the id must be nonzero and must have
// been seen alive.
TEST(AuthoritativeEnemyDeath, ExperienceOnceAndOnlyForEnemiesSeenAliveOnTheServer) {
    struct Case {
        const char* what;
        EnemyType type;
        int elite;
        std::int64_t netId;
        bool seenAlive;
        int xp;
    };
    const Case cases[] = {
        {"infested", EnemyType::Infested, 0, 1000301, true, 24},
        {"elite 2 brute: 70 + 4 x 2 + 12", EnemyType::Brute, 2, 1000302, true, 90},
        {"crawler nest", EnemyType::CrawlerNest, 0, 1000303, true, 95},
        {"never seen alive", EnemyType::Stalker, 0, 1000304, false, 0},
        {"no net id", EnemyType::Stalker, 0, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnemySyncDeathBench b;
        // The set of ids seen alive is filled before the death, as the award is decided while the
        // death is handled.
        if (c.seenAlive) b.online.serverAliveEnemyIds.insert(static_cast<long>(c.netId));
        Enemy e = b.enemy(c.type, c.netId);
        e.eliteTier = c.elite;
        handleAuthoritativeEnemyDeath(b.scene, e);
        // For the elite brute this is 70 + 8 + 12 = 90. The bench starts at 0 XP on level 10, so
        // the profile's XP equals the award.
        EXPECT_EQ(b.core.profile.xp, c.xp);
        // A second report of the same death changes nothing, nor does the same id on a copy.
        handleAuthoritativeEnemyDeath(b.scene, e);
        // The twin is a new object with none of the marks the first death left on its enemy. It
        // dies with a sound of its own but earns nothing, so the award must be remembered by id
        // outside the enemy.
        Enemy twin = b.enemy(c.type, c.netId);
        handleAuthoritativeEnemyDeath(b.scene, twin);
        EXPECT_EQ(b.core.profile.xp, c.xp);
        EXPECT_EQ(b.sounds.size(), 2u);  // the first death and the twin's
    }
}

// The mission id picks the roar, the banner and whether the meltdown starts; the boss flag, the
// objective and the opened exit are the same for both missions.
TEST(AuthoritativeEnemyDeath, TheWardenOpensTheExitWithTheMissionsBanner) {
    struct Case {
        const char* mission;
        Sfx roar;
        const char* banner;
        bool meltdown;
    };
    const Case cases[] = {
        {"lunar_outpost", Sfx::lunarSentinel, "SENTINEL MK-IV DOWN // PERSONAL LOOT // ASCENT WINDOW", true},
        {"warehouse_13", Sfx::bossRoar, "BLACK RELAY WARDEN DOWN // PERSONAL LOOT GENERATED", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        EnemySyncDeathBench b;
        b.mission.missionId = c.mission;
        // Without this id in the set the warden would give no experience, and the 360 below would
        // fail.
        b.online.serverAliveEnemyIds.insert(2090000);
        Enemy e = b.enemy(EnemyType::Warden, 2090000, Vec2{300.0f, 300.0f});
        handleAuthoritativeEnemyDeath(b.scene, e);
        EXPECT_FLOAT_EQ(e.corpseTimer, 2.4f);
        EXPECT_TRUE(b.core.bossDefeated);
        EXPECT_EQ(b.mission.objectiveFlags[0], 1);
        EXPECT_EQ(b.core.profile.xp, 360);
        EXPECT_EQ(b.core.statusText, c.banner);  // written after the "+360 XP // WARDEN KILL" line
        EXPECT_FLOAT_EQ(b.core.statusTimer, 3.4f);
        EXPECT_EQ(std::find(b.events.begin(), b.events.end(), "meltdown") != b.events.end(), c.meltdown);
        // Exactly two sounds: the roar takes the place of the ordinary death sound, and the exit
        // signal follows it.
        ASSERT_EQ(b.sounds.size(), 2u);
        EXPECT_EQ(b.sounds[0].sfx, c.roar);
        EXPECT_FLOAT_EQ(b.sounds[0].volume, 1.0f);
        EXPECT_EQ(b.sounds[1].sfx, Sfx::extractionReady);
        EXPECT_FLOAT_EQ(b.sounds[1].volume, 0.88f);
        bool exitLight = false;
        for (const TransientLight& l : b.core.lights) {
            // The exit light is found by its radius, color and flag, since other lights may be in
            // the list as well. Its y of 276 is 24 above the warden at 300.
            if (l.radius == 168.0f && l.pos.y == 276.0f && l.color[1] == 232 && l.flag) exitLight = true;
        }
        EXPECT_TRUE(exitLight);
    }
}

// Both rewards are set up on one profile, so a single kill must trigger each of them.
TEST(AuthoritativeEnemyDeath, OverkillStreakAndVampiricShieldFeedOnTheKill) {
    EnemySyncDeathBench b;
    b.core.profile.majorSkills[0] = true;
    b.core.profile.skillRanks[7] = 2;  // streak 6 + 1.25 x 2 = 8.5
    b.core.profile.shield.equipped = true;
    b.core.profile.shield.type = ItemType::vampiricShield;
    b.core.profile.shield.rarity = Rarity::rare;
    b.core.profile.shield.seed = 77;
    b.combat.shieldEnergy = 40.0f;
    Enemy e = b.enemy(EnemyType::Infested, 1000301);
    handleAuthoritativeEnemyDeath(b.scene, e);
    EXPECT_FLOAT_EQ(b.combat.killStreakTimer, 8.5f);
    // Tier and effect are read from the item rules rather than written as numbers, so the expected
    // gain follows the same shield data.
    const float tier = static_cast<float>(rarityTier(Rarity::rare));
    const float pct = static_cast<float>(variantStats(ItemType::vampiricShield, Rarity::rare, 77).effectPct);
    // The gain is a fraction of 100 points. As an example, a tier of 2 and an effect of 50 would
    // give 0.1 + 0.05 + 0.025 * (0.2 + 0.5) = 0.1675, or 16.75 points on top of the 40.
    EXPECT_NEAR(b.combat.shieldEnergy, 40.0f + (0.1f + 0.025f * tier + 0.025f * (0.1f * tier + 0.01f * pct)) * 100.0f,
                1e-3f);
    EXPECT_NE(std::find(b.events.begin(), b.events.end(), "shield fx 1"), b.events.end());

    // A longer streak stays; a broken shield takes nothing.
    EnemySyncDeathBench c;
    c.core.profile.majorSkills[0] = true;
    // 9 is above even the 8.5 of the ranked streak before, so the kill may not shorten it.
    c.combat.killStreakTimer = 9.0f;
    c.core.profile.shield = b.core.profile.shield;
    c.combat.shieldEnergy = 40.0f;
    // The same shield as before with the same 40 energy; the running reboot timer is what stops it
    // from feeding.
    c.combat.shieldRebootTimer = 0.5f;
    Enemy f = c.enemy(EnemyType::Infested, 1000302);
    handleAuthoritativeEnemyDeath(c.scene, f);
    EXPECT_FLOAT_EQ(c.combat.killStreakTimer, 9.0f);
    EXPECT_FLOAT_EQ(c.combat.shieldEnergy, 40.0f);
}

}  // namespace
}  // namespace vn
