// What every control list's drawing shares, whatever its own look.
#pragma once

#include "core/ui_control.h"
#include "render/hud_paint.h"

namespace vn {

// A pending control as it is drawn: dim, its label running dots, a step every third of a second.
UiControl workingLook(const UiControl& c, float time);

// A control as it is drawn: a pending one in the working look, one refused while another request
// holds its channel dim, any other as declared. Every
// renderer of a control list draws through this (or shownLooks), so a request that is out reads
// the same on every screen and panel.
UiControl shownLook(const UiControl& c, float time);
// A whole list so drawn, in its declared order.
ControlList shownLooks(const ControlList& controls, float time);

// The face of a button that takes no press, for a panel with no dim look of its own: a pending
// control is drawn with it too.
inline constexpr paint::Rgba INERT_FACE{0.02f, 0.04f, 0.04f, 0.98f};
inline constexpr paint::Rgba INERT_EDGE{0.30f, 0.42f, 0.36f, 1.0f};
inline constexpr paint::Rgba INERT_WORDS{0.56f, 0.66f, 0.60f, 1};

// A button in its own colours while it takes a press, in the inert ones otherwise; its label at
// (lx, ly) on the canvas.
void litOrDim(const Renderer3DGL& r, const UiControl& c, paint::Rgba face, paint::Rgba edge, paint::Rgba words,
              float lx, float ly, float scale);

}  // namespace vn
