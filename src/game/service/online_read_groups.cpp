#include "game/service/online_read_groups.h"

namespace vn {
namespace {

void takeInventory(OnlineClient& into, const OnlineClient& from) {
    into.scrap = from.scrap;
    into.characterLevel = from.characterLevel;
    into.xp = from.xp;
    into.safeRoomLevel = from.safeRoomLevel;
    into.stashPages = from.stashPages;
    into.skillRanks = from.skillRanks;
    into.majorSkills = from.majorSkills;
    into.inventory = from.inventory;
    into.mailbox = from.mailbox;
}

void takeParty(OnlineClient& into, const OnlineClient& from) {
    into.partyId = from.partyId;
    into.partyLeaderId = from.partyLeaderId;
    into.partyMembers = from.partyMembers;
    into.partyInvites = from.partyInvites;
}

void takeMission(OnlineClient& into, const OnlineClient& from) {
    into.mission = from.mission;
    into.missionMembers = from.missionMembers;
    into.realtimeTicket = from.realtimeTicket;
    into.realtimeEndpoint = from.realtimeEndpoint;
}

void takeBaseState(OnlineClient& into, const OnlineClient& from) {
    into.baseLevel = from.baseLevel;
    into.workbenchLevel = from.workbenchLevel;
    into.fabricatorLevel = from.fabricatorLevel;
    into.powerCoreLevel = from.powerCoreLevel;
    into.teleporterLevel = from.teleporterLevel;
    into.medBayLevel = from.medBayLevel;
    into.extracts = from.extracts;
    into.expansionLevel = from.expansionLevel;
    into.baseScrap = from.baseScrap;
    into.safeRoomLevel = from.safeRoomLevel;
    into.scrap = from.scrap;
    into.ownModules = from.ownModules;
    into.ownModulesKnown = from.ownModulesKnown;
    into.ownExtracts = from.ownExtracts;
}

void takeCharacters(OnlineClient& into, const OnlineClient& from) {
    into.characters = from.characters;
    into.characterSlotMax = from.characterSlotMax;
    into.customization = from.customization;
}

}  // namespace

void takeReadGroups(OnlineClient& into, const OnlineClient& from, unsigned groups) {
    into.lastError = from.lastError;
    into.sessionRefused = into.sessionRefused || from.sessionRefused;
    if ((groups & READ_INVENTORY) != 0) takeInventory(into, from);
    if ((groups & READ_PARTY) != 0) takeParty(into, from);
    if ((groups & READ_MISSION) != 0) takeMission(into, from);
    if ((groups & READ_BASE_STATE) != 0) takeBaseState(into, from);
    if ((groups & READ_CHARACTERS) != 0) takeCharacters(into, from);
    if ((groups & READ_PRESENCE) != 0) {
        into.channel = from.channel;
        into.onlineCount = from.onlineCount;
    }
    if ((groups & READ_CHAT) != 0) {
        into.chat = from.chat;
        into.lastChatId = from.lastChatId;
    }
    if ((groups & READ_PVP) != 0) into.pvp = from.pvp;
}

}  // namespace vn
