/*
 * Finds the running executable's folder through its /proc link or, failing that, its start path,
 * and looks for modules there and then in the installed library folder. Folder strings end in "/",
 * so names are appended directly.
 */
#include "platform/program_folder.h"

#include "platform/errors.h"

#include <filesystem>
#include <sys/auxv.h>
#include <system_error>

namespace quarvex {

namespace {

std::optional<std::string> runningExecutableFolder() {
    return executableFolder("/proc/self/exe", reinterpret_cast<const char*>(::getauxval(AT_EXECFN)));
}

} // namespace

std::optional<std::string> executableFolder(const std::string& exeLink, const char* execfn) {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink(exeLink, error);
    if (error) {
        if (execfn == nullptr || execfn[0] != '/')
            return std::nullopt;
        // Where its links lead, as the link under /proc would have told.
        exe = std::filesystem::weakly_canonical(execfn, error);
        // On error the result is an empty path, so the absolute start path is used with its links
        // unresolved.
        if (error)
            exe = execfn;
    }
    // "/usr/bin/tool" gives "/usr/bin/", while "/tool" gives "/" rather than "//".
    return exe.parent_path().string() + (exe.parent_path() == "/" ? "" : "/");
}

std::string programFolder() {
    if (const auto folder = runningExecutableFolder())
        return *folder;
    // Only this function falls back to the current folder; modulePath throws instead.
    std::error_code error;
    return std::filesystem::current_path(error).string() + "/";
}

std::string modulePath(const std::string& module, const std::optional<std::string>& folder) {
    if (!folder)
        throw moduleFolderError(module);
    const std::string beside = *folder + module;
    std::error_code error;
    // With an error code, a failed lookup counts as absent instead of throwing.
    if (std::filesystem::exists(beside, error))
        return beside;
    // Folder "/opt/bin/" and module "m.so" give "/opt/lib/quarvex/m.so"; the ".." is removed from
    // the text alone, without reading links.
    const std::string installed =
        (std::filesystem::path(*folder) / "../lib/quarvex" / module).lexically_normal().string();
    return std::filesystem::exists(installed, error) ? installed : beside;
}

std::string modulePath(const std::string& module) {
    return modulePath(module, runningExecutableFolder());
}

} // namespace quarvex
