// The open builder's keys, the expansion its question's YES sends and the floor paint along a drag.
#include "game/room/builder_keys_game.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include <SDL3/SDL.h>

#include "game/room/builder_requests_game.h"
#include "game/room/safe_room_panel_controls_game.h"
#include "game/room/safe_room_game.h"
#include "game/room/station_context_game.h"
#include "game/rules/safe_room/builder_keys.h"
#include "game/rules/screens/controls.h"
#include "game/rules/safe_room/safe_room_builder.h"
#include "game/rules/screens/ui_rules.h"
#include "game/service/online_poller.h"

namespace vn {

namespace {
std::optional<GameStep> taken(bool yes) { return yes ? std::optional<GameStep>{GameStep{}} : std::nullopt; }
}  // namespace

std::optional<GameStep> handleBuilderKey(const StationContext& ctx, int code, std::uint64_t nowMs, bool shiftHeld) {
    SafeRoomUiState& safeRoomUi = ctx.safeRoomUi;
    const bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
    if (safeRoomUi.expansionAsked) {
        // Enter on YES is a press on the YES control: while the builder's save is out it takes
        // none, says why, and the question stays.
        if (enter && safeRoomUi.expansionYesChosen) {
            const ControlList controls = builderPanelControlsOf(ctx);
            const auto yes = std::find_if(controls.begin(), controls.end(), [](const UiControl& c) {
                return c.action == ControlAction::answerExpansion && c.argument == 1;
            });
            if (yes != controls.end() && !pressTaken(ctx.desk, controls, static_cast<int>(yes - controls.begin()))) {
                return GameStep{};
            }
        }
        const ExpansionAnswer answer = answerExpansionKey(safeRoomUi, code);
        if (answer == ExpansionAnswer::Yes) expandRoomFromBuilder(ctx);
        if (answer == ExpansionAnswer::No) say(ctx.desk, "EXPANSION CANCELLED");
        return GameStep{};
    }
    // The walking keys go over the panel's list; Enter presses the control they are on. Until they
    // have walked it, Enter is taken as meant for the chat.
    if (!safeRoomUi.builderPlacing) {
        if (const int step = builderFocusStep(code); step != 0) {
            moveBuilderFocus(ctx, step);
            return GameStep{};
        }
        if (enter && safeRoomUi.builderFocus >= 0) {
            return GameStep{.kind = GameStepKind::pressBuilderFocus};
        }
    }
    // Typed after an Enter that opened nothing: meant for the chat, not for the builder.
    if (continueTypingRun(safeRoomUi, nowMs)) return taken(builderKeyOf(code) != BuilderKey::None);
    switch (builderKeyOf(code)) {
        case BuilderKey::Rotate: say(ctx.desk, turnBuilderPiece(safeRoomUi, shiftHeld)); return GameStep{};
        case BuilderKey::Snap: say(ctx.desk, stepBuilderSnapSize(safeRoomUi)); return GameStep{};
        case BuilderKey::Module:
            safeRoomUi.builderSelection = wrapIndex(safeRoomUi.builderSelection, 1, 8);
            say(ctx.desk, std::string("MODULE // ") + SAFE_MODULE_NAMES[safeRoomUi.builderSelection]);
            return GameStep{};
        case BuilderKey::AskExpansion:
            if (!askExpansion(safeRoomUi, ctx.desk.client.expansionLevel)) say(ctx.desk, "BASE EXPANSION MAX");
            return GameStep{};
        case BuilderKey::None: return std::nullopt;
    }
    return std::nullopt;
}

void moveBuilderFocus(const StationContext& ctx, int step) {
    SafeRoomUiState& safeRoomUi = ctx.safeRoomUi;
    const int count = static_cast<int>(builderPanelControlsOf(ctx).size());
    if (count <= 0) return;
    // From none, Down reaches the first control and Up the last; a focus past a list that grew
    // shorter walks on from its end.
    const int from = safeRoomUi.builderFocus >= 0 ? std::min(safeRoomUi.builderFocus, count - 1)
                     : step > 0                   ? count - 1
                                                  : 0;
    safeRoomUi.builderFocus = wrapIndex(from, step, count);
    ctx.audio.play(Sfx::uiMove, PANEL_FOCUS_MOVE_VOLUME, 0.0f, 1.0f);
}

void expandRoomFromBuilder(const StationContext& ctx, ControlAction pressed, std::int64_t argument) {
    const OnlineClient& client = ctx.desk.client;
    const int level = client.expansionLevel;
    if (level >= 3) {
        say(ctx.desk, "BASE EXPANSION MAX");
        return;
    }
    OnlineBuilderSave save{[](OnlineClient& c) { return c.expandSafeRoom(); }, true, client.characterId, true};
    sendBuilderPress(ctx, {OnlineWaitFor::roomExpansion, pressed, argument, std::move(save),
                           "NEW ROOM BUILT // -" + std::to_string(baseExpansionCost(std::max(level, 0))) + " SCRAP",
                           "EXPANSION ERROR // ",
                           [](const StationContext& c) { c.core.profile.scrap = c.desk.client.scrap; }});
}

void paintAlongBuilderDrag(const StationContext& ctx, const Renderer3DGL& renderer, float windowX, float windowY,
                           bool leftHeld) {
    SafeRoomUiState& safeRoomUi = ctx.safeRoomUi;
    if (!safeRoomUi.builderActive || !ctx.desk.online.onlineSafeRoomActive || !leftHeld) return;
    if (!safeRoomUi.builderPaintDrag) return;  // a drag begun on a panel paints nothing
    float gx = 0.0f;
    float gy = 0.0f;
    if (!renderer.screenToGround(windowX, windowY, gx, gy)) return;
    const std::array<std::int32_t, 2> tile = builderTileUnder(Vec2{gx, gy});
    const int lastColumn = 18 + 8 * safeRoomExtraRooms(ctx.desk.client);
    if (tile[0] < 1 || tile[0] > lastColumn || tile[1] < 1 || tile[1] > 9) return;
    if (tile == safeRoomUi.builderHoverCell) return;
    safeRoomUi.builderHoverCell = tile;
    if ((SDL_GetModState() & SDL_KMOD_SHIFT) != 0) return;  // remembered, not painted
    queueSafeRoomTilePaint(ctx.desk.online, ctx.desk.client, tile[0], tile[1], safeRoomUi.builderColor);
}

}  // namespace vn
