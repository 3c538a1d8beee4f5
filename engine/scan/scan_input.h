// What the user hands in, made into a scan: an image or .DAT file, a cue sheet or TOC file, or
// a disc in a CD drive.
#pragma once

#include "scan/target_scan.h"

#include <string>

namespace tarnwick {

struct ScanRequest {
    std::string input;
    // Read as a CD drive, also when the path is no block device (the drive then says what is
    // wrong); a block device is read as a drive anyway.
    bool drive = false;
    // The layout the user chose; none: chosen from the image itself. A sheet's track modes and
    // a drive's 2336-byte sectors decide for themselves.
    const SectorLayout* layout = nullptr;
    // Further reads of a drive's sector that fails or is damaged.
    int retries = 3;
    ScanOptions options;
};

// A drive being read, so the host can show its bad sectors while the scan runs.
class DriveSource;
class DriveWatcher {
  public:
    virtual ~DriveWatcher() = default;
    // Called with the drive once it is open, and with nullptr when the scan has ended.
    virtual void readingDrive(const DriveSource* drive) = 0;
};

// Scans one input as a whole; an input that cannot be opened or read as a sheet is a failed
// scan naming it.
ScanOutcome scanInput(const ScanRequest& request, ScanHost& host, DriveWatcher* watcher = nullptr);

} // namespace tarnwick
