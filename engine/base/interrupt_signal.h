// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The user asking the program to stop (Ctrl-C, or a request to terminate), handed to the
// program as a call it answers by setting a flag.
#pragma once

#include <functional>

namespace tarnwick {

// From now on an interrupt or a request to terminate calls onInterrupt instead of ending the
// process. It may run in a signal handler or on a thread of the system's own, so it must do no
// more than set a std::sig_atomic_t or lock-free atomic flag. Also makes a write to a pipe whose
// reader went away fail with its reason, instead of ending the process without a word.
void catchInterrupts(void (*onInterrupt)()) noexcept;

// Runs startThreads with interrupts held back from the calling thread, so that the threads it
// starts never receive them: the thread that acts on an interrupt gets it. The calling thread
// receives them again afterwards. Where the system delivers interrupts on a thread of its own,
// it just calls startThreads.
void withInterruptsHeldBack(const std::function<void()>& startThreads);

} // namespace tarnwick
