/*
 * Tells from the text of a header what kind of unit a column has and whether its name speaks of
 * displacement or load. Both questions go through folded(), which brings the text to the lower
 * case the tables are written in. A unit must then equal a table entry as a whole, while a name
 * only needs an entry at the start of one of its words.
 */
#include "data/header_words.h"

#include <algorithm>
#include <array>
#include <string>

namespace quarvex {

namespace {

// Entries here and in the tables below must be written as folded() leaves them, in lower case, or
// nothing would match them. The array size has to follow the number of entries: a spare place
// would hold an empty view, which equals an empty unit and counts as the start of any word.
constexpr std::array<std::string_view, 9> kLengthUnits = {"mm", "cm",        "m",         "in", "inch",
                                                          "ft", "\xC2\xB5m", "\xCE\xBCm", "um"};
constexpr std::array<std::string_view, 9> kForceUnits = {"n", "kn", "mn", "lbf", "lb", "kip", "kips", "kgf", "tf"};

constexpr std::array<std::string_view, 19> kDisplacementWords = {"disp",
                                                                 "displacement",
                                                                 "deflection",
                                                                 "deformation",
                                                                 "drift",
                                                                 "slip",
                                                                 "stroke",
                                                                 "weg",
                                                                 "verschiebung",
                                                                 "verformung",
                                                                 "durchbiegung",
                                                                 "d\xC3\xA9placement",
                                                                 "deplacement",
                                                                 "spostamento",
                                                                 "desplazamiento",
                                                                 "deslocamento",
                                                                 "\xE4\xBD\x8D\xE7\xA7\xBB",
                                                                 "\xE5\x8F\x98\xE5\xBD\xA2",
                                                                 "\xE5\xA4\x89\xE4\xBD\x8D"};
// One entry is split into two literals before its final "a" because a hex escape takes in every
// hex digit that follows it, and "a" is one.
constexpr std::array<std::string_view, 15> kLoadWords = {"force",
                                                         "load",
                                                         "kraft",
                                                         "last",
                                                         "charge",
                                                         "effort",
                                                         "forza",
                                                         "carico",
                                                         "fuerza",
                                                         "carga",
                                                         "for\xC3\xA7"
                                                         "a",
                                                         "\xE8\x8D\xB7\xE8\xBD\xBD",
                                                         "\xE8\xBD\xBD\xE8\x8D\xB7",
                                                         "\xE5\x8A\x9B",
                                                         "\xE8\x8D\xB7\xE9\x87\x8D"};

// Lower case for ASCII and for the Latin-1 capitals in UTF-8 ("É" as "é"), which the words above hold.
std::string folded(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c - 'A' + 'a');
        } else if (c == 0xC3 && i + 1 < out.size()) {
            const auto next = static_cast<unsigned char>(out[i + 1]);
            // The small letter lies 0x20 higher in the second byte: É, C3 89, becomes C3 A9. The
            // text keeps its length.
            if (next >= 0x80 && next <= 0x9E && next != 0x97) // À to Þ, but not ×
                out[i + 1] = static_cast<char>(next + 0x20);
            // Steps over the second byte, which belongs to the character just handled.
            ++i;
        }
    }
    return out;
}

// A letter or digit of a word: ASCII ones, and every byte of a character beyond ASCII, so that
// "Déplacement" is one word. A word written without spaces between words (Chinese, Japanese) begins at
// the start of the name or after a bracket, blank or other sign.
bool inWord(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c >= 0x80;
}

template <std::size_t N> bool holdsWordStart(std::string_view name, const std::array<std::string_view, N>& words) {
    const std::string text = folded(name);
    for (std::size_t at = 0; at < text.size(); ++at) {
        // "Overload" holds no load word, as its "load" follows a letter, while "Max_load" does,
        // since "_" is not part of a word.
        if (at > 0 && inWord(static_cast<unsigned char>(text[at - 1])))
            continue;
        const std::string_view rest = std::string_view(text).substr(at);
        // An entry that begins another, as "disp" begins "displacement", changes nothing: the
        // question is whether some entry matches, not which.
        if (std::any_of(words.begin(), words.end(), [&](std::string_view word) { return rest.starts_with(word); }))
            return true;
    }
    return false;
}

} // namespace

// The whole text has to match, so "kN/m", or "mm" with a blank before it, gives None. No entry
// stands in both tables, so the order of the two searches does not matter.
UnitKind unitKind(std::string_view unit) {
    const std::string text = folded(unit);
    if (std::find(kLengthUnits.begin(), kLengthUnits.end(), text) != kLengthUnits.end())
        return UnitKind::Length;
    if (std::find(kForceUnits.begin(), kForceUnits.end(), text) != kForceUnits.end())
        return UnitKind::Force;
    return UnitKind::None;
}

// Answered independently of namesLoad: a name such as "Load-displacement" gets a yes from both.
bool namesDisplacement(std::string_view name) {
    return holdsWordStart(name, kDisplacementWords);
}

bool namesLoad(std::string_view name) {
    return holdsWordStart(name, kLoadWords);
}

} // namespace quarvex
