// Frames with every part of the online screens filled in, shared by its display tests
// and the review shots.
#pragma once

#include <SDL3/SDL_opengl.h>
#include <string>
#include <utility>
#include <vector>

#include "render/hud_canvas.h"
#include "render/renderer3d_gl.h"

namespace vn::test {

inline UiItem3DGL item(const std::string& title, int rarity, int icon, int count = 1, bool selected = false) {
    UiItem3DGL it;
    it.title = title;
    it.line = "DMG 24 // RPM 540 // MAG 30";
    it.rarity = rarity;
    it.icon = icon;
    it.count = count;
    it.selected = selected;
    return it;
}

PanelLine3DGL line(const std::string& text, const std::string& value, const std::string& detail, bool selected,
                   bool enabled, bool maxed) {
    PanelLine3DGL l;
    l.text = text;
    l.value = value;
    l.detail = detail;
    l.selected = selected;
    l.enabled = enabled;
    l.maxed = maxed;
    return l;
}

inline Ui3DGLFrame base(UiScreen screen, int selection) {
    Ui3DGLFrame f;
    f.screen = static_cast<std::uint8_t>(screen);
    f.selection = selection;
    f.time = 0.2f;
    f.onlineStatus = "SERVER OK // 42 MS";
    return f;
}

// One filled frame per online screen, named for its review shot.
inline std::vector<std::pair<std::string, Ui3DGLFrame>> onlineFrames() {
    std::vector<std::pair<std::string, Ui3DGLFrame>> out;

    Ui3DGLFrame hub = base(UiScreen::GlobalWorld, 3);
    hub.characterName = "KESTREL";
    hub.channel = 3;
    hub.onlineCount = 128;
    hub.scrap = 2450;
    hub.dropboxCount = 2;
    hub.chatLines = {"[CH3] WREN: anyone up for warehouse?", "[CH3] ONYX: need one more for hard"};
    hub.chatDraft = "on my way";
    hub.chatScopeLabel = "CHANNEL";
    hub.partyId = 9;
    hub.isPartyLeader = true;
    hub.partyAllReady = false;
    hub.partyReadyCount = 2;
    hub.partyMemberCount = 3;
    out.emplace_back("online_global_world.png", hub);

    Ui3DGLFrame room = base(UiScreen::OnlineSafeRoom, 1);
    room.characterName = "KESTREL";
    room.safeBaseLevel = 4;
    room.safeRoomScrap = 2450;
    room.safeRoomDropboxCount = 3;
    room.safeRoomInventoryCount = 27;
    out.emplace_back("online_safe_room.png", room);

    Ui3DGLFrame drop = base(UiScreen::SafeRoomDropbox, 2);
    drop.dropboxLines = {"MARKET SALE // +380 SCRAP", "PURCHASE // VECTOR SMG", "GIFT FROM WREN // MEDKIT X3"};
    drop.dropboxPage = 0;
    drop.dropboxPages = 2;
    out.emplace_back("online_dropbox.png", drop);
    Ui3DGLFrame dropEmpty = base(UiScreen::SafeRoomDropbox, 0);
    out.emplace_back("online_dropbox_empty.png", dropEmpty);

    Ui3DGLFrame storage = base(UiScreen::SecureStorage, 0);
    for (int i = 0; i < 11; ++i) storage.storagePackItems.push_back(item("PACK ITEM", i % 4, i % 24, i % 3 + 1, i == 4));
    for (int i = 0; i < 23; ++i) storage.storageStashItems.push_back(item("STASH ITEM", (i + 1) % 4, (i * 5) % 24, 1));
    storage.storageSelected = item("VECTOR SMG", 2, 4);
    storage.storageHasSelection = true;
    storage.storageCursor = 0;
    storage.packCount = 11;
    storage.stashCount = 59;
    storage.stashCapacity = 72;
    storage.stashPage = 1;
    storage.stashPages = 2;
    storage.storageScrap = 2450;
    out.emplace_back("online_storage.png", storage);

    Ui3DGLFrame bench = base(UiScreen::Workbench, 0);
    bench.workbenchWeapons = {item("P-9 SIDEARM", 1, 0), item("VECTOR SMG", 2, 4), item("EMPTY SLOT", 0, 0),
                              item("COMBAT KNIFE", 0, 9)};
    for (int i = 0; i < 14; ++i) bench.workbenchSalvage.push_back(item("JUNK", i % 4, (i * 7) % 24, 1, i == 2));
    bench.workbenchSelected = item("SCRAP RIFLE", 0, 5);
    bench.workbenchHasSelection = true;
    bench.workbenchLevel = 2;
    bench.workbenchCursor = 2450;
    out.emplace_back("online_workbench.png", bench);

    Ui3DGLFrame menu = base(UiScreen::AuctionHouse, 1);
    menu.marketBalance = 2450;
    out.emplace_back("market_menu.png", menu);

    Ui3DGLFrame browse = base(UiScreen::AuctionBrowse, 2);
    browse.marketBalance = 2450;
    browse.liveListings = 312;
    browse.categoryLabel = "WEAPONS";
    browse.sortLabel = "PRICE LOW";
    browse.rarityLabel = "RARE+";
    for (int i = 0; i < 5; ++i) {
        browse.marketRows.push_back(line("VECTOR SMG MK" + std::to_string(i + 1), "SELLER_" + std::to_string(i),
                                         std::to_string(250 + 75 * i) + " S", i == 1, true, false));
    }
    browse.browseSelected = 1;
    browse.browseSelectedPrice = 325;
    browse.browsePages = 4;
    out.emplace_back("market_browse.png", browse);

    Ui3DGLFrame sell = base(UiScreen::MarketSell, 6);
    for (int i = 0; i < 4; ++i) sell.marketRows.push_back(line("PACK ITEM " + std::to_string(i), "", "", i == 0, true, false));
    sell.marketBalance = 2450;
    sell.sellSelected = 0;
    sell.sellPrice = 500;
    sell.sellHours = 24;
    sell.sellFee = 10;
    sell.sellNet = 465;
    out.emplace_back("market_sell.png", sell);

    Ui3DGLFrame mine = base(UiScreen::MyListings, 2);
    mine.marketRows = {line("VECTOR SMG // 420 S // 18H LEFT", "", "", true, true, false),
                       line("MEDKIT X3 // 90 S // 2H LEFT", "", "", false, true, false)};
    mine.listingsSelected = 0;
    out.emplace_back("market_my_listings.png", mine);

    Ui3DGLFrame history = base(UiScreen::TradeHistory, 2);
    history.marketRows = {line("SOLD // VECTOR SMG", "ONYX", "+399", false, true, false),
                          line("BOUGHT // MEDKIT X3", "WREN", "-90", false, true, false)};
    out.emplace_back("market_history.png", history);

    Ui3DGLFrame channels = base(UiScreen::Channels, 1);
    channels.listTitle = "CHANNELS";
    channels.listSubtitle = "SWITCH TO ANOTHER CHANNEL";
    for (int i = 0; i < 5; ++i) {
        channels.listRows.push_back(line("CHANNEL " + std::to_string(i + 1), std::to_string(10 * i + 4) + "/100",
                                         i == 2 ? "HERE" : "OPEN", i == 2, i != 4, i == 2));
    }
    channels.listPages = 2;
    out.emplace_back("social_channels.png", channels);

    Ui3DGLFrame friends = base(UiScreen::Friends, 3);
    friends.listTitle = "FRIENDS";
    friends.listRows = {line("WREN", "CH 3", "ONLINE", false, true, true),
                        line("ONYX", "", "OFFLINE", false, false, false)};
    out.emplace_back("social_friends.png", friends);

    Ui3DGLFrame card = base(UiScreen::PlayerCard, 1);
    card.cardName = "ONYX";
    out.emplace_back("social_player_card.png", card);

    Ui3DGLFrame friendCard = base(UiScreen::FriendCard, 3);
    friendCard.cardName = "WREN";
    friendCard.listRows = {line("", "", "", false, true, true)};
    out.emplace_back("social_friend_card.png", friendCard);

    Ui3DGLFrame party = base(UiScreen::Party, 0);
    party.partyNumber = 9;
    party.partySize = 3;
    party.partyReady = 2;
    party.selfReady = true;
    party.partyRows = {line("KESTREL", "LEADER // LV 14", "READY", false, true, true),
                       line("WREN", "LV 9", "READY", false, true, true),
                       line("ONYX", "LV 11", "NOT READY", false, true, false)};
    party.listRows = {line("ACCEPT INVITE FROM ASH", "", "", false, true, false)};
    out.emplace_back("social_party.png", party);
    return out;
}

}  // namespace vn::test
