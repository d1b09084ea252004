// One control of a screen as the game declares it for a frame: what it is, where it lies on the
// interface canvas, what it says, whether it takes a press and whether it holds the focus, and
// what pressing it does. The screen's rules build the list, the renderer draws it as it is, and
// pointer presses and keys walk the same list, so a control is declared in one place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/canvas_rect.h"
#include "core/wait_channel.h"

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

// Every action a control may take, named (the argument says on what), with the channel of the
// table of waits its request holds (NONE for one that asks nothing). Declared once here: the enum
// and channelOfAction both read this list, so a new action cannot be pressed while its channel
// is busy for want of a second list.
#define VN_CONTROL_ACTIONS(X) \
    X(none, NONE)                                                                                                      \
    X(close, NONE) /* the screen's CLOSE */                                                                            \
    X(pageStep, NONE) /* argument: -1 for PREV, +1 for NEXT */                                                         \
    X(switchChannel, social) /* argument: the channel number */                                                        \
    X(openPlayerCard, NONE) /* argument: the player's index in the players list */                                     \
    X(openFriendCard, NONE) /* argument: the friend's index in the friends list */                                     \
    X(openAccessList, NONE) /* the friends list's BASE INVITES */                                                      \
    X(answerAccessRow, social) /* argument: the request's index in the access list */                                  \
    X(toggleReady, social)                                                                                             \
    X(acceptPartyInvite, social) /* argument: the invite's index */                                                    \
    X(visitPartyLeader, visit)                                                                                         \
    X(leaveParty, social)                                                                                              \
    /* The market menu, browse, sell form, own listings and the safe room's dropbox: the market */                     \
    /* declares its own actions (MarketAction), each carried as a control's code under one of these */                 \
    /* two as its channel says. */                                                                                     \
    X(marketRequest, market) /* a market press that asks the service */                                                \
    X(marketChoice, NONE) /* a market press the game answers itself: a row chosen, a price stepped */                  \
    /* Continue run, settings and its pages, credits, pause, the warnings and the two cards. */                        \
    X(continueRun, NONE)                                                                                               \
    X(openMenuScreen, NONE) /* argument: the screen's number */                                                        \
    X(stepSetting, NONE) /* argument: the setting it steps (SettingField) */                                           \
    X(setVolume, NONE) /* argument: the volume it sets (VolumeChannel) */                                              \
    X(captureKey, NONE) /* argument: the key action to bind */                                                         \
    X(resetKeys, NONE)                                                                                                 \
    X(resumePlay, NONE)                                                                                                \
    X(leavePlace, leave)                                                                                               \
    X(quitGame, NONE)                                                                                                  \
    X(beginNewRun, NONE)                                                                                               \
    X(confirmLeave, NONE)                                                                                              \
    X(playerCardAction, social) /* argument: the PlayerCardAction */                                                   \
    X(friendCardAction, social) /* argument: the FriendCardAction */                                                   \
    /* The safe room's overlays: channels, records, the shop and the PvP arena. Their rows, PREV, */                   \
    /* NEXT and CLOSE take switchChannel, pageStep and close above. */                                                 \
    X(chooseAchievement, NONE) /* argument: the achievement's index */                                                 \
    X(claimAchievement, room) /* argument: the chosen achievement's index */                                           \
    X(claimSessionEvent, room) /* the first community event's box */                                                   \
    X(equipTitle, room) /* argument: the title's index */                                                              \
    X(showShopTab, NONE) /* argument: SHOP_TAB_REQUISITION or SHOP_TAB_CREDITS */                                      \
    X(chooseShopOffer, NONE) /* argument: the offer's index */                                                         \
    X(buyShopOffer, room) /* argument: the chosen offer's index */                                                     \
    X(buyCreditPackage, room) /* argument: the package's index */                                                      \
    X(choosePvpMode, NONE) /* argument: PVP_MODE_DEATHMATCH or PVP_MODE_CTF */                                         \
    X(toggleRankedQueue, NONE)                                                                                         \
    X(joinOrLeavePvpQueue, arena)                                                                                      \
    /* The station panels: the upgrade grid, the fabricator */                                                         \
    X(upgradeModule, room) /* argument: the module */                                                                  \
    X(expandSafeRoom, room) /* the upgrade grid's room-expansion bar */                                                \
    X(showFabricatorBook, NONE) /* argument: 0 for the standard book, 1 for the lunar one */                           \
    X(showLunarPage, NONE) /* argument: the lunar book's page */                                                       \
    X(craftRecipe, room) /* argument: the standard recipe's index */                                                   \
    X(craftLunarRecipe, room) /* argument: the lunar recipe's index */                                                 \
    /* The mission panels: the skill tree. */                                                                          \
    X(selectSkillTree, NONE) /* argument: the tree */                                                                  \
    X(selectSkillEntry, NONE) /* argument: the entry, 0..8 a skill row, 9 and 10 a major card, 11 the respec */        \
    /* A skill bought while the respec is out would be built on the ranks the respec clears. */                        \
    X(confirmSkillEntry, respec) /* argument: the selected entry */                                                    \
    /* The mission panels: the field pack. */                                                                          \
    X(useRunPackItem, NONE) /* argument: the cell */                                                                   \
    /* The title, the account screen, the operative bay and its create form, the online hub. */                        \
    X(playOnline, NONE)                                                                                                \
    X(playOffline, NONE)                                                                                               \
    X(openSettings, NONE)                                                                                              \
    X(openCredits, NONE)                                                                                               \
    X(editText, NONE) /* a text field: typed into, not run; argument: the MenuTextField it edits */                    \
    X(toggleRememberEmail, NONE)                                                                                       \
    X(logIn, entry)                                                                                                    \
    X(openRegistration, NONE)                                                                                          \
    X(enterWithOperative, entry)                                                                                       \
    /* The bay waits for its entry; Esc is the way out where leaving is safe. */                                       \
    X(stepOperative, entry) /* argument: -1 for PREV, +1 for NEXT */                                                   \
    X(newOperative, entry)                                                                                             \
    X(deleteOperative, entry)                                                                                          \
    X(openSlotStore, entry)                                                                                            \
    X(createOperative, entry)                                                                                          \
    X(cancelCreate, entry)                                                                                             \
    X(backToLogin, entry)                                                                                              \
    X(cycleChatScope, NONE)                                                                                            \
    X(sendChat, NONE)                                                                                                  \
    X(openSafeRoomMenu, NONE)                                                                                          \
    X(openChannels, NONE)                                                                                              \
    X(openPlayers, NONE)                                                                                               \
    X(openFriends, NONE)                                                                                               \
    X(openParty, NONE)                                                                                                 \
    X(deploy, entry)                                                                                                   \
    X(logOut, leave)                                                                                                   \
    /* The online safe-room menu; its BACK takes close above. */                                                       \
    X(enterOwnSafeRoom, NONE)                                                                                          \
    X(openSafeRoomScreen, NONE) /* argument: the screen's number (dropbox, secure storage, workbench, market) */       \
    /* The safe room's social and party overlays. Their CLOSE and X take close, READY toggleReady, */                  \
    /* LEAVE leaveParty and an invite's row acceptPartyInvite above. */                                                \
    X(showSocialTab, NONE) /* argument: SOCIAL_TAB_FRIENDS or SOCIAL_TAB_PLAYERS */                                    \
    X(chooseSocialRow, NONE) /* argument: the row's index in the tab's list */                                         \
    X(socialAction, social) /* argument: the SocialButtonAction, on the row under the tab's cursor */                  \
    X(visitPartyMember, visit) /* argument: the member's index */                                                      \
    X(answerPartyInvite, social) /* the invite card's buttons; argument: 1 ACCEPT, 0 DECLINE, on the first invite */   \
    X(leaveReturnSummary, NONE) /* the return summary's CONTINUE */                                                    \
    /* The safe room's top bar, the in-world chat panel and the style locker. The chat's scope label */                \
    /* takes cycleChatScope and the locker's < PREV and NEXT > pageStep above. */                                      \
    X(pressTopBarButton, NONE) /* argument: the button's panel id, as in TOP_BAR_BUTTONS */                            \
    X(unfoldChat, NONE) /* the folded chat's bar */                                                                    \
    X(foldChat, NONE) /* the chat's X */                                                                               \
    X(openChatEntry, NONE) /* the chat's entry field */                                                                \
    X(addChatEmoji, NONE) /* argument: the quick emoji */                                                              \
    X(showStyleTab, NONE) /* argument: STYLE_TAB_* */                                                                  \
    X(chooseStyleCard, NONE) /* argument: the card's cell on the page */                                               \
    X(equipStyle, style)                                                                                               \
    X(unequipStyle, style)                                                                                             \
    X(chooseColorLayer, NONE) /* argument: the colour layer */                                                         \
    X(paintColorLayer, NONE) /* argument: the palette swatch */                                                        \
    /* The online secure storage and workbench screens. Their "<" and ">" take pageStep above. */                      \
    X(choosePackItem, NONE) /* argument: the item's place in the field pack's list */                                  \
    X(chooseStashItem, NONE) /* argument: the item's place in the whole stash list */                                  \
    X(buyStashPage, market)                                                                                            \
    X(moveStorageItem, market) /* the chosen item, to the other side */                                                \
    X(chooseSalvageItem, NONE) /* argument: the item's index in the inventory */                                       \
    X(salvageChosenItem, market)                                                                                       \
    /* The safe room's builder panel and its expansion question, and the deployment map. The */                        \
    /* builder's CLOSE takes close above. */                                                                           \
    X(chooseBuilderTool, NONE) /* argument: the tool */                                                                \
    X(chooseFloorColor, NONE) /* argument: the colour's swatch */                                                      \
    X(chooseBuilderModule, NONE) /* argument: the module */                                                            \
    X(chooseDecorRow, NONE) /* argument: the row in the decor stock */                                                 \
    X(startBuilderPlacement, builder) /* the preview's button: place the decor, move the module or the picked decor */ \
    X(rotateBuilderPiece, NONE)                                                                                        \
    X(stepBuilderSnap, NONE)                                                                                           \
    X(removePickedDecor, builder)                                                                                      \
    X(answerExpansion, builder) /* argument: 1 YES, 0 NO; YES is the builder's save of the new room */                 \
    X(chooseDeployWorld, NONE) /* argument: the world */                                                               \
    X(chooseDeployDifficulty, NONE) /* argument: the difficulty */                                                     \
    X(deploySelectedWorld, NONE) /* deploys to the selected world, or unlocks its route */                             \
    /* The mission's cards and the arena scoreboard. */                                                                \
    X(giveUpDowned, mission) /* the downed card's key: give up and go home (twice in a co-op mission) */               \
    X(retryHomeTrip, mission) /* the failed trip home's key: try the way back again */                                 \
    X(closeScoreboard, NONE) /* the scoreboard's foot: let the board go */                                             \
    /* The research station and the workbench panels in the room. Their PREV and NEXT take */                          \
    /* pageStep above. */                                                                                              \
    X(showResearchTab, NONE) /* argument: the tab (experiment, reverse engineer, archive) */                           \
    X(showResearchSide, NONE) /* argument: 0 for the field pack, 1 for the stash */                                    \
    X(chooseResearchItem, NONE) /* argument: the item's cell */                                                        \
    X(runExperiment, room)                                                                                             \
    X(reverseEngineerItem, room) /* the chosen item */                                                                 \
    X(chooseArchiveBlueprint, NONE) /* argument: the blueprint's index */                                              \
    X(chooseWorkbenchWeapon, NONE) /* argument: the weapon slot */                                                     \
    X(showWorkbenchSide, NONE) /* argument: 0 for the field pack, 1 for the stash */                                   \
    X(showWorkbenchBlueprints, NONE)                                                                                   \
    X(showWorkbenchGear, NONE)                                                                                         \
    X(chooseModSlot, NONE) /* argument: the mod slot */                                                                \
    X(chooseWorkbenchItem, NONE) /* argument: the item's cell */                                                       \
    X(salvageWorkbenchItem, room) /* the chosen item */                                                                \
    X(chooseWorkbenchBlueprint, NONE) /* argument: the blueprint's index */                                            \
    X(craftChosenBlueprint, room)                                                                                      \
    /* The character panel's loadout page and the secure locker. Their boxes and cells are dragged */                  \
    /* from too, by the drag rules. */                                                                                 \
    X(showCharacterPage, NONE) /* argument: CHARACTER_PAGE_LOADOUT or CHARACTER_PAGE_STYLE */                          \
    X(showGearSide, NONE) /* argument: GEAR_SIDE_PACK or GEAR_SIDE_STASH */                                            \
    X(chooseEquipmentBox, NONE) /* argument: the box */                                                                \
    X(choosePackCell, NONE) /* argument: the field pack's cell */                                                      \
    X(chooseStashCell, NONE) /* argument: the stash's cell */

enum class ControlAction : std::uint8_t {
#define VN_ACTION_NAME(name, channel) name,
    VN_CONTROL_ACTIONS(VN_ACTION_NAME)
#undef VN_ACTION_NAME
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
    // A text field's caret, in characters before the end of its text: 0 at the end.
    int caretBack = 0;
    // Its request is out: drawn as working, and a press sends nothing until the answer is in.
    bool pending = false;
    // Another request out on the channel its action needs: it takes no press, and a press says
    // these words.
    std::string refusal;
    // A family's own action, under the one value of ControlAction the family's actions are
    // carried as (the market's MarketAction): a control is the same as another when its action,
    // code and argument are.
    std::uint8_t code = 0;
    // A press spends (scrap, an item), as the family declares its own action.
    bool spends = false;
};

using ControlList = std::vector<UiControl>;

}  // namespace vn
