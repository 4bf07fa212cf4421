// Provisional stand-ins for the stem code: each does the least its callers
// need until its own module replaces it.
#include "HampesProvisoire.h"

#include "BREPOBJ.h"
#include "Portees.h"
#include "TeloAntiAlaisDraw.h"
#include "TempsElements.h"

// Gives the stem code weak definitions to link against, which a strong definition of the same name
// overrides. Most do nothing or answer zero or false; the chord direction, staff selection and
// straight segment routines do real work on the score or the port.
__attribute__((weak)) void PlaceObjetsAccord(PorteeHdl, int32_t) {}

__attribute__((weak)) uint32_t GetNumeroLienDebut(PorteeHdl, int32_t, AttributsElement *, int16_t) { return 0; }

__attribute__((weak)) uint32_t GetNumeroLienFin(PorteeHdl, int32_t, AttributsElement *, int16_t) { return 0; }

__attribute__((weak)) void ActualiseLiaisonsCouleesPlage(PorteeHdl, int32_t, int32_t, int32_t) {}

__attribute__((weak)) void ActualiseLiaisonsSelection(PartitionHdl) {}

__attribute__((weak)) void CalculeSensHampeAccord(PorteeHdl portee, int32_t i, Boolean sensNaturelBas)
{
    if (!portee || i < 0)
        return;
    EltPortee *e = (EltPortee *)*(*portee)->elements;
    for (int32_t k = i; k < (*portee)->nbElements; k++) {
        // Bit 4 is set for down and cleared for up. The chord flag is tested after the change
        // because the chord's last element does not carry it: if 5 and 6 have the flag and 7 does
        // not, all three change.
        e[k].drapeaux = (uint8_t)(sensNaturelBas ? e[k].drapeaux | 4 : e[k].drapeaux & ~4);
        if (!(e[k].drapeaux & kDrapeauAccord))
            break;
    }
}

// The range selection: staves selection.top..bottom, times left..right.
__attribute__((weak)) PorteeHdl GetSelectionPortee(PartitionHdl partition, int16_t n, int32_t *premier, int32_t *fin)
{
    *premier = *fin = 0;
    // The staff lookup comes before the score is dereferenced for its selection.
    PorteeHdl portee = GetPortee(partition, n);
    if (!portee)
        return nullptr;
    const LongRect &s = (*partition)->selection;
    // An unselected staff is still returned, with the empty range 0, 0. With staves 2 to 4
    // selected, n = 5 gives that result, so callers must look at the range and not just the
    // pointer.
    if (s.top < 0 || n < s.top || n > s.bottom)
        return portee;
    *premier = GetPremierElementAuTemps(portee, (uint32_t)s.left);
    *fin = GetPremierElementAuTemps(portee, (uint32_t)s.right);
    return portee;
}

__attribute__((weak)) void ActualiseSensHampesParElement(PartitionHdl) {}

__attribute__((weak)) Boolean IsSelectionDiscontinue(PartitionHdl) { return false; }

__attribute__((weak)) Boolean IsPorteeSelectionnee(PorteeHdl) { return false; }

__attribute__((weak)) Boolean GetPrefSensHampesParElement(void) { return false; }

__attribute__((weak)) void TraceSegmentCourbe(Boolean lisse, int32_t, float x1, float y1, float x2, float y2,
                                              float largeur, float hauteur)
{
    if (!lisse) {
        // The integer pen drops fractions toward zero, so 10.7 becomes 10, and a width of 0.4 is
        // raised to 1 so that the line still shows.
        x1 = (float)(int32_t)x1, y1 = (float)(int32_t)y1, x2 = (float)(int32_t)x2, y2 = (float)(int32_t)y2;
        largeur = largeur < 1 ? 1 : (float)(int32_t)largeur;
        hauteur = hauteur < 1 ? 1 : (float)(int32_t)hauteur;
    }
    FPenSize(largeur, hauteur);
    FMoveTo(x1, y1);
    FLineTo(x2, y2);
}

// Reads none of its arguments and draws nothing, so arcs passed to this body leave no trace.
__attribute__((weak)) void TraceCourbeLisseePoints(Boolean, int32_t, ...) {}

// Zero leaves bits 0 and 5 clear, so long values are not marked.
__attribute__((weak)) uint8_t GetOptionsRythmeTablature(const TablaturePortee *) { return 0; }

__attribute__((weak)) uint8_t GetHampeCentreeTablature(const TablaturePortee *) { return 0; }

__attribute__((weak)) int8_t GetDecalageHampesTablature(const TablaturePortee *) { return 0; }
