// The panels drawn from the controls they declare, checked from their recorded calls: a control
// whose box moves is drawn where it moved, all of it, and nothing of it stays at its old place
// (the drawing keeps no second copy of where it lies); one that takes no press is drawn unlike
// one that does, and one whose request is out is drawn working (dim, its label running dots).
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "core/panel_codes.h"
#include "core/safe_room_overlay_layout.h"
#include "hud_controls_frames.h"
#include "run_hud_frames.h"
#include "safe_room_hud_frames.h"
#include "ui_records.h"

namespace vn {
namespace {

using test::RecordingRenderer;

Scene3DGLFrame skillTree() {
    Scene3DGLFrame f;
    f.skillUiOpen = true;
    f.playerLevel = 12;
    f.skillUiState.inSafeRoom = 1;
    f.skillUiState.respecCost = 420;
    f.skillControls = test::declaredSkillTree(0, 1, true);
    test::skillEntry(f.skillControls, 1, "STEADY AIM", "+5% ACCURACY", "2/5", true, false);
    test::skillEntry(f.skillControls, 9, "JUGGERNAUT", "ARMOUR", "UNLOCKED", true, false);
    return f;
}

Scene3DGLFrame upgradeGrid() { return test::withUpgradeGrid(Scene3DGLFrame{}); }

Scene3DGLFrame shop(int page) {
    Scene3DGLFrame f;
    f.shown.overlayMode = PANEL_OVERLAY_SHOP;
    f.stationTab = page;
    f.overlayControls = test::declaredOverlayControls(PANEL_OVERLAY_SHOP, 4, page);
    return f;
}
Scene3DGLFrame shopOffers() { return shop(0); }
Scene3DGLFrame shopPackages() { return shop(1); }

Scene3DGLFrame extractionSummary() {
    Scene3DGLFrame f;
    f.returnSummaryVisible = true;
    f.returnExtracted = true;
    f.returnTotals = {640, 9, 2};
    f.returnSummaryControls = test::returnSummaryControlsOf();
    return f;
}

void drawSkills(const Renderer3DGL& r, const Scene3DGLFrame& f) { r.drawSkillOverlay2D(f); }
void drawStation(const Renderer3DGL& r, const Scene3DGLFrame& f) { r.drawSafeRoomManagementOverlay(f); }
void drawTopPanel(const Renderer3DGL& r, const Scene3DGLFrame& f) { r.drawSafeRoomTopPanel(f); }
void drawRoomHud(const Renderer3DGL& r, const Scene3DGLFrame& f) { r.drawSafeRoomHudOverlay(f, 1280, 720); }

// One control of a panel, found by what it does.
struct PanelControl {
    const char* name;
    Scene3DGLFrame (*frame)();
    void (*draw)(const Renderer3DGL&, const Scene3DGLFrame&);
    ControlList Scene3DGLFrame::*list;
    ControlKind kind;
    ControlAction action;
    std::int64_t argument;
    bool dimWhenDisabled;  // a tab, a major card and the respec box look the same either way
};

const PanelControl PANEL_CONTROLS[] = {
    {"skill row", skillTree, drawSkills, &Scene3DGLFrame::skillControls, ControlKind::listRow,
     ControlAction::selectSkillEntry, 1, true},
    {"major card", skillTree, drawSkills, &Scene3DGLFrame::skillControls, ControlKind::listRow,
     ControlAction::selectSkillEntry, 9, false},
    {"respec box", skillTree, drawSkills, &Scene3DGLFrame::skillControls, ControlKind::button,
     ControlAction::selectSkillEntry, 11, false},
    {"skill tab", skillTree, drawSkills, &Scene3DGLFrame::skillControls, ControlKind::tab,
     ControlAction::selectSkillTree, 2, false},
    {"skill confirm", skillTree, drawSkills, &Scene3DGLFrame::skillControls, ControlKind::button,
     ControlAction::confirmSkillEntry, 1, true},
    {"upgrade tile", upgradeGrid, drawStation, &Scene3DGLFrame::stationControls, ControlKind::tab,
     ControlAction::upgradeModule, 1, true},
    {"shop offer", shopOffers, drawTopPanel, &Scene3DGLFrame::overlayControls, ControlKind::listRow,
     ControlAction::chooseShopOffer, 2, true},
    {"credit package", shopPackages, drawTopPanel, &Scene3DGLFrame::overlayControls, ControlKind::button,
     ControlAction::buyCreditPackage, 1, true},
    {"summary CONTINUE", extractionSummary, drawRoomHud, &Scene3DGLFrame::returnSummaryControls,
     ControlKind::button, ControlAction::leaveReturnSummary, 0, true},
};

UiControl& controlIn(Scene3DGLFrame& f, const PanelControl& c) {
    for (UiControl& declared : f.*c.list) {
        if (declared.kind == c.kind && declared.action == c.action && declared.argument == c.argument) return declared;
    }
    ADD_FAILURE() << "not declared";
    return (f.*c.list).front();
}

std::string described(const UiDrawRecord& rec) {
    std::ostringstream out;
    out << static_cast<int>(rec.kind) << " " << rec.x << "," << rec.y << " " << rec.w << "x" << rec.h << " '"
        << rec.text << "' " << rec.scale << " (" << rec.color[0] << " " << rec.color[1] << " " << rec.color[2] << " "
        << rec.color[3] << ")" << (rec.outline ? " outline" : "") << (rec.selected ? " selected" : "")
        << (rec.disabled ? " disabled" : "");
    return out.str();
}

// Whether a call begins inside the box, its far edges left out: a line drawn just under a box is
// not the box's.
bool startsIn(const UiDrawRecord& rec, const CanvasRect& box) {
    return rec.x >= box.x0 && rec.x < box.x1 && rec.y >= box.y0 && rec.y < box.y1;
}

struct Drawn {
    RecordingRenderer t;
    std::vector<UiDrawRecord> of(const PanelControl& c, const Scene3DGLFrame& f) {
        t.log.records.clear();
        c.draw(t.r, f);
        return t.log.records;
    }
    std::vector<std::string> described(const PanelControl& c, const Scene3DGLFrame& f) {
        std::vector<std::string> out;
        for (const UiDrawRecord& rec : of(c, f)) out.push_back(vn::described(rec));
        return out;
    }
};

// Moved, the control is drawn as before shifted with it: every call that began inside its old box
// begins as far off inside the new one, every other call stays as it was.
TEST(PanelsDrawnFromControls, AControlMovedIsDrawnWhereItMovedAndNowhereElse) {
    constexpr float DX = 7, DY = 5;
    for (const PanelControl& c : PANEL_CONTROLS) {
        SCOPED_TRACE(c.name);
        Drawn drawn;
        const Scene3DGLFrame f = c.frame();
        Scene3DGLFrame moved = f;
        const CanvasRect box = controlIn(moved, c).box;
        controlIn(moved, c).box = rectMoved(box, DX, DY);

        std::vector<std::string> expected;
        int shifted = 0;
        bool labelShifted = false;
        for (UiDrawRecord rec : drawn.of(c, f)) {
            if (startsIn(rec, box)) {
                rec.x += DX;
                rec.y += DY;
                ++shifted;
                labelShifted = labelShifted || (rec.kind == UiDrawKind::Text && rec.text == controlIn(moved, c).label);
            }
            expected.push_back(described(rec));
        }
        EXPECT_GE(shifted, 2) << "its box and its words";
        EXPECT_TRUE(labelShifted) << "its label is drawn in its box";
        EXPECT_EQ(drawn.described(c, moved), expected);
    }
}

// A control that takes no press is drawn unlike one that does; one whose request is out is drawn
// as one that takes no press with its label running dots.
TEST(PanelsDrawnFromControls, ADisabledOrPendingControlIsDrawnSo) {
    for (const PanelControl& c : PANEL_CONTROLS) {
        SCOPED_TRACE(c.name);
        Drawn drawn;
        Scene3DGLFrame lit = c.frame();
        lit.sceneTime = 0.4f;  // two of the working look's three dots
        controlIn(lit, c).enabled = true;
        Scene3DGLFrame dim = lit;
        controlIn(dim, c).enabled = false;
        Scene3DGLFrame pending = lit;
        controlIn(pending, c).pending = true;
        Scene3DGLFrame dimWithDots = dim;
        controlIn(dimWithDots, c).label += " ..";

        if (c.dimWhenDisabled) EXPECT_NE(drawn.described(c, dim), drawn.described(c, lit));
        EXPECT_EQ(drawn.described(c, pending), drawn.described(c, dimWithDots));
    }
}

// The records' community event is the claim's control: its box, name, progress and claim state
// are drawn at the box the list declares, wherever that is, and nothing of it stays behind.
TEST(PanelsDrawnFromControls, TheRecordsEventIsDrawnAtItsClaimsBox) {
    constexpr float DX = 7, DY = 5;
    Scene3DGLFrame f;
    f.shown.overlayMode = PANEL_OVERLAY_RECORDS;
    f.overlayControls = test::declaredOverlayControls(PANEL_OVERLAY_RECORDS, 2);
    const CanvasRect box = RECORDS_EVENT_BOX;
    f.overlayControls.push_back(
        test::overlayControl(ControlKind::button, box, "", ControlAction::claimSessionEvent));
    f.recordVisible = true;
    f.recordTitle = "SIGNAL HUNT";
    f.recordProgress = 40;
    f.recordGoal = 40;
    f.recordClaimable = true;
    f.recordText = "CLAIM REWARD";
    Scene3DGLFrame moved = f;
    moved.overlayControls.back().box = rectMoved(box, DX, DY);

    Drawn drawn;
    const PanelControl records{"records event", nullptr, drawTopPanel, &Scene3DGLFrame::overlayControls,
                               ControlKind::button, ControlAction::claimSessionEvent, 0, false};
    std::vector<std::string> expected;
    int shifted = 0;
    for (UiDrawRecord rec : drawn.of(records, f)) {
        if (startsIn(rec, box)) {
            rec.x += DX;
            rec.y += DY;
            ++shifted;
        }
        expected.push_back(described(rec));
    }
    EXPECT_GE(shifted, 4) << "its box, name, progress and claim state";
    EXPECT_EQ(drawn.described(records, moved), expected);
}

}  // namespace
}  // namespace vn
