#pragma once

#include <QString>
#include <Qt>

#include <string_view>

class QTableWidgetItem;
class QWidget;

// Ties the window's parts to the manual: each gets its topic's one-line definition as its tooltip, and
// keeps the topic, so that F1 opens the manual where that topic is explained.
namespace quarvex {

// Where a table cell keeps its topic key; a table model gives the key in this role.
inline constexpr int kManualTopicRole = Qt::UserRole + 31;

// A topic's tooltip: its one-line definition and where the manual explains it. A key without a topic is
// a fault of the program's tables and raises.
QString manualTopicTooltip(std::string_view key);

// Gives a widget its topic.
void attachManualTopic(QWidget* widget, std::string_view key);
// The same for a table cell; keepToolTip leaves the cell's own tooltip (a note) in place.
void attachManualTopic(QTableWidgetItem* item, std::string_view key, bool keepToolTip = false);

// The manual's anchor for the part that has the focus: the widget's topic, or in a table the current
// cell's; empty when it has none.
QString manualAnchorOf(const QWidget* focused);

} // namespace quarvex
