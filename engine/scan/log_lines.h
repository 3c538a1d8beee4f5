// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The lines a scan adds to the log, in the exact form users and their scripts know.
#pragma once

#include "mpeg/stream_facts.h"
#include "scan/scan_outcome.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

inline constexpr const char* kFinishedLine = "Finished";
inline constexpr const char* kBreakLine = "Break";

std::string setupLine(const std::string& inputPath, const std::string& methodLabel);
std::string trackLine(unsigned track);
std::string itemLine(unsigned item);
std::string chapterLine(unsigned track, unsigned chapter);
std::string beginLine(std::int64_t offset);
std::string endLine(std::int64_t offset);
// The input ends inside a run the disc's tables place: the sectors of it that the input lacks.
std::string cutLine(std::int64_t sectors);
// An item or track the disc's tables place where the input has already ended.
std::string missingLine(bool item, unsigned number);
// An item or track the tables place that the user's choice leaves out.
std::string notSelectedLine(bool item, unsigned number);
// Runs only a table set aside places, one line for each stretch of numbers, as a wrong unit
// count may place hundreds.
std::vector<std::string> setAsideMissingLines(const std::vector<MissingRun>& runs);
// A table whose runs were not followed: what it disagrees with and what placed the runs.
std::string setAsideLine(const SetAsideTable& table, std::optional<VideoCdKind> disc);
// A run's output name is a link to a file an earlier run wrote under another name.
std::string sameFileLine(const std::string& path, const std::string& earlierPath);
// The damaged sectors written into a run; where the first plays, when that is known.
std::string damageLine(std::int64_t sectors, std::int64_t firstAt,
                       std::optional<PlayTime> firstPlaysAt = std::nullopt);
// What the run shows and how long it plays; nullopt when its headers do not tell.
std::optional<std::string> factsLine(const StreamFacts& facts);
std::string chaptersLine(const std::vector<PlayTime>& chapters);
// The lines that open a run: its heading, by its kind, and where it begins.
std::vector<std::string> runStartLines(const RunSummary& run);
// The lines that close a run copied to its end: where it ends, what the input lacks of it, what
// it shows, its chapters and its damage.
std::vector<std::string> runEndLines(const RunSummary& run);

// A Nero image without its track table: its sectors placed by their headers' addresses, or
// (without headers) from LSN 0 on, as far as the sectors bear that out.
std::string neroTableLostLine(bool byAddresses);

std::string nothingFoundLine(const std::string& reason);
std::string driveLine(std::int64_t recovered, std::int64_t damaged);

// HH:MM:SS.ss, to the nearest hundredth of a second.
std::string playTimeText(PlayTime time);

// A path or message as it may stand in one log line or on a terminal: control characters
// (C0, DEL and C1) shown as \n, \t, \xNN or \uNNNN, and bytes that are no UTF-8 as \xNN, so a
// name can never make one line into several or send a terminal an escape sequence.
std::string printablePath(const std::string& path);

} // namespace tarnwick
