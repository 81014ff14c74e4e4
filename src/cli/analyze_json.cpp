/*
 * Builds the JSON object of one analysed file by passing a single JsonWriter through helpers that
 * append to it in place. jsonLine opens and closes the outer object; the helpers write their keys
 * into it and must close whatever they open. The record and cycle parts appear only when the
 * workbench holds them, while the standards and the export options are written for every file.
 * Inside those parts, most missing values come out as null, so that their keys stay in place.
 */
#include "cli/analyze_json.h"

#include "analysis/series_point_list.h"
#include "cli/json_writer.h"
#include "cli/notes_json.h"
#include "workbench/cycle_table_text.h"
#include "workbench/record_message.h"

namespace quarvex {

namespace {

// Raised whenever a key changes its name or meaning, so that a script can tell which layout it reads.
constexpr std::int32_t kJsonSchema = 4;

// Writes a bare array of [x, y] pairs, so the caller must have written the key just before.
void writeSeries(JsonWriter& json, const SeriesPointList& points) {
    json.beginArray();
    for (const Point& p : points.points())
        json.beginArray().value(p.x).value(p.y).endArray();
    json.endArray();
}

void writeRecord(JsonWriter& json, const RecordSummary& record) {
    json.key("record").beginObject();
    json.key("headerLines").value(record.headerLines);
    json.key("points").value(record.points);
    // The key is written either way, with null when the summary holds no such line.
    json.key("stoppedAtLine");
    if (record.stoppedAtLine)
        json.value(*record.stoppedAtLine);
    else
        json.null();
    json.key("envelopePoints").value(record.envelopePoints);
    // Displacement comes first, then load, the same order as the two numbers of --columns.
    json.key("columns").beginArray();
    json.value(static_cast<std::int32_t>(record.layout.layout.columns.displacement));
    json.value(static_cast<std::int32_t>(record.layout.layout.columns.load));
    json.endArray();
    json.key("envelope").value(envelopeName(record.import.envelope));
    json.key("direction").value(directionName(record.import.direction));
    json.key("reversalTolerance").value(record.import.phases.reversalTolerance);
    json.key("phaseGrowth").value(record.import.phases.phaseGrowth);
    json.key("separator").value(separatorName(record.layout.separator));
    json.key("decimal").value(decimalName(record.layout.decimal));
    // Only a workbook has sheets: a text file's record reads as before.
    if (!record.layout.sheet.empty())
        json.key("sheet").value(record.layout.sheet);
    json.endObject();
    // The record object is already closed, so units becomes its neighbour in the outer object, and
    // is left out when there are none.
    if (!record.layout.units.empty()) {
        json.key("units").beginObject();
        json.key("displacement").value(record.layout.units.displacement);
        json.key("load").value(record.layout.units.load);
        json.endObject();
    }
}

void writeTurningPoints(JsonWriter& json, const std::vector<TurningPoint>& turns) {
    json.key("turningPoints").beginObject();
    // One pass over the turns for each kind: both arrays keep the order of the list, and a kind
    // without turns still gives an empty array. The values are indices, not coordinates.
    for (const TurnKind kind : {TurnKind::Peak, TurnKind::Valley}) {
        json.key(kind == TurnKind::Peak ? "peaks" : "valleys").beginArray();
        for (const TurningPoint& turn : turns) {
            if (turn.kind == kind)
                json.value(turn.index);
        }
        json.endArray();
    }
    json.endObject();
}

void writeCycles(JsonWriter& json, const CycleTable& cycles) {
    // An empty value becomes null instead of dropping its key, so all rows have the same keys.
    const auto optional = [&](const char* key, const std::optional<double>& value) {
        json.key(key);
        if (value)
            json.value(*value);
        else
            json.null();
    };
    // Adds turningPoints, cycles and cycleSummary side by side in the outer object, not nested in
    // one another.
    writeTurningPoints(json, cycles.turns);
    json.key("cycles").beginArray();
    for (const CycleRow& row : cycles.rows) {
        json.beginObject();
        json.key("cycle").value(row.cycle);
        json.key("phase").value(row.phase);
        json.key("dPos").value(row.dPos);
        json.key("fPos").value(row.fPos);
        json.key("dNeg").value(row.dNeg);
        json.key("fNeg").value(row.fNeg);
        optional("kpp", row.kpp);
        json.key("resolved").value(row.resolved);
        optional("energy", row.energy);
        optional("chordEnergy", row.chordEnergy);
        optional("chordShare", row.chordShare);
        optional("cumulativeEnergy", row.cumulativeEnergy);
        optional("damping", row.damping);
        json.key("dampingNote");
        if (row.dampingNote)
            json.value(dampingNoteText(*row.dampingNote));
        else
            json.null();
        optional("strengthPos", row.strengthPos);
        optional("strengthNeg", row.strengthNeg);
        json.endObject();
    }
    json.endArray();
    const CycleSummary& summary = cycles.summary;
    json.key("cycleSummary").beginObject();
    json.key("cycles").value(summary.cycles);
    json.key("unresolvedCycles").value(summary.unresolvedCycles);
    json.key("phases").value(summary.phases);
    optional("dissipatedEnergy", summary.dissipatedEnergy);
    optional("recordEnergy", summary.recordEnergy);
    optional("workOutsideCycles", summary.workOutsideCycles);
    // Present even without notes, as an empty array.
    json.key("notes").beginArray();
    for (const CycleNote& note : summary.notes)
        json.value(cycleNoteText(note));
    json.endArray();
    json.endObject();
}

void writeStandards(JsonWriter& json, const StandardYieldResults& standards) {
    json.key("standards").beginObject();
    // A note for the whole set takes the place of all the definitions. The object has to be closed
    // before returning, or the keys that follow would land inside it.
    if (standards.note) {
        json.key("note").value(*standards.note);
        json.endObject();
        return;
    }
    json.key("ultimateDisp").value(standards.ultimateDisp);
    json.key("ultimateFound").value(standards.ultimateFound);
    for (const StandardDefinitionName& name : kStandardDefinitionNames) {
        const StandardYield& definition = standards[name.definition];
        json.key(name.key).beginObject();
        // Each definition holds either its four numbers or a note saying why there are none, so a
        // reader has to look for the note before using the numbers.
        if (definition.result) {
            json.key("yieldLoad").value(definition.result->yieldLoad);
            json.key("yieldDisp").value(definition.result->yieldDisp);
            json.key("ductility").value(definition.result->ductility);
            json.key("stiffness").value(definition.result->stiffness);
        } else {
            json.key("note").value(definition.note);
        }
        json.endObject();
    }
    json.endObject();
}

void writeExcelOptions(JsonWriter& json, const ExcelExportOptions& options) {
    json.key("ExcelOptions").beginObject();
    // Each value is a variant, and the generic lambda picks the writer's overload for the type it
    // holds. A new alternative in the variant therefore needs a value() that takes it.
    for (const auto& [name, value] : exportOptionsView(options)) {
        json.key(name);
        std::visit([&](const auto& v) { json.value(v); }, value);
    }
    json.endObject();
}

} // namespace

std::string jsonLine(const FileRun& run, const Workbench& bench, const std::vector<ViewEvent>& events,
                     const std::vector<std::string>& report) {
    const MainWindowState& s = bench.state();
    JsonWriter json;
    json.beginObject();
    json.key("schema").value(kJsonSchema);
    json.key("file").value(run.path);
    json.key("lines").value(run.lines);
    json.key("messages").beginArray();
    // Focus events are left out here, as they are in the printed messages.
    for (const ViewEvent& event : events) {
        if (event.kind != ViewEvent::Kind::Focus)
            json.beginObject().key("type").value(event.kindName()).key("text").value(event.text).endObject();
    }
    json.endArray();
    writeNotes(json, bench.notes());
    // Written as the enum's number, so reordering the methods would change what scripts read.
    json.key("ShownMethod").value(static_cast<std::int32_t>(s.ShownMethod));
    json.key("MaxLoad").value(s.MaxLoad);
    json.key("MaxLoadDisp").value(s.MaxLoadDisp);
    json.key("MaxLoadIndex").value(s.MaxLoadIndex);
    json.key("MaxDisp").value(s.MaxDisp);
    json.key("MaxDispIndex").value(s.MaxDispIndex);
    json.key("ParkLoadFactor").value(s.ParkLoadFactor);
    for (const MethodResultField& method : kMethodResultFields) {
        // The table holds pointers to members of the state, so one loop serves all the methods;
        // the prefix put before YieldLoad, YieldDisp and Ductility keeps their keys apart.
        const MethodResult& result = s.*method.result;
        const std::string prefix(method.prefix);
        json.key(prefix + "YieldLoad").value(result.yieldLoad);
        json.key(prefix + "YieldDisp").value(result.yieldDisp);
        json.key(prefix + "Ductility").value(result.ductility);
    }
    json.key("LoadReductionFactor").value(s.LoadReductionFactor);
    json.key("UltimateDisp").value(s.UltimateDisp);
    json.key("UltimateFound").value(s.UltimateFound);
    json.key("SecantLoadFactor").value(s.SecantLoadFactor);
    json.key("SecantStiffness").value(s.SecantStiffness);
    json.key("StiffnessValid").value(s.StiffnessValid);
    json.key("DataFileStem").value(s.DataFileStem);
    json.key("DataFilePath").value(s.DataFilePath);
    // The state's values above are written from its own members, while these are the texts of the
    // edit fields, as formatted for display.
    json.key("edits").beginObject();
    // The cast needs the Field values to run from 0 to kFieldCount - 1 without gaps; the series
    // loop below asks the same of SeriesId.
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        const auto id = static_cast<Field>(i);
        json.key(fieldName(id)).value(bench.editText(id));
    }
    json.endObject();
    json.key("series").beginObject();
    for (std::size_t i = 0; i < kSeriesCount; ++i) {
        json.key(seriesName(static_cast<SeriesId>(i)));
        writeSeries(json, bench.series(static_cast<SeriesId>(i)).points);
    }
    json.endObject();
    json.key("cyclic").value(bench.cyclic());
    // Without a record the key is missing altogether, so a script must test for it; the same goes
    // for the cycles.
    if (bench.record())
        writeRecord(json, *bench.record());
    if (bench.cycles())
        writeCycles(json, *bench.cycles());
    writeStandards(json, bench.standardYields());
    writeExcelOptions(json, s.ExcelOptions);
    json.key("report").beginArray();
    for (const std::string& line : report)
        json.value(line);
    json.endArray();
    json.endObject();
    // Has no line end of its own; analyseOne adds it.
    return json.text();
}

} // namespace quarvex
