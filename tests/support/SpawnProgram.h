// Starting an outside program from a test process without copying the
// process first. A forked copy of a sanitized test program copies page
// tables for some 150 MB of memory and tears them down again at exec, for
// every xdotool call, display server and program under test a test starts;
// with vfork the new process borrows this one's memory until it executes
// the program. Until then it makes raw system calls only (no library code,
// no sanitizer hooks) and runs with default signal handlers and every
// signal blocked, as posix_spawn does; unlike posix_spawn it can tie the
// child's life to this process (PR_SET_PDEATHSIG). Header-only: the
// benchmarks, which do not link the test support library, start Xvfb
// through it too.
#pragma once

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <string>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char **environ;

namespace spawn_program {

// The kernel's own record of a signal action (not the C library's).
struct KernelSigaction {
    void *handler;
    unsigned long flags;
    void *restorer;
    unsigned long mask;
};

} // namespace spawn_program

// Starts `path` (searched on the child's PATH when it has no "/") with `argv` and this
// process's environment plus `env` ("NAME=value", replacing NAME).
// In the child, each pair (from, to) of `dups` is duplicated onto `to`,
// then every descriptor of `closes` is closed. With `endWithParent`, the
// child gets SIGTERM when the thread that started it ends. The child's id,
// or -1; a program that cannot be run makes the child exit with 127.
inline pid_t SpawnProgram(const std::string &path, const std::vector<std::string> &argv,
                          const std::vector<std::string> &env, const std::vector<std::pair<int, int>> &dups,
                          const std::vector<int> &closes, bool endWithParent)
{
    // Everything the child needs is prepared here: it may not allocate.
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    // As putenv would leave it: "NAME=value" replaces NAME, "NAME" takes
    // it out.
    std::vector<char *> envp;
    const char *searchPath = getenv("PATH");
    for (char **e = environ; e && *e; e++) {
        const char *eq = strchr(*e, '=');
        const size_t len = eq ? (size_t)(eq - *e) : strlen(*e);
        bool replaced = false;
        for (const std::string &o : env)
            replaced |= o.compare(0, len, *e, len) == 0 && (o.size() == len || o[len] == '=');
        if (!replaced)
            envp.push_back(*e);
    }
    for (const std::string &o : env) {
        if (o.find('=') == std::string::npos)
            continue;
        envp.push_back(const_cast<char *>(o.c_str()));
        if (o.compare(0, 5, "PATH=") == 0)
            searchPath = o.c_str() + 5;
    }
    envp.push_back(nullptr);
    std::vector<std::string> candidates;
    if (path.find('/') != std::string::npos) {
        candidates.push_back(path);
    } else {
        std::string dirs = searchPath && *searchPath ? searchPath : "/usr/local/bin:/usr/bin:/bin";
        size_t at = 0;
        for (;;) {
            size_t colon = dirs.find(':', at);
            std::string dir = dirs.substr(at, colon == std::string::npos ? std::string::npos : colon - at);
            candidates.push_back((dir.empty() ? "." : dir) + "/" + path);
            if (colon == std::string::npos)
                break;
            at = colon + 1;
        }
    }
    std::vector<const char *> programs;
    for (const std::string &c : candidates)
        programs.push_back(c.c_str());

    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    const pid_t pid = vfork();
    if (pid == 0) {
        // A handler of this process must not run in the borrowed memory
        // once the signals are let through again.
        for (long sig = 1; sig < _NSIG; sig++) {
            spawn_program::KernelSigaction action;
            if (syscall(SYS_rt_sigaction, sig, nullptr, &action, 8) == 0 && action.handler != (void *)SIG_IGN &&
                action.handler != (void *)SIG_DFL) {
                action.handler = (void *)SIG_DFL;
                action.flags = 0;
                syscall(SYS_rt_sigaction, sig, &action, nullptr, 8);
            }
        }
        for (const std::pair<int, int> &d : dups)
            if (d.first != d.second)
                syscall(SYS_dup2, d.first, d.second);
        for (int fd : closes)
            syscall(SYS_close, fd);
        if (endWithParent)
            syscall(SYS_prctl, PR_SET_PDEATHSIG, SIGTERM, 0, 0, 0);
        syscall(SYS_rt_sigprocmask, SIG_SETMASK, &before, nullptr, 8);
        for (const char *program : programs)
            syscall(SYS_execve, program, args.data(), envp.data());
        syscall(SYS_exit_group, 127);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return pid;
}
