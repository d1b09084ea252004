// Loading the 2D texture set from a small install tree of our own: required files fail with
// their path, optional ones stay empty, and the glyph list must hold a line.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include <SDL3/SDL.h>
#include <SDL3_image/SDL_image.h>

#include "render/assets.h"
#include "test_support.h"

namespace vn {
namespace {

namespace fs = std::filesystem;

// The list is used in two ways: AssetTree writes a small picture for each entry, and the
// shipped-tree test looks for each entry under the source directory. A texture that Assets comes
// to require has to be added here too, or construction over an AssetTree throws for the missing
// file.
const char* const REQUIRED_TEXTURES[] = {
    "assets/tiles/industrial_atlas.png",   "assets/tiles/lunar_atlas.png",
    "assets/tiles/lunar_props.png",        "assets/tiles/industrial_emissive.png",
    "assets/tiles/safe_room_atlas.png",    "assets/tiles/safe_room_emissive.png",
    "assets/characters/player_legs.png",   "assets/characters/player_torso.png",
    "assets/weapons/player_weapons.png",   "assets/weapons/exotic_weapons.png",
    "assets/enemies/infected.png",         "assets/enemies/runner.png",
    "assets/enemies/spitter.png",          "assets/enemies/stalker.png",
    "assets/enemies/brute.png",            "assets/enemies/crawler.png",
    "assets/enemies/crawler_nest.png",     "assets/fx/fx_atlas.png",
    "assets/fx/gore_atlas.png",            "assets/fx/grenade_fx.png",
    "assets/fx/shadow_blob.png",           "assets/fx/object_ao.png",
    "assets/fx/light_radial.png",          "assets/fx/vignette.png",
    "assets/fx/fog_a.png",                 "assets/fx/fog_b.png",
    "assets/ui/hud.png",                   "assets/ui/font.png",
    "assets/weapons/bullets.png",          "assets/weapons/world_items.png",
    "assets/items/shield_modules.png",     "assets/ui/title_background.png",
};

// Runs the body with the working directory in a fresh tree holding a 2 x 2 picture for every
// required texture, every loading picture and the glyph list.
struct AssetTree {
    test::TempDir dir;
    // Initialised before the constructor body runs, so it holds the directory from before the
    // switch into the tree. The destructor body goes back there before dir, a member, is
    // destroyed.
    fs::path previous = fs::current_path();
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;

    AssetTree() {
        SDL_Surface* pixel = SDL_CreateSurface(2, 2, SDL_PIXELFORMAT_RGBA32);
        SDL_FillSurfaceRect(pixel, nullptr, 0xFF8040FFu);
        // Parent directories are made first because saving a PNG does not create them. The lambda
        // holds pixel by reference, so it must not be called once the surface has been destroyed.
        auto write = [&](const std::string& relative) {
            fs::create_directories((dir.path / relative).parent_path());
            IMG_SavePNG(pixel, (dir.path / relative).string().c_str());
        };
        for (const char* path : REQUIRED_TEXTURES) write(path);
        for (const char* name : LOADING_ART_FILES) write(std::string("assets/ui/loading/") + name + ".png");
        // Only the torso of this skin is written, not its legs, which gives the optional-file test
        // one loaded and one empty slot at the same index.
        write("assets/characters/skins/neopack_torso.png");
        SDL_DestroySurface(pixel);
        test::writeFile(dir / "data/font_chars.txt", " !\"#ABC\n");
        // Assets is given only a renderer and opens its files by relative path, so the switch has
        // to come before a test constructs it.
        fs::current_path(dir.path);
        target = SDL_CreateSurface(64, 64, SDL_PIXELFORMAT_RGBA32);
        // The software renderer draws into target and needs no window. It keeps using that
        // surface, so target has to outlive it, hence the order in the destructor.
        renderer = SDL_CreateSoftwareRenderer(target);
    }
    ~AssetTree() {
        SDL_DestroyRenderer(renderer);
        SDL_DestroySurface(target);
        fs::current_path(previous);
    }
};

TEST(AssetSet, LoadsRequiredFilesAndLeavesMissingOptionalOnesEmpty) {
    AssetTree tree;
    ASSERT_NE(tree.renderer, nullptr) << SDL_GetError();
    fs::remove(tree.dir / "assets/ui/loading/lunar_outpost.png");
    // Declared after tree and therefore destroyed before it, while the renderer that its textures
    // belong to still exists.
    Assets assets(tree.renderer);
    EXPECT_NE(assets.industrialAtlas, nullptr);
    EXPECT_NE(assets.titleBackground, nullptr);
    EXPECT_NE(assets.loadingArt[0], nullptr);
    // Slot 2 is the picture removed above. The tree writes every loading picture, so a gap has to
    // be made by deleting one.
    EXPECT_EQ(assets.loadingArt[2], nullptr);
    EXPECT_EQ(assets.fontChars, " !\"#ABC");
    EXPECT_NE(assets.skinTorso[7], nullptr);  // neopack
    EXPECT_EQ(assets.skinLegs[7], nullptr);
    EXPECT_EQ(assets.operativeSheet, nullptr);
    EXPECT_EQ(assets.wardenPrime, nullptr);

    // Each query starts from a value other than the expected one: NONE before ADD, ADD before
    // BLEND, LINEAR before NEAREST. A call that left the variable untouched would fail the
    // comparison.
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    ASSERT_TRUE(SDL_GetTextureBlendMode(assets.lightRadial, &mode));
    EXPECT_EQ(mode, SDL_BLENDMODE_ADD);
    ASSERT_TRUE(SDL_GetTextureBlendMode(assets.fogB, &mode));
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
    SDL_ScaleMode scale = SDL_SCALEMODE_LINEAR;
    ASSERT_TRUE(SDL_GetTextureScaleMode(assets.hud, &scale));
    EXPECT_EQ(scale, SDL_SCALEMODE_NEAREST);
}

TEST(AssetSet, EveryRequiredTextureFailsWithItsPath) {
    for (const char* path : {"assets/tiles/industrial_atlas.png", "assets/fx/fog_b.png", "assets/ui/font.png",
                             "assets/ui/title_background.png"}) {
        SCOPED_TRACE(path);
        // A fresh tree for each path, so that exactly one required file is missing each time and
        // the message can only name that one.
        AssetTree tree;
        fs::remove(tree.dir / path);
        try {
            Assets assets(tree.renderer);
            ADD_FAILURE() << "construction should fail";
        } catch (const std::runtime_error& error) {
            const std::string expected = std::string("IMG_LoadTexture failed for ") + path + ": ";
            // With a start position of 0, rfind can match only at the beginning, so a result of 0
            // means that the message starts with the expected text.
            EXPECT_EQ(std::string(error.what()).rfind(expected, 0), 0u) << error.what();
            EXPECT_GT(std::string(error.what()).size(), expected.size());  // the SDL reason follows
        }
    }
}

TEST(AssetSet, GlyphListMustExistAndHoldALine) {
    // An empty file, a file whose first line is empty, and nullptr for no file at all. All three
    // must end in the same message.
    const char* const contents[] = {"", "\n", nullptr};
    for (const char* content : contents) {
        AssetTree tree;
        if (content == nullptr) {
            fs::remove(tree.dir / "data/font_chars.txt");
        } else {
            test::writeFile(tree.dir / "data/font_chars.txt", content);
        }
        try {
            Assets assets(tree.renderer);
            ADD_FAILURE() << "construction should fail";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "data/font_chars.txt missing or empty");
        }
    }
}

TEST(AssetSet, ShippedTreeHasEveryFileTheSetLoads) {
    // Looks at the source tree without building Assets, so it needs no renderer and leaves the
    // working directory alone.
    const fs::path root = test::sourceDir();
    for (const char* path : REQUIRED_TEXTURES) EXPECT_TRUE(fs::exists(root / path)) << path;
    const std::string prefixes[] = {"assets/ui/requisition/", "assets/characters/skins_full/"};
    for (const char* name : REQUISITION_FILES) EXPECT_TRUE(fs::exists(root / (prefixes[0] + name + ".png"))) << name;
    for (const char* name : SKIN_FILES) EXPECT_TRUE(fs::exists(root / (prefixes[1] + name + ".png"))) << name;
    for (const char* name : LUNAR_ENEMY_FILES) {
        EXPECT_TRUE(fs::exists(root / (std::string("assets/enemies/lunar/") + name + ".png"))) << name;
    }
    EXPECT_TRUE(fs::exists(root / "assets/characters/master/operative_production_4dir.png"));
    const std::string chars = test::readFile(root / "data/font_chars.txt");
    ASSERT_FALSE(chars.empty());
    // The characters from 0x20 to 0x7E number 126 - 32 + 1 = 95. Without a newline, find gives
    // npos and substr takes the whole text.
    EXPECT_EQ(chars.substr(0, chars.find('\n')).size(), 95u);  // printable ASCII, one cell each
}

}  // namespace
}  // namespace vn
