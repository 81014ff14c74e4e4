#include "excel/xlsx_writer.h"

#include "platform/errors.h"
#include "platform/program_folder.h"

#include <dlfcn.h>

namespace quarvex::excel {

// Defined where the program links the writer itself; else the program loads it from its module.
void writeXlsxFile(const Workbook& book, const std::string& path) __attribute__((weak));

namespace {

XlsxWriter loadWriter(const std::string& path) {
    const auto failure = [&] { return FileError("Cannot write workbook \"" + path + "\". " + dlerror()); };
    const std::string module = modulePath("libquarvex-xlsx.so");
    // The module stays loaded for the rest of the process.
    void* handle = dlopen(module.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (handle == nullptr)
        throw failure();
    const auto entry = reinterpret_cast<XlsxWriter (*)()>(dlsym(handle, "quarvexXlsxWriter"));
    if (entry == nullptr)
        throw failure();
    return entry();
}

} // namespace

void writeWorkbookFile(const Workbook& book, const std::string& path) {
    if (writeXlsxFile != nullptr) {
        writeXlsxFile(book, path);
        return;
    }
    // Loaded once; a load that failed is tried again at the next workbook.
    static const XlsxWriter writer = loadWriter(path);
    writer(book, path);
}

} // namespace quarvex::excel
