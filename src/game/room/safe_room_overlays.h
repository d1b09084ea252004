// The controls of the safe room's overlays for a frame: the social and party lists, the channels
// list, the records, the shop and the PvP arena. The overlay's order is its drawing order; a press takes the topmost control under it.
#pragma once

#include <cstdint>
#include <span>

#include "core/online_records.h"
#include "core/ui_control.h"

namespace vn {

// What the paged overlays show, read from the online client and the overlays' pages.
struct SafeRoomOverlaysState {
    int overlay = 0;  // PANEL_OVERLAY_*
    int socialTab = 0;  // SOCIAL_TAB_*
    std::span<const OnlinePlayerInfo> players;
    std::span<const OnlineFriendInfo> friends;
    int playersCursor = -1;
    int friendsCursor = -1;
    std::int64_t partyId = 0;
    std::int64_t partyLeaderId = 0;
    std::span<const OnlinePartyMember> partyMembers;
    bool selfReady = false;  // the player's own member is online and ready
    std::span<const OnlineInviteInfo> partyInvites;
    std::span<const OnlineChannelInfo> channels;
    std::int32_t currentChannel = 0;
    int channelPage = 0;
    std::span<const OnlineAchievement> achievements;
    std::span<const OnlineTitle> titles;
    bool eventShown = false;  // a community event heads the records
    int recordsPage = 0;
    int recordsSelection = -1;
    std::span<const OnlineRequisitionItem> offers;
    std::span<const OnlineTcPackage> packages;
    int shopTab = 0;
    int shopPage = 0;
    int shopSelection = -1;
    bool chosenOfferOwned = false;
    bool spendingUnderWay = false;  // a purchase's request is out: a second press sends nothing
    int pvpMode = 0;  // PVP_MODE_*
    bool pvpRanked = false;
    bool pvpQueued = false;
    std::string pvpQueueWords;  // how long the queue has held the player, while it does
    int focus = 0;  // the control the keys' focus is on
};

// The open overlay's controls, the focus on control `focus`; empty for an overlay not built here.
ControlList safeRoomOverlayControls(const SafeRoomOverlaysState& state);
// The label of the shop's buy button.
const char* shopBuyLabel(bool owned);

}  // namespace vn
