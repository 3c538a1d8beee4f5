// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Sheets are scanned through the data files they name, drives through libcdio, images in the
// layout chosen or found; the lines that close a scan are logged here alone.
#include "scan/scan_input.h"

#include "base/regular_file.h"
#include "disc/sector_check.h"
#include "probe/input_diagnosis.h"
#include "probe/layout_detection.h"
#include "probe/sheet_diagnosis.h"
#include "scan/disc_plan.h"
#include "scan/log_lines.h"
#include "scan/output_names.h"
#include "scan/planned_runs.h"
#include "scan/target_scan.h"
#include "sheet/disc_sheet.h"
#include "source/cd_drive.h"
#include "source/checksummed_source.h"
#include "source/file_source.h"

#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <new>

namespace tarnwick {

namespace {
const SectorLayout& kDriveLayout = kLayout2336; // a drive hands out sectors without sync and header

// Whatever ended the scan, as a failure naming the input when it names no file of its own.
FileError failureOf(const std::exception_ptr& thrown, const std::string& input) {
    try {
        std::rethrow_exception(thrown);
    } catch (const FileError& error) {
        return error;
    } catch (const std::bad_alloc&) {
        return FileError(input, std::make_error_code(std::errc::not_enough_memory));
    } catch (const std::system_error& error) {
        return FileError(input, error.code());
    } catch (...) {
        return FileError(input, make_error_code(TarnwickErrc::unexpectedFailure));
    }
}

// Runs scanAll with a session of its own; it returns false when the host asked to stop or kept
// a file from being replaced, and keeps `current` naming what it reads, for a failure that
// names no file. Any exception ends the scan as a failure, with nothing logged after it. The
// output files are summed up whatever the end: a stopped or failed scan leaves files too. A
// .DAT input's runs all go to one file.
template <typename ScanAll>
ScanOutcome guardedScan(ScanHost& host, const ScanSettings& settings, LayoutChoice layoutChoice,
                        const std::string& input, ScanAll scanAll) {
    ScanOutcome outcome;
    std::string current = input;
    ScanSession session{.host = host,
                        .settings = settings,
                        .outcome = outcome,
                        .layoutChoice = layoutChoice,
                        .singleOutput = namesDatFile(input)};
    try {
        if (!scanAll(session, current)) {
            outcome.keptFile = session.keptFile;
            outcome.status =
                session.keptFile ? ScanOutcome::Status::declined : ScanOutcome::Status::stopped;
        }
    } catch (...) {
        outcome.status = ScanOutcome::Status::failed;
        outcome.failure = failureOf(std::current_exception(), current);
    }
    outcome.files = session.outputsWritten.summaries(outcome.failed() ? FileEnding::failed
                                                                      : FileEnding::stopped);
    return outcome;
}

// The lines that end a scan that went through: why nothing was found, a drive's reads, and
// "Finished". whyNothingFound is asked only when no run was found.
// The runs only a table set aside places that the search did not write either.
void noteSetAsideRuns(ScanSession& session) {
    if (!session.outcome.disc)
        return;
    std::vector<MissingRun> lost;
    for (const MissingRun& run : session.outcome.disc->setAsideRuns)
        if (std::ranges::none_of(session.outcome.runs, [&](const RunSummary& written) {
                return written.kind == run.kind && written.number == run.number;
            }))
            lost.push_back(run);
    for (const std::string& line : setAsideMissingLines(lost))
        session.log(line);
    session.outcome.missing.insert(session.outcome.missing.end(), lost.begin(), lost.end());
}

template <typename Reason>
bool closeScan(ScanSession& session, Reason whyNothingFound, const ByteSource* drive = nullptr) {
    noteSetAsideRuns(session);
    if (session.outcome.runs.empty()) {
        session.outcome.nothingFoundReason = whyNothingFound();
        session.log(nothingFoundLine(session.outcome.nothingFoundReason));
    }
    if (drive)
        session.log(driveLine(drive->recoveredSectors(), drive->damagedSectors()));
    session.log(kFinishedLine);
    return true;
}

// Scans a target the way the disc's tables place its runs; the sheet's own entry points, when
// it has any, stand for those of the tables.
bool scanPlanned(ScanSession& session, ByteSource& source, const ScanTarget& target,
                 const DiscPlan& plan, const std::vector<ScanTarget>& disc) {
    session.outcome.disc = plan.disc;
    DiscPlan placedPlan = plan;
    if (session.settings.splitChapters)
        placedPlan.runs = splitAtChapters(plan.runs);
    const TargetPlan placed(placedPlan, disc, target);
    const std::vector<std::int64_t>& entries =
        target.entryPoints.empty() ? placed.entryPoints() : target.entryPoints;
    return scanTarget(session, source, *target.layout, target.begin, target.end, entries, placed);
}

// A data file open for the whole scan, so that its stretches add up to one file's checksums.
struct OpenDataFile {
    explicit OpenDataFile(const std::string& path) : file(path) {}
    FileSource file;
    ChecksummedSource summed{file};
};

// The sheet's checksums: a few kilobytes just read, so still cached.
InputChecksums sheetChecksums(const std::string& path) {
    FileSource file(path);
    return {
        .path = path, .sums = ChecksummedSource(file).finish(), .size = file.size(), .sheet = true};
}

ScanOutcome scanSheet(const ScanRequest& request, ScanHost& host) {
    const std::vector<ScanTarget> targets = readDiscSheet(request.input);
    const bool checksums = request.settings.checksumInputs;
    return guardedScan(
        host, request.settings, LayoutChoice::sheet, request.input,
        [&](ScanSession& session, std::string& current) {
            // One disc behind all the data files: its tables are read once.
            const DiscPlan plan = planDisc(targets);
            std::map<std::string, std::unique_ptr<OpenDataFile>> files;
            std::vector<std::string> inOrder;
            for (const ScanTarget& target : targets) {
                current = target.path;
                auto& open = files[target.path];
                if (!open) {
                    open = std::make_unique<OpenDataFile>(target.path);
                    inOrder.push_back(target.path);
                }
                ByteSource& source =
                    checksums ? static_cast<ByteSource&>(open->summed) : open->file;
                if (!scanPlanned(session, source, target, plan, targets))
                    return false;
            }
            if (checksums) {
                current = request.input;
                session.outcome.input.checksums.push_back(sheetChecksums(request.input));
                for (const std::string& path : inOrder) {
                    current = path;
                    session.outcome.input.checksums.push_back({.path = path,
                                                               .sums = files[path]->summed.finish(),
                                                               .size = files[path]->file.size()});
                }
            }
            return closeScan(session, [&] { return whySheetFoundNothing(targets); });
        });
}

ScanOutcome scanDrive(const ScanRequest& request, ScanHost& host) {
    const std::unique_ptr<DriveSource> drive = openDrive(
        request.input, {.retries = request.settings.retries, .isSound = isIntactMode2Sector});
    return scanSource(*drive, kDriveLayout, host, request.settings);
}

ScanOutcome scanImage(const ScanRequest& request, ScanHost& host) {
    const SectorLayout* chosen = layoutChosen(request.settings.sectorSize);
    const SectorLayout& layout = chosen ? *chosen : detectLayout(request.input);
    const LayoutChoice choice = chosen ? LayoutChoice::given : LayoutChoice::detected;
    return guardedScan(
        host, request.settings, choice, request.input, [&](ScanSession& session, std::string&) {
            FileSource file(request.input);
            ChecksummedSource summed(file);
            ByteSource& source = request.settings.checksumInputs ? static_cast<ByteSource&>(summed)
                                                                 : static_cast<ByteSource&>(file);
            const std::vector<ScanTarget> disc = imageExtents(source, layout);
            if (neroTableLost(request.input, disc))
                session.log(neroTableLostLine(layout.subheaderAt > 0));
            const ScanTarget whole{.path = request.input, .layout = &layout, .begin = 0, .end = {}};
            if (!scanPlanned(session, source, whole, planDisc(disc), disc))
                return false;
            if (request.settings.checksumInputs)
                session.outcome.input.checksums.push_back(
                    {.path = request.input, .sums = summed.finish(), .size = file.size()});
            return closeScan(session, [&] { return whyNothingFound(request.input, layout); });
        });
}
} // namespace

const SectorLayout* layoutChosen(SectorSize size) {
    switch (size) {
    case SectorSize::raw2352:
        return &kLayout2352;
    case SectorSize::plain2336:
        return &kLayout2336;
    case SectorSize::detect:
        break;
    }
    return nullptr;
}

InputKind inputKindOf(const ScanRequest& request) {
    if (isDiscSheet(request.input))
        return InputKind::sheet;
    if (request.drive || isDrivePath(request.input))
        return InputKind::drive;
    return InputKind::image;
}

namespace {
ScanOutcome scanOfKind(InputKind kind, const ScanRequest& request, ScanHost& host) {
    // What is caught here is a set-up that failed before the scan began: a sheet, a drive or
    // an image that could not be opened or read.
    try {
        switch (kind) {
        case InputKind::sheet:
            return scanSheet(request, host);
        case InputKind::drive:
            return scanDrive(request, host);
        case InputKind::image:
            break;
        }
        return scanImage(request, host);
    } catch (...) {
        ScanOutcome outcome;
        outcome.status = ScanOutcome::Status::failed;
        outcome.failure = failureOf(std::current_exception(), request.input);
        return outcome;
    }
}
} // namespace

ScanOutcome scanInput(const ScanRequest& request, ScanHost& host) {
    const InputKind kind = inputKindOf(request);
    ScanOutcome outcome = scanOfKind(kind, request, host);
    outcome.input.kind = kind;
    // A drive's size is what was read of it; a file's its own, a sheet's that of its text.
    if (kind != InputKind::drive) {
        const std::optional<RegularFile> file = regularFileAt(request.input);
        outcome.input.size = file ? std::optional(file->size) : std::nullopt;
    }
    return outcome;
}

ScanOutcome scanSource(ByteSource& source, const SectorLayout& layout, ScanHost& host,
                       const ScanSettings& settings) {
    const LayoutChoice choice = source.isDrive() ? LayoutChoice::drive : LayoutChoice::given;
    ScanOutcome outcome =
        guardedScan(host, settings, choice, source.name(), [&](ScanSession& session, std::string&) {
            // Bytes already open hold the disc from LSN 0 on, as a drive hands it out.
            DiscSectors disc(source, layout);
            const ScanTarget whole{
                .path = source.name(), .layout = &layout, .begin = 0, .end = {}, .firstLsn = 0};
            if (!scanPlanned(session, source, whole, planDisc(disc), {whole}))
                return false;
            if (source.isDrive())
                return closeScan(
                    session, [] { return std::string("no sector of the disc starts an MPEG run"); },
                    &source);
            return closeScan(session, [&] { return whyNothingFound(source.name(), layout); });
        });
    outcome.input.kind = source.isDrive() ? InputKind::drive : InputKind::image;
    if (!outcome.input.dataFiles.empty())
        outcome.input.size = outcome.input.dataFiles.front().size;
    if (source.isDrive())
        outcome.drive =
            DriveReads{source.recoveredSectors(), source.damagedSectors(), source.recoveredAt()};
    return outcome;
}

std::vector<std::string> cdDrives() {
    return listDrives();
}

std::optional<std::string> defaultCdDrive() {
    return defaultDrive();
}

bool isCdDrivePath(const std::string& path) {
    return isDrivePath(path);
}

bool readsCdDrivesHere() {
    return readsCdDrives();
}

} // namespace tarnwick
