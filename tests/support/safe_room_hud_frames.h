// Frames with every part of the safe room hud filled in, shared by its display tests
// and the review shots.
#pragma once

#include <SDL3/SDL_opengl.h>
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/builder_codes.h"
#include "core/builder_panel_layout.h"
#include "core/deployment_worlds.h"
#include "core/grid_layout.h"
#include "core/hud_layout.h"
#include "core/object_codes.h"
#include "core/panel_order.h"
#include "core/panel_codes.h"
#include "core/safe_room_overlay_layout.h"
#include "core/social_overlay_buttons.h"
#include "core/ui_control.h"
#include "list_screen_frames.h"
#include "render/hud_canvas.h"
#include "hud_controls_frames.h"
#include "render/renderer3d_gl.h"

namespace vn::test {

// Makes renderer frames from literal values, together with the control lists that go with them.
// Functions that take a frame do so by value and return the changed copy, so they chain:
// busySafeRoom() gives the base and a with... function lays one panel over it. The list builders
// pair layout boxes with a label, an action and an argument, and the with... functions store their
// result in the frame. Builders handed a frame read its state fields, so those fields must be set
// first. Station lists carry the chosen mark in `selected` until one closing pass moves it to
// `chosen`.
inline GameInventoryItem3DGL cellItem(int icon, int count, int melee) {
    GameInventoryItem3DGL it;
    it.icon = icon;
    it.count = count;
    it.meleeIcon = melee;
    return it;
}

// What an online safe room shows with no panel open: its title box, the top bar and the chat,
// folded to its bar unless said otherwise. A frame built by hand says what shows as the game's
// rule would work it out from the state the frame stands for.
inline ShownPanels onlineRoomShown(bool chatFolded = true) {
    // Fields not set here, such as fullPanel, builder, overlayMode and partyRows, keep their
    // ShownPanels defaults; the functions that open a panel set the ones they need on top of this.
    ShownPanels s;
    s.topBar = true;
    s.chat = true;
    s.chatFolded = chatFolded;
    s.header = true;
    return s;
}

// A safe-room frame with most of the HUD switched on.
inline Scene3DGLFrame busySafeRoom() {
    Scene3DGLFrame f;
    f.worldKind = WORLD_KIND_SAFE_ROOM;
    f.gridWidth = 20;
    f.gridHeight = 11;
    f.playerX = 9.0f;
    f.playerZ = 6.5f;
    f.aimZ = -1.0f;
    f.sceneTime = 2.2f;
    f.onlineRoom = true;
    f.shown = onlineRoomShown();
    // Matches the three partyLines entries below. The count and the lines are separate fields, so
    // a change to one needs the other; withTopPanel resets both together.
    f.shown.partyRows = 3;
    f.roomTitle = "KESTREL // SAFE ROOM";
    f.playerLevel = 14;
    f.hudScrap = 5230;
    f.hudValue = 410;
    f.unspentSkillPoints = 2;
    // The hex escapes are UTF-8 bytes, so the chat also carries characters outside ASCII. A \x
    // escape swallows every hex digit after it: text added right behind one that starts with 0-9
    // or a-f must go in a separate adjacent literal.
    f.chatLines = {"[CH 2] VOSS: anyone up for warehouse?", "[CH 2] KESTREL: on my way \xF0\x9F\x91\x8D",
                   "[CH 2] NYX: \xF0\x9F\x94\xA5\xF0\x9F\x94\xA5"};
    f.chatInput = "ready in 5";
    f.chatTyping = true;
    f.partyVisible = true;
    f.partyReady = 1;
    f.partySize = 3;
    f.partyLines = {{"KESTREL", "READY", "", false, true, true},
                    {"VOSS", "LV 9", "", false, true, false},
                    {"NYX", "AWAY", "", false, true, false}};
    f.promptText = "E  OPEN SECURE LOCKER";
    return f;
}

// The item cells a station panel declares over a grid, cell `chosen` lit (-1 for none).
inline void addItemCellsOf(ControlList& out, const GridLayout& grid, ControlAction action, int chosen) {
    // Covers the whole grid, whether or not an item lies in the cell, and appends to what `out`
    // already holds. Since i starts at 0, a `chosen` of -1 matches no cell. The mark goes in as
    // `selected`, so the finished list still has to pass through chosenNotFocused.
    for (int i = 0; i < gridCells(grid); ++i) {
        UiControl c = screenControl(ControlKind::itemCell, gridCellRect(grid, i), "", true, i == chosen);
        c.action = action;
        // The cell's index within its own grid, so two grids in one list repeat the same arguments
        // and only the action tells them apart.
        c.argument = i;
        out.push_back(c);
    }
}

// The station panels' lists mark what is shown or picked as chosen (their keys' focus is
// `selected`): the flags given as `selected` to the builders here, moved over.
inline ControlList chosenNotFocused(ControlList out) {
    // Run this once per list, after the last control is added. It overwrites `chosen`, so a second
    // pass would copy the already cleared `selected` and leave nothing chosen; a `chosen` set
    // earlier by hand is lost in the same way.
    for (UiControl& c : out) {
        c.chosen = c.selected;
        c.selected = false;
    }
    return out;
}

// The character panel's tabs, and on the loadout page its sides, its equipment boxes (named by
// `boxes`, the rest empty) and the shown side's cells, the first chosen.
inline ControlList characterPanelControlsOf(const std::vector<PanelLine3DGL>& boxes, int tab, bool stash = false) {
    // Builds the same control from the same arguments as stationControl further down, so a change
    // to how station controls are made concerns both.
    const auto control = [](ControlKind kind, const CanvasRect& box, const std::string& label, ControlAction action,
                            int argument, bool selected) {
        UiControl c = screenControl(kind, box, label, true, selected);
        c.action = action;
        c.argument = argument;
        return c;
    };
    ControlList out{control(ControlKind::tab, CHARACTER_LOADOUT_TAB, "LOADOUT", ControlAction::showCharacterPage, 0,
                            tab == 0),
                    control(ControlKind::tab, CHARACTER_STYLE_TAB, "STYLE", ControlAction::showCharacterPage, 1,
                            tab == 1)};
    // Any tab other than 0 ends here with just the two tabs; `boxes` and `stash` then have no
    // effect.
    if (tab != 0) return chosenNotFocused(out);
    out.push_back(control(ControlKind::tab, CHARACTER_PACK_SIDE, "PACK", ControlAction::showGearSide, 0, !stash));
    out.push_back(control(ControlKind::tab, CHARACTER_STASH_SIDE, "STASH", ControlAction::showGearSide, 1, stash));
    // Runs over the layout's boxes, not over the given lines: surplus lines are dropped and
    // missing ones give blank boxes. With the two lines withStation passes, boxes 0 and 1 are
    // named and those from 2 on have an empty label and value.
    for (int i = 0; i < EQUIPMENT_BOXES.count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Guards each read of boxes[k] below; the conditionals and && stop before indexing past
        // the end of a short vector.
        const bool named = k < boxes.size();
        out.push_back(control(ControlKind::listRow, EQUIPMENT_BOXES.box(i), named ? boxes[k].text : "",
                              ControlAction::chooseEquipmentBox, i, named && boxes[k].selected));
        out.back().value = named ? boxes[k].value : "";
        out.back().detailLit = named && boxes[k].maxed;
    }
    // Cell 0 is marked on either side without looking at the frame's items, as this builder is not
    // given them.
    if (stash) {
        addItemCellsOf(out, CHARACTER_STASH_GRID, ControlAction::chooseStashCell, 0);
    } else {
        addItemCellsOf(out, CHARACTER_PACK_GRID, ControlAction::choosePackCell, 0);
    }
    return chosenNotFocused(out);
}

// Shows the pack and stash grids side by side with a drag under way. Items and controls are
// appended to what the frame already holds, so it expects a frame whose station lists are still
// empty, as busySafeRoom leaves them.
inline Scene3DGLFrame withLocker(Scene3DGLFrame f) {
    f.shown.fullPanel = true;
    f.stationPanelOpen = true;
    f.stationKind = 6;
    f.scrap = 5230;
    // Eleven pack items with even icons 0 to 20. Item 3 is a stack of 4 and item 5 is the one with
    // a melee icon other than -1, so a stack count and a melee icon both appear among plain single
    // items.
    for (int i = 0; i < 11; ++i) f.stationItems.push_back(cellItem(i * 2, i == 3 ? 4 : 1, i == 5 ? 0 : -1));
    // Twenty-three stash items: 0, 5, 10, 15 and 20 are stacks of 12, the rest single, and item 7
    // carries melee icon 4.
    for (int i = 0; i < 23; ++i) f.stationItems2.push_back(cellItem(i, i % 5 == 0 ? 12 : 1, i == 7 ? 4 : -1));
    // Both grids go into one list, with pack cell 2 marked and no stash cell. The marks are moved
    // to `chosen` only after both are in, because a pass after each grid would wipe the first
    // grid's mark.
    addItemCellsOf(f.stationControls, LOCKER_PACK_GRID, ControlAction::choosePackCell, 2);
    addItemCellsOf(f.stationControls, LOCKER_STASH_GRID, ControlAction::chooseStashCell, -1);
    f.stationControls = chosenNotFocused(f.stationControls);
    f.dragActive = true;
    f.dragFlag = true;
    f.dragPos = {410, 180};
    f.dragItem = {9, 3, -1};
    return f;
}

// Fills the upgrade panel with literal tiles that cover three cases: ready to upgrade, complete
// and locked. Nothing here compares costs with f.scrap, so changing the scrap does not change
// which tiles are enabled; the texts and flags must be kept in agreement by hand.
inline Scene3DGLFrame withUpgradeGrid(Scene3DGLFrame f) {
    f.shown.fullPanel = true;
    f.stationPanelOpen = true;
    f.stationKind = 4;
    f.scrap = 5230;
    // Four tiles as the game declares them (label, value, detail, state, chosen, enabled, complete),
    // the expansion bar and UPGRADE SELECTED; the keys' focus on the fourth tile.
    struct Tile {
        const char *label, *value, *detail, *state;
        bool chosen, enabled, complete;
    };
    const Tile tiles[] = {{"MEDBAY", "LV 2 / 3", "NEEDS 900 SCRAP", "READY TO UPGRADE", true, true, false},
                          {"ARMORY", "LV 3 / 3", "ALL UPGRADES DONE", "COMPLETE", false, false, true},
                          {"GENERATOR", "LV 1 / 3", "NEEDS BASE LV 2", "LOCKED / INSUFFICIENT", false, false, false},
                          {"STORAGE", "LV 1 / 4", "NEEDS 1200 SCRAP", "READY TO UPGRADE", false, true, false}};
    // Replaces the list instead of adding to it, so controls from an earlier station panel do not
    // remain.
    f.stationControls.clear();
    for (int i = 0; i < 4; ++i) {
        const Tile& t = tiles[i];
        UiControl c;
        c.kind = ControlKind::tab;
        c.box = UPGRADE_TILES.box(i);
        c.label = t.label;
        c.value = t.value;
        c.detail = t.detail;
        c.note = t.state;
        c.chosen = t.chosen;
        c.enabled = t.enabled;
        // Depends on completion alone: ARMORY's detail is unlit, while GENERATOR's stays lit
        // although that tile is disabled.
        c.detailLit = !t.complete;
        c.action = ControlAction::upgradeModule;
        c.argument = i;
        // The focus is on tile 3 while tile 0 is the chosen one, so the two marks appear on
        // different tiles. This list sets both fields itself and must not go through
        // chosenNotFocused, which would replace the choice with the focus.
        c.selected = i == 3;
        f.stationControls.push_back(c);
    }
    // Repeats the chosen tile's facts: MEDBAY at LV 2 goes to LV 3 for the same 900 scrap the tile
    // names. If another tile is made the chosen one, these texts need to follow. The kind and
    // argument stay at UiControl's defaults.
    UiControl bar;
    bar.box = UPGRADE_EXPANSION_BAR;
    bar.label = "MEDBAY";
    bar.value = "LV 3 FIELD SURGERY";
    bar.detail = "COST 900 SCRAP";
    bar.action = ControlAction::expandSafeRoom;
    f.stationControls.push_back(bar);
    UiControl button;
    button.box = UPGRADE_BUTTON;
    button.label = "UPGRADE SELECTED";
    // Shares its action with the tiles but sets no argument, so the argument is UiControl's
    // default and not the chosen tile's index.
    button.action = ControlAction::upgradeModule;
    f.stationControls.push_back(button);
    return f;
}

// The controls the game declares for the frame's map: the nodes (the selected world's lit), the
// difficulties (those not in difficultyOpen dim) and the deploy button for the selected world's route.
inline ControlList declaredDeploymentMapControls(const Scene3DGLFrame& f,
                                                 std::array<bool, 3> difficultyOpen = {true, false, false}) {
    // Reads deployState, the route arrays, routeCost and scrap from the frame, so it must be
    // called after those are filled. The order is five nodes, three difficulties, then the deploy
    // button last.
    ControlList out;
    const auto add = [&out](const CanvasRect& box, const char* label, ControlAction action, int argument, bool chosen,
                            bool enabled) {
        UiControl c;
        c.kind = ControlKind::tab;
        c.box = box;
        c.label = label;
        c.action = action;
        c.argument = argument;
        c.chosen = chosen;
        c.enabled = enabled;
        out.push_back(std::move(c));
    };
    // Nodes are enabled even when their route is closed, so a closed world can still be picked;
    // the route's state shows on the deploy button alone.
    for (int i = 0; i < 5; ++i) {
        const auto at = static_cast<std::size_t>(i);
        add(deployNodePickArea(at), DEPLOYMENT_WORLDS[at].shortName, ControlAction::chooseDeployWorld, i,
            i == f.deployState[0], true);
    }
    for (int i = 0; i < 3; ++i) {
        const auto at = static_cast<std::size_t>(i);
        add(DEPLOY_DIFFICULTY_BUTTONS.box(i), DEPLOYMENT_DIFFICULTIES[at], ControlAction::chooseDeployDifficulty, i,
            i == f.deployState[1], difficultyOpen[at]);
    }
    // Keeps an out-of-range world from indexing past the five route entries: -1 becomes 0 and 7
    // becomes 4. The node loop compares the raw value, so with 7 no node is lit while the button
    // speaks for world 4.
    const auto w = static_cast<std::size_t>(std::clamp(f.deployState[0], 0, 4));
    const bool online = f.routeAvailable[w], signal = f.routeSignal[w];
    // Scrap can open a route only when it is neither online nor waiting on its signal, and its
    // routeUnlocked flag is set. Whether there is enough scrap is tested separately, so the price
    // still shows when it can't be paid.
    const bool unlockable = !online && !signal && f.routeUnlocked[w];
    // An open route wins over a signal. With withDeploymentMap's arrays, world 1 gives an enabled
    // DEPLOY, world 2 a disabled WORLD DATA PENDING, world 3 ROUTE LOCKED that is enabled once
    // scrap covers its cost, and world 4 ROUTE LOCKED that stays disabled.
    add(DEPLOY_BUTTON, online ? "DEPLOY" : signal ? "WORLD DATA PENDING" : "ROUTE LOCKED",
        ControlAction::deploySelectedWorld, 0, false, online || (unlockable && f.scrap >= f.routeCost[w]));
    // out.back() is the deploy button here, so this has to come straight after it is added.
    if (unlockable) out.back().detail = "UNLOCK " + std::to_string(f.routeCost[w]) + " SCRAP";
    return out;
}

// The controls the game declares for the frame's builder state: the tabs, the page's swatches,
// module tiles or decor rows (decorRows), the bottom buttons, then the preview's action
// or the question's answers (YES chosen when `yesChosen`, else NO). REMOVE and MOVE SELECTED take
// a press with a decor picked.
inline ControlList declaredBuilderControls(const Scene3DGLFrame& f, const std::vector<PanelLine3DGL>& decorRows = {},
                                           bool yesChosen = false) {
    // Reads builderSelection, builderItem and builderQuestion from the frame, so these must be set
    // before the call. It sets `chosen` directly and needs no pass through chosenNotFocused.
    ControlList out;
    const auto add = [&out](const CanvasRect& box, std::string label, ControlAction action, std::int64_t argument = 0,
                            bool chosen = false, bool enabled = true) {
        UiControl c;
        c.box = box;
        c.label = std::move(label);
        c.action = action;
        c.argument = argument;
        c.chosen = chosen;
        c.enabled = enabled;
        out.push_back(std::move(c));
    };
    // Entry 5 of builderSelection is the open tool; entries 0 and 4, used below, are the lit
    // swatch and module tile. A builderItem of 0 means no decor is picked.
    const int tool = f.builderSelection[5];
    const bool picked = f.builderItem != 0;
    for (std::size_t i = 0; i < BUILDER_TOOLS.size(); ++i) {
        const int t = static_cast<int>(i);
        add(BUILDER_TOOL_TABS[i], BUILDER_TOOLS[i], ControlAction::chooseBuilderTool, t, t == tool);
    }
    // At most one page is added. A tool that is none of these three gets no page controls, only
    // the tabs and the buttons below.
    if (tool == BUILDER_TOOL_PAINT) {
        for (int i = 0; i < BUILDER_SWATCHES.count; ++i) {
            add(BUILDER_SWATCHES.box(i), "", ControlAction::chooseFloorColor, i, i == f.builderSelection[0]);
        }
    } else if (tool == BUILDER_TOOL_MODULES) {
        for (int i = 0; i < BUILDER_MODULE_TILES.count; ++i) {
            add(BUILDER_MODULE_TILES.box(i), BUILDER_MODULE_NAMES[static_cast<std::size_t>(i)],
                ControlAction::chooseBuilderModule, i, i == f.builderSelection[4]);
        }
    } else if (tool == BUILDER_TOOL_DECOR) {
        // Rows beyond what the page can show are dropped, and fewer lines give fewer rows instead
        // of blank ones. The argument is the row on the page, not an identifier of the decor.
        for (int k = 0; k < std::min(static_cast<int>(decorRows.size()), BUILDER_DECOR_ROWS.count); ++k) {
            const PanelLine3DGL& line = decorRows[static_cast<std::size_t>(k)];
            add(BUILDER_DECOR_ROWS.box(k), line.text, ControlAction::chooseDecorRow, k, line.selected);
            out.back().value = line.value;
        }
    }
    add(BUILDER_ROTATE_BUTTON, "ROTATE", ControlAction::rotateBuilderPiece);
    add(BUILDER_SNAP_BUTTON, "SNAP", ControlAction::stepBuilderSnap);
    add(BUILDER_REMOVE_BUTTON, "REMOVE", ControlAction::removePickedDecor, 0, false, picked);
    add(BUILDER_CLOSE_BUTTON, "CLOSE", ControlAction::close);
    // An open question takes the place of the action button, so the two are not declared together.
    // One of the two answers is always chosen, and with yesChosen left out it is NO.
    if (!f.builderQuestion.empty()) {
        add(BUILDER_QUESTION_YES, "YES", ControlAction::answerExpansion, 1, yesChosen);
        add(BUILDER_QUESTION_NO, "NO", ControlAction::answerExpansion, 0, !yesChosen);
    } else if (builderActionLabel(tool) != nullptr) {
        // The condition above has ruled out a null label, which must not reach the std::string
        // parameter. The button is disabled in one case only: the select tool with nothing picked.
        add(BUILDER_ACTION_BUTTON, builderActionLabel(tool), ControlAction::startBuilderPlacement, 0, false,
            tool != BUILDER_TOOL_SELECT || picked);
    }
    return out;
}

// World 1 is selected and its route is available, so the button reads DEPLOY and is enabled; the
// third difficulty is closed and stays dim. The controls are built last because they are worked
// out from the fields set before them.
inline Scene3DGLFrame withDeploymentMap(Scene3DGLFrame f) {
    f.shown.fullPanel = true;
    f.deployPanelOpen = true;
    f.deployState = {1, 1};
    f.routeAvailable = {true, true, false, false, false};
    f.routeSignal = {true, true, true, false, false};
    f.routeUnlocked = {true, true, true, true, false};
    f.deploymentControls = declaredDeploymentMapControls(f, {true, true, false});
    return f;
}

// Opens the builder on `tool` without setting fullPanel, unlike the station panels. The same decor
// rows are passed for every tool, but they enter the list only when the decor page is the open
// one.
inline Scene3DGLFrame withBuilder(Scene3DGLFrame f, int tool) {
    f.shown.builder = true;
    f.builderSelection = {6, 0, 2, 1, 3, tool};
    // Tool 3 is the one that gets a picked decor, which enables REMOVE. With the others the item
    // is 0 and REMOVE is declared disabled.
    f.builderItem = tool == 3 ? 4097 : 0;
    f.builderControls = declaredBuilderControls(f, {{"CRATE STACK", "x3", "", false, true, false},
                                                    {"HOLO GLOBE", "x1", "", true, true, false},
                                                    {"WALL SCREEN", "x2", "", false, true, false}});
    return f;
}

// A control as the game declares one, enabled.
inline UiControl overlayControl(ControlKind kind, const CanvasRect& box, std::string label, ControlAction action,
                                std::int64_t argument = 0) {
    // Designated initializers must follow the order in which UiControl declares its members.
    // Members not named here, `enabled` and `chosen` among them, take UiControl's own defaults.
    return UiControl{.kind = kind, .box = box, .label = std::move(label), .action = action, .argument = argument};
}

// The social overlay's controls as the game declares them, every one enabled: the tab shown,
// `rows` rows "ROW0".. with the state "D", and the button set's words.
inline ControlList socialOverlayControls(int rows, int tab = SOCIAL_TAB_FRIENDS,
                                         std::int32_t set = SOCIAL_BUTTONS_FRIEND) {
    ControlList out;
    // The tab code serves as index into the tab boxes and as the control's argument, so both codes
    // must be valid indices of that array.
    for (const int code : {SOCIAL_TAB_FRIENDS, SOCIAL_TAB_PLAYERS}) {
        out.push_back(overlayControl(ControlKind::tab, SOCIAL_OVERLAY_TABS[static_cast<std::size_t>(code)],
                                     code == SOCIAL_TAB_FRIENDS ? "FRIENDS" : "PLAYERS", ControlAction::showSocialTab,
                                     code));
        out.back().chosen = code == tab;
    }
    // Capped at the rows the layout has, so a larger `rows` does not ask for boxes outside the
    // list; 0 or less gives no rows.
    for (int i = 0; i < std::min(rows, SIDE_OVERLAY_LIST.count); ++i) {
        out.push_back(overlayControl(ControlKind::listRow, SIDE_OVERLAY_LIST.box(i), "ROW" + std::to_string(i),
                                     ControlAction::chooseSocialRow, i));
        out.back().detail = "D";
    }
    for (int k = 0; k < 3; ++k) {
        // The words and the action code come from the button set, so another `set` changes both
        // while the three boxes stay. All three controls share ControlAction::socialAction, and
        // the argument tells them apart.
        const SocialButton& b = socialOverlayButton(set, k);
        out.push_back(overlayControl(ControlKind::button, SIDE_OVERLAY_BUTTONS[static_cast<std::size_t>(k)], b.label,
                                     ControlAction::socialAction, static_cast<std::int64_t>(b.action)));
    }
    out.push_back(overlayControl(ControlKind::button, SOCIAL_OVERLAY_CLOSE_BUTTON, "CLOSE", ControlAction::close));
    return out;
}

// The party overlay's controls, every one enabled: the invites from `inviters` on their rows,
// `members` rows "ROW0".., READY, LEAVE and X.
inline ControlList partyOverlayControls(int members, const std::vector<std::string>& inviters = {}) {
    // Invites come first, then members, then the three buttons. Both row groups count their
    // arguments from 0, so a reader of the list has to go by the action as well as the argument.
    ControlList out;
    // The explicit template argument brings the vector's size and the layout's count to one type,
    // which std::min requires. Invites beyond the count are left out.
    for (std::size_t i = 0; i < std::min<std::size_t>(inviters.size(), PARTY_OVERLAY_INVITES.count); ++i) {
        out.push_back(overlayControl(ControlKind::listRow, PARTY_OVERLAY_INVITES.box(static_cast<int>(i)),
                                     "INVITE // " + inviters[i], ControlAction::acceptPartyInvite,
                                     static_cast<std::int64_t>(i)));
        out.back().value = "CLICK TO JOIN";
    }
    for (int i = 0; i < std::min(members, SIDE_OVERLAY_LIST.count); ++i) {
        out.push_back(overlayControl(ControlKind::listRow, SIDE_OVERLAY_LIST.box(i), "ROW" + std::to_string(i),
                                     ControlAction::visitPartyMember, i));
        out.back().detail = "D";
    }
    out.push_back(overlayControl(ControlKind::button, PARTY_OVERLAY_BUTTONS[0], "READY", ControlAction::toggleReady));
    out.push_back(overlayControl(ControlKind::button, PARTY_OVERLAY_BUTTONS[1], "LEAVE", ControlAction::leaveParty));
    out.push_back(overlayControl(ControlKind::button, PARTY_OVERLAY_BUTTONS[2], "X", ControlAction::close));
    return out;
}

// The controls the game declares for the social (1), party (2), channels (3), records (5), shop (6)
// and PvP (7) overlays, every one enabled: `rows` list rows "ROW0".. (value "V", detail "D"; on
// the shop's credits page package cards), and the shop's page `shopTab`.
inline ControlList declaredOverlayControls(int id, int rows, int shopTab = 0) {
    ControlList out;
    const auto button = [&out](const CanvasRect& box, const char* label, ControlAction action, std::int64_t arg = 0) {
        out.push_back(overlayControl(ControlKind::button, box, label, action, arg));
    };
    // Ids without a case, 4 among them, return an empty list. Cases 1 and 2 leave at once with
    // their own builders' lists, the others fill `out`.
    switch (id) {
        case 1: return socialOverlayControls(rows);
        case 2: return partyOverlayControls(rows);
        case 3:
            for (int i = 0; i < std::min(rows, SIDE_OVERLAY_LIST.count); ++i) {
                // The argument counts from 1 while rows count from 0: ROW0 switches to channel 1.
                // These rows are given a detail but no value.
                UiControl row = overlayControl(ControlKind::listRow, SIDE_OVERLAY_LIST.box(i), "ROW" + std::to_string(i),
                                               ControlAction::switchChannel, i + 1);
                row.detail = "D";
                out.push_back(std::move(row));
            }
            button(CHANNELS_PREVIOUS_BUTTON, "PREV", ControlAction::pageStep, -1);
            button(CHANNELS_NEXT_BUTTON, "NEXT", ControlAction::pageStep, 1);
            button(CHANNELS_CLOSE_BUTTON, "CLOSE", ControlAction::close);
            break;
        case 5:
            for (int i = 0; i < std::min(rows, RECORDS_LIST.count); ++i) {
                out.push_back(overlayControl(ControlKind::listRow, RECORDS_LIST.box(i), "ROW" + std::to_string(i),
                                             ControlAction::chooseAchievement, i));
                out.back().value = "V";
                out.back().detail = "D";
            }
            button(RECORDS_CLAIM_BUTTON, "CLAIM REWARD", ControlAction::claimAchievement);
            button(RECORDS_PREVIOUS_BUTTON, "PREV", ControlAction::pageStep, -1);
            button(RECORDS_NEXT_BUTTON, "NEXT", ControlAction::pageStep, 1);
            button(RECORDS_CLOSE_BUTTON, "CLOSE", ControlAction::close);
            break;
        case 6:
            out.push_back(overlayControl(ControlKind::tab, SHOP_TABS[0], "COSMETICS", ControlAction::showShopTab, 0));
            out.push_back(overlayControl(ControlKind::tab, SHOP_TABS[1], "TESSARK CREDITS", ControlAction::showShopTab, 1));
            // Relies on the two tabs being the first entries of `out`. Any shopTab other than 0
            // counts as the credits page.
            out[static_cast<std::size_t>(shopTab == 0 ? 0 : 1)].chosen = true;
            // The cap depends on the page, since the offers and the package cards have different
            // counts. An offer row only chooses an item, whereas a package card is itself the
            // button that buys.
            for (int i = 0; i < std::min(rows, shopTab == 0 ? SHOP_REQUISITION_LIST.count : SHOP_PACKAGE_CARDS); ++i) {
                const bool offer = shopTab == 0;
                out.push_back(overlayControl(offer ? ControlKind::listRow : ControlKind::button,
                                             offer ? SHOP_REQUISITION_LIST.box(i) : SHOP_PACKAGE_CARD_ROW.box(i),
                                             "ROW" + std::to_string(i),
                                             offer ? ControlAction::chooseShopOffer : ControlAction::buyCreditPackage, i));
                out.back().value = "V";
                out.back().detail = "D";
            }
            // The credits page has no ACQUIRE ITEM button and no paging, as its cards buy
            // directly.
            if (shopTab == 0) {
                button(SHOP_BUY_BUTTON, "ACQUIRE ITEM", ControlAction::buyShopOffer);
                button(SHOP_PREVIOUS_BUTTON, "PREV", ControlAction::pageStep, -1);
                button(SHOP_NEXT_BUTTON, "NEXT", ControlAction::pageStep, 1);
            }
            button(SHOP_CLOSE_BUTTON, "CLOSE", ControlAction::close);
            break;
        case 7:
            button(PVP_DEATHMATCH_BUTTON, "DEATHMATCH", ControlAction::choosePvpMode, 0);
            // Marks DEATHMATCH through out.back(), so it must stay before the next button is
            // added. This overlay takes no notice of `rows`.
            out.back().chosen = true;
            button(PVP_CTF_BUTTON, "CAPTURE THE FLAG", ControlAction::choosePvpMode, 1);
            out.push_back(overlayControl(ControlKind::toggle, PVP_RANKED_BUTTON, "UNRANKED",
                                         ControlAction::toggleRankedQueue));
            button(PVP_QUEUE_BUTTON, "JOIN QUEUE", ControlAction::joinOrLeavePvpQueue);
            button(PVP_CLOSE_BUTTON, "CLOSE", ControlAction::close);
            break;
        default: break;
    }
    return out;
}

// Puts one overlay over the safe room. The party list is emptied in all three places that describe
// it, the row count, the lines and the visible flag, so none of them contradicts the others.
inline Scene3DGLFrame withTopPanel(Scene3DGLFrame f, int id) {
    f.shown.overlayMode = id;
    f.shown.partyRows = 0;
    f.partyLines.clear();
    f.partyVisible = false;
    // The starting list, with no rows. Cases 1, 5 and 6 build it again with two rows, case 7 keeps
    // it, and an id without a case keeps it too and gets no texts of its own.
    f.overlayControls = declaredOverlayControls(id, 0);
    switch (id) {
        case 1:
            f.overlayTitle = "FRIENDS // 2 ONLINE";
            f.overlaySubtitle = "CLICK A NAME TO SELECT";
            f.overlayControls = socialOverlayControls(2);
            for (UiControl& c : f.overlayControls) {
                // Rows are recognised by their action, so tabs and buttons in the same list keep
                // their words. Argument 0 is the first row, which gets the lit and chosen look;
                // the second shows the plain one.
                if (c.action != ControlAction::chooseSocialRow) continue;
                const bool first = c.argument == 0;
                c.label = first ? "VOSS" : "NYX";
                c.detail = first ? "ONLINE" : "OFFLINE";
                c.detailLit = first;
                c.chosen = first;
            }
            break;
        case 5:
            f.overlayTitle = "RECORDS // SEASON 3";
            f.overlaySubtitle = "ACHIEVEMENTS AND EVENTS";
            f.overlayControls = declaredOverlayControls(id, 2);
            for (UiControl& c : f.overlayControls) {
                // Only the two achievement rows are reworded. The first stands for a finished one
                // with its reward, the second for one in progress with an empty value.
                if (c.action != ControlAction::chooseAchievement) continue;
                const bool first = c.argument == 0;
                c.label = first ? "FIRST EXTRACTION" : "WARDEN SLAYER";
                c.value = first ? "REWARD: 200 SCRAP" : "";
                c.detail = first ? "DONE" : "2 / 5";
                c.chosen = first;
            }
            // RECRUIT and the worn VETERAN.
            for (int i = 0; i < 2; ++i) {
                f.overlayControls.push_back(overlayControl(ControlKind::button, RECORDS_TITLE_BUTTONS.box(i),
                                                           i == 0 ? "RECRUIT" : "VETERAN", ControlAction::equipTitle, i));
                f.overlayControls.back().chosen = i == 1;
            }
            // The event's box is the claim's control, as the game declares it while an event shows.
            f.overlayControls.push_back(
                overlayControl(ControlKind::button, RECORDS_EVENT_BOX, "", ControlAction::claimSessionEvent));
            f.recordVisible = true;
            f.recordTitle = "SIGNAL HUNT // WEEK 2";
            // Progress equals the goal, in step with recordClaimable and the claim text below. The
            // flag is set by hand and is not worked out from the numbers.
            f.recordProgress = 5000;
            f.recordGoal = 5000;
            f.recordClaimable = true;
            f.recordText = "CLAIM REWARD";
            f.entryText = "NEON VISOR";
            f.entryDetail = "PLAYER SKIN";
            f.previewVisible = true;
            break;
        case 6:
            f.overlayControls = declaredOverlayControls(id, 2);
            for (UiControl& c : f.overlayControls) {
                // Both rows are offers, since the list is built for shopTab 0. The entry fields
                // below describe the first, chosen row: EMBER RIFLE and its price of 600 appear in
                // both places and must change together.
                if (c.action != ControlAction::chooseShopOffer) continue;
                const bool first = c.argument == 0;
                c.label = first ? "EMBER RIFLE" : "NIGHT OPS";
                c.value = first ? "WEAPON SKIN" : "PLAYER SKIN";
                c.detail = first ? "600 TC" : "1300 TC";
                c.chosen = first;
            }
            f.entryTitle = "weapon_skin";
            f.entryText = "EMBER RIFLE";
            f.entryDetail = "A RIFLE WRAP FORGED IN THE CORE AND COOLED IN ASH";
            f.entryValues = {600, 0};
            f.onlineValue = 2450;
            f.previewVisible = true;
            f.previewWeapon = true;
            break;
        case 7:
            f.overlayTitle = "PVP ARENA";
            f.overlaySubtitle = "SEASON 1 // RANKED";
            f.overlayLines2 = {{"RATING 1240", "RANK 88", "", false, true, false},
                               {"QUEUE: 3 PLAYERS", "EST. 40 S", "SEASON ENDS IN 9 DAYS", false, true, false},
                               {"TOP 100", "", "RED VISOR", false, true, true}};
            break;
        default:
            break;
    }
    return f;
}

// A station panel's control as the frame declares it, enabled.
inline UiControl stationControl(ControlKind kind, const CanvasRect& box, const std::string& label, ControlAction action,
                                int argument, bool selected) {
    // Made enabled; callers clear `enabled` afterwards where a control should be dim. `selected`
    // here means picked or shown, and it is moved to `chosen` when the calling builder finishes
    // its list.
    UiControl c = screenControl(kind, box, label, true, selected);
    c.action = action;
    c.argument = argument;
    return c;
}

// The fabricator's controls for a frame: its two books, the lines as the shown book's recipe rows,
// and on the lunar book its first page lit.
inline ControlList fabricatorControlsOf(const std::vector<PanelLine3DGL>& lines, bool lunar) {
    // The book's tabs come first, then a row for each line, then the page tabs on the lunar book
    // only. `lunar` also decides which row layout and which craft action the lines get.
    ControlList out{stationControl(ControlKind::tab, FABRICATOR_STANDARD_TAB, "STANDARD", ControlAction::showFabricatorBook, 0,
                            !lunar),
                    stationControl(ControlKind::tab, FABRICATOR_LUNAR_TAB, "LUNAR TECH", ControlAction::showFabricatorBook, 1,
                            lunar)};
    // The number of lines is not capped by the layout's row count here, so the caller passes no
    // more than one page of recipes. A line's `selected` is not used: recipe rows are not marked
    // as chosen.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int k = static_cast<int>(i);
        UiControl row = stationControl(ControlKind::listRow, lunar ? LUNAR_RECIPE_ROWS.box(k) : FABRICATOR_RECIPE_ROWS.box(k),
                                lines[i].text, lunar ? ControlAction::craftLunarRecipe : ControlAction::craftRecipe, k,
                                false);
        row.value = lines[i].value;
        row.detail = lines[i].detail;
        row.enabled = lines[i].enabled;
        out.push_back(row);
    }
    if (lunar) {
        const ControlAction page = ControlAction::showLunarPage;
        out.push_back(stationControl(ControlKind::tab, FABRICATOR_LUNAR_PAGE0, "PAGE 1", page, 0, true));
        out.push_back(stationControl(ControlKind::tab, FABRICATOR_LUNAR_PAGE1, "PAGE 2", page, 1, false));
    }
    // The shown book and page are the chosen ones; the keys' focus is on none of them.
    for (UiControl& c : out) {
        c.chosen = c.selected;
        c.selected = false;
    }
    return out;
}

// The research station's controls for a frame on tab `tab`: its three tabs, then the experiment's
// card; or the pack and stash switches, a cell for each item (the selected one chosen) and ANALYZE
// SELECTED; or the lines as archive rows with PREV and NEXT, lit as `previous` and `next` say.
inline ControlList researchControlsOf(int tab, bool stash, const std::vector<GameInventoryItem3DGL>& items,
                                      int chosenCell, const std::vector<PanelLine3DGL>& lines,
                                      bool previous = false, bool next = true) {
    // `stash`, `items` and `chosenCell` matter on tab 1 only, and `lines`, `previous` and `next`
    // on the archive only.
    const char* labels[3] = {"EXPERIMENT", "REVERSE ENGINEER", "ARCHIVE"};
    ControlList out;
    for (int i = 0; i < 3; ++i) {
        out.push_back(stationControl(ControlKind::tab, RESEARCH_TABS.box(i), labels[i], ControlAction::showResearchTab, i, i == tab));
    }
    if (tab == 0) {
        UiControl card = stationControl(ControlKind::button, RESEARCH_EXPERIMENT_BUTTON, "EXPERIMENTAL RESEARCH",
                                 ControlAction::runExperiment, 0, false);
        card.value = "DISCOVER A NEW BLUEPRINT FAMILY";
        card.detail = "500 SCRAP";
        out.push_back(card);
    } else if (tab == 1) {
        out.push_back(stationControl(ControlKind::tab, RESEARCH_PACK_SIDE, "FIELD PACK", ControlAction::showResearchSide, 0, !stash));
        out.push_back(stationControl(ControlKind::tab, RESEARCH_STASH_SIDE, "SECURE STASH", ControlAction::showResearchSide, 1, stash));
        // Every cell of the shown side's grid, as the game declares them; the chosen one holds an item.
        const GridLayout& grid = stash ? RESEARCH_STASH_GRID : RESEARCH_PACK_GRID;
        for (int k = 0; k < gridCells(grid); ++k) {
            // The bound makes a choice on an empty cell vanish: with nine items, a chosenCell of 8
            // is marked and 9 marks nothing. The cell itself is declared either way.
            out.push_back(stationControl(ControlKind::itemCell, gridCellRect(grid, k), "", ControlAction::chooseResearchItem, k,
                                  k == chosenCell && static_cast<std::size_t>(k) < items.size()));
        }
        out.push_back(stationControl(ControlKind::button, RESEARCH_REVERSE_BUTTON, "ANALYZE SELECTED",
                              ControlAction::reverseEngineerItem, 0, false));
    } else {
        // Reached for every tab value other than 0 and 1. The lines are one page of the archive
        // and are not capped here, so there must be no more of them than archive rows.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int k = static_cast<int>(i);
            UiControl row = stationControl(ControlKind::listRow, RESEARCH_ARCHIVE_ROWS.box(k), lines[i].text,
                                    ControlAction::chooseArchiveBlueprint, k, lines[i].selected);
            row.value = lines[i].value;
            row.detail = lines[i].detail;
            out.push_back(row);
        }
        // Both page buttons share one action, and the argument's sign gives the direction. They
        // are declared even when there is no page to go to, only disabled; the defaults describe a
        // first page with more to follow.
        UiControl prev = stationControl(ControlKind::pageStep, RESEARCH_PREVIOUS_PAGE, "< PREV", ControlAction::pageStep, -1, false);
        prev.enabled = previous;
        out.push_back(prev);
        UiControl nxt = stationControl(ControlKind::pageStep, RESEARCH_NEXT_PAGE, "NEXT >", ControlAction::pageStep, 1, false);
        nxt.enabled = next;
        out.push_back(nxt);
    }
    return chosenNotFocused(out);
}

// The workbench's controls for a frame: on its gear the weapons (`weapon` chosen), the side tabs,
// the BLUEPRINT tab, four mod slots from `mods` (a line's `selected` chosen, its `maxed` installed),
// a cell for each item and SALVAGE; on its blueprints < GEAR, the lines as rows (`enabled` for the
// scrap at hand), FABRICATE BLUEPRINT and PREV and NEXT.
inline ControlList workbenchControlsOf(bool blueprints, bool stash, int weapon,
                                       const std::vector<GameInventoryItem3DGL>& items,
                                       const std::vector<PanelLine3DGL>& rows, const std::vector<PanelLine3DGL>& mods,
                                       int chosenCell = -1) {
    ControlList out;
    // The blueprint page is complete in itself and returns early, so `stash`, `weapon`, `items`,
    // `mods` and `chosenCell` are not read for it. Its < GEAR tab takes the box that PACK has on
    // the gear page.
    if (blueprints) {
        out.push_back(stationControl(ControlKind::tab, WORKBENCH_PACK_TAB, "< GEAR", ControlAction::showWorkbenchGear, 0, false));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int k = static_cast<int>(i);
            UiControl row = stationControl(ControlKind::listRow, WORKBENCH_BLUEPRINT_ROWS.box(k), rows[i].text,
                                    ControlAction::chooseWorkbenchBlueprint, k, rows[i].selected);
            row.value = rows[i].value;
            row.detail = rows[i].detail;
            // A blueprint without enough scrap only loses its lit detail; the row itself stays
            // enabled and can still be chosen.
            row.detailLit = rows[i].enabled;
            out.push_back(row);
        }
        out.push_back(stationControl(ControlKind::button, WORKBENCH_CRAFT_BUTTON, "FABRICATE BLUEPRINT",
                              ControlAction::craftChosenBlueprint, 0, false));
        UiControl prev = stationControl(ControlKind::pageStep, WORKBENCH_PREVIOUS_PAGE, "< PREV", ControlAction::pageStep, -1, false);
        // The blueprint page is shown as the first one, so there is nothing before it, while NEXT
        // stays enabled.
        prev.enabled = false;
        out.push_back(prev);
        out.push_back(stationControl(ControlKind::pageStep, WORKBENCH_NEXT_PAGE, "NEXT >", ControlAction::pageStep, 1, false));
        return chosenNotFocused(out);
    }
    const char* weapons[3] = {"PISTOL", "RIFLE", "SHOTGUN"};
    for (int i = 0; i < 3; ++i) {
        out.push_back(stationControl(ControlKind::tab, WORKBENCH_WEAPON_BUTTONS.box(i), weapons[i],
                              ControlAction::chooseWorkbenchWeapon, i, i == weapon));
    }
    out.push_back(stationControl(ControlKind::tab, WORKBENCH_PACK_TAB, "PACK", ControlAction::showWorkbenchSide, 0, !stash));
    out.push_back(stationControl(ControlKind::tab, WORKBENCH_STASH_TAB, "STASH", ControlAction::showWorkbenchSide, 1, stash));
    out.push_back(stationControl(ControlKind::tab, WORKBENCH_BLUEPRINT_TAB, "BLUEPRINT", ControlAction::showWorkbenchBlueprints, 0,
                          false));
    // Always four slots. With the two lines withStation passes, slots 0 and 1 are filled and slots
    // 2 and 3 are blank rows that can still be pressed; lines beyond the fourth are ignored.
    for (int k = 0; k < 4; ++k) {
        const bool known = k < static_cast<int>(mods.size());
        const auto at = static_cast<std::size_t>(k);
        // Must be tested before each use of mods[at], as the vector may be shorter than four.
        UiControl row = stationControl(ControlKind::listRow, WORKBENCH_MOD_ROWS.box(k), known ? mods[at].text : "",
                                ControlAction::chooseModSlot, k, known && mods[at].selected);
        row.value = known ? mods[at].value : "";
        row.detailLit = known && mods[at].maxed;
        out.push_back(row);
    }
    const GridLayout& grid = stash ? WORKBENCH_STASH_GRID : WORKBENCH_PACK_GRID;
    for (int i = 0; i < gridCells(grid); ++i) {
        const auto at = static_cast<std::size_t>(i);
        // An empty cell is never marked, and the default chosenCell of -1 equals no index, so
        // nothing is marked then.
        out.push_back(stationControl(ControlKind::itemCell, gridCellRect(grid, i), "", ControlAction::chooseWorkbenchItem, i,
                              at < items.size() && i == chosenCell));
    }
    out.push_back(stationControl(ControlKind::button, WORKBENCH_SALVAGE_BUTTON, "SALVAGE SELECTED [X]",
                          ControlAction::salvageWorkbenchItem, 0, false));
    return chosenNotFocused(out);
}

// Fills the fields the station panels share, then builds controls for the kinds handled below. A
// kind without a branch keeps the controls it came in with. Items, lines and numbers have to be in
// place before the builders run, because they are passed on to them.
inline Scene3DGLFrame withStation(Scene3DGLFrame f, int kind, int tab) {
    f.shown.fullPanel = true;
    f.stationPanelOpen = true;
    f.stationKind = kind;
    f.stationTab = tab;
    f.scrap = 5230;
    // The second number is also handed to the workbench as its chosen weapon, where 1 marks RIFLE.
    f.stationNumbers = {3, kind == 5 ? 2 : 1};
    f.stationHint = "LMB FABRICATE // E CONFIRM";
    f.stationValue = 0;
    f.stationValue2 = 2;
    // Nine items with icons 3 to 11, appended to whatever the frame already has. Item 1 is a stack
    // of 5, and item 4 has a melee icon.
    for (int i = 0; i < 9; ++i) f.stationItems.push_back(cellItem(i + 3, i == 1 ? 5 : 1, i == 4 ? 1 : -1));
    // One set of lines serves several panels: recipe rows in the fabricator, archive rows in the
    // research station and, through their details, the values of the style locker's colour layers.
    f.stationLines = {{"SCOPE MK2", "12 SCRAP", "READY", true, true, false},
                      {"LONG BARREL", "30 SCRAP", "NEED LV4", false, false, false},
                      {"DRUM MAG", "45 SCRAP", "READY", false, true, true}};
    // The operative locker's equipment boxes and the workbench's mod slots.
    const std::vector<PanelLine3DGL> boxes = {{"SCOPE", "4X", "", true, true, false},
                                              {"BARREL", "LONG", "", false, true, true}};
    if (kind == STATION_FABRICATION_UNIT) f.stationControls = fabricatorControlsOf(f.stationLines, tab == 1);
    // Only tab 0 shows these boxes; on other tabs the builder returns the two page tabs alone.
    if (kind == STATION_OPERATIVE_LOCKER) f.stationControls = characterPanelControlsOf(boxes, tab);
    if (kind == 5 && tab == 1) {  // the colours tab, layer 1 chosen, swatch 0 lit
        f.styleLockerControls = styleLockerControlsOf({.tab = 2, .layer = 1, .swatch = 0});
        for (UiControl& c : f.styleLockerControls) {
            // Taken from every control, whatever its action, and used only after the action is
            // checked below. A negative argument turns into a huge unsigned value and fails the
            // bound, and a layer past the three lines keeps the value it was built with.
            const auto layer = static_cast<std::size_t>(c.argument);
            if (c.action == ControlAction::chooseColorLayer && layer < f.stationLines.size()) {
                c.value = f.stationLines[layer].detail;
            }
        }
    }
    if (kind == STATION_WORKBENCH) {
        // Shows the gear page on its pack side, with `boxes` as mod slots and cell 0 chosen, which
        // the nine items above fill. The lines are passed but not read, since blueprints is false.
        f.stationControls = workbenchControlsOf(false, false, f.stationNumbers[1], f.stationItems, f.stationLines,
                                                boxes, 0);
    }
    // Cell 0 takes effect on tab 1 and the lines on the archive tab. PREV and NEXT use the
    // defaults, so the archive appears as a first page.
    if (kind == STATION_RESEARCH) f.stationControls = researchControlsOf(tab, false, f.stationItems, 0, f.stationLines);
    return f;
}

}  // namespace vn::test
