/*
 * Copies one client's fields into another in slices chosen by a bit mask, leaving the fields
 * outside those slices as they were. takeReadGroups carries lastError, lastFailure and the refusal
 * flag whatever the mask, then tests the bits one by one and either assigns a group's fields in
 * place or calls a helper. Some fields belong to two groups, so a helper copies them itself and
 * does not count on another bit being set. Both copies come from the same source, so the order of
 * the tests does not change the result.
 */
#include "game/service/online_read_groups.h"

namespace vn {
namespace {

// scrap and safeRoomLevel are copied by takeBaseState as well, so either group alone keeps them
// current.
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

// Empty lists and zero ids are copied like any other value, so a party that is gone in from is
// gone in into too.
void takeParty(OnlineClient& into, const OnlineClient& from) {
    into.partyId = from.partyId;
    into.partyLeaderId = from.partyLeaderId;
    into.partyMembers = from.partyMembers;
    into.partyInvites = from.partyInvites;
}

void takeMission(OnlineClient& into, const OnlineClient& from) {
    into.mission = from.mission;
    into.missionMembers = from.missionMembers;
    // The ticket and endpoint are single fields shared with takeVisit: taking either group
    // replaces the pair, whichever of the two the old one came from.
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
    // The list and its known flag go together, so the flag in into describes the list beside it.
    into.ownModules = from.ownModules;
    into.ownModulesKnown = from.ownModulesKnown;
    into.ownExtracts = from.ownExtracts;
}

void takeCharacters(OnlineClient& into, const OnlineClient& from) {
    into.characters = from.characters;
    into.characterSlotMax = from.characterSlotMax;
}

void takeRecords(OnlineClient& into, const OnlineClient& from) {
    into.records = from.records;
    into.achievements = from.achievements;
    into.events = from.events;
    into.titles = from.titles;
    into.requisitionItems = from.requisitionItems;
    into.tcPackages = from.tcPackages;
}

void takeRoomLayout(OnlineClient& into, const OnlineClient& from) {
    into.tileColors = from.tileColors;
    into.decorStock = from.decorStock;
    into.decorPlacements = from.decorPlacements;
    into.moduleLayout = from.moduleLayout;
    // The pending moves are replaced along with the layout, not merged: moves held only in into
    // are gone once this group is taken.
    into.pendingModuleMoves = from.pendingModuleMoves;
    into.pendingModuleMovesUntil = from.pendingModuleMovesUntil;
    into.expansionLevel = from.expansionLevel;
}

void takeVisit(OnlineClient& into, const OnlineClient& from) {
    into.visitInstanceId = from.visitInstanceId;
    into.visitOwnerId = from.visitOwnerId;
    into.visitOwnerName = from.visitOwnerName;
    into.visitRoomLevel = from.visitRoomLevel;
    into.visitIsOwner = from.visitIsOwner;
    into.visitActive = from.visitActive;
    into.visitModules = from.visitModules;
    into.realtimeTicket = from.realtimeTicket;
    into.realtimeEndpoint = from.realtimeEndpoint;
}

void takeAdminStatus(OnlineClient& into, const OnlineClient& from) {
    into.adminStatusLoaded = from.adminStatusLoaded;
    into.adminOnline = from.adminOnline;
    into.adminAccounts = from.adminAccounts;
    into.adminCharacters = from.adminCharacters;
    into.adminActiveMissions = from.adminActiveMissions;
    into.adminActiveSafeRooms = from.adminActiveSafeRooms;
    into.adminActiveParties = from.adminActiveParties;
    into.adminMissionMembers = from.adminMissionMembers;
    into.adminDbVersion = from.adminDbVersion;
    into.adminServerTime = from.adminServerTime;
}

}  // namespace

void takeReadGroups(OnlineClient& into, const OnlineClient& from, unsigned groups) {
    into.lastError = from.lastError;
    into.lastFailure = from.lastFailure;
    // Joined with or, because takeRequestSeat clears the worker's flag for each job: a plain
    // assignment would let a later answer wipe out a refusal the game already holds.
    into.sessionRefused = into.sessionRefused || from.sessionRefused;
    // With READ_PARTY | READ_PVP the mask is 2 | 128 = 130, so only takeParty and the pvp
    // assignment below run and the other groups stay untouched.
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
        // The chat and lastChatId are taken as a pair, so the id stays in step with the lines it
        // was read with.
        into.chat = from.chat;
        into.lastChatId = from.lastChatId;
    }
    if ((groups & READ_PVP) != 0) into.pvp = from.pvp;
    if ((groups & READ_FRIENDS) != 0) into.friends = from.friends;
    if ((groups & READ_ROOM_REQUESTS) != 0) into.safeRoomRequests = from.safeRoomRequests;
    if ((groups & READ_PLAYERS) != 0) into.players = from.players;
    if ((groups & READ_CHANNELS) != 0) into.channels = from.channels;
    if ((groups & READ_RECORDS) != 0) takeRecords(into, from);
    if ((groups & READ_ROOM_LAYOUT) != 0) takeRoomLayout(into, from);
    if ((groups & READ_CUSTOMIZATION) != 0) into.customization = from.customization;
    if ((groups & READ_VISIT) != 0) takeVisit(into, from);
    if ((groups & READ_BLUEPRINTS) != 0) into.blueprints = from.blueprints;
    if ((groups & READ_ADMIN) != 0) takeAdminStatus(into, from);
}

}  // namespace vn
