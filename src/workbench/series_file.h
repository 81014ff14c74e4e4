#pragma once

#include "platform/sha256.h"
#include "workbench/file_analysis.h"
#include "workbench/test_series.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quarvex {

// The largest series file read: ten thousand specimens take some 8 MB.
inline constexpr std::size_t kMostSeriesFileBytes = std::size_t{16} << 20;

// A specimen as a series file lists it: with the size and SHA-256 of its file as analysed.
struct SavedSpecimen {
    Specimen specimen;
    std::optional<FileDigest> digest; // none when the file could not be read
};

struct SeriesDocument {
    AnalysisFactors factors;
    std::vector<SavedSpecimen> specimens;
};

// The size and SHA-256 of a file as it is now; none when it cannot be read.
std::optional<FileDigest> currentDigest(const std::string& path);

// The JSON text of a series file to be saved at `seriesPath` (see docs/json.md): a specimen's path is
// relative to the series file's folder when the file lies in that folder or below it, else absolute.
std::string seriesFileText(const SeriesDocument& document, const std::string& seriesPath);

// Reads a series file, its relative paths made absolute against its folder. Throws FileError when it
// cannot be read or does not hold a series: when it is no regular file, is larger than
// kMostSeriesFileBytes, lists more than kMostSpecimens, or holds a value of the wrong type or range.
SeriesDocument readSeriesFile(const std::string& seriesPath);

// The listed files that lie outside the series file's folder and the folders beneath it, links followed,
// each once, in the order listed. A series file comes from whoever sent it: these the user confirms
// before any is read.
std::vector<std::string> filesOutsideItsFolder(const SeriesDocument& document, const std::string& seriesPath);

// The paths of the listed files whose size or SHA-256 as analysed (`analysed`, one per specimen listed,
// none for a file that could not be read) is not the saved one, each once, in the order listed.
std::vector<std::string> changedFiles(const SeriesDocument& document,
                                      std::span<const std::optional<FileDigest>> analysed);

} // namespace quarvex
