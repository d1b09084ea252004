// One arena frame at a fixed step: the reload clock, the countdown, waiting for a respawn, the
// result display and the fire button's three outcomes.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "frame_60hz.h"
#include "game/rules/combat/player_movement.h"
#include "game/rules/world/pvp_arena_step.h"
#include "game/rules/combat/weapons.h"

namespace vn {
namespace {

using test::FRAME_60HZ;
constexpr std::uint64_t FIGHTING_FROM_MS = 10000;

struct PvpArenaBench {
    GameplayCoreState core;
    PvpRuntimeState pvp;
    CombatLoadoutState combat;
    OnlineRuntimeState online;
    AppSettings settings;
    bool playerDowned = false;
    Vec2 camera;
    std::array<bool, KEY_STATE_COUNT> keys{};
    int fires = 0;
    int reloads = 0;
    int exoticShots = 0;
    int finishes = 0;
    int bulletSteps = 0;
    int effectSteps = 0;
    std::vector<Sfx> sounds;
    WeaponContext weapons{core, combat, online, settings, 0, {}, {}, {}, {}};
    PvpArenaScene scene{core,
                        pvp,
                        combat,
                        settings,
                        playerDowned,
                        camera,
                        [this] {
                            ++fires;
                            --core.magAmmo[static_cast<std::size_t>(core.weaponSlot)];  // a round spent
                        },
                        [this] {
                            ++reloads;
                            reload(weapons);
                        },
                        [this] { ++exoticShots; },
                        {},
                        [this](float) { ++bulletSteps; },
                        [this](float) { ++effectSteps; },
                        [this] { ++finishes; },
                        [this](Sfx sfx, float) { sounds.push_back(sfx); },
                        {}};

    PvpArenaBench() {
        core.world.buildPvpArena();
        core.playerPos = Vec2{600.0f, 512.0f};  // open floor west of the centre blocks
        pvp.pvpMatchActive = true;
        pvp.pvpMode = "deathmatch";
        pvp.pvpExotic = -1;
        pvp.pvpCountdownEndMs = FIGHTING_FROM_MS;
        core.weaponSlot = 1;
        core.magAmmo = {12, 30, 6};
        core.reserveAmmo = {48, 120, 30};
    }
    void hold(KeyAction action, bool down = true) { keys[static_cast<std::size_t>(bindingFor(settings, action))] = down; }
    void step(std::uint64_t now, bool fireHeld = false) {
        stepPvpArena(scene, FRAME_60HZ, keys.data(), Vec2{400.0f, 180.0f}, fireHeld, now);
    }
};

// Under the pause menu the operative takes no input: held keys, the mouse and the fire button
// leave it standing with its aim and its rounds, while its rounds in flight and the effects go on.
TEST(PvpArenaStep, UnderThePauseMenuTheOperativeTakesNoInputWhileItsRoundsFlyOn) {
    PvpArenaBench b;
    b.scene.input = PlayerInput::ignored;
    b.core.aimDir = Vec2{0.0f, 1.0f};
    const Vec2 start = b.core.playerPos;
    b.hold(KeyAction::moveRight);
    std::uint64_t now = FIGHTING_FROM_MS;
    for (int i = 0; i < 30; ++i) b.step(now += 16, true);
    EXPECT_FLOAT_EQ(b.core.playerPos.x, start.x);
    EXPECT_FLOAT_EQ(b.core.playerPos.y, start.y);
    EXPECT_FLOAT_EQ(b.core.aimDir.x, 0.0f);
    EXPECT_FLOAT_EQ(b.core.aimDir.y, 1.0f);
    EXPECT_EQ(b.fires, 0);
    EXPECT_EQ(b.core.magAmmo[1], 30);
    EXPECT_EQ(b.bulletSteps, 30);
    EXPECT_EQ(b.effectSteps, 30);

    // Back in the world the same keys move it.
    b.scene.input = PlayerInput::taken;
    for (int i = 0; i < 30; ++i) b.step(now += 16);
    EXPECT_GT(b.core.playerPos.x, start.x);
}

TEST(PvpArenaStep, ReloadTakesTheWeaponsWholeReloadTime) {
    for (int slot : {0, 1, 2}) {
        PvpArenaBench b;
        b.core.weaponSlot = slot;
        b.core.magAmmo[static_cast<std::size_t>(slot)] = 0;
        const float reloadTime = reloadDuration(b.core.profile, slot);
        ASSERT_GT(reloadTime, 10 * FRAME_60HZ);
        b.core.reloadPressed = true;
        std::uint64_t now = FIGHTING_FROM_MS;
        b.step(now);
        ASSERT_TRUE(b.core.reloading) << slot;
        int frames = 0;
        while (b.core.reloading && frames < 1000) {
            now += 16;
            b.step(now);
            ++frames;
        }
        // The frame that started the reload ran its clock once too.
        const float elapsed = static_cast<float>(frames + 1) * FRAME_60HZ;
        EXPECT_GE(elapsed, reloadTime - 1e-4f) << "slot " << slot;
        EXPECT_LT(elapsed, reloadTime + FRAME_60HZ) << "slot " << slot;
        EXPECT_EQ(b.core.magAmmo[static_cast<std::size_t>(slot)], magSize(b.core.profile, slot)) << slot;
        EXPECT_EQ(b.reloads, 1) << slot;

        // The press was used up: rounds fired after the reload start no other.
        for (int shot = 0; shot < 3; ++shot) {
            b.core.fireCooldown = 0.0f;
            b.step(now += 16, true);
            ASSERT_FALSE(b.core.reloading) << "slot " << slot << ", shot " << shot;
        }
        EXPECT_EQ(b.fires, 3) << slot;
        EXPECT_EQ(b.core.magAmmo[static_cast<std::size_t>(slot)], magSize(b.core.profile, slot) - 3) << slot;
        EXPECT_EQ(b.reloads, 1) << slot;
    }
}

TEST(PvpArenaStep, ReloadMovesRoundsFromTheReserveButThePistolsAreFree) {
    PvpArenaBench b;
    b.core.weaponSlot = 2;
    b.core.magAmmo[2] = 1;
    b.core.reserveAmmo[2] = 3;
    b.core.reloadPressed = true;
    std::uint64_t now = FIGHTING_FROM_MS;
    for (int i = 0; i < 600 && (i == 0 || b.core.reloading); ++i) b.step(now += 16);
    EXPECT_EQ(b.core.magAmmo[2], 4);
    EXPECT_EQ(b.core.reserveAmmo[2], 0);
    EXPECT_EQ(b.core.reloadSlot, -1);

    PvpArenaBench p;
    p.core.weaponSlot = 0;
    p.core.magAmmo[0] = 0;
    p.core.reserveAmmo[0] = 0;
    p.core.reloadPressed = true;
    now = FIGHTING_FROM_MS;
    for (int i = 0; i < 600 && (i == 0 || p.core.reloading); ++i) p.step(now += 16);
    EXPECT_EQ(p.core.magAmmo[0], magSize(p.core.profile, 0));
    EXPECT_EQ(p.core.reserveAmmo[0], 0);
}

TEST(PvpArenaStep, CountdownHoldsEveryoneStill) {
    PvpArenaBench b;
    b.hold(KeyAction::moveRight);
    b.core.playerVel = Vec2{50.0f, 0.0f};
    const Vec2 start = b.core.playerPos;
    b.core.screenShake = 1.0f;
    for (int i = 0; i < 30; ++i) b.step(FIGHTING_FROM_MS - 1000 + static_cast<std::uint64_t>(i), true);
    EXPECT_EQ(b.core.screenShake, 1.0f);  // only a fighting frame lets the shake settle
    EXPECT_EQ(b.core.playerPos.x, start.x);
    EXPECT_EQ(b.core.playerVel.x, 0.0f);
    EXPECT_EQ(b.fires, 0);
    EXPECT_EQ(b.bulletSteps, 0);
    EXPECT_EQ(b.effectSteps, 30);
    // Once it is over the keys move the player.
    b.step(FIGHTING_FROM_MS);
    EXPECT_NEAR(b.core.screenShake, 1.0f - 5.5f * FRAME_60HZ, 1e-5f);
    for (int i = 1; i < 30; ++i) b.step(FIGHTING_FROM_MS + static_cast<std::uint64_t>(i));
    EXPECT_GT(b.core.playerPos.x, start.x + 20.0f);
    EXPECT_NEAR(b.core.playerVel.x, PVP_MOVE_SPEED, 5.0f);
    EXPECT_EQ(b.core.screenShake, 0.0f);  // not below 0
}

TEST(PvpArenaStep, EliminatedCountsDownToTheRespawnAndStandsStill) {
    PvpArenaBench b;
    b.playerDowned = true;
    b.pvp.pvpRespawnAtMs = 20000;
    b.hold(KeyAction::moveLeft);
    const Vec2 start = b.core.playerPos;
    struct Case {
        std::uint64_t now;
        const char* banner;
    };
    const Case cases[] = {{15000, "RESPAWN 5..."}, {15001, "RESPAWN 5..."}, {16000, "RESPAWN 4..."},
                          {18500, "RESPAWN 2..."}, {19999, "RESPAWN 1..."}};
    for (const Case& c : cases) {
        b.step(c.now, true);
        EXPECT_EQ(b.core.statusText, c.banner) << c.now;
        EXPECT_FLOAT_EQ(b.core.statusTimer, 0.18f) << c.now;
    }
    EXPECT_EQ(b.core.playerPos.x, start.x);
    EXPECT_EQ(b.fires, 0);
    // Past the wait the player still waits for the server's respawn event, for a while.
    b.step(22999);
    EXPECT_EQ(b.core.playerPos.x, start.x);
    EXPECT_TRUE(b.playerDowned);
}

// The session's respawn is one datagram nothing acknowledges. Once the respawn time and its
// grace have passed without it, the step hands the wait to the caller, every frame until the
// caller ends it; before that, never.
TEST(PvpArenaStep, ALostRespawnIsHandedOnOnceItsGraceHasPassed) {
    PvpArenaBench b;
    int overdue = 0;
    bool standUp = false;
    b.scene.respawnOverdue = [&] {
        ++overdue;
        if (standUp) b.playerDowned = false;
    };
    b.playerDowned = true;
    b.pvp.pvpRespawnAtMs = 20000;
    struct Case {
        std::uint64_t now;
        int calls;
    };
    // Respawn time 20000, grace 3000.
    const Case cases[] = {{19999, 0}, {20000, 0}, {22999, 0}, {23000, 1}, {23016, 2}, {60000, 3}};
    for (const Case& c : cases) {
        b.step(c.now);
        EXPECT_EQ(overdue, c.calls) << c.now;
        EXPECT_TRUE(b.playerDowned) << c.now;
    }
    standUp = true;
    b.step(60016);
    EXPECT_EQ(overdue, 4);
    EXPECT_FALSE(b.playerDowned);
    b.step(60032);
    EXPECT_EQ(overdue, 4) << "a standing player waits for nothing";

    // The countdown and the result display come first: no respawn is asked for under them.
    for (const bool result : {false, true}) {
        PvpArenaBench held;
        int asked = 0;
        held.scene.respawnOverdue = [&] { ++asked; };
        held.playerDowned = true;
        held.pvp.pvpRespawnAtMs = 1000;
        if (result) {
            held.pvp.pvpReturnAtMs = 90000;
        } else {
            held.pvp.pvpCountdownEndMs = 90000;
        }
        held.step(50000);
        EXPECT_EQ(asked, 0) << (result ? "result" : "countdown");
    }
}

TEST(PvpArenaStep, RespawnOverdueRule) {
    PvpRuntimeState pvp;
    pvp.pvpRespawnAtMs = 5000;
    EXPECT_FALSE(pvpRespawnOverdue(pvp, true, 7999));
    EXPECT_TRUE(pvpRespawnOverdue(pvp, true, 8000));
    EXPECT_FALSE(pvpRespawnOverdue(pvp, false, 8000)) << "standing";
}

TEST(PvpArenaStep, ResultShowsThenTheMatchReturns) {
    PvpArenaBench b;
    b.pvp.pvpReturnAtMs = 30000;
    b.hold(KeyAction::moveUp);
    const Vec2 start = b.core.playerPos;
    b.step(29999, true);
    EXPECT_EQ(b.finishes, 0);
    EXPECT_EQ(b.core.playerPos.y, start.y);
    EXPECT_EQ(b.fires, 0);
    EXPECT_EQ(b.effectSteps, 1);
    b.step(30000);
    EXPECT_EQ(b.finishes, 1);
    EXPECT_EQ(b.pvp.pvpReturnAtMs, 0u);
    EXPECT_EQ(b.effectSteps, 1);  // the returning frame stops at once
}

TEST(PvpArenaStep, FireButtonOutcomes) {
    struct Case {
        const char* name;
        int slot;
        int magazine;
        int exotic;
        bool equipped;
        int fires, exoticShots, reloads;
        bool click;
    };
    const Case cases[] = {
        {"loaded rifle", 1, 5, -1, true, 1, 0, 0, false},
        {"exotic held", 1, 5, 2, true, 0, 1, 0, false},
        {"empty shotgun clicks", 2, 0, -1, true, 0, 0, 0, true},
        {"empty pistol reloads", 0, 0, -1, true, 0, 0, 1, false},
        {"unequipped rifle clicks", 1, 5, -1, false, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        PvpArenaBench b;
        b.core.weaponSlot = c.slot;
        b.core.magAmmo[static_cast<std::size_t>(c.slot)] = c.magazine;
        b.core.profile.weaponEquipped[static_cast<std::size_t>(c.slot)] = c.equipped;
        b.pvp.pvpExotic = c.exotic;
        b.step(FIGHTING_FROM_MS, true);
        EXPECT_EQ(b.fires, c.fires) << c.name;
        EXPECT_EQ(b.exoticShots, c.exoticShots) << c.name;
        EXPECT_EQ(b.reloads, c.reloads) << c.name;
        EXPECT_EQ(b.combat.exoticSelected, c.exotic >= 0) << c.name;
        if (c.click) {
            EXPECT_EQ(b.sounds, std::vector<Sfx>{Sfx::dryFire}) << c.name;
            EXPECT_FLOAT_EQ(b.core.fireCooldown, PVP_EMPTY_CLICK_COOLDOWN) << c.name;
        } else {
            EXPECT_TRUE(b.sounds.empty()) << c.name;
        }
    }
}

TEST(PvpArenaStep, AimAndCameraFollowTheMouse) {
    PvpArenaBench b;
    b.camera = Vec2{280.0f, 332.0f};
    b.step(FIGHTING_FROM_MS);
    // Mouse (400, 180) + camera (280, 332) = (680, 512): straight right of the player.
    EXPECT_FLOAT_EQ(b.core.aimDir.x, 1.0f);
    EXPECT_NEAR(b.core.aimDir.y, 0.0f, 1e-6f);
    EXPECT_EQ(b.core.playerFacing, direction8(Vec2{1.0f, 0.0f}));
    for (int i = 0; i < 600; ++i) b.step(FIGHTING_FROM_MS + static_cast<std::uint64_t>(i));
    // Target: (600, 512) - (320, 180) + (30 x aim x, 22 x aim y), whatever the aim does as the camera moves.
    EXPECT_NEAR(b.camera.y, 332.0f + 22.0f * b.core.aimDir.y, 0.5f);
    EXPECT_NEAR(b.camera.x, 280.0f + 30.0f * b.core.aimDir.x, 0.5f);
}

}  // namespace
}  // namespace vn
