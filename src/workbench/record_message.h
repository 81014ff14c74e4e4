#pragma once

#include "workbench/workbench.h"

#include <cstddef>
#include <string>

namespace quarvex {

// The message after a test record was read: the points read, the header lines skipped, where the record
// stopped if it did (that line shown as printableText gives it, cut at kEchoedLineLimit characters: a
// window or terminal shows it as text, however long and whatever it holds), and the points of the curve
// taken for the analysis; and when the header named neither column and fields 1 and 2 are read, the note
// kUnnamedColumnsNote.
std::string recordMessage(const RecordSummary& summary);

// The note after a standard import that stopped early where the record import reads on: the command
// line's "Note: read on with --separator semicolon --decimal comma", the window's
// "Note: File › Import Test Record… reads semicolons and decimal commas".
std::string recordHintOptions(const RecordImportHint& hint);
std::string recordHintMenu(const RecordImportHint& hint);

// The names the command line and the JSON use: "none", "outer", "peaks"; "positive", "negative".
const char* envelopeName(EnvelopeKind kind);
const char* directionName(LoadingDirection direction);

} // namespace quarvex
