// Review shots of the safe room hud through the real pass, saved as PNG files.
#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "run_hud_frames.h"
#include "safe_room_hud_frames.h"
#include "shot_fixture.h"

namespace vn {
namespace {

using test::busySafeRoom;
using test::withLocker;
using test::withUpgradeGrid;
using test::withDeploymentMap;
using test::withBuilder;
using test::withTopPanel;
using test::withStation;

using SafeRoomHudShots = test::ShotTest;

// Each shot starts from a frame made by busySafeRoom(), which a helper or a few field writes turn
// into one state of the room. shotScene then runs the frame through withHudControls, draws it and
// saves it under the given name. Frames are values, so a variant copied from another keeps all its
// earlier changes, and editing the first one carries through to the later ones. The second test
// draws panels with a control marked pending, using withPending to find that control in a list the
// frame already holds. File names must stay distinct, since every shot goes to the same output
// folder.
TEST_F(SafeRoomHudShots, HudAndStationPanels) {
    const auto shot = [this](const Scene3DGLFrame& f, const std::string& name) { shotScene(f, name); };
    shot(busySafeRoom(), "safehud_online.png");
    Scene3DGLFrame chatOpen = busySafeRoom();
    chatOpen.shown.chatFolded = false;
    chatOpen.shown.overlayMode = 7;
    shot(chatOpen, "safehud_chat_open.png");
    // The chat alone, folded, unfolded and with the longest draft, whose tail stays in its field.
    Scene3DGLFrame chatFolded = busySafeRoom();
    // Cleared before the two copies below are taken, so the unfolded and long-draft shots have no
    // prompt either.
    chatFolded.promptText.clear();
    shot(chatFolded, "safehud_chat_folded.png");
    Scene3DGLFrame chatUnfolded = chatFolded;
    chatUnfolded.shown.chatFolded = false;
    shot(chatUnfolded, "safehud_chat_unfolded.png");
    Scene3DGLFrame chatLongDraft = chatUnfolded;
    // The two symbols take 4 and 3 bytes in UTF-8, so this draft is 178 bytes but 173 code points.
    // Code that cuts it to fit must count whole code points, or it can split a symbol.
    chatLongDraft.chatInput = std::string(150, 'w') + " \xF0\x9F\x91\x8D\xE2\x9D\xA4 end of a long draft";
    shot(chatLongDraft, "safehud_chat_long_draft.png");
    Scene3DGLFrame offline = busySafeRoom();
    offline.onlineRoom = false;
    // This replaces the whole set of panel flags: those not named here go back to their defaults,
    // whatever busySafeRoom() had switched on.
    offline.shown = ShownPanels{.header = true};
    offline.promptText.clear();
    offline.bannerText = "BASE UPGRADED";
    shot(offline, "safehud_offline.png");
    Scene3DGLFrame invite = busySafeRoom();
    invite.partyInviterName = "VOSS INVITES YOU";
    invite.shown.partyInvite = true;
    shot(invite, "safehud_invite.png");
    Scene3DGLFrame summary = busySafeRoom();
    summary.returnSummaryVisible = true;
    summary.returnExtracted = true;
    summary.returnTotals = {640, 9, 2};
    shot(summary, "safehud_summary.png");
    // Nothing open in the room: the arrows have brought the keys' focus to the top bar's SHOP.
    Scene3DGLFrame topBarKeys = busySafeRoom();
    topBarKeys.topBarControls = test::topBarControlsOf(topBarKeys);
    // Writes the flag on every control rather than only on the match, so a selection made by
    // topBarControlsOf cannot remain beside SHOP.
    for (UiControl& c : topBarKeys.topBarControls) c.selected = c.argument == PANEL_OVERLAY_SHOP;
    shot(topBarKeys, "safehud_top_bar_keys.png");
    shot(withLocker(busySafeRoom()), "safehud_locker.png");
    shot(withUpgradeGrid(busySafeRoom()), "safehud_upgrade_grid.png");
    shot(withDeploymentMap(busySafeRoom()), "safehud_deploy_map.png");
    for (int tool = 0; tool < 4; ++tool) {
        shot(withBuilder(busySafeRoom(), tool), "safehud_builder_" + std::to_string(tool) + ".png");
    }
    Scene3DGLFrame ghost = withBuilder(busySafeRoom(), 1);
    ghost.builderGhost = true;
    ghost.shown.placing = true;
    shot(ghost, "safehud_builder_ghost.png");
    // Panels 5 and 6 are drawn again below with other contents. Panel 2 appears only in the
    // pending shots.
    for (const int id : {1, 5, 6, 7}) {
        shot(withTopPanel(busySafeRoom(), id), "safehud_panel_" + std::to_string(id) + ".png");
    }
    Scene3DGLFrame currency = withTopPanel(busySafeRoom(), 6);
    currency.stationTab = 1;
    // The tab changes after withTopPanel has returned, so the controls are declared again for it.
    // The 6 and the final 1 repeat the panel id and stationTab and must change along with them.
    currency.overlayControls = test::declaredOverlayControls(6, 4, 1);
    const std::array<std::array<const char*, 3>, 4> packages{{{"STARTER", "500 TC", "EUR 4.99"},
                                                              {"CACHE", "1000 +100 BONUS TC", "EUR 9.99"},
                                                              {"VAULT", "2000 +400 BONUS TC", "EUR 19.99"},
                                                              {"HOARD", "5000 +1500 BONUS TC", "EUR 49.99"}}};
    for (UiControl& card : currency.overlayControls) {
        if (card.action != ControlAction::buyCreditPackage) continue;
        // The card's argument is used as an index with no range check, so it must lie between 0
        // and 3. A card with argument 2 becomes VAULT, 2000 +400 BONUS TC, EUR 19.99.
        const auto& [name, credits, price] = packages[static_cast<std::size_t>(card.argument)];
        card.label = name;
        card.value = credits;
        card.detail = price;
    }
    shot(currency, "safehud_panel_6_currency.png");
    // Title chips: a name that fits, two cut at a whole letter (one accented), the worn one marked.
    Scene3DGLFrame titles = withTopPanel(busySafeRoom(), 5);
    // The panel's own title chips go first, otherwise they would share the list with the four
    // added below. Its other controls stay.
    std::erase_if(titles.overlayControls, [](const UiControl& c) { return c.action == ControlAction::equipTitle; });
    // Each accented E is two bytes. A hex escape runs on for as long as hex digits follow, and
    // here the T ends it; a next letter from A to F would be swallowed unless the literal were
    // split.
    const std::array<const char*, 4> names{"RAT", "WASTELAND LEGEND", "\xC3\x89TOILE \xC3\x89TEINTE", "IRON SENTRY"};
    for (int i = 0; i < 4; ++i) {
        // A new control on each pass, so no field carries over from the previous chip. The index i
        // picks the box, the name and the argument together: chip 2 gets box 2, the accented name
        // and argument 2.
        UiControl chip;
        chip.box = RECORDS_TITLE_BUTTONS.box(i);
        chip.label = names[static_cast<std::size_t>(i)];
        chip.action = ControlAction::equipTitle;
        chip.argument = i;
        chip.chosen = i == 1;  // worn
        titles.overlayControls.push_back(chip);
    }
    shot(titles, "safehud_records_title_chips.png");
    shot(withStation(busySafeRoom(), 1, 0), "safehud_station_workbench.png");
    shot(withStation(busySafeRoom(), 2, 0), "safehud_station_fabrication.png");
    shot(withStation(busySafeRoom(), 3, 1), "safehud_station_research.png");
    // Same station as the line above; the last number alone moves from the research page to its
    // archive.
    shot(withStation(busySafeRoom(), 3, 2), "safehud_station_research_archive.png");
    shot(withStation(busySafeRoom(), 5, 0), "safehud_station_loadout.png");
    Scene3DGLFrame style = withStation(busySafeRoom(), 5, 1);
    style.previewVisible = true;
    shot(style, "safehud_station_style_colours.png");
    // The cards' page with the keys' focus on a card other than the chosen one.
    Scene3DGLFrame styleFocus = style;
    styleFocus.stationNumbers[1] = 0;
    // The focus comes to 7, past the end of the four cards, so it is not a plain card index. The
    // chosen 1 and worn 2 do fit within the card list.
    styleFocus.styleLockerControls = test::styleLockerControlsOf(
        {.tab = 0, .cards = {"DEFAULT", "EMBER", "NIGHT OPS", "TIDE"}, .chosen = 1, .worn = 2, .pages = 2, .focus = 4 + 3});
    shot(styleFocus, "safehud_station_style_cards_focus.png");
    Scene3DGLFrame crafted = withStation(busySafeRoom(), 2, 0);
    crafted.bannerText = "FABRICATED // SCOPE MK2 // SENT TO SECURE STASH";
    shot(crafted, "safehud_station_crafted.png");
    // Copied from the crafted frame, so the station and page stay the same and only the banner and
    // the status line differ.
    Scene3DGLFrame refused = crafted;
    refused.bannerText = "FABRICATOR ERROR // NOT ENOUGH SCRAP";
    refused.onlineStatus = "SERVER OK // 42 MS";
    shot(refused, "safehud_station_refused.png");
    Scene3DGLFrame recordsInvite = withTopPanel(busySafeRoom(), 5);
    recordsInvite.partyInviterName = "VOSS INVITES YOU";
    recordsInvite.shown.partyInvite = true;
    recordsInvite.partyInviteControls = test::partyInviteControlsOf(-1);  // the open records take the keys
    shot(recordsInvite, "safehud_records_event_invite.png");
    Scene3DGLFrame ghostParty = withBuilder(busySafeRoom(), 1);
    ghostParty.builderGhost = true;
    // The earlier ghost shot leaves this flag as withBuilder returned it and sets shown.placing
    // instead.
    ghostParty.builderTargetValid = true;
    shot(ghostParty, "safehud_builder_ghost_party.png");
    Scene3DGLFrame locked = withDeploymentMap(busySafeRoom());
    locked.deployState = {3, 0};
    // Declared after deployState is set because the call takes the frame itself. The new list
    // replaces the one from withDeploymentMap, with the last of the three flags off.
    locked.deploymentControls = test::declaredDeploymentMapControls(locked, {true, true, false});
    shot(locked, "safehud_deploy_map_locked.png");
}

// The room's panels with one control's request out: each drawn working, dim with its dots.
Scene3DGLFrame withPending(Scene3DGLFrame f, ControlList Scene3DGLFrame::*list, ControlAction action) {
    // The member pointer says which of the frame's lists to search, so one helper serves every
    // panel. The frame is a copy, leaving the caller's untouched. If no control has the action,
    // the frame comes back with nothing newly marked and no error, and the shot is still saved.
    for (UiControl& c : f.*list) {
        if (c.action == action) {
            c.pending = true;
            // Several controls can share an action, and only the first in list order is to look
            // busy.
            break;
        }
    }
    // Overwrites whatever time the frame had, so all shots made through this helper show the dots
    // at the same step.
    f.sceneTime = 0.4f;  // two of the three dots
    return f;
}

TEST_F(SafeRoomHudShots, PendingLooks) {
    const auto shot = [this](const Scene3DGLFrame& f, const std::string& name) { shotScene(f, name); };
    using F = Scene3DGLFrame;
    shot(withPending(withTopPanel(busySafeRoom(), 7), &F::overlayControls, ControlAction::joinOrLeavePvpQueue),
         "pending_pvp_join_queue.png");
    shot(withPending(withTopPanel(busySafeRoom(), 2), &F::overlayControls, ControlAction::toggleReady),
         "pending_party_ready.png");
    shot(withPending(withTopPanel(busySafeRoom(), 5), &F::overlayControls, ControlAction::claimAchievement),
         "pending_records_claim.png");
    shot(withPending(withTopPanel(busySafeRoom(), 6), &F::overlayControls, ControlAction::buyShopOffer),
         "pending_shop_acquire.png");
    shot(withPending(withUpgradeGrid(busySafeRoom()), &F::stationControls, ControlAction::upgradeModule),
         "pending_upgrade_tile.png");
    Scene3DGLFrame upgrade = withUpgradeGrid(busySafeRoom());
    for (UiControl& c : upgrade.stationControls) {
        // withPending would stop at the first upgradeModule control even if it were a tab. This
        // loop skips tabs and marks every other match, and it leaves sceneTime alone, so the dots
        // follow the frame's own time.
        if (c.action == ControlAction::upgradeModule && c.kind != ControlKind::tab) c.pending = true;
    }
    shot(upgrade, "pending_upgrade_selected.png");
    shot(withPending(withStation(busySafeRoom(), 2, 0), &F::stationControls, ControlAction::craftRecipe),
         "pending_fabricator_recipe.png");
    shot(withPending(withStation(busySafeRoom(), 3, 0), &F::stationControls, ControlAction::runExperiment),
         "pending_research_experiment.png");
    shot(withPending(withDeploymentMap(busySafeRoom()), &F::deploymentControls, ControlAction::deploySelectedWorld),
         "pending_map_deploy.png");
    shot(withPending(withBuilder(busySafeRoom(), 3), &F::builderControls, ControlAction::removePickedDecor),
         "pending_builder_remove.png");
    Scene3DGLFrame skills = test::withSkills(busySafeRoom());
    for (UiControl& c : skills.skillControls) {
        // Only the label changes, so withPending still finds the control by its action.
        if (c.action == ControlAction::confirmSkillEntry) c.label = "CONFIRM RESPEC";
    }
    shot(withPending(skills, &F::skillControls, ControlAction::confirmSkillEntry), "pending_skill_confirm.png");
    Scene3DGLFrame summary = busySafeRoom();
    summary.returnSummaryVisible = true;
    summary.returnExtracted = true;
    summary.returnTotals = {640, 9, 2};
    // withHudControls is called here because withPending searches the summary's list before
    // shotScene gets to make its own call. The summary fields must be set before this. shotScene
    // then passes the marked frame through withHudControls again, so the pending mark has to
    // survive that second pass.
    shot(withPending(test::withHudControls(summary), &F::returnSummaryControls, ControlAction::leaveReturnSummary),
         "pending_summary_continue.png");
}

}  // namespace
}  // namespace vn
