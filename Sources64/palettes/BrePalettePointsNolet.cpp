// The dots and tuplet state the note-values and rests palettes share in
// shape; see the header.
#include "BrePalettePointsNolet.h"

#include "BreBoutonGlyphe.h"
#include "BrePalettesUser.h"

#include <cstring>

// Keeps the dots and tuplet of one palette in a record handed in by the caller, so the functions
// hold no state of their own. The setters compare first, store the new value, then redraw through
// the record's callback and refresh the shortcuts; a draw callback that reads the record therefore
// sees the new value.
void ChangePointsPalette(PointsNoletPalette *e, int32_t n)
{
    if (n >= 3 || n < 0)
        n = 0;
    if (n == e->points)
        return;
    e->points = n;
    e->redessine(e->itemPoint);
    e->redessine(e->itemDoublePoint);
    RedessineRaccourcisPalette(e->idPalette);
}

void ChangeNoletActifPalette(PointsNoletPalette *e, Boolean actif)
{
    const uint8_t v = actif ? 1 : 0;
    if (v == e->noletActif)
        return;
    e->noletActif = v;
    e->redessine(e->itemNolet);
    RedessineRaccourcisPalette(e->idPalette);
}

void ChangeNoletPalette(PointsNoletPalette *e, const uint8_t *nolet, int16_t idRaccourcis)
{
    if (nolet)
        memcpy(e->nolet, nolet, sizeof e->nolet);
    ChangeNoletActifPalette(e, true);
    RedessineRaccourcisPalette(idRaccourcis);
}

void DessineNoletPalette(const PointsNoletPalette *e, const Rect *rect, int16_t police, float zoom)
{
    // The first byte packs both sides of the ratio: 0x45 gives p 5 and q 4, so the code is
    // kCodeBoutonNolet + 504.
    const int32_t p = e->nolet[0] & 0x0F, q = e->nolet[0] >> 4;
    DessineBoutonGlyphe((uint16_t)(kCodeBoutonNolet + 100 * p + q), e->noletActif, *rect, police, 0, -12 * zoom,
                        54 * zoom);
}

int16_t EtatItemPointsNolet(const PointsNoletPalette *e, int16_t item)
{
    if (item == e->itemNolet)
        return e->noletActif;
    if (item == e->itemPoint)
        return e->points == 1;
    if (item == e->itemDoublePoint)
        return e->points == 2;
    return -1;
}
