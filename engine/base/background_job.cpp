// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/background_job.h"

#include "base/interrupt_signal.h"

#include <utility>

namespace tarnwick {

BackgroundJob::BackgroundJob() {
    // Ctrl-C and the like must reach the host's thread, which is the one that acts on them.
    withInterruptsHeldBack([this] { thread_ = std::thread([this] { serve(); }); });
}

BackgroundJob::~BackgroundJob() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock, so the worker cannot check its wait's condition and then miss this.
        ending_ = true;
    }
    jobGiven_.notify_all();
    thread_.join();
}

void BackgroundJob::start(std::function<void()> job) {
    {
        const std::lock_guard lock(mutex_);
        job_ = std::move(job);
        running_ = true;
    }
    jobGiven_.notify_one();
}

void BackgroundJob::wait() {
    std::unique_lock lock(mutex_);
    // The condition covers a job that ended before wait() was called, and spurious wake-ups.
    jobDone_.wait(lock, [this] { return !running_; });
}

void BackgroundJob::serve() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            jobGiven_.wait(lock, [this] { return ending_ || static_cast<bool>(job_); });
            // A job given before the end still runs first; the thread returns only once none is
            // pending.
            if (!job_)
                return;
            job = std::exchange(job_, nullptr);
        }
        job();
        {
            const std::lock_guard lock(mutex_);
            // Cleared only after the job returns, so wait() never returns while the job runs.
            running_ = false;
        }
        jobDone_.notify_all();
    }
}

} // namespace tarnwick
