#pragma once

#include <QString>

#include <functional>
#include <stop_token>

class QWidget;

namespace quarvex {

// Runs `work` on a thread of its own while the window goes on drawing; after a moment a progress dialog
// with a Cancel button shows over `parent` (object name "WorkProgress"). Cancel asks the work to stop
// through its token. Returns when the work ends; rethrows what it threw, Cancelled when it stopped on
// being asked. The work touches no widget.
void runInBackground(QWidget* parent, const QString& label, const std::function<void(std::stop_token)>& work);

} // namespace quarvex
