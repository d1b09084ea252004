// The deployment map checked from its recorded calls without GL: the world nodes and the
// selection, the selected world's details, the route line and deploy label for each route
// state, the difficulty selector and its descriptions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/hud_layout.h"
#include "render/deployment_map.h"
#include "render/hud_canvas.h"
#include "safe_room_hud_frames.h"
#include "ui_records.h"

namespace vn {
namespace {

using test::RecordingRenderer;

// The tests share this path: open() builds a frame with the map showing, a test adjusts it, and
// draw() renders it into t, whose log is then searched by text or rectangle. The log holds the
// last draw only. Record pointers from t.text() point into that log, so they must not be used
// after another draw().
class DeploymentMap : public ::testing::Test {
protected:
    void draw(Scene3DGLFrame f) {
        // The controls are derived from the frame as it stands, so a test must finish setting its
        // state before calling draw(). The frame is taken by value, so filling them in does not
        // change the caller's copy.
        if (f.deploymentControls.empty()) f.deploymentControls = test::declaredDeploymentMapControls(f);
        t.log.records.clear();
        t.r.drawSafeRoomHudOverlay(test::withHudControls(f), 1280, 720);
    }
    static Scene3DGLFrame open(int world = 0, int difficulty = 0) {
        Scene3DGLFrame f;
        f.shown.fullPanel = true;
        f.deployPanelOpen = true;
        // World and difficulty are stored as given, without clamping, so that tests can pass
        // out-of-range values such as -3 or 9.
        f.deployState = {world, difficulty};
        return f;
    }
    RecordingRenderer t;
};

TEST_F(DeploymentMap, OnlyDrawnWhileOpen) {
    Scene3DGLFrame f;
    draw(f);
    EXPECT_EQ(t.text("DEPLOYMENT NETWORK // TESSARK MAP"), nullptr);
    draw(open());
    const UiDrawRecord* title = t.text("DEPLOYMENT NETWORK // TESSARK MAP");
    ASSERT_NE(title, nullptr);
    EXPECT_FLOAT_EQ(title->x, 24);
    EXPECT_FLOAT_EQ(title->y, 22);
    EXPECT_FLOAT_EQ(title->scale, 1.25f);
    EXPECT_NE(t.text("SELECT COORDINATE // E DEPLOY // ESC CLOSE"), nullptr);
    EXPECT_NE(t.text("UP/DOWN MISSION // LEFT/RIGHT DIFFICULTY // E DEPLOY"), nullptr);
    EXPECT_NE(t.text("B-07"), nullptr);
    EXPECT_TRUE(t.hasRect(12, 12, 616, 336, true));
    EXPECT_TRUE(t.hasRect(170, 174, 24, 24, true));
}

TEST_F(DeploymentMap, MapIsDrawnOverThePartyInvite) {
    Scene3DGLFrame f = open();
    f.onlineRoom = true;
    f.shown = test::onlineRoomShown();
    // Assigning shown as a whole replaces what open() had set in it, so the full-panel flag has to
    // be set again afterwards.
    f.shown.fullPanel = true;
    f.partyInviterName = "KESTREL INVITES YOU";
    f.shown.partyInvite = true;
    draw(f);
    const UiDrawRecord* invite = t.text("PARTY INVITE");
    const UiDrawRecord* map = t.text("DEPLOYMENT NETWORK // TESSARK MAP");
    ASSERT_NE(invite, nullptr);
    ASSERT_NE(map, nullptr);
    // Both pointers lead into the one log, which is in drawing order, so the higher address is the
    // later draw and lies on top.
    EXPECT_GT(map, invite);
}

// The deploy button and its two lines lie inside the info box (392, 66) .. (616, 312), for a
// locked route too, whose button carries the unlock price under its label.
TEST_F(DeploymentMap, DeployButtonStaysInsideTheInfoBox) {
    Scene3DGLFrame f = open(2);
    // Among the route flags this one alone stands for the required levels being met. It does not
    // open the route, so the button still reads as locked but adds the price.
    f.routeUnlocked[2] = true;  // locked only by scrap
    f.routeCost[2] = 1800;
    draw(f);
    ASSERT_TRUE(t.hasRect(392, 66, 224, 246, false));
    ASSERT_TRUE(t.hasRect(DEPLOY_BUTTON.x0, DEPLOY_BUTTON.y0, rectWidth(DEPLOY_BUTTON), rectHeight(DEPLOY_BUTTON), false));
    EXPECT_GE(DEPLOY_BUTTON.x0, 392);
    EXPECT_LE(DEPLOY_BUTTON.x1, 616);
    // Together with the check below, this keeps the button between the description's end, 266 +
    // 7.42 = 273.42, and the box's lower edge at 312.
    EXPECT_LE(DEPLOY_BUTTON.y1, 312);
    // Below the difficulty description, whose line ends at 266 + 10.6 x 0.70.
    EXPECT_GE(DEPLOY_BUTTON.y0, 266 + HUD_LINE_HEIGHT * 0.70f);
    for (const char* line : {"ROUTE LOCKED", "UNLOCK 1800 SCRAP"}) {
        SCOPED_TRACE(line);
        const UiDrawRecord* drawn = t.text(line);
        ASSERT_NE(drawn, nullptr);
        EXPECT_GE(drawn->y, DEPLOY_BUTTON.y0);
        EXPECT_LE(drawn->y + drawn->h, DEPLOY_BUTTON.y1);
    }
}

// Nothing of the safe-room HUD under the map shows through it: every text drawn before the map
// that lies inside the map's box is covered by a later fill opaque to within one 8-bit step.
TEST_F(DeploymentMap, NothingUnderTheMapShowsThrough) {
    Scene3DGLFrame f = open();
    f.onlineRoom = true;  // the top bar and the chat bar
    f.shown = test::onlineRoomShown();
    f.shown.fullPanel = true;
    f.roomTitle = "KESTREL // SAFE ROOM";
    draw(f);
    const UiDrawRecord* title = t.text("DEPLOYMENT NETWORK // TESSARK MAP");
    ASSERT_NE(title, nullptr);
    // The title's place in the log marks where the map begins: text recorded before it counts as
    // lying underneath. A map text drawn ahead of the title would be taken for safe-room text and
    // be expected to be covered.
    const std::size_t mapFirst = static_cast<std::size_t>(title - t.log.records.data());
    const auto within = [](const UiDrawRecord& in, const UiDrawRecord& out) {
        return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w && in.y + in.h <= out.y + out.h;
    };
    const UiDrawRecord mapBox = [] {
        UiDrawRecord r;
        r.x = 12, r.y = 12, r.w = 616, r.h = 336;
        return r;
    }();
    int under = 0;
    for (std::size_t i = 0; i < mapFirst; ++i) {
        const UiDrawRecord& below = t.log.records[i];
        // Text that is only partly inside the map's box is left out, as the map is not expected to
        // hide all of it.
        if (below.kind != UiDrawKind::Text || below.text.empty() || !within(below, mapBox)) continue;
        ++under;
        bool hidden = false;
        // The search starts just after the text itself and not at the title, so a background fill
        // that the map draws before its title counts as cover.
        for (std::size_t j = i + 1; j < t.log.records.size() && !hidden; ++j) {
            const UiDrawRecord& cover = t.log.records[j];
            // One filled rectangle has to contain the whole text; several partial covers do not
            // add up. The alpha must exceed 254/255, about 0.996, so a merely dark translucent
            // panel does not count.
            hidden = cover.kind == UiDrawKind::Rect && !cover.outline && cover.color[3] > 1.0f - 1.0f / 255.0f &&
                     within(below, cover);
        }
        EXPECT_TRUE(hidden) << "\"" << below.text << "\" shows through the map";
    }
    // Guards against an empty pass: if no text lay under the map, the loop above would check
    // nothing and still succeed.
    EXPECT_GE(under, 10);  // the ten top-bar labels at least
}

TEST_F(DeploymentMap, GridLinesCoverTheMapArea) {
    draw(open());
    // The upright lines run from x = 48 to 48 + 8 x 40 = 368, which is also where the level ones
    // end, at 30 + 338.
    for (int k = 0; k <= 8; ++k) EXPECT_TRUE(t.hasRect(48.0f + 40.0f * k, 72, 1, 234, false)) << k;
    for (int k = 0; k <= 6; ++k) EXPECT_TRUE(t.hasRect(30, 88.0f + 32.0f * k, 338, 1, false)) << k;
    // This would be the tenth upright line. It falls within the info box, which starts at x = 392,
    // so the grid has to stop before it.
    EXPECT_FALSE(t.hasRect(408, 72, 1, 234, false));
}

TEST_F(DeploymentMap, SelectedNodeIsEnlargedAndTheInfoBoxFollowsTheClampedWorld) {
    struct Case {
        int selection;
        int enlarged;  // -1: none
        const char* name;
        const char* zone;
        const char* loot;
    };
    // The selection is clamped for the info box but not for the nodes. So -3 shows the first
    // world's details and 9 the last one's, while no node is enlarged in either case.
    const std::vector<Case> cases = {
        {0, 0, "WAREHOUSE 13", "INDUSTRIAL FACILITY", "COMPONENTS / WEAPONS"},
        {2, 2, "DERELICT SHIP", "ORBITAL WRECK", "MILITARY / PROTOTYPE"},
        {4, 4, "INFECTED WORLD", "EXOPLANET // UNKNOWN", "EXOTIC"},
        {-3, -1, "WAREHOUSE 13", "INDUSTRIAL FACILITY", "COMPONENTS / WEAPONS"},
        {9, -1, "INFECTED WORLD", "EXOPLANET // UNKNOWN", "EXOTIC"},
    };
    // These are node centres. Half the side is taken off to get the corner, so a selected node
    // grows evenly around its point: node 0 goes from (85, 109) with side 14 to (83, 107) with
    // side 18.
    const float nx[5] = {92, 258, 302, 108, 258};
    const float ny[5] = {116, 98, 181, 260, 268};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection);
        draw(open(c.selection));
        for (int i = 0; i < 5; ++i) {
            const float side = i == c.enlarged ? 18.0f : 14.0f;
            EXPECT_TRUE(t.hasRect(nx[i] - side / 2, ny[i] - side / 2, side, side, true)) << "node " << i;
        }
        const UiDrawRecord* name = t.text(c.name);
        ASSERT_NE(name, nullptr);
        EXPECT_FLOAT_EQ(name->x, 408);
        EXPECT_FLOAT_EQ(name->y, 96);
        const UiDrawRecord* zone = t.text(c.zone);
        ASSERT_NE(zone, nullptr);
        EXPECT_FLOAT_EQ(zone->y, 140);
        const UiDrawRecord* loot = t.text(c.loot);
        ASSERT_NE(loot, nullptr);
        EXPECT_FLOAT_EQ(loot->y, 176);
    }
}

TEST_F(DeploymentMap, RouteLineAndDeployLabelFollowTheFirstMatchingState) {
    struct Case {
        const char* name;
        bool online, acquired, levelsOk;
        const char* status;
        const char* label;
        const char* unlock;  // "" when absent
    };
    // The rows follow the order of precedence. An available route reads as online whatever the
    // other flags say, then comes the acquired signal, then the level check. The second row proves
    // the first step by clearing the two lower flags.
    const std::vector<Case> cases = {
        {"online", true, true, true, "ROUTE ONLINE", "DEPLOY", ""},
        {"online only", true, false, false, "ROUTE ONLINE", "DEPLOY", ""},
        {"acquired, world pending", false, true, true, "ROUTE UNLOCKED // WORLD PENDING", "WORLD DATA PENDING", ""},
        {"scrap missing", false, false, true, "LOCKED // 1800 SCRAP", "ROUTE LOCKED", "UNLOCK 1800 SCRAP"},
        {"teleporter missing", false, false, false, "TELEPORTER LV3 REQUIRED", "ROUTE LOCKED", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene3DGLFrame f = open(2);
        // The table's columns map to differently named fields: online to routeAvailable, acquired
        // to routeSignal and levelsOk to routeUnlocked.
        f.routeAvailable[2] = c.online;
        f.routeSignal[2] = c.acquired;
        f.routeUnlocked[2] = c.levelsOk;
        EXPECT_EQ(deploymentRouteStatus(f, 2), c.status);
        draw(f);
        const UiDrawRecord* status = t.text(c.status);
        ASSERT_NE(status, nullptr);
        EXPECT_FLOAT_EQ(status->x, 408);
        EXPECT_FLOAT_EQ(status->y, 194);
        const UiDrawRecord* label = t.text(c.label);
        ASSERT_NE(label, nullptr);
        EXPECT_FLOAT_EQ(label->x, 438);
        EXPECT_FLOAT_EQ(label->y, 288);
        // Compares presence with expectation, so the price must appear in the scrap row and be
        // absent from the others, including the teleporter row, where scrap alone would not open
        // the route.
        EXPECT_EQ(t.text("UNLOCK 1800 SCRAP") != nullptr, std::string(c.unlock) != "");
        EXPECT_TRUE(t.hasRect(420, 278, 180, 30, true));
    }
}

TEST_F(DeploymentMap, DifficultyBoxesAndDescriptions) {
    struct Case {
        int difficulty;
        const char* text;
    };
    // Unlike the world selection, an out-of-range difficulty is not clamped to the nearest entry:
    // 3 gives the standard text of 0 and not that of 2.
    const std::vector<Case> cases = {{0, "100% HP/DMG // STANDARD"},
                                     {1, "200% HP/DMG // MORE HOSTILES"},
                                     {2, "400% HP/DMG // MASSIVE HORDE"},
                                     {3, "100% HP/DMG // STANDARD"},
                                     {-1, "100% HP/DMG // STANDARD"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        EXPECT_STREQ(deploymentDifficultyText(c.difficulty), c.text);
        draw(open(0, c.difficulty));
        const UiDrawRecord* desc = t.text(c.text);
        ASSERT_NE(desc, nullptr);
        EXPECT_FLOAT_EQ(desc->x, 408);
        EXPECT_FLOAT_EQ(desc->y, 266);
    }
    // Draws again with difficulty 0, because the log still holds the loop's last frame, whose
    // difficulty was -1.
    draw(open());
    const char* names[3] = {"NORMAL", "HARD", "HERO"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        // The boxes start at 398, 469 and 540. Each is 67 wide in steps of 71, which leaves a gap
        // of 4, and the last ends at 607, inside the info box's right edge at 616.
        const float x = 398.0f + 71.0f * i;
        EXPECT_TRUE(t.hasRect(x, 236, 67, 24, true));
        const UiDrawRecord* label = t.text(names[i]);
        ASSERT_NE(label, nullptr);
        EXPECT_FLOAT_EQ(label->x, x + 7);
        EXPECT_FLOAT_EQ(label->y, 244);
    }
}

TEST_F(DeploymentMap, DeployHintsNameTheBoundKey) {
    Scene3DGLFrame f = open();
    // The hints are drawn from the frame's own strings. Replacing E with Q here and then finding
    // no E line shows that the map does not keep a fixed text beside them.
    f.keyHints.deployMapTop = "SELECT COORDINATE // Q DEPLOY // ESC CLOSE";
    f.keyHints.deployMapFoot = "UP/DOWN MISSION // LEFT/RIGHT DIFFICULTY // Q DEPLOY";
    draw(f);
    EXPECT_NE(t.text("SELECT COORDINATE // Q DEPLOY // ESC CLOSE"), nullptr);
    EXPECT_NE(t.text("UP/DOWN MISSION // LEFT/RIGHT DIFFICULTY // Q DEPLOY"), nullptr);
    EXPECT_EQ(t.text("SELECT COORDINATE // E DEPLOY // ESC CLOSE"), nullptr);
}

}  // namespace
}  // namespace vn
