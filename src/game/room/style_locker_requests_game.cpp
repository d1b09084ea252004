#include "game/room/style_locker_requests_game.h"

#include <string>

#include "core/panel_codes.h"
#include "game/game.h"
#include "game/requests/service_desk_game.h"
#include "game/rules/gear_controls.h"
#include "game/rules/online_entry_style.h"
#include "game/rules/service_error_words.h"
#include "game/service/online_style_read.h"

namespace vn {

namespace {

constexpr float STYLE_SFX_VOLUME = 0.4f;
constexpr float STYLE_LINE_SECONDS = 1.3f;
constexpr float COLOR_SAVED_SECONDS = 1.1f;
constexpr float COLOR_FAILED_SECONDS = 1.4f;

// A locker request for the pressed control, one at a time: 0 while one is already out (the press
// sends nothing), else the chain its answer carries.
std::uint64_t beginStyleWait(Game& game, OnlineWaitFor what, const UiControl& pressed) {
    const std::uint64_t chain = beginChannelRequest(serviceDeskOf(game), onlineRequest(what, WaitChannel::style, &pressed));
    if (chain != 0) game.setOnlineStatus(onlineWaitWords(what));
    return chain;
}

// The answer of chain on wait is in: the wait ends when it was the last one sent, and its waiting
// words go with it. False when the session it was asked for ended meanwhile.
bool endStyleWait(Game& game, WaitChannel channel, std::uint64_t chain, OnlineWaitFor what, const OnlineClient& answered) {
    endRequest(game.waits, channel, chain);
    if (!channelBusy(game.waits, channel) && game.online.statusText == onlineWaitWords(what)) game.setOnlineStatus("");
    return answerForSameSession(game.onlineClient, answered);
}

// Still waiting for chain with the character panel shown: the answer may show what it read.
bool styleAnswerShown(const Game& game, std::uint64_t chain) {
    return requestShown(game.waits, WaitChannel::style, chain, game.frontend.ui) && characterPanelShown(game);
}

void sayStyleReadFailed(Game& game) {
    setBannerLine(game.core, "STYLE SYNC ERROR // " + reasonInWords(game.onlineClient.lastError), STYLE_LINE_SECONDS);
}

// The words once a skin or title went on or came off, or did not.
std::string wearDoneWords(int tab, std::int32_t id) {
    switch (tab) {
        case STYLE_TAB_PLAYER_SKINS: return id != 0 ? "OPERATIVE SKIN EQUIPPED" : "OPERATIVE SKIN UNEQUIPPED";
        case STYLE_TAB_WEAPON_SKINS: return id != 0 ? "WEAPON SKIN EQUIPPED" : "WEAPON SKIN UNEQUIPPED";
        default: return id > 0 ? "TITLE EQUIPPED" : "TITLE UNEQUIPPED";
    }
}
const char* wearFailedWords(int tab) {
    switch (tab) {
        case STYLE_TAB_PLAYER_SKINS: return "SKIN EQUIP FAILED";
        case STYLE_TAB_WEAPON_SKINS: return "WEAPON SKIN EQUIP FAILED";
        default: return "TITLE EQUIP FAILED";
    }
}

}  // namespace

bool characterPanelShown(const Game& game) {
    return game.core.sceneMode == SceneMode::SafeRoom && game.core.inventoryOpen &&
           game.safeRoomUi.stationPanel == PANEL_CHARACTER;
}

namespace {

// A read behind the locker: what it read is taken over wherever the player is by then, and the
// locker is seeded from it (show) only while the panel still waits for it where it was sent.
struct StyleRead {
    OnlineWaitFor what;
    OnlineStyleReadAnswer (*ask)(OnlineClient& worker, const OnlineClient& game);
    bool (*stillShown)(const Game& game);
    void (*show)(Game& game);
};

void sendStyleRead(Game& game, const UiControl& pressed, const StyleRead& read) {
    const std::uint64_t chain = beginStyleWait(game, read.what, pressed);
    if (chain == 0) return;
    sendOnlineRequest(
        game.onlineRequests, game.onlineClient,
        [state = game.onlineClient, ask = read.ask](OnlineClient& worker) { return ask(worker, state); },
        [&game, chain, read](OnlineStyleReadAnswer answer) {
            const bool shown = styleAnswerShown(game, chain) && read.stillShown(game);
            if (!endStyleWait(game, WaitChannel::style, chain, read.what, answer.state)) return;
            takeStyleReads(game.onlineClient, answer);
            if (!shown) return;
            // A read that failed leaves the locker on what the game holds, and says so.
            if (!answer.ok) sayStyleReadFailed(game);
            read.show(game);
        },
        requestKindOf(read.what));
}

bool anyPage(const Game&) { return true; }

void showLocker(Game& game) {
    std::array<std::int32_t, 8>& style = game.safeRoomUi.characterStyle;
    const OnlineCustomizationState& look = game.onlineClient.customization;
    game.safeRoomUi.stationSelection = CHARACTER_PAGE_STYLE;
    style[STYLE_FIELD_SKIN_SELECTION] = look.playerSkinId;
    style[STYLE_FIELD_WEAPON_SKIN_SELECTION] = look.weaponSkinId;
    style[STYLE_FIELD_TITLE_SELECTION] = wornTitleId(game.onlineClient.titles);
}

bool titlesTabShown(const Game& game) {
    return game.safeRoomUi.stationSelection == CHARACTER_PAGE_STYLE &&
           game.safeRoomUi.characterStyle[STYLE_FIELD_TAB] == STYLE_TAB_TITLES;
}

void chooseWornTitle(Game& game) {
    game.safeRoomUi.characterStyle[STYLE_FIELD_TITLE_SELECTION] = wornTitleId(game.onlineClient.titles);
}

}  // namespace

void openStyleLocker(Game& game, const UiControl& pressed) {
    sendStyleRead(game, pressed, {OnlineWaitFor::styleOpen, askStyleLocker, anyPage, showLocker});
}

void readStyleTitles(Game& game, const UiControl& pressed) {
    sendStyleRead(game, pressed, {OnlineWaitFor::styleTitles, askStyleTitles, titlesTabShown, chooseWornTitle});
}

void sendStyleWear(Game& game, const UiControl& pressed, int tab, std::int32_t id) {
    const std::uint64_t chain = beginStyleWait(game, OnlineWaitFor::styleWear, pressed);
    if (chain == 0) return;
    const auto answered = [&game, chain, tab, id](OnlineClientAnswer answer, void (*take)(OnlineClient&, const OnlineClientAnswer&)) {
        if (!endStyleWait(game, WaitChannel::style, chain, OnlineWaitFor::styleWear, answer.state)) return;
        take(game.onlineClient, answer);
        if (!answer.ok) {
            setBannerLine(game.core, std::string(wearFailedWords(tab)) + " // " + reasonInWords(game.onlineClient.lastError),
                          STYLE_LINE_SECONDS);
            return;
        }
        const OnlineCustomizationState& now = game.onlineClient.customization;
        std::int32_t& chosen = game.safeRoomUi.characterStyle[styleSelectionField(tab)];
        if (tab == STYLE_TAB_PLAYER_SKINS) {
            chosen = now.playerSkinId;
        } else if (tab == STYLE_TAB_WEAPON_SKINS) {
            chosen = now.weaponSkinId;
        } else {
            chosen = id;
        }
        setBannerLine(game.core, wearDoneWords(tab, id), STYLE_LINE_SECONDS);
        game.audio.play(Sfx::uiConfirm, STYLE_SFX_VOLUME, 0.0f, 1.0f);
    };
    if (tab == STYLE_TAB_TITLES) {
        sendOnlineRequest(
            game.onlineRequests, game.onlineClient,
            [state = game.onlineClient, id](OnlineClient& worker) { return askStyleTitleEquip(worker, state, id); },
            [answered](OnlineClientAnswer answer) { answered(std::move(answer), takeStyleTitleState); },
            requestKindOf(OnlineWaitFor::styleWear));
        return;
    }
    const std::string kind = tab == STYLE_TAB_PLAYER_SKINS ? "player_skin" : "weapon_skin";
    sendOnlineRequest(
        game.onlineRequests, game.onlineClient,
        [state = game.onlineClient, kind, id](OnlineClient& worker) {
            return askCosmeticEquip(worker, state, kind, id);
        },
        [answered](OnlineClientAnswer answer) { answered(std::move(answer), takeCosmeticState); },
        requestKindOf(OnlineWaitFor::styleWear));
}

void sendColorSave(Game& game, int slot, int color) {
    // A save still out is not in the held look yet: this one builds on the colours it sent.
    const std::array<std::int32_t, STYLE_COLOR_SLOTS> from =
        channelBusy(game.waits, WaitChannel::colorSave) ? game.colorsSent : styleColorsOf(game.onlineClient.customization);
    const std::array<std::int32_t, STYLE_COLOR_SLOTS> colors = recolouredSlots(from, slot, color);
    game.colorsSent = colors;
    // Several may be out, served in the order pressed.
    const std::uint64_t chain = beginChannelRequest(serviceDeskOf(game), onlineRequest(OnlineWaitFor::colorSave, WaitChannel::colorSave));
    game.setOnlineStatus(onlineWaitWords(OnlineWaitFor::colorSave));
    sendOnlineRequest(
        game.onlineRequests, game.onlineClient,
        [state = game.onlineClient, colors, skin = game.onlineClient.customization.playerSkinId](OnlineClient& worker) {
            return askColorSave(worker, state, colors, skin);
        },
        [&game, chain](OnlineClientAnswer answer) {
            if (!endStyleWait(game, WaitChannel::colorSave, chain, OnlineWaitFor::colorSave, answer.state)) return;
            takeColorSaveState(game.onlineClient, answer);
            if (answer.ok) {
                setBannerLine(game.core, "OPERATIVE COLOR SAVED", COLOR_SAVED_SECONDS);
            } else {
                setBannerLine(game.core, "COLOR SAVE FAILED // " + reasonInWords(game.onlineClient.lastError),
                              COLOR_FAILED_SECONDS);
            }
        },
        requestKindOf(OnlineWaitFor::colorSave));
}

void markStylePending(const Game& game, ControlList& controls) {
    markWaitingControls(controls, game.waits, game.frontend.ui);
}

}  // namespace vn
