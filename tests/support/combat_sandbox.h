// A run's fight without a window: the state records the game owns, a room loaded through the
// layout and population rules, and one frame in the main loop's order (movement, weapons, the
// combat step) over the rules, wired as the game wires them. Hit reactions, death gore, drops,
// the operative's damage, the enemy AI with its chase AIs, committed attacks and enemy shots, the
// director, pulses, grenades, blasts and breakables are the rules too; sound is silent. A test
// may watch each blow the operative takes through `onPlayerHurt`, or clear `enemiesAct` to keep
// the enemies standing where the room put them (no AI, no director). Lambdas hold `this`: a sandbox
// stays where it was made.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/online_records.h"
#include "core/settings.h"
#include "game/rules/combat/combat_step.h"
#include "game/rules/combat/combat_wiring.h"
#include "game/rules/enemies/encounter_director.h"
#include "game/rules/enemies/enemy_ai.h"
#include "game/rules/enemies/enemy_ai_scene.h"
#include "game/rules/enemies/enemy_chase.h"
#include "game/rules/enemies/enemy_effects.h"
#include "game/rules/enemies/enemy_projectiles.h"
#include "game/rules/enemies/enemy_steering.h"
#include "game/rules/combat/exotic_weapons.h"
#include "game/rules/combat/explosions.h"
#include "game/rules/combat/grenades.h"
#include "game/rules/game_state.h"
#include "game/rules/items/inventory_ops.h"
#include "game/rules/combat/player_damage.h"
#include "game/rules/combat/player_movement.h"
#include "game/rules/enemies/room_population.h"
#include "game/rules/combat/shield.h"
#include "game/rules/combat/weapons.h"
#include "game/rules/world.h"
#include "game/rules/items/world_loot.h"

namespace vn {

// The records and flags below are all that lasts between calls. The scenes and the wiring are
// built afresh whenever a rule needs them, so a change a test makes to a record, a setting or a
// flag reaches the next call without any refresh. A test normally sets its records, calls
// loadRoom, and then runs frame or combatStep as often as it needs.
struct CombatSandbox {
    // Offline run seed with no extractions and no deaths, and the loot and roll engines' masks.
    static constexpr std::uint32_t OFFLINE_RUN_SEED = 27082677u;
    // Each engine is seeded with the run seed XORed with its own mask, so one run seed gives loot
    // and rolls separate sequences.
    static constexpr std::uint32_t LOOT_SEED_MASK = 0x51A2F1u;
    static constexpr std::uint32_t ROLL_SEED_MASK = 0xB16B00B5u;
    // Where loadRoom puts the operative, in the world units of playerPos.
    static constexpr float WEST_ENTRY_X = 208.0f;
    static constexpr float WEST_ENTRY_Y = 528.0f;

    // loadRoom reads powerNodesOnline and bossDefeated from here to build the layout, so a test
    // that needs another state of the room must set them before loading.
    GameplayCoreState core;
    MissionRuntimeState mission;
    CombatLoadoutState combat;
    OnlineRuntimeState online;
    OnlineMissionState onlineMission;
    FrontendState frontend;
    PvpRuntimeState pvp;
    // Indexed by scancode. holdToward writes the four movement keys, and frame hands the whole
    // array to the movement rule.
    std::array<bool, KEY_STATE_COUNT> keys{};
    // Moves on at the end of frame and nowhere else here; a test that calls combatStep by itself
    // must advance it if the rules should see time pass.
    float clock = 0.0f;
    // Nothing in the sandbox advances this, so it stays at whatever the test last set.
    std::uint64_t nowMs = 0;  // the tick count a level-up records
    bool playerDowned = false;
    // Checked inside the services each time they run, so a test may switch it in the middle of a
    // fight. Enemy shots already in flight keep moving, because their update does not look at it.
    bool enemiesAct = true;
    // Who runs the room's enemies: offline, this game.
    EnemyAuthority authority;
    // Sees every blow before the operative's damage rule takes it: amount, from, knockback, kind.
    std::function<void(int, Vec2, float, DamageKind)> onPlayerHurt;

    // Declaring the copy constructor below removes the implicit default constructor, so it has to
    // be asked for.
    CombatSandbox() = default;
    // Deleting the copy operations also keeps the compiler from adding moves. A copied or moved
    // sandbox could carry callbacks that still change the old one.
    CombatSandbox(const CombatSandbox&) = delete;
    CombatSandbox& operator=(const CombatSandbox&) = delete;

    EnemyScene enemyScene() {
        return EnemyScene{core, mission, combat, online, onlineMission, frontend.settings.goreLevel, {}};
    }

    // Gear stats are worked out from the profile at each build, so equipment changed between two
    // calls counts at once. The callback at the end lets the player's rules hurt enemies, and it
    // builds the enemy damage scene only when it is called.
    PlayerScene playerScene() {
        return PlayerScene{core,  mission, combat, clock, false, 1.0f, frontend.settings.goreLevel, playerDowned,
                           equippedGearVariantStats(core.profile), {},
                           [this](Enemy& e, Vec2 point, int damage, HitZone zone, int source) {
                               EnemyDamageScene s = enemyDamageScene(wiring());
                               vn::damageEnemy(s, e, point, damage, zone, source);
                           }};
    }

    // Ties the combat rules to the sandbox's own records. Building it runs no rule: each service
    // captures this and makes its scene when called. That is what lets the pieces refer to each
    // other, since a scene's callback may ask for the wiring and a service may ask for a scene,
    // without either building the other endlessly.
    CombatWiring wiring() {
        CombatServices s;
        s.playWorldSfx = [this](Sfx sfx, Vec2 pos, float volume, float pitch) {
            EnemyScene e = enemyScene();
            vn::playWorldSfx(e, sfx, pos, volume, pitch);
        };
        // Reads the member at the time of the call, so a test can change the tick count after the
        // wiring was built.
        s.nowMs = [this] { return nowMs; };
        s.applyEnemyHitReaction = [this](Enemy& e, Vec2 point, int damage, HitZone zone, int source, int dealt,
                                         bool critical, bool stealth) {
            EnemyScene scene = enemyScene();
            vn::applyEnemyHitReaction(scene, e, point, damage, zone, source, dealt, critical, stealth);
        };
        s.spawnGoreDeath = [this](const Enemy& e, int source, HitZone zone) {
            EnemyScene scene = enemyScene();
            vn::spawnGoreDeath(scene, e, source, zone);
        };
        s.spawnEnemyDrop = [this](const Enemy& e) { vn::spawnEnemyDrop(core, mission, e); };
        // Goes through the member function rather than straight to the rule, so that onPlayerHurt
        // sees these blows too.
        s.hurtPlayer = [this](int amount, Vec2 from, float knockback, DamageKind kind) {
            hurtPlayer(amount, from, knockback, kind);
        };
        s.shieldMaxEnergy = [this] { return vn::shieldMaxEnergy(core.profile); };
        s.emitShieldImpactFx = [this](int strength) {
            PlayerScene p = playerScene();
            vn::emitShieldImpactFx(p, strength);
        };
        s.startLunarMeltdown = [this] {
            EnemyScene scene = enemyScene();
            vn::startLunarMeltdown(scene);
        };
        // Shots can hit the operative, so this service needs the attack scene, which adds the hurt
        // callback to the plain enemy scene.
        s.updateEnemyProjectiles = [this](float dt) {
            EnemyScene scene = enemyScene();
            EnemyAttackScene a = attackScene(scene);
            vn::updateEnemyProjectiles(a, dt);
        };
        s.damageBreakable = [this](int column, int row, int amount, Vec2 point) {
            damageBreakable(column, row, amount, point);
        };
        s.explodePulse = [this](Vec2 at, float charge, int target) {
            ExplosionScene e = explosionScene();
            vn::explodePulse(e, at, charge, target);
        };
        s.detonateGrenade = [this](const GrenadeProjectile& grenade) {
            GrenadeScene g = grenadeScene();
            vn::detonateGrenade(g, grenade);
        };
        // This guard sits in the service, not in the member function: calling the sandbox's
        // updateEnemies directly runs the AI even while enemiesAct is false.
        s.updateEnemies = [this](float dt) {
            if (enemiesAct) updateEnemies(dt);
        };
        s.updateDirector = [this](float dt) {
            if (!enemiesAct) return;
            EnemyScene scene = enemyScene();
            vn::updateDirector(scene, dt);
        };
        s.activateRoomCombatEvent = [this] {
            EnemyScene scene = enemyScene();
            vn::activateRoomCombatEvent(scene);
        };
        // The records go in by position, so their order must match CombatRecords. The services are
        // moved to avoid copying every function object.
        return CombatWiring{CombatRecords{core, mission, combat, online, frontend, pvp}, std::move(s)};
    }

    // The one way in for damage to the operative from the services, enemy attacks and explosions.
    // The watcher runs first and gets the raw amount, so it sees the operative's state as it was
    // before the blow. Calling an empty std::function throws, hence the test before the call.
    void hurtPlayer(int amount, Vec2 from, float knockback, DamageKind kind) {
        if (onPlayerHurt) onPlayerHurt(amount, from, knockback, kind);
        PlayerScene p = playerScene();
        vn::hurtPlayer(p, amount, from, knockback, kind);
    }

    // Blasts, grenades and the enemy AI deal their damage here. The scene is made from the full
    // wiring, so hit reactions, death gore and drops are connected for these hits as well.
    void damageEnemy(Enemy& e, Vec2 point, int damage, HitZone zone, int source) {
        EnemyDamageScene s = enemyDamageScene(wiring());
        vn::damageEnemy(s, e, point, damage, zone, source);
    }

    // Takes a named scene, since a temporary cannot bind to this parameter. Callers build the
    // enemy scene as a local first and pass it in, which also keeps it alive for as long as the
    // attack scene is used.
    EnemyAttackScene attackScene(EnemyScene& scene) {
        return EnemyAttackScene{scene, [this](int amount, Vec2 from, float knockback, DamageKind kind) {
                                    hurtPlayer(amount, from, knockback, kind);
                                }};
    }

    // The callbacks are matched by position, and several share the same parameter types, so a
    // swapped pair could still compile and misdirect the effects. Damage to enemies and to the
    // operative returns through the sandbox's own functions, and the exotic damage factor is read
    // from the profile when the blast asks for it.
    ExplosionScene explosionScene() {
        return ExplosionScene{
            core,
            mission,
            frontend.settings.goreLevel,
            {},
            [this](Enemy& e, Vec2 point, int damage, HitZone zone, int source) { damageEnemy(e, point, damage, zone, source); },
            [this](Enemy& e, Vec2 dir, float strength, float recoil) {
                EnemyScene scene = enemyScene();
                vn::addEnemyImpact(scene, e, dir, strength, recoil);
            },
            [this](Vec2 pos, int kind, float speed, float reach, bool flagged) {
                EnemyScene scene = enemyScene();
                vn::addGib(scene, pos, kind, speed, reach, flagged);
            },
            [this](Vec2 pos, float size, int kind, float alpha) {
                EnemyScene scene = enemyScene();
                vn::addBloodDecal(scene, pos, size, kind, alpha);
            },
            [this](Sfx sfx, Vec2 pos, float volume, float pitch) {
                EnemyScene scene = enemyScene();
                vn::playWorldSfx(scene, sfx, pos, volume, pitch);
            },
            [this](int amount, Vec2 from, float knockback, DamageKind kind) { hurtPlayer(amount, from, knockback, kind); },
            [this](const ItemStack& stack, Vec2 pos, float scatter) { vn::spawnWorldLoot(core, stack, pos, scatter); },
            [this] { return vn::exoticDamageMul(core.profile); },
        };
    }

    // Shared by the combat services, the grenades and the chase AIs, so a breakable hit by any of
    // them goes through the same explosion rules and can start a blast of its own.
    void damageBreakable(int column, int row, int amount, Vec2 point) {
        ExplosionScene e = explosionScene();
        vn::damageBreakable(e, column, row, amount, point);
    }

    // Grenades come from the run pack; a test that throws none needs no pack.
    GrenadeScene grenadeScene() {
        // Grenades have no blast damage of their own here: the radius callback builds an explosion
        // scene and uses its radial damage, so a grenade hurts enemies and the operative by the
        // same route as other explosions.
        return GrenadeScene{
            core,
            combat,
            mission,
            pvp,
            playerDowned,
            frontend.settings.goreLevel,
            {},
            {},
            [this](Vec2 c, float radius, int damage, int source, bool hurtsPlayer) {
                ExplosionScene e = explosionScene();
                vn::radialDamage(e, c, radius, damage, source, hurtsPlayer);
            },
            [this](int column, int row, int amount, Vec2 point) { damageBreakable(column, row, amount, point); },
            [this](Enemy& e, Vec2 point, int damage, HitZone zone, int source) { damageEnemy(e, point, damage, zone, source); },
        };
    }

    // The chase AIs steer and push out through the enemy AI's own rules.
    ChaseScene chaseScene(EnemyAttackScene& a) {
        // The callbacks capture the sandbox and not the attack scene passed in, and they build
        // their own chain of enemy, attack and AI scene. They therefore hold no reference to a
        // caller's local. The AI scene gets empty hooks, as it serves a single move or push here.
        return ChaseScene{a, clock,
                          [this](Enemy& e, Vec2 target, float speed, float dt) {
                              EnemyScene scene = enemyScene();
                              EnemyAttackScene at = attackScene(scene);
                              EnemyAiScene ai{at, clock, {}};
                              vn::moveEnemyToward(ai, e, target, speed, dt);
                          },
                          [this](Enemy& e) {
                              EnemyScene scene = enemyScene();
                              EnemyAttackScene at = attackScene(scene);
                              EnemyAiScene ai{at, clock, {}};
                              vn::resolveEnemyPlayerOverlap(ai, e);
                          },
                          [this](int tx, int ty, int amount, Vec2 hitPos) { damageBreakable(tx, ty, amount, hitPos); }};
    }

    // Connects the general enemy AI to the special ones. The nest and the warden phase hooks
    // filter by type themselves; the crawler, brute and warden chase hooks do not, and run for
    // whichever enemy they are handed.
    EnemyAiHooks enemyAiHooks() {
        EnemyAiHooks h;
        h.damageEnemy = [this](Enemy& e, Vec2 point, int damage, HitZone zone, int source) {
            damageEnemy(e, point, damage, zone, source);
        };
        h.updateCrawlerNestAiRuntime = [this](Enemy& e, float dt, std::vector<Enemy>& spawned) {
            // The stored type is a plain integer, so the enum is cast for the comparison. Other
            // enemies get false and the nest rule does not run for them.
            if (e.type != static_cast<std::int32_t>(EnemyType::CrawlerNest)) return false;
            EnemyScene scene = enemyScene();
            EnemyAttackScene a = attackScene(scene);
            ChaseScene c = chaseScene(a);
            return vn::updateCrawlerNestAiRuntime(c, e, dt, spawned);
        };
        h.updateWardenAiPhase = [this](Enemy& e, std::vector<Enemy>& spawned) {
            // Called for an enemy that is not a warden, this does nothing and leaves the spawned
            // list as it was.
            if (e.type != static_cast<std::int32_t>(EnemyType::Warden)) return;
            EnemyScene scene = enemyScene();
            EnemyAttackScene a = attackScene(scene);
            ChaseScene c = chaseScene(a);
            vn::updateWardenAiPhase(c, e, spawned);
        };
        h.updateCrawlerChaseAi = [this](Enemy& e, unsigned long index, float dt) {
            EnemyScene scene = enemyScene();
            EnemyAttackScene a = attackScene(scene);
            ChaseScene c = chaseScene(a);
            vn::updateCrawlerChaseAi(c, e, index, dt);
        };
        h.updateBruteChaseAi = [this](Enemy& e, float distance, float dt) {
            EnemyScene scene = enemyScene();
            EnemyAttackScene a = attackScene(scene);
            ChaseScene c = chaseScene(a);
            vn::updateBruteChaseAi(c, e, distance, dt);
        };
        // The caller's spawned list is handed on to the rule; nothing in this hook adds to
        // core.enemies itself.
        h.updateWardenChaseAi = [this](Enemy& e, float distance, float dt, std::vector<Enemy>& spawned) {
            EnemyScene scene = enemyScene();
            EnemyAttackScene a = attackScene(scene);
            ChaseScene c = chaseScene(a);
            vn::updateWardenChaseAi(c, e, distance, dt, spawned);
        };
        return h;
    }

    // The scenes are nested from the inside out: records, then the way to hurt the operative, then
    // the AI with its hooks. Unlike the scenes made in chaseScene, this one carries the full
    // hooks.
    void updateEnemies(float dt) {
        EnemyScene scene = enemyScene();
        EnemyAttackScene a = attackScene(scene);
        EnemyAiScene ai{a, clock, enemyAiHooks()};
        vn::updateEnemies(ai, dt);
    }

    // What an offline room load does for a fight: the room's layout in a fresh grid, empty
    // combat lists, the operative at the west door, no armed event, the engines seeded as a run
    // start seeds them, then the room's enemies.
    void loadRoom(WarehouseRoom room) {
        // The clock, nowMs, the held keys, playerDowned and enemiesAct are not reset here, so a
        // test that loads a second room carries them over.
        const int number = static_cast<int>(room);
        mission.room = number;
        // The build starts from a new World so that nothing of the previous room's tiles can
        // remain under the new layout.
        core.world = World{};
        core.world.buildWarehouseRoom(room, core.powerNodesOnline, core.bossDefeated);
        // These lists belong to the room being left. They are emptied before the population step,
        // so what core.enemies holds afterwards comes from the new room.
        core.enemies.clear();
        core.bullets.clear();
        core.enemyProjectiles.clear();
        core.hazardZones.clear();
        core.grenades.clear();
        core.fireZones.clear();
        core.pulseOrbs.clear();
        core.fx.clear();
        core.impactMarks.clear();
        core.lights.clear();
        core.soundPulses.clear();
        core.playerPos = Vec2{WEST_ENTRY_X, WEST_ENTRY_Y};
        core.playerVel = Vec2{};
        combat.roomEvent = RoomCombatEvent{};
        // Seeding comes before the enemies are placed, so any draw made while populating starts
        // from the same point at every load. Loading a room again also restarts both sequences,
        // which keeps tests repeatable.
        core.rngLoot.seed(OFFLINE_RUN_SEED ^ LOOT_SEED_MASK);
        core.rngRoll.seed(OFFLINE_RUN_SEED ^ ROLL_SEED_MASK);
        // A room number outside the table gives index 0, while mission.room keeps the number as it
        // was. Without the check, -1 would turn into a huge unsigned index.
        const unsigned long roomIndex = number >= 0 && number < WAREHOUSE_ROOM_COUNT ? static_cast<unsigned long>(number) : 0;
        // Built last, after the world, the lists, the operative's position and the seeds are in
        // place, because populating works on that state.
        EnemyScene scene = enemyScene();
        populateWarehouseRoomEnemies(scene, room, roomIndex);
    }

    // Runs the combat part of a frame by itself. Hooks and gear stats are made anew for each step,
    // and the clock is left alone.
    void combatStep(float dt) {
        CombatStepScene s{core, mission, combat, clock, equippedGearVariantStats(core.profile), authority, {},
                          combatStepHooks(wiring())};
        updateRuntimeCombatSimulation(s, dt);
    }

    // One frame of a live run: movement, then the weapons with the held trigger, then combat.
    void frame(float dt, bool fireHeld) {
        // The order matters: the weapons rule runs after the operative has moved, and the combat
        // step after the trigger has been handled, so a shot fired in this frame is already there
        // for it.
        MovementContext m{core, mission, combat, frontend.settings, clock, {}, {}};
        updateRuntimePlayerMovement(m, dt, keys.data());
        WeaponContext w{core, combat, online, frontend.settings, 0, {}, {}, {}, {}};
        updateRuntimeWeapons(w, dt, fireHeld);
        combatStep(dt);
        // Added last so that movement and combat see the same time. With dt 0.016 the first frame
        // runs at clock 0 and the second at 0.016.
        clock += dt;
    }
};

// Holds the movement keys that walk toward dir (none for a zero vector), releasing the others.
inline void holdToward(CombatSandbox& s, Vec2 dir) {
    // Keys are looked up through the current bindings, so the helper still works after a test has
    // rebound the movement keys.
    const AppSettings& k = s.frontend.settings;
    // Writes false as well as true, which is what releases a key held by an earlier call.
    const auto hold = [&](KeyAction a, bool on) { s.keys[static_cast<std::size_t>(bindingFor(k, a))] = on; };
    // Each axis is judged alone and must pass 0.3, so (0.7, 0.7) holds right and down, while (0.2,
    // -0.9) holds up only. Negative y is up. The vector is not normalised here, so a long one such
    // as (5, 1) counts as diagonal.
    hold(KeyAction::moveLeft, dir.x < -0.3f);
    hold(KeyAction::moveRight, dir.x > 0.3f);
    hold(KeyAction::moveUp, dir.y < -0.3f);
    hold(KeyAction::moveDown, dir.y > 0.3f);
}

}  // namespace vn
