// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The read-ahead worker: jobs finish before wait() returns, and signals stay with the host.
#include "base/background_job.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#ifndef _WIN32
#include <csignal>
#include <pthread.h>
#endif

namespace tarnwick {
namespace {

TEST(BackgroundJob, EachJobHasEndedWhenWaitReturns) {
    BackgroundJob worker;
    int blocks = 0; // plain int: wait() alone must order the worker's writes before ours
    for (int i = 0; i < 100; ++i) {
        worker.start([&blocks] { ++blocks; });
        worker.wait();
        ASSERT_EQ(blocks, i + 1);
    }
}

TEST(BackgroundJob, EndingWaitsForTheRunningJob) {
    bool done = false;
    {
        BackgroundJob worker;
        worker.start([&done] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            done = true;
        });
    }
    EXPECT_TRUE(done) << "a block being read into must outlive the read";
}

// A reader for every small image: workers that live for one block, ended as soon as it has been
// waited for. Under Windows the end of such a worker once waited for a wake-up that never came,
// within the first hundred or so.
TEST(BackgroundJob, ManyShortLivedWorkersAllEnd) {
    int blocks = 0;
    for (int i = 0; i < 300; ++i) {
        BackgroundJob worker;
        worker.start([&blocks] { ++blocks; });
        worker.wait();
    }
    EXPECT_EQ(blocks, 300);
}

// Windows hands Ctrl-C to a thread of its own: there is no mask to check.
#ifndef _WIN32
TEST(BackgroundJob, SignalsAreLeftToTheHostThread) {
    BackgroundJob worker;
    sigset_t mask;
    worker.start([&mask] { pthread_sigmask(SIG_BLOCK, nullptr, &mask); });
    worker.wait();
    EXPECT_EQ(sigismember(&mask, SIGINT), 1);
    EXPECT_EQ(sigismember(&mask, SIGTERM), 1);
    sigset_t own;
    pthread_sigmask(SIG_BLOCK, nullptr, &own);
    EXPECT_EQ(sigismember(&own, SIGINT), 0) << "the host's mask is given back";
}
#endif

} // namespace
} // namespace tarnwick
