// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// One file a scan wrote, as the results list shows it.
#pragma once

#include "scan/scan_outcome.h"

#include <QSize>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

struct WrittenFile {
    QString path;
    QString kind = "track"; // track, item (a menu or other segment) or still
    std::int64_t damagedSectors = 0;
    // What the scan itself read of the stream, as its log gives it; left unknown, the file's
    // own headers tell.
    double seconds = -1;
    QSize pictureSize;
    // A stop, a failure or the input's end cut it short: it lacks the end of its run.
    bool incomplete = false;
    // The disc's tables place it beyond the input's end: no file was written; number names it.
    bool missing = false;
    unsigned number = 0;
};

// One entry per file the scan's account lists, in the order first written, a file cut short
// by a stop or failure included; its first run's stream facts, once that run was copied. Then
// one per item or track missing from a cut input.
std::vector<WrittenFile> filesWritten(const tarnwick::ScanOutcome& outcome);
