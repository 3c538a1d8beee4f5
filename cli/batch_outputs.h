// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The files each input of a batch wrote, so that one input never replaces what another wrote.
#pragma once

#include "base/file_identity.h"
#include "scan/scan_outcome.h"

#include <map>
#include <optional>
#include <string>

namespace tarnwick {

class BatchOutputs {
  public:
    // Notes every file the scan of input wrote to: its tracks' and items' files, also one a
    // stop or failure cut short.
    void note(const std::string& input, const ScanOutcome& outcome);
    // Notes a file that input wrote, such as its report.
    void noteFile(const std::string& input, const std::string& path);
    // The input of this batch whose runs or report went to path, if any.
    std::optional<std::string> writerOf(const std::string& path) const;

  private:
    std::map<FileIdentity, std::string> writers_; // the file, and the input that wrote it first
};

} // namespace tarnwick
