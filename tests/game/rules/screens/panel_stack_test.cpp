// Which panel a press belongs to where drawn panels overlap: the topmost shown panel that holds
// the point, or the room when none does. Points are worked out from the boxes' corners by hand.
#include <gtest/gtest.h>

#include <span>

#include "game/rules/screens/panel_stack.h"

namespace vn {
namespace {

// The base record that most room cases start from. The helpers below take a record by value,
// change their own fields and return the copy, so they nest freely:
// withInvite(withBuilder(safeRoom())) leaves no trace in another case. No two of the with...
// helpers write the same field, so their nesting order does not affect the result.
ShownPanels safeRoom() {
    ShownPanels s;
    s.topBar = true;
    s.chat = true;
    s.header = true;
    return s;
}
// Placing is a mode of the open builder, so the builder flag stays set with it. The cases expect
// the tool panel and the preview box to give way to the banner then: (60, 138) falls through to
// None and (500, 100) reaches the party list.
ShownPanels withBuilder(ShownPanels s, bool placing = false) {
    s.builder = true;
    s.placing = placing;
    return s;
}
// The popup box lies partly over the chat and the builder's tool panel, so adding this flag to
// another record tests their order as well as the popup's own bounds.
ShownPanels withInvite(ShownPanels s) {
    s.partyInvite = true;
    return s;
}
// The overlay number is one of the PANEL_OVERLAY_ constants. It decides the shape too: records,
// shop and PvP are wide, social and channels sit at the side, and the two shapes rank differently
// against the popup and the top bar's second row.
ShownPanels withOverlay(ShownPanels s, int overlay) {
    s.overlayMode = overlay;
    return s;
}
// Two rows end the list at y 120, which is why the case at y 121 expects None just past the foot.
ShownPanels withParty(ShownPanels s) {
    s.partyRows = 2;  // 466..628 x 58..120
    return s;
}
// Only the fold flag is set here, so the record passed in must already show the chat. Folding
// keeps the panel in the stack and shrinks its box to the bar.
ShownPanels folded(ShownPanels s) {
    s.chatFolded = true;
    return s;
}
// The foot moves with the line count: nine lines give 86 + 135 = 221 and twelve give 86 + 180 =
// 266. The point (400, 230) sits between the two, so it belongs to the console only in the longer
// form.
ShownPanels withConsole(ShownPanels s, int lines) {
    s.adminConsoleLines = lines;  // 22..618 x 42..(86 + 15 a line)
    return s;
}
// The chatInMission flag selects the lifted chat box. It is separate from the list choice: a case
// that uses this record must also set inMission, or the point is tested against the safe room's
// list.
ShownPanels mission(bool card) {
    ShownPanels s;
    s.chat = true;
    s.chatInMission = true;
    s.runCard = card;
    return s;
}

// Several points sit exactly on a border, because a box holds its own edges: x 288 is still the
// tool panel, y 236 still the card and y 240 already the mission's folded bar. Changing a
// comparison from inclusive to exclusive breaks these rows while the points well inside still
// pass.
TEST(PanelStack, APressBelongsToTheTopmostShownPanelThatHoldsIt) {
    using P = HudPanel;
    // A row pairs a record with the list to stack it by and one canvas point. Where boxes overlap,
    // the point is chosen inside both, so the expected panel proves their order and not just their
    // bounds.
    struct Case {
        const char* name;
        ShownPanels shown;
        bool inMission;
        float x, y;
        HudPanel expected;
    } cases[] = {
        // The builder's tool panel (8..288 x 56..358) over the whole unfolded chat (10..286 x 216..348).
        {"gap between the first two swatches", withBuilder(safeRoom()), false, 60, 138, P::BuilderTools},
        {"the paint page's heading", withBuilder(safeRoom()), false, 40, 118, P::BuilderTools},
        {"the tool panel's right edge beside the chat", withBuilder(safeRoom()), false, 288, 230, P::BuilderTools},
        {"the chat's fold mark under the tool panel", withBuilder(safeRoom()), false, 270, 230, P::BuilderTools},
        {"the chat's last emoji under the tool panel", withBuilder(safeRoom()), false, 270, 330, P::BuilderTools},
        {"the chat's left edge under the tool panel", withBuilder(safeRoom()), false, 10, 300, P::BuilderTools},
        {"the chat under the tool panel", withBuilder(safeRoom()), false, 100, 300, P::BuilderTools},
        {"right of the tool panel", withBuilder(safeRoom()), false, 290, 230, P::None},
        {"the preview box where the paint page has no button", withBuilder(safeRoom()), false, 548, 224,
         P::BuilderPreview},
        {"open floor", withBuilder(safeRoom()), false, 380, 235, P::None},
        {"the title box", withBuilder(safeRoom()), false, 20, 20, P::Header},
        {"a top-bar button", withBuilder(safeRoom()), false, 300, 18, P::TopBar},
        {"between two top-bar buttons", withBuilder(safeRoom()), false, 350, 18, P::None},
        // Placing: the banner (100..450 x 58..92) alone stands for the builder.
        {"the banner while placing", withBuilder(safeRoom(), true), false, 200, 70, P::PlacementBanner},
        {"where the tool panel was, while placing", withBuilder(safeRoom(), true), false, 60, 138, P::None},
        // The invite popup (214..426 x 158..240) over the chat and the builder.
        {"just under ACCEPT over the chat's fold mark", withInvite(safeRoom()), false, 265, 232, P::PartyInvite},
        {"the popup's body over the tool panel", withInvite(withBuilder(safeRoom())), false, 230, 180,
         P::PartyInvite},
        {"the popup's body over the room", withInvite(safeRoom()), false, 400, 170, P::PartyInvite},
        {"the chat beside the popup", withInvite(safeRoom()), false, 150, 300, P::Chat},
        // Overlays: a wide one (180..632 x 40..346) hides the popup and the bar's second row.
        {"a wide overlay over the popup's place", withInvite(withOverlay(safeRoom(), PANEL_OVERLAY_RECORDS)), false,
         300, 200, P::Overlay},
        {"a wide overlay over the bar's second row", withOverlay(safeRoom(), PANEL_OVERLAY_SHOP), false, 300, 42,
         P::Overlay},
        {"the bar's first row over a wide overlay", withOverlay(safeRoom(), PANEL_OVERLAY_PVP), false, 300, 18,
         P::TopBar},
        {"a wide overlay over the chat", withOverlay(safeRoom(), PANEL_OVERLAY_RECORDS), false, 200, 300, P::Overlay},
        // A side one (420..632 x 42..312) lies under the popup and the bar's second row.
        {"the popup's right edge over a side overlay", withInvite(withOverlay(safeRoom(), PANEL_OVERLAY_SOCIAL)),
         false, 424, 200, P::PartyInvite},
        {"the bar's second row over a side overlay", withOverlay(safeRoom(), PANEL_OVERLAY_CHANNELS), false, 430, 45,
         P::TopBar},
        {"between the bar's buttons over a side overlay", withOverlay(safeRoom(), PANEL_OVERLAY_CHANNELS), false, 420,
         45, P::Overlay},
        // The party list, unless the preview box or the party overlay takes its place.
        {"the party list", withParty(safeRoom()), false, 500, 100, P::PartyList},
        {"the party list's foot", withParty(safeRoom()), false, 500, 121, P::None},
        {"the preview box over the party list", withParty(withBuilder(safeRoom())), false, 500, 100,
         P::BuilderPreview},
        {"the party list beside the banner", withParty(withBuilder(safeRoom(), true)), false, 500, 100,
         P::PartyList},
        {"the party overlay in the list's place", withParty(withOverlay(safeRoom(), PANEL_OVERLAY_PARTY)), false, 500,
         100, P::Overlay},
        // The folded chat is its bar (10..286 x 326..348) alone.
        {"the folded bar", folded(safeRoom()), false, 100, 340, P::Chat},
        {"above the folded bar", folded(safeRoom()), false, 100, 300, P::None},
        // The admin console over the bar's second row (282..348 x 32..52 for its first button)
        // and what else it covers; nine lines reach y 221, twelve y 266.
        {"the console over the bar's second row", withConsole(safeRoom(), 9), false, 300, 45, P::AdminConsole},
        {"the bar's first row above the console", withConsole(safeRoom(), 9), false, 300, 18, P::TopBar},
        {"the console over the party list", withConsole(withParty(safeRoom()), 9), false, 500, 100,
         P::AdminConsole},
        {"under nine lines of the console", withConsole(safeRoom(), 9), false, 400, 230, P::None},
        {"the twelve lines' foot", withConsole(safeRoom(), 12), false, 400, 230, P::AdminConsole},
        {"the console over a station panel", [] {
             // Twelve lines span y 42 to 266, so (100, 100) lies in the console as well as the
             // full panel, and the console has to win.
             ShownPanels s = withConsole(safeRoom(), 12);
             s.fullPanel = true;
             return s;
         }(),
         false, 100, 100, P::AdminConsole},
        {"a station panel under the console's foot", [] {
             // The same record as the row above, with the point four units below the console's
             // foot at 266. The press then drops to the full panel beneath it.
             ShownPanels s = withConsole(safeRoom(), 12);
             s.fullPanel = true;
             return s;
         }(),
         false, 100, 270, P::FullPanel},
        // A full panel covers everything.
        {"a station panel over the builder", [] {
             // The point (250, 232) is inside the invite popup, the tool panel and the chat at
             // once, so the full panel must rank above all three to take it.
             ShownPanels s = withInvite(withBuilder(safeRoom()));
             s.fullPanel = true;
             return s;
         }(),
         false, 250, 232, P::FullPanel},
        // A mission: the card (126..514 x 116..236) over the lifted chat (10..286 x 150..282), and
        // clear of its folded bar (10..286 x 240..262).
        {"the card over the chat's fold mark", mission(true), true, 265, 160, P::RunCard},
        {"the card over the chat's lines", mission(true), true, 200, 200, P::RunCard},
        {"the chat left of the card", mission(true), true, 60, 200, P::Chat},
        {"the chat's fold mark with no card", mission(false), true, 265, 160, P::Chat},
        {"the card's foot above the folded bar", folded(mission(true)), true, 200, 236, P::RunCard},
        {"the folded bar's top edge beside the card's foot", folded(mission(true)), true, 200, 240, P::Chat},
        {"the folded bar under the card", folded(mission(true)), true, 200, 250, P::Chat},
        {"the mission's field", mission(true), true, 600, 100, P::None},
        {"the folded bar with no card", folded(mission(false)), true, 200, 250, P::Chat},
        {"above the mission's folded bar", folded(mission(false)), true, 200, 230, P::None},
        // The pack covers the canvas, where the chat lay and the HUD's boxes.
        {"the pack where the chat lay", [] {
             // The chat is cleared by hand because a full panel in a mission takes it down, as the
             // pack case in WhatAFrameShows expects. The point lies within the lifted chat's old
             // box, 150 to 282.
             ShownPanels s = mission(false);
             s.chat = false;
             s.fullPanel = true;
             return s;
         }(),
         true, 60, 200, P::FullPanel},
        // The card stays over the skill tree or the pack opened while it shows.
        {"the card over the skill tree", [] {
             // In the mission's list the card ranks above the full panel. At y 140 the point is
             // above the lifted chat's top edge of 150, so only these two compete for it.
             ShownPanels s = mission(true);
             s.fullPanel = true;
             return s;
         }(),
         true, 200, 140, P::RunCard},
        {"the skill tree beside the card", [] {
             // At x 60 the point is left of the card's edge at 126 and still above the chat, which
             // leaves the full panel as its only holder.
             ShownPanels s = mission(true);
             s.fullPanel = true;
             return s;
         }(),
         true, 60, 140, P::FullPanel},
    };
    // Each row builds its stack afresh from its own record, so rows can be added or reordered
    // without affecting one another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both arms are converted to a span because the conditional operator needs one common type
        // for the two lists.
        const std::span<const HudPanel> order =
            c.inMission ? std::span<const HudPanel>(MISSION_PANELS) : std::span<const HudPanel>(SAFE_ROOM_PANELS);
        // Two steps are under test together: panelStack turns the list and the record into boxes
        // in order, then topmostPanelAt picks the first that holds the point. A wrong answer can
        // come from either, or from a box's corners.
        EXPECT_EQ(topmostPanelAt(panelStack(order, c.shown), c.x, c.y), c.expected);
    }
}

// A panel that is not shown holds no point, however it is listed.
TEST(PanelStack, OnlyShownPanelsAreStacked) {
    // A default record has every panel down, so a full list of candidates must still yield an
    // empty stack.
    const PanelStack none = panelStack(SAFE_ROOM_PANELS, ShownPanels{});
    EXPECT_EQ(none.count, 0u);
    // The ten top-bar buttons; the second row's five go under a wide overlay, which adds itself.
    EXPECT_EQ(panelStack(SAFE_ROOM_PANELS, withOverlay(ShownPanels{.topBar = true}, PANEL_OVERLAY_SHOP)).count, 6u);
    // Each button is stacked as a box of its own and not as one strip. That is why a press at
    // (350, 18), between two buttons, reaches the room in the table above.
    EXPECT_EQ(panelStack(SAFE_ROOM_PANELS, ShownPanels{.topBar = true}).count, 10u);
    // The mission lists neither the top bar nor the builder.
    EXPECT_EQ(topmostPanelAt(panelStack(MISSION_PANELS, withBuilder(safeRoom())), 300, 18), HudPanel::None);
}

// What a frame shows, from the state of the game: each case names the state and the panels it
// brings up; every panel not named stays down.
TEST(PanelStack, WhatAFrameShows) {
    // Only the session flag is raised. The missionScreen flag stays false, and that is what marks
    // this state as a room; the offline room is the plain default state.
    const auto safeRoomState = [] {
        PanelScreenState s;
        s.onlineSafeRoom = true;
        return s;
    };
    // The screen and the session are separate inputs: missionScreen puts up the mission's layout,
    // while onlineMission decides whether there is a chat. Passing false gives an offline run.
    const auto missionState = [](bool online) {
        PanelScreenState s;
        s.missionScreen = true;
        s.onlineMission = online;
        return s;
    };
    // The expected record names just the panels that are up, and the rest keep their defaults.
    // Designated initializers must follow the order in which ShownPanels declares its fields, so
    // moving a field there means reordering these rows.
    struct Case {
        const char* name;
        PanelScreenState state;
        ShownPanels expected;
    } cases[] = {
        {"the online safe room", safeRoomState(), {.topBar = true, .chat = true, .header = true}},
        {"the offline safe room: its title box alone", PanelScreenState{}, {.header = true}},
        {"the admin console before the server snapshot", [&] {
             // With the console open but adminSnapshotLoaded still false, the short form of nine
             // lines is expected; the next row raises that flag and gets twelve.
             PanelScreenState s = safeRoomState();
             s.adminConsoleOpen = true;
             return s;
         }(),
         {.topBar = true, .chat = true, .header = true, .adminConsoleLines = 9}},
        {"the admin console with the server snapshot, offline", [&] {
             // No session flag is set, so the console depends only on being open outside a
             // mission. It comes up beside the title box alone.
             PanelScreenState s;
             s.adminConsoleOpen = true;
             s.adminSnapshotLoaded = true;
             return s;
         }(),
         {.header = true, .adminConsoleLines = 12}},
        {"no admin console in a mission", [&] {
             // Both console flags are up, yet the line count must stay at zero: the mission screen
             // outranks them.
             PanelScreenState s = missionState(true);
             s.adminConsoleOpen = true;
             s.adminSnapshotLoaded = true;
             return s;
         }(),
         {.chat = true, .chatInMission = true}},
        {"a party of one has no list", [&] {
             // The list starts at two members, so one member leaves partyRows at 0 even though
             // inParty is true.
             PanelScreenState s = safeRoomState();
             s.inParty = true;
             s.partyMembers = 1;
             return s;
         }(),
         {.topBar = true, .chat = true, .header = true}},
        {"a party of two lists both", [&] {
             // The smallest party that is listed. The row count equals the member count from here
             // up to the cap of five.
             PanelScreenState s = safeRoomState();
             s.inParty = true;
             s.partyMembers = 2;
             return s;
         }(),
         {.topBar = true, .partyRows = 2, .chat = true, .header = true}},
        {"a party of seven lists five", [&] {
             // Seven members are cut to five rows. The cap matters to presses too, since the
             // list's box grows with partyRows.
             PanelScreenState s = safeRoomState();
             s.inParty = true;
             s.partyMembers = 7;
             return s;
         }(),
         {.topBar = true, .partyRows = 5, .chat = true, .header = true}},
        {"members of a party already left", [&] {
             // The member count can outlast the party, so inParty has to be checked first; three
             // leftover members alone give no rows.
             PanelScreenState s = safeRoomState();
             s.partyMembers = 3;
             return s;
         }(),
         {.topBar = true, .chat = true, .header = true}},
        {"an invite and the folded chat", [&] {
             // Folding leaves the chat flag true and only adds chatFolded, because the folded bar
             // is still a panel that takes presses.
             PanelScreenState s = safeRoomState();
             s.invitePending = true;
             s.chatFolded = true;
             return s;
         }(),
         {.partyInvite = true, .topBar = true, .chat = true, .chatFolded = true, .header = true}},
        {"the builder placing over an overlay", [&] {
             // The record keeps the builder and the overlay up together. It does not settle which
             // one is in front; that is left to the panel list when the stack is built.
             PanelScreenState s = safeRoomState();
             s.builderOpen = true;
             s.builderPlacing = true;
             s.openOverlay = PANEL_OVERLAY_SOCIAL;
             return s;
         }(),
         {.builder = true, .placing = true, .overlayMode = PANEL_OVERLAY_SOCIAL, .topBar = true, .chat = true,
          .header = true}},
        {"an online mission", missionState(true), {.chat = true, .chatInMission = true}},
        {"the mission's chat folded", [&] {
             // The fold choice carries over from the room to the mission, so both chat flags are
             // set and panelBox picks the mission's folded bar.
             PanelScreenState s = missionState(true);
             s.chatFolded = true;
             return s;
         }(),
         {.chat = true, .chatFolded = true, .chatInMission = true}},
        {"downed in an online mission", [&] {
             // Being downed adds the card and leaves the chat up. The overlap between the two is
             // settled by the stack's order.
             PanelScreenState s = missionState(true);
             s.downed = true;
             return s;
         }(),
         {.runCard = true, .chat = true, .chatInMission = true}},
        {"the pack open in a mission covers the chat", [&] {
             // The chat goes down but chatInMission stays true, because that flag follows the
             // mission screen and not whether the chat is shown.
             PanelScreenState s = missionState(true);
             s.inventoryOpen = true;
             return s;
         }(),
         {.fullPanel = true, .chatInMission = true}},
        {"downed with the skill tree open", [&] {
             // The skill tree raises the same fullPanel flag as the pack and hides the chat in the
             // same way, while the card stays up beside it.
             PanelScreenState s = missionState(true);
             s.downed = true;
             s.skillTreeOpen = true;
             return s;
         }(),
         {.fullPanel = true, .runCard = true, .chatInMission = true}},
        {"the trip home failed: no session, no chat", [&] {
             // The card has a second cause besides being downed: a failed trip home raises it on
             // its own, here without any session.
             PanelScreenState s = missionState(false);
             s.homeTripFailed = true;
             return s;
         }(),
         {.runCard = true, .chatInMission = true}},
        {"an offline run has no chat", missionState(false), {.chatInMission = true}},
        // A session's flags may stay up under a match: the match still stops the chat.
        {"an arena match while a co-op session is flagged: no chat", [&] {
             // The onlineMission flag alone would bring up the chat, so pvpMatch has to be tested
             // as a veto and not merely as another kind of session.
             PanelScreenState s = missionState(true);
             s.pvpMatch = true;
             return s;
         }(),
         {.chatInMission = true}},
        {"an arena match while the safe room's session is flagged: no chat", [&] {
             // The other leftover flag: onlineSafeRoom must not bring back the chat, the top bar
             // or the header while a match runs on the mission screen.
             PanelScreenState s = missionState(false);
             s.onlineSafeRoom = true;
             s.pvpMatch = true;
             return s;
         }(),
         {.chatInMission = true}},
        {"downed in an arena match: no card, no chat", [&] {
             // The downed flag raises the card in a mission but not in a match, so the card's
             // condition needs the pvpMatch check as well.
             PanelScreenState s = missionState(false);
             s.pvpMatch = true;
             s.downed = true;
             return s;
         }(),
         {.chatInMission = true}},
        {"the safe room's state under a mission's screen", [&] {
             // Every room input is raised at once under a mission screen. None of the popup,
             // builder, overlay, party list, top bar or header may come through; what is left
             // equals a plain online mission.
             PanelScreenState s = missionState(true);
             s.onlineSafeRoom = true;
             s.invitePending = true;
             s.builderOpen = true;
             s.openOverlay = PANEL_OVERLAY_RECORDS;
             s.inParty = true;
             s.partyMembers = 2;
             return s;
         }(),
         {.chat = true, .chatInMission = true}},
        // The held scoreboard is an arena match's alone.
        {"the scoreboard held in an arena match", [&] {
             // The scoreboard needs both the held key and the match. The next row holds the key
             // without a match and expects nothing.
             PanelScreenState s = missionState(true);
             s.pvpMatch = true;
             s.scoreboardHeld = true;
             return s;
         }(),
         {.chatInMission = true, .scoreboard = true}},
        {"no scoreboard outside a match", [&] {
             PanelScreenState s = missionState(false);
             s.scoreboardHeld = true;
             return s;
         }(),
         {.chatInMission = true}},
    };
    // The state goes through shownPanels alone here; no boxes or points are involved, so a failure
    // lies in the visibility rules and not in the layout.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ShownPanels got = shownPanels(c.state);
        const ShownPanels& e = c.expected;
        // Fields are compared one at a time so that a failure names the panel that differs. A
        // field added to ShownPanels needs its own line here, or these cases pass without looking
        // at it.
        EXPECT_EQ(got.fullPanel, e.fullPanel);
        EXPECT_EQ(got.runCard, e.runCard);
        EXPECT_EQ(got.partyInvite, e.partyInvite);
        EXPECT_EQ(got.builder, e.builder);
        EXPECT_EQ(got.placing, e.placing);
        EXPECT_EQ(got.overlayMode, e.overlayMode);
        EXPECT_EQ(got.topBar, e.topBar);
        EXPECT_EQ(got.partyRows, e.partyRows);
        EXPECT_EQ(got.chat, e.chat);
        EXPECT_EQ(got.chatFolded, e.chatFolded);
        EXPECT_EQ(got.chatInMission, e.chatInMission);
        EXPECT_EQ(got.header, e.header);
        EXPECT_EQ(got.adminConsoleLines, e.adminConsoleLines);
        EXPECT_EQ(got.scoreboard, e.scoreboard);
    }
}

// Esc closes the topmost shown panel that has a CLOSE; with none of them open it pauses (None).
TEST(PanelStack, EscClosesTheTopmostClosablePanel) {
    using P = HudPanel;
    // The chat flag stays up under the full panel, unlike what shownPanels gives for a mission, so
    // the full panel must win by its place in the list.
    ShownPanels pack = safeRoom();
    pack.fullPanel = true;
    ShownPanels packInMission = mission(false);
    packInMission.fullPanel = true;
    // No point is needed, since Esc works from the order alone. For the open builder the expected
    // answer is the preview box and not the tool panel, and while placing it is the banner, so
    // code acting on the result must treat both as the builder.
    struct Case {
        const char* name;
        ShownPanels shown;
        bool inMission;
        HudPanel expected;
    } cases[] = {
        {"nothing open", safeRoom(), false, P::None},
        {"a side overlay", withOverlay(safeRoom(), PANEL_OVERLAY_SOCIAL), false, P::Overlay},
        {"a wide overlay", withOverlay(safeRoom(), PANEL_OVERLAY_PVP), false, P::Overlay},
        {"the records overlay", withOverlay(safeRoom(), PANEL_OVERLAY_RECORDS), false, P::Overlay},
        {"the builder", withBuilder(safeRoom()), false, P::BuilderPreview},
        {"the builder placing", withBuilder(safeRoom(), true), false, P::PlacementBanner},
        {"the pack over an overlay", withOverlay(pack, PANEL_OVERLAY_RECORDS), false, P::FullPanel},
        {"the invite alone has no CLOSE", withInvite(safeRoom()), false, P::None},
        {"the party list and the console have none", withConsole(withParty(safeRoom()), 4), false, P::None},
        {"the invite over an overlay", withInvite(withOverlay(safeRoom(), PANEL_OVERLAY_PVP)), false, P::Overlay},
        {"a mission with nothing open", mission(false), true, P::None},
        {"a mission's downed card", mission(true), true, P::None},
        {"a mission's pack", packInMission, true, P::FullPanel},
    };
    for (const Case& c : cases) {
        const std::span<const HudPanel> order =
            c.inMission ? std::span<const HudPanel>(MISSION_PANELS) : std::span<const HudPanel>(SAFE_ROOM_PANELS);
        // Panels without a CLOSE are skipped and do not stop the search: the invite over an
        // overlay still yields the overlay. None is therefore the answer both for an empty screen
        // and for one showing just such panels.
        EXPECT_EQ(panelEscapeCloses(order, c.shown), c.expected) << c.name;
    }
}

// The walking keys go to the topmost full panel or overlay; the invite card takes them only when
// neither is open, the room's top bar when nothing else is, and the builder keeps its own keys.
TEST(PanelStack, TheWalkingKeysGoToTheOpenedPanelBeforeTheInviteCard) {
    using P = HudPanel;
    ShownPanels pack = safeRoom();
    pack.fullPanel = true;
    // There is no list choice in this table: every row runs through the safe room's list. The
    // mission row gets None because its record has no top bar, overlay or invite to offer.
    struct Case {
        const char* name;
        ShownPanels shown;
        HudPanel expected;
    } cases[] = {
        {"nothing open: the top bar", safeRoom(), P::TopBar},
        {"the top bar under the builder", withBuilder(safeRoom()), P::None},
        {"a mission with nothing open", mission(false), P::None},
        {"the invite alone", withInvite(safeRoom()), P::PartyInvite},
        {"the invite over an overlay", withInvite(withOverlay(safeRoom(), PANEL_OVERLAY_SHOP)), P::Overlay},
        {"the pack over the invite", withInvite(pack), P::FullPanel},
        {"the invite over the builder", withInvite(withBuilder(safeRoom())), P::None},
        {"an overlay alone", withOverlay(safeRoom(), PANEL_OVERLAY_RECORDS), P::Overlay},
    };
    // The builder rows show that None can mean that the keys are taken elsewhere: an open builder
    // withholds them from the top bar and from the invite card alike.
    for (const Case& c : cases) EXPECT_EQ(panelTakingWalkKeys(SAFE_ROOM_PANELS, c.shown), c.expected) << c.name;
}

// The chat entry opens only where its line (16..218 x 322..340, a mission's 66 higher) is seen.
TEST(PanelStack, TheChatEntryOpensOnlyWhereItsLineIsSeen) {
    // A full panel covers the whole canvas, so the entry line is hidden although the chat flag is
    // still true in this record.
    ShownPanels pack = safeRoom();
    pack.fullPanel = true;
    // With the chat down there is no line to see, whatever else is open, so the answer is false on
    // an otherwise clear screen.
    ShownPanels noChat = safeRoom();
    noChat.chat = false;
    // The tool panel (8..288 x 56..358) covers the whole line, hence false. The banner ends at y
    // 92 and the popup at y 240, both above the line's top at 322. In a mission the line's top is
    // 322 - 66 = 256, below the card's foot at 236, so a downed player can still type.
    struct Case {
        const char* name;
        ShownPanels shown;
        bool inMission;
        bool expected;
    } cases[] = {
        {"the room", safeRoom(), false, true},
        {"folded: opening unfolds it", folded(safeRoom()), false, true},
        {"under the builder's tool panel", withBuilder(safeRoom()), false, false},
        {"beside the placement banner", withBuilder(safeRoom(), true), false, true},
        {"under the pack", pack, false, false},
        // The wide overlay covers the line's right end (180..632 x 40..346); the side one does not.
        {"under a wide overlay, which opening closes", withOverlay(safeRoom(), PANEL_OVERLAY_RECORDS), false, true},
        {"beside a side overlay", withOverlay(safeRoom(), PANEL_OVERLAY_SOCIAL), false, true},
        {"beside the invite popup", withInvite(safeRoom()), false, true},
        {"no chat at all", noChat, false, false},
        {"a mission", mission(false), true, true},
        {"a mission's downed card", mission(true), true, true},
    };
    for (const Case& c : cases) {
        const std::span<const HudPanel> order =
            c.inMission ? std::span<const HudPanel>(MISSION_PANELS) : std::span<const HudPanel>(SAFE_ROOM_PANELS);
        // The wide overlay is the exception to plain covering: it overlaps the line from x 180 to
        // 218 and the answer is still true, because opening the entry closes that overlay.
        EXPECT_EQ(chatEntryInSight(order, c.shown), c.expected) << c.name;
    }
}

// The chat's box, for the drawing and the presses alike: the safe room's or a mission's, the
// whole panel or its folded bar, as the frame's record says.
TEST(PanelStack, TheChatsBoxFollowsTheShownRecord) {
    // The two flags are independent, so the four rows cover every combination. The lift differs
    // between the forms: the whole panel rises by 66 (216 to 150), the folded bar by 86 (326 to
    // 240), so one shared offset would misplace one of them.
    struct Case {
        bool inMission, folded;
        CanvasRect box;
    } cases[] = {
        {false, false, {10, 216, 286, 348}},
        {false, true, {10, 326, 286, 348}},
        {true, false, {10, 150, 286, 282}},
        {true, true, {10, 240, 286, 262}},
    };
    for (const Case& c : cases) {
        // The rows have no name of their own, so the trace builds one from the two flags.
        SCOPED_TRACE(::testing::Message() << (c.inMission ? "mission" : "safe room") << (c.folded ? ", folded" : ""));
        // The chat flag itself is left false: the box depends on the fold and mission flags alone,
        // and whether the panel is shown is for panelStack to decide.
        const CanvasRect got = panelBox(HudPanel::Chat, {.chatFolded = c.folded, .chatInMission = c.inMission});
        EXPECT_EQ(got.x0, c.box.x0);
        EXPECT_EQ(got.y0, c.box.y0);
        EXPECT_EQ(got.x1, c.box.x1);
        EXPECT_EQ(got.y1, c.box.y1);
    }
}

}  // namespace
}  // namespace vn
