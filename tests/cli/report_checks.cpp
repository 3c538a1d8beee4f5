// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The validator is Debian's python3-jsonschema and the digests sha256sum's: neither shares code
// with what writes the report.
#include "report_checks.h"

#include "child_process.h"
#include "scan/log_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace tarnwick::testing {

namespace {
// Paths to the interpreter, the validator script and the shipped schema come from the build as
// macros. expectValidReports runs the script under this interpreter, with the schema first and the
// reports after it.
const std::string kPython = TARNWICK_PYTHON3;
const std::string kValidator = TARNWICK_REPORT_VALIDATOR;
const std::string kSchema = TARNWICK_REPORT_SCHEMA;

// Returns the first 64 characters of sha256sum's output, which is the hex digest before the file
// name. The "--" stops a path that starts with a dash from being read as an option. A nonzero
// status fails the test, but the text is still returned, so the digest comparison in
// expectOutputsOnDisk fails as well.
std::string sha256sumOf(const std::string& path) {
    const Finished run = runToEnd("/usr/bin/sha256sum", {"--", path});
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out.substr(0, 64);
}

// A play time in seconds as the log gives it.
std::string playTimeOf(const Json& seconds) {
    // Multiplies the seconds by kClockHz and rounds to the nearest whole tick with llround, then
    // formats the ticks with playTimeText from the log-line helpers. A double taken from the
    // report can then be compared with the log as text.
    return playTimeText(PlayTime{std::llround(seconds.get<double>() * kClockHz)});
}

// Where the lines of a run start in the log: the Track (or Item) line followed by its Begin line.
std::size_t runAt(const std::vector<std::string>& log, const Json& run, bool item) {
    // The report keeps an item's number under "track" too; the item flag decides which heading
    // line that number becomes.
    const std::string track =
        item ? itemLine(run["track"].get<unsigned>()) : trackLine(run["track"].get<unsigned>());
    const std::string begin = beginLine(run["begin"].get<std::int64_t>());
    // Looks for the heading directly followed by the Begin line at the run's begin offset. Two
    // runs of one track number share a heading, so matching both lines tells them apart.
    for (std::size_t i = 0; i + 1 < log.size(); ++i)
        if (log[i] == track && log[i + 1] == begin)
            return i;
    // A result of log.size() means not found. factLinesOf then starts its loop past the end and
    // returns no lines.
    return log.size();
}

// Copied up to its end or to the end of a cut input, and closed: not cut short by a stop or
// failure.
bool closedRun(const Json& run) {
    // is_number guards against a null cutSectors, since get<std::int64_t>() on null throws. A run
    // with complete false and a null or zero cutSectors counts as unclosed.
    return run["complete"].get<bool>() ||
           (run["cutSectors"].is_number() && run["cutSectors"].get<std::int64_t>() > 0);
}

void expectRunInLog(const std::vector<std::string>& log, const Json& run, bool item = false) {
    const std::size_t at = runAt(log, run, item);
    ASSERT_LT(at, log.size()) << "no Track and Begin lines for " << run.dump();
    const Json& damaged = run["damagedSectors"];
    // An unclosed run has only its Track and Begin lines: the line after Begin, if there is one,
    // must not be an End line.
    if (!closedRun(run)) {
        EXPECT_TRUE(at + 2 == log.size() || log[at + 2].rfind("> MPEG data End", 0) != 0)
            << "a cut-short run has no End line";
        return;
    }
    ASSERT_LT(at + 2, log.size());
    EXPECT_EQ(log[at + 2], endLine(run["end"].get<std::int64_t>()));
    // Behind the End line, the run's facts and chapters lines, then its damage line.
    std::size_t damageAt = at + 3;
    while (damageAt < log.size() && log[damageAt].rfind("> ", 0) == 0 &&
           log[damageAt].rfind("> Damaged", 0) != 0)
        ++damageAt;
    const bool damageLogged = damageAt < log.size() && log[damageAt].rfind("> Damaged", 0) == 0;
    // empty() is true for an empty array and also for null, so either one means no damage line may
    // appear.
    if (damaged.empty()) {
        EXPECT_FALSE(damageLogged) << log[damageAt];
        return;
    }
    ASSERT_TRUE(damageLogged) << run.dump();
    // The report gives damage as ranges and the log gives one total. For example, ranges of 3 and
    // 1 sectors must show as 4, and the offset of the first range is the first damaged byte.
    std::int64_t damagedSectors = 0;
    for (const Json& range : damaged)
        damagedSectors += range["sectors"].get<std::int64_t>();
    // rfind(…, 0) == 0 is a starts-with test, because the line may go on with a play time.
    EXPECT_EQ(log[damageAt].rfind(
                  damageLine(damagedSectors, damaged.front()["offset"].get<std::int64_t>()), 0),
              0u)
        << log[damageAt];
    // The check works both ways: a null playTime means the line has no " into the run" part, and a
    // non-null playTime means it has one.
    EXPECT_EQ(damaged.front()["playTime"].is_null(),
              log[damageAt].find(" into the run") == std::string::npos)
        << "the first damaged sector's play time where the log gives one";
    if (!damaged.front()["playTime"].is_null()) {
        EXPECT_NE(log[damageAt].find(playTimeOf(damaged.front()["playTime"]) + " into the run"),
                  std::string::npos)
            << log[damageAt];
    }
}

// The lines behind a run's End line that tell what it holds: its facts and chapters.
std::vector<std::string> factLinesOf(const std::vector<std::string>& log, const Json& run,
                                     bool item) {
    std::vector<std::string> found;
    // Starts three lines past the heading, just behind the End line. It stops at the damage line
    // or at the first line without "> ", so facts of a later run are never collected.
    for (std::size_t at = runAt(log, run, item) + 3;
         at < log.size() && log[at].rfind("> ", 0) == 0 && log[at].rfind("> Damaged", 0) != 0; ++at)
        if (log[at].rfind("> Video: ", 0) == 0 || log[at].rfind("> Audio only", 0) == 0 ||
            log[at].rfind("> Chapters: ", 0) == 0)
            found.push_back(log[at]);
    return found;
}

// The facts line's audio part as the report's audio streams give it.
std::string audioPartOf(const Json& stream) {
    // Indexed by the report's layer number; entry 0 only pads the table so a layer of 1 to 3 needs
    // no offset.
    static const char* const kLayers[] = {"", "I", "II", "III"};
    std::string part;
    for (const Json& audio : stream["audio"]) {
        // Audio streams with a null version have no part in the facts line.
        if (audio["version"].is_null())
            continue;
        // The first stream opens the part with "; audio: " and each later one is joined with ", ".
        // Two streams A and B give "; audio: A, B".
        part += part.empty() ? "; audio: " : ", ";
        part +=
            audio["version"].get<std::string>() + " Layer " + kLayers[audio["layer"].get<int>()] +
            " " + std::to_string(audio["sampleRate"].get<int>()) + " Hz " +
            (audio["bitRate"].is_null() ? "free format"
                                        : std::to_string(audio["bitRate"].get<int>()) + " kb/s") +
            " " + audio["channels"].get<std::string>();
    }
    return part;
}

// A file's stream and chapters as its first run's lines give them.
void expectFactsInLog(const std::vector<std::string>& log, const Json& output) {
    const Json& stream = output["stream"];
    const std::string audio = audioPartOf(stream);
    const std::vector<std::string> lines =
        factLinesOf(log, output["runs"][0], output["kind"] == "item");
    std::vector<std::string> expected;
    const std::string kind = stream["kind"];
    if (kind == "video" || kind == "still") {
        const std::string codec = stream["codec"];
        // Only the character at index 5 of the codec name is placed after "MPEG-"; the rest of the
        // codec text is not compared.
        const std::string picture = "> Video: MPEG-" + codec.substr(5, 1) + " " +
                                    std::to_string(stream["width"].get<unsigned>()) + "x" +
                                    std::to_string(stream["height"].get<unsigned>()) + ", ";
        // For video the expected text stops at the comma after the size. Its frame rate is not
        // derived here, so the end of the line is checked separately below.
        expected.push_back(kind == "still" ? picture + "still" + audio : picture);
    } else if (kind == "audioOnly") {
        expected.push_back("> Audio only, " + playTimeOf(stream["playTime"]) + audio);
    }
    // A chapters line is expected only for two or more chapters; a single chapter gives no line.
    if (output["chapters"].size() > 1) {
        std::string chapters = "> Chapters:";
        const char* separator = " ";
        for (const Json& chapter : output["chapters"]) {
            chapters += separator + playTimeOf(chapter["playTime"]);
            separator = ", ";
        }
        expected.push_back(chapters);
    }
    ASSERT_EQ(lines.size(), expected.size()) << output.dump();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // For a video facts line, only its start and its ending " fps, <play time><audio>" are
        // compared.
        if (kind == "video" && i == 0) {
            EXPECT_EQ(lines[0].rfind(expected[0], 0), 0u) << lines[0];
            EXPECT_TRUE(lines[0].ends_with(" fps, " + playTimeOf(stream["playTime"]) + audio))
                << lines[0];
        } else {
            EXPECT_EQ(lines[i], expected[i]);
        }
    }
}
} // namespace

// A stream that fails to open still reaches the parser; the EXPECT only records the failure.
Json readReport(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << "no report at " << path;
    // With a null callback and exceptions off, bad JSON yields a discarded value instead of a
    // throw. That value becomes an empty object, so the caller's lookups find nulls rather than
    // aborting the test binary.
    Json report = Json::parse(in, nullptr, false);
    EXPECT_FALSE(report.is_discarded()) << path << " is no JSON";
    return report.is_discarded() ? Json::object() : report;
}

void expectValidReports(const std::vector<std::string>& paths) {
    // Every path goes to a single validator run, and the test passes only if that one run exits
    // with 0.
    std::vector<std::string> args{kValidator, kSchema};
    args.insert(args.end(), paths.begin(), paths.end());
    const Finished run = runToEnd(kPython, args);
    EXPECT_EQ(run.status, 0) << run.err;
}

void expectOutputsOnDisk(const Json& report, const std::vector<std::string>& files) {
    std::vector<std::string> listed;
    for (const Json& output : report["outputs"]) {
        const std::string path = output["path"];
        listed.push_back(path);
        // ASSERT returns from this function, so the size and digest of a path that does not exist
        // are never read.
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        EXPECT_EQ(output["size"].get<std::uintmax_t>(), std::filesystem::file_size(path)) << path;
        EXPECT_EQ(output["sha256"], sha256sumOf(path)) << path;
        // After a failed scan, only the size and digest are held to the file; the sum of the runs'
        // bytes is not.
        if (report["outcome"]["status"] == "failed")
            continue; // bytes queued for a write that failed are in no file
        std::int64_t bytes = 0;
        for (const Json& run : output["runs"])
            bytes += run["bytes"].get<std::int64_t>();
        EXPECT_EQ(bytes, output["size"].get<std::int64_t>()) << path;
    }
    // The comparison keeps order: the report's outputs must come in the same order as files.
    EXPECT_EQ(listed, files);
}

void expectRunsAgreeWithLog(const Json& report) {
    const std::vector<std::string> log = report["log"];
    std::size_t runs = 0;
    for (const Json& output : report["outputs"]) {
        for (const Json& run : output["runs"]) {
            expectRunInLog(log, run, output["kind"] == "item");
            // Unclosed runs are not counted here. The run named under unfinishedRun is counted
            // once below, so a run that is both listed in an output and named there adds one, not
            // two.
            runs += closedRun(run) ? 1 : 0;
        }
        if (!output["stream"].is_null())
            expectFactsInLog(log, output);
    }
    const Json& unfinished = report["outcome"]["unfinishedRun"];
    if (!unfinished.is_null()) {
        // The unfinished run is always looked up under a Track heading, never under an Item
        // heading.
        expectRunInLog(log, unfinished["run"]);
        ++runs;
    }
    // Each heading line, whether Track or Item, must match one counted run. For example, six
    // headings with one run stopped mid-copy need five closed runs plus the unfinished one.
    const auto tracks = std::ranges::count_if(log, [](const std::string& line) {
        return line.rfind("--- Track", 0) == 0 || line.rfind("--- Item", 0) == 0;
    });
    EXPECT_EQ(static_cast<std::size_t>(tracks), runs) << "every run in the log is in the report";
    // The Processing lines, in log order, must equal one setup line for each data file, in the
    // order the report lists them.
    std::vector<std::string> processing;
    std::ranges::copy_if(log, std::back_inserter(processing),
                         [](const std::string& line) { return line.rfind("Processing ", 0) == 0; });
    std::vector<std::string> dataFiles;
    for (const Json& file : report["input"]["dataFiles"])
        dataFiles.push_back(setupLine(file["path"], file["layout"].get<std::string>()));
    EXPECT_EQ(processing, dataFiles);
}

std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // Sorting makes the comparison independent of the order in which the directory is listed.
    std::ranges::sort(names);
    return names;
}

} // namespace tarnwick::testing
