// Track chunks of audio staves. The fields from the coding byte on are
// outside the LZW coding of the file, whatever the outcome of the read.
#include "PisteNumerique.h"

#include "BreAlertes.h"
#include "BreCodecsTextes.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "Memory.h"
#include "Portees.h"

#include <string.h>

// Reads and writes the track block of an audio staff: rate, sample size, levels, display bytes,
// font style and markers, then the sound chunks. The reader keeps the settings and markers but
// passes over the sound, and the writer declares a length of zero so that no chunk has to follow.
// Both switch LZW coding off for the last part and put the previous mode back.
enum {
    kVersionFrequence = 0x0964,
    kVersionCodage = 0x0800,
    kVersionParametre = 0x9632,
    kFrequenceDefaut = 44100,
    kBitsDefaut = 16,
    kNbOctetsAffichage = 6,
    kTagSilence = 0,
    kTagDonnees = 1,
    kCodageBrut = 0
};

static const OSType kTagMarqueurs = TELO_FOURCC('T', 'm', 'k', 'r');

// Passes over the sound chunks until they cover `longueur` samples.
static Boolean SauteMorceaux(uint32_t longueur, int32_t codage, int32_t octetsEchantillon)
{
    // 64 bits wide, so adding 32-bit chunk lengths cannot wrap and prolong the loop.
    uint64_t total = 0;
    while (total < longueur) {
        const int32_t tag = LitU8();
        const uint32_t n = LitU32();
        if (DonneesEpuisees())
            return false;
        if (tag == kTagDonnees) {
            // Raw chunks give a sample count, so 600 samples of 2 bytes skip 1200 bytes; coded
            // chunks carry their byte count in a further field.
            const int64_t octets = codage == kCodageBrut ? (int64_t)n * octetsEchantillon : (int64_t)LitU32();
            if (!NombreTientDansFichier(octets, 1))
                return false;
            SauteOctets(octets);
        } else if (tag != kTagSilence) {
            Collapse("Read data digital track : bad chunk");
            SignaleDonneesEpuisees();
            return false;
        }
        // Silence counts towards the length although no bytes follow it.
        total += n;
    }
    return !DonneesEpuisees();
}

Boolean LitPisteNumerique(PorteeHdl portee, Boolean silencieux)
{
    (void)silencieux;
    const uint16_t v = VersionLecture;
    uint32_t frequence = kFrequenceDefaut;
    int32_t bits = kBitsDefaut;
    if (v >= kVersionFrequence) {
        frequence = LitU32();
        bits = LitI16();
    }
    Portee *p = *portee;
    // Stored with the whole hertz in the upper 16 bits; the writer shifts it back down.
    p->frequencePiste = frequence << 16;
    p->bitsPiste = (uint16_t)bits;
    p->niveaux[1] = (uint16_t)LitI16();
    p->niveaux[0] = (uint16_t)LitI16();
    const uint32_t longueur = LitU32();
    LitOctets(p->affichagePiste, kNbOctetsAffichage);
    StyleTexte style;
    ReadFontStyle(&style);
    const int32_t nb = LitI16();
    // Checked before allocating, so a damaged count cannot ask for more markers than the file
    // could hold.
    if (nb < 0 || !NombreTientDansFichier(nb, 4)) {
        SignaleDonneesEpuisees();
        return false;
    }
    Handle marqueurs = nb > 0 ? NewHandleMem((Size)nb * 4, kTagMarqueurs) : nullptr;
    if (nb > 0 && !marqueurs) {
        SignaleDonneesEpuisees();
        return false;
    }
    for (int32_t k = 0; k < nb; k++) {
        const uint32_t m = LitU32();
        memcpy(*marqueurs + (Size)k * 4, &m, 4);
    }
    // The old markers are freed only once the new ones have been read, so the early returns above
    // leave them in place.
    DisposeHandleMem((*portee)->marqueurs);
    (*portee)->marqueurs = marqueurs;
    (*portee)->nbMarqueurs = (int16_t)nb;
    (*portee)->fluxPiste = 0;
    const uint8_t lzw = SetModeLZW(0);
    int32_t codage = kCodageBrut;
    if (v >= kVersionCodage)
        codage = LitU8();
    if (v >= kVersionParametre)
        LitU32();
    // Whole bytes per sample: 24 bits give 3. Old files and sizes under 8 bits fall back to 2.
    int32_t octets = bits / 8;
    if (v < kVersionFrequence || octets < 1)
        octets = 2;
    const Boolean ok = SauteMorceaux(longueur, codage, octets);
    // Restored before the result is returned, so a bad chunk does not leave the rest of the file
    // in the wrong mode.
    SetModeLZW(lzw);
    return ok;
}

Boolean EcritPisteNumerique(PorteeHdl portee, int32_t codage)
{
    (void)codage;
    const uint16_t w = VersionEcriture;
    const Portee *p = *portee;
    if (w >= kVersionFrequence) {
        WriteLong((int32_t)(p->frequencePiste >> 16));
        WriteShort(p->bitsPiste);
    }
    WriteShort(p->niveaux[1]);
    WriteShort(p->niveaux[0]);
    WriteLong(0);
    WriteBlock(p->affichagePiste, kNbOctetsAffichage);
    StyleTexte style;
    InitStyleStandard(&style);
    WriteFontStyle(&style);
    const int16_t nb = (*portee)->marqueurs ? (*portee)->nbMarqueurs : 0;
    WriteShort((uint16_t)nb);
    for (int16_t k = 0; k < nb; k++) {
        uint32_t m;
        memcpy(&m, *(*portee)->marqueurs + (Size)k * 4, 4);
        WriteLong((int32_t)m);
    }
    const uint8_t lzw = SetModeLZW(0);
    WriteCar(kCodageBrut);
    if (w > 0x9631)
        WriteLong(0);
    SetModeLZW(lzw);
    return !GetFileError();
}
