/*
 * Builds the EOleSysError for five of the dispatch faults, pairing each fault code with the
 * wording of its message. The functions return the error and throw nothing themselves, so the
 * caller writes the throw. The texts passed in are copied into the message and need to live only
 * for the call.
 */
#include "excel/automation_errors.h"

namespace quarvex {

EOleSysError unknownNameError(std::string_view member) {
    return EOleSysError(DispatchFault::UnknownName, "Unknown name \"" + std::string(member) + "\"");
}

EOleSysError wrongFormError(std::string_view member, std::string_view form) {
    return EOleSysError(DispatchFault::WrongForm,
                        "Member \"" + std::string(member) + "\" cannot be used with " + std::string(form));
}

EOleSysError argumentCountError(std::string_view member, std::size_t given) {
    return EOleSysError(DispatchFault::BadArgumentCount, "Member \"" + std::string(member) + "\" does not take " +
                                                             std::to_string(given) + " argument(s)");
}

EOleSysError typeMismatchError(std::string_view what) {
    return EOleSysError(DispatchFault::TypeMismatch, "Type mismatch: " + std::string(what));
}

EOleSysError overflowError(std::string_view what) {
    return EOleSysError(DispatchFault::Overflow, "Overflow: " + std::string(what));
}

} // namespace quarvex
