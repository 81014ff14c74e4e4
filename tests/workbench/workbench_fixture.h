#pragma once

#include "support/worked_example.h"
#include "workbench/recording_view.h"
#include "workbench/workbench.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace quarvex::testing_support {

class WorkbenchTest : public ::testing::Test {
protected:
    WorkbenchTest() : bench(view, NumberFormat{"."}, "/opt/quarvex/") {}

    // A folder of this test's own, so that tests running in parallel never share a file.
    static std::string testFolder() {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        for (char& c : name)
            c = c == '/' ? '_' : c;
        const std::string folder = ::testing::TempDir() + "quarvex-" + name + "/";
        std::filesystem::create_directories(folder);
        return folder;
    }

    std::string writeCurve(const std::string& name, const std::string& text) {
        const std::string path = testFolder() + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Imports the text as a file and forgets the import message.
    void importText(const std::string& text, const std::string& name = "curve.csv") {
        bench.importFile(writeCurve(name, text));
        view.events.clear();
    }

    // What the workbench showed since the last call, one line per event.
    std::vector<std::string> takeEvents() {
        std::vector<std::string> lines;
        for (const ViewEvent& event : std::exchange(view.events, {}))
            lines.push_back(event.line());
        return lines;
    }
    const std::string& edit(Field id) const { return bench.editText(id); }
    std::vector<Point> points(SeriesId id) const {
        const auto span = bench.series(id).points.points();
        return {span.begin(), span.end()};
    }

    RecordingView view;
    Workbench bench;
};

} // namespace quarvex::testing_support
