#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace quarvex {

// The main window's edits: three factor inputs, the rest written only by the program.
// In each row of the method table: load at yield, displacement at yield, ductility.
enum class EditId : std::size_t {
    edt18, // Max. Load
    edt19, // Max. Disp.
    edt12, // Load Reduction Factor (input)
    edt15, // Ultimate Displacement
    edt17, // Load Factor for Secant (input)
    edt16, // Initial Secant Stiffness
    edt2,  // geometric graphic method
    edt3,
    edt8,
    edt4, // energy method
    edt5,
    edt9,
    edt1, // R. Park load factor (input)
    edt6, // R. Park method
    edt7,
    edt13,
    edt10, // mean value
    edt11,
    edt14,
};

inline constexpr std::size_t kEditCount = 19;

inline constexpr std::array<std::string_view, kEditCount> kEditNames = {
    "edt18", "edt19", "edt12", "edt15", "edt17", "edt16", "edt2",  "edt3",  "edt8", "edt4",
    "edt5",  "edt9",  "edt1",  "edt6",  "edt7",  "edt13", "edt10", "edt11", "edt14"};

constexpr std::string_view editName(EditId id) {
    return kEditNames[static_cast<std::size_t>(id)];
}

// The result edits, in the order the import empties them.
inline constexpr std::array<EditId, 16> kResultEdits = {EditId::edt18, EditId::edt19, EditId::edt15, EditId::edt16,
                                                        EditId::edt2,  EditId::edt3,  EditId::edt8,  EditId::edt4,
                                                        EditId::edt5,  EditId::edt9,  EditId::edt6,  EditId::edt7,
                                                        EditId::edt13, EditId::edt10, EditId::edt11, EditId::edt14};

} // namespace quarvex
