// The least of the services the parameter curves call, until their owners
// exist: see the header.
#include "CourbesParamProvisoire.h"

#include "BREPOBJ.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "Scrap.h"
#include "Shapes.h"
#include "Memory.h"

#include <stdlib.h>

