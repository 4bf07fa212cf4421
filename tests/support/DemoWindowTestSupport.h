// A demo program of the tools folder (sfdemo, dlgdemo) driven as a person
// would: started with its arguments, its window found by its title, and
// clicks and keys sent through xdotool with a pause after each, so that the
// program has drawn its answer before the test looks.
#pragma once

#include "ChildProcess.h"

#include <csignal>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

// Starts bin/<name> with the arguments and the environment entries (leak
// reports off) and waits up to tenths × 0.1 s for its window titled <name>;
// the window is focused. Answers the window, 0 when none showed.
inline unsigned long StartDemoWindow(ChildProcess &p, const std::string &bin, const std::string &name,
                                     const std::vector<std::string> &args,
                                     const std::vector<std::string> &env = {}, int tenths = 100)
{
    std::vector<std::string> argv = {name};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> all = {"ASAN_OPTIONS=detect_leaks=0"};
    all.insert(all.end(), env.begin(), env.end());
    if (!p.Start(bin + "/" + name, argv, all))
        return 0;
    unsigned long window = 0;
    for (int i = 0; i < tenths && !window; i++, usleep(100000)) {
        int status = -1;
        std::string out = RunProgram({"xdotool", "search", "--name", "^" + name + "$"}, &status);
        window = status == 0 ? strtoul(out.c_str(), nullptr, 10) : 0;
    }
    if (window)
        RunXdotool({"windowfocus", "--sync", std::to_string(window)});
    return window;
}

// Stops a demo program that is still running.
inline void StopDemoWindow(ChildProcess &p)
{
    if (p.Pid() > 0) {
        p.Signal(SIGKILL);
        p.Wait(10000);
    }
}

// count clicks at (x, y) of the window, then a pause of settleUs.
inline void ClickDemoWindow(unsigned long window, int x, int y, int count, useconds_t settleUs)
{
    RunXdotool({"mousemove", "--window", std::to_string(window), std::to_string(x), std::to_string(y)});
    usleep(100000);
    RunXdotool({"click", "--repeat", std::to_string(count), "--delay", "80", "1"});
    usleep(settleUs);
}

inline void KeyDemoWindow(const std::string &key)
{
    RunXdotool({"key", key});
    usleep(400000);
}

inline void TypeDemoWindow(const std::string &text)
{
    RunXdotool({"type", "--delay", "60", text});
    usleep(300000);
}
