// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Qt ends the process when the window finds no display to open on: a message that ends in
// "Reinstalling the application may fix this problem" and a core dump (exit status 134).
#pragma once

// While one stands (around making the QApplication), Qt's fatal message says instead that the
// window needs a display and that tarnwick-cli works without one, and the exit status is 1.
// Qt's own warnings before it (which display could not be reached) still go out.
class DisplayNeeded {
  public:
    DisplayNeeded();
    ~DisplayNeeded();
    DisplayNeeded(const DisplayNeeded&) = delete;
    DisplayNeeded& operator=(const DisplayNeeded&) = delete;
};

inline constexpr const char* kDisplayNeeded =
    "tarnwick: the window needs a display, and none could be opened; tarnwick-cli works "
    "without one\n";
