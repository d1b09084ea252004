// The online safe room's secure storage and workbench screens walked control by control, as the
// real game object declares, draws and presses them: each control is drawn at its box with its
// label (a cell with its item), dim exactly when disabled, lit exactly when chosen, the focus
// shown on the focused control alone; a press at its centre and one unit inside each corner, and
// Enter on it, do its work exactly when it is enabled, judged by the game's state and the fake
// service's request log; Up and Down walk every control; presses on blank points do nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/grid_layout.h"
#include "core/hud_layout.h"
#include "game/game.h"
#include "game/service/online_mirror.h"
#include "game/rules/screens/controls.h"
#include "game/rules/items/online_storage_rules.h"
#include "../../e2e/control_walk.h"
#include "../../e2e/game_fixture.h"
#include "press_points.h"
#include "render/hud_canvas.h"

namespace vn {
namespace storage_walk {
namespace {

struct StorageWalkCase {
    const char* name;
    UiScreen screen;
    std::function<void(Game&)> setup;
};

OnlineInventoryItem storedItem(const std::string& uuid, const char* location) {
    OnlineInventoryItem item;
    item.uuid = uuid;
    item.type = 13;
    item.location = location;
    item.kind = "gear";
    item.salvageValue = 40;
    return item;
}

// `pack` items in the field pack, then `stash` in the stash and one equipped, with `pages` stash pages.
void holdItems(Game& g, int pack, int stash, int pages) {
    OnlineClient& client = g.onlineClient;
    client.inventory.clear();
    for (int i = 0; i < pack; ++i) client.inventory.push_back(storedItem("p" + std::to_string(i), "inventory"));
    for (int i = 0; i < stash; ++i) client.inventory.push_back(storedItem("s" + std::to_string(i), "stash"));
    OnlineInventoryItem worn = storedItem("worn", "equipped");
    worn.slot = "rifle";
    client.inventory.push_back(worn);
    client.stashPages = pages;
    client.scrap = 900;
}

// Each screen at both ends of the stash, with the transfer and salvage buttons lit and dim.
std::vector<StorageWalkCase> storageScreens() {
    return {
        {"storage, first of two stash pages, nothing chosen", UiScreen::SecureStorage,
         [](Game& g) { holdItems(g, 3, 40, 2); }},
        {"storage, last of two stash pages, a pack item chosen", UiScreen::SecureStorage,
         [](Game& g) {
             holdItems(g, 3, 40, 2);
             g.drag.stashPage = 1;
             g.online.storageSide = STORAGE_SIDE_PACK;
             g.online.storageSlot = 1;
         }},
        {"storage, one stash page, a stash item chosen, the pack full", UiScreen::SecureStorage,
         [](Game& g) {
             holdItems(g, 16, 5, 1);
             g.online.storageSide = STORAGE_SIDE_STASH;
             g.online.storageSlot = 4;
         }},
        {"workbench, nothing chosen", UiScreen::Workbench, [](Game& g) { holdItems(g, 2, 3, 1); }},
        {"workbench, an item chosen", UiScreen::Workbench,
         [](Game& g) {
             holdItems(g, 2, 3, 1);
             g.online.workbenchItem = 3;
         }},
    };
}

// What a press can change.
struct StorageWalkOutcome {
    UiScreen ui = UiScreen::Title;
    int stashPage = 0, side = 0, slot = -1, workbenchItem = -1;
    std::size_t requests = 0;
    std::string status;
    bool operator==(const StorageWalkOutcome&) const = default;
};

class StorageControls : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::fake};
    test::FakeOnlineService& service = *fx.service;
    std::unique_ptr<Game>& game = fx.game;
    Renderer3DGL renderer;
    UiDrawLog log;

    void SetUp() override {
        ASSERT_TRUE(fx.start("Vantrel storage controls test"));
        // The walk judges what a press asked: its answer is in before the next input.
        fx.settleAfterEachInput = true;
        game->onlineClient.token = "session-token";
        game->onlineClient.characterId = 77;
        game->onlineClient.characterName = "KIT";
        // Refused, so that no answer changes the items between presses: the walk judges what was asked.
        service.answer("inventory/stash_expand", R"({"ok":false,"error":"not_enough_scrap"})", 409);
        service.answer("inventory/move", R"({"ok":false,"error":"stash_full"})", 409);
        service.answer("workbench/salvage", R"({"ok":false,"error":"locked"})", 409);
        service.answer("inventory/equip", R"({"ok":false,"error":"item_locked"})", 409);
        renderer.uiLog = &log;
        renderer.uiFontTexture = {1, 36, 18};
        renderer.fontCharMap = "ABC";
        log.pointerSet = true;
        log.pointerX = -100;
        log.pointerY = -100;
    }
    void TearDown() override { renderer.uiFontTexture = {}; }

    // The case's screen afresh from the safe-room menu, nothing asked yet.
    void open(const StorageWalkCase& c) {
        game->setUi(UiScreen::OnlineSafeRoom, 0);
        game->online.statusText.clear();
        game->online.storageSide = STORAGE_SIDE_PACK;
        game->online.storageSlot = -1;
        game->online.workbenchItem = -1;
        game->drag.stashPage = 0;
        c.setup(*game);
        game->setUi(c.screen, 0);
        service.clearRequests();
    }

    StorageWalkOutcome outcome() const {
        const OnlineRuntimeState& o = game->online;
        return {game->frontend.ui,    game->drag.stashPage, o.storageSide, o.storageSlot, o.workbenchItem,
                service.requests().size(), o.statusText};
    }

    ControlList controls() {
        Ui3DGLFrame frame;
        game->fillUiFrame(frame);
        return frame.controls;
    }

    void draw() {
        log.records.clear();
        Ui3DGLFrame frame;
        game->fillUiFrame(frame);
        renderer.drawUiOverlay(frame, 1280, 720);
    }

    const UiDrawRecord* drawnAt(UiDrawKind kind, const CanvasRect& b) const {
        for (const UiDrawRecord& r : log.records) {
            if (r.kind == kind && r.x == b.x0 && r.y == b.y0 && r.w == rectWidth(b) && r.h == rectHeight(b)) return &r;
        }
        return nullptr;
    }

    // Drawn at its box: a cell with an item in it, a button with its label, dim exactly when
    // disabled; either lit exactly when chosen, and the focus shown exactly when `focused`: the
    // focus mark on a cell, a dim button and a button lit with its choice, the lit face on any
    // other button.
    void expectDrawn(const UiControl& c, bool focused) const {
        SCOPED_TRACE(::testing::Message() << "\"" << c.label << "\" at " << c.box.x0 << "," << c.box.y0);
        const bool marked = drawnAt(UiDrawKind::FocusMark, c.box) != nullptr;
        if (c.kind == ControlKind::itemCell) {
            const UiDrawRecord* cell = drawnAt(UiDrawKind::ItemCell, c.box);
            ASSERT_NE(cell, nullptr) << "no cell at its box";
            EXPECT_GE(cell->index, 0) << "its cell holds no item";
            EXPECT_EQ(cell->selected, c.chosen);
            EXPECT_EQ(marked, focused) << "focus mark";
            return;
        }
        const UiDrawRecord* button = drawnAt(UiDrawKind::Button, c.box);
        ASSERT_NE(button, nullptr) << "no button at its box";
        EXPECT_EQ(button->text, c.label);
        EXPECT_EQ(button->disabled, !c.enabled);
        EXPECT_EQ(button->selected, c.chosen || focused);
        EXPECT_EQ(marked, focused && (!c.enabled || c.chosen)) << "focus mark";
    }

    // Whether the service's field pack has all sixteen cells filled.
    bool packFull() const {
        const auto& held = game->onlineClient.inventory;
        return std::count_if(held.begin(), held.end(),
                             [](const OnlineInventoryItem& item) { return item.location == "inventory"; }) >= 16;
    }
    // The control's work, seen after its press from `before`.
    ::testing::AssertionResult didItsWork(const UiControl& c, const StorageWalkOutcome& before) const {
        const StorageWalkOutcome now = outcome();
        const auto sent = [&](const char* route, const std::string& uuid) {
            const auto asked = service.requestsFor(route);
            return asked.size() == 1 && asked[0].body.find("item_uuid=" + uuid) != std::string::npos;
        };
        const auto chosenUuid = [&](int side, int slot) {
            return (side == STORAGE_SIDE_PACK ? "p" : "s") + std::to_string(slot);
        };
        const int argument = static_cast<int>(c.argument);
        bool did = false;
        switch (c.action) {
            case ControlAction::choosePackItem: did = now.side == STORAGE_SIDE_PACK && now.slot == argument; break;
            case ControlAction::chooseStashItem: did = now.side == STORAGE_SIDE_STASH && now.slot == argument; break;
            case ControlAction::pageStep: did = now.stashPage == before.stashPage + argument && now.slot == -1; break;
            case ControlAction::buyStashPage: did = service.requestsFor("inventory/stash_expand").size() == 1; break;
            case ControlAction::moveStorageItem: {
                // Into a pack with all sixteen cells filled its work is the refusal, with nothing sent.
                did = before.side == STORAGE_SIDE_STASH && packFull()
                          ? now.status == "FIELD PACK FULL" && service.requests().empty()
                          : sent("inventory/move", chosenUuid(before.side, before.slot));
                break;
            }
            case ControlAction::chooseSalvageItem: did = now.workbenchItem == argument && now.requests == 0; break;
            case ControlAction::salvageChosenItem: {
                const auto chosen = static_cast<std::size_t>(before.workbenchItem);
                did = sent("workbench/salvage", game->onlineClient.inventory[chosen].uuid);
                break;
            }
            default: break;
        }
        if (did) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "\"" << c.label << "\" did not do its work";
    }
};

TEST_F(StorageControls, EveryControlIsDrawnWhereDeclaredAndActsExactlyWhenEnabled) {
    int pressed = 0;
    for (const StorageWalkCase& c : storageScreens()) {
        SCOPED_TRACE(c.name);
        open(c);
        const ControlList declared = controls();
        ASSERT_FALSE(declared.empty());
        draw();
        for (std::size_t i = 0; i < declared.size(); ++i) expectDrawn(declared[i], i == 0);

        for (const UiControl& control : declared) {
            SCOPED_TRACE(::testing::Message() << "\"" << control.label << "\" at " << control.box.x0 << ","
                                              << control.box.y0);
            for (const test::PressPoint& p : test::pressPoints(control.box)) {
                SCOPED_TRACE(p.where);
                open(c);
                const StorageWalkOutcome before = outcome();
                fx.click(p.x, p.y);
                ++pressed;
                if (control.enabled) {
                    EXPECT_TRUE(didItsWork(control, before));
                } else {
                    EXPECT_EQ(outcome(), before) << "the disabled \"" << control.label << "\" acted";
                }
            }
        }
    }
    RecordProperty("presses", pressed);
}

// Enter on each control, focused, does its work exactly when the control is
// enabled; on the chosen item's cell it does what the lit button says of the item: storage moves it
// to the other side, the workbench salvages it.
TEST_F(StorageControls, EnterOnEveryControlActsExactlyWhenEnabled) {
    for (const StorageWalkCase& c : storageScreens()) {
        SCOPED_TRACE(c.name);
        open(c);
        const ControlList declared = controls();
        ASSERT_EQ(game->menuCount(c.screen), static_cast<int>(declared.size()));
        for (std::size_t i = 0; i < declared.size(); ++i) {
            const UiControl& control = declared[i];
            SCOPED_TRACE(::testing::Message() << "control " << i << " \"" << control.label << "\"");
            open(c);
            game->setUi(c.screen, static_cast<int>(i));  // the walk by Up and Down is the next test's
            const StorageWalkOutcome before = outcome();
            fx.press(SDL_SCANCODE_RETURN);
            EXPECT_TRUE(test::settleOnlineRequests(*game));
            if (!control.enabled) {
                EXPECT_EQ(outcome(), before) << "the disabled \"" << control.label << "\" acted";
            } else if (control.kind == ControlKind::itemCell && control.chosen &&
                       c.screen != UiScreen::Workbench && before.side == STORAGE_SIDE_STASH && packFull()) {
                // TAKE TO FIELD PACK into a pack with every cell filled: refused, nothing sent.
                EXPECT_EQ(outcome().status, "FIELD PACK FULL");
                EXPECT_TRUE(service.requests().empty());
            } else if (control.kind == ControlKind::itemCell && control.chosen) {
                const bool bench = c.screen == UiScreen::Workbench;
                const int item = bench ? before.workbenchItem : -1;
                const std::string uuid = bench ? game->onlineClient.inventory[static_cast<std::size_t>(item)].uuid
                                               : (before.side == STORAGE_SIDE_PACK ? "p" : "s") +
                                                     std::to_string(before.slot);
                const auto asked = service.requestsFor(bench ? "workbench/salvage" : "inventory/move");
                ASSERT_EQ(asked.size(), 1u);
                EXPECT_NE(asked[0].body.find("item_uuid=" + uuid), std::string::npos) << asked[0].body;
                EXPECT_EQ(service.requests().size(), 1u);
            } else {
                EXPECT_TRUE(didItsWork(control, before));
            }
        }
    }
}

// Down walks every control in the list's order and wraps to the first, Up walks back from the
// first to the last; the focused control alone shows the focus.
TEST_F(StorageControls, UpAndDownWalkEveryControlWithTheFocusShown) {
    for (const StorageWalkCase& c : storageScreens()) {
        SCOPED_TRACE(c.name);
        open(c);
        const int count = static_cast<int>(controls().size());
        for (int i = 0; i <= count; ++i) {
            SCOPED_TRACE(::testing::Message() << "after " << i << " Down");
            const int focused = i % count;
            ASSERT_EQ(game->frontend.uiSelection, focused);
            draw();
            const ControlList now = controls();
            ASSERT_EQ(static_cast<int>(now.size()), count);
            for (int j = 0; j < count; ++j) expectDrawn(now[static_cast<std::size_t>(j)], j == focused);
            fx.press(SDL_SCANCODE_DOWN);
        }
        open(c);
        fx.press(SDL_SCANCODE_UP);
        EXPECT_EQ(game->frontend.uiSelection, count - 1);
        fx.press(SDL_SCANCODE_TAB);
        EXPECT_EQ(game->frontend.uiSelection, 0);
        EXPECT_EQ(service.requests().size(), 0u) << "the walk asked the service";
    }
}

// Blank points of the panel: between cells, on the empty cells past the items, beside the
// buttons, on the texts. A press there chooses nothing, drops no choice and sends nothing.
TEST_F(StorageControls, PressesOnBlankPointsDoNothing) {
    const GridCellBox pack = gridCell(SECURE_STORAGE_PACK_GRID, 0);
    const GridCellBox stash = gridCell(SECURE_STORAGE_STASH_GRID, 0);
    const GridCellBox salvage = gridCell(WORKBENCH_SALVAGE_GRID, 0);
    const struct {
        UiScreen screen;
        float x, y;
        const char* where;
    } points[] = {
        {UiScreen::SecureStorage, pack.x + pack.side + 2, pack.y + 5, "between the first two pack cells"},
        {UiScreen::SecureStorage, stash.x + 5, stash.y + stash.side + 2, "between two stash rows"},
        {UiScreen::SecureStorage, gridCellRect(SECURE_STORAGE_PACK_GRID, 15).x0 + 5,
         gridCellRect(SECURE_STORAGE_PACK_GRID, 15).y0 + 5, "the last pack cell, empty"},
        {UiScreen::SecureStorage, gridCellRect(SECURE_STORAGE_STASH_GRID, 35).x0 + 5,
         gridCellRect(SECURE_STORAGE_STASH_GRID, 35).y0 + 5, "the last stash cell, empty"},
        {UiScreen::SecureStorage, SECURE_STORAGE_PREVIOUS_PAGE.x1 + 2, SECURE_STORAGE_PREVIOUS_PAGE.y0 + 4,
         "between < and >"},
        {UiScreen::SecureStorage, SECURE_STORAGE_TRANSFER_BUTTON.x0 - 3, SECURE_STORAGE_TRANSFER_BUTTON.y0 + 5,
         "left of the transfer button"},
        {UiScreen::SecureStorage, 60, 56, "the title"},
        {UiScreen::Workbench, salvage.x + salvage.side + 2, salvage.y + 5, "between the first two salvage cells"},
        {UiScreen::Workbench, gridCellRect(WORKBENCH_SALVAGE_GRID, 23).x0 + 5,
         gridCellRect(WORKBENCH_SALVAGE_GRID, 23).y0 + 5, "the last salvage cell, empty"},
        {UiScreen::Workbench, 100, 110, "a weapon row"},
        {UiScreen::Workbench, ONLINE_WORKBENCH_SALVAGE_BUTTON.x0 + 5, ONLINE_WORKBENCH_SALVAGE_BUTTON.y1 + 3,
         "under the salvage button"},
    };
    const StorageWalkCase chosen{"an item chosen on either screen", UiScreen::SecureStorage, [](Game& g) {
                                     holdItems(g, 3, 5, 2);
                                     g.online.storageSlot = 1;
                                     g.online.workbenchItem = 1;
                                 }};
    for (const auto& p : points) {
        SCOPED_TRACE(p.where);
        StorageWalkCase c = chosen;
        c.screen = p.screen;
        open(c);
        // A press that chose anything would drop or move the choice, so it is checked to stay.
        const StorageWalkOutcome before = outcome();
        ASSERT_TRUE(p.screen == UiScreen::Workbench ? before.workbenchItem == 1 : before.slot == 1);
        fx.click(p.x, p.y);
        EXPECT_EQ(outcome(), before);
    }
}

// `pack` items in the field pack and `stash` in the stash, their kinds cycling over seven so that
// neighbours and the same cell of two stash pages show different items, then one worn.
void holdMixedItems(Game& g, int pack, int stash, int pages) {
    holdItems(g, pack, stash, pages);
    for (std::size_t i = 0; i + 1 < g.onlineClient.inventory.size(); ++i) {
        g.onlineClient.inventory[i].type = 1 + static_cast<int>(i % 7);
    }
}

// Each cell is drawn from its control: at its box, with the item its argument names (the pack's
// and the stash's by their places in those lists, the workbench's by its index in the inventory),
// lit exactly when the control is chosen; the grid's other cells stand empty. The list is the one
// source: a frame whose controls name other items, or choose another cell, is drawn that way.
TEST_F(StorageControls, EachCellShowsTheItemItsControlNames) {
    struct CellCase {
        StorageWalkCase screen;
        ControlAction action;
        int cells;  // declared
        int grid;   // cells of the grid
    };
    const std::vector<CellCase> cases = {
        {{"the pack, the stash's second page, a stash item chosen", UiScreen::SecureStorage,
          [](Game& g) {
              holdMixedItems(g, 5, 40, 2);
              g.drag.stashPage = 1;
              g.online.storageSide = STORAGE_SIDE_STASH;
              g.online.storageSlot = 38;
          }},
         ControlAction::chooseStashItem, 4, STASH_CELLS_PER_PAGE},
        {{"the pack with a pack item chosen", UiScreen::SecureStorage,
          [](Game& g) {
              holdMixedItems(g, 5, 40, 2);
              g.online.storageSide = STORAGE_SIDE_PACK;
              g.online.storageSlot = 3;
          }},
         ControlAction::choosePackItem, 5, PACK_CELLS},
        {{"the workbench, an item chosen", UiScreen::Workbench,
          [](Game& g) {
              holdMixedItems(g, 2, 9, 1);
              g.online.workbenchItem = 6;
          }},
         ControlAction::chooseSalvageItem, 11, WORKBENCH_SALVAGE_CELLS},
    };
    // The title the screen gives the item a cell's control names.
    const auto titleOf = [&](const UiControl& c) {
        const bool bench = c.action == ControlAction::chooseSalvageItem;
        const std::vector<int> list = bench ? std::vector<int>{}
                                            : game->onlineLocationIndices(c.action == ControlAction::choosePackItem
                                                                              ? LOCATION_PACK
                                                                              : LOCATION_STASH);
        const int index = bench ? static_cast<int>(c.argument) : list.at(static_cast<std::size_t>(c.argument));
        return onlineItemTitleText(game->onlineClient.inventory.at(static_cast<std::size_t>(index)));
    };
    const auto cellsOf = [](const ControlList& controls, ControlAction action) {
        ControlList out;
        for (const UiControl& c : controls) {
            if (c.action == action) out.push_back(c);
        }
        return out;
    };
    for (const CellCase& k : cases) {
        SCOPED_TRACE(k.screen.name);
        open(k.screen);
        Ui3DGLFrame frame;
        game->fillUiFrame(frame);
        const ControlList cells = cellsOf(frame.controls, k.action);
        ASSERT_EQ(static_cast<int>(cells.size()), k.cells);
        ASSERT_EQ(std::count_if(cells.begin(), cells.end(), [](const UiControl& c) { return c.chosen; }), 1);
        const auto expectCellsAsDeclared = [&](const ControlList& declared) {
            int empty = 0;
            for (const UiDrawRecord& rec : log.records) {
                if (rec.kind == UiDrawKind::ItemCell && rec.index < 0 && rec.w == rectWidth(declared.front().box)) ++empty;
            }
            EXPECT_EQ(empty, k.grid - static_cast<int>(declared.size())) << "empty cells";
            for (const UiControl& c : declared) {
                SCOPED_TRACE(::testing::Message() << "cell for " << c.argument);
                const UiDrawRecord* cell = drawnAt(UiDrawKind::ItemCell, c.box);
                ASSERT_NE(cell, nullptr) << "no cell at its box";
                EXPECT_EQ(cell->text, titleOf(c));
                EXPECT_EQ(cell->selected, c.chosen);
            }
        };
        log.records.clear();
        renderer.drawUiOverlay(frame, 1280, 720);
        expectCellsAsDeclared(cells);

        // Another list for the same frame: the first cell names the last cell's item and is the
        // chosen one, and the last cell is gone.
        Ui3DGLFrame other = frame;
        ControlList changed;
        for (const UiControl& c : other.controls) {
            if (c.action != k.action) changed.push_back(c);
        }
        ControlList otherCells = cells;
        otherCells.front().argument = otherCells.back().argument;
        otherCells.pop_back();
        for (UiControl& c : otherCells) c.chosen = &c == &otherCells.front();
        changed.insert(changed.begin(), otherCells.begin(), otherCells.end());
        other.controls = changed;
        log.records.clear();
        renderer.drawUiOverlay(other, 1280, 720);
        expectCellsAsDeclared(otherCells);
    }
}

// The pointer coming over a cell chooses its item; over a button it does nothing until pressed.
TEST_F(StorageControls, ThePointerOverACellChoosesItsItem) {
    const StorageWalkCase c{"storage", UiScreen::SecureStorage, [](Game& g) { holdItems(g, 3, 5, 2); }};
    open(c);
    const CanvasRect third = gridCellRect(SECURE_STORAGE_STASH_GRID, 2);
    fx.send(fx.mouse(SDL_EVENT_MOUSE_MOTION, third.x0 + 4, third.y0 + 4));
    EXPECT_EQ(game->online.storageSide, STORAGE_SIDE_STASH);
    EXPECT_EQ(game->online.storageSlot, 2);
    fx.send(fx.mouse(SDL_EVENT_MOUSE_MOTION, SECURE_STORAGE_NEXT_PAGE.x0 + 4, SECURE_STORAGE_NEXT_PAGE.y0 + 4));
    EXPECT_EQ(game->drag.stashPage, 0);
    EXPECT_EQ(game->online.storageSlot, 2);
    EXPECT_EQ(service.requests().size(), 0u);
}

}  // namespace
}  // namespace storage_walk
}  // namespace vn
