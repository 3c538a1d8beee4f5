// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Parses tarnwick-cli's arguments with getopt_long.
#include "cli_options.h"

#include "base/utf8_path.h"
#include "report/bag_writer.h"
#include "scan/input_names.h"
#include "scan/output_folder.h"
#include "scan/output_names.h"
#include "scan/scan_input.h"

#include <charconv>
#include <filesystem>
#include <getopt.h>

namespace tarnwick {

namespace {
enum LongOnly {
    kDrive = 256,
    kRetries,
    kNoVerify,
    kReport,
    kDat,
    kBag,
    kBagInfo,
    kList,
    kTracks,
    kItems,
    kSplitChapters
};

constexpr option kOptions[] = {
    {"method", required_argument, nullptr, 'm'},
    {"auto-ending", no_argument, nullptr, 'a'},
    {"output", required_argument, nullptr, 'o'},
    {"drive", optional_argument, nullptr, kDrive},
    {"retries", required_argument, nullptr, kRetries},
    {"no-verify", no_argument, nullptr, kNoVerify},
    {"report", optional_argument, nullptr, kReport},
    {"dat", required_argument, nullptr, kDat},
    {"bag", required_argument, nullptr, kBag},
    {"bag-info", required_argument, nullptr, kBagInfo},
    {"list", no_argument, nullptr, kList},
    {"tracks", required_argument, nullptr, kTracks},
    {"items", required_argument, nullptr, kItems},
    {"split-chapters", no_argument, nullptr, kSplitChapters},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

std::optional<SectorSize> sectorSizeFor(const std::string& value) {
    if (value == "auto")
        return SectorSize::detect;
    if (value == "2352")
        return SectorSize::raw2352;
    if (value == "2336")
        return SectorSize::plain2336;
    return std::nullopt;
}

std::optional<int> countFrom(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

ParsedCli failure(std::string error) {
    return {std::nullopt, std::move(error)};
}

// A drive's runs go to the current folder, named after the drive: never next to /dev/sr0.
std::string defaultBaseFor(const std::string& input, bool drive) {
    if (drive)
        return utf8Text(utf8Path(input).filename());
    return pathWithoutExtension(input);
}

struct Words {
    std::optional<std::string> output;
    std::optional<std::string> drive; // "" for the default drive
    std::vector<std::string> paths;
};

// The base of an input's runs: -o (or the second word of INPUT OUTPUT) as the user meant it, a
// folder holding files named after the input.
std::string baseFor(const std::optional<std::string>& output, const std::string& input,
                    bool drive) {
    const std::string ownBase = defaultBaseFor(input, drive);
    return resolvedOutputBase(output.value_or(ownBase), ownBase);
}

bool namesFolder(const std::string& path) {
    std::error_code unknown;
    return (!path.empty() && path.back() == '/') ||
           std::filesystem::is_directory(utf8Path(path), unknown);
}

// Exactly two paths, the second a folder or no existing file: the first form's INPUT
// OUTPUT_BASE, or INPUT FOLDER. A name
// with an image's or sheet's extension is an input, there or not (a missing one fails as
// such); a path that can't be looked at (a symlink loop, a name too long) is no existing file,
// and the output made from it fails with the system's reason.
bool isInputAndBase(const Words& words) {
    if (words.output || words.paths.size() != 2 || namesScanInput(words.paths[1]))
        return false;
    if (namesFolder(words.paths[1]))
        return true;
    std::error_code unknown;
    return !std::filesystem::exists(utf8Path(words.paths[1]), unknown);
}

std::optional<std::string> inputsFrom(const Words& words, CliOptions& options) {
    if (words.drive) {
        if (!words.paths.empty())
            return "--drive takes no INPUT";
        // No drive on the machine leaves the path empty: the scan says so.
        const std::string device =
            words.drive->empty() ? defaultCdDrive().value_or("") : *words.drive;
        options.inputs.push_back({device, baseFor(words.output, device, true), true});
        return std::nullopt;
    }
    if (words.paths.empty())
        return "no input file given";
    if (isInputAndBase(words)) {
        options.inputs.push_back(
            {words.paths[0], baseFor(words.paths[1], words.paths[0], false), false});
        return std::nullopt;
    }
    if (words.output && words.paths.size() > 1)
        return "-o takes one INPUT only";
    for (const std::string& path : words.paths) {
        const bool drive = isCdDrivePath(path);
        options.inputs.push_back({path, baseFor(words.output, path, drive), drive});
    }
    return std::nullopt;
}
} // namespace

ParsedCli parseCli(const std::vector<std::string>& args) {
    std::vector<std::string> words{"tarnwick-cli"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    CliOptions options;
    Words given;
    optind = 0; // a fresh parse each call
    opterr = 0; // our own messages
    const int argc = static_cast<int>(words.size());
    for (int c; (c = getopt_long(argc, argv.data(), ":m:ao:hV", kOptions, nullptr)) != -1;) {
        const std::string value = optarg ? optarg : "";
        switch (c) {
        case 'm': {
            const auto size = sectorSizeFor(value);
            if (!size)
                return failure("unknown method '" + value + "': use auto, 2352 or 2336");
            options.settings.sectorSize = *size;
            break;
        }
        case 'a':
            options.settings.autoEnding = true;
            break;
        case 'o':
            given.output = value;
            break;
        case kDrive:
            given.drive = value;
            break;
        case kRetries: {
            const auto retries = countFrom(value);
            if (!retries)
                return failure("--retries needs a count: 0 or more");
            options.settings.retries = *retries;
            break;
        }
        case kNoVerify:
            options.settings.verifySectors = false;
            break;
        case kReport:
            options.report = true;
            if (optarg)
                options.reportFile = value;
            break;
        case kDat:
            if (value.empty())
                return failure("--dat= needs a FILE");
            options.datFile = value;
            break;
        case kBag:
            if (value.empty())
                return failure("--bag= needs a DIR");
            options.bagDir = value;
            break;
        case kBagInfo: {
            // A label of a bag-info.txt line: no colon, no line break, no blank at its ends.
            const std::size_t equals = value.find('=');
            const std::string key = value.substr(0, equals);
            if (equals == std::string::npos || key.empty() ||
                key.find_first_of(":\r\n") != std::string::npos || key.front() == ' ' ||
                key.back() == ' ' || value.find_first_of("\r\n") != std::string::npos)
                return failure("--bag-info needs KEY=VALUE, the KEY without ':'");
            options.bagInfo.emplace_back(key, value.substr(equals + 1));
            break;
        }
        case kList:
            options.list = true;
            break;
        case kTracks:
        case kItems: {
            const auto selection = parseRunSelection(value);
            const char* name = c == kTracks ? "--tracks" : "--items";
            if (!selection)
                return failure(std::string(name) + " needs all, none, or numbers and ranges such " +
                               "as 1,3-5");
            (c == kTracks ? options.settings.tracks : options.settings.items) = *selection;
            break;
        }
        case kSplitChapters:
            options.settings.splitChapters = true;
            break;
        case 'h':
            options.help = true;
            return {options, {}};
        case 'V':
            options.version = true;
            return {options, {}};
        case ':':
            return failure(std::string(argv[static_cast<std::size_t>(optind) - 1]) +
                           " needs a value");
        default:
            return failure("unknown option '" +
                           std::string(argv[static_cast<std::size_t>(optind) - 1]) + "'");
        }
    }
    // getopt_long moved the options ahead of the paths in argv, not in words.
    given.paths.assign(argv.begin() + optind, argv.end() - 1);
    if (const auto error = inputsFrom(given, options))
        return failure(*error);
    if (options.reportFile && options.inputs.size() > 1)
        return failure("--report=FILE takes one INPUT only");
    if (options.reportFile && options.reportFile->empty())
        return failure("--report= needs a FILE");
    if (options.bagDir && (options.inputs.size() > 1 || given.output || options.reportFile))
        return failure("--bag takes one INPUT, and no -o or --report=FILE: the bag holds them");
    if (options.list && options.bagDir)
        return failure("--list writes no file: no --bag");
    if (!options.bagInfo.empty() && !options.bagDir)
        return failure("--bag-info needs --bag");
    if (options.bagDir) {
        // The outputs go under the bag's data/, named for the input; the report is a tag file.
        CliInput& input = options.inputs.front();
        const std::filesystem::path name = utf8Path(input.outputBase).filename();
        input.outputBase = bagPayloadFolder(*options.bagDir) + utf8Text(name);
        options.report = true;
        options.reportFile = *options.bagDir + "/" + kBagReportName;
    }
    return {options, {}};
}

} // namespace tarnwick
