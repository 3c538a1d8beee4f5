// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// What every report a test writes must be: valid against the shipped schema, naming exactly the
// files on disk with their real size and SHA-256, and telling the same runs as the log.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace tarnwick::testing {

using Json = nlohmann::json;

// Reads and parses a report; an empty object when it cannot be read or parsed (and the test
// fails).
Json readReport(const std::string& path);

// Every report file given passes the schema validator.
void expectValidReports(const std::vector<std::string>& paths);

// The report's outputs are exactly `files`, each with its size, its SHA-256 as sha256sum
// computes it from the file, and (unless the scan failed) its runs' bytes adding up to it.
void expectOutputsOnDisk(const Json& report, const std::vector<std::string>& files);

// Every run stands in the report's log as its Track, Begin, End and damage lines, a cut-short
// run as its Track and Begin lines; every file's stream and chapters as its first run's facts
// and chapters lines; every data file as its Processing line.
void expectRunsAgreeWithLog(const Json& report);

// The names of the files in dir, sorted: a temporary report left behind would show.
std::vector<std::string> namesIn(const std::string& dir);

} // namespace tarnwick::testing
