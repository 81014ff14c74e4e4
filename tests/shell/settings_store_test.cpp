/*
 * Sends remembered states through an ini file in a temporary folder and compares what comes back,
 * so writeRemembered and readRemembered are tested as a round trip rather than against stored
 * text. Bad values are planted by hand before reading, to see defaults and notes come out. Stores
 * opened within one test share one file, while another test starts with a fresh folder. The list
 * of recent files is tested apart, on plain vectors.
 */
#include "export/myexceloperation.h"
#include "shell/settings_store.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quarvex {
namespace {

// Compares field by field with EXPECT, so one run reports each field that differs. The phase
// numbers are compared exactly: they have to survive storing without rounding.
void expectSameImport(const RecordImport& read, const RecordImport& written) {
    EXPECT_EQ(read.layout.columns, written.layout.columns);
    EXPECT_EQ(read.layout.headerLines, written.layout.headerLines);
    EXPECT_EQ(read.layout.separator, written.layout.separator);
    EXPECT_EQ(read.layout.decimal, written.layout.decimal);
    EXPECT_EQ(read.layout.units, written.layout.units);
    EXPECT_EQ(read.layout.sheet, written.layout.sheet);
    EXPECT_EQ(read.envelope, written.envelope);
    EXPECT_EQ(read.direction, written.direction);
    EXPECT_EQ(read.phases.reversalTolerance, written.phases.reversalTolerance);
    EXPECT_EQ(read.phases.phaseGrowth, written.phases.phaseGrowth);
}

class SettingsStoreTest : public ::testing::Test {
protected:
    // Opens a new QSettings on the same path at each call, so a test can write through one object
    // and read through another. The tests hold it as a local, which goes before the fixture
    // deletes the folder.
    std::unique_ptr<QSettings> settings() {
        return std::make_unique<QSettings>(folder.filePath(QStringLiteral("quarvex.ini")), QSettings::IniFormat);
    }
    QTemporaryDir folder;
};

TEST_F(SettingsStoreTest, NothingStoredGivesNothing) {
    auto store = settings();
    const RememberedState state = readRemembered(*store);
    EXPECT_FALSE(state.folders || state.excel || state.lastRecord);
    EXPECT_TRUE(state.geometry.isEmpty());
    EXPECT_TRUE(state.recent.empty());
}

TEST_F(SettingsStoreTest, EveryPartReadsBackAsWritten) {
    RecordImport record;
    record.layout = {RecordColumns{3, 1},     2,       FieldSeparator::Semicolon, DecimalMark::Comma,
                     RecordUnits{"mm", "kN"}, "Test 7"};
    record.envelope = EnvelopeKind::Tips;
    record.direction = LoadingDirection::Negative;
    // Both numbers differ from the defaults 0.5 and 5, so a reader that fell back to them would be
    // caught.
    record.phases = {1.25, 7.5};
    RecordImport decidedByTheFile; // columns, header lines and units left to the file

    ExcelExportOptions excel;
    excel.ChartWidth = 420;
    excel.ChartHeight = 250;
    excel.ShowLegend = true;
    // The blank after \xb5 ends the escape: written as \xb51 it would be one escape of three
    // digits, too large for a char.
    excel.GraphTitle = "Wall \xb5 1"; // narrow bytes that are not UTF-8
    excel.XAxisPosition = "0.5";
    excel.YAxisTitle = "Load";
    excel.LegendFontSize = 9;
    excel.LineWeight = 1.75F;
    excel.MarkerStyle = 8;
    excel.CombinedOutput = 1;

    const RememberedState written{
        DialogFolders{"/data/open", "/data/save", "/data/pictures"},
        QByteArray("\x01\x02geometry", 10),
        excel,
        record,
        {{"/data/b.csv", record}, {"/data/a & c.txt", std::nullopt}, {"/data/d.csv", decidedByTheFile}},
        {}};
    {
        // The block destroys the writing object first, which puts its pending changes into the
        // file before the second object is opened.
        auto store = settings();
        writeRemembered(*store, written);
    }
    auto store = settings();
    const RememberedState read = readRemembered(*store);
    ASSERT_TRUE(read.folders);
    EXPECT_EQ(read.folders->open, "/data/open");
    EXPECT_EQ(read.folders->save, "/data/save");
    EXPECT_EQ(read.folders->picture, "/data/pictures");
    EXPECT_EQ(read.geometry, written.geometry);
    ASSERT_TRUE(read.excel);
    EXPECT_EQ(read.excel->ChartWidth, 420);
    EXPECT_EQ(read.excel->ChartHeight, 250);
    EXPECT_TRUE(read.excel->ShowLegend);
    EXPECT_FALSE(read.excel->ShowGraphTitle);
    EXPECT_EQ(read.excel->GraphTitle, excel.GraphTitle);
    EXPECT_EQ(read.excel->XAxisPosition, "0.5");
    EXPECT_EQ(read.excel->YAxisTitle, "Load");
    EXPECT_EQ(read.excel->LegendFontSize, 9);
    EXPECT_EQ(read.excel->LineWeight, 1.75F);
    EXPECT_EQ(read.excel->MarkerStyle, 8);
    EXPECT_EQ(read.excel->CombinedOutput, 1);
    ASSERT_TRUE(read.lastRecord);
    expectSameImport(*read.lastRecord, record);
    ASSERT_EQ(read.recent.size(), 3U);
    EXPECT_EQ(read.recent[0].path, "/data/b.csv");
    ASSERT_TRUE(read.recent[0].record);
    expectSameImport(*read.recent[0].record, record);
    EXPECT_EQ(read.recent[1].path, "/data/a & c.txt");
    // A file without a record must stay without one. The third entry does have a record, though
    // its layout was left undecided, and the two must not be confused.
    EXPECT_FALSE(read.recent[1].record);
    ASSERT_TRUE(read.recent[2].record);
    expectSameImport(*read.recent[2].record, decidedByTheFile);
}

TEST_F(SettingsStoreTest, AShorterStateLeavesNothingOfTheLongerOneAndOtherKeysAlone) {
    auto store = settings();
    // A key that is no part of the remembered state: a writer that emptied the whole store would
    // lose it.
    store->setValue(QStringLiteral("View/Legend"), true);
    writeRemembered(*store, {DialogFolders{"/a", "/b", "/c"},
                             QByteArray("g"),
                             ExcelExportOptions{},
                             RecordImport{},
                             {{"/x.csv", std::nullopt}, {"/y.csv", std::nullopt}},
                             {}});
    // An empty optional here must erase the stored part; merely skipping it would let the first
    // write show through. The same goes for the second recent file, /y.csv.
    writeRemembered(*store, {std::nullopt, {}, std::nullopt, std::nullopt, {{"/z.csv", std::nullopt}}, {}});
    const RememberedState read = readRemembered(*store);
    EXPECT_FALSE(read.folders || read.excel || read.lastRecord);
    EXPECT_TRUE(read.geometry.isEmpty());
    ASSERT_EQ(read.recent.size(), 1U);
    EXPECT_EQ(read.recent[0].path, "/z.csv");
    EXPECT_TRUE(store->value(QStringLiteral("View/Legend")).toBool());
}

TEST_F(SettingsStoreTest, HandEditedValuesOutOfRangeGiveTheDefaults) {
    auto store = settings();
    store->beginGroup(QStringLiteral("RecordImport"));
    for (const char* key : {"Separator", "Decimal", "Envelope", "Direction"})
        store->setValue(QString::fromLatin1(key), 99);
    // Closed before reading, because QSettings resolves keys relative to the open group, and the
    // reader would look for its own groups under RecordImport.
    store->endGroup();
    const RememberedState read = readRemembered(*store);
    ASSERT_TRUE(read.lastRecord);
    expectSameImport(*read.lastRecord, RecordImport{});
}

// Numbers a former run could not have stored, or a hand edited: each falls back to its default, as the
// command line would have refused it, and says so.
TEST_F(SettingsStoreTest, NumbersOutOfTheCommandLinesRangesFallBackWithANote) {
    // The values are text, as an ini file holds them. The first is 2^64 - 1, which still fits 64
    // unsigned bits, so the range has to refuse it and not the conversion.
    const struct {
        const char* group;
        const char* key;
        const char* value;
        const char* note;
    } cases[] = {
        {"RecordImport", "HeaderLines", "18446744073709551615",
         "The remembered number of header lines 18446744073709551615 is out of range (0 to 999,999,999): auto is used "
         "instead"},
        {"RecordImport", "ReversalTolerance", "-1",
         "The remembered reversal tolerance -1 is out of range (0 or more): 0.5 is used instead"},
        {"RecordImport", "PhaseGrowth", "nan",
         "The remembered phase growth NAN is out of range (0 or more): 5 is used instead"},
        {"ExcelOptions", "ChartWidth", "-300",
         "The remembered chart width -300 is out of range (1 to 16,384): 300 is used instead"},
        {"ExcelOptions", "ChartHeight", "2147483647",
         "The remembered chart height 2147483647 is out of range (1 to 16,384): 450 is used instead"},
        {"ExcelOptions", "MarkerSize", "0",
         "The remembered marker size 0 is out of range (2 to 72): 4 is used instead"},
        {"ExcelOptions", "LineWeight", "-0.5",
         "The remembered line weight -0.5 is out of range (0 to 1584): 0.5 is used instead"},
    };
    RecordImport record;
    record.layout.columns = RecordColumns{2, 1};
    record.layout.headerLines = 3;
    ExcelExportOptions excel;
    // In range throughout, so that the planted value is the one thing a note can be about.
    SetDefaultExportOptions(excel);
    excel.ChartWidth = 420;
    for (const auto& c : cases) {
        auto store = settings();
        store->clear();
        writeRemembered(*store, {std::nullopt, {}, excel, record, {}, {}});
        store->setValue(QString::fromLatin1(c.group) + QLatin1Char('/') + QString::fromLatin1(c.key),
                        QString::fromLatin1(c.value));
        const RememberedState read = readRemembered(*store);
        // Comparing the whole list also shows that no other value drew a note.
        EXPECT_EQ(read.notes, std::vector<std::string>{c.note}) << c.key;
        ASSERT_TRUE(read.excel && read.lastRecord);
        // The other values stay as stored.
        if (std::string(c.key) != "ChartWidth") {
            EXPECT_EQ(read.excel->ChartWidth, 420) << c.key;
        }
        if (std::string(c.key) != "HeaderLines") {
            EXPECT_EQ(read.lastRecord->layout.headerLines, std::optional<std::size_t>(3)) << c.key;
        }
    }
    auto store = settings();
    store->clear();
    // The counterpart: untouched values, with a recent file that has a record of its own, give no
    // note.
    writeRemembered(*store, {std::nullopt, {}, excel, record, {{"/x.csv", record}}, {}});
    EXPECT_TRUE(readRemembered(*store).notes.empty());
}

TEST(RecentFiles, NewestFirstEachPathOnceAtMostEight) {
    std::vector<RecentFile> recent;
    // Ten files enter a list that holds eight: /f0 and /f1 fall off the end, leaving /f9 down to
    // /f2.
    for (int index = 0; index < 10; ++index)
        recent = withRecentFile(std::move(recent), {"/f" + std::to_string(index), std::nullopt});
    ASSERT_EQ(recent.size(), kRecentFileCount);
    EXPECT_EQ(recent.front().path, "/f9");
    EXPECT_EQ(recent.back().path, "/f2");

    // Reopened as a record: the entry moves up and takes the new way of import.
    recent = withRecentFile(std::move(recent), {"/f5", RecordImport{}});
    ASSERT_EQ(recent.size(), kRecentFileCount);
    EXPECT_EQ(recent.front().path, "/f5");
    EXPECT_TRUE(recent.front().record);
    EXPECT_EQ(std::count_if(recent.begin(), recent.end(), [](const RecentFile& f) { return f.path == "/f5"; }), 1);
    // /f5 was in the list already, so nothing drops out; inserting it a second time would have
    // pushed /f2 off.
    EXPECT_EQ(recent.back().path, "/f2");
}

} // namespace
} // namespace quarvex
