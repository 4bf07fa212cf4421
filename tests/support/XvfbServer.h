// Starting Xvfb on a display number of its own choosing (-displayfd), for
// the tests and the benchmarks alike. Header-only: the benchmarks do not
// link the test support library.
#pragma once

#include "SpawnProgram.h"

#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/types.h>
#include <unistd.h>

// Starts the server with one screen of width x height x 24; *server gets
// its process id. The display name (":N"), or empty when it did not start.
inline std::string StartXvfbServer(int width, int height, pid_t *server)
{
    int fds[2];
    if (pipe(fds) != 0)
        return "";
    std::string fd = std::to_string(fds[1]);
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // A test that dies without its destructors (a sanitizer abort) must
    // not leave the server holding its output pipe open.
    // No GLX: nothing under test draws through OpenGL, and loading the
    // software renderer doubles the server's start-up time.
    *server = SpawnProgram("Xvfb",
                           {"Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp", "-noreset",
                            "-extension", "GLX"},
                           {}, {}, {fds[0]}, true);
    close(fds[1]);
    std::string number;
    struct pollfd p = {fds[0], POLLIN, 0};
    char c;
    while (*server > 0 && poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    return number.empty() ? "" : ":" + number;
}
