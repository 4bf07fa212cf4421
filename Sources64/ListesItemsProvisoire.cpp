// Weak stand-ins of the dialog list kit: plain List Manager lists over a
// dialog user item, drawn with the toolbox's row colours. The in-place
// editor keeps the text as it is.
#include "ListesItemsProvisoire.h"

#include "ColorManager.h"
#include "DrawText.h"
#include "PortText.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "Shapes.h"
#include "TextState.h"

#include <cstring>

// Builds and drives one-column lists on a dialog item through the List Manager. CreeListeItem
// makes the list and hooks a drawing procedure on the item, AjouteCelluleTexte fills it,
// SelectLigneAuto and ClicListe change the selection, and DessineListe paints it. The list handle
// carries the state from one call to the next. The functions declared in the header are weak, so
// an ordinary definition linked in elsewhere takes their place.
#define PROVISOIRE __attribute__((weak))

static const int16_t kLargeurAscenseur = 16;
static const int16_t kHauteurCellule = 16;

static void DessineItemListe(DialogPtr, int16_t) {}

PROVISOIRE ListHandle CreeListeItem(DialogPtr dialogue, int16_t item, TeloDialogItemProc dessinItem,
                                    ListDefProc dessinCellule, const RGBColor *, const RGBColor *, int64_t)
{
    int16_t type = 0;
    Handle h = nullptr;
    Rect r;
    GetDItem(dialogue, item, &type, &h, &r);
    // One pixel is left free on each side and 16 more on the right for the vertical bar: an item
    // from left 10 to right 210 gives cells from 11 to 193.
    Rect vue = {(int16_t)(r.top + 1), (int16_t)(r.left + 1), (int16_t)(r.bottom - 1),
                (int16_t)(r.right - 1 - kLargeurAscenseur)};
    Rect donnees = {0, 0, 0, 1};
    ListDefSpec definition = {0, dessinCellule ? dessinCellule : telo_vectList};
    ListHandle liste = nullptr;
    if (CreateCustomList(&vue, &donnees, Point{kHauteurCellule, 0}, &definition, dialogue, false, false, false, true,
                         &liste) != 0)
        return nullptr;
    SetDItem(dialogue, item, type, (Handle)(dessinItem ? dessinItem : DessineItemListe), &r);
    return liste;
}

PROVISOIRE void DisposeListe(ListHandle *liste)
{
    if (!liste || !*liste)
        return;
    LDispose(*liste);
    *liste = nullptr;
}

PROVISOIRE void AjouteCelluleTexte(ListHandle liste, int32_t cellule, const char *texte)
{
    // Undoes the packing of CelluleListe: 0x00010005 is row 5, column 1. A half above 32767 turns
    // negative and is refused below.
    int16_t ligne = (int16_t)(cellule & 0xFFFF), colonne = (int16_t)(cellule >> 16);
    if (!liste || ligne < 0 || colonne < 0 || !texte)
        return;
    // A failed insertion ends the call, because the cell to write would not exist.
    while ((*liste)->dataBounds.bottom <= ligne)
        if (LAddRow(1, 32767, liste) < 0)
            return;
    while ((*liste)->dataBounds.right <= colonne)
        if (LAddColumn(1, 32767, liste) < 0)
            return;
    LSetCell(texte, (int16_t)strlen(texte), Cell{ligne, colonne}, liste);
}

PROVISOIRE int16_t GetLigneSelectionnee(ListHandle liste)
{
    Cell c = {0, 0};
    return liste && LGetSelect(true, &c, liste) ? c.v : -1;
}

PROVISOIRE void SelectLigneAuto(ListHandle liste, int16_t ligne)
{
    if (!liste)
        return;
    int16_t ancienne = GetLigneSelectionnee(liste);
    if (ancienne >= 0)
        LSetSelect(false, Cell{ancienne, 0}, liste);
    if (ligne >= 0) {
        LSetSelect(true, Cell{ligne, 0}, liste);
        // Has to follow the selection, since it scrolls to the first selected cell.
        LAutoScroll(liste);
    }
}

PROVISOIRE Boolean ClicListe(ListHandle liste, int16_t, Boolean, Point souris)
{
    return liste ? LClick(souris, 0, liste) : false;
}

PROVISOIRE void DessineListe(DialogPtr dialogue, ListHandle liste)
{
    if (!dialogue || !liste)
        return;
    GrafPtr sauve;
    GetPort(&sauve);
    _SetPort(&dialogue->port);
    Rect cadre = (*liste)->rView;
    // rView leaves out the scroll bar, so the rectangle is widened for the frame and the update
    // region to take it in.
    if ((*liste)->vScroll)
        cadre.right = (int16_t)(cadre.right + kLargeurAscenseur);
    if ((*liste)->frameProc)
        (*liste)->frameProc(&cadre, true);
    RgnHandle rgn = NewRgn();
    if (rgn) {
        RectRgn(rgn, &cadre);
        LUpdate(rgn, liste);
        DisposeRgn(rgn);
    }
    _SetPort(sauve);
}

PROVISOIRE void EffaceFondCellule(ListHandle liste, int32_t cellule, Boolean selectionne)
{
    if (!liste || !(*liste)->lActive)
        return;
    Cell c = {(int16_t)(cellule & 0xFFFF), (int16_t)(cellule >> 16)};
    Rect r;
    LRect(&r, c, liste);
    // Rows count from 0: unless selected, rows 0, 2 and 4 take colour 30, rows 1, 3 and 5 the
    // toolbox's even-line colour.
    if (selectionne)
        TeloSetBackColorListSelect();
    else if (c.v % 2 == 0)
        BackColor(30);
    else
        TeloSetBackColorListEvenLine();
    EraseRect(&r);
    BackColor(30);
}

PROVISOIRE void DessineTexteCellule(const char *texte, const Rect *rect)
{
    if (!texte || !rect)
        return;
    RgnHandle clip = NewRgn();
    if (clip)
        GetClip(clip);
    ClipRect(rect);
    TeloFontInfo info;
    GetFontInfo(&info);
    int hauteur = rect->bottom - rect->top;
    // Distance from the cell's bottom to the baseline that centres the text: height 16, ascent 11
    // and descent 3 give (16 - 14) / 2 + 3 = 4.
    int bas = (int)((hauteur - info.ascent - info.descent) / 2 + info.descent);
    _MoveTo((int16_t)(rect->left + 2), (int16_t)(rect->bottom - bas));
    _DrawText(texte, 0, (int16_t)strlen(texte));
    if (clip) {
        SetClip(clip);
        DisposeRgn(clip);
    }
}

PROVISOIRE void SuitSourisCouleur(const Rect *, Boolean, char *, int16_t, int16_t, Boolean, const char *, void *) {}
