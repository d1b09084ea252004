// The social screens of online play: the list dialog shared by channels, players, friends and
// safe-room access, the player card, the friend card and the party screen. What each list holds
// and how its rows are flagged is the frame writer's choice; these only draw it (the list
// dialog's, the cards' and the party screen's buttons are their screens' declared controls).
#include <algorithm>
#include <string>

#include "core/social_screen_layout.h"
#include "render/hud_canvas.h"

namespace vn {

namespace {

using Rgb = std::array<float, 3>;
using Rgba = std::array<float, 4>;

// Takes three colour components and always passes full opacity, whereas fill and panel take a
// fourth for alpha, so a see-through word cannot be asked for here.
void text(const Renderer3DGL& r, const std::string& s, float x, float y, float scale, const Rgb& c) {
    r.hudText(s, x, y, scale, c[0], c[1], c[2], 1.0f);
}

void fill(const Renderer3DGL& r, float x, float y, float w, float h, const Rgba& c) {
    r.hudRect(x, y, w, h, c[0], c[1], c[2], c[3], false);
}

// The background goes down first and the outline second over the same rectangle, so the edge stays
// visible on top. The last hudRect argument picks between them: false for the filled area, true
// for the outline.
void panel(const Renderer3DGL& r, float x, float y, float w, float h, const Rgba& fillColor, const Rgba& line) {
    fill(r, x, y, w, h, fillColor);
    r.hudRect(x, y, w, h, line[0], line[1], line[2], line[3], true);
}

std::string num(std::int32_t v) { return std::to_string(v); }

constexpr Rgb STATUS_TEXT{0.52f, 0.67f, 0.63f};
constexpr Rgb NAME_TEXT{0.77f, 0.87f, 0.83f};
constexpr Rgb DETAIL_ON{0.49f, 0.84f, 0.62f};
constexpr Rgb DETAIL_OFF{0.61f, 0.64f, 0.58f};

// The title band is inset by one unit on the left, top and right (x + 1, y + 1, w - 2), so it
// leaves the panel's outline showing. Titles drawn later land on this band, so the panel has to
// come first.
void dialogPanel(const Renderer3DGL& r, const CanvasRect& b) {
    const float x = b.x0, y = b.y0, w = rectWidth(b), h = rectHeight(b);
    panel(r, x, y, w, h, {0.006f, 0.018f, 0.02f, 0.98f}, {0.28f, 0.53f, 0.45f, 0.96f});
    fill(r, x + 1, y + 1, w - 2, 28, {0.014f, 0.046f, 0.041f, 0.99f});
}

void cardPanel(const Renderer3DGL& r, float x, float y, float w, float h) {
    panel(r, x, y, w, h, {0.006f, 0.018f, 0.02f, 0.97f}, {0.24f, 0.47f, 0.40f, 0.92f});
}

// Title, subtitle and status line all start at the left edge of the first row slot, so moving the
// slots in the layout moves the words with them. The controls are drawn after the panel, which
// would otherwise cover them.
void drawListDialog(const Renderer3DGL& r, const Ui3DGLFrame& f) {
    dialogPanel(r, LIST_DIALOG_PANEL);
    const float textX = LIST_DIALOG_ROW_SLOTS.first.x0;
    text(r, f.listTitle.empty() ? std::string("SOCIAL") : f.listTitle, textX, LIST_DIALOG_TITLE_Y, 0.92f,
         {0.82f, 0.93f, 0.86f});
    // An empty subtitle just leaves its line blank; nothing below moves up, since every y here is
    // a layout constant.
    if (!f.listSubtitle.empty()) text(r, f.listSubtitle, textX, LIST_DIALOG_SUBTITLE_Y, 0.58f, {0.48f, 0.64f, 0.60f});
    r.drawControls(f.controls, f.time);
    text(r, f.onlineStatus, textX, LIST_DIALOG_STATUS_Y, 0.56f, STATUS_TEXT);
}

void drawPlayerCard(const Renderer3DGL& r, const Ui3DGLFrame& f) {
    r.drawScreenTitle("ONLINE / PLAYER");
    // The card spans x 132 to 508 and y 76 to 346, so the status line at y 329 starts inside it.
    cardPanel(r, 132, 76, 376, 270);
    text(r, f.cardName.empty() ? std::string("PLAYER") : f.cardName, 176, 104, 0.88f, NAME_TEXT);
    r.drawControls(f.controls, f.time);
    text(r, f.onlineStatus, 154, 329, 0.58f, STATUS_TEXT);
}

void drawFriendCard(const Renderer3DGL& r, const Ui3DGLFrame& f) {
    r.drawScreenTitle("ONLINE / FRIEND", 66);
    cardPanel(r, 116, 66, 408, 280);  // ends above the footer line at 349
    text(r, f.cardName.empty() ? std::string("FRIEND") : f.cardName, 150, 82, 0.82f, NAME_TEXT);
    r.drawControls(f.controls, f.time);
    text(r, f.onlineStatus, 154, 337, 0.58f, STATUS_TEXT);
}

void drawParty(const Renderer3DGL& r, const Ui3DGLFrame& f) {
    dialogPanel(r, PARTY_SCREEN_PANEL);
    text(r, "PARTY", 158, PARTY_SCREEN_TITLE_Y, 1.0f, {0.82f, 0.93f, 0.86f});
    // Zero or a negative number means no party. The rows, size and ready count are then not read
    // at all, whatever they hold.
    const bool inParty = f.partyNumber > 0;
    if (inParty) {
        // The size is used twice: party 12 with three members and two ready reads "#12   3/5
        // READY 2/3". The 5 is a fixed word of the text, not a frame value.
        text(r,
             "#" + num(f.partyNumber) + "   " + num(f.partySize) + "/5   READY " + num(f.partyReady) + "/" +
                 num(f.partySize),
             232, PARTY_SCREEN_TITLE_Y + 1, 0.66f, {0.88f, 0.75f, 0.40f});
        // Rows past the screen's member places are dropped, and fewer rows leave the lower places
        // blank. The cast gives std::min two arguments of one type.
        const std::size_t shown = std::min(f.partyRows.size(), static_cast<std::size_t>(PARTY_SCREEN_MEMBERS));
        for (std::size_t i = 0; i < shown; ++i) {
            const PanelLine3DGL& member = f.partyRows[i];
            const float y = PARTY_SCREEN_MEMBERS_Y + PARTY_SCREEN_MEMBER_STEP * static_cast<float>(i);
            text(r, member.text, 158, y, 0.6f, {0.68f, 0.82f, 0.74f});
            text(r, member.value, 316, y, 0.52f, {0.50f, 0.66f, 0.59f});
            // Here maxed only chooses the colour of the detail words, green when set and grey when
            // not; the words themselves come from the frame.
            text(r, member.detail, 446, y, 0.52f, member.maxed ? DETAIL_ON : DETAIL_OFF);
        }
    } else {
        text(r, "NO ACTIVE PARTY", 158, PARTY_SCREEN_MEMBERS_Y, 0.72f, {0.42f, 0.58f, 0.54f});
    }
    // Outside the party branch on purpose of layout: the declared buttons and the status line
    // appear with or without a party.
    r.drawControls(f.controls, f.time);
    text(r, f.onlineStatus, 158, PARTY_SCREEN_STATUS_Y, 0.54f, STATUS_TEXT);
}

}  // namespace

// Four list screens share one dialog and differ only by what the frame holds. A screen number not
// named here draws nothing, so a new social screen needs its own case.
void Renderer3DGL::drawSocialScreen(const Ui3DGLFrame& frame) const {
    switch (frame.screen) {
        case screenNumber(UiScreen::Channels):
        case screenNumber(UiScreen::Players):
        case screenNumber(UiScreen::Friends):
        case screenNumber(UiScreen::SafeRoomAccess): drawListDialog(*this, frame); break;
        case screenNumber(UiScreen::PlayerCard): drawPlayerCard(*this, frame); break;
        case screenNumber(UiScreen::FriendCard): drawFriendCard(*this, frame); break;
        case screenNumber(UiScreen::Party): drawParty(*this, frame); break;
        default: break;
    }
}

}  // namespace vn
