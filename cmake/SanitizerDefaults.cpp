// The address sanitizer's defaults for the programs of the sanitizer build
// (ASAN_OPTIONS, read after them, still overrides each). An allocation and
// a release keep the ten innermost frames of their stacks for a report
// instead of thirty: the program and the tests allocate at every turn, and
// unwinding and storing thirty frames each time was a tenth of the
// program's start-up. Every check stays on.
extern "C" __attribute__((visibility("default"), used)) const char *__asan_default_options(void)
{
    return "malloc_context_size=10";
}
