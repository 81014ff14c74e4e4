/*
 * Writes PDF reports, reads them back with pdftotext and pdfinfo, and compares the words with what
 * the form or the workbench holds. One group of tests drives the main form through scripted file
 * and print dialogs; the other fills a workbench directly and writes the report without a window.
 * Answers for the dialogs are queued before a menu action is triggered, because the action asks
 * for them while it runs. Many expected values are taken from the running program, so those checks
 * show that the report agrees with the screen, not that the arithmetic is right.
 */
#include "graph/pdf_report.h"
#include "shell/scripted_dialogs.h"
#include "shell/tform1.h"
#include "shell/workbench_chart.h"
#include "workbench/recording_view.h"

#include <QAction>
#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>

namespace quarvex {
namespace {

using testing_support::ScriptedDialogs;

const QString kExample = QStringLiteral(QUARVEX_EXAMPLE);
const std::string kRealRecord = std::string(QUARVEX_FIXTURES) + "/real/spc1_clt_connection_cyclic.csv";

// The shell's "command -v" exits with 0 when it finds the program; its output is thrown away, so
// only the exit status counts.
bool toolPresent(const char* name) {
    return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

// What a program prints for the file, read through a pipe.
QString output(const std::string& command) {
    // With pclose as the deleter the pipe is closed on every way out; a unique_ptr does not call
    // its deleter on a null pointer, so a failed popen needs no extra care.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), &::pclose);
    if (!pipe)
        return {};
    std::string text;
    std::array<char, 4096> buffer{};
    // fread returns 0 at the end, which stops the loop. Only the bytes it got are appended, as a
    // last block may be short: 5,000 bytes come as 4,096 and then 904.
    while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
        text.append(buffer.data(), got);
    return QString::fromStdString(text);
}

// The -layout option keeps the cells of a table row on one line, which lineOf() relies on. The
// final dash sends the text to standard output, and the quotes hold a path with blanks together.
QString pdfText(const QString& path) {
    return output("pdftotext -layout '" + path.toStdString() + "' -");
}

// The key becomes part of a regular expression, and the multiline option lets ^ and $ match at
// each line of the output. Without a match the result is empty, which toInt() turns into 0 pages.
QString pdfInfo(const QString& path, const QString& key) {
    const QRegularExpression line(QStringLiteral("^") + key + QStringLiteral(":\\s*(.*)$"),
                                  QRegularExpression::MultilineOption);
    return line.match(output("pdfinfo '" + path.toStdString() + "'")).captured(1).trimmed();
}

// The digits come in lower case, so the report has to print them that way to match. A file that
// cannot be opened gives an empty string.
QString sha256Of(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
}

// The last line of the text that starts with the label, blanks squeezed: the results follow the chart,
// whose legend may name the same.
QString lineOf(const QString& text, const QString& label) {
    // Stands in when no line matches, so a failed comparison names the missing label. A test below
    // looks for its first words.
    QString found = QStringLiteral("(no line %1)").arg(label);
    for (const QString& line : text.split('\n')) {
        // Runs of blanks from the page layout become one, so "Max. Load" and "8" set far apart
        // compare as "Max. Load 8".
        const QString squeezed = line.simplified();
        if (squeezed.startsWith(label))
            found = squeezed;
    }
    return found;
}

class PdfReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp() keeps the test body from running. The fixture's constructor has
        // already run by then, so a derived fixture has built its form or workbench even for a
        // skipped test.
        if (!toolPresent("pdftotext") || !toolPresent("pdfinfo"))
            GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are needed to read the report back";
    }
    QString path(const QString& name) const { return temporary.filePath(name); }

    // The folder and the reports in it are deleted with the fixture, after each test.
    QTemporaryDir temporary;
};

class WindowPdfReportTest : public PdfReportTest {
protected:
    WindowPdfReportTest() : form(dialogs) { form.show(); }

    QAction* action(const char* name) { return form.findChild<QAction*>(QString::fromLatin1(name)); }
    // Clears the messages after the import, so that a test sees just those of its later steps.
    void import(const QString& file) {
        dialogs.fileAnswers.push_back(file);
        action("ImportLoadDisplacementFile1")->trigger();
        dialogs.shown.clear();
    }
    void calculate() { form.findChild<QPushButton*>(QStringLiteral("btn1"))->click(); }
    // Returns the path whether or not a file was written; a missing report shows up when the PDF
    // tools read nothing from it.
    QString exportReport(const QString& name) {
        dialogs.fileAnswers.push_back(path(name));
        action("ExportPdfReport1")->trigger();
        return path(name);
    }
    QString shown(Field id) { return form.edit(id)->text(); }

    // Declared before the form because members are built in this order and the form's constructor
    // takes the dialogs.
    ScriptedDialogs dialogs;
    TForm1 form;
};

TEST_F(WindowPdfReportTest, TheFileMenuWritesOneA4PageWithTheFileAndTheResults) {
    import(kExample);
    calculate();
    const QString report = exportReport(QStringLiteral("report.pdf"));
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join('\n').toStdString();
    ASSERT_FALSE(dialogs.fileDialogs.empty());
    EXPECT_EQ(dialogs.fileDialogs.back().filter, "PDF documents (*.pdf)|*.pdf");
    // The suggested name is built from the imported file's name without its extension.
    EXPECT_EQ(dialogs.fileDialogs.back().fileName, "worked-example_Report.pdf");

    EXPECT_EQ(pdfInfo(report, QStringLiteral("Pages")), "1");
    EXPECT_TRUE(pdfInfo(report, QStringLiteral("Page size")).contains("(A4)"))
        << pdfInfo(report, "Page size").toStdString();
    const QString text = pdfText(report);
    EXPECT_TRUE(text.contains(sha256Of(kExample))) << text.toStdString();
    // arg() writes the size without group commas, while the report groups its digits, as in the
    // 398,379 bytes of the record test. The two agree as long as the example stays below 1,000
    // bytes.
    EXPECT_EQ(lineOf(text, QStringLiteral("Size")), QStringLiteral("Size %1 bytes").arg(QFile(kExample).size()));
    EXPECT_EQ(lineOf(text, QStringLiteral("Max. Load")), "Max. Load " + shown(Field::MaxLoad));
    // Pairs the label of each result row with its three fields in the order they are printed:
    // yield load, yield displacement, ductility.
    const std::vector<std::pair<QString, std::array<Field, 3>>> methods = {
        {"Geometric Graphic Method",
         {Field::GeometricYieldLoad, Field::GeometricYieldDisplacement, Field::GeometricDuctility}},
        {"Equivalent Elasto-Plastic Energy Method",
         {Field::EnergyYieldLoad, Field::EnergyYieldDisplacement, Field::EnergyDuctility}},
        {"R.Park Method (Load Factor 0.75)",
         {Field::ParkYieldLoad, Field::ParkYieldDisplacement, Field::ParkDuctility}},
        {"Mean Value", {Field::MeanYieldLoad, Field::MeanYieldDisplacement, Field::MeanDuctility}}};
    for (const auto& [name, fields] : methods) {
        // Stops if Calculate left the method without a result, so that the next comparison is made
        // on real values.
        ASSERT_FALSE(shown(fields[0]).isEmpty()) << name.toStdString();
        EXPECT_EQ(lineOf(text, name), name + " " + shown(fields[0]) + " " + shown(fields[1]) + " " + shown(fields[2]))
            << text.toStdString();
    }
    // Each published definition, with its values or the note why it has none.
    for (const YieldTableRow& row : pdfReportText(form.workbench(), 0).definitions) {
        const QString line = lineOf(text, QString::fromStdString(row.name + " " + row.standard));
        // lineOf() gives a single line, so a note is compared just by its start, cut at the first
        // blank from position 20 on. A note without such a blank is taken whole, since substr()
        // accepts npos as a length.
        const std::string expected =
            row.note.empty() ? row.values[0] + " " + row.values[1] : row.note.substr(0, row.note.find(' ', 20));
        EXPECT_TRUE(line.contains(QString::fromStdString(expected))) << line.toStdString() << " / " << expected;
    }
    EXPECT_TRUE(text.contains("Du =")) << text.toStdString();
    // Searchable as typed: no ligatures in the words.
    EXPECT_TRUE(text.contains("Initial Secant Stiffness") && text.contains("Published yield definitions"))
        << text.toStdString();
}

TEST_F(WindowPdfReportTest, ASecondCurveWithoutCalculateLeavesTheResultsEmpty) {
    import(kExample);
    calculate();
    const QString first = path(QStringLiteral("second.csv"));
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is imported.
    std::ofstream(first.toStdString()) << "Displacement,Load\n0,0\n1,5\n2,8\n3,6\n";
    import(first);
    const QString text = pdfText(exportReport(QStringLiteral("second.pdf")));
    // The largest of the loads 0, 5, 8 and 6. It is filled in by the import alone, unlike the rows
    // below, which need Calculate.
    EXPECT_EQ(lineOf(text, QStringLiteral("Max. Load")), "Max. Load 8");
    // A line equal to its bare label shows that the row is printed and holds no value of the first
    // curve. A row left out would give the placeholder of lineOf() and fail.
    for (const QString& label :
         {QStringLiteral("Ultimate Displacement, load reduction factor 0.15"),
          QStringLiteral("Initial Secant Stiffness, load factor 0.1"), QStringLiteral("Geometric Graphic Method"),
          QStringLiteral("Equivalent Elasto-Plastic Energy Method"), QStringLiteral("R.Park Method (Load Factor 0.75)"),
          QStringLiteral("Mean Value")})
        EXPECT_EQ(lineOf(text, label), label) << text.toStdString();
}

TEST_F(WindowPdfReportTest, PrintPrintsTheReportThroughThePrintDialog) {
    import(kExample);
    calculate();
    QAction* print = action("Print1");
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    // The ampersand that marks the menu's access key is removed, so the key may change without
    // failing the test.
    EXPECT_EQ(print->text().remove('&'), "Print…");

    // Cancelled, nothing is printed.
    print->trigger();
    // Counts the dialog as opened although it was cancelled, which tells a cancelled print from an
    // action that did nothing.
    EXPECT_EQ(dialogs.printDialogs, 1);
    EXPECT_TRUE(dialogs.shown.isEmpty());

    // Sends the next print job to a PDF file, so that the printed pages can be read back like an
    // exported report.
    dialogs.printTo = path(QStringLiteral("printed.pdf"));
    print->trigger();
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join('\n').toStdString();
    const QString printed = pdfText(*dialogs.printTo);
    const QString exported = pdfText(exportReport(QStringLiteral("exported.pdf")));
    EXPECT_EQ(pdfInfo(*dialogs.printTo, QStringLiteral("Pages")), "1");
    EXPECT_TRUE(pdfInfo(*dialogs.printTo, QStringLiteral("Page size")).contains("(A4)"))
        << pdfInfo(*dialogs.printTo, "Page size").toStdString();
    // The printed pages are the report's, its time stamp apart.
    for (const QString& label : {QStringLiteral("Max. Load"), QStringLiteral("Geometric Graphic Method"),
                                 QStringLiteral("Mean Value"), QStringLiteral("Size"), QStringLiteral("SHA-256")}) {
        EXPECT_EQ(lineOf(printed, label), lineOf(exported, label)) << label.toStdString();
        // Two missing lines would compare equal above, as both give the same placeholder; this
        // rules that case out.
        EXPECT_FALSE(lineOf(printed, label).startsWith("(no line")) << label.toStdString();
    }
}

TEST_F(WindowPdfReportTest, AFileThatCannotBeWrittenIsReported) {
    import(kExample);
    // Queued directly because exportReport() would put the name inside the temporary folder, where
    // writing succeeds.
    dialogs.fileAnswers.push_back(QStringLiteral("/nonexistent/folder/report.pdf"));
    action("ExportPdfReport1")->trigger();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].contains("/nonexistent/folder/report.pdf")) << dialogs.shown[0].toStdString();
}

class RecordPdfReportTest : public PdfReportTest {
protected:
    RecordPdfReportTest() : bench(view, NumberFormat{"."}, "/opt/quarvex/") {}

    QString write(const QString& name) {
        writePdfReport(pdfReportText(bench, 0), chartContentOf(bench), true, path(name).toStdString());
        return path(name);
    }

    // Comes before the workbench, whose constructor takes the view.
    RecordingView view;
    Workbench bench;
};

TEST_F(RecordPdfReportTest, TheTitleBlockSaysHowTheRecordWasReadAndPageTwoHoldsItsCycles) {
    // Just the columns and the envelope are set, with field numbers counted from 1: displacement
    // in field 2, load in field 1. The header lines, separator, decimal mark and units expected
    // below are found by the reading, and the tolerance and growth are the defaults.
    RecordImport import;
    import.layout.columns = {2, 1};
    import.envelope = EnvelopeKind::Peaks;
    ASSERT_GT(bench.importRecord(kRealRecord, import), 0u);
    ASSERT_TRUE(bench.calculate());
    const QString report = write(QStringLiteral("record.pdf"));
    const QString text = pdfText(report);
    for (const auto& [label, line] : std::vector<std::pair<QString, QString>>{
             {"SHA-256", "SHA-256 " + sha256Of(QString::fromStdString(kRealRecord))},
             {"Displacement column", "Displacement column 2 \"Lead Actuator Displacment\""},
             {"Load column", "Load column 1 \"Lead Actuator Force\""},
             {"Header lines", "Header lines 2"},
             {"Separator, decimal mark", "Separator, decimal mark comma, point"},
             {"Direction", "Direction positive"},
             {"Envelope", "Envelope peaks; reversal tolerance 0.5 %, phase growth 5 %"},
             {"Units", "Units displacement mm, load kN"},
             {"Size", "Size 398,379 bytes"},
             {"Points", "Points 33,028 read, 9 analysed"}})
        EXPECT_EQ(lineOf(text, label), line);
    EXPECT_TRUE(text.contains("Displacement (mm)") && text.contains("Force (kN)")) << "the chart's axes";
    ASSERT_TRUE(bench.cycles());
    // Both sides are squeezed to single blanks, so line breaks and column gaps on the page do not
    // matter.
    EXPECT_TRUE(text.simplified().contains(
        QString::fromStdString(cycleSummaryText(bench.cycles()->summary, bench.units(), {"."})).simplified()))
        << text.toStdString();
    EXPECT_GE(pdfInfo(report, QStringLiteral("Pages")).toInt(), 2);
}

TEST_F(RecordPdfReportTest, ALongCycleTableRepeatsItsHeadingsOnEveryPage) {
    // Two hundred cycles of growing amplitude: more than two pages of table.
    const std::string file = path(QStringLiteral("many_cycles.csv")).toStdString();
    {
        // The inner block closes the stream, so the whole file is on disk before the import reads
        // it.
        std::ofstream out(file);
        out << "disp,load\n";
        // Each cycle writes one point on either side of zero: cycle 3 gives "3,30" and "-3,-30".
        // Every amplitude is new, so the record keeps growing to the end.
        for (int cycle = 1; cycle <= 200; ++cycle)
            out << cycle << ',' << 10 * cycle << '\n' << -cycle << ',' << -10 * cycle << '\n';
        out << "0,0\n";
    }
    ASSERT_GT(bench.importRecord(file, RecordImport{}), 0u);
    ASSERT_TRUE(bench.cycles());
    ASSERT_GE(bench.cycles()->rows.size(), 150u);
    const QString report = write(QStringLiteral("many.pdf"));
    const int pages = pdfInfo(report, QStringLiteral("Pages")).toInt();
    EXPECT_GE(pages, 4);
    const QString text = pdfText(report);
    // pdftotext ends each page with a form feed. Without SkipEmptyParts the empty piece after the
    // last one would count as a page.
    const QStringList pageTexts = text.split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pageTexts.size(), pages);
    // Starts at the second page, as the cycle table follows the first. The index counts from 0,
    // hence the added 1 in the message.
    for (int page = 1; page < pages; ++page) {
        EXPECT_TRUE(pageTexts[page].contains(QRegularExpression(QStringLiteral("Cycle\\s+Phase\\s+d\\+"))))
            << "page " << page + 1;
    }
    // Every cycle once, the last on the last page.
    const QString last = QString::number(bench.cycles()->rows.size());
    // The line break in front ties the number to the start of a table row, so the same digits
    // among the values do not match.
    EXPECT_TRUE(pageTexts.back().contains(QRegularExpression("\\n\\s*" + last + "\\s")))
        << pageTexts.back().toStdString();
}

} // namespace
} // namespace quarvex
