// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// ffprobe's compact output, one "key=value|key=value" line per stream or packet.
#include "ffprobe.h"

#include "child_process.h"
#include "text_lines.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace tarnwick::testing {

namespace {
// Splits each line at '|' into key=value pairs, cutting each pair at its first '='. Pieces without
// '=' are dropped, and a line with no pairs adds no record. For example,
// codec_type=video|width=352 gives codec_type→video and width→352.
std::vector<ProbeFields> records(const std::string& out) {
    std::vector<ProbeFields> found;
    for (const std::string& line : lines(out)) {
        ProbeFields fields;
        std::istringstream in(line);
        for (std::string pair; std::getline(in, pair, '|');)
            if (const auto equals = pair.find('='); equals != std::string::npos)
                fields[pair.substr(0, equals)] = pair.substr(equals + 1);
        if (!fields.empty())
            found.push_back(fields);
    }
    return found;
}

// Returns ffprobe's stdout; any nonzero exit throws, carrying ffprobe's stderr.
std::string run(const std::vector<std::string>& args) {
    const Finished done = runToEnd("/usr/bin/ffprobe", args);
    if (done.status != 0)
        throw std::runtime_error("ffprobe failed: " + done.err);
    return done.out;
}
} // namespace

// Returns the first stream whose codec_type equals codecType, or nullptr. The pointer points into
// streams, so it stays valid only while that vector is unchanged.
const ProbeFields* Probe::firstOf(const std::string& codecType) const {
    for (const ProbeFields& stream : streams)
        if (stream.count("codec_type") && stream.at("codec_type") == codecType)
            return &stream;
    return nullptr;
}

// Runs ffprobe twice. -count_frames makes it decode, so nb_read_frames gets filled, and
// compact=p=0 drops the section name so each line is bare key=value pairs. The second run lists
// packets of the first video stream only.
Probe probe(const std::string& path) {
    Probe result;
    result.streams =
        records(run({"-v", "error", "-count_frames", "-show_entries",
                     "stream=codec_type,codec_name,width,height,r_frame_rate,"
                     "start_time,duration,nb_read_frames,sample_rate,channels,bit_rate",
                     "-of", "compact=p=0", path}));
    result.videoPackets =
        records(run({"-v", "error", "-select_streams", "v:0", "-show_entries",
                     "packet=pts_time,dts_time,pos", "-of", "compact=p=0", path}));
    return result;
}

// A missing key, or a value such as N/A that stod rejects, gives NaN. stod reads only a leading
// number, so r_frame_rate 25/1 gives 25.
double number(const ProbeFields& fields, const std::string& key) {
    const auto found = fields.find(key);
    if (found == fields.end())
        return std::nan("");
    try {
        return std::stod(found->second);
    } catch (const std::exception&) {
        return std::nan("");
    }
}

} // namespace tarnwick::testing
