/*
 * Checks how the displacement and load columns of a record are picked from its header. Whole texts
 * go through readLaidOutText without any choice made beforehand, and the columns, their units and
 * the flag for a header that tells nothing are compared. Two further tests try the word rules
 * alone: unitKind on units, namesDisplacement and namesLoad on column names. Letters outside ASCII
 * are mostly spelled as UTF-8 bytes.
 */
#include "data/header_words.h"
#include "data/record_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace quarvex {
namespace {

struct HeaderColumnsCase {
    const char* name;
    std::string text;
    // Field numbers from 1, displacement before load whatever their order in the file: "Kraft
    // [kN];Weg [mm]" gives {2, 1}.
    RecordColumns columns;
    // Displacement unit, then load unit, spelled as in the header: "KN" keeps its capitals. Both
    // are empty where the header gives none.
    RecordUnits units;
    // True only if the header tells neither column. One named column is enough for false, as in
    // "displacement alone".
    bool unnamed;
};

void PrintTo(const HeaderColumnsCase& c, std::ostream* out) {
    *out << c.name;
}

class HeaderColumnsTest : public testing::TestWithParam<HeaderColumnsCase> {};

// Left to the file, the columns are what the header's units say, then what its names say, in the
// languages labs write in; a header that says neither gives fields 1 and 2, and says so.
TEST_P(HeaderColumnsTest, ChoosesByUnitsThenNames) {
    const HeaderColumnsCase& c = GetParam();
    const LaidOutRecord read = readLaidOutText(c.text, {});
    EXPECT_EQ(read.layout.layout.columns, c.columns);
    EXPECT_EQ(read.layout.units, c.units);
    EXPECT_EQ(read.layout.columnsUnnamed, c.unnamed);
    // Each text ends in two rows of numbers. Both must come through, so the header rows above
    // them, up to three, neither turn into points nor cost the first one.
    EXPECT_EQ(read.record.points.size(), 2u);
}

// Records with semicolons write decimal commas and records with commas write decimal points. The
// call passes neither, so a wrong guess at the separators would show in the columns or in the
// number of points. In the last case only field 2 is named, and the load falls to field 1, the
// only other one.
INSTANTIATE_TEST_SUITE_P(
    Headers, HeaderColumnsTest,
    testing::Values(
        HeaderColumnsCase{"German", "Zeit;Weg [mm];Kraft [kN]\n0;0,5;1,25\n1;1,5;10,25\n", {2, 3}, {"mm", "kN"}, false},
        HeaderColumnsCase{"French",
                          "Temps;D\xC3\xA9placement (mm);Effort (kN)\n0;0,5;1,25\n1;1,5;10,25\n",
                          {2, 3},
                          {"mm", "kN"},
                          false},
        HeaderColumnsCase{"Chinese",
                          "\xE6\x97\xB6\xE9\x97\xB4,\xE4\xBD\x8D\xE7\xA7\xBB(mm),\xE8\x8D\xB7\xE8\xBD\xBD(kN)\n"
                          "0,0.5,1.25\n1,1.5,10.25\n",
                          {2, 3},
                          {"mm", "kN"},
                          false},
        HeaderColumnsCase{"instrument names",
                          "Time,LVDT1 [mm],Load cell [kN]\n0,0.5,1.25\n1,1.5,10.25\n",
                          {2, 3},
                          {"mm", "kN"},
                          false},
        HeaderColumnsCase{"names nothing", "a,b,c\n0,0.5,1.25\n1,1.5,10.25\n", {1, 2}, {"", ""}, true},
        // The units say it where the names are a logger's channels.
        HeaderColumnsCase{"units row", "CH1,CH2,CH3\ns,KN,mm\n0,0.5,1.25\n1,1.5,10.25\n", {3, 2}, {"mm", "KN"}, false},
        HeaderColumnsCase{
            "German units row", "Zeit;Weg;Kraft\ns;mm;kN\n0;0,5;1,25\n1;1,5;10,25\n", {2, 3}, {"mm", "kN"}, false},
        // Two lengths: the first is the displacement, the second an instrument beside it.
        HeaderColumnsCase{"two length columns",
                          "Time [s],LVDT 1 [mm],LVDT 2 [mm],Force [kN]\n0,0.5,0.6,1.25\n1,1.5,1.6,10.25\n",
                          {2, 4},
                          {"mm", "kN"},
                          false},
        // The units row lies below the names, which lie below a logger's channels.
        HeaderColumnsCase{"units below names below channels",
                          "CH1;CH2\nWeg;Kraft\nmm;kN\n0,5;1,25\n1,5;10,25\n",
                          {1, 2},
                          {"mm", "kN"},
                          false},
        HeaderColumnsCase{"load first", "Kraft [kN];Weg [mm]\n0,5;1,25\n1,5;10,25\n", {2, 1}, {"mm", "kN"}, false},
        HeaderColumnsCase{"inches and kips",
                          "Cycle,Load (kips),Deflection (in)\n0,0.5,1.25\n1,1.5,10.25\n",
                          {3, 2},
                          {"in", "kips"},
                          false},
        // A unit goes before a name: the time in millimetres per second is no displacement.
        HeaderColumnsCase{"unit and name",
                          "Stroke rate [mm/s],Stroke [mm],Force [N]\n0,0.5,1.25\n1,1.5,10.25\n",
                          {2, 3},
                          {"mm", "N"},
                          false},
        HeaderColumnsCase{"names alone", "Time,Displacement,Load\n0,0.5,1.25\n1,1.5,10.25\n", {2, 3}, {"", ""}, false},
        HeaderColumnsCase{"displacement alone", "Time,Verschiebung\n0,0.5\n1,1.5\n", {2, 1}, {"", ""}, false}));

// A unit has to match as a whole: "mm/s" and "kN·m" begin with a known unit but measure something
// else, so they are None. Micro has two code points that look alike, the micro sign (C2 B5) and
// the Greek letter mu (CE BC), and files may hold either, so both must give a length.
TEST(HeaderWords, TellUnitsInAnyLetterCase) {
    const struct {
        const char* unit;
        UnitKind kind;
    } cases[] = {{"mm", UnitKind::Length},        {"MM", UnitKind::Length}, {"in", UnitKind::Length},
                 {"inch", UnitKind::Length},      {"ft", UnitKind::Length}, {"\xC2\xB5m", UnitKind::Length},
                 {"\xCE\xBCm", UnitKind::Length}, {"um", UnitKind::Length}, {"cm", UnitKind::Length},
                 {"m", UnitKind::Length},         {"N", UnitKind::Force},   {"kN", UnitKind::Force},
                 {"KN", UnitKind::Force},         {"MN", UnitKind::Force},  {"lbf", UnitKind::Force},
                 {"lb", UnitKind::Force},         {"kip", UnitKind::Force}, {"kips", UnitKind::Force},
                 {"kgf", UnitKind::Force},        {"tf", UnitKind::Force},  {"s", UnitKind::None},
                 {"mm/s", UnitKind::None},        {"kN·m", UnitKind::None}, {"", UnitKind::None}};
    for (const auto& c : cases)
        EXPECT_EQ(unitKind(c.unit), c.kind) << c.unit;
}

// A word counts where it stands alone or begins a longer one: "Wegaufnehmer" matches, "Unweg" and
// "Overload" do not. Letter case is ignored beyond ASCII too, as the capital É shows. One name may
// answer to both questions, so neither test excludes the other. The literal broken after \xA7 must
// stay in two pieces, because the "a" that follows would be read as one more hex digit.
TEST(HeaderWords, MatchWholeWordsAndWordStartsOnly) {
    const struct {
        const char* name;
        bool displacement;
        bool load;
    } cases[] = {
        {"Displacement (mm)", true, false},
        {"Lead Actuator Displacment", true, false},
        {"D\xC3\x89PLACEMENT", true, false},
        {"Weg", true, false},
        {"Wegaufnehmer 2", true, false},
        {"Kraftmessdose", false, true},
        {"for\xC3\xA7"
         "a",
         false, true},
        {"\xE5\x8A\x9B (kN)", false, true},
        {"\xE8\x8D\xB7\xE9\x87\x8D", false, true},
        {"\xE5\xA4\x89\xE4\xBD\x8D", true, false},
        // Stress (应力) ends in the character for force, inside the word.
        {"\xE5\xBA\x94\xE5\x8A\x9B", false, false},
        {"\xE5\xBA\x94\xE5\x8A\x9B (MPa)", false, false},
        {"Load-point displacement", true, true},
        {"Overload", false, false},
        {"Unweg", false, false},
        {"Time", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(namesDisplacement(c.name), c.displacement) << c.name;
        EXPECT_EQ(namesLoad(c.name), c.load) << c.name;
    }
}

} // namespace
} // namespace quarvex
