// Sample records for tests: built from given samples, and their samples
// read back in host order whatever form a record is in.
#pragma once

#include "Memory.h"
#include "SCVTDGIT.h"

#include <cstring>
#include <vector>

// A plain record of n samples of the given depth, notes 60 and 72.
inline Handle FaitEchantillon(uint16_t bits, uint32_t hz, uint16_t compactage, const void *donnees, size_t n)
{
    const size_t octets = n * bits / 8;
    Handle h = NewHandleMemClear((Size)(octets + kSurplusEchantillonDgit), TELO_FOURCC('t', 'e', 's', 't'));
    EchantillonDgit e = {};
    e.compactage = compactage;
    e.nbBits = bits;
    e.frequence = PackSampleRate(hz);
    e.noteRacine = 60;
    e.noteHaute = 72;
    e.longueur = (uint32_t)n;
    memcpy(*h, &e, sizeof e);
    if (octets > 0)
        memcpy(*h + kEnteteEchantillonDgit, donnees, octets);
    return h;
}

inline Handle FaitEchantillon16(const std::vector<int16_t> &s, uint32_t hz = 44100, uint16_t compactage = 0)
{
    return FaitEchantillon(16, hz, compactage, s.data(), s.size());
}

inline Handle FaitEchantillon8(const std::vector<uint8_t> &s, uint32_t hz = 22050)
{
    return FaitEchantillon(8, hz, 0, s.data(), s.size());
}

inline EchantillonDgit EnteteDe(Handle h)
{
    EchantillonDgit e;
    memcpy(&e, *h, sizeof e);
    return e;
}

// The data bytes of a record (after the header, without the spare bytes).
inline std::vector<uint8_t> DonneesDe(Handle h)
{
    const uint8_t *p = (const uint8_t *)*h + kEnteteEchantillonDgit;
    return std::vector<uint8_t>(p, p + GetTailleHandle(h) - kSurplusEchantillonDgit);
}

inline std::vector<int16_t> Mots16(Handle h)
{
    const EchantillonDgit e = EnteteDe(h);
    std::vector<int16_t> s(e.longueur);
    if (!s.empty())
        memcpy(s.data(), *h + kEnteteEchantillonDgit, s.size() * 2);
    return s;
}

// The samples of any record unpacked to plain 16-bit at its own rate; empty
// when it cannot be unpacked.
inline std::vector<int16_t> EchantillonsPlats16(Handle h)
{
    Handle p = CvtBuffDugit(h, 16, EnteteDe(h).frequence, 0);
    if (!p)
        return {};
    std::vector<int16_t> s = Mots16(p);
    DisposeHandleMem(p);
    return s;
}
