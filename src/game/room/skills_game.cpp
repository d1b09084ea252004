// The game's members over the skills rules: each builds the context and calls the rule.
#include "game/game.h"
#include "game/rules/skills.h"

namespace vn {

// The save goes through the queue and the purchase stands meanwhile; a refusal undoes it then
// (refused), while XP or levels gained before it still wait for a save.
ProgressionSaver Game::progressionSaver(std::function<void(const std::string&)> refused) {
    if (!signedInWithCharacter()) return {};
    return [this, refused = std::move(refused)](std::string&) { return queueProgressionSave(refused); };
}

void Game::buySkill(int tree, int slot) {
    showActionReport(vn::buySkill(core.profile, tree, slot, progressionSaver([this, tree, slot](const std::string& error) {
        showActionReport(refuseSkillSave(core.profile, tree, slot, error));
    })));
}

void Game::buyMajor(int tree, int which) {
    showActionReport(vn::buyMajor(core.profile, tree, which, progressionSaver([this, tree, which](const std::string& error) {
        showActionReport(refuseMajorSave(core.profile, tree, which, error));
    })));
}

}  // namespace vn
