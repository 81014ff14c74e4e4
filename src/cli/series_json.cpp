/*
 * Turns an analysed series into one JSON object: the specimens with their results, the statistics,
 * the unit notes and the mean envelopes. All of it goes through a single JsonWriter in the order
 * of the calls, so a key must be followed by its value and each begin needs its end. Specimens,
 * results and the rows of statistics.cells are matched by index alone and must therefore come from
 * the same state of one series.
 */
#include "cli/series_json.h"

#include "cli/json_writer.h"
#include "cli/notes_json.h"
#include "workbench/record_message.h"

namespace quarvex {

namespace {

// Raised whenever a key changes its name or meaning.
constexpr std::int32_t kSeriesJsonSchema = 2;

// The key is written either way, so a missing number reads as null instead of a missing key. The
// test is for presence: a value of zero is still written as a number.
void optional(JsonWriter& json, const char* key, const std::optional<double>& value) {
    json.key(key);
    if (value)
        json.value(*value);
    else
        json.null();
}

void writeEnvelope(JsonWriter& json, const SeriesGroup& group) {
    json.beginObject();
    json.key("direction").value(groupName(group.kind));
    json.key("points").beginArray();
    for (const MeanEnvelopePoint& point : group.envelope.points) {
        json.beginObject();
        json.key("displacement").value(point.displacement);
        json.key("mean").value(point.mean);
        optional(json, "sd", point.sd);
        json.key("n").value(point.n);
        json.endObject();
    }
    json.endArray();
    json.key("notes").beginArray();
    for (const std::string& note : group.notes)
        json.value(note);
    json.endArray();
    json.endObject();
}

} // namespace

std::string seriesJson(std::span<const Specimen> specimens, std::span<const SpecimenResult> results,
                       const SeriesStatistics& statistics) {
    JsonWriter json;
    json.beginObject();
    json.key("schema").value(kSeriesJsonSchema);
    json.key("specimens").beginArray();
    // A specimen that failed or is not active keeps its entry, so results and statistics.cells
    // need an element for every specimen; the indexing here checks no bounds.
    for (std::size_t i = 0; i < specimens.size(); ++i) {
        const SpecimenResult& result = results[i];
        json.beginObject();
        json.key("file").value(specimens[i].path);
        json.key("direction").value(directionName(specimenDirection(specimens[i])));
        json.key("active").value(specimens[i].active);
        json.key("analysed").value(!result.failed());
        // The size and the hash come from the same digest, so both are given or both are null.
        json.key("size");
        if (result.digest)
            json.value(static_cast<std::int64_t>(result.digest->size));
        else
            json.null();
        json.key("sha256");
        if (result.digest)
            json.value(result.digest->sha256);
        else
            json.null();
        json.key("messages").beginArray();
        // Every kind but Focus is passed on, more than the warnings and errors runSeries prints;
        // the type lets a reader choose.
        for (const ViewEvent& event : result.events) {
            if (event.kind != ViewEvent::Kind::Focus)
                json.beginObject().key("type").value(event.kindName()).key("text").value(event.text).endObject();
        }
        json.endArray();
        writeNotes(json, result.notes);
        // The keys are the column names of the quantities, so all specimens have the same keys in
        // the same order, with null where a cell has no number.
        json.key("results").beginObject();
        for (const std::size_t column : statistics.quantities)
            optional(json, statistics.columns[column].name.c_str(), cellValue(statistics.cells[i][column]));
        json.endObject();
        json.endObject();
    }
    json.endArray();
    json.key("statistics").beginArray();
    // One flat list: two groups with five quantities give ten objects, told apart by direction and
    // quantity.
    for (const SeriesGroup& group : statistics.groups) {
        for (std::size_t q = 0; q < statistics.quantities.size(); ++q) {
            const QuantityStatistics& s = group.statistics[q];
            json.beginObject();
            json.key("direction").value(groupName(group.kind));
            json.key("quantity").value(statistics.columns[statistics.quantities[q]].name);
            json.key("unit").value(group.units[q]);
            json.key("n").value(s.n);
            json.key("left_out").value(s.leftOut);
            optional(json, "mean", s.mean);
            optional(json, "sd", s.sd);
            optional(json, "cov", s.cov);
            optional(json, "min", s.min);
            optional(json, "max", s.max);
            optional(json, "kn", s.kn);
            optional(json, "xk_en1990", s.xkEn1990);
            optional(json, "ks", s.ks);
            optional(json, "xk_en14358", s.xkEn14358);
            json.key("note").value(statisticNote(group, q));
            json.endObject();
        }
    }
    json.endArray();
    // The groups' unit notes are joined first because writeNotes is given no key: a call per group
    // would repeat the same one in this object.
    std::vector<ResultNote> unitNotes;
    for (const SeriesGroup& group : statistics.groups)
        unitNotes.insert(unitNotes.end(), group.unitNotes.begin(), group.unitNotes.end());
    writeNotes(json, unitNotes);
    json.key("meanEnvelope").beginArray();
    for (const SeriesGroup& group : statistics.groups)
        writeEnvelope(json, group);
    // The symmetric envelope comes last, after those of the groups: two groups and a symmetric one
    // give three entries.
    if (statistics.symmetric)
        writeEnvelope(json, *statistics.symmetric);
    json.endArray();
    json.endObject();
    return json.text();
}

} // namespace quarvex
