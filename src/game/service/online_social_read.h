// The social requests as the worker asks them: friends, the party, safe-room access and the
// lists the room's overlays open on. Each starts from the game's state the job was sent with and
// brings back only the lists it read, for the frame thread to take over.
#pragma once

#include <cstdint>

#include "game/service/online_request_queue.h"

namespace vn {

// Which of the client's lists a request reads, so its answer replaces those and nothing else.
using SocialReads = std::uint32_t;
inline constexpr SocialReads READS_PARTY = 1u << 0;  // the party and the invites waiting
inline constexpr SocialReads READS_FRIENDS = 1u << 1;
inline constexpr SocialReads READS_ROOM_REQUESTS = 1u << 2;  // knocks and safe-room invites
inline constexpr SocialReads READS_PLAYERS = 1u << 3;
inline constexpr SocialReads READS_CHANNELS = 1u << 4;  // the list, and where the player is
inline constexpr SocialReads READS_RECORDS = 1u << 5;   // records, achievements, titles, the shop's offers
inline constexpr SocialReads READS_PVP = 1u << 6;
inline constexpr SocialReads READS_INVENTORY = 1u << 7;  // the inventory document and its figures
inline constexpr SocialReads READS_ROOM_LAYOUT = 1u << 8;  // tiles, decor and module layout
inline constexpr SocialReads READS_MISSION = 1u << 9;  // a party's leave asks whether a mission runs
inline constexpr SocialReads READS_CUSTOMIZATION = 1u << 10;  // the operative's look
// The room visited: its instance and ticket, its levels and the player's own, and its layout.
inline constexpr SocialReads READS_VISIT = 1u << 11;
// Everything a visit's requests read (askSafeRoomVisit).
inline constexpr SocialReads READS_OF_VISIT = READS_PARTY | READS_VISIT | READS_CUSTOMIZATION | READS_ROOM_LAYOUT;

struct OnlineSocialAnswer {
    bool ok = false;
    OnlineClient state;
};

// Takes over what reads name from the worker's client, with the last error; whatever the poller
// or another request brought into the game's client meanwhile stays.
void takeSocialState(OnlineClient& into, const OnlineClient& from, SocialReads reads);

// The inventory document and the figures it carries, as a read of the inventory brings them.
void takeInventoryState(OnlineClient& into, const OnlineClient& from);

// ask over the worker seated on the game's state.
template <class Ask>
OnlineSocialAnswer askSocial(OnlineClient& worker, const OnlineClient& game, Ask& ask) {
    takeCachedState(worker, game);
    const bool ok = ask(worker);
    return OnlineSocialAnswer{ok, worker};
}

}  // namespace vn
