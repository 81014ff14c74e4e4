/*
 * Builds the main window and connects it to the workbench, which holds the curve, the results and
 * the options. Menu items, buttons, drops and the start-up import run their work inside guarded,
 * which reports failures and then stores the remembered state. A command changes the workbench
 * first; mirrorWorkbench then copies results, notes and chart content to the window and refreshes
 * the yield-definition and cycle windows if they exist. Factors travel the other way, from the
 * edits to the workbench, when Calculate runs. Files are read off the window's thread for test
 * records, and their outcome is taken over on it.
 */
#include "shell/tform1.h"

#include "graph/qt_text.h"
#include "shell/workbench_chart.h"

#include "excel/spreadsheet_server.h"
#include "graph/chart_picture.h"
#include "graph/curve_chart.h"
#include "graph/pdf_report.h"
#include "graph/program_font.h"
#include "platform/number_text.h"
#include "platform/program_folder.h"
#include "shell/about_box.h"
#include "shell/cycles_window.h"
#include "shell/desktop_open.h"
#include "shell/dialogs.h"
#include "shell/donation_box.h"
#include "shell/export_option_form.h"
#include "shell/information_widgets.h"
#include "shell/link_label.h"
#include "shell/manual_help.h"
#include "shell/manual_window.h"
#include "shell/mnemonic_style.h"
#include "shell/project_links.h"
#include "shell/record_import_dialog.h"
#include "shell/series_window.h"
#include "shell/settings_store.h"
#include "shell/window_placement.h"
#include "shell/work_in_background.h"
#include "shell/yield_definitions_window.h"
#include "workbench/field_notes.h"
#include "workbench/manual_topics.h"
#include "workbench/record_message.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>

#include <ctime>

namespace quarvex {

namespace {

const QString kOpenTitle = QStringLiteral("Import Load-Displacement Data");
const QString kRecordTitle = QStringLiteral("Import Test Record");
// Shown in the status bar by importRecord when the record was read with the negative loading
// direction.
const QString kMirroredHint =
    QStringLiteral("This curve is the test record mirrored, every point (x, y) taken as (−x, −y).");
// Filters alternate a label and its pattern, divided by "|"; an entry added to one needs both
// halves.
const QString kOpenFilter = QStringLiteral("CSV files (*.csv)|*.CSV| Text files (*.txt)|*.TXT");
const QString kRecordFilter =
    QStringLiteral("CSV files (*.csv)|*.CSV| Text files (*.txt)|*.TXT| Workbooks (*.xlsx *.ods)|*.XLSX *.ODS");
const QString kSaveFilter = QStringLiteral("CSV files(*.csv)|*.CSV");
// Bitmaps first and chosen at first; the other kinds are written as their names' extensions ask.
const QString kPictureFilter =
    QStringLiteral("Bitmaps (*.bmp)|*.bmp|PNG pictures (*.png)|*.png|JPEG pictures (*.jpg *.jpeg)|*.jpg;*.jpeg|"
                   "SVG drawings (*.svg)|*.svg|PDF documents (*.pdf)|*.pdf");
const QString kPdfFilter = QStringLiteral("PDF documents (*.pdf)|*.pdf");

// The progress dialog's text while a file is read.
QString readingLabel(const std::string& path) {
    return QStringLiteral("Reading %1…").arg(QFileInfo(qs(path)).fileName());
}

// Runs its action when the scope ends, however it ends.
template <typename Action> struct OnExit {
    // The destructor calls this, also while an exception unwinds the scope. A destructor is
    // noexcept by default, so an action that throws would end the program.
    Action action;
    ~OnExit() { action(); }
};

// The client area at its designed size is the window's default and smallest: what it gains beyond that
// goes to the chart, in both directions, and to the width of the groups below it.
class GrowingClient : public QWidget {
public:
    // resizeEvent measures growth from this size, and its fixed numbers are the geometries
    // createControls uses at exactly this size. Changing one means changing the others.
    static constexpr QSize kDesigned{607, 628};

    explicit GrowingClient(QWidget* parent) : QWidget(parent) { setMinimumSize(kDesigned); }

    // Only stores the three widgets; they keep the geometry they were made with until the next
    // resize. Until this is called, resizeEvent leaves everything alone.
    void follow(QWidget* graph, QWidget* chart, QWidget* below) {
        graph_ = graph;
        chart_ = chart;
        below_ = below;
    }
    QSize sizeHint() const override { return kDesigned; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (graph_ == nullptr)
            return;
        // The minimum size keeps the extra from going negative in normal use. At 707 × 728 the
        // extra is 100 × 100: the graph box becomes 691 × 407, the chart 687 × 390, and the group
        // below moves from y = 313 to 413, growing to 691 wide but staying 304 high.
        const QSize extra = size() - kDesigned;
        graph_->setGeometry(7, 2, 591 + extra.width(), 307 + extra.height());
        chart_->setGeometry(2, 15, 587 + extra.width(), 290 + extra.height());
        below_->setGeometry(7, 313 + extra.height(), 591 + extra.width(), 304);
    }

private:
    QWidget* graph_ = nullptr;
    QWidget* chart_ = nullptr;
    QWidget* below_ = nullptr;
};

// The object name is what findChild looks a widget up by; the geometry is relative to the parent
// given at construction. Returning the same type lets a creation be assigned in one expression.
template <typename Widget> Widget* named(Widget* widget, const char* name, QRect geometry) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

} // namespace

// The order of the steps matters. The controls read their factor texts from the workbench, and
// restoreRemembered needs the Recent Files menu and the status bar labels, because it fills the
// one and may show a hint in the other. The first chart content is drawn after the remembered
// state has been taken over.
TForm1::TForm1(Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), workbench_(*this, numberFormatFromLocale(), programFolder()) {
    workbench_.wordNotesFor(NoteWording::Window);
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quarvex (") + project::kMaker + QStringLiteral(") (") + project::kBuildDate +
                   QStringLiteral(")"));
    setFont(programFont());
    createMenu();
    createControls();
    createStatusBar();
    resize(minimumSizeHint());
    setAcceptDrops(true);
    restoreRemembered();
    cht1->showContent(chartContentOf(workbench_));
    // Has to come after restoreRemembered: checking the item runs Legend1Click, whose guarded call
    // ends in remember, and that would overwrite the stored state with an empty one. With false
    // stored nothing is emitted, as the item is unchecked already.
    findChild<QAction*>(QStringLiteral("Legend1"))->setChecked(openSettings()->value(kLegendSetting, false).toBool());
}

TForm1::~TForm1() = default;

// A window can be shown more than once, so placed_ limits the centring to the first time. It is
// set beforehand by restoreRemembered when a stored geometry was accepted.
void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (placed_)
        return;
    // Unless a former run left its place, the window opens in the middle of its screen, frame included.
    placed_ = true;
    const QRect available = screen()->availableGeometry();
    const QRect frame = frameGeometry();
    // On a 1920 × 1040 area at the origin the centre is (959, 519); a frame of 623 × 700 then puts
    // its corner at (648, 169). The last term corrects for any difference between pos() and the
    // frame's corner and is zero when they agree.
    move(available.center() - QPoint(frame.width() / 2, frame.height() / 2) + (pos() - frame.topLeft()));
}

// Registers the edit under its Field in edits_, where edit(id) finds it, so every field needs its
// edit made here before anything mirrors or reads it. The name is passed with its length, so it
// need not end in a zero byte.
QLineEdit* TForm1::addEdit(Field id, QWidget* parent, QRect geometry, bool readOnly, const QString& text) {
    auto* lineEdit = new QLineEdit(text, parent);
    lineEdit->setObjectName(QString::fromLatin1(editName(id).data(), static_cast<qsizetype>(editName(id).size())));
    lineEdit->setGeometry(geometry);
    lineEdit->setReadOnly(readOnly);
    edits_[static_cast<std::size_t>(id)] = lineEdit;
    attachManualTopic(lineEdit, fieldName(id));
    return lineEdit;
}

void TForm1::createControls() {
    auto* client = new GrowingClient(this);
    setCentralWidget(client);

    grp2 = named(new QGroupBox(QStringLiteral("Graph"), client), "grp2", QRect(7, 2, 591, 307));
    cht1 = named(new CurveChart(grp2), "cht1", QRect(2, 15, 587, 290));

    auto* GroupBox1 = named(new QGroupBox(QStringLiteral("Characteristic Points and Ductility"), client), "GroupBox1",
                            QRect(7, 313, 591, 304));
    placeLabel("Label1", QStringLiteral("Max. Load"), GroupBox1, 12, 25);
    addEdit(Field::MaxLoad, GroupBox1, {65, 22, 84, 21}, true);
    placeLabel("Label7", QStringLiteral("Max. Disp."), GroupBox1, 153, 25);
    addEdit(Field::MaxDisplacement, GroupBox1, {209, 22, 84, 21}, true);
    btn1 = named(new QPushButton(QStringLiteral("Calculate"), GroupBox1), "btn1", QRect(299, 20, 280, 25));

    auto* grp1 = named(new QGroupBox(QStringLiteral("Ultimate Disp."), GroupBox1), "grp1", QRect(12, 50, 281, 82));
    placeLabel("lbl3", QStringLiteral("Load Reduction Factor"), grp1, 12, 25);
    addEdit(Field::LoadReductionFactor, grp1, {143, 22, 114, 21}, false,
            qs(workbench_.editText(Field::LoadReductionFactor)));
    placeLabel("lbl4", QStringLiteral("Ultimate Displacement"), grp1, 12, 52);
    addEdit(Field::UltimateDisplacement, grp1, {144, 49, 114, 21}, true);

    auto* GroupBox2 =
        named(new QGroupBox(QStringLiteral("Initial Stiffness"), GroupBox1), "GroupBox2", QRect(299, 50, 280, 82));
    placeLabel("lbl5", QStringLiteral("Load Factor for Secant"), GroupBox2, 14, 25);
    addEdit(Field::SecantLoadFactor, GroupBox2, {145, 22, 114, 21}, false,
            qs(workbench_.editText(Field::SecantLoadFactor)));
    placeLabel("lbl6", QStringLiteral("Initial Secant Stiffness"), GroupBox2, 14, 52);
    addEdit(Field::InitialStiffness, GroupBox2, {146, 49, 114, 21}, true);

    auto* grp3 = named(new QGroupBox(QStringLiteral("Quarvex"), GroupBox1), "grp3", QRect(12, 136, 569, 158));
    placeLabel("lbl7", QStringLiteral("Visible in Graph"), grp3, 12, 18);
    placeLabel("lbl13", QStringLiteral("Load at Yield"), grp3, 238, 17);
    placeLabel("lbl14", QStringLiteral("Disp. at Yield"), grp3, 347, 17);
    placeLabel("lbl2", QStringLiteral("Ductility"), grp3, 450, 18);
    // Places a method's yield load, yield displacement and ductility under the three column
    // labels; the arguments have to come in that order.
    const auto row = [&](int top, Field load, Field disp, Field ductility) {
        addEdit(load, grp3, {238, top, 96, 21}, true);
        addEdit(disp, grp3, {345, top, 96, 21}, true);
        addEdit(ductility, grp3, {450, top, 96, 21}, true);
    };
    rb1 = named(new QRadioButton(QStringLiteral("Geometric Graphic Method"), grp3), "rb1", QRect(10, 40, 226, 17));
    row(38, Field::GeometricYieldLoad, Field::GeometricYieldDisplacement, Field::GeometricDuctility);
    rb3 = named(new QRadioButton(QStringLiteral("Equivalent Elasto-Plastic Energy Method"), grp3), "rb3",
                QRect(10, 67, 226, 17));
    row(67, Field::EnergyYieldLoad, Field::EnergyYieldDisplacement, Field::EnergyDuctility);
    rb2 = named(new QRadioButton(QStringLiteral("R.Park Method"), grp3), "rb2", QRect(10, 97, 100, 17));
    placeLabel("lbl1", QStringLiteral("Load Factor"), grp3, 112, 98);
    addEdit(Field::ParkLoadFactor, grp3, {173, 96, 45, 21}, false, qs(workbench_.editText(Field::ParkLoadFactor)));
    row(96, Field::ParkYieldLoad, Field::ParkYieldDisplacement, Field::ParkDuctility);
    rb4 = named(new QRadioButton(QStringLiteral("All Three Method"), grp3), "rb4", QRect(10, 127, 150, 17));
    placeLabel("lbl11", QStringLiteral("Mean Value"), grp3, 163, 129);
    row(125, Field::MeanYieldLoad, Field::MeanYieldDisplacement, Field::MeanDuctility);
    attachManualTopic(rb1, methodTopicKey(MainWindowMethod::Geometric));
    attachManualTopic(rb3, methodTopicKey(MainWindowMethod::Energy));
    attachManualTopic(rb2, methodTopicKey(MainWindowMethod::Park));
    attachManualTopic(rb4, kAllMethodsTopicKey);
    // Checked before the handlers are connected: the choice stays "none yet" until the user makes one.
    rb4->setChecked(true);
    client->follow(grp2, cht1, GroupBox1);

    connect(btn1, &QPushButton::clicked, this, &TForm1::btn1Click);
    // Changing the choice toggles two buttons, the one left and the one chosen. Acting only on
    // checked runs a single handler for each change.
    const auto onSelected = [this](QRadioButton* button, void (TForm1::*handler)()) {
        connect(button, &QRadioButton::toggled, this, [this, handler](bool checked) {
            if (checked)
                (this->*handler)();
        });
    };
    onSelected(rb1, &TForm1::rb1Click);
    onSelected(rb2, &TForm1::rb2Click);
    onSelected(rb3, &TForm1::rb3Click);
    onSelected(rb4, &TForm1::rb4Click);
}

void TForm1::createMenu() {
    // Without a handler the item is only created and the caller connects it: Quit goes to close,
    // and Legend uses toggled because its handler needs the new state. The object names must stay
    // as they are where findChild or other lookups use them, as the constructor does for Legend1.
    const auto addItem = [this](QMenu* menu, const char* name, const QString& caption, void (TForm1::*handler)(),
                                const QKeySequence& shortcut = {}) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(shortcut);
        if (handler != nullptr)
            connect(action, &QAction::triggered, this, handler);
        return action;
    };
    QMenu* File1 = menuBar()->addMenu(QStringLiteral("&File"));
    File1->setObjectName(QStringLiteral("File1"));
    addItem(File1, "ImportLoadDisplacementFile1", QStringLiteral("&Import Load-Displacement Data"),
            &TForm1::ImportLoadDisplacementFile1Click, QKeySequence(Qt::CTRL | Qt::Key_O));
    addItem(File1, "ImportTestRecord1", QStringLiteral("Import &Test Record…"), &TForm1::ImportTestRecord1Click,
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    addItem(File1, "ExportYieldingPointTextFiles1", QStringLiteral("&Export Results"),
            &TForm1::ExportYieldingPointTextFiles1Click, QKeySequence(Qt::CTRL | Qt::Key_S));
    addItem(File1, "ExportExcel1", QStringLiteral("Export E&xcel"), &TForm1::ExportExcel1Click);
    addItem(File1, "SavePicture1", QStringLiteral("&Save Picture"), &TForm1::SavePicture1Click);
    addItem(File1, "ExportPdfReport1", QStringLiteral("Export &PDF Report…"), &TForm1::ExportPdfReport1Click);
    addItem(File1, "Print1", QStringLiteral("Pri&nt…"), &TForm1::Print1Click, QKeySequence(Qt::CTRL | Qt::Key_P));
    File1->addSeparator();
    addItem(File1, "TestSeries1", QStringLiteral("Test Se&ries…"), &TForm1::TestSeries1Click);
    File1->addSeparator();
    RecentFiles1 = File1->addMenu(QStringLiteral("&Recent Files"));
    RecentFiles1->setObjectName(QStringLiteral("RecentFiles1"));
    File1->addSeparator();
    QAction* quit = addItem(File1, "Quit1", QStringLiteral("&Quit"), nullptr, QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu* Options1 = menuBar()->addMenu(QStringLiteral("&Options"));
    Options1->setObjectName(QStringLiteral("Options1"));
    addItem(Options1, "ExcelOptions1", QStringLiteral("&Excel Options"), &TForm1::ExcelOptions1Click);
    addItem(Options1, "YieldDefinitions1", QStringLiteral("&Yield Definitions…"), &TForm1::YieldDefinitions1Click);
    addItem(Options1, "Cycles1", QStringLiteral("&Cycles…"), &TForm1::Cycles1Click);

    QMenu* View1 = menuBar()->addMenu(QStringLiteral("&View"));
    View1->setObjectName(QStringLiteral("View1"));
    QAction* legend = addItem(View1, "Legend1", QStringLiteral("&Legend"), nullptr);
    legend->setCheckable(true);
    connect(legend, &QAction::toggled, this, &TForm1::Legend1Click);

    QMenu* About1 = menuBar()->addMenu(QStringLiteral("&About"));
    About1->setObjectName(QStringLiteral("About1"));
    addItem(About1, "AboutQXV1", QStringLiteral("&About QVX"), &TForm1::AboutQXV1Click);
    addItem(About1, "Donation1", QStringLiteral("&Donation (捐助)"), &TForm1::Donation1Click);
    addItem(About1, "Howtouse1", QStringLiteral("&How to use?"), &TForm1::Howtouse1Click);
    // F1 from any of the program's windows, at the section of what has the focus there.
    QAction* manual = addItem(About1, "UserManual1", QStringLiteral("&User Manual"), &TForm1::UserManual1Click,
                              QKeySequence(Qt::Key_F1));
    manual->setShortcutContext(Qt::ApplicationShortcut);
    addItem(About1, "Website1", QStringLiteral("访问 &") + project::kWebsiteShown, &TForm1::Website1Click);

    new MnemonicStyle({menuBar(), File1, RecentFiles1, Options1, View1, About1}, this);

    // Calculate is a button, not a menu item: its key belongs to the window.
    QAction* calculate = new QAction(this);
    calculate->setObjectName(QStringLiteral("Calculate1"));
    calculate->setShortcut(QKeySequence(Qt::Key_F5));
    addAction(calculate);
    connect(calculate, &QAction::triggered, this, &TForm1::btn1Click);
}

void TForm1::createStatusBar() {
    QStatusBar* rzstsbr2 = statusBar();
    rzstsbr2->setObjectName(QStringLiteral("rzstsbr2"));
    rzstsbr2->setFixedHeight(24);
    rzstsbr2->setSizeGripEnabled(false);
    rzstsbr2->setStyleSheet(QStringLiteral("QStatusBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                           "stop:0 #fdfdfd, stop:1 #d9dee6); } QStatusBar::item { border: none; }"));
    QFont bold = font();
    bold.setBold(true);
    rzfldsts3 = new QLabel(project::kMaker, rzstsbr2);
    rzfldsts3->setObjectName(QStringLiteral("rzfldsts3"));
    rzfldsts3->setFont(bold);
    // The designed width is the minimum; a wider font takes what the text needs, so a hint of 100
    // gives 106 and one of 70 gives 89.
    rzfldsts3->setFixedWidth(std::max(89, rzfldsts3->sizeHint().width() + 6));
    rzfldsts1 = new QLabel(QStringLiteral("  Welcome to my Website :      "), rzstsbr2);
    rzfldsts1->setObjectName(QStringLiteral("rzfldsts1"));
    rzfldsts1->setFont(bold);
    rzfldsts1->setFixedWidth(std::max(167, rzfldsts1->sizeHint().width()));
    rzfldsts2 = new LinkLabel(project::kWebsiteShown, project::kWebsite, true, rzstsbr2);
    rzfldsts2->setObjectName(QStringLiteral("rzfldsts2"));
    rzfldsts2->setFixedWidth(std::max(111, rzfldsts2->sizeHint().width() + 6));
    rzstsbr2->addWidget(rzfldsts3);
    rzstsbr2->addWidget(rzfldsts1);
    rzstsbr2->addWidget(rzfldsts2);
    rzfldsts4 = new QLabel(rzstsbr2);
    rzfldsts4->setObjectName(QStringLiteral("rzfldsts4"));
    rzfldsts4->setTextFormat(Qt::PlainText);
    // Takes the rest of the bar through its stretch of 1, but starts hidden. showHint shows it in
    // place of the three labels before it.
    rzstsbr2->addWidget(rzfldsts4, 1);
    rzfldsts4->hide();
    connect(rzfldsts2, &LinkLabel::clicked, this, &TForm1::rzfldsts2Click);
}

// Brings the window in line with the workbench after a command, or before a message about one. The
// two tool windows are refreshed only once they have been opened; the series window is left out,
// as it holds a workbench of its own.
void TForm1::mirrorWorkbench() {
    for (const Field id : kResultFields)
        edit(id)->setText(qs(workbench_.editText(id)));
    markNotedEdits();
    cht1->showContent(chartContentOf(workbench_));
    if (YieldDefinitions)
        YieldDefinitions->refresh();
    if (Cycles)
        Cycles->refresh();
}

// Covers each result field on every call, so a note that no longer applies loses its colour and
// tooltip as well. With a note the tooltip is the note, a blank line and the manual's topic;
// without one it is the topic alone.
void TForm1::markNotedEdits() {
    for (const Field id : kResultFields) {
        const QString notes = qs(fieldNoteText(workbench_.notes(), id));
        QLineEdit* field = edit(id);
        field->setProperty("noted", !notes.isEmpty());
        field->setStyleSheet(notes.isEmpty() ? QString()
                                             : QStringLiteral("QLineEdit { background: #fff0b3; color: #5c3b00; }"));
        const QString topic = manualTopicTooltip(fieldName(id));
        field->setToolTip(notes.isEmpty() ? topic : notes + (topic.isEmpty() ? QString() : "\n\n" + topic));
    }
}

// Mirrors first, so that the fields and chart already show the state the message speaks of when
// the dialog appears.
void TForm1::showMessage(MessageType type, const std::string& text) {
    mirrorWorkbench();
    dialogs_.message(this, type, qs(text));
}

void TForm1::focusEdit(Field id) {
    edit(id)->setFocus();
}

void TForm1::showException(const Exception& error) {
    mirrorWorkbench();
    dialogs_.exceptionReport(this, qs(error.message()));
}

// Handlers are tried in order, so Cancelled stands first to be dropped silently even if a later
// handler would also match it. Since failures end here, the caller carries on after guarded
// returns and cannot tell success from failure.
void TForm1::guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const Cancelled&) {
        // The user stopped it: nothing to tell.
    } catch (const Exception& error) {
        showException(error);
    } catch (const std::exception& failure) {
        mirrorWorkbench();
        dialogs_.exceptionReport(this, qs(failureText(failure)));
    }
    // Whatever the command changed is kept at once: a crash later does not lose it.
    remember();
}

void TForm1::showMessageBox(const std::string& text, const std::string& caption, int flags) {
    mirrorWorkbench();
    dialogs_.messageBox(this, qs(text), qs(caption), flags);
}

// Takes the file as a load-displacement curve whatever it looks like; openFile is the variant that
// can turn to the record dialog instead.
void TForm1::importFile(const QString& path) {
    showImported(path, workbench_.importFile(path.toStdString()));
}

// No value means the workbench did not take the file as a plain curve, so the record dialog is
// asked. A value of 0 is different: the file counts as handled, but nothing was imported.
void TForm1::openFile(const QString& path) {
    const std::optional<std::size_t> lines = workbench_.openFile(path.toStdString());
    if (lines)
        showImported(path, *lines);
    else
        importRecordFile(path);
}

// Only an import that brought lines enters the recent files, without a record, so reopening goes
// through openFile again. The hint about test records replaces the one of the previous import,
// being empty when the workbench has none.
void TForm1::showImported(const QString& path, std::size_t lines) {
    if (lines > 0)
        addRecentFile({path.toStdString(), std::nullopt});
    mirrorWorkbench();
    showImportHint(workbench_.recordHint() ? qs(recordHintMenu(*workbench_.recordHint())) : QString());
}

// Keeps the hint apart from what is shown, since btn1Click puts it back when a later calculation
// has nothing to say. An import without a hint shows the first result note instead, and if there
// is none either, the bar returns to its usual labels.
void TForm1::showImportHint(const QString& hint) {
    importHint_ = hint;
    const std::vector<ResultNote>& notes = workbench_.notes();
    showHint(!hint.isEmpty() || notes.empty() ? hint : qs(notes.front().text));
}

// The hint and the three standard labels exclude each other: an empty text hides the hint and
// brings the labels back.
void TForm1::showHint(const QString& hint) {
    // A label of its own rather than a status message: a menu item passing under the mouse clears those.
    rzfldsts4->setText(hint);
    // A note longer than the bar is cut there: its tooltip gives it whole.
    rzfldsts4->setToolTip(hint);
    rzfldsts4->setVisible(!hint.isEmpty());
    for (QWidget* field : std::initializer_list<QWidget*>{rzfldsts3, rzfldsts1, rzfldsts2})
        field->setVisible(hint.isEmpty());
}

// The path is made absolute at once, so a later change of the working folder does not matter. The
// rest waits for the event loop. The calculation follows the import in the same callback and also
// runs when the import failed, as guarded has already dealt with that.
void TForm1::importAtStart(const QString& path, bool calculate) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QTimer::singleShot(0, this, [this, absolute, calculate] {
        guarded([&] { openFile(absolute); });
        if (calculate)
            btn1Click();
    });
}

void TForm1::ImportLoadDisplacementFile1Click() {
    guarded([&] {
        const auto path = dialogs_.openFileName(this, {kOpenTitle, kOpenFilter, qs(workbench_.folders().open), {}});
        if (path)
            importFile(*path);
    });
}

void TForm1::ImportTestRecord1Click() {
    guarded([&] {
        const auto path = dialogs_.openFileName(this, {kRecordTitle, kRecordFilter, qs(workbench_.folders().open), {}});
        if (path)
            importRecordFile(*path);
    });
}

// Throws what reading throws, so callers run it inside guarded. The background work fills source
// by reference, and the dialog takes ownership of it afterwards.
void TForm1::importRecordFile(const QString& path) {
    std::unique_ptr<RecordImportDialog::Source> source;
    runInBackground(this, readingLabel(path.toStdString()),
                    [&](std::stop_token stop) { source = RecordImportDialog::readSource(path.toStdString(), stop); });
    RecordImportDialog dialog(std::move(source), path, this);
    if (lastRecord_)
        dialog.startWith(*lastRecord_);
    dialogs_.runModal(dialog);
    if (dialog.result() != QDialog::Accepted)
        return;
    // Stored before the import, so the choices are offered again next time even if taking the
    // record fails. A cancelled dialog returns above and leaves the former choices.
    lastRecord_ = dialog.choice();
    importRecord({path.toStdString(), lastRecord_});
}

// A stored record is read with its old choices and no dialog; any other file is judged anew and
// may still lead to one.
void TForm1::reopen(const RecentFile& file) {
    if (!file.record) {
        openFile(qs(file.path));
        return;
    }
    importRecord(file);
}

// file.record must be set, since it is used unchecked; importRecordFile and reopen both make sure
// of that. Only the reading happens in the background: takeRecord changes the workbench after it
// has finished, so an interrupted read leaves the workbench as it was.
void TForm1::importRecord(const RecentFile& file) {
    // Read off the window's thread, as a workbook may take a while; a failure is shown by guarded.
    Workbench::RecordRead read;
    runInBackground(this, readingLabel(file.path),
                    [&](std::stop_token stop) { read = Workbench::readRecord(file.path, file.record->layout, stop); });
    if (workbench_.takeRecord(file.path, *file.record, std::move(read)) > 0)
        addRecentFile(file);
    mirrorWorkbench();
    showImportHint(file.record->direction == LoadingDirection::Negative ? kMirroredHint : QString());
}

void TForm1::addRecentFile(RecentFile file) {
    recentFiles_ = withRecentFile(std::move(recentFiles_), std::move(file));
    fillRecentFilesMenu();
}

// Rebuilds the whole menu, because a new entry shifts the numbers of the others. An empty list
// disables the submenu.
void TForm1::fillRecentFilesMenu() {
    RecentFiles1->clear();
    for (std::size_t index = 0; index < recentFiles_.size(); ++index) {
        const RecentFile& file = recentFiles_[index];
        // In a caption a single & marks the shortcut letter, so those of the path are doubled: R&D
        // becomes R&&D and shows as R&D. The leading &1 to &8 are the entries' own shortcuts.
        QString caption = QDir::toNativeSeparators(qs(file.path)).replace(QLatin1Char('&'), QStringLiteral("&&"));
        if (file.record)
            caption += QStringLiteral(" (test record)");
        QAction* action = RecentFiles1->addAction(QStringLiteral("&%1 ").arg(index + 1) + caption);
        action->setObjectName(QStringLiteral("RecentFile%1").arg(index + 1));
        // The entry is captured as a copy, because reopening it reorders recentFiles_ and a
        // reference or index would then mean another file.
        connect(action, &QAction::triggered, this, [this, file] { guarded([&] { reopen(file); }); });
    }
    RecentFiles1->setEnabled(!recentFiles_.empty());
}

// Fills the members that remember writes back, so it has to run before the first remember;
// otherwise stored values would be lost. Parts absent from the settings leave the workbench's own
// values in place.
void TForm1::restoreRemembered() {
    const auto settings = openSettings();
    const RememberedState state = readRemembered(*settings);
    if (state.folders)
        workbench_.setFolders(*state.folders);
    if (state.excel)
        workbench_.excelOptions() = *state.excel;
    lastRecord_ = state.lastRecord;
    recentFiles_ = state.recent;
    fillRecentFilesMenu();
    // Setting placed_ only when the geometry was accepted lets showEvent centre the window in
    // every other case.
    if (!state.geometry.isEmpty() && restoreGeometry(state.geometry))
        placed_ = true;
    // Joins the notes into one line for the status bar: two notes a and b become "a; b."
    QString notes;
    for (const std::string& note : state.notes)
        notes += (notes.isEmpty() ? QString() : QStringLiteral("; ")) + qs(note);
    if (!notes.isEmpty())
        showHint(notes + QLatin1Char('.'));
}

// Writes the complete state, not just what changed. The values are given by position, so they must
// follow the member order of RememberedState; the last, empty one stands for the notes.
void TForm1::remember() const {
    const auto settings = openSettings();
    writeRemembered(
        *settings,
        {workbench_.folders(), saveGeometry(), workbench_.state().ExcelOptions, lastRecord_, recentFiles_, {}});
}

// Catches moves and resizes made since the last command, which no guarded call has stored.
void TForm1::closeEvent(QCloseEvent* event) {
    remember();
    QMainWindow::closeEvent(event);
}

namespace {

// The first local file among the dragged addresses; empty when there is none.
QString droppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}

} // namespace

// Accepting the drag here is what allows a later drop; without a local file the drag is refused.
// dropEvent looks for the file again by the same rule.
void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // After the drop has ended: the dialogs of the import must not hold the program the file came from.
    QTimer::singleShot(0, this, [this, path] { guarded([&] { openFile(path); }); });
}

void TForm1::btn1Click() {
    guarded([&] {
        // The edits are handed over only now, so text typed since the last calculation has no
        // effect on the workbench until the user asks for it.
        for (const Field factor : {Field::LoadReductionFactor, Field::SecantLoadFactor, Field::ParkLoadFactor})
            workbench_.setEditText(factor, edit(factor)->text().toStdString());
        const bool ran = workbench_.calculate();
        mirrorWorkbench();
        // One text is chosen, in order of weight: the fault that stopped the calculation, else the
        // first result note, else the hint of the last import.
        if (!ran && workbench_.faultNote())
            showHint(qs(*workbench_.faultNote()));
        else if (!workbench_.notes().empty())
            showHint(qs(workbench_.notes().front().text));
        else
            showHint(importHint_);
    });
}

// Changes only what the chart shows; the result fields stay as they are, so the full mirroring is
// not needed.
void TForm1::showMethod(ShownMethod method) {
    workbench_.chooseMethod(method);
    cht1->showContent(chartContentOf(workbench_));
}

void TForm1::rb1Click() {
    guarded([&] { showMethod(ShownMethod::Geometric); });
}

void TForm1::rb2Click() {
    guarded([&] { showMethod(ShownMethod::Park); });
}

void TForm1::rb3Click() {
    guarded([&] { showMethod(ShownMethod::Energy); });
}

void TForm1::rb4Click() {
    guarded([&] { showMethod(ShownMethod::All); });
}

// A cancelled dialog gives no path and nothing is written. Failures need no handler of their own,
// as guarded reports them.
void TForm1::ExportYieldingPointTextFiles1Click() {
    guarded([&] {
        const auto path = dialogs_.saveFileName(
            this, {{}, kSaveFilter, qs(workbench_.folders().save), qs(workbench_.suggestedReportName())});
        if (path)
            workbench_.exportResults(path->toStdString());
    });
}

void TForm1::SavePicture1Click() {
    guarded([&] {
        const auto path = dialogs_.saveFileName(
            this, {{}, kPictureFilter, qs(workbench_.folders().picture), qs(workbench_.suggestedPictureName())});
        if (!path)
            return;
        // Told before the picture is written, so the workbench knows the chosen path even if the
        // writing fails.
        workbench_.pictureChosen(path->toStdString());
        try {
            writeChartPicture(*cht1, path->toStdString());
        } catch (const Exception& error) {
            // Reported here rather than by guarded, which would also mirror the workbench; a
            // failed picture has changed nothing in it.
            dialogs_.exceptionReport(this, qs(error.message()));
        }
    });
}

void TForm1::ExportPdfReport1Click() {
    guarded([&] {
        const std::string name = workbench_.state().DataFileStem + "_Report.pdf";
        const auto path = dialogs_.saveFileName(this, {{}, kPdfFilter, qs(workbench_.folders().save), qs(name)});
        if (!path)
            return;
        try {
            writePdfReport(pdfReportText(workbench_, std::time(nullptr)), chartContentOf(workbench_), true,
                           path->toStdString());
        } catch (const Exception& error) {
            dialogs_.exceptionReport(this, qs(error.message()));
        }
    });
}

void TForm1::Print1Click() {
    guarded([&] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(qs(workbench_.state().DataFileStem + "_Report"));
        if (!dialogs_.choosePrinter(this, printer))
            return;
        // The report is laid out in points.
        printer.setResolution(72);
        try {
            drawPdfReport(printer, pdfReportText(workbench_, std::time(nullptr)), chartContentOf(workbench_), true);
        } catch (const Exception& error) {
            dialogs_.exceptionReport(this, qs(error.message()));
        }
    });
}

void TForm1::ExportExcel1Click() {
    guarded([&] {
        // The registry lives for this one export. The callback handed to the spreadsheet server
        // opens a workbook by its path, with this window as the parent of any dialog.
        AutomationRegistry registry;
        registerSpreadsheetServer(registry, {workbench_.numberFormat(), {}, [this](const std::string& path) {
                                                 openWorkbook(dialogs_, this, QString::fromStdString(path));
                                             }});
        workbench_.exportExcel(registry);
    });
}

void TForm1::ExcelOptions1Click() {
    guarded([&] { ShowExportOptions(); });
}

// Works on a reference to the workbench's own options, not on a copy. The guard is declared right
// after the form is made, so the form is released however the modal run ends, and ExportOptionForm
// is empty between uses.
void TForm1::ShowExportOptions() {
    ExcelExportOptions& options = workbench_.excelOptions();
    ExportOptionForm = std::make_unique<TExportOptionForm>(dialogs_, options, workbench_.numberFormat(), this);
    const OnExit release{[this] { ExportOptionForm.reset(); }};
    ExportOptionForm->showControls(FillExportOptionControls(options, workbench_.numberFormat()));
    dialogs_.runModal(*ExportOptionForm);
}

void TForm1::AboutQXV1Click() {
    guarded([&] {
        if (!AboutBox)
            AboutBox = std::make_unique<TAboutBox>(dialogs_, this);
        const OnExit release{[this] { AboutBox.reset(); }};
        dialogs_.runModal(*AboutBox);
    });
}

void TForm1::Donation1Click() {
    guarded([&] {
        DonationBox = std::make_unique<TDonationBox>(dialogs_, this);
        const OnExit release{[this] { DonationBox.reset(); }};
        dialogs_.runModal(*DonationBox);
    });
}

void TForm1::YieldDefinitions1Click() {
    guarded([&] {
        // Has to be noted before the window is made, since showWhereSeen places a new window
        // differently from an existing one. The window is kept after closing, so opening it again
        // shows the same object where it was.
        const bool opened = !YieldDefinitions;
        if (opened)
            YieldDefinitions = std::make_unique<YieldDefinitionsWindow>(workbench_, dialogs_, this);
        showWhereSeen(*YieldDefinitions, opened);
    });
}

void TForm1::Cycles1Click() {
    guarded([&] {
        const bool opened = !Cycles;
        if (opened)
            Cycles = std::make_unique<CyclesWindow>(workbench_, dialogs_, this);
        showWhereSeen(*Cycles, opened);
    });
}

void TForm1::TestSeries1Click() {
    guarded([&] {
        const bool opened = !Series;
        // The number format and start folder are handed over only at creation; a later change of
        // the open folder does not reach an existing series window.
        if (opened)
            Series =
                std::make_unique<SeriesWindow>(workbench_.numberFormat(), workbench_.folders().open, dialogs_, this);
        showWhereSeen(*Series, opened);
    });
}

// Qt's resize takes the size without the frame while move takes the frame's corner, so the frame
// is added for placing and taken off again. With a frame of 16 × 39, a hint of 800 × 500 is placed
// as 816 × 539 and, if placeBeside keeps that size, resized to 800 × 500.
void TForm1::showWhereSeen(QWidget& window, bool opened) {
    const QRect available = screen()->availableGeometry();
    // Before it is first shown the window has no frame of its own: the main window's tells its size.
    const QSize frame = opened ? frameGeometry().size() - size() : window.frameGeometry().size() - window.size();
    // A window not shown yet opens at the size its layout asks for.
    const QRect place = opened ? placeBeside(frameGeometry(), window.sizeHint() + frame, available)
                               : keptOnScreen(window.frameGeometry(), available);
    window.resize(place.size() - frame);
    window.move(place.topLeft());
    window.show();
    window.raise();
    window.activateWindow();
}

// Stores the choice at once under its own key, which writeRemembered leaves alone. The constructor
// also gets here when it checks the item from the stored value, writing the same value back.
void TForm1::Legend1Click(bool shown) {
    guarded([&] {
        cht1->showLegend(shown);
        openSettings()->setValue(kLegendSetting, shown);
    });
}

void TForm1::Howtouse1Click() {
    guarded([&] { openWebPage(dialogs_, this, project::kHowToUse); });
}

void TForm1::UserManual1Click() {
    guarded([&] {
        // Read before the manual is shown, because activating that window moves the focus and the
        // section wanted would be lost.
        const QString anchor = manualAnchorOf(QApplication::focusWidget());
        if (!Manual)
            Manual = std::make_unique<ManualWindow>(this);
        Manual->showSection(anchor);
        Manual->show();
        Manual->raise();
        Manual->activateWindow();
    });
}

void TForm1::Website1Click() {
    guarded([&] { openWebPage(dialogs_, this, project::kWebsite); });
}

void TForm1::rzfldsts2Click() {
    guarded([&] { openWebPage(dialogs_, this, project::kWebsite); });
}

} // namespace quarvex
