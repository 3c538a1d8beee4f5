// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// One worker thread that runs one job at a time, for reading the next block of an image while
// the scan works through the current one.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace tarnwick {

class BackgroundJob {
  public:
    BackgroundJob();
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;
    // Runs a job given and not yet waited for to its end, then ends the thread.
    ~BackgroundJob();

    // Runs job on the worker; the previous job must have been waited for. The job must not
    // throw.
    void start(std::function<void()> job);
    // Returns once the job started last has ended.
    void wait();

  private:
    void serve();

    // A plain flag and condition variable, not std::jthread's stop token: ending a stop token's
    // callback waits on an atomic, and the MinGW-w64 GCC 12 that builds the Windows program can
    // miss that wake-up, so a scan's end waited for a worker that never ended.
    std::mutex mutex_;
    std::condition_variable jobGiven_; // a job, or the end
    std::condition_variable jobDone_;
    std::function<void()> job_;
    bool running_ = false;
    bool ending_ = false;
    std::thread thread_; // last: started once everything the worker uses is made
};

} // namespace tarnwick
