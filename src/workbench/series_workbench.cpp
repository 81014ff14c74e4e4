#include "workbench/series_workbench.h"

#include "platform/ordered_jobs.h"

#include <utility>

namespace quarvex {

SeriesWorkbench::SeriesWorkbench(NumberFormat format, std::string programFolder)
    : format_(std::move(format)), programFolder_(std::move(programFolder)) {
    restate();
}

void SeriesWorkbench::restate() {
    statistics_ = seriesStatistics(specimens_, results_);
}

void SeriesWorkbench::setFactors(AnalysisFactors factors, unsigned jobs) {
    factors_ = std::move(factors);
    std::vector<Specimen> specimens = std::move(specimens_);
    specimens_.clear();
    results_.clear();
    add(specimens, jobs);
}

void SeriesWorkbench::add(const std::vector<Specimen>& specimens, unsigned jobs, const Analysed& analysed) {
    specimens_.reserve(specimens_.size() + specimens.size());
    results_.reserve(results_.size() + specimens.size());
    runOrdered<SpecimenResult>(
        specimens.size(), jobs,
        [&](std::size_t i) { return analyseSpecimen(specimens[i], factors_, format_, programFolder_, noteWording_); },
        [&](std::size_t i, SpecimenResult result) {
            specimens_.push_back(specimenAsRead(specimens[i], result));
            results_.push_back(std::move(result));
            if (analysed)
                analysed(specimens_.size() - 1);
        });
    restate();
}

void SeriesWorkbench::replace(std::size_t index, Specimen specimen) {
    results_.at(index) = analyseSpecimen(specimen, factors_, format_, programFolder_, noteWording_);
    specimens_.at(index) = specimenAsRead(std::move(specimen), results_.at(index));
    restate();
}

void SeriesWorkbench::remove(std::size_t index) {
    specimens_.erase(specimens_.begin() + static_cast<std::ptrdiff_t>(index));
    results_.erase(results_.begin() + static_cast<std::ptrdiff_t>(index));
    restate();
}

void SeriesWorkbench::setActive(std::size_t index, bool active) {
    specimens_.at(index).active = active;
    restate();
}

std::string SeriesWorkbench::seriesText(const std::string& seriesPath) const {
    SeriesDocument document;
    document.factors = factors_;
    for (std::size_t i = 0; i < specimens_.size(); ++i) {
        // The digest of the bytes analysed; a file that could not be read is taken as it is now.
        const std::optional<FileDigest>& digest = results_[i].digest;
        document.specimens.push_back({specimens_[i], digest ? digest : currentDigest(specimens_[i].path)});
    }
    return seriesFileText(document, seriesPath);
}

std::vector<std::string> SeriesWorkbench::open(const std::string& seriesPath, unsigned jobs, const Analysed& analysed) {
    const SeriesDocument document = readSeriesFile(seriesPath);
    std::vector<std::string> changed = changedFiles(document);
    factors_ = document.factors;
    specimens_.clear();
    results_.clear();
    std::vector<Specimen> specimens;
    for (const SavedSpecimen& saved : document.specimens)
        specimens.push_back(saved.specimen);
    add(specimens, jobs, analysed);
    return changed;
}

} // namespace quarvex
