// The character station's panel: field gear (stat rows, loadout rows and the item grid) on its
// first page, the style locker with its operative preview on the second.
#include <algorithm>
#include <cmath>

#include "core/item_variants.h"
#include "core/items.h"
#include "game/game.h"
#include "game/room/operative_look_game.h"
#include "game/inventory/gear_controls_game.h"
#include "game/inventory/gear_controls.h"
#include "game/rules/screens/key_hints.h"
#include "game/rules/safe_room/online_entry_style.h"
#include "game/room/room_hud_controls.h"
#include "game/rules/items/skins.h"
#include "game/rules/safe_room/safe_room_frame_rules.h"
#include "game/rules/combat/weapons.h"
#include "game/room/style_locker_requests_game.h"

namespace vn {

namespace {

// Any other station selection shows the gear page.
constexpr int STYLE_LOCKER_PAGE = 1;
constexpr int STYLE_PLAYER_SKINS = 0;
constexpr int STYLE_WEAPON_SKINS = 1;
constexpr int STYLE_COLORS = 2;
constexpr int STYLE_TITLES = 3;
// Indices into SafeRoomUiState::characterStyle.
constexpr std::size_t STYLE_CURSOR = 0;
// Holds one of the STYLE_* tab values above. Each card tab keeps its own page number in the slots
// below, so changing tabs does not lose the page.
constexpr std::size_t STYLE_TAB = 1;
constexpr std::size_t STYLE_SKIN_PAGE = 2;
constexpr std::size_t STYLE_WEAPON_PAGE = 3;
constexpr std::size_t STYLE_TITLE_PAGE = 4;
// For this and the weapon skin a negative value means nothing is being tried on, and the worn skin
// is used instead. Zero is a real choice, the default look.
constexpr std::size_t STYLE_CHOSEN_SKIN = 5;
constexpr std::size_t STYLE_CHOSEN_WEAPON_SKIN = 6;
constexpr std::size_t STYLE_CHOSEN_TITLE = 7;
constexpr int COLOR_LAYER_COUNT = STYLE_COLOR_SLOTS;
// The bit of module slot 2, 1 << 2 = 4, so it must change together with AP_KIT_MOD_SLOT.
constexpr std::uint8_t AP_KIT_MOD_BIT = 4;
constexpr int AP_KIT_MOD_SLOT = 2;
constexpr int AP_KIT_FLAT_BONUS = 10;
constexpr float AP_KIT_POWER_SHARE = 0.4f;

int colorOfLayer(const OnlineCustomizationState& c, int layer) {
    // The clamp lets a cursor outside the layers read the nearest layer's colour instead of
    // running past the array.
    return styleColorsOf(c)[static_cast<std::size_t>(std::clamp(layer, 0, COLOR_LAYER_COUNT - 1))];
}

// The loadout panel draws a row's value beside its label; the detail carries the same text.
void addGearStatRow(Scene3DGLFrame& frame, const std::string& label, const std::string& text) {
    frame.stationLines.push_back({label, text, text, false, true, false});
}

// A tab of cards: the page asked for and how many owned entries the grid pages through.
struct StyleGridPage {
    int page = 0;
    // Owned entries only: the fixed first card is not counted, which is why grid row k shows entry
    // k - 1.
    int entries = 0;
};
// The colours tab has no cards to page through and gets page 0 with no entries.
StyleGridPage styleGridPage(const OnlineClient& client, const std::array<std::int32_t, 8>& chosen, int tab) {
    const OnlineCustomizationState& style = client.customization;
    switch (tab) {
        case STYLE_PLAYER_SKINS: return {chosen[STYLE_SKIN_PAGE], static_cast<int>(style.ownedPlayerSkins.size())};
        case STYLE_WEAPON_SKINS: return {chosen[STYLE_WEAPON_PAGE], static_cast<int>(style.ownedWeaponSkins.size())};
        case STYLE_TITLES: return {chosen[STYLE_TITLE_PAGE], static_cast<int>(client.titles.size())};
        default: return {};
    }
}

}  // namespace

// Fills the gear page first whichever page is shown; the locker then clears the lines and items
// and puts its own hint and controls in the frame. The early return between the two parts ends the
// gear page, so anything both pages need must be set before it.
void Game::fillSafeRoomCharacterPanelFrame(Scene3DGLFrame& frame) {
    const Profile& profile = core.profile;
    const OnlineCustomizationState& style = onlineClient.customization;
    const auto& chosen = safeRoomUi.characterStyle;
    const bool locker = safeRoomUi.stationSelection == STYLE_LOCKER_PAGE;

    frame.stationKind = STATION_OPERATIVE_LOCKER;
    frame.stationTitle = "OPERATIVE LOADOUT // FIELD GEAR";
    frame.stationTab = locker ? STYLE_LOCKER_PAGE : 0;

    // Compared with >= 0 because trying on skin 0, the default, must win over the worn skin.
    const int previewSkin = chosen[STYLE_CHOSEN_SKIN] >= 0 ? chosen[STYLE_CHOSEN_SKIN] : style.playerSkinId;
    const int previewWeaponSkin =
        chosen[STYLE_CHOSEN_WEAPON_SKIN] >= 0 ? chosen[STYLE_CHOSEN_WEAPON_SKIN] : style.weaponSkinId;
    if (locker) {
        frame.previewVisible = true;
        frame.previewSkinId = previewSkin;
        frame.previewWeaponSkin = previewWeaponSkin;
        // The weapon in the preview follows from the skin, so trying on a skin also shows the
        // weapon kind it belongs to.
        frame.previewWeaponKind = weaponKindOfSkin(previewWeaponSkin);
        frame.previewLook = operativeLookOf(style);
    }

    // Gear figures.
    const VariantStats gearVariants = equippedGearVariantStats();
    addGearStatRow(frame, "DAMAGE REDUCTION", signedPercentText(gearDamageReductionPct(profile, gearVariants)));
    addGearStatRow(frame, "MOVE SPEED", signedPercentText(gearMoveSpeedPct(profile, gearVariants)));
    // The gear lowers the noise: a positive figure is a cut.
    addGearStatRow(frame, "FOOTSTEP NOISE", signedPercentText(-gearNoisePct(profile, gearVariants)));
    // The clamp keeps the index within the three weapon slots, as the arrays below and the item
    // type are both reached through it.
    const int slot = std::clamp(core.weaponSlot, 0, 2);
    // Stays 0 when the active slot is empty, and the row is still shown.
    int activeDamage = 0;
    if (profile.weaponEquipped[static_cast<std::size_t>(slot)]) {
        const LoadoutWeapon& w = profile.weapons[static_cast<std::size_t>(slot)];
        // Counts on from the pistol, so the item types of the three weapons must stay consecutive
        // and in slot order.
        const ItemType type = toItemType(toInt(ItemType::pistol) + slot);
        // The rarity's multiplier becomes a percentage over the base and the variant's own
        // percentage is added: a multiplier of 1.25 gives 25, and a variant of 5 makes it 30.
        activeDamage = static_cast<int>(std::lround((rarityDamageMul(rarityTier(w.rarity)) - 1.0f) * 100.0f)) +
                       variantStats(type, w.rarity, w.seed).damagePct;
        if ((w.modsMask & AP_KIT_MOD_BIT) != 0) {
            // The share of the module's power is cut to a whole number before the flat bonus:
            // power 24 gives 9.6, so 9, and 19 in all.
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

    // The tabs, and on the loadout page the sides, the equipment boxes and the item cells.
    frame.stationControls = characterPanelControls(packViewOf(*this));
    // The panel flag picks the stash over the pack. The pictures are added in the stacks' own
    // order, one for each stack.
    const std::vector<ItemStack>& grid = safeRoomUi.stationPanelFlag ? profile.stash : profile.pack;
    frame.stationItems.reserve(grid.size());
    // The cells' pictures; their controls say which cell is chosen.
    for (const ItemStack& stack : grid) frame.stationItems.push_back(makeSafeRoomPanelItem(stack));
    frame.stationHint = loadoutPanelHint([this](KeyAction a) { return keyName(a); });
    if (!locker) return;

    // Style locker.
    frame.stationLines.clear();
    frame.stationItems.clear();
    const int tab = chosen[STYLE_TAB];
    frame.stationNumbers[1] = tab;
    frame.stationHint = "STYLE LOCKER // SELECT // APPLY // COLORS SAVE IMMEDIATELY";

    frame.styleLockerControls = styleLockerControls(roomContextOf(*this));
    // The page line under the cards; the colours tab shows the chosen layer's swatch instead.
    if (tab == STYLE_COLORS) {
        // The same two fields mean different things by tab: here a colour's index and a fixed 1,
        // on the card tabs the page and the page count.
        frame.stationValue = colorOfLayer(style, std::clamp(chosen[STYLE_CURSOR], 0, COLOR_LAYER_COUNT - 1));
        frame.stationValue2 = 1;
    } else if (tab == STYLE_PLAYER_SKINS || tab == STYLE_WEAPON_SKINS || tab == STYLE_TITLES) {
        const StyleGridPage grid = styleGridPage(onlineClient, safeRoomUi.characterStyle, tab);
        frame.stationValue = grid.page;
        frame.stationValue2 = styleLockerPageCount(grid.entries);
    }
}

// The tab's cards on the page shown, each chosen and worn as the locker stands: a fixed first card
// (the default, or no title), then the owned ones. The keys' focus counts the page tabs first.
ControlList styleLockerControls(const RoomContext& room) {
    const OnlineCustomizationState& style = room.desk.client.customization;
    const auto& chosen = room.safeRoomUi.characterStyle;
    const int tab = chosen[STYLE_TAB];
    // The same fallback as in the panel's frame, so the card marked chosen is the look the preview
    // wears. The two must change together.
    const int previewSkin = chosen[STYLE_CHOSEN_SKIN] >= 0 ? chosen[STYLE_CHOSEN_SKIN] : style.playerSkinId;
    const int previewWeaponSkin =
        chosen[STYLE_CHOSEN_WEAPON_SKIN] >= 0 ? chosen[STYLE_CHOSEN_WEAPON_SKIN] : style.weaponSkinId;
    StyleLockerState state;
    state.tab = tab;
    std::vector<StyleCard> cards;
    std::vector<std::string> layerColors;
    const StyleGridPage grid = styleGridPage(room.desk.client, chosen, tab);
    state.page = grid.page;
    state.pages = styleLockerPageCount(grid.entries);
    // A half-open range of grid rows: rows[0] is the first one shown and rows[1] is one past the
    // last.
    const std::array<int, 2> rows = styleLockerPageRows(grid.page, grid.entries);
    state.firstEntry = rows[0];
    for (int k = rows[0]; k < rows[1]; ++k) {
        if (tab == STYLE_PLAYER_SKINS) {
            // Row 0 is the fixed card, so it turns up only when the page's range starts at 0.
            if (k == 0) {
                // The default look is chosen and worn as an owned one is: skin id 0.
                cards.push_back({"DEFAULT", "BASE", previewSkin == 0, style.playerSkinId == 0});
                continue;
            }
            // The fixed card takes row 0, so row 3 reads owned entry 2.
            const OnlineOwnedCosmetic& s = style.ownedPlayerSkins[static_cast<std::size_t>(k - 1)];
            // The third field compares with the skin being tried on, the fourth with the one worn,
            // so two different cards can carry the marks at once.
            cards.push_back({s.id == 0 ? std::string("DEFAULT") : rewardSkinName(s.id), cosmeticSourceTag(s.source),
                             s.id == previewSkin, s.id == style.playerSkinId});
        } else if (tab == STYLE_WEAPON_SKINS) {
            if (k == 0) {
                cards.push_back({"DEFAULT", "BASE WEAPON", previewWeaponSkin == 0, style.weaponSkinId == 0});
                continue;
            }
            const OnlineOwnedCosmetic& s = style.ownedWeaponSkins[static_cast<std::size_t>(k - 1)];
            cards.push_back({rewardSkinName(s.id),
                             std::string(weaponWordOfKind(weaponKindOfSkin(s.id))) + " // " + cosmeticSourceTag(s.source),
                             s.id == previewWeaponSkin, s.id == style.weaponSkinId});
        } else if (tab == STYLE_TITLES) {
            const auto& titles = room.desk.client.titles;
            if (k == 0) {
                // No title has an entry of its own for being bare, so this card counts as worn
                // when none of the owned titles is equipped.
                const bool anyWorn = std::any_of(titles.begin(), titles.end(), [](const OnlineTitle& t) { return t.equipped; });
                // Unlike the skins, a negative choice does not fall back to the worn title: only 0
                // marks this card chosen.
                cards.push_back({"NO TITLE", "", chosen[STYLE_CHOSEN_TITLE] == 0, !anyWorn});
                continue;
            }
            const OnlineTitle& t = titles[static_cast<std::size_t>(k - 1)];
            cards.push_back({t.name, "TITLE REWARD", t.id == chosen[STYLE_CHOSEN_TITLE], t.equipped});
        }
    }
    if (tab == STYLE_COLORS) {
        for (int layer = 0; layer < COLOR_LAYER_COUNT; ++layer) {
            // Colours are stored from 0 and shown from 1, so index 0 reads COLOR 1.
            layerColors.push_back("COLOR " + std::to_string(colorOfLayer(style, layer) + 1));
        }
        state.colorLayer = chosen[STYLE_CURSOR];
        state.layerColor = colorOfLayer(style, std::clamp(state.colorLayer, 0, COLOR_LAYER_COUNT - 1));
    }
    state.cards = cards;
    state.layerColors = layerColors;
    // Takes the page tabs off the focus: the first control after them becomes 0, and a focus on a
    // page tab turns negative, which is no index in this list.
    state.focus = room.safeRoomUi.panelFocus - CHARACTER_PAGE_TABS;
    // The argument's type picks the overload that lays out a StyleLockerState, so this is not a
    // call to itself.
    ControlList controls = vn::styleLockerControls(state);
    // Done last, since it marks controls in the finished list.
    markStylePending(room.desk, controls);
    return controls;
}

}  // namespace vn
