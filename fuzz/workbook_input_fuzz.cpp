#include "data/record_layout.h"
#include "data/workbook_file.h"
#include "fuzz_support.h"
#include "platform/errors.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

using quarvex::fuzzing::require;

// A workbook's bytes as a lab's file brings them: read whole, then each sheet as a test record. A file that
// cannot be read is refused with our own exception; anything else escaping, a crash or a hang is a fault.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (quarvex::workbookKind(bytes) == quarvex::WorkbookKind::None)
        return 0;
    try {
        const quarvex::Workbook workbook = quarvex::Workbook::readInPlace(bytes, "fuzz.xlsx");
        require(!workbook.sheets().empty(), "a workbook read has a sheet");
        for (std::size_t i = 0; i < workbook.sheets().size(); ++i) {
            try {
                const quarvex::LaidOutRecord read = quarvex::readLaidOutSheet(workbook.sheets()[i], {});
                for (const quarvex::Point& p : read.record.points)
                    require(std::isfinite(p.x) && std::isfinite(p.y), "every point read is a finite number");
            } catch (const quarvex::Exception&) {
                // an empty sheet, or one whose columns cannot be told apart: refused with the reason
            }
        }
    } catch (const quarvex::Exception&) {
        // damaged, protected, or of the old binary format: refused with the reason
    }
    return 0;
}
