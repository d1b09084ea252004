// Stations of the service-hosted safe room.
#include "game/service/online_safe_room_interaction.h"

#include <algorithm>

#include "game/rules/service_error_words.h"
#include "game/service/online_read_groups.h"

namespace vn {
namespace {

void call(const std::function<void()>& f) {
    if (f) f();
}

void status(const SafeRoomOnlineOutlets& out, const std::string& text) {
    if (out.onlineStatus) out.onlineStatus(text);
}

void readWhatItShows(const SafeRoomOnlineOutlets& out, StationRead what) {
    status(out, what.status);
    if (out.read) out.read(what);
}

void openLocker(const SafeRoomOnlineOutlets& out) {
    call(out.openSecureStorage);
    readWhatItShows(out, {READ_INVENTORY, "SECURE STORAGE ERROR // ", true, 1.9f,
                          "PERSONAL INVENTORY // OWNER STORAGE IS PRIVATE"});
}

void openWorkbench(SafeRoomInteraction& ctx, const SafeRoomOnlineOutlets& out) {
    resetWorkbenchPanel(ctx);
    openStationPanel(ctx, PANEL_WORKBENCH);
    ctx.sounds.push_back(STATION_OPEN_SOUND);
    readWhatItShows(out, {READ_INVENTORY | READ_BLUEPRINTS, "WORKBENCH SYNC ERROR // ", true, 1.9f,
                          "ONLINE WORKBENCH // MODDING + BLUEPRINT FAB"});
}

const OnlinePartyMember* ownMember(const OnlineClient& client) {
    const auto it = std::find_if(client.partyMembers.begin(), client.partyMembers.end(),
                                 [&](const OnlinePartyMember& m) { return m.id == client.characterId; });
    return it == client.partyMembers.end() ? nullptr : &*it;
}

void useDeploymentPad(SafeRoomInteraction& ctx, OnlineClient& client) {
    if (!client.refreshParty()) {
        setBannerLine(ctx.core, "PARTY SYNC ERROR // " + reasonInWords(client.lastError), 1.7f);
        return;
    }
    const bool inParty = client.partyId > 0 && client.partyMembers.size() > 1;
    if (inParty && client.characterId != client.partyLeaderId) {
        const OnlinePartyMember* own = ownMember(client);
        const bool ready = own == nullptr || !own->ready;
        if (!client.setPartyReady(ready)) {
            setBannerLine(ctx.core, "READY ERROR", 1.5f);
        } else {
            setBannerLine(ctx.core, ready ? "READY // LEADER SELECTS MISSION" : "NOT READY", 1.5f);
        }
        return;
    }
    if (!client.refreshTeleporterRoutes()) {
        setBannerLine(ctx.core, "DEPLOYMENT SYNC ERROR // " + reasonInWords(client.lastError), 1.7f);
        return;
    }
    openStationPanel(ctx, PANEL_DEPLOYMENT);
    ctx.mission.deploySelection = 0;
    ctx.mission.interactPrompted = true;
    ctx.core.playerVel = {0.0f, 0.0f};
    ctx.sounds.push_back(STATION_OPEN_SOUND);
    setBannerLine(ctx.core, inParty ? "PARTY DEPLOYMENT MAP // SELECT DIFFICULTY" : "DEPLOYMENT MAP // SELECT DIFFICULTY",
              1.7f);
}

void openUpgrades(SafeRoomInteraction& ctx, const OnlineClient& client, const SafeRoomOnlineOutlets& out) {
    if (!client.visitIsOwner) {
        setBannerLine(ctx.core, "BASE UPGRADES // OWNER ONLY", 1.5f);
        return;
    }
    openStationPanel(ctx, PANEL_UPGRADE);
    ctx.sounds.push_back(STATION_OPEN_SOUND);
    readWhatItShows(out, {READ_BASE_STATE, "BASE STATE ERROR", false, 1.5f, "BASE UPGRADE TERMINAL // SERVER OWNED"});
}

void openFabricator(SafeRoomInteraction& ctx, const SafeRoomOnlineOutlets& out) {
    if (ctx.core.profile.fabricatorLevel <= 0) {
        setBannerLine(ctx.core, "FABRICATOR OFFLINE // UPGRADE BASE", 1.8f);
        return;
    }
    openStationPanel(ctx, PANEL_FABRICATOR);
    ctx.sounds.push_back(STATION_OPEN_SOUND);
    readWhatItShows(out, {READ_INVENTORY, "FABRICATOR SYNC ERROR // ", true, 1.8f,
                          "ONLINE FABRICATOR // OUTPUT TO SECURE STASH"});
}

void openResearch(SafeRoomInteraction& ctx, const SafeRoomOnlineOutlets& out) {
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

void interactSafeRoomOnline(SafeRoomInteraction& ctx, OnlineClient& client, const SafeRoomOnlineOutlets& out) {
    switch (safeRoomStationInReach(ctx)) {
        case SAFE_MODULE_LOCKER: openLocker(out); break;
        case SAFE_MODULE_WORKBENCH: openWorkbench(ctx, out); break;
        case SAFE_MODULE_DEPLOYMENT: useDeploymentPad(ctx, client); break;
        case SAFE_MODULE_UPGRADE: openUpgrades(ctx, client, out); break;
        case SAFE_MODULE_FABRICATOR: openFabricator(ctx, out); break;
        case SAFE_MODULE_RESEARCH: openResearch(ctx, out); break;
        default: break;
    }
}

}  // namespace vn
