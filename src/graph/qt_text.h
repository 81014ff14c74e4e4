#pragma once

#include <QString>

#include <string>

namespace quarvex {

// Our texts are UTF-8 throughout; the toolkit's are QString.
inline QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// A text of ours for a chart's title, axis title or legend, which the charts lay out as rich text: escaped,
// so that a unit or a name such as "<h1>mm" is drawn as typed and loads nothing.
inline QString chartText(const std::string& text) {
    return qs(text).toHtmlEscaped();
}

} // namespace quarvex
