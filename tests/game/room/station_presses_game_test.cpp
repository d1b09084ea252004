// The station panels' and the skill screen's presses over the station context built from plain
// records, without a game object or a window: the pointer lands where the panels are drawn, and
// what a press runs is seen in the records and in the step it leaves to the game.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "audio/audio_system.h"
#include "core/panel_codes.h"
#include "game/requests/service_desk_game.h"
#include "game/room/skill_screen_game.h"
#include "game/room/station_context_game.h"
#include "game/room/station_screens_game.h"
#include "game/rules/game_state.h"
#include "game/rules/online/online_wait.h"
#include "game/room/skill_tree_controls.h"
#include "game/service/online_request_queue.h"
#include "online/online_client.h"

namespace vn {
namespace station_presses_test {

// The records a station context refers to, and what its economy saved.
struct StationRecords {
    OnlineClient client;
    OnlineRequestQueue queue;
    OnlineWaits waits;
    OnlineRuntimeState online;
    FrontendState frontend;
    GameplayCoreState core;
    SafeRoomUiState safeRoomUi;
    DragState drag;
    MissionRuntimeState mission;
    CombatLoadoutState combatLoadout;
    AudioSystem audio;  // never opened: its sounds go nowhere
    PvpRuntimeState pvp;
    RealtimeClient realtime;
    QuitLeave quitLeave;
    bool playerDowned = false;
    std::array<std::int32_t, 10> colorsSent{};
    std::vector<std::string> runDiscardsOut;
    std::function<std::uint64_t()> nowMs = [] { return std::uint64_t{0}; };

    bool saveSucceeds = true;
    int saves = 0;

    StationRecords() {
        frontend.ui = UiScreen::InWorld;
        core.sceneMode = SceneMode::SafeRoom;
        core.inventoryOpen = true;
        safeRoomUi.stationPanel = PANEL_UPGRADE;
        combatLoadout.skillScreenOpen = true;
    }

    StationContext context() {
        const ServiceDesk desk{client, queue, waits, online, frontend, [](UiScreen, int) {}};
        RoomContext room{desk,     safeRoomUi, core,  combatLoadout, drag,       pvp, mission, realtime, quitLeave,
                         playerDowned, audio,  colorsSent, nowMs, HudPanel::None, {}, {}, {}, {}};
        PackContext pack{desk, core, drag, safeRoomUi, combatLoadout, audio, runDiscardsOut, nowMs, playerDowned, {}, {}};
        StationContext ctx{.desk = desk, .core = core, .safeRoomUi = safeRoomUi, .drag = drag, .mission = mission,
                           .combatLoadout = combatLoadout, .audio = audio, .room = std::move(room),
                           .pack = std::move(pack)};
        ctx.localEconomy = [this] {
            return LocalEconomy{core.profile, core.rngLoot, [this] {
                                    ++saves;
                                    return saveSucceeds;
                                }};
        };
        return ctx;
    }
};

// What a skill screen's step asks of the game: "skill T S", "major T M", "respec", or "" for nothing.
std::string callOf(const GameStep& step) {
    switch (step.kind) {
        case GameStepKind::buySkill: return "skill " + std::to_string(step.argument) + " " + std::to_string(step.entry);
        case GameStepKind::buyMajor: return "major " + std::to_string(step.argument) + " " + std::to_string(step.entry);
        case GameStepKind::respecSkills: return "respec";
        case GameStepKind::pressBuilderFocus: return "builder focus";
        default: break;
    }
    return "";
}

// The upgrade grid offline: a press on a tile chooses it, UPGRADE SELECTED buys the chosen
// module's next level from the local profile, saved, or says why not and leaves it as it was.
struct UpgradeCase {
    const char* name;
    int safeRoomLevel;
    int workbenchLevel;
    int scrap;
    bool saveSucceeds;
    int workbenchAfter;
    int scrapAfter;
    const char* banner;  // nullptr: the upgrade's own report, not checked here
    int saves;
};

TEST(StationPresses, TheUpgradeGridBuysTheChosenTilesNextLevelOrSaysWhyNot) {
    const UpgradeCase cases[] = {
        {"bought", 2, 1, 500, true, 2, 320, nullptr, 1},
        {"short of scrap", 2, 1, 100, true, 1, 100, "NEED 80 MORE SCRAP", 0},
        {"safe room too low", 1, 1, 500, true, 1, 500, "REQ SAFE LV2", 0},
        {"save refused", 2, 1, 500, false, 1, 500, "UPGRADE ERROR // SAVE FAILED", 1},
    };
    for (const UpgradeCase& c : cases) {
        SCOPED_TRACE(c.name);
        StationRecords r;
        r.core.profile.safeRoomLevel = c.safeRoomLevel;
        r.core.profile.workbenchLevel = c.workbenchLevel;
        r.core.profile.fabricatorLevel = c.safeRoomLevel >= 2 ? 1 : 0;
        r.core.profile.scrap = c.scrap;
        r.saveSucceeds = c.saveSucceeds;
        r.drag.inventoryCursor = 0;
        const StationContext ctx = r.context();

        pressUpgradeGridAt(ctx, 320.0f, 126.0f);  // the workbench's tile
        EXPECT_EQ(r.drag.inventoryCursor, 1) << "the tile pressed is the chosen one";
        pressUpgradeGridAt(ctx, 522.0f, 328.0f);  // UPGRADE SELECTED

        EXPECT_EQ(r.core.profile.workbenchLevel, c.workbenchAfter);
        EXPECT_EQ(r.core.profile.scrap, c.scrapAfter);
        EXPECT_EQ(r.core.profile.safeRoomLevel, c.safeRoomLevel) << "only the chosen module moves";
        EXPECT_EQ(r.saves, c.saves);
        if (c.banner != nullptr) EXPECT_EQ(r.core.statusText, c.banner);
        EXPECT_FALSE(onlineRequestsPending(r.queue)) << "offline, the service is not asked";
    }
}

// The skill screen's pointer: the tabs choose a tree, the rows an entry, and the button under them
// acts on the chosen entry: a skill, a major (9 and 10) or the respec (11).
struct SkillPointerCase {
    const char* name;
    std::array<std::int32_t, 2> cursorBefore;
    float x;
    float y;
    std::array<std::int32_t, 2> cursorAfter;
    const char* call;  // what the press asked, nullptr for nothing
};

TEST(StationPresses, TheSkillScreensPointerChoosesAndActsOnTheChosenEntry) {
    const SkillPointerCase cases[] = {
        {"third tab", {1, 5}, 261.0f, 57.0f, {2, 0}, nullptr},
        {"fifth row", {3, 0}, 200.0f, 189.0f, {3, 4}, nullptr},
        {"first major", {0, 2}, 500.0f, 166.0f, {0, 9}, nullptr},
        {"respec row", {0, 2}, 500.0f, 293.0f, {0, 11}, nullptr},
        {"a skill bought", {1, 3}, 500.0f, 328.0f, {1, 3}, "skill 1 3"},
        {"the second major bought", {3, 10}, 500.0f, 328.0f, {3, 10}, "major 3 1"},
        {"the respec", {2, 11}, 500.0f, 328.0f, {2, 11}, "respec"},
    };
    for (const SkillPointerCase& c : cases) {
        SCOPED_TRACE(c.name);
        StationRecords r;
        r.combatLoadout.skillCursor = c.cursorBefore;
        const GameStep step = handleSkillScreenPointer(r.context(), c.x, c.y);
        EXPECT_EQ(r.combatLoadout.skillCursor, c.cursorAfter);
        EXPECT_EQ(callOf(step), c.call == nullptr ? "" : c.call);
    }
}

// While the respec is out its button waits: a press on it asks nothing more, and says why.
TEST(StationPresses, TheRespecButtonPressedWhileTheRespecIsOutAsksNothing) {
    StationRecords r;
    r.combatLoadout.skillCursor = {2, 11};
    const StationContext ctx = r.context();
    const UiControl confirm = skillTreeControls(ctx)[static_cast<std::size_t>(SKILL_CONFIRM_CONTROL)];
    ASSERT_NE(beginChannelRequest(ctx.desk, onlineRequest(OnlineWaitFor::respec, WaitChannel::respec, &confirm)), 0u);
    r.online.statusText.clear();

    EXPECT_EQ(callOf(handleSkillScreenPointer(ctx, 500.0f, 328.0f)), "");
    EXPECT_FALSE(r.online.statusText.empty()) << "a press taken by nothing says why";
    EXPECT_TRUE(skillTreeControls(ctx)[static_cast<std::size_t>(SKILL_CONFIRM_CONTROL)].pending);
}

// Escape closes the screen and buys nothing.
TEST(StationPresses, EscapeClosesTheSkillScreen) {
    StationRecords r;
    r.combatLoadout.skillCursor = {1, 3};
    EXPECT_EQ(callOf(handleSkillScreenKey(r.context(), SDL_SCANCODE_ESCAPE)), "");
    EXPECT_FALSE(r.combatLoadout.skillScreenOpen);
}

}  // namespace station_presses_test
}  // namespace vn
