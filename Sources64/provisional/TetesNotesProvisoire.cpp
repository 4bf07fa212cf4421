// Weak stand-ins for the services the head and figure drawing needs from
// modules that are not written yet. Provisional: each is replaced at link
// time by the real routine of the same name.
#include "TetesNotesProvisoire.h"

#include "CourbesLissees.h"
#include "SPOLMUSI.h"
#include "SRESOLUT.h"
#include "Shapes.h"

#include <cstdlib>


