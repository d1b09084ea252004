// The post-combat step of a run frame at a fixed step: the stage order and the downed cut, the
// outpost airlock and ascent, gib flight and drips, effect ageing and the extraction.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/rules/combat/post_combat.h"

namespace vn {
namespace {

// Owns the states a post-combat step works on and replaces its hooks with recorders, so a test
// sets the state, calls step and reads back the stage names, sounds, decals and travels. The
// stages behind the hooks do nothing here; whatever changes in the state comes from the step
// itself. The hooks capture this, so a fixture must stay where it was built.
struct PostCombatFixture {
    std::unique_ptr<GameplayCoreState> core = std::make_unique<GameplayCoreState>();
    DragState drag;
    std::unique_ptr<MissionRuntimeState> mission = std::make_unique<MissionRuntimeState>();
    CombatLoadoutState combat;
    std::unique_ptr<OnlineRuntimeState> online = std::make_unique<OnlineRuntimeState>();
    // The step sets this through the scene when health has run out, so tests read it here after
    // stepping.
    bool downed = false;
    std::vector<std::string> calls;
    struct Played {
        Sfx sfx;
        float volume;
        float pitch;
    };
    // Filled by both the plain and the positioned sound hook, in the order played; pan and
    // position are dropped.
    std::vector<Played> sounds;
    std::vector<std::pair<TravelTarget, bool>> travels;
    struct Decal {
        Vec2 pos;
        float size;
        int kind;
        float alpha;
    };
    std::vector<Decal> decals;
    // Built from the members above, so it must stay declared after them: members are initialised
    // in declaration order, and the pointers are dereferenced here.
    PostCombatScene scene{*core, drag, *mission, combat, *online, downed, 3, {}, {}};

    PostCombatFixture() {
        // Starts from an empty line, so any text found after a step was written by that step. The
        // beacon test relies on this when it expects no banner.
        core->statusText.clear();
        // Makes a hook that ignores the step length and only notes its name. The name is kept as a
        // pointer, which is fine for the string literals passed below.
        auto record = [this](const char* name) { return [this, name](float) { calls.emplace_back(name); }; };
        scene.hooks.updatePlayerStatus = record("status");
        scene.hooks.updateLunarArenaHazards = record("hazards");
        scene.hooks.updateShield = record("shield");
        scene.hooks.updatePickups = record("pickups");
        scene.hooks.updateFx = record("fx");
        scene.hooks.updateAmbientAudio = record("ambient");
        scene.hooks.addBloodDecal = [this](Vec2 p, float size, int kind, float alpha) {
            decals.push_back({p, size, kind, alpha});
        };
        // Travel is only noted, never started, so a test can count requests over several steps
        // without the mission state changing under it.
        scene.hooks.beginTravel = [this](TravelTarget t, bool flag) { travels.emplace_back(t, flag); };
        scene.hooks.playWorldSfx = [this](Sfx sfx, Vec2, float volume, float pitch) {
            sounds.push_back({sfx, volume, pitch});
        };
        scene.playSound = [this](Sfx sfx, float volume, float, float pitch) { sounds.push_back({sfx, volume, pitch}); };
    }
    void step(float dt) { updateRuntimePostCombat(scene, dt); }
    bool played(Sfx sfx) const {
        for (const Played& p : sounds) {
            if (p.sfx == sfx) return true;
        }
        return false;
    }
};

TEST(PostCombat, StagesRunInFrameOrder) {
    PostCombatFixture f;
    f.step(0.016f);
    // The whole list is compared, so a stage that is missing, repeated or out of place fails, not
    // just a swapped pair.
    EXPECT_EQ(f.calls, (std::vector<std::string>{"status", "hazards", "shield", "pickups", "fx", "ambient"}));
    EXPECT_FALSE(f.downed);
}

// The downed card already shown follows the partners as they stand now; any other line said since
// is left as it is.
TEST(PostCombat, TheDownedCardFollowsWhoCanReviveNow) {
    RemoteOnlineActor standing;
    standing.playerId = 7;
    standing.hp = 60;
    RemoteOnlineActor downed = standing;
    downed.hp = 0;
    const std::string promise = "OPERATIVE DOWN // PARTY REVIVE AVAILABLE // ENTER TWICE TO GIVE UP";
    const std::string alone = "OPERATIVE DOWN // ENTER TWICE TO GIVE UP";
    // The two downed lines must turn into each other as partners fall or stand up, and stay put
    // when already right. The last two cases show other lines, one with a standing partner and one
    // without, which must survive.
    struct Case {
        std::string shown;
        std::vector<RemoteOnlineActor> partners;
        std::string after;
    } cases[] = {{promise, {downed}, alone},
                 {promise, {}, alone},
                 {alone, {standing}, promise},
                 {promise, {standing}, promise},
                 {"JUNIPER LOST // CONNECTION", {}, "JUNIPER LOST // CONNECTION"},
                 {"REVIVED BY PARTY // 50 HP", {standing}, "REVIVED BY PARTY // 50 HP"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        GameplayCoreState core;
        // The timer gets the same 99 s that going down sets; the check below shows that swapping
        // the text does not restart or shorten it.
        setBannerLine(core, c.shown, 99.0f);
        OnlineRuntimeState online;
        online.onlineMissionActive = true;
        online.remoteActors = c.partners;
        followDownedBanner(core, online);
        EXPECT_EQ(core.statusText, c.after);
        EXPECT_FLOAT_EQ(core.statusTimer, 99.0f);
    }
}

TEST(PostCombat, DownedFrameSkipsPickupsEffectsAndExtraction) {
    // The partners of the mission: standing ones can revive, a downed one (no hit points) cannot.
    RemoteOnlineActor standing;
    standing.playerId = 7;
    standing.hp = 60;
    RemoteOnlineActor downed = standing;
    downed.playerId = 8;
    downed.hp = 0;
    // Each case goes down in one step and differs only in who could help. The mixed pair puts the
    // downed partner first, so the search has to look past it to find the standing one.
    struct Case {
        bool onlineMission;
        std::vector<RemoteOnlineActor> partners;
        const char* banner;
    } cases[] = {{false, {}, "OPERATIVE DOWN // ENTER TO RECOVER"},
                 {true, {standing}, "OPERATIVE DOWN // PARTY REVIVE AVAILABLE // ENTER TWICE TO GIVE UP"},
                 {true, {downed, standing}, "OPERATIVE DOWN // PARTY REVIVE AVAILABLE // ENTER TWICE TO GIVE UP"},
                 // Alone in the mission, or with the only partner down too, nobody comes.
                 {true, {}, "OPERATIVE DOWN // ENTER TWICE TO GIVE UP"},
                 {true, {downed}, "OPERATIVE DOWN // ENTER TWICE TO GIVE UP"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.banner);
        PostCombatFixture f;
        f.online->onlineMissionActive = c.onlineMission;
        f.online->remoteActors = c.partners;
        // A leftover give-up countdown from an earlier fall. It must be zeroed on going down, or a
        // single press could count as the second one.
        f.online->downedGiveUpSeconds = 2.0f;
        f.core->playerHp = 0;
        f.core->profile.deaths = 4;
        // Shake fades by 5.5 a second, so the 0.1 s step takes 0.55. It still fades in the downed
        // frame, like the hit mark.
        f.core->screenShake = 1.0f;
        f.core->enemyHitMark.secondsLeft = HIT_MARK_SECONDS;
        // Nodes, boss, room and position all meet the conditions for the beacon and the portal, so
        // their staying off below is due to the downed cut alone.
        f.core->powerNodesOnline = 3;
        f.core->bossDefeated = true;
        f.mission->room = 10;
        f.core->playerPos = f.core->world.extractionPoint;
        TransientLight light;
        // Shorter than the 0.1 s step: ageing the lights would remove it, so finding it afterwards
        // proves that the effects were skipped.
        light.life = 0.01f;
        f.core->lights.push_back(light);
        f.step(0.1f);
        // Status, hazards and shield run before the cut; pickups, effects and ambient sound come
        // after it.
        EXPECT_EQ(f.calls, (std::vector<std::string>{"status", "hazards", "shield"}));
        EXPECT_NEAR(f.core->screenShake, 1.0f - 0.55f, 1e-5f);
        EXPECT_NEAR(f.core->enemyHitMark.secondsLeft, HIT_MARK_SECONDS - 0.1f, 1e-5f);  // the blow that downed it fades
        EXPECT_TRUE(f.downed);
        EXPECT_EQ(f.core->profile.deaths, 5);
        EXPECT_EQ(f.online->downedGiveUpSeconds, 0.0f);
        // The death count has changed, so progress is marked for saving, in the offline case too.
        EXPECT_TRUE(f.online->progressionDirty);
        EXPECT_EQ(f.core->statusText, c.banner);
        EXPECT_FLOAT_EQ(f.core->statusTimer, 99.0f);
        EXPECT_EQ(f.core->lights.size(), 1u);  // not aged
        EXPECT_FALSE(f.core->extractionBeaconOn);
        EXPECT_FALSE(f.core->portalEngaged);
        EXPECT_TRUE(f.travels.empty());
    }
}

TEST(PostCombat, LightsAndSoundPulsesAgeAndKeepTheirOrder) {
    PostCombatFixture f;
    // After 0.1 s the lives become 0.4, below zero, 0.1 and exactly zero. The last one is the edge
    // case: an effect with nothing left is removed, not kept for another frame.
    for (float life : {0.5f, 0.05f, 0.2f, 0.1f}) {
        TransientLight l;
        l.life = life;
        // Ageing changes the life, so the radius carries the starting value as a label that tells
        // which entries survived and in what order.
        l.radius = life;
        f.core->lights.push_back(l);
        SoundPulse p;
        p.life = life;
        p.radius = life;
        f.core->soundPulses.push_back(p);
    }
    f.step(0.1f);
    ASSERT_EQ(f.core->lights.size(), 2u);
    EXPECT_FLOAT_EQ(f.core->lights[0].radius, 0.5f);
    EXPECT_FLOAT_EQ(f.core->lights[1].radius, 0.2f);
    EXPECT_NEAR(f.core->lights[0].life, 0.4f, 1e-6f);
    ASSERT_EQ(f.core->soundPulses.size(), 2u);
    EXPECT_FLOAT_EQ(f.core->soundPulses[0].radius, 0.5f);
    EXPECT_FLOAT_EQ(f.core->soundPulses[1].radius, 0.2f);
}

// ---- Airlock and ascent ----

struct LunarFixture : PostCombatFixture {
    LunarFixture() {
        mission->missionId = "lunar_outpost";
        mission->room = 0;
    }
};

TEST(PostCombat, AirlockTimelineOpensTheHatchAndWalksThrough) {
    LunarFixture f;
    f.mission->lunarHazard.airlockPhase = 1;
    f.mission->lunarHazard.airlockStarted = true;
    // One above the level the airlock holds, so the meter can be seen sinking to 92 and stopping
    // there.
    f.mission->lunarMeter = 93.0f;
    f.core->playerVel = {50.0f, 0.0f};
    // Both screens are left open so the test can see the walk through the hatch close them.
    f.core->inventoryOpen = true;
    f.combat.skillScreenOpen = true;
    const float dt = 0.03125f;  // exact in binary, so the sums below are exact
    // Phase 1 lasts 0.75 s: 24 steps.
    for (int i = 0; i < 23; ++i) f.step(dt);
    EXPECT_EQ(f.mission->lunarHazard.airlockPhase, 1);
    EXPECT_FLOAT_EQ(f.core->playerVel.x, 0.0f);
    f.step(dt);
    EXPECT_EQ(f.mission->lunarHazard.airlockPhase, 2);
    EXPECT_EQ(f.core->statusText, "AIRLOCK // DEPRESSURIZING");
    EXPECT_FLOAT_EQ(f.core->statusTimer, 1.15f);
    EXPECT_TRUE(f.played(Sfx::ventHiss));
    // Phase 2: 1.35 s (the 44th step passes it) with the meter held at 92.
    for (int i = 0; i < 43; ++i) {
        f.step(dt);
        EXPECT_GE(f.mission->lunarMeter, 92.0f);
    }
    EXPECT_EQ(f.mission->lunarHazard.airlockPhase, 2);
    EXPECT_FLOAT_EQ(f.mission->lunarMeter, 92.0f);
    f.step(dt);
    EXPECT_EQ(f.mission->lunarHazard.airlockPhase, 3);
    EXPECT_EQ(f.core->statusText, "AIRLOCK // PRESSURE ZERO");
    // Phase 3: 0.65 s (the 21st step passes it).
    for (int i = 0; i < 20; ++i) f.step(dt);
    EXPECT_EQ(f.mission->lunarHazard.airlockPhase, 3);
    EXPECT_FALSE(f.mission->lunarHazard.airlockOpen);
    f.step(dt);
    const LunarHazardState& h = f.mission->lunarHazard;
    // The last phase returns to 0, so from here on only the open flag tells a finished airlock
    // from one that was never used.
    EXPECT_EQ(h.airlockPhase, 0);
    EXPECT_TRUE(h.airlockOpen);
    EXPECT_FALSE(h.airlockStarted);
    EXPECT_EQ(f.core->world.objects[World::index(43, 16)], 50);
    EXPECT_EQ(f.core->statusText, "AIRLOCK // OUTER HATCH OPEN // EVA READY");
    ASSERT_FALSE(f.core->lights.empty());
    EXPECT_FLOAT_EQ(f.core->lights.back().radius, 118.0f);
    EXPECT_TRUE(f.core->lights.back().flag);
    // Opening the hatch also starts the door passage into room 1, so the player is walked out
    // without touching the door.
    EXPECT_EQ(f.mission->doorPhase, 1);
    EXPECT_EQ(f.mission->doorTargetRoom, 1);
    EXPECT_EQ(f.mission->doorEntrySide, 0);
    EXPECT_FALSE(f.core->inventoryOpen);
    EXPECT_FALSE(f.combat.skillScreenOpen);
    EXPECT_TRUE(f.played(Sfx::doorOpen));
}

TEST(PostCombat, AirlockBelowTheFloorIsRaisedAndNoWalkDuringTravel) {
    LunarFixture f;
    f.mission->lunarHazard.airlockPhase = 2;
    f.mission->lunarMeter = 40.0f;
    // The meter goes from 40 to 92 within a step of 0.01 s: it is lifted straight to the floor,
    // not refilled at some rate.
    f.step(0.01f);
    EXPECT_FLOAT_EQ(f.mission->lunarMeter, 92.0f);

    LunarFixture g;
    g.mission->lunarHazard.airlockPhase = 3;
    // One step of 0.02 s brings the timer to 0.66, past the 0.65 s of the last phase.
    g.mission->lunarHazard.airlockTimer = 0.64f;
    g.mission->lunarHazard.airlockStarted = true;
    // With a travel already running the hatch still opens and the sequence still ends, but no door
    // passage may start on top of it.
    g.mission->travelPhase = 1;
    g.step(0.02f);
    EXPECT_TRUE(g.mission->lunarHazard.airlockOpen);
    EXPECT_FALSE(g.mission->lunarHazard.airlockStarted);
    EXPECT_EQ(g.mission->doorPhase, 0);
}

TEST(PostCombat, AirlockOnlyRunsInTheOutpostsFirstRoom) {
    // Each case gets one condition wrong: the first has the right room in another mission, the
    // second the right mission in another room.
    for (const auto& [mission, room] : {std::pair<const char*, int>{"warehouse_13", 0}, {"lunar_outpost", 1}}) {
        SCOPED_TRACE(mission);
        PostCombatFixture f;
        f.mission->missionId = mission;
        f.mission->room = room;
        f.mission->lunarHazard.airlockPhase = 1;
        f.step(0.1f);
        // The phase is set, so a timer still at zero after 0.1 s means the sequence was not
        // advanced at all.
        EXPECT_FLOAT_EQ(f.mission->lunarHazard.airlockTimer, 0.0f);
    }
}

TEST(PostCombat, AscentHoldsThePlayerAndEndsInTravelOnlyOnline) {
    for (bool onlineMission : {false, true}) {
        SCOPED_TRACE(onlineMission);
        LunarFixture f;
        f.mission->room = 10;
        f.online->onlineMissionActive = onlineMission;
        f.mission->lunarHazard.ascentActive = true;
        f.core->playerVel = {10.0f, 10.0f};
        f.step(0.05f);
        EXPECT_FLOAT_EQ(f.core->playerVel.x, 0.0f);
        f.step(0.05f);
        EXPECT_TRUE(f.core->fx.empty());  // 0.05 and 0.10 are not below the step modulo 0.12
        f.step(0.05f);
        // The particles come in bursts of four, when the timer modulo 0.12 is below the step: 0.15
        // leaves 0.03, which is below 0.05.
        EXPECT_EQ(f.core->fx.size(), 4u);  // 0.15 is 0.03 past 0.12
        ASSERT_FALSE(f.core->lights.empty());
        EXPECT_FLOAT_EQ(f.core->lights.back().radius, 92.0f);
        for (const Fx& p : f.core->fx) {
            EXPECT_EQ(p.kind, 3);
            EXPECT_NEAR(length(p.vel), 65.0f, 1e-3f);
            const Vec2 d = p.pos - f.core->world.extractionPoint;
            // The particles start on an ellipse 34 wide and 18 high around the extraction point,
            // where this sum equals 1. The effects hook is only a recorder, so they have not moved
            // since they were made.
            EXPECT_NEAR(d.x * d.x / (34.0f * 34.0f) + d.y * d.y / (18.0f * 18.0f), 1.0f, 1e-3f);
        }
        // Counts the three steps already taken above, so that steps * 0.05 is the whole length of
        // the ascent.
        int steps = 3;
        bool stableBanner = false;
        // The cap of 100 steps, 5 s, ends the loop even if the ascent never finishes; the upper
        // bound below then fails.
        while (f.mission->lunarHazard.ascentActive && steps < 100) {
            f.step(0.05f);
            ++steps;
            stableBanner = stableBanner || f.core->statusText == "ASCENT FIELD // MATTER LOCK STABLE";
        }
        EXPECT_TRUE(stableBanner);
        // 2.35 s is 47 steps, but 0.05 is not exact in binary and the running sum may fall just
        // short, so a 48th step is allowed.
        EXPECT_GE(steps * 0.05f, 2.35f - 1e-4f);
        EXPECT_LE(steps * 0.05f, 2.40f + 1e-4f);
        if (onlineMission) {
            ASSERT_EQ(f.travels.size(), 1u);
            EXPECT_EQ(f.travels[0].first, TravelTarget::Extraction);
            EXPECT_TRUE(f.travels[0].second);
        } else {
            // Offline the ascent still runs its full length and ends, but asks for no travel.
            EXPECT_TRUE(f.travels.empty());
        }
    }
}

// ---- Gibs ----

Gib flyingGib(Vec2 pos, Vec2 vel, float height, float verticalSpeed) {
    Gib g;
    g.pos = pos;
    g.vel = vel;
    g.height = height;
    // Lift is the vertical speed, positive upwards; gravity is taken off it in each step.
    g.lift = verticalSpeed;
    return g;
}

TEST(PostCombat, GibHittingTheFloorBouncesOrLands) {
    // A fall at 30 is too slow to bounce and one at 50 is fast enough, but only while fewer than
    // two bounces have been made. So the last case lands at the same speed that bounced before.
    struct Case {
        float fallSpeed;  // vertical speed on the frame it reaches the floor
        int bouncesBefore;
        bool bounces;
    } cases[] = {{-30.0f, 0, false}, {-50.0f, 0, true}, {-50.0f, 1, true}, {-50.0f, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fallSpeed << " after " << c.bouncesBefore);
        PostCombatFixture f;
        const float dt = 0.01f;
        // Just above the floor, falling so that after gravity the speed is the case's.
        Gib g = flyingGib({400.0f, 400.0f}, {100.0f, 0.0f}, 0.1f, c.fallSpeed + GIB_GRAVITY * dt);
        // For a gib in flight, state counts its bounces.
        g.state = c.bouncesBefore;
        f.mission->gibs[0].push_back(g);
        f.step(dt);
        const Gib& out = f.mission->gibs[0][0];
        EXPECT_FLOAT_EQ(out.height, 0.0f);
        // Air drag applies before the bounce loss: 100 * 0.9836 * 0.56 is about 55.1 along the
        // floor, while the fall of 50 turns into a rise of 50 * 0.28 = 14.
        const float drag = std::exp(-1.65f * dt);
        if (c.bounces) {
            EXPECT_FALSE(out.landed);
            EXPECT_EQ(out.state, c.bouncesBefore + 1);
            EXPECT_NEAR(out.lift, c.fallSpeed * -0.28f, 1e-3f);
            EXPECT_NEAR(out.vel.x, 100.0f * drag * 0.56f, 1e-3f);
        } else {
            EXPECT_TRUE(out.landed);
            EXPECT_FLOAT_EQ(out.lift, 0.0f);
            EXPECT_FLOAT_EQ(out.vel.x, 0.0f);
            // Landing draws a first drip wait between 0.602 and 0.847 s. The draw is random, so
            // only the range can be checked.
            EXPECT_GE(out.dripTimer, 0.35f + 0.35f * 0.72f);
            EXPECT_LT(out.dripTimer, 0.35f + 0.35f * 1.42f);
        }
        // The gib moves by its full speed, 100 * 0.01 = 1, before drag or landing changes it, so
        // the result is the same whether it bounces or lands.
        EXPECT_NEAR(out.pos.x, 401.0f, 1e-3f);
    }
}

TEST(PostCombat, GibStopsAtWallsAndTheWorldEdge) {
    PostCombatFixture f;
    // Tile 13 begins at x = 416. The first gib would go from 412 to 422, into the wall, and the
    // second from 1535 to 1545, past the edge of the world.
    f.core->world.objects[World::index(13, 12)] = OBJECT_WALL;
    // The height of 20 keeps both in the air for this step; landing would zero the speed that is
    // checked below.
    f.mission->gibs[0].push_back(flyingGib({412.0f, 400.0f}, {200.0f, 0.0f}, 20.0f, 0.0f));
    f.mission->gibs[0].push_back(flyingGib({1535.0f, 400.0f}, {200.0f, 0.0f}, 20.0f, 0.0f));
    f.step(0.05f);
    for (const Gib& g : f.mission->gibs[0]) {
        // A blocked gib keeps its old x instead of being moved up against the wall. The split at
        // 1000 only tells the two gibs apart.
        EXPECT_FLOAT_EQ(g.pos.x, g.pos.x < 1000.0f ? 412.0f : 1535.0f);
        // The speed turns round and keeps 0.32 of its size, then drag applies: 200 * -0.32 * 0.921
        // is about -58.9.
        EXPECT_NEAR(g.vel.x, 200.0f * -0.32f * std::exp(-1.65f * 0.05f), 1e-3f);
    }
}

TEST(PostCombat, GoreLevelDecidesWhetherGibsFlyAndDrip) {
    struct Case {
        int gore;
        bool flies;
        bool drips;
    } cases[] = {{1, false, false}, {2, true, false}, {3, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gore);
        PostCombatFixture f;
        f.scene.goreLevel = c.gore;
        // Gibs are kept per room, so the step has to find them in the list of the current room,
        // not in that of room 0.
        f.mission->room = 4;
        f.mission->gibs[4].push_back(flyingGib({300.0f, 300.0f}, {50.0f, 0.0f}, 10.0f, 0.0f));
        Gib landed;
        landed.pos = {500.0f, 500.0f};
        landed.landed = true;
        landed.bleed = 3;
        // Shorter than the 0.02 s step, so a drip is due at once wherever dripping is allowed.
        landed.dripTimer = 0.01f;
        f.mission->gibs[4].push_back(landed);
        f.step(0.02f);
        // Flying would move the gib by 50 * 0.02 = 1, so any change of x shows that it was
        // updated.
        EXPECT_EQ(f.mission->gibs[4][0].pos.x != 300.0f, c.flies);
        EXPECT_EQ(f.decals.size(), c.drips ? 1u : 0u);
        if (c.drips) {
            const Gib& g = f.mission->gibs[4][1];
            EXPECT_EQ(g.bleed, 2);
            // Later drips wait 0.72 to 1.42 s; the shorter wait, scaled by 0.35, is used only on
            // landing.
            EXPECT_GE(g.dripTimer, 0.72f);
            EXPECT_LT(g.dripTimer, 1.42f);
            const auto& d = f.decals[0];
            EXPECT_FLOAT_EQ(d.size, 0.34f);
            EXPECT_EQ(d.kind, 3);
            EXPECT_FLOAT_EQ(d.alpha, 0.92f);
            EXPECT_LE(std::abs(d.pos.x - 500.0f), 5.0f);
            // The drip's scatter is flattened vertically: up to 5 units sideways, but only 2.25 up
            // or down.
            EXPECT_LE(std::abs(d.pos.y - 500.0f), 5.0f * 0.45f + 1e-4f);
        }
    }
}

TEST(PostCombat, GibsOfTheSafeRoomSceneStayStill) {
    PostCombatFixture f;
    // Everything else matches the flight tests, where the gib would move to 301, so the scene mode
    // alone must stop it.
    f.core->sceneMode = SceneMode::SafeRoom;
    f.mission->gibs[0].push_back(flyingGib({300.0f, 300.0f}, {50.0f, 0.0f}, 10.0f, 0.0f));
    f.step(0.02f);
    EXPECT_FLOAT_EQ(f.mission->gibs[0][0].pos.x, 300.0f);
}

// ---- Extraction ----

TEST(PostCombat, BeaconComesOnOnceWhenPoweredAndTheBossIsDown) {
    // The first two cases each miss one condition, a node or the boss. The last two meet both and
    // differ in the mission, which picks the wording.
    struct Case {
        int nodes;
        bool boss;
        const char* mission;
        const char* banner;  // empty: no beacon
    } cases[] = {{2, true, "warehouse_13", ""},
                 {3, false, "warehouse_13", ""},
                 {3, true, "warehouse_13", "RETURN PORTAL ONLINE"},
                 {3, true, "lunar_outpost", "LUNAR EXTRACTION BEACON ONLINE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.nodes << " " << c.boss << " " << c.mission);
        PostCombatFixture f;
        f.core->powerNodesOnline = c.nodes;
        f.core->bossDefeated = c.boss;
        f.mission->missionId = c.mission;
        f.step(0.016f);
        EXPECT_EQ(f.core->extractionBeaconOn, std::string(c.banner).size() > 0);
        EXPECT_EQ(f.core->statusText, c.banner);
        if (!f.core->extractionBeaconOn) continue;
        EXPECT_FLOAT_EQ(f.core->statusTimer, 2.6f);
        EXPECT_TRUE(f.played(Sfx::extractionReady));
        // The conditions still hold in the second step, so silence there shows that the beacon is
        // announced when it comes on, not for as long as it is on.
        f.sounds.clear();
        f.core->statusText.clear();
        f.step(0.016f);
        EXPECT_TRUE(f.sounds.empty());
        EXPECT_TRUE(f.core->statusText.empty());
    }
}

TEST(PostCombat, FacilityPortalOfflineEngagesOnceAndStartsNoTravel) {
    PostCombatFixture f;
    f.core->powerNodesOnline = 3;
    f.core->bossDefeated = true;
    f.mission->room = 10;
    // 31 units away is just inside the reach of 32.
    f.core->playerPos = f.core->world.extractionPoint + Vec2{31.0f, 0.0f};
    f.step(0.016f);
    EXPECT_TRUE(f.core->portalEngaged);
    // The beacon comes on in the same step and writes its own line first; the portal's line
    // replaces it.
    EXPECT_EQ(f.core->statusText, "RETURN PORTAL ENGAGED");
    EXPECT_FLOAT_EQ(f.core->statusTimer, 1.0f);
    EXPECT_TRUE(f.played(Sfx::extracted));
    f.sounds.clear();
    f.core->statusText.clear();
    // The operative keeps standing in the portal. Once engaged it must stay quiet, and offline it
    // never asks for a travel.
    for (int i = 0; i < 10; ++i) f.step(0.016f);
    EXPECT_TRUE(f.sounds.empty());
    EXPECT_TRUE(f.core->statusText.empty());
    EXPECT_TRUE(f.travels.empty());
}

TEST(PostCombat, PortalNeedsTheFinalRoomAndTheReach) {
    // The reach is strict: 31.9 engages and 32.0 does not. The last case stands right on the
    // point, but one room too early.
    struct Case {
        int room;
        float offset;
        bool engages;
    } cases[] = {{10, 31.9f, true}, {10, 32.0f, false}, {9, 0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.room << " " << c.offset);
        PostCombatFixture f;
        f.core->powerNodesOnline = 3;
        f.core->bossDefeated = true;
        f.mission->room = c.room;
        f.core->playerPos = f.core->world.extractionPoint + Vec2{0.0f, c.offset};
        f.step(0.016f);
        EXPECT_EQ(f.core->portalEngaged, c.engages);
    }
}

TEST(PostCombat, FacilityPortalOnlineTravelsToExtraction) {
    PostCombatFixture f;
    f.online->onlineMissionActive = true;
    f.core->powerNodesOnline = 3;
    f.core->bossDefeated = true;
    f.mission->room = 10;
    f.core->playerPos = f.core->world.extractionPoint;
    f.step(0.016f);
    // The beacon, the portal and the travel request all happen in the first step; online there is
    // no wait between them.
    ASSERT_EQ(f.travels.size(), 1u);
    EXPECT_EQ(f.travels[0], std::make_pair(TravelTarget::Extraction, true));
    f.step(0.016f);  // already engaged: asks again, the travel ignores it while running
    EXPECT_EQ(f.travels.size(), 2u);
}

TEST(PostCombat, LunarPortalStartsTheAscentOnce) {
    LunarFixture f;
    f.core->powerNodesOnline = 3;
    f.core->bossDefeated = true;
    f.mission->room = 10;
    f.core->playerPos = f.core->world.extractionPoint;
    f.core->playerVel = {20.0f, 0.0f};
    f.step(0.016f);
    EXPECT_TRUE(f.core->portalEngaged);
    EXPECT_TRUE(f.mission->lunarHazard.ascentActive);
    // The ascent stage has already passed when the portal starts it, so the timer stays at 0 in
    // this step and gains its first 0.016 in the next.
    EXPECT_FLOAT_EQ(f.mission->lunarHazard.ascentTimer, 0.0f);
    EXPECT_FLOAT_EQ(f.core->playerVel.x, 0.0f);
    EXPECT_EQ(f.core->statusText, "LUNAR ASCENT // TELEPORT LOCK ACQUIRED");
    EXPECT_TRUE(f.played(Sfx::lunarAscent));
    EXPECT_GE(f.core->screenShake, 0.42f);
    f.sounds.clear();
    f.step(0.016f);
    // The player is still within reach in the second step; a restart would play the sound again
    // and put the timer back to 0.
    EXPECT_FALSE(f.played(Sfx::lunarAscent));
    EXPECT_NEAR(f.mission->lunarHazard.ascentTimer, 0.016f, 1e-6f);
    // The portal itself asks for no travel in the outpost; that is left to the end of the ascent.
    EXPECT_TRUE(f.travels.empty());
}

}  // namespace
}  // namespace vn
