/*
 * Splits the requested platforms at semicolons and accepts the first that the environment does not
 * rule out.
 */
#include "platform/window_display.h"

#include <string>

namespace quarvex {

namespace {

// A variable set to empty text counts as unset.
bool isSet(const EnvironmentLookup& lookup, const char* name) {
    const char* value = lookup(name);
    return value != nullptr && *value != '\0';
}

// Whether the platform named `entry` of QT_QPA_PLATFORM ("xcb", "offscreen:fontengine=freetype") can show
// a window as far as the environment tells.
bool platformCanShow(std::string_view entry, const EnvironmentLookup& lookup) {
    // Without a colon, find gives npos and substr keeps the whole entry.
    const std::string_view name = entry.substr(0, entry.find(':'));
    if (name == "xcb")
        return isSet(lookup, "DISPLAY");
    if (name.starts_with("wayland"))
        return isSet(lookup, "WAYLAND_DISPLAY");
    // An empty entry, like the middle one of "xcb;;wayland", can show nothing.
    return !name.empty();
}

} // namespace

bool windowHasDisplay(const EnvironmentLookup& lookup) {
    const char* asked = lookup("QT_QPA_PLATFORM");
    if (asked == nullptr || *asked == '\0')
        return isSet(lookup, "DISPLAY") || isSet(lookup, "WAYLAND_DISPLAY");
    std::string_view platforms(asked);
    while (true) {
        const std::size_t end = platforms.find(';');
        if (platformCanShow(platforms.substr(0, end), lookup))
            return true;
        if (end == std::string_view::npos)
            return false;
        // For "wayland;xcb" the first separator is at 7, so 8 characters go and "xcb" remains; a
        // trailing semicolon leaves an empty last entry.
        platforms.remove_prefix(end + 1);
    }
}

} // namespace quarvex
