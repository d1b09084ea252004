// The stations' economy actions: in a room the service hosts through the service, else over the
// local economy, each saying how it went.
#pragma once

namespace vn {

struct StationContext;

void upgradeModule(const StationContext& ctx, int module);
void craftRecipe(const StationContext& ctx, int index);
void craftLunarRecipe(const StationContext& ctx, int index);
void craftBlueprint(const StationContext& ctx, int index);
void experimentalResearch(const StationContext& ctx);
void reverseEngineerSelected(const StationContext& ctx);

}  // namespace vn
