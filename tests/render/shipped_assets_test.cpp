// The textures and data files committed under assets/ and data/ satisfy the loader and the
// cell layouts the drawing code samples: every path loads as a picture, atlases are whole
// 32-pixel cells, the item strip has its 24 icons, the bitmap font strip covers its map.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>
#include <SDL3_image/SDL_image.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace vn {
namespace {

// The zero defaults double as the failure value: a picture that can't be loaded reports 0 x 0, and
// the size checks in the tests rely on that.
struct Size {
    int w = 0;
    int h = 0;
};

// Decodes the picture to learn its size in pixels. A load that fails comes back as 0 x 0 and not
// as a test failure, so each caller must have a check that zero can't pass.
Size imageSize(const std::filesystem::path& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return {};
    // The size is copied before the surface is destroyed, since s must not be read afterwards.
    const Size size{s->w, s->h};
    SDL_DestroySurface(s);
    return size;
}

// Builds the whole list first, then loads every entry from the source directory. The checks are
// EXPECT, not ASSERT, so one run names each bad path instead of stopping at the first.
TEST(ShippedAssets, EveryTexturePathLoads) {
    std::vector<std::string> paths = {
        "assets/tiles/industrial_atlas.png", "assets/tiles/safe_room_atlas.png",
        "assets/tiles/safe_room_emissive.png", "assets/tiles/lunar_atlas.png", "assets/tiles/lunar_props.png",
        "assets/ui/font_gl.png", "assets/ui/hud.png", "assets/ui/title_background.png",
        "assets/weapons/world_items.png", "assets/weapons/player_weapons.png", "assets/fx/gore_atlas.png",
        "assets/fx/fx_atlas.png", "assets/fx/fog_a.png", "assets/fx/fog_b.png", "assets/fx/light_radial.png",
        "assets/fx/fire_sheet.png", "assets/fx/vignette.png", "assets/characters/master/operative_4dir.png",
        "assets/characters/player_legs.png", "assets/characters/player_torso.png",
        "assets/enemies/bosses/warden_prime.png", "assets/enemies/bosses/lunar_sentinel.png"};
    for (const char* n : {"safe_room", "warehouse_13", "lunar_outpost", "derelict_ship", "undercity_vault",
                          "infected_world"})
        paths.push_back(std::string("assets/ui/loading/") + n + ".png");
    for (const char* s : {"cleaner_mk3", "fireteam_elite", "veteran_rig", "first_contact", "purge_veteran",
                          "purge_hunter", "nebula_visor", "neopack", "blood_raven", "warden_breaker",
                          "lunar_outpost", "tessark_expert", "alpha_tester"}) {
        // A skin is three pictures, one full figure and separate legs and torso. The 13 names here
        // therefore add 39 paths, and a new skin needs all three files.
        paths.push_back(std::string("assets/characters/skins_full/") + s + ".png");
        paths.push_back(std::string("assets/characters/skins/") + s + "_legs.png");
        paths.push_back(std::string("assets/characters/skins/") + s + "_torso.png");
    }
    for (const char* e : {"infected", "runner", "spitter", "stalker", "brute", "crawler", "crawler_nest"})
        paths.push_back(std::string("assets/enemies/") + e + ".png");
    // Not the same names as the list above: this folder has husk and nest where the other has
    // infected and crawler_nest.
    for (const char* e : {"husk", "runner", "spitter", "stalker", "brute", "crawler", "nest"})
        paths.push_back(std::string("assets/enemies/lunar/") + e + ".png");

    const auto root = test::sourceDir();
    for (const auto& p : paths) {
        const Size s = imageSize(root / p);
        EXPECT_GT(s.w, 0) << p << ": " << SDL_GetError();
        EXPECT_GT(s.h, 0) << p;
    }
}

TEST(ShippedAssets, AtlasesAreWholeCellsWithTheCellsTheDrawingReads) {
    struct Case {
        const char* path;
        int cellW, cellH;
        int minCells;  // highest cell index read, plus one
    };
    const std::vector<Case> cases = {
        {"assets/tiles/industrial_atlas.png", 32, 32, 88},  // object codes up to 83, floor 87
        {"assets/tiles/safe_room_atlas.png", 32, 32, 11},   // floor tiles and posters 8..10
        {"assets/tiles/lunar_props.png", 32, 32, 24},       // prop faces 0..23
        {"assets/tiles/lunar_atlas.png", 32, 32, 2},
        {"assets/fx/gore_atlas.png", 32, 32, 11},           // decal kinds
        {"assets/weapons/world_items.png", 32, 32, 24},     // item icons 0..23
    };
    const auto root = test::sourceDir();
    for (const auto& c : cases) {
        const Size s = imageSize(root / c.path);
        EXPECT_EQ(s.w % c.cellW, 0) << c.path;
        EXPECT_EQ(s.h % c.cellH, 0) << c.path;
        // This also catches a picture that failed to load. Its 0 x 0 passes both remainder checks,
        // as 0 % 32 is 0, but gives 0 cells. A 256 x 352 atlas would give 8 x 11 = 88 cells, just
        // enough for the first case.
        EXPECT_GE((s.w / c.cellW) * (s.h / c.cellH), c.minCells) << c.path;
    }
    // The item icons form one horizontal strip.
    EXPECT_EQ(imageSize(root / "assets/weapons/world_items.png").h, 32);
    // Mist layers are sampled as their 256 x 256 origin square.
    for (const char* fog : {"assets/fx/fog_a.png", "assets/fx/fog_b.png"}) {
        const Size s = imageSize(root / fog);
        EXPECT_GE(s.w, 256) << fog;
        EXPECT_GE(s.h, 256) << fog;
    }
}

TEST(ShippedAssets, BitmapFontStripCoversItsCharacterMap) {
    const auto root = test::sourceDir();
    const std::string text = test::readFile(root / "data/font_gl_chars.txt");
    // Only the first line is the map. Without a line break find returns npos and substr takes the
    // whole text.
    const std::string first = text.substr(0, text.find('\n'));
    std::string printable;
    // The 95 printable ASCII characters, from space (32) to tilde (126), in code order. The map
    // must match exactly, so a missing, extra or swapped character fails.
    for (int c = 32; c <= 126; ++c) printable.push_back(static_cast<char>(c));
    EXPECT_EQ(first, printable);
    const Size s = imageSize(root / "assets/ui/font_gl.png");
    EXPECT_EQ(s.h, 18);
    // Each character takes 12 pixels of the strip, so 95 of them need at least 1140. A wider
    // picture is accepted, while the height above must be exactly 18.
    EXPECT_GE(s.w, 12 * static_cast<int>(first.size()));
}

}  // namespace
}  // namespace vn
