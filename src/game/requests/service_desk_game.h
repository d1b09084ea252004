// What a family's presses and answers reach outside their own records: the service (the client
// the game holds, the queue every request goes through, the table of waits), the status line and
// the screen shown. The game builds one for each call (serviceDeskOf); its references and its
// outlet live as long as the game, so an answer may keep a copy.
//
// A request begun on its channel of the table of waits, and a press on a control that takes none
// because another request is out on the channel its action needs: either says why on the status
// line, and nothing else happens (no sound, no step).
#pragma once

#include <cstdint>
#include <functional>

#include "core/ui_control.h"
#include "game/rules/game_state.h"
#include "game/rules/online/online_wait.h"
#include "game/service/online_request_queue.h"
#include "online/online_client.h"

namespace vn {

struct Game;

struct ServiceDesk {
    OnlineClient& client;
    OnlineRequestQueue& queue;
    OnlineWaits& waits;
    OnlineRuntimeState& online;  // the status line, and the cursors and pages the screens keep
    FrontendState& frontend;     // the screen shown and its selection
    // The one way screens change (the game's setUi): the screen and the entry selected on it.
    std::function<void(UiScreen screen, int selection)> showScreen;
};

ServiceDesk serviceDeskOf(Game& game);

// The status line says text.
void say(const ServiceDesk& desk, const std::string& text);
// Whether the press on control `at` runs; when its channel is busy the status line says why.
bool pressTaken(const ServiceDesk& desk, const ControlList& controls, int at);
// The words of a refused press on control `at`, when it has any.
void sayPressRefusal(const ServiceDesk& desk, const ControlList& controls, int at);
// Begins request on its channel from the screen shown: the chain its answer carries, or 0 when the
// channel's request is still out (nothing is to be sent; a press the player made, pressed, says
// why, a step of the game's own says nothing).
std::uint64_t beginChannelRequest(const ServiceDesk& desk, const OnlineRequestRecord& request, bool pressed = true);
// The answer of chain on channel is in: ok, or failed as the client's last failure says. A
// spending request the service never answered stays unconfirmed (answerRequest): what the
// service did, the balance and the items (and what else the request changes: the room's levels,
// the routes, the blueprints, the looks), is read again through the queue as a read a leave may
// give up, and the wait ends once it is in (a read that gets no answer either is sent again a
// second later; one that fails otherwise ends it, and the line stops saying it checks). What the
// answer did to its wait.
// checked, when given, runs once what was read is in the game's client, with whether the request
// went through (settleRequest): it shows the outcome and says it, as an answer in time would have.
using UnconfirmedChecked = std::function<void(SpendSettled settled)>;
RequestAnswered answerChannelRequest(const ServiceDesk& desk, WaitChannel channel, std::uint64_t chain, bool ok,
                                     OnlineFailure failure, UnconfirmedChecked checked = {});
// An item of the own online room moved, equipped or worked on (a drag's drop, the context key)
// while the room's request is out, in scene: true, and the status line says why; nothing else is
// to happen (no step of the item rules, no sound, no other words).
bool roomItemRequestRefused(const ServiceDesk& desk, SceneMode scene);
// A step of the sign-in or entry chain the entry screens wait for, sent by the control pressed,
// said on the status line; 0 while the entry's request is still out.
std::uint64_t beginEntryRequest(const ServiceDesk& desk, OnlineWaitFor what, ControlAction pressed = ControlAction::none);

}  // namespace vn
