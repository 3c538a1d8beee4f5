// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The results list: a tree of one level, thumbnails read by QtConcurrent.
#include "results_list.h"

#include "first_picture.h"
#include "name_delegate.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace {
// A VCD's 4:3 picture at a size that still shows what it is, with room left for the columns
// in the designed window's width.
constexpr QSize kThumbnailBound(48, 36);

// H:MM:SS.ss, as a player counts it.
QString playTimeText(double seconds) {
    // A negative play time means unknown and shows as an empty cell.
    if (seconds < 0)
        return {};
    // The time is rounded to hundredths before it is split: 3725.456 s gives 372546 hundredths,
    // shown as "1:02:05.46". The hours are not padded and can pass 9.
    const auto hundredths = static_cast<long long>(seconds * 100 + 0.5);
    return QString("%1:%2:%3.%4")
        .arg(hundredths / 360000)
        .arg(hundredths / 6000 % 60, 2, 10, QChar('0'))
        .arg(hundredths / 100 % 60, 2, 10, QChar('0'))
        .arg(hundredths % 100, 2, 10, QChar('0'));
}

// What each planned row is, for the choice of what Start writes and to find what it wrote.
constexpr int kIsItemRole = Qt::UserRole + 1;
// kIsItemRole is true for every kind but "track", and kNumberRole holds the track or item number.
// kChapterRole is above 0 only for a chapter row. markWritten matches written files by all three.
constexpr int kNumberRole = Qt::UserRole + 2;
constexpr int kChapterRole = Qt::UserRole + 3;

// The kind as the list names it: track, chapter, item or still.
QString kindText(const QString& kind) {
    // Any kind not named here, including an empty one, shows as a track.
    if (kind == "chapter")
        return ResultsList::tr("chapter");
    if (kind == "item")
        return ResultsList::tr("item");
    return kind == "still" ? ResultsList::tr("still") : ResultsList::tr("track");
}

QString pictureSizeText(QSize size) {
    // A size whose width or height is 0 or less shows as an empty cell.
    return size.isEmpty() ? QString() : QString("%1×%2").arg(size.width()).arg(size.height());
}
} // namespace

ResultsList::ResultsList(QWidget* parent)
    : QWidget(parent), FSummary(new QLabel(this)),
      FOpenFolder(new QPushButton(tr("Open &Folder"), this)),
      FSaveReport(new QPushButton(tr("Save &report..."), this)), FFiles(new QTreeWidget(this)) {
    setObjectName("Results");
    FSummary->setObjectName("ResultsSummary");
    FSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FSummary->setWordWrap(true); // a long folder or a translation takes a second line
    FOpenFolder->setObjectName("OpenFolder");
    FSaveReport->setObjectName("SaveReport");
    FFiles->setObjectName("ResultsFiles");
    FOpenFolder->setAutoDefault(true); // Enter presses the focused button, as Space does
    FSaveReport->setAutoDefault(true);
    FFiles->setColumnCount(columnCount);
    // There is one label per column, in the same order as the column constants used to look them
    // up.
    FFiles->setHeaderLabels({tr("Name"), tr("Kind"), tr("Play time"), tr("Picture"), tr("Size"),
                             tr("Damaged"), tr("State")});
    FFiles->headerItem()->setToolTip(pictureSize, tr("Picture size"));
    FFiles->headerItem()->setToolTip(fileSize, tr("File size"));
    FFiles->headerItem()->setToolTip(damagedSectors, tr("Damaged sectors written into the file"));
    FFiles->headerItem()->setToolTip(
        state, tr("Incomplete: the input ended, or the scan stopped, inside its run; missing: "
                  "the disc's tables place it beyond the input's end"));
    FFiles->setRootIsDecorated(false);
    FFiles->setUniformRowHeights(true);
    // Rows are as tall as the thumbnail bound, which every scaled picture fits inside.
    FFiles->setIconSize(kThumbnailBound);
    FFiles->setAllColumnsShowFocus(true);
    // A long name is cut at the end of the disc's name: its track or item number stays in view.
    FFiles->setItemDelegateForColumn(name, new NameDelegate(FFiles));
    FFiles->header()->setStretchLastSection(false);
    // The name column takes the width left over. Every column from kind to the last fits its
    // contents, so the loop below relies on kind following name.
    FFiles->header()->setSectionResizeMode(name, QHeaderView::Stretch);
    for (int column = kind; column < columnCount; ++column)
        FFiles->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);

    auto* top = new QHBoxLayout;
    top->addWidget(FSummary, 1);
    top->addWidget(FOpenFolder);
    top->addWidget(FSaveReport);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 0, 7, 7); // as the designed controls stand in Panel1
    layout->addLayout(top);
    layout->addWidget(FFiles, 1);

    // Double-click or Enter, as the style activates items.
    connect(FFiles, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        // Rows keep their file's absolute path under Qt::UserRole. A row without a file, missing
        // or not written, emits an empty path.
        emit openRequested(item->data(name, Qt::UserRole).toString());
    });
    connect(FOpenFolder, &QPushButton::clicked, this, [this] { emit openRequested(FFolder); });
    connect(FSaveReport, &QPushButton::clicked, this, &ResultsList::saveReportRequested);
    // Only ticks the user makes arrive here. The code's own changes are held back by
    // QSignalBlocker in showPlanned, markWritten and tickTogether.
    connect(FFiles, &QTreeWidget::itemChanged, this, &ResultsList::tickTogether);
}

void ResultsList::showFiles(const std::vector<WrittenFile>& files, const QString& summary,
                            const QString& folder) {
    // A new generation makes every thumbnail read still running for the old rows drop its result.
    // FPending then counts only this list's reads.
    ++FGeneration;
    FPending = 0;
    FShowsPlanned = false;
    // Written files have no chapter children, so no expander column is shown.
    FFiles->setRootIsDecorated(false);
    FFiles->clear();
    FSummary->setText(summary);
    FFolder = folder;
    FOpenFolder->setEnabled(!folder.isEmpty());
    FSaveReport->setEnabled(true);
    for (const WrittenFile& file : files) {
        if (file.missing)
            addMissing(file);
        else
            addFile(file);
    }
    // The first row is made current so the keyboard starts on it.
    if (FFiles->topLevelItemCount() > 0)
        FFiles->setCurrentItem(FFiles->topLevelItem(0));
}

void ResultsList::addFile(const WrittenFile& file) {
    const QLocale locale;
    {
        const QFileInfo info(file.path);
        auto* item = new QTreeWidgetItem(FFiles);
        item->setText(name, info.fileName());
        item->setToolTip(name, info.absoluteFilePath());
        // The absolute path stored here is what activating the row opens.
        item->setData(name, Qt::UserRole, info.absoluteFilePath());
        item->setText(kind, kindText(file.kind));
        item->setText(playTime, playTimeText(file.seconds));
        item->setText(pictureSize, pictureSizeText(file.pictureSize));
        // The cell shows a short size with one decimal, and the tooltip holds the exact byte
        // count.
        item->setText(fileSize, locale.formattedDataSize(info.size(), 1));
        item->setToolTip(fileSize, tr("%1 bytes").arg(locale.toString(info.size())));
        item->setText(damagedSectors, QString::number(file.damagedSectors));
        if (file.incomplete)
            item->setText(state, tr("incomplete"));
        // Every column from play time up to, but not including, state is right-aligned.
        for (int column = playTime; column < state; ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        // The row index stands for the item until the result comes back. Rows are not reordered
        // before the next clear, which bumps the generation. The path is captured by value for the
        // worker thread.
        readPicture(FFiles->indexOfTopLevelItem(item), [path = info.absoluteFilePath()] {
            return readFirstPicture(path, kThumbnailBound);
        });
    }
}

// No file: the row names the item or track the input lacks.
void ResultsList::addMissing(const WrittenFile& file) {
    auto* item = new QTreeWidgetItem(FFiles);
    const bool isItem = file.kind == "item";
    item->setText(name, isItem ? tr("Item %1").arg(file.number) : tr("Track %1").arg(file.number));
    item->setText(kind, kindText(file.kind));
    item->setText(state, tr("missing"));
    // Disabled rows cannot be selected or activated, and this row has no path and no thumbnail
    // read.
    item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
}

// Decoding takes a moment per file: never on the window's thread.
void ResultsList::readPicture(int row, std::function<FirstPicture()> read) {
    // FPending counts the current list's reads whose results have not yet been shown.
    ++FPending;
    // The watcher is parented to this list and deletes itself once its read has finished.
    auto* watcher = new QFutureWatcher<FirstPicture>(this);
    connect(watcher, &QFutureWatcher<FirstPicture>::finished, this,
            [this, watcher, row, generation = FGeneration] {
                watcher->deleteLater();
                // A result from before the last clear or markWritten is dropped without touching
                // FPending, which was already reset.
                if (generation != FGeneration)
                    return;
                --FPending;
                showPicture(row, watcher->result());
            });
    // The handler is connected before setFuture, so a read that finishes at once still reports.
    // The read runs on Qt's global thread pool.
    watcher->setFuture(QtConcurrent::run(std::move(read)));
}

void ResultsList::showPicture(int row, const FirstPicture& picture) {
    QTreeWidgetItem* item = FFiles->topLevelItem(row);
    // A row past the current list's end gets nothing.
    if (!item)
        return;
    if (!picture.thumbnail.isNull())
        item->setIcon(name, QIcon(QPixmap::fromImage(picture.thumbnail)));
    // A single-picture stream is shown as a still with the decoded picture's size, and its play
    // time cell is left as it was.
    if (picture.onePicture) {
        item->setText(kind,
                      kindText("still")); // a menu or picture item: it shows, it does not play
        item->setText(pictureSize, pictureSizeText(picture.size));
        return;
    }
    // Otherwise only empty cells are filled, so the scan's own play time and size win over the
    // demuxer's estimate.
    if (item->text(playTime).isEmpty())
        item->setText(playTime, playTimeText(picture.seconds));
    if (item->text(pictureSize).isEmpty())
        item->setText(pictureSize, pictureSizeText(picture.size));
}

void ResultsList::showPlanned(const std::vector<WrittenFile>& files, const QString& summary) {
    ++FGeneration;
    FPending = 0;
    FShowsPlanned = true;
    // itemChanged is blocked while the rows and their ticks are built, so tickTogether sees none
    // of these changes.
    const QSignalBlocker quiet(FFiles);
    FFiles->clear();
    FSummary->setText(summary);
    FFolder.clear();
    FOpenFolder->setEnabled(false);
    FSaveReport->setEnabled(false); // no scan of these rows has run yet
    bool chapters = false;
    for (const WrittenFile& file : files) {
        addPlanned(file);
        chapters = chapters || !file.chapterStarts.empty();
    }
    // The expander column shows only when some track has chapter children.
    FFiles->setRootIsDecorated(chapters);
    FFiles->expandAll();
    if (FFiles->topLevelItemCount() > 0)
        FFiles->setCurrentItem(FFiles->topLevelItem(0));
}

void ResultsList::addPlanned(const WrittenFile& file) {
    const QLocale locale;
    auto* item = new QTreeWidgetItem(FFiles);
    item->setText(name, QFileInfo(file.path).fileName());
    item->setToolTip(name, file.path);
    // Every planned top-level row starts ticked. The chapter children added below are not
    // checkable.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(name, Qt::Checked);
    item->setData(name, kIsItemRole, file.kind != "track");
    item->setData(name, kNumberRole, file.number);
    item->setData(name, kChapterRole, file.chapter);
    // A row with a chapter number shows as a chapter whatever its kind.
    item->setText(kind, kindText(file.chapter > 0 ? "chapter" : file.kind));
    item->setText(playTime, playTimeText(file.seconds));
    item->setText(pictureSize, pictureSizeText(file.pictureSize));
    item->setText(fileSize, locale.formattedDataSize(file.plannedSize, 1));
    item->setToolTip(fileSize, tr("%1 bytes").arg(locale.toString(file.plannedSize)));
    for (int column = playTime; column < state; ++column)
        item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    // Each child shows where one chapter begins, numbered from 1. Children carry no roles, and
    // tickedNumbers and markWritten walk only top-level rows.
    for (std::size_t index = 0; index < file.chapterStarts.size(); ++index) {
        auto* chapter = new QTreeWidgetItem(item);
        chapter->setText(name, tr("Chapter %1").arg(index + 1));
        chapter->setText(kind, kindText("chapter"));
        chapter->setText(playTime, playTimeText(file.chapterStarts[index]));
        chapter->setToolTip(playTime, tr("Where the chapter starts in the track"));
        chapter->setTextAlignment(playTime, Qt::AlignRight | Qt::AlignVCenter);
    }
    // firstBytes is called inside the worker, so it runs off the window's thread. A row without it
    // gets no thumbnail.
    if (file.firstBytes)
        readPicture(FFiles->indexOfTopLevelItem(item),
                    [read = file.firstBytes] { return readFirstPicture(read(), kThumbnailBound); });
}

// The chapters of one track are written by one choice of its number: they are ticked together.
void ResultsList::tickTogether(QTreeWidgetItem* item) {
    // Only chapter rows of a planned list link their ticks. A whole track or item changes alone.
    if (!FShowsPlanned || item->data(name, kChapterRole).toUInt() == 0)
        return;
    // Without this blocker, each tick set below would call this method again.
    const QSignalBlocker quiet(FFiles);
    for (int row = 0; row < FFiles->topLevelItemCount(); ++row) {
        QTreeWidgetItem* other = FFiles->topLevelItem(row);
        // Every chapter row with the same track number takes the clicked row's state, the clicked
        // row included. Unticking chapter 1 of track 2 unticks track 2's other chapters, while
        // item rows with that number keep their ticks.
        if (other->data(name, kChapterRole).toUInt() > 0 &&
            other->data(name, kNumberRole) == item->data(name, kNumberRole) &&
            !other->data(name, kIsItemRole).toBool())
            other->setCheckState(name, item->checkState(name));
    }
}

std::optional<std::vector<unsigned>> ResultsList::tickedNumbers(bool items) const {
    std::vector<unsigned> numbers;
    // every stays true only while each row of the asked kind is ticked.
    bool every = true;
    for (int row = 0; row < FFiles->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = FFiles->topLevelItem(row);
        // When items is true, only rows whose kind is not "track" are counted; otherwise only
        // track rows are.
        if (item->data(name, kIsItemRole).toBool() != items)
            continue;
        const unsigned number = item->data(name, kNumberRole).toUInt();
        if (item->checkState(name) != Qt::Checked)
            every = false;
        else if (std::find(numbers.begin(), numbers.end(), number) == numbers.end())
            numbers.push_back(number);
    }
    // Nothing means every row of that kind is ticked, which includes having no such rows.
    // Otherwise the ticked numbers are returned, empty when none is ticked: tracks 1, 2 and 3 with
    // 2 unticked give {1, 3}.
    if (every)
        return std::nullopt;
    return numbers;
}

void ResultsList::markWritten(const std::vector<WrittenFile>& files, const QString& summary,
                              const QString& folder) {
    // The planned rows' thumbnail reads are dropped here; markRow starts new reads from the
    // written files.
    ++FGeneration;
    FPending = 0;
    FSummary->setText(summary);
    FFolder = folder;
    FOpenFolder->setEnabled(!folder.isEmpty());
    FSaveReport->setEnabled(true);
    const QSignalBlocker quiet(FFiles);
    for (int row = 0; row < FFiles->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = FFiles->topLevelItem(row);
        // Each row matches the first file of the same item-or-track kind, number and chapter. A
        // row with no match is marked as not written or not chosen.
        const auto same = std::find_if(files.begin(), files.end(), [&](const WrittenFile& file) {
            return (file.kind != "track") == item->data(name, kIsItemRole).toBool() &&
                   file.number == item->data(name, kNumberRole).toUInt() &&
                   file.chapter == item->data(name, kChapterRole).toUInt();
        });
        markRow(item, same == files.end() ? nullptr : &*same);
    }
}

// What became of one planned row: its file as written, missing, not written, or not chosen.
void ResultsList::markRow(QTreeWidgetItem* item, const WrittenFile* file) {
    const bool ticked = item->checkState(name) == Qt::Checked;
    // Unticked rows are greyed in every column with the palette's disabled text colour. Ticked
    // rows go back to the default brush.
    const QBrush greyed = palette().brush(QPalette::Disabled, QPalette::Text);
    for (int column = 0; column < columnCount; ++column)
        item->setForeground(column, ticked ? QBrush() : greyed);
    // The path and damaged count are cleared first, so a row left without a file opens nothing and
    // shows no count.
    item->setData(name, Qt::UserRole, QVariant());
    item->setText(damagedSectors, QString());
    if (!file) {
        item->setText(state, ticked ? tr("not written") : tr("not chosen"));
        return;
    }
    if (file->missing) {
        item->setText(state, tr("missing"));
        return;
    }
    const QLocale locale;
    const QFileInfo info(file->path);
    // The written file's own name, path and size on disk replace the planned ones.
    item->setText(name, info.fileName());
    item->setToolTip(name, info.absoluteFilePath());
    item->setData(name, Qt::UserRole, info.absoluteFilePath());
    item->setText(fileSize, locale.formattedDataSize(info.size(), 1));
    item->setToolTip(fileSize, tr("%1 bytes").arg(locale.toString(info.size())));
    item->setText(damagedSectors, QString::number(file->damagedSectors));
    item->setText(state, file->incomplete ? tr("incomplete") : tr("written"));
    // The picture is read again from the written file. showPicture fills only the play time and
    // size cells the plan left empty.
    readPicture(FFiles->indexOfTopLevelItem(item), [path = info.absoluteFilePath()] {
        return readFirstPicture(path, kThumbnailBound);
    });
}
