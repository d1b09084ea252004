/*
 * Takes the player into an online safe room in three stages: the loading screen opens, the service
 * requests run, and their results are applied to the game. The requests touch the client alone and
 * hand back a small result, so they can run apart from the frame that later applies it. Applying
 * it connects the realtime link, copies items and base state into the profile, resets the visit's
 * counters and returns the steps that show the room. A link that is slow or missing does not stop
 * the entry; its handshake or reconnect carries on in later frames.
 */
#include "game/service/online_visit_start.h"

#include <algorithm>

#include "game/rules/online/online_social_rules.h"
#include "game/rules/online/online_status.h"
#include "game/rules/safe_room/safe_room_frame_rules.h"
#include "game/rules/service_error_words.h"
#include "game/service/online_mirror.h"
#include "game/service/online_poller.h"

namespace vn {
namespace {

// Does nothing unless openSafeRoomVisitLoading has set loadingActive. The count is capped at the
// total: an entry makes six of these calls against a total of 7, and completeSafeRoomVisit fills
// the last one itself.
void loadingStep(OnlineVisit& visit, const std::string& text) {
    MissionRuntimeState& m = visit.mission;
    if (!m.loadingActive) return;
    m.loadingStepsDone = std::min(m.loadingStepTotal, m.loadingStepsDone + 1);
    m.loadingStepText = text;
    if (visit.renderLoading) visit.renderLoading();
}

// One line has to cover several shortfalls, so the first match wins: a pending inventory hides a
// layout warning, and a layout warning hides the link's note. realtimeNote is empty exactly when
// ready is true.
std::string finalVisitStatus(bool inventoryWasEmpty, bool ready, const std::string& realtimeNote, bool layoutOk,
                             const std::string& customizationWarn) {
    if (inventoryWasEmpty) {
        return ready ? "SAFE ROOM ONLINE // INVENTORY SYNC PENDING"
                     : "SAFE ROOM ONLINE // INVENTORY SYNC PENDING // " + realtimeNote;
    }
    if (!layoutOk) {
        return "SAFE ROOM ONLINE // MODULE LAYOUT LOADED FROM VISIT // CUSTOMIZATION WARN: " +
               reasonInWords(customizationWarn);
    }
    if (ready) return "SAFE ROOM ONLINE // REALTIME READY";
    return "SAFE ROOM ONLINE // " + realtimeNote;
}

}  // namespace

std::string connectVisitRealtime(RealtimeClient& realtime, const OnlineClient& client) {
    if (client.realtimeTicket.empty() || client.realtimeEndpoint.empty()) return "REALTIME TICKET MISSING";
    if (!realtime.open(client.realtimeEndpoint, client.realtimeTicket, client.visitInstanceId, client.characterId)) {
        return "REALTIME ERROR: " + reasonInWords(realtime.lastError);
    }
    if (realtime.handshakeWithin(VISIT_HANDSHAKE_FRAME_MS)) return {};
    // A timeout is the one failure that keeps the socket open: after 12 ms without an answer the
    // handshake gets a further 1200 ms, spent a round a frame by continueVisitHandshake.
    if (realtime.lastError == REALTIME_HANDSHAKE_TIMEOUT) {
        realtime.handshakeGoesOnFor(VISIT_HANDSHAKE_MS);
        return VISIT_REALTIME_CONNECTING;
    }
    const std::string note = "REALTIME OFFLINE: " + reasonInWords(realtime.lastError);
    realtime.close();
    return note;
}

bool continueVisitHandshake(OnlineVisit& visit) {
    RealtimeClient& realtime = visit.realtime;
    // Zero means no handshake is under way, so a link that is up passes straight through.
    if (realtime.handshakeUntilMs == 0) return true;
    switch (realtime.handshakeRound()) {
        case RealtimeClient::HandshakeRound::waiting: return false;
        case RealtimeClient::HandshakeRound::done:
            setOnlineStatus(visit.online, "SAFE ROOM ONLINE // REALTIME READY");
            return true;
        case RealtimeClient::HandshakeRound::failed: break;
    }
    setOnlineStatus(visit.online, "SAFE ROOM ONLINE // REALTIME OFFLINE: " + reasonInWords(realtime.lastError));
    realtime.close();
    // Over, though not connected: keepLinkUp tests isOpen again after this call, finds the link
    // closed and asks for a new ticket.
    return true;
}

SafeRoomVisitReads askSafeRoomVisit(OnlineClient& client, std::int64_t ownerCharacterId) {
    SafeRoomVisitReads reads;
    // A service that lets the first read run out of time is not asked the rest: the visit fails
    // within one time limit.
    if (!client.refreshParty() && client.lastFailure == OnlineFailure::noAnswer) return reads;
    // A visitor's stations work at the visitor's own levels, which the other room's answer does
    // not carry: read them first when this session has not yet (result ignored, as the party's).
    const bool ownRoom = ownerCharacterId < 1 || ownerCharacterId == client.characterId;
    if (!ownRoom && !client.ownModulesKnown) client.refreshBaseState();
    if (!client.visitSafeRoom(ownerCharacterId)) return reads;
    reads.visited = true;
    client.refreshCustomization();
    // The owner is taken from the client's visit state, since the argument may be below 1 for the
    // own room.
    reads.layoutOk = client.refreshSafeRoomCustomization(client.visitOwnerId);
    // Copied now because lastError belongs to the client and a later request may replace it before
    // the status line is written.
    if (!reads.layoutOk) reads.customizationWarn = client.lastError;
    return reads;
}

bool safeRoomVisitPossible(OnlineVisit& visit) {
    if (!visit.client.token.empty() && visit.client.characterId >= 1) return true;
    setOnlineStatus(visit.online, "ONLINE CHARACTER REQUIRED");
    return false;
}

void openSafeRoomVisitLoading(OnlineVisit& visit, const char* note) {
    MissionRuntimeState& mission = visit.mission;
    mission.loadingActive = true;
    mission.loadingNote = note;
    mission.loadingText = "SAFE ROOM";
    mission.loadingStepText = "CONNECTING TO BASE";
    mission.loadingStepIndex = VISIT_LOADING_PICTURE;
    mission.loadingStepTotal = VISIT_LOADING_STEPS;
    mission.loadingStepsDone = 0;
    if (visit.renderLoading) visit.renderLoading();
}

VisitSteps completeSafeRoomVisit(OnlineVisit& visit, const SafeRoomVisitReads& reads, bool wasActive) {
    OnlineClient& client = visit.client;
    OnlineRuntimeState& online = visit.online;
    MissionRuntimeState& mission = visit.mission;
    loadingStep(visit, "LOCATING SAFE ROOM");
    // A refusal ends here before anything is torn down, so a visit already running keeps its
    // poller, link and actors.
    if (!reads.visited) {
        mission.loadingActive = false;
        setOnlineStatus(online, "SAFE ROOM VISIT ERROR: " + reasonInWords(client.lastError));
        return {};
    }

    loadingStep(visit, "OPENING AIRLOCK");
    // The old room's poller and link must stop before the new link is opened on the same
    // RealtimeClient.
    if (wasActive) {
        stopSafeRoomPoller(online);
        visit.realtime.close();
        online.remoteActors.clear();
    }
    const std::string realtimeNote = connectVisitRealtime(visit.realtime, client);
    const bool ready = realtimeNote.empty();
    loadingStep(visit, ready ? "REALTIME READY" : "REALTIME DEGRADED");

    // An empty list counts as not yet synced: the profile's items are left alone, while the base
    // state is still applied.
    const bool inventoryWasEmpty = client.inventory.empty();
    // The items first: their rebuild clears what the base state then sets.
    if (!inventoryWasEmpty) {
        mirrorOnlineProfile(client, visit.core.profile, visit.safeRoomUi.workbenchSelection,
                            visit.safeRoomUi.researchSelection);
    }

    loadingStep(visit, "APPLYING BASE STATE");
    mirrorOnlineBaseState(client, visit.core.profile);

    loadingStep(visit, "PREPARING SAFE ROOM");
    loadingStep(visit, reads.layoutOk ? "BASE LAYOUT VERIFIED" : "BASE LAYOUT FALLBACK");

    online.onlineSafeRoomActive = true;
    online.homeTripFailed = false;
    online.homeTripError.clear();
    // With no attempts counted, a handshake still going is reported in the entry's words instead
    // of the reconnect's, and the first reconnect delay starts again at 1800 ms. The zeroed check
    // times below make the next party check and reconnect due at once.
    online.safeRoomReconnectAttempts = 0;
    online.lastRealtimeTickMs = 0;
    online.realtimeShotSeq = 0;
    online.partyDeployCheckMs = 0;
    online.safeRoomReconnectNextMs = 0;
    online.remoteActors.clear();

    VisitSteps entered;
    entered.prepareRoom =
        visitBanner(client.visitIsOwner, client.visitOwnerName, isPartyMember(client.partyMembers, client.visitOwnerId));
    entered.leavePlaceFor = client.visitIsOwner ? Place::OwnSafeRoom : Place::Visit;
    entered.show = UiScreen::InWorld;
    entered.startPoller = true;
    visit.core.playerVel = {0.0f, 0.0f};

    if (mission.loadingActive) {
        mission.loadingStepsDone = mission.loadingStepTotal;
        mission.loadingStepText = "READY";
        if (visit.renderLoading) visit.renderLoading();
    }
    mission.loadingActive = false;

    setOnlineStatus(online, finalVisitStatus(inventoryWasEmpty, ready, realtimeNote, reads.layoutOk,
                                             reads.customizationWarn));
    return entered;
}

// Call it after the failure's words were put on the status line, as it copies whatever stands
// there. The next room entered clears both fields.
void markTripHomeFailed(OnlineRuntimeState& online) {
    online.homeTripFailed = true;
    online.homeTripError = online.statusText;
}

}  // namespace vn
