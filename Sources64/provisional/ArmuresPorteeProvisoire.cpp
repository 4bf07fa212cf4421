// Stand-ins for the bar-start drawing's neighbours. Provisional.
#include "ArmuresPorteeProvisoire.h"

#include "AttributsElement.h"

#include "BREPOBJ.h"
#include "CouleursPortee.h"
#include "Portees.h"
#include "ReglagesGraphiques.h"
#include "SRESOLUT.h"
#include "TeloAntiAlaisDraw.h"

#include <cstdio>
#include <cstring>


static char gTraceMarques[512];

// Returns the buffer itself, not a copy, so a reset also empties the text a caller still holds.
const char *GetTraceMarquesProvisoire(void) { return gTraceMarques; }
void RazTraceMarquesProvisoire(void) { gTraceMarques[0] = 0; }
