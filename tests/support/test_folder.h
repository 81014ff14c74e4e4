#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

namespace quarvex::testing_support {

// The folders a test process made, removed when it ends.
class FoldersOfThisProcess {
public:
    FoldersOfThisProcess() = default;
    FoldersOfThisProcess(const FoldersOfThisProcess&) = delete;
    FoldersOfThisProcess& operator=(const FoldersOfThisProcess&) = delete;
    ~FoldersOfThisProcess() {
        std::error_code ignored;
        for (const std::string& folder : folders_)
            std::filesystem::remove_all(folder, ignored);
    }
    void add(const std::string& folder) { folders_.insert(folder); }

private:
    std::set<std::string> folders_;
};

// A new empty folder for the running test, named after its full name and the process, so that neither the
// tests the runner starts side by side nor the same test run from another build tree at the same time
// share one; with its trailing slash. It is removed when the test process ends.
inline std::string freshTestFolder() {
    static FoldersOfThisProcess made;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::replace(name.begin(), name.end(), '/', '-');
    const std::string folder = testing::TempDir() + name + "." + std::to_string(::getpid()) + "/";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    made.add(folder);
    return folder;
}

} // namespace quarvex::testing_support
