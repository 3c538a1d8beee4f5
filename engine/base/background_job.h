// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// One worker thread that runs one job at a time, for reading the next block of an image while
// the scan works through the current one.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

namespace tarnwick {

class BackgroundJob {
  public:
    BackgroundJob();
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;
    // Waits for a running job to end, then ends the thread.
    ~BackgroundJob() = default;

    // Runs job on the worker; the previous job must have been waited for. The job must not
    // throw.
    void start(std::function<void()> job);
    // Returns once the job started last has ended.
    void wait();

  private:
    void serve(std::stop_token stop);

    std::mutex mutex_;
    std::condition_variable_any jobGiven_;
    std::condition_variable jobDone_;
    std::function<void()> job_;
    bool running_ = false;
    std::jthread thread_; // last: joined before anything the worker uses goes away
};

} // namespace tarnwick
