// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A list of known good dumps in the Logiqx XML dat format Redump and No-Intro publish: each
// game (a disc) lists its files with size, CRC32, MD5 and SHA-1. A scan's checksummed inputs
// are looked up in it.
#pragma once

#include "scan/scan_outcome.h"

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwick {

// A dat that is no Logiqx XML: names the line where reading failed.
class DatError : public std::runtime_error {
  public:
    DatError(const std::string& path, int line, const std::string& what)
        : std::runtime_error(path + ":" + std::to_string(line) + ": " + what) {}
};

struct DumpFile {
    std::string name;
    std::int64_t size = 0;
    std::string crc32, md5, sha1; // lower-case hex; empty when the dat leaves one out
};

struct Dump {
    std::string name;
    std::vector<DumpFile> files;
};

// How a scan's data files stand against the list.
struct DumpCheck {
    std::string dat;                    // the list's path
    std::optional<std::string> knownAs; // the dump all of them make up
    std::int64_t filesMatched = 0;      // of knownAs, or of the closest
    std::optional<std::string> closest; // without a match: the dump most like them
    std::vector<std::string> differing; // the closest dump's files that differ or lack
    std::vector<std::string> unmatched; // the scan's files that match no dump's file
};

class KnownDumps {
  public:
    // Reads the dat at path once. Throws DatError.
    static KnownDumps read(const std::string& path);

    const std::vector<Dump>& dumps() const { return dumps_; }
    // Looks up every data file checksummed (a sheet's own text is left out).
    DumpCheck check(const std::vector<InputChecksums>& files) const;

  private:
    std::string path_;
    std::vector<Dump> dumps_;
    std::multimap<std::int64_t, std::size_t> bySize_; // file size to dump index, for lookups
};

// "> Known dump: NAME (all N files match)" or "> Not a known dump: ...".
std::string dumpCheckLine(const DumpCheck& check);

} // namespace tarnwick
