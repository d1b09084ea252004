// The run HUD's derived values.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/rules/world/run_hud.h"

namespace vn {
namespace {

TEST(RunHud, MaxHealthFollowsVitalityOutsidePvp) {
    Profile p;
    p.skillRanks[9] = 5;
    EXPECT_EQ(hudMaxHealth(p, false), 140);
    EXPECT_EQ(hudMaxHealth(p, true), 125);
    p.skillRanks[9] = 0;
    EXPECT_EQ(hudMaxHealth(p, false), 100);
}

// The HUD shows the equipped shield on a run, and none without a module or in an arena match,
// which has no shield (it would read "SH 0/139" all match long).
TEST(RunHud, ShieldShownOnARunAndNeverInTheArena) {
    struct Case {
        const char* name;
        bool equipped;
        bool arena;
        float energy;
        float maxEnergy;
    } cases[] = {
        {"run, shield equipped", true, false, 30.0f, 139.0f},
        {"run, no shield", false, false, 0.0f, 0.0f},
        {"arena, shield equipped", true, true, 0.0f, 0.0f},
        {"arena, no shield", false, true, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Profile p;
        p.shield.equipped = c.equipped;
        const HudShield shown = hudShield(p, 30.0f, 139.0f, c.arena);
        EXPECT_EQ(shown.energy, c.energy);
        EXPECT_EQ(shown.maxEnergy, c.maxEnergy);
    }
}

// Each mission names its own rooms and boss: the lunar outpost's nodes stand in pressure control,
// the cryo lab and the fusion substation, its core is the lunar relay core and its boss the
// Sentinel MK-IV, and its way out the extraction beacon.
TEST(RunHud, ObjectiveLines) {
    struct Case {
        int relays;
        bool boss;
        int room;
        const char* facility;
        const char* lunar;
    };
    const std::vector<Case> cases = {
        {0, false, 0, "REACH SECURITY // RESTORE NODE 1", "RESTORE PRESSURE CONTROL // NODE 1"},
        {1, true, 10, "ADVANCE TO BIO CONTAINMENT // NODE 2", "ADVANCE TO CRYO LAB // NODE 2"},
        {2, false, 7, "REACH POWER SUBSTATION // NODE 3", "REACH FUSION SUBSTATION // NODE 3"},
        {3, false, 9, "REACH BLACK RELAY CORE", "REACH LUNAR RELAY CORE"},
        {3, false, 10, "KILL BLACK RELAY WARDEN", "KILL SENTINEL MK-IV"},
        {3, true, 10, "EXIT PORTAL ONLINE", "LUNAR EXTRACTION BEACON ONLINE"},
        {4, true, 2, "EXIT PORTAL ONLINE", "LUNAR EXTRACTION BEACON ONLINE"},
        {-1, false, 3, "REACH BLACK RELAY CORE", "REACH LUNAR RELAY CORE"},
    };
    // The objective box shows the first 39 bytes of the line: every line fits whole.
    constexpr std::size_t OBJECTIVE_BOX_BYTES = 39;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.relays << " nodes, room " << c.room);
        EXPECT_EQ(objectiveLine(c.relays, c.boss, c.room, false), c.facility);
        EXPECT_EQ(objectiveLine(c.relays, c.boss, c.room, true), c.lunar);
        EXPECT_LE(std::string(c.lunar).size(), OBJECTIVE_BOX_BYTES);
        // The HUD takes the mission's words from the mission it runs.
        MissionRuntimeState mission;
        mission.room = c.room;
        mission.missionId = "lunar_outpost";
        mission.lunarHazard.airlockOpen = true;  // past the airlock, whose hatch comes first
        EXPECT_EQ(hudObjective(c.relays, c.boss, mission, PvpRuntimeState{}).line, c.lunar);
        mission.missionId = "warehouse_13";
        EXPECT_EQ(hudObjective(c.relays, c.boss, mission, PvpRuntimeState{}).line, c.facility);
    }
}

// A run shows the facility's node line and leaves the counter to the nodes online; an arena
// match, which has no nodes, its own goal and the player's (deathmatch) or own team's (capture the
// flag) score toward the limit, whatever node count a run before it left behind.
TEST(RunHud, ObjectiveOfARunAndOfAnArenaMatch) {
    struct Case {
        const char* name;
        bool match;
        const char* mode;
        std::array<std::int32_t, 4> scores;  // team, then kills or captures, then the limit
        const char* line;
        const char* counter;
    };
    const std::vector<Case> cases = {
        {"co-op mission", false, "", {0, 0, 0, 25}, "ADVANCE TO BIO CONTAINMENT // NODE 2", ""},
        {"deathmatch", true, "deathmatch", {0, 7, 9, 25}, "ELIMINATE OPERATIVES // FIRST TO 25", "KILLS 7/25"},
        {"ctf team a", true, "ctf", {1, 2, 0, 3}, "CAPTURE THE ENEMY FLAG // FIRST TO 3", "CAPS 2/3"},
        {"ctf team b", true, "ctf", {2, 2, 1, 3}, "CAPTURE THE ENEMY FLAG // FIRST TO 3", "CAPS 1/3"},
        {"no limit given", true, "deathmatch", {0, 0, 0, 0}, "ELIMINATE OPERATIVES // FIRST TO 1", "KILLS 0/1"},
        {"queued, no match yet", false, "ctf", {1, 2, 0, 3}, "ADVANCE TO BIO CONTAINMENT // NODE 2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PvpRuntimeState pvp;
        pvp.pvpMatchActive = c.match;
        pvp.pvpMode = c.mode;
        pvp.pvpScore = c.scores;
        const HudObjective got = hudObjective(1, false, MissionRuntimeState{}, pvp);
        EXPECT_EQ(got.line, c.line);
        EXPECT_EQ(got.counter, c.counter);
    }
}

TEST(RunHud, SpecialWeaponNameAndCharge) {
    CombatLoadoutState combat;
    combat.pulseCharge = 0.637f;
    combat.laserEnergy = 41.9f;
    combat.flamerFuel = 77.5f;
    struct Case {
        int exotic;
        const char* name;
        int charge;
    };
    const std::vector<Case> cases = {{-1, "EMPTY", 77}, {0, "PULSE", 63}, {1, "LASER", 41}, {2, "FLAMER", 77}, {5, "FLAMER", 77}};
    for (const Case& c : cases) {
        EXPECT_STREQ(specialWeaponName(c.exotic), c.name) << c.exotic;
        EXPECT_EQ(specialWeaponCharge(c.exotic, combat), c.charge) << c.exotic;
    }
}

TEST(RunHud, ReloadBar) {
    GameplayCoreState core;
    EXPECT_FALSE(reloadBarVisible(core));
    EXPECT_EQ(reloadBarFill(core), 0.0f);
    core.reloading = true;
    core.reloadDuration = 0.0f;
    EXPECT_FALSE(reloadBarVisible(core));
    core.reloadDuration = 0.8f;
    const std::vector<std::pair<float, float>> cases = {{0.2f, 0.75f}, {-0.1f, 1.0f}, {0.8f, 0.0f}, {1.5f, 0.0f}};
    for (const auto& [timer, fill] : cases) {
        core.reloadTimer = timer;
        EXPECT_TRUE(reloadBarVisible(core));
        EXPECT_FLOAT_EQ(reloadBarFill(core), fill) << timer;
    }
}

TEST(RunHud, CountdownRoundsUpToWholeSeconds) {
    EXPECT_EQ(countdownSeconds(11200, 10000), 2);
    EXPECT_EQ(countdownSeconds(10300, 10000), 1);
    EXPECT_EQ(countdownSeconds(11000, 10000), 1);
    EXPECT_EQ(countdownSeconds(10000, 10000), 0);
    EXPECT_EQ(countdownSeconds(9000, 10000), 0);
    EXPECT_EQ(countdownSeconds(0, 10000), 0);
}

TEST(RunHud, LevelUpEffect) {
    FrontendState f;
    EXPECT_FALSE(levelUpActive(f, 5000));
    EXPECT_EQ(levelUpProgress(f, 5000), 1.0f);
    f.levelUpTick = 10000;
    f.levelUpUntilTick = 12600;
    EXPECT_TRUE(levelUpActive(f, 11300));
    EXPECT_FLOAT_EQ(levelUpProgress(f, 11300), 0.5f);
    EXPECT_FLOAT_EQ(levelUpProgress(f, 10000), 0.0f);
    EXPECT_FALSE(levelUpActive(f, 12600));
    EXPECT_EQ(levelUpProgress(f, 12600), 1.0f);
    f.levelUpUntilTick = 20000;  // a longer banner still caps the effect at its end
    EXPECT_EQ(levelUpProgress(f, 15000), 1.0f);
}

TEST(RunHud, PackIsTheRunPackInARun) {
    GameplayCoreState core;
    core.profile.pack.resize(3);
    core.runPack.resize(5);
    core.sceneMode = SceneMode::Run;
    EXPECT_EQ(&hudPack(core), &core.runPack);
    core.sceneMode = SceneMode::SafeRoom;
    EXPECT_EQ(&hudPack(core), &core.profile.pack);
}

}  // namespace
}  // namespace vn
