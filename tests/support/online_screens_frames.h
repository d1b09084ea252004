// Interface frames with every part filled in, one per front-end and online screen (plus the
// variants that change a screen's layout), shared by the display tests and the review shots.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/grid_layout.h"
#include "core/hud_layout.h"
#include "front_screen_frames.h"
#include "list_screen_frames.h"
#include "market_screen_frames.h"
#include "menu_screen_frames.h"
#include "render/ui_frame.h"

namespace vn::test {

// Only title, rarity, icon and count vary. The stat line is the same for whatever item is made, an
// empty slot included, and a count left out is 1.
inline UiItem3DGL screenItem(const std::string& title, int rarity, int icon, int count = 1) {
    UiItem3DGL it;
    it.title = title;
    it.line = "DMG 24 // RPM 540 // MAG 30";
    it.rarity = rarity;
    it.icon = icon;
    it.count = count;
    return it;
}

// A grid's item cells as the storage and workbench screens declare them: cell i names item
// `arguments[i]`, the one naming `chosen` is marked chosen.
inline void addItemCells(ControlList& out, const GridLayout& grid, ControlAction action,
                         const std::vector<int>& arguments, int chosen = -1) {
    // Stops at whichever runs out first, the arguments or the grid's cells, so gridCellRect is not
    // asked for a cell past the grid. Arguments beyond the last cell are dropped without a word.
    for (std::size_t i = 0; i < arguments.size() && static_cast<int>(i) < gridCells(grid); ++i) {
        // The place comes from the loop index and not from the argument: a later page whose first
        // argument is 36 still starts filling at cell 0.
        UiControl c = screenControl(ControlKind::itemCell, gridCellRect(grid, static_cast<int>(i)), "");
        c.action = action;
        c.argument = arguments[i];
        // Compares the argument and not the cell's position. With arguments 4 to 17 and chosen 6
        // the third cell is marked. The default of -1 marks none as long as the arguments are not
        // negative.
        c.chosen = arguments[i] == chosen;
        out.push_back(std::move(c));
    }
}
// The arguments first, first + 1, ..., first + count - 1.
inline std::vector<int> argumentsFrom(int first, int count) {
    std::vector<int> out;
    // A first of 36 and a count of 23 give 36 to 58. A count of zero or less gives an empty list.
    for (int i = 0; i < count; ++i) out.push_back(first + i);
    return out;
}

// The three flags stand side by side and are all bool, so a call with two of them swapped still
// compiles. Keep the order selected, enabled, maxed.
inline PanelLine3DGL screenLine(const std::string& text, const std::string& value, const std::string& detail,
                                bool selected, bool enabled, bool maxed) {
    PanelLine3DGL l;
    l.text = text;
    l.value = value;
    l.detail = detail;
    l.selected = selected;
    l.enabled = enabled;
    l.maxed = maxed;
    return l;
}

// The base the frames below start from. The time is a fixed number and not read from a clock, so
// the same call gives the same frame on each run. The status line is a healthy server's; a screen
// that needs another one overwrites it afterwards.
inline Ui3DGLFrame screenFrame(UiScreen screen, int selection = 0) {
    Ui3DGLFrame f;
    f.screen = static_cast<std::uint8_t>(screen);
    f.selection = selection;
    f.time = 0.2f;
    f.onlineStatus = "SERVER OK // 42 MS";
    return f;
}

// A screen's frame with its controls, control `selection` selected.
inline Ui3DGLFrame controlsFrame(UiScreen screen, ControlList controls, int selection = 0) {
    // The selection goes into the frame alone, and no control is marked by it here. A caller
    // therefore hands the same number to the control builder too, as the settings entry does with
    // 1.
    Ui3DGLFrame f = screenFrame(screen, selection);
    f.controls = std::move(controls);
    return f;
}

// Each frame is paired with a name that tells it apart. Named frames are copied into the list, so
// a local one can be copied and varied after it has been added without changing the entry already
// there.
inline std::vector<std::pair<std::string, Ui3DGLFrame>> frontEndFrames() {
    std::vector<std::pair<std::string, Ui3DGLFrame>> out;
    Ui3DGLFrame title = screenFrame(UiScreen::Title);
    title.controls = titleControls(0);
    out.emplace_back("title", title);
    Ui3DGLFrame resume = screenFrame(UiScreen::ContinueRun);
    // The frame's flag and the first argument to the control builder are both true. Change them
    // together, or the frame and its controls describe different states.
    resume.hasActiveGame = true;
    resume.controls = continueRunControls(true, 0);
    out.emplace_back("continue run", resume);
    out.emplace_back("settings", controlsFrame(UiScreen::Settings, settingsMenuControls(1), 1));
    // The values and the selection are plain literals, so the picture does not depend on the
    // settings or the display of the machine that runs the test.
    out.emplace_back("graphics", controlsFrame(UiScreen::SettingsGraphics,
                                               graphicsControls({"WINDOWED", "1", "1920 X 1080", "OFF", "OFF"}, 2), 2));
    out.emplace_back("sound", controlsFrame(UiScreen::SettingsSound, soundControls({100, 17, 25, 92}, 1), 1));
    Ui3DGLFrame keys = screenFrame(UiScreen::SettingsKeyboard, 3);
    // Two lists matched by position, thirteen action names and thirteen keys: RELOAD is fifth and
    // so is R, SPECIAL is last and so is Q. Adding an action in the middle means adding its key at
    // the same place.
    keys.controls = keyboardControls({"MOVE UP", "MOVE DOWN", "MOVE LEFT", "MOVE RIGHT", "RELOAD", "INTERACT",
                                      "INVENTORY", "FLASHLIGHT", "GRENADE", "MELEE", "SKILLS", "CHAT", "SPECIAL"},
                                     {"W", "S", "A", "D", "R", "E", "TAB", "F", "G", "V", "K", "RETURN", "Q"}, 3);
    out.emplace_back("keyboard", keys);
    // Copied once the keyboard frame is complete, so the two differ in captureAction alone.
    // Selection 3 and the controls carry over, which leaves the captured action and the selection
    // on different numbers.
    Ui3DGLFrame capture = keys;
    capture.captureAction = 2;
    out.emplace_back("keyboard capture", capture);
    out.emplace_back("gameplay", controlsFrame(UiScreen::SettingsGameplay, gameplayControls("EXTREME", 0)));
    out.emplace_back("credits", controlsFrame(UiScreen::Credits, creditsControls(0)));
    out.emplace_back("pause", controlsFrame(UiScreen::Pause, pauseControls("RETURN TO TITLE", 0)));
    // This warning and the next one get the same controls, so the screen code is the only thing
    // that tells the two frames apart.
    out.emplace_back("new run warning", controlsFrame(UiScreen::ConfirmNewRun, warningControls(0)));
    out.emplace_back("abandon warning", controlsFrame(UiScreen::ConfirmAbandonRun, warningControls(0)));
    // The loading picture is the in-world screen with its loading fields filled and no controls
    // given.
    Ui3DGLFrame loading = screenFrame(UiScreen::InWorld);
    loading.loadingTitle = "WAREHOUSE 13";
    loading.loadingStep = "STREAMING ROOM GEOMETRY";
    // Partway and not a whole percent: read as a fraction of one it is 45.6 percent, so a bar is
    // neither empty nor full and a printed percentage has to be rounded or cut.
    loading.loadingProgress = 0.456f;
    out.emplace_back("loading", loading);
    return out;
}

// One filled frame per online screen, plus the variants that change a screen's layout.
inline std::vector<std::pair<std::string, Ui3DGLFrame>> onlineFrames() {
    // Entries are found again by name in onlineShotFrames, so a name changed here has to change in
    // its table too. Within a block, the fields and controls are filled in before the frame is
    // added, because adding it makes a copy.
    std::vector<std::pair<std::string, Ui3DGLFrame>> out;

    Ui3DGLFrame account = screenFrame(UiScreen::OnlineAccount, 1);
    account.controls = accountControls("pilot@example.org", "correct horse", false, 1);
    // Replaces the server status that screenFrame put in.
    account.onlineStatus = "ENTER YOUR ACCOUNT DETAILS";
    out.emplace_back("account", account);

    Ui3DGLFrame bay = screenFrame(UiScreen::OperativeBay);
    bay.operativeCount = 2;
    // Agrees with operativeCount above, and is below the maximum of 5, so there are slots left for
    // the create form that follows.
    bay.operativeSlotsUsed = 2;
    bay.operativeSlotsMax = 5;
    bay.operativeName = "KESTREL";
    bay.operativeLevel = 12;
    bay.operativeBaseLevel = 3;
    bay.operativeScrap = 4250;
    bay.operativeExtracts = 9;
    bay.operativeDeaths = 4;
    bay.previewSkinId = 901;
    bay.controls = operativeBayControls(true, true, 0);
    out.emplace_back("operative bay", bay);
    // Starts from the filled bay, so KESTREL's details stay in the frame behind the form. Only the
    // mode flag and the controls are replaced.
    Ui3DGLFrame create = bay;
    create.createMode = true;
    create.controls = createFormControls("WREN", true, 0);
    out.emplace_back("operative bay create", create);
    // Only the slot limit is set. The operative's fields keep their defaults and there are no
    // controls, unlike the empty variants further down, which still call their control builders.
    Ui3DGLFrame none = screenFrame(UiScreen::OperativeBay);
    none.operativeSlotsMax = 3;
    out.emplace_back("operative bay empty", none);

    Ui3DGLFrame hub = screenFrame(UiScreen::GlobalWorld, 3);
    hub.characterName = "KESTREL";
    hub.channel = 3;
    hub.onlineCount = 128;
    hub.scrap = 2450;
    hub.dropboxCount = 2;
    // The prefix is part of the text and is written by hand to agree with channel 3 above.
    hub.chatLines = {"[CH3] WREN: anyone up for warehouse?", "[CH3] ONYX: need one more for hard"};
    hub.controls = hubControls("on my way", "CHANNEL", "WAITING FOR PARTY READY 2/3", false, 3);
    out.emplace_back("global world", hub);

    Ui3DGLFrame room = screenFrame(UiScreen::OnlineSafeRoom, 1);
    room.characterName = "KESTREL";
    room.safeBaseLevel = 4;
    room.safeRoomScrap = 2450;
    room.controls = safeRoomMenuControls(3, 27, 1);
    out.emplace_back("safe room", room);

    Ui3DGLFrame drop = screenFrame(UiScreen::SafeRoomDropbox);
    // A full page of eight deliveries, the fourth too long for its row.
    drop.controls = dropboxControls({"MARKET SALE // +380 SCRAP", "PURCHASE // VECTOR SMG", "GIFT FROM WREN // MEDKIT X3",
                                     "RETURNED // LISTING EXPIRED AFTER 72 HOURS WITHOUT ONE BUYER IN SIGHT",
                                     "MARKET SALE // +95 SCRAP", "PURCHASE // PULSE CORE", "GIFT FROM ONYX // SCRAP X40",
                                     "RETURNED // LISTING CANCELLED"},
                                    false, true, 2);
    // The page number counts from zero while dropboxPages is a total, so 0 of 2 is the first page
    // with one more after it.
    drop.dropboxPage = 0;
    drop.dropboxPages = 2;
    out.emplace_back("dropbox", drop);
    // The same screen with no deliveries. The page fields are left at their defaults.
    Ui3DGLFrame dropEmpty = screenFrame(UiScreen::SafeRoomDropbox);
    dropEmpty.controls = dropboxControls({}, false, false, 0);
    out.emplace_back("dropbox empty", dropEmpty);

    Ui3DGLFrame storage = screenFrame(UiScreen::SecureStorage);
    // The remainders spread the looks: rarity runs through 0 to 3, the icon follows the index and
    // the count runs through 1 to 3. Item 4 gets rarity 0, icon 4 and count 2.
    for (int i = 0; i < 11; ++i) storage.storagePackItems.push_back(screenItem("PACK ITEM", i % 4, i % 24, i % 3 + 1));
    // Since 5 and 24 share no factor, the first 24 items all get different icons. Item 36, the
    // first on the page shown, gets rarity 1 and icon 12.
    for (int i = 0; i < 59; ++i) storage.storageStashItems.push_back(screenItem("STASH ITEM", (i + 1) % 4, (i * 5) % 24));
    // The item in the details is set on its own and is not looked up from the chosen cell, so
    // changing the chosen argument below does not change it.
    storage.storageSelected = screenItem("VECTOR SMG", 2, 4);
    storage.storageHasSelection = true;
    // The counts repeat the lengths of the two loops above and are not taken from the lists. The
    // capacity of 72 is two pages of 36 items, which fits stashPages.
    storage.packCount = 11;
    storage.stashCount = 59;
    storage.stashCapacity = 72;
    storage.stashPage = 1;
    storage.stashPages = 2;
    storage.storageScrap = 2450;
    // This assignment replaces the whole control list, so the item cells have to be added after
    // it. The next-page step is passed false because page 1, counted from zero, is the last of
    // two.
    storage.controls = {screenControl(ControlKind::pageStep, SECURE_STORAGE_PREVIOUS_PAGE, "<"),
                        screenControl(ControlKind::pageStep, SECURE_STORAGE_NEXT_PAGE, ">", false),
                        screenControl(ControlKind::button, SECURE_STORAGE_BUY_PAGE, "+PAGE 150S"),
                        screenControl(ControlKind::button, SECURE_STORAGE_TRANSFER_BUTTON, "STORE IN SECURE STASH", true,
                                      true)};
    // The pack's fifth item chosen, the stash's second page (items 36..58) shown.
    addItemCells(storage.controls, SECURE_STORAGE_PACK_GRID, ControlAction::choosePackItem, argumentsFrom(0, 11), 4);
    // The arguments are indexes into the whole stash and not into the page: 23 cells from 36 end
    // at 58, the last of 59 items. No chosen argument is passed, so only the pack has a marked
    // cell.
    addItemCells(storage.controls, SECURE_STORAGE_STASH_GRID, ControlAction::chooseStashItem, argumentsFrom(36, 23));
    out.emplace_back("secure storage", storage);

    Ui3DGLFrame bench = screenFrame(UiScreen::Workbench);
    // An unused slot is an item titled EMPTY SLOT and not a gap in the list, so the later weapons
    // keep their places.
    bench.workbenchWeapons = {screenItem("P-9 SIDEARM", 1, 0), screenItem("VECTOR SMG", 2, 4),
                              screenItem("EMPTY SLOT", 0, 0), screenItem("COMBAT KNIFE", 0, 9)};
    // Eighteen items are the four worn ones and the fourteen candidates offered below; changing
    // this number means changing the arguments of the salvage cells as well.
    for (int i = 0; i < 18; ++i) bench.workbenchItems.push_back(screenItem("JUNK", i % 4, (i * 7) % 24, 1));
    bench.workbenchSelected = screenItem("SCRAP RIFLE", 0, 5);
    bench.workbenchHasSelection = true;
    bench.workbenchLevel = 2;
    bench.workbenchScrap = 2450;
    // Fourteen candidates (the inventory's first four items are worn), the third chosen.
    addItemCells(bench.controls, WORKBENCH_SALVAGE_GRID, ControlAction::chooseSalvageItem, argumentsFrom(4, 14), 6);
    // Added after the cells, so the salvage button comes last in the control list.
    bench.controls.push_back(
        screenControl(ControlKind::button, ONLINE_WORKBENCH_SALVAGE_BUTTON, "SALVAGE // SCRAP RIFLE", true, true));
    out.emplace_back("workbench", bench);

    Ui3DGLFrame menu = screenFrame(UiScreen::AuctionHouse);
    menu.marketBalance = 2450;
    menu.controls = marketMenuControls(0, 1);
    out.emplace_back("auction house", menu);

    Ui3DGLFrame browse = screenFrame(UiScreen::AuctionBrowse);
    browse.marketBalance = 2450;
    browse.liveListings = 312;
    BrowseLook shown;
    // Prices rise by 75 from 250: 250, 325, 400, 475 and 550. Row 1, the chosen one, costs 325,
    // which is the price the buy button's text names; that text is written by hand and does not
    // follow this formula.
    for (int i = 0; i < 5; ++i) {
        shown.rows.push_back({"VECTOR SMG MK" + std::to_string(i + 1), "SELLER_" + std::to_string(i),
                              std::to_string(250 + 75 * i) + " S"});
    }
    shown.chosen = 1;
    shown.next = true;
    shown.buy = "BUY 325 S";
    shown.buyEnabled = true;
    shown.category = "WEAPONS";
    shown.sort = "PRICE LOW";
    shown.rarity = "RARE+";
    browse.controls = browseControls(shown, 2);
    browse.browsePages = 4;
    out.emplace_back("auction browse", browse);
    Ui3DGLFrame browseEmpty = screenFrame(UiScreen::AuctionBrowse);
    // A default BrowseLook, so there are no rows. The balance and the listing count are left at
    // their defaults too.
    browseEmpty.controls = browseControls({}, 0);
    out.emplace_back("auction browse empty", browseEmpty);

    Ui3DGLFrame sell = screenFrame(UiScreen::MarketSell);
    sell.marketBalance = 2450;
    SellLook form;
    for (int i = 0; i < 4; ++i) form.rows.push_back("PACK ITEM " + std::to_string(i));
    form.chosen = 0;
    // Price, fee and net are three separate literals and nothing here works one out from another.
    // A change to the price has to be carried to the net by hand.
    form.price = 500;
    form.fee = 10;
    form.net = 465;
    sell.controls = sellControls(form, 6);
    out.emplace_back("market sell", sell);
    Ui3DGLFrame sellEmpty = screenFrame(UiScreen::MarketSell);
    sellEmpty.controls = sellControls({}, 0);
    out.emplace_back("market sell empty", sellEmpty);

    Ui3DGLFrame mine = screenFrame(UiScreen::MyListings);
    // The second argument is 0 with two listings here and -1 in the empty variant below, where
    // there is no first row to name.
    mine.controls =
        ownListingsControls({"VECTOR SMG // 420 S // 18H LEFT", "MEDKIT X3 // 90 S // 2H LEFT"}, 0, false, false, 2);
    out.emplace_back("my listings", mine);
    Ui3DGLFrame mineEmpty = screenFrame(UiScreen::MyListings);
    mineEmpty.controls = ownListingsControls({}, -1, false, false, 0);
    out.emplace_back("my listings empty", mineEmpty);

    Ui3DGLFrame history = screenFrame(UiScreen::TradeHistory, 2);
    // Trades go into marketRows as panel lines and not into the controls, which are built apart
    // from them. Adding a trade therefore leaves the control list as it is.
    history.marketRows = {screenLine("SOLD // VECTOR SMG", "ONYX", "+399", false, true, false),
                          screenLine("BOUGHT // MEDKIT X3", "WREN", "-90", false, true, false)};
    history.controls = historyControls(false, false);
    out.emplace_back("trade history", history);
    Ui3DGLFrame historyEmpty = screenFrame(UiScreen::TradeHistory);
    // The extra 0 overrides a default argument that the filled variant above relies on.
    historyEmpty.controls = historyControls(false, false, 0);
    out.emplace_back("trade history empty", historyEmpty);

    // A full page: nine channels, the most a page of any list dialog holds.
    Ui3DGLFrame channels = screenFrame(UiScreen::Channels, 2);
    channels.listTitle = "CHANNELS";
    channels.listSubtitle = "SWITCH TO ANOTHER CHANNEL";
    // Row 2 is the current channel: CHANNEL 3, 24/100, HERE. Row 4 alone gets false as its fourth
    // argument, so one row of the page differs from its neighbours. The last row reads 84/100.
    for (int i = 0; i < 9; ++i) {
        channels.controls.push_back(dialogRow(i, "CHANNEL " + std::to_string(i + 1), i == 2, i != 4,
                                              std::to_string(10 * i + 4) + "/100", i == 2 ? "HERE" : "OPEN", i == 2));
    }
    // Appends to the list, so the footer follows the rows. In the dialogs below, which assign
    // their rows with an equals sign, calling it earlier would lose the footer.
    addDialogFooter(channels.controls, UiScreen::Channels, false, true);
    out.emplace_back("channels", channels);

    Ui3DGLFrame players = screenFrame(UiScreen::Players);
    players.listTitle = "PLAYERS";
    players.listSubtitle = "ONLINE IN THIS CHANNEL";
    players.controls = {dialogRow(0, "WREN", true, true, "LV 9", "IN HUB"),
                        dialogRow(1, "ONYX", false, true, "LV 11", "IN RUN")};
    addDialogFooter(players.controls, UiScreen::Players, false, false);
    out.emplace_back("players", players);

    Ui3DGLFrame card = screenFrame(UiScreen::PlayerCard, 1);
    card.cardName = "ONYX";
    card.controls = playerCardControls("ADD FRIEND", {}, 1);
    out.emplace_back("player card", card);

    // The three rows take the numbers 0 to 2, so selection 3 falls on the first control of the
    // footer added below.
    Ui3DGLFrame friends = screenFrame(UiScreen::Friends, 3);
    friends.listTitle = "FRIENDS";
    // The third name, too wide for its column, is cut at a whole letter.
    friends.controls = {dialogRow(0, "WREN", false, true, "CH 3", "ONLINE", true),
                        dialogRow(1, "ONYX", false, false, "", "OFFLINE"),
                        dialogRow(2, "\xC3\x89LODIE-\xC3\x85SA \xC3\x98STERG\xC3\x85RD-VON-HOHENSTEIN", false, true, "LV12",
                                  "CH#4", true)};
    addDialogFooter(friends.controls, UiScreen::Friends, false, false, 1);  // PREV, dim, holds the focus
    out.emplace_back("friends", friends);

    Ui3DGLFrame friendCard = screenFrame(UiScreen::FriendCard, 3);
    friendCard.cardName = "WREN";
    friendCard.controls = friendCardControls({}, 3);
    out.emplace_back("friend card", friendCard);

    Ui3DGLFrame access = screenFrame(UiScreen::SafeRoomAccess);
    access.listTitle = "SAFE ROOM ACCESS";
    access.listSubtitle = "WHO MAY ENTER YOUR SAFE ROOM";
    access.controls = {dialogRow(0, "WREN", true, true, "FRIEND", "ALLOWED", true)};
    addDialogFooter(access.controls, UiScreen::SafeRoomAccess, false, false);
    out.emplace_back("safe room access", access);

    Ui3DGLFrame party = screenFrame(UiScreen::Party);
    party.partyNumber = 9;
    // Five is the number of rows below and three the number of those marked READY: KESTREL, WREN
    // and ASH. Both are written by hand.
    party.partySize = 5;
    party.partyReady = 3;
    // The last flag is true on the READY rows and false on the others. QUILL, who is offline, is
    // the only row not enabled.
    party.partyRows = {screenLine("KESTREL", "LEADER // LV 14", "READY", false, true, true),
                       screenLine("WREN", "LV 9", "READY", false, true, true),
                       screenLine("ONYX", "LV 11", "NOT READY", false, true, false),
                       screenLine("ASH", "LV 21", "READY", false, true, true),
                       screenLine("QUILL", "LV 3", "OFFLINE", false, false, false)};
    // Every invite the screen offers.
    std::vector<std::string> invites;
    // The first text is made a std::string because two character pointers cannot be added.
    for (const char* from : {"ASH", "BEX", "CORD", "DUNE", "EMBER"}) invites.push_back(std::string("ACCEPT INVITE FROM ") + from);
    party.controls = partyControls(true, true, invites, 0);
    out.emplace_back("party", party);
    return out;
}

// The online screens' review shots: a frame of onlineFrames() and the file it is saved as.
inline std::vector<std::pair<std::string, Ui3DGLFrame>> onlineShotFrames() {
    // The names must match those in onlineFrames() letter for letter: a name without a match
    // yields no shot and no error. Frames not listed here, such as the account screen, are left
    // out of the result.
    const std::pair<const char*, const char*> shots[] = {
        {"global world", "online_global_world.png"},   {"safe room", "online_safe_room.png"},
        {"dropbox", "online_dropbox.png"},             {"dropbox empty", "online_dropbox_empty.png"},
        {"secure storage", "online_storage.png"},      {"workbench", "online_workbench.png"},
        {"auction house", "market_menu.png"},          {"auction browse", "market_browse.png"},
        {"market sell", "market_sell.png"},            {"my listings", "market_my_listings.png"},
        {"trade history", "market_history.png"},       {"channels", "social_channels.png"},
        {"friends", "social_friends.png"},             {"player card", "social_player_card.png"},
        {"friend card", "social_friend_card.png"},     {"party", "social_party.png"},
    };
    // Built once before the loops, since each call makes the whole set of frames anew.
    const auto all = onlineFrames();
    std::vector<std::pair<std::string, Ui3DGLFrame>> out;
    for (const auto& [name, file] : shots) {
        for (const auto& [frameName, frame] : all) {
            // The file name takes the place of the frame's name in the result. The search does not
            // stop at a match, so two frames of one name would both come out under the same file.
            if (frameName == name) out.emplace_back(file, frame);
        }
    }
    // The shots come in the order of the table, whatever order onlineFrames() builds them in.
    return out;
}

}  // namespace vn::test
