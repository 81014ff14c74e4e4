/*
 * Links the main window's fields to the notes on the results. A field is first mapped to the
 * analysis value it shows, then the notes that concern that value are gathered into one text, in
 * the order they were given.
 */
#include "workbench/field_notes.h"

namespace quarvex {

std::optional<NotedResult> fieldResult(Field id) {
    switch (id) {
    case Field::UltimateDisplacement:
        return NotedResult::UltimateDisp;
    case Field::InitialStiffness:
        return NotedResult::InitialStiffness;
    case Field::GeometricYieldLoad:
        return NotedResult::GeometricYieldLoad;
    case Field::GeometricYieldDisplacement:
        return NotedResult::GeometricYieldDisp;
    case Field::GeometricDuctility:
        return NotedResult::GeometricDuctility;
    case Field::EnergyYieldLoad:
        return NotedResult::EnergyYieldLoad;
    case Field::EnergyYieldDisplacement:
        return NotedResult::EnergyYieldDisp;
    case Field::EnergyDuctility:
        return NotedResult::EnergyDuctility;
    case Field::ParkYieldLoad:
        return NotedResult::ParkYieldLoad;
    case Field::ParkYieldDisplacement:
        return NotedResult::ParkYieldDisp;
    case Field::ParkDuctility:
        return NotedResult::ParkDuctility;
    case Field::MeanYieldLoad:
        return NotedResult::MeanYieldLoad;
    case Field::MeanYieldDisplacement:
        return NotedResult::MeanYieldDisp;
    case Field::MeanDuctility:
        return NotedResult::MeanDuctility;
    // Listed one by one instead of under a default, so a compiler that checks switches over enums
    // can point out a new field that has no case yet.
    case Field::MaxLoad:
    case Field::MaxDisplacement:
    case Field::LoadReductionFactor:
    case Field::SecantLoadFactor:
    case Field::ParkLoadFactor:
        break;
    }
    return std::nullopt;
}

std::string fieldNoteText(std::span<const ResultNote> notes, Field id) {
    const std::optional<NotedResult> result = fieldResult(id);
    std::string text;
    // A field without an analysis value gets an empty text before any note is looked at.
    if (!result)
        return text;
    for (const ResultNote& note : notes) {
        if (!note.concerns(*result))
            continue;
        // The line break goes before every text but the first, so the result has no trailing
        // break.
        if (!text.empty())
            text += '\n';
        text += note.text;
    }
    return text;
}

} // namespace quarvex
