#pragma once

#include "analysis/result_notes.h"
#include "cli/json_writer.h"

#include <span>

namespace quarvex {

// The key "notes" and its array of {"code", "method" (only for a note on one method), "text"}.
void writeNotes(JsonWriter& json, std::span<const ResultNote> notes);

} // namespace quarvex
