/*
 * Turns a finished results record into sentences that warn about its values, each tagged with a
 * code and the values it touches. Two predicates decide whether a method's yield point or
 * ductility is suspect; small builders word the notes, and the main function runs them over one
 * table of methods, so that the table's order is the order of the notes. The notes on cyclic
 * records and on units are built from their callers' arguments alone. Number formatting is shared,
 * so that the same value reads alike in every note that shows it.
 */
#include "analysis/result_notes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace quarvex {

namespace {

// The member pointer picks the method's values out of any record, so one loop serves all the
// methods; the other fields say which displayed values a note on the method marks.
struct MethodNoteFields {
    YieldMethod method;
    MethodResult ResultsRecord::*result;
    NotedResult yieldLoad;
    NotedResult yieldDisp;
    NotedResult ductility;
};

// The methods in the order Calculate runs them, each with its values.
constexpr std::array<MethodNoteFields, 3> kMethods = {{
    {YieldMethod::Geometric, &ResultsRecord::geometric, NotedResult::GeometricYieldLoad,
     NotedResult::GeometricYieldDisp, NotedResult::GeometricDuctility},
    {YieldMethod::Park, &ResultsRecord::park, NotedResult::ParkYieldLoad, NotedResult::ParkYieldDisp,
     NotedResult::ParkDuctility},
    {YieldMethod::Energy, &ResultsRecord::energy, NotedResult::EnergyYieldLoad, NotedResult::EnergyYieldDisp,
     NotedResult::EnergyDuctility},
}};

// snprintf returns the length the whole text would need, or a negative number on failure. The
// clamp keeps the string inside the 64-byte buffer without its terminator: 1e100 as %.2f needs 104
// characters and is cut to 63, and a failure gives an empty string.
std::string printed(const char* format, double value) {
    std::array<char, 64> text{};
    const int length = std::snprintf(text.data(), text.size(), format, value);
    return std::string(text.data(), static_cast<std::size_t>(std::clamp(length, 0, 63)));
}

// The computed flag comes first because the numbers may be left from an earlier curve. The end of
// the curve still counts as inside: with a largest displacement of 10, a yield displacement of 10
// passes and 12 does not.
bool yieldOutside(const MethodResult& result, double largestDisp) {
    return result.yieldComputed &&
           (result.yieldDisp <= 0.0 || result.yieldDisp > largestDisp || result.yieldLoad <= 0.0);
}

// A ductility of exactly 1 is not flagged.
bool ductilityBelowOne(const MethodResult& result) {
    return result.ductilityComputed && result.ductility < 1.0;
}

// Why the method's yield point lies outside the curve, as the note's second half says it.
std::string outsideReason(const MethodNoteFields& method, const ResultsRecord& results) {
    const MethodResult& result = results.*method.result;
    // The geometric method reads the curve where its stiffness line reaches the peak load; a curve that
    // ends before that point leaves it reading beyond the curve's end.
    if (method.method == YieldMethod::Geometric && results.StiffnessValid && results.SecantStiffness > 0.0 &&
        results.MaxLoad / results.SecantStiffness > results.MaxDisp)
        return "the curve ends before the stiffness line reaches the peak load";
    // The order of the tests matters: each reason is reached only when those before it do not
    // hold.
    if (result.yieldDisp <= 0.0)
        return "its yield displacement is not above 0";
    if (result.yieldDisp > results.MaxDisp)
        return "the curve ends at " + noteNumber(results.MaxDisp);
    // Callers come here only for a point that lies outside, so once both displacement tests have
    // failed the load is the one cause left.
    return "the load there is not above 0";
}

ResultNote yieldOutsideNote(const MethodNoteFields& method, const ResultsRecord& results) {
    const MethodResult& result = results.*method.result;
    std::string point = "Dy = " + noteNumber(result.yieldDisp);
    // The load is shown only when the displacement itself is within the curve, for then it is the
    // load that puts the point outside.
    if (result.yieldDisp > 0.0 && result.yieldDisp <= results.MaxDisp)
        point += ", Py = " + noteNumber(result.yieldLoad);
    std::vector<NotedResult> concerned = {method.yieldLoad, method.yieldDisp};
    if (result.ductilityComputed)
        concerned.push_back(method.ductility);
    return {NoteCode::YieldOutsideCurve, method.method,
            "Note: " + std::string(methodPhrase(method.method)) + "'s yield point (" + point +
                ") lies outside the curve: " + outsideReason(method, results),
            std::move(concerned)};
}

ResultNote ductilityNote(const MethodNoteFields& method, const ResultsRecord& results) {
    const MethodResult& result = results.*method.result;
    // A yield displacement of 12 against an ultimate one of 9 takes the first reason; one not
    // beyond the ultimate displacement is put down to a value not above 0.
    const std::string reason = result.yieldDisp > results.UltimateDisp
                                   ? "its yield displacement lies beyond the ultimate displacement"
                                   : "its yield displacement is not above 0";
    return {NoteCode::DuctilityBelowOne,
            method.method,
            "Note: " + std::string(methodPhrase(method.method)) + "'s ductility is below 1: " + reason,
            {method.ductility}};
}

ResultNote ultimateNote(const ResultsRecord& results) {
    std::vector<NotedResult> concerned = {NotedResult::UltimateDisp};
    for (const MethodNoteFields& method : kMethods) {
        // The same condition as in resultNotes, so that a geometric ductility that is not shown is
        // not marked either.
        const bool shown = method.method != YieldMethod::Geometric || results.StiffnessValid;
        if (shown && (results.*method.result).ductilityComputed)
            concerned.push_back(method.ductility);
    }
    if (results.mean.ductilityComputed)
        concerned.push_back(NotedResult::MeanDuctility);
    // A reduction factor of 0.15 prints as 85; %.6g drops trailing zeros and hides binary
    // round-off.
    return {NoteCode::UltimateNotReached, std::nullopt,
            "Note: the load never falls to " + printed("%.6g", (1.0 - results.LoadReductionFactor) * 100.0) +
                " % of the peak after it; Du is the largest displacement, so Du and the ductilities are lower "
                "bounds",
            std::move(concerned)};
}

} // namespace

std::string_view noteCodeName(NoteCode code) {
    // There is no default, so a compiler can warn when a new code has no case. The last code
    // leaves through the final return, and so would any code forgotten here, under the wrong name.
    switch (code) {
    case NoteCode::YieldOutsideCurve:
        return "yieldOutsideCurve";
    case NoteCode::DuctilityBelowOne:
        return "ductilityBelowOne";
    case NoteCode::UltimateNotReached:
        return "ultimateNotReached";
    case NoteCode::MeanOfFlagged:
        return "meanOfFlagged";
    case NoteCode::NotCyclic:
        return "notCyclic";
    case NoteCode::CyclicReadAsCurve:
        return "cyclicReadAsCurve";
    case NoteCode::UnitsDisagree:
        break;
    }
    return "unitsDisagree";
}

std::string_view noteMethodName(YieldMethod method) {
    switch (method) {
    case YieldMethod::Geometric:
        return "geometric";
    case YieldMethod::Park:
        return "park";
    case YieldMethod::Energy:
        break;
    }
    return "energy";
}

// The phrases start in lower case and end in a noun, because the notes put them in mid-sentence
// and add "'s" to some.
std::string_view methodPhrase(YieldMethod method) {
    switch (method) {
    case YieldMethod::Geometric:
        return "the geometric graphic method";
    case YieldMethod::Park:
        return "the R. Park method";
    case YieldMethod::Energy:
        break;
    }
    return "the equivalent elasto-plastic energy method";
}

// A note with an empty list, such as the one on units, concerns no value.
bool ResultNote::concerns(NotedResult result) const {
    return std::find(results.begin(), results.end(), result) != results.end();
}

bool anyConcerns(std::span<const ResultNote> notes, NotedResult result) {
    return std::any_of(notes.begin(), notes.end(), [&](const ResultNote& note) { return note.concerns(result); });
}

// A method can earn several notes. With a largest displacement of 10, an R. Park yield
// displacement of 12, a ductility of 0.8 and a computed mean, it gets one for the yield point, one
// for the ductility and one for the mean.
std::vector<ResultNote> resultNotes(const ResultsRecord& results) {
    // Without the initial stiffness the geometric method shows no result, whatever its fields still hold
    // from a former Calculate, and the mean is taken over the other two methods alone.
    const auto shown = [&](const MethodNoteFields& method) {
        return method.method != YieldMethod::Geometric || results.StiffnessValid;
    };
    std::vector<ResultNote> notes;
    for (const MethodNoteFields& method : kMethods) {
        if (shown(method) && yieldOutside(results.*method.result, results.MaxDisp))
            notes.push_back(yieldOutsideNote(method, results));
    }
    // A loop of its own, so that all yield point notes come before the first ductility note.
    for (const MethodNoteFields& method : kMethods) {
        if (shown(method) && ductilityBelowOne(results.*method.result))
            notes.push_back(ductilityNote(method, results));
    }
    // Both flags are needed: UltimateFound is false by default too, before any ultimate
    // displacement has been computed.
    if (results.ultimateComputed && !results.UltimateFound)
        notes.push_back(ultimateNote(results));
    if (!results.mean.yieldComputed)
        return notes;
    for (const MethodNoteFields& method : kMethods) {
        if (!shown(method))
            continue;
        const MethodResult& result = results.*method.result;
        const bool outside = yieldOutside(result, results.MaxDisp);
        if (!outside && !ductilityBelowOne(result))
            continue;
        // A low ductility alone casts doubt on the mean ductility only; a yield point outside the
        // curve affects all three means, and its wording wins when both hold.
        std::vector<NotedResult> concerned = {NotedResult::MeanDuctility};
        if (outside)
            concerned = {NotedResult::MeanYieldLoad, NotedResult::MeanYieldDisp, NotedResult::MeanDuctility};
        notes.push_back({NoteCode::MeanOfFlagged, method.method,
                         "Note: the mean includes " + std::string(methodPhrase(method.method)) + ", whose " +
                             (outside ? "yield point lies outside the curve" : "ductility is below 1"),
                         std::move(concerned)});
    }
    return notes;
}

namespace {

// A curve that is not the one the test ran leaves every value read from its shape in doubt; the peak and
// the largest displacement are still the record's own.
std::vector<NotedResult> shapeResults() {
    std::vector<NotedResult> concerned;
    // Relies on the enumerators being consecutive. A value added between these two joins the list
    // by itself; one added before the first or after the last would be left out.
    for (int r = static_cast<int>(NotedResult::UltimateDisp); r <= static_cast<int>(NotedResult::StandardDefinitions);
         ++r)
        concerned.push_back(static_cast<NotedResult>(r));
    return concerned;
}

} // namespace

ResultNote notCyclicNote(std::string_view envelope, std::size_t envelopePoints, NoteWording wording) {
    const std::string asRead =
        wording == NoteWording::Window ? "with Envelope: none in File › Import Test Record…" : "with --envelope none";
    // Only a count of 1 takes the singular; 0 reads "0 points".
    return {NoteCode::NotCyclic, std::nullopt,
            "Note: the record does not run back and forth through zero; its " + std::string(envelope) +
                " envelope has " + std::to_string(envelopePoints) + (envelopePoints == 1 ? " point" : " points") +
                " (read it as it is " + asRead + ")",
            shapeResults()};
}

// The path appears only in the command line's wording; the window's sentence speaks of "this
// curve".
ResultNote cyclicReadAsCurveNote(const std::string& path, NoteWording wording) {
    return {NoteCode::CyclicReadAsCurve, std::nullopt,
            wording == NoteWording::Window
                ? "This curve runs back and forth through zero: File › Import Test Record… analyses its envelope."
                : "Warning: " + path + " runs back and forth through zero; --envelope peaks analyses its envelope.",
            shapeResults()};
}

ResultNote unitsDisagreeNote(std::string_view quantity, std::string_view kind, std::span<const std::string> units) {
    std::string listed;
    for (const std::string& unit : units) {
        if (!listed.empty())
            listed += ", ";
        listed += unit;
    }
    // Units kN and kip read "(kN, kip)". The list of concerned values stays empty, so the note
    // marks none.
    return {NoteCode::UnitsDisagree,
            std::nullopt,
            "Note: the specimens' " + std::string(kind) + " units disagree (" + listed + "): the " +
                std::string(quantity) + " statistics mix them",
            {}};
}

std::string noteNumber(double value) {
    std::string text = printed("%.2f", std::abs(value));
    // Below 0.005 two decimals would show 0.00 for a value that is not 0, so 0.00123456 becomes
    // 0.00123, while a true 0 stays 0.00.
    if (value != 0.0 && std::abs(value) < 0.005)
        text = printed("%.3g", std::abs(value));
    // The text is made from the magnitude, so the sign is added once, here: -3.456 gives 3.46
    // behind the minus sign.
    return value < 0.0 ? "\u2212" + text : text;
}

} // namespace quarvex
