// The station panels' presses that ask the service, sent through the request queue.
#include "game/room/station_requests_game.h"

#include <functional>

#include "core/panel_codes.h"
#include "game/inventory/inventory_game.h"
#include "game/room/economy_game.h"
#include "game/room/room_hud_controls_game.h"
#include "game/requests/room_overlay_requests_game.h"
#include "game/room/station_context_game.h"
#include "game/requests/service_desk_game.h"
#include "game/social/online_social_requests_game.h"
#include "game/rules/safe_room/base_modules.h"
#include "game/service/online_economy.h"
#include "game/service/online_inventory_ops.h"
#include "game/service/online_mirror.h"
#include "game/service/online_poll_answers.h"
#include "game/service/online_read_groups.h"
#include "game/service/online_safe_room_interaction.h"
#include "game/rules/service_error_words.h"

namespace vn {
namespace {

// A station's press: what it waits for, the control that sent it, the requests on the worker,
// the groups they read and the report once their state is in the game's client.
struct StationPress {
    OnlineWaitFor what;
    ControlAction control;
    std::int64_t argument = 0;
    std::function<StationAsked(OnlineClient& worker)> ask;
    unsigned reads = 0;
    std::function<void(const StationContext& ctx, const StationAsked& asked)> report;
    // The head of its failure's words: given up at its time limit, a press that spends says with
    // it that it may still go through, instead of the report.
    std::string failed;
};

// How long the words of a press given up unconfirmed stay.
constexpr float UNCONFIRMED_SECONDS = 2.6f;

struct StationAnswer {
    StationAsked asked;
    OnlineClient state;
};

// What an item request that spends says once a check finds it went through after all; none for
// the stations' own presses, whose report says it.
const char* itemSettledWords(OnlineWaitFor what) {
    switch (what) {
        case OnlineWaitFor::salvage: return "ITEM SALVAGED // SERVER SAVED";
        case OnlineWaitFor::modInstall: return "MOD INSTALLED // SERVER SAVED";
        default: return nullptr;
    }
}

// Words said where the press's report would have said them: the expansion's on the status line.
void sayStationWords(const StationContext& ctx, const StationPress& press, const std::string& words) {
    if (press.what == OnlineWaitFor::roomExpansion) {
        say(ctx.desk, words);
    } else {
        showActionReport(ctx, soundReport(words, UNCONFIRMED_SECONDS, Sfx::uiBack, 0.55f, 1.0f));
    }
}

// A press given up unconfirmed is settled: what was read is on the profile, and the words say
// how it went as its report would have.
void settleStationPress(const StationContext& ctx, const StationPress& press, SpendSettled settled) {
    if (settled == SpendSettled::notThrough) sayStationWords(ctx, press, notThroughWords(press.failed));
    if (settled != SpendSettled::wentThrough) return;
    // The inventory's scrap last: it is always read again, the room's levels not.
    mirrorOnlineBaseState(ctx.desk.client, ctx.core.profile);
    ctx.profileCopies.syncBlueprints();
    ctx.profileCopies.applyLoadout();
    // An item request's report would run the item rules again on what was read already.
    if (const char* words = itemSettledWords(press.what)) {
        showActionReport(ctx, soundReport(words, UNCONFIRMED_SECONDS, Sfx::uiConfirm, 0.6f, 1.0f));
        return;
    }
    StationAsked asked;
    asked.ok = true;
    asked.refreshed = true;
    asked.balance = ctx.desk.client.scrap;
    press.report(ctx, asked);
}

// False when nothing was sent: the room's request is still out (the status line says so).
bool sendStationPress(const StationContext& ctx, StationPress press) {
    const std::uint64_t chain = beginRoomOverlayWait(ctx.desk, press.what, press.control, press.argument);
    if (chain == 0) return false;
    sendOnlineRequest(
        ctx.desk.queue, ctx.desk.client,
        [state = ctx.desk.client, ask = press.ask](OnlineClient& worker) {
            takeCachedState(worker, state);
            StationAnswer answer;
            answer.asked = ask(worker);
            answer.state = worker;
            return answer;
        },
        [ctx, chain, press](StationAnswer answer) {
            const bool sameSession =
                endRoomOverlayWait(ctx.desk, chain, press.what, answer.asked.ok, answer.state,
                                   [ctx, press](SpendSettled settled) { settleStationPress(ctx, press, settled); });
            // The report is a banner: the waiting words go with the wait.
            if (ctx.desk.online.statusText == onlineWaitWords(press.what)) say(ctx.desk, "");
            if (!sameSession) return;
            takeQueueAnswer(ctx.desk.online, ctx.desk.client, answer.state, press.reads);
            if (requestUnconfirmed(ctx.desk.waits, WaitChannel::room, chain)) {
                sayStationWords(ctx, press, unconfirmedWords(press.failed));
                return;
            }
            press.report(ctx, answer.asked);
        },
        requestKindOf(press.what));
    return true;
}

// The groups a station reads, in turn; the first failure ends the read.
bool readStationGroups(OnlineClient& worker, unsigned groups) {
    // The archive comes in the inventory's own document: both are one read of it.
    const bool inventory = (groups & READ_INVENTORY) != 0;
    const bool blueprints = (groups & READ_BLUEPRINTS) != 0;
    if (inventory && blueprints) {
        if (!worker.refreshInventoryAndBlueprints()) return false;
    } else if (inventory && !worker.refreshInventory()) {
        return false;
    } else if (blueprints && !worker.refreshBlueprints()) {
        return false;
    }
    return (groups & READ_BASE_STATE) == 0 || worker.refreshBaseState();
}

// The head of an item request's failure words.
const char* inventoryFailedHead(InventoryAsk ask) {
    switch (ask) {
        case InventoryAsk::equip: return "EQUIP ERROR";
        case InventoryAsk::unequip: return "UNEQUIP ERROR";
        case InventoryAsk::move: return "STORAGE ERROR";
        case InventoryAsk::salvage: return "SALVAGE ERROR";
        case InventoryAsk::installMod: return "MOD INSTALL ERROR";
        case InventoryAsk::removeMod: return "MOD REMOVE ERROR";
    }
    return "SERVER INVENTORY ERROR";
}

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

void readStationOnService(const StationContext& ctx, const StationRead& read) {
    UiControl key;  // the interaction key: not on a control list
    sendSocialRequest(ctx.desk, WaitChannel::station, key,
        SocialRequest{OnlineWaitFor::stationOpen, read.groups,
                      [groups = read.groups](OnlineClient& worker) { return readStationGroups(worker, groups); },
                      [ctx, read](SocialAnswer a) {
                          // The station's opening line comes back once what it shows is in; after
                          // a failed read the banner says why, and the line would claim the
                          // station is online.
                          const bool waitingWordsShown =
                              ctx.desk.online.statusText == onlineWaitWords(OnlineWaitFor::stationOpen);
                          if (waitingWordsShown) say(ctx.desk, a.ok ? read.status : std::string());
                          if (!a.ok) {
                              if (ctx.core.sceneMode != SceneMode::SafeRoom) return;
                              const std::string reason =
                                  read.failedSaysReason ? reasonInWords(ctx.desk.client.lastError) : "";
                              setBannerLine(ctx.core, read.failed + reason, read.failedSeconds);
                              // A screen (the locker's storage) draws no banner: its line says it.
                              if (waitingWordsShown && ctx.desk.frontend.ui != UiScreen::InWorld) {
                                  say(ctx.desk, read.failed + reason);
                              }
                              return;
                          }
                          if ((read.groups & READ_INVENTORY) != 0) ctx.profileCopies.applyLoadout();
                          if ((read.groups & READ_BLUEPRINTS) != 0) ctx.profileCopies.syncBlueprints();
                          if ((read.groups & READ_BASE_STATE) != 0) mirrorOnlineBaseState(ctx.desk.client, ctx.core.profile);
                      }});
}

void useDeploymentPadOnService(const StationContext& ctx) {
    UiControl deploy;  // the map's DEPLOY waits with the reads
    deploy.action = ControlAction::deploySelectedWorld;
    // The map opened again while its reads are out sends nothing more.
    const std::uint64_t chain = beginChannelRequest(
        ctx.desk, onlineRequest(OnlineWaitFor::deploymentPad, WaitChannel::station, &deploy), false);
    if (chain == 0) return;
    say(ctx.desk, onlineWaitWords(OnlineWaitFor::deploymentPad));
    struct PadAnswer {
        DeploymentPadAnswer pad;
        OnlineClient state;
    };
    sendOnlineRequest(
        ctx.desk.queue, ctx.desk.client,
        [state = ctx.desk.client](OnlineClient& worker) {
            takeCachedState(worker, state);
            PadAnswer answer;
            answer.pad = askDeploymentPad(worker);
            answer.state = worker;
            return answer;
        },
        [ctx, chain](const PadAnswer& answer) {
            OnlineClient& client = ctx.desk.client;
            const bool mapShown = endRequest(ctx.desk.waits, WaitChannel::station, chain) && ctx.core.inventoryOpen &&
                                  ctx.safeRoomUi.stationPanel == PANEL_DEPLOYMENT;
            if (ctx.desk.online.statusText == onlineWaitWords(OnlineWaitFor::deploymentPad)) say(ctx.desk, "");
            if (!answerForSameSession(client, answer.state)) return;
            takeQueueAnswer(ctx.desk.online, client, answer.state, READ_PARTY);
            if (answer.pad.step == DeploymentPadStep::mapReady) {
                client.teleporterRoutes = answer.state.teleporterRoutes;
            }
            const DeploymentPadWords words = deploymentPadWords(answer.pad);
            // Left meanwhile: the reads are taken and nothing opens; what the press did is still said.
            if (!words.closesMap && !mapShown) return;
            if (words.closesMap && mapShown) closeOpenPanels(ctx.room);
            if (ctx.core.sceneMode == SceneMode::SafeRoom) setBannerLine(ctx.core, words.text, words.seconds);
        },
        requestKindOf(OnlineWaitFor::deploymentPad));
}

void upgradeModuleOnService(const StationContext& ctx, int module) {
    if (const auto refusal = moduleUpgradeRefusal(ctx.desk.client)) {
        showActionReport(ctx, *refusal);
        return;
    }
    // What the service would refuse is said here, without asking it.
    if (const auto blocked = moduleUpgradeBlocked(ctx.core.profile, module)) {
        showActionReport(ctx, *blocked);
        return;
    }
    const int before = moduleLevel(ctx.core.profile, clampModuleIndex(module));
    sendStationPress(ctx, {OnlineWaitFor::moduleUpgrade, ControlAction::upgradeModule, module,
                           [module](OnlineClient& worker) { return askModuleUpgrade(worker, module); },
                           READ_BASE_STATE | READ_CHARACTERS, [module, before](const StationContext& c, const StationAsked& asked) {
                               showActionReport(c, moduleUpgradeReport(asked, c.desk.client, c.core.profile, module, before));
                           }, "UPGRADE ERROR"});
}

void expandRoomOnService(const StationContext& ctx) {
    if (const auto refusal = expansionRefusal(ctx.desk.client)) {
        say(ctx.desk, refusal->onlineStatus);
        return;
    }
    const int built = ctx.desk.client.expansionLevel;
    sendStationPress(ctx, {OnlineWaitFor::roomExpansion, ControlAction::expandSafeRoom, 0, askRoomExpansion,
                           READ_BASE_STATE | READ_ROOM_LAYOUT, [built](const StationContext& c, const StationAsked& asked) {
                               const ExpansionOutcome outcome =
                                   roomExpansionReport(asked, c.desk.client, c.core.profile, built);
                               say(c.desk, outcome.onlineStatus);
                               if (outcome.built) c.audio.play(Sfx::uiConfirm, 0.7f, 0.0f, 0.92f);
                           }, "EXPANSION ERROR"});
}

void craftRecipeOnService(const StationContext& ctx, int index, bool lunar) {
    if (!recipeAskable(ctx.core.profile, index, lunar)) return;
    sendStationPress(ctx, {OnlineWaitFor::fabrication,
                           lunar ? ControlAction::craftLunarRecipe : ControlAction::craftRecipe, index,
                           [index, lunar](OnlineClient& worker) { return askRecipeCraft(worker, index, lunar); },
                           READ_INVENTORY, [index, lunar](const StationContext& c, const StationAsked& asked) {
                               showActionReport(
                                   c, recipeCraftReport(asked, c.desk.client, index, lunar, c.profileCopies));
                           }, lunar ? "LUNAR FAB ERROR" : "FABRICATOR ERROR"});
}

void craftBlueprintOnService(const StationContext& ctx, int index) {
    const std::optional<BlueprintCraft> craft = blueprintCraftOf(ctx.core.profile, index);
    if (!craft) return;
    sendStationPress(ctx, {OnlineWaitFor::fabrication, ControlAction::craftChosenBlueprint, 0,
                           [craft = *craft](OnlineClient& worker) { return askBlueprintCraft(worker, craft); },
                           READ_INVENTORY | READ_BLUEPRINTS, [](const StationContext& c, const StationAsked& asked) {
                               showActionReport(c, blueprintCraftReport(asked, c.desk.client, c.profileCopies));
                           }, "FABRICATION ERROR"});
}

void researchOnService(const StationContext& ctx) {
    sendStationPress(ctx, {OnlineWaitFor::research, ControlAction::runExperiment, 0, askResearch,
                           READ_INVENTORY | READ_BLUEPRINTS, [](const StationContext& c, const StationAsked& asked) {
                               showActionReport(c, researchReport(asked, c.desk.client, c.core.profile,
                                                                  c.safeRoomUi.researchSelection, c.profileCopies));
                           }, "RESEARCH ERROR"});
}

void reverseEngineerOnService(const StationContext& ctx) {
    const Profile& profile = ctx.core.profile;
    const bool fromStash = ctx.safeRoomUi.researchFromStash;
    if (const auto refusal = reverseEngineerRefusal(profile, fromStash, ctx.core.inventorySelection)) {
        showActionReport(ctx, *refusal);
        return;
    }
    const ReverseEngineering item = reverseEngineeringOf(profile, fromStash, ctx.core.inventorySelection);
    sendStationPress(ctx, {OnlineWaitFor::research, ControlAction::reverseEngineerItem, 0,
                           [item](OnlineClient& worker) { return askReverseEngineer(worker, item); },
                           READ_INVENTORY | READ_BLUEPRINTS, [item](const StationContext& c, const StationAsked& asked) {
                               showActionReport(c, reverseEngineerReport(asked, item, c.desk.client, c.core.profile,
                                                                         c.core.inventorySelection,
                                                                         c.safeRoomUi.researchSelection, c.profileCopies));
                           }, item.encrypted ? "BLUEPRINT ARCHIVE ERROR" : "RESEARCH ERROR"});
}

bool sendRoomInventoryRequest(const StationContext& ctx, const InventoryRequest& request, InventoryAnswered answered) {
    // The workbench's buttons and cells are drawn working; the locker's presses have no control
    // of their own to mark.
    ControlAction control = ControlAction::none;
    std::int64_t argument = 0;
    if (request.ask == InventoryAsk::salvage) control = ControlAction::salvageWorkbenchItem;
    if (request.ask == InventoryAsk::installMod) {
        control = ControlAction::chooseWorkbenchItem;
        argument = ctx.core.inventorySelection;
    }
    if (request.ask == InventoryAsk::removeMod) {
        control = ControlAction::chooseModSlot;
        argument = request.modSlot;
    }
    return sendStationPress(ctx, {inventoryWaitFor(request.ask), control, argument,
                            [request](OnlineClient& worker) {
                                StationAsked asked;
                                asked.ok = askInventory(worker, request, asked.gained);
                                return asked;
                            },
                            READ_INVENTORY, [answered](const StationContext& c, const StationAsked& asked) {
                                answerInventoryRequest(c.pack, answered, asked.ok, asked.gained);
                            }, inventoryFailedHead(request.ask)});
}

}  // namespace vn
