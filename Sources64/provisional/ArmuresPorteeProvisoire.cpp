// Stand-ins for the bar-start drawing's neighbours. Provisional.
#include "ArmuresPorteeProvisoire.h"

#include "AttributsElement.h"

#include "BREPOBJ.h"
#include "CouleursPortee.h"
#include "Portees.h"
#include "ReglagesGraphiques.h"
#include "SRESOLUT.h"
#include "TeloAntiAlaisDraw.h"

#include <cstdio>
#include <cstring>

// Bars carry no special bar lines yet; the end of the score gets the
// plain line that stands for its final bar line.
__attribute__((weak)) Boolean DessineBarresSpeciales(PartitionHdl partition, PorteeHdl portee, int16_t mesure,
                                                     uint8_t sansBarreSimple, uint8_t *rapport, int16_t x, int16_t)
{
    if (rapport)
        *rapport = 0;
    if (!partition || !portee || sansBarreSimple || mesure <= 0 || mesure != (*partition)->nbMesures)
        return false;
    const int16_t epaisseur = ReglagesGraphiquesCourants.ReglagesMesures[1];
    if (epaisseur == 0 || (*portee)->interligneFenetre <= 0)
        return false;
    float haut = (*portee)->bordsBarres[0], bas = (*portee)->bordsBarres[1];
    if (bas <= haut) {
        bas = (float)((*portee)->bornes.top + (*portee)->ligneBaseFenetre);
        haut = bas - 4.0f * (*portee)->interligneFenetre;
    }
    AppliqueCouleurPortee(portee);
    FPenSize((float)epaisseur * (float)GetResolution() / 288.0f, 0);
    FMoveTo((float)x, haut);
    FLineTo((float)x, bas);
    return true;
}


static char gTraceMarques[512];

const char *GetTraceMarquesProvisoire(void) { return gTraceMarques; }
void RazTraceMarquesProvisoire(void) { gTraceMarques[0] = 0; }
