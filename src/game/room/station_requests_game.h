// The room's station panels in a room the service hosts: each press that asks the service goes
// through the request queue, one at a time with the room's other presses (the room's channel), its control
// pending and the status line saying what it waits for. The answer's state is taken over and its
// report shown wherever the player is by then; an answer from a session that ended is dropped.
#pragma once

#include "game/rules/items/inventory_ops.h"

namespace vn {

struct StationContext;
struct StationRead;

// What a station shows, read again as it opens (one read at a time: opened again while it is out,
// nothing is sent). The answer is taken over wherever the player is by then and opens nothing; a
// failure says so in the room.
void readStationOnService(const StationContext& ctx, const StationRead& read);

// The deployment pad's reads behind the map it opened (one at a time with the stations' reads):
// the map's DEPLOY is pending meanwhile. A member's READY or a failure closes the map and says so;
// an answer after the map closed is taken over and opens nothing.
void useDeploymentPadOnService(const StationContext& ctx);

// The upgrade grid: a module's upgrade and one more room.
void upgradeModuleOnService(const StationContext& ctx, int module);
void expandRoomOnService(const StationContext& ctx);
// The fabricator's books (lunar: the lunar book) and the workbench's blueprints.
void craftRecipeOnService(const StationContext& ctx, int index, bool lunar);
void craftBlueprintOnService(const StationContext& ctx, int index);
// The research station: an experiment, and the chosen item reverse engineered.
void researchOnService(const StationContext& ctx);
void reverseEngineerOnService(const StationContext& ctx);
// The workbench's mods and salvage, the locker's moves, equipping and unequipping: the inventory
// the answer brings taken over, then answered in a context built then. False when nothing was
// sent because the room's request is still out: the status line says so.
bool sendRoomInventoryRequest(const StationContext& ctx, const InventoryRequest& request, InventoryAnswered answered);

}  // namespace vn
