// The room's overlay and style locker presses over the room's own records, without a game object
// or a window: what a press changes, what it hands to another family, and that a press whose
// request is still out sends nothing more.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/panel_codes.h"
#include "game/room/room_context_game.h"
#include "game/room/safe_room_overlays_game.h"
#include "game/room/style_locker_requests_game.h"
#include "game/rules/safe_room/online_entry_style.h"
#include "game/inventory/gear_controls.h"
#include "test_support.h"

namespace vn {
namespace room_presses {

// The records a room context refers to, and outlets that note what reached them.
struct RoomRecords {
    // Members are built in declaration order and destroyed in reverse, so the address is set
    // before client exists and stays set until after it is gone. Keep this member above client.
    test::ScopedEnv api{"VANTREL_API_URL", "http://127.0.0.1:9/api.php"};  // nothing answers there
    OnlineClient client;
    OnlineRequestQueue queue;
    OnlineWaits waits;
    OnlineRuntimeState online;
    FrontendState frontend;
    SafeRoomUiState safeRoomUi;
    GameplayCoreState core;
    CombatLoadoutState combatLoadout;
    DragState drag;
    PvpRuntimeState pvp;
    MissionRuntimeState mission;
    RealtimeClient realtime;
    QuitLeave quitLeave;
    bool playerDowned = false;
    AudioSystem audio;  // never started: its sounds play nowhere
    std::array<std::int32_t, 10> colorsSent{};

    // Starts each test in the world with the online safe room active. A test then opens the
    // overlay it needs through online.openOverlay before it builds its control list.
    RoomRecords() {
        frontend.ui = UiScreen::InWorld;
        core.sceneMode = SceneMode::SafeRoom;
        online.onlineSafeRoomActive = true;
    }

    // The context works on this object's own members, which is how a test sees the effect of a
    // press by reading records afterwards. It must not outlive the records, and the records must
    // not move while it is in use, because the desk's callback also captures this.
    RoomContext context() {
        // A screen change asked for through the desk lands in frontend.ui, and its second argument
        // is dropped. The clock handed over below stands still at 1000, so no test depends on real
        // time.
        ServiceDesk desk{client, queue, waits, online, frontend, [this](UiScreen screen, int) { frontend.ui = screen; }};
        return RoomContext{desk,
                           safeRoomUi,
                           core,
                           combatLoadout,
                           drag,
                           pvp,
                           mission,
                           realtime,
                           quitLeave,
                           playerDowned,
                           audio,
                           colorsSent,
                           [] { return std::uint64_t{1000}; },
                           HudPanel::Overlay,
                           [] {},
                           {},
                           {},
                           {}};
    }
};

// The index of the first control of controls doing action with argument, or -1.
int controlDoing(const ControlList& controls, ControlAction action, std::int64_t argument = 0) {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // Both must match because several controls can share one action. The two PvP mode buttons
        // are both choosePvpMode and differ only in argument, 0 or 1.
        if (controls[i].action == action && controls[i].argument == argument) return static_cast<int>(i);
    }
    // A caller checks for this before it uses the result as an index.
    return -1;
}

TEST(RoomOverlayPresses, PvpModeButtonsChooseTheModeAndTheRankedButtonFlipsRanked) {
    struct Case {
        const char* name;
        ControlAction action;
        std::int64_t argument;
        int modeBefore;
        bool rankedBefore;
        int modeAfter;
        bool rankedAfter;
    };
    // Each case starts from the opposite of the value it expects to change, so a press that did
    // nothing would fail. The other value is checked too: choosing mode 1 with ranked on must
    // leave ranked on.
    const Case cases[] = {
        {"deathmatch chosen", ControlAction::choosePvpMode, 0, 1, false, 0, false},
        {"capture the flag chosen", ControlAction::choosePvpMode, 1, 0, true, 1, true},
        {"ranked switched on", ControlAction::toggleRankedQueue, 0, 1, false, 1, true},
        {"ranked switched off", ControlAction::toggleRankedQueue, 0, 0, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New records for each case keep one press from colouring the next.
        RoomRecords records;
        records.online.openOverlay = PANEL_OVERLAY_PVP;
        records.pvp.queueMode = c.modeBefore;
        records.pvp.queueRanked = c.rankedBefore;
        const RoomContext room = records.context();
        const ControlList controls = safeRoomOverlayControls(room);
        // The index counts only within this list, so the same list goes to pressOverlayControl.
        const int at = controlDoing(controls, c.action, c.argument);
        ASSERT_GE(at, 0);
        pressOverlayControl(room, controls, at);
        EXPECT_EQ(records.pvp.queueMode, c.modeAfter);
        EXPECT_EQ(records.pvp.queueRanked, c.rankedAfter);
        EXPECT_FALSE(onlineRequestsPending(records.queue));  // choosing asks the service nothing
        EXPECT_EQ(records.online.openOverlay, PANEL_OVERLAY_PVP);
    }
}

TEST(RoomOverlayPresses, QueueButtonPressedAgainWhileItsRequestIsOutSendsNothingMore) {
    RoomRecords records;
    records.online.openOverlay = PANEL_OVERLAY_PVP;
    const RoomContext room = records.context();
    for (int press = 0; press < 3; ++press) {
        // The list is built again before each press, so the second and third presses see what the
        // first one left behind. The button must still be listed while its request is out, or the
        // check on at fails.
        const ControlList controls = safeRoomOverlayControls(room);
        const int at = controlDoing(controls, ControlAction::joinOrLeavePvpQueue);
        ASSERT_GE(at, 0);
        EXPECT_EQ(pressOverlayControl(room, controls, at).kind, GameStepKind::none);
    }
    // Three presses leave one request: the first puts it in the queue and the other two add
    // nothing.
    EXPECT_EQ(records.queue.unapplied, 1);
    const ControlList after = safeRoomOverlayControls(room);
    // The button stays in the list but is marked pending, so the screen can tell a waiting button
    // from an idle one.
    EXPECT_TRUE(after[static_cast<std::size_t>(controlDoing(after, ControlAction::joinOrLeavePvpQueue))].pending);
}

TEST(RoomOverlayPresses, CloseShutsTheOverlayWithoutAskingTheService) {
    for (const int overlay : {PANEL_OVERLAY_PVP, PANEL_OVERLAY_RECORDS, PANEL_OVERLAY_SHOP, PANEL_OVERLAY_CHANNELS}) {
        SCOPED_TRACE(overlay);
        RoomRecords records;
        // Each overlay gets its own records, and its close control is looked up by action because
        // its place in the list differs with the overlay's contents.
        records.online.openOverlay = overlay;
        const RoomContext room = records.context();
        const ControlList controls = safeRoomOverlayControls(room);
        const int at = controlDoing(controls, ControlAction::close);
        ASSERT_GE(at, 0);
        pressOverlayControl(room, controls, at);
        EXPECT_EQ(records.online.openOverlay, PANEL_OVERLAY_NONE);
        EXPECT_FALSE(onlineRequestsPending(records.queue));
    }
}

TEST(RoomOverlayPresses, PressesAnotherFamilyAnswersReachItOnceAndDimOnesReachNothing) {
    struct Case {
        const char* name;
        int overlay;
        ControlAction action;
        std::int64_t argument;
        bool handedOn;
        const char* status;  // the status line after the press
    };
    // Each row pairs a kind of press with whether it goes on to another family. The two refused
    // ones differ: a full channel leaves the status line empty, while READY without a party
    // explains itself there.
    const Case cases[] = {
        {"a channel with room", PANEL_OVERLAY_CHANNELS, ControlAction::switchChannel, 2, true, ""},
        {"a full channel", PANEL_OVERLAY_CHANNELS, ControlAction::switchChannel, 3, false, ""},
        {"a party member's row", PANEL_OVERLAY_PARTY, ControlAction::visitPartyMember, 0, true, ""},
        {"READY outside a party", PANEL_OVERLAY_PARTY, ControlAction::toggleReady, 0, false, "NO ACTIVE PARTY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoomRecords records;
        records.online.openOverlay = c.overlay;
        records.client.channel = 1;
        // Each entry is the channel's number, its players and its limit. Channel 2 has 5 of 20 and
        // can be joined, channel 3 has 20 of 20 and is full, and channel 1 is the player's own.
        records.client.channels = {{1, 3, 20}, {2, 5, 20}, {3, 20, 20}};
        // Only the visit case gets a party. The READY case keeps the client's starting state,
        // which is what brings up NO ACTIVE PARTY.
        if (c.action == ControlAction::visitPartyMember) {
            records.client.partyId = 5;
            records.client.partyLeaderId = 9;
            OnlinePartyMember leader;
            leader.id = 9;
            leader.name = "ROOK";
            leader.online = true;
            records.client.partyMembers = {leader};
        }
        const RoomContext room = records.context();
        const ControlList controls = safeRoomOverlayControls(room);
        const int at = controlDoing(controls, c.action, c.argument);
        // Holds for the refused cases as well, since a dim control is still listed and only its
        // press comes to nothing.
        ASSERT_GE(at, 0);
        const GameStep step = pressOverlayControl(room, controls, at);
        // Asserted rather than expected because step.pressed is read below only for a press that
        // was handed on. It must carry the same action and argument, or the other family would act
        // on the wrong channel or member.
        ASSERT_EQ(step.kind == GameStepKind::pressOverlayOfOtherFamily, c.handedOn);
        if (c.handedOn) {
            EXPECT_EQ(step.pressed.action, c.action);
            EXPECT_EQ(step.pressed.argument, c.argument);
        }
        EXPECT_EQ(records.online.statusText, c.status);
        EXPECT_FALSE(onlineRequestsPending(records.queue));  // the other family sends what it sends
    }
}

// The locker's player-skin tab over two owned skins after the default card.
struct LockerRecords : RoomRecords {
    // The base constructor has already put the player in the safe room. These lines open the
    // character station on its style page, at the player-skin tab.
    LockerRecords() {
        core.inventoryOpen = true;
        safeRoomUi.stationPanel = PANEL_CHARACTER;
        safeRoomUi.stationSelection = CHARACTER_PAGE_STYLE;
        safeRoomUi.characterStyle[STYLE_FIELD_TAB] = STYLE_TAB_PLAYER_SKINS;
        client.customization.ownedPlayerSkins = {{11, "shop"}, {12, "event"}};
        // The default look is worn at the start, so equipping skin 12 later is a real change.
        client.customization.playerSkinId = 0;
    }
};

TEST(StyleLockerPresses, CardChosenIsTheOperativeSkinChoiceAndAPageStepStaysOnTheOnlyPage) {
    struct Case {
        ControlAction action;
        std::int64_t argument;
        std::int32_t chosenAfter;
    };
    // Card 0 is the default look (skin 0), then the owned skins in their order.
    const Case cases[] = {
        {ControlAction::chooseStyleCard, 2, 12},
        {ControlAction::chooseStyleCard, 1, 11},
        {ControlAction::chooseStyleCard, 0, 0},
        {ControlAction::chooseStyleCard, 3, 7},  // past the owned ones: nothing chosen
        {ControlAction::pageStep, 1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.argument));
        LockerRecords records;
        // No card gives 7, so a result of 7 proves that the press left the selection alone. Card 2
        // replaces it with 12, while card 3 lies past the three cards (0 to 2) and keeps 7.
        records.safeRoomUi.characterStyle[STYLE_FIELD_SKIN_SELECTION] = 7;
        UiControl pressed;
        pressed.action = c.action;
        pressed.argument = c.argument;
        // The style press takes the control itself, not a list and an index, so the test can offer
        // card 3 although only three cards exist.
        pressStyleControl(records.context(), pressed);
        EXPECT_EQ(records.safeRoomUi.characterStyle[STYLE_FIELD_SKIN_SELECTION], c.chosenAfter);
        // Three cards fill less than one page of nine.
        EXPECT_EQ(records.safeRoomUi.characterStyle[STYLE_FIELD_SKIN_PAGE], 0);
        EXPECT_FALSE(onlineRequestsPending(records.queue));
    }
}

TEST(StyleLockerPresses, EquipPressedAgainWhileItsRequestIsOutSendsNothingMore) {
    LockerRecords records;
    // Skin 12 is owned but not worn, which gives the equip press something to ask for.
    records.safeRoomUi.characterStyle[STYLE_FIELD_SKIN_SELECTION] = 12;
    const RoomContext room = records.context();
    UiControl equip;
    equip.action = ControlAction::equipStyle;
    pressStyleControl(room, equip);
    pressStyleControl(room, equip);
    // The second press finds the first request still out and adds none.
    EXPECT_EQ(records.queue.unapplied, 1);
    // The skin worn changes only with the service's answer.
    EXPECT_EQ(records.client.customization.playerSkinId, 0);
}

}  // namespace room_presses
}  // namespace vn
