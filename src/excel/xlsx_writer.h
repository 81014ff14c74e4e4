#pragma once

#include "excel/workbook_model.h"

#include <string>

namespace quarvex::excel {

// Writes the workbook as an .xlsx file: every cell (numbers as numbers), and each sheet's charts with
// their position, size, series and formats. A series without X values or values is left out, and so is
// a chart without any other series, as the library cannot write them. Throws FileError naming the path with the
// writer's own reason when the file cannot be made.
//
// The writer lives in a module beside the program, loaded on the first call (see workbook_file.cpp), so
// that a program that writes no workbook does not load the libraries it needs; FileError also tells
// when the module cannot be loaded.
void writeWorkbookFile(const Workbook& book, const std::string& path);

// The writer itself, in the module, and in a program that links quarvex_xlsx.
void writeXlsxFile(const Workbook& book, const std::string& path);

using XlsxWriter = void (*)(const Workbook& book, const std::string& path);

} // namespace quarvex::excel
