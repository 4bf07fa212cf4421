// Track chunks of audio staves. The fields from the coding byte on are
// outside the LZW coding of the file, whatever the outcome of the read.
#include "PisteNumerique.h"
#include "Flux.h"

#include "BreAlertes.h"
#include "ByteOrder.h"
#include "BreCodecsTextes.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "Memory.h"
#include "Portees.h"

#include <string.h>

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

static const OSType kTagSon = TELO_FOURCC('T', 's', 'o', 'n');

// Appends n bytes of the file to `son`, each 16-bit word swapped when
// `inverse` is set; false when they are not there or memory runs out. Raw
// samples are stored as little-endian words from 0x0964 on and as
// big-endian 16-bit words before; the track keeps the newer form.
static Boolean CopieOctets(Handle son, int64_t n, Boolean inverse)
{
    uint8_t tampon[4096]; // even, so that words never straddle two pieces
    while (n > 0) {
        const int32_t k = n < (int64_t)sizeof tampon ? (int32_t)n : (int32_t)sizeof tampon;
        LitOctets(tampon, k);
        if (inverse)
            ZoneWintel2moto(tampon, k);
        if (DonneesEpuisees() || !TeloAppendPtrToHandle(tampon, son, k))
            return false;
        n -= k;
    }
    return true;
}

static Boolean CopieU32(Handle son, uint32_t v)
{
    uint8_t o[4];
    PutBE32(o, v);
    return TeloAppendPtrToHandle(o, son, 4);
}

// Reads the sound chunks until they cover `longueur` samples and keeps
// them, as stored, in `son`. Silence chunks hold a sample count; data
// chunks their samples, after their byte count when the coding is not raw.
static Boolean LitMorceaux(Handle son, uint32_t longueur, int32_t codage, int32_t octetsEchantillon,
                           Boolean motsGrandBoutiste)
{
    uint64_t total = 0;
    while (total < longueur) {
        const int32_t tag = LitU8();
        const uint32_t n = LitU32();
        if (DonneesEpuisees())
            return false;
        if (tag != kTagDonnees && tag != kTagSilence) {
            Collapse("Read data digital track : bad chunk");
            SignaleDonneesEpuisees();
            return false;
        }
        const uint8_t t = (uint8_t)tag;
        if (!TeloAppendPtrToHandle(&t, son, 1) || !CopieU32(son, n))
            return false;
        if (tag == kTagDonnees) {
            int64_t octets = (int64_t)n * octetsEchantillon;
            if (codage != kCodageBrut) {
                octets = (int64_t)LitU32();
                if (DonneesEpuisees() || !CopieU32(son, (uint32_t)octets))
                    return false;
            }
            if (!NombreTientDansFichier(octets, 1) ||
                !CopieOctets(son, octets, motsGrandBoutiste && codage == kCodageBrut))
                return false;
        }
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
    p->frequencePiste = frequence << 16;
    p->bitsPiste = (uint16_t)bits;
    p->niveaux[1] = (uint16_t)LitI16();
    p->niveaux[0] = (uint16_t)LitI16();
    const uint32_t longueur = LitU32();
    LitOctets(p->affichagePiste, kNbOctetsAffichage);
    StyleTexte style;
    InitStyleStandard(&style);
    ReadFontStyle(&style);
    const int32_t nb = LitI16();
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
    DisposeHandleMem((*portee)->marqueurs);
    (*portee)->marqueurs = marqueurs;
    (*portee)->nbMarqueurs = (int16_t)nb;
    // The sound read below replaces any stream the staff was given.
    if ((*portee)->fluxPiste)
        DisposeFlux((*portee)->fluxPiste);
    (*portee)->fluxPiste = 0;
    const uint8_t lzw = SetModeLZW(0);
    int32_t codage = kCodageBrut;
    if (v >= kVersionCodage)
        codage = LitU8();
    uint32_t parametre = 0;
    if (v >= kVersionParametre)
        parametre = LitU32();
    int32_t octets = bits / 8;
    if (v < kVersionFrequence || octets < 1)
        octets = 2;
    Handle son = longueur > 0 ? NewHandleMem(0, kTagSon) : nullptr;
    Boolean ok = longueur == 0 || (son && LitMorceaux(son, longueur, codage, octets, v < kVersionFrequence));
    SetModeLZW(lzw);
    if (!ok) {
        DisposeHandleMem(son);
        SignaleDonneesEpuisees();
        return false;
    }
    Portee *q = *portee;
    q->stylePiste = style;
    q->longueurPiste = longueur;
    q->codagePiste = (uint8_t)codage;
    q->parametrePiste = parametre;
    DisposeHandleMem(q->sonPiste);
    q->sonPiste = son;
    return true;
}

// Writes the kept chunks; raw samples go back as big-endian 16-bit words
// for versions before 0x0964.
static void EcritMorceaux(const Portee *p, Boolean motsGrandBoutiste)
{
    const uint8_t *o = (const uint8_t *)*p->sonPiste;
    const Size taille = GetTailleHandle(p->sonPiste);
    if (!motsGrandBoutiste || p->codagePiste != kCodageBrut) {
        WriteBlock(o, (int32_t)taille);
        return;
    }
    const int32_t octetsEchantillon = p->bitsPiste / 8 > 0 ? p->bitsPiste / 8 : 2;
    Size i = 0;
    uint8_t tampon[4096];
    while (i + 5 <= taille) {
        const uint32_t n = BE32(o + i + 1);
        const Boolean donnees = o[i] == kTagDonnees;
        WriteBlock(o + i, 5);
        i += 5;
        int64_t reste = donnees ? (int64_t)n * octetsEchantillon : 0;
        if (reste > taille - i)
            reste = taille - i;
        while (reste > 0) {
            const int32_t k = reste < (int64_t)sizeof tampon ? (int32_t)reste : (int32_t)sizeof tampon;
            memcpy(tampon, o + i, (size_t)k);
            ZoneWintel2moto(tampon, k);
            WriteBlock(tampon, k);
            i += k;
            reste -= k;
        }
    }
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
    // A sound kept from the file goes back as it came; before 0x0964 a
    // reader takes every track as 16 bits at 44100 Hz, so other forms are
    // left out.
    const Boolean avecSon = p->sonPiste && (w >= kVersionFrequence || (p->bitsPiste == kBitsDefaut &&
                                                                     (p->frequencePiste >> 16) == kFrequenceDefaut));
    WriteShort(p->niveaux[1]);
    WriteShort(p->niveaux[0]);
    WriteLong(avecSon ? (int32_t)p->longueurPiste : 0);
    WriteBlock(p->affichagePiste, kNbOctetsAffichage);
    StyleTexte style;
    if (p->stylePiste.taille != 0)
        style = p->stylePiste;
    else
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
    WriteCar(avecSon ? (*portee)->codagePiste : (uint8_t)kCodageBrut);
    if (w >= kVersionParametre)
        WriteLong(avecSon ? (int32_t)(*portee)->parametrePiste : 0);
    if (avecSon)
        EcritMorceaux(*portee, w < kVersionFrequence);
    SetModeLZW(lzw);
    return !GetFileError();
}
