// The looks of the market's own controls: the menu's cards, the browse list's rows and the item
// rows of the sell form and the own listings. Each follows the pointer (hover brightens, holding
// the button sinks a card or a browse row one unit); what the control is comes from its record.
#pragma once

#include "core/ui_control.h"

namespace vn {

struct Renderer3DGL;

void drawMarketCard(const Renderer3DGL& r, const UiControl& card);
void drawListingRow(const Renderer3DGL& r, const UiControl& row);
void drawItemRow(const Renderer3DGL& r, const UiControl& row);

}  // namespace vn
