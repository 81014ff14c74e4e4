#pragma once

#include "analysis/fault_cause.h"
#include "analysis/results_record.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quarvex {

// What a note says of the results beside it: each is a reason not to take them as physical.
enum class NoteCode {
    YieldOutsideCurve,  // a method's yield point lies outside the analysed curve
    DuctilityBelowOne,  // a method's ductility is below 1
    UltimateNotReached, // the load never fell far enough: Du is the largest displacement
    MeanOfFlagged,      // the mean takes in a method with one of the notes above
    NotCyclic,          // an envelope was asked of a record that does not run back and forth
    CyclicReadAsCurve,  // the standard import read a record that runs back and forth as a curve
    UnitsDisagree,      // a series statistic mixes the units of its specimens
};

// The code as the JSON, the summary table and the series name it: "yieldOutsideCurve", ...
std::string_view noteCodeName(NoteCode code);
// The method as those outputs name it: "geometric", "park", "energy".
std::string_view noteMethodName(YieldMethod method);
// The method as a sentence names it: "the geometric graphic method", "the R. Park method", ...
std::string_view methodPhrase(YieldMethod method);

// A value of the analysis that a note is about, so that each output can mark it where it shows it.
enum class NotedResult {
    UltimateDisp,
    InitialStiffness,
    GeometricYieldLoad,
    GeometricYieldDisp,
    GeometricDuctility,
    ParkYieldLoad,
    ParkYieldDisp,
    ParkDuctility,
    EnergyYieldLoad,
    EnergyYieldDisp,
    EnergyDuctility,
    MeanYieldLoad,
    MeanYieldDisp,
    MeanDuctility,
    StandardDefinitions, // every value of the five published definitions
};

// One note: its code, the method it is about where it is about one, the sentence to show, and the values
// it concerns.
struct ResultNote {
    NoteCode code;
    std::optional<YieldMethod> method;
    std::string text;
    std::vector<NotedResult> results;

    bool concerns(NotedResult result) const;
};

// Whether any of the notes concerns the value.
bool anyConcerns(std::span<const ResultNote> notes, NotedResult result);

// Where a note is read: the window names its menus and boxes, the command line its options.
enum class NoteWording { CommandLine, Window };

// The notes on the results as Calculate left them, for the values it computed: per method (geometric,
// R. Park, energy) a yield point outside the curve (Dy <= 0, Dy beyond the largest displacement MaxDisp,
// or Py <= 0) and a ductility below 1; an ultimate displacement that was not reached; and per method in
// the mean with one of those notes, a note on the mean. In that order; none when nothing is wrong.
std::vector<ResultNote> resultNotes(const ResultsRecord& results);

// The note on a record that does not run back and forth through zero, of which an envelope was taken, named
// as the command line names it ("peaks"), with `envelopePoints` points.
ResultNote notCyclicNote(std::string_view envelope, std::size_t envelopePoints, NoteWording wording);

// The note on a curve that the standard import read from `path` and that runs back and forth through zero.
ResultNote cyclicReadAsCurveNote(const std::string& path, NoteWording wording);

// The note on a series statistic of `quantity` ("peak load") over specimens whose units of `kind`
// ("load", "displacement") disagree; `units` are the different units in the order met, at least two.
ResultNote unitsDisagreeNote(std::string_view quantity, std::string_view kind, std::span<const std::string> units);

// A number as a note shows it: two decimals, a true minus sign; a value too small for two decimals keeps
// three significant digits.
std::string noteNumber(double value);

} // namespace quarvex
