/*
 * Copies online state into the UI frame for one entry screen at a time: sign-in, operative bay,
 * hub, channel list or player list. fillOnlineEntryFrame picks the branch by screen number, lets a
 * helper write that screen's fields, then stamps the screen number and status line on the frame.
 * The client and runtime state come in as const references, so drawing a frame changes neither.
 * The two list screens share the same row and page fields of the frame.
 */
#include "game/online_entry_frame.h"

#include <algorithm>

#include "core/ui_screen.h"
#include "game/operative_look.h"
#include "game/rules/online_entry_rules.h"
#include "game/rules/online_social_chat.h"
#include "game/rules/online_social_rules.h"
#include "game/rules/ui_rules.h"
#include "game/rules/utf8_text.h"

namespace vn {

namespace {

constexpr int PALETTE_LAST = 11;

int screenCode(UiScreen screen) { return static_cast<int>(screen); }

// Fills the slot counts and the creation form first, because they are needed even when the account
// has no operative. The preview and name fields are written only when there is one to show.
void fillOperativeBay(Ui3DGLFrame& frame, const OnlineClient& client, const OnlineRuntimeState& online) {
    const int n = static_cast<int>(client.characters.size());
    frame.createMode = online.characterCreateOpen;
    frame.newCallsign = online.characterNameInput;
    frame.operativeSlotsUsed = n;
    frame.operativeCount = n;
    frame.operativeSlotsMax = client.characterSlotMax;
    // With an empty list there is no valid index, so the operative fields keep whatever the frame
    // already held.
    if (n == 0) return;
    // The stored cursor may be out of step with the list, so the clamped value is used for the
    // lookup and also reported as the selection.
    const int index = clampOperativeIndex(online.characterIndex, n);
    const OnlineCharacterSummary& op = client.characters[static_cast<std::size_t>(index)];
    frame.selectedOperative = index;
    frame.operativeName = op.name;
    frame.operativeTitle = op.equippedTitle;
    frame.operativeLevel = op.level;
    frame.operativeBaseLevel = op.safeRoomLevel;
    frame.operativeScrap = op.scrap;
    frame.operativeExtracts = op.extracts;
    frame.operativeDeaths = op.deaths;
    // Body and armour colours are turned into RGB here, so an index outside 0 to 11 is pulled to
    // the nearest end first: 14 becomes 11 and -1 becomes 0. The eight other layers are passed on
    // as plain indices.
    frame.previewLook.primaryColor = cosmeticPaletteRgb(std::clamp(op.bodyColor, 0, PALETTE_LAST));
    frame.previewLook.secondaryColor = cosmeticPaletteRgb(std::clamp(op.armorColor, 0, PALETTE_LAST));
    frame.previewLook.paletteSlots = {op.helmetColor, op.accentColor,   op.visorColor,    op.gloveColor,
                                      op.bootColor,   op.shoulderColor, op.backpackColor, op.glowColor};
    frame.previewSkinId = op.playerSkinId;
    frame.previewExtra = op.weaponSkinId;
}

void fillHub(Ui3DGLFrame& frame, const OnlineClient& client, const OnlineRuntimeState& online,
             const std::string& scopeLabel) {
    frame.characterName = client.characterName;
    frame.channel = client.channel;
    frame.onlineCount = client.onlineCount;
    frame.scrap = client.scrap;
    frame.dropboxCount = static_cast<int>(client.mailbox.size());
    frame.hubExtra = online.chatScope;
    frame.chatScopeLabel = scopeLabel;
    frame.chatDraft = online.chatInput;
    // Only the newest chat line goes to the hub; the check is needed because back() on an empty
    // list is undefined.
    if (!client.chat.empty()) frame.chatLines.push_back(hubChatLine(client.chat.back()));
    frame.instanceActive = client.mission.active;
    frame.activeInstance = static_cast<std::int32_t>(client.mission.instanceId);
    frame.partyId = static_cast<std::int32_t>(client.partyId);
    const PartyReadiness party = partyReadiness(client.partyId, client.partyLeaderId, client.characterId,
                                                client.partyMembers);
    frame.isPartyLeader = party.isLeader;
    frame.partyAllReady = party.allReady;
    frame.partyReadyCount = party.readyCount;
    frame.partyMemberCount = party.memberCount;
}

void fillChannels(Ui3DGLFrame& frame, int selection, const OnlineClient& client, const OnlineRuntimeState& online) {
    const int n = static_cast<int>(client.channels.size());
    frame.listTitle = "ONLINE / CHANNELS";
    frame.listSubtitle = "20 VISIBLE PLAYERS PER CHANNEL // GLOBAL SOCIAL STAYS CONNECTED";
    frame.listPage = online.channelPage;
    frame.listPages = pageCount(n, CHANNELS_SCREEN_PER_PAGE);
    // A negative page yields no rows, because the index below would otherwise wrap to a huge
    // unsigned value.
    const int rows = online.channelPage < 0 ? 0 : pagedRows(n, online.channelPage, CHANNELS_SCREEN_PER_PAGE);
    for (int i = 0; i < rows; ++i) {
        // Turns a row on this page into a list index. With 8 rows a page, row 3 of page 2 would be
        // entry 19.
        const std::size_t index = static_cast<std::size_t>(online.channelPage * CHANNELS_SCREEN_PER_PAGE + i);
        const OnlineChannelInfo& c = client.channels[index];
        const bool own = c.channel == client.channel;
        // The row is highlighted by its place on the page, not by channel number. A full channel
        // is disabled unless the player is already in it: at 20 / 20 the current channel stays
        // enabled while another one does not.
        frame.listRows.push_back({"CHANNEL #" + std::to_string(c.channel),
                                  std::to_string(c.players) + " / " + std::to_string(c.capacity), own ? "CURRENT" : "",
                                  i == selection, c.players < c.capacity || own, own});
    }
}

void fillPlayers(Ui3DGLFrame& frame, int selection, const OnlineClient& client, const OnlineRuntimeState& online) {
    const int n = static_cast<int>(client.players.size());
    frame.listTitle = "ONLINE / PLAYERS";
    frame.listSubtitle = "PLAYERS FROM ALL CHANNELS // SELECT FOR SOCIAL ACTIONS";
    frame.listPage = online.playerPage;
    frame.listPages = pageCount(n, PLAYERS_PER_PAGE);
    const int rows = online.playerPage < 0 ? 0 : pagedRows(n, online.playerPage, PLAYERS_PER_PAGE);
    for (int i = 0; i < rows; ++i) {
        const std::size_t index = static_cast<std::size_t>(online.playerPage * PLAYERS_PER_PAGE + i);
        const OnlinePlayerInfo& p = client.players[index];
        // The name limit is in characters but substr takes bytes, so the limit is converted first
        // and a multi-byte letter is not cut in half.
        frame.listRows.push_back({p.name.substr(0, utf8PrefixBytes(p.name, PLAYER_ROW_NAME_CHARS)),
                                  "LV" + std::to_string(p.level), "CH#" + std::to_string(p.channel), i == selection,
                                  true, false});
    }
}

}  // namespace

// Returns false for a screen it does not handle, with the frame untouched, so the caller can tell
// that nothing was filled.
bool fillOnlineEntryFrame(Ui3DGLFrame& frame, int screen, int selection, const OnlineClient& client,
                          const OnlineRuntimeState& online, const std::string& statusLine,
                          const std::string& scopeLabel) {
    if (screen == screenCode(UiScreen::OnlineAccount)) {
        frame.loginEmail = online.emailInput;
        frame.loginPassword = online.passwordInput;
        frame.rememberEmail = online.rememberEmail;
    } else if (screen == screenCode(UiScreen::OperativeBay)) {
        fillOperativeBay(frame, client, online);
    } else if (screen == screenCode(UiScreen::GlobalWorld)) {
        fillHub(frame, client, online, scopeLabel);
    } else if (screen == screenCode(UiScreen::Channels)) {
        fillChannels(frame, selection, client, online);
    } else if (screen == screenCode(UiScreen::Players)) {
        fillPlayers(frame, selection, client, online);
    } else {
        return false;
    }
    frame.screen = static_cast<std::uint8_t>(screen);
    frame.onlineStatus = statusLine;
    return true;
}

}  // namespace vn
