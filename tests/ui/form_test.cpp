// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The real window under the offscreen platform: buttons, browse dialogs, scans, Stop and Pause,
// the results list, the output rule, the question before a file is replaced, and the settings
// kept between sessions.
#include "Unit1.h"
#include "base/file_error.h"
#include "batch_summary.h"
#include "first_picture.h"
#include "image_builder.h"
#include "name_delegate.h"
#include "results_list.h"
#include "scan/log_lines.h"
#include "scripted_sector_device.h"
#include "source/drive_source.h"
#include "temp_dir.h"
#include "window_error.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <numeric>
#include <set>
#include <unistd.h>

using tarnwick::testing::Bytes;
using tarnwick::testing::TempDir;

namespace {

// S is the byte size of one sector in the 2352-byte layout; tests multiply it into offsets and bar
// values, e.g. four sectors give 4 * S = 9408, the end offset logged by wholeScanFromTheWindow.
constexpr std::int64_t S = 2352;

// Answers the dialogs, the question before replacing and the drive list as a test says, and
// counts the error boxes, the questions and the files opened.
struct FakeDialogs : FormDialogs {
    // Returned unchanged by chooseInputFile; left empty it acts as a cancelled dialog, so the
    // input field keeps its text.
    std::optional<QString> inputAnswer;
    // Returned unchanged by chooseOutputBase; empty means the output dialog was cancelled.
    std::optional<QString> outputAnswer;
    bool replaceAnswer = true; // the tests of the scan itself write over their earlier files
    // Handed out by drives(), so a test decides which drives the right-click menu offers; an empty
    // list gives the single "No CD drive found" entry.
    QStringList drivesFound;
    // The prefill of the last output dialog, e.g. "AVSEQ01" for an input ending in AVSEQ01.DAT.
    QString prefillSeen;
    // The folder the last input dialog would have opened in; choicesKeptBetweenSessions checks
    // that it comes back after a restart.
    QString inputFolderSeen;
    QString outputFolderSeen;
    // Raised by each showFileError call, so a test can tell that a failure was shown exactly once
    // or not at all.
    int errorsShown = 0;
    // Empty when the error names no file, as for "No input file chosen".
    QString lastErrorPath;
    QString lastErrorReason;
    QStringList replaceQuestions; // the file each question named
    // Every path given to openWithDesktop, in order; nothing is really launched.
    QStringList opened;
    // Returned by chooseReportFile; left empty it acts as a cancelled save.
    std::optional<QString> reportAnswer;
    QString reportPrefillSeen;

    // Keeps the offered folder and returns the scripted answer without showing anything.
    std::optional<QString> chooseInputFile(QWidget*, const QString& folder) override {
        inputFolderSeen = folder;
        return inputAnswer;
    }
    std::optional<QString> chooseOutputBase(QWidget*, const QString& folder,
                                            const QString& prefill) override {
        outputFolderSeen = folder;
        prefillSeen = prefill;
        return outputAnswer;
    }
    // Records every question before answering, so a test can count one question per scan and see
    // which file it named.
    bool askReplace(QWidget*, const QString& path) override {
        replaceQuestions << path;
        return replaceAnswer;
    }
    void openWithDesktop(const QString& path) override { opened << path; }
    // Only counts and keeps the last error's path and reason; no box is shown, so a scan is never
    // held up by a modal window.
    void showFileError(QWidget*, const tarnwick::FileError& error) override {
        ++errorsShown;
        lastErrorPath = QString::fromStdString(error.path());
        lastErrorReason = QString::fromStdString(error.reason());
    }
    QStringList drives() override { return drivesFound; }
    // Keeps the suggested report name, e.g. the output base followed by "-report.json".
    std::optional<QString> chooseReportFile(QWidget*, const QString& prefill) override {
        reportPrefillSeen = prefill;
        return reportAnswer;
    }
};

// Discs mastered by vcdimager and vcdxbuild for the tests.
std::string authored(const std::string& name) {
    // TARNWICK_DISCS is a folder given to the build; the name is joined to it with a slash.
    return std::string(TARNWICK_DISCS) + "/" + name;
}
std::string authoredDriveImage(const std::string& name) {
    // Same as authored, under the folder of images read from drives.
    return std::string(TARNWICK_DRIVE_IMAGES) + "/" + name;
}

// The drive path a test's scripted disc stands behind.
const QString kScriptedDrive = "/dev/sr7";

// The window with a hook at every sector's check: where a test clicks, as a user would.
class TestForm : public TForm1 {
  public:
    // makeDialogs runs while the base is being built, so the caller's pointer is set to the fake
    // before the window's constructor sees it; building a new TestForm rebinds the pointer to a
    // new, empty fake.
    explicit TestForm(FakeDialogs*& dialogs) : TForm1(makeDialogs(dialogs)) {}

    // Called at every check with the running count, starting at 1; tests act at a chosen check,
    // e.g. queueing Stop at check 100.
    std::function<void(TestForm&, int check)> onCheck;
    // Raised once per processEvents call; tests compare it with the check at which a click was
    // queued to prove the scan read nothing further.
    int checks = 0;
    // Raised once per waitForEvent call; a Pause that really held the scan leaves it above zero.
    int waits = 0;
    // The disc in kScriptedDrive, read as the engine reads a drive; taken by the next scan.
    std::unique_ptr<tarnwick::testing::ScriptedSectorDevice> disc;
    // What the last scan returned to the window.
    tarnwick::ScanOutcome outcome;

    using TForm1::processEventsAtNextCheck;

    // Queues a click that the window handles at the next check, as one from the mouse would be.
    void queueClick(QAbstractButton* button) {
        // Queued, the click is posted rather than run here; processEventsAtNextCheck makes the
        // window handle its events at the check, so the click lands at the same point in the scan
        // as a mouse click would.
        QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
        processEventsAtNextCheck();
    }
    void queueClose() {
        // Posted like a click, so the window closes from inside the scan's own event handling, not
        // from the hook.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        processEventsAtNextCheck();
    }

  protected:
    tarnwick::ScanOutcome scan(const tarnwick::ScanRequest& request) override {
        // Only a scan of kScriptedDrive while a disc is still held uses the scripted device; every
        // other input goes to the window's own scan, whose result alone is kept in outcome.
        if (QString::fromStdString(request.input) != kScriptedDrive || !disc)
            return outcome = TForm1::scan(request);
        // The disc is moved into the drive, so form->disc is empty afterwards and a second scan of
        // kScriptedDrive takes the window's own path; retries come from the scan's settings and
        // isUnmarked decides which sectors count as sound.
        tarnwick::DriveSource drive(
            request.input, {}, std::move(disc),
            {.retries = request.settings.retries, .isSound = tarnwick::testing::isUnmarked});
        // The 2336-byte layout matches how discWithBadSectors builds its sectors, and passing
        // *this makes every check of this scan go through the overrides below.
        return tarnwick::scanSource(drive, tarnwick::kLayout2336, *this, request.settings);
    }
    void processEvents() override {
        // Counting before the hook gives the first check the number 1, the number every onCheck
        // compares with.
        ++checks;
        if (onCheck)
            onCheck(*this, checks);
        // The base runs after the hook, so a click the hook queued is handled at this same check;
        // stopDuringCopyKeepsWhatWasWritten relies on the run ending with checks at 100.
        TForm1::processEvents();
    }
    void waitForEvent() override {
        ++waits;
        // Counts first, then blocks as the window does while paused.
        TForm1::waitForEvent();
    }

  private:
    // The fake is owned by the returned pointer; only a raw pointer is kept in the test for
    // scripting and inspection.
    static std::unique_ptr<FormDialogs> makeDialogs(FakeDialogs*& out) {
        auto dialogs = std::make_unique<FakeDialogs>();
        out = dialogs.get();
        return dialogs;
    }
};

// Fields in the order buttonsOf fills them: Start, Stop and Pause enabled, Pause's shown caption,
// then Button6 enabled; the defaulted == lets QCOMPARE check all five at once.
struct ButtonState {
    bool start, stop, pause;
    QString pauseCaption;
    bool preScan;
    bool operator==(const ButtonState&) const = default;
};

// A caption as shown: the mnemonic's "&" is drawn as the underline of the letter after it.
QString caption(const QString& text) {
    // Every '&' is removed, so "&Pause" compares as "Pause".
    return QString(text).remove('&');
}

ButtonState buttonsOf(const TForm1& form) {
    // Button3 is the one start() clicks, Button4 the one tests use for Stop, Button5 the one for
    // Pause.
    return {form.Button3->isEnabled(), form.Button4->isEnabled(), form.Button5->isEnabled(),
            caption(form.Button5->text()), form.Button6->isEnabled()};
}

QStringList logOf(const TForm1& form) {
    // SkipEmptyParts drops blank lines, so a trailing newline adds no element to the count tests
    // compare.
    return form.Memo1->toPlainText().split('\n', Qt::SkipEmptyParts);
}

// Sector 0 starts a run that the last sector ends.
Bytes longRun(int sectors) {
    // One shape per sector; default shapes carry no mark, so only the first and last sectors bound
    // the run and every sector between belongs to it.
    std::vector<tarnwick::testing::SectorShape> shapes(static_cast<std::size_t>(sectors));
    shapes.front().start = true;
    shapes.back().end = true;
    // Built in the 2352-byte layout, which the window's Auto choice is expected to detect.
    return tarnwick::testing::buildImage(tarnwick::kLayout2352, shapes);
}

// Runs of two sectors, one after another, tracks 1 to count.
Bytes runs(int count, const tarnwick::SectorLayout& layout = tarnwick::kLayout2352) {
    // Two sectors per run, so run n holds sectors 2n-2 and 2n-1; replacingAsksOnce reads track 3's
    // file as the payloads of sectors 4 and 5.
    std::vector<tarnwick::testing::SectorShape> shapes;
    for (int run = 1; run <= count; ++run) {
        const auto track = static_cast<std::uint8_t>(run);
        // The track number is stored in the run's first sector too, so file names follow it:
        // out-1.mpg, out-2.mpg and so on.
        shapes.push_back({.start = true, .track = track});
        shapes.push_back({.end = true, .track = track});
    }
    return tarnwick::testing::buildImage(layout, shapes);
}

// A disc as a drive hands it out: one run over every sector, three sectors unreadable for good.
std::unique_ptr<tarnwick::testing::ScriptedSectorDevice> discWithBadSectors(int sectors) {
    using tarnwick::testing::ScriptedSectorDevice;
    // Built like longRun but in the 2336-byte layout, the one the scripted drive path scans with.
    std::vector<tarnwick::testing::SectorShape> shapes(static_cast<std::size_t>(sectors));
    shapes.front().start = true;
    shapes.back().end = true;
    auto disc = std::make_unique<ScriptedSectorDevice>(
        tarnwick::testing::buildImage(tarnwick::kLayout2336, shapes));
    // With no scripted first answers and failing afterwards, every read of a faulted sector fails,
    // retries included, so the scan counts it as bad.
    const ScriptedSectorDevice::Fault unreadable{.first = {},
                                                 .afterwards = ScriptedSectorDevice::ReadAs::fails};
    // Three bad sectors, which the bar ends by reporting as "(3 bad sectors)".
    for (const int lsn : {10, 20, 30})
        disc->fault(lsn, unreadable);
    return disc;
}

QWidget* focused() {
    return QApplication::focusWidget();
}

Bytes payloadsOf(const Bytes& image, int count) {
    // Sector numbers 0 to count-1, e.g. payloadsOf(bytes, 99) holds sectors 0 to 98.
    std::vector<int> all(static_cast<std::size_t>(count));
    std::iota(all.begin(), all.end(), 0);
    return tarnwick::testing::payloadsOf(tarnwick::kLayout2352, image, all);
}

Bytes junk() {
    // 100 bytes that no scan writes, so finding them again proves a file was left untouched.
    return Bytes(100, 0x5a);
}

// Colours in a picture: a decoded test pattern has many, a blank or failed one few.
int coloursIn(const QImage& image) {
    // Distinct pixel values are collected; tests take more than 16 as a real decoded picture.
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

QStringList rowOf(const QTreeWidget* files, int row) {
    // One text per column, so tests can index the row with ResultsList's column names.
    QStringList texts;
    for (int column = 0; column < files->columnCount(); ++column)
        texts << files->topLevelItem(row)->text(column);
    return texts;
}

bool openInThisProcess(const std::string& path) {
    // Each entry of /proc/self/fd links to a file this process holds open; a link that cannot be
    // read yields an empty path through the ignored error code and matches nothing.
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ignored;
        // The comparison is on exact text, so path must be spelled as the kernel reports it.
        if (std::filesystem::read_symlink(fd.path(), ignored) == path)
            return true;
    }
    return false;
}

} // namespace

// Registering both types lets them serve as QTest data columns read back with QFETCH.
Q_DECLARE_METATYPE(ButtonState)
Q_DECLARE_METATYPE(std::error_code)

namespace {
// Eleven names in mixed letter case; each is written empty for the filter test, and the All Files
// choice must show all of them.
const QStringList kAllFiles{"AVSEQ01.DAT", "music.dat", "TRACK.BIN", "disc.nrg",
                            "game.cdi",    "disc.cue",  "DISC.CUE",  "disc.toc",
                            "Mixed.Bin",   "disc.img",  "README"};

// A file dropped on the window from a file manager.
void dropFile(QWidget& window, const QString& path) {
    // The data lives on the stack for both events, which are sent synchronously; the enter event
    // comes first because a drop is only taken after it was accepted.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
}
} // namespace

// One object serves every test function, so its members outlive each form; init and cleanup
// rebuild the window around each function and each data row.
class FormTest : public QObject {
    Q_OBJECT

  private:
    // One temporary folder for the whole run: the settings, the image and every output live under
    // it.
    TempDir dir;
    FakeDialogs* dialogs = nullptr;
    // Rebuilt by init before each function and data row, and destroyed by cleanup after it.
    std::unique_ptr<TestForm> form;
    // Shared by tests; useImage overwrites it each time.
    std::string image = dir / "image.bin";
    // The first track's file under the "out" base; init removes it so sizes read afterwards come
    // from this scan alone.
    std::string output = dir / "out-1.mpg";

    // Writes the bytes and points Input at the image and Output at dir/out, so runs land as
    // out-N.mpg named after their track.
    void useImage(const Bytes& bytes) {
        tarnwick::testing::writeFile(image, bytes);
        form->Edit1->setText(QString::fromStdString(image));
        form->Edit2->setText(QString::fromStdString(dir / "out"));
    }
    // A real mouse click on Start; the scan runs within the click, so when this returns the scan
    // has ended and tests read its results directly.
    void start() { QTest::mouseClick(form->Button3, Qt::LeftButton); }
    // On its round button: "Auto" is too short a caption to be hit at the item's middle.
    void clickItem(const QString& name) {
        // Found by object name, e.g. "Method2" for Auto.
        auto* item = form->findChild<QRadioButton*>(name);
        // x = 8 lies on the round indicator, at half the item's height.
        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
    }

  private slots:
    // The user's own settings are never read or written by a test.
    void initTestCase() {
        // Test mode keeps QStandardPaths away from the user's folders, and the native settings of
        // user scope are redirected into dir/settings, where choicesKeptBetweenSessions finds the
        // file.
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(dir / "settings"));
    }
    void init() {
        // Cleared before the window is built, so a choice kept by one test never sets the Method,
        // boxes or folders of the next.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tarnwick", "Tarnwick").clear();
        form = std::make_unique<TestForm>(dialogs);
        // Shown so that geometry, focus and mouse clicks behave as on screen under the offscreen
        // platform.
        form->show();
        std::filesystem::remove(output);
    }
    // Destroying the window ends its session before the next init.
    void cleanup() { form.reset(); }

    void windowAsDesigned() {
        QCOMPARE(form->windowTitle(), QString("Tarnwick v0.2b written by Ostrel"));
        // Exact designed positions and sizes; any layout change must keep them.
        QCOMPARE(form->pos(), QPoint(321, 212)); // the frame's corner
        QCOMPARE(form->size(), QSize(480, 320)); // the client area
        QCOMPARE(form->Panel1->geometry(), QRect(0, 0, 480, 320));
        // The log under the status line, which tells speed and time left.
        QCOMPARE(form->Memo1->geometry(), QRect(8, 190, 465, 123));
        QCOMPARE(form->StatusLabel->geometry(), QRect(8, 170, 465, 18));
        QCOMPARE(form->Button3->geometry(), QRect(400, 44, 73, 25));
        QCOMPARE(caption(form->Method->title()), QString("Method"));
        QCOMPARE(form->Method->geometry(), QRect(272, 3, 121, 102));
        // The designed items where they were; Auto appended under them, chosen at start.
        QCOMPARE(caption(form->Method0->text()), QString("2352B/Sector"));
        QCOMPARE(caption(form->Method1->text()), QString("2336B/Sector"));
        QCOMPARE(caption(form->Method2->text()), QString("Auto"));
        QCOMPARE(form->Method0->geometry(), QRect(6, 30, 113, 20));
        QCOMPARE(form->Method1->geometry(), QRect(6, 62, 113, 20));
        // Under Auto Ending, above the bar, left of Stop: the designed controls keep their place.
        QCOMPARE(form->CheckBox2->geometry().topLeft(), QPoint(280, 129));
        // Auto Ending's neighbour must end left of Stop and above the bar.
        QVERIFY(form->CheckBox2->geometry().right() < form->Button4->x());
        QVERIFY(form->CheckBox2->geometry().bottom() < form->ProgressBar1->y());
        QVERIFY(!form->CheckBox2->isChecked());
        QVERIFY(form->Method2->geometry().top() >= form->Method1->geometry().bottom());
        QVERIFY(form->Method->rect().contains(form->Method2->geometry())); // not clipped
        // Auto is the item checked when no setting was kept.
        QVERIFY(form->Method2->isChecked());
        QVERIFY(form->Memo1->isReadOnly());
        // The window's font is set in pixels, which the designed geometry depends on.
        QCOMPARE(form->font().pixelSize(), 13);
    }

    // Each row names one moment of a single scan; all moments are recorded in every run and the
    // row picks the one it compares.
    void buttonStates_data() {
        QTest::addColumn<QString>("moment");
        QTest::addColumn<ButtonState>("expected");
        QTest::newRow("window created")
            << "created" << ButtonState{true, false, false, "Pause", false};
        QTest::newRow("Start pressed")
            << "started" << ButtonState{false, true, true, "Pause", false};
        QTest::newRow("Pause pressed")
            << "paused" << ButtonState{false, true, true, "Continue", false};
        QTest::newRow("Stop pressed")
            << "stopped" << ButtonState{false, false, true, "Pause", false};
        QTest::newRow("run returned")
            << "returned" << ButtonState{true, false, false, "Pause", false};
    }
    void buttonStates() {
        QFETCH(QString, moment);
        QFETCH(ButtonState, expected);
        // Fifty sectors, enough that checks 1 to 3 happen while the scan still runs.
        useImage(longRun(50));
        std::map<QString, ButtonState> seen{{"created", buttonsOf(*form)}};
        // Check 1 shows the buttons during a run; check 2 pauses and at once continues, recording
        // the paused state between; check 3 stops the scan.
        form->onCheck = [&](TestForm& f, int check) {
            if (check == 1)
                seen["started"] = buttonsOf(f);
            if (check == 2) {
                // mouseClick is handled at once, so the caption already reads Continue, and the
                // second click resumes before the hook returns, so the scan never waits.
                QTest::mouseClick(f.Button5, Qt::LeftButton);
                seen["paused"] = buttonsOf(f);
                QTest::mouseClick(f.Button5, Qt::LeftButton);
            }
            if (check == 3) {
                // After Stop the Pause button is still enabled, as the "Stop pressed" row expects.
                QTest::mouseClick(f.Button4, Qt::LeftButton);
                seen["stopped"] = buttonsOf(f);
            }
        };
        start();
        // Recorded after start() returns, once the run has ended.
        seen["returned"] = buttonsOf(*form);
        QCOMPARE(seen.at(moment), expected);
    }

    // The prefill is the file's name with its last extension cut, folders dropped:
    // "/video/movie.data" gives "movie"; a name with no dot, even in a folder with one, gives an
    // empty prefill.
    void browsePrefill_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("prefill");
        QTest::newRow("dat in folders") << "/vcd/MPEGAV/AVSEQ01.DAT"
                                        << "AVSEQ01";
        QTest::newRow("dot only in folder") << "/disc.image/track"
                                            << "";
        QTest::newRow("relative name") << "track.bin"
                                       << "track";
        QTest::newRow("longer extension") << "/video/movie.data"
                                          << "movie";
        QTest::newRow("no dot") << "datafile"
                                << "";
    }
    void browsePrefill() {
        QFETCH(QString, input);
        QFETCH(QString, prefill);
        form->Edit1->setText(input);
        // Whatever the prefill, the answer becomes the Output text unchanged.
        dialogs->outputAnswer = "/out/chosen.mpg";
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QCOMPARE(dialogs->prefillSeen, prefill);
        QCOMPARE(form->Edit2->text(), QString("/out/chosen.mpg")); // taken as chosen
    }

    // Neither answer is set, so both dialogs return empty as if cancelled and both fields keep
    // their text; the last click shows that an answer is taken.
    void browseCancelChangesNothing() {
        form->Edit1->setText("/in/a.bin");
        form->Edit2->setText("/out/a");
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QCOMPARE(form->Edit1->text(), QString("/in/a.bin"));
        QCOMPARE(form->Edit2->text(), QString("/out/a"));
        dialogs->inputAnswer = "/in/b.nrg";
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(form->Edit1->text(), QString("/in/b.nrg"));
    }

    // The engine's table holds the naming rule's cases; the window hands the input over so
    // that a .DAT file's runs go to one file.
    void datInputGoesToOneFile() {
        // Two runs in a .DAT input go to the single file out.mpg, without the -N a track gets.
        const std::string dat = dir / "AVSEQ01.DAT";
        tarnwick::testing::writeFile(dat, runs(2));
        form->Edit1->setText(QString::fromStdString(dat));
        form->Edit2->setText(QString::fromStdString(dir / "out"));
        start();
        QCOMPARE(dialogs->errorsShown, 0);
        QVERIFY(std::filesystem::exists(dir / "out.mpg"));
        QVERIFY(!std::filesystem::exists(dir / "out-1.mpg"));
    }

    void wholeScanFromTheWindow() {
        // Four sectors: a plain one, track 7's start at sector 1, a plain one, and its end at
        // sector 3.
        const Bytes bytes = tarnwick::testing::buildImage(
            tarnwick::kLayout2352,
            {{}, {.start = true, .track = 7}, {}, {.end = true, .track = 7}});
        useImage(bytes);
        start();
        // Begin at 1 * S = 2352 and end at 4 * S = 9408, the end offset falling after the last
        // sector.
        const QStringList expected{"Processing " + QString::fromStdString(image) +
                                       " using 2352B/Sector",
                                   "--- Track  7 ---", "> MPEG data Begin at      2352 Bytes",
                                   "> MPEG data End at          9408 Bytes", "Finished"};
        QCOMPARE(logOf(*form), expected);
        // The run's file holds the payloads of sectors 1 to 3, named out-7.mpg after its track.
        QCOMPARE(tarnwick::testing::readFile(dir / "out-7.mpg"),
                 tarnwick::testing::payloadsOf(tarnwick::kLayout2352, bytes, {1, 2, 3}));
        QCOMPARE(buttonsOf(*form), (ButtonState{true, false, false, "Pause", false}));
        // Maximum and value both equal the image's size, 4 * 2352 = 9408 bytes.
        QCOMPARE(form->ProgressBar1->maximum(), 4 * S);
        QCOMPARE(form->ProgressBar1->value(), 4 * S);
        QCOMPARE(dialogs->errorsShown, 0);
        // A second scan appends to the log.
        start();
        QCOMPARE(logOf(*form).size(), 2 * expected.size());
    }

    void scanIn2336Layout() {
        // Two sectors in the 2336-byte layout, start and end.
        useImage(
            tarnwick::testing::buildImage(tarnwick::kLayout2336, {{.start = true}, {.end = true}}));
        // 2336B/Sector chosen, so the set-up line names it and the file holds two payloads.
        QTest::mouseClick(form->Method1, Qt::LeftButton);
        start();
        QCOMPARE(logOf(*form).first(),
                 "Processing " + QString::fromStdString(image) + " using 2336B/Sector");
        QCOMPARE(logOf(*form).last(), QString("Finished"));
        QCOMPARE(std::filesystem::file_size(output), 2 * tarnwick::kPayloadSize);
    }

    void failingScanShowsTheBoxOnce() {
        useImage(longRun(3));
        // Writes through a link to /dev/full fail for lack of space, so the scan fails at its
        // first write to out-1.mpg.
        std::filesystem::create_symlink("/dev/full", output);
        start();
        // One box for the failure, naming the link's path as the window used it.
        QCOMPARE(dialogs->errorsShown, 1);
        QCOMPARE(dialogs->lastErrorPath, QString::fromStdString(output));
        QCOMPARE(logOf(*form).size(),
                 3); // set-up, track and begin lines; nothing after the failure
        QCOMPARE(buttonsOf(*form), (ButtonState{true, false, false, "Pause", false}));
    }

    void stopDuringCopyKeepsWhatWasWritten() {
        // 400 sectors, so the run is still copying at check 100.
        const Bytes bytes = longRun(400);
        useImage(bytes);
        form->onCheck = [](TestForm& f, int check) {
            // Queued at check 100 and handled within that check.
            if (check == 100)
                f.queueClick(f.Button4);
        };
        start();
        QCOMPARE(logOf(*form).last(), QString("Break"));
        QCOMPARE(logOf(*form).size(), 4); // no end line, no Finished
        QCOMPARE(form->checks, 100);      // the stop is seen at the check that handled it
        // After a Stop the bar returns to 0.
        QCOMPARE(form->ProgressBar1->value(), 0);
        // Sectors 0 to 98 were written; sector 99 was read when the click was handled.
        QCOMPARE(tarnwick::testing::readFile(output), payloadsOf(bytes, 99));
    }

    // The scan's account is what every view counts: after a finished, a stopped and a failed
    // scan the report, the window's list and summary and the command line's batch line agree,
    // the file a Stop or failure cut short included.
    void everyViewCountsTheSameFiles_data() {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<int>("files");
        QTest::newRow("finished") << "finished" << 2;
        QTest::newRow("stopped in track 2") << "stopped" << 2;
        QTest::newRow("failed creating track 2's file") << "failed" << 1;
    }
    void everyViewCountsTheSameFiles() {
        QFETCH(QString, ending);
        QFETCH(int, files);
        // Track 1 takes two sectors, track 2 the next 200 as one run.
        std::vector<tarnwick::testing::SectorShape> shapes{{.start = true, .track = 1},
                                                           {.end = true, .track = 1}};
        for (int i = 0; i < 200; ++i)
            shapes.push_back({.start = i == 0, .end = i == 199, .track = 2});
        useImage(tarnwick::testing::buildImage(tarnwick::kLayout2352, shapes));
        // Each row writes into its own folder, so files of one row never count in another.
        const std::filesystem::path folder = dir / ("views-" + ending.toStdString());
        std::filesystem::create_directories(folder);
        form->Edit2->setText(QString::fromStdString(folder / "out"));
        if (ending == "stopped")
            form->onCheck = [](TestForm& f, int check) {
                if (check == 100)
                    f.queueClick(f.Button4);
            };
        if (ending == "failed")
            std::filesystem::create_directory(folder / "out-2.mpg");
        start();
        // The scan must really have ended the way the row names, or the counts below prove
        // nothing.
        QCOMPARE(QString(form->outcome.stopped()  ? "stopped"
                         : form->outcome.failed() ? "failed"
                                                  : "finished"),
                 ending);

        // The save button asks FakeDialogs for the name and writes the report there.
        dialogs->reportAnswer = QString::fromStdString(folder / "report.json");
        QTest::mouseClick(form->results()->saveReportButton(), Qt::LeftButton);
        const auto bytes = tarnwick::testing::readFile(folder / "report.json");
        const auto report = nlohmann::json::parse(bytes.begin(), bytes.end());
        QCOMPARE(static_cast<int>(report["outputs"].size()), files);
        QCOMPARE(form->results()->files()->topLevelItemCount(), files);
        const QString counted =
            files == 1 ? "1 file written" : QString("%1 files written").arg(files);
        QVERIFY2(form->results()->summary()->text().contains(counted),
                 qPrintable(form->results()->summary()->text()));
        // The command line's batch line must say ": N files, ", or ": 1 file, " for one.
        const std::string line = tarnwick::batchSummaryLine(image, form->outcome);
        QVERIFY2(line.find(": " + std::to_string(files) + (files == 1 ? " file, " : " files, ")) !=
                     std::string::npos,
                 line.c_str());
    }

    void pauseWaitsThenContinueFinishes() {
        // 300 sectors, so the pause at check 50 comes long before the end.
        const Bytes bytes = longRun(300);
        useImage(bytes);
        int checksWhenContinued = -1;
        QString captionWhilePaused;
        std::uintmax_t writtenWhilePaused = 0;
        form->onCheck = [&](TestForm& f, int check) {
            if (check != 50)
                return;
            // The queued Pause is handled at check 50; the window then blocks in waitForEvent, and
            // the timer fires from that waiting after 100 ms.
            f.queueClick(f.Button5);
            QTimer::singleShot(100, &f, [&] {
                captionWhilePaused = caption(f.Button5->text());
                writtenWhilePaused = std::filesystem::file_size(output);
                checksWhenContinued = f.checks;
                // Clicked directly, not queued: the window is already waiting for events, so
                // Continue is handled at once.
                f.Button5->click();
            });
        };
        start();
        // The check count has not moved since 50, so no sector was read while paused.
        QCOMPARE(checksWhenContinued, 50); // no sector read while paused
        QCOMPARE(captionWhilePaused, QString("Continue"));
        // Sector 49 was read when the pause began; 0 to 48 are on disk while paused.
        QCOMPARE(writtenWhilePaused, 49 * tarnwick::kPayloadSize);
        // At least one wait proves the pause really held the scan.
        QVERIFY(form->waits >= 1);
        QCOMPARE(logOf(*form).last(), QString("Finished"));
        // After Continue every sector is written, the whole 300 payloads.
        QCOMPARE(tarnwick::testing::readFile(output), payloadsOf(bytes, 300));
        QCOMPARE(caption(form->Button5->text()), QString("Pause"));
    }

    void stopWhilePausedEndsAtOnce() {
        useImage(longRun(300));
        form->onCheck = [](TestForm& f, int check) {
            if (check != 50)
                return;
            // Pause at check 50, then Stop from the timer while the scan waits.
            f.queueClick(f.Button5);
            QTimer::singleShot(50, &f, [&f] { f.Button4->click(); });
        };
        start();
        // The scan ends from the pause without another check.
        QCOMPARE(form->checks, 50);
        QCOMPARE(logOf(*form).last(), QString("Break"));
        QCOMPARE(caption(form->Button5->text()), QString("Pause"));
        // 49 payloads, sectors 0 to 48, as in the paused case.
        QCOMPARE(std::filesystem::file_size(output), 49 * tarnwick::kPayloadSize);
    }

    void pauseAfterStopChangesNothing() {
        useImage(longRun(300));
        form->onCheck = [](TestForm& f, int check) {
            if (check != 50)
                return;
            // Stop is queued before Pause, so both clicks arrive in the order a user gave them.
            f.queueClick(f.Button4);
            f.queueClick(f.Button5); // both handled in one event processing
            // Should the Pause take the stop back, the scan would wait forever: end it.
            QTimer::singleShot(2000, &f, [&f] { f.FRunState = tarnwick::rsStop; });
        };
        start();
        // The run ends stopped, Pause having changed nothing after Stop.
        QCOMPARE(form->FRunState, tarnwick::rsStop);
        QCOMPARE(form->checks, 50);
        QCOMPARE(caption(form->Button5->text()), QString("Pause"));
        QCOMPARE(logOf(*form).last(), QString("Break"));
        QCOMPARE(buttonsOf(*form), (ButtonState{true, false, false, "Pause", false}));
    }

    void closingMidRunStopsAndCloses() {
        // 300 sectors, so the window is closed mid-run at check 50.
        useImage(longRun(300));
        bool outputOpenDuringRun = false;
        form->onCheck = [&](TestForm& f, int check) {
            // At check 40 the output file is open in this process, which the checks after the run
            // compare against.
            if (check == 40)
                outputOpenDuringRun = openInThisProcess(output);
            if (check == 50)
                f.queueClose();
        };
        start();
        QVERIFY(outputOpenDuringRun);
        QCOMPARE(form->checks, 50); // the scan ends as with Stop
        // Closing both ends the scan, as Stop would, and hides the window.
        QVERIFY(!form->isVisible());
        // Neither the output nor the image is still held open once the run has ended.
        QVERIFY(!openInThisProcess(output));
        QVERIFY(!openInThisProcess(image));
        QCOMPARE(std::filesystem::file_size(output), 49 * tarnwick::kPayloadSize);
    }

    void progressOfImagesPastTwoGibibytes() {
        // 5 << 30 is 5 GiB, plus four sectors; every byte is zero, so no run is found and
        // ftruncate leaves it sparse, using no disk space.
        const std::int64_t size = (std::int64_t{5} << 30) + 4 * S; // sparse, no run
        {
            const int fd = ::open(image.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            QVERIFY(fd >= 0);
            // ftruncate returns 0 on success.
            QCOMPARE(::ftruncate(fd, size), 0);
            ::close(fd);
        }
        form->Edit1->setText(QString::fromStdString(image));
        form->onCheck = [](TestForm& f, int check) {
            // Stop at the first check, so the 5 GiB are never read.
            if (check == 1)
                f.queueClick(f.Button4); // the bar's scale is what matters here
        };
        start();
        // The byte count, 5368709120, is larger than INT_MAX, so the bar's range must be scaled to
        // fit an int while keeping at least half of its range.
        QVERIFY(form->ProgressBar1->maximum() > 0);
        QVERIFY(form->ProgressBar1->maximum() <= INT_MAX);
        QVERIFY(form->ProgressBar1->maximum() >= INT_MAX / 2); // the bar keeps its resolution
    }

    void droppingAFileFillsTheInput() {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile("/discs/AVSEQ01.DAT")});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(form.get(), &enter);
        // The enter event must be accepted, or the drop that follows would not be taken.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form.get(), &drop);
        QCOMPARE(form->Edit1->text(), QString("/discs/AVSEQ01.DAT"));
    }

    void openingAFileFillsTheInputAndStartsNoScan() {
        // The image is written and then the field cleared, so only openInput fills it.
        useImage(longRun(3));
        form->Edit1->clear();
        // openInput fills the field and nothing else: the buttons stay as before a run, no log
        // line appears and no file is written.
        form->openInput(QString::fromStdString(image));
        QCOMPARE(form->Edit1->text(), QString::fromStdString(image));
        QCOMPARE(buttonsOf(*form), (ButtonState{true, false, false, "Pause", false}));
        QVERIFY(form->Memo1->toPlainText().isEmpty());
        QVERIFY(!std::filesystem::exists(output));
    }

    // The informative text is "path: reason", the reason alone when no path is named, and "path
    // line N: reason" when a line is given.
    void errorBoxCaptionTextAndButtons_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<std::error_code>("reason");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("detail");
        QTest::newRow("a file") << "/x/out-1.mpg"
                                << std::make_error_code(std::errc::no_space_on_device) << 0
                                << "/x/out-1.mpg: No space left on device";
        QTest::newRow("no file named")
            << "" << make_error_code(WindowErrc::noInputChosen) << 0 << "No input file chosen";
        QTest::newRow("a sheet's line")
            << "/x/bad.cue" << make_error_code(tarnwick::TarnwickErrc::badSheetNumber) << 5
            << "/x/bad.cue line 5: Bad time or number in the cue sheet or TOC file";
    }
    // Uses the real QtFormDialogs, whose box is modal; the zero-delay timer runs inside the box's
    // own loop, reads it and clicks Cancel so showFileError returns.
    void errorBoxCaptionTextAndButtons() {
        QFETCH(QString, path);
        QFETCH(std::error_code, reason);
        QFETCH(int, line);
        QFETCH(QString, detail);
        QString title, text, informative;
        QMessageBox::StandardButtons buttons;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            informative = box->informativeText();
            buttons = box->standardButtons();
            box->button(QMessageBox::Cancel)->click();
        });
        QtFormDialogs().showFileError(form.get(),
                                      tarnwick::FileError(path.toStdString(), reason, line));
        QCOMPARE(title, QString("File Error"));
        QCOMPARE(text, QString("Can't perform File Operation"));
        QCOMPARE(informative, detail);
        QCOMPARE(buttons, QMessageBox::Ok | QMessageBox::Cancel);
    }

    // The row's number is the index of the filter chosen in the dialog.
    void inputDialogFiltersMatchUpperCaseNames_data() {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("shown");
        // The first choice, selected at start, shows every input but a .DAT file.
        QTest::newRow("Image File")
            << 0 << QStringList{"TRACK.BIN", "disc.nrg", "game.cdi", "Mixed.Bin",
                                "disc.img",  "disc.cue", "DISC.CUE", "disc.toc"};
        QTest::newRow("DAT File") << 1 << QStringList{"AVSEQ01.DAT", "music.dat"};
        QTest::newRow("Cue Sheet") << 2 << QStringList{"DISC.CUE", "disc.cue", "disc.toc"};
        QTest::newRow("All Files") << 3 << kAllFiles;
    }
    void inputDialogFiltersMatchUpperCaseNames() {
        QFETCH(int, filter);
        QFETCH(QStringList, shown);
        // A fresh folder with an empty file for each name.
        TempDir files;
        for (const QString& name : kAllFiles)
            tarnwick::testing::writeFile(files / name.toStdString(), {});
        QFileDialog dialog;
        // configureInputDialog sets the name filters on a dialog that is never shown.
        configureInputDialog(dialog);
        // The designed choices in their order, each pattern in any letter case.
        const QStringList described{
            "Image File (*.nrg, *.bin, *.cdi) (*.[nN][rR][gG] *.[bB][iI][nN] *.[cC][dD][iI] "
            "*.[cC][uU][eE] *.[tT][oO][cC] *.[iI][mM][gG])",
            "DAT File (*.dat) (*.[dD][aA][tT])",
            "Cue Sheet (*.cue, *.toc) (*.[cC][uU][eE] *.[tT][oO][cC])", "All Files (*.*) (*)"};
        QCOMPARE(dialog.nameFilters(), described);
        dialog.setDirectory(QString::fromStdString(files.path().string()));
        dialog.selectNameFilter(dialog.nameFilters().at(filter));
        // The dialog's own file system model, which lists the folder in the background, hence the
        // QTRY waits below.
        auto* model = dialog.findChild<QFileSystemModel*>();
        QVERIFY(model);
        const QModelIndex root = model->index(QString::fromStdString(files.path().string()));
        // With All Files chosen this waits until all eleven files are listed.
        QTRY_COMPARE(model->rowCount(root), filter == 3 ? kAllFiles.size() : model->rowCount(root));
        QTRY_VERIFY(model->rowCount(root) > 0);
        QStringList visible;
        for (int row = 0; row < model->rowCount(root); ++row) {
            const QModelIndex index = model->index(row, 0, root);
            // A file that fails the chosen filter stays in the model without Qt::ItemIsEnabled, so
            // only enabled rows count as shown.
            if (model->flags(index) & Qt::ItemIsEnabled)
                visible << model->fileName(index);
        }
        // Both lists sorted, so the model's order does not matter.
        visible.sort();
        shown.sort();
        QCOMPARE(visible, shown);
    }

    // A sheet in the input field is scanned through its data file in the layout its track
    // mode gives, whatever the Method.
    void sheetsDecideTheLayout_data() {
        // imageLayout indexes kLayouts; the Method chosen is the other layout, so the result shows
        // that the sheet decides.
        QTest::addColumn<QString>("sheetName");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<int>("imageLayout");
        QTest::addColumn<QString>("method");
        QTest::newRow("cue sheet of a raw image")
            << "disc.cue"
            << "FILE \"image.bin\" BINARY\n  TRACK 01 MODE2/2352\n    INDEX 01 00:00:00\n"
            << 0 << "Method1";
        QTest::newRow("TOC file of an image without headers")
            << "DISC.TOC"
            << "CD_ROM_XA\nTRACK MODE2_FORM_MIX\n DATAFILE \"image.bin\"\n"
            << 1 << "Method0";
    }
    void sheetsDecideTheLayout() {
        QFETCH(QString, sheetName);
        QFETCH(QString, sheet);
        QFETCH(int, imageLayout);
        QFETCH(QString, method);
        const tarnwick::SectorLayout& layout = tarnwick::kLayouts[imageLayout];
        // Two runs in the layout the sheet's track mode names.
        const Bytes bytes = runs(2, layout);
        useImage(bytes);
        const std::string sheetPath = dir / sheetName.toStdString();
        const std::string text = sheet.toStdString();
        // The sheet names image.bin, found in the same folder as the sheet.
        tarnwick::testing::writeFile(sheetPath, Bytes(text.begin(), text.end()));
        // The sheet, not the image, goes into the input field.
        form->Edit1->setText(QString::fromStdString(sheetPath));
        QTest::mouseClick(form->findChild<QRadioButton*>(method), Qt::LeftButton);
        start();
        QCOMPARE(dialogs->errorsShown, 0);
        // The set-up line names the image the sheet points to and the layout the sheet gave.
        QCOMPARE(logOf(*form).first(),
                 "Processing " + QString::fromStdString(image) + " using " + layout.methodLabel);
        QCOMPARE(logOf(*form).last(), QString("Finished"));
        // Track 2's file holds sectors 2 and 3.
        QCOMPARE(tarnwick::testing::readFile(dir / "out-2.mpg"),
                 tarnwick::testing::payloadsOf(layout, bytes, {2, 3}));
    }

    // A block device is read as a drive, not as an image file; this one is no CD drive.
    void blockDeviceIsOpenedAsADrive() {
        const QString device = "/dev/loop0";
        // Skipped where /dev/loop0 is not a block device.
        if (!std::filesystem::is_block_file(device.toStdString()))
            QSKIP("no block device to try");
        form->Edit1->setText(device);
        start();
        // Opened as a drive, the device fails as no CD drive: one box naming it, no log line.
        QCOMPARE(dialogs->errorsShown, 1);
        QCOMPARE(dialogs->lastErrorPath, device);
        QVERIFY(logOf(*form).isEmpty()); // read as an image, it would have been scanned
        QCOMPARE(buttonsOf(*form), (ButtonState{true, false, false, "Pause", false}));
    }

    // The menu comes from the input field or from its Browser button; the chosen entry is
    // triggered, and with no drive found nothing is chosen and the field keeps its text.
    void drivesOfferedOnARightClick_data() {
        QTest::addColumn<QString>("ownerName");
        QTest::addColumn<QStringList>("drives");
        QTest::addColumn<QStringList>("driveEntries");
        QTest::addColumn<QString>("chosen");
        const QStringList two{"/dev/sr0", "/dev/sr1"};
        const QStringList offered{"Read from drive /dev/sr0", "Read from drive /dev/sr1"};
        QTest::newRow("input field") << "Edit1" << two << offered << "/dev/sr1";
        QTest::newRow("input's Browser button") << "Button1" << two << offered << "/dev/sr0";
        QTest::newRow("no drive") << "Edit1" << QStringList{} << QStringList{"No CD drive found"}
                                  << "";
    }
    void drivesOfferedOnARightClick() {
        QFETCH(QString, ownerName);
        QFETCH(QStringList, drives);
        QFETCH(QStringList, driveEntries);
        QFETCH(QString, chosen);
        // Looked up by object name, e.g. "Edit1".
        QWidget* owner = form->findChild<QWidget*>(ownerName);
        form->Edit1->setText("/in/a.bin");
        dialogs->drivesFound = drives;
        QStringList entries;
        QStringList enabled;
        bool editingKept = false;
        // The context menu runs modally, so the zero-delay timer runs inside it: it reads the
        // actions, closes the menu, then triggers the pick.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QAction* pick = nullptr;
            for (QAction* action : menu->actions()) {
                // A Copy entry shows that the field's own editing actions stay beside the drives.
                editingKept = editingKept || action->text().contains("Copy");
                const bool aboutDrives = action->text().startsWith("Read from drive") ||
                                         action->text() == "No CD drive found";
                if (!aboutDrives)
                    continue;
                entries << action->text();
                if (action->isEnabled())
                    enabled << action->text();
                // With chosen empty the suffix is a lone space, which no entry ends with, so
                // nothing is triggered.
                if (action->text().endsWith(" " + chosen))
                    pick = action;
            }
            menu->close();
            if (pick)
                pick->trigger();
        });
        // A right click as a context menu event at (5, 5), in the owner's and the screen's
        // coordinates.
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5),
                                     owner->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(owner, &rightClick);
        QCOMPARE(entries, driveEntries);
        // Drive entries are enabled when drives exist; the lone "No CD drive found" entry is not.
        QCOMPARE(enabled, drives.isEmpty() ? QStringList{} : driveEntries);
        QCOMPARE(editingKept, owner == form->Edit1); // the field's own Copy and Paste stay
        // Picking a drive puts its path into the input field.
        QCOMPARE(form->Edit1->text(), chosen.isEmpty() ? QString("/in/a.bin") : chosen);
        QVERIFY(!form->Edit1->toolTip().isEmpty()); // says that the drives are there
    }

    // The bar moves over the disc's 2336-byte sectors and counts the bad ones as they come.
    void driveReadCountsBadSectorsInTheBar() {
        // 200 sectors of 2336 bytes, so the bar's maximum is 467200.
        constexpr int kSectors = 200;
        form->disc = discWithBadSectors(kSectors);
        form->Edit1->setText(kScriptedDrive);
        form->Edit2->setText(QString::fromStdString(dir / "out"));
        int maximumSeen = 0;
        int valueSeen = 0;
        QString textSeen;
        form->onCheck = [&](TestForm& f, int check) {
            // At check 100 the window is made to handle its events, so the bar read at check 101
            // shows 100 sectors done: 100 * 2336 = 233600.
            if (check == 100) {
                f.processEventsAtNextCheck();
            } else if (check == 101) {
                maximumSeen = f.ProgressBar1->maximum();
                valueSeen = f.ProgressBar1->value();
                textSeen = f.ProgressBar1->isTextVisible() ? f.ProgressBar1->format() : "";
            }
        };
        start();
        QCOMPARE(maximumSeen, kSectors * 2336);
        QCOMPARE(valueSeen, 100 * 2336);
        // Mid-run, 0 to 3 bad sectors may be counted, in the singular or the plural; "%p%" is the
        // bar's placeholder for the percentage.
        QVERIFY2(QRegularExpression("^%p% \\([0-3] bad sectors?\\)$").match(textSeen).hasMatch(),
                 qPrintable(textSeen));
        QCOMPARE(form->ProgressBar1->format(), QString("%p% (3 bad sectors)"));
        QVERIFY(form->ProgressBar1->isTextVisible());
        // At the end all three faulted sectors are counted, beside 100%.
        QCOMPARE(form->ProgressBar1->text(), QString("100% (3 bad sectors)"));
        QCOMPARE(logOf(*form).last(), QString("Finished"));
        QCOMPARE(dialogs->errorsShown, 0);
        // An image's scan shows the share done alone again.
        useImage(longRun(3));
        start();
        QCOMPARE(form->ProgressBar1->text(), QString("100%"));
    }

    void driveReadStopsAndPauses_data() {
        QTest::addColumn<bool>("pause");
        QTest::addColumn<QString>("lastLine");
        QTest::newRow("Stop") << false << "Break";
        QTest::newRow("Pause, then Continue") << true << "Finished";
    }
    void driveReadStopsAndPauses() {
        QFETCH(bool, pause);
        QFETCH(QString, lastLine);
        form->disc = discWithBadSectors(200);
        form->Edit1->setText(kScriptedDrive);
        form->Edit2->setText(QString::fromStdString(dir / "out"));
        // At check 50 Stop is queued, or Pause with a timer that clicks Continue 50 ms later while
        // the scan waits.
        form->onCheck = [pause](TestForm& f, int check) {
            if (check != 50)
                return;
            f.queueClick(pause ? f.Button5 : f.Button4);
            if (pause)
                QTimer::singleShot(50, &f, [&f] { f.Button5->click(); });
        };
        start();
        QCOMPARE(logOf(*form).last(), lastLine);
        // Only the paused run waited and went on past check 50.
        QCOMPARE(form->waits > 0, pause);
        QCOMPARE(form->checks > 50, pause);
        QCOMPARE(buttonsOf(*form), (ButtonState{true, false, false, "Pause", false}));
    }

    void startWithoutInputAsksForOne() {
        // Output is set but Input left empty.
        form->Edit2->setText(QString::fromStdString(dir / "out"));
        start();
        QCOMPARE(dialogs->errorsShown, 1);
        // The error names no file, only its reason, and nothing was read.
        QCOMPARE(dialogs->lastErrorPath, QString());
        QCOMPARE(dialogs->lastErrorReason, QString("No input file chosen"));
        QCOMPARE(form->checks, 0);
        QVERIFY(logOf(*form).isEmpty());
        QCOMPARE(buttonsOf(*form), (ButtonState{true, false, false, "Pause", false}));
    }

    // Keyboard focus stays on a button that belongs to the moment, whatever ends the scan: a
    // Space pressed during the run stops it, never ticks Auto Ending.
    void focusFollowsTheRun_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("spaceMidRun");
        QTest::addColumn<QString>("lastLine");
        QTest::newRow("finished") << "image.bin" << false << "Finished";
        QTest::newRow("Space pressed") << "image.bin" << true << "Break";
        QTest::newRow("failed") << "missing" << false << "";
    }
    void focusFollowsTheRun() {
        QFETCH(QString, input);
        QFETCH(bool, spaceMidRun);
        QFETCH(QString, lastLine);
        useImage(longRun(50));
        // The input replaces useImage's path; "missing" names no file.
        form->Edit1->setText(QString::fromStdString(dir / input.toStdString()));
        // The window must be active for keyboard focus to be tracked.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QWidget* focusedWhileRunning = nullptr;
        // At check 2 focus should be on Stop; a Space there presses Stop and must never reach the
        // Auto Ending box.
        form->onCheck = [&](TestForm&, int check) {
            if (check == 2) {
                focusedWhileRunning = focused();
                if (spaceMidRun)
                    QTest::keyClick(focused(), Qt::Key_Space);
            }
        };
        start();
        // A failed scan never reaches check 2, so its focus during the run is not compared.
        if (!lastLine.isEmpty())
            QCOMPARE(focusedWhileRunning, form->Button4);
        QCOMPARE(logOf(*form).isEmpty() ? QString() : logOf(*form).last(), lastLine);
        // Whatever ended the scan, focus returns to Start.
        QCOMPARE(focused(), form->Button3);
        QVERIFY(!form->CheckBox1->isChecked());
    }

    // The log follows its last line, and shows its first while every line fits.
    void logShowsAsManyLinesAsFit_data() {
        QTest::addColumn<int>("runCount");
        QTest::newRow("one run, five lines") << 1;
        QTest::newRow("two runs, eight lines") << 2;
        QTest::newRow("eight runs, twenty-six lines") << 8;
    }
    void logShowsAsManyLinesAsFit() {
        QFETCH(int, runCount);
        useImage(runs(runCount));
        start();
        QCOMPARE(logOf(*form).size(), 3 * runCount + 2);
        // A cursor at the document's end; cursorRect gives its rectangle in the viewport's
        // coordinates.
        QTextCursor end(form->Memo1->document());
        end.movePosition(QTextCursor::End);
        const int lastLineBottom = form->Memo1->cursorRect(end).bottom();
        const int viewBottom = form->Memo1->viewport()->rect().bottom();
        const int lineHeight = form->Memo1->fontMetrics().lineSpacing();
        const int scrolled = form->Memo1->verticalScrollBar()->value();
        QVERIFY2(lastLineBottom <= viewBottom, "the last line is cut off");
        // Scrolled one line less, the last line would still show: the first line is hidden
        // for nothing.
        QVERIFY2(scrolled == 0 || viewBottom - lastLineBottom < lineHeight,
                 qPrintable(QString("scrolled %1 lines, a gap of %2 pixels under the last line")
                                .arg(scrolled)
                                .arg(viewBottom - lastLineBottom)));
        // Five lines fit without scrolling.
        if (runCount == 1)
            QCOMPARE(scrolled, 0);
    }

    void windowKeepsItsDesignedSize() {
        // Minimum and maximum are equal, so both resizes below are held at the designed size.
        QCOMPARE(form->minimumSize(), QSize(480, 320));
        QCOMPARE(form->maximumSize(), QSize(480, 320));
        form->resize(800, 600);
        QCOMPARE(form->size(), QSize(480, 320));
        form->resize(300, 200);
        QCOMPARE(form->size(), QSize(480, 320));
    }

    // A bar whose maximum is 0 is drawn as a busy indicator: an empty input must not end so.
    void emptyInputLeavesAStillEmptyBar() {
        // An empty image: nothing to read, yet the scan finishes.
        useImage({});
        start();
        QCOMPARE(logOf(*form).last(), QString("Finished"));
        // A maximum above the minimum keeps the bar from being drawn as a busy indicator.
        QVERIFY(form->ProgressBar1->maximum() > form->ProgressBar1->minimum());
        QCOMPARE(form->ProgressBar1->value(), 0);
    }

    // Auto, chosen at start, finds each image's sector size; the designed items name one.
    void methodItemsReadTheirLayout_data() {
        // Auto reads each image's layout; a designed item forces one, and forcing 2352 bytes on a
        // 2336-byte image finds no track at all.
        QTest::addColumn<QString>("disc");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("method"); // how the set-up line ends
        QTest::addColumn<int>("files");
        const QString raw = QString::fromStdString(authored("disc.bin"));
        const QString stripped = QString::fromStdString(authored("disc2336.bin"));
        const QString nero = QString::fromStdString(authoredDriveImage("vcdx.nrg"));
        QTest::newRow("raw image, Auto") << raw << "Method2"
                                         << "2352B/Sector" << 2;
        QTest::newRow("2336-byte image, Auto") << stripped << "Method2"
                                               << "2336B/Sector" << 2;
        QTest::newRow("Nero image, Auto") << nero << "Method2"
                                          << "2336B/Sector" << 2;
        QTest::newRow("2336-byte image, 2336B/Sector") << stripped << "Method1"
                                                       << "2336B/Sector" << 2;
        QTest::newRow("2336-byte image, 2352B/Sector") << stripped << "Method0"
                                                       << "2352B/Sector" << 0;
    }
    void methodItemsReadTheirLayout() {
        QFETCH(QString, disc);
        QFETCH(QString, item);
        QFETCH(QString, method);
        QFETCH(int, files);
        form->Edit1->setText(disc);
        form->Edit2->setText(QString::fromStdString(dir / "disc"));
        // Auto is checked at start, so only the designed items need a click.
        if (item != "Method2")
            clickItem(item);
        start();
        QCOMPARE(logOf(*form).first(), "Processing " + disc + " using " + method);
        // One "--- Track" line per run found.
        QCOMPARE(logOf(*form).filter("--- Track").size(), files);
        QCOMPARE(dialogs->errorsShown, 0);
    }

    // One row per file, with what it shows; the designed controls stay where they were, and
    // the window grows to show the list and may then be resized.
    void resultsListShowsWhatWasWritten() {
        // Start's place before the window grows for the list.
        const QRect startGeometry = form->Button3->geometry();
        form->Edit1->setText(QString::fromStdString(authored("disc.bin")));
        form->Edit2->setText(QString::fromStdString(dir / "disc"));
        // No list exists before a first scan.
        QVERIFY(!form->results());
        start();
        ResultsList* results = form->results();
        QVERIFY(results);
        QVERIFY(results->isVisible());
        // The buttons move with the right edge; the fields, the bar and the log grow.
        const int wider = form->width() - 480;
        QCOMPARE(form->Button3->geometry(), startGeometry.translated(wider, 0));
        QCOMPARE(form->Memo1->geometry(), QRect(8, 190, 465 + wider, 123));
        QCOMPARE(form->Edit1->width(), 169 + wider);
        // The list begins under the designed 320-pixel area.
        QCOMPARE(results->geometry().top(), 320);
        QVERIFY(form->height() > 320 + 100);
        QVERIFY(form->width() >= 480);
        QCOMPARE(form->Panel1->geometry(), form->rect()); // filling the window, as designed
        QCOMPARE(results->summary()->text(),
                 "2 files written to " + QString::fromStdString(dir.path().string()));
        QTreeWidget* files = results->files();
        QCOMPARE(files->topLevelItemCount(), 2);
        // Thumbnails are decoded in the background; the wait ends when none is pending.
        QTRY_COMPARE(results->picturesPending(), 0);
        const QLocale locale;
        // The log holds one "> Video: " line per file written.
        QStringList factsLines = form->Memo1->toPlainText().split('\n').filter("> Video: ");
        QCOMPARE(factsLines.size(), 2);
        for (int row = 0; row < 2; ++row) {
            // Files are named after the base "disc" and the track, disc-1.mpg and disc-2.mpg.
            const std::string path = dir / ("disc-" + std::to_string(row + 1) + ".mpg");
            const QStringList texts = rowOf(files, row);
            // section('/', -1) keeps the last part of the path, the file name.
            QCOMPARE(texts.at(ResultsList::name), QString::fromStdString(path).section('/', -1));
            QCOMPARE(texts.at(ResultsList::kind), QString("track"));
            QCOMPARE(texts.at(ResultsList::pictureSize), QString("352×288"));
            QCOMPARE(
                texts.at(ResultsList::fileSize),
                locale.formattedDataSize(static_cast<qint64>(std::filesystem::file_size(path)), 1));
            QCOMPARE(texts.at(ResultsList::damagedSectors), QString("0"));
            // ffprobe gives the clips' video 0.96 s: 24 picture periods from the first picture.
            const QTime played =
                QTime::fromString(texts.at(ResultsList::playTime) + "0", "h:mm:ss.zzz");
            QVERIFY2(played.isValid(), qPrintable(texts.at(ResultsList::playTime)));
            QVERIFY2(std::abs(QTime(0, 0).msecsTo(played) - 960) <= 100,
                     qPrintable(texts.at(ResultsList::playTime)));
            // The play time ends the picture part, before the audio part.
            QVERIFY2(factsLines.at(row)
                         .section("; audio: ", 0, 0)
                         .endsWith(", 0" + texts.at(ResultsList::playTime)),
                     qPrintable(factsLines.at(row) + " against " +
                                texts.at(ResultsList::playTime))); // as the log says
            const QIcon thumbnail = files->topLevelItem(row)->icon(ResultsList::name);
            QVERIFY(!thumbnail.isNull());
            // More than 16 colours shows a decoded picture, not a blank one.
            QVERIFY(coloursIn(thumbnail.pixmap(files->iconSize()).toImage()) > 16);
        }
        form->resize(720, 600);
        QCOMPARE(form->size(), QSize(720, 600));
        // The log takes half the height gained beyond the list's first 220 pixels.
        QCOMPARE(results->geometry(), QRect(0, 350, 720, 250));
        QCOMPARE(form->Memo1->geometry(), QRect(8, 190, 705, 153));
        QCOMPARE(form->Panel1->geometry(), QRect(0, 0, 720, 600));
        // 720 wide is 240 beyond 480, so Start moves right by 240 and the log widens from 465 to
        // 705.
        QCOMPARE(form->Button3->geometry(), startGeometry.translated(240, 0));
    }

    // A disc with menus: each segment item has a row of its own, named as it was written.
    void resultsListNamesEachItem() {
        // TARNWICK_MENU_DISCS is a folder given to the build; the test is skipped without the
        // disc.
        const std::string disc = std::string(TARNWICK_MENU_DISCS) + "/menu.bin";
        if (!std::filesystem::exists(disc))
            QSKIP("no authored disc with menus");
        form->Edit1->setText(QString::fromStdString(disc));
        form->Edit2->setText(QString::fromStdString(dir / "menu"));
        start();
        ResultsList* results = form->results();
        QVERIFY(results);
        QTreeWidget* files = results->files();
        QTRY_COMPARE(results->picturesPending(), 0);
        // Items 1, 2, 3 and 5 precede the two tracks, as the disc's files were written.
        const QStringList names{"menu-item0001.mpg", "menu-item0002.mpg", "menu-item0003.mpg",
                                "menu-item0005.mpg", "menu-1.mpg",        "menu-2.mpg"};
        QCOMPARE(files->topLevelItemCount(), names.size());
        for (int row = 0; row < names.size(); ++row) {
            const QStringList texts = rowOf(files, row);
            QCOMPARE(texts.at(ResultsList::name), names.at(row));
            // A row whose name holds "item" is of another kind than track; every other row is a
            // track.
            const bool item = names.at(row).contains("item");
            QVERIFY2(item ? texts.at(ResultsList::kind) != "track"
                          : texts.at(ResultsList::kind) == "track",
                     qPrintable(texts.at(ResultsList::kind)));
        }
        // The first item is a still and the third a moving item.
        QCOMPARE(rowOf(files, 0).at(ResultsList::kind), QString("still"));
        QCOMPARE(rowOf(files, 2).at(ResultsList::kind), QString("item"));
    }

    // A long name is cut at the end of the disc's name; its number stays in view.
    void longNamesKeepTheirNumber_data() {
        QTest::addColumn<QString>("name");
        // room is a count of the name's leading characters whose width is offered, e.g. 13
        // characters of "disc-item0012.mpg" leave space for "0012.mpg" alone.
        QTest::addColumn<int>("room"); // in characters of the name
        QTest::addColumn<QString>("ending");
        QTest::newRow("fits") << "disc-1.mpg" << 40 << "disc-1.mpg";
        QTest::newRow("an item") << "my-karaoke-collection-volume-3-item0012.mpg" << 24
                                 << "…-item0012.mpg";
        QTest::newRow("a track") << "my-karaoke-collection-volume-3-12.mpg" << 20 << "…-12.mpg";
        QTest::newRow("no number") << "averyveryverylongname.mpg" << 10 << "…";
        QTest::newRow("room for the number alone") << "disc-item0012.mpg" << 13 << "0012.mpg";
    }
    void longNamesKeepTheirNumber() {
        QFETCH(QString, name);
        QFETCH(int, room);
        QFETCH(QString, ending);
        const QFontMetrics metrics(form->font());
        const int width = metrics.horizontalAdvance(name.left(room));
        // The shown text must end as the row expects and fit the width given.
        const QString shown = elidedName(name, metrics, width);
        QVERIFY2(shown.endsWith(ending), qPrintable(shown));
        QVERIFY2(metrics.horizontalAdvance(shown) <= width, qPrintable(shown));
    }

    // Tab reaches Method at its checked item, whichever that is; the arrows move the choice.
    void tabReachesTheCheckedMethod() {
        // The window must be active for Tab to move focus.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        for (QRadioButton* item : {form->Method2, form->Method0}) {
            // Clicked on the round indicator, as clickItem does; first Auto, then the first
            // designed item.
            QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
            form->Button2->setFocus();
            // Tab from the output's Browser button lands on whichever item is checked.
            QTest::keyClick(form->Button2, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), item);
        }
        // Down moves from the first designed item to the second and checks it, and Tab then lands
        // there.
        QTest::keyClick(form->Method0, Qt::Key_Down);
        QVERIFY(form->Method1->isChecked());
        form->Button2->setFocus();
        QTest::keyClick(form->Button2, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->Method1);
    }

    // Enter presses the focused button, as Space does.
    void enterPressesTheFocusedButton() {
        useImage(longRun(3));
        // Focus on Start, so Return presses it and the scan runs before keyClick returns.
        form->Button3->setFocus();
        QTest::keyClick(form->Button3, Qt::Key_Return);
        QCOMPARE(logOf(*form).last(), QString("Finished"));
    }

    // An existing folder, or a path ending in "/", as Output File: the files go into it, named
    // after the input; a missing folder is told before anything is read.
    void outputFolderHoldsFilesNamedAfterTheInput_data() {
        // typed and written are relative to the test's folder; a missing folder's error names
        // dir/new without the slash.
        QTest::addColumn<QString>("typed"); // under the test's folder
        QTest::addColumn<QString>("written");
        QTest::newRow("existing folder") << "into"
                                         << "into/image-1.mpg";
        QTest::newRow("existing folder, slash") << "into/"
                                                << "into/image-1.mpg";
        QTest::newRow("missing folder") << "new/"
                                        << "";
    }
    void outputFolderHoldsFilesNamedAfterTheInput() {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        // A fresh "into" folder for each row.
        std::filesystem::remove_all(dir / "into");
        std::filesystem::create_directory(dir / "into");
        useImage(longRun(3));
        form->Edit2->setText(QString::fromStdString(dir / typed.toStdString()));
        start();
        if (written.isEmpty()) {
            QCOMPARE(dialogs->errorsShown, 1);
            QCOMPARE(dialogs->lastErrorPath, QString::fromStdString(dir / "new"));
            QVERIFY(logOf(*form).isEmpty());
            return;
        }
        QCOMPARE(dialogs->errorsShown, 0);
        QVERIFY(std::filesystem::exists(dir / written.toStdString()));
        // No file in the folder starts with '-', so names are built from the input's name,
        // "image", and never from an empty base.
        for (const auto& entry : std::filesystem::directory_iterator(dir / "into"))
            QVERIFY(!entry.path().filename().string().starts_with('-'));
    }

    // Cancel at the question before replacing a file keeps the list of the scan before: its
    // files are all still there.
    void cancelKeepsThePreviousList() {
        useImage(runs(2));
        // The first scan writes out-1.mpg and out-2.mpg without objection, replaceAnswer being
        // true.
        start();
        QCOMPARE(form->results()->files()->topLevelItemCount(), 2);
        const QString summary = form->results()->summary()->text();
        // Questions asked so far, so the second scan's count is measured apart.
        const qsizetype asked = dialogs->replaceQuestions.size();
        // Cancel at the second scan, which finds both files already there.
        dialogs->replaceAnswer = false;
        start();
        QCOMPARE(dialogs->replaceQuestions.size(), asked + 1);
        // The bar tells the cancel, and the list and summary stay as the first scan left them.
        QCOMPARE(form->ProgressBar1->text(), QString("Cancelled: no file replaced"));
        QCOMPARE(form->results()->files()->topLevelItemCount(), 2);
        QCOMPARE(form->results()->summary()->text(), summary);
    }

    // A cut input, a stopped scan and a failed one: the list, the bar, the report and the
    // command line's exit status tell the same end.
    // Before Start a disc with tables shows what a scan would write, without reading the disc
    // through: one ticked row per file with its kind, play time, picture size and size (the
    // size of the file the command line writes), a track's entry points as its child rows.
    void contentsListedBeforeStart_data() {
        // how is open, type, pick or drop; chapters is each row's count of child rows, e.g.
        // menu-1.mpg has two entry points.
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QList<int>>("chapters");
        // The macro and the name join as adjacent string literals.
        const QString menu = TARNWICK_MENU_DISCS "/menu.bin";
        const QStringList menuNames{"menu-item0001.mpg", "menu-item0002.mpg", "menu-item0003.mpg",
                                    "menu-item0005.mpg", "menu-1.mpg",        "menu-2.mpg"};
        const QStringList menuKinds{"still", "still", "item", "item", "track", "track"};
        QTest::newRow("menu disc, named")
            << menu << "open" << menuNames << menuKinds << QList<int>{0, 0, 0, 0, 2, 0};
        QTest::newRow("menu disc, typed")
            << menu << "type" << menuNames << menuKinds << QList<int>{0, 0, 0, 0, 2, 0};
        QTest::newRow("menu disc, picked")
            << menu << "pick" << menuNames << menuKinds << QList<int>{0, 0, 0, 0, 2, 0};
        QTest::newRow("menu disc's cue sheet")
            << QString(TARNWICK_MENU_DISCS "/menu.cue") << "open" << menuNames << menuKinds
            << QList<int>{0, 0, 0, 0, 2, 0};
        QTest::newRow("karaoke disc, dropped")
            << QString(TARNWICK_DISCS "/karaoke-songs.bin") << "drop"
            << QStringList{"karaoke-songs-1.mpg", "karaoke-songs-2.mpg"}
            << QStringList{"track", "track"} << QList<int>{4, 0};
        // A .DAT file has no tables, so no list appears before a scan.
        QTest::newRow("no tables: the list waits for Start")
            << QString(TARNWICK_DISCS "/AVSEQ01.DAT") << "open" << QStringList{} << QStringList{}
            << QList<int>{};
    }
    void contentsListedBeforeStart() {
        QFETCH(QString, input);
        QFETCH(QString, how);
        QFETCH(QStringList, names);
        QFETCH(QStringList, kinds);
        QFETCH(QList<int>, chapters);
        // Skipped when the authored input is absent.
        if (!QFileInfo::exists(input))
            QSKIP("no authored disc");
        if (how == "type") {
            form->Edit1->setFocus();
            // Typed key by key into the focused field.
            QTest::keyClicks(form->Edit1, input);
        } else if (how == "pick") {
            dialogs->inputAnswer = input;
            QTest::mouseClick(form->Button1, Qt::LeftButton);
        } else if (how == "drop") {
            dropFile(*form, input);
            QCOMPARE(form->Edit1->text(), input);
        } else {
            form->openInput(input);
        }
        if (names.isEmpty()) {
            // A second's wait gives a list time to appear; none must.
            QTest::qWait(1000);
            QVERIFY(!form->results());
            return;
        }
        // The list is built in the background, hence the QTRY waits.
        QTRY_VERIFY(form->results());
        QTreeWidget* files = form->results()->files();
        QTRY_COMPARE(files->topLevelItemCount(), names.size());
        // Listing read no disc through: the log is empty and there is no scan to report.
        QCOMPARE(form->Memo1->toPlainText(), QString());            // nothing was scanned
        QVERIFY(!form->results()->saveReportButton()->isEnabled()); // no scan to report yet
        QVERIFY2(form->results()->summary()->text().contains(QString::number(names.size())),
                 qPrintable(form->results()->summary()->text()));

        // The command line writes the same disc into a fresh dir/cli, so each row's size can be
        // checked against a real file.
        QDir(QString::fromStdString(dir / "cli")).removeRecursively();
        QDir().mkpath(QString::fromStdString(dir / "cli"));
        QProcess cli;
        cli.start(TARNWICK_CLI, {input, QString::fromStdString(dir / "cli/disc")});
        // Up to 60 seconds for the command line to finish, which must exit with 0.
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);
        // completeBaseName cuts the last extension, "menu.bin" to "menu"; cutting the stem from
        // "menu-1.mpg" leaves "-1.mpg", joined to "cli/disc".
        const QString stem = QFileInfo(input).completeBaseName();
        for (int row = 0; row < files->topLevelItemCount(); ++row) {
            QTreeWidgetItem* item = files->topLevelItem(row);
            QCOMPARE(item->text(ResultsList::name), names[row]);
            QCOMPARE(item->checkState(ResultsList::name), Qt::Checked);
            QCOMPARE(item->text(ResultsList::kind), kinds[row]);
            // A still shows, it does not play.
            QCOMPARE(item->text(ResultsList::playTime).isEmpty(), kinds[row] == "still");
            QCOMPARE(item->text(ResultsList::pictureSize), QString("352×288"));
            QCOMPARE(item->childCount(), chapters[row]);
            const QString written =
                QString::fromStdString(dir / "cli/disc") + names[row].mid(stem.size());
            // The tooltip gives the exact byte count with the locale's grouping.
            QCOMPARE(item->toolTip(ResultsList::fileSize),
                     QString("%1 bytes").arg(QLocale().toString(QFileInfo(written).size())));
        }
        // Each row's first picture, decoded from the image's own sectors.
        QTRY_COMPARE(form->results()->picturesPending(), 0);
        for (int row = 0; row < files->topLevelItemCount(); ++row) {
            const QIcon icon = files->topLevelItem(row)->icon(ResultsList::name);
            QVERIFY2(!icon.isNull(), qPrintable(names[row]));
            // Drawn at 48 by 36, each icon must show a decoded picture.
            QVERIFY(coloursIn(icon.pixmap(48, 36).toImage()) > 16);
        }
    }

    // Start writes the ticked rows only, byte for byte as the command line writes the same
    // choice; each row then says what became of it, the unticked ones greyed.
    void extractsOnlyTheTickedRows_data() {
        // choice is the command line's options for the same rows: unticking menu-item0002.mpg and
        // menu-1.mpg leaves items 1, 3 and 5 and track 2; empty lists mean every row and no
        // options.
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("split");
        QTest::addColumn<QStringList>("unticked");
        QTest::addColumn<QStringList>("choice");
        QTest::newRow("menu disc") << QString(TARNWICK_MENU_DISCS "/menu.bin") << false
                                   << QStringList{"menu-item0002.mpg", "menu-1.mpg"}
                                   << QStringList{"--tracks=2", "--items=1,3,5"};
        QTest::newRow("menu disc, every row")
            << QString(TARNWICK_MENU_DISCS "/menu.bin") << false << QStringList{} << QStringList{};
        QTest::newRow("karaoke songs split")
            << QString(TARNWICK_DISCS "/karaoke-songs.bin") << true
            << QStringList{"karaoke-songs-2.mpg"} << QStringList{"--tracks=1", "--split-chapters"};
        // A track's chapters come from one choice of its number: unticking one unticks all.
        QTest::newRow("karaoke song unticked")
            << QString(TARNWICK_DISCS "/karaoke-songs.bin") << true
            << QStringList{"karaoke-songs-1-chapter02.mpg"}
            << QStringList{"--tracks=2", "--split-chapters"};
    }
    void extractsOnlyTheTickedRows() {
        QFETCH(QString, input);
        QFETCH(bool, split);
        QFETCH(QStringList, unticked);
        QFETCH(QStringList, choice);
        if (!QFileInfo::exists(input))
            QSKIP("no authored disc");
        const QString stem = QFileInfo(input).completeBaseName();
        // Fresh folders for the window's files and the command line's.
        for (const char* side : {"win", "cli"}) {
            QDir(QString::fromStdString(dir / side)).removeRecursively();
            QDir().mkpath(QString::fromStdString(dir / side));
        }
        // Output is picked before the input is opened, so the picked base is kept rather than
        // replaced by the input's name.
        dialogs->outputAnswer = QString::fromStdString(dir / "win") + "/" + stem;
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        form->openInput(input);
        // CheckBox2 splits chapters, as --split-chapters does.
        if (split)
            form->CheckBox2->setChecked(true);
        QTRY_VERIFY(form->results());
        QTreeWidget* files = form->results()->files();
        // Finds a top-level row by exact name, or gives null when none has it.
        const auto rowNamed = [files](const QString& name) -> QTreeWidgetItem* {
            const auto found = files->findItems(name, Qt::MatchExactly, ResultsList::name);
            return found.isEmpty() ? nullptr : found.first();
        };
        // The row to wait for exists only once the list is built in the chosen mode.
        QTRY_VERIFY(rowNamed(split ? stem + "-1-chapter01.mpg" : stem + "-1.mpg"));
        for (const QString& name : unticked)
            rowNamed(name)->setCheckState(ResultsList::name, Qt::Unchecked);
        start();

        QProcess cli;
        // The options come before the input and the output base.
        cli.start(TARNWICK_CLI,
                  choice + QStringList{input, QString::fromStdString(dir / "cli") + "/" + stem});
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);
        // Both folders must hold the same names in name order, and each file must match byte for
        // byte.
        const QStringList written =
            QDir(QString::fromStdString(dir / "win")).entryList(QDir::Files, QDir::Name);
        QCOMPARE(written,
                 QDir(QString::fromStdString(dir / "cli")).entryList(QDir::Files, QDir::Name));
        QVERIFY(!written.isEmpty());
        for (const QString& name : written)
            QVERIFY2(tarnwick::testing::readFile(dir / ("win/" + name.toStdString())) ==
                         tarnwick::testing::readFile(dir / ("cli/" + name.toStdString())),
                     qPrintable(name));
        for (int row = 0; row < files->topLevelItemCount(); ++row) {
            QTreeWidgetItem* item = files->topLevelItem(row);
            // A ticked row reads "written" and its file exists; an unticked one reads "not chosen"
            // and is drawn in the palette's disabled text colour.
            const bool ticked = item->checkState(ResultsList::name) == Qt::Checked;
            QCOMPARE(item->text(ResultsList::state),
                     ticked ? QString("written") : QString("not chosen"));
            QCOMPARE(written.contains(item->text(ResultsList::name)), ticked);
            QCOMPARE(item->foreground(ResultsList::name).color() ==
                         form->palette().color(QPalette::Disabled, QPalette::Text),
                     !ticked);
            if (ticked)
                QCOMPARE(item->text(ResultsList::damagedSectors), QString("0"));
        }
        // The summary counts the files written, singular for one.
        QVERIFY2(form->results()->summary()->text().startsWith(
                     written.size() == 1 ? QString("1 file written to ")
                                         : QString("%1 files written to ").arg(written.size())),
                 qPrintable(form->results()->summary()->text()));
    }

    // After a finished or a stopped scan of a listed disc, its rows, its summary and the report
    // count the same files, the one a stop cut short included.
    void listedDiscAgreesWithTheReport_data() {
        // stopAt 0 means no Stop; check 600 comes after track 1's start at sector 480, so its file
        // is cut short and the second track's never begun.
        QTest::addColumn<int>("stopAt");
        QTest::addColumn<QStringList>("states");
        QTest::addColumn<QString>("summary");
        QTest::newRow("finished") << 0 << QStringList{"written", "written"}
                                  << "2 files written to ";
        // Track 1 begins at the disc's sector 480.
        QTest::newRow("stopped") << 600 << QStringList{"incomplete", "not written"}
                                 << "Stopped: 1 file written to ";
    }
    void listedDiscAgreesWithTheReport() {
        QFETCH(int, stopAt);
        QFETCH(QStringList, states);
        QFETCH(QString, summary);
        const QString input = TARNWICK_DISCS "/karaoke-songs.bin";
        if (!QFileInfo::exists(input))
            QSKIP("no authored karaoke disc");
        QDir(QString::fromStdString(dir / "agree")).removeRecursively();
        QDir().mkpath(QString::fromStdString(dir / "agree"));
        // Output picked first, then the input opened and listed.
        dialogs->outputAnswer = QString::fromStdString(dir / "agree/karaoke-songs");
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        form->openInput(input);
        QTRY_VERIFY(form->results());
        QTreeWidget* files = form->results()->files();
        QTRY_COMPARE(files->topLevelItemCount(), 2);
        if (stopAt > 0)
            form->onCheck = [stopAt](TestForm& f, int check) {
                if (check == stopAt)
                    f.queueClick(f.Button4);
            };
        start();

        QStringList shown;
        QStringList listedFiles;
        for (int row = 0; row < files->topLevelItemCount(); ++row) {
            shown << files->topLevelItem(row)->text(ResultsList::state);
            // Rows without a path in their user data are left out, so the list compared with the
            // report holds only rows with a file.
            if (!files->topLevelItem(row)->data(ResultsList::name, Qt::UserRole).isNull())
                listedFiles
                    << files->topLevelItem(row)->data(ResultsList::name, Qt::UserRole).toString();
        }
        QCOMPARE(shown, states);
        QVERIFY2(form->results()->summary()->text().startsWith(summary),
                 qPrintable(form->results()->summary()->text()));
        dialogs->reportAnswer = QString::fromStdString(dir / "agree/report.json");
        QTest::mouseClick(form->results()->saveReportButton(), Qt::LeftButton);
        const auto bytes = tarnwick::testing::readFile(dir / "agree/report.json");
        const auto report = nlohmann::json::parse(bytes.begin(), bytes.end());
        QStringList reported;
        for (const auto& output : report["outputs"])
            reported << QString::fromStdString(output["path"].get<std::string>());
        // The report's outputs, in order, name the same files as the list.
        QCOMPARE(reported, listedFiles);
        QCOMPARE(QString::fromStdString(report["outcome"]["status"]),
                 stopAt > 0 ? QString("stopped") : QString("finished"));
    }

    void everyEndSaysWhatHappened_data() {
        QTest::addColumn<QString>("input");      // menu-cut.bin, cut-before.bin, stop or missing
        QTest::addColumn<QStringList>("states"); // each row's State
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("status");  // the report's
        QTest::addColumn<int>("incomplete");  // files the report says are not complete
        QTest::addColumn<QString>("missing"); // the report's, as JSON
        QTest::addColumn<int>("exitStatus");  // tarnwick-cli's; -1: not run (Ctrl-C's 130)
        // menu-cut.bin ends inside the last track, whose file is incomplete; the other rows' state
        // stays blank.
        QTest::newRow("cut inside a track")
            << "menu-cut.bin" << QStringList{"", "", "", "", "", "incomplete"}
            << "Cut: 1 file incomplete"
            << "finished" << 1 << "[]" << 4;
        QTest::newRow("cut before a track")
            << "cut-before.bin" << QStringList{"", "", "", "", "", "missing"}
            << "Cut: 1 track missing"
            << "finished" << 0 << R"([{"kind": "track", "number": 2, "reason": "outsideInput"}])"
            << 4;
        QTest::newRow("stopped") << "stop" << QStringList{"incomplete"}
                                 << "Stopped: 1 file incomplete"
                                 << "stopped" << 1 << "[]" << -1;
        QTest::newRow("failed") << "missing" << QStringList{} << "Failed: No such file or directory"
                                << "failed" << 0 << "[]" << 1;
    }
    // The menu disc is needed by two rows, so every row is skipped without it.
    void everyEndSaysWhatHappened() {
        QFETCH(QString, input);
        QFETCH(QStringList, states);
        QFETCH(QString, bar);
        QFETCH(QString, status);
        QFETCH(int, incomplete);
        QFETCH(QString, missing);
        QFETCH(int, exitStatus);
        const std::string menuCut = std::string(TARNWICK_MENU_DISCS) + "/menu-cut.bin";
        if (!std::filesystem::exists(menuCut))
            QSKIP("no authored disc with menus");
        // By default the input names a path under the test's folder; for "missing" nothing is
        // there.
        std::string path = dir / input.toStdString();
        if (input == "menu-cut.bin") {
            path = menuCut;
        } else if (input == "cut-before.bin") {
            // The copy loses its last 70 sectors, 70 * 2352 = 164640 bytes, so it ends where track
            // 2 begins and that track is reported missing.
            std::filesystem::copy_file(menuCut, path,
                                       std::filesystem::copy_options::overwrite_existing);
            // Where track 2 begins: the cut copy holds 70 of its sectors.
            std::filesystem::resize_file(path, std::filesystem::file_size(menuCut) - 70 * S);
        } else if (input == "stop") {
            // The stop row scans one 300-sector run and stops it at check 50.
            tarnwick::testing::writeFile(image, longRun(300));
            path = image;
            form->onCheck = [](TestForm& f, int check) {
                if (check == 50)
                    f.queueClick(f.Button4);
            };
        }
        // A fresh folder, so each row's files and report stand alone.
        std::filesystem::remove_all(dir / "ends");
        std::filesystem::create_directory(dir / "ends");
        form->Edit1->setText(QString::fromStdString(path));
        form->Edit2->setText(QString::fromStdString(dir / "ends/disc"));
        start();

        QCOMPARE(form->ProgressBar1->text(), bar);
        // A failed scan leaves the bar at 0, shows one box and builds no list.
        if (status == "failed") {
            QCOMPARE(form->ProgressBar1->value(), 0);
            QCOMPARE(dialogs->errorsShown, 1);
            QVERIFY(!form->results());
        } else {
            QTreeWidget* files = form->results()->files();
            QStringList shown;
            for (int row = 0; row < files->topLevelItemCount(); ++row)
                shown << rowOf(files, row).at(ResultsList::state);
            QCOMPARE(shown, states);
            // The summary repeats the bar's text after its first ": ", e.g. "1 file incomplete".
            QVERIFY2(form->results()->summary()->text().contains(bar.section(": ", 1)),
                     qPrintable(form->results()->summary()->text()));
            dialogs->reportAnswer = QString::fromStdString(dir / "ends/report.json");
            QTest::mouseClick(form->results()->saveReportButton(), Qt::LeftButton);
            const auto bytes = tarnwick::testing::readFile(dir / "ends/report.json");
            const auto report = nlohmann::json::parse(bytes.begin(), bytes.end());
            QCOMPARE(QString::fromStdString(report["outcome"]["status"]), status);
            // Compared as parsed JSON, so the row's spacing does not matter.
            QCOMPARE(report["outcome"]["missing"], nlohmann::json::parse(missing.toStdString()));
            int notComplete = 0;
            // Outputs whose complete flag is false are counted.
            for (const auto& output : report["outputs"])
                notComplete += output["complete"].get<bool>() ? 0 : 1;
            QCOMPARE(notComplete, incomplete);
            // Every row but a missing one has an output in the report.
            QCOMPARE(static_cast<int>(report["outputs"].size()),
                     static_cast<int>(states.size() - states.count("missing")));
        }
        // The command line is run only for rows that give it an exit status.
        if (exitStatus >= 0) {
            QProcess cli;
            cli.start(TARNWICK_CLI,
                      {QString::fromStdString(path), QString::fromStdString(dir / "ends/cli")});
            QVERIFY(cli.waitForFinished(60000));
            QCOMPARE(cli.exitCode(), exitStatus);
        }
    }

    // "Save report..." writes the report of the last scan, as tarnwick-cli --report does: valid
    // against the schema, with the files written, their real digests and the scan's log.
    void savingTheReportOfTheLastScan() {
        form->Edit1->setText(QString::fromStdString(authored("damaged.bin")));
        form->Edit2->setText(QString::fromStdString(dir / "disc"));
        start();
        QVERIFY(form->results());
        dialogs->reportAnswer = QString::fromStdString(dir / "saved.json");
        QTest::mouseClick(form->results()->saveReportButton(), Qt::LeftButton);
        // The suggested name is the output base followed by "-report.json".
        QCOMPARE(dialogs->reportPrefillSeen, QString::fromStdString(dir / "disc-report.json"));
        QCOMPARE(dialogs->errorsShown, 0);

        QProcess validator;
        // A Python validator checks the saved report against the schema; its error text is shown
        // when it fails.
        validator.start(TARNWICK_PYTHON3, {TARNWICK_REPORT_VALIDATOR, TARNWICK_REPORT_SCHEMA,
                                           QString::fromStdString(dir / "saved.json")});
        QVERIFY(validator.waitForFinished());
        QVERIFY2(validator.exitCode() == 0, validator.readAllStandardError().constData());
        const auto bytes = tarnwick::testing::readFile(dir / "saved.json");
        const auto report = nlohmann::json::parse(bytes.begin(), bytes.end());
        QCOMPARE(report["program"]["name"], "tarnwick");
        // The window's report has no exit status, only the command line gives one.
        QVERIFY(report["outcome"]["exitStatus"].is_null());
        QCOMPARE(report["outputs"].size(), 2u);
        // The damaged disc's first file counts four damaged sectors.
        QCOMPARE(report["outputs"][0]["damagedSectorCount"], 4);
        for (const auto& output : report["outputs"]) {
            const std::string path = output["path"];
            QProcess sum;
            sum.start("sha256sum", {QString::fromStdString(path)});
            QVERIFY(sum.waitForFinished());
            // sha256sum prints the 64 hexadecimal digits first, compared with the report's digest.
            QCOMPARE(QString::fromStdString(output["sha256"]), QString(sum.readAll().left(64)));
            QCOMPARE(output["size"].get<std::uintmax_t>(), std::filesystem::file_size(path));
        }
        const QStringList shown = form->Memo1->toPlainText().split('\n');
        QStringList logged;
        for (const auto& line : report["log"])
            logged << QString::fromStdString(line.get<std::string>());
        // The report's log is the window's last lines, one for one.
        QCOMPARE(logged, shown.mid(shown.size() - logged.size()));
        QCOMPARE(logged.front(), "Processing " + QString::fromStdString(authored("damaged.bin")) +
                                     " using 2352B/Sector");

        // The folder "none" does not exist, so saving fails and one box names the path.
        dialogs->reportAnswer = QString::fromStdString(dir / "none/saved.json");
        QTest::mouseClick(form->results()->saveReportButton(), Qt::LeftButton);
        QCOMPARE(dialogs->errorsShown, 1);
        QCOMPARE(dialogs->lastErrorPath, QString::fromStdString(dir / "none/saved.json"));
    }

    void openingFromTheResults_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("opened");
        QTest::newRow("Enter on the second row") << "enter"
                                                 << "out-2.mpg";
        QTest::newRow("double-click on the first row") << "double-click"
                                                       << "out-1.mpg";
        QTest::newRow("Open Folder") << "folder"
                                     << "";
    }
    void openingFromTheResults() {
        QFETCH(QString, how);
        QFETCH(QString, opened);
        useImage(runs(2));
        start();
        QVERIFY(form->results());
        QTreeWidget* files = form->results()->files();
        if (how == "enter") {
            // Focus and current row on the second file, so Return opens it.
            files->setFocus();
            files->setCurrentItem(files->topLevelItem(1));
            QTest::keyClick(files, Qt::Key_Return);
        } else if (how == "double-click") {
            // The window must be exposed for the row's rectangle to be real.
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
            const QPoint at = files->visualItemRect(files->topLevelItem(0)).center();
            // A double-click as the mouse gives it: a click, then the second press.
            QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, at);
        } else {
            QTest::mouseClick(form->results()->openFolderButton(), Qt::LeftButton);
        }
        const std::string expected =
            opened.isEmpty() ? dir.path().string() : dir / opened.toStdString();
        // Exactly one path is opened, nothing more.
        QCOMPARE(dialogs->opened, QStringList{QString::fromStdString(expected)});
    }

    // A still holds one picture, which the decoder hands out only when drained; a clip goes on.
    void firstPictureOfAClipAndAStill_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("onePicture");
        QTest::newRow("clip") << QString::fromStdString(authored("track1.mpg")) << false;
        QTest::newRow("still") << QString::fromStdString(dir / "still.mpg") << true;
    }
    void firstPictureOfAClipAndAStill() {
        QFETCH(QString, file);
        QFETCH(bool, onePicture);
        // A one-frame test picture written as a still with ffmpeg, with no audio; execute returns
        // 0 on success.
        if (onePicture)
            QCOMPARE(QProcess::execute("ffmpeg", {"-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                                  "testsrc=size=352x288:rate=25", "-frames:v", "1",
                                                  "-target", "pal-vcd", "-an", file}),
                     0);
        // The thumbnail fits within 48 by 36 while size gives the full picture, 352 by 288.
        const FirstPicture first = readFirstPicture(file, QSize(48, 36));
        QCOMPARE(first.onePicture, onePicture);
        QCOMPARE(first.size, QSize(352, 288));
        QVERIFY(first.thumbnail.width() <= 48 && first.thumbnail.height() <= 36);
        QVERIFY(coloursIn(first.thumbnail) > 16);
    }

    // Nothing found and damage are told on the bar, and in the list once it is there.
    void outcomeShownOnTheBar_data() {
        QTest::addColumn<QString>("disc");
        QTest::addColumn<QString>("barText");
        QTest::addColumn<bool>("listShown");
        // With no disc given, the image of three plain sectors is scanned and nothing is found, so
        // no list appears.
        QTest::newRow("nothing found") << ""
                                       << "No MPEG data found" << false;
        QTest::newRow("damaged sectors written") << QString::fromStdString(authored("damaged.bin"))
                                                 << "4 damaged sectors written" << true;
        QTest::newRow("sound disc")
            << QString::fromStdString(authored("disc.bin")) << "100%" << true; // the share done
    }
    void outcomeShownOnTheBar() {
        QFETCH(QString, disc);
        QFETCH(QString, barText);
        QFETCH(bool, listShown);
        // Three unmarked sectors, replaced by an authored disc in the other rows.
        useImage(tarnwick::testing::buildImage(tarnwick::kLayout2352, {{}, {}, {}}));
        if (!disc.isEmpty())
            form->Edit1->setText(disc);
        start();
        // The bar's text is shown whenever the row expects any.
        QCOMPARE(form->ProgressBar1->isTextVisible(), !barText.isEmpty());
        if (!barText.isEmpty())
            QCOMPARE(form->ProgressBar1->text(), barText);
        QCOMPARE(form->results() != nullptr, listShown);
        if (disc.contains("damaged"))
            QCOMPARE(rowOf(form->results()->files(), 0).at(ResultsList::damagedSectors),
                     QString("4"));
    }

    // Once shown, the list follows every scan: one that finds nothing empties it and says so.
    void laterScanThatFindsNothingEmptiesTheList() {
        useImage(runs(2));
        start();
        QCOMPARE(form->results()->files()->topLevelItemCount(), 2);
        // A second scan of three plain sectors finds no run.
        useImage(tarnwick::testing::buildImage(tarnwick::kLayout2352, {{}, {}, {}}));
        start();
        QCOMPARE(form->results()->files()->topLevelItemCount(), 0);
        // The summary names the input by its file name only.
        QCOMPARE(form->results()->summary()->text(), QString("No MPEG data found in image.bin"));
        QCOMPARE(form->ProgressBar1->text(), QString("No MPEG data found"));
    }

    // An input chosen any way fills Output File with the input's own name, unless the user
    // typed or picked an output since.
    void outputFollowsTheInput_data() {
        QTest::addColumn<QString>("chosenBy");
        // "typed" and "cleared" type an output; "cleared" then erases it, and an empty Output
        // follows the input again.
        QTest::addColumn<QString>("outputBefore"); // none, typed, picked, cleared
        QTest::addColumn<QString>("expected");
        QTest::newRow("typed") << "typing"
                               << "none"
                               << "/discs/film";
        QTest::newRow("picked") << "dialog"
                                << "none"
                                << "/discs/film";
        QTest::newRow("dropped") << "drop"
                                 << "none"
                                 << "/discs/film";
        QTest::newRow("command line") << "open"
                                      << "none"
                                      << "/discs/film";
        // A drive has no name to follow; the output goes to the home folder with the device's
        // name.
        QTest::newRow("drive menu") << "drive"
                                    << "none" << QDir::homePath() + "/sr0";
        QTest::newRow("output typed before") << "dialog"
                                             << "typed"
                                             << "/films/mine";
        QTest::newRow("output picked before") << "drop"
                                              << "picked"
                                              << "/films/chosen";
        QTest::newRow("output typed, then cleared") << "typing"
                                                    << "cleared"
                                                    << "/discs/film";
    }
    void outputFollowsTheInput() {
        QFETCH(QString, chosenBy);
        QFETCH(QString, outputBefore);
        QFETCH(QString, expected);
        // A drive path for the drive menu row, an image file otherwise.
        const QString input = chosenBy == "drive" ? "/dev/sr0" : "/discs/film.bin";
        form->openInput("/old/disc.bin");
        // Opening an input sets Output to the input without its extension: /old/disc.bin gives
        // /old/disc.
        QCOMPARE(form->Edit2->text(), QString("/old/disc"));
        if (outputBefore != "none" && outputBefore != "picked") {
            form->Edit2->selectAll();
            QTest::keyClicks(form->Edit2, "/films/mine");
        }
        if (outputBefore == "cleared") {
            form->Edit2->selectAll();
            QTest::keyClick(form->Edit2, Qt::Key_Backspace);
        }
        if (outputBefore == "picked") {
            dialogs->outputAnswer = "/films/chosen";
            QTest::mouseClick(form->Button2, Qt::LeftButton);
        }
        if (chosenBy == "typing") {
            form->Edit1->selectAll();
            QTest::keyClicks(form->Edit1, input);
        } else if (chosenBy == "dialog") {
            dialogs->inputAnswer = input;
            QTest::mouseClick(form->Button1, Qt::LeftButton);
        } else if (chosenBy == "drop") {
            dropFile(*form, input);
        } else {
            // The command line and drive menu rows both go through openInput.
            form->openInput(input);
        }
        QCOMPARE(form->Edit1->text(), input);
        QCOMPARE(form->Edit2->text(), expected);
    }

    // Output File left empty: the runs go beside the input. A second disc chosen alone writes
    // beside itself and leaves the first disc's files as they were, without a question.
    void emptyOutputWritesBesideEachInput() {
        const std::string first = dir / "first/disc.bin";
        const std::string second = dir / "second/other.bin";
        std::filesystem::create_directories(dir / "first");
        std::filesystem::create_directories(dir / "second");
        tarnwick::testing::writeFile(first, runs(1));
        tarnwick::testing::writeFile(second, runs(2));
        form->Edit1->setText(QString::fromStdString(first));
        // Output left empty; the scan then fills it with the input's path without extension.
        form->Edit2->clear();
        start();
        QCOMPARE(form->Edit2->text(), QString::fromStdString(dir / "first/disc"));
        const Bytes firstRun = tarnwick::testing::readFile(dir / "first/disc-1.mpg");
        // The single run's file holds sectors 0 and 1.
        QCOMPARE(firstRun, tarnwick::testing::payloadsOf(tarnwick::kLayout2352, runs(1), {0, 1}));
        // The second disc is opened alone, so Output follows it to second/other.
        form->openInput(QString::fromStdString(second));
        start();
        // The first disc's file is untouched, and no question was asked since no existing file
        // stood in the way.
        QCOMPARE(tarnwick::testing::readFile(dir / "first/disc-1.mpg"), firstRun);
        QVERIFY(std::filesystem::exists(dir / "second/other-1.mpg"));
        QVERIFY(std::filesystem::exists(dir / "second/other-2.mpg"));
        QCOMPARE(dialogs->replaceQuestions, QStringList{});
        QCOMPARE(dialogs->errorsShown, 0);
    }

    // A folder that is missing or no folder is told before anything is read or logged.
    void outputFolderCheckedBeforeReading_data() {
        QTest::addColumn<QString>("folder"); // under the test's folder
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "gone"
                                 << "No such file or directory";
        // A regular file where a folder should be.
        QTest::newRow("a file") << "image.bin"
                                << "Not a directory";
    }
    void outputFolderCheckedBeforeReading() {
        QFETCH(QString, folder);
        QFETCH(QString, reason);
        useImage(longRun(3));
        // Output base under the named folder; the error names that folder, not the base.
        const std::string base = dir / (folder.toStdString() + "/out");
        form->Edit2->setText(QString::fromStdString(base));
        start();
        QCOMPARE(dialogs->errorsShown, 1);
        QCOMPARE(dialogs->lastErrorPath, QString::fromStdString(dir / folder.toStdString()));
        QCOMPARE(dialogs->lastErrorReason, reason);
        // Nothing was read: no check, no log line and the bar at 0.
        QCOMPARE(form->checks, 0);
        QVERIFY(logOf(*form).isEmpty());
        QCOMPARE(form->ProgressBar1->value(), 0);
        QCOMPARE(buttonsOf(*form), (ButtonState{true, false, false, "Pause", false}));
    }

    // Once per scan, before the first existing file would be replaced; Cancel keeps every file
    // and ends the scan there.
    void replacingAsksOnce_data() {
        // existing names the tracks whose file is there before; written those whose file ends with
        // the scan's run.
        QTest::addColumn<QList<int>>("existing"); // tracks whose file is there before the scan
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QList<int>>("written"); // tracks whose file holds the scan's run
        QTest::newRow("Replace") << QList<int>{1, 3} << true << QList<int>{1, 2, 3};
        QTest::newRow("Cancel at the first run") << QList<int>{1, 3} << false << QList<int>{};
        // Only track 2's file exists: track 1 is written first, the question comes at track 2, and
        // Cancel ends the scan before track 3.
        QTest::newRow("Cancel at the second run") << QList<int>{2} << false << QList<int>{1};
    }
    void replacingAsksOnce() {
        QFETCH(QList<int>, existing);
        QFETCH(bool, replace);
        QFETCH(QList<int>, written);
        const Bytes bytes = runs(3);
        useImage(bytes);
        const auto outputOf = [&](int track) {
            // Track n's file under the "out" base.
            return dir / ("out-" + std::to_string(track) + ".mpg");
        };
        // Each track's file removed, then junk written for the existing ones.
        for (int track = 1; track <= 3; ++track) {
            std::filesystem::remove(outputOf(track));
            if (existing.contains(track))
                tarnwick::testing::writeFile(outputOf(track), junk());
        }
        dialogs->replaceAnswer = replace;
        start();
        // Exactly one question, naming the first existing file in track order: with {1, 3} only
        // out-1.mpg is named, even when Replace lets the scan write over out-3.mpg.
        QCOMPARE(dialogs->replaceQuestions,
                 QStringList{QString::fromStdString(outputOf(existing.first()))});
        for (int track = 1; track <= 3; ++track) {
            const std::string path = outputOf(track);
            // Track n's run is sectors 2n-2 and 2n-1, e.g. track 3 holds sectors 4 and 5.
            if (written.contains(track))
                QCOMPARE(tarnwick::testing::readFile(path),
                         tarnwick::testing::payloadsOf(tarnwick::kLayout2352, bytes,
                                                       {2 * track - 2, 2 * track - 1}));
            else if (existing.contains(track))
                QCOMPARE(tarnwick::testing::readFile(path), junk());
            else
                QVERIFY(!std::filesystem::exists(path));
        }
        // Cancel ends the scan as a Break, and the bar tells that no file was replaced.
        QCOMPARE(logOf(*form).last(), QString(replace ? "Finished" : "Break"));
        QCOMPARE(form->ProgressBar1->text(),
                 QString(replace ? "100%" : "Cancelled: no file replaced"));
        QCOMPARE(dialogs->errorsShown, 0);
        QCOMPARE(buttonsOf(*form), (ButtonState{true, false, false, "Pause", false}));
    }

    // No question for what is no user's file to lose.
    void replacingWithoutAQuestion_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output"); // what stands at the first output's name
        // A .DAT input writes all runs into out.mpg itself, so no question comes for a file this
        // scan created.
        QTest::newRow("files this scan wrote") << "copy.dat"
                                               << "";
        // out-1.mpg links to /dev/null, a device and no file to lose.
        QTest::newRow("a device") << "copy.bin"
                                  << "/dev/null";
        QTest::newRow("new files") << "copy.bin"
                                   << "";
    }
    void replacingWithoutAQuestion() {
        QFETCH(QString, input);
        QFETCH(QString, output);
        useImage(runs(2));
        const std::string path = dir / input.toStdString();
        // The image copied to the row's input name.
        std::filesystem::copy_file(image, path, std::filesystem::copy_options::overwrite_existing);
        form->Edit1->setText(QString::fromStdString(path));
        // Outputs of earlier tests removed, so only the row's own link stands.
        for (const char* name : {"out.mpg", "out-1.mpg", "out-2.mpg"})
            std::filesystem::remove(dir / name);
        if (!output.isEmpty())
            std::filesystem::create_symlink(output.toStdString(), dir / "out-1.mpg");
        start();
        QCOMPARE(dialogs->replaceQuestions, QStringList{});
        QCOMPARE(logOf(*form).last(), QString("Finished"));
        // The link removed, so no later test writes through it.
        std::filesystem::remove(dir / "out-1.mpg");
    }

    // The real question: Cancel is the default, and Escape answers it.
    void replaceQuestionDefaultsToCancel_data() {
        // Zero stands for clicking the button whose object name is "replace".
        QTest::addColumn<int>("key"); // 0: the Replace button clicked
        QTest::addColumn<bool>("replace");
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
        QTest::newRow("Enter") << int(Qt::Key_Return) << false;
        QTest::newRow("Replace clicked") << 0 << true;
    }
    void replaceQuestionDefaultsToCancel() {
        QFETCH(int, key);
        QFETCH(bool, replace);
        QString text;
        // askReplace's box is modal; the zero-delay timer runs inside it, reads its texts and
        // answers.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            // Text and informative text together must name the file and its folder.
            text = box->text() + " " + box->informativeText();
            if (key != 0)
                QTest::keyClick(box, Qt::Key(key));
            else
                box->findChild<QPushButton*>("replace")->click();
        });
        // Escape and Return both answer Cancel; only the Replace button answers true.
        QCOMPARE(QtFormDialogs().askReplace(form.get(), "/films/disc-1.mpg"), replace);
        QVERIFY2(text.contains("disc-1.mpg") && text.contains("/films"), qPrintable(text));
    }

    // Method, Auto Ending and the folders last chosen come back in the next session.
    void choicesKeptBetweenSessions_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("autoEnding");
        QTest::newRow("2352B/Sector, Auto Ending") << "Method0" << true;
        QTest::newRow("2336B/Sector") << "Method1" << false;
        QTest::newRow("Auto, Auto Ending") << "Method2" << true;
    }
    void choicesKeptBetweenSessions() {
        QFETCH(QString, item);
        QFETCH(bool, autoEnding);
        // Another item is clicked first, so the row's item is a real change even when it is the
        // default Auto: for Method0 the test clicks Method1, then Method0.
        clickItem(item == "Method0" ? "Method1" : "Method0");
        clickItem(item);
        // CheckBox1 is Auto Ending.
        if (autoEnding)
            QTest::mouseClick(form->CheckBox1, Qt::LeftButton);
        // The folders kept are the parents of these answers: /discs/vcd and /films.
        dialogs->inputAnswer = "/discs/vcd/disc.bin";
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        dialogs->outputAnswer = "/films/movie";
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        // The window is destroyed before the next is built, so the new one reads what the old one
        // kept.
        form.reset(); // the session ends
        // A new fake, so the folders seen start empty and come only from the kept settings.
        form = std::make_unique<TestForm>(dialogs);
        QVERIFY(form->findChild<QRadioButton*>(item)->isChecked());
        QCOMPARE(form->CheckBox1->isChecked(), autoEnding);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(dialogs->inputFolderSeen, QString("/discs/vcd"));
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QCOMPARE(dialogs->outputFolderSeen, QString("/films"));
        // Kept in the test's own settings file, never the user's.
        QVERIFY(std::filesystem::exists(dir / "settings/Tarnwick/Tarnwick.conf"));
    }
};

// QTEST_MAIN makes the application and runs every private slot, with init and cleanup around each
// test function; the moc file is included because FormTest is declared in this source file.
QTEST_MAIN(FormTest)
#include "form_test.moc"
