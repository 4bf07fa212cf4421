// Weak stand-ins for the neck reference blocks; see the header.
#include "ManchesGuitareProvisoire.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"

#define PROVISOIRE __attribute__((weak))

enum {
    kMancheAncienne = 4000,
    kTailleNomManche = 64,
    kTailleCommentaireManche = 255,
    kOctetsCorde = 6 // pitch, frets, first fret: three i16
};

static void SauteChaineNative(int32_t taille)
{
    char tampon[256];
    if (!ReadString(tampon, taille < (int32_t)sizeof tampon ? taille : (int32_t)sizeof tampon))
        SignaleDonneesEpuisees();
}

PROVISOIRE int32_t LitManche(void)
{
    const int32_t identifiant = LitI32();
    if (LitU8() == 1) {
        // name, comment, French name, French comment
        SauteChaineNative(kTailleNomManche);
        SauteChaineNative(kTailleCommentaireManche);
        SauteChaineNative(kTailleNomManche);
        SauteChaineNative(kTailleCommentaireManche);
        SauteOctets(4); // transposition and mode
        const int32_t n = LitI16();
        if (n < 0 || !NombreTientDansFichier(n, kOctetsCorde))
            SignaleDonneesEpuisees();
        else
            SauteOctets((int64_t)n * kOctetsCorde);
    }
    return identifiant == kMancheAncienne ? 0 : identifiant;
}

PROVISOIRE void EcritManche(int32_t identifiant)
{
    WriteLong(identifiant);
    WriteCar(0);
}
