// The room's ambient sounds: machinery emitters by tile, the rooms' own extras, enemy calls and the
// re-arm intervals drawn from the main engine.
#include <gtest/gtest.h>

#include <vector>

#include "game/rules/world/ambient_audio.h"

namespace vn {
namespace {

// One call of the play callback, kept so a test can check what sounded, where and how loud.
struct AmbientSound {
    Sfx sfx;
    Vec2 pos;
    float volume, pitch;
};

// core and mission live as long as the fixture, so the timers carry over from one step to the
// next, and played collects the sounds of every step in order.
struct AmbientFixture {
    GameplayCoreState core;
    MissionRuntimeState mission;
    std::vector<AmbientSound> played;

    // The run state starts with the first room built; these tests lay their own tiles.
    AmbientFixture() { core.world = World{}; }

    // The scene is built anew for each step and is gone when it returns. Its callback captures
    // this fixture, and the timers change in the fixture's own core.
    void step(float dt) {
        AmbientScene s{core, mission, [this](Sfx sfx, Vec2 pos, float volume, float pitch) {
                           played.push_back({sfx, pos, volume, pitch});
                       }};
        updateAmbientAudio(s, dt);
    }
};

TEST(AmbientAudio, MachineryEmittersByTile) {
    struct Case {
        ObjectKind kind;
        int x, y;
        Sfx sfx;
        float volume, pitch;
    };
    // The three sparking boxes differ only in their row, yet have pitches of 1.0, 1.05 and 0.95:
    // the pitch depends on the tile, so that neighbouring boxes do not sound alike. The other
    // kinds have one fixed pitch each.
    const Case cases[] = {
        {OBJECT_STEEL_CRATE, 4, 6, Sfx::ventHiss, 0.3f, 1.02f},
        {OBJECT_FLOOR_FAN, 4, 6, Sfx::ventHiss, 0.3f, 1.02f},
        {OBJECT_PUMP, 4, 6, Sfx::ventHiss, 0.3f, 0.82f},
        {OBJECT_GENERATOR, 4, 6, Sfx::reactorPulse, 0.32f, 1.04f},
        {OBJECT_FURNACE, 4, 6, Sfx::reactorPulse, 0.32f, 0.9f},
        {OBJECT_SPARKING_BOX, 4, 6, Sfx::electricArc, 0.5f, 0.95f + 0.05f},
        {OBJECT_SPARKING_BOX, 4, 7, Sfx::electricArc, 0.5f, 0.95f + 0.1f},
        {OBJECT_SPARKING_BOX, 4, 8, Sfx::electricArc, 0.5f, 0.95f},
    };
    for (const Case& c : cases) {
        World world;
        world.objects[static_cast<std::size_t>(World::index(c.x, c.y))] = c.kind;
        // A wall gives no sound, so the single emitter expected below must come from the object of
        // this case.
        world.objects[static_cast<std::size_t>(World::index(5, 6))] = OBJECT_WALL;
        const std::vector<AmbientEmitter> emitters = ambientMachineryEmitters(world, 3);
        ASSERT_EQ(emitters.size(), 1u) << int(c.kind);
        EXPECT_EQ(emitters[0].sound, c.sfx);
        EXPECT_FLOAT_EQ(emitters[0].volume, c.volume);
        EXPECT_FLOAT_EQ(emitters[0].pitch, c.pitch) << int(c.kind) << " " << c.y;
        // An emitter sits at the centre of its 32-unit tile: column 4 gives 144, row 6 gives 208.
        EXPECT_FLOAT_EQ(emitters[0].pos.x, (c.x + 0.5f) * 32.0f);
        EXPECT_FLOAT_EQ(emitters[0].pos.y, (c.y + 0.5f) * 32.0f);
    }
    // The outer ring counts too.
    World edge;
    edge.objects[static_cast<std::size_t>(World::index(47, 31))] = OBJECT_GENERATOR;
    // Room 0 adds no sound of its own here, so the one emitter is the generator's.
    EXPECT_EQ(ambientMachineryEmitters(edge, 0).size(), 1u);
}

TEST(AmbientAudio, RoomsFourAndFiveHaveTheirOwnSound) {
    // A world without objects leaves just what the room number itself adds. These positions are
    // given in world units and need no object on a tile.
    const World empty;
    const std::vector<AmbientEmitter> bio = ambientMachineryEmitters(empty, 5);
    ASSERT_EQ(bio.size(), 1u);
    EXPECT_EQ(bio[0].sound, Sfx::enemyGrowl);
    EXPECT_FLOAT_EQ(bio[0].pos.x, 864.0f);
    EXPECT_FLOAT_EQ(bio[0].pos.y, 480.0f);
    EXPECT_FLOAT_EQ(bio[0].volume, 0.3f);
    EXPECT_FLOAT_EQ(bio[0].pitch, 0.72f);
    const std::vector<AmbientEmitter> hall = ambientMachineryEmitters(empty, 4);
    ASSERT_EQ(hall.size(), 1u);
    EXPECT_EQ(hall[0].sound, Sfx::electricArc);
    EXPECT_FLOAT_EQ(hall[0].pos.x, 768.0f);
    EXPECT_FLOAT_EQ(hall[0].volume, 0.34f);
    EXPECT_FLOAT_EQ(hall[0].pitch, 1.1f);
    // Room 6 adds nothing, which is why the timer and enemy tests below use it as their silent
    // room.
    EXPECT_TRUE(ambientMachineryEmitters(empty, 6).empty());
}

TEST(AmbientAudio, SilentRoomStillRearmsBothTimers) {
    AmbientFixture f;
    f.mission.room = 6;
    // Entry 0 times the machinery sounds and entry 1 the enemy calls. The step of 2 seconds runs
    // out both.
    f.core.ambientTimers = {0.55f, 1.8f};
    f.step(2.0f);
    EXPECT_TRUE(f.played.empty());
    // The new interval is a random draw, so the tests check its range, lower end included and
    // upper end excluded, and not a value.
    EXPECT_GE(f.core.ambientTimers[0], 1.15f);
    EXPECT_LT(f.core.ambientTimers[0], 3.15f);
    EXPECT_GE(f.core.ambientTimers[1], 2.6f);
    EXPECT_LT(f.core.ambientTimers[1], 5.8f);
}

TEST(AmbientAudio, TimersOnlyCountDownBeforeTheyRunOut) {
    AmbientFixture f;
    // Room 5 has exactly one emitter in an empty world, so the sound that is picked is certain.
    f.mission.room = 5;
    f.core.ambientTimers = {0.55f, 1.8f};
    f.step(0.5f);
    EXPECT_TRUE(f.played.empty());
    EXPECT_NEAR(f.core.ambientTimers[0], 0.05f, 1e-6f);
    EXPECT_NEAR(f.core.ambientTimers[1], 1.3f, 1e-6f);
    // 0.05 s is left on the machinery timer, so 0.06 s runs it out. The enemy timer still has
    // about 1.24 s and stays quiet.
    f.step(0.06f);
    ASSERT_EQ(f.played.size(), 1u);
    EXPECT_EQ(f.played[0].sfx, Sfx::enemyGrowl);
    EXPECT_FLOAT_EQ(f.played[0].pitch, 0.72f);
}

TEST(AmbientAudio, MachineryPicksEveryCandidateOverTime) {
    AmbientFixture f;
    f.mission.room = 2;
    f.core.world.objects[static_cast<std::size_t>(World::index(3, 3))] = OBJECT_GENERATOR;
    f.core.world.objects[static_cast<std::size_t>(World::index(9, 9))] = OBJECT_PUMP;
    // This keeps enemy calls out of the count: 200 steps of 0.01 s take just 2 s off the timer.
    f.core.ambientTimers[1] = 1000.0f;
    int generator = 0, pump = 0;
    for (int i = 0; i < 200; ++i) {
        // Setting the timer back to zero undoes the re-arm of the step before, so each step plays
        // one sound and the total is exactly 200.
        f.core.ambientTimers[0] = 0.0f;
        f.step(0.01f);
    }
    for (const AmbientSound& p : f.played) (p.sfx == Sfx::reactorPulse ? generator : pump)++;
    EXPECT_EQ(generator + pump, 200);
    // An even pick gives about 100 each. The bound of 50 leaves room for chance but still fails if
    // one emitter is favoured heavily or never chosen.
    EXPECT_GT(generator, 50);
    EXPECT_GT(pump, 50);
}

TEST(AmbientAudio, EnemyCallsComeFromNearLivingNonNestEnemies) {
    struct Case {
        const char* mission;
        int type;
        int aware;
        Sfx sfx;
        float volume;
    };
    // The mission and the enemy type choose the sound, and the aware state the volume: states 0
    // and 1 give 0.37, state 3 gives 0.6.
    const Case cases[] = {
        {"warehouse_13", 2, 0, Sfx::enemyGrowl, 0.37f},
        {"warehouse_13", 4, 3, Sfx::enemyGrowl, 0.6f},
        {"lunar_outpost", 0, 3, Sfx::lunarHusk, 0.6f},
        {"lunar_outpost", 3, 1, Sfx::lunarStalker, 0.37f},
        {"lunar_outpost", 7, 0, Sfx::lunarSentinel, 0.37f},
    };
    for (const Case& c : cases) {
        AmbientFixture f;
        f.mission.missionId = c.mission;
        f.mission.room = 6;
        f.core.playerPos = {500.0f, 500.0f};
        // The machinery timer is far from running out, while the step of 0.02 s below runs out the
        // enemy timer.
        f.core.ambientTimers = {1000.0f, 0.01f};
        auto add = [&f](int type, Vec2 pos, bool alive, int aware) {
            Enemy e;
            e.type = type;
            e.pos = pos;
            e.alive = alive;
            e.awareState = aware;
            f.core.enemies.push_back(e);
        };
        // This is the one enemy that may call. Each of the others fails a single condition:
        // distance, kind or being alive.
        add(c.type, {500.0f, 929.0f}, true, c.aware);  // 429 units
        add(1, {500.0f, 930.0f}, true, 3);             // 430 units: too far
        add(6, {520.0f, 500.0f}, true, 3);             // a nest never calls
        add(1, {510.0f, 500.0f}, false, 3);            // dead
        f.step(0.02f);
        ASSERT_EQ(f.played.size(), 1u) << c.mission << " " << c.type;
        EXPECT_EQ(f.played[0].sfx, c.sfx) << c.mission << " " << c.type;
        EXPECT_FLOAT_EQ(f.played[0].volume, c.volume);
        EXPECT_FLOAT_EQ(f.played[0].pitch, 1.0f);
        // The row tells the caller from the others, which stand at 930 and 500.
        EXPECT_FLOAT_EQ(f.played[0].pos.y, 929.0f);
        EXPECT_GE(f.core.ambientTimers[1], 2.6f);
        EXPECT_LT(f.core.ambientTimers[1], 5.8f);
    }
}

TEST(AmbientAudio, ANestAloneNeverCallsButTheTimerRearms) {
    AmbientFixture f;
    f.mission.room = 6;
    f.core.playerPos = {500.0f, 500.0f};
    f.core.ambientTimers = {1000.0f, 0.01f};
    // The nest is 20 units away, alive and fully aware, so its type is the only thing that keeps
    // it silent.
    Enemy nest;
    nest.type = static_cast<int>(EnemyType::CrawlerNest);
    nest.pos = {520.0f, 500.0f};
    nest.alive = true;
    nest.awareState = 3;
    f.core.enemies.push_back(nest);
    f.step(0.02f);
    EXPECT_TRUE(f.played.empty());
    // The timer gets a new interval even when there was nobody to call.
    EXPECT_GE(f.core.ambientTimers[1], 2.6f);
    EXPECT_LT(f.core.ambientTimers[1], 5.8f);
}

}  // namespace
}  // namespace vn
