// The door fade between rooms and the travel fade between the world and the safe room.
#include "game/rules/world/travel_fade.h"

#include <algorithm>

#include "game/rules/safe_room/deployment.h"
#include "game/rules/items/pack_close.h"

namespace vn {

// Loses 0.03 s per level above 1 down to a floor: level 6 gives 0.31 s, while level 7 would give
// 0.28 and is held at 0.30. The floor also keeps the divisor in advanceTravelFade above zero.
float travelFadeOutSeconds(int powerCoreLevel) {
    return std::max(0.30f, 0.46f - 0.03f * static_cast<float>(powerCoreLevel - 1));
}

// Same shape as the fade out; the 0.38 s floor is reached at level 6 (0.58 - 5 x 0.04).
float travelFadeInSeconds(int powerCoreLevel) {
    return std::max(0.38f, 0.58f - 0.04f * static_cast<float>(powerCoreLevel - 1));
}

bool advanceDoorTransition(MissionRuntimeState& mission, float dt) {
    if (mission.doorPhase == 1) {
        mission.doorProgress += dt / 0.34f;
        if (mission.doorProgress < 1.0f) return false;
        mission.doorProgress = 1.0f;
        // Leaving phase 1 before returning makes the load signal fire once per door; the next call
        // already fades back in.
        mission.doorPhase = 2;
        return true;
    }
    if (mission.doorPhase == 2) {
        mission.doorProgress -= dt / 0.42f;
        if (mission.doorProgress <= 0.0f) {
            mission.doorProgress = 0.0f;
            mission.doorPhase = 0;
        }
    }
    return false;
}

// Phase 0 is what lets beginTravel accept another travel. The loading texts stay until that call
// overwrites them.
void resetTravel(MissionRuntimeState& mission) {
    mission.travelPhase = 0;
    mission.travelProgress = 0.0f;
    mission.travelKind = 0;
    mission.travelFlags = 0;
    mission.loadingActive = false;
    mission.loadingStepTotal = 1;
    mission.loadingStepsDone = 0;
}

TravelTarget advanceTravelFade(MissionRuntimeState& mission, float dt, int powerCoreLevel) {
    if (mission.travelPhase == 1) {
        mission.travelProgress += dt / travelFadeOutSeconds(powerCoreLevel);
        if (mission.travelProgress < 1.0f) return TravelTarget::None;
        mission.travelProgress = 1.0f;
        // A known kind leaves the phase at 1 with progress full, so further calls report the same
        // target until other code moves the phase on. Phase 2 then fades in and ends in
        // resetTravel.
        switch (mission.travelKind) {
            case 1: return TravelTarget::Mission;
            case 2: return TravelTarget::Base;
            case 3: return TravelTarget::Extraction;
            // A kind without an action has nothing to wait for, so it fades straight back in.
            default:
                mission.travelPhase = 2;
                return TravelTarget::None;
        }
    }
    if (mission.travelPhase == 2) {
        mission.travelProgress -= dt / travelFadeInSeconds(powerCoreLevel);
        if (mission.travelProgress <= 0.0f) resetTravel(mission);
    }
    return TravelTarget::None;
}

bool beginTravel(MissionRuntimeState& mission, GameplayCoreState& core, DragState& drag, TravelTarget target,
                 bool flag) {
    if (mission.travelPhase != 0 || target == TravelTarget::None) return false;
    closePack(core, drag);
    core.playerVel = Vec2{};
    // The switch in advanceTravelFade reads this number back, so the enum values must match its
    // cases 1 to 3.
    mission.travelKind = static_cast<std::int32_t>(target);
    mission.travelFlags = flag ? 1 : 0;
    mission.travelPhase = 1;
    mission.travelProgress = 0.0f;
    mission.loadingActive = true;
    mission.loadingStepsDone = 0;
    mission.loadingNote.clear();
    if (target == TravelTarget::Mission) {
        mission.loadingStepText = std::string(difficultyWord(mission.deployDifficulty)) + " EXTRACTION";
        mission.loadingText = deploymentDestination(mission.deploySelection).name;
        mission.loadingStepTotal = 5;
    } else if (target == TravelTarget::Base) {
        mission.loadingStepText = "RETURNING TO BASE";
        mission.loadingText = "SAFE ROOM";
        mission.loadingStepTotal = 4;
    } else {
        mission.loadingStepText = "SECURING MISSION DATA";
        mission.loadingText = "EXTRACTION COMPLETE";
        mission.loadingStepTotal = 3;
    }
    return true;
}

}  // namespace vn
