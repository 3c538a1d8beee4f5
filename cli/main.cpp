// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// tarnwick-cli: the scan without a window, for batches and machines without a display.
#include "base/interrupt_signal.h"
#include "base/native_file.h"
#include "base/program_arguments.h"
#include "base/standard_streams.h"
#include "batch_summary.h"
#include "cli_options.h"
#include "contents_listing.h"
#include "report/bag_writer.h"
#include "report/known_dumps.h"
#include "report/report_file.h"
#include "report/scan_report.h"
#include "scan/disc_contents.h"
#include "scan/log_lines.h"
#include "scan/output_folder.h"
#include "scan/scan_input.h"
#include "scan/version.h"
#include "terminal_host.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

volatile std::sig_atomic_t interrupted = 0;

void onInterrupt() {
    interrupted = 1;
}

// Ctrl-C stops the scan; a reader of the log that went away (tarnwick-cli ... | head -1) makes
// the next log line fail with its reason instead of killing the process without a word.
void catchSignals() {
    tarnwick::catchInterrupts(onInterrupt);
}

// Ordered by how bad they are: a batch exits with the worst of its scans.
enum ExitCode {
    kFinished = 0,
    kNothingFound = 3,
    kCut = 4, // finished, but the input was cut: some files are incomplete or missing
    kFailed = 1,
    kUsageError = 2,
    kInterrupted = 130
};

int severity(int status) {
    switch (status) {
    case kFinished:
        return 0;
    case kNothingFound:
        return 1;
    case kCut:
        return 2;
    default:
        return 3;
    }
}

int exitCodeOf(const tarnwick::ScanOutcome& outcome) {
    if (outcome.failed() || outcome.declined())
        return kFailed;
    if (outcome.stopped())
        return kInterrupted;
    if (outcome.foundNothing())
        return kNothingFound;
    return outcome.cut() ? kCut : kFinished;
}

struct Scanned {
    int status = kFinished;
    tarnwick::ScanOutcome outcome;
    std::optional<std::string> summary = {}; // a listing's batch line
};

bool reportsToStdout(const tarnwick::CliOptions& options) {
    return options.reportFile == "-";
}

// Saves the report where it belongs, unless another input of the batch wrote that file; true
// when it was saved.
bool saveReportOf(const tarnwick::CliOptions& options, const tarnwick::CliInput& input,
                  const tarnwick::ScanRecord& record, const tarnwick::ScanOutcome& outcome,
                  tarnwick::BatchOutputs& batch) {
    using namespace tarnwick;
    const std::string path = options.reportFile.value_or(input.outputBase + "-report.json");
    if (const auto writer = batch.writerOf(path)) {
        std::fprintf(stderr, "tarnwick-cli: %s: not replacing %s, written from %s in this batch\n",
                     printablePath(input.path).c_str(), printablePath(path).c_str(),
                     printablePath(*writer).c_str());
        return false;
    }
    saveScanReport(path, record, outcome);
    batch.noteFile(input.path, path);
    return true;
}

std::vector<tarnwick::BagField> bagFieldsOf(const tarnwick::CliOptions& options) {
    std::vector<tarnwick::BagField> fields;
    for (const auto& [key, value] : options.bagInfo)
        fields.push_back({key, value});
    return fields;
}

// The bag's Bagging-Date, in UTC as the report's times are.
std::string today() {
    const auto day = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    const std::chrono::year_month_day date(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

// A bag goes into a new or empty folder, so that nothing in it is replaced and no stray file
// joins its payload.
bool prepareBag(const std::string& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir + "/data", error);
    if (!error && std::filesystem::is_empty(dir + "/data", error) &&
        std::distance(std::filesystem::directory_iterator(dir, error),
                      std::filesystem::directory_iterator()) == 1)
        return true;
    std::fprintf(stderr, "tarnwick-cli: %s: a bag goes into a new or empty folder\n",
                 tarnwick::printablePath(dir).c_str());
    return false;
}

// Writes the scan's report after it, whatever its end; a report that cannot be written fails
// the input.
int report(const tarnwick::CliOptions& options, const tarnwick::CliInput& input,
           tarnwick::ScanRecord record, const tarnwick::ScanOutcome& outcome,
           tarnwick::TerminalHost& host, tarnwick::BatchOutputs& batch) {
    using namespace tarnwick;
    record.ended = std::chrono::system_clock::now();
    // Ctrl-C still stops the whole batch when the report fails.
    const int failed = *record.exitStatus == kInterrupted ? kInterrupted : kFailed;
    try {
        if (reportsToStdout(options))
            writeReport(NativeFile::standardOutput(), "standard output",
                        reportDocument(record, outcome));
        else if (!saveReportOf(options, input, record, outcome, batch))
            return failed;
    } catch (const FileError& error) {
        host.tellFailure(error);
        return failed;
    }
    return *record.exitStatus;
}

// A look at an input that writes nothing: progress and Ctrl-C as a scan's, its log unshown.
class QuietHost : public tarnwick::ScanHost {
  public:
    explicit QuietHost(tarnwick::TerminalHost& host) : host_(host) {}
    void appendLog(const std::string&) override {}
    void setProgressMaximum(std::int64_t maximum) override { host_.setProgressMaximum(maximum); }
    tarnwick::RunState checkIn(const tarnwick::ScanProgress& progress) override {
        return host_.checkIn(progress);
    }
    tarnwick::RunState waitWhilePaused() override { return host_.waitWhilePaused(); }

  private:
    tarnwick::TerminalHost& host_;
};

// --list: the input's contents in the log, and no file written but the report.
Scanned listContents(const tarnwick::CliOptions& options, const tarnwick::CliInput& input,
                     tarnwick::ScanRecord record, tarnwick::TerminalHost& host,
                     tarnwick::BatchOutputs& batch) {
    using namespace tarnwick;
    record.request.settings.writeFiles = false;
    QuietHost quiet(host);
    DiscContents contents = describeInput(record.request, quiet);
    ScanOutcome& outcome = contents.outcome;
    outcome.log.clear();
    if (!outcome.failed() && !outcome.stopped())
        for (const std::string& line : contentsLines(contents)) {
            host.appendLog(line);
            outcome.log.push_back(line);
        }
    host.scanEnded(outcome);
    record.exitStatus = outcome.failed() || outcome.declined() ? kFailed
                        : outcome.stopped()                    ? kInterrupted
                        : contents.files.empty()               ? kNothingFound
                                                               : kFinished;
    const int status = options.report
                           ? report(options, input, std::move(record), outcome, host, batch)
                           : *record.exitStatus;
    return {.status = status,
            .outcome = std::move(outcome),
            .summary = listingSummaryLine(input.path, contents)};
}

// What is wrong with the tracks and items chosen: numbers the disc does not have. Found by a
// look that writes nothing, before the scan writes anything.
std::optional<std::string> choiceProblem(const tarnwick::ScanRequest& request,
                                         tarnwick::TerminalHost& host, bool& stopped) {
    using namespace tarnwick;
    const ScanSettings& settings = request.settings;
    if (settings.tracks.all() && settings.items.all())
        return std::nullopt;
    ScanRequest look = request;
    look.settings.tracks = {};
    look.settings.items = {};
    look.settings.splitChapters = false;
    look.settings.writeFiles = false;
    QuietHost quiet(host);
    const DiscContents contents = describeInput(look, quiet);
    stopped = contents.outcome.stopped();
    if (!contents.outcome.finished())
        return std::nullopt; // the scan tells what went wrong
    std::string problem;
    for (const RunKind kind : {RunKind::track, RunKind::item}) {
        const RunSelection& chosen = kind == RunKind::track ? settings.tracks : settings.items;
        const std::vector<unsigned> there = numbersOf(contents, kind);
        const std::vector<unsigned> absent = numbersNotIn(chosen, there);
        if (absent.empty())
            continue;
        const std::string what = kind == RunKind::track ? "track" : "item";
        problem += (problem.empty() ? "" : "; ") +
                   ("--" + what + "s=" + chosen.text + ": " + request.input + " has no " + what +
                    " " + numberListText(absent) + ", its " + what +
                    "s: " + (there.empty() ? "none" : numberListText(there)));
    }
    return problem.empty() ? std::nullopt : std::optional(problem);
}

Scanned scan(const tarnwick::CliOptions& options, const tarnwick::CliInput& input,
             tarnwick::BatchOutputs& batch, const tarnwick::KnownDumps* dumps) {
    using namespace tarnwick;
    if (input.drive && !readsCdDrivesHere()) {
        std::fprintf(stderr, "tarnwick-cli: Reading a drive is not supported in this build\n");
        return {.status = kFailed, .outcome = {}};
    }
    if (input.drive && input.path.empty()) {
        std::fprintf(stderr, "tarnwick-cli: No CD drive found\n");
        return {.status = kFailed, .outcome = {}};
    }
    // With the report on standard output, the log goes to standard error.
    const NativeFile log =
        reportsToStdout(options) ? NativeFile::standardError() : NativeFile::standardOutput();
    TerminalHost host(input, batch, interrupted, log, stderr,
                      NativeFile::standardError().isTerminal());
    // Nothing is read before the files can be written: the message names the folder. A missing
    // input is told as such by the scan.
    std::error_code unknown;
    const bool inputThere = std::filesystem::exists(input.path, unknown);
    // A listing writes nothing but its report, so it needs no folder without one.
    const bool writes = inputThere && (!options.list || options.report);
    if (const auto problem = writes ? outputFolderProblem(input.outputBase) : std::nullopt) {
        host.tellFailure(*problem);
        return {.status = kFailed, .outcome = {}};
    }
    ScanRecord record{
        .program = "tarnwick-cli",
        .request = {.input = input.path, .drive = input.drive, .settings = options.settings},
        .started = std::chrono::system_clock::now()};
    record.request.settings.outputBase = input.outputBase;
    record.request.settings.digestOutputs = options.report;
    record.request.settings.checksumInputs = options.report || dumps;
    record.request.settings.md5Outputs = options.bagDir.has_value();
    if (options.list)
        return listContents(options, input, std::move(record), host, batch);
    bool stopped = false;
    if (const auto problem = choiceProblem(record.request, host, stopped)) {
        host.scanEnded({});
        std::fprintf(stderr, "tarnwick-cli: %s\n", printablePath(*problem).c_str());
        return {.status = kUsageError, .outcome = {}};
    }
    if (stopped)
        return {.status = kInterrupted, .outcome = {}};
    ScanOutcome outcome = scanInput(record.request, host);
    // Only a scan that went through read every byte of its files.
    if (dumps && outcome.finished() && !outcome.input.checksums.empty()) {
        record.knownDump = dumps->check(outcome.input.checksums);
        const std::string line = dumpCheckLine(*record.knownDump);
        host.appendLog(line);
        outcome.log.push_back(line);
    }
    host.scanEnded(outcome);
    batch.note(input.path, outcome);
    record.exitStatus = exitCodeOf(outcome);
    const int status = options.report
                           ? report(options, input, std::move(record), outcome, host, batch)
                           : *record.exitStatus;
    // A cut input's bag is complete too: it holds every byte the input still had, and its
    // report names what the input lacked.
    if (options.bagDir && outcome.finished() &&
        (status == kFinished || status == kNothingFound || status == kCut)) {
        try {
            finishBag(*options.bagDir, outcome.files, bagFieldsOf(options), today());
        } catch (const FileError& error) {
            host.tellFailure(error);
            return {.status = kFailed, .outcome = std::move(outcome)};
        }
    }
    return {.status = status, .outcome = std::move(outcome)};
}

// After a batch of several inputs, what each one's scan wrote, so none is missed in a long log.
void summarizeBatch(const std::vector<std::string>& summaries) {
    if (summaries.size() < 2)
        return;
    for (const std::string& line : summaries)
        std::fprintf(stderr, "%s\n", line.c_str());
}

int run(int argc, char** argv) {
    using namespace tarnwick;
    const std::vector<std::string> arguments = programArguments(argc, argv);
    const ParsedCli parsed =
        parseCli({arguments.begin() + std::min<std::size_t>(1, arguments.size()), arguments.end()});
    if (!parsed.options) {
        std::fprintf(stderr, "tarnwick-cli: %s\nTry 'tarnwick-cli --help' for more information.\n",
                     printablePath(parsed.error).c_str());
        return kUsageError;
    }
    const CliOptions& options = *parsed.options;
    if (options.help) {
        std::fputs(kUsage, stdout);
        return kFinished;
    }
    if (options.version) {
        std::printf("tarnwick-cli %s\n", kVersion);
        return kFinished;
    }
    // A list of known dumps is read once for the batch, and a bad one stops it before any scan.
    std::optional<KnownDumps> dumps;
    if (options.datFile) {
        try {
            dumps = KnownDumps::read(*options.datFile);
        } catch (const DatError& error) {
            std::fprintf(stderr, "tarnwick-cli: %s\n",
                         tarnwick::printablePath(error.what()).c_str());
            return kUsageError;
        }
    }
    if (options.bagDir && !prepareBag(*options.bagDir))
        return kFailed;
    catchSignals();
    int worst = kFinished;
    BatchOutputs batch;
    std::vector<std::string> summaries;
    for (const CliInput& input : options.inputs) {
        const Scanned scanned = scan(options, input, batch, dumps ? &*dumps : nullptr);
        summaries.push_back(
            scanned.summary.value_or(batchSummaryLine(input.path, scanned.outcome)));
        if (scanned.status == kInterrupted) {
            summarizeBatch(summaries);
            return kInterrupted; // Ctrl-C stops the whole batch
        }
        if (severity(scanned.status) > severity(worst))
            worst = scanned.status;
    }
    summarizeBatch(summaries);
    return worst;
}

} // namespace

int main(int argc, char** argv) {
    tarnwick::prepareStandardStreams();
    // What the scans do not catch themselves is still told, not a core dump.
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tarnwick-cli: %s\n", tarnwick::printablePath(error.what()).c_str());
        return kFailed;
    }
}
