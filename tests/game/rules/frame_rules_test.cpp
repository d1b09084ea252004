// The frame loop's rules: time step, the fire input, door and travel fades, the update branch
// table, aim and camera.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/rules/frame_step.h"
#include "game/rules/world/travel_fade.h"

namespace vn {
namespace {

// Steps the frame loop's rule functions with fixed times and inputs and checks the state they
// leave behind. The time step and fire input come first, then the door and travel fades, whose
// phase runs from 1 (fading out) through 2 (fading in) to 0 (idle), then the choice of the one
// world update a frame runs, and last aim and camera. The fades signal their room load or travel
// action at full fade, and an active fade takes precedence over the ordinary world updates. The
// functions keep their progress in the state passed in, so the order of calls within a test
// matters.
TEST(FrameStep, ElapsedTimeIsCappedAtThirtyThreeMilliseconds) {
    struct Case {
        std::uint64_t last, now;
        float expected;
    } cases[] = {{1000, 1016, 0.016f}, {1000, 1033, 0.033f}, {1000, 1034, 0.033f}, {1000, 6000, 0.033f},
                 {500, 500, 0.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(frameStep(c.last, c.now), c.expected) << c.now - c.last;
}

// One frame's events as the loop sees them: each step is the held flag the dispatch left and
// whether the event was the fire button's release; then the frame reads its fire input.
TEST(FireTrigger, APressFiresAtLeastOnceEvenWhenReleasedWithinTheFrame) {
    // heldAfter is the flag once the event has been handled. A flag that drops without released
    // set means something else took the trigger, and that also cancels a press still waiting to be
    // read.
    struct Step {
        bool heldAfter;
        bool released;
    };
    struct Case {
        const char* name;
        std::vector<Step> events;
        bool heldAtStart;
        bool fireThisFrame;
        bool fireNextFrame;  // with no events in between
    } cases[] = {
        {"press and release in one frame", {{true, false}, {false, true}}, false, true, false},
        {"press held over the frame", {{true, false}}, false, true, true},
        {"no press", {}, false, false, false},
        {"still held from before", {}, true, true, true},
        {"released from before", {{false, true}}, true, false, false},
        {"two quick clicks", {{true, false}, {false, true}, {true, false}, {false, true}}, false, true, false},
        {"a menu took the held trigger", {{false, false}}, true, false, false},
        {"pressed, then a panel took it", {{true, false}, {false, false}}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FireTrigger trigger;
        trigger.held = c.heldAtStart;
        for (const Step& e : c.events) {
            // The old flag must be saved before it is overwritten: noteFireEvent recognises a
            // press by comparing it with the new one.
            const bool before = trigger.held;
            trigger.held = e.heldAfter;
            noteFireEvent(trigger, before, e.released);
        }
        EXPECT_EQ(takeFireInput(trigger), c.fireThisFrame);
        // The second read has no events before it. It shows that the first read used up the
        // remembered press, so a quick click fires for one frame, and two clicks within a frame
        // still count as one, while a held button goes on firing.
        EXPECT_EQ(takeFireInput(trigger), c.fireNextFrame);
    }
}

TEST(DoorTransition, LoadsTheRoomExactlyOnceEvenWithAHugeStep) {
    MissionRuntimeState m;
    m.doorPhase = 1;
    int loads = 0;
    int frames = 0;
    // The limit of 100 frames keeps a fade that never finishes from hanging the test. Time beyond
    // the end of a phase is not carried over, so even a 5 second step needs one frame for each
    // direction and cannot skip the room load.
    while (m.doorPhase != 0 && frames < 100) {
        if (advanceDoorTransition(m, 5.0f)) ++loads;
        ++frames;
    }
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(frames, 2);  // full fade out on the first frame, fade-in done on the second
    EXPECT_FLOAT_EQ(m.doorProgress, 0.0f);
}

// Half of 0.34 is 0.17 and half of 0.42 is 0.21, hence the 0.5 progress after each first step. The
// last step is 0.22 rather than 0.21, so float rounding cannot leave the fade just short of its
// end.
TEST(DoorTransition, FadesOutIn034AndInIn042Seconds) {
    MissionRuntimeState m;
    m.doorPhase = 1;
    EXPECT_FALSE(advanceDoorTransition(m, 0.17f));
    EXPECT_NEAR(m.doorProgress, 0.5f, 1e-5f);
    EXPECT_TRUE(advanceDoorTransition(m, 0.17f));
    EXPECT_EQ(m.doorPhase, 2);
    EXPECT_FLOAT_EQ(m.doorProgress, 1.0f);
    EXPECT_FALSE(advanceDoorTransition(m, 0.21f));
    EXPECT_NEAR(m.doorProgress, 0.5f, 1e-5f);
    EXPECT_EQ(m.doorPhase, 2);
    EXPECT_FALSE(advanceDoorTransition(m, 0.22f));
    EXPECT_EQ(m.doorPhase, 0);
}

// Each level above 1 takes 0.03 s off the fade out and 0.04 s off the fade in, down to 0.30 and
// 0.38. Level 6 gives 0.46 - 0.15 = 0.31; level 7 would give 0.28 and is held at 0.30.
TEST(TravelFade, DurationsFollowThePowerCoreLevel) {
    struct Case {
        int level;
        float out, in;
    } cases[] = {{1, 0.46f, 0.58f}, {5, 0.34f, 0.42f}, {6, 0.31f, 0.38f}, {7, 0.30f, 0.38f}, {12, 0.30f, 0.38f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_NEAR(travelFadeOutSeconds(c.level), c.out, 1e-5f);
        EXPECT_NEAR(travelFadeInSeconds(c.level), c.in, 1e-5f);
    }
}

TEST(TravelFade, ActionFiresOnceAtFullFadeAndTheRecordResetsAfterFadeIn) {
    struct Case {
        int kind;
        TravelTarget action;
    } cases[] = {{1, TravelTarget::Mission}, {2, TravelTarget::Base}, {3, TravelTarget::Extraction}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        MissionRuntimeState m;
        m.travelPhase = 1;
        m.travelKind = c.kind;
        m.travelFlags = 1;
        m.loadingActive = true;
        m.loadingStepTotal = 4;
        // Level 1: 0.46 s out, so 0.2 s is not yet full fade.
        EXPECT_EQ(advanceTravelFade(m, 0.2f, 1), TravelTarget::None);
        // The total of 0.5 s passes 0.46, so the action is returned on this call and progress
        // stops at 1.
        EXPECT_EQ(advanceTravelFade(m, 0.3f, 1), c.action);
        EXPECT_FLOAT_EQ(m.travelProgress, 1.0f);
        m.travelPhase = 2;  // what the game does after the action
        // Fading in takes 0.58 s at level 1: 0.3 s is still under way and 0.6 s is past the end.
        // Only then is the travel and loading record cleared, with the step total resting at 1,
        // not 0.
        EXPECT_EQ(advanceTravelFade(m, 0.3f, 1), TravelTarget::None);
        EXPECT_EQ(m.travelPhase, 2);
        EXPECT_EQ(advanceTravelFade(m, 0.3f, 1), TravelTarget::None);
        EXPECT_EQ(m.travelPhase, 0);
        EXPECT_EQ(m.travelKind, 0);
        EXPECT_EQ(m.travelFlags, 0);
        EXPECT_FALSE(m.loadingActive);
        EXPECT_EQ(m.loadingStepTotal, 1);
        EXPECT_EQ(m.loadingStepsDone, 0);
    }
}

// With no action to return, the caller has nothing to react to, so the fade must move itself to
// phase 2 or the screen would stay dark.
TEST(TravelFade, UnknownKindSkipsStraightToFadeIn) {
    MissionRuntimeState m;
    m.travelPhase = 1;
    m.travelKind = 9;
    EXPECT_EQ(advanceTravelFade(m, 1.0f, 1), TravelTarget::None);
    EXPECT_EQ(m.travelPhase, 2);
    EXPECT_FLOAT_EQ(m.travelProgress, 1.0f);
}

// Each row sets flags for later branches as well, so it fails if the order changes: screen first,
// then door, travel, safe room, arena and run. The arena row has the inventory open and the
// operative down yet is not frozen, because those flags only matter to a run.
TEST(WorldUpdateChoice, FirstMatchingBranchWins) {
    struct Case {
        const char* name;
        UiScreen ui;
        int door, travel, scene;
        bool pvp, inventory, skills, chat, downed;
        WorldUpdate expected;
    } cases[] = {
        {"title screen", UiScreen::Title, 1, 1, 1, true, false, false, false, false, WorldUpdate::None},
        {"global world", UiScreen::GlobalWorld, 0, 0, 0, false, false, false, false, false, WorldUpdate::None},
        {"door before travel", UiScreen::InWorld, 1, 1, 1, true, false, false, false, false, WorldUpdate::Door},
        {"travel before safe room", UiScreen::InWorld, 0, 2, 1, true, false, false, false, false, WorldUpdate::Travel},
        {"safe room before arena", UiScreen::InWorld, 0, 0, 1, true, false, false, false, false, WorldUpdate::SafeRoom},
        {"arena", UiScreen::InWorld, 0, 0, 0, true, true, false, false, true, WorldUpdate::PvpArena},
        {"run", UiScreen::InWorld, 0, 0, 0, false, false, false, false, false, WorldUpdate::Run},
        {"inventory open", UiScreen::InWorld, 0, 0, 0, false, true, false, false, false, WorldUpdate::RunFrozen},
        {"skill screen", UiScreen::InWorld, 0, 0, 0, false, false, true, false, false, WorldUpdate::RunFrozen},
        {"chat entry", UiScreen::InWorld, 0, 0, 0, false, false, false, true, false, WorldUpdate::RunFrozen},
        {"downed", UiScreen::InWorld, 0, 0, 0, false, false, false, false, true, WorldUpdate::RunFrozen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MissionRuntimeState m;
        GameplayCoreState core;
        PvpRuntimeState pvp;
        OnlineRuntimeState online;
        CombatLoadoutState combat;
        m.doorPhase = c.door;
        m.travelPhase = c.travel;
        core.sceneMode = static_cast<SceneMode>(c.scene);
        pvp.pvpMatchActive = c.pvp;
        core.inventoryOpen = c.inventory;
        combat.skillScreenOpen = c.skills;
        online.chatEntryOpen = c.chat;
        EXPECT_EQ(chooseWorldUpdate(c.ui, false, m, core, pvp, online, combat, c.downed), c.expected);
    }
}

// Under the pause menu (or a screen opened from it) an online world goes on for the others: the
// room's, the arena's or the mission's link part runs; an offline run, a world left behind and a
// fade stand still.
TEST(WorldUpdateChoice, AnOnlineWorldUnderThePauseMenuKeepsItsLink) {
    // underPauseMenu tells whether the screen lies over the world; without it even an online
    // mission or arena stops. Door and travel fades give None here too, and an operative who is
    // down still gets RunUnderMenu rather than RunFrozen.
    struct Case {
        const char* name;
        bool underPauseMenu;
        int door, travel, scene;
        bool roomOnline, pvp, missionOnline, downed;
        WorldUpdate expected;
    } cases[] = {
        {"online mission", true, 0, 0, 0, false, false, true, false, WorldUpdate::RunUnderMenu},
        {"online mission, operative down", true, 0, 0, 0, false, false, true, true, WorldUpdate::RunUnderMenu},
        {"arena match", true, 0, 0, 0, false, true, false, false, WorldUpdate::PvpArenaUnderMenu},
        {"online safe room", true, 0, 0, 1, true, false, false, false, WorldUpdate::SafeRoomUnderMenu},
        {"offline run", true, 0, 0, 0, false, false, false, false, WorldUpdate::None},
        {"offline safe room", true, 0, 0, 1, false, false, false, false, WorldUpdate::None},
        {"online mission behind a screen not over the world", false, 0, 0, 0, false, false, true, false, WorldUpdate::None},
        {"arena behind a screen not over the world", false, 0, 0, 0, false, true, false, false, WorldUpdate::None},
        {"online mission in a door fade", true, 1, 0, 0, false, false, true, false, WorldUpdate::None},
        {"online mission in a travel fade", true, 0, 1, 0, false, false, true, false, WorldUpdate::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MissionRuntimeState m;
        GameplayCoreState core;
        PvpRuntimeState pvp;
        OnlineRuntimeState online;
        CombatLoadoutState combat;
        m.doorPhase = c.door;
        m.travelPhase = c.travel;
        core.sceneMode = static_cast<SceneMode>(c.scene);
        online.onlineSafeRoomActive = c.roomOnline;
        pvp.pvpMatchActive = c.pvp;
        online.onlineMissionActive = c.missionOnline;
        // The result must depend on the flag and the world state, not on which of these screens is
        // open, so each of them is expected to give the same answer.
        for (UiScreen shown : {UiScreen::Pause, UiScreen::Settings, UiScreen::ConfirmAbandonRun}) {
            EXPECT_EQ(chooseWorldUpdate(shown, c.underPauseMenu, m, core, pvp, online, combat, c.downed), c.expected)
                << screenNumber(shown);
        }
    }
}

TEST(RunAim, PointsFromTheOperativeToTheCursorAndFallsBackOnTop) {
    GameplayCoreState core;
    core.playerPos = {400.0f, 300.0f};
    // The cursor is in screen pixels, so the camera is added first: 100 + 300 and 0 + 400 give
    // 400, 400, directly below the operative at 400, 300. World y grows downward, so the aim is +1
    // in y.
    applyRunAim(core, Vec2{100.0f, 0.0f}, Vec2{300.0f, 400.0f});  // cursor 100 px below
    EXPECT_NEAR(core.aimDir.x, 0.0f, 1e-6f);
    EXPECT_NEAR(core.aimDir.y, 1.0f, 1e-6f);
    EXPECT_EQ(core.playerFacing, 4);

    // The camera at y -100 puts the cursor at 400, 300, leaving a zero-length direction that
    // cannot be normalised. The aim becomes straight right instead of keeping the previous
    // downward one.
    applyRunAim(core, Vec2{100.0f, -100.0f}, Vec2{300.0f, 400.0f});  // exactly on the operative
    EXPECT_FLOAT_EQ(core.aimDir.x, 1.0f);
    EXPECT_FLOAT_EQ(core.aimDir.y, 0.0f);
    EXPECT_EQ(core.playerFacing, 2);
}

TEST(RunCamera, EasesTowardTheTargetInsideTheRoom) {
    // Player in the far corner: the target is clamped to (896, 664).
    const Vec2 start{0.0f, 0.0f};
    const float dt = 0.02f;
    const Vec2 next = followCamera(start, Vec2{1500.0f, 1000.0f}, Vec2{1.0f, 0.0f}, dt);
    // The share of the remaining distance covered in one step: with dt 0.02 it is 1 - exp(-0.21),
    // about 0.19, so x moves from 0 to roughly 170. The exponential form keeps the easing
    // independent of the frame rate.
    const float blend = 1.0f - std::exp(-10.5f * dt);
    EXPECT_NEAR(next.x, 896.0f * blend, 1e-3f);
    EXPECT_NEAR(next.y, 664.0f * blend, 1e-3f);
    // Near the top-left the target is clamped at 0 and aim leads by 32 and 24 pixels otherwise.
    const Vec2 settled = followCamera(Vec2{100.0f, 100.0f}, Vec2{500.0f, 400.0f}, Vec2{0.0f, 1.0f}, 100.0f);
    // A dt of 100 makes the blend practically 1, so the result is the target itself: x is 500 -
    // 320 = 180, y is 400 - 180 + 24 = 244, with the 24 coming from aiming down.
    EXPECT_NEAR(settled.x, 180.0f, 1e-3f);
    EXPECT_NEAR(settled.y, 244.0f, 1e-3f);
    const Vec2 corner = followCamera(Vec2{50.0f, 50.0f}, Vec2{100.0f, 100.0f}, Vec2{-1.0f, 0.0f}, 100.0f);
    EXPECT_NEAR(corner.x, 0.0f, 1e-3f);
    EXPECT_NEAR(corner.y, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace vn
