// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Counts over the account of files, worked out from it rather than kept beside it.
#include "scan/scan_outcome.h"

namespace tarnwick {

const RunSummary* ScanOutcome::firstRunOf(const OutputFile& file) const {
    return file.runs.empty() ? nullptr : &runs.at(file.runs.front());
}

std::int64_t ScanOutcome::damagedSectors() const {
    std::int64_t damaged = 0;
    for (const OutputFile& file : files)
        damaged += damagedSectorsIn(file);
    return damaged;
}

std::int64_t ScanOutcome::damagedSectorsIn(const OutputFile& file) const {
    std::int64_t damaged = 0;
    for (const std::size_t run : file.runs)
        damaged += runs.at(run).damagedSectors();
    if (!file.copiedToEnd() && unfinishedRun)
        damaged += unfinishedRun->damagedSectors();
    return damaged;
}

} // namespace tarnwick
