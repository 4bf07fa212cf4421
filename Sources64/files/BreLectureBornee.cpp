// Reading helpers of the native score format over the current file: a sticky
// end-of-data flag and bounds for counts taken from the file.
#include "BreLectureBornee.h"

#include "BreFiles.h"
#include "Memory.h"

#include <string.h>

// Set by a failed read or a refused count and cleared only by DebutLectureBornee, so a caller can
// read several fields and test once.
static Boolean sEpuisees;

void DebutLectureBornee(void) { sEpuisees = false; }
Boolean DonneesEpuisees(void) { return sEpuisees; }
void SignaleDonneesEpuisees(void) { sEpuisees = true; }

int32_t LitU8(void)
{
    const int c = ReadCar();
    if (c < 0) {
        sEpuisees = true;
        return 0;
    }
    return c;
}

int32_t LitI8(void) { return (int8_t)LitU8(); }

int32_t LitU16(void)
{
    // The high byte is read in its own statement because operands of | have no fixed evaluation
    // order; bytes 0x12, 0x34 give 0x1234.
    const int32_t a = LitU8();
    return (a << 8) | LitU8();
}

int32_t LitI16(void) { return (int16_t)LitU16(); }

uint32_t LitU32(void)
{
    const uint32_t a = (uint32_t)LitU16();
    return (a << 16) | (uint32_t)LitU16();
}

int32_t LitI32(void) { return (int32_t)LitU32(); }

void LitOctets(void *buffer, int32_t n)
{
    // Bytes that cannot be read are stored as 0, so the buffer is filled either way.
    uint8_t *p = (uint8_t *)buffer;
    for (int32_t i = 0; i < n; i++)
        p[i] = (uint8_t)LitU8();
}

void SauteOctets(int64_t n)
{
    for (int64_t i = 0; i < n && !sEpuisees; i++)
        LitU8();
}

int64_t OctetsRestantsConnus(void)
{
    // Compressed bytes left in the file do not bound the decoded bytes, so the answer is -1,
    // unknown.
    if (GetModeLZW())
        return -1;
    const int64_t taille = SonavelFileSize();
    if (taille < 0)
        return -1;
    const int64_t reste = taille - GetPos();
    return reste < 0 ? 0 : reste;
}

Boolean NombreTientDansFichier(int64_t n, int64_t taille)
{
    if (n < 0) {
        sEpuisees = true;
        return false;
    }
    const int64_t reste = OctetsRestantsConnus();
    // An unknown remainder lets the count pass; the reads themselves then raise the flag.
    if (reste >= 0 && n * taille > reste) {
        sEpuisees = true;
        return false;
    }
    return true;
}

Boolean AjouteEnregistrementHandle(Handle h, int32_t i, const void *enregistrement, Size taille)
{
    const Size besoin = (Size)(i + 1) * taille;
    const Size actuelle = GetTailleHandle(h);
    if (actuelle < besoin) {
        // Doubling keeps resizes rare: with 10-byte records the handle goes to 160 bytes, then 320
        // at record 16. Its size is therefore capacity, not the record count, until
        // TermineEnregistrementsHandle trims it.
        Size voulue = actuelle * 2;
        if (voulue < besoin)
            voulue = besoin;
        if (voulue < 16 * taille)
            voulue = 16 * taille;
        RetailleHandle(h, voulue);
        if (GetTailleHandle(h) != voulue)
            return false;
    }
    // *h is read after the resize, which may move the block.
    memcpy(*h + (Size)i * taille, enregistrement, (size_t)taille);
    return true;
}

void TermineEnregistrementsHandle(Handle h, int32_t n, Size taille)
{
    if (h)
        RetailleHandle(h, (Size)n * taille);
}

Handle LitDonneesHandle(uint32_t n, OSType tag, const void *debut, Size entete, Boolean *memoire)
{
    enum { kTailleMorceau = 65536 };
    *memoire = false;
    const int64_t reste = OctetsRestantsConnus();
    if ((reste >= 0 && (int64_t)n > reste) || n > 0x7FFFFF00u) {
        sEpuisees = true;
        return nullptr;
    }
    Handle h = NewHandleMem(entete, tag);
    if (!h) {
        *memoire = true;
        return nullptr;
    }
    if (entete > 0)
        memcpy(*h, debut, (size_t)entete);
    uint32_t lu = 0;
    // Growing chunk by chunk means an unchecked, oversized count allocates at most about one chunk
    // beyond the data present.
    while (lu < n && !sEpuisees) {
        const uint32_t morceau = n - lu < (uint32_t)kTailleMorceau ? n - lu : (uint32_t)kTailleMorceau;
        const Size taille = entete + (Size)lu + (Size)morceau;
        RetailleHandle(h, taille);
        if (GetTailleHandle(h) != taille) {
            *memoire = true;
            DisposeHandleMem(h);
            return nullptr;
        }
        LitOctets(*h + entete + lu, (int32_t)morceau);
        lu += morceau;
    }
    // Here *memoire stays false, which tells the caller that data ran out rather than memory.
    if (sEpuisees) {
        DisposeHandleMem(h);
        return nullptr;
    }
    return h;
}
