/*
 * Works out part names as plain text, without looking into the zip. Both functions rest on
 * folderOf: one joins a relative target to the source's folder and then resolves the path segment
 * by segment, the other splits a part into folder and name.
 */
#include "data/package_part_names.h"

#include <algorithm>
#include <vector>

namespace quarvex {

namespace {

// Keeps the trailing slash ("xl/workbook.xml" gives "xl/") and gives "" for a part at the root, so
// callers join names to it as it is.
std::string_view folderOf(std::string_view part) {
    const std::size_t slash = part.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : part.substr(0, slash + 1);
}

} // namespace

std::optional<std::string> resolvePartTarget(std::string_view source, std::string_view target) {
    std::string path;
    if (target.starts_with('/'))
        path = target.substr(1);
    else
        path = std::string(folderOf(source)) + std::string(target);
    std::vector<std::string_view> segments;
    const std::string_view whole(path);
    std::size_t start = 0;
    // At start == size the last segment is empty and is skipped; slash + 1 then passes the end and
    // stops the loop.
    while (start <= whole.size()) {
        const std::size_t slash = std::min(whole.find('/', start), whole.size());
        const std::string_view segment = whole.substr(start, slash - start);
        if (segment == "..") {
            // Nothing is left to climb out of: "../../a.xml" from "xl/workbook.xml" drops "xl",
            // then fails here.
            if (segments.empty())
                return std::nullopt;
            segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = slash + 1;
    }
    // A target ending in a slash, ".", or ".." names a folder, not a part.
    const std::size_t lastSlash = whole.rfind('/');
    const std::string_view last = lastSlash == std::string_view::npos ? whole : whole.substr(lastSlash + 1);
    if (segments.empty() || last.empty() || last == "." || last == "..")
        return std::nullopt;
    std::string resolved;
    for (const std::string_view segment : segments) {
        if (!resolved.empty())
            resolved += '/';
        resolved += segment;
    }
    return resolved;
}

std::string relationshipsPart(std::string_view part) {
    const std::string_view folder = folderOf(part);
    return std::string(folder) + "_rels/" + std::string(part.substr(folder.size())) + ".rels";
}

} // namespace quarvex
