#pragma once

#include "data/zip_package.h"

#include <orcus/spreadsheet/import_interface.hpp>

// The cells of an OpenDocument spreadsheet (.ods), read as the office program that writes most of them
// reads them back.
namespace quarvex {

// Reads every sheet of the spreadsheet into `factory`, in its order: each float, percentage or currency
// cell as a value, each string cell as a string (its paragraphs joined by line breaks), each boolean as a
// boolean, each date as a date, and a time or any other cell holding text as a string. A cell repeated
// over columns and a row repeated over rows give their values to every column and row they stand for.
// Reads nothing from a file without content. Throws FileError when the content does not match its
// checksum, and liborcus's exceptions on a damaged zip or XML.
void readOdsPackage(const ZipPackage& zip, orcus::spreadsheet::iface::import_factory& factory);

} // namespace quarvex
