// The small icon editor. The working copy holds indexes of the standard
// 256-colour table, not of the caller's palette: the caller's colours are
// matched to their nearest standard colour when the dialog opens, and on OK
// every index the picture uses gets its standard colour in the caller's
// palette, so that what was shown is what is kept.
#include "BreEditeurIcone.h"

#include "BreClavierEtat.h"
#include "BreCurseurs.h"
#include "BreDialogue.h"
#include "BreGrilleCouleurs.h"
#include "BreItems.h"
#include "BreSouris.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "FichiersImages.h"
#include "SGRAPHIX.h"
#include "SGRAPHIXDessin.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "DrawPicture.h"
#include "Offscreen.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "SDESSIN.h"
#include "SIMAGES.h"
#include "Shapes.h"
#include "SkinBrushes.h"
#include "TimeManager.h"

#include <cstring>

namespace {

const OSType kTagIcone = TELO_FOURCC('i', 'c', 'o', 'e');
const int16_t kCurseurHorsGrille = 40, kCurseurPipette = 50, kCurseurPinceau = 8;
// Classic QuickDraw colour numbers passed to ForeColor for a swatch's frame: 33 is black, for the
// selected swatch, and 30 is white, for the others.
const int16_t kNoirCadre = 33, kBlancCadre = 30;
// Ticks between two steps of the held shift button.
const uint32_t kDelaiDecalage = 5;

// State of one editing session. pixels holds one byte per cell, row after row, so cell (x, y) is
// at y * largeur + x. palette gives the display colour of each standard index as red, green, blue
// and an in-use byte. couleur is the index being painted with and stays within 0..255.
struct EtatEditeurIcone {
    int16_t largeur, hauteur;
    uint8_t *pixels;
    uint8_t palette[256][4];
    int16_t couleur;
};

// Points at the local state of EditeIconeIndexee while its dialog runs, and is null otherwise. The
// item drawing procedures receive just a dialog and an item number, so this is how they reach the
// picture. A non-null value also makes a second, nested session refuse to start.
EtatEditeurIcone *sEtat = nullptr;

Rect RectDe(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    return r;
}

// Colour index 0 is shown as colour 255 of the standard table.
int16_t IndexMontre(int16_t n) { return n == 0 ? (int16_t)255 : n; }

// Goes through CvtIndexEnRGBBrut, the same conversion that fills the display palette and the
// colours written back on OK, so a grid cell agrees with both. The foreground colour belongs to
// the port, hence the return to black for whatever draws next.
void PeintIndexBrut(const Rect *r, int16_t n)
{
    RGBColor c;
    CvtIndexEnRGBBrut(IndexMontre(n), &c);
    RGBForeColor(&c);
    PaintRect(r);
    ForeColor(kTeloBlackColor);
}

// Same as PeintIndexBrut but through CvtIndexEnRGB; the palette swatches and the current colour
// box use this one.
void PeintIndex(const Rect *r, int16_t n)
{
    RGBColor c;
    CvtIndexEnRGB(IndexMontre(n), &c);
    RGBForeColor(&c);
    PaintRect(r);
    ForeColor(kTeloBlackColor);
}

// Cells are spaced by kPasGrilleIcone and painted kCoteCaseIcone wide. The braces follow the Rect
// field order: top, left, bottom, right.
Rect CaseGrille(const Rect &grille, int16_t x, int16_t y)
{
    const int16_t g = (int16_t)(grille.left + kPasGrilleIcone * x), h = (int16_t)(grille.top + kPasGrilleIcone * y);
    return Rect{h, g, (int16_t)(h + kCoteCaseIcone), (int16_t)(g + kCoteCaseIcone)};
}

void RedessineGrilleEtApercu(DialogPtr d)
{
    DessineGrilleIcone(d, kItemIconeGrille);
    DessineApercuIcone(d, kItemIconeApercu);
}

// Out-of-range values and the colour already current are ignored. The old swatch is redrawn first,
// while its index is still in the state, and the new one last so that its black frame lies over
// its neighbours' white ones.
void ChangeCouleurCourante(DialogPtr d, int16_t couleur)
{
    if (!sEtat || couleur < 0 || couleur > 255 || couleur == sEtat->couleur)
        return;
    DessineCaseCouleurIcone(d, sEtat->couleur, false);
    sEtat->couleur = couleur;
    DessineCaseCouleurIcone(d, couleur, true);
    DessineCouleurCouranteIcone(d, kItemIconeCouleur);
}

// The grid: paints (or, with Command, picks) the cells passed over while
// the button stays down; the cell handled last is not handled again.
void ClicGrille(DialogPtr d, Point pt)
{
    const Rect grille = RectDe(d, kItemIconeGrille);
    int16_t dernierX = -1, dernierY = -1;
    for (;;) {
        // Offsets are kept as int and measured from the grid's corner. For dx = -1 the formula
        // gives -1 - 0 = -1, a column that the test below rejects; a plain division would give 0
        // and paint the first column from outside the grid.
        const int dx = pt.h - grille.left, dy = pt.v - grille.top;
        // floor division: points left of or above the grid give -1 and less.
        const int16_t x = (int16_t)(dx >= 0 ? dx / kPasGrilleIcone : -1 - (-dx - 1) / kPasGrilleIcone);
        const int16_t y = (int16_t)(dy >= 0 ? dy / kPasGrilleIcone : -1 - (-dy - 1) / kPasGrilleIcone);
        // Remembering the last cell avoids repainting it on each pass while the pointer rests
        // there. Coming back to it after another cell handles it again.
        if (x >= 0 && x < sEtat->largeur && y >= 0 && y < sEtat->hauteur && (x != dernierX || y != dernierY)) {
            dernierX = x;
            dernierY = y;
            uint8_t *p = sEtat->pixels + (size_t)y * sEtat->largeur + x;
            // Command is read for each cell, so one drag can switch between picking and painting.
            if (IsCommandKeyDown()) {
                ChangeCouleurCourante(d, *p);
            } else {
                *p = (uint8_t)sEtat->couleur;
                // Just the changed cell is repainted in the grid, whereas the preview is redrawn
                // whole.
                const Rect c = CaseGrille(grille, x, y);
                PeintIndexBrut(&c, sEtat->couleur);
                DessineApercuIcone(d, kItemIconeApercu);
            }
        }
        // Tested after the cell has been handled, so a click released at once still paints or
        // picks.
        if (!BoutonEncoreEnfonce())
            break;
        GetMouse(&pt);
    }
}

// Shifts the picture at once, then again about every kDelaiDecalage ticks while the button is
// held. The pointer is read again before each repeat, so dragging across the button changes the
// direction.
void ClicDecale(DialogPtr d, Point pt)
{
    const Rect r = RectDe(d, kItemIconeDecale);
    for (;;) {
        const uint32_t debut = TickCount();
        // Cuts the button into three columns and, on the next line, three rows. Horizontally,
        // offsets up to 11 give -1, 12 to 20 give 0 and 21 or more give 1. A corner therefore
        // shifts both ways at once, and the centre gives 0, 0, which moves nothing.
        const int16_t dh = pt.h <= r.left + 11 ? -1 : pt.h > r.left + 20 ? 1 : 0;
        const int16_t dv = pt.v <= r.top + 11 ? -1 : pt.v > r.top + 20 ? 1 : 0;
        DecaleIcone(sEtat->pixels, sEtat->largeur, sEtat->hauteur, dh, dv);
        DessineGrilleIcone(d, kItemIconeGrille);
        if (!BoutonEncoreEnfonce())
            break;
        // The delay counts from before the shift and the redraw, so drawing time is part of it.
        // Releasing the button ends the wait early.
        while (TickCount() < debut + kDelaiDecalage && BoutonEncoreEnfonce()) {
        }
        if (!BoutonEncoreEnfonce())
            break;
        GetMouse(&pt);
    }
    // The preview is left alone during the repeats and catches up here, once the button is up.
    DessineApercuIcone(d, kItemIconeApercu);
}

// A picture file drawn into an 8-bit offscreen of the image's size; every
// pixel takes the standard index nearest to the offscreen's colour there.
Boolean ImporteIcone()
{
    ObjetGraphique image;
    memset(&image, 0, sizeof image);
    if (!ChoisitFichierImage(&image))
        return false;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    GrafPtr off = CreeOffscreenProfondeur(sEtat->largeur, sEtat->hauteur, 8);
    if (!off) {
        LibereDonneesGraphique(&image);
        return false;
    }
    // Drawing goes to the offscreen from here until the caller's port is put back, before the
    // pixels are read.
    _SetPort(off);
    const Rect r = {0, 0, sEtat->hauteur, sEtat->largeur};
    // The offscreen starts white, so parts the image does not cover are imported as white.
    ForeColor(kTeloBlackColor);
    BackColor(kTeloWhiteColor);
    EraseRect(&r);
    // Dithering is switched on for this one drawing and off straight after, so that later drawing
    // is not affected.
    TeloSetDithering(1);
    DessineGraphique(&r, &image);
    TeloSetDithering(0);
    _SetPort(avant);
    int16_t table[256];
    // The nearest-colour search is done once for each of the 256 indexes; an 8-bit pixel then
    // costs a single table read.
    for (int32_t k = 0; k < 256; k++) {
        RGBColor c;
        Index2Color(k, &c);
        table[k] = CvtRGBEnIndexProche(&c);
    }
    uint32_t ligne = 0;
    uint16_t profondeur = 0;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(off, nullptr, &ligne, &profondeur);
    if (base)
        for (int16_t y = 0; y < sEtat->hauteur; y++)
            for (int16_t x = 0; x < sEtat->largeur; x++) {
                // Rows are stepped by the offscreen's own row length, which may be larger than the
                // width in pixels; the working copy has no such padding.
                const uint8_t *q = base + (size_t)y * ligne;
                int16_t n;
                if (profondeur == 8) {
                    n = table[q[x]];
                } else {
                    // A deeper offscreen: blue, green, red, alpha per pixel.
                    const uint8_t *b = q + (size_t)x * 4;
                    // Multiplying by 257 spreads a byte over the full 16-bit range: 255 becomes
                    // 65535 and 128 becomes 32896. The bytes are taken in reverse because RGBColor
                    // starts with red.
                    const RGBColor c = {(uint16_t)(b[2] * 257), (uint16_t)(b[1] * 257), (uint16_t)(b[0] * 257)};
                    n = CvtRGBEnIndexProche(&c);
                }
                sEtat->pixels[(size_t)y * sEtat->largeur + x] = (uint8_t)n;
            }
    // Freed after the copy, since base points into the offscreen's pixels.
    LibereOffscreen(&off);
    LibereOffscreenGraphique(&image);
    LibereDonneesGraphique(&image);
    // Without access to the pixels the working copy is unchanged, and false tells the caller that
    // nothing needs redrawing.
    return base != nullptr;
}

void PlaceCurseur(DialogPtr d, Point pt)
{
    const Rect g = RectDe(d, kItemIconeGrille);
    if (!_PtInRect(pt, &g))
        SetCurseur(kCurseurHorsGrille);
    else
        SetCurseur(IsCommandKeyDown() ? kCurseurPipette : kCurseurPinceau);
}

} // namespace

// A null buffer or a size below 1 does nothing.
void RemplitIcone(uint8_t *pixels, int16_t largeur, int16_t hauteur, uint8_t couleur)
{
    if (pixels && largeur > 0 && hauteur > 0)
        memset(pixels, couleur, (size_t)largeur * hauteur);
}

void MiroirGaucheDroiteIcone(uint8_t *pixels, int16_t largeur, int16_t hauteur)
{
    if (!pixels || largeur < 2)
        return;
    for (int16_t y = 0; y < hauteur; y++) {
        uint8_t *ligne = pixels + (size_t)y * largeur;
        // Stops at the middle, as going on would swap the pairs back. With a width of 5, columns 0
        // and 1 trade places with 4 and 3, and column 2 stays.
        for (int16_t x = 0; x < largeur / 2; x++) {
            const uint8_t t = ligne[x];
            ligne[x] = ligne[largeur - 1 - x];
            ligne[largeur - 1 - x] = t;
        }
    }
}

void MiroirHautBasIcone(uint8_t *pixels, int16_t largeur, int16_t hauteur)
{
    if (!pixels || hauteur < 2 || largeur < 1)
        return;
    // Swaps whole rows from the outside inwards; with an odd height the middle row stays where it
    // is.
    for (int16_t y = 0; y < hauteur / 2; y++) {
        uint8_t *a = pixels + (size_t)y * largeur, *b = pixels + (size_t)(hauteur - 1 - y) * largeur;
        for (int16_t x = 0; x < largeur; x++) {
            const uint8_t t = a[x];
            a[x] = b[x];
            b[x] = t;
        }
    }
}

// Rotates the picture by one cell, so nothing is lost: what leaves one edge comes back at the
// opposite one. Only the signs of dh and dv count, negative meaning left or up. A row 1 2 3 with
// dh = -1 becomes 2 3 1.
void DecaleIcone(uint8_t *pixels, int16_t largeur, int16_t hauteur, int16_t dh, int16_t dv)
{
    if (!pixels || largeur < 1 || hauteur < 1)
        return;
    if (dh)
        for (int16_t y = 0; y < hauteur; y++) {
            uint8_t *l = pixels + (size_t)y * largeur;
            if (dh < 0) {
                const uint8_t premier = l[0];
                // Source and destination overlap, which memmove allows and memcpy does not.
                memmove(l, l + 1, (size_t)largeur - 1);
                l[largeur - 1] = premier;
            } else {
                const uint8_t dernier = l[largeur - 1];
                memmove(l + 1, l, (size_t)largeur - 1);
                l[0] = dernier;
            }
        }
    if (dv && hauteur > 1) {
        // Holds the row that wraps around. A width is an int16_t, at most 32767, so one row fits.
        uint8_t ligne[32768];
        if ((size_t)largeur > sizeof ligne)
            return;
        const size_t n = (size_t)largeur, reste = n * (size_t)(hauteur - 1);
        // Upwards, the top row is saved, the others move up by one and the saved row becomes the
        // last. The other branch does the reverse with the bottom row.
        if (dv < 0) {
            memcpy(ligne, pixels, n);
            memmove(pixels, pixels + n, reste);
            memcpy(pixels + reste, ligne, n);
        } else {
            memcpy(ligne, pixels + reste, n);
            memmove(pixels + n, pixels, reste);
            memcpy(pixels, ligne, n);
        }
    }
}

// Turns a point into a colour index of the 8-column palette, or 256 when it falls on none. Column
// 3 of row 2 gives 3 + 8 * 2 = 19; row 32 and beyond exceed 255 and give 256.
int16_t IndexPaletteIcone(const Rect *item, Point pt)
{
    // Integer division truncating toward zero: the 3-pixel margin counts
    // as the first column or row.
    const int colonne = (pt.h - item->left - 3) / kPasGrilleIcone, rang = (pt.v - item->top - 3) / kPasGrilleIcone;
    if (colonne < 0 || colonne > 7 || rang < 0)
        return 256;
    const int n = colonne + 8 * rang;
    return (int16_t)(n > 255 ? 256 : n);
}

void DessineGrilleIcone(DialogPtr d, int16_t item)
{
    if (!sEtat)
        return;
    Rect r = RectDe(d, item);
    const Rect item0 = r;
    // The black frame lies one pixel outside the item, so it takes no room from the cells. The
    // rectangle then returns to the item's size for the grey ground, over which the cells are
    // painted.
    InsetRect(&r, -1, -1);
    ForeColor(kTeloBlackColor);
    _FrameRect(&r);
    InsetRect(&r, 1, 1);
    const RGBColor gris = {50000, 50000, 50000};
    RGBForeColor(&gris);
    PaintRect(&r);
    for (int16_t y = 0; y < sEtat->hauteur; y++)
        for (int16_t x = 0; x < sEtat->largeur; x++) {
            const Rect c = CaseGrille(item0, x, y);
            PeintIndexBrut(&c, sEtat->pixels[(size_t)y * sEtat->largeur + x]);
        }
}

// An index outside 0..255 draws nothing; DessinePaletteIcone relies on this when it passes -1.
void DessineCaseCouleurIcone(DialogPtr d, int16_t index, Boolean selectionnee)
{
    if (index < 0 || index > 255)
        return;
    const Rect p = RectDe(d, kItemIconePalette);
    // The inverse of IndexPaletteIcone, with the same pitch and 3-pixel margin, so both must
    // change together. Index 19 lands in column 3, row 2. The swatch is 8 pixels square, frame
    // included.
    const int16_t g = (int16_t)(p.left + kPasGrilleIcone * (index % 8) + 3);
    const int16_t h = (int16_t)(p.top + kPasGrilleIcone * (index / 8) + 3);
    Rect c = {h, g, (int16_t)(h + 8), (int16_t)(g + 8)};
    ForeColor(selectionnee ? kNoirCadre : kBlancCadre);
    _FrameRect(&c);
    InsetRect(&c, 1, 1);
    PeintIndex(&c, index);
    ForeColor(kTeloBlackColor);
    BackColor(GetCouleurFondStd());
}

void DessinePaletteIcone(DialogPtr d, int16_t item)
{
    Rect r = RectDe(d, item);
    ForeColor(kTeloBlackColor);
    _FrameRect(&r);
    InsetRect(&r, 1, 1);
    ForeColor(kTeloWhiteColor);
    PaintRect(&r);
    ForeColor(kTeloBlackColor);
    // With no session open, -1 matches no swatch, so all are drawn unselected.
    const int16_t courante = sEtat ? sEtat->couleur : (int16_t)-1;
    for (int16_t k = 0; k < 256; k++)
        if (k != courante)
            DessineCaseCouleurIcone(d, k, false);
    // The current swatch last: its black frame over its neighbours'.
    DessineCaseCouleurIcone(d, courante, true);
}

void DessineCouleurCouranteIcone(DialogPtr d, int16_t item)
{
    Rect r = RectDe(d, item);
    ForeColor(kTeloBlackColor);
    _FrameRect(&r);
    InsetRect(&r, 1, 1);
    ForeColor(kTeloWhiteColor);
    PaintRect(&r);
    InsetRect(&r, 2, 2);
    if (sEtat)
        PeintIndex(&r, sEtat->couleur);
}

void DessineApercuIcone(DialogPtr d, int16_t item)
{
    if (!sEtat)
        return;
    Rect r = RectDe(d, item);
    ForeColor(kTeloWhiteColor);
    PaintRect(&r);
    // The image at actual size through the display palette (the standard
    // colours, 0 shown as 255).
    for (int16_t y = 0; y < sEtat->hauteur; y++)
        for (int16_t x = 0; x < sEtat->largeur; x++) {
            // The working copy holds standard indexes, so the lookup goes through the session's
            // display palette and not the caller's.
            const uint8_t *e = sEtat->palette[sEtat->pixels[(size_t)y * sEtat->largeur + x]];
            const RGBColor c = {(uint16_t)(e[0] * 257), (uint16_t)(e[1] * 257), (uint16_t)(e[2] * 257)};
            RGBForeColor(&c);
            const Rect p = {(int16_t)(r.top + y), (int16_t)(r.left + x), (int16_t)(r.top + y + 1),
                            (int16_t)(r.left + x + 1)};
            PaintRect(&p);
        }
    // The frame comes last and one pixel outside the item, leaving the whole item to the image.
    ForeColor(kTeloBlackColor);
    InsetRect(&r, -1, -1);
    _FrameRect(&r);
}

void DessineBoutonOutilIcone(DialogPtr d, int16_t item)
{
    if (item < kItemIconeRemplit || item > kItemIconeImporte)
        return;
    const Rect r = RectDe(d, item);
    // Icon numbers follow item numbers: the fill button takes kIconeOutilsIcone, the next item the
    // number after it. The tool items and their icons must therefore stay in the same order.
    DessineIcone32((int16_t)(kIconeOutilsIcone + item - kItemIconeRemplit), r.left, r.top);
}

// Runs the modal editor on the caller's picture. pixels has one index per cell; palette has 256
// entries of four bytes, the fourth non-zero when the entry is in use. Both are written on OK
// alone. False means cancelled, bad arguments, a session already open, or no memory or dialog.
Boolean EditeIconeIndexee(int16_t dialogue, int16_t largeur, int16_t hauteur, uint8_t *palette, uint8_t *pixels)
{
    if (!palette || !pixels || largeur < 1 || hauteur < 1 || sEtat)
        return false;
    const size_t taille = (size_t)largeur * hauteur;
    EtatEditeurIcone etat;
    memset(&etat, 0, sizeof etat);
    etat.largeur = largeur;
    etat.hauteur = hauteur;
    // Editing happens on this copy, so Cancel has nothing to undo in the caller's buffers.
    etat.pixels = (uint8_t *)NewPtrMemClear((Size)taille, kTagIcone);
    if (!etat.pixels)
        return false;
    memcpy(etat.pixels, pixels, taille);

    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(dialogue, 2, false, false, true, &contexte);
    if (!d) {
        DisposePtrMem((Ptr)etat.pixels);
        return false;
    }
    SetDialogCancelItem(d, kItemIconeAnnule);

    // Used entries go to their nearest standard colour; an index whose
    // entry is not in use keeps its number, shown as that standard colour.
    uint8_t m[256];
    for (int16_t i = 0; i < 256; i++) {
        m[i] = (uint8_t)i;
        const uint8_t *e = palette + 4 * i;
        if (e[3]) {
            const RGBColor c = {(uint16_t)(e[0] * 256), (uint16_t)(e[1] * 256), (uint16_t)(e[2] * 256)};
            m[i] = (uint8_t)CvtRGBEnIndexProche(&c);
            // White is standard 0 as well as 255: with index 0 the
            // transparent colour, a white entry takes 255 so that it does
            // not vanish into the background.
            if (m[i] == 0 && palette[3] == 0)
                m[i] = 255;
        }
        // Unlike m, this table is indexed by standard colour: entry i is how standard colour i
        // looks, with entry 0 showing colour 255. The shift keeps the high byte of each 16-bit
        // component.
        RGBColor s;
        CvtIndexEnRGBBrut(IndexMontre(i), &s);
        etat.palette[i][0] = (uint8_t)(s.red >> 8);
        etat.palette[i][1] = (uint8_t)(s.green >> 8);
        etat.palette[i][2] = (uint8_t)(s.blue >> 8);
        etat.palette[i][3] = 1;
    }
    for (size_t k = 0; k < taille; k++)
        etat.pixels[k] = m[etat.pixels[k]];
    etat.couleur = 1;
    // Set before the drawing procedures are installed, because they draw the picture and the
    // current colour from it. It points at a local variable, so it must be cleared before
    // returning.
    sEtat = &etat;

    DefAfficheItem(d, kItemIconeGrille, (ControlUserItemProcPtr)DessineGrilleIcone);
    DefAfficheItem(d, kItemIconePalette, (ControlUserItemProcPtr)DessinePaletteIcone);
    DefAfficheItem(d, kItemIconeCouleur, (ControlUserItemProcPtr)DessineCouleurCouranteIcone);
    DefAfficheItem(d, kItemIconeApercu, (ControlUserItemProcPtr)DessineApercuIcone);
    for (int16_t i = kItemIconeRemplit; i <= kItemIconeImporte; i++)
        DefAfficheItem(d, i, (ControlUserItemProcPtr)DessineBoutonOutilIcone);

    int16_t item = 0;
    for (;;) {
        Point souris = {0, 0};
        BoucleDialogueModale(&contexte, &item, &souris, nullptr);
        if (item == kItemIconeOK || item == kItemIconeAnnule)
            break;
        PlaceCurseur(d, souris);
        switch (item) {
        case kItemIconeGrille:
            ClicGrille(d, souris);
            break;
        case kItemIconePalette: {
            const Rect r = RectDe(d, kItemIconePalette);
            const int16_t n = IndexPaletteIcone(&r, souris);
            if (n < 256)
                ChangeCouleurCourante(d, n);
            break;
        }
        case kItemIconeCouleur: {
            // Done by hand rather than through ChangeCouleurCourante: the swatch is deselected
            // before the picker runs, then whichever colour is current afterwards is selected. A
            // refused or out-of-range choice thus gets its old mark back.
            DessineCaseCouleurIcone(d, etat.couleur, false);
            int16_t couleur = etat.couleur;
            if (SuitSourisCadreGris(128, &couleur) && couleur >= 0 && couleur <= 255)
                etat.couleur = couleur;
            DessineCaseCouleurIcone(d, etat.couleur, true);
            DessineCouleurCouranteIcone(d, kItemIconeCouleur);
            break;
        }
        case kItemIconeRemplit:
            RemplitIcone(etat.pixels, largeur, hauteur, (uint8_t)etat.couleur);
            RedessineGrilleEtApercu(d);
            break;
        case kItemIconeMiroirH:
            MiroirGaucheDroiteIcone(etat.pixels, largeur, hauteur);
            RedessineGrilleEtApercu(d);
            break;
        case kItemIconeMiroirV:
            MiroirHautBasIcone(etat.pixels, largeur, hauteur);
            RedessineGrilleEtApercu(d);
            break;
        case kItemIconeDecale:
            ClicDecale(d, souris);
            break;
        case kItemIconeImporte:
            // A cancelled or failed import left the working copy as it was, so nothing is redrawn.
            if (ImporteIcone())
                RedessineGrilleEtApercu(d);
            break;
        default:
            break;
        }
    }
    const Boolean confirme = item == kItemIconeOK;
    if (confirme) {
        // Index 0 with its entry not in use is the picture's transparent
        // colour (the stage shows through a singer's background): it stays
        // transparent, painted or not, and is never given an opaque colour.
        const Boolean transparent = palette[3] == 0;
        // Every index the picture uses takes the standard colour it was
        // shown in (0 as 255) in the caller's palette, an entry already in
        // use included: keeping a used entry would give the new index the
        // old colour (entry 0 black, white matched to 0, white turned black).
        for (size_t k = 0; k < taille; k++) {
            const uint8_t p = etat.pixels[k];
            // Copies the standard index as it is; the caller's entry with that number is then made
            // to match below. Entries for indexes the picture does not use keep their old
            // contents.
            pixels[k] = p;
            if (p == 0 && transparent)
                continue;
            RGBColor s;
            CvtIndexEnRGBBrut(IndexMontre(p), &s);
            uint8_t *e = palette + 4 * p;
            e[0] = (uint8_t)(s.red >> 8);
            e[1] = (uint8_t)(s.green >> 8);
            e[2] = (uint8_t)(s.blue >> 8);
            e[3] = 1;
        }
    }
    // Cleared before the pixels are freed and the dialog closed, so a drawing procedure called
    // meanwhile finds null instead of released memory.
    sEtat = nullptr;
    DisposePtrMem((Ptr)etat.pixels);
    FermeDialogue(&contexte);
    return confirme;
}

// Same editor, buffer layout and result as EditeIconeIndexee.
Boolean EditeIconeFX(int16_t dialogue, int16_t largeur, int16_t hauteur, uint8_t *couleurs, uint8_t *pixels)
{
    return EditeIconeIndexee(dialogue, largeur, hauteur, couleurs, pixels);
}
