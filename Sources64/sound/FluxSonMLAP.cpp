// MLAP transfers between the current file and a sample stream. The stream
// side polls the progress display once every 0x80000 bytes moved (counted
// over the process), so that a long transfer can be stopped and costs a
// comparison a byte in between.
#include "FluxSonMLAP.h"

#include "BreRapports.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "Flux.h"
#include "FluxBitsMLAP.h"
#include "Memory.h"

#include <string.h>

namespace {

// Moves 16-bit samples between a native stream and the current file by giving the codec two
// FluxBits, one calling the file layer and one working a byte at a time on a CacheFluxSon.
// Compressing pulls from the stream cache and writes to the file; decompressing goes the other
// way, and the cache reaches the stream when it is full, when a write does not follow the last
// one, on a seek and at Close. Cache positions are in bytes and are halved for each stream call.
// The output must be disposed before the cache's error flag is read and the cache freed.
enum {
    kTailleCache = 0x100000,
    kEchantillonsCache = kTailleCache / 2,
    kPasProgression = 0x80000,
    kTagLecture = TELO_FOURCC('m', 'l', 'b', 'r'),
    kTagEcriture = TELO_FOURCC('m', 'l', 'b', 'w')
};

uint32_t sOctetsDeplaces = 0;
int32_t sRemplissages = 0, sVidages = 0;

CacheFluxSon *Cache(FluxBits *flux) { return (CacheFluxSon *)flux->source; }

// Counts one byte moved; false when the user stops the transfer at a poll.
bool ContinueApresOctet(uint32_t position)
{
    // The count carries over between transfers, so one shorter than the step may end without a
    // poll. Its wrap at 2^32 keeps the rhythm, as that is a multiple of 0x80000.
    const bool sonde = sOctetsDeplaces % kPasProgression == 0;
    sOctetsDeplaces++;
    return !(sonde && RapportProgressionAnnulee(position / 2, 0));
}

// Writes the held samples but leaves debutCache and remplissage as they were: callers set both
// afterwards, or the same run would be written again. A short write sets `erreur`, which then
// stays set for the rest of the transfer.
void Vide(CacheFluxSon *c)
{
    if (c->debutCache < 0)
        return;
    if ((c->debutCache & 1) || (c->remplissage & 1))
        RapportIncoherence("Ecriture impaire sur flux");
    const int32_t nb = (int32_t)(c->remplissage / 2);
    if (nb > 0) {
        sVidages++;
        if (WriteFluxNatifPosition(c->flux, (uint32_t)(c->debutCache / 2), c->octets, nb) != nb ||
            EstErreurEcritureFlux(c->flux))
            c->erreur = true;
    }
}

CacheFluxSon *NouveauCache(int16_t flux, uint32_t debut, uint32_t fin, Boolean ecriture)
{
    CacheFluxSon *c = (CacheFluxSon *)NewPtrMemClear(sizeof(CacheFluxSon), ecriture ? kTagEcriture : kTagLecture);
    if (!c)
        return nullptr;
    c->octets = (uint8_t *)NewPtrMem(kTailleCache, ecriture ? kTagEcriture : kTagLecture);
    if (!c->octets) {
        DisposePtrMem((Ptr)c);
        return nullptr;
    }
    c->flux = flux;
    c->debut = debut;
    c->fin = fin;
    // Reading starts at -1 so that the first byte forces a fill. Writing starts as an empty run at
    // 0: a first byte at 5000 does not continue it, so Vide finds nothing to write and the run
    // restarts at 5000.
    c->debutCache = ecriture ? 0 : -1;
    return c;
}

void LibereCache(CacheFluxSon *c)
{
    if (!c)
        return;
    DisposePtrMem((Ptr)c->octets);
    DisposePtrMem((Ptr)c);
}

} // namespace

// ---- File side ----

void PositionneFluxFichier(FluxBits *flux, uint32_t position)
{
    flux->position = position;
    SetPos((int32_t)position);
}

int32_t LitOctetFluxFichier(FluxBits *flux)
{
    flux->position++;
    return ReadCar();
}

Boolean LitBlocFluxFichier(void *tampon, uint32_t n, FluxBits *flux)
{
    flux->position += n;
    ReadBlock(tampon, (int32_t)n);
    return true;
}

// Writes report the file layer's answer, so that a full disk stops the
// codec rather than leave it coding into nothing.
Boolean EcritOctetFluxFichier(uint8_t octet, FluxBits *flux)
{
    flux->position++;
    return WriteCar(octet);
}

Boolean EcritBlocFluxFichier(const void *tampon, uint32_t n, FluxBits *flux)
{
    flux->position += n;
    return WriteBlock(tampon, (int32_t)n);
}

// ---- Stream side ----

void PositionneFluxSon(FluxBits *flux, uint32_t position)
{
    CacheFluxSon *c = Cache(flux);
    if (flux->ecriture) {
        // The order matters: pending bits become a byte at the old position, which may enter the
        // cache; then the cache is written, and only then does the run move.
        ViderBitsFluxBits(flux);
        Vide(c);
        c->debutCache = position;
        c->remplissage = 0;
    }
    flux->position = position;
    RazBitsFluxBits(flux);
}

int32_t LitOctetFluxSon(FluxBits *flux)
{
    CacheFluxSon *c = Cache(flux);
    const uint32_t p = flux->position;
    if (c->debutCache < 0 || p < c->debutCache || p > c->debutCache + (kTailleCache - 1)) {
        // The window starts on an even byte so that it maps to whole samples: p = 7 gives
        // debutCache 6 and index 1. With fin = 10, `reste` is then 2 samples.
        c->debutCache = p & ~1u;
        const uint32_t reste = c->fin > c->debutCache ? (uint32_t)(c->fin - c->debutCache) / 2 : 0;
        const int32_t nb = (int32_t)(reste < (uint32_t)kEchantillonsCache ? reste : (uint32_t)kEchantillonsCache);
        // Zeroing first makes bytes past `fin` read as silence instead of the previous window's
        // contents.
        memset(c->octets, 0, kTailleCache);
        if (nb > 0) {
            sRemplissages++;
            ReadFluxNatifPosition(c->flux, (uint32_t)(c->debutCache / 2), c->octets, nb);
        }
    }
    const uint8_t octet = c->octets[p - c->debutCache];
    flux->position++;
    // The position has already moved on when a poll stops the transfer; the result is then -1, the
    // negative value that means failure for a ReadByte.
    if (!ContinueApresOctet(p))
        return (int32_t)0xFFFFFFFF;
    return octet;
}

Boolean LitBlocFluxSon(void *tampon, uint32_t n, FluxBits *flux)
{
    uint8_t *o = (uint8_t *)tampon;
    for (uint32_t i = 0; i < n; i++) {
        const int32_t v = LitOctetFluxSon(flux);
        if (v < 0)
            return false;
        o[i] = (uint8_t)v;
    }
    // The codec takes its samples high byte first.
    for (uint32_t i = 0; i + 1 < n; i += 2) {
        // Swapped in place once the whole block is in: 34 12 becomes 12 34. With an odd n the last
        // byte stays as it is.
        const uint8_t t = o[i];
        o[i] = o[i + 1];
        o[i + 1] = t;
    }
    return true;
}

Boolean EcritOctetFluxSon(uint8_t octet, FluxBits *flux)
{
    CacheFluxSon *c = Cache(flux);
    const uint32_t p = flux->position;
    // A byte joins the run only when it lands just after the last held one and there is room.
    // After 0x100000 bytes from 0, the byte at 0x100000 writes the run out and opens a new one
    // there.
    if (!(c->debutCache >= 0 && (int64_t)p - c->debutCache == (int64_t)c->remplissage &&
          c->remplissage < kTailleCache)) {
        Vide(c);
        c->debutCache = p;
        c->remplissage = 0;
    }
    c->octets[c->remplissage++] = octet;
    flux->position++;
    // The poll comes first so that the byte is counted even after a write error.
    return ContinueApresOctet(p) && !c->erreur;
}

Boolean EcritBlocFluxSon(const void *tampon, uint32_t n, FluxBits *flux)
{
    // Back to the stream's byte order: each word's bytes go low first.
    const uint8_t *o = (const uint8_t *)tampon;
    uint32_t i = 0;
    for (; i + 1 < n; i += 2)
        if (!EcritOctetFluxSon(o[i + 1], flux) || !EcritOctetFluxSon(o[i], flux))
            return false;
    if (i < n && !EcritOctetFluxSon(o[i], flux))
        return false;
    return true;
}

// Serves as the output's Close. Pending bits go first since they may add a byte to the cache;
// emptying the run afterwards makes a second call write nothing.
void VideFluxSon(FluxBits *flux)
{
    CacheFluxSon *c = Cache(flux);
    ViderBitsFluxBits(flux);
    Vide(c);
    c->debutCache = 0;
    c->remplissage = 0;
}

int32_t GetNbRemplissagesFluxSon(void) { return sRemplissages; }

int32_t GetNbVidagesFluxSon(void) { return sVidages; }

// ---- Entry points ----

Boolean CompresseFluxSonMLAP(int16_t flux, uint32_t nb)
{
    // The cache's positions are 32-bit byte positions.
    const uint64_t debut = (uint64_t)GetPosFlux(flux) * 2, fin = debut + (uint64_t)nb * 2;
    // The sum is done in 64 bits so that it cannot wrap: position 0x7FFFFFFF with one sample gives
    // fin 0x100000000 and is refused. The same test keeps nb * 2 within 32 bits below.
    if (GetNbBitsFlux(flux) != 16 || fin > 0xFFFFFFFFu)
        return false;
    CacheFluxSon *c = NouveauCache(flux, (uint32_t)debut, (uint32_t)fin, false);
    if (!c)
        return false;
    FluxBits *entree = NewFluxBits(c, 0, LitOctetFluxSon, nullptr, LitBlocFluxSon, nullptr, PositionneFluxSon,
                                   nullptr, nullptr, (uint32_t)debut, false);
    FluxBits *sortie = NewFluxBits(nullptr, 0, nullptr, EcritOctetFluxFichier, nullptr, EcritBlocFluxFichier,
                                   PositionneFluxFichier, nullptr, nullptr, (uint32_t)GetPos(), true);
    Boolean ok = entree && sortie && CompresseMLAP(entree, nb * 2, sortie);
    DisposeFluxBits(entree);
    DisposeFluxBits(sortie);
    LibereCache(c);
    return ok && !GetFileError();
}

Boolean DecompresseFluxSonMLAP(int16_t flux)
{
    if (GetNbBitsFlux(flux) != 16)
        return false;
    const uint32_t debut = GetPosFlux(flux) * 2;
    CacheFluxSon *c = NouveauCache(flux, debut, 0, true);
    if (!c)
        return false;
    FluxBits *entree = NewFluxBits(nullptr, 0, LitOctetFluxFichier, nullptr, LitBlocFluxFichier, nullptr,
                                   PositionneFluxFichier, nullptr, nullptr, (uint32_t)GetPos(), false);
    FluxBits *sortie = NewFluxBits(c, 0, nullptr, EcritOctetFluxSon, nullptr, EcritBlocFluxSon, PositionneFluxSon,
                                   nullptr, VideFluxSon, debut, true);
    Boolean ok = entree && sortie && DecompresseMLAP(entree, sortie);
    DisposeFluxBits(entree);
    DisposeFluxBits(sortie); // its finish writes the cache out
    // The last run may fail to write as late as the Close above, so the flag is read after it and
    // before the cache is freed.
    ok = ok && !c->erreur;
    LibereCache(c);
    return ok;
}
