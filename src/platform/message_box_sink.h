#pragma once

#include <string>

namespace quarvex {

// The platform's plain message box: a text, a caption and the box's flags, shown and closed by the user.
// The window shows it on screen, the command line prints it, tests record it.
class MessageBoxSink {
public:
    virtual ~MessageBoxSink() = default;
    virtual void showMessageBox(const std::string& text, const std::string& caption, int flags) = 0;
};

// Flags of the box: one OK button, with the information icon.
inline constexpr int kMessageBoxOk = 0x00;
inline constexpr int kMessageBoxIconInformation = 0x40;

} // namespace quarvex
