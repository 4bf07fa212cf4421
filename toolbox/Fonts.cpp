// Font caches of the QuickDraw text layer. No bitmap fonts are loaded yet,
// so there is nothing to release.
#include "Fonts.h"

extern "C" {

void PurgeFontes(void) {}

} // extern "C"
