#pragma once

#include "data/zip_package.h"

#include <orcus/spreadsheet/import_interface.hpp>

// The cells of an Office Open XML workbook (.xlsx), read as the writers write them: relationship targets
// absolute or relative, strings shared or inline, dates as numbers of a date format.
namespace quarvex {

// Reads every sheet of the workbook into `factory`, in the workbook's order: each number cell as a value,
// each text (shared, inline, or a formula's text result) and error as a string, each boolean as a
// boolean, each number shown in a date or time format as a date, each formula as its cached result.
// A cell with a style and no value gives nothing. Throws FileError when the package names no workbook
// or a part it names is missing or does not match its checksum, and liborcus's exceptions on a damaged
// zip or XML.
void readXlsxPackage(const ZipPackage& zip, orcus::spreadsheet::iface::import_factory& factory);

} // namespace quarvex
