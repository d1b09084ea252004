// The deployment terminal's service calls.
#include "game/service/online_deployment.h"

#include <algorithm>

#include "game/rules/service_error_words.h"
#include "game/service/online_mirror.h"

namespace vn {
namespace {

OnlineDeployOutcome bannerOnly(std::string text, float seconds) {
    OnlineDeployOutcome out;
    out.banner = std::move(text);
    out.seconds = seconds;
    return out;
}

// A step that fails is said as the DEPLOY it serves, with the reason.
OnlineDeployOutcome syncFailed(const OnlineClient& client) {
    return bannerOnly(DEPLOY_FAILED + reasonInWords(client.lastError), 1.9f);
}

bool readyAndOnline(const OnlinePartyMember& m) { return m.online && m.ready; }

}  // namespace

OnlineDeployOutcome deployWithParty(OnlineClient& client, std::atomic<bool>& partyRefreshRequest) {
    (void)client.refreshParty();  // a stale answer is replaced below
    const bool inParty = client.partyId > 0 && client.partyMembers.size() > 1;
    if (!inParty) {
        if (!client.refreshParty()) return syncFailed(client);
        OnlineDeployOutcome out;
        out.startMission = true;
        return out;
    }
    if (client.partyLeaderId != client.characterId) return bannerOnly("PARTY LEADER CONTROLS DEPLOYMENT", 1.7f);

    const auto self = std::find_if(client.partyMembers.begin(), client.partyMembers.end(),
                                   [&](const OnlinePartyMember& m) { return m.id == client.characterId; });
    const bool alreadyReady = self != client.partyMembers.end() && readyAndOnline(*self);
    if (alreadyReady) {
        // A failed sync leaves the party as last seen: say so rather than deploy on old news.
        if (!client.refreshParty()) return syncFailed(client);
    } else {
        if (!client.setPartyReady(true)) {
            return syncFailed(client);
        }
        partyRefreshRequest = true;
        if (!client.refreshParty()) return syncFailed(client);
    }
    const auto ready = std::count_if(client.partyMembers.begin(), client.partyMembers.end(), readyAndOnline);
    if (client.partyId == 0 || ready == static_cast<std::ptrdiff_t>(client.partyMembers.size())) {
        OnlineDeployOutcome out;
        out.startMission = true;
        return out;
    }
    return bannerOnly("WAITING FOR ONLINE PARTY " + std::to_string(ready) + "/" +
                          std::to_string(client.partyMembers.size()),
                      2.0f);
}

bool unlockRouteOnline(OnlineClient& client, const std::string& routeKey, Profile* profile, std::string& error) {
    if (!client.unlockTeleporterRoute(routeKey)) {
        error = client.lastError;
        return false;
    }
    // The unlock answer already carried the new balance, so the copy is right even when the
    // refresh fails.
    (void)client.refreshBaseState();
    if (profile != nullptr) mirrorOnlineBaseState(client, *profile);
    return true;
}

}  // namespace vn
