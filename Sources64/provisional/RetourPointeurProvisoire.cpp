// Least forms of the score services the pointer feedback and the wheel
// rotation call. Provisional.
#include "RetourPointeurProvisoire.h"

#include "BreClavierEtat.h"
#include "BreClicNotes.h"
#include "BreDocument.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteBarre.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "HitTestElements.h"
#include "BreDocument.h"
#include "BreDragObjets.h"
#include "BREDYNAMICS.h"
#include "BreHitPortee.h"
#include "BREPOBJ.h"
#include "BrePanes.h"
#include "ObjetsPage.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "SDESSIN.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "ArithmetiqueMesures.h"
#include "Dialogs.h"
#include "QuickDraw.h"

#define PROVISOIRE __attribute__((weak))

// No such angle is kept anywhere yet.
PROVISOIRE Boolean GetAngleObjetClic(SDoc *, const ResultatClic *, int16_t *) { return false; }
PROVISOIRE void SetAngleObjetClic(SDoc *, const ResultatClic *, int16_t) {}

