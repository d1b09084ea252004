// The safe-room HUD under a real GL context: every combination of panels, popups and previews
// draws without GL errors and hands back the state the 3D pass expects.
#include <SDL3/SDL_opengl.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "core/chat_panel_layout.h"
#include "core/panel_codes.h"
#include "core/safe_room_overlay_layout.h"
#include "core/social_overlay_buttons.h"
#include "renderer_gl_fixture.h"
#include "render/hud_canvas.h"
#include "safe_room_hud_frames.h"

namespace vn {
namespace {

using test::cellItem;
using test::busySafeRoom;
using test::withLocker;
using test::withUpgradeGrid;
using test::withDeploymentMap;
using test::withBuilder;
using test::withTopPanel;
using test::withStation;

// Draws safe-room frames and judges them in two ways: by the GL state around the draw, and by a
// draw log that holds each text with its position and measured width. SetUp loads the assets
// before a test body runs, and a failure there keeps the body from running. The log tests point
// the renderer at a local log and clear it before each draw, so a search finds only the current
// frame's text. The chat test also goes through the in-run overlay, and the last test through the
// full render call.
class SafeRoomHudGl : public test::RendererGlTest {
protected:
    void SetUp() override {
        RendererGlTest::SetUp();
        ASSERT_TRUE(r.ensureAssets());
    }
};

TEST_F(SafeRoomHudGl, EveryLayerDrawsWithoutErrorsAndRestoresTheState) {
    struct Case {
        const char* name;
        Scene3DGLFrame f;
    };
    Scene3DGLFrame offline = busySafeRoom();
    offline.onlineRoom = false;
    // Assigning a fresh ShownPanels replaces the whole set, so panels that busySafeRoom turned on
    // fall back to their defaults and only the header is set here.
    offline.shown = ShownPanels{.header = true};
    offline.promptText.clear();
    Scene3DGLFrame chatOpen = busySafeRoom();
    chatOpen.shown.chatFolded = false;
    Scene3DGLFrame invite = busySafeRoom();
    invite.partyInviterName = "VOSS INVITES YOU";
    invite.shown.partyInvite = true;
    invite.returnSummaryVisible = true;
    Scene3DGLFrame loadoutPreview = busySafeRoom();
    loadoutPreview.shown.fullPanel = true;
    loadoutPreview.stationPanelOpen = true;
    loadoutPreview.stationKind = 5;
    loadoutPreview.stationTab = 1;
    loadoutPreview.previewVisible = true;
    Scene3DGLFrame recordsWeapon = busySafeRoom();
    recordsWeapon.shown.overlayMode = 5;
    recordsWeapon.previewVisible = true;
    recordsWeapon.previewWeapon = true;
    Scene3DGLFrame shopOperative = busySafeRoom();
    shopOperative.shown.overlayMode = 6;
    shopOperative.previewVisible = true;
    // Each row holds its own copy of a frame, so no case inherits a change made for another.
    const Case cases[] = {{"plain", busySafeRoom()},         {"offline", offline},
                          {"chat open", chatOpen},           {"invite and summary", invite},
                          {"locker", withLocker(busySafeRoom())}, {"upgrade grid", withUpgradeGrid(busySafeRoom())},
                          {"loadout preview", loadoutPreview},    {"records weapon", recordsWeapon},
                          {"shop operative", shopOperative},
                          {"deployment map", withDeploymentMap(busySafeRoom())},
                          {"builder paint", withBuilder(busySafeRoom(), 0)},
                          {"builder modules", withBuilder(busySafeRoom(), 2)},
                          {"social", withTopPanel(busySafeRoom(), 1)},
                          {"records", withTopPanel(busySafeRoom(), 5)},
                          {"shop", withTopPanel(busySafeRoom(), 6)},
                          {"pvp", withTopPanel(busySafeRoom(), 7)},
                          {"workbench", withStation(busySafeRoom(), 1, 0)},
                          {"fabrication", withStation(busySafeRoom(), 2, 1)},
                          {"research", withStation(busySafeRoom(), 3, 1)},
                          {"loadout", withStation(busySafeRoom(), 5, 0)},
                          {"style colours", withStation(busySafeRoom(), 5, 1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The depths are compared with those read just before the draw, not with a fixed number,
        // so an overlay that pushes twice and pops once fails as one more than before.
        GLint projBefore = 0, viewBefore = 0;
        glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projBefore);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &viewBefore);
        // Depth testing is turned on by hand for each case, so the check after the draw does not
        // depend on what the previous case left behind.
        glEnable(GL_DEPTH_TEST);
        r.drawSafeRoomHudOverlay(test::withHudControls(c.f), pw, ph);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        GLint projAfter = 0, viewAfter = 0, mode = 0;
        glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projAfter);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &viewAfter);
        // Matrix calls act on whichever stack is selected, so leaving the projection selected
        // would send the scene's next model-view changes to the wrong matrix.
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(projAfter, projBefore);
        EXPECT_EQ(viewAfter, viewBefore);
        EXPECT_EQ(mode, GL_MODELVIEW);
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
        EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
    }
}

// Measured in the interface font itself, each social button's word of every set ends inside
// its box.
TEST_F(SafeRoomHudGl, SocialButtonWordsFitTheirBoxesInTheInterfaceFont) {
    // The widths checked below are meant to be those of the system font; measured without it, they
    // would say nothing about the interface font.
    if (!r.systemFontReady) GTEST_SKIP() << "no system font";
    UiDrawLog log;
    // Calls are recorded without being drawn, which is enough here because only text, positions
    // and widths are read.
    log.recordOnly = true;
    r.uiLog = &log;
    for (const std::int32_t set : {SOCIAL_BUTTONS_FRIEND, SOCIAL_BUTTONS_FRIEND_REQUEST, SOCIAL_BUTTONS_PLAYER}) {
        Scene3DGLFrame f = withTopPanel(busySafeRoom(), PANEL_OVERLAY_SOCIAL);
        f.overlayControls = test::socialOverlayControls(2, SOCIAL_TAB_FRIENDS, set);
        // The sets share the same three boxes, so a word left over from the previous set could
        // otherwise be taken for one drawn now.
        log.records.clear();
        r.drawSafeRoomHudOverlay(test::withHudControls(f), pw, ph);
        for (int k = 0; k < 3; ++k) {
            const CanvasRect& box = SIDE_OVERLAY_BUTTONS[static_cast<std::size_t>(k)];
            const std::string word = socialOverlayButton(set, k).label;
            SCOPED_TRACE(word);
            // The text alone is not enough, since the same word may stand elsewhere on the panel;
            // its starting point must also lie in this button's box.
            const auto drawn = std::find_if(log.records.begin(), log.records.end(), [&](const UiDrawRecord& rec) {
                return rec.kind == UiDrawKind::Text && rec.text == word && box.contains(rec.x, rec.y);
            });
            EXPECT_NE(drawn, log.records.end());
            // The expectation above does not stop the test, so this skips reading through an end
            // iterator and still lets the remaining buttons be checked.
            if (drawn == log.records.end()) continue;
            // The start is already known to be in the box, so a text measured as zero wide would
            // pass the right-edge check without proving anything.
            EXPECT_GT(drawn->w, 0.0f);
            EXPECT_LT(drawn->x + drawn->w, box.x1);
        }
    }
    // The log is a local variable, so the renderer must let go of it before it is destroyed at the
    // end of the test.
    r.uiLog = nullptr;
}

// Measured in the interface font itself, the tail of the longest draft shown in the chat's entry
// field ends inside the field, in the safe room and in a mission.
TEST_F(SafeRoomHudGl, TheLongestChatDraftEndsInsideItsFieldInTheInterfaceFont) {
    if (!r.systemFontReady) GTEST_SKIP() << "no system font";
    UiDrawLog log;
    log.recordOnly = true;
    r.uiLog = &log;
    for (const bool inMission : {false, true}) {
        // Wide and narrow letters cut the draft at different places: far more of the 'i' fits in
        // the field than of the 'W', and both tails must end inside it.
        for (const char letter : {'W', 'i', 'm'}) {
            SCOPED_TRACE(::testing::Message() << (inMission ? "mission " : "safe room ") << letter);
            Scene3DGLFrame f = inMission ? Scene3DGLFrame{} : busySafeRoom();
            f.shown.chat = true;
            f.shown.chatFolded = false;
            f.shown.chatInMission = inMission;
            // Repeating one letter means that whichever part of the draft is shown, its first
            // character is still the one searched for below.
            f.chatInput = std::string(220, letter);
            f.chatTyping = true;
            f.sceneTime = 0.2f;  // the caret on
            log.records.clear();
            // The chat is drawn by a different overlay in each place, so the draw call and the
            // layout looked up below both follow the same flag.
            if (inMission) {
                r.drawHudOverlay(test::withHudControls(f));
            } else {
                r.drawSafeRoomHudOverlay(test::withHudControls(f), pw, ph);
            }
            const CanvasRect& field = chatPanelLayout(inMission).entryField;
            const auto draft = std::find_if(log.records.begin(), log.records.end(), [&](const UiDrawRecord& rec) {
                // The draft is recognised by its row, exactly 5 canvas units below the field's
                // top, and by its first letter; moving the text within the field means changing
                // this offset too.
                return rec.kind == UiDrawKind::Text && rec.y == field.y0 + 5 && rec.text.front() == letter;
            });
            ASSERT_NE(draft, log.records.end());
            EXPECT_GE(draft->x, field.x0);
            EXPECT_LE(draft->x + draft->w, field.x1);
            // This lower bound keeps a draft cut far too short from passing: with a right edge at
            // 300, the text must end above 280 and no further than 300.
            EXPECT_GT(draft->x + draft->w, field.x1 - 20) << "the field is filled";
        }
    }
    r.uiLog = nullptr;
}

// Here the HUD is reached through the renderer's whole-frame call instead of its overlay entry
// point, and only the GL error flag is checked, not the state left behind.
TEST_F(SafeRoomHudGl, WholeSafeRoomFramePassesWithTheHud) {
    r.render(withLocker(busySafeRoom()));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace vn
