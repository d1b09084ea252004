// The character panel's loadout page and the secure locker walked control by control, as the real
// game object declares, draws and presses them: the tabs and sides drawn as buttons with their
// labels, lit exactly when selected; the equipment boxes with their slot's name, outlined bright
// exactly when chosen; the item cells lit exactly when chosen. A press at a control's centre and
// one unit inside each corner does its work; presses on blank points change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "core/hud_layout.h"
#include "core/panel_codes.h"
#include "game/game.h"
#include "game/inventory/gear_controls_game.h"
#include "game/rules/screens/controls.h"
#include "game/inventory/gear_controls.h"
#include "game/rules/items/pointer_hits.h"
#include "../../e2e/control_walk.h"
#include "../../e2e/game_fixture.h"
#include "press_points.h"
#include "render/hud_canvas.h"

namespace vn {
namespace {

struct GearCase {
    const char* name;
    int panel;
    std::function<void(Game&)> setup;
    int selected;  // controls shown as chosen: the page's tab, the side, a box, a cell
};

ItemStack gearStack(ItemType type) {
    ItemStack s;
    s.type = type;
    s.count = 1;
    return s;
}

// Two stacks in the pack, one in the stash, a rifle and armour worn.
void gearStocked(Game& g) {
    g.core.profile.pack = {gearStack(ItemType::combatMedkit), gearStack(ItemType::ammo556)};
    g.core.profile.stash = {gearStack(ItemType::implosionGrenade)};
    g.core.profile.weaponEquipped = {false, true, false};
    g.core.profile.gear[0].equipped = true;
}

std::vector<GearCase> gearStates() {
    return {
        {"loadout, pack shown, second cell chosen", PANEL_CHARACTER,
         [](Game& g) {
             gearStocked(g);
             g.drag.inventoryFocus = AREA_PACK;
             g.core.inventorySelection = 1;
         },
         3},
        {"loadout, stash shown, armour box chosen", PANEL_CHARACTER,
         [](Game& g) {
             gearStocked(g);
             g.safeRoomUi.stationPanelFlag = true;
             g.drag.inventoryFocus = AREA_EQUIPMENT;
             g.drag.inventoryCursor = 3;
         },
         3},
        // The stash shown with the focus left on the pack: the keys and the context action work on
        // the pack, so no stash cell holds the mark; nor does a box the cursor last rested on.
        {"loadout, stash shown, focus on the pack", PANEL_CHARACTER,
         [](Game& g) {
             gearStocked(g);
             g.safeRoomUi.stationPanelFlag = true;
             g.drag.inventoryFocus = AREA_PACK;
             g.drag.inventoryCursor = 2;
         },
         2},
        {"style page", PANEL_CHARACTER,
         [](Game& g) {
             gearStocked(g);
             g.safeRoomUi.stationSelection = CHARACTER_PAGE_STYLE;
         },
         1},
        {"locker, a pack cell chosen", PANEL_LOCKER,
         [](Game& g) {
             gearStocked(g);
             g.drag.inventoryFocus = AREA_PACK;
             g.core.inventorySelection = 0;
         },
         1},
        {"locker, a stash cell chosen", PANEL_LOCKER,
         [](Game& g) {
             gearStocked(g);
             g.drag.inventoryFocus = AREA_STASH;
             g.core.inventorySelection = 0;  // the grenade: an empty cell is never shown chosen
         },
         1},
    };
}

// What a press can change.
struct GearOutcome {
    int page = 0;
    bool showsStash = false;
    int focus = 0, selection = 0, cursor = 0;
    std::size_t pack = 0, stash = 0;
    bool open = false;
    bool operator==(const GearOutcome&) const = default;
};

class GearControls : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::fake};
    std::unique_ptr<Game>& game = fx.game;
    UiDrawLog log;

    void SetUp() override {
        ASSERT_TRUE(fx.start("Vantrel gear controls test"));
        fx.settleAfterEachInput = true;  // STYLE shows its page once the look is read
        game->onlineClient.token = "session-token";
        game->onlineClient.characterId = 77;
        game->onlineClient.characterName = "KIT";
        game->onlineClient.visitActive = true;
        game->onlineClient.visitIsOwner = true;
        log.pointerSet = true;
        log.pointerX = -100;
        log.pointerY = -100;
    }

    void open(const GearCase& c) {
        game->core.sceneMode = SceneMode::SafeRoom;
        game->online.onlineSafeRoomActive = true;
        game->setUi(UiScreen::InWorld);
        game->safeRoomUi = SafeRoomUiState{};
        game->drag = DragState{};
        game->online.openOverlay = PANEL_OVERLAY_NONE;
        game->core.inventoryOpen = true;
        game->core.inventorySelection = 0;
        game->safeRoomUi.stationPanel = c.panel;
        c.setup(*game);
    }

    ControlList controls(const GearCase& c) const {
        return c.panel == PANEL_LOCKER ? lockerControls(packViewOf(*game)) : characterPanelControls(packViewOf(*game));
    }

    GearOutcome outcome() const {
        return {game->safeRoomUi.stationSelection, game->safeRoomUi.stationPanelFlag, game->drag.inventoryFocus,
                game->core.inventorySelection,     game->drag.inventoryCursor,       game->core.profile.pack.size(),
                game->core.profile.stash.size(),   game->core.inventoryOpen};
    }

    // Control c as drawn: labelled where declared, and whether it shows as chosen.
    void expectDrawnAsDeclared(const UiControl& c) const {
        if (c.action == ControlAction::showCharacterPage || c.action == ControlAction::showGearSide) {
            const UiDrawRecord* b = test::drawnAt(log, UiDrawKind::Button, c.box);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->text, c.label);
            EXPECT_EQ(b->selected, c.chosen);
            EXPECT_EQ(b->disabled, !c.enabled);
            return;
        }
        // Its own outline, the first at its box: the focus mark's comes over it.
        const auto own = std::find_if(log.records.begin(), log.records.end(), [&](const UiDrawRecord& r) {
            return r.kind == UiDrawKind::Rect && r.outline && r.x == c.box.x0 && r.y == c.box.y0 &&
                   r.w == rectWidth(c.box) && r.h == rectHeight(c.box);
        });
        ASSERT_NE(own, log.records.end());
        const UiDrawRecord* frame = &*own;
        if (c.action == ControlAction::chooseEquipmentBox) {
            const bool named = std::any_of(log.records.begin(), log.records.end(), [&](const UiDrawRecord& r) {
                return r.kind == UiDrawKind::Text && r.text == c.label && r.x == c.box.x0 + 7 && r.y == c.box.y0 + 6;
            });
            EXPECT_TRUE(named);
            EXPECT_EQ(frame->color[0] == 0.68f && frame->color[1] == 0.88f, c.chosen);
        } else {
            EXPECT_EQ(frame->color[0] == 0.72f && frame->color[1] == 0.89f, c.chosen);
        }
    }

    // What a left press on control c leaves, worked from the state before it.
    static GearOutcome afterPress(GearOutcome o, const UiControl& c) {
        const int arg = static_cast<int>(c.argument);
        switch (c.action) {
            case ControlAction::showCharacterPage: o.page = arg; break;
            case ControlAction::showGearSide:
                o.showsStash = arg == GEAR_SIDE_STASH;
                o.focus = o.showsStash ? AREA_STASH : AREA_PACK;
                o.selection = 0;
                o.cursor = -1;
                break;
            case ControlAction::chooseEquipmentBox:
                o.focus = AREA_EQUIPMENT;
                o.cursor = arg;
                o.selection = -1;  // what the drag rules leave there is theirs
                break;
            case ControlAction::choosePackCell:
            case ControlAction::chooseStashCell:
                o.focus = c.action == ControlAction::chooseStashCell ? AREA_STASH : AREA_PACK;
                o.selection = arg;
                o.cursor = -1;
                break;
            default: break;
        }
        return o;
    }
};

TEST_F(GearControls, ControlsAreDrawnWhereDeclaredAndDoTheirWorkWherePressed) {
    int pressed = 0;
    for (const GearCase& c : gearStates()) {
        SCOPED_TRACE(c.name);
        open(c);
        const ControlList list = controls(c);
        ASSERT_FALSE(list.empty());
        ASSERT_EQ(std::count_if(list.begin(), list.end(), [](const UiControl& k) { return k.chosen; }), c.selected);
        fx.drawSafeRoomHud(log);
        for (const UiControl& control : list) {
            SCOPED_TRACE(::testing::Message() << "\"" << control.label << "\" " << static_cast<int>(control.action)
                                              << " " << control.argument);
            expectDrawnAsDeclared(control);
            for (const test::PressPoint& p : test::pressPoints(control.box)) {
                SCOPED_TRACE(p.where);
                open(c);
                const GearOutcome before = outcome();
                fx.click(p.x, p.y);
                ++pressed;
                GearOutcome after = outcome();
                if (control.action == ControlAction::chooseEquipmentBox) after.selection = -1;
                EXPECT_EQ(after, afterPress(before, control));
            }
        }
    }
    RecordProperty("presses", pressed);
}

TEST_F(GearControls, RightPressOnACellChoosesItAndMovesItsItem) {
    const GearCase locker = gearStates()[4];
    open(locker);
    game->online.onlineSafeRoomActive = false;  // the offline room moves it at once
    const ControlList list = lockerControls(packViewOf(*game));
    // The locker's pack cells come first: the second holds the ammunition, stored on a right press.
    const UiControl& second = list[1];
    fx.click((second.box.x0 + second.box.x1) / 2, (second.box.y0 + second.box.y1) / 2, SDL_BUTTON_RIGHT);
    EXPECT_EQ(game->core.profile.pack.size(), 1u);
    EXPECT_EQ(game->core.profile.stash.size(), 2u);
}

// The loadout page's and the locker's states, the style page left out: its keys are the world's.
std::vector<GearCase> gearKeyStates() {
    std::vector<GearCase> out;
    for (const GearCase& c : gearStates()) {
        if (std::string(c.name) != "style page") out.push_back(c);
    }
    return out;
}

// The focus mark boxes drawn, as corner and size.
std::vector<std::array<float, 4>> gearFocusMarks(const UiDrawLog& log) {
    std::vector<std::array<float, 4>> out;
    for (const UiDrawRecord& r : log.records) {
        if (r.kind == UiDrawKind::FocusMark) out.push_back({r.x, r.y, r.w, r.h});
    }
    return out;
}

std::vector<std::array<float, 4>> gearMarked(const CanvasRect& b) {
    return {std::array<float, 4>{b.x0, b.y0, rectWidth(b), rectHeight(b)}};
}

// Down and Right step the focus on through every control, Up back round the first, and the focus
// mark is drawn on the focused control alone. (Tab is the pack key here: it closes the pack.)
TEST_F(GearControls, TheKeysWalkEveryControlWithTheFocusMarkOnIt) {
    for (const GearCase& c : gearKeyStates()) {
        SCOPED_TRACE(c.name);
        open(c);
        const ControlList list = controls(c);
        const int count = static_cast<int>(list.size());
        for (int step = 1; step <= count; ++step) {
            fx.press(step % 2 == 0 ? SDL_SCANCODE_RIGHT : SDL_SCANCODE_DOWN);
            const int at = step % count;
            SCOPED_TRACE(::testing::Message() << "control " << at);
            fx.drawSafeRoomHud(log);
            EXPECT_EQ(gearFocusMarks(log), gearMarked(list[static_cast<std::size_t>(at)].box));
        }
        fx.press(SDL_SCANCODE_UP);
        fx.drawSafeRoomHud(log);
        EXPECT_EQ(gearFocusMarks(log), gearMarked(list.back().box));
    }
}

// Enter on each control, walked to by Down, does what a left press on it does; on the chosen box or
// cell it works on the item instead, which ChosenItemsAreWorkedOnByEnter holds.
TEST_F(GearControls, EnterOnEveryControlDoesWhatAPressDoes) {
    int pressed = 0;
    for (const GearCase& c : gearKeyStates()) {
        SCOPED_TRACE(c.name);
        open(c);
        const ControlList list = controls(c);
        for (int k = 0; k < static_cast<int>(list.size()); ++k) {
            const UiControl& control = list[static_cast<std::size_t>(k)];
            if (control.chosen && control.kind != ControlKind::tab) continue;
            SCOPED_TRACE(::testing::Message() << "control " << k << " \"" << control.label << "\" " << control.argument);
            open(c);
            for (int i = 0; i < k; ++i) fx.press(SDL_SCANCODE_DOWN);
            const GearOutcome before = outcome();
            fx.press(SDL_SCANCODE_RETURN);
            ++pressed;
            GearOutcome after = outcome();
            if (control.action == ControlAction::chooseEquipmentBox) after.selection = -1;
            EXPECT_EQ(after, afterPress(before, control));
        }
    }
    RecordProperty("presses", pressed);
}

// Enter on the chosen cell works on its item as the right button does: the offline locker stores
// the pack's ammunition at once.
TEST_F(GearControls, ChosenItemsAreWorkedOnByEnter) {
    GearCase locker = gearStates()[4];
    open(locker);
    game->online.onlineSafeRoomActive = false;  // the offline room moves it at once
    game->core.inventorySelection = 1;          // the ammunition
    for (int i = 0; i < 1; ++i) fx.press(SDL_SCANCODE_DOWN);
    ASSERT_TRUE(lockerControls(packViewOf(*game))[1].chosen);
    fx.press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(game->core.profile.pack.size(), 1u);
    EXPECT_EQ(game->core.profile.stash.size(), 2u);
}

// Online, the character panel is where worn gear comes off: a right press on a filled equipment
// box asks the service to unequip that slot's item, which the room's storage screens do not draw.
TEST_F(GearControls, ARightPressOnAWornBoxUnequipsItOnline) {
    open(gearStates()[0]);
    OnlineInventoryItem rifle;
    rifle.uuid = "rifle-1";
    rifle.type = static_cast<std::int32_t>(ItemType::rifle);
    rifle.location = "equipped";
    rifle.slot = "rifle";
    game->onlineClient.inventory = {rifle};
    fx.service->answer("inventory/unequip", R"({"ok":true,"items":[],"mailbox":[]})");
    fx.clickCentre(EQUIPMENT_BOXES.box(1));  // the RIFLE box
    EXPECT_TRUE(fx.service->requestsFor("inventory/unequip").empty()) << "a left press only chooses it";
    fx.click((EQUIPMENT_BOXES.box(1).x0 + EQUIPMENT_BOXES.box(1).x1) / 2,
             (EQUIPMENT_BOXES.box(1).y0 + EQUIPMENT_BOXES.box(1).y1) / 2, SDL_BUTTON_RIGHT);
    const auto sent = fx.service->requestsFor("inventory/unequip");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].body.find("item_uuid=rifle-1"), std::string::npos);
}

// With the field pack's sixteen cells filled, worn gear is not taken off online: the service would
// put it in a seventeenth that no grid draws. Refused before anything is sent, in the offline words.
TEST_F(GearControls, AWornBoxIsNotTakenOffIntoAFullPackOnline) {
    open(gearStates()[0]);
    OnlineInventoryItem shield;
    shield.uuid = "shield-1";
    shield.type = static_cast<std::int32_t>(ItemType::kineticShield);
    shield.location = "equipped";
    shield.slot = "shield";
    game->onlineClient.inventory = {shield};
    for (int i = 0; i < 16; ++i) {
        OnlineInventoryItem carried;
        carried.uuid = "pack-" + std::to_string(i);
        carried.type = static_cast<std::int32_t>(ItemType::combatMedkit);
        carried.location = "inventory";
        game->onlineClient.inventory.push_back(carried);
    }
    fx.service->answer("inventory/unequip", R"({"ok":true,"items":[],"mailbox":[]})");
    const CanvasRect box = EQUIPMENT_BOXES.box(7);  // the SHIELD box
    fx.click((box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2, SDL_BUTTON_RIGHT);
    EXPECT_TRUE(fx.service->requestsFor("inventory/unequip").empty());
    EXPECT_EQ(game->core.statusText, "FIELD PACK FULL");
}

// A full pack online: a right press on its rifle's cell equips it, and the worn rifle the service
// hands back (listed first, before the pack, as the service lists it) takes that cell while every
// other item stays in its own, so the next press lands on the item the player sees there. A press
// on 9MM AMMO is refused in words with nothing sent.
TEST_F(GearControls, InAFullPackAnEquipLeavesEveryOtherCellInPlaceOnline) {
    open(gearStates()[0]);
    const auto listJson = [](bool swapped) {
        std::string items = R"({"uuid":"old","type":13,"rarity":0,"quantity":1,"location":")" +
                            std::string(swapped ? "inventory" : "equipped") + R"(","slot":")" +
                            (swapped ? "" : "rifle") + R"("})";
        for (int i = 0; i < 16; ++i) {
            const int type = i == 3 ? 13 : i == 5 ? 2 : 1;  // a rifle, 9MM AMMO, medkits
            const bool worn = swapped && i == 3;
            items += R"(,{"uuid":"p)" + std::to_string(i) + R"(","type":)" + std::to_string(type) +
                     R"(,"rarity":0,"quantity":1,"location":")" + (worn ? "equipped" : "inventory") +
                     R"(","slot":")" + (worn ? "rifle" : "") + R"("})";
        }
        return R"({"ok":true,"scrap":0,"items":[)" + items + "]}";
    };
    const auto cellUuids = [this] {
        std::vector<std::string> uuids;
        for (const ItemStack& s : game->core.profile.pack) uuids.push_back(s.uuid);
        return uuids;
    };
    fx.service->answer("inventory/list", listJson(false));
    ASSERT_TRUE(game->onlineClient.refreshInventory()) << game->onlineClient.lastError;
    game->applyOnlineLoadoutToProfile();
    std::vector<std::string> cells = cellUuids();
    ASSERT_EQ(cells.size(), 16u);
    ASSERT_EQ(cells[3], "p3");

    const auto rightPressCell = [this](std::int64_t index) {
        const ControlList list = characterPanelControls(packViewOf(*game));
        const auto cell = std::find_if(list.begin(), list.end(), [index](const UiControl& c) {
            return c.action == ControlAction::choosePackCell && c.argument == index;
        });
        ASSERT_NE(cell, list.end());
        fx.click((cell->box.x0 + cell->box.x1) / 2, (cell->box.y0 + cell->box.y1) / 2, SDL_BUTTON_RIGHT);
    };
    fx.service->answer("inventory/equip", listJson(true));
    fx.service->answer("inventory/list", listJson(true));
    ASSERT_NO_FATAL_FAILURE(rightPressCell(3));
    const auto equips = fx.service->requestsFor("inventory/equip");
    ASSERT_EQ(equips.size(), 1u);
    EXPECT_NE(equips[0].body.find("item_uuid=p3"), std::string::npos);
    cells[3] = "old";
    EXPECT_EQ(cellUuids(), cells);
    EXPECT_EQ(game->core.inventorySelection, 3);

    ASSERT_NO_FATAL_FAILURE(rightPressCell(5));
    EXPECT_EQ(fx.service->requestsFor("inventory/equip").size(), 1u);
    EXPECT_EQ(game->core.statusText, "THIS ITEM CANNOT BE EQUIPPED");
    EXPECT_EQ(cellUuids(), cells);
}

TEST_F(GearControls, PressesOnBlankPointsChangeNothing) {
    const struct {
        const char* name;
        float x, y;
    } blanks[] = {
        {"title strip", 320, 30},
        {"between the tabs", 130, 47},
        {"between the sides", 486, 53},
        {"between two equipment boxes", 131, 85},
        {"under the survival status", 100, 320},
    };
    for (const GearCase& c : gearStates()) {
        if (c.panel != PANEL_CHARACTER || c.name == std::string("style page")) continue;
        SCOPED_TRACE(c.name);
        for (const auto& b : blanks) {
            SCOPED_TRACE(b.name);
            open(c);
            ASSERT_EQ(controlAt(controls(c), b.x, b.y), -1);
            const GearOutcome before = outcome();
            fx.click(b.x, b.y);
            EXPECT_EQ(outcome(), before);
        }
    }
}

}  // namespace
}  // namespace vn
