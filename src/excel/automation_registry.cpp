/*
 * Keeps a table of factories by programmatic identifier and runs the matching one afresh for each
 * create call.
 */
#include "excel/automation_registry.h"

#include "excel/automation_errors.h"
#include "excel/automation_object.h"

namespace quarvex {

void AutomationRegistry::registerServer(std::string programId, Factory factory) {
    servers_[std::move(programId)] = std::move(factory);
}

Variant AutomationRegistry::create(std::string_view programId) const {
    // Identifiers match byte for byte, so case counts here, unlike in member names.
    const auto server = servers_.find(programId);
    if (server == servers_.end())
        throw EOleSysError(DispatchFault::UnknownProgramId,
                           "No automation server is registered as \"" + std::string(programId) + "\"");
    std::shared_ptr<AutomationObject> object;
    try {
        // An empty factory throws std::bad_function_call, which also ends as CreationFailed.
        // Something thrown that is not a std::exception passes through unchanged.
        object = server->second();
    } catch (const std::exception& failure) {
        throw EOleSysError(DispatchFault::CreationFailed,
                           "The server \"" + std::string(programId) + "\" could not be started: " + failure.what());
    }
    if (!object)
        throw EOleSysError(DispatchFault::CreationFailed,
                           "The server \"" + std::string(programId) + "\" made no object");
    return Variant(std::move(object));
}

} // namespace quarvex
