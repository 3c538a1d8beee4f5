// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Owners for what libcdio hands out, and its own log kept off the terminal.
#pragma once

#include <cdio/cdio.h>

#include <memory>

namespace tarnwick {

struct CdioCloser {
    void operator()(CdIo_t* cdio) const { cdio_destroy(cdio); }
};
using CdioHandle = std::unique_ptr<CdIo_t, CdioCloser>;

struct CdioStringFree {
    void operator()(char* text) const { cdio_free(text); }
};
using CdioString = std::unique_ptr<char, CdioStringFree>;

struct CdioDeviceListFree {
    void operator()(char** list) const { cdio_free_device_list(list); }
};
using CdioDeviceList = std::unique_ptr<char*, CdioDeviceListFree>;

// libcdio warns on stderr about every path it cannot open ("can't stat /dev/sr0"); our
// failures carry the reason once. Only its assertions still reach its own handler.
void silenceCdioLog();

} // namespace tarnwick
