#pragma once

#include "cli/analyze_options.h"

#include <optional>
#include <string>
#include <vector>

namespace quarvex {

// Whether the files the options would write (--report, --picture, --xlsx, --envelope-out, --cycles and --pdf
// for each FILE, --summary once) include one of the FILEs, or one file twice for different FILEs or outputs,
// or whether a FILE's stem is "." or "..", which a path's {stem} cannot stand for: the text that says so,
// naming both, or nothing. Existing files are compared by device and inode, so that a link is caught too; a
// link that leads nowhere by where it leads; new files by their folder's device and inode and their name,
// so that two mounts of one folder are caught; others by their absolute path with its links and "." and
// ".." steps resolved.
std::optional<std::string> findOutputClash(const AnalyzeOptions& options);

// Whether the files a series would write (--table, --statistics, --mean-envelope, --pdf) include one of the
// files it reads (its specimens' files and its series file), or one file twice: the text that says so,
// naming both, or nothing. Files are compared as above.
std::optional<std::string> findSeriesOutputClash(const SeriesOptions& options, const std::vector<std::string>& inputs);

} // namespace quarvex
