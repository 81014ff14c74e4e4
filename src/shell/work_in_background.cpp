#include "shell/work_in_background.h"

#include <QEventLoop>
#include <QLabel>
#include <QMetaObject>
#include <QProgressDialog>
#include <QTimer>

#include <exception>
#include <thread>

namespace quarvex {

namespace {

// Work that ends within this time shows no dialog at all.
constexpr int kShowAfterMilliseconds = 400;

} // namespace

void runInBackground(QWidget* parent, const QString& label, const std::function<void(std::stop_token)>& work) {
    QProgressDialog progress(parent);
    progress.setObjectName(QStringLiteral("WorkProgress"));
    // The label names a file, whose name is no markup.
    auto* text = new QLabel(&progress);
    text->setTextFormat(Qt::PlainText);
    progress.setLabel(text);
    progress.setLabelText(label);
    progress.setCancelButtonText(QStringLiteral("Cancel"));
    progress.setRange(0, 0);
    progress.setWindowModality(Qt::WindowModal);
    // The dialog goes away with the work, not on Cancel: the work may take a moment to stop.
    progress.setAutoClose(false);
    progress.setAutoReset(false);

    QEventLoop loop;
    bool done = false;
    std::exception_ptr failure;
    std::jthread worker([&](std::stop_token stop) {
        try {
            work(stop);
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(
            &loop,
            [&] {
                done = true;
                loop.quit();
            },
            Qt::QueuedConnection);
    });
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&worker] { worker.request_stop(); });
    // Until the dialog shows, the window draws but takes no input, which waits for the work's end; from
    // then on the modal dialog keeps it from the window.
    QTimer::singleShot(kShowAfterMilliseconds, &loop, [&] { loop.quit(); });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!done) {
        progress.show();
        loop.exec();
    }
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace quarvex
