// TForm1: the window's handlers, and the window's side of a scan.
#include "Unit1.h"

#include "extraction.h"
#include "file_error.h"
#include "log_lines.h"
#include "path_rules.h"
#include "sector_layout.h"
#include "version.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QScrollBar>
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
    move(321, 212); // the designed place; the layout file only sizes a top-level window
    // The design font; Linux has none by that name, so Qt picks the nearest at 13 pixels.
    QFont font("MS Sans Serif");
    font.setPixelSize(13);
    setFont(font);
    // Captions size themselves, so no fallback font can clip them.
    Label1->adjustSize();
    Label2->adjustSize();
    CheckBox1->resize(std::max(CheckBox1->width(), CheckBox1->sizeHint().width()),
                      CheckBox1->height());
    setAcceptDrops(true);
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
    FRunState = tarnwick::rsRun;
    Button3->setEnabled(false);
    Button4->setEnabled(true);
    Button5->setEnabled(true);
    FSingleOutput = tarnwick::namesDatFile(localPath(Edit1->text())) ? 1 : 0;
    FRunning = true;
    FLastEvents = {};
    if (methodIndex() == 0)
        Extract2352();
    else
        Extract2336();
    FRunning = false;
    showProgress(FProgressPosition);
    Button3->setEnabled(true);
    Button4->setEnabled(false);
    Button5->setEnabled(false);
    if (FCloseRequested)
        close();
}

void TForm1::Button4Click() {
    FRunState = tarnwick::rsStop;
    Button4->setEnabled(false);
    Button5->setText("Pause");
    FProgressPosition = 0;
    showProgress(0);
    Memo1->appendPlainText(tarnwick::kBreakLine);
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

void TForm1::Extract2352() {
    scanEnded(tarnwick::extract(tarnwick::kLayouts[0], localPath(Edit1->text()), *this));
}

void TForm1::Extract2336() {
    scanEnded(tarnwick::extract(tarnwick::kLayouts[1], localPath(Edit1->text()), *this));
}

// The scan has returned; a failure is told in the error box, after the scan's files are closed.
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
    ProgressBar1->setMaximum(static_cast<int>(maximum >> FProgressShift));
}

void TForm1::showProgress(std::int64_t position) {
    const int value = static_cast<int>(position >> FProgressShift);
    if (ProgressBar1->value() != value)
        ProgressBar1->setValue(value);
}

void TForm1::appendLog(const std::string& line) {
    Memo1->appendPlainText(QString::fromLocal8Bit(line));
    Memo1->verticalScrollBar()->setValue(Memo1->verticalScrollBar()->maximum());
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
