// What an item-economy action (module upgrade, craft, research, skill purchase) tells the
// player: one status banner and at most one sound. The rules below return one of these and
// change the profile; the game shows it. Nothing here throws or fails on its own.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "core/profile.h"
#include "core/sfx.h"

namespace vn {

struct ActionReport {
    std::string status;
    float seconds = 0.0f;
    bool playsSound = false;
    Sfx sfx = Sfx::uiBack;
    float volume = 0.0f;
    float pitch = 1.0f;
};

ActionReport silentReport(std::string status, float seconds);
ActionReport soundReport(std::string status, float seconds, Sfx sfx, float volume, float pitch);
// "NEED n MORE SCRAP": what is missing from `have` to reach `cost`. Either may be any 32-bit
// value (a purse from a file or the service), so the difference is worked out in 64 bits.
std::string needMoreScrapText(std::int32_t cost, std::int32_t have);

// What a local (not service-hosted) action needs besides the profile. save stands for "save
// the progression to the service when signed in": it returns false both when the player is
// not signed in and when the save failed, so rollbacks can test it alone.
struct LocalEconomy {
    Profile& profile;
    std::mt19937& rngLoot;
    std::function<bool()> save;
};

// The copies of the service's records into the profile that follow a good online action.
struct OnlineProfileCopies {
    std::function<void()> applyLoadout;    // pack, stash and loadout from the service's inventory
    std::function<void()> syncBlueprints;  // the blueprint archive from the service's list
};

// Empties every salvage-scrap stack of the pack, then of the stash, into the scrap balance and
// compacts both lists; saves when anything was banked. Returns the scrap banked.
int bankLooseScrap(LocalEconomy& economy);

}  // namespace vn
