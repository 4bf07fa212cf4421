// The crash trap: the report's text and encoding, and real crashes of the
// probe program, which must save, report and end whatever the fault.
#include "WinterSysCrash.h"
#include "WinterSysFiles.h"
#include "MessageBoxKeys.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace winter_sys_crash_test {

namespace {

std::string Home() { return getenv("HOME"); }

std::string ReadAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool Exists(const std::string &path) { return access(path.c_str(), F_OK) == 0; }

// The probe run with an argument vector; its environment is this one with
// the overrides ("NAME=value"; "NAME=" removes NAME). Standard error goes
// to errPath.
struct Probe {
    pid_t pid = -1;
    int status = 0;

    bool Start(const std::vector<std::string> &args, const std::vector<std::string> &overrides,
               const std::string &errPath)
    {
        std::vector<std::string> env;
        for (char **e = environ; *e; e++) {
            std::string entry = *e;
            bool replaced = false;
            for (const auto &o : overrides)
                if (entry.compare(0, o.find('=') + 1, o, 0, o.find('=') + 1) == 0)
                    replaced = true;
            if (!replaced)
                env.push_back(entry);
        }
        for (const auto &o : overrides)
            if (o.back() != '=')
                env.push_back(o);
        std::string path = std::string(getenv("BREVANO_BINARY_DIR")) + "/tests/hosts/crashprobe";
        std::vector<std::string> argv = {"crashprobe"};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char *> a, e;
        for (auto &s : argv)
            a.push_back(&s[0]);
        a.push_back(nullptr);
        for (auto &s : env)
            e.push_back(&s[0]);
        e.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, a.data(), e.data());
        posix_spawn_file_actions_destroy(&actions);
        return rc == 0;
    }
    // True when the probe ended within timeoutMs.
    bool Ended(int timeoutMs)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    ~Probe()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

// Waits until the probe's trap is installed (it then stays in pause()).
bool WaitReady(const std::string &marker, Probe &p)
{
    for (int i = 0; i < 1000 && p.pid > 0; i++) {
        if (Exists(marker + ".ready"))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::string Line(const std::string &report, const std::string &key)
{
    size_t at = report.find("\r\n" + key + ": ");
    if (at == std::string::npos)
        return "";
    at += 2;
    return report.substr(at, report.find("\r\n", at) - at);
}

} // namespace

TEST(WinterSysCrash, FormEncodingKeepsLettersAndEscapesTheRest)
{
    const struct {
        const char *text, *encoded;
    } cases[] = {
        {"a b\r\nc", "a+b%0Ac"},          // blank to +, CR dropped, LF escaped
        {"AZaz09", "AZaz09"},             // letters and digits stay
        {"-_.~:/", "%2D%5F%2E%7E%3A%2F"}, // everything else escaped, upper case
        {"\xC3\xA9", "%C3%A9"},           // bytes above 127 too
    };
    for (const auto &c : cases) {
        char out[64];
        WinterCrashFormEncode(c.text, out, sizeof out);
        EXPECT_STREQ(c.encoded, out) << c.text;
    }
    // The worst case takes three bytes a byte; a short buffer never ends
    // inside an escape.
    char small[6];
    WinterCrashFormEncode("////", small, sizeof small);
    EXPECT_STREQ("%2F", small);
    static char report[kWinterCrashReportSize];
    memset(report, '/', sizeof report - 1);
    report[sizeof report - 1] = 0;
    static char url[kWinterCrashUrlSize];
    WinterCrashFormEncode(report, url, sizeof url);
    EXPECT_EQ(3 * (sizeof report - 1), strlen(url));
}

TEST(WinterSysCrash, ReportLeavesFpuWordsOutForSegmentationFaults)
{
    static WinterCrashInfo info;
    memset(&info, 0, sizeof info);
    strcpy(info.programName, "brevano");
    info.signalNumber = SIGSEGV;
    info.fpuControl = info.fpuStatus = 0xFFFFFFFFu;
    info.instructionAddress = 0x401000;
    info.rax = 0x1122334455667788ull;
    info.instruction[0] = 0xC3;
    info.stack[0] = 0xABCDEFull;
    info.stack[63] = 7;
    static char out[kWinterCrashReportSize];
    WinterCrashFormatReport(&info, out, sizeof out);
    std::string r = out;
    EXPECT_EQ(0u, r.find("\r\n--------------------------------\r\nPlease e-mail this report to "));
    EXPECT_EQ("TYPE: 0000000b", Line(r, "TYPE"));
    EXPECT_EQ("ADDRESS: 0000000000401000", Line(r, "ADDRESS"));
    EXPECT_EQ("RAX: 1122334455667788", Line(r, "RAX"));
    EXPECT_EQ("ARCHITECTURE: x64", Line(r, "ARCHITECTURE"));
    EXPECT_EQ(std::string::npos, r.find("CWFLAG"));
    EXPECT_EQ(std::string::npos, r.find("SWFLAG"));
    EXPECT_EQ(0u, Line(r, "INSTR").find("INSTR: c30000"));
    EXPECT_EQ(7u + 60u, Line(r, "INSTR").size()); // 30 bytes, two digits each
    // Eight words a line after a line break, each with a trailing blank.
    EXPECT_NE(std::string::npos, r.find("\r\n\r\nSTK1: 0000000000ABCDEF 0000000000000000 "));
    EXPECT_NE(std::string::npos, r.find("STK8: "));
    EXPECT_NE(std::string::npos, r.find(" 0000000000000007 \r\n"));

    info.signalNumber = SIGFPE;
    info.fpuControl = 0x37F;
    info.fpuStatus = 0x4;
    WinterCrashFormatReport(&info, out, sizeof out);
    r = out;
    EXPECT_EQ("CWFLAG: 0000037f", Line(r, "CWFLAG"));
    EXPECT_EQ("SWFLAG: 00000004", Line(r, "SWFLAG"));
}

namespace {

struct CrashRun {
    std::string marker, err, docs;
    Probe probe;
};

// Starts the probe in mode, ready for `action`, with the documents folder
// in HOME/Documents.
void StartProbe(CrashRun &run, const char *mode, const char *action, const char *language,
                std::vector<std::string> env = {}, bool keepDisplay = false, const char *extra = nullptr)
{
    char docs[4096];
    WinterSysGetDefaultDocFolder(docs); // the probe has the same HOME
    run.docs = docs;
    run.marker = Home() + "/saved-" + action;
    run.err = Home() + "/stderr-" + action;
    for (const std::string &f : {run.marker, run.marker + ".ready", run.err, run.docs + "/crash.log"})
        unlink(f.c_str());
    if (!keepDisplay)
        env.push_back("DISPLAY=");
    std::vector<std::string> args = {mode, action, run.marker, language};
    if (extra)
        args.push_back(extra);
    ASSERT_TRUE(run.probe.Start(args, env, run.err));
}

// Sends sig to the probe once its trap is in place.
void KillWhenReady(CrashRun &run, int sig)
{
    ASSERT_TRUE(WaitReady(run.marker, run.probe));
    kill(run.probe.pid, sig);
}

// True when the probe ended, by the trap's SIGTERM, within timeoutMs.
bool EndedByTerm(CrashRun &run, int timeoutMs)
{
    return run.probe.Ended(timeoutMs) && WIFSIGNALED(run.probe.status) && WTERMSIG(run.probe.status) == SIGTERM;
}

} // namespace

TEST(WinterSysCrash, KilledProbeSavesAndEndsInFatalMode)
{
    CrashRun run;
    StartProbe(run, "fatal", "wait", "1");
    KillWhenReady(run, SIGSEGV);
    ASSERT_TRUE(EndedByTerm(run, 10000));
    std::string report = ReadAll(run.marker);
    EXPECT_EQ("TYPE: 0000000b", Line(report, "TYPE"));
    EXPECT_EQ("SUB_TYPE: 0", Line(report, "SUB_TYPE")); // sent by kill
    EXPECT_EQ("PROGRAM: crashprobe", Line(report, "PROGRAM"));
    EXPECT_EQ("VERSION: probe 1.0", Line(report, "VERSION"));
    // No display: the box's text goes to standard error.
    EXPECT_NE(std::string::npos, ReadAll(run.err).find("Sorry, a crash occurred in crashprobe."));
    EXPECT_FALSE(Exists(run.docs + "/crash.log")); // fatal mode writes no log
}

// The faults that used to die unsaved: a call through a null pointer
// (nothing to read at the instruction address) and a stack overflow
// (no stack left for the handler).
TEST(WinterSysCrash, NullCallAndStackOverflowStillSaveAndEnd)
{
    for (const char *action : {"null", "overflow"}) {
        CrashRun run;
        StartProbe(run, "fatal", action, "1");
        ASSERT_TRUE(EndedByTerm(run, 20000)) << action;
        std::string report = ReadAll(run.marker);
        EXPECT_EQ("TYPE: 0000000b", Line(report, "TYPE")) << action;
        if (std::string(action) == "null") {
            EXPECT_EQ("ADDRESS: 0000000000000000", Line(report, "ADDRESS"));
            EXPECT_EQ(std::string("INSTR: ") + std::string(60, '0'), Line(report, "INSTR"));
        }
    }
}

// A fault inside the emergency save must not start a second report or
// wait for anything: the process ends at once.
TEST(WinterSysCrash, FaultDuringTheSaveEndsAtOnce)
{
    CrashRun run;
    StartProbe(run, "fatal", "wait", "1", {}, false, "faultinsave");
    KillWhenReady(run, SIGSEGV);
    ASSERT_TRUE(run.probe.Ended(10000));
    ASSERT_TRUE(WIFEXITED(run.probe.status));
    EXPECT_EQ(128 + SIGSEGV, WEXITSTATUS(run.probe.status));
    EXPECT_EQ("TYPE: 0000000b", Line(ReadAll(run.marker), "TYPE")); // the save had written
    EXPECT_EQ(std::string::npos, ReadAll(run.err).find("Sorry")) << "no box after the second fault";
}

TEST(WinterSysCrash, NonFatalModeAppendsTheReportToCrashLog)
{
    CrashRun run;
    StartProbe(run, "report", "wait", "1");
    KillWhenReady(run, SIGSEGV);
    ASSERT_TRUE(EndedByTerm(run, 10000));
    std::string log = ReadAll(run.docs + "/crash.log");
    EXPECT_EQ("TYPE: 0000000b", Line(log, "TYPE"));
    EXPECT_EQ(std::string::npos, log.find("CWFLAG"));
    EXPECT_EQ(std::string::npos, log.find("SWFLAG"));
    EXPECT_EQ(log, ReadAll(run.marker)); // the save still gets the report
}

TEST(WinterSysCrash, DivisionByZeroReportsItsSignalAndCode)
{
    CrashRun run;
    StartProbe(run, "report", "fpe", "1");
    ASSERT_TRUE(run.probe.Ended(10000));
    std::string log = ReadAll(run.docs + "/crash.log");
    EXPECT_EQ("TYPE: 00000008", Line(log, "TYPE"));
    EXPECT_EQ("SUB_TYPE: 1", Line(log, "SUB_TYPE")); // FPE_INTDIV
    EXPECT_NE("", Line(log, "CWFLAG"));
}

TEST(WinterSysCrash, FatalMessageFollowsTheInterfaceLanguage)
{
    CrashRun run;
    StartProbe(run, "fatal", "fpe", "0");
    ASSERT_TRUE(run.probe.Ended(10000));
    std::string err = ReadAll(run.err);
    EXPECT_NE(std::string::npos, err.find("D\xC3\xA9sol\xC3\xA9, l'application crashprobe a rencontr"));
    EXPECT_EQ(std::string::npos, err.find("Sorry"));
}

TEST(WinterSysCrash, SystemDescriptionComesFromLsbReleaseRunOnceAtInstall)
{
    std::string bin = Home() + "/bin";
    mkdir(bin.c_str(), 0700);
    std::string stub = bin + "/lsb_release";
    {
        std::ofstream s(stub);
        s << "#!/bin/sh\necho \"$@\" >> " << Home() << "/lsb.log\n"
          << "printf 'Description:\\tDebian GNU/Linux 12 (bookworm)\\n'\n";
    }
    chmod(stub.c_str(), 0700);
    const struct {
        std::string path, version;
    } cases[] = {
        {bin, "OSVERSION: Debian GNU/Linux/ALSA "},
        {Home() + "/empty", "OSVERSION: ??? (Linux)/ALSA "}, // lsb_release absent
    };
    for (const auto &c : cases) {
        CrashRun run;
        StartProbe(run, "fatal", "fpe", "1", {"PATH=" + c.path});
        ASSERT_TRUE(run.probe.Ended(10000));
        std::string report = ReadAll(run.marker);
        EXPECT_EQ(0u, Line(report, "OSVERSION").find(c.version)) << Line(report, "OSVERSION");
        EXPECT_EQ("OS: Linux", Line(report, "OS"));
    }
    EXPECT_EQ("-d\n", ReadAll(Home() + "/lsb.log")); // one run, argument vector intact
}

TEST(WinterSysCrash, FatalBoxShowsOnItsOwnConnectionAndReturnEndsIt)
{
    XvfbDisplay x;
    ASSERT_TRUE(x.Start(800, 600));
    CrashRun run;
    StartProbe(run, "fatal", "wait", "1", {}, true);
    KillWhenReady(run, SIGSEGV);
    // The box waits for its answer; the save is already made.
    EXPECT_FALSE(run.probe.Ended(300));
    EXPECT_TRUE(Exists(run.marker));
    EXPECT_EQ(0, PressKeyInWindow("TELO ERROR", "Return"));
    EXPECT_TRUE(EndedByTerm(run, 8000));
}

}  // namespace winter_sys_crash_test
