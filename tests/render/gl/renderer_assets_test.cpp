// The asset set: required and optional slots, failure texts, the bitmap-font fall-back,
// texture upload, and giving the textures back.
#include <SDL3/SDL_opengl.h>

#include <memory>
#include <string>
#include <vector>

#include "gl_fixture.h"
#include "render/renderer3d_gl.h"

namespace vn {
namespace {

using test::GlTest;

// Checks how Renderer3DGL fills, reports on and empties its set of textures, using a real GL
// context and a throwaway install tree on disk. Tests that need one renderer call start(), which
// builds the tree with chosen files left out, makes it the working directory and switches the
// renderer on; they then read the public slots and lastError. Tests that loop over several trees,
// or spoil a file before loading, do those steps by hand with a local renderer. BitmapFontFallback
// runs the same steps with an unusable system font, which sends loading down the bitmap-font path.
class RendererAssets : public GlTest {
protected:
    // Builds the tree (without `missing`), enters it and switches a renderer on.
    bool start(const std::set<std::string>& missing = {}, const std::string& fontChars = "ABC\n") {
        // The order is fixed: toggle() loads assets by relative path, so the tree must exist and
        // be the working directory first. When a required file is left out the result is false but
        // `renderer` stays set, so a test can still read its slots and lastError.
        test::buildInstallTree(dir.path, missing, fontChars);
        cwd = std::make_unique<test::ScopedCwd>(dir.path);
        renderer = std::make_unique<Renderer3DGL>();
        return renderer->toggle();
    }
    void TearDown() override {
        // Undoes start() backwards: the renderer goes while the tree is still the working
        // directory, and the directory guard goes before `dir`, which as a member is destroyed
        // only after TearDown.
        renderer.reset();
        cwd.reset();
    }

    test::TempDir dir;
    // Keeps a font chosen in the developer's own environment from deciding the result.
    // BitmapFontFallback adds a second guard on the same variable; being a derived-class member it
    // is built after this one, so its value wins.
    test::ScopedEnv font{"VANTREL_UI_FONT", std::nullopt};
    std::unique_ptr<test::ScopedCwd> cwd;
    std::unique_ptr<Renderer3DGL> renderer;
};

// Gives just the fixed start of the message. Callers check rfind(text, 0) == 0, which is true only
// if lastError begins with it, because the reason after the slashes can vary.
std::string loadFailure(const std::string& path) { return "OpenGL texture load failed: " + path + " // "; }

TEST_F(RendererAssets, EverySlotLoadsFromACompleteTree) {
    ASSERT_TRUE(start()) << renderer->lastError;
    const Renderer3DGL& r = *renderer;
    EXPECT_TRUE(r.assetsLoaded);
    // Copied into one flat list so that a failing index can be traced: 0 to 21 are the textures
    // named here in this order, and from 22 on come skinFull, skinLegs, skinTorso, the two enemy
    // groups and the loading art.
    std::vector<Renderer3DGL::GLTexture> slots = {
        r.industrialAtlas, r.safeRoomAtlas, r.safeRoomEmissive, r.lunarAtlas, r.lunarProps, r.uiFontTexture,
        r.hudTexture, r.titleBackground, r.worldItems, r.playerWeapons, r.goreAtlas, r.fxAtlas, r.fogA, r.fogB,
        r.lightRadial, r.fireSheet, r.vignette, r.operativeSheet, r.playerLegs, r.playerTorso, r.wardenPrime,
        r.lunarSentinel};
    for (const auto* group : {&r.skinFull, &r.skinLegs, &r.skinTorso}) slots.insert(slots.end(), group->begin(), group->end());
    for (const auto* group : {&r.enemyTextures, &r.lunarEnemyTextures}) slots.insert(slots.end(), group->begin(), group->end());
    slots.insert(slots.end(), r.loadingArt.begin(), r.loadingArt.end());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        EXPECT_NE(slots[i].id, 0u) << "slot " << i;
        // Slot 5 is uiFontTexture. With a system font it holds a glyph image of its own size
        // instead of the tree's 2 x 2 picture, so only its id is checked.
        if (&slots[i] != &slots[5]) {
            EXPECT_EQ(slots[i].width, 2) << "slot " << i;
            EXPECT_EQ(slots[i].height, 2) << "slot " << i;
        }
    }
    // The system font was there: the map is printable ASCII in code order.
    ASSERT_TRUE(r.systemFontReady);
    // Codes 32 to 126 give 126 - 32 + 1 = 95 characters. A character's index is its code less 32,
    // so 'A' (65) sits at 33, the index that the glyph metrics use too.
    ASSERT_EQ(r.fontCharMap.size(), 95u);
    EXPECT_EQ(r.fontCharMap.front(), ' ');
    EXPECT_EQ(r.fontCharMap[33], 'A');
    EXPECT_EQ(r.fontCharMap.back(), '~');
    EXPECT_TRUE(r.lastError.empty()) << r.lastError;

    // A second call touches no file: it succeeds even with the tree gone.
    std::filesystem::remove_all(dir.path / "assets");
    const auto atlas = renderer->industrialAtlas.id;
    EXPECT_TRUE(renderer->ensureAssets());
    EXPECT_EQ(renderer->industrialAtlas.id, atlas);
}

// Without a window the renderer loads no texture and draws nothing, yet measures text exactly as
// the window's renderer does, and maps the pointer through a 1280 x 720 window.
TEST_F(RendererAssets, AWindowlessRendererMeasuresTextAsTheWindowDoes) {
    // The windowed renderer has to finish loading before the assets are removed; it supplies the
    // reference measurements for the comparisons below.
    ASSERT_TRUE(start()) << renderer->lastError;
    std::filesystem::remove_all(dir.path / "assets");  // a windowless renderer reads no texture
    Renderer3DGL windowless;
    // Has to be set before toggle(), the call that would otherwise open a window.
    windowless.windowless = true;
    ASSERT_TRUE(windowless.toggle()) << windowless.lastError;
    EXPECT_EQ(windowless.window, nullptr);
    EXPECT_EQ(windowless.context, nullptr);
    EXPECT_EQ(windowless.industrialAtlas.id, 0u);
    EXPECT_EQ(windowless.uiFontTexture.id, 0u);
    ASSERT_TRUE(windowless.systemFontReady);
    EXPECT_EQ(windowless.fontCharMap, renderer->fontCharMap);
    EXPECT_EQ(windowless.glyphAdvance, renderer->glyphAdvance);
    EXPECT_EQ(windowless.glyphWidth, renderer->glyphWidth);
    EXPECT_EQ(windowless.glyphHeight, renderer->glyphHeight);
    // The id stays 0 because nothing is uploaded, yet the size of the glyph image is still
    // recorded and has to match the windowed one.
    EXPECT_EQ(windowless.uiFontTexture.width, renderer->uiFontTexture.width);
    EXPECT_EQ(windowless.uiFontTexture.height, renderer->uiFontTexture.height);

    float hx = 0.0f, hy = 0.0f;
    // Window coordinates are halved on the way to the HUD: 640 becomes 320 and 360 becomes 180.
    // With no window of its own the renderer answers to window id 0.
    ASSERT_TRUE(windowless.windowToHud(0, 640.0f, 360.0f, hx, hy));
    EXPECT_FLOAT_EQ(hx, 320.0f);
    EXPECT_FLOAT_EQ(hy, 180.0f);
    EXPECT_FALSE(windowless.windowToHud(7, 640.0f, 360.0f, hx, hy));  // another window's event

    // A scene frame draws nothing but keeps its camera for picking the ground.
    float gx = 0.0f, gz = 0.0f;
    // Picking needs a remembered camera, so it fails until the first scene frame has been
    // rendered.
    EXPECT_FALSE(windowless.screenToGround(640.0f, 360.0f, gx, gz));
    Scene3DGLFrame frame;
    frame.playerX = 12.0f;
    frame.playerZ = 8.0f;
    windowless.render(frame);
    EXPECT_TRUE(windowless.active);
    EXPECT_TRUE(windowless.screenToGround(640.0f, 360.0f, gx, gz));
}

TEST_F(RendererAssets, MissingOptionalTexturesLeaveEmptySlots) {
    ASSERT_TRUE(start({"assets/fx/fog_a.png", "assets/characters/skins_full/tessark_expert.png"})) << renderer->lastError;
    EXPECT_EQ(renderer->fogA.id, 0u);
    EXPECT_EQ(renderer->fogA.width, 0);
    EXPECT_NE(renderer->fogB.id, 0u);
    EXPECT_TRUE(renderer->lastError.empty()) << renderer->lastError;
    // Skins 207 and 211 then fall back to the base operative sheet.
    EXPECT_EQ(renderer->playerTexture(207).id, renderer->operativeSheet.id);
    EXPECT_EQ(renderer->playerTexture(211).id, renderer->operativeSheet.id);
    // Skin 212 takes skinFull[12], the skin number less 200. The two skins above fall back
    // together because the single file tessark_expert.png is missing.
    EXPECT_EQ(renderer->playerTexture(212).id, renderer->skinFull[12].id);
}

// One required file to leave out, with a probe that shows how far loading got before toggle() gave
// up.
struct RequiredCase {
    const char* path;
    // The next slot in load order and whether it still loads: a file checked with its group
    // lets the rest of the group load first; one that stops at once leaves it empty.
    GLuint (*laterSlot)(const Renderer3DGL&);
    bool laterLoaded;
};

TEST_F(RendererAssets, MissingRequiredTexturesFailWithTheirPath) {
    const std::vector<RequiredCase> cases = {
        {"assets/tiles/industrial_atlas.png", [](const Renderer3DGL& r) { return r.safeRoomAtlas.id; }, false},
        {"assets/tiles/lunar_props.png", [](const Renderer3DGL& r) { return r.hudTexture.id; }, false},
        {"assets/weapons/player_weapons.png", [](const Renderer3DGL& r) { return r.goreAtlas.id; }, true},
        {"assets/fx/gore_atlas.png", [](const Renderer3DGL& r) { return r.vignette.id; }, true},
        {"assets/characters/master/operative_4dir.png", [](const Renderer3DGL& r) { return r.playerTorso.id; }, true},
        {"assets/enemies/stalker.png", [](const Renderer3DGL& r) { return r.enemyTextures[4].id; }, false},
        {"assets/enemies/lunar/nest.png", [](const Renderer3DGL& r) { return r.lunarSentinel.id; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // A new tree and renderer per case, so that no slot filled by an earlier case can pass for
        // a loaded one. Locals are destroyed in reverse order: renderer, working directory, then
        // tree.
        test::TempDir tree;
        test::buildInstallTree(tree.path, {c.path});
        test::ScopedCwd here(tree.path);
        Renderer3DGL r;
        EXPECT_FALSE(r.toggle());
        EXPECT_FALSE(r.active);
        EXPECT_FALSE(r.assetsLoaded);
        EXPECT_EQ(r.lastError.rfind(loadFailure(c.path), 0), 0u) << r.lastError;
        EXPECT_GT(r.lastError.size(), loadFailure(c.path).size());  // SDL's reason follows
        EXPECT_NE(r.window, nullptr);  // the window and context stay
        EXPECT_EQ(c.laterSlot(r) != 0, c.laterLoaded);
        // The sentinel stays empty even in the cases where the rest of a group went on loading:
        // the failed group check ends the load before reaching it.
        EXPECT_EQ(r.lunarSentinel.id, 0u);
    }
}

TEST_F(RendererAssets, MissingLastLunarEnemyFailsAfterTheOtherSixLoaded) {
    EXPECT_FALSE(start({"assets/enemies/lunar/nest.png"}));
    // The file left out fills index 6, the last of seven. Textures loaded before the failure stay
    // in their slots; they are not rolled back.
    for (int i = 0; i < 6; ++i) EXPECT_NE(renderer->lunarEnemyTextures[static_cast<std::size_t>(i)].id, 0u) << i;
    EXPECT_EQ(renderer->lunarEnemyTextures[6].id, 0u);
    EXPECT_EQ(renderer->lastError.rfind(loadFailure("assets/enemies/lunar/nest.png"), 0), 0u);
}

// This lies between the other two outcomes: a missing fog texture leaves lastError empty and a
// missing atlas makes toggle() fail, while here toggle() succeeds with lastError set. A non-empty
// lastError therefore does not by itself mean that the set-up failed.
TEST_F(RendererAssets, MissingLunarSentinelIsReportedButNotFatal) {
    ASSERT_TRUE(start({"assets/enemies/bosses/lunar_sentinel.png"}));
    EXPECT_TRUE(renderer->assetsLoaded);
    EXPECT_EQ(renderer->lunarSentinel.id, 0u);
    EXPECT_EQ(renderer->lastError.rfind(loadFailure("assets/enemies/bosses/lunar_sentinel.png"), 0), 0u)
        << renderer->lastError;
}

TEST_F(RendererAssets, AFileThatIsNotAnImageIsALoadFailure) {
    test::buildInstallTree(dir.path);
    // Overwrites a good file after the tree is built, which is why start() is not used: it builds
    // and loads in one go. A file that cannot be decoded gives the same message as one that is
    // absent.
    test::writeFile(dir.path / "assets/fx/gore_atlas.png", "not a picture");
    test::ScopedCwd here(dir.path);
    Renderer3DGL r;
    EXPECT_FALSE(r.toggle());
    EXPECT_EQ(r.lastError.rfind(loadFailure("assets/fx/gore_atlas.png"), 0), 0u) << r.lastError;
}

// A failed set-up never turns into success by merely asking again.
TEST_F(RendererAssets, AFailedAssetLoadIsRetriedNotForgotten) {
    EXPECT_FALSE(start({"assets/enemies/brute.png"}));
    // The window and context already exist from the first attempt, but set-up counts as done only
    // once the assets are loaded too, so the answer stays false.
    EXPECT_FALSE(renderer->ensureContext());
    EXPECT_FALSE(renderer->toggle());
    EXPECT_FALSE(renderer->active);

    test::writeTinyPng(dir.path / "assets/enemies/brute.png");
    // The same renderer recovers once the file is back, without being destroyed first, and the old
    // failure text is cleared.
    EXPECT_TRUE(renderer->toggle()) << renderer->lastError;
    EXPECT_TRUE(renderer->assetsLoaded);
    EXPECT_TRUE(renderer->lastError.empty()) << renderer->lastError;
    EXPECT_NE(renderer->enemyTextures[4].id, 0u);
}

// Points the font variable at a file that exists but holds no font, so building the system font
// fails. The guard can use `dir` because base-class members are constructed first. The variable is
// set before SetUp writes the file, which does no harm since the renderer is created later, in the
// test body.
class BitmapFontFallback : public RendererAssets {
protected:
    test::ScopedEnv notAFont{"VANTREL_UI_FONT", (dir.path / "not_a_font.ttf").string()};
    void SetUp() override { test::writeFile(dir.path / "not_a_font.ttf", "plain text, no glyphs here"); }
};

TEST_F(BitmapFontFallback, UsesTheBitmapFontAndItsCharacterMap) {
    ASSERT_TRUE(start({}, "0123456789ABC\r\nsecond line ignored\n")) << renderer->lastError;
    EXPECT_FALSE(renderer->systemFontReady);
    EXPECT_NE(renderer->uiFontTexture.id, 0u);
    EXPECT_EQ(renderer->uiFontTexture.width, 2);
    // Only the text before the first newline counts: 13 visible characters plus the carriage
    // return make 14 entries.
    EXPECT_EQ(renderer->fontCharMap, "0123456789ABC\r");  // the carriage return stays
    // The font builder's reason is kept; the fixed font paths were not tried.
    EXPECT_EQ(renderer->lastError.rfind("Could not open system UI font: ", 0), 0u) << renderer->lastError;
    GLint filter = 0;
    // glGetTexParameteriv reads from the bound texture, so the font has to be bound before the
    // query.
    glBindTexture(GL_TEXTURE_2D, renderer->uiFontTexture.id);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
    EXPECT_EQ(filter, GL_LINEAR);
}

TEST_F(BitmapFontFallback, AnEmptyOrMissingCharacterMapFails) {
    // Both contents have an empty first line. In the second, the characters on the next line do
    // not count, so the map is as empty as in the first.
    for (const char* contents : {"", "\nABC\n"}) {
        SCOPED_TRACE(contents);
        test::TempDir tree;
        test::buildInstallTree(tree.path, {}, contents);
        test::ScopedCwd here(tree.path);
        Renderer3DGL r;
        EXPECT_FALSE(r.toggle());
        // The font picture is loaded before its character map is read, so the slot is filled
        // although the set fails.
        EXPECT_NE(r.uiFontTexture.id, 0u);
        EXPECT_EQ(r.lastError, "OpenGL HUD font map missing: data/font_gl_chars.txt");
    }
    test::TempDir tree;
    test::buildInstallTree(tree.path);
    // A map file that is absent gives the same message as one with an empty first line.
    std::filesystem::remove(tree.path / "data/font_gl_chars.txt");
    test::ScopedCwd here(tree.path);
    Renderer3DGL r;
    EXPECT_FALSE(r.toggle());
    EXPECT_EQ(r.lastError, "OpenGL HUD font map missing: data/font_gl_chars.txt");
}

TEST_F(BitmapFontFallback, WithoutTheBitmapFontTheSetFails) {
    // Once the system font has failed nothing stands behind the bitmap font, so its picture is
    // required. Its load failure replaces the font builder's reason in lastError.
    EXPECT_FALSE(start({"assets/ui/font_gl.png"}));
    EXPECT_EQ(renderer->uiFontTexture.id, 0u);
    EXPECT_EQ(renderer->lastError.rfind(loadFailure("assets/ui/font_gl.png"), 0), 0u) << renderer->lastError;
}

TEST_F(RendererAssets, AnOddSizedImageUploadsAsTightRows) {
    ASSERT_TRUE(start()) << renderer->lastError;
    test::writeTinyPng(dir.path / "odd.png", 3, 5);
    // The relative name works because start() made the tree the working directory. The second
    // argument marks the file as optional; with false, a failure would be reported.
    const Renderer3DGL::GLTexture t = renderer->loadTexture("odd.png", false);
    ASSERT_NE(t.id, 0u);
    EXPECT_EQ(t.width, 3);
    EXPECT_EQ(t.height, 5);
    GLint bound = 0;
    // loadTexture() leaves its new texture bound, and the parameter queries and the read-back
    // below rely on that.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), t.id);
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, GL_NEAREST);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &filter);
    EXPECT_EQ(filter, GL_CLAMP_TO_EDGE);

    std::vector<unsigned char> pixels(3 * 5 * 4, 0);
    // With pack alignment 1 GL adds no padding between rows, so each takes 3 * 4 = 12 bytes and
    // the 60-byte buffer fits exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x) {
            // Pixel (2, 3) starts at byte 3 * 12 + 2 * 4 = 44 and must read 80, 120, 200, 250.
            // Each pixel has its own values, so a skewed row or a swapped channel shows up.
            const unsigned char* p = &pixels[static_cast<std::size_t>(y * 12 + x * 4)];
            EXPECT_EQ(p[0], x * 40) << x << "," << y;
            EXPECT_EQ(p[1], y * 40) << x << "," << y;
            EXPECT_EQ(p[2], 200);
            EXPECT_EQ(p[3], 255 - x - y);
        }
    // This texture sits in no slot of the renderer, so the test has to delete it itself.
    GLuint id = t.id;
    glDeleteTextures(1, &id);

    // An optional file that is missing leaves the error text alone.
    renderer->lastError = "earlier";
    EXPECT_EQ(renderer->loadTexture("nowhere.png", true).id, 0u);
    EXPECT_EQ(renderer->lastError, "earlier");
}

TEST_F(RendererAssets, DestroyAssetsGivesEverythingBackOnce) {
    ASSERT_TRUE(start()) << renderer->lastError;
    // The ids are copied first because destroyAssets() zeroes the slots. The sample mixes single
    // slots, the font, an optional texture and high array indices, so a loop that stops early is
    // noticed.
    std::vector<GLuint> ids = {renderer->industrialAtlas.id, renderer->uiFontTexture.id, renderer->fogA.id,
                               renderer->skinTorso[12].id, renderer->lunarEnemyTextures[6].id,
                               renderer->lunarSentinel.id};
    renderer->destroyAssets();
    for (GLuint id : ids) EXPECT_EQ(glIsTexture(id), GL_FALSE) << id;
    EXPECT_EQ(renderer->industrialAtlas.id, 0u);
    EXPECT_EQ(renderer->industrialAtlas.width, 0);
    EXPECT_EQ(renderer->lunarSentinel.id, 0u);
    EXPECT_EQ(renderer->skinFull[3].id, 0u);
    EXPECT_FALSE(renderer->systemFontReady);
    // Index 33 is 'A', which had real metrics while the system font was loaded; they have to go
    // together with the font.
    EXPECT_EQ(renderer->glyphAdvance[33], 0.0f);
    EXPECT_EQ(renderer->glyphWidth[33], 0.0f);
    EXPECT_EQ(renderer->glyphHeight, 0.0f);
    EXPECT_TRUE(renderer->fontCharMap.empty());

    // A texture made afterwards (GL may hand out a freed name again) survives a second call.
    GLuint fresh = 0;
    glGenTextures(1, &fresh);
    // glGenTextures only reserves a name. It becomes a texture on its first bind, and glIsTexture
    // reports false until then.
    glBindTexture(GL_TEXTURE_2D, fresh);
    ASSERT_EQ(glIsTexture(fresh), GL_TRUE);
    // If a slot still held its old id, this call would delete whatever texture has since been
    // given that name, possibly `fresh`.
    renderer->destroyAssets();
    EXPECT_EQ(glIsTexture(fresh), GL_TRUE);
    glDeleteTextures(1, &fresh);
}

}  // namespace
}  // namespace vn
