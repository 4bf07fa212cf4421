// Singing settings of staves as the staff block stores them.
#include "ParamVoix.h"

#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "Portees.h"

// Reads and writes the one-byte singer block of a staff, and ends the read when a sung staff would
// need a voice record.
enum { kSansParamVoix = 2 };

void LitParamVoixPortee(PorteeHdl portee)
{
    const int32_t drapeau = LitU8();
    // The staff is left untouched for value 2 or a truncated file.
    if (drapeau == kSansParamVoix || DonneesEpuisees())
        return;
    (*portee)->chantee = (uint8_t)drapeau;
    if (IsPorteeChantee(portee))
        SignaleDonneesEpuisees();
}

void EcritParamVoixPortee(PorteeHdl portee)
{
    (void)portee;
    WriteCar(kSansParamVoix);
}

void PrepareChantPortee(PorteeHdl portee)
{
    PrepareVoixPortee(portee);
}

int16_t ChargeChanteurPortee(int16_t mode, const char *nom1, const char *nom2, int16_t valeur)
{
    (void)mode;
    (void)nom1;
    (void)nom2;
    (void)valeur;
    return 0;
}
