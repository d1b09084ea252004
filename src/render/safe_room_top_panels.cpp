// The full panels the safe-room HUD's top buttons open: social, party and channel lists, the
// records with their reward preview, the shop's cosmetics and currency pages, and the PvP
// arena. Drawn from the frame's overlay fields and the controls the game declared for the panel.
#include "render/safe_room_top_panels.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/panel_codes.h"
#include "core/safe_room_overlay_layout.h"
#include "render/control_looks.h"
#include "render/hud_canvas.h"
#include "render/hud_paint.h"

namespace vn {

const char* shopKindLabel(const std::string& kindKey) {
    if (kindKey == "bundle") return "COMPLETE BUNDLE";
    if (kindKey == "player_skin") return "PLAYER SKIN";
    if (kindKey == "weapon_skin") return "WEAPON SKIN";
    if (kindKey == "title") return "TITLE";
    if (kindKey == "decor") return "BASE DECOR";
    return "COSMETIC";
}

std::pair<std::string, std::string> shopDetailLines(const std::string& detail) {
    if (detail.size() <= 32) return {detail, std::string()};
    return {detail.substr(0, 32), detail.substr(32)};
}

namespace {

using paint::Rgba;
using paint::fill;
using paint::box;
using paint::text;

constexpr float SOCIAL_BUTTON_WORD_SCALE = 0.48f;
constexpr float SOCIAL_CLOSE_WORD_SCALE = 0.42f;
constexpr float SIDE_OVERLAY_DETAIL_MARGIN = 4.0f;  // between a row's state and its right edge
constexpr float SIDE_OVERLAY_NAME_GAP = 6.0f;       // between a row's name and its state

constexpr Rgba STD_FILL{0.02f, 0.06f, 0.05f, 0.98f};
constexpr Rgba STD_EDGE{0.38f, 0.66f, 0.54f, 1.0f};
constexpr Rgba STD_TEXT{0.84f, 0.93f, 0.85f, 1};
constexpr Rgba PAGE_EDGE{0.36f, 0.60f, 0.50f, 1.0f};
constexpr Rgba PAGE_TEXT{0.80f, 0.90f, 0.82f, 1};

void stdButton(const Renderer3DGL& r, const char* label, const CanvasRect& at, float lx, float ly, float scale,
               bool enabled = true) {
    box(r, at, enabled ? STD_FILL : INERT_FACE, enabled ? STD_EDGE : INERT_EDGE);
    text(r, label, lx, ly, scale, enabled ? STD_TEXT : INERT_WORDS);
}
void pageButton(const Renderer3DGL& r, const char* label, const CanvasRect& at, float lx, float ly, float scale,
                bool enabled = true) {
    box(r, at, enabled ? STD_FILL : INERT_FACE, enabled ? PAGE_EDGE : INERT_EDGE);
    text(r, label, lx, ly, scale, enabled ? PAGE_TEXT : INERT_WORDS);
}
// The control the game declared with this action (and argument); none when it declared none.
const UiControl* declared(const ControlList& controls, ControlAction action, std::int64_t argument = 0) {
    for (const UiControl& c : controls) {
        if (c.action == action && c.argument == argument) return &c;
    }
    return nullptr;
}
const UiControl* declaredAny(const ControlList& controls, ControlAction action) {
    for (const UiControl& c : controls) {
        if (c.action == action) return &c;
    }
    return nullptr;
}

// A declared button in the given look, its label at (dx, dy) from the box's corner.
template <typename Look>
void declaredButton(const Renderer3DGL& r, const UiControl* c, float dx, float dy, float scale, Look look) {
    if (c != nullptr) look(r, c->label.c_str(), c->box, c->box.x0 + dx, c->box.y0 + dy, scale, c->enabled);
}

void tab(const Renderer3DGL& r, const char* label, bool active, const CanvasRect& at, float lx, float ly, float scale,
         Rgba labelColor) {
    paint::switchTab(r, at, active);
    text(r, label, lx, ly, scale, labelColor);
}

// Pending invites on their rows. Drawn before the member rows so that a fifth member covers the
// first invite just where it takes the presses.
void partyInvites(const Renderer3DGL& r, const ControlList& controls) {
    for (const UiControl& invite : controls) {
        if (invite.action != ControlAction::acceptPartyInvite) continue;
        const CanvasRect& row = invite.box;
        const bool lit = invite.enabled;
        box(r, row, lit ? Rgba{0.03f, 0.09f, 0.06f, 0.96f} : INERT_FACE, lit ? Rgba{0.48f, 0.78f, 0.56f, 0.98f} : INERT_EDGE);
        text(r, paint::cutToWidth(r, invite.label, 0.42f, 566 - SIDE_OVERLAY_NAME_GAP - 436), 436, row.y0 + 4, 0.42f,
             lit ? Rgba{0.86f, 0.95f, 0.86f, 1} : INERT_WORDS);
        text(r, invite.value, 566, row.y0 + 4.5f, 0.34f, lit ? Rgba{0.48f, 0.86f, 0.58f, 1} : INERT_WORDS);
    }
}

// A row of the side overlays' list: dim when it takes no press.
void sideRow(const Renderer3DGL& r, const CanvasRect& at, const std::string& label, const std::string& detail,
             bool chosen, bool lit, bool enabled) {
    const float y = at.y0;
    if (enabled) {
        box(r, at, chosen ? Rgba{0.04f, 0.11f, 0.09f, 0.96f} : Rgba{0.012f, 0.032f, 0.03f, 0.96f},
            chosen ? Rgba{0.62f, 0.86f, 0.68f, 0.98f} : Rgba{0.25f, 0.42f, 0.36f, 0.98f});
    } else {
        box(r, at, INERT_FACE, chosen ? Rgba{0.62f, 0.86f, 0.68f, 0.98f} : INERT_EDGE);
    }
    // A long state ("REQUEST IN") is moved left to end inside the row; the name ends before it.
    const float detailX = std::min(566.0f, at.x1 - SIDE_OVERLAY_DETAIL_MARGIN - r.hudTextWidth(detail, 0.42f));
    text(r, paint::cutToWidth(r, label, 0.52f, detailX - SIDE_OVERLAY_NAME_GAP - 438), 438, y + 5, 0.52f,
         enabled ? Rgba{0.84f, chosen ? 0.94f : 0.8f, 0.84f, 1} : OVERLAY_INERT_TEXT);
    text(r, detail, detailX, y + 7, 0.42f,
         !enabled ? OVERLAY_INERT_TEXT : lit ? Rgba{0.48f, 0.86f, 0.58f, 1} : Rgba{0.67f, 0.68f, 0.61f, 1});
}

void listPanel(const Renderer3DGL& r, const Scene3DGLFrame& f, const ControlList& controls, int id) {
    box(r, SIDE_OVERLAY, {0.004f, 0.014f, 0.016f, 0.985f}, {0.30f, 0.54f, 0.46f, 0.98f});
    text(r, f.overlayTitle, 430, 53, 0.82f, {0.86f, 0.94f, 0.89f, 1});
    text(r, f.overlaySubtitle, 430, 68, 0.46f, {0.56f, 0.72f, 0.66f, 1});
    if (id == PANEL_OVERLAY_PARTY) partyInvites(r, controls);
    // The list's rows: a social tab's operatives, the party's members or the channels.
    for (const UiControl& c : controls) {
        if (c.kind != ControlKind::listRow || c.action == ControlAction::acceptPartyInvite) continue;
        sideRow(r, c.box, c.label, c.detail, c.chosen, c.detailLit, c.enabled);
    }
    if (id == PANEL_OVERLAY_SOCIAL) {
        const Rgba label{0.84f, 0.92f, 0.86f, 1};
        constexpr std::array<float, 2> TAB_LABEL_X{442, 534};
        for (const UiControl& c : controls) {
            if (c.action != ControlAction::showSocialTab) continue;
            tab(r, c.label.c_str(), c.chosen, c.box, TAB_LABEL_X[c.argument == SOCIAL_TAB_FRIENDS ? 0u : 1u], 83, 0.52f,
                label);
        }
        // Each button carries the word of what a press on it does on the row under the cursor,
        // centred, as the word changes with the row.
        for (const UiControl& c : controls) {
            if (c.action != ControlAction::socialAction) continue;
            const float x = c.box.x0 + (rectWidth(c.box) - r.hudTextWidth(c.label, SOCIAL_BUTTON_WORD_SCALE)) / 2.0f;
            stdButton(r, c.label.c_str(), c.box, x, 276, SOCIAL_BUTTON_WORD_SCALE, c.enabled);
        }
        if (const UiControl* close = declared(controls, ControlAction::close)) {
            const CanvasRect& at = close->box;
            const float closeX = at.x0 + (rectWidth(at) - r.hudTextWidth(close->label, SOCIAL_CLOSE_WORD_SCALE)) / 2.0f;
            stdButton(r, close->label.c_str(), at, closeX, at.y0 + 4, SOCIAL_CLOSE_WORD_SCALE, close->enabled);
        }
    } else if (id == PANEL_OVERLAY_PARTY) {
        declaredButton(r, declaredAny(controls, ControlAction::toggleReady), 13, 8, 0.48f, stdButton);
        if (const UiControl* leave = declaredAny(controls, ControlAction::leaveParty)) {
            box(r, leave->box, leave->enabled ? Rgba{0.05f, 0.025f, 0.025f, 0.98f} : INERT_FACE,
                leave->enabled ? Rgba{0.66f, 0.34f, 0.28f, 1.0f} : INERT_EDGE);
            text(r, leave->label, leave->box.x0 + 9, leave->box.y0 + 8, 0.45f,
                 leave->enabled ? Rgba{0.92f, 0.72f, 0.68f, 1} : INERT_WORDS);
        }
        declaredButton(r, declared(controls, ControlAction::close), 18, 8, 0.52f, stdButton);
    } else {
        declaredButton(r, declared(controls, ControlAction::pageStep, -1), 9, 8, 0.44f, stdButton);
        declaredButton(r, declared(controls, ControlAction::pageStep, +1), 9, 8, 0.44f, stdButton);
        declaredButton(r, declared(controls, ControlAction::close), 9, 8, 0.42f, stdButton);
    }
}

// Where the event box's words sit, from its top left corner; the claim state is set in 8 from
// its right edge.
constexpr float EVENT_WORDS_DX = 8, EVENT_NAME_DY = 7, EVENT_PROGRESS_DY = 21, EVENT_STATE_DY = 20;

// The first community event, in the box whose click claims its reward (the claim's control, drawn
// at its box): its name, the shared progress toward the goal, and the claim state once the goal
// is met.
void eventBox(const Renderer3DGL& r, const Scene3DGLFrame& f, const ControlList& controls) {
    const UiControl* claim = declared(controls, ControlAction::claimSessionEvent);
    if (claim == nullptr) return;
    const CanvasRect& at = claim->box;
    box(r, at, {0.018f, 0.06f, 0.05f, 0.98f},
        f.recordClaimable ? Rgba{0.86f, 0.76f, 0.40f, 1.0f} : Rgba{0.38f, 0.66f, 0.54f, 0.98f});
    text(r, f.recordTitle, at.x0 + EVENT_WORDS_DX, at.y0 + EVENT_NAME_DY, 0.51f, {0.82f, 0.93f, 0.84f, 1});
    text(r, "PROGRESS " + std::to_string(f.recordProgress) + "/" + std::to_string(f.recordGoal),
         at.x0 + EVENT_WORDS_DX, at.y0 + EVENT_PROGRESS_DY, 0.41f, {0.60f, 0.78f, 0.68f, 1});
    if (f.recordClaimable || f.recordClaimed) {
        // The words are the frame's, working while the claim is out.
        UiControl words;
        words.label = f.recordText;
        words.pending = claim->pending;
        const UiControl shown = shownLook(words, f.sceneTime);
        const float scale = 0.46f;
        text(r, shown.label, at.x1 - EVENT_WORDS_DX - r.hudTextWidth(shown.label, scale), at.y0 + EVENT_STATE_DY, scale,
             !shown.enabled        ? INERT_WORDS
             : f.recordClaimable   ? Rgba{0.95f, 0.80f, 0.36f, 1}
                                   : Rgba{0.52f, 0.92f, 0.62f, 1});
    }
}

// An owned title's chip: its whole name where it fits, else cut at a whole letter; the worn one
// lit with a gold edge and gold words, as the style locker marks what is worn. One whose equip is
// out reads dim.
constexpr float TITLE_CHIP_PAD = 5;
constexpr Rgba WORN_EDGE{0.85f, 0.58f, 0.18f, 1};
constexpr Rgba WORN_WORDS{0.95f, 0.80f, 0.36f, 1};

void titleChip(const Renderer3DGL& r, const UiControl& chip) {
    const bool worn = chip.chosen;
    box(r, chip.box, worn ? paint::TAB_SHOWN_FILL : Rgba{0.015f, 0.045f, 0.04f, 0.98f},
        worn ? WORN_EDGE : paint::TAB_HIDDEN_EDGE);
    const paint::FittedLine name = paint::fitLine(r, chip.label, 0.34f, rectWidth(chip.box) - 2 * TITLE_CHIP_PAD);
    text(r, name.text, chip.box.x0 + TITLE_CHIP_PAD, chip.box.y0 + 6, name.scale,
         !chip.enabled ? INERT_WORDS : worn ? WORN_WORDS : Rgba{0.84f, 0.90f, 0.80f, 1});
}

void recordsPanel(const Renderer3DGL& r, const Scene3DGLFrame& f, const ControlList& controls) {
    box(r, WIDE_OVERLAY, {0.004f, 0.014f, 0.016f, 0.988f}, {0.30f, 0.54f, 0.46f, 0.98f});
    text(r, f.overlayTitle, 192, 52, 0.88f, {0.88f, 0.95f, 0.90f, 1});
    text(r, f.overlaySubtitle, 192, 68, 0.43f, {0.58f, 0.72f, 0.66f, 1});
    if (f.recordVisible) eventBox(r, f, controls);
    // The rows: the achievement's name and its state; the chosen one's description goes to the preview.
    std::string chosenValue;
    for (const UiControl& row : controls) {
        if (row.action != ControlAction::chooseAchievement) continue;
        const float y = row.box.y0;
        box(r, row.box, row.chosen ? Rgba{0.05f, 0.13f, 0.10f, 0.97f} : Rgba{0.012f, 0.032f, 0.03f, 0.97f},
            row.chosen ? Rgba{0.66f, 0.88f, 0.70f, 0.98f} : Rgba{0.25f, 0.42f, 0.36f, 0.98f});
        text(r, row.label, row.box.x0 + 8, y + 6, 0.49f, {0.82f, 0.90f, 0.83f, 1});
        text(r, row.detail, 424, y + 7, 0.40f, {0.67f, 0.68f, 0.61f, 1});
        if (row.chosen) chosenValue = row.value;
    }
    box(r, 486, 88, 136, 164, {0.01f, 0.03f, 0.028f, 0.98f}, {0.30f, 0.52f, 0.43f, 0.98f});
    text(r, "REWARD PREVIEW", 494, 96, 0.40f, {0.84f, 0.92f, 0.84f, 1});
    text(r, f.entryText, 494, 190, 0.39f, {0.88f, 0.92f, 0.83f, 1});
    text(r, f.entryDetail, 494, 204, 0.31f, {0.92f, 0.73f, 0.30f, 1});
    text(r, chosenValue, 494, 215, 0.30f, {0.67f, 0.79f, 0.70f, 1});
    if (const UiControl* claim = declaredAny(controls, ControlAction::claimAchievement)) {
        box(r, claim->box, claim->enabled ? STD_FILL : INERT_FACE,
            claim->enabled ? Rgba{0.42f, 0.70f, 0.55f, 1.0f} : INERT_EDGE);
        text(r, claim->label, claim->box.x0 + 14, claim->box.y0 + 7, 0.40f,
             claim->enabled ? Rgba{0.86f, 0.95f, 0.86f, 1} : INERT_WORDS);
    }
    text(r, "OWNED TITLES", 490, 260, 0.40f, {0.78f, 0.88f, 0.80f, 1});
    for (const UiControl& chip : controls) {
        if (chip.action == ControlAction::equipTitle) titleChip(r, chip);
    }
    declaredButton(r, declared(controls, ControlAction::pageStep, -1), 15, 7, 0.44f, pageButton);
    declaredButton(r, declared(controls, ControlAction::pageStep, +1), 15, 7, 0.44f, pageButton);
    declaredButton(r, declared(controls, ControlAction::close), 13, 7, 0.44f, pageButton);
}

// The page the service leaves without packages says so, and nothing about paying.
void noPackagesNotice(const Renderer3DGL& r) {
    const CanvasRect& at = SHOP_NO_PACKAGES_BOX;
    box(r, at, {0.012f, 0.035f, 0.032f, 0.98f}, {0.34f, 0.58f, 0.48f, 1.0f});
    text(r, "NOTHING IS SOLD HERE", at.x0 + 16, at.y0 + 28, 0.8f, {0.90f, 0.95f, 0.88f, 1});
    text(r, "TC ARE EARNED WITH ACHIEVEMENTS AND EVENTS", at.x0 + 16, at.y0 + 52, 0.45f, {0.60f, 0.78f, 0.68f, 1});
}

// Where a credit package card's parts sit, from its top left corner.
constexpr float CARD_WORDS_DX = 8;
constexpr float CARD_BADGE_DY = 10, CARD_NAME_DY = 36, CARD_CREDITS_DY = 108, CARD_PRICE_DY = 130;
constexpr CanvasRect CARD_COINS{25, 56, 71, 98};     // the coin pile's box, from the card's corner
constexpr CanvasRect CARD_BUY_NOW{8, 146, 88, 166};  // its BUY NOW, from the card's corner
constexpr float BUY_NOW_WORDS_DX = 16, BUY_NOW_WORDS_DY = 7;

void currencyPage(const Renderer3DGL& r, const ControlList& controls) {
    if (declaredAny(controls, ControlAction::buyCreditPackage) == nullptr) {
        noPackagesNotice(r);
        return;
    }
    for (const UiControl& pkg : controls) {
        if (pkg.action != ControlAction::buyCreditPackage) continue;
        const auto i = static_cast<std::size_t>(std::clamp<std::int64_t>(pkg.argument, 0, SHOP_PACKAGE_CARDS - 1));
        const CanvasRect& card = pkg.box;
        const float x = card.x0 + CARD_WORDS_DX;
        box(r, card, {0.012f, 0.035f, 0.032f, 0.98f},
            i == 2 ? Rgba{0.74f, 0.58f, 0.20f, 1.0f} : Rgba{0.34f, 0.58f, 0.48f, 1.0f});
        text(r, SHOP_PACKAGE_BADGES[i], x, card.y0 + CARD_BADGE_DY, 0.35f,
             i == 2 ? Rgba{0.95f, 0.76f, 0.24f, 1} : Rgba{0.60f, 0.78f, 0.68f, 1});
        const bool lit = pkg.enabled;
        text(r, pkg.label, x, card.y0 + CARD_NAME_DY, 0.49f, lit ? Rgba{0.90f, 0.95f, 0.88f, 1} : INERT_WORDS);
        const CanvasRect coins = rectMoved(CARD_COINS, card.x0, card.y0);
        fill(r, coins, {0.05f, 0.12f, 0.10f, 0.98f});
        // A coin pile that grows with the package.
        for (std::size_t c = 0; c <= i + 1; ++c) {
            const float cx = coins.x0 + 4 + 13.0f * static_cast<float>(c % 3);
            const float cy = coins.y0 + 32 - 8.0f * static_cast<float>(c / 3);
            fill(r, cx, cy, 9, 6, {0.88f, 0.62f, 0.08f, 1.0f});
        }
        text(r, pkg.value, x, card.y0 + CARD_CREDITS_DY, 0.34f, {0.60f, 0.78f, 0.68f, 1});
        text(r, pkg.detail, x, card.y0 + CARD_PRICE_DY, 0.45f, {0.95f, 0.76f, 0.24f, 1});
        const CanvasRect buyNow = rectMoved(CARD_BUY_NOW, card.x0, card.y0);
        box(r, buyNow, lit ? Rgba{0.02f, 0.07f, 0.05f, 0.98f} : INERT_FACE, lit ? Rgba{0.48f, 0.78f, 0.60f, 1.0f} : INERT_EDGE);
        text(r, "BUY NOW", buyNow.x0 + BUY_NOW_WORDS_DX, buyNow.y0 + BUY_NOW_WORDS_DY, 0.39f,
             lit ? Rgba{0.88f, 0.96f, 0.87f, 1} : INERT_WORDS);
    }
    text(r, "TC IS CREDITED AT ONCE WHEN THE PAYMENT PROVIDER CONFIRMS YOUR PAYMENT", 192, 298, 0.35f,
         {0.55f, 0.72f, 0.64f, 1});
}

// Where an offer row's words sit, from its top left corner.
constexpr float OFFER_WORDS_DX = 10, OFFER_PRICE_DX = 158;
constexpr float OFFER_NAME_DY = 5, OFFER_KIND_DY = 17, OFFER_PRICE_DY = 10;

void cosmeticsPage(const Renderer3DGL& r, const Scene3DGLFrame& f, const ControlList& controls) {
    const Rgba label{0.56f, 0.74f, 0.64f, 1};
    text(r, "CATALOG", 192, 99, 0.38f, label);
    text(r, "FEATURED PREVIEW", 414, 99, 0.38f, label);
    // The rows: the offer's name over its kind, its price at the right; the chosen one marked, one
    // that takes no press dim.
    for (const UiControl& row : controls) {
        if (row.action != ControlAction::chooseShopOffer) continue;
        const CanvasRect& at = row.box;
        const float x = at.x0 + OFFER_WORDS_DX;
        const float y = at.y0;
        const Rgba edge = row.chosen ? Rgba{0.62f, 0.86f, 0.68f, 0.98f} : Rgba{0.25f, 0.42f, 0.36f, 0.98f};
        if (row.enabled) {
            box(r, at, row.chosen ? Rgba{0.05f, 0.12f, 0.10f, 0.98f} : Rgba{0.012f, 0.032f, 0.03f, 0.98f}, edge);
        } else {
            box(r, at, INERT_FACE, row.chosen ? edge : INERT_EDGE);
        }
        if (row.chosen) fill(r, at.x0 + 3, y + 4, 3, 22, {0.95f, 0.43f, 0.10f, 1.0f});
        text(r, row.label, x, y + OFFER_NAME_DY, 0.43f, row.enabled ? Rgba{0.84f, 0.92f, 0.84f, 1} : INERT_WORDS);
        text(r, row.value, x, y + OFFER_KIND_DY, 0.31f, row.enabled ? Rgba{0.52f, 0.69f, 0.61f, 1} : INERT_WORDS);
        text(r, row.detail, at.x0 + OFFER_PRICE_DX, y + OFFER_PRICE_DY, 0.39f,
             row.enabled ? Rgba{0.93f, 0.74f, 0.24f, 1} : INERT_WORDS);
    }
    const UiControl* buy = declaredAny(controls, ControlAction::buyShopOffer);
    // The offer's box reaches 4 below BUY, whose bottom would otherwise lie on its border.
    CanvasRect offer = SHOP_OFFER_PANEL;
    if (buy != nullptr) offer.y1 = buy->box.y1 + 4;
    box(r, offer, {0.01f, 0.028f, 0.027f, 0.98f}, {0.26f, 0.48f, 0.40f, 0.98f});
    text(r, f.entryText.empty() ? std::string("SELECT ITEM") : f.entryText, 416, 116, 0.5f, {0.88f, 0.94f, 0.87f, 1});
    text(r, shopKindLabel(f.entryTitle), 416, 130, 0.36f, {0.92f, 0.70f, 0.26f, 1});
    const auto [first, rest] = shopDetailLines(f.entryDetail);
    text(r, first, 416, 228, 0.31f, {0.62f, 0.76f, 0.69f, 1});
    text(r, rest, 416, 239, 0.30f, {0.55f, 0.69f, 0.62f, 1});
    text(r, std::to_string(f.entryValues[0]) + " TC", 416, 258, 0.54f, {0.95f, 0.76f, 0.24f, 1});
    if (buy != nullptr) {
        // OWNED sits further right than ACQUIRE ITEM, in the middle of the button.
        const float dx = buy->label == "OWNED" ? 52 : 29;
        litOrDim(r, *buy, {0.02f, 0.07f, 0.05f, 0.98f}, {0.48f, 0.78f, 0.60f, 1.0f}, {0.88f, 0.96f, 0.87f, 1},
                 buy->box.x0 + dx, buy->box.y0 + 8, 0.45f);
    }
    declaredButton(r, declared(controls, ControlAction::pageStep, -1), 15, 6, 0.42f, pageButton);
    declaredButton(r, declared(controls, ControlAction::pageStep, +1), 15, 6, 0.42f, pageButton);
}

void shopPanel(const Renderer3DGL& r, const Scene3DGLFrame& f, const ControlList& controls) {
    constexpr std::int64_t CREDITS_TAB = 1;  // the second tab
    const UiControl* creditsTab = declared(controls, ControlAction::showShopTab, CREDITS_TAB);
    const bool currency = creditsTab != nullptr && creditsTab->chosen;
    box(r, WIDE_OVERLAY, {0.004f, 0.014f, 0.016f, 0.995f}, {0.34f, 0.56f, 0.47f, 0.98f});
    const UiControl* firstPackage = declaredAny(controls, ControlAction::buyCreditPackage);
    const bool packages = firstPackage != nullptr;
    const char* title = !currency ? "SHOP // COSMETICS & BUNDLES" : packages ? "TESSARK CREDITS // BUY TC" : "TESSARK CREDITS";
    text(r, title, 192, 50, 0.87f, {0.88f, 0.95f, 0.90f, 1});
    // The cosmetics page's prices, as the game read them from the offers.
    std::string line = f.overlaySubtitle;
    if (currency) {
        // Packages come cheapest first, so the first price is the smallest.
        line = packages ? "SECURE CHECKOUT BY OUR PAYMENT PROVIDER // PACKAGES FROM " + firstPackage->detail
                        : "NO CREDIT PACKAGES ARE SOLD HERE";
    }
    text(r, line, 192, 66, 0.39f, {0.56f, 0.70f, 0.64f, 1});
    box(r, 500, 48, 118, 20, {0.018f, 0.06f, 0.05f, 0.98f}, {0.46f, 0.74f, 0.58f, 0.98f});
    text(r, "BALANCE " + std::to_string(f.onlineValue) + " TC", 508, 55, 0.43f, {0.92f, 0.77f, 0.31f, 1});
    // The tabs' labels, 7 below their tops: the first one's wider apart from its edge.
    constexpr std::array<float, 2> TAB_LABEL_DX{13, 9};
    constexpr std::array<float, 2> TAB_LABEL_SCALE{0.43f, 0.38f};
    for (const UiControl& c : controls) {
        if (c.action != ControlAction::showShopTab) continue;
        const auto k = static_cast<std::size_t>(c.argument == CREDITS_TAB);
        tab(r, c.label.c_str(), c.chosen, c.box, c.box.x0 + TAB_LABEL_DX[k], c.box.y0 + 7, TAB_LABEL_SCALE[k],
            STD_TEXT);
    }
    if (currency) {
        currencyPage(r, controls);
    } else {
        cosmeticsPage(r, f, controls);
    }
    declaredButton(r, declared(controls, ControlAction::close), 13, 7, 0.44f, pageButton);
}

void pvpPanel(const Renderer3DGL& r, const Scene3DGLFrame& f, const ControlList& controls) {
    box(r, WIDE_OVERLAY, {0.004f, 0.014f, 0.016f, 0.985f}, {0.48f, 0.40f, 0.18f, 0.98f});
    text(r, f.overlayTitle, 194, 52, 1.18f, {0.95f, 0.88f, 0.58f, 1});
    text(r, f.overlaySubtitle, 194, 74, 0.62f, {0.66f, 0.82f, 0.74f, 1});
    for (const UiControl& mode : controls) {
        if (mode.action != ControlAction::choosePvpMode && mode.action != ControlAction::toggleRankedQueue) continue;
        const CanvasRect& at = mode.box;
        const float x = at.x0;
        const bool hovered = r.uiHovered(x, at.y0, at.x1 - at.x0, at.y1 - at.y0, nullptr);
        box(r, at,
            hovered || mode.chosen ? Rgba{0.05f, 0.09f, 0.07f, 0.98f} : Rgba{0.012f, 0.028f, 0.026f, 0.98f},
            mode.chosen ? Rgba{0.86f, 0.76f, 0.40f, 1.0f} : Rgba{0.34f, 0.43f, 0.34f, 1.0f});
        text(r, mode.label, x + 8, at.y0 + 9, mode.label.size() <= 11 ? 0.6f : 0.49f, {0.90f, 0.92f, 0.84f, 1});
    }
    const auto& s = f.overlayLines2;
    if (!s.empty()) {
        text(r, s[0].text, 194, 150, 0.72f, {0.82f, 0.91f, 0.85f, 1});
        text(r, s[0].value, 194, 173, 0.58f, {0.62f, 0.79f, 0.71f, 1});
    }
    if (s.size() >= 2) {
        text(r, s[1].text, 194, 198, 0.62f, {0.68f, 0.84f, 0.76f, 1});
        text(r, s[1].value, 194, 220, 0.54f, {0.55f, 0.72f, 0.65f, 1});
        text(r, s[1].detail, 194, 240, 0.48f, {0.80f, 0.69f, 0.34f, 1});
    }
    if (s.size() > 2) {
        text(r, "SEASON REWARDS", 394, 150, 0.56f, {0.86f, 0.72f, 0.32f, 1});
        for (std::size_t k = 2; k < s.size(); ++k) {
            const float y = 170.0f + 16.0f * static_cast<float>(k - 2);
            text(r, s[k].text, 394, y, 0.43f, {0.62f, 0.69f, 0.65f, 1});
            text(r, s[k].detail, 568, y, 0.39f, {0.62f, 0.68f, 0.65f, 1});
        }
    }
    if (const UiControl* queue = declaredAny(controls, ControlAction::joinOrLeavePvpQueue)) {
        litOrDim(r, *queue, {0.03f, 0.11f, 0.08f, 0.99f}, {0.76f, 0.64f, 0.26f, 1.0f}, {0.96f, 0.91f, 0.66f, 1},
                 queue->box.x0 + 48, queue->box.y0 + 11, 0.76f);
        // The wait so far, right of the button and clear of CLOSE.
        text(r, queue->value, queue->box.x1 + PVP_QUEUE_WAIT_DX, queue->box.y0 + 12, 0.5f, {0.80f, 0.69f, 0.34f, 1});
    }
    if (const UiControl* close = declared(controls, ControlAction::close)) {
        litOrDim(r, *close, {0.04f, 0.05f, 0.05f, 0.98f}, {0.42f, 0.50f, 0.46f, 1.0f}, {0.80f, 0.88f, 0.82f, 1},
                 close->box.x0 + 20, close->box.y0 + 7, 0.62f);
    }
}

}  // namespace

void Renderer3DGL::drawSafeRoomTopPanel(const Scene3DGLFrame& frame) const {
    // A control whose request is out is drawn working, whichever panel it is on.
    const ControlList controls = shownLooks(frame.overlayControls, frame.sceneTime);
    switch (frame.shown.overlayMode) {
        case PANEL_OVERLAY_SOCIAL:
        case PANEL_OVERLAY_PARTY:
        case PANEL_OVERLAY_CHANNELS: listPanel(*this, frame, controls, frame.shown.overlayMode); break;
        case PANEL_OVERLAY_RECORDS: recordsPanel(*this, frame, controls); break;
        case PANEL_OVERLAY_SHOP: shopPanel(*this, frame, controls); break;
        case PANEL_OVERLAY_PVP: pvpPanel(*this, frame, controls); break;
        default: break;
    }
    // The keys' focus, over whichever look its control has; on a title chip without the bar, which
    // would cover the first letter of its name.
    for (const UiControl& c : frame.overlayControls) {
        if (c.selected) uiFocusMark(c.box, c.action != ControlAction::equipTitle);
    }
}

}  // namespace vn
