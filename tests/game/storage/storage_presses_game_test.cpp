// Enter on the secure storage screen's controls, over the storage family's own records (no game,
// no window): the stash page shown is kept within the stash before anything else, a cell chooses
// its side and its place in that side's whole list, the page steps drop the choice and move within
// the stash, and a dim step does nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_system.h"
#include "game/service/online_request_queue.h"
#include "game/storage/online_storage_game.h"
#include "game/rules/items/online_storage_rules.h"
#include "game/storage/storage_context_game.h"
#include "online/online_client.h"

namespace vn {
namespace storage_presses_test {

constexpr std::int32_t UNMIRRORED_LEVEL = 77;  // a level no mirror of these records gives

struct StorageRecords {
    OnlineClient client;
    OnlineRequestQueue queue;
    OnlineWaits waits;
    OnlineRuntimeState online;
    FrontendState frontend;
    DragState drag;
    AudioSystem audio;  // never opened: its sounds go nowhere
    // The profile the service's records are mirrored into: its level marks a mirror not made.
    Profile profile = [] {
        Profile p;
        p.level = UNMIRRORED_LEVEL;
        return p;
    }();
    SafeRoomUiState safeRoomUi;

    StorageContext context() {
        return StorageContext{ServiceDesk{client, queue, waits, online, frontend, [](UiScreen, int) {}}, drag, audio,
                              profile, safeRoomUi};
    }
};

OnlineInventoryItem itemAt(const char* location, int n) {
    OnlineInventoryItem item;
    item.uuid = std::string(location) + "-" + std::to_string(n);
    item.type = 1;
    item.location = location;
    return item;
}

// Three items in the pack and forty in the stash, over two pages of 36; the stash page left past
// the end (the stash shrank meanwhile) and the pack's second item chosen.
void seedSecureStorage(StorageRecords& r) {
    for (int i = 0; i < 40; ++i) r.client.inventory.push_back(itemAt(LOCATION_STASH, i));
    for (int i = 0; i < 3; ++i) r.client.inventory.push_back(itemAt(LOCATION_PACK, i));
    r.client.stashPages = 2;
    r.drag.stashPage = 5;
    r.online.storageSide = STORAGE_SIDE_PACK;
    r.online.storageSlot = 1;
    r.frontend.ui = UiScreen::SecureStorage;
}

int indexOf(const ControlList& controls, ControlAction action, std::int64_t argument) {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].action == action && controls[i].argument == argument) return static_cast<int>(i);
    }
    return -1;
}

struct StoragePress {
    const char* name;
    ControlAction action;
    std::int64_t argument;
    // What the press leaves.
    int side;
    int slot;
    int page;
};

TEST(StoragePresses, EnterOnACellOrAPageStepChoosesWithinTheStashShown) {
    const StoragePress cases[] = {
        // The page past the end is the last one (1): its first cell is the stash's 37th item.
        {"first cell of the shown stash page", ControlAction::chooseStashItem, 36, STORAGE_SIDE_STASH, 36, 1},
        {"last item of the stash", ControlAction::chooseStashItem, 39, STORAGE_SIDE_STASH, 39, 1},
        {"third pack cell", ControlAction::choosePackItem, 2, STORAGE_SIDE_PACK, 2, 1},
        {"previous page", ControlAction::pageStep, -1, STORAGE_SIDE_PACK, -1, 0},
        // Already on the last page: the step is dim and the choice stays.
        {"next page", ControlAction::pageStep, +1, STORAGE_SIDE_PACK, 1, 1},
    };
    for (const StoragePress& c : cases) {
        SCOPED_TRACE(c.name);
        StorageRecords r;
        seedSecureStorage(r);
        const StorageContext ctx = r.context();
        // The list as the frame shows it, the page already clamped.
        r.drag.stashPage = 1;
        const int at = indexOf(storageScreenControlsOf(storageStateOf(ctx)), c.action, c.argument);
        ASSERT_GE(at, 0);
        r.drag.stashPage = 5;
        r.frontend.uiSelection = at;
        pressStorageScreenControl(ctx);
        EXPECT_EQ(r.online.storageSide, c.side);
        EXPECT_EQ(r.online.storageSlot, c.slot);
        EXPECT_EQ(r.drag.stashPage, c.page);
        // Nothing of these asks the service.
        EXPECT_FALSE(channelBusy(r.waits, WaitChannel::market));
        EXPECT_FALSE(onlineRequestsPending(r.queue));
        EXPECT_EQ(r.profile.level, UNMIRRORED_LEVEL) << "the profile was mirrored again";
    }
}

}  // namespace storage_presses_test
}  // namespace vn
