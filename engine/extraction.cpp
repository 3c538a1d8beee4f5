// One loop over the sectors of an image: search for a start sector, copy until the run ends.
#include "extraction.h"

#include "file_error.h"
#include "log_lines.h"
#include "path_rules.h"
#include "payload_writer.h"
#include "sector_reader.h"

#include <optional>
#include <set>
#include <utility>

namespace tarnwick {

namespace {

enum class Outcome { found, inputEnded, stopped };

class ExtractionRun {
  public:
    ExtractionRun(const SectorLayout& layout, ExtractionHost& host)
        : layout_(layout), host_(host), inputPath_(host.inputPath()), input_(inputPath_, layout) {}

    void execute();

  private:
    bool readSector();
    bool stopRequested();
    Outcome search();
    Outcome copyRun();
    void stop();

    const SectorLayout& layout_;
    ExtractionHost& host_;
    const std::string inputPath_; // as typed, read once
    SectorReader input_;
    std::optional<PayloadWriter> output_;
    std::set<FileIdentity> outputsOfThisScan_;

    Sector sector_;                 // the sector most recently read
    std::int64_t sectorOffset_ = 0; // where it lies in the input
    std::int64_t position_ = 0;     // where the next read starts
    bool handOver_ = false;         // sector_ ended a run and opens the next search
};

void ExtractionRun::execute() {
    host_.setProgressMaximum(input_.size());
    host_.appendLog(setupLine(inputPath_, host_.methodLabel()));
    for (;;) {
        const Outcome searched = search();
        if (searched == Outcome::stopped)
            return stop();
        if (searched == Outcome::inputEnded)
            break;
        if (copyRun() == Outcome::stopped)
            return stop();
    }
    host_.appendLog(kFinishedLine);
}

// Reads the next whole sector; false when none is left.
bool ExtractionRun::readSector() {
    // Queued payloads point into the input's block: write them before it is read over.
    if (output_ && !input_.holds(position_))
        output_->flush();
    sector_ = input_.sectorAt(position_);
    if (sector_.empty())
        return false;
    sectorOffset_ = position_;
    position_ += static_cast<std::int64_t>(layout_.sectorSize);
    return true;
}

// Made after every read: progress, pending events, and the run state they may have changed.
bool ExtractionRun::stopRequested() {
    host_.setProgressPosition(position_);
    host_.processEvents();
    if (host_.runState() == rsPause) {
        if (output_)
            output_->flush(); // a paused scan leaves complete files behind
        while (host_.runState() == rsPause)
            host_.waitForEvent();
    }
    return host_.runState() == rsStop;
}

Outcome ExtractionRun::search() {
    for (;;) {
        // A sector that ended a run by its track number is looked at again here, not re-read.
        const bool reused = std::exchange(handOver_, false);
        if (!reused && !readSector())
            return Outcome::inputEnded;
        // A .DAT header is not a sector: the next read starts right behind its 44 bytes.
        const bool header = hasRiffHeader(layout_, sector_);
        if (header)
            position_ = sectorOffset_ + static_cast<std::int64_t>(kRiffHeaderSize);
        if (!reused && stopRequested())
            return Outcome::stopped;
        if (!header && hasStartTag(layout_, sector_))
            return Outcome::found;
    }
}

Outcome ExtractionRun::copyRun() {
    const std::uint8_t track = trackNumber(layout_, sector_);
    host_.appendLog(trackLine(track));
    host_.appendLog(beginLine(sectorOffset_));
    output_.emplace(outputName(host_.outputBase(), host_.singleOutput(), track), input_.identity(),
                    outputsOfThisScan_);
    const bool autoEnding = host_.autoEnding();
    output_->append(sector_.payload);
    std::int64_t end = position_;
    // The last sector read belongs to the run when the input ends; it was written already.
    while (readSector()) {
        if (stopRequested())
            return Outcome::stopped;
        const bool lastOfRun = hasEndTag(layout_, sector_);
        if (!lastOfRun && autoEnding && trackNumber(layout_, sector_) != track) {
            // Another track's sector is no part of this run; the next search looks at it first.
            handOver_ = true;
            end = sectorOffset_;
            break;
        }
        output_->append(sector_.payload);
        end = position_;
        if (lastOfRun)
            break;
    }
    output_->close();
    output_.reset();
    host_.appendLog(endLine(end));
    return Outcome::found;
}

void ExtractionRun::stop() {
    if (output_) {
        output_->close();
        output_.reset();
    }
    host_.stopNoticed();
}

} // namespace

void extract(const SectorLayout& layout, ExtractionHost& host) {
    try {
        ExtractionRun(layout, host).execute();
    } catch (const FileError& error) {
        host.reportFailure(error);
    }
}

} // namespace tarnwick
