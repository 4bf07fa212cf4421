// Stand-ins for the page layout's say in which staves show jump and repeat
// mark texts: the score's flag while a page is laid out, the current
// system's flag that every staff shows them, and each staff's own flag.
// Until the page layout sets them, no page is being laid out and every
// staff shows its marks. Main thread only.
#pragma once

#include "BREPOBJ.h"

// The score whose page is being laid out, or null.
void SetMiseEnPageRenvois(PartitionHdl partition, Boolean enCours);
Boolean GetMiseEnPageRenvois(PartitionHdl partition);
// The current system shows the marks on every staff (the default).
void SetSystemeRenvoisToutesPortees(Boolean toutes);
Boolean GetSystemeRenvoisToutesPortees();
// A staff's own flag: it shows marks during page layout (clear by default).
void SetDrapeauRenvoisPortee(PorteeHdl portee, Boolean affiche);
Boolean GetDrapeauRenvoisPortee(PorteeHdl portee);
