// The station panels' presses that ask the service, sent through the request queue.
#include "game/station_requests.h"

#include <functional>

#include "core/panel_codes.h"
#include "game/game.h"
#include "game/inventory/inventory_game.h"
#include "game/requests/service_desk_game.h"
#include "game/social/online_social_requests_game.h"
#include "game/room_overlay_requests.h"
#include "game/rules/base_modules.h"
#include "game/service/online_economy.h"
#include "game/service/online_inventory_ops.h"
#include "game/service/online_poll_answers.h"
#include "game/service/online_read_groups.h"
#include "game/service/online_safe_room_interaction.h"
#include "game/rules/service_error_words.h"

namespace vn {
namespace {

// A station's press: what it waits for, the control that sent it, the requests on the worker,
// the groups they read and the report once their state is in the game's client.
struct StationPress {
    // Names the wait. The same value picks the waiting words, ends the wait when the answer is in
    // and gives the request its kind, so all three stay in step.
    OnlineWaitFor what;
    ControlAction control;
    // Tells apart controls that share an action, such as the module of an upgrade or the index of
    // a recipe. It stays 0 where the action alone is enough.
    std::int64_t argument = 0;
    // Runs on the worker while the game goes on, so the functions given here capture copies of
    // what they need and do not touch Game.
    std::function<StationAsked(OnlineClient& worker)> ask;
    unsigned reads = 0;
    // Runs after the answer's state has been taken, so it can compare the new client state with
    // values captured at the press.
    std::function<void(Game& game, const StationAsked& asked)> report;
};

struct StationAnswer {
    StationAsked asked;
    // The worker's client as it stood after the request. The answer callback takes the groups in
    // reads from here.
    OnlineClient state;
};

// False when nothing was sent: the room's request is still out (the status line says so).
bool sendStationPress(Game& game, StationPress press) {
    // The chain number identifies this wait; the answer callback hands it back to
    // endRoomOverlayWait so that the wait it ends is its own.
    const std::uint64_t chain = beginRoomOverlayWait(game, press.what, press.control, press.argument);
    if (chain == 0) return false;
    sendOnlineRequest(
        game.onlineRequests, game.onlineClient,
        [state = game.onlineClient, ask = press.ask](OnlineClient& worker) {
            // The client was copied when the press was sent. The worker takes over that copy
            // before asking, so the request is built on the state the player pressed on, not on
            // what an earlier job left in the worker.
            takeCachedState(worker, state);
            StationAnswer answer;
            answer.asked = ask(worker);
            // Taken after the ask, as the ask is what brings new state into the worker's client.
            answer.state = worker;
            return answer;
        },
        [&game, chain, press](StationAnswer answer) {
            // The wait is ended before anything else is decided. If the session test came first
            // and returned, the controls would stay marked as waiting after a change of session.
            const bool sameSession = endRoomOverlayWait(game, chain, press.what, answer.state);
            // The report is a banner: the waiting words go with the wait.
            if (game.online.statusText == onlineWaitWords(press.what)) game.setOnlineStatus("");
            // An answer to an earlier session is dropped whole: neither its state nor its report
            // reaches the player who is signed in now.
            if (!sameSession) return;
            // Has to come before the report, because the reports read game.onlineClient and copy
            // from it into the profile.
            takeQueueAnswer(game.online, game.onlineClient, answer.state, press.reads);
            press.report(game, answer.asked);
        },
        requestKindOf(press.what));
    // Says only that the request went out; whether the service agreed comes later through the
    // report.
    return true;
}

// The groups a station reads, in turn; the first failure ends the read.
bool readStationGroups(OnlineClient& worker, unsigned groups) {
    // The archive comes in the inventory's own document: both are one read of it.
    const bool inventory = (groups & READ_INVENTORY) != 0;
    const bool blueprints = (groups & READ_BLUEPRINTS) != 0;
    if (inventory && blueprints) {
        // One call serves both groups. Asking for them separately would read the same document
        // twice.
        if (!worker.refreshInventoryAndBlueprints()) return false;
    } else if (inventory && !worker.refreshInventory()) {
        return false;
    } else if (blueprints && !worker.refreshBlueprints()) {
        return false;
    }
    // A group that was not asked for counts as read. For inventory and base state, the inventory
    // is read first and its failure ends the call before the base state is asked; with neither bit
    // set no request is made here.
    return (groups & READ_BASE_STATE) == 0 || worker.refreshBaseState();
}

// Gives each inventory request its own wait, and through it its waiting words and request kind. A
// new InventoryAsk needs a case here, or it would wait as nothing.
OnlineWaitFor inventoryWaitFor(InventoryAsk ask) {
    switch (ask) {
        case InventoryAsk::equip: return OnlineWaitFor::equip;
        case InventoryAsk::unequip: return OnlineWaitFor::unequip;
        case InventoryAsk::move: return OnlineWaitFor::itemMove;
        case InventoryAsk::salvage: return OnlineWaitFor::salvage;
        case InventoryAsk::installMod: return OnlineWaitFor::modInstall;
        case InventoryAsk::removeMod: return OnlineWaitFor::modRemove;
    }
    return OnlineWaitFor::nothing;
}

}  // namespace

void readStationOnService(Game& game, const StationRead& read) {
    UiControl key;  // the interaction key: not on a control list
    // A station's opening read goes through the social requests on the station channel instead of
    // sendStationPress: it reads without changing anything and has no button to mark. The read
    // description is captured by value, since the answer arrives after this call has returned.
    sendSocialRequest(game, WaitChannel::station, key,
        SocialRequest{OnlineWaitFor::stationOpen, read.groups,
                      [groups = read.groups](OnlineClient& worker) { return readStationGroups(worker, groups); },
                      [&game, read](SocialAnswer a) {
                          // The station's opening line comes back once what it shows is in; after
                          // a failed read the banner says why, and the line would claim the
                          // station is online.
                          const bool waitingWordsShown =
                              game.online.statusText == onlineWaitWords(OnlineWaitFor::stationOpen);
                          // Replaced only while the waiting words are still there, so a status
                          // line set by something else in the meantime is not overwritten.
                          if (waitingWordsShown) game.setOnlineStatus(a.ok ? read.status : std::string());
                          if (!a.ok) {
                              // The player may have left the safe room while the read was out; a
                              // station's failure is not announced in another scene.
                              if (game.core.sceneMode != SceneMode::SafeRoom) return;
                              // The reason is added only for stations that ask for it; the others
                              // show their own failure text alone.
                              const std::string reason =
                                  read.failedSaysReason ? reasonInWords(game.onlineClient.lastError) : "";
                              setBannerLine(game.core, read.failed + reason, read.failedSeconds);
                              // A screen (the locker's storage) draws no banner: its line says it.
                              if (waitingWordsShown && game.frontend.ui != UiScreen::InWorld) {
                                  game.setOnlineStatus(read.failed + reason);
                              }
                              return;
                          }
                          // Copies into the profile just the groups that were read. The panels
                          // draw from the profile, so without these steps the new client state
                          // would not show.
                          if ((read.groups & READ_INVENTORY) != 0) game.applyOnlineLoadoutToProfile();
                          if ((read.groups & READ_BLUEPRINTS) != 0) game.onlineProfileCopies().syncBlueprints();
                          if ((read.groups & READ_BASE_STATE) != 0) game.applyOnlineBaseStateToProfile();
                      }});
}

void useDeploymentPadOnService(Game& game) {
    UiControl deploy;  // the map's DEPLOY waits with the reads
    deploy.action = ControlAction::deploySelectedWorld;
    // The map opened again while its reads are out sends nothing more.
    const std::uint64_t chain = beginChannelRequest(
        serviceDeskOf(game), onlineRequest(OnlineWaitFor::deploymentPad, WaitChannel::station, &deploy), false);
    // A zero chain means the request was not begun, so neither the waiting words nor a second read
    // follow.
    if (chain == 0) return;
    game.setOnlineStatus(onlineWaitWords(OnlineWaitFor::deploymentPad));
    struct PadAnswer {
        DeploymentPadAnswer pad;
        OnlineClient state;
    };
    // Follows the same course as sendStationPress, but on the station channel and with an answer
    // of its own, since the outcome decides whether the map stays open.
    sendOnlineRequest(
        game.onlineRequests, game.onlineClient,
        [state = game.onlineClient](OnlineClient& worker) {
            takeCachedState(worker, state);
            PadAnswer answer;
            answer.pad = askDeploymentPad(worker);
            answer.state = worker;
            return answer;
        },
        [&game, chain](const PadAnswer& answer) {
            // endRequest stands first so that it runs whatever the panel state is. Placed after
            // the other tests, it would be skipped with the map closed and the wait would never
            // end.
            const bool mapShown = endRequest(game.waits, WaitChannel::station, chain) && game.core.inventoryOpen &&
                                  game.safeRoomUi.stationPanel == PANEL_DEPLOYMENT;
            if (game.online.statusText == onlineWaitWords(OnlineWaitFor::deploymentPad)) game.setOnlineStatus("");
            if (!answerForSameSession(game.onlineClient, answer.state)) return;
            takeQueueAnswer(game.online, game.onlineClient, answer.state, READ_PARTY);
            if (answer.pad.step == DeploymentPadStep::mapReady) {
                // The routes are copied by hand because the line above asks for the party group.
                // They are taken only when the map is ready; after any other step the routes
                // already held stay.
                game.onlineClient.teleporterRoutes = answer.state.teleporterRoutes;
            }
            const DeploymentPadWords words = deploymentPadWords(answer.pad);
            // Left meanwhile: the reads are taken and nothing opens; what the press did is still said.
            if (!words.closesMap && !mapShown) return;
            // Closes panels only while the map is the one shown. If the player has gone on to
            // another station, that panel stays open and just the words are said.
            if (words.closesMap && mapShown) closeOpenPanels(game);
            // The session and the panel have been dealt with by now; the scene is tested on its
            // own because the player may have left the safe room during the wait.
            if (game.core.sceneMode == SceneMode::SafeRoom) setBannerLine(game.core, words.text, words.seconds);
        },
        requestKindOf(OnlineWaitFor::deploymentPad));
}

void upgradeModuleOnService(Game& game, int module) {
    // Two checks come before sending: this one looks at the client's state, the next at the
    // profile and the chosen module. Either one ends the press with a report and no request.
    if (const auto refusal = moduleUpgradeRefusal(game.onlineClient)) {
        game.showActionReport(*refusal);
        return;
    }
    // What the service would refuse is said here, without asking it.
    if (const auto blocked = moduleUpgradeBlocked(game.core.profile, module)) {
        game.showActionReport(*blocked);
        return;
    }
    // The level is kept from before the request so the report can compare it with the new one. The
    // index is clamped for this lookup, while the request carries the module as given.
    const int before = moduleLevel(game.core.profile, clampModuleIndex(module));
    sendStationPress(game, {OnlineWaitFor::moduleUpgrade, ControlAction::upgradeModule, module,
                            [module](OnlineClient& worker) { return askModuleUpgrade(worker, module); },
                            READ_BASE_STATE | READ_CHARACTERS, [module, before](Game& g, const StationAsked& asked) {
                                // The report receives the copy into the profile as a function, so
                                // it can compare levels around that copy and choose when it
                                // happens.
                                g.showActionReport(moduleUpgradeReport(asked, g.onlineClient, g.core.profile, module,
                                                                       before,
                                                                       [&g] { g.applyOnlineBaseStateToProfile(); }));
                            }});
}

void expandRoomOnService(Game& game) {
    if (const auto refusal = expansionRefusal(game.onlineClient)) {
        // Expansion speaks through the status line, both here and in its report, where the other
        // stations use the action report.
        game.setOnlineStatus(refusal->onlineStatus);
        return;
    }
    // Rooms built before the request, captured so that the answer can be measured against it.
    const int built = game.onlineClient.expansionLevel;
    sendStationPress(game, {OnlineWaitFor::roomExpansion, ControlAction::expandSafeRoom, 0, askRoomExpansion,
                            READ_BASE_STATE | READ_ROOM_LAYOUT, [built](Game& g, const StationAsked& asked) {
                                const ExpansionOutcome outcome =
                                    roomExpansionReport(asked, g.onlineClient, g.core.profile, built);
                                g.setOnlineStatus(outcome.onlineStatus);
                                // The confirming sound belongs to a room that was really built; a
                                // refusal or failure changes the status line alone.
                                if (outcome.built) g.audio.play(Sfx::uiConfirm, 0.7f, 0.0f, 0.92f);
                            }});
}

void craftRecipeOnService(Game& game, int index, bool lunar) {
    // Nothing is said when the recipe cannot be asked for: the press simply ends here.
    if (!recipeAskable(game.core.profile, index, lunar)) return;
    // An index has no meaning without its book: recipe 2 of the lunar book is not recipe 2 of the
    // standard one. Both values therefore go into the control, the request and the report.
    sendStationPress(game, {OnlineWaitFor::fabrication,
                            lunar ? ControlAction::craftLunarRecipe : ControlAction::craftRecipe, index,
                            [index, lunar](OnlineClient& worker) { return askRecipeCraft(worker, index, lunar); },
                            READ_INVENTORY, [index, lunar](Game& g, const StationAsked& asked) {
                                g.showActionReport(
                                    recipeCraftReport(asked, g.onlineClient, index, lunar, g.onlineProfileCopies()));
                            }});
}

void craftBlueprintOnService(Game& game, int index) {
    // The index is turned into the blueprint's own data at the press. The archive may be replaced
    // while the request is out, and the index could then point to another blueprint.
    const std::optional<BlueprintCraft> craft = blueprintCraftOf(game.core.profile, index);
    // An index without a blueprint, as in an empty archive, sends nothing.
    if (!craft) return;
    sendStationPress(game, {OnlineWaitFor::fabrication, ControlAction::craftChosenBlueprint, 0,
                            [craft = *craft](OnlineClient& worker) { return askBlueprintCraft(worker, craft); },
                            READ_INVENTORY | READ_BLUEPRINTS, [](Game& g, const StationAsked& asked) {
                                g.showActionReport(blueprintCraftReport(asked, g.onlineClient, g.onlineProfileCopies()));
                            }});
}

void researchOnService(Game& game) {
    // Inventory and archive are both read, since an experiment spends from one and may add to the
    // other; readers of either then see the same outcome.
    sendStationPress(game, {OnlineWaitFor::research, ControlAction::runExperiment, 0, askResearch,
                            READ_INVENTORY | READ_BLUEPRINTS, [](Game& g, const StationAsked& asked) {
                                // The selection is handed over as it is when the answer arrives,
                                // not as it was at the press.
                                g.showActionReport(researchReport(asked, g.onlineClient, g.core.profile,
                                                                  g.safeRoomUi.researchSelection,
                                                                  g.onlineProfileCopies()));
                            }});
}

void reverseEngineerOnService(Game& game) {
    const Profile& profile = game.core.profile;
    const bool fromStash = game.safeRoomUi.researchFromStash;
    // Has to pass before the item is described below: it is the check on the selected index, which
    // may point at nothing in the chosen list.
    if (const auto refusal = reverseEngineerRefusal(profile, fromStash, game.core.inventorySelection)) {
        game.showActionReport(*refusal);
        return;
    }
    // Captured by value for both the request and the report, so the player can select something
    // else during the wait without changing what is asked for or reported.
    const ReverseEngineering item = reverseEngineeringOf(profile, fromStash, game.core.inventorySelection);
    sendStationPress(game, {OnlineWaitFor::research, ControlAction::reverseEngineerItem, 0,
                            [item](OnlineClient& worker) { return askReverseEngineer(worker, item); },
                            READ_INVENTORY | READ_BLUEPRINTS, [item](Game& g, const StationAsked& asked) {
                                g.showActionReport(reverseEngineerReport(
                                    asked, item, g.onlineClient, g.core.profile, g.core.inventorySelection,
                                    g.safeRoomUi.researchSelection, g.onlineProfileCopies()));
                            }});
}

// The callback runs when an answer for the same session arrives. It is not called when this
// returns false, nor when the session has changed, so a caller must not depend on it to clean up.
bool sendRoomInventoryRequest(Game& game, const InventoryRequest& request, InventoryAnswered answered) {
    // The workbench's buttons and cells are drawn working; the locker's presses have no control
    // of their own to mark.
    ControlAction control = ControlAction::none;
    std::int64_t argument = 0;
    if (request.ask == InventoryAsk::salvage) control = ControlAction::salvageWorkbenchItem;
    if (request.ask == InventoryAsk::installMod) {
        control = ControlAction::chooseWorkbenchItem;
        // The cell is marked by the index selected at the press; moving the selection later does
        // not move the working mark.
        argument = game.core.inventorySelection;
    }
    if (request.ask == InventoryAsk::removeMod) {
        control = ControlAction::chooseModSlot;
        argument = request.modSlot;
    }
    // Equip, unequip and move arrive here with no control and argument 0, so they wait without a
    // mark on the panel.
    return sendStationPress(game, {inventoryWaitFor(request.ask), control, argument,
                            [request](OnlineClient& worker) {
                                StationAsked asked;
                                // Two results come from one call: the success flag as the return
                                // value and what was gained through the last argument. Both are
                                // passed on to the caller's callback.
                                asked.ok = askInventory(worker, request, asked.gained);
                                return asked;
                            },
                            READ_INVENTORY, [answered](Game& g, const StationAsked& asked) {
                                answerInventoryRequest(packContextOf(g), answered, asked.ok, asked.gained);
                            }});
}

}  // namespace vn
