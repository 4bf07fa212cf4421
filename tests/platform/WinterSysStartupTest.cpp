// Start-up and single instance: later launches on the same display hand
// their documents to the running instance of the same user through its
// queue and end with one line on standard error; other users' instances,
// and instances on other displays, are not ours; without a display a launch
// ends with status 1 and claims nothing. Each test has its own X server.
#include "ChildProcess.h"
#include "TestSupport.h"
#include "WinterSysStartup.h"
#include "XvfbDisplay.h"

#include <errno.h> // program_invocation_short_name
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <mqueue.h>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <string>
#include <unistd.h>

namespace winter_sys_startup_test {

namespace {

std::string ProbePath() { return std::string(getenv("BREVANO_BINARY_DIR")) + "/tests/hosts/winterprobe"; }

// "wp<pid>x": no other test's name begins with it.
std::string ProbeName() { return "wp" + std::to_string(getpid()) + "x"; }

std::vector<std::string> Args(std::initializer_list<std::string> docs)
{
    std::vector<std::string> argv = {ProbeName()};
    argv.insert(argv.end(), docs);
    return argv;
}

// The documents the probe was asked to open. Arguments travel absolute,
// made from the launcher's folder (this one): that folder is taken off
// again, so that any other form shows up whole.
std::vector<std::string> Opened(ChildProcess &probe, size_t count)
{
    char here[PATH_MAX];
    const std::string prefix = std::string(getcwd(here, sizeof here) ? here : "") + "/";
    std::vector<std::string> paths;
    std::string line;
    while (paths.size() < count && probe.ReadLine(line, 8000))
        if (line.rfind("open ", 0) == 0) {
            std::string path = line.substr(5);
            paths.push_back(path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : "not absolute: " + path);
        }
    return paths;
}

void ExpectStarted(ChildProcess &probe)
{
    std::string line;
    ASSERT_TRUE(probe.ReadLine(line, 8000)) << probe.Stderr();
    ASSERT_EQ("started", line);
}

// The display's name as the queue carries it: ":" is not kept.
std::string DisplayPart(const std::string &display)
{
    std::string d = display;
    for (char &c : d)
        if (c == ':')
            c = '_';
    return d;
}

std::string QueueName()
{
    const char *display = getenv("DISPLAY");
    return "/" + ProbeName() + "-" + std::to_string(getuid()) + "-" + DisplayPart(display ? display : "");
}

// A probe killed at the end of a test cannot remove its queue, and each
// user may keep only a few queues: the test removes it.
// Queues are also charged against a per-user byte limit that fits about
// nine default queues: where allowed, the probes get room for more so
// that tests running side by side do not run out.
class WinterSysStartup : public ::testing::Test {
protected:
    void SetUp() override
    {
        struct rlimit limit = {64 << 20, 64 << 20};
        setrlimit(RLIMIT_MSGQUEUE, &limit);
        // The probes' lock files stay in this test's folder, even those
        // of probes killed on purpose.
        setenv("XDG_RUNTIME_DIR", TestPath("").c_str(), 1);
        ASSERT_TRUE(x_.Start(320, 240));
    }
    void TearDown() override { mq_unlink(QueueName().c_str()); }
    XvfbDisplay x_;
};

} // namespace

TEST_F(WinterSysStartup, LaterLaunchHandsItsDocumentsToTheRunningInstance)
{
    ChildProcess first;
    ASSERT_TRUE(first.Start(ProbePath(), Args({"a.zel"}), {"WINTERPROBE_EXPECT=3"}));
    ExpectStarted(first);

    ChildProcess second;
    ASSERT_TRUE(second.Start(ProbePath(), Args({"b.zel", "c d.zel"})));
    std::string line;
    EXPECT_EQ(0, second.Wait(8000));
    EXPECT_FALSE(second.ReadLine(line, 100)) << line;
    EXPECT_EQ("Opened in the running " + ProbeName() + " (display " + x_.Name() + ")\n", second.Stderr());

    EXPECT_EQ((std::vector<std::string>{"a.zel", "b.zel", "c d.zel"}), Opened(first, 3));
    EXPECT_EQ(0, first.Wait(8000));
}

TEST_F(WinterSysStartup, FullQueueIsRetriedUntilTheInstanceDrainsIt)
{
    // The queue holds 10 messages; the instance reads only after 600 ms.
    ChildProcess first;
    ASSERT_TRUE(first.Start(ProbePath(), Args({}), {"WINTERPROBE_EXPECT=12", "WINTERPROBE_DELAY_MS=600"}));
    ExpectStarted(first);
    std::vector<std::string> docs;
    std::vector<std::string> argv = {ProbeName()};
    for (int i = 0; i < 12; i++) {
        docs.push_back("doc" + std::to_string(i) + ".zel");
        argv.push_back(docs.back());
    }
    ChildProcess second;
    ASSERT_TRUE(second.Start(ProbePath(), argv));
    EXPECT_EQ(0, second.Wait(8000));
    EXPECT_EQ(std::string::npos, second.Stderr().find("Cannot hand")) << second.Stderr();
    EXPECT_EQ(docs, Opened(first, 12));
}

TEST_F(WinterSysStartup, StuckInstanceDelaysALaunchBrieflyAndItsLostDocumentsAreReported)
{
    // The instance does not read its queue while the launch runs.
    ChildProcess first;
    ASSERT_TRUE(first.Start(ProbePath(), Args({}), {"WINTERPROBE_DELAY_MS=30000"}));
    ExpectStarted(first);
    std::vector<std::string> argv = {ProbeName()};
    for (int i = 0; i < 13; i++)
        argv.push_back("doc" + std::to_string(i) + ".zel");
    ChildProcess second;
    ASSERT_TRUE(second.Start(ProbePath(), argv));
    // The queue holds 10 messages, the instance's own empty one among them;
    // the others share one short wait before they are given up, long before
    // the instance reads again (the margin is for loaded machines). The
    // launch fails and says so: it never reports lost documents opened.
    EXPECT_EQ(1, second.Wait(20000));
    std::string err = second.Stderr();
    for (int i = 0; i < 13; i++)
        EXPECT_EQ(i >= 9, err.find("/doc" + std::to_string(i) + ".zel\"") != std::string::npos) << i << err;
    EXPECT_NE(std::string::npos, err.find("Not everything was opened in the running")) << err;
    EXPECT_EQ(std::string::npos, err.find("Opened in the running")) << err;
}

TEST_F(WinterSysStartup, ArgumentThatCannotBeHandedOverIsReportedOnStandardError)
{
    // Longer than the queue's largest message.
    std::string huge(9000, 'x');
    ChildProcess first;
    ASSERT_TRUE(first.Start(ProbePath(), Args({}), {"WINTERPROBE_EXPECT=2"}));
    ExpectStarted(first);
    ChildProcess second;
    ASSERT_TRUE(second.Start(ProbePath(), Args({huge, "kept.zel"})));
    EXPECT_EQ(1, second.Wait(8000));
    EXPECT_NE(std::string::npos, second.Stderr().find("Cannot hand")) << second.Stderr();
    EXPECT_NE(std::string::npos, second.Stderr().find("Not everything was opened in the running")) << second.Stderr();
    EXPECT_EQ((std::vector<std::string>{"kept.zel"}), Opened(first, 1));
}

TEST_F(WinterSysStartup, AnotherUsersInstanceIsNotOurs)
{
    if (getuid() != 0)
        GTEST_SKIP() << "needs root to run a probe as another user";
    ChildProcess theirs;
    ASSERT_TRUE(theirs.Start(ProbePath(), Args({"theirs.zel"}), {"WINTERPROBE_EXPECT=1", "WINTERPROBE_TIMEOUT_MS=4000"},
                             65534));
    ExpectStarted(theirs);
    ChildProcess ours;
    ASSERT_TRUE(ours.Start(ProbePath(), Args({"ours.zel"}), {"WINTERPROBE_EXPECT=1"}));
    ExpectStarted(ours);
    EXPECT_EQ((std::vector<std::string>{"ours.zel"}), Opened(ours, 1));
    EXPECT_EQ(0, ours.Wait(8000));
    EXPECT_EQ((std::vector<std::string>{"theirs.zel"}), Opened(theirs, 1));
    EXPECT_EQ(0, theirs.Wait(8000));
    mq_unlink(("/" + ProbeName() + "-65534-" + DisplayPart(x_.Name())).c_str());
}

TEST_F(WinterSysStartup, QueueIsNamedAfterTheApplicationTheUserAndTheDisplay)
{
    ChildProcess first;
    ASSERT_TRUE(first.Start(ProbePath(), Args({"a.zel"}), {"WINTERPROBE_EXPECT=1"}));
    ExpectStarted(first);
    std::string name = QueueName();
    mqd_t q = mq_open(name.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_NE((mqd_t)-1, q) << name;
    mq_close(q);
    EXPECT_EQ(0, first.Wait(8000));
    // The instance's normal exit removes it.
    EXPECT_EQ((mqd_t)-1, mq_open(name.c_str(), O_WRONLY | O_NONBLOCK));
}

TEST_F(WinterSysStartup, CleanStringKeepsLettersAndDashToNine)
{
    struct Case {
        const char *in, *out;
    } cases[] = {
        {"Zelvor Application", "Zelvor_Application"},
        {"a-b./0129:z", "a-b./0129_z"},
        {"\xc3\xa9t\xc3\xa9!", "__t___"},
    };
    for (const Case &c : cases) {
        char buf[64];
        strcpy(buf, c.in);
        CleanString(buf);
        EXPECT_STREQ(c.out, buf) << c.in;
    }
}

TEST_F(WinterSysStartup, AppNameFromPidIsTheFileNameOfTheFirstWord)
{
    char name[256];
    GetAppNameFromPid(getpid(), name);
    EXPECT_STREQ(program_invocation_short_name, name);
    GetAppNameFromPid(999999999, name);
    EXPECT_STREQ("", name);
}

TEST_F(WinterSysStartup, InitMakesNumbersUseADecimalPoint)
{
    if (!setlocale(LC_NUMERIC, "de_DE.UTF-8") && !setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma";
    WinterSysInit();
    char buf[16];
    snprintf(buf, sizeof buf, "%.1f", 1.5);
    EXPECT_STREQ("1.5", buf);
}

// Launches on two displays are two instances, each with its own documents;
// the screen number does not make another display.
TEST_F(WinterSysStartup, EachDisplayHasItsOwnInstance)
{
    const std::string first = x_.Name();
    ChildProcess a;
    ASSERT_TRUE(a.Start(ProbePath(), Args({"a.zel"}), {"WINTERPROBE_EXPECT=2"}));
    ExpectStarted(a);
    XvfbDisplay other;
    ASSERT_TRUE(other.Start(320, 240));
    ChildProcess b;
    ASSERT_TRUE(b.Start(ProbePath(), Args({"b.zel"}), {"WINTERPROBE_EXPECT=1"}));
    ExpectStarted(b);
    EXPECT_EQ((std::vector<std::string>{"b.zel"}), Opened(b, 1));
    EXPECT_EQ(0, b.Wait(8000));
    mq_unlink(QueueName().c_str());

    setenv("DISPLAY", (first + ".0").c_str(), 1);
    ChildProcess c;
    ASSERT_TRUE(c.Start(ProbePath(), Args({"c.zel"})));
    EXPECT_EQ(0, c.Wait(8000));
    EXPECT_EQ((std::vector<std::string>{"a.zel", "c.zel"}), Opened(a, 2));
    EXPECT_EQ(0, a.Wait(8000));
    setenv("DISPLAY", first.c_str(), 1);
}

// Launches at the same moment: exactly one goes on, and it receives every
// launch's document.
TEST_F(WinterSysStartup, SimultaneousLaunchesLeaveOneInstanceWithEveryDocument)
{
    const int kLaunches = 8;
    std::vector<std::unique_ptr<ChildProcess>> launches;
    std::vector<std::string> docs;
    for (int i = 0; i < kLaunches; i++) {
        docs.push_back("doc" + std::to_string(i) + ".zel");
        launches.emplace_back(new ChildProcess);
        ASSERT_TRUE(launches.back()->Start(ProbePath(), Args({docs.back()}),
                                           {"WINTERPROBE_EXPECT=" + std::to_string(kLaunches), "WINTERPROBE_TIMEOUT_MS=20000"}));
    }
    int instances = 0;
    std::vector<std::string> opened;
    for (auto &launch : launches) {
        std::string line;
        if (!launch->ReadLine(line, 20000))
            continue; // handed over: ended without a word on stdout
        EXPECT_EQ("started", line);
        instances++;
        opened = Opened(*launch, kLaunches);
    }
    for (auto &launch : launches)
        EXPECT_EQ(0, launch->Wait(30000)) << launch->Stderr();
    EXPECT_EQ(1, instances);
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ(docs, opened);
}

// No display: status 1 and the reason, and the queue is not even made, so
// that a later launch with a display starts as the instance.
TEST_F(WinterSysStartup, LaunchWithoutADisplayEndsWithStatusOneAndClaimsNothing)
{
    const std::string display = x_.Name();
    unsetenv("DISPLAY");
    ChildProcess lost;
    ASSERT_TRUE(lost.Start(ProbePath(), Args({"a.zel"})));
    EXPECT_EQ(1, lost.Wait(8000));
    EXPECT_NE(std::string::npos, lost.Stderr().find("Cannot open display")) << lost.Stderr();
    std::string line;
    EXPECT_FALSE(lost.ReadLine(line, 100)) << line;
    setenv("DISPLAY", display.c_str(), 1);
    EXPECT_EQ((mqd_t)-1, mq_open(QueueName().c_str(), O_WRONLY | O_NONBLOCK));

    ChildProcess later;
    ASSERT_TRUE(later.Start(ProbePath(), Args({"b.zel"}), {"WINTERPROBE_EXPECT=1"}));
    ExpectStarted(later);
    EXPECT_EQ((std::vector<std::string>{"b.zel"}), Opened(later, 1));
    EXPECT_EQ(0, later.Wait(8000));
}

// The user's queues used up (left behind by killed instances): the
// instance cannot make its queue, yet still opens the documents named on
// its own command line.
TEST_F(WinterSysStartup, AnInstanceWithoutAQueueStillOpensItsOwnDocuments)
{
    struct rlimit saved;
    getrlimit(RLIMIT_MSGQUEUE, &saved);
    struct rlimit none = {0, saved.rlim_max};
    setrlimit(RLIMIT_MSGQUEUE, &none);
    ChildProcess first;
    bool started = first.Start(ProbePath(), Args({"a.zel", "b.zel"}), {"WINTERPROBE_EXPECT=2"});
    setrlimit(RLIMIT_MSGQUEUE, &saved);
    ASSERT_TRUE(started);
    ExpectStarted(first);
    EXPECT_EQ((std::vector<std::string>{"a.zel", "b.zel"}), Opened(first, 2));
    EXPECT_EQ(0, first.Wait(8000));
    EXPECT_EQ("", first.Stderr());
}

// An instance killed on one display leaves its queue behind; the next
// instance to start, on another display, removes it, while the queue of an
// instance still running stays. A queue left by a version without lock
// files goes only once it has long been idle and nobody owns its name.
TEST_F(WinterSysStartup, AStartingInstanceRemovesTheQueuesOfInstancesThatAreGone)
{
    const std::string runtime = TestPath("runtime");
    ASSERT_EQ(0, mkdir(runtime.c_str(), 0700));
    const std::string env = "XDG_RUNTIME_DIR=" + runtime;
    const std::string mine = x_.Name();
    XvfbDisplay killedDisplay, liveDisplay;
    ASSERT_TRUE(liveDisplay.Start(320, 240));
    const std::string liveQueue = QueueName();
    ChildProcess live;
    ASSERT_TRUE(live.Start(ProbePath(), Args({"l.zel"}), {env, "WINTERPROBE_EXPECT=2"}));
    ExpectStarted(live);
    ASSERT_TRUE(killedDisplay.Start(320, 240));
    const std::string killedQueue = QueueName();
    ChildProcess killed;
    ASSERT_TRUE(killed.Start(ProbePath(), Args({"k.zel"}), {env, "WINTERPROBE_EXPECT=2"}));
    ExpectStarted(killed);
    killed.Signal(SIGKILL);
    killed.Wait(8000);

    // Queues of the old kind, without lock files: one idle for two hours,
    // one used a minute ago. Only the queue file system shows them; without
    // it mounted, the lock files alone lead to the queues left behind.
    struct stat queues;
    const bool listed = stat("/dev/mqueue", &queues) == 0 && S_ISDIR(queues.st_mode);
    auto oldKind = [&](const std::string &display, time_t age) {
        const std::string name = "/" + ProbeName() + "-" + std::to_string(getuid()) + "-" + display;
        struct mq_attr attr = {};
        attr.mq_maxmsg = 1;
        attr.mq_msgsize = 64;
        mqd_t q = mq_open(name.c_str(), O_RDWR | O_CREAT, 0600, &attr);
        EXPECT_NE((mqd_t)-1, q) << name << ": " << strerror(errno);
        mq_close(q);
        const struct timespec times[2] = {{time(nullptr) - age, 0}, {time(nullptr) - age, 0}};
        EXPECT_EQ(0, utimensat(AT_FDCWD, ("/dev/mqueue" + name).c_str(), times, 0)) << strerror(errno);
        return name;
    };
    const std::string idle = listed ? oldKind("_99901", 7200) : "", recent = listed ? oldKind("_99902", 60) : "";
    auto exists = [](const std::string &name) {
        mqd_t q = mq_open(name.c_str(), O_WRONLY | O_NONBLOCK);
        if (q != (mqd_t)-1)
            mq_close(q);
        return q != (mqd_t)-1;
    };
    ASSERT_TRUE(exists(killedQueue));

    setenv("DISPLAY", mine.c_str(), 1);
    ChildProcess next;
    ASSERT_TRUE(next.Start(ProbePath(), Args({"n.zel"}), {env, "WINTERPROBE_EXPECT=1"}));
    ExpectStarted(next);
    EXPECT_FALSE(exists(killedQueue)) << "the killed instance's queue is left";
    EXPECT_TRUE(exists(liveQueue)) << "a running instance lost its queue";
    if (listed) {
        EXPECT_FALSE(exists(idle));
        EXPECT_TRUE(exists(recent));
    }
    EXPECT_EQ((std::vector<std::string>{"n.zel"}), Opened(next, 1));
    EXPECT_EQ(0, next.Wait(8000));

    // The running instance still takes a launch on its display.
    setenv("DISPLAY", liveDisplay.Name().c_str(), 1);
    ChildProcess handed;
    ASSERT_TRUE(handed.Start(ProbePath(), Args({"h.zel"}), {env}));
    EXPECT_EQ(0, handed.Wait(8000));
    EXPECT_EQ((std::vector<std::string>{"l.zel", "h.zel"}), Opened(live, 2));
    EXPECT_EQ(0, live.Wait(8000));
    setenv("DISPLAY", mine.c_str(), 1);
    for (const std::string &q : {killedQueue, liveQueue, idle, recent})
        mq_unlink(q.c_str());
}

}  // namespace winter_sys_startup_test
