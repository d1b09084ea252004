// What a worker's requests read, taken over by the game's client group by group: an answer
// brings back only the groups its requests read, so whatever the poller or another request
// brought into the game's client meanwhile stays.
#pragma once

#include "online/online_client.h"

namespace vn {

// The groups of the client's state, one per kind of read, to be joined with |.
enum OnlineReadGroup : unsigned {
    READ_INVENTORY = 1u << 0,   // the inventory document and its figures (also what saving progression returns)
    READ_PARTY = 1u << 1,       // the party and its invites
    READ_MISSION = 1u << 2,     // the mission, its members and the session ticket
    READ_BASE_STATE = 1u << 3,  // the own room's levels and the scrap they report
    READ_CHARACTERS = 1u << 4,  // the operatives and how many there may be
    READ_PRESENCE = 1u << 5,    // the channel and the head count from a heartbeat
    READ_CHAT = 1u << 6,        // the chat window
    READ_PVP = 1u << 7,         // the arena status
    READ_FRIENDS = 1u << 8,
    READ_ROOM_REQUESTS = 1u << 9,  // knocks and safe-room invites
    READ_PLAYERS = 1u << 10,
    READ_CHANNELS = 1u << 11,      // the list of channels (where the player is comes with READ_PRESENCE)
    READ_RECORDS = 1u << 12,       // records, achievements, titles, the shop's offers
    READ_ROOM_LAYOUT = 1u << 13,   // tiles, decor and module layout
    READ_CUSTOMIZATION = 1u << 14, // the operative's look
    READ_VISIT = 1u << 15,         // the room visited: its instance, ticket and modules
    READ_BLUEPRINTS = 1u << 16,    // the blueprint archive (crafting and research answers)
    READ_ADMIN = 1u << 17,         // the admin console's figures
    // Everything a visit's requests read (askRoomVisit): the own room's state is read first.
    READ_OF_VISIT = READ_PARTY | READ_VISIT | READ_BASE_STATE | READ_CUSTOMIZATION | READ_ROOM_LAYOUT,
    // The room left for the bay, then what the bay shows (readBayAfterRoom).
    READ_OF_ROOM_LEAVE = READ_VISIT | READ_PRESENCE | READ_PARTY | READ_INVENTORY | READ_CUSTOMIZATION | READ_CHARACTERS,
};

// Takes the groups from from into into, with the last error; a refused session stays refused.
void takeReadGroups(OnlineClient& into, const OnlineClient& from, unsigned groups);

}  // namespace vn
