// One control of a screen as the game declares it for a frame: what it is, where it lies on the
// interface canvas, what it says, whether it takes a press and whether it holds the focus, and
// what pressing it does. The screen's rules build the list, the renderer draws it as it is, and
// pointer presses and keys walk the same list, so a control is declared in one place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/canvas_rect.h"

namespace vn {

enum class ControlKind : std::uint8_t {
    button,
    listRow,
    tab,
    pageStep,
    toggle,
    textField,
    // The market's looks: a value that Left and Right step (a press steps it on), a menu card
    // (its title over its detail line), a browse row (item, seller and price columns) and an
    // item row of the sell form and the own listings.
    stepper,
    marketCard,
    listingRow,
    itemRow,
    settingRow,  // a label at the left and its value at the right, changed with Left and Right
    slider,      // a setting row with a level bar on its track; a press on the track sets the level
    itemCell,  // a cell of an item grid: its item is picked up and dragged from it
    keyLine,   // a card's line naming the key that runs it: drawn as its words alone
};

// What a press does, named; the argument says on what.
enum class ControlAction : std::uint8_t {
    none,
    close,              // the screen's CLOSE
    pageStep,           // argument: -1 for PREV, +1 for NEXT
    switchChannel,      // argument: the channel number
    openPlayerCard,     // argument: the player's index in the players list
    openFriendCard,     // argument: the friend's index in the friends list
    openAccessList,     // the friends list's BASE INVITES
    answerAccessRow,    // argument: the request's index in the access list
    toggleReady,
    acceptPartyInvite,  // argument: the invite's index
    visitPartyLeader,
    leaveParty,
    // The market menu, browse, sell form, own listings and the safe room's dropbox.
    openMarketScreen,    // argument: the screen's number
    stepMarketCategory,  // the steppers run with the step asked: +1 on a press, -1 or +1 by key
    stepMarketSort,
    stepMarketRarity,
    chooseListing,  // argument: the listing's index among those sent
    buyListing,
    chooseSellItem,  // argument: the item's index in the inventory
    stepSellPrice,
    stepSellHours,
    listSellItem,
    chooseOwnListing,  // argument: the listing's index in the own listings
    cancelOwnListing,
    claimDelivery,  // argument: the delivery's index in the dropbox
    // Continue run, settings and its pages, credits, pause, the warnings and the two cards.
    continueRun,
    openMenuScreen,     // argument: the screen's number
    stepSetting,        // argument: the setting it steps (SettingField)
    setVolume,          // argument: the volume it sets (VolumeChannel)
    captureKey,         // argument: the key action to bind
    resetKeys,
    resumePlay,
    leavePlace,
    quitGame,
    beginNewRun,
    confirmLeave,
    playerCardAction,   // argument: the PlayerCardAction
    friendCardAction,   // argument: the FriendCardAction
    // The safe room's overlays: channels, records, the shop and the PvP arena. Their rows, PREV,
    // NEXT and CLOSE take switchChannel, pageStep and close above.
    chooseAchievement,   // argument: the achievement's index
    claimAchievement,    // argument: the chosen achievement's index
    claimSessionEvent,   // the first community event's box
    equipTitle,          // argument: the title's index
    showShopTab,         // argument: SHOP_TAB_REQUISITION or SHOP_TAB_CREDITS
    chooseShopOffer,     // argument: the offer's index
    buyShopOffer,        // argument: the chosen offer's index
    buyCreditPackage,    // argument: the package's index
    choosePvpMode,       // argument: PVP_MODE_DEATHMATCH or PVP_MODE_CTF
    toggleRankedQueue,
    joinOrLeavePvpQueue,
    // The station panels: the upgrade grid, the fabricator
    upgradeModule,       // argument: the module
    expandSafeRoom,      // the upgrade grid's room-expansion bar
    showFabricatorBook,  // argument: 0 for the standard book, 1 for the lunar one
    showLunarPage,       // argument: the lunar book's page
    craftRecipe,         // argument: the standard recipe's index
    craftLunarRecipe,    // argument: the lunar recipe's index
    // The mission panels: the skill tree.
    selectSkillTree,    // argument: the tree
    selectSkillEntry,   // argument: the entry, 0..8 a skill row, 9 and 10 a major card, 11 the respec
    confirmSkillEntry,  // argument: the selected entry
    // The mission panels: the field pack.
    useRunPackItem,  // argument: the cell
    // The title, the account screen, the operative bay and its create form, the online hub.
    playOnline,
    playOffline,
    openSettings,
    openCredits,
    editText,  // a text field: typed into, not run; argument: the MenuTextField it edits
    toggleRememberEmail,
    logIn,
    openRegistration,
    enterWithOperative,
    stepOperative,  // argument: -1 for PREV, +1 for NEXT
    newOperative,
    deleteOperative,
    openSlotStore,
    createOperative,
    cancelCreate,
    backToLogin,
    cycleChatScope,
    sendChat,
    openSafeRoomMenu,
    openChannels,
    openPlayers,
    openFriends,
    openParty,
    deploy,
    logOut,
    // The online safe-room menu; its BACK takes close above.
    enterOwnSafeRoom,
    openSafeRoomScreen,  // argument: the screen's number (dropbox, secure storage, workbench, market)
    // The safe room's social and party overlays. Their CLOSE and X take close, READY toggleReady,
    // LEAVE leaveParty and an invite's row acceptPartyInvite above.
    showSocialTab,     // argument: SOCIAL_TAB_FRIENDS or SOCIAL_TAB_PLAYERS
    chooseSocialRow,   // argument: the row's index in the tab's list
    socialAction,      // argument: the SocialButtonAction, on the row under the tab's cursor
    visitPartyMember,  // argument: the member's index
    answerPartyInvite,  // the invite card's buttons; argument: 1 ACCEPT, 0 DECLINE, on the first invite
    leaveReturnSummary,  // the return summary's CONTINUE
    // The safe room's top bar, the in-world chat panel and the style locker. The chat's scope label
    // takes cycleChatScope and the locker's < PREV and NEXT > pageStep above.
    pressTopBarButton,  // argument: the button's panel id, as in TOP_BAR_BUTTONS
    unfoldChat,         // the folded chat's bar
    foldChat,           // the chat's X
    openChatEntry,      // the chat's entry field
    addChatEmoji,       // argument: the quick emoji
    showStyleTab,       // argument: STYLE_TAB_*
    chooseStyleCard,    // argument: the card's cell on the page
    equipStyle,
    unequipStyle,
    chooseColorLayer,   // argument: the colour layer
    paintColorLayer,    // argument: the palette swatch
    // The online secure storage and workbench screens. Their "<" and ">" take pageStep above.
    choosePackItem,     // argument: the item's place in the field pack's list
    chooseStashItem,    // argument: the item's place in the whole stash list
    buyStashPage,
    moveStorageItem,    // the chosen item, to the other side
    chooseSalvageItem,  // argument: the item's index in the inventory
    salvageChosenItem,
    // The safe room's builder panel and its expansion question, and the deployment map. The
    // builder's CLOSE takes close above.
    chooseBuilderTool,      // argument: the tool
    chooseFloorColor,       // argument: the colour's swatch
    chooseBuilderModule,    // argument: the module
    chooseDecorRow,         // argument: the row in the decor stock
    startBuilderPlacement,  // the preview's button: place the decor, move the module or the picked decor
    rotateBuilderPiece,
    stepBuilderSnap,
    removePickedDecor,
    answerExpansion,         // argument: 1 YES, 0 NO
    chooseDeployWorld,       // argument: the world
    chooseDeployDifficulty,  // argument: the difficulty
    deploySelectedWorld,     // deploys to the selected world, or unlocks its route
    // The mission's cards and the arena scoreboard.
    giveUpDowned,     // the downed card's key: give up and go home (twice in a co-op mission)
    retryHomeTrip,    // the failed trip home's key: try the way back again
    closeScoreboard,  // the scoreboard's foot: let the board go
    // The research station and the workbench panels in the room. Their PREV and NEXT take
    // pageStep above.
    showResearchTab,         // argument: the tab (experiment, reverse engineer, archive)
    showResearchSide,        // argument: 0 for the field pack, 1 for the stash
    chooseResearchItem,      // argument: the item's cell
    runExperiment,
    reverseEngineerItem,     // the chosen item
    chooseArchiveBlueprint,  // argument: the blueprint's index
    chooseWorkbenchWeapon,   // argument: the weapon slot
    showWorkbenchSide,       // argument: 0 for the field pack, 1 for the stash
    showWorkbenchBlueprints,
    showWorkbenchGear,
    chooseModSlot,           // argument: the mod slot
    chooseWorkbenchItem,     // argument: the item's cell
    salvageWorkbenchItem,    // the chosen item
    chooseWorkbenchBlueprint,  // argument: the blueprint's index
    craftChosenBlueprint,
    // The character panel's loadout page and the secure locker. Their boxes and cells are dragged
    // from too, by the drag rules.
    showCharacterPage,   // argument: CHARACTER_PAGE_LOADOUT or CHARACTER_PAGE_STYLE
    showGearSide,        // argument: GEAR_SIDE_PACK or GEAR_SIDE_STASH
    chooseEquipmentBox,  // argument: the box
    choosePackCell,      // argument: the field pack's cell
    chooseStashCell,     // argument: the stash's cell
};

struct UiControl {
    ControlKind kind = ControlKind::button;
    CanvasRect box{};
    std::string label;
    // A list row's value and detail columns, and whether its detail is lit (online, current, ready).
    std::string value;
    std::string detail;
    bool detailLit = false;
    bool enabled = true;
    bool selected = false;
    ControlAction action = ControlAction::none;
    std::int64_t argument = 0;
    // A row picked for the screen's action (the listing to buy, the item to sell): drawn lit.
    bool chosen = false;
    // A card's further words under its detail: an upgrade tile's state ("READY TO UPGRADE").
    std::string note;
    // A slider's track, which takes presses too (its foot lies below the row), and its level 0..100.
    CanvasRect track{};
    int level = 0;
    // A text field's text is shown as one "*" a character.
    bool masked = false;
    // Its request is out: drawn as working, and a press sends nothing until the answer is in.
    bool pending = false;
    // Another request out on the channel its action needs: it takes no press, and a press says
    // these words.
    std::string refusal;
};

using ControlList = std::vector<UiControl>;

}  // namespace vn
