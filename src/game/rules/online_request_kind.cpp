/*
 * Sorts each thing the game can wait for from the service into one of three kinds: leave, read or
 * write. The sorting goes by effect: a read only fetches what is shown, while a write may change
 * what the service holds. The switch has no default, so a compiler that warns about unhandled
 * enumerators points out a new wait that has not been sorted.
 */
#include "game/rules/online_request_kind.h"

namespace vn {

OnlineRequestKind requestKindOf(OnlineWaitFor what) {
    switch (what) {
        // Only these three count as leaving; arenaLeave and tripHome are sorted with the writes.
        case OnlineWaitFor::signOut:
        case OnlineWaitFor::quit:
        case OnlineWaitFor::roomLeave: return OnlineRequestKind::leave;
        // What a screen, a list, a panel or the game's own watch shows, asked again.
        case OnlineWaitFor::worldEntry:
        case OnlineWaitFor::marketOpen:
        case OnlineWaitFor::marketRead:
        case OnlineWaitFor::sellOpen:
        case OnlineWaitFor::ownListingsRead:
        case OnlineWaitFor::historyRead:
        case OnlineWaitFor::dropboxOpen:
        case OnlineWaitFor::overlayRead:
        case OnlineWaitFor::worldPresence:
        case OnlineWaitFor::arenaWatch:
        case OnlineWaitFor::styleOpen:
        // Fetching the titles is a read, while putting one on is titleEquip, a write. Other
        // features are split the same way, such as marketRead and purchase.
        case OnlineWaitFor::styleTitles:
        case OnlineWaitFor::storageOpen:
        case OnlineWaitFor::stationOpen:
        case OnlineWaitFor::packOpen:
        case OnlineWaitFor::channelsRead:
        case OnlineWaitFor::playersRead:
        case OnlineWaitFor::friendsRead:
        case OnlineWaitFor::partyRead:
        case OnlineWaitFor::safeRoomMenuOpen:
        // This return closes the read group. A case label placed below it becomes a write, so a
        // new read has to go above.
        case OnlineWaitFor::adminRead: return OnlineRequestKind::read;
        // The session, an operative, a place held, a trade, a claim, a save, a party or friend
        // answer: each changes what the service holds. The deployment pad may set READY, and a
        // link's ticket joins the mission again.
        case OnlineWaitFor::nothing:
        case OnlineWaitFor::signIn:
        case OnlineWaitFor::roomEntry:
        case OnlineWaitFor::purchase:
        case OnlineWaitFor::listing:
        case OnlineWaitFor::cancelListing:
        case OnlineWaitFor::claim:
        case OnlineWaitFor::createOperative:
        case OnlineWaitFor::deleteOperative:
        case OnlineWaitFor::partyAnswer:
        case OnlineWaitFor::partyInvite:
        case OnlineWaitFor::socialRequest:
        case OnlineWaitFor::channelSwitch:
        case OnlineWaitFor::visit:
        case OnlineWaitFor::missionStart:
        case OnlineWaitFor::missionEnd:
        case OnlineWaitFor::tripHome:
        case OnlineWaitFor::arenaJoin:
        case OnlineWaitFor::arenaLeave:
        case OnlineWaitFor::achievementClaim:
        case OnlineWaitFor::eventClaim:
        case OnlineWaitFor::titleEquip:
        case OnlineWaitFor::shopPurchase:
        case OnlineWaitFor::creditOrder:
        case OnlineWaitFor::realtimeReconnect:
        case OnlineWaitFor::styleWear:
        case OnlineWaitFor::colorSave:
        case OnlineWaitFor::decorPlace:
        case OnlineWaitFor::decorMove:
        case OnlineWaitFor::decorRemove:
        case OnlineWaitFor::moduleMove:
        case OnlineWaitFor::roomExpansion:
        case OnlineWaitFor::equip:
        case OnlineWaitFor::itemMove:
        case OnlineWaitFor::stashExpand:
        case OnlineWaitFor::salvage:
        case OnlineWaitFor::moduleUpgrade:
        case OnlineWaitFor::fabrication:
        case OnlineWaitFor::research:
        case OnlineWaitFor::missionLink:
        case OnlineWaitFor::arenaLink:
        case OnlineWaitFor::deploymentPad:
        case OnlineWaitFor::runAmmunition:
        case OnlineWaitFor::modInstall:
        case OnlineWaitFor::modRemove:
        case OnlineWaitFor::unequip:
        case OnlineWaitFor::routeUnlock:
        case OnlineWaitFor::chatSend:
        case OnlineWaitFor::respec:
        case OnlineWaitFor::relayActivation: break;
    }
    // Reached by the write group and by a value that matches no case. An unsorted wait is
    // therefore treated as one that changes something, never as a plain read.
    return OnlineRequestKind::write;
}

}  // namespace vn
