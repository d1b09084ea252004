// Entering the safe room.
#include "game/rules/safe_room/safe_room_entry.h"

#include "game/rules/items/pack_close.h"
#include "game/rules/skill_index.h"

namespace vn {
namespace {

constexpr int BASE_HP = 100;
constexpr int HP_PER_VITALITY = 8;
constexpr int FABRICATOR_BASE_LEVEL = 2;  // safe-room level that installs the fabricator
constexpr int RIFLE_SLOT = 1;
constexpr int FACING_RIGHT = 2;

// Leaves no panel, pack or downed state from the mission behind; the interact prompt flag, which
// opening the deployment panel sets, is cleared as well.
void closePanels(SafeRoomEntry& e) {
    e.core.sceneMode = SceneMode::SafeRoom;
    closePack(e.core, e.drag);
    e.mission.interactPrompted = false;
    e.safeRoomUi.stationPanel = 0;
    e.playerDowned = false;
}

void installFabricator(SafeRoomEntry& e) {
    Profile& p = e.core.profile;
    // Someone's online room is never changed from here, and a fabricator already at level 1 or
    // more keeps its level, so repeated entries do nothing.
    if (e.inOnlineSafeRoom || p.safeRoomLevel < FABRICATOR_BASE_LEVEL || p.fabricatorLevel >= 1) return;
    p.fabricatorLevel = 1;
    if (e.signedInWithCharacter && e.persist) e.persist();
}

void freshOperative(SafeRoomEntry& e) {
    GameplayCoreState& c = e.core;
    // Health is refilled to the full amount with vitality counted: rank 3 gives 100 + 8 * 3 = 124.
    c.playerHp = BASE_HP + HP_PER_VITALITY * c.profile.skillRanks[SKILL_VITALITY];
    // Magazines and reserves are set, not topped up, so whatever came home from the run is
    // replaced.
    c.magAmmo = {12, 30, 6};
    c.reserveAmmo = {48, 120, 30};
    c.weaponSlot = RIFLE_SLOT;
    c.playerFacing = FACING_RIGHT;
    c.playerVel = {0.0f, 0.0f};
    c.aimDir = {1.0f, 0.0f};
    c.walkPhase = 0.0f;
    // Running timers are zeroed so that no poison, burn or slowdown carries over into the room.
    c.fireCooldown = 0.0f;
    c.toxicTimer = 0.0f;
    c.toxicTick = 0.0f;
    c.burnTimer = 0.0f;
    c.burnTick = 0.0f;
    e.mission.slowTimer = 0.0f;
    // Second wind is once a run: coming home makes it ready for the next one.
    e.combat.killStreakTimer = 0.0f;
    e.combat.calmTimer = 0.0f;
    e.combat.secondWindUsed = false;
}

}  // namespace

void prepareSafeRoom(SafeRoomEntry& e, const std::string& title) {
    closePanels(e);
    installFabricator(e);
    freshOperative(e);
    // The spot is read after installFabricator, since the layout looks at the same profile and
    // should see the new level.
    e.core.playerPos = e.visitor ? safeRoomVisitorSpot(e.layout) : safeRoomSpawnPoint(e.layout);
    e.camera = {0.0f, 0.0f};
    e.core.footstepTimer = 0.0f;
    e.core.weaponSlot = RIFLE_SLOT;
    setBannerLine(e.core, title, SAFE_ROOM_TITLE_SECONDS);
}

}  // namespace vn
