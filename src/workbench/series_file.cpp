/*
 * Saves a series of specimens as JSON text, reads it back, and compares the listed files with the
 * disk. Writing and reading mirror each other: what one stores as null or "auto" the other turns
 * back into an unset value, and both take enumerator words from the same name functions. Paths are
 * stored relative to the series file's folder where the specimen lies beneath it, and are made
 * absolute again on reading, so a folder can be moved as a whole. Each saved digest records the
 * size and SHA-256 of a file, which are later held against digests taken anew. Helpers report a
 * bad value with a short Exception, which the reader wraps into a FileError naming the series
 * file.
 */
#include "workbench/series_file.h"

#include "data/file_contents.h"
#include "platform/errors.h"
#include "platform/grouped_number.h"
#include "workbench/option_ranges.h"
#include "workbench/record_message.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <unordered_set>

namespace quarvex {

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// Raised whenever a key changes its name or meaning.
constexpr int kSeriesFormatVersion = 1;
// Compared exactly on reading, so another text here would refuse the files already written.
constexpr const char* kSeriesFormat = "quarvex series";

// Finds the choice whose written name equals the text by asking the name function that also wrote
// it, so no second table can drift apart from it. The match is exact, letter case included. A new
// enumerator must be added to the caller's list as well, or its saved name is refused.
template <typename Choice>
Choice named(const std::string& text, std::initializer_list<Choice> choices, const char* (*name)(Choice),
             const char* what) {
    for (const Choice choice : choices) {
        if (text == name(choice))
            return choice;
    }
    throw Exception(std::string("'") + text + "' is no " + what);
}

Json optionalText(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

// The keys and words here are what recordFrom looks up; a change to either side needs the same
// change in the other.
Json recordJson(const RecordImport& record) {
    const RecordFileLayout& layout = record.layout;
    Json json;
    json["columns"] = layout.columns ? Json::array({layout.columns->displacement, layout.columns->load}) : Json("auto");
    json["headerLines"] = layout.headerLines ? Json(*layout.headerLines) : Json("auto");
    json["separator"] = separatorName(layout.separator);
    json["decimal"] = decimalName(layout.decimal);
    json["sheet"] = layout.sheet;
    // Two pairs that begin with a string make a JSON object, not an array.
    json["units"] =
        layout.units ? Json{{"displacement", layout.units->displacement}, {"load", layout.units->load}} : Json(nullptr);
    json["envelope"] = envelopeName(record.envelope);
    json["direction"] = directionName(record.direction);
    json["reversalTolerance"] = record.phases.reversalTolerance;
    json["phaseGrowth"] = record.phases.phaseGrowth;
    return json;
}

// A count or an index written as 2.7 would be read as 2 without a word; 1e300 has no integer at all.
void requireWhole(const Json& json, const std::string& what) {
    // The test is on how the number is written: 2.0 is refused along with 2.7, because the parser
    // holds both as floating point.
    if (!json.is_number_integer())
        throw Exception(what + " " + json.dump() + " is no whole number");
}

// A series file is the user's input like any record: a value the command line would refuse is refused here.
std::int64_t wholeWithin(const Json& json, WholeRange range, const char* what) {
    requireWhole(json, std::string("a specimen's ") + what);
    const auto value = json.get<std::int64_t>();
    // An unsigned value beyond the signed range comes out negative, and so outside every range.
    if (!range.holds(value))
        throw Exception(std::string("a specimen's ") + what + " " + json.dump() + " lies outside " +
                        std::to_string(range.least) + " to " + std::to_string(range.most));
    return value;
}

// Whole numbers are accepted too, as 5 converts to 5.0. A value that is no number makes the
// conversion throw a JSON exception, which readSeriesFile reports.
double percentage(const Json& json, const char* what) {
    const auto value = json.get<double>();
    if (!isPercentage(value))
        throw Exception(std::string("a specimen's ") + what + " " + json.dump() + " is no percentage of 0 or more");
    return value;
}

// The keys fetched with at() must be present, or a JSON exception ends the reading; "sheet" and
// "units" may be missing and then stay unset.
RecordImport recordFrom(const Json& json) {
    RecordImport record;
    RecordFileLayout& layout = record.layout;
    const Json& columns = json.at("columns");
    // Any string, not just "auto", leaves the columns unset. Otherwise the first two elements are
    // read as displacement and load, and at() throws when there are fewer.
    if (!columns.is_string()) {
        layout.columns = RecordColumns{static_cast<int>(wholeWithin(columns.at(0), kColumnRange, "column")),
                                       static_cast<int>(wholeWithin(columns.at(1), kColumnRange, "column"))};
    }
    const Json& headerLines = json.at("headerLines");
    if (!headerLines.is_string())
        layout.headerLines = static_cast<std::size_t>(wholeWithin(headerLines, kHeaderLineRange, "header lines"));
    layout.separator = named(json.at("separator").get<std::string>(),
                             {FieldSeparator::Auto, FieldSeparator::Comma, FieldSeparator::Semicolon,
                              FieldSeparator::Tab, FieldSeparator::Blank},
                             separatorName, "separator");
    layout.decimal = named(json.at("decimal").get<std::string>(),
                           {DecimalMark::Auto, DecimalMark::Point, DecimalMark::Comma}, decimalName, "decimal mark");
    layout.sheet = json.value("sheet", std::string());
    if (const auto units = json.find("units"); units != json.end() && !units->is_null())
        layout.units = RecordUnits{units->at("displacement").get<std::string>(), units->at("load").get<std::string>()};
    record.envelope = named(json.at("envelope").get<std::string>(),
                            {EnvelopeKind::None, EnvelopeKind::Outer, EnvelopeKind::Peaks, EnvelopeKind::Tips},
                            envelopeName, "envelope");
    record.direction = named(json.at("direction").get<std::string>(),
                             {LoadingDirection::Positive, LoadingDirection::Negative}, directionName, "direction");
    record.phases.reversalTolerance = percentage(json.at("reversalTolerance"), "reversal tolerance");
    record.phases.phaseGrowth = percentage(json.at("phaseGrowth"), "phase growth");
    return record;
}

// A missing key and a null both mean that the factor was not given. The factor is kept as text,
// not converted to a number.
std::optional<std::string> factorFrom(const Json& factors, const char* name) {
    const auto found = factors.find(name);
    if (found == factors.end() || found->is_null())
        return std::nullopt;
    return found->get<std::string>();
}

// The version of the format a file was written in: a whole number from 1 on; one beyond ours is a later
// program's.
void checkVersion(const Json& json) {
    requireWhole(json, "its version");
    // Non-negative numbers are parsed as unsigned and must be compared as such.
    // 18446744073709551615 would become -1 as a signed value and be reported as no version, though
    // it is a later one.
    if (json.is_number_unsigned() ? json.get<std::uint64_t>() > kSeriesFormatVersion
                                  : json.get<std::int64_t>() > kSeriesFormatVersion)
        throw Exception("it was written by a later version of the program");
    if (json.get<std::int64_t>() < 1)
        throw Exception("its version " + json.dump() + " is no version of the format");
}

// The parser marks whole numbers without a minus sign as unsigned, so this one test refuses -1,
// 2.5 and texts alike.
std::uint64_t fileSize(const Json& json) {
    if (!json.is_number_unsigned())
        throw Exception("a specimen's size " + json.dump() + " is no whole number of bytes");
    return json.get<std::uint64_t>();
}

// A relative path is taken from the current directory. Dots are removed from the text alone,
// without following links: for "runs/../a.json" the result is the current directory itself.
fs::path folderOf(const std::string& seriesPath) {
    return fs::absolute(seriesPath).lexically_normal().parent_path();
}

} // namespace

// An unreadable file gives no digest instead of an error, and changedFiles then counts it as
// changed. Other exceptions pass through.
std::optional<FileDigest> currentDigest(const std::string& path) {
    try {
        const FileContents file(path);
        return digestBytes(file.bytes());
    } catch (const FileError&) {
        return std::nullopt;
    }
}

std::string seriesFileText(const SeriesDocument& document, const std::string& seriesPath) {
    const fs::path folder = folderOf(seriesPath);
    Json specimens = Json::array();
    for (const SavedSpecimen& saved : document.specimens) {
        const fs::path file = fs::absolute(saved.specimen.path).lexically_normal();
        // Purely textual: from /t/series, /t/series/raw/a.csv gives raw/a.csv and /t/b.csv gives
        // ../b.csv. The result is empty when no relative path exists, as between two Windows
        // drives.
        const fs::path relative = file.lexically_relative(folder);
        const bool inside = !relative.empty() && *relative.begin() != "..";
        Json entry;
        // The generic form has forward slashes on each platform, so a series written on Windows
        // keeps readable relative paths elsewhere.
        entry["path"] = inside ? relative.generic_string() : file.generic_string();
        // Size and hash are null together; the reader looks at the hash first and asks for the
        // size when there is one.
        entry["size"] = saved.digest ? Json(saved.digest->size) : Json(nullptr);
        entry["sha256"] = saved.digest ? Json(saved.digest->sha256) : Json(nullptr);
        entry["active"] = saved.specimen.active;
        entry["record"] = saved.specimen.record ? recordJson(*saved.specimen.record) : Json(nullptr);
        specimens.push_back(std::move(entry));
    }
    // The library's default object sorts its keys, so the text lists them alphabetically and not
    // in the order given here.
    const Json json = {{"format", kSeriesFormat},
                       {"version", kSeriesFormatVersion},
                       {"factors",
                        {{"reduction", optionalText(document.factors.reduction)},
                         {"secant", optionalText(document.factors.secant)},
                         {"park", optionalText(document.factors.park)}}},
                       {"specimens", std::move(specimens)}};
    return json.dump(2) + "\n";
}

SeriesDocument readSeriesFile(const std::string& seriesPath) {
    // Opened outside the try block, so a failure to open leaves with its own message.
    const FileContents file(seriesPath, FileKinds::RegularOnly);
    const fs::path folder = folderOf(seriesPath);
    try {
        // Parsed, a JSON text takes some twenty times its size: a file far beyond any series is refused
        // before it is.
        if (file.bytes().size() > kMostSeriesFileBytes)
            throw Exception("it is larger than " + std::to_string(kMostSeriesFileBytes >> 20) +
                            " MB, the most a series file may be");
        const Json json = Json::parse(file.bytes());
        if (json.at("format").get<std::string>() != kSeriesFormat)
            throw Exception("it is no series file");
        // Checked before the remaining keys are touched, so that a file from a later version is
        // reported as such and not as one with missing or odd keys.
        checkVersion(json.at("version"));
        const Json& listed = json.at("specimens");
        if (!listed.is_array())
            throw Exception("its specimens are no list");
        if (listed.size() > kMostSpecimens)
            throw Exception("it lists " + std::to_string(listed.size()) + " specimens, more than the " +
                            withThousandsSeparators(static_cast<std::int64_t>(kMostSpecimens)) + " a series may hold");
        SeriesDocument document;
        const Json& factors = json.at("factors");
        document.factors = {factorFrom(factors, "reduction"), factorFrom(factors, "secant"),
                            factorFrom(factors, "park")};
        for (const Json& entry : listed) {
            SavedSpecimen saved;
            const fs::path path(entry.at("path").get<std::string>());
            // A relative path belongs to the series file's folder, not to the current directory.
            saved.specimen.path = (path.is_absolute() ? path : folder / path).lexically_normal().string();
            saved.specimen.active = entry.value("active", true);
            if (const auto record = entry.find("record"); record != entry.end() && !record->is_null())
                saved.specimen.record = recordFrom(*record);
            const auto sha = entry.find("sha256");
            // A hash without a size is an error, since at() throws; without a hash the size is
            // ignored and the specimen has no digest.
            if (sha != entry.end() && !sha->is_null())
                saved.digest = FileDigest{fileSize(entry.at("size")), sha->get<std::string>()};
            document.specimens.push_back(std::move(saved));
        }
        return document;
    } catch (const nlohmann::json::exception& error) {
        throw FileError("Cannot read the series file " + seriesPath + ": " + error.what());
    } catch (const FileError&) {
        // Leaves as it is, with no prefix put before its message.
        throw;
    } catch (const Exception& error) {
        throw FileError("Cannot read the series file " + seriesPath + ": " + error.message());
    }
}

// Gives each path as the document spells it, once and in order, not the resolved form it was
// judged by.
std::vector<std::string> filesOutsideItsFolder(const SeriesDocument& document, const std::string& seriesPath) {
    // Links followed, so that a link in a shared folder leads nowhere unconfirmed.
    const auto resolved = [](const fs::path& path) {
        // The error code keeps a path that cannot be resolved from throwing; its textual form is
        // judged instead. A file that does not exist is no error here: the existing part of its
        // path is resolved and the rest appended.
        std::error_code error;
        const fs::path real = fs::weakly_canonical(path, error);
        return error ? path.lexically_normal() : real;
    };
    // The folder must be resolved like the files. Were /data a link to /mnt/d, the file
    // /data/a.csv would resolve to /mnt/d/a.csv and seem to lie outside an unresolved /data.
    const fs::path folder = resolved(folderOf(seriesPath));
    std::vector<std::string> outside;
    std::unordered_set<std::string> named;
    for (const SavedSpecimen& saved : document.specimens) {
        const std::string& path = saved.specimen.path;
        if (!named.insert(path).second)
            continue;
        const fs::path relative = resolved(fs::absolute(path)).lexically_relative(folder);
        if (relative.empty() || *relative.begin() == "..")
            outside.push_back(path);
    }
    return outside;
}

// The digests in `analysed` belong to the specimens by position, so both must be in the same
// order.
std::vector<std::string> changedFiles(const SeriesDocument& document,
                                      std::span<const std::optional<FileDigest>> analysed) {
    std::vector<std::string> changed;
    std::unordered_set<std::string> named;
    for (std::size_t i = 0; i < document.specimens.size(); ++i) {
        const SavedSpecimen& saved = document.specimens[i];
        const std::string& path = saved.specimen.path;
        // Holds the paths already reported, not those already seen: when a file is listed twice
        // and the first entry matches, the second is still compared, as its saved digest may
        // differ.
        if (named.contains(path))
            continue;
        // A span shorter than the list is allowed; specimens beyond its end count as having no
        // digest now.
        const std::optional<FileDigest>& now = i < analysed.size() ? analysed[i] : std::nullopt;
        // Both digests must exist and agree. A specimen saved without one is therefore reported as
        // changed, even when it has none now either.
        const bool same = now && saved.digest && now->size == saved.digest->size && now->sha256 == saved.digest->sha256;
        if (!same) {
            changed.push_back(path);
            named.insert(path);
        }
    }
    return changed;
}

} // namespace quarvex
