// Text and buttons that run across the edge of the panel they are drawn on, found in the
// interface's call log. The panel of a text is the rectangle drawn last before it that holds the
// text's origin; the panel of a button (a widget button, row or field, or a box with a label on
// it) is the larger rectangle drawn last before it that holds the button's centre. The whole
// text line (measured width, line height) or the whole button has to lie inside its panel, and
// no box drawn later on the same panel may cover part of a text. A button (a status strip is a
// labelled box too) also shares no edge with its panel, lies across the edge of no other panel
// showing under it, and does not show beside a panel drawn across its own. Hairlines
// (grid lines, separators) are no panels; boxes that only touch share an edge and hold neither's
// corner.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "render/hud_canvas.h"

namespace vn::test {

// Less than a unit over an edge is rounding, not a crossing.
inline constexpr float BORDER_SLACK = 0.5f;
// Rectangles this thin or thinner are lines, not panels.
inline constexpr float PANEL_MIN_SIDE = 3.0f;
// Boxes fainter than this tint what lies under them instead of hiding it.
inline constexpr float COVER_MIN_ALPHA = 0.5f;

struct BorderBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool holds(float x, float y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    float area() const { return (x1 - x0) * (y1 - y0); }
    bool inside(const BorderBox& o) const {
        return x0 >= o.x0 - BORDER_SLACK && y0 >= o.y0 - BORDER_SLACK && x1 <= o.x1 + BORDER_SLACK &&
               y1 <= o.y1 + BORDER_SLACK;
    }
    bool sameAs(const BorderBox& o) const { return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1; }
    bool overlaps(const BorderBox& o) const {
        return std::min(x1, o.x1) - std::max(x0, o.x0) > BORDER_SLACK &&
               std::min(y1, o.y1) - std::max(y0, o.y0) > BORDER_SLACK;
    }
};

inline BorderBox boxOf(const UiDrawRecord& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }

inline std::string describeBox(const BorderBox& b) {
    return "(" + std::to_string(static_cast<int>(b.x0)) + "," + std::to_string(static_cast<int>(b.y0)) + ")-(" +
           std::to_string(static_cast<int>(b.x1)) + "," + std::to_string(static_cast<int>(b.y1)) + ")";
}

// Texts and button labels that cross on purpose, by name, with the reason.
struct MeantCrossing {
    const char* name;
    const char* reason;
};
inline constexpr std::array<MeantCrossing, 3> MEANT_CROSSINGS{{
    // The safe room's side panels reach up beside the top bar's second row, and the bar is drawn
    // over their top edge: its buttons stay whole and clickable above the panel.
    {"CHANNEL", "top bar, drawn over the top of a side panel"},
    {"PVP", "top bar, drawn over the top of a side panel"},
    {"SETTINGS", "top bar, drawn over the top of a side panel"},
}};

inline bool crossingIsMeant(const std::string& name) {
    return std::any_of(MEANT_CROSSINGS.begin(), MEANT_CROSSINGS.end(),
                       [&](const MeantCrossing& m) { return name == m.name; });
}

// The panel under (x, y) among records [0, before): the last rectangle drawn there that is no
// hairline and, for a box, larger than that box; the canvas when none is.
inline BorderBox panelUnder(const UiDrawLog& log, std::size_t before, float x, float y,
                            const std::optional<BorderBox>& box = std::nullopt) {
    for (std::size_t j = before; j-- > 0;) {
        const UiDrawRecord& r = log.records[j];
        if (r.kind != UiDrawKind::Rect || r.w <= PANEL_MIN_SIDE || r.h <= PANEL_MIN_SIDE) continue;
        const BorderBox b = boxOf(r);
        if (box && b.area() <= box->area()) continue;
        if (b.holds(x, y)) return b;
    }
    return {0, 0, HUD_CANVAS_W, HUD_CANVAS_H};
}

inline bool isCanvas(const BorderBox& b) {
    return b.x0 <= 0 && b.y0 <= 0 && b.x1 >= HUD_CANVAS_W && b.y1 >= HUD_CANVAS_H;
}

// A filled box that hides what lies under it and is no hairline: a panel, or part of one.
inline bool isOpaqueFill(const UiDrawRecord& r) {
    return r.kind == UiDrawKind::Rect && !r.outline && r.color[3] >= COVER_MIN_ALPHA && r.w > PANEL_MIN_SIDE &&
           r.h > PANEL_MIN_SIDE;
}

// A button that shares an edge with its panel has its outline on the panel's border line; buttons
// that run the panel's whole height or width are the panel (a bar of them) and share its edges.
inline bool touchesEdgeOf(const BorderBox& own, const BorderBox& panel) {
    const bool wholeHeight = own.y0 - panel.y0 < BORDER_SLACK && panel.y1 - own.y1 < BORDER_SLACK;
    const bool wholeWidth = own.x0 - panel.x0 < BORDER_SLACK && panel.x1 - own.x1 < BORDER_SLACK;
    if (wholeHeight || wholeWidth) return false;
    return own.x0 - panel.x0 < BORDER_SLACK || own.y0 - panel.y0 < BORDER_SLACK || panel.x1 - own.x1 < BORDER_SLACK ||
           panel.y1 - own.y1 < BORDER_SLACK;
}

// Whether an opaque box drawn after record i lies inside its box: i is a panel of its own (a
// popup with its buttons on it), which may lie over other panels.
inline bool holdsLaterBoxes(const UiDrawLog& log, std::size_t i) {
    const BorderBox own = boxOf(log.records[i]);
    for (std::size_t k = i + 1; k < log.records.size(); ++k) {
        const UiDrawRecord& r = log.records[k];
        if (isOpaqueFill(r) && boxOf(r).inside(own) && !boxOf(r).sameAs(own)) return true;
    }
    return false;
}

// A box that runs across the whole height or width of a panel cuts it in two.
inline bool cutsAcross(const BorderBox& cover, const BorderBox& panel) {
    const bool wholeHeight = cover.y0 <= panel.y0 + BORDER_SLACK && cover.y1 >= panel.y1 - BORDER_SLACK;
    const bool wholeWidth = cover.x0 <= panel.x0 + BORDER_SLACK && cover.x1 >= panel.x1 - BORDER_SLACK;
    return wholeHeight || wholeWidth;
}

// Whether the panel drawn at `under` still shows at `own` when the record `at` is drawn: no
// opaque box drawn between them holds the whole of `own`.
inline bool showsUnder(const UiDrawLog& log, std::size_t under, std::size_t at, const BorderBox& own) {
    for (std::size_t k = under + 1; k < at; ++k) {
        const UiDrawRecord& r = log.records[k];
        if (isOpaqueFill(r) && own.inside(boxOf(r)) && !own.sameAs(boxOf(r))) return false;
    }
    return true;
}

// Every crossing in the log, one line each.
inline std::vector<std::string> panelBorderCrossings(const UiDrawLog& log) {
    std::vector<std::string> found;
    const auto& recs = log.records;
    // Boxes with a label on them: the safe-room panels draw their buttons as a box and a text.
    std::vector<const std::string*> labelOf(recs.size(), nullptr);
    for (std::size_t i = 0; i < recs.size(); ++i) {
        const UiDrawRecord& t = recs[i];
        if (t.kind != UiDrawKind::Text || t.text.empty()) continue;
        if (crossingIsMeant(t.text)) continue;
        const BorderBox line = boxOf(t);
        const BorderBox panel = panelUnder(log, i, t.x, t.y);
        if (!line.inside(panel)) {
            found.push_back("text \"" + t.text + "\" " + describeBox(line) + " crosses its panel " + describeBox(panel));
        }
        for (std::size_t j = i; j-- > 0;) {
            const UiDrawRecord& r = recs[j];
            if (r.kind == UiDrawKind::Rect && boxOf(r).sameAs(panel)) {
                if (labelOf[j] == nullptr) labelOf[j] = &t.text;
                break;
            }
        }
        if (isCanvas(panel)) continue;
        // Beside a box drawn across the panel its own panel lies on (a mark on a title strip).
        const BorderBox outer = panelUnder(log, i, t.x, t.y, panel);
        for (std::size_t k = i + 1; k < recs.size() && !isCanvas(outer); ++k) {
            const UiDrawRecord& r = recs[k];
            if (!isOpaqueFill(r)) continue;
            const BorderBox cover = boxOf(r);
            if (cover.inside(outer) || outer.inside(cover) || !cutsAcross(cover, outer) || cover.overlaps(line) ||
                !cover.overlaps(panel)) {
                continue;
            }
            found.push_back("text \"" + t.text + "\" " + describeBox(line) + " shows beside the box " +
                            describeBox(cover) + " drawn across its panel " + describeBox(outer));
            break;
        }
        for (std::size_t j = i + 1; j < recs.size(); ++j) {
            const UiDrawRecord& r = recs[j];
            if (r.kind != UiDrawKind::Rect || r.outline || r.color[3] < COVER_MIN_ALPHA) continue;
            const BorderBox cover = boxOf(r);
            if (cover.inside(panel) && !cover.sameAs(panel) && cover.overlaps(line)) {
                found.push_back("text \"" + t.text + "\" " + describeBox(line) + " is cut by the box " +
                                describeBox(cover) + " drawn after it");
                break;
            }
        }
    }
    for (std::size_t i = 0; i < recs.size(); ++i) {
        const UiDrawRecord& b = recs[i];
        const bool widget =
            b.kind == UiDrawKind::Button || b.kind == UiDrawKind::SettingRow || b.kind == UiDrawKind::TextField;
        const std::string& name = widget ? b.text : (labelOf[i] ? *labelOf[i] : b.text);
        if (!widget && labelOf[i] == nullptr) continue;
        if (crossingIsMeant(name)) continue;
        const BorderBox own = boxOf(b);
        const std::string what = (widget ? "button \"" : "box of \"") + name + "\" " + describeBox(own);
        const BorderBox panel = panelUnder(log, i, b.x + b.w / 2, b.y + b.h / 2, own);
        if (!own.inside(panel)) {
            found.push_back(what + " crosses its panel " + describeBox(panel));
        } else if (!isCanvas(panel) && touchesEdgeOf(own, panel)) {
            found.push_back(what + " lies on the edge of its panel " + describeBox(panel));
        }
        // Across the edge of another panel that shows under it.
        const bool panelOfItsOwn = holdsLaterBoxes(log, i);
        for (std::size_t j = 0; j < i && !panelOfItsOwn; ++j) {
            const UiDrawRecord& r = recs[j];
            if (!isOpaqueFill(r)) continue;
            const BorderBox other = boxOf(r);
            if (other.area() <= own.area() || other.sameAs(panel) || !own.overlaps(other) || own.inside(other)) continue;
            if (!showsUnder(log, j, i, own)) continue;
            found.push_back(what + " sits across the edge of the panel " + describeBox(other));
            break;
        }
        // Beside a box drawn across its panel, which hides the rest of that panel.
        if (isCanvas(panel)) continue;
        for (std::size_t k = i + 1; k < recs.size(); ++k) {
            const UiDrawRecord& r = recs[k];
            if (!isOpaqueFill(r) || (labelOf[k] != nullptr && crossingIsMeant(*labelOf[k]))) continue;
            const BorderBox cover = boxOf(r);
            if (cover.inside(panel) || panel.inside(cover) || !cover.overlaps(panel) || !cutsAcross(cover, panel) ||
                cover.overlaps(own)) {
                continue;
            }
            found.push_back(what + " shows beside the box " + describeBox(cover) + " drawn over part of its panel " +
                            describeBox(panel));
            break;
        }
    }
    return found;
}

// Opaque boxes that cover part of a box drawn before them while neither holds the other: a
// panel run onto another one. Outlines, hairlines and faint tints hide nothing and are left out.
inline std::vector<std::string> panelsRunOntoOthers(const UiDrawLog& log) {
    const auto solid = [](const UiDrawRecord& r) {
        return r.kind == UiDrawKind::Rect && !r.outline && r.color[3] >= COVER_MIN_ALPHA && r.w > PANEL_MIN_SIDE &&
               r.h > PANEL_MIN_SIDE;
    };
    std::vector<std::string> found;
    const auto& recs = log.records;
    for (std::size_t i = 0; i < recs.size(); ++i) {
        if (!solid(recs[i])) continue;
        const BorderBox later = boxOf(recs[i]);
        for (std::size_t j = 0; j < i; ++j) {
            if (!solid(recs[j])) continue;
            const BorderBox earlier = boxOf(recs[j]);
            if (later.overlaps(earlier) && !later.inside(earlier) && !earlier.inside(later)) {
                found.push_back("box " + describeBox(later) + " runs onto the box " + describeBox(earlier) +
                                " drawn before it");
            }
        }
    }
    return found;
}

// Texts starting inside the area that overlap a text drawn before them: columns run together.
inline std::vector<std::string> textsRunTogether(const UiDrawLog& log, const BorderBox& area) {
    std::vector<std::string> found;
    std::vector<const UiDrawRecord*> texts;
    for (const UiDrawRecord& r : log.records) {
        if (r.kind != UiDrawKind::Text || r.text.empty() || !area.holds(r.x, r.y)) continue;
        for (const UiDrawRecord* before : texts) {
            if (boxOf(r).overlaps(boxOf(*before))) {
                found.push_back("text \"" + r.text + "\" " + describeBox(boxOf(r)) + " runs into \"" + before->text +
                                "\" " + describeBox(boxOf(*before)));
            }
        }
        texts.push_back(&r);
    }
    return found;
}

}  // namespace vn::test
