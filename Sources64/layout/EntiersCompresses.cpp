// Packing of integer arrays into 'rice' blocks.
#include "EntiersCompresses.h"

#include "ByteOrder.h"
#include "Memory.h"

#include <string.h>

// Packs each integer as a run of k-bit digits preceded by a unary count of those digits, and
// unpacks it again. The encoder tries each digit size on the whole array, keeps the cheapest or
// falls back to raw words, then writes the bits. Both directions share the sign mapping and the
// 32-bit cap on a value's width, so a change to one side must be mirrored in the other.
enum { kTailleEntete = 5 };

static uint32_t VersNonSigne(int32_t v, Boolean signe)
{
    if (!signe)
        return (uint32_t)v;
    // -(INT32_MIN) overflows: compute the magnitude unsigned.
    return v >= 0 ? (uint32_t)v << 1 : ((0u - (uint32_t)v) << 1) + 1;
}

// The low bit is the sign and the rest the magnitude: 7 gives m = 3 and an odd bit, hence -3,
// which VersNonSigne turns back into 7.
static int32_t DepuisNonSigne(uint32_t u, Boolean signe)
{
    if (!signe)
        return (int32_t)u;
    const uint32_t m = u >> 1;
    return (u & 1) ? (int32_t)(0u - m) : (int32_t)m;
}

// Number of k-bit digits of u, at least 1.
static uint32_t NbChiffres(uint32_t u, int k)
{
    // Once m * k reaches 32 every bit of u is covered.
    uint32_t m = 1;
    while (m * (uint32_t)k < 32 && (u >> (m * (uint32_t)k)) != 0)
        m++;
    return m;
}

Handle CompresseEntiers(const int32_t *valeurs, int32_t nb, Boolean signe)
{
    if (nb < 0)
        nb = 0;
    const uint64_t brut = 32ull * (uint64_t)nb;
    uint64_t meilleur = brut;
    int kMeilleur = 0;
    for (int k = 1; k <= 31; k++) {
        uint64_t bits = 0;
        for (int32_t i = 0; i < nb; i++) {
            const uint64_t m = NbChiffres(VersNonSigne(valeurs[i], signe), k);
            // Prefix of m bits plus the digits. With k = 3, u = 10 needs m = 2, so 2 + 6 = 8 bits:
            // 10 then 001010.
            bits += m + (m * (uint64_t)k < 32 ? m * (uint64_t)k : 32);
        }
        // Strict comparison: a tie keeps the raw form or the smaller k. An empty array therefore
        // stays at k = 0 and yields a five-byte block.
        if (bits < meilleur) {
            meilleur = bits;
            kMeilleur = k;
        }
    }
    const uint64_t donnees = kMeilleur ? (meilleur + 7) / 8 : 4ull * (uint64_t)nb;
    if (donnees + kTailleEntete > 0x7FFFFFFFull)
        return nullptr;
    // The memory must start cleared: the bit writer below only sets ones, and skips over zeros and
    // the final padding.
    Handle h = NewHandleMemClear((Size)(kTailleEntete + donnees), TELO_FOURCC('r', 'i', 'c', 'e'));
    if (!h)
        return nullptr;
    uint8_t *bloc = (uint8_t *)*h;
    // The count includes the parameter byte but not its own four bytes.
    PutBE32(bloc, (uint32_t)(1 + donnees));
    bloc[4] = (uint8_t)kMeilleur;
    uint8_t *sortie = bloc + kTailleEntete;
    if (kMeilleur == 0) {
        for (int32_t i = 0; i < nb; i++) {
            const uint32_t u = VersNonSigne(valeurs[i], signe);
            PutBE32(sortie + 4 * i, u);
        }
        return h;
    }
    uint64_t position = 0; // in bits, most significant bit of each byte first
    for (int32_t i = 0; i < nb; i++) {
        const uint32_t u = VersNonSigne(valeurs[i], signe);
        const uint32_t m = NbChiffres(u, kMeilleur);
        for (uint32_t j = 0; j + 1 < m; j++, position++)
            sortie[position >> 3] |= (uint8_t)(0x80 >> (position & 7));
        position++; // the zero bit ending the prefix
        const uint32_t largeur = m * (uint32_t)kMeilleur < 32 ? m * (uint32_t)kMeilleur : 32;
        for (int b = (int)largeur - 1; b >= 0; b--, position++)
            if ((u >> b) & 1)
                sortie[position >> 3] |= (uint8_t)(0x80 >> (position & 7));
    }
    return h;
}

Boolean DecompresseEntiers(const uint8_t *donnees, Size taille, int32_t *valeurs, int32_t nb, Boolean signe)
{
    if (nb <= 0)
        return true;
    memset(valeurs, 0, sizeof(int32_t) * (size_t)nb);
    if (taille < 1)
        return false;
    const int k = donnees[0];
    const uint8_t *flux = donnees + 1;
    const uint64_t octets = (uint64_t)(taille - 1);
    if (k == 0) {
        for (int32_t i = 0; i < nb; i++) {
            if ((uint64_t)i * 4 + 4 > octets)
                return false;
            valeurs[i] = DepuisNonSigne(BE32(flux + 4 * i), signe);
        }
        return true;
    }
    const uint64_t total = octets * 8;
    uint64_t position = 0;
    for (int32_t i = 0; i < nb; i++) {
        uint64_t c = 0;
        for (;;) {
            if (position >= total)
                return false;
            const int bit = (flux[position >> 3] >> (7 - (position & 7))) & 1;
            position++;
            if (!bit)
                break;
            c++;
        }
        // A prefix of c ones means c + 1 digits, capped exactly as in the encoder.
        const uint64_t largeur = (c + 1) * (uint64_t)k < 32 ? (c + 1) * (uint64_t)k : 32;
        // Checking the whole width here lets the bit loop below read without testing the end.
        if (position + largeur > total)
            return false;
        uint32_t u = 0;
        for (uint64_t b = 0; b < largeur; b++, position++)
            u = (u << 1) | ((flux[position >> 3] >> (7 - (position & 7))) & 1);
        valeurs[i] = DepuisNonSigne(u, signe);
    }
    return true;
}
