// Stand-ins for the palettes' choices and the score-model calls of click
// editing, until their modules exist: the choices are plain variables that
// tests and the keyboard can set. Weak, provisional. Main thread only.
#include "BreClicNotesProvisoire.h"
#include "BrePaletteEdite.h"
#include "BreDragElements.h"
#include "BreEnTete.h"
#include "BreFenetre.h"
#include "BrePanes.h"
#include "Dialogs.h"
#include "Events.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreClavierEtat.h"
#include "BreClicNotes.h"
#include "BreHitPortee.h"
#include "BreSouris.h"
#include "BreCurseurs.h"
#include "BreHorloge.h"
#include "SCONTENU.h"
#include "SSELECT.h"
#include "SVUEPAGE.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "EditionGregorienne.h"
#include "HitTestElements.h"
#include "MouseKeys.h"
#include "PositionsElements.h"
#include "SPOSITIO.h"
#include "TempsEchantillonsProvisoire.h"
#include "Portees.h"
#include "TempsElements.h"
#include "Annulation.h"
#include "BreDocument.h"
#include "SGRAPHIX.h"
#include "SGRAPHIXEdition.h"
#include "BreLiaison.h"
#include "BrePaletteDynamiques.h"

#include <algorithm>
#include <cstring>

#define PROVISOIRE __attribute__((weak))

PROVISOIRE int32_t ElementSousPosition(SDoc *doc, PorteeHdl portee, int16_t mesure, LongPoint position, Boolean,
                                       int32_t *)
{
    const int32_t i = GetElementSousPoint(doc, portee, &position, nullptr);
    return i >= 0 ? i : GetElementAuPointPortee(doc, portee, mesure, &position, false, nullptr);
}
