// Bar and tick arithmetic. These are the most called routines of the score
// model: they read the tables directly and flush only what is pending.
#include "ArithmetiqueMesures.h"

#include <cstring>

template <typename T>
static T Cle(const void *base, int32_t i, int32_t taille, int32_t position)
{
    T v;
    memcpy(&v, (const char *)base + (size_t)i * (size_t)taille + (size_t)position, sizeof v);
    return v;
}

template <typename T>
static int32_t Recherche(const void *base, int32_t nb, int32_t taille, int32_t position, T valeur)
{
    if (nb <= 0 || !base)
        return -1;
    T premiere = Cle<T>(base, 0, taille, position);
    if (premiere > valeur)
        return -1;
    if (premiere == valeur)
        return 0;
    int32_t lo = 0, hi = nb - 1;
    while (hi - lo > 1) {
        int32_t mid = (lo + hi) / 2;
        if (valeur > Cle<T>(base, mid, taille, position))
            lo = mid;
        else
            hi = mid;
    }
    return (valeur < Cle<T>(base, hi, taille, position)) ? lo : hi;
}

int32_t RechercheDichotomiqueI32(const void *base, int32_t nb, int32_t taille, int32_t position, int32_t valeur)
{
    return Recherche<int32_t>(base, nb, taille, position, valeur);
}

int32_t RechercheDichotomiqueI16(const void *base, int32_t nb, int32_t taille, int32_t position, int16_t valeur)
{
    return Recherche<int16_t>(base, nb, taille, position, valeur);
}

int32_t RechercheDichotomiqueF32(const void *base, int32_t nb, int32_t taille, int32_t position, float valeur)
{
    return Recherche<float>(base, nb, taille, position, valeur);
}

// Half away from zero: add just under one half with the value's sign.
static int32_t ArrondiF(float v)
{
    return (int32_t)(v + (v < 0 ? -0.49999997f : 0.49999997f));
}

int32_t MulDivArrondi(int32_t a, int32_t b, int32_t c)
{
    if (c == 0) {
        if (a == 0)
            return 0;
        return b != 0 ? 2147483647 : 0;
    }
    return ArrondiF((float)a * (float)b / (float)c);
}
