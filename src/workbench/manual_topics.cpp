/*
 * Holds two constant tables, the manual's sections and the one-line explanations that point to
 * them, and answers lookups in both. A key leads to a topic, the topic's section text is an
 * anchor, and the anchor leads to a heading: "MaxLoad" gives "peak", which gives "Maximum load and
 * largest displacement". The enum and column functions supply keys for the first step. These links
 * are plain strings that the compiler does not check, so a misspelt key or anchor shows only as a
 * failed lookup.
 */
#include "workbench/manual_topics.h"

#include <algorithm>

namespace quarvex {

namespace {

// An anchor is written here and again in the rows of kTopics that use it, so renaming one means
// changing both, as well as the manual's page. Not every section has a topic: "getting-started",
// "results" and "which-yield-point" are named by no row below. The array's length is deduced from
// its entries, so a new section needs only its line, but each entry must spell out ManualSection
// for the deduction to work.
constexpr std::array kSections = {
    ManualSection{"getting-started", "Getting started"},
    ManualSection{"import-curve", "Importing a curve"},
    ManualSection{"import-record", "Importing a test record"},
    ManualSection{"calculate", "Calculate and the chart"},
    ManualSection{"exports", "Exports"},
    ManualSection{"results", "The results"},
    ManualSection{"peak", "Maximum load and largest displacement"},
    ManualSection{"ultimate", "Ultimate displacement"},
    ManualSection{"stiffness", "Initial secant stiffness"},
    ManualSection{"geometric", "Geometric graphic method"},
    ManualSection{"energy", "Equivalent elasto-plastic energy method"},
    ManualSection{"park", "R. Park method"},
    ManualSection{"mean", "Mean of the three methods"},
    ManualSection{"notes", "Notes on the results"},
    ManualSection{"definitions", "The five published yield definitions"},
    ManualSection{"eeep", "EEEP (ASTM E2126)"},
    ManualSection{"en12512", "Bilinear (EN 12512)"},
    ManualSection{"asce41", "Bilinear (ASCE 41)"},
    ManualSection{"en1998", "Elasto-plastic N2 (EN 1998-1 Annex B)"},
    ManualSection{"farthest", "Farthest point"},
    ManualSection{"which-yield-point", "Which yield point?"},
    ManualSection{"phases", "Turning points and loading phases"},
    ManualSection{"envelopes", "Envelopes"},
    ManualSection{"cycles", "Cycles"},
    ManualSection{"cycle-energy", "Dissipated energy and damping"},
    ManualSection{"strength", "Strength at repeated amplitudes"},
    ManualSection{"series", "Test series and their statistics"},
    ManualSection{"json", "The JSON output"},
};

// Some keys differ by letter case alone: "UltimateDisp" depends on the factor f, while
// "ultimateDisp" belongs to the published definitions with their fixed 0.8·Pmax. Some quantities
// have two keys, such as "GeoYieldLoad" and "GeometricYieldLoad", whose texts must be changed
// together. A key may also equal an anchor without meaning the same: the topic "energy" is a
// cycle's dissipated energy in section "cycle-energy", whereas the section "energy" explains the
// equivalent energy method. Keys must be unique, because the lookup stops at the first match.
constexpr std::array kTopics = {
    // The run.
    ManualTopic{"schema", "json", "The layout of the JSON object, raised whenever a key changes."},
    ManualTopic{"file", "json", "The file's path as given on the command line."},
    ManualTopic{"lines", "import-curve", "The number of data lines imported."},
    ManualTopic{"messages", "json", "The messages the window would have shown, in order."},
    ManualTopic{"notes", "notes", "What the results say of themselves where they are not physical."},
    ManualTopic{"yieldOutsideCurve", "notes", "A method's yield point lies outside the analysed curve."},
    ManualTopic{"ductilityBelowOne", "notes", "A method's ductility is below 1."},
    ManualTopic{"ultimateNotReached", "notes", "The load never falls far enough: Du is the largest displacement."},
    ManualTopic{"meanOfFlagged", "notes", "The mean includes a method whose yield point or ductility has a note."},
    ManualTopic{"notCyclic", "notes", "An envelope of a record that does not run back and forth through zero."},
    ManualTopic{"cyclicReadAsCurve", "notes", "A curve that runs back and forth, read by the standard import."},
    ManualTopic{"unitsDisagree", "notes", "A series statistic over specimens whose units disagree."},
    ManualTopic{"DataFileStem", "exports", "The file's name without folder and extension, which names the exports."},
    ManualTopic{"DataFilePath", "import-curve", "The file's path as imported."},
    ManualTopic{"report", "exports", "The results report as the window exports it."},
    ManualTopic{"ShownMethod", "calculate", "Which construction the chart shows: none, one method's, or all."},
    // The main window's results.
    ManualTopic{"MaxLoad", "peak", "Pmax: the largest load of the curve."},
    ManualTopic{"MaxLoadDisp", "peak", "The displacement at the first point of the largest load."},
    ManualTopic{"MaxLoadIndex", "peak", "The index, from 0, of the first point of the largest load."},
    ManualTopic{"MaxDisp", "peak", "The largest displacement of the curve."},
    ManualTopic{"MaxDisplacement", "peak", "The largest displacement of the curve."},
    ManualTopic{"MaxDispIndex", "peak", "The index, from 0, of the first point of the largest displacement."},
    ManualTopic{"LoadReductionFactor", "ultimate",
                "f: the ultimate displacement is where the load, past Pmax, falls to (1 − f)·Pmax."},
    ManualTopic{"UltimateDisp", "ultimate",
                "Du: where the load, past Pmax, first falls to (1 − f)·Pmax; else the largest displacement."},
    ManualTopic{"UltimateDisplacement", "ultimate",
                "Du: where the load, past Pmax, first falls to (1 − f)·Pmax; else the largest displacement."},
    ManualTopic{"UltimateFound", "ultimate", "Whether the load fell to (1 − f)·Pmax after the peak."},
    ManualTopic{"SecantLoadFactor", "stiffness",
                "s: the initial stiffness is the secant to where the curve reaches s·Pmax."},
    ManualTopic{"SecantStiffness", "stiffness",
                "K0: the slope from the first point to where the curve reaches s·Pmax."},
    ManualTopic{"InitialStiffness", "stiffness",
                "K0: the slope from the first point to where the curve reaches s·Pmax."},
    ManualTopic{"StiffnessValid", "stiffness", "Whether the initial secant stiffness could be found."},
    ManualTopic{"GeoYieldLoad", "geometric", "Py by the geometric graphic method: the curve's load at Dy."},
    ManualTopic{"GeoYieldDisp", "geometric",
                "Dy by the geometric graphic method: where the secant through B reaches Pmax."},
    ManualTopic{"GeoDuctility", "geometric", "μ = Du / Dy by the geometric graphic method."},
    ManualTopic{"GeometricYieldLoad", "geometric", "Py by the geometric graphic method: the curve's load at Dy."},
    ManualTopic{"GeometricYieldDisplacement", "geometric",
                "Dy by the geometric graphic method: where the secant through B reaches Pmax."},
    ManualTopic{"GeometricDuctility", "geometric", "μ = Du / Dy by the geometric graphic method."},
    ManualTopic{"EnergyYieldLoad", "energy", "Py by the equivalent energy method: the curve's load at Dy."},
    ManualTopic{"EnergyYieldDisp", "energy",
                "Dy by the equivalent energy method: the plateau at Pmax encloses the area up to the peak."},
    ManualTopic{"EnergyYieldDisplacement", "energy",
                "Dy by the equivalent energy method: the plateau at Pmax encloses the area up to the peak."},
    ManualTopic{"EnergyDuctility", "energy", "μ = Du / Dy by the equivalent energy method (Du at (1 − f)·Pmax)."},
    ManualTopic{"ParkLoadFactor", "park", "α: the R. Park secant runs through the curve at α·Pmax."},
    ManualTopic{"ParkYieldLoad", "park", "Py by the R. Park method: the curve's load at Dy."},
    ManualTopic{"ParkYieldDisp", "park", "Dy by the R. Park method: where the secant at α·Pmax reaches Pmax."},
    ManualTopic{"ParkYieldDisplacement", "park", "Dy by the R. Park method: where the secant at α·Pmax reaches Pmax."},
    ManualTopic{"ParkDuctility", "park", "μ = Du / Dy by the R. Park method."},
    ManualTopic{"MeanYieldLoad", "mean", "The mean of the three methods' yield loads."},
    ManualTopic{"MeanYieldDisp", "mean", "The mean of the three methods' yield displacements."},
    ManualTopic{"MeanYieldDisplacement", "mean", "The mean of the three methods' yield displacements."},
    ManualTopic{"MeanDuctility", "mean", "The mean of the three methods' ductilities."},
    ManualTopic{"method.geometric", "geometric", "Two lines on the initial secant stiffness K0 give the yield point."},
    ManualTopic{"method.energy", "energy",
                "An elastic–perfectly-plastic line at Pmax enclosing the area up to the peak; Du at (1 − f)·Pmax."},
    ManualTopic{"method.park", "park", "The secant through the curve at α·Pmax, extended to Pmax."},
    ManualTopic{kAllMethodsTopicKey, "mean",
                "Every construction in the chart; the row holds the three methods' means."},
    // What the chart draws.
    ManualTopic{"Curve", "calculate", "The curve as analysed: a record's envelope when one was asked for."},
    ManualTopic{"GeometricLine", "geometric", "The construction lines of the geometric graphic method."},
    ManualTopic{"ParkLine", "park", "The construction lines of the R. Park method."},
    ManualTopic{"EnergyLine", "energy", "The elasto-plastic line of the equivalent energy method."},
    ManualTopic{"GeometricPoint", "geometric", "The yield point by the geometric graphic method."},
    ManualTopic{"ParkPoint", "park", "The yield point by the R. Park method."},
    ManualTopic{"EnergyPoint", "energy", "The yield point by the equivalent energy method."},
    ManualTopic{"PeakPoint", "peak", "The first point of the largest load."},
    ManualTopic{"UltimatePoint", "ultimate", "The point at the ultimate displacement."},
    // Reading a test record.
    ManualTopic{"cyclic", "envelopes", "Whether the curve turns back in displacement, as a cyclic record does."},
    ManualTopic{"headerLines", "import-record", "The header lines skipped before the data."},
    ManualTopic{"points", "import-record", "The points read."},
    ManualTopic{"stoppedAtLine", "import-record", "The line where reading stopped at a line without two numbers."},
    ManualTopic{"envelopePoints", "envelopes", "The points of the curve analysed."},
    ManualTopic{"columns", "import-record", "The displacement and load fields read, numbered from 1."},
    ManualTopic{"envelope", "envelopes", "The curve analysed: the record, its outer envelope, its peaks or its tips."},
    ManualTopic{"direction", "envelopes", "Positive, or negative: the record mirrored, (x, y) taken as (−x, −y)."},
    ManualTopic{"reversalTolerance", "phases", "ρ: a reversal must undo at least t = ρ·R, R the largest |x|."},
    ManualTopic{"phaseGrowth", "phases", "g: a new loading phase goes more than g of the amplitude beyond it."},
    ManualTopic{"separator", "import-record", "What separates the fields of a line."},
    ManualTopic{"decimal", "import-record", "The decimal mark of the numbers."},
    ManualTopic{"sheet", "import-record", "The workbook's sheet read."},
    ManualTopic{"units", "import-record", "The units of displacement and load, as the file or the options name them."},
    // Cycles.
    ManualTopic{"cycles", "cycles", "The complete cycles, each from one zero-load crossing to the next."},
    ManualTopic{"cycle", "cycles", "The cycle's number, from 1."},
    ManualTopic{"phase", "phases", "The loading phase of the cycle's peak; 0 before the first phase."},
    ManualTopic{"dPos", "cycles", "d⁺: the displacement at the cycle's peak."},
    ManualTopic{"fPos", "cycles", "F⁺: the load at the cycle's peak."},
    ManualTopic{"dNeg", "cycles", "d⁻: the displacement at the cycle's valley."},
    ManualTopic{"fNeg", "cycles", "F⁻: the load at the cycle's valley."},
    ManualTopic{"kpp", "cycles", "K_pp = (F⁺ − F⁻) / (d⁺ − d⁻), the peak-to-peak stiffness."},
    ManualTopic{"resolved", "cycles", "Whether the record has at least two steps on each side of the cycle's peak."},
    ManualTopic{"unresolvedCycles", "cycles", "The cycles sampled too coarsely to give a loop's area."},
    ManualTopic{"energy", "cycle-energy", "E_D: the area the cycle's path encloses, the work it dissipated."},
    ManualTopic{"cumulativeEnergy", "cycle-energy", "ΣE_D: the energy of this cycle and those before it."},
    ManualTopic{"damping", "cycle-energy", "ξ_eq = E_D / (π (F⁺d⁺ + F⁻d⁻)), the equivalent viscous damping."},
    ManualTopic{"strengthPos", "strength", "F⁺ over F⁺ of the first cycle at the same amplitude."},
    ManualTopic{"strengthNeg", "strength", "F⁻ over F⁻ of the first cycle at the same amplitude."},
    ManualTopic{"cycleSummary", "cycles", "The count of cycles and phases and the energies of the record."},
    ManualTopic{"phases", "phases", "The loading phases of the record."},
    ManualTopic{"dissipatedEnergy", "cycle-energy", "The sum of the cycles' dissipated energies."},
    ManualTopic{"recordEnergy", "cycle-energy", "∫F dx over the whole record, the same in both directions."},
    // The published definitions.
    ManualTopic{"standards", "definitions", "The five published yield definitions on the same curve."},
    ManualTopic{"ultimateDisp", "definitions", "Du of the definitions: where the load, past Pmax, falls to 0.8·Pmax."},
    ManualTopic{"ultimateFound", "definitions", "Whether the load fell to 0.8·Pmax after the peak."},
    ManualTopic{"yieldLoad", "definitions", "Py of a definition."},
    ManualTopic{"yieldDisp", "definitions", "Dy of a definition."},
    ManualTopic{"ductility", "definitions", "μ = Du / Dy of a definition, Du at 0.8·Pmax."},
    ManualTopic{"stiffness", "definitions", "K: the elastic stiffness of a definition's idealisation."},
    ManualTopic{"note", "definitions", "Why a definition has no result."},
    ManualTopic{"eeepAstmE2126", "eeep",
                "Elastic–perfectly-plastic on the secant at 0.4·Pmax, enclosing the area up to Du at 0.8·Pmax."},
    ManualTopic{"bilinearEn12512", "en12512",
                "A line through 0.1 and 0.4·Pmax meets the tangent of a sixth of its slope."},
    ManualTopic{"bilinearAsce41", "asce41",
                "Bilinear through (Du, 0.8·Pmax), enclosing the area up to Du, first branch the secant at 0.6·Vy."},
    ManualTopic{"elastoPlasticEn1998", "en1998",
                "Elastic–perfectly-plastic at Pmax, enclosing the area up to Du at 0.8·Pmax."},
    ManualTopic{"farthestPoint", "farthest", "The point up to the peak farthest above the chord from origin to peak."},
    // Test series.
    ManualTopic{"specimens", "series", "Each specimen's file, its options and its results."},
    ManualTopic{"statistics", "series", "Per quantity: n, mean, sd, CoV, min, max and the 5 % characteristic values."},
    ManualTopic{"meanEnvelope", "series", "The mean of the specimens' envelopes, with its sd and n per displacement."},
};

} // namespace

// The span views the constant array itself, so it stays valid for the whole run and copies
// nothing. Entries come in the order written above, on which the lookups do not depend.
std::span<const ManualSection> manualSections() {
    return kSections;
}

// Lets a caller walk the whole table, for instance to check that each topic's section resolves
// through manualSection, which the lookups do not enforce. Being constexpr, the table is ready
// before any dynamic initialisation.
std::span<const ManualTopic> manualTopics() {
    return kTopics;
}

// Scans the table from the front and compares whole keys, letter case included: "MaxLoad" is
// found, "maxload" is not. No row has an empty key, so an empty one gives nullptr like any unknown
// key. The cost grows with the number of rows, which matters only to a caller that looks up in a
// tight loop.
const ManualTopic* manualTopic(std::string_view key) {
    const auto found = std::find_if(kTopics.begin(), kTopics.end(), [&](const ManualTopic& t) { return t.key == key; });
    // The pointer goes into kTopics, so the caller does not own it and may keep it for as long as
    // the program runs. The end test has to come first, since dereferencing end() is undefined.
    return found == kTopics.end() ? nullptr : &*found;
}

// The same scan over the section table, by anchor and not by heading: "park" finds a section, "R.
// Park method" does not. A topic's key must not be passed in place of its section: "stiffness" as
// a key belongs to "definitions", but as an anchor it is the initial secant stiffness.
const ManualSection* manualSection(std::string_view anchor) {
    const auto found =
        std::find_if(kSections.begin(), kSections.end(), [&](const ManualSection& s) { return s.anchor == anchor; });
    return found == kSections.end() ? nullptr : &*found;
}

// Puts the definition first and the pointer to the manual on a second line. The topic "cycle"
// gives "The cycle's number, from 1." and below it "User Manual: Cycles (F1)".
std::string manualTooltip(const ManualTopic& topic) {
    std::string tip(topic.definition);
    // The definition stands alone when the anchor has no section, so a wrong anchor in kTopics
    // costs the second line and not the whole tooltip. A literal and a string_view cannot be
    // joined with +, so the title becomes a std::string first.
    if (const ManualSection* section = manualSection(topic.section))
        tip += "\nUser Manual: " + std::string(section->title) + " (F1)";
    return tip;
}

// The prefix "method." keeps these keys apart from the others in the table: a bare "energy" would
// find the dissipated energy of a cycle. Each must match a row of kTopics letter for letter.
// kAllMethodsTopicKey has no case here because it stands for the three together and not for one
// method.
std::string_view methodTopicKey(MainWindowMethod method) {
    switch (method) {
    case MainWindowMethod::Geometric:
        return "method.geometric";
    case MainWindowMethod::Energy:
        return "method.energy";
    case MainWindowMethod::Park:
        // Park leaves the switch and takes the return below it, which also gives a value outside
        // the enumerators a defined result. With no default label, a compiler that checks enum
        // switches can report an enumerator added later.
        break;
    }
    return "method.park";
}

// Takes the key from standardDefinitionName so that it is not spelt a second time here. The
// tooltip depends on kTopics having a row with the same text; if one side is renamed alone,
// manualTopic returns nullptr for that definition.
std::string_view definitionTopicKey(StandardDefinition definition) {
    return standardDefinitionName(definition).key;
}

// Position carries the meaning: "energy" at index 7 explains the eighth column. A column moved,
// inserted or removed in the headings must be changed here at the same place, or its tooltip
// describes a neighbour, and the compiler cannot notice two swapped texts. Each text is also a key
// of kTopics, so manualTopic resolves every one.
std::array<std::string_view, kCycleColumns> cycleColumnTopicKeys() {
    return {"cycle",   "phase",       "dPos",        "fPos",    "dNeg", "fNeg", "kpp", "energy", "cumulativeEnergy",
            "damping", "strengthPos", "strengthNeg", "resolved"};
}

} // namespace quarvex
