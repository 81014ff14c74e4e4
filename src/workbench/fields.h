/*
 * Names the main window's fields and gives each its two texts, the JSON key and the edit control's
 * name. The enum value is the index into both name tables, so the enum and the tables must keep
 * one order and change together. A separate list holds the 16 fields that are results, which are
 * the 19 fields less the three factor inputs.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace quarvex {

// The main window's text fields: three factor inputs, the rest written only by the program.
enum class Field : std::size_t {
    // Values count up from 0 with no gaps, as the name tables need; giving an enumerator a value
    // of its own would shift the lookups after it.
    MaxLoad,
    MaxDisplacement,
    LoadReductionFactor, // input
    UltimateDisplacement,
    SecantLoadFactor, // input
    InitialStiffness,
    // From here each method takes three fields in a row: yield load, yield displacement,
    // ductility.
    GeometricYieldLoad,
    GeometricYieldDisplacement,
    GeometricDuctility,
    EnergyYieldLoad,
    EnergyYieldDisplacement,
    EnergyDuctility,
    // The input stands before its method's three results, so the Park results start at index 13,
    // not 12.
    ParkLoadFactor, // input
    ParkYieldLoad,
    ParkYieldDisplacement,
    ParkDuctility,
    MeanYieldLoad,
    MeanYieldDisplacement,
    MeanDuctility,
};

// Must equal the number of enumerators. Both name tables take their size from it: a table with too
// many names does not compile, but one with too few does, and its last entries are empty.
inline constexpr std::size_t kFieldCount = 19;

// Each field's name as the enum spells it, the field's key in the JSON output.
inline constexpr std::array<std::string_view, kFieldCount> kFieldNames = {"MaxLoad",
                                                                          "MaxDisplacement",
                                                                          "LoadReductionFactor",
                                                                          "UltimateDisplacement",
                                                                          "SecantLoadFactor",
                                                                          "InitialStiffness",
                                                                          "GeometricYieldLoad",
                                                                          "GeometricYieldDisplacement",
                                                                          "GeometricDuctility",
                                                                          "EnergyYieldLoad",
                                                                          "EnergyYieldDisplacement",
                                                                          "EnergyDuctility",
                                                                          "ParkLoadFactor",
                                                                          "ParkYieldLoad",
                                                                          "ParkYieldDisplacement",
                                                                          "ParkDuctility",
                                                                          "MeanYieldLoad",
                                                                          "MeanYieldDisplacement",
                                                                          "MeanDuctility"};

// A plain index with no range check, so id must be one of the enumerators. Field::ParkLoadFactor
// is 12 and gives "ParkLoadFactor".
constexpr std::string_view fieldName(Field id) {
    return kFieldNames[static_cast<std::size_t>(id)];
}

// The window's edit control for each field, also the field's name in test messages.
inline constexpr std::array<std::string_view, kFieldCount> kEditNames = {
    "edt18", "edt19", "edt12", "edt15", "edt17", "edt16", "edt2",  "edt3",  "edt8", "edt4",
    "edt5",  "edt9",  "edt1",  "edt6",  "edt7",  "edt13", "edt10", "edt11", "edt14"};

// Works like fieldName on the other table: Field::ParkLoadFactor, index 12, gives "edt1". The
// digits in a control's name are not its index, as "edt18" at index 0 shows.
constexpr std::string_view editName(Field id) {
    return kEditNames[static_cast<std::size_t>(id)];
}

// The result fields, in the order the import empties them.
inline constexpr std::array<Field, 16> kResultFields = {Field::MaxLoad,
                                                        Field::MaxDisplacement,
                                                        Field::UltimateDisplacement,
                                                        Field::InitialStiffness,
                                                        Field::GeometricYieldLoad,
                                                        Field::GeometricYieldDisplacement,
                                                        Field::GeometricDuctility,
                                                        Field::EnergyYieldLoad,
                                                        Field::EnergyYieldDisplacement,
                                                        Field::EnergyDuctility,
                                                        Field::ParkYieldLoad,
                                                        Field::ParkYieldDisplacement,
                                                        Field::ParkDuctility,
                                                        Field::MeanYieldLoad,
                                                        Field::MeanYieldDisplacement,
                                                        Field::MeanDuctility};

} // namespace quarvex
