// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// What the window remembers between sessions: the Method item, Auto Ending and the folders
// last used.
#pragma once

#include <QSettings>
#include <QString>

class WindowSettings {
  public:
    WindowSettings();

    // The Method item's index; Auto (2) when nothing is remembered.
    int method() const;
    void setMethod(int index);
    bool autoEnding() const;
    void setAutoEnding(bool on);
    // Where the input and the output dialogs last chose; empty when never.
    QString inputFolder() const;
    void setInputFolder(const QString& folder);
    QString outputFolder() const;
    void setOutputFolder(const QString& folder);

  private:
    QSettings FSettings;
};
