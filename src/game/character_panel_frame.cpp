// The character station's panel: field gear (stat rows, loadout rows and the item grid) on its
// first page, the style locker with its operative preview on the second.
#include <algorithm>
#include <cmath>

#include "core/item_variants.h"
#include "core/items.h"
#include "game/game.h"
#include "game/operative_look.h"
#include "game/rules/key_hints.h"
#include "game/rules/safe_room_frame_rules.h"
#include "game/rules/weapons.h"

namespace vn {

namespace {

// Fills the frame for the character station from the profile, the online customization and the
// choices in safeRoomUi. The field gear page is built first on every call: stat rows, loadout
// rows, then the pack or stash grid. When the style locker is open, those lists are cleared and
// the rows of the chosen tab take their place, so the two pages share the same frame lists.
// Nothing in the profile or the customization is changed here.
constexpr int STYLE_LOCKER_PAGE = 1;
constexpr int STYLE_PLAYER_SKINS = 0;
constexpr int STYLE_WEAPON_SKINS = 1;
constexpr int STYLE_COLORS = 2;
constexpr int STYLE_TITLES = 3;
// Indices into SafeRoomUiState::characterStyle.
constexpr std::size_t STYLE_CURSOR = 0;
constexpr std::size_t STYLE_TAB = 1;
constexpr std::size_t STYLE_SKIN_PAGE = 2;
constexpr std::size_t STYLE_WEAPON_PAGE = 3;
constexpr std::size_t STYLE_TITLE_PAGE = 4;
// A negative chosen skin or weapon skin means no choice yet, and the panel falls back to the one
// worn.
constexpr std::size_t STYLE_CHOSEN_SKIN = 5;
constexpr std::size_t STYLE_CHOSEN_WEAPON_SKIN = 6;
constexpr std::size_t STYLE_CHOSEN_TITLE = 7;
constexpr int COLOR_LAYER_COUNT = 10;
// The order must match the colors array in colorOfLayer, since both are indexed by the same layer
// number.
constexpr const char* COLOR_LAYER_NAMES[COLOR_LAYER_COUNT] = {"BODY",   "ARMOR",     "HELMET",  "DETAILS", "VISOR",
                                                              "GLOVES", "BOOTS",     "SHOULDERS", "BACKPACK", "GLOW"};
// Bit 2 of modsMask (1 << 2 = 4), the same slot as AP_KIT_MOD_SLOT; change the two together.
constexpr std::uint8_t AP_KIT_MOD_BIT = 4;
constexpr int AP_KIT_MOD_SLOT = 2;
constexpr int AP_KIT_FLAT_BONUS = 10;
constexpr float AP_KIT_POWER_SHARE = 0.4f;

// Picks a layer's colour by its place in COLOR_LAYER_NAMES. The layer is clamped, so -1 reads the
// body colour and 12 reads the glow colour.
int colorOfLayer(const OnlineCustomizationState& c, int layer) {
    const int colors[COLOR_LAYER_COUNT] = {c.bodyColor,  c.armorColor, c.helmetColor,   c.accentColor,   c.visorColor,
                                           c.gloveColor, c.bootColor,  c.shoulderColor, c.backpackColor, c.glowColor};
    return colors[std::clamp(layer, 0, COLOR_LAYER_COUNT - 1)];
}

// The loadout panel draws a row's value beside its label; the detail carries the same text.
void addGearStatRow(Scene3DGLFrame& frame, const std::string& label, const std::string& text) {
    frame.stationLines.push_back({label, text, text, false, true, false});
}

// Index is the row's place in the whole loadout list: 0 to 2 weapons, 3 to 5 gear, 6 exotic, 7
// shield, 8 melee. The row is highlighted when drag.inventoryCursor holds the same number, so
// reordering rows means renumbering them.
void addLoadoutRow(Scene3DGLFrame& frame, const DragState& drag, const std::string& label, const std::string& text,
                   bool filled, int index) {
    frame.stationLines2.push_back({label, text, text, drag.inventoryCursor == index, true, filled});
}

// The rarity is ignored for an empty slot, so callers may pass whatever the slot still holds.
std::string slotText(bool filled, Rarity rarity) { return filled ? rarityName(rarity) : "EMPTY"; }

}  // namespace

// Writes the gear page in full, then returns unless the locker is open, in which case the locker's
// rows replace it. It appends to the station lists without clearing them first, so the gear page
// relies on a frame whose lists are still empty.
void Game::fillSafeRoomCharacterPanelFrame(Scene3DGLFrame& frame) {
    const Profile& profile = core.profile;
    const OnlineCustomizationState& style = onlineClient.customization;
    const auto& chosen = safeRoomUi.characterStyle;
    const bool locker = safeRoomUi.stationSelection == STYLE_LOCKER_PAGE;

    frame.stationKind = STATION_OPERATIVE_LOCKER;
    frame.stationTitle = "OPERATIVE LOADOUT // FIELD GEAR";
    frame.stationTab = locker ? STYLE_LOCKER_PAGE : 0;
    frame.stationFlags[1] = safeRoomUi.stationPanelFlag;
    frame.stationCursor = core.inventorySelection;

    // Zero is a real choice, so only negative values fall back to the worn skin.
    const int previewSkin = chosen[STYLE_CHOSEN_SKIN] >= 0 ? chosen[STYLE_CHOSEN_SKIN] : style.playerSkinId;
    const int previewWeaponSkin =
        chosen[STYLE_CHOSEN_WEAPON_SKIN] >= 0 ? chosen[STYLE_CHOSEN_WEAPON_SKIN] : style.weaponSkinId;
    if (locker) {
        frame.previewVisible = true;
        frame.previewSkinId = previewSkin;
        frame.previewWeaponSkin = previewWeaponSkin;
        // The weapon kind follows from the skin, so previewing a skin also changes the weapon
        // shown.
        frame.previewWeaponKind = weaponKindOfSkin(previewWeaponSkin);
        frame.previewLook = operativeLookOf(style);
    }

    // Gear figures.
    const VariantStats gearVariants = equippedGearVariantStats();
    addGearStatRow(frame, "DAMAGE REDUCTION", signedPercentText(gearDamageReductionPct(profile, gearVariants)));
    addGearStatRow(frame, "MOVE SPEED", signedPercentText(gearMoveSpeedPct(profile, gearVariants)));
    // The gear lowers the noise: a positive figure is a cut.
    addGearStatRow(frame, "FOOTSTEP NOISE", signedPercentText(-gearNoisePct(profile, gearVariants)));
    // Clamped because the slot indexes the three weapons and is added to ItemType::pistol below,
    // which relies on the three weapon types being consecutive.
    const int slot = std::clamp(core.weaponSlot, 0, 2);
    int activeDamage = 0;
    if (profile.weaponEquipped[static_cast<std::size_t>(slot)]) {
        const LoadoutWeapon& w = profile.weapons[static_cast<std::size_t>(slot)];
        const ItemType type = toItemType(toInt(ItemType::pistol) + slot);
        // Turns the rarity multiplier into a percentage gain, then adds the variant's: a
        // multiplier of 1.25 with a variant of 5 gives 30. Rounding keeps a float slightly under
        // 25 from being cut to 24.
        activeDamage = static_cast<int>(std::lround((rarityDamageMul(rarityTier(w.rarity)) - 1.0f) * 100.0f)) +
                       variantStats(type, w.rarity, w.seed).damagePct;
        if ((w.modsMask & AP_KIT_MOD_BIT) != 0) {
            // The share is cut to a whole number before the flat bonus: a module power of 33 adds
            // 13 + 10 = 23.
            activeDamage += static_cast<int>(AP_KIT_POWER_SHARE * static_cast<float>(installedModulePower(slot, AP_KIT_MOD_SLOT))) +
                            AP_KIT_FLAT_BONUS;
        }
    }
    addGearStatRow(frame, "ACTIVE DAMAGE", signedPercentText(activeDamage));
    const LoadoutModule& melee = profile.melee;
    addGearStatRow(frame, "MELEE",
                   melee.equipped ? std::string(itemShort(melee.type)) + " DMG " +
                                        std::to_string(meleeStats(melee.type, melee.rarity, melee.seed).damage)
                                  : std::string("NONE"));
    const LoadoutModule& shield = profile.shield;
    addGearStatRow(frame, "SHIELD",
                   shield.equipped ? std::string(itemShort(shield.type)) + " " +
                                         std::to_string(static_cast<int>(shieldMaxEnergy()))
                                   : std::string("NONE"));

    // Loadout rows and the item grid.
    static constexpr const char* WEAPON_LABELS[3] = {"PISTOL", "RIFLE", "SHOTGUN"};
    for (int i = 0; i < 3; ++i) {
        const bool filled = profile.weaponEquipped[static_cast<std::size_t>(i)];
        addLoadoutRow(frame, drag, WEAPON_LABELS[i], slotText(filled, profile.weapons[static_cast<std::size_t>(i)].rarity),
                      filled, i);
    }
    static constexpr const char* GEAR_LABELS[3] = {"ARMOR", "HELMET", "UTILITY"};
    for (int i = 0; i < 3; ++i) {
        const LoadoutGear& g = profile.gear[static_cast<std::size_t>(i)];
        addLoadoutRow(frame, drag, GEAR_LABELS[i], slotText(g.equipped, g.rarity), g.equipped, 3 + i);
    }
    const bool exotic = profile.exoticIndex >= 0;
    addLoadoutRow(frame, drag, "EXOTIC", slotText(exotic, profile.exoticRarity), exotic, 6);
    addLoadoutRow(frame, drag, "SHIELD", slotText(shield.equipped, shield.rarity), shield.equipped, 7);
    addLoadoutRow(frame, drag, "MELEE", slotText(melee.equipped, melee.rarity), melee.equipped, 8);
    // The same flag goes into stationFlags[1] above, so the grid and the frame agree on which
    // container is shown.
    const std::vector<ItemStack>& grid = safeRoomUi.stationPanelFlag ? profile.stash : profile.pack;
    frame.stationItems.reserve(grid.size());
    for (std::size_t i = 0; i < grid.size(); ++i) {
        frame.stationItems.push_back(makeSafeRoomPanelItem(grid[i], static_cast<int>(i) == core.inventorySelection));
    }
    frame.stationHint = loadoutPanelHint([this](KeyAction a) { return keyName(a); });
    if (!locker) return;

    // Style locker.
    frame.stationLines.clear();
    frame.stationLines2.clear();
    frame.stationItems.clear();
    frame.stationCursor = chosen[STYLE_CURSOR];
    const int tab = chosen[STYLE_TAB];
    frame.stationNumbers[1] = tab;
    frame.stationHint = "STYLE LOCKER // SELECT // APPLY // COLORS SAVE IMMEDIATELY";

    // One page of a list with a fixed first row; row(k) builds row k (0 is the fixed one).
    auto page = [&](int pageIndex, int entries, auto row) {
        // The tab's page number and page count travel in stationValue and stationValue2; the
        // colour tab below gives stationValue another meaning.
        frame.stationValue = pageIndex;
        frame.stationValue2 = styleLockerPageCount(entries);
        const std::array<int, 2> rows = styleLockerPageRows(pageIndex, entries);
        // The range is half open: rows[1] is the first row that is not drawn.
        for (int k = rows[0]; k < rows[1]; ++k) frame.stationLines.push_back(row(k));
    };

    if (tab == STYLE_PLAYER_SKINS) {
        const auto& owned = style.ownedPlayerSkins;
        page(chosen[STYLE_SKIN_PAGE], static_cast<int>(owned.size()), [&](int k) {
            if (k == 0) return PanelLine3DGL{"DEFAULT", "BASE", "", false, true, false};
            // Row 0 is the fixed default, so owned entries sit one place lower: row 3 shows
            // owned[2].
            const OnlineOwnedCosmetic& s = owned[static_cast<std::size_t>(k - 1)];
            // The two flags differ: the fourth value marks the previewed skin, the last the one
            // actually worn.
            return PanelLine3DGL{s.id == 0 ? std::string("DEFAULT") : rewardSkinName(s.id), cosmeticSourceTag(s.source),
                                 "", s.id == previewSkin, true, s.id == style.playerSkinId};
        });
    } else if (tab == STYLE_WEAPON_SKINS) {
        const auto& owned = style.ownedWeaponSkins;
        page(chosen[STYLE_WEAPON_PAGE], static_cast<int>(owned.size()), [&](int k) {
            if (k == 0) return PanelLine3DGL{"DEFAULT", "BASE WEAPON", "", false, true, false};
            const OnlineOwnedCosmetic& s = owned[static_cast<std::size_t>(k - 1)];
            return PanelLine3DGL{rewardSkinName(s.id),
                                 std::string(weaponWordOfKind(weaponKindOfSkin(s.id))) + " // " + cosmeticSourceTag(s.source),
                                 "", s.id == previewWeaponSkin, true, s.id == style.weaponSkinId};
        });
    } else if (tab == STYLE_COLORS) {
        const int cursor = chosen[STYLE_CURSOR];
        for (int layer = 0; layer < COLOR_LAYER_COUNT; ++layer) {
            // Colours are stored from 0 but shown from 1, so a stored 0 reads COLOR 1.
            frame.stationLines.push_back({COLOR_LAYER_NAMES[layer], "",
                                          "COLOR " + std::to_string(colorOfLayer(style, layer) + 1), cursor == layer, true,
                                          false});
        }
        // Here stationValue carries the colour of the layer under the cursor, not a page number,
        // and the list is always a single page.
        frame.stationValue = colorOfLayer(style, std::clamp(cursor, 0, COLOR_LAYER_COUNT - 1));
        frame.stationValue2 = 1;
    } else if (tab == STYLE_TITLES) {
        const auto& titles = onlineClient.titles;
        const bool anyEquipped = std::any_of(titles.begin(), titles.end(), [](const OnlineTitle& t) { return t.equipped; });
        page(chosen[STYLE_TITLE_PAGE], static_cast<int>(titles.size()), [&](int k) {
            // A chosen title of 0 selects this row, and it counts as worn only while no title is
            // equipped.
            if (k == 0) return PanelLine3DGL{"NO TITLE", "", "", chosen[STYLE_CHOSEN_TITLE] == 0, true, !anyEquipped};
            const OnlineTitle& t = titles[static_cast<std::size_t>(k - 1)];
            return PanelLine3DGL{t.name, "TITLE REWARD", "", t.id == chosen[STYLE_CHOSEN_TITLE], true, t.equipped};
        });
    }
}

}  // namespace vn
