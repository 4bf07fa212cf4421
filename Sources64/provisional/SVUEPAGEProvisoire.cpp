#include "SVUEPAGEProvisoire.h"

#include "Portees.h"


#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "SMISEPAG.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"

