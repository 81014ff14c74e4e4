#pragma once

#include "analysis/result_notes.h"
#include "workbench/fields.h"

#include <optional>
#include <span>
#include <string>

namespace quarvex {

// The analysis value a field of the main window shows, as notes name it; none for the peak, the largest
// displacement and the factors, which no note is about.
std::optional<NotedResult> fieldResult(Field id);

// The texts of the notes on the field's value, one a line; empty when none concerns it.
std::string fieldNoteText(std::span<const ResultNote> notes, Field id);

} // namespace quarvex
