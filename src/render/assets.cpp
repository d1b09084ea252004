/*
 * Loads the game's textures into the members of Assets and releases them again. The constructor
 * runs through fixed paths in order, taking required textures through loadTexture, which throws,
 * and optional ones through loadTextureOptional, which leaves null; both go through
 * loadWithSettings. Each texture is stored in its member as soon as it is loaded, so destroyAll
 * can release a partial set after a throw as well as the full set at destruction. Code that draws
 * an optional texture has to allow for null.
 */
#include "render/assets.h"

#include <fstream>
#include <stdexcept>

#include <SDL3_image/SDL_image.h>

namespace vn {
namespace {

SDL_Texture* loadWithSettings(SDL_Renderer* renderer, const char* path, unsigned blendMode) {
    SDL_Texture* texture = IMG_LoadTexture(renderer, path);
    if (texture == nullptr) return nullptr;
    // Nearest sampling keeps pixel edges hard when the texture is drawn larger, where linear
    // filtering would blur them.
    SDL_SetTextureScaleMode(texture, SDL_SCALEMODE_NEAREST);
    // The number is cast unchecked, so callers must pass values that match SDL's own blend mode
    // bits.
    SDL_SetTextureBlendMode(texture, static_cast<SDL_BlendMode>(blendMode));
    return texture;
}

// Callers pass c_str() of the returned temporary straight into a load call; it lives until that
// full expression ends, so the pointer must not be kept. For example, "assets/ui/loading/",
// "safe_room" and ".png" give "assets/ui/loading/safe_room.png".
std::string joined(const char* folder, const char* name, const char* ending) {
    return std::string(folder) + name + ending;
}

}  // namespace

SDL_Texture* loadTexture(SDL_Renderer* renderer, const char* path, unsigned blendMode) {
    SDL_Texture* texture = loadWithSettings(renderer, path, blendMode);
    if (texture == nullptr) {
        // The error text is read at once, before another SDL call can replace it.
        throw std::runtime_error(std::string("IMG_LoadTexture failed for ") + path + ": " + SDL_GetError());
    }
    return texture;
}

SDL_Texture* loadTextureOptional(SDL_Renderer* renderer, const char* path, unsigned blendMode) {
    return loadWithSettings(renderer, path, blendMode);
}

Assets::Assets(SDL_Renderer* renderer) {
    // fontChars stays empty and every texture pointer null in this case, and the destructor then
    // has nothing to release.
    if (renderer == nullptr) return;
    // A throw from a constructor skips the destructor, so the partial set is released here.
    try {
        industrialAtlas = loadTexture(renderer, "assets/tiles/industrial_atlas.png", TEXTURE_BLEND);
        lunarAtlas = loadTexture(renderer, "assets/tiles/lunar_atlas.png", TEXTURE_BLEND);
        lunarProps = loadTexture(renderer, "assets/tiles/lunar_props.png", TEXTURE_BLEND);
        industrialEmissive = loadTexture(renderer, "assets/tiles/industrial_emissive.png", TEXTURE_ADDITIVE);
        safeRoomAtlas = loadTexture(renderer, "assets/tiles/safe_room_atlas.png", TEXTURE_BLEND);
        safeRoomEmissive = loadTexture(renderer, "assets/tiles/safe_room_emissive.png", TEXTURE_ADDITIVE);
        playerLegs = loadTexture(renderer, "assets/characters/player_legs.png", TEXTURE_BLEND);
        playerTorso = loadTexture(renderer, "assets/characters/player_torso.png", TEXTURE_BLEND);
        playerWeapons = loadTexture(renderer, "assets/weapons/player_weapons.png", TEXTURE_BLEND);
        exoticWeapons = loadTexture(renderer, "assets/weapons/exotic_weapons.png", TEXTURE_BLEND);
        enemyInfected = loadTexture(renderer, "assets/enemies/infected.png", TEXTURE_BLEND);
        enemyRunner = loadTexture(renderer, "assets/enemies/runner.png", TEXTURE_BLEND);
        enemySpitter = loadTexture(renderer, "assets/enemies/spitter.png", TEXTURE_BLEND);
        enemyStalker = loadTexture(renderer, "assets/enemies/stalker.png", TEXTURE_BLEND);
        enemyBrute = loadTexture(renderer, "assets/enemies/brute.png", TEXTURE_BLEND);
        enemyCrawler = loadTexture(renderer, "assets/enemies/crawler.png", TEXTURE_BLEND);
        enemyCrawlerNest = loadTexture(renderer, "assets/enemies/crawler_nest.png", TEXTURE_BLEND);
        fxAtlas = loadTexture(renderer, "assets/fx/fx_atlas.png", TEXTURE_BLEND);
        goreAtlas = loadTexture(renderer, "assets/fx/gore_atlas.png", TEXTURE_BLEND);
        grenadeFx = loadTexture(renderer, "assets/fx/grenade_fx.png", TEXTURE_BLEND);
        shadowBlob = loadTexture(renderer, "assets/fx/shadow_blob.png", TEXTURE_BLEND);
        objectAo = loadTexture(renderer, "assets/fx/object_ao.png", TEXTURE_BLEND);
        lightRadial = loadTexture(renderer, "assets/fx/light_radial.png", TEXTURE_ADDITIVE);
        vignette = loadTexture(renderer, "assets/fx/vignette.png", TEXTURE_BLEND);
        fogA = loadTexture(renderer, "assets/fx/fog_a.png", TEXTURE_BLEND);
        fogB = loadTexture(renderer, "assets/fx/fog_b.png", TEXTURE_BLEND);
        hud = loadTexture(renderer, "assets/ui/hud.png", TEXTURE_BLEND);
        font = loadTexture(renderer, "assets/ui/font.png", TEXTURE_BLEND);
        bullets = loadTexture(renderer, "assets/weapons/bullets.png", TEXTURE_BLEND);
        worldItems = loadTexture(renderer, "assets/weapons/world_items.png", TEXTURE_BLEND);
        shieldModules = loadTexture(renderer, "assets/items/shield_modules.png", TEXTURE_BLEND);
        titleBackground = loadTexture(renderer, "assets/ui/title_background.png", TEXTURE_BLEND);
        // The index ties each picture to its name in LOADING_ART_FILES, so a file that fails to
        // load leaves a null at its own place and does not shift the others.
        for (std::size_t i = 0; i < loadingArt.size(); ++i) {
            loadingArt[i] = loadTextureOptional(
                renderer, joined("assets/ui/loading/", LOADING_ART_FILES[i], ".png").c_str(), TEXTURE_BLEND);
        }

        // Only the first line is used. Binary mode passes its bytes through untranslated, so a
        // carriage return before the line break would become part of fontChars.
        std::ifstream chars("data/font_chars.txt", std::ios::binary);
        if (!chars || !std::getline(chars, fontChars) || fontChars.empty()) {
            throw std::runtime_error("data/font_chars.txt missing or empty");
        }

        for (std::size_t i = 0; i < requisitionIcons.size(); ++i) {
            requisitionIcons[i] = loadTextureOptional(
                renderer, joined("assets/ui/requisition/", REQUISITION_FILES[i], ".png").c_str(), TEXTURE_BLEND);
        }
        // Torso and legs load independently, so a skin can end up with one and not the other. The
        // loop runs to the length of SKIN_FILES, so skinTorso and skinLegs must be at least as
        // long as that list.
        for (std::size_t i = 0; i < SKIN_FILES.size(); ++i) {
            skinTorso[i] = loadTextureOptional(
                renderer, joined("assets/characters/skins/", SKIN_FILES[i], "_torso.png").c_str(), TEXTURE_BLEND);
            skinLegs[i] = loadTextureOptional(
                renderer, joined("assets/characters/skins/", SKIN_FILES[i], "_legs.png").c_str(), TEXTURE_BLEND);
        }
        operativeSheet = loadTextureOptional(renderer, "assets/characters/master/operative_production_4dir.png",
                                             TEXTURE_BLEND);
        // Uses the same name order as the torso and legs, so one index means the same skin in all
        // three arrays.
        for (std::size_t i = 0; i < skinFull.size(); ++i) {
            skinFull[i] = loadTextureOptional(
                renderer, joined("assets/characters/skins_full/", SKIN_FILES[i], ".png").c_str(), TEXTURE_BLEND);
        }
        for (std::size_t i = 0; i < lunarEnemies.size(); ++i) {
            lunarEnemies[i] = loadTextureOptional(
                renderer, joined("assets/enemies/lunar/", LUNAR_ENEMY_FILES[i], ".png").c_str(), TEXTURE_BLEND);
        }
        wardenPrime = loadTextureOptional(renderer, "assets/enemies/bosses/warden_prime.png", TEXTURE_BLEND);
        lunarSentinel = loadTextureOptional(renderer, "assets/enemies/bosses/lunar_sentinel.png", TEXTURE_BLEND);
    } catch (...) {
        // Anything thrown above lands here, including the missing glyph line, by which time the
        // required textures and loading art are already held.
        destroyAll();
        // A bare throw passes on the original exception with its type and message.
        throw;
    }
}

Assets::~Assets() { destroyAll(); }

// Runs from both the destructor and the constructor's catch. Null members are skipped and released
// ones set to null, so it works on a partial set and a second run does nothing. SDL frees a
// renderer's textures along with the renderer, so this must run while the renderer still exists.
void Assets::destroyAll() {
    // Takes the pointer by reference so that the member itself becomes null, not a copy of it.
    auto release = [](SDL_Texture*& texture) {
        if (texture != nullptr) SDL_DestroyTexture(texture);
        texture = nullptr;
    };
    // Generic because the arrays differ in length; it walks each one from its last element to its
    // first.
    auto releaseAll = [&](auto& list) {
        for (auto it = list.rbegin(); it != list.rend(); ++it) release(*it);
    };
    // Reverse of the load order.
    release(lunarSentinel);
    release(wardenPrime);
    releaseAll(lunarEnemies);
    releaseAll(skinFull);
    release(operativeSheet);
    // The test compares before it decrements, so with 13 skins the body sees 12 down to 0 and the
    // unsigned index never wraps inside it. Legs go before torso because they were loaded after
    // it.
    for (std::size_t i = skinTorso.size(); i-- > 0;) {
        release(skinLegs[i]);
        release(skinTorso[i]);
    }
    releaseAll(requisitionIcons);
    releaseAll(loadingArt);
    // Holds the addresses of the members, so release can set them to null through the table. A
    // required texture added to the constructor needs an entry here too, or destroyAll will not
    // release it.
    SDL_Texture** required[] = {&titleBackground, &shieldModules, &worldItems, &bullets, &font, &hud,
                                &fogB, &fogA, &vignette, &lightRadial, &objectAo, &shadowBlob,
                                &grenadeFx, &goreAtlas, &fxAtlas, &enemyCrawlerNest, &enemyCrawler,
                                &enemyBrute, &enemyStalker, &enemySpitter, &enemyRunner, &enemyInfected,
                                &exoticWeapons, &playerWeapons, &playerTorso, &playerLegs,
                                &safeRoomEmissive, &safeRoomAtlas, &industrialEmissive, &lunarProps,
                                &lunarAtlas, &industrialAtlas};
    for (SDL_Texture** texture : required) release(*texture);
}

}  // namespace vn
