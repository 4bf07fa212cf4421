// The grey thumbnail format (see the header).
#include "BreApercuGris.h"

#include "Memory.h"
#include "Offscreen.h"
#include "OffscreenWorlds.h"
#include "QuickDraw.h"
#include "Rasteriser.h"
#include "SDESSIN.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Runs grow the exponent each time; past this one a run covers any picture.
const int16_t kExposantMax = 31;

// Reads bits from the highest of each byte down, the order EcrivainBits writes them. The end of
// the data shows as -1, which callers must test before using the bit.
struct LecteurBits {
    const uint8_t *o;
    size_t n, bit = 0;
    bool Fin() const { return bit >= n * 8; }
    int Lit()
    {
        if (Fin())
            return -1;
        const int b = (o[bit >> 3] >> (7 - (bit & 7))) & 1;
        bit++;
        return b;
    }
    // Zero bits up to a one bit: their count, or -1 at the end.
    int32_t Zeros()
    {
        int32_t k = 0;
        for (;;) {
            const int b = Lit();
            if (b < 0)
                return -1;
            if (b == 1)
                return k;
            k++;
        }
    }
};

// Adds a zeroed byte when a bit needs one, so unused low bits of the last byte stay 0: writing 1,
// 0, 1 gives 0xA0.
struct EcrivainBits {
    std::vector<uint8_t> o;
    size_t bit = 0;
    void Ecrit(int b)
    {
        if ((bit & 7) == 0)
            o.push_back(0);
        if (b)
            o.back() |= (uint8_t)(0x80 >> (bit & 7));
        bit++;
    }
};

// Writes a run as its powers of two, smallest first. Each set bit costs a 1, then as many zeros as
// the exponent must rise, then a 1. From exponent 0, a run of 5 gives 1 1 for the 1 and 1 0 1 for
// the 4. The exponent then sits one above the last bit, so the next gap is not negative.
void CodeRun(EcrivainBits &e, uint64_t n, int32_t &exposant)
{
    for (int32_t b = 0; n; b++, n >>= 1) {
        if (!(n & 1))
            continue;
        const int32_t g = b - exposant;
        e.Ecrit(1);
        if (g == 0)
            e.Ecrit(1);
        else {
            for (int32_t i = 0; i < g; i++)
                e.Ecrit(0);
            e.Ecrit(1);
        }
        exposant = b + 1;
    }
}

} // namespace

// The first four bytes are height then width, low byte first; the rest is the bit stream. Null
// means a bad header or no usable 32-bit image. A stream that ends early still returns the image,
// with the pixels not reached left white.
GrafPort *DecodeApercuGrisOctets(const uint8_t *o, size_t n)
{
    if (!o || n < 4)
        return nullptr;
    const int16_t hauteur = (int16_t)(o[0] | o[1] << 8), largeur = (int16_t)(o[2] | o[3] << 8);
    if (hauteur <= 0 || largeur <= 0)
        return nullptr;
    GrafPort *image = CreeOffscreenProfondeur(largeur, hauteur, 32);
    if (!image)
        return nullptr;
    Rect bornes;
    uint32_t ligne = 0;
    uint16_t profondeur = 0;
    uint8_t *base = (uint8_t *)TeloGetInfoOffscreen(image, &bornes, &ligne, &profondeur);
    if (!base || profondeur != 32) {
        DisposeGWorld(image);
        return nullptr;
    }
    for (int16_t y = 0; y < hauteur; y++)
        for (int16_t x = 0; x < largeur; x++)
            memset(base + (size_t)y * ligne + (size_t)x * 4, 255, 3);
    const uint64_t total = (uint64_t)hauteur * (uint64_t)largeur;
    uint64_t place = 0;
    int16_t niveau = 15, exposant = 0;
    LecteurBits l{o + 4, n - 4};
    auto Produit = [&](uint64_t compte) {
        // Spreads levels 0 to 15 over 0 to 255: 15 gives 255 and 12 gives 204.
        const uint8_t v = (uint8_t)(niveau * 17);
        // Stops at the last pixel even when the run is longer, so nothing is written outside the
        // image.
        for (; compte && place < total; compte--, place++) {
            const size_t y = (size_t)(place / (uint64_t)largeur), x = (size_t)(place % (uint64_t)largeur);
            memset(base + y * ligne + x * 4, v, 3);
        }
    };
    while (place < total) {
        const int b = l.Lit();
        if (b < 0)
            break;
        if (b == 0) {
            const int s = l.Lit();
            const int32_t k = s < 0 ? -1 : l.Zeros();
            if (k < 0)
                break;
            // The level moves by one more than the zeros counted, since a change is at least 1:
            // from 15, the bits 0 1 0 0 1 give 12. The pixel that changes is drawn at once and the
            // exponent restarts at 0, as in CodeNiveauxGris.
            niveau = (int16_t)(s ? niveau - (k + 1) : niveau + (k + 1));
            exposant = 0;
            Produit(1);
        } else {
            const int b2 = l.Lit();
            if (b2 < 0)
                break;
            if (b2 == 0) {
                const int32_t k = l.Zeros();
                if (k < 0)
                    break;
                // Lit has already taken the first zero of the gap, hence the extra 1.
                exposant = (int16_t)std::min<int32_t>(kExposantMax, exposant + k + 1);
            }
            Produit((uint64_t)1 << std::min<int16_t>(exposant, kExposantMax));
            exposant = (int16_t)std::min<int32_t>(kExposantMax, exposant + 1);
        }
    }
    return image;
}

GrafPort *DecodeApercuGris(Handle donnees)
{
    return donnees ? DecodeApercuGrisOctets((const uint8_t *)*donnees, (size_t)GetHandleSize(donnees)) : nullptr;
}

// Codes levels 0 to 15 against a starting level of 15, the decoder's own, so a white start is an
// ordinary run. The bytes are appended after what the handle already holds.
void CodeNiveauxGris(const uint8_t *niveaux, size_t n, Handle sortie)
{
    EcrivainBits e;
    int32_t precedent = 15, exposant = 0;
    uint64_t run = 0;
    for (size_t i = 0; i < n; i++) {
        const int32_t d = (int32_t)niveaux[i] - precedent;
        if (d == 0) {
            run++;
            continue;
        }
        // The pending run must go out before the change, with the exponent it was counted under.
        CodeRun(e, run, exposant);
        run = 0;
        e.Ecrit(0);
        e.Ecrit(d < 0 ? 1 : 0);
        for (int32_t k = 1; k < (d < 0 ? -d : d); k++)
            e.Ecrit(0);
        e.Ecrit(1);
        exposant = 0;
        precedent = niveaux[i];
    }
    // Writes the run that reaches the last pixel. The padding bits after it are not read, because
    // the decoder stops once the picture is full.
    CodeRun(e, run, exposant);
    if (sortie && !e.o.empty())
        TeloAppendPtrToHandle(e.o.data(), sortie, (Size)e.o.size());
}

Handle EncodeApercuGris(GrafPort *source, int16_t hauteur, int16_t largeur)
{
    if (!source || hauteur <= 0 || largeur <= 0)
        return nullptr;
    Rect r;
    GetPortBounds(source, &r);
    const int32_t sh = r.bottom - r.top, sl = r.right - r.left;
    if (sh <= 0 || sl <= 0)
        return nullptr;
    std::vector<uint8_t> gris((size_t)sh * (size_t)sl);
    GWorldPtr avant = nullptr;
    GDHandle appareil = nullptr;
    // Reading pixels needs the source as current port, so the caller's port and device are kept
    // and put back afterwards.
    GetGWorld(&avant, &appareil);
    SetGWorld(source, nullptr);
    for (int32_t y = 0; y < sh; y++)
        for (int32_t x = 0; x < sl; x++) {
            RGBColor c;
            GetCPixel((int16_t)(r.left + x), (int16_t)(r.top + y), &c);
            gris[(size_t)y * (size_t)sl + (size_t)x] = (uint8_t)((((uint32_t)c.red >> 8) + (c.green >> 8) + (c.blue >> 8)) / 3);
        }
    SetGWorld(avant, appareil);
    const double sy = (double)sh / hauteur, sx = (double)sl / largeur;
    std::vector<uint8_t> niveaux((size_t)hauteur * (size_t)largeur);
    for (int32_t dr = 0; dr < hauteur; dr++) {
        // Each cell starts a tenth of its size early and so overlaps the one before. At 2.5 source
        // rows per cell, the first runs from -0.25 to 2.5 and weights rows -1 to 2 by 0.25, 1, 1
        // and 0.5.
        const double y0 = dr * sy - 0.1 * sy, y1 = (dr + 1) * sy;
        for (int32_t dc = 0; dc < largeur; dc++) {
            const double x0 = dc * sx - 0.1 * sx, x1 = (dc + 1) * sx;
            double somme = 0, poids = 0;
            for (int32_t y = (int32_t)std::floor(y0); y < (int32_t)std::ceil(y1); y++) {
                const double py = std::min<double>(y + 1, y1) - std::max<double>(y, y0);
                if (py <= 0)
                    continue;
                for (int32_t x = (int32_t)std::floor(x0); x < (int32_t)std::ceil(x1); x++) {
                    const double px = std::min<double>(x + 1, x1) - std::max<double>(x, x0);
                    if (px <= 0)
                        continue;
                    // Parts of a cell outside the source count as white paper.
                    const double v = y >= 0 && y < sh && x >= 0 && x < sl ? gris[(size_t)y * (size_t)sl + (size_t)x] : 255;
                    somme += v * py * px;
                    poids += py * px;
                }
            }
            int32_t niveau = 0;
            if (poids > 0) {
                // Squaring the mean darkens the middle greys: 255 gives level 15, but 128 gives
                // 0.25 times 16, level 4, which decodes to 68.
                const double m = somme / (poids * 256);
                niveau = (int32_t)(16 * m * m);
            }
            niveaux[(size_t)dr * (size_t)largeur + (size_t)dc] = (uint8_t)std::max(0, std::min(15, niveau));
        }
    }
    Handle h = NewHandleMem(4, kTagApercuGris);
    if (!h)
        return nullptr;
    // The header is filled in before the stream is appended, since growing the handle may move its
    // block and leave this pointer stale.
    uint8_t *t = (uint8_t *)*h;
    t[0] = (uint8_t)hauteur;
    t[1] = (uint8_t)((uint16_t)hauteur >> 8);
    t[2] = (uint8_t)largeur;
    t[3] = (uint8_t)((uint16_t)largeur >> 8);
    CodeNiveauxGris(niveaux.data(), niveaux.size(), h);
    return h;
}
