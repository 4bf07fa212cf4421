// Building expected bytes of the native format in codec tests: bytes,
// big-endian 16- and 32-bit values and short native strings appended to a
// byte vector.
#pragma once

#include "FichierNatifTestSupport.h"

#include <initializer_list>
#include <string>

inline void AjouteOctets(Octets *o, std::initializer_list<int> octets)
{
    for (int b : octets)
        o->push_back((uint8_t)b);
}

inline void AjouteU16(Octets *o, int v) { AjouteOctets(o, {(v >> 8) & 0xFF, v & 0xFF}); }

inline void AjouteU32(Octets *o, uint32_t v)
{
    AjouteU16(o, (int)(v >> 16));
    AjouteU16(o, (int)(v & 0xFFFF));
}

inline void AjouteSuite(Octets *o, const Octets &suite) { o->insert(o->end(), suite.begin(), suite.end()); }

// A native string shorter than 255 bytes: its length byte, then the bytes.
inline void AjouteChaineCourte(Octets *o, const std::string &s)
{
    o->push_back((uint8_t)s.size());
    o->insert(o->end(), s.begin(), s.end());
}
