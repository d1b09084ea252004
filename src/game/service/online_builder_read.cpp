#include "game/service/online_builder_read.h"

#include "game/service/online_read_groups.h"

namespace vn {

OnlineClientAnswer askBuilderSave(OnlineClient& worker, const OnlineClient& game, const OnlineBuilderSave& save) {
    takeCachedState(worker, game);
    const bool ok = save.save(worker);
    // Its result is not the save's: the layout the save left stays when the read-back fails.
    if (ok && save.readBack) worker.refreshSafeRoomCustomization(save.readBackOwner);
    return OnlineClientAnswer{ok, worker};
}

void takeBuilderState(OnlineClient& into, const OnlineClientAnswer& answer, bool expansion) {
    takeReadGroups(into, answer.state, answer.ok ? READ_ROOM_LAYOUT : 0u);
    if (!answer.ok || !expansion) return;
    into.expansionLevel = answer.state.expansionLevel;
    into.baseScrap = answer.state.baseScrap;
    into.scrap = answer.state.scrap;
}

}  // namespace vn
