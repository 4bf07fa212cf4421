// The application's MD5 fingerprints over the toolbox's RFC 1321 digest.
// The running context is allocated when a fingerprint starts and freed when
// it ends; a fingerprint ended without a start is that of no bytes.
#include "BreMD5.h"

#include "Digests.h"

#include <cstdio>

static TeloMD5Context *sEmpreinte = nullptr;

void MD5Digest(const void *octets, uint32_t n, uint32_t digest[4])
{
    if (!digest)
        return;
    TeloMD5Compute(octets, octets ? n : 0, digest, kTeloMD5Words);
}

void MD5Fold(const void *octets, uint32_t n, uint32_t *valeur)
{
    uint32_t mots[4] = {0, 0, 0, 0};
    MD5Digest(octets, n, mots);
    if (valeur)
        *valeur = mots[0] ^ mots[1] ^ mots[2] ^ mots[3];
}

void MD5DebutEmpreinte(void)
{
    if (sEmpreinte)
        TeloMD5End(sEmpreinte, nullptr, 0);
    sEmpreinte = TeloMD5Start();
}

void MD5AjouteEmpreinte(const void *octets, uint32_t n)
{
    if (!sEmpreinte)
        sEmpreinte = TeloMD5Start();
    if (sEmpreinte && octets && n)
        TeloMD5AddBlock(sEmpreinte, octets, n);
}

uint32_t MD5FinEmpreinte(void)
{
    if (!sEmpreinte)
        sEmpreinte = TeloMD5Start();
    uint32_t mots[4] = {0, 0, 0, 0};
    TeloMD5End(sEmpreinte, mots, kTeloMD5Words);
    sEmpreinte = nullptr;
    return mots[0] ^ mots[1] ^ mots[2] ^ mots[3];
}

Boolean MD5EstNonNul(const uint32_t digest[4])
{
    return digest && (digest[0] || digest[1] || digest[2] || digest[3]);
}

Boolean MD5Egaux(const uint32_t a[4], const uint32_t b[4])
{
    return a && b && a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3];
}

void MD5Texte(const uint32_t digest[4], char *texte)
{
    if (!texte)
        return;
    if (!digest) {
        texte[0] = 0;
        return;
    }
    snprintf(texte, 33, "%08x%08x%08x%08x", digest[0], digest[1], digest[2], digest[3]);
}
