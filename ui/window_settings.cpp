// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// An ini file in the user's configuration folder (~/.config/Tarnwick/Tarnwick.conf).
#include "window_settings.h"

namespace {
// The Method list has three items, indexes 0 to 2, with Auto at 2.
constexpr int kMethodItems = 3;
constexpr int kAutoItem = 2;
} // namespace

// Organisation and application both "Tarnwick" in the user scope pick the file; QSettings writes
// changes back on its own and when destroyed.
WindowSettings::WindowSettings()
    : FSettings(QSettings::NativeFormat, QSettings::UserScope, "Tarnwick", "Tarnwick") {}

int WindowSettings::method() const {
    bool ok = false;
    const int index = FSettings.value("method", kAutoItem).toInt(&ok);
    // A stored value that is not a number or lies outside 0 to 2, such as 5 or "x", reads back as
    // Auto.
    return ok && index >= 0 && index < kMethodItems ? index : kAutoItem;
}

void WindowSettings::setMethod(int index) {
    // Stored unchecked; method() filters the range when reading.
    FSettings.setValue("method", index);
}

bool WindowSettings::autoEnding() const {
    return FSettings.value("autoEnding", false).toBool();
}

void WindowSettings::setAutoEnding(bool on) {
    FSettings.setValue("autoEnding", on);
}

QString WindowSettings::inputFolder() const {
    // A key never set gives an empty QString.
    return FSettings.value("folders/input").toString();
}

void WindowSettings::setInputFolder(const QString& folder) {
    FSettings.setValue("folders/input", folder);
}

QString WindowSettings::outputFolder() const {
    return FSettings.value("folders/output").toString();
}

void WindowSettings::setOutputFolder(const QString& folder) {
    FSettings.setValue("folders/output", folder);
}
