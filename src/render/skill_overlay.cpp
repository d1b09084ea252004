// The skill tree panel ("OPERATIVE PROGRESSION") drawn inside the calling HUD's canvas pass:
// header with level and experience, four tree tabs, nine skill rows, the detail box, two major
// cards, the respec box, the action button and the status strip. Only shows what the game put in
// the frame: each control where its box lies, with its own words and state.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/hud_layout.h"
#include "core/panel_order.h"
#include "core/skill_screen_layout.h"
#include "render/control_looks.h"
#include "render/hud_canvas.h"

namespace vn {

namespace {

using Rgba = std::array<float, 4>;

const char* const TREE_HEADINGS[4] = {"COMBAT / ASSAULT", "SURVIVAL / ENDURANCE", "TACTICS / TECH",
                                      "MELEE / CLOSE QUARTERS"};

constexpr Rgba ROW_FILL_DIM{0.025f, 0.055f, 0.05f, 0.97f};
constexpr Rgba ROW_FILL_LIT{0.035f, 0.095f, 0.08f, 0.97f};
constexpr Rgba ROW_LINE_DIM{0.2f, 0.25f, 0.22f, 0.98f};
constexpr Rgba CARD_FILL{0.035f, 0.08f, 0.07f, 0.98f};
constexpr Rgba CARD_EDGE{0.32f, 0.45f, 0.37f, 1};

struct Panel {
    const Renderer3DGL& r;
    void fill(float x0, float y0, float x1, float y1, Rgba c) const {
        r.hudRect(x0, y0, x1 - x0, y1 - y0, c[0], c[1], c[2], c[3], false);
    }
    void fill(const CanvasRect& b, Rgba c) const { fill(b.x0, b.y0, b.x1, b.y1, c); }
    void box(float x0, float y0, float x1, float y1, Rgba fillColor, Rgba line) const {
        fill(x0, y0, x1, y1, fillColor);
        r.hudRect(x0, y0, x1 - x0, y1 - y0, line[0], line[1], line[2], line[3], true);
    }
    void box(const CanvasRect& b, Rgba fillColor, Rgba line) const { box(b.x0, b.y0, b.x1, b.y1, fillColor, line); }
    void text(const std::string& s, float x, float y, float scale, Rgba c) const {
        r.hudText(s, x, y, scale, c[0], c[1], c[2], c[3]);
    }
};

// Where a part's words sit, from its box's top left corner.
constexpr float ROW_NAME_DX = 10, ROW_DETAIL_DX = 268, ROW_WORDS_DY = 7;
constexpr float CARD_WORDS_DX = 10, CARD_NAME_DY = 9, CARD_VALUE_DY = 26, CARD_DETAIL_DY = 39;
constexpr float TAB_WORDS_DY = 8;
constexpr float RESPEC_NAME_DX = 18, RESPEC_NAME_DY = 10, RESPEC_PRICE_DY = 24;
constexpr float RESPEC_PRICE_DX = 60, RESPEC_ONLY_DX = 83;  // "SAFE ROOM // n SCR", "SAFE ROOM ONLY"
constexpr float CONFIRM_WORDS_DX = 36, CONFIRM_WORDS_DY = 8;

// A skill row's look: lit when it can be bought, gold-edged when full (its detail lit).
void skillRow(const Panel& p, const UiControl& line) {
    const CanvasRect& row = line.box;
    const bool sel = line.chosen;
    const bool maxed = line.detailLit;
    Rgba fill = ROW_FILL_DIM;
    Rgba outline = ROW_LINE_DIM;
    if (sel) {
        fill = {0.09f, 0.18f, 0.14f, 0.97f};
        outline = {0.72f, 0.87f, 0.7f, 0.98f};
    } else if (maxed) {
        fill = line.enabled ? ROW_FILL_LIT : ROW_FILL_DIM;
        outline = {0.5f, 0.72f, 0.49f, 0.98f};
    } else if (line.enabled) {
        fill = ROW_FILL_LIT;
        outline = {0.3f, 0.46f, 0.39f, 0.98f};
    }
    p.box(row, fill, outline);
    const float y = row.y0 + ROW_WORDS_DY;
    const bool brightName = line.enabled || (!sel && maxed);
    const bool goldDetail = maxed && (!sel || line.enabled);
    p.text(line.label, row.x0 + ROW_NAME_DX, y, 0.66f,
           brightName ? Rgba{0.76f, 0.86f, 0.77f, 1} : Rgba{0.39f, 0.43f, 0.39f, 1});
    p.text(line.detail, row.x0 + ROW_DETAIL_DX, y, 0.6f,
           goldDetail ? Rgba{0.84f, 0.88f, 0.55f, 1} : Rgba{0.57f, 0.68f, 0.59f, 1});
}

// A major card's look: gold when active (its detail lit), green-edged while chosen.
void majorCard(const Panel& p, const UiControl& card) {
    Rgba fill = CARD_FILL;
    Rgba outline = CARD_EDGE;
    const bool active = card.detailLit;
    if (active) {
        fill = {0.1f, 0.18f, 0.12f, 0.98f};
        outline = {0.84f, 0.78f, 0.42f, 1};
    } else if (card.chosen) {
        fill = {0.08f, 0.15f, 0.12f, 0.98f};
        outline = {0.7f, 0.86f, 0.68f, 1};
    }
    const CanvasRect& at = card.box;
    p.box(at, fill, outline);
    const float x = at.x0 + CARD_WORDS_DX;
    p.text(card.label, x, at.y0 + CARD_NAME_DY, 0.66f,
           active ? Rgba{0.93f, 0.86f, 0.52f, 1} : Rgba{0.76f, 0.83f, 0.71f, 1});
    p.text(card.value, x, at.y0 + CARD_VALUE_DY, 0.54f, {0.57f, 0.73f, 0.63f, 1});
    p.text(card.detail, x, at.y0 + CARD_DETAIL_DY, 0.52f,
           active ? Rgba{0.66f, 0.86f, 0.69f, 1} : Rgba{0.5f, 0.62f, 0.55f, 1});
}

// The respec box: lit gold while chosen, its price in the room or where it can be bought.
void respecBox(const Panel& p, const UiControl& respec, const SkillUiState3DGL& st) {
    const CanvasRect& at = respec.box;
    p.box(at, respec.chosen ? Rgba{0.13f, 0.12f, 0.08f, 0.98f} : Rgba{0.045f, 0.075f, 0.065f, 0.98f},
          respec.chosen ? Rgba{0.88f, 0.66f, 0.37f, 1} : Rgba{0.42f, 0.39f, 0.34f, 1});
    p.text(respec.label, at.x0 + RESPEC_NAME_DX, at.y0 + RESPEC_NAME_DY, 0.7f, {0.85f, 0.81f, 0.71f, 1});
    const float y = at.y0 + RESPEC_PRICE_DY;
    if (st.inSafeRoom != 0) {
        p.text("SAFE ROOM // " + std::to_string(st.respecCost) + " SCR", at.x0 + RESPEC_PRICE_DX, y, 0.54f,
               {0.71f, 0.6f, 0.49f, 1});
    } else {
        p.text("SAFE ROOM ONLY", at.x0 + RESPEC_ONLY_DX, y, 0.54f, {0.66f, 0.48f, 0.43f, 1});
    }
}

// The skill tree's controls, each found by what it does, wherever the list declares it: the skill
// rows, major cards and respec box by their entry (the rows first, then the cards, then the box),
// the confirm button by its action. A part the list does not declare is null.
struct SkillControls {
    const ControlList& list;
    const UiControl* find(ControlAction action, std::int64_t argument) const {
        for (const UiControl& c : list) {
            if (c.action == action && c.argument == argument) return &c;
        }
        return nullptr;
    }
    const UiControl* row(int i) const { return find(ControlAction::selectSkillEntry, i); }
    const UiControl* major(int j) const { return row(SKILL_ROWS.count + j); }
    const UiControl* respec() const { return major(SKILL_MAJOR_CARDS.count); }
    const UiControl* confirm() const {
        for (const UiControl& c : list) {
            if (c.action == ControlAction::confirmSkillEntry) return &c;
        }
        return nullptr;
    }
};

// The banner line on a strip of its own; a line too long for the strip is drawn smaller.
void statusStrip(const Panel& p, const std::string& line) {
    if (line.empty()) return;
    constexpr float PAD = 6.0f, SCALE = 0.66f, TEXT_DOWN = 5.0f;
    const CanvasRect& at = SKILL_STATUS_STRIP;
    p.box(at, {0.03f, 0.08f, 0.07f, 0.98f}, {0.5f, 0.72f, 0.58f, 1});
    const float room = rectWidth(at) - 2.0f * PAD;
    const float natural = p.r.hudTextWidth(line, SCALE);
    const float scale = natural > room ? SCALE * room / natural : SCALE;
    p.text(line, at.x0 + PAD, at.y0 + TEXT_DOWN, scale, {0.9f, 0.97f, 0.88f, 1});
}

}  // namespace

void Renderer3DGL::drawSkillOverlay2D(const Scene3DGLFrame& frame) const {
    if (!frame.skillUiOpen) return;
    const Panel p{*this};
    const auto& st = frame.skillUiState;
    // The confirm button is drawn working while the respec it sent is out.
    const ControlList shown = shownLooks(frame.skillControls, frame.sceneTime);
    const SkillControls controls{shown};
    const int level = frame.playerLevel;

    p.fill(WHOLE_CANVAS, {0.0f, 0.006f, 0.008f, 0.91f});
    p.box(FULL_PANEL, {0.008f, 0.024f, 0.023f, 0.99f}, {0.3f, 0.54f, 0.44f, 0.98f});

    p.text("OPERATIVE PROGRESSION", 24, 20, 1.25f, {0.88f, 0.95f, 0.89f, 1});
    p.text("LV " + std::to_string(level) + " / 50", 428, 20, 0.82f, {0.83f, 0.92f, 0.85f, 1});
    if (level <= 49 && st.xpToNext > 0) {
        p.text(std::to_string(st.xp) + " / " + std::to_string(st.xpToNext) + " XP", 500, 20, 0.68f,
               {0.62f, 0.79f, 0.7f, 1});
        const float share = std::clamp(static_cast<float>(st.xp) / static_cast<float>(std::max(st.xpToNext, 1)),
                                       0.0f, 1.0f);
        p.fill(428, 34, 604, 40, {0.1f, 0.16f, 0.14f, 1});
        p.fill(428, 34, 428 + 176.0f * share, 40, {0.35f, 0.77f, 0.62f, 1});
    } else {
        p.text("MAX LEVEL", 515, 34, 0.68f, {0.84f, 0.74f, 0.42f, 1});
    }
    p.text("SKILL PTS " + std::to_string(st.skillPoints) + "   MAJOR PTS " + std::to_string(st.majorPoints), 410, 51,
           0.68f, {0.7f, 0.86f, 0.75f, 1});

    // The tabs, each of its tree, wherever the list declares them.
    int shownTree = 0;
    for (const UiControl& tab : shown) {
        if (tab.action != ControlAction::selectSkillTree) continue;
        const int k = std::clamp(static_cast<int>(tab.argument), 0, static_cast<int>(std::size(TREE_HEADINGS)) - 1);
        const CanvasRect& at = tab.box;
        const bool sel = tab.chosen;
        if (sel) shownTree = k;
        p.box(at, sel ? Rgba{0.08f, 0.18f, 0.14f, 0.98f} : Rgba{0.025f, 0.075f, 0.065f, 0.98f},
              sel ? Rgba{0.68f, 0.86f, 0.7f, 1} : Rgba{0.28f, 0.42f, 0.36f, 1});
        p.text(tab.label, at.x0 + (k == 1 ? 10.0f : 18.0f), at.y0 + TAB_WORDS_DY, 0.72f,
               sel ? Rgba{0.88f, 0.94f, 0.87f, 1} : Rgba{0.54f, 0.64f, 0.57f, 1});
    }
    p.text(TREE_HEADINGS[shownTree], 24, 69, 0.72f, {0.64f, 0.81f, 0.69f, 1});
    p.text("TREE SPENT " + std::to_string(st.treeSpent), 286, 69, 0.66f, {0.56f, 0.71f, 0.62f, 1});

    const UiControl* selectedRow = nullptr;
    for (int i = 0; i < SKILL_ROWS.count; ++i) {
        const UiControl* row = controls.row(i);
        if (row == nullptr) {  // a row the list does not declare stands empty in its place
            p.box(SKILL_ROWS.box(i), ROW_FILL_DIM, ROW_LINE_DIM);
            continue;
        }
        if (row->chosen) selectedRow = row;
        skillRow(p, *row);
    }

    p.box(410, 78, 614, 134, {0.025f, 0.07f, 0.06f, 0.97f}, {0.3f, 0.48f, 0.4f, 0.98f});
    if (selectedRow != nullptr) {
        p.text(selectedRow->label, 420, 88, 0.72f, {0.85f, 0.93f, 0.86f, 1});
        p.text(selectedRow->value, 420, 105, 0.58f, {0.6f, 0.78f, 0.67f, 1});
        p.text(selectedRow->detail, 420, 120, 0.56f, {0.53f, 0.69f, 0.6f, 1});
    }

    for (int j = 0; j < SKILL_MAJOR_CARDS.count; ++j) {
        if (const UiControl* card = controls.major(j)) {
            majorCard(p, *card);
        } else {  // as a row, an undeclared card stands empty
            p.box(SKILL_MAJOR_CARDS.box(j), CARD_FILL, CARD_EDGE);
        }
    }
    if (const UiControl* respec = controls.respec()) respecBox(p, *respec, st);
    // The confirm button is lit or dim as its control says: the game has it take every press (a
    // refused purchase says why) and dims it while the respec it sent is out.
    if (const UiControl* confirm = controls.confirm()) {
        litOrDim(p.r, *confirm, {0.08f, 0.18f, 0.14f, 1}, {0.64f, 0.87f, 0.69f, 1}, {0.87f, 0.95f, 0.87f, 1},
                 confirm->box.x0 + CONFIRM_WORDS_DX, confirm->box.y0 + CONFIRM_WORDS_DY, 0.68f);
    }
    // The keys' focus mark, over whatever look its control has.
    for (const UiControl& c : frame.skillControls) {
        if (c.selected) p.r.uiFocusMark(c.box);
    }
    p.text(frame.keyHints.skillTree, 24, 327, 0.62f, {0.57f, 0.73f, 0.64f, 1});
    statusStrip(p, frame.bannerText);
}

}  // namespace vn
