#include "workbench/window_module.h"

#include "graph/chart_picture.h"
#include "graph/curve_chart.h"
#include "graph/pdf_report.h"
#include "graph/program_font.h"
#include "graph/series_pdf.h"
#include "platform/errors.h"
#include "platform/window_display.h"
#include "shell/dialogs.h"
#include "shell/qt_dialogs.h"

#include "shell/tform1.h"
#include "shell/workbench_chart.h"
#include "workbench/series_workbench.h"

#include <QApplication>
#include <QEvent>
#include <QFont>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace quarvex {

namespace {

// The window's font everywhere, so that pictures come out the same on every machine.
void useProgramFont() {
    QApplication::setFont(quarvex::programFont());
}

// Whatever escapes an event's handler is shown by the default exception report, and the event loop
// goes on; nothing that a handler throws ends the program.
class ReportingApplication : public QApplication {
public:
    ReportingApplication(int& argc, char** argv, Dialogs& dialogs) : QApplication(argc, argv), dialogs_(dialogs) {}

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const Exception& error) {
            dialogs_.exceptionReport(activeWindow(), QString::fromStdString(error.message()));
        } catch (const std::exception& failure) {
            dialogs_.exceptionReport(activeWindow(), QString::fromStdString(failureText(failure)));
        }
        return false;
    }

private:
    Dialogs& dialogs_;
};

// With QUARVEX_EXIT_AFTER_FIRST_PAINT set, the process ends as soon as the chart has been painted with a
// curve, so that a benchmark can time from outside how long the window takes to show one.
class ExitAfterFirstCurvePaint : public QObject {
public:
    explicit ExitAfterFirstCurvePaint(const TForm1& form) : form_(form) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !form_.workbench().curve().empty())
            QMetaObject::invokeMethod(
                this, [] { std::_Exit(0); }, Qt::QueuedConnection);
        return false;
    }

private:
    const TForm1& form_;
};

// The toolkit's own handler of messages, while the one below stands in for it.
QtMessageHandler toolkitMessages = nullptr;

// While the toolkit finds its platform, a fatal message means the display it was given cannot be reached:
// the program says so and ends, where the toolkit would abort telling the user to reinstall it.
void noDisplayAtStart(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        if (toolkitMessages != nullptr)
            toolkitMessages(type, context, message);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(kNoDisplayMessage.size()), kNoDisplayMessage.data());
    std::_Exit(1);
}

int runWindow(int argc, char** argv, const std::string& file, bool calculate) {
    QtDialogs dialogs;
    toolkitMessages = qInstallMessageHandler(&noDisplayAtStart);
    ReportingApplication application(argc, argv, dialogs);
    qInstallMessageHandler(toolkitMessages);
    QApplication::setApplicationName(QStringLiteral("Quarvex"));
    useProgramFont();
    // A failure while the window is built is reported while the toolkit still runs to show it.
    try {
        TForm1 form(dialogs);
        ExitAfterFirstCurvePaint exitHook(form);
        if (qEnvironmentVariableIsSet("QUARVEX_EXIT_AFTER_FIRST_PAINT"))
            form.chart()->viewport()->installEventFilter(&exitHook);
        form.show();
        if (!file.empty())
            form.importAtStart(QString::fromStdString(file), calculate);
        return QApplication::exec();
    } catch (const Exception& error) {
        dialogs.exceptionReport(nullptr, QString::fromStdString(error.message()));
    } catch (const std::exception& failure) {
        dialogs.exceptionReport(nullptr, QString::fromStdString(failureText(failure)));
    }
    return 1;
}

// A command-line run keeps its standard error for its own messages: the toolkit's notes on the
// offscreen platform are not the user's concern.
void onlySeriousToolkitMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

int runWithToolkit(const std::function<int()>& body) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(&onlySeriousToolkitMessages);
    int argc = 1;
    char name[] = "quarvex";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    useProgramFont();
    return body();
}

bool savePicture(const Workbench& bench, const std::string& path, int width, int height, bool legend,
                 std::string& error) {
    CurveChart chart;
    chart.setAttribute(Qt::WA_DontShowOnScreen);
    chart.resize(width, height);
    chart.showLegend(legend);
    chart.show();
    chart.showContent(chartContentOf(bench, true));
    try {
        writeChartPicture(chart, path);
        return true;
    } catch (const Exception& failure) {
        error = failure.message();
        return false;
    }
}

bool writeReport(const Workbench& bench, const std::string& path, bool legend, std::string& error) {
    try {
        writePdfReport(pdfReportText(bench, std::time(nullptr)), chartContentOf(bench), legend, path);
        return true;
    } catch (const Exception& failure) {
        error = failure.message();
        return false;
    }
}

bool writeSeriesReport(const SeriesWorkbench& series, const std::string& path, std::string& error) {
    try {
        writeSeriesPdf(series.specimens(), series.results(), series.statistics(), series.numberFormat(), path);
        return true;
    } catch (const Exception& failure) {
        error = failure.message();
        return false;
    }
}

const WindowModule kModule{&runWindow, &runWithToolkit, &savePicture, &writeReport, &writeSeriesReport};

} // namespace

} // namespace quarvex

extern "C" const quarvex::WindowModule* quarvexWindowModule() {
    return &quarvex::kModule;
}
