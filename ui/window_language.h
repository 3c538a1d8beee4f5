// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's language: the system's (LANGUAGE, LANG), or the one asked for on the command line.
#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

// The language asked for (empty: the system's), which also formats numbers and sizes.
QLocale windowLocale(const QString& asked);

// Installs Qt's own dialog translations where the system ships them, and the window's, for
// locale; English and languages without a translation show the designed English text.
void installTranslations(QCoreApplication& application, const QLocale& locale);
