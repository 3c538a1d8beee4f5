// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// What the last scan wrote, under the designed controls: one row per file, with its first
// picture, and a way to open it or its folder.
#pragma once

#include "written_file.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
struct FirstPicture;

class ResultsList : public QWidget {
    Q_OBJECT

  public:
    enum Column { name, kind, playTime, pictureSize, fileSize, damagedSectors, state, columnCount };

    explicit ResultsList(QWidget* parent = nullptr);

    // Replaces what an earlier scan showed. The pictures are decoded on other threads and
    // appear as they come; so do the play time and picture size the scan did not tell.
    void showFiles(const std::vector<WrittenFile>& files, const QString& summary,
                   const QString& folder);

    // Before Start: the files the disc's tables say a scan would write, each ticked; a track's
    // entry points as its child rows.
    void showPlanned(const std::vector<WrittenFile>& files, const QString& summary);
    // The rows are a disc's contents, which a scan of the ticked ones marks rather than
    // replaces.
    bool showsPlanned() const { return FShowsPlanned; }
    // The numbers of the ticked rows: the items' or the tracks'; none when every row is.
    std::optional<std::vector<unsigned>> tickedNumbers(bool items) const;
    // After a scan of the ticked rows: each says whether it was written and its damage; the
    // unticked ones stay, greyed.
    void markWritten(const std::vector<WrittenFile>& files, const QString& summary,
                     const QString& folder);

    QTreeWidget* files() const { return FFiles; }
    QLabel* summary() const { return FSummary; }
    QPushButton* openFolderButton() const { return FOpenFolder; }
    QPushButton* saveReportButton() const { return FSaveReport; }
    // Pictures still being decoded for the files shown.
    int picturesPending() const { return FPending; }

  signals:
    // A file activated (double-click or Enter), or the folder to open.
    void openRequested(const QString& path);
    // "Save report..." clicked: the window writes the last scan's report.
    void saveReportRequested();

  private:
    void addFile(const WrittenFile& file);
    void addMissing(const WrittenFile& file);
    void addPlanned(const WrittenFile& file);
    void markRow(QTreeWidgetItem* item, const WrittenFile* file);
    void tickTogether(QTreeWidgetItem* item);
    void readPicture(int row, std::function<FirstPicture()> read);
    void showPicture(int row, const FirstPicture& picture);

    QLabel* FSummary;
    QPushButton* FOpenFolder;
    QPushButton* FSaveReport;
    QTreeWidget* FFiles;
    QString FFolder;
    int FGeneration = 0; // pictures decoded for an earlier scan's rows are dropped
    int FPending = 0;
    bool FShowsPlanned = false;
};
