// The station panels whose controls are declared as a list: each panel's list for the frame and a
// press on it, the list the open panel's keys walk and the keys moving its focus. A press runs
// only an enabled control's action.
#pragma once

#include <cstdint>

#include "core/ui_control.h"
#include "game/room/station_context_game.h"

namespace vn {

struct OnlineClient;

// The rooms the upgrade grid's expansion offer counts as built: extra rooms exist only on the
// service; offline the offer always reads as the first room.
int upgradeGridRoomsBuilt(const OnlineClient& client);
// The upgrade grid's controls for this frame and a press on them (its keys walk the list).
ControlList upgradeGridControls(const StationContext& ctx);
void pressUpgradeGridAt(const StationContext& ctx, float x, float y);
// The fabricator's controls for this frame and a press on them.
ControlList fabricatorControls(const StationContext& ctx);
void pressFabricatorAt(const StationContext& ctx, float x, float y);
// The research station's controls for this frame and a press on them.
ControlList researchControls(const StationContext& ctx);
void pressResearchAt(const StationContext& ctx, float x, float y);
// The workbench panel's controls for this frame and a press on them; the right button works on a
// mod slot or an item only.
ControlList workbenchPanelControls(const StationContext& ctx);
void pressWorkbenchAt(const StationContext& ctx, float x, float y, bool rightButton);

// The open panel's list that its keys walk (a station panel's, or the room's overlay, the invite
// card or the top bar when one of them takes the keys) and the focus on it.
ControlList keyedPanelControls(const StationContext& ctx);
std::int32_t& keyedPanelFocus(const StationContext& ctx);
// The walking keys move the focus over the list (in its order, or to the control beside in its row).
void movePanelFocus(const StationContext& ctx, int step);
void movePanelFocusInRow(const StationContext& ctx, int step);
// On the upgrade grid the tile the keys reach is the chosen one.
void chooseFocusedUpgradeTile(const StationContext& ctx);
// Enter on the focused control of the open panel's list; a press on the invite card's is left to
// the game (the step returned).
GameStep pressPanelFocus(const StationContext& ctx);
// A press on one of a station panel's controls: takes the focus there and runs it when it takes a
// press; true when it ran.
bool pressPanelControl(const StationContext& ctx, const ControlList& controls, int at);
void runStationControlAction(const StationContext& ctx, const UiControl& control);

}  // namespace vn
