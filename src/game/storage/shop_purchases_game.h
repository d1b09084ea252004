// The safe-room shop overlay's purchases: an offer by requisition, a credit package by the
// browser's checkout. Each goes through the overlays' requests, one at a time, the pressed
// control pending until its answer is in.
#pragma once

#include <functional>
#include <string>

#include "game/requests/service_desk_game.h"
#include "game/requests/room_overlay_requests_game.h"

namespace vn {

struct Game;

struct ShopContext {
    ServiceDesk desk;
    // Opens the checkout's address in the browser (the game's openBrowserUrl); false when it could not.
    std::function<bool(const std::string& url)> openBrowserUrl;
};

ShopContext shopContextOf(Game& game);

// The offer at index of the requisition list; an index off the list does nothing.
void buyShopOffer(const ShopContext& ctx, int index);
// The checkout opens in the browser only while the shop still shows: once it was closed the
// answer opens nothing.
void buyCreditPackage(const ShopContext& ctx, int index);

}  // namespace vn
