// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The report's keys in a fixed order (ordered_json keeps them as inserted); what is not known,
// such as a run's LSNs when no disc tables were read, is null rather than left out.
#include "report/scan_report.h"

#include "base/utf8_path.h"
#include "disc/sector_layout.h"
#include "report/report_file.h"
#include "scan/version.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <filesystem>

namespace tarnwick {

// The names the report gives the engine's enumerations; found by the JSON library through the
// enumerations' namespace.
NLOHMANN_JSON_SERIALIZE_ENUM(InputKind, {{InputKind::image, "image"},
                                         {InputKind::sheet, "sheet"},
                                         {InputKind::drive, "drive"}})
NLOHMANN_JSON_SERIALIZE_ENUM(SectorSize, {{SectorSize::detect, "auto"},
                                          {SectorSize::raw2352, "2352"},
                                          {SectorSize::plain2336, "2336"}})
NLOHMANN_JSON_SERIALIZE_ENUM(LayoutChoice, {{LayoutChoice::given, "given"},
                                            {LayoutChoice::detected, "detected"},
                                            {LayoutChoice::sheet, "sheet"},
                                            {LayoutChoice::drive, "drive"}})
NLOHMANN_JSON_SERIALIZE_ENUM(StreamFacts::Kind, {{StreamFacts::Kind::unknown, "unknown"},
                                                 {StreamFacts::Kind::video, "video"},
                                                 {StreamFacts::Kind::still, "still"},
                                                 {StreamFacts::Kind::audioOnly, "audioOnly"}})
NLOHMANN_JSON_SERIALIZE_ENUM(VideoCdKind, {{VideoCdKind::vcd10, "VCD 1.0"},
                                           {VideoCdKind::vcd11, "VCD 1.1"},
                                           {VideoCdKind::vcd20, "VCD 2.0"},
                                           {VideoCdKind::svcd, "SVCD"},
                                           {VideoCdKind::hqvcd, "HQ-VCD"}})

namespace {

using Json = nlohmann::ordered_json;

// The format's own version: raised when a key changes meaning or goes.
constexpr int kReportFormatVersion = 2;

// UTC with milliseconds, as ISO 8601: 2026-12-15T10:02:03.123Z.
std::string isoTime(std::chrono::system_clock::time_point at) {
    using namespace std::chrono;
    // Worked out from the calendar, not gmtime_r(), which Windows lacks.
    const auto sinceEpoch = duration_cast<milliseconds>(at.time_since_epoch());
    const sys_days day = floor<days>(sys_time<milliseconds>(sinceEpoch));
    const year_month_day date(day);
    const hh_mm_ss time(sinceEpoch - day.time_since_epoch());
    char text[40];
    std::snprintf(
        text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
        static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
        static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count()));
    return text;
}

Json programPart(const ScanRecord& record) {
    return {{"name", record.program}, {"version", kVersion}};
}

Json optionsPart(const ScanRecord& record) {
    const ScanSettings& settings = record.request.settings;
    return {{"method", settings.sectorSize},           {"autoEnding", settings.autoEnding},
            {"verifySectors", settings.verifySectors}, {"retries", settings.retries},
            {"tracks", settings.tracks.text},          {"items", settings.items.text},
            {"splitChapters", settings.splitChapters}, {"listOnly", !settings.writeFiles}};
}

// A file's checksums when the scan took them, else null.
Json checksumsPart(const ScanOutcome& outcome, const std::string& path) {
    for (const InputChecksums& file : outcome.input.checksums)
        if (file.path == path)
            return {{"sha256", file.sums.sha256},
                    {"sha1", file.sums.sha1},
                    {"md5", file.sums.md5},
                    {"crc32", file.sums.crc32}};
    return nullptr;
}

Json dataFilePart(const ScannedFile& file, const ScanOutcome& outcome) {
    Json part = {{"path", file.path},          {"size", file.size},
                 {"begin", file.begin},        {"end", file.end},
                 {"layout", file.methodLabel}, {"layoutChosen", file.layoutChoice}};
    part["checksums"] = checksumsPart(outcome, file.path);
    return part;
}

Json nullable(const std::optional<std::int64_t>& value) {
    return value ? Json(*value) : Json(nullptr);
}

Json inputPart(const ScanRecord& record, const ScanOutcome& outcome) {
    const std::string& given = record.request.input;
    std::error_code error;
    const std::filesystem::path resolved =
        std::filesystem::weakly_canonical(utf8Path(given), error);
    Json dataFiles = Json::array();
    for (const ScannedFile& file : outcome.input.dataFiles)
        dataFiles.push_back(dataFilePart(file, outcome));
    return {{"given", given},
            {"resolved", error ? Json(nullptr) : Json(utf8Text(resolved))},
            {"kind", outcome.input.kind},
            {"size", nullable(outcome.input.size)},
            {"checksums", checksumsPart(outcome, given)},
            {"dataFiles", std::move(dataFiles)}};
}

// Seconds from the stream's start.
double secondsOf(PlayTime time) {
    return std::chrono::duration<double>(time).count();
}

// An MPEG audio stream as its first frame header tells it; nulls where none was read.
Json audioStreamPart(const AudioStreamFacts& stream) {
    Json part = {{"streamId", stream.streamId}, {"version", nullptr}, {"layer", nullptr},
                 {"sampleRate", nullptr},       {"bitRate", nullptr}, {"channels", nullptr}};
    if (const std::optional<AudioFrameHeader>& header = stream.header) {
        part["version"] = versionLabel(header->version);
        part["layer"] = header->layer;
        part["sampleRate"] = header->sampleRate;
        part["bitRate"] = header->bitRate > 0 ? Json(header->bitRate) : Json(nullptr);
        part["channels"] = channelsLabel(header->channels);
    }
    return part;
}

Json audioPart(const StreamFacts& facts) {
    Json streams = Json::array();
    for (const AudioStreamFacts& stream : facts.audio)
        streams.push_back(audioStreamPart(stream));
    return streams;
}

// What the run's headers tell; known only for a run copied to its end.
Json streamPart(const StreamFacts& facts) {
    const bool pictures =
        facts.kind == StreamFacts::Kind::video || facts.kind == StreamFacts::Kind::still;
    const auto count = [&](auto value) { return pictures ? Json(value) : Json(nullptr); };
    Json part;
    part["kind"] = facts.kind;
    part["codec"] =
        pictures ? Json("MPEG-" + std::to_string(facts.mpegVersion) + " video") : Json(nullptr);
    part["width"] = count(facts.width);
    part["height"] = count(facts.height);
    part["frameRate"] =
        pictures && facts.frameRate.denominator > 0
            ? Json(static_cast<double>(facts.frameRate.numerator) / facts.frameRate.denominator)
            : Json(nullptr);
    part["pictures"] = nullptr; // the reader stops counting once the stream is known
    part["playTime"] =
        facts.kind == StreamFacts::Kind::unknown ? Json(nullptr) : Json(secondsOf(facts.playTime));
    part["still"] = facts.kind == StreamFacts::Kind::still;
    part["audio"] = audioPart(facts);
    part["subtitleStreams"] = facts.subtitleStreams;
    return part;
}

// Where each entry point inside the run plays, and its LSN where the disc's ENTRIES table gave
// the run's entry points.
Json chaptersPart(const RunSummary& run) {
    const std::vector<PlayTime>& times = run.facts.chapters;
    const bool lsnsKnown = run.entryLsns.size() == times.size();
    Json chapters = Json::array();
    for (std::size_t i = 0; i < times.size(); ++i)
        chapters.push_back({{"number", i + 1},
                            {"lsn", lsnsKnown ? Json(run.entryLsns[i]) : Json(nullptr)},
                            {"playTime", secondsOf(times[i])}});
    return chapters;
}

// A drive's sectors in the run that read sound only when read again; null for a file, which
// is read once.
Json recoveredPart(const RunSummary& run, const std::optional<DriveReads>& drive) {
    if (!drive)
        return nullptr;
    Json recovered = Json::array();
    for (const std::int64_t offset : drive->recoveredAt)
        if (offset >= run.begin && offset < run.end)
            recovered.push_back(offset);
    return recovered;
}

// Each range of neighbouring damaged sectors; where its first plays is known in a run copied
// to its end, when time stamps lie around it.
Json damagePart(const RunSummary& run, bool complete) {
    const std::vector<std::optional<PlayTime>>& times = run.facts.damageAt;
    Json damaged = Json::array();
    for (std::size_t i = 0; i < run.damage.size(); ++i) {
        const bool known = complete && i < times.size() && times[i];
        damaged.push_back({{"offset", run.damage[i].offset},
                           {"sectors", run.damage[i].sectors},
                           {"playTime", known ? Json(secondsOf(*times[i])) : Json(nullptr)}});
    }
    return damaged;
}

Json runPart(const RunSummary& run, bool complete, const std::optional<DriveReads>& drive) {
    Json part;
    part["track"] = run.number;
    part["input"] = run.input;
    part["begin"] = run.begin;
    part["end"] = run.end;
    part["firstLsn"] = nullable(run.firstLsn);
    part["lastLsn"] =
        run.firstLsn && run.sectors > 0 ? Json(*run.firstLsn + run.sectors - 1) : Json(nullptr);
    part["sectors"] = run.sectors;
    part["cutSectors"] = nullable(run.cutSectors);
    part["bytes"] = run.bytes();
    // A run the input ends inside was copied as far as the input goes, yet lacks its end.
    part["complete"] = complete && run.cutSectors.value_or(0) == 0;
    part["damagedSectors"] = damagePart(run, complete);
    part["recoveredSectors"] = recoveredPart(run, drive);
    return part;
}

// A listing copies no run, and found nothing only when its exit status says so.
bool foundNothing(const ScanRecord& record, const ScanOutcome& outcome) {
    return record.request.settings.writeFiles ? outcome.foundNothing()
                                              : outcome.finished() && record.exitStatus == 3;
}

const char* statusOf(const ScanRecord& record, const ScanOutcome& outcome) {
    if (outcome.failed())
        return "failed";
    if (outcome.stopped())
        return "stopped";
    if (outcome.declined())
        return "declined";
    return foundNothing(record, outcome) ? "nothingFound" : "finished";
}

const char* reasonOf(MissingReason reason) {
    switch (reason) {
    case MissingReason::outsideInput:
        return "outsideInput";
    case MissingReason::setAside:
        return "setAside";
    case MissingReason::notSelected:
        break;
    }
    return "notSelected";
}

Json outcomePart(const ScanRecord& record, const ScanOutcome& outcome) {
    Json message = nullptr;
    if (outcome.failure)
        message = std::string(kFileErrorMessage) + ": " + outcome.failure->what();
    else if (foundNothing(record, outcome))
        message = outcome.nothingFoundReason;
    else if (outcome.keptFile)
        message = "not replacing " + *outcome.keptFile;
    Json unfinished = nullptr;
    if (outcome.unfinishedRun)
        unfinished = {{"output", outcome.unfinishedRun->output},
                      {"run", runPart(*outcome.unfinishedRun, false, outcome.drive)}};
    Json missing = Json::array();
    for (const MissingRun& run : outcome.missing)
        missing.push_back({{"kind", run.kind == RunKind::item ? "item" : "track"},
                           {"number", run.number},
                           {"reason", reasonOf(run.reason)}});
    return {{"status", statusOf(record, outcome)},
            {"message", std::move(message)},
            {"exitStatus", record.exitStatus ? Json(*record.exitStatus) : Json(nullptr)},
            {"unfinishedRun", std::move(unfinished)},
            {"missing", std::move(missing)}};
}

const char* sourceOf(const DiscSummary& disc) {
    if (disc.itemsFrom != disc.tracksFrom)
        return "tablesAndSectorFields";
    return disc.itemsFrom == PlanSource::tables ? "tables" : "sectorFields";
}

// The tables that were read intact: a lost one is why the sectors' fields were followed.
Json tablesRead(const DiscSummary& disc) {
    Json tables = Json::array();
    if (disc.tables.info)
        tables.push_back("INFO");
    if (disc.tables.entriesRead())
        tables.push_back("ENTRIES");
    if (disc.tables.directoryRead())
        tables.push_back("directory");
    return tables;
}

const char* tableName(DiscTable table) {
    switch (table) {
    case DiscTable::info:
        return "INFO";
    case DiscTable::entries:
        return "ENTRIES";
    case DiscTable::directory:
        break;
    }
    return "directory";
}

// Each table whose runs the scan did not follow: what contradicted it and what placed them.
Json setAsidePart(const DiscSummary& disc) {
    Json tables = Json::array();
    for (const SetAsideTable& table : disc.setAside)
        tables.push_back(
            {{"table", tableName(table.table)},
             {"runs", table.kind == RunKind::item ? "items" : "tracks"},
             {"disagreesWith", table.against ? tableName(*table.against) : "sectors"},
             {"runsFrom", table.replacedBy ? tableName(*table.replacedBy) : "sectorFields"}});
    return tables;
}

Json nullableText(const std::optional<std::string>& text) {
    return text && !text->empty() ? Json(*text) : Json(nullptr);
}

Json discPart(const ScanOutcome& outcome) {
    if (!outcome.disc)
        return nullptr;
    const DiscSummary& disc = *outcome.disc;
    const std::optional<InfoHeader>& info = disc.tables.info;
    const auto fromInfo = [&](auto field) { return info ? Json((*info).*field) : Json(nullptr); };
    const std::optional<VideoCdKind> kind = disc.tables.kind();
    const auto& entries = disc.tables.entries;
    return {{"kind", kind ? Json(*kind) : Json(nullptr)},
            {"albumId", info ? nullableText(info->albumId) : Json(nullptr)},
            {"volumeId", nullableText(disc.tables.volumeId)},
            {"volumeNumber", fromInfo(&InfoHeader::volumeNumber)},
            {"volumeCount", fromInfo(&InfoHeader::volumeCount)},
            {"items", disc.items},
            {"tracks", disc.tracks},
            {"entryPoints", entries ? Json(entries->size()) : Json(nullptr)},
            {"source", sourceOf(disc)},
            {"tablesRead", tablesRead(disc)},
            {"setAside", setAsidePart(disc)}};
}

Json drivePart(const ScanOutcome& outcome) {
    if (!outcome.drive)
        return nullptr;
    return {{"recovered", outcome.drive->recovered}, {"stillDamaged", outcome.drive->damaged}};
}

// The file and every run that went to it, in the order copied, the one cut short last.
Json outputPart(const OutputFile& file, const ScanOutcome& outcome) {
    const bool copied = file.copiedToEnd();
    // A file the input ends inside holds each run as far as the input goes, yet lacks an end.
    const bool complete = file.ending == FileEnding::complete;
    Json runs = Json::array();
    for (const std::size_t index : file.runs)
        runs.push_back(runPart(outcome.runs.at(index), true, outcome.drive));
    if (!copied && outcome.unfinishedRun)
        runs.push_back(runPart(*outcome.unfinishedRun, false, outcome.drive));
    const bool named = !runs.empty();
    const RunSummary* first = outcome.firstRunOf(file);
    return {{"path", file.path},
            {"kind", file.kind == RunKind::item ? "item"
                     : file.chapter > 0         ? "chapter"
                                                : "track"},
            {"number", named ? Json(file.number) : Json(nullptr)},
            {"chapter", file.chapter > 0 ? Json(file.chapter) : Json(nullptr)},
            {"size", file.size},
            {"sha256", file.sha256 ? Json(*file.sha256) : Json(nullptr)},
            {"complete", complete},
            {"runs", std::move(runs)},
            {"damagedSectorCount", outcome.damagedSectorsIn(file)},
            {"stream", copied && first ? streamPart(first->facts) : Json(nullptr)},
            {"chapters", copied && first ? chaptersPart(*first) : Json(nullptr)}};
}

// One entry per file written, a cut-short run included with its file.
Json outputsPart(const ScanOutcome& outcome) {
    Json outputs = Json::array();
    for (const OutputFile& file : outcome.files)
        outputs.push_back(outputPart(file, outcome));
    return outputs;
}

Json knownDumpPart(const ScanRecord& record) {
    if (!record.knownDump)
        return nullptr;
    const DumpCheck& check = *record.knownDump;
    return {{"dat", check.dat},
            {"known", check.knownAs.has_value()},
            {"name", check.knownAs ? Json(*check.knownAs) : Json(nullptr)},
            {"filesMatched", check.filesMatched},
            {"closest", check.closest ? Json(*check.closest) : Json(nullptr)},
            {"differing", check.differing},
            {"unmatched", check.unmatched}};
}
} // namespace

std::string reportDocument(const ScanRecord& record, const ScanOutcome& outcome) {
    const Json report = {{"reportFormat", kReportFormatVersion},
                         {"program", programPart(record)},
                         {"options", optionsPart(record)},
                         {"input", inputPart(record, outcome)},
                         {"started", isoTime(record.started)},
                         {"ended", isoTime(record.ended)},
                         {"outcome", outcomePart(record, outcome)},
                         {"disc", discPart(outcome)},
                         {"drive", drivePart(outcome)},
                         {"outputs", outputsPart(outcome)},
                         {"knownDump", knownDumpPart(record)},
                         {"log", outcome.log}};
    // Bytes that are no UTF-8 (a path in another encoding) are replaced, not a failure.
    return report.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::vector<std::string> filesOfScan(const ScanRecord& record, const ScanOutcome& outcome) {
    std::vector<std::string> files{record.request.input};
    for (const ScannedFile& file : outcome.input.dataFiles)
        files.push_back(file.path);
    for (const OutputFile& file : outcome.files)
        files.push_back(file.path);
    return files;
}

void saveScanReport(const std::string& path, const ScanRecord& record, const ScanOutcome& outcome) {
    saveReport(path, reportDocument(record, outcome), filesOfScan(record, outcome));
}

} // namespace tarnwick
