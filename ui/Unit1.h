// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: file selection, the Method choice, Start, Stop and Pause, and the log.
#pragma once

#include "form_dialogs.h"
#include "report/scan_report.h"
#include "results_list.h"
#include "scan/disc_contents.h"
#include "scan/scan_host.h"
#include "scan/scan_input.h"
#include "scan/scan_outcome.h"
#include "ui_Unit1.h"
#include "window_settings.h"

#include <QWidget>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TForm1 : public QWidget, public Ui::TForm1, protected tarnwick::ScanHost {
    Q_OBJECT

  public:
    explicit TForm1(std::unique_ptr<FormDialogs> dialogs = std::make_unique<QtFormDialogs>(),
                    QWidget* parent = nullptr);

    // Fills the input field, as a dropped file or one named on the command line does, and the
    // output field by the input unless the user chose an output. The scan waits for Start.
    void openInput(const QString& path);
    // What the last scans wrote; none until one wrote something.
    ResultsList* results() const { return FResults; }

    std::int32_t FRunState = tarnwick::rsRun;

  public slots:
    void Button1Click(); // Browser: the input
    void Button2Click(); // Browser: the output base
    void Button3Click(); // Start
    void Button4Click(); // Stop
    void Button5Click(); // Pause / Continue

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    // Events queued now are handled at the next sector, whatever the time since the last.
    void processEventsAtNextCheck() { FLastEvents = {}; }

    // Scans the input the request names: an image, a sheet, or the disc in a drive.
    virtual tarnwick::ScanOutcome scan(const tarnwick::ScanRequest& request);

    // What the scan reads from and tells the window. Auto Ending may be ticked during a scan:
    // it counts from the next run on.
    bool autoEndingNow(bool /*given*/) override { return CheckBox1->isChecked(); }
    void setProgressMaximum(std::int64_t maximum) override;
    void appendLog(const std::string& line) override;
    tarnwick::RunState checkIn(const tarnwick::ScanProgress& progress) override;
    tarnwick::RunState waitWhilePaused() override;
    tarnwick::ReplaceAnswer mayReplace(const std::string& path) override;

    // Handles the window's pending events, at most every few milliseconds.
    virtual void processEvents();
    // Waits for the next event of the window and handles it.
    virtual void waitForEvent();

  private:
    void FormCreate();

    void rememberChoices();
    void letTabReachCheckedMethod();
    void inputChosen();
    void lookAtContents();
    void showPlanned(const tarnwick::DiscContents& contents);
    bool plannedShown() const;
    void chooseTicked(tarnwick::ScanSettings& settings) const;
    QString defaultOutputBase(const QString& input) const;
    std::string currentOutputBase() const;
    void rememberFolders();
    tarnwick::ScanRequest request() const;
    tarnwick::ScanSettings settingsChosen() const;
    tarnwick::SectorSize sectorSize() const;
    void showRunning(bool running);
    void showProgress(std::int64_t position);
    void showBadSectors();
    void showSpeed(std::int64_t position);
    void scanEnded(const tarnwick::ScanOutcome& outcome);
    void showOutcomeOnBar(const tarnwick::ScanOutcome& outcome,
                          const std::vector<WrittenFile>& files);
    void showResults(const tarnwick::ScanOutcome& outcome, const std::vector<WrittenFile>& files);
    void saveReport();
    QString cutText(const std::vector<WrittenFile>& files) const;
    QString resultsSummary(const tarnwick::ScanOutcome& outcome,
                           const std::vector<WrittenFile>& files, std::int64_t written,
                           const QString& folder) const;
    void growForResults();
    void placeResults();
    void keepOnScreen(const QRect& area);
    bool logEndInView() const;
    void scrollLogToEnd();
    void showInputMenu(QWidget* owner, const QPoint& at);

    using Clock = std::chrono::steady_clock;
    std::unique_ptr<FormDialogs> FDialogs;
    WindowSettings FSettings;
    ResultsList* FResults = nullptr; // owned by the window once shown
    bool FOutputChosen = false;      // Output File was typed or picked, not filled from the input
    std::optional<bool> FReplaceAnswer; // asked at most once per scan
    bool FRunning = false;
    bool FCloseRequested = false;
    Clock::time_point FLastEvents{}; // the epoch: process events at the first check
    std::int64_t FProgressPosition = 0;
    int FProgressShift = 0; // a 64-bit size scaled down to the bar's int range
    std::int64_t FProgressMaximum = 0;
    Clock::time_point FProgressStarted{}; // when the bar's data file began to be read
    tarnwick::ScanProgress FDriveReads{}; // a drive's counts, as the scan last told them
    // The last scan as its report tells it: what was asked and its outcome.
    tarnwick::ScanRecord FLastScan;
    tarnwick::ScanOutcome FLastOutcome;
    std::int64_t FBadSectorsShown = -1;
    // Looks at an input's tables before Start: an earlier one's answer is dropped.
    int FLookGeneration = 0;
    QString FPlannedInput; // the input whose contents the list shows before Start
    // The controls' designed places, from which they grow and move with the window once the
    // list has made it resizable.
    std::vector<std::pair<QWidget*, QRect>> FDesignedPlaces;
};
