// What the social screens' presses and answers reach: the service desk (the client, the queue, the
// waits, the status line, the screen shown), and a few outlets into the frame and the other
// families. Built for each call (socialContextOf); its references and outlets live as long as the
// game, so an answer may keep a copy.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "core/panel_order.h"
#include "game/requests/service_desk_game.h"
#include "game/rules/game_state.h"
#include "game/rules/online/online_wait.h"
#include "online/online_client.h"

namespace vn {

struct Game;

struct SocialContext {
    ServiceDesk desk;
    const bool& playerDowned;  // the operative is down: Enter is the run card's key
    std::function<void()> closeUi;           // a screen's BACK or CLOSE: where it was opened
    std::function<void()> leaveScreenStack;  // back to the world or the hub that opened the lists
    // Into the owner's safe room through the request queue; greeting leads the status line once in.
    std::function<void(std::int64_t ownerCharacterId, const std::string& greeting)> visitRoom;
    std::function<void()> syncTextInput;               // the window's text input follows the field in focus
    std::function<ShownPanels()> shownPanels;          // the panels drawn this frame
    std::function<std::span<const HudPanel>()> panelOrder;  // the screen's panels, top first
    std::function<void()> pressRunCardKey;             // Enter on the downed operative's card
};

SocialContext socialContextOf(Game& game);

// What the social screens' and panels' controls are built from, read only.
struct SocialView {
    const OnlineClient& client;
    const OnlineRuntimeState& online;
    const FrontendState& frontend;
    const OnlineWaits& waits;
};

SocialView socialViewOf(const Game& game);
SocialView socialViewOf(const SocialContext& ctx);

}  // namespace vn
