// Stand-ins for the neighbours of the player's audio code (see the header).
// Every definition is weak: the module that owns the service replaces it.
#include "JeuProvisoire.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreDriverSortie.h"
#include "BreMetronome.h"
#include "Flux.h"
#include "Memory.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "ServicesLecture.h"
#include "TypesPortees.h"

#include <cstdio>
#include <cstring>

#define PROVISOIRE __attribute__((weak))

enum { kRoleTemporaire = 3, kSonsBatterie = 20000 };

// ---- Sample converters ----

PROVISOIRE int32_t EchantillonVers32b(const void *echantillon, int16_t bits, int16_t ordre)
{
    (void)ordre;
    const uint8_t *p = (const uint8_t *)echantillon;
    switch (bits) {
    case 8:
        return (int32_t)((uint32_t)(int32_t)(p[0] - 128) << 24);
    case 16: {
        int16_t v;
        memcpy(&v, p, 2);
        return (int32_t)((uint32_t)(int32_t)v << 16);
    }
    case 24:
        return (int32_t)(((uint32_t)p[0] << 8) | ((uint32_t)p[1] << 16) | ((uint32_t)p[2] << 24));
    case 32: {
        int32_t v;
        memcpy(&v, p, 4);
        return v;
    }
    default:
        return 0;
    }
}

PROVISOIRE void EchantillonDepuis32b(int32_t valeur, int16_t bits, void *destination, int16_t ordre)
{
    (void)ordre;
    uint8_t *p = (uint8_t *)destination;
    const uint32_t u = (uint32_t)valeur;
    switch (bits) {
    case 8:
        p[0] = (uint8_t)((valeur >> 24) + 128);
        break;
    case 16: {
        const int16_t v = (int16_t)(valeur >> 16);
        memcpy(p, &v, 2);
        break;
    }
    case 24:
        p[0] = (uint8_t)(u >> 8);
        p[1] = (uint8_t)(u >> 16);
        p[2] = (uint8_t)(u >> 24);
        break;
    case 32:
        memcpy(p, &valeur, 4);
        break;
    default:
        break;
    }
}

PROVISOIRE Boolean EcritFluxConverti(const void *tampon, int32_t nb, uint32_t frequence, int16_t bits, int16_t drapeau,
                                     int16_t flux)
{
    (void)drapeau;
    const uint32_t hzSource = UnpackSampleRate(frequence);
    const uint32_t hz = UnpackSampleRate(GetSampleRateFlux(flux));
    const int16_t bitsFlux = GetNbBitsFlux(flux);
    if (!tampon || nb <= 0 || hzSource == 0 || hz == 0 || bitsFlux == 0 || bits < 8 || bits > 32)
        return false;
    const int32_t n = MulDivArrondi(nb, (int32_t)hz, (int32_t)hzSource);
    if (n <= 0)
        return false;
    const int32_t oSource = bits / 8;
    int32_t *sortie = (int32_t *)NewPtrMem((Size)n * (Size)sizeof(int32_t), TELO_FOURCC('c', 'v', 't', 'f'));
    if (!sortie)
        return false;
    const uint8_t *source = (const uint8_t *)tampon;
    for (int32_t k = 0; k < n; k++) {
        const double p = (double)k * hzSource / hz;
        int32_t i = (int32_t)p;
        if (i >= nb)
            i = nb - 1;
        const double f = p - i;
        const double a = EchantillonVers32b(source + (size_t)i * oSource, bits, -1);
        const double b = i + 1 < nb ? EchantillonVers32b(source + (size_t)(i + 1) * oSource, bits, -1) : a;
        sortie[k] = (int32_t)(a + (b - a) * f);
    }
    WriteFlux32b(sortie, n, flux);
    DisposePtrMem((Ptr)sortie);
    return true;
}

PROVISOIRE Boolean LitBlocPisteNumerique(PorteeHdl portee, int32_t position, void *tampon, int32_t nb)
{
    if (!portee || !tampon || nb <= 0)
        return false;
    const int16_t flux = (*portee)->fluxPiste;
    if (flux == 0 || GetNbBitsFlux(flux) == 0)
        return false;
    if (position < 0) {
        memset(tampon, GetNbBitsFlux(flux) == 8 ? 128 : 0, (size_t)nb * GetOctetsParEchantillonFlux(flux));
        return true;
    }
    return ReadFluxNatifPosition(flux, (uint32_t)position, tampon, nb) == nb;
}

// ---- Metronome staves ----

static int16_t InstrumentMetronome(PartitionHdl partition, int16_t *instrument, int16_t hauteur, const char *nom)
{
    const int16_t i0 = *instrument;
    if (i0 >= 0 && i0 < (*partition)->nbInstruments && (*partition)->instruments[i0].alloue &&
        (*partition)->instruments[i0].numeroSon == kSonsBatterie + hauteur)
        return i0;
    int16_t i = ChercheInstrumentParSon(partition, kSonsBatterie + hauteur);
    if (i < 0)
        i = CreeInstrument(partition, kSonsBatterie + hauteur, nom, 0);
    *instrument = i;
    return i;
}

static PorteeHdl CreePorteeMetronome(PartitionHdl partition, const char *nom, int16_t instrument)
{
    PorteeHdl p = CreePorteeSimple(partition, kPorteeBatterie, 0);
    if (!p)
        return nullptr;
    (*p)->dependance = kRoleTemporaire;
    snprintf((*p)->nom, sizeof (*p)->nom, "%s", nom);
    (*p)->indexInstrument = instrument;
    (*p)->lectureActive = (*p)->audible = 1;
    return p;
}

PROVISOIRE Boolean ConstruitPorteesMetronome(PartitionHdl partition)
{
    if (!partition)
        return false;
    LibereEtatLecture();
    SupprimePorteesTemporaires(partition);
    ReglagesMetronome *r = GetReglagesMetronome(partition);
    // Without a metronome or a count-in to play, no staff is needed.
    if (!r->actif && !EstDecompteActif() && GetPrefMesuresMetronomeBoucle() <= 0) {
        InitEtatLecture(partition, nullptr, nullptr);
        return true;
    }
    const int16_t ic = InstrumentMetronome(partition, &r->instrumentClic, r->hauteurClic, "Metronome Click");
    r = GetReglagesMetronome(partition);
    const int16_t ib = InstrumentMetronome(partition, &r->instrumentCloche, r->hauteurCloche, "Metronome Bell");
    if (ic < 0 || ib < 0)
        return false;
    PorteeHdl clic = CreePorteeMetronome(partition, "Metronome Click", ic);
    PorteeHdl cloche = clic ? CreePorteeMetronome(partition, "Metronome Bell", ib) : nullptr;
    if (!clic || !cloche) {
        SupprimePorteesTemporaires(partition);
        return false;
    }
    InitEtatLecture(partition, clic, cloche);
    AppliqueReglagesMetronome(partition);
    return true;
}
