// TForm1: the window's handlers, and the window's side of a scan.
#include "Unit1.h"

#include "scan/log_lines.h"
#include "scan/output_names.h"
#include "scan/version.h"
#include "window_place.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <algorithm>
#include <climits>

namespace {
// Events are handled at most this far apart during a scan: the window stays responsive and a
// whole disc is not slowed down by thousands of repaints.
constexpr auto kEventInterval = std::chrono::milliseconds(15);

std::string localPath(const QString& text) {
    return QFile::encodeName(text).toStdString();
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
    // The controls stand where they were designed: a larger window only shows bare background,
    // a smaller one clips them.
    setFixedSize(size());
    setAcceptDrops(true);
    // The drives are offered where the input is chosen, on a right click.
    Edit1->setToolTip("A disc image, .DAT file, cue sheet, TOC file or CD drive such as /dev/sr0; "
                      "right-click for the drives found");
    Button1->setToolTip("Choose the input file; right-click for the CD drives found");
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
        menu->addAction("Read from drive " + drive, this, [this, drive] { openInput(drive); });
    if (drives.isEmpty())
        menu->addAction("No CD drive found")->setEnabled(false);
    menu->exec(owner->mapToGlobal(at));
}

void TForm1::Button1Click() {
    if (const auto chosen = FDialogs->chooseInputFile(this))
        Edit1->setText(*chosen);
}

void TForm1::Button2Click() {
    const QString prefill =
        QFile::decodeName(tarnwick::fileNameWithoutExtension(localPath(Edit1->text())).c_str());
    if (const auto chosen = FDialogs->chooseOutputBase(this, prefill))
        Edit2->setText(*chosen);
}

void TForm1::Button3Click() {
    if (Edit1->text().isEmpty()) {
        FDialogs->showFileError(this,
                                tarnwick::FileError({}, tarnwick::TarnwickErrc::noInputChosen));
        return;
    }
    FRunState = tarnwick::rsRun;
    FSingleOutput = tarnwick::namesDatFile(localPath(Edit1->text())) ? 1 : 0;
    FLastEvents = {};
    FDriveReads = {};
    FBadSectorsShown = -1;
    ProgressBar1->setTextVisible(false); // a drive read earlier showed its bad sectors there
    showRunning(true);
    const tarnwick::ScanOutcome outcome = methodIndex() == 0 ? Extract2352() : Extract2336();
    showRunning(false);
    showProgress(FProgressPosition);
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
    Button5->setText("Pause");
    FProgressPosition = 0;
    showProgress(0);
    appendLog(tarnwick::kBreakLine);
}

void TForm1::Button5Click() {
    // Once Stop is pressed the scan is ending; a Pause must not take the stop back.
    if (FRunState == tarnwick::rsStop)
        return;
    if (FRunState == tarnwick::rsPause) {
        FRunState = tarnwick::rsRun;
        Button5->setText("Pause");
    } else {
        FRunState = tarnwick::rsPause;
        Button5->setText("Continue");
    }
}

tarnwick::ScanOutcome TForm1::Extract2352() {
    return scan(requestIn(tarnwick::SectorSize::raw2352));
}

tarnwick::ScanOutcome TForm1::Extract2336() {
    return scan(requestIn(tarnwick::SectorSize::plain2336));
}

// The method chosen counts for an image; a sheet's track modes and a drive decide for
// themselves.
tarnwick::ScanRequest TForm1::requestIn(tarnwick::SectorSize sectorSize) const {
    tarnwick::ScanRequest request;
    request.input = localPath(Edit1->text());
    request.sectorSize = sectorSize;
    return request;
}

tarnwick::ScanOutcome TForm1::scan(const tarnwick::ScanRequest& request) {
    return tarnwick::scanInput(request, *this);
}

// The scan has returned and its files are closed; a failure is told in the error box.
void TForm1::scanEnded(const tarnwick::ScanOutcome& outcome) {
    if (outcome.failure)
        FDialogs->showFileError(this, *outcome.failure);
}

int TForm1::methodIndex() const {
    return Method1->isChecked() ? 1 : 0;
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
}

std::string TForm1::outputBase() {
    return localPath(Edit2->text());
}

void TForm1::setProgressMaximum(std::int64_t maximum) {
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
}

// A drive's sectors that stayed damaged are counted in the bar as it is read; the last count
// stays there after the scan.
void TForm1::showBadSectors() {
    if (!FDriveReads.fromDrive || FDriveReads.damagedSectors == FBadSectorsShown)
        return;
    FBadSectorsShown = FDriveReads.damagedSectors;
    ProgressBar1->setTextVisible(true);
    ProgressBar1->setFormat(QString("%p% (%1 bad sector%2)")
                                .arg(FBadSectorsShown)
                                .arg(FBadSectorsShown == 1 ? "" : "s"));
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
