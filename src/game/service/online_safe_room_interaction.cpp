// Stations of the service-hosted safe room.
#include "game/service/online_safe_room_interaction.h"

#include <algorithm>

#include "game/rules/service_error_words.h"

namespace vn {
namespace {

void call(const std::function<void()>& f) {
    if (f) f();
}

void status(const SafeRoomOnlineOutlets& out, const std::string& text) {
    if (out.onlineStatus) out.onlineStatus(text);
}

// Fresh inventory and blueprint archive, copied into the profile only when both arrived.
bool syncItemsAndBlueprints(OnlineClient& client, const SafeRoomOnlineOutlets& out) {
    if (!client.refreshInventory() || !client.refreshBlueprints()) return false;
    call(out.copies.applyLoadout);
    call(out.copies.syncBlueprints);
    return true;
}

void openLocker(SafeRoomInteraction& ctx, OnlineClient& client, const SafeRoomOnlineOutlets& out) {
    if (!client.refreshInventory()) {
        setBannerLine(ctx.core, "SECURE STORAGE ERROR // " + reasonInWords(client.lastError), 1.9f);
        return;
    }
    call(out.openSecureStorage);
    status(out, "PERSONAL INVENTORY // OWNER STORAGE IS PRIVATE");
}

void openWorkbench(SafeRoomInteraction& ctx, OnlineClient& client, const SafeRoomOnlineOutlets& out) {
    if (!syncItemsAndBlueprints(client, out)) {
        setBannerLine(ctx.core, "WORKBENCH SYNC ERROR // " + reasonInWords(client.lastError), 1.9f);
        return;
    }
    resetWorkbenchPanel(ctx);
    openStationPanel(ctx, PANEL_WORKBENCH);
    ctx.sounds.push_back(STATION_OPEN_SOUND);
    status(out, "ONLINE WORKBENCH // MODDING + BLUEPRINT FAB");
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

void openUpgrades(SafeRoomInteraction& ctx, OnlineClient& client, const SafeRoomOnlineOutlets& out) {
    if (!client.visitIsOwner) {
        setBannerLine(ctx.core, "BASE UPGRADES // OWNER ONLY", 1.5f);
        return;
    }
    if (!client.refreshBaseState()) {
        setBannerLine(ctx.core, "BASE STATE ERROR", 1.5f);
        return;
    }
    call(out.applyBaseState);
    openStationPanel(ctx, PANEL_UPGRADE);
    ctx.sounds.push_back(STATION_OPEN_SOUND);
    status(out, "BASE UPGRADE TERMINAL // SERVER OWNED");
}

void openFabricator(SafeRoomInteraction& ctx, OnlineClient& client, const SafeRoomOnlineOutlets& out) {
    if (ctx.core.profile.fabricatorLevel <= 0) {
        setBannerLine(ctx.core, "FABRICATOR OFFLINE // UPGRADE BASE", 1.8f);
        return;
    }
    if (!client.refreshInventory()) {
        setBannerLine(ctx.core, "FABRICATOR SYNC ERROR // " + reasonInWords(client.lastError), 1.8f);
        return;
    }
    call(out.copies.applyLoadout);
    openStationPanel(ctx, PANEL_FABRICATOR);
    ctx.sounds.push_back(STATION_OPEN_SOUND);
    status(out, "ONLINE FABRICATOR // OUTPUT TO SECURE STASH");
}

void openResearch(SafeRoomInteraction& ctx, OnlineClient& client, const SafeRoomOnlineOutlets& out) {
    if (ctx.core.profile.safeRoomLevel <= 2) {
        setBannerLine(ctx.core, "RESEARCH STATION REQUIRES BASE LV3", 1.6f);
        return;
    }
    if (!syncItemsAndBlueprints(client, out)) {
        setBannerLine(ctx.core, "RESEARCH SYNC ERROR // " + reasonInWords(client.lastError), 1.9f);
        return;
    }
    resetResearchPanel(ctx);
    openStationPanel(ctx, PANEL_RESEARCH);
    ctx.sounds.push_back(RESEARCH_OPEN_SOUND);
    status(out, "ONLINE RESEARCH STATION // PERSONAL BLUEPRINT DATABASE");
}

}  // namespace

void interactSafeRoomOnline(SafeRoomInteraction& ctx, OnlineClient& client, const SafeRoomOnlineOutlets& out) {
    switch (safeRoomStationInReach(ctx)) {
        case SAFE_MODULE_LOCKER: openLocker(ctx, client, out); break;
        case SAFE_MODULE_WORKBENCH: openWorkbench(ctx, client, out); break;
        case SAFE_MODULE_DEPLOYMENT: useDeploymentPad(ctx, client); break;
        case SAFE_MODULE_UPGRADE: openUpgrades(ctx, client, out); break;
        case SAFE_MODULE_FABRICATOR: openFabricator(ctx, client, out); break;
        case SAFE_MODULE_RESEARCH: openResearch(ctx, client, out); break;
        default: break;
    }
}

}  // namespace vn
