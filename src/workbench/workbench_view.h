#pragma once

#include "platform/errors.h"
#include "platform/message_box_sink.h"
#include "workbench/fields.h"

#include <string>

namespace quarvex {

enum class MessageType { Information, Warning };

// What the workbench asks of whoever shows it: the window answers with message boxes and focus moves,
// the command line prints, tests record.
class WorkbenchView : public MessageBoxSink {
public:
    virtual ~WorkbenchView() = default;
    // A message box with the single button "&Yes".
    virtual void showMessage(MessageType type, const std::string& text) = 0;
    virtual void focusEdit(Field edit) = 0;
    // The application's default report of an exception that ended a command.
    virtual void showException(const Exception& error) = 0;
};

} // namespace quarvex
