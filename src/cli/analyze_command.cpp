#include "cli/analyze_command.h"

#include "cli/json_writer.h"
#include "platform/program_folder.h"
#include "workbench/recording_view.h"
#include "workbench/workbench.h"

#include <ctime>
#include <filesystem>
#include <iomanip>
#include <vector>

namespace quarvex {

namespace {

struct FileRun {
    std::string path;
    std::size_t lines = 0;
    bool calculated = false;
};

void writeSeries(JsonWriter& json, const SeriesPointList& points) {
    json.beginArray();
    for (const Point& p : points.points())
        json.beginArray().value(p.x).value(p.y).endArray();
    json.endArray();
}

std::string jsonLine(const FileRun& run, const Workbench& bench, const std::vector<ViewEvent>& events,
                     const std::vector<std::string>& report) {
    const MainWindowState& s = bench.state();
    JsonWriter json;
    json.beginObject();
    json.key("file").value(run.path);
    json.key("lines").value(run.lines);
    json.key("messages").beginArray();
    for (const ViewEvent& event : events) {
        if (event.kind != ViewEvent::Kind::Focus)
            json.beginObject().key("type").value(event.kindName()).key("text").value(event.text).endObject();
    }
    json.endArray();
    json.key("ShownMethod").value(static_cast<std::int32_t>(s.ShownMethod));
    json.key("MaxLoad").value(s.MaxLoad);
    json.key("MaxLoadDisp").value(s.MaxLoadDisp);
    json.key("MaxLoadIndex").value(s.MaxLoadIndex);
    json.key("MaxDisp").value(s.MaxDisp);
    json.key("MaxDispIndex").value(s.MaxDispIndex);
    json.key("ParkLoadFactor").value(s.ParkLoadFactor);
    for (const MethodResultField& method : kMethodResultFields) {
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
    json.key("edits").beginObject();
    for (const Field id : kResultFields)
        json.key(editName(id)).value(bench.editText(id));
    json.endObject();
    json.key("series").beginObject();
    for (std::size_t i = 0; i < kSeriesCount; ++i) {
        json.key(kSeriesRoles[i].widgetName);
        writeSeries(json, bench.series(static_cast<SeriesId>(i)).points);
    }
    json.endObject();
    json.key("report").beginArray();
    for (const std::string& line : report)
        json.value(line);
    json.endArray();
    json.endObject();
    return json.text();
}

void printTable(std::ostream& out, const FileRun& run, const Workbench& bench) {
    const auto text = [&](Field id) { return bench.editText(id); };
    out << run.path << " (" << run.lines << " lines)\n";
    const auto row = [&](const char* label, Field id) {
        out << "  " << std::left << std::setw(27) << label << text(id) << '\n';
    };
    row("Max. Load", Field::MaxLoad);
    row("Max. Disp.", Field::MaxDisplacement);
    row("Ultimate Displacement", Field::UltimateDisplacement);
    row("Initial Secant Stiffness", Field::InitialStiffness);
    out << '\n';
    const auto method = [&](const std::string& label, Field load, Field disp, Field ductility) {
        out << "  " << std::left << std::setw(42) << label << std::setw(15) << text(load) << std::setw(16) << text(disp)
            << text(ductility) << '\n';
    };
    out << "  " << std::left << std::setw(42) << "Method" << std::setw(15) << "Load at Yield" << std::setw(16)
        << "Disp. at Yield"
        << "Ductility\n";
    method("Geometric Graphic Method", Field::GeometricYieldLoad, Field::GeometricYieldDisplacement,
           Field::GeometricDuctility);
    method("Equivalent Elasto-Plastic Energy Method", Field::EnergyYieldLoad, Field::EnergyYieldDisplacement,
           Field::EnergyDuctility);
    method("R.Park Method (Load Factor " + text(Field::ParkLoadFactor) + ")", Field::ParkYieldLoad,
           Field::ParkYieldDisplacement, Field::ParkDuctility);
    method("Mean Value", Field::MeanYieldLoad, Field::MeanYieldDisplacement, Field::MeanDuctility);
}

} // namespace

int runAnalyze(const AnalyzeOptions& options, const NumberFormat& format, const PictureSaver& savePicture,
               std::ostream& out, std::ostream& err) {
    bool allCalculated = true;
    bool firstTable = true;
    for (const std::string& file : options.files) {
        RecordingView view;
        Workbench bench(view, format, programFolder());
        bench.setEditText(Field::LoadReductionFactor, options.reduction);
        bench.setEditText(Field::SecantLoadFactor, options.secant);
        bench.setEditText(Field::ParkLoadFactor, options.park);

        FileRun run;
        run.path = std::filesystem::absolute(file).lexically_normal().string();
        try {
            run.lines = bench.importFile(run.path);
            run.calculated = bench.calculate();
            bool exported = true;
            if (options.reportPath)
                exported = bench.exportResults(expandStem(*options.reportPath, bench.state().DataFileStem));
            if (options.picturePath) {
                try {
                    savePicture(bench, expandStem(*options.picturePath, bench.state().DataFileStem));
                } catch (const Exception& error) {
                    view.showException(error);
                    exported = false;
                }
            }
            allCalculated = allCalculated && run.calculated && exported;
        } catch (const std::exception& failure) {
            // Not one of the program's own failures (memory exhausted, say): this file ends here, the
            // batch goes on, and the exit status tells.
            view.showException(Exception(failureText(failure)));
            if (options.json) // the table's messages go to standard error anyway
                err << "quarvex analyze: " << run.path << ": " << failureText(failure) << '\n';
            allCalculated = false;
        }

        if (options.json) {
            out << jsonLine(run, bench, view.events, bench.resultsReport(std::time(nullptr))) << '\n';
        } else {
            for (const ViewEvent& event : view.events) {
                if (event.kind != ViewEvent::Kind::Focus)
                    err << event.line() << '\n';
            }
            if (!firstTable)
                out << '\n';
            firstTable = false;
            printTable(out, run, bench);
        }
    }
    out.flush();
    return allCalculated ? 0 : 1;
}

} // namespace quarvex
