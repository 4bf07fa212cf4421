// Hand-made records of older native-format versions for codec tests: a
// big-endian byte builder, an element of a version between 0x0500 and
// 0x0850 and an attachment of a version before 0x0750, each built from the
// format's field tables.
#pragma once

#include "FichierNatifTestSupport.h"

#include <cstring>

// Big-endian byte builder for expected and hand-made records.
struct FluxOctets {
    Octets o;
    FluxOctets &u8(int v)
    {
        o.push_back((uint8_t)v);
        return *this;
    }
    FluxOctets &u16(int v) { return u8(v >> 8).u8(v); }
    FluxOctets &u32(uint32_t v) { return u16((int)(v >> 16)).u16((int)(v & 0xFFFF)); }
    FluxOctets &f32(float f)
    {
        uint32_t b;
        memcpy(&b, &f, 4);
        return u32(b);
    }
    FluxOctets &str(const char *s)
    {
        u8((int)strlen(s));
        for (const char *p = s; *p; p++)
            u8(*p);
        return *this;
    }
    FluxOctets &zeros(int n)
    {
        for (int k = 0; k < n; k++)
            u8(0);
        return *this;
    }
};

// An element of a file between 0x0500 and 0x0850, built from the field
// table: three flag bytes and a spelling byte, an i16 played length, the
// old stem-side byte, an u8 (before 0x0770) or i16 arpeggio offset.
inline Octets ElementAncien(uint16_t v, int8_t hauteur, int32_t arpege, int attribut = 0, int longueur = 80)
{
    FluxOctets f;
    f.u8((uint8_t)hauteur).u8(80).u8(0);
    f.u8(1).u8(0).u8(1).u8(3);  // flags bits 0 and 2, spelling
    f.u32(20160);
    f.u8(1).u8(1);              // tuplet nibbles
    if (v >= 0x0800)
        f.u8(0x3F);             // flags 3, bits 4 and 5 not yet stored
    f.u16(longueur);            // played length
    f.u8(0xFF).u8(0xFF);        // tablature position
    f.u8(1);                    // stem-side byte (flag bit 3)
    f.u8(4).u8(0).u8(0);        // stem length, forced stem, byte
    f.u8(0).u8(0);              // chord offset, notehead style
    f.u32(40000);               // secondary duration, above the duration
    if (v >= 0x0770)
        f.u16(arpege);
    else
        f.u8(arpege);
    f.u8(attribut);
    if (v >= 0x0800)
        f.u8(100);
    return f.o;
}

// The attachment of a file before 0x0750: ten mark records without a
// count, five-byte figures, the old figured-bass setting, 16-bit links.
inline Octets AttributsAncien(uint16_t v)
{
    FluxOctets f;
    f.u8(1).u16(0x9000).u16(0).u16(100).u16(0).u16(0); // family A
    f.u8(0).zeros(8);
    f.u8(0).u16(2).u16(10);                            // trill, second parameter x 4
    f.u8(0).u16(0).u16(5);                             // ornament speed x 4
    f.u8(0).u16(16);                                   // tremolo x 4
    f.u8(0).u8(0);
    f.u8(0).u16(0).u16(0);
    if (v >= 0x0610)
        f.zeros(6);
    f.u8(0).zeros(8);
    f.u8(0).u8(0);
    for (int k = 0; k < 10; k++) { // marks: kind, c, a, b, active, stem side
        const int genre = k == 0 ? 77 : k == 1 ? 80 : k == 2 ? 49 : 0;
        f.u8(genre).u8(1).u8(0).u8(0).u8(1).u8(0);
    }
    for (int k = 0; k < 10; k++) // figures: in use, prefix, number, alteration, fifth byte
        f.u8(k == 0 ? 0 : k == 1 ? 1 : 0).u8(9).u8(4).u8(2).u8(1);
    f.u8(8).u8(1).u8(2).u8(3).u8(4); // figured bass: setting x 4, four settings
    f.u16(5);                        // link start, 16 bits
    f.zeros(10);
    f.u16(0);                        // link end
    f.u8(0x01).u16(3);               // style byte, value x 4
    return f.o;
}
