// The OpenGL renderer: its own SDL window with a 2.1 compatibility context, the texture asset
// set loaded from "assets/" (relative to the working directory), the interface font atlas, and
// the frame entry points. Failures are texts in `lastError` and false results; nothing throws.
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "core/canvas_rect.h"
#include "core/ui_font_glyphs.h"
#include "render/render_camera.h"
#include "render/voxel_model.h"
#include "render/scene_frame.h"
#include "render/ui_frame.h"

namespace vn {

struct UiDrawLog;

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

// The renderer window's size when it opens, in pixels.
inline constexpr int RENDERER_WINDOW_WIDTH = 1280;
inline constexpr int RENDERER_WINDOW_HEIGHT = 720;

// The atlas holds every character of core/ui_font_glyphs.h in 48 x 56 cells, 16 to a row.
inline constexpr int UI_FONT_GLYPHS = UI_FONT_GLYPH_COUNT;
inline constexpr int UI_FONT_ATLAS_WIDTH = 768;
inline constexpr int UI_FONT_ATLAS_HEIGHT = (UI_FONT_GLYPHS + 15) / 16 * 56;
inline constexpr int UI_FONT_POINT_SIZE = 40;

// The characters the system font atlas holds: printable ASCII, in code order.
std::string systemFontCharMap();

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
    // Windowless (set before the first toggle): no window and no GL context. Every frame entry
    // point returns at once, pointer positions map through a 1280 x 720 window, and the interface
    // font is still rasterised so that text is measured as in a window. For tests of what the
    // game does rather than what it shows.
    bool windowless = false;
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
    // The window's size in pixels; 1280 x 720 without a window.
    void windowPixelSize(int& width, int& height) const;
    void destroyAssets();
    void destroyContext();

    // Textures and font.
    GLTexture loadTexture(const char* path, bool optional);
    bool ensureAssets();
    bool buildSystemUiFontAtlas();
    // The glyph metrics of the system font and its atlas picture; false with lastError set.
    bool rasteriseSystemUiFont(SDL_Surface*& atlas);
    const GLTexture& playerTexture(int skinId) const;
    const GLTexture& enemyTexture(int kind) const;

    // Test seams: when set, the frame passes append the name of every pass they run, and call
    // beforeSwap with the finished picture still in the back buffer (for reading it back).
    std::vector<std::string>* drawLog = nullptr;
    std::function<void()> beforeSwap;
    // Test seam of the interface canvas: when set, its primitives and widgets record each call
    // (and may skip GL entirely); see render/hud_canvas.h.
    UiDrawLog* uiLog = nullptr;

    // Frames.
    void render(const Scene3DGLFrame& frame);
    void renderUi(const Ui3DGLFrame& frame);

    // Picking.
    bool screenToGround(float windowX, float windowY, float& groundX, float& groundZ) const;
    bool windowToHud(std::uint32_t eventWindowId, float windowX, float windowY, float& hudX, float& hudY) const;

    // Camera, fog and lights of a scene frame.
    void setupProjection(int width, int height, const Scene3DGLFrame& frame) const;
    void setupFog(const Scene3DGLFrame& frame) const;
    void setupLighting(const Scene3DGLFrame& frame) const;

    // Drawing primitives.
    void drawBoxAt(float x, float y, float z, float width, float depth, float height, float r, float g,
                   float b) const;
    void drawBox(float x, float z, float width, float depth, float top, float r, float g, float b) const;
    void drawVoxelLimb(float x, float y, float z, float width, float depth, float height, float angleXDeg,
                       float angleZDeg, float r, float g, float b) const;
    void drawShadow(float x, float z, float radius, float alpha) const;
    void drawBillboard(const GLTexture& texture, float x, float z, float width, float top, int column, int row,
                       int cellW, int cellH, float alpha, float r, float g, float b) const;
    void drawBillboardLayer(const GLTexture& texture, float x, float y, float z, float width, float height,
                            int column, int row, int cellW, int cellH, float alpha, float r, float g,
                            float b) const;
    void drawGlowBillboard(float x, float y, float z, float radius, float r, float g, float b, float alpha) const;
    void drawSparkStreak(float x, float y, float z, float dirX, float dirY, float dirZ, float length, float r,
                         float g, float b, float alpha) const;
    void drawParticleCross(float x, float y, float z, float size, float r, float g, float b, float alpha) const;
    void drawWorldLabel(const std::string& text, float x, float y, float z, float size, float r, float g, float b,
                        float alpha) const;

    // Level geometry.
    void drawFloor(const Scene3DGLFrame& frame) const;
    void drawAtlasFloorTile(int tile, float column, float row, float shade) const;
    void drawDecals(const Scene3DGLFrame& frame) const;
    void drawTexturedBoxTile(float x, float z, float width, float depth, float top, int tile, float shade) const;
    void drawHybridPropTile(float x, float z, float width, float depth, float top, int tile, float shade) const;
    void drawAtlasGroundCard(const GLTexture& texture, int cell, int cellW, int cellH, float x, float z, float width,
                             float depth, float alpha, float angleDeg) const;
    void drawTerminal(float x, float z, bool tall) const;
    void drawSafeTileTop(int tile, float column, float row, float shade) const;
    void drawLunarFloorTile(int tile, float column, float row, float shade) const;
    void drawSafePropFace(int cell, float x, float y, float z, float width, float height, float angleDeg,
                          float alpha) const;
    void drawLunarPropFace(int cell, float x, float y, float z, float width, float height, float alpha) const;
    void drawSafeRoomColorTints(const Scene3DGLFrame& frame) const;

    // World passes.
    void drawSafeRoom(const Scene3DGLFrame& frame) const;
    void drawLunarScene(const Scene3DGLFrame& frame) const;
    void drawSceneObjects(const Scene3DGLFrame& frame) const;
    void drawWarehouseLightingPass(const Scene3DGLFrame& frame) const;
    void drawWorldFx(const Scene3DGLFrame& frame) const;
    void drawAtmosphere(const Scene3DGLFrame& frame) const;
    void drawPickups(const Scene3DGLFrame& frame) const;
    void drawActors(const Scene3DGLFrame& frame) const;
    void drawEnemyModel(bool lunar, const Actor3DGL& actor, float time) const;

    // Enemy models: one voxel figure per enemy kind and world set, drawn at the actor's place.
    void drawInfested3D(const Actor3DGL& actor, float time) const;
    void drawRunner3D(const Actor3DGL& actor, float time) const;
    void drawSpitter3D(const Actor3DGL& actor, float time) const;
    void drawStalker3D(const Actor3DGL& actor, float time) const;
    void drawBrute3D(const Actor3DGL& actor, float time) const;
    void drawCrawler3D(const Actor3DGL& actor, float time) const;
    void drawCrawlerNest3D(const Actor3DGL& actor, float time) const;
    void drawWarden3D(const Actor3DGL& actor, float time) const;
    void drawLunarHusk3D(const Actor3DGL& actor, float time) const;
    void drawLunarRunner3D(const Actor3DGL& actor, float time) const;
    void drawLunarSpitter3D(const Actor3DGL& actor, float time) const;
    void drawLunarStalker3D(const Actor3DGL& actor, float time) const;
    void drawLunarBrute3D(const Actor3DGL& actor, float time) const;
    void drawLunarCrawler3D(const Actor3DGL& actor, float time) const;
    void drawLunarHive3D(const Actor3DGL& actor, float time) const;
    void drawLunarSentinel3D(const Actor3DGL& actor, float time) const;

    void drawPlayer(const Scene3DGLFrame& frame) const;
    void drawLevelUpFx(const Scene3DGLFrame& frame) const;
    void drawWeapon(const Scene3DGLFrame& frame) const;
    void drawAimLaser(const Scene3DGLFrame& frame) const;
    void drawOperatorMelee3D(const Scene3DGLFrame& frame) const;
    void drawProjectiles(const Scene3DGLFrame& frame) const;
    void drawOperatorPreview3D(float x, float y, float w, float h, int windowW, int windowH, float time,
                               float primaryR, float primaryG, float primaryB, float secondaryR, float secondaryG,
                               float secondaryB, int skinId, int paletteSlot2, int paletteSlot3, int paletteSlot4,
                               int paletteSlot5, int paletteSlot6, int paletteSlot7, int paletteSlot8,
                               int paletteSlot9, int weaponSkinId) const;

    // Safe room and lunar outpost: the room shells, furniture, builder objects and set-pieces.
    void drawSafeRoomBuilderObjects(const Scene3DGLFrame& frame) const;
    void drawSafeRoomDecorModel(int kind, int colorIndex, float time) const;
    void drawSafeRoomStationModel(int station, float time) const;
    void drawSafeRoomWallPanel(float x, float z, float sizeX, float sizeZ, bool darker, float playerX,
                               float playerZ) const;
    void drawSafeRoomFurnitureFirstGroup(bool moduleLayout) const;
    void drawSafeRoomStorage() const;
    void drawSafeRoomStationFurniture(const Scene3DGLFrame& frame) const;
    void drawSafeRoomStationFaces(const Scene3DGLFrame& frame) const;
    void drawSafeRoomHandlesAndCrates() const;
    void drawSafeRoomBenchItems() const;
    void drawSafeRoomDeploymentPad(float time) const;
    void drawLunarObject(const Scene3DGLFrame& frame, int code, int column, int row) const;
    void drawLunarSetPiece(const Scene3DGLFrame& frame) const;
    void drawLunarAirlock(const Scene3DGLFrame& frame) const;
    void drawLunarHallStructure(const Scene3DGLFrame& frame) const;
    void drawLunarRelayCore(const Scene3DGLFrame& frame) const;

    // Operative and held weapon models: the voxel operative, its palette, the guns and special
    // weapons in its hands, the weapon-skin preview, and the replay of a model's drawing steps.
    void drawOperator3D(float x, float z, float dirX, float dirZ, bool moving, int walkFrame, float primaryR,
                        float primaryG, float primaryB, float secondaryR, float secondaryG, float secondaryB,
                        float scale, bool meleeSwinging, float meleeProgress, int skinId, int paletteSlot2,
                        int paletteSlot3, int paletteSlot4, int paletteSlot5, int paletteSlot6, int paletteSlot7,
                        int paletteSlot8, int paletteSlot9) const;
    std::array<float, 3> operatorPalette(int index) const;
    void drawOperatorWeapon3D(const Scene3DGLFrame& frame) const;
    void drawWeaponSkinPreview3D(float x, float y, float w, float h, int windowW, int windowH, float time, int skinId,
                                 int weaponKind) const;
    void drawModelOps(const ModelOps& ops) const;

    // Interface overlays drawn on the 640 x 360 canvas over the world or alone.
    // The run's HUD needs no window size: the canvas is fixed at 640 x 360.
    void drawHudOverlay(const Scene3DGLFrame& frame) const;
    void drawLunarHudOverlay(const Scene3DGLFrame& frame) const;
    void drawRunHud(const Scene3DGLFrame& frame, bool lunarLayer) const;
    void drawLunarLayer(const Scene3DGLFrame& frame) const;  // inside the run HUD's canvas pass
    void drawSafeRoomHudOverlay(const Scene3DGLFrame& frame, int windowW, int windowH) const;
    void drawUiBackdrop(const Ui3DGLFrame& frame, int windowW, int windowH) const;
    void drawUiOverlay(const Ui3DGLFrame& frame, int windowW, int windowH) const;

    // The canvas pass every overlay opens and closes; the in-run HUD also restores the 3D
    // pass's alpha function.
    void beginHudCanvas() const;
    void endHudCanvas(bool restoreSceneAlphaFunc) const;

    // Canvas primitives (canvas units, RGBA colours).
    void hudRect(float x, float y, float w, float h, float r, float g, float b, float a, bool outline) const;
    void hudSprite(const GLTexture& texture, int frame, int frameWidth, int frameHeight, float x, float y, float w,
                   float h, float alpha) const;
    void hudText(const std::string& text, float x, float y, float scale, float r, float g, float b, float a) const;
    float hudTextWidth(const std::string& text, float scale) const;

    // Immediate-mode widgets.
    bool uiHovered(float x, float y, float w, float h, bool* pressed) const;
    // A chosen button (the shown tab) is lit without the focus's bar.
    void uiButton(const std::string& label, float x, float y, float w, float h, bool selected, bool disabled,
                  bool chosen = false) const;
    // The focus mark on a control that holds the focus but takes no press: a dim face alone
    // would leave the focus nowhere to be seen.
    void uiFocusMark(const CanvasRect& box, bool bar = true) const;  // the bar left out over an item cell
    // A screen's controls as its rules declared them: the look per kind, a dim face when
    // disabled, the working look while pending (its dots stepping with `time`), the focus mark
    // on the selected one.
    void drawControls(const ControlList& controls, float time) const;
    void uiSettingRow(const std::string& label, const std::string& value, float y, bool selected) const;
    // The same row over its own box, for a panel narrower than the settings rows.
    void uiSettingRow(const std::string& label, const std::string& value, const CanvasRect& row, bool selected) const;
    // The bar across its track: the fill inset one unit, as long as the value says.
    void uiVolumeBar(int value, const CanvasRect& track) const;

    // Chat lines with the six emoji drawn as icons.
    void hudChatText(const std::string& text, float x, float y, float scale, float r, float g, float b,
                     float a) const;
    void hudEmoji(int index, float x, float y, float size, float alpha) const;

    // Pieces shared by the interface screens.
    // The centred screen title; `above` is the top of the screen's first panel, which the title
    // keeps clear of by rising from its usual line.
    void drawScreenTitle(const std::string& text, float above = 360.0f) const;
    // The room the common header has above the current screen's panels: the top of the canvas
    // until the screen's title lowers it.
    mutable float headerRoom = 360.0f;
    // allSelected: the field's whole text is selected (the next text typed replaces it), drawn on
    // a highlight. caretBack: the caret stands that many characters before the end of the text,
    // drawn there as a bar blinking as the "_" at the end does.
    void drawTextField(const std::string& label, const std::string& value, const CanvasRect& box, bool selected,
                       bool masked, float time, bool allSelected = false, int caretBack = 0) const;
    void drawItemCell(const UiItem3DGL* item, float x, float y, float size, bool selected) const;
    void drawItemDetail(const UiItem3DGL* item, float x, float y, float w) const;
    void drawAccountScreen(const Ui3DGLFrame& frame) const;
    void drawOperativeBayScreen(const Ui3DGLFrame& frame) const;

    // Safe-room HUD panels.
    // Safe-room station panels (workbench, fabrication, research, upgrade grid, loadout, locker),
    // drawn inside the safe-room HUD's canvas pass.
    void drawSafeRoomManagementOverlay(const Scene3DGLFrame& frame) const;
    // The safe room's deployment map, drawn inside the safe-room HUD's canvas pass.
    void drawDeploymentMap(const Scene3DGLFrame& frame) const;
    // The base builder's panel and preview, or its placement banner while an object is placed.
    void drawSafeRoomBuilderPanel(const Scene3DGLFrame& frame) const;
    // The full panel of the open top button: social, party, channel, records, shop or PvP.
    void drawSafeRoomTopPanel(const Scene3DGLFrame& frame) const;

    // Online screens: the hub, the safe-room menu screens, the market and the social screens.
    void drawGlobalWorldScreen(const Ui3DGLFrame& frame) const;
    void drawOnlineSafeRoomScreen(const Ui3DGLFrame& frame) const;
    void drawDropboxScreen(const Ui3DGLFrame& frame) const;
    void drawSecureStorageScreen(const Ui3DGLFrame& frame) const;
    void drawWorkbenchScreen(const Ui3DGLFrame& frame) const;
    void drawMarketScreen(const Ui3DGLFrame& frame) const;
    void drawSocialScreen(const Ui3DGLFrame& frame) const;

    // In-run HUD overlays: the skill tree drawn inside the calling HUD's canvas pass, and the
    // read-only admin console panel.
    void drawSkillOverlay2D(const Scene3DGLFrame& frame) const;
    void drawAdminConsoleOverlay(const Scene3DGLFrame& frame) const;

private:
    bool createWindowAndContext();
    void releaseGl();
};

}  // namespace vn
