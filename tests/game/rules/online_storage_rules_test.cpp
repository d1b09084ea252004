// The rules of the safe-room item screens and the shop overlay: stash pages and prices, what can
// be equipped, paged keyboard entries and the pointer's areas on the interface canvas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/hud_layout.h"
#include "game/rules/online_storage_rules.h"
#include "game/rules/online_storage_shop.h"
#include "game/rules/requisition_offers.h"

namespace vn {
namespace {

// The checked prices rise by 100 a page from 150, where the argument is the number of pages
// already held: with 2 pages the next costs 250. A count below one is treated as one everywhere
// here, in the price, the refusal text and the pages shown.
TEST(OnlineStorageRules, StashPagesAndTheNextPagePrice) {
    EXPECT_EQ(stashPagePrice(1), 150);
    EXPECT_EQ(stashPagePrice(2), 250);
    EXPECT_EQ(stashPagePrice(3), 350);
    // +PAGE is refused on screen below the price; at the price the service is asked.
    EXPECT_EQ(stashPageRefusal(249, 2), "STASH EXPAND ERROR: NOT ENOUGH SCRAP // +PAGE COSTS 250");
    // An empty string means no refusal. Having exactly the price is enough, so 250 passes where
    // 249 just above does not.
    EXPECT_EQ(stashPageRefusal(250, 2), "");
    // No pages is priced as one page, so the message names 150, the same price as for a character
    // with its first page.
    EXPECT_EQ(stashPageRefusal(0, 0), "STASH EXPAND ERROR: NOT ENOUGH SCRAP // +PAGE COSTS 150");
    EXPECT_EQ(stashPageRefusal(9000, 3), "");
    EXPECT_EQ(stashPagePrice(0), 150);  // a character has at least one page
    EXPECT_EQ(stashPagesShown(0), 1);
    // Three pages and a stored page of 7: the third page (index 2) is shown.
    EXPECT_EQ(clampStashPage(7, 3), 2);
    // A negative stored page falls back to the first one, so the result can be used as an index
    // from 0.
    EXPECT_EQ(clampStashPage(-2, 3), 0);
    // With no pages the count is still taken as one, which leaves index 0 as the highest page;
    // clamping to count - 1 directly would give -1.
    EXPECT_EQ(clampStashPage(1, 0), 0);
}

// The rows sit on the edges of the type ranges, so a boundary moved by one fails: 12 to 14 pass
// and 15 does not, 20 to 22 pass and 23 does not, 45 passes and 46 does not. Types outside the
// known range are clamped first and then judged as the type they land on.
TEST(OnlineStorageRules, DirectlyEquipableTypes) {
    const struct {
        int type;
        bool equipable;
    } cases[] = {
        {12, true},  {13, true},  {14, true},                // firearms
        {20, true},  {21, true},  {22, true},                // exotics
        {9, true},   {10, true},  {11, true},                // armor, helmet, rig
        {24, true},  {33, true},                             // shield modules
        {34, true},  {45, true},                             // melee weapons
        {0, false},  {2, false},  {3, false},  {4, false},   // scrap and ammunition
        {5, false},  {15, false}, {23, false}, {46, false},  // mods, grenades, fuel, blueprints
        {60, false},                                         // clamps to the helium cell
        {-4, false},                                         // clamps to scrap
    };
    // The type is streamed because the rows share this one line, and the failure would otherwise
    // not say which of them broke.
    for (const auto& c : cases) EXPECT_EQ(isDirectlyEquipable(c.type), c.equipable) << c.type;
}

// The icon is the type's distance from the first melee type, so 45 gives 45 - 34 = 11. Types that
// are not melee weapons give -1, and so does 60, for which the bare subtraction would give 26.
TEST(OnlineStorageRules, MeleeIconOfACell) {
    EXPECT_EQ(itemCellMeleeIcon(34), 0);
    EXPECT_EQ(itemCellMeleeIcon(45), 11);
    EXPECT_EQ(itemCellMeleeIcon(13), -1);
    EXPECT_EQ(itemCellMeleeIcon(60), -1);
    EXPECT_EQ(scrapDeliveryLine(340), "SCRAP DELIVERY // +340");
}

// One index runs through the rows and then on into the controls. With 3 rows, 0 to 2 are rows and
// index 5 is control 5 - 3 = 2, so the control numbers do not shift when a page holds fewer rows.
TEST(OnlineStorageRules, PagedEntriesAreRowsThenControls) {
    EXPECT_TRUE(pagedListEntry(0, 3).isRow);
    EXPECT_EQ(pagedListEntry(2, 3).row, 2);
    EXPECT_FALSE(pagedListEntry(3, 3).isRow);
    EXPECT_EQ(pagedListEntry(3, 3).control, 0);
    EXPECT_EQ(pagedListEntry(5, 3).control, 2);
    EXPECT_EQ(pagedListEntry(0, 0).control, 0);  // an empty page starts with its controls
    // A negative index is no row and no control. It gives -1 and not the difference -1 - 3 = -4.
    EXPECT_EQ(pagedListEntry(-1, 3).control, -1);
}

// The points are computed from the layout constants, so moving a panel moves the points along with
// it. What stays fixed here is the cell numbering and the edges: corners count as inside, and one
// unit past them does not.
TEST(OnlineStorageRules, StoragePointerAreas) {
    const GridCellBox pack = gridCell(SECURE_STORAGE_PACK_GRID, 0);
    const GridCellBox lastPack = gridCell(SECURE_STORAGE_PACK_GRID, PACK_CELLS - 1);
    const GridCellBox stash = gridCell(SECURE_STORAGE_STASH_GRID, 0);
    // The index is the page size less one, while the table expects a literal 35. A page that stops
    // being 36 cells therefore fails here, as does a pack that stops being 16.
    const GridCellBox lastStash = gridCell(SECURE_STORAGE_STASH_GRID, STASH_CELLS_PER_PAGE - 1);
    const CanvasRect& previous = SECURE_STORAGE_PREVIOUS_PAGE;
    const CanvasRect& next = SECURE_STORAGE_NEXT_PAGE;
    const CanvasRect& buy = SECURE_STORAGE_BUY_PAGE;
    const CanvasRect& move = SECURE_STORAGE_TRANSFER_BUTTON;
    const struct {
        float x;
        float y;
        StoragePointerArea area;
        // This is -1 for the gaps and for the buttons, so a caller can tell that no cell was hit
        // from the cell as well as from the area.
        int cell;
    } cases[] = {
        {pack.x, pack.y, StoragePointerArea::PackCell, 0},
        {pack.x + pack.side, pack.y + pack.side, StoragePointerArea::PackCell, 0},  // inclusive far corner
        {pack.x + pack.side + 1, pack.y, StoragePointerArea::None, -1},             // the gap after the first cell
        {pack.x, pack.y + pack.side + 1, StoragePointerArea::None, -1},             // the gap below it
        {lastPack.x + lastPack.side, lastPack.y + lastPack.side, StoragePointerArea::PackCell, 15},
        {stash.x, stash.y, StoragePointerArea::StashCell, 0},
        {lastStash.x + lastStash.side, lastStash.y + lastStash.side, StoragePointerArea::StashCell, 35},
        {stash.x + stash.side + 1, stash.y, StoragePointerArea::None, -1},
        {stash.x, stash.y + stash.side + 1, StoragePointerArea::None, -1},
        {previous.x0, previous.y0, StoragePointerArea::PreviousStashPage, -1},
        {previous.x1, previous.y1, StoragePointerArea::PreviousStashPage, -1},
        {next.x0, next.y0 + 4, StoragePointerArea::NextStashPage, -1},
        {buy.x0, buy.y0 + 4, StoragePointerArea::BuyStashPage, -1},
        {buy.x1, buy.y1, StoragePointerArea::BuyStashPage, -1},
        {move.x0, move.y0, StoragePointerArea::MoveItem, -1},
        {move.x1, move.y1, StoragePointerArea::MoveItem, -1},
        {move.x1 + 1, move.y1, StoragePointerArea::None, -1},
    };
    for (const auto& c : cases) {
        const StoragePointerHit hit = storagePointerAt(c.x, c.y);
        EXPECT_EQ(hit.area, c.area) << c.x << "," << c.y;
        EXPECT_EQ(hit.cell, c.cell) << c.x << "," << c.y;
    }
}

// The same edge rules as in the storage screen, on the salvage grid of 24 cells (last index 23).
// The button includes both of its corners, and one unit left of it hits nothing.
TEST(OnlineStorageRules, WorkbenchPointerAreas) {
    const GridCellBox first = gridCell(WORKBENCH_SALVAGE_GRID, 0);
    const GridCellBox last = gridCell(WORKBENCH_SALVAGE_GRID, WORKBENCH_SALVAGE_CELLS - 1);
    const CanvasRect& salvage = ONLINE_WORKBENCH_SALVAGE_BUTTON;
    const struct {
        float x;
        float y;
        WorkbenchPointerArea area;
        int cell;
    } cases[] = {
        {first.x, first.y, WorkbenchPointerArea::SalvageCell, 0},
        {last.x + last.side, last.y + last.side, WorkbenchPointerArea::SalvageCell, 23},
        {first.x + first.side + 1, first.y, WorkbenchPointerArea::None, -1},
        {first.x, first.y + first.side + 1, WorkbenchPointerArea::None, -1},
        {salvage.x0, salvage.y0, WorkbenchPointerArea::SalvageButton, -1},
        {salvage.x1, salvage.y1, WorkbenchPointerArea::SalvageButton, -1},
        {salvage.x0 - 1, salvage.y0, WorkbenchPointerArea::None, -1},
    };
    for (const auto& c : cases) {
        const WorkbenchPointerHit hit = workbenchPointerAt(c.x, c.y);
        EXPECT_EQ(hit.area, c.area) << c.x << "," << c.y;
        EXPECT_EQ(hit.cell, c.cell) << c.x << "," << c.y;
    }
}

// The prices line names only the kinds on offer, each at its lowest price: the local service
// sells a player skin at 300, a weapon skin at 200, a title and decor, and no bundle.
TEST(OnlineShopOffers, ThePricesLineNamesWhatIsOnOfferAtItsLowestPrice) {
    // Only the kind and the price are set, so the expected lines rest on these two fields and the
    // defaults of the others.
    const auto offer = [](const char* kind, int price) {
        OnlineRequisitionItem o;
        o.rewardKind = kind;
        o.priceTc = price;
        return o;
    };
    struct Case {
        std::vector<OnlineRequisitionItem> offers;
        std::string line;
    };
    // The second row lists a bundle first, yet weapon skins lead the line: the order of the words
    // is fixed by kind and not by the order of the offers. Its lowest prices both come after a
    // dearer offer of the same kind, 600 after 650 and 1750 after 2100, so taking the first price
    // found would fail. With nothing to name, the line is empty.
    const Case cases[] = {
        {{offer("player_skin", 300), offer("weapon_skin", 200), offer("title", 500), offer("decor", 150)},
         "PLAYER SKINS FROM 300 TC // WEAPON SKINS FROM 200 TC"},
        {{offer("bundle", 2100), offer("weapon_skin", 650), offer("bundle", 1750), offer("weapon_skin", 600)},
         "WEAPON SKINS FROM 600 TC // COMPLETE BUNDLES FROM 1750 TC"},
        {{offer("decor", 150)}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(shopPriceLine(c.offers), c.line) << c.line;
}

// A skin or title the player holds is owned; a bundle or decor never is here.
TEST(OnlineShopOffers, OwnedSkinsAndTitles) {
    // The two skin lists hold different ids, so the rows can ask for each id under the wrong kind:
    // 204 is owned as a player skin but not as a weapon skin, and 307 the other way round.
    OnlineCustomizationState look;
    look.ownedPlayerSkins = {{204, "requisition"}};
    look.ownedWeaponSkins = {{307, "requisition"}};
    // Titles are passed as a list of their own, beside the customization state that holds the
    // skins.
    std::vector<OnlineTitle> titles(1);
    titles[0].id = 3;
    struct Case {
        const char* kind;
        int rewardId;
        bool owned;
    };
    // The bundle row reuses 204, the id of the owned player skin. It is still not owned, so the
    // kind has to be looked at before the id.
    const Case cases[] = {
        {"player_skin", 204, true}, {"player_skin", 307, false}, {"weapon_skin", 307, true},
        {"weapon_skin", 204, false}, {"title", 3, true},         {"title", 4, false},
        {"decor", 4, false},        {"bundle", 204, false},
    };
    for (const Case& c : cases) {
        OnlineRequisitionItem o;
        o.rewardKind = c.kind;
        o.rewardId = c.rewardId;
        EXPECT_EQ(requisitionOwned(o, look, titles), c.owned) << c.kind << " " << c.rewardId;
    }
}

// The scheme is compared without regard to case and must be followed by two slashes and a host. In
// the row with three slashes the host ends before it begins, so it is empty and the address is
// refused. Spaces and line breaks refuse the address, at the front as well as inside; they are not
// trimmed away.
TEST(OnlineShopCheckout, OnlyHttpsAddressesWithAHostAreOpened) {
    struct Case {
        const char* address;
        bool opened;
    };
    const Case cases[] = {
        {"https://pay.example.test/checkout/77-8", true},
        {"HTTPS://pay.example.test/c?id=8&sku=tc_pack_1", true},
        {"https://pay.example.test", true},
        {"http://pay.example.test/checkout", false},
        {"file:///home/player/.bashrc", false},
        {"/usr/bin/xterm", false},
        {"~/Downloads/run.sh", false},
        {"javascript:alert(1)", false},
        {"ftp://pay.example.test/checkout", false},
        {"https:pay.example.test", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {" https://pay.example.test", false},
        {"https://pay.example.test/a b", false},
        {"https://pay.example.test/\n--help", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(checkoutAddressOpenable(c.address), c.opened) << c.address;
}

// The text follows what the entry carries: scrap gives the amount, an item gives the stash, and an
// entry with neither gives the bare line.
TEST(OnlineStorageRules, AClaimSaysWhereTheDeliveryWent) {
    OnlineMailboxEntry scrap;
    scrap.kind = "scrap";
    scrap.scrap = 340;
    OnlineMailboxEntry rifle;  // a listing returned from the market: the service puts it in the stash
    rifle.kind = "market_return";
    rifle.type = 13;
    // A test such as type > 0 would drop this entry's item from the message, so the rule has to
    // compare against -1.
    OnlineMailboxEntry firstType;  // item type 0 is an item too; no item is -1
    firstType.kind = "market_return";
    firstType.type = 0;
    // The type is left at its default, which stands for no item, and so the notice gets no words
    // about the stash.
    OnlineMailboxEntry notice;
    notice.kind = "notice";
    notice.subject = "WELCOME";
    const struct {
        // This is a reference, so the entries must outlive the table; they are locals declared
        // above it.
        const OnlineMailboxEntry& claimed;
        const char* status;
    } cases[] = {
        {scrap, "DROPBOX DELIVERY CLAIMED // +340 SCRAP"},
        {rifle, "DROPBOX DELIVERY CLAIMED // ITEM IN SECURE STASH"},
        {firstType, "DROPBOX DELIVERY CLAIMED // ITEM IN SECURE STASH"},
        {notice, "DROPBOX DELIVERY CLAIMED"},
    };
    for (const auto& c : cases) EXPECT_EQ(dropboxClaimStatus(c.claimed), c.status) << c.claimed.kind;
}

}  // namespace
}  // namespace vn
