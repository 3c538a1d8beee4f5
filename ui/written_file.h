// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// One file a scan wrote, or before Start one a disc's tables say it would write, as the
// results list shows it.
#pragma once

#include "scan/disc_contents.h"
#include "scan/scan_outcome.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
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
    // The disc's tables place it beyond the input's end: no file was written.
    bool missing = false;
    // Its track's or item's number, and its chapter of a track split at its entry points.
    unsigned number = 0;
    unsigned chapter = 0;
    // Before Start: the bytes the scan would write, and where the track's entry points play.
    std::int64_t plannedSize = -1;
    std::vector<double> chapterStarts;
    // Before Start: the first bytes of its stream, read from the input, for its first picture.
    std::function<QByteArray()> firstBytes;
};

// One entry per file the scan's account lists, in the order first written, a file cut short
// by a stop or failure included; its first run's stream facts, once that run was copied. Then
// one per item or track missing from a cut input.
std::vector<WrittenFile> filesWritten(const tarnwick::ScanOutcome& outcome);

// The files a look at an input's tables says a scan would write, in the order it writes them.
std::vector<WrittenFile> filesPlanned(const tarnwick::DiscContents& contents);
