// Weak stand-in for the dark-mode switch of the appearance layer, which
// the interface images turn off while they draw button backgrounds. The
// look has no dark mode yet, so the switch stays off. Provisional.
#include "TeloTypes.h"

extern "C" {

__attribute__((weak)) Boolean TeloSetDarkMode(Boolean on)
{
    (void)on;
    return false;
}

} // extern "C"
