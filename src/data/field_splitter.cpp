/*
 * Walks along one line of text and hands out its fields one call at a time. Between calls p_ rests
 * at the start of the next field or at the line's end, blanks already skipped, so next() reads a
 * field and then consumes the blanks and at most one separator behind it. splitFields copies each
 * view into a string before the next call can overwrite it.
 */
#include "data/field_splitter.h"

namespace quarvex {

FieldSplitter::FieldSplitter(const char* begin, const char* end, char separator)
    : p_(begin), end_(end), separator_(separator), ownSeparator_(separator == '\t' ? '\t' : '\0') {
    skipBlanks();
}

bool FieldSplitter::next(std::string_view& field) {
    if (finalEmptyField_) {
        finalEmptyField_ = false;
        field = {};
        return true;
    }
    if (atFieldsEnd(p_))
        return false;

    if (*p_ == '"') {
        quoted_.clear();
        ++p_;
        while (!atFieldsEnd(p_)) {
            if (*p_ == '"') {
                if (p_ + 1 != end_ && p_[1] == '"') {
                    quoted_ += '"';
                    p_ += 2;
                    continue;
                }
                ++p_;
                break;
            }
            quoted_ += *p_++;
        }
        field = quoted_;
    } else {
        const char* start = p_;
        if (blanksSeparate()) {
            // The cast matters: as a signed char, a byte above 127 would be negative and end the
            // field like a blank.
            while (p_ != end_ && static_cast<unsigned char>(*p_) > 32 && *p_ != separator_)
                ++p_;
            field = std::string_view(start, static_cast<std::size_t>(p_ - start));
        } else {
            while (!atFieldsEnd(p_) && *p_ != separator_)
                ++p_;
            const char* last = p_;
            while (last != start && isBlank(last - 1))
                --last;
            field = std::string_view(start, static_cast<std::size_t>(last - start));
        }
    }

    skipBlanks();
    if (p_ != end_ && *p_ == separator_ && separator_ != ' ') {
        // So "a," gives "a" and then an empty field, though no characters are left for it.
        if (atFieldsEnd(p_ + 1))
            finalEmptyField_ = true;
        ++p_;
        skipBlanks();
    }
    return true;
}

std::vector<std::string> splitFields(std::string_view line, char separator) {
    FieldSplitter splitter(line, separator);
    std::vector<std::string> fields;
    std::string_view field;
    while (splitter.next(field))
        fields.emplace_back(field);
    return fields;
}

} // namespace quarvex
