// Stand-in for the page layout's say whether the system being drawn shows
// jump mark texts on every staff (the default) or only on the staves that
// ask for them. Main thread only.
#pragma once

#include "TeloTypes.h"

void SetSystemeRenvoisToutesPortees(Boolean toutes);
Boolean GetSystemeRenvoisToutesPortees();
