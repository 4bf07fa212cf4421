// Test entry point. The toolbox keeps its managers' state in process-wide
// globals (the heap zones, the resource chain, the current port, the X
// connection), so no test may inherit another's process. One program holds
// a whole folder's tests; it lists the tests its filter selects, then runs
// each in a child forked from the untouched program, which costs a fraction
// of starting the program anew and leaves every test exactly the state a
// fresh start gives. Each child gets a fresh HOME and TMPDIR under the
// caller's temporary folder, removed again when it ends, so tests never see
// each other's settings files or the developer's own.
//
// BREVANO_TEST_FORK=0 runs the tests in this process instead (for a
// debugger); so do listing and gtest's own death-test children.
// BREVANO_TEST_TIMEOUT (seconds, default 300) bounds each forked test.
// BREVANO_TEST_TIMES names a file that each forked test appends one line to:
// its name, then the CPU seconds of the test, of its leak check and of the
// processes it started and waited for, its page faults and its wall seconds.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <link.h>
#include <poll.h>
#include <random>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

static std::string gRoot;
static std::string gBaseTmp;

// fontconfig keeps a few blocks from parsing the system's configuration
// files without a pointer to them; they are its own, not ours.
extern "C" const char *__lsan_default_suppressions(void) { return "leak:libfontconfig.so\n"; }

static int RemoveEntry(const char *path, const struct stat *, int, struct FTW *)
{
    return remove(path);
}

static void RemoveRoot()
{
    if (!gRoot.empty())
        nftw(gRoot.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

const char *TestRootDir() { return gRoot.c_str(); }

std::string TestPath(const std::string &leaf) { return gRoot + "/tmp/" + leaf; }

// A fresh folder for a test's HOME and TMPDIR, made by the process that
// runs the tests: it removes the folder after the test, whatever the test's
// end (killed at its time bound, or by a signal), so none is left behind.
static bool NewTestRoot(std::string *root)
{
    std::string buf = gBaseTmp + "/brevano-test-XXXXXX";
    if (!mkdtemp(&buf[0])) {
        perror("mkdtemp");
        return false;
    }
    *root = buf;
    return true;
}

static void RemoveTree(const std::string &root)
{
    nftw(root.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

// The test about to run in this process gets HOME and TMPDIR in root.
static void EnterTestRoot(const std::string &root)
{
    gRoot = root;
    std::string home = gRoot + "/home";
    std::string tmp = gRoot + "/tmp";
    mkdir(home.c_str(), 0700);
    mkdir(tmp.c_str(), 0700);
    setenv("HOME", home.c_str(), 1);
    setenv("TMPDIR", tmp.c_str(), 1);
    atexit(RemoveRoot);
}

static bool MakeTestRoot()
{
    std::string root;
    if (!NewTestRoot(&root))
        return false;
    EnterTestRoot(root);
    return true;
}

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>

#include <dlfcn.h>
#include <elf.h>

// The leak check scans every writable segment of every loaded object for
// pointers, and in the sanitizer build most of those bytes are the
// instrumentation's own records (one for every check and every global: some
// 40 MB here), which point at nothing the program allocated but cost a
// lookup per word, after every forked test. The toolbox library and the test
// programs are linked with those records gathered in one section
// (cmake/SanitizerRecords.ld). The sanitizer runtime finds the segments
// through dl_iterate_phdr, which it reaches through this program's own
// definition below: that answers as the C library does, except that a
// writable segment holding the records section is given as two, the data
// before it and the data after it. Everything else the leak check scans,
// in every object, it scans as before.
static const char kRecordsSection[] = ".sanitizer_records";

struct RecordsRange {
    uintptr_t base, begin, end; // an object's load address, its records
};
static RecordsRange gRecords[16];
static int gRecordsCount = 0;

using IteratePhdr = int (*)(int (*)(struct dl_phdr_info *, size_t, void *), void *);

// The walk below also runs while the sanitizer runtime starts, before its
// shadow memory exists: it is not instrumented.
#define BREVANO_UNINSTRUMENTED __attribute__((no_sanitize("address", "undefined")))

static IteratePhdr gRealIteratePhdr = nullptr;

BREVANO_UNINSTRUMENTED static IteratePhdr RealIteratePhdr()
{
    if (!gRealIteratePhdr)
        gRealIteratePhdr = (IteratePhdr)dlsym(RTLD_NEXT, "dl_iterate_phdr");
    return gRealIteratePhdr;
}

// The records section's bounds in the object file at path, loaded at base.
static bool RecordsSection(const char *path, uintptr_t base, uintptr_t *begin, uintptr_t *end)
{
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool found = false;
    ElfW(Ehdr) eh;
    if (pread(fd, &eh, sizeof eh, 0) == (ssize_t)sizeof eh && memcmp(eh.e_ident, ELFMAG, SELFMAG) == 0 &&
        eh.e_ident[EI_CLASS] == ELFCLASS64 && eh.e_shentsize == sizeof(ElfW(Shdr)) && eh.e_shnum > 0 &&
        eh.e_shstrndx < eh.e_shnum) {
        std::vector<ElfW(Shdr)> sh(eh.e_shnum);
        const ssize_t bytes = (ssize_t)(sh.size() * sizeof(ElfW(Shdr)));
        if (pread(fd, sh.data(), (size_t)bytes, (off_t)eh.e_shoff) == bytes) {
            const ElfW(Shdr) &names = sh[eh.e_shstrndx];
            if (names.sh_size < (1u << 24)) {
                std::vector<char> text(names.sh_size + 1, 0);
                if (pread(fd, text.data(), names.sh_size, (off_t)names.sh_offset) == (ssize_t)names.sh_size)
                    for (const ElfW(Shdr) &s : sh)
                        if (s.sh_name < names.sh_size && (s.sh_flags & SHF_ALLOC) && s.sh_size > 0 &&
                            strcmp(&text[s.sh_name], kRecordsSection) == 0) {
                            *begin = base + s.sh_addr;
                            *end = *begin + s.sh_size;
                            found = true;
                            break;
                        }
            }
        }
    }
    close(fd);
    return found;
}

static int FindRecords(struct dl_phdr_info *info, size_t, void *)
{
    const char *name = info->dlpi_name && *info->dlpi_name ? info->dlpi_name : "/proc/self/exe";
    bool writable = false;
    for (int i = 0; i < info->dlpi_phnum; i++)
        writable |= info->dlpi_phdr[i].p_type == PT_LOAD && (info->dlpi_phdr[i].p_flags & PF_W);
    uintptr_t begin = 0, end = 0;
    if (writable && gRecordsCount < (int)(sizeof gRecords / sizeof gRecords[0]) &&
        RecordsSection(name, info->dlpi_addr, &begin, &end))
        gRecords[gRecordsCount++] = {(uintptr_t)info->dlpi_addr, begin, end};
    return 0;
}

// Finds the records of the objects loaded now (the program and the
// libraries it was linked with: the ones linked with the script).
static void FindSanitizerRecords()
{
    if (RealIteratePhdr())
        RealIteratePhdr()(FindRecords, nullptr);
}

struct PhdrWalk {
    int (*callback)(struct dl_phdr_info *, size_t, void *);
    void *data;
};

// Runs on the leak check's own thread while the others are stopped: it
// neither allocates nor reads files.
BREVANO_UNINSTRUMENTED static int WalkWithoutRecords(struct dl_phdr_info *info, size_t size, void *p)
{
    PhdrWalk *walk = (PhdrWalk *)p;
    for (int r = 0; r < gRecordsCount; r++) {
        const RecordsRange &rec = gRecords[r];
        if (rec.base != (uintptr_t)info->dlpi_addr || info->dlpi_phnum >= 64)
            continue;
        ElfW(Phdr) phdr[65];
        int n = 0;
        for (int i = 0; i < info->dlpi_phnum; i++) {
            const ElfW(Phdr) &ph = info->dlpi_phdr[i];
            const uintptr_t begin = info->dlpi_addr + ph.p_vaddr, end = begin + ph.p_memsz;
            if (ph.p_type != PT_LOAD || !(ph.p_flags & PF_W) || rec.begin < begin || rec.end > end) {
                phdr[n++] = ph;
                continue;
            }
            ElfW(Phdr) before = ph, after = ph;
            before.p_memsz = rec.begin - begin;
            before.p_filesz = ph.p_filesz < before.p_memsz ? ph.p_filesz : before.p_memsz;
            const ElfW(Xword) skip = rec.end - begin;
            after.p_vaddr += skip;
            after.p_paddr += skip;
            after.p_offset += skip;
            after.p_memsz = ph.p_memsz - skip;
            after.p_filesz = ph.p_filesz > skip ? ph.p_filesz - skip : 0;
            if (before.p_memsz > 0)
                phdr[n++] = before;
            if (after.p_memsz > 0)
                phdr[n++] = after;
        }
        struct dl_phdr_info copy = *info;
        copy.dlpi_phdr = phdr;
        copy.dlpi_phnum = (ElfW(Half))n;
        return walk->callback(&copy, size < sizeof copy ? size : sizeof copy, walk->data);
    }
    return walk->callback(info, size, walk->data);
}

extern "C" BREVANO_UNINSTRUMENTED int dl_iterate_phdr(int (*callback)(struct dl_phdr_info *, size_t, void *), void *data)
{
    IteratePhdr real = RealIteratePhdr();
    if (!real)
        return 0;
    if (gRecordsCount == 0)
        return real(callback, data);
    PhdrWalk walk = {callback, data};
    return real(WalkWithoutRecords, &walk);
}
#else
static void FindSanitizerRecords() {}
#endif

// Where a forked test's leak check writes its report, named by the child's
// process id: the child copies the report to its standard error and
// removes the file; if it dies during the check, the parent does both.
static std::string LeakReportPath(pid_t child)
{
    return gBaseTmp + "/brevano-leaks-" + std::to_string((long)child) + ".txt";
}

// Copies a leak report file to standard error and removes it; whether the
// report says that a suppression was used.
static bool ForwardLeakReport(const std::string &path)
{
    FILE *f = fopen(path.c_str(), "r");
    if (!f)
        return false;
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    fclose(f);
    remove(path.c_str());
    if (!text.empty() && write(STDERR_FILENO, text.data(), text.size()) < 0)
        perror("leak report");
    return text.find("Suppressions used:") != std::string::npos;
}

#if defined(__SANITIZE_ADDRESS__)
// The leak check reads this thread's stack from its own innermost frame up,
// and its frames (some 20 KB of them) lie where the test's deepest calls
// lay: whatever of them the check leaves unwritten (padding, a buffer not
// yet filled) still holds the test's values, among them copies of pointers
// to blocks the test has dropped, which the check then takes for live
// references. Which ones survive depends on the frame sizes of the C
// library, the sanitizer runtime and gtest as built on each machine, so a
// leak was found on one machine and not on another. The dead stack below
// the caller is cleared first, as deep as the check can reach and more.
static const size_t kDeadStackCleared = 256 * 1024;

// Not instrumented: the words below the caller's frame are dead, whatever
// the sanitizer's shadow still says of them.
__attribute__((noinline, no_sanitize("address", "undefined"))) static void ClearDeadStack()
{
    uintptr_t words[kDeadStackCleared / sizeof(uintptr_t)];
    volatile uintptr_t *w = words;
    for (size_t i = 0; i < sizeof words / sizeof words[0]; i++)
        w[i] = 0;
    asm volatile("" : : "r"(words) : "memory");
}
#endif

// Runs the leak check that would otherwise run at exit; true if it found
// leaks (and reported them). *suppressed tells whether it matched the
// fontconfig suppression, which takes the symbolizer.
static bool LeakCheckFinds(bool *suppressed)
{
    *suppressed = false;
#if defined(__SANITIZE_ADDRESS__)
    const std::string path = LeakReportPath(getpid());
    fflush(stderr);
    int saved = dup(STDERR_FILENO);
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (saved >= 0 && fd >= 0)
        dup2(fd, STDERR_FILENO);
    ClearDeadStack();
    bool found = __lsan_do_recoverable_leak_check() != 0;
    if (saved >= 0 && fd >= 0)
        dup2(saved, STDERR_FILENO);
    if (fd >= 0)
        close(fd);
    if (saved >= 0)
        close(saved);
    *suppressed = ForwardLeakReport(path);
    return found;
#else
    return false;
#endif
}

// Tells the parent how the one test of a forked child ended.
class ResultReporter : public ::testing::EmptyTestEventListener {
public:
    explicit ResultReporter(int fd) : fd_(fd) {}
    void OnTestEnd(const ::testing::TestInfo &info) override
    {
        const ::testing::TestResult *r = info.result();
        char c = r->Failed() ? 'F' : r->Skipped() ? 'S' : 'P';
        if (write(fd_, &c, 1) != 1)
            perror("test result pipe");
    }

private:
    int fd_;
};

// The full names the filter selects, in declaration order, as gtest itself
// lists them (a child does the listing, so this process stays untouched).
static bool ListSelectedTests(std::vector<std::string> &names)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], STDOUT_FILENO);
        close(fds[1]);
        GTEST_FLAG_SET(list_tests, true);
        int rc = RUN_ALL_TESTS();
        fflush(stdout);
        _exit(rc);
    }
    close(fds[1]);
    std::string out;
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0)
            out.append(buf, n);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;

    const bool disabledToo = GTEST_FLAG_GET(also_run_disabled_tests);
    std::string suite;
    size_t at = 0;
    while (at < out.size()) {
        size_t end = out.find('\n', at);
        if (end == std::string::npos)
            end = out.size();
        std::string line = out.substr(at, end - at);
        at = end + 1;
        size_t hash = line.find("  #");
        if (hash != std::string::npos)
            line.erase(hash);
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        if (line.empty())
            continue;
        if (line[0] != ' ') {
            suite = line;
            continue;
        }
        std::string test = line.substr(line.find_first_not_of(' '));
        if (!disabledToo && (suite.rfind("DISABLED_", 0) == 0 || suite.find("/DISABLED_") != std::string::npos ||
                             test.rfind("DISABLED_", 0) == 0))
            continue;
        names.push_back(suite + test);
    }
    return true;
}

// The leak check of every forked test reads all of the program's writable
// data (the sanitizers' records make that tens of megabytes), and a child
// that finds those pages unmapped takes a page fault for each, in every
// test. Mapped once here, before the first fork, they are handed down with
// the page tables.
static int MapWritableSegment(struct dl_phdr_info *info, size_t, void *)
{
    const long page = sysconf(_SC_PAGESIZE);
    for (int i = 0; i < info->dlpi_phnum; i++) {
        const ElfW(Phdr) &ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD || !(ph.p_flags & PF_W) || ph.p_memsz == 0)
            continue;
        uintptr_t begin = (info->dlpi_addr + ph.p_vaddr) & ~(uintptr_t)(page - 1);
        uintptr_t end = (info->dlpi_addr + ph.p_vaddr + ph.p_memsz + page - 1) & ~(uintptr_t)(page - 1);
        madvise((void *)begin, end - begin, MADV_POPULATE_READ);
    }
    return 0;
}

static void MapWritableData()
{
    dl_iterate_phdr(MapWritableSegment, nullptr);
}

// A leak the suppression list covers (fontconfig's own) is matched by
// symbolizing its allocation stack, and the first symbolization in a process
// reads the debugging information of every loaded object: some tenths of a
// second, in every forked test that uses fonts. Once a test of this program
// has needed it, the parent symbolizes once, and every later child inherits
// the tables.
static bool gSymbolizerWarm = false;

static void WarmSymbolizer()
{
    if (gSymbolizerWarm)
        return;
    gSymbolizerWarm = true;
#if defined(__SANITIZE_ADDRESS__)
    char where[256];
    __sanitizer_symbolize_pc((void *)&WarmSymbolizer, "%F %L", where, sizeof where);
#endif
}

static double Seconds(const struct timeval &t) { return t.tv_sec + t.tv_usec / 1e6; }

// Appends the forked test's costs to the BREVANO_TEST_TIMES file, if one is
// named: ran is this process's usage when the test itself had ended.
static void RecordTimes(const std::string &name, const struct rusage &ran,
                        std::chrono::steady_clock::time_point started)
{
    const char *path = getenv("BREVANO_TEST_TIMES");
    if (!path || !*path)
        return;
    struct rusage self, children;
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    const double test = Seconds(ran.ru_utime) + Seconds(ran.ru_stime);
    const double all = Seconds(self.ru_utime) + Seconds(self.ru_stime);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    char line[1024];
    int n = snprintf(line, sizeof line, "%s %.3f %.3f %.3f %ld %.3f\n", name.c_str(), test, all - test,
                     Seconds(children.ru_utime) + Seconds(children.ru_stime), self.ru_minflt + self.ru_majflt, wall);
    int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0 && n > 0 && write(fd, line, (size_t)std::min(n, (int)sizeof line - 1)) < 0)
        perror("test times");
    if (fd >= 0)
        close(fd);
}

enum class Outcome { Passed, Skipped, Failed };

// Runs one test in a child of this process and waits for it.
static Outcome RunForked(const std::string &name, int timeoutSeconds, std::string &why)
{
    int fds[2];
    if (pipe(fds) != 0) {
        why = "no pipe";
        return Outcome::Failed;
    }
    std::string root;
    if (!NewTestRoot(&root)) {
        close(fds[0]);
        close(fds[1]);
        why = "no test folder";
        return Outcome::Failed;
    }
    fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
        why = strerror(errno);
        close(fds[0]);
        close(fds[1]);
        RemoveTree(root);
        return Outcome::Failed;
    }
    if (pid == 0) {
        close(fds[0]);
        EnterTestRoot(root);
        GTEST_FLAG_SET(filter, name);
        GTEST_FLAG_SET(shuffle, false);
        GTEST_FLAG_SET(repeat, 1);
        ::testing::UnitTest::GetInstance()->listeners().Append(new ResultReporter(fds[1]));
        const auto started = std::chrono::steady_clock::now();
        int rc = RUN_ALL_TESTS();
        struct rusage ran;
        getrusage(RUSAGE_SELF, &ran);
        // The child ends without running the program's static destructors
        // (with the sanitizers, unregistering every global of a program this
        // size costs more than most tests): it checks for leaks and removes
        // its folders itself.
        bool suppressed = false;
        if (LeakCheckFinds(&suppressed))
            rc = 23;
        if (suppressed && write(fds[1], "s", 1) != 1)
            perror("test result pipe");
        RemoveRoot();
        RecordTimes(name, ran, started);
        fflush(nullptr);
        _exit(rc);
    }
    close(fds[1]);

    char result = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    bool timedOut = false;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd p = {fds[0], POLLIN, 0};
        int r = poll(&p, 1, (int)std::min<long long>(left.count(), 1000));
        if (r < 0 && errno == EINTR)
            continue;
        if (r > 0) {
            char c;
            ssize_t n = read(fds[0], &c, 1);
            if (n == 1) {
                if (c == 's')
                    WarmSymbolizer();
                else
                    result = c;
                continue;
            }
            if (n == 0)
                break; // the child closed its end: it is ending
        }
    }
    close(fds[0]);
    int status = 0;
    if (timedOut) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        RemoveTree(root);
        ForwardLeakReport(LeakReportPath(pid));
        why = "timed out after " + std::to_string(timeoutSeconds) + " s";
        return Outcome::Failed;
    }
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    RemoveTree(root);
    // Left only by a child that died during its leak check.
    ForwardLeakReport(LeakReportPath(pid));
    if (WIFSIGNALED(status)) {
        why = std::string("killed by signal ") + strsignal(WTERMSIG(status));
        return Outcome::Failed;
    }
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (result == 0) {
        why = "ended (status " + std::to_string(code) + ") before its result";
        return Outcome::Failed;
    }
    if (code != 0 || result == 'F') {
        why = result == 'F' ? "failed" : "passed, then exited with status " + std::to_string(code);
        return Outcome::Failed;
    }
    return result == 'S' ? Outcome::Skipped : Outcome::Passed;
}

static int RunAllForked()
{
    std::vector<std::string> names;
    if (!ListSelectedTests(names)) {
        fprintf(stderr, "Could not list the tests.\n");
        return 2;
    }
    MapWritableData();
    if (GTEST_FLAG_GET(shuffle)) {
        unsigned seed = (unsigned)GTEST_FLAG_GET(random_seed);
        if (seed == 0)
            seed = (unsigned)std::chrono::steady_clock::now().time_since_epoch().count() % 99999 + 1;
        printf("Running the tests in a shuffled order, seed %u.\n", seed);
        std::mt19937 rng(seed);
        std::shuffle(names.begin(), names.end(), rng);
    }
    const char *t = getenv("BREVANO_TEST_TIMEOUT");
    int timeout = t && atoi(t) > 0 ? atoi(t) : 300;
    int repeat = std::max(1, (int)GTEST_FLAG_GET(repeat));

    int passed = 0, skipped = 0;
    std::vector<std::string> failures;
    for (int round = 0; round < repeat; round++) {
        for (const std::string &name : names) {
            std::string why;
            switch (RunForked(name, timeout, why)) {
            case Outcome::Passed:
                passed++;
                break;
            case Outcome::Skipped:
                skipped++;
                break;
            case Outcome::Failed:
                failures.push_back(name + ": " + why);
                break;
            }
        }
    }
    printf("\n[ SUMMARY  ] %d passed, %d failed, %d skipped, each test in its own forked process.\n", passed,
           (int)failures.size(), skipped);
    for (const std::string &f : failures)
        printf("[  FAILED  ] %s\n", f.c_str());
    fflush(stdout);
    if (names.empty() && repeat > 0)
        return 0;
    return failures.empty() ? 0 : 1;
}

// Every instance of the program a test starts makes a message queue, and
// all of a user's queues draw on one allowance (RLIMIT_MSGQUEUE, 800 KB by
// default: some twenty of ours), shared with the tests running beside this
// one and with whatever else the user runs. The tests and everything they
// start take a larger allowance where the system grants one, else all of
// the allowance the hard limit leaves them.
static void WidenQueueAllowance()
{
    const rlim_t wanted = (rlim_t)64 << 20;
    struct rlimit limit;
    if (getrlimit(RLIMIT_MSGQUEUE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= wanted)
        return;
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < wanted) {
        struct rlimit wider = {wanted, wanted};
        if (setrlimit(RLIMIT_MSGQUEUE, &wider) == 0)
            return;
        limit.rlim_cur = limit.rlim_max;
    } else {
        limit.rlim_cur = wanted;
    }
    setrlimit(RLIMIT_MSGQUEUE, &limit);
}

int main(int argc, char **argv)
{
    FindSanitizerRecords();
    WidenQueueAllowance();
    const char *base = getenv("TMPDIR");
    gBaseTmp = base && *base ? base : "/tmp";
    unsetenv("XDG_CONFIG_HOME");
    setenv("BREVANO_SOURCE_DIR", BREVANO_SOURCE_DIR_BUILT, 0);
    setenv("BREVANO_BINARY_DIR", BREVANO_BINARY_DIR_BUILT, 0);
    // The toolbox's system folder as the build lays it out, so that code
    // reaching for system resources (colour icons, sounds) finds it the way
    // an installed program does.
    setenv("WTELO", (std::string(BREVANO_BINARY_DIR_BUILT) + "/Wtelo").c_str(), 0);
    unsetenv("XDG_DATA_HOME");
    // ImageMagick's convert, which reads the pages and captures back, runs
    // on one thread: its worker threads spun on the other cores for every
    // picture, processor time a two-core machine pays for no gain.
    setenv("MAGICK_THREAD_LIMIT", "1", 0);

    ::testing::InitGoogleTest(&argc, argv);

    const char *fork = getenv("BREVANO_TEST_FORK");
    bool inProcess = (fork && strcmp(fork, "0") == 0) || GTEST_FLAG_GET(list_tests) ||
                     !GTEST_FLAG_GET(internal_run_death_test).empty();
    if (!inProcess)
        return RunAllForked();
    if (!MakeTestRoot())
        return 2;
    return RUN_ALL_TESTS();
}
