// The OpenGL renderer: its own SDL window with a 2.1 compatibility context, the texture asset
// set loaded from "assets/" (relative to the working directory), the interface font atlas, and
// the frame entry points. Failures are texts in `lastError` and false results; nothing throws.
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <SDL3/SDL.h>

#include "render/scene_frame.h"
#include "render/ui_frame.h"

namespace vn {

// Window size and placement for the display settings, from the chosen display's bounds.
struct DisplayPlacement {
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    bool resizable = true;
};

// Which display of `count` the settings pick: the first for a negative index, else the index
// capped at the last one. Count must be above 0.
int chooseDisplayIndex(int displayIndex, int count);

// Fullscreen passes through a 960 x 540 window centred on the display; windowed uses at least
// 640 x 360, centred (integer halving toward zero, no clamping to the display).
DisplayPlacement computeDisplayPlacement(const SDL_Rect& displayBounds, bool fullscreen, int width,
                                         int height);

// Index into the 13 skin slots for a skin id, or -1 when the id has no sheet of its own.
int skinSlotForId(int skinId);

inline constexpr int UI_FONT_GLYPHS = 95;
inline constexpr int UI_FONT_ATLAS_WIDTH = 768;
inline constexpr int UI_FONT_ATLAS_HEIGHT = 336;
inline constexpr int UI_FONT_POINT_SIZE = 40;

struct Renderer3DGL {
    struct GLTexture {
        std::uint32_t id = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;
    };

    Renderer3DGL() = default;
    ~Renderer3DGL();
    Renderer3DGL(const Renderer3DGL&) = delete;
    Renderer3DGL& operator=(const Renderer3DGL&) = delete;

    // Window, context and flags.
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::uint32_t windowId = 0;
    bool active = false;
    bool presented = false;
    bool assetsLoaded = false;
    std::string lastError;

    // Texture slots, in teardown order.
    GLTexture industrialAtlas;
    GLTexture safeRoomAtlas;
    GLTexture safeRoomEmissive;
    GLTexture lunarAtlas;
    GLTexture lunarProps;
    GLTexture uiFontTexture;
    GLTexture hudTexture;
    GLTexture titleBackground;
    std::array<GLTexture, 6> loadingArt{};
    GLTexture worldItems;
    GLTexture playerWeapons;
    GLTexture goreAtlas;
    GLTexture fxAtlas;
    GLTexture fogA;
    GLTexture fogB;
    GLTexture lightRadial;
    GLTexture fireSheet;
    GLTexture vignette;
    GLTexture operativeSheet;
    GLTexture playerLegs;
    GLTexture playerTorso;
    std::array<GLTexture, 13> skinFull{};
    std::array<GLTexture, 13> skinLegs{};
    std::array<GLTexture, 13> skinTorso{};
    std::array<GLTexture, 7> enemyTextures{};
    std::array<GLTexture, 7> lunarEnemyTextures{};
    GLTexture wardenPrime;
    GLTexture lunarSentinel;

    // Interface font.
    std::string fontCharMap;
    bool systemFontReady = false;
    std::array<float, UI_FONT_GLYPHS> glyphAdvance{};
    std::array<float, UI_FONT_GLYPHS> glyphWidth{};
    float glyphHeight = 0.0f;

    // Camera of the last scene frame, for picking.
    std::array<float, 4> cameraFocus{};
    bool cameraValid = false;

    // Life cycle.
    bool ensureContext();
    bool toggle();
    void setPresented(bool presented);
    void applyDisplaySettings(int displayIndex, bool fullscreen, int width, int height, bool vsync);
    bool handleEvent(const SDL_Event& event);
    void setTextInputEnabled(bool enabled);
    void destroyAssets();
    void destroyContext();

    // Textures and font.
    GLTexture loadTexture(const char* path, bool optional);
    bool ensureAssets();
    bool buildSystemUiFontAtlas();
    const GLTexture& playerTexture(int skinId) const;
    const GLTexture& enemyTexture(int kind) const;

    // Frames.
    void render(const Scene3DGLFrame& frame);
    void renderUi(const Ui3DGLFrame& frame);

private:
    bool createWindowAndContext();
    void releaseGl();
};

}  // namespace vn
