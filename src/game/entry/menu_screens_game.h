// The menu screens (continue run, settings and its pages, credits, pause, the warnings, the player
// and friend cards, the online safe-room menu): their controls for the frame, what a press on one
// does, the settings stepped from the keys, and the warning asked before a place is left.
#pragma once

#include <optional>

#include "core/ui_control.h"
#include "game/entry/entry_context_game.h"
#include "game/entry/menu_screens.h"

namespace vn {

// The mixer's volumes as the settings set them.
void applyMixVolumes(AudioSystem& audio, const AppSettings& settings);
// The menu screens' controls for this frame; a control whose request is out is marked pending.
ControlList menuScreenControlsOf(const EntryScreensView& view);
// A press on the selected control. A press at a point passes its x, where a slider's track sets
// its level.
void pressMenuScreenControl(const EntryContext& ctx, bool& running, std::optional<float> pointerX = std::nullopt);
void runMenuScreenAction(const EntryContext& ctx, const UiControl& control, bool& running,
                         std::optional<float> pointerX);
void setVolumeFromSlider(const EntryContext& ctx, VolumeChannel channel, std::optional<float> pointerX);
// A setting or a volume stepped by delta, applied and saved.
void stepSetting(const EntryContext& ctx, SettingField field, int delta);
void stepVolume(const EntryContext& ctx, VolumeChannel channel, int delta);
void leaveFromPauseMenu(const EntryContext& ctx);
void quitFromPauseMenu(const EntryContext& ctx, bool& running);
void answerLeaveWarning(const EntryContext& ctx, bool& running);
// The warning before leaving a run, a mission or a match (or quitting from it), opened on NO.
void askBeforeLeaving(const ServiceDesk& desk, bool quitting);
// After a leave from a menu: when the service did not take it the menu is still shown, and the
// player goes back to the world, where its reason or the failed trip home's card is read.
void backToWorldUnlessLeft(const ServiceDesk& desk, UiScreen askedOn);

}  // namespace vn
