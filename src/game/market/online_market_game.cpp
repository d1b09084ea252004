// The player market screens and the safe room's dropbox: their controls for the frame and what a
// press on one does (the menu's cards, browsing with filters and pages, listing an own item, the
// own listings with cancelling, the trade history's pages, claiming a delivery). A press runs
// only an enabled control's action.
#include <algorithm>
#include <functional>
#include <optional>

#include "core/market_screen_layout.h"
#include "core/list_size.h"
#include "game/game.h"
#include "game/requests/service_desk_game.h"
#include "game/market/market_actions.h"
#include "game/market/online_market_game.h"
#include "game/market/item_screen_requests_game.h"
#include "game/rules/screens/controls.h"
#include "game/rules/items/online_market_rules.h"
#include "game/requests/online_status_game.h"
#include "game/rules/online/online_status.h"
#include "game/rules/items/online_storage_rules.h"
#include "game/rules/screens/ui_rules.h"
#include "game/rules/screens/utf8_text.h"
#include "game/rules/service_error_words.h"
#include "game/market/online_market_read.h"
#include "game/service/online_mirror.h"

namespace vn {
namespace {

// The profile rebuilt from the service's records once a trade moved an item or scrap.
void applyLoadout(const MarketContext& ctx) {
    mirrorOnlineProfile(ctx.desk.client, ctx.profile, ctx.safeRoomUi.workbenchSelection,
                        ctx.safeRoomUi.researchSelection);
}

bool isMarketScreen(UiScreen screen) { return screen >= UiScreen::AuctionHouse && screen <= UiScreen::TradeHistory; }

// A filter or page step on the browse screen waits for its page: what it shows is the old one's.
bool browsePageBeingRead(const OnlineWaits& waits, UiScreen ui) {
    return waitOn(waits, WaitChannel::market).what == OnlineWaitFor::marketRead && waitOn(waits, WaitChannel::market).screen == UiScreen::AuctionBrowse &&
           ui == UiScreen::AuctionBrowse;
}

// A browse row's item: the title and the stack size, whole; the drawing cuts it only where its
// column ends.
std::string browseItemText(const OnlineMarketListing& listing) {
    return onlineItemTitleText(marketRecordItem(listing)) + stackCountText(listing.quantity);
}

PanelLine3DGL historyRow(std::string text, std::string value, std::string detail) {
    PanelLine3DGL row;
    row.text = std::move(text);
    row.value = std::move(value);
    row.detail = std::move(detail);
    row.enabled = true;
    return row;
}

void fillHistory(const OnlineClient& client, const OnlineRuntimeState& online, Ui3DGLFrame& frame) {
    const std::vector<OnlineMarketHistoryEntry>& history = client.marketHistory;
    frame.historyPage = online.marketHistoryPage;
    frame.historyPages = pageCount(sizeOf(history), MARKET_HISTORY_PER_PAGE);
    const int first = online.marketHistoryPage * MARKET_HISTORY_PER_PAGE;
    for (int i = 0; i < pagedRows(sizeOf(history), online.marketHistoryPage, MARKET_HISTORY_PER_PAGE); ++i) {
        const OnlineMarketHistoryEntry& entry = history[static_cast<std::size_t>(first + i)];
        const bool sold = entry.role == "sold";
        const std::string line = onlineItemLineText(marketRecordItem(entry));
        frame.marketRows.push_back(historyRow(clipText((sold ? "SOLD " : "BOUGHT ") + line, 48),
                                              clipText(sold ? "TO " + entry.buyer : "FROM " + entry.seller, 20),
                                              marketPriceText(entry.price)));
    }
}

constexpr const char* BUY_FAILED = "BUY ERROR: ";
constexpr const char* LIST_FAILED = "LIST ERROR: ";
constexpr const char* PURCHASED_WORDS = "PURCHASED // ITEM DELIVERED TO SAFE ROOM STORAGE";

OnlineMarketQuery marketQueryOf(const OnlineRuntimeState& online) {
    return OnlineMarketQuery{marketCategoryKey(online.marketCategory), marketSortKey(online.marketSort),
                             online.marketBrowsePage, online.marketRarity};
}

// Takes a trade's answer over; none when nothing more follows: its session ended, or the trade
// did not go through (said as failed and the reason, wherever the player is now).
// A trade given up at its time limit may still go through: the words say so, and its wait stays
// until what it did is read (checked then puts it on the profile).
MarketAnswerUse takeTradeAnswer(const ServiceDesk& desk, std::uint64_t chain, OnlineWaitFor what, bool ok,
                                const OnlineClient& answered, const char* failed, UnconfirmedChecked checked = {}) {
    const MarketAnswerUse use = takeMarketAnswer(desk, chain, what, ok, answered, std::move(checked));
    if (use == MarketAnswerUse::none || ok) return use;
    if (requestUnconfirmed(desk.waits, WaitChannel::market, chain)) {
        say(desk, unconfirmedWords(failed));
    } else {
        say(desk, failed + reasonInWords(desk.client.lastError));
    }
    return MarketAnswerUse::none;
}

// Reads the browse page the filters and page ask for, once ask (a page or filter stepped) changed
// them; the browse screen shows it with the focus on selection once it is in. Nothing changes
// while the market's request is out.
void readBrowsePage(const ServiceDesk& desk, const UiControl& pressed, int selection,
                    const std::function<void(OnlineRuntimeState&)>& ask = {}) {
    const std::uint64_t chain = beginMarketWait(desk, OnlineWaitFor::marketRead, pressed);
    if (chain == 0) return;
    if (ask) ask(desk.online);
    desk.online.marketBrowseSelected = -1;
    sendOnlineRequest(
        desk.queue, desk.client,
        [state = desk.client, query = marketQueryOf(desk.online)](OnlineClient& worker) {
            return askMarketPage(worker, state, query);
        },
        [desk, chain, selection](OnlineMarketAnswer answer) {
            const MarketAnswerUse use = takeMarketAnswer(desk, chain, OnlineWaitFor::marketRead, answer.ok, answer.state);
            if (use == MarketAnswerUse::none) return;
            if (answer.read) desk.online.marketBrowsePage = answer.page;
            if (use != MarketAnswerUse::shown) return;
            if (!answer.ok) {
                say(desk, "MARKET ERROR: " + reasonInWords(desk.client.lastError));
                return;
            }
            say(desk, "GLOBAL AUCTION HOUSE // LIVE MARKET");
            desk.showScreen(UiScreen::AuctionBrowse, selection);
        },
        requestKindOf(OnlineWaitFor::marketRead));
}

void openMarketMenu(const ServiceDesk& desk) {
    desk.online.marketBrowsePage = 0;
    desk.online.marketBrowseSelected = -1;
    desk.showScreen(UiScreen::AuctionHouse, 0);
    say(desk, "GLOBAL AUCTION HOUSE // LIVE MARKET");
}

void openSellForm(const ServiceDesk& desk) {
    desk.online.marketSellPage = 0;
    desk.online.marketSellItem = -1;
    desk.showScreen(UiScreen::MarketSell, 0);
}

void openOwnListings(const ServiceDesk& desk) {
    desk.online.marketListingsPage = 0;
    desk.online.marketListingsSelected = -1;
    desk.showScreen(UiScreen::MyListings, 0);
}

void openTradeHistory(const ServiceDesk& desk) {
    desk.online.marketHistoryPage = 0;
    desk.showScreen(UiScreen::TradeHistory, 0);
}

// BACK leads to the menu it was opened from.
void openDropbox(const ServiceDesk& desk) {
    desk.online.dropboxPage = 0;
    desk.showScreen(UiScreen::SafeRoomDropbox, 0);
}

// MARKET reads the inventory behind it, but the player pressed the market: its failure names it.
constexpr MarketScreenRead MARKET_MENU_READ{OnlineWaitFor::marketOpen, askMarketInventory, "MARKET ERROR: ",
                                            openMarketMenu};
constexpr MarketScreenRead SELL_READ{OnlineWaitFor::sellOpen, askMarketInventory, "INVENTORY ERROR: ", openSellForm};
constexpr MarketScreenRead OWN_LISTINGS_READ{OnlineWaitFor::ownListingsRead, askOwnListings, "MARKET ERROR: ",
                                             openOwnListings};
constexpr MarketScreenRead HISTORY_READ{OnlineWaitFor::historyRead, askTradeHistory, "MARKET ERROR: ",
                                        openTradeHistory};
constexpr MarketScreenRead DROPBOX_READ{OnlineWaitFor::dropboxOpen, askMarketInventory, "INVENTORY ERROR: ",
                                        openDropbox, true};

// A card of the menu or its dropbox button: each screen is read afresh as it opens.
void openFromMenu(const ServiceDesk& desk, const UiControl& pressed) {
    switch (static_cast<UiScreen>(pressed.argument)) {
        case UiScreen::AuctionBrowse:
            readBrowsePage(desk, pressed, 0, [](OnlineRuntimeState& online) { online.marketBrowsePage = 0; });
            return;
        case UiScreen::MarketSell: readThenOpen(desk, pressed, SELL_READ); return;
        case UiScreen::MyListings: readThenOpen(desk, pressed, OWN_LISTINGS_READ); return;
        case UiScreen::TradeHistory: readThenOpen(desk, pressed, HISTORY_READ); return;
        case UiScreen::SafeRoomDropbox: readThenOpen(desk, pressed, DROPBOX_READ); return;
        default: return;
    }
}

void chooseListing(const ServiceDesk& desk, int index) {
    if (index < 0 || index >= sizeOf(desk.client.marketListings)) return;
    desk.online.marketBrowseSelected = index;
    const OnlineMarketListing& listing = desk.client.marketListings[static_cast<std::size_t>(index)];
    say(desk, "SELECTED // " + onlineItemTitleText(marketRecordItem(listing)) + " // " + std::to_string(listing.price) +
                  " SCRAP");
    desk.showScreen(UiScreen::AuctionBrowse, desk.frontend.uiSelection);
}

// The browse page read again after a purchase settled as bought, as an answered purchase reads
// it: a listing of the next page moves up. A newer market request, or filters and page changed
// meanwhile, read their own page: this one is then dropped.
void rereadAfterSettledPurchase(const ServiceDesk& desk) {
    const OnlineMarketQuery query = marketQueryOf(desk.online);
    sendOnlineRequest(
        desk.queue, desk.client,
        [state = desk.client, query](OnlineClient& worker) { return askMarketPage(worker, state, query); },
        [desk, query](OnlineMarketAnswer answer) {
            if (!answer.ok || !answer.read || !answerForSameSession(desk.client, answer.state)) return;
            if (channelBusy(desk.waits, WaitChannel::market) || query != marketQueryOf(desk.online)) return;
            takeMarketState(desk.client, answer.state);
            desk.online.marketBrowsePage = answer.page;
            desk.online.marketBrowseSelected = -1;
        },
        requestKindOf(OnlineWaitFor::marketRead));
}

// A purchase given up unconfirmed is settled: once it went through, the item is the player's,
// says so as an answered purchase does, and its listing leaves the list with nothing chosen; the
// page is then read again, as an answered purchase reads it.
void settlePurchase(const MarketContext& ctx, std::int64_t listingId, SpendSettled settled) {
    const ServiceDesk& desk = ctx.desk;
    if (settled == SpendSettled::notThrough) say(desk, notThroughWords(BUY_FAILED));
    if (settled != SpendSettled::wentThrough) return;
    applyLoadout(ctx);
    say(desk, PURCHASED_WORDS);
    std::vector<OnlineMarketListing>& listings = desk.client.marketListings;
    const auto bought = std::find_if(listings.begin(), listings.end(),
                                     [listingId](const OnlineMarketListing& l) { return l.listingId == listingId; });
    if (bought != listings.end()) {
        listings.erase(bought);
        desk.client.marketTotal = std::max(0, desk.client.marketTotal - 1);
    }
    desk.online.marketBrowseSelected = -1;
    rereadAfterSettledPurchase(desk);
}

// The purchase and the page read again after it. Its answer moves the scrap and the item even
// when the player has left the market by then.
void buyChosenListing(const MarketContext& ctx, const UiControl& pressed) {
    const ServiceDesk& desk = ctx.desk;
    const OnlineClient& client = desk.client;
    const int chosen = desk.online.marketBrowseSelected;
    if (chosen < 0 || chosen >= sizeOf(client.marketListings)) return;
    const std::int64_t listingId = client.marketListings[static_cast<std::size_t>(chosen)].listingId;
    const std::uint64_t chain = beginMarketWait(desk, OnlineWaitFor::purchase, pressed);
    if (chain == 0) return;
    sendOnlineRequest(
        desk.queue, desk.client,
        [state = desk.client, listingId, query = marketQueryOf(desk.online)](OnlineClient& worker) {
            return askMarketPurchase(worker, state, listingId, query);
        },
        [ctx, chain, listingId](OnlineMarketAnswer answer) {
            const ServiceDesk& desk = ctx.desk;
            const MarketAnswerUse use =
                takeTradeAnswer(desk, chain, OnlineWaitFor::purchase, answer.ok, answer.state, BUY_FAILED,
                                [ctx, listingId](SpendSettled settled) { settlePurchase(ctx, listingId, settled); });
            if (use == MarketAnswerUse::none) return;
            applyLoadout(ctx);
            say(desk, PURCHASED_WORDS);
            desk.online.marketBrowseSelected = -1;
            if (answer.read) desk.online.marketBrowsePage = answer.page;
            if (use == MarketAnswerUse::shown) desk.showScreen(UiScreen::AuctionBrowse, 0);
        },
        requestKindOf(OnlineWaitFor::purchase));
}

// The browse page is the service's: a step asks for the page that way.
void stepBrowsePage(const ServiceDesk& desk, const UiControl& pressed, int step) {
    readBrowsePage(desk, pressed, 0, [step, total = desk.client.marketTotal](OnlineRuntimeState& online) {
        online.marketBrowsePage = pageAfterStep(online.marketBrowsePage, step, total, MARKET_BROWSE_PER_PAGE);
    });
}

// A filter changed: its first page of listings, the focus kept on the filter. The rows of the
// old filter go at once: they are not shown under the new one's label while its page is read.
void stepBrowseFilter(const ServiceDesk& desk, const UiControl& pressed, int step) {
    const std::optional<MarketAction> filter = marketActionOf(pressed);
    readBrowsePage(desk, pressed, desk.frontend.uiSelection, [&desk, filter, step](OnlineRuntimeState& online) {
        desk.client.marketListings.clear();
        if (filter == MarketAction::stepCategory) {
            online.marketCategory = wrapIndex(online.marketCategory, step, MARKET_CATEGORY_COUNT);
        } else if (filter == MarketAction::stepSort) {
            online.marketSort = wrapIndex(online.marketSort, step, MARKET_SORT_COUNT);
        } else {
            online.marketRarity = stepMarketRarityFilter(online.marketRarity, step);
        }
        online.marketBrowsePage = 0;
    });
}

void chooseSellItem(const ServiceDesk& desk, int index) {
    if (index < 0 || index >= sizeOf(desk.client.inventory)) return;
    desk.online.marketSellItem = index;
    desk.online.marketSellPrice = marketStartPrice(desk.client.inventory[static_cast<std::size_t>(index)].salvageValue);
    say(desk, "SELECTED // SET PRICE AND DURATION BELOW");
    desk.showScreen(UiScreen::MarketSell, desk.frontend.uiSelection);
}

// The listing and the inventory read again after it. Its answer takes the item into escrow even
// when the player has left the sell form by then.
void listChosenItem(const MarketContext& ctx, const UiControl& pressed) {
    const ServiceDesk& desk = ctx.desk;
    const OnlineClient& client = desk.client;
    const OnlineRuntimeState& online = desk.online;
    if (online.marketSellItem < 0 || online.marketSellItem >= sizeOf(client.inventory)) return;
    const OnlineListingOffer offer{client.inventory[static_cast<std::size_t>(online.marketSellItem)].uuid,
                                   online.marketSellPrice, online.marketSellHours};
    const std::uint64_t chain = beginMarketWait(desk, OnlineWaitFor::listing, pressed);
    if (chain == 0) return;
    sendOnlineRequest(
        desk.queue, desk.client,
        [state = desk.client, offer](OnlineClient& worker) { return askMarketListing(worker, state, offer); },
        [ctx, chain](OnlineListingAnswer answer) {
            const ServiceDesk& desk = ctx.desk;
            const MarketAnswerUse use =
                takeTradeAnswer(desk, chain, OnlineWaitFor::listing, answer.ok, answer.state, LIST_FAILED,
                                [ctx](SpendSettled settled) {
                                    // Settled unconfirmed: the fee it took is not known here.
                                    if (settled == SpendSettled::notThrough) say(ctx.desk, notThroughWords(LIST_FAILED));
                                    if (settled != SpendSettled::wentThrough) return;
                                    applyLoadout(ctx);
                                    say(ctx.desk, "LISTED // ITEM IN ESCROW");
                                    ctx.desk.online.marketSellItem = -1;
                                });
            if (use == MarketAnswerUse::none) return;
            say(desk, "LISTED // FEE " + std::to_string(answer.fee) + " SCRAP // ITEM IN ESCROW");
            desk.online.marketSellItem = -1;
            // The listed item went into escrow: it must leave the local mirror too.
            applyLoadout(ctx);
            if (use == MarketAnswerUse::shown) desk.showScreen(UiScreen::MarketSell, 0);
        },
        requestKindOf(OnlineWaitFor::listing));
}

void chooseOwnListing(const ServiceDesk& desk, int index) {
    if (index < 0 || index >= sizeOf(desk.client.myMarketListings)) return;
    desk.online.marketListingsSelected = index;
    say(desk, "SELECTED // CANCEL RETURNS ITEM TO DROPBOX");
    desk.showScreen(UiScreen::MyListings, desk.frontend.uiSelection);
}

// The cancel, then the own listings and the inventory read again. Its answer returns the item
// even when the player has left the own listings by then.
void cancelChosenListing(const ServiceDesk& desk, const UiControl& pressed) {
    const OnlineClient& client = desk.client;
    const int chosen = desk.online.marketListingsSelected;
    if (chosen < 0 || chosen >= sizeOf(client.myMarketListings)) return;
    const std::int64_t listingId = client.myMarketListings[static_cast<std::size_t>(chosen)].listingId;
    const std::uint64_t chain = beginMarketWait(desk, OnlineWaitFor::cancelListing, pressed);
    if (chain == 0) return;
    sendOnlineRequest(
        desk.queue, desk.client,
        [state = desk.client, listingId](OnlineClient& worker) { return askListingCancel(worker, state, listingId); },
        [desk, chain](OnlineClientAnswer answer) {
            const MarketAnswerUse use =
                takeTradeAnswer(desk, chain, OnlineWaitFor::cancelListing, answer.ok, answer.state, "CANCEL ERROR: ");
            if (use == MarketAnswerUse::none) return;
            say(desk, "LISTING CANCELLED // ITEM RETURNED TO DROPBOX // MARKET MENU > DROPBOX");
            desk.online.marketListingsSelected = -1;
            if (use == MarketAnswerUse::shown) desk.showScreen(UiScreen::MyListings, 0);
        },
        requestKindOf(OnlineWaitFor::cancelListing));
}

// The claim's answer moves the item even when the player has left the dropbox by then.
void claimDelivery(const MarketContext& ctx, const UiControl& pressed) {
    const ServiceDesk& desk = ctx.desk;
    const auto index = static_cast<int>(pressed.argument);
    if (index < 0 || index >= sizeOf(desk.client.mailbox)) return;
    // A copy: the claim's answer replaces the mailbox.
    const OnlineMailboxEntry claimed = desk.client.mailbox[static_cast<std::size_t>(index)];
    const std::uint64_t chain = beginMarketWait(desk, OnlineWaitFor::claim, pressed);
    if (chain == 0) return;
    sendOnlineRequest(
        desk.queue, desk.client,
        [state = desk.client, mailId = claimed.id](OnlineClient& worker) {
            return askDeliveryClaim(worker, state, mailId);
        },
        [ctx, chain, claimed](OnlineClientAnswer answer) {
            const ServiceDesk& desk = ctx.desk;
            const MarketAnswerUse use =
                takeTradeAnswer(desk, chain, OnlineWaitFor::claim, answer.ok, answer.state, "CLAIM ERROR: ");
            if (use == MarketAnswerUse::none) return;
            applyLoadout(ctx);
            say(desk, dropboxClaimStatus(claimed));
            // On the last page there still is, the focus on the delivery that took the claimed one's
            // place, or the nearest control that works: never on a dim page step.
            if (use == MarketAnswerUse::shown) {
                desk.showScreen(UiScreen::SafeRoomDropbox, desk.frontend.uiSelection);
                desk.frontend.uiSelection = nearestControlTakingPress(marketScreenControlsOf(desk), desk.frontend.uiSelection);
            }
        },
        requestKindOf(OnlineWaitFor::claim));
}

// A page step of a list the game holds whole. The history's steps keep their places on every
// page, so the focus stays on the one pressed; the other lists start the page at its first row.
void stepHeldPage(const ServiceDesk& desk, int step) {
    OnlineRuntimeState& online = desk.online;
    const OnlineClient& client = desk.client;
    const UiScreen screen = desk.frontend.ui;
    int selection = 0;
    switch (screen) {
        case UiScreen::MarketSell:
            online.marketSellPage = pageAfterStep(online.marketSellPage, step, sizeOf(marketSellableIndices(client.inventory)),
                                                  MARKET_SELL_PER_PAGE);
            break;
        case UiScreen::MyListings:
            online.marketListingsPage = pageAfterStep(online.marketListingsPage, step, sizeOf(client.myMarketListings),
                                                      MARKET_LISTINGS_PER_PAGE);
            break;
        case UiScreen::TradeHistory:
            online.marketHistoryPage = pageAfterStep(online.marketHistoryPage, step, sizeOf(client.marketHistory),
                                                     MARKET_HISTORY_PER_PAGE);
            selection = desk.frontend.uiSelection;
            break;
        case UiScreen::SafeRoomDropbox:
            online.dropboxPage = pageAfterStep(online.dropboxPage, step, sizeOf(client.mailbox), DROPBOX_PER_PAGE);
            break;
        default: return;
    }
    desk.showScreen(screen, selection);
}

// The market's own actions.
void runMarketAction(const MarketContext& ctx, MarketAction action, const UiControl& control, int step) {
    const ServiceDesk& desk = ctx.desk;
    const int argument = static_cast<int>(control.argument);
    switch (action) {
        case MarketAction::openScreen: openFromMenu(desk, control); break;
        case MarketAction::stepCategory:
        case MarketAction::stepSort:
        case MarketAction::stepRarity: stepBrowseFilter(desk, control, step); break;
        case MarketAction::chooseListing: chooseListing(desk, argument); break;
        case MarketAction::buyListing: buyChosenListing(ctx, control); break;
        case MarketAction::chooseSellItem: chooseSellItem(desk, argument); break;
        case MarketAction::stepSellPrice:
            desk.online.marketSellPrice = stepMarketSellPrice(desk.online.marketSellPrice, step);
            break;
        case MarketAction::stepSellHours:
            desk.online.marketSellHours = stepMarketSellHours(desk.online.marketSellHours, step);
            break;
        case MarketAction::listSellItem: listChosenItem(ctx, control); break;
        case MarketAction::chooseOwnListing: chooseOwnListing(desk, argument); break;
        case MarketAction::cancelOwnListing: cancelChosenListing(desk, control); break;
        case MarketAction::claimDelivery: claimDelivery(ctx, control); break;
    }
}

GameStep runMarketScreenAction(const MarketContext& ctx, const UiControl& control, int step) {
    const ServiceDesk& desk = ctx.desk;
    switch (control.action) {
        case ControlAction::close: return {.kind = GameStepKind::closeUi};
        case ControlAction::pageStep:
            if (desk.frontend.ui == UiScreen::AuctionBrowse) {
                stepBrowsePage(desk, control, static_cast<int>(control.argument));
            } else {
                stepHeldPage(desk, static_cast<int>(control.argument));
            }
            return {};
        default: break;
    }
    if (const std::optional<MarketAction> action = marketActionOf(control)) runMarketAction(ctx, *action, control, step);
    return {};
}

// The selected control, when it takes a press: null on a dim one, which does nothing.
const UiControl* pressedControl(const ControlList& controls, int selection) {
    if (!controlTakesPress(controls, selection)) return nullptr;
    return &controls[static_cast<std::size_t>(selection)];
}

}  // namespace

bool Game::fillOnlineMarketUiFrame(Ui3DGLFrame& frame) {
    if (!isMarketScreen(frontend.ui)) return false;
    frame.screen = static_cast<std::uint8_t>(screenNumber(frontend.ui));
    frame.onlineStatus = onlineScreenStatusNow(online, waits, frontend.ui, shownPanels());
    frame.marketBalance = onlineClient.scrap;
    switch (frontend.ui) {
        case UiScreen::AuctionBrowse:
            frame.liveListings = onlineClient.marketTotal;
            if (browsePageBeingRead(waits, frontend.ui)) frame.browseReadingWords = onlineWaitWords(OnlineWaitFor::marketRead);
            frame.browsePage = online.marketBrowsePage;
            frame.browsePages = pageCount(onlineClient.marketTotal, MARKET_BROWSE_PER_PAGE);
            break;
        case UiScreen::MarketSell:
            frame.sellPage = online.marketSellPage;
            frame.sellPages = pageCount(sizeOf(onlineMarketSellIndices()), MARKET_SELL_PER_PAGE);
            break;
        case UiScreen::MyListings:
            frame.listingsPage = online.marketListingsPage;
            frame.listingsPages = pageCount(sizeOf(onlineClient.myMarketListings), MARKET_LISTINGS_PER_PAGE);
            break;
        case UiScreen::TradeHistory: fillHistory(onlineClient, online, frame); break;
        default: break;
    }
    frame.controls = marketScreenControlsOf(onlineClient, online, waits, frontend);
    return true;
}

MarketScreensState marketScreensStateOf(const OnlineClient& client, const OnlineRuntimeState& online,
                                        std::span<const int> sellable) {
    MarketScreensState s;
    s.historyCount = sizeOf(client.marketHistory);
    s.historyPage = online.marketHistoryPage;
    s.scrap = client.scrap;
    s.listings = client.marketListings;
    s.listingsTotal = client.marketTotal;
    s.browsePage = online.marketBrowsePage;
    s.browseChosen = online.marketBrowseSelected;
    s.category = online.marketCategory;
    s.sort = online.marketSort;
    s.rarity = online.marketRarity;
    s.inventory = client.inventory;
    s.sellable = sellable;
    s.sellPage = online.marketSellPage;
    s.sellChosen = online.marketSellItem;
    s.sellPrice = online.marketSellPrice;
    s.sellHours = online.marketSellHours;
    s.ownListings = client.myMarketListings;
    s.ownListingsPage = online.marketListingsPage;
    s.ownListingChosen = online.marketListingsSelected;
    s.mailbox = client.mailbox;
    s.dropboxPage = online.dropboxPage;
    s.names = {browseItemText, onlineItemLineText};
    return s;
}

ControlList marketScreenControlsOf(const OnlineClient& client, const OnlineRuntimeState& online,
                                   const OnlineWaits& waits, const FrontendState& frontend) {
    // The sell form alone lists the sellable items; the other screens leave them out.
    const std::vector<int> sellable =
        frontend.ui == UiScreen::MarketSell ? marketSellableIndices(client.inventory) : std::vector<int>{};
    MarketScreensState state = marketScreensStateOf(client, online, sellable);
    state.browseReading = browsePageBeingRead(waits, frontend.ui);
    ControlList controls = marketScreenControls(frontend.ui, state, frontend.uiSelection);
    markWaitingControls(controls, waits, frontend.ui);
    return controls;
}

ControlList marketScreenControlsOf(const ServiceDesk& desk) {
    return marketScreenControlsOf(desk.client, desk.online, desk.waits, desk.frontend);
}

GameStep pressMarketScreenControl(const MarketContext& ctx) {
    const ServiceDesk& desk = ctx.desk;
    const ControlList controls = marketScreenControlsOf(desk);
    const UiControl* control = pressedControl(controls, desk.frontend.uiSelection);
    if (control == nullptr) {  // drawn dim: does nothing; one whose channel is busy says so
        sayPressRefusal(desk, controls, desk.frontend.uiSelection);
        return {};
    }
    // A stepper steps on, as Right does, with its sound.
    if (control->kind == ControlKind::stepper) return {.kind = GameStepKind::stepFocusedOn};
    return runMarketScreenAction(ctx, *control, +1);
}

GameStep stepMarketScreenControl(const MarketContext& ctx, int step) {
    const ControlList controls = marketScreenControlsOf(ctx.desk);
    const UiControl* control = pressedControl(controls, ctx.desk.frontend.uiSelection);
    if (control == nullptr || control->kind != ControlKind::stepper) return {};
    return runMarketScreenAction(ctx, *control, step);
}

void openOnlineMarket(const ServiceDesk& desk, const UiControl& pressed) {
    readThenOpen(desk, pressed, MARKET_MENU_READ);
}

void openOnlineDropbox(const ServiceDesk& desk, const UiControl& pressed) { readThenOpen(desk, pressed, DROPBOX_READ); }

MarketContext marketContextOf(Game& game) {
    return MarketContext{serviceDeskOf(game), game.core.profile, game.safeRoomUi};
}

std::vector<int> Game::onlineMarketSellIndices() const { return marketSellableIndices(onlineClient.inventory); }

}  // namespace vn
