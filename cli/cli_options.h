// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's words: which inputs, which layout, where the runs go.
#pragma once

#include "scan/scan_settings.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarnwick {

struct CliInput {
    std::string path;
    std::string outputBase; // -o, or the input without its extension
    bool drive = false;     // read as a CD drive (--drive, or a block device)
};

struct CliOptions {
    bool help = false;
    bool version = false;
    // --list: each input's contents are printed, and no file is written.
    bool list = false;
    // What each input's scan is to do; its output base is the input's own.
    ScanSettings settings;
    // --report: a JSON report of each scan, beside its outputs as BASE-report.json, or to
    // reportFile ("-": standard output, and the log then goes to standard error).
    bool report = false;
    std::optional<std::string> reportFile;
    // --dat: a Logiqx XML list of known dumps each input's data files are looked up in.
    std::optional<std::string> datFile;
    // --bag: the outputs go into a BagIt bag at this folder, with the report as a tag file.
    std::optional<std::string> bagDir;
    std::vector<std::pair<std::string, std::string>> bagInfo; // --bag-info KEY=VALUE, in order
    std::vector<CliInput> inputs;
};

inline constexpr const char* kUsage =
    "Usage: tarnwick-cli [OPTIONS] INPUT...\n"
    "       tarnwick-cli [OPTIONS] --drive[=DEVICE]\n"
    "Extracts the MPEG runs of Video CDs and Super Video CDs into .mpg files. An INPUT is a disc\n"
    "image (.bin, .nrg, .cdi, in 2352- or 2336-byte sectors), a .DAT file, a cue sheet (.cue), a\n"
    "cdrdao TOC file (.toc) or a CD drive (/dev/sr0).\n"
    "\n"
    "  -m, --method=auto|2352|2336  sector size of the images (default auto: found in each image;\n"
    "                               a sheet's track modes and a drive decide for themselves)\n"
    "  -a, --auto-ending   also end a run where the sectors' track number changes, and leave\n"
    "                      out the empty sectors that end it\n"
    "  -o, --output=BASE   where the runs go (one INPUT only); a folder (one that exists, or\n"
    "                      BASE ending in /) takes them named after the INPUT\n"
    "      --drive[=DEVICE]  read the disc in a CD drive (the default drive without DEVICE)\n"
    "      --retries=N     further reads of a drive's bad sector (default 3)\n"
    "      --no-verify     do not check sectors for damage\n"
    "      --report[=FILE]  write a JSON report of each scan (its files, their SHA-256, damage\n"
    "                      and log) to BASE-report.json, or to FILE for one INPUT (- for\n"
    "                      standard output; the log then goes to standard error)\n"
    "      --dat=FILE      look each input's data files up in FILE, a list of known dumps\n"
    "                      (Logiqx XML, as Redump publishes): by size, SHA-1, MD5, CRC32\n"
    "      --bag=DIR       write the outputs into a BagIt bag at DIR, a new or empty folder\n"
    "                      (one INPUT only): data/, SHA-256 and MD5 manifests, the report\n"
    "      --bag-info=KEY=VALUE  a field of the bag's bag-info.txt (Source-Organization=...)\n"
    "      --list          print each input's contents (one line for the disc, one row per\n"
    "                      file a scan would write) and write no file\n"
    "      --tracks=LIST   extract only these tracks: all (the default), none, or numbers\n"
    "                      and ranges such as 1,3-5\n"
    "      --items=LIST    extract only these menu items, by ITEM number, as --tracks\n"
    "      --split-chapters  write a track with several entry points as one file per\n"
    "                      chapter, BASE-TRACK-chapterNN.mpg\n"
    "  -h, --help          show this help\n"
    "  -V, --version       show the version\n"
    "\n"
    "Each track goes to BASE-TRACK.mpg, each still or clip of a disc's menus to\n"
    "BASE-itemNNNN.mpg, every run of a .DAT input to BASE.mpg. BASE defaults to the input\n"
    "without its extension (for a drive: its name in the current folder). As before, exactly two\n"
    "arguments whose second is not an existing file mean INPUT OUTPUT_BASE, unless the second\n"
    "names an image or sheet (.bin, .nrg, .cdi, .img, .dat, .cue, .toc): that is an INPUT;\n"
    "a second that is a folder (or ends in /) means INPUT FOLDER. The output folder is checked\n"
    "before the INPUT is read.\n"
    "Several inputs are scanned in turn, each with its own log; an input that would replace a\n"
    "file an earlier input of the batch wrote fails, and the batch goes on. Then a line for each\n"
    "on the error stream says how many files it wrote, their size and the damaged sectors.\n"
    "A number in --tracks or --items that the disc does not have is a usage error, found\n"
    "before anything is written.\n"
    "Exit status: 0 finished, 1 a failure (a file, a drive or the log), 2 usage error,\n"
    "3 nothing found, 4 finished, but the input was cut: some files are incomplete or\n"
    "missing (damaged sectors still exit 0), 130 interrupted; with several inputs the worst\n"
    "of them (1 before 4 before 3 before 0).\n";

// Parses argv after the program name; the error text when the words make no sense.
struct ParsedCli {
    std::optional<CliOptions> options;
    std::string error;
};
ParsedCli parseCli(const std::vector<std::string>& args);

} // namespace tarnwick
