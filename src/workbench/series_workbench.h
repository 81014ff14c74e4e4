#pragma once

#include "workbench/series_file.h"
#include "workbench/test_series.h"

#include <functional>
#include <stop_token>
#include <string>
#include <vector>

namespace quarvex {

// A test series as plain data, and its commands: the specimens with their results and the statistics
// over them, kept current after every change. The series window shows it and forwards to it; `quarvex
// series` drives it directly.
class SeriesWorkbench {
public:
    SeriesWorkbench(NumberFormat format, std::string programFolder);

    const std::vector<Specimen>& specimens() const { return specimens_; }
    const std::vector<SpecimenResult>& results() const { return results_; }
    const SeriesStatistics& statistics() const { return statistics_; }
    const AnalysisFactors& factors() const { return factors_; }
    const NumberFormat& numberFormat() const { return format_; }
    // The specimens' notes are worded for the command line unless a window shows them; for those analysed
    // from then on.
    void wordNotesFor(NoteWording wording) { noteWording_ = wording; }

    // Called on the calling thread, in order, as each specimen added has been analysed.
    using Analysed = std::function<void(std::size_t index)>;

    // The factors of every specimen: all of them analysed anew.
    void setFactors(AnalysisFactors factors, unsigned jobs, std::stop_token stop = {});
    // Appends the specimens as read (see specimenAsRead), analysing `jobs` at once. Throws Exception, adding
    // none, when the series would hold more than kMostSpecimens; Cancelled when `stop` is asked for, the
    // specimens analysed till then kept.
    void add(const std::vector<Specimen>& specimens, unsigned jobs, const Analysed& analysed = {},
             std::stop_token stop = {});
    // The specimen at `index` read anew with other options. Throws Cancelled when `stop` is asked for; the
    // specimen is then as it was.
    void replace(std::size_t index, Specimen specimen, std::stop_token stop = {});
    void remove(std::size_t index);
    // A switched-off specimen stays listed but counts in no statistic.
    void setActive(std::size_t index, bool active);

    // The series file's text for the path it is saved at.
    std::string seriesText(const std::string& seriesPath) const;
    // Replaces the series with the one a series file lists (see readSeriesFile), analysing `jobs` at once,
    // and returns the files whose bytes as analysed are not those saved. Each file is read once: the digest
    // compared is of the bytes analysed. Throws Cancelled when `stop` is asked for; the series is then
    // unchanged.
    std::vector<std::string> open(const SeriesDocument& document, unsigned jobs, const Analysed& analysed = {},
                                  std::stop_token stop = {});

private:
    void restate();

    NumberFormat format_;
    std::string programFolder_;
    AnalysisFactors factors_;
    NoteWording noteWording_ = NoteWording::CommandLine;
    std::vector<Specimen> specimens_;
    std::vector<SpecimenResult> results_;
    SeriesStatistics statistics_;
};

} // namespace quarvex
