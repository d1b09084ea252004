// The online safe room's secure storage and workbench screens, whose controls are declared as a
// list: the list for the frame and Enter on the focused control.
#pragma once

#include "core/ui_control.h"
#include "game/requests/service_desk_game.h"
#include "game/storage/storage_context_game.h"

namespace vn {

ControlList storageScreenControlsOf(const StorageState& shown);
void pressStorageScreenControl(const StorageContext& ctx);
// SECURE STORAGE or WORKBENCH of the safe-room menu (pressed's argument): opens on its first page
// with nothing chosen once the inventory is read.
void openOnlineStorageScreen(const ServiceDesk& desk, const UiControl& pressed);

}  // namespace vn
