// The game's members over the firearm rules: each builds the context and calls the rule.
#include "game/game.h"
#include "game/room/economy_game.h"
#include "game/requests/key_names_game.h"
#include "game/rules/combat/weapons.h"

namespace vn {

namespace {

// Gives the firearm rules access to the game by building a fresh WeaponContext for each call. The
// context refers to the live state groups and carries callbacks for sound, key names and the
// special weapons, so rule changes land directly in the Game and nothing needs copying back.
// Queries such as magSize need only the profile and skip the context.
WeaponContext weaponContextOf(Game& g) {
    // Skin 0 is used without a signed-in character, so customization left in the client is not
    // applied.
    const int skin = signedInWithCharacter(g.onlineClient) ? g.onlineClient.customization.weaponSkinId : 0;
    return WeaponContext{
        g.core,
        g.combatLoadout,
        g.online,
        g.frontend.settings,
        skin,
        [&g](Sfx sfx, float volume, float pan, float pitch) { g.audio.play(sfx, volume, pan, pitch); },
        [&g](KeyAction action) { return g.keyName(action); },
        [&g](float dt, bool firing) { g.updateExoticWeapon(dt, firing); },
        [&g] { g.reloadFlamer(); },
    };
}

}  // namespace

void Game::updateRuntimeWeapons(float dt, bool firePressed) {
    WeaponContext w = weaponContextOf(*this);
    vn::updateRuntimeWeapons(w, dt, firePressed);
}

void Game::fire() {
    WeaponContext w = weaponContextOf(*this);
    vn::fire(w);
}

int Game::magSize(int slot) const { return vn::magSize(core.profile, slot); }

void Game::reload() {
    WeaponContext w = weaponContextOf(*this);
    vn::reload(w);
}

void Game::selectWeapon(int slot) {
    WeaponContext w = weaponContextOf(*this);
    vn::selectWeapon(w, slot);
}

int Game::installedModulePower(int weapon, int modSlot) const {
    return vn::installedModulePower(core.profile, weapon, modSlot);
}

}  // namespace vn
