// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the sheet fuzzer's seed corpus: cue sheets and TOC files as vcdimager, vcdxbuild,
// cdrdao and Windows rippers write them, and hostile ones, each with a small data file.
#include "image_builder.h"

#include <filesystem>
#include <string>

using namespace tarnwick;
using namespace tarnwick::testing;

namespace {
enum Mode : std::uint8_t { kCue = 0, kToc = 1, kAutoEnding = 2 };

void seed(const std::string& folder, const std::string& name, std::uint8_t mode,
          const std::string& sheet, const Bytes& image) {
    Bytes data{mode, static_cast<std::uint8_t>(sheet.size() & 0xFF),
               static_cast<std::uint8_t>(sheet.size() >> 8)};
    data.insert(data.end(), sheet.begin(), sheet.end());
    data.insert(data.end(), image.begin(), image.end());
    writeFile(folder + "/" + name, data);
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    const std::string folder = argv[1];
    std::filesystem::create_directories(folder);
    const SectorSpec plain{}, start{.start = true}, end{.end = true};
    const Bytes raw = buildImage(kLayouts[0], {plain, start, plain, end, plain, start, end});
    const Bytes form2 = buildImage(
        kLayouts[1], {start, plain, end, {.start = true, .track = 2}, {.track = 3}, end});
    const Bytes svcd = buildImage(
        kLayouts[0],
        {{.svcdStart = true}, plain, {.end = true, .endOfFile = true}, {.svcdStart = true}, end});

    seed(folder, "vcdimager.cue", kCue,
         "FILE \"disc.bin\" BINARY\n  TRACK 01 MODE2/2352\n    FLAGS DCP\n    INDEX 01 00:00:00\n"
         "  TRACK 02 MODE2/2352\n    INDEX 00 00:00:01\n    INDEX 01 00:00:03\n",
         raw);
    seed(folder, "windows.cue", kCue | kAutoEnding,
         "\xEF\xBB\xBF"
         "REM COMMENT \"ripped\"\r\nFILE \"C:\\VCD\\DISC.BIN\" BINARY\r\n"
         "  TRACK 01 MODE2/2352\r\n    INDEX 01 00:00:00\r\n",
         raw);
    seed(folder, "two-names.cue", kCue,
         "FILE \"disc.bin\" BINARY\nTRACK 01 MODE2/2352\nINDEX 01 00:00:00\n"
         "FILE \"./disc.bin\" BINARY\nTRACK 02 MODE2/2352\nINDEX 01 00:00:02\n"
         "FILE \"link.bin\" BINARY\nTRACK 03 MODE2/2352\nINDEX 01 00:00:04\n",
         raw);
    seed(folder, "mixed-modes.cue", kCue,
         "FILE \"disc.bin\" BINARY\nTRACK 01 MODE1/2048\nINDEX 01 00:00:00\n"
         "TRACK 02 AUDIO\nPREGAP 00:02:00\nINDEX 01 00:00:01\n"
         "TRACK 03 MODE2/2336\nINDEX 00 00:00:02\nINDEX 01 00:00:03\nPOSTGAP 00:02:00\n",
         form2);
    seed(folder, "form2.cue", kCue | kAutoEnding,
         "FILE disc.bin BINARY\nTRACK 1 CDI/2336\nINDEX 1 0:00:00\n", form2);
    seed(folder, "past-the-end.cue", kCue,
         "FILE \"disc.bin\" BINARY\nTRACK 01 MODE2/2352\nINDEX 01 50:00:00\n", raw);
    seed(folder, "names-itself.cue", kCue,
         "FILE \"disc.cue\" BINARY\nTRACK 01 MODE2/2352\nINDEX 01 00:00:00\n", raw);
    seed(folder, "malformed.cue", kCue,
         "FILE \"disc.bin\" BINARY\nTRACK 01 MODE2/2352\nINDEX 01 00:00:05\n"
         "TRACK 02 MODE2/2352\nINDEX 01 00:00:02\n",
         raw);
    seed(folder, "svcd.cue", kCue,
         "FILE \"disc.bin\" BINARY\nTRACK 01 MODE2/2352\nINDEX 01 00:00:00\n", svcd);

    seed(folder, "vcdxbuild.toc", kToc,
         "// CDRDAO TOC\nCD_ROM_XA\n\n// Track 1\nTRACK MODE2_RAW\n COPY\n DATAFILE \"disc.bin\" "
         "#0 00:00:02\n\n// Track 2\nTRACK MODE2_RAW\n DATAFILE \"disc.bin\" #4704\n START\n",
         raw);
    seed(folder, "overlap.toc", kToc | kAutoEnding,
         "CD_ROM_XA\nTRACK MODE2_RAW\nDATAFILE \"disc.bin\"\nTRACK MODE2_RAW\n"
         "DATAFILE \"DISC.BIN\" #2352\nTRACK MODE2\nDATAFILE \"link.bin\" #100 2336\n",
         raw);
    seed(folder, "cdrdao.toc", kToc,
         "CD_ROM_XA\nCATALOG \"0000000000000\"\nCD_TEXT {\n  LANGUAGE_MAP { 0 : EN }\n"
         "  LANGUAGE 0 { TITLE \"Holiday {1998} // \\\"part\\\" 1\" }\n}\n"
         "TRACK MODE1_RAW\nDATAFILE \"disc.bin\" 2352\nTRACK AUDIO\nTWO_CHANNEL_AUDIO\n"
         "SILENCE 00:02:00\nFILE \"disc.bin\" #2352 0 588\n"
         "TRACK MODE2_FORM_MIX\nPREGAP 00:00:01\nZERO MODE2 RW 00:00:01\n"
         "DATAFILE \"disc.bin\" #4704 0\nINDEX 00:00:01\n",
         form2);
    seed(folder, "past-the-end.toc", kToc,
         "CD_ROM_XA\nTRACK MODE2_RAW\nDATAFILE \"disc.bin\" #9000000 00:10:00\n", raw);
    seed(folder, "fifo.toc", kToc, "TRACK MODE2_RAW\nFIFO \"/tmp/pipe\" 2352\n", raw);
    return 0;
}
