#include "excel/xlsx_writer.h"

// The module's one entry: the writer, called by writeWorkbookFile in the program that loaded it.
extern "C" quarvex::excel::XlsxWriter quarvexXlsxWriter() {
    return &quarvex::excel::writeXlsxFile;
}
