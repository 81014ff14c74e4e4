#include "platform/errors.h"
#include "platform/program_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace quarvex {
namespace {

namespace fs = std::filesystem;

// Where the program's folder is looked for: the link under /proc, else the path the program was started
// by, never the current folder.
struct FolderCase {
    const char* name;
    const char* linkTarget; // what the /proc link points to; nullptr when there is no /proc
    const char* execfn;
    std::optional<std::string> folder;
};

const FolderCase kFolders[] = {
    {"TheLink", "/opt/quarvex/bin/quarvex", "/usr/bin/quarvex", "/opt/quarvex/bin/"},
    {"AnAbsoluteStartPath", nullptr, "/opt/quarvex/bin/quarvex", "/opt/quarvex/bin/"},
    {"AProgramAtTheRoot", nullptr, "/quarvex", "/"},
    {"ARelativeStartPath", nullptr, "bin/quarvex", std::nullopt},
    {"AStartPathInTheCurrentFolder", nullptr, "./quarvex", std::nullopt},
    {"ABareName", nullptr, "quarvex", std::nullopt},
    {"NoStartPath", nullptr, nullptr, std::nullopt},
};

class ExecutableFolderTest : public testing::TestWithParam<FolderCase> {};

TEST_P(ExecutableFolderTest, IsFoundOnlyWhereTheSystemTellsIt) {
    const FolderCase& folderCase = GetParam();
    const std::string link = testing::TempDir() + "quarvex-exe-link-" + folderCase.name;
    fs::remove(link);
    if (folderCase.linkTarget != nullptr)
        fs::create_symlink(folderCase.linkTarget, link);
    EXPECT_EQ(executableFolder(link, folderCase.execfn), folderCase.folder);
    fs::remove(link);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExecutableFolderTest, testing::ValuesIn(kFolders),
                         [](const testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

TEST(ModulePathTest, IsInTheProgramsFolderOrRefused) {
    EXPECT_EQ(modulePath("libquarvex-xlsx.so", "/opt/quarvex/bin/"), "/opt/quarvex/bin/libquarvex-xlsx.so");
    try {
        modulePath("libquarvex-xlsx.so", std::nullopt);
        FAIL() << "a module without the program's folder";
    } catch (const FileError& error) {
        EXPECT_EQ(error.message(), "Cannot find the program's folder to load libquarvex-xlsx.so");
    }
}

// An installed program keeps its modules in <prefix>/lib/quarvex/ beside <prefix>/bin/; a built one, beside
// itself. Where neither holds the module, the path beside the program, so that the loader names it.
struct ModuleCase {
    const char* name;
    bool besideProgram;
    bool inLibFolder;
    const char* expected; // relative to the test's prefix
};

const ModuleCase kModules[] = {
    {"BesideTheProgram", true, false, "bin/libquarvex-xlsx.so"},
    {"InTheLibFolder", false, true, "lib/quarvex/libquarvex-xlsx.so"},
    {"InBothTheProgramsFolderFirst", true, true, "bin/libquarvex-xlsx.so"},
    {"InNeither", false, false, "bin/libquarvex-xlsx.so"},
};

class ModuleLookupTest : public testing::TestWithParam<ModuleCase> {};

TEST_P(ModuleLookupTest, LooksBesideTheProgramThenInItsLibFolder) {
    const ModuleCase& moduleCase = GetParam();
    const fs::path prefix = fs::path(testing::TempDir()) / (std::string("quarvex-prefix-") + moduleCase.name);
    fs::remove_all(prefix);
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "lib/quarvex");
    if (moduleCase.besideProgram)
        std::ofstream(prefix / "bin/libquarvex-xlsx.so") << "module";
    if (moduleCase.inLibFolder)
        std::ofstream(prefix / "lib/quarvex/libquarvex-xlsx.so") << "module";
    // A module in the current folder is never taken.
    fs::create_directories(prefix / "elsewhere");
    std::ofstream(prefix / "elsewhere/libquarvex-xlsx.so") << "planted";
    const fs::path current = fs::current_path();
    fs::current_path(prefix / "elsewhere");
    EXPECT_EQ(modulePath("libquarvex-xlsx.so", (prefix / "bin").string() + "/"),
              (prefix / moduleCase.expected).string());
    fs::current_path(current);
    fs::remove_all(prefix);
}

INSTANTIATE_TEST_SUITE_P(Cases, ModuleLookupTest, testing::ValuesIn(kModules),
                         [](const testing::TestParamInfo<ModuleCase>& info) { return std::string(info.param.name); });

TEST(ModulePathTest, OfTheRunningProgramIsBesideIt) {
    EXPECT_EQ(modulePath("libquarvex-xlsx.so"),
              fs::read_symlink("/proc/self/exe").parent_path().string() + "/libquarvex-xlsx.so");
}

} // namespace
} // namespace quarvex
