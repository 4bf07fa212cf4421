// Audio-effect marks: see the header.
#include "BreMarquesEffets.h"

#include "BREPOBJ.h"
#include "BreMixMaitre.h"
#include "BrePlayKit.h"
#include "ConfigNumerique.h"
#include "Memory.h"
#include "Portees.h"
#include "PresetsFx.h"
#include "QuickDraw.h"
#include "Rasteriser.h"
#include "SDESSIN.h"
#include "SNUANCES.h"

#include <cstdlib>
#include <cstring>

// Keeps each staff's effect marks in order of start time and gives new marks their defaults and a
// 32 by 32 icon. Sorting works in place on the staff's handle and, for the score being played,
// ends by preparing the digital rendering again. A new mark is cleared first, then gets its
// caption style, its parameter block and its icon, so a failed icon load still leaves the other
// defaults set.
int CompareEffetsTemps(const void *a, const void *b)
{
    const int32_t ta = ((const ObjetFX *)a)->etendue.left, tb = ((const ObjetFX *)b)->etendue.left;
    return ta < tb ? -1 : (ta > tb ? 1 : 0);
}

int16_t TrieMarquesEffets(PartitionHdl partition)
{
    if (!partition)
        return 0;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl portee = (*partition)->portees[s];
        Handle h = portee ? (*portee)->marquesEffets : nullptr;
        if (!h || (*portee)->nbMarquesEffets <= 1)
            continue;
        // The number sorted is the smaller of the recorded count and the records the handle really
        // holds: a count of 5 over a block of 3 records sorts 3, so qsort stays inside the block.
        Size n = GetHandleSize(h) / (Size)sizeof(ObjetFX);
        if (n > (*portee)->nbMarquesEffets)
            n = (*portee)->nbMarquesEffets;
        // qsort works on the raw pointer, so the block must not move until the sort is over.
        HLock(h);
        // Marks with the same start time may come out in either order, since qsort does not keep
        // ties in place.
        qsort(*h, (size_t)n, sizeof(ObjetFX), CompareEffetsTemps);
        HUnlock(h);
    }
    if (!EstPartitionJouee(partition))
        return 0;
    // Reached for the played score even when no staff had enough marks to sort.
    return PrepareRenduNumerique(partition, &gConfigNumerique) ? 1 : 0;
}

void InitPresetEffet(ParamFx *b)
{
    if (!b)
        return;
    // The parameters not set below keep this 0.
    memset(b, 0, sizeof *b);
    b->fixeFrequence = 1000;
    b->fixeResonance = 50;
    b->fixeGain = 50;
    b->lfoFrequence = 1000;
    b->lfoFrequenceMin = 500;
    b->lfoFrequenceMax = 2000;
    b->lfoResonance = 50;
    b->lfoGain = 50;
    b->lfoPeriode = 3000;
    b->wahFrequenceMin = 500;
    b->wahFrequenceMax = 2000;
    b->wahVolumeMin = 20;
    b->wahVolumeMax = 80;
    b->wahResonance = 50;
    b->wahGain = 50;
    b->distorsionPuissance = b->distorsionGain = b->distorsionTone = 50;
    b->overdrivePuissance = b->overdriveGain = b->overdriveTone = 50;
    b->flangerDelaiMin = 0;
    b->flangerDelaiMax = 6000;
    b->flangerPeriode = 3000;
    b->flangerPuissance = 80;
    b->equalizerGain = 100;
    b->limiter = 100;
    b->fading = -100;
    b->lfoStereoMin = -50;
    b->lfoStereoMax = 50;
    b->lfoFadingMin = -50;
    b->lfoFadingMax = 50;
    b->lfoPanningPeriode = 3000;
    b->delaiTemps = 400;
    b->delaiPuissance = 40;
    b->delaiMultTemps = 400;
    b->delaiMultPuissance = 40;
    b->reverbTemps = 3000;
    b->reverbPuissance = 40;
}

// The icon as palette indexes: each colour met gets the next entry of the
// mark's colour table; entry 0 stays free, the transparent index of the
// pixels outside the picture's shape.
static void LitIcone(const PairePictures &paire, ObjetFX *m)
{
    // GetCPixel reads the current port, so the caller's port is kept here and set again after the
    // loops.
    GrafPtr avant = qd.thePort;
    const int16_t l = (int16_t)(paire.cadre.right - paire.cadre.left);
    const int16_t h = (int16_t)(paire.cadre.bottom - paire.cadre.top);
    int16_t nbCouleurs = 1;
    // A picture larger than 32 pixels a side is cut; a smaller one leaves index 0 beyond its
    // edges, which relies on the caller having cleared the mark.
    for (int16_t y = 0; y < 32 && y < h; y++)
        for (int16_t x = 0; x < 32 && x < l; x++) {
            RGBColor c;
            _SetPort(paire.image);
            GetCPixel(x, y, &c);
            // The picture is drawn on white: white is outside its shape.
            if ((c.red >> 8) == 0xFF && (c.green >> 8) == 0xFF && (c.blue >> 8) == 0xFF)
                continue;
            int16_t k = 1;
            while (k < nbCouleurs && !(m->couleurs[4 * k] == c.red >> 8 && m->couleurs[4 * k + 1] == c.green >> 8 &&
                                       m->couleurs[4 * k + 2] == c.blue >> 8))
                k++;
            if (k == nbCouleurs) {
                // Indexes are one byte, so entry 255 is the last. Once it is taken, a further new
                // colour is drawn with that entry, whose own colour stays as it was.
                if (nbCouleurs == 256)
                    k = 255;
                else {
                    m->couleurs[4 * k] = (uint8_t)(c.red >> 8);
                    m->couleurs[4 * k + 1] = (uint8_t)(c.green >> 8);
                    m->couleurs[4 * k + 2] = (uint8_t)(c.blue >> 8);
                    m->couleurs[4 * k + 3] = 1;
                    nbCouleurs++;
                }
            }
            m->icone[32 * y + x] = (uint8_t)k;
        }
    _SetPort(avant);
}

Boolean InitMarqueEffet(ObjetFX *m)
{
    if (!m)
        return false;
    memset(m, 0, sizeof *m);
    m->style.police = 3;
    m->style.face = 1; // bold
    m->style.taille = 9;
    m->affiche = 1;
    InitPresetEffet(&m->parametres);
    PairePictures paire;
    if (!ChargePairePictures(kPictureMarqueEffet, kPictureMarqueEffet, &paire, false, 0))
        return false;
    const Boolean ok = paire.image != nullptr;
    if (ok)
        LitIcone(paire, m);
    // Reached with or without an image, so a pair that was loaded is released on both paths.
    LiberePairePictures(&paire);
    return ok;
}

void InitParamFx(ParamFx *bloc) { InitPresetEffet(bloc); }

Boolean InitObjetFX(ObjetFX *fx)
{
    if (!fx)
        return false;
    memset(fx, 0, sizeof *fx);
    fx->style.police = 3;
    fx->style.face = 1;
    fx->style.taille = 9;
    fx->affiche = 1;
    InitParamFx(&fx->parametres);
    // ChargeIconeFX reports success as 0, hence the comparison.
    return ChargeIconeFX(kPictureMarqueEffet, fx) == 0;
}
