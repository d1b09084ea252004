/*
 * Turns the online client's data and the online runtime state into the frame the renderer draws
 * for the account, operative bay, hub, channels and players screens. fillOnlineEntryFrame picks
 * the branch by screen: the first three get their controls from the front screens' rules, the two
 * lists from the list screens' rules, and the bay and hub add their own data through a helper.
 * Client and runtime state are read as const, so filling a frame changes neither. Screen number
 * and status line are written last, once a branch has matched.
 */
#include "game/entry/online_entry_frame_game.h"

#include <algorithm>

#include "core/ui_screen.h"
#include "game/entry/front_screens_game.h"
#include "game/entry/online_entry_rules.h"
#include "game/room/operative_look_game.h"
#include "game/rules/screens/controls.h"
#include "game/social/list_screens_game.h"
#include "game/social/online_social_chat.h"
#include "game/rules/online/online_social_rules.h"
#include "game/rules/screens/ui_rules.h"

namespace vn {

namespace {

// The highest palette index looked up for body and armour colours; a stored 15 is drawn as 11 and
// a -1 as 0.
constexpr int PALETTE_LAST = 11;

int screenCode(UiScreen screen) { return static_cast<int>(screen); }

void fillOperativeBay(Ui3DGLFrame& frame, const OnlineClient& client, const OnlineRuntimeState& online) {
    const int n = static_cast<int>(client.characters.size());
    frame.createMode = online.characterCreateOpen;
    frame.operativeSlotsUsed = n;
    frame.operativeCount = n;
    frame.operativeSlotsMax = client.characterSlotMax;
    // With no operatives there is no element to read, so the counts and create mode are set and
    // the selected operative's fields stay as the frame had them.
    if (n == 0) return;
    // The stored index can outlast a shrunken list: index 5 with 3 operatives shows number 2. The
    // stored value itself is not corrected here.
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
    frame.previewLook.primaryColor = cosmeticPaletteRgb(std::clamp(op.bodyColor, 0, PALETTE_LAST));
    frame.previewLook.secondaryColor = cosmeticPaletteRgb(std::clamp(op.armorColor, 0, PALETTE_LAST));
    // Filled by position, so the order of these colours must match what the reader of paletteSlots
    // expects. They go in unclamped, unlike the two above.
    frame.previewLook.paletteSlots = {op.helmetColor, op.accentColor,   op.visorColor,    op.gloveColor,
                                      op.bootColor,   op.shoulderColor, op.backpackColor, op.glowColor};
    frame.previewSkinId = op.playerSkinId;
}

void fillHub(Ui3DGLFrame& frame, const OnlineClient& client) {
    frame.characterName = client.characterName;
    frame.channel = client.channel;
    frame.onlineCount = client.onlineCount;
    frame.scrap = client.scrap;
    frame.dropboxCount = static_cast<int>(client.mailbox.size());
    // Only the newest message is added; the check is needed because back() on an empty container
    // is undefined.
    if (!client.chat.empty()) frame.chatLines.push_back(hubChatLine(client.chat.back()));
}

// The list dialog's words; its rows, page steps and buttons are the screen's controls.
void fillListDialog(Ui3DGLFrame& frame, UiScreen screen, int selection, const OnlineClient& client,
                    const OnlineRuntimeState& online, const char* title, const char* subtitle) {
    frame.listTitle = title;
    frame.listSubtitle = subtitle;
    frame.controls = listScreenControls(screen, listScreensStateOf(client, online), selection);
}

}  // namespace

bool fillOnlineEntryFrame(Ui3DGLFrame& frame, int screen, int selection, const OnlineClient& client,
                          const OnlineRuntimeState& online, const std::string& statusLine,
                          const std::string& scopeLabel) {
    const auto ui = static_cast<UiScreen>(screen);
    if (ui == UiScreen::OnlineAccount || ui == UiScreen::OperativeBay || ui == UiScreen::GlobalWorld) {
        frame.controls = frontScreenControls(ui, frontScreensStateOf(client, online, scopeLabel), selection);
    }
    if (ui == UiScreen::OnlineAccount) {
        // Its fields, row and buttons are all controls.
    } else if (ui == UiScreen::OperativeBay) {
        fillOperativeBay(frame, client, online);
    } else if (ui == UiScreen::GlobalWorld) {
        fillHub(frame, client);
    } else if (screen == screenCode(UiScreen::Channels)) {
        fillListDialog(frame, UiScreen::Channels, selection, client, online, "ONLINE / CHANNELS",
                       "20 VISIBLE PLAYERS PER CHANNEL // GLOBAL SOCIAL STAYS CONNECTED");
    } else if (screen == screenCode(UiScreen::Players)) {
        fillListDialog(frame, UiScreen::Players, selection, client, online, "ONLINE / PLAYERS",
                       "PLAYERS FROM ALL CHANNELS // SELECT FOR SOCIAL ACTIONS");
    } else {
        // Returns before anything is written, which keeps the frame untouched for a screen not
        // handled here.
        return false;
    }
    frame.screen = static_cast<std::uint8_t>(screen);
    frame.onlineStatus = statusLine;
    return true;
}

}  // namespace vn
