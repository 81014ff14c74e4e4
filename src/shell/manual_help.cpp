/*
 * Links widgets and table cells to topics of the manual by a key. Attaching stores the key, as a
 * widget property or as cell data, and manualAnchorOf() later reads it from the part in focus and
 * turns it into the section to open. Attaching an unknown key raises, while looking one up later
 * just gives an empty anchor.
 */
#include "shell/manual_help.h"

#include "graph/qt_text.h"
#include "platform/errors.h"
#include "workbench/manual_topics.h"

#include <QAbstractItemView>
#include <QTableWidgetItem>
#include <QVariant>

#include <string>

namespace quarvex {

namespace {

constexpr const char* kTopicProperty = "manualTopic";

const ManualTopic& topicOf(std::string_view key) {
    const ManualTopic* topic = manualTopic(key);
    if (topic == nullptr)
        throw Exception("No manual topic for '" + std::string(key) + "'.");
    return *topic;
}

QString anchorOfKey(const QVariant& key) {
    const ManualTopic* topic = manualTopic(key.toString().toStdString());
    return topic == nullptr ? QString() : qs(std::string(topic->section));
}

} // namespace

QString manualTopicTooltip(std::string_view key) {
    return qs(manualTooltip(topicOf(key)));
}

void attachManualTopic(QWidget* widget, std::string_view key) {
    widget->setToolTip(manualTopicTooltip(key));
    widget->setProperty(kTopicProperty, qs(std::string(key)));
}

void attachManualTopic(QTableWidgetItem* item, std::string_view key, bool keepToolTip) {
    // Looked up even when the cell keeps its own tooltip, so that an unknown key raises in both
    // cases.
    const QString tooltip = manualTopicTooltip(key);
    if (!keepToolTip)
        item->setToolTip(tooltip);
    item->setData(kManualTopicRole, qs(std::string(key)));
}

QString manualAnchorOf(const QWidget* focused) {
    if (focused == nullptr)
        return {};
    // In a view with a current cell that cell alone decides: if it has no topic the result is
    // empty, and the view's own topic is not tried. That one counts only while no cell is current.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(focused)) {
        if (view->currentIndex().isValid())
            return anchorOfKey(view->currentIndex().data(kManualTopicRole));
    }
    return anchorOfKey(focused->property(kTopicProperty));
}

} // namespace quarvex
