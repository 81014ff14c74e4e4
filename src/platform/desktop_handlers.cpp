#include "platform/desktop_handlers.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <unistd.h>

namespace quarvex {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    while (!text.empty()) {
        const std::size_t end = text.find(separator);
        if (end != 0)
            parts.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return parts;
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The key-value pairs of each group of a desktop entry or a mimeapps.list: "[group]" lines, "key=value"
// lines, comments and blank lines. A key given twice in a group keeps its first value.
using KeyFile = std::map<std::string, std::map<std::string, std::string>, std::less<>>;

KeyFile readKeyFile(const fs::path& path) {
    KeyFile groups;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::map<std::string, std::string>* group = nullptr;
    while (std::getline(in, line)) {
        const std::string_view text = trimmed(line);
        if (text.empty() || text.front() == '#')
            continue;
        if (text.front() == '[' && text.back() == ']') {
            group = &groups[std::string(text.substr(1, text.size() - 2))];
            continue;
        }
        const std::size_t equals = text.find('=');
        if (group == nullptr || equals == std::string_view::npos)
            continue;
        group->emplace(std::string(trimmed(text.substr(0, equals))), std::string(trimmed(text.substr(equals + 1))));
    }
    return groups;
}

std::string valueOf(const KeyFile& file, std::string_view group, const std::string& key) {
    const auto found = file.find(group);
    if (found == file.end())
        return {};
    const auto value = found->second.find(key);
    return value == found->second.end() ? std::string() : value->second;
}

// A desktop entry's string value with its escapes undone: \s, \n, \t, \r and \\. Any other backslash is
// kept for the Exec line's quoting, which reads "\"" and "\$" itself.
std::string unescaped(std::string_view value) {
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char next = i + 1 < value.size() ? value[i + 1] : '\0';
        const std::size_t code = value[i] == '\\' ? std::string_view("sntr\\").find(next) : std::string_view::npos;
        if (code == std::string_view::npos) {
            text += value[i];
            continue;
        }
        text += " \n\t\r\\"[code];
        ++i;
    }
    return text;
}

// The Exec line's words: blanks separate them outside double quotes; inside them a backslash keeps the '"',
// '`', '$' or '\' after it. A line whose quote is never closed gives no command.
std::vector<std::string> execWords(std::string_view exec) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (quoted) {
            if (c == '"')
                quoted = false;
            else if (c == '\\' && i + 1 < exec.size() &&
                     std::string_view("\"`$\\").find(exec[i + 1]) != std::string_view::npos)
                word += exec[++i];
            else
                word += c;
        } else if (c == '"') {
            quoted = true;
            inWord = true;
        } else if (c == ' ' || c == '\t') {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted)
        return {};
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

bool isExecutable(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error) && access(path.c_str(), X_OK) == 0;
}

bool commandInstalled(const std::string& command, const std::vector<std::string>& path) {
    if (command.find('/') != std::string::npos)
        return isExecutable(command);
    return std::any_of(path.begin(), path.end(),
                       [&](const std::string& folder) { return isExecutable(fs::path(folder) / command); });
}

struct DesktopEntry {
    DesktopHandler handler;
    std::vector<std::string> types;
};

std::optional<DesktopEntry> readEntry(const fs::path& file, std::string id, const DesktopFolders& folders) {
    const KeyFile keys = readKeyFile(file);
    constexpr std::string_view kGroup = "Desktop Entry";
    // A program that runs in a terminal would have none to show in, started from the window.
    if (valueOf(keys, kGroup, "Type") != "Application" || valueOf(keys, kGroup, "Hidden") == "true" ||
        valueOf(keys, kGroup, "Terminal") == "true")
        return std::nullopt;
    const std::string tryExec = unescaped(valueOf(keys, kGroup, "TryExec"));
    if (!tryExec.empty() && !commandInstalled(tryExec, folders.path))
        return std::nullopt;
    std::vector<std::string> command = execWords(unescaped(valueOf(keys, kGroup, "Exec")));
    if (command.empty())
        return std::nullopt;
    return DesktopEntry{{std::move(id), std::move(command)}, split(valueOf(keys, kGroup, "MimeType"), ';')};
}

// The entries installed under the data folders by desktop file ID, each from the most preferred folder that
// has it, and the IDs in the order the entries' own MimeType keys are taken: by folder, then by name.
struct InstalledEntries {
    std::map<std::string, DesktopEntry, std::less<>> byId;
    std::vector<std::string> order;
};

InstalledEntries installedEntries(const DesktopFolders& folders) {
    InstalledEntries installed;
    for (const std::string& data : folders.data) {
        const fs::path applications = fs::path(data) / "applications";
        std::error_code error;
        std::vector<std::pair<std::string, fs::path>> found;
        for (auto it =
                 fs::recursive_directory_iterator(applications, fs::directory_options::skip_permission_denied, error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            std::error_code unreadable; // an entry that cannot be looked at is passed over, not the folder
            if (it->path().extension() != ".desktop" || !it->is_regular_file(unreadable))
                continue;
            // The ID is the path below applications/ with '-' for each folder step.
            std::string id = it->path().lexically_relative(applications).generic_string();
            std::replace(id.begin(), id.end(), '/', '-');
            found.emplace_back(std::move(id), it->path());
        }
        std::sort(found.begin(), found.end());
        for (auto& [id, file] : found) {
            if (installed.byId.contains(id))
                continue;
            // An entry that is hidden or not installed hides those of the same ID in folders after it.
            std::optional<DesktopEntry> entry = readEntry(file, id, folders);
            installed.order.push_back(id);
            if (entry)
                installed.byId.emplace(id, std::move(*entry));
            else
                installed.byId.emplace(id, DesktopEntry{});
        }
    }
    return installed;
}

// The mimeapps.list files, most preferred first: per folder, each desktop's own list, then the common one.
std::vector<fs::path> mimeAppsLists(const DesktopFolders& folders) {
    std::vector<fs::path> lists;
    const auto add = [&](const fs::path& folder) {
        for (const std::string& desktop : folders.desktops)
            lists.push_back(folder / (desktop + "-mimeapps.list"));
        lists.push_back(folder / "mimeapps.list");
    };
    for (const std::string& config : folders.config)
        add(config);
    for (const std::string& data : folders.data)
        add(fs::path(data) / "applications");
    return lists;
}

std::vector<std::string> folderList(const EnvironmentLookup& lookup, const char* name, const std::string& fallback) {
    const char* value = lookup(name);
    std::vector<std::string> folders = split(value != nullptr && *value != '\0' ? value : fallback, ':');
    // Only absolute folders count there; a relative one would be read against the current folder.
    std::erase_if(folders, [](const std::string& folder) { return folder.front() != '/'; });
    return folders;
}

std::string percentEncoded(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || std::string_view("/-._~").find(c) != std::string_view::npos) {
            url += c;
        } else {
            url += '%';
            url += kHex[byte >> 4];
            url += kHex[byte & 15];
        }
    }
    return url;
}

// The file name of the program a command starts, past an "env" with its settings and flags: "tool" for
// "/usr/bin/tool %f" and for "env LANG=C tool %f".
std::string commandProgramName(const std::vector<std::string>& command) {
    std::size_t at = 0;
    if (!command.empty() && fs::path(command[0]).filename() == "env") {
        for (at = 1;
             at < command.size() && (command[at].find('=') != std::string::npos || command[at].starts_with('-'));
             ++at) {
        }
    }
    return at < command.size() ? fs::path(command[at]).filename().string() : std::string();
}

} // namespace

DesktopFolders desktopFolders(const EnvironmentLookup& lookup) {
    const char* home = lookup("HOME");
    const std::string homeFolder = home != nullptr && *home == '/' ? home : "";
    DesktopFolders folders;
    folders.config = folderList(lookup, "XDG_CONFIG_HOME", homeFolder.empty() ? "" : homeFolder + "/.config");
    for (std::string& folder : folderList(lookup, "XDG_CONFIG_DIRS", "/etc/xdg"))
        folders.config.push_back(std::move(folder));
    folders.data = folderList(lookup, "XDG_DATA_HOME", homeFolder.empty() ? "" : homeFolder + "/.local/share");
    for (std::string& folder : folderList(lookup, "XDG_DATA_DIRS", "/usr/local/share/:/usr/share/"))
        folders.data.push_back(std::move(folder));
    const char* desktops = lookup("XDG_CURRENT_DESKTOP");
    for (std::string desktop : split(desktops != nullptr ? desktops : "", ':')) {
        std::transform(desktop.begin(), desktop.end(), desktop.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        folders.desktops.push_back(std::move(desktop));
    }
    const char* path = lookup("PATH");
    folders.path = split(path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin", ':');
    return folders;
}

std::vector<DesktopHandler> desktopHandlers(const std::vector<std::string>& types, const DesktopFolders& folders,
                                            const OwnProgram& own) {
    const InstalledEntries installed = installedEntries(folders);
    std::vector<std::string> defaults;
    std::vector<std::string> added;
    std::set<std::string, std::less<>> removed;
    const auto idsOf = [&](const KeyFile& list, std::string_view group) {
        std::vector<std::string> ids;
        for (const std::string& type : types) {
            for (std::string& id : split(valueOf(list, group, type), ';'))
                ids.push_back(std::move(id));
        }
        return ids;
    };
    for (const fs::path& path : mimeAppsLists(folders)) {
        const KeyFile list = readKeyFile(path);
        // A removal holds for the associations of this list and of those less preferred.
        for (std::string& id : idsOf(list, "Removed Associations"))
            removed.insert(std::move(id));
        for (std::string& id : idsOf(list, "Default Applications"))
            defaults.push_back(std::move(id));
        for (std::string& id : idsOf(list, "Added Associations")) {
            if (!removed.contains(id))
                added.push_back(std::move(id));
        }
    }
    std::vector<std::string> ids = std::move(defaults);
    ids.insert(ids.end(), added.begin(), added.end());
    for (const std::string& id : installed.order) {
        const std::vector<std::string>& own = installed.byId.at(id).types;
        const bool names = std::any_of(types.begin(), types.end(), [&](const std::string& type) {
            return std::find(own.begin(), own.end(), type) != own.end();
        });
        if (names && !removed.contains(id))
            ids.push_back(id);
    }
    std::vector<DesktopHandler> handlers;
    std::set<std::string, std::less<>> taken;
    for (const std::string& id : ids) {
        const auto entry = installed.byId.find(id);
        if (entry == installed.byId.end() || entry->second.handler.command.empty() || id == own.entryId ||
            commandProgramName(entry->second.handler.command) == own.command || !taken.insert(id).second)
            continue;
        handlers.push_back(entry->second.handler);
    }
    return handlers;
}

std::vector<std::string> handlerCommand(const DesktopHandler& handler, const std::string& path) {
    std::vector<std::string> command;
    bool takesFile = false;
    for (const std::string& word : handler.command) {
        std::string expanded;
        bool codeOnly = true;
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (word[i] != '%' || i + 1 == word.size()) {
                expanded += word[i];
                codeOnly = false;
                continue;
            }
            const char code = word[++i];
            if (code == 'f' || code == 'F') {
                expanded += path;
                takesFile = true;
            } else if (code == 'u' || code == 'U') {
                expanded += "file://" + percentEncoded(path);
                takesFile = true;
            } else if (code == '%') {
                expanded += '%';
                codeOnly = false;
            }
            // The icon, name, location and deprecated codes give nothing here.
        }
        if (!expanded.empty() || !codeOnly)
            command.push_back(std::move(expanded));
    }
    if (!takesFile && !command.empty())
        command.push_back(path);
    return command;
}

} // namespace quarvex
