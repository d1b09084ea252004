// Every front-end and online screen, the safe-room HUD and the co-op run HUD keep their fixed
// texts readable: each lies on the 640 x 360 canvas, no panel drawn after it and no widget covers
// it, and no two of them overlap. Checked from the recorded calls, without GL, for one filled
// frame per screen, with a long footer; for the safe-room HUD with its chat closed, open or
// absent, an overlay, a station, the builder, an invite or the extraction summary open, its banner
// and its status line; for the run HUD's banner beside the party list, over the lunar layer and in
// an arena match; and for the market menu's status line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/object_codes.h"
#include "core/panel_codes.h"
#include "core/run_hud_layout.h"
#include "online_screens_frames.h"
#include "render/safe_room_hud.h"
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
        f.shown.chatFolded = !c.chatOpen;
        f.promptText = c.prompt;
        f.shown.overlayMode = c.overlay;
        f.shown.builder = c.builder;
        if (!c.online) f.shown = ShownPanels{.header = true};  // the offline room's title box alone
        f.onlineStatus = c.status;
        t.log.records.clear();
        t.r.drawSafeRoomHudOverlay(test::withHudControls(f), 1280, 720);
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
        f.shown.chatFolded = !c.chatOpen;
        f.shown.builder = c.builder;
        f.bannerText = "YOUR SAFE ROOM // LIVE";
        t.log.records.clear();
        t.r.drawSafeRoomHudOverlay(test::withHudControls(f), 1280, 720);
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
                t.r.drawHudOverlay(test::withHudControls(f));
                const auto all = layoutFaults(t.log.records);
                std::vector<std::string> checked = {banner, partyReadyHeading(f.partyReady, static_cast<int>(members))};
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

// The texts drawn inside a box, in drawing order; with `ownFill` set only those drawn after the
// box's own fill (a panel's texts, not the room's under it).
std::vector<std::string> textsInside(const std::vector<UiDrawRecord>& recs, const Box& area, bool ownFill = false) {
    std::size_t from = 0;
    if (ownFill) {
        from = recs.size();
        for (std::size_t i = 0; i < recs.size() && from == recs.size(); ++i) {
            const Box b = boxOf(recs[i]);
            if (hides(recs[i]) && b.x0 == area.x0 && b.y0 == area.y0 && b.x1 == area.x1 && b.y1 == area.y1) from = i;
        }
    }
    std::vector<std::string> out;
    for (std::size_t i = from; i < recs.size(); ++i) {
        const UiDrawRecord& r = recs[i];
        if (r.kind == UiDrawKind::Text && !blank(r.text) && contains(area, boxOf(r))) out.push_back(r.text);
    }
    return out;
}

// Every fault that names one of these texts.
std::vector<std::string> faultsOfAll(const std::vector<std::string>& faults, const std::vector<std::string>& texts) {
    std::vector<std::string> out;
    for (const std::string& text : texts) {
        for (const std::string& fault : faultsOf(faults, text)) out.push_back(fault);
    }
    return out;
}

std::vector<std::string> partyTexts(const Scene3DGLFrame& f) {
    std::vector<std::string> out = {partyReadyHeading(f.partyReady, f.partySize)};
    for (const PanelLine3DGL& row : f.partyLines) out.push_back(row.text);
    return out;
}

// A craft, a refusal or a style equipped is told while the station stays open: the banner reads
// over every station panel, beside the online status line and clear of it.
TEST(ScreenLayout, StationResultsReadOverAnOpenStation) {
    RecordingRenderer t;
    struct Station {
        const char* name;
        Scene3DGLFrame frame;
    };
    const Station stations[] = {
        {"workbench", test::withStation(test::busySafeRoom(), STATION_WORKBENCH, 0)},
        {"fabrication unit", test::withStation(test::busySafeRoom(), STATION_FABRICATION_UNIT, 0)},
        {"research", test::withStation(test::busySafeRoom(), STATION_RESEARCH, 1)},
        {"operative locker, style", test::withStation(test::busySafeRoom(), STATION_OPERATIVE_LOCKER, 1)},
        {"secure locker", test::withLocker(test::busySafeRoom())},
        {"upgrade grid", test::withUpgradeGrid(test::busySafeRoom())},
    };
    const std::string refused = "FABRICATOR ERROR // NOT ENOUGH SCRAP";
    // The longest status line and a banner as long: both shrink to their halves of the strip.
    const std::string longest = "PVP ERROR: QUEUE CLOSED FOR SEASON MAINTENANCE // TRY AGAIN IN TEN MINUTES";
    for (const Station& s : stations) {
        for (const std::string& banner : {std::string("FABRICATED // SCOPE MK2 // SENT TO STASH"), refused, longest}) {
            for (const std::string& status : {std::string(), std::string("SERVER OK // 42 MS"), longest}) {
                SCOPED_TRACE(std::string(s.name) + " // " + banner + " // " + status);
                Scene3DGLFrame f = s.frame;
                f.bannerText = banner;
                f.onlineStatus = status;
                t.log.records.clear();
                t.r.drawSafeRoomHudOverlay(test::withHudControls(f), 1280, 720);
                const UiDrawRecord* line = t.text(banner);
                ASSERT_NE(line, nullptr);
                EXPECT_GE(line->scale, 0.4f) << "still readable";
                const auto all = layoutFaults(t.log.records);
                EXPECT_TRUE(faultsOf(all, banner).empty()) << joined(faultsOf(all, banner));
                if (!status.empty() && status != banner) {
                    EXPECT_TRUE(faultsOf(all, status).empty()) << joined(faultsOf(all, status));
                }
            }
        }
    }
}

// A pending party invite waits under the wide overlays (records, shop, arena) instead of hiding
// their rows, and keeps clear of the narrow list panels' texts beside it.
TEST(ScreenLayout, PartyInviteLeavesOverlaysReadable) {
    RecordingRenderer t;
    const Box wide{180, 40, 632, 346};
    for (int overlay : {PANEL_OVERLAY_SOCIAL, PANEL_OVERLAY_PARTY, PANEL_OVERLAY_CHANNELS, PANEL_OVERLAY_RECORDS,
                        PANEL_OVERLAY_SHOP, PANEL_OVERLAY_PVP}) {
        SCOPED_TRACE(overlay);
        Scene3DGLFrame f = test::withTopPanel(test::busySafeRoom(), overlay);
        f.partyInviterName = "VOSS INVITES YOU";
        f.shown.partyInvite = true;
        t.log.records.clear();
        t.r.drawSafeRoomHudOverlay(test::withHudControls(f), 1280, 720);
        const auto all = layoutFaults(t.log.records);
        const bool covers = overlay == PANEL_OVERLAY_RECORDS || overlay == PANEL_OVERLAY_SHOP ||
                            overlay == PANEL_OVERLAY_PVP;
        std::vector<std::string> checked = textsInside(t.log.records, covers ? wide : Box{420, 42, 632, 312}, true);
        EXPECT_GT(checked.size(), 2u) << "the panel's own texts";
        if (covers) {
            EXPECT_EQ(t.text("PARTY INVITE"), nullptr) << "waits under the overlay";
        } else {
            ASSERT_NE(t.text("PARTY INVITE"), nullptr);
            for (const char* own : {"PARTY INVITE", "VOSS INVITES YOU", "ACCEPT", "DECLINE"}) checked.push_back(own);
        }
        const auto faults = faultsOfAll(all, checked);
        EXPECT_TRUE(faults.empty()) << joined(faults);
    }
}

// The side lists reach up beside the top bar's second row, which stays readable over them; the
// wide overlays (records, shop, arena) cover that row, which is then not drawn at all, so no
// half-hidden label shows above the overlay and none of the overlay's texts sits under a button.
TEST(ScreenLayout, TopBarRowsAreWholeOrAbsentOverEveryTopPanel) {
    RecordingRenderer t;
    const std::vector<std::string> firstRow = {"GEAR", "BASE", "MARKET", "RECORDS", "SHOP"};
    const std::vector<std::string> secondRow = {"SOCIAL", "PARTY", "CHANNEL", "PVP", "SETTINGS"};
    for (int overlay : {PANEL_OVERLAY_SOCIAL, PANEL_OVERLAY_PARTY, PANEL_OVERLAY_CHANNELS, PANEL_OVERLAY_RECORDS,
                        PANEL_OVERLAY_SHOP, PANEL_OVERLAY_PVP}) {
        SCOPED_TRACE(overlay);
        const bool wide = overlay == PANEL_OVERLAY_RECORDS || overlay == PANEL_OVERLAY_SHOP ||
                          overlay == PANEL_OVERLAY_PVP;
        const Scene3DGLFrame f = test::withTopPanel(test::busySafeRoom(), overlay);
        t.log.records.clear();
        t.r.drawSafeRoomHudOverlay(test::withHudControls(f), 1280, 720);
        std::vector<std::string> checked = textsInside(t.log.records, Box{180, 40, 632, 346}, true);
        checked.insert(checked.end(), firstRow.begin(), firstRow.end());
        for (const std::string& label : secondRow) {
            if (wide) {
                EXPECT_EQ(t.text(label), nullptr) << label << " is under the overlay";
            } else {
                checked.push_back(label);
            }
        }
        const auto faults = faultsOfAll(layoutFaults(t.log.records), checked);
        EXPECT_TRUE(faults.empty()) << joined(faults);
    }
}

// The lunar layer's location box and warnings sit at the top left and centre; the run banner (a
// co-op header, a level-up, a shield report) reads below them, beside the party list.
TEST(ScreenLayout, LunarHudKeepsTheBannerAndPartyReadable) {
    RecordingRenderer t;
    const std::string header = "ONLINE CO-OP // INSTANCE #1041 // 4 OPERATIVES // NORMAL";
    for (const std::string& banner :
         {std::string("SHIELD BROKEN // RECHARGING"), std::string("LEVEL UP // LV 3 // +1 SKILL POINT"), header,
          std::string(74, 'W')}) {
        for (bool party : {false, true}) {
            for (bool alarms : {false, true}) {
                SCOPED_TRACE(banner + (party ? " // party" : "") + (alarms ? " // alarms" : ""));
                Scene3DGLFrame f = test::busyRunFrame(Scene3DGLFrame{});
                f.worldKind = WORLD_KIND_LUNAR;
                f.locationName = "TRANQUILITY OUTPOST // HAB RING";
                f.bannerText = banner;
                f.partyVisible = party;
                f.lunarMeter = alarms ? 18.0f : 80.0f;
                f.meltdownActive = alarms;
                f.meltdownCountdown = 41.3f;
                f.lunarAscentActive = alarms;
                t.log.records.clear();
                t.r.drawLunarHudOverlay(test::withHudControls(f));
                ASSERT_NE(t.text(banner), nullptr);
                std::vector<std::string> checked = {banner, f.locationName};
                if (alarms) {
                    for (const char* s : {"LOW OXYGEN", "CORE MELTDOWN  42s", "LUNAR ASCENT // MATTER LOCK"}) {
                        ASSERT_NE(t.text(s), nullptr) << s;
                        checked.push_back(s);
                    }
                }
                if (party) {
                    for (const std::string& s : partyTexts(f)) checked.push_back(s);
                }
                const auto faults = faultsOfAll(layoutFaults(t.log.records), checked);
                EXPECT_TRUE(faults.empty()) << joined(faults);
                EXPECT_GE(t.text(banner)->scale, 0.5f) << "still readable";
            }
        }
    }
}

// In an arena match the banner (the mode at the start, the outcome at the end) keeps clear of the
// score box, the flag lines, the kill feed, the countdown and the result panel.
TEST(ScreenLayout, PvpBannerKeepsTheScoreReadable) {
    RecordingRenderer t;
    struct Case {
        const char* name;
        bool ctf;
        int countdown;
        bool result;
        std::string banner;
    };
    const Case cases[] = {
        {"deathmatch start", false, 3, false, "PVP DEATHMATCH // FREE FOR ALL"},
        {"deathmatch end", false, 0, true, "MATCH COMPLETE // DEFEAT"},
        {"flag start", true, 3, false, "CAPTURE THE FLAG // TEAM A"},
        {"flag end", true, 0, true, "MATCH COMPLETE // VICTORY"},
        {"widest", true, 0, false, std::string(74, 'W')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene3DGLFrame f = test::withPvp(test::busyRunFrame(Scene3DGLFrame{}));
        f.partyVisible = false;
        f.pvpScoreboardShown = false;
        f.pvpCtf = c.ctf;
        f.pvpCountdown = c.countdown;
        f.pvpTimerActive = c.result;
        f.pvpRankTitle = "SKIRMISH";
        f.pvpFeed = {"KESTREL > VEGA", "ORIN CAPTURED THE FLAG", "VEGA > ORIN", "KESTREL > ORIN"};
        f.bannerText = c.banner;
        t.log.records.clear();
        t.r.drawHudOverlay(test::withHudControls(f));
        const UiDrawRecord* line = t.text(c.banner);
        ASSERT_NE(line, nullptr);
        EXPECT_GE(line->scale, 0.5f) << "still readable";
        std::vector<std::string> checked = {c.banner};
        for (const std::string& s : textsInside(t.log.records, Box{PVP_SCORE_BOX.x0, PVP_SCORE_BOX.y0, PVP_SCORE_BOX.x1, PVP_SCORE_BOX.y1})) checked.push_back(s);
        // The result panel is the match's last word; the feed beside it may go under it.
        if (!c.result) {
            for (const std::string& s : f.pvpFeed) checked.push_back(s);
        }
        if (c.ctf) {
            checked.push_back("FLAG A HOME   FLAG B TAKEN");
            checked.push_back("YOU HAVE THE ENEMY FLAG");
        }
        const auto faults = faultsOfAll(layoutFaults(t.log.records), checked);
        EXPECT_TRUE(faults.empty()) << joined(faults);
    }
    // The held scoreboard covers the banner's place; the banner waits until it is let go.
    Scene3DGLFrame board = test::withPvp(test::busyRunFrame(Scene3DGLFrame{}));
    board.bannerText = "PVP DEATHMATCH // FREE FOR ALL";
    t.log.records.clear();
    t.r.drawHudOverlay(board);
    EXPECT_EQ(t.text(board.bannerText), nullptr);
    const auto faults = faultsOf(layoutFaults(t.log.records), "CTF SCOREBOARD");
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

// The builder's preview box takes the party list's place instead of letting it show through, and
// the placement banner leaves the header, the top buttons' labels and the party list readable.
TEST(ScreenLayout, BuilderKeepsThePartyAndTopButtonsReadable) {
    RecordingRenderer t;
    for (int tool = 0; tool < 4; ++tool) {
        for (bool ghost : {false, true}) {
            SCOPED_TRACE(std::to_string(tool) + (ghost ? " placing" : ""));
            Scene3DGLFrame f = test::withBuilder(test::busySafeRoom(), tool);
            f.builderGhost = ghost;
            f.shown.placing = ghost;
            f.promptText.clear();
            t.log.records.clear();
            t.r.drawSafeRoomHudOverlay(test::withHudControls(f), 1280, 720);
            const auto all = layoutFaults(t.log.records);
            std::vector<std::string> checked = partyTexts(f);
            if (ghost) {
                checked.push_back("PLACEMENT MODE");
                checked.push_back("LMB CONFIRM   RMB CANCEL   WHEEL ROTATE");
                checked.push_back(f.roomTitle);
                for (const TopBarButton& b : TOP_BAR_BUTTONS) checked.push_back(b.label);
            } else {
                checked.push_back("PREVIEW");
                checked.push_back(tool == 0 ? "FLOOR TILE" : tool == 2 ? "FUNCTIONAL MODULE" : "DECOR OBJECT");
            }
            const auto faults = faultsOfAll(all, checked);
            EXPECT_TRUE(faults.empty()) << joined(faults);
            EXPECT_EQ(t.text("PARTY // READY 1/3") != nullptr, ghost) << "the list shows only while placing";
        }
    }
}

// The extraction summary leaves the party list beside it readable.
TEST(ScreenLayout, ExtractionSummaryLeavesThePartyReadable) {
    RecordingRenderer t;
    for (bool extracted : {true, false}) {
        SCOPED_TRACE(extracted);
        Scene3DGLFrame f = test::busySafeRoom();
        f.partyLines = {{"KESTREL", "READY", "", false, true, true},
                        {"VOSS", "LV 9", "", false, true, false},
                        {"NYX", "AWAY", "", false, true, false},
                        {"VESPER", "LV 12", "", false, true, false},
                        {"ORIN", "LV 3", "", false, true, false}};
        f.partySize = 5;
        f.shown.partyRows = 5;
        f.returnSummaryVisible = true;
        f.returnExtracted = extracted;
        f.returnTotals = {12640, 19, 2};
        t.log.records.clear();
        t.r.drawSafeRoomHudOverlay(test::withHudControls(f), 1280, 720);
        std::vector<std::string> checked = partyTexts(f);
        for (const char* s : {"EXTRACTION COMPLETE", "OPERATIVE RECOVERED", "SCRAP SECURED  12640",
                              "ITEMS SECURED  19 UNITS", "LOST / UNSAVED  2 UNITS", "ENTER / ESC CONTINUE"}) {
            checked.push_back(s);
        }
        const auto faults = faultsOfAll(layoutFaults(t.log.records), checked);
        EXPECT_TRUE(faults.empty()) << joined(faults);
    }
}

// The market menu's status line (a card's failed request) reads at its longest.
TEST(ScreenLayout, MarketMenuStatusIsReadable) {
    RecordingRenderer t;
    Ui3DGLFrame menu = test::screenFrame(UiScreen::AuctionHouse, 0);
    menu.onlineStatus = "MARKET ERROR: " + std::string(60, 'W');
    const auto& records = wholeFrame(t, menu);
    ASSERT_NE(t.text(menu.onlineStatus), nullptr);
    const auto faults = layoutFaults(records);
    EXPECT_TRUE(faults.empty()) << joined(faults);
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
                f.shown.chatFolded = !chatOpen;
                f.pvpActive = arena;
                t.log.records.clear();
                t.r.drawHudOverlay(test::withHudControls(f));
                const auto without = layoutFaults(t.log.records);
                f.onlineStatus = status;
                t.log.records.clear();
                t.r.drawHudOverlay(test::withHudControls(f));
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
