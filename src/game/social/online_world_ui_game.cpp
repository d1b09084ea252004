/*
 * Turns the online client's chat and party records into the text rows of a scene frame, and leaves
 * the frame alone outside an online room or mission. Chat entries become tagged lines that are
 * wrapped and then trimmed from the oldest end. Party members pass a filter for the current place
 * before they are counted and listed. The Game member runs this fill first, then adds the chat
 * panel's controls under the same condition.
 */
#include "game/social/online_world_ui_game.h"

#include <algorithm>
#include <cctype>

#include "game/game.h"
#include "game/social/online_chat_game.h"
#include "game/rules/screens/utf8_text.h"

namespace vn {

std::string chatHeaderText(int scope, const std::string& whisperTarget) {
    switch (scope) {
        case 1: return "CHAT // CHANNEL";
        case 2: return "CHAT // PARTY";
        case 3: return "CHAT // TRADE";
        case 4: return whisperTarget.empty() ? "CHAT // WHISPER" : "CHAT // WHISPER " + whisperTarget;
        default: return "CHAT // GLOBAL";
    }
}

std::vector<std::string> chatPanelLines(const std::vector<OnlineChatEntry>& chat) {
    std::vector<std::string> lines;
    // With 10 entries first is 3, so entries 3 to 9 are shown. The size is tested before the
    // subtraction because both values are unsigned and a short chat would wrap round.
    const std::size_t first = chat.size() > CHAT_SHOWN_ENTRIES ? chat.size() - CHAT_SHOWN_ENTRIES : 0;
    for (std::size_t i = first; i < chat.size(); ++i) {
        const OnlineChatEntry& entry = chat[i];
        // The tag is the scope's first whole UTF-8 character, so "party" gives "[P]". Only a
        // one-byte tag is upper-cased, as changing one byte of a longer character would corrupt
        // it.
        std::string tag = entry.scope.empty() ? "?" : entry.scope.substr(0, utf8CharBytes(entry.scope, 0));
        if (tag.size() == 1) tag[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(tag[0])));
        const std::string text = "[" + tag + "] " + entry.sender + ": " + entry.message;
        for (std::string& line : wrapChatText(text)) lines.push_back(std::move(line));
    }
    // Wrapping can turn seven entries into more than eight lines. With 11 lines the first 3 go, so
    // the top line left may be the middle of an entry and carry no tag.
    if (lines.size() > CHAT_SHOWN_LINES) {
        lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(CHAT_SHOWN_LINES));
    }
    return lines;
}

namespace {

PanelLine3DGL partyMemberLine(const OnlinePartyMember& member, std::int64_t leaderId) {
    PanelLine3DGL line;
    line.text = member.id == leaderId ? "L // " + member.name : member.name;
    line.value = "LV" + std::to_string(member.level);
    // A member with no known maximum shows the level alone, not "HP 0/0".
    if (member.maxHp >= 1) line.value += " // HP " + std::to_string(member.hp) + "/" + std::to_string(member.maxHp);
    line.detail = !member.online ? "OFF" : member.ready ? "READY" : "WAIT";
    line.selected = false;
    line.enabled = true;
    line.maxed = member.online && member.ready;
    return line;
}

// In a co-op mission the list is the squad that deployed: a member who stayed behind is neither
// listed nor counted, one who left the mission since still is (as the party's panel in its room
// counts it). Until the mission's members are known, the whole party.
bool inThisPlace(const OnlinePartyMember& member, const OnlineRuntimeState& online, const OnlineClient& client) {
    const std::vector<std::int64_t>& squad = online.missionSquadIds;
    if (!online.onlineMissionActive || (client.missionMembers.empty() && squad.empty()) || member.id == client.characterId) {
        return true;
    }
    // A match by id in either list is enough: the squad ids keep a member who has since dropped
    // out of missionMembers.
    return std::find(squad.begin(), squad.end(), member.id) != squad.end() ||
           std::any_of(client.missionMembers.begin(), client.missionMembers.end(),
                       [&member](const OnlineMissionMember& deployed) { return deployed.id == member.id; });
}

}  // namespace

void fillOnlineWorldUi(Scene3DGLFrame& frame, const OnlineRuntimeState& online, const OnlineClient& client) {
    if (!online.onlineSafeRoomActive && !online.onlineMissionActive) return;
    frame.chatTyping = online.chatEntryOpen;
    frame.chatInput = online.chatInput;
    for (std::string& line : chatPanelLines(client.chat)) frame.chatLines.push_back(std::move(line));
    // The lines were appended to whatever the frame already held, so the limit is applied again to
    // the joined list, once more dropping from the front.
    if (frame.chatLines.size() > CHAT_SHOWN_LINES) {
        frame.chatLines.erase(frame.chatLines.begin(),
                              frame.chatLines.end() - static_cast<std::ptrdiff_t>(CHAT_SHOWN_LINES));
    }

    // The chat is already written at this point; a party of one gets no party panel.
    if (client.partyId < 1 || client.partyMembers.size() < 2) return;
    frame.partyVisible = true;
    frame.partySize = 0;
    frame.partyReady = 0;
    for (const OnlinePartyMember& member : client.partyMembers) {
        if (!inThisPlace(member, online, client)) continue;
        ++frame.partySize;
        if (member.online && member.ready) ++frame.partyReady;
        frame.partyLines.push_back(partyMemberLine(member, client.partyLeaderId));
    }
}

void Game::fillSceneOnlineWorldUi(Scene3DGLFrame& frame) {
    fillOnlineWorldUi(frame, online, onlineClient);
    if (online.onlineSafeRoomActive || online.onlineMissionActive) frame.chatControls = chatPanelControlsOf(socialViewOf(*this), panelOrder(), shownPanels());
}

}  // namespace vn
