// Stand-in for the digital-track menu's item states until the menu is
// built: Record and Import Audio... are available in a score window (see
// MenuPistesProvisoire.cpp), the other items not.
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreMenusProvisoire.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE Boolean IsCommandePistePossible(SDoc *doc, int16_t item)
{
    return doc && doc->partitionCourante && (item == 1 || item == 2);
}
