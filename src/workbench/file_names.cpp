/*
 * Takes paths apart as plain text, without touching the file system. Only '/' separates folders,
 * and a name's last dot starts its extension.
 */
#include "workbench/file_names.h"

#include <cctype>

namespace quarvex {

std::string fileStem(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    // The folder goes first so that its dots do not count: "runs.v2/wall" gives "wall", while
    // "a/wall.tar.csv" gives "wall.tar" and ".csv" an empty stem.
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::optional<std::string> pictureFormatFor(const std::string& path) {
    const std::string name = path.substr(folderOf(path).size());
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos)
        return std::nullopt;
    std::string extension = name.substr(dot + 1);
    // tolower is undefined for a negative char, which a byte of a UTF-8 name can be, hence the
    // cast.
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == "png")
        return "PNG";
    if (extension == "jpg" || extension == "jpeg")
        return "JPEG";
    if (extension == "bmp")
        return "BMP";
    if (extension == "svg")
        return "SVG";
    if (extension == "pdf")
        return "PDF";
    return std::nullopt;
}

} // namespace quarvex
