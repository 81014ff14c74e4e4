#pragma once

#include "platform/environment_lookup.h"

#include <string_view>

namespace quarvex {

// What the window says, and exits with 1, when it has nothing to show itself on.
inline constexpr std::string_view kNoDisplayMessage =
    "quarvex: the window needs a display; quarvex analyze FILE runs without one";

// Whether the toolkit has a display to open the window on, from the environment alone. A platform asked in
// QT_QPA_PLATFORM ("offscreen", "xcb", "wayland;xcb" in the order to try) is taken as asked: only X (xcb)
// without DISPLAY and Wayland without WAYLAND_DISPLAY are known to have none, while platforms that draw
// elsewhere (offscreen, a frame buffer, VNC) need none. Nothing asked, the toolkit picks X or Wayland, and
// one of the two variables must name a display.
bool windowHasDisplay(const EnvironmentLookup& lookup);

} // namespace quarvex
