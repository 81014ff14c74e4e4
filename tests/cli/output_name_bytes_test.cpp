#include "support/test_folder.h"
#include "support/worked_example.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// The program itself, given an output name that is not UTF-8: the name is written as given, byte for byte.
namespace quarvex {
namespace {

std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs `quarvex analyze` with `arguments`; its exit status, or -1 when it did not exit.
int runProgram(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {QUARVEX_PROGRAM, "analyze"});
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::execv(QUARVEX_PROGRAM, argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

TEST(OutputNameBytes, APictureNameThatIsNotUtf8IsWrittenAsGiven) {
    const std::string folder = testing_support::freshTestFolder();
    // The name a conversion to text would make of the picture's name: \xff becomes U+FFFD.
    const std::string input = folder + "curve\xef\xbf\xbd.png";
    std::ofstream(input, std::ios::binary) << testing_support::kWorkedExampleFile;
    const std::string picture = folder + "curve\xff.png";
    EXPECT_EQ(runProgram({"--picture", picture, input}), 0);
    EXPECT_EQ(contentOf(picture).substr(0, 4), "\x89PNG");
    EXPECT_EQ(contentOf(input), testing_support::kWorkedExampleFile);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace quarvex
