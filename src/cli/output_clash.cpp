#include "cli/output_clash.h"

#include "workbench/file_names.h"

#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <utility>
#include <variant>

namespace quarvex {

namespace {

using FileIdentity = std::variant<std::pair<dev_t, ino_t>, std::string>;

FileIdentity identityOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0)
        return std::pair{status.st_dev, status.st_ino};
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(inputPath(path), error);
    return error ? inputPath(path) : resolved.string();
}

// One output path as the options name it.
struct Output {
    const char* option;
    std::string path;
    const std::string* input = nullptr; // the FILE it is written for; none for the summary
    FileIdentity inputIdentity;

    std::string named() const {
        return std::string(option) + (input ? " for '" + *input + "'" : std::string()) + " ('" + path + "')";
    }
};

} // namespace

std::optional<std::string> findOutputClash(const AnalyzeOptions& options) {
    std::map<FileIdentity, const std::string*> inputs;
    for (const std::string& file : options.files)
        inputs.emplace(identityOf(inputPath(file)), &file);

    std::vector<Output> outputs;
    for (const std::string& file : options.files) {
        const std::string stem = fileStem(inputPath(file));
        for (const std::optional<RecordImport>& run : recordRuns(options)) {
            for (const auto& [option, pattern] : perFileOutputs(options)) {
                if (!*pattern)
                    continue;
                const std::string path = run ? expandDirection(**pattern, run->direction) : **pattern;
                outputs.push_back({option, expandStem(path, stem), &file, identityOf(inputPath(file))});
            }
        }
    }
    if (options.summaryPath)
        outputs.push_back({"--summary", *options.summaryPath, nullptr, std::string()});

    std::map<FileIdentity, const Output*> written;
    for (const Output& output : outputs) {
        const FileIdentity identity = identityOf(output.path);
        if (const auto input = inputs.find(identity); input != inputs.end())
            return output.named() + " would overwrite the input '" + *input->second + "'";
        const auto [earlier, first] = written.emplace(identity, &output);
        // One file given twice writes the same results to the same place twice.
        const bool sameWrite = !first && earlier->second->option == output.option && output.input &&
                               earlier->second->inputIdentity == output.inputIdentity;
        if (!first && !sameWrite)
            return earlier->second->named() + " and " + output.named() + " would write the same file";
    }
    return std::nullopt;
}

} // namespace quarvex
