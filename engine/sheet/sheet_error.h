// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A cue sheet or TOC file that can't be read as one, and the line that shows it.
#pragma once

#include "base/file_error.h"

#include <system_error>

namespace tarnwick {

class SheetError : public std::system_error {
  public:
    // line counts from 1; 0 when the sheet as a whole is at fault (no track at all, say) or the
    // line is not known yet.
    explicit SheetError(TarnwickErrc why, int line = 0)
        : std::system_error(make_error_code(why)), line_(line) {}
    SheetError(std::error_code why, int line) : std::system_error(why), line_(line) {}

    int line() const { return line_; }

  private:
    int line_;
};

} // namespace tarnwick
