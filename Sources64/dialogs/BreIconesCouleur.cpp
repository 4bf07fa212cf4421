// The colour icon chooser (see the header).
#include "BreIconesCouleur.h"

#include "BreAscenseurs.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "ColorManager.h"
#include "Controls.h"
#include "Icons.h"
#include "Memory.h"
#include "Preferences.h"
#include "QuickDraw.h"
#include "Resources.h"
#include "SDESSIN.h"
#include "SSELECT.h"
#include "Shapes.h"

#include <cstring>

namespace {

// Item numbers in the dialog resource. DialogueIconeCouleur compares the item that the modal loop
// returns with these, so they must match the order of the items in the resource.
enum { kItemAnnuler = 1, kItemGrille = 2, kItemAscenseur = 3 };
// Pixels. With icons 32 wide, a 40-pixel column step leaves 8 between neighbours, so the four
// columns start at 8, 48, 88 and 128 from the grid's left edge.
enum { kPasColonne = 40, kMargeGauche = 8, kMargeHaut = 4, kEcartLignes = 8 };

const OSType kTagListeIcones = TELO_FOURCC('T', 'i', 'c', 'o');
const ResType kTypeIconeCouleur = TELO_FOURCC('c', 'i', 'c', 'n');

// Kept in a static because the item's drawing procedure receives just the dialog and the item
// number. It is filled while DialogueIconeCouleur runs and zeroed again before it returns.
struct EtatChoixIcones {
    Handle ids;
    int32_t nombre;
    int16_t hauteur;
    ControlHandle ascenseur;
};
EtatChoixIcones sChoix;

// Rows scrolled off the top; 0 while there is no scroll bar, so the grid can be drawn before the
// control is created.
int32_t Defilement()
{
    return sChoix.ascenseur ? GetControl32BitValue(sChoix.ascenseur) : 0;
}

void DessineGrilleIcones(DialogPtr d, int16_t item)
{
    Rect g;
    GetRectItem(d, item, &g);
    GrafPtr port;
    GetPort(&port);
    RGBColor blanc = {0xFFFF, 0xFFFF, 0xFFFF};
    RGBBackColor(&blanc);
    if (Prefs.idPictFondDocument != 0)
        DessinePictureCache(Prefs.idPictFondDocument, g.left, g.top, &g);
    else
        EraseRect(&g);
    _FrameRect(&g);
    Rect interieur = g;
    InsetRect(&interieur, 1, 1);
    RgnHandle clip = SauveClipRect(&interieur);
    const int32_t s = Defilement();
    const int16_t *ids = sChoix.ids ? (const int16_t *)*sChoix.ids : nullptr;
    for (int32_t k = 4 * s; ids && k < sChoix.nombre; k++) {
        Rect cellule;
        RectCelluleIcone(&g, sChoix.hauteur, s, k, &cellule);
        CIconHandle icone = GetCIcon(ids[k]);
        if (icone) {
            PlotCIcon(&cellule, icone);
            DisposCIcon(icone);
        }
        // Disposing of the icon record does not unload the 'cicn' resource it was made from;
        // releasing it here keeps scrolling from piling up loaded icons.
        Handle ressource = GetResource(kTypeIconeCouleur, ids[k]);
        if (ressource)
            ReleaseResource(ressource);
        // The icon and resource calls may move memory, so the pointer is taken from the handle
        // again before the next turn reads it.
        ids = (const int16_t *)*sChoix.ids;
        if (cellule.top >= g.bottom)
            break;
    }
    RestaureClip(clip);
    _SetPort(port);
}

} // namespace

// Example: with hauteur 32 and defilement 1, icon 6 has rang 2, so column 2 of row 0: left is
// g->left + 88 and top is g->top + 4.
void RectCelluleIcone(const Rect *g, int16_t hauteur, int32_t defilement, int32_t k, Rect *cellule)
{
    const int32_t rang = k - kColonnesIconesCouleur * defilement;
    const int32_t c = rang % kColonnesIconesCouleur, r = rang / kColonnesIconesCouleur;
    cellule->left = (int16_t)(g->left + kMargeGauche + kPasColonne * c);
    cellule->top = (int16_t)(g->top + kMargeHaut + r * (hauteur + kEcartLignes));
    cellule->right = (int16_t)(cellule->left + kLargeurIconeCouleur);
    cellule->bottom = (int16_t)(cellule->top + hauteur);
}

// Rows are counted from the grid's top and columns from the left margin, so the gaps around an
// icon count as that icon. With hauteur 32 and defilement 1, a point 95 right and 45 down is in
// column 2 of row 1: index 2 + 2 * 4 = 10.
int32_t IndexIconeAuPoint(const Rect *g, int16_t hauteur, int32_t defilement, Point p)
{
    // Division truncates towards zero, so without this test a point just left of the first column
    // would land in column 0. The last condition prevents a division by zero.
    if (p.v < g->top || p.h < g->left + kMargeGauche || hauteur + kEcartLignes <= 0)
        return -1;
    const int32_t ligne = (p.v - g->top) / (hauteur + kEcartLignes);
    const int32_t colonne = (p.h - (g->left + kMargeGauche)) / kPasColonne;
    // Right of the fourth column is no icon either.
    if (colonne >= kColonnesIconesCouleur)
        return -1;
    return colonne + (defilement + ligne) * kColonnesIconesCouleur;
}

// Example: 10 icons take 3 rows; a grid 100 high with hauteur 32 shows 100 / 40 = 2 whole rows, so
// the maximum is 1.
int32_t MaxDefilementIcones(int32_t nombre, int16_t hauteurGrille, int16_t hauteur)
{
    const int32_t lignes = (nombre + kColonnesIconesCouleur - 1) / kColonnesIconesCouleur;
    const int32_t visibles = hauteur + kEcartLignes > 0 ? hauteurGrille / (hauteur + kEcartLignes) : 0;
    return lignes > visibles ? lignes - visibles : 0;
}

Handle ListeIconesCouleur(int16_t refFichier, int16_t premier, int16_t fin)
{
    if (premier >= fin)
        return nullptr;
    const int16_t courant = CurResFile();
    UseResFile(refFichier);
    int32_t nombre = 0;
    Handle ids = nullptr;
    for (int32_t id = premier; id < fin; id++) {
        Handle icone = Get1Resource(kTypeIconeCouleur, (int16_t)id);
        if (!icone)
            continue;
        ReleaseResource(icone);
        // Allocated at the first icon found, with room for every id left: for the range 100 to 110
        // and a first hit at 103, 7 entries.
        if (!ids)
            ids = NewHandleMem((Size)((fin - id) * (int32_t)sizeof(int16_t)), kTagListeIcones);
        if (!ids)
            break;
        ((int16_t *)*ids)[nombre++] = (int16_t)id;
    }
    UseResFile(courant);
    // The size must be trimmed exactly, since DialogueIconeCouleur derives the number of icons
    // from the handle's size.
    if (ids && nombre > 0)
        SetHandleSize(ids, (Size)(nombre * (int32_t)sizeof(int16_t)));
    return ids;
}

int16_t DialogueIconeCouleur(int16_t refFichier, int16_t idDialogue, int16_t premier, int16_t fin, int16_t hauteur)
{
    Handle ids = ListeIconesCouleur(refFichier, premier, fin);
    if (!ids)
        return -1;
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr dialogue = OuvreDialogue(idDialogue, 1, false, false, true, &contexte);
    if (!dialogue) {
        DisposeHandle(ids);
        return -1;
    }
    memset(&sChoix, 0, sizeof sChoix);
    sChoix.ids = ids;
    sChoix.nombre = (int32_t)(GetHandleSize(ids) / (Size)sizeof(int16_t));
    sChoix.hauteur = hauteur;
    SetDialogCancelItem(dialogue, kItemAnnuler);
    DefAfficheItem(dialogue, kItemGrille, (ControlUserItemProcPtr)DessineGrilleIcones);
    Rect g;
    GetRectItem(dialogue, kItemGrille, &g);
    sChoix.ascenseur = CreeControleStandard(dialogue, kItemAscenseur, 0, 0,
                                            MaxDefilementIcones(sChoix.nombre, (int16_t)(g.bottom - g.top), hauteur));
    _ShowWindow(dialogue);

    int16_t choisi = -1;
    for (;;) {
        int16_t item = 0;
        Point souris = {0, 0};
        BoucleDialogueModale(&contexte, &item, &souris, nullptr);
        if (item == kItemAnnuler || item == kItemAnnule)
            break;
        if (item == kItemGrille) {
            // The empty cells after the last icon give an index past the count; such a click is
            // ignored and the dialog stays open.
            const int32_t index = IndexIconeAuPoint(&g, hauteur, Defilement(), souris);
            if (index >= 0 && index < sChoix.nombre) {
                choisi = ((const int16_t *)*sChoix.ids)[index];
                break;
            }
        } else if (item == kItemAscenseur) {
            const int32_t avant = Defilement();
            SuitControleAction(dialogue, kItemGrille, souris);
            if (Defilement() != avant)
                DessineGrilleIcones(dialogue, kItemGrille);
        }
    }
    if (sChoix.ascenseur) {
        DisposeControl(sChoix.ascenseur);
        sChoix.ascenseur = nullptr;
    }
    FermeDialogue(&contexte);
    // Freed after the dialog is closed, because the grid's drawing procedure reads this list.
    DisposeHandle(sChoix.ids);
    memset(&sChoix, 0, sizeof sChoix);
    return choisi;
}
