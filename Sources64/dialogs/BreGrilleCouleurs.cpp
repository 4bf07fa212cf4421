// The colour grid pop-up and the colour buttons; see the header. The grid
// is a borderless window of the modal class (in front of the palettes) that
// lives for one call; the note-colour table is built once and never freed.
#include "BreGrilleCouleurs.h"

#include "BreSouris.h"
#include "BreAlertes.h"
#include "BreHorloge.h"
#include "BreItems.h"
#include "BreRessources.h"
#include "EcransFenetres.h"

#include "ColorPicker.h"
#include "CompatAccessors.h"
#include "CursorMouse.h"
#include "Events.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "QuickDraw.h"
#include "Shapes.h"
#include "StoredRecords.h"
#include "Windows.h"

#include <cstdio>

namespace {

const int16_t kPaletteNotes = 129;
const OSType kTagTablePalette = TELO_FOURCC('T', '1', '2', '5');

// 32 cells a row: the standard grid is 32 x 8 cells of 10 pixels, the
// palette's grid one row of 20-pixel cells.
const int16_t kColonnes = 32;
const int16_t kCaseStandard = 10;
const int16_t kCasePalette = 20;
const int16_t kNombreStandard = 256;

// Window definition of a plain box without a frame.
const int16_t kDefinitionSansCadre = 2;
// Pen mode that inverts what it covers.
const int16_t kModePatXor = 10;
const int16_t kNoir = 33;

// Application strings of the colour picker on a colour button: its title,
// the "no colour" button and the OK button.
const int16_t kChaineTitreCouleur = 524;
const int16_t kChaineSansCouleur = 525;
const int16_t kChaineOKCouleur = 249;

int16_t *sTable;
int16_t sNombreTable;

// The standard index a cell stands for; -1 for cell 0 (no colour).
int16_t CouleurCase(int16_t mode, int16_t cellule)
{
    if (cellule == 0)
        return -1;
    if (mode == kGrilleStandard256)
        return cellule;
    return cellule < sNombreTable ? sTable[cellule] : -1;
}

Rect RectCase(const GeometrieGrille *g, int16_t cellule)
{
    const int16_t h = (int16_t)((cellule % g->colonnes) * g->taille);
    const int16_t v = (int16_t)((cellule / g->colonnes) * g->taille);
    return Rect{v, h, (int16_t)(v + g->taille), (int16_t)(h + g->taille)};
}

void DessineCases(const GeometrieGrille *g, int16_t mode, int16_t courant)
{
    RGBColor fondAvant;
    GetBackColor(&fondAvant);
    for (int16_t c = 0; c < g->nombre; c++) {
        const Rect r = RectCase(g, c);
        if (c == 0) {
            // Black on white, whatever the window's background.
            const RGBColor blanc = {0xFFFF, 0xFFFF, 0xFFFF};
            ForeColor(kNoir);
            RGBBackColor(&blanc);
            _FillRect(&r, &qd.gray);
        } else {
            RGBColor rgb;
            CvtIndexEnRGB(CouleurCase(mode, c), &rgb);
            RGBBackColor(&rgb);
            EraseRect(&r);
        }
    }
    RGBBackColor(&fondAvant);
    ForeColor(kNoir);
    for (int16_t c = 0; c < g->nombre; c++)
        if (CouleurCase(mode, c) == courant) {
            const Rect r = RectCase(g, c);
            _FrameRect(&r);
        }
}

void InverseCadreCase(const GeometrieGrille *g, int16_t cellule)
{
    if (cellule < 0)
        return;
    const Rect r = RectCase(g, cellule);
    _FrameRect(&r);
}

} // namespace

void ChargeTableCouleursPalette(void)
{
    if (sTable)
        return;
    Handle palette = GetNewPalette(kPaletteNotes);
    if (!palette || !*palette) {
        Collapse("RSRC Palette not found");
        return;
    }
    const int16_t n = ((const Palette *)*palette)->pmEntries;
    if (n > 1) {
        sTable = (int16_t *)NewPtrMem((Size)(n - 1) * (Size)sizeof(int16_t), kTagTablePalette);
        if (sTable) {
            for (int16_t i = 0; i < n - 1; i++) {
                RGBColor rgb;
                GetEntryColor(palette, (int16_t)(i + 1), &rgb);
                sTable[i] = CvtRGBEnIndexProche(&rgb);
            }
            sNombreTable = (int16_t)(n - 1);
        }
    }
    DisposeHandleMem(palette);
}

const int16_t *GetTableCouleursPalette(int16_t *nombre)
{
    if (nombre)
        *nombre = sTable ? sNombreTable : 0;
    return sTable;
}

GeometrieGrille GeometrieGrilleCouleurs(int16_t mode, int16_t nombrePalette)
{
    if (mode == kGrilleStandard256)
        return GeometrieGrille{kCaseStandard, kNombreStandard, kColonnes};
    // One row whatever the palette's size: the window is as wide as its
    // cells.
    const int16_t n = nombrePalette > 0 ? nombrePalette : 0;
    return GeometrieGrille{kCasePalette, n, (int16_t)(n > 0 ? n : 1)};
}

void PlaceGrilleCouleurs(const GeometrieGrille *g, int16_t mode, int16_t courant, Point souris, const Rect *ecran,
                         Rect *fenetre)
{
    const int16_t rangees = (int16_t)((g->nombre + g->colonnes - 1) / g->colonnes);
    Rect r = {souris.v, souris.h, (int16_t)(souris.v + rangees * g->taille),
              (int16_t)(souris.h + g->colonnes * g->taille)};
    if (mode == kGrilleStandard256) {
        // The current colour under the mouse; C's division keeps the sign
        // of the index, so -1 (no colour) moves the grid right, not up.
        _OffsetRect(&r, (int16_t)(-(courant % kColonnes) * kCaseStandard),
                    (int16_t)(-(courant / kColonnes) * kCaseStandard));
    }
    if (ecran) {
        if (r.right > ecran->right)
            _OffsetRect(&r, (int16_t)(ecran->right - r.right), 0);
        if (r.left < ecran->left)
            _OffsetRect(&r, (int16_t)(ecran->left - r.left), 0);
        if (r.bottom > ecran->bottom)
            _OffsetRect(&r, 0, (int16_t)(ecran->bottom - r.bottom));
        if (r.top < ecran->top)
            _OffsetRect(&r, 0, (int16_t)(ecran->top - r.top));
    }
    *fenetre = r;
}

int16_t CaseGrilleCouleurs(const GeometrieGrille *g, const Rect *fenetre, Point local)
{
    const int16_t largeur = (int16_t)(fenetre->right - fenetre->left);
    const int16_t hauteur = (int16_t)(fenetre->bottom - fenetre->top);
    if (local.h < 0 || local.v < 0 || local.h >= largeur || local.v >= hauteur || g->taille <= 0)
        return -1;
    const int16_t cellule = (int16_t)((local.v / g->taille) * g->colonnes + local.h / g->taille);
    return cellule < g->nombre && cellule < kNombreStandard ? cellule : -1;
}

Boolean SuitSourisCadreGris(int16_t mode, int16_t *couleur)
{
    if (!couleur)
        return false;
    if (mode != kGrilleStandard256) {
        ChargeTableCouleursPalette();
        if (sNombreTable < 1)
            return false;
    }
    const Boolean enfonce = Button();
    Point souris;
    TeloGetMouseGlobal(&souris);

    const GeometrieGrille g = GeometrieGrilleCouleurs(mode, sNombreTable);
    Rect fenetre;
    PlaceGrilleCouleurs(&g, mode, *couleur, souris, nullptr, &fenetre);
    Rect ecran;
    GetRectEcranDeRect(&fenetre, &ecran);
    PlaceGrilleCouleurs(&g, mode, *couleur, souris, &ecran, &fenetre);

    GrafPtr avant = nullptr;
    GetPort(&avant);
    WindowPtr w = CarboniseCreateNewWindow(&fenetre, true, kDefinitionSansCadre, kModalWindowClass);
    if (!w)
        return false;
    _ShowWindow(w);
    _SetPort(GetWindowPort(w));
    PenNormal();
    DessineCases(&g, mode, *couleur);

    PenMode(kModePatXor);
    PenSize(1, 1);
    int16_t choisie = -1;
    if (Button() == enfonce) {
        int16_t sous = -1;
        for (;;) {
            Point p;
            GetMouse(&p);
            const int16_t cellule = CaseGrilleCouleurs(&g, &fenetre, p);
            if (Button() != enfonce) {
                choisie = cellule;
                break;
            }
            if (cellule != sous) {
                InverseCadreCase(&g, sous);
                InverseCadreCase(&g, cellule);
                sous = cellule;
                TacheLectureIdle();
            }
            AttendPasSouris();
        }
    }
    PenNormal();
    DisposeWindow(w);
    _SetPort(avant);
    // The press or release that ended the grid belongs to it, not to the
    // window under it.
    FlushEvents(mDownMask | mUpMask, 0);

    if (choisie < 0)
        return false;
    if (mode == kGrilleStandard256)
        *couleur = choisie;
    else
        *couleur = choisie == 0 ? 0 : sTable[choisie];
    return true;
}

Boolean ChoisitCouleurGrilleRGB(RGBColor *couleur, Boolean *isNone)
{
    if (!couleur)
        return false;
    int16_t index = CvtRGBEnIndex(couleur);
    if (!SuitSourisCadreGris(kGrilleStandard256, &index))
        return false;
    if (isNone)
        *isNone = index == 0;
    CvtIndexEnRGB(index, couleur);
    return true;
}

Boolean ChoisitCouleurGrilleNombre(uint32_t *nombre)
{
    if (!nombre)
        return false;
    RGBColor rgb;
    CvtColorNumberToRGB(*nombre, &rgb);
    if (!ChoisitCouleurGrilleRGB(&rgb, nullptr))
        return false;
    *nombre = CvtRGBToColorNumber(&rgb);
    return true;
}

void DessineItemCouleurRGB(DialogPtr dialogue, int16_t item, const RGBColor *couleur)
{
    if (!dialogue || !couleur)
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(dialogue));
    Rect r;
    GetRectItem(dialogue, item, &r);
    RGBColor encre;
    GetForeColor(&encre);
    PenState plume;
    GetPenState(&plume);
    PenNormal();
    RGBForeColor(couleur);
    _FillRect(&r, &qd.black);
    DessineCadreGrave(&r);
    SetPenState(&plume);
    RGBForeColor(&encre);
    _SetPort(avant);
}

int16_t ChoisitCouleurSansTitre(RGBColor *couleur)
{
    return TeloPickColor(nullptr, "", "", "", nullptr, nullptr, 0, couleur);
}

Boolean ChoisitCouleurItem(WindowPtr parent, CouleurItem *couleur)
{
    (void)parent;
    if (!couleur)
        return false;
    // Each lookup overwrites the shared buffer: copy the texts first.
    char titre[256], sansCouleur[256], ok[256];
    snprintf(titre, sizeof titre, "%s", GetChaineApp(kChaineTitreCouleur));
    snprintf(sansCouleur, sizeof sansCouleur, "%s", GetChaineApp(kChaineSansCouleur));
    snprintf(ok, sizeof ok, "%s", GetChaineApp(kChaineOKCouleur));
    Point souris;
    TeloGetMouseGlobal(&souris);
    RGBColor rgb = couleur->rgb;
    const int16_t reponse = TeloPickColor(&souris, titre, ok, "", sansCouleur, nullptr, 0, &rgb);
    // Cancel keeps the button as it was; "no colour" clears it.
    if (reponse <= 0)
        return false;
    couleur->utilisee = reponse == 1;
    couleur->rgb = reponse == 1 ? rgb : RGBColor{0, 0, 0};
    return true;
}
