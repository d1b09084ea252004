// The rules every control list follows, whatever screen built it: which control a press at a
// point lands on, which one holds the focus, and the paged list's family of rows, PREV and NEXT.
#pragma once

#include <cstdint>
#include <string>

#include "core/ui_control.h"

namespace vn {

// A control of that kind at its box, with its label and action.
UiControl makeControl(ControlKind kind, const CanvasRect& box, std::string label, ControlAction action,
                      std::int64_t argument = 0, bool enabled = true);

// The control a press at (x, y) lands on: the topmost one there, which is the one drawn last (a
// slider's track counts as its own); -1 on a blank point.
int controlAt(const ControlList& controls, float x, float y);
// The control beside control `at` in its row, `step` (-1 left, +1 right) away: of those whose box
// shares the row (their middles lie inside each other's height), the nearest that way; -1 when
// none lies that way, or `at` is outside the list. Left and Right walk this, not the list order.
int controlBesideInRow(const ControlList& controls, int at, int step);
// Gives the focus to control `selection` (none when it is outside the list).
void selectControl(ControlList& controls, int selection);
// Whether a press or Enter on control `index` runs its action: only on an enabled control whose
// request is not already out.
bool controlTakesPress(const ControlList& controls, int index);
// Whether a press on the control spends: scrap, credits, skill points or an item (a purchase, an
// upgrade, a craft, a salvage, a listing).
bool controlSpends(const UiControl& control);
// The control nearest to index `at` (itself first, then one further each way, the earlier first)
// that takes a press; `at` kept within the list when none does. A list that lost the row the
// focus was on sends it here rather than onto a dim page step.
int nearestControlTakingPress(const ControlList& controls, int at);
// Where the focus goes once a press on `pressed` changed the list to `after`: onto the same control
// (a page step stays on its step, a tab on its tab), or, when it is gone, onto the nearest one that
// spends nothing, so that a stray Enter never buys what the focus fell on.
int focusAfterPress(const ControlList& after, const UiControl& pressed, int focus);
// A press on control `at` of a panel's list: the focus goes there, and when the control takes a
// press run(control) runs and the focus follows it onto the list the press left (listAfter()).
// True when it ran; a blank point (outside the list) changes nothing.
template <typename Run, typename ListAfter>
bool pressControlAt(const ControlList& controls, int at, std::int32_t& focus, Run run, ListAfter listAfter) {
    if (at < 0 || at >= static_cast<int>(controls.size())) return false;
    focus = at;
    if (!controlTakesPress(controls, at)) return false;
    const UiControl control = controls[static_cast<std::size_t>(at)];  // a copy: the press changes the list
    run(control);
    focus = focusAfterPress(listAfter(), control, at);
    return true;
}

// The page a paged list shows, and how many it has, from one count and one rule (pageWithin).
struct ListPage {
    int page = 0;
    int pages = 1;
    int first = 0;  // the list index of the page's first row
    int rows = 0;   // rows shown on the page
};
ListPage listPageOf(int page, int count, int perPage);
// A paged list's PREV and NEXT: each only while there is a page that way. page counts from 0;
// pages is at least 1.
enum class PageStep { previous, next };
bool pageStepEnabled(PageStep step, int page, int pages);
// A paged list's PREV and NEXT buttons, enabled while there is a page that way.
UiControl pagePreviousControl(const ListPage& page, const CanvasRect& box);
UiControl pageNextControl(const ListPage& page, const CanvasRect& box);
// The page a page step leads to, kept within the list's pages.
int pageAfterStep(int page, int step, int count, int perPage);

}  // namespace vn
