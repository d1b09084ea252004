// The skill screen's keys and pointer, and the paid skill reset (respec).
#include <algorithm>

#include "game/game.h"
#include "game/rules/service_error_words.h"

namespace vn {

void Game::handleSkillScreenKey(int code) {
    int& column = combatLoadout.skillCursor[0];
    int& row = combatLoadout.skillCursor[1];
    auto moved = [this] { audio.play(Sfx::uiMove, 0.32f, 0.0f, 1.0f); };
    if (code == SDL_SCANCODE_RIGHT) {
        column = std::min(column + 1, 3);
        moved();
    } else if (code == SDL_SCANCODE_LEFT) {
        column = std::max(column - 1, 0);
        moved();
    } else if (code == SDL_SCANCODE_DOWN) {
        row = std::min(row + 1, 11);
        moved();
    } else if (code == SDL_SCANCODE_UP) {
        row = std::max(row - 1, 0);
        moved();
    } else if (code == SDL_SCANCODE_RETURN || code == bindingFor(frontend.settings, KeyAction::interact)) {
        actOnSkillCursor();
    } else if (code == SDL_SCANCODE_ESCAPE) {
        combatLoadout.skillScreenOpen = false;
    }
}

void Game::handleSkillScreenPointer(float x, float y) {
    const SkillPointerHit hit = skillPointerAt(x, y);
    if (hit.kind == SkillPointerKind::None) return;
    if (hit.kind == SkillPointerKind::Act) {
        actOnSkillCursor();
        return;
    }
    if (hit.column >= 0) combatLoadout.skillCursor[0] = hit.column;
    combatLoadout.skillCursor[1] = hit.row;
    audio.play(Sfx::uiMove, 0.32f, 0.0f, 1.0f);
}

void Game::actOnSkillCursor() {
    const int column = std::clamp(combatLoadout.skillCursor[0], 0, 3);
    const int row = std::clamp(combatLoadout.skillCursor[1], 0, 11);
    if (row <= 8) {
        buySkill(column, row);
    } else if (row <= 10) {
        buyMajor(column, row - 9);
    } else {
        respecSkills();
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
    if (!onlineClient.token.empty() && onlineClient.characterId > 0) {
        if (!onlineClient.respecSkills()) {
            setBannerLine(core, "RESPEC FAILED // " + reasonInWords(onlineClient.lastError), 1.8f);
            return;
        }
        profile.scrap = onlineClient.scrap;
        profile.skillRanks = onlineClient.skillRanks;
        profile.majorSkills = onlineClient.majorSkills;
        combatLoadout.killStreakTimer = 0.0f;
        combatLoadout.calmTimer = 0.0f;
        online.progressionDirty = false;
        audio.play(Sfx::uiConfirm, 0.68f, 0.0f, 0.94f);
        setBannerLine(core, "NEURAL RECALIBRATION COMPLETE // SERVER SAVED", 2.0f);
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

}  // namespace vn
