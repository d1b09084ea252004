// The mission panels' controls walked one by one on the real game object, windowless: the skill
// tree in a run and in the safe room, at its fullest and with every entry out of reach. Each
// control is drawn at its box with its label, rows dim exactly when they cannot be bought, the
// chosen look exactly on the chosen tab and entry and the focus mark exactly on the focused
// control; a press at its centre and one unit inside each corner does its work (tabs and entries
// are chosen, the confirm button buys or resets) and Enter, once the keys walked there, acts
// exactly when the control is enabled, judged by the profile and the fake service's request log;
// the keys walk every control; presses on blank points of the panel do nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "core/skill_screen_layout.h"
#include "game/game.h"
#include "game/room/skill_screen_game.h"
#include "game/room/station_context_game.h"
#include "game/inventory/inventory_game.h"
#include "game/rules/screens/controls.h"
#include "game/rules/items/pointer_hits.h"
#include "game/room/skill_tree_controls.h"
#include "focus_marks.h"
#include "game_fixture.h"
#include "item_stacks.h"
#include "press_points.h"
#include "render/hud_canvas.h"

namespace vn {
namespace {

struct SkillTreeCase {
    const char* name;
    SceneMode scene;
    int tree;
    std::function<void(Profile&)> setup;
};

// States with entries both enabled and disabled, and one with none enabled.
std::vector<SkillTreeCase> skillTreeCases() {
    return {
        // Combat: two skills full, three open, four locked; first major active, the second open.
        {"fullest, in the safe room", SceneMode::SafeRoom, 0,
         [](Profile& p) {
             p.level = 40;
             p.scrap = 5000;
             const int ranks[9] = {5, 5, 5, 5, 3, 1, 0, 0, 0};
             for (int r = 0; r < 9; ++r) p.skillRanks[static_cast<std::size_t>(r)] = static_cast<std::uint8_t>(ranks[r]);
             p.majorSkills[0] = true;
         }},
        {"no point to spend, in a run", SceneMode::Run, 2,
         [](Profile& p) {
             p.level = 1;
             p.scrap = 5000;
         }},
        {"every point spent, respec short of scrap", SceneMode::SafeRoom, 1,
         [](Profile& p) {
             p.level = 11;
             p.scrap = 409;  // the respec costs 410
             p.skillRanks[9] = 5;
             p.skillRanks[10] = 5;
         }},
    };
}

// What a press can change.
struct SkillTreeOutcome {
    std::array<std::int32_t, 2> cursor{};
    std::array<std::uint8_t, SKILL_COUNT> ranks{};
    std::array<bool, MAJOR_SKILL_COUNT> majors{};
    std::int32_t scrap = 0;
    std::size_t requests = 0;
    bool operator==(const SkillTreeOutcome&) const = default;
};

constexpr std::array<float, 3> SKILL_ROW_LIT{0.035f, 0.095f, 0.08f};
// The chosen look of each kind of box: a row, a major card, the respec box, a tab.
constexpr std::array<std::array<float, 3>, 4> SKILL_SELECTED_FILLS{{{0.09f, 0.18f, 0.14f},
                                                             {0.08f, 0.15f, 0.12f},
                                                             {0.13f, 0.12f, 0.08f},
                                                             {0.08f, 0.18f, 0.14f}}};

bool colourIs(const UiDrawRecord& r, const std::array<float, 3>& c) {
    return r.color[0] == c[0] && r.color[1] == c[1] && r.color[2] == c[2];
}

class MissionPanelControls : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::fake};
    test::FakeOnlineService& service = *fx.service;
    std::unique_ptr<Game>& game = fx.game;
    UiDrawLog log;

    void SetUp() override {
        ASSERT_TRUE(fx.start("Vantrel mission panel controls test"));
        fx.settleAfterEachInput = true;  // purchases and the respec are saved through the service
        game->onlineClient.token = "session-token";
        game->onlineClient.characterId = 77;
        service.answer("progression/save", R"({"ok":true})");
        service.answer("progression/respec",
                       R"({"ok":true,"scrap":612,"skill_ranks":"0,0,0","major_skills":"0,0"})");
    }

    // The case's skill tree afresh, entry `entry` selected, nothing asked yet.
    void open(const SkillTreeCase& c, int entry) {
        game->setUi(UiScreen::InWorld);
        game->core.sceneMode = c.scene;
        game->core.inventoryOpen = false;
        game->core.profile.skillRanks.fill(0);
        game->core.profile.majorSkills.fill(false);
        c.setup(game->core.profile);
        game->combatLoadout.skillScreenOpen = true;
        game->combatLoadout.skillCursor = {c.tree, entry};
        game->combatLoadout.skillFocus = -1;
        game->core.statusText.clear();
        service.clearRequests();
    }

    SkillTreeOutcome outcome() const {
        const Profile& p = game->core.profile;
        return {game->combatLoadout.skillCursor, p.skillRanks, p.majorSkills, p.scrap, service.requests().size()};
    }

    void draw() { fx.drawHud(log); }

    // The fill drawn over the whole of a box, the last one there.
    const UiDrawRecord* fillAt(const CanvasRect& b) const {
        const UiDrawRecord* found = nullptr;
        for (const UiDrawRecord& r : log.records) {
            if (r.kind == UiDrawKind::Rect && !r.outline && r.x == b.x0 && r.y == b.y0 && r.w == rectWidth(b) &&
                r.h == rectHeight(b)) {
                found = &r;
            }
        }
        return found;
    }
    bool labelInside(const std::string& label, const CanvasRect& b) const {
        return std::any_of(log.records.begin(), log.records.end(), [&](const UiDrawRecord& r) {
            return r.kind == UiDrawKind::Text && r.text == label && b.contains(r.x, r.y);
        });
    }
    // The selection shows on a box: its kind's selected look, or the focus mark over another look.
    bool selectionShownAt(const CanvasRect& b) const {
        const bool mark = std::any_of(log.records.begin(), log.records.end(), [&](const UiDrawRecord& r) {
            return r.kind == UiDrawKind::FocusMark && r.x == b.x0 && r.y == b.y0 && r.w == rectWidth(b);
        });
        return mark || chosenShownAt(b);
    }
    // A box drawn with its kind's chosen look.
    bool chosenShownAt(const CanvasRect& b) const {
        const UiDrawRecord* fill = fillAt(b);
        return fill != nullptr && std::any_of(SKILL_SELECTED_FILLS.begin(), SKILL_SELECTED_FILLS.end(),
                                              [&](const auto& c) { return colourIs(*fill, c); });
    }
    // The focus mark drawn on this box and on no other.
    bool focusMarkOnlyOn(const CanvasRect& b) const { return test::focusMarkBoxes(log) == test::focusMarkOnlyAt(b); }

    // Walks the keys' focus from where it is onto control `index` with Down.
    void walkTo(int index) {
        const int count = SKILL_CONFIRM_CONTROL + 1;
        const int from = skillTreeFocus(game->combatLoadout.skillFocus, game->combatLoadout.skillCursor[1]);
        for (int i = 0; i < (index - from + count) % count; ++i) fx.press(SDL_SCANCODE_DOWN);
    }

    // What the confirm button (or Enter) did with the selected entry, from `before`.
    ::testing::AssertionResult confirmed(int entry, bool enabled, const SkillTreeOutcome& before) const {
        const SkillTreeOutcome now = outcome();
        const int tree = before.cursor[0];
        bool bought = false;
        if (entry < FIRST_MAJOR_ENTRY) {
            const auto k = static_cast<std::size_t>(tree * SKILL_ROWS_PER_TREE + entry);
            bought = now.ranks[k] == before.ranks[k] + 1 && service.requestsFor("progression/save").size() == 1;
        } else if (entry < RESPEC_ENTRY) {
            const auto k = static_cast<std::size_t>(tree * MAJORS_PER_TREE + entry - FIRST_MAJOR_ENTRY);
            bought = now.majors[k] && !before.majors[k] && service.requestsFor("progression/save").size() == 1;
        } else {
            bought = now.scrap == 612 && service.requestsFor("progression/respec").size() == 1;
        }
        if (enabled && bought) return ::testing::AssertionSuccess();
        // Refused: the status line says why, and nothing changed or was sent.
        if (!enabled && now == before && !game->core.statusText.empty()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "entry " << entry << (enabled ? " was not bought" : " acted while dim")
                                             << " // " << game->core.statusText;
    }
};

TEST_F(MissionPanelControls, EverySkillTreeControlIsDrawnWhereDeclaredAndActsExactlyWhenEnabled) {
    int pressed = 0;
    for (const SkillTreeCase& c : skillTreeCases()) {
        SCOPED_TRACE(c.name);
        open(c, 0);
        const ControlList first = skillTreeControls(stationContextOf(*game));
        ASSERT_EQ(first.size(), 17u);
        for (int entry = 0; entry <= RESPEC_ENTRY; ++entry) {
            SCOPED_TRACE(::testing::Message() << "entry " << entry);
            open(c, entry);
            const ControlList controls = skillTreeControls(stationContextOf(*game));
            draw();
            for (const UiControl& k : controls) {
                SCOPED_TRACE(k.label);
                ASSERT_NE(fillAt(k.box), nullptr) << "not drawn at its box";
                EXPECT_TRUE(labelInside(k.label, k.box));
                // The active major card keeps its own look, chosen or not.
                const bool activeCard = k.argument >= FIRST_MAJOR_ENTRY && k.argument < RESPEC_ENTRY && k.detailLit;
                if (k.action != ControlAction::confirmSkillEntry && !activeCard) EXPECT_EQ(chosenShownAt(k.box), k.chosen);
                if (k.selected) EXPECT_TRUE(focusMarkOnlyOn(k.box));
                // A row not chosen is lit exactly when it can be bought.
                if (k.kind == ControlKind::listRow && k.argument < FIRST_MAJOR_ENTRY && !k.chosen) {
                    EXPECT_EQ(colourIs(*fillAt(k.box), SKILL_ROW_LIT), k.enabled);
                }
            }
            EXPECT_TRUE(controls[static_cast<std::size_t>(skillEntryControl(entry))].selected) << "opens on the chosen entry";
            const bool enabled = controls[static_cast<std::size_t>(skillEntryControl(entry))].enabled;

            // Enter on the confirm button, once the keys walked there, acts on the chosen entry.
            walkTo(SKILL_CONFIRM_CONTROL);
            SkillTreeOutcome before = outcome();
            fx.press(SDL_SCANCODE_RETURN);
            EXPECT_TRUE(confirmed(entry, enabled, before)) << "on Enter";
            ++pressed;

            // The confirm button, pressed at each point.
            for (const test::PressPoint& p : test::pressPoints(SKILL_ACTION_BUTTON)) {
                SCOPED_TRACE(p.where);
                open(c, entry);
                before = outcome();
                fx.click(p.x, p.y);
                EXPECT_TRUE(confirmed(entry, enabled, before));
                ++pressed;
            }
        }

        // Tabs and entries are chosen, dim or not, take the focus and buy nothing.
        for (std::size_t i = 0; i < first.size(); ++i) {
            const UiControl& k = first[i];
            if (k.action == ControlAction::confirmSkillEntry) continue;
            SCOPED_TRACE(k.label);
            const bool tab = k.kind == ControlKind::tab;
            for (const test::PressPoint& p : test::pressPoints(k.box)) {
                SCOPED_TRACE(p.where);
                const int from = k.argument == RESPEC_ENTRY ? 1 : RESPEC_ENTRY;
                open(c, from);
                if (tab) game->combatLoadout.skillCursor[0] = (static_cast<int>(k.argument) + 1) % SKILL_TREE_COUNT;
                SkillTreeOutcome want = outcome();
                want.cursor = tab ? std::array<std::int32_t, 2>{static_cast<std::int32_t>(k.argument), 0}
                                  : std::array<std::int32_t, 2>{c.tree, static_cast<std::int32_t>(k.argument)};
                fx.click(p.x, p.y);
                EXPECT_EQ(outcome(), want);
                EXPECT_TRUE(skillTreeControls(stationContextOf(*game))[i].selected) << "the press moves the focus";
                ++pressed;
            }

            // Enter on it, once the keys walked there: a tab shows its tree; an entry is chosen and
            // bought exactly when it is enabled, and a dim one does nothing at all.
            open(c, 0);
            walkTo(static_cast<int>(i));
            const SkillTreeOutcome before = outcome();
            fx.press(i % 2 == 0 ? static_cast<int>(SDL_SCANCODE_RETURN) : fx.bound(KeyAction::interact));
            ++pressed;
            if (tab) {
                SkillTreeOutcome want = before;
                want.cursor = {static_cast<std::int32_t>(k.argument), 0};
                EXPECT_EQ(outcome(), want) << "on Enter";
            } else if (k.enabled) {
                EXPECT_EQ(outcome().cursor[1], k.argument) << "on Enter";
                EXPECT_TRUE(confirmed(static_cast<int>(k.argument), true, before)) << "on Enter";
            } else {
                EXPECT_EQ(outcome(), before) << "a dim entry took Enter";
                EXPECT_EQ(game->core.statusText, "") << "a dim entry took Enter";
            }
            EXPECT_TRUE(skillTreeControls(stationContextOf(*game))[i].selected) << "the focus stays on the control pressed";
        }
    }
    RecordProperty("controls_pressed", pressed);
}

TEST_F(MissionPanelControls, PressesOnBlankPointsOfTheSkillTreeDoNothing) {
    const struct {
        const char* name;
        float x, y;
    } blanks[] = {
        {"the title", 100, 25},         {"between two tabs", 115, 57},   {"between two rows", 200, 101},
        {"the detail box", 500, 100},  {"between the cards", 500, 195}, {"the status strip", 200, 312},
        {"right of the button", 620, 330},
    };
    const SkillTreeCase c = skillTreeCases().front();
    for (const auto& b : blanks) {
        SCOPED_TRACE(b.name);
        open(c, 3);
        ASSERT_EQ(controlAt(skillTreeControls(stationContextOf(*game)), b.x, b.y), -1);
        const SkillTreeOutcome before = outcome();
        fx.click(b.x, b.y);
        EXPECT_EQ(outcome(), before);
        EXPECT_TRUE(game->core.statusText.empty());
    }
}

// ---- The field pack of a run ----

// A pack of `items`: rifles and EMP grenades by turns.
std::vector<ItemStack> runPackOf(int items) {
    std::vector<ItemStack> pack;
    for (int i = 0; i < items; ++i) pack.push_back(test::stackOf(i % 2 == 0 ? ItemType::rifle : ItemType::empGrenade));
    return pack;
}

class MissionPack : public MissionPanelControls {
protected:
    void openPack(int items, int selection) {
        game->setUi(UiScreen::InWorld);
        game->core.sceneMode = SceneMode::Run;
        game->combatLoadout.skillScreenOpen = false;
        game->core.world.objects.fill(OBJECT_NONE);  // nothing to pick up
        game->core.enemies.clear();
        game->core.runPack = runPackOf(items);
        game->core.inventoryOpen = true;
        game->drag = DragState{};
        game->drag.inventoryFocus = AREA_PACK;
        game->core.inventorySelection = selection;
        game->combatLoadout.grenadeType = 0;
        game->core.statusText.clear();
        service.clearRequests();
    }
    // The pack's items, the selection and what the use press leaves behind.
    struct PackOutcome {
        std::vector<ItemType> items;
        int selection = 0;
        int grenade = 0;
        std::string status;
        bool operator==(const PackOutcome&) const = default;
    };
    PackOutcome packOutcome() const {
        PackOutcome o;
        for (const ItemStack& s : game->core.runPack) o.items.push_back(s.type);
        o.selection = game->core.inventorySelection;
        o.grenade = game->combatLoadout.grenadeType;
        o.status = game->core.statusText;
        return o;
    }
    // A use press on cell k: an item's own line (the grenade chosen, or why it waits for the
    // safe room); nothing at all on an empty cell.
    ::testing::AssertionResult usedExactlyWhenEnabled(const UiControl& cell, const PackOutcome& before) const {
        const PackOutcome now = packOutcome();
        if (!cell.enabled) {
            PackOutcome want = before;
            want.selection = static_cast<int>(cell.argument);
            if (now == want) return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << "the empty cell " << cell.argument << " acted: " << now.status;
        }
        const bool grenade = cell.argument % 2 == 1;
        const bool did = grenade ? now.grenade == 2 && now.status.rfind("GRENADE SELECTED", 0) == 0
                                 : now.status == "EXTRACT TO MANAGE THIS ITEM";
        if (did) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "cell " << cell.argument << " did not act: " << now.status;
    }
    bool packSelectionShownAt(const CanvasRect& b) const {
        const UiDrawRecord* fill = fillAt(b);
        return selectionShownAt(b) || (fill != nullptr && colourIs(*fill, {0.15f, 0.27f, 0.2f}));
    }
};

TEST_F(MissionPack, EveryCellIsDrawnWhereDeclaredAndTakesTheUsePressExactlyWhenItHoldsAnItem) {
    int pressed = 0;
    for (const int items : {16, 3, 0}) {
        SCOPED_TRACE(::testing::Message() << items << " items");
        openPack(items, 0);
        const ControlList cells = runPackControls(packViewOf(*game));
        ASSERT_EQ(cells.size(), 16u);
        for (const UiControl& cell : cells) {
            const int k = static_cast<int>(cell.argument);
            SCOPED_TRACE(::testing::Message() << "cell " << k);

            // Drawn with cell k selected: the selection shows on it alone, item or none.
            openPack(items, k);
            draw();
            for (const UiControl& other : runPackControls(packViewOf(*game))) {
                ASSERT_NE(fillAt(other.box), nullptr) << "cell " << other.argument << " not drawn at its box";
                EXPECT_EQ(packSelectionShownAt(other.box), other.argument == k) << "cell " << other.argument;
            }

            // A left press at each point selects it and moves nothing.
            for (const test::PressPoint& p : test::pressPoints(cell.box)) {
                SCOPED_TRACE(p.where);
                openPack(items, k == 0 ? 1 : 0);
                PackOutcome want = packOutcome();
                want.selection = k;
                fx.click(p.x, p.y);
                EXPECT_EQ(packOutcome(), want);
                ++pressed;
            }
            // A right press uses it, and so does interact on the selected cell.
            openPack(items, k == 0 ? 1 : 0);
            PackOutcome before = packOutcome();
            fx.click((cell.box.x0 + cell.box.x1) / 2, (cell.box.y0 + cell.box.y1) / 2, SDL_BUTTON_RIGHT);
            EXPECT_TRUE(usedExactlyWhenEnabled(cell, before)) << "right press";
            openPack(items, k);
            before = packOutcome();
            fx.press(fx.bound(KeyAction::interact));
            EXPECT_TRUE(usedExactlyWhenEnabled(cell, before)) << "interact";
            EXPECT_TRUE(service.requests().empty());
        }
    }
    RecordProperty("cells_pressed", pressed);
}

// ---- The faults these panels had, each seen as the player met it ----

// Down, Right and Tab step the focus on through the tabs, the entries and the confirm button, Up
// and Left back, round past either end; the focus mark is drawn on the focused control alone, dim
// or not, the active major card too, and walking neither chooses anything nor asks the service.
TEST_F(MissionPanelControls, SkillTreeKeysWalkEveryControlWithTheFocusMarkOnIt) {
    const int forward[] = {SDL_SCANCODE_DOWN, SDL_SCANCODE_RIGHT, SDL_SCANCODE_TAB};
    const int backward[] = {SDL_SCANCODE_UP, SDL_SCANCODE_LEFT};
    for (const SkillTreeCase& c : skillTreeCases()) {
        SCOPED_TRACE(c.name);
        open(c, 0);
        const SkillTreeOutcome start = outcome();
        const ControlList controls = skillTreeControls(stationContextOf(*game));
        const int count = static_cast<int>(controls.size());
        ASSERT_EQ(count, 17);
        const int first = skillEntryControl(0);
        draw();
        EXPECT_TRUE(focusMarkOnlyOn(controls[static_cast<std::size_t>(first)].box)) << "opened on the chosen entry";
        for (int step = 1; step <= count; ++step) {
            fx.press(forward[step % 3]);
            const int at = (first + step) % count;
            SCOPED_TRACE(::testing::Message() << "forward to control " << at);
            draw();
            EXPECT_TRUE(focusMarkOnlyOn(controls[static_cast<std::size_t>(at)].box));
            EXPECT_TRUE(chosenShownAt(SKILL_ROWS.box(0))) << "the chosen entry keeps its look";
        }
        for (int step = 1; step <= 5; ++step) {
            fx.press(backward[step % 2]);
            const int at = (first - step + count) % count;
            SCOPED_TRACE(::testing::Message() << "back to control " << at);
            draw();
            EXPECT_TRUE(focusMarkOnlyOn(controls[static_cast<std::size_t>(at)].box));
        }
        EXPECT_EQ(outcome(), start) << "moving the focus changes nothing else";
        EXPECT_EQ(game->core.statusText, "");
    }
}

// Down onto the active major card (greyed: nothing left to unlock) keeps the focus in sight.
TEST_F(MissionPanelControls, TheSelectionShowsOnAnActiveMajorCard) {
    const SkillTreeCase c = skillTreeCases().front();  // the combat tree's first major is active
    open(c, 8);
    fx.press(SDL_SCANCODE_DOWN);
    ASSERT_TRUE(skillTreeControls(stationContextOf(*game))[static_cast<std::size_t>(skillEntryControl(FIRST_MAJOR_ENTRY))].selected);
    draw();
    EXPECT_TRUE(focusMarkOnlyOn(SKILL_MAJOR_CARDS.box(0)));
    EXPECT_FALSE(selectionShownAt(SKILL_MAJOR_CARDS.box(1)));
}

// Interact, or a right press, on an empty cell of the pack does nothing: it used to answer
// "EXTRACT TO MANAGE THIS ITEM" about an item that is not there.
TEST_F(MissionPack, AnEmptyCellTakesNoUsePress) {
    const CanvasRect empty = runPackControls(packViewOf(*game))[6].box;
    openPack(2, 6);
    fx.press(fx.bound(KeyAction::interact));
    EXPECT_EQ(game->core.statusText, "");
    openPack(2, 0);
    fx.click((empty.x0 + empty.x1) / 2, (empty.y0 + empty.y1) / 2, SDL_BUTTON_RIGHT);
    EXPECT_EQ(game->core.inventorySelection, 6);
    EXPECT_EQ(game->core.statusText, "");
    EXPECT_EQ(game->core.runPack.size(), 2u);
}

// Down from an item onto an empty cell keeps the selection in sight.
TEST_F(MissionPack, TheSelectionShowsOnAnEmptyCell) {
    openPack(3, 1);
    fx.press(SDL_SCANCODE_DOWN);
    ASSERT_EQ(game->core.inventorySelection, 5);
    draw();
    const ControlList cells = runPackControls(packViewOf(*game));
    EXPECT_TRUE(packSelectionShownAt(cells[5].box));
    EXPECT_FALSE(packSelectionShownAt(cells[1].box));
}

}  // namespace
}  // namespace vn
