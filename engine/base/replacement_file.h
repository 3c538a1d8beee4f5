// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A new file written beside a target and then put in its place in one step, so that a reader
// (or a crash, or a kill) finds the old file or the whole new one, never a part of it.
#pragma once

#include "base/native_file.h"

#include <string>

namespace tarnwick {

class ReplacementFile {
  public:
    // Makes the new file in target's folder, so that the rename stays on one file system.
    // Where the system allows, the file has no name until replaceTarget() (on Linux, O_TMPFILE
    // linked in afterwards), so a kill while it is written leaves nothing behind; elsewhere it
    // has a hidden name beside target, made exclusively. The file gets the default permissions
    // (0666 less the umask). Throws FileError naming target.
    explicit ReplacementFile(std::string target);
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    // Removes the hidden name of a file that was never put in place.
    ~ReplacementFile();

    const NativeFile& file() const { return file_; }

    // Closes the written file and puts it in place of target (sync() it first for a crash to
    // find the whole of it). Throws FileError naming target.
    void replaceTarget();

  private:
    void giveName();

    std::string target_;
    std::string path_; // the hidden name; empty while the file has none
    NativeFile file_;
};

} // namespace tarnwick
