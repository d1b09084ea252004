// The operative and held weapon models under a real context: the GL state each drawing call
// leaves behind from a table of entry states, no GL errors, balanced matrix stacks, and a few
// pixels of the weapon step's choices and of the two previews' sub-viewports.
#include <SDL3/SDL_opengl.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "gl_state_check.h"
#include "render/renderer3d_gl.h"
#include "renderer_gl_fixture.h"

namespace vn {
namespace {

using test::Blend;
using test::GL_ENTRY_STATES;
using test::GlEntryState;
using test::Leaves;

// The fixture gives the tests a renderer with its assets loaded and a way to count what a drawing
// call touched. The state tests go through the shared rule checker, while the preview and beam
// tests draw once per case and read pixels back.
class OperativeModelsGl : public test::RendererGlTest {
protected:
    void SetUp() override {
        RendererGlTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test draws with
        // assets that did not load.
        ASSERT_TRUE(r.ensureAssets()) << r.lastError;
    }
    // How many pixels of the left and the right half of the window are no longer pure red.
    std::array<int, 2> changedPixels() {
        const std::vector<unsigned char> px = grab();
        std::array<int, 2> counts{};
        for (int y = 0; y < ph; ++y) {
            for (int x = 0; x < pw; ++x) {
                // Pixels lie row by row at four bytes each. With pw = 640, pixel (3, 2) starts at
                // byte (2 * 640 + 3) * 4 = 5132. The casts come first so that the product is
                // formed in size_t and not in int.
                const unsigned char* p = &px[(static_cast<size_t>(y) * static_cast<size_t>(pw) + static_cast<size_t>(x)) * 4];
                // The comparison is exact, so a change of one level in red, green or blue counts;
                // alpha is ignored. The caller must have cleared the window to (1, 0, 0) first.
                // Column pw / 2 already belongs to the right half.
                if (p[0] != 255 || p[1] != 0 || p[2] != 0) ++counts[x < pw / 2 ? 0 : 1];
            }
        }
        return counts;
    }
};

// Common starting frame: the player at (1, 1) aims along +z, and the muzzle lies one unit ahead at
// z = 2. The variants below change only the fields that pick another drawing path.
Scene3DGLFrame playerFrame() {
    Scene3DGLFrame f;
    f.playerX = 1.0f;
    f.playerZ = 1.0f;
    f.aimX = 0.0f;
    f.aimZ = 1.0f;
    f.muzzleX = 0.8f;
    f.muzzleY = 0.7f;
    f.muzzleZ = 2.0f;
    f.operativeName = "ABC";
    f.operativeTitle = "CBA";
    f.playerLevel = 4;
    f.sceneTime = 2.5f;
    return f;
}

TEST_F(OperativeModelsGl, EveryModelLeavesTheStateItPromises) {
    Scene3DGLFrame player = playerFrame();
    player.moving = true;
    player.walkFrame = 3;
    player.playerSkinId = 205;
    Scene3DGLFrame pistol = playerFrame();
    pistol.weaponSlot = 0;
    Scene3DGLFrame firing = playerFrame();
    firing.weaponSlot = 2;
    firing.weaponKick = 0.08f;
    firing.weaponSkinId = 307;
    firing.slotWeapons = {0, 0, 0, 3, 0};
    Scene3DGLFrame flamer = playerFrame();
    flamer.specialEquipped = true;
    flamer.specialKind = 2;
    Scene3DGLFrame beam = playerFrame();
    beam.specialEquipped = true;
    beam.specialKind = 1;
    beam.beamActive = true;
    beam.beamTargetX = 3.0f;
    beam.beamTargetZ = 3.0f;
    // Copied after the beam fields are set, so the beam is still requested while the swing runs.
    // That is what makes the rule for the swing over the beam differ from the one for the beam
    // alone.
    Scene3DGLFrame swingingBeam = beam;
    swingingBeam.meleeSwinging = true;
    swingingBeam.meleeProgress = 0.3f;
    swingingBeam.meleeKind = 2;
    Scene3DGLFrame laserSight = pistol;
    laserSight.laserSight = true;
    laserSight.aimLaserEnd = {3.0f, 2.0f};

    // Each lambda captures its frame by value, so a rule owns its input and later edits to the
    // local frames cannot change it. Where a row ends early, the rule's default values apply.
    const std::vector<test::GlStateRule> rules = {
        {"drawOperator3D plain",
         [](Renderer3DGL& g) {
             g.drawOperator3D(1, 1, 0, 1, false, 0, 1, 1, 1, 1, 1, 1, 0.82f, false, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7);
         },
         Leaves::Kept, Leaves::Kept, Leaves::Off, Leaves::Kept, Blend::Normal},
        {"drawOperator3D skin 205 swinging",
         [](Renderer3DGL& g) {
             g.drawOperator3D(1, 1, 1, 0, true, 5, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 1.0f, true, 0.4f, 205, 11, 6, 7,
                              11, 11, 0, 11, 7);
         },
         Leaves::Kept, Leaves::Kept, Leaves::Off, Leaves::Kept, Blend::Normal},
        {"drawOperator3D skin 212",
         [](Renderer3DGL& g) {
             g.drawOperator3D(1, 1, 0, 0, true, 1, 1, 0, 0, 0, 1, 0, 1.18f, false, 0, 212, -3, 40, 7, 11, 11, 0, 11, 7);
         },
         Leaves::Kept, Leaves::Kept, Leaves::Off, Leaves::Kept, Blend::Normal},
        {"drawPlayer", [player](Renderer3DGL& g) { g.drawPlayer(player); }, Leaves::Kept, Leaves::Kept, Leaves::Off,
         Leaves::Kept, Blend::Normal},
        {"drawOperatorWeapon3D pistol", [pistol](Renderer3DGL& g) { g.drawOperatorWeapon3D(pistol); }, Leaves::Kept,
         Leaves::Kept, Leaves::Off},
        {"drawOperatorWeapon3D firing skinned", [firing](Renderer3DGL& g) { g.drawOperatorWeapon3D(firing); },
         Leaves::Kept, Leaves::Kept, Leaves::Off, Leaves::Kept, Blend::Normal},
        {"drawOperatorWeapon3D flamer", [flamer](Renderer3DGL& g) { g.drawOperatorWeapon3D(flamer); }, Leaves::Kept,
         Leaves::Kept, Leaves::Off, Leaves::Kept, Blend::Normal},
        {"drawWeapon beam", [beam](Renderer3DGL& g) { g.drawWeapon(beam); }, Leaves::Kept, Leaves::Kept, Leaves::Off,
         Leaves::Kept, Blend::Normal},
        {"drawWeapon swing over beam", [swingingBeam](Renderer3DGL& g) { g.drawWeapon(swingingBeam); }, Leaves::Kept,
         Leaves::Kept, Leaves::Off},
        {"drawWeapon gun and laser sight", [laserSight](Renderer3DGL& g) { g.drawWeapon(laserSight); }, Leaves::Kept,
         Leaves::Kept, Leaves::Off, Leaves::Kept, Blend::Normal},
    };

    // A kept state can be told from one forced on or off only if the call is entered with both
    // values, which is why a rule is run from several entry states.
    for (const test::GlStateRule& rule : rules) test::expectGlStateFromEveryEntry(r, rule);
}

// The parts of the view that a preview with its own viewport and matrices could disturb. Stack
// depths are recorded, not matrix contents: a push without its pop shows up as a depth one higher
// than before.
struct ViewState {
    std::array<GLint, 4> viewport{};
    GLint modelviewDepth = 0;
    GLint projectionDepth = 0;
    GLint mode = 0;
};

ViewState viewState() {
    ViewState v;
    glGetIntegerv(GL_VIEWPORT, v.viewport.data());
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &v.modelviewDepth);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &v.projectionDepth);
    glGetIntegerv(GL_MATRIX_MODE, &v.mode);
    return v;
}

// The preview is drawn from each entry state in turn. It must give back the caller's viewport and
// stack depths, but it leaves the switches checked below at fixed values whatever they were on
// entry.
TEST_F(OperativeModelsGl, OperativePreviewDrawsInsideItsRectangleAndRestoresTheView) {
    for (const GlEntryState& entry : GL_ENTRY_STATES) {
        SCOPED_TRACE(entry.name);
        // View and matrices are set afresh each round, so nothing left by one entry state reaches
        // the next.
        glViewport(0, 0, pw, ph);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        test::applyGlEntry(entry);
        // Fog is switched on here so that finding it off afterwards shows that the preview did it.
        glEnable(GL_FOG);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const ViewState before = viewState();
        // glGetError hands back one recorded error at a time, so the loop empties them all.
        // Otherwise an older error would be blamed on the preview.
        while (glGetError() != GL_NO_ERROR) {
        }
        // The left half of the canvas, upper half.
        r.drawOperatorPreview3D(0, 0, 320, 180, pw, ph, 1.0f, 0.3f, 0.5f, 0.7f, 0.9f, 0.7f, 0.2f, 901, 11, 6, 7, 11,
                                11, 0, 11, 7, 306);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        const ViewState after = viewState();
        EXPECT_EQ(after.viewport, before.viewport);
        EXPECT_EQ(after.modelviewDepth, before.modelviewDepth);
        EXPECT_EQ(after.projectionDepth, before.projectionDepth);
        EXPECT_EQ(after.mode, GL_MODELVIEW);
        EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
        EXPECT_FALSE(glIsEnabled(GL_FOG));
        EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        GLboolean mask = GL_FALSE;
        // The depth write mask is a value and not a capability, so glIsEnabled cannot report it.
        glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
        EXPECT_EQ(mask, GL_TRUE);
        // The backdrop covers the middle of the rectangle; the lower half of the window is untouched.
        // (The preview leaves blending as the caller set it; interface callers blend normally.)
        if (!entry.additive) {
            // Rows count from the bottom here, while the canvas counts from the top. The middle of
            // the 320 x 180 rectangle is canvas point (160, 90), a quarter across and a quarter
            // down on the 640 x 360 canvas, hence three quarters of ph.
            const auto inside = pixel(pw / 4, ph * 3 / 4);
            EXPECT_LT(inside[0], 200);
        }
        // This is canvas point (160, 270), below the rectangle's lower edge at 180. The next
        // sample, (480, 90), lies right of its edge at 320. Both must still show the exact clear
        // colour.
        const auto outside = pixel(pw / 4, ph / 4);
        EXPECT_EQ(outside, (std::array<int, 3>{255, 0, 0}));
        const auto right = pixel(pw * 3 / 4, ph * 3 / 4);
        EXPECT_EQ(right, (std::array<int, 3>{255, 0, 0}));
    }
}

TEST_F(OperativeModelsGl, WeaponSkinPreviewRestoresTheViewAndSkipsNoSkin) {
    // Skin 0 is the case without a skin: nothing may be drawn, yet the view must come back just as
    // for the two real skins.
    for (int skin : {0, 305, 901}) {
        SCOPED_TRACE(skin);
        glViewport(0, 0, pw, ph);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        test::applyGlEntry(GL_ENTRY_STATES[0]);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const ViewState before = viewState();
        while (glGetError() != GL_NO_ERROR) {
        }
        // The right half of the canvas.
        r.drawWeaponSkinPreview3D(320, 0, 320, 360, pw, ph, 1.3f, skin, 1);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        const ViewState after = viewState();
        EXPECT_EQ(after.viewport, before.viewport);
        EXPECT_EQ(after.modelviewDepth, before.modelviewDepth);
        EXPECT_EQ(after.projectionDepth, before.projectionDepth);
        EXPECT_EQ(after.mode, GL_MODELVIEW);
        // Nothing is drawn on the left half; the pedestal and weapon show on the right half.
        const auto changed = changedPixels();
        // The rectangle starts at canvas x = 320 of 640, the same middle line at which
        // changedPixels splits the window, so not one pixel may differ on the left.
        EXPECT_EQ(changed[0], 0);
        if (skin == 0) {
            EXPECT_EQ(changed[1], 0);
        } else {
            // Only a lower bound, high enough that a few stray pixels do not pass for a drawn
            // model.
            EXPECT_GT(changed[1], 1000);
        }
    }
}

// The beam is requested in all four cases, so where it does not appear, the swing or the kind of
// special weapon must have held it back.
TEST_F(OperativeModelsGl, SwingWinsOverTheBeamAndOnlyTheLaserFiresOne) {
    struct Case {
        const char* name;
        bool swinging;
        int kind;
        bool beamVisible;
    };
    const Case cases[] = {
        {"laser beam", false, 1, true},
        {"swing hides the beam", true, 1, false},
        {"pulse has no beam", false, 0, false},
        {"flamer has no beam", false, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set up again for each case: the hidden cases expect pure black, so the beam drawn by the
        // first case must not remain in the buffer.
        topDownView();
        Scene3DGLFrame f;
        f.playerX = 0.3f;
        f.playerZ = 0.3f;
        f.aimX = 0.0f;
        f.aimZ = 1.0f;
        f.specialEquipped = true;
        f.specialKind = c.kind;
        f.beamActive = true;
        f.meleeSwinging = c.swinging;
        f.meleeProgress = 0.5f;
        f.muzzleX = 1.0f;
        f.muzzleY = 0.7f;
        f.muzzleZ = 1.0f;
        // The muzzle is at (1, 1) and the target at (3.5, 3.5), so the sampled point (2.5, 2.5)
        // lies on the line, 60 percent of the way along. The player stands at (0.3, 0.3), about
        // 3.1 units away, which keeps body and swing clear of the sample.
        f.beamTargetX = 3.5f;
        f.beamTargetZ = 3.5f;
        r.drawWeapon(f);
        // A point on the beam's ground track away from the sparks and both glows.
        const auto px = floorPixel(2.5f, 2.5f);
        if (c.beamVisible) {
            EXPECT_GT(px[2], 150);
            EXPECT_GT(px[1], 100);
        } else {
            EXPECT_EQ(px, (std::array<int, 3>{0, 0, 0}));
        }
    }
}

}  // namespace
}  // namespace vn
