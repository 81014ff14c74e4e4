#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarvex {

// Splits one line of a data file into fields. Characters 1 to 32 and the comma separate fields; a run of
// them counts once, and blanks around a comma belong to it; two commas in a row enclose an empty field,
// and a comma that ends the line leaves a final empty field. A field that begins with a double quote runs
// to the closing quote, a doubled quote standing for one. The line ends at CR, LF, the end of the text, or
// at a NUL, after which nothing more is read.
//
// A test record may name another separator: ';' or a tab then separates alone, as the comma does above,
// blanks within a field belong to it and blanks around it are dropped; ' ' splits at runs of blanks
// alone, so that a comma is part of a field. ',' is the rule above.
class FieldSplitter {
public:
    FieldSplitter(const char* begin, const char* end, char separator = ',');
    explicit FieldSplitter(std::string_view line, char separator = ',')
        : FieldSplitter(line.data(), line.data() + line.size(), separator) {}

    // The next field, or false when the line has no more. The view stays valid until the next call.
    bool next(std::string_view& field);

    // Where splitting stopped; at the line's end once next() returned false.
    const char* position() const { return p_; }

private:
    bool atFieldsEnd(const char* p) const { return p == end_ || *p == '\r' || *p == '\n' || *p == '\0'; }
    bool isBlank(const char* p) const {
        const auto c = static_cast<unsigned char>(*p);
        return c >= 1 && c <= 32 && c != '\r' && c != '\n' && *p != ownSeparator_;
    }
    // Blanks end a field under the standard rule and in blank-separated records.
    bool blanksSeparate() const { return separator_ == ',' || separator_ == ' '; }
    void skipBlanks() {
        while (p_ != end_ && isBlank(p_))
            ++p_;
    }

    const char* p_;
    const char* end_;
    char separator_;
    char ownSeparator_; // a blank that separates on its own (the tab), else NUL
    bool finalEmptyField_ = false;
    std::string quoted_;
};

// Every field of the line, quotes removed.
std::vector<std::string> splitFields(std::string_view line, char separator = ',');

} // namespace quarvex
