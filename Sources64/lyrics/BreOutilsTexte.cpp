// The tools of the text editing window (see BreOutilsTexte.h).
#include "BreOutilsTexte.h"
#include "BreSouris.h"
#include "BreMarques.h"
#include "ReglagesPartitionDialogue.h"

#include "BreAscenseurs.h"
#include "BreDialogue.h"
#include "BreDialoguesFichiers.h"
#include "BreDocument.h"
#include "BreFiles.h"
#include "BreImpression.h"
#include "BreItems.h"
#include "BreMenusPopup.h"
#include "BreOrdreJeu.h"
#include "BreOuvreSauve.h"
#include "BreRessources.h"
#include "BreTextData.h"
#include "BrePaletteStyleTexte.h"
#include "SIMPRIMEMarges.h"
#include "SMISEPAG.h"

#include "ColorManager.h"
#include "CompatAccessors.h"
#include "MenuItems.h"
#include "MouseKeys.h"
#include "QuickDrawRecords.h"
#include "Resources.h"
#include "SoundManager.h"
#include "TextState.h"
#include "UnicodeInput.h"
#include "Controls.h"
#include "DrawText.h"
#include "ExtendedTEEdit.h"
#include "ExtendedTELayout.h"
#include "ExtendedTESelect.h"
#include "ExtendedTEStyles.h"
#include "Memory.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "Shapes.h"
#include "UTFText.h"
#include "Windows.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

const OSType kTagCopie = TELO_FOURCC('c', 'o', 'p', 'y');
// Passed as the in/out mode of ExtendedTEContinuousStyle when the palette is refreshed from the
// selection.
const int16_t kMasqueStyleComplet = 79;
const int16_t kChaineMesure = 563;
const int16_t kChaineZoom = 562;
const int16_t kDialogueRecherche = 1084;
const int16_t kEncodageUTF8 = 4;
// These are the Carbon Event Manager codes for the wheel delta, the mouse position, their two data
// types and the mouse event class, spelled as shifted bytes.
const uint32_t kParamDeltaMolette = 'm' << 24 | 'w' << 16 | 'd' << 8 | 'l';
const uint32_t kParamPositionSouris = 'm' << 24 | 'l' << 16 | 'o' << 8 | 'c';
const uint32_t kTypeLong = 'l' << 24 | 'o' << 16 | 'n' << 8 | 'g';
const uint32_t kTypePoint = 'q' << 24 | 'd' << 16 | 'p' << 8 | 't';
const uint32_t kClasseSouris = 'm' << 24 | 'o' << 16 | 'u' << 8 | 's';
const uint32_t kMoletteSouris = 10;

// The undo copy.
struct CopieTexte {
    // Owned by the copy until LibereCopie disposes of it. The length is kept separately in
    // longueur.
    Handle texte;
    // Owned by the copy until AnnuleTexte hands it to the text record. It stays null when the
    // record had no styles.
    ExtendedStylHandle styles;
    int32_t longueur;
    int32_t debut, fin;
    ExtendedTextStyle defaut;
    // Set last, once text and styles have both been copied, so a half-made copy is not offered for
    // undo.
    Boolean existe;
};
// There is a single copy, hence a single level of undo, shared by whatever text record is passed
// in.
CopieTexte sCopie = {};

// Search.
char sChercher[kTailleTexteRecherche] = "";
char sRemplacer[kTailleTexteRecherche] = "";
Boolean sIgnoreCasse = true;
Boolean sToutes = false;
// 0 before any search, 1 after a search, 2 after a replace. "Find again" repeats whichever was
// last.
int16_t sEtatRecherche = 0;

// The window's record and bars, the knob's angle, the zoom.
DialogPtr sDialogue = nullptr;
// The record and its controls are borrowed from the window through SetContexteOutilsTexte; nothing
// here disposes of them.
ExtendedTEHandle sTexte = nullptr;
ControlHandle sVertical = nullptr, sHorizontal = nullptr;
Boolean sRetourLigne = true;
// In degrees. TourneBoutonAngle keeps it in 0..359, and callers can also write it through the
// pointer from GetAngleEditionTexte.
int16_t sAngle = 0;
// The slider holds this between 0.75 and 2.0, where 1.0 is 100%.
float sZoom = 1.0f;
StyleTexte sStyleDefaut = {0, 0, 12, RGBColor{0, 0, 0}, 0};

// The wheel's item callback: one slot for the run.
ProcMoletteDialogue sMolette = nullptr;
// The event target that took the item handler, or null when none is installed.
// RetireMoletteDialogue relies on it to know what to undo.
Collection sCibleMolette = nullptr;
// The wheel handler the item handler took the place of on its window (the
// editing window's text scrolling): what the items do not take goes on
// to it, and it is back once the item handler is removed.
EventHandlerEntry sMoletteSuivante = {nullptr, nullptr};

ReglagesPartition sReglagesTexte;
Boolean sReglagesTexteInitialises = false;

// Codes in menu order: menu item i takes entry i - 1, so a change in menu 1122 or 1119 must be
// mirrored in its table.
const char *const kChampsMenu1122[] = {"$P", "$N", "$O", "$H", "$D", "$A",  "$U",  "$M",  "$F", "$L",
                                       "$T", "$C", "$R", "$VT", "$VP", "$VN", "$$", "$Y", "$Q"};
const char *const kChampsMenu1119[] = {"$F", "$T",  "$D",  "$H",  "$P", "$N", "$B", "$S", "$M",
                                       "$V", "$!N", "$!A", "$!#", "$W", "$U", "$A", "$Y", "$Q"};

void LibereCopie(void)
{
    if (sCopie.texte)
        DisposeHandleMem(sCopie.texte);
    if (sCopie.styles)
        ExtendedDisposeStylHandle(sCopie.styles);
    // Clearing the whole record also drops both handles, so calling this twice does not dispose of
    // them again.
    sCopie = CopieTexte{};
}

// A text into a 256-byte search slot, cut on a character boundary.
void CopieCoupee(char *destination, const char *source)
{
    size_t n = strlen(source);
    if (n > kTailleTexteRecherche - 1) {
        n = kTailleTexteRecherche - 1;
        // source[n] is the first byte left out. If it is a continuation byte (10xxxxxx) the cut
        // falls inside a character, so n backs up to the lead byte and the whole character is
        // dropped. For example, a two-byte character at bytes 254 and 255 gives n = 254.
        while (n > 0 && ((uint8_t)source[n] & 0xC0) == 0x80)
            n--;
    }
    memcpy(destination, source, n);
    destination[n] = 0;
}

// Clearing bit 0x20 folds ASCII letters: 'a' (0x61) becomes 'A' (0x41). It is applied to both
// sides of the comparison, byte by byte.
uint8_t Casse(uint8_t c, Boolean ignore) { return ignore ? (uint8_t)(c & ~0x20) : c; }

Boolean Correspond(const char *texte, int32_t longueur, int32_t p, const char *motif, int32_t n, Boolean ignore)
{
    // The bound is checked before any byte is read, so a match may end exactly at longueur but not
    // run past it. An empty pattern does not match.
    if (n <= 0 || p + n > longueur)
        return false;
    for (int32_t i = 0; i < n; i++)
        if (Casse((uint8_t)texte[p + i], ignore) != Casse((uint8_t)motif[i], ignore))
            return false;
    return true;
}

// Reads back the style the selection now has, rather than the one just requested, so the palette
// shows the result of the edit. The mask goes straight on to the palette.
void MontreStyleSelection(ExtendedTEHandle te, int16_t masque)
{
    ExtendedTextStyle s;
    memset(&s, 0, sizeof s);
    int16_t mode = kMasqueStyleComplet;
    ExtendedTEContinuousStyle(&mode, &s, te);
    MetAJourPaletteStyleTexte(&s, masque);
}

void DessineTexteCentre(const char *texte, int16_t centre, int16_t base)
{
    // The width depends on the font and size of the current port, so TextFont and TextSize must be
    // set before the call.
    const int16_t l = StringWidth(texte);
    _MoveTo((int16_t)(centre - l / 2), base);
    DrawString(texte);
}

// The knob's square and value field inside item r.
void RectsBouton(const Rect &r, Rect *bouton)
{
    *bouton = r;
    // The knob takes a square as wide as the item is high. An item at left 10 that is 40 high
    // gives a knob from 10 to 50, and the value is drawn to the right of it.
    bouton->right = (int16_t)(r.left + (r.bottom - r.top));
}

int16_t AngleSouris(const Rect &bouton, Point p)
{
    const double cx = (bouton.left + bouton.right) / 2.0, cy = (bouton.top + bouton.bottom) / 2.0;
    // Screen y grows downward, so cy - p.v makes angles run counterclockwise from the right. The
    // factor is 180 / 3.14, radians to degrees. A mouse straight above the centre gives 90,
    // straight below gives -90; LimiteAngle then brings negatives into 0..359.
    const double a = std::atan2(cy - p.v, p.h - cx) * 57.324840764331206;
    return (int16_t)a;
}

} // namespace

// Undo ----------------------------------------------------------------------

void MemoriseAnnulationTexte(ExtendedTEHandle te)
{
    // The former copy goes first, even when te is null, so a failed call leaves no older state
    // that undo could bring back.
    LibereCopie();
    if (!te)
        return;
    const int32_t n = (*te)->length;
    sCopie.texte = NewHandleMem(n, kTagCopie);
    if (!sCopie.texte)
        return;
    if (n > 0 && (*te)->hText)
        memcpy(*sCopie.texte, *(*te)->hText, (size_t)n);
    sCopie.longueur = n;
    sCopie.debut = (*te)->selStart;
    sCopie.fin = (*te)->selEnd;
    sCopie.defaut = (*te)->defaultStyle;
    if ((*te)->hStyle) {
        sCopie.styles = ExtendedDupStyleHandle((*te)->hStyle);
        // Text without its styles would be a partial undo, so the whole copy is given up when the
        // styles cannot be duplicated.
        if (!sCopie.styles) {
            LibereCopie();
            return;
        }
    }
    sCopie.existe = true;
}

Boolean ExisteAnnulationTexte(void) { return sCopie.existe && sCopie.texte != nullptr; }

Boolean OublieAnnulationTexte(void)
{
    LibereCopie();
    return true;
}

// Puts back the text, styles, default style and selection of the last copy, then discards it. A
// second call without a new MemoriseAnnulationTexte therefore changes nothing.
void AnnuleTexte(DialogPtr dialogue, ExtendedTEHandle te)
{
    if (te && ExisteAnnulationTexte()) {
        // The text goes in before the styles, whose runs refer to positions in it.
        ExtendedTESetText(*sCopie.texte, sCopie.longueur, te);
        if (sCopie.styles && (*te)->hStyle) {
            ExtendedSetStylHandle(sCopie.styles, te);
            // The record now owns the style handle. Without this reset, LibereCopie below would
            // dispose of styles still in use.
            sCopie.styles = nullptr;
        }
        (*te)->defaultStyle = sCopie.defaut;
        // Text and styles have both changed, so the lines are laid out again before the selection
        // is set and scrolled into view.
        ExtendedTECalText(te);
        ExtendedTESetSelect(sCopie.debut, sCopie.fin, te);
        InvalRect(&(*te)->viewRect);
        if (dialogue)
            MetAJourAscenseursEditionTexte(dialogue);
        ExtendedTESelView(te);
    }
    // Reached even when there was nothing to restore, so the copy is empty on return in every
    // case.
    LibereCopie();
}

// Search ----------------------------------------------------------------------

void SetRechercheTexte(const char *chercher, const char *remplacer, Boolean ignoreCasse, Boolean toutes)
{
    // A null pointer is stored as an empty string, and ChercheTexte finds nothing when the search
    // text is empty.
    snprintf(sChercher, sizeof sChercher, "%s", chercher ? chercher : "");
    snprintf(sRemplacer, sizeof sRemplacer, "%s", remplacer ? remplacer : "");
    sIgnoreCasse = ignoreCasse;
    sToutes = toutes;
}

void GetRechercheTexte(char *chercher, char *remplacer, Boolean *ignoreCasse, Boolean *toutes)
{
    // The buffer must hold kTailleTexteRecherche bytes, since that size is used and not one given
    // by the caller. Each pointer may be null when its value is not wanted.
    if (chercher)
        snprintf(chercher, kTailleTexteRecherche, "%s", sChercher);
    if (remplacer)
        snprintf(remplacer, kTailleTexteRecherche, "%s", sRemplacer);
    if (ignoreCasse)
        *ignoreCasse = sIgnoreCasse;
    if (toutes)
        *toutes = sToutes;
}

int16_t GetEtatRechercheTexte(void) { return sEtatRecherche; }
void SetEtatRechercheTexte(int16_t etat) { sEtatRecherche = etat; }

// Opens with the last search settings and stores the new ones only on OK, so cancelling leaves
// them as they were. The result tells CommandeChercherTexte whether to go on and search.
Boolean DialogueChercherRemplacer(Boolean avecRemplacement, Boolean utf8)
{
    (void)utf8; // the dialog's fields hold UTF-8 either way
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueRecherche, 0, true, false, true, &contexte);
    if (!d)
        return false;
    enum { kOK = 1, kAnnuler = 2, kTexte = 4, kEtiquette = 5, kRemplacement = 6, kCasse = 7, kToutes = 8 };
    SetTexteItem(d, kTexte, sChercher);
    SetTexteItem(d, kRemplacement, sRemplacer);
    if (!avecRemplacement)
        MontreListeItems(d, 0, kEtiquette, kRemplacement + 1);
    SetValeurItem(d, kCasse, sIgnoreCasse ? 1 : 0);
    SetValeurItem(d, kToutes, sToutes ? 1 : 0);
    SelectTexteItem(d, kTexte);
    int16_t item = kItemAucun;
    do {
        // The loop ends only on OK or Cancel. The two check boxes are toggled here and read once
        // at the end.
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        if (item == kCasse || item == kToutes)
            InverseCaseItem(d, item);
    } while (item != kOK && item != kAnnuler);
    Boolean ok = false;
    if (item == kOK) {
        char texte[kTailleTexteRecherche * 3];
        GetTexteItemTaille(d, kTexte, texte, (int16_t)sizeof sChercher);
        CopieCoupee(sChercher, texte);
        // A plain search leaves the stored replacement alone, so it is still there the next time
        // the replace form is opened.
        if (avecRemplacement) {
            GetTexteItemTaille(d, kRemplacement, texte, (int16_t)sizeof sRemplacer);
            CopieCoupee(sRemplacer, texte);
        }
        sIgnoreCasse = GetValeurItem(d, kCasse) != 0;
        sToutes = GetValeurItem(d, kToutes) != 0;
        // OK with an empty search text still saves the options but returns false, so no search is
        // started.
        ok = sChercher[0] != 0;
    }
    FermeDialogue(&contexte);
    return ok;
}

// Returns the number of matches. Without toutes it stops at the first one, so the result is 0 or
// 1; with toutes it goes through the whole text and leaves the last match selected, or the caret
// after the last replacement.
int32_t ChercheTexte(DialogPtr dialogue, ExtendedTEHandle te, Boolean remplace, Boolean ignoreCasse, Boolean toutes)
{
    if (!te || (*te)->length <= 0 || !(*te)->hText)
        return 0;
    const int32_t n = (int32_t)strlen(sChercher);
    const int32_t r = (int32_t)strlen(sRemplacer);
    if (n == 0)
        return 0;
    // A single search starts one byte after the start of the selection, so that repeating it moves
    // on from the match already selected. There is no wrap to the top of the text.
    int32_t p = toutes ? 0 : (*te)->selStart + 1;
    int32_t trouves = 0;
    Boolean copie = false;
    // The length is read again on each pass because a replacement can change it. The text handle
    // is dereferenced again for the same reason: an edit may move its block.
    while (p < (*te)->length) {
        if (!Correspond(*(*te)->hText, (*te)->length, p, sChercher, n, ignoreCasse)) {
            p++;
            continue;
        }
        trouves++;
        // The match is selected even when replacing, because ExtendedTEDelete and ExtendedTEInsert
        // act on the selection.
        ExtendedTESetSelect(p, p + n, te);
        if (remplace) {
            // One copy is taken before the first change, so a single undo reverts all the
            // replacements. Copying at each match would leave only the last one undoable.
            if (!copie) {
                MemoriseAnnulationTexte(te);
                copie = true;
            }
            ExtendedTEDelete(te);
            if (r > 0)
                ExtendedTEInsert(sRemplacer, r, te);
            // Skips the inserted text so that it is not searched again. Replacing "a" by "aa"
            // would otherwise never end.
            p += r;
        } else {
            p += n;
        }
        if (dialogue)
            MetAJourAscenseursEditionTexte(dialogue);
        ExtendedTESelView(te);
        if (!toutes)
            break;
    }
    return trouves;
}

void CommandeChercherTexte(DialogPtr dialogue, int16_t item, ExtendedTEHandle te, Boolean utf8)
{
    if (item == kItemChercher || item == kItemRemplacer) {
        const Boolean remplace = item == kItemRemplacer;
        if (!DialogueChercherRemplacer(remplace, utf8))
            return;
        // The "find again" item is enabled once, on the first confirmed search. Later searches
        // find the state already above 0.
        if (sEtatRecherche == 0 && dialogue)
            ActiveItem(dialogue, kItemChercherEncore, 1);
        sEtatRecherche = remplace ? 2 : 1;
        // The state was recorded before this call, so "find again" works even if this search finds
        // nothing.
        ChercheTexte(dialogue, te, remplace, sIgnoreCasse, sToutes);
    } else if (item == kItemChercherEncore && sEtatRecherche > 0) {
        // No dialog here: the stored texts and options are used as they stand.
        ChercheTexte(dialogue, te, sEtatRecherche == 2, sIgnoreCasse, sToutes);
    }
}

// Position line -------------------------------------------------------------

int32_t TexteMesureEditionTexte(SDoc *doc, ExtendedTEHandle te, char *texte, size_t taille)
{
    // The buffer is an empty string even on the early return. A caller that only wants the bar
    // index may pass null and 0.
    if (texte && taille)
        texte[0] = 0;
    if (!te)
        return 0;
    int32_t k = 0;
    const int32_t fin = (*te)->selStart < (*te)->length ? (*te)->selStart : (*te)->length;
    // Each '/' ends a bar, so the count of slashes before the caret is the zero-based bar index.
    // In "a/b/c" with the caret at 4, k is 2. The caret is first limited to the text length.
    for (int32_t i = 0; i < fin && (*te)->hText; i++)
        if ((*(*te)->hText)[i] == '/')
            k++;
    if (texte && taille) {
        // b is the score's bar for the k-th bar of the text, as given by GetMesureSequence. With
        // no current score it is k itself.
        const int32_t b = doc && doc->partitionCourante ? GetMesureSequence(doc->partitionCourante, k) : k;
        const char *format = GetChaineApp(kChaineMesure);
        // The language kit's text is a format of two numbers only.
        char propre[128];
        size_t j = 0;
        int conversions = 0;
        // The bound leaves room for the two bytes a conversion may write and the final zero.
        for (const char *c = format ? format : ""; *c && j + 3 < sizeof propre; c++) {
            if (*c == '%') {
                // At most two %d pass through, to match the two int arguments below. Any other %
                // is written as %%, which prints a plain percent sign, and the letter after it is
                // skipped. A %s in the string resource thus cannot make snprintf read an argument
                // that is not there.
                if (c[1] == 'd' && conversions < 2) {
                    propre[j++] = '%';
                    propre[j++] = 'd';
                    conversions++;
                } else {
                    propre[j++] = '%';
                    propre[j++] = '%';
                }
                if (c[1])
                    c++;
                continue;
            }
            propre[j++] = *c;
        }
        propre[j] = 0;
        // Both indexes are zero-based inside and shown from 1: b = 4 and k = 2 print as 5 and 3.
        snprintf(texte, taille, propre, (int)(b + 1), (int)(k + 1));
        // The score's section in force at that bar, when it has one.
        char section[kTailleNomMarqueNommee + 1];
        section[0] = 0;
        // GetNomMarqueAvant is called with a 16-bit bar number, so b is checked before the cast.
        if (doc && doc->partitionCourante && b >= 0 && b <= INT16_MAX)
            GetNomMarqueAvant(doc, (int16_t)b, section);
        if (section[0]) {
            const size_t l = strlen(texte);
            // Appended within what is left of the buffer; a long section name is cut, not overrun.
            snprintf(texte + l, taille - l, " (%s)", section);
        }
    }
    return k;
}

void AfficheMesureEditionTexte(DialogPtr dialogue, SDoc *doc, ExtendedTEHandle te)
{
    if (!dialogue || !doc)
        return;
    char texte[256];
    TexteMesureEditionTexte(doc, te, texte, sizeof texte);
    SetTexteItem(dialogue, 8, texte);
}

// Selects the text of bar n, counted from 0, without its slashes. In "ab/cd/e", n = 1 selects
// bytes 3 to 5, which is "cd". When there are fewer bars, the selection is empty at the end of the
// text.
void SelectionneMesureTexte(ExtendedTEHandle te, int16_t n)
{
    if (!te || n < 0 || !(*te)->hText)
        return;
    const int32_t longueur = (*te)->length;
    // This raw pointer into the handle is valid only because nothing between here and the last
    // read can move memory.
    const char *t = *(*te)->hText;
    int32_t debut = 0;
    for (int16_t k = 0; k < n && debut < longueur;) {
        if (t[debut++] == '/')
            k++;
    }
    int32_t fin = debut;
    while (fin < longueur && t[fin] != '/')
        fin++;
    ExtendedTESetSelect(debut, fin, te);
}

// Page fields ------------------------------------------------------------------

void GetCodeChampEnTete(int16_t genre, int16_t item, char code[4])
{
    code[0] = 0;
    const char *const *table = genre == 0 ? kChampsMenu1122 : kChampsMenu1119;
    const int16_t n = genre == 0 ? (int16_t)(sizeof kChampsMenu1122 / sizeof *kChampsMenu1122)
                                 : (int16_t)(sizeof kChampsMenu1119 / sizeof *kChampsMenu1119);
    if (item >= 1 && item <= n)
        snprintf(code, 4, "%s", table[item - 1]);
}

Boolean ChoisitChampEnTete(uint16_t genre, char code[4])
{
    if (genre != 0 && genre != 1)
        return false;
    const int16_t item = PopupMenuRessource(genre == 0 ? 1122 : 1119, 0);
    // Nothing was chosen, and code is left untouched.
    if (item <= 0)
        return false;
    GetCodeChampEnTete((int16_t)genre, item, code);
    return true;
}

// Rotation knob ---------------------------------------------------------------

void DessineBoutonAngle(DialogPtr dialogue, int16_t item, int16_t angle, Boolean surligne)
{
    Rect r, bouton;
    GetRectItem(dialogue, item, &r);
    RectsBouton(r, &bouton);
    const RGBColor fond = {0xF4F4, 0xF4F4, 0xF4F4}, cadre = {0x4000, 0x4000, 0x4000}, clair = {0xA000, 0xA000, 0xA000};
    RGBForeColor(&fond);
    PaintOval(&bouton);
    RGBForeColor(&cadre);
    FrameOval(&bouton);
    Rect interieur = bouton;
    InsetRect(&interieur, 1, 1);
    RGBForeColor(&clair);
    FrameOval(&interieur);
    // The value, with a shadow.
    char texte[16];
    // The two escaped bytes are the degree sign in UTF-8, which is why the text goes through
    // TeloUTFDrawString.
    snprintf(texte, sizeof texte, "%d\xC2\xB0", (int)angle);
    const int16_t milieu = (int16_t)((r.top + r.bottom) / 2);
    TextFont(0);
    TextFace(0);
    TextSize(9);
    const RGBColor ombre = {0xC000, 0xC000, 0xC000}, valeur = {0x4000, 0x4000, 0x6000};
    RGBForeColor(&ombre);
    // The shadow is drawn first, one pixel right and down, so that the value covers it.
    _MoveTo((int16_t)(bouton.right + 5), (int16_t)(milieu + 5));
    TeloUTFDrawString(texte);
    RGBForeColor(&valeur);
    _MoveTo((int16_t)(bouton.right + 4), (int16_t)(milieu + 4));
    TeloUTFDrawString(texte);
    // The pointer.
    const double a = angle * M_PI / 180.0, rayon = (bouton.right - bouton.left) / 3.0;
    // The pointer sits on a circle of a third of the knob's width, well inside the rim. The sine
    // is subtracted because y grows downward, so 90 degrees points up, in agreement with
    // AngleSouris.
    const int16_t cx = (int16_t)((bouton.left + bouton.right) / 2), cy = (int16_t)((bouton.top + bouton.bottom) / 2);
    const int16_t px = (int16_t)(cx + rayon * std::cos(a)), py = (int16_t)(cy - rayon * std::sin(a));
    Rect point = {(int16_t)(py - 2), (int16_t)(px - 2), (int16_t)(py + 2), (int16_t)(px + 2)};
    const RGBColor actif = {0xFFFF, 0x2000, 0x2000}, normal = {0x2000, 0x2000, 0x2000};
    RGBForeColor(surligne ? &actif : &normal);
    PaintOval(&point);
    const RGBColor noir = {0, 0, 0};
    // Black is put back so that later drawing in this port does not take the pointer's colour.
    RGBForeColor(&noir);
}

void DessineBoutonAngleItem(DialogPtr dialogue, int16_t item, int16_t angle, Boolean surligne)
{
    if (IsUnicodeApplication())
        DessineBoutonAngle(dialogue, item, angle, surligne);
}

// Brings the angle into one turn, then holds it within half the range on either side of 0. With a
// range of 90, h is 45: 100 becomes 45, and 300 (60 below zero) becomes 315. A range of 360 limits
// nothing.
void LimiteAngle(int16_t *angle, int16_t etendue)
{
    if (!angle)
        return;
    int32_t a = *angle;
    // One turn is added or removed, not a full modulo, so the input must lie between -360 and 719.
    // AngleSouris gives -180 to 180.
    if (a >= 360)
        a -= 360;
    else if (a < 0)
        a += 360;
    const int32_t h = etendue / 2;
    if (a < 180 && a > h)
        a = h;
    else if (a > 180 && 360 - a > h)
        a = 360 - h;
    *angle = (int16_t)a;
}

void SuitBoutonAngle(DialogPtr dialogue, int16_t item, Point souris, int16_t *angle, int16_t etendue)
{
    if (!dialogue || !angle)
        return;
    (void)souris;
    Rect r, bouton;
    GetRectItem(dialogue, item, &r);
    RectsBouton(r, &bouton);
    // The body runs before the button is tested, so a simple click also sets the angle.
    do {
        Point p;
        GetMouse(&p);
        int16_t a = AngleSouris(bouton, p);
        LimiteAngle(&a, etendue);
        // Redrawing only on a change avoids flicker while the mouse rests.
        if (a != *angle) {
            *angle = a;
            EraseRect(&r);
            DessineBoutonAngle(dialogue, item, *angle, true);
        }
    } while (BoutonEncoreEnfonce());
    // Draws the knob once more without the highlight used during the drag.
    EraseRect(&r);
    DessineBoutonAngle(dialogue, item, *angle, false);
}

Boolean TourneBoutonAngle(DialogPtr dialogue, int16_t item, int32_t delta)
{
    if (item != 30)
        return false;
    // The remainder keeps the sign of the dividend, hence the correction below: from 10 with a
    // delta of -20 it is -10, which becomes 350.
    int32_t a = (sAngle + delta) % 360;
    if (a < 0)
        a += 360;
    sAngle = (int16_t)a;
    if (dialogue) {
        Rect r;
        GetRectItem(dialogue, item, &r);
        EraseRect(&r);
        DessineBoutonAngle(dialogue, item, sAngle, false);
    }
    return true;
}

int16_t *GetAngleEditionTexte(void) { return &sAngle; }

// Mouse wheel -------------------------------------------------------------------

namespace {
const EventTypeSpec kTypeMolette = {kClasseSouris, kMoletteSouris};
} // namespace

// Puts the item handler on the dialog's window and remembers the wheel handler it displaces, so
// that events over other places still reach it. Pair it with RetireMoletteDialogue.
void InstalleMoletteDialogue(DialogPtr dialogue, ProcMoletteDialogue proc)
{
    sMolette = proc;
    WindowPtr w = dialogue ? GetDialogWindow(dialogue) : nullptr;
    Collection cible = w ? GetWindowEventTarget(w) : nullptr;
    if (!cible)
        return;
    // A target holds one handler of a kind: the one already there is kept
    // to be called after this one.
    EventHandlerEntry avant = {nullptr, nullptr};
    int32_t taille = (int32_t)sizeof avant;
    // The target is read as a collection keyed by event class and kind. This handler itself is not
    // kept as the next one, because TraiteMoletteItemsEditionTexte would then call itself without
    // end.
    if (GetCollectionItem(cible, kTypeMolette.eventClass, (int32_t)kTypeMolette.eventKind, &taille, &avant) != noErr ||
        taille != (int32_t)sizeof avant || avant.handler == TraiteMoletteItemsEditionTexte)
        avant = EventHandlerEntry{nullptr, nullptr};
    // Target and next handler are recorded only if the installation succeeds, so removal does not
    // act on a handler that was never installed.
    if (InstallEventHandler(cible, TraiteMoletteItemsEditionTexte, 1, &kTypeMolette, dialogue, nullptr) == noErr) {
        sCibleMolette = cible;
        sMoletteSuivante = avant;
    }
}

void RetireMoletteDialogue(void)
{
    if (sCibleMolette) {
        // The item handler is removed before the displaced one goes back with its own user data,
        // since both use the same slot of the target.
        RemoveEventTypesFromHandler(sCibleMolette, 1, &kTypeMolette);
        if (sMoletteSuivante.handler)
            InstallEventHandler(sCibleMolette, sMoletteSuivante.handler, 1, &kTypeMolette, sMoletteSuivante.userData,
                                nullptr);
    }
    sCibleMolette = nullptr;
    sMolette = nullptr;
    sMoletteSuivante = EventHandlerEntry{nullptr, nullptr};
}

Boolean DonneMoletteDialogue(DialogPtr dialogue, Point local, int32_t delta)
{
    if (!dialogue || delta == 0)
        return false;
    // FindDItem counts from 0 and gives -1 outside all items, so adding 1 yields the usual item
    // number, or 0 for none.
    const int16_t item = (int16_t)(FindDItem(dialogue, local) + 1);
    return item > 0 && sMolette && sMolette(dialogue, item, delta);
}

OSStatus TraiteMoletteItemsEditionTexte(EventRef evenement, Collection parametres, void *donnees)
{
    // Left at 0 if the parameter is absent, which the test below treats as an event not handled.
    int32_t delta = 0;
    Point ou = {0, 0};
    GetEventParameter(parametres, kParamDeltaMolette, kTypeLong, nullptr, sizeof delta, nullptr, &delta);
    GetEventParameter(parametres, kParamPositionSouris, kTypePoint, nullptr, sizeof ou, nullptr, &ou);
    if (delta == 0)
        return eventNotHandledErr;
    DialogPtr dialogue = (DialogPtr)donnees;
    if (!dialogue)
        return eventNotHandledErr;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    // GlobalToLocal works in the current port, so the dialog's port must be set first. The former
    // port is restored before any other handler runs.
    _SetPort(GetDialogPort(dialogue));
    GlobalToLocal(&ou);
    const Boolean pris = DonneMoletteDialogue(dialogue, ou, delta);
    _SetPort(avant);
    if (pris)
        return noErr;
    // Not an item's: the handler installed before this one has it.
    if (sMoletteSuivante.handler)
        return sMoletteSuivante.handler(evenement, parametres, sMoletteSuivante.userData);
    return eventNotHandledErr;
}

OSStatus TraiteMoletteTexteEditionTexte(EventRef evenement, Collection parametres, void *donnees)
{
    (void)evenement;
    int32_t delta = 0;
    GetEventParameter(parametres, kParamDeltaMolette, kTypeLong, nullptr, sizeof delta, nullptr, &delta);
    // Only the editing window's own text scrolls, 8 pixels a step, through
    // its vertical scroll bar.
    if (delta == 0 || !sDialogue || (DialogPtr)donnees != sDialogue || !sVertical || !sTexte)
        return eventNotHandledErr;
    const int32_t avant = GetControl32BitValue(sVertical);
    SetControl32BitValue(sVertical, avant - delta * 8);
    // The control limits its value to its range, so it is read back and the text moves by the real
    // difference. From 40, a delta of 3 gives 16 and scrolls by 24; with a minimum of 0, a delta
    // of 6 asks for -8, stops at 0 and scrolls by 40.
    const int32_t apres = GetControl32BitValue(sVertical);
    if (apres != avant)
        ExtendedTEScroll(0, avant - apres, sTexte);
    // The event counts as handled even at the end of the range, when nothing moved.
    return noErr;
}

// Install this before InstalleMoletteDialogue: the item handler keeps the one it finds and passes
// events on to it, whereas installing in the other order would displace the item handler.
void InstalleMoletteTexteEditionTexte(DialogPtr dialogue)
{
    WindowPtr w = dialogue ? GetDialogWindow(dialogue) : nullptr;
    Collection cible = w ? GetWindowEventTarget(w) : nullptr;
    if (cible)
        InstallEventHandler(cible, TraiteMoletteTexteEditionTexte, 1, &kTypeMolette, dialogue, nullptr);
}

void RetireMoletteTexteEditionTexte(DialogPtr dialogue)
{
    WindowPtr w = dialogue ? GetDialogWindow(dialogue) : nullptr;
    Collection cible = w ? GetWindowEventTarget(w) : nullptr;
    // Removes by event type, whichever wheel handler is there. Call RetireMoletteDialogue first,
    // or it would put this text handler back afterwards.
    if (cible)
        RemoveEventTypesFromHandler(cible, 1, &kTypeMolette);
}

// Scroll bars and zoom ------------------------------------------------------------

void SetContexteOutilsTexte(DialogPtr dialogue, ExtendedTEHandle te, ControlHandle vertical,
                            ControlHandle horizontal, Boolean retourLigne)
{
    sDialogue = dialogue;
    sTexte = te;
    sVertical = vertical;
    sHorizontal = horizontal;
    sRetourLigne = retourLigne;
}

// Copies the text's position into the bars and does not scroll the text. Call it after any change
// of text, layout or zoom.
void MetAJourAscenseursEditionTexte(DialogPtr dialogue)
{
    if (!sTexte || dialogue != sDialogue)
        return;
    ExtendedTEHandle te = sTexte;
    if (sVertical) {
        const int32_t hauteur = (int32_t)ExtendedTEGetHeight(0, (*te)->nLines, te);
        const int32_t vue = (*te)->viewRect.bottom - (*te)->viewRect.top;
        int32_t maximum = hauteur - vue;
        if (maximum < 0)
            maximum = 0;
        // The scrolled distance is how far the top of the text lies above the top of the view.
        // With a height of 500 and a view of 200 the maximum is 300; a view top of 10 and a text
        // top of -50 give 60.
        int32_t valeur = (*te)->viewRect.top - (*te)->destRect.top;
        valeur = valeur < 0 ? 0 : (valeur > maximum ? maximum : valeur);
        // The maximum is set before the value, since a control cuts a value above its current
        // maximum. Equal values are skipped to save redrawing.
        if (GetControl32BitMaximum(sVertical) != maximum)
            SetControl32BitMaximum(sVertical, maximum);
        if (GetControl32BitValue(sVertical) != valeur)
            SetControl32BitValue(sVertical, valeur);
    }
    // With line wrap on, the text has no extra width to scroll, so the horizontal bar is left
    // alone.
    if (sHorizontal && !sRetourLigne) {
        Rect zone;
        GetRectItem(dialogue, 9, &zone);
        int32_t maximum =
            (int32_t)(((*te)->destRect.right - (*te)->destRect.left - (zone.right - zone.left) + 16) * sZoom);
        if (maximum < 0)
            maximum = 0;
        int32_t valeur = (*te)->viewRect.left - (*te)->destRect.left;
        valeur = valeur < 0 ? 0 : (valeur > maximum ? maximum : valeur);
        if (GetControl32BitMaximum(sHorizontal) != maximum)
            SetControl32BitMaximum(sHorizontal, maximum);
        if (GetControl32BitValue(sHorizontal) != valeur)
            SetControl32BitValue(sHorizontal, valeur);
    }
}

static void ActionAscenseurTexte(ControlHandle controle, int16_t partie, Boolean vertical)
{
    if (!controle || !sTexte)
        return;
    const Rect vue = (*sTexte)->viewRect;
    const int32_t page = vertical ? vue.bottom - vue.top : vue.right - vue.left;
    int32_t pas = 0;
    // These are the standard Control Manager part codes: up and down arrow, then page up and page
    // down. Another part, such as the thumb, adds no step because the control has already moved
    // its own value.
    switch (partie) {
    case 20: pas = -4; break;
    case 21: pas = 4; break;
    case 22: pas = -page; break;
    case 23: pas = page; break;
    default: break;
    }
    // Taken from the text's rectangles and not from the control. During a thumb drag the control
    // is already at its new value, and only the text's real offset gives the distance left to
    // scroll.
    const int32_t avant = vertical ? (*sTexte)->viewRect.top - (int32_t)(*sTexte)->destRect.top
                                   : (*sTexte)->viewRect.left - (int32_t)(*sTexte)->destRect.left;
    if (pas)
        SetControl32BitValue(controle, GetControl32BitValue(controle) + pas);
    const int32_t apres = GetControl32BitValue(controle);
    if (apres != avant) {
        if (vertical)
            ExtendedTEScroll(0, avant - apres, sTexte);
        else
            ExtendedTEScroll(avant - apres, 0, sTexte);
    }
}

void ActionAscenseurVerticalTexte(ControlHandle controle, int16_t partie)
{
    ActionAscenseurTexte(controle, partie, true);
}

void ActionAscenseurHorizontalTexte(ControlHandle controle, int16_t partie)
{
    ActionAscenseurTexte(controle, partie, false);
}

float GetZoomEditionTexte(void) { return sZoom; }

void DessineCurseurZoomTexte(DialogPtr dialogue, int16_t item)
{
    Rect r;
    GetRectItem(dialogue, item, &r);
    EraseRect(&r);
    // The slider leaves 20 pixels on each side for the small and large "A". SuitCurseurZoomTexte
    // uses the same margins, so both must change together.
    const int16_t largeur = (int16_t)(r.right - r.left - 40);
    const int16_t gauche = (int16_t)(r.left + 20), bas = (int16_t)(r.top + 16);
    const RGBColor blanc = {0xFFFF, 0xFFFF, 0xFFFF}, gris = {0xA000, 0xA000, 0xA000},
                   cadre = {0xF000 / 2, 0xF000 / 2, 0xF000 / 2}, noir = {0, 0, 0};
    // Maps 0.75..2.0 onto 0..1, as the span of 1.25 times 0.8 is 1. At zoom 1.0 it is 0.2: with a
    // width of 100 the grey part is 20 wide and 3 high.
    const float fraction = (sZoom - 0.75f) * 0.8f;
    // Lines drawn between OpenPoly and ClosePoly are recorded, not shown, so the outline is drawn
    // again further down, over both fills.
    PolyHandle coin = OpenPoly();
    _MoveTo(gauche, bas);
    _LineTo((int16_t)(gauche + largeur), (int16_t)(bas - 16));
    _LineTo((int16_t)(gauche + largeur), bas);
    _LineTo(gauche, bas);
    ClosePoly();
    RGBForeColor(&blanc);
    PaintPoly(coin);
    KillPoly(coin);
    const int16_t l = (int16_t)(largeur * fraction), h = (int16_t)(16 * fraction);
    PolyHandle plein = OpenPoly();
    _MoveTo(gauche, bas);
    _LineTo((int16_t)(gauche + l), (int16_t)(bas - h));
    _LineTo((int16_t)(gauche + l), bas);
    _LineTo(gauche, bas);
    ClosePoly();
    RGBForeColor(&gris);
    PaintPoly(plein);
    KillPoly(plein);
    RGBForeColor(&cadre);
    _MoveTo(gauche, bas);
    _LineTo((int16_t)(gauche + largeur), (int16_t)(bas - 16));
    _LineTo((int16_t)(gauche + largeur), bas);
    _LineTo(gauche, bas);
    RGBForeColor(&noir);
    char texte[16];
    // Rounded, because a float such as 1.15 times 100 may fall just under the whole number.
    snprintf(texte, sizeof texte, "%d%%", (int)lroundf(sZoom * 100));
    TextFont(0);
    TextFace(0);
    TextSize(9);
    DessineTexteCentre(texte, (int16_t)((r.left + r.right) / 2), (int16_t)(bas - 4));
    TextSize(10);
    _MoveTo(r.left, bas);
    DrawString("A");
    TextSize(22);
    _MoveTo((int16_t)(r.right - 16), bas);
    DrawString("A");
    TextSize(10);
    DessineTexteCentre(GetChaineApp(kChaineZoom), (int16_t)((r.left + r.right) / 2), (int16_t)(bas + 12));
}

// Follows the mouse until the button is released, applying each new zoom to the text at once. The
// first pass uses the click position, so a click without a drag also counts.
void SuitCurseurZoomTexte(DialogPtr dialogue, int16_t item, Point souris)
{
    Rect r;
    GetRectItem(dialogue, item, &r);
    const int16_t largeur = (int16_t)(r.right - r.left - 40), gauche = (int16_t)(r.left + 20);
    Point p = souris;
    do {
        // The inverse of the fraction used for drawing: 20 pixels into a width of 100 gives 20 *
        // 1.25 / 100 + 0.75 = 1.0. A width of zero or less is replaced by 1 to avoid dividing by
        // zero, and the result is then limited.
        float z = (float)(p.h - gauche) * 1.25f / (float)(largeur > 0 ? largeur : 1) + 0.75f;
        z = z < 0.75f ? 0.75f : (z > 2.0f ? 2.0f : z);
        if (z != sZoom) {
            // Stored before the slider is drawn, since the drawing reads sZoom.
            sZoom = z;
            DessineCurseurZoomTexte(dialogue, item);
            if (sTexte) {
                ExtendedSetViewZoom(sTexte, sZoom);
                ExtendedTECalText(sTexte);
                InvalRect(&(*sTexte)->viewRect);
            }
            // Comes after the new layout, because the bar's range depends on the text height at
            // this zoom.
            MetAJourAscenseursEditionTexte(dialogue);
        }
        GetMouse(&p);
    } while (BoutonEncoreEnfonce());
}

// Styles -------------------------------------------------------------------------

void SetFaceSelectionTexte(ExtendedTEHandle te, int16_t face)
{
    if (!te)
        return;
    ExtendedTextStyle s;
    memset(&s, 0, sizeof s);
    s.face = (uint8_t)face;
    // With doToggle, a face already present across the whole selection is removed, otherwise it is
    // added to all of it.
    ExtendedTESetStyle(doFace | doToggle, &s, true, te);
    MontreStyleSelection(te, 2);
}

void SetTailleSelectionTexte(ExtendedTEHandle te, int16_t pas)
{
    if (!te)
        return;
    ExtendedTextStyle s;
    memset(&s, 0, sizeof s);
    s.size = pas;
    // addSize adds pas to each run's own size, so mixed sizes keep their differences. A negative
    // step makes the text smaller.
    ExtendedTESetStyle(addSize, &s, true, te);
    MontreStyleSelection(te, 2);
}

// Length checks -----------------------------------------------------------------

Boolean AccepteLongueurTexte(ExtendedTEHandle te, int32_t ignore, int32_t maximum)
{
    (void)ignore;
    // A negative maximum means no limit.
    if (maximum < 0)
        return true;
    if (!te)
        return true;
    // Typing replaces the selection, so its length is not counted. With a maximum of 100, a text
    // of 105 with 10 selected passes (95 < 99), while 99 with nothing selected is refused.
    const int32_t selection = (*te)->selEnd - (*te)->selStart;
    return (*te)->length - selection < maximum - 1;
}

void SetStyleDefautEditionTexte(const StyleTexte *style)
{
    if (style)
        sStyleDefaut = *style;
}

// Measures the text in its stored form, style header included, by really converting it. This costs
// far more than AccepteLongueurTexte, which only compares lengths.
Boolean AccepteLongueurTexteData(ExtendedTEHandle te, int32_t reserve, int32_t maximum)
{
    if (maximum < 0 || !te)
        return true;
    // The conversion gets a copy, so the stored default style cannot be altered through the
    // pointer.
    StyleTexte style = sStyleDefaut;
    char *bloc = CvtExtendedTEToTextData(te, 0, &style);
    // A failed conversion counts as too long, since the size cannot be known.
    if (!bloc)
        return false;
    const int32_t longueur = GetLongueurEnteteStyle(bloc) + GetLongueurTexteBrut(bloc);
    LibereTexteData(bloc);
    // reserve is deducted from the measured size. A header of 60, a text of 200 and a reserve of
    // 20 make 240, which needs a maximum of at least 241.
    return maximum > longueur - reserve;
}

// Export and printing ---------------------------------------------------------------

void NomExportTexte(ExtendedTEHandle te, const char *nomExport, char *nom, size_t taille)
{
    // Nine bytes are the least that hold "text.txt" and its final zero.
    if (!nom || taille < 9)
        return;
    nom[0] = 0;
    if (nomExport && nomExport[0]) {
        snprintf(nom, taille, "%s", nomExport);
    } else if (te && (*te)->hText) {
        int32_t debut = (*te)->selStart, fin = (*te)->selEnd;
        // Without a selection the name comes from the start of the text. Either way at most 27
        // bytes are looked at.
        if (fin <= debut) {
            debut = 0;
            fin = (*te)->length;
        }
        if (fin - debut > 27)
            fin = debut + 27;
        size_t j = 0;
        // Five bytes are kept free for ".txt" and the final zero.
        for (int32_t i = debut; i < fin && j + 5 < taille; i++) {
            const uint8_t c = (uint8_t)(*(*te)->hText)[i];
            // Drops control characters, line ends and the punctuation from '!' to '/', which
            // includes the dot and the slash. Spaces, digits, letters and the bytes of UTF-8
            // characters stay. "Ah! non/oui" gives "Ah nonoui".
            if (c > '/' || c == ' ')
                nom[j++] = (char)c;
        }
        // Never end inside a UTF-8 sequence cut at byte 27.
        while (j > 0 && ((uint8_t)nom[j - 1] & 0xC0) == 0x80)
            j--;
        if (j > 0 && ((uint8_t)nom[j - 1] & 0xC0) == 0xC0)
            j--;
        nom[j] = 0;
    }
    // Covers a missing or empty text as well as one whose characters were all dropped.
    if (!nom[0])
        snprintf(nom, taille, "text");
    ChangeExtension(nom, "txt");
}

Boolean ExporteTexteEditionTexte(ExtendedTEHandle te, const char *nomExport)
{
    if (!te)
        return false;
    char nom[1024];
    NomExportTexte(te, nomExport, nom, sizeof nom);
    // The proposed name goes in and the chosen one comes back in the same buffer. False means
    // nothing is written.
    if (!DialogueEnregistrerSous(nom, sizeof nom, TELO_FOURCC('P', 'A', 'R', 'O')))
        return false;
    return SauveFichierTexte(nom, (*te)->hText, kEncodageUTF8, kEncodageUTF8);
}

// One record serves all documents, and the caller gets the shared one, not a copy: changes made
// through the pointer last for the rest of the run.
ReglagesPartition *GetReglagesImpressionTexte(SDoc *doc)
{
    (void)doc;
    return &sReglagesTexte;
}

// Gives DoPrint the same settings for every page, whatever the page number.
static ReglagesPartition *ReglagesPageTexte(SDoc *doc, int16_t) { return GetReglagesImpressionTexte(doc); }

void ImprimeTexte(SDoc *doc, ExtendedTEHandle te)
{
    if (!te)
        return;
    ReglagesPartition *reglages = GetReglagesImpressionTexte(doc);
    // The settings are filled on the first print, or again if the scale is below 0.1. After that
    // they keep what the user chose last time.
    if (!sReglagesTexteInitialises || reglages->echelle < 0.1f) {
        InitReglagesPartition(reglages, 5);
        sReglagesTexteInitialises = true;
    }
    // Nothing is printed if the settings dialog is not confirmed.
    if (!DialogueReglagesPartition(doc, reglages, 0, 0))
        return;
    DoPrint(doc, te, DessinePageTexte, ReglagesPageTexte, nullptr, nullptr, nullptr, 0);
}
