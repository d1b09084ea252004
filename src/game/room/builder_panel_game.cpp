// The builder panel's controls for the frame, from the builder's state and the decor stock.
#include "game/room/builder_requests_game.h"
#include "game/room/station_context_game.h"
#include "game/room/builder_panel_controls.h"
#include "game/room/safe_room_panel_controls_game.h"

namespace vn {

ControlList builderPanelControlsOf(const StationContext& ctx) {
    const SafeRoomUiState& ui = ctx.safeRoomUi;
    BuilderPanelState s;
    s.tool = ui.builderMode;
    s.color = ui.builderColor;
    s.module = ui.builderSelection;
    s.decorRow = ui.builderDecorIndex;
    s.decorStock = ctx.desk.client.decorStock;
    s.decorPicked = ui.builderPickedDecorId != 0;
    s.expansionAsked = ui.expansionAsked;
    s.yesChosen = ui.expansionYesChosen;
    s.focus = ui.builderFocus;
    ControlList controls = builderPanelControls(s);
    markBuilderPending(ctx.desk, controls);
    return controls;
}

}  // namespace vn
