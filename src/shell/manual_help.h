#pragma once

#include <QString>

#include <string_view>

class QTableWidgetItem;
class QWidget;

// Ties the window's parts to the manual: each gets its topic's one-line definition as its tooltip, and
// keeps the topic, so that F1 opens the manual where that topic is explained.
namespace quarvex {

// Gives a widget its topic. A key without a topic is a fault of the program's tables and raises.
void attachManualTopic(QWidget* widget, std::string_view key);
// The same for a table cell; keepToolTip leaves the cell's own tooltip (a note) in place.
void attachManualTopic(QTableWidgetItem* item, std::string_view key, bool keepToolTip = false);

// The manual's anchor for the part that has the focus: the widget's topic, or in a table the current
// cell's; empty when it has none.
QString manualAnchorOf(const QWidget* focused);

} // namespace quarvex
