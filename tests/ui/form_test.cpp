// The real window under the offscreen platform: buttons, browse dialogs, scans, Stop and Pause.
#include "Unit1.h"
#include "file_error.h"
#include "image_builder.h"
#include "temp_dir.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QtTest>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <numeric>
#include <unistd.h>

using tarnwick::testing::Bytes;
using tarnwick::testing::TempDir;

namespace {

constexpr std::int64_t S = 2352;

// Answers the dialogs as a test says, and counts the error boxes.
struct FakeDialogs : FormDialogs {
    std::optional<QString> inputAnswer;
    std::optional<QString> outputAnswer;
    QString prefillSeen;
    int errorsShown = 0;
    QString lastErrorPath;

    std::optional<QString> chooseInputFile(QWidget*) override { return inputAnswer; }
    std::optional<QString> chooseOutputBase(QWidget*, const QString& prefill) override {
        prefillSeen = prefill;
        return outputAnswer;
    }
    void showFileError(QWidget*, const tarnwick::FileError& error) override {
        ++errorsShown;
        lastErrorPath = QString::fromStdString(error.path());
    }
};

// The window with a hook at every sector's check: where a test clicks, as a user would.
class TestForm : public TForm1 {
  public:
    explicit TestForm(FakeDialogs*& dialogs) : TForm1(makeDialogs(dialogs)) {}

    std::function<void(TestForm&, int check)> onCheck;
    int checks = 0;
    int waits = 0;

    // Queues a click that the window handles at the next check, as one from the mouse would be.
    void queueClick(QAbstractButton* button) {
        QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
        processEventsAtNextCheck();
    }
    void queueClose() {
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        processEventsAtNextCheck();
    }

  protected:
    void processEvents() override {
        ++checks;
        if (onCheck)
            onCheck(*this, checks);
        TForm1::processEvents();
    }
    void waitForEvent() override {
        ++waits;
        TForm1::waitForEvent();
    }

  private:
    static std::unique_ptr<FormDialogs> makeDialogs(FakeDialogs*& out) {
        auto dialogs = std::make_unique<FakeDialogs>();
        out = dialogs.get();
        return dialogs;
    }
};

struct ButtonState {
    bool start, stop, pause;
    QString pauseCaption;
    bool preScan;
    bool operator==(const ButtonState&) const = default;
};

ButtonState buttonsOf(const TForm1& form) {
    return {form.Button3->isEnabled(), form.Button4->isEnabled(), form.Button5->isEnabled(),
            form.Button5->text(), form.Button6->isEnabled()};
}

QStringList logOf(const TForm1& form) {
    return form.Memo1->toPlainText().split('\n', Qt::SkipEmptyParts);
}

// Sector 0 starts a run that the last sector ends.
Bytes longRun(int sectors) {
    std::vector<tarnwick::testing::SectorSpec> specs(static_cast<std::size_t>(sectors));
    specs.front().start = true;
    specs.back().end = true;
    return tarnwick::testing::buildImage(tarnwick::kLayouts[0], specs);
}

Bytes payloadsOf(const Bytes& image, int count) {
    std::vector<int> all(static_cast<std::size_t>(count));
    std::iota(all.begin(), all.end(), 0);
    return tarnwick::testing::payloadsOf(tarnwick::kLayouts[0], image, all);
}

bool openInThisProcess(const std::string& path) {
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ignored;
        if (std::filesystem::read_symlink(fd.path(), ignored) == path)
            return true;
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(ButtonState)

class FormTest : public QObject {
    Q_OBJECT

  private:
    TempDir dir;
    FakeDialogs* dialogs = nullptr;
    std::unique_ptr<TestForm> form;
    std::string image = dir / "image.bin";
    std::string output = dir / "out-1.mpg";

    void useImage(const Bytes& bytes) {
        tarnwick::testing::writeFile(image, bytes);
        form->Edit1->setText(QString::fromStdString(image));
        form->Edit2->setText(QString::fromStdString(dir / "out"));
    }
    void start() { QTest::mouseClick(form->Button3, Qt::LeftButton); }

  private slots:
    void init() {
        form = std::make_unique<TestForm>(dialogs);
        form->show();
        std::filesystem::remove(output);
    }
    void cleanup() { form.reset(); }

    void windowAsDesigned() {
        QCOMPARE(form->windowTitle(), QString("Tarnwick v0.2b written by Ostrel"));
        QCOMPARE(form->pos(), QPoint(321, 212)); // the frame's corner
        QCOMPARE(form->size(), QSize(480, 320)); // the client area
        QCOMPARE(form->Panel1->geometry(), QRect(0, 0, 480, 320));
        QCOMPARE(form->Memo1->geometry(), QRect(8, 176, 465, 137));
        QCOMPARE(form->Button3->geometry(), QRect(400, 44, 73, 25));
        QCOMPARE(form->Method->title(), QString("Method"));
        QVERIFY(form->Method0->isChecked());
        QVERIFY(form->Memo1->isReadOnly());
        QCOMPARE(form->font().pixelSize(), 13);
    }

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
        useImage(longRun(50));
        std::map<QString, ButtonState> seen{{"created", buttonsOf(*form)}};
        form->onCheck = [&](TestForm& f, int check) {
            if (check == 1)
                seen["started"] = buttonsOf(f);
            if (check == 2) {
                QTest::mouseClick(f.Button5, Qt::LeftButton);
                seen["paused"] = buttonsOf(f);
                QTest::mouseClick(f.Button5, Qt::LeftButton);
            }
            if (check == 3) {
                QTest::mouseClick(f.Button4, Qt::LeftButton);
                seen["stopped"] = buttonsOf(f);
            }
        };
        start();
        seen["returned"] = buttonsOf(*form);
        QCOMPARE(seen.at(moment), expected);
    }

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
        dialogs->outputAnswer = "/out/chosen.mpg";
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QCOMPARE(dialogs->prefillSeen, prefill);
        QCOMPARE(form->Edit2->text(), QString("/out/chosen.mpg")); // taken as chosen
    }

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

    void singleOutputRule_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("single");
        QTest::newRow("AVSEQ01.DAT") << "/video/AVSEQ01.DAT" << 1;
        QTest::newRow("movie.data") << "/video/movie.data" << 1;
        QTest::newRow("clip.bin") << "/video/clip.bin" << 0;
        QTest::newRow("datafile") << "datafile" << 1;
        QTest::newRow("dot in folder") << "/disc.dat/track" << 1;
        QTest::newRow("dot in other folder") << "/disc.image/track" << 0;
    }
    void singleOutputRule() {
        QFETCH(QString, input);
        QFETCH(int, single);
        form->Edit1->setText(input); // none of these exist: the scan fails at once
        start();
        QCOMPARE(form->FSingleOutput, single);
        QCOMPARE(dialogs->errorsShown, 1);
    }

    void wholeScanFromTheWindow() {
        const Bytes bytes = tarnwick::testing::buildImage(
            tarnwick::kLayouts[0],
            {{}, {.start = true, .track = 7}, {}, {.end = true, .track = 7}});
        useImage(bytes);
        start();
        const QStringList expected{"Processing " + QString::fromStdString(image) +
                                       " using 2352B/Sector",
                                   "--- Track  7 ---", "> MPEG data Begin at      2352 Bytes",
                                   "> MPEG data End at          9408 Bytes", "Finished"};
        QCOMPARE(logOf(*form), expected);
        QCOMPARE(tarnwick::testing::readFile(dir / "out-7.mpg"),
                 tarnwick::testing::payloadsOf(tarnwick::kLayouts[0], bytes, {1, 2, 3}));
        QCOMPARE(buttonsOf(*form), (ButtonState{true, false, false, "Pause", false}));
        QCOMPARE(form->ProgressBar1->maximum(), 4 * S);
        QCOMPARE(form->ProgressBar1->value(), 4 * S);
        QCOMPARE(dialogs->errorsShown, 0);
        // A second scan appends to the log.
        start();
        QCOMPARE(logOf(*form).size(), 2 * expected.size());
    }

    void scanIn2336Layout() {
        useImage(
            tarnwick::testing::buildImage(tarnwick::kLayouts[1], {{.start = true}, {.end = true}}));
        QTest::mouseClick(form->Method1, Qt::LeftButton);
        start();
        QCOMPARE(logOf(*form).first(),
                 "Processing " + QString::fromStdString(image) + " using 2336B/Sector");
        QCOMPARE(logOf(*form).last(), QString("Finished"));
        QCOMPARE(std::filesystem::file_size(output), 2 * tarnwick::kPayloadSize);
    }

    void failingScanShowsTheBoxOnce() {
        useImage(longRun(3));
        std::filesystem::create_symlink("/dev/full", output);
        start();
        QCOMPARE(dialogs->errorsShown, 1);
        QCOMPARE(dialogs->lastErrorPath, QString::fromStdString(output));
        QCOMPARE(logOf(*form).size(),
                 3); // set-up, track and begin lines; nothing after the failure
        QCOMPARE(buttonsOf(*form), (ButtonState{true, false, false, "Pause", false}));
    }

    void stopDuringCopyKeepsWhatWasWritten() {
        const Bytes bytes = longRun(400);
        useImage(bytes);
        form->onCheck = [](TestForm& f, int check) {
            if (check == 100)
                f.queueClick(f.Button4);
        };
        start();
        QCOMPARE(logOf(*form).last(), QString("Break"));
        QCOMPARE(logOf(*form).size(), 4); // no end line, no Finished
        QCOMPARE(form->checks, 100);      // the stop is seen at the check that handled it
        QCOMPARE(form->ProgressBar1->value(), 0);
        // Sectors 0 to 98 were written; sector 99 was read when the click was handled.
        QCOMPARE(tarnwick::testing::readFile(output), payloadsOf(bytes, 99));
    }

    void pauseWaitsThenContinueFinishes() {
        const Bytes bytes = longRun(300);
        useImage(bytes);
        int checksWhenContinued = -1;
        QString captionWhilePaused;
        std::uintmax_t writtenWhilePaused = 0;
        form->onCheck = [&](TestForm& f, int check) {
            if (check != 50)
                return;
            f.queueClick(f.Button5);
            QTimer::singleShot(100, &f, [&] {
                captionWhilePaused = f.Button5->text();
                writtenWhilePaused = std::filesystem::file_size(output);
                checksWhenContinued = f.checks;
                f.Button5->click();
            });
        };
        start();
        QCOMPARE(checksWhenContinued, 50); // no sector read while paused
        QCOMPARE(captionWhilePaused, QString("Continue"));
        // Sector 49 was read when the pause began; 0 to 48 are on disk while paused.
        QCOMPARE(writtenWhilePaused, 49 * tarnwick::kPayloadSize);
        QVERIFY(form->waits >= 1);
        QCOMPARE(logOf(*form).last(), QString("Finished"));
        QCOMPARE(tarnwick::testing::readFile(output), payloadsOf(bytes, 300));
        QCOMPARE(form->Button5->text(), QString("Pause"));
    }

    void stopWhilePausedEndsAtOnce() {
        useImage(longRun(300));
        form->onCheck = [](TestForm& f, int check) {
            if (check != 50)
                return;
            f.queueClick(f.Button5);
            QTimer::singleShot(50, &f, [&f] { f.Button4->click(); });
        };
        start();
        QCOMPARE(form->checks, 50);
        QCOMPARE(logOf(*form).last(), QString("Break"));
        QCOMPARE(form->Button5->text(), QString("Pause"));
        QCOMPARE(std::filesystem::file_size(output), 49 * tarnwick::kPayloadSize);
    }

    void pauseAfterStopChangesNothing() {
        useImage(longRun(300));
        form->onCheck = [](TestForm& f, int check) {
            if (check != 50)
                return;
            f.queueClick(f.Button4);
            f.queueClick(f.Button5); // both handled in one event processing
            // Should the Pause take the stop back, the scan would wait forever: end it.
            QTimer::singleShot(2000, &f, [&f] { f.FRunState = tarnwick::rsStop; });
        };
        start();
        QCOMPARE(form->FRunState, tarnwick::rsStop);
        QCOMPARE(form->checks, 50);
        QCOMPARE(form->Button5->text(), QString("Pause"));
        QCOMPARE(logOf(*form).last(), QString("Break"));
        QCOMPARE(buttonsOf(*form), (ButtonState{true, false, false, "Pause", false}));
    }

    void closingMidRunStopsAndCloses() {
        useImage(longRun(300));
        bool outputOpenDuringRun = false;
        form->onCheck = [&](TestForm& f, int check) {
            if (check == 40)
                outputOpenDuringRun = openInThisProcess(output);
            if (check == 50)
                f.queueClose();
        };
        start();
        QVERIFY(outputOpenDuringRun);
        QCOMPARE(form->checks, 50); // the scan ends as with Stop
        QVERIFY(!form->isVisible());
        QVERIFY(!openInThisProcess(output));
        QVERIFY(!openInThisProcess(image));
        QCOMPARE(std::filesystem::file_size(output), 49 * tarnwick::kPayloadSize);
    }

    void progressOfImagesPastTwoGibibytes() {
        const std::int64_t size = (std::int64_t{5} << 30) + 4 * S; // sparse, no run
        {
            const int fd = ::open(image.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            QVERIFY(fd >= 0);
            QCOMPARE(::ftruncate(fd, size), 0);
            ::close(fd);
        }
        form->Edit1->setText(QString::fromStdString(image));
        form->onCheck = [](TestForm& f, int check) {
            if (check == 1)
                f.queueClick(f.Button4); // the bar's scale is what matters here
        };
        start();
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
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form.get(), &drop);
        QCOMPARE(form->Edit1->text(), QString("/discs/AVSEQ01.DAT"));
    }

    void openingAFileFillsTheInputAndStartsNoScan() {
        useImage(longRun(3));
        form->Edit1->clear();
        form->openInput(QString::fromStdString(image));
        QCOMPARE(form->Edit1->text(), QString::fromStdString(image));
        QCOMPARE(buttonsOf(*form), (ButtonState{true, false, false, "Pause", false}));
        QVERIFY(form->Memo1->toPlainText().isEmpty());
        QVERIFY(!std::filesystem::exists(output));
    }

    void errorBoxCaptionTextAndButtons() {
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
        QtFormDialogs().showFileError(
            form.get(), tarnwick::FileError("/x/out-1.mpg",
                                            std::make_error_code(std::errc::no_space_on_device)));
        QCOMPARE(title, QString("File Error"));
        QCOMPARE(text, QString("Can't perform File Operation"));
        QCOMPARE(informative, QString("/x/out-1.mpg: No space left on device"));
        QCOMPARE(buttons, QMessageBox::Ok | QMessageBox::Cancel);
    }

    void inputDialogFiltersMatchUpperCaseNames_data() {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("Image File") << 0 << QStringList{"TRACK.BIN", "disc.nrg", "game.cdi"};
        QTest::newRow("DAT File") << 1 << QStringList{"AVSEQ01.DAT", "music.dat"};
        QTest::newRow("All Files") << 2 << QStringList{"AVSEQ01.DAT", "README",   "TRACK.BIN",
                                                       "disc.nrg",    "game.cdi", "music.dat"};
    }
    void inputDialogFiltersMatchUpperCaseNames() {
        QFETCH(int, filter);
        QFETCH(QStringList, shown);
        TempDir files;
        for (const char* name :
             {"AVSEQ01.DAT", "music.dat", "TRACK.BIN", "disc.nrg", "game.cdi", "README"})
            tarnwick::testing::writeFile(files / name, {});
        QFileDialog dialog;
        configureInputDialog(dialog);
        QCOMPARE(dialog.nameFilters().first(),
                 QString("Image File (*.nrg, *.bin, *.cdi) (*.nrg *.bin *.cdi *.NRG *.BIN *.CDI)"));
        dialog.setDirectory(QString::fromStdString(files.path().string()));
        dialog.selectNameFilter(dialog.nameFilters().at(filter));
        auto* model = dialog.findChild<QFileSystemModel*>();
        QVERIFY(model);
        const QModelIndex root = model->index(QString::fromStdString(files.path().string()));
        QTRY_COMPARE(model->rowCount(root), filter == 2 ? 6 : model->rowCount(root));
        QTRY_VERIFY(model->rowCount(root) > 0);
        QStringList visible;
        for (int row = 0; row < model->rowCount(root); ++row) {
            const QModelIndex index = model->index(row, 0, root);
            if (model->flags(index) & Qt::ItemIsEnabled)
                visible << model->fileName(index);
        }
        visible.sort();
        shown.sort();
        QCOMPARE(visible, shown);
    }
};

QTEST_MAIN(FormTest)
#include "form_test.moc"
