// Conversion of digital sample records. Every length read from a record (the
// sample count, a run-length total, a step-table count, an MLAP or Ogg
// stream) is checked against the bytes the handle holds before it sizes an
// allocation or a loop, so that a damaged record from a file is refused with
// the conversion's message instead of being read past its end.
#include "SCVTDGIT.h"

#include "BreRapports.h"
#include "BreMP3.h"
#include "BreOggEncodage.h"
#include "BreMpeg.h"
#include "BreOggLecture.h"
#include "ByteOrder.h"
#include "FluxBitsMLAP.h"
#include "Memory.h"

#include <math.h>
#include <string.h>

enum {
    kTagCopie = TELO_FOURCC('C', 'b', 'd', '1'),
    kTagDepaquette = TELO_FOURCC('d', 's', 'D', '1'),
    kTagPaquette = TELO_FOURCC('d', 's', 'C', '1'),
    kTagConverti = TELO_FOURCC('T', '0', '0', '8'),
    kTagTableFibo = TELO_FOURCC('T', '0', '0', '9'),
    kTagCollecteMP3 = TELO_FOURCC('l', 'm', 'p', '3'),
    kTagMLAP = TELO_FOURCC('m', 'l', 'a', 'p'),
    kTagRLELecture = TELO_FOURCC('r', 'l', 'e', '1'),
    kTagRLEEcriture = TELO_FOURCC('r', 'l', 'e', '0'),
    kTagTravail = TELO_FOURCC('c', 'v', 't', 'w'),
    kFrequenceCompacte = 44100,
    kMinEchantillonsMP3 = 1200,
    kDebutMP3Ignore = 1048, // decoder delay dropped from the front
    kFonduMP3 = 104,        // samples of the fade-in after it
    kOctetsTrameStereo = 2304,
    kOctetsTrameMono = 1152,
    kEchappement8 = 0x80,
    kEchappement16 = 0x8000,
    // Two zero bytes, then the unpacked size in bytes as a big-endian 32-bit number; the codes
    // follow.
    kPrefixeRLE = 6,
    kMargeRLE = 236,
    // A run code in 8-bit data takes three bytes, so a run of three would gain nothing.
    kRunMin = 4,
    kRunMax = 256,
    kEntreesFibo = 128,
    kOctetsTableFibo = 2 * kEntreesFibo,
    kTailleMax = 0x7FFFFF00,
    // Most bytes one byte of a packed stream can stand for: a run code of
    // three bytes gives 256 bytes, one of five gives 256 words; an MPEG or
    // Vorbis stream far below any bit rate they code at.
    kExpansionRLEMax = 103,
    kExpansionCodecMax = 128,
    // Flat allowance added to the ratio, so that very short streams are not refused.
    kMargeExpansion = 65536
};

static const char kModule[] = "SCVTDGIT";
static const char kMessageMemoire[] = "Digital sound conversion : no more mem (%d).";

static int16_t sQualiteExport = 2;

// MPEG collection buffer; lives only while a record is unpacked.
static uint8_t *sCollecte;
// Both in bytes. The collector writes at sRempliCollecte and never goes past sTailleCollecte.
static uint32_t sTailleCollecte;
static uint32_t sRempliCollecte;

void SetQualiteExportNumerique(int16_t qualite) { sQualiteExport = qualite; }
int16_t GetQualiteExportNumerique(void) { return sQualiteExport; }

// ---------------------------------------------------------------------------
// Record access

static EchantillonDgit Entete(Handle h)
{
    // The header is handled as a copy: a change counts only once FixeEntete has written it back,
    // and a copy kept across a helper that rewrites the header is out of date.
    EchantillonDgit e;
    memcpy(&e, *h, sizeof e);
    return e;
}

static void FixeEntete(Handle h, const EchantillonDgit &e) { memcpy(*h, &e, sizeof e); }

// The pointer is good only until the record is resized, so it is fetched again after
// FixeOctetsDonnees.
static uint8_t *Donnees(Handle h) { return (uint8_t *)*h + kEnteteEchantillonDgit; }

// Bytes between the header and the spare word at the end. The result is negative for a handle
// smaller than the surplus, so the size is checked before this is relied on.
static int64_t OctetsDonnees(Handle h) { return (int64_t)GetTailleHandle(h) - kSurplusEchantillonDgit; }

static int16_t *Mots(Handle h) { return (int16_t *)(void *)Donnees(h); }

// A plain record whose header describes no more samples than it holds.
static Boolean PlatValide(Handle h)
{
    if (!h || GetTailleHandle(h) < kSurplusEchantillonDgit)
        return false;
    const EchantillonDgit e = Entete(h);
    // The length counts samples, not bytes: 1000 samples of 16 bits need 2000 data bytes. The
    // product is made in 64 bits so that a huge stored length cannot wrap round and pass.
    return (e.nbBits == 8 || e.nbBits == 16) && (int64_t)e.longueur * (e.nbBits / 8) <= OctetsDonnees(h);
}

// Resizes the record to hold n data bytes, spare bytes cleared.
static Boolean FixeOctetsDonnees(Handle h, int64_t n)
{
    // The 64-bit count is checked before it is narrowed to Size. The header's sample count is not
    // touched; callers that change it write it themselves.
    if (n < 0 || n > kTailleMax - kSurplusEchantillonDgit)
        return false;
    const Size taille = (Size)(n + kSurplusEchantillonDgit);
    RetailleHandle(h, taille);
    // The success of the resize is judged from the size the handle really has.
    if (GetTailleHandle(h) != taille)
        return false;
    memset(*h + taille - 2, 0, 2);
    return true;
}

// The bytes must not lie inside the record itself, because the resize comes before the copy and
// may move or cut the block. Callers pass a separate work buffer.
static Boolean RemplaceDonnees(Handle h, const void *octets, int64_t n)
{
    if (!FixeOctetsDonnees(h, n))
        return false;
    if (n > 0)
        memcpy(Donnees(h), octets, (size_t)n);
    return true;
}

// The same swap serves both ways: Paquette calls it a second time to bring the words back to host
// order when the MLAP coder fails.
static void PermuteMots(Handle h, int64_t nMots)
{
    ZoneWintel2moto(Donnees(h), (int32_t)(nMots * 2));
}

// Moves a loop that ends at or past the sample count back by one sample. With 1000 samples, a loop
// from 200 to 1000 becomes 199 to 999 and keeps its length of 800; a loop that starts at 0 keeps
// its start and loses one sample. The top byte of finBoucle is a fraction, so it is masked off for
// the test and put back unchanged.
static void CorrigeBoucle(Handle h)
{
    EchantillonDgit e = Entete(h);
    const uint32_t fin = e.finBoucle & 0x00FFFFFFu;
    if ((int64_t)fin > (int64_t)e.debutBoucle && fin >= e.longueur) {
        if (fin > 0)
            e.finBoucle = (e.finBoucle & 0xFF000000u) | (fin - 1);
        if (e.debutBoucle > 0)
            e.debutBoucle--;
        FixeEntete(h, e);
    }
}

// Reports the step's code, frees the records given and returns null, so that a caller can leave
// with one statement. The same handle passed twice is freed once.
static Handle EchecMemoire(int code, Handle a, Handle b)
{
    RapportIncoherence(kMessageMemoire, code);
    DisposeHandleMem(a);
    if (b != a)
        DisposeHandleMem(b);
    return nullptr;
}

// Clamps rather than wraps: 40000 becomes 32767, where a plain cast would give a negative sample.
static int32_t Limite16(int64_t v) { return v > 32767 ? 32767 : v < -32768 ? -32768 : (int32_t)v; }

// ---------------------------------------------------------------------------
// Depth and rate

Handle ConvertitBitsEchantillon(Handle h, uint16_t nbBits)
{
    // Gives a new record and leaves h as it was; null means either an invalid plain record or a
    // lack of memory. Everything in the header but the depth is carried over.
    if (!PlatValide(h))
        return nullptr;
    const EchantillonDgit e = Entete(h);
    const int64_t octets = (int64_t)e.longueur * nbBits / 8;
    if (octets > kTailleMax - kSurplusEchantillonDgit)
        return nullptr;
    Handle r = NewHandleMemClear((Size)(octets + kSurplusEchantillonDgit), kTagConverti);
    if (!r)
        return nullptr;
    EchantillonDgit s = e;
    s.nbBits = nbBits;
    FixeEntete(r, s);
    const uint8_t *in = Donnees(h);
    if (nbBits == e.nbBits) {
        memcpy(Donnees(r), in, (size_t)octets);
    } else if (nbBits == 16) {
        // 8-bit samples are unsigned around 128 and 16-bit ones signed around 0, so 128 becomes 0,
        // 0 becomes -32768 and 255 becomes 32512.
        int16_t *out = Mots(r);
        for (uint32_t i = 0; i < e.longueur; i++)
            out[i] = (int16_t)((in[i] - 128) * 256);
    } else if (nbBits == 8) {
        // Keeps the top byte and moves the centre back to 128, wrapping in 8 bits: 0x7F00 gives
        // 127 + 128 = 255, and -32768 (0x8000) gives 256, stored as 0. The low byte is dropped
        // without rounding.
        const int16_t *mots = Mots(h);
        uint8_t *out = Donnees(r);
        for (uint32_t i = 0; i < e.longueur; i++)
            out[i] = (uint8_t)(((uint16_t)mots[i] >> 8) + 128);
    } else {
        RapportErreurFichier(kModule, 1);
    }
    return r;
}

Handle ConvertitSREchantillon(Handle h, uint32_t frequence)
{
    if (!PlatValide(h))
        return nullptr;
    const EchantillonDgit e = Entete(h);
    if (e.nbBits != 16) {
        RapportErreurFichier(kModule, 2);
        return nullptr;
    }
    const uint64_t source = UnpackSampleRate(e.frequence), cible = UnpackSampleRate(frequence);
    // Distance between two output samples, in 1/256 of a source sample. From 22050 to 44100 it is
    // 128, so 1000 samples become 1000 * 256 / 128 = 2000. It comes to 0 for an unusable rate or a
    // target more than 256 times the source, and must be refused before the divisions below.
    const uint64_t pas = cible ? source * 256 / cible : 0;
    if (pas == 0)
        return nullptr;
    const uint64_t n = (uint64_t)e.longueur * 256 / pas;
    if (n * 2 > (uint64_t)(kTailleMax - kSurplusEchantillonDgit))
        return nullptr;
    Handle r = NewHandleMemClear((Size)(n * 2 + kSurplusEchantillonDgit), kTagConverti);
    if (!r)
        return nullptr;
    EchantillonDgit s = e;
    s.frequence = frequence;
    s.longueur = (uint32_t)n;
    // The last output may read the sample after the last one: the spare
    // word, which every valid record has.
    const int16_t *in = Mots(h);
    int16_t *out = Mots(r);
    uint64_t q = 0;
    for (uint64_t k = 0; k < n; k++, q += pas) {
        // q holds the source position with 8 fraction bits. At a step of 128, output 3 has q =
        // 384, so i = 1 and f = 128: the mean of source samples 1 and 2. The two weights always
        // add up to 256, which keeps the sum well inside 32 bits.
        const uint64_t i = q >> 8, f = q & 255;
        out[k] = (int16_t)(((int32_t)in[i] * (int32_t)(256 - f) + (int32_t)in[i + 1] * (int32_t)f) >> 8);
    }
    // The loop end is scaled first and the start is set back from it by the scaled length, so
    // rounding does not alter the length separately at each end. Doubling the rate takes a loop
    // from 200 to 1000 to an end of 2000 and a length of 1600, hence a start of 400.
    const int64_t fin = e.finBoucle & 0x00FFFFFF;
    const int64_t l = (fin - e.debutBoucle) * 256;
    const int64_t nouvelleFin = fin * 256 / (int64_t)pas;
    s.debutBoucle = (int32_t)(nouvelleFin - l / (int64_t)pas);
    // The exact new loop length in 1/256 of a sample; its low 8 bits go to the top byte of
    // finBoucle as the part a whole number of samples cannot hold.
    const float fraction = (float)l * (float)cible / (float)source;
    // Converting a float that does not fit in 64 bits is undefined in C++, so the range is tested
    // before the cast.
    const int64_t octetFraction = fabsf(fraction) < 9.0e18f ? (int64_t)fraction : 0;
    s.finBoucle = ((uint32_t)nouvelleFin & 0x00FFFFFFu) | ((uint32_t)(octetFraction & 255) << 24);
    FixeEntete(r, s);
    return r;
}

// Uses the same rounded step as ConvertitSREchantillon, so a position stays on the sample it
// marked: 1000 at 22050 becomes 2000 at 44100. When the step comes to 0 the position is returned
// unchanged.
uint32_t ConvertitPositionSR(uint32_t position, uint32_t depuis, uint32_t vers)
{
    const uint64_t cible = UnpackSampleRate(vers);
    const uint64_t pas = cible ? (uint64_t)UnpackSampleRate(depuis) * 256 / cible : 0;
    return pas ? (uint32_t)((uint64_t)position * 256 / pas) : position;
}

int32_t CollecteTrameMP3(const void *pcm, int32_t canaux, int32_t trames)
{
    // Bytes of 16-bit samples in the block: 576 frames make 2304 bytes in stereo or 1152 in mono.
    uint32_t n = (uint32_t)trames * (canaux == 2 ? kOctetsTrameStereo : kOctetsTrameMono) / 576;
    if (!sCollecte || sRempliCollecte >= sTailleCollecte)
        return 0;
    // What does not fit is cut off; later blocks are then ignored, and the return value stays 0.
    if (n > sTailleCollecte - sRempliCollecte)
        n = sTailleCollecte - sRempliCollecte;
    memcpy(sCollecte + sRempliCollecte, pcm, n);
    sRempliCollecte += n;
    return 0;
}

// ---------------------------------------------------------------------------
// Unpacking, in place on a copy of the source. False once reported.

// A claimed unpacked size that the packed bytes cannot stand for.
static Boolean ExpansionPlausible(int64_t voulu, int64_t octets, int64_t rapport)
{
    // For example, 100 packed bytes at a ratio of 128 may claim up to 12800 + 65536 = 78336 bytes.
    // This stops a small damaged record from asking for a huge allocation.
    return voulu >= 0 && voulu <= octets * rapport + kMargeExpansion && voulu <= kTailleMax - kSurplusEchantillonDgit;
}

// The decoder hands its blocks to CollecteTrameMP3, which has no context argument and so finds the
// buffer through the static variables. Only one record can therefore be unpacked at a time.
static Boolean DepaquetteMP3(Handle h)
{
    EchantillonDgit e = Entete(h);
    const int64_t voulu = 2 * (int64_t)e.longueur;
    if (!ExpansionPlausible(voulu, OctetsDonnees(h), kExpansionCodecMax))
        return false;
    // Cleared, because the sample count below is taken from the whole buffer: if the decoder gives
    // less than the header announces, the rest is silence.
    sCollecte = (uint8_t *)NewPtrMemClear((Size)voulu, kTagCollecteMP3);
    if (!sCollecte)
        return false;
    sTailleCollecte = (uint32_t)voulu;
    sRempliCollecte = 0;
    uint32_t frequence = 0;
    uint16_t stereo = 0;
    const int16_t r = DecodeMpegMemoire(Donnees(h), (uint32_t)OctetsDonnees(h), CollecteTrameMP3, &frequence, &stereo);
    Boolean ok = r == 0;
    // Samples per channel: a stereo frame takes 4 bytes, a mono one 2. At least 1048 + 104 = 1152
    // are needed for the dropped start and the fade-in.
    const uint32_t m = stereo ? sTailleCollecte / 4 : sTailleCollecte / 2;
    if (ok && m >= kDebutMP3Ignore + kFonduMP3) {
        const int16_t *pcm = (const int16_t *)(void *)sCollecte;
        const uint32_t n = m - kDebutMP3Ignore;
        ok = FixeOctetsDonnees(h, 2 * (int64_t)n);
        if (ok) {
            int16_t *out = Mots(h);
            // Only the first channel is kept, starting after the decoder delay: 10000 mono samples
            // leave 8952.
            for (uint32_t i = 0; i < n; i++)
                out[i] = pcm[(size_t)(i + kDebutMP3Ignore) * (stereo ? 2 : 1)];
            // Linear fade-in, from 0 at sample 0 through half level at sample 52, so that the cut
            // does not begin with a jump.
            for (int32_t i = 0; i < kFonduMP3; i++)
                out[i] = (int16_t)(out[i] * i / kFonduMP3);
            // The loop moves back by the 1048 samples removed in front, or it would no longer mark
            // the same sound. Positions inside the removed part become 0, and the top byte of the
            // end is kept.
            const uint32_t fin = e.finBoucle & 0x00FFFFFFu;
            e.finBoucle = (e.finBoucle & 0xFF000000u) | (fin > kDebutMP3Ignore ? fin - kDebutMP3Ignore : 0);
            e.debutBoucle = e.debutBoucle > kDebutMP3Ignore ? e.debutBoucle - kDebutMP3Ignore : 0;
            e.longueur = n;
            e.nbBits = 16;
            FixeEntete(h, e);
        }
    } else {
        ok = false;
    }
    // Clearing the statics with the buffer makes any later call of the collector do nothing.
    DisposePtrMem((Ptr)sCollecte);
    sCollecte = nullptr;
    sTailleCollecte = sRempliCollecte = 0;
    return ok;
}

// Keeps the first channel of interleaved stereo samples, or all of mono.
static Boolean PrendPremierCanal(Handle h, const int16_t *pcm, uint32_t m, Boolean stereo)
{
    // The samples must come from outside the record, which is resized before they are read. The
    // length and depth in the header are rewritten, but the loop is left where it was.
    if (!FixeOctetsDonnees(h, 2 * (int64_t)m))
        return false;
    int16_t *out = Mots(h);
    for (uint32_t i = 0; i < m; i++)
        out[i] = pcm[(size_t)i * (stereo ? 2 : 1)];
    EchantillonDgit e = Entete(h);
    e.longueur = m;
    e.nbBits = 16;
    FixeEntete(h, e);
    return true;
}

static Boolean DepaquetteOgg(Handle h)
{
    const EchantillonDgit e = Entete(h);
    const int64_t voulu = 2 * (int64_t)e.longueur;
    if (voulu > kTailleMax - kSurplusEchantillonDgit)
        return false;
    uint32_t frequence = 0;
    uint8_t stereo = 0, format = 0;
    int16_t bits = 0;
    // A negative size: the output costs memory only as far as it decodes.
    Handle pcm = DecodeOggMemoire(Donnees(h), (int32_t)OctetsDonnees(h), -(int32_t)voulu, &frequence, &stereo, &bits,
                                  &format);
    if (!pcm)
        return false;
    // The count comes from what was really decoded and replaces the header's.
    const uint32_t m = (uint32_t)GetTailleHandle(pcm) / (stereo ? 4 : 2);
    const Boolean ok = PrendPremierCanal(h, (const int16_t *)(void *)*pcm, m, stereo != 0);
    DisposeHandleMem(pcm);
    return ok;
}

static Boolean DepaquetteMLAP(Handle h)
{
    EchantillonDgit e = Entete(h);
    const int64_t voulu = 2 * (int64_t)e.longueur;
    if (voulu > kTailleMax - kSurplusEchantillonDgit)
        return false;
    // Room for the usual output at once (the stream trims it when closed),
    // but never more than the packed bytes could plausibly stand for.
    const int64_t prevu = voulu < 8 * OctetsDonnees(h) + 4096 ? voulu : 8 * OctetsDonnees(h) + 4096;
    Handle sortie = NewHandleMem((Size)prevu, kTagMLAP);
    FluxBits *entree = NewFluxBitsMemoire(Donnees(h), (uint32_t)OctetsDonnees(h), 0, false);
    FluxBits *fs = sortie ? NewFluxBitsHandle(sortie, 0, true) : nullptr;
    Boolean ok = entree && fs && DecompresseMLAP(entree, fs);
    DisposeFluxBits(entree);
    // Both streams are closed before the size is read, because closing the output trims the handle
    // to what was written.
    DisposeFluxBits(fs);
    // Output shorter than the header announces is refused; anything beyond it is cut off.
    ok = ok && GetTailleHandle(sortie) >= voulu && RemplaceDonnees(h, *sortie, voulu);
    DisposeHandleMem(sortie);
    if (!ok)
        return false;
    // The stream holds the words as they stood when packed, so if the big-endian flag is set they
    // still have to be swapped to host order here.
    e.compactage &= (uint16_t)~kCompacteMLAP;
    FixeEntete(h, e);
    if (e.compactage & kCompacteGrandBoutien)
        PermuteMots(h, e.longueur);
    return true;
}

static Boolean DepaquetteRLE(Handle h)
{
    const EchantillonDgit e = Entete(h);
    const int64_t codes = OctetsDonnees(h) - kPrefixeRLE;
    if (codes < 0)
        return false;
    const uint8_t *in = Donnees(h) + kPrefixeRLE;
    // An old 8-bit total of 1000 reads here as 0xE8030000; its top byte is set and its low byte is
    // 0, so the test below swaps it back to 0x000003E8.
    uint32_t total = BE32(Donnees(h) + 2);
    // Old writers stored the 8-bit total in host order.
    if (e.nbBits != 16 && (total >> 24) != 0 && (total & 0xFF) == 0)
        total = lintel2moto(total);
    if (!ExpansionPlausible(total, codes, kExpansionRLEMax))
        return false;
    // The extra byte keeps the request above zero when the total is 0. The buffer is cleared, so
    // codes that end early leave zeros.
    uint8_t *out = (uint8_t *)NewPtrMemClear((Size)total + 1, kTagRLELecture);
    if (!out)
        return false;
    int64_t i = 0, o = 0;
    Boolean ok = true;
    // Writes a value a number of times. The room is tested before the first write, so a run that
    // would pass the announced total writes nothing and stops the loop.
    auto met = [&](uint32_t v, int64_t fois, int taille) {
        if (o + fois * taille > (int64_t)total) {
            ok = false;
            return;
        }
        const uint16_t mot = (uint16_t)v; // 16-bit samples come out in host order
        for (int64_t k = 0; k < fois; k++, o += taille) {
            if (taille == 2)
                memcpy(out + o, &mot, 2);
            else
                out[o] = (uint8_t)v;
        }
    };
    // A word other than 0x8000 stands for itself. 0x8000 followed by a zero byte is one real
    // 0x8000; followed by a count byte c and a word, it is c + 1 copies of that word. So 80 00 03
    // 12 34 gives four words 0x1234.
    if (e.nbBits == 16) {
        while (ok && i < codes) {
            if (i + 2 > codes) {
                ok = false;
                break;
            }
            const uint32_t w = BE16(in + i);
            i += 2;
            if (w != kEchappement16) {
                met(w, 1, 2);
            } else if (i < codes && in[i] == 0) {
                i++;
                met(kEchappement16, 1, 2);
            } else if (i + 3 <= codes) {
                met(BE16(in + i + 1), (int64_t)in[i] + 1, 2);
                i += 3;
            } else {
                ok = false;
            }
        }
    } else {
        // The same scheme by bytes, with 0x80 as the escape: 80 00 is one real 0x80, and 80 04 41
        // is five bytes 0x41.
        while (ok && i < codes) {
            const uint8_t b = in[i++];
            if (b != kEchappement8) {
                met(b, 1, 1);
            } else if (i < codes && in[i] == 0) {
                i++;
                met(kEchappement8, 1, 1);
            } else if (i + 2 <= codes) {
                met(in[i + 1], (int64_t)in[i] + 1, 1);
                i += 2;
            } else {
                ok = false;
            }
        }
    }
    ok = ok && RemplaceDonnees(h, out, total);
    DisposePtrMem((Ptr)out);
    return ok;
}

// The data are a table of 128 big-endian step sizes, the first sample, then one signed code for
// each further sample. Each sample is rebuilt from the one before, so a code cannot be read on its
// own.
static Boolean DepaquetteFibo(Handle h)
{
    EchantillonDgit e = Entete(h);
    const int64_t n = e.longueur;
    if (e.nbBits != 16)
        return false;
    if (n == 0)
        return FixeOctetsDonnees(h, 0);
    // The 281 covers 256 table bytes, 2 for the first sample and n - 1 codes, which leaves 24 for
    // the surplus.
    if ((int64_t)GetTailleHandle(h) < n + 281 || 2 * n > kTailleMax - kSurplusEchantillonDgit)
        return false;
    int16_t *out = (int16_t *)NewPtrMem((Size)(2 * n), kTagTravail);
    if (!out)
        return false;
    const uint8_t *d = Donnees(h);
    uint16_t t[kEntreesFibo];
    for (int j = 0; j < kEntreesFibo; j++)
        t[j] = BE16(d + 2 * j);
    int32_t p = (int16_t)BE16(d + kOctetsTableFibo);
    out[0] = (int16_t)p;
    const int8_t *codes = (const int8_t *)(d + kOctetsTableFibo + 2);
    Boolean ok = true;
    for (int64_t i = 1; i < n && ok; i++) {
        // The sign gives the direction and the size picks the table entry: with t[5] = 300 and a
        // previous sample of 1000, code -5 gives 700. The clamping has to match PaquetteFibo's, or
        // the two would drift apart after a loud sample.
        const int32_t c = codes[i - 1];
        if (c == -kEntreesFibo) // the table has no entry 128: no writer makes this code
            ok = false;
        else if (c >= 0)
            p = Limite16((int64_t)p + t[c]);
        else
            p = Limite16((int64_t)p - t[-c]);
        out[i] = (int16_t)p;
    }
    ok = ok && RemplaceDonnees(h, out, 2 * n);
    DisposePtrMem((Ptr)out);
    return ok;
}

static Boolean DepaquetteDemiTaux(Handle h)
{
    EchantillonDgit e = Entete(h);
    if (e.nbBits != 16) {
        RapportIncoherence("Compacte1MotSur2 : echantillon non 16 bits");
        return false;
    }
    // The record holds every second sample while its header still gives the full count, so m is
    // the number stored and twice that the number to rebuild.
    const int64_t m = e.longueur / 2;
    if (2 * m > OctetsDonnees(h) || 4 * m > kTailleMax - kSurplusEchantillonDgit)
        return false;
    const Size n = (Size)(2 * m);
    int16_t *out = (int16_t *)NewPtrMemClear(n * 2 + 2, kTagTravail);
    if (!out)
        return false;
    const int16_t *in = Mots(h);
    if (m >= 3) {
        for (Size i = 0; i < m; i++)
            out[2 * i] = in[i];
        // The kept samples sit at the even places; each odd one is worked out from two neighbours
        // on either side. The weights add up to 10, so a level of 100 stays 100, and the ramp 0,
        // 100, 200, 300 gives 150 in the middle. The bounds keep p - 3 and p + 3 inside the
        // output.
        for (Size p = 3; p <= n - 5; p += 2) {
            const int32_t a = out[p - 3], b = out[p - 1], c = out[p + 1], d = out[p + 3];
            out[p] = (int16_t)Limite16((2 * b - a + 2 * c - d + 8 * ((b + c) >> 1)) / 10);
        }
        // Places 1, n - 3 and n - 1 lack the outer neighbours. The first two take a plain mean,
        // and the last, with nothing after it, takes half the sample before it.
        out[1] = (int16_t)((out[0] + out[2]) >> 1);
        out[n - 3] = (int16_t)((out[n - 4] + out[n - 2]) >> 1);
        out[n - 1] = (int16_t)(out[n - 2] >> 1);
    }
    const Boolean ok = RemplaceDonnees(h, out, 2 * (int64_t)n);
    DisposePtrMem((Ptr)out);
    if (ok) {
        // n is always even, so a stored count of 7 comes out as 6.
        e.longueur = (uint32_t)n;
        FixeEntete(h, e);
    }
    return ok;
}

// Tells damaged data from a lack of memory when CvtBuffDugit returns null. It is cleared at the
// start of each conversion, so it must be read before the next one.
static Boolean sEndommage;
Boolean EchantillonEndommage(void) { return sEndommage; }

static Boolean Depaquette(Handle h)
{
    const EchantillonDgit e = Entete(h);
    const uint16_t f = e.compactage;
    Boolean ok = true;
    // MP3, Ogg and MLAP each stand for the whole record, so one of them rules out the steps in the
    // last branch.
    if (f & kCompacteMP3) {
        ok = DepaquetteMP3(h);
    } else if (f & kCompacteOgg) {
        // Exactly this flag and no other means plain words in big-endian order, which only need
        // swapping; 8-bit samples have no byte order.
        ok = DepaquetteOgg(h);
    } else if (f == kCompacteGrandBoutien) {
        if (e.nbBits == 16) {
            ok = (int64_t)e.longueur * 2 <= OctetsDonnees(h);
            if (ok)
                PermuteMots(h, e.longueur);
        }
    } else if (f & kCompacteMLAP) {
        ok = DepaquetteMLAP(h);
    } else {
        // The steps are undone in the reverse of Paquette's order: run lengths, then step codes,
        // then half rate. Each one reads the bytes the previous one has put in the record.
        if (ok && (f & kCompacteRLE))
            ok = DepaquetteRLE(h);
        if (ok && (f & CompacteFibo8bits))
            ok = DepaquetteFibo(h);
        if (ok && (f & Compacte1MotSur2))
            ok = DepaquetteDemiTaux(h);
    }
    // Data that do not unpack to what their header says are damaged, not
    // a lack of memory: the caller refuses the sound and says so.
    if (!ok) {
        sEndommage = true;
        return false;
    }
    // Read again because the helpers have rewritten the header. The flags go only once the data
    // are plain, and PlatValide then checks that the announced samples are really there.
    EchantillonDgit fin = Entete(h);
    fin.compactage = 0;
    FixeEntete(h, fin);
    if (!PlatValide(h)) {
        sEndommage = true;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Packing, in place on a copy of a plain record. A codec that fails leaves
// the data as they were and its flag out.

static Boolean RemplaceParHandle(Handle h, Handle source)
{
    // An empty result counts as a failure, so the record keeps its data.
    return source && GetTailleHandle(source) > 0 && RemplaceDonnees(h, *source, GetTailleHandle(source));
}

static Boolean PaquetteMLAP(Handle h, uint32_t octets)
{
    const uint64_t prevu = (uint64_t)octets + 4096;
    Handle sortie = NewHandleMem((Size)(prevu < (uint64_t)kTailleMax ? prevu : (uint64_t)kTailleMax), kTagMLAP); // trimmed at close
    FluxBits *entree = NewFluxBitsMemoire(Donnees(h), octets, 0, false);
    FluxBits *fs = sortie ? NewFluxBitsHandle(sortie, 0, true) : nullptr;
    Boolean ok = entree && fs && CompresseMLAP(entree, octets, fs);
    // Closing the streams trims the output handle, whose size RemplaceParHandle then takes as the
    // packed length.
    DisposeFluxBits(entree);
    DisposeFluxBits(fs);
    ok = ok && RemplaceParHandle(h, sortie);
    DisposeHandleMem(sortie);
    return ok;
}

// Keeps the samples at even places. An odd count is first rounded up: 7 becomes 8, and samples 0,
// 2, 4 and 6 are kept. The header goes on giving the full count, which DepaquetteDemiTaux needs.
static Boolean PaquetteDemiTaux(Handle h)
{
    EchantillonDgit e = Entete(h);
    if (e.longueur & 1)
        e.longueur++; // the extra odd-index sample is never kept
    const uint32_t m = e.longueur / 2;
    int16_t *mots = Mots(h);
    // Moving forward in the same buffer is possible because the place read is never before the
    // place written.
    for (uint32_t i = 0; i < m; i++)
        mots[i] = mots[2 * i];
    if (!FixeOctetsDonnees(h, 2 * (int64_t)m))
        return false;
    FixeEntete(h, e);
    return true;
}

// Makes the step sizes from the largest jump between neighbouring samples, so that quiet sounds
// get finer steps. The curve mixes a power and a straight line, with c chosen so that entry 2
// comes to 2 and entry 127 to the largest jump. For a jump of 1260, a is 10 and the table runs 0,
// 1, 2 and so on up to 1260.
static void ConstruitTableFibo(const int16_t *s, uint32_t n, uint16_t *t)
{
    int32_t grand = 0;
    for (uint32_t i = 1; i < n; i++) {
        const int32_t d = s[i] - s[i - 1];
        const int32_t a = d < 0 ? -d : d;
        if (a > grand)
            grand = a;
    }
    // Single and double precision exactly as the stored tables were made.
    const float m = (float)grand;
    const float a = m * 0.007936508f;
    const float r = (float)exp(log((double)m) * 0.007936507936507936);
    const float ra = r - a;
    const float c = (float)((2.0 - (double)a) / (double)ra);
    t[0] = 0;
    for (int i = 0; i < kEntreesFibo - 1; i++) {
        const float ia = (float)i * a;
        const double v = floor(pow((double)r, (double)i) * (double)c + 0.5 + (double)ia * (1.0 - (double)c));
        // A constant sound has a largest jump of 0, which makes c infinite and the values not
        // numbers. They become 0, since casting them to an integer would be undefined.
        t[i + 1] = isfinite(v) && fabs(v) < 9.0e18 ? (uint16_t)(int64_t)v : 0;
    }
}

static Boolean PaquetteFibo(Handle h)
{
    EchantillonDgit e = Entete(h);
    const uint32_t n = e.longueur;
    if (n == 0 || (int64_t)n * 2 > OctetsDonnees(h))
        return false;
    uint16_t *t = (uint16_t *)NewPtrMem(kOctetsTableFibo, kTagTableFibo);
    if (!t)
        return false;
    const int16_t *s = Mots(h);
    ConstruitTableFibo(s, n, t);
    Handle sortie = NewHandleMem((Size)n + 281 - kSurplusEchantillonDgit, kTagTravail);
    if (!sortie) {
        DisposePtrMem((Ptr)t);
        return false;
    }
    uint8_t *d = (uint8_t *)*sortie;
    for (int j = 0; j < kEntreesFibo; j++)
        PutBE16(d + 2 * j, t[j]);
    PutBE16(d + kOctetsTableFibo, (uint16_t)s[0]);
    int8_t *codes = (int8_t *)(d + kOctetsTableFibo + 2);
    // p follows what the decoder will have, not the true previous sample. The error of one code
    // thus enters the next difference and is corrected instead of adding up.
    int32_t p = s[0];
    for (uint32_t i = 1; i < n; i++) {
        const int32_t delta = s[i] - p;
        const int32_t ad = delta < 0 ? -delta : delta;
        int32_t code = 0;
        // Otherwise takes the last entry not above the difference, found by looking for the first
        // larger one after it, or entry 127 if there is none. A difference smaller than entry 1 is
        // coded 0 and leaves p alone. Codes stay within -127 to 127, so the -128 that the decoder
        // refuses is not produced.
        if (ad >= t[1]) {
            int32_t j = kEntreesFibo - 1;
            for (int32_t k = 1; k < kEntreesFibo - 1; k++)
                if (t[k + 1] > ad) {
                    j = k;
                    break;
                }
            code = delta < 0 ? -j : j;
            p = delta < 0 ? Limite16((int64_t)p - t[j]) : Limite16((int64_t)p + t[j]);
        }
        codes[i - 1] = (int8_t)code;
    }
    const Boolean ok = RemplaceParHandle(h, sortie);
    DisposeHandleMem(sortie);
    DisposePtrMem((Ptr)t);
    return ok;
}

static Boolean PaquetteRLE(Handle h)
{
    const EchantillonDgit e = Entete(h);
    // Measured from the handle and not from the sample count, because an earlier packing step may
    // have shortened the data.
    const int64_t octets = OctetsDonnees(h);
    uint8_t *out = (uint8_t *)NewPtrMem(GetTailleHandle(h) + kMargeRLE, kTagRLEEcriture);
    if (!out)
        return false;
    const uint8_t *in = Donnees(h);
    out[0] = out[1] = 0;
    PutBE32(out + 2, (uint32_t)octets);
    int64_t o = kPrefixeRLE;
    int64_t i = 0;
    Boolean ok = true;
    if (e.nbBits == 16) {
        const int64_t n = octets / 2;
        const int16_t *mots = (const int16_t *)(const void *)in;
        while (i < n && ok) {
            const uint16_t w = (uint16_t)mots[i];
            int64_t r = 1;
            while (i + r < n && r < kRunMax && (uint16_t)mots[i + r] == w)
                r++;
            // The count byte holds r - 1, from 3 to 255. It can never be 0, which the decoder
            // takes as the mark of a real 0x8000.
            if (r >= kRunMin) {
                out[o++] = 0x80, out[o++] = 0, out[o++] = (uint8_t)(r - 1);
                PutBE16(out + o, w), o += 2;
                i += r;
            } else {
                PutBE16(out + o, w), o += 2;
                if (w == kEchappement16)
                    out[o++] = 0;
                i++;
            }
            // Gives up once the output is as long as the input with data still to come, as packing
            // would gain nothing. The test follows each code, so the buffer's margin has to take
            // the one that crosses the limit.
            ok = !(o >= octets && i < n);
        }
    } else {
        // A byte run never takes in the last byte of the data.
        while (i < octets && ok) {
            const uint8_t b = in[i];
            int64_t r = 1;
            while (i + r < octets - 1 && r < kRunMax && in[i + r] == b)
                r++;
            if (r >= kRunMin) {
                // Five bytes 0x41 are written as 80 04 41.
                out[o++] = kEchappement8, out[o++] = (uint8_t)(r - 1), out[o++] = b;
                i += r;
            } else {
                out[o++] = b;
                if (b == kEchappement8)
                    out[o++] = 0;
                i++;
            }
            ok = !(o >= octets && i < octets);
        }
    }
    ok = ok && RemplaceDonnees(h, out, o);
    DisposePtrMem((Ptr)out);
    return ok;
}

// Tries the packing asked for and records in the header only what succeeded. A failed codec still
// leaves a usable plain record, so the result's own flags, not the request, say how to read it.
static void Paquette(Handle h, uint16_t cible)
{
    EchantillonDgit e = Entete(h);
    // MLAP asked for alone gets the big-endian flag as well, so its words are swapped before they
    // are coded.
    uint16_t f = cible == kCompacteMLAP ? (uint16_t)(kCompacteMLAP | kCompacteGrandBoutien) : cible;
    const Boolean seize = e.nbBits == 16;
    const uint32_t octets = e.longueur * 2; // bounded by the plain record's size when 16-bit
    uint16_t appliques = 0;
    Boolean permute = false;
    if (f & kCompacteMP3) {
        // Unpacking MP3 drops 1048 samples and refuses fewer than 1152, so shorter sounds are not
        // packed this way.
        if (e.longueur >= kMinEchantillonsMP3 && seize) {
            Handle mp3 = CompresseMP3EnMemoire(Mots(h), (int32_t)octets, kFrequenceCompacte, sQualiteExport);
            if (RemplaceParHandle(h, mp3))
                appliques |= kCompacteMP3;
            DisposeHandleMem(mp3);
        }
    } else if (f & kCompacteOgg) {
        if (seize) {
            Handle ogg = CompresseOggEnMemoire(Mots(h), (int32_t)octets, 1, kFrequenceCompacte, sQualiteExport);
            if (RemplaceParHandle(h, ogg))
                appliques |= kCompacteOgg;
            DisposeHandleMem(ogg);
        }
    } else if ((f & kCompacteMLAP) && seize && octets > 0) {
        // An empty record stays plain: a stream of no data is one that
        // readers refuse.
        permute = (f & kCompacteGrandBoutien) != 0;
        if (permute)
            PermuteMots(h, e.longueur);
        if (PaquetteMLAP(h, octets)) {
            appliques |= kCompacteMLAP;
        } else if (permute) {
            PermuteMots(h, e.longueur); // left plain, in host order
            permute = false;
        }
    }
    // Reached with plain data in the record, either because no whole-record codec was asked for or
    // because it failed. Run lengths come last, as they work on whatever bytes the other two steps
    // leave.
    if (!(appliques & (kCompacteMP3 | kCompacteOgg | kCompacteMLAP))) {
        if (f & Compacte1MotSur2) {
            if (!seize)
                RapportIncoherence("Compacte1MotSur2 : echantillon non 16 bits");
            else if (PaquetteDemiTaux(h))
                appliques |= Compacte1MotSur2;
        }
        if (f & CompacteFibo8bits) {
            if (!seize)
                RapportIncoherence("CompacteFibo8bits : echantillon non 16 bits");
            else if (PaquetteFibo(h))
                appliques |= CompacteFibo8bits;
        }
        if ((f & kCompacteRLE) && PaquetteRLE(h))
            appliques |= kCompacteRLE;
    }
    // Only for a request of exactly this flag; with other flags the words of the record are not
    // swapped here.
    if (cible == kCompacteGrandBoutien && seize) {
        PermuteMots(h, e.longueur);
        permute = true;
    }
    // The big-endian flag goes with a packed form as asked (run-length
    // codes are big-endian words whatever it says); on plain data it says
    // whether the words were swapped.
    e = Entete(h);
    if (appliques)
        e.compactage = (uint16_t)(appliques | (cible & kCompacteGrandBoutien) | (permute ? kCompacteGrandBoutien : 0));
    else
        e.compactage = permute ? kCompacteGrandBoutien : 0;
    FixeEntete(h, e);
}

// ---------------------------------------------------------------------------

Handle CvtBuffDugit(Handle source, uint16_t nbBits, uint32_t frequence, uint16_t compactage)
{
    // Returns a new record that the caller owns and leaves the source unchanged. The path is
    // unpack, change depth and rate, pack, then adjust the loop. On null, EchantillonEndommage
    // tells whether the data were at fault.
    sEndommage = false;
    if (!source) {
        RapportIncoherence("CvtBuffDugit: Sample NULL");
        return nullptr;
    }
    if (GetTailleHandle(source) < kSurplusEchantillonDgit) {
        sEndommage = true;
        return nullptr;
    }
    EchantillonDgit e = Entete(source);
    // Nothing to convert: the record is copied as it stands, packed or not, and only its loop is
    // adjusted.
    if (e.frequence == frequence && e.nbBits == nbBits && e.compactage == compactage) {
        Handle copie = HandToHandMem(source, kTagCopie);
        if (!copie)
            return EchecMemoire(0, nullptr, nullptr);
        CorrigeBoucle(copie);
        return copie;
    }
    // plat is the current plain record. It may still be the caller's source, so each place that
    // frees it compares the two first.
    Handle plat = source;
    if (e.compactage != 0) {
        plat = HandToHandMem(source, kTagDepaquette);
        if (!plat)
            return EchecMemoire(6, nullptr, nullptr);
        if (!Depaquette(plat)) {
            DisposeHandleMem(plat);
            return nullptr;
        }
    } else if (!PlatValide(source)) {
        sEndommage = true;
        return nullptr;
    }
    // Each step makes a new record; the one it replaces is freed unless it
    // is the caller's source.
    auto remplace = [&](Handle nouveau) {
        if (plat != source)
            DisposeHandleMem(plat);
        plat = nouveau;
    };
    e = Entete(plat);
    if (e.frequence == frequence) {
        if (e.nbBits != nbBits) {
            Handle n = ConvertitBitsEchantillon(plat, nbBits);
            if (!n)
                return EchecMemoire(4, plat != source ? plat : nullptr, nullptr);
            remplace(n);
        }
    } else {
        // The rate converter takes 16-bit samples only. An 8-bit sound is therefore widened,
        // resampled and, if 8 bits are wanted, narrowed again: three new records in turn.
        if (e.nbBits != 16) {
            Handle n = ConvertitBitsEchantillon(plat, 16);
            if (!n)
                return EchecMemoire(1, plat != source ? plat : nullptr, nullptr);
            remplace(n);
        }
        Handle n = ConvertitSREchantillon(plat, frequence);
        // e still describes the record before widening, so code 2 means a sound that came in with
        // another depth and code 3 one that was already 16-bit.
        if (!n)
            return EchecMemoire(e.nbBits != 16 ? 2 : 3, plat != source ? plat : nullptr, nullptr);
        remplace(n);
        if (nbBits == 8) {
            n = ConvertitBitsEchantillon(plat, 8);
            // By now plat is a record made here, so it can be freed without comparing it with the
            // source.
            if (!n)
                return EchecMemoire(4, plat, nullptr);
            remplace(n);
        }
    }
    Handle resultat = plat;
    // Packing rewrites its record in place, so it is given a copy; the caller's source is never
    // packed or returned.
    if (compactage != 0 || plat == source) {
        resultat = HandToHandMem(plat, kTagPaquette);
        if (!resultat)
            return EchecMemoire(5, plat != source ? plat : nullptr, nullptr);
        if (compactage != 0)
            Paquette(resultat, compactage);
        if (plat != source)
            DisposeHandleMem(plat);
    }
    // Packing leaves the sample count and loop in the header, so this works on packed and plain
    // results alike.
    CorrigeBoucle(resultat);
    return resultat;
}
