// Shared pieces of the renderer's display tests: SDL video for the suite, a temporary install
// tree of tiny PNG files laid out as the asset set expects, and a scoped working directory
// (the renderer reads "assets/" and "data/" relative to it).
#pragma once

#include <gtest/gtest.h>

#include <SDL3/SDL.h>
#include <SDL3_image/SDL_image.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "test_support.h"

namespace vn::test {

inline const char* const DEJAVU_SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Every texture path of the asset set, required and optional.
inline std::vector<std::string> allAssetPaths() {
    std::vector<std::string> paths = {
        "assets/tiles/industrial_atlas.png", "assets/tiles/safe_room_atlas.png",
        "assets/tiles/safe_room_emissive.png", "assets/tiles/lunar_atlas.png",
        "assets/tiles/lunar_props.png", "assets/ui/font_gl.png", "assets/ui/hud.png",
        "assets/ui/title_background.png", "assets/weapons/world_items.png",
        "assets/weapons/player_weapons.png", "assets/fx/gore_atlas.png", "assets/fx/fx_atlas.png",
        "assets/fx/fog_a.png", "assets/fx/fog_b.png", "assets/fx/light_radial.png",
        "assets/fx/fire_sheet.png", "assets/fx/vignette.png",
        "assets/characters/master/operative_4dir.png", "assets/characters/player_legs.png",
        "assets/characters/player_torso.png", "assets/enemies/bosses/warden_prime.png",
        "assets/enemies/bosses/lunar_sentinel.png",
    };
    for (const char* name : {"safe_room", "warehouse_13", "lunar_outpost", "derelict_ship", "undercity_vault",
                             "infected_world"}) {
        paths.push_back(std::string("assets/ui/loading/") + name + ".png");
    }
    for (const char* skin : {"cleaner_mk3", "fireteam_elite", "veteran_rig", "first_contact", "purge_veteran",
                             "purge_hunter", "nebula_visor", "neopack", "blood_raven", "warden_breaker",
                             "lunar_outpost", "tessark_expert", "alpha_tester"}) {
        paths.push_back(std::string("assets/characters/skins_full/") + skin + ".png");
        paths.push_back(std::string("assets/characters/skins/") + skin + "_legs.png");
        paths.push_back(std::string("assets/characters/skins/") + skin + "_torso.png");
    }
    for (const char* enemy : {"infected", "runner", "spitter", "stalker", "brute", "crawler", "crawler_nest"}) {
        paths.push_back(std::string("assets/enemies/") + enemy + ".png");
    }
    for (const char* enemy : {"husk", "runner", "spitter", "stalker", "brute", "crawler", "nest"}) {
        paths.push_back(std::string("assets/enemies/lunar/") + enemy + ".png");
    }
    return paths;
}

// A w x h PNG whose pixel (x, y) is (x*40, y*40, 200, 255 - x - y).
inline void writeTinyPng(const std::filesystem::path& path, int w = 2, int h = 2) {
    std::filesystem::create_directories(path.parent_path());
    SDL_Surface* s = SDL_CreateSurface(w, h, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            row[x * 4 + 0] = static_cast<Uint8>(x * 40);
            row[x * 4 + 1] = static_cast<Uint8>(y * 40);
            row[x * 4 + 2] = 200;
            row[x * 4 + 3] = static_cast<Uint8>(255 - x - y);
        }
    }
    ASSERT_TRUE(IMG_SavePNG(s, path.c_str())) << SDL_GetError();
    SDL_DestroySurface(s);
}

// An install tree with every asset except those in `missing`, and the bitmap font's map.
inline void buildInstallTree(const std::filesystem::path& root, const std::set<std::string>& missing = {},
                             const std::string& fontChars = "ABC\n") {
    for (const auto& path : allAssetPaths()) {
        if (!missing.count(path)) writeTinyPng(root / path);
    }
    std::filesystem::create_directories(root / "data");
    std::ofstream(root / "data" / "font_gl_chars.txt", std::ios::binary) << fontChars;
}

// Runs the test inside another working directory and restores the old one afterwards.
struct ScopedCwd {
    std::filesystem::path previous;
    explicit ScopedCwd(const std::filesystem::path& dir) : previous(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~ScopedCwd() { std::filesystem::current_path(previous); }
    ScopedCwd(const ScopedCwd&) = delete;
    ScopedCwd& operator=(const ScopedCwd&) = delete;
};

// Base fixture: SDL video for the whole suite.
class GlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(SDL_InitSubSystem(SDL_INIT_VIDEO)) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

inline int windowCount() {
    int count = 0;
    SDL_Window** windows = SDL_GetWindows(&count);
    SDL_free(windows);
    return count;
}

}  // namespace vn::test
