// New game, loading the save, abandoning to the title and the downed give-up, over a save file
// in a temporary folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/profile.h"
#include "game/rules/downed_give_up.h"
#include "game/rules/frame_step.h"
#include "game/rules/world/game_session.h"
#include "test_support.h"

namespace vn {
namespace {

// Each test gets a new fixture with its own folder and state. The session functions work on that
// state through a context, and the hooks write their calls into one list, so a test can check both
// the result and the order of the side effects.
struct SessionFixture : ::testing::Test {
    test::TempDir dir;
    // Members are built in the order they are declared, so dir must stay above savePath, which is
    // made from it.
    std::filesystem::path savePath = dir.path / "profile_v07.sav";
    std::unique_ptr<GameplayCoreState> core = std::make_unique<GameplayCoreState>();
    FrontendState frontend;
    DragState drag;
    std::unique_ptr<MissionRuntimeState> mission = std::make_unique<MissionRuntimeState>();
    std::unique_ptr<OnlineRuntimeState> online = std::make_unique<OnlineRuntimeState>();
    PvpRuntimeState pvp;
    bool downed = false;

    // One shared list for all hooks, so that the order between different hooks can be compared
    // too. Tests that loop over cases clear it at the start of each pass.
    std::vector<std::string> calls;
    bool saveSucceeds = true;

    // The context refers to the fixture's own objects, so changes made through it show up in the
    // fixture. Build it after replacing mission, online or core: one made earlier would still
    // point at the old object. Its hooks capture this, so it must not outlive the fixture.
    SessionContext context(bool signedIn = false) {
        SessionHooks hooks;
        hooks.saveProgression = [this] {
            calls.push_back("save progression");
            // The flag is read when the hook runs, not when the context is built.
            return saveSucceeds;
        };
        hooks.prepareSafeRoom = [this](const std::string& title) { calls.push_back("safe room " + title); };
        // This hook also sets the screen, as the game code expects; the others only record the
        // call. A test that finds a new screen but no "ui" entry therefore knows that the code
        // wrote to frontend directly.
        hooks.setUi = [this](UiScreen screen, int selection) {
            frontend.ui = screen;
            frontend.uiSelection = selection;
            calls.push_back("ui " + std::to_string(static_cast<int>(screen)));
        };
        hooks.setFrontendAudio = [this](bool on) { calls.push_back(on ? "menu music" : "no menu music"); };
        hooks.syncTextInput = [this] { calls.push_back("text input"); };
        // The entry reads "finish dead home" for the reason dead with the way back requested, and
        // has no " home" without it.
        hooks.finishOnlineMission = [this](const std::string& reason, bool back) {
            calls.push_back("finish " + reason + (back ? " home" : ""));
        };
        hooks.finishOnlinePvpMatch = [this](bool leave) { calls.push_back(leave ? "leave match" : "match over"); };
        hooks.signOut = [this] { calls.push_back("sign out"); };
        hooks.renderLoadingScreen = [this] { calls.push_back("loading screen"); };
        hooks.play = [this](Sfx id, float volume, float pan, float pitch) {
            // to_string writes six decimals, so an expected entry has to be built from the same
            // float values with the same function.
            calls.push_back("play " + std::to_string(static_cast<int>(id)) + " " + std::to_string(volume) + " " +
                            std::to_string(pan) + " " + std::to_string(pitch));
        };
        SessionContext ctx{*core, frontend, drag, *mission, *online, pvp, downed, savePath, signedIn, std::move(hooks)};
        ctx.signedIn = signedIn;
        return ctx;
    }

    // The save is a default profile apart from its scrap, so that number tells the disk's profile
    // from the one in memory.
    void writeSave(int scrap) {
        Profile p;
        p.scrap = scrap;
        ASSERT_TRUE(saveProfile(p, savePath));
    }
};

TEST_F(SessionFixture, NewGameStartsAFreshProfileInTheSafeRoom) {
    struct Case {
        const char* name;
        bool signedIn;
        bool saveSucceeds;
        bool dirtyAfter;
        bool saved;
    };
    // Progress starts out marked as unsaved. Offline nothing is sent and the mark stays; signed
    // in, a successful save clears it, and a refused one leaves it set so the progress is not
    // taken for stored.
    const Case cases[] = {
        {"offline", false, true, true, false},
        {"signed in", true, true, false, true},
        {"signed in, save refused", true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        core->profile.scrap = 900;
        core->profile.level = 7;
        online->progressionDirty = true;
        saveSucceeds = c.saveSucceeds;
        // Screen, selection and key capture start at values the new game must replace, so a
        // missing reset shows.
        frontend.ui = UiScreen::ConfirmNewRun;
        frontend.uiSelection = 1;
        frontend.bindingCaptureAction = 4;
        SessionContext ctx = context(c.signedIn);
        beginNewGame(ctx);
        EXPECT_EQ(core->profile.scrap, 0);
        EXPECT_EQ(core->profile.level, 1);
        EXPECT_EQ(online->progressionDirty, c.dirtyAfter);
        EXPECT_TRUE(frontend.hasActiveGame);
        EXPECT_EQ(frontend.ui, UiScreen::InWorld);
        EXPECT_EQ(frontend.uiSelection, 0);
        EXPECT_EQ(frontend.bindingCaptureAction, -1);
        std::vector<std::string> expected;
        // The save comes before the safe room is prepared. A refusal changes nothing in the calls
        // that follow, so the new game starts all the same.
        if (c.saved) expected.push_back("save progression");
        expected.insert(expected.end(), {"safe room NEW PROFILE - PREPARE YOUR FIRST EXTRACTION", "no menu music",
                                         "text input"});
        EXPECT_EQ(calls, expected);
    }
}

TEST_F(SessionFixture, LoadingASaveReplacesTheProfileAndStandsTheOperativeUp) {
    writeSave(321);
    // The pack, the downed flag and the transfer summary belong to the run before the load. None
    // of them may survive into the loaded game.
    core->runPack.resize(3);
    downed = true;
    core->bunkerTransfer = BunkerTransfer{40, 3, 2, false};
    SessionContext ctx = context();
    loadSavedGame(ctx);
    EXPECT_EQ(core->profile.scrap, 321);
    EXPECT_TRUE(frontend.hasActiveGame);
    EXPECT_TRUE(core->runPack.empty());
    EXPECT_FALSE(downed);
    EXPECT_EQ(core->bunkerTransfer.scrapBanked, 0);
    EXPECT_EQ(core->bunkerTransfer.itemsReturned, 0);
    EXPECT_EQ(core->bunkerTransfer.itemsLost, 0);
    // The summary goes back to its neutral state, in which extracted is true and every count is
    // zero.
    EXPECT_TRUE(core->bunkerTransfer.extracted);
    EXPECT_EQ(frontend.ui, UiScreen::InWorld);
    // The room is prepared before the world screen is shown. The 30 is the numeric value of the
    // UiScreen entry passed to the hook, so inserting an entry before it changes this string.
    EXPECT_EQ(calls, (std::vector<std::string>{"safe room PROFILE LOADED - CHECK LOADOUT AND DEPLOY", "ui 30"}));
}

TEST_F(SessionFixture, AMissingOrDamagedSaveReturnsToTheTitleAndChangesNothing) {
    struct Case {
        const char* name;
        const char* content;  // null: no file
    };
    // The three cases are no file at all, a version that is no longer accepted, and a version that
    // is not a number. The scrap of 999 in the files would show if any of their content reached
    // the profile.
    for (const Case& c : {Case{"missing", nullptr}, Case{"too old", "VANTREL_PROFILE 6\nSCRAP 999\n"},
                          Case{"unreadable version", "VANTREL_PROFILE x9\nSCRAP 999\n"}}) {
        SCOPED_TRACE(c.name);
        // remove does not throw when the file is absent, so the first pass works as well.
        std::filesystem::remove(savePath);
        if (c.content != nullptr) test::writeFile(savePath, c.content);
        calls.clear();
        core->profile.scrap = 55;
        core->runPack.resize(2);
        downed = true;
        // The flag starts out true to show that a failed load clears it.
        frontend.hasActiveGame = true;
        frontend.ui = UiScreen::ContinueRun;
        SessionContext ctx = context();
        EXPECT_NO_THROW(loadSavedGame(ctx));
        EXPECT_FALSE(frontend.hasActiveGame);
        EXPECT_EQ(frontend.ui, UiScreen::Title);
        EXPECT_EQ(frontend.uiSelection, 1);
        // The load has to succeed before anything in memory is replaced, so profile, pack and
        // downed flag are all as they were. No hook runs either: the title screen is set directly.
        EXPECT_EQ(core->profile.scrap, 55);
        EXPECT_EQ(core->runPack.size(), 2u);
        EXPECT_TRUE(downed);
        EXPECT_TRUE(calls.empty());
    }
}

TEST_F(SessionFixture, ASaveOfJunkLoadsAsTheOldestFormatWithoutHarm) {
    // The length is given because the text contains a zero byte, at which a plain literal would
    // end. Nothing in it reads as a version line, so the loader treats it as the oldest format
    // instead of refusing it.
    test::writeFile(savePath, std::string("\x01\x02 SCRAP \xff\xfe PLAYER 99 -5 \x00 WEAPON15 7 1", 33));
    core->profile.scrap = 55;
    SessionContext ctx = context();
    EXPECT_NO_THROW(loadSavedGame(ctx));
    EXPECT_TRUE(frontend.hasActiveGame);
    EXPECT_EQ(core->profile.level, 1);  // the oldest format's upgrades reset the progression
    EXPECT_EQ(frontend.ui, UiScreen::InWorld);
}

TEST_F(SessionFixture, AbandoningLosesTheRunAndReturnsToTheTitle) {
    struct Case {
        const char* name;
        bool saveExists;
        bool hasActiveGame;
        int selection;
        int scrapAfter;
    };
    // With a save, abandoning reads the profile back from disk and 42 becomes 700. Without one,
    // the scrap in memory stays at 42 and no game is active.
    const Case cases[] = {
        // Either way PLAY OFFLINE, the title's second entry, is the one chosen.
        {"with a save", true, true, 1, 700},
        {"without a save", false, false, 1, 42},  // the reload fails and keeps what was there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(savePath);
        if (c.saveExists) writeSave(700);
        calls.clear();
        core->profile.scrap = 42;
        core->runPack.resize(4);
        core->inventoryOpen = true;
        downed = true;
        frontend.bindingCaptureAction = 2;
        frontend.ui = UiScreen::ConfirmAbandonRun;
        SessionContext ctx = context();
        abandonToTitle(ctx);
        // The run is lost in both cases. A failed load by itself keeps the pack, so abandoning has
        // to empty it separately.
        EXPECT_TRUE(core->runPack.empty());
        EXPECT_FALSE(core->inventoryOpen);
        EXPECT_FALSE(downed);
        EXPECT_EQ(core->profile.scrap, c.scrapAfter);
        EXPECT_EQ(frontend.hasActiveGame, c.hasActiveGame);
        EXPECT_EQ(frontend.ui, UiScreen::Title);
        EXPECT_EQ(frontend.uiSelection, c.selection);
        EXPECT_EQ(frontend.bindingCaptureAction, -1);
        // No "safe room" entry appears: the profile is reloaded for the title screen, and the
        // player is not placed in the world.
        EXPECT_EQ(calls, (std::vector<std::string>{"menu music", "text input"}));
    }
}

TEST_F(SessionFixture, AbandoningAnOnlineMissionLeavesThroughTheMissionFlow) {
    online->onlineMissionActive = true;
    core->runPack.resize(4);
    frontend.ui = UiScreen::ConfirmAbandonRun;
    SessionContext ctx = context();
    abandonToTitle(ctx);
    // An online mission is handed over whole to its finish hook. That hook only records here, so
    // the untouched pack and screen show that abandonToTitle does nothing more by itself.
    EXPECT_EQ(calls, std::vector<std::string>{"finish left home"});
    EXPECT_EQ(core->runPack.size(), 4u);
    EXPECT_EQ(frontend.ui, UiScreen::ConfirmAbandonRun);
}

// An operative's trip home failed with the mission settled: leaving for the title signs the account
// out as quitting does, and the offline save on disk is not loaded over the operative's profile.
TEST_F(SessionFixture, AbandoningWhileSignedInSignsOutAndLeavesTheOfflineSaveAlone) {
    writeSave(700);
    core->profile.scrap = 42;
    core->runPack.resize(2);
    frontend.hasActiveGame = false;
    frontend.ui = UiScreen::ConfirmAbandonRun;
    // Signed in, but with no online mission and no arena match active, which is the one state that
    // leads to the sign-out.
    SessionContext ctx = context(true);
    abandonToTitle(ctx);
    EXPECT_EQ(calls, std::vector<std::string>{"sign out"});
    // 42 and not 700: the file on disk was not read into the profile.
    EXPECT_EQ(core->profile.scrap, 42);
    EXPECT_FALSE(frontend.hasActiveGame);
}

// PLAY OFFLINE opens the offline screen on what there is to do: CONTINUE with a save on disk,
// NEW RUN without one (CONTINUE drawn disabled). A game left in memory does not count.
TEST_F(SessionFixture, PlayOfflineOffersContinueOnlyWithASaveOnDisk) {
    struct Case {
        const char* name;
        bool saveExists;
        bool hasActiveGame;
        int selection;
    } cases[] = {
        {"with a save", true, true, 0},
        {"without a save", false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(savePath);
        if (c.saveExists) writeSave(700);
        core->profile.scrap = 42;
        // The flag starts as the opposite of the expected result, so a pass proves that it was set
        // from the save on disk and not left over.
        frontend.hasActiveGame = !c.hasActiveGame;
        frontend.ui = UiScreen::Title;
        SessionContext ctx = context();
        openOfflinePlay(ctx);
        EXPECT_EQ(frontend.hasActiveGame, c.hasActiveGame);
        EXPECT_EQ(frontend.ui, UiScreen::ContinueRun);
        EXPECT_EQ(frontend.uiSelection, c.selection);
        EXPECT_EQ(core->profile.scrap, 42);  // nothing is loaded until CONTINUE
    }
}

// PLAY ONLINE leaves the offline game behind: none of the save's progress or items is left in
// the profile for the operative's to be mistaken for.
TEST_F(SessionFixture, PlayOnlineLeavesNothingOfTheOfflineGame) {
    writeSave(700);
    // Loading a real save first puts the fixture in the state a player has when leaving offline
    // play, with hasActiveGame set.
    SessionContext loading = context();
    loadSavedGame(loading);
    // These values are not in the save file, so the checks below need a fresh profile: reading the
    // file again would give a scrap of 700.
    core->profile.level = 4;
    core->profile.skillRanks[9] = 2;
    core->profile.stash.push_back(ItemStack{ItemType::combatMedkit, Rarity::common, 3});
    core->runPack.resize(2);
    SessionContext ctx = context();
    leaveOfflineGame(ctx);
    EXPECT_EQ(core->profile.scrap, 0);
    EXPECT_EQ(core->profile.level, 1);
    EXPECT_EQ(core->profile.skillRanks[9], 0);
    EXPECT_TRUE(core->profile.stash.empty());
    EXPECT_TRUE(core->runPack.empty());
    EXPECT_FALSE(frontend.hasActiveGame);
}

// Abandoning an arena match leaves it with the service; the offline abandon (reload the save, go
// to the title) is not taken.
TEST_F(SessionFixture, AbandoningAnArenaMatchLeavesItWithTheService) {
    pvp.pvpMatchActive = true;
    // The disk holds 50 and the memory 900, so a reload by mistake would show in the scrap.
    writeSave(50);
    core->profile.scrap = 900;
    frontend.ui = UiScreen::ConfirmAbandonRun;
    SessionContext ctx = context();
    abandonToTitle(ctx);
    EXPECT_EQ(calls, std::vector<std::string>{"leave match"});
    EXPECT_EQ(core->profile.scrap, 900);
    EXPECT_EQ(frontend.ui, UiScreen::ConfirmAbandonRun);
}

// Eliminated in a match, Enter waits for the server's respawn: no travel home, no give-up, no leave.
TEST_F(SessionFixture, ConfirmWhileEliminatedInAMatchDoesNothing) {
    pvp.pvpMatchActive = true;
    downed = true;
    core->inventoryOpen = true;
    const std::string banner = core->statusText;
    // Two presses, because in an online mission the second one is what gives up. Here neither may
    // have an effect.
    for (int press = 0; press < 2; ++press) {
        SessionContext ctx = context();
        confirm(ctx);
    }
    EXPECT_EQ(mission->travelPhase, 0);
    EXPECT_FALSE(mission->loadingActive);
    EXPECT_TRUE(core->inventoryOpen);
    // Zero means that the first press did not even open the window for a give-up.
    EXPECT_EQ(online->downedGiveUpSeconds, 0.0f);
    EXPECT_EQ(core->statusText, banner);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(downed);
}

TEST_F(SessionFixture, OfflineConfirmStartsTheTravelHome) {
    // On their feet, the player gets nothing from confirm: no travel starts and no hook is called.
    SessionContext standing = context();
    confirm(standing);
    EXPECT_EQ(mission->travelPhase, 0);
    EXPECT_TRUE(calls.empty());

    downed = true;
    core->inventoryOpen = true;
    // Focus, cursor, velocity and the old travel values are all set to something else first, so
    // each reset below is really tested.
    drag.inventoryFocus = 2;
    drag.inventoryCursor = 5;
    core->playerVel = Vec2{5.0f, 1.0f};
    mission->travelProgress = 0.7f;
    mission->travelFlags = 1;
    SessionContext ctx = context();
    confirm(ctx);
    EXPECT_FALSE(core->inventoryOpen);
    EXPECT_EQ(drag.inventoryFocus, 0);
    EXPECT_EQ(drag.inventoryCursor, -1);
    EXPECT_FLOAT_EQ(core->playerVel.x, 0.0f);
    EXPECT_FLOAT_EQ(core->playerVel.y, 0.0f);
    EXPECT_EQ(mission->travelPhase, 1);
    EXPECT_FLOAT_EQ(mission->travelProgress, 0.0f);
    EXPECT_EQ(mission->travelKind, static_cast<int>(TravelTarget::Base));
    EXPECT_EQ(mission->travelFlags, 0);
    EXPECT_TRUE(mission->loadingActive);
    EXPECT_EQ(mission->loadingStepText, "RETURNING TO BASE");
    EXPECT_EQ(mission->loadingText, "SAFE ROOM");
    // Four steps are announced and none is done yet: confirm only starts the trip, and the loading
    // itself comes later.
    EXPECT_EQ(mission->loadingStepTotal, 4);
    EXPECT_EQ(mission->loadingStepsDone, 0);
    const std::string sound = "play " + std::to_string(static_cast<int>(Sfx::relayActivate)) + " " +
                              std::to_string(0.78f) + " " + std::to_string(0.0f) + " " + std::to_string(0.94f);
    // The loading screen is drawn before the sound is played.
    EXPECT_EQ(calls, (std::vector<std::string>{"loading screen", sound}));

    // A second press during the fade changes nothing.
    calls.clear();
    // Some progress is put in so that a restart would be seen as a jump back to zero.
    mission->travelProgress = 0.4f;
    confirm(ctx);
    EXPECT_FLOAT_EQ(mission->travelProgress, 0.4f);
    EXPECT_TRUE(calls.empty());
}

TEST_F(SessionFixture, OnlineGiveUpNeedsASecondPressWhileTheBannerAsksForIt) {
    online->onlineMissionActive = true;
    online->remoteActors.resize(1);  // a partner standing by, who can revive
    online->remoteActors[0].playerId = 7;
    downed = true;
    // Each press gets a new context. What links the two presses is downedGiveUpSeconds in online,
    // not anything in the context.
    SessionContext first = context();
    confirm(first);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(core->statusText, "DOWNED // PARTY CAN REVIVE // ENTER AGAIN TO GIVE UP");
    EXPECT_FLOAT_EQ(core->statusTimer, 2.5f);
    // The banner and the window get the same 2.5 s, so the offer on screen lasts as long as it
    // holds.
    EXPECT_FLOAT_EQ(online->downedGiveUpSeconds, 2.5f);

    SessionContext second = context();
    confirm(second);
    EXPECT_EQ(calls, std::vector<std::string>{"finish dead home"});
    // The window is closed as the mission ends, so it cannot carry over to a later downing.
    EXPECT_EQ(online->downedGiveUpSeconds, 0.0f);
    EXPECT_EQ(mission->travelPhase, 0);  // online never starts the offline travel
}

// Alone in the mission, or with every partner down, nobody can revive: the banner asks only for
// the give-up.
TEST_F(SessionFixture, AloneInTheMissionTheGiveUpBannerPromisesNoRevive) {
    for (const int partnerHp : {-1, 0}) {  // -1: no partner at all
        SCOPED_TRACE(partnerHp);
        // A new online state also drops the window opened by the pass before. Otherwise this press
        // would count as the second one and give up.
        online = std::make_unique<OnlineRuntimeState>();
        online->onlineMissionActive = true;
        if (partnerHp >= 0) {
            online->remoteActors.resize(1);
            online->remoteActors[0].playerId = 7;
            // With hp at 0 the partner is down too. The tests that expect a revive leave hp at its
            // default.
            online->remoteActors[0].hp = partnerHp;
        }
        downed = true;
        SessionContext first = context();
        confirm(first);
        EXPECT_EQ(core->statusText, "DOWNED // ENTER AGAIN TO GIVE UP");
        EXPECT_FLOAT_EQ(online->downedGiveUpSeconds, 2.5f);
    }
}

// One clock for the banner and the window: frames of 50 ms (20 a second) each step the capped
// 0.033 s, so 2.5 s of frame time last 75 frames (2.475 s) and end in the 76th (2.508 s), while
// 3.8 s go by on the wall. Through frame 75 the banner shows and a second Enter gives up; from
// frame 76 neither.
TEST_F(SessionFixture, AtTwentyFramesASecondTheBannerEndsWithTheGiveUpWindow) {
    constexpr std::uint64_t FRAME_MS = 50;
    struct Case {
        int frames;
        bool open;
    } cases[] = {{0, true}, {1, true}, {50, true}, {75, true}, {76, false}, {120, false}};
    // The cases lie on both sides of the limit: 75 frames take off 2.475 s and leave 0.025 s,
    // while the 76th takes both clocks past their end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        online = std::make_unique<OnlineRuntimeState>();
        online->onlineMissionActive = true;
        online->remoteActors.resize(1);  // a partner standing by, who can revive
        online->remoteActors[0].playerId = 7;
        downed = true;
        calls.clear();
        SessionContext first = context();
        confirm(first);
        std::uint64_t ticks = 100000;
        for (int i = 0; i < c.frames; ++i) {
            // The step is capped at 0.033 s although 50 ms have passed. Both clocks get this same
            // dt; if one ran on wall time they would end at different frames.
            const float dt = frameStep(ticks, ticks + FRAME_MS);
            stepBannerClock(*core, dt);
            stepDownedGiveUpWindow(*online, dt);
            ticks += FRAME_MS;
        }
        // The timer decides whether the banner shows, since the text itself stays in statusText
        // after the time is up, as the check below confirms.
        const bool bannerShown = core->statusTimer > 0.0f;
        EXPECT_EQ(bannerShown, c.open);
        EXPECT_EQ(core->statusText, "DOWNED // PARTY CAN REVIVE // ENTER AGAIN TO GIVE UP");
        SessionContext second = context();
        confirm(second);
        // An entry in calls means that the second press ended the mission. With the window shut,
        // that press counts as a first one again and records nothing.
        EXPECT_EQ(!calls.empty(), c.open);
        if (!c.open) EXPECT_FLOAT_EQ(online->downedGiveUpSeconds, 2.5f);  // it only asked again
    }
}

}  // namespace
}  // namespace vn
