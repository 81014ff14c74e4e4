/*
 * Builds the texts of the program's failures. The functions that return a FileError only compose
 * it, and throwing is left to the caller; each text puts the path in quotes and then gives the
 * reason, either the system's own words for an error number or a fixed sentence. The fixed
 * sentences end without a full stop, which withFullStop() can add when the message is shown.
 */
#include "platform/errors.h"

#include <new>

#include <cstring>

namespace quarvex {

namespace {

const char* faultText(FloatingPointFault fault) {
    switch (fault) {
    case FloatingPointFault::DivisionByZero:
        return "Floating point division by zero";
    case FloatingPointFault::InvalidOperation:
        return "Invalid floating point operation";
    case FloatingPointFault::Overflow:
        return "Floating point overflow";
    }
    // Reached only by a value that is none of the enumerators; the constructor still gets a text,
    // not a null pointer.
    return "Invalid floating point operation";
}

} // namespace

FloatingPointError::FloatingPointError(FloatingPointFault fault) : Exception(faultText(fault)), fault_(fault) {}

// The error number comes in by value, so the allocations made while the text is joined cannot
// change it, as they could change errno.
FileError fileOpenError(const std::string& path, int errorNumber) {
    return FileError("Cannot open file \"" + path + "\". " + std::strerror(errorNumber));
}

FileError fileCreateError(const std::string& path, int errorNumber) {
    return FileError("Cannot create file \"" + path + "\". " + std::strerror(errorNumber));
}

FileError fileWriteError(const std::string& path, int errorNumber) {
    return FileError("Cannot write file \"" + path + "\". " + std::strerror(errorNumber));
}

FileError fileLinkRefusedError(const std::string& path, const std::string& link) {
    return FileError("Cannot write file \"" + path + "\". The link \"" + link +
                     "\" belongs to another user and lies in a folder that everyone may write to: it is not followed");
}

FileError fileOfAnotherUserRefusedError(const std::string& path, const std::string& file) {
    return FileError("Cannot write file \"" + path + "\". \"" + file +
                     "\" belongs to another user and lies in a folder that others may write to: it is not written");
}

FileError fileWithOtherNamesRefusedError(const std::string& path, const std::string& file) {
    return FileError("Cannot write file \"" + path + "\". \"" + file +
                     "\" has more than one name and lies in a folder that others may write to: it is not written");
}

FileError fileChangedError(const std::string& path, const std::string& file) {
    return FileError("Cannot write file \"" + path + "\". \"" + file +
                     "\" was replaced while it was being opened: it is not written");
}

FileError fileReadOnlyError(const std::string& path, const std::string& file) {
    // With a link "a.csv" to "/data/b.csv" the text names "/data/b.csv" (where "a.csv" leads);
    // when both are the same the addition is empty.
    const std::string where = file == path ? "" : " (where \"" + path + "\" leads)";
    return FileError("Cannot replace file \"" + file + "\"" + where + ". This user may not write it");
}

FileError moduleFolderError(const std::string& module) {
    return FileError("Cannot find the program's folder to load " + module);
}

std::string failureText(const std::exception& failure) {
    // The cast also matches classes derived from bad_alloc, such as bad_array_new_length, whose
    // what() is a library's wording.
    if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr)
        return "Out of memory";
    return failure.what();
}

// The cast to unsigned char matters for UTF-8: where char is signed, the last byte of an accented
// letter would be negative and compare below '.', and the message would get no full stop.
std::string withFullStop(const std::string& message) {
    // Characters after '.' in code order (letters, digits, closing brackets) get a full stop; a message
    // that already ends in '.', '!', ',' and the like is left as it is.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

} // namespace quarvex
