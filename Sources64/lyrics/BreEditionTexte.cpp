// The text editing window and its two entry points (see BreEditionTexte.h).
// One window exists at a time: its state is kept in run-wide variables.
#include "BreEditionTexte.h"
#include "SIMAGES.h"

#include "BreAscenseurs.h"
#include "BreDialogue.h"
#include "BreDialoguesFichiers.h"
#include "BreGrilleCouleurs.h"
#include "BreItems.h"
#include "BreMenusPopup.h"
#include "BreOutilsTexte.h"
#include "BreRessources.h"
#include "BreSouris.h"
#include "BreTextData.h"
#include "BreDemandes.h"
#include "EcransFenetres.h"
#include "BrePaletteStyleTexte.h"
#include "SRESOLUT.h"

#include "ColorManager.h"
#include "CompatAccessors.h"
#include "MenuItems.h"
#include "MouseKeys.h"
#include "PhysicalWindows.h"
#include "QuickDrawRecords.h"
#include "Resources.h"
#include "SoundManager.h"
#include "TextState.h"
#include "UnicodeInput.h"
#include "WindowTracking.h"
#include "Controls.h"
#include "DrawText.h"
#include "EncodedStrings.h"
#include "EventWait.h"
#include "ExtendedTEDraw.h"
#include "ExtendedTEEdit.h"
#include "ExtendedTELayout.h"
#include "ExtendedTEScrap.h"
#include "ExtendedTESelect.h"
#include "ExtendedTEStyles.h"
#include "Memory.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "Shapes.h"
#include "UTFText.h"
#include "UnicodeInput.h"
#include "WindowTracking.h"
#include "Windows.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// Runs a modal window that edits a text with its styles, or in style mode shows a sample whose
// style alone can be changed. The entry points load the caller's text into a temporary record, and
// DialogueEditionTexte edits a second copy of it, so cancelling leaves the caller's data as it
// was. Keys and palette clicks arrive through two filters, and other items through TraiteItem.
// Editing commands save an undo state first and then raise the change flag, which the main loop
// uses to check the length and take back a refused edit. The drawing and filter callbacks reach
// the window through sFenetre, so one window can be open at a time.
enum {
    kOK = 1,
    kAnnuler = 2,
    kPolice = 3,
    kTaille = 4,
    kStyle = 5,
    kCouleur = 6,
    kJustification = 7,
    kPosition = 8,
    kZoneTexte = 9,
    kAscenseurV = 10,
    kAscenseurH = 11,
    kEtiquettePolice = 12,
    kEtiquetteTaille = 13,
    kEtiquetteCouleur = 14,
    kAgrandir = 15,
    kOuvrir = 16,
    kEnregistrer = 17,
    kImprimer = 18,
    kAnnulerEdition = 19,
    kCouper = 20,
    kCopier = 21,
    kColler = 22,
    kEffacer = 23,
    kSupprimeBalises = 27,
    kChamp = 28,
    kStyleSimple = 29,
    kAngle = 30,
    kBascule = 31,
    kZoom = 32,
    kRetour = 33,
    kVue = 34,
    kRappel = 35
};

const int16_t kChaineExemple = 13, kChaineAutreTaille = 22, kChaineStyle = 23, kChaineInviteTaille = 24;
const int16_t kChaineTitreTexte = 706, kChaineTitreStyle = 707;
const int16_t kListeNomsStyles = 1016, kListeJustificationsDefaut = 1041;
const int16_t kMasqueStyleComplet = 79;
const OSType kTagCopieTravail = TELO_FOURCC('T', '2', '9', '3');
const OSType kTagCopieExemple = TELO_FOURCC('T', '2', '9', '4');
// The position gives the menu item: item n sets entry n-1, and the item after the last entry asks
// for another size.
const int16_t kTaillesMenu[] = {6, 8, 9, 10, 11, 12, 14, 16, 24, 48};
// Indexed by menu item minus one. Entry 0 is plain, and the others are single bits that can be
// combined in a face.
const uint8_t kFacesMenu[] = {0, 1, 2, 4, 8, 16, 32, 64, 128};
// Tool bar glyphs, items 16 to 29: open, save, print, undo, cut, copy,
// paste, delete, find, replace, find again, remove tags, field, plain.
// The tool bar's interface images, in item order from kOuvrir: open, save,
// print, undo, cut, copy, paste, clear, find, replace, find again, remove
// the tags, field, plain style.
const int16_t kIconesOutils[] = {218, 220, 221, 222, 223, 224, 225, 228, 264, 265, 266, 811, 271, 859};
enum { kTailleIconeOutil = 16 };

// The state of the open window. It lives on the stack of DialogueEditionTexte and is cleared to
// zero there. It owns the record te, while doc and nomExport belong to the caller.
struct Fenetre {
    ContexteDialogue contexte;
    DialogPtr dialogue;
    ExtendedTEHandle te;
    ControlHandle vertical, horizontal;
    Boolean modeTexte;
    Boolean plusieursStyles;
    Boolean utf8;
    SDoc *doc;
    const char *nomExport;
    int32_t maximum;
    // Asked after a change whether the text still fits maximum; a false answer makes the main loop
    // undo the change.
    ProcLongueurTexte longueur;
    int16_t listeJustifications;
    int16_t menuChamps;
    ProcRappelEditionTexte rappel;
    // The style at the start of the selection. The pop-ups show it and build their new style from
    // it, so it must be read again whenever the selection or its style changes.
    ExtendedTextStyle courant;
    // Two less than the menu item and the string index: -1 is item 1, 0 is item 2, 1 is item 3.
    int16_t justification;
    int16_t angle;
    uint8_t bascule;
    uint32_t vue;
    // Raised by whatever may have edited the text, and lowered by the main loop once the length
    // has been checked.
    Boolean change;
    // The style palette took a click and chose a style.
    Boolean styleDePalette;
};

// Points at a local variable of DialogueEditionTexte, so it must go back to null before that
// function returns. The callbacks test it before use.
Fenetre *sFenetre = nullptr;
// The content rectangle of the last window closed, in screen coordinates, used to place the next
// one. It stays empty until a first window has closed.
Rect sRectFenetre = {0, 0, 0, 0};
Rect sRectAvantZoom = {0, 0, 0, 0};
Boolean sZoome = false;
// Outlives the window, so the user's choice of line wrapping holds for the next one unless a
// caller puts an earlier value back.
Boolean sRetourLigne = true;

void Rgb(uint16_t r, uint16_t g, uint16_t b)
{
    const RGBColor c = {r, g, b};
    RGBForeColor(&c);
}

// Reads the style at the selection's start, so a selection of mixed styles is described by its
// beginning.
void LitStyleSelection(Fenetre *f)
{
    int16_t hauteur = 0, ascent = 0;
    ExtendedTEGetStyle((*f->te)->selStart, &f->courant, &hauteur, &ascent, f->te);
}

void MontreStylePalette(Fenetre *f)
{
    ExtendedTextStyle s;
    memset(&s, 0, sizeof s);
    // The mask goes in as the attributes to ask about and comes back with those that are uniform
    // over the selection, which tells the palette which values of s mean something.
    int16_t masque = kMasqueStyleComplet;
    ExtendedTEContinuousStyle(&masque, &s, f->te);
    MetAJourPaletteStyleTexte(&s, masque);
}

// Applies a style from a pop-up or the palette: to the selection of a
// multi-style record; to the whole text and then the selection of a
// single-style one.
void AppliqueStyle(Fenetre *f, int16_t mode, const ExtendedTextStyle *style, Boolean toutLeTexte)
{
    MemoriseAnnulationTexte(f->te);
    if (!f->plusieursStyles || toutLeTexte) {
        // Selecting the whole text replaces the user's selection, so its ends are kept and put
        // back. The call after this block then styles that selection too, including a bare
        // insertion point.
        const int32_t debut = (*f->te)->selStart, fin = (*f->te)->selEnd;
        ExtendedTESetSelect(0, (*f->te)->length, f->te);
        ExtendedTESetStyle(mode, style, true, f->te);
        ExtendedTESetSelect(debut, fin, f->te);
    }
    ExtendedTESetStyle(mode, style, true, f->te);
    LitStyleSelection(f);
    f->change = true;
}

Boolean CouleurHexa(const char *texte, RGBColor *c)
{
    // Takes six hexadecimal digits, red first. Null or another length gives false, and the caller
    // then leaves the background alone.
    if (!texte || strlen(texte) != 6)
        return false;
    char *fin = nullptr;
    const unsigned long v = strtoul(texte, &fin, 16);
    if (!fin || *fin)
        return false;
    // Multiplying by 0x101 repeats the byte in both halves, so that 0xFF becomes 0xFFFF and 0x80
    // becomes 0x8080. "FF8000" gives 0xFFFF, 0x8080, 0.
    c->red = (uint16_t)(((v >> 16) & 0xFF) * 0x101);
    c->green = (uint16_t)(((v >> 8) & 0xFF) * 0x101);
    c->blue = (uint16_t)((v & 0xFF) * 0x101);
    return true;
}

// The window's content rectangle in screen coordinates.
void GetRectContenuDialogue(DialogPtr d, Rect *r)
{
    GrafPtr avant = nullptr;
    GetPort(&avant);
    // LocalToGlobal works in the current port, so the dialog's port is made current for the
    // conversion and the earlier one is put back.
    _SetPort(GetDialogPort(d));
    GetPortBounds(GetDialogPort(d), r);
    Point p = {r->top, r->left};
    LocalToGlobal(&p);
    _OffsetRect(r, (int16_t)(p.h - r->left), (int16_t)(p.v - r->top));
    _SetPort(avant);
}

// Turns the length-prefixed font name into a C string. The buffer must hold 256 bytes: up to 255
// characters and the final zero.
void NomPolice(int16_t police, char *nom)
{
    Str255 p = "";
    GetFontName(police, p);
    memcpy(nom, p + 1, p[0]);
    nom[p[0]] = 0;
}

int16_t NumeroPolice(const char *nom)
{
    Str255 p;
    // The length has to fit in the one byte in front of the name, so a longer name is cut at 255.
    const size_t n = strnlen(nom, 255);
    p[0] = (uint8_t)n;
    memcpy(p + 1, nom, n);
    int16_t numero = 0;
    GetFNum(p, &numero);
    return numero;
}

void GetTailleFenetre(DialogPtr d, int16_t *w, int16_t *h)
{
    Rect r;
    GetPortBounds(GetDialogPort(d), &r);
    *w = (int16_t)(r.right - r.left);
    *h = (int16_t)(r.bottom - r.top);
}

void Place(DialogPtr d, int16_t item, int16_t gauche, int16_t haut)
{
    Rect r;
    GetRectItem(d, item, &r);
    const int16_t w = (int16_t)(r.right - r.left), h = (int16_t)(r.bottom - r.top);
    r.left = gauche;
    r.top = haut;
    r.right = (int16_t)(gauche + w);
    r.bottom = (int16_t)(haut + h);
    SetRectItem(d, item, &r);
}

int16_t Hauteur(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    return (int16_t)(r.bottom - r.top);
}

int16_t Largeur(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    return (int16_t)(r.right - r.left);
}

// Fits the wrapping and the two scroll bars to the text zone already stored in the item list, so
// it must run after that zone is set.
void PlaceAscenseursEditionTexte(Fenetre *f)
{
    DialogPtr d = f->dialogue;
    Rect zone;
    GetRectItem(d, kZoneTexte, &zone);
    ExtendedTEHandle te = f->te;
    ExtendedTESetWrap(sRetourLigne, te);
    if (sRetourLigne) {
        // Wrapped text has nothing to scroll sideways: the bar is hidden and set to 0, and the
        // destination takes the view's left and right edges so that lines break at the visible
        // width.
        MontreItem(d, kAscenseurH, 0);
        if (f->horizontal)
            SetControl32BitValue(f->horizontal, 0);
        (*te)->destRect.left = (*te)->viewRect.left;
        (*te)->destRect.right = (*te)->viewRect.right;
    } else {
        MontreItem(d, kAscenseurH, 1);
        (*te)->destRect.right = (*te)->destRect.left + 32000;
    }
    // The bars stand just outside the zone, 16 pixels wide. The item's rectangle and the control's
    // bounds are separate, so both are set.
    Rect v = {zone.top, zone.right, zone.bottom, (int16_t)(zone.right + 16)};
    SetRectItem(d, kAscenseurV, &v);
    if (f->vertical)
        SetControlBounds(f->vertical, &v);
    Rect h = {zone.bottom, zone.left, (int16_t)(zone.bottom + 16), zone.right};
    SetRectItem(d, kAscenseurH, &h);
    if (f->horizontal)
        SetControlBounds(f->horizontal, &h);
}

// Places the items for the window's size.
void DisposeItemsEditionTexte(Fenetre *f)
{
    // The lower rows are stacked from the bottom up: b is the bottom edge left for the text, and
    // each visible row takes its height from it. Hidden items take no room, so visibility must be
    // settled before this runs.
    DialogPtr d = f->dialogue;
    int16_t w = 0, h = 0;
    GetTailleFenetre(d, &w, &h);
    // The two buttons are placed around the thirds of the width: 600 pixels give left edges of 155
    // and 355.
    Place(d, kAnnuler, (int16_t)(w / 3 - 45), (int16_t)(h - 28));
    Place(d, kOK, (int16_t)(2 * w / 3 - 45), (int16_t)(h - 28));
    const Boolean outils = EstItemVisible(d, kOuvrir);
    int16_t x = 4;
    // Buttons are packed 22 pixels apart, so the first ones land at 4, 26 and 48, and a hidden one
    // leaves no gap.
    for (int16_t i = kOuvrir; i <= kStyleSimple; i++) {
        if (!EstItemVisible(d, i))
            continue;
        Place(d, i, x, 4);
        x = (int16_t)(x + 22);
    }
    Place(d, kAgrandir, (int16_t)(w - 16), (int16_t)(h - 16));
    const int16_t b0 = (int16_t)(h - Hauteur(d, kOK));
    int16_t b = (int16_t)(b0 - 16);
    if (EstItemVisible(d, kVue)) {
        Place(d, kVue, 4, (int16_t)(b0 - 32));
        b = (int16_t)(b0 - 36);
    }
    if (EstItemVisible(d, kRappel))
        Place(d, kRappel, 4, (int16_t)(b - 16));
    // Angle, toggle and zoom share one band of 30 pixels, which is reserved as soon as one of them
    // is visible.
    if (EstItemVisible(d, kAngle) || EstItemVisible(d, kBascule) || EstItemVisible(d, kZoom)) {
        Place(d, kAngle, 4, (int16_t)(b - 15 - Hauteur(d, kAngle) / 2));
        Place(d, kBascule, (int16_t)(w - 48), (int16_t)(b - 26));
        Place(d, kZoom, (int16_t)(w / 2 - Largeur(d, kZoom) / 2), (int16_t)(b - 15 - Hauteur(d, kZoom) / 2));
        b = (int16_t)(b - 30);
    }
    if (EstItemVisible(d, kPosition)) {
        Rect r = {(int16_t)(b - 7), 8, (int16_t)(b + 7), (int16_t)(8 + w / 2)};
        SetRectItem(d, kPosition, &r);
        b = (int16_t)(b - 14);
    }
    if (EstItemVisible(d, kRetour))
        Place(d, kRetour, (int16_t)(w - 28), (int16_t)(b + 4));
    const int16_t hautJustification = EstItemVisible(d, kTaille) ? 24 : 4;
    Place(d, kJustification, EstItemVisible(d, kStyleSimple) ? (int16_t)(x + 8) : (int16_t)(w - 20 - Largeur(d, kJustification)),
          hautJustification);
    // The top of the text depends on the rows above it: 48 under the tool bar, 28 under the font
    // pop-ups, 4 with neither, and 24 more when the colour swatch is shown.
    int16_t haut = outils ? 48 : 28;
    if (!outils && !EstItemVisible(d, kPolice) && !EstItemVisible(d, kTaille) && !EstItemVisible(d, kStyle))
        haut = (int16_t)(haut - 24);
    if (EstItemVisible(d, kCouleur))
        haut = (int16_t)(haut + 24);
    Rect zone = {haut, 4, b, (int16_t)(w - 20)};
    // Without wrapping, the horizontal bar needs 16 pixels below the text.
    if (!sRetourLigne)
        zone.bottom = (int16_t)(zone.bottom - 16);
    SetRectItem(d, kZoneTexte, &zone);
    Rect vue = zone;
    InsetRect(&vue, 2, 2);
    ExtendedTEHandle te = f->te;
    // The scroll position is the distance between view and destination. It must be measured before
    // the view is replaced, then applied to the new one: a view top of 50 over a destination top
    // of -100 gives 150, so a new view top of 30 puts the destination at -120.
    const int32_t dh = (*te)->viewRect.left - (int32_t)(*te)->destRect.left;
    const int32_t dv = (*te)->viewRect.top - (int32_t)(*te)->destRect.top;
    (*te)->viewRect = vue;
    ExtendedSetLongRect(&(*te)->destRect, vue.left - dh, vue.top - dv, vue.right - dh, vue.bottom - dv + 32000);
    PlaceAscenseursEditionTexte(f);
    Rect tout;
    GetPortBounds(GetDialogPort(d), &tout);
    EraseRect(&tout);
    InvalRect(&tout);
    // Lines are measured again for the new width while the record is inactive, and the scroll bars
    // are updated last because they depend on the new line layout.
    ExtendedTEDeactivate(te);
    ExtendedTECalText(te);
    ExtendedTEActivate(te);
    MetAJourAscenseursEditionTexte(d);
    Rect structure;
    CarboniseGetWindowStructRect(GetDialogWindow(d), &structure);
    // A resized window may now reach the style palette, so the palette is given the new outline to
    // avoid.
    EvitePaletteStyleTexte(&structure, 0);
}

// Item drawing ----------------------------------------------------------------

void DessineZoneTexteEditionTexte(DialogPtr d, int16_t item)
{
    if (!sFenetre || !sFenetre->te)
        return;
    Rect r;
    GetRectItem(d, item, &r);
    RGBColor fond = {0xFFFF, 0xFFFF, 0xFFFF};
    // The zone is filled with the record's own background, so a colour passed by the caller also
    // covers the margin around the text.
    ExtendedTEGetBackColor(sFenetre->te, &fond);
    RGBForeColor(&fond);
    PaintRect(&r);
    Rgb(0, 0, 0);
    if (sFenetre->vertical)
        DessineCadreGrave(&r);
    // The update area is one pixel smaller on each side, which keeps the text off the frame.
    Rect dedans = r;
    InsetRect(&dedans, 1, 1);
    ExtendedTEUpdate(&dedans, sFenetre->te);
}

// Draws the box, label and arrow shared by the pop-up items. The font settings apply to the label
// alone and go back to font 0, plain, size 12, so that the next item does not inherit them.
void DessineBoutonPopup(DialogPtr d, int16_t item, const char *texte, int16_t police, uint8_t face, int16_t taille)
{
    Rect r;
    GetRectItem(d, item, &r);
    EraseRect(&r);
    Rgb(0xF000, 0xF000, 0xF000);
    PaintRect(&r);
    Rgb(0x6000, 0x6000, 0x6000);
    _FrameRect(&r);
    Rgb(0, 0, 0);
    TextFont(police);
    TextFace(face);
    TextSize(taille);
    _MoveTo((int16_t)(r.left + 6), (int16_t)(r.bottom - 5));
    DrawString(texte);
    TextFont(0);
    TextFace(0);
    TextSize(12);
    // The pop-up's arrow.
    const int16_t x = (int16_t)(r.right - 12), y = (int16_t)((r.top + r.bottom) / 2 - 2);
    // Four lines shrink by a pixel at both ends, with lengths of 6, 4, 2 and 0, and form a
    // triangle pointing down.
    for (int16_t i = 0; i < 4; i++) {
        _MoveTo((int16_t)(x + i), (int16_t)(y + i));
        _LineTo((int16_t)(x + 6 - i), (int16_t)(y + i));
    }
}

void DessineItemPoliceEditionTexte(DialogPtr d, int16_t item)
{
    if (!sFenetre)
        return;
    char nom[256];
    NomPolice(sFenetre->courant.font, nom);
    DessineBoutonPopup(d, item, nom, 0, 0, 12);
}

void DessineItemTailleEditionTexte(DialogPtr d, int16_t item)
{
    if (!sFenetre)
        return;
    char texte[16];
    // A size of 0 is shown as 12.
    snprintf(texte, sizeof texte, "%d", sFenetre->courant.size ? (int)sFenetre->courant.size : 12);
    DessineBoutonPopup(d, item, texte, 0, 0, 12);
}

void DessineItemStyleEditionTexte(DialogPtr d, int16_t item)
{
    if (!sFenetre)
        return;
    // The label is drawn in the selected face, so the button itself shows the current style.
    DessineBoutonPopup(d, item, GetChaineApp(kChaineStyle), 0, sFenetre->courant.face, 12);
}

void DessineItemCouleurEditionTexte(DialogPtr d, int16_t item)
{
    if (!sFenetre)
        return;
    Rect r;
    GetRectItem(d, item, &r);
    DessineCadreGrave(&r);
    InsetRect(&r, 2, 2);
    RGBForeColor(&sFenetre->courant.color);
    PaintRect(&r);
    Rgb(0, 0, 0);
}

void DessineItemJustificationEditionTexte(DialogPtr d, int16_t item)
{
    if (!sFenetre)
        return;
    // The same shift by 2 as in ChoixJustification, so the label matches the menu item. A missing
    // string gives an empty button.
    const char *nom = GetIndChaineUTF(sFenetre->listeJustifications, (int16_t)(sFenetre->justification + 2));
    DessineBoutonPopup(d, item, nom ? nom : "", 0, 0, 12);
}

void DessineIconeOutilEditionTexte(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    DessineItemFond(d, item);
    const Boolean actif = EstItemActif(d, item);
    Rgb(0xFAFA, 0xFAFA, 0xFAFA);
    PaintRect(&r);
    Rgb(0x9000, 0x9000, 0x9000);
    _FrameRect(&r);
    Rgb(0, 0, 0);
    // Turns the item number into a table position. The bounds check keeps an item outside the tool
    // range from reading past the table; it gets an empty button.
    const int16_t i = (int16_t)(item - kOuvrir);
    if (i < 0 || i >= (int16_t)(sizeof kIconesOutils / sizeof *kIconesOutils))
        return;
    // Centred in the button; a tool that cannot act now is shown faded.
    DessineIcone32Estompee(kIconesOutils[i], (int16_t)((r.left + r.right - kTailleIconeOutil) / 2),
                           (int16_t)((r.top + r.bottom - kTailleIconeOutil) / 2), !actif);
}

void DessineItemAngleEditionTexte(DialogPtr d, int16_t item)
{
    if (sFenetre)
        DessineBoutonAngle(d, item, *GetAngleEditionTexte(), false);
}

void DessineItemBasculeEditionTexte(DialogPtr d, int16_t item)
{
    if (!sFenetre)
        return;
    Rect r;
    GetRectItem(d, item, &r);
    EraseRect(&r);
    _FrameRect(&r);
    if (sFenetre->bascule) {
        InsetRect(&r, 3, 3);
        PaintRect(&r);
    }
}

void DessineItemZoomEditionTexte(DialogPtr d, int16_t item) { DessineCurseurZoomTexte(d, item); }

void DessineItemRetourLigneEditionTexte(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    EraseRect(&r);
    _FrameRect(&r);
    const int16_t y = (int16_t)((r.top + r.bottom) / 2);
    _MoveTo((int16_t)(r.left + 3), y);
    _LineTo((int16_t)(r.right - 4), y);
    // With wrapping on, the line turns down and back to the left; otherwise it stays straight.
    if (sRetourLigne) {
        _LineTo((int16_t)(r.right - 4), (int16_t)(y + 4));
        _LineTo((int16_t)(r.left + 6), (int16_t)(y + 4));
    }
}

void DessineItemRappelEditionTexte(DialogPtr d, int16_t item)
{
    if (!sFenetre || !sFenetre->rappel)
        return;
    // Request 0 asks the callback for the number of its label's string; TraiteItem sends request 1
    // for a click.
    const int32_t chaine = sFenetre->rappel(d, item, 0, 0);
    DessineBoutonPopup(d, item, GetChaineApp((int16_t)chaine), 0, 0, 12);
}

// Pop-ups -----------------------------------------------------------------------

MenuHandle MenuAuItem(DialogPtr d, int16_t item, int16_t id)
{
    Rect r;
    GetRectItem(d, item, &r);
    return CreeMenuTemporaire(&r, id);
}

void ChoixPolice(Fenetre *f)
{
    MenuHandle m = MenuAuItem(f->dialogue, kPolice, 400);
    if (!m)
        return;
    AddResMenu(m, TELO_FOURCC('F', 'O', 'N', 'T'));
    char nom[256];
    NomPolice(f->courant.font, nom);
    int16_t coche = 0;
    // The menu holds names and not font numbers, so the current font is found by comparing names.
    // If none matches, coche stays 0 and no item is marked.
    for (int16_t i = 1; i <= CountMItems(m); i++) {
        char texte[256];
        GetItem(m, i, texte);
        if (!strcmp(texte, nom))
            coche = i;
    }
    const int16_t choix = PopupMenuSouris(m, coche);
    if (choix > 0) {
        char texte[256];
        // The name must be read before the menu is disposed of, since the item number alone does
        // not identify a font.
        GetItem(m, choix, texte);
        ExtendedTextStyle s = f->courant;
        s.font = NumeroPolice(texte);
        // The mode limits the change to the font: the size, face and colour also held in s are
        // ignored, and a mixed selection keeps its own.
        AppliqueStyle(f, doFont, &s, false);
    }
    DisposeMenuTemporaire(m);
}

// A secondary click on the font item: the system's font chooser gives the
// family, and the size and face when their pop-ups are offered.
void ChoixPoliceSysteme(Fenetre *f)
{
    DialogPtr d = f->dialogue;
    const Boolean avecTaille = EstItemVisible(d, kTaille), avecStyle = EstItemVisible(d, kStyle);
    char nom[256];
    NomPolice(f->courant.font, nom);
    // The chooser needs a usable starting size, so a size that is zero or negative opens it at 12.
    int16_t taille = f->courant.size > 0 ? f->courant.size : 12;
    int16_t face = f->courant.face;
    if (!TeloSelectFont(nom, &taille, &face, true, 6, 48, nullptr))
        return;
    ExtendedTextStyle s = f->courant;
    s.font = NumeroPolice(nom);
    // An attribute is added to the mode only if its pop-up is offered, so the chooser cannot
    // change something this window keeps from the user.
    int16_t mode = doFont;
    if (avecTaille) {
        s.size = taille;
        mode = (int16_t)(mode | doSize);
    }
    if (avecStyle) {
        s.face = (uint8_t)face;
        mode = (int16_t)(mode | doFace);
    }
    AppliqueStyle(f, mode, &s, false);
}

void ChoixTaille(Fenetre *f)
{
    MenuHandle m = MenuAuItem(f->dialogue, kTaille, 401);
    if (!m)
        return;
    for (int16_t t : kTaillesMenu) {
        char texte[16];
        snprintf(texte, sizeof texte, "%d", (int)t);
        InsereItemMenuUTF(m, texte, CountMItems(m));
    }
    InsereItemMenuUTF(m, GetChaineApp(kChaineAutreTaille), CountMItems(m));
    const int16_t choix = PopupMenuSouris(m, 0);
    DisposeMenuTemporaire(m);
    if (choix <= 0)
        return;
    ExtendedTextStyle s = f->courant;
    // Items 1 to 10 are the listed sizes, so item 10 gives 48; item 11 opens the number prompt.
    if (choix <= (int16_t)(sizeof kTaillesMenu / sizeof *kTaillesMenu)) {
        s.size = kTaillesMenu[choix - 1];
    } else {
        int16_t valeur = s.size;
        if (!EditeShortDialogue(GetChaineApp(kChaineInviteTaille), &valeur))
            valeur = 0;
        s.size = valeur;
    }
    AppliqueStyle(f, doSize, &s, false);
}

void ChoixStyle(Fenetre *f)
{
    MenuHandle m = MenuAuItem(f->dialogue, kStyle, 402);
    if (!m)
        return;
    RemplitMenuSTR(m, kListeNomsStyles, 0);
    // Item 1 is plain and gets no mark; items 2 to 9 are marked when their bit is set in the
    // current face.
    for (int16_t i = 2; i <= 9 && i <= CountMItems(m); i++)
        if (f->courant.face & kFacesMenu[i - 1])
            CheckItem(m, i, true);
    const int16_t choix = PopupMenuSouris(m, 0);
    DisposeMenuTemporaire(m);
    if (choix <= 0 || choix > 9)
        return;
    ExtendedTextStyle s = f->courant;
    // A face item switches its own bit and leaves the others: with bold and italic on (3),
    // choosing bold gives 2. Plain clears them together. Item 9 is applied to the whole text,
    // whatever is selected.
    s.face = choix == 1 ? 0 : (uint8_t)(s.face ^ kFacesMenu[choix - 1]);
    AppliqueStyle(f, doFace, &s, choix == 9);
}

// The colour swatch: the predefined palette's grid opens on the current
// colour's entry, and the entry chosen there is given to the selection
// (one undo step).
void ChoixCouleur(Fenetre *f)
{
    RGBColor couleur = f->courant.color;
    int16_t index = CvtRGBEnIndex(&couleur);
    // Leaving the grid without a choice returns here, before an undo state is saved.
    if (!SuitSourisCadreGris(kGrilleStandard256, &index))
        return;
    CvtIndexEnRGB(index, &couleur);
    ExtendedTextStyle s = f->courant;
    s.color = couleur;
    AppliqueStyle(f, doColor, &s, false);
    RedessineItem(f->dialogue, kCouleur);
}

void ChoixJustification(Fenetre *f)
{
    const int16_t choix = PopupMenuRessource(f->listeJustifications, (int16_t)(f->justification + 2));
    if (choix <= 0)
        return;
    // In text mode the choice is just stored, and reaches the caller if the window is confirmed.
    // In style mode the sample is also aligned again at once.
    f->justification = (int16_t)(choix - 2);
    if (!f->modeTexte) {
        ExtendedTESetJust(f->justification, f->te);
        ExtendedTECalText(f->te);
        InvalRect(&(*f->te)->viewRect);
    }
}

// Tools ---------------------------------------------------------------------------

void OuvreFichierTexte(Fenetre *f)
{
    char nom[1024] = "";
    if (!DialogueOuvrirFichier(nom, sizeof nom, "txt", nullptr, 0))
        return;
    FILE *fichier = fopen(nom, "rb");
    if (!fichier)
        return;
    int32_t longueur = 0;
    EncodedStr texte = LoadEncodedTextFile(fichier, kTeloCharsetDetect, 4, &longueur);
    fclose(fichier);
    // A file that cannot be opened or decoded leaves the text and the undo state as they were,
    // because both are touched only below.
    if (!texte)
        return;
    MemoriseAnnulationTexte(f->te);
    // The file replaces the whole text. Its length is not tested here: the change flag makes the
    // main loop test it and undo the load if it is refused.
    ExtendedTESetSelect(0, (*f->te)->length, f->te);
    ExtendedTEDelete(f->te);
    ExtendedTEInsert(texte, longueur, f->te);
    DisposeEncodedStr(texte);
    f->change = true;
}

// Deletes every "[...]" tag from the end of the text backwards.
void SupprimeBalises(Fenetre *f)
{
    ExtendedTEHandle te = f->te;
    Boolean copie = false;
    int32_t p = (*te)->length;
    for (;;) {
        // The text pointer is read again on each pass, since a deletion can move or resize the
        // block behind the handle.
        const char *t = *(*te)->hText;
        int32_t fin = p - 1;
        while (fin >= 0 && t[fin] != ']')
            fin--;
        if (fin < 0)
            break;
        // The tag runs from the last "]" to the nearest "[" before it. In "a[b]c[d]" the first
        // pass removes positions 5 to 7 and the second 1 to 3, leaving "ac". An unpaired bracket
        // ends the search.
        int32_t debut = fin - 1;
        while (debut >= 0 && t[debut] != '[')
            debut--;
        if (debut < 0)
            break;
        // The undo state is saved before the first deletion and not again, so one undo brings back
        // all the tags, and a text without tags costs no undo step.
        if (!copie) {
            MemoriseAnnulationTexte(te);
            copie = true;
        }
        ExtendedTESetSelect(debut, fin + 1, te);
        ExtendedTEDelete(te);
        // Going on from the start of the removed tag keeps the position valid, since the text
        // before it has not moved.
        p = debut;
        f->change = true;
    }
}

void InsereChamp(Fenetre *f)
{
    char code[4] = "";
    // A cancelled or empty choice must not save an undo state. The code buffer has room for three
    // characters and the final zero.
    if (!ChoisitChampEnTete((uint16_t)f->menuChamps, code) || !code[0])
        return;
    MemoriseAnnulationTexte(f->te);
    ExtendedTEInsert(code, (int32_t)strlen(code), f->te);
    f->change = true;
}

void StyleSimple(Fenetre *f)
{
    MemoriseAnnulationTexte(f->te);
    // Zeros give font 0, no face bits and black; the size alone needs a value. With doAll the
    // selection loses its former attributes, and the palette is refreshed because the change did
    // not come from it.
    ExtendedTextStyle s;
    memset(&s, 0, sizeof s);
    s.size = 12;
    ExtendedTESetStyle(doAll, &s, true, f->te);
    LitStyleSelection(f);
    MontreStylePalette(f);
    f->change = true;
}

void Agrandit(Fenetre *f)
{
    WindowPtr w = GetDialogWindow(f->dialogue);
    if (sZoome) {
        CarboniseMoveWindow(w, sRectAvantZoom.left, sRectAvantZoom.top, false);
        CarboniseSizeWindow(w, (int16_t)(sRectAvantZoom.right - sRectAvantZoom.left),
                            (int16_t)(sRectAvantZoom.bottom - sRectAvantZoom.top), true);
    } else {
        // The present rectangle must be saved before the window moves, as the next call returns to
        // it.
        GetRectContenuDialogue(f->dialogue, &sRectAvantZoom);
        // The bounds are copied because the top is lowered below, and the shared screen rectangle
        // must not change.
        Rect ecran = *TeloGetMainScreenBound();
        ecran.top = (int16_t)(ecran.top + 32 + CarboniseGetMenuBarHeight());
        CarboniseMoveWindow(w, ecran.left, ecran.top, false);
        CarboniseSizeWindow(w, (int16_t)(ecran.right - ecran.left), (int16_t)(ecran.bottom - ecran.top), true);
    }
    sZoome = !sZoome;
    DisposeItemsEditionTexte(f);
}

// Keys ----------------------------------------------------------------------------

void ApresTouche(Fenetre *f)
{
    // Runs after each key the text handled: the scroll bars, current style, palette and bar
    // display depend on the text or on the caret, which may have moved.
    MetAJourAscenseursEditionTexte(f->dialogue);
    LitStyleSelection(f);
    MontreStylePalette(f);
    AfficheMesureEditionTexte(f->dialogue, f->doc, f->te);
    PurgeUnicodeInput();
}

Boolean ToucheCommande(Fenetre *f, uint8_t c, int16_t *item)
{
    // Letters are compared in upper case, so Shift or Caps Lock does not change a command.
    if (c >= 'a' && c <= 'z')
        c = (uint8_t)(c - 32);
    ExtendedTEHandle te = f->te;
    switch (c) {
    // Home, End and the four arrows move the caret and leave the text alone, so they save no undo
    // state and do not raise the change flag.
    case 1:
    case 4:
    case 28:
    case 29:
    case 30:
    case 31: CarboniseExtendedTEKey(c, te); break;
    case '+':
    case '=':
    case '-':
        MemoriseAnnulationTexte(te);
        SetTailleSelectionTexte(te, c == '-' ? -1 : 1);
        f->change = true;
        break;
    case 'A':
        ExtendedTESetSelect(0, (*te)->length, te);
        InvalRect(&(*te)->viewRect);
        break;
    case 'B':
    case 'I':
    case 'U':
        MemoriseAnnulationTexte(te);
        SetFaceSelectionTexte(te, c == 'B' ? 1 : (c == 'I' ? 2 : 4));
        f->change = true;
        break;
    case 'C': ExtendedTECopy(te); break;
    // Commands that need the dialog are handed back as an item number, and the main loop runs them
    // as if their button had been clicked.
    case 'F': *item = kItemChercher; break;
    case 'G':
        // Without an earlier search there is nothing to repeat, and the shortcut does nothing.
        if (GetEtatRechercheTexte() > 0)
            *item = kItemChercherEncore;
        break;
    case 'P': *item = kImprimer; break;
    case 'R': *item = kItemRemplacer; break;
    case 'V':
        MemoriseAnnulationTexte(te);
        ExtendedTEStylPaste(te, true);
        f->change = true;
        break;
    case 'X':
        MemoriseAnnulationTexte(te);
        ExtendedTECut(te);
        f->change = true;
        break;
    case 'Z': AnnuleTexte(f->dialogue, te); break;
    default: return false;
    }
    return true;
}

// The dialog loop's key filter: the text takes the keys.
// Clicks in other windows: the style palette takes its own first.
Boolean ClicPaletteEditionTexte(ContexteDialogue *contexte, EventRecord *e, int16_t *)
{
    Fenetre *f = sFenetre;
    if (!f || contexte != &f->contexte || !f->modeTexte)
        return false;
    WindowPtr fenetre = nullptr;
    _FindWindow(e->where, &fenetre);
    if (!fenetre || !EstFenetrePaletteStyleTexte(fenetre))
        return false;
    // The choice is just noted here; the main loop reads the palette's style and applies it once
    // the event has been handled. The click counts as taken even if no style was chosen.
    if (TraiteEvenementPaletteStyle(e))
        f->styleDePalette = true;
    return true;
}

// Returning true means the key is used up. In style mode the sample cannot be typed into: select
// all and copy work, and other command keys are swallowed.
Boolean FiltreEditionTexte(ContexteDialogue *contexte, EventRecord *e, int16_t *item)
{
    Fenetre *f = sFenetre;
    if (!f || contexte != &f->contexte || (e->what != keyDown && e->what != autoKey))
        return false;
    const uint8_t c = (uint8_t)(e->message & 0xFF);
    const uint8_t code = (uint8_t)((e->message >> 8) & 0xFF);
    if (c == 16)
        return false; // function keys: help and mail
    if (!f->modeTexte) {
        if (e->modifiers & cmdKey) {
            if (c == 'a' || c == 'A') {
                ExtendedTESetSelect(0, (*f->te)->length, f->te);
                InvalRect(&(*f->te)->viewRect);
            } else if (c == 'c' || c == 'C') {
                ExtendedTECopy(f->te);
            }
            return true;
        }
        // Character 0x1B also comes from the keypad's Clear key, so the key code 0x35 is tested as
        // well to cancel on Escape alone.
        if (c == 0x1B && code == 0x35) {
            *item = kAnnuler;
            return true;
        }
        return false; // the dialog's own keys (Return confirms); nothing is typed into the sample
    }
    if (e->modifiers & cmdKey) {
        ToucheCommande(f, c, item);
        ApresTouche(f);
        return true;
    }
    // Enter confirms, while Return goes on to the text as a line break, so the key code 0x4C tells
    // the keypad key from the main one.
    if (c == 3 || (code == 0x4C && (c == 0x0D || c == 3 || c == 0))) {
        *item = kOK;
        return true;
    }
    if (c == 0x1B && code == 0x35) {
        *item = kAnnuler;
        return true;
    }
    MemoriseAnnulationTexte(f->te);
    int32_t touche = (int32_t)e->message;
    // Shift with space types "^" and Shift with "-" types "=". Just the character byte is replaced
    // and the key code is kept: 0x3120 becomes 0x315E.
    if (e->modifiers & shiftKey) {
        if (c == ' ')
            touche = (touche & ~0xFF) | '^';
        else if (c == '-')
            touche = (touche & ~0xFF) | '=';
    }
    ExtendedTEDialogKey(touche, f->te, f->dialogue);
    // Raised without looking at what the key did, so moving the caret also leads to a length
    // check.
    f->change = true;
    ApresTouche(f);
    return true;
}

// Closing -------------------------------------------------------------------------

void Ferme(Fenetre *f)
{
    // The order matters: the position is read while the window exists, the undo state and the
    // tools let go of the record before it is disposed of, and the dialog closes after that.
    GetRectContenuDialogue(f->dialogue, &sRectFenetre);
    OublieAnnulationTexte();
    RetireMoletteDialogue();
    RetireMoletteTexteEditionTexte(f->dialogue);
    SetContexteOutilsTexte(nullptr, nullptr, nullptr, nullptr, sRetourLigne);
    if (f->te)
        ExtendedTEDispose(f->te);
    // Cleared at once, because the zone's drawing routine tests te and may still be called while
    // the dialog closes.
    f->te = nullptr;
    FermeDialogue(&f->contexte);
    if (f->modeTexte)
        FermePaletteStyleTexte();
    f->vertical = f->horizontal = nullptr;
}

// Carries out the item the main loop received. Branches that may edit the text save the undo state
// before acting.
void TraiteItem(Fenetre *f, int16_t item, Point souris, const EventRecord &e)
{
    DialogPtr d = f->dialogue;
    ExtendedTEHandle te = f->te;
    switch (item) {
    case kPolice:
        if (BoutonDroitAuClic())
            ChoixPoliceSysteme(f);
        else
            ChoixPolice(f);
        break;
    case kTaille: ChoixTaille(f); break;
    case kStyle: ChoixStyle(f); break;
    case kJustification: ChoixJustification(f); break;
    case kCouleur: ChoixCouleur(f); break;
    case kZoneTexte:
        CarboniseExtendedTEClick(souris, (e.modifiers & shiftKey) != 0, te);
        LitStyleSelection(f);
        MontreStylePalette(f);
        AfficheMesureEditionTexte(d, f->doc, te);
        break;
    case kAgrandir: {
        // For window growing, top and left of this rectangle are the smallest height and width
        // allowed, here 250 and 300; bottom and right remain the screen's.
        Rect limites = *TeloGetMainScreenBound();
        limites.top = 250;
        limites.left = 300;
        const int32_t taille = CarboniseGrowDialog(d, e.where, &limites);
        if (taille) {
            // The result packs the height in the high word and the width in the low one:
            // 0x01900258 is 600 wide and 400 high. Zero means the size did not change.
            CarboniseSizeWindow(GetDialogWindow(d), (int16_t)(taille & 0xFFFF), (int16_t)(taille >> 16), true);
            DisposeItemsEditionTexte(f);
        }
        break;
    }
    case kOuvrir: OuvreFichierTexte(f); break;
    case kEnregistrer: ExporteTexteEditionTexte(te, f->nomExport); break;
    case kImprimer: ImprimeTexte(nullptr, te); break;
    case kAnnulerEdition: AnnuleTexte(d, te); break;
    case kCouper:
        MemoriseAnnulationTexte(te);
        ExtendedTECut(te);
        f->change = true;
        break;
    case kCopier: ExtendedTECopy(te); break;
    case kColler:
        MemoriseAnnulationTexte(te);
        ExtendedTEStylPaste(te, true);
        f->change = true;
        break;
    case kEffacer:
        MemoriseAnnulationTexte(te);
        // Character 8 is Backspace: it removes the selection, or the character before the caret
        // when nothing is selected.
        CarboniseExtendedTEKey(8, te);
        f->change = true;
        break;
    case kItemChercher:
    case kItemRemplacer:
    case kItemChercherEncore:
        // A search and a replacement share this branch, so the undo state is saved and the length
        // checked for both, even if nothing was replaced.
        MemoriseAnnulationTexte(te);
        CommandeChercherTexte(d, item, te, f->utf8);
        f->change = true;
        break;
    case kSupprimeBalises: SupprimeBalises(f); break;
    case kChamp: InsereChamp(f); break;
    case kStyleSimple: StyleSimple(f); break;
    case kAngle: SuitBoutonAngle(d, item, souris, GetAngleEditionTexte(), 360); break;
    case kBascule:
        f->bascule = !f->bascule;
        RedessineItem(d, item);
        break;
    case kZoom: SuitCurseurZoomTexte(d, item, souris); break;
    case kRetour:
        sRetourLigne = !sRetourLigne;
        // The tools keep their own copy of the wrap setting, so they are told before the layout
        // applies it to the record and the bars.
        SetContexteOutilsTexte(d, te, f->vertical, f->horizontal, sRetourLigne);
        DisposeItemsEditionTexte(f);
        break;
    case kRappel:
        if (f->rappel) {
            // The callback may edit the text, so the undo state is saved before it gets the click.
            MemoriseAnnulationTexte(te);
            f->rappel(d, item, 1, 0);
        }
        break;
    default: break;
    }
}

} // namespace

// Returns the former value so that a caller can force wrapping for one window and restore it
// afterwards, as the lyrics editor does.
Boolean SetRetourLigneEditionTexte(Boolean retour)
{
    const Boolean avant = sRetourLigne;
    sRetourLigne = retour;
    return avant;
}

// Gives the place recorded when a window last closed, so a move of the open window is not seen
// here yet.
void GetRectEditionTexte(Rect *rect)
{
    if (rect)
        *rect = sRectFenetre;
}

Boolean EstFenetreEditionTexte(WindowPtr fenetre)
{
    return fenetre && sFenetre && sFenetre->dialogue && GetDialogWindow(sFenetre->dialogue) == fenetre;
}

DialogPtr GetDialogueEditionTexte(void) { return sFenetre ? sFenetre->dialogue : nullptr; }

// This is the window's working copy, which is disposed of on closing, so a caller must not keep it
// beyond that.
ExtendedTEHandle GetTexteEditionTexte(void) { return sFenetre ? sFenetre->te : nullptr; }

// Returns true if the user confirmed, and just then writes to te and to the values behind the
// pointers. A null justification, angle, bascule, vue or rappel hides its control.
Boolean DialogueEditionTexte(ExtendedTEHandle te, const char *titre, const char *nomExport, SDoc *doc,
                             Boolean montrePosition, Boolean modeTexte, int32_t maximum, Boolean plusieursStyles,
                             Boolean popupPolice, Boolean popupTaille, Boolean popupStyle, Boolean popupCouleur,
                             uint8_t *justification, int16_t *angle, uint8_t *bascule, uint32_t *vue,
                             Boolean utf8, int16_t menuChamps, int16_t listePolices, ProcLongueurTexte longueur,
                             int16_t listeJustifications, int16_t mesureDepart, const char *couleurFond,
                             ProcRappelEditionTexte rappel)
{
    // A second window would overwrite the shared state of the first, so a nested call fails at
    // once.
    if (!te || sFenetre)
        return false;
    Fenetre f;
    memset(&f, 0, sizeof f);
    f.listeJustifications = listeJustifications ? listeJustifications : kListeJustificationsDefaut;
    f.longueur = longueur ? longueur : AccepteLongueurTexte;
    f.modeTexte = modeTexte;
    f.plusieursStyles = plusieursStyles;
    f.utf8 = utf8;
    f.doc = doc;
    f.nomExport = nomExport;
    f.maximum = maximum;
    f.menuChamps = menuChamps;
    f.rappel = rappel;
    DialogPtr d = OuvreDialogue(kDialogueEditionTexte, 0, true, false, true, &f.contexte);
    if (!d)
        return false;
    f.dialogue = d;
    f.contexte.filtre = FiltreEditionTexte;
    f.contexte.filtreClicExterieur = ClicPaletteEditionTexte;
    sFenetre = &f;
    SetDialogCancelItem(d, kAnnuler);
    SetDialogDefaultItem(d, kOK);

    // Size and title.
    WindowPtr w = GetDialogWindow(d);
    // The first window, or one whose saved place is no longer on a screen, gets the default size
    // of 600 by 400.
    if (EmptyRect(&sRectFenetre) || !RectDansEcran(&sRectFenetre)) {
        CarboniseSizeWindow(w, 600, 400, false);
    } else {
        CarboniseMoveWindow(w, sRectFenetre.left, sRectFenetre.top, false);
        CarboniseSizeWindow(w, (int16_t)(sRectFenetre.right - sRectFenetre.left),
                            (int16_t)(sRectFenetre.bottom - sRectFenetre.top), false);
    }
    if (titre && titre[0])
        CarboniseSetDialogTitle(d, titre);

    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(d));
    f.vertical = CreeControlePerso(d, kAscenseurV, 0, 0, 0, kTexteCurseurAucun, ActionAscenseurVerticalTexte);
    f.horizontal = CreeControlePerso(d, kAscenseurH, 0, 0, 0, kTexteCurseurAucun, ActionAscenseurHorizontalTexte);
    if (menuChamps < 0)
        MontreItem(d, kChamp, 0);

    if (modeTexte) {
        for (int16_t i = kOuvrir; i <= kStyleSimple; i++)
            DefAfficheItem(d, i, DessineIconeOutilEditionTexte);
        // In text mode the style comes from the floating palette, so the pop-ups in the window are
        // hidden. The list ends at -1.
        MontreListeItemsVar(d, 0, kPolice, kTaille, kStyle, kCouleur, kEtiquettePolice, kEtiquetteTaille,
                            kEtiquetteCouleur, -1);
    } else {
        MontreListeItems(d, 0, kOuvrir, kStyleSimple + 1);
        if (popupPolice)
            DefAfficheItem(d, kPolice, DessineItemPoliceEditionTexte);
        else {
            MontreListeItemsVar(d, 0, kEtiquettePolice, kPolice, -1);
            ActiveItem(d, kPolice, 0);
        }
        if (popupTaille)
            DefAfficheItem(d, kTaille, DessineItemTailleEditionTexte);
        else {
            MontreListeItemsVar(d, 0, kEtiquetteTaille, kTaille, -1);
            ActiveItem(d, kTaille, 0);
        }
        if (popupStyle)
            DefAfficheItem(d, kStyle, DessineItemStyleEditionTexte);
        else
            MontreItem(d, kStyle, 0);
        if (popupCouleur)
            DefAfficheItem(d, kCouleur, DessineItemCouleurEditionTexte);
        else
            MontreListeItemsVar(d, 0, kEtiquetteCouleur, kCouleur, -1);
    }
    if (justification) {
        DefAfficheItem(d, kJustification, DessineItemJustificationEditionTexte);
        // The caller's byte holds a signed value: 255 is read as -1, which is menu item 1.
        f.justification = (int8_t)*justification;
    } else {
        MontreItem(d, kJustification, 0);
        ActiveItem(d, kJustification, 0);
    }
    if (!vue)
        MontreItem(d, kVue, 0);
    else
        f.vue = *vue;

    // The window's own record, a copy of the caller's.
    Rect zone;
    GetRectItem(d, kZoneTexte, &zone);
    InsetRect(&zone, 2, 2);
    // The rectangle is provisional; the layout sets the real one once the items' visibility is
    // known.
    f.te = plusieursStyles ? ExtendedTEStylNew(&zone, &zone) : ExtendedTENew(&zone, &zone);
    // At this stage there is no record, tool context or wheel handler to undo, so closing the
    // dialog and clearing sFenetre is enough.
    if (!f.te) {
        _SetPort(avant);
        FermeDialogue(&f.contexte);
        sFenetre = nullptr;
        return false;
    }
    ExtendedTESetTabWidth(f.te, (*te)->tabWidth > 0 ? (*te)->tabWidth : 16.0f);
    const RGBColor selection = {0xB000, 0xD000, 0xFFFF};
    ExtendedActiveModeBlendSelection(f.te, &selection);
    ExtendedSetUnicodeMode(f.te, utf8);
    // The style runs can be copied if both records are styled. Otherwise the characters and the
    // one default style are carried over.
    if ((*f.te)->hStyle && (*te)->hStyle) {
        ExtendedCopyTEHandle(te, f.te);
    } else {
        ExtendedTESetText((*te)->hText ? *(*te)->hText : "", (*te)->length, f.te);
        (*f.te)->defaultStyle = (*te)->defaultStyle;
    }
    ExtendedTESetSelect(0, 0, f.te);
    LitStyleSelection(&f);
    ExtendedTECalText(f.te);
    ExtendedTEActivate(f.te);
    ExtendedTEAutoView(1, f.te);
    ExtendedSetViewZoom(f.te, GetZoomEditionTexte());
    RGBColor fond;
    if (CouleurHexa(couleurFond, &fond))
        ExtendedTESetBackColor(f.te, &fond);
    // The shared tools work on this record and these bars, so they are set after the record exists
    // and cleared in Ferme.
    SetContexteOutilsTexte(d, f.te, f.vertical, f.horizontal, sRetourLigne);
    // The text scrolls under the wheel; the knob, when shown, takes the
    // turns over it first.
    InstalleMoletteTexteEditionTexte(d);
    if (angle)
        InstalleMoletteDialogue(d, TourneBoutonAngle);

    DefAfficheItem(d, kZoneTexte, DessineZoneTexteEditionTexte);
    DefAfficheItem(d, kAgrandir, DessineBoiteAgrandir);
    DefAfficheItem(d, kZoom, DessineItemZoomEditionTexte);
    DefAfficheItem(d, kRetour, DessineItemRetourLigneEditionTexte);
    if (!modeTexte) {
        ExtendedTESetJust(f.justification, f.te);
        ExtendedTEDeactivate(f.te);
    }
    if (!montrePosition || !doc)
        MontreItem(d, kPosition, 0);
    // The angle is kept in storage shared with the knob and its drawing, outside the window's
    // state, so it is copied in here and out again on confirmation.
    if (angle) {
        *GetAngleEditionTexte() = *angle;
        DefAfficheItem(d, kAngle, DessineItemAngleEditionTexte);
    } else {
        MontreItem(d, kAngle, 0);
    }
    if (bascule) {
        f.bascule = *bascule;
        DefAfficheItem(d, kBascule, DessineItemBasculeEditionTexte);
    } else {
        MontreItem(d, kBascule, 0);
    }
    if (GetEtatRechercheTexte() <= 0)
        ActiveItem(d, kItemChercherEncore, 0);
    sZoome = false;
    if (rappel)
        DefAfficheItem(d, kRappel, DessineItemRappelEditionTexte);
    else
        MontreItem(d, kRappel, 0);

    _ShowWindow(w);
    // The window is laid out after the items have been shown or hidden, since the layout asks
    // which ones are visible.
    DisposeItemsEditionTexte(&f);
    if (modeTexte) {
        OuvrePaletteStyleTexte(w, true);
        // Beside the window, out of the text's way.
        Rect structure;
        CarboniseGetWindowStructRect(w, &structure);
        EvitePaletteStyleTexte(&structure, 0);
        MontreStylePalette(&f);
        // A caller's own font list narrows the palette's fonts; the
        // palette drops it when it closes.
        if (listePolices > 0)
            ChargeListePolicesStyle(listePolices);
        if (IsUnicodeApplication())
            EnableUnicodeInput(w);
    }
    // A negative bar selects nothing. The selection comes after the layout because the lines must
    // have been computed for the real width.
    if (mesureDepart >= 0) {
        SelectionneMesureTexte(f.te, mesureDepart);
        AfficheMesureEditionTexte(d, doc, f.te);
    }

    Boolean confirme = false;
    for (;;) {
        // The check waits until the edit is complete: if the text is too long, the last undo state
        // is put back, which is why edits must save one first.
        if (f.change) {
            f.change = false;
            if (!f.longueur(f.te, 0, f.maximum)) {
                SysBeep(60);
                AnnuleTexte(d, f.te);
            }
        }
        int16_t item = kItemAucun;
        Point souris = {0, 0};
        EventRecord e;
        memset(&e, 0, sizeof e);
        BoucleDialogueModale(&f.contexte, &item, &souris, &e);
        // The palette gives a style and a mask of the attributes chosen, and the mask is passed on
        // as the mode so that the others stay as they were.
        if (modeTexte && f.styleDePalette) {
            f.styleDePalette = false;
            ExtendedTextStyle s;
            int16_t masque = 0;
            GetStyleTexteCourant(&s, &masque, nullptr, nullptr, nullptr, nullptr);
            AppliqueStyle(&f, masque, &s, false);
        }
        if (modeTexte)
            ExtendedTEIdle(f.te);
        if (item == kItemZoom) {
            Agrandit(&f);
            continue;
        }
        // The dialog's general print and undo commands become the window's own items, so both
        // routes end in the same branch of TraiteItem.
        if (item == kItemImprime)
            item = kImprimer;
        else if (item == kItemAnnule)
            item = kAnnulerEdition;
        if (item == kOK || item == kAnnuler) {
            confirme = item == kOK;
            break;
        }
        if (item > 0) {
            _SetPort(GetDialogPort(d));
            TraiteItem(&f, item, souris, e);
            // In style mode a choice can alter several labels at once, such as font and size from
            // the system chooser, so the visible pop-ups are all redrawn.
            if (!modeTexte)
                for (int16_t i : {kPolice, kTaille, kStyle, kCouleur, kJustification})
                    if (EstItemVisible(d, i))
                        RedessineItem(d, i);
            MetAJourAscenseursEditionTexte(d);
        }
    }
    if (confirme) {
        // The caller's record takes the text without drawing: the window
        // it would draw in is gone, and the port now current is the
        // caller's, which redraws the text itself if it shows it.
        const uint8_t suspendu = (*te)->drawSuspended;
        (*te)->drawSuspended = 1;
        if ((*te)->hStyle && (*f.te)->hStyle) {
            ExtendedCopyTEHandle(f.te, te);
        } else {
            // One of the two records has no style runs, so the plain characters and the default
            // style are passed back.
            ExtendedTESetText(*(*f.te)->hText, (*f.te)->length, te);
            (*te)->defaultStyle = (*f.te)->defaultStyle;
            // The one style chosen in the window (style mode) covers the
            // whole of a styled caller's text too, which reads its runs.
            if ((*te)->hStyle) {
                const ExtendedTextStyle un = (*f.te)->defaultStyle;
                ExtendedTESetSelect(0, (*te)->length, te);
                ExtendedTESetStyle(doAll, &un, false, te);
            }
        }
        (*te)->drawSuspended = suspendu;
        if (justification)
            *justification = (uint8_t)f.justification;
        if (angle)
            *angle = *GetAngleEditionTexte();
        if (bascule)
            *bascule = f.bascule;
        if (vue)
            *vue = f.vue;
    }
    // Disposes of the working record, so it must come after the text has been copied back.
    // sFenetre is cleared next, and then another window may open.
    Ferme(&f);
    sFenetre = nullptr;
    _SetPort(avant);
    return confirme;
}

// Entry points --------------------------------------------------------------------

int32_t CoupeTexteUTF8(const char *texte, int32_t longueur, int32_t maximum)
{
    if (longueur <= maximum)
        return longueur;
    int32_t n = maximum < 0 ? 0 : maximum;
    // Bytes of the form 10xxxxxx continue a character, so the cut moves back to the byte that
    // starts it. For "a" followed by C3 A9 and a limit of 2, byte 2 is A9, and the result is 1.
    while (n > 0 && ((uint8_t)texte[n] & 0xC0) == 0x80)
        n--;
    return n;
}

namespace {

// A styled record holding the text in its style, at 72 dots an inch.
struct RecordTemporaire {
    // The port and resolution to restore. A null te after OuvreRecord means the record could not
    // be made, and the resolution was then left alone.
    GrafPtr avant = nullptr;
    int16_t resolution = 72;
    ExtendedTEHandle te = nullptr;
};

void OuvreRecord(RecordTemporaire *r, const char *texte, int32_t longueur, const StyleTexte *style)
{
    GetPort(&r->avant);
    const Rect zone = {0, 0, 32767, 500};
    // A new styled record takes its first style from the current port, so the port gets the text's
    // font, face and size beforehand.
    TextFont(style->police);
    TextFace(style->face);
    TextSize(style->taille);
    SetStyleDefautEditionTexte(style);
    r->te = ExtendedTEStylNew(&zone, &zone);
    if (!r->te)
        return;
    r->resolution = GetResolution();
    SetResolution(72);
    SetTexteDataExtendedTE(r->te, texte, longueur, style);
    ExtendedSTElement e = {};
    StyleTexteVersEntree(style, &e);
    // The default style is set as well, so that an empty text still has the caller's style.
    ExtendedTEStyleToTextStyle(&e, &(*r->te)->defaultStyle);
}

// Must be paired with OuvreRecord even if that failed, since the port is restored in both cases.
// The resolution is restored only if it had been changed.
void FermeRecord(RecordTemporaire *r)
{
    if (r->te) {
        ExtendedTEDispose(r->te);
        SetResolution(r->resolution);
    }
    r->te = nullptr;
    _SetPort(r->avant);
}

} // namespace

Boolean EditeTexteDialogue(const char *titre, char *texte, StyleTexte *style, uint8_t *justification,
                           int16_t *angle, int32_t maximum, Boolean modeTexte, Boolean popupPolice,
                           Boolean popupTaille, Boolean popupStyle, Boolean popupCouleur, uint8_t *bascule,
                           Boolean utf8, int16_t menuChamps, const char *couleurFond)
{
    if (!style)
        return false;
    // The working copy.
    const int32_t tailleCopie = maximum < 1 ? 255 : maximum + 1;
    char *copie = NewPtrMemClear(tailleCopie, maximum < 1 ? kTagCopieExemple : kTagCopieTravail);
    if (!copie)
        return false;
    const char *source = texte ? texte : GetChaineApp(kChaineExemple);
    // A text with a style header is measured as header plus plain text, because strlen is meant
    // for the plain form.
    int32_t longueur = IsTexteStyle(source) ? GetLongueurEnteteStyle(source) + GetLongueurTexteBrut(source)
                                            : (int32_t)strlen(source);
    // Leaves the last byte of the cleared block untouched, so the copy stays terminated even when
    // it is cut.
    if (longueur > tailleCopie - 1)
        longueur = tailleCopie - 1;
    memcpy(copie, source, (size_t)longueur);

    const char *titreFenetre = titre && titre[0] ? titre : GetChaineApp(modeTexte ? kChaineTitreTexte : kChaineTitreStyle);
    const int32_t limite = modeTexte ? maximum : -1;
    RecordTemporaire r;
    OuvreRecord(&r, copie, longueur, style);
    Boolean resultat = false;
    if (r.te) {
        const Boolean confirme = DialogueEditionTexte(
            r.te, titreFenetre, nullptr, nullptr, false, modeTexte, limite, modeTexte, popupPolice, popupTaille,
            popupStyle, popupCouleur, justification, angle, bascule, nullptr, utf8, menuChamps, 0,
            AccepteLongueurTexteData, 0, -1, couleurFond, nullptr);
        if (confirme) {
            StyleTexte nouveau = *style;
            char *bloc = CvtExtendedTEToTextData(r.te, modeTexte ? maximum : 0, &nouveau);
            if (bloc) {
                // The caller's text is written in text mode alone; in style mode the new style is
                // the whole result.
                if (modeTexte && texte && maximum >= 1) {
                    // The block's plain text is cut on a character boundary.
                    const int32_t entete = GetLongueurEnteteStyle(bloc);
                    const int32_t brut = GetLongueurTexteBrut(bloc);
                    int32_t garde = brut;
                    // The header counts towards the limit. With a maximum of 256, a header of 20
                    // and 300 bytes of text, 235 are kept and the final zero lands at 255.
                    if (entete + brut > maximum - 1)
                        garde = CoupeTexteUTF8(bloc + entete, brut, maximum - 1 - entete);
                    if (garde < 0)
                        garde = 0;
                    memcpy(texte, bloc, (size_t)(entete + garde));
                    texte[entete + garde] = 0;
                }
                *style = nouveau;
                LibereTexteData(bloc);
                resultat = true;
            }
        }
    }
    FermeRecord(&r);
    DisposePtrMem(copie);
    return resultat;
}

// Returns a new block that the caller frees with LibereTexteData, or null if the window was
// cancelled or the record could not be made. The style is updated through its pointer.
char *EditeTexteDataDialogue(const char *titre, SDoc *doc, Boolean montrePosition, const char *nomExport,
                             const char *texte, int32_t longueur, StyleTexte *style, uint8_t *justification,
                             int16_t *angle, Boolean modeTexte, int32_t maximum, Boolean plusieursStyles,
                             Boolean popupPolice, Boolean popupTaille, Boolean popupStyle, Boolean popupCouleur,
                             uint8_t *bascule, uint32_t *vue, Boolean utf8, int16_t menuChamps,
                             int16_t mesureDepart, const char *couleurFond, ProcRappelEditionTexte rappel)
{
    if (!style)
        return nullptr;
    RecordTemporaire r;
    OuvreRecord(&r, texte ? texte : "", texte ? longueur : 0, style);
    char *bloc = nullptr;
    if (r.te) {
        const Boolean confirme = DialogueEditionTexte(
            r.te, titre, nomExport, doc, montrePosition, modeTexte, modeTexte ? maximum : -1, plusieursStyles,
            popupPolice, popupTaille, popupStyle, popupCouleur, justification, angle, bascule, vue, utf8,
            menuChamps, 0, AccepteLongueurTexteData, 0, mesureDepart, couleurFond, rappel);
        if (confirme)
            bloc = CvtExtendedTEToTextData(r.te, modeTexte ? maximum : 0, style);
    }
    FermeRecord(&r);
    return bloc;
}

// Edits with a private copy of the style, so the caller's stays as it was. The result is plain
// text to be released with free, or null on cancel; a negative length means the text is measured
// here.
char *EditeTexteSimple(const char *titre, const char *texte, int32_t longueur, const StyleTexte *style)
{
    StyleTexte s = style ? *style : StyleTexte{0, 0, 12, RGBColor{0, 0, 0}, 0};
    const char *source = texte ? texte : "";
    if (longueur < 0)
        longueur = (int32_t)strlen(source);
    char *bloc = EditeTexteDataDialogue(titre, nullptr, false, nullptr, source, longueur, &s, nullptr, nullptr, true,
                                        -1, false, false, false, false, false, nullptr, nullptr, true, -1, -1,
                                        nullptr, nullptr);
    if (!bloc)
        return nullptr;
    const char *brut = GetTexteBrut(bloc);
    // The plain text lies inside the block, so it is duplicated before the block is released.
    char *copie = strdup(brut ? brut : "");
    LibereTexteData(bloc);
    return copie;
}
