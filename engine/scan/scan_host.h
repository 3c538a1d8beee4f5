// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// What a scan needs from the program that hosts it: the window or the terminal. The scan calls
// the host; the host never calls into a scan that is under way.
#pragma once

#include <cstdint>
#include <string>

namespace tarnwick {

// The run state that Start, Stop and Pause set and the scan reads after every sector.
enum RunState : std::int32_t { rsRun = 0, rsStop = 1, rsPause = 2 };

// Where a scan stands after a sector.
struct ScanProgress {
    std::int64_t position = 0; // in the input being read, up to the maximum last set
    // A drive's sectors that read sound on a further read, and those that never did; both stay
    // zero for files.
    std::int64_t recoveredSectors = 0;
    std::int64_t damagedSectors = 0;
    bool fromDrive = false;
};

// The host's answer when a run's output would replace a file.
enum class ReplaceAnswer {
    replace,
    keep,   // the file stays, and the scan ends there
    cancel, // the same, as the user's Stop: the log says "Break"
};

// What a host does during a scan: show its log and progress, wait out a pause, and answer the
// question before a file is replaced. What the scan is to do comes in its request.
class ScanHost {
  public:
    virtual ~ScanHost() = default;

    // Auto Ending as it stands each time a run's copying begins, for a host that lets it
    // change during a scan (the window's box); given is the setting the scan began with.
    virtual bool autoEndingNow(bool given) { return given; }

    virtual void appendLog(const std::string& line) = 0;
    // Once per input read, before its first sector: where the progress ends.
    virtual void setProgressMaximum(std::int64_t maximum) = 0;
    // After every sector: show the progress, handle what is pending, and say how to go on.
    virtual RunState checkIn(const ScanProgress& progress) = 0;
    // While paused: wait for the next event, handle it, and say how to go on.
    virtual RunState waitWhilePaused() = 0;

    // Asked before a run's output would replace a regular file that this scan has not written
    // (a file written earlier in the same scan is appended to without asking). Keeping the
    // file ends the scan there, before the run's first line, and every file stays as it was.
    virtual ReplaceAnswer mayReplace(const std::string& /*path*/) { return ReplaceAnswer::replace; }
};

} // namespace tarnwick
