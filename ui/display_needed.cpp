// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The fatal message is the one Qt gives when no platform plugin can start.
#include "display_needed.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace {
QtMessageHandler qtHandler = nullptr;

void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        qtHandler(type, context, text);
        return;
    }
    std::fputs(kDisplayNeeded, stderr);
    std::fflush(stderr);
    std::_Exit(1); // Qt is half made: no exit handlers, no destructors
}
} // namespace

DisplayNeeded::DisplayNeeded() {
    qtHandler = qInstallMessageHandler(onMessage);
}

DisplayNeeded::~DisplayNeeded() {
    qInstallMessageHandler(qtHandler);
}
