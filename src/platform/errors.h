#pragma once

#include <stdexcept>
#include <string>

namespace quarvex {

// Root of every failure the program reports to the user. The message is the text shown, verbatim: kept
// whole beside what(), which a NUL in a quoted name (a sheet's, a unit's) would cut short.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message), message_(message) {}
    std::string message() const { return message_; }

private:
    std::string message_;
};

// A text that is not a number of the expected kind.
class ConvertError : public Exception {
public:
    using Exception::Exception;
};

enum class FloatingPointFault { DivisionByZero, InvalidOperation, Overflow };

// The faults of a run time whose control word unmasks division by zero, invalid operations and overflow.
class FloatingPointError : public Exception {
public:
    explicit FloatingPointError(FloatingPointFault fault);
    FloatingPointFault fault() const { return fault_; }

private:
    FloatingPointFault fault_;
};

// A file that cannot be opened, read, created or written.
class FileError : public Exception {
public:
    using Exception::Exception;
};

// Work the user stopped before it ended: nothing to report, nothing changed.
class Cancelled : public Exception {
public:
    Cancelled() : Exception("Cancelled") {}
};

FileError fileOpenError(const std::string& path, int errorNumber);
FileError fileCreateError(const std::string& path, int errorNumber);
FileError fileWriteError(const std::string& path, int errorNumber);
// An output `path` whose way leads through `link`, a link that another user planted in a folder everyone
// may write to.
FileError fileLinkRefusedError(const std::string& path, const std::string& link);
// An existing `file` (where the output `path` leads) that another user planted in a folder others may write to.
FileError fileOfAnotherUserRefusedError(const std::string& path, const std::string& file);
// An existing `file` with more than one name, found in a folder others may write to.
FileError fileWithOtherNamesRefusedError(const std::string& path, const std::string& file);
// A `file` or folder on the way to the output `path` that was replaced between its check and its opening.
FileError fileChangedError(const std::string& path, const std::string& file);
// An existing `file` (where the output `path` leads) that the user may not write, and so may not replace.
FileError fileReadOnlyError(const std::string& path, const std::string& file);
// A module of the program whose folder cannot be found.
FileError moduleFolderError(const std::string& module);

// The text for a failure that is none of ours (memory exhausted, a library's error), as the default
// report shows it.
std::string failureText(const std::exception& failure);

// The application's default report of an exception: its message with a full stop added unless it
// already ends in punctuation.
std::string withFullStop(const std::string& message);

} // namespace quarvex
