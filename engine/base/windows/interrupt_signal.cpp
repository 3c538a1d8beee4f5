// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl-C and Ctrl-Break through the console's control handler, which Windows runs on a thread
// of its own. A pipe whose reader went away fails the write with its reason already.
#include "base/interrupt_signal.h"

#include <windows.h>

#include <atomic>

namespace tarnwick {

namespace {
std::atomic<void (*)()> interruptCall = nullptr;

BOOL WINAPI onConsoleControl(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE; // closing the console or logging off ends the process as usual
    if (const auto call = interruptCall.load())
        call();
    return TRUE;
}
} // namespace

void catchInterrupts(void (*onInterrupt)()) noexcept {
    interruptCall = onInterrupt;
    SetConsoleCtrlHandler(onConsoleControl, TRUE);
}

void withInterruptsHeldBack(const std::function<void()>& startThreads) {
    startThreads();
}

} // namespace tarnwick
