// The skill screen's keys and its controls (room/skill_tree_controls.h), and the paid skill
// reset (respec).
#include <algorithm>

#include "game/room/skill_screen_game.h"

#include "game/game.h"
#include "game/room/economy_game.h"
#include "game/room/station_context_game.h"
#include "game/requests/service_desk_game.h"
#include "game/rules/screens/controls.h"
#include "game/rules/service_error_words.h"
#include "game/room/skill_tree_controls.h"
#include "game/rules/screens/ui_rules.h"
#include "game/service/online_poll_answers.h"
#include "game/service/online_read_groups.h"

namespace vn {

// The waiting words stay up at most this long; the answer replaces them.
constexpr float RESPEC_WAIT_SECONDS = 30.0f;

// The keys walk the tree's controls: Up and Left move the focus back, Down, Right and Tab on, round
// past either end; Enter or the interact key presses the focused control.
GameStep handleSkillScreenKey(const StationContext& ctx, int code) {
    if (code == SDL_SCANCODE_UP || code == SDL_SCANCODE_LEFT) {
        moveSkillFocus(ctx, -1);
    } else if (code == SDL_SCANCODE_DOWN || code == SDL_SCANCODE_RIGHT || code == SDL_SCANCODE_TAB) {
        moveSkillFocus(ctx, +1);
    } else if (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER ||
               code == bindingFor(ctx.desk.frontend.settings, KeyAction::interact)) {
        return actOnSkillCursor(ctx);
    } else if (code == SDL_SCANCODE_ESCAPE) {
        ctx.combatLoadout.skillScreenOpen = false;
    }
    return {};
}

void moveSkillFocus(const StationContext& ctx, int step) {
    const int from = skillTreeFocus(ctx.combatLoadout.skillFocus, ctx.combatLoadout.skillCursor[1]);
    ctx.combatLoadout.skillFocus = wrapIndex(from, step, SKILL_CONFIRM_CONTROL + 1);
    ctx.audio.play(Sfx::uiMove, 0.32f, 0.0f, 1.0f);
}

ControlList skillTreeControls(const StationContext& ctx) {
    SkillTreeState state;
    state.profile = &ctx.core.profile;
    state.tree = ctx.combatLoadout.skillCursor[0];
    state.entry = ctx.combatLoadout.skillCursor[1];
    state.focus = ctx.combatLoadout.skillFocus;
    state.inSafeRoom = ctx.core.sceneMode == SceneMode::SafeRoom;
    ControlList controls = skillTreeControls(state);
    markWaitingControls(controls, ctx.desk.waits, ctx.desk.frontend.ui);
    return controls;
}

// The pointer chooses whatever it lands on, dim or not (LMB chooses only), and takes the focus
// there; only an enabled control runs its action.
GameStep handleSkillScreenPointer(const StationContext& ctx, float x, float y) {
    const ControlList controls = skillTreeControls(ctx);
    const int index = controlAt(controls, x, y);
    if (index < 0) return {};
    const UiControl control = controls[static_cast<std::size_t>(index)];
    ctx.combatLoadout.skillFocus = index;
    GameStep step;
    if (control.action == ControlAction::selectSkillEntry || pressTaken(ctx.desk, controls, index)) {
        step = runSkillTreeAction(ctx, control);
        ctx.combatLoadout.skillFocus = focusAfterPress(skillTreeControls(ctx), control, index);
    }
    return step;
}

// Enter on the focused control: a tab shows its tree, the confirm button acts on the chosen entry,
// and an entry is chosen and bought; only when the control is enabled and not already asked.
GameStep actOnSkillCursor(const StationContext& ctx) {
    const ControlList controls = skillTreeControls(ctx);
    const int at = skillTreeFocus(ctx.combatLoadout.skillFocus, ctx.combatLoadout.skillCursor[1]);
    if (!pressTaken(ctx.desk, controls, at)) return {};
    const UiControl control = controls[static_cast<std::size_t>(at)];
    GameStep step = runSkillTreeAction(ctx, control);
    if (control.action == ControlAction::selectSkillEntry) {
        // The chosen entry is bought as its confirm would buy it: not while the respec is out,
        // whose answer clears the ranks a purchase would be built on.
        const UiControl confirm = skillTreeControls(ctx)[static_cast<std::size_t>(SKILL_CONFIRM_CONTROL)];
        if (confirm.refusal.empty()) {
            step = runSkillTreeAction(ctx, confirm);
        } else {
            say(ctx.desk, confirm.refusal);
        }
    }
    ctx.combatLoadout.skillFocus = focusAfterPress(skillTreeControls(ctx), control, at);
    return step;
}

GameStep runSkillTreeAction(const StationContext& ctx, const UiControl& control) {
    const int argument = static_cast<int>(control.argument);
    const int tree = std::clamp(ctx.combatLoadout.skillCursor[0], 0, SKILL_TREE_COUNT - 1);
    switch (control.action) {
        case ControlAction::selectSkillTree:
            ctx.combatLoadout.skillCursor = {argument, 0};
            ctx.audio.play(Sfx::uiMove, 0.32f, 0.0f, 1.0f);
            break;
        case ControlAction::selectSkillEntry:
            ctx.combatLoadout.skillCursor[1] = argument;
            ctx.audio.play(Sfx::uiMove, 0.32f, 0.0f, 1.0f);
            break;
        case ControlAction::confirmSkillEntry:
            if (argument < FIRST_MAJOR_ENTRY) return {.kind = GameStepKind::buySkill, .argument = tree, .entry = argument};
            if (argument < RESPEC_ENTRY) return {.kind = GameStepKind::buyMajor, .argument = tree, .entry = argument - FIRST_MAJOR_ENTRY};
            return {.kind = GameStepKind::respecSkills};
        default: break;
    }
    return {};
}

void Game::respecSkills() {
    if (core.sceneMode != SceneMode::SafeRoom) {
        setBannerLine(core, "RESPEC ONLY IN SAFE ROOM", 1.4f);
        return;
    }
    Profile& profile = core.profile;
    const int price = respecPrice(profile.level);
    if (profile.scrap < price) {
        setBannerLine(core, "RESPEC REQUIRES " + std::to_string(price) + " SCRAP", 1.5f);
        return;
    }
    if (signedInWithCharacter(onlineClient)) {
        sendOnlineRespec(stationContextOf(*this));
        return;
    }
    profile.scrap -= price;
    profile.skillRanks.fill(0);
    profile.majorSkills.fill(false);
    combatLoadout.killStreakTimer = 0.0f;
    combatLoadout.calmTimer = 0.0f;
    audio.play(Sfx::uiConfirm, 0.68f, 0.0f, 0.94f);
    setBannerLine(core, "NEURAL RECALIBRATION COMPLETE", 2.0f);
}

constexpr const char* RESPEC_FAILED = "RESPEC FAILED";
constexpr const char* RESPEC_DONE = "NEURAL RECALIBRATION COMPLETE // SERVER SAVED";

// The service takes the scrap and clears the ranks; the screen shows the old tree meanwhile and
// the confirm button works until the answer is in. The answer is the service's word on the
// progression wherever the player is by then.
void sendOnlineRespec(const StationContext& ctx) {
    const UiControl confirm = skillTreeControls(ctx)[static_cast<std::size_t>(SKILL_CONFIRM_CONTROL)];
    const std::uint64_t chain =
        beginChannelRequest(ctx.desk, onlineRequest(OnlineWaitFor::respec, WaitChannel::respec, &confirm));
    if (chain == 0) return;
    setBannerLine(ctx.core, onlineWaitWords(OnlineWaitFor::respec), RESPEC_WAIT_SECONDS);
    OnlineClient& client = ctx.desk.client;
    sendOnlineRequest(
        ctx.desk.queue, client,
        askOverGameState(client, [](OnlineClient& worker) { return worker.respecSkills(); }),
        [ctx, chain](const OnlineClientAnswer& answer) {
            OnlineClient& client = ctx.desk.client;
            // Given up unconfirmed, the ranks and the scrap the check reads are the service's word.
            answerChannelRequest(ctx.desk, WaitChannel::respec, chain, answer.ok, answer.state.lastFailure,
                                 [ctx](SpendSettled settled) {
                                     if (settled == SpendSettled::notThrough) {
                                         setBannerLine(ctx.core, notThroughWords(RESPEC_FAILED), 2.4f);
                                     }
                                     if (settled != SpendSettled::wentThrough) return;
                                     Profile& profile = ctx.core.profile;
                                     profile.scrap = ctx.desk.client.scrap;
                                     profile.skillRanks = ctx.desk.client.skillRanks;
                                     profile.majorSkills = ctx.desk.client.majorSkills;
                                     ctx.desk.online.progressionDirty = false;
                                     setBannerLine(ctx.core, RESPEC_DONE, 2.0f);
                                 });
            if (!answerForSameSession(client, answer.state)) return;
            takeQueueAnswer(ctx.desk.online, client, answer.state, READ_INVENTORY);
            if (requestUnconfirmed(ctx.desk.waits, WaitChannel::respec, chain)) {
                setBannerLine(ctx.core, unconfirmedWords(RESPEC_FAILED), 2.4f);
                return;
            }
            if (!answer.ok) {
                setBannerLine(ctx.core, "RESPEC FAILED // " + reasonInWords(client.lastError), 1.8f);
                return;
            }
            Profile& profile = ctx.core.profile;
            profile.scrap = client.scrap;
            profile.skillRanks = client.skillRanks;
            profile.majorSkills = client.majorSkills;
            ctx.combatLoadout.killStreakTimer = 0.0f;
            ctx.combatLoadout.calmTimer = 0.0f;
            ctx.desk.online.progressionDirty = false;
            ctx.audio.play(Sfx::uiConfirm, 0.68f, 0.0f, 0.94f);
            setBannerLine(ctx.core, RESPEC_DONE, 2.0f);
        },
        requestKindOf(OnlineWaitFor::respec));
}

}  // namespace vn
