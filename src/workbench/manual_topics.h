#pragma once

#include "analysis/standard_yield.h"
#include "workbench/cycle_table_text.h"
#include "workbench/fields.h"
#include "workbench/yield_table.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

// What each result means in one line, and where the user manual explains it: the window's tooltips and
// its F1 read this table, and a test holds it against the manual's sections and the JSON's keys.
namespace quarvex {

struct ManualSection {
    std::string_view anchor; // the section's anchor in the manual's page
    std::string_view title;  // its heading
};

struct ManualTopic {
    std::string_view key;        // the JSON key, or for a window's part without one, a name of its own
    std::string_view section;    // the anchor of the section that explains it
    std::string_view definition; // one line
};

// The manual's page, as the program bundles it.
inline constexpr std::string_view kManualPage = "index.html";

std::span<const ManualSection> manualSections();
std::span<const ManualTopic> manualTopics();

// The topic of a key; nullptr for a key the table lacks.
const ManualTopic* manualTopic(std::string_view key);
// The section of an anchor; nullptr for one the table lacks.
const ManualSection* manualSection(std::string_view anchor);

// "<definition>\nUser Manual: <section title> (F1)", the tooltip of what the topic names.
std::string manualTooltip(const ManualTopic& topic);

// The topic keys of the window's parts.
std::string_view methodTopicKey(MainWindowMethod method);
// The radio button that shows every construction, with the means of the three methods.
inline constexpr std::string_view kAllMethodsTopicKey = "method.all";
std::string_view definitionTopicKey(StandardDefinition definition);
// The cycle table's columns in the order of its headings.
std::array<std::string_view, kShownCycleColumns> cycleColumnTopicKeys();

} // namespace quarvex
