// The text-style palette; see the header.
#include "BrePaletteStyleTexte.h"

#include "BreDemandes.h"
#include "BreFiles.h"
#include "BreGrilleCouleurs.h"
#include "BreItems.h"
#include "BreMenusPopup.h"
#include "BreRessources.h"
#include "BreSouris.h"
#include "BreStyles.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "DrawText.h"
#include "MouseKeys.h"
#include "Shapes.h"
#include "TextState.h"
#include "EcransFenetres.h"
#include "EventWait.h"
#include "FontRegistry.h"
#include "Memory.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "UnicodeInput.h"
#include "WindowTracking.h"
#include "Windows.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <strings.h>

namespace {

// Edits one current text style through three lists, a colour swatch and step buttons, and keeps a
// list of recent styles in a preferences file. State sits in sS: courant holds the values and
// masque tells which of them count. Clicks change sS directly or through MontreStyle, which also
// brings the lists into line and records the style as recent. Editors open and close the palette
// by a user count, push styles in with MetAJourPaletteStyleTexte and read them back with
// GetStyleTexteCourant. The lists exist between InitPaletteStyleTexte and
// DisposeDialoguePaletteStyle, so code using them tests for null.
const char kNomFichierStyles[] = "FontStylesv102.cfg";
enum {
    kHauteurLigne = 14,
    kNbFaces = 8,
    kNbTailles = 13, // twelve sizes and "xxx"
    kLongueurNomMax = 254,
    kHauteurBandeau = 41,
    kHauteurBoutons = 111,
    kChaineAutreAttribut = 22
};
const int16_t kTailles[kNbTailles - 1] = {6, 8, 9, 10, 11, 12, 14, 16, 24, 48, 72, 128};
// Percent offsets from a factor of 1: -50 stands for 0.50 and 75 for 1.75.
const int16_t kFacteursAttribut[7] = {-50, -15, 0, 15, 50, 75, 100};

// The records lie end to end in the sS.polices handle, and an entry's index is also its row in the
// font list. Sorting or refilling one without the other would make a click pick the wrong font.
struct EntreePolice {
    uint16_t numero;
    char nom[256];
};

// One instance serves the whole palette. InitPaletteStyleTexte resets part of it when a dialogue
// is built; the user count, the editor's window and the attribute-buttons flag are set outside it
// and stay.
struct EtatStyle {
    ExtendedTextStyle courant; // lineSpacing holds the text attribute
    uint16_t masque;
    uint16_t dernierAttribut;
    Handle polices; // EntreePolice records
    // Newest first and without gaps: an entry whose police is 0 ends the list, and the loops over
    // it stop there.
    StyleRecent recents[kNbStylesRecents];
    ListHandle listes[3]; // fonts, faces, sizes
    // Rows of the faces list in use, the plain row 0 included; LimiteAttributsStyle lowers it to
    // 4.
    int16_t nbFaces;
    Boolean compacte;
    // Window rectangle saved on entering the compact form and put back on leaving it.
    Rect rectAvantCompact;
    // How many editors have the palette open; the first opens it and the last closes it.
    uint16_t utilisateurs;
    WindowPtr fenetre;
    Boolean boutonsAttributs;
    RGBColor couleur2;
    uint16_t choix;
    float ratio;
    // Time of the last title-bar press, 0 when no first click of a pair is pending.
    uint32_t tickDernierClicBarre;
    // The click being handled: where (local) and its modifier keys.
    Boolean clicConnu;
    Point pointClic;
    uint16_t modifiersClic;
};
EtatStyle sS = {};
DescripteurPalette *sDescripteur = nullptr;

DialogPtr Dialogue(void) { return sDescripteur ? sDescripteur->dialogue : nullptr; }
Boolean Ouverte(void) { return Dialogue() != nullptr; }

// The font, face and size values are chosen to differ from those of an ordinary style, so the next
// MontreStyle finds a change and selects the rows. With the current values left in, fresh lists
// would stay without a selection.
void StyleNeutre(void)
{
    sS.courant.font = (int16_t)0xFFFF;
    sS.courant.face = 0xFF;
    sS.courant.size = -1;
    sS.courant.color = RGBColor{0, 0, 0};
    sS.courant.lineSpacing = 0;
}

// ---- Fonts ----

int32_t NbPolices(void) { return sS.polices ? (int32_t)(GetTailleHandle(sS.polices) / (Size)sizeof(EntreePolice)) : 0; }
EntreePolice *Polices(void) { return sS.polices ? (EntreePolice *)*sS.polices : nullptr; }

// The name a font is shown under: the second name of its registry record.
const char *NomPolice(uint16_t numero)
{
    // The id is checked because the record found may belong to another font; null then means that
    // the number has no name.
    TeloFontRec *r = TeloGetFontStructFromID(numero);
    if (!r || r->id != numero)
        return nullptr;
    return r->familyName[0] ? r->familyName : r->name;
}

// The font of that shown name, else the closest the registry knows.
uint16_t PoliceDeNom(const char *nom)
{
    if (!nom || !nom[0])
        return 0;
    // A match on either name, ignoring case, wins before the registry's own looser search is
    // tried.
    for (int32_t i = 0, n = TeloGetNbFonts(); i < n; i++) {
        TeloFontRec *r = TeloGetFontStructFromIndex(i);
        if (r && (strcasecmp(r->familyName, nom) == 0 || strcasecmp(r->name, nom) == 0))
            return r->id;
    }
    return TeloGetFontIDFromName(nom);
}

void AjoutePolice(uint16_t numero, const char *nom)
{
    EntreePolice e = {};
    e.numero = numero;
    // The record starts zeroed and at most 255 bytes are copied, so a longer name is cut and still
    // ends in a zero.
    strncpy(e.nom, nom, sizeof e.nom - 1);
    const int32_t n = NbPolices();
    if (!sS.polices)
        sS.polices = NewHandleMem(0, TELO_FOURCC('s', 't', 'y', 'p'));
    if (!sS.polices)
        return;
    RetailleHandle(sS.polices, (Size)(n + 1) * (Size)sizeof e);
    // The size is read back after the resize: if the handle didn't grow, the font is left out
    // instead of being written past the end.
    if (GetTailleHandle(sS.polices) < (Size)(n + 1) * (Size)sizeof e)
        return;
    // Polices() is called after the resize, since growing a handle can move its block and leave an
    // earlier pointer stale.
    Polices()[n] = e;
}

int ComparePolices(const void *a, const void *b)
{
    return strcasecmp(((const EntreePolice *)a)->nom, ((const EntreePolice *)b)->nom);
}

// Rebuilds the table from the registry, leaving out names that begin with '~'. It sorts before the
// list is filled, because rows are later used as indexes into the table.
void ConstruitPolices(void)
{
    LibereListePolicesStyle();
    for (int32_t i = 0, n = TeloGetNbFonts(); i < n; i++) {
        TeloFontRec *r = TeloGetFontStructFromIndex(i);
        if (!r || r->name[0] == '~')
            continue;
        AjoutePolice(r->id, r->familyName[0] ? r->familyName : r->name);
    }
    if (NbPolices() > 1)
        qsort(Polices(), (size_t)NbPolices(), sizeof(EntreePolice), ComparePolices);
}

// ---- Lists ----

ListHandle &Liste(int16_t item)
{
    // Returns a reference so that the lists can be stored through it as well as read. An item that
    // is neither fonts nor faces maps to the sizes, so callers with an unchecked item must test it
    // first.
    return sS.listes[item == kItemStylePolices ? 0 : (item == kItemStyleFaces ? 1 : 2)];
}

void EffaceSelection(ListHandle l)
{
    if (!l)
        return;
    Cell c = {0, 0};
    // With true as first argument, LGetSelect moves c on to the next selected cell, so unselected
    // rows are skipped; LNextCell then steps past the one just cleared and ends the loop after the
    // last.
    while (LGetSelect(true, &c, l)) {
        LSetSelect(false, c, l);
        if (!LNextCell(true, true, &c, l))
            break;
    }
}

void SelectionneSeule(ListHandle l, int16_t ligne)
{
    if (!l)
        return;
    EffaceSelection(l);
    Cell c = {ligne, 0};
    LSetSelect(true, c, l);
    LAutoScroll(l);
}

// Gives the first selected row, or -1 when the list is null or nothing is selected.
int16_t LigneSelectionnee(ListHandle l)
{
    Cell c = {0, 0};
    return l && LGetSelect(true, &c, l) ? c.v : -1;
}

void RemplitListe(ListHandle l, int16_t nb, const char *(*texte)(int16_t))
{
    if (!l)
        return;
    // Drawing is off while the rows are replaced, which avoids a repaint for each cell.
    LDoDraw(false, l);
    // A count of 0 asks LDelRow to delete all rows.
    LDelRow(0, 0, l);
    LAddRow(nb, 0, l);
    for (int16_t i = 0; i < nb; i++) {
        const char *t = texte(i);
        Cell c = {i, 0};
        // LSetCell copies the text into the list, which is why texte may return a buffer that it
        // reuses, as TexteTaille does.
        LSetCell(t, (int16_t)strlen(t), c, l);
    }
    LDoDraw(true, l);
}

// Points into the handle's block, so the text must be used before the font table is resized or
// freed.
const char *TextePolice(int16_t i) { return Polices()[i].nom; }
const char *TexteFace(int16_t i)
{
    // The string list counts from 1 and the rows from 0. A missing string becomes empty text
    // because the callers take its length.
    const char *t = GetIndChaineUTF(kListeFacesStyle, (int16_t)(i + 1));
    return t ? t : "";
}
const char *TexteTaille(int16_t i)
{
    // One static buffer is shared by the calls, so a result lasts until the next call. The row
    // after the twelve sizes reads "xxx" and stands for a size outside the table.
    static char t[8];
    if (i < kNbTailles - 1)
        snprintf(t, sizeof t, "%d", kTailles[i]);
    else
        strcpy(t, "xxx");
    return t;
}

ListHandle NouvelleListe(DialogPtr d, int16_t item, int16_t nb, const char *(*texte)(int16_t))
{
    Rect r;
    GetRectItem(d, item, &r);
    Rect vue = r;
    // The vertical scroll bar is drawn outside the list's view, so 15 pixels of the item are kept
    // for it; PlaceListe takes off the same 15.
    vue.right = (int16_t)(vue.right - 15);
    // The list starts with no rows and one column; RemplitListe adds the rows.
    const Rect bornes = {0, 0, 0, 1};
    const Point cellule = {kHauteurLigne, (int16_t)(vue.right - vue.left)};
    ListHandle l = LNew(&vue, &bornes, cellule, 0, GetDialogWindow(d), false, false, false, true);
    if (!l)
        return nullptr;
    RemplitListe(l, nb, texte);
    return l;
}

// ---- Recent styles ----

StyleRecent EntreeDe(const ExtendedTextStyle *s, uint16_t masque)
{
    StyleRecent e = {};
    e.police = (uint16_t)s->font;
    e.face = s->face;
    e.taille = s->size;
    e.rouge = s->color.red;
    e.vert = s->color.green;
    e.bleu = s->color.blue;
    e.attribut = s->lineSpacing;
    e.masque = masque;
    return e;
}

Boolean Pareils(const StyleRecent &a, const StyleRecent &b)
{
    // Colour and attribute don't count, so styles that differ just there share one entry. The top
    // bit of the face is ignored as well: 0x81 and 0x01 are alike.
    return a.masque == b.masque && a.police == b.police && a.taille == b.taille && (a.face & 127) == (b.face & 127);
}

void RedessineItem(int16_t item)
{
    DialogPtr d = Dialogue();
    if (!d)
        return;
    // The port is saved and put back because drawing needs the dialogue's port, while the caller
    // may be drawing in another window.
    GrafPtr avant = qd.thePort;
    _SetPort(GetDialogPort(d));
    Rect r;
    GetRectItem(d, item, &r);
    InvalRect(&r);
    DrawDialog(d);
    _SetPort(avant);
}

// Moves a style to the head of the recent ones without duplicates. With A, B, C stored, pushing B
// first packs them to A, C, then shifts and writes B, A, C.
void PousseRecent(const ExtendedTextStyle *s, uint16_t masque)
{
    const StyleRecent nouveau = EntreeDe(s, masque);
    // A style already at the head changes nothing and saves a redraw. The police test keeps an
    // empty first slot from being compared.
    if (sS.recents[0].police && Pareils(sS.recents[0], nouveau))
        return;
    int32_t garde = 0;
    for (int32_t i = 0; i < kNbStylesRecents && sS.recents[i].police; i++)
        if (!Pareils(sS.recents[i], nouveau))
            sS.recents[garde++] = sS.recents[i];
    // Slots freed by the packing are zeroed, so the end mark stays right after the last entry
    // kept.
    for (int32_t i = garde; i < kNbStylesRecents; i++)
        sS.recents[i] = StyleRecent{};
    // Moves all entries but the last one down a place; when the list is full, the oldest drops
    // out. The regions overlap, hence memmove.
    memmove(&sS.recents[1], &sS.recents[0], sizeof(StyleRecent) * (kNbStylesRecents - 1));
    sS.recents[0] = nouveau;
    RedessineItem(kItemStyleRecents);
}

// Shows a style in the lists and takes it as the current one.
void MontreStyle(ExtendedTextStyle *s, uint16_t masque)
{
    // The mask replaces the old one, so parts shown earlier no longer count unless they are named
    // again.
    sS.masque = masque;
    ListHandle polices = Liste(kItemStylePolices), faces = Liste(kItemStyleFaces), tailles = Liste(kItemStyleTailles);
    if (masque & kMasqueStylePolice) {
        // Font 0 is replaced by the standard font in the caller's record too, so that the recent
        // entry pushed at the end carries a real font number.
        if (s->font == 0)
            s->font = GetPoliceStandard(0);
        // An unchanged font keeps its row and the scroll position. The current font changes once a
        // row with that number is found; a font absent from the table leaves both as they were.
        if (s->font != sS.courant.font) {
            for (int32_t i = 0; i < NbPolices(); i++)
                if (Polices()[i].numero == (uint16_t)s->font) {
                    SelectionneSeule(polices, (int16_t)i);
                    sS.courant.font = s->font;
                    break;
                }
        }
    } else {
        EffaceSelection(polices);
    }
    if (masque & kMasqueStyleFace) {
        if (s->face != sS.courant.face) {
            EffaceSelection(faces);
            if (faces) {
                // Row 0 is the plain face and row r stands for bit r - 1: a face of 5 selects rows
                // 1 and 3.
                if ((s->face & 127) == 0)
                    LSetSelect(true, Cell{0, 0}, faces);
                for (int16_t r = 1; r < sS.nbFaces; r++)
                    if (s->face & (1 << (r - 1)))
                        LSetSelect(true, Cell{r, 0}, faces);
            }
            sS.courant.face = s->face;
        }
    } else {
        EffaceSelection(faces);
    }
    if (masque & kMasqueStyleTaille) {
        if (s->size != sS.courant.size) {
            // Starts on the last row, "xxx", and moves to a table row on an exact match: size 14
            // selects row 6, size 13 stays on row 12.
            int16_t ligne = kNbTailles - 1;
            for (int16_t i = 0; i < kNbTailles - 1; i++)
                if (kTailles[i] == s->size)
                    ligne = i;
            SelectionneSeule(tailles, ligne);
            sS.courant.size = s->size;
        }
    } else {
        EffaceSelection(tailles);
    }
    // The swatch is redrawn after the new colour is stored, because DessineCouleur paints from the
    // current style.
    if ((masque & kMasqueStyleCouleur) && memcmp(&s->color, &sS.courant.color, sizeof s->color) != 0) {
        sS.courant.color = s->color;
        RedessineItem(kItemStyleCouleur);
    }
    if (masque & kMasqueStyleAttribut)
        sS.courant.lineSpacing = s->lineSpacing;
    PousseRecent(s, masque);
}

void MontreCourant(uint16_t masque)
{
    // Works on a copy, since MontreStyle may write to the record it is given and compares it with
    // sS.courant.
    ExtendedTextStyle s = sS.courant;
    MontreStyle(&s, masque);
}

// ---- Layout ----

void Place(DialogPtr d, int16_t item, int16_t gauche, int16_t haut, int16_t droite, int16_t bas)
{
    const Rect r = {haut, gauche, bas, droite};
    SetRectItem(d, item, &r);
}

void PlaceListe(DialogPtr d, int16_t item)
{
    ListHandle l = Liste(item);
    if (!l)
        return;
    Rect r;
    GetRectItem(d, item, &r);
    const Boolean visible = EstItemVisible(d, item);
    // The list is a control apart from its dialogue item and must be shown or hidden along with
    // it. A hidden one isn't moved or sized; that happens when it is next laid out visible.
    telo_set_list_shown(l, visible);
    if (!visible)
        return;
    telo_move_list(r.left, r.top, l);
    LSize((int16_t)(r.right - r.left - 15), (int16_t)(r.bottom - r.top), l);
    LCellSize(Point{kHauteurLigne, (int16_t)(r.right - r.left - 15)}, l);
}

// Lays out the items for the given window rectangle in one of three forms: compact at 24 by 12, a
// strip holding the recent styles when the height is at most 41, or the full palette. The items
// are placed first, then the window is sized, the lists are fitted to their items and the whole is
// repainted.
void Dispose(const Rect *rect)
{
    DialogPtr d = Dialogue();
    if (!d || !rect)
        return;
    // A width under the minimum is raised to it; a height has no such floor and selects the form
    // instead.
    const int16_t w = (int16_t)(rect->right - rect->left < kLargeurMinStyle ? kLargeurMinStyle : rect->right - rect->left);
    const int16_t h = (int16_t)(rect->bottom - rect->top);
    int16_t lw = w, lh = h;
    if (sS.compacte) {
        Place(d, kItemStyleRecents, 0, 0, 24, 12);
        for (int16_t i : {kItemStylePolices, kItemStyleFaces, kItemStyleCouleur, kItemStyleTailles, kItemStylePlus,
                          kItemStyleMoins, kItemStyleAttributPlus, kItemStyleAttributMoins})
            MontreItem(d, i, i != kItemStylePolices);
        lw = 24;
        lh = 12;
    } else if (h <= kHauteurBandeau) {
        Place(d, kItemStyleRecents, 4, 14, (int16_t)(w - 8), 30);
        for (int16_t i : {kItemStylePolices, kItemStyleFaces, kItemStyleCouleur, kItemStyleTailles, kItemStylePlus,
                          kItemStyleMoins, kItemStyleAttributPlus, kItemStyleAttributMoins})
            MontreItem(d, i, false);
        lh = 24;
    } else {
        for (int16_t i : {kItemStylePolices, kItemStyleFaces, kItemStyleCouleur, kItemStyleTailles, kItemStylePlus,
                          kItemStyleMoins})
            MontreItem(d, i, true);
        MontreItem(d, kItemStyleAttributPlus, sS.boutonsAttributs);
        MontreItem(d, kItemStyleAttributMoins, sS.boutonsAttributs);
        // From 42 to 110 high there is room for the three lists alone, so the colour and the
        // buttons just shown are hidden again. Code below asks EstItemVisible and adapts to it.
        if (h < kHauteurBoutons)
            for (int16_t i : {kItemStyleCouleur, kItemStylePlus, kItemStyleMoins, kItemStyleAttributPlus,
                              kItemStyleAttributMoins})
                MontreItem(d, i, false);
        Rect r2;
        GetRectItem(d, kItemStyleRecents, &r2);
        Place(d, kItemStyleRecents, 4, r2.top, (int16_t)(w - 8), (int16_t)(r2.top + 16));
        Rect rp;
        GetRectItem(d, kItemStylePolices, &rp);
        // Tall enough, the sizes go under the colour; otherwise they stand to the right of the
        // faces, which needs a wider margin. At width 300 the fonts end at 221 in the tall form
        // and at 177 in the other.
        const Boolean haute = h >= rp.top + 346;
        rp.left = 4;
        rp.bottom = (int16_t)(h - 4);
        rp.right = (int16_t)(w - (haute ? 79 : 123));
        SetRectItem(d, kItemStylePolices, &rp);
        Rect rf;
        GetRectItem(d, kItemStyleFaces, &rf);
        const int16_t lf = (int16_t)(rf.right - rf.left);
        rf.left = (int16_t)(rp.right + 4);
        rf.right = (int16_t)(rf.left + lf);
        const Boolean couleur = EstItemVisible(d, kItemStyleCouleur);
        // The faces take at most 126 pixels, nine rows of 14, and stop 47 above the bottom so that
        // the colour swatch fits below: a gap of 4, 30 for the swatch, and 13 over. Without the
        // swatch they reach down to 4 from the edge.
        rf.bottom = couleur ? (int16_t)(rf.top + 126 < h - 47 ? rf.top + 126 : h - 47) : (int16_t)(h - 4);
        SetRectItem(d, kItemStyleFaces, &rf);
        const Rect rc = {(int16_t)(rf.bottom + 4), rf.left, (int16_t)(rf.bottom + 34), rf.right};
        SetRectItem(d, kItemStyleCouleur, &rc);
        Rect rt;
        GetRectItem(d, kItemStyleTailles, &rt);
        const int16_t lt = (int16_t)(rt.right - rt.left);
        if (haute) {
            rt.left = (int16_t)(rf.left + 12);
            rt.top = (int16_t)(rc.bottom + 4);
        } else {
            rt.left = (int16_t)(rf.right + 4);
            rt.top = rf.top;
        }
        const Boolean boutons = EstItemVisible(d, kItemStylePlus);
        if (boutons) {
            rt.right = (int16_t)(w - 4);
            // 182 is 13 rows of 14, so all the sizes show when there is room; 36 pixels stay free
            // below for the buttons.
            rt.bottom = (int16_t)(rt.top + 182 < h - 36 ? rt.top + 182 : h - 36);
        } else {
            rt.right = (int16_t)(rt.left + lt);
            rt.bottom = (int16_t)(h - 14);
        }
        SetRectItem(d, kItemStyleTailles, &rt);
        Rect r7, r8;
        GetRectItem(d, kItemStylePlus, &r7);
        GetRectItem(d, kItemStyleMoins, &r8);
        const int16_t l7 = (int16_t)(r7.right - r7.left), h7 = (int16_t)(r7.bottom - r7.top);
        const int16_t l8 = (int16_t)(r8.right - r8.left), h8 = (int16_t)(r8.bottom - r8.top);
        Place(d, kItemStylePlus, (int16_t)(rt.left + 4), (int16_t)(rt.bottom + 4), (int16_t)(rt.left + 4 + l7),
              (int16_t)(rt.bottom + 4 + h7));
        // Read again after the move, because the minus button and the attribute buttons are placed
        // from its new position.
        GetRectItem(d, kItemStylePlus, &r7);
        Place(d, kItemStyleMoins, (int16_t)(r7.right + 4), r7.top, (int16_t)(r7.right + 4 + l8), (int16_t)(r7.top + h8));
        // The attribute buttons go under the plus button when it shows, and straight under the
        // sizes when it is hidden.
        const int16_t haut12 = (int16_t)(boutons ? r7.bottom + 4 : rt.bottom + 4);
        Rect r12, r13;
        GetRectItem(d, kItemStyleAttributPlus, &r12);
        GetRectItem(d, kItemStyleAttributMoins, &r13);
        const int16_t l12 = (int16_t)(r12.right - r12.left), h12 = (int16_t)(r12.bottom - r12.top);
        const int16_t l13 = (int16_t)(r13.right - r13.left), h13 = (int16_t)(r13.bottom - r13.top);
        Place(d, kItemStyleAttributPlus, rt.left, haut12, (int16_t)(rt.left + l12), (int16_t)(haut12 + h12));
        Place(d, kItemStyleAttributMoins, (int16_t)(rt.left + l12), haut12, (int16_t)(rt.left + l12 + l13),
              (int16_t)(haut12 + h13));
    }
    if (EstItemVisible(d, kItemBarrePalette))
        Place(d, kItemBarrePalette, 0, 0, w, 10);
    // The window takes its new size before the lists are fitted and before its bounds are read, so
    // that the erase and the update cover the new area.
    SizeWindow(GetDialogWindow(d), lw, lh, true);
    for (int16_t i : {kItemStylePolices, kItemStyleFaces, kItemStyleTailles})
        PlaceListe(d, i);
    GrafPtr avant = qd.thePort;
    _SetPort(GetDialogPort(d));
    Rect tout;
    GetPortBounds(GetDialogPort(d), &tout);
    EraseRect(&tout);
    InvalRect(&tout);
    _SetPort(avant);
}

// ---- Drawing ----

void DessineRecents(WindowRecord *, int16_t item)
{
    DialogPtr d = Dialogue();
    if (!d)
        return;
    Rect r;
    GetRectItem(d, item, &r);
    if (sS.compacte) {
        EraseRect(&r);
        const RGBColor bleu = {0, 0x3000, 0xFFFF};
        RGBForeColor(&bleu);
        TextFont(20);
        TextFace(1);
        TextSize(12);
        _MoveTo((int16_t)(r.left + 2), (int16_t)(r.bottom - 2));
        _DrawText("T", 0, 1);
        TextFace(0);
        ForeColor(kTeloBlackColor);
        return;
    }
    char texte[512];
    // The button's caption is the newest recent style, which MontreStyle has just pushed. An empty
    // slot has a zero mask and gives empty text.
    TexteStyleRecent(&sS.recents[0], texte, sizeof texte);
    DessineBoutonTheme(&r, texte, true, true);
}

void DessineCouleur(WindowRecord *, int16_t item)
{
    DialogPtr d = Dialogue();
    if (!d)
        return;
    Rect r;
    GetRectItem(d, item, &r);
    RGBForeColor(&sS.courant.color);
    PaintRect(&r);
    ForeColor(kTeloBlackColor);
    DessineCadreGrave(&r);
}

void DessinePlusMoins(WindowRecord *, int16_t item)
{
    DialogPtr d = Dialogue();
    if (!d)
        return;
    Rect r;
    GetRectItem(d, item, &r);
    EraseRect(&r);
    DessineCadreGrave(&r);
    const int16_t cx = (int16_t)((r.left + r.right) / 2 - 2), cy = (int16_t)((r.top + r.bottom) / 2);
    PenSize(2, 1);
    // The light copy is drawn first, one pixel right and down, and the dark one over it, which
    // gives the sign a raised edge.
    for (int k = 1; k >= 0; k--) {
        const uint16_t g = k ? 0xE000 : 0x4000;
        const RGBColor c = {g, g, g};
        RGBForeColor(&c);
        _MoveTo((int16_t)(cx + k), (int16_t)(cy + k));
        _LineTo((int16_t)(cx + 3 + k), (int16_t)(cy + k));
        if (item == kItemStylePlus) {
            _MoveTo((int16_t)(cx + 1 + k), (int16_t)(cy - 2 + k));
            _LineTo((int16_t)(cx + 1 + k), (int16_t)(cy + 1 + k));
        }
    }
    PenSize(1, 1);
    ForeColor(kTeloBlackColor);
}

void Fleche(int16_t x, int16_t de, int16_t a)
{
    _MoveTo(x, de);
    _LineTo(x, a);
    // The head's strokes open back towards the start, so sens follows the direction: from 6 to 2
    // the arrow points up and the strokes begin at 4, two below the tip.
    const int16_t sens = a < de ? 1 : -1;
    _MoveTo((int16_t)(x - 2), (int16_t)(a + 2 * sens));
    _LineTo(x, a);
    _LineTo((int16_t)(x + 2), (int16_t)(a + 2 * sens));
}

void DessineFleches(WindowRecord *, int16_t item)
{
    DialogPtr d = Dialogue();
    if (!d)
        return;
    Rect r;
    GetRectItem(d, item, &r);
    EraseRect(&r);
    DessineCadreGrave(&r);
    const RGBColor gris = {0xE0, 0xE0, 0xE0}, bleu = {0, 0, 0xF0};
    RGBForeColor(&gris);
    _MoveTo((int16_t)(r.left + 6), (int16_t)(r.top + 6));
    _LineTo((int16_t)(r.right - 7), (int16_t)(r.top + 6));
    _MoveTo((int16_t)(r.left + 6), (int16_t)(r.bottom - 7));
    _LineTo((int16_t)(r.right - 7), (int16_t)(r.bottom - 7));
    RGBForeColor(&bleu);
    const int16_t x = (int16_t)((r.left + r.right) / 2);
    if (item == kItemStyleAttributPlus) {
        Fleche(x, (int16_t)(r.top + 6), (int16_t)(r.top + 2));
        Fleche(x, (int16_t)(r.top + 8), (int16_t)(r.top + 12));
    } else {
        Fleche(x, (int16_t)(r.top + 2), (int16_t)(r.top + 6));
        Fleche(x, (int16_t)(r.top + 14), (int16_t)(r.top + 10));
    }
    ForeColor(kTeloBlackColor);
}

void DessineListe(WindowRecord *, int16_t item)
{
    ListHandle l = Liste(item);
    DialogPtr d = Dialogue();
    if (!l || !d)
        return;
    TextFont(3);
    TextFace(0);
    TextSize(10);
    Rect r;
    GetRectItem(d, item, &r);
    // LUpdate takes a region, so one is built for the item and freed at once. If none can be made,
    // the frame is drawn without the rows.
    if (RgnHandle zone = NewRgn()) {
        RectRgn(zone, &r);
        LUpdate(zone, l);
        DisposeRgn(zone);
    }
    _FrameRect(&r);
}

void SansEffet(DialogPtr, int16_t) {}

// ---- Item clicks ----

// The row under the click, -1 when none.
int16_t sLigneCliquee = -1;

void ClicListe(DialogPtr d, int16_t item, Boolean *doubleClic, int16_t *avant)
{
    // Reset before the early returns, so that a failed click can't leave the row of an earlier one
    // for FaceDesLignes.
    sLigneCliquee = -1;
    ListHandle l = Liste(item);
    *avant = LigneSelectionnee(l);
    *doubleClic = false;
    if (!l)
        return;
    Point p;
    uint16_t modifiers = 0;
    // During TraiteEvenementPaletteStyle the position and keys come from the event itself, as the
    // mouse may have moved since. A click arriving another way reads the mouse in the dialogue's
    // port.
    if (sS.clicConnu) {
        p = sS.pointClic;
        modifiers = sS.modifiersClic;
    } else {
        GrafPtr avant = qd.thePort;
        if (d)
            _SetPort(GetDialogPort(d));
        GetMouse(&p);
        _SetPort(avant);
    }
    Cell sous = {0, 0};
    // Looked up before LClick, which follows the mouse and can scroll the list, after which the
    // same point may lie over another row.
    if (telo_cell_from_point(l, p, &sous))
        sLigneCliquee = sous.v;
    *doubleClic = LClick(p, modifiers, l);
}

// Changes the attribute, a percent offset from 1. A plain click moves it by 2 up or down; with
// Shift or the right button a menu offers the fixed factors and an entry for typing another one.
void ClicAttribut(int16_t item)
{
    int16_t valeur = sS.courant.lineSpacing;
    if (IsShiftKeyDown() || BoutonDroitAuClic()) {
        MenuHandle menu = CreeMenuTemporaireSouris();
        if (!menu)
            return;
        int16_t coche = 0;
        for (int16_t k = 0; k < 7; k++) {
            char ligne[kTailleChaineApp + 32];
            snprintf(ligne, sizeof ligne, "%s%.2f", GetChaineApp(kChaineAttributStyle),
                     1.0 + kFacteursAttribut[k] / 100.0);
            InsereItemMenuUTF(menu, ligne, k);
            // Menu items count from 1, so the tick is k + 1, and 0 stays for a value that isn't in
            // the table.
            if (kFacteursAttribut[k] == valeur)
                coche = (int16_t)(k + 1);
        }
        // Eighth item, after the seven factors; choix 8 below refers to it.
        InsereItemMenuUTF(menu, GetChaineApp(kChaineAutreAttribut), 7);
        const int16_t choix = PopupMenuSouris(menu, coche);
        DisposeMenuTemporaire(menu);
        if (choix >= 1 && choix <= 7) {
            valeur = kFacteursAttribut[choix - 1];
        } else if (choix == 8) {
            float facteur = 1.0f + valeur / 100.0f;
            if (!EditeFloatDialogue(GetChaineApp(kChaineAttributStyle), &facteur))
                return;
            valeur = (int16_t)((facteur - 1.0f) * 100.0f);
        } else {
            // A menu closed without a choice leaves the value, the mask and the recent styles
            // untouched.
            return;
        }
    } else {
        valeur = (int16_t)(valeur + (item == kItemStyleAttributPlus ? 2 : -2));
    }
    sS.courant.lineSpacing = valeur;
    sS.dernierAttribut = (uint16_t)valeur;
    // Shows the current style with the attribute alone in the mask, which clears the selections in
    // the three lists.
    MontreCourant(kMasqueStyleAttribut);
}

void FaceDesLignes(int16_t cliquee)
{
    ListHandle l = Liste(kItemStyleFaces);
    if (!l)
        return;
    // The plain row excludes the others: clicking it clears them and sets the face to 0, and
    // clicking another row releases it below.
    if (cliquee == 0) {
        EffaceSelection(l);
        LSetSelect(true, Cell{0, 0}, l);
        sS.courant.face = 0;
        return;
    }
    LSetSelect(false, Cell{0, 0}, l);
    uint8_t face = 0;
    // The face is rebuilt from the rows selected after the click, so several can combine: rows 1
    // and 3 give 1 | 4, that is 5.
    for (int16_t r = 1; r < sS.nbFaces; r++) {
        Cell c = {r, 0};
        // LGetSelect takes a pointer to the cell, so it gets a copy; with false it tests this cell
        // alone and doesn't search further.
        Cell t = c;
        if (LGetSelect(false, &t, l))
            face = (uint8_t)(face | (1 << (r - 1)));
    }
    sS.courant.face = face;
}

} // namespace

// ---- Text of a recent style ----

void TexteStyleRecent(const StyleRecent *s, char *texte, size_t taille)
{
    if (!texte || taille == 0)
        return;
    texte[0] = 0;
    if (!s)
        return;
    size_t n = 0;
    // Adds a piece only if it fits whole with its final zero. A piece too long is skipped, so the
    // text stays terminated and no character is cut in two.
    auto ajoute = [&](const char *t) {
        const size_t l = strlen(t);
        if (n + l < taille) {
            memcpy(texte + n, t, l + 1);
            n += l;
        }
    };
    // Shows the parts named by the mask in the order font, size, faces, with a comma between
    // parts. A style whose mask names none of them gives empty text.
    if (s->masque & kMasqueStylePolice)
        if (const char *nom = NomPolice(s->police))
            ajoute(nom);
    if (s->masque & kMasqueStyleTaille) {
        char t[16];
        snprintf(t, sizeof t, "%d", s->taille);
        if (n)
            ajoute(", ");
        ajoute(t);
    }
    if (s->masque & kMasqueStyleFace) {
        if (n)
            ajoute(", ");
        // No face bit set means plain, named by row 0. Bit b is named by row b + 1, the same
        // mapping as in the list.
        if ((s->face & 127) == 0) {
            ajoute(TexteFace(0));
            ajoute(" ");
        }
        for (int16_t b = 0; b < 7; b++)
            if (s->face & (1 << b)) {
                ajoute(TexteFace((int16_t)(b + 1)));
                ajoute(" ");
            }
    }
}

// ---- The recent styles' file ----

const StyleRecent *GetStylesRecents(void) { return sS.recents; }

// Writes the entries one after another: mask and name length in 2 bytes each, the name, then 11
// bytes for the face, the size as a float and three colours. Numbers go out low byte first
// whatever the machine. LitStylesRecents reads this exact layout, so the two must change together.
Boolean EcritStylesRecents(void)
{
    FILE *f = OuvreFichierPrefs(kNomFichierStyles, "wb");
    if (!f)
        return false;
    Boolean ok = true;
    for (int32_t i = 0; i < kNbStylesRecents && sS.recents[i].police; i++) {
        const StyleRecent &e = sS.recents[i];
        // The font is stored by name and looked up again on reading, so the file doesn't depend on
        // font numbers. A font without a name is written with length 0.
        const char *nom = NomPolice(e.police);
        uint16_t n = nom ? (uint16_t)strlen(nom) : 0;
        if (n > 255)
            n = 255;
        const float taille = e.taille;
        uint8_t o[16];
        o[0] = (uint8_t)(e.masque & 0xFF);
        o[1] = (uint8_t)(e.masque >> 8);
        o[2] = (uint8_t)(n & 0xFF);
        o[3] = (uint8_t)(n >> 8);
        // Once a write fails, ok stays false and the later writes are skipped, while the file is
        // still closed below.
        ok = ok && fwrite(o, 1, 4, f) == 4 && (n == 0 || fwrite(nom, 1, n, f) == n);
        uint32_t bits;
        memcpy(&bits, &taille, 4);
        o[0] = e.face;
        // Lowest byte first: a size of 12 has the bits 0x41400000 and is written 00 00 40 41.
        for (int k = 0; k < 4; k++)
            o[1 + k] = (uint8_t)(bits >> (8 * k));
        const uint16_t c[3] = {e.rouge, e.vert, e.bleu};
        for (int k = 0; k < 3; k++) {
            o[5 + 2 * k] = (uint8_t)(c[k] & 0xFF);
            o[6 + 2 * k] = (uint8_t)(c[k] >> 8);
        }
        ok = ok && fwrite(o, 1, 11, f) == 11;
    }
    // Buffered data may fail to reach the disk only here or at the close, so both results count.
    if (fflush(f) != 0)
        ok = false;
    if (fclose(f) != 0)
        ok = false;
    return ok;
}

void LitStylesRecents(void)
{
    // Cleared first, so a missing file gives an empty list and a short one keeps the entries read
    // before the break.
    memset(sS.recents, 0, sizeof sS.recents);
    FILE *f = OuvreFichierPrefs(kNomFichierStyles, "rb");
    if (!f)
        return;
    for (int32_t i = 0; i < kNbStylesRecents; i++) {
        uint8_t o[11];
        if (fread(o, 1, 4, f) != 4)
            break;
        StyleRecent e = {};
        e.masque = (uint16_t)(o[0] | o[1] << 8);
        const uint16_t n = (uint16_t)(o[2] | o[3] << 8);
        char nom[kLongueurNomMax + 1];
        // Keeps at most 254 bytes of the name and skips the rest, so that the next field is read
        // from the right place: a length of 255 reads 254 and skips 1.
        const uint16_t gardes = (uint16_t)(n > (uint16_t)kLongueurNomMax ? (uint16_t)kLongueurNomMax : n);
        if (fread(nom, 1, gardes, f) != gardes || (n > gardes && fseek(f, n - gardes, SEEK_CUR) != 0))
            break;
        nom[gardes] = 0;
        if (fread(o, 1, 11, f) != 11)
            break;
        e.face = o[0];
        uint32_t bits = (uint32_t)o[1] | (uint32_t)o[2] << 8 | (uint32_t)o[3] << 16 | (uint32_t)o[4] << 24;
        float taille;
        memcpy(&taille, &bits, 4);
        // Converting a float outside the range of int16_t is undefined, so such a size becomes 0;
        // a NaN fails both comparisons and ends up there too.
        e.taille = taille > -32768.0f && taille < 32768.0f ? (int16_t)taille : 0;
        e.rouge = (uint16_t)(o[5] | o[6] << 8);
        e.vert = (uint16_t)(o[7] | o[8] << 8);
        e.bleu = (uint16_t)(o[9] | o[10] << 8);
        e.police = PoliceDeNom(nom);
        if (!e.police)
            e.police = (uint16_t)GetPoliceStandard(0);
        // An entry without a font would read as the end of the list, so the reading stops instead
        // of storing it.
        if (!e.police)
            break;
        sS.recents[i] = e;
    }
    fclose(f);
}

// ---- Operations for the editors ----

Boolean OuvrePaletteStyleTexte(WindowRecord *fenetre, Boolean boutonsAttributs)
{
    sS.boutonsAttributs = boutonsAttributs;
    sS.fenetre = (WindowPtr)fenetre;
    if (sS.utilisateurs == 0)
        OuvrePaletteId(kPaletteTextStyle, false);
    sS.utilisateurs++;
    if (DialogPtr d = Dialogue()) {
        WindowPtr w = GetDialogWindow(d);
        // The palette is placed just behind the editor's window when there is one, otherwise in
        // front.
        if (sS.fenetre)
            SendBehind(w, sS.fenetre);
        else
            BringToFront(w);
    }
    return sS.utilisateurs == 1;
}

void FermePaletteStyleTexte(void)
{
    // The count is unsigned, so a close without an open must stop here: taking 1 from 0 would wrap
    // to 65535.
    if (sS.utilisateurs == 0)
        return;
    if (--sS.utilisateurs == 0) {
        FermePaletteId(kPaletteTextStyle, true);
        if (sDescripteur)
            sDescripteur->ouverte = 0;
        sS.fenetre = nullptr;
    }
}

int16_t GetNbUtilisateursPaletteStyle(void) { return (int16_t)sS.utilisateurs; }

// Copies out the current state. Any pointer may be null when the caller doesn't want that value;
// masque tells which fields of the style count.
void GetStyleTexteCourant(ExtendedTextStyle *style, int16_t *masque, RGBColor *couleur2, uint16_t *choix,
                          uint16_t *attribut, float *ratio)
{
    if (style)
        *style = sS.courant;
    if (masque)
        *masque = (int16_t)sS.masque;
    if (couleur2)
        *couleur2 = sS.couleur2;
    if (choix)
        *choix = sS.choix;
    if (attribut)
        *attribut = sS.dernierAttribut;
    if (ratio)
        *ratio = sS.ratio;
}

void MetAJourPaletteStyleTexte(const ExtendedTextStyle *style, int16_t masque)
{
    if (!Ouverte() || !style)
        return;
    // The caller's style is const and MontreStyle may replace a font of 0, so it works on a copy.
    ExtendedTextStyle s = *style;
    MontreStyle(&s, (uint16_t)masque);
}

// Replaces the fonts by the names of a string list, up to the first missing or empty string. They
// keep the order of that list and are shown under the names given there, and the rows are refilled
// so that they match the table again.
void ChargeListePolicesStyle(int16_t liste)
{
    LibereListePolicesStyle();
    for (int16_t i = 1;; i++) {
        const char *nom = GetIndChaineUTF(liste, i);
        if (!nom || !nom[0])
            break;
        AjoutePolice(PoliceDeNom(nom), nom);
    }
    RemplitListe(Liste(kItemStylePolices), (int16_t)NbPolices(), TextePolice);
}

void LibereListePolicesStyle(void)
{
    if (sS.polices)
        DisposeHandleMem(sS.polices);
    sS.polices = nullptr;
}

// Keeps the first four rows, the plain face and bits 0 to 2. The count drops with them, so that
// MontreStyle and FaceDesLignes no longer touch the rows removed.
void LimiteAttributsStyle(void)
{
    ListHandle l = Liste(kItemStyleFaces);
    if (l && sS.nbFaces > 4)
        LDelRow((int16_t)(sS.nbFaces - 4), 4, l);
    sS.nbFaces = 4;
}

int16_t GetIndexCouleurStyleTexte(void) { return CvtRGBEnIndexProche(&sS.courant.color); }

ListHandle GetListeStyleTexte(int16_t item)
{
    // The item is checked here because Liste would answer the sizes for any other one.
    if (!Ouverte() || (item != kItemStylePolices && item != kItemStyleFaces && item != kItemStyleTailles))
        return nullptr;
    return Liste(item);
}

Boolean EstPaletteStyleCompacte(void) { return sS.compacte; }

// Entering the compact form saves the window rectangle, leaving it puts that back. An unchanged
// state returns early, so a repeated call can't overwrite the saved rectangle.
void SetPaletteStyleCompacte(Boolean compacte)
{
    if (!sDescripteur || compacte == sS.compacte)
        return;
    if (compacte)
        sS.rectAvantCompact = sDescripteur->rectFenetre;
    else
        sDescripteur->rectFenetre = sS.rectAvantCompact;
    // Set before the layout, because Dispose picks its form from this flag.
    sS.compacte = compacte;
    Dispose(&sDescripteur->rectFenetre);
}

void DisposePaletteStyleTexte(const Rect *rect) { Dispose(rect); }

// ---- Events ----

Boolean EstFenetrePaletteStyleTexte(WindowPtr fenetre)
{
    DialogPtr d = Dialogue();
    return d && fenetre && fenetre == GetDialogWindow(d);
}

// Handles updates and mouse presses for the palette's window. True means that a press there was
// used; updates, other windows, the close box and a press on no item give false, and so the caller
// can go on with the event.
Boolean TraiteEvenementPaletteStyle(EventRecord *evenement)
{
    DialogPtr d = Dialogue();
    if (!d || !evenement)
        return false;
    WindowPtr palette = GetDialogWindow(d);
    if (evenement->what == updateEvt) {
        if ((WindowPtr)evenement->message == palette) {
            GrafPtr avant = qd.thePort;
            _SetPort(GetDialogPort(d));
            // Drawing between BeginUpdate and EndUpdate is limited to the area that needs it and
            // clears the pending update; without the pair the event would keep coming back.
            BeginUpdate(palette);
            DrawDialog(d);
            EndUpdate(palette);
            _SetPort(avant);
        }
        return false;
    }
    if (evenement->what != mouseDown)
        return false;
    WindowPtr fenetre = nullptr;
    const int16_t partie = _FindWindow(evenement->where, &fenetre);
    if (fenetre != palette)
        return false;
    Boolean resultat = true;
    switch (partie) {
    case inDrag: {
        const uint32_t t = evenement->when;
        // Two presses within the system's double-click time switch the compact form; a single one
        // drags the palette. A stored time of 0 means that no first click is waiting.
        if (sS.tickDernierClicBarre && t - sS.tickDernierClicBarre <= (uint32_t)GetDblTime()) {
            // Forgotten once used, so a third quick press starts a new pair instead of switching
            // back.
            sS.tickDernierClicBarre = 0;
            SetPaletteStyleCompacte(!sS.compacte);
        } else {
            sS.tickDernierClicBarre = t;
            DeplacePalette(sDescripteur);
        }
        break;
    }
    case inGoAway:
        FermePalette(sDescripteur, 0);
        // Leaves at once, since the dialogue may be gone and must not be reordered below.
        return false;
    case inGrow:
        if (sS.compacte)
            SetPaletteStyleCompacte(false);
        else
            ClicTaillePalette(palette);
        break;
    case inContent: {
        // In the compact form a press in the content only brings the full palette back, and no
        // item gets the click.
        if (sS.compacte) {
            SetPaletteStyleCompacte(false);
            break;
        }
        GrafPtr avant = qd.thePort;
        _SetPort(GetDialogPort(d));
        Point local = evenement->where;
        GlobalToLocal(&local);
        // FindDItem counts from 0 and gives -1 for none; adding 1 makes item numbers, with 0 for a
        // press beside the items.
        const int16_t item = (int16_t)(FindDItem(d, local) + 1);
        if (item > 0) {
            // Holds just for the call below, so that ClicListe uses this event's point, already in
            // local coordinates.
            sS.clicConnu = true;
            sS.pointClic = local;
            sS.modifiersClic = evenement->modifiers;
            ClicDansPalette(d, item, true, evenement);
            sS.clicConnu = false;
        } else
            resultat = false;
        _SetPort(avant);
        break;
    }
    default: break;
    }
    // The dialogue is asked for again, because handling the click may have closed it. The press
    // may also have changed the window order, so the palette goes back to its place behind the
    // editor.
    if (DialogPtr encore = Dialogue()) {
        if (sS.fenetre)
            SendBehind(GetDialogWindow(encore), sS.fenetre);
        else
            BringToFront(GetDialogWindow(encore));
    }
    return resultat;
}

// ---- The palette ----

void EnregistrePaletteTextStyle(void)
{
    sS.ratio = 1.0f;
    StyleNeutre();
    sDescripteur = EnregistrePalette(kPaletteTextStyle, "TextStyle", 0, 0, 1, 0, 0, InitPaletteStyleTexte, nullptr,
                                     DisposeDialoguePaletteStyle, nullptr, ClicPaletteStyleTexte, SansEffet, nullptr,
                                     nullptr, nullptr, nullptr);
    if (sDescripteur)
        sDescripteur->activeSiDesactivees = 1;
}

// Prepares a new dialogue: draw procedures, state, lists, recent styles, then the layout. The font
// table is built before its list is filled from it, and the layout comes last because it moves the
// lists.
void InitPaletteStyleTexte(DialogPtr d)
{
    if (!d)
        return;
    DefAfficheItemSurvol(d, kItemStyleRecents, DessineRecents);
    for (int16_t i : {kItemStylePolices, kItemStyleFaces, kItemStyleTailles})
        DefAfficheItemSurvol(d, i, DessineListe);
    DefAfficheItemSurvol(d, kItemStyleCouleur, DessineCouleur);
    DefAfficheItemSurvol(d, kItemStylePlus, DessinePlusMoins);
    DefAfficheItemSurvol(d, kItemStyleMoins, DessinePlusMoins);
    DefAfficheItemSurvol(d, kItemStyleAttributPlus, DessineFleches);
    DefAfficheItemSurvol(d, kItemStyleAttributMoins, DessineFleches);
    SetWTitle(GetDialogWindow(d), "Styles");
    for (int16_t i = 9; i <= 11; i++)
        MontreItem(d, i, false);
    // The new lists have no selection, so the remembered style is reset to match them.
    StyleNeutre();
    sS.masque = 0;
    sS.compacte = false;
    ConstruitPolices();
    sS.nbFaces = kNbFaces;
    Liste(kItemStylePolices) = NouvelleListe(d, kItemStylePolices, (int16_t)NbPolices(), TextePolice);
    Liste(kItemStyleFaces) = NouvelleListe(d, kItemStyleFaces, kNbFaces, TexteFace);
    if (ListHandle f = Liste(kItemStyleFaces))
        (*f)->selFlags = 68;
    Liste(kItemStyleTailles) = NouvelleListe(d, kItemStyleTailles, kNbTailles, TexteTaille);
    // The faces keep the flags given above, which let several rows be selected together; the fonts
    // and sizes get one more bit.
    for (ListHandle l : sS.listes)
        if (l)
            (*l)->selFlags = (uint8_t)((*l)->selFlags | (l == Liste(kItemStyleFaces) ? 0 : 0x80));
    LitStylesRecents();
    if (!sDescripteur)
        return;
    Rect &r = sDescripteur->rectFenetre;
    // Without a remembered rectangle the dialogue goes to 200, 200 and its actual bounds are
    // taken. r refers to the descriptor's own field, so they are kept there.
    if (EmptyRect(&r)) {
        CarboniseMoveDialog(d, 200, 200, false);
        CarboniseGetGlobalContRectDialog(d, &r);
    }
    Dispose(&r);
}

void DisposeDialoguePaletteStyle(DialogPtr)
{
    // Taken by reference so that the slots become null; the list functions then do nothing until a
    // new dialogue fills them.
    for (ListHandle &l : sS.listes) {
        if (l)
            LDispose(l);
        l = nullptr;
    }
    // The recent styles are saved when the dialogue goes, and read again when the next one is set
    // up.
    EcritStylesRecents();
    LibereListePolicesStyle();
}

void ClicPaletteStyleTexte(DialogPtr d, int16_t item)
{
    // A step from the plus or minus button counts for one action, so its bit is dropped at the
    // next click. The other bits stay, and clicks on a font and then on a size leave both marked.
    sS.masque = (uint16_t)(sS.masque & ~kMasqueStylePas);
    switch (item) {
    case kItemCaseTaille: {
        if (!sDescripteur)
            break;
        // A copy of the rectangle at the press: each step of the drag is worked out from this
        // start, so errors don't add up while the descriptor's rectangle changes.
        const Rect depart = sDescripteur->rectFenetre;
        Point debut;
        GetMouse(&debut);
        LocalToGlobal(&debut);
        // Within 15 pixels of both the right and bottom edges counts as the corner: with the
        // corner at 400, 300, a press at 390, 290 does and one at 390, 200 doesn't.
        const Boolean coin = depart.right - debut.h <= 15 && depart.bottom - debut.v <= 15;
        while (StillDown()) {
            Point p;
            GetMouse(&p);
            LocalToGlobal(&p);
            RedimensionnePaletteBords(sDescripteur, !coin, &depart, debut, p, 15, 0, 0);
            Dispose(&sDescripteur->rectFenetre);
        }
        break;
    }
    case kItemStyleRecents: {
        MenuHandle menu = CreeMenuTemporaireSouris();
        if (!menu)
            break;
        int16_t n = 0;
        for (; n < kNbStylesRecents && sS.recents[n].police; n++) {
            char texte[512];
            TexteStyleRecent(&sS.recents[n], texte, sizeof texte);
            // An entry whose mask gives no text, such as colour alone, still gets a line, so that
            // the menu's items stay in step with the array.
            InsereItemMenuUTF(menu, texte[0] ? texte : " ", n);
        }
        const int16_t choix = n ? PopupMenuSouris(menu, 0) : 0;
        DisposeMenuTemporaire(menu);
        if (choix >= 1 && choix <= n) {
            // Copied out because MontreStyle ends in PousseRecent, which shifts the array.
            const StyleRecent e = sS.recents[choix - 1];
            ExtendedTextStyle s = {(int16_t)e.police, e.face, e.taille, RGBColor{e.rouge, e.vert, e.bleu}, e.attribut};
            MontreStyle(&s, e.masque);
        }
        break;
    }
    case kItemStylePolices: {
        sS.masque |= kMasqueStylePolice;
        Boolean dc;
        int16_t avant;
        ClicListe(d, item, &dc, &avant);
        const int16_t ligne = LigneSelectionnee(Liste(item));
        // A click on the row already selected doesn't set the font again, and the row is checked
        // against the table before it is used as an index.
        if (ligne >= 0 && ligne != avant && ligne < NbPolices())
            sS.courant.font = (int16_t)Polices()[ligne].numero;
        break;
    }
    case kItemStyleFaces: {
        sS.masque |= kMasqueStyleFace;
        Boolean dc;
        int16_t avant;
        ClicListe(d, item, &dc, &avant);
        // A click below the last row gives -1 and leaves the face as it is.
        if (sLigneCliquee >= 0)
            FaceDesLignes(sLigneCliquee);
        break;
    }
    case kItemStyleCouleur: {
        if (d && !EstItemVisible(d, item))
            break;
        sS.masque |= kMasqueStyleCouleur;
        int16_t index = GetIndexCouleurStyleTexte();
        // Shift or the right button passes 0 in place of the standard 256-colour grid. The colour
        // changes only if the tracking succeeds with a valid index, but the swatch is redrawn
        // either way.
        if (SuitSourisCadreGris(IsShiftKeyDown() || BoutonDroitAuClic() ? 0 : kGrilleStandard256, &index) &&
            index >= 0)
            CvtIndexEnRGB(index, &sS.courant.color);
        RedessineItem(kItemStyleCouleur);
        break;
    }
    case kItemStyleTailles: {
        sS.masque |= kMasqueStyleTaille;
        Boolean dc;
        int16_t avant;
        ClicListe(d, item, &dc, &avant);
        const int16_t ligne = LigneSelectionnee(Liste(item));
        if (ligne >= 0 && ligne < kNbTailles - 1) {
            // One of the twelve listed sizes is taken on a single click. The "xxx" row needs a
            // double click, which asks for the size.
            sS.courant.size = kTailles[ligne];
        } else if (dc) {
            int16_t taille = sS.courant.size;
            // Switched off while the size dialogue is up and on again afterwards, whether it was
            // accepted or cancelled.
            if (sDescripteur)
                sDescripteur->activeSiDesactivees = 0;
            const Boolean ok = EditeShortDialogue("Font size :", &taille);
            if (sDescripteur)
                sDescripteur->activeSiDesactivees = 1;
            PurgeUnicodeInput();
            // A cancelled entry, zero or a negative size leaves the current size.
            if (ok && taille > 0)
                sS.courant.size = taille;
        }
        break;
    }
    case kItemStylePlus:
    case kItemStyleMoins:
        // Here size holds a step, 1 or -1, not a size in itself; kMasqueStylePas in the mask is
        // what tells the reader so.
        sS.courant.size = item == kItemStylePlus ? 1 : -1;
        MontreCourant(kMasqueStylePas);
        break;
    case kItemStyleAttributPlus:
    case kItemStyleAttributMoins: ClicAttribut(item); break;
    default: break;
    }
}
