// Audio into digital tracks (see the header). Rate conversion uses the
// exact ratio of the two rates in double precision; a conversion fed block
// by block carries its phase from one block to the next, so that ten
// seconds at 48000 Hz become exactly 441000 samples at 44100 Hz.
#include "BreImportPisteNumerique.h"

#include "BreDocument.h"
#include "BreDriverSortie.h"
#include "BreEtatEditionPiste.h"
#include "BreFiles.h"
#include "BreMarqueursPisteNumerique.h"
#include "BreOuvreSauve.h"
#include "BrePaletteEnregistre.h"
#include "BreProgression.h"
#include "BreRapports.h"
#include "BreVerrous.h"
#include "BreEditionPiste.h"
#include "Flux.h"
#include "Memory.h"
#include "PisteNumerique.h"
#include "Portees.h"
#include "Preferences.h"
#include "TypesPortees.h"

#include <math.h>
#include <string.h>

// Moves decoded audio from temporary files into sample streams and from there into tracks.
// ImporteAudioPisteNumerique leads: it splits the temporary file into one stream per channel, then
// either fills the shared edit state and writes at once, or opens the edit dialog. Every width
// passes through a signed 32-bit sample, so conversion, mixing and interpolation share one scale.
// Block conversion keeps its progress in one static record, so one conversion runs at a time, its
// blocks in order.
enum {
    kLegendeDecoupe = 6,
    kLegendeStereo = 8,
    kLegendeConversion = 9,
    kLegendeMixage = 15,
    kChaineMemoire = 405,
    kTamponMinimal = 16384,
    kHistorique = 64
};

static const OSType kTagSortie = TELO_FOURCC('n', 'o', 'p', 'd');
static const OSType kTagLecture = TELO_FOURCC('n', 'o', 'p', 's');

// The lower bound keeps every block size derived from it above zero: even divided by 8, 16384
// leaves 2048 samples. A block of zero would stall the copy loops.
static int32_t TailleTampon(void)
{
    return Prefs.tailleBufferNumerique >= kTamponMinimal ? Prefs.tailleBufferNumerique : kTamponMinimal;
}

// Brings a sample to full 32-bit scale, its value in the high bits. Only 16-bit samples follow
// ordre: negative for the machine's order, 0 for little-endian, positive for big-endian. An
// unknown width reads as silence.
int32_t LitEchantillon32b(const void *echantillon, int16_t bits, int16_t ordre)
{
    const uint8_t *p = (const uint8_t *)echantillon;
    switch (bits) {
    case 8:
        // 8-bit samples are unsigned around 128: 0 becomes the lowest value, 128 becomes 0 and 255
        // becomes 127 << 24. The shift is made on an unsigned number because the difference can be
        // negative.
        return (int32_t)((uint32_t)(int32_t)(p[0] - 128) << 24);
    case 16: {
        int16_t v;
        if (ordre < 0)
            memcpy(&v, p, 2);
        else if (ordre == 0)
            v = (int16_t)(p[0] | (p[1] << 8));
        else
            v = (int16_t)((p[0] << 8) | p[1]);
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

// The inverse of LitEchantillon32b. Narrowing cuts the low bits without rounding: 0x12345678
// becomes 0x1234 in 16 bits, and 0x12 + 128 = 0x92 in 8. A sample read and written at the same
// width and order comes back unchanged. An unknown width writes nothing.
void EcritEchantillon32b(int32_t valeur, int16_t bits, void *destination, int16_t ordre)
{
    uint8_t *p = (uint8_t *)destination;
    const uint32_t u = (uint32_t)valeur;
    switch (bits) {
    case 8:
        p[0] = (uint8_t)((valeur >> 24) + 128);
        break;
    case 16: {
        const int16_t v = (int16_t)(valeur >> 16);
        if (ordre < 0) {
            memcpy(p, &v, 2);
        } else if (ordre == 0) {
            p[0] = (uint8_t)v;
            p[1] = (uint8_t)((uint16_t)v >> 8);
        } else {
            p[0] = (uint8_t)((uint16_t)v >> 8);
            p[1] = (uint8_t)v;
        }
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

// Never 0, as the result is used as a divisor when sizes are turned into sample counts.
static int32_t Octets(int16_t bits) { return bits / 8 > 0 ? bits / 8 : 1; }

static int32_t Source(const uint8_t *s, int64_t k, int16_t bits, Boolean standard)
{
    const int32_t v = LitEchantillon32b(s + (size_t)k * (size_t)Octets(bits), bits, -1);
    // Data that is not standard has its sign bit inverted. Flipping it on the 32-bit value works
    // for every width: a signed 8-bit 0 is read as the lowest value, 0x80000000, and flips to 0.
    return standard ? v : (int32_t)((uint32_t)v ^ 0x80000000u);
}

Ptr ConvertitTamponEchantillons(const void *source, int32_t n, uint32_t frequenceSource, int16_t bitsSource,
                                Boolean standard, uint32_t frequence, int16_t bits, int32_t *nbSortie)
{
    *nbSortie = 0;
    // The output count is already 0 here, so a null result always comes with an empty count. On
    // success the caller owns the returned buffer.
    if (!source || n < 1 || frequenceSource == 0 || frequence == 0)
        return nullptr;
    // The product needs 64 bits: 480 samples from 48000 to 44100 Hz give 441, but long buffers
    // would overflow 32.
    const int64_t m = frequenceSource == frequence ? n : (int64_t)n * frequence / frequenceSource;
    // With at most 4 bytes per sample, this bound keeps the size in bytes within 32 bits.
    if (m < 1 || m > INT32_MAX / 4)
        return nullptr;
    Ptr sortie = NewPtrMem((Size)m * Octets(bits), kTagSortie);
    if (!sortie)
        return nullptr;
    const uint8_t *s = (const uint8_t *)source;
    const double pas = (double)frequenceSource / frequence;
    for (int64_t j = 0; j < m; j++) {
        const double x = (double)j * pas;
        int64_t k = (int64_t)floor(x);
        const double f = x - (double)k;
        if (k > n - 1)
            k = n - 1;
        int32_t v;
        // Blends the two neighbouring source samples by the fraction f. The last sample has no
        // right neighbour and is repeated: samples a and b, doubled in rate, give a, their mean,
        // b, b.
        if (f != 0 && k < n - 1)
            v = (int32_t)((1 - f) * LitEchantillon32b(s + (size_t)k * Octets(bitsSource), bitsSource, -1) +
                          f * LitEchantillon32b(s + (size_t)(k + 1) * Octets(bitsSource), bitsSource, -1));
        else
            v = LitEchantillon32b(s + (size_t)k * Octets(bitsSource), bitsSource, -1);
        if (!standard)
            v = (int32_t)((uint32_t)v ^ 0x80000000u);
        EcritEchantillon32b(v, bits, sortie + (size_t)j * Octets(bits), -1);
    }
    *nbSortie = (int32_t)m;
    return sortie;
}

// The conversion in progress of AjouteTamponFlux: the stream it appends
// to, where it left it, the rates, the source samples consumed and the
// outputs made, and the last source samples for interpolating across.
static struct {
    int16_t flux;
    // Compared with the stream's position on the next call. If anything else has written or moved
    // in between, the conversion starts afresh instead of continuing at a wrong phase.
    uint32_t finFlux;
    uint32_t frequenceSource, frequence;
    int16_t bitsSource;
    // Totals since the conversion began, not per block. The number of outputs due is always
    // computed from them.
    int64_t consommes, produits;
    // The newest sample is in the last slot, so the sample d places before the current block is at
    // kHistorique - d.
    int32_t historique[kHistorique];
} sSuite;

Boolean AjouteTamponFlux(const void *tampon, int32_t nb, uint32_t frequencePackee, int16_t bitsSource,
                         Boolean standard, int16_t flux)
{
    const uint32_t hzSource = UnpackSampleRate(frequencePackee);
    const uint32_t hz = UnpackSampleRate(GetSampleRateFlux(flux));
    const int16_t bits = GetNbBitsFlux(flux);
    if (!tampon || nb <= 0 || hzSource == 0 || hz == 0 || bits == 0 || bitsSource < 8 || bitsSource > 32)
        return false;
    // A change of stream, position, rate or width means another conversion. Alternating between
    // two streams therefore restarts at every call, so one stream must be filled completely before
    // the next.
    if (sSuite.flux != flux || sSuite.finFlux != GetPosFlux(flux) || sSuite.frequenceSource != hzSource ||
        sSuite.frequence != hz || sSuite.bitsSource != bitsSource) {
        memset(&sSuite, 0, sizeof sSuite);
        sSuite.flux = flux;
        sSuite.frequenceSource = hzSource;
        sSuite.frequence = hz;
        sSuite.bitsSource = bitsSource;
    }
    const uint8_t *s = (const uint8_t *)tampon;
    const int64_t S = sSuite.consommes;
    const int64_t total = S + nb;
    // Taken from the running total, so that rounding does not add up. From 48000 to 44100 Hz in
    // blocks of 1000, the first block makes 918 outputs (918.75 cut) and the second 1837 - 918 =
    // 919.
    const int64_t fin = hzSource == hz ? total : total * hz / hzSource;
    const int64_t m = fin - sSuite.produits;
    const double pas = (double)hzSource / hz;
    auto echantillon = [&](int64_t k) -> int32_t {
        // Positions count from the start of the conversion: S and above lie in this buffer, lower
        // ones in the history. In the example above, output 918 lies at source position 999.18,
        // between the last sample of the first block and the first of the second.
        if (k >= S)
            return Source(s, k - S, bitsSource, standard);
        const int64_t d = S - k;
        return d <= kHistorique ? sSuite.historique[kHistorique - d] : 0;
    };
    Boolean ok = true;
    // A short block at a falling rate may yield no output yet. Its samples are still counted and
    // remembered below.
    if (m > 0) {
        Ptr sortie = NewPtrMem((Size)m * Octets(bits), kTagSortie);
        if (!sortie)
            return false;
        for (int64_t i = 0; i < m; i++) {
            const int64_t j = sSuite.produits + i;
            // The exact source position j * hzSource / hz, its whole part
            // in integers so that long conversions keep their phase.
            const int64_t k = j * hzSource / hz;
            const double f = (double)(j * hzSource - k * hz) / hz;
            int32_t v = echantillon(k);
            // The neighbour to the right is used only if it has already arrived. At the end of the
            // data received so far, the current sample stands alone.
            if (f != 0 && k + 1 < total)
                v = (int32_t)((1 - f) * v + f * echantillon(k + 1));
            EcritEchantillon32b(v, bits, sortie + (size_t)i * Octets(bits), -1);
        }
        (void)pas;
        ok = WriteFluxNatif(sortie, (int32_t)m, flux) == (int32_t)m;
        DisposePtrMem(sortie);
        sSuite.produits = fin;
    }
    // Keep the last source samples.
    int32_t nouveau[kHistorique];
    // Built in a separate array, because with a block shorter than 64 samples echantillon still
    // reads part of the old history.
    for (int32_t i = 0; i < kHistorique; i++)
        nouveau[i] = echantillon(total - kHistorique + i);
    memcpy(sSuite.historique, nouveau, sizeof nouveau);
    sSuite.consommes = total;
    // Recorded after the write, so that it marks where the next block must find the stream.
    sSuite.finFlux = GetPosFlux(flux);
    return ok;
}

int16_t CreeFluxDepuisTemp(int16_t temp, uint32_t frequenceSource, int16_t bitsSource, Boolean standard,
                           Boolean supprime, uint32_t frequence, int16_t bits)
{
    const int32_t o = Octets(bitsSource);
    const int32_t taille = TempGetSize(temp);
    const uint32_t n = taille > 0 ? (uint32_t)(taille / o) : 0;
    int16_t flux = NewFlux("Norm", 0, kStockageMemoire, PackSampleRate(frequence), bits);
    if (!flux) {
        // With supprime the temporary file is given up on failure as well as on success, so the
        // caller must not release it again.
        if (supprime)
            TempDispose(temp);
        return 0;
    }
    // A plain copy is possible only when rate, width and sign form all agree. Otherwise each block
    // goes through AjouteTamponFlux.
    const Boolean copie = frequence == frequenceSource && bits == bitsSource && standard;
    SetTexteEtProgression(kLegendeConversion, n, 0);
    const int32_t bloc = (TailleTampon() / 2) / o;
    Ptr t = NewPtrMem((Size)bloc * o, kTagLecture);
    Boolean ok = t != nullptr && TempSetPos(temp, 0) == 0;
    if (!t)
        RapportErreurGraveStr(kChaineMemoire);
    for (uint32_t fait = 0; ok && fait < n;) {
        const int32_t k = n - fait < (uint32_t)bloc ? (int32_t)(n - fait) : bloc;
        const int32_t lus = TempRead(t, o, k, temp);
        // A short read is not an error: the loop continues from what was read. When nothing more
        // comes it ends with ok still true, and the stream keeps what it has.
        if (lus <= 0)
            break;
        // Held for the write of one block only, and left before the progress call and the next
        // file read.
        EntreSectionAudio();
        if (copie)
            ok = WriteFluxNatif(t, lus, flux) == lus;
        else
            ok = AjouteTamponFlux(t, lus, PackSampleRate(frequenceSource), bitsSource, standard, flux);
        SortSectionAudio();
        fait += (uint32_t)lus;
        // Cancelling counts as failure, so the half-filled stream is disposed of below and 0 is
        // returned.
        if (ok && ProgressionAnnulee(fait, 0))
            ok = false;
    }
    DisposePtrMem(t);
    FermeProgression(0);
    if (supprime)
        TempDispose(temp);
    if (!ok) {
        DisposeFlux(flux);
        return 0;
    }
    // Writing left the position at the end; the stream is handed over rewound.
    SetPosFlux(flux, 0);
    return flux;
}

Boolean DecoupeTempEnFlux(int16_t temp, uint32_t frequenceSource, Boolean stereo, int16_t bits, Boolean standard,
                          uint32_t frequence, int16_t bitsDestination, int16_t *gauche, int16_t *droite,
                          int16_t *modeCanaux)
{
    *gauche = *droite = 0;
    SetTexteEtProgression(kLegendeDecoupe, (uint32_t)TempGetSize(temp), 0);
    Boolean ok = false;
    if (!stereo) {
        *gauche = CreeFluxDepuisTemp(temp, frequenceSource, bits, standard, true, frequenceSource, bitsDestination);
        *modeCanaux = 0;
        FermeProgression(0);
        return *gauche != 0;
    }
    const int32_t o = Octets(bits);
    const int32_t taille = TempGetSize(temp);
    // Only whole pairs count. A 16-bit stereo file has 4 bytes per frame, so 4002 bytes give 1000
    // frames.
    const uint32_t trames = taille > 0 ? (uint32_t)(taille / (2 * o)) : 0;
    SetTexteEtProgression(kLegendeStereo, trames, 0);
    const int16_t g = TempNew("Gauche", (int32_t)(trames * o));
    const int16_t d = TempNew("Droite", (int32_t)(trames * o));
    const int32_t bloc = TailleTampon() / (2 * o);
    uint8_t *t = (uint8_t *)NewPtrMem((Size)bloc * 2 * o, kTagLecture);
    uint8_t *tg = (uint8_t *)NewPtrMem((Size)bloc * o, kTagLecture);
    uint8_t *td = (uint8_t *)NewPtrMem((Size)bloc * o, kTagLecture);
    ok = g > 0 && d > 0 && t && tg && td && TempSetPos(temp, 0) == 0;
    if (!t || !tg || !td)
        RapportErreurGraveStr(kChaineMemoire);
    for (uint32_t fait = 0; ok && fait < trames;) {
        const int32_t k = trames - fait < (uint32_t)bloc ? (int32_t)(trames - fait) : bloc;
        const int32_t lus = TempRead(t, 2 * o, k, temp);
        if (lus <= 0)
            break;
        for (int32_t i = 0; i < lus; i++) {
            // Samples are copied as bytes, without conversion. In 16 bits, bytes 0 and 1 of each
            // frame go left and bytes 2 and 3 go right.
            memcpy(tg + (size_t)i * o, t + (size_t)i * 2 * o, (size_t)o);
            memcpy(td + (size_t)i * o, t + (size_t)i * 2 * o + o, (size_t)o);
        }
        // Both channels must take the whole block, or the two sides would drift apart in length.
        ok = TempWrite(tg, o, lus, g) == lus && TempWrite(td, o, lus, d) == lus;
        fait += (uint32_t)lus;
        if (ok && ProgressionAnnulee(fait, 0))
            ok = false;
    }
    DisposePtrMem((Ptr)t);
    DisposePtrMem((Ptr)tg);
    DisposePtrMem((Ptr)td);
    if (ok) {
        *gauche = CreeFluxDepuisTemp(g, frequenceSource, bits, standard, true, frequence, bitsDestination);
        // Each call takes over its temporary file. When the left side fails, the right file was
        // never handed over and has to be released here.
        if (*gauche)
            *droite = CreeFluxDepuisTemp(d, frequenceSource, bits, standard, true, frequence, bitsDestination);
        else
            TempDispose(d);
        ok = *gauche != 0 && *droite != 0;
        // The caller gets both streams or neither.
        if (!ok && *gauche) {
            DisposeFlux(*gauche);
            *gauche = 0;
        }
    } else {
        if (g > 0)
            TempDispose(g);
        if (d > 0)
            TempDispose(d);
    }
    *modeCanaux = 1;
    // The source file is consumed on success and on failure. The mono path above does the same
    // through its supprime argument.
    TempDispose(temp);
    // Two closings for the two progress steps opened in this function. CreeFluxDepuisTemp closes
    // its own.
    FermeProgression(0);
    FermeProgression(0);
    return ok;
}

int16_t MixeCanauxFlux(int16_t gauche, int16_t droite, int16_t mode)
{
    if (!gauche || !droite)
        return 0;
    const uint32_t fg = GetSampleRateFlux(gauche), fd = GetSampleRateFlux(droite);
    // The rates are compared unpacked, but the packed form is kept because that is what NewFlux is
    // given.
    const uint32_t frequence = UnpackSampleRate(fg) >= UnpackSampleRate(fd) ? fg : fd;
    const int16_t bits = GetNbBitsFlux(gauche) >= GetNbBitsFlux(droite) ? GetNbBitsFlux(gauche) : GetNbBitsFlux(droite);
    // The mix lasts as long as the longer channel.
    const uint32_t longueur = GetTailleFlux(gauche) >= GetTailleFlux(droite) ? GetTailleFlux(gauche)
                                                                             : GetTailleFlux(droite);
    const int32_t bloc = TailleTampon() / 8;
    int32_t *a = (int32_t *)NewPtrMem((Size)bloc * 4, TELO_FOURCC('d', 'e', 'c', '1'));
    int32_t *b = (int32_t *)NewPtrMem((Size)bloc * 4, TELO_FOURCC('d', 'e', 'c', '2'));
    int32_t *c = (int32_t *)NewPtrMem((Size)bloc * 4, TELO_FOURCC('d', 'e', 'c', '3'));
    if (!a || !b || !c) {
        DisposePtrMem((Ptr)a);
        DisposePtrMem((Ptr)b);
        DisposePtrMem((Ptr)c);
        RapportErreurGraveStr(kChaineMemoire);
        return 0;
    }
    int16_t flux = NewFlux("Karaoke", 0, kStockageMemoire, frequence, bits);
    Boolean ok = flux != 0;
    SetTexteEtProgression(kLegendeMixage, longueur, 0);
    for (uint32_t fait = 0; ok && fait < longueur;) {
        const int32_t k = longueur - fait < (uint32_t)bloc ? (int32_t)(longueur - fait) : bloc;
        // Cleared before each read, so that whatever a shorter channel does not fill counts as
        // silence instead of repeating the previous block.
        memset(a, 0, (size_t)k * 4);
        memset(b, 0, (size_t)k * 4);
        EntreSectionAudio();
        ReadFlux32bPosition(gauche, fait, a, k);
        ReadFlux32bPosition(droite, fait, b, k);
        for (int32_t i = 0; i < k; i++) {
            if (mode == 2) {
                // Right minus left, which cancels what both channels have in common. The
                // difference can exceed 32 bits, so it is formed in 64 and held at the limits.
                int64_t v = (int64_t)b[i] - a[i];
                c[i] = v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : (int32_t)v);
            } else {
                // The mean is taken in double precision, as the sum of two loud samples would
                // overflow 32 bits. Two equal samples give the same sample back.
                c[i] = (int32_t)(((double)a[i] + b[i]) * 0.5);
            }
        }
        ok = WriteFlux32b(c, k, flux) == k;
        SortSectionAudio();
        fait += (uint32_t)k;
        if (ok && ProgressionAnnulee(fait, 0))
            ok = false;
    }
    FermeProgression(0);
    DisposePtrMem((Ptr)a);
    DisposePtrMem((Ptr)b);
    DisposePtrMem((Ptr)c);
    if (!ok && flux) {
        DisposeFlux(flux);
        flux = 0;
    }
    if (flux)
        SetPosFlux(flux, 0);
    return flux;
}

Boolean ChangeFormatPisteNumerique(PorteeHdl portee, uint32_t frequence, int16_t bits)
{
    if (!portee)
        return false;
    // The old rate must be kept before the field is overwritten, since the markers are rescaled
    // from it. A rate or width of 0 means no change to it.
    const uint32_t ancienne = GetFrequencePisteNumerique(portee);
    if (frequence == 0)
        frequence = ancienne;
    if (bits == 0)
        bits = GetBitsPisteNumerique(portee);
    if (frequence == ancienne && bits == GetBitsPisteNumerique(portee))
        return true;
    const int16_t flux = (*portee)->fluxPiste;
    // The stream goes first: if its conversion fails, the staff's format and its markers still
    // match it.
    if (flux && !ChangeFormatFlux(flux, PackSampleRate(frequence), bits))
        return false;
    (*portee)->frequencePiste = PackSampleRate(frequence);
    (*portee)->bitsPiste = (uint16_t)bits;
    if (frequence != ancienne && ancienne != 0) {
        for (int32_t k = 0; k < GetNbMarqueurs(portee); k++) {
            // Markers are sample positions, so they move with the rate to stay at the same time:
            // 96000 at 48000 Hz becomes 88200 at 44100. A change of width alone leaves them as
            // they are.
            const uint32_t m = (uint32_t)((uint64_t)GetMarqueur(portee, k) * frequence / ancienne);
            memcpy(*(*portee)->marqueurs + (Size)k * 4, &m, 4);
        }
    }
    return true;
}

void PrepareImportDirect(int16_t mode, PorteeHdl destination, PorteeHdl droite, int16_t modeCanaux,
                         Boolean arretMarqueur)
{
    EtatEditionPiste *e = GetEtatEditionPiste();
    // Serves one import only: the next call of ImporteAudioPisteNumerique clears it. The handles
    // are kept as given, so they must stay valid until then.
    e->importDirect.enAttente = 1;
    e->importDirect.mode = mode;
    e->importDirect.destination = destination;
    e->importDirect.droite = droite;
    e->importDirect.modeCanaux = modeCanaux;
    e->importDirect.arretMarqueur = arretMarqueur ? 1 : 0;
}

int32_t ImporteAudioPisteNumerique(SDoc *doc, const char *nom, PorteeHdl destination, int16_t temp, int32_t premier,
                                   int32_t position, uint32_t frequence, Boolean stereo, int16_t bits,
                                   Boolean standard, Boolean montre)
{
    EtatEditionPiste *e = GetEtatEditionPiste();
    uint32_t frequenceDestination = frequence;
    int16_t bitsDestination = bits;
    if (destination && (*destination)->type == kPortePisteAudio) {
        // An existing track imposes its own format on the streams; otherwise they take that of the
        // file.
        frequenceDestination = GetFrequencePisteNumerique(destination);
        bitsDestination = GetBitsPisteNumerique(destination);
    }
    if (GetModeEnregistrement() != 0) {
        LibereFluxDerives();
        // The request is dropped as well, or it would act on a later import it was not meant for.
        e->importDirect.enAttente = 0;
        return 0;
    }
    int16_t gauche = 0, droite = 0, modeCanaux = 0;
    int32_t resultat = 0;
    if (DecoupeTempEnFlux(temp, frequence, stereo, bits, standard, frequenceDestination, bitsDestination, &gauche,
                          &droite, &modeCanaux)) {
        if (e->importDirect.enAttente) {
            // Cleared before the work starts, so that a failed write cannot leave the request
            // behind.
            e->importDirect.enAttente = 0;
            // Derived streams from an earlier edit are released before new ones are stored in the
            // same fields.
            LibereFluxDerives();
            e->fluxGauche = gauche;
            e->fluxDroit = droite;
            e->debutFenetre = premier;
            e->finFenetre = (int32_t)GetTailleFlux(gauche);
            e->limiteMarqueur = -1;
            e->modeCanaux = e->importDirect.modeCanaux;
            e->frequence = (int32_t)UnpackSampleRate(GetSampleRateFlux(gauche));
            e->bits = GetNbBitsFlux(gauche);
            if (e->modeCanaux == 2 && droite)
                e->fluxKaraoke = MixeCanauxFlux(gauche, droite, 2);
            else if (e->modeCanaux == 0 && droite)
                e->fluxMono = MixeCanauxFlux(gauche, droite, 0);
            // A single channel cannot be written as stereo, so the mode falls back to mono. A
            // direct opening asks for stereo whatever the file has, so mono files depend on this.
            if (!droite && e->modeCanaux == 1)
                e->modeCanaux = 0;
            // The offset carries the first sample wanted onto the target position: premier 1000
            // and position 5000 give 4000.
            resultat = EcritResultatEdition(doc, e->importDirect.destination, e->importDirect.droite,
                                            position - premier, e->importDirect.mode, e->importDirect.arretMarqueur);
            LibereFluxDerives();
        } else {
            // The streams are passed by address, so the disposal below acts on whatever the dialog
            // leaves in these variables.
            resultat = DialogueEditionPiste(doc, nom, destination, &gauche, &droite, premier, position, modeCanaux, 1);
        }
        (void)montre;
    }
    // The channel streams belong to this function and end here in both modes, after the audio has
    // been written.
    if (gauche)
        DisposeFlux(gauche);
    if (droite)
        DisposeFlux(droite);
    // The shared state still names the disposed streams, so it is reset before anything else can
    // read them from it.
    e->fluxGauche = e->fluxDroit = 0;
    return resultat;
}
