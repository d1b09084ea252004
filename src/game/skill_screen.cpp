// The skill screen's keys and its controls (rules/skill_tree_controls.h), and the paid skill
// reset (respec).
#include <algorithm>

#include "game/game.h"
#include "game/rules/controls.h"
#include "game/rules/service_error_words.h"
#include "game/rules/skill_tree_controls.h"
#include "game/service/online_read_groups.h"

namespace vn {

// The waiting words stay up at most this long; the answer replaces them.
constexpr float RESPEC_WAIT_SECONDS = 30.0f;

// The cursor is a pair: the column picks a tree, the row an entry in it. Arrow keys stop at the
// ends without wrapping, and the move sound plays even when the clamp leaves the cursor where it
// was. Changing the column keeps the row, unlike a press on a tree's tab, which sends it back to
// 0.
void Game::handleSkillScreenKey(int code) {
    int& column = combatLoadout.skillCursor[0];
    int& row = combatLoadout.skillCursor[1];
    auto moved = [this] { audio.play(Sfx::uiMove, 0.32f, 0.0f, 1.0f); };
    if (code == SDL_SCANCODE_RIGHT) {
        column = std::min(column + 1, SKILL_TREE_COUNT - 1);
        moved();
    } else if (code == SDL_SCANCODE_LEFT) {
        column = std::max(column - 1, 0);
        moved();
    } else if (code == SDL_SCANCODE_DOWN) {
        // RESPEC_ENTRY is itself the last row, so the clamp includes it; the column's limit is a
        // count and needs the minus one.
        row = std::min(row + 1, RESPEC_ENTRY);
        moved();
    } else if (code == SDL_SCANCODE_UP) {
        row = std::max(row - 1, 0);
        moved();
    } else if (code == SDL_SCANCODE_RETURN || code == bindingFor(frontend.settings, KeyAction::interact)) {
        // The key runs the confirm action without asking whether the button is enabled, so a
        // refusal has to come from the action itself, as respecSkills gives with its banners.
        actOnSkillCursor();
    } else if (code == SDL_SCANCODE_ESCAPE) {
        combatLoadout.skillScreenOpen = false;
    }
}

ControlList Game::skillTreeControls() const {
    SkillTreeState state;
    state.profile = &core.profile;
    state.tree = combatLoadout.skillCursor[0];
    state.entry = combatLoadout.skillCursor[1];
    state.inSafeRoom = core.sceneMode == SceneMode::SafeRoom;
    ControlList controls = vn::skillTreeControls(state);
    // The rule builds the list from the profile and the cursor and is told nothing of requests, so
    // a respec still waiting is marked on the finished list.
    markPendingControl(controls, respecWait, frontend.ui);
    return controls;
}

// The pointer selects whatever it lands on, dim or not (LMB selects only); only an enabled
// control runs its action.
void Game::handleSkillScreenPointer(float x, float y) {
    const ControlList controls = skillTreeControls();
    const int index = controlAt(controls, x, y);
    // A negative index means no control was hit. It must be caught before the cast below, which
    // would turn it into a huge position.
    if (index < 0) return;
    const UiControl& control = controls[static_cast<std::size_t>(index)];
    if (control.action == ControlAction::selectSkillEntry || controlTakesPress(controls, index)) {
        runSkillTreeAction(control);
    }
}

// Relies on the confirm button being the last control and on the list not being empty;
// sendOnlineRespec leans on the same order when it names the control that waits.
void Game::actOnSkillCursor() {
    const ControlList controls = skillTreeControls();
    runSkillTreeAction(controls.back());  // the confirm button, for the selected entry
}

// What the argument means depends on the action: a tree number, a row to select, or the entry to
// confirm. The tree for a purchase comes from the cursor instead.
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
            // Skills, majors and the respec share one run of entry numbers. Majors are counted
            // again from zero, so entry FIRST_MAJOR_ENTRY + 1 buys major 1 of the tree.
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
    // Scrap equal to the price is enough: a price of 50 with 50 scrap passes and leaves 0 offline.
    // This also holds back an online request the known scrap cannot pay for.
    if (profile.scrap < price) {
        setBannerLine(core, "RESPEC REQUIRES " + std::to_string(price) + " SCRAP", 1.5f);
        return;
    }
    // Nothing is charged or cleared here when signed in; the answer writes the new values, so
    // going on would take the price locally as well.
    if (signedInWithCharacter()) {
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
    // One respec at a time: a second press while the first is out sends nothing.
    if (onlineWaiting(respecWait)) return;
    const std::uint64_t chain = beginControlWait(respecWait, OnlineWaitFor::respec, frontend.ui, skillTreeControls().back());
    setBannerLine(core, onlineWaitWords(OnlineWaitFor::respec), RESPEC_WAIT_SECONDS);
    sendOnlineRequest(
        onlineRequests, onlineClient,
        [state = onlineClient](OnlineClient& worker) {
            // The client was copied into the closure when the request was made, so the worker
            // starts from that moment's state.
            takeCachedState(worker, state);
            const bool ok = worker.respecSkills();
            return OnlineClientAnswer{ok, worker};
        },
        [this, chain](const OnlineClientAnswer& answer) {
            // The chain number ties the answer to its own wait, so a late answer cannot end a
            // newer one. It comes before the session test, so that a dropped answer still releases
            // its wait.
            if (respecWait.chain == chain) endOnlineWait(respecWait);
            if (!answerForSameSession(onlineClient, answer.state)) return;
            takeReadGroups(onlineClient, answer.state, READ_INVENTORY);
            if (!answer.ok) {
                setBannerLine(core, "RESPEC FAILED // " + reasonInWords(onlineClient.lastError), 1.8f);
                return;
            }
            Profile& profile = core.profile;
            // Assigned, not subtracted: the price worked out before sending only decided whether
            // to ask.
            profile.scrap = onlineClient.scrap;
            profile.skillRanks = onlineClient.skillRanks;
            profile.majorSkills = onlineClient.majorSkills;
            combatLoadout.killStreakTimer = 0.0f;
            combatLoadout.calmTimer = 0.0f;
            online.progressionDirty = false;
            audio.play(Sfx::uiConfirm, 0.68f, 0.0f, 0.94f);
            setBannerLine(core, "NEURAL RECALIBRATION COMPLETE // SERVER SAVED", 2.0f);
        });
}

}  // namespace vn
