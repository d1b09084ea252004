// The last step of a run frame: status and shield, the outpost airlock and ascent, the downed
// check, pickups, gib physics, effect ageing, ambience and the extraction beacon and portal.
// The steps other code owns are reached through the hooks, in frame order.
#pragma once

#include <functional>

#include "game/rules/enemies/enemy_effects.h"
#include "game/rules/game_state.h"

namespace vn {

struct PostCombatHooks {
    std::function<void(float)> updatePlayerStatus;
    std::function<void(float)> updateLunarArenaHazards;
    std::function<void(float)> updateShield;
    std::function<void(float)> updatePickups;
    std::function<void(Vec2, float, int, float)> addBloodDecal;  // pos, size, kind, alpha
    std::function<void(float)> updateFx;
    std::function<void(float)> updateAmbientAudio;
    std::function<void(TravelTarget, bool)> beginTravel;
    std::function<void(Sfx, Vec2, float, float)> playWorldSfx;  // sfx, pos, volume, pitch
};

struct PostCombatScene {
    GameplayCoreState& core;
    DragState& drag;  // the airlock's walk-through closes the pack, ending its drag
    MissionRuntimeState& mission;
    CombatLoadoutState& combatLoadout;
    OnlineRuntimeState& online;
    bool& playerDowned;
    int goreLevel = 3;      // AppSettings::goreLevel as stored
    SoundPlayer playSound;  // empty: silent
    PostCombatHooks hooks;
};

// Gravity and the bounce rule of a flying gib.
inline constexpr float GIB_GRAVITY = 185.0f;
inline constexpr float GIB_BOUNCE_MIN_FALL_SPEED = 34.0f;

// One run frame of the post-combat flow.
// The banner of an operative just downed: offline the recovery, online the give-up, with the
// party revive promised only while a partner who can give one is there.
const char* downedBanner(const OnlineRuntimeState& online);
// A downed card already shown follows who can revive now: a partner who fell or left since takes
// the promise of a party revive with it, one who came back brings it back.
void followDownedBanner(GameplayCoreState& core, const OnlineRuntimeState& online);

void updateRuntimePostCombat(PostCombatScene& s, float dt);

}  // namespace vn
