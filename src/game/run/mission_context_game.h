// What the run's and the co-op mission's and the arena's glue reaches: the service desk, the run's,
// the mission's and the match's records, the session link, the room's context, and the few outlets
// into the game's own members. The game builds one for each call (missionContextOf); its references and outlets
// live as long as the game, so an answer may keep a copy.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "audio/audio_system.h"
#include "core/ui_control.h"
#include "game/requests/service_desk_game.h"
#include "game/room/room_context_game.h"
#include "game/rules/game_state.h"
#include "game/rules/screens/panel_stack.h"
#include "game/rules/world/place_change.h"
#include "game/service/online_mission_flow.h"
#include "online/realtime_client.h"

namespace vn {

struct Game;

struct MissionContext {
    ServiceDesk desk;
    GameplayCoreState& core;
    MissionRuntimeState& mission;
    PvpRuntimeState& pvp;
    CombatLoadoutState& combatLoadout;
    RealtimeClient& realtime;
    AudioSystem& audio;
    Vec2& camera;
    bool& playerDowned;
    // The deploy's base state read, kept from its answer for the end of its session link.
    bool& deployLinkBaseStateRead;
    // The room's visits, the trip home and what a place left leaves behind (the room family's).
    RoomContext room;
    // The game's pacing clock in milliseconds: kept as an outlet, an answer taken later reads the
    // time it is taken at.
    std::function<std::uint64_t()> nowMs;
    // The panels drawn as the context is built and the screen's panel list, top first: a canvas
    // point belongs to the topmost of them drawn there.
    ShownPanels shownPanels;
    std::span<const HudPanel> panelOrder;
    // The co-op mission flow's scene over the whole game (coopMissionScene): its clients, its
    // records and the game's members its steps call, read when a step runs.
    std::function<CoopMissionScene()> missionScene;
    // The game's confirm, for the downed operative's GIVE UP: it ends the run as the confirm key does.
    std::function<void()> giveUpDowned;
    // The game's returnToOwnSafeRoom, for the failed trip home's RETRY on the mission's card.
    std::function<void()> returnHome;
    // The game's actOnMissionSteps: what a mission's step, or the answer to its requests, left
    // the game to do.
    std::function<void(const MissionSteps&)> takeMissionSteps;
};

MissionContext missionContextOf(Game& game);

// The mission's card (the downed operative's, or the failed trip home's) and the arena scoreboard:
// their controls for the frame, a press at a canvas point on one of them, and the card's Enter.
ControlList runCardControls(const MissionContext& ctx);
ControlList scoreboardControls(const MissionContext& ctx);
void pressMissionCardAt(const MissionContext& ctx, HudPanel panel, float hx, float hy);
void pressRunCardKey(const MissionContext& ctx);
// A pointer button going down or up at canvas point (hx, hy), the left one going down when leftDown.
// With no session on, the failed trip home and an offline run's downed operative still show the
// card, and an arena match its scoreboard: a press on one belongs to it (true), not to the gameplay
// under it, whether or not it lands on a control.
bool pressTakenByMissionCard(const MissionContext& ctx, bool leftDown, float hx, float hy);

// Deploys through the request queue; pressed is the control that sent it, shown working.
void beginOnlineCoopMission(const MissionContext& ctx, const UiControl* pressed = nullptr);
// Esc on the deploy's loading screen: the deploy is given up and the room kept. False when no such
// screen shows.
bool giveUpOnlineDeploy(const MissionContext& ctx);
// A co-op mission ended on the game's side alone, for a leave the service did not answer in time:
// the service keeps its own word on the run for the next sign-in.
void dropUnansweredMission(const MissionContext& ctx);
// The lost mission link's requests (the mission read, then joined again) through the queue.
void sendMissionReconnect(const MissionContext& ctx);
// Another operative went from the session: the mission and the party read through the queue, so
// the party panel follows, and the status line says whether it left or was lost.
void sendPartnerGoneRead(const ServiceDesk& desk, const RemoteOnlineActor& gone);
// Ends the mission through the request queue: extraction, giving up, leaving from the pause menu,
// logging out. afterEnd runs once its answer is applied, whatever it was.
void sendOnlineMissionEnd(const MissionContext& ctx, const std::string& state, bool returnToSafeRoom,
                          std::function<void()> afterEnd = {}, OnlineRequestKind kind = OnlineRequestKind::write);
// Saves the progression the profile holds now through the queue, in the order asked; refused runs
// with the reason when the service does not store it. True: it was sent.
bool queueProgressionSave(const MissionContext& ctx, std::function<void(const std::string&)> refused = {});
// A round of the deploy's or the match start's handshake, each frame while one goes on.
void continueRealtimeLinks(const MissionContext& ctx);

// A match the service reports is started: its session link opened, and the match entered or
// refused at once or once its handshake ends (continueRealtimeLinks).
void beginOnlinePvpMatch(const MissionContext& ctx);
// The arena match entered once its session link is up, or refused with the link's reason.
void enterOnlinePvpMatch(const MissionContext& ctx);
void refuseOnlinePvpMatch(const MissionContext& ctx);
// Home through the request queue (after the match's leave when leave), then the result read.
void finishOnlinePvpMatch(const MissionContext& ctx, bool leave);
// The match left through the request queue; the arena status it reads is taken.
void sendPvpMatchLeave(const MissionContext& ctx);
// A lost respawn: the service is asked whether the match still runs, once, through the queue.
void askWhetherMatchRuns(const MissionContext& ctx);

}  // namespace vn
