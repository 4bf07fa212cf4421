// The curve item; see the header.
#include "BreCourbeItem.h"
#include "SSELINST.h"

#include "BreDialogue.h"
#include "BreItems.h"
#include "BreSouris.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "QuickDraw.h"
#include "Shapes.h"

#include <string.h>

namespace {

// QuickDraw pen modes: exclusive-or takes an old dot off the screen, or puts the new one on.
enum { kModeXor = 10, kModeOu = 9 };
const uint32_t kTagColonnes = TELO_FOURCC('T', '2', '9', '9');

// State of the one curve item, set by InstalleCourbeItem: its rectangle, one column per pixel of
// width, and the value units that one pixel row stands for.
Rect sRect;
int16_t sNbColonnes;
float sEchelle = 1.0f;
Handle sColonnes;

// Read again from the handle by each function, since the block may move; do not keep the pointer
// across calls that can allocate.
uint8_t *Colonnes() { return sColonnes ? (uint8_t *)*sColonnes : nullptr; }

// The dot of column i, two pixels high: value 0 on the item's last two
// rows, 255 on its first two, so that every dot lies inside the item.
int16_t YValeur(uint8_t valeur) { return (int16_t)(sRect.bottom - 2 - (int16_t)((float)valeur / sEchelle)); }

void Point2(int16_t i, uint8_t valeur)
{
    const int16_t x = (int16_t)(sRect.left + i);
    const int16_t y = YValeur(valeur);
    _MoveTo(x, y);
    Line(0, 1);
}

} // namespace

Boolean InstalleCourbeItem(ContexteDialogue *contexte)
{
    DialogPtr d = contexte ? contexte->dialogue : nullptr;
    if (!d)
        return false;
    GetRectItem(d, kItemCourbe, &sRect);
    const int16_t largeur = (int16_t)(sRect.right - sRect.left), hauteur = (int16_t)(sRect.bottom - sRect.top);
    // The scale below divides by the height less 2, so that must stay above zero.
    if (largeur <= 0 || hauteur <= 2)
        return false;
    // Frees the columns of an earlier installation, which would otherwise be lost.
    DisposeCourbe();
    sColonnes = NewHandleMemClear(largeur, kTagColonnes);
    if (!sColonnes)
        return false;
    sNbColonnes = largeur;
    // For a height of 102 the scale is 2.55: value 255 lies 100 rows above bottom - 2, which is
    // the top row, and value 0 lies on bottom - 2.
    sEchelle = 255.0f / (float)(hauteur - 2);
    DefAfficheItem(d, kItemCourbe, DessineCourbeItem);
    return true;
}

void LitCourbe(const uint8_t courbe[kNbPointsCourbe])
{
    uint8_t *c = Colonnes();
    if (!c || !courbe)
        return;
    for (int16_t i = 0; i < sNbColonnes; i++) {
        // With 200 columns, column 100 takes entry 256. The columns between are sampled, not
        // averaged.
        int32_t j = (int32_t)((float)i * (float)kNbPointsCourbe / (float)sNbColonnes);
        if (j >= kNbPointsCourbe)
            j = kNbPointsCourbe - 1;
        c[i] = courbe[j];
    }
}

void EcritCourbe(uint8_t courbe[kNbPointsCourbe])
{
    const uint8_t *c = Colonnes();
    if (!c || !courbe)
        return;
    for (int32_t j = 0; j < kNbPointsCourbe; j++) {
        // With 200 columns, entries 0 to 2 read column 0 and entry 3 column 1. Below 512 columns,
        // reading a curve in and writing it back therefore leaves steps.
        int32_t i = j * sNbColonnes / kNbPointsCourbe;
        if (i >= sNbColonnes)
            i = sNbColonnes - 1;
        courbe[j] = c[i];
    }
}

// Drawn in the current port: the dialog's, when the Dialog Manager draws
// the item.
void DessineCourbeItem(DialogPtr, int16_t)
{
    const uint8_t *c = Colonnes();
    if (!c)
        return;
    PenState stylo;
    GetPenState(&stylo);
    PenNormal();
    EraseRect(&sRect);
    for (int16_t i = 0; i < sNbColonnes; i++)
        Point2(i, c[i]);
    // Framed last, over the dots that touch the edges.
    _FrameRect(&sRect);
    SetPenState(&stylo);
}

Boolean PlaceSourisCourbe(DialogPtr, Point souris, int16_t *precedente)
{
    uint8_t *c = Colonnes();
    if (!c || !precedente || souris.h < sRect.left || souris.h >= sRect.right)
        return false;
    const int16_t colonne = (int16_t)(souris.h - sRect.left);
    // Above the top or below the bottom the value stops at its bounds.
    const float brut = (float)(sRect.bottom - 2 - souris.v) * sEchelle;
    // With the scale of 2.55, a point 50 rows above bottom - 2 gives 127.5, stored as 127.
    const uint8_t valeur = brut <= 0.0f ? 0 : brut >= 255.0f ? 255 : (uint8_t)brut;
    // Without a valid former column only the one under the mouse changes.
    const int16_t depart = *precedente >= 0 && *precedente < sNbColonnes ? *precedente : colonne;
    const int16_t premier = depart < colonne ? depart : colonne, dernier = depart < colonne ? colonne : depart;
    PenState stylo;
    GetPenState(&stylo);
    PenNormal();
    // All columns crossed since the last step take the new value, so a fast drag leaves no gaps:
    // from 10 to 14, columns 10 to 14 are set, in either direction.
    for (int16_t i = premier; i <= dernier; i++) {
        if (c[i] == valeur)
            continue;
        // The old dot is erased by drawing it again at the same place, so it must be drawn before
        // c[i] is replaced.
        PenMode(kModeXor);
        Point2(i, c[i]);
        c[i] = valeur;
        PenMode(kModeOu);
        Point2(i, c[i]);
    }
    SetPenState(&stylo);
    *precedente = colonne;
    return true;
}

void SuitSourisCourbe(DialogPtr dialogue, int16_t item)
{
    if (item != kItemCourbe || !Colonnes())
        return;
    MarqueDialogueInstrumentModifie(dialogue);
    int16_t precedente = -1;
    GrafPtr avant;
    GetPort(&avant);
    // The mouse position and the dots both use the current port's coordinates.
    _SetPort(GetDialogPort(dialogue));
    // Runs at least once, so a short click still sets a column. Steps outside the columns keep
    // `precedente`, and coming back joins up from there.
    do {
        Point souris;
        GetMouse(&souris);
        PlaceSourisCourbe(dialogue, souris, &precedente);
    } while (BoutonEncoreEnfonce());
    _SetPort(avant);
}

void DisposeCourbe(void)
{
    if (sColonnes)
        DisposeHandleMem(sColonnes);
    // With the handle null and the count at 0, the reading, drawing and tracking functions do
    // nothing until the next installation.
    sColonnes = nullptr;
    sNbColonnes = 0;
}

// The pointer is borrowed and ends with DisposeCourbe.
const uint8_t *GetColonnesCourbe(int16_t *nbColonnes)
{
    if (nbColonnes)
        *nbColonnes = sNbColonnes;
    return Colonnes();
}
