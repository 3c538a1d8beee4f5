// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a program with its stdout and stderr captured, for end-to-end tests.
#pragma once

#include <string>
#include <vector>

namespace tarnwick::testing {

// Where the child's stdout goes: a pipe the test reads, or a pipe whose reader has gone away
// (as when `| head -1` has read its line), so every write fails.
enum class Stdout { captured, readerGone };

class ChildProcess {
  public:
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 Stdout stdoutTo = Stdout::captured);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    // The next line of stdout (without its newline); empty at end of output.
    std::string readLine();
    void signal(int number);
    int pid() const { return pid_; }
    // Waits for the exit; collects the rest of both streams. Returns the exit status.
    int wait();

    std::string out; // what was read from stdout so far, readLine's lines included
    std::string err;

  private:
    int pid_ = -1;
    int outFd_ = -1;
    int errFd_ = -1;
    std::size_t lineStart_ = 0;
};

struct Finished {
    int status;
    std::string out;
    std::string err;
};
Finished runToEnd(const std::string& program, const std::vector<std::string>& args,
                  Stdout stdoutTo = Stdout::captured);

} // namespace tarnwick::testing
