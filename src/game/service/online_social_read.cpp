/*
 * Copies chosen parts of a worker's client into the game's client. takeSocialState tests its mask
 * bit by bit and replaces the fields of each group named, passing the inventory group to
 * takeInventoryState. Lists are replaced whole, not merged, and from is left unchanged.
 */
#include "game/service/online_social_read.h"

namespace vn {

namespace {

// True when the masks share a bit. The second argument is a single-bit constant in each call here,
// so sharing it means the group was asked for.
bool reads(SocialReads all, SocialReads one) { return (all & one) != 0; }

}  // namespace

// Leaves lastError and sessionRefused alone, so a caller using it directly has to carry those over
// itself.
void takeInventoryState(OnlineClient& into, const OnlineClient& from) {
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

void takeSocialState(OnlineClient& into, const OnlineClient& from, SocialReads read) {
    into.lastError = from.lastError;
    // Or-ed, not assigned: if the game's client already holds a refusal, an answer without one
    // must not clear it. The last error and this flag are taken whatever the mask says.
    into.sessionRefused = into.sessionRefused || from.sessionRefused;
    if (reads(read, READS_PARTY)) {
        into.partyId = from.partyId;
        into.partyLeaderId = from.partyLeaderId;
        into.partyMembers = from.partyMembers;
        into.partyInvites = from.partyInvites;
    }
    if (reads(read, READS_MISSION)) into.mission = from.mission;
    if (reads(read, READS_FRIENDS)) into.friends = from.friends;
    if (reads(read, READS_ROOM_REQUESTS)) into.safeRoomRequests = from.safeRoomRequests;
    if (reads(read, READS_PLAYERS)) into.players = from.players;
    if (reads(read, READS_CHANNELS)) {
        into.channels = from.channels;
        into.channel = from.channel;
        into.onlineCount = from.onlineCount;
    }
    if (reads(read, READS_RECORDS)) {
        into.records = from.records;
        into.achievements = from.achievements;
        into.events = from.events;
        into.titles = from.titles;
        into.requisitionItems = from.requisitionItems;
        into.tcPackages = from.tcPackages;
    }
    if (reads(read, READS_PVP)) into.pvp = from.pvp;
    if (reads(read, READS_INVENTORY)) takeInventoryState(into, from);
    if (reads(read, READS_CUSTOMIZATION)) into.customization = from.customization;
    // The instance, its ticket and its endpoint are taken in one step, so they stay from the same
    // state of the worker.
    if (reads(read, READS_VISIT)) {
        into.visitInstanceId = from.visitInstanceId;
        into.visitOwnerId = from.visitOwnerId;
        into.visitOwnerName = from.visitOwnerName;
        into.visitRoomLevel = from.visitRoomLevel;
        into.visitIsOwner = from.visitIsOwner;
        into.visitActive = from.visitActive;
        into.realtimeTicket = from.realtimeTicket;
        into.realtimeEndpoint = from.realtimeEndpoint;
        into.baseLevel = from.baseLevel;
        into.workbenchLevel = from.workbenchLevel;
        into.fabricatorLevel = from.fabricatorLevel;
        into.powerCoreLevel = from.powerCoreLevel;
        into.teleporterLevel = from.teleporterLevel;
        into.medBayLevel = from.medBayLevel;
        into.extracts = from.extracts;
        into.baseScrap = from.baseScrap;
        into.visitModules = from.visitModules;
        into.ownModules = from.ownModules;
        into.ownModulesKnown = from.ownModulesKnown;
        into.ownExtracts = from.ownExtracts;
        // The own base state, read first on a visit elsewhere.
        into.safeRoomLevel = from.safeRoomLevel;
        // scrap and safeRoomLevel are also in the inventory group, but READS_OF_VISIT lacks that
        // bit, so without these two lines a visit would leave the old figures standing.
        into.scrap = from.scrap;
    }
    if (reads(read, READS_ROOM_LAYOUT)) {
        into.tileColors = from.tileColors;
        into.decorStock = from.decorStock;
        into.decorPlacements = from.decorPlacements;
        into.moduleLayout = from.moduleLayout;
        into.pendingModuleMoves = from.pendingModuleMoves;
        into.expansionLevel = from.expansionLevel;
    }
}

}  // namespace vn
