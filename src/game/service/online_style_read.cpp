/*
 * Runs the style locker's requests on a worker's client and brings the results into the game's
 * client. Each ask function seats the worker on the game's state first, makes its requests, and
 * returns a copy of the worker with success flags. The matching take function turns those flags
 * into group bits for takeReadGroups, so what failed is not named.
 */
#include "game/service/online_style_read.h"

#include "game/service/online_read_groups.h"

namespace vn {

OnlineStyleReadAnswer askStyleLocker(OnlineClient& worker, const OnlineClient& game) {
    takeCachedState(worker, game);
    OnlineStyleReadAnswer answer;
    answer.lookRead = worker.refreshCustomization();
    // A service that failed the first read is not kept waiting on for the second.
    answer.recordsRead = answer.lookRead && worker.refreshRecords();
    // recordsRead can be true only after lookRead was, so it stands for both reads.
    answer.ok = answer.recordsRead;
    answer.state = worker;
    return answer;
}

OnlineStyleReadAnswer askStyleTitles(OnlineClient& worker, const OnlineClient& game) {
    takeCachedState(worker, game);
    OnlineStyleReadAnswer answer;
    answer.ok = answer.recordsRead = worker.refreshRecords();
    answer.state = worker;
    return answer;
}

void takeStyleReads(OnlineClient& into, const OnlineStyleReadAnswer& answer) {
    // Goes by the separate flags, not ok: with the look read and the records failed, ok is false
    // but READ_CUSTOMIZATION is still taken.
    const unsigned groups = (answer.lookRead ? READ_CUSTOMIZATION : 0u) | (answer.recordsRead ? READ_RECORDS : 0u);
    takeReadGroups(into, answer.state, groups);
}

OnlineClientAnswer askCosmeticEquip(OnlineClient& worker, const OnlineClient& game, const std::string& kind,
                                    std::int32_t cosmeticId) {
    takeCachedState(worker, game);
    const bool ok = worker.equipCosmetic(kind, cosmeticId);
    return OnlineClientAnswer{ok, worker};
}

void takeCosmeticState(OnlineClient& into, const OnlineClientAnswer& answer) {
    takeReadGroups(into, answer.state, answer.ok ? READ_CUSTOMIZATION | READ_CHARACTERS : 0u);
}

OnlineClientAnswer askStyleTitleEquip(OnlineClient& worker, const OnlineClient& game, std::int32_t titleId) {
    takeCachedState(worker, game);
    const bool ok = worker.equipTitle(titleId);
    return OnlineClientAnswer{ok, worker};
}

void takeStyleTitleState(OnlineClient& into, const OnlineClientAnswer& answer) {
    takeReadGroups(into, answer.state, answer.ok ? READ_RECORDS | READ_CHARACTERS : 0u);
}

OnlineClientAnswer askColorSave(OnlineClient& worker, const OnlineClient& game, const std::array<std::int32_t, 10>& colors,
                                std::int32_t playerSkinId) {
    takeCachedState(worker, game);
    // The colours are passed by position, so the caller must fill the array in the order
    // saveCustomization takes them.
    const bool ok = worker.saveCustomization(colors[0], colors[1], colors[2], colors[3], colors[4], colors[5],
                                             colors[6], colors[7], colors[8], colors[9], playerSkinId);
    return OnlineClientAnswer{ok, worker};
}

void takeColorSaveState(OnlineClient& into, const OnlineClientAnswer& answer) {
    // Comes before the early return so that a refused save still hands over its error.
    // READ_CUSTOMIZATION is left out because it would replace the whole look, so the saved fields
    // are copied one by one below; a colour added to the save needs its own line there.
    takeReadGroups(into, answer.state, answer.ok ? READ_CHARACTERS : 0u);
    if (!answer.ok) return;
    const OnlineCustomizationState& saved = answer.state.customization;
    OnlineCustomizationState& look = into.customization;
    look.bodyColor = saved.bodyColor;
    look.armorColor = saved.armorColor;
    look.helmetColor = saved.helmetColor;
    look.accentColor = saved.accentColor;
    look.visorColor = saved.visorColor;
    look.gloveColor = saved.gloveColor;
    look.bootColor = saved.bootColor;
    look.shoulderColor = saved.shoulderColor;
    look.backpackColor = saved.backpackColor;
    look.glowColor = saved.glowColor;
    look.playerSkinId = saved.playerSkinId;
}

}  // namespace vn
