/*
 * Checks what is computed over a set of specimens and how that set is saved and opened again. The
 * statistics tests build specimens and results by hand as two lists matched by index, pass them to
 * seriesStatistics, and follow its groups into the CSV texts, the shown table, the notes and the
 * chart titles. The file tests write real files, run analyseSpecimen on them, or send a
 * SeriesDocument through seriesFileText and readSeriesFile. Saved paths depend on where the series
 * file lies, so the path given to seriesFileText has to be the one the text is then written to.
 */
#include "support/test_folder.h"
#include "support/workbook_maker.h"
#include "support/worked_example.h"
#include "workbench/series_file.h"
#include "workbench/series_shown_table.h"
#include "workbench/test_series.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace quarvex {
namespace {

// A specimen read by the standard import.
Specimen plain(const std::string& path, bool active = true) {
    // No record options are set, which is what makes the specimen a standard import; a test record
    // carries a RecordImport in that place.
    return {path, std::nullopt, active};
}

// The hand-made rows of standard imports are laid out by this list, and columnOf gives positions
// in it. Rows of test records are sized by summaryColumns(true) instead, so the two must not be
// mixed.
const std::vector<SummaryColumn> kPlainColumns = summaryColumns(false);

// Finds a column by its exact name. An unknown name is recorded as a failure and answered with 0,
// so the test runs on with the first column but cannot pass; a fatal assertion is not possible in
// a function that returns a value.
std::size_t columnOf(const std::string& name) {
    for (std::size_t i = 0; i < kPlainColumns.size(); ++i) {
        if (kPlainColumns[i].name == name)
            return i;
    }
    ADD_FAILURE() << name;
    return 0;
}

// A specimen analysed to its end whose table row holds the given cells and nothing else.
SpecimenResult resultWith(const std::vector<std::pair<std::string, std::string>>& cells, RecordUnits units = {}) {
    SpecimenResult result;
    // Without this mark the specimen counts as failed, and its cells are left out whatever they
    // hold.
    result.run.calculated = true;
    // Cells that are not named stay empty strings, which the statistics read as no value.
    result.row.cells.resize(kPlainColumns.size());
    result.row.units = std::move(units);
    for (const auto& [name, text] : cells)
        result.row.cells[columnOf(name)] = text;
    return result;
}

// Looks up one quantity's statistics in a group. The list of quantities holds column indices, and
// a group's statistics run parallel to that list, so the position q is the index to use, not the
// column. The result refers into the series passed in, which has to outlive it; there is nothing
// to refer to for an unknown quantity, hence the exception.
const QuantityStatistics& statisticsOf(const SeriesStatistics& series, const std::string& name, std::size_t group = 0) {
    const std::size_t column = columnOf(name);
    for (std::size_t q = 0; q < series.quantities.size(); ++q) {
        if (series.quantities[q] == column)
            return series.groups.at(group).statistics[q];
    }
    throw std::logic_error("no quantity " + name);
}

TEST(SeriesStatistics, LeaveOutFailedSwitchedOffAndEmptySpecimens) {
    const std::vector<Specimen> specimens = {plain("/a.csv"), plain("/b.csv"), plain("/c.csv"), plain("/failed.csv"),
                                             plain("/off.csv", false)};
    std::vector<SpecimenResult> results = {
        resultWith({{"peak load", "20"}, {"ultimate displacement", "5"}}),
        resultWith({{"peak load", "22"}, {"ultimate displacement", ""}}),
        resultWith({{"peak load", "18"}, {"ultimate displacement", "7"}}),
        // A file that stopped part-way: its cells are not results.
        resultWith({{"peak load", "1000"}, {"ultimate displacement", "1000"}}),
        resultWith({{"peak load", "1000"}, {"ultimate displacement", "1000"}}),
    };
    // The row keeps its cells, so this flag alone is what keeps the 1000 out of the mean.
    results[3].run.calculated = false;
    const SeriesStatistics series = seriesStatistics(specimens, results);
    ASSERT_EQ(series.groups.size(), 1u);
    EXPECT_FALSE(series.symmetric);

    // 20, 22, 18: mean 20, sd 2. The failed specimen counts as left out, the switched-off one not at all.
    const QuantityStatistics& peak = statisticsOf(series, "peak load");
    EXPECT_EQ(peak.n, 3u);
    EXPECT_EQ(peak.leftOut, 1u);
    EXPECT_DOUBLE_EQ(*peak.mean, 20.0);
    // The deviation divides by n - 1: the squares 0, 4 and 4 add up to 8, 8 / 2 = 4, and its root
    // is 2.
    EXPECT_DOUBLE_EQ(*peak.sd, 2.0);
    ASSERT_TRUE(peak.xkEn14358);

    // 5 and 7 only: too few for a characteristic value.
    const QuantityStatistics& ultimate = statisticsOf(series, "ultimate displacement");
    EXPECT_EQ(ultimate.n, 2u);
    // Two are left out here: the specimen whose cell is empty and the one that failed. The
    // switched-off one again does not count.
    EXPECT_EQ(ultimate.leftOut, 2u);
    EXPECT_DOUBLE_EQ(*ultimate.mean, 6.0);
    // Below three values the mean is still given, but the factor and the characteristic value stay
    // unset, and the note says why.
    EXPECT_FALSE(ultimate.kn);
    EXPECT_FALSE(ultimate.xkEn1990);
    EXPECT_EQ(ultimate.note, "fewer than 3 values");
}

TEST(SeriesStatistics, NameAUnitOnlyWhenTheSpecimensAgree) {
    const std::vector<Specimen> specimens = {plain("/a.csv"), plain("/b.csv")};
    const std::vector<SpecimenResult> agree = {resultWith({{"peak load", "1"}}, {"mm", "kN"}),
                                               resultWith({{"peak load", "2"}}, {"mm", "kN"})};
    const std::vector<SpecimenResult> differ = {resultWith({{"peak load", "1"}}, {"mm", "kN"}),
                                                resultWith({{"peak load", "2"}}, {"mm", "N"})};
    // The units run parallel to the quantities, as the statistics do, so the column is first
    // turned into its position among them. The question mark stands for a quantity not found and
    // matches no expected unit.
    const auto unitOf = [&](const std::vector<SpecimenResult>& results, const std::string& name) {
        const SeriesStatistics series = seriesStatistics(specimens, results);
        const std::size_t column = columnOf(name);
        for (std::size_t q = 0; q < series.quantities.size(); ++q) {
            if (series.quantities[q] == column)
                return series.groups[0].units[q];
        }
        return std::string("?");
    };
    EXPECT_EQ(unitOf(agree, "peak load"), "kN");
    EXPECT_EQ(unitOf(agree, "initial stiffness"), ""); // no specimen has a value
    EXPECT_EQ(unitOf(differ, "peak load"), "");

    // The chart of the envelopes names a unit on the same terms, axis by axis.
    const auto titlesOf = [&](const std::vector<SpecimenResult>& results) {
        // The chart is built from one group of the series, here the single group that standard
        // imports form.
        const SeriesStatistics series = seriesStatistics(specimens, results);
        const SeriesChartContent chart = seriesChartContent(specimens, results, series, series.groups[0]);
        return std::pair{chart.xTitle, chart.yTitle};
    };
    EXPECT_EQ(titlesOf(agree), (std::pair<std::string, std::string>{"Displacement (mm)", "Load (kN)"}));
    // The displacement units still agree, so that axis keeps its mm; the load axis alone loses its
    // unit.
    EXPECT_EQ(titlesOf(differ), (std::pair<std::string, std::string>{"Displacement (mm)", "Load"}));
}

TEST(SeriesStatistics, CountsAreNoQuantities) {
    // The list of quantities does not depend on values: a result without a single cell is enough
    // to get it. The specimen is given record options so that the columns of test records are
    // there too.
    const SeriesStatistics series = seriesStatistics(std::vector<Specimen>{{"/a.csv", RecordImport{}, true}},
                                                     std::vector<SpecimenResult>{SpecimenResult{}});
    std::vector<std::string> names;
    for (const std::size_t column : series.quantities)
        names.push_back(series.columns[column].name);
    EXPECT_EQ(names.front(), "peak load");
    // The record's energy and the work outside cycles follow the dissipated energy, past the count of
    // unresolved cycles between them; the notes are no quantity.
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[names.size() - 3], "dissipated_energy");
    EXPECT_EQ(names[names.size() - 2], "record_energy");
    EXPECT_EQ(names.back(), "work_outside_cycles");
    for (const char* count :
         {"header lines", "record points", "points", "cycles", "phases", "unresolved_cycles", "cyclic", "notes"})
        EXPECT_EQ(std::find(names.begin(), names.end(), count), names.end()) << count;
    EXPECT_NE(std::find(names.begin(), names.end(), "standards ultimate displacement"), names.end());
}

// One file in both directions: a statistics table per direction, the direction named in every output,
// and the two curves averaged into the symmetric envelope.
TEST(SeriesStatistics, TakeEachDirectionApartWhenBothOccur) {
    RecordImport positive;
    RecordImport negative;
    negative.direction = LoadingDirection::Negative;
    // Both entries name the same file, and the direction alone sets them apart. That pairing is
    // what the symmetric envelope is made from.
    const std::vector<Specimen> specimens = {{"/a.csv", positive, true}, {"/a.csv", negative, true}};
    std::vector<SpecimenResult> results(2);
    for (SpecimenResult& result : results) {
        result.run.calculated = true;
        // The cells stay empty, but the row needs its full width, and for specimens with record
        // options that is the width of summaryColumns(true).
        result.row.cells.resize(summaryColumns(true).size());
    }
    results[0].curve = {{0, 0}, {1, 10}, {2, 12}};
    results[1].curve = {{0, 0}, {0.5, 4}, {3, 14}};
    const SeriesStatistics series = seriesStatistics(specimens, results);
    ASSERT_TRUE(series.bothDirections());
    // The positive direction comes first. Members are indices into the specimens passed in, so the
    // results can be looked up with them as well.
    EXPECT_EQ(series.groups[0].members, std::vector<std::size_t>{0});
    EXPECT_EQ(series.groups[1].members, std::vector<std::size_t>{1});
    ASSERT_TRUE(series.symmetric);
    // The displacements of both curves are merged and end where the shorter curve does: 0, 0.5, 1
    // and 2, but not 3.
    ASSERT_EQ(series.symmetric->envelope.points.size(), 4u);
    // At displacement 2 the first curve has 12. The second runs from {0.5, 4} to {3, 14}, a slope
    // of 4, and so has 4 + 1.5 * 4 = 10; their mean is 11.
    EXPECT_DOUBLE_EQ(series.symmetric->envelope.points[3].mean, 11.0);

    EXPECT_EQ(statisticsCsv(series).substr(0, statisticsCsv(series).find("\r\n")),
              "direction,quantity,unit,n,left_out,mean,sd,cov,min,max,kn,xk_en1990,ks,xk_en14358,note");
    const std::string envelope = meanEnvelopeCsv(series);
    EXPECT_EQ(envelope.substr(0, envelope.find("\r\n")), "direction,displacement,mean,sd,n");
    // The two directions of one file make one specimen, so n is 1 and there is no deviation to
    // give: its cell stays empty between the commas.
    EXPECT_NE(envelope.find("\r\nsymmetric,2,11,,1\r\n"), std::string::npos) << envelope;
    // A statistic's row has its name in the first cell and the direction in the fifth.
    EXPECT_NE(seriesTableCsv(results, series).find("\r\nxk_en14358,,,,negative,"), std::string::npos);
}

TEST(SeriesStatistics, TableEndsInOneRowPerStatistic) {
    const std::vector<Specimen> specimens = {plain("/a.csv"), plain("/b.csv"), plain("/c.csv")};
    const std::vector<SpecimenResult> results = {resultWith({{"file", "/a.csv"}, {"peak load", "10"}}),
                                                 resultWith({{"file", "/b.csv"}, {"peak load", "12"}}),
                                                 resultWith({{"file", "/c.csv"}, {"peak load", "11"}})};
    const SeriesStatistics series = seriesStatistics(specimens, results);
    const std::string table = seriesTableCsv(results, series);
    std::vector<std::string> firstCells;
    std::vector<std::string> peakCells;
    const std::size_t peak = columnOf("peak load");
    // The search starts past the heading row and steps from one CR LF to the next. It relies on
    // the last row ending in CR LF too, since that is what brings from to the size of the table
    // and ends the loop.
    for (std::size_t from = table.find("\r\n") + 2; from < table.size();) {
        const std::size_t end = table.find("\r\n", from);
        const std::string line = table.substr(from, end - from);
        std::vector<std::string> cells;
        // Splitting at bare commas is enough because no cell in this table is quoted. An empty
        // cell gives an empty string, so the positions stay those of the columns.
        for (std::size_t at = 0;;) {
            const std::size_t comma = line.find(',', at);
            cells.push_back(line.substr(at, comma - at));
            if (comma == std::string::npos)
                break;
            at = comma + 1;
        }
        firstCells.push_back(cells.front());
        // The peak load is looked up by its column in the specimen rows and the statistic rows
        // alike, which holds as long as both have the same layout.
        peakCells.push_back(cells.at(peak));
        from = end + 2;
    }
    // Three specimens and eight statistics make eleven rows, so index 3 is n, 4 the mean, 5 the
    // deviation and 10 the last characteristic value.
    EXPECT_EQ(firstCells, (std::vector<std::string>{"/a.csv", "/b.csv", "/c.csv", "n", "mean", "sd", "cov", "min",
                                                    "max", "xk_en1990", "xk_en14358"}));
    // 10, 12, 11 as worked in the statistics' own tests; numbers as shortest texts.
    EXPECT_EQ(peakCells[3], "3");
    EXPECT_EQ(peakCells[4], "11");
    EXPECT_EQ(peakCells[5], "1");
    // Comparing the first nine characters leaves the last digits of the floating-point result
    // open.
    EXPECT_EQ(peakCells[10].substr(0, 9), "8.2321094");
}

// A value a note is about is no result to take the statistics of: it is left out, counted, and named with
// its note's code; the other quantities of that specimen still count.
TEST(SeriesStatistics, LeaveOutAValueWithANoteAndNameItsSpecimen) {
    const std::vector<Specimen> specimens = {plain("/lab/a.csv"), plain("/lab/cut.csv"), plain("/lab/c.csv"),
                                             plain("/lab/d.csv")};
    // The rows differ in the yield displacement alone. The peak load and both ductilities are the
    // same for all four, so their counts show which values a note has removed.
    const auto park = [](const char* dy) {
        return std::vector<std::pair<std::string, std::string>>{
            {"peak load", "10"}, {"park yield displacement", dy}, {"park ductility", "3"}, {"mean ductility", "3"}};
    };
    std::vector<SpecimenResult> results = {resultWith(park("2")), resultWith(park("-400")), resultWith(park("4")),
                                           resultWith(park("3"))};
    ResultsRecord cut;
    cut.MaxDisp = 2.5;
    cut.StiffnessValid = false;
    // The order is load, displacement, ductility. The displacement of -400 lies outside a curve
    // that ends at 2.5, which is what brings the note about.
    cut.park = {0.0, -400.0, 3.0, true, true};
    cut.mean = {0.0, -400.0, 3.0, true, true};
    results[1].notes = resultNotes(cut); // park: yieldOutsideCurve, and the mean with it
    // This note is about the yield and ductility values but not about the peak load, as the counts
    // below show.
    results[3].notes = {notCyclicNote("peaks", 2, NoteWording::CommandLine)};
    const SeriesStatistics series = seriesStatistics(specimens, results);

    const QuantityStatistics& dy = statisticsOf(series, "park yield displacement");
    EXPECT_EQ(dy.n, 2u);
    EXPECT_EQ(dy.leftOut, 2u);
    // Of 2, -400, 4 and 3 the second and fourth have a note, so 2 and 4 remain and their mean is
    // 3. With -400 kept in, it would be far below zero.
    EXPECT_EQ(dy.mean, 3.0);
    EXPECT_EQ(statisticsOf(series, "peak load").n, 4u); // no note is about the peak
    EXPECT_EQ(statisticsOf(series, "mean ductility").n, 2u);

    // Joins what the statistic itself has to say with the codes of the specimens left out, in the
    // order of the specimens. File names stand without their folder.
    const auto noteOf = [&](const std::string& name) {
        const std::size_t column = columnOf(name);
        for (std::size_t q = 0; q < series.quantities.size(); ++q) {
            if (series.quantities[q] == column)
                return statisticNote(series.groups[0], q);
        }
        return std::string("?");
    };
    EXPECT_EQ(noteOf("park yield displacement"), "fewer than 3 values; cut.csv: yieldOutsideCurve; d.csv: notCyclic");
    // The same specimen appears under another code here: its mean is flagged because a value that
    // goes into it is.
    EXPECT_EQ(noteOf("mean ductility"), "fewer than 3 values; cut.csv: meanOfFlagged; d.csv: notCyclic");
    EXPECT_EQ(noteOf("peak load"), "");
    // The note is the last cell of its row, so it is matched between a comma and the line end.
    EXPECT_NE(statisticsCsv(series).find(",fewer than 3 values; cut.csv: yieldOutsideCurve; d.csv: notCyclic\r\n"),
              std::string::npos)
        << statisticsCsv(series);

    // The series table shows the value as computed, marked.
    const ShownTable shown = seriesShownTable(specimens, results, series, series.groups[0], NumberFormat{"."});
    // The shown table has headings of its own, not the summary's column names, so columnOf cannot
    // be used to find the place.
    const auto heading = std::find(shown.headings.begin(), shown.headings.end(), "Dy R. Park");
    ASSERT_NE(heading, shown.headings.end());
    const auto at = static_cast<std::size_t>(heading - shown.headings.begin());
    EXPECT_EQ(shown.rows[0][at], "2");
    EXPECT_EQ(shown.rows[1][at], "-400 *");
    EXPECT_EQ(shown.rows[3][at], "3 *");
    ASSERT_GE(shown.notes.size(), 4u);
    EXPECT_EQ(shown.notes[1][at], results[1].notes[0].text);
    // A row's list of notes may be shorter than the row itself, so its size is checked before the
    // cell is read; a missing entry means no note.
    EXPECT_EQ(shown.notes[0].size() > at ? shown.notes[0][at] : std::string(), "");
    const std::vector<std::string> lines = seriesNoteLines(specimens, results, series, series.groups[0]);
    // One line explains the mark, two belong to cut.csv, for the yield point and for the mean, and
    // one belongs to d.csv. That is why d.csv is found at index 3.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Values marked * have a note and are left out of the statistics.");
    EXPECT_EQ(lines[1], "cut.csv: " + results[1].notes[0].text);
    EXPECT_EQ(lines[3], "d.csv: " + results[3].notes[0].text);
}

TEST(SeriesStatistics, SayWhenTheSpecimensUnitsDisagree) {
    const std::vector<Specimen> specimens = {plain("/a.csv"), plain("/b.csv"), plain("/c.csv")};
    const std::vector<SpecimenResult> results = {
        resultWith({{"peak load", "1.2"}, {"peak displacement", "3"}}, {"mm", "kN"}),
        resultWith({{"peak load", "1100"}, {"peak displacement", "4"}}, {"mm", "N"}),
        resultWith({{"peak load", "1.3"}, {"peak displacement", "5"}}, {"mm", "kN"})};
    const SeriesStatistics series = seriesStatistics(specimens, results);
    // The displacements are all in mm, so the load is the one unit to complain about. The text
    // names kN once although two specimens use it.
    ASSERT_EQ(series.groups[0].unitNotes.size(), 1u);
    EXPECT_EQ(series.groups[0].unitNotes[0].text,
              "Note: the specimens' load units disagree (kN, N): the peak load statistics mix them");
    EXPECT_EQ(series.groups[0].unitNotes[0].code, NoteCode::UnitsDisagree);
    // The statistics stand as computed, with the code beside them.
    EXPECT_EQ(statisticsOf(series, "peak load").n, 3u);
    // The unit cell is empty, n is 3 and none is left out: unlike a note on a single value, this
    // one removes nothing.
    EXPECT_NE(statisticsCsv(series).find("peak load,,3,0,"), std::string::npos);
    EXPECT_NE(statisticsCsv(series).find(",unitsDisagree\r\n"), std::string::npos);
    // A specimen without units names none that could disagree.
    const std::vector<SpecimenResult> unnamed = {resultWith({{"peak load", "1.2"}}, {"mm", "kN"}),
                                                 resultWith({{"peak load", "1.1"}}),
                                                 resultWith({{"peak load", "1.3"}})};
    // One named unit and two missing ones are not a disagreement.
    EXPECT_TRUE(seriesStatistics(specimens, unnamed).groups[0].unitNotes.empty());
}

// Gives each test a folder of its own and a way to put files into it, so that paths, digests and
// failures come from real files.
class SeriesFileTest : public testing::Test {
protected:
    std::string folder = testing_support::freshTestFolder();

    // Creates the folders on the way, so that a path such as sub/b.csv can be written directly,
    // and returns the path so that calls can be nested. Binary mode keeps size and digest those of
    // the text given. The temporary stream is closed at the end of its statement, before anything
    // reads the file.
    std::string write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(SeriesFileTest, AnalysesEachSpecimenAsItsFileAndNamesAFailure) {
    const std::string good = write(folder + "good.csv", testing_support::kWorkedExampleFile);
    const SpecimenResult result = analyseSpecimen(plain(good), {}, NumberFormat{"."}, folder);
    EXPECT_FALSE(result.failed());
    EXPECT_EQ(result.curve, testing_support::kWorkedExample);
    ASSERT_TRUE(result.digest);
    EXPECT_EQ(result.digest->size, testing_support::kWorkedExampleFile.size());
    EXPECT_EQ(result.row.cells[columnOf("peak load")], "20");

    const SpecimenResult missing = analyseSpecimen(plain(folder + "missing.csv"), {}, NumberFormat{"."}, folder);
    EXPECT_TRUE(missing.failed());
    // A failed specimen still has a row of full width with empty cells, so looking up a column in
    // it is valid.
    EXPECT_EQ(missing.row.cells[columnOf("peak load")], "");

    // A factor out of range stops Calculate: the specimen failed although its file was read.
    const SpecimenResult stopped =
        analyseSpecimen(plain(good), {std::nullopt, std::nullopt, "1.5"}, NumberFormat{"."}, folder);
    EXPECT_TRUE(stopped.failed());
}

TEST_F(SeriesFileTest, RoundTripsWithRelativeAndAbsolutePathsAndFindsChangedFiles) {
    // The path leaves the folder through \"..\", so this file lies outside the folder of the
    // series file. The test's name in it keeps it apart from the files of other tests.
    const std::string outside = testing_support::freshTestFolder() + "../" +
                                testing::UnitTest::GetInstance()->current_test_info()->name() + "-outside.csv";
    SeriesDocument document;
    document.factors = {"0.2", std::nullopt, "0.6"};
    // The options are filled in throughout, so that one lost on the way to the file and back shows
    // up in the comparisons below.
    RecordImport record;
    record.layout.columns = RecordColumns{2, 1};
    record.layout.headerLines = 2;
    record.layout.separator = FieldSeparator::Semicolon;
    record.layout.decimal = DecimalMark::Comma;
    record.layout.units = RecordUnits{"mm", "kN"};
    record.layout.sheet = "Sheet 2";
    record.envelope = EnvelopeKind::Peaks;
    record.direction = LoadingDirection::Negative;
    record.phases = {1.5, 7.25};
    const std::vector<std::string> paths = {write(folder + "a.csv", "one"), write(folder + "sub/b.csv", "two"),
                                            write(outside, "three")};
    // The three entries differ on purpose: a standard import beside the series file, a
    // switched-off test record in a subfolder, and a file outside the folder.
    document.specimens = {{plain(paths[0]), currentDigest(paths[0])},
                          {{paths[1], record, false}, currentDigest(paths[1])},
                          {plain(paths[2]), currentDigest(paths[2])}};
    const std::string seriesPath = folder + "series.qxseries";
    const std::string text = seriesFileText(document, seriesPath);
    write(seriesPath, text);
    EXPECT_NE(text.find("\"path\": \"a.csv\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"path\": \"sub/b.csv\""), std::string::npos) << text;
    // A file outside the series folder is saved with its absolute path, with the \"..\" already
    // resolved.
    const std::string absolute = std::filesystem::path(outside).lexically_normal().string();
    EXPECT_NE(text.find("\"path\": \"" + absolute + "\""), std::string::npos) << text;
    // SHA-256 of "one", in lowercase hex.
    EXPECT_NE(text.find("7692c3ad3540bb803c020b3aee66cd8887123234ea0c6e7143c0add73ff431ed"), std::string::npos);

    const SeriesDocument read = readSeriesFile(seriesPath);
    EXPECT_EQ(read.factors, document.factors);
    ASSERT_EQ(read.specimens.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Reading joins a relative path to the folder of the series file again, so a.csv comes
        // back as a full path.
        EXPECT_EQ(read.specimens[i].specimen.path, std::filesystem::path(paths[i]).lexically_normal().string());
        EXPECT_EQ(read.specimens[i].specimen.active, document.specimens[i].specimen.active);
        EXPECT_EQ(read.specimens[i].digest->sha256, document.specimens[i].digest->sha256);
    }
    ASSERT_TRUE(read.specimens[1].specimen.record);
    const RecordImport& back = *read.specimens[1].specimen.record;
    EXPECT_EQ(back.layout.columns, record.layout.columns);
    EXPECT_EQ(back.layout.headerLines, record.layout.headerLines);
    EXPECT_EQ(back.layout.separator, record.layout.separator);
    EXPECT_EQ(back.layout.decimal, record.layout.decimal);
    EXPECT_EQ(back.layout.units, record.layout.units);
    EXPECT_EQ(back.layout.sheet, record.layout.sheet);
    EXPECT_EQ(back.envelope, record.envelope);
    EXPECT_EQ(back.direction, record.direction);
    EXPECT_EQ(back.phases.reversalTolerance, 1.5);
    EXPECT_EQ(back.phases.phaseGrowth, 7.25);
    EXPECT_FALSE(read.specimens[0].specimen.record);
    // The digests of the files as an analysis would read them now; none for a file that cannot be read.
    const auto readNow = [&] {
        // The digests are matched to the saved specimens by position, so a file that cannot be
        // read has to keep its place as an empty entry.
        std::vector<std::optional<FileDigest>> digests;
        for (const SavedSpecimen& saved : read.specimens)
            digests.push_back(currentDigest(saved.specimen.path));
        return digests;
    };
    EXPECT_TRUE(changedFiles(read, readNow()).empty());

    // Same size, other bytes; and a file gone.
    write(paths[1], "TWO");
    std::filesystem::remove(paths[2]);
    // The changed file and the missing one are both named, in the order of the series; the
    // untouched first file is not.
    EXPECT_EQ(changedFiles(read, readNow()),
              (std::vector<std::string>{read.specimens[1].specimen.path, read.specimens[2].specimen.path}));
}

// A series file is input like a record: a value the command line would refuse stops its reading, named.
TEST_F(SeriesFileTest, RefusesARecordOptionOutsideItsRange) {
    SeriesDocument document;
    RecordImport record;
    record.layout.columns = RecordColumns{2, 1};
    record.layout.headerLines = 2;
    record.phases = {1.5, 7.25};
    document.specimens = {{{write(folder + "a.csv", "one"), record, true}, std::nullopt}};
    const std::string seriesPath = folder + "series.qxseries";
    const std::string good = seriesFileText(document, seriesPath);
    // Each case swaps one piece of a good file for a bad value and gives the part of the message
    // that must name it. The second number is 2^64 - 1, the largest unsigned 64-bit value.
    const struct {
        std::string from;
        std::string to;
        std::string said;
    } cases[] = {
        {"\"headerLines\": 2", "\"headerLines\": -1", "a specimen's header lines -1 lies outside 0 to 999999999"},
        {"\"headerLines\": 2", "\"headerLines\": 18446744073709551615",
         "a specimen's header lines 18446744073709551615 lies outside"},
        {"\"reversalTolerance\": 1.5", "\"reversalTolerance\": -0.5",
         "a specimen's reversal tolerance -0.5 is no percentage of 0 or more"},
        {"\"phaseGrowth\": 7.25", "\"phaseGrowth\": -3", "a specimen's phase growth -3 is no percentage"},
    };
    // The unchanged text has to be readable first; otherwise a refusal below could have another
    // cause than the value put in.
    EXPECT_NO_THROW(readSeriesFile(write(seriesPath, good)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        std::string text = good;
        // Were the text written differently, nothing would be replaced, and the case would test
        // nothing.
        ASSERT_NE(text.find(c.from), std::string::npos) << text;
        text.replace(text.find(c.from), c.from.size(), c.to);
        write(seriesPath, text);
        try {
            readSeriesFile(seriesPath);
            ADD_FAILURE() << "read";
        } catch (const FileError& error) {
            // The expected words may be a part of the message, which leaves room for more text
            // around them.
            EXPECT_NE(error.message().find(c.said), std::string::npos) << error.message();
        }
    }
    // Columns are numbered from 1.
    std::string text = good;
    const std::size_t columns = text.find("\"columns\"");
    ASSERT_NE(columns, std::string::npos);
    // The first 2 after the key is the displacement column of {2, 1}; it becomes 0, one below the
    // lowest number allowed.
    const std::size_t two = text.find('2', columns);
    text[two] = '0';
    write(seriesPath, text);
    EXPECT_THROW(readSeriesFile(seriesPath), FileError);
}

// An entry that does not say whether its specimen is switched on, as one written by hand, counts: a
// specimen is switched off only when its entry says so.
TEST_F(SeriesFileTest, AnEntryWithoutActiveIsReadAsActive) {
    SeriesDocument document;
    document.specimens = {{plain(write(folder + "a.csv", "one")), std::nullopt},
                          {plain(write(folder + "b.csv", "two"), false), std::nullopt}};
    const std::string seriesPath = folder + "series.qxseries";
    std::string text = seriesFileText(document, seriesPath);
    // The comma is part of the search text, so erasing it leaves valid JSON. The second specimen
    // is switched off and does not match, so one erasure removes the sole occurrence, as the check
    // after it confirms.
    const std::string active = "\"active\": true,";
    const std::size_t at = text.find(active);
    ASSERT_NE(at, std::string::npos) << text;
    text.erase(at, active.size());
    ASSERT_EQ(text.find(active), std::string::npos) << text;
    const SeriesDocument read = readSeriesFile(write(seriesPath, text));
    ASSERT_EQ(read.specimens.size(), 2u);
    EXPECT_TRUE(read.specimens[0].specimen.active);
    EXPECT_FALSE(read.specimens[1].specimen.active);
}

TEST_F(SeriesFileTest, RefusesWhatIsNoSeriesFile) {
    // The three fail at different depths: no JSON at all, JSON of another format, and the right
    // format and version with nothing after them.
    for (const std::string& text : {std::string("not json"), std::string("{\"format\": \"other\"}"),
                                    std::string("{\"format\": \"quarvex series\", \"version\": 1}")}) {
        SCOPED_TRACE(text);
        write(folder + "bad.qxseries", text);
        EXPECT_THROW(readSeriesFile(folder + "bad.qxseries"), FileError);
    }
    // A file that is not there is reported with the same exception type as one that cannot be
    // understood.
    EXPECT_THROW(readSeriesFile(folder + "missing.qxseries"), FileError);
}

// The report's title counts each file once, whatever the directions it is analysed in, and names the
// directions where test records give them.
TEST(SeriesTitle, CountsFilesAndNamesTheirDirections) {
    const auto record = [](const std::string& path, LoadingDirection direction) {
        RecordImport import;
        import.direction = direction;
        return Specimen{path, import, true};
    };
    const LoadingDirection positive = LoadingDirection::Positive;
    const LoadingDirection negative = LoadingDirection::Negative;
    // Eight entries over four paths count as 4 specimens. A switched-off specimen is counted too,
    // and a series of standard imports alone names no direction.
    const struct {
        std::vector<Specimen> specimens;
        const char* title;
    } cases[] = {
        {{record("/a.csv", positive), record("/a.csv", negative), record("/b.csv", positive),
          record("/b.csv", negative), record("/c.csv", positive), record("/c.csv", negative),
          record("/d.csv", positive), record("/d.csv", negative)},
         "Test series of 4 specimens, both directions"},
        {{record("/a.csv", positive), record("/b.csv", positive), record("/c.csv", positive)},
         "Test series of 3 specimens, positive direction"},
        {{record("/a.csv", negative), record("/b.csv", negative)}, "Test series of 2 specimens, negative direction"},
        {{record("/a.csv", negative)}, "Test series of 1 specimen, negative direction"},
        {{plain("/a.csv"), plain("/b.csv", false)}, "Test series of 2 specimens"},
        // A standard import's curve counts as the positive direction, as the statistics take it.
        {{plain("/a.csv"), record("/b.csv", negative)}, "Test series of 2 specimens, both directions"},
        {{}, "Test series of 0 specimens"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(seriesTitle(c.specimens), c.title);
}

// "Read as" gives the options as the reading resolved them, so that the report says how each file was read
// (a sheet has no separator or decimal mark to give); a file that could not be read keeps them as asked.
TEST_F(SeriesFileTest, ReadAsGivesTheOptionsAsResolved) {
    // The load stands in the first column and the displacement in the second, so the columns
    // resolve to 2,1. The title and the heading make two header lines, and the units come from the
    // brackets.
    const std::string path =
        write(folder + "resolved.csv",
              "Test PO-02\nKraft [kN];Weg [mm]\n0;0\n-10;-1\n-16;-2\n-19;-3\n-20;-4\n-18;-5\n-15;-6\n");
    // The layout is left unset, so what the text below says about columns, separator and units was
    // found by the reading.
    RecordImport asked;
    asked.envelope = EnvelopeKind::None;
    asked.direction = LoadingDirection::Negative;
    const Specimen specimen{path, asked, true};
    const SpecimenResult read = analyseSpecimen(specimen, {}, NumberFormat{"."}, folder);
    ASSERT_FALSE(read.failed());
    EXPECT_EQ(specimenOptionsText(specimen, read),
              "test record; columns 2,1; header lines 2; separator semicolon; decimal point; units mm,kN; envelope "
              "none; direction negative; reversal tolerance 0.5 %; phase growth 5 %");

    // The heading cells are shared strings: 0 and 1 are indices into the two names passed to
    // xlsxMembers.
    std::string rows = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>";
    // Rows 2 to 8 hold the displacements 0 to -6 and loads that reach their largest size at row 6,
    // -3 * 4 * 4 = -48, then fall back to -36. The curve thus has a peak with points after it.
    for (int r = 2; r <= 8; ++r)
        rows += "<row r=\"" + std::to_string(r) + "\"><c><v>" + std::to_string(2 - r) + "</v></c><c><v>" +
                std::to_string(-3 * (r - 2) * (10 - r)) + "</v></c></row>";
    const std::string book =
        write(folder + "resolved.xlsx",
              testing_support::zipOf(testing_support::xlsxMembers(rows, {"Displacement (mm)", "Load (kN)"})));
    const Specimen sheet{book, asked, true};
    const SpecimenResult sheetRead = analyseSpecimen(sheet, {}, NumberFormat{"."}, folder);
    ASSERT_FALSE(sheetRead.failed());
    EXPECT_EQ(specimenOptionsText(sheet, sheetRead),
              "test record; columns 1,2; header lines 1; sheet Record; units mm,kN; "
              "envelope none; direction negative; reversal tolerance 0.5 %; phase growth 5 %");

    const Specimen missing{folder + "missing.csv", asked, true};
    const SpecimenResult unread = analyseSpecimen(missing, {}, NumberFormat{"."}, folder);
    // Without a reading the layout stays auto. The envelope, the direction and the two percentages
    // were settled by the request and read the same as before.
    EXPECT_EQ(specimenOptionsText(missing, unread),
              "test record; columns auto; header lines auto; separator auto; decimal auto; envelope none; direction "
              "negative; reversal tolerance 0.5 %; phase growth 5 %");
    // The same file without record options has none to list, whatever its columns are.
    EXPECT_EQ(specimenOptionsText(plain(path), analyseSpecimen(plain(path), {}, NumberFormat{"."}, folder)),
              "standard import");
}

} // namespace
} // namespace quarvex
