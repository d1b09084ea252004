// The 2D texture set the game loads once at start-up on the bootstrap window's SDL renderer,
// with the interface glyph list from "data/font_chars.txt". Paths are relative to the working
// directory (the install folder). A required texture or the glyph line that cannot be loaded
// throws std::runtime_error from the constructor, and every texture loaded so far is released;
// optional textures that fail stay null and are not reported.
#pragma once

#include <array>
#include <string>

#include <SDL3/SDL.h>

namespace vn {

inline constexpr unsigned TEXTURE_BLEND = 1;     // SDL_BLENDMODE_BLEND
inline constexpr unsigned TEXTURE_ADDITIVE = 2;  // SDL_BLENDMODE_ADD

inline constexpr std::array<const char*, 6> LOADING_ART_FILES = {
    "safe_room", "warehouse_13", "lunar_outpost", "derelict_ship", "undercity_vault", "infected_world"};
inline constexpr std::array<const char*, 13> REQUISITION_FILES = {
    "purge_hunter", "warden_breaker", "nebula_visor", "lunar_outpost", "neopack", "blood_raven",
    "tessark_expert", "hunter_drone", "tc_pack_1", "tc_pack_2", "tc_pack_3", "tc_pack_4", "tc_pack_5"};
inline constexpr std::array<const char*, 13> SKIN_FILES = {
    "cleaner_mk3", "fireteam_elite", "veteran_rig", "first_contact", "purge_veteran", "purge_hunter",
    "nebula_visor", "neopack", "blood_raven", "warden_breaker", "lunar_outpost", "tessark_expert",
    "alpha_tester"};
inline constexpr std::array<const char*, 7> LUNAR_ENEMY_FILES = {"husk", "runner", "spitter", "stalker",
                                                                 "brute", "crawler", "nest"};

// Required load: nearest scaling and the blend mode, or std::runtime_error
// "IMG_LoadTexture failed for <path>: <SDL error>".
SDL_Texture* loadTexture(SDL_Renderer* renderer, const char* path, unsigned blendMode);
// The same load; null on failure, nothing reported.
SDL_Texture* loadTextureOptional(SDL_Renderer* renderer, const char* path, unsigned blendMode);

struct Assets {
    SDL_Texture* industrialAtlas = nullptr;
    SDL_Texture* lunarAtlas = nullptr;
    SDL_Texture* lunarProps = nullptr;
    SDL_Texture* industrialEmissive = nullptr;
    SDL_Texture* safeRoomAtlas = nullptr;
    SDL_Texture* safeRoomEmissive = nullptr;
    SDL_Texture* playerLegs = nullptr;
    SDL_Texture* playerTorso = nullptr;
    SDL_Texture* playerWeapons = nullptr;
    SDL_Texture* exoticWeapons = nullptr;
    SDL_Texture* enemyInfected = nullptr;
    SDL_Texture* enemyRunner = nullptr;
    SDL_Texture* enemySpitter = nullptr;
    SDL_Texture* enemyStalker = nullptr;
    SDL_Texture* enemyBrute = nullptr;
    SDL_Texture* enemyCrawler = nullptr;
    SDL_Texture* enemyCrawlerNest = nullptr;
    SDL_Texture* fxAtlas = nullptr;
    SDL_Texture* goreAtlas = nullptr;
    SDL_Texture* grenadeFx = nullptr;
    SDL_Texture* shadowBlob = nullptr;
    SDL_Texture* objectAo = nullptr;
    SDL_Texture* lightRadial = nullptr;
    SDL_Texture* vignette = nullptr;
    SDL_Texture* fogA = nullptr;
    SDL_Texture* fogB = nullptr;
    SDL_Texture* hud = nullptr;
    SDL_Texture* font = nullptr;
    SDL_Texture* bullets = nullptr;
    SDL_Texture* worldItems = nullptr;
    SDL_Texture* shieldModules = nullptr;
    SDL_Texture* titleBackground = nullptr;
    std::array<SDL_Texture*, 6> loadingArt{};
    std::array<SDL_Texture*, 13> requisitionIcons{};
    std::array<SDL_Texture*, 13> skinTorso{};
    std::array<SDL_Texture*, 13> skinLegs{};
    SDL_Texture* operativeSheet = nullptr;
    std::array<SDL_Texture*, 13> skinFull{};
    std::array<SDL_Texture*, 7> lunarEnemies{};
    SDL_Texture* wardenPrime = nullptr;
    SDL_Texture* lunarSentinel = nullptr;
    std::string fontChars;

    // No renderer (a windowless game): nothing is loaded.
    explicit Assets(SDL_Renderer* renderer);
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

private:
    void destroyAll();
};

}  // namespace vn
