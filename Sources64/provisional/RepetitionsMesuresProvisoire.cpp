// Provisional text font call: the port's font, face and size as given.
#include "RepetitionsMesuresProvisoire.h"

#include "TextState.h"

