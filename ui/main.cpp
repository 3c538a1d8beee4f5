// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// tarnwick: the window.
#include "Unit1.h"
#include "display_needed.h"
#include "scan/version.h"
#include "window_language.h"
#include "window_options.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <cstdio>
#include <exception>
#include <optional>

namespace {

enum ExitCode { kFinished = 0, kUsageError = 2 };

std::vector<std::string> argumentsOf(int argc, char** argv) {
    return {argv + 1, argv + argc};
}

// Before QApplication, which needs a display: --help and --version answer without one.
bool answeredWithoutWindow(const WindowOptions& options) {
    if (options.version)
        std::printf("tarnwick %s\n", tarnwick::kVersion);
    else if (options.help)
        std::fputs(kWindowUsage, stdout);
    return options.version || options.help;
}

// The icon compiled in at every size it was rendered at.
QIcon windowIcon() {
    QIcon icon;
    for (const QString& name : QDir(":/icons").entryList())
        icon.addFile(":/icons/" + name);
    return icon;
}

QString absoluteInput(const std::string& path) {
    return QFileInfo(QFile::decodeName(path.c_str())).absoluteFilePath();
}

} // namespace

int main(int argc, char** argv) {
    if (answeredWithoutWindow(parseWindowOptions(argumentsOf(argc, argv))))
        return kFinished;
    std::optional<DisplayNeeded> displayNeeded(std::in_place);
    QApplication Application(argc, argv); // takes Qt's own options out of argv
    displayNeeded.reset();
    const WindowOptions options = parseWindowOptions(argumentsOf(argc, argv));
    if (!options.error.empty()) {
        std::fprintf(stderr, "tarnwick: %s\n%s", options.error.c_str(), kWindowUsage);
        return kUsageError;
    }
    try {
        // The name shown outside the window (task bar, window class). No display name: Qt
        // would append it to the window's title.
        QApplication::setApplicationName("Tarnwick");
        QApplication::setApplicationVersion(tarnwick::kVersion);
        // Task bars match the window to its menu entry, and so to its name and icon.
        QGuiApplication::setDesktopFileName("io.github.tarnwick.Tarnwick");
        QApplication::setWindowIcon(windowIcon());
        installTranslations(Application, windowLocale(QString::fromStdString(options.language)));
        TForm1 Form1;
        if (!options.input.empty())
            Form1.openInput(absoluteInput(options.input));
        Form1.show();
        QApplication::exec();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, "Tarnwick", QString::fromLocal8Bit(error.what()));
    }
    return kFinished;
}
