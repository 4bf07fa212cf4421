// Printing services, as the page layout needs them until printing exists: one A4 printer whose highest resolution
// is 576 dots per inch.
#include "SMISEPAGProvisoire.h"

#include "Dialogs.h"
#include "Memory.h"
#include "BREPOBJ.h"
#include "Portees.h"
#include "Preferences.h"
#include "SMISEPAG.h"
#include "SRESOLUT.h"
#include "TablaturePortee.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define PROVISOIRE __attribute__((weak))

static Handle sRecords[2];
static int sCourant;

static Handle FaitRecord(int16_t dpi)
{
    Handle h = NewHandleMemClear(2 + 14 + 8, TELO_FOURCC('P', 'r', 'e', 'c'));
    if (!h)
        return nullptr;
    const int16_t f = (int16_t)(dpi / 72);
    PageSetup bloc = {0, dpi, dpi, {0, 0, (int16_t)(816 * f), (int16_t)(568 * f)}};
    const Rect papier = {(int16_t)(-14 * f), (int16_t)(-14 * f), (int16_t)(828 * f), (int16_t)(581 * f)};
    memcpy(*h + 2, &bloc, sizeof bloc);
    memcpy(*h + 16, &papier, sizeof papier);
    return h;
}

static Handle Record(int i)
{
    if (!sRecords[i])
        sRecords[i] = FaitRecord(i ? 576 : 72);
    return sRecords[i];
}

PROVISOIRE Handle PrintRecord(void) { return Record(sCourant); }
PROVISOIRE Handle PrintRecordMax(void) { return Record(1); }

PROVISOIRE Boolean SetPrintRecordMaxResolution(void)
{
    const Boolean change = sCourant == 0;
    sCourant = 1;
    return change;
}

PROVISOIRE void SetPrintRecordScreenResolution(void) { sCourant = 0; }

PROVISOIRE Boolean MiseEnPageSuspendue(SDoc *doc)
{
    (void)doc;
    return false;
}
PROVISOIRE Boolean PremieresPagesSeulement(SDoc *doc)
{
    (void)doc;
    return false;
}

// The staff's room taken from its lines alone: the base line, a line's
// depth below it, the margin, and 8 units for each switch that asks for
// more of the content. The group's later staves are refitted the same way.
PROVISOIRE void AjusteHauteursPortee(PorteeHdl portee, int16_t marge, Boolean premier, Boolean second)
{
    for (PorteeHdl p = portee; p; p = (*p)->lienGroupe ? GetPorteeSuivante(p) : nullptr) {
        const int32_t h = (*p)->ligneBase + 8 + marge + (premier ? 8 : 0) + (second ? 8 : 0);
        (*p)->hauteur = (uint16_t)(h < 1 ? 1 : h > 32767 ? 32767 : h);
        MarquePorteeModifiee(p);
    }
}
