// What the walks over the station panels share: the owner's online safe room with one station's
// panel open in a given state, the panel drawn into the interface's draw log, and the texts and
// fills read back from it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/canvas_rect.h"
#include "core/panel_codes.h"
#include "game/game.h"
#include "game_fixture.h"
#include "render/hud_canvas.h"

namespace vn::test {

struct StationPanelCase {
    const char* name;
    std::function<void(Game&)> setup;
};

class StationPanelTest : public ::testing::Test {
protected:
    GameFixture fx{OnlineService::fake};
    FakeOnlineService& service = *fx.service;
    std::unique_ptr<Game>& game = fx.game;
    UiDrawLog log;

    // Starts the game signed in as the owner visiting their own safe room; the pointer off the canvas.
    void startOwnerVisit(const char* title) {
        ASSERT_TRUE(fx.start(title));
        // A walk judges what a press does: its requests are answered before the next input.
        fx.settleAfterEachInput = true;
        game->onlineClient.token = "session-token";
        game->onlineClient.characterId = 77;
        game->onlineClient.characterName = "KIT";
        game->onlineClient.visitActive = true;
        game->onlineClient.visitIsOwner = true;
        log.pointerSet = true;
        log.pointerX = -100;
        log.pointerY = -100;
    }

    // The owner's online safe room with the station's panel open, nothing asked yet.
    void open(int panel, const StationPanelCase& c) {
        game->core.sceneMode = SceneMode::SafeRoom;
        game->online.onlineSafeRoomActive = true;
        game->setUi(UiScreen::InWorld);
        game->safeRoomUi = SafeRoomUiState{};
        game->drag = DragState{};
        game->online.openOverlay = PANEL_OVERLAY_NONE;
        game->core.inventoryOpen = true;
        game->safeRoomUi.stationPanel = panel;
        c.setup(*game);
        service.clearRequests();
    }

    void draw() { fx.drawSafeRoomHud(log); }

    const UiDrawRecord* textAt(float x, float y) const {
        for (const UiDrawRecord& r : log.records) {
            if (r.kind == UiDrawKind::Text && r.x == x && r.y == y) return &r;
        }
        return nullptr;
    }
    const UiDrawRecord* fillAt(const CanvasRect& b) const {
        for (const UiDrawRecord& r : log.records) {
            if (r.kind == UiDrawKind::Rect && !r.outline && r.x == b.x0 && r.y == b.y0 && r.w == rectWidth(b) &&
                r.h == rectHeight(b)) {
                return &r;
            }
        }
        return nullptr;
    }
};

}  // namespace vn::test
