/*
 * Checks that the table of manual topics is consistent in itself and covers the parts of the
 * windows that ask for a topic. Keys are looked up with manualTopic, and the section a topic names
 * has to be one that manualSection finds. A field, method, definition or cycle column added
 * without a topic fails here.
 */
#include "workbench/manual_topics.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quarvex {
namespace {

TEST(ManualTopics, EachKeyOnceAndEachInASectionOfTheManual) {
    std::set<std::string_view> keys;
    for (const ManualTopic& topic : manualTopics()) {
        // insert reports false in second when the key is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(keys.insert(topic.key).second) << topic.key << " twice";
        EXPECT_NE(manualSection(topic.section), nullptr) << topic.key << " in " << topic.section;
        EXPECT_FALSE(topic.definition.empty()) << topic.key;
        // A definition has to stay on one line because the tooltip puts the section on the line
        // after it.
        EXPECT_EQ(topic.definition.find('\n'), std::string_view::npos) << topic.key;
    }
}

TEST(ManualTopics, EveryPartOfTheWindowsHasATopic) {
    std::vector<std::string_view> parts(kFieldNames.begin(), kFieldNames.end());
    for (const MainWindowMethod method :
         {MainWindowMethod::Geometric, MainWindowMethod::Energy, MainWindowMethod::Park})
        parts.push_back(methodTopicKey(method));
    parts.push_back(kAllMethodsTopicKey);
    for (const StandardDefinitionName& definition : kStandardDefinitionNames)
        parts.push_back(definitionTopicKey(definition.definition));
    for (const std::string_view column : cycleColumnTopicKeys())
        parts.push_back(column);
    for (const std::string_view key : parts)
        EXPECT_NE(manualTopic(key), nullptr) << "'" << key << "' has no topic in src/workbench/manual_topics.cpp";
}

TEST(ManualTopics, TheTooltipNamesTheSection) {
    const ManualTopic* eeep = manualTopic("eeepAstmE2126");
    // Ends the test if the topic is missing, since the lines below dereference it.
    ASSERT_NE(eeep, nullptr);
    EXPECT_EQ(manualTooltip(*eeep), std::string(eeep->definition) + "\nUser Manual: EEEP (ASTM E2126) (F1)");
    // The window's energy method and the published EEEP are different sections: the one most often confused.
    EXPECT_NE(manualTopic("EnergyDuctility")->section, eeep->section);
}

} // namespace
} // namespace quarvex
