#include "cli/output_clash.h"

#include "workbench/file_names.h"

#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <tuple>
#include <utility>
#include <variant>

namespace quarvex {

namespace {

// An existing file by its device and inode; a new file by its folder's, and its name; else its path.
using FileIdentity = std::variant<std::pair<dev_t, ino_t>, std::tuple<dev_t, ino_t, std::string>, std::string>;

// The system's own limit on links in a row.
constexpr int kMaxLinks = 40;

FileIdentity identityOf(const std::string& path, int links = 0) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0)
        return std::pair{status.st_dev, status.st_ino};
    // A link that leads nowhere yet is written through: the file it leads to is the one created.
    std::error_code error;
    if (links < kMaxLinks && ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (!error)
            return identityOf(target.is_absolute() ? target.string() : folderOf(path) + target.string(), links + 1);
    }
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(inputPath(path), error);
    const std::string resolved = error ? inputPath(path) : canonical.string();
    // Two ways to one folder (a link, a second mount of it) lead to one new file in it.
    const std::string folder = folderOf(resolved);
    const std::string name = resolved.substr(folder.size());
    if (name != "." && name != ".." && !name.empty() && ::stat(folder.empty() ? "." : folder.c_str(), &status) == 0)
        return std::tuple{status.st_dev, status.st_ino, name};
    return resolved;
}

// A stem that names a folder ("..." has "..") puts a path's {stem} somewhere else than the user meant.
bool namesFolder(const std::string& stem) {
    return stem == "." || stem == "..";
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
                if (namesFolder(stem) && (*pattern)->find("{stem}") != std::string::npos)
                    return std::string(option) + " for '" + file + "' ('" + **pattern + "'): {stem} would be '" + stem +
                           "', which names a folder";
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

std::optional<std::string> findSeriesOutputClash(const SeriesOptions& options, const std::vector<std::string>& inputs) {
    std::map<FileIdentity, const std::string*> read;
    for (const std::string& file : inputs)
        read.emplace(identityOf(inputPath(file)), &file);
    std::map<FileIdentity, Output> written;
    for (const auto& [option, path] :
         {std::pair{"--table", &options.tablePath}, std::pair{"--statistics", &options.statisticsPath},
          std::pair{"--mean-envelope", &options.meanEnvelopePath}, std::pair{"--pdf", &options.pdfPath}}) {
        if (!*path)
            continue;
        const Output output{option, **path, nullptr, std::string()};
        const FileIdentity identity = identityOf(**path);
        if (const auto input = read.find(identity); input != read.end())
            return output.named() + " would overwrite the input '" + *input->second + "'";
        if (const auto [earlier, first] = written.emplace(identity, output); !first)
            return earlier->second.named() + " and " + output.named() + " would write the same file";
    }
    return std::nullopt;
}

} // namespace quarvex
