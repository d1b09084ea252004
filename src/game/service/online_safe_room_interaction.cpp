// Stations of the service-hosted safe room.
#include "game/service/online_safe_room_interaction.h"

#include <algorithm>
#include <utility>

#include "game/rules/service_error_words.h"
#include "game/service/online_read_groups.h"

namespace vn {
namespace {

// The status goes into the steps twice: once to show now, and once inside the read, which needs it
// again when the answer is in. It is copied before the move because the move may leave what's
// strings empty.
void readWhatItShows(SafeRoomOnlineSteps& out, StationRead what) {
    out.status = what.status;
    out.read = std::move(what);
}

// Needs no ctx because it opens no station panel: the flag leaves the storage screen to the game.
void openLocker(SafeRoomOnlineSteps& out) {
    out.openSecureStorage = true;
    readWhatItShows(out, {READ_INVENTORY, "SECURE STORAGE ERROR // ", true, 1.9f,
                          "PERSONAL INVENTORY // OWNER STORAGE IS PRIVATE"});
}

void openWorkbench(SafeRoomInteraction& ctx, SafeRoomOnlineSteps& out) {
    resetWorkbenchPanel(ctx);
    openStationPanel(ctx, PANEL_WORKBENCH);
    ctx.sounds.push_back(STATION_OPEN_SOUND);
    readWhatItShows(out, {READ_INVENTORY | READ_BLUEPRINTS, "WORKBENCH SYNC ERROR // ", true, 1.9f,
                          "ONLINE WORKBENCH // MODDING + BLUEPRINT FAB"});
}

// Points into client.partyMembers, so the result holds only until that list is next changed. It is
// null when the list has no entry for the client's character.
const OnlinePartyMember* ownMember(const OnlineClient& client) {
    const auto it = std::find_if(client.partyMembers.begin(), client.partyMembers.end(),
                                 [&](const OnlinePartyMember& m) { return m.id == client.characterId; });
    return it == client.partyMembers.end() ? nullptr : &*it;
}

// The map opens at once on the routes the game holds, its DEPLOY waiting for the pad's reads.
void useDeploymentPad(SafeRoomInteraction& ctx, SafeRoomOnlineSteps& out) {
    // Unlike the stations with a read, this sets neither status nor read: the flag alone tells the
    // game to send the pad's requests, and their answer decides whether the map stays open.
    openStationPanel(ctx, PANEL_DEPLOYMENT);
    ctx.mission.deploySelection = 0;
    ctx.mission.interactPrompted = true;
    ctx.core.playerVel = {0.0f, 0.0f};
    ctx.sounds.push_back(STATION_OPEN_SOUND);
    out.useDeploymentPad = true;
}

void openUpgrades(SafeRoomInteraction& ctx, const OnlineClient& client, SafeRoomOnlineSteps& out) {
    // A refusal here returns with out untouched, so the game has no status to show and no read to
    // send. The fabricator and research checks below do the same.
    if (!client.visitIsOwner) {
        setBannerLine(ctx.core, "BASE UPGRADES // OWNER ONLY", 1.5f);
        return;
    }
    openStationPanel(ctx, PANEL_UPGRADE);
    ctx.sounds.push_back(STATION_OPEN_SOUND);
    // With false for failedSaysReason the banner is the head alone, which is why this head has no
    // trailing "// ".
    readWhatItShows(out, {READ_BASE_STATE, "BASE STATE ERROR", false, 1.5f, "BASE UPGRADE TERMINAL // SERVER OWNED"});
}

void openFabricator(SafeRoomInteraction& ctx, SafeRoomOnlineSteps& out) {
    if (ctx.core.profile.fabricatorLevel <= 0) {
        setBannerLine(ctx.core, "FABRICATOR OFFLINE // UPGRADE BASE", 1.8f);
        return;
    }
    openStationPanel(ctx, PANEL_FABRICATOR);
    ctx.sounds.push_back(STATION_OPEN_SOUND);
    readWhatItShows(out, {READ_INVENTORY, "FABRICATOR SYNC ERROR // ", true, 1.8f,
                          "ONLINE FABRICATOR // OUTPUT TO SECURE STASH"});
}

void openResearch(SafeRoomInteraction& ctx, SafeRoomOnlineSteps& out) {
    // Level 3 is the first to pass, as the banner says: 2 is refused, 3 opens the panel.
    if (ctx.core.profile.safeRoomLevel <= 2) {
        setBannerLine(ctx.core, "RESEARCH STATION REQUIRES BASE LV3", 1.6f);
        return;
    }
    resetResearchPanel(ctx);
    openStationPanel(ctx, PANEL_RESEARCH);
    ctx.sounds.push_back(RESEARCH_OPEN_SOUND);
    readWhatItShows(out, {READ_INVENTORY | READ_BLUEPRINTS, "RESEARCH SYNC ERROR // ", true, 1.9f,
                          "ONLINE RESEARCH STATION // PERSONAL BLUEPRINT DATABASE"});
}

}  // namespace

// Stops at the first request that fails. The first return leaves step unset, relying on its
// default of partyFailed.
DeploymentPadAnswer askDeploymentPad(OnlineClient& worker) {
    DeploymentPadAnswer answer;
    if (!worker.refreshParty()) {
        answer.error = worker.lastError;
        return answer;
    }
    // A party of one counts as no party: partyId 7 with a single member gives false, and the
    // player goes on to the routes as a lone player does.
    answer.inParty = worker.partyId > 0 && worker.partyMembers.size() > 1;
    if (answer.inParty && worker.characterId != worker.partyLeaderId) {
        // A member's press toggles readiness: the leader picks the mission.
        const OnlinePartyMember* own = ownMember(worker);
        // Worked out from the list just read: a member shown ready asks for false, one shown not
        // ready for true. A member missing from the list counts as not ready and asks for true.
        answer.ready = own == nullptr || !own->ready;
        answer.step = worker.setPartyReady(answer.ready) ? DeploymentPadStep::readySet : DeploymentPadStep::readyFailed;
        return answer;
    }
    if (!worker.refreshTeleporterRoutes()) {
        answer.step = DeploymentPadStep::routesFailed;
        answer.error = worker.lastError;
        return answer;
    }
    answer.step = DeploymentPadStep::mapReady;
    return answer;
}

// Each case that returns inside the switch closes the map, a successful readySet included. Only
// mapReady breaks out to the last return, which keeps it open.
DeploymentPadWords deploymentPadWords(const DeploymentPadAnswer& answer) {
    switch (answer.step) {
        case DeploymentPadStep::partyFailed: return {"PARTY SYNC ERROR // " + reasonInWords(answer.error), 1.7f, true};
        case DeploymentPadStep::readyFailed: return {"READY ERROR", 1.5f, true};
        case DeploymentPadStep::readySet:
            return {answer.ready ? "READY // LEADER SELECTS MISSION" : "NOT READY", 1.5f, true};
        case DeploymentPadStep::routesFailed:
            return {"DEPLOYMENT SYNC ERROR // " + reasonInWords(answer.error), 1.7f, true};
        case DeploymentPadStep::mapReady: break;
    }
    return {answer.inParty ? "PARTY DEPLOYMENT MAP // SELECT DIFFICULTY" : "DEPLOYMENT MAP // SELECT DIFFICULTY", 1.7f,
            false};
}

// Makes no request itself: it changes ctx and describes the rest in the returned steps. With no
// handled station in reach they come back empty.
SafeRoomOnlineSteps interactSafeRoomOnline(SafeRoomInteraction& ctx, const OnlineClient& client) {
    SafeRoomOnlineSteps out;
    switch (safeRoomStationInReach(ctx)) {
        case SAFE_MODULE_LOCKER: openLocker(out); break;
        case SAFE_MODULE_WORKBENCH: openWorkbench(ctx, out); break;
        case SAFE_MODULE_DEPLOYMENT: useDeploymentPad(ctx, out); break;
        case SAFE_MODULE_UPGRADE: openUpgrades(ctx, client, out); break;
        case SAFE_MODULE_FABRICATOR: openFabricator(ctx, out); break;
        case SAFE_MODULE_RESEARCH: openResearch(ctx, out); break;
        default: break;
    }
    return out;
}

}  // namespace vn
