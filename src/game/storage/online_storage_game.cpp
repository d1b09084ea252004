// The online safe-room menu and its item screens (dropbox, secure storage, workbench): the
// storage and workbench screens' controls and what pressing them does, and their keyboard
// entries.
#include <algorithm>
#include <functional>

#include "game/storage/online_storage_game.h"

#include "audio/audio_system.h"
#include "core/items.h"
#include "core/list_size.h"
#include "core/panel_codes.h"
#include "game/game.h"
#include "game/requests/service_desk_game.h"
#include "game/market/item_screen_requests_game.h"
#include "game/requests/room_overlay_requests_game.h"
#include "game/market/online_market_game.h"
#include "game/rules/screens/controls.h"
#include "game/requests/online_status_game.h"
#include "game/rules/online/online_status.h"
#include "game/rules/items/online_storage_rules.h"
#include "game/rules/safe_room/online_storage_shop.h"
#include "game/rules/safe_room/requisition_offers.h"
#include "game/rules/service_error_words.h"
#include "game/rules/screens/utf8_text.h"
#include "game/service/online_mirror.h"
#include "game/rules/online/social_button_rules.h"
#include "game/rules/online/spending_guard.h"
#include "game/storage/storage_screen_controls.h"
#include "game/market/online_market_read.h"
#include "game/service/online_poll_answers.h"
#include "game/service/online_read_groups.h"
#include "game/service/online_records_read.h"

namespace vn {
namespace {

// The profile rebuilt from the service's records once an item or scrap moved.
void applyOnlineLoadout(const StorageContext& ctx) {
    mirrorOnlineProfile(ctx.desk.client, ctx.profile, ctx.safeRoomUi.workbenchSelection,
                        ctx.safeRoomUi.researchSelection);
}

bool isSafeRoomMenuScreen(UiScreen screen) { return screen >= UiScreen::OnlineSafeRoom && screen <= UiScreen::Workbench; }

UiItem3DGL baseCell(const OnlineInventoryItem& item) {
    UiItem3DGL cell;
    cell.count = item.quantity;
    cell.rarity = item.rarity;
    cell.icon = itemIcon(toItemType(item.type));
    cell.meleeIcon = itemCellMeleeIcon(item.type);
    cell.equipped = item.location == LOCATION_EQUIPPED;
    return cell;
}

UiItem3DGL storageCell(const OnlineInventoryItem& item) {
    UiItem3DGL cell = baseCell(item);
    cell.title = clipText(onlineItemTitleText(item), STORAGE_TITLE_MAX);
    cell.line = clipText(onlineItemLineText(item), STORAGE_LINE_MAX);
    return cell;
}

UiItem3DGL workbenchCell(const OnlineInventoryItem& item) {
    UiItem3DGL cell = baseCell(item);
    cell.title = clipText(onlineItemTitleText(item), WORKBENCH_TITLE_MAX);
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
    std::function<void(const StorageContext& ctx, std::int32_t figure, bool shown)> done;
    bool spends = false;  // held by the spending guard too (spending_guard.h)
    // The figure done says when a check finds the request went through after all (a salvage's
    // item's value): its own answer, which counted it, never came.
    std::int32_t checkedFigure = 0;
};

struct StorageAnswer {
    bool ok = false;
    std::int32_t figure = 0;
    OnlineClient state;
};

ControlList storageScreenControls(const StorageState& shown);

void sendStorageRequest(const StorageContext& ctx, StorageRequest request) {
    if (request.spends && !startSpendingRequest(ctx.desk.online)) return;
    UiControl pressed;
    pressed.action = request.control;
    const std::uint64_t chain = beginMarketWait(ctx.desk, request.what, pressed);
    if (chain == 0) {
        if (request.spends) spendingRequestAnswered(ctx.desk.online, false);
        return;
    }
    sendOnlineRequest(
        ctx.desk.queue, ctx.desk.client,
        [state = ctx.desk.client, ask = request.ask](OnlineClient& worker) {
            takeCachedState(worker, state);
            StorageAnswer answer;
            answer.ok = ask(worker, answer.figure);
            answer.state = worker;
            return answer;
        },
        [ctx, chain, request](StorageAnswer answer) {
            if (request.spends) spendingRequestAnswered(ctx.desk.online, answer.ok);
            const MarketAnswerUse use =
                endMarketWait(ctx.desk, chain, request.what, answer.ok, answer.state, [ctx, request](SpendSettled settled) {
                    if (settled == SpendSettled::notThrough) say(ctx.desk, notThroughWords(request.failed));
                    if (settled != SpendSettled::wentThrough) return;
                    applyOnlineLoadout(ctx);
                    request.done(ctx, request.checkedFigure, false);
                });
            if (use == MarketAnswerUse::none) return;
            // The answer's inventory adds and takes cells before the buttons: the focus stays on
            // the control it was on rather than on whatever comes to stand at its place.
            const int focus = ctx.desk.frontend.uiSelection;
            const ControlList before = storageScreenControls(storageStateOf(ctx));
            const bool keepFocus = use == MarketAnswerUse::shown && focus >= 0 && focus < static_cast<int>(before.size());
            takeQueueAnswer(ctx.desk.online, ctx.desk.client, answer.state, READ_INVENTORY);
            if (requestUnconfirmed(ctx.desk.waits, WaitChannel::market, chain)) {
                say(ctx.desk, unconfirmedWords(request.failed));
            } else if (!answer.ok) {
                say(ctx.desk, request.failed + reasonInWords(ctx.desk.client.lastError));
            } else {
                applyOnlineLoadout(ctx);
                request.done(ctx, answer.figure, use == MarketAnswerUse::shown);
            }
            if (keepFocus && isStorageScreen(ctx.desk.frontend.ui)) {
                ctx.desk.frontend.uiSelection = focusAfterPress(storageScreenControls(storageStateOf(ctx)),
                                                                before[static_cast<std::size_t>(focus)], focus);
            }
        },
        requestKindOf(request.what));
}

// Salvages the workbench's chosen item; false when there is no valid choice.
bool salvageChosenItem(const StorageContext& ctx) {
    const OnlineInventoryItem* chosen = itemAt(ctx.desk.client, ctx.desk.online.workbenchItem);
    if (chosen == nullptr) return false;
    sendStorageRequest(ctx, {OnlineWaitFor::salvage, ControlAction::salvageChosenItem,
                              [uuid = chosen->uuid](OnlineClient& worker, std::int32_t& gained) {
                                  return worker.salvageItem(uuid, &gained);
                              },
                              "SALVAGE ERROR: ",
                              [title = onlineItemTitleText(*chosen)](const StorageContext& c, std::int32_t gained,
                                                                     bool shown) {
                                  say(c.desk, "SALVAGED " + title + " // +" + std::to_string(gained) + " SCRAP");
                                  c.desk.online.workbenchItem = -1;
                                  // On the last page there still is.
                                  if (shown) c.desk.showScreen(UiScreen::Workbench, c.desk.frontend.uiSelection);
                              },
                              false,
                              chosen->salvageValue});
    return true;
}

// The cells of a side as the GEAR panel draws them: the profile's, laid over the service's items.
std::vector<int> storageCellsOf(const StorageState& shown, int side) {
    const bool pack = side == STORAGE_SIDE_PACK;
    const std::vector<ItemStack>& cells = pack ? shown.profile.pack : shown.profile.stash;
    const std::vector<OnlineInventoryItem>& inventory = shown.client.inventory;
    return keptItemCells(cells, inventory, pack ? LOCATION_PACK : LOCATION_STASH,
                         pack ? PACK_MAX_STACKS : inventory.size());
}

void moveChosenItem(const StorageContext& ctx) {
    OnlineRuntimeState& online = ctx.desk.online;
    const bool fromPack = online.storageSide == STORAGE_SIDE_PACK;
    const std::vector<int> cells = storageCellsOf(storageStateOf(ctx), online.storageSide);
    if (online.storageSlot < 0 || online.storageSlot >= sizeOf(cells)) return;
    const OnlineInventoryItem* chosen = itemAt(ctx.desk.client, cells[static_cast<std::size_t>(online.storageSlot)]);
    if (chosen == nullptr) return;
    if (!fromPack && onlinePackFull(ctx.desk.client.inventory)) {
        say(ctx.desk, PACK_FULL_WORDS);
        return;
    }
    // The answer's cells follow on from the ones drawn now, which a read since the last rebuild
    // may have changed.
    applyOnlineLoadout(ctx);
    const std::string target = fromPack ? LOCATION_STASH : LOCATION_PACK;
    sendStorageRequest(ctx, {OnlineWaitFor::itemMove, ControlAction::moveStorageItem,
                              [uuid = chosen->uuid, target](OnlineClient& worker, std::int32_t&) {
                                  return worker.moveItem(uuid, target);
                              },
                              "STORAGE ERROR: ",
                              [fromPack](const StorageContext& c, std::int32_t, bool) {
                                  say(c.desk, fromPack ? "ITEM STORED IN SECURE STASH // SYNCED"
                                                       : "ITEM MOVED TO FIELD PACK // SYNCED");
                                  c.desk.online.storageSlot = -1;
                              }});
}

void buyStashPage(const StorageContext& ctx) {
    const OnlineClient& client = ctx.desk.client;
    const std::string refusal = stashPageRefusal(client.scrap, client.stashPages);
    if (!refusal.empty()) {
        say(ctx.desk, refusal);
        return;
    }
    sendStorageRequest(ctx, {OnlineWaitFor::stashExpand, ControlAction::buyStashPage,
                              [](OnlineClient& worker, std::int32_t&) { return worker.expandStash(); },
                              "STASH EXPAND ERROR: ",
                              [](const StorageContext& c, std::int32_t, bool) {
                                  c.desk.online.storageSlot = -1;
                                  c.drag.stashPage = stashPagesShown(c.desk.client.stashPages) - 1;
                                  say(c.desk, "SECURE STASH EXPANDED // PAGE " + std::to_string(c.desk.client.stashPages));
                              },
                              true});
}

SecureStorageView secureStorageViewOf(const StorageState& shown) {
    SecureStorageView view;
    view.packCells = storageCellsOf(shown, STORAGE_SIDE_PACK);
    view.stashCells = storageCellsOf(shown, STORAGE_SIDE_STASH);
    view.stashPages = stashPagesShown(shown.client.stashPages);
    view.stashPage = clampStashPage(shown.drag.stashPage, view.stashPages);
    view.stashPagePrice = stashPagePrice(view.stashPages);
    view.chosenSide = shown.online.storageSide;
    view.chosenSlot = shown.online.storageSlot;
    view.selection = shown.frontend.uiSelection;
    return view;
}

ControlList workbenchControlsOf(const StorageState& shown) {
    const std::vector<int> candidates = onlineSalvageIndicesOf(shown.client.inventory);
    WorkbenchView view;
    view.candidates = candidates;
    view.chosenItem = shown.online.workbenchItem;
    view.selection = shown.frontend.uiSelection;
    if (const OnlineInventoryItem* chosen = itemAt(shown.client, view.chosenItem)) {
        view.choiceHeld = true;
        view.chosenTitle = workbenchCell(*chosen).title;
    }
    return workbenchScreenControls(view);
}

ControlList storageScreenControls(const StorageState& shown) {
    ControlList controls;
    if (shown.frontend.ui == UiScreen::SecureStorage) {
        controls = secureStorageControls(secureStorageViewOf(shown));
    } else {
        controls = workbenchControlsOf(shown);
    }
    markWaitingControls(controls, shown.waits, shown.frontend.ui);
    return controls;
}

void runStorageControlAction(const StorageContext& ctx, const UiControl& control) {
    OnlineRuntimeState& online = ctx.desk.online;
    const int argument = static_cast<int>(control.argument);
    switch (control.action) {
        case ControlAction::choosePackItem:
        case ControlAction::chooseStashItem:
            online.storageSide = control.action == ControlAction::choosePackItem ? STORAGE_SIDE_PACK : STORAGE_SIDE_STASH;
            online.storageSlot = argument;
            break;
        case ControlAction::pageStep:
            online.storageSlot = -1;
            ctx.drag.stashPage += argument;
            break;
        case ControlAction::buyStashPage: buyStashPage(ctx); break;
        case ControlAction::moveStorageItem: moveChosenItem(ctx); break;
        case ControlAction::chooseSalvageItem: online.workbenchItem = argument; break;
        case ControlAction::salvageChosenItem: salvageChosenItem(ctx); break;
        default: break;
    }
}

// Enter on the chosen item's cell does what the lit button says of it: storage moves it to the
// other side, the workbench salvages it; nothing while that button is dim or its request is out.
void workOnChosenItem(const StorageContext& ctx, const ControlList& controls) {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlAction action = controls[i].action;
        if (action != ControlAction::moveStorageItem && action != ControlAction::salvageChosenItem) continue;
        if (pressTaken(ctx.desk, controls, static_cast<int>(i))) runStorageControlAction(ctx, controls[i]);
        return;
    }
}

void keepFocusAfterPress(const StorageContext& ctx, const UiControl& pressed) {
    ctx.desk.frontend.uiSelection =
        focusAfterPress(storageScreenControls(storageStateOf(ctx)), pressed, ctx.desk.frontend.uiSelection);
}

// The pointer over a control moves the focus there; over a cell it chooses its item too, and a
// press runs a button's action when it is lit.
void storageScreenPointer(const StorageContext& ctx, float x, float y, bool pressed) {
    // The pointer works on the shown page, which is stored back.
    ctx.drag.stashPage = clampStashPage(ctx.drag.stashPage, ctx.desk.client.stashPages);
    const ControlList controls = storageScreenControls(storageStateOf(ctx));
    const int at = controlAt(controls, x, y);
    if (at < 0) return;
    ctx.desk.frontend.uiSelection = at;
    const UiControl& control = controls[static_cast<std::size_t>(at)];
    if (control.kind == ControlKind::itemCell) {
        runStorageControlAction(ctx, control);
        if (pressed) ctx.audio.play(Sfx::uiMove, 0.36f, 0.0f, 1.0f);
        return;
    }
    if (pressed && pressTaken(ctx.desk, controls, at)) runStorageControlAction(ctx, control);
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

StorageContext storageContextOf(Game& game) {
    return StorageContext{serviceDeskOf(game), game.drag, game.audio, game.core.profile, game.safeRoomUi};
}

StorageState storageStateOf(const Game& game) {
    return StorageState{game.onlineClient, game.online, game.frontend, game.waits, game.drag, game.core.profile};
}

StorageState storageStateOf(const StorageContext& ctx) {
    return StorageState{ctx.desk.client, ctx.desk.online, ctx.desk.frontend, ctx.desk.waits, ctx.drag, ctx.profile};
}

ControlList storageScreenControlsOf(const StorageState& shown) { return storageScreenControls(shown); }

// Enter runs the focused control when it takes a press; on the cell already chosen it works on
// its item.
void pressStorageScreenControl(const StorageContext& ctx) {
    ctx.drag.stashPage = clampStashPage(ctx.drag.stashPage, ctx.desk.client.stashPages);
    const ControlList controls = storageScreenControls(storageStateOf(ctx));
    const int at = ctx.desk.frontend.uiSelection;
    if (!pressTaken(ctx.desk, controls, at)) return;
    const UiControl control = controls[static_cast<std::size_t>(at)];
    if (control.kind == ControlKind::itemCell && control.chosen) {
        workOnChosenItem(ctx, controls);
    } else {
        runStorageControlAction(ctx, control);
    }
    keepFocusAfterPress(ctx, control);
}

bool Game::fillOnlineStorageUiFrame(Ui3DGLFrame& frame) {
    if (!isSafeRoomMenuScreen(frontend.ui)) return false;
    frame.screen = static_cast<std::uint8_t>(screenNumber(frontend.ui));
    frame.onlineStatus = onlineScreenStatusNow(online, waits, frontend.ui, shownPanels());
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
        frame.packCount = sizeOf(onlineLocationIndices(LOCATION_PACK));
        frame.stashCount = sizeOf(onlineLocationIndices(LOCATION_STASH));
        // Each side's cells whole, as the GEAR panel draws them: a cell's control names its item
        // by its cell; an empty cell has no control and is drawn empty.
        const SecureStorageView view = secureStorageViewOf(storageStateOf(*this));
        const auto itemsIn = [&client](const std::vector<int>& cells) {
            std::vector<UiItem3DGL> items;
            items.reserve(cells.size());
            for (const int index : cells) {
                UiItem3DGL empty;
                empty.count = 0;
                items.push_back(index < 0 ? empty : storageCell(client.inventory[static_cast<std::size_t>(index)]));
            }
            return items;
        };
        frame.storagePackItems = itemsIn(view.packCells);
        frame.storageStashItems = itemsIn(view.stashCells);
        if (storageChoiceHeld(view)) {
            const bool packSide = view.chosenSide == STORAGE_SIDE_PACK;
            frame.storageSelected = (packSide ? frame.storagePackItems
                                              : frame.storageStashItems)[static_cast<std::size_t>(view.chosenSlot)];
            frame.storageHasSelection = true;
        }
        frame.controls = storageScreenControls(storageStateOf(*this));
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
                    cell = workbenchCell(item);
                    break;
                }
            }
            frame.workbenchWeapons.push_back(std::move(cell));
        }
        // The inventory in its order: a salvage cell's control names its item by its index there.
        for (const OnlineInventoryItem& item : client.inventory) frame.workbenchItems.push_back(workbenchCell(item));
        if (const OnlineInventoryItem* chosen = itemAt(client, online.workbenchItem)) {
            frame.workbenchSelected = workbenchCell(*chosen);
            frame.workbenchHasSelection = true;
        }
        frame.controls = storageScreenControls(storageStateOf(*this));
    }
    return true;
}

bool Game::handlePremiumOnlinePointer(float x, float y, bool pressed, bool&) {
    if (frontend.ui != UiScreen::SecureStorage && frontend.ui != UiScreen::Workbench) return false;
    storageScreenPointer(storageContextOf(*this), x, y, pressed);
    return true;
}

}  // namespace vn
