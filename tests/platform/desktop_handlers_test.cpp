#include "platform/desktop_handlers.h"

#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace quarvex {
namespace {

namespace fs = std::filesystem;

using Words = std::vector<std::string>;

const std::string kSheet = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
constexpr OwnProgram kOwn{"org.quarvex.Quarvex.desktop", "quarvex"};

// A desktop of its own per test: a user's config and data folder, a system data folder, and a folder of
// installed commands on the PATH.
class DesktopHandlersTest : public testing::Test {
protected:
    std::string root = testing_support::freshTestFolder();
    DesktopFolders folders{{root + "config"}, {root + "home", root + "system"}, {}, {root + "bin"}};

    void write(const std::string& path, const std::string& text) {
        fs::create_directories(fs::path(root + path).parent_path());
        std::ofstream(root + path, std::ios::binary) << text;
    }
    void entry(const std::string& path, const std::string& exec, const std::string& types,
               const std::string& more = "") {
        write(path, "[Desktop Entry]\nType=Application\nName=Some program\nExec=" + exec + "\nMimeType=" + types +
                        "\n" + more);
    }
    void command(const std::string& name) {
        write("bin/" + name, "#!/bin/sh\n");
        fs::permissions(root + "bin/" + name, fs::perms::owner_all);
    }
    Words ids(const std::vector<std::string>& types = {kSheet}) const {
        Words found;
        for (const DesktopHandler& handler : desktopHandlers(types, folders, kOwn))
            found.push_back(handler.id);
        return found;
    }
};

// On a desktop where this program is the only one for workbooks, nothing is left: not its packaged entry,
// nor an entry of another name that starts it.
TEST_F(DesktopHandlersTest, ThisProgramIsNeverAHandler) {
    entry("system/applications/org.quarvex.Quarvex.desktop", "quarvex %f", kSheet + ";text/csv;");
    entry("home/applications/my-quarvex.desktop", "/opt/quarvex/bin/quarvex %f", kSheet + ";");
    entry("home/applications/quarvex-env.desktop", "env QT_SCALE_FACTOR=2 quarvex --calculate %f", kSheet + ";");
    write("config/mimeapps.list", "[Default Applications]\n" + kSheet + "=org.quarvex.Quarvex.desktop;\n");
    EXPECT_EQ(ids(), Words{});

    entry("system/applications/sheets.desktop", "sheets %U", kSheet + ";");
    EXPECT_EQ(ids(), Words{"sheets.desktop"});
}

// The desktop's default comes first, then the associations the lists add, then the entries naming the type
// by folder and name; a removed association, what is not an installed application and a program that needs a
// terminal are left out.
TEST_F(DesktopHandlersTest, TheDefaultComesFirstAndRemovedOnesAreLeftOut) {
    entry("system/applications/alpha.desktop", "alpha %f", kSheet + ";");
    entry("system/applications/beta.desktop", "beta %f", kSheet);
    entry("system/applications/zeta.desktop", "zeta %f", "text/csv;");
    entry("system/applications/removed.desktop", "removed %f", kSheet + ";");
    entry("system/applications/vendor/calc.desktop", "calc %f", "text/csv;");
    entry("home/applications/mine.desktop", "mine %f", kSheet + ";");
    write("system/applications/link.desktop", "[Desktop Entry]\nType=Link\nURL=x\nMimeType=" + kSheet + ";\n");
    entry("system/applications/nothere.desktop", "nothere %f", kSheet + ";", "TryExec=nothere\n");
    entry("system/applications/terminal.desktop", "terminal %f", kSheet + ";", "Terminal=true\n");
    command("there");
    entry("system/applications/there.desktop", "there %f", kSheet + ";", "TryExec=there\n");
    write("config/mimeapps.list", "# the user's\n[Added Associations]\n" + kSheet +
                                      "=zeta.desktop;missing.desktop;\n[Removed Associations]\n" + kSheet +
                                      "=removed.desktop;\n[Default Applications]\n" + kSheet +
                                      " = vendor-calc.desktop;link.desktop\n");
    EXPECT_EQ(ids(), (Words{"vendor-calc.desktop", "zeta.desktop", "mine.desktop", "alpha.desktop", "beta.desktop",
                            "there.desktop"}));
}

// A user's entry hides the system's entry of the same ID, even when it hides the program altogether.
TEST_F(DesktopHandlersTest, AUsersEntryHidesTheSystemsOfTheSameId) {
    entry("system/applications/sheets.desktop", "system-sheets %f", kSheet + ";");
    entry("system/applications/other.desktop", "other %f", kSheet + ";");
    entry("home/applications/sheets.desktop", "my-sheets %f", kSheet + ";");
    entry("home/applications/other.desktop", "other %f", kSheet + ";", "Hidden=true\n");
    const std::vector<DesktopHandler> handlers = desktopHandlers({kSheet}, folders, kOwn);
    ASSERT_EQ(handlers.size(), 1u);
    EXPECT_EQ(handlers[0].command, (Words{"my-sheets", "%f"}));
}

// The current desktop's own list is preferred to the common one, and an alias of the type counts as it.
TEST_F(DesktopHandlersTest, TheDesktopsOwnListAndTheTypesAliasesCount) {
    entry("system/applications/one.desktop", "one %f", "application/x-old-sheet;");
    entry("system/applications/two.desktop", "two %f", kSheet + ";");
    write("config/mimeapps.list", "[Default Applications]\n" + kSheet + "=two.desktop\n");
    write("config/kde-mimeapps.list", "[Default Applications]\napplication/x-old-sheet=one.desktop\n");
    folders.desktops = {"kde"};
    EXPECT_EQ(ids({kSheet, "application/x-old-sheet"}), (Words{"one.desktop", "two.desktop"}));
    folders.desktops = {};
    EXPECT_EQ(ids({kSheet, "application/x-old-sheet"}), (Words{"two.desktop", "one.desktop"}));
}

// The Exec line's quoting and escapes give the words the program gets.
TEST_F(DesktopHandlersTest, ExecLinesAreSplitIntoWordsAsQuoted) {
    const struct {
        const char* exec;
        Words words;
    } cases[] = {
        {"sheets --view %f", {"sheets", "--view", "%f"}},
        {"\"/opt/My Sheets/sheets\"  -o %U", {"/opt/My Sheets/sheets", "-o", "%U"}},
        {R"(sh2 "a \"b\" \\$HOME \\\\ \\`x\\`")", {"sh2", R"(a "b" $HOME \ `x`)"}},
        {R"(sh3 "\$HOME" \\n)", {"sh3", "$HOME", "\\n"}},
        {R"(esc\sand\\s %f)", {"esc", "and\\s", "%f"}},
        {"\"never closed %f", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exec);
        entry("system/applications/quoted.desktop", c.exec, kSheet + ";");
        const std::vector<DesktopHandler> handlers = desktopHandlers({kSheet}, folders, kOwn);
        if (c.words.empty()) {
            EXPECT_TRUE(handlers.empty());
        } else {
            ASSERT_EQ(handlers.size(), 1u);
            EXPECT_EQ(handlers[0].command, c.words);
        }
    }
}

// The file goes to the program as one word, whatever it holds: no shell ever reads it.
TEST(HandlerCommand, PutsTheFileInPlaceOfItsFieldCode) {
    const std::string path = "/tmp/a b/$(touch x);'q'.xlsx";
    const struct {
        Words exec;
        Words command;
    } cases[] = {
        {{"sheets", "%f"}, {"sheets", path}},
        {{"sheets", "%F"}, {"sheets", path}},
        {{"sheets", "--file=%f"}, {"sheets", "--file=" + path}},
        {{"sheets", "%U"}, {"sheets", "file:///tmp/a%20b/%24%28touch%20x%29%3B%27q%27.xlsx"}},
        {{"sheets", "%i", "%c", "%k", "--name=%c", "%f"}, {"sheets", "--name=", path}},
        {{"sheets", "100%%", "%f"}, {"sheets", "100%", path}},
        {{"sheets", "--new-window"}, {"sheets", "--new-window", path}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(handlerCommand({"sheets.desktop", c.exec}, path), c.command) << testing::PrintToString(c.exec);
}

TEST(DesktopFolders, FollowTheEnvironmentWithTheDefaultsUnderHome) {
    std::map<std::string, std::string> environment = {{"HOME", "/home/eng"}};
    const EnvironmentLookup lookup = [&](const char* name) -> const char* {
        const auto found = environment.find(name);
        return found == environment.end() ? nullptr : found->second.c_str();
    };
    DesktopFolders folders = desktopFolders(lookup);
    EXPECT_EQ(folders.config, (Words{"/home/eng/.config", "/etc/xdg"}));
    EXPECT_EQ(folders.data, (Words{"/home/eng/.local/share", "/usr/local/share/", "/usr/share/"}));
    EXPECT_EQ(folders.desktops, Words{});

    environment = {{"HOME", "/home/eng"},
                   {"XDG_CONFIG_HOME", "/cfg"},
                   {"XDG_CONFIG_DIRS", "/etc/one:relative:/etc/two"},
                   {"XDG_DATA_HOME", "/data"},
                   {"XDG_DATA_DIRS", "/opt/share::/usr/share"},
                   {"XDG_CURRENT_DESKTOP", "ubuntu:GNOME"},
                   {"PATH", "/usr/bin:/bin"}};
    folders = desktopFolders(lookup);
    EXPECT_EQ(folders.config, (Words{"/cfg", "/etc/one", "/etc/two"}));
    EXPECT_EQ(folders.data, (Words{"/data", "/opt/share", "/usr/share"}));
    EXPECT_EQ(folders.desktops, (Words{"ubuntu", "gnome"}));
    EXPECT_EQ(folders.path, (Words{"/usr/bin", "/bin"}));

    // Without a home, nothing is looked for in the current folder.
    environment = {};
    folders = desktopFolders(lookup);
    EXPECT_EQ(folders.config, Words{"/etc/xdg"});
    EXPECT_EQ(folders.data, (Words{"/usr/local/share/", "/usr/share/"}));
}

} // namespace
} // namespace quarvex
