// Pictures inside MusicXML files: Base64, unpacking and raw sizes. See
// BreMusicXMLImages.h.
#include "BreMusicXMLImages.h"

#include "BreCodeAR.h"
#include "Memory.h"

#include <string.h>
#include <strings.h>

namespace {

int32_t ValeurBase64(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// rle1: byte 0 the escape E; E 0 is one E; E n b is n copies of b; an E
// at the end is itself; E n at the end is n copies of E.
void DepaqueteRLE1(const uint8_t *p, int64_t n, uint8_t *d, int64_t taille)
{
    if (n <= 0)
        return;
    const uint8_t e = p[0];
    int64_t o = 0;
    auto Sort = [&](uint8_t b, int64_t fois) {
        for (int64_t k = 0; k < fois && o < taille; k++)
            d[o++] = b;
    };
    for (int64_t i = 1; i < n && o < taille;) {
        if (p[i] != e) {
            Sort(p[i++], 1);
            continue;
        }
        if (i + 1 >= n) {
            Sort(e, 1);
            break;
        }
        const uint8_t compte = p[i + 1];
        if (compte == 0) {
            Sort(e, 1);
            i += 2;
        } else if (i + 2 >= n) {
            Sort(e, compte);
            break;
        } else {
            Sort(p[i + 2], compte);
            i += 3;
        }
    }
}

} // namespace

Ptr DecodeBase64MusicXML(const char *texte, uint32_t n)
{
    if (!texte || n == 0 || n > (uint32_t)kTailleMaxImageMusicXML)
        return nullptr;
    // The packed size comes from the file: no more than the text can hold.
    const size_t longueur = strlen(texte);
    if ((uint64_t)n > (uint64_t)longueur / 4 * 3 + 3)
        return nullptr;
    Ptr p = NewPtrMemClear((Size)n, TELO_FOURCC('p', 'p', 'c', 't'));
    if (!p)
        return nullptr;
    uint8_t *d = (uint8_t *)p;
    uint32_t o = 0, bits = 0;
    int32_t nbBits = 0;
    for (size_t i = 0; i < longueur && o < n; i++) {
        const int32_t v = ValeurBase64(texte[i]);
        if (v < 0)
            continue;
        bits = (bits << 6) | (uint32_t)v;
        nbBits += 6;
        if (nbBits >= 8) {
            nbBits -= 8;
            d[o++] = (uint8_t)(bits >> nbBits);
            bits &= (1u << nbBits) - 1;
        }
    }
    return p;
}

Boolean DepaqueteImageMusicXML(const void *paquet, int32_t longueur, void *destination, int32_t taille,
                               const char *packing)
{
    if (!paquet || longueur <= 0 || !destination || taille < 0 || !packing)
        return false;
    if (strcasecmp(packing, "unpacked") == 0) {
        memcpy(destination, paquet, (size_t)(longueur < taille ? longueur : taille));
        return true;
    }
    if (strcasecmp(packing, "rle1") == 0) {
        DepaqueteRLE1((const uint8_t *)paquet, longueur, (uint8_t *)destination, taille);
        return true;
    }
    if (strcasecmp(packing, "zip") == 0) {
        Handle h = DecodeAR(paquet, (uint32_t)longueur);
        if (!h)
            return false;
        const Size n = GetTailleHandle(h);
        memcpy(destination, *h, (size_t)(n < taille ? n : taille));
        DisposeHandleMem(h);
        return true;
    }
    return false;
}

int64_t TailleBruteImageMusicXML(int64_t largeur, int64_t hauteur, const char *colorbits)
{
    if (largeur <= 0 || hauteur <= 0 || largeur > kCoteMaxImageMusicXML || hauteur > kCoteMaxImageMusicXML)
        return -1;
    int64_t ligne;
    if (colorbits && strcmp(colorbits, "bitmap") == 0)
        ligne = (largeur + 7) / 8;
    else if (colorbits && strcmp(colorbits, "8bitgray") == 0)
        ligne = largeur;
    else
        ligne = 3 * largeur;
    const int64_t taille = ligne * hauteur;
    return taille > kTailleMaxImageMusicXML ? -1 : taille;
}
