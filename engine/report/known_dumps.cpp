// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A file is found by its size, then by the strongest hash the dat gives (SHA-1, then MD5, then
// CRC32).
#include "report/known_dumps.h"

#include "base/ascii_case.h"
#include "base/file_extension.h"
#include "base/utf8_path.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <tuple>

namespace tarnwick {

namespace {
// Sheets in a dump list: they are made anew by every tool, so only the data files count.
bool isSheetName(const std::string& name) {
    // Extensions are matched by hasExtension. Subchannel and CD-Text files count with the sheets,
    // so they are never weighed as data.
    for (const char* extension : {"cue", "toc", "gdi", "ccd", "sub", "cdt"})
        if (hasExtension(name, extension))
            return true;
    return false;
}

// Only the strongest hash the entry carries is compared. Weaker hashes are not consulted, even
// when they would disagree.
bool sameFile(const DumpFile& dumped, const InputChecksums& file) {
    if (dumped.size != file.size)
        return false;
    if (!dumped.sha1.empty())
        return dumped.sha1 == file.sums.sha1;
    if (!dumped.md5.empty())
        return dumped.md5 == file.sums.md5;
    return dumped.crc32 == file.sums.crc32;
}

std::string baseName(const std::string& path) {
    return utf8Text(utf8Path(path).filename());
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}
} // namespace

// Sheets among the inputs are dropped, so only data files are weighed against the dat's dumps.
DumpCheck KnownDumps::check(const std::vector<InputChecksums>& files) const {
    std::vector<const InputChecksums*> data;
    for (const InputChecksums& file : files)
        if (!file.sheet)
            data.push_back(&file);
    DumpCheck check;
    check.dat = path_;
    // Only dumps holding a file of one of the sizes can be like them.
    std::set<std::size_t> candidates;
    // bySize_ maps a size to indices into dumps_. The set removes duplicates and orders the
    // indices, so dumps are scanned in index order.
    for (const InputChecksums* file : data) {
        const auto [from, to] = bySize_.equal_range(file->size);
        for (auto at = from; at != to; ++at)
            candidates.insert(at->second);
    }
    // Most files the same, then most of the same size, then most of the same name.
    std::tuple<std::int64_t, std::int64_t, std::int64_t> best{0, 0, 0};
    std::set<const InputChecksums*> matchedSomewhere;
    // Counts start at zero, and the tuple comparison below is strict. A dump therefore becomes
    // closest only when some count is above zero, and on a tie the earlier index is kept. For
    // example, (1,0,0) beats (0,5,5).
    for (const std::size_t index : candidates) {
        const Dump& dump = dumps_[index];
        std::int64_t byHash = 0, bySize = 0, byName = 0;
        // byName counts a matching base name whatever the content. byHash and bySize exclude each
        // other: a file counts by size only when no entry in the dump has the same content.
        for (const InputChecksums* file : data) {
            if (std::ranges::any_of(
                    dump.files, [&](const DumpFile& d) { return d.name == baseName(file->path); }))
                ++byName;
            if (std::ranges::any_of(dump.files,
                                    [&](const DumpFile& d) { return sameFile(d, *file); })) {
                ++byHash;
                // A file is recorded when it matches in any candidate dump, not only in the
                // closest one.
                matchedSomewhere.insert(file);
            } else if (std::ranges::any_of(dump.files,
                                           [&](const DumpFile& d) { return d.size == file->size; }))
                ++bySize;
        }
        const auto dataFiles = std::ranges::count_if(
            dump.files, [](const DumpFile& d) { return !isSheetName(d.name); });
        // A dump is known only when every input data file matches and the dump holds no further
        // data files. For example, two matching .bin inputs against an entry of two .bins and a
        // .cue are known. The first such dump ends the scan, and the closest-dump details are
        // dropped.
        if (byHash == static_cast<std::int64_t>(data.size()) && dataFiles == byHash &&
            !data.empty()) {
            check.knownAs = dump.name;
            check.filesMatched = byHash;
            check.closest.reset();
            check.differing.clear();
            break;
        }
        if (std::tuple(byHash, bySize, byName) > best) {
            best = {byHash, bySize, byName};
            check.closest = dump.name;
            check.filesMatched = byHash;
            check.differing.clear();
            // Lists the dump's data files that no input matches.
            for (const DumpFile& d : dump.files)
                if (!isSheetName(d.name) &&
                    std::ranges::none_of(data,
                                         [&](const InputChecksums* f) { return sameFile(d, *f); }))
                    check.differing.push_back(d.name);
        }
    }
    for (const InputChecksums* file : data)
        if (!matchedSomewhere.contains(file))
            check.unmatched.push_back(baseName(file->path));
    // A known dump leaves nothing unmatched to report.
    if (check.knownAs)
        check.unmatched.clear();
    return check;
}

// For example, unmatched {a.bin}, closest Y and differing {b.bin, c.bin} give "> Not a known dump:
// a.bin matches no entry; closest: Y, b.bin, c.bin differ".
std::string dumpCheckLine(const DumpCheck& check) {
    if (check.knownAs)
        return "> Known dump: " + *check.knownAs + " (all " + std::to_string(check.filesMatched) +
               " files match)";
    std::string line = "> Not a known dump: ";
    line += check.unmatched.empty()
                ? "no entry holds all its files"
                : joined(check.unmatched) + (check.unmatched.size() == 1 ? " matches" : " match") +
                      " no entry";
    if (check.closest)
        line += "; closest: " + *check.closest + ", " + joined(check.differing) +
                (check.differing.size() == 1 ? " differs" : " differ");
    return line;
}

} // namespace tarnwick
