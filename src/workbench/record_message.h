#pragma once

#include "workbench/workbench.h"

#include <cstddef>
#include <string>

namespace quarvex {

// The message after a test record was read: the points read, the header lines skipped, where the record
// stopped if it did (that line shown as printableText gives it, cut at kEchoedLineLimit characters: a
// window or terminal shows it as text, however long and whatever it holds), and the points of the curve
// taken for the analysis; and when the header named neither column and fields 1 and 2 are read, the note
// kUnnamedColumnsNote. A workbook read at a later sheet because those before it hold no data says so
// first: "The sheet "Info" holds no data; the sheet "Raw data" is read."
std::string recordMessage(const RecordSummary& summary);

// The note after a file whose header names its columns elsewhere (see columnsNamedElsewhere) was read:
// the command line's, where those columns were read, "Note: the header names "Displacement (mm)" in
// column 2 and "Force (kN)" in column 3; those are read (--columns 1,2 reads the first two)"; the
// window's, after its standard import read fields 1 and 2, ending "; File › Import Test Record… reads
// them" instead. A column the header gives no name is "the displacement" or "the load".
std::string namedColumnsNoteOptions(const NamedColumns& named);
std::string namedColumnsNoteMenu(const NamedColumns& named);

// The note after a standard import that stopped early where the record import reads on: the command
// line's "Note: read on with --separator semicolon --decimal comma", the window's
// "Note: File › Import Test Record… reads semicolons and decimal commas".
std::string recordHintOptions(const RecordImportHint& hint);
std::string recordHintMenu(const RecordImportHint& hint);

// The names the command line and the JSON use: "none", "outer", "peaks"; "positive", "negative".
const char* envelopeName(EnvelopeKind kind);
const char* directionName(LoadingDirection direction);

} // namespace quarvex
