#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// What the fuzz targets share: a stop that libFuzzer reports as a crash, and a folder of the process's own
// for the files a target writes, so that several fuzzers can run side by side.
namespace quarvex::fuzzing {

// Aborts with the broken property, so that the input is kept as a crash.
inline void require(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", property);
        std::abort();
    }
}

class ProcessFolder {
public:
    ProcessFolder() : folder_(std::filesystem::temp_directory_path() / ("quarvex-fuzz-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder_);
    }
    ~ProcessFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    ProcessFolder(const ProcessFolder&) = delete;
    ProcessFolder& operator=(const ProcessFolder&) = delete;

    std::string file(const std::string& name) const { return (folder_ / name).string(); }

private:
    std::filesystem::path folder_;
};

// Lives until the process exits.
inline const ProcessFolder& processFolder() {
    static const ProcessFolder folder;
    return folder;
}

} // namespace quarvex::fuzzing
