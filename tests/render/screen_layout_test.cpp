// Every front-end and online screen, the safe-room HUD and the co-op run HUD keep their fixed
// texts readable: each lies on the 640 x 360 canvas, no panel drawn after it and no widget covers
// it, and no two of them overlap. Checked from the recorded calls, without GL, for one filled
// frame per screen, with a long footer; for the safe-room HUD with its chat closed, open or
// absent, an overlay or the builder open, its banner and its status line; and for the run HUD's
// banner beside the party list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/panel_codes.h"
#include "online_screens_frames.h"
#include "run_hud_frames.h"
#include "safe_room_hud_frames.h"
#include "ui_records.h"

namespace vn {
namespace {

using test::RecordingRenderer;

struct Box {
    float x0, y0, x1, y1;
};

Box boxOf(const UiDrawRecord& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }

// Touching edges are not an overlap; the margin absorbs rounding in the measured widths.
bool overlaps(const Box& a, const Box& b) {
    constexpr float EPS = 0.05f;
    return a.x0 < b.x1 - EPS && b.x0 < a.x1 - EPS && a.y0 < b.y1 - EPS && b.y0 < a.y1 - EPS;
}

bool contains(const Box& outer, const Box& inner) {
    constexpr float EPS = 0.05f;
    return inner.x0 >= outer.x0 - EPS && inner.y0 >= outer.y0 - EPS && inner.x1 <= outer.x1 + EPS &&
           inner.y1 <= outer.y1 + EPS;
}

bool isWidget(UiDrawKind k) {
    return k == UiDrawKind::Button || k == UiDrawKind::SettingRow || k == UiDrawKind::TextField ||
           k == UiDrawKind::ItemCell || k == UiDrawKind::ItemDetail || k == UiDrawKind::VolumeBar;
}

bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// A filled rectangle dense enough to hide what lies under it; the light full-canvas shades
// only dim.
constexpr float HIDING_ALPHA = 0.8f;

bool hides(const UiDrawRecord& r) { return r.kind == UiDrawKind::Rect && !r.outline && r.color[3] >= HIDING_ALPHA; }

// True when a widget drawn at `from` is covered under `box` by a panel drawn before the text at
// `to` (a box drawn on top of rows).
bool hiddenBetween(const std::vector<UiDrawRecord>& recs, std::size_t from, std::size_t to, const Box& box) {
    for (std::size_t k = from + 1; k < to; ++k) {
        if (hides(recs[k]) && contains(boxOf(recs[k]), box) && !contains(boxOf(recs[from]), boxOf(recs[k]))) {
            return true;
        }
    }
    return false;
}

// The problems of one screen's recorded calls, one line each.
std::vector<std::string> layoutFaults(const std::vector<UiDrawRecord>& recs) {
    std::vector<std::string> faults;
    // Fixed texts: the screen's own, not the label inside a widget drawn before it.
    std::vector<std::size_t> fixed;
    for (std::size_t i = 0; i < recs.size(); ++i) {
        if (recs[i].kind != UiDrawKind::Text || blank(recs[i].text)) continue;
        bool inWidget = false;
        for (std::size_t j = 0; j < i && !inWidget; ++j) {
            inWidget = isWidget(recs[j].kind) && contains(boxOf(recs[j]), boxOf(recs[i]));
        }
        if (!inWidget) fixed.push_back(i);
    }
    for (std::size_t n = 0; n < fixed.size(); ++n) {
        const UiDrawRecord& t = recs[fixed[n]];
        const Box box = boxOf(t);
        if (box.x0 < 0 || box.y0 < 0 || box.x1 > HUD_CANVAS_W || box.y1 > HUD_CANVAS_H) {
            faults.push_back("\"" + t.text + "\" leaves the canvas");
        }
        for (std::size_t j = 0; j < recs.size(); ++j) {
            const UiDrawRecord& o = recs[j];
            if (isWidget(o.kind) && overlaps(boxOf(o), box) && !(j < fixed[n] && contains(boxOf(o), box)) &&
                !hiddenBetween(recs, j, fixed[n], box)) {
                faults.push_back("\"" + t.text + "\" under widget \"" + o.text + "\"");
            }
            if (j > fixed[n] && hides(o) && overlaps(boxOf(o), box)) {
                faults.push_back("\"" + t.text + "\" under a panel drawn after it");
            }
        }
        for (std::size_t m = n + 1; m < fixed.size(); ++m) {
            const UiDrawRecord& u = recs[fixed[m]];
            if (overlaps(boxOf(u), box)) faults.push_back("\"" + t.text + "\" overlaps \"" + u.text + "\"");
        }
    }
    return faults;
}

// The faults that name this text. With an overlay or the builder open, the room's own texts under
// it are meant to be covered; only the texts drawn for that state are checked.
std::vector<std::string> faultsOf(const std::vector<std::string>& faults, const std::string& text) {
    std::vector<std::string> out;
    for (const std::string& fault : faults) {
        if (fault.find("\"" + text + "\"") != std::string::npos) out.push_back(fault);
    }
    return out;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "\n  " + l;
    return out;
}

std::vector<std::pair<std::string, Ui3DGLFrame>> everyScreen() {
    auto all = test::frontEndFrames();
    for (auto& named : test::onlineFrames()) all.push_back(std::move(named));
    return all;
}

// Every record of one screen's frame: the common header, the body and the footer.
const std::vector<UiDrawRecord>& wholeFrame(RecordingRenderer& t, const Ui3DGLFrame& frame) {
    t.log.records.clear();
    t.r.drawUiOverlay(frame, 1280, 720);
    return t.log.records;
}

// The header is on every screen: the game's name, its underline and the tag line, in that
// order, with no panel drawn after the underline covering it.
void expectWholeHeader(const std::vector<UiDrawRecord>& recs) {
    auto textIs = [&](std::size_t i, const char* s) {
        return i < recs.size() && recs[i].kind == UiDrawKind::Text && recs[i].text == s;
    };
    std::size_t name = recs.size();
    for (std::size_t i = 0; i < recs.size() && name == recs.size(); ++i) {
        if (textIs(i, "VANTREL") && textIs(i + 2, "EXTRACT OR DIE")) name = i;
    }
    ASSERT_LT(name, recs.size()) << "no header";
    const UiDrawRecord& bar = recs[name + 1];
    ASSERT_EQ(bar.kind, UiDrawKind::Rect);
    EXPECT_GE(bar.y, recs[name].y + recs[name].h - 0.05f);  // under the name, not through it
    for (std::size_t k = name + 2; k < recs.size(); ++k) {
        EXPECT_FALSE(hides(recs[k]) && overlaps(boxOf(recs[k]), boxOf(bar))) << "underline under a panel";
    }
}

TEST(ScreenLayout, FixedTextsAreReadableOnEveryScreen) {
    RecordingRenderer t;
    for (const auto& [name, frame] : everyScreen()) {
        SCOPED_TRACE(name);
        const auto& records = wholeFrame(t, frame);
        const auto faults = layoutFaults(records);
        EXPECT_TRUE(faults.empty()) << name << ":" << joined(faults);
        expectWholeHeader(records);
    }
}

// The footer line is the game's to word; a long one must still end on the canvas and keep
// clear of the screen's own texts.
TEST(ScreenLayout, LongFooterStaysOnTheCanvas) {
    RecordingRenderer t;
    const std::string footer = "VANTREL // FIELD BUILD // A FOOTER LINE FAR LONGER THAN THE CORNER IT STARTS IN";
    for (auto [name, frame] : everyScreen()) {
        SCOPED_TRACE(name);
        frame.footer = footer;
        const auto& records = wholeFrame(t, frame);
        const UiDrawRecord* line = t.text(footer);
        ASSERT_NE(line, nullptr);
        EXPECT_LE(line->x + line->w, HUD_CANVAS_W);
        EXPECT_GE(line->x, 0.0f);
        const auto faults = layoutFaults(records);
        EXPECT_TRUE(faults.empty()) << name << ":" << joined(faults);
    }
}

// The safe-room HUD over the 3D room: the prompt, the chat box or its button and the other
// fixed texts all read, whether the chat is closed, open or absent (offline).
TEST(ScreenLayout, SafeRoomHudTextsAreReadable) {
    RecordingRenderer t;
    struct Case {
        const char* name;
        bool online;
        bool chatOpen;
        std::string prompt;
        int overlay = PANEL_OVERLAY_NONE;
        bool builder = false;
        std::string status{};
    };
    // 69 bytes: at the bitmap metrics the box reaches its 300-unit cap.
    const std::string widest = "E  OPEN THE SECURE LOCKER AND CHECK EVERY SHELF FOR THE LOST SUPPLIES";
    // The longest status line, 74 characters.
    const std::string refused = "PVP ERROR: QUEUE CLOSED FOR SEASON MAINTENANCE // TRY AGAIN IN TEN MINUTES";
    const std::vector<Case> cases = {
        {"closed chat", true, false, "E  OPEN SECURE LOCKER"},
        {"closed chat, one letter", true, false, "E"},
        {"closed chat, widest box", true, false, widest},
        {"open chat", true, true, "E  OPEN SECURE LOCKER"},
        {"offline", false, false, "E  OPEN SECURE LOCKER"},
        {"status over the room", true, false, "E  OPEN SECURE LOCKER", PANEL_OVERLAY_NONE, false, refused},
        {"status beside the open chat", true, true, widest, PANEL_OVERLAY_NONE, false, refused},
        {"status over the social panel", true, true, "", PANEL_OVERLAY_SOCIAL, false, refused},
        {"status over the party panel", true, false, "", PANEL_OVERLAY_PARTY, false, refused},
        {"status over the channels", true, false, "", PANEL_OVERLAY_CHANNELS, false, refused},
        {"status over the records", true, true, "", PANEL_OVERLAY_RECORDS, false, refused},
        {"status over the shop", true, false, "", PANEL_OVERLAY_SHOP, false, refused},
        {"status over the arena panel", true, true, "", PANEL_OVERLAY_PVP, false, refused},
        {"status beside the builder", true, false, "", PANEL_OVERLAY_NONE, true, refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene3DGLFrame f = test::busySafeRoom();
        f.onlineRoom = c.online;
        f.chatCollapsed = c.chatOpen;
        f.promptText = c.prompt;
        f.overlayMode = c.overlay;
        f.builderActive = c.builder;
        f.onlineStatus = c.status;
        t.log.records.clear();
        t.r.drawSafeRoomHudOverlay(f, 1280, 720);
        const bool roomShows = c.overlay == PANEL_OVERLAY_NONE && !c.builder;
        const auto faults = roomShows ? layoutFaults(t.log.records) : faultsOf(layoutFaults(t.log.records), c.status);
        EXPECT_TRUE(faults.empty()) << c.name << ":" << joined(faults);
        if (!c.prompt.empty()) {
            const UiDrawRecord* prompt = t.text(c.prompt);
            ASSERT_NE(prompt, nullptr);
            EXPECT_LE(prompt->x + prompt->w, HUD_CANVAS_W);
        }
        if (!c.status.empty()) EXPECT_NE(t.text(c.status), nullptr);
    }
}

// The room banner reads beside the open chat box and beside the builder panel, which are drawn
// after it on the left of the room.
TEST(ScreenLayout, SafeRoomBannerIsReadable) {
    RecordingRenderer t;
    struct Case {
        const char* name;
        bool chatOpen;
        bool builder;
    };
    const Case cases[] = {{"closed chat", false, false}, {"open chat", true, false}, {"builder", false, true},
                          {"open chat and builder", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene3DGLFrame f = test::busySafeRoom();
        f.chatCollapsed = c.chatOpen;
        f.builderActive = c.builder;
        f.bannerText = "YOUR SAFE ROOM // LIVE";
        t.log.records.clear();
        t.r.drawSafeRoomHudOverlay(f, 1280, 720);
        const auto all = layoutFaults(t.log.records);
        const auto faults = c.builder ? faultsOf(all, f.bannerText) : all;
        EXPECT_TRUE(faults.empty()) << c.name << ":" << joined(faults);
        EXPECT_NE(t.text(f.bannerText), nullptr);
    }
}

// A co-op mission's HUD: the deploy header and other banners stay clear of the party list at
// the top right, whatever its length, with the boss bar up or not; the boss bar hides neither
// the list's title nor its rows.
TEST(ScreenLayout, CoopRunHudTextsAreReadable) {
    RecordingRenderer t;
    const std::string header = "ONLINE CO-OP // INSTANCE #1041 // 4 OPERATIVES // NORMAL";
    const std::string widest(74, 'W');
    for (const std::string& banner : {header, widest}) {
        for (std::size_t members = 1; members <= 5; ++members) {
            for (bool boss : {false, true}) {
                SCOPED_TRACE(banner + " // " + std::to_string(members) + (boss ? " with the boss bar" : ""));
                Scene3DGLFrame f = test::busyRunFrame(Scene3DGLFrame{});
                f.bannerText = banner;
                f.partyLines.resize(members, f.partyLines.front());
                f.partySize = static_cast<int>(members);
                f.wardenPresent = boss;
                f.wardenStats = {1800, 3200, 2};
                t.log.records.clear();
                t.r.drawHudOverlay(f, 1280, 720);
                const auto all = layoutFaults(t.log.records);
                std::vector<std::string> checked = {banner, "PARTY  " + std::to_string(f.partyReady) + "/" +
                                                                std::to_string(members)};
                if (boss) checked.push_back("BLACK RELAY ABOMINATION // PHASE 2 / 3");
                for (const auto& row : f.partyLines) checked.push_back(row.text);
                for (const std::string& text : checked) {
                    ASSERT_NE(t.text(text), nullptr) << text;
                    const auto faults = faultsOf(all, text);
                    EXPECT_TRUE(faults.empty()) << joined(faults);
                }
                const UiDrawRecord* line = t.text(banner);
                ASSERT_NE(line, nullptr);
                EXPECT_GE(line->x, 0.0f);
                EXPECT_GE(line->scale, 0.5f) << "still readable";
            }
        }
    }
}

// An online run's status line (the session's end, a service that stopped answering) reads beside
// the chat box, open or closed, and the info bar, and covers none of the run HUD's texts.
TEST(ScreenLayout, RunHudStatusLineIsReadable) {
    RecordingRenderer t;
    const std::string expired = "SESSION EXPIRED // SIGN IN AGAIN AFTER THIS RUN";
    // The longest status line, 74 characters.
    const std::string longest = "REALTIME ERROR // SAFE ROOM KEPT // THE SERVICE GAVE A BAD SESSION ADDRESS";
    for (const std::string& status : {expired, longest}) {
        for (bool chatOpen : {false, true}) {
            for (bool arena : {false, true}) {
                SCOPED_TRACE(status + (chatOpen ? " // chat open" : " // chat closed") + (arena ? " // arena" : ""));
                Scene3DGLFrame f = test::busyRunFrame(Scene3DGLFrame{});
                f.chatCollapsed = chatOpen;
                f.pvpActive = arena;
                t.log.records.clear();
                t.r.drawHudOverlay(f, 1280, 720);
                const auto without = layoutFaults(t.log.records);
                f.onlineStatus = status;
                t.log.records.clear();
                t.r.drawHudOverlay(f, 1280, 720);
                const UiDrawRecord* line = t.text(status);
                ASSERT_NE(line, nullptr);
                EXPECT_GE(line->scale, 0.5f) << "still readable";
                EXPECT_EQ(joined(layoutFaults(t.log.records)), joined(without));
            }
        }
    }
}

// The checker itself: a text covered by a later panel, by a button, or by another text, and a
// text past the edge are all reported; a button's own label is not.
TEST(ScreenLayout, CheckerFindsEachKindOfFault) {
    RecordingRenderer t;
    t.r.hudText("UNDER PANEL", 10, 10, 1.0f, 1, 1, 1, 1);
    t.r.hudRect(0, 0, 100, 30, 0, 0, 0, 0.95f, false);
    EXPECT_EQ(layoutFaults(t.log.records).size(), 1u);

    t.log.records.clear();
    t.r.hudRect(0, 0, 100, 30, 0, 0, 0, 0.95f, false);
    t.r.hudText("ON PANEL", 10, 10, 1.0f, 1, 1, 1, 1);
    EXPECT_TRUE(layoutFaults(t.log.records).empty());

    t.log.records.clear();
    t.r.hudText("FIRE", 160, 301, 0.88f, 1, 1, 1, 1);
    t.r.uiButton("RESET", 154, 298, 332, 22, false, false);
    EXPECT_FALSE(layoutFaults(t.log.records).empty());

    t.log.records.clear();
    t.r.hudText("ONE", 100, 100, 1.0f, 1, 1, 1, 1);
    t.r.hudText("TWO", 105, 105, 1.0f, 1, 1, 1, 1);
    EXPECT_EQ(layoutFaults(t.log.records).size(), 1u);

    t.log.records.clear();
    t.r.hudText("PAST THE EDGE", 600, 100, 1.0f, 1, 1, 1, 1);
    EXPECT_EQ(layoutFaults(t.log.records).size(), 1u);
}

}  // namespace
}  // namespace vn
