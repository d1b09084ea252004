/*
 * Builds the text lines that describe an item stack, in a fuller set for the panel and a shorter
 * one for the HUD. appendItemStatLines sorts the stack into one family by trying the index helpers
 * and type tests in turn, and that family's function adds its lines. Rolled variant lines and the
 * quality follow for whichever family was chosen. The firearm figures come from
 * firearmStatNumbers, which combines base traits, rarity tier and variant bonuses.
 */
#include "game/rules/combat/item_stat_lines.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/item_variants.h"
#include "core/items.h"
#include "game/rules/combat/weapons.h"

namespace vn {
namespace {

// Indexed by mod slot, while MOD_TAGS is indexed by the bit in a weapon's mods mask;
// appendItemStatLines takes the slot limit from this table's size.
constexpr std::array<const char*, 4> MOD_DESCRIPTIONS = {"RECOIL / SPREAD", "MAG CAPACITY", "ARMOR DAMAGE",
                                                         "AIM / FIRE RATE"};
constexpr std::array<const char*, 4> MOD_TAGS = {"STAB ", "MAG ", "AP ", "OPTIC"};

// Fire-rate and reload bonuses stop at these fractions of the base cycle and reload.
constexpr double CYCLE_FLOOR = 0.58;
constexpr double RELOAD_FLOOR = 0.52;

// Pads the label so that values line up in one column. A label as long as the column or longer is
// not cut, and its value follows without a gap.
std::string line(const char* label, const std::string& value) {
    std::string out = label;
    if (out.size() < STAT_LABEL_WIDTH) out.append(STAT_LABEL_WIDTH - out.size(), ' ');
    return out + value;
}

std::string num(long value) { return std::to_string(value); }
// Rarity as a tier 0..3; a value from outside that range counts as the nearest tier.
int tierOf(Rarity rarity) { return std::clamp(rarityTier(rarity), 0, RARITY_COUNT - 1); }
// Halves go away from zero.
long rounded(double value) { return std::lround(value); }
std::string signedPct(int value) { return (value > 0 ? "+" : "") + num(value) + "%"; }

// Appends to the caller's vector by reference, so lines already in it stay, and addOnce compares
// against those too.
struct Lines {
    std::vector<std::string>& out;
    void add(const std::string& text) {
        if (!text.empty()) out.push_back(text);
    }
    void addOnce(const std::string& text) {
        if (!text.empty() && std::find(out.begin(), out.end(), text) == out.end()) out.push_back(text);
    }
};

void firearmLines(Lines& l, const ItemStack& s, int weapon, const VariantStats& vs, StatLineSet set) {
    const FirearmStatNumbers n = firearmStatNumbers(weapon, tierOf(s.rarity), vs);
    l.add(line("DAMAGE", num(n.damage) + (weapon == 2 ? " x6" : "")));
    l.add(line("FIRE RATE", num(n.roundsPerMinute) + " RPM"));
    l.add(line("MAGAZINE", num(n.magazine)));
    // The HUD shows the variant's raw reload percentage, without the floor that limits the panel's
    // milliseconds.
    if (set == StatLineSet::Hud) {
        l.add(line("RELOAD MOD", "-" + num(vs.reloadPct) + "%"));
        return;
    }
    l.add(line("RELOAD", num(n.reloadMs) + " MS"));
    if (s.modsMask == 0) return;
    std::string mods;
    // Bit 0 is the first tag, so a mask of 5 gives STAB and AP. The spaces inside the tags
    // separate them.
    for (std::size_t bit = 0; bit < MOD_TAGS.size(); ++bit) {
        if ((s.modsMask >> bit) & 1U) mods += MOD_TAGS[bit];
    }
    l.add(line("MODS", mods));
}

void exoticLines(Lines& l, const ItemStack& s, int exotic, StatLineSet set) {
    if (set == StatLineSet::Panel) {
        l.add(line("TYPE", exotic == 0 ? "PULSE CANNON" : exotic == 1 ? "LASER CANNON" : "FLAMETHROWER"));
    }
    // Exotics show their variant lines in this place whatever the seed; the addOnce calls in
    // appendItemStatLines then keep a seeded one from showing them twice.
    l.add(variantStatLine1(s.type, s.rarity, s.seed));
    l.add(variantStatLine2(s.type, s.rarity, s.seed));
    l.add(line("ROLE", exotic == 0 ? "CHARGE / BLAST" : exotic == 1 ? "CONTINUOUS BEAM" : "AREA DENIAL"));
}

void meleeLines(Lines& l, const ItemStack& s, StatLineSet set) {
    const MeleeStats ms = meleeStats(s.type, s.rarity, s.seed);
    l.add(line("DAMAGE", num(ms.damage)));
    l.add(line("ATTACK", num(rounded(1000.0 * ms.attackTime)) + " MS"));
    l.add(line("REACH", num(rounded(ms.reach))));
    l.add(line("CRIT", num(ms.critPct) + "%"));
    if (set == StatLineSet::Hud) return;
    l.add(line("KNOCKBACK", num(rounded(ms.knockback))));
    if (ms.bleedPct > 0) l.add(line("BLEED", num(ms.bleedPct) + "%"));
    if (ms.armorPiercePct >= 1) l.add(line("ARMOR PIERCE", num(ms.armorPiercePct) + "%"));
}

void shieldLines(Lines& l, const ItemStack& s, const VariantStats& vs, StatLineSet set) {
    const bool panel = set == StatLineSet::Panel;
    const int r = panel ? tierOf(s.rarity) : 0;  // the backpack shows the bare variant
    // With a variant capacity of 12 at tier 2 the panel shows 12 + 10 * 2 = 32 percent, and the
    // HUD shows 12.
    l.add(line("CAPACITY", "+" + num(vs.capacityPct + 10 * r) + "%"));
    l.add(line("RECHARGE", "+" + num(vs.rechargePct + 6 * r) + "%"));
    l.add(line("REBOOT", "-" + num(vs.rebootPct) + "%"));
    l.add(line("EFFECT", "+" + num(vs.effectPct) + "%"));
    if (panel && vs.procChancePct >= 1) l.add(line("PROC CHANCE", "+" + num(vs.procChancePct) + "%"));
}

void armorLines(Lines& l, const ItemStack& s, const VariantStats& vs, StatLineSet set) {
    const int r = tierOf(s.rarity);
    if (s.type == ItemType::tacticalArmor) {
        // Unlike shields, armor counts its tier in both sets, and even tier 0 adds a base amount:
        // a variant value of 5 at tier 2 gives 5 + 12 + 6 = 23 percent.
        l.add(line("DAMAGE RED.", "+" + num(vs.damageReductionPct + 6 * r + 6) + "%"));
    } else if (s.type == ItemType::combatHelmet) {
        l.add(line("DAMAGE RED.", "+" + num(vs.damageReductionPct + 2 * r + 2) + "%"));
    } else {
        l.add(line("MOVE SPEED", "+" + num(vs.moveSpeedPct + 2 * r + 2) + "%"));
    }
    // The variant's own speed change may be negative, so the test is for nonzero and signedPct
    // supplies the sign.
    if (set == StatLineSet::Panel && vs.moveSpeedPct != 0) l.add(line("MOVE SPEED", signedPct(vs.moveSpeedPct)));
    if (vs.noisePct > 0) l.add(line("NOISE", "-" + num(vs.noisePct) + "%"));
    if (vs.bioResistPct >= 1) l.add(line("BIO RESIST", "+" + num(vs.bioResistPct) + "%"));
}

void modLines(Lines& l, int slot, const VariantStats& vs, StatLineSet set) {
    l.add(line("MODULE", MOD_DESCRIPTIONS[static_cast<std::size_t>(slot)]));
    if (set == StatLineSet::Panel && vs.calibrationPct >= 1) {
        l.add(line("CALIBRATION", "+" + num(vs.calibrationPct) + "%"));
    }
}

void panelFixedLines(Lines& l, ItemType type) {
    switch (type) {
        case ItemType::salvageScrap: l.add(line("RESOURCE", "CRAFT / UPGRADE")); break;
        case ItemType::combatMedkit: l.add(line("USE", "RESTORE HEALTH")); break;
        case ItemType::ammo9mm: l.add(line("AMMO", "9MM")); break;
        case ItemType::ammo556: l.add(line("AMMO", "5.56")); break;
        case ItemType::shells12g: l.add(line("AMMO", "12 GAUGE")); break;
        case ItemType::fragGrenade:
            l.add(line("DAMAGE", "HIGH BLAST"));
            l.add(line("TYPE", "FRAGMENTATION"));
            break;
        case ItemType::incendiaryGrenade:
            l.add(line("DAMAGE", "FIRE / DOT"));
            l.add(line("TYPE", "INCENDIARY"));
            break;
        case ItemType::empGrenade: l.add(line("EFFECT", "SHOCK / DISRUPT")); break;
        case ItemType::cryoGrenade: l.add(line("EFFECT", "FREEZE / SLOW")); break;
        case ItemType::implosionGrenade:
            l.add(line("DAMAGE", "IMPLOSION"));
            l.add(line("EFFECT", "PULL / BLAST"));
            break;
        case ItemType::flamerFuelCell: l.add(line("RESOURCE", "FLAMER FUEL")); break;
        case ItemType::encryptedBlueprint: l.add(line("RESEARCH", "BLUEPRINT DATA")); break;
        case ItemType::helium3Cell: l.add(line("RESOURCE", "HELIUM-3")); break;
        default: break;
    }
}

// Types without a text of their own show their count here, whereas panelFixedLines adds nothing
// for them.
void hudFixedLines(Lines& l, const ItemStack& s) {
    switch (s.type) {
        case ItemType::combatMedkit: l.add(line("USE", "RESTORE HEALTH")); break;
        case ItemType::fragGrenade:
            l.add(line("TYPE", "FRAGMENTATION"));
            l.add(line("DAMAGE", "HIGH BLAST"));
            break;
        case ItemType::incendiaryGrenade:
            l.add(line("TYPE", "INCENDIARY"));
            l.add(line("DAMAGE", "FIRE / DOT"));
            break;
        case ItemType::empGrenade: l.add(line("EFFECT", "SHOCK / DISRUPT")); break;
        case ItemType::cryoGrenade: l.add(line("EFFECT", "FREEZE / SLOW")); break;
        case ItemType::implosionGrenade: l.add(line("EFFECT", "PULL / BLAST")); break;
        default: l.add(line("STACK", num(s.count))); break;
    }
}

// armorLines treats whatever is neither armor nor helmet as a speed item, so a type added here
// needs its own branch there.
bool isArmorItem(ItemType type) {
    return type == ItemType::tacticalArmor || type == ItemType::combatHelmet || type == ItemType::scoutRig;
}

}  // namespace

FirearmStatNumbers firearmStatNumbers(int weapon, int tier, const VariantStats& vs) {
    const FirearmTraits& firearm = firearmTraits(weapon);
    FirearmStatNumbers n;
    // Tier raises damage only. A base of 20 at tier 2 with a 10 percent bonus gives 1.24 * 20 *
    // 1.1 = 27.28, shown as 27.
    n.damage = std::max(1L, rounded((1.0 + 0.12 * tier) * firearm.baseDamage * (1.0 + 0.01 * vs.damagePct)));
    // A bonus of 50 percent would halve the cycle but stops at 0.58, so a cooldown of 0.1 becomes
    // 0.058 and the rate 1034. The upper limit of 1 keeps a negative bonus from slowing the
    // weapon. The cooldown must be above zero, as the next line divides by the cycle.
    const double cycle = firearm.cooldown * std::clamp(1.0 - 0.01 * vs.fireRatePct, CYCLE_FLOOR, 1.0);
    n.roundsPerMinute = std::max(1L, rounded(60.0 / cycle));
    n.magazine = std::max(1L, rounded(firearm.magazine * (1.0 + 0.01 * vs.magazinePct)));
    // Traits hold seconds: a reload of 2.0 with a 60 percent bonus stops at the floor and gives
    // 0.52 * 2000 = 1040.
    n.reloadMs = rounded(std::clamp(1.0 - 0.01 * vs.reloadPct, RELOAD_FLOOR, 1.0) * firearm.reloadTime * 1000.0);
    return n;
}

std::string itemCellName(const ItemStack& stack) {
    // A seed of 0 means nothing was rolled, so even a procedural type then shows its plain name.
    if (isProceduralItem(stack.type) && stack.seed != 0) return variantName(stack.type, stack.rarity, stack.seed);
    return itemName(stack.type);
}

std::string itemCellLine(const ItemStack& stack) {
    return std::string(rarityName(stack.rarity)) + " // QTY " + std::to_string(stack.count);
}

int itemMeleeIcon(ItemType type) {
    if (!isMeleeItem(type)) return -1;
    // The icon is the offset from the knife's item code, so the melee codes must follow it in icon
    // order; offsets past 11 share the last icon.
    return std::clamp(toInt(type) - toInt(ItemType::combatKnife), 0, 11);
}

void appendItemStatLines(std::vector<std::string>& lines, const ItemStack& stack, StatLineSet set) {
    Lines l{lines};
    const VariantStats vs = variantStats(stack.type, stack.rarity, stack.seed);
    const int weapon = weaponIndexFromItem(stack.type);
    const int exotic = exoticIndexFromItem(stack.type);
    const int modSlot = modSlotFromItem(stack.type);
    // The first match wins, and a negative index means the item is not of that family. The fixed
    // texts are the fallback, so a new family has to be tested before them.
    if (weapon >= 0) {
        firearmLines(l, stack, weapon, vs, set);
    } else if (exotic >= 0) {
        exoticLines(l, stack, exotic, set);
    } else if (isMeleeItem(stack.type)) {
        meleeLines(l, stack, set);
    } else if (isShieldItem(stack.type)) {
        shieldLines(l, stack, vs, set);
    } else if (isArmorItem(stack.type)) {
        armorLines(l, stack, vs, set);
    } else if (modSlot >= 0 && modSlot < static_cast<int>(MOD_DESCRIPTIONS.size())) {
        // The upper bound protects the table lookup in modLines, which does not check the slot
        // itself.
        modLines(l, modSlot, vs, set);
    } else if (set == StatLineSet::Panel) {
        panelFixedLines(l, stack.type);
    } else {
        hudFixedLines(l, stack);
    }
    if (stack.seed != 0 && isProceduralItem(stack.type)) {
        l.addOnce(variantStatLine1(stack.type, stack.rarity, stack.seed));
        l.addOnce(variantStatLine2(stack.type, stack.rarity, stack.seed));
    }
    l.add(line("QUALITY", rarityName(stack.rarity)));
}

}  // namespace vn
