/*
 * Clears what must not follow the player into another place, writing through the references
 * PlaceState holds. The entry point first runs three helpers for panels, cards and timers, then
 * sets the flags that depend on the destination. Only the destination is passed in, so the caller
 * need not say which place is being left.
 */
#include "game/rules/world/place_change.h"

#include "core/panel_codes.h"
#include "game/rules/items/pack_close.h"
#include "game/rules/safe_room/safe_room_builder.h"

namespace vn {
namespace {

void closePanels(PlaceState& s) {
    closePack(s.core, s.drag);
    s.safeRoomUi.stationPanel = PANEL_NONE;
    s.safeRoomUi.salvageArmExpiryMs = 0;
    s.safeRoomUi.salvageArmIndex = -1;
    s.combat.skillScreenOpen = false;
    closeBuilder(s.safeRoomUi);
    s.online.openOverlay = PANEL_OVERLAY_NONE;
    s.online.chatEntryOpen = false;
    s.pvp.pvpHudToggle = false;
}

void closeCards(PlaceState& s, Place entering) {
    s.playerDowned = false;
    s.online.downedGiveUpSeconds = 0.0f;
    s.online.homeTripFailed = false;
    s.online.homeTripError.clear();
    if (entering != Place::OwnSafeRoom) s.drag.bunkerReturnPending = false;
}

void stopRunTimers(PlaceState& s) {
    CombatLoadoutState& c = s.combat;
    c.shieldRebootTimer = 0.0f;
    c.shieldTimer = 0.0f;
    GameplayCoreState& core = s.core;
    // A reload under way is dropped, not finished: no rounds move from reserve to magazine. Slot
    // -1 with amount 0 is the same idle state a completed arena reload leaves.
    core.reloading = false;
    core.reloadTimer = 0.0f;
    core.reloadSlot = -1;
    core.reloadAmount = 0;
    core.toxicTimer = 0.0f;
    core.toxicTick = 0.0f;
    core.burnTimer = 0.0f;
    core.burnTick = 0.0f;
}

}  // namespace

void leavePlaceBehind(PlaceState& s, Place entering) {
    closePanels(s);
    closeCards(s, entering);
    stopRunTimers(s);
    // Derived from the destination alone, so entering anything but an arena match clears it.
    s.pvp.inArena = entering == Place::ArenaMatch;
    s.pvp.linkLost = false;
    // A mission's or a match's field is not covered: the chat comes along folded to its bar.
    if (entering == Place::CoopMission || entering == Place::ArenaMatch) s.online.chatPanelHidden = true;
    if (entering == Place::SignedOut) {
        s.online.chatInput.clear();
        s.online.characterNameInput.clear();
        s.online.characterCreateOpen = false;
    }
}

}  // namespace vn
