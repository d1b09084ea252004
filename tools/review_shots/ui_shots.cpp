// Review shots of the interface screens, each drawn through the UI pass.
#include <filesystem>
#include <memory>
#include <string>

#include "frame_png.h"
#include "review_shots.h"
#include "gl_fixture.h"

namespace vn {
namespace {

class UiShots : public test::GlTest {
protected:
    void SetUp() override {
        outDir = test::shotOptions().outDir;
        cwd = std::make_unique<test::ScopedCwd>(test::shotOptions().installDir);
        ASSERT_TRUE(r.toggle()) << r.lastError;
    }
    void TearDown() override {
        r.destroyContext();
        cwd.reset();
    }
    void shoot(const Ui3DGLFrame& f, const std::string& name) {
        std::string error;
        EXPECT_TRUE(test::renderUiToPng(r, f, outDir / name, error)) << name << ": " << error;
    }

    std::filesystem::path outDir;
    std::unique_ptr<test::ScopedCwd> cwd;
    Renderer3DGL r;
};

Ui3DGLFrame screen(int s, int selection = 0) {
    Ui3DGLFrame f;
    f.screen = static_cast<std::uint8_t>(s);
    f.selection = selection;
    f.time = 0.2f;
    return f;
}

TEST_F(UiShots, FrontEndScreens) {
    shoot(screen(0, 0), "ui_title.png");
    shoot(screen(21, 1), "ui_settings.png");
    Ui3DGLFrame graphics = screen(22, 2);
    graphics.resolutionName = "1920 X 1080";
    graphics.vsync = true;
    shoot(graphics, "ui_settings_graphics.png");
    shoot(screen(23, 1), "ui_settings_sound.png");
    Ui3DGLFrame keys = screen(24, 3);
    const char* actions[13] = {"MOVE UP", "MOVE DOWN", "MOVE LEFT", "MOVE RIGHT", "RELOAD", "INTERACT", "INVENTORY",
                               "FLASHLIGHT", "GRENADE", "MELEE", "SKILLS", "CHAT", "SPECIAL"};
    const char* bindings[13] = {"W", "S", "A", "D", "R", "E", "TAB", "F", "G", "V", "K", "RETURN", "Q"};
    for (int i = 0; i < 13; ++i) {
        keys.keyActionNames.push_back(actions[i]);
        keys.keyBindingNames.push_back(bindings[i]);
    }
    shoot(keys, "ui_settings_keyboard.png");
    shoot(screen(26), "ui_credits.png");
    shoot(screen(27, 0), "ui_pause.png");
    shoot(screen(29, 1), "ui_warning.png");
    Ui3DGLFrame loading = screen(30);
    loading.loadingTitle = "WAREHOUSE 13";
    loading.loadingStep = "STREAMING ROOM GEOMETRY";
    loading.loadingProgress = 0.456f;
    loading.loadingArt = 1;
    shoot(loading, "ui_loading.png");
}

TEST_F(UiShots, AccountAndOperativeBay) {
    Ui3DGLFrame account = screen(1, 1);
    account.loginEmail = "pilot@example.org";
    account.loginPassword = "correct horse";
    account.onlineStatus = "ENTER YOUR ACCOUNT DETAILS";
    shoot(account, "ui_account.png");
    Ui3DGLFrame bay = screen(2, 0);
    bay.operativeCount = 1;
    bay.operativeSlotsUsed = 1;
    bay.operativeName = "KESTREL";
    bay.operativeLevel = 12;
    bay.operativeScrap = 4250;
    bay.operativeExtracts = 9;
    bay.operativeDeaths = 4;
    bay.previewSkinId = 901;
    bay.onlineStatus = "OPERATIVES LOADED";
    shoot(bay, "ui_operative_bay.png");
}

}  // namespace
}  // namespace vn
