// Stand-ins for the audio-track display and the page-layout conversions the
// sample converters call. The rows of the stand-in track display span the
// bar's width on the x axis of the bar table and are stacked by pass.
#include "TempsEchantillonsProvisoire.h"

#include "Flux.h"
#include "Memory.h"
#include "SRESOLUT.h"
#include "Portees.h"
#include "SPOSITIO.h"
#include "VuePartition.h"

#include <math.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define PROVISOIRE __attribute__((weak))

PROVISOIRE uint32_t GetFrequencePisteNumerique(PorteeHdl portee) { return portee ? (*portee)->frequencePiste : 0; }

PROVISOIRE uint32_t GetLongueurFluxPiste(PorteeHdl portee)
{
    if (!portee)
        return 0;
    const int16_t flux = (*portee)->fluxPiste;
    return flux != 0 ? GetTailleFlux(flux) : (*portee)->longueurPiste;
}

