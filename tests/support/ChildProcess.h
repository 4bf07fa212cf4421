// Outside programs run by the tests: started with an argument vector (no
// shell), their standard output and error read through pipes with a
// deadline, and their exit status collected.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;
    ~ChildProcess(); // kills a child still running

    // argv[0] is what the child sees as its name; `path` the program run
    // (searched on PATH when it has no "/"). `env` entries "NAME=value" are
    // added to this process's environment. uid >= 0 runs the child as that
    // user (the test runs as root).
    bool Start(const std::string &path, const std::vector<std::string> &argv,
               const std::vector<std::string> &env = {}, int uid = -1);
    // The next line of standard output without its line end (the last one
    // may have none); false at the end of output or after timeoutMs.
    bool ReadLine(std::string &line, int timeoutMs);
    // Waits for the end; the exit status, or -1 on timeout or a signal.
    int Wait(int timeoutMs);
    // All standard error written so far (after Wait: all of it).
    std::string Stderr();
    pid_t Pid() const { return pid_; }
    // Sends a signal to the child while it is ours; false once it has been
    // reaped (its id is then -1, which kill() would take for every process
    // the test may signal).
    bool Signal(int sig) const;
    // Whether the child is still there (not yet reaped, and not gone).
    bool Running() const;

private:
    pid_t pid_ = -1;
    int out_ = -1, err_ = -1;
    std::string outBuf_, errBuf_;
    void Drain(int timeoutMs);
};

// Runs a program to its end: its standard output, and its exit status in
// *status (-1 when it could not run or timed out).
std::string RunProgram(const std::vector<std::string> &argv, int *status = nullptr, int timeoutMs = 10000);

// Reads lines of the child's output until one starts with `prefix`, left in
// `line` (every line read is also appended to *seen); false after timeoutMs.
bool ReadLineStartingWith(ChildProcess &child, const std::string &prefix, std::string &line, int timeoutMs,
                          std::vector<std::string> *seen = nullptr);

// Runs xdotool with these arguments; true when it exits with status 0.
bool RunXdotool(const std::vector<std::string> &args, int timeoutMs = 5000);
