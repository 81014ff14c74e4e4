#include "data/workbook_file.h"
#include "platform/helper_process.h"

// The workbook reader, started by the program for each workbook it reads: the bytes come in on standard
// input, the sheets go back to the program.
int main(int argc, char** argv) {
    return quarvex::serveAsHelper(argc, argv, quarvex::readWorkbookAsHelper);
}
