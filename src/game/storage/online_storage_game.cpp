// The online safe-room menu and its item screens (dropbox, secure storage, workbench): the
// storage and workbench screens' controls and what pressing them does, their keyboard entries,
// and the safe-room shop overlay's purchases.
#include <algorithm>
#include <functional>

#include "core/items.h"
#include "core/panel_codes.h"
#include "game/game.h"
#include "game/requests/service_desk_game.h"
#include "game/requests/item_screen_requests_game.h"
#include "game/room_overlay_requests.h"
#include "game/market/online_market_game.h"
#include "game/rules/controls.h"
#include "game/rules/online_status.h"
#include "game/storage/online_storage_rules.h"
#include "game/rules/online_storage_shop.h"
#include "game/rules/requisition_offers.h"
#include "game/rules/service_error_words.h"
#include "game/social/social_button_rules.h"
#include "game/rules/spending_guard.h"
#include "game/storage/storage_screen_controls.h"
#include "game/market/online_market_read.h"
#include "game/service/online_poll_answers.h"
#include "game/service/online_read_groups.h"
#include "game/storage/online_storage_game.h"
#include "game/service/online_records_read.h"

namespace vn {
namespace {

bool isSafeRoomMenuScreen(UiScreen screen) { return screen >= UiScreen::OnlineSafeRoom && screen <= UiScreen::Workbench; }

int sizeOf(const auto& list) { return static_cast<int>(list.size()); }

UiItem3DGL baseCell(const OnlineInventoryItem& item) {
    UiItem3DGL cell;
    cell.count = item.quantity;
    cell.rarity = item.rarity;
    cell.icon = itemIcon(toItemType(item.type));
    cell.meleeIcon = itemCellMeleeIcon(item.type);
    cell.equipped = item.location == LOCATION_EQUIPPED;
    return cell;
}

UiItem3DGL storageCell(const Game& game, const OnlineInventoryItem& item) {
    UiItem3DGL cell = baseCell(item);
    cell.title = game.clipOnline(game.onlineItemTitle(item), STORAGE_TITLE_MAX);
    cell.line = game.clipOnline(game.onlineItemLine(item), STORAGE_LINE_MAX);
    return cell;
}

UiItem3DGL workbenchCell(const Game& game, const OnlineInventoryItem& item) {
    UiItem3DGL cell = baseCell(item);
    cell.title = game.clipOnline(game.onlineItemTitle(item), WORKBENCH_TITLE_MAX);
    cell.line = "SALVAGE " + std::to_string(item.salvageValue) + " SCRAP";
    return cell;
}

const OnlineInventoryItem* itemAt(const OnlineClient& client, int index) {
    if (index < 0 || index >= sizeOf(client.inventory)) return nullptr;
    return &client.inventory[static_cast<std::size_t>(index)];
}

// A storage or workbench action: the request on the worker over a copy of the game's client, the
// inventory its answer brings taken over. It goes one at a time with the market's requests, which
// change the same inventory; the control it was sent by is pending meanwhile.
struct StorageRequest {
    OnlineWaitFor what;
    ControlAction control = ControlAction::none;  // none for a row of the keyboard list, which is not drawn
    // The request; figure takes what the answer counts (the scrap a salvage gained).
    std::function<bool(OnlineClient& worker, std::int32_t& figure)> ask;
    const char* failed;  // the status line's head when it did not go through, before the reason
    // Once it went through, wherever the player is by then; shown while its screen still is.
    std::function<void(Game& game, std::int32_t figure, bool shown)> done;
    bool spends = false;  // held by the spending guard too (spending_guard.h)
};

struct StorageAnswer {
    bool ok = false;
    std::int32_t figure = 0;
    OnlineClient state;
};

ControlList storageScreenControls(const Game& game);

void sendStorageRequest(Game& game, StorageRequest request) {
    if (request.spends && !startSpendingRequest(game.online)) return;
    UiControl pressed;
    pressed.action = request.control;
    const std::uint64_t chain = beginMarketWait(serviceDeskOf(game), request.what, pressed);
    if (chain == 0) {
        if (request.spends) spendingRequestAnswered(game.online, false);
        return;
    }
    sendOnlineRequest(
        game.onlineRequests, game.onlineClient,
        [state = game.onlineClient, ask = request.ask](OnlineClient& worker) {
            takeCachedState(worker, state);
            StorageAnswer answer;
            answer.ok = ask(worker, answer.figure);
            answer.state = worker;
            return answer;
        },
        [&game, chain, request](StorageAnswer answer) {
            if (request.spends) spendingRequestAnswered(game.online, answer.ok);
            const MarketAnswerUse use = endMarketWait(serviceDeskOf(game), chain, request.what, answer.state);
            if (use == MarketAnswerUse::none) return;
            // The answer's inventory adds and takes cells before the buttons: the focus stays on
            // the control it was on rather than on whatever comes to stand at its place.
            const int focus = game.frontend.uiSelection;
            const ControlList before = storageScreenControls(game);
            const bool keepFocus = use == MarketAnswerUse::shown && focus >= 0 && focus < static_cast<int>(before.size());
            takeQueueAnswer(game.online, game.onlineClient, answer.state, READ_INVENTORY);
            if (!answer.ok) {
                game.setOnlineStatus(request.failed + reasonInWords(game.onlineClient.lastError));
            } else {
                game.applyOnlineLoadoutToProfile();
                request.done(game, answer.figure, use == MarketAnswerUse::shown);
            }
            if (keepFocus && isStorageScreen(game.frontend.ui)) {
                game.frontend.uiSelection =
                    focusAfterPress(storageScreenControls(game), before[static_cast<std::size_t>(focus)], focus);
            }
        },
        requestKindOf(request.what));
}

// Salvages the workbench's chosen item; false when there is no valid choice.
bool salvageChosenItem(Game& game) {
    const OnlineInventoryItem* chosen = itemAt(game.onlineClient, game.online.workbenchItem);
    if (chosen == nullptr) return false;
    sendStorageRequest(game, {OnlineWaitFor::salvage, ControlAction::salvageChosenItem,
                              [uuid = chosen->uuid](OnlineClient& worker, std::int32_t& gained) {
                                  return worker.salvageItem(uuid, &gained);
                              },
                              "SALVAGE ERROR: ",
                              [title = game.onlineItemTitle(*chosen)](Game& g, std::int32_t gained, bool shown) {
                                  g.setOnlineStatus("SALVAGED " + title + " // +" + std::to_string(gained) + " SCRAP");
                                  g.online.workbenchItem = -1;
                                  // On the last page there still is.
                                  if (shown) g.setUi(UiScreen::Workbench, g.frontend.uiSelection);
                              }});
    return true;
}

void moveChosenItem(Game& game) {
    OnlineRuntimeState& online = game.online;
    const bool fromPack = online.storageSide == STORAGE_SIDE_PACK;
    const std::vector<int> source = game.onlineLocationIndices(fromPack ? LOCATION_PACK : LOCATION_STASH);
    if (online.storageSlot < 0 || online.storageSlot >= sizeOf(source)) return;
    const OnlineInventoryItem* chosen = itemAt(game.onlineClient, source[static_cast<std::size_t>(online.storageSlot)]);
    if (chosen == nullptr) return;
    if (!fromPack && onlinePackFull(game.onlineClient.inventory)) {
        game.setOnlineStatus(PACK_FULL_WORDS);
        return;
    }
    const std::string target = fromPack ? LOCATION_STASH : LOCATION_PACK;
    sendStorageRequest(game, {OnlineWaitFor::itemMove, ControlAction::moveStorageItem,
                              [uuid = chosen->uuid, target](OnlineClient& worker, std::int32_t&) {
                                  return worker.moveItem(uuid, target);
                              },
                              "STORAGE ERROR: ",
                              [fromPack](Game& g, std::int32_t, bool) {
                                  g.setOnlineStatus(fromPack ? "ITEM STORED IN SECURE STASH // SYNCED"
                                                             : "ITEM MOVED TO FIELD PACK // SYNCED");
                                  g.online.storageSlot = -1;
                              }});
}

void buyStashPage(Game& game) {
    const OnlineClient& client = game.onlineClient;
    const std::string refusal = stashPageRefusal(client.scrap, client.stashPages);
    if (!refusal.empty()) {
        game.setOnlineStatus(refusal);
        return;
    }
    sendStorageRequest(game, {OnlineWaitFor::stashExpand, ControlAction::buyStashPage,
                              [](OnlineClient& worker, std::int32_t&) { return worker.expandStash(); },
                              "STASH EXPAND ERROR: ",
                              [](Game& g, std::int32_t, bool) {
                                  g.online.storageSlot = -1;
                                  g.drag.stashPage = stashPagesShown(g.onlineClient.stashPages) - 1;
                                  g.setOnlineStatus("SECURE STASH EXPANDED // PAGE " +
                                                    std::to_string(g.onlineClient.stashPages));
                              },
                              true});
}

SecureStorageView storageViewOf(const Game& game) {
    SecureStorageView view;
    view.packCount = sizeOf(game.onlineLocationIndices(LOCATION_PACK));
    view.stashCount = sizeOf(game.onlineLocationIndices(LOCATION_STASH));
    view.stashPages = stashPagesShown(game.onlineClient.stashPages);
    view.stashPage = clampStashPage(game.drag.stashPage, view.stashPages);
    view.stashPagePrice = stashPagePrice(view.stashPages);
    view.chosenSide = game.online.storageSide;
    view.chosenSlot = game.online.storageSlot;
    view.selection = game.frontend.uiSelection;
    return view;
}

ControlList workbenchControlsOf(const Game& game) {
    const std::vector<int> candidates = game.onlineSalvageIndices();
    WorkbenchView view;
    view.candidates = candidates;
    view.chosenItem = game.online.workbenchItem;
    view.selection = game.frontend.uiSelection;
    if (const OnlineInventoryItem* chosen = itemAt(game.onlineClient, view.chosenItem)) {
        view.choiceHeld = true;
        view.chosenTitle = workbenchCell(game, *chosen).title;
    }
    return workbenchScreenControls(view);
}

ControlList storageScreenControls(const Game& game) {
    ControlList controls;
    if (game.frontend.ui == UiScreen::SecureStorage) {
        controls = secureStorageControls(storageViewOf(game));
    } else {
        controls = workbenchControlsOf(game);
    }
    markWaitingControls(controls, game.waits, game.frontend.ui);
    return controls;
}

void runStorageControlAction(Game& game, const UiControl& control) {
    const int argument = static_cast<int>(control.argument);
    switch (control.action) {
        case ControlAction::choosePackItem:
        case ControlAction::chooseStashItem:
            game.online.storageSide =
                control.action == ControlAction::choosePackItem ? STORAGE_SIDE_PACK : STORAGE_SIDE_STASH;
            game.online.storageSlot = argument;
            break;
        case ControlAction::pageStep:
            game.online.storageSlot = -1;
            game.drag.stashPage += argument;
            break;
        case ControlAction::buyStashPage: buyStashPage(game); break;
        case ControlAction::moveStorageItem: moveChosenItem(game); break;
        case ControlAction::chooseSalvageItem: game.online.workbenchItem = argument; break;
        case ControlAction::salvageChosenItem: salvageChosenItem(game); break;
        default: break;
    }
}

// Enter on the chosen item's cell does what the lit button says of it: storage moves it to the
// other side, the workbench salvages it; nothing while that button is dim or its request is out.
void workOnChosenItem(Game& game, const ControlList& controls) {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlAction action = controls[i].action;
        if (action != ControlAction::moveStorageItem && action != ControlAction::salvageChosenItem) continue;
        if (pressTaken(serviceDeskOf(game), controls, static_cast<int>(i))) runStorageControlAction(game, controls[i]);
        return;
    }
}

void keepFocusAfterPress(Game& game, const UiControl& pressed) {
    game.frontend.uiSelection = focusAfterPress(storageScreenControls(game), pressed, game.frontend.uiSelection);
}

// The pointer over a control moves the focus there; over a cell it chooses its item too, and a
// press runs a button's action when it is lit.
void storageScreenPointer(Game& game, float x, float y, bool pressed) {
    // The pointer works on the shown page, which is stored back.
    game.drag.stashPage = clampStashPage(game.drag.stashPage, game.onlineClient.stashPages);
    const ControlList controls = storageScreenControls(game);
    const int at = controlAt(controls, x, y);
    if (at < 0) return;
    game.frontend.uiSelection = at;
    const UiControl& control = controls[static_cast<std::size_t>(at)];
    if (control.kind == ControlKind::itemCell) {
        runStorageControlAction(game, control);
        if (pressed) game.audio.play(Sfx::uiMove, 0.36f, 0.0f, 1.0f);
        return;
    }
    if (pressed && pressTaken(serviceDeskOf(game), controls, at)) runStorageControlAction(game, control);
}

}  // namespace

void openOnlineStorageScreen(const ServiceDesk& desk, const UiControl& pressed) {
    // Both open on the items the game holds when the read fails, which they say.
    static constexpr MarketScreenRead STORAGE_READ{OnlineWaitFor::storageOpen, askMarketInventory, "INVENTORY ERROR: ",
                                                   [](const ServiceDesk& desk) {
                                                       desk.online.storageListPage = 0;
                                                       desk.showScreen(UiScreen::SecureStorage, 0);
                                                   },
                                                   true};
    static constexpr MarketScreenRead WORKBENCH_READ{OnlineWaitFor::storageOpen, askMarketInventory,
                                                     "INVENTORY ERROR: ",
                                                     [](const ServiceDesk& desk) {
                                                         desk.online.workbenchPage = 0;
                                                         desk.online.workbenchItem = -1;
                                                         desk.showScreen(UiScreen::Workbench, 0);
                                                     },
                                                     true};
    const bool storage = static_cast<UiScreen>(pressed.argument) == UiScreen::SecureStorage;
    readThenOpen(desk, pressed, storage ? STORAGE_READ : WORKBENCH_READ);
}

ControlList storageScreenControlsOf(const Game& game) { return storageScreenControls(game); }

// Enter runs the focused control when it takes a press; on the cell already chosen it works on
// its item.
void pressStorageScreenControl(Game& game) {
    game.drag.stashPage = clampStashPage(game.drag.stashPage, game.onlineClient.stashPages);
    const ControlList controls = storageScreenControls(game);
    const int at = game.frontend.uiSelection;
    if (!pressTaken(serviceDeskOf(game), controls, at)) return;
    const UiControl control = controls[static_cast<std::size_t>(at)];
    if (control.kind == ControlKind::itemCell && control.chosen) {
        workOnChosenItem(game, controls);
    } else {
        runStorageControlAction(game, control);
    }
    keepFocusAfterPress(game, control);
}

bool Game::fillOnlineStorageUiFrame(Ui3DGLFrame& frame) {
    if (!isSafeRoomMenuScreen(frontend.ui)) return false;
    frame.screen = static_cast<std::uint8_t>(screenNumber(frontend.ui));
    frame.onlineStatus = clipOnline(onlineStatusAt(online, onlineStatusPlaceNow()), ONLINE_STATUS_MAX);
    const OnlineClient& client = onlineClient;

    if (frontend.ui == UiScreen::OnlineSafeRoom) {
        frame.characterName = client.characterName;
        frame.safeBaseLevel = client.safeRoomLevel;
        frame.safeRoomScrap = client.scrap;
    } else if (frontend.ui == UiScreen::SafeRoomDropbox) {
        // The page whose rows are shown: a page past the end shows the last one's.
        const ListPage shown = listPageOf(online.dropboxPage, sizeOf(client.mailbox), DROPBOX_PER_PAGE);
        frame.dropboxPage = shown.page;
        frame.dropboxPages = shown.pages;
        frame.controls = marketScreenControlsOf(onlineClient, online, waits, frontend);
    } else if (frontend.ui == UiScreen::SecureStorage) {
        const int pages = stashPagesShown(client.stashPages);
        const int page = clampStashPage(drag.stashPage, pages);
        frame.packCapacity = PACK_CELLS;
        frame.storageScrap = client.scrap;
        frame.stashPages = pages;
        frame.stashCapacity = pages * STASH_CELLS_PER_PAGE;
        frame.stashPage = page;
        const std::vector<int> pack = onlineLocationIndices(LOCATION_PACK);
        const std::vector<int> stash = onlineLocationIndices(LOCATION_STASH);
        frame.packCount = sizeOf(pack);
        frame.stashCount = sizeOf(stash);
        // Each list whole, in its order: a cell's control names its item by its place there.
        for (const int index : pack) {
            frame.storagePackItems.push_back(storageCell(*this, client.inventory[static_cast<std::size_t>(index)]));
        }
        for (const int index : stash) {
            frame.storageStashItems.push_back(storageCell(*this, client.inventory[static_cast<std::size_t>(index)]));
        }
        const bool packSide = online.storageSide == STORAGE_SIDE_PACK;
        const bool stashSide = online.storageSide == STORAGE_SIDE_STASH;
        const std::vector<UiItem3DGL>* side =
            packSide ? &frame.storagePackItems : stashSide ? &frame.storageStashItems : nullptr;
        if (side != nullptr && online.storageSlot >= 0 && online.storageSlot < sizeOf(*side)) {
            frame.storageSelected = (*side)[static_cast<std::size_t>(online.storageSlot)];
            frame.storageHasSelection = true;
        }
        frame.controls = storageScreenControls(*this);
    } else {
        frame.workbenchLevel = core.profile.workbenchLevel;
        frame.workbenchScrap = client.scrap;
        for (const char* slot : {"pistol", "rifle", "shotgun", "melee"}) {
            UiItem3DGL cell;
            cell.title = "EMPTY SLOT";
            cell.count = 1;
            cell.meleeIcon = -1;
            for (const OnlineInventoryItem& item : client.inventory) {
                if (item.location == LOCATION_EQUIPPED && item.slot == slot) {
                    cell = workbenchCell(*this, item);
                    break;
                }
            }
            frame.workbenchWeapons.push_back(std::move(cell));
        }
        // The inventory in its order: a salvage cell's control names its item by its index there.
        for (const OnlineInventoryItem& item : client.inventory) frame.workbenchItems.push_back(workbenchCell(*this, item));
        if (const OnlineInventoryItem* chosen = itemAt(client, online.workbenchItem)) {
            frame.workbenchSelected = workbenchCell(*this, *chosen);
            frame.workbenchHasSelection = true;
        }
        frame.controls = storageScreenControls(*this);
    }
    return true;
}

bool Game::handlePremiumOnlinePointer(float x, float y, bool pressed, bool&) {
    if (frontend.ui != UiScreen::SecureStorage && frontend.ui != UiScreen::Workbench) return false;
    storageScreenPointer(*this, x, y, pressed);
    return true;
}

void Game::buyShopOffer(int index) {
    if (index < 0 || index >= sizeOf(onlineClient.requisitionItems)) return;
    // A copy: a purchase refreshes the records.
    const OnlineRequisitionItem item = onlineClient.requisitionItems[static_cast<std::size_t>(index)];
    sendRoomOverlayPress(*this, {OnlineWaitFor::shopPurchase, ControlAction::buyShopOffer, index,
                                 [id = item.id](OnlineClient& worker, const OnlineClient& game) {
                                     return askRequisitionPurchase(worker, game, id);
                                 },
                                 takeShopState, "REQUISITION ACQUIRED // " + item.name, "SHOP ERROR: "});
}

// The checkout opens in the browser only while the shop still shows: once it was closed the
// answer opens nothing.
void Game::buyCreditPackage(int index) {
    if (index < 0 || index >= sizeOf(onlineClient.tcPackages)) return;
    const OnlineTcPackage package = onlineClient.tcPackages[static_cast<std::size_t>(index)];
    const std::uint64_t chain =
        beginRoomOverlayWait(*this, OnlineWaitFor::creditOrder, ControlAction::buyCreditPackage, index);
    if (chain == 0) return;
    sendOnlineRequest(
        onlineRequests, onlineClient,
        [state = onlineClient, package](OnlineClient& worker) {
            return askCreditOrder(worker, state, package.id, package.sku);
        },
        [this, chain, package](OnlineCheckoutAnswer answer) {
            const bool shown = requestShown(waits, WaitChannel::room, chain, frontend.ui) &&
                               online.openOverlay == PANEL_OVERLAY_SHOP;
            if (!endRoomOverlayWait(*this, chain, OnlineWaitFor::creditOrder, answer.state)) return;
            takeCheckoutState(onlineClient, answer.state);
            if (!answer.ok) {
                setOnlineStatus("PAYMENT ERROR // " + package.name + " // " + reasonInWords(onlineClient.lastError));
            } else if (!shown) {
                if (online.statusText == onlineWaitWords(OnlineWaitFor::creditOrder)) setOnlineStatus("");
            } else if (answer.url.empty()) {
                setOnlineStatus("PAYMENT ERROR: EMPTY CHECKOUT URL");
            } else if (!checkoutAddressOpenable(answer.url)) {
                setOnlineStatus("PAYMENT ERROR: CHECKOUT URL NOT HTTPS");
            } else if (!openBrowserUrl(answer.url)) {
                setOnlineStatus("CHECKOUT READY // OPEN BROWSER FAILED");
            } else {
                setOnlineStatus("SECURE CHECKOUT OPENED // " + package.name);
            }
        },
        requestKindOf(OnlineWaitFor::creditOrder));
}

}  // namespace vn
