// The game's members over the skills rules: each builds the context and calls the rule.
#include "game/game.h"
#include "game/rules/skills.h"

namespace vn {

ProgressionSaver Game::progressionSaver() {
    if (!signedInWithCharacter()) return {};
    return [this](std::string& error) {
        const Profile& p = core.profile;
        const bool saved = onlineClient.saveProgression(p.level, p.xp, p.skillRanks, p.majorSkills);
        // Only a stored save clears the mark: the purchase is undone on failure, but XP or levels
        // gained before it are still waiting for a save.
        if (saved) {
            online.progressionDirty = false;
        } else {
            error = onlineClient.lastError;
        }
        return saved;
    };
}

void Game::buySkill(int tree, int slot) { showActionReport(vn::buySkill(core.profile, tree, slot, progressionSaver())); }

void Game::buyMajor(int tree, int which) { showActionReport(vn::buyMajor(core.profile, tree, which, progressionSaver())); }

}  // namespace vn
