/*
 * Turns plain state structs into the control lists that a frame draws and a press is matched
 * against: the safe room's top bar, the return summary and the style locker. Each builder starts
 * from an empty list, appends its controls in drawing order, lights them through chosen where that
 * applies, and finishes with selectControl for the focus. No state is kept between calls, so a
 * list reflects only the struct it was built from and is rebuilt when that changes.
 */
#include "game/room/room_hud_controls.h"

#include <algorithm>
#include <array>

#include "core/hud_layout.h"
#include "core/menu_rules.h"
#include "core/panel_codes.h"
#include "core/safe_room_overlay_layout.h"
#include "game/rules/screens/controls.h"
#include "game/rules/safe_room/online_entry_style.h"
#include "game/rules/online/social_button_rules.h"

namespace vn {

namespace {

// Indexed by tab number, so the order has to follow the STYLE_TAB_* codes. A surplus name fails to
// compile, but a missing one would leave a null pointer at the end.
constexpr std::array<const char*, STYLE_TAB_COUNT> STYLE_TAB_NAMES{"OPERATIVE", "WEAPON", "COLORS", "TITLES"};
// Indexed by colour layer: the same number picks the row's box, its entry in layerColors and the
// argument of chooseColorLayer.
constexpr std::array<const char*, STYLE_COLOR_SLOTS> COLOR_LAYER_NAMES{
    "BODY", "ARMOR", "HELMET", "DETAILS", "VISOR", "GLOVES", "BOOTS", "SHOULDERS", "BACKPACK", "GLOW"};

// BASE answers from the builder alone, while GEAR falls through to the overlay test when the
// character station is closed. The range test keeps a button whose code is no overlay dark even if
// s.overlay happens to equal it.
bool topBarButtonLit(const TopBarState& s, std::int32_t panelId) {
    if (panelId == HUD_BUTTON_BASE) return s.builderOpen;
    if (panelId == HUD_BUTTON_GEAR && s.characterStationOpen) return true;
    return panelId >= PANEL_OVERLAY_SOCIAL && panelId <= PANEL_OVERLAY_PVP && panelId == s.overlay;
}

}  // namespace

// Box and label stay empty because a press by key needs only the action and argument;
// topBarControls fills them in for drawing.
UiControl topBarPress(std::int32_t panelId) {
    return makeControl(ControlKind::button, {}, "", ControlAction::pressTopBarButton, panelId);
}

ControlList topBarControls(const TopBarState& s) {
    ControlList out;
    out.reserve(TOP_BAR_BUTTONS.size());
    for (const TopBarButton& b : TOP_BAR_BUTTONS) {
        // A hidden button is left out, not disabled, so positions in the list can differ from
        // those in TOP_BAR_BUTTONS. The panel code in the argument is what identifies a button.
        if (overlayHidesTopBarRow(s.overlay, b.row)) continue;
        UiControl c = topBarPress(b.panelId);
        c.box = topBarButtonBox(b);
        c.label = topBarButtonLabel(b, s.roomOwned);
        c.chosen = topBarButtonLit(s, b.panelId);
        out.push_back(std::move(c));
    }
    selectControl(out, s.focus);
    return out;
}

ControlList returnSummaryControls() {
    ControlList out{makeControl(ControlKind::button, BUNKER_RETURN_CONTINUE_BUTTON, "ENTER / ESC CONTINUE",
                                ControlAction::leaveReturnSummary)};
    selectControl(out, 0);
    return out;
}

namespace {

// The locker's controls, the shown tab, the chosen layer, its colour and the chosen card lit.
ControlList styleLockerChoices(const StyleLockerState& s) {
    ControlList out;
    for (int k = 0; k < STYLE_TAB_COUNT; ++k) {
        UiControl tab = makeControl(ControlKind::tab, STYLE_MODE_TABS.box(k), STYLE_TAB_NAMES[static_cast<std::size_t>(k)],
                                    ControlAction::showStyleTab, k);
        tab.chosen = s.tab == k;
        out.push_back(std::move(tab));
    }
    if (s.tab == STYLE_TAB_COLORS) {
        for (int i = 0; i < STYLE_COLOR_SLOTS; ++i) {
            UiControl layer = makeControl(ControlKind::listRow, STYLE_COLOR_LAYERS.box(i),
                                          COLOR_LAYER_NAMES[static_cast<std::size_t>(i)], ControlAction::chooseColorLayer, i);
            // Fewer colour words than layers is allowed: with 6 words, layers 6 to 9 keep an empty
            // value.
            if (i < static_cast<int>(s.layerColors.size())) layer.value = s.layerColors[static_cast<std::size_t>(i)];
            layer.chosen = s.colorLayer == i;
            out.push_back(std::move(layer));
        }
        for (int i = 0; i < STYLE_PALETTE_SIZE; ++i) {
            UiControl swatch = makeControl(ControlKind::button, STYLE_SWATCHES.box(i), "", ControlAction::paintColorLayer, i);
            // A layerColor of -1 matches no swatch, so none is lit.
            swatch.chosen = s.layerColor == i;
            out.push_back(std::move(swatch));
        }
        // The colours tab ends here, without cards, page steps or the equip buttons.
        return out;
    }
    // Cards beyond the grid's cells are dropped, as STYLE_CARDS is asked only for boxes inside the
    // grid.
    const int cards = std::min(static_cast<int>(s.cards.size()), STYLE_GRID_CELLS);
    for (int i = 0; i < cards; ++i) {
        const StyleCard& card = s.cards[static_cast<std::size_t>(i)];
        // The argument is the entry in the whole grid, not the cell: with firstEntry 12, the card
        // in cell 3 carries 15.
        UiControl c = makeControl(ControlKind::listRow, STYLE_CARDS.box(i), card.name, ControlAction::chooseStyleCard,
                                  s.firstEntry + i);
        c.value = card.detail;
        c.chosen = card.chosen;
        c.detailLit = card.worn;
        out.push_back(std::move(c));
    }
    out.push_back(makeControl(ControlKind::pageStep, STYLE_PREVIOUS_PAGE, "< PREV", ControlAction::pageStep, -1,
                              pageStepEnabled(PageStep::previous, s.page, s.pages)));
    out.push_back(makeControl(ControlKind::pageStep, STYLE_NEXT_PAGE, "NEXT >", ControlAction::pageStep, +1,
                              pageStepEnabled(PageStep::next, s.page, s.pages)));
    out.push_back(makeControl(ControlKind::button, STYLE_EQUIP_BUTTON, "APPLY / EQUIP", ControlAction::equipStyle));
    out.push_back(makeControl(ControlKind::button, STYLE_UNEQUIP_BUTTON, "UNEQUIP", ControlAction::unequipStyle));
    return out;
}

}  // namespace

ControlList styleLockerControls(const StyleLockerState& s) {
    ControlList out = styleLockerChoices(s);
    // Selecting here covers both ways out of styleLockerChoices, the colours tab and the card
    // tabs.
    selectControl(out, s.focus);
    return out;
}

}  // namespace vn
