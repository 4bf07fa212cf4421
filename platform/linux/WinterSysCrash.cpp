// The crash trap; see WinterSysCrash.h. The handler and the report writer
// use only system calls and their own formatting up to the save: the
// emergency save and the box that follows run under a watchdog alarm, so a
// lock held by the crashed thread ends the process instead of hanging it.
#include "WinterSysCrash.h"

#include "FontSettings.h"
#include "TimeManager.h"
#include "WinterSysErrorBox.h"
#include "WinterSysFiles.h"
#include "WinterSysStartup.h"

#include <alsa/asoundlib.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

extern char **environ;

// The application's entry, shown in reports to relate addresses to the
// executable's load address; absent from programs that have none.
extern "C" int _main(int argc, char **argv) __attribute__((weak));

namespace {

const char kSupportAddress[] = "support@brevano.invalid";
const char kUnknownDistribution[] = "???";
const char kUnknownRelease[] = "(Linux)";
const char kFatalFrench[] = "D\xC3\xA9sol\xC3\xA9, l'application %s a rencontr\xC3\xA9 un probl\xC3\xA8me.\n\nCliquez "
                            "sur OK pour quitter, puis relancez l'application et suivez les instructions";
const char kFatalOther[] = "Sorry, a crash occurred in %s.\n\nPlease click OK to quit, then run the application again "
                           "and follow the instructions";
const char kAskFrench[] = "L'application %s a rencontr\xC3\xA9 un probl\xC3\xA8me.\n\n                                "
                          "Voulez-vous nous aider \xC3\xA0 am\xC3\xA9liorer le programme et nous transmettre des "
                          "informations sur ce probl\xC3\xA8me (n\xC3\xA9" "cessite d'\xC3\xAAtre connect\xC3\xA9 \xC3\xA0 "
                          "Internet) ?";
const char kAskOther[] = "A crash has been encountered in %s.\n\t\t\t\t\t\t\t\tDo you want to help us improve the program, "
                         "and send us a report about this problem (requires an Internet connection)?";

const int kTrappedSignals[] = {SIGILL, SIGABRT, SIGBUS, SIGFPE, SIGUSR1, SIGSEGV, SIGSTKFLT, SIGSYS};
const unsigned kDefaultWatchdogSeconds = 300;
// The signals by which the system or the person asks the program to end (a
// shutdown or a session's end, a closed terminal, Ctrl+C). Their handler only
// notes the request: the main loop saves the documents as after a lost
// display and then ends the process, so that no save is cut in the middle
// and nothing runs in signal context that is not safe there.
const int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT};
// A main loop that does not come back within this time (a long computation)
// is ended anyway.
const unsigned kEndingWatchdogSeconds = 60;
// The handler's own stack: the emergency save and Xlib run on it.
const size_t kAltStackSize = 1 << 20;

WinterCrashCallback sCallback;
volatile sig_atomic_t sFatal;
volatile sig_atomic_t sInHandler;
volatile sig_atomic_t sCrashSignal;
volatile sig_atomic_t sReportMade;
unsigned sWatchdogSeconds = kDefaultWatchdogSeconds;
char sReportHost[256];

// Learnt at install.
char sOsVersion[kWinterCrashTextSize];
char sProgramName[kWinterCrashTextSize];
char sDocFolder[kWinterCrashPathSize];
char sSignalText[65][128];
long sUtcOffset; // seconds east of UTC
int sProbe[2] = {-1, -1};
volatile sig_atomic_t sEndingSignal;
int sEndingPipe[2] = {-1, -1};

WinterCrashInfo sInfo;
char sReport[kWinterCrashReportSize];
char sUrl[kWinterCrashUrlSize];
char sEncoded[kWinterCrashUrlSize];
char sBoxText[2 * kWinterCrashTextSize];

// Async-signal-safe text building, always terminated, cut at its size.
struct Out {
    char *p;
    int32_t size, n;
    void Char(char c)
    {
        if (n + 1 < size)
            p[n++] = c;
        p[n < size ? n : size - 1] = 0;
    }
    void Str(const char *s)
    {
        while (s && *s)
            Char(*s++);
    }
    void Hex(uint64_t v, int digits, bool upper)
    {
        const char *d = upper ? "0123456789ABCDEF" : "0123456789abcdef";
        for (int i = digits - 1; i >= 0; i--)
            Char(d[(v >> (4 * i)) & 15]);
    }
    void Dec(int64_t v, int width = 0)
    {
        char b[24];
        int k = 0;
        bool neg = v < 0;
        uint64_t u = neg ? (uint64_t)-(v + 1) + 1 : (uint64_t)v;
        do {
            b[k++] = (char)('0' + u % 10);
            u /= 10;
        } while (u);
        while (k < width)
            b[k++] = '0';
        if (neg)
            Char('-');
        while (k)
            Char(b[--k]);
    }
    void Line() { Str("\r\n"); }
};

void Copy(char *dst, const char *src, size_t size)
{
    size_t i = 0;
    for (; src && src[i] && i + 1 < size; i++)
        dst[i] = src[i];
    dst[i] = 0;
}

// Copies n bytes at addr through the probe pipe: an unreadable address
// fails the write with EFAULT instead of faulting. Unreadable bytes read 0.
// Raw system calls: a checking library's wrapper of write() would itself
// read the bytes (and object to reading stack it does not own).
__attribute__((no_sanitize("address"))) void ProbedRead(uint64_t addr, void *out, size_t n)
{
    uint8_t *o = (uint8_t *)out;
    for (size_t i = 0; i < n; i++)
        o[i] = 0;
    if (sProbe[0] < 0)
        return;
    const uint64_t page = 4096;
    size_t done = 0;
    while (done < n) {
        uint64_t a = addr + done;
        size_t chunk = n - done;
        if (chunk > page - a % page)
            chunk = page - a % page;
        long w = syscall(SYS_write, sProbe[1], (const void *)(uintptr_t)a, chunk);
        if (w > 0) {
            long r = syscall(SYS_read, sProbe[0], o + done, (size_t)w);
            (void)r;
        }
        if (w != (long)chunk)
            return;
        done += chunk;
    }
}

// Days since 1970-01-01 to a civil date.
void CivilFromDays(int64_t z, int *year, int *month, int *day)
{
    z += 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    *day = (int)(doy - (153 * mp + 2) / 5 + 1);
    *month = (int)(mp < 10 ? mp + 3 : mp - 9);
    *year = (int)(yoe + era * 400 + (*month <= 2));
}

const char *LanguageCode()
{
    switch (TeloGetLangue()) {
    case 0: return "FR";
    case 2: return "IT";
    case 3: return "DE";
    case 4: return "ES";
    case 5: return "JP";
    default: return "EN";
    }
}

// text with its one "%s" replaced by name.
void Fill(const char *text, const char *name)
{
    Out o{sBoxText, (int32_t)sizeof sBoxText, 0};
    o.Str("");
    for (const char *p = text; *p; p++) {
        if (p[0] == '%' && p[1] == 's') {
            o.Str(name);
            p++;
        } else {
            o.Char(*p);
        }
    }
}

// Gives sig its default action and lets it through on this thread.
void Unblocked(int sig)
{
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = SIG_DFL;
    sigaction(sig, &sa, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

// Ends the process after `seconds` whatever the save or the box are doing.
void Watchdog(unsigned seconds)
{
    Unblocked(SIGALRM);
    alarm(seconds);
}

void EndProcess(int sig)
{
    // SIGTERM ends the process here, as the system ends it, not as a
    // request to save.
    Unblocked(SIGTERM);
    kill(getpid(), SIGTERM);
    _exit(128 + sig);
}

void Handler(int sig, siginfo_t *si, void *context)
{
    // A fault while reporting (in the save, the box or this code) ends at
    // once: a second report could only fault again.
    if (sInHandler)
        _exit(128 + sig);
    sInHandler = 1;
    sCrashSignal = sig;
    Watchdog(sWatchdogSeconds);

    WinterCrashInfo &c = sInfo;
    memset(&c, 0, sizeof c);
    Copy(c.programName, sProgramName, sizeof c.programName);
    Copy(c.osVersion, sOsVersion, sizeof c.osVersion);
    Copy(c.osName, "Linux", sizeof c.osName);
    c.signalNumber = sig;
    c.signalCode = si ? si->si_code : 0;
    Copy(c.signalText, sig > 0 && sig < 65 ? sSignalText[sig] : "", sizeof c.signalText);
    c.faultAddress = si ? (uint64_t)(uintptr_t)si->si_addr : 0;
    c.fpuControl = c.fpuStatus = 0xFFFFFFFFu;
    const ucontext_t *uc = (const ucontext_t *)context;
    if (uc) {
        const greg_t *g = uc->uc_mcontext.gregs;
        c.instructionAddress = (uint64_t)g[REG_RIP];
        if (sig != SIGSEGV && uc->uc_mcontext.fpregs) {
            c.fpuControl = uc->uc_mcontext.fpregs->cwd;
            c.fpuStatus = uc->uc_mcontext.fpregs->swd;
        }
        c.flags = (uint32_t)g[REG_EFL];
        uint64_t sel = (uint64_t)g[REG_CSGSFS];
        c.cs = (uint32_t)(sel & 0xFFFF);
        c.gs = (uint32_t)((sel >> 16) & 0xFFFF);
        c.fs = (uint32_t)((sel >> 32) & 0xFFFF);
        c.rax = (uint64_t)g[REG_RAX];
        c.rbx = (uint64_t)g[REG_RBX];
        c.rcx = (uint64_t)g[REG_RCX];
        c.rdx = (uint64_t)g[REG_RDX];
        c.rdi = (uint64_t)g[REG_RDI];
        c.rsi = (uint64_t)g[REG_RSI];
        c.rbp = (uint64_t)g[REG_RBP];
        c.rsp = (uint64_t)g[REG_RSP];
        c.r8 = (uint64_t)g[REG_R8];
        c.r9 = (uint64_t)g[REG_R9];
        c.r10 = (uint64_t)g[REG_R10];
        c.r11 = (uint64_t)g[REG_R11];
        c.r12 = (uint64_t)g[REG_R12];
        c.r13 = (uint64_t)g[REG_R13];
        c.r14 = (uint64_t)g[REG_R14];
        c.r15 = (uint64_t)g[REG_R15];
        ProbedRead(c.instructionAddress, c.instruction, sizeof c.instruction);
        ProbedRead(c.rsp, c.stack, sizeof c.stack);
    }
    if (!sFatal && sDocFolder[0]) {
        Out o{c.reportPath, (int32_t)sizeof c.reportPath, 0};
        o.Str(sDocFolder);
        if (sDocFolder[strlen(sDocFolder) - 1] != '/')
            o.Char('/');
        o.Str("crash.log");
    }
    WinterCrashDump(&c, sFatal);
    EndProcess(sig);
}

void EndingHandler(int sig)
{
    const int saved = errno;
    if (!sEndingSignal) {
        sEndingSignal = sig;
        Watchdog(kEndingWatchdogSeconds);
    }
    // Wakes the main loop wherever the signal was delivered.
    if (sEndingPipe[1] >= 0 && write(sEndingPipe[1], "", 1) < 0) {
        // the pipe is full: the main loop is already woken
    }
    errno = saved;
}

// "lsb_release -d" run once with an argument vector; its first line, or
// empty.
void ReadDistribution(char *out, size_t size)
{
    out[0] = 0;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char a0[] = "lsb_release", a1[] = "-d";
    char *argv[] = {a0, a1, nullptr};
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, "lsb_release", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    size_t n = 0;
    if (rc == 0) {
        struct pollfd p = {fds[0], POLLIN, 0};
        while (n + 1 < size && poll(&p, 1, 5000) > 0) {
            ssize_t r = read(fds[0], out + n, size - 1 - n);
            if (r <= 0)
                break;
            n += (size_t)r;
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    close(fds[0]);
    out[n] = 0;
    char *nl = strpbrk(out, "\r\n");
    if (nl)
        *nl = 0;
}

// The second and third blank-separated words of line.
void Words23(const char *line, char *w2, char *w3, size_t size)
{
    w2[0] = w3[0] = 0;
    const char *p = line;
    for (int word = 1; word <= 3; word++) {
        while (*p == ' ' || *p == '\t')
            p++;
        if (!*p)
            return;
        const char *s = p;
        while (*p && *p != ' ' && *p != '\t')
            p++;
        size_t len = (size_t)(p - s) < size - 1 ? (size_t)(p - s) : size - 1;
        if (word == 2) {
            memcpy(w2, s, len);
            w2[len] = 0;
        } else if (word == 3) {
            memcpy(w3, s, len);
            w3[len] = 0;
        }
    }
}

void LearnSystem()
{
    char line[1024], dist[256], release[256];
    ReadDistribution(line, sizeof line);
    Words23(line, dist, release, sizeof dist);
    if (!dist[0] || !release[0]) {
        Copy(dist, kUnknownDistribution, sizeof dist);
        Copy(release, kUnknownRelease, sizeof release);
    }
    struct utsname u;
    memset(&u, 0, sizeof u);
    uname(&u);
    Out o{sOsVersion, (int32_t)sizeof sOsVersion, 0};
    o.Str(dist);
    o.Char(' ');
    o.Str(release);
    o.Str("/ALSA ");
    o.Str(snd_asoundlib_version());
    o.Char('/');
    o.Str(u.sysname);
    o.Char(' ');
    o.Str(u.release);
    o.Char(' ');
    o.Str(u.version);
    o.Char(' ');
    o.Str(u.machine);

    char name[256];
    GetAppNameFromPid(getpid(), name);
    const char *s = name;
    size_t len = strlen(name);
    if (len >= 2 && name[0] == '(' && name[len - 1] == ')') {
        name[len - 1] = 0;
        s = name + 1;
    }
    Copy(sProgramName, s, sizeof sProgramName);

    char folder[kWinterCrashPathSize];
    folder[0] = 0;
    WinterSysGetDefaultDocFolder(folder);
    Copy(sDocFolder, folder, sizeof sDocFolder);

    for (int sig = 1; sig < 65; sig++)
        Copy(sSignalText[sig], strsignal(sig), sizeof sSignalText[sig]);
    time_t now = time(nullptr);
    struct tm t;
    if (localtime_r(&now, &t))
        sUtcOffset = t.tm_gmtoff;

    if (sProbe[0] < 0 && pipe2(sProbe, O_CLOEXEC | O_NONBLOCK) != 0)
        sProbe[0] = sProbe[1] = -1;
}

} // namespace

extern "C" {

void WinterSysSetCrashWatchdog(uint32_t seconds) { sWatchdogSeconds = seconds ? seconds : kDefaultWatchdogSeconds; }

// The alternate stack this thread mapped itself, if any.
static thread_local void *tAltStack;

void WinterSysCrashAltStack(void)
{
    stack_t current;
    if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE) && current.ss_size >= kAltStackSize)
        return;
    void *block = mmap(nullptr, kAltStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        return;
    stack_t st;
    st.ss_sp = block;
    st.ss_size = kAltStackSize;
    st.ss_flags = 0;
    if (sigaltstack(&st, nullptr) != 0)
        munmap(block, kAltStackSize);
    else
        tAltStack = block;
}

void WinterSysCrashReleaseAltStack(void)
{
    if (!tAltStack)
        return;
    stack_t st;
    memset(&st, 0, sizeof st);
    st.ss_flags = SS_DISABLE;
    if (sigaltstack(&st, nullptr) == 0)
        munmap(tAltStack, kAltStackSize);
    tAltStack = nullptr;
}

void SystemDependantInitCrashTrap(WinterCrashCallback callback, int32_t fatal)
{
    sCallback = callback;
    WinterSysInitCrashTrap(fatal & 0xFF);
}

void WinterSysInitCrashTrap(int32_t fatal)
{
    sFatal = fatal;
    LearnSystem();
    WinterSysCrashAltStack();
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_sigaction = Handler;
    // On the alternate stack, and re-entrant so that a fault while
    // reporting reaches the handler, which then ends the process.
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&sa.sa_mask);
    for (int sig : kTrappedSignals)
        sigaction(sig, &sa, nullptr);

    if (sEndingPipe[0] < 0 && pipe2(sEndingPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        sEndingPipe[0] = sEndingPipe[1] = -1;
    struct sigaction ending;
    memset(&ending, 0, sizeof ending);
    ending.sa_handler = EndingHandler;
    ending.sa_flags = SA_RESTART;
    sigemptyset(&ending.sa_mask);
    for (int sig : kEndingSignals)
        sigaddset(&ending.sa_mask, sig);
    for (int sig : kEndingSignals) {
        // A signal ignored by whoever started us (nohup) stays ignored.
        struct sigaction before;
        if (sigaction(sig, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        sigaction(sig, &ending, nullptr);
    }
}

int32_t WinterSysEndingSignalFd(void) { return sEndingPipe[0]; }

int32_t WinterSysEndingSignal(void) { return sEndingSignal; }

int32_t WinterSysCrashSignal(void) { return sCrashSignal; }

void WinterSysCheckEndingSignal(void)
{
    const int sig = sEndingSignal;
    if (!sig || sInHandler)
        return;
    sInHandler = 1;
    Watchdog(sWatchdogSeconds);
    Out o{sBoxText, (int32_t)sizeof sBoxText, 0};
    o.Str("Ended by signal ");
    o.Dec(sig);
    o.Str(" (");
    o.Str(sig > 0 && sig < 65 ? sSignalText[sig] : "");
    o.Str("): the documents are saved for the next start.\n");
    if (write(2, sBoxText, strlen(sBoxText)) < 0) {
        // nothing more can be said
    }
    // The same save as after a lost display: the next start offers the
    // documents.
    if (sCallback)
        sCallback(sBoxText);
    fflush(stdout);
    fflush(stderr);
    // Ended as the signal ends a process, so that whoever sent it sees so.
    Unblocked(sig);
    raise(sig);
    _exit(128 + sig);
}

int32_t WinterCrashFormatReport(const WinterCrashInfo *c, char *out, int32_t size)
{
    Out o{out, size, 0};
    o.Str("");
    o.Line();
    for (int i = 0; i < 32; i++)
        o.Char('-');
    o.Line();
    o.Str("Please e-mail this report to ");
    o.Str(kSupportAddress);
    o.Line();
    o.Str("PROGRAM: ");
    o.Str(c->programName);
    o.Line();
    o.Str("VERSION: ");
    o.Str(teloSettings.versionText);
    o.Line();
    o.Str("COMPILED: " __DATE__ " " __TIME__);
    o.Line();
    o.Str("OS: ");
    o.Str(c->osName);
    o.Line();
    o.Str("OSVERSION: ");
    o.Str(c->osVersion);
    o.Line();
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    int64_t local = (int64_t)ts.tv_sec + sUtcOffset;
    int64_t days = local >= 0 ? local / 86400 : -((-local + 86399) / 86400);
    int64_t secs = local - days * 86400;
    int year, month, day;
    CivilFromDays(days, &year, &month, &day);
    o.Str("DATE: ");
    o.Dec(month, 2);
    o.Char('/');
    o.Dec(day, 2);
    o.Char('/');
    o.Dec(year, 2);
    o.Char(' ');
    o.Dec(secs / 3600, 2);
    o.Char(':');
    o.Dec(secs / 60 % 60, 2);
    o.Line();
    o.Str("ARCHITECTURE: x64");
    o.Line();
    o.Str("TYPE: ");
    o.Hex((uint32_t)c->signalNumber, 8, false);
    o.Line();
    o.Str("ADDRESS: ");
    o.Hex(c->instructionAddress, 16, true);
    o.Line();
    o.Str("SUB_TYPE: ");
    o.Dec(c->signalCode);
    o.Line();
    o.Str("ADDR_MAIN: ");
    o.Hex((uint64_t)(uintptr_t)&_main, 16, true);
    o.Line();
    o.Str("FAULT_ADDR: ");
    o.Hex(c->faultAddress, 16, true);
    o.Line();
    if (!(c->fpuControl == 0xFFFFFFFFu && c->fpuStatus == 0xFFFFFFFFu)) {
        o.Str("CWFLAG: ");
        o.Hex(c->fpuControl, 8, false);
        o.Line();
        o.Str("SWFLAG: ");
        o.Hex(c->fpuStatus, 8, false);
        o.Line();
    }
    const struct {
        const char *name;
        uint32_t value;
    } selectors[] = {{"CS", c->cs}, {"GS", c->gs}, {"FS", c->fs}};
    for (const auto &s : selectors) {
        o.Str(s.name);
        o.Str(": ");
        o.Hex(s.value, 8, false);
        o.Line();
    }
    const struct {
        const char *name;
        uint64_t value;
    } registers[] = {{"RDI", c->rdi}, {"RSI", c->rsi}, {"RBX", c->rbx}, {"RDX", c->rdx}, {"RCX", c->rcx},
                     {"RAX", c->rax}, {"RBP", c->rbp}, {"R8", c->r8},   {"R9", c->r9},   {"R10", c->r10},
                     {"R11", c->r11}, {"R12", c->r12}, {"R13", c->r13}, {"R14", c->r14}, {"R15", c->r15}};
    for (const auto &r : registers) {
        o.Str(r.name);
        o.Str(": ");
        o.Hex(r.value, 16, true);
        o.Line();
    }
    o.Str("FL: ");
    o.Hex(c->flags, 8, false);
    o.Line();
    o.Str("RSP: ");
    o.Hex(c->rsp, 16, true);
    o.Line();
    o.Str("INSTR: ");
    for (uint8_t b : c->instruction)
        o.Hex(b, 2, false);
    o.Line();
    for (int i = 0; i < kWinterCrashStackWords; i++) {
        if (i % 8 == 0) {
            o.Line();
            o.Str("STK");
            o.Dec(i / 8 + 1);
            o.Str(": ");
        }
        o.Hex(c->stack[i], 16, true);
        o.Char(' ');
    }
    o.Line();
    return o.n;
}

void WinterCrashFormEncode(const char *text, char *out, int32_t size)
{
    Out o{out, size, 0};
    o.Str("");
    for (const uint8_t *p = (const uint8_t *)text; p && *p; p++) {
        uint8_t c = *p;
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            o.Char((char)c);
        } else if (c == ' ') {
            o.Char('+');
        } else if (c != '\r') {
            if (o.n + 3 >= size)
                break; // never half an escape
            o.Char('%');
            o.Hex(c, 2, true);
        }
    }
}

void WinterSysSetCrashReportHost(const char *host) { Copy(sReportHost, host, sizeof sReportHost); }

void WinterSysDisplayLost(void)
{
    if (sInHandler)
        _exit(1);
    sInHandler = 1;
    Watchdog(sWatchdogSeconds);
    static const char kLost[] = "The connection to the X display was lost.\n";
    if (write(2, kLost, sizeof kLost - 1) < 0) {
        // nothing more can be said
    }
    // The same save as after a crash: the next start offers the documents.
    if (sCallback)
        sCallback(kLost);
    fflush(stdout);
}

void WinterCrashDump(WinterCrashInfo *info, int32_t fatal)
{
    if (sReportMade || !info)
        return;
    sReportMade = 1;
    WinterCrashFormatReport(info, sReport, (int32_t)sizeof sReport);
    if (!fatal && info->reportPath[0]) {
        int fd = open(info->reportPath, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0)
            fd = open(info->reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) {
            size_t len = strlen(sReport), done = 0;
            while (done < len) {
                ssize_t w = write(fd, sReport + done, len - done);
                if (w < 0 && errno == EINTR)
                    continue;
                if (w <= 0)
                    break;
                done += (size_t)w;
            }
            close(fd);
        }
    }
    bool french = TeloGetLangue() == 0;
    // The user's work first: whatever happens to the box afterwards, the
    // documents are saved.
    if (sCallback)
        sCallback(sReport);
    Watchdog(sWatchdogSeconds);
    if (fatal) {
        Fill(french ? kFatalFrench : kFatalOther, info->programName);
        WinterSysCrashMessageBox(sBoxText, 0);
        return;
    }
    if (!sReportHost[0])
        return; // no report service configured
    Fill(french ? kAskFrench : kAskOther, info->programName);
    if (WinterSysCrashMessageBox(sBoxText, 1) != 0)
        return;
    Out u{sUrl, (int32_t)sizeof sUrl, 0};
    u.Str("http://");
    u.Str(sReportHost);
    u.Str("/cgi-bin/crash.pl?lang=");
    u.Str(LanguageCode());
    u.Str("&data=");
    WinterCrashFormEncode(sReport, sEncoded, (int32_t)sizeof sEncoded);
    u.Str(sEncoded);
    RazedaVozUdarIriridi(sUrl);
}

} // extern "C"
