// The packets the game sends: player state (with the repeat suppression), downed state, PvP
// flag actions, revives, enemy registration and motion, hits, loot claims, and the consume
// operations that hand queued receive-side results to the game.
#include "online/realtime_client.h"
#include "online/realtime_client_text.h"

#include <algorithm>

namespace vn {
namespace {

// An unchanged body goes out again once this much time has passed, so a player who stands still
// keeps sending, at a lower rate, as long as the game keeps ticking.
constexpr std::uint64_t kRepeatWindowMs = 250;
constexpr std::size_t kTitleBytes = 28;
constexpr std::size_t kBatchEntries = 48;

using realtime::fixed2;
using realtime::fixed3;

std::string num(long long value) { return std::to_string(value); }
std::string clampNum(int value, int low, int high) { return num(std::clamp(value, low, high)); }
std::string atLeast(int value, int low) { return num(std::max(value, low)); }

// At most kTitleBytes, cut before a character that would not fit whole: a UTF-8 continuation
// byte at the cut means the character started earlier (a character has at most four bytes).
std::size_t titleCut(const std::string& title) {
    // From here on the title has at least 29 bytes, so reading the byte at index 28 stays inside
    // the string.
    if (title.size() <= kTitleBytes) return title.size();
    std::size_t cut = kTitleBytes;
    const auto continuation = [&](std::size_t i) { return (static_cast<unsigned char>(title[i]) & 0xC0) == 0x80; };
    // Three steps back are enough for a four-byte character: one that starts at byte 25 has its
    // last byte at 28, and the cut moves from 28 to 25, dropping it whole.
    for (int back = 0; back < 3 && cut > 0 && continuation(cut); ++back) --cut;
    // Still on a continuation byte after three steps means the text is not valid UTF-8, so no
    // character start is worth looking for and the plain 28-byte cut is used.
    return continuation(cut) ? kTitleBytes : cut;
}

std::string sanitisedTitle(const std::string& title) {
    std::string copy = title.substr(0, titleCut(title));
    for (char& c : copy) {
        // A '|' in a title would shift every field after it in the packet. Each replacement is one
        // byte for one byte, so the length limit still holds.
        if (c == '|' || c == '\r' || c == '\n') c = ' ';
    }
    return copy;
}

void append(std::string& body, const std::string& field) {
    // The separator depends on the body, not on the field: an empty title still gets its '|' and
    // keeps the later fields in place. The first field must not be empty, which holds because
    // callers start with the room number.
    if (!body.empty()) body += '|';
    body += field;
}

// An unchanged body inside the window is not sent again.
bool suppressed(const std::string& body, const std::string& lastBody, std::uint64_t lastSendMs,
                std::uint64_t now) {
    // A last send time of 0 means nothing was sent yet. With a last send at 1000, the same body is
    // held back at 1249 and sent at 1250. The subtraction is unsigned, so a clock that steps back
    // gives a huge difference and the packet is sent.
    return body == lastBody && lastSendMs != 0 && now - lastSendMs < kRepeatWindowMs;
}

}  // namespace

bool RealtimeClient::tick(int roomIndex, float x, float y, float aimX, float aimY, int dir8,
                          int hp, int maxHp, int shield, int shieldMax, int weaponSlot,
                          int weaponItemType, int weaponRarity, std::uint64_t weaponSeed,
                          int bodyColor, int armorColor, int helmetColor, int accentColor,
                          int visorColor, int gloveColor, int bootColor, int shoulderColor,
                          int backpackColor, int glowColor, int playerSkinId, int weaponSkinId,
                          const std::string& title, int attackCounter, bool ready) {
    // The link can count as open while its host name is still being looked up; there is no socket
    // then, and the tick fails here before a sequence number is used.
    if (socketFd < 0) {
        lastError = "realtime_not_open";
        return false;
    }
    // Fields up to the attack counter; the ready flag follows the sequence in the packet.
    std::string head = num(roomIndex);
    append(head, fixed3(x));
    append(head, fixed3(y));
    append(head, fixed3(aimX));
    append(head, fixed3(aimY));
    append(head, clampNum(dir8, 0, 7));
    append(head, atLeast(hp, 0));
    append(head, atLeast(maxHp, 1));
    append(head, atLeast(shield, 0));
    append(head, atLeast(shieldMax, 0));
    append(head, atLeast(weaponSlot, 0));
    append(head, atLeast(weaponItemType, 0));
    append(head, clampNum(weaponRarity, 0, 3));
    append(head, std::to_string(weaponSeed));
    // The order of this list is the order of the ten colour fields in the packet.
    for (int colour : {bodyColor, armorColor, helmetColor, accentColor, visorColor, gloveColor,
                       bootColor, shoulderColor, backpackColor, glowColor}) {
        append(head, clampNum(colour, 0, 11));
    }
    append(head, atLeast(playerSkinId, 0));
    append(head, atLeast(weaponSkinId, 0));
    append(head, sanitisedTitle(title));
    append(head, atLeast(attackCounter, 0));
    const std::string readyField = ready ? "1" : "0";
    // The sequence number is left out of the compared body, since it changes with every packet and
    // no two bodies would ever match. The ready flag is in it, so a change of ready goes out at
    // once.
    const std::string body = head + "|" + readyField;

    const std::uint64_t current = now();
    if (!suppressed(body, lastStateBody, lastStateSendMs, current)) {
        stateSequence += 1;
        const std::string packet =
            "S|" + ticket + "|" + head + "|" + std::to_string(stateSequence) + "|" + readyField;
        // The body and time are remembered only after a successful send, so a failed one is tried
        // again on the next tick, under a new sequence number.
        if (!sendPacket(packet)) return false;
        lastStateBody = body;
        lastStateSendMs = current;
    }
    // Reached for a suppressed packet too, so what the server sent is still read when the game has
    // nothing new to say.
    return drainSnapshots();
}

bool RealtimeClient::tickDowned(int roomIndex, float x, float y, float aimX, float aimY, int dir8,
                                int weaponSlot) {
    if (socketFd < 0) {
        lastError = "realtime_not_open";
        return false;
    }
    std::string body = num(roomIndex);
    append(body, fixed3(x));
    append(body, fixed3(y));
    append(body, fixed3(aimX));
    append(body, fixed3(aimY));
    append(body, clampNum(dir8, 0, 7));
    append(body, atLeast(weaponSlot, 0));

    const std::uint64_t current = now();
    if (!suppressed(body, lastDownedBody, lastDownedSendMs, current)) {
        // Downed packets draw from the same sequence as the state packets of tick, but keep their
        // own last body and send time for the repeat check.
        stateSequence += 1;
        const std::string packet =
            "D|" + ticket + "|" + body + "|" + std::to_string(stateSequence);
        if (!sendPacket(packet)) return false;
        lastDownedBody = body;
        lastDownedSendMs = current;
    }
    return drainSnapshots();
}

bool RealtimeClient::pvpFlagAction() {
    if (socketFd < 0) return false;
    return sendPacket("T|" + ticket);
}

bool RealtimeClient::revivePlayer(std::int64_t targetPlayerId) {
    if (targetPlayerId < 1 || targetPlayerId == localPlayerId) {
        lastError = "invalid_revive_target";
        return false;
    }
    return sendPacket("V|" + ticket + "|" + num(targetPlayerId));
}

bool RealtimeClient::registerEnemy(std::int64_t netId, int roomIndex, int type, float x, float y,
                                   int maxHp, int eliteTier, int dir8) {
    return sendPacket("R|" + ticket + "|" + num(netId) + "|" + num(roomIndex) + "|" + num(type) +
                      "|" + fixed2(x) + "|" + fixed2(y) + "|" + atLeast(maxHp, 1) + "|" +
                      clampNum(eliteTier, 0, 4) + "|" + clampNum(dir8, 0, 7));
}

bool RealtimeClient::updateEnemyAuthority(std::int64_t netId, int roomIndex, float x, float y,
                                          int dir8) {
    return sendPacket("A|" + ticket + "|" + num(netId) + "|" + num(roomIndex) + "|" + fixed2(x) +
                      "|" + fixed2(y) + "|" + clampNum(dir8, 0, 7));
}

bool RealtimeClient::updateEnemyAuthorityBatch(int roomIndex,
                                               const std::vector<RealtimeEnemyMotion>& motions) {
    std::string entries;
    std::size_t written = 0;
    for (const RealtimeEnemyMotion& motion : motions) {
        // Counts entries written, not motions looked at, so skipped ones take no place. Motions
        // after the 48th valid one are not sent by this call.
        if (written == kBatchEntries) break;
        if (motion.netId <= 0) continue;
        // Testing the count rather than the loop position keeps a skipped first motion from
        // leaving a leading ';'.
        if (written > 0) entries += ';';
        entries += num(motion.netId) + "," + fixed2(motion.x) + "," + fixed2(motion.y) + "," +
                   clampNum(motion.dir8, 0, 7);
        written += 1;
    }
    // Nothing valid to report counts as success, and no packet is sent.
    if (written == 0) return true;
    return sendPacket("B|" + ticket + "|" + num(roomIndex) + "|" + entries);
}

bool RealtimeClient::hitEnemy(std::int64_t netId, int roomIndex, int damage, int damageKind,
                              int hitZone, float x, float y) {
    // Hits on enemies and on players share this counter, and a number is used up even when the
    // send fails.
    hitSequence += 1;
    return sendPacket("H|" + ticket + "|" + num(netId) + "|" + num(roomIndex) + "|" +
                      clampNum(damage, 1, 500) + "|" + clampNum(damageKind, 0, 15) + "|" +
                      clampNum(hitZone, 0, 4) + "|" + fixed2(x) + "|" + fixed2(y) + "|" +
                      std::to_string(hitSequence));
}

bool RealtimeClient::hitPlayer(std::int64_t targetPlayerId, int damage, int damageKind,
                               int hitZone, float x, float y) {
    // These checks come before the counter moves, so a hit refused here uses no sequence number.
    if (targetPlayerId < 1 || socketFd < 0 || targetPlayerId == localPlayerId) return false;
    hitSequence += 1;
    return sendPacket("J|" + ticket + "|" + num(targetPlayerId) + "|" + atLeast(damage, 1) + "|" +
                      clampNum(damageKind, 0, 15) + "|" + clampNum(hitZone, 0, 4) + "|" +
                      fixed2(x) + "|" + fixed2(y) + "|" + std::to_string(hitSequence));
}

bool RealtimeClient::claimLoot(std::int64_t lootId) {
    // True speaks only for the send; whether the loot was secured is learned later through
    // consumeLootClaimAck.
    return sendPacket("C|" + ticket + "|" + num(lootId));
}

std::vector<RealtimePvpEvent> RealtimeClient::consumePvpEvents() {
    std::vector<RealtimePvpEvent> taken;
    // Swapping with an empty vector hands over the queued events in order and empties the queue,
    // so each is delivered once.
    taken.swap(pvpEvents);
    return taken;
}

bool RealtimeClient::consumeLootClaimAck(std::int64_t lootId) {
    // The id is removed as it is reported: a second call for the same loot returns false unless
    // the id has been added again.
    return securedLootIds.erase(lootId) > 0;
}

int RealtimeClient::consumeSelfReviveHp() {
    const int pending = pendingSelfReviveHp;
    // Cleared on reading, so one revive is applied once; 0 means none is pending.
    pendingSelfReviveHp = 0;
    return pending;
}

}  // namespace vn
