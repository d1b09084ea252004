// Review shots of the run hud through the real pass, saved as PNG files.
#include <filesystem>
#include <memory>
#include <string>

#include "game/run/run_card_controls.h"
#include "shot_fixture.h"
#include "reference_scene.h"
#include "run_hud_frames.h"

namespace vn {
namespace {

using test::busyRunFrame;
using test::withPack;
using test::withSkills;
using test::withPvp;

// Review shots over the reference scenes through the real frame pass.
using RunHudShots = test::ShotTest;

TEST_F(RunHudShots, HudModes) {
    const Scene3DGLFrame base = busyRunFrame(test::referenceFacilityFrame());
    shotScene(base, "run_hud.png");
    shotScene(withPack(base), "run_hud_field_pack.png");
    shotScene(withSkills(base), "run_hud_skill_tree.png");
    shotScene(withPvp(base), "run_hud_pvp.png");
    Scene3DGLFrame pvpStart = withPvp(base);
    pvpStart.partyVisible = false;
    pvpStart.pvpCtf = false;
    pvpStart.pvpScoreboardShown = false;
    pvpStart.pvpCountdown = 3;
    pvpStart.pvpRankTitle = "SKIRMISH";
    pvpStart.bannerText = "PVP DEATHMATCH // FREE FOR ALL";
    shotScene(pvpStart, "run_hud_pvp_banner.png");
    Scene3DGLFrame pvpEnd = withPvp(base);
    pvpEnd.partyVisible = false;
    pvpEnd.pvpScoreboardShown = false;
    pvpEnd.pvpTimerActive = true;
    pvpEnd.bannerText = "MATCH COMPLETE // DEFEAT";
    shotScene(pvpEnd, "run_hud_pvp_result_banner.png");
    Scene3DGLFrame downed = base;
    downed.shown.chatFolded = true;
    downed.downedInCoopMission = true;
    downed.shown.runCard = true;
    downed.runCardControls = runCardControls({.downed = true, .coopMission = true});
    downed.wardenPresent = true;
    downed.wardenStats = {800, 2000, 2};
    downed.burnSeconds = 3.0f;
    shotScene(downed, "run_hud_downed_boss.png");
    Scene3DGLFrame lunar = busyRunFrame(test::referenceLunarFrame(false));
    lunar.shown.chatFolded = true;
    lunar.lunarMeter = 18.0f;
    lunar.lunarFogFlag = true;
    lunar.meltdownActive = true;
    lunar.meltdownCountdown = 41.3f;
    lunar.lunarAscentActive = true;
    lunar.bannerText = "LEVEL UP // LV 3 // +1 SKILL POINT";
    shotScene(lunar, "run_hud_lunar.png");
    shotScene(withPack(lunar), "run_hud_lunar_field_pack.png");
    // The online status line of a co-op run, beside the open chat and the closed one.
    Scene3DGLFrame expired = base;
    expired.onlineStatus = "SESSION EXPIRED // SIGN IN AGAIN AFTER THIS RUN";
    shotScene(expired, "run_hud_online_status.png");
    Scene3DGLFrame unreadable = base;
    unreadable.shown.chatFolded = true;
    unreadable.onlineStatus = "REALTIME ERROR // SAFE ROOM KEPT // THE SERVICE GAVE A BAD SESSION ADDRESS";
    shotScene(unreadable, "run_hud_online_status_chat_closed.png");
    // The mission's chat folded, unfolded and with the longest draft, whose tail stays in its field.
    Scene3DGLFrame chatFolded = base;
    chatFolded.shown.chatFolded = true;
    chatFolded.promptText.clear();
    shotScene(chatFolded, "run_hud_chat_folded.png");
    Scene3DGLFrame chatUnfolded = chatFolded;
    chatUnfolded.shown.chatFolded = false;
    shotScene(chatUnfolded, "run_hud_chat_unfolded.png");
    Scene3DGLFrame chatLongDraft = chatUnfolded;
    chatLongDraft.chatInput = std::string(150, 'w') + " \xF0\x9F\x91\x8D\xE2\x9D\xA4 end of a long draft";
    shotScene(chatLongDraft, "run_hud_chat_long_draft.png");
}

}  // namespace
}  // namespace vn
