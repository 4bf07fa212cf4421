// The jukebox list view. The list control holds one empty cell per entry:
// the rows are drawn from the entries themselves, column by column, and the
// control only keeps the selection and the vertical scroll. The columns'
// order, widths and shown flags are the list's own records, so a change
// here marks the list modified. Main thread only.
#include "BreJukeboxVueListe.h"

#include "BreAscenseurs.h"
#include "BreDivers.h"
#include "BreFormat.h"
#include "BreGrilleCouleurs.h"
#include "BreItems.h"
#include "BreDemandes.h"
#include "BreJukeboxAjout.h"
#include "BreJukeboxCommandes.h"
#include "BreJukeboxDocument.h"
#include "BreJukeboxFenetre.h"
#include "BreJukeboxLecture.h"
#include "BreJukeboxListe.h"
#include "BreJukeboxTri.h"
#include "BreListes.h"
#include "BreMail.h"
#include "BreMenus.h"
#include "BreSouris.h"
#include "BreMenusPopup.h"
#include "MenuItems.h"
#include "ColorManager.h"
#include "Controls.h"
#include "Events.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "Shapes.h"
#include "TeloStrings.h"
#include "TextState.h"
#include "SystemServices.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>

namespace {

// The kGenre values identify what a column shows. They are stored in each column's kind and in the
// list's sortKind, and the column titles are strings 10 + kind, so kGenreNom reads string 11 and
// kGenreAlbum string 31. Renumbering one of them would give columns the wrong title as well as the
// wrong text.
enum {
    kGenreNumero = 0,
    kGenreNom = 1,
    kGenreDossier = 2,
    kGenreCategorie = 3,
    kGenreDate = 4,
    kGenreParoles = 5,
    kGenreDuree = 6,
    kGenrePage = 7,
    kGenreMail = 8,
    kGenreTaille = 9,
    kGenreTitre = 10,
    kGenreAuteur = 11,
    kGenreCommentaire = 12,
    kGenreTravail = 13,
    kGenreProtege = 14,
    kGenreMarques = 15,
    kGenreEdition = 16,
    kGenreNote = 17,
    kGenreSequence = 18,
    kGenreExtension = 19,
    kGenreVersion = 20,
    kGenreAlbum = 21,
    kDureeAffichableMax = 3599,
    kMargeTexte = 4,
    kLargeurEnTeteMin = 32,
    kTailleTexteEnTete = 10,
    kBordGauche = 3,
    kBordDroit = 4,
    kDecalageFlecheTri = 16,
    kLargeurMenuColonnes = 13,
    kListeMenuMarques = 104,
    // In the marks menu, the items from this one on set a count: item 9 gives 0 and item 12 gives
    // 3. Items 1 to 7 set a kind, and item 8 is ignored.
    kPremierNombreMarques = 9,
    kGrilleCouleursTexte = 129,
    kChaineColonnesDefaut = 32,
    kListeMenuLigne = 1149,
    kEchappementEdition = 27
};

// Impaire and Paire go by the number shown, not by the row index: row 0 shows 1 and takes
// kCouleurImpaire.
const RGBColor kCouleurImpaire = {0xD5D5, 0xF2F2, 0xF3F3};
const RGBColor kCouleurPaire = {0xCBCB, 0xF1F1, 0xF3F3};
const RGBColor kCouleurSelection = {0xA5A5, 0xCFCF, 0xF3F3};
const RGBColor kCouleurAbsent = {0x8080, 0x8080, 0x8080};
const RGBColor kCouleurSeparateur = {0x9090, 0x9090, 0x9090};
const RGBColor kCouleurCadreEdition = {0xE0E0, 0xE0E0, 0xF0F0};
const RGBColor kCouleurEnTeteTri = {0x2626, 0xBCBC, 0x5454};
const RGBColor kCouleurEnTete = {0x0A0A, 0x2E2E, 0x0202};
const RGBColor kCouleurCadreEnTete = {0x1616, 0x3434, 0x4E4E};
const RGBColor kCouleurTitreTri = {0x8888, 0xC5C5, 0xF9F9};
const RGBColor kCouleurTitre = {0x3939, 0x9E9E, 0xF4F4};
const RGBColor kNoir = {0, 0, 0};

const char kPointsSuspension[] = " ...";
const char *const kEditions[7] = {"SB1", "SB2", "SB3", "SB4", "SB5", "SB6", "SB7"};

// State of the one list view that can exist at a time. A null handle means that part is not there,
// and the functions below test for it before they draw or measure.
struct EtatVue {
    DialogPtr dialogue;
    int16_t itemListe;
    int16_t itemEntete;
    ListHandle controle;
    ControlHandle ascenseur;
};
EtatVue sVue;

ListeJukebox *Liste() { return GetListeJukebox(); }

// The control has one row per entry; its cells stay empty (rows are drawn
// from the entries), so only the count matters.
void SynchroniseLignes()
{
    // Rows are added or removed at the end only. With 5 rows and 8 entries, 3 rows go in at row 5;
    // with 8 rows and 5 entries, 3 are deleted from row 5 on. The rows before that point keep
    // their selection.
    if (!sVue.controle)
        return;
    const int16_t n = Liste()->count;
    const int16_t lignes = GetNbLignesListe(sVue.controle);
    if (lignes < n)
        LAddRow((int16_t)(n - lignes), lignes, sVue.controle);
    else if (lignes > n)
        LDelRow((int16_t)(lignes - n), n, sVue.controle);
}

// Carriage returns become spaces because a cell is a single line of text. The copy is cut to
// taille and stays terminated; the source must not be null.
void CopieSansRetours(char *texte, size_t taille, const char *source)
{
    snprintf(texte, taille, "%s", source);
    for (char *p = texte; *p; p++)
        if (*p == '\r')
            *p = ' ';
}

void DessineTexteCellule(const Rect *cellule, const char *texte)
{
    if (!CelluleAfficheTexte((int16_t)(cellule->right - cellule->left)) || !*texte)
        return;
    DessineTexteTronque(cellule, texte);
}

// droite is the first pixel after the column, so the line falls on the column's own last pixel and
// the next column's background does not cover it.
void DessineSeparateur(const Rect *ligne, int16_t droite)
{
    RGBForeColor(&kCouleurSeparateur);
    _MoveTo((int16_t)(droite - 1), ligne->top);
    _LineTo((int16_t)(droite - 1), (int16_t)(ligne->bottom - 1));
}

void DessineItemListe(WindowRecord *dialogue, int16_t) { DessineListeJukebox((DialogPtr)dialogue); }

void DessineItemEnTete(WindowRecord *dialogue, int16_t item) { DessineEnTeteJukebox((DialogPtr)dialogue, item); }

// Drawing and highlighting take the same path: the whole row is repainted, and the selection is a
// background colour, not an inversion. The cell's row number is the index of the entry.
void DessineLigneJukeboxCallback(int16_t message, Boolean selectionnee, Rect *r, Cell cellule, int16_t, int16_t,
                                 ListHandle liste)
{
    if (message != lDrawMsg && message != lHiliteMsg)
        return;
    // A row is as wide as the list's view, whatever the cell width.
    Rect rangee = *r;
    if (liste && *liste)
        rangee.right = (*liste)->rView.right;
    DessineLigneJukebox(&rangee, cellule.v, selectionnee, false);
}

// Without a dialogue the rectangle stays empty and the width is 0.
int16_t LargeurListe()
{
    Rect r = {};
    GetRectListeJukebox(&r);
    return (int16_t)(r.right - r.left);
}

} // namespace

void GetRectListeJukebox(Rect *r)
{
    *r = Rect{};
    if (sVue.dialogue)
        GetRectItem(sVue.dialogue, sVue.itemListe, r);
}

void GetRectEnTeteJukebox(Rect *r)
{
    *r = Rect{};
    if (sVue.dialogue)
        GetRectItem(sVue.dialogue, sVue.itemEntete, r);
}

// ---- Cell texts ----

void FormateTailleJukebox(char *nombre, char *unite, uint32_t taille)
{
    // The shared formatter's "%.2f" glued to its unit ("438.00bytes") is
    // no text for a person: whole bytes, one decimal above, a space
    // between. Its thresholds choose the unit; a value that rounds up to
    // 1024 of one unit is shown as 1.0 of the next.
    char texteUnite[kTailleTexteFormate] = "";
    double valeur = taille, echelle = 1;
    // Each turn moves up one unit: 1536 bytes become 1.5 with a scale of 1024. A 32-bit size ends
    // at 1024 cubed at the latest, so the upper bound is not reached.
    while (valeur >= 1024.0 && echelle < 1099511627776.0) {
        valeur /= 1024.0;
        echelle *= 1024.0;
    }
    // "%.1f" would print 1023.95 and above as 1024.0. For example, 1048570 bytes give 1023.99
    // after one division; one more step shows 1.0 of the next unit instead.
    if (echelle > 1 && valeur >= 1023.95 && echelle < 1099511627776.0) {
        valeur /= 1024.0;
        echelle *= 1024.0;
    }
    // The call serves to fetch the unit's name, which is why it gets the scale and not the size.
    // The number it writes is replaced just below. Both output buffers must hold
    // kTailleTexteFormate bytes.
    FormateValeurUnite(nombre, texteUnite, (float)(echelle > 1 ? echelle : 1));
    if (echelle > 1)
        snprintf(nombre, kTailleTexteFormate, "%.1f", valeur);
    else
        snprintf(nombre, kTailleTexteFormate, "%u", (unsigned)taille);
    snprintf(unite, kTailleTexteFormate, " %.200s", texteUnite);
}

// Gives the text of one column, for the screen or for an export. The result is terminated whenever
// taille is not 0, and is empty for a null entry or for a kind that has no case here, such as the
// row number, which the row painter writes itself. Lyrics, edition, extension and version differ
// between the two uses.
void TexteColonneEntree(const EntreeJukebox *e, int16_t genre, Boolean pourExport, char *texte, size_t taille)
{
    if (!taille)
        return;
    texte[0] = 0;
    if (!e)
        return;
    char nombre[kTailleTexteFormate] = "", unite[kTailleTexteFormate] = "";
    switch (genre) {
    case kGenreNom: CopieSansRetours(texte, taille, NomAfficheEntree(e)); break;
    case kGenreDossier: {
        CopieSansRetours(texte, taille, e->relativeFolder);
        // Trailing separators are dropped, so "Songs:Rock:" shows as "Songs:Rock".
        size_t n = strlen(texte);
        while (n > 0 && (texte[n - 1] == ':' || texte[n - 1] == '\\'))
            texte[--n] = 0;
        break;
    }
    case kGenreCategorie:
        // The category tree's names are the language kit's; the path shows
        // the positions of its levels.
        if (e->categories[0] != 0xFFFFFFFFu) {
            // The four bytes are the levels in memory order and 255 ends the path: 2, 5, 255, 255
            // gives "2>5". The 8 spare bytes asked for by the loop leave room for the longest
            // piece, ">255", and its terminator.
            uint8_t o[4];
            memcpy(o, &e->categories[0], sizeof o);
            size_t n = 0;
            for (int k = 0; k < 4 && o[k] != 255 && n + 8 < taille; k++)
                n += (size_t)snprintf(texte + n, taille - n, k ? ">%u" : "%u", (unsigned)o[k]);
        }
        break;
    case kGenreDate:
        if (e->infoDate)
            FormateDateHeure(e->infoDate, texte, 0);
        break;
    // On screen the text stays empty, because DessineLigneJukebox paints a dot for this column.
    case kGenreParoles:
        if (pourExport && e->hasLyrics)
            snprintf(texte, taille, "%s", Liste()->karaoke ? "L" : ".");
        break;
    case kGenreDuree:
        // 3599 is still formatted and 3600 already shows "Err". A negative duration counts as 0.
        if (e->duration > kDureeAffichableMax) {
            snprintf(texte, taille, "Err");
        } else {
            FormateDuree((uint32_t)(e->duration < 0 ? 0 : e->duration), nombre);
            snprintf(texte, taille, "%s", nombre);
        }
        break;
    case kGenrePage: CopieSansRetours(texte, taille, e->webPage); break;
    case kGenreMail: CopieSansRetours(texte, taille, e->email); break;
    case kGenreTaille:
        FormateTailleJukebox(nombre, unite, (uint32_t)(e->fileSize < 0 ? 0 : e->fileSize));
        snprintf(texte, taille, "%s%s", nombre, unite);
        break;
    case kGenreTitre: CopieSansRetours(texte, taille, e->title); break;
    case kGenreAuteur: CopieSansRetours(texte, taille, e->author); break;
    case kGenreCommentaire: CopieSansRetours(texte, taille, e->comment); break;
    case kGenreTravail:
        FormateDuree((uint32_t)(e->workTime < 0 ? 0 : e->workTime), nombre);
        snprintf(texte, taille, "%s", nombre);
        break;
    case kGenreEdition:
        if (!pourExport)
            snprintf(texte, taille, "%s",
                     e->soundBaseEdition >= 0 && e->soundBaseEdition < 7 ? kEditions[e->soundBaseEdition] : "????");
        break;
    case kGenreNote: CopieSansRetours(texte, taille, e->note); break;
    case kGenreSequence: CopieSansRetours(texte, taille, e->barSequence); break;
    case kGenreExtension: {
        // The last dot counts, so "a.b.mp3" gives "MP3" on screen and "mp3" in an export. A name
        // without a dot gives an empty text.
        const char *point = strrchr(e->fileName, '.');
        snprintf(texte, taille, "%s", point ? point + 1 : "");
        if (!pourExport)
            for (char *p = texte; *p; p++)
                *p = (char)toupper((unsigned char)*p);
        break;
    }
    case kGenreVersion:
        // The cast keeps 16 bits, so a negative value prints at most four hexadecimal digits.
        if (!pourExport)
            snprintf(texte, taille, "%x", (unsigned)(uint16_t)e->docVersion);
        break;
    case kGenreAlbum: CopieSansRetours(texte, taille, e->album); break;
    default: break;
    }
}

// A cell must be wider than the dots plus the left margin, otherwise nothing is written in it. The
// width is measured with the port's current font and size, so TextSize has to be set before the
// call.
Boolean CelluleAfficheTexte(int16_t largeur)
{
    return largeur > (int16_t)TeloUTFStringWidth(kPointsSuspension) + kMargeTexte;
}

// Draws one line of text on a baseline 4 pixels above the bottom, and cuts it with dots when it is
// too wide. The port's clip is replaced for the time of the drawing and put back at the end.
void DessineTexteTronque(const Rect *r, const char *texte)
{
    const int16_t largeur = (int16_t)(r->right - r->left);
    const int16_t points = (int16_t)TeloUTFStringWidth(kPointsSuspension);
    const int16_t base = (int16_t)(r->bottom - 4);
    RgnHandle ancien = NewRgn();
    if (ancien)
        GetClip(ancien);
    // The dots are drawn first at the right edge, then the clip is closed just before them so that
    // the text cannot run over them. With a cell from 0 to 100 and dots 12 pixels wide, the dots
    // start at 86 and the text shows from 4 to 86, cut at a pixel and not at a letter.
    if (TeloUTFStringWidth(texte) > largeur - 3) {
        _MoveTo((int16_t)(r->right - points - 2), base);
        TeloUTFDrawString(kPointsSuspension);
        const Rect coupe = {r->top, r->left, r->bottom, (int16_t)(r->right - points - 2)};
        ClipRect(&coupe);
    } else {
        ClipRect(r);
    }
    _MoveTo((int16_t)(r->left + kMargeTexte), base);
    TeloUTFDrawString(texte);
    if (ancien) {
        SetClip(ancien);
        DisposeRgn(ancien);
    }
}

// Five eighths of the row height, but at least 9: a height of 16 gives 10, and a height of 14
// gives 8, raised to 9.
int16_t TailleTexteListe(void)
{
    const int16_t t = (int16_t)(kHauteurLigneJukebox * 5 / 8);
    return t < 9 ? 9 : t;
}

// ---- Creation ----

void CreeListeJukebox(DialogPtr dialogue, int16_t itemListe, int16_t itemEntete)
{
    // A former view is let go first, so its list control is not lost. This also clears the scroll
    // bar handle, so CreeAscenseurHorizontal has to be called after this function, not before.
    DisposeListeJukebox();
    sVue.dialogue = dialogue;
    sVue.itemListe = itemListe;
    sVue.itemEntete = itemEntete;
    sVue.controle = CreeListeItem(dialogue, itemListe, nullptr, DessineLigneJukeboxCallback, &kCouleurImpaire,
                                  &kCouleurPaire, 0);
    // The dialogue draws both items through these procedures, which lead to the same functions as
    // the direct redraws.
    DefAfficheItem(dialogue, itemListe, DessineItemListe);
    DefAfficheItem(dialogue, itemEntete, DessineItemEnTete);
    if (sVue.controle)
        LDoDraw(true, sVue.controle);
}

void DisposeListeJukebox(void)
{
    // The list control is the only thing disposed here. The bar's handle is just forgotten, and
    // clearing the dialogue makes the rectangle functions return empty rectangles and the redraws
    // do nothing.
    if (sVue.controle)
        DisposeListe(&sVue.controle);
    sVue.controle = nullptr;
    sVue.ascenseur = nullptr;
    sVue.dialogue = nullptr;
}

ListHandle GetListeControle(void) { return sVue.controle; }

void CreeAscenseurHorizontal(DialogPtr dialogue, int16_t item)
{
    // The bar starts with all its values at 0; the update that follows gives it its real maximum.
    sVue.ascenseur = CreeControleStandard(dialogue, item, 0, 0, 0);
    MetAJourAscenseurHorizontal();
}

void PlaceAscenseurHorizontal(const Rect *r)
{
    if (!sVue.ascenseur || !r)
        return;
    MoveControl(sVue.ascenseur, r->left, r->top);
    SizeControl(sVue.ascenseur, (int16_t)(r->right - r->left), (int16_t)(r->bottom - r->top));
}

void MontreAscenseurHorizontal(Boolean montre)
{
    if (!sVue.ascenseur)
        return;
    if (montre)
        ShowControl(sVue.ascenseur);
    else
        HideControl(sVue.ascenseur);
}

ControlHandle GetAscenseurHorizontal(void) { return sVue.ascenseur; }

void MetAJourAscenseurHorizontal(void)
{
    // The bar's value is the number of pixels hidden on the left. Columns totalling 900 in a list
    // of 600 give a maximum of 300 plus one row height, which leaves a little room after the last
    // column. The sum is kept in 32 bits and bounded before it goes into the 16-bit control.
    int32_t total = 0;
    for (const ColonneJukebox &c : Liste()->columns)
        if (c.shown)
            total += c.width;
    int32_t maximum = total - LargeurListe() + kHauteurLigneJukebox;
    if (maximum < 0)
        maximum = 0;
    if (maximum > INT16_MAX)
        maximum = INT16_MAX;
    if (!sVue.ascenseur)
        return;
    SetCtlMax(sVue.ascenseur, (int16_t)maximum);
    // When columns are hidden or narrowed, the old position may lie past the new end; it is pulled
    // back so the columns do not stay scrolled out of view.
    if (GetCtlValue(sVue.ascenseur) > maximum)
        SetCtlValue(sVue.ascenseur, (int16_t)maximum);
    // Visibility is read from kItemAscenseurJukebox, so the bar must be created on that same item
    // for the test to apply to it.
    if (sVue.dialogue && EstItemVisible(sVue.dialogue, kItemAscenseurJukebox))
        Draw1Control(sVue.ascenseur);
}

// Without a bar the columns are drawn from their natural left edge.
int16_t GetDefilementHorizontal(void) { return sVue.ascenseur ? GetCtlValue(sVue.ascenseur) : (int16_t)0; }

// Arrows move the columns by a pixel, the page areas by 16.
static void ActionAscenseurHorizontal(ControlHandle controle, int16_t partie)
{
    int16_t pas = 0;
    switch (partie) {
    case kControlUpButtonPart: pas = -1; break;
    case kControlDownButtonPart: pas = 1; break;
    case kControlPageUpPart: pas = -16; break;
    case kControlPageDownPart: pas = 16; break;
    default: break;
    }
    if (pas) {
        // The step is added in 32 bits and then held between 0 and the maximum, so the value
        // cannot wrap at either end.
        int32_t v = GetCtlValue(controle) + pas;
        if (v < 0)
            v = 0;
        if (v > GetCtlMax(controle))
            v = GetCtlMax(controle);
        SetCtlValue(controle, (int16_t)v);
    }
    // TrackControl calls this again and again while the button is held, so the rows and the header
    // follow together as the bar moves.
    RedessineListeJukebox();
    RedessineEnTete();
}

void ClicAscenseurHorizontal(DialogPtr, Point ou)
{
    if (!sVue.ascenseur)
        return;
    const int16_t partie = TestControl(sVue.ascenseur, ou);
    if (partie == 0)
        return;
    // The Toolbox expects an action procedure of another form for the thumb, one without
    // parameters, so none is passed. While the thumb is dragged the columns stay still, and the
    // redraw below moves them once it is released.
    if (partie == kControlIndicatorPart)
        TrackControl(sVue.ascenseur, ou, nullptr);
    else
        TrackControl(sVue.ascenseur, ou, ActionAscenseurHorizontal);
    RedessineListeJukebox();
    RedessineEnTete();
}

// ---- Drawing ----

void DessineLigneJukebox(const Rect *r, int16_t ligne, Boolean selectionnee, Boolean glissee)
{
    // Paints one row: the list control's callback uses it for entries and DessineListeJukebox for
    // the empty stripes. A dragged row (glissee) gets no background and is written in grey.
    // Without an entry only the background and separators are drawn.
    ListeJukebox *liste = Liste();
    // The size is set before any cell is drawn, because the cell functions measure text with the
    // port's current setting.
    TextSize(TailleTexteListe());
    TextFace(0);
    if (!glissee) {
        RGBForeColor(selectionnee ? &kCouleurSelection : (ligne & 1) ? &kCouleurPaire : &kCouleurImpaire);
        PaintRect(r);
    }
    const EntreeJukebox *e = GetEntreeJukebox(liste, ligne);
    // The first column may start left of the row when scrolled: with an offset of 50 and a width
    // of 40 it spans -50 to -10 from the row's left. It is still walked through, since the next
    // column starts where it ends; the loop stops at the right edge.
    int16_t x = (int16_t)(r->left - GetDefilementHorizontal());
    for (int p = 0; p < kNbColonnesJukebox && x < r->right; p++) {
        const ColonneJukebox &c = liste->columns[p];
        if (!c.shown)
            continue;
        const Rect cellule = {r->top, x, r->bottom, (int16_t)(x + c.width)};
        if (e) {
            // The row's own colour (a standard colour index; 0, the
            // default, is black).
            RGBColor encre = kNoir;
            if (e->textColour > 0)
                Index2Color(e->textColour, &encre);
            // Grey for a dragged row or a missing file wins over the row's own colour. The ink
            // does not depend on the selection.
            RGBForeColor(glissee || !e->present ? &kCouleurAbsent : &encre);
            char texte[kTailleCheminJukebox + 8] = "";
            // The number comes from the position in the list, so it changes when the row moves;
            // ">" marks an entry already played.
            if (c.kind == kGenreNumero)
                snprintf(texte, sizeof texte, e->played ? ">%d" : "%d", ligne + 1);
            else
                TexteColonneEntree(e, (int16_t)c.kind, false, texte, sizeof texte);
            if (c.kind == kGenreParoles && e->hasLyrics) {
                const Rect point = {(int16_t)(cellule.top + 2), (int16_t)(cellule.left + 4), (int16_t)(cellule.top + 10),
                                    (int16_t)(cellule.left + 12)};
                PaintOval(&point);
            } else {
                DessineTexteCellule(&cellule, texte);
            }
            // In the selected row a frame marks the two columns whose text can be edited in place.
            // The colour it leaves is replaced by the separator's.
            if (selectionnee && (c.kind == kGenreNote || c.kind == kGenreSequence)) {
                RGBForeColor(&kCouleurCadreEdition);
                const Rect cadre = {(int16_t)(cellule.top + 1), (int16_t)(cellule.left + 2),
                                    (int16_t)(cellule.bottom - 1), (int16_t)(cellule.right - 2)};
                _FrameRect(&cadre);
            }
        }
        DessineSeparateur(r, cellule.right);
        x = cellule.right;
    }
    // The port is handed back with a black pen, so later drawing does not inherit a row colour.
    RGBForeColor(&kNoir);
}

void DessineListeJukebox(DialogPtr dialogue)
{
    // The module knows one view only, so a call for another dialogue is ignored.
    if (!dialogue || !sVue.controle || dialogue != sVue.dialogue)
        return;
    Rect r;
    GetRectListeJukebox(&r);
    if (r.right - r.left <= 0 || r.bottom - r.top <= 0)
        return;
    // The control draws as many rows as it holds, so their count has to match the entries before
    // LUpdate.
    SynchroniseLignes();
    GrafPtr ancien;
    GetPort(&ancien);
    _SetPort(&dialogue->port);
    RgnHandle clip = NewRgn();
    if (clip)
        GetClip(clip);
    // The horizontal bar lies below the list item, so the rows fill it.
    const Rect vue = {r.top, r.left, r.bottom, r.right};
    ClipRect(&vue);
    // The region covers the whole view, so LUpdate draws every visible row and not just a damaged
    // part.
    RgnHandle tout = NewRgn();
    if (tout) {
        RectRgn(tout, &vue);
        LUpdate(tout, sVue.controle);
        DisposeRgn(tout);
    }
    // Below the last row: empty stripes with their separators.
    const int16_t premiere = (*sVue.controle)->visible.top;
    const int16_t n = Liste()->count;
    // Top of the first free stripe. With 10 entries and row 4 at the top, it lies 6 rows down; the
    // 1 is the list's top border, which LigneSousPoint takes off again. The row index keeps
    // counting, so the stripes go on alternating.
    int16_t haut = (int16_t)(r.top + 1 + (n - premiere) * kHauteurLigneJukebox);
    const int16_t largeur = (int16_t)((*sVue.controle)->rView.right);
    for (int16_t ligne = n; haut < vue.bottom; ligne++, haut = (int16_t)(haut + kHauteurLigneJukebox)) {
        // If the control is scrolled beyond the last entry, the first stripes lie above the view
        // and are passed over.
        if (haut + kHauteurLigneJukebox <= r.top)
            continue;
        const Rect rangee = {haut, (int16_t)(r.left + 1), (int16_t)(haut + kHauteurLigneJukebox), largeur};
        DessineLigneJukebox(&rangee, ligne, false, false);
    }
    if (clip) {
        SetClip(clip);
        DisposeRgn(clip);
    }
    _SetPort(ancien);
}

void RedessineListeJukebox(void)
{
    if (sVue.dialogue && EstItemVisible(sVue.dialogue, sVue.itemListe))
        DessineListeJukebox(sVue.dialogue);
}

void DessineEnTeteJukebox(DialogPtr dialogue, int16_t item)
{
    ListeJukebox *liste = Liste();
    // A list this narrow has no header; ClicEnTeteJukebox makes the same test, so it takes no
    // clicks either.
    if (!dialogue || liste->listWidth <= kLargeurEnTeteMin)
        return;
    Rect r;
    GetRectItem(dialogue, item, &r);
    GrafPtr ancien;
    GetPort(&ancien);
    _SetPort(&dialogue->port);
    TextSize(kTailleTexteEnTete);
    // The header uses the same scroll offset as the rows, which keeps titles above their columns.
    int16_t x = (int16_t)(r.left - GetDefilementHorizontal());
    for (int p = 0; p < kNbColonnesJukebox && x < r.right; p++) {
        const ColonneJukebox &c = liste->columns[p];
        if (!c.shown)
            continue;
        const Boolean tri = c.kind == liste->sortKind;
        Rect cellule = {r.top, x, r.bottom, (int16_t)(x + c.width)};
        RGBForeColor(tri ? &kCouleurEnTeteTri : &kCouleurEnTete);
        PaintRect(&cellule);
        RGBForeColor(&kCouleurCadreEnTete);
        _FrameRect(&cellule);
        // Position 0 has no title: its left part opens the column menu. Other titles go by the
        // column's kind, so they follow a column that is moved.
        if (p > 0) {
            char titre[256] = "";
            GetChaineJukeboxUTF((int16_t)(10 + c.kind), titre, sizeof titre);
            RGBForeColor(tri ? &kCouleurTitreTri : &kCouleurTitre);
            Rect texte = cellule;
            // Room for the arrow is taken from the title before it is cut. In a cell 100 wide the
            // title gets 84 pixels and the arrow starts at 86.
            if (tri)
                texte.right = (int16_t)(texte.right - kDecalageFlecheTri);
            if (CelluleAfficheTexte((int16_t)(texte.right - texte.left)))
                DessineTexteTronque(&texte, titre);
            if (tri) {
                _MoveTo((int16_t)(texte.right + 2), (int16_t)(cellule.bottom - 4));
                TeloUTFDrawString(liste->sortDirection ? "\xE2\x96\xB2" : "\xE2\x96\xBC");
            }
        }
        x = cellule.right;
    }
    // The space after the last shown column is painted like an untitled header cell, so nothing
    // old shows through.
    if (x < r.right) {
        const Rect reste = {r.top, x, r.bottom, r.right};
        RGBForeColor(&kCouleurEnTete);
        PaintRect(&reste);
        RGBForeColor(&kCouleurCadreEnTete);
        _FrameRect(&reste);
    }
    RGBForeColor(&kNoir);
    _SetPort(ancien);
}

void RedessineEnTete(void)
{
    if (sVue.dialogue && EstItemVisible(sVue.dialogue, sVue.itemEntete))
        DessineEnTeteJukebox(sVue.dialogue, sVue.itemEntete);
}

// ---- Geometry ----

static int16_t GaucheEnTete()
{
    Rect r;
    GetRectEnTeteJukebox(&r);
    return r.left;
}

// Left edge of a position in the dialogue, scroll included; hidden columns take no width. With the
// header at 10, a scroll of 20 and widths of 30, 100 (hidden) and 50, position 3 starts at 10 - 20
// + 30 + 50 = 70. A position past the last one gives the end of the columns.
int16_t GaucheColonne(int16_t position)
{
    int16_t x = (int16_t)(GaucheEnTete() - GetDefilementHorizontal());
    const ListeJukebox *liste = Liste();
    for (int p = 0; p < position && p < kNbColonnesJukebox; p++)
        if (liste->columns[p].shown)
            x = (int16_t)(x + liste->columns[p].width);
    return x;
}

// Looks at the horizontal place only. A column also owns the 4 pixels after its right edge, so
// that its border can be caught from both sides: with an edge at 200, 203 still belongs to it and
// 204 to the next shown column. Callers test the result against kNbColonnesJukebox, so
// kPositionHorsColonnes must not be below it.
int16_t ColonneEnX(Point ou)
{
    const ListeJukebox *liste = Liste();
    for (int16_t p = 0; p < kNbColonnesJukebox; p++) {
        if (!liste->columns[p].shown)
            continue;
        if (ou.h < GaucheColonne(p) + liste->columns[p].width + kBordDroit)
            return p;
    }
    return kPositionHorsColonnes;
}

int16_t ColonneSousPoint(DialogPtr dialogue, int16_t item, Point ou, Boolean *surBord)
{
    if (surBord)
        *surBord = false;
    Rect r;
    GetRectItem(dialogue, item, &r);
    if (ou.h < r.left || ou.h >= r.right || ou.v < r.top || ou.v >= r.bottom)
        return -1;
    const int16_t p = ColonneEnX(ou);
    if (p >= kNbColonnesJukebox)
        return -1;
    const int16_t droite = (int16_t)(GaucheColonne(p) + Liste()->columns[p].width);
    // The border runs from 3 pixels before the edge. After it, ColonneEnX already gives the next
    // column from the fourth pixel on, so an edge at 200 is caught from 197 to 203.
    if (surBord)
        *surBord = ou.h >= droite - kBordGauche && ou.h <= droite + kBordDroit;
    return p;
}

void FixeLargeurColonne(int16_t position, int16_t largeur)
{
    if (position < 0 || position >= kNbColonnesJukebox)
        return;
    Liste()->columns[position].width = largeur < kLargeurColonneMin ? (int16_t)kLargeurColonneMin : largeur;
    MarqueJukeboxModifie(true);
}

// Position 0 is fixed: it cannot be moved, and a drop on it lands at position 1. Moving 2 to 5
// slides positions 3 to 5 down to 2 to 4; moving 5 to 2 slides 2 to 4 up. Returns false when
// nothing moved.
Boolean DeplaceColonneJukebox(int16_t source, int16_t cible)
{
    if (cible == 0)
        cible = 1;
    if (source <= 0 || source >= kNbColonnesJukebox || cible < 1 || cible >= kNbColonnesJukebox || source == cible)
        return false;
    ColonneJukebox *c = Liste()->columns;
    // The column is copied first, because the shift overwrites its place.
    const ColonneJukebox prise = c[source];
    if (source < cible)
        memmove(&c[source], &c[source + 1], (size_t)(cible - source) * sizeof *c);
    else
        memmove(&c[cible + 1], &c[cible], (size_t)(source - cible) * sizeof *c);
    c[cible] = prise;
    MarqueJukeboxModifie(true);
    return true;
}

void ChoisitColonneTri(int16_t position)
{
    ListeJukebox *liste = Liste();
    if (position <= 0 || position >= kNbColonnesJukebox)
        return;
    const int16_t genre = (int16_t)liste->columns[position].kind;
    // A second click on the same column reverses the order; another column keeps the current
    // direction. The sort is stored by kind, not by position, so it holds when columns are moved.
    if (genre == liste->sortKind)
        liste->sortDirection = !liste->sortDirection;
    else
        liste->sortKind = genre;
    // The header is redrawn before the sort, so the arrow is already right while the sort runs.
    RedessineEnTete();
    TrieSelonColonne();
    MarqueJukeboxModifie(true);
}

// Moves a row in front of row cible, or to the end when cible is the count. Returns the row's new
// index, or -1 when nothing was moved.
int16_t DeplaceLigneJukebox(int16_t source, int16_t cible)
{
    ListeJukebox *liste = Liste();
    if (source < 0 || source >= liste->count || cible < 0 || cible == source)
        return -1;
    // The entry is copied before its row is deleted. This function owns the copy and releases it
    // after the insertion; if there is no copy, the list is left as it was.
    Ptr copie = CopieEntreeJukebox(source, liste);
    if (!copie)
        return -1;
    SupprimeLigneJukebox(source);
    // Removing the row shifts the later ones up by one. Moving 2 in front of 5 therefore inserts
    // at 4, while moving 5 in front of 2 needs no change. In a list of 8, moving 2 to 8 gives 7,
    // the new end.
    if (cible > source)
        cible--;
    if (cible > liste->count)
        cible = liste->count;
    InsereLigneJukebox(cible, (const EntreeJukebox *)copie);
    DisposePtrMem(copie);
    SelectionneLigne(cible);
    // The order is now made by hand, so no column may be shown as sorted any more.
    liste->sortKind = kPasDeTriJukebox;
    RedessineListeJukebox();
    RedessineEnTete();
    return cible;
}

// ---- Clicks ----

void ClicEnTeteJukebox(DialogPtr dialogue, int16_t item, Point ou, const EventRecord *evenement)
{
    ListeJukebox *liste = Liste();
    if (liste->listWidth <= kLargeurEnTeteMin)
        return;
    Boolean bord = false;
    const int16_t c = ColonneSousPoint(dialogue, item, ou, &bord);
    if (c < 0)
        return;
    const uint16_t mod = evenement ? evenement->modifiers : 0;
    if (bord) {
        // The new width is the distance from the column's left edge to the mouse. The view is
        // redrawn only when that distance differs from the stored width, so holding the mouse
        // still at a valid width costs no drawing.
        const int16_t gauche = GaucheColonne(c);
        while (StillDown()) {
            Point m;
            GetMouse(&m);
            if (m.h - gauche != liste->columns[c].width) {
                FixeLargeurColonne(c, (int16_t)(m.h - gauche));
                RedessineEnTete();
                RedessineListeJukebox();
                MetAJourAscenseurHorizontal();
            }
        }
        MarqueJukeboxModifie(true);
        return;
    }
    if (c > 0 && !(mod & (cmdKey | shiftKey))) {
        ChoisitColonneTri(c);
        return;
    }
    if (c > 0) {
        // Moving a column: it goes where the button comes up.
        while (StillDown()) {
        }
        Point m;
        GetMouse(&m);
        int16_t d = ColonneEnX(m);
        // A release to the right of all columns means the last position.
        if (d >= kNbColonnesJukebox)
            d = kNbColonnesJukebox - 1;
        if (DeplaceColonneJukebox(c, d)) {
            RedessineEnTete();
            RedessineListeJukebox();
        }
        return;
    }
    // From here on the click is on position 0. It drops the sort, even when the menu is not opened
    // or nothing is chosen in it.
    liste->sortKind = kPasDeTriJukebox;
    if (ou.h < GaucheColonne(0) + kLargeurMenuColonnes) {
        MenuColonnesJukebox();
        RedessineListeJukebox();
    }
    // Totals, header and scroll range are refreshed here because the menu changes only the column
    // records.
    MetAJourTotauxJukebox();
    RedessineEnTete();
    MetAJourAscenseurHorizontal();
    MarqueJukeboxModifie(true);
}

// The columns at positions 1 to 21, each checked when shown, then the reset
// item: a choice shows or hides its column, the last one puts the default
// columns back.
void MenuColonnesJukebox(void)
{
    ListeJukebox *liste = Liste();
    MenuHandle menu = CreeMenuTemporaireSouris();
    if (!menu)
        return;
    // Each item goes in after item p - 1, so its number is the column's position and the choice
    // can be used directly as an index. The separator then becomes item kNbColonnesJukebox and the
    // reset item the one after it.
    for (int16_t p = 1; p < kNbColonnesJukebox; p++) {
        char titre[256] = "";
        GetChaineJukeboxUTF((int16_t)(10 + liste->columns[p].kind), titre, sizeof titre);
        InsereItemMenuUTF(menu, titre[0] ? titre : "?", (int16_t)(p - 1));
        if (liste->columns[p].shown)
            CheckItem(menu, p, true);
    }
    InsereItemMenuUTF(menu, "-", (int16_t)(kNbColonnesJukebox - 1));
    DesactiveItemMenu(menu, kNbColonnesJukebox);
    char remise[256] = "";
    GetChaineJukeboxUTF(kChaineColonnesDefaut, remise, sizeof remise);
    InsereItemMenuUTF(menu, remise[0] ? remise : "Default Columns", kNbColonnesJukebox);
    const int16_t choix = PopupMenuSouris(menu, 0);
    DisposeMenuTemporaire(menu);
    // A choice of 0, when the menu is left without choosing, matches neither test and changes
    // nothing.
    if (choix >= 1 && choix < kNbColonnesJukebox)
        liste->columns[choix].shown = !liste->columns[choix].shown;
    else if (choix == kNbColonnesJukebox + 1)
        InitColonnesJukebox(liste);
}

static int16_t LigneSousPoint(Point ou)
{
    if (!sVue.controle)
        return -1;
    Rect r;
    GetRectListeJukebox(&r);
    if (ou.v < r.top || ou.v >= r.bottom)
        return -1;
    // The first visible row plus the full rows above the point; the 1 taken off is the top border.
    // A point on an empty stripe gives an index past the entries and so returns -1.
    const int16_t ligne = (int16_t)((*sVue.controle)->visible.top + (ou.v - r.top - 1) / kHauteurLigneJukebox);
    return ligne >= 0 && ligne < Liste()->count ? ligne : -1;
}

// Handles a press in the list; simple is false for a double click. The order of the tests decides:
// scroll bar, empty area, shift, right button, in-place editing, drag, then the clickable columns
// and the plain selection. It returns whether a document was playing when the click came, except
// for the scroll bar and the row menu, which return false.
Boolean ClicListeJukebox(DialogPtr dialogue, Boolean simple, Point ou, const EventRecord *evenement)
{
    (void)dialogue;
    const Boolean joue = GetDocumentJoueJukebox() != nullptr;
    if (sVue.controle && ou.h >= (*sVue.controle)->rView.right) {
        // The list's vertical scroll bar.
        LClick(ou, evenement ? evenement->modifiers : 0, sVue.controle);
        RedessineListeJukebox();
        return false;
    }
    const int16_t ligne = LigneSousPoint(ou);
    if (ligne < 0) {
        MetAJourTotauxJukebox();
        return joue;
    }
    const int16_t colonne = ColonneEnX(ou);
    // Beyond the columns the kind is -1, which matches no column, so the click acts on the row
    // alone.
    const int16_t genre = colonne < kNbColonnesJukebox ? (int16_t)Liste()->columns[colonne].kind : (int16_t)-1;
    if (evenement && (evenement->modifiers & shiftKey)) {
        // The text colour of the row, from the strip of palette colours.
        if (EntreeJukebox *e = GetEntreeJukebox(Liste(), ligne)) {
            // The grid works on a copy, so leaving it without a choice leaves the entry's colour
            // and the modified mark alone.
            int16_t couleur = e->textColour;
            if (SuitSourisCadreGris(kGrilleCouleursTexte, &couleur) && couleur != e->textColour) {
                e->textColour = couleur;
                MarqueJukeboxModifie(true);
            }
        }
        RedessineListeJukebox();
        MetAJourTotauxJukebox();
        return joue;
    }
    if (BoutonDroitAuClic()) {
        MenuLigneJukebox(ligne, colonne);
        MetAJourTotauxJukebox();
        return false;
    }
    // When editing is locked, a double click on these columns goes on to the tests below and opens
    // the entry as in any other column.
    if (!simple && (genre == kGenreNote || genre == kGenreSequence) && !Liste()->editLock) {
        SelectionneLigne(ligne);
        EditeCelluleEntree(ligne, colonne);
        MetAJourTotauxJukebox();
        return joue;
    }
    if (StillDown() && !AttendDoubleClic()) {
        // A press that turns into a drag moves the row.
        while (StillDown()) {
        }
        Point m;
        GetMouse(&m);
        int16_t cible = LigneSousPoint(m);
        // Released off the rows: higher than the press means the top, otherwise the end of the
        // list. Released on the same row, the press goes on as an ordinary click.
        if (cible < 0)
            cible = (int16_t)(m.v < ou.v ? 0 : Liste()->count);
        if (cible != ligne) {
            DeplaceLigneJukebox(ligne, cible);
            MetAJourTotauxJukebox();
            return joue;
        }
    }
    if (genre == kGenreMarques || genre == kGenrePage || genre == kGenreMail) {
        // SelectionneEntree is called only when the row changes, so clicking a mark or a link in
        // the selected row does not select it again.
        if (ligne != GetLigneSelectionneeJukebox())
            SelectionneEntree(ligne);
        RedessineListeJukebox();
        if (genre == kGenreMarques)
            ChoisitMarquesEntree(ligne, PopupMenuRessource(kListeMenuMarques, 0));
        else
            OuvreLienEntree(ligne, genre);
        MetAJourTotauxJukebox();
        return joue;
    }
    if (!simple) {
        // The row is selected first because OuvreEntreeCommeDocument takes no row.
        SelectionneLigne(ligne);
        OuvreEntreeCommeDocument();
    } else if (ligne != GetLigneSelectionneeJukebox()) {
        SelectionneEntree(ligne);
    }
    MetAJourTotauxJukebox();
    return joue;
}

// Applies a choice from the marks menu: 1 to 7 set kind 0 to 6, 9 and above set a count from 0,
// while 8 or no choice is refused. Returns true only when the entry really changed, so picking the
// current value does not mark the list modified.
Boolean ChoisitMarquesEntree(int16_t ligne, int16_t choix)
{
    EntreeJukebox *e = GetEntreeJukebox(Liste(), ligne);
    if (!e || choix < 1 || choix == kPremierNombreMarques - 1)
        return false;
    const int8_t genre = e->markKind, nombre = e->markCount;
    if (choix >= kPremierNombreMarques) {
        e->markCount = (int8_t)(choix - kPremierNombreMarques);
    } else {
        e->markKind = (int8_t)(choix - 1);
        // Choosing a kind for an entry with no marks gives it one, otherwise the choice would
        // leave the count at 0.
        if (e->markCount < 1)
            e->markCount = 1;
    }
    if (e->markKind == genre && e->markCount == nombre)
        return false;
    MarqueJukeboxModifie(true);
    RedessineListeJukebox();
    return true;
}

// Only web addresses leave for the browser: a bare host and path, or an
// http or https address. Anything else a list file may hold (another
// scheme, a path, what would read as an option) is not handed on.
static Boolean EstAdresseWeb(const char *adresse)
{
    if (!adresse || !adresse[0] || adresse[0] == '-' || adresse[0] == '/')
        return false;
    // Spaces and control characters are refused. The unsigned cast matters: without it, UTF-8
    // bytes could count as negative and be refused too.
    for (const char *p = adresse; *p; p++)
        if ((unsigned char)*p <= ' ')
            return false;
    const char *schema = strstr(adresse, "://");
    // Without "://" a colon anywhere is refused, which also stops a bare host followed by a port.
    // With it, the scheme must fill exactly the 4 or 5 characters before, in any case; ftp, with
    // its mark at offset 3, fails.
    if (!schema)
        return strchr(adresse, ':') == nullptr;
    return (schema - adresse == 4 && strncasecmp(adresse, "http", 4) == 0) ||
           (schema - adresse == 5 && strncasecmp(adresse, "https", 5) == 0);
}

static Boolean EstAdresseMail(const char *adresse)
{
    if (!adresse || !adresse[0] || adresse[0] == '-')
        return false;
    // Refusing ':', '/' and '?' keeps out a scheme, a path and added mail parameters. At least one
    // character must stand on each side of the first '@'.
    for (const char *p = adresse; *p; p++)
        if ((unsigned char)*p <= ' ' || *p == ':' || *p == '/' || *p == '?')
            return false;
    const char *arobase = strchr(adresse, '@');
    return arobase && arobase != adresse && arobase[1] != 0;
}

Boolean OuvreLienEntree(int16_t ligne, int16_t genre)
{
    const EntreeJukebox *e = GetEntreeJukebox(Liste(), ligne);
    if (!e)
        return false;
    if (genre == kGenrePage && EstAdresseWeb(e->webPage)) {
        OuvrePageWeb(e->webPage);
        return true;
    }
    if (genre == kGenreMail && EstAdresseMail(e->email)) {
        EnvoieMailDirect(true, e->email, "", "", "");
        return true;
    }
    return false;
}

Boolean OuvreDossierEntree(int16_t ligne)
{
    const EntreeJukebox *e = GetEntreeJukebox(Liste(), ligne);
    struct stat st;
    // The folder as the entry records it: a whole path to a folder there.
    if (!e || e->folder[0] != '/' || stat(e->folder, &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    return TeloOpenURL(e->folder);
}

// ---- Editing in place and the row menu ----

void EditeCelluleEntree(int16_t ligne, int16_t position)
{
    ListeJukebox *liste = Liste();
    EntreeJukebox *e = GetEntreeJukebox(liste, ligne);
    if (!e || position < 0 || position >= kNbColonnesJukebox || !sVue.controle || !sVue.dialogue)
        return;
    const int16_t genre = (int16_t)liste->columns[position].kind;
    // Only the note and the sequence can be edited, so the row menu may pass any column, even one
    // beyond the last.
    if (genre != kGenreNote && genre != kGenreSequence)
        return;
    Rect cellule;
    LRect(&cellule, Cell{ligne, 0}, sVue.controle);
    // The control has a single cell per row, so LRect gives just the height. The column's offset,
    // scroll included, is taken from the header and set against the list's own left edge.
    const int16_t gauche = (int16_t)(GaucheColonne(position) - GaucheEnTete() + (*sVue.controle)->rView.left - 1);
    const Rect champ = {(int16_t)(cellule.top + 1), (int16_t)(gauche + 5),
                        (int16_t)(cellule.bottom - 1), (int16_t)(gauche + liste->columns[position].width)};
    char *cible = genre == kGenreNote ? e->note : e->barSequence;
    const size_t taille = genre == kGenreNote ? sizeof e->note : sizeof e->barSequence;
    // The editor works on this copy, so Escape leaves the entry as it was.
    char texte[256];
    snprintf(texte, sizeof texte, "%s", cible);
    GrafPtr ancien;
    GetPort(&ancien);
    _SetPort(&sVue.dialogue->port);
    TextFont(3);
    TextSize(TailleTexteListe());
    Point ou = {0, 0};
    const int16_t fin = EditeTexteSurPlace(&champ, true, texte, &ou, (int16_t)(taille - 1), true, 0, nullptr);
    _SetPort(ancien);
    // The entries may have moved while the editor ran.
    e = GetEntreeJukebox(liste, ligne);
    if (e && fin != kEchappementEdition) {
        cible = genre == kGenreNote ? e->note : e->barSequence;
        // Text that comes back unchanged does not mark the list modified.
        if (strcmp(cible, texte) != 0) {
            // A longer text keeps what the field holds.
            if (snprintf(cible, taille, "%s", texte) >= (int)taille)
                cible[taille - 1] = 0;
            MarqueJukeboxModifie(true);
            // In a list sorted by note, the new note may belong on another row, so the sort is
            // done again.
            if (genre == kGenreNote && liste->sortKind == kGenreNote)
                TrieSelonColonne();
        }
    }
    RedessineListeJukebox();
}

void MenuLigneJukebox(int16_t ligne, int16_t position)
{
    // The row is selected and redrawn before the menu opens, so the user sees which row the
    // commands will act on.
    SelectionneLigne(ligne);
    RedessineListeJukebox();
    DessineAfficheurJukebox();
    const int16_t choix = PopupMenuRessource(kListeMenuLigne, 0);
    switch (choix) {
    case 1: EditeCelluleEntree(ligne, position); break;
    case 2:
        SelectionneEntree(ligne);
        DemarreJukebox();
        break;
    case 3:
        SelectionneLigne(ligne);
        AjouteFichiersDialogue();
        break;
    case 4: SupprimeEntreeJukebox(ligne, true); break;
    case 5: OuvreDossierEntree(ligne); break;
    default: break;
    }
}

// ---- Selection and rows ----

void SelectionneLigne(int16_t ligne)
{
    // The row is kept in the list even when there is no view, and GetLigneSelectionneeJukebox
    // falls back on it. The control is brought to the right count first, since a newly added row
    // may not exist in it yet.
    ListeJukebox *liste = Liste();
    liste->selectedRow = ligne;
    SynchroniseLignes();
    if (sVue.controle)
        SelectLigneAuto(sVue.controle, ligne);
}

int16_t GetLigneSelectionneeJukebox(void)
{
    // While the view exists the control's selection counts, read after the row counts agree.
    // Otherwise the stored row is used, and one that no longer fits the list gives -1.
    if (sVue.controle) {
        SynchroniseLignes();
        return GetLigneSelectionnee(sVue.controle);
    }
    const ListeJukebox *liste = Liste();
    return liste->selectedRow >= 0 && liste->selectedRow < liste->count ? liste->selectedRow : -1;
}

void AjouteLignesListe(int16_t nombre, int16_t ligne)
{
    // The rows go in where the entries did, so a selection below moves along with its entry.
    // SynchroniseLignes alone would add them at the end and leave the selection on the old row
    // number.
    if (sVue.controle && nombre > 0)
        LAddRow(nombre, ligne, sVue.controle);
}

void SupprimeLignesListe(int16_t nombre, int16_t ligne)
{
    if (!sVue.controle)
        return;
    // For LDelRow a count of 0 means all rows. That is wanted only when both arguments are 0; a
    // zero count with another row does nothing instead of emptying the control.
    if (nombre == 0 && ligne == 0)
        LDelRow(0, 0, sVue.controle);
    else if (nombre > 0)
        LDelRow(nombre, ligne, sVue.controle);
}
