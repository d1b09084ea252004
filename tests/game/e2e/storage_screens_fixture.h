// A real game object signed in as operative 77 against the loopback stand-in of the online
// service, for the safe-room item screens, the market and the shop: item documents to script,
// keyboard entries and pointer presses, and a check that the local profile mirrors the items.
#pragma once

#include <algorithm>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <SDL3/SDL.h>

#include "game/game.h"
#include "game_fixture.h"

namespace vn::test {

struct StorageItemFields {
    std::string uuid;
    int type = 13;
    std::string location = "inventory";
    int rarity = 0;
    int quantity = 1;
    int salvageValue = 10;
    std::string kind = "gear";
    std::string slot;
};

inline StorageItemFields storageItem(std::string uuid, int type = 13, std::string location = "inventory",
                                   int salvageValue = 10, std::string slot = "", std::string kind = "gear") {
    StorageItemFields item;
    item.uuid = std::move(uuid);
    item.type = type;
    item.location = std::move(location);
    item.salvageValue = salvageValue;
    item.slot = std::move(slot);
    item.kind = std::move(kind);
    return item;
}

inline std::string storageItemJson(const StorageItemFields& item) {
    return R"({"uuid":")" + item.uuid + R"(","type":)" + std::to_string(item.type) + R"(,"rarity":)" +
           std::to_string(item.rarity) + R"(,"variant":0,"quantity":)" + std::to_string(item.quantity) +
           R"(,"location":")" + item.location + R"(","kind":")" + item.kind + R"(","slot":")" + item.slot +
           R"(","salvage_value":)" + std::to_string(item.salvageValue) + "}";
}

// An inventory document as the service answers every item request.
inline std::string storageInventoryJson(const std::vector<StorageItemFields>& items, int scrap = 500, int stashPages = 1,
                                        const std::string& extra = "") {
    std::string body = R"({"ok":true,"scrap":)" + std::to_string(scrap) + R"(,"stash_pages":)" +
                       std::to_string(stashPages) + extra + R"(,"items":[)";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) body += ",";
        body += storageItemJson(items[i]);
    }
    return body + "]}";
}

// Items a..: the same fields with numbered uuids.
inline std::vector<StorageItemFields> storageNumberedItems(const std::string& prefix, int count, StorageItemFields fields) {
    std::vector<StorageItemFields> items;
    for (int i = 0; i < count; ++i) {
        fields.uuid = prefix + std::to_string(i);
        items.push_back(fields);
    }
    return items;
}

inline std::vector<std::string> storageUuidsOf(const std::vector<ItemStack>& stacks) {
    std::vector<std::string> uuids;
    for (const ItemStack& s : stacks) {
        if (!cellEmpty(s)) uuids.push_back(s.uuid);  // a cell left empty holds no item
    }
    return uuids;
}

inline std::vector<std::string> storageUuidsAt(const OnlineClient& client, const std::string& location) {
    std::vector<std::string> uuids;
    for (const OnlineInventoryItem& item : client.inventory) {
        if (item.location == location) uuids.push_back(item.uuid);
    }
    return uuids;
}

class StorageScreensTest : public ::testing::Test {
protected:
    GameFixture fx{OnlineService::fake};
    FakeOnlineService& service = *fx.service;
    std::unique_ptr<Game>& game = fx.game;

    void SetUp() override {
        ASSERT_TRUE(fx.start("Vantrel storage screens test"));
        game->onlineClient.token = "session-token";
        game->onlineClient.characterId = 77;
        game->onlineClient.characterName = "KIT";
    }

    // Loads a document into the client as the last refresh left it, and the mirror from it.
    void holdInventory(const std::string& document) {
        ASSERT_TRUE(game->onlineClient.applyInventoryResponse(document));
        game->applyOnlineLoadoutToProfile();
    }

    void show(UiScreen screen, int selection = 0) { game->setUi(screen, selection); }
    // Enter on an entry of the current screen; what it asks the service is answered before it returns.
    void enter(int entry) {
        game->frontend.uiSelection = entry;
        fx.press(SDL_SCANCODE_RETURN);
        EXPECT_TRUE(test::settleOnlineRequests(*game));
    }
    void pointTo(float x, float y) { fx.send(fx.mouse(SDL_EVENT_MOUSE_MOTION, x, y)); }
    void pressAt(float x, float y) {
        fx.send(fx.mouse(SDL_EVENT_MOUSE_BUTTON_DOWN, x, y));
        EXPECT_TRUE(test::settleOnlineRequests(*game));
    }
    // The update after the frame's events: presses from here on come in the next pass.
    void nextFrame() {
        FrameInput input;
        input.keys = SDL_GetKeyboardState(nullptr);
        fx.step(FRAME_60HZ, input);
    }

    Ui3DGLFrame storageFrame() {
        Ui3DGLFrame frame;
        EXPECT_TRUE(game->fillOnlineStorageUiFrame(frame));
        return frame;
    }
    Ui3DGLFrame marketFrame() {
        Ui3DGLFrame frame;
        EXPECT_TRUE(game->fillOnlineMarketUiFrame(frame));
        return frame;
    }
    const std::string& status() const { return game->online.statusText; }
    // The rows among a screen's controls: the browse list's, the sell form's, the own listings'
    // or the dropbox's.
    static ControlList rowsOf(const Ui3DGLFrame& frame) {
        ControlList rows;
        for (const UiControl& c : frame.controls) {
            if (c.kind == ControlKind::listingRow || c.kind == ControlKind::itemRow || c.kind == ControlKind::listRow) {
                rows.push_back(c);
            }
        }
        return rows;
    }
    // The labels of a frame's controls, in the list's order.
    static std::vector<std::string> labelsOf(const Ui3DGLFrame& frame) {
        std::vector<std::string> labels;
        for (const UiControl& c : frame.controls) labels.push_back(c.label);
        return labels;
    }

    // The local profile holds exactly the service's pack and stash items, each in the cell the
    // player saw it in rather than in the service's order.
    void expectMirrorMatchesService(const char* after) {
        const OnlineClient& client = game->onlineClient;
        const auto sorted = [](std::vector<std::string> uuids) {
            std::sort(uuids.begin(), uuids.end());
            return uuids;
        };
        EXPECT_EQ(sorted(storageUuidsOf(game->core.profile.pack)), sorted(storageUuidsAt(client, "inventory"))) << after;
        EXPECT_EQ(sorted(storageUuidsOf(game->core.profile.stash)), sorted(storageUuidsAt(client, "stash"))) << after;
        EXPECT_EQ(game->core.profile.scrap, client.scrap) << after;
    }
};

}  // namespace vn::test
