// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Video CD and SVCD streams put one pack into every sector, so a reader that lost its way (a
// damaged sector, bytes that are no header) looks for the next pack only at a sector's first
// byte: a lost reader costs four compares a sector.
#include "mpeg/stream_facts_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tarnwick {

namespace {
constexpr std::uint8_t kPrivateStream1 = 0xBD; // an SVCD's subtitles

bool beginsWithPack(std::span<const std::uint8_t> payload) {
    return payload.size() >= 4 && payload[0] == 0x00 && payload[1] == 0x00 && payload[2] == 0x01 &&
           payload[3] == kPackCode;
}
} // namespace

StreamFactsReader::StreamFactsReader(std::span<const std::int64_t> entryPoints)
    : entryPoints_(entryPoints) {}

void StreamFactsReader::add(std::span<const std::uint8_t> payload, std::int64_t at) {
    reach(at);
    if (lost_) {
        if (!beginsWithPack(payload))
            return;
        lost_ = false;
    }
    for (std::size_t read = 0; read < payload.size() && !lost_;)
        read += step(payload.subspan(read), at);
}

void StreamFactsReader::addDamaged(std::int64_t at, bool continuesRange) {
    reach(at);
    if (!continuesRange)
        damageMarks_.push_back(openMark(at));
    loseTrack();
}

void StreamFactsReader::addNothing() {
    loseTrack();
}

// Entry points up to this sector open their marks; those before the run's first sector (in the
// empty sectors in front of a stream) open at it.
void StreamFactsReader::reach(std::int64_t at) {
    for (; nextEntry_ < entryPoints_.size() && entryPoints_[nextEntry_] <= at; ++nextEntry_)
        chapterMarks_.push_back(openMark(at));
}

std::size_t StreamFactsReader::openMark(std::int64_t at) {
    marks_.push_back({.at = at, .before = lastStamp_, .after = {}});
    return marks_.size() - 1;
}

std::size_t StreamFactsReader::step(std::span<const std::uint8_t> bytes, std::int64_t at) {
    if (skip_ > 0) {
        const std::size_t n = std::min(skip_, bytes.size());
        skip_ -= n;
        return n;
    }
    if (payloadLeft_ > 0) {
        const std::size_t n = std::min(payloadLeft_, bytes.size());
        readPayload(bytes.first(n));
        payloadLeft_ -= n;
        return n;
    }
    return readHeader(bytes, at);
}

// Reads the header at bytes[0], or the rest of one the previous sector cut; returns the bytes
// it took past what enter() counts as read already.
std::size_t StreamFactsReader::readHeader(std::span<const std::uint8_t> bytes, std::int64_t at) {
    if (carrySize_ == 0) {
        const SystemParse parsed = parseSystemUnit(bytes);
        if (parsed.status == ParseStatus::complete) {
            enter(parsed.unit, 0, at);
            return 0;
        }
        if (parsed.status == ParseStatus::invalid || bytes.size() >= carry_.size()) {
            loseTrack();
            return bytes.size();
        }
        std::copy(bytes.begin(), bytes.end(), carry_.begin());
        carrySize_ = bytes.size();
        carryAt_ = at;
        return bytes.size();
    }
    const std::size_t carried = carrySize_;
    const std::size_t take = std::min(carry_.size() - carried, bytes.size());
    std::copy_n(bytes.begin(), take, carry_.begin() + static_cast<std::ptrdiff_t>(carried));
    carrySize_ += take;
    const SystemParse parsed = parseSystemUnit(std::span(carry_.data(), carrySize_));
    if (parsed.status == ParseStatus::needMore && carrySize_ < carry_.size())
        return take;
    carrySize_ = 0;
    if (parsed.status != ParseStatus::complete) {
        loseTrack();
        return take;
    }
    enter(parsed.unit, carried, carryAt_);
    return 0;
}

// The unit whose header begins alreadyRead bytes before the current place.
void StreamFactsReader::enter(const SystemUnit& unit, std::size_t alreadyRead, std::int64_t at) {
    payloadOf_.reset();
    headerWanted_.reset();
    subtitleIdWanted_ = false;
    if (unit.kind == SystemUnit::Kind::packet) {
        const std::uint8_t id = unit.streamId;
        if (isAudioStream(id))
            noteAudioStream(id);
        subtitleIdWanted_ = id == kPrivateStream1;
        if (isVideoStream(id) && videoStream_.value_or(id) == id) {
            videoStream_ = id;
            payloadOf_ = video;
        } else if (isAudioStream(id) && audioStream_.value_or(id) == id) {
            audioStream_ = id;
            payloadOf_ = audio;
        }
        if (payloadOf_)
            takeStamps(*payloadOf_, unit, at);
    }
    skip_ = unit.payloadAt - std::min(alreadyRead, unit.payloadAt);
    payloadLeft_ = unit.length - unit.payloadAt;
}

void StreamFactsReader::takeStamps(Clock clock, const SystemUnit& unit, std::int64_t at) {
    if (!unit.pts)
        return;
    const Stamp stamp = clocks_[clock].add(*unit.pts, unit.dts, at);
    lastStamp_[clock] = stamp;
    for (std::size_t& waiting = waiting_[clock]; waiting < marks_.size(); ++waiting)
        marks_[waiting].after[clock] = stamp;
}

// At most 32 audio streams: a look among them is constant work a packet.
void StreamFactsReader::noteAudioStream(std::uint8_t id) {
    auto known = std::ranges::find(audioStreams_, id, &AudioStreamFacts::streamId);
    if (known == audioStreams_.end())
        known = audioStreams_.insert(known, {.streamId = id, .header = {}});
    if (!known->header)
        headerWanted_ = static_cast<std::size_t>(known - audioStreams_.begin());
}

// The first frame header in a packet of a stream not yet known; a packet begins with one, or
// with the rest of a frame before it.
void StreamFactsReader::readAudioHeader(std::span<const std::uint8_t> bytes) {
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const void* sync = std::memchr(bytes.data() + at, 0xFF, bytes.size() - at);
        if (!sync)
            return;
        at = static_cast<std::size_t>(static_cast<const std::uint8_t*>(sync) - bytes.data());
        if (auto header = parseAudioFrameHeader(bytes.subspan(at))) {
            audioStreams_[*headerWanted_].header = header;
            headerWanted_.reset();
            return;
        }
    }
}

void StreamFactsReader::readPayload(std::span<const std::uint8_t> bytes) {
    if (subtitleIdWanted_ && !bytes.empty()) {
        // An SVCD's subtitle packets begin with their sub-stream's number, 0 to 3.
        if (bytes[0] < 32)
            subtitleIds_ |= std::uint32_t{1} << bytes[0];
        subtitleIdWanted_ = false;
    }
    if (headerWanted_)
        readAudioHeader(bytes);
    if (payloadOf_ == video) {
        // Once the stream is settled and stamped, its time stamps tell the rest: most video
        // bytes are passed over unread.
        if (!video_.settled() || clocks_[video].empty())
            video_.add(bytes);
        return;
    }
    if (payloadOf_ != audio || audioFrameTicks_)
        return;
    // One frame header tells how long each frame plays; the first packets begin with one.
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const void* sync = std::memchr(bytes.data() + at, 0xFF, bytes.size() - at);
        if (!sync)
            return;
        at = static_cast<std::size_t>(static_cast<const std::uint8_t*>(sync) - bytes.data());
        audioFrameTicks_ = audioFrameTicks(bytes.subspan(at));
        if (audioFrameTicks_)
            return;
    }
}

void StreamFactsReader::loseTrack() {
    lost_ = true;
    skip_ = 0;
    payloadLeft_ = 0;
    payloadOf_.reset();
    headerWanted_.reset();
    subtitleIdWanted_ = false;
    carrySize_ = 0;
    video_.interrupt();
}

StreamFacts StreamFactsReader::facts() const {
    StreamFacts facts;
    facts.audio = audioStreams_;
    facts.subtitleStreams = std::popcount(subtitleIds_);
    const VideoFacts& shown = video_.facts();
    Clock clock = video;
    std::int64_t lastPlays = 0; // how long the last picture or audio frame plays
    if (shown.sequence && shown.pictures > 0) {
        facts.kind = shown.pictures == 1 ? StreamFacts::Kind::still : StreamFacts::Kind::video;
        facts.mpegVersion = shown.mpegVersion;
        facts.width = shown.sequence->width;
        facts.height = shown.sequence->height;
        facts.frameRate = shown.sequence->frameRate;
        lastPlays = pictureTicks(facts.frameRate);
        // Stamped video is counted only as far as telling a still from moving pictures.
        facts.pictures =
            clocks_[video].empty() ? shown.pictures : std::min<std::int64_t>(shown.pictures, 2);
        if (clocks_[video].empty())
            facts.playTime = PlayTime{facts.pictures * lastPlays};
    } else if (!videoStream_ && !clocks_[audio].empty()) {
        facts.kind = StreamFacts::Kind::audioOnly;
        clock = audio;
        lastPlays = audioFrameTicks_.value_or(0);
    } else {
        return facts;
    }
    const StampClock& stamps = clocks_[clock];
    if (stamps.empty())
        return facts;
    const std::int64_t start = stamps.earliest();
    facts.playTime = PlayTime{stamps.latest() - start + lastPlays};
    for (const std::size_t mark : damageMarks_)
        facts.damageAt.push_back(timeOf(marks_[mark], clock, true, start, facts.playTime));
    for (const std::size_t mark : chapterMarks_)
        if (const auto at = timeOf(marks_[mark], clock, false, start, facts.playTime))
            facts.chapters.push_back(*at);
    return facts;
}

// A chapter plays from the first picture (or audio frame) stamped at or after its sector. A
// damaged sector plays between the stamps around it, in proportion to its place between their
// packets, by decoding time, which grows with the place in the stream.
std::optional<PlayTime> StreamFactsReader::timeOf(const Mark& mark, Clock clock, bool interpolated,
                                                  std::int64_t start, PlayTime end) const {
    const std::optional<Stamp>& before = mark.before[clock];
    const std::optional<Stamp>& after = mark.after[clock];
    std::int64_t ticks = 0;
    if (!interpolated && (after || before)) {
        ticks = after ? after->presentation : before->presentation;
    } else if (interpolated && before && after && after->at > before->at) {
        const double share =
            static_cast<double>(mark.at - before->at) / static_cast<double>(after->at - before->at);
        ticks = before->decode + static_cast<std::int64_t>(
                                     share * static_cast<double>(after->decode - before->decode));
    } else if (interpolated && (after || before)) {
        ticks = after ? after->decode : before->decode;
    } else {
        return std::nullopt;
    }
    return PlayTime{std::clamp<std::int64_t>(ticks - start, 0, end.count())};
}

} // namespace tarnwick
