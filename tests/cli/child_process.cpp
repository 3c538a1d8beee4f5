// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// posix_spawn with two pipes; stderr is drained alongside stdout so neither can block the child.
#include "child_process.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

// The child is spawned with the test's own environment.
extern char** environ;

namespace tarnwick::testing {

namespace {
// Appends what one read returns; false means end of file or a read error, and the caller then
// takes the pipe as done.
bool readSome(int fd, std::string& into) {
    char chunk[4096];
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n > 0)
        into.append(chunk, static_cast<std::size_t>(n));
    return n > 0;
}
} // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           Stdout stdoutTo) {
    int outPipe[2];
    int errPipe[2];
    if (::pipe(outPipe) != 0 || ::pipe(errPipe) != 0)
        throw std::runtime_error("pipe failed");
    // In readerGone mode the read end is closed before spawning, so the child's writes to stdout
    // find no reader; outFd_ is then -1.
    if (stdoutTo == Stdout::readerGone) {
        ::close(outPipe[0]);
        outPipe[0] = -1;
    }
    // The child starts with SIGPIPE's default action, as from a shell, whatever the test's.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The write ends become the child's stdout and stderr, and the read ends are closed in the
    // child so only the parent holds them.
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    if (outPipe[0] >= 0)
        posix_spawn_file_actions_addclose(&actions, outPipe[0]);
    posix_spawn_file_actions_addclose(&actions, errPipe[0]);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const int failed =
        posix_spawn(&pid_, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    // The parent's write ends were closed just above, so reads see end of file once the child and
    // its heirs exit.
    outFd_ = outPipe[0];
    errFd_ = errPipe[0];
    if (failed)
        throw std::runtime_error("cannot start " + program);
}

// A child never reaped by wait is killed and reaped here, so no test leaves it running.
ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (outFd_ >= 0)
        ::close(outFd_);
    ::close(errFd_);
}

std::string ChildProcess::readLine() {
    for (;;) {
        // out keeps all stdout read so far, and lineStart_ marks the first byte not yet returned
        // as a line.
        const std::size_t newline = out.find('\n', lineStart_);
        if (newline != std::string::npos) {
            std::string line = out.substr(lineStart_, newline - lineStart_);
            lineStart_ = newline + 1;
            return line;
        }
        // stderr is drained while waiting for a line, so a child blocked on a full stderr pipe
        // cannot stall the read.
        pollfd fds[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
        ::poll(fds, 2, -1);
        if (fds[1].revents)
            readSome(errFd_, err);
        // When stdout ends, an empty string is returned, and any text after the last newline is
        // never returned as a line.
        if (fds[0].revents && !readSome(outFd_, out))
            return {};
    }
}

void ChildProcess::signal(int number) {
    ::kill(pid_, number);
}

int ChildProcess::wait() {
    bool outOpen = outFd_ >= 0;
    bool errOpen = true;
    while (outOpen || errOpen) {
        // poll ignores negative descriptors, so a pipe that has reached end of file drops out of
        // the wait.
        pollfd fds[2] = {{outOpen ? outFd_ : -1, POLLIN, 0}, {errOpen ? errFd_ : -1, POLLIN, 0}};
        ::poll(fds, 2, -1);
        if (fds[0].revents)
            outOpen = readSome(outFd_, out);
        if (fds[1].revents)
            errOpen = readSome(errFd_, err);
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    // A child killed by a signal gives 128 plus its number, so SIGKILL (9) gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs the program to its exit, gathering all of stdout and stderr before returning them with the
// status.
Finished runToEnd(const std::string& program, const std::vector<std::string>& args,
                  Stdout stdoutTo) {
    ChildProcess child(program, args, stdoutTo);
    const int status = child.wait();
    return {status, child.out, child.err};
}

} // namespace tarnwick::testing
