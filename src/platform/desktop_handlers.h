#pragma once

#include "platform/environment_lookup.h"

#include <string>
#include <string_view>
#include <vector>

// The programs the desktop offers for a kind of file, read from its own lists (the mimeapps.list files and
// the installed desktop entries, where the freedesktop.org base-directory and MIME conventions place
// them), so that the program can pick among them itself instead of leaving the choice to a desktop that
// may pick this very program.
namespace quarvex {

// Where the desktop keeps its lists, most preferred first.
struct DesktopFolders {
    std::vector<std::string> config;   // $XDG_CONFIG_HOME, then $XDG_CONFIG_DIRS
    std::vector<std::string> data;     // $XDG_DATA_HOME, then $XDG_DATA_DIRS
    std::vector<std::string> desktops; // $XDG_CURRENT_DESKTOP's names, in lower case
    std::vector<std::string> path;     // $PATH, where commands are looked for
};

// The folders as the environment names them, with the conventional defaults under $HOME and /usr.
DesktopFolders desktopFolders(const EnvironmentLookup& lookup);

// A program that opens a kind of file, from its desktop entry.
struct DesktopHandler {
    std::string id;                   // the entry's desktop file ID, "org.example.Sheets.desktop"
    std::vector<std::string> command; // the entry's Exec line as words, field codes still in them
};

// This program's own desktop entry and command: it never opens what it hands to another program.
struct OwnProgram {
    std::string_view entryId; // "org.example.Tool.desktop"
    std::string_view command; // the file name of its executable
};

// The installed programs for a file of the MIME type named by any of `types` (its name, then its aliases):
// the defaults the lists name first, then the associations they add, then every entry naming the type,
// less those the lists remove. Entries that are hidden, not applications, run in a terminal, or whose
// TryExec is not installed are left out, and so is `own`'s entry and any entry that starts its command
// (past an "env" and its settings); each program comes once.
std::vector<DesktopHandler> desktopHandlers(const std::vector<std::string>& types, const DesktopFolders& folders,
                                            const OwnProgram& own);

// The command that opens the file at the absolute `path` with the handler: its field codes replaced by the
// path or its file: URL, or the path added at the end where the entry takes no file. The words go to the
// program as they are, never through a shell.
std::vector<std::string> handlerCommand(const DesktopHandler& handler, const std::string& path);

} // namespace quarvex
