#include "shell/desktop_open.h"

#include "support/test_folder.h"

#include <QString>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace quarvex {
namespace {

namespace fs = std::filesystem;

// A desktop of the test's own: its lists and its one kind of file under the test's folder, and programs that
// are scripts recording the words they were started with. No program installed on the machine is started.
class StartOtherProgramTest : public testing::Test {
protected:
    std::string root = testing_support::freshTestFolder();

    void SetUp() override {
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
            const std::string folder = root + name;
            fs::create_directories(folder);
            setenv(name, folder.c_str(), 1);
        }
        unsetenv("XDG_CURRENT_DESKTOP");
        // The kinds of files are looked up in the same folders: the workbook's kind is all this desktop knows.
        write(root + "XDG_DATA_DIRS/mime/packages/workbook.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">"
              "<mime-type type=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet\">"
              "<comment>Workbook</comment><glob pattern=\"*.xlsx\"/></mime-type></mime-info>\n");
    }

    void write(const std::string& path, const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // An installed program for workbooks whose script writes its first word to `record` once started.
    void program(const std::string& id, const std::string& record) {
        const std::string script = root + "bin/" + id + ".sh";
        write(script, "#!/bin/sh\nprintf '%s' \"$1\" > \"" + record + ".part\" && mv \"" + record + ".part\" \"" +
                          record + "\"\n");
        fs::permissions(script, fs::perms::owner_all);
        write(root + "XDG_DATA_DIRS/applications/" + id,
              "[Desktop Entry]\nType=Application\nName=" + id + "\nExec=\"" + script +
                  "\" %f\nMimeType=application/vnd.openxmlformats-officedocument.spreadsheetml.sheet;\n");
    }

    // What the program recorded, waiting for it to run; empty when it has not after a long while.
    static std::string recorded(const std::string& record) {
        for (int wait = 0; wait < 3000 && !fs::exists(record); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// The desktop's default for workbooks is this program's own entry: the other program opens the workbook,
// which it gets as one word however its path reads.
TEST_F(StartOtherProgramTest, TheWorkbookOpensInAnotherProgramNeverThisOne) {
    program("org.quarvex.Quarvex.desktop", root + "own-ran");
    program("sheets.desktop", root + "sheets-ran");
    write(root + "XDG_CONFIG_HOME/mimeapps.list",
          "[Default Applications]\napplication/vnd.openxmlformats-officedocument.spreadsheetml.sheet="
          "org.quarvex.Quarvex.desktop;\n");
    const std::string workbook = root + "out put/$(touch pwned) 'a'.xlsx";
    write(workbook, "PK");
    ASSERT_TRUE(startOtherProgramFor(QString::fromStdString(workbook)));
    EXPECT_EQ(recorded(root + "sheets-ran"), workbook);
    EXPECT_FALSE(fs::exists(root + "own-ran"));
    EXPECT_FALSE(fs::exists(root + "pwned"));
}

// Where this program is the only one for workbooks, none starts: the caller then says where the file is.
TEST_F(StartOtherProgramTest, NoneStartsWhereThisProgramIsTheOnlyOne) {
    program("org.quarvex.Quarvex.desktop", root + "own-ran");
    write(root + "book.xlsx", "PK");
    EXPECT_FALSE(startOtherProgramFor(QString::fromStdString(root + "book.xlsx")));
    EXPECT_FALSE(fs::exists(root + "own-ran"));
}

} // namespace
} // namespace quarvex
