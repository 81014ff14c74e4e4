#pragma once

#include "workbench/workbench_view.h"

#include <string>
#include <vector>

namespace quarvex {

// What the workbench showed, in order.
struct ViewEvent {
    enum class Kind { Information, Warning, Focus, Error, Box };
    Kind kind;
    std::string text; // the message, or the focused edit's name

    const char* kindName() const {
        static constexpr const char* kNames[] = {"Information", "Warning", "Focus", "Error", "Box"};
        return kNames[static_cast<int>(kind)];
    }
    // "Information: 8 Lines of date have been imported!", "Focus: edt12", ...
    std::string line() const { return std::string(kindName()) + ": " + text; }
};

// A view that shows nothing and keeps every event, for the command line, the tests and the benchmarks.
class RecordingView : public WorkbenchView {
public:
    void showMessage(MessageType type, const std::string& text) override {
        events.push_back(
            {type == MessageType::Information ? ViewEvent::Kind::Information : ViewEvent::Kind::Warning, text});
    }
    void focusEdit(Field edit) override { events.push_back({ViewEvent::Kind::Focus, std::string(editName(edit))}); }
    void showException(const Exception& error) override { events.push_back({ViewEvent::Kind::Error, error.message()}); }

    void showMessageBox(const std::string& text, const std::string& caption, int) override {
        events.push_back({ViewEvent::Kind::Box, caption + ": " + text});
    }

    std::vector<ViewEvent> events;
};

} // namespace quarvex
