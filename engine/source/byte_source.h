// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Where a scan's bytes come from: an image file, or a disc in a drive read as a 2336-byte image.
#pragma once

#include "base/file_identity.h"
#include "base/io_slice.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tarnwick {

class ByteSource {
  public:
    virtual ~ByteSource() = default;

    // What the log and failure messages call the input.
    virtual const std::string& name() const = 0;
    // Bytes that may be read, taken once when the source opened.
    virtual std::int64_t size() const = 0;
    // Which file this is, so that no output is ever written over the input.
    virtual FileIdentity identity() const = 0;
    // Fills vecs from offset on, as NativeFile::readAt does: the bytes read (fewer at the end
    // of the input, 0 past it), or minus the system's reason (see base/system_error.h). Never
    // throws: it runs on the read-ahead thread. One call at a time.
    virtual std::int64_t readAt(std::span<const IoSlice> vecs, std::int64_t offset) noexcept = 0;

    // A disc in a drive: its sectors may be read again, and are counted, each once however often
    // it was read, as its latest read left it. Any thread.
    virtual bool isDrive() const { return false; }
    // Sectors that failed a read or check of their own and then read sound.
    virtual std::int64_t recoveredSectors() const { return 0; }
    // Sectors handed on as zeros (never read) or as last read (never passed the check).
    virtual std::int64_t damagedSectors() const { return 0; }
    // Where the recovered sectors lie, as offsets in the bytes read, in disc order.
    virtual std::vector<std::int64_t> recoveredAt() const { return {}; }
};

} // namespace tarnwick
