// Children are started without copying the test process (SpawnProgram.h),
// or with fork and execvp when a test drops to another user; their output
// pipes are non-blocking and read with poll.
#include "ChildProcess.h"
#include "SpawnProgram.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <sys/prctl.h>
#include <unistd.h>

// Runs outside programs under a deadline and gathers what they print. Start keeps the read ends of
// two pipes, and Drain moves their bytes into outBuf_ and errBuf_. ReadLine, Wait and Stderr all
// go through Drain, so a child does not stall on a full pipe while the test waits in one of them.
// Wait reaps the child and sets pid_ to -1; lines already buffered can still be taken with
// ReadLine afterwards.
static long long NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

ChildProcess::~ChildProcess()
{
    // Wait leaves pid_ at -1, so a reaped child is not signalled here. SIGKILL cannot be caught,
    // and the waitpid after it keeps a zombie from staying behind.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0)
        close(out_);
    if (err_ >= 0)
        close(err_);
}

bool ChildProcess::Signal(int sig) const
{
    return pid_ > 0 && kill(pid_, sig) == 0;
}

bool ChildProcess::Running() const
{
    return pid_ > 0 && kill(pid_, 0) == 0;
}

bool ChildProcess::Start(const std::string &path, const std::vector<std::string> &argv,
                         const std::vector<std::string> &env, int uid)
{
    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0)
        return false;
    if (pipe(errPipe) != 0) {
        close(outPipe[0]), close(outPipe[1]);
        return false;
    }
    if (uid < 0) {
        // Children end with the test process, even when it dies abruptly.
        pid_ = SpawnProgram(path, argv, env, {{outPipe[1], 1}, {errPipe[1], 2}},
                            {outPipe[0], outPipe[1], errPipe[0], errPipe[1]}, true);
    } else {
        // Another user's child needs library calls between the fork and
        // the exec: a copy of this process.
        pid_ = fork();
    }
    if (pid_ == 0) {
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        close(outPipe[0]), close(outPipe[1]), close(errPipe[0]), close(errPipe[1]);
        // putenv keeps the pointer it is given, so each entry needs a copy of its own.
        for (const std::string &e : env)
            putenv(strdup(e.c_str()));
        // The group changes first: once setuid has given up root, setgid would be refused. Status
        // 126 marks this failure, 127 a failed exec.
        if (setgid((gid_t)uid) != 0 || setuid((uid_t)uid) != 0)
            _exit(126);
        // Set after the change of user, which would clear it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        std::vector<char *> args;
        for (const std::string &a : argv)
            args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        execvp(path.c_str(), args.data());
        _exit(127);
    }
    // While the parent held a write end, read would never report the end of the output, even after
    // the child's exit.
    close(outPipe[1]);
    close(errPipe[1]);
    out_ = outPipe[0];
    err_ = errPipe[0];
    // Drain reads until nothing is left; on a blocking pipe its last read would hang.
    fcntl(out_, F_SETFL, O_NONBLOCK);
    fcntl(err_, F_SETFL, O_NONBLOCK);
    return pid_ > 0;
}

// Reads whatever both pipes hold, waiting at most timeoutMs for some.
void ChildProcess::Drain(int timeoutMs)
{
    // poll skips negative descriptors, so a pipe already closed can keep its place in the array.
    struct pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    if (poll(fds, 2, timeoutMs) <= 0)
        return;
    char buf[4096];
    for (int i = 0; i < 2; i++) {
        int fd = i == 0 ? out_ : err_;
        if (fd < 0)
            continue;
        ssize_t n;
        while ((n = read(fd, buf, sizeof buf)) > 0)
            (i == 0 ? outBuf_ : errBuf_).append(buf, (size_t)n);
        // Zero is the end of the output. A result of -1 only means the pipe is empty for now, and
        // it stays open.
        if (n == 0) {
            close(fd);
            (i == 0 ? out_ : err_) = -1;
        }
    }
}

bool ChildProcess::ReadLine(std::string &line, int timeoutMs)
{
    long long end = NowMs() + timeoutMs;
    for (;;) {
        size_t nl = outBuf_.find('\n');
        if (nl != std::string::npos) {
            line = outBuf_.substr(0, nl);
            outBuf_.erase(0, nl + 1);
            return true;
        }
        if (out_ < 0 && !outBuf_.empty()) {
            // The last line, without a line end.
            line.swap(outBuf_);
            outBuf_.clear();
            return true;
        }
        long long left = end - NowMs();
        if (left <= 0 || (out_ < 0 && err_ < 0))
            return false;
        if (out_ < 0) {
            // Only standard error is left: keep it flowing, no more lines.
            Drain((int)left);
            return false;
        }
        // Standard error wakes poll too, so the time left is worked out again on each turn: 120 ms
        // of silence is waited as 50, 50 and 20.
        Drain((int)(left < 50 ? left : 50));
    }
}

int ChildProcess::Wait(int timeoutMs)
{
    long long end = NowMs() + timeoutMs;
    for (;;) {
        int status = 0;
        // WNOHANG lets the loop go on draining: a child blocked on a full pipe would never exit.
        pid_t r = waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            pid_ = -1;
            while (out_ >= 0 || err_ >= 0) {
                // The sum changes only when Drain closes a pipe: 5 and 7 give 12, then 6 once the
                // first becomes -1. If neither closes, perhaps because a grandchild still holds a
                // write end, the loop gives up.
                int before = out_ + err_;
                Drain(100);
                if (out_ + err_ == before)
                    break;
            }
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        // On a timeout pid_ is kept, so the child can be waited for again or killed by the
        // destructor.
        if (NowMs() >= end)
            return -1;
        Drain(20);
    }
}

std::string ChildProcess::Stderr()
{
    // Takes what is there without waiting. errBuf_ is not emptied, so each call returns the text
    // from the start.
    Drain(0);
    return errBuf_;
}

std::string RunProgram(const std::vector<std::string> &argv, int *status, int timeoutMs)
{
    ChildProcess child;
    int result = -1;
    std::string out;
    if (child.Start(argv[0], argv)) {
        std::string line;
        // The limit starts afresh for each line and again for Wait. Every line gets a line end,
        // even a last one that had none.
        while (child.ReadLine(line, timeoutMs))
            out += line + "\n";
        result = child.Wait(timeoutMs);
    }
    if (status)
        *status = result;
    return out;
}

bool ReadLineStartingWith(ChildProcess &child, const std::string &prefix, std::string &line, int timeoutMs,
                          std::vector<std::string> *seen)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        int left = (int)std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now())
                       .count();
        if (!child.ReadLine(line, left > 0 ? left : 1))
            return false;
        if (seen)
            seen->push_back(line);
        // A line shorter than the prefix does not match; an empty prefix matches any line.
        if (line.compare(0, prefix.size(), prefix) == 0)
            return true;
    }
    return false;
}

bool RunXdotool(const std::vector<std::string> &args, int timeoutMs)
{
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    int status = -1;
    RunProgram(argv, &status, timeoutMs);
    return status == 0;
}
