#pragma once

#include <optional>
#include <string>

namespace quarvex {

// The folder of the running executable, with its trailing separator, as the link `exeLink`
// (/proc/self/exe) tells it; without that link, the folder of `execfn`, the path the program was started
// by, when it is absolute. Nothing when neither tells: a relative path would be read against the current
// folder, which anyone may have chosen.
std::optional<std::string> executableFolder(const std::string& exeLink, const char* execfn);

// The folder of the running executable, with its trailing separator; the current folder when it cannot
// be found, as where file dialogs begin.
std::string programFolder();

// The path of the program's module `module`: in `folder`, the program's folder, as built; else in
// <folder>/../lib/quarvex/, as installed; where neither holds it, the path in `folder`, for the loader's
// message. Never a module in the current folder: one planted there would run with the rights of whoever
// starts the program. Throws FileError when the folder is unknown.
std::string modulePath(const std::string& module, const std::optional<std::string>& folder);

// The same in the running executable's folder.
std::string modulePath(const std::string& module);

} // namespace quarvex
