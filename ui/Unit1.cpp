// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// TForm1: the window's handlers, and the window's side of a scan.
#include "Unit1.h"

#include "error_text.h"
#include "scan/log_lines.h"
#include "scan/output_folder.h"
#include "scan/output_names.h"
#include "scan/progress_rate.h"
#include "scan/version.h"
#include "tables_only_host.h"
#include "window_error.h"
#include "window_place.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QMenu>
#include <QMimeData>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextCursor>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <array>
#include <climits>

namespace {
// Events are handled at most this far apart during a scan: the window stays responsive and a
// whole disc is not slowed down by thousands of repaints.
constexpr auto kEventInterval = std::chrono::milliseconds(15);

// The window's client area as designed, which the results list opens under: this tall and
// this wide, so the names show beside the pictures and facts; it keeps at least the smaller
// height when the window is resized.
constexpr int kDesignedWidth = 480;
constexpr int kDesignedHeight = 320;
constexpr int kResultsHeight = 220;
constexpr int kResultsWidth = 600;
constexpr int kResultsMinimumHeight = 110;

std::string localPath(const QString& text) {
    return QFile::encodeName(text).toStdString();
}

// A drive, or a drive's name that is not there now: no folder to write into or browse.
bool isDevice(const QString& path) {
    return path.startsWith("/dev/") || tarnwick::isCdDrivePath(localPath(path));
}

QString folderOf(const QString& path) {
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

// one and many hold %1 for the count: languages place it differently.
QString counted(std::int64_t count, const QString& one, const QString& many) {
    return (count == 1 ? one : many).arg(count);
}

// What a radio button's caption needs: the indicator, the spacing and the text; the size
// hint adds a margin behind the text.
int captionWidth(const QRadioButton* item) {
    const QStyle* style = item->style();
    return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, item) +
           style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, item) +
           item->fontMetrics().horizontalAdvance(QString(item->text()).remove('&'));
}

struct CutCounts {
    std::int64_t incomplete = 0; // files the input or a stop ended inside
    std::int64_t items = 0;      // missing
    std::int64_t tracks = 0;
};

CutCounts cutCountsOf(const std::vector<WrittenFile>& files) {
    CutCounts counts;
    for (const WrittenFile& file : files) {
        counts.incomplete += file.incomplete ? 1 : 0;
        if (file.missing)
            ++(file.kind == "item" ? counts.items : counts.tracks);
    }
    return counts;
}
} // namespace

TForm1::TForm1(std::unique_ptr<FormDialogs> dialogs, QWidget* parent)
    : QWidget(parent), FDialogs(std::move(dialogs)) {
    setupUi(this);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    FormCreate();
    rememberChoices();
}

// The Method item and Auto Ending the user last chose, kept as they change.
void TForm1::rememberChoices() {
    const std::array<QRadioButton*, 3> items{Method0, Method1, Method2};
    items.at(static_cast<std::size_t>(FSettings.method()))->setChecked(true);
    CheckBox1->setChecked(FSettings.autoEnding());
    for (std::size_t index = 0; index < items.size(); ++index)
        connect(items[index], &QRadioButton::toggled, this, [this, index](bool on) {
            if (on)
                FSettings.setMethod(static_cast<int>(index));
        });
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) { FSettings.setAutoEnding(on); });
    // Split tracks are other files: the list shows them before Start.
    connect(CheckBox2, &QCheckBox::toggled, this, [this] {
        if (!FRunning)
            lookAtContents();
    });
    // Tab reaches Method at its checked item, as on the desktop the window was designed for;
    // the arrow keys move between the items.
    for (QRadioButton* item : items) {
        connect(item, &QRadioButton::toggled, this, &TForm1::letTabReachCheckedMethod);
    }
    letTabReachCheckedMethod();
    // Typing an input refills the output as picking one does; typing an output keeps it.
    connect(Edit1, &QLineEdit::textEdited, this, &TForm1::inputChosen);
    connect(Edit2, &QLineEdit::textEdited, this, [this](const QString& text) {
        FOutputChosen = !text.isEmpty();
        lookAtContents(); // the files' names follow the output's
    });
}

void TForm1::FormCreate() {
    setWindowTitle(QString("Tarnwick v%1 written by Ostrel").arg(tarnwick::kVersion));
    // The designed place (the layout file only sizes a top-level window), inside the screen.
    move(placeInside(kDesignedPlace, size(), screen()->availableGeometry()));
    // The design font; Linux has none by that name, so Qt picks the nearest at 13 pixels.
    QFont font("MS Sans Serif");
    font.setPixelSize(13);
    setFont(font);
    // Captions size themselves, so no fallback font can clip them.
    Label1->adjustSize();
    Label2->adjustSize();
    CheckBox1->resize(std::max(CheckBox1->width(), CheckBox1->sizeHint().width()),
                      CheckBox1->height());
    // Up to the buttons beside it, which it must not cover.
    CheckBox2->resize(std::clamp(CheckBox2->sizeHint().width(), CheckBox2->width(),
                                 Button4->x() - CheckBox2->x()),
                      CheckBox2->height());
    CheckBox2->setToolTip(tr("A track whose entry points mark songs or scenes is written as "
                             "one file per chapter"));
    // An item whose caption (in another language) needs more room takes it, up to the group's
    // edge; the designed captions fit as they are.
    for (QRadioButton* item : {Method0, Method1, Method2})
        if (captionWidth(item) > item->width())
            item->resize(std::min(captionWidth(item), Method->width() - item->x()), item->height());
    // The controls stand where they were designed: a larger window only shows bare background,
    // a smaller one clips them.
    setFixedSize(size());
    setAcceptDrops(true);
    // Enter presses the button that has the focus, as Space does.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(true);
    // The drives are offered where the input is chosen, on a right click.
    Edit1->setToolTip(tr("A disc image, .DAT file, cue sheet, TOC file or CD drive such as "
                         "/dev/sr0; right-click for the drives found"));
    Button1->setToolTip(tr("Choose the input file; right-click for the CD drives found"));
    for (QWidget* owner : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Button1)}) {
        owner->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(owner, &QWidget::customContextMenuRequested, this,
                [this, owner](const QPoint& at) { showInputMenu(owner, at); });
    }
}

// The input field's own menu (or none, on the button), then one entry per CD drive.
void TForm1::showInputMenu(QWidget* owner, const QPoint& at) {
    const std::unique_ptr<QMenu> menu =
        owner == Edit1 ? std::unique_ptr<QMenu>(Edit1->createStandardContextMenu())
                       : std::make_unique<QMenu>();
    if (!menu->isEmpty())
        menu->addSeparator();
    const QStringList drives = FDialogs->drives();
    for (const QString& drive : drives)
        menu->addAction(tr("Read from drive %1").arg(drive), this,
                        [this, drive] { openInput(drive); });
    if (drives.isEmpty())
        menu->addAction(tr("No CD drive found"))->setEnabled(false);
    menu->exec(owner->mapToGlobal(at));
}

void TForm1::Button1Click() {
    if (const auto chosen = FDialogs->chooseInputFile(this, FSettings.inputFolder())) {
        FSettings.setInputFolder(folderOf(*chosen));
        openInput(*chosen);
    }
}

void TForm1::Button2Click() {
    const QString prefill =
        QFile::decodeName(tarnwick::fileNameWithoutExtension(localPath(Edit1->text())).c_str());
    const QString folder =
        Edit2->text().isEmpty() ? FSettings.outputFolder() : folderOf(Edit2->text());
    if (const auto chosen = FDialogs->chooseOutputBase(this, folder, prefill)) {
        Edit2->setText(*chosen);
        FOutputChosen = true;
        FSettings.setOutputFolder(folderOf(*chosen));
        lookAtContents();
    }
}

// A new input's runs go beside it, named after it, unless the user chose where they go: the
// files of the disc before are never written over by accident.
void TForm1::inputChosen() {
    if (!FOutputChosen)
        Edit2->setText(defaultOutputBase(Edit1->text()));
    lookAtContents();
}

// A disc's tables tell at once what it holds: its contents fill the list before Start, read
// off the window's thread, as a drive or a sheet's files may be slow to open. An input without
// tables would have to be read through: the list waits for Start.
void TForm1::lookAtContents() {
    const int generation = ++FLookGeneration;
    if (Edit1->text().isEmpty())
        return;
    const tarnwick::ScanRequest asked{.input = localPath(Edit1->text()),
                                      .settings = settingsChosen()};
    auto* watcher = new QFutureWatcher<tarnwick::DiscContents>(this);
    connect(watcher, &QFutureWatcher<tarnwick::DiscContents>::finished, this,
            [this, watcher, generation, input = Edit1->text()] {
                watcher->deleteLater();
                if (generation != FLookGeneration || FRunning || input != Edit1->text())
                    return;
                const tarnwick::DiscContents contents = watcher->result();
                if (contents.fromTables && !contents.files.empty())
                    showPlanned(contents);
            });
    watcher->setFuture(QtConcurrent::run([asked] {
        TablesOnlyHost host;
        return tarnwick::describeInput(asked, host);
    }));
}

void TForm1::showPlanned(const tarnwick::DiscContents& contents) {
    if (FCloseRequested)
        return;
    if (!FResults)
        growForResults();
    const std::vector<WrittenFile> files = filesPlanned(contents);
    FPlannedInput = Edit1->text();
    FResults->showPlanned(
        files, counted(static_cast<std::int64_t>(files.size()),
                       tr("%1 file on the disc: the ticked ones are written at Start"),
                       tr("%1 files on the disc: the ticked ones are written at Start")));
}

// The list shows the contents of the input Start reads: its ticks choose what is written.
bool TForm1::plannedShown() const {
    return FResults && FResults->showsPlanned() && FPlannedInput == Edit1->text();
}

// Every row ticked writes all; otherwise the ticked tracks and items, as --tracks and --items
// name them.
void TForm1::chooseTicked(tarnwick::ScanSettings& settings) const {
    const auto selection = [](const std::optional<std::vector<unsigned>>& numbers) {
        if (!numbers)
            return tarnwick::RunSelection{};
        return *tarnwick::parseRunSelection(numbers->empty() ? std::string("none")
                                                             : tarnwick::numberListText(*numbers));
    };
    settings.tracks = selection(FResults->tickedNumbers(false));
    settings.items = selection(FResults->tickedNumbers(true));
}

// The input without its extension; a drive's runs go to the last output folder (or the home
// folder), named after the drive, never under /dev.
QString TForm1::defaultOutputBase(const QString& input) const {
    if (input.isEmpty())
        return {};
    if (!isDevice(input))
        return QFile::decodeName(tarnwick::pathWithoutExtension(localPath(input)).c_str());
    const QString folder = FSettings.outputFolder();
    return QDir(folder.isEmpty() ? QDir::homePath() : folder).filePath(QFileInfo(input).fileName());
}

// What Output File says, or the input's own name when it is empty; a folder there holds files
// named after the input.
std::string TForm1::currentOutputBase() const {
    const std::string ownBase = localPath(defaultOutputBase(Edit1->text()));
    const QString typed = Edit2->text();
    return tarnwick::resolvedOutputBase(typed.isEmpty() ? ownBase : localPath(typed), ownBase);
}

void TForm1::rememberFolders() {
    if (!isDevice(Edit1->text()))
        FSettings.setInputFolder(folderOf(Edit1->text()));
    FSettings.setOutputFolder(folderOf(QFile::decodeName(currentOutputBase().c_str())));
}

void TForm1::Button3Click() {
    if (Edit1->text().isEmpty()) {
        FDialogs->showFileError(
            this, tarnwick::FileError({}, make_error_code(WindowErrc::noInputChosen)));
        return;
    }
    if (Edit2->text().isEmpty())
        Edit2->setText(defaultOutputBase(Edit1->text())); // shows where the files go
    // Nothing is read before the files can be written.
    if (const auto problem = tarnwick::outputFolderProblem(currentOutputBase())) {
        FDialogs->showFileError(this, *problem);
        return;
    }
    rememberFolders();
    ++FLookGeneration; // a look still reading the tables is not wanted now
    FRunState = tarnwick::rsRun;
    FReplaceAnswer.reset();
    FLastEvents = {};
    FDriveReads = {};
    FBadSectorsShown = -1;
    // The share done, in place of what the scan before left on the bar.
    ProgressBar1->setFormat("%p%");
    ProgressBar1->setTextVisible(true);
    showRunning(true);
    tarnwick::ScanRecord previousScan = FLastScan;
    FLastScan = {
        .program = "tarnwick", .request = request(), .started = std::chrono::system_clock::now()};
    const tarnwick::ScanOutcome outcome = scan(FLastScan.request);
    showRunning(false);
    showProgress(FProgressPosition);
    FLastScan.ended = std::chrono::system_clock::now();
    // Cancelled before anything was written: the list and its report stay the last scan's.
    if (FResults && outcome.declined() && filesWritten(outcome).empty())
        FLastScan = std::move(previousScan);
    else
        FLastOutcome = outcome;
    scanEnded(outcome);
    if (FCloseRequested)
        close();
}

// Start, or Stop and Pause, as the run allows. The focus goes to the button that is enabled
// first, so it never falls through to Auto Ending, where a stray Space would tick it.
void TForm1::showRunning(bool running) {
    FRunning = running;
    QPushButton* focused = running ? Button4 : Button3;
    focused->setEnabled(true);
    focused->setFocus();
    Button3->setEnabled(!running);
    Button4->setEnabled(running);
    Button5->setEnabled(running);
}

void TForm1::Button4Click() {
    FRunState = tarnwick::rsStop;
    Button4->setEnabled(false);
    Button5->setText(tr("&Pause"));
    FProgressPosition = 0;
    showProgress(0);
}

void TForm1::Button5Click() {
    // Once Stop is pressed the scan is ending; a Pause must not take the stop back.
    if (FRunState == tarnwick::rsStop)
        return;
    if (FRunState == tarnwick::rsPause) {
        FRunState = tarnwick::rsRun;
        Button5->setText(tr("&Pause"));
    } else {
        FRunState = tarnwick::rsPause;
        Button5->setText(tr("&Continue"));
    }
}

// The method chosen counts for an image; a sheet's track modes and a drive decide for
// themselves. Hashed as written, so that the report saved after the scan holds each file's
// SHA-256.
tarnwick::ScanRequest TForm1::request() const {
    tarnwick::ScanRequest asked{.input = localPath(Edit1->text()), .settings = settingsChosen()};
    asked.settings.digestOutputs = true;
    if (plannedShown())
        chooseTicked(asked.settings);
    return asked;
}

tarnwick::ScanSettings TForm1::settingsChosen() const {
    return {.sectorSize = sectorSize(),
            .autoEnding = CheckBox1->isChecked(),
            .outputBase = currentOutputBase(),
            .splitChapters = CheckBox2->isChecked()};
}

tarnwick::ScanOutcome TForm1::scan(const tarnwick::ScanRequest& request) {
    return tarnwick::scanInput(request, *this);
}

// The scan has returned and its files are closed: what it wrote is listed, a scan that found
// nothing, hit damage or kept a file says so on the bar, and a failure is told in the error
// box.
void TForm1::scanEnded(const tarnwick::ScanOutcome& outcome) {
    const std::vector<WrittenFile> files = filesWritten(outcome);
    showOutcomeOnBar(outcome, files);
    showResults(outcome, files);
    if (outcome.failure)
        FDialogs->showFileError(this, *outcome.failure);
}

// What a cut input or a stop left unfinished: "1 file incomplete, 1 track missing".
QString TForm1::cutText(const std::vector<WrittenFile>& files) const {
    const CutCounts counts = cutCountsOf(files);
    QStringList parts;
    if (counts.incomplete > 0)
        parts << counted(counts.incomplete, tr("%1 file incomplete"), tr("%1 files incomplete"));
    if (counts.items > 0)
        parts << counted(counts.items, tr("%1 item missing"), tr("%1 items missing"));
    if (counts.tracks > 0)
        parts << counted(counts.tracks, tr("%1 track missing"), tr("%1 tracks missing"));
    return parts.join(tr(", "));
}

void TForm1::showOutcomeOnBar(const tarnwick::ScanOutcome& outcome,
                              const std::vector<WrittenFile>& files) {
    QString text;
    const std::int64_t damaged = outcome.damagedSectors();
    const QString cut = cutText(files);
    if (outcome.failure) {
        // The bar stood where the scan failed: it says why instead.
        ProgressBar1->setValue(0);
        text = tr("Failed: %1").arg(errorReason(*outcome.failure));
    } else if (outcome.declined())
        text = tr("Cancelled: no file replaced");
    else if (outcome.foundNothing())
        text = tr("No MPEG data found");
    else if (outcome.stopped())
        text = cut.isEmpty() ? tr("Stopped") : tr("Stopped: %1").arg(cut);
    else if (!cut.isEmpty())
        text = tr("Cut: %1").arg(cut);
    else if (damaged > 0 && !FDriveReads.fromDrive) // a drive's count is on the bar already
        text = counted(damaged, tr("%1 damaged sector written"), tr("%1 damaged sectors written"));
    if (text.isEmpty())
        return;
    ProgressBar1->setFormat(text);
    ProgressBar1->setTextVisible(true);
}

// Shown once a scan has written something, and from then on after every scan; a window that
// is closing shows none, so no file is opened for a picture no one will see.
void TForm1::showResults(const tarnwick::ScanOutcome& outcome,
                         const std::vector<WrittenFile>& files) {
    if (FCloseRequested || (files.empty() && !FResults))
        return;
    // Cancelled before anything was written: the files listed before are all still there.
    if (outcome.declined() && files.empty())
        return;
    const auto written = std::count_if(files.begin(), files.end(),
                                       [](const WrittenFile& file) { return !file.missing; });
    const QString folder = written == 0 ? QString() : folderOf(files.front().path);
    if (!FResults)
        growForResults();
    const QString summary = resultsSummary(outcome, files, written, folder);
    if (plannedShown())
        FResults->markWritten(files, summary, folder);
    else
        FResults->showFiles(files, summary, folder);
}

QString TForm1::resultsSummary(const tarnwick::ScanOutcome& outcome,
                               const std::vector<WrittenFile>& files, std::int64_t written,
                               const QString& folder) const {
    if (outcome.foundNothing())
        return tr("No MPEG data found in %1").arg(QFileInfo(Edit1->text()).fileName());
    QString text = written > 0
                       ? counted(written, tr("%1 file written to %2"), tr("%1 files written to %2"))
                             .arg(QDir::toNativeSeparators(folder))
                       : counted(written, tr("%1 file written"), tr("%1 files written"));
    if (const std::int64_t damaged = outcome.damagedSectors(); damaged > 0)
        text += tr(", ") + counted(damaged, tr("%1 damaged sector"), tr("%1 damaged sectors"));
    if (const QString cut = cutText(files); !cut.isEmpty())
        text += tr(", ") + cut;
    if (outcome.stopped())
        return tr("Stopped: %1").arg(text);
    if (outcome.failed())
        return tr("Failed: %1").arg(text);
    if (outcome.declined())
        return tr("Cancelled, no file replaced: %1").arg(text);
    if (outcome.cut())
        return tr("Cut: %1").arg(text);
    return text;
}

// The designed controls keep their place and size; the list takes the room below them, and
// the window may now be resized. Panel1 goes on filling the window, as designed, around the
// list. A window that would reach past the screen moves back onto it.
void TForm1::growForResults() {
    for (QWidget* widget :
         {static_cast<QWidget*>(Bevel1), static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2),
          static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button2),
          static_cast<QWidget*>(Method), static_cast<QWidget*>(CheckBox1),
          static_cast<QWidget*>(CheckBox2), static_cast<QWidget*>(Button6),
          static_cast<QWidget*>(Button3), static_cast<QWidget*>(Button5),
          static_cast<QWidget*>(Button4), static_cast<QWidget*>(ProgressBar1),
          static_cast<QWidget*>(StatusLabel), static_cast<QWidget*>(Memo1)})
        FDesignedPlaces.emplace_back(widget, widget->geometry());
    FResults = new ResultsList(Panel1);
    connect(FResults, &ResultsList::openRequested, this,
            [this](const QString& path) { FDialogs->openWithDesktop(path); });
    connect(FResults, &ResultsList::saveReportRequested, this, &TForm1::saveReport);
    const QRect screenArea = screen()->availableGeometry();
    const QSize frame = frameGeometry().size() - size();
    // On a small screen or at a large scale the list gets what room there is: the window never
    // reaches past the screen.
    const int room = std::max(0, screenArea.height() - frame.height() - kDesignedHeight);
    setMinimumSize(kDesignedWidth, kDesignedHeight + std::min(kResultsMinimumHeight, room));
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(std::max(width(), std::min(kResultsWidth, screenArea.width() - frame.width())),
           kDesignedHeight + std::min(kResultsHeight, room));
    placeResults();
    FResults->show();
    keepOnScreen(screenArea);
}

// Moved up or left by as much as the frame reaches past the area, never past its top or left.
void TForm1::keepOnScreen(const QRect& area) {
    move(placeInside(pos(), frameGeometry().size(), area));
}

// Beside the list, the fields, the bar and the log take the width the window gained; the log
// takes half the height it gained beyond the list's first height, and the list the rest. The
// controls right of the fields move with their right edge.
void TForm1::placeResults() {
    Panel1->setGeometry(rect());
    const int wider = std::max(0, width() - kDesignedWidth);
    const int taller = std::max(0, height() - kDesignedHeight - kResultsHeight) / 2;
    for (const auto& [widget, designed] : FDesignedPlaces) {
        QRect place = designed;
        if (widget == Edit1 || widget == Edit2 || widget == Bevel1 || widget == ProgressBar1 ||
            widget == StatusLabel || widget == Memo1)
            place.setWidth(designed.width() + wider);
        else
            place.translate(wider, 0);
        if (widget == Memo1)
            place.setHeight(designed.height() + taller);
        widget->setGeometry(place);
    }
    FResults->setGeometry(0, kDesignedHeight + taller, width(),
                          height() - kDesignedHeight - taller);
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (FResults)
        placeResults();
}

void TForm1::letTabReachCheckedMethod() {
    for (QRadioButton* item : {Method0, Method1, Method2})
        item->setFocusPolicy(item->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

// The Method items: 2352B/Sector, 2336B/Sector, and Auto, where each image shows its size.
tarnwick::SectorSize TForm1::sectorSize() const {
    if (Method0->isChecked())
        return tarnwick::SectorSize::raw2352;
    return Method1->isChecked() ? tarnwick::SectorSize::plain2336 : tarnwick::SectorSize::detect;
}

// A scan never goes on behind a closed window: closing stops it, then the window closes.
void TForm1::closeEvent(QCloseEvent* event) {
    if (!FRunning) {
        event->accept();
        return;
    }
    FCloseRequested = true;
    if (FRunState != tarnwick::rsStop)
        Button4Click();
    event->ignore();
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.first().isLocalFile())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    openInput(urls.first().toLocalFile());
    event->acceptProposedAction();
}

void TForm1::openInput(const QString& path) {
    Edit1->setText(path);
    inputChosen();
}

// Once per scan, before the first existing file would be replaced; No ends the scan as Stop
// does.
tarnwick::ReplaceAnswer TForm1::mayReplace(const std::string& path) {
    if (!FReplaceAnswer)
        FReplaceAnswer = FDialogs->askReplace(this, QFile::decodeName(path.c_str()));
    return *FReplaceAnswer ? tarnwick::ReplaceAnswer::replace : tarnwick::ReplaceAnswer::cancel;
}

void TForm1::setProgressMaximum(std::int64_t maximum) {
    // Each data file of a sheet is read from its start: speed and time left are its own.
    FProgressStarted = Clock::now();
    FProgressMaximum = maximum;
    FProgressShift = 0;
    while ((maximum >> FProgressShift) > INT_MAX)
        ++FProgressShift;
    // A bar whose maximum is 0 is drawn busy; an empty input shows an empty, still bar.
    ProgressBar1->setMaximum(std::max(1, static_cast<int>(maximum >> FProgressShift)));
}

void TForm1::showProgress(std::int64_t position) {
    const int value = static_cast<int>(position >> FProgressShift);
    if (ProgressBar1->value() != value)
        ProgressBar1->setValue(value);
    showBadSectors();
    showSpeed(position);
}

// How fast the input is read and how long is left, once a second has told it; nothing
// between scans.
void TForm1::showSpeed(std::int64_t position) {
    QString text;
    if (FRunning)
        if (const auto rate = tarnwick::progressRate(0, position, FProgressMaximum,
                                                     Clock::now() - FProgressStarted))
            text = tr("%1 MB/s, %2 left")
                       .arg(locale().toString(rate->megabytesPerSecond, 'f', 1))
                       .arg(QString::fromStdString(tarnwick::durationText(rate->secondsLeft)));
    if (StatusLabel->text() != text)
        StatusLabel->setText(text);
}

// A drive's sectors that stayed damaged are counted in the bar as it is read; the last count
// stays there after the scan.
void TForm1::showBadSectors() {
    if (!FDriveReads.fromDrive || FDriveReads.damagedSectors == FBadSectorsShown)
        return;
    FBadSectorsShown = FDriveReads.damagedSectors;
    ProgressBar1->setTextVisible(true);
    ProgressBar1->setFormat(
        counted(FBadSectorsShown, tr("%p% (%1 bad sector)"), tr("%p% (%1 bad sectors)")));
}

// "Save report...": the last scan's report, beside its outputs unless the user names another
// place; a report that cannot be written is told in the error box.
void TForm1::saveReport() {
    const QString prefill = QFile::decodeName(currentOutputBase().c_str()) + "-report.json";
    const std::optional<QString> path = FDialogs->chooseReportFile(this, prefill);
    if (!path)
        return;
    try {
        tarnwick::saveScanReport(localPath(*path), FLastScan, FLastOutcome);
    } catch (const tarnwick::FileError& error) {
        FDialogs->showFileError(this, error);
    }
}

// The log follows its end unless the user has scrolled away from it.
void TForm1::appendLog(const std::string& line) {
    const bool following = logEndInView();
    Memo1->appendPlainText(QString::fromLocal8Bit(line));
    if (following)
        scrollLogToEnd();
}

bool TForm1::logEndInView() const {
    QTextCursor end(Memo1->document());
    end.movePosition(QTextCursor::End);
    return Memo1->cursorRect(end).bottom() <= Memo1->viewport()->rect().bottom();
}

// Qt scrolls one line further than needed whenever the margin under the last line does not
// fit, hiding the first line of a log that fits and leaving a line's gap under the last. Back
// up a line at a time while the last line stays in view.
void TForm1::scrollLogToEnd() {
    QScrollBar* bar = Memo1->verticalScrollBar();
    bar->setValue(bar->maximum());
    while (bar->value() > 0) {
        bar->setValue(bar->value() - 1);
        if (!logEndInView()) {
            bar->setValue(bar->value() + 1);
            return;
        }
    }
}

tarnwick::RunState TForm1::checkIn(const tarnwick::ScanProgress& progress) {
    FProgressPosition = progress.position;
    FDriveReads = progress;
    processEvents();
    return tarnwick::RunState(FRunState);
}

tarnwick::RunState TForm1::waitWhilePaused() {
    waitForEvent();
    return tarnwick::RunState(FRunState);
}

// Called after every sector; the bar and the event queue are only touched every 15 ms.
void TForm1::processEvents() {
    const Clock::time_point now = Clock::now();
    if (FLastEvents != Clock::time_point{} && now - FLastEvents < kEventInterval)
        return;
    FLastEvents = now;
    showProgress(FProgressPosition);
    QCoreApplication::processEvents();
}

void TForm1::waitForEvent() {
    showProgress(FProgressPosition);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
