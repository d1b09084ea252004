/*
 * Builds the builder panel's controls afresh from a BuilderPanelState, so what is drawn and what
 * takes a press come from the same list. builderControls lays the list out in a fixed order, with
 * pushPage filling in the part that depends on the tool. builderPanelControls then puts the focus
 * on it. The focus is an index into this list, so moving a control changes which one the keys
 * reach. builderControlTakesPress checks a press against the finished list.
 */
#include "game/room/builder_panel_controls.h"

#include <algorithm>
#include <string>

#include "core/builder_codes.h"
#include "core/builder_panel_layout.h"
#include "game/rules/screens/controls.h"

namespace vn {
namespace {

// Adds the controls of the shown tool only; a tool without a page of its own adds nothing. Each
// control's argument is its index on the page, and the same index is compared with the state to
// mark the chosen one.
void pushPage(ControlList& out, const BuilderPanelState& s) {
    switch (s.tool) {
        case BUILDER_TOOL_PAINT:
            for (int i = 0; i < BUILDER_SWATCHES.count; ++i) {
                out.push_back(
                    makeControl(ControlKind::button, BUILDER_SWATCHES.box(i), "", ControlAction::chooseFloorColor, i));
                out.back().chosen = i == s.color;
            }
            break;
        case BUILDER_TOOL_MODULES:
            for (int i = 0; i < BUILDER_MODULE_TILES.count; ++i) {
                out.push_back(makeControl(ControlKind::button, BUILDER_MODULE_TILES.box(i),
                                          BUILDER_MODULE_NAMES[static_cast<std::size_t>(i)],
                                          ControlAction::chooseBuilderModule, i));
                out.back().chosen = i == s.module;
            }
            break;
        case BUILDER_TOOL_DECOR: {
            // A ninth row would lie over the bottom buttons.
            const int rows = std::min(static_cast<int>(s.decorStock.size()), BUILDER_DECOR_ROWS.count);
            for (int k = 0; k < rows; ++k) {
                const OnlineDecorStock& stock = s.decorStock[static_cast<std::size_t>(k)];
                UiControl row = makeControl(ControlKind::listRow, BUILDER_DECOR_ROWS.box(k), stock.name,
                                            ControlAction::chooseDecorRow, k);
                // How many are left to place: the decor's number means nothing to the player.
                row.value = "x" + std::to_string(stock.quantity);
                row.chosen = k == s.decorRow;
                out.push_back(std::move(row));
            }
            break;
        }
        default: break;
    }
}

ControlList builderControls(const BuilderPanelState& s) {
    ControlList out;
    // The six are the four fixed buttons and the question's two answers. A page longer than the
    // swatches only makes the list grow.
    out.reserve(BUILDER_TOOL_TABS.size() + BUILDER_SWATCHES.count + 6);
    for (std::size_t i = 0; i < BUILDER_TOOL_TABS.size(); ++i) {
        // The tab's index is both its argument and what s.tool is compared with, so tabs and names
        // must stay in the order of the BUILDER_TOOL_* values.
        out.push_back(makeControl(ControlKind::tab, BUILDER_TOOL_TABS[i], BUILDER_TOOLS[i],
                                  ControlAction::chooseBuilderTool, static_cast<int>(i)));
        out.back().chosen = static_cast<int>(i) == s.tool;
    }
    // The page's length varies, so the buttons after it have no fixed index: with three decor rows
    // ROTATE comes three places after the last tab.
    pushPage(out, s);
    out.push_back(makeControl(ControlKind::button, BUILDER_ROTATE_BUTTON, "ROTATE", ControlAction::rotateBuilderPiece));
    out.push_back(makeControl(ControlKind::button, BUILDER_SNAP_BUTTON, "SNAP", ControlAction::stepBuilderSnap));
    // REMOVE and MOVE SELECTED work on the decor SELECT picked in the room: without one they do nothing.
    out.push_back(makeControl(ControlKind::button, BUILDER_REMOVE_BUTTON, "REMOVE", ControlAction::removePickedDecor, 0,
                              s.decorPicked));
    out.push_back(makeControl(ControlKind::button, BUILDER_CLOSE_BUTTON, "CLOSE", ControlAction::close));
    if (s.expansionAsked) {
        out.push_back(makeControl(ControlKind::button, BUILDER_QUESTION_YES, "YES", ControlAction::answerExpansion, 1));
        out.back().chosen = s.yesChosen;
        out.push_back(makeControl(ControlKind::button, BUILDER_QUESTION_NO, "NO", ControlAction::answerExpansion, 0));
        out.back().chosen = !s.yesChosen;
        // Returning here keeps the action button out of the list while its place holds the
        // answers.
        return out;
    }
    // The paint page has nothing to start from the preview: the floor is painted in the room itself.
    if (const char* label = builderActionLabel(s.tool); label != nullptr) {
        // SELECT has a piece to start with only once a decor is picked; the other tools with a
        // label can start at once.
        const bool starts = s.tool != BUILDER_TOOL_SELECT || s.decorPicked;
        out.push_back(makeControl(ControlKind::button, BUILDER_ACTION_BUTTON, label,
                                  ControlAction::startBuilderPlacement, 0, starts));
    }
    return out;
}

}  // namespace

ControlList builderPanelControls(const BuilderPanelState& s) {
    ControlList out = builderControls(s);
    // While the question waits its keys choose between its answers: the list's focus is put by.
    selectControl(out, s.expansionAsked ? -1 : s.focus);
    return out;
}

bool builderControlTakesPress(const ControlList& controls, int index, bool expansionAsked) {
    // This check must stay first: the next line indexes the list and relies on it to turn down an
    // index outside it.
    if (!controlTakesPress(controls, index)) return false;
    return !expansionAsked || controls[static_cast<std::size_t>(index)].action == ControlAction::answerExpansion;
}

}  // namespace vn
