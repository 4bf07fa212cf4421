// Weak stand-in for held-note entry (a release is recorded in the command
// journal).
#include "BreTouchesProvisoire.h"

#include "BreCommandesProvisoire.h"


