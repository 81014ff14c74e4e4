// Writes the man page and the manual's command-line page from the option table, for the build.
#include "cli/command_line_docs.h"
#include "platform/errors.h"
#include "platform/file_writing.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: quarvex_docs VERSION MAN_PAGE COMMAND_LINE_HTML\n";
        return 2;
    }
    try {
        quarvex::writeWholeFile(argv[2], quarvex::manPage(argv[1]));
        quarvex::writeWholeFile(argv[3], quarvex::commandLineHtml());
    } catch (const quarvex::Exception& failure) {
        std::cerr << "quarvex_docs: " << failure.message() << '\n';
        return 1;
    }
    return 0;
}
