// POSIX threads behind the toolbox's worker threads.
#include "WinterSysThreads.h"

#include <pthread.h>
#include <stdlib.h>

namespace {

// Heap record both threads use: SystemDependantStartThread fills it, Run reads it, and it stays
// allocated until SystemDependantJoinThread has used its thread id.
struct Start {
    pthread_t thread;
    WinterThreadEntry entry;
    void *argument;
};

void *Run(void *p)
{
    Start *s = (Start *)p;
    s->entry(s->argument);
    return nullptr;
}

} // namespace

extern "C" {

void *SystemDependantStartThread(WinterThreadEntry entry, void *argument)
{
    if (!entry)
        return nullptr;
    Start *s = (Start *)calloc(1, sizeof(Start));
    if (!s)
        return nullptr;
    // Filled in before pthread_create, since Run may read them at once.
    s->entry = entry;
    s->argument = argument;
    if (pthread_create(&s->thread, nullptr, Run, s) != 0) {
        free(s);
        return nullptr;
    }
    return s;
}

void SystemDependantJoinThread(void *thread)
{
    Start *s = (Start *)thread;
    if (!s)
        return;
    // Join before free: until the thread ends, Run may still need the record.
    pthread_join(s->thread, nullptr);
    free(s);
}

} // extern "C"
