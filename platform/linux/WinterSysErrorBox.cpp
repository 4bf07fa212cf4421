// The error box; see WinterSysErrorBox.h. Called from any thread.
#include "WinterSysErrorBox.h"

#include <atomic>
#include <cstdio>

namespace {

std::atomic<WinterSysErrorBoxProc> gBoxProc{nullptr};

} // namespace

extern "C" {

void SystemDependantErrorBox(const char *text)
{
    WinterSysErrorBoxProc proc = gBoxProc.load();
    if (proc) {
        proc(text ? text : "");
        return;
    }
    fprintf(stderr, "%s\n", text ? text : "");
    fflush(stderr);
}

void WinterSysSetErrorBoxProc(WinterSysErrorBoxProc proc) { gBoxProc.store(proc); }

} // extern "C"
