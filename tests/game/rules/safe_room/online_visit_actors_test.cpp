// The other operatives of an online visit as drawn here: their glide toward the received
// position and the local replay of their attacks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/rules/safe_room/online_visit_actors.h"
#include "game/rules/combat/weapon_geometry.h"

namespace vn {
namespace {

// Checks how other operatives are moved between received positions and how their attacks become
// local effects. Each actor starts from a shown and a received position. smoothRemoteActors
// changes the actors in place: it moves the shown position toward the received one, advances the
// walk phase and runs the muzzle flash down. replayRemoteAttack takes one actor and an attack slot
// and fills lists of effects, lights and sounds, placed from the actor's position and aim.
RemoteOnlineActor visitActorAt(Vec2 shown, Vec2 received) {
    RemoteOnlineActor a;
    a.displayPos = shown;
    a.netPos = received;
    return a;
}

TEST(OnlineVisitActors, SmoothingGlidesNearVisitorsAndJumpsFarOnes) {
    struct Case {
        const char* name;
        float distance;
        float dt;
        float expectedShownX;
        float expectedPhase;
    };
    const float dt = 0.02f;
    // The share of the gap closed in one step, about 0.244 for 0.02 s, so a gap of 50 closes by
    // about 12.2. The exponential makes two short steps cover as much as one step of their summed
    // time, which keeps the glide independent of frame rate.
    const float glide = 1.0f - std::exp(-14.0f * dt);
    // The jump needs more than 120 units; exactly 120 still glides. The walk rate is 7 + 0.08 *
    // distance, capped at 13: a gap of 50 gives 11, while 120 would give 16.6 and is cut to 13.
    const Case cases[] = {
        {"far: jumps, walks at the top rate", 121.0f, dt, 121.0f, 13.0f * dt},
        {"at the jump distance: glides", 120.0f, dt, 120.0f * glide, 13.0f * dt},
        {"near: glides, walks with the distance", 50.0f, dt, 50.0f * glide, (7.0f + 0.08f * 50.0f) * dt},
        {"standing: glides without a step", 1.0f, dt, 1.0f * glide, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<RemoteOnlineActor> actors{visitActorAt({0.0f, 40.0f}, {c.distance, 40.0f})};
        smoothRemoteActors(actors, c.dt);
        EXPECT_NEAR(actors[0].displayPos.x, c.expectedShownX, 1e-4f);
        EXPECT_FLOAT_EQ(actors[0].displayPos.y, 40.0f);
        EXPECT_NEAR(actors[0].walkPhase, c.expectedPhase, 1e-5f);
    }
}

// The second flash has less time left than the step takes, 0.01 - 0.05, and must end at 0 rather
// than below it.
TEST(OnlineVisitActors, MuzzleFlashRunsDownAndStopsAtZero) {
    std::vector<RemoteOnlineActor> actors{visitActorAt({}, {}), visitActorAt({}, {})};
    actors[0].muzzleFlash = 0.11f;
    actors[1].muzzleFlash = 0.01f;
    smoothRemoteActors(actors, 0.05f);
    EXPECT_NEAR(actors[0].muzzleFlash, 0.06f, 1e-6f);
    EXPECT_FLOAT_EQ(actors[1].muzzleFlash, 0.0f);
}

TEST(OnlineVisitActors, MeleeReplayIsASwingInFrontWithItsSound) {
    RemoteOnlineActor a = visitActorAt({100.0f, 200.0f}, {100.0f, 200.0f});
    // Aiming straight along y keeps x at 100 and puts the whole reach into y: 200, raised by 10,
    // then 25 ahead along the aim, gives 215.
    a.aimDir = {0.0f, 1.0f};
    RemoteAttackEffects out;
    replayRemoteAttack(a, REMOTE_ACTOR_MELEE_SLOT, out);
    ASSERT_EQ(out.fx.size(), 1u);
    EXPECT_TRUE(out.lights.empty());
    const Fx& swing = out.fx[0];
    EXPECT_EQ(swing.kind, 1);
    EXPECT_FLOAT_EQ(swing.pos.x, 100.0f);
    EXPECT_FLOAT_EQ(swing.pos.y, 200.0f - 10.0f + 25.0f);
    EXPECT_FLOAT_EQ(swing.vel.y, 18.0f);
    EXPECT_FLOAT_EQ(swing.life, 0.14f);
    EXPECT_FLOAT_EQ(swing.duration, 0.14f);
    EXPECT_FLOAT_EQ(swing.size, 0.92f);
    ASSERT_EQ(out.sounds.size(), 1u);
    EXPECT_EQ(static_cast<int>(out.sounds[0].id), 9);
    EXPECT_FLOAT_EQ(out.sounds[0].volume, 0.2f);
    EXPECT_FLOAT_EQ(out.sounds[0].pitch, 1.1f);
}

TEST(OnlineVisitActors, FirearmReplayFlashesAtTheMuzzleWithTheSlotsSound) {
    struct Case {
        int slot;
        int muzzleSlot;
        int sound;
    };
    // The muzzle slot is held within 0 to 2, so 5 uses 2 and -3 uses 0. The sound goes by the slot
    // as received: only an exact 0 gives sound 1, so -3 flashes at slot 0's muzzle but plays sound
    // 0.
    for (const Case c : {Case{0, 0, 1}, Case{1, 1, 0}, Case{2, 2, 0}, Case{5, 2, 0}, Case{-3, 0, 0}}) {
        SCOPED_TRACE(c.slot);
        RemoteOnlineActor a = visitActorAt({100.0f, 200.0f}, {100.0f, 200.0f});
        a.aimDir = {1.0f, 0.0f};
        RemoteAttackEffects out;
        replayRemoteAttack(a, c.slot, out);
        // The expected point comes from the combat geometry itself, so the flash has to follow any
        // change made to the muzzle offsets there.
        const Vec2 muzzle = gameplayMuzzleFromPlayer(a.displayPos, a.aimDir, c.muzzleSlot, 0);
        ASSERT_EQ(out.fx.size(), 1u);
        EXPECT_FLOAT_EQ(out.fx[0].pos.x, muzzle.x);
        EXPECT_FLOAT_EQ(out.fx[0].pos.y, muzzle.y);
        EXPECT_FLOAT_EQ(out.fx[0].vel.x, 95.0f);
        EXPECT_FLOAT_EQ(out.fx[0].life, 0.1f);
        EXPECT_FLOAT_EQ(out.fx[0].size, 0.96f);
        ASSERT_EQ(out.lights.size(), 1u);
        EXPECT_FLOAT_EQ(out.lights[0].radius, 62.0f);
        EXPECT_EQ(out.lights[0].color, (std::array<std::uint8_t, 3>{255, 220, 130}));
        EXPECT_FLOAT_EQ(out.lights[0].life, 0.08f);
        EXPECT_TRUE(out.lights[0].flag);
        ASSERT_EQ(out.sounds.size(), 1u);
        EXPECT_EQ(static_cast<int>(out.sounds[0].id), c.sound);
        EXPECT_FLOAT_EQ(out.sounds[0].pitch, 1.0f);
    }
}

}  // namespace
}  // namespace vn
