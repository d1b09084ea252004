/*
 * Turns an item type, a rarity and a 64-bit seed into stat percentages, melee numbers, a name and
 * two tooltip lines. The seed is read in two halves: the high 32 bits decide the affix kinds, the
 * generated name parts and any match with a named family, while the low 32 bits decide the affix
 * strengths, the quality and the serial. variantStats does the rolling, meleeStats applies its
 * damage and fire rate to a base table, and the tooltip functions format what those two return.
 * Changing a hash constant, a modulus or a table's order changes the items that existing seeds
 * describe.
 */
#include "core/item_variants.h"

#include <algorithm>
#include <cmath>

namespace vn {

namespace {

// Selects the affix table and the tooltip wording. Melee weapons have no class of their own but
// count as firearmLike, so code that must tell them apart has to ask isMeleeItem first.
enum class ItemClass { none, firearmLike, armor, weaponMod, shield };

// Bonus fields of a named family, in this order.
struct FamilyBonus {
    // Percentage points added on top of the rolled affixes; a negative value is a penalty. Noise
    // is stored as a reduction, so a positive number makes the item quieter.
    int damage, fireRate, magazine, reload, damageReduction, moveSpeed, noise, bioResist;
};

// A hand-written line of items whose name and second tooltip line replace the generated ones. The
// first tooltip line is still built from the rolled stats plus the bonus.
struct NamedFamily {
    // Compared with seed >> 32, not with variantFamilyKey, which leaves those bits in their upper
    // place.
    std::uint64_t key;   // the high 32 bits of the seed
    const char* name;
    // Fixed text that is not derived from the bonus, so editing one does not update the other.
    const char* line2;
    FamilyBonus bonus;
};

// Searched from the top by the shifted seed: 0x1501100400000007 becomes 0x15011004 and finds the
// entry with +12 damage, +8 fire rate and +10 magazine.
const NamedFamily NAMED_FAMILIES[] = {
    {0x15011001ull, "EVA-7 SELENE ARMOR // LUNAR", "LUNAR SEAL // DR +8% // MOVE +3%", {0, 0, 0, 0, 8, 3, 0, 0}},
    {0x15011002ull, "SENTINEL MK-IV HELM // LUNAR", "SENTINEL VISOR // DR +4% // NOISE -8%", {0, 0, 0, 0, 4, 0, 8, 0}},
    {0x15011003ull, "HELIUM-3 LIFE SUPPORT RIG // LUNAR", "O2 RECYCLE // DRAIN -45% // SET BONUS", {0, 0, 0, 0, 0, 4, 6, 0}},
    {0x15011004ull, "PX-90 SELENE PULSE // SENTINEL TECH", "SENTINEL CORE // DMG +12% // ROF +8%", {12, 8, 10, 0, 0, 0, 0, 0}},
    {0x15011005ull, "LZR-7 ECLIPSE // SENTINEL TECH", "ECLIPSE PRISM // DMG +15% // ENERGY +12%", {15, 0, 12, 12, 0, 0, 0, 0}},
    {0x15012011ull, "SENTINEL ASSAULT CARAPACE // PROTOTYPE", "ASSAULT PLATING // DR +13% // HEAVY", {0, 0, 0, 0, 13, -2, 0, 0}},
    {0x15012012ull, "SENTINEL ASSAULT CROWN // PROTOTYPE", "COMBAT CROWN // DR +6%", {0, 0, 0, 0, 6, 0, 4, 0}},
    {0x15012013ull, "SENTINEL CAPACITOR RIG // PROTOTYPE", "CAPACITOR RIG // SET: +DMG +SHIELD", {0, 0, 0, 0, 0, 2, 0, 10}},
    {0x15012021ull, "CRYO RECON SHELL // LUNAR", "THERMAL SHELL // MOVE +7%", {0, 0, 0, 0, 6, 7, 0, 0}},
    {0x15012022ull, "CRYO RECON MASK // LUNAR", "RECON MASK // NOISE -14%", {0, 0, 0, 0, 3, 0, 14, 0}},
    {0x15012023ull, "CRYO RECON PACK // LUNAR", "CRYO PACK // O2 / CRYO RESIST", {0, 0, 0, 0, 0, 6, 0, 14}},
    {0x15012031ull, "MK-IV APEX CARAPACE // HERO", "APEX PLATING // DR +16% // MOVE +5%", {0, 0, 0, 0, 16, 5, 0, 0}},
    {0x15012032ull, "MK-IV APEX CROWN // HERO", "APEX TARGETER // HERO TROPHY", {0, 0, 0, 0, 8, 0, 12, 0}},
    {0x15012033ull, "MK-IV APEX REACTOR RIG // HERO", "REACTOR RIG // O2 DRAIN -42%", {0, 0, 0, 0, 0, 8, 0, 18}},
};

// variantName indexes the name tables by a hash modulo a literal length: 12 for makers and marks,
// 8 for the pistol, rifle and shotgun chassis, 6 for the other three. Removing an entry without
// lowering its modulus would read past the end.
const char* const makers[] = {"AEGIS", "VANTA", "HELIX", "MORROW", "KOVAC", "NEXUS", "ORBITAL", "CERBERUS", "VEKTOR", "SIGMA", "BLACKSTAR", "REVENANT"};
const char* const marks[] = {"ALPHA", "BRAVO", "CINDER", "GHOST", "KRAIT", "NOVA", "RAVEN", "SABLE", "TITAN", "VIGIL", "WRAITH", "ZERO"};
const char* const pistolChassis[] = {"SERVICE-9", "VIPER", "JUDGE", "WRAITH", "ARC-9", "RIPPER", "NOVA", "EXECUTOR"};
const char* const rifleChassis[] = {"AR-17", "VEKTOR", "RAZOR", "WARDEN", "LANCER", "BULLDOG", "HELIX", "REAPER"};
const char* const shotgunChassis[] = {"BREACHER", "SCATTER", "MAULER", "CYCLONE", "TRENCHER", "DEVASTATOR", "RAVAGER", "JUDGEMENT"};
const char* const pulseChassis[] = {"ION CARBINE", "PULSE REPEATER", "ARC LANCE", "ION STORM", "PHASE DRIVER", "HELIX CORE"};
const char* const laserChassis[] = {"BEAM RIFLE", "LASER CARBINE", "PRISM", "SUNLANCE", "VOID BEAM", "STARFIRE"};
const char* const flamerChassis[] = {"INCINERATOR", "FIRESPITTER", "CINDERJET", "HELLTORCH", "ASHMAKER", "INFERNO"};

// The rows follow item types 34 to 45, because meleeStats uses the type minus 34 as the row. These
// are the values at common rarity, before any seed is applied.
const MeleeStats MELEE_BASE[12] = {
        {24, 0.34f, 46.0f, 0.42f, 58.0f, 8, 18, 0},  // "COMBAT KNIFE"
        {38, 0.46f, 54.0f, 0.36f, 82.0f, 7, 28, 4},  // "TACTICAL MACHETE"
        {34, 0.52f, 51.0f, 0.34f, 118.0f, 4, 4, 16},  // "BREACH CROWBAR"
        {46, 0.58f, 52.0f, 0.34f, 110.0f, 9, 22, 8},  // "FIELD HATCHET"
        {58, 0.72f, 58.0f, 0.30f, 148.0f, 8, 30, 12},  // "FIRE AXE"
        {31, 0.40f, 50.0f, 0.38f, 102.0f, 5, 3, 10},  // "SHOCK BATON"
        {36, 0.50f, 55.0f, 0.33f, 126.0f, 4, 4, 12},  // "STEEL PIPE"
        {50, 0.61f, 50.0f, 0.32f, 96.0f, 10, 34, 6},  // "HEAVY CLEAVER"
        {82, 0.92f, 62.0f, 0.27f, 210.0f, 5, 6, 24},  // "SLEDGEHAMMER"
        {54, 0.50f, 58.0f, 0.32f, 122.0f, 13, 26, 10},  // "TACTICAL TOMAHAWK"
        {66, 0.44f, 64.0f, 0.28f, 88.0f, 18, 38, 18},  // "MONOMOLECULAR KATANA"
        {74, 0.68f, 60.0f, 0.30f, 176.0f, 10, 8, 32},  // "ARC SHOCK MAUL"
};

// The finalizer of SplitMix64. Each step is reversible, so distinct inputs stay distinct until a
// caller takes the modulo. The multiplications rely on unsigned overflow wrapping, which the
// language guarantees.
std::uint64_t mix64(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Adds the SplitMix64 increment before mixing, so an input of 0 does not come out as 0, as it
// would from mix64 alone.
std::uint64_t splitmix64(std::uint64_t x) { return mix64(x + 0x9E3779B97F4A7C15ull); }

int raw(ItemType t) { return static_cast<int>(t); }

// Whether the seed produces a variant at all: a procedural type up to 45 with a nonzero seed.
bool hasVariant(ItemType type, std::uint64_t seed) {
    return raw(type) <= 45 && isProceduralItem(type) && seed != 0;
}

// Together the ranges cover the same types as isProceduralItem. A type added there but not here
// would roll affix kinds and a quality, yet no stat would change.
ItemClass itemClass(ItemType type) {
    const int t = raw(type);
    if (t >= 5 && t <= 8) return ItemClass::weaponMod;
    if (t >= 9 && t <= 11) return ItemClass::armor;
    if ((t >= 12 && t <= 14) || (t >= 20 && t <= 22) || (t >= 34 && t <= 45)) return ItemClass::firearmLike;
    if (t >= 24 && t <= 33) return ItemClass::shield;
    return ItemClass::none;
}

// Returns null for a generated family. A hit points into the constant table, so it stays valid for
// the whole run.
const NamedFamily* namedFamily(std::uint64_t seed) {
    const std::uint64_t high = seed >> 32;
    for (const NamedFamily& f : NAMED_FAMILIES) {
        if (f.key == high) return &f;
    }
    return nullptr;
}

// Adds one affix of strength v, which variantStats rolls between 3 and 18 over the four rarities.
// Kinds 0 to 3 put v, mostly with a small extra, into one stat; the others split it into two
// halves, each rounded down but held to a minimum. With v = 12, kind 0 gives 14% damage, and kind
// 4 gives 6% damage and 6% reload.
void applyFirearmAffix(VariantStats& s, int kind, int v) {
    switch (kind) {
        case 0: s.damagePct += v + 2; break;
        case 1: s.fireRatePct += v; break;
        case 2: s.magazinePct += v + 3; break;
        case 3: s.reloadPct += v + 2; break;
        case 4:
            // At v = 3 a plain half would be 1, so the branch holds both stats at 2; from 6 on the
            // halves are at least 3.
            if (v < 6) { s.damagePct += 2; s.reloadPct += 2; }
            else { s.damagePct += v / 2; s.reloadPct += v / 2; }
            break;
        case 5:
            if (v <= 5) { s.fireRatePct += 2; s.magazinePct += 3; }
            else { s.fireRatePct += v / 2; s.magazinePct += v < 8 ? 3 : v / 2; }
            break;
        case 6:
            if (v < 6) { s.damagePct += 2; s.fireRatePct += 2; }
            else { s.damagePct += v / 2; s.fireRatePct += v / 2; }
            break;
        default:
            if (v <= 7) { s.magazinePct += 3; s.reloadPct += v < 6 ? 2 : 3; }
            else { s.magazinePct += v / 2; s.reloadPct += v / 2; }
            break;
    }
}

// Damage reduction and movement grow more slowly than noise and bio resistance: v = 12 gives 12
// points of the latter, but only 6 of damage reduction or 4 of movement. The divided shares never
// fall below 1.
void applyArmorAffix(VariantStats& s, int kind, int v) {
    switch (kind) {
        case 0: s.damageReductionPct += v > 3 ? v / 2 : 1; break;
        case 1: s.moveSpeedPct += v >= 6 ? v / 3 : 1; break;
        case 2: s.noisePct += v; break;
        case 3: s.bioResistPct += v; break;
        case 4:
            if (v < 6) { s.bioResistPct += 2; s.damageReductionPct += 1; }
            else { s.bioResistPct += v / 2; s.damageReductionPct += v / 3; }
            break;
        case 5:
            if (v < 6) { s.noisePct += 2; s.moveSpeedPct += 1; }
            else { s.noisePct += v / 2; s.moveSpeedPct += v / 3; }
            break;
        default:
            // Kind 6, the last armor kind. Movement is v / 4 here and passes 1 only at v = 8.
            if (v <= 5) { s.damageReductionPct += 1; s.moveSpeedPct += 1; }
            else { s.damageReductionPct += v / 3; s.moveSpeedPct += v > 7 ? v / 4 : 1; }
            break;
    }
}

// Kinds 0 to 4 raise one stat and kinds 5 to 8 split v between two, with the same minimums for
// weak rolls. Proc chance gets v / 2 alone but v / 3 when shared.
void applyShieldAffix(VariantStats& s, int kind, int v) {
    switch (kind) {
        case 0: s.capacityPct += v + 4; break;
        case 1: s.rechargePct += v + 3; break;
        case 2: s.rebootPct += v; break;
        case 3: s.effectPct += v + 4; break;
        case 4: s.procChancePct += v > 3 ? v / 2 : 1; break;
        case 5:
            if (v <= 7) { s.capacityPct += 3; s.rechargePct += v < 6 ? 2 : 3; }
            else { s.capacityPct += v / 2; s.rechargePct += v / 2; }
            break;
        case 6:
            if (v < 6) { s.rechargePct += 2; s.rebootPct += 2; }
            else { s.rechargePct += v / 2; s.rebootPct += v / 2; }
            break;
        case 7:
            if (v <= 7) { s.effectPct += 3; s.procChancePct += v < 6 ? 1 : 2; }
            else { s.effectPct += v / 2; s.procChancePct += v / 3; }
            break;
        default:
            // Kind 8. At v = 8 the result already equals the formulas of the other branch, 8 / 3 =
            // 2 and 8 / 2 = 4; lower rolls are held at 2 and 3.
            if (v <= 8) { s.capacityPct += 2; s.effectPct += v == 8 ? 4 : 3; }
            else { s.capacityPct += v / 3; s.effectPct += v / 2; }
            break;
    }
}

// Only the plus sign is added by hand, since to_string writes its own minus: 0 gives "MOVE +0%"
// and -2 gives "MOVE -2%".
std::string signedPct(const char* label, int v) {
    return std::string(label) + (v >= 0 ? " +" : " ") + std::to_string(v) + "%";
}

}  // namespace

// Without a variant the result is all zeros. Affixes are summed, as two kinds may feed the same
// stat. For a given type the kinds depend on the family alone, so a higher rarity keeps the kinds
// of a lower one and appends more.
VariantStats variantStats(ItemType type, Rarity rarity, std::uint64_t seed) {
    VariantStats s;
    if (!hasVariant(type, seed)) return s;
    const std::uint64_t family = variantFamilyKey(seed);
    const std::uint64_t low = seed & 0xFFFFFFFFull;
    const std::uint64_t r = static_cast<std::uint64_t>(rarity);
    const ItemClass cls = itemClass(type);

    // One affix for common up to four for prototype. The cap matches the size of affixKinds and
    // keeps the loop below inside it.
    s.affixCount = static_cast<std::int32_t>(std::min<std::uint64_t>(r + 1, 4));
    // Both bounds can be rolled, thanks to the + 1 in the modulus: 35 to 70 for common, 59 to 100
    // for prototype.
    const std::uint64_t qlo = 8 * r + 35;
    const std::uint64_t qhi = 10 * r + 70;
    s.quality = static_cast<std::int32_t>(qlo + mix64(low + 0x23FD351E34D5BE3Bull) % (qhi - qlo + 1));

    // Has to match the cases of the class's apply function, which receives the kind unchanged, and
    // must not drop below 4, or four distinct kinds could not be found.
    std::uint64_t kindCount = 8;
    if (cls == ItemClass::armor) kindCount = 7;
    else if (cls == ItemClass::weaponMod) kindCount = 5;
    else if (cls == ItemClass::shield) kindCount = 9;

    for (int i = 0; i < s.affixCount; ++i) {
        const std::uint64_t ui = static_cast<std::uint64_t>(i);
        // The offset per slot gives each affix its own hash input; without it every slot would
        // roll the same kind.
        int kind = static_cast<int>(mix64(family + 0x9E3779B97F4B1A4Cull + ui * 0x9E37ull) % kindCount);
        // Step up to the first kind not rolled yet, so one item never repeats a kind.
        for (int tries = 0; tries < i; ++tries) {
            // At most i kinds are taken, so i steps always reach a free one. With 3 and 4 taken
            // out of 8, a third roll of 3 moves to 4 and then to 5.
            bool taken = false;
            for (int j = 0; j < i; ++j) taken = taken || s.affixKinds[j] == kind;
            if (!taken) break;
            kind = (kind + 1) % static_cast<int>(kindCount);
        }
        s.affixKinds[i] = static_cast<std::uint8_t>(kind);
        // v runs from 2(r + 1) + 1 to 4(r + 1) + 2: 3 to 6 for common, 5 to 10, 7 to 14, and 9 to
        // 18 for prototype.
        const std::uint64_t span = 2 * (r + 1) + 2;
        const int v = static_cast<int>(2 * (r + 1) + 1 +
                                       mix64(low + 0x01635F5558FF5C2Eull + ui * 0x632BE59BD9B4E019ull) % span);
        switch (cls) {
            case ItemClass::firearmLike: applyFirearmAffix(s, kind, v); break;
            case ItemClass::armor: applyArmorAffix(s, kind, v); break;
            // The kind makes no difference here: each affix adds to calibration, so a common mod
            // gets 5 to 8 and a prototype the sum of four values from 11 to 20.
            case ItemClass::weaponMod: s.calibrationPct += v + 2; break;
            case ItemClass::shield: applyShieldAffix(s, kind, v); break;
            case ItemClass::none: break;
        }
    }

    // The bonus goes by the seed alone, whatever the item type, and adds to the rolled values
    // instead of replacing them.
    if (const NamedFamily* f = namedFamily(seed)) {
        s.damagePct += f->bonus.damage;
        s.fireRatePct += f->bonus.fireRate;
        s.magazinePct += f->bonus.magazine;
        s.reloadPct += f->bonus.reload;
        s.damageReductionPct += f->bonus.damageReduction;
        s.moveSpeedPct += f->bonus.moveSpeed;
        s.noisePct += f->bonus.noise;
        s.bioResistPct += f->bonus.bioResist;
    }
    return s;
}

// Scales a base row by rarity, then by the seed's damage and fire rate. coneCos stays as the table
// has it.
MeleeStats meleeStats(ItemType type, Rarity rarity, std::uint64_t seed) {
    static const float factor[4] = {1.0f, 1.16f, 1.36f, 1.68f};
    // A type that is not melee uses row 0, the knife, instead of indexing outside the table.
    const int row = isMeleeItem(type) ? raw(type) - 34 : 0;
    // Rarity bytes above 3 do not occur; every term scales them like a prototype, so none reads
    // past the table or turns the attack time negative.
    const int r = std::min(static_cast<int>(rarity), 3);
    const float rf = static_cast<float>(r);
    MeleeStats m = MELEE_BASE[row];
    // Rounded once here and again after the seed's bonus: a prototype katana has 66 * 1.68 =
    // 110.88, so 111, and 20% more damage makes 133.2, so 133.
    const int d0 = static_cast<int>(std::round(static_cast<float>(m.damage) * factor[r]));
    m.damage = std::max(1, d0);
    m.attackTime = (1.0f - 0.045f * rf) * m.attackTime;
    m.reach = m.reach + 2.0f * rf;
    m.knockback = (1.0f + 0.08f * rf) * m.knockback;
    m.critPct += 3 * r;
    m.bleedPct += 5 * r;
    m.armorPiercePct += 6 * r;
    if (seed != 0) {
        const VariantStats s = variantStats(type, toRarity(r), seed);
        const float scaled = (1.0f + 0.01f * static_cast<float>(s.damagePct)) * static_cast<float>(std::max(d0, 1));
        m.damage = std::max(1, static_cast<int>(std::round(scaled)));
        // More fire rate shortens the attack: 20% multiplies the time by 0.88. The lower bound
        // takes hold from 47% on, so large bonuses cannot bring the time to zero.
        m.attackTime = m.attackTime * std::clamp(1.0f - 0.006f * static_cast<float>(s.fireRatePct), 0.72f, 1.1f);
    }
    return m;
}

// A named family returns its fixed name with no serial or rarity suffix. Otherwise items of one
// type and family share maker, chassis and mark, and the serial tells them apart.
std::string variantName(ItemType type, Rarity rarity, std::uint64_t seed) {
    if (!hasVariant(type, seed)) return itemName(type);
    if (const NamedFamily* f = namedFamily(seed)) return f->name;
    const std::uint64_t family = variantFamilyKey(seed);
    const char* maker = makers[splitmix64(family) % 12];
    // The xor constant gives the mark its own hash input. Maker and mark are both taken modulo 12,
    // so with the same input they would always appear in the same pairs.
    const char* mark = marks[splitmix64(family ^ 0xA55AA55Aull) % 12];
    const std::uint64_t c = splitmix64(family ^ 0x91E10DA5C79E7B1Dull);
    // Types without a chassis table keep this short name, as in "AEGIS ARMOR // GHOST-434".
    const char* chassis = itemShort(type);
    switch (type) {
        case ItemType::pistol: chassis = pistolChassis[c % 8]; break;
        case ItemType::rifle: chassis = rifleChassis[c % 8]; break;
        case ItemType::shotgun: chassis = shotgunChassis[c % 8]; break;
        case ItemType::pulseCannon: chassis = pulseChassis[c % 6]; break;
        case ItemType::laserCannon: chassis = laserChassis[c % 6]; break;
        case ItemType::flamethrower: chassis = flamerChassis[c % 6]; break;
        default: break;
    }
    // Always three digits, 100 to 999: low bits of 1234 give 1234 % 900 + 100 = 434. Seeds 900
    // apart share a serial, so it does not identify an item.
    const std::uint64_t serial = (seed & 0xFFFFFFFFull) % 900 + 100;
    std::string name = std::string(maker) + " " + chassis + " // " + mark + "-" + std::to_string(serial);
    if (rarity == Rarity::rare) name += " R";
    else if (rarity == Rarity::prototype) name += " X-PROT";
    return name;
}

std::string variantStatLine1(ItemType type, Rarity rarity, std::uint64_t seed) {
    if (!hasVariant(type, seed)) return "LEGACY STANDARD PATTERN";
    const VariantStats s = variantStats(type, rarity, seed);
    // Has to come before the class switch, which would print a melee weapon as firearm
    // percentages.
    if (isMeleeItem(type)) {
        const MeleeStats m = meleeStats(type, rarity, seed);
        // The inverse of the attack time, so that a higher number means faster: 0.34 gives 294.
        const int speed = static_cast<int>(std::round(100.0f / m.attackTime));
        return "DMG " + std::to_string(m.damage) + "  SPD " + std::to_string(speed);
    }
    switch (itemClass(type)) {
        case ItemClass::firearmLike: return signedPct("DMG", s.damagePct) + "  " + signedPct("ROF", s.fireRatePct);
        case ItemClass::armor:
            return signedPct("DR", s.damageReductionPct) + "  " + signedPct("MOVE", s.moveSpeedPct);
        case ItemClass::weaponMod: return signedPct("CALIBRATION", s.calibrationPct);
        case ItemClass::shield: return signedPct("CAP", s.capacityPct) + "  " + signedPct("RECH", s.rechargePct);
        case ItemClass::none: break;
    }
    return "LEGACY STANDARD PATTERN";
}

// A named family's fixed line wins over anything rolled, for melee weapons too.
std::string variantStatLine2(ItemType type, Rarity rarity, std::uint64_t seed) {
    if (!hasVariant(type, seed)) return "";
    if (const NamedFamily* f = namedFamily(seed)) return f->line2;
    const VariantStats s = variantStats(type, rarity, seed);
    if (isMeleeItem(type)) {
        const MeleeStats m = meleeStats(type, rarity, seed);
        return "REACH " + std::to_string(static_cast<int>(std::round(m.reach))) + "  CRIT " +
               std::to_string(m.critPct) + "%";
    }
    // These three are firearmLike as well, so they are picked out before the class switch to show
    // the same two stats under their own labels.
    switch (type) {
        case ItemType::pulseCannon: return signedPct("BLAST", s.magazinePct) + "  " + signedPct("RECOVERY", s.reloadPct);
        case ItemType::laserCannon: return signedPct("ENERGY", s.magazinePct) + "  " + signedPct("RECHARGE", s.reloadPct);
        case ItemType::flamethrower: return signedPct("FUEL", s.magazinePct) + "  " + signedPct("REFILL", s.reloadPct);
        default: break;
    }
    switch (itemClass(type)) {
        case ItemClass::firearmLike: return signedPct("MAG", s.magazinePct) + "  " + signedPct("RELOAD", s.reloadPct);
        case ItemClass::armor:
            // The signs are part of the text because both stats are stored as positive amounts: a
            // noisePct of 14 reads "NOISE -14%".
            return "NOISE -" + std::to_string(s.noisePct) + "%  BIO +" + std::to_string(s.bioResistPct) + "%";
        case ItemClass::shield: return signedPct("EFFECT", s.effectPct) + "  " + signedPct("REBOOT", s.rebootPct);
        case ItemClass::weaponMod: return "QUALITY " + std::to_string(s.quality) + " / 100";
        case ItemClass::none: break;
    }
    return "";
}

}  // namespace vn
