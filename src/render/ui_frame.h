// The frame record of every screen that is not the 3D world (menus, settings, online screens,
// the loading screen), built fresh by the game each frame and read through a const reference.
// A default-constructed record already holds every default; nothing here can fail.
// time is the interface clock in seconds; loadingProgress runs 0..1.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ui_control.h"
#include "core/ui_screen.h"
#include "render/frame_common.h"

namespace vn {

struct Ui3DGLFrame {
    // Common part.
    std::uint8_t screen = 0;
    std::int32_t selection = 0;
    bool hasActiveGame = false;
    // The warning screen's question and its line under it: before leaving a run, a mission or a
    // match, what leaving loses; before an offline new run, what it keeps.
    std::string warningQuestion = "ABANDON CURRENT RUN?";
    std::string warningLine = "UNEXTRACTED LOOT WILL BE LOST";
    float time = 0.0f;
    std::string loadingTitle;
    std::string loadingStep;
    float loadingProgress = 0.0f;
    std::int32_t loadingArt = 0;
    std::int32_t goreLevel = 3;
    std::int32_t captureAction = -1;
    std::string captureRefusal;  // why the open capture refused the last key, empty when it did not

    // Online account and operative bay.
    std::string onlineStatus;
    bool createMode = false;
    std::int32_t operativeSlotsUsed = 0;
    std::int32_t operativeSlotsMax = 3;
    std::int32_t selectedOperative = 0;
    std::int32_t operativeCount = 0;
    std::string operativeName;
    std::int32_t operativeLevel = 1;
    std::int32_t operativeBaseLevel = 1;
    std::int32_t operativeScrap = 0;
    std::int32_t operativeExtracts = 0;
    std::int32_t operativeDeaths = 0;
    OperativeLook3DGL previewLook;
    std::int32_t previewSkinId = 0;
    std::string operativeTitle;

    // Online hub and safe-room menu.
    std::string characterName;
    std::int32_t channel = 1;
    std::int32_t onlineCount = 0;
    std::int32_t scrap = 0;
    std::int32_t dropboxCount = 0;
    std::vector<std::string> chatLines;
    std::int32_t safeBaseLevel = 1;
    std::int32_t safeRoomScrap = 0;
    std::int32_t dropboxPage = 0;
    std::int32_t dropboxPages = 1;

    // Secure storage and workbench. Their cells are the item-cell controls: a cell shows the item
    // its argument names, the field pack's and the stash's by their places in those lists, the
    // workbench's by its index in the inventory.
    std::vector<UiItem3DGL> storagePackItems;
    std::vector<UiItem3DGL> storageStashItems;
    UiItem3DGL storageSelected;
    bool storageHasSelection = false;
    std::int32_t packCount = 0;
    std::int32_t packCapacity = 16;
    std::int32_t stashCount = 0;
    std::int32_t stashCapacity = 36;
    std::int32_t stashPage = 0;
    std::int32_t stashPages = 1;
    std::int32_t storageScrap = 0;
    std::vector<UiItem3DGL> workbenchWeapons;
    std::vector<UiItem3DGL> workbenchItems;
    UiItem3DGL workbenchSelected;
    bool workbenchHasSelection = false;
    std::int32_t workbenchLevel = 1;
    std::int32_t workbenchScrap = 0;

    // Market.
    std::int32_t marketBalance = 0;
    std::int32_t liveListings = 0;
    // While a page for new filters is read: said in place of the count over the old page's rows.
    std::string browseReadingWords;
    std::int32_t browsePage = 0;
    std::int32_t browsePages = 1;
    std::int32_t sellPage = 0;
    std::int32_t sellPages = 1;
    std::int32_t listingsPage = 0;
    std::int32_t listingsPages = 1;
    std::int32_t historyPage = 0;
    std::int32_t historyPages = 1;
    std::vector<PanelLine3DGL> marketRows;  // the trade history's, which are read, not pressed

    // List dialogs, cards and party.
    std::string listTitle;
    std::string listSubtitle;
    std::string cardName;
    std::vector<PanelLine3DGL> partyRows;
    // The controls of a screen whose rules declare them (the front, list, market and menu screens).
    ControlList controls;
    std::int32_t partyNumber = 0;
    std::int32_t partyReady = 0;
    std::int32_t partySize = 0;

    // Footer.
    std::string footer;
};

}  // namespace vn
