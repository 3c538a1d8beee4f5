// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's qtbase_*.qm come from the system's translations folder; the window's own are built in.
#include "window_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QLocale windowLocale(const QString& asked) {
    if (asked.isEmpty())
        return QLocale::system();
    const QLocale locale(asked);
    QLocale::setDefault(locale);
    return locale;
}

void installTranslations(QCoreApplication& application, const QLocale& locale) {
    // Each translator is the application's child: it lives as long as the window's text.
    auto* qt = new QTranslator(&application);
    if (qt->load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    auto* own = new QTranslator(&application);
    if (own->load(locale, "tarnwick", "_", ":/i18n"))
        QCoreApplication::installTranslator(own);
}
