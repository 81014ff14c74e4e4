/*
 * Keeps a test series in memory and carries out the commands on it, from adding specimens to
 * saving and opening a series file. specimens_ and results_ run parallel by index, and statistics_
 * is worked out from the two by restate, which has to run after any change to either. setFactors
 * and open both set the factors first and then let add do the analysing.
 */
#include "workbench/series_workbench.h"

#include "platform/errors.h"
#include "platform/grouped_number.h"
#include "platform/ordered_jobs.h"

#include <utility>

namespace quarvex {

SeriesWorkbench::SeriesWorkbench(NumberFormat format, std::string programFolder)
    : format_(std::move(format)), programFolder_(std::move(programFolder)) {
    // Gives the empty series its columns and an empty positive group, so statistics() can be read
    // before a specimen is added.
    restate();
}

void SeriesWorkbench::restate() {
    statistics_ = seriesStatistics(specimens_, results_);
}

void SeriesWorkbench::setFactors(AnalysisFactors factors, unsigned jobs, std::stop_token stop) {
    factors_ = std::move(factors);
    std::vector<Specimen> specimens = std::move(specimens_);
    // A vector that was moved from is in no stated condition; clearing it makes sure that add
    // counts from zero.
    specimens_.clear();
    results_.clear();
    add(specimens, jobs, {}, std::move(stop));
}

void SeriesWorkbench::add(const std::vector<Specimen>& specimens, unsigned jobs, const Analysed& analysed,
                          std::stop_token stop) {
    // Checked before anything is changed, so a refused call leaves the series as it was.
    if (specimens_.size() + specimens.size() > kMostSpecimens)
        throw Exception("A series holds at most " + withThousandsSeparators(static_cast<std::int64_t>(kMostSpecimens)) +
                        " specimens; " + withThousandsSeparators(static_cast<std::int64_t>(specimens.size())) +
                        " more would make it " +
                        withThousandsSeparators(static_cast<std::int64_t>(specimens_.size() + specimens.size())));
    // With room made in both lists beforehand, the push_backs below need not reallocate, which
    // could fail after one list has grown and before the other has.
    specimens_.reserve(specimens_.size() + specimens.size());
    results_.reserve(results_.size() + specimens.size());
    // The statistics follow the specimens kept, however the analysis ends.
    struct Restate {
        SeriesWorkbench& series;
        ~Restate() { series.restate(); }
    } restateAtEnd{*this};
    // The first function may run for several specimens at once and only reads members; the second
    // runs on the calling thread, in order, and alone changes the lists.
    runOrdered<SpecimenResult>(
        specimens.size(), jobs,
        [&](std::size_t i) {
            return analyseSpecimen(specimens[i], factors_, format_, programFolder_, noteWording_, stop);
        },
        [&](std::size_t i, SpecimenResult result) {
            // The specimen is settled from the result before the result is moved away. The index
            // reported counts in the whole series: with three specimens held, the first one added
            // is 3.
            specimens_.push_back(specimenAsRead(specimens[i], result));
            results_.push_back(std::move(result));
            if (analysed)
                analysed(specimens_.size() - 1);
        });
}

void SeriesWorkbench::replace(std::size_t index, Specimen specimen, std::stop_token stop) {
    // Nothing is assigned until the analysis returns, so an exception from it leaves the old
    // specimen and result in place.
    results_.at(index) = analyseSpecimen(specimen, factors_, format_, programFolder_, noteWording_, std::move(stop));
    specimens_.at(index) = specimenAsRead(std::move(specimen), results_.at(index));
    restate();
}

void SeriesWorkbench::remove(std::size_t index) {
    // The index must be that of a listed specimen. Both lists lose the same place, or later
    // results would belong to the wrong specimens.
    specimens_.erase(specimens_.begin() + static_cast<std::ptrdiff_t>(index));
    results_.erase(results_.begin() + static_cast<std::ptrdiff_t>(index));
    restate();
}

void SeriesWorkbench::setActive(std::size_t index, bool active) {
    // The result is kept, so switching a specimen on again needs no new analysis.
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

std::vector<std::string> SeriesWorkbench::open(const SeriesDocument& document, unsigned jobs, const Analysed& analysed,
                                               std::stop_token stop) {
    std::vector<Specimen> specimens;
    specimens.reserve(document.specimens.size());
    for (const SavedSpecimen& saved : document.specimens)
        specimens.push_back(saved.specimen);
    AnalysisFactors factors = document.factors;
    // After the swap `factors` holds the old factors, ready to be put back.
    std::swap(factors_, factors);
    // The series is emptied before add, whose limit would otherwise count the old specimens along
    // with the new.
    std::vector<Specimen> keptSpecimens = std::exchange(specimens_, {});
    std::vector<SpecimenResult> keptResults = std::exchange(results_, {});
    try {
        add(specimens, jobs, analysed, std::move(stop));
    } catch (...) {
        // add keeps what it analysed before it was interrupted and has stated statistics on that,
        // so the lists are replaced whole and the statistics made anew.
        factors_ = std::move(factors);
        specimens_ = std::move(keptSpecimens);
        results_ = std::move(keptResults);
        restate();
        throw;
    }
    // add appended to an empty series in the document's order, so these digests match its
    // specimens one to one, as changedFiles requires.
    std::vector<std::optional<FileDigest>> digests;
    digests.reserve(results_.size());
    for (const SpecimenResult& result : results_)
        digests.push_back(result.digest);
    return changedFiles(document, digests);
}

} // namespace quarvex
