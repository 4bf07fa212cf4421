// The outside programs the tests start: what the child gets (its
// environment, the program found on its own PATH, its output and error on
// the pipes), the status of a program that cannot run, and a child that
// ends with the thread that started it.
#include "ChildProcess.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace child_process_test {

namespace {

TEST(ChildProcess, TheEnvironmentEntriesReplaceAddAndTakeOut)
{
    setenv("BREVANO_SPAWN_KEPT", "kept", 1);
    setenv("BREVANO_SPAWN_REPLACED", "old", 1);
    setenv("BREVANO_SPAWN_GONE", "gone", 1);
    ChildProcess child;
    ASSERT_TRUE(child.Start("env", {"env"},
                            {"BREVANO_SPAWN_REPLACED=new", "BREVANO_SPAWN_ADDED=added", "BREVANO_SPAWN_GONE"}));
    std::string out, line;
    while (child.ReadLine(line, 5000))
        out += line + "\n";
    EXPECT_EQ(0, child.Wait(5000));
    EXPECT_NE(std::string::npos, out.find("\nBREVANO_SPAWN_KEPT=kept\n")) << out;
    EXPECT_NE(std::string::npos, out.find("\nBREVANO_SPAWN_REPLACED=new\n")) << out;
    EXPECT_EQ(std::string::npos, out.find("BREVANO_SPAWN_REPLACED=old")) << out;
    EXPECT_NE(std::string::npos, out.find("\nBREVANO_SPAWN_ADDED=added\n")) << out;
    EXPECT_EQ(std::string::npos, out.find("BREVANO_SPAWN_GONE")) << out;
    EXPECT_STREQ("old", getenv("BREVANO_SPAWN_REPLACED")) << "the test's own environment stays";
}

TEST(ChildProcess, AProgramIsFoundOnTheChildsPathAndWritesToBothPipes)
{
    const std::string dir = TestPath("bin");
    ASSERT_EQ(0, mkdir(dir.c_str(), 0755));
    const std::string script = "#!/bin/sh\necho \"out $1\"\necho \"err $1\" >&2\nexit 3\n";
    ASSERT_TRUE(WriteFileBytes(dir + "/brevano-spawn-probe", script.data(), script.size()));
    ASSERT_EQ(0, chmod((dir + "/brevano-spawn-probe").c_str(), 0755));
    ChildProcess child;
    ASSERT_TRUE(child.Start("brevano-spawn-probe", {"brevano-spawn-probe", "one"}, {"PATH=/nowhere:" + dir}));
    std::string line;
    ASSERT_TRUE(child.ReadLine(line, 5000));
    EXPECT_EQ("out one", line);
    EXPECT_EQ(3, child.Wait(5000));
    EXPECT_EQ("err one\n", child.Stderr());
}

TEST(ChildProcess, AProgramThatCannotRunEndsWithStatus127)
{
    int status = 0;
    RunProgram({"brevano-no-such-program"}, &status);
    EXPECT_EQ(127, status);
    RunProgram({TestPath("missing/program")}, &status);
    EXPECT_EQ(127, status);
}

// A child is told to end (SIGTERM) when the thread that started it ends,
// so that a test that dies leaves no program running.
TEST(ChildProcess, AChildEndsWithTheThreadThatStartedIt)
{
    ChildProcess child;
    bool started = false;
    std::thread starter([&] { started = child.Start("sleep", {"sleep", "60"}); });
    starter.join();
    ASSERT_TRUE(started);
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(-1, child.Wait(20000)) << "ended by a signal";
    EXPECT_FALSE(child.Running());
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(15));
}

} // namespace

}  // namespace child_process_test
