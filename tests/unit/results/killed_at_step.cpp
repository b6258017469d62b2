/*
 * Forks a child that stops itself before it does the work, then lets it run from one system call
 * boundary to the next. The parent counts the entries that changesFiles accepts and compares the
 * count with the wanted step. Whether the child is killed or runs to its end, it has been waited
 * for before the result is returned.
 */
#include "killed_at_step.h"

#include <gtest/gtest.h>

#include <csignal>

#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The calls through which an append changes a file or the folder.
bool changesFiles(long call)
{
    switch (call) {
        case SYS_openat:
        case SYS_write:
        case SYS_writev:
        case SYS_pwrite64:
        case SYS_pwritev:
        case SYS_ftruncate:
        case SYS_fsync:
        case SYS_fdatasync:
        case SYS_mkdirat:
        case SYS_rename:
        case SYS_renameat:
        case SYS_renameat2:
        case SYS_unlink:
        case SYS_unlinkat:
            return true;
        default:
            return false;
    }
}

}  // namespace

RunEnd runKilledAt(int step, const std::function<bool()>& work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::raise(SIGSTOP);
        ::_exit(work() ? 0 : 3);
    }
    // This first wait collects the child's own SIGSTOP, so the options are in place before the
    // work begins.
    int status = 0;
    ::waitpid(child, &status, 0);
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    int seen = 0;
    int passOn = 0;
    for (;;) {
        ::ptrace(PTRACE_SYSCALL, child, nullptr, passOn);
        passOn = 0;
        ::waitpid(child, &status, 0);
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the append failed";
            return RunEnd::Finished;
        }
        // PTRACE_O_TRACESYSGOOD sets bit 0x80 on system call stops. A stop without it is a signal
        // for the child, handed over at the next resume.
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            passOn = WSTOPSIG(status);
            continue;
        }
        __ptrace_syscall_info call{};
        ::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof call, &call);
        // A call stops the child on entry and again on exit. The order of the conditions keeps
        // exits and other calls from raising seen: with step 2, an openat followed by a write is
        // killed on entering the write.
        if (call.op == PTRACE_SYSCALL_INFO_ENTRY &&
            changesFiles(static_cast<long>(call.entry.nr)) && ++seen == step) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return RunEnd::Killed;
        }
    }
}
