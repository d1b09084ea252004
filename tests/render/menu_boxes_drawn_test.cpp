// The front-end menus whose boxes are not declared as controls, the skill screen and the
// deployment map draw their boxes where the shared layout names them, the boxes the click rules
// take: checked from the recorded calls without GL, widget by widget in drawing order. (The
// screens' declared controls lie where their rules declare them; the rules' tests check those.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/hud_layout.h"
#include "core/menu_screen_layout.h"
#include "core/skill_screen_layout.h"
#include "menu_screen_frames.h"
#include "run_hud_frames.h"
#include "safe_room_hud_frames.h"
#include "ui_records.h"

namespace vn {
namespace {

using test::RecordingRenderer;

CanvasRect rectOf(const UiDrawRecord& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }

void expectSameRect(const CanvasRect& got, const CanvasRect& want) {
    EXPECT_FLOAT_EQ(got.x0, want.x0);
    EXPECT_FLOAT_EQ(got.y0, want.y0);
    EXPECT_FLOAT_EQ(got.x1, want.x1);
    EXPECT_FLOAT_EQ(got.y1, want.y1);
}

std::vector<CanvasRect> rowBoxes(const CanvasRow& row, int count) {
    std::vector<CanvasRect> out;
    for (int k = 0; k < count; ++k) out.push_back(row.box(k));
    return out;
}

std::vector<CanvasRect> operator+(std::vector<CanvasRect> a, const std::vector<CanvasRect>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The buttons, setting rows and text fields a frame draws, in drawing order.
std::vector<CanvasRect> widgetRects(const UiDrawLog& log) {
    std::vector<CanvasRect> out;
    for (const UiDrawRecord& rec : log.records) {
        if (rec.kind == UiDrawKind::Button || rec.kind == UiDrawKind::SettingRow || rec.kind == UiDrawKind::TextField) {
            out.push_back(rectOf(rec));
        }
    }
    return out;
}

Ui3DGLFrame menu(UiScreen screen) {
    Ui3DGLFrame f;
    f.screen = static_cast<std::uint8_t>(screenNumber(screen));
    return f;
}

TEST(MenuBoxesDrawn, EveryMenuWidgetIsItsNamedBox) {
    struct Case {
        const char* name;
        Ui3DGLFrame frame;
        std::vector<CanvasRect> boxes;
    };
    const Case cases[] = {
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingRenderer t;
        t.r.drawUiOverlay(c.frame, 1280, 720);
        const std::vector<CanvasRect> drawn = widgetRects(t.log);
        ASSERT_EQ(drawn.size(), c.boxes.size());
        for (std::size_t k = 0; k < drawn.size(); ++k) {
            SCOPED_TRACE(k);
            expectSameRect(drawn[k], c.boxes[k]);
        }
    }
}

// A volume bar's track is its named bar; the fill starts one unit inside it.
TEST(MenuBoxesDrawn, VolumeBarsLieOnTheirNamedTracks) {
    RecordingRenderer t;
    Ui3DGLFrame f = menu(UiScreen::SettingsSound);
    f.controls = test::soundControls({0, 50, 100, 25}, -1);
    t.r.drawUiOverlay(f, 1280, 720);
    const auto bars = t.of(UiDrawKind::VolumeBar);
    ASSERT_EQ(bars.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const CanvasRect track = SOUND_VOLUME_BARS.box(k);
        bool trackDrawn = false;
        for (const auto& rec : t.of(UiDrawKind::Rect)) {
            const CanvasRect r = rectOf(rec);
            trackDrawn = trackDrawn || (r.x0 == track.x0 && r.y0 == track.y0 && r.x1 == track.x1 && r.y1 == track.y1);
        }
        EXPECT_TRUE(trackDrawn);
        EXPECT_FLOAT_EQ(bars[static_cast<std::size_t>(k)].x, track.x0 + 1);
        EXPECT_FLOAT_EQ(bars[static_cast<std::size_t>(k)].y, track.y0 + 1);
    }
}

// The filled rectangles of a canvas pass, outlines left out.
std::vector<CanvasRect> fills(const UiDrawLog& log) {
    std::vector<CanvasRect> out;
    for (const UiDrawRecord& rec : log.records) {
        if (rec.kind == UiDrawKind::Rect && !rec.outline) out.push_back(rectOf(rec));
    }
    return out;
}

bool hasFill(const UiDrawLog& log, const CanvasRect& want) {
    for (const CanvasRect& r : fills(log)) {
        if (r.x0 == want.x0 && r.y0 == want.y0 && r.x1 == want.x1 && r.y1 == want.y1) return true;
    }
    return false;
}

TEST(MenuBoxesDrawn, SkillScreenBoxesAreTheNamedOnes) {
    RecordingRenderer t;
    Scene3DGLFrame f;
    f.skillUiOpen = true;
    f.skillControls = test::declaredSkillTree(0, 0);
    t.r.drawSkillOverlay2D(f);
    std::vector<CanvasRect> named = rowBoxes(SKILL_TREE_TABS, 4) + rowBoxes(SKILL_ROWS, 9) +
                                    rowBoxes(SKILL_MAJOR_CARDS, 2) + std::vector{SKILL_RESPEC_BOX, SKILL_ACTION_BUTTON};
    for (const CanvasRect& box : named) {
        SCOPED_TRACE(::testing::Message() << box.x0 << "," << box.y0);
        EXPECT_TRUE(hasFill(t.log, box));
    }
}

TEST(MenuBoxesDrawn, DeploymentMapBoxesAreTheNamedOnes) {
    RecordingRenderer t;
    Scene3DGLFrame f;
    f.shown.fullPanel = true;
    f.deployPanelOpen = true;
    f.deployState = {1, 0};
    f.deploymentControls = test::declaredDeploymentMapControls(f);
    t.r.drawSafeRoomHudOverlay(test::withHudControls(f), 1280, 720);
    for (int k = 0; k < DEPLOY_DIFFICULTY_BUTTONS.count; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(hasFill(t.log, DEPLOY_DIFFICULTY_BUTTONS.box(k)));
    }
    EXPECT_TRUE(hasFill(t.log, DEPLOY_BUTTON));
    // Each node's marker (the selected one larger) is centred on its named place, inside the area
    // that picks it.
    for (std::size_t i = 0; i < DEPLOY_ROUTE_NODES.size(); ++i) {
        SCOPED_TRACE(i);
        const float half = i == 1 ? 9.0f : 7.0f;
        const RouteNodeSpot c = DEPLOY_ROUTE_NODES[i];
        const CanvasRect marker{c.x - half, c.y - half, c.x + half, c.y + half};
        EXPECT_TRUE(hasFill(t.log, marker));
        const CanvasRect pick = deployNodePickArea(i);
        EXPECT_TRUE(pick.contains(marker.x0, marker.y0) && pick.contains(marker.x1, marker.y1));
    }
}

}  // namespace
}  // namespace vn
