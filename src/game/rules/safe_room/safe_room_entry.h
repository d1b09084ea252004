// Putting the operative into the safe room: the panels closed, the fabricator installed once
// the base allows it, a fresh operative state, the spawn spot, and the title banner. The mixer's
// safe-room mode is the caller's part. Nothing here fails; a failed save keeps the new level.
#pragma once

#include <functional>
#include <string>

#include "game/rules/game_state.h"
#include "game/rules/safe_room/safe_room_layout.h"

namespace vn {

inline constexpr float SAFE_ROOM_TITLE_SECONDS = 3.2f;

struct SafeRoomEntry {
    GameplayCoreState& core;
    MissionRuntimeState& mission;
    DragState& drag;
    SafeRoomUiState& safeRoomUi;
    CombatLoadoutState& combat;
    Vec2& camera;
    bool& playerDowned;
    const SafeRoomLayout& layout;  // over core.profile, so the installed fabricator counts at once
    bool inOnlineSafeRoom = false;
    bool signedInWithCharacter = false;
    std::function<bool()> persist;  // saves the profile; called only when signed in with a character
    bool visitor = false;  // in someone else's room: arrives beside its owner, not on its spot
};

void prepareSafeRoom(SafeRoomEntry& entry, const std::string& title);

}  // namespace vn
