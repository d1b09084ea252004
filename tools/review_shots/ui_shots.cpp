// Review shots of the interface screens, each drawn through the UI pass.
#include <filesystem>
#include <memory>
#include <string>

#include "menu_screen_frames.h"
#include "front_screen_frames.h"
#include "shot_fixture.h"

namespace vn {
namespace {

using UiShots = test::ShotTest;

// Builds interface frames by hand and saves each one through shotUi, which, unlike shotScene, adds
// no controls of its own. screen() sets the screen number, the selection and a fixed time, and the
// tests then fill in the controls and texts. Where a screen has controls, the selection is given
// twice, to screen() and to the control builder, and the two must agree. The screen number is
// narrowed to eight bits, so it has to stay within 0 to 255.
Ui3DGLFrame screen(int s, int selection = 0) {
    Ui3DGLFrame f;
    f.screen = static_cast<std::uint8_t>(s);
    f.selection = selection;
    f.time = 0.2f;
    return f;
}

TEST_F(UiShots, FrontEndScreens) {
    Ui3DGLFrame title = screen(0, 0);
    title.controls = test::titleControls(0);
    shotUi(title, "ui_title.png");
    Ui3DGLFrame settings = screen(21, 1);
    settings.controls = test::settingsMenuControls(1);
    shotUi(settings, "ui_settings.png");
    Ui3DGLFrame graphics = screen(22, 2);
    graphics.controls = test::graphicsControls({"WINDOWED", "1", "1920 X 1080", "ON", "OFF"}, 2);
    shotUi(graphics, "ui_settings_graphics.png");
    Ui3DGLFrame sound = screen(23, 1);
    sound.controls = test::soundControls({100, 17, 25, 92}, 1);
    shotUi(sound, "ui_settings_sound.png");
    Ui3DGLFrame gameplay = screen(25, 0);
    // The level is stated twice, as 1 here and as the text LOW in the controls, so both must be
    // changed together.
    gameplay.goreLevel = 1;  // the line under the setting says what LOW does
    gameplay.controls = test::gameplayControls("LOW", 0);
    shotUi(gameplay, "ui_settings_gameplay_low.png");
    Ui3DGLFrame keys = screen(24, 3);
    // The two lists pair up by position, 13 entries each: the seventh, INVENTORY, goes with TAB.
    // Adding an action means adding its key at the same place.
    keys.controls = test::keyboardControls({"MOVE UP", "MOVE DOWN", "MOVE LEFT", "MOVE RIGHT", "RELOAD", "INTERACT",
                                            "INVENTORY", "FLASHLIGHT", "GRENADE", "MELEE", "SKILLS", "CHAT", "SPECIAL"},
                                           {"W", "S", "A", "D", "R", "E", "TAB", "F", "G", "V", "K", "RETURN", "Q"}, 3);
    shotUi(keys, "ui_settings_keyboard.png");
    Ui3DGLFrame credits = screen(26);
    credits.controls = test::creditsControls(0);
    shotUi(credits, "ui_credits.png");
    Ui3DGLFrame pause = screen(27, 0);
    pause.controls = test::pauseControls("RETURN TO TITLE", 0);
    shotUi(pause, "ui_pause.png");
    Ui3DGLFrame warning = screen(29, 1);
    warning.controls = test::warningControls(1);
    shotUi(warning, "ui_warning.png");
    // A mission's QUIT answered here, its leave out.
    warning.warningQuestion = "LEAVE THE MISSION AND QUIT?";
    // The frame is used again after its first shot is saved, so the controls and selection 1 carry
    // over and only the texts change.
    warning.warningLine = "LOOT FOUND IN THIS MISSION WILL BE LOST";
    warning.onlineStatus = "QUITTING // LEAVING ONLINE PLAY... // PARTY INVITE DECLINED";
    shotUi(warning, "ui_warning_quitting.png");
    Ui3DGLFrame loading = screen(30);
    loading.loadingTitle = "WAREHOUSE 13";
    loading.loadingStep = "STREAMING ROOM GEOMETRY";
    loading.loadingProgress = 0.456f;
    loading.loadingArt = 1;
    shotUi(loading, "ui_loading.png");
    // The deploy's, waiting for the service.
    loading.loadingTitle = "WAREHOUSE 13";
    loading.loadingStep = "NORMAL EXTRACTION";
    // Put back to zero because the frame still holds 0.456 from the shot before. loadingArt is not
    // touched and stays 1.
    loading.loadingProgress = 0.0f;
    loading.footer = "THE SERVICE IS OPENING THE MISSION // ESC TO CANCEL THE DEPLOYMENT";
    shotUi(loading, "ui_loading_deploy.png");
}

TEST_F(UiShots, AccountAndOperativeBay) {
    Ui3DGLFrame account = screen(1, 1);
    account.controls = test::accountControls("pilot@example.org", "correct horse", false, 1);
    account.onlineStatus = "ENTER YOUR ACCOUNT DETAILS";
    shotUi(account, "ui_account.png");
    Ui3DGLFrame bay = screen(2, 0);
    bay.operativeCount = 1;
    bay.operativeSlotsUsed = 1;
    bay.operativeName = "KESTREL";
    bay.operativeLevel = 12;
    bay.operativeScrap = 4250;
    bay.operativeExtracts = 9;
    bay.operativeDeaths = 4;
    bay.previewSkinId = 901;
    bay.controls = test::operativeBayControls(false, true, 0);
    bay.onlineStatus = "OPERATIVES LOADED";
    shotUi(bay, "ui_operative_bay.png");
}

// The account screen and the online hub with a status line as long as they get (74 characters):
// the line under the last button, inside the panel.
TEST_F(UiShots, LongestStatusLines) {
    // The length is what matters: 46 characters, a separator of 4 and then 24 make 74. Both
    // screens take this same string, so a rewording must keep that length for the shots to test
    // the fit.
    const std::string longest = "PVP ERROR: QUEUE CLOSED FOR SEASON MAINTENANCE // TRY AGAIN IN TEN MINUTES";
    Ui3DGLFrame account = screen(1, 3);
    // The second text is empty here and the selection is 3, where the earlier account shot has
    // both texts filled and selection 1.
    account.controls = test::accountControls("pilot@example.org", "", false, 3);
    account.onlineStatus = longest;
    shotUi(account, "ui_account_long_status.png");
    Ui3DGLFrame hub = screen(3, 8);
    hub.characterName = "KESTREL";
    hub.channel = 2;
    hub.onlineCount = 14;
    // The closing 8 matches the selection passed to screen() above.
    hub.controls = test::hubControls("", "CHANNEL", "DEPLOY WAREHOUSE 13 // CO-OP", true, 8);
    hub.chatLines = {"[C] ROOK: ANYONE FOR WAREHOUSE 13?", "[C] BEX: READY IN FIVE"};
    hub.onlineStatus = longest;
    shotUi(hub, "ui_hub_long_status.png");
}

}  // namespace
}  // namespace vn
