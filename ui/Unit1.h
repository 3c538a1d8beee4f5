// The main window: file selection, the Method choice, Start, Stop and Pause, and the log.
#pragma once

#include "form_dialogs.h"
#include "scan/scan_host.h"
#include "scan/scan_input.h"
#include "scan/scan_outcome.h"
#include "ui_Unit1.h"

#include <QWidget>
#include <chrono>
#include <memory>

class TForm1 : public QWidget, public Ui::TForm1, protected tarnwick::ScanHost {
    Q_OBJECT

  public:
    explicit TForm1(std::unique_ptr<FormDialogs> dialogs = std::make_unique<QtFormDialogs>(),
                    QWidget* parent = nullptr);

    // Fills the input field, as a dropped file or one named on the command line does. The scan
    // waits for Start.
    void openInput(const QString& path);

    std::int32_t FRunState = tarnwick::rsRun;
    std::int32_t FSingleOutput = 0;

  public slots:
    void Button1Click(); // Browser: the input
    void Button2Click(); // Browser: the output base
    void Button3Click(); // Start
    void Button4Click(); // Stop
    void Button5Click(); // Pause / Continue

  protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    // Events queued now are handled at the next sector, whatever the time since the last.
    void processEventsAtNextCheck() { FLastEvents = {}; }

    // Scans the input the request names: an image, a sheet, or the disc in a drive.
    virtual tarnwick::ScanOutcome scan(const tarnwick::ScanRequest& request);

    // What the scan reads from and tells the window.
    std::string outputBase() override;
    bool singleOutput() override { return FSingleOutput == 1; }
    bool autoEnding() override { return CheckBox1->isChecked(); }
    void setProgressMaximum(std::int64_t maximum) override;
    void appendLog(const std::string& line) override;
    tarnwick::RunState checkIn(const tarnwick::ScanProgress& progress) override;
    tarnwick::RunState waitWhilePaused() override;

    // Handles the window's pending events, at most every few milliseconds.
    virtual void processEvents();
    // Waits for the next event of the window and handles it.
    virtual void waitForEvent();

  private:
    void FormCreate();
    tarnwick::ScanOutcome Extract2352();
    tarnwick::ScanOutcome Extract2336();

    tarnwick::ScanRequest requestIn(tarnwick::SectorSize sectorSize) const;
    int methodIndex() const;
    void showRunning(bool running);
    void showProgress(std::int64_t position);
    void showBadSectors();
    void scanEnded(const tarnwick::ScanOutcome& outcome);
    bool logEndInView() const;
    void scrollLogToEnd();
    void showInputMenu(QWidget* owner, const QPoint& at);

    using Clock = std::chrono::steady_clock;
    std::unique_ptr<FormDialogs> FDialogs;
    bool FRunning = false;
    bool FCloseRequested = false;
    Clock::time_point FLastEvents{}; // the epoch: process events at the first check
    std::int64_t FProgressPosition = 0;
    int FProgressShift = 0;               // a 64-bit size scaled down to the bar's int range
    tarnwick::ScanProgress FDriveReads{}; // a drive's counts, as the scan last told them
    std::int64_t FBadSectorsShown = -1;
};
