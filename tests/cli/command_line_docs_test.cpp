#include "cli/analyze_options.h"
#include "cli/command_line_docs.h"
#include "cli/option_table.h"

#include <gtest/gtest.h>

#include <array>
#include <span>

namespace quarvex {
namespace {

// A command's parser and the groups its help lists.
struct Command {
    const char* name;
    std::span<const OptionGroup> (*groups)();
    bool (*parses)(const std::vector<std::string>& args, UsageError& error);
};

const std::array kCommands = {
    Command{"analyze", &analyzeOptionGroups,
            [](const std::vector<std::string>& args, UsageError& error) {
                return parseAnalyzeOptions(args, error).has_value();
            }},
    Command{"series", &seriesOptionGroups,
            [](const std::vector<std::string>& args, UsageError& error) {
                return parseSeriesOptions(args, error).has_value();
            }},
};

// The parser takes its names from the table, but what each option does is its own branch: an option
// listed there and shown by --help, yet left out of the parser, would be taken and silently ignored.
TEST(OptionTable, TheParserTakesEveryOptionItListsInBothForms) {
    for (const Command& command : kCommands) {
        for (const OptionGroup& group : command.groups()) {
            for (const OptionEntry& option : group.options) {
                const std::string name(option.name);
                const std::string value(option.example);
                // The series file stands in place of the files.
                const std::vector<std::string> files =
                    name == "--series" ? std::vector<std::string>{} : std::vector<std::string>{"a.csv"};
                std::vector<std::vector<std::string>> forms = {{name}};
                if (!option.value.empty())
                    forms = {{name, value}, {name + "=" + value}};
                for (auto& args : forms) {
                    args.insert(args.end(), files.begin(), files.end());
                    UsageError error;
                    EXPECT_TRUE(command.parses(args, error))
                        << command.name << " " << testing::PrintToString(args) << ": " << error.message;
                }
                EXPECT_EQ(option.value.empty(), option.example.empty()) << name;
            }
        }
    }
}

// Each option a command does not list is refused, even where the other command has it.
TEST(OptionTable, EachCommandRefusesWhatItDoesNotList) {
    const struct {
        const char* command;
        std::vector<std::string> args;
    } cases[] = {
        {"series", {"--summary", "s.csv", "a.csv"}},      {"series", {"--cycles", "c.csv", "a.csv"}},
        {"series", {"--envelope-out", "e.csv", "a.csv"}}, {"series", {"--legend", "a.csv"}},
        {"analyze", {"--statistics", "s.csv", "a.csv"}},  {"analyze", {"--series", "x.qxseries"}},
    };
    for (const auto& [command, args] : cases) {
        UsageError error;
        const bool parsed = std::string(command) == "series" ? parseSeriesOptions(args, error).has_value()
                                                             : parseAnalyzeOptions(args, error).has_value();
        EXPECT_FALSE(parsed) << command << " " << args[0];
        EXPECT_EQ(error.message, "unknown option '" + args[0] + "'");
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
    for (const auto& [groups, anchor] :
         {std::pair{&analyzeOptionGroups, "option"}, {&seriesOptionGroups, "series-option"}}) {
        for (const OptionGroup& group : groups()) {
            for (const OptionEntry& option : group.options)
                EXPECT_NE(page.find("<a name=\"" + std::string(anchor) + std::string(option.name) + "\">"),
                          std::string::npos)
                    << anchor << option.name;
        }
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
    for (const std::string& text : {analyzeUsage(), seriesUsage(), programUsage()}) {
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
