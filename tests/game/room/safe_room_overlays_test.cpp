// The social, party, channels, records, shop and PvP overlays' controls: which control a press at a point lands on,
// what it does and whether it takes a press, on both ends of each paged list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/menu_rules.h"
#include "core/panel_codes.h"
#include "core/safe_room_overlay_layout.h"
#include "core/social_overlay_buttons.h"
#include "game/rules/screens/controls.h"
#include "game/rules/game_state.h"
#include "game/rules/safe_room/online_storage_shop.h"
#include "game/social/list_screens.h"
#include "game/room/safe_room_overlays.h"

namespace vn {
namespace {

// What a press at a point reaches: the action and argument, and whether it runs.
struct Reached {
    // The default values stand for a point with no control under it, so a test expects a plain
    // Reached{} on blank panel.
    ControlAction action = ControlAction::none;
    std::int64_t argument = 0;
    bool runs = false;
    // Compares all three fields. A dim control, with its action set and runs false, therefore
    // differs from no control at all, and the tests can tell a refused press from a miss.
    bool operator==(const Reached&) const = default;
};

Reached pressAt(const ControlList& controls, float x, float y) {
    // A negative index means that no box holds the point. It has to be caught before the index is
    // turned into an unsigned one below.
    const int at = controlAt(controls, x, y);
    if (at < 0) return {};
    const UiControl& c = controls[static_cast<std::size_t>(at)];
    // The action and argument are reported even when the control refuses the press, so dim buttons
    // can be checked for what they would have done.
    return {c.action, c.argument, controlTakesPress(controls, at)};
}

// Centres serve for plain hits. Where the exact edge matters, the tests use a box's corners x0,
// y0, x1 and y1 instead.
float cx(const CanvasRect& b) { return (b.x0 + b.x1) / 2; }
float cy(const CanvasRect& b) { return (b.y0 + b.y1) / 2; }

// Holds the lists together with the state that looks at them. A test may change an element
// afterwards, such as achievements[1].completed, and the next control list shows it. Adding
// elements later or copying the whole object would leave the state looking at the wrong storage.
struct Lists {
    std::vector<OnlineChannelInfo> channels;
    std::vector<OnlineAchievement> achievements;
    std::vector<OnlineTitle> titles;
    std::vector<OnlineRequisitionItem> offers;
    // Two packages whatever n is, so the first two cards of the credits page are filled and the
    // third is blank.
    std::vector<OnlineTcPackage> packages{2};
    SafeRoomOverlaysState state;

    // Makes n channels, n achievements and n offers. Numbers start at 1, 10 and 40, so the number
    // of an achievement or offer never equals its row index and a mix-up of the two would show.
    // Seven fill one page of six and leave one entry for the second page.
    explicit Lists(int n) {
        for (int i = 0; i < n; ++i) {
            // The fullness applies to the entry at index 1, so it needs n of at least 2. The
            // others hold 3 of 20.
            channels.push_back({i + 1, i == 1 ? 20 : 3, 20});  // #2 is full
            OnlineAchievement a;
            a.id = 10 + i;
            a.name = "FEAT " + std::to_string(i);
            achievements.push_back(a);
            OnlineRequisitionItem o;
            o.id = 40 + i;
            o.name = "OFFER " + std::to_string(i);
            offers.push_back(o);
        }
        // Always two titles, the first active in its last field and the second not, so the third
        // title chip has nothing to show.
        titles = {OnlineTitle{1, 0, "rat", "RAT", true}, OnlineTitle{2, 0, "vet", "VETERAN", false}};
        // The state is pointed at the vectors only after they are filled, because push_back may
        // move their storage.
        state.channels = channels;
        state.currentChannel = 1;
        state.achievements = achievements;
        state.titles = titles;
        state.offers = offers;
        state.packages = packages;
    }
    ControlList on(int overlay) {
        // Only the overlay is changed here. Pages, selections and flags set by the test stay in
        // force, and the list is built afresh from them on each call.
        state.overlay = overlay;
        return safeRoomOverlayControls(state);
    }
};

constexpr ControlAction STEP = ControlAction::pageStep;

TEST(SafeRoomOverlays, ChannelsRowsPageStepsAndAFullChannel) {
    // Seven channels at six rows a page give two pages, so each page button has one page where it
    // works and one where it is dim.
    Lists seven(7);
    const ControlList first = seven.on(PANEL_OVERLAY_CHANNELS);
    // A full channel takes no switch; the one the player is in, and one with room, do.
    EXPECT_EQ(pressAt(first, cx(SIDE_OVERLAY_LIST.box(0)), cy(SIDE_OVERLAY_LIST.box(0))),
              (Reached{ControlAction::switchChannel, 1, true}));
    // The row is still reached and still names channel 2, but the press does not run.
    EXPECT_EQ(pressAt(first, cx(SIDE_OVERLAY_LIST.box(1)), cy(SIDE_OVERLAY_LIST.box(1))),
              (Reached{ControlAction::switchChannel, 2, false}));
    // On the first page PREV is dim yet present, carrying its step of -1. NEXT carries 1 and runs.
    EXPECT_EQ(pressAt(first, cx(CHANNELS_PREVIOUS_BUTTON), cy(CHANNELS_PREVIOUS_BUTTON)), (Reached{STEP, -1, false}));
    EXPECT_EQ(pressAt(first, cx(CHANNELS_NEXT_BUTTON), cy(CHANNELS_NEXT_BUTTON)), (Reached{STEP, 1, true}));
    EXPECT_EQ(pressAt(first, cx(CHANNELS_CLOSE_BUTTON), cy(CHANNELS_CLOSE_BUTTON)), (Reached{ControlAction::close, 0, true}));
    // The last page shows the seventh channel alone; its other slots are blank.
    seven.state.channelPage = 1;
    const ControlList last = seven.on(PANEL_OVERLAY_CHANNELS);
    // Slot 0 of page 1 is entry 1 * 6 + 0 = 6, which is channel number 7. The argument is the
    // channel's number here, not its index.
    EXPECT_EQ(pressAt(last, cx(SIDE_OVERLAY_LIST.box(0)), cy(SIDE_OVERLAY_LIST.box(0))),
              (Reached{ControlAction::switchChannel, 7, true}));
    // A slot with no channel gives no control at all, unlike a full channel, which gives a dim
    // one.
    EXPECT_EQ(pressAt(last, cx(SIDE_OVERLAY_LIST.box(1)), cy(SIDE_OVERLAY_LIST.box(1))), Reached{});
    EXPECT_EQ(pressAt(last, cx(CHANNELS_PREVIOUS_BUTTON), cy(CHANNELS_PREVIOUS_BUTTON)), (Reached{STEP, -1, true}));
    EXPECT_EQ(pressAt(last, cx(CHANNELS_NEXT_BUTTON), cy(CHANNELS_NEXT_BUTTON)), (Reached{STEP, 1, false}));
    // A page past the list shows its last page.
    seven.state.channelPage = 5;
    // Page 5 of two pages counts as page 1, so slot 0 holds channel 7 again. A list that shrinks
    // while a late page is open thus still shows rows.
    EXPECT_EQ(pressAt(seven.on(PANEL_OVERLAY_CHANNELS), cx(SIDE_OVERLAY_LIST.box(0)), cy(SIDE_OVERLAY_LIST.box(0))),
              (Reached{ControlAction::switchChannel, 7, true}));
}

// Each channel's row says what a press there does: CURRENT on the own one, JOIN where there is
// room, and a full one says so with its count, dim, as it takes no press.
TEST(SafeRoomOverlays, AFullChannelSaysFullWithItsCount) {
    Lists three(3);  // #1 the player's, #2 full, #3 with room
    const ControlList controls = three.on(PANEL_OVERLAY_CHANNELS);
    const struct {
        std::int64_t channel;
        const char* detail;
        bool enabled;
    } rows[] = {{1, "CURRENT", true}, {2, "FULL 20 / 20", false}, {3, "JOIN", true}};
    // At least three and not exactly three, because the page and close buttons are in the same
    // list. Stops the test before the loop could index past the end.
    ASSERT_GE(controls.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].channel);
        // The rows lead the list in channel order, so control i is row i. Putting other controls
        // ahead of them would break this check.
        EXPECT_EQ(controls[i].argument, rows[i].channel);
        EXPECT_EQ(controls[i].detail, rows[i].detail);
        // The player's own row stays enabled although it reads CURRENT. Only the full one is dim.
        EXPECT_EQ(controls[i].enabled, rows[i].enabled);
    }
}

TEST(SafeRoomOverlays, RecordsRowsClaimTitlesAndPages) {
    Lists seven(7);
    // With entry 0 left untouched, the first three achievements cover the three claim states: not
    // done, done but unclaimed, and claimed.
    seven.achievements[1].completed = true;  // due, unclaimed
    seven.achievements[2].completed = true;
    seven.achievements[2].claimed = true;
    struct Case {
        const char* name;
        int page, selection;
        float x, y;
        Reached reached;
    };
    const CanvasRect claim = RECORDS_CLAIM_BUTTON;
    // The claim button carries the chosen index as its argument and runs only for an entry that is
    // completed and not yet claimed: 1 runs, 0 and 2 do not. With nothing chosen it still appears,
    // dim, with -1. Row and title arguments are indexes too, so the second chip gives 1 although
    // that title's number is 2.
    const Case cases[] = {
        {"a row", 0, 0, cx(RECORDS_LIST.box(4)), cy(RECORDS_LIST.box(4)), {ControlAction::chooseAchievement, 4, true}},
        {"claim on a reward due", 0, 1, cx(claim), cy(claim), {ControlAction::claimAchievement, 1, true}},
        {"claim on a reward claimed", 0, 2, cx(claim), cy(claim), {ControlAction::claimAchievement, 2, false}},
        {"claim on one not done", 0, 0, cx(claim), cy(claim), {ControlAction::claimAchievement, 0, false}},
        {"claim with none chosen", 0, -1, claim.x0, claim.y0, {ControlAction::claimAchievement, -1, false}},
        {"the second title chip", 0, 0, cx(RECORDS_TITLE_BUTTONS.box(1)), cy(RECORDS_TITLE_BUTTONS.box(1)),
         {ControlAction::equipTitle, 1, true}},
        {"a chip with no title", 0, 0, cx(RECORDS_TITLE_BUTTONS.box(2)), cy(RECORDS_TITLE_BUTTONS.box(2)), {}},
        {"PREV on the first page", 0, 0, cx(RECORDS_PREVIOUS_BUTTON), cy(RECORDS_PREVIOUS_BUTTON), {STEP, -1, false}},
        {"NEXT on the first page", 0, 0, RECORDS_NEXT_BUTTON.x1, RECORDS_NEXT_BUTTON.y1, {STEP, 1, true}},
        {"the last page's row", 1, 6, cx(RECORDS_LIST.box(0)), cy(RECORDS_LIST.box(0)),
         {ControlAction::chooseAchievement, 6, true}},
        {"a blank slot of the last page", 1, 6, cx(RECORDS_LIST.box(1)), cy(RECORDS_LIST.box(1)), {}},
        {"NEXT on the last page", 1, 6, cx(RECORDS_NEXT_BUTTON), cy(RECORDS_NEXT_BUTTON), {STEP, 1, false}},
        {"PREV on the last page", 1, 6, cx(RECORDS_PREVIOUS_BUTTON), cy(RECORDS_PREVIOUS_BUTTON), {STEP, -1, true}},
        {"CLOSE", 1, 6, cx(RECORDS_CLOSE_BUTTON), cy(RECORDS_CLOSE_BUTTON), {ControlAction::close, 0, true}},
        {"the event box with no event", 0, 0, cx(RECORDS_EVENT_BOX), cy(RECORDS_EVENT_BOX), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Page and selection are set for every case, as the cases share one object and would
        // otherwise inherit the values of the case before.
        seven.state.recordsPage = c.page;
        seven.state.recordsSelection = c.selection;
        EXPECT_EQ(pressAt(seven.on(PANEL_OVERLAY_RECORDS), c.x, c.y), c.reached);
    }
    // The box has no control until an event is shown, as the last case above checks. It is now
    // pressed at a corner to show that the edge counts as inside.
    seven.state.eventShown = true;
    EXPECT_EQ(pressAt(seven.on(PANEL_OVERLAY_RECORDS), RECORDS_EVENT_BOX.x0, RECORDS_EVENT_BOX.y1),
              (Reached{ControlAction::claimSessionEvent, 0, true}));
}

TEST(SafeRoomOverlays, ShopTabsRowsBuyPagesAndCards) {
    Lists seven(7);
    struct Case {
        const char* name;
        int tab, page, selection;
        bool owned, spending;
        float x, y;
        Reached reached;
    };
    const CanvasRect buy = SHOP_BUY_BUTTON;
    const CanvasRect card1 = SHOP_PACKAGE_CARD_ROW.box(1), card2 = SHOP_PACKAGE_CARD_ROW.box(2);
    // The tab decides which controls exist: offer rows, page steps and the buy button on the
    // requisition tab, package cards on the credits tab. CLOSE is on both.
    const int req = SHOP_TAB_REQUISITION, credits = SHOP_TAB_CREDITS;
    // Buying needs a choice on the list, not owned, with no purchase under way. Each refusal case
    // breaks one of these, for example index 7 when seven offers end at 6. The button keeps the
    // chosen index as its argument even when dim. A point that is not a number lands nowhere,
    // since any ordered comparison with it is false.
    const Case cases[] = {
        {"the credits tab", req, 0, 0, false, false, SHOP_TABS[1].x1, SHOP_TABS[1].y1,
         {ControlAction::showShopTab, credits, true}},
        {"a row, to its bottom edge", req, 0, 0, false, false, SHOP_REQUISITION_LIST.box(5).x1,
         SHOP_REQUISITION_LIST.box(5).y1, {ControlAction::chooseShopOffer, 5, true}},
        {"the gap above a row", req, 0, 0, false, false, 300, SHOP_REQUISITION_LIST.box(1).y0 - 2, {}},
        {"buy on a chosen offer", req, 0, 3, false, false, cx(buy), cy(buy), {ControlAction::buyShopOffer, 3, true}},
        {"buy on an owned offer", req, 0, 3, true, false, cx(buy), cy(buy), {ControlAction::buyShopOffer, 3, false}},
        {"buy with none chosen", req, 0, -1, false, false, cx(buy), cy(buy), {ControlAction::buyShopOffer, -1, false}},
        {"buy on a choice off the list", req, 0, 7, false, false, cx(buy), cy(buy),
         {ControlAction::buyShopOffer, 7, false}},
        {"buy while a purchase is out", req, 0, 3, false, true, buy.x0, buy.y0, {ControlAction::buyShopOffer, 3, false}},
        {"PREV on the first page", req, 0, 0, false, false, cx(SHOP_PREVIOUS_BUTTON), cy(SHOP_PREVIOUS_BUTTON),
         {STEP, -1, false}},
        {"NEXT on the first page", req, 0, 0, false, false, cx(SHOP_NEXT_BUTTON), cy(SHOP_NEXT_BUTTON), {STEP, 1, true}},
        {"the last page's one row", req, 1, 6, false, false, cx(SHOP_REQUISITION_LIST.box(0)),
         cy(SHOP_REQUISITION_LIST.box(0)), {ControlAction::chooseShopOffer, 6, true}},
        {"a blank slot of the last page", req, 1, 6, false, false, cx(SHOP_REQUISITION_LIST.box(1)),
         cy(SHOP_REQUISITION_LIST.box(1)), {}},
        {"NEXT on the last page", req, 1, 6, false, false, cx(SHOP_NEXT_BUTTON), cy(SHOP_NEXT_BUTTON), {STEP, 1, false}},
        {"a package card", credits, 0, 0, false, false, card1.x1, card1.y1, {ControlAction::buyCreditPackage, 1, true}},
        {"a card past the packages", credits, 0, 0, false, false, cx(card2), cy(card2), {}},
        {"no buy on the credits page", credits, 0, 3, false, false, cx(buy), cy(buy), {}},
        {"CLOSE on the credits page", credits, 0, 0, false, false, SHOP_CLOSE_BUTTON.x0, SHOP_CLOSE_BUTTON.y0,
         {ControlAction::close, 0, true}},
        {"a blank point of the panel", req, 0, 0, false, false, WIDE_OVERLAY.x0, WIDE_OVERLAY.y0, {}},
        {"not a number", req, 0, 0, false, false, std::nanf(""), 200, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All five fields are written for each case, so an owned offer or a running purchase does
        // not leak into the next one.
        seven.state.shopTab = c.tab;
        seven.state.shopPage = c.page;
        seven.state.shopSelection = c.selection;
        seven.state.chosenOfferOwned = c.owned;
        seven.state.spendingUnderWay = c.spending;
        // The list is kept because it is used twice, for the press and for the buy button's word.
        const ControlList shop = seven.on(PANEL_OVERLAY_SHOP);
        EXPECT_EQ(pressAt(shop, c.x, c.y), c.reached);
        const int at = controlAt(shop, cx(buy), cy(buy));
        // On the credits tab there is no buy button, so at is negative and the word is not
        // checked. Elsewhere the word depends on ownership alone: with nothing chosen, or with a
        // purchase out, the dim button still reads ACQUIRE ITEM.
        if (at >= 0) EXPECT_EQ(shop[static_cast<std::size_t>(at)].label, c.owned ? "OWNED" : "ACQUIRE ITEM");
    }
}

// The queue's word says what a press does; the modes light the one chosen.
TEST(SafeRoomOverlays, ArenaModesRankedSwitchAndQueue) {
    // No channels, achievements or offers are needed, as the arena's controls come from the PvP
    // fields of the state.
    Lists none(0);
    for (const bool queued : {false, true}) {
        none.state.pvpQueued = queued;
        none.state.pvpMode = PVP_MODE_CTF;
        none.state.pvpRanked = true;
        const ControlList arena = none.on(PANEL_OVERLAY_PVP);
        const int queue = controlAt(arena, cx(PVP_QUEUE_BUTTON), cy(PVP_QUEUE_BUTTON));
        ASSERT_GE(queue, 0);
        EXPECT_EQ(arena[static_cast<std::size_t>(queue)].label, queued ? "LEAVE QUEUE" : "JOIN QUEUE");
        // Joining and leaving share one action and argument. Only the label differs, so whoever
        // handles the press has to look at the queued state to know which is meant.
        EXPECT_EQ(pressAt(arena, cx(PVP_QUEUE_BUTTON), cy(PVP_QUEUE_BUTTON)),
                  (Reached{ControlAction::joinOrLeavePvpQueue, 0, true}));
    }
    // The loop's last values still hold here: queued, capture the flag and ranked.
    const ControlList arena = none.on(PANEL_OVERLAY_PVP);
    const int dm = controlAt(arena, cx(PVP_DEATHMATCH_BUTTON), cy(PVP_DEATHMATCH_BUTTON));
    // Pressed at its far corner, and the ranked button below at its near one, so both ends of a
    // box are shown to belong to it.
    const int ctf = controlAt(arena, PVP_CTF_BUTTON.x1, PVP_CTF_BUTTON.y1);
    const int ranked = controlAt(arena, PVP_RANKED_BUTTON.x0, PVP_RANKED_BUTTON.y0);
    // All three lookups must succeed before their results are used as indexes.
    ASSERT_TRUE(dm >= 0 && ctf >= 0 && ranked >= 0);
    EXPECT_EQ(arena[static_cast<std::size_t>(dm)].argument, PVP_MODE_DEATHMATCH);
    EXPECT_FALSE(arena[static_cast<std::size_t>(dm)].chosen);
    EXPECT_TRUE(arena[static_cast<std::size_t>(ctf)].chosen);
    EXPECT_EQ(arena[static_cast<std::size_t>(ranked)].label, "RANKED");
    EXPECT_EQ(pressAt(arena, cx(PVP_CLOSE_BUTTON), cy(PVP_CLOSE_BUTTON)), (Reached{ControlAction::close, 0, true}));
    // Two units below the queue button is already blank panel.
    EXPECT_EQ(pressAt(arena, cx(PVP_QUEUE_BUTTON), PVP_QUEUE_BUTTON.y1 + 2), Reached{});
}

TEST(SafeRoomOverlays, OtherOverlaysAreNotBuiltHere) {
    // The lists are filled, so an empty result comes from the overlay's code and not from a lack
    // of things to show.
    Lists two(2);
    for (const int overlay : {PANEL_OVERLAY_NONE, 4}) {
        EXPECT_TRUE(two.on(overlay).empty()) << overlay;
    }
}

// A control's argument is a plain integer, so the expected button action is converted before it is
// compared.
std::int64_t action(SocialButtonAction a) { return static_cast<std::int64_t>(a); }

// Each control answers from edge to edge of its box: the tabs, the filled rows only, the three
// buttons with the action their word names on the row under the cursor, and CLOSE under them; the
// gaps between them are blank panel.
TEST(SafeRoomOverlays, SocialControlsAnswerOnTheirBoxesAndTheRowUnderTheCursor) {
    std::vector<OnlineFriendInfo> friends(3);
    for (int i = 0; i < 3; ++i) {
        friends[static_cast<std::size_t>(i)].id = 50 + i;
        friends[static_cast<std::size_t>(i)].name = "MATE " + std::to_string(i);
        // Every friend starts as accepted, and two are then changed. Friend 0 is online, friend 1
        // is an incoming request and friend 2 stays accepted but offline, which gives the first
        // button a different answer on each row.
        friends[static_cast<std::size_t>(i)].status = "accepted";
    }
    friends[0].online = true;
    friends[0].channel = 2;
    friends[1].status = "pending";  // a request waiting for this player
    friends[1].incoming = true;
    std::vector<OnlinePlayerInfo> players(6);
    // Friends have the numbers 50 to 52 and players 50 to 55. Player row 0 is therefore a friend,
    // whom ADD refuses, while row 4 is number 54, a stranger who can be added.
    for (int i = 0; i < 6; ++i) players[static_cast<std::size_t>(i)].id = 50 + i;  // the first three are the friends
    SafeRoomOverlaysState s;
    s.overlay = PANEL_OVERLAY_SOCIAL;
    s.friends = friends;
    s.players = players;
    const CanvasRect row0 = SIDE_OVERLAY_LIST.box(0), row2 = SIDE_OVERLAY_LIST.box(2), row3 = SIDE_OVERLAY_LIST.box(3);
    const auto& tab = SOCIAL_OVERLAY_TABS;
    const auto& button = SIDE_OVERLAY_BUTTONS;
    const CanvasRect& close = SOCIAL_OVERLAY_CLOSE_BUTTON;
    // The three buttons share this one action, and the argument alone says which of their deeds is
    // meant.
    const auto left = ControlAction::socialAction;
    // What a button does depends on the tab and on the row under the cursor. The first button
    // invites friend 0, accepts request 1 and adds player 4. MSG is the second button for friends
    // but the third for players. With the cursor at -1 no row is chosen, and MSG is present but
    // dim. The points one or two units off a box check that the gaps answer nothing.
    struct Case {
        const char* name;
        int tab, cursor;
        float x, y;
        Reached reached;
    } cases[] = {
        {"friends tab", SOCIAL_TAB_PLAYERS, -1, tab[0].x0, tab[0].y0, {ControlAction::showSocialTab, SOCIAL_TAB_FRIENDS, true}},
        {"players tab", SOCIAL_TAB_FRIENDS, -1, tab[1].x1, tab[1].y1, {ControlAction::showSocialTab, SOCIAL_TAB_PLAYERS, true}},
        {"a friend's row", SOCIAL_TAB_FRIENDS, -1, row2.x1, row2.y1, {ControlAction::chooseSocialRow, 2, true}},
        {"past the friends", SOCIAL_TAB_FRIENDS, -1, cx(row3), cy(row3), {}},
        {"a player's row", SOCIAL_TAB_PLAYERS, 0, cx(row3), cy(row3), {ControlAction::chooseSocialRow, 3, true}},
        {"between two rows", SOCIAL_TAB_FRIENDS, -1, 500, row0.y1 + 1, {}},
        {"INVITE on an online friend", SOCIAL_TAB_FRIENDS, 0, button[0].x0, button[0].y0,
         {left, action(SocialButtonAction::partyInvite), true}},
        {"VISIT on an online friend", SOCIAL_TAB_FRIENDS, 0, button[2].x1, button[2].y1,
         {left, action(SocialButtonAction::visit), true}},
        {"INVITE on an offline friend", SOCIAL_TAB_FRIENDS, 2, cx(button[0]), cy(button[0]),
         {left, action(SocialButtonAction::partyInvite), false}},
        {"ACCEPT on a request", SOCIAL_TAB_FRIENDS, 1, cx(button[0]), cy(button[0]),
         {left, action(SocialButtonAction::acceptFriend), true}},
        {"MSG with no row chosen", SOCIAL_TAB_FRIENDS, -1, cx(button[1]), cy(button[1]),
         {left, action(SocialButtonAction::whisper), false}},
        {"ADD on a stranger", SOCIAL_TAB_PLAYERS, 4, cx(button[0]), cy(button[0]),
         {left, action(SocialButtonAction::addFriend), true}},
        {"ADD on a friend", SOCIAL_TAB_PLAYERS, 0, cx(button[0]), cy(button[0]),
         {left, action(SocialButtonAction::addFriend), false}},
        {"MSG on a player", SOCIAL_TAB_PLAYERS, 4, button[2].x1, button[2].y0,
         {left, action(SocialButtonAction::whisper), true}},
        {"CLOSE", SOCIAL_TAB_FRIENDS, -1, close.x1, close.y1, {ControlAction::close, 0, true}},
        {"between VISIT and CLOSE", SOCIAL_TAB_FRIENDS, 0, close.x0 + 4, button[2].y1 + 1, {}},
        {"left of CLOSE, below MSG", SOCIAL_TAB_FRIENDS, 0, close.x0 - 2, close.y0 + 2, {}},
        {"between two buttons", SOCIAL_TAB_FRIENDS, 0, button[1].x1 + 1, button[1].y1 - 2, {}},
        {"the panel's corner", SOCIAL_TAB_FRIENDS, 0, SIDE_OVERLAY.x0, SIDE_OVERLAY.y0, {}},
        {"no point", SOCIAL_TAB_FRIENDS, 0, std::nanf(""), 100, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.socialTab = c.tab;
        // Both cursors get the same value, so a case need not say which tab's cursor it means.
        s.friendsCursor = s.playersCursor = c.cursor;
        EXPECT_EQ(pressAt(safeRoomOverlayControls(s), c.x, c.y), c.reached);
    }
}

// Members take the list's rows, as many as there are; invites take their two rows where they are
// drawn, and a fifth member's row covers the first. READY and LEAVE act on a party only.
TEST(SafeRoomOverlays, PartyControlsAnswerWhereTheyAreDrawn) {
    // The entries keep their default values, as the cases here turn on how many there are. Five
    // members reach down to the first invite's row, and three invites are one more than the
    // overlay has rows for.
    std::vector<OnlinePartyMember> members(5);
    std::vector<OnlineInviteInfo> invites(3);
    SafeRoomOverlaysState s;
    s.overlay = PANEL_OVERLAY_PARTY;
    const CanvasRect member0 = SIDE_OVERLAY_LIST.box(0), member1 = SIDE_OVERLAY_LIST.box(1);
    const CanvasRect invite0 = PARTY_OVERLAY_INVITES.box(0), invite1 = PARTY_OVERLAY_INVITES.box(1);
    const auto& button = PARTY_OVERLAY_BUTTONS;
    // Row arguments are indexes into the members or the invites. A party number of 0 means no
    // party: READY and LEAVE are then listed but dim. With five members, the point inside the
    // first invite's row goes to member 4 and not to the invite, so the covering row wins. The
    // third invite has no row, and the place where it would be is blank.
    struct Case {
        const char* name;
        int members, invites;
        std::int64_t party;
        float x, y;
        Reached reached;
    } cases[] = {
        {"a member", 1, 0, 5, member0.x0, member0.y0, {ControlAction::visitPartyMember, 0, true}},
        {"past the members", 1, 0, 5, member1.x0, member1.y0, {}},
        {"an invite's left edge", 0, 1, 0, invite0.x0, invite0.y0 + 2, {ControlAction::acceptPartyInvite, 0, true}},
        {"left of an invite", 0, 1, 0, SIDE_OVERLAY.x0, invite0.y0 + 2, {}},
        {"9 left of an invite", 0, 2, 0, invite1.x0 - 1, cy(invite1), {}},
        {"past the invites", 0, 1, 0, 600, invite1.y0 + 8, {}},
        {"no third invite's row", 0, 3, 0, 600, invite1.y1 + 8, {}},
        {"the second invite", 0, 2, 0, 600, invite1.y0 + 8, {ControlAction::acceptPartyInvite, 1, true}},
        {"a fifth member over an invite", 5, 1, 5, 500, invite0.y0 + 2, {ControlAction::visitPartyMember, 4, true}},
        {"a fifth member's gap over an invite", 5, 1, 5, invite0.x0 - 5, invite0.y0 + 2, {}},
        {"READY in a party", 0, 0, 5, button[0].x0, button[0].y0, {ControlAction::toggleReady, 0, true}},
        {"READY alone", 0, 0, 0, cx(button[0]), cy(button[0]), {ControlAction::toggleReady, 0, false}},
        {"LEAVE in a party", 0, 0, 5, button[1].x1, button[1].y1, {ControlAction::leaveParty, 0, true}},
        {"LEAVE alone", 0, 0, 0, cx(button[1]), cy(button[1]), {ControlAction::leaveParty, 0, false}},
        {"X", 0, 0, 0, button[2].x0, button[2].y0 + 12, {ControlAction::close, 0, true}},
        {"between READY and LEAVE", 0, 0, 5, button[0].x1 + 1, cy(button[0]), {}},
        {"right of the panel", 0, 0, 0, SIDE_OVERLAY.x1 + 1, button[2].y0 + 12, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.partyId = c.party;
        // Each case shows the front part of the full list. The count must not exceed the vector's
        // size, five here and three for invites, because first does not allow more.
        s.partyMembers = std::span<const OnlinePartyMember>(members).first(static_cast<std::size_t>(c.members));
        s.partyInvites = std::span<const OnlineInviteInfo>(invites).first(static_cast<std::size_t>(c.invites));
        EXPECT_EQ(pressAt(safeRoomOverlayControls(s), c.x, c.y), c.reached);
    }
}

// The ready toggle says where the player stands, the same on the party overlay as on the party
// screen: READY once ready, NOT READY before.
TEST(SafeRoomOverlays, TheReadyToggleReadsAsOnThePartyScreen) {
    SafeRoomOverlaysState s;
    s.overlay = PANEL_OVERLAY_PARTY;
    // Both states are given the same party, since READY is dim on the overlay without one.
    s.partyId = 5;
    ListScreensState screen;
    screen.partyId = 5;
    // The result points into the list passed in, so each list below is kept in a variable. A list
    // built inside the call would be gone before its label was read.
    const auto toggleOf = [](const ControlList& controls) {
        return std::find_if(controls.begin(), controls.end(),
                            [](const UiControl& c) { return c.action == ControlAction::toggleReady; });
    };
    for (const auto& [ready, label] : {std::pair{false, "NOT READY"}, std::pair{true, "READY"}}) {
        SCOPED_TRACE(label);
        s.selfReady = ready;
        // The two screens have separate states, so the flag is set in both before either list is
        // built.
        screen.selfReady = ready;
        const ControlList overlay = safeRoomOverlayControls(s);
        const ControlList partyScreen = listScreenControls(UiScreen::Party, screen, 0);
        // Not finding the toggle must end the test here, as the lines below read through the
        // result.
        ASSERT_NE(toggleOf(overlay), overlay.end());
        ASSERT_NE(toggleOf(partyScreen), partyScreen.end());
        EXPECT_EQ(toggleOf(overlay)->label, label);
        EXPECT_EQ(toggleOf(partyScreen)->label, label);
        // Being ready does not dim the toggle, so the player can take it back.
        EXPECT_TRUE(toggleOf(overlay)->enabled);
    }
}

// The keys' focus is on the control the state names and on no other; a focus past the list marks
// none. What is chosen (a tab, a row, a mode) is told apart from it.
TEST(SafeRoomOverlays, TheFocusMarksOneControlOfEachOverlay) {
    for (const int overlay : {PANEL_OVERLAY_SOCIAL, PANEL_OVERLAY_PARTY, PANEL_OVERLAY_CHANNELS, PANEL_OVERLAY_RECORDS,
                              PANEL_OVERLAY_SHOP, PANEL_OVERLAY_PVP}) {
        // A new object for each overlay starts with the state's own focus. The social and party
        // lists are empty in it, yet those overlays still have tabs or buttons to focus.
        Lists three(3);
        // The count is taken before the focus is moved. The loop below relies on the focus not
        // changing how many controls there are.
        const int count = static_cast<int>(three.on(overlay).size());
        ASSERT_GT(count, 0) << overlay;
        // The first control, the last one, and one past the end.
        for (const int focus : {0, count - 1, count}) {
            SCOPED_TRACE(::testing::Message() << "overlay " << overlay << " focus " << focus);
            three.state.focus = focus;
            const ControlList controls = three.on(overlay);
            // Each control is checked, so a second mark would fail as well as a missing one. When
            // focus equals count no i matches it, and all controls must be unmarked.
            for (int i = 0; i < count; ++i) EXPECT_EQ(controls[static_cast<std::size_t>(i)].selected, i == focus) << i;
        }
    }
    Lists three(3);
    // The mode chosen and the control in focus are put on different buttons, so that neither flag
    // can stand in for the other.
    three.state.pvpMode = PVP_MODE_CTF;
    three.state.focus = 0;  // DEATHMATCH
    const ControlList arena = three.on(PANEL_OVERLAY_PVP);
    // DEATHMATCH is first in the list and has the focus without being chosen. The capture the flag
    // button comes second and is chosen without the focus.
    EXPECT_TRUE(arena[0].selected && !arena[0].chosen);
    EXPECT_TRUE(!arena[1].selected && arena[1].chosen);
}

}  // namespace
}  // namespace vn
