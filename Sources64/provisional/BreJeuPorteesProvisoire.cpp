// Weak stand-ins for the playback staff dialog: the play cursor call does
// nothing and the pictures are framed rectangles.
#include "BreJeuPorteesProvisoire.h"

#include "Shapes.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void PlaceCurseurLecture(SDoc *, int16_t, int32_t) {}

