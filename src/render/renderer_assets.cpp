// Texture loading, the asset set with its required and optional slots, and the texture choice
// for operative skins and enemy kinds.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include <SDL3/SDL_opengl.h>
#include <SDL3_image/SDL_image.h>

#include "core/enemy_codes.h"
#include "render/renderer3d_gl.h"

namespace vn {

namespace {

// Pairs a skin id with its index in the skinFull, skinLegs and skinTorso arrays; the ids have
// gaps, so they cannot serve as indices themselves.
struct SkinIdSlot {
    int skinId;
    int slot;
};

// Each slot must stay within 0 to 12 and follow the order of the skins list in ensureAssets: id
// 103 gives slot 2, which is veteran_rig. Two ids may share a slot, as 207 and 211 do with slot
// 11.
constexpr SkinIdSlot SKIN_ID_SLOTS[] = {
    {101, 0}, {102, 1}, {103, 2},  {104, 3},  {105, 4},  {201, 5},  {202, 6},
    {203, 7}, {204, 8}, {205, 9},  {206, 10}, {207, 11}, {211, 11}, {212, 12},
    {901, 12},
};

// A file that cannot be opened and an empty first line both give an empty string, which
// ensureAssets treats as a missing font map. Binary mode leaves the bytes untranslated, so a
// carriage return before the newline would stay in the result.
std::string readFirstLine(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    if (in) std::getline(in, line, '\n');
    return line;
}

}  // namespace

// Returns -1 for an id that is not in the table, so callers must test the sign before indexing
// with the result.
int skinSlotForId(int skinId) {
    for (const auto& entry : SKIN_ID_SLOTS) {
        if (entry.skinId == skinId) return entry.slot;
    }
    return -1;
}

// Needs a current OpenGL context. Failure shows only as a texture with id 0, so callers test the
// id; optional merely decides whether lastError and stderr are written. On success the new texture
// is still bound to GL_TEXTURE_2D.
Renderer3DGL::GLTexture Renderer3DGL::loadTexture(const char* path, bool optional) {
    auto fail = [&](const char* prefix) {
        if (!optional) {
            lastError = std::string(prefix) + path + " // " + SDL_GetError();
            std::fprintf(stderr, "%s\n", lastError.c_str());
        }
        return GLTexture{};
    };
    SDL_Surface* loaded = IMG_Load(path);
    if (!loaded) return fail("OpenGL texture load failed: ");
    // On a little-endian machine this format lies in memory as the bytes R, G, B, A, which is what
    // GL_RGBA with GL_UNSIGNED_BYTE reads.
    SDL_Surface* rgba = SDL_ConvertSurface(loaded, SDL_PIXELFORMAT_ABGR8888);
    SDL_DestroySurface(loaded);
    if (!rgba) return fail("OpenGL texture convert failed: ");

    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Only level 0 is uploaded, and OpenGL's default minifying filter expects mipmaps, so without
    // this line the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows are handed over tightly packed; a padded surface pitch is repacked first so the
    // upload never reads past a row into padding or past the end of the pixels.
    const int w = rgba->w;
    const int h = rgba->h;
    const int rowBytes = w * 4;
    // A surface 30 pixels wide has 120 bytes per row; with a pitch of 128 it takes the repacking
    // branch, where row 2 is copied from offset 256 to offset 240.
    if (rgba->pitch == rowBytes) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    } else {
        std::string packed(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(h), '\0');
        for (int y = 0; y < h; ++y) {
            SDL_memcpy(packed.data() + static_cast<std::size_t>(y) * rowBytes,
                       static_cast<const char*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                       static_cast<std::size_t>(rowBytes));
        }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, packed.data());
    }
    // glTexImage2D has copied the pixels by the time it returns, so the surface can go.
    SDL_DestroySurface(rgba);
    return GLTexture{name, w, h};
}

// Loads everything once. Failure of a checked asset returns false with assetsLoaded still unset,
// so the next call starts again from the first atlas.
bool Renderer3DGL::ensureAssets() {
    static const char* const loadingArtFiles[6] = {"safe_room",     "warehouse_13",    "lunar_outpost",
                                                   "derelict_ship", "undercity_vault", "infected_world"};
    static const char* const skins[13] = {"cleaner_mk3",    "fireteam_elite", "veteran_rig",   "first_contact",
                                          "purge_veteran",  "purge_hunter",   "nebula_visor",  "neopack",
                                          "blood_raven",    "warden_breaker", "lunar_outpost", "tessark_expert",
                                          "alpha_tester"};
    // The position in this list is the kind value that enemyTexture indexes with, so the order
    // must follow EnemyType.
    static const char* const enemies[7] = {"infected", "runner",  "spitter",     "stalker",
                                           "brute",    "crawler", "crawler_nest"};
    static const char* const lunarEnemies[7] = {"husk", "runner", "spitter", "stalker", "brute", "crawler", "nest"};

    auto required = [&](const std::string& path) { return loadTexture(path.c_str(), false); };
    auto optionalTexture = [&](const std::string& path) { return loadTexture(path.c_str(), true); };

    if (assetsLoaded) return true;

    industrialAtlas = required("assets/tiles/industrial_atlas.png");
    if (industrialAtlas.id == 0) return false;

    safeRoomAtlas = required("assets/tiles/safe_room_atlas.png");
    safeRoomEmissive = optionalTexture("assets/tiles/safe_room_emissive.png");
    lunarAtlas = required("assets/tiles/lunar_atlas.png");
    lunarProps = required("assets/tiles/lunar_props.png");
    // Tested together after all three loads, so every missing one is reported to stderr in the
    // same run; lastError keeps only the last.
    if (safeRoomAtlas.id == 0 || lunarAtlas.id == 0 || lunarProps.id == 0) return false;

    // The image font is loaded only when the system font atlas cannot be built. Either way
    // uiFontTexture must end up with a nonzero id to pass the check further down.
    if (!buildSystemUiFontAtlas()) {
        uiFontTexture = required("assets/ui/font_gl.png");
        if (uiFontTexture.id != 0) {
            // Replaces the nearest filtering that loadTexture sets.
            glBindTexture(GL_TEXTURE_2D, uiFontTexture.id);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        }
        systemFontReady = false;
    }

    hudTexture = optionalTexture("assets/ui/hud.png");
    titleBackground = optionalTexture("assets/ui/title_background.png");
    for (int i = 0; i < 6; ++i) {
        loadingArt[i] = optionalTexture(std::string("assets/ui/loading/") + loadingArtFiles[i] + ".png");
    }

    worldItems = required("assets/weapons/world_items.png");
    playerWeapons = required("assets/weapons/player_weapons.png");
    goreAtlas = required("assets/fx/gore_atlas.png");
    fxAtlas = optionalTexture("assets/fx/fx_atlas.png");
    fogA = optionalTexture("assets/fx/fog_a.png");
    fogB = optionalTexture("assets/fx/fog_b.png");
    lightRadial = optionalTexture("assets/fx/light_radial.png");
    fireSheet = optionalTexture("assets/fx/fire_sheet.png");
    vignette = optionalTexture("assets/fx/vignette.png");
    if (uiFontTexture.id == 0 || worldItems.id == 0 || playerWeapons.id == 0 || goreAtlas.id == 0) {
        return false;
    }

    // The character map must belong to the atlas in use, so it follows the same choice as the font
    // texture above.
    if (systemFontReady) {
        fontCharMap = systemFontCharMap();
    } else {
        fontCharMap = readFirstLine("data/font_gl_chars.txt");
        if (fontCharMap.empty()) {
            lastError = "OpenGL HUD font map missing: data/font_gl_chars.txt";
            return false;
        }
    }

    operativeSheet = required("assets/characters/master/operative_4dir.png");
    playerLegs = optionalTexture("assets/characters/player_legs.png");
    playerTorso = optionalTexture("assets/characters/player_torso.png");
    if (operativeSheet.id == 0) return false;

    // A missing full sheet is no error, since playerTexture then falls back to operativeSheet.
    for (int i = 0; i < 13; ++i) {
        const std::string skin = skins[i];
        skinFull[i] = optionalTexture("assets/characters/skins_full/" + skin + ".png");
        skinLegs[i] = optionalTexture("assets/characters/skins/" + skin + "_legs.png");
        skinTorso[i] = optionalTexture("assets/characters/skins/" + skin + "_torso.png");
    }
    for (int i = 0; i < 7; ++i) {
        enemyTextures[i] = required(std::string("assets/enemies/") + enemies[i] + ".png");
        if (enemyTextures[i].id == 0) return false;
    }
    for (int i = 0; i < 7; ++i) {
        lunarEnemyTextures[i] = required(std::string("assets/enemies/lunar/") + lunarEnemies[i] + ".png");
        if (lunarEnemyTextures[i].id == 0) return false;
    }
    wardenPrime = optionalTexture("assets/enemies/bosses/warden_prime.png");
    // Required in the sense that its absence is reported, but the boss drawing copes without it.
    lunarSentinel = required("assets/enemies/bosses/lunar_sentinel.png");

    // Set last, so an early return above cannot mark a partial set as loaded.
    assetsLoaded = true;
    return true;
}

// An unknown id gives slot -1, and the sign test stops the lookup before the array is touched. The
// reference points into the renderer's own members, so it must not outlive the renderer.
const Renderer3DGL::GLTexture& Renderer3DGL::playerTexture(int skinId) const {
    const int slot = skinSlotForId(skinId);
    if (slot >= 0 && skinFull[static_cast<std::size_t>(slot)].id != 0) {
        return skinFull[static_cast<std::size_t>(slot)];
    }
    return operativeSheet;
}

// A kind outside the range is clamped to the nearest end, so a bad value draws the first or last
// sheet instead of indexing past the array.
const Renderer3DGL::GLTexture& Renderer3DGL::enemyTexture(int kind) const {
    // One sheet per type up to the nest; the warden boss sheet is kept apart.
    kind = std::clamp(kind, static_cast<int>(EnemyType::Infested), static_cast<int>(EnemyType::CrawlerNest));
    return enemyTextures[static_cast<std::size_t>(kind)];
}

}  // namespace vn
