#pragma once

#include "excel/variant.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace quarvex {

// Stands in for the system's table of automation servers: a programmatic identifier such as
// "Excel.Application" names a factory that makes a new object of that server.
class AutomationRegistry {
public:
    using Factory = std::function<std::shared_ptr<AutomationObject>()>;

    // Registers or replaces the server of an identifier.
    void registerServer(std::string programId, Factory factory);

    // A new object of the identifier's server. Throws EOleSysError UnknownProgramId when none is
    // registered and CreationFailed when the factory fails or makes nothing.
    Variant create(std::string_view programId) const;

private:
    std::map<std::string, Factory, std::less<>> servers_;
};

} // namespace quarvex
