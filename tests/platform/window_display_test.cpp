#include "platform/window_display.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

namespace quarvex {
namespace {

struct DisplayCase {
    const char* name;
    std::map<std::string, std::string> environment;
    bool hasDisplay;
};

class WindowDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(WindowDisplay, IsFoundAsTheEnvironmentTells) {
    const DisplayCase& c = GetParam();
    const EnvironmentLookup lookup = [&](const char* name) -> const char* {
        const auto found = c.environment.find(name);
        return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(windowHasDisplay(lookup), c.hasDisplay);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, WindowDisplay,
    ::testing::Values(
        DisplayCase{"nothing", {}, false}, DisplayCase{"an X display", {{"DISPLAY", ":0"}}, true},
        DisplayCase{"a Wayland display", {{"WAYLAND_DISPLAY", "wayland-0"}}, true},
        DisplayCase{"both empty", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, false},
        DisplayCase{"offscreen asked", {{"QT_QPA_PLATFORM", "offscreen"}}, true},
        DisplayCase{"offscreen with options", {{"QT_QPA_PLATFORM", "offscreen:fontengine=freetype"}}, true},
        DisplayCase{"a frame buffer asked", {{"QT_QPA_PLATFORM", "linuxfb"}}, true},
        DisplayCase{"X asked without DISPLAY", {{"QT_QPA_PLATFORM", "xcb"}}, false},
        DisplayCase{
            "X asked, only Wayland there", {{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "wayland-0"}}, false},
        DisplayCase{"X asked with DISPLAY", {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":1"}}, true},
        DisplayCase{
            "Wayland asked without WAYLAND_DISPLAY", {{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", ":0"}}, false},
        DisplayCase{"Wayland then X, X there", {{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", ":0"}}, true},
        DisplayCase{"Wayland then X, neither there", {{"QT_QPA_PLATFORM", "wayland;xcb"}}, false},
        DisplayCase{"an empty platform is none asked", {{"QT_QPA_PLATFORM", ""}, {"DISPLAY", ":0"}}, true}),
    [](const ::testing::TestParamInfo<DisplayCase>& info) {
        std::string name;
        for (const char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

} // namespace
} // namespace quarvex
