#pragma once

#include <QString>
#include <QTextDocument>

#include <string>

namespace quarvex {

// Our texts are UTF-8 throughout; the toolkit's are QString. For a place that shows text only as text: a
// table's cell, a window's title, a painter's drawText, a box or label set to plain text.
inline QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// A text of ours for a place that may lay it out as rich text: a chart's title, axis title or legend, which
// the charts always take as rich text, and a tooltip, which takes a text that looks like markup as rich
// text. Escaped, so that a unit, a name or a path such as "<img src=/dev/zero>" is drawn as typed and
// loads nothing; and where the escaped text would not look like markup to a tooltip (an "&" alone, a "<"
// only after the first line), marked as rich text, so that every such place reads the escapes alike.
inline QString plainText(const std::string& text) {
    const QString typed = qs(text);
    const QString escaped = typed.toHtmlEscaped();
    if (escaped == typed || Qt::mightBeRichText(escaped))
        return escaped;
    return QStringLiteral("<qt>") + escaped + QStringLiteral("</qt>");
}

} // namespace quarvex
