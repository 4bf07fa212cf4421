// Compiled with exceptions (see CMakeLists.txt), alone in the program.
#include "ImportProtege.h"

#include <new>
#include <stdexcept>

Boolean AppelleImportProtege(void (*import)(void *contexte), void *contexte)
{
    if (!import)
        return false;
    try {
        import(contexte);
    } catch (const std::bad_alloc &) {
        return false;
    } catch (const std::length_error &) {
        return false;
    }
    return true;
}
