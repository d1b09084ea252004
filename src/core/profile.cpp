/*
 * Stores a Profile as text, one keyword and its values per line, and reads that text back.
 * writeProfile emits only the current line forms, while readProfile also accepts older ones and
 * picks the layout by keyword. The reader collects everything in a local record, clamps or drops
 * values that are out of range, and then lets applyUpgrades adjust what the file's version calls
 * for. The caller's record is replaced only as the last step, so a failed read leaves it alone.
 * saveProfile and loadProfile put the same two stream functions on a file path.
 */
#include "core/profile.h"

#include <algorithm>
#include <fstream>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>

#include "core/app_paths.h"
#include "core/file_replace.h"
#include "core/stream_fields.h"

namespace vn {

namespace fs = std::filesystem;

namespace {

int rarityInt(Rarity r) { return static_cast<int>(r); }
Rarity clampRarity(int v) { return toRarity(std::clamp(v, 0, 3)); }
// Clamps before narrowing, because a plain cast would wrap: 300 becomes 255 here instead of 44,
// and -1 becomes 0 instead of 255.
std::uint8_t clampMask(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// Drops the rest of the current line with its newline, so the next keyword is read from the start
// of a line. On a keyword without values it takes just the newline.
void skipLine(std::istream& is) {
    is.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}

// Up to maxCount integers from the rest of the line, stopping at the first that does not parse.
template <typename Store>
void readLineInts(std::istream& is, int maxCount, Store store) {
    std::string rest;
    std::getline(is, rest);
    std::istringstream line(rest);
    for (int i = 0; i < maxCount; ++i) {
        int v = 0;
        if (!(line >> v)) break;
        store(i, v);
    }
}

void writeStack(std::ostream& os, const char* key, const ItemStack& s) {
    os << key << ' ' << static_cast<int>(s.type) << ' ' << rarityInt(s.rarity) << ' ' << s.count << ' '
       << static_cast<int>(s.modsMask) << ' ' << s.seed;
    for (int m = 0; m < 4; ++m) os << ' ' << rarityInt(s.modRarities[m]) << ' ' << s.modSeeds[m];
    os << '\n';
}

// One "ITEM15"/"PACK15" stack: type, rarity, count, modsMask, seed, four mod rarity/seed pairs.
void readStack15(std::istream& is, std::vector<ItemStack>& inv, std::size_t limit) {
    int type = 0, rarity = 0, count = 1, mask = 0;
    std::uint64_t seed = 0;
    readFields(is, type, rarity, count, mask, seed);
    ItemStack s;
    for (int m = 0; m < 4; ++m) {
        int modRarity = 0;
        std::uint64_t modSeed = 0;
        readFields(is, modRarity, modSeed);
        s.modRarities[m] = clampRarity(modRarity);
        s.modSeeds[m] = modSeed;
    }
    s.type = toItemType(std::clamp(type, 0, ITEM_TYPE_COUNT - 1));
    s.rarity = clampRarity(rarity);
    s.count = count;
    s.modsMask = clampMask(mask);
    s.seed = seed;
    if (count > 0) addItem(inv, s, limit);
}

// Older stack lines without seeds: "ITEM11" (with modsMask) and "ITEM" (without).
void readStackOld(std::istream& is, std::vector<ItemStack>& inv, std::size_t limit, bool withMask) {
    int type = 0, rarity = 0, count = 0, mask = 0;
    readFields(is, type, rarity, count);
    if (withMask) readField(is, mask);
    if (type < 0 || type >= ITEM_TYPE_COUNT || count < 1) return;
    ItemStack s;
    s.type = toItemType(type);
    s.rarity = clampRarity(rarity);
    s.count = count;
    s.modsMask = clampMask(mask);
    addItem(inv, s, limit);
}

// Builds the route mask from two module levels, the lower gate deciding; each step adds one more
// low bit. Teleporter 5 with safe room 4 gives 15, teleporter 4 with safe room 2 gives 3, and
// teleporter 1 gives 1 whatever the safe room is.
std::uint8_t routesFromModules(int teleporter, int safeRoom) {
    if (teleporter < 2) return 1;
    if (teleporter == 2 || safeRoom < 3) return 3;
    if (teleporter == 3 || safeRoom == 3) return 7;
    if (teleporter == 4 || safeRoom == 4) return 15;
    return 31;
}

// Runs after all lines are parsed, since it overwrites parsed values: a version 12 file loses its
// level, experience and skills even if it lists them. The routes come last because they depend on
// the teleporter level, which the block for versions below 12 has just set to 1. A version 18 file
// with teleporter 4 and safe room 3 ends with mask 7.
void applyUpgrades(Profile& p, int version) {
    // A version 9 file with safe room 3 and no fabricator gets fabricator level 1; one with safe
    // room 1 stays at 0.
    if (version < 10 && p.safeRoomLevel > 1 && p.fabricatorLevel == 0) p.fabricatorLevel = 1;
    if (version < 12) {
        p.powerCoreLevel = 1;
        p.teleporterLevel = 1;
        p.medBayLevel = 1;
    }
    if (version <= 12) {
        p.level = 1;
        p.xp = 0;
        p.skillRanks.fill(0);
        p.majorSkills.fill(false);
    }
    if (version < 14) {
        p.exoticIndex = -1;
        p.exoticRarity = Rarity::common;
    }
    if (version < 19) p.unlockedRoutes = routesFromModules(p.teleporterLevel, p.safeRoomLevel);
}

}  // namespace

// The legacy copy happens only here; loadProfile and saveProfile use the path they are given and
// do not start it.
fs::path defaultSavePath() {
    migrateLegacySaveFiles();
    return userSaveDir() / "profile_v07.sav";
}

// The reader chooses a line's layout by its keyword and not by the version, so a changed list of
// fields needs a new keyword, as ITEM15 stands beside ITEM11. Fields must stay in the order
// readProfile takes them.
void writeProfile(const Profile& p, std::ostream& os) {
    os << "VANTREL_PROFILE " << PROFILE_FILE_VERSION << '\n';
    os << "SCRAP " << p.scrap << '\n';
    os << "EXTRACTS " << p.extracts << '\n';
    os << "DEATHS " << p.deaths << '\n';
    os << "PLAYER " << p.level << ' ' << p.xp << '\n';
    os << "SKILLS";
    // The cast matters: a std::uint8_t would be streamed as a character and not as a number.
    for (std::uint8_t r : p.skillRanks) os << ' ' << static_cast<int>(r);
    os << '\n';
    os << "MAJORS";
    for (bool m : p.majorSkills) os << ' ' << (m ? 1 : 0);
    os << '\n';
    os << "BASE " << p.safeRoomLevel << ' ' << p.workbenchLevel << '\n';
    os << "FABRICATOR " << p.fabricatorLevel << '\n';
    os << "BASESYSTEMS " << p.powerCoreLevel << ' ' << p.teleporterLevel << ' ' << p.medBayLevel << '\n';
    os << "ROUTES19 " << static_cast<int>(p.unlockedRoutes) << '\n';
    for (int slot = 0; slot < 3; ++slot) {
        const LoadoutWeapon& w = p.weapons[slot];
        os << "WEAPON15 " << slot << ' ' << (p.weaponEquipped[slot] ? 1 : 0) << ' ' << rarityInt(w.rarity) << ' '
           << static_cast<int>(w.modsMask) << ' ' << w.seed;
        for (int m = 0; m < 4; ++m) os << ' ' << rarityInt(w.modRarities[m]) << ' ' << w.modSeeds[m];
        os << '\n';
    }
    os << "EXOTIC15 " << p.exoticIndex << ' ' << rarityInt(p.exoticRarity) << ' ' << p.exoticSeed << '\n';
    os << "GEAR15";
    for (const LoadoutGear& g : p.gear) os << ' ' << (g.equipped ? 1 : 0) << ' ' << rarityInt(g.rarity) << ' ' << g.seed;
    os << '\n';
    os << "SHIELD16 " << (p.shield.equipped ? 1 : 0) << ' ' << static_cast<int>(p.shield.type) << ' '
       << rarityInt(p.shield.rarity) << ' ' << p.shield.seed << '\n';
    os << "MELEE17 " << (p.melee.equipped ? 1 : 0) << ' ' << static_cast<int>(p.melee.type) << ' '
       << rarityInt(p.melee.rarity) << ' ' << p.melee.seed << '\n';
    // A cell an equip left empty is a place on the screen, not a stack: it is not written.
    for (const ItemStack& s : p.stash) {
        if (!cellEmpty(s)) writeStack(os, "ITEM15", s);
    }
    for (const ItemStack& s : p.pack) {
        if (!cellEmpty(s)) writeStack(os, "PACK15", s);
    }
    for (const Blueprint& b : p.blueprints) {
        os << "BLUEPRINT15 " << static_cast<int>(b.type) << ' ' << rarityInt(b.rarity) << ' ' << b.family << ' '
           << (b.captured ? 1 : 0) << '\n';
    }
}

bool readProfile(Profile& out, std::istream& is) {
    // Starts from the defaults, so a keyword absent from the file keeps its default, and stacks
    // and blueprints are added to empty lists, never to those the caller already holds.
    Profile p;
    // Stays 0 if no header line is met, and then every upgrade step applies.
    int version = 0;
    std::string key;
    while (is >> key) {
        if (key == "VANTREL_PROFILE") {
            int v = 0;
            readField(is, v);
            // Version 7 is the oldest accepted. There is no upper bound: a version above the
            // current one is read too, with its unknown keywords skipped and no upgrade applied.
            if (v <= 6) return false;
            version = v;
        } else if (key == "SCRAP") {
            readField(is, p.scrap);
        } else if (key == "EXTRACTS") {
            readField(is, p.extracts);
        } else if (key == "DEATHS") {
            readField(is, p.deaths);
        } else if (key == "PLAYER") {
            int level = 1, xp = 0;
            readFields(is, level, xp);
            p.level = std::clamp(level, 1, 50);
            p.xp = std::max(xp, 0);
        } else if (key == "SKILLS") {
            readLineInts(is, SKILL_COUNT,
                         [&](int i, int v) { p.skillRanks[i] = static_cast<std::uint8_t>(std::clamp(v, 0, 5)); });
        } else if (key == "MAJORS") {
            readLineInts(is, MAJOR_SKILL_COUNT, [&](int i, int v) { p.majorSkills[i] = v != 0; });
        } else if (key == "BASE") {
            int safeRoom = 1, workbench = 1;
            readFields(is, safeRoom, workbench);
            p.safeRoomLevel = std::clamp(safeRoom, 1, 5);
            p.workbenchLevel = std::clamp(workbench, 1, 5);
        } else if (key == "FABRICATOR") {
            int v = 0;
            readField(is, v);
            p.fabricatorLevel = std::clamp(v, 0, 5);
        } else if (key == "BASESYSTEMS") {
            int power = 1, teleporter = 1, medBay = 1;
            readFields(is, power, teleporter, medBay);
            p.powerCoreLevel = std::clamp(power, 1, 5);
            p.teleporterLevel = std::clamp(teleporter, 1, 5);
            p.medBayLevel = std::clamp(medBay, 1, 4);
        } else if (key == "ROUTES19") {
            int v = 1;
            readField(is, v);
            p.unlockedRoutes = static_cast<std::uint8_t>(std::clamp(v, 1, 31));
        } else if (key == "WEAPON15" || key == "WEAPON11") {
            int slot = -1, equipped = 1, rarity = 0, mask = 0;
            readFields(is, slot, equipped, rarity, mask);
            if (slot < 0 || slot > 2) {
                // The seed and the four mod pairs of this form are still unread at this point; the
                // WEAPON11 form has no values left to drop.
                if (key == "WEAPON15") skipLine(is);
                continue;
            }
            LoadoutWeapon& w = p.weapons[slot];
            p.weaponEquipped[slot] = equipped != 0;
            w.rarity = clampRarity(rarity);
            w.modsMask = clampMask(mask);
            if (key == "WEAPON15") {
                readField(is, w.seed);
                for (int m = 0; m < 4; ++m) {
                    int modRarity = 0;
                    readFields(is, modRarity, w.modSeeds[m]);
                    w.modRarities[m] = clampRarity(modRarity);
                }
            }
        } else if (key == "WEAPON") {
            int slot = -1, rarity = 0, mask = 0;
            readFields(is, slot, rarity, mask);
            if (slot < 0 || slot > 2) continue;
            // This oldest form has no equipped field, so a listed weapon counts as equipped.
            p.weaponEquipped[slot] = true;
            p.weapons[slot].rarity = clampRarity(rarity);
            p.weapons[slot].modsMask = clampMask(mask);
        } else if (key == "EXOTIC15" || key == "EXOTIC") {
            int index = -1, rarity = 0;
            readFields(is, index, rarity);
            if (key == "EXOTIC15") readField(is, p.exoticSeed);
            // Limits the index to -1 through 2, with any negative value becoming -1: 7 gives 2 and
            // -5 gives -1.
            p.exoticIndex = index > 2 ? 2 : (index < 0 ? -1 : index);
            p.exoticRarity = clampRarity(rarity);
        } else if (key == "GEAR15" || key == "GEAR") {
            // All gear pieces share one line, so the step per piece must match the keyword: three
            // values for GEAR15, two for GEAR. Taking the wrong number would shift every later
            // piece.
            for (LoadoutGear& g : p.gear) {
                int equipped = 0, rarity = 0;
                readFields(is, equipped, rarity);
                if (key == "GEAR15") readField(is, g.seed);
                g.equipped = equipped != 0;
                g.rarity = clampRarity(rarity);
            }
        } else if (key == "SHIELD16" || key == "MELEE17") {
            // Both modules have the same four fields and differ in their defaults and type range:
            // the shield starts unequipped with types 24 to 33, the melee slot equipped with types
            // 34 to 45. Clamping to its own range keeps one kind from landing in the other's slot,
            // so a shield line with type 40 becomes 33.
            const bool shield = key == "SHIELD16";
            LoadoutModule& slot = shield ? p.shield : p.melee;
            int equipped = shield ? 0 : 1;
            int type = shield ? 24 : 34;
            int rarity = 0;
            readFields(is, equipped, type, rarity, slot.seed);
            slot.equipped = equipped != 0;
            slot.type = toItemType(shield ? std::clamp(type, 24, 33) : std::clamp(type, 34, 45));
            slot.rarity = clampRarity(rarity);
        } else if (key == "ITEM15") {
            readStack15(is, p.stash, STASH_MAX_STACKS);
        } else if (key == "PACK15") {
            readStack15(is, p.pack, PACK_MAX_STACKS);
        } else if (key == "ITEM11" || key == "ITEM") {
            readStackOld(is, p.stash, STASH_MAX_STACKS, key == "ITEM11");
        } else if (key == "PACK11" || key == "PACK") {
            readStackOld(is, p.pack, PACK_MAX_STACKS, key == "PACK11");
        } else if (key == "BLUEPRINT15") {
            int type = -1, rarity = 0, captured = 0;
            std::uint64_t family = 0;
            readFields(is, type, rarity, family, captured);
            // An unknown type is dropped rather than clamped, which would turn it into a blueprint
            // of another item. The line's fields have been read by then, so the loop can simply go
            // on.
            if (type < 0 || type > 45) continue;
            p.blueprints.push_back(Blueprint{toItemType(type), clampRarity(rarity), family, captured != 0});
        } else {
            skipLine(is);
        }
    }
    // A read error (as opposed to a malformed value) means the file could not be read at all.
    if (is.bad()) return false;
    applyUpgrades(p, version);
    out = std::move(p);
    return true;
}

// The text is built completely in memory first, so a failure while formatting returns false before
// the file on disk is touched.
bool saveProfile(const Profile& profile, const fs::path& path) {
    std::ostringstream os;
    writeProfile(profile, os);
    return os.good() && replaceFileContents(path, os.str());
}

// A file that cannot be opened and one that readProfile rejects both give false, so the caller
// cannot tell a missing profile from a too-old one.
bool loadProfile(Profile& out, const fs::path& path) {
    std::ifstream in(path);
    if (!in) return false;
    return readProfile(out, in);
}

}  // namespace vn
