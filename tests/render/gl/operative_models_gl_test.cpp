// The operative and held weapon models under a real context: the GL state each drawing call
// leaves behind from a table of entry states, no GL errors, balanced matrix stacks, and a few
// pixels of the weapon step's choices and of the two previews' sub-viewports.
#include <SDL3/SDL_opengl.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "gl_fixture.h"
#include "render/renderer3d_gl.h"

namespace vn {
namespace {

using test::GlTest;

class OperativeModelsGl : public GlTest {
protected:
    void SetUp() override {
        test::buildInstallTree(dir.path);
        cwd = std::make_unique<test::ScopedCwd>(dir.path);
        ASSERT_TRUE(r.toggle()) << r.lastError;
        SDL_GL_MakeCurrent(r.window, r.context);
        SDL_GetWindowSizeInPixels(r.window, &pw, &ph);
        ASSERT_TRUE(r.ensureAssets()) << r.lastError;
    }
    void TearDown() override {
        r.destroyContext();
        cwd.reset();
    }
    // Top-down orthographic view of the floor square [0, 4] x [0, 4], cleared to black.
    void topDownView() {
        glViewport(0, 0, pw, ph);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 4, -4, 0, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
        glDisable(GL_LIGHTING);
        glDisable(GL_FOG);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    std::array<int, 3> pixel(int x, int y) {
        glFinish();
        glReadBuffer(GL_BACK);
        unsigned char px[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        return {px[0], px[1], px[2]};
    }
    // How many pixels of the left and the right half of the window are no longer pure red.
    std::array<int, 2> changedPixels() {
        glFinish();
        glReadBuffer(GL_BACK);
        std::vector<unsigned char> px(static_cast<size_t>(pw) * static_cast<size_t>(ph) * 4);
        glReadPixels(0, 0, pw, ph, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        std::array<int, 2> counts{};
        for (int y = 0; y < ph; ++y) {
            for (int x = 0; x < pw; ++x) {
                const unsigned char* p = &px[(static_cast<size_t>(y) * static_cast<size_t>(pw) + static_cast<size_t>(x)) * 4];
                if (p[0] != 255 || p[1] != 0 || p[2] != 0) ++counts[x < pw / 2 ? 0 : 1];
            }
        }
        return counts;
    }
    // The top-down view's pixel over floor point (x, z).
    std::array<int, 3> floorPixel(float x, float z) {
        return pixel(static_cast<int>(x / 4.0f * pw), static_cast<int>((1.0f - z / 4.0f) * ph));
    }

    test::TempDir dir;
    test::ScopedEnv font{"VANTREL_UI_FONT", std::nullopt};
    std::unique_ptr<test::ScopedCwd> cwd;
    Renderer3DGL r;
    int pw = 1;
    int ph = 1;
};

struct EntryState {
    const char* name;
    bool lighting, cull, texture, depthMask, additive;
};

const std::vector<EntryState> ENTRY_STATES = {
    {"3D pass", true, true, false, true, false},
    {"all off, additive", false, false, true, false, true},
    {"lit, unculled, textured", true, false, true, false, false},
    {"unlit, culled, untextured, additive", false, true, false, true, true},
};

enum class Leaves { Kept, Off, On, Normal };

struct StateRule {
    const char* name;
    std::function<void(Renderer3DGL&)> draw;
    Leaves lighting = Leaves::Kept;
    Leaves cull = Leaves::Kept;
    Leaves texture = Leaves::Kept;
    Leaves depthMask = Leaves::Kept;
    Leaves blend = Leaves::Kept;
};

void applyEntry(const EntryState& e) {
    auto set = [](GLenum cap, bool on) { on ? glEnable(cap) : glDisable(cap); };
    set(GL_LIGHTING, e.lighting);
    set(GL_CULL_FACE, e.cull);
    set(GL_TEXTURE_2D, e.texture);
    glDepthMask(e.depthMask ? GL_TRUE : GL_FALSE);
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, e.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glLineWidth(1.0f);
}

void checkSwitch(const char* what, Leaves rule, bool entry, bool now) {
    switch (rule) {
        case Leaves::Kept: EXPECT_EQ(now, entry) << what; break;
        case Leaves::Off: EXPECT_FALSE(now) << what; break;
        case Leaves::On: EXPECT_TRUE(now) << what; break;
        case Leaves::Normal: break;
    }
}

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
    Scene3DGLFrame swingingBeam = beam;
    swingingBeam.meleeSwinging = true;
    swingingBeam.meleeProgress = 0.3f;
    swingingBeam.meleeKind = 2;
    Scene3DGLFrame laserSight = pistol;
    laserSight.laserSight = true;
    laserSight.aimLaserEnd = {3.0f, 2.0f};

    const std::vector<StateRule> rules = {
        {"drawOperator3D plain",
         [](Renderer3DGL& g) {
             g.drawOperator3D(1, 1, 0, 1, false, 0, 1, 1, 1, 1, 1, 1, 0.82f, false, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7);
         },
         Leaves::Kept, Leaves::Kept, Leaves::Off, Leaves::Kept, Leaves::Normal},
        {"drawOperator3D skin 205 swinging",
         [](Renderer3DGL& g) {
             g.drawOperator3D(1, 1, 1, 0, true, 5, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 1.0f, true, 0.4f, 205, 11, 6, 7,
                              11, 11, 0, 11, 7);
         },
         Leaves::Kept, Leaves::Kept, Leaves::Off, Leaves::Kept, Leaves::Normal},
        {"drawOperator3D skin 212",
         [](Renderer3DGL& g) {
             g.drawOperator3D(1, 1, 0, 0, true, 1, 1, 0, 0, 0, 1, 0, 1.18f, false, 0, 212, -3, 40, 7, 11, 11, 0, 11, 7);
         },
         Leaves::Kept, Leaves::Kept, Leaves::Off, Leaves::Kept, Leaves::Normal},
        {"drawPlayer", [player](Renderer3DGL& g) { g.drawPlayer(player); }, Leaves::Kept, Leaves::Kept, Leaves::Off,
         Leaves::Kept, Leaves::Normal},
        {"drawOperatorWeapon3D pistol", [pistol](Renderer3DGL& g) { g.drawOperatorWeapon3D(pistol); }, Leaves::Kept,
         Leaves::Kept, Leaves::Off},
        {"drawOperatorWeapon3D firing skinned", [firing](Renderer3DGL& g) { g.drawOperatorWeapon3D(firing); },
         Leaves::Kept, Leaves::Kept, Leaves::Off, Leaves::Kept, Leaves::Normal},
        {"drawOperatorWeapon3D flamer", [flamer](Renderer3DGL& g) { g.drawOperatorWeapon3D(flamer); }, Leaves::Kept,
         Leaves::Kept, Leaves::Off, Leaves::Kept, Leaves::Normal},
        {"drawWeapon beam", [beam](Renderer3DGL& g) { g.drawWeapon(beam); }, Leaves::Kept, Leaves::Kept, Leaves::Off,
         Leaves::Kept, Leaves::Normal},
        {"drawWeapon swing over beam", [swingingBeam](Renderer3DGL& g) { g.drawWeapon(swingingBeam); }, Leaves::Kept,
         Leaves::Kept, Leaves::Off},
        {"drawWeapon gun and laser sight", [laserSight](Renderer3DGL& g) { g.drawWeapon(laserSight); }, Leaves::Kept,
         Leaves::Kept, Leaves::Off, Leaves::Kept, Leaves::Normal},
    };

    for (const StateRule& rule : rules) {
        for (const EntryState& entry : ENTRY_STATES) {
            SCOPED_TRACE(std::string(rule.name) + " from " + entry.name);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            applyEntry(entry);
            GLint stackBefore = 0;
            glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &stackBefore);
            while (glGetError() != GL_NO_ERROR) {
            }

            rule.draw(r);

            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
            checkSwitch("lighting", rule.lighting, entry.lighting, glIsEnabled(GL_LIGHTING));
            checkSwitch("culling", rule.cull, entry.cull, glIsEnabled(GL_CULL_FACE));
            checkSwitch("texturing", rule.texture, entry.texture, glIsEnabled(GL_TEXTURE_2D));
            GLboolean mask = GL_FALSE;
            glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
            checkSwitch("depth mask", rule.depthMask, entry.depthMask, mask == GL_TRUE);
            EXPECT_TRUE(glIsEnabled(GL_BLEND));
            GLint src = 0, dst = 0;
            glGetIntegerv(GL_BLEND_SRC, &src);
            glGetIntegerv(GL_BLEND_DST, &dst);
            EXPECT_EQ(src, GL_SRC_ALPHA);
            const GLint entryDst = entry.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA;
            EXPECT_EQ(dst, rule.blend == Leaves::Normal ? GL_ONE_MINUS_SRC_ALPHA : entryDst);
            GLfloat lineWidth = 0;
            glGetFloatv(GL_LINE_WIDTH, &lineWidth);
            EXPECT_FLOAT_EQ(lineWidth, 1.0f);
            GLint stackAfter = 0;
            glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &stackAfter);
            EXPECT_EQ(stackAfter, stackBefore);
            GLint mode = 0;
            glGetIntegerv(GL_MATRIX_MODE, &mode);
            EXPECT_EQ(mode, GL_MODELVIEW);
        }
    }
}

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

TEST_F(OperativeModelsGl, OperativePreviewDrawsInsideItsRectangleAndRestoresTheView) {
    for (const EntryState& entry : ENTRY_STATES) {
        SCOPED_TRACE(entry.name);
        glViewport(0, 0, pw, ph);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        applyEntry(entry);
        glEnable(GL_FOG);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const ViewState before = viewState();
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
        glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
        EXPECT_EQ(mask, GL_TRUE);
        // The backdrop covers the middle of the rectangle; the lower half of the window is untouched.
        // (The preview leaves blending as the caller set it; interface callers blend normally.)
        if (!entry.additive) {
            const auto inside = pixel(pw / 4, ph * 3 / 4);
            EXPECT_LT(inside[0], 200);
        }
        const auto outside = pixel(pw / 4, ph / 4);
        EXPECT_EQ(outside, (std::array<int, 3>{255, 0, 0}));
        const auto right = pixel(pw * 3 / 4, ph * 3 / 4);
        EXPECT_EQ(right, (std::array<int, 3>{255, 0, 0}));
    }
}

TEST_F(OperativeModelsGl, WeaponSkinPreviewRestoresTheViewAndSkipsNoSkin) {
    for (int skin : {0, 305, 901}) {
        SCOPED_TRACE(skin);
        glViewport(0, 0, pw, ph);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        applyEntry(ENTRY_STATES[0]);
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
        EXPECT_EQ(changed[0], 0);
        if (skin == 0) {
            EXPECT_EQ(changed[1], 0);
        } else {
            EXPECT_GT(changed[1], 1000);
        }
    }
}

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
