/*
 * Makes controls and answers questions about a control list by index: what lies at a point, what
 * is beside it, what takes a press and where the focus goes next. Pressing ties these together,
 * since controlTakesPress gates the action and focusAfterPress then finds a place in the rebuilt
 * list. The paging functions share one clamping rule, so a stale page number still gives a page
 * the list has.
 */
#include "game/rules/screens/controls.h"

#include <algorithm>
#include <utility>

#include "game/rules/screens/ui_rules.h"

namespace vn {

UiControl makeControl(ControlKind kind, const CanvasRect& box, std::string label, ControlAction action,
                      std::int64_t argument, bool enabled) {
    UiControl c;
    c.kind = kind;
    c.box = box;
    c.label = std::move(label);
    c.action = action;
    c.argument = argument;
    c.enabled = enabled;
    return c;
}

int controlAt(const ControlList& controls, float x, float y) {
    // Walks from the last control back, so the one drawn on top wins. The test comes before the
    // decrement: 3 controls give 2, 1, 0, and an empty list gives none.
    for (int i = static_cast<int>(controls.size()); i-- > 0;) {
        const UiControl& c = controls[static_cast<std::size_t>(i)];
        if (c.box.contains(x, y) || (c.kind == ControlKind::slider && c.track.contains(x, y))) return i;
    }
    return -1;
}

int controlBesideInRow(const ControlList& controls, int at, int step) {
    if (at < 0 || at >= static_cast<int>(controls.size()) || step == 0) return -1;
    const CanvasRect& from = controls[static_cast<std::size_t>(at)].box;
    const float fromMiddleX = (from.x0 + from.x1) * 0.5f;
    const float fromMiddleY = (from.y0 + from.y1) * 0.5f;
    int best = -1;
    float bestGap = 0.0f;
    for (int i = 0; i < static_cast<int>(controls.size()); ++i) {
        if (i == at) continue;
        const CanvasRect& b = controls[static_cast<std::size_t>(i)].box;
        const float middleY = (b.y0 + b.y1) * 0.5f;
        // Either middle inside the other's height is enough, so a tall tile and a short button
        // beside it pair up: heights 0 to 100 and 60 to 100 match because 80 lies in the first,
        // though 50 is not in the second.
        const bool sameRow = (middleY >= from.y0 && middleY <= from.y1) || (fromMiddleY >= b.y0 && fromMiddleY <= b.y1);
        // Multiplying by the step makes the wanted direction positive: going left from middle 100
        // to 40 gives (40 - 100) * -1 = 60. Zero or less is the wrong way or the same middle.
        const float gap = ((b.x0 + b.x1) * 0.5f - fromMiddleX) * static_cast<float>(step);
        if (!sameRow || gap <= 0.0f) continue;
        if (best < 0 || gap < bestGap) {
            best = i;
            bestGap = gap;
        }
    }
    return best;
}

void selectControl(ControlList& controls, int selection) {
    for (std::size_t i = 0; i < controls.size(); ++i) controls[i].selected = static_cast<int>(i) == selection;
}

bool controlTakesPress(const ControlList& controls, int index) {
    if (index < 0 || index >= static_cast<int>(controls.size())) return false;
    const UiControl& c = controls[static_cast<std::size_t>(index)];
    return c.enabled && !c.pending && c.refusal.empty();  // a pending control's request is already out
}

// Keeps focusAfterPress from resting on a purchase, so a new action that spends must be listed
// here or set the control's own flag.
bool controlSpends(const UiControl& control) {
    if (control.spends) return true;  // a family's own action that spends
    switch (control.action) {
        case ControlAction::buyShopOffer:
        case ControlAction::buyCreditPackage:
        case ControlAction::upgradeModule:
        case ControlAction::expandSafeRoom:
        case ControlAction::craftRecipe:
        case ControlAction::craftLunarRecipe:
        case ControlAction::confirmSkillEntry:
        case ControlAction::buyStashPage:
        case ControlAction::salvageChosenItem:
        case ControlAction::runExperiment:
        case ControlAction::reverseEngineerItem:
        case ControlAction::salvageWorkbenchItem:
        case ControlAction::craftChosenBlueprint: return true;
        case ControlAction::answerExpansion: return control.argument == 1;  // YES builds the room
        default: return false;
    }
}

int nearestControlTakingPress(const ControlList& controls, int at) {
    const int count = static_cast<int>(controls.size());
    if (count == 0) return 0;
    const int from = std::clamp(at, 0, count - 1);
    // The probes may run off either end, which is harmless because controlTakesPress answers false
    // outside the list.
    for (int d = 0; d < count; ++d) {
        if (controlTakesPress(controls, from - d)) return from - d;
        if (controlTakesPress(controls, from + d)) return from + d;
    }
    return from;
}

int focusAfterPress(const ControlList& after, const UiControl& pressed, int focus) {
    // Where it was, when it is still there: two controls may share an action and its argument
    // (a tile and the button that works on the chosen tile).
    const auto same = [&pressed](const UiControl& c) {
        return c.action == pressed.action && c.code == pressed.code && c.argument == pressed.argument;
    };
    if (focus >= 0 && focus < static_cast<int>(after.size()) && same(after[static_cast<std::size_t>(focus)])) return focus;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (same(after[i])) return static_cast<int>(i);
    }
    const int count = static_cast<int>(after.size());
    // The inner max keeps the upper bound from falling below 0 on an empty list, where clamp would
    // be undefined.
    const int from = std::clamp(focus, 0, std::max(count - 1, 0));
    for (int distance = 0; distance < count; ++distance) {
        for (const int at : {from - distance, from + distance}) {
            if (at >= 0 && at < count && !controlSpends(after[static_cast<std::size_t>(at)])) return at;
        }
    }
    return from;  // every control spends
}

bool pageStepEnabled(PageStep step, int page, int pages) {
    return step == PageStep::previous ? page > 0 : page + 1 < pages;
}

ListPage listPageOf(int page, int count, int perPage) {
    ListPage shown;
    shown.pages = pageCount(count, perPage);
    shown.page = pageWithin(page, count, perPage);
    // Built from the clamped page, not the requested one, so the first row matches the page shown.
    shown.first = shown.page * perPage;
    shown.rows = pagedRows(count, shown.page, perPage);
    return shown;
}

UiControl pagePreviousControl(const ListPage& page, const CanvasRect& box) {
    return makeControl(ControlKind::pageStep, box, "PREV", ControlAction::pageStep, -1,
                       pageStepEnabled(PageStep::previous, page.page, page.pages));
}

UiControl pageNextControl(const ListPage& page, const CanvasRect& box) {
    return makeControl(ControlKind::pageStep, box, "NEXT", ControlAction::pageStep, +1,
                       pageStepEnabled(PageStep::next, page.page, page.pages));
}

int pageAfterStep(int page, int step, int count, int perPage) {
    // Clamps before stepping as well as after: on 3 pages, a stale page 9 stepped back goes to 2
    // and then 1. Clamping only afterwards would give 2, and the press would seem to do nothing.
    return pageWithin(pageWithin(page, count, perPage) + step, count, perPage);
}

}  // namespace vn
