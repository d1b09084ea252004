// The working look in the room: a control whose request is out is drawn working (dim, its label
// running dots) on every panel of the room, as the menu screens and the top bar draw it, and lit
// again once its answer is in. The stand-in holds each answer on the test clock until the test lets
// it go; what is judged is the control list the game declares and what the frame draws from it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/builder_codes.h"
#include "core/panel_codes.h"
#include "game/room/station_screens_game.h"
#include "game/rules/safe_room/base_modules.h"
#include "core/skill_screen_layout.h"
#include "game/inventory/gear_controls.h"
#include "game/rules/safe_room/online_entry_style.h"
#include "game/room/safe_room_panel_controls_game.h"
#include "game/room/skill_screen_game.h"
#include "game/room/station_context_game.h"
#include "online_wait_rig.h"
#include "game/room/safe_room_overlays_game.h"
#include "game/room/style_locker_requests_game.h"

namespace vn {
namespace pending_looks {

using test::FakeAnswer;
using test::FakeRequest;

constexpr std::int32_t CHARACTER = 77;

// The records as the service keeps them: one achievement done and not yet claimed.
std::string recordsDocument(bool claimed, int credits) {
    return std::string(R"({"ok":true,"tessark_credits":)") + std::to_string(credits) +
           R"(,"achievements":[{"id":10,"key":"first","name":"FIRST BLOOD","progress":1,"target":1,)"
           R"("completed":true,"claimed":)" +
           (claimed ? "true" : "false") +
           R"(}],"events":[],"titles":[],"requisition_items":[{"id":40,"name":"ASH COAT","price_tc":120,)"
           R"("reward_kind":"player_skin","reward_id":200}],"tc_packages":[]})";
}

// A party of two led by LEAD, the player not ready.
const std::string PARTY_OF_TWO =
    R"({"ok":true,"party":{"id":9,"leader_character_id":80,"members":[)"
    R"({"id":77,"name":"KIT","ready":false,"online":true},{"id":80,"name":"LEAD","ready":true,"online":true}]},)"
    R"("invites":[]})";

// The room's state with the teleporter high enough for the lunar route and the scrap to pay for it.
std::string baseState(int scrap) {
    return R"({"ok":true,"base_level":5,"workbench_level":3,"fabricator_level":5,"power_core_level":5,)"
           R"("teleporter_level":2,"med_bay_level":1,"extracts":0,"expansion_level":0,"scrap":)" +
           std::to_string(scrap) + "}";
}
std::string inventory(int scrap) {
    return R"({"ok":true,"scrap":)" + std::to_string(scrap) + R"(,"items":[{"uuid":"it-1","type":13,"rarity":0,)"
           R"("quantity":1,"location":"equipped","slot":"rifle"}],"blueprints":[]})";
}

constexpr int LUNAR_ROUTE = 1;
constexpr std::int64_t PLACED_CRATE = 41;
constexpr int CRATE = 11;

struct LookRig;

// A control of the room whose press sends a request: how its panel is shown, its panel's list as
// the game declares it, the control (by action, and by label where the action is shared), how the
// pointer presses it, the route its request goes on and the stand-in's answer to it.
struct PendingCase {
    const char* name;
    std::function<void(LookRig&)> show;
    std::function<ControlList(Game&)> controls;
    ControlAction action;
    const char* label;  // null: the first control doing action
    std::function<void(Game&, float x, float y)> press;
    const char* route;
    std::string answer;
};

struct LookRig : test::OnlineWaitRig {
    std::atomic<bool> released{false};

    // Signed in and in the own room, the pollers stopped, with answers for what the presses read
    // after their own request.
    void startInRoom() {
        ASSERT_NO_FATAL_FAILURE(enterRoomWithoutPolls());
        test::FakeOnlineService& service = *fx.service;
        service.answer("party/status", PARTY_OF_TWO);
        service.answer("pvp/status", R"({"ok":true,"queued":true})");
        service.answer("records/state", recordsDocument(false, 500));
        service.answer("safe_room/state", baseState(1000));
        service.answer("inventory/list", inventory(1000));
        service.answer("safe_room/teleporter_routes", R"({"ok":true,"routes":[{"key":"lunar_outpost","unlocked":true}]})");
        service.answer("safe_room/layout", R"({"ok":true,"decor":[],"placements":[]})");
    }
    // From now on the case's route is answered only once the test lets it go.
    void holdAnswers(const PendingCase& c) {
        fx.service->handle(c.route, [this, body = c.answer](const FakeRequest&) {
            FakeAnswer held{200, body};
            held.heldUntil = [this] { return released.load(); };
            return held;
        });
    }
    // The case's control as its panel declares it now; empty when it declares none.
    std::optional<UiControl> declared(const PendingCase& c) {
        for (const UiControl& k : c.controls(game())) {
            if (k.action == c.action && (c.label == nullptr || k.label == c.label)) return k;
        }
        return std::nullopt;
    }
};

// How a control's label is drawn in the frame: found inside its box, with the running dots after
// it, and how bright its words are (a button drawn by the shared widget counts its dim flag).
struct DrawnLabel {
    bool found = false;
    bool working = false;
    float brightness = 0;
};

bool inside(const UiDrawRecord& r, const CanvasRect& b) {
    return r.x >= b.x0 - 1 && r.x <= b.x1 + 1 && r.y >= b.y0 - 1 && r.y <= b.y1 + 1;
}

DrawnLabel drawnLabel(const UiDrawLog& log, const UiControl& c) {
    DrawnLabel drawn;
    for (const UiDrawRecord& r : log.records) {
        if ((r.kind != UiDrawKind::Text && r.kind != UiDrawKind::Button) || !r.text.starts_with(c.label)) continue;
        if (!inside(r, c.box)) continue;
        drawn.found = true;
        drawn.working = r.text.starts_with(c.label + " .");
        drawn.brightness = r.kind == UiDrawKind::Button ? (r.disabled ? 0.0f : 1.0f) : r.color[0] + r.color[1] + r.color[2];
        return drawn;
    }
    return drawn;
}

// Whether any text of the frame is label with the running dots after it.
bool anyWorking(const UiDrawLog& log, const std::string& label) {
    for (const UiDrawRecord& r : log.records) {
        if (r.text.starts_with(label + " .")) return true;
    }
    return false;
}

void pressCentre(const std::function<void(Game&, float, float)>& press, Game& game, const UiControl& c) {
    press(game, (c.box.x0 + c.box.x1) / 2, (c.box.y0 + c.box.y1) / 2);
}

void overlayOn(LookRig& t, int overlay) {
    t.game().online.openOverlay = overlay;
    t.game().online.overlayScroll = {};
}
ControlList overlayControls(Game& g) { return safeRoomOverlayControls(roomContextOf(g)); }
void pressOverlay(Game& g, float x, float y) { g.actOnStep(pressSafeRoomOverlayControl(roomContextOf(g), x, y)); }

void stationOpen(LookRig& t, int panel) {
    Game& g = t.game();
    OnlineClient& client = g.onlineClient;
    ASSERT_TRUE(client.applyInventoryResponse(inventory(90000)));
    client.visitIsOwner = true;
    client.expansionLevel = 0;
    client.blueprints.clear();
    Profile& profile = g.core.profile;
    profile.safeRoomLevel = 5;
    profile.workbenchLevel = 3;
    profile.fabricatorLevel = 5;
    profile.powerCoreLevel = 5;
    profile.scrap = 90000;
    profile.blueprints.clear();
    g.drag.inventoryCursor = MODULE_WORKBENCH;  // a tile whose next level is open, for UPGRADE SELECTED
    g.core.inventoryOpen = true;
    g.safeRoomUi.stationPanel = panel;
}

void mapOpen(LookRig& t, int world) {
    Game& g = t.game();
    g.onlineClient.teleporterRoutes.clear();
    g.core.profile.teleporterLevel = 2;
    g.core.profile.scrap = 1000;
    g.core.inventoryOpen = true;
    g.safeRoomUi.stationPanel = PANEL_DEPLOYMENT;
    g.mission.deploySelection = world;
    g.mission.deployDifficulty = 0;
}
ControlList mapControls(Game& g) { return deploymentMapControlsOf(stationContextOf(g)); }
void pressMap(Game& g, float x, float y) { pressDeploymentMapAt(stationContextOf(g), x, y); }

void builderOn(LookRig& t) {
    Game& g = t.game();
    OnlineClient& c = g.onlineClient;
    c.decorStock = {{CRATE, "CRATE", 1, 0}};
    c.decorPlacements = {OnlineDecorPlacement{PLACED_CRATE, CRATE, 3.5f, 3.5f, 0, 0, "CRATE"}};
    SafeRoomUiState& ui = g.safeRoomUi;
    ui = SafeRoomUiState{};
    ui.builderActive = true;
    ui.builderMode = BUILDER_TOOL_SELECT;
    ui.builderPickedDecorId = PLACED_CRATE;
}

void partyOf(Game& g) {
    OnlineClient& client = g.onlineClient;
    client.partyId = 9;
    client.partyLeaderId = 80;
    OnlinePartyMember me;
    me.id = CHARACTER;
    me.name = "KIT";
    me.online = true;
    OnlinePartyMember lead;
    lead.id = 80;
    lead.name = "LEAD";
    lead.online = true;
    lead.ready = true;
    client.partyMembers = {me, lead};
    client.partyInvites.clear();
}

// The style locker open on the skins with the other skin chosen, the worn one on.
void lockerOnSkins(LookRig& t) {
    Game& g = t.game();
    OnlineCustomizationState& look = g.onlineClient.customization;
    look = OnlineCustomizationState{};
    look.playerSkinId = 901;
    look.ownedPlayerSkins = {{901, "reward"}, {902, "reward"}};
    g.core.inventoryOpen = true;
    g.safeRoomUi.stationPanel = PANEL_CHARACTER;
    g.safeRoomUi.stationSelection = CHARACTER_PAGE_STYLE;
    g.safeRoomUi.characterStyle = {0, STYLE_TAB_PLAYER_SKINS, 0, 0, 0, 901, 0, 0};
    g.safeRoomUi.characterStyle[STYLE_FIELD_SKIN_SELECTION] = 902;
}

std::vector<PendingCase> pendingCases() {
    return {
        {"JOIN QUEUE", [](LookRig& t) { overlayOn(t, PANEL_OVERLAY_PVP); }, overlayControls,
         ControlAction::joinOrLeavePvpQueue, nullptr, pressOverlay, "pvp/queue/join", R"({"ok":true})"},
        {"CLAIM REWARD",
         [](LookRig& t) {
             ASSERT_TRUE(t.game().onlineClient.applyRecordsResponse(recordsDocument(false, 500)));
             overlayOn(t, PANEL_OVERLAY_RECORDS);
         },
         overlayControls, ControlAction::claimAchievement, nullptr, pressOverlay, "records/claim", recordsDocument(true, 500)},
        {"ACQUIRE ITEM",
         [](LookRig& t) {
             ASSERT_TRUE(t.game().onlineClient.applyRecordsResponse(recordsDocument(false, 500)));
             overlayOn(t, PANEL_OVERLAY_SHOP);
         },
         overlayControls, ControlAction::buyShopOffer, nullptr, pressOverlay, "requisition/buy", recordsDocument(false, 380)},
        {"READY",
         [](LookRig& t) {
             partyOf(t.game());
             overlayOn(t, PANEL_OVERLAY_PARTY);
         },
         overlayControls, ControlAction::toggleReady, nullptr, pressOverlay, "party/ready", R"({"ok":true})"},
        {"LEAVE",
         [](LookRig& t) {
             partyOf(t.game());
             overlayOn(t, PANEL_OVERLAY_PARTY);
         },
         overlayControls, ControlAction::leaveParty, nullptr, pressOverlay, "party/leave", R"({"ok":true})"},
        {"the builder's REMOVE", builderOn, [](Game& g) { return builderPanelControlsOf(stationContextOf(g)); }, ControlAction::removePickedDecor, nullptr,
         [](Game& g, float x, float y) { g.handleSafeRoomBuilderPointer(x, y, HudPanel::BuilderTools, SDL_BUTTON_LEFT, 0, 0); },
         "safe_room/decor_remove", R"({"ok":true})"},
        {"DEPLOY unlocking the route", [](LookRig& t) { mapOpen(t, LUNAR_ROUTE); }, mapControls,
         ControlAction::deploySelectedWorld, nullptr, pressMap, "safe_room/teleporter_unlock", R"({"ok":true,"scrap":100})"},
        {"DEPLOY asking the party", [](LookRig& t) {
             partyOf(t.game());
             mapOpen(t, 0);
         },
         mapControls, ControlAction::deploySelectedWorld, nullptr, pressMap, "party/status", PARTY_OF_TWO},
        {"UPGRADE SELECTED", [](LookRig& t) { stationOpen(t, PANEL_UPGRADE); },
         [](Game& g) { return upgradeGridControls(stationContextOf(g)); }, ControlAction::upgradeModule, "UPGRADE SELECTED",
         [](Game& g, float x, float y) { pressUpgradeGridAt(stationContextOf(g), x, y); }, "safe_room/upgrade", baseState(89000)},
        {"the room-expansion bar", [](LookRig& t) { stationOpen(t, PANEL_UPGRADE); },
         [](Game& g) { return upgradeGridControls(stationContextOf(g)); }, ControlAction::expandSafeRoom, nullptr,
         [](Game& g, float x, float y) { pressUpgradeGridAt(stationContextOf(g), x, y); }, "safe_room/expand",
         R"({"ok":true,"expansion_level":1,"scrap":80000})"},
        {"the fabricator's first recipe", [](LookRig& t) { stationOpen(t, PANEL_FABRICATOR); },
         [](Game& g) { return fabricatorControls(stationContextOf(g)); }, ControlAction::craftRecipe, nullptr,
         [](Game& g, float x, float y) { pressFabricatorAt(stationContextOf(g), x, y); }, "fabricator/craft", inventory(89900)},
        {"EXPERIMENTAL RESEARCH", [](LookRig& t) { stationOpen(t, PANEL_RESEARCH); },
         [](Game& g) { return researchControls(stationContextOf(g)); }, ControlAction::runExperiment, nullptr,
         [](Game& g, float x, float y) { pressResearchAt(stationContextOf(g), x, y); }, "blueprint/research",
         R"({"ok":true,"scrap":89400,"blueprints":[{"type":13,"rarity":1,"family":31,"source":"research"}]})"},
        {"the style locker's equip", lockerOnSkins, [](Game& g) { return styleLockerControls(roomContextOf(g)); },
         ControlAction::equipStyle, nullptr,
         [](Game& g, float x, float y) { g.handleCharacterStylePointer(x, y, SDL_BUTTON_LEFT); },
         "character/cosmetic_equip", R"({"ok":true})"},
        {"CONFIRM RESPEC",
         [](LookRig& t) {
             Game& g = t.game();
             g.core.profile.level = 12;
             g.core.profile.scrap = 5000;
             g.combatLoadout.skillScreenOpen = true;
             g.combatLoadout.skillCursor = {0, SKILL_ROWS.count + SKILL_MAJOR_CARDS.count};
             g.combatLoadout.skillFocus = -1;
         },
         [](Game& g) { return skillTreeControls(stationContextOf(g)); }, ControlAction::confirmSkillEntry, nullptr,
         [](Game& g, float x, float y) { g.actOnStep(handleSkillScreenPointer(stationContextOf(g), x, y)); },
         "progression/respec", R"({"ok":true,"scrap":4000,"skill_ranks":"0,0,0","major_skills":"0,0"})"},
    };
}

// With its answer held the pressed control is pending and drawn working, dimmer than it was drawn
// before the press; once the answer is in it is no longer pending, nothing is drawn working, and
// a control that kept its label and takes a press again is drawn as lit as before.
void expectWorkingWhileHeld(const PendingCase& c) {
    LookRig t;
    ASSERT_NO_FATAL_FAILURE(t.startInRoom());
    ASSERT_NO_FATAL_FAILURE(c.show(t));
    t.holdAnswers(c);
    UiDrawLog log;

    const std::optional<UiControl> before = t.declared(c);
    ASSERT_TRUE(before.has_value()) << "not declared";
    ASSERT_TRUE(before->enabled && !before->pending) << before->label;
    t.fx.drawHud(log);
    const DrawnLabel lit = drawnLabel(log, *before);
    ASSERT_TRUE(lit.found) << before->label << " is not drawn in its box";
    EXPECT_FALSE(lit.working);

    const std::size_t sent = t.fx.service->requestsFor(c.route).size();
    pressCentre(c.press, t.game(), *before);
    ASSERT_GE(t.framesUntil([&] { return t.fx.service->requestsFor(c.route).size() > sent; }), 0)
        << t.waitState();
    t.frame();
    const std::optional<UiControl> held = t.declared(c);
    ASSERT_TRUE(held.has_value()) << "not declared while its answer is held";
    EXPECT_TRUE(held->pending);
    t.fx.drawHud(log);
    const DrawnLabel working = drawnLabel(log, *held);
    ASSERT_TRUE(working.found) << held->label << " is not drawn in its box";
    EXPECT_TRUE(working.working) << held->label << " is drawn without the working dots";
    EXPECT_LT(working.brightness, lit.brightness) << held->label << " is drawn as lit as before the press";

    t.released = true;
    ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0) << t.waitState();
    t.frame();
    t.fx.drawHud(log);
    EXPECT_FALSE(anyWorking(log, before->label));
    const std::optional<UiControl> after = t.declared(c);
    if (!after) return;  // the panel declares it no more (the party left)
    EXPECT_FALSE(after->pending);
    const DrawnLabel again = drawnLabel(log, *after);
    EXPECT_TRUE(again.found) << after->label;
    EXPECT_FALSE(again.working);
    if (after->enabled && after->label == before->label) EXPECT_EQ(again.brightness, lit.brightness);
}

TEST(RoomPendingLooks, APendingControlIsDrawnWorkingUntilItsAnswerIsIn) {
    for (const PendingCase& c : pendingCases()) {
        SCOPED_TRACE(c.name);
        expectWorkingWhileHeld(c);
    }
}

}  // namespace pending_looks
}  // namespace vn
