// Sheets are scanned through the data files they name, drives through libcdio, images in the
// layout chosen or found.
#include "scan/scan_input.h"

#include "disc/sector_check.h"
#include "probe/layout_detection.h"
#include "probe/sheet_diagnosis.h"
#include "scan/log_lines.h"
#include "sheet/disc_sheet.h"
#include "source/cd_drive.h"

namespace tarnwick {

namespace {
const SectorLayout& kDriveLayout = kLayouts[1]; // a drive hands out sectors without sync and header

ScanOutcome scanSheet(const ScanRequest& request, ScanHost& host) {
    const std::vector<ScanTarget> targets = readDiscSheet(request.input);
    return extract(
        targets, host, request.options,
        {.whyNothingFound = [&] { return whySheetFoundNothing(targets); }, .summary = {}});
}

ScanOutcome scanDrive(const ScanRequest& request, ScanHost& host, DriveWatcher* watcher) {
    const std::unique_ptr<DriveSource> drive =
        openDrive(request.input, {.retries = request.retries, .isSound = isIntactMode2Sector});
    const ScanClosing closing{
        .whyNothingFound = [] { return std::string("no sector of the disc starts an MPEG run"); },
        .summary = [&] { return driveLine(drive->recoveredSectors(), drive->damagedSectors()); }};
    // Nothing between these two calls throws: the watcher never holds a drive that is gone.
    if (watcher)
        watcher->readingDrive(drive.get());
    ScanOutcome outcome = extract(kDriveLayout, *drive, host, request.options, closing);
    if (watcher)
        watcher->readingDrive(nullptr);
    return outcome;
}

ScanOutcome scanImage(const ScanRequest& request, ScanHost& host) {
    const SectorLayout& layout = request.layout ? *request.layout : detectLayout(request.input);
    return extract(layout, request.input, host, request.options);
}
} // namespace

ScanOutcome scanInput(const ScanRequest& request, ScanHost& host, DriveWatcher* watcher) {
    // The scan itself returns its failures in the outcome; what is caught here is a set-up that
    // failed before it: a sheet, a drive or an image that could not be opened or read.
    try {
        if (isDiscSheet(request.input))
            return scanSheet(request, host);
        if (request.drive || isDrivePath(request.input))
            return scanDrive(request, host, watcher);
        return scanImage(request, host);
    } catch (...) {
        return failedScan(std::current_exception(), request.input);
    }
}

} // namespace tarnwick
