/*
 * Passes work to runInBackground and checks the thread it runs on, the exception that comes back,
 * and cancelling. The tests rely on the call ending only after the work has, so results can be
 * read right behind it. Events of the window's thread go on meanwhile, which lets timers set up
 * beforehand act on the progress dialog.
 */
#include "platform/errors.h"
#include "shell/work_in_background.h"

#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace quarvex {
namespace {

QProgressDialog* progressOf(QWidget& window) {
    return window.findChild<QProgressDialog*>(QStringLiteral("WorkProgress"));
}

TEST(RunInBackground, TheWorkRunsOffTheWindowsThread) {
    QWidget window;
    std::thread::id ranOn;
    runInBackground(&window, QStringLiteral("Reading"), [&](std::stop_token) { ranOn = std::this_thread::get_id(); });
    // A default id belongs to no thread, so this tells work that never ran from work that ran
    // elsewhere.
    EXPECT_NE(ranOn, std::thread::id());
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST(RunInBackground, WhatTheWorkThrowsReachesTheCaller) {
    QWidget window;
    EXPECT_THROW(runInBackground(&window, QStringLiteral("Reading"),
                                 [](std::stop_token) { throw FileError("Cannot read the workbook"); }),
                 FileError);
}

// Long work leaves the window drawing, shows the dialog, and stops on Cancel: the caller learns it was
// cancelled, not that it failed.
TEST(RunInBackground, CancelAsksTheWorkToStop) {
    QWidget window;
    window.show();
    int ticks = 0; // the window's own timers keep running meanwhile
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, [&] { ++ticks; });
    clock.start(10);
    bool shown = false;
    QTimer canceller;
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        QProgressDialog* progress = progressOf(window);
        // The dialog may not be up yet at the first ticks; the timer simply tries again 20 ms
        // later.
        if (progress == nullptr || !progress->isVisible())
            return;
        shown = true;
        // The file's name is shown as typed, never as markup.
        const auto* text = progress->findChild<QLabel*>();
        EXPECT_NE(text, nullptr);
        if (text != nullptr) {
            EXPECT_EQ(text->text(), "Reading <b>x<b>.xlsx…");
            EXPECT_EQ(text->textFormat(), Qt::PlainText);
        }
        // Stopped before the click, so that Cancel is pressed once and no later tick finds the
        // dialog again.
        canceller.stop();
        auto* cancel = progress->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), "Cancel");
        cancel->click();
    });
    canceller.start(20);
    // Atomic, as the worker sets it and the test's thread reads it.
    std::atomic<bool> stopped = false;
    EXPECT_THROW(runInBackground(&window, QStringLiteral("Reading <b>x<b>.xlsx…"),
                                 [&](std::stop_token stop) {
                                     // Ends on nothing but the stop request: if Cancel did not
                                     // reach the work, the test would hang rather than fail.
                                     while (!stop.stop_requested())
                                         std::this_thread::sleep_for(std::chrono::milliseconds(5));
                                     stopped = true;
                                     throw Cancelled();
                                 }),
                 Cancelled);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(stopped);
    EXPECT_GT(ticks, 0);
}

} // namespace
} // namespace quarvex
