// Stand-ins for the services the staff kinds call before their modules
// exist. Main thread only.
#include "PorteesProvisoire.h"
#include "BREPOBJ.h"
#include "MetriquesPortee.h"


