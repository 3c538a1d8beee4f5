// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// SIGINT and SIGTERM through sigaction; worker threads start with every signal blocked.
#include "base/interrupt_signal.h"

#include <csignal>
#include <pthread.h>

namespace tarnwick {

namespace {
void (*interruptCall)() = nullptr;

extern "C" void onSignal(int) {
    interruptCall();
}

// Blocks every signal in the calling thread while it lives; threads started meanwhile keep
// them blocked.
class SignalsBlocked {
  public:
    SignalsBlocked() {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &previous_);
    }
    SignalsBlocked(const SignalsBlocked&) = delete;
    SignalsBlocked& operator=(const SignalsBlocked&) = delete;
    ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

  private:
    sigset_t previous_;
};
} // namespace

void catchInterrupts(void (*onInterrupt)()) noexcept {
    interruptCall = onInterrupt;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

void withInterruptsHeldBack(const std::function<void()>& startThreads) {
    const SignalsBlocked blocked;
    startThreads();
}

} // namespace tarnwick
