// The administrator console lines of a scene frame, and the read of the figures they list.
#include <mutex>

#include "game/requests/admin_console_game.h"

#include "game/game.h"
#include "game/rules/world/room_names.h"
#include "game/rules/service_error_words.h"
#include "game/rules/skill_index.h"
#include "game/service/online_read_groups.h"

namespace vn {
namespace {

// Any value other than 1 or 2 reads as NORMAL, including 0 and negatives.
const char* difficultyName(int difficulty) {
    if (difficulty == 1) return "HARD";
    if (difficulty == 2) return "HERO";
    return "NORMAL";
}

}  // namespace

// Appends to the frame's list without clearing it, so the caller decides what stands before these
// lines. The local figures come first because they are always at hand; the service's figures
// follow only once a snapshot has been loaded.
void fillAdminConsoleLines(Scene3DGLFrame& frame, const AdminConsoleSources& sources) {
    const OnlineClient& onlineClient = sources.onlineClient;
    const RealtimeClient& realtime = sources.realtime;
    const GameplayCoreState& core = sources.core;
    const MissionRuntimeState& mission = sources.mission;
    OnlineRuntimeState& online = sources.online;
    // Leaves before anything is read or locked, so a closed console or an ordinary account costs
    // nothing.
    if (!onlineClient.isAdmin || !sources.consoleOpen) return;
    auto& lines = frame.adminConsoleLines;
    const Profile& profile = core.profile;
    const auto text = [](auto value) { return std::to_string(value); };

    lines.push_back("ADMIN // " + onlineClient.accountName + " // F12 CLOSE // F11 REFRESH");
    lines.push_back("CHAR " + onlineClient.characterName + " ID " + text(onlineClient.characterId) + " LV " +
                    text(profile.level) + " XP " + text(profile.xp));
    // Each rank adds 8 to a base of 100: rank 0 gives 100 and rank 5 gives 140.
    const int maxHp = 100 + 8 * static_cast<int>(profile.skillRanks[SKILL_VITALITY]);
    lines.push_back("HP " + text(core.playerHp) + "/" + text(maxHp) + " SCRAP " + text(profile.scrap) +
                    " BASE LV " + text(profile.safeRoomLevel));

    std::string roomName;
    if (core.sceneMode == SceneMode::SafeRoom) {
        roomName = "SAFE ROOM";
    } else if (mission.missionId == "lunar_outpost") {
        roomName = lunarRoomName(mission.room);
    } else {
        // Outside the safe room, every mission other than lunar_outpost has its room number read
        // as a WarehouseRoom, so a mission with its own rooms needs a branch above this one.
        roomName = warehouseRoomName(static_cast<WarehouseRoom>(mission.room));
    }
    lines.push_back("POS " + text(truncatedInt(core.playerPos.x)) + "," + text(truncatedInt(core.playerPos.y)) +
                    " ROOM " + roomName);
    // Only the mission id depends on onlineMissionActive; with NONE shown, the difficulty is still
    // whatever the mission state holds.
    lines.push_back("MISSION " + (online.onlineMissionActive ? mission.missionId : std::string("NONE")) + " DIFF " +
                    difficultyName(mission.activeDifficulty) + " PARTY " + text(onlineClient.partyId));

    int living = 0;
    // The dead still count in the total until they leave the list: three alive out of five entries
    // reads 3/5.
    for (const Enemy& enemy : core.enemies) living += enemy.alive ? 1 : 0;
    lines.push_back("ENEMIES " + text(living) + "/" + text(core.enemies.size()) + " DROPS " +
                    text(core.pickups.size()) + " RELAYS " + text(core.powerNodesOnline));

    // A negative descriptor means no link. The age is then written as 0 without asking the client,
    // so 0 MS beside DOWN does not mean a fresh packet.
    const bool linkUp = realtime.socketFd >= 0;
    lines.push_back(std::string("REALTIME ") + (linkUp ? "UP" : "DOWN") + " PACKET AGE " +
                    text(linkUp ? realtime.lastPacketAgeMs() : 0) + " MS");

    std::size_t queued = 0;
    {
        // The poller drains this queue on its own thread.
        std::lock_guard<std::mutex> lock(online.paintMutex);
        // Only the size is copied out under the lock; the text is built after the scope ends, so
        // the poller is not held up by it.
        queued = online.paintQueue.size();
    }
    // The 75MS is fixed text, not a measurement, and must be edited by hand if the batching
    // changes.
    lines.push_back("BASE PAINT QUEUE " + text(queued) + " // ASYNC BATCH 75MS");

    if (!onlineClient.adminStatusLoaded) {
        lines.push_back("SERVER SNAPSHOT NOT LOADED // F11");
        return;
    }
    lines.push_back("SERVER ONLINE " + text(onlineClient.adminOnline) + " MISSIONS " +
                    text(onlineClient.adminActiveMissions) + " SAFE ROOMS " + text(onlineClient.adminActiveSafeRooms));
    lines.push_back("PARTIES " + text(onlineClient.adminActiveParties) + " MISSION MEMBERS " +
                    text(onlineClient.adminMissionMembers));
    lines.push_back("ACCOUNTS " + text(onlineClient.adminAccounts) + " CHARACTERS " +
                    text(onlineClient.adminCharacters));
    lines.push_back("DB " + onlineClient.adminDbVersion + " SERVER " + onlineClient.adminServerTime);
}

// Only builds the request; nothing is sent here. The answer holds a reference to core, which must
// therefore still exist when the answer arrives.
ChannelRequest adminStatusRead(const RequestsContext& ctx, bool sayFailure) {
    return ChannelRequest{OnlineWaitFor::adminRead, READ_ADMIN, [](OnlineClient& worker) { return worker.refreshAdminStatus(); },
                          [desk = ctx.desk, &core = ctx.core, sayFailure](ChannelAnswer a) {
                              // Clears the line only if it still shows this read's own waiting
                              // words, so newer text from something else survives. It comes before
                              // the early return because a successful read has to clear them too.
                              if (desk.online.statusText == onlineWaitWords(OnlineWaitFor::adminRead)) say(desk, "");
                              // The console is checked when the answer arrives, not when F11 was
                              // pressed, as it may have been closed in between.
                              if (a.ok || !sayFailure || !desk.frontend.adminConsoleOpen) return;
                              setBannerLine(core, "ADMIN REFRESH FAILED // " + reasonInWords(desk.client.lastError), 1.8f);
                          }};
}

void readAdminStatus(const RequestsContext& ctx, bool sayFailure) {
    UiControl pressed;  // a hotkey, not on a control list
    // The result is dropped: while an earlier admin read is still out, this one is simply not
    // sent.
    sendChannelRequest(ctx.desk, WaitChannel::admin, pressed, adminStatusRead(ctx, sayFailure));
}

// The braces fill AdminConsoleSources by position, so their order must follow the order of its
// fields.
void Game::fillSceneAdminConsole(Scene3DGLFrame& frame) {
    fillAdminConsoleLines(frame, {onlineClient, realtime, core, mission, online, frontend.adminConsoleOpen});
}

}  // namespace vn
