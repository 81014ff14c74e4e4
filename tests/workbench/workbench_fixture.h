#pragma once

#include "workbench/workbench.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace quarvex::testing_support {

// Records what the workbench shows, one line per event, in order.
class RecordingView : public WorkbenchView {
public:
    void showMessage(MessageType type, const std::string& text) override {
        events.push_back((type == MessageType::Information ? "Information: " : "Warning: ") + text);
    }
    void focusEdit(Field edit) override { events.push_back("Focus: " + std::string(editName(edit))); }
    void showException(const Exception& error) override { events.push_back("Error: " + error.message()); }

    std::vector<std::string> events;
};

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

    std::vector<std::string> takeEvents() { return std::exchange(view.events, {}); }
    const std::string& edit(Field id) const { return bench.editText(id); }
    std::vector<Point> points(SeriesId id) const {
        const auto span = bench.series(id).points.points();
        return {span.begin(), span.end()};
    }

    RecordingView view;
    Workbench bench;
};

inline const std::string kWorkedExampleFile = "Displacement,Load\n0,0\n1,10\n2,16\n3,19\n4,20\n5,18\n6,15\n";

} // namespace quarvex::testing_support
