// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Times one scan in the real window (offscreen): fills the two paths, clicks Start, prints seconds.
#include "Unit1.h"

#include "scan/scan_outcome.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTest>
#include <chrono>
#include <cstdio>

namespace {
// Failures go to stderr instead of a box nobody could click.
struct ReportingDialogs : QtFormDialogs {
    void showFileError(QWidget*, const tarnwick::FileError& error) override {
        std::fprintf(stderr, "%s: %s\n", tarnwick::kFileErrorMessage, error.what());
        failed = true;
    }
    // The benchmark's outputs are its own: written over without asking.
    bool askReplace(QWidget*, const QString&) override { return true; }
    bool failed = false;
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: tarnwick-window-bench INPUT OUTPUT_BASE\n");
        return 2;
    }
    // The user's remembered Method and Auto Ending are not the benchmark's.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QDir::temp().filePath("tarnwick-window-bench"));
    auto dialogs = std::make_unique<ReportingDialogs>();
    const ReportingDialogs& reports = *dialogs;
    TForm1 form(std::move(dialogs));
    form.show();
    form.Method0->setChecked(true); // as the command line is timed: --method=2352
    form.Edit1->setText(QString::fromLocal8Bit(argv[1]));
    form.Edit2->setText(QString::fromLocal8Bit(argv[2]));
    QApplication::processEvents();
    const auto started = std::chrono::steady_clock::now();
    QTest::mouseClick(form.Button3, Qt::LeftButton);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    std::printf("%.4f\n", took.count());
    return reports.failed ? 1 : 0;
}
