// Stand-ins for the online score browser's thumbnail coder and list of
// results; see the header.
#include "RechercheEnLigneProvisoire.h"

#include "Memory.h"
#include "OffscreenWorlds.h"
#include "QuickDraw.h"
#include "Rasteriser.h"

#include <vector>

__attribute__((weak)) Boolean CodeVignetteGris(GrafPort *image, int16_t hauteur, int16_t largeur, Handle sortie)
{
    if (!image || !sortie || hauteur <= 0 || largeur <= 0)
        return false;
    Rect r;
    GetPortBounds(image, &r);
    const int32_t h = r.bottom - r.top, l = r.right - r.left;
    if (h <= 0 || l <= 0)
        return false;
    GWorldPtr avant = nullptr;
    GDHandle appareil = nullptr;
    GetGWorld(&avant, &appareil);
    // GetCPixel reads the current port, so the image has to be made current during sampling.
    SetGWorld(image, nullptr);
    std::vector<uint8_t> gris((size_t)hauteur * (size_t)largeur);
    for (int32_t y = 0; y < hauteur; y++)
        for (int32_t x = 0; x < largeur; x++) {
            RGBColor c;
            // One source pixel is picked per cell, without averaging: from 200 columns to 50, x =
            // 10 reads column 40.
            GetCPixel((int16_t)(r.left + x * l / largeur), (int16_t)(r.top + y * h / hauteur), &c);
            // The mean of the three 16-bit components is taken first, then its high byte, so white
            // gives 255.
            gris[(size_t)y * (size_t)largeur + (size_t)x] = (uint8_t)(((uint32_t)c.red + c.green + c.blue) / 3 >> 8);
        }
    SetGWorld(avant, appareil);
    // Rows go out top to bottom, hauteur * largeur bytes without header or padding, after whatever
    // sortie already holds.
    return TeloAppendPtrToHandle(gris.data(), sortie, (Size)gris.size());
}

__attribute__((weak)) void AjouteResultatRecherche(const ResultatRecherche *) {}
