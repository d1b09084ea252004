// A key event's parts as the frame and every family's keys read them: whether it is a key press,
// and which key, as the scancode the bindings and the rules' key codes number.
#pragma once

#include <SDL3/SDL_events.h>

namespace vn {

inline bool isKeyDown(const SDL_Event& event) { return event.type == SDL_EVENT_KEY_DOWN; }
inline int scancodeOf(const SDL_Event& event) { return static_cast<int>(event.key.scancode); }

}  // namespace vn
