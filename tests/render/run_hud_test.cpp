// The in-run HUD and its lunar layer, checked from the recorded canvas calls without GL: which
// parts each mode draws, the derived texts (vitals, shield, status line, chat input, countdown,
// oxygen, meltdown) and the rectangles the game hit-tests (party panel, inventory cells, trash).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/chat_panel_layout.h"
#include "core/run_hud_layout.h"
#include "hud_controls_frames.h"
#include "render/render_camera.h"
#include "run_hud_frames.h"
#include "ui_records.h"

namespace vn {
namespace {

using test::RecordingRenderer;

// A frame's hints as the game finishes them with INVENTORY on I, INTERACT on Q and FLASHLIGHT on L.
KeyHintTexts reboundHints() {
    KeyHintTexts h;
    h.packClose = "I CLOSE";
    h.packFooter = "LMB DRAG   RMB USE/EQUIP   I CLOSE";
    h.skillTree = "LMB SELECTS ONLY   ENTER / Q CONFIRMS   K CLOSE";
    h.deployMapTop = "SELECT COORDINATE // Q DEPLOY // ESC CLOSE";
    h.deployMapFoot = "UP/DOWN MISSION // LEFT/RIGHT DIFFICULTY // Q DEPLOY";
    h.researchPress = "CLICK PANEL OR PRESS Q";
    h.lightOn = "LIGHT L";
    h.lightOff = "DARK L";
    h.weaponSlots = {"Z", "X", "Y"};
    return h;
}

// A card's key line, or the scoreboard's foot, as the game declares it.
UiControl keyLine(std::string label, const CanvasRect& box) {
    UiControl c;
    c.kind = ControlKind::keyLine;
    c.box = box;
    c.label = std::move(label);
    c.selected = true;
    return c;
}

class RunHud : public ::testing::Test {
protected:
    void draw(const Scene3DGLFrame& f) {
        t.log.records.clear();
        t.r.drawHudOverlay(test::withHudControls(f));
    }
    void drawLunar(const Scene3DGLFrame& f) {
        t.log.records.clear();
        t.r.drawLunarHudOverlay(test::withHudControls(f));
    }
    bool has(const std::string& s) const { return t.text(s) != nullptr; }
    // Every filled (or outlined) rectangle with this origin, in drawing order.
    std::vector<UiDrawRecord> rectsAt(float x, float y, bool outline = false) const {
        std::vector<UiDrawRecord> out;
        for (const auto& rec : t.of(UiDrawKind::Rect)) {
            if (rec.x == x && rec.y == y && rec.outline == outline) out.push_back(rec);
        }
        return out;
    }
    bool hasFrame(float x, float y, float w, float h) const {
        for (const auto& rec : rectsAt(x, y, true)) {
            if (rec.w == w && rec.h == h) return true;
        }
        return false;
    }
    bool hasFrame(const CanvasRect& b) const { return hasFrame(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0); }

    RecordingRenderer t;
};

// ---- Modes --------------------------------------------------------------------------------

TEST_F(RunHud, ModeChoosesWhichPartsAreDrawn) {
    struct Case {
        const char* name;
        bool inventory;
        bool skill;
        bool normal;  // status line, vitals, chat bar
        bool pack;    // field-pack overlay
        bool tree;    // skill overlay
    };
    const Case cases[] = {
        {"normal", false, false, true, false, false},
        {"inventory", true, false, false, true, false},
        {"skill tree", false, true, false, false, true},
        {"both open: the pack wins, the skill hook still runs", true, true, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene3DGLFrame f;
        f.inventoryMain = c.inventory;
        f.skillUiOpen = c.skill;
        f.shown.fullPanel = c.inventory || c.skill;
        f.burnSeconds = 3.0f;  // burning: edge frames in every mode
        f.shown.runCard = true;  // downed panel in every mode
        f.shown.chat = c.normal;  // a full panel covers the chat
        f.shown.chatFolded = true;
        f.bannerText = "SIGNAL LOST";
        draw(f);
        EXPECT_EQ(has("STEALTH"), c.normal);
        EXPECT_EQ(has("CHAT // GLOBAL // ENTER"), c.normal);
        EXPECT_EQ(has("SIGNAL LOST"), c.normal || c.tree);  // the tree shows it on its own strip
        EXPECT_EQ(has("FIELD PACK"), c.pack);
        EXPECT_EQ(has("OPERATIVE PROGRESSION"), c.tree);
        EXPECT_TRUE(hasFrame(1, 1, 638, 358));
        EXPECT_TRUE(hasFrame(3, 3, 634, 354));
        EXPECT_TRUE(has("OPERATIVE DOWN"));
        EXPECT_EQ(rectsAt(0, 284).size(), c.normal ? 1u : 0u);  // bottom shade only in the normal HUD
    }
}

// The chat is drawn, folded to its bar or open, where the frame shows it (not in an arena match,
// not with no session on) and nowhere else, so nothing offers a chat that does not run.
TEST_F(RunHud, TheChatIsDrawnWhereTheFrameShowsIt) {
    for (const bool shown : {false, true}) {
        for (const bool expanded : {false, true}) {
            SCOPED_TRACE(::testing::Message() << (shown ? "shown" : "not shown") << (expanded ? ", box" : ", bar"));
            Scene3DGLFrame f;
            f.shown.chat = shown;
            f.shown.chatFolded = !expanded;
            f.shown.chatInMission = true;
            f.chatLines = {"[G] WREN: GG"};
            draw(f);
            EXPECT_EQ(has("CHAT // GLOBAL // ENTER"), shown && !expanded);
            EXPECT_EQ(has("CHAT // GLOBAL"), shown && expanded);
            EXPECT_EQ(hasFrame(MISSION_CHAT_PANEL.foldedBar), shown && !expanded);
            EXPECT_EQ(hasFrame(MISSION_CHAT_PANEL.panel), shown && expanded);
        }
    }
}

// The card's key line is drawn last, at its box, in the words the game declared; who can revive
// follows the mission.
TEST_F(RunHud, DownedPanelLastAndReviveText) {
    Scene3DGLFrame f;
    f.downedInCoopMission = true;
    f.shown.runCard = true;
    f.runCardControls = {keyLine("ENTER TWICE - GIVE UP", DOWNED_KEY_LINE)};
    draw(f);
    ASSERT_FALSE(t.log.records.empty());
    EXPECT_EQ(t.log.records.back().text, "ENTER TWICE - GIVE UP");
    EXPECT_FLOAT_EQ(t.log.records.back().x, 202);
    EXPECT_FLOAT_EQ(t.log.records.back().y, 202);
    EXPECT_TRUE(has("PARTY CAN REVIVE YOU WITH THEIR INTERACT KEY"));
    const float lit = t.log.records.back().color[0];
    // Given up and saving: the line takes no key and is drawn dim.
    UiControl saving = keyLine("GIVEN UP - SAVING PROGRESSION", DOWNED_KEY_LINE);
    saving.enabled = false;
    f.runCardControls = {saving};
    draw(f);
    EXPECT_EQ(t.log.records.back().text, "GIVEN UP - SAVING PROGRESSION");
    EXPECT_LT(t.log.records.back().color[0], lit);
    f.downedInCoopMission = false;
    f.runCardControls = {keyLine("ENTER - RETURN TO SAFE ROOM", DOWNED_KEY_LINE)};
    draw(f);
    EXPECT_EQ(t.log.records.back().text, "ENTER - RETURN TO SAFE ROOM");
    EXPECT_TRUE(has("RECOVERY TEAM STANDING BY"));
    f.shown.runCard = false;
    draw(f);
    EXPECT_FALSE(has("OPERATIVE DOWN"));
}

// The mission's card, the downed operative's or the failed trip home's, lies over the chat but
// leaves its folded bar whole: the card's box ends above the bar, and its lines inside the box.
TEST_F(RunHud, TheMissionCardLeavesTheFoldedChatBarWhole) {
    for (const bool tripFailed : {false, true}) {
        SCOPED_TRACE(tripFailed ? "trip home failed" : "downed");
        Scene3DGLFrame f;
        f.shown.runCard = true;
        f.shown.chat = true;
        f.shown.chatFolded = true;
        f.shown.chatInMission = true;
        f.downedInCoopMission = !tripFailed;
        f.homeTripFailed = tripFailed;
        f.homeTripError = "SAFE ROOM OFFLINE";
        f.runCardControls = {tripFailed ? keyLine("ENTER - RETRY RETURN TO SAFE ROOM", RUN_CARD_KEY_LINE)
                                        : keyLine("ENTER TWICE - GIVE UP", DOWNED_KEY_LINE)};
        draw(f);
        const CanvasRect& bar = MISSION_CHAT_PANEL.foldedBar;
        ASSERT_TRUE(hasFrame(bar));
        const std::vector<UiDrawRecord> cards = rectsAt(RUN_CARD.x0, RUN_CARD.y0);
        ASSERT_EQ(cards.size(), 1u);
        const UiDrawRecord& card = cards.front();
        EXPECT_LT(card.y + card.h, bar.y0) << "the card covers the top of the chat bar";
        const std::string title = tripFailed ? "SAFE ROOM UNREACHABLE" : "OPERATIVE DOWN";
        const auto first = std::find_if(t.log.records.begin(), t.log.records.end(),
                                        [&](const UiDrawRecord& r) { return r.text == title; });
        ASSERT_NE(first, t.log.records.end());
        for (auto r = first; r != t.log.records.end(); ++r) {
            if (r->kind != UiDrawKind::Text) continue;
            EXPECT_LE(r->y + r->h, card.y + card.h) << r->text;
        }
    }
}

// Eliminated in an arena match: the respawn wait in the banner, and no co-op card over it.
TEST_F(RunHud, EliminatedInAMatchShowsTheRespawnWaitNotTheDownedCard) {
    Scene3DGLFrame f;
    f.pvpActive = true;
    f.bannerText = "RESPAWN 4...";
    draw(f);
    EXPECT_TRUE(has("RESPAWN 4..."));
    EXPECT_FALSE(has("OPERATIVE DOWN"));
    EXPECT_FALSE(has("ENTER - RETURN TO SAFE ROOM"));
    EXPECT_FALSE(hasFrame(RUN_CARD));
}

TEST_F(RunHud, EdgeFramesTakeTheFirstCondition) {
    struct Case {
        float burning, toxic;
        bool alert;
        std::size_t outer, inner;
        float outerRed;
    };
    const Case cases[] = {
        {2, 2, true, 1, 1, 0.82f},  // burning wins
        {0, 2, true, 1, 1, 0.22f},  // toxic next
        {0, 0, true, 1, 0, 0.54f},  // alert: outer frame only
        {0, 0, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        Scene3DGLFrame f;
        f.burnSeconds = c.burning;
        f.toxicSeconds = c.toxic;
        f.enemyEngaged = c.alert;
        draw(f);
        const auto outer = rectsAt(1, 1, true);
        ASSERT_EQ(outer.size(), c.outer);
        EXPECT_EQ(rectsAt(3, 3, true).size(), c.inner);
        if (c.outer == 1) {
            EXPECT_FLOAT_EQ(outer[0].color[0], c.outerRed);
        }
    }
}

// The mark toward the last attacker: five squares in the ALERT red on a ring 42 to 49 units
// round the operative's middle as the camera shows it, the middle one farthest out, in the
// direction the attacker stands in on screen; fading with the frame's strength.
TEST_F(RunHud, TheHitMarkPointsFromTheOperativeTowardTheAttacker) {
    struct Case {
        float angleDeg, strength;
        float tipDx, tipDy;  // from the operative's middle, canvas units; 0, 0: worked out below
    };
    const Case cases[] = {
        {0.0f, 1.0f, 49.0f, 0.0f},    // east: right
        {90.0f, 1.0f, 0.0f, -49.0f},  // north: up
        {180.0f, 0.5f, -49.0f, 0.0f},
        {-90.0f, 1.0f, 0.0f, 49.0f},
        {45.0f, 0.25f, 0.0f, 0.0f},   // north-east: up and right, flatter than 45 under the tilted camera
        {30.0f, 0.0f, 0.0f, 0.0f},    // faded out: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angleDeg);
        Scene3DGLFrame f;
        f.playerX = 10.0f;
        f.playerZ = 12.0f;
        f.aimX = 0.0f;  // aiming south: the camera does not turn, and the operative stands above the centre
        f.aimZ = 1.0f;
        f.hitMarkAngleDeg = c.angleDeg;
        f.hitMarkStrength = c.strength;
        draw(f);
        std::vector<UiDrawRecord> marks;
        for (const auto& rec : t.of(UiDrawKind::Rect)) {
            if (rec.color[0] == 0.95f && rec.color[1] == 0.34f && rec.color[2] == 0.28f) marks.push_back(rec);
        }
        if (c.strength == 0.0f) {
            EXPECT_TRUE(marks.empty());
            continue;
        }
        ASSERT_EQ(marks.size(), 5u);
        float cx = 0, cy = 0;
        ASSERT_TRUE(projectToCanvas(computeCamera(1280, 720, f), {10.0f, 0.6f, 12.0f}, cx, cy));
        for (const auto& m : marks) {
            EXPECT_FLOAT_EQ(m.w, 4.0f);
            EXPECT_FLOAT_EQ(m.color[3], c.strength);
            const float r = std::hypot(m.x + 2 - cx, m.y + 2 - cy);
            EXPECT_GE(r, 41.99f);
            EXPECT_LE(r, 49.01f);
        }
        const UiDrawRecord& tip = marks[2];
        const float dx = tip.x + 2 - cx, dy = tip.y + 2 - cy;
        EXPECT_NEAR(std::hypot(dx, dy), 49.0f, 1e-3f);
        if (c.tipDx != 0.0f || c.tipDy != 0.0f) {
            EXPECT_NEAR(dx, c.tipDx, 1e-3f);
            EXPECT_NEAR(dy, c.tipDy, 1e-3f);
        } else {
            EXPECT_GT(dx, dy * -1.0f);  // flatter than 45 degrees
            EXPECT_LT(dy, -10.0f);
        }
    }
}

// ---- Status line, vitals, slots --------------------------------------------------------------

TEST_F(RunHud, StatusLineTexts) {
    struct Case {
        std::string specialName;
        int charge;
        bool specialActive;
        std::string want;
    };
    const Case cases[] = {
        {"EMPTY", 55, false, "4 EMPTY"},
        {"PULSE CELL", 0, false, "4 PULSE CELL 0%"},
        {"LANCE", 87, true, ">4 LANCE 87%"},
        {"empty", 5, false, "4 empty 5%"},  // only the exact word means no weapon
    };
    for (const auto& c : cases) {
        Scene3DGLFrame f;
        f.specialName = c.specialName;
        f.specialCharge = c.charge;
        f.slotFlags[5] = c.specialActive;
        draw(f);
        const auto* rec = t.text(c.want);
        ASSERT_NE(rec, nullptr) << c.want;
        EXPECT_FLOAT_EQ(rec->x, 365);
        EXPECT_FLOAT_EQ(rec->y, 292);
    }
    Scene3DGLFrame f;
    f.flashlightOn = false;
    f.enemyEngaged = true;
    f.objectiveStage = 2;
    f.packCount = 7;
    f.packCapacity = 12;
    f.grenadeName = "EMP";
    f.grenadeCount = 3;
    draw(f);
    for (const char* s : {"DARK F", "ALERT", "OBJ 2/3", "PACK 7/12", "G EMP X3"}) EXPECT_TRUE(has(s)) << s;
    EXPECT_FALSE(has("STEALTH"));
    // A match's own score takes the nodes' place.
    f.objectiveCounter = "KILLS 7/25";
    draw(f);
    EXPECT_TRUE(has("KILLS 7/25"));
    EXPECT_FALSE(has("OBJ 2/3"));
}

TEST_F(RunHud, VitalsClampHealthAndShield) {
    struct Case {
        int health, maxHealth;
        std::string text;
        float bar;
    };
    const Case cases[] = {
        {50, 100, "HP 50/100", 44},
        {50, 0, "HP 50/1", 88},   // maximum 0 shown and computed as 1
        {-5, 100, "HP 0/100", 0}, // negative health: 0 and an empty bar
        {130, 100, "HP 130/100", 88},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Scene3DGLFrame f;
        f.health = c.health;
        f.maxHealth = c.maxHealth;
        draw(f);
        EXPECT_TRUE(has(c.text));
        const auto bars = rectsAt(16, 325);
        ASSERT_EQ(bars.size(), 2u);
        EXPECT_FLOAT_EQ(bars[0].w, 88);
        EXPECT_FLOAT_EQ(bars[1].w, c.bar);
    }
}

TEST_F(RunHud, ShieldLine) {
    struct Case {
        float energy, maxEnergy, reboot;
        std::string text;
        float textY;
        bool bar;
    };
    const Case cases[] = {
        {0, 0.1f, 0, "SH NONE", 336, false},
        {12.2f, 50, 0, "SH 13/50", 334, true},
        {0, 40, 2.3f, "SH REBOOT 3", 334, true},
        {std::numeric_limits<float>::quiet_NaN(), 50, 0, "SH 0/50", 334, true},  // corrupt value: 0, empty bar
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Scene3DGLFrame f;
        f.shieldEnergy = c.energy;
        f.shieldMaxEnergy = c.maxEnergy;
        f.shieldRebootSeconds = c.reboot;
        draw(f);
        const auto* rec = t.text(c.text);
        ASSERT_NE(rec, nullptr);
        EXPECT_FLOAT_EQ(rec->y, c.textY);
        const auto bars = rectsAt(16, 344);
        EXPECT_EQ(bars.size(), c.bar ? 2u : 0u);
        if (std::isnan(c.energy)) {
            ASSERT_EQ(bars.size(), 2u);
            EXPECT_FLOAT_EQ(bars[1].w, 0);
        }
    }
}

TEST_F(RunHud, WeaponSlots) {
    Scene3DGLFrame f;
    f.slotFlags = {1, 1, 0, 0, 0, 0};
    f.slotWeapons = {1, 0, 2, 0, 0};  // slot 1 selected, rare rifle
    f.slotAmmo = {12, 30, 0, 99, 120, 0};
    f.specialOwned = true;
    f.specialRarity = 9;
    f.specialType = 1;
    f.specialName = "LANCE";
    f.specialCharge = -4;
    t.r.worldItems = {7, 32 * 24, 32};
    draw(f);
    // Active slot 1 at x = 179 gets the bright outline; the empty slot 2 the dim one.
    const auto active = rectsAt(179, 308, true);
    const auto empty = rectsAt(236, 308, true);
    const auto first = rectsAt(122, 308, true);
    ASSERT_FALSE(active.empty());
    ASSERT_FALSE(empty.empty());
    ASSERT_FALSE(first.empty());
    EXPECT_FLOAT_EQ(active[0].color[0], 0.46f);
    EXPECT_FLOAT_EQ(empty[0].color[0], 0.14f);
    EXPECT_FLOAT_EQ(first[0].color[0], 0.23f);
    for (const char* s : {"PST", "RFL", "12/INF", "30/120", "R", "P", "LANCE", "0%"}) EXPECT_TRUE(has(s)) << s;
    const UiDrawRecord* emptyLabel = t.text("EMPTY");
    ASSERT_NE(emptyLabel, nullptr);
    EXPECT_EQ(emptyLabel->x, 239);  // the empty third slot
    const auto sprites = t.of(UiDrawKind::Sprite);
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0].index, 12);
    EXPECT_FLOAT_EQ(sprites[1].x, 179 + 28);
    EXPECT_EQ(sprites[1].index, 13);
    // Laser battery: the charge strip in the laser colour.
    const auto charge = rectsAt(293 + 27, 320);
    ASSERT_EQ(charge.size(), 1u);
    EXPECT_FLOAT_EQ(charge[0].color[2], 1.0f);
    // Each owned slot's rarity letter (top right corner) is drawn over the icon reaching into
    // that corner, not under it.
    const auto& recs = t.log.records;
    for (float slotX : {122.0f, 179.0f, 293.0f}) {
        SCOPED_TRACE(slotX);
        std::size_t letter = recs.size();
        for (std::size_t k = 0; k < recs.size(); ++k) {
            if (recs[k].kind == UiDrawKind::Text && recs[k].x == slotX + 44 && recs[k].y == 313) letter = k;
        }
        ASSERT_LT(letter, recs.size());
        for (std::size_t k = letter + 1; k < recs.size(); ++k) {
            const UiDrawRecord& o = recs[k];
            const bool paints = o.kind == UiDrawKind::Sprite || (o.kind == UiDrawKind::Rect && !o.outline);
            EXPECT_FALSE(paints && o.x < slotX + 50 && o.x + o.w > slotX + 44 && o.y < 321 && o.y + o.h > 313)
                << "covered by a drawing at " << o.x << "," << o.y;
        }
    }
    t.r.worldItems = {};
}

// ---- Objective, chat, party --------------------------------------------------------------------

TEST_F(RunHud, ObjectiveSecondLine) {
    struct Case {
        std::string prompt;
        float burning, toxic;
        std::string want;
    };
    const Case cases[] = {
        {"PRESS E TO HACK", 4, 0, "PRESS E TO HACK"},
        {"", 3.2f, 5, "BURNING 4S"},
        {"", 0, 0.4f, "TOXIC 1S"},
    };
    for (const auto& c : cases) {
        Scene3DGLFrame f;
        f.promptText = c.prompt;
        f.burnSeconds = c.burning;
        f.toxicSeconds = c.toxic;
        f.objectiveText = std::string(50, 'O');
        draw(f);
        const auto* rec = t.text(c.want);
        ASSERT_NE(rec, nullptr) << c.want;
        EXPECT_FLOAT_EQ(rec->y, 329);
        EXPECT_TRUE(has(std::string(39, 'O')));
        if (!c.prompt.empty()) {
            EXPECT_FALSE(has("BURNING 4S"));
        }
        EXPECT_TRUE(hasFrame(1, 1, 638, 358));  // the prompt hides the text, not the edge frame
    }
}

TEST_F(RunHud, ChatInputShown) {
    struct Case {
        const char* name;
        std::string input;
        bool typing;
        float time;
        std::string want;
    };
    const std::string hundred = std::string(20, 'a') + std::string(80, 'b');
    const Case cases[] = {
        // 192 units inside the 202-wide field, 3.422 a byte at scale 0.58: 56 bytes fit.
        {"a long draft shows the tail that fits", hundred, false, 0, std::string(56, 'b')},
        {"empty, typing, caret on", "", true, 0.2f, "_"},
        {"empty, typing, caret off", "", true, 0.7f, "TYPE MESSAGE..."},
        {"text, typing, caret on", "hi", true, 1.1f, "hi_"},
        {"not typing: no caret", "", false, 0.2f, "TYPE MESSAGE..."},
        // A scene time that is no number shows no caret; a huge one still blinks by its parity.
        {"time NaN: no caret", "hi", true, std::numeric_limits<float>::quiet_NaN(), "hi"},
        {"time infinite: no caret", "hi", true, std::numeric_limits<float>::infinity(), "hi"},
        {"huge time: even half-seconds", "hi", true, 1.0e30f, "hi_"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene3DGLFrame f;
        f.shown.chat = true;
        f.shown.chatInMission = true;
        f.chatInput = c.input;
        f.chatTyping = c.typing;
        f.sceneTime = c.time;
        draw(f);
        const auto* rec = t.text(c.want);
        ASSERT_NE(rec, nullptr);
        EXPECT_FLOAT_EQ(rec->x, 21);
        EXPECT_FLOAT_EQ(rec->y, 261);
    }
}

TEST_F(RunHud, OpenChatShowsLastEightLinesAndFiveEmoji) {
    Scene3DGLFrame f;
    f.shown.chat = true;
    f.shown.chatInMission = true;
    for (int i = 0; i < 11; ++i) f.chatLines.push_back("L" + std::to_string(i));
    draw(f);
    EXPECT_FALSE(has("L2"));
    for (int i = 3; i < 11; ++i) {
        const auto* rec = t.text("L" + std::to_string(i));
        ASSERT_NE(rec, nullptr);
        EXPECT_FLOAT_EQ(rec->y, 179 + 10 * (i - 3));
    }
    EXPECT_TRUE(has("X"));
    // The safe room's quick emoji in the same order: grinning face, thumbs up, heart, fire, party popper.
    const auto emoji = t.of(UiDrawKind::Emoji);
    ASSERT_EQ(emoji.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(rectsAt(224.0f + 11.0f * k, 256).size(), 1u);
        EXPECT_EQ(emoji[static_cast<std::size_t>(k)].index, k);
    }
}

TEST_F(RunHud, PartyPanelCapsAtFiveRows) {
    Scene3DGLFrame f;
    f.partyVisible = true;
    f.partyReady = 2;
    f.partySize = 7;
    for (int i = 0; i < 7; ++i) f.partyLines.push_back({"OP" + std::to_string(i), "", i == 0 ? "READY" : "WAIT", false, false, i == 0});
    draw(f);
    const auto panel = rectsAt(RUN_PARTY_LIST_X, RUN_PARTY_LIST_Y);
    ASSERT_EQ(panel.size(), 1u);
    EXPECT_FLOAT_EQ(panel[0].h, 109);
    EXPECT_TRUE(has("PARTY // READY 2/7"));
    EXPECT_TRUE(has("OP4"));
    EXPECT_FALSE(has("OP5"));
    const auto* op4 = t.text("OP4");
    ASSERT_NE(op4, nullptr) << "OP4";
    EXPECT_FLOAT_EQ(op4->y, 29 + 18 * 4 + 3);
    const auto* ready = t.text("READY");
    ASSERT_NE(ready, nullptr) << "READY";
    EXPECT_FLOAT_EQ(ready->color[0], 0.5f);
}

// A failed trip home is told last, over everything: the title, the visit's reason fitted inside
// the panel, and the key that tries again.
TEST_F(RunHud, FailedTripHomePanelGivesTheReasonAndTheRetryKey) {
    for (const std::string& why : {std::string("SAFE ROOM VISIT ERROR: safe_room_busy"),
                                   "SAFE ROOM VISIT ERROR: " + std::string(60, 'X')}) {
        SCOPED_TRACE(why);
        Scene3DGLFrame f;
        f.shown.runCard = true;
        f.homeTripFailed = true;
        f.homeTripError = why;
        f.bannerText = "PVP RESULT // GOLD // 1234 RP";
        f.runCardControls = {keyLine("ENTER - RETRY RETURN TO SAFE ROOM", RUN_CARD_KEY_LINE)};
        draw(f);
        ASSERT_FALSE(t.log.records.empty());
        EXPECT_EQ(t.log.records.back().text, "ENTER - RETRY RETURN TO SAFE ROOM");
        ASSERT_TRUE(has("SAFE ROOM UNREACHABLE"));
        const UiDrawRecord* reason = t.text(why);
        ASSERT_NE(reason, nullptr);
        EXPECT_GE(reason->x, RUN_CARD.x0);
        EXPECT_LE(reason->x + reason->w, RUN_CARD.x1);
        EXPECT_TRUE(hasFrame(RUN_CARD));
    }
    Scene3DGLFrame home;
    draw(home);
    EXPECT_FALSE(has("SAFE ROOM UNREACHABLE"));
}

// ---- PvP, boss bar, banner ----------------------------------------------------------------------

TEST_F(RunHud, PvpCountdownAndHeaders) {
    struct Case {
        int countdown;
        std::string want;
        float x;
    };
    for (const auto& c : {Case{1, "FIGHT", 282}, Case{4, "3", 300}, Case{2, "1", 300}}) {
        Scene3DGLFrame f;
        f.pvpActive = true;
        f.pvpCountdown = c.countdown;
        draw(f);
        // The large countdown text (slot numbers share the digits).
        const UiDrawRecord* rec = nullptr;
        for (const auto& r : t.log.records) {
            if (r.kind == UiDrawKind::Text && r.text == c.want && r.scale == 1.65f) rec = &r;
        }
        ASSERT_NE(rec, nullptr) << c.want;
        EXPECT_FLOAT_EQ(rec->x, c.x);
        EXPECT_FLOAT_EQ(rec->y, 136);
        EXPECT_TRUE(has("ARENA LOCK"));
    }
    Scene3DGLFrame f;
    f.pvpActive = true;
    f.pvpCtf = true;
    f.pvpScores = {2, 3, 1, 5};
    f.pvpFlagAState = "HOME";
    f.pvpFlagBState = "TAKEN";
    f.pvpCarryingFlag = true;
    draw(f);
    for (const char* s : {"TEAM A 3 - 1 TEAM B", "CAPTURE THE FLAG // TEAM B", "FLAG A HOME   FLAG B TAKEN",
                          "YOU HAVE THE ENEMY FLAG"})
        EXPECT_TRUE(has(s)) << s;
    EXPECT_FALSE(has("ARENA LOCK"));
    f.pvpCtf = false;
    f.pvpRankTitle = "SKIRMISH";
    f.pvpScores = {0, 4, 9, 25};
    draw(f);
    EXPECT_TRUE(has("YOU 4 / 25   LEADER 9"));
    EXPECT_TRUE(has("FREE FOR ALL // SKIRMISH"));
}

TEST_F(RunHud, PvpScoreboardAndResult) {
    Scene3DGLFrame f;
    f.pvpActive = true;
    f.pvpScoreboardShown = true;
    for (int i = 0; i < 12; ++i) f.hudLines.push_back({"P" + std::to_string(i), "10", "2", false, false, i == 1});
    for (int i = 0; i < 7; ++i) f.pvpFeed.push_back("F" + std::to_string(i));
    f.pvpTimerActive = true;
    f.pvpVictory = true;
    draw(f);
    EXPECT_TRUE(has("DEATHMATCH SCOREBOARD"));
    EXPECT_TRUE(has("> P1"));
    EXPECT_TRUE(has("  P9"));
    EXPECT_FALSE(has("  P10"));
    // The second row, the own one: a step below the first, its box a little above its text.
    const auto ownRow = rectsAt(PVP_SCOREBOARD.x0 + 12, PVP_SCOREBOARD_FIRST_ROW_Y + PVP_SCOREBOARD_ROW_STEP - 3);
    ASSERT_FALSE(ownRow.empty());
    EXPECT_FLOAT_EQ(ownRow[0].color[0], 0.06f);
    EXPECT_TRUE(has("F4"));
    EXPECT_FALSE(has("F5"));
    const auto* victory = t.text("VICTORY");
    ASSERT_NE(victory, nullptr) << "VICTORY";
    EXPECT_FLOAT_EQ(victory->x, 257);
    // The deathmatch card says whether the match moved rank points.
    EXPECT_TRUE(has("UNRANKED DEATHMATCH"));
    EXPECT_FALSE(has("RANKED ARENA // "));
    f.pvpRanked = true;
    f.pvpRankTitle = "BRONZE";
    draw(f);
    EXPECT_TRUE(has("RANKED ARENA // BRONZE"));
    EXPECT_FALSE(has("UNRANKED DEATHMATCH"));
    f.pvpVictory = false;
    f.pvpCtf = true;
    f.pvpScores = {1, 2, 5, 0};
    f.pvpStatus = "DRAW";
    draw(f);
    const auto* drawStatus = t.text("DRAW");
    ASSERT_NE(drawStatus, nullptr) << "DRAW";
    EXPECT_FLOAT_EQ(drawStatus->x, 261);
    EXPECT_TRUE(has("FINAL 2 - 5"));
    EXPECT_TRUE(has("CTF SCOREBOARD"));
}

TEST_F(RunHud, BossBarAndBanner) {
    Scene3DGLFrame f;
    f.wardenPresent = true;
    f.wardenStats = {300, 0, 2};  // maximum 0 counts as 1: the bar is full
    f.bannerText = std::string(100, 'B');
    draw(f);
    EXPECT_TRUE(has("BLACK RELAY ABOMINATION // PHASE 2 / 3"));
    const auto bar = rectsAt(132, 25);
    ASSERT_EQ(bar.size(), 2u);
    EXPECT_FLOAT_EQ(bar[1].w, 376);
    const auto* banner = t.text(std::string(100, 'B'));
    ASSERT_NE(banner, nullptr);
    EXPECT_FLOAT_EQ(banner->x, 200);
    EXPECT_FLOAT_EQ(banner->y, 42);
    f.wardenPresent = false;
    f.bannerText = "EXTRACT";
    draw(f);
    const auto* extract = t.text("EXTRACT");
    ASSERT_NE(extract, nullptr) << "EXTRACT";
    EXPECT_FLOAT_EQ(extract->x, 320 - 14);
    EXPECT_FLOAT_EQ(extract->y, 18);
    // With the party list up the bar keeps its size and ends 8 short of the list's left edge.
    f.wardenPresent = true;
    f.partyVisible = true;
    f.partyLines = {{"KESTREL", "", "READY", false, false, true}};
    draw(f);
    EXPECT_TRUE(hasFrame(RUN_PARTY_LIST_X - 8 - 404, 8, 404, 28));
    EXPECT_EQ(rectsAt(132, 25).size(), 0u);
    EXPECT_EQ(rectsAt(RUN_PARTY_LIST_X - 8 - 404 + 14, 25).size(), 2u);
}

// ---- Field pack ---------------------------------------------------------------------------------

TEST_F(RunHud, FieldPackGridDetailAndDrag) {
    Scene3DGLFrame f;
    f.inventoryMain = true;
    f.shown.fullPanel = true;
    GameInventoryItem3DGL medkit{"MEDKIT", "HEALS 40", 3, 2, 40, -1, {"+40 HP", "1S USE"}};
    GameInventoryItem3DGL blade{"BLADE", "MELEE", 1, 0, 0, 2, {}};
    f.inventoryItems = {medkit, blade};
    f.packControls = test::packCells(2, 0);
    t.r.worldItems = {7, 32 * 24, 32};
    draw(f);
    EXPECT_TRUE(has("2 / 16"));
    // 16 cells; the selected item's cell (index 0 at x 86) gets the bright fill.
    int cells = 0;
    for (const auto& rec : t.of(UiDrawKind::Rect)) cells += (!rec.outline && rec.w == 36 && rec.h == 36);
    EXPECT_EQ(cells, 16);
    const auto selectedCell = rectsAt(86, 70);
    ASSERT_FALSE(selectedCell.empty());
    EXPECT_FLOAT_EQ(selectedCell[0].color[0], 0.15f);
    EXPECT_TRUE(t.of(UiDrawKind::FocusMark).empty());
    const auto plainCell = rectsAt(128, 70);
    ASSERT_FALSE(plainCell.empty());
    EXPECT_FLOAT_EQ(plainCell[0].color[0], 0.045f);
    const auto sprites = t.of(UiDrawKind::Sprite);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].index, 23);  // icon 40 clamped
    const auto* count = t.text("3");
    ASSERT_NE(count, nullptr) << "3";
    EXPECT_FLOAT_EQ(count->x, 86 + 27);
    const auto* title = t.text("MEDKIT");
    ASSERT_NE(title, nullptr) << "MEDKIT";
    EXPECT_FLOAT_EQ(title->color[2], 1.0f);  // rare colour
    const auto* statOne = t.text("+40 HP");
    ASSERT_NE(statOne, nullptr) << "+40 HP";
    EXPECT_FLOAT_EQ(statOne->y, 121);
    const auto* statTwo = t.text("1S USE");
    ASSERT_NE(statTwo, nullptr) << "1S USE";
    EXPECT_FLOAT_EQ(statTwo->y, 135);
    EXPECT_TRUE(hasFrame(RUN_DISCARD_BOX));
    EXPECT_FALSE(has("MOVING ITEM"));
    // Dragging the medkit to a refused place.
    f.inventoryCursor.dragging = 1;
    f.inventoryCursor.dragX = 300;
    f.inventoryCursor.dragY = 200;
    draw(f);
    EXPECT_TRUE(has("MOVING ITEM"));
    const auto drag = rectsAt(278, 178);
    ASSERT_EQ(drag.size(), 1u);
    EXPECT_FLOAT_EQ(drag[0].color[0], 0.14f);
    EXPECT_EQ(t.of(UiDrawKind::Sprite).back().x, 283);
    f.inventoryCursor.dropValid = 1;
    f.packControls = test::packCells(2, 5);  // no such item: no detail, no dragged picture
    draw(f);
    EXPECT_TRUE(has("DROP READY"));
    EXPECT_TRUE(has("SELECT AN ITEM"));
    EXPECT_TRUE(rectsAt(278, 178).empty());
    // The empty cell selected (the sixth, at 128, 112) shows the focus mark alone.
    const auto marks = t.of(UiDrawKind::FocusMark);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_FLOAT_EQ(marks[0].x, 128);
    EXPECT_FLOAT_EQ(marks[0].y, 112);
    EXPECT_FLOAT_EQ(rectsAt(86, 70)[0].color[0], 0.045f);
    t.r.worldItems = {};
}

// The detail box holds the most stat lines it shows: eight, from y 121 every 14, the last ending
// above the box's foot at 230; a ninth is not drawn.
TEST_F(RunHud, FieldPackDetailHoldsEveryStatLineItShows) {
    Scene3DGLFrame f;
    f.inventoryMain = true;
    f.shown.fullPanel = true;
    GameInventoryItem3DGL rifle{"PULSE RIFLE", "PROTOTYPE // QTY 1", 1, 3, 5, -1, {}};
    for (int k = 0; k < 9; ++k) rifle.statLines.push_back("STAT " + std::to_string(k));
    f.inventoryItems = {rifle};
    f.packControls = test::packCells(1, 0);
    draw(f);
    EXPECT_TRUE(hasFrame(330, 82, 238, 148));
    const auto* last = t.text("STAT 7");
    ASSERT_NE(last, nullptr);
    EXPECT_FLOAT_EQ(last->y, 219);
    EXPECT_LE(last->y + last->h, 230);
    EXPECT_FALSE(has("STAT 8"));
}

// ---- Lunar layer ---------------------------------------------------------------------------------

TEST_F(RunHud, LunarOxygenAndWarning) {
    struct Case {
        float meter;
        std::string line;
        bool warning;
    };
    const Case cases[] = {
        {24.5f, "O2 25%  SEALED", false},
        {24.4f, "O2 24%  SEALED", true},
        {130.0f, "O2 100%  SEALED", false},
        {-3.0f, "O2 0%  SEALED", true},
        {std::numeric_limits<float>::quiet_NaN(), "O2 0%  SEALED", true},  // corrupt meter reads as empty
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Scene3DGLFrame f;
        f.lunarMeter = c.meter;
        drawLunar(f);
        const auto* rec = t.text(c.line);
        ASSERT_NE(rec, nullptr);
        EXPECT_FLOAT_EQ(rec->color[0], c.warning ? 1.0f : 0.62f);
        EXPECT_EQ(has("LOW OXYGEN"), c.warning);
        EXPECT_TRUE(has("LUNAR OUTPOST"));
    }
}

TEST_F(RunHud, LunarEnvironmentMeltdownAndLock) {
    struct Case {
        bool eva, vacuum, pressure;
        const char* label;
    };
    for (const auto& c : {Case{true, true, true, "EVA / LOW-G"}, Case{false, true, true, "VACUUM"},
                          Case{false, false, true, "PRESSURE HAZARD"}}) {
        Scene3DGLFrame f;
        f.lunarFogFlag = c.eva;
        f.lunarFogFlagHud = c.vacuum;
        f.lunarRoomFlag = c.pressure;
        drawLunar(f);
        EXPECT_TRUE(has(std::string("O2 100%  ") + c.label)) << c.label;
    }
    struct Melt {
        float seconds;
        const char* text;
    };
    for (const auto& m : {Melt{12.2f, "CORE MELTDOWN  13s"}, Melt{12.0f, "CORE MELTDOWN  12s"},
                          Melt{-1.5f, "CORE MELTDOWN  -1s"}}) {
        Scene3DGLFrame f;
        f.meltdownActive = true;
        f.meltdownCountdown = m.seconds;
        f.lunarAscentActive = true;
        drawLunar(f);
        EXPECT_TRUE(has(m.text)) << m.text;
        EXPECT_TRUE(hasFrame(LUNAR_MELTDOWN_WARNING));
        EXPECT_LT(LUNAR_MELTDOWN_WARNING.x1, RUN_PARTY_LIST_X);  // ends short of the party list
        EXPECT_TRUE(has("LUNAR ASCENT // MATTER LOCK"));
    }
}

TEST_F(RunHud, LunarLayerDrawsAfterTheRunHudAndNotWithTheSkillTree) {
    Scene3DGLFrame f;
    f.lunarMeter = 10.0f;
    f.skillUiOpen = true;
    f.shown.fullPanel = true;
    draw(f);
    const auto plain = t.log.records;
    drawLunar(f);
    ASSERT_EQ(t.log.records.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(t.log.records[i].kind, plain[i].kind);
        EXPECT_EQ(t.log.records[i].text, plain[i].text);
        EXPECT_FLOAT_EQ(t.log.records[i].x, plain[i].x);
    }
    f.skillUiOpen = false;
    f.shown.fullPanel = false;
    f.lunarMeter = 50.0f;
    drawLunar(f);
    ASSERT_FALSE(t.log.records.empty());
    EXPECT_EQ(t.log.records.back().text, "O2 50%  SEALED");  // drawn over the run HUD
    EXPECT_TRUE(has("STEALTH"));
}

// The pack opened in a lunar zone with every line of the lunar layer up: none of the layer's texts
// lands on one of the pack's (the lock notice once sat on the pack's title at y 52).
TEST_F(RunHud, TheLunarLayerKeepsOffThePacksTexts) {
    Scene3DGLFrame f;
    f.inventoryMain = true;
    f.shown.fullPanel = true;
    f.lunarMeter = 10.0f;  // the low-oxygen warning
    f.meltdownActive = true;
    f.meltdownCountdown = 30.0f;
    f.lunarAscentActive = true;  // the lock notice
    f.locationName = "LUNAR OUTPOST";
    draw(f);
    const std::vector<UiDrawRecord> pack = t.of(UiDrawKind::Text);
    ASSERT_TRUE(has("FIELD PACK"));
    drawLunar(f);
    const auto boxOf = [&](const UiDrawRecord& r) {
        return CanvasRect{r.x, r.y, r.x + r.w, r.y + r.h};  // measured width, line height
    };
    const auto crosses = [](const CanvasRect& a, const CanvasRect& b) {
        return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
    };
    for (const UiDrawRecord& lunar : t.of(UiDrawKind::Text)) {
        const bool packText = std::any_of(pack.begin(), pack.end(), [&](const UiDrawRecord& p) {
            return p.text == lunar.text && p.x == lunar.x && p.y == lunar.y;
        });
        if (packText) continue;
        for (const UiDrawRecord& p : pack) {
            EXPECT_FALSE(crosses(boxOf(lunar), boxOf(p))) << "\"" << lunar.text << "\" crosses \"" << p.text << "\"";
        }
    }
}

// Every hint that names a rebindable key draws the frame's text, never a default key.
TEST_F(RunHud, KeyHintsComeFromTheFrame) {
    Scene3DGLFrame f;
    f.keyHints = reboundHints();
    f.shown.runCard = true;
    f.slotFlags = {1, 1, 1, 0, 0, 0};
    f.flashlightOn = true;
    draw(f);
    EXPECT_TRUE(has("LIGHT L"));
    for (const char* slot : {"Z", "X", "Y"}) EXPECT_TRUE(has(slot)) << slot;
    EXPECT_FALSE(has("LIGHT F"));
    EXPECT_FALSE(has("1"));
    f.flashlightOn = false;
    draw(f);
    EXPECT_TRUE(has("DARK L"));

    f.inventoryMain = true;
    f.shown.fullPanel = true;
    draw(f);
    EXPECT_TRUE(has("LMB DRAG   RMB USE/EQUIP   I CLOSE"));
    EXPECT_FALSE(has("LMB DRAG   RMB USE/EQUIP   TAB CLOSE"));

    Scene3DGLFrame pvp;
    pvp.keyHints = reboundHints();
    pvp.pvpActive = true;
    pvp.pvpScoreboardShown = true;
    pvp.scoreboardControls = {keyLine(pvp.keyHints.packClose, PVP_SCOREBOARD_FOOT)};
    draw(pvp);
    EXPECT_TRUE(has("I CLOSE"));
    EXPECT_FALSE(has("TAB CLOSE"));
}

}  // namespace
}  // namespace vn
