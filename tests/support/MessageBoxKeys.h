// Answers the platform's message boxes the way a user does: waits for the
// window of a title to show on the test's X server, then types a key into
// it with xdotool.
#pragma once

#include "ChildProcess.h"

#include <chrono>
#include <string>
#include <thread>

// 0 when the key was typed; 1 when no such window showed within timeoutMs.
inline int PressKeyInWindow(const std::string &title, const std::string &key, int timeoutMs = 8000)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        int status = -1;
        std::string id = RunProgram({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"}, &status, 2000);
        if (status == 0 && !id.empty()) {
            id = id.substr(0, id.find('\n'));
            // The box goes away on the key press, so xdotool's key release
            // meets a destroyed window and it exits with an error: only
            // the box's answer tells whether the key arrived.
            RunProgram({"xdotool", "key", "--window", id, key}, &status, 2000);
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 1;
}
