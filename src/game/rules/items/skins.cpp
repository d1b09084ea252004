// Skin names and weapon-skin fit.
#include "game/rules/items/skins.h"


namespace vn {
namespace {

// Returns nullptr for an id outside the table; rewardSkinName must test for that, because building
// a std::string from a null pointer is undefined.
const char* knownSkinName(int id) {
    switch (id) {
        case 101: return "CLEANER MK-III";
        case 102: return "FIRETEAM ELITE";
        case 103: return "VETERAN RIG";
        case 104: return "FIRST CONTACT";
        case 105: return "PURGE VETERAN";
        case 201: return "VOID REAPER";
        case 202: return "NEBULA PHANTOM";
        case 203: return "EXO FORGE MK-II";
        case 204: return "BLOOD RAVEN";
        case 205: return "WARDEN BREAKER EXO";
        case 206: return "LUNAR EVA ELITE";
        case 207: return "TESSARK COMMANDER";
        case 301: return "MK-III PREDATOR";
        case 302: return "ELITE GUARDIAN";
        case 303: return "VETERAN OUTY";
        case 304: return "FIRST CONTACT AR";
        case 305: return "PURGE INCINERATOR";
        case 306: return "ACID MAW";
        case 307: return "NEBULA CARBINE";
        case 308: return "NEOPACK SENTINEL";
        case 309: return "RAVEN'S BITE";
        case 310: return "WARDEN RIFLE";
        case 311: return "LUNAR SENTINEL";
        case 312: return "EXPERT CLASSIC";
        case 901: return "ALPHA TESTER";
        default: return nullptr;
    }
}

}  // namespace

std::string rewardSkinName(int id) {
    const char* name = knownSkinName(id);
    // An id without a table entry is labelled by its number, so 313 reads "SKIN #313"; 0 and
    // negative ids are printed the same way.
    return name ? std::string(name) : "SKIN #" + std::to_string(id);
}

bool weaponSkinApplies(int skinId, int weaponSlot) {
    if (skinId < 1) return false;
    // Only the shotgun and pistol skins are listed. Every other id from 1 up falls through to the
    // rifle, including ids the name table does not know: 313 fits slot 1. A new skin for slot 0 or
    // 2 therefore needs its own case here.
    switch (skinId) {
        case 302:
        case 303:
        case 305:
        case 306:
        case 309:
            return weaponSlot == 2;
        case 312:
            return weaponSlot == 0;
        default:
            return weaponSlot == 1;
    }
}

}  // namespace vn
