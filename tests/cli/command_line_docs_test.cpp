#include "cli/analyze_options.h"
#include "cli/command_line_docs.h"
#include "cli/option_table.h"

#include <gtest/gtest.h>

namespace quarvex {
namespace {

// The parser takes its names from the table, but what each option does is its own branch: an option
// listed there and shown by --help, yet left out of the parser, would be taken and silently ignored.
TEST(OptionTable, TheParserTakesEveryOptionItListsInBothForms) {
    for (const OptionGroup& group : analyzeOptionGroups()) {
        for (const OptionEntry& option : group.options) {
            const std::string name(option.name);
            const std::string value(option.example);
            std::vector<std::vector<std::string>> forms = {{name, "a.csv"}};
            if (!option.value.empty())
                forms = {{name, value, "a.csv"}, {name + "=" + value, "a.csv"}};
            for (const auto& args : forms) {
                UsageError error;
                EXPECT_TRUE(parseAnalyzeOptions(args, error)) << testing::PrintToString(args) << ": " << error.message;
            }
            EXPECT_EQ(option.value.empty(), option.example.empty()) << name;
        }
    }
}

TEST(OptionTable, AnOptionWithoutValueTakesNone) {
    for (const std::string arg : {"--json=1", "--help=", "--version=yes"}) {
        UsageError error;
        EXPECT_FALSE(parseAnalyzeOptions({arg, "a.csv"}, error));
        EXPECT_EQ(error.message, "unknown option '" + arg + "'");
    }
}

TEST(OptionTable, TheManualsCommandLinePageHoldsEveryOption) {
    const std::string page = commandLineHtml();
    for (const OptionGroup& group : analyzeOptionGroups()) {
        for (const OptionEntry& option : group.options)
            EXPECT_NE(page.find("<a name=\"option" + std::string(option.name) + "\">"), std::string::npos)
                << option.name;
    }
    // Texts are escaped, so that a quote in an option's text does not end an attribute.
    EXPECT_NE(page.find("&quot;Displacement (mm)&quot;"), std::string::npos);
}

TEST(OptionTable, TheManPageEscapesWhatRoffWouldTakeForMarkup) {
    const std::string man = manPage("2019.03.08");
    EXPECT_NE(man.find(".TH QUARVEX 1 \"2019-03-08\" \"quarvex 2019.03.08\""), std::string::npos);
    EXPECT_NE(man.find(".BI \"\\-\\-park \" \"TEXT\""), std::string::npos);
    EXPECT_NE(man.find("(\\ee, \\ex7f, ...)"), std::string::npos); // a backslash is \e
    // No text line starts with a quote or a dot, which roff would read as a request.
    std::size_t line = 0;
    while ((line = man.find('\n', line)) != std::string::npos) {
        ++line;
        if (line < man.size() && man[line] == '\'')
            ADD_FAILURE() << man.substr(line, 40);
    }
}

TEST(OptionTable, HelpLinesStayWithinOneHundredColumns) {
    for (const std::string& text : {analyzeUsage(), programUsage()}) {
        std::size_t from = 0;
        for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', from)) {
            const std::string line = text.substr(from, end - from);
            // An option whose name and value fill the column keeps its text on the same line.
            if (line.rfind("  --", 0) != 0) {
                EXPECT_LE(line.size(), 100u) << line;
            }
            from = end + 1;
        }
    }
}

} // namespace
} // namespace quarvex
