#pragma once

#include <QString>

#include <string>

namespace quarvex {

// Our texts are UTF-8 throughout; the toolkit's are QString.
inline QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace quarvex
