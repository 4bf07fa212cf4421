// Sample streams (see the header). The table is one handle of records that
// only grows; record 0 is never given out. File streams go through the
// temporary-file service, which keeps each file's byte position: a stream's
// own position is kept in step with it.
#include "Flux.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreRapports.h"
#include "BreDriverSortie.h"
#include "BreFiles.h"
#include "BreVerrous.h"
#include "BreTexteInfo.h"
#include "BreImportPisteNumerique.h"
#include "Memory.h"
#include "Portees.h"
#include "PreferencesGenerales.h"
#include "BreChaines.h"
#include "TeloTypes.h"
#include "TimeManager.h"

#include <cstdio>
#include <cstring>

// Keeps numbered streams of audio samples, each held in a memory handle or a temporary file, and
// hides which one from callers. NewFlux picks the storage and DisposeFlux frees it. In between,
// reads and writes start at the stream's position and move it on, so users of the same index share
// that position. Lengths and positions count samples, while storage is sized in bytes through
// Octets. A memory stream can turn into a file stream when it grows, so a record is looked up
// again after growing. Copies, zone moves and conversions are built on these reads and writes.
static const OSType kTagTable = TELO_FOURCC('f', 'l', 'u', 'x');
static const OSType kTagDonnees = TELO_FOURCC('m', 't', 'm', 'p');
static const OSType kTagNarrow = TELO_FOURCC('t', 'm', 'p', 'f');
static const OSType kTagZone = TELO_FOURCC('d', 'p', 'f', 'l');
static const OSType kTagCopie = TELO_FOURCC('c', 'o', 'p', 'y');
static const OSType kTagConversion = TELO_FOURCC('c', 'f', 'l', 'f');
static const OSType kTagTest = TELO_FOURCC('d', 'u', 'p', 'f');

enum {
    kTamponConversion = 4096,    // bytes per chunk of a rate conversion
    kOctetsTest = 10485760,      // bytes written and read back by the speed test
    kLegendeConversion = 9,      // progress captions
    kLegendeTest = 26,
    kLegendeZone = 28,
    kChaineMemoire = 405
};

// The count covers record 0 and the free records too, so valid indices run from 1 to sNbFlux - 1.
static Handle sTable;
static int16_t sNbFlux;
// Streams whose last write fell short, by index (a recording stops on it).
static Handle sErreurs;

// Gives null for index 0, an index out of range or a free record; most functions here start with
// this test. The pointer leads into the table's handle, whose block can move when the table is
// resized, so it must not be kept across a call that may create a stream.
static Flux *Enregistrement(int16_t i)
{
    if (!sTable || i < 1 || i >= sNbFlux)
        return nullptr;
    Flux *f = &((Flux *)*sTable)[i];
    return f->enUtilisation ? f : nullptr;
}

// 24 bits give 3 bytes and 32 give 4. A depth outside 8 to 32 is counted as 2 bytes, so the result
// is never 0 and can be used as a divisor.
static int32_t Octets(const Flux *f) { return f->bits >= 8 && f->bits <= 32 ? f->bits / 8 : 2; }

static int32_t TailleTampon(void) { return GetTailleBufferNumerique(); }

// The marks are one byte per record in a handle made or enlarged on demand, and new bytes start at
// 0. When there is no memory for it the mark is dropped without a report.
static void MarqueErreur(int16_t i, Boolean erreur)
{
    if (!sErreurs || GetTailleHandle(sErreurs) < sNbFlux) {
        if (!sErreurs)
            sErreurs = NewHandleMemClear(sNbFlux, kTagTable);
        else {
            const Size avant = GetTailleHandle(sErreurs);
            RetailleHandle(sErreurs, sNbFlux);
            if (MemError() == noErr)
                memset(*sErreurs + avant, 0, (size_t)(sNbFlux - avant));
        }
        if (!sErreurs || GetTailleHandle(sErreurs) < sNbFlux)
            return;
    }
    (*sErreurs)[i] = erreur ? 1 : 0;
}

// The mark stays set after later successful writes; it is cleared when the stream is disposed of
// or its index is given out again.
Boolean EstErreurEcritureFlux(int16_t index)
{
    return Enregistrement(index) && sErreurs && index < GetTailleHandle(sErreurs) && (*sErreurs)[index] != 0;
}

// Takes a free record (index 1 up) or appends one; 0 when the table cannot
// grow.
static int16_t PrendEnregistrement(void)
{
    if (!sTable) {
        // Two records from the start: the unused record 0 and the one returned.
        sTable = NewHandleMemClear(2 * (Size)sizeof(Flux), kTagTable);
        if (!sTable)
            return 0;
        sNbFlux = 2;
        return 1;
    }
    for (int16_t i = 1; i < sNbFlux; i++)
        if (!((Flux *)*sTable)[i].enUtilisation)
            return i;
    if (sNbFlux == INT16_MAX)
        return 0;
    // The record is returned still marked free. It counts as taken only once NewFlux stores a
    // filled one, so a NewFlux that fails halfway has nothing to undo.
    RetailleHandle(sTable, (Size)(sNbFlux + 1) * (Size)sizeof(Flux));
    if (MemError() != noErr)
        return 0;
    // Resizing does not clear the added bytes, and a stray enUtilisation would make the record
    // look taken.
    memset(&((Flux *)*sTable)[sNbFlux], 0, sizeof(Flux));
    return sNbFlux++;
}

// Asks for the samples plus ten buffers in the largest free block. With 64 KB buffers, a 1 MB
// stream needs a block of more than 1 MB + 640 KB. With the preference off, new streams go to
// files.
static Boolean MemoirePermise(int64_t octets)
{
    if (!Prefs.memoireVirtuelle)
        return false;
    return (int64_t)MaxBlock() - 10 * (int64_t)TailleTampon() > octets;
}

// Tries memory when asked to and falls back to a temporary file; returns 0 when neither can be
// had. The two kinds start differently: a memory stream has its full length at once, filled with
// zero bytes, while a file stream starts at length 0 and `longueur` only serves as a size for
// TempNew.
int16_t NewFlux(const char *prefixe, uint32_t longueur, int16_t stockage, uint32_t frequence, int16_t bits)
{
    const int16_t i = PrendEnregistrement();
    if (i == 0)
        return 0;
    Flux f;
    memset(&f, 0, sizeof f);
    f.enUtilisation = 1;
    f.bits = bits;
    f.frequence = frequence;
    const int64_t octets = (int64_t)longueur * Octets(&f);
    if (stockage == kStockageMemoire && MemoirePermise(octets) && octets <= INT32_MAX) {
        const Boolean boite = TeloGetMemErrorBox();
        // The memory error box is off during the attempt, because a refusal here just leads to the
        // file below. The earlier setting is restored, not simply switched on.
        TeloSetMemErrorBox(false);
        f.donnees = NewHandleMemClear((Size)octets, kTagDonnees);
        TeloSetMemErrorBox(boite);
        if (f.donnees) {
            f.enMemoire = 1;
            f.longueur = longueur;
        }
    }
    if (!f.enMemoire && (stockage == kStockageMemoire || stockage == kStockageFichier)) {
        // A size beyond 32 bits signed cannot be passed on, so 0 is given instead.
        f.fichierTemp = TempNew(prefixe ? prefixe : "Flx", octets > INT32_MAX ? 0 : (int32_t)octets);
        if (f.fichierTemp == 0)
            return 0;
    }
    ((Flux *)*sTable)[i] = f;
    // The index may have belonged to another stream before, whose error mark must not carry over.
    MarqueErreur(i, false);
    return i;
}

int16_t DisposeFlux(int16_t index)
{
    Flux *f = Enregistrement(index);
    if (!f)
        return 1;
    if (f->donnees)
        DisposeHandleMem(f->donnees);
    if (f->fichierTemp != 0)
        TempDispose(f->fichierTemp);
    // Clearing the record frees the index, which a later NewFlux can give out again; a caller has
    // to forget it. Index 0 or a free one is accepted and does nothing.
    memset(f, 0, sizeof *f);
    MarqueErreur(index, false);
    return 1;
}

// An upper bound for loops, not the number of live streams: free records and record 0 are counted.
int16_t GetNbEntreesFlux(void) { return sNbFlux; }

uint32_t GetTailleFlux(int16_t index)
{
    const Flux *f = Enregistrement(index);
    return f ? f->longueur : 0;
}

uint32_t GetPosFlux(int16_t index)
{
    const Flux *f = Enregistrement(index);
    return f ? f->position : 0;
}

uint32_t GetSampleRateFlux(int16_t index)
{
    const Flux *f = Enregistrement(index);
    return f ? f->frequence : 0;
}

int16_t GetNbBitsFlux(int16_t index)
{
    const Flux *f = Enregistrement(index);
    return f ? f->bits : 0;
}

uint32_t EstFluxEnMemoire(int16_t index)
{
    const Flux *f = Enregistrement(index);
    return f ? f->enMemoire : 0;
}

int16_t GetFichierTempFlux(int16_t index)
{
    const Flux *f = Enregistrement(index);
    return f ? f->fichierTemp : 0;
}

int16_t GetOctetsParEchantillonFlux(int16_t index)
{
    const Flux *f = Enregistrement(index);
    return f ? (int16_t)Octets(f) : 0;
}

// Returns 0 on success, for an unknown stream and when already there. A position past the end is
// accepted. On a failed file seek the position stays as it was, so it still matches the file.
int32_t SetPosFlux(int16_t index, uint32_t position)
{
    Flux *f = Enregistrement(index);
    if (!f || f->position == position)
        return 0;
    if (!f->enMemoire) {
        // Computed in 64 bits: at 16 bits, position 1073741824 is byte 2147483648, one more than a
        // signed 32-bit offset can hold, and is refused.
        const int64_t octet = (int64_t)position * Octets(f);
        const int r = octet > INT32_MAX ? -1 : TempSetPos(f->fichierTemp, (int32_t)octet);
        if (r != 0)
            return r;
    }
    f->position = position;
    return 0;
}

// ---- Reading ----

int32_t ReadFlux(void *tampon, int32_t nb, int16_t index)
{
    Flux *f = Enregistrement(index);
    if (!f || !tampon || nb <= 0)
        return 0;
    const int32_t o = Octets(f);
    int64_t existants = (int64_t)f->longueur - f->position;
    if (existants < 0)
        existants = 0;
    if (existants < nb) {
        // The whole buffer is cleared first; the samples that exist are then read over its start.
        memset(tampon, 0, (size_t)nb * (size_t)o);
    } else
        existants = nb;
    int32_t lus = (int32_t)existants;
    if (existants > 0) {
        if (f->enMemoire)
            memcpy(tampon, *f->donnees + (size_t)f->position * (size_t)o, (size_t)existants * (size_t)o);
        else {
            const int32_t r = TempRead(tampon, o, (int32_t)existants, f->fichierTemp);
            f = Enregistrement(index);
            if (r < existants) {
                RapportIncoherence("ReadFlux:read error");
                const int32_t reels = r > 0 ? r : 0;
                // The failed read may have left anything after the good samples, so the rest is
                // cleared again.
                memset((uint8_t *)tampon + (size_t)reels * (size_t)o, 0, (size_t)(nb - reels) * (size_t)o);
                // Only what was read counts: the file stays where the read
                // stopped and the position with it.
                lus = r > 0 ? r : 0;
                f->position += (uint32_t)lus;
                return lus;
            }
        }
    }
    f->position += (uint32_t)nb;
    // The file advanced only by the samples it had, while the stream's position counts the padding
    // too, so the file is moved to match.
    if (!f->enMemoire && existants < nb)
        TempSetPos(f->fichierTemp, (int32_t)((int64_t)f->position * o));
    return nb;
}

// Widens samples to 32 bits inside the same buffer, which must therefore have room for nb 32-bit
// values. The narrow value goes to the top bits: 0x1234 becomes 0x12340000.
static int32_t Elargit(int32_t *tampon, int32_t nb, int16_t bits)
{
    if (bits == 32 || nb <= 0)
        return nb;
    const int32_t o = bits / 8;
    const uint8_t *octets = (const uint8_t *)tampon;
    if (bits == 16) {
        // The common size in place, from the end so that no sample is
        // overwritten before it is read.
        for (int32_t k = nb - 1; k >= 0; k--) {
            int16_t v;
            memcpy(&v, octets + 2 * (size_t)k, 2);
            tampon[k] = (int32_t)((uint32_t)(int32_t)v << 16);
        }
        return nb;
    }
    // Going down works for 3-byte samples as well: sample k is written from byte 4k, while those
    // still to be read end at byte 3k - 1.
    for (int32_t k = nb - 1; k >= 0; k--)
        tampon[k] = LitEchantillon32b(octets + (size_t)k * (size_t)o, bits, -1);
    return nb;
}

// The samples are first read in their own size into the start of the buffer, then spread out. For
// an unknown stream ReadFlux returns 0 and nothing is widened.
int32_t ReadFlux32b(int32_t *tampon, int32_t nb, int16_t index)
{
    const int16_t bits = GetNbBitsFlux(index);
    return Elargit(tampon, ReadFlux(tampon, nb, index), bits);
}

// The position is moved for good: nothing restores it after the read, here or in the other
// position variants.
int32_t ReadFluxNatifPosition(int16_t index, uint32_t position, void *tampon, int32_t nb)
{
    SetPosFlux(index, position);
    return ReadFlux(tampon, nb, index);
}

int32_t ReadFlux32bPosition(int16_t index, uint32_t position, int32_t *tampon, int32_t nb)
{
    SetPosFlux(index, position);
    return ReadFlux32b(tampon, nb, index);
}

// ---- Size and storage ----

// Resizes a memory stream's handle; when memory is short the stream moves
// to a "Sos" temporary file holding its current data. False when neither
// works.
static Boolean RetailleStockage(int16_t index, uint32_t longueur)
{
    // The callers have already checked the index, and it is they who set `longueur` after success;
    // here it still gives the amount of data to save.
    Flux *f = Enregistrement(index);
    const int64_t octets = (int64_t)longueur * Octets(f);
    if (octets > INT32_MAX)
        return false;
    if (f->enMemoire) {
        const Size avant = GetTailleHandle(f->donnees);
        const Boolean boite = TeloGetMemErrorBox();
        TeloSetMemErrorBox(false);
        RetailleHandle(f->donnees, (Size)octets);
        const OSErr err = MemError();
        TeloSetMemErrorBox(boite);
        if (err == noErr) {
            // Added bytes are not cleared by the resize, and a stream that grows must read as
            // zeroes there.
            if (octets > avant)
                memset(*f->donnees + avant, 0, (size_t)(octets - avant));
            return true;
        }
        // The handle is given up only after its samples are completely written to the file. If the
        // file cannot be made or filled, the stream stays in memory as it was.
        const int32_t actuels = (int32_t)((int64_t)f->longueur * Octets(f));
        const int16_t t = TempNew("Sos", actuels);
        if (t == 0)
            return false;
        f = Enregistrement(index);
        if (actuels > 0 && TempWrite(*f->donnees, 1, actuels, t) != actuels) {
            RapportIncoherence("WriteFluxNatif:write error");
            TempDispose(t);
            return false;
        }
        DisposeHandleMem(f->donnees);
        f->donnees = nullptr;
        f->enMemoire = 0;
        f->fichierTemp = t;
        // The write left the file at its end; it must stand where the stream's position says.
        TempSetPos(t, (int32_t)((int64_t)f->position * Octets(f)));
    }
    return TempSetSize(f->fichierTemp, (int32_t)octets);
}

// Sets the length in either direction, so it shortens too. It returns nothing and leaves the
// length unchanged on failure, which is why the writers compare the length afterwards.
void GrowFlux(int16_t index, uint32_t longueur)
{
    Flux *f = Enregistrement(index);
    if (!f)
        return;
    // A position beyond the new end is pulled back to it before the storage shrinks.
    if (f->position > longueur)
        SetPosFlux(index, longueur);
    if (!RetailleStockage(index, longueur))
        return;
    Enregistrement(index)->longueur = longueur;
}

// A memory stream has no file to open and is ready at once; for a file stream the result tells
// whether its file could be had.
Boolean RouvreFlux(int16_t index)
{
    Flux *f = Enregistrement(index);
    if (!f)
        return false;
    if (f->enMemoire)
        return true;
    return TempGetFILE(f->fichierTemp) != nullptr;
}

// Closes the file but keeps the record and its position, and the result is 1 even for an unknown
// index.
int16_t FermeFichierFlux(int16_t index)
{
    Flux *f = Enregistrement(index);
    if (f && !f->enMemoire)
        TempClose(f->fichierTemp);
    return 1;
}

void CompacteFluxPistes(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        // Sung staves are passed over while this engine is active. A staff without a stream gives
        // a null record and is skipped below.
        if (GetCantolinActif() && IsPorteeChantee(p))
            continue;
        const Flux *f = Enregistrement((*p)->fluxPiste);
        if (f && !f->enMemoire)
            TempMaterialise(f->fichierTemp);
    }
}

// ---- Writing ----

int32_t WriteFluxNatif(const void *tampon, int32_t nb, int16_t index)
{
    Flux *f = Enregistrement(index);
    if (!f || !tampon || nb <= 0)
        return 0;
    // The length before growing is needed below to tell how much of the stream is real after a
    // short write.
    const uint32_t ancienne = f->longueur;
    const uint64_t fin = (uint64_t)f->position + (uint64_t)nb;
    if (fin > UINT32_MAX)
        return 0;
    if (fin > f->longueur) {
        GrowFlux(index, (uint32_t)fin);
        f = Enregistrement(index);
        // A file that could not be sized still grows by the write itself.
        if (f->enMemoire && f->longueur < fin)
            return 0;
    }
    const int32_t o = Octets(f);
    int32_t ecrits = nb;
    if (f->enMemoire)
        memmove(*f->donnees + (size_t)f->position * (size_t)o, tampon, (size_t)nb * (size_t)o);
    else {
        const int32_t r = TempWrite(tampon, o, nb, f->fichierTemp);
        f = Enregistrement(index);
        if (r < nb) {
            RapportIncoherence("WriteFluxNatif:write error");
            ecrits = r > 0 ? r : 0;
            MarqueErreur(index, true);
        }
        // The stream ends where its data really does.
        const uint32_t reelle = f->position + (uint32_t)ecrits;
        const uint32_t l = reelle > ancienne ? reelle : ancienne;
        if (f->longueur != l) {
            if (f->longueur > l)
                TempSetSize(f->fichierTemp, (int32_t)((int64_t)l * o));
            f->longueur = l;
        }
    }
    f->position += (uint32_t)ecrits;
    return ecrits;
}

int32_t WriteFlux32b(const int32_t *tampon, int32_t nb, int16_t index)
{
    const Flux *f = Enregistrement(index);
    if (!f || !tampon || nb <= 0)
        return 0;
    // Depth and sample size are copied out, because the write below can change the table and `f`
    // would no longer be reliable.
    const int16_t bits = f->bits;
    if (bits == 32)
        return WriteFluxNatif(tampon, nb, index);
    const int32_t o = Octets(f);
    int32_t ecrits = 0;
    // Ten samples or more are converted in one block and written by a single call. Shorter runs
    // avoid the allocation and go one at a time through four bytes on the stack.
    if (nb > 9) {
        Ptr t = NewPtrMem((Size)nb * o, kTagNarrow);
        if (!t)
            return 0;
        if (bits == 16)
            for (int32_t k = 0; k < nb; k++) {
                // Keeps the top 16 bits without rounding: 0x1234FFFF is written as 0x1234.
                const int16_t v = (int16_t)(tampon[k] >> 16);
                memcpy((uint8_t *)t + 2 * (size_t)k, &v, 2);
            }
        else
            for (int32_t k = 0; k < nb; k++)
                EcritEchantillon32b(tampon[k], bits, (uint8_t *)t + (size_t)k * (size_t)o, -1);
        ecrits = WriteFluxNatif(t, nb, index);
        DisposePtrMem(t);
    } else {
        for (int32_t k = 0; k < nb; k++) {
            uint8_t e[4];
            EcritEchantillon32b(tampon[k], bits, e, -1);
            const int32_t r = WriteFluxNatif(e, 1, index);
            ecrits += r;
            if (r != 1)
                break;
        }
    }
    if (ecrits < nb)
        RapportIncoherence("WriteFlux32b:write error");
    return ecrits;
}

int32_t WriteFluxNatifPosition(int16_t index, uint32_t position, const void *tampon, int32_t nb)
{
    SetPosFlux(index, position);
    return WriteFluxNatif(tampon, nb, index);
}

int32_t WriteFlux32bPosition(int16_t index, uint32_t position, const int32_t *tampon, int32_t nb)
{
    SetPosFlux(index, position);
    return WriteFlux32b(tampon, nb, index);
}

// Returns 1 on success and also when there is nothing to do, 0 on failure. Unlike WriteFluxNatif,
// it gives up on a file that could not be sized.
int32_t WriteFluxSilence(int16_t index, int32_t nb)
{
    Flux *f = Enregistrement(index);
    if (!f || nb <= 0)
        return 1;
    const uint64_t fin = (uint64_t)f->position + (uint64_t)nb;
    if (fin > f->longueur) {
        GrowFlux(index, (uint32_t)fin);
        f = Enregistrement(index);
        if (f->longueur < fin)
            return 0;
    }
    const int32_t o = Octets(f);
    // 8-bit samples are unsigned with their middle at 128, so silence there is not a zero byte.
    const int octet = f->bits == 8 ? 128 : 0;
    int32_t r = 1;
    if (f->enMemoire)
        memset(*f->donnees + (size_t)f->position * (size_t)o, octet, (size_t)nb * (size_t)o);
    else {
        r = TempFill(f->fichierTemp, octet, nb * o) ? 1 : 0;
        f = Enregistrement(index);
        if (!r) {
            RapportIncoherence("WriteFluxNatif:write error");
            MarqueErreur(index, true);
            // A failed fill may have moved the file, and the stream's position has not changed, so
            // the file is brought back to it.
            TempSetPos(f->fichierTemp, (int32_t)((int64_t)f->position * o));
            return 0;
        }
    }
    f->position += (uint32_t)nb;
    return r;
}

// A failed seek stops here, so the silence cannot overwrite samples at the old position.
Boolean WriteFluxSilencePosition(int16_t index, uint32_t position, int32_t nb)
{
    if (SetPosFlux(index, position) != 0)
        return false;
    return WriteFluxSilence(index, nb) != 0;
}

// ---- Copies ----

int16_t DupliqueFlux(int16_t index, Boolean a, Boolean b)
{
    Flux *f = Enregistrement(index);
    if (!f)
        return 0;
    EntreSectionLecteur();
    // The record is copied because NewFlux may enlarge the table and move it. The sections are
    // entered reader first, then audio, and left in the opposite order.
    const Flux source = *f;
    const int16_t n = NewFlux("FlxDpl", source.longueur, kStockageMemoire, source.frequence, source.bits);
    if (n == 0) {
        SortSectionLecteur();
        return 0;
    }
    EntreSectionAudio();
    Flux *d = Enregistrement(n);
    const int32_t o = Octets(&source);
    if (source.enMemoire) {
        d->position = 0;
        if (!d->enMemoire)
            TempSetPos(d->fichierTemp, 0);
        // Works for both kinds of new stream: a memory one is overwritten, a file one grows as it
        // is written.
        WriteFluxNatif(*source.donnees, (int32_t)source.longueur, n);
    } else if (d->enMemoire) {
        SetPosFlux(index, 0);
        // Reads straight into the new handle, which already has the full length, with no buffer in
        // between.
        ReadFlux(*d->donnees, (int32_t)source.longueur, index);
    } else {
        const int16_t copie = TempSnapshot(source.fichierTemp, a, b);
        d = Enregistrement(n);
        if (copie != 0) {
            // NewFlux already made an empty file for the new stream. The snapshot takes its place,
            // so that file has to be disposed of first.
            TempDispose(d->fichierTemp);
            d->fichierTemp = copie;
            d->position = 0;
            TempSetPos(copie, 0);
            // A new file stream has length 0 although the snapshot already holds the samples; this
            // sets the length to match.
            GrowFlux(n, source.longueur);
        } else {
            // No copy of the file could be made: copy its samples instead.
            SetPosFlux(index, 0);
            Ptr t = NewPtrMem(TailleTampon(), kTagCopie);
            const int32_t morceau = TailleTampon() / o;
            for (uint32_t fait = 0; t && fait < source.longueur;) {
                const uint32_t k = source.longueur - fait < (uint32_t)morceau ? source.longueur - fait : (uint32_t)morceau;
                ReadFlux(t, (int32_t)k, index);
                WriteFluxNatif(t, (int32_t)k, n);
                fait += k;
            }
            if (t)
                DisposePtrMem(t);
        }
    }
    SetPosFlux(n, Enregistrement(index)->position);
    SortSectionAudio();
    SortSectionLecteur();
    return n;
}

int16_t DupliqueZoneFlux(int16_t index, uint32_t debut, uint32_t nb)
{
    const Flux *f = Enregistrement(index);
    if (!f)
        return 0;
    const uint32_t frequence = f->frequence;
    const int16_t bits = f->bits;
    RapportProgressionDebut(kLegendeZone, (int32_t)nb, 0);
    const int16_t n = NewFlux("DuppFlx", nb, kStockageMemoire, frequence, bits);
    if (n == 0) {
        RapportProgressionFin(0);
        return 0;
    }
    EntreSectionAudio();
    const uint32_t longueur = GetTailleFlux(index);
    if ((uint64_t)debut + nb > longueur) {
        // When the zone runs past the end, all of it is made silent first and the part that exists
        // is copied over the start. With 1000 samples, start 900 and 300 asked for, 300 silent
        // samples are written and then 100 are replaced.
        WriteFluxSilence(n, (int32_t)nb);
        SetPosFlux(n, 0);
        nb = longueur > debut ? longueur - debut : 0;
    }
    // A memory stream is made at its full length: the copy overwrites it.
    Ptr t = NewPtrMem(TailleTampon(), kTagZone);
    if (!t) {
        SortSectionAudio();
        RapportProgressionFin(0);
        RapportErreurGraveStr(kChaineMemoire);
        return n;
    }
    // Both streams have the same depth, so the samples pass through the buffer unconverted.
    const int32_t o = GetOctetsParEchantillonFlux(index);
    const uint32_t morceau = (uint32_t)(TailleTampon() / o);
    SetPosFlux(index, debut);
    for (uint32_t fait = 0; fait < nb;) {
        const uint32_t k = nb - fait < morceau ? nb - fait : morceau;
        ReadFlux(t, (int32_t)k, index);
        WriteFluxNatif(t, (int32_t)k, n);
        fait += k;
        RapportProgressionAnnulee((int32_t)fait, 0);
    }
    SetPosFlux(n, 0);
    DisposePtrMem(t);
    SortSectionAudio();
    RapportProgressionFin(0);
    return n;
}

// Copies a zone that may overlap its target within one stream; the source samples outside the
// target are not erased. The position ends at `vers` when moving toward the end, and just after
// the moved samples when moving toward the start.
int16_t DeplaceZoneFlux(int16_t index, uint32_t de, uint32_t vers, uint32_t nb)
{
    Flux *f = Enregistrement(index);
    if (!f || de == vers || nb == 0)
        return 1;
    const int32_t o = Octets(f);
    if (de > vers && f->enMemoire) {
        // Overlapping copy toward the start, straight from the handle.
        const uint64_t fin = (uint64_t)de + nb;
        // memmove has no bounds of its own, so the zone is cut to the samples that exist.
        if (fin > f->longueur)
            nb = f->longueur > de ? f->longueur - de : 0;
        SetPosFlux(index, vers);
        f = Enregistrement(index);
        memmove(*f->donnees + (size_t)vers * o, *f->donnees + (size_t)de * o, (size_t)nb * o);
        f->position = vers + nb;
        return 1;
    }
    EntreSectionAudio();
    Ptr t = NewPtrMem(TailleTampon(), kTagCopie);
    if (!t) {
        SortSectionAudio();
        RapportErreurGraveStr(kChaineMemoire);
        return 0;
    }
    const uint32_t morceau = (uint32_t)(TailleTampon() / o);
    // Toward the end, the last chunk goes first so that no sample is overwritten before it is
    // read. Moving 100 samples from 0 to 10 in chunks of 40 copies 60..99 to 70..109, then 20..59
    // to 30..69, then 0..19 to 10..29. Toward the start, the forward order below does the same
    // job.
    if (de < vers) {
        for (uint32_t reste = nb; reste > 0;) {
            const uint32_t k = reste < morceau ? reste : morceau;
            ReadFluxNatifPosition(index, de + reste - k, t, (int32_t)k);
            WriteFluxNatifPosition(index, vers + reste - k, t, (int32_t)k);
            reste -= k;
        }
        SetPosFlux(index, vers);
    } else {
        for (uint32_t fait = 0; fait < nb;) {
            const uint32_t k = nb - fait < morceau ? nb - fait : morceau;
            ReadFluxNatifPosition(index, de + fait, t, (int32_t)k);
            WriteFluxNatifPosition(index, vers + fait, t, (int32_t)k);
            fait += k;
        }
        SetPosFlux(index, vers + nb);
    }
    DisposePtrMem(t);
    SortSectionAudio();
    return 1;
}

// With 1000 samples, a = 200 and nb = 50, the stream becomes 1050 long, samples 200 to 999 move to
// 250 and 200 to 249 become silent. The position ends after the silence.
int16_t InsereSilenceFlux(int16_t index, uint32_t a, uint32_t nb)
{
    Flux *f = Enregistrement(index);
    if (!f || nb == 0)
        return 1;
    const uint32_t N = f->longueur;
    const uint32_t total = N + nb;
    if (f->position > total)
        SetPosFlux(index, total);
    // Called directly, as GrowFlux would not tell whether it failed and the move must not start
    // without the room.
    if (!RetailleStockage(index, total))
        return 0;
    Enregistrement(index)->longueur = total;
    if (a < N)
        DeplaceZoneFlux(index, a, a + nb, N - a);
    // The move left the position at a + nb, and the silence is written at the position.
    SetPosFlux(index, a);
    const uint32_t fin = total < a + nb ? total : a + nb;
    if (fin > a)
        WriteFluxSilence(index, (int32_t)(fin - a));
    return 1;
}

Boolean SupprimeZoneFlux(int16_t index, uint32_t a, uint32_t nb)
{
    Flux *f = Enregistrement(index);
    if (!f || nb == 0 || a >= f->longueur)
        return true;
    uint32_t longueur;
    Boolean r = true;
    // Added in 64 bits, so a very large nb meaning "to the end" cannot wrap round to a small sum.
    // In that case nothing has to move and the stream is just cut at a.
    if ((uint64_t)a + nb >= f->longueur)
        longueur = a;
    else {
        // With 1000 samples, a = 200 and nb = 50, the 750 samples from 250 on move down to 200 and
        // the length becomes 950.
        r = DeplaceZoneFlux(index, a + nb, a, f->longueur - a - nb) != 0;
        longueur = Enregistrement(index)->longueur - nb;
    }
    SetPosFlux(index, a);
    if (Enregistrement(index)->position > longueur)
        SetPosFlux(index, longueur);
    if (RetailleStockage(index, longueur))
        Enregistrement(index)->longueur = longueur;
    return r;
}

// ---- Format conversion ----

int16_t CvtFluxSR(int16_t index, uint32_t frequence, int16_t bits)
{
    const Flux *f = Enregistrement(index);
    if (!f)
        return 0;
    if (f->frequence == frequence && f->bits == bits)
        return DupliqueFlux(index, false, true);
    // Rates are stored packed and must be unpacked before calculating; a source rate of 0 would
    // also be a division by zero below.
    const uint32_t hzSource = UnpackSampleRate(f->frequence);
    const uint32_t hz = UnpackSampleRate(frequence);
    if (hzSource == 0 || hz == 0)
        return 0;
    const uint32_t longueur = f->longueur;
    const uint32_t frequenceSource = f->frequence;
    const int16_t bitsSource = f->bits;
    const int32_t o = Octets(f);
    // The expected length is the old one scaled by the rates: 44100 samples at 44100 Hz become
    // 48000 at 48000 Hz.
    const int16_t n = NewFlux("CvtFluxSR", (uint32_t)MulDivArrondi((int32_t)longueur, (int32_t)hz, (int32_t)hzSource),
                              kStockageMemoire, frequence, bits);
    if (n == 0)
        return 0;
    EntreSectionAudio();
    Ptr t = NewPtrMem(kTamponConversion, kTagConversion);
    if (!t) {
        SortSectionAudio();
        DisposeFlux(n);
        return 0;
    }
    RapportProgressionDebut(kLegendeConversion, (int32_t)longueur, 0);
    SetPosFlux(index, 0);
    // Whole samples only: 2048 at 16 bits, and 1365 at 24 bits, which uses 4095 of the 4096 bytes.
    const uint32_t morceau = (uint32_t)(kTamponConversion / o);
    Boolean arret = false;
    for (uint32_t fait = 0; fait < longueur && !arret;) {
        const uint32_t k = longueur - fait < morceau ? longueur - fait : morceau;
        ReadFlux(t, (int32_t)k, index);
        AjouteTamponFlux(t, (int32_t)k, frequenceSource, bitsSource, 1, n);
        fait += k;
        arret = RapportProgressionAnnulee((int32_t)fait, 0) != 0;
    }
    DisposePtrMem(t);
    SortSectionAudio();
    RapportProgressionFin(0);
    if (arret) {
        DisposeFlux(n);
        return 0;
    }
    SetPosFlux(n, 0);
    return n;
}

// Converts in place, so the index that callers hold stays valid. Index 0, meaning no stream,
// counts as success, while another unknown index does not.
Boolean ChangeFormatFlux(int16_t index, uint32_t frequence, int16_t bits)
{
    Flux *f = Enregistrement(index);
    if (!f)
        return index == 0;
    // With no samples, or the same format, there is nothing to convert and setting the fields is
    // enough.
    if ((f->frequence == frequence && f->bits == bits) || f->longueur == 0) {
        f->frequence = frequence;
        f->bits = bits;
        return true;
    }
    const double ancienne = UnpackSampleRate(f->frequence);
    // Kept now, because CvtFluxSR moves the position while it reads.
    const uint32_t position = f->position;
    const int16_t n = CvtFluxSR(index, frequence, bits);
    if (n == 0)
        return false;
    f = Enregistrement(index);
    Flux *c = Enregistrement(n);
    if (f->donnees)
        DisposeHandleMem(f->donnees);
    if (f->fichierTemp != 0)
        TempDispose(f->fichierTemp);
    // The storage changes owner: the old one has just been freed and the converted one is taken
    // over.
    f->enMemoire = c->enMemoire;
    f->donnees = c->donnees;
    f->fichierTemp = c->fichierTemp;
    f->longueur = c->longueur;
    f->frequence = frequence;
    f->bits = bits;
    // Cleared by hand and not through DisposeFlux, which would free the storage that now belongs
    // to the first stream.
    memset(c, 0, sizeof *c);
    // The position keeps its place in time: 22050 at 44100 Hz is half a second and becomes 24000
    // at 48000 Hz.
    const uint32_t p = ancienne > 0 ? (uint32_t)(position * (double)UnpackSampleRate(frequence) / ancienne) : 0;
    // The old position counted bytes of the old storage: start again from 0.
    f->position = 0;
    if (!f->enMemoire)
        TempSetPos(f->fichierTemp, 0);
    SetPosFlux(index, p);
    return true;
}

// ---- Throughput test ----

int16_t FlxChk(void)
{
    const int32_t taille = TailleTampon();
    Ptr t = NewPtrMemClear(taille, kTagTest);
    if (!t)
        return 0;
    RapportProgressionDebut(kLegendeTest, kOctetsTest, 0);
    const uint32_t depart = TickCount();
    const int16_t n = NewFlux("FlxChk", kOctetsTest, kStockageMemoire, PackSampleRate(44100), 16);
    if (n == 0) {
        DisposePtrMem(t);
        RapportProgressionFin(0);
        return 0;
    }
    Boolean arret = false;
    int32_t ecrits = 0;
    SetPosFlux(n, 0);
    while (ecrits < kOctetsTest && !arret) {
        // The test stream has 16-bit samples, so taille / 2 samples fill the buffer of `taille`
        // bytes, which is what the counter adds.
        WriteFluxNatif(t, taille / 2, n);
        ecrits += taille;
        arret = RapportProgressionAnnulee(ecrits, 0) != 0;
    }
    const Boolean arretEcriture = arret;
    const int16_t d = DupliqueFlux(n, false, false);
    SetPosFlux(d, 0);
    for (int32_t lus = 0; d != 0 && lus < kOctetsTest && !arret;) {
        ReadFlux(t, taille / 2, d);
        lus += taille;
        if (arretEcriture)
            break;
        arret = RapportProgressionAnnulee(lus, 0) != 0;
    }
    DisposeFlux(n);
    DisposeFlux(d);
    DisposePtrMem(t);
    if (!arret) {
        // Ticks are sixtieths of a second. The guard keeps a run shorter than one tick from
        // dividing by zero.
        uint32_t ticks = TickCount() - depart;
        if (ticks == 0)
            ticks = 1;
        // 300 ticks, shown as 5.0 seconds, score 100 and get the first message; 600 ticks score 50
        // and get the middle one; 601 ticks score 49 and get the last.
        const int32_t score = (int32_t)(30000 / ticks);
        char ligne[256];
        snprintf(ligne, sizeof ligne, "%s %.1f", GetChaineApp(413), (double)ticks / 60.0);
        AjouteTexteInfo("%s", ligne);
        snprintf(ligne, sizeof ligne, "%s %d", GetChaineApp(415), (int)score);
        AjouteTexteInfo("%s", ligne);
        AjouteTexteInfo("%s", GetChaineApp(score > 99 ? 417 : score < 50 ? 419 : 418));
        snprintf(ligne, sizeof ligne, "%s %ld", GetChaineApp(414),
                 Prefs.memoireVirtuelle ? (long)(MaxBlock() / 1024) : 0L);
        AjouteTexteInfo("%s", ligne);
    } else
        AjouteTexteInfo("Arret utilisateur");
    RapportProgressionFin(0);
    return 0;
}
