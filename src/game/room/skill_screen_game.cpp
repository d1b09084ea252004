// The skill screen's keys and its controls (rules/skill_tree_controls.h), and the paid skill
// reset (respec).
#include <algorithm>

#include "game/game.h"
#include "game/room/station_context_game.h"
#include "game/requests/service_desk_game.h"
#include "game/rules/controls.h"
#include "game/rules/service_error_words.h"
#include "game/rules/skill_tree_controls.h"
#include "game/rules/ui_rules.h"
#include "game/service/online_poll_answers.h"
#include "game/service/online_read_groups.h"

namespace vn {

// The waiting words stay up at most this long; the answer replaces them.
constexpr float RESPEC_WAIT_SECONDS = 30.0f;

// The keys walk the tree's controls: Up and Left move the focus back, Down, Right and Tab on, round
// past either end; Enter or the interact key presses the focused control.
void Game::handleSkillScreenKey(int code) {
    if (code == SDL_SCANCODE_UP || code == SDL_SCANCODE_LEFT) {
        moveSkillFocus(-1);
    } else if (code == SDL_SCANCODE_DOWN || code == SDL_SCANCODE_RIGHT || code == SDL_SCANCODE_TAB) {
        moveSkillFocus(+1);
    } else if (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER ||
               code == bindingFor(frontend.settings, KeyAction::interact)) {
        actOnSkillCursor();
    } else if (code == SDL_SCANCODE_ESCAPE) {
        combatLoadout.skillScreenOpen = false;
    }
}

void Game::moveSkillFocus(int step) {
    const int from = skillTreeFocus(combatLoadout.skillFocus, combatLoadout.skillCursor[1]);
    combatLoadout.skillFocus = wrapIndex(from, step, SKILL_CONFIRM_CONTROL + 1);
    audio.play(Sfx::uiMove, 0.32f, 0.0f, 1.0f);
}

ControlList Game::skillTreeControls() const {
    SkillTreeState state;
    state.profile = &core.profile;
    state.tree = combatLoadout.skillCursor[0];
    state.entry = combatLoadout.skillCursor[1];
    state.focus = combatLoadout.skillFocus;
    state.inSafeRoom = core.sceneMode == SceneMode::SafeRoom;
    ControlList controls = vn::skillTreeControls(state);
    markWaitingControls(controls, waits, frontend.ui);
    return controls;
}

// The pointer chooses whatever it lands on, dim or not (LMB chooses only), and takes the focus
// there; only an enabled control runs its action.
void Game::handleSkillScreenPointer(float x, float y) {
    const ControlList controls = skillTreeControls();
    const int index = controlAt(controls, x, y);
    if (index < 0) return;
    const UiControl control = controls[static_cast<std::size_t>(index)];
    combatLoadout.skillFocus = index;
    if (control.action == ControlAction::selectSkillEntry || pressTaken(serviceDeskOf(*this), controls, index)) {
        runSkillTreeAction(control);
        combatLoadout.skillFocus = focusAfterPress(skillTreeControls(), control, index);
    }
}

// Enter on the focused control: a tab shows its tree, the confirm button acts on the chosen entry,
// and an entry is chosen and bought; only when the control is enabled and not already asked.
void Game::actOnSkillCursor() {
    const ControlList controls = skillTreeControls();
    const int at = skillTreeFocus(combatLoadout.skillFocus, combatLoadout.skillCursor[1]);
    if (!pressTaken(serviceDeskOf(*this), controls, at)) return;
    const UiControl control = controls[static_cast<std::size_t>(at)];
    runSkillTreeAction(control);
    if (control.action == ControlAction::selectSkillEntry) {
        // The chosen entry is bought as its confirm would buy it: not while the respec is out,
        // whose answer clears the ranks a purchase would be built on.
        const UiControl confirm = skillTreeControls()[static_cast<std::size_t>(SKILL_CONFIRM_CONTROL)];
        if (confirm.refusal.empty()) {
            runSkillTreeAction(confirm);
        } else {
            setOnlineStatus(confirm.refusal);
        }
    }
    combatLoadout.skillFocus = focusAfterPress(skillTreeControls(), control, at);
}

void Game::runSkillTreeAction(const UiControl& control) {
    const int argument = static_cast<int>(control.argument);
    const int tree = std::clamp(combatLoadout.skillCursor[0], 0, SKILL_TREE_COUNT - 1);
    switch (control.action) {
        case ControlAction::selectSkillTree:
            combatLoadout.skillCursor = {argument, 0};
            audio.play(Sfx::uiMove, 0.32f, 0.0f, 1.0f);
            break;
        case ControlAction::selectSkillEntry:
            combatLoadout.skillCursor[1] = argument;
            audio.play(Sfx::uiMove, 0.32f, 0.0f, 1.0f);
            break;
        case ControlAction::confirmSkillEntry:
            if (argument < FIRST_MAJOR_ENTRY) {
                buySkill(tree, argument);
            } else if (argument < RESPEC_ENTRY) {
                buyMajor(tree, argument - FIRST_MAJOR_ENTRY);
            } else {
                respecSkills();
            }
            break;
        default: break;
    }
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
        sendOnlineRespec();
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

// The service takes the scrap and clears the ranks; the screen shows the old tree meanwhile and
// the confirm button works until the answer is in. The answer is the service's word on the
// progression wherever the player is by then.
void Game::sendOnlineRespec() {
    const UiControl confirm = skillTreeControls()[static_cast<std::size_t>(SKILL_CONFIRM_CONTROL)];
    const std::uint64_t chain = beginChannelRequest(serviceDeskOf(*this), onlineRequest(OnlineWaitFor::respec, WaitChannel::respec, &confirm));
    if (chain == 0) return;
    setBannerLine(core, onlineWaitWords(OnlineWaitFor::respec), RESPEC_WAIT_SECONDS);
    sendOnlineRequest(
        onlineRequests, onlineClient,
        askOverGameState(onlineClient, [](OnlineClient& worker) { return worker.respecSkills(); }),
        [this, chain](const OnlineClientAnswer& answer) {
            endRequest(waits, WaitChannel::respec, chain);
            if (!answerForSameSession(onlineClient, answer.state)) return;
            takeQueueAnswer(online, onlineClient, answer.state, READ_INVENTORY);
            if (!answer.ok) {
                setBannerLine(core, "RESPEC FAILED // " + reasonInWords(onlineClient.lastError), 1.8f);
                return;
            }
            Profile& profile = core.profile;
            profile.scrap = onlineClient.scrap;
            profile.skillRanks = onlineClient.skillRanks;
            profile.majorSkills = onlineClient.majorSkills;
            combatLoadout.killStreakTimer = 0.0f;
            combatLoadout.calmTimer = 0.0f;
            online.progressionDirty = false;
            audio.play(Sfx::uiConfirm, 0.68f, 0.0f, 0.94f);
            setBannerLine(core, "NEURAL RECALIBRATION COMPLETE // SERVER SAVED", 2.0f);
        },
        requestKindOf(OnlineWaitFor::respec));
}

}  // namespace vn
