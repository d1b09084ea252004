// Draws any screen's control list as it was declared: the drawing decides nothing about whether
// a control takes a press or holds the focus.
#include <algorithm>
#include <string>

#include "render/control_looks.h"
#include "render/hud_canvas.h"
#include "render/hud_paint.h"
#include "render/market_control_looks.h"

namespace vn {

namespace {

// A list row's value and detail columns, measured from the row's left edge, 7 below its top.
constexpr float ROW_VALUE_DX = 244;
constexpr float ROW_DETAIL_DX = 302;
constexpr float ROW_COLUMN_DY = 7;
constexpr float ROW_COLUMN_SCALE = 0.52f;
constexpr std::array<float, 3> ROW_VALUE_TEXT{0.53f, 0.69f, 0.62f};
constexpr std::array<float, 3> DETAIL_LIT{0.49f, 0.84f, 0.62f};
constexpr std::array<float, 3> DETAIL_UNLIT{0.61f, 0.64f, 0.58f};

constexpr float WORKING_DOTS_PER_SECOND = 3.0f;
constexpr int WORKING_DOTS = 3;

void column(const Renderer3DGL& r, const std::string& s, float x, float y, const std::array<float, 3>& c) {
    if (!s.empty()) r.hudText(s, x, y, ROW_COLUMN_SCALE, c[0], c[1], c[2], 1.0f);
}

// Between a list row's label and its first column.
constexpr float ROW_LABEL_GAP = 8;

// A list row's label, centred on the row as a button's, as much of it as its room holds: it ends
// before the row's first column where it has one, else inside the row as a button's label does.
// Cut at a whole letter with ".." only where it must be, at the size it is drawn.
std::string listRowLabel(const Renderer3DGL& r, const UiControl& c) {
    const float w = rectWidth(c.box);
    const float h = rectHeight(c.box);
    const float firstColumn = !c.value.empty() ? ROW_VALUE_DX : !c.detail.empty() ? ROW_DETAIL_DX : 0.0f;
    const float room = firstColumn > 0.0f ? 2.0f * (firstColumn - ROW_LABEL_GAP - w / 2.0f)
                                          : w - 2.0f * UI_BUTTON_LABEL_INSET;
    return paint::cutToWidth(r, c.label, uiFitButtonLabel(r, "", w, h).scale, room);
}

}  // namespace

void litOrDim(const Renderer3DGL& r, const UiControl& c, paint::Rgba face, paint::Rgba edge, paint::Rgba words,
              float lx, float ly, float scale) {
    paint::box(r, c.box, c.enabled ? face : INERT_FACE, c.enabled ? edge : INERT_EDGE);
    paint::text(r, c.label, lx, ly, scale, c.enabled ? words : INERT_WORDS);
}

UiControl workingLook(const UiControl& c, float time) {
    UiControl shown = c;
    shown.enabled = false;
    const int dots = 1 + static_cast<int>(std::max(time, 0.0f) * WORKING_DOTS_PER_SECOND) % WORKING_DOTS;
    shown.label += ' ';
    shown.label.append(static_cast<std::size_t>(dots), '.');
    return shown;
}

UiControl shownLook(const UiControl& c, float time) {
    if (c.pending) return workingLook(c, time);
    if (c.refusal.empty()) return c;
    UiControl shown = c;  // another request holds its channel: it takes no press, so it is drawn dim
    shown.enabled = false;
    return shown;
}

ControlList shownLooks(const ControlList& controls, float time) {
    ControlList shown;
    shown.reserve(controls.size());
    for (const UiControl& c : controls) shown.push_back(shownLook(c, time));
    return shown;
}

void Renderer3DGL::uiFocusMark(const CanvasRect& box, bool bar) const {
    if (uiLog) {
        UiDrawRecord rec;
        rec.kind = UiDrawKind::FocusMark;
        rec.x = box.x0, rec.y = box.y0, rec.w = rectWidth(box), rec.h = rectHeight(box);
        uiLog->records.push_back(std::move(rec));
    }
    // The selected look's bar at the left and its outline, over the dim face.
    const float h = std::max(rectHeight(box) - 6.0f, 1.0f);
    if (bar) hudRect(box.x0 + 3.0f, box.y0 + 3.0f, 3.0f, h, 0.92f, 0.39f, 0.08f, 1.0f, false);
    hudRect(box.x0, box.y0, rectWidth(box), rectHeight(box), 0.72f, 0.93f, 0.78f, 1.0f, true);
}

void Renderer3DGL::drawControls(const ControlList& controls, float time) const {
    for (const UiControl& declared : controls) {
        const UiControl c = shownLook(declared, time);
        const CanvasRect& b = c.box;
        switch (c.kind) {
            case ControlKind::itemCell:  // drawn by its grid, with its item's picture; only its focus here
                if (c.selected) uiFocusMark(b, false);  // a bar would cover the item's count
                continue;
            case ControlKind::marketCard: drawMarketCard(*this, c); continue;
            case ControlKind::listingRow: drawListingRow(*this, c); continue;
            case ControlKind::itemRow: drawItemRow(*this, c); continue;
            // `time` blinks a text field's caret.
            case ControlKind::textField: drawTextField(c.label, c.value, b, c.selected, c.masked, time, c.chosen, c.caretBack);
                break;
            case ControlKind::settingRow:
            case ControlKind::slider:
                uiSettingRow(c.label, c.value, b, c.selected);
                if (c.kind == ControlKind::slider) uiVolumeBar(c.level, c.track);
                break;
            // A chosen button is lit with its choice but has no bar: only the focus carries one. The
            // focus is marked on a dim button and a chosen one as well.
            default:
                uiButton(c.kind == ControlKind::listRow ? listRowLabel(*this, c) : c.label, b.x0, b.y0, rectWidth(b),
                         rectHeight(b), c.selected, !c.enabled, c.chosen);
                break;
        }
        // A text field's own frame marks its focus; chosen there means its text is selected.
        if (c.selected && (!c.enabled || c.chosen) && c.kind != ControlKind::textField) uiFocusMark(b);
        if (c.kind == ControlKind::listRow) {
            column(*this, c.value, b.x0 + ROW_VALUE_DX, b.y0 + ROW_COLUMN_DY, ROW_VALUE_TEXT);
            column(*this, c.detail, b.x0 + ROW_DETAIL_DX, b.y0 + ROW_COLUMN_DY, c.detailLit ? DETAIL_LIT : DETAIL_UNLIT);
        }
    }
}

}  // namespace vn
