// Counts the heap allocations made by the calling thread between Debut and
// Fin (and keeps the largest), through the sanitizer allocator's hooks; Disponible is false in a
// build without them (the test then skips).
#pragma once

#include <cstdint>

struct CompteurAllocations {
    static bool Disponible();
    void Debut();
    int64_t Fin();
    // The largest single request since Debut, in bytes.
    static int64_t PlusGrande();
};
