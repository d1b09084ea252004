// The game's members over the skills rules: each builds the context and calls the rule.
#include "game/game.h"
#include "game/room/economy_game.h"
#include "game/rules/safe_room/skills.h"

namespace vn {

void Game::buySkill(int tree, int slot) {
    showActionReport(core, audio, vn::buySkill(core.profile, tree, slot, progressionSaver([this, tree, slot](const std::string& error) {
        showActionReport(core, audio, refuseSkillSave(core.profile, tree, slot, error));
    })));
}

void Game::buyMajor(int tree, int which) {
    showActionReport(core, audio, vn::buyMajor(core.profile, tree, which, progressionSaver([this, tree, which](const std::string& error) {
        showActionReport(core, audio, refuseMajorSave(core.profile, tree, which, error));
    })));
}

}  // namespace vn
