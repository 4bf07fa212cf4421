// Allocation counting through __sanitizer_install_malloc_and_free_hooks,
// which AddressSanitizer provides; only the counting thread's allocations
// are counted.
#include "CompteurAllocations.h"

#include <cstddef>

// Counts the allocations a thread makes between Debut and Fin, and keeps the largest size. The
// weak declaration leaves a null address when the sanitizer is not linked in; Disponible is then
// false and the counts stay at zero.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void *, size_t),
                                                         void (*free_hook)(const volatile void *))
    __attribute__((weak));

static thread_local bool tCompte;
static thread_local int64_t tNbAllocations;
static thread_local int64_t tPlusGrande;

static void CrochetAllocation(const volatile void *, size_t taille)
{
    // Requests of 16, 400 and 32 bytes give a count of 3 and a largest of 400.
    if (tCompte) {
        tNbAllocations++;
        if ((int64_t)taille > tPlusGrande)
            tPlusGrande = (int64_t)taille;
    }
}

static void CrochetLiberation(const volatile void *) {}

bool CompteurAllocations::Disponible() { return __sanitizer_install_malloc_and_free_hooks != nullptr; }

void CompteurAllocations::Debut()
{
    // Installed once per process: a second installation would count each allocation twice.
    static bool installe = false;
    if (!installe && Disponible()) {
        __sanitizer_install_malloc_and_free_hooks(CrochetAllocation, CrochetLiberation);
        installe = true;
    }
    tNbAllocations = 0;
    tPlusGrande = 0;
    tCompte = true;
}

int64_t CompteurAllocations::PlusGrande() { return tPlusGrande; }

int64_t CompteurAllocations::Fin()
{
    // The totals stay readable until this thread's next Debut.
    tCompte = false;
    return tNbAllocations;
}
