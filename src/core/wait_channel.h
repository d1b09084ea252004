// The channels of the table of what the game waits for from the service: a control's action is
// declared with the channel its request holds.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vn {

// The channels a request holds while it is out: one request a channel at a time, except where
// several may be out and are served in the order sent. Two presses on one channel are one
// flow's steps or share what they change; presses on different channels go out side by side.
enum class WaitChannel : std::uint8_t {
    entry,        // sign-in, the world entry and the operatives
    leave,        // LOG OUT, QUIT and LEAVE: the room, the mission or match, then the session
    market,       // the market, the dropbox and the storage screens
    social,       // party and friend answers, knocks, invites, a channel switch
    visit,        // a visit to another room or HOME, from the press to the room built
    reads,        // the lists a top-bar overlay or a hub list screen opens on
    mission,      // a co-op mission's start, its end, the trip home after it
    arena,        // the arena queue's join or leave, a match's handshake
    arenaWatch,   // the arena status the room watches, in the background
    link,         // the realtime reconnects, in the background
    presence,     // the world map's presence check, in the background
    room,         // the overlays' claims and purchases, the station panels and the room's items
    style,        // the style locker's reads and what it puts on
    colorSave,    // a colour layer saved: several may be out
    builder,      // the builder's saves
    station,      // what a station panel, the field pack or the deployment pad shows, read again
    runAmmo,      // the run's ammunition consume, in the background
    relay,        // a mission relay's activation, in the background
    admin,        // the admin console's figures
    routeUnlock,  // the deployment map's route unlock
    chat,         // chat lines: several may be out
    respec,       // the skill respec
};
inline constexpr std::size_t WAIT_CHANNEL_COUNT = static_cast<std::size_t>(WaitChannel::respec) + 1;

}  // namespace vn
