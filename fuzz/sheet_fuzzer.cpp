// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for sheets: whatever a cue sheet or TOC file says, its readers return sound
// stretches or say which line is wrong, and the scan it drives ends, reads each byte of a data
// file once, stays inside the stretches and logs nothing a terminal would take as a control.
//
// Input: one mode byte (bit 0: a TOC file, else a cue sheet; bit 1: Auto Ending), the sheet's
// length in two bytes (little-endian), the sheet, then the bytes of its data file disc.bin,
// which lies beside it with a hard link link.bin. Sheets that name a file by a path with "/"
// are read but not scanned: the scan must not wander the machine's files.
#include "fuzz_support.h"

#include "base/file_error.h"
#include "base/file_status.h"
#include "disc/sector_layout.h"
#include "scan/log_lines.h"
#include "scan/output_names.h"
#include "scan/scan_input.h"
#include "sheet/cue_sheet.h"
#include "sheet/disc_sheet.h"
#include "sheet/sheet_error.h"
#include "sheet/toc_file.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace tarnwick;
using namespace tarnwick::fuzz;
namespace fs = std::filesystem;

class FuzzHost : public ScanHost {
  public:
    std::vector<std::string> log;
    std::int64_t reads = 0;

    void appendLog(const std::string& line) override { log.push_back(line); }
    void setProgressMaximum(std::int64_t) override {}
    RunState checkIn(const ScanProgress&) override {
        ++reads;
        return rsRun;
    }
    RunState waitWhilePaused() override { fail("waited although never paused"); }
};

// Lines end in LF, CR LF or a CR alone.
std::size_t linesIn(std::string_view text) {
    std::size_t lines = 1;
    for (std::size_t at = 0; at < text.size(); ++at)
        lines += text[at] == '\n' || (text[at] == '\r' && text.substr(at + 1, 1) != "\n");
    return lines;
}

// The pure readers: sound stretches, or a sheet error on a line the text has.
std::vector<ScanTarget> readSheet(bool toc, std::string_view text) {
    try {
        std::vector<ScanTarget> stretches = toc ? readTocFile(text) : readCueSheet(text);
        for (const ScanTarget& stretch : stretches) {
            check(!stretch.path.empty() && stretch.path.find('\0') == std::string::npos,
                  "a stretch names a file, without a NUL");
            check(stretch.layout == &kLayout2352 || stretch.layout == &kLayout2336,
                  "a stretch has a layout the scan reads");
            check(stretch.begin >= 0 && (!stretch.end || *stretch.end > stretch.begin),
                  "a stretch is not empty and begins in its file");
        }
        return stretches;
    } catch (const SheetError& error) {
        check(error.code().category() == tarnwickCategory(), "a sheet error has our reason");
        check(error.line() >= 0 && static_cast<std::size_t>(error.line()) <= linesIn(text),
              "a sheet error names a line of the sheet");
        return {};
    }
}

bool printable(const std::string& line) {
    return std::none_of(line.begin(), line.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

std::int64_t sizeOf(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_size : -1;
}

FileIdentity identityAt(const std::string& path) {
    const std::optional<FileIdentity> identity = identityOf(path);
    if (!identity)
        fail("a target's file is gone: " + path);
    return *identity;
}

// Each byte of a data file lies in one target only, however the sheet names the file.
void checkTargetsApart(const std::vector<ScanTarget>& targets) {
    for (std::size_t i = 0; i < targets.size(); ++i)
        for (std::size_t j = i + 1; j < targets.size(); ++j) {
            const ScanTarget& a = targets[i];
            const ScanTarget& b = targets[j];
            if (identityAt(a.path) != identityAt(b.path))
                continue;
            const bool apart = (a.end && *a.end <= b.begin) || (b.end && *b.end <= a.begin);
            check(apart, "two targets share bytes of one file");
        }
}

struct LoggedRun {
    unsigned track;
    std::int64_t begin, end;
};

// The log of a finished sheet scan: per target its set-up line and runs, then the reason when
// there were none, then "Finished". Runs lie inside their target; outputs hold their sectors.
void checkLog(const std::vector<std::string>& log, const std::vector<ScanTarget>& targets,
              const std::string& base) {
    for (const std::string& line : log)
        check(printable(line), "no control character in a log line: " + line);
    check(!log.empty() && log.back() == kFinishedLine, "Finished last");
    std::size_t target = 0;
    bool anyRun = false;
    std::map<std::string, std::int64_t> outputBytes;
    for (std::size_t i = 0; i + 1 < log.size(); ++i) {
        const std::string& line = log[i];
        if (line.rfind("Processing ", 0) == 0) {
            check(target < targets.size(), "one set-up line per target");
            check(line == setupLine(targets[target].path, targets[target].layout->methodLabel),
                  "the set-up line names the target and its layout");
            ++target;
            continue;
        }
        if (line.rfind(nothingFoundLine(""), 0) == 0) {
            check(!anyRun && i + 2 == log.size(), "nothing found, said last, only then");
            continue;
        }
        check(target > 0 && i + 2 < log.size(), "a run belongs to a target");
        LoggedRun run{};
        check(std::sscanf(line.c_str(), "--- Track %u ---", &run.track) == 1 &&
                  line == trackLine(run.track),
              "track line: " + line);
        check(std::sscanf(log[i + 1].c_str(), "> MPEG data Begin at %" SCNd64 " Bytes",
                          &run.begin) == 1,
              "begin line");
        check(std::sscanf(log[i + 2].c_str(), "> MPEG data End at %" SCNd64 " Bytes", &run.end) ==
                  1,
              "end line");
        i += 2;
        if (i + 2 < log.size() && log[i + 1].rfind("> Damaged sectors: ", 0) == 0)
            ++i;
        const ScanTarget& in = targets[target - 1];
        const std::int64_t fileEnd = sizeOf(in.path);
        const std::int64_t targetEnd = in.end ? std::min(*in.end, fileEnd) : fileEnd;
        const auto S = static_cast<std::int64_t>(in.layout->sectorSize);
        check(run.begin >= in.begin && run.begin < run.end && run.end <= targetEnd,
              "a run lies inside its target");
        check((run.end - run.begin) % S == 0, "a run is whole sectors");
        outputBytes[outputName(base, false, run.track)] +=
            (run.end - run.begin) / S * static_cast<std::int64_t>(kPayloadSize);
        anyRun = true;
    }
    check(target == targets.size(), "every target scanned");
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(base).parent_path())) {
        ++files;
        const auto it = outputBytes.find(entry.path().string());
        check(it != outputBytes.end(), "no output beyond the runs logged");
        check(static_cast<std::int64_t>(entry.file_size()) == it->second,
              "an output holds its runs' sectors");
    }
    check(files == outputBytes.size(), "every run has its output");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    const bool toc = data[0] & 1;
    const bool autoEnd = data[0] & 2;
    const std::size_t sheetSize = std::min<std::size_t>(data[1] | data[2] << 8, size - 3);
    const std::string text(reinterpret_cast<const char*>(data + 3), sheetSize);
    const std::uint8_t* image = data + 3 + sheetSize;
    const std::size_t imageSize = size - 3 - sheetSize;

    const std::vector<ScanTarget> named = readSheet(toc, text);
    readSheet(!toc, text); // the other reader, on whatever the text is
    if (std::any_of(named.begin(), named.end(),
                    [](const ScanTarget& t) { return t.path.find('/') != std::string::npos; }))
        return 0;

    // The sheet, its data file and the outputs.
    const ScratchFolder folder("tarnwick-sheet-fuzz");
    fs::create_directory(folder.path() / "out");
    const std::string sheet = (folder.path() / (toc ? "disc.toc" : "disc.cue")).string();
    folder.write(toc ? "disc.toc" : "disc.cue", std::span(data + 3, sheetSize));
    folder.write("disc.bin", std::span(image, imageSize));
    fs::create_hard_link(folder.path() / "disc.bin", folder.path() / "link.bin");
    const std::string base = (folder.path() / "out" / "movie").string();

    FuzzHost host;
    const ScanOutcome outcome =
        scanInput({.input = sheet, .settings = {.autoEnding = autoEnd, .outputBase = base}}, host);
    check(!outcome.stopped(), "stopped unasked");
    if (outcome.failed()) {
        const FileError& failure = *outcome.failure;
        check(failure.path().rfind(folder.path().string(), 0) == 0,
              "a failure names the sheet or a file beside it: " + std::string(failure.what()));
        check(failure.code() != make_error_code(TarnwickErrc::unexpectedFailure),
              std::string("an expected failure: ") + failure.what());
        return 0;
    }
    const std::vector<ScanTarget> targets = readDiscSheet(sheet);
    checkTargetsApart(targets);
    checkLog(host.log, targets, base);
    // A read moves on by a sector, or by a .DAT header's 44 bytes at the least.
    std::int64_t mostReads = 0;
    for (const ScanTarget& target : targets)
        mostReads += sizeOf(target.path) / static_cast<std::int64_t>(kRiffHeaderSize) + 2;
    check(host.reads <= mostReads, "the scan ends");
    return 0;
}
