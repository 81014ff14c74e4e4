#include "platform/errors.h"
#include "platform/program_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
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

TEST(ModulePathTest, OfTheRunningProgramIsBesideIt) {
    EXPECT_EQ(modulePath("libquarvex-xlsx.so"),
              fs::read_symlink("/proc/self/exe").parent_path().string() + "/libquarvex-xlsx.so");
}

} // namespace
} // namespace quarvex
