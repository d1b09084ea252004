// Player and actor records of the run scene.
#include "game/run/run_frame_fill_game.h"

#include <algorithm>
#include <bitset>
#include <cmath>

#include "core/object_codes.h"
#include "game/game.h"
#include "game/rules/enemies/enemy_types.h"
#include "game/rules/world/run_frame_rules.h"
#include "game/rules/world/run_start.h"
#include "game/rules/combat/weapon_geometry.h"

namespace vn {

namespace {

// Positions in the game state are in world units and the frame's are in tiles. World x and y
// become the frame's x and z.
constexpr float WORLD_PER_TILE = static_cast<float>(World::TILE_SIZE);
constexpr float MOVING_SPEED = 8.0f;
// Compared with an enemy's impact velocity, so it is in world units like the speed above.
constexpr float KNOCKBACK_STANCE_SPEED = 3.0f;
constexpr float REMOTE_STANDING_DISTANCE = 1.4f;

Vec2 toTiles(Vec2 p) { return p * (1.0f / WORLD_PER_TILE); }

// The first two slots become RGB colours at once; the others are passed on as palette indices,
// shifted by two, so slot 2 lands in paletteSlots[0]. With ten slots, paletteSlots may hold at
// most eight entries.
OperativeLook3DGL lookFromSlots(const std::array<std::int32_t, 10>& slots) {
    OperativeLook3DGL look;
    look.primaryColor = cosmeticPaletteRgb(slots[0]);
    look.secondaryColor = cosmeticPaletteRgb(slots[1]);
    for (std::size_t i = 0; i < look.paletteSlots.size(); ++i) look.paletteSlots[i] = slots[i + 2];
    return look;
}

// The order is the one lookFromSlots reads: body and armor must come first, as they become the
// primary and secondary colours. Remote actors' colors go through the same function and need the
// same order.
std::array<std::int32_t, 10> customizationSlots(const OnlineCustomizationState& c) {
    return {c.bodyColor, c.armorColor, c.helmetColor, c.accentColor, c.visorColor,
            c.gloveColor, c.bootColor, c.shoulderColor, c.backpackColor, c.glowColor};
}

// Runs for the lunar mission only. For other missions the frame keeps whatever lunar values it
// already had.
void fillLunarBlock(Scene3DGLFrame& frame, const MissionRuntimeState& mission) {
    const LunarRoomView room = lunarRoomView(mission.room);
    frame.lunarRoom = room.room;
    frame.lunarFogFlag = frame.lunarFogFlagHud = room.openFog;
    frame.lunarRoomFlag = room.pressureRoom;
    frame.lunarMeter = mission.lunarMeter;
    frame.locationName = room.locationName;
    const LunarHazardState& h = mission.lunarHazard;
    // The first flag stands for an airlock cycle under way in room 0 and not yet open. Phase 2
    // with the lock shut gives true and false there, but false and false in room 1.
    frame.lunarFlags = {mission.room == 0 && h.airlockPhase > 0 && !h.airlockOpen, h.airlockOpen};
    frame.lunarValues = {h.decompressionTimer, h.hazardClock, h.ventTimer};
    frame.lunarMeteorPending = h.meteorPending;
    frame.meltdownActive = h.meltdownActive;
    frame.lunarAscentActive = h.ascentActive;
    frame.lunarMeteorTarget = {h.meteorTarget.x / WORLD_PER_TILE, h.meteorTarget.y / WORLD_PER_TILE};
    frame.meltdownCountdown = h.meltdownGraceTimer;
    frame.lunarValue = h.ascentTimer;
}

Actor3DGL enemyActor(const Enemy& e, const RunFrameView& view) {
    const GameplayCoreState& core = view.core;
    Actor3DGL a;
    a.category = 0;
    a.kind = e.type;
    a.x = e.pos.x / WORLD_PER_TILE;
    a.z = e.pos.y / WORLD_PER_TILE;
    a.dirX = e.facing.x;
    a.dirZ = e.facing.y;
    // Brings any direction code into 0 to 7. The remainder of a negative number is negative in
    // C++, hence the added 8: -1 gives -1, then 7, and stays 7, while 9 gives 1, then 9, then 1.
    a.dir8 = ((e.dir8 % 8) + 8) % 8;
    a.walkFrame = walkFrameOf(e.animClock);
    a.hitFlash = e.hitFlash;
    // The model's recoil shove: its timer and the push direction of the last hit.
    a.pose = {e.recoilTimer, e.hitDir.x, e.hitDir.y};
    a.variant = e.statusBits;
    a.variantFlag = e.alive ? 0 : 1;
    const std::bitset<8> bits(e.statusBits);
    a.state.deathProgress = enemyDeathProgress(e);
    a.state.stateA = enemyFallSide(e);
    // Bits 3 and 4 of the status each count as one lost leg, so a status of 24 gives 2 and a
    // status of 8 gives 1.
    a.state.missingLegs = static_cast<std::int32_t>(bits[3]) + static_cast<std::int32_t>(bits[4]);
    a.state.stateB = enemyAlertValue(e);
    // A corpse never takes the knockback stance, however fast it is still being pushed.
    a.stance = (e.alive && length(e.impactVel) > KNOCKBACK_STANCE_SPEED) ? 1 : 0;
    a.attackTimer = e.attackTimer;
    a.attackKind = e.attackKind;
    a.attackPhase = enemyAttackPhase(e);
    a.extra.bossPhase = e.bossPhase;
    a.extra.bossValue = wardenSlamValue(e);
    a.extra.stateC = e.stunTimer;
    for (std::size_t i = 0; i < a.partIntact.size(); ++i) a.partIntact[i] = e.partHp[i].hp > 0 ? 1 : 0;
    if (e.type == static_cast<std::int32_t>(EnemyType::Warden)) {
        // The Warden grows with its phase: 1.0 at first, 1.1 in phase 2 and 1.18 from phase 3 on.
        a.scale = e.bossPhase >= 3 ? 1.18f : (e.bossPhase == 2 ? 1.1f : 1.0f);
    } else if (e.type == static_cast<std::int32_t>(EnemyType::Brute)) {
        a.scale = 0.98f;
    } else if (e.type == static_cast<std::int32_t>(EnemyType::Stalker) &&
               e.awareState != static_cast<std::int32_t>(EnemyAwareness::Engaged)) {
        // The glow is worked out only while the Stalker is not engaged; once it is, the actor
        // keeps its default glow.
        a.glow = stalkerRevealGlow(core.world, core.playerPos, core.aimDir, core.flashlightOn,
                                   core.profile.skillRanks[SKILL_PHOTONICS], e.pos);
    }
    return a;
}

Actor3DGL remoteActor(const RemoteOnlineActor& r) {
    Actor3DGL a;
    a.category = 1;
    a.kind = 0;
    a.x = r.displayPos.x / WORLD_PER_TILE;
    a.z = r.displayPos.y / WORLD_PER_TILE;
    a.dirX = r.aimDir.x;
    a.dirZ = r.aimDir.y;
    // The gap between where the actor is drawn and its last network position decides whether it
    // walks. A gap of (1, 1) is about 1.41 long and walks, facing the way it must go; (1, 0.9) is
    // about 1.35 and stands, facing its aim.
    const Vec2 step = r.netPos - r.displayPos;
    // Written as a negated test so that a gap that is not a number also counts as standing.
    if (!(length(step) > REMOTE_STANDING_DISTANCE)) {
        a.dir8 = operativeDirection4FromDir8(remoteFacingCode(r.aimDir));
        a.walkFrame = 0;
        a.stance = 0;
    } else {
        a.dir8 = operativeDirection4FromDir8(remoteFacingCode(step));
        a.walkFrame = walkFrameOf(r.walkPhase);
        a.stance = 1;
    }
    a.spriteState.skinId = r.playerSkinId;
    // The skin is matched to the slot held, as is done for the local player.
    a.spriteState.weaponSkinId = fittedWeaponSkin(r.weaponSkinId, r.weaponSlot);
    a.spriteState.weaponSlot = r.weaponSlot;
    a.spriteState.weaponItemType = r.weaponItemType;
    a.spriteState.weaponRarity = r.weaponRarity;
    a.spriteState.weaponSeed = r.weaponSeed;
    a.spriteState.muzzleFlash = r.muzzleFlash;
    a.name = r.name;
    a.title = r.title;
    a.level = r.level;
    a.look = lookFromSlots(r.colors);
    a.extra.bossPhase = 1;
    a.partIntact = {1, 1, 1};
    return a;
}

}  // namespace

// The order matters: the weapon slot, its skin and the special weapon must be settled first, since
// the muzzle, the laser and the muzzle height are worked out from them.
void fillRunPlayerFrame(Scene3DGLFrame& frame, const RunFrameView& view) {
    const GameplayCoreState& core = view.core;
    const CombatLoadoutState& combat = view.combat;
    const Profile& profile = core.profile;

    frame.playerX = core.playerPos.x / WORLD_PER_TILE;
    frame.playerZ = core.playerPos.y / WORLD_PER_TILE;
    frame.aimX = core.aimDir.x;
    frame.aimZ = core.aimDir.y;

    const float speed = length(core.playerVel);
    // Below this speed the walk frame is held at 0, so slight drift does not animate the legs.
    frame.moving = speed > MOVING_SPEED;
    frame.walkFrame = frame.moving ? walkFrameOf(core.walkPhase) : 0;

    // Without a character only the skin is reset; the name, title, look and weapon skin stay as
    // the frame came in.
    if (view.client.characterId >= 1) {
        const OnlineCustomizationState& c = view.client.customization;
        frame.playerSkinId = c.playerSkinId;
        frame.operativeName = view.client.characterName;
        frame.operativeTitle = view.client.records.equippedTitle;
        frame.playerLook = lookFromSlots(customizationSlots(c));
        frame.weaponSkinId = c.weaponSkinId;
    } else {
        frame.playerSkinId = 0;
    }

    // The clamp also guards the weaponEquipped lookup further down, which uses this value as an
    // index.
    frame.weaponSlot = std::clamp(core.weaponSlot, 0, 2);
    frame.weaponSkinId = fittedWeaponSkin(frame.weaponSkinId, frame.weaponSlot);

    // In an arena match the match's exotic replaces the profile's. A negative kind means there is
    // none, and the ordinary weapon is shown even if the exotic is selected.
    const int kind = view.pvp.pvpMatchActive ? view.pvp.pvpExotic : profile.exoticIndex;
    if (combat.exoticSelected && kind >= 0) {
        frame.specialEquipped = true;
        frame.specialKind = kind;
        frame.beamActive = kind == 1 && combat.exoticFlag;
    } else {
        frame.specialEquipped = false;
        frame.specialKind = -1;
        frame.beamActive = false;
    }
    // Written whether or not the beam is on, so the target means something only while beamActive
    // is set.
    frame.beamTargetX = combat.laserBeamEnd.x / WORLD_PER_TILE;
    frame.beamTargetZ = combat.laserBeamEnd.y / WORLD_PER_TILE;
    frame.exitPortalOnline = core.powerNodesOnline >= FACILITY_POWER_NODES && core.bossDefeated;

    frame.weaponKick = core.attackAnim;
    frame.reloading = core.reloading;
    frame.reloadProgress = reloadProgressValue(core.reloading, core.reloadTimer, core.reloadDuration);
    frame.flashlightOn = core.flashlightOn;

    const MeleeSwingView melee = meleeSwingView(profile.melee.equipped, view.nowMs, view.online.meleeSwingStartMs,
                                                view.online.meleeSwingUntilMs);
    frame.meleeSwinging = melee.swinging;
    frame.meleeProgress = melee.progress;
    frame.meleeKind = meleeKindIndex(static_cast<int>(profile.melee.type));

    // The muzzle and laser follow the resolved aim, while aimX and aimZ above carry the raw aim
    // direction.
    const Vec2 muzzle = frame.specialEquipped
                            ? gameplaySpecialMuzzleFromPlayer(core.playerPos, view.resolvedAim, frame.specialKind)
                            : gameplayMuzzleFromPlayer(core.playerPos, view.resolvedAim, frame.weaponSlot,
                                                       frame.weaponSkinId);
    const Vec2 dir = aimLaserDirection(view.resolvedAim);
    // The wall length comes first because the enemy pass takes it as its starting length. Both
    // work in world units, and only the end point is turned into tiles.
    float laser = aimLaserWallLength(core.world, muzzle, dir);
    laser = aimLaserEnemyCut(core.enemies, muzzle, dir, laser);
    frame.muzzleX = muzzle.x / WORLD_PER_TILE;
    frame.muzzleZ = muzzle.y / WORLD_PER_TILE;
    const Vec2 end = toTiles(muzzle + dir * laser);
    frame.aimLaserEnd = {end.x, end.y};

    const bool slotHoldsWeapon = profile.weaponEquipped[static_cast<std::size_t>(frame.weaponSlot)];
    const MuzzleHeightView height =
        muzzleHeightView(frame.specialEquipped, frame.specialKind, frame.weaponSlot, slotHoldsWeapon, melee.swinging);
    frame.muzzleY = height.muzzleY;
    frame.laserSight = height.laserSight;

    frame.sceneTime = view.clock;
    if (view.mission.missionId == LUNAR_MISSION_ID) fillLunarBlock(frame, view.mission);
}

// Adds to the actors already in the frame instead of replacing them. The reserve is an upper
// bound, since old corpses and remote players in other rooms are skipped.
void fillRunActorsFrame(Scene3DGLFrame& frame, const RunFrameView& view) {
    const GameplayCoreState& core = view.core;
    const std::vector<RemoteOnlineActor>& remotes = view.online.remoteActors;
    frame.actors.reserve(frame.actors.size() + core.enemies.size() + remotes.size());

    for (const Enemy& e : core.enemies) {
        // A dead enemy is still drawn while its corpse timer is above zero.
        if (!e.alive && e.corpseTimer <= 0.0f) continue;
        frame.actors.push_back(enemyActor(e, view));
    }

    const bool coop = view.online.onlineMissionActive;
    const bool visit = view.online.onlineSafeRoomActive;
    const bool pvp = view.pvp.pvpMatchActive;
    // Outside the three online modes any remote actors still in the list are not drawn.
    if (!coop && !visit && !pvp) return;
    const int room = remoteActorRoomFilter(coop, visit, pvp, view.mission.room);
    for (const RemoteOnlineActor& r : remotes) {
        if (r.roomIndex == room) frame.actors.push_back(remoteActor(r));
    }
}

// The time and the resolved aim are taken when the view is built. The two fills below each build
// their own, so their times can differ slightly.
RunFrameView Game::runFrameView() const {
    return RunFrameView{core,  combatLoadout, mission, online, pvp, onlineClient, clock, nowMs(),
                        resolvedAimDirection()};
}

void Game::fillFacilityPlayerFrame(Scene3DGLFrame& frame) { fillRunPlayerFrame(frame, runFrameView()); }

void Game::fillFacilityActorsFrame(Scene3DGLFrame& frame) { fillRunActorsFrame(frame, runFrameView()); }

}  // namespace vn
