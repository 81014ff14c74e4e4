#pragma once

#include "platform/errors.h"

#include <string>
#include <string_view>

namespace quarvex {

// Why the calling layer could not make a call at all, before or instead of the object doing anything.
enum class DispatchFault {
    UnknownName,      // the object has no member of that name
    WrongForm,        // the member exists but cannot be read, written or called as asked
    BadArgumentCount, // the member takes fewer or more arguments
    TypeMismatch,     // an argument or a result is not of a type that converts to the one needed
    Overflow,         // a number does not fit the type it must be converted to
    NotAnObject,      // the call was made on a value that holds no object
    UnknownProgramId, // no server is registered under the programmatic identifier
    CreationFailed,   // the server's factory failed
};

// A call the automation layer could not deliver or convert.
class EOleSysError : public Exception {
public:
    EOleSysError(DispatchFault fault, const std::string& message) : Exception(message), fault_(fault) {}
    DispatchFault fault() const { return fault_; }

private:
    DispatchFault fault_;
};

// An error the object itself reported; the message is its description.
class EOleException : public Exception {
public:
    using Exception::Exception;
};

EOleSysError unknownNameError(std::string_view member);
EOleSysError wrongFormError(std::string_view member, std::string_view form);
EOleSysError argumentCountError(std::string_view member, std::size_t given);
EOleSysError typeMismatchError(std::string_view what);
EOleSysError overflowError(std::string_view what);

} // namespace quarvex
