#include "game/service/online_visit_session.h"

#include "game/rules/online/online_status.h"
#include "game/rules/service_error_words.h"
#include "game/service/online_poller.h"

namespace vn {

namespace {

// The bay lists the operatives as the service last listed them, which may be from the sign-in:
// the operative just played takes the figures the service gave since (a purchase's scrap, a
// level), so a leave whose reads went unanswered shows no older balance than the room did.
void keepPlayedOperativeFigures(OnlineClient& client) {
    for (OnlineCharacterSummary& summary : client.characters) {
        if (summary.id != client.characterId) continue;
        summary.scrap = client.scrap;
        summary.level = client.characterLevel;
        summary.xp = client.xp;
    }
}

}  // namespace

bool readWorldEntry(OnlineClient& client, const std::string& chatScope) {
    if (!client.heartbeat()) return false;
    client.refreshChannels();
    client.pollChat(chatScope);
    client.refreshParty();
    client.refreshInventory();
    client.refreshCustomization();
    client.refreshRecords();
    return true;
}

void readBayAfterRoom(OnlineClient& client) {
    client.heartbeat();
    client.refreshParty();
    client.refreshInventory();
    client.refreshCustomization();
    client.refreshCharacters();
}

VisitSteps showBayAfterRoomLeft(OnlineVisit& visit) {
    OnlineRuntimeState& online = visit.online;
    stopSafeRoomPoller(online);
    visit.realtime.close();
    online.onlineSafeRoomActive = false;
    online.remoteActors.clear();
    keepPlayedOperativeFigures(visit.client);
    setOnlineStatus(online, "SAFE ROOM CLOSED // SELECT OPERATIVE");
    VisitSteps left;
    left.leavePlaceFor = Place::OperativeBay;
    left.show = UiScreen::OperativeBay;
    return left;
}

void sayRoomNotLeft(OnlineVisit& visit) {
    setOnlineStatus(visit.online, "SAFE ROOM LEAVE FAILED // " + reasonInWords(visit.client.lastError));
    // The reason may be the service's refusal as well as the link: the banner names neither.
    setBannerLine(visit.core, "SAFE ROOM NOT LEFT", VISIT_LEAVE_FAILED_BANNER_S);
}

}  // namespace vn
