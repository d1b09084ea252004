// The online screens under a real GL context: each screen body draws with full lists (items,
// rows, party, chat) without GL errors and records its calls while drawing.
#include <SDL3/SDL_opengl.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "renderer_gl_fixture.h"
#include "render/hud_canvas.h"
#include "online_screens_frames.h"

namespace vn {
namespace {

using test::onlineShotFrames;

using OnlineScreensGl = test::RendererGlTest;

TEST_F(OnlineScreensGl, EveryOnlineScreenDrawsWithoutGlErrors) {
    UiDrawLog log;
    log.recordOnly = false;  // record and draw
    r.uiLog = &log;
    for (const auto& [name, frame] : onlineShotFrames()) {
        SCOPED_TRACE(name);
        log.records.clear();
        r.renderUi(frame);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        int buttons = 0;
        for (const auto& rec : log.records) buttons += rec.kind == UiDrawKind::Button ? 1 : 0;
        EXPECT_GT(buttons, 0);  // the body was drawn, not only the common frame
    }
}

}  // namespace
}  // namespace vn
