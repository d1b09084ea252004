// The game's end of the UDP link to a session server: the session socket and handshake, the
// short text packets the game sends, and the records merged from the server's snapshots and
// single records. Nothing here throws for network trouble: operations return false and leave a
// short lower-case code (or a refusal text from the server) in lastError; bad datagrams are
// dropped or read with fallbacks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vn {

// The reason a handshake gives when its time ran out with no answer.
inline constexpr const char* REALTIME_HANDSHAKE_TIMEOUT = "realtime_handshake_timeout";

// One player of the instance as the server last described it.
struct RealtimePlayerState {
    std::int64_t playerId = 0;
    std::string name;
    int level = 1;
    int roomIndex = 0;
    float x = 0.0f;
    float y = 0.0f;
    float aimX = 1.0f;
    float aimY = 0.0f;
    int dir8 = 2;
    int hp = 100;
    int maxHp = 100;
    int shield = 0;
    int shieldMax = 0;
    int weaponSlot = 1;
    int weaponItemType = 0;
    int weaponRarity = 0;
    std::uint64_t weaponSeed = 0;
    int bodyColor = 0;
    int armorColor = 0;
    int helmetColor = 0;
    int accentColor = 0;
    int visorColor = 7;
    int gloveColor = 11;
    int bootColor = 11;
    int shoulderColor = 0;
    int backpackColor = 11;
    int glowColor = 7;
    int playerSkinId = 0;
    int weaponSkinId = 0;
    std::string title;
    int attackCounter = 0;
    bool ready = false;
    std::string state;
};

// One enemy simulated for the instance; the three part pairs are boss component hit points.
struct RealtimeEnemyState {
    std::int64_t netId = 0;
    int roomIndex = 0;
    int type = 0;
    float x = 0.0f;
    float y = 0.0f;
    int hp = 1;
    int maxHp = 1;
    bool alive = true;
    int eliteTier = 0;
    int dir8 = 2;
    int part1Hp = 100;
    int part1MaxHp = 100;
    int part2Hp = 100;
    int part2MaxHp = 100;
    int part3Hp = 160;
    int part3MaxHp = 160;
};

// One loot item lying in the instance.
struct RealtimeLootState {
    std::int64_t lootId = 0;
    int roomIndex = 0;
    float x = 0.0f;
    float y = 0.0f;
    int itemType = 0;
    int rarity = 0;
    int count = 1;
    std::uint64_t seed = 0;
};

// One enemy motion as the authority client reports it in a batch.
struct RealtimeEnemyMotion {
    std::int64_t netId = 0;
    float x = 0.0f;
    float y = 0.0f;
    int dir8 = 0;
};

// A PvP or objective event waiting for the game to take it.
struct RealtimePvpEvent {
    std::int64_t subjectId = 0;
    std::int64_t actorId = 0;
    int subjectHp = 0;
    int subjectMaxHp = 125;
    int teamAScore = 0;
    int teamBScore = 0;
    bool eliminated = false;
    bool respawned = false;
    bool matchOver = false;
    std::string label;
    std::string victimName;
};

// A session server's host name being looked up on a thread of its own (defined with the socket).
struct RealtimeHostLookup;

struct RealtimeClient {
    std::int64_t socketFd = -1;
    // While the endpoint's host name is looked up: the socket opens in the handshake's first round
    // after the answer. A numeric address needs no lookup and opens the socket at once.
    std::shared_ptr<RealtimeHostLookup> hostLookup;
    std::vector<std::uint8_t> peerAddress;
    std::uint32_t peerAddressLength = 0;
    std::string ticket;
    std::string lastError;
    std::int64_t instanceId = 0;
    std::int64_t localPlayerId = 0;
    std::int64_t authorityId = 0;
    std::uint32_t stateSequence = 0;
    std::uint32_t hitSequence = 0;
    std::vector<RealtimePlayerState> players;
    std::vector<RealtimeEnemyState> enemies;
    std::vector<RealtimeLootState> loot;
    std::unordered_set<std::int64_t> securedLootIds;
    std::unordered_set<std::int64_t> killedEnemyIds;
    std::unordered_map<std::int64_t, int> playerAttackCounters;
    std::unordered_map<std::int64_t, std::uint64_t> playerLastSeenMs;
    std::uint64_t lastPacketMs = 0;
    std::uint64_t lastStateSendMs = 0;
    std::uint64_t lastDownedSendMs = 0;
    std::string lastStateBody;
    std::string lastDownedBody;
    std::uint64_t packetsSent = 0;
    std::uint64_t packetsReceived = 0;
    std::uint64_t bytesSent = 0;
    std::uint64_t bytesReceived = 0;
    std::uint64_t packetsRejected = 0;
    // Full snapshots of the instance taken since the link opened.
    std::uint64_t snapshotsTaken = 0;
    int pendingSelfReviveHp = 0;
    std::vector<RealtimePvpEvent> pvpEvents;

    // Time sources, replaceable so the suppression window, expiry, handshake wait and drain
    // limit can be driven without real waiting. clockMs returns milliseconds of the owner's clock
    // (the steady clock unless set: a game sets its own); sleepMs pauses the handshake between its
    // receive rounds.
    std::function<std::uint64_t()> clockMs;
    std::function<void(int)> sleepMs;

    RealtimeClient();
    ~RealtimeClient();
    RealtimeClient(const RealtimeClient&) = delete;
    RealtimeClient& operator=(const RealtimeClient&) = delete;

    // Opens the link to endpoint ("host:port"). A host name is looked up off the calling thread:
    // the link is then open (isOpen) with no socket yet, and the handshake's rounds wait for the
    // answer; a name that does not resolve fails the handshake with "realtime_dns_failed".
    bool open(const std::string& endpoint, const std::string& ticketText, std::int64_t instance,
              std::int64_t localPlayer);
    void close();
    // Opened and not closed: its host being looked up, or its socket up.
    bool isOpen() const { return socketFd >= 0 || hostLookup != nullptr; }
    bool sendPacket(const std::string& packet);
    // The handshake's rounds for up to waitMs of the clock or of its own pauses, whichever ends
    // first: a short wait that a caller who must not block for long goes on with handshakeRound.
    bool handshakeWithin(int waitMs);
    // One round that does not wait: the hello when it is due, then what arrived. waiting while
    // the session server has not answered and handshakeUntilMs (when set) has not passed.
    enum class HandshakeRound { waiting, done, failed };
    HandshakeRound handshakeRound();
    // When the next hello goes out, and, for a handshake that goes on over the frames, until when
    // it may (0: none); a new link clears both.
    std::uint64_t helloDueMs = 0;
    std::uint64_t handshakeUntilMs = 0;
    // Lets the handshake go on over the frames for up to ms from now.
    void handshakeGoesOnFor(int ms);
    std::uint64_t lastPacketAgeMs() const;

    bool tick(int roomIndex, float x, float y, float aimX, float aimY, int dir8, int hp, int maxHp,
              int shield, int shieldMax, int weaponSlot, int weaponItemType, int weaponRarity,
              std::uint64_t weaponSeed, int bodyColor, int armorColor, int helmetColor,
              int accentColor, int visorColor, int gloveColor, int bootColor, int shoulderColor,
              int backpackColor, int glowColor, int playerSkinId, int weaponSkinId,
              const std::string& title, int attackCounter, bool ready);
    bool tickDowned(int roomIndex, float x, float y, float aimX, float aimY, int dir8,
                    int weaponSlot);
    bool pvpFlagAction();
    bool revivePlayer(std::int64_t targetPlayerId);
    bool registerEnemy(std::int64_t netId, int roomIndex, int type, float x, float y, int maxHp,
                       int eliteTier, int dir8);
    bool updateEnemyAuthority(std::int64_t netId, int roomIndex, float x, float y, int dir8);
    bool updateEnemyAuthorityBatch(int roomIndex, const std::vector<RealtimeEnemyMotion>& motions);
    bool hitEnemy(std::int64_t netId, int roomIndex, int damage, int damageKind, int hitZone,
                  float x, float y);
    bool hitPlayer(std::int64_t targetPlayerId, int damage, int damageKind, int hitZone, float x,
                   float y);
    bool claimLoot(std::int64_t lootId);

    std::vector<RealtimePvpEvent> consumePvpEvents();
    bool consumeLootClaimAck(std::int64_t lootId);
    int consumeSelfReviveHp();

    bool drainSnapshots();
    bool parseSnapshot(const std::string& text);

    std::uint64_t now() const;
};

// Applies one accepted server datagram to the client (refusal, single record, or full
// snapshot). Returns true when it changed the client's state in a way that clears lastError.
// Safe on any input: malformed records are dropped or read with fallbacks.
bool applyRealtimeDatagram(RealtimeClient& client, std::string_view text);

// Reads one full-snapshot datagram taken at snapshotMs and merges it; true when it named the
// client's instance and was applied.
bool applyRealtimeSnapshot(RealtimeClient& client, std::string_view text, std::uint64_t snapshotMs);

}  // namespace vn
