#include "support/header_cases.h"
#include "support/test_folder.h"
#include "support/worked_example.h"
#include "workbench/series_file.h"
#include "workbench/series_shown_table.h"
#include "workbench/series_workbench.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace quarvex {
namespace {

class SeriesWorkbenchTest : public testing::Test {
protected:
    std::string folder = testing_support::freshTestFolder();

    std::string write(const std::string& name, const std::string& text) const {
        const std::string path = folder + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    SeriesWorkbench freshBench() const { return SeriesWorkbench(NumberFormat{"."}, folder); }
};

// The series window words its specimens' notes for a window, the command line for itself; the notes
// themselves are the same.
TEST_F(SeriesWorkbenchTest, NotesAreWordedForWhereTheSeriesIsShown) {
    const std::string cyclic = write("cyclic.csv", "d,f\n0,0\n1,10\n-1,-10\n2,16\n-2,-16\n3,19\n4,20\n5,18\n6,15\n");
    for (const NoteWording wording : {NoteWording::CommandLine, NoteWording::Window}) {
        SeriesWorkbench bench = freshBench();
        bench.wordNotesFor(wording);
        bench.add({Specimen{cyclic, std::nullopt, true}}, 1);
        ASSERT_FALSE(bench.results().at(0).notes.empty());
        const ResultNote& note = bench.results()[0].notes[0];
        EXPECT_EQ(note.code, NoteCode::CyclicReadAsCurve);
        EXPECT_EQ(note.text, cyclicReadAsCurveNote(cyclic, wording).text);
    }
}

// The factors a series was saved with are those its specimens are analysed with when it is opened again,
// whatever factors the window held before.
TEST_F(SeriesWorkbenchTest, OpeningASeriesAnalysesWithTheFactorsItWasSavedWith) {
    const std::string record = write("worked.csv", testing_support::kWorkedExampleFile);
    const AnalysisFactors saved{"0.2", std::nullopt, "0.6"};
    SeriesWorkbench before = freshBench();
    before.add({Specimen{record, std::nullopt, true}}, 1);
    before.setFactors(saved, 1);
    const std::string seriesPath = write("series.qxseries", "");
    write("series.qxseries", before.seriesText(seriesPath));

    SeriesWorkbench opened = freshBench();
    EXPECT_TRUE(opened.open(readSeriesFile(seriesPath), 1).empty());
    EXPECT_EQ(opened.factors(), saved);
    ASSERT_EQ(opened.results().size(), 1u);
    EXPECT_FALSE(opened.results()[0].failed());
    EXPECT_EQ(opened.results()[0].row.cells, before.results()[0].row.cells);
    // The factors make a difference on this record: with the default ones the row is another.
    const SpecimenResult withDefaults = analyseSpecimen(opened.specimens()[0], {}, NumberFormat{"."}, folder);
    EXPECT_NE(opened.results()[0].row.cells, withDefaults.row.cells);
}

// A series saved after a file changed on disk records the bytes that were analysed, not the new ones: opened
// again, it says the file changed since its results were had.
TEST_F(SeriesWorkbenchTest, SavingAfterAFileChangedKeepsTheDigestOfTheBytesAnalysed) {
    const std::string record = write("worked.csv", testing_support::kWorkedExampleFile);
    SeriesWorkbench bench = freshBench();
    bench.add({Specimen{record, std::nullopt, true}}, 1);
    write("worked.csv", "Displacement,Load\n0,0\n1,12\n2,15\n");
    const std::string seriesPath = write("series.qxseries", "");
    write("series.qxseries", bench.seriesText(seriesPath));

    const SeriesDocument document = readSeriesFile(seriesPath);
    ASSERT_EQ(document.specimens.size(), 1u);
    ASSERT_TRUE(document.specimens[0].digest);
    EXPECT_EQ(document.specimens[0].digest->sha256, digestBytes(testing_support::kWorkedExampleFile).sha256);
    EXPECT_EQ(document.specimens[0].digest->size, testing_support::kWorkedExampleFile.size());

    SeriesWorkbench opened = freshBench();
    EXPECT_EQ(opened.open(readSeriesFile(seriesPath), 1),
              std::vector<std::string>{document.specimens[0].specimen.path});
}

// A file given without record options whose header names its columns elsewhere is listed as the test
// record it was read as, so that the table, its description and a saved series say what was read.
TEST_F(SeriesWorkbenchTest, AFileReadWithTheColumnsItsHeaderNamesIsListedAsATestRecord) {
    const std::string named =
        write("time-first.csv", testing_support::headerCaseText(testing_support::kHeaderCases[0]));
    const std::string plain = write("worked.csv", testing_support::kWorkedExampleFile);
    SeriesWorkbench bench = freshBench();
    bench.add({Specimen{named, std::nullopt, true}, Specimen{plain, std::nullopt, true}}, 1);
    ASSERT_EQ(bench.specimens().size(), 2u);
    ASSERT_TRUE(bench.specimens()[0].record);
    EXPECT_FALSE(bench.specimens()[0].record->layout.columns);
    EXPECT_TRUE(specimenOptionsText(bench.specimens()[0], bench.results()[0]).starts_with("test record; columns 2,3;"));
    EXPECT_FALSE(bench.specimens()[1].record);
    const SeriesStatistics& statistics = bench.statistics();
    EXPECT_TRUE(statistics.records);
    ASSERT_EQ(statistics.cells.size(), 2u);
    // The record's cells are filled, the columns as read first; the plain curve's stay empty.
    EXPECT_EQ(statistics.cells[0][1], "2,3");
    EXPECT_EQ(statistics.cells[1][1], "");
}

} // namespace
} // namespace quarvex
