// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// What ffprobe, the field's own reader, says about an MPEG file: the figures the facts lines
// must agree with.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace tarnwick::testing {

using ProbeFields = std::map<std::string, std::string>;

struct Probe {
    std::vector<ProbeFields> streams;      // codec_type, codec_name, width, height, r_frame_rate,
                                           // start_time, duration, nb_read_frames,
                                           // sample_rate, channels, bit_rate
    std::vector<ProbeFields> videoPackets; // pts_time, dts_time, pos
    const ProbeFields* firstOf(const std::string& codecType) const;
};

// Runs ffprobe on path; throws std::runtime_error when it fails.
Probe probe(const std::string& path);

double number(const ProbeFields& fields, const std::string& key); // NaN when not a number

} // namespace tarnwick::testing
