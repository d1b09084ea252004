/*
 * Presses on the style locker and their requests to the online service. A press enters through
 * pressStyleControl, which either changes the locker's numbers in characterStyle at once or hands
 * on to a send function. Each send function opens a chain on a wait channel, queues a job that
 * gets a copy of the client, and leaves a callback for the answer. The callback closes the chain,
 * drops the answer if the session has changed, takes it into the game's client and only then
 * touches the panel. Reads and wears share the style channel, while colour saves have a channel of
 * their own.
 */
#include "game/room/style_locker_requests_game.h"

#include <string>

#include "core/panel_codes.h"
#include "game/requests/service_desk_game.h"
#include "game/inventory/gear_controls.h"
#include "game/rules/safe_room/online_entry_style.h"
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
std::uint64_t beginStyleWait(const RoomContext& room, OnlineWaitFor what, const UiControl& pressed) {
    const std::uint64_t chain = beginChannelRequest(room.desk, onlineRequest(what, WaitChannel::style, &pressed));
    // Said only for a request that really went out. endStyleWait compares the status line with
    // these same words, so both must get them from onlineWaitWords.
    if (chain != 0) say(room.desk, onlineWaitWords(what));
    return chain;
}

// The answer of chain on wait is in: the wait ends when it was the last one sent, and its waiting
// words go with it. False when the session it was asked for ended meanwhile.
bool endStyleWait(const RoomContext& room, WaitChannel channel, std::uint64_t chain, OnlineWaitFor what,
                  const OnlineClient& answered) {
    // The chain is closed before the channel is asked whether it is busy, or this request would
    // count as still out and its waiting words would stay.
    endRequest(room.desk.waits, channel, chain);
    // The line is cleared only while it still reads these waiting words, so a message put there
    // since is kept. With two colour saves out, the first answer leaves the words and the second
    // clears them.
    if (!channelBusy(room.desk.waits, channel) && room.desk.online.statusText == onlineWaitWords(what)) say(room.desk, "");
    return answerForSameSession(room.desk.client, answered);
}

// Still waiting for chain with the character panel shown: the answer may show what it read.
bool styleAnswerShown(const RoomContext& room, std::uint64_t chain) {
    return requestShown(room.desk.waits, WaitChannel::style, chain, room.desk.frontend.ui) && characterPanelShown(room);
}

// Reads the error from the game's own client, so it is called after the answer has been taken
// over.
void sayStyleReadFailed(const RoomContext& room) {
    setBannerLine(room.core, "STYLE SYNC ERROR // " + reasonInWords(room.desk.client.lastError), STYLE_LINE_SECONDS);
}

// The words once a skin or title went on or came off, or did not.
std::string wearDoneWords(int tab, std::int32_t id) {
    // Id 0 means taken off on every tab. A title counts as put on only above 0, a skin for any id
    // but 0.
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

bool characterPanelShown(const RoomContext& room) {
    // inventoryOpen alone does not tell which station's panel is up, so the panel code is compared
    // too.
    return room.core.sceneMode == SceneMode::SafeRoom && room.core.inventoryOpen &&
           room.safeRoomUi.stationPanel == PANEL_CHARACTER;
}

namespace {

// A read behind the locker: what it read is taken over wherever the player is by then, and the
// locker is seeded from it (show) only while the panel still waits for it where it was sent.
struct StyleRead {
    // Picks the waiting words and the kind of the queued request.
    OnlineWaitFor what;
    // Runs inside the queued job, on the worker client, with a copy of the game's client as it
    // stood at the press.
    OnlineStyleReadAnswer (*ask)(OnlineClient& worker, const OnlineClient& game);
    // Asked when the answer arrives, on top of the check that the panel still waits for this
    // chain.
    bool (*stillShown)(const RoomContext& room);
    // Runs after the answer is in the game's client, so it can read the new values there. It also
    // runs after a failed read.
    void (*show)(const RoomContext& room);
};

// The read's path from press to panel: open the chain, queue the job, then settle the answer in
// the callback. The callback holds its own copy of room, so whatever room refers to has to outlive
// the answer.
void sendStyleRead(const RoomContext& room, const UiControl& pressed, const StyleRead& read) {
    const std::uint64_t chain = beginStyleWait(room, read.what, pressed);
    if (chain == 0) return;
    sendOnlineRequest(
        room.desk.queue, room.desk.client,
        [state = room.desk.client, ask = read.ask](OnlineClient& worker) { return ask(worker, state); },
        [room, chain, read](OnlineStyleReadAnswer answer) {
            // Worked out while the chain is still open, because the next line closes the chain
            // this asks about.
            const bool shown = styleAnswerShown(room, chain) && read.stillShown(room);
            // An answer for a session that has ended is dropped whole: neither its reads nor its
            // error reach the client.
            if (!endStyleWait(room, WaitChannel::style, chain, read.what, answer.state)) return;
            takeStyleReads(room.desk.client, answer);
            if (!shown) return;
            // A read that failed leaves the locker on what the game holds, and says so.
            if (!answer.ok) sayStyleReadFailed(room);
            read.show(room);
        },
        requestKindOf(read.what));
}

// Opening the locker sets no condition on the page, since the answer itself is what turns to the
// style page.
bool anyPage(const RoomContext&) { return true; }

// Turns to the style page and sets the three selections to what is worn. The tab, the card pages
// and the colour layer keep their values.
void showLocker(const RoomContext& room) {
    std::array<std::int32_t, 8>& style = room.safeRoomUi.characterStyle;
    const OnlineCustomizationState& look = room.desk.client.customization;
    room.safeRoomUi.stationSelection = CHARACTER_PAGE_STYLE;
    style[STYLE_FIELD_SKIN_SELECTION] = look.playerSkinId;
    style[STYLE_FIELD_WEAPON_SKIN_SELECTION] = look.weaponSkinId;
    style[STYLE_FIELD_TITLE_SELECTION] = wornTitleId(room.desk.client.titles);
}

// The player may have gone to another tab or page while the titles were read. The titles are then
// still taken over, but the selection is left alone.
bool titlesTabShown(const RoomContext& room) {
    return room.safeRoomUi.stationSelection == CHARACTER_PAGE_STYLE &&
           room.safeRoomUi.characterStyle[STYLE_FIELD_TAB] == STYLE_TAB_TITLES;
}

// Replaces a card chosen while the read was out.
void chooseWornTitle(const RoomContext& room) {
    room.safeRoomUi.characterStyle[STYLE_FIELD_TITLE_SELECTION] = wornTitleId(room.desk.client.titles);
}

}  // namespace

void openStyleLocker(const RoomContext& room, const UiControl& pressed) {
    sendStyleRead(room, pressed, {OnlineWaitFor::styleOpen, askStyleLocker, anyPage, showLocker});
}

// When another read or a wear is still out, nothing is sent and the titles already held stay as
// they are.
void readStyleTitles(const RoomContext& room, const UiControl& pressed) {
    sendStyleRead(room, pressed, {OnlineWaitFor::styleTitles, askStyleTitles, titlesTabShown, chooseWornTitle});
}

// The two skin kinds and the titles use different requests but settle the same way. Unlike a read,
// the result is announced even if the panel has been closed meanwhile.
void sendStyleWear(const RoomContext& room, const UiControl& pressed, int tab, std::int32_t id) {
    const std::uint64_t chain = beginStyleWait(room, OnlineWaitFor::styleWear, pressed);
    if (chain == 0) return;
    // Shared by both requests below. Only the function that takes the answer into the client
    // differs, so it is passed in.
    const auto answered = [room, chain, tab, id](OnlineClientAnswer answer,
                                                 void (*take)(OnlineClient&, const OnlineClientAnswer&)) {
        if (!endStyleWait(room, WaitChannel::style, chain, OnlineWaitFor::styleWear, answer.state)) return;
        // Taken over before ok is looked at, because the failure line reads lastError from the
        // game's client.
        take(room.desk.client, answer);
        if (!answer.ok) {
            setBannerLine(room.core, std::string(wearFailedWords(tab)) + " // " + reasonInWords(room.desk.client.lastError),
                          STYLE_LINE_SECONDS);
            // A refused wear leaves the selection on the card the player chose.
            return;
        }
        const OnlineCustomizationState& now = room.desk.client.customization;
        // A skin's selection follows what the client holds after the answer, a title's follows the
        // id that was asked for.
        std::int32_t& chosen = room.safeRoomUi.characterStyle[styleSelectionField(tab)];
        if (tab == STYLE_TAB_PLAYER_SKINS) {
            chosen = now.playerSkinId;
        } else if (tab == STYLE_TAB_WEAPON_SKINS) {
            chosen = now.weaponSkinId;
        } else {
            chosen = id;
        }
        setBannerLine(room.core, wearDoneWords(tab, id), STYLE_LINE_SECONDS);
        room.audio.play(Sfx::uiConfirm, STYLE_SFX_VOLUME, 0.0f, 1.0f);
    };
    if (tab == STYLE_TAB_TITLES) {
        sendOnlineRequest(
            room.desk.queue, room.desk.client,
            [state = room.desk.client, id](OnlineClient& worker) { return askStyleTitleEquip(worker, state, id); },
            [answered](OnlineClientAnswer answer) { answered(std::move(answer), takeStyleTitleState); },
            requestKindOf(OnlineWaitFor::styleWear));
        return;
    }
    const std::string kind = tab == STYLE_TAB_PLAYER_SKINS ? "player_skin" : "weapon_skin";
    sendOnlineRequest(
        room.desk.queue, room.desk.client,
        [state = room.desk.client, kind, id](OnlineClient& worker) {
            return askCosmeticEquip(worker, state, kind, id);
        },
        [answered](OnlineClientAnswer answer) { answered(std::move(answer), takeCosmeticState); },
        requestKindOf(OnlineWaitFor::styleWear));
}

// Each save carries the colours of all the slots, not just the changed one. The channel is asked
// before this save is begun, since afterwards it would be busy with this very save.
void sendColorSave(const RoomContext& room, int slot, int color) {
    // A save still out is not in the held look yet: this one builds on the colours it sent.
    const std::array<std::int32_t, STYLE_COLOR_SLOTS> from = channelBusy(room.desk.waits, WaitChannel::colorSave)
                                                                 ? room.colorsSent
                                                                 : styleColorsOf(room.desk.client.customization);
    const std::array<std::int32_t, STYLE_COLOR_SLOTS> colors = recolouredSlots(from, slot, color);
    // Kept at the send so that the next press can build on it. If one layer is painted and then
    // another before the answer, the second save holds both colours instead of putting the first
    // one back.
    room.colorsSent = colors;
    // Several may be out, served in the order pressed.
    const std::uint64_t chain = beginChannelRequest(room.desk, onlineRequest(OnlineWaitFor::colorSave, WaitChannel::colorSave));
    say(room.desk, onlineWaitWords(OnlineWaitFor::colorSave));
    sendOnlineRequest(
        room.desk.queue, room.desk.client,
        [state = room.desk.client, colors, skin = room.desk.client.customization.playerSkinId](OnlineClient& worker) {
            return askColorSave(worker, state, colors, skin);
        },
        [room, chain](OnlineClientAnswer answer) {
            if (!endStyleWait(room, WaitChannel::colorSave, chain, OnlineWaitFor::colorSave, answer.state)) return;
            // An earlier save's answer is taken over even while later ones are out. Until the
            // channel is free, colorsSent and not the held look is the base for the next press.
            takeColorSaveState(room.desk.client, answer);
            if (answer.ok) {
                setBannerLine(room.core, "OPERATIVE COLOR SAVED", COLOR_SAVED_SECONDS);
            } else {
                setBannerLine(room.core, "COLOR SAVE FAILED // " + reasonInWords(room.desk.client.lastError),
                              COLOR_FAILED_SECONDS);
            }
        },
        requestKindOf(OnlineWaitFor::colorSave));
}

void markStylePending(const ServiceDesk& desk, ControlList& controls) {
    markWaitingControls(controls, desk.waits, desk.frontend.ui);
}

// Works in two stages. The first switch settles the actions that do not need the tab's cards, and
// the rest collects the tab's ids before it handles cards, pages and wearing.
void pressStyleControl(const RoomContext& room, const UiControl& pressed) {
    const int argument = static_cast<int>(pressed.argument);
    std::array<std::int32_t, 8>& style = room.safeRoomUi.characterStyle;
    const OnlineCustomizationState& look = room.desk.client.customization;
    // The tab shown before this press; for showStyleTab the new one is in argument.
    const int tab = style[STYLE_FIELD_TAB];
    switch (pressed.action) {
        case ControlAction::showStyleTab:
            style[STYLE_FIELD_TAB] = argument;
            // Changing tab drops a skin that was chosen but not put on: both selections return to
            // what is worn.
            style[STYLE_FIELD_SKIN_SELECTION] = look.playerSkinId;
            style[STYLE_FIELD_WEAPON_SKIN_SELECTION] = look.weaponSkinId;
            if (argument == STYLE_TAB_TITLES) {
                // Set at once from the titles already held, then again when the read below is
                // answered.
                style[STYLE_FIELD_TITLE_SELECTION] = wornTitleId(room.desk.client.titles);
                readStyleTitles(room, pressed);
            }
            room.audio.play(Sfx::uiMove, STYLE_SFX_VOLUME, 0.0f, 1.0f);
            return;
        case ControlAction::chooseColorLayer:
            style[STYLE_FIELD_COLOR_SLOT] = argument;
            room.audio.play(Sfx::uiMove, STYLE_SFX_VOLUME, 0.0f, 1.0f);
            return;
        // Here argument is the colour. The layer is the one picked earlier with chooseColorLayer.
        case ControlAction::paintColorLayer: sendColorSave(room, style[STYLE_FIELD_COLOR_SLOT], argument); return;
        default: break;
    }

    // The tab's grid: its owned ids, page and selection.
    std::vector<std::int32_t> ids;
    if (tab == STYLE_TAB_TITLES) {
        for (const OnlineTitle& t : room.desk.client.titles) ids.push_back(t.id);
    } else {
        const auto& owned = tab == STYLE_TAB_PLAYER_SKINS ? look.ownedPlayerSkins : look.ownedWeaponSkins;
        for (const OnlineOwnedCosmetic& c : owned) ids.push_back(c.id);
    }
    const std::size_t pageField = stylePageField(tab);
    const std::size_t selectionField = styleSelectionField(tab);
    const int owned = static_cast<int>(ids.size());
    // The stored page may date from a list of another length, so it is brought into range before
    // use.
    style[pageField] = clampStylePage(style[pageField], owned);

    switch (pressed.action) {
        case ControlAction::chooseStyleCard: {
            // A card names its grid entry: 0 the default (or no title), then the owned ones.
            if (argument < 0 || argument > owned) return;
            // Card 0 has no entry in ids, so the cards after it are shifted by one. With three
            // owned ids, argument 3 picks ids[2], and 4 was turned away above.
            style[selectionField] = argument == 0 ? 0 : ids[static_cast<std::size_t>(argument - 1)];
            room.audio.play(Sfx::uiMove, STYLE_SFX_VOLUME, 0.0f, 1.0f);
            return;
        }
        case ControlAction::pageStep:
            // argument is added to the page as a signed step, and a step past either end is
            // clamped.
            style[pageField] = clampStylePage(style[pageField] + argument, owned);
            return;
        case ControlAction::equipStyle:
        case ControlAction::unequipStyle: break;
        default: return;
    }

    const bool player = tab == STYLE_TAB_PLAYER_SKINS;
    const int worn = tab == STYLE_TAB_TITLES ? wornTitleId(room.desk.client.titles)
                                             : (player ? look.playerSkinId : look.weaponSkinId);
    // Equip goes by the chosen card, unequip by what is worn, whichever card is chosen.
    const StyleWearRequest request = pressed.action == ControlAction::equipStyle
                                         ? styleEquipPress(tab, style[selectionField], worn)
                                         : styleUnequipPress(tab, worn);
    // A press that has nothing to send is answered with the refusal's words, and no chain is
    // opened.
    if (!request.send) {
        setBannerLine(room.core, request.refusal, STYLE_LINE_SECONDS);
        return;
    }
    sendStyleWear(room, pressed, tab, request.id);
}

}  // namespace vn
