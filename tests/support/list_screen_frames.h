// Hand-made control lists of the list screens for drawing tests and review shots, laid out on the
// boxes of core/social_screen_layout.h in the order the game declares them.
#pragma once

#include <string>
#include <vector>

#include "core/social_screen_layout.h"
#include "core/ui_control.h"
#include "core/ui_screen.h"

namespace vn::test {

inline UiControl screenControl(ControlKind kind, const CanvasRect& box, const std::string& label, bool enabled = true,
                               bool selected = false) {
    UiControl c;
    c.kind = kind;
    c.box = box;
    c.label = label;
    c.enabled = enabled;
    c.selected = selected;
    return c;
}

// List row `slot` of a list dialog.
inline UiControl dialogRow(int slot, const std::string& label, bool selected = false, bool enabled = true,
                           const std::string& value = "", const std::string& detail = "", bool lit = false) {
    UiControl c = screenControl(ControlKind::listRow, listDialogRow(slot), label, enabled, selected);
    c.value = value;
    c.detail = detail;
    c.detailLit = lit;
    return c;
}

// Rows ROW 0 .. ROW n-1.
inline ControlList dialogRows(int n) {
    ControlList out;
    for (int i = 0; i < n; ++i) out.push_back(dialogRow(i, "ROW " + std::to_string(i)));
    return out;
}

// The footer under a dialog's rows: BASE INVITES on the friends list, then PREV | NEXT | CLOSE;
// `selected` counts from the footer's first control (-1: none).
inline void addDialogFooter(ControlList& controls, UiScreen screen, bool previous, bool next, int selected = -1) {
    const int s = screenNumber(screen);
    const int rows = static_cast<int>(controls.size());
    int k = 0;
    if (listDialogHasBaseInvites(s)) {
        controls.push_back(screenControl(ControlKind::button, listDialogRow(rows), "BASE INVITES", true, selected == k));
        ++k;
    }
    controls.push_back(
        screenControl(ControlKind::pageStep, listDialogPageButton(s, rows, 0), "PREV", previous, selected == k));
    controls.push_back(
        screenControl(ControlKind::pageStep, listDialogPageButton(s, rows, 1), "NEXT", next, selected == k + 1));
    controls.push_back(
        screenControl(ControlKind::button, listDialogPageButton(s, rows, 2), "CLOSE", true, selected == k + 2));
}

// The party screen's controls: READY, the invite rows, VISIT LEADER, LEAVE, CLOSE; inParty
// enables the three that act on a party.
inline ControlList partyControls(bool inParty, bool selfReady, const std::vector<std::string>& invites,
                                 int selected = -1) {
    ControlList out;
    out.push_back(screenControl(ControlKind::toggle, PARTY_SCREEN_READY_BUTTON, selfReady ? "READY" : "NOT READY",
                                inParty, selected == 0));
    const int m = static_cast<int>(invites.size());
    for (int i = 0; i < m; ++i) {
        out.push_back(screenControl(ControlKind::listRow, PARTY_SCREEN_INVITE_ROWS.box(i),
                                    invites[static_cast<std::size_t>(i)], true, selected == 1 + i));
    }
    out.push_back(screenControl(ControlKind::button, PARTY_SCREEN_VISIT_LEADER_BUTTON, "VISIT LEADER", inParty,
                                selected == m + 1));
    out.push_back(
        screenControl(ControlKind::button, partyScreenLeaveButton(m), "LEAVE", inParty, selected == m + 2));
    out.push_back(screenControl(ControlKind::button, partyScreenCloseButton(m), "CLOSE", true, selected == m + 3));
    return out;
}

}  // namespace vn::test
