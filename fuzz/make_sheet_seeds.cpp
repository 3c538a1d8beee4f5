// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the sheet fuzzer's seed corpus: cue sheets and TOC files as vcdimager, vcdxbuild,
// cdrdao and Windows rippers write them, and hostile ones, each with a small data file.
#include "fuzz_support.h"
#include "image_builder.h"

#include <string>

using namespace tarnwick;
using namespace tarnwick::testing;

namespace {
// The modes are bits: bit 0 chooses between a cue sheet and a TOC, and kAutoEnding can be OR'd
// onto either.
enum Mode : std::uint8_t { kCue = 0, kToc = 1, kAutoEnding = 2 };

// One seed: the mode byte, then the sheet's length, the sheet and its data file.
struct SheetSeed {
    const char* name;
    std::uint8_t mode;
    const char* sheet;
    // This is a reference, so a SheetSeed must not outlive the image it names. Here every seed
    // lives in writeSeeds beside raw, form2 and svcd.
    const Bytes& image;
};

void writeSeed(const std::string& folder, const SheetSeed& seed) {
    // The sheet is copied from a C string, so it ends at its first NUL.
    const std::string sheet = seed.sheet;
    // The length is two little-endian bytes: a 120-byte sheet is written as 0x78 0x00. Sheets
    // longer than 65535 bytes would have their length cut.
    Bytes data{seed.mode, static_cast<std::uint8_t>(sheet.size() & 0xFF),
               static_cast<std::uint8_t>(sheet.size() >> 8)};
    data.insert(data.end(), sheet.begin(), sheet.end());
    data.insert(data.end(), seed.image.begin(), seed.image.end());
    writeFile(folder + "/" + seed.name, data);
}

void writeSeeds(const std::string& folder) {
    const SectorShape plain{}, start{.start = true}, end{.end = true};
    // raw holds seven 2352-byte sectors with two runs, form2 holds six 2336-byte sectors spread
    // over tracks 1 to 3, and svcd holds two runs that open with SVCD start sectors.
    const Bytes raw = buildImage(kLayout2352, {plain, start, plain, end, plain, start, end});
    const Bytes form2 = buildImage(
        kLayout2336, {start, plain, end, {.start = true, .track = 2}, {.track = 3}, end});
    const Bytes svcd = buildImage(
        kLayout2352,
        {{.svcdStart = true}, plain, {.end = true, .endOfFile = true}, {.svcdStart = true}, end});

    // The offsets such as #2352 and #4704 fall on whole 2352-byte sectors of raw, one and two
    // sectors in. The Windows sheet opens with a UTF-8 byte order mark and uses CRLF line ends.
    // The hostile sheets point past the image, name the sheet itself, have indexes that go
    // backwards, name a FIFO, or name one data file under different spellings.
    const SheetSeed seeds[] = {
        {"vcdimager.cue", kCue,
         "FILE \"disc.bin\" BINARY\n  TRACK 01 MODE2/2352\n    FLAGS DCP\n    INDEX 01 00:00:00\n"
         "  TRACK 02 MODE2/2352\n    INDEX 00 00:00:01\n    INDEX 01 00:00:03\n",
         raw},
        {"windows.cue", kCue | kAutoEnding,
         "\xEF\xBB\xBF"
         "REM COMMENT \"ripped\"\r\nFILE \"C:\\VCD\\DISC.BIN\" BINARY\r\n"
         "  TRACK 01 MODE2/2352\r\n    INDEX 01 00:00:00\r\n",
         raw},
        {"two-names.cue", kCue,
         "FILE \"disc.bin\" BINARY\nTRACK 01 MODE2/2352\nINDEX 01 00:00:00\n"
         "FILE \"./disc.bin\" BINARY\nTRACK 02 MODE2/2352\nINDEX 01 00:00:02\n"
         "FILE \"link.bin\" BINARY\nTRACK 03 MODE2/2352\nINDEX 01 00:00:04\n",
         raw},
        {"mixed-modes.cue", kCue,
         "FILE \"disc.bin\" BINARY\nTRACK 01 MODE1/2048\nINDEX 01 00:00:00\n"
         "TRACK 02 AUDIO\nPREGAP 00:02:00\nINDEX 01 00:00:01\n"
         "TRACK 03 MODE2/2336\nINDEX 00 00:00:02\nINDEX 01 00:00:03\nPOSTGAP 00:02:00\n",
         form2},
        {"form2.cue", kCue | kAutoEnding,
         "FILE disc.bin BINARY\nTRACK 1 CDI/2336\nINDEX 1 0:00:00\n", form2},
        {"past-the-end.cue", kCue,
         "FILE \"disc.bin\" BINARY\nTRACK 01 MODE2/2352\nINDEX 01 50:00:00\n", raw},
        {"names-itself.cue", kCue,
         "FILE \"disc.cue\" BINARY\nTRACK 01 MODE2/2352\nINDEX 01 00:00:00\n", raw},
        {"malformed.cue", kCue,
         "FILE \"disc.bin\" BINARY\nTRACK 01 MODE2/2352\nINDEX 01 00:00:05\n"
         "TRACK 02 MODE2/2352\nINDEX 01 00:00:02\n",
         raw},
        {"svcd.cue", kCue, "FILE \"disc.bin\" BINARY\nTRACK 01 MODE2/2352\nINDEX 01 00:00:00\n",
         svcd},
        {"vcdxbuild.toc", kToc,
         "// CDRDAO TOC\nCD_ROM_XA\n\n// Track 1\nTRACK MODE2_RAW\n COPY\n DATAFILE \"disc.bin\" "
         "#0 00:00:02\n\n// Track 2\nTRACK MODE2_RAW\n DATAFILE \"disc.bin\" #4704\n START\n",
         raw},
        {"overlap.toc", kToc | kAutoEnding,
         "CD_ROM_XA\nTRACK MODE2_RAW\nDATAFILE \"disc.bin\"\nTRACK MODE2_RAW\n"
         "DATAFILE \"DISC.BIN\" #2352\nTRACK MODE2\nDATAFILE \"link.bin\" #100 2336\n",
         raw},
        {"cdrdao.toc", kToc,
         "CD_ROM_XA\nCATALOG \"0000000000000\"\nCD_TEXT {\n  LANGUAGE_MAP { 0 : EN }\n"
         "  LANGUAGE 0 { TITLE \"Holiday {1998} // \\\"part\\\" 1\" }\n}\n"
         "TRACK MODE1_RAW\nDATAFILE \"disc.bin\" 2352\nTRACK AUDIO\nTWO_CHANNEL_AUDIO\n"
         "SILENCE 00:02:00\nFILE \"disc.bin\" #2352 0 588\n"
         "TRACK MODE2_FORM_MIX\nPREGAP 00:00:01\nZERO MODE2 RW 00:00:01\n"
         "DATAFILE \"disc.bin\" #4704 0\nINDEX 00:00:01\n",
         form2},
        {"past-the-end.toc", kToc,
         "CD_ROM_XA\nTRACK MODE2_RAW\nDATAFILE \"disc.bin\" #9000000 00:10:00\n", raw},
        {"fifo.toc", kToc, "TRACK MODE2_RAW\nFIFO \"/tmp/pipe\" 2352\n", raw},
    };
    // Each seed becomes its own file under its name, so a repeated name would overwrite the
    // earlier seed. Every name here is distinct.
    for (const SheetSeed& seed : seeds)
        writeSeed(folder, seed);
}
} // namespace

int main(int argc, char** argv) {
    return fuzz::makeSeeds(argc, argv, writeSeeds);
}
