// The renderer's window, context, fixed GL state, switching on and off, the close button,
// display placement on a real window, and teardown.
#include <SDL3/SDL_opengl.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "gl_fixture.h"
#include "render/renderer3d_gl.h"

namespace vn {
namespace {

using test::GlTest;

// Drives Renderer3DGL through its life on a real window: switching on and off, hiding, a close
// request, resizing, rendering and full teardown. The fixture first makes a complete install tree
// the working directory, because toggle() loads the assets as well and fails without them. Each
// test owns a local renderer, which is therefore destroyed before TearDown drops the directory
// guard. Three states are kept apart throughout: the window exists, the renderer is active, the
// window is presented. Switching off clears the last two and keeps the first; only
// destroyContext() ends all three.
class RendererContext : public GlTest {
protected:
    void SetUp() override {
        test::buildInstallTree(dir.path);
        cwd = std::make_unique<test::ScopedCwd>(dir.path);
    }
    void TearDown() override { cwd.reset(); }

    test::TempDir dir;
    test::ScopedEnv font{"VANTREL_UI_FONT", std::nullopt};
    std::unique_ptr<test::ScopedCwd> cwd;
};

TEST_F(RendererContext, ToggleOpensOneShownWindowWithTheFixedState) {
    Renderer3DGL r;
    // Later counts are compared with this one, so windows that are already open do not disturb the
    // test.
    const int before = test::windowCount();
    ASSERT_TRUE(r.toggle()) << r.lastError;
    EXPECT_TRUE(r.active);
    EXPECT_TRUE(r.presented);
    ASSERT_NE(r.window, nullptr);
    ASSERT_NE(r.context, nullptr);
    EXPECT_EQ(r.windowId, SDL_GetWindowID(r.window));
    EXPECT_EQ(test::windowCount(), before + 1);

    int w = 0, h = 0;
    SDL_GetWindowSize(r.window, &w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    EXPECT_STREQ(SDL_GetWindowTitle(r.window), "Vantrel v0.16.117 // OpenGL");
    const SDL_WindowFlags flags = SDL_GetWindowFlags(r.window);
    EXPECT_TRUE(flags & SDL_WINDOW_OPENGL);
    EXPECT_TRUE(flags & SDL_WINDOW_RESIZABLE);
    EXPECT_FALSE(flags & SDL_WINDOW_HIDDEN);

    // A 2.1-or-later context that still offers the fixed-function state.
    int major = 0, minor = 0;
    // GL_VERSION begins with "major.minor" and may go on with vendor text, so only the two leading
    // numbers are read. The check below accepts 2.1 or 4.6 and rejects 2.0.
    ASSERT_EQ(std::sscanf(reinterpret_cast<const char*>(glGetString(GL_VERSION)), "%d.%d", &major, &minor), 2);
    EXPECT_TRUE(major > 2 || (major == 2 && minor >= 1)) << major << "." << minor;

    struct Enabled {
        const char* name;
        GLenum cap;
    };
    // Colour material, normalize and alpha test belong to the fixed-function pipeline. In a core
    // profile glIsEnabled would answer false for them and record an error.
    for (const Enabled& e : std::vector<Enabled>{{"depth test", GL_DEPTH_TEST},
                                                 {"cull face", GL_CULL_FACE},
                                                 {"blend", GL_BLEND},
                                                 {"colour material", GL_COLOR_MATERIAL},
                                                 {"normalize", GL_NORMALIZE},
                                                 {"alpha test", GL_ALPHA_TEST}}) {
        EXPECT_EQ(glIsEnabled(e.cap), GL_TRUE) << e.name;
    }
    struct Value {
        const char* name;
        GLenum query;
        GLint expected;
    };
    // GL_LEQUAL lets a later surface at the same depth still draw. The blend pair is ordinary
    // transparency: source times alpha plus destination times (1 - alpha).
    for (const Value& v : std::vector<Value>{{"depth func", GL_DEPTH_FUNC, GL_LEQUAL},
                                             {"cull face mode", GL_CULL_FACE_MODE, GL_BACK},
                                             {"blend src", GL_BLEND_SRC, GL_SRC_ALPHA},
                                             {"blend dst", GL_BLEND_DST, GL_ONE_MINUS_SRC_ALPHA},
                                             {"colour material face", GL_COLOR_MATERIAL_FACE, GL_FRONT_AND_BACK},
                                             {"colour material parameter", GL_COLOR_MATERIAL_PARAMETER,
                                              GL_AMBIENT_AND_DIFFUSE},
                                             {"shade model", GL_SHADE_MODEL, GL_SMOOTH},
                                             {"perspective hint", GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST},
                                             {"alpha func", GL_ALPHA_TEST_FUNC, GL_GREATER}}) {
        // No expected value is -1, so a query that fails and writes nothing cannot pass by
        // accident.
        GLint value = -1;
        glGetIntegerv(v.query, &value);
        EXPECT_EQ(value, v.expected) << v.name;
    }
    GLfloat alphaRef = 0;
    glGetFloatv(GL_ALPHA_TEST_REF, &alphaRef);
    // Together with GL_GREATER this drops fragments whose alpha is 0.035 or less: 0.03 vanishes,
    // leaving no depth behind either, while 0.04 is drawn.
    EXPECT_NEAR(alphaRef, 0.035f, 1e-3f);
    // GL keeps an error until it is read, so this covers the set-up as well as the queries above.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // Idempotent: a second set-up creates nothing.
    SDL_Window* window = r.window;
    SDL_GLContext context = r.context;
    EXPECT_TRUE(r.ensureContext());
    EXPECT_EQ(r.window, window);
    EXPECT_EQ(r.context, context);
    EXPECT_EQ(test::windowCount(), before + 1);

    // The second toggle switches off and hides, keeping the window.
    EXPECT_FALSE(r.toggle());
    EXPECT_FALSE(r.active);
    EXPECT_FALSE(r.presented);
    EXPECT_EQ(r.window, window);
    EXPECT_TRUE(SDL_GetWindowFlags(r.window) & SDL_WINDOW_HIDDEN);
}

TEST_F(RendererContext, SetPresentedNeedsAnActiveRendererAndActsOnChangesOnly) {
    Renderer3DGL r;
    const int before = test::windowCount();
    // Asking to present an inactive renderer must not create a window as a side effect; only
    // switching on does that.
    r.setPresented(true);
    EXPECT_EQ(r.window, nullptr);
    EXPECT_FALSE(r.presented);
    EXPECT_EQ(test::windowCount(), before);

    ASSERT_TRUE(r.toggle()) << r.lastError;
    r.setPresented(false);
    EXPECT_FALSE(r.presented);
    // Hiding this way leaves the renderer active, unlike toggle() or a close request, so it can be
    // shown again without another switch-on.
    EXPECT_TRUE(r.active);
    EXPECT_TRUE(SDL_GetWindowFlags(r.window) & SDL_WINDOW_HIDDEN);
    r.setPresented(false);
    EXPECT_FALSE(r.presented);
    r.setPresented(true);
    EXPECT_TRUE(r.presented);
    EXPECT_FALSE(SDL_GetWindowFlags(r.window) & SDL_WINDOW_HIDDEN);
}

SDL_Event closeRequest(SDL_WindowID id) {
    SDL_Event e;
    // SDL_Event is a union, so the whole of it is cleared before the type and window id are filled
    // in; no other field holds stray data.
    SDL_zero(e);
    e.type = SDL_EVENT_WINDOW_CLOSE_REQUESTED;
    e.window.windowID = id;
    return e;
}

TEST_F(RendererContext, CloseRequestOfItsOwnWindowIsConsumedAndSwitchesOff) {
    Renderer3DGL r;
    SDL_Event none = closeRequest(1);
    EXPECT_FALSE(r.handleEvent(none));  // no window yet

    ASSERT_TRUE(r.toggle()) << r.lastError;
    // An id one above the renderer's own stands for another window. Its event must come back
    // unconsumed and change nothing.
    SDL_Event other = closeRequest(r.windowId + 1);
    EXPECT_FALSE(r.handleEvent(other));
    EXPECT_TRUE(r.active);
    EXPECT_TRUE(r.presented);

    SDL_Event moved;
    SDL_zero(moved);
    moved.type = SDL_EVENT_WINDOW_MOVED;
    moved.window.windowID = r.windowId;
    // Matching the window is not enough: an event of another type is passed on as well.
    EXPECT_FALSE(r.handleEvent(moved));
    EXPECT_TRUE(r.active);

    SDL_Event own = closeRequest(r.windowId);
    // True tells the caller that the event is used up and needs no further handling.
    EXPECT_TRUE(r.handleEvent(own));
    EXPECT_FALSE(r.active);
    EXPECT_FALSE(r.presented);
    ASSERT_NE(r.window, nullptr);  // hidden, not destroyed
    EXPECT_NE(r.context, nullptr);
    EXPECT_TRUE(SDL_GetWindowFlags(r.window) & SDL_WINDOW_HIDDEN);

    // Switching on again reuses the same window.
    SDL_Window* window = r.window;
    // The close request already cleared `active`, so a single toggle() switches on again.
    EXPECT_TRUE(r.toggle());
    EXPECT_EQ(r.window, window);
}

TEST_F(RendererContext, TextInputFollowsTheSwitch) {
    Renderer3DGL r;
    r.setTextInputEnabled(true);  // no window: nothing to do, nothing breaks
    ASSERT_TRUE(r.toggle()) << r.lastError;
    r.setTextInputEnabled(true);
    // SDL3 tracks text input per window, so the state is asked of the renderer's own one.
    EXPECT_TRUE(SDL_TextInputActive(r.window));
    r.setTextInputEnabled(false);
    EXPECT_FALSE(SDL_TextInputActive(r.window));
}

TEST_F(RendererContext, DestroyContextTearsDownAndASecondSetUpRebuildsEverything) {
    Renderer3DGL r;
    ASSERT_TRUE(r.toggle()) << r.lastError;
    // Counted while the renderer's window is open, so a proper teardown brings the count down by
    // one.
    const int before = test::windowCount();
    r.destroyContext();
    EXPECT_EQ(r.window, nullptr);
    EXPECT_EQ(r.context, nullptr);
    EXPECT_EQ(r.windowId, 0u);
    EXPECT_FALSE(r.active);
    EXPECT_FALSE(r.presented);
    // Texture names die with their context. The slots and the loaded mark must be reset with it,
    // or the next set-up would skip loading and draw with dead names.
    EXPECT_EQ(r.industrialAtlas.id, 0u);
    EXPECT_EQ(test::windowCount(), before - 1);

    // destroyContext() also cleared `active`, so this call switches on instead of off.
    ASSERT_TRUE(r.toggle()) << r.lastError;
    EXPECT_NE(r.industrialAtlas.id, 0u);
    EXPECT_NE(r.uiFontTexture.id, 0u);
    EXPECT_FALSE(r.fontCharMap.empty());
}

TEST_F(RendererContext, WindowedSettingsResizeAndCentreOnTheDisplay) {
    Renderer3DGL r;
    ASSERT_TRUE(r.toggle()) << r.lastError;
    int count = 0;
    SDL_DisplayID* displays = SDL_GetDisplays(&count);
    ASSERT_NE(displays, nullptr);
    ASSERT_GT(count, 0);
    SDL_Rect bounds{};
    ASSERT_TRUE(SDL_GetDisplayBounds(displays[0], &bounds));
    // SDL_GetDisplays hands the array to the caller, who frees it once the first display's bounds
    // have been read.
    SDL_free(displays);

    // The width of 800 is taken as given, but the height of 200 is raised to 360. The display
    // index of -1 names no display, and the window is expected on the first one.
    r.applyDisplaySettings(-1, false, 800, 200, false);
    int w = 0, h = 0;
    SDL_GetWindowSize(r.window, &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 360);
    int x = 0, y = 0;
    SDL_GetWindowPosition(r.window, &x, &y);
    // Centring uses the raised height. On a 1920 x 1080 display at the origin, x is (1920 - 800) /
    // 2 = 560 and y is (1080 - 360) / 2 = 360.
    EXPECT_EQ(x, bounds.x + (bounds.w - 800) / 2);
    EXPECT_EQ(y, bounds.y + (bounds.h - 360) / 2);
    EXPECT_TRUE(SDL_GetWindowFlags(r.window) & SDL_WINDOW_RESIZABLE);
}

TEST_F(RendererContext, SceneFramesRememberTheCameraOnlyWhileShown) {
    Renderer3DGL r;
    Scene3DGLFrame frame;
    frame.playerX = 3.5f;
    frame.playerZ = 4.25f;
    frame.aimX = 0.5f;
    frame.aimZ = -1.0f;
    r.render(frame);  // never switched on: nothing happens
    EXPECT_FALSE(r.cameraValid);
    EXPECT_EQ(r.window, nullptr);

    ASSERT_TRUE(r.toggle()) << r.lastError;
    r.render(frame);
    EXPECT_TRUE(r.cameraValid);
    // The order is player x, player z, aim x, aim z. All four numbers are exact in binary, so
    // comparing floats for equality is sound here.
    EXPECT_EQ(r.cameraFocus, (std::array<float, 4>{3.5f, 4.25f, 0.5f, -1.0f}));
    EXPECT_TRUE(r.active);

    r.setPresented(false);
    frame.playerX = 9.0f;
    r.render(frame);
    // The frame with playerX 9 came while the window was hidden, so the camera keeps 3.5 from the
    // last shown frame.
    EXPECT_EQ(r.cameraFocus[0], 3.5f);
    // A UI frame sent to the hidden window must neither switch the renderer off nor leave a GL
    // error behind.
    r.renderUi(Ui3DGLFrame{});
    EXPECT_TRUE(r.active);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace vn
