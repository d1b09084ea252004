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
    READ_CHARACTERS = 1u << 4,  // the operatives and their looks
    READ_PRESENCE = 1u << 5,    // the channel and the head count from a heartbeat
    READ_CHAT = 1u << 6,        // the chat window
    READ_PVP = 1u << 7,         // the arena status
};

// Takes the groups from from into into, with the last error; a refused session stays refused.
void takeReadGroups(OnlineClient& into, const OnlineClient& from, unsigned groups);

}  // namespace vn
