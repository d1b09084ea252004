// The style locker's requests as the worker asks them: the look and the records behind STYLE,
// the titles behind its TITLES tab, a skin put on or taken off, a title worn, a colour layer
// saved. Each starts from the game's state the job was sent with and hands the worker's client
// back; the frame thread takes over only what the requests read.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/service/online_request_queue.h"

namespace vn {

// What the reads behind the locker brought: each read that failed leaves its part alone.
struct OnlineStyleReadAnswer {
    bool ok = false;           // every read asked went through
    bool lookRead = false;     // the colours, skins and owned cosmetics
    bool recordsRead = false;  // the records with the titles
    OnlineClient state;
};

// The look and the records, as STYLE opens the locker on them.
OnlineStyleReadAnswer askStyleLocker(OnlineClient& worker, const OnlineClient& game);
// The records alone, as the TITLES tab shows them.
OnlineStyleReadAnswer askStyleTitles(OnlineClient& worker, const OnlineClient& game);
// Takes over the parts answer read.
void takeStyleReads(OnlineClient& into, const OnlineStyleReadAnswer& answer);

// A skin of kind ("player_skin" or "weapon_skin") put on, 0 taking the worn one off; its answer
// brings the whole look and the operatives read again.
OnlineClientAnswer askCosmeticEquip(OnlineClient& worker, const OnlineClient& game, const std::string& kind,
                                    std::int32_t cosmeticId);
// What went through is taken over; a refused request brings only its error.
void takeCosmeticState(OnlineClient& into, const OnlineClientAnswer& answer);

// A title worn (0 for none); its answer brings the records and the operatives.
OnlineClientAnswer askStyleTitleEquip(OnlineClient& worker, const OnlineClient& game, std::int32_t titleId);
void takeStyleTitleState(OnlineClient& into, const OnlineClientAnswer& answer);

// The ten colours saved with the operative skin; its answer brings back those and the operatives,
// and nothing else of the look (a skin worn meanwhile stays).
OnlineClientAnswer askColorSave(OnlineClient& worker, const OnlineClient& game, const std::array<std::int32_t, 10>& colors,
                                std::int32_t playerSkinId);
// A refused save brings only its error: the colours of an earlier save taken in meanwhile stay.
void takeColorSaveState(OnlineClient& into, const OnlineClientAnswer& answer);

}  // namespace vn
