// The two frame passes (scene and interface), the camera, fog and light set-up they start with,
// and the picking services that reuse the camera of the last scene frame.
#include <SDL3/SDL_opengl.h>

#include "render/renderer3d_gl.h"

namespace vn {

namespace {

// Multiplies the current matrix by the camera's look-at transform (up is always +y).
void lookAt(V3 eye, V3 center) {
    // The translation is issued last and so acts first: points are moved relative to the eye and
    // then turned. The other order would turn them around the world's origin.
    const std::array<float, 16> m = lookAtMatrix(eye, center);
    glMultMatrixf(m.data());
    glTranslatef(-eye.x, -eye.y, -eye.z);
}

// Loads one planned light into the GL slot given by its index. GL transforms position and spot
// direction by the modelview matrix current at this moment, so the camera must already be loaded.
void applyLight(const GlLightSetup& l) {
    const GLenum light = GL_LIGHT0 + static_cast<GLenum>(l.index);
    glEnable(light);
    glLightfv(light, GL_POSITION, l.position.data());
    glLightfv(light, GL_AMBIENT, l.ambient.data());
    glLightfv(light, GL_DIFFUSE, l.diffuse.data());
    if (l.specular) glLightfv(light, GL_SPECULAR, l.diffuse.data());
    // Lights keep their GL state between frames: a lamp that takes over the flashlight's slot
    // must not stay a 40-degree spot, so every light sets its cone.
    glLightfv(light, GL_SPOT_DIRECTION, l.spotDirection.data());
    // A cutoff of 180 is GL's value for a light without a cone; real cones range from 0 to 90
    // degrees.
    glLightf(light, GL_SPOT_CUTOFF, l.spot ? l.spotCutoff : 180.0f);
    glLightf(light, GL_SPOT_EXPONENT, l.spot ? l.spotExponent : 0.0f);
    glLightf(light, GL_CONSTANT_ATTENUATION, l.constant);
    glLightf(light, GL_LINEAR_ATTENUATION, l.linear);
    glLightf(light, GL_QUADRATIC_ATTENUATION, l.quadratic);
}

}  // namespace

// Loads both matrices afresh, so nothing of an earlier camera remains, and leaves the modelview
// matrix current for drawing. The near plane's half width is its half height times the aspect:
// 0.04 at 16:9 gives about 0.071.
void Renderer3DGL::setupProjection(int width, int height, const Scene3DGLFrame& frame) const {
    const CameraSetup cam = computeCamera(width, height, frame);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double side = static_cast<double>(cam.aspect * cam.nearTop);
    glFrustum(-side, side, -cam.nearTop, cam.nearTop, CAMERA_NEAR, CAMERA_FAR);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    lookAt(cam.eye, cam.center);
}

// Fog grows evenly between start and end: with 10 and 30, a point at distance 20 is half fog
// colour. It is enabled for each scene frame because render switches it off at the end.
void Renderer3DGL::setupFog(const Scene3DGLFrame& frame) const {
    const FogSetup fog = fogForFrame(frame);
    const float color[4] = {fog.color[0], fog.color[1], fog.color[2], 1.0f};
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogfv(GL_FOG_COLOR, color);
    glFogf(GL_FOG_START, fog.start);
    glFogf(GL_FOG_END, fog.end);
    glHint(GL_FOG_HINT, GL_NICEST);
}

// All eight lights go off first because GL keeps them between frames; a lamp that is not planned
// this time would otherwise go on shining. Then the lights chosen by planLights are loaded.
void Renderer3DGL::setupLighting(const Scene3DGLFrame& frame) const {
    glEnable(GL_LIGHTING);
    for (int i = 0; i < 8; ++i) glDisable(GL_LIGHT0 + static_cast<GLenum>(i));
    std::vector<LightCandidate> candidates;
    candidates.reserve(32);
    for (const GlLightSetup& light : planLights(frame, candidates)) applyLight(light);
}

// Draws and shows one scene frame. If the context cannot be made current, the reason goes to
// lastError and active becomes false, after which render, renderUi and screenToGround return
// early.
void Renderer3DGL::render(const Scene3DGLFrame& frame) {
    if (!active || !presented) return;
    if (!ensureContext()) return;
    // Stored for screenToGround, ahead of the windowless return so that picking works without a
    // window too. renderUi leaves these values alone.
    cameraFocus = {frame.playerX, frame.playerZ, frame.aimX, frame.aimZ};
    cameraValid = true;
    if (windowless) return;  // the camera still picks the ground under the pointer
    if (!SDL_GL_MakeCurrent(window, context)) {
        lastError = std::string("OpenGL MakeCurrent: ") + SDL_GetError();
        active = false;
        return;
    }
    int w = 0;
    int h = 0;
    windowPixelSize(w, h);
    glViewport(0, 0, w > 1 ? w : 1, h > 1 ? h : 1);
    glClearColor(0.006f, 0.01f, 0.012f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The camera comes before the lights, since applyLight relies on its matrix.
    setupProjection(w, h, frame);
    setupFog(frame);
    setupLighting(frame);

    // The list depends on the frame, so a world gets just the passes it needs. A drawLog, if set,
    // receives each name before its pass runs and thus records the order.
    const ScenePassList order = scenePassOrder(frame);
    for (int i = 0; i < order.count; ++i) {
        const ScenePass pass = order.passes[static_cast<std::size_t>(i)];
        if (drawLog) drawLog->push_back(scenePassName(pass));
        switch (pass) {
            case ScenePass::Floor: drawFloor(frame); break;
            case ScenePass::SafeRoom: drawSafeRoom(frame); break;
            case ScenePass::LunarScene: drawLunarScene(frame); break;
            case ScenePass::Decals: drawDecals(frame); break;
            case ScenePass::SafeRoomColorTints: drawSafeRoomColorTints(frame); break;
            case ScenePass::SceneObjects: drawSceneObjects(frame); break;
            case ScenePass::WarehouseLighting: drawWarehouseLightingPass(frame); break;
            case ScenePass::WorldFx: drawWorldFx(frame); break;
            case ScenePass::Atmosphere: drawAtmosphere(frame); break;
            case ScenePass::Pickups: drawPickups(frame); break;
            case ScenePass::Actors: drawActors(frame); break;
            case ScenePass::Player: drawPlayer(frame); break;
            case ScenePass::LevelUpFx: drawLevelUpFx(frame); break;
            case ScenePass::Weapon: drawWeapon(frame); break;
            case ScenePass::Projectiles: drawProjectiles(frame); break;
            case ScenePass::HudOverlay: drawHudOverlay(frame); break;
            case ScenePass::LunarHudOverlay: drawLunarHudOverlay(frame); break;
            case ScenePass::SafeRoomHudOverlay: drawSafeRoomHudOverlay(frame, w, h); break;
        }
    }
    glDisable(GL_FOG);
    glDisable(GL_LIGHTING);
    // The hook has to run before the swap: afterwards the contents of the back buffer are
    // undefined.
    if (beforeSwap) beforeSwap();
    SDL_GL_SwapWindow(window);
}

// Follows the same course as render but without camera, fog or lights. In windowless mode it
// returns at once, as there is no picking camera to store.
void Renderer3DGL::renderUi(const Ui3DGLFrame& frame) {
    if (!active || !presented || windowless) return;
    if (!ensureContext()) return;
    if (!SDL_GL_MakeCurrent(window, context)) {
        lastError = std::string("OpenGL MakeCurrent UI: ") + SDL_GetError();
        active = false;
        return;
    }
    int w = 0;
    int h = 0;
    windowPixelSize(w, h);
    glViewport(0, 0, w > 1 ? w : 1, h > 1 ? h : 1);
    glClearColor(0.002f, 0.006f, 0.007f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    // Hook points of the interface code: the animated backdrop, then the screen itself.
    if (drawLog) drawLog->push_back("drawUiBackdrop");
    drawUiBackdrop(frame, w, h);
    if (drawLog) drawLog->push_back("drawUiOverlay");
    drawUiOverlay(frame, w, h);

    // The preview comes after the overlay because it must lie on top, and because it leaves
    // several GL switches changed.
    if (uiShowsOperativePreview(frame.screen, frame.createMode, frame.operativeCount)) {
        if (drawLog) drawLog->push_back("drawOperatorPreview3D");
        const OperativeLook3DGL& look = frame.previewLook;
        const auto& slots = look.paletteSlots;
        // The rectangle is not in window pixels; previewViewport maps it using w and h. The final
        // 0 is the weapon skin id.
        drawOperatorPreview3D(76.0f, 128.0f, 212.0f, 142.0f, w, h, frame.time, look.primaryColor[0],
                              look.primaryColor[1], look.primaryColor[2], look.secondaryColor[0],
                              look.secondaryColor[1], look.secondaryColor[2], frame.previewSkinId, slots[0],
                              slots[1], slots[2], slots[3], slots[4], slots[5], slots[6], slots[7], 0);
    }
    if (beforeSwap) beforeSwap();
    SDL_GL_SwapWindow(window);
}

// Finds the ground point under the pointer with the camera of the last scene frame. It returns
// false until render has stored a camera.
bool Renderer3DGL::screenToGround(float windowX, float windowY, float& groundX, float& groundZ) const {
    if (!active || !presented || (!window && !windowless) || !cameraValid) return false;
    int ww = 1, wh = 1, pw = 1, ph = 1;
    windowPixelSize(pw, ph);
    ww = pw;
    wh = ph;
    // Window units and pixels can differ on high-density displays, for example 1280 units over
    // 2560 pixels, so pickGround gets both sizes. Without a window the pixel size serves as both.
    if (window) SDL_GetWindowSize(window, &ww, &wh);
    return pickGround(cameraFocus, static_cast<float>(ww), static_cast<float>(wh), static_cast<float>(pw),
                      static_cast<float>(ph), windowX, windowY, groundX, groundZ);
}

// Accepts only events that carry this renderer's window id. It needs no camera and does not check
// active, so it can answer before the first scene frame.
bool Renderer3DGL::windowToHud(std::uint32_t eventWindowId, float windowX, float windowY, float& hudX,
                               float& hudY) const {
    if (!presented || (!window && !windowless) || eventWindowId != windowId) return false;
    int pw = 1, ph = 1;
    windowPixelSize(pw, ph);
    return mapWindowToCanvas(pw, ph, windowX, windowY, hudX, hudY);
}

}  // namespace vn
