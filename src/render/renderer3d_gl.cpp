// Window, context, display settings, events and teardown of the OpenGL renderer.
#include "render/renderer3d_gl.h"

#include <SDL3/SDL_opengl.h>

namespace vn {

namespace {

constexpr const char* WINDOW_TITLE = "Vantrel v0.16.117 // OpenGL";
// Hidden at first, so nothing shows until toggle() or setPresented(true) calls SDL_ShowWindow,
// after ensureContext() has succeeded.
constexpr SDL_WindowFlags WINDOW_FLAGS = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;

// SDL keeps these attributes for windows and contexts made afterwards, so this must run before
// SDL_CreateWindow. Both multisample values are written each time, so a second call with false
// cancels the first.
void requestContextAttributes(bool multisample) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? 4 : 0);
}

// The state every draw routine may count on.
void setFixedGlState() {
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets a later layer at exactly the stored depth draw over the earlier one; GL's
    // default, GL_LESS, would drop it.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // With lighting on, the ambient and diffuse material follow glColor, so a colour call is
    // enough to tint a lit surface.
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    // Normals are brought back to unit length after the modelview transform; otherwise scaled
    // models would be lit too bright or too dark.
    glEnable(GL_NORMALIZE);
    glShadeModel(GL_SMOOTH);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_ALPHA_TEST);
    // Nearly clear fragments are dropped before they write depth, so the empty parts of a sprite
    // don't hide what is drawn behind them later. In 8-bit alpha, 8 (0.031) is dropped and 9
    // (0.0353) passes.
    glAlphaFunc(GL_GREATER, 0.035f);
}

}  // namespace

Renderer3DGL::~Renderer3DGL() {
    releaseGl();
    lastError.clear();
    fontCharMap.clear();
}

// On false both window and context are null and lastError holds the reason, so the next
// ensureContext() starts from nothing.
bool Renderer3DGL::createWindowAndContext() {
    requestContextAttributes(true);
    window = SDL_CreateWindow(WINDOW_TITLE, RENDERER_WINDOW_WIDTH, RENDERER_WINDOW_HEIGHT, WINDOW_FLAGS);
    if (!window) {
        lastError = std::string("OpenGL window: ") + SDL_GetError();
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        // Some drivers offer no multisampled visual: try once more without it.
        SDL_DestroyWindow(window);
        window = nullptr;
        // The pixel format is tied to the window, so giving up multisampling takes a new window as
        // well as a new context.
        requestContextAttributes(false);
        window = SDL_CreateWindow(WINDOW_TITLE, RENDERER_WINDOW_WIDTH, RENDERER_WINDOW_HEIGHT, WINDOW_FLAGS);
        if (!window) {
            lastError = std::string("OpenGL fallback window: ") + SDL_GetError();
            return false;
        }
        context = SDL_GL_CreateContext(window);
        if (!context) {
            lastError = std::string("OpenGL context: ") + SDL_GetError();
            SDL_DestroyWindow(window);
            window = nullptr;
            return false;
        }
    }
    windowId = SDL_GetWindowID(window);
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(1);
    setFixedGlState();
    return true;
}

// Cheap once everything is loaded, so callers run it before each use. A failed load leaves
// assetsLoaded false, and the next call tries again.
bool Renderer3DGL::ensureContext() {
    if (windowless) {
        // Only the font's measures: nothing is drawn, so no texture is loaded.
        if (!assetsLoaded) {
            SDL_Surface* atlas = nullptr;
            systemFontReady = rasteriseSystemUiFont(atlas);
            // SDL ignores a null surface, so this also covers a rasterising failure that left no
            // atlas.
            SDL_DestroySurface(atlas);
            if (systemFontReady) fontCharMap = systemFontCharMap();
            assetsLoaded = systemFontReady;
        }
        return assetsLoaded;
    }
    if (window && context) {
        if (assetsLoaded) return true;
        // An earlier asset load failed: never report a usable renderer without its textures.
        // The partial set is given back first so the retry starts clean.
        lastError.clear();
        // Texture deletion acts on the current context, so ours must be current before the slots
        // are released.
        SDL_GL_MakeCurrent(window, context);
        destroyAssets();
        return ensureAssets();
    }
    lastError.clear();
    if (!createWindowAndContext()) return false;
    return ensureAssets();
}

// Returns the new active state, so false means either closed or failed to open. Closing only hides
// the window: context and textures stay for the next opening.
bool Renderer3DGL::toggle() {
    if (active) {
        active = false;
        presented = false;
        if (window) SDL_HideWindow(window);
        return false;
    }
    if (!ensureContext()) return false;
    active = true;
    presented = true;
    if (window) {
        SDL_ShowWindow(window);
        SDL_RaiseWindow(window);
    }
    return true;
}

// Shows or hides the window while the renderer stays active. Without a window only the flag
// changes.
void Renderer3DGL::setPresented(bool value) {
    if (!active) return;
    if (!ensureContext()) return;
    if (value == presented) return;
    presented = value;
    if (!window) return;
    if (value) {
        SDL_ShowWindow(window);
        SDL_RaiseWindow(window);
    } else {
        SDL_HideWindow(window);
    }
}

void Renderer3DGL::applyDisplaySettings(int displayIndex, bool fullscreen, int width, int height,
                                        bool vsync) {
    if (!ensureContext() || windowless) return;
    if (context) SDL_GL_MakeCurrent(window, context);
    // The swap interval belongs to the current context, hence the call above. It is applied even
    // when the display lookup below gives up.
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);

    int count = 0;
    SDL_DisplayID* displays = SDL_GetDisplays(&count);
    if (!displays) return;
    if (count <= 0) {
        SDL_free(displays);
        return;
    }
    // The count check above meets chooseDisplayIndex's precondition. The array belongs to the
    // caller, so each exit from here on frees it.
    const SDL_DisplayID display = displays[chooseDisplayIndex(displayIndex, count)];
    SDL_Rect bounds{};
    if (!SDL_GetDisplayBounds(display, &bounds)) {
        SDL_free(displays);
        return;
    }
    // Size and position requests don't reshape a fullscreen window, so fullscreen is left first.
    // SDL may carry out window changes asynchronously; the sync waits for this one.
    SDL_SetWindowFullscreen(window, false);
    SDL_SyncWindow(window);
    const DisplayPlacement placement = computeDisplayPlacement(bounds, fullscreen, width, height);
    SDL_SetWindowBordered(window, true);
    SDL_SetWindowResizable(window, placement.resizable);
    SDL_SetWindowSize(window, placement.width, placement.height);
    SDL_SetWindowPosition(window, placement.x, placement.y);
    // Wait for the move to finish, because fullscreen takes over the display the window is on at
    // that moment.
    SDL_SyncWindow(window);
    if (fullscreen) {
        // A null mode means borderless fullscreen at the desktop's resolution, with no mode
        // switch.
        SDL_SetWindowFullscreenMode(window, nullptr);
        SDL_SetWindowFullscreen(window, true);
    }
    SDL_free(displays);
}

// True means the event was consumed. A close request for this window ends in the same state as
// toggling off, with the GL objects kept; those for other windows are left to the caller.
bool Renderer3DGL::handleEvent(const SDL_Event& event) {
    if (!window) return false;
    if (event.type != SDL_EVENT_WINDOW_CLOSE_REQUESTED) return false;
    if (event.window.windowID != windowId) return false;
    active = false;
    presented = false;
    SDL_HideWindow(window);
    return true;
}

void Renderer3DGL::windowPixelSize(int& width, int& height) const {
    width = RENDERER_WINDOW_WIDTH;
    height = RENDERER_WINDOW_HEIGHT;
    if (window) SDL_GetWindowSizeInPixels(window, &width, &height);
}

void Renderer3DGL::setTextInputEnabled(bool enabled) {
    if (!window) return;
    if (enabled) {
        SDL_StartTextInput(window);
    } else {
        SDL_StopTextInput(window);
    }
}

// Needs the renderer's context current, which both callers here arrange.
void Renderer3DGL::destroyAssets() {
    auto release = [](GLTexture& texture) {
        // Id 0 marks an empty slot, so a partly loaded set or a repeated call deletes only what
        // exists.
        if (texture.id != 0) {
            const GLuint id = texture.id;
            glDeleteTextures(1, &id);
        }
        texture = GLTexture{};
    };
    release(industrialAtlas);
    release(safeRoomAtlas);
    release(safeRoomEmissive);
    release(lunarAtlas);
    release(lunarProps);
    release(uiFontTexture);
    systemFontReady = false;
    glyphAdvance.fill(0.0f);
    glyphWidth.fill(0.0f);
    glyphHeight = 0.0f;
    fontCharMap.clear();
    release(hudTexture);
    release(titleBackground);
    for (auto& t : loadingArt) release(t);
    release(worldItems);
    release(playerWeapons);
    release(goreAtlas);
    release(fxAtlas);
    release(fogA);
    release(fogB);
    release(lightRadial);
    release(fireSheet);
    release(vignette);
    release(operativeSheet);
    release(playerLegs);
    release(playerTorso);
    for (auto& t : skinFull) release(t);
    for (auto& t : skinLegs) release(t);
    for (auto& t : skinTorso) release(t);
    for (auto& t : enemyTextures) release(t);
    for (auto& t : lunarEnemyTextures) release(t);
    release(wardenPrime);
    release(lunarSentinel);
    // The slots are empty now, so a later set-up must load them again.
    assetsLoaded = false;
}

// Textures go while their context is current, then the context, then its window. Handles are
// nulled on the way, so the destructor can run this again after destroyContext().
void Renderer3DGL::releaseGl() {
    if (context && window) {
        SDL_GL_MakeCurrent(window, context);
        destroyAssets();
    }
    if (context) {
        SDL_GL_DestroyContext(context);
        context = nullptr;
    }
    if (window) {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    windowId = 0;
    active = false;
    presented = false;
}

void Renderer3DGL::destroyContext() { releaseGl(); }

}  // namespace vn
