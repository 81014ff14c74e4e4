#pragma once

#include <optional>
#include <string>
#include <string_view>

// Where a relationship of a zip package (an .xlsx) leads. Part names are the zip's member names, without
// the leading slash; the package itself is the part "".
namespace quarvex {

// The part a relationship's target names. An absolute target ("/xl/worksheets/sheet1.xml", as some
// writers give it) is taken from the package root; a relative one from the folder of `source`, the part
// that holds the relationship. "." and ".." are resolved. Nothing for a target that climbs above the
// root or names no part (empty, or a folder).
std::optional<std::string> resolvePartTarget(std::string_view source, std::string_view target);

// The part that holds the relationships of `part`: "_rels/.rels" for the package, else the part's
// folder with "_rels/" and its name with ".rels" ("xl/workbook.xml" → "xl/_rels/workbook.xml.rels").
std::string relationshipsPart(std::string_view part);

} // namespace quarvex
