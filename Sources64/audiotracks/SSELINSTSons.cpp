// The sound numbers and information of the instrument dialog's sound
// lists (see the header).
#include "SSELINSTSons.h"

#include "BaseSon.h"
#include "BreCGI.h"
#include "BreLangue.h"
#include "BreMenus.h"
#include "BreItems.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "BrePalettes.h"
#include "BreRessources.h"
#include "BreSonsInstrument.h"
#include "CompatAccessors.h"
#include "Memory.h"
#include "ThemeState.h"
#include "KitsPercussion.h"
#include "KitsPercussionListe.h"
#include "ListeSonsBase.h"
#include "SIMAGES.h"
#include "SINSTRUM.h"
#include "SSELINST.h"
#include "TemplatesSon.h"
#include "WindowTracking.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Turns rows and clicks on the instrument dialog's sound page into sound numbers, and sound
// numbers back into selected rows. One page state, gPage, holds the two lists, the resource layout
// and lignes, which maps a sound row to its entry in the sound base. RemplitListeCategoriesSons
// picks families or drum kits from the instrument's number, then RemplitListeSons filters the base
// to that category. TraiteItemPageSons handles a click or key move: it sets numeroSon first,
// because ChargeSon and the refill read it, and then applies the instrument.
enum { kSetsCodes = 64, kSonsParFamille = kProgrammesParFamille * kSonsParProgramme };

const char kCheminInformations[] = "/cgi-bin/instrumentinfo/instrumentinfo.pl";

} // namespace

// Row 2 with bank 1664 gives m = 13, variant 31 and sound 2 x 800 + 31 = 1631. The variant stays
// below 100, so the result lies in the first program of the family.
int32_t IdSonFamille(int16_t famille, uint16_t banque)
{
    if (famille < 0)
        famille = 0;
    // The last row is 127 / 8 = 15. Row 16 would give program 128, past the end of the program
    // range.
    if (famille > 127 / kProgrammesParFamille)
        famille = 127 / kProgrammesParFamille;
    // Two decimal digits of m count: m = 113 gives the same variant 31 as m = 13.
    const int32_t m = banque / 128;
    const int32_t variante = (m % 10) * 10 + (m / 10) % 10;
    return famille * kSonsParFamille + variante;
}

int32_t IdSonBatterie(int32_t set, int32_t note)
{
    if (note < 0)
        note = 0;
    if (note > kNoteMaxBatterie)
        note = kNoteMaxBatterie;
    // Set 3, note 38 gives 20000 + 375 + 38 = 20413. Clamping the note to 124 keeps the sum inside
    // its own block of 125, so a high note cannot spill into the next set.
    return kPremierSonPercussion + (set >= 0 && set < kSetsCodes ? set * kSonsParSet : 0) + note;
}

int32_t IdSonAutreSet(int32_t set, int32_t numero)
{
    // The remainder recovers the note: 20413 gives 38, so set 5 yields 20000 + 625 + 38 = 20663. A
    // pitched number carries no drum note and falls back to note 0.
    const int32_t note = numero >= kPremierSonPercussion ? (numero - kPremierSonPercussion) % kSonsParSet : 0;
    return IdSonBatterie(set, note);
}

int16_t CategorieSon(int32_t numero)
{
    if (numero < 0)
        return 0;
    // The drum group is counted from number 0, not from the first drum sound: 20413 gives 163,
    // although its set is 3. Compare groups with groups, not with set numbers. The pitched 1631
    // gives family 2.
    return (int16_t)(numero >= kPremierSonPercussion ? numero / kSonsParSet : numero / kSonsParFamille);
}

void TexteAideSon(int32_t numero, char *texte, size_t taille)
{
    if (!texte || taille == 0)
        return;
    snprintf(texte, taille, "Internal Sound Base ID :%d (Set : %d, Note %d)", (int)numero,
             (int)((numero - kPremierSonPercussion) / 1000), (int)((numero - kPremierSonPercussion) % 1000));
}

Boolean AdresseInformationsSon(int32_t numero, int16_t langue, char *adresse, size_t taille)
{
    const char *hote = GetHoteEditeur();
    // The host is tested before anything is written, so without one the caller's buffer is left as
    // it was.
    if (!adresse || taille == 0 || !hote || !*hote)
        return false;
    const int n = snprintf(adresse, taille, "http://%s%s?lang=%s&id=%d", hote, kCheminInformations,
                           langue == 0 ? "FR" : "EN", (int)numero);
    // snprintf returns the length the full text needs. A value of taille or more means the address
    // was cut, and a cut address is refused even though the buffer holds its beginning.
    return n > 0 && (size_t)n < taille;
}

Boolean OuvreInformationsSon(int32_t numero)
{
    char adresse[1024];
    if (!AdresseInformationsSon(numero, GetLangueInterface(), adresse, sizeof adresse))
        return false;
    OuvrePageWeb(adresse);
    return true;
}

// ---- Page 2000 ----

namespace {

// What the category list holds at the moment. RemplitListeCategoriesSons compares it with what the
// instrument needs and rebuilds the list when they differ; kAucuneCategorie matches neither kind
// and so forces a rebuild.
enum GenreCategories { kAucuneCategorie, kCategoriesFamilles, kCategoriesKits };
enum { kNbFamilles = 16, kHauteurCelluleSons = 16, kLargeurAscenseur = 15 };

// State of the page, kept in the single gPage. The two list handles belong to it and are released
// through LibereListe. lignes must stay in step with the rows of sons, because drawing, colours
// and clicks look a row up there.
struct EtatPageSons {
    DialogPtr dialogue;
    ListHandle categories, sons;
    GenreCategories genre;
    int32_t numeroAffiche; // -1 none
    std::vector<int16_t> lignes; // per sound row: its entry of the sound-base list
    Boolean touche;              // the last item came from the keyboard
    // The page's resource layout, read at its first layout.
    DialogPtr dialogueModele;
    // Indexed by dialog item number, 1 to 40; entry 0 is not filled.
    Rect modele[41];
    int16_t largeurModele, hauteurModele;
};

EtatPageSons gPage = {nullptr, nullptr, nullptr, kAucuneCategorie, -1, {}, false, nullptr, {}, 0, 0};

// Redraw procedure given to both lists. It ignores the item and draws whichever of the two lists
// exist.
void DessineListes(DialogPtr dialogue, int16_t item)
{
    (void)item;
    DessineListeSiExiste(dialogue, gPage.categories);
    DessineListeSiExiste(dialogue, gPage.sons);
}

// The row's text as the list holds it.
int16_t TexteCellule(ListHandle liste, int16_t offset, int16_t longueur, char *texte)
{
    // The buffer must hold kMaxTexteCellule + 1 bytes. A longer text is cut to that limit, and a
    // span outside the list's cell data gives an empty string and length 0 instead of a read past
    // the handle.
    int16_t n = 0;
    if (liste && (*liste)->cells && offset >= 0 && longueur > 0 &&
        (Size)offset + longueur <= GetHandleSize((*liste)->cells)) {
        n = longueur > kMaxTexteCellule ? (int16_t)kMaxTexteCellule : longueur;
        memcpy(texte, *(*liste)->cells + offset, (size_t)n);
    }
    texte[n] = 0;
    return n;
}

// A mark of the row at its natural size, its top-left corner at (x, y).
void DessineMarque(int16_t icone, int16_t x, int16_t y)
{
    // A Rect is written top, left, bottom, right, so y comes before x here.
    const Rect r = {y, x, (int16_t)(y + kTailleMarqueSon), (int16_t)(x + kTailleMarqueSon)};
    DessineImage(&r, icone, false, 100, 100);
}

// The row's ground, then its text from byte `saute` on, `decale` pixels to
// the right, in the colour the list gives it (or `couleur`), the user's
// mark 82 in front of a shifted text.
void DessineTexteLigne(int16_t message, Boolean selectionne, const Rect *rect, Cell cellule, int16_t offset,
                       int16_t longueur, ListHandle liste, int16_t saute, int16_t decale, const RGBColor *couleur)
{
    Handle h = GetListUserHandle(liste);
    // The list's user data is treated as a DonneesListe only when it is at least that large;
    // otherwise the row is drawn in the list's own colour.
    const Boolean propre = couleur && h && GetHandleSize(h) >= (Size)sizeof(DonneesListe);
    RGBColor garde = {0, 0, 0};
    if (propre) {
        // The text colour belongs to the whole list, so the row borrows it for one draw and puts
        // the old value back afterwards. Without the restore, the rows drawn next would take this
        // row's colour.
        garde = ((DonneesListe *)*h)->couleurTexte;
        ((DonneesListe *)*h)->couleurTexte = *couleur;
    }
    Rect r = *rect;
    // A shifted row is drawn twice: first with length 0 over its full width, for the ground under
    // the mark, and then with the text from the moved left edge.
    if (decale > 0) {
        DessineCelluleStd(message, selectionne, &r, cellule, offset, 0, liste);
        r.left = (int16_t)(r.left + decale);
    }
    // Keeps the remaining length from going negative when the text is shorter than the part to
    // skip.
    if (saute > longueur)
        saute = longueur;
    DessineCelluleStd(message, selectionne, &r, cellule, (int16_t)(offset + saute), (int16_t)(longueur - saute),
                      liste);
    if (propre)
        ((DonneesListe *)*h)->couleurTexte = garde;
    // The mark is placed from the original rect, since r.left has moved by now. In a 16-pixel row
    // it sits (16 - 12) / 2 = 2 pixels below the top.
    if (decale > 0)
        DessineMarque(kIconeSonsPropres, (int16_t)(rect->left + 2),
                      (int16_t)(rect->top + (rect->bottom - rect->top - kTailleMarquePropre) / 2));
}

} // namespace

void DessineCelluleCategorie(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t offset,
                             int16_t longueur, ListHandle liste)
{
    // In the List Manager's numbering 1 draws a cell and 2 highlights it. The other messages, such
    // as 0 for initialising and 3 for closing, have nothing to paint.
    if ((message != 1 && message != 2) || !rect || !liste)
        return;
    char texte[kMaxTexteCellule + 1];
    TexteCellule(liste, offset, longueur, texte);
    const Boolean propres = texte[0] == '*';
    DessineTexteLigne(message, selectionne, rect, cellule, offset, longueur, liste, propres ? 1 : 0,
                      propres ? kDecalagePropresCategorie : 0, nullptr);
    const Instrument *t = GetInstrumentDialogue();
    if (t && t->batterie && GenerationBaseSon() >= 6)
        DessineMarque(kIconeInformationSon, (int16_t)(rect->right - kDistanceMarqueInformation), rect->top);
}

void DessineCelluleSon(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t offset,
                       int16_t longueur, ListHandle liste)
{
    if ((message != 1 && message != 2) || !rect || !liste)
        return;
    char texte[kMaxTexteCellule + 1];
    const int16_t n = TexteCellule(liste, offset, longueur, texte);
    // "?" and two flag characters: information, layers; the name follows.
    int16_t saute = 0;
    char drapeauInformation = 0, drapeauCouches = 0;
    // "?10*Piano" reads as information on, layers off and three bytes to skip. The star then adds
    // one more byte, and "Piano" is drawn 14 pixels to the right. The tests on n let a text that
    // ends early, such as "?1", give 0 for the flag it lacks.
    if (texte[0] == '?') {
        drapeauInformation = n > 1 ? texte[1] : 0;
        drapeauCouches = n > 2 ? texte[2] : 0;
        saute = n < 3 ? n : 3;
    }
    const Boolean propres = saute < n && texte[saute] == '*';
    if (propres)
        saute++;
    RGBColor couleur;
    // gPage.lignes describes the page's own sound list, so another list drawn through this
    // procedure gets no colour from it.
    const Boolean colore = liste == gPage.sons && GetCouleurLigneSon(cellule.v, &couleur);
    DessineTexteLigne(message, selectionne, rect, cellule, offset, longueur, liste, saute,
                      propres ? kDecalagePropresSon : 0, colore ? &couleur : nullptr);
    Boolean information = drapeauInformation == '1', couches = drapeauCouches == '1';
    // Marks can come from the flags in the text or from the sound-base entry; either is enough.
    // While the user's own samples are shown lignes is empty, and the text flags alone decide.
    if (liste == gPage.sons && cellule.v >= 0 && (size_t)cellule.v < gPage.lignes.size()) {
        const SonBase e = GetSonIndex(gPage.lignes[(size_t)cellule.v]);
        couches = couches || e.multicouche;
        information = information || e.texte || (GenerationBaseSon() > 5 && e.numero < kPremierSonPercussion);
    }
    if (couches)
        DessineMarque(kIconeCouchesSon, (int16_t)(rect->right - kDistanceMarqueCouches), rect->top);
    if (information)
        DessineMarque(kIconeInformationSon, (int16_t)(rect->right - kDistanceMarqueInformation), rect->top);
}

namespace {

void LibereListe(ListHandle *liste)
{
    // The pointer ends up null in both cases, so a list can be released twice and a null test
    // tells whether one exists.
    if (*liste)
        DisposeListe(liste);
    *liste = nullptr;
}

// The list's cells as wide as the list less its scroll bar, 16 pixels high.
void TailleCellules(ListHandle liste)
{
    if (!liste)
        return;
    const Rect &v = (*liste)->rView;
    // A Point is written vertical first: height 16, then width. A list 300 pixels wide gets cells
    // of 285.
    Point taille = {kHauteurCelluleSons, (int16_t)(v.right - v.left - kLargeurAscenseur)};
    LCellSize(taille, liste);
}

Instrument *Travail(void) { return GetInstrumentDialogue(); }

// The nearest installed sound when the number is not installed.
int32_t SonInstalle(int32_t n)
{
    // With an empty base, or when no substitute is found, the number comes back unchanged. The
    // substitute serves to choose the rows; the instrument keeps its own number.
    if (GetNbSonsBase() <= 0 || ChercheSonBase(n) >= 0)
        return n;
    const int32_t s = ChercheSonSubstitut(n, false);
    return s >= 0 ? s : n;
}

// Callers set numeroSon and batterie first, because both are read here after LibereInstrument has
// dropped the old sound. sonBase becomes 1, which ends the use of the user's own samples. A
// percussion instrument loads no template.
void ChargeSon(Instrument *t)
{
    LibereInstrument(t);
    t->sonBase = 1;
    if (!t->batterie)
        ChargeTemplateSon(t->numeroSon, t);
    CalculeBanqueMidiInstrument(t);
    // Cleared after the template load, so that nothing loaded into these three fields stays.
    t->vibratoPropre = t->tremoloPropre = 0;
    t->effetsFixes = 0;
}

// The sound's entry of the list for the rows: the categories' selection.
int16_t LigneCategorie(const Instrument *t)
{
    // The kit's row is looked up by its key rather than taken as the key itself, and an unknown
    // kit falls back to row 0. A pitched sound's row is its family: 1631 / 800 = 2.
    if (t->numeroSon >= kPremierSonPercussion) {
        const int16_t k = ChercheKitCle((int16_t)((t->numeroSon - kPremierSonPercussion) / kSonsParSet));
        return k < 0 ? 0 : k;
    }
    return (int16_t)(t->numeroSon / (kProgrammesParFamille * kSonsParProgramme));
}

void SelectionneEtMontre(ListHandle liste, int16_t ligne)
{
    // Rows out of range are ignored, which lets RemplitListeSons pass -1 when no row matched.
    if (!liste || ligne < 0 || ligne >= GetNbLignesListe(liste))
        return;
    SelectLigne(liste, ligne);
    LAutoScroll(liste);
}

void Applique(DialogPtr d, Instrument *t)
{
    MarqueDialogueInstrumentModifie(d);
    AppliqueInstrumentEdite(t);
}

} // namespace

ListHandle GetListeCategoriesSons(void) { return gPage.categories; }

ListHandle GetListeSonsInstrument(void) { return gPage.sons; }

int32_t GetSonLigneListe(int16_t ligne)
{
    if (ligne < 0 || (size_t)ligne >= gPage.lignes.size())
        return -1;
    return GetNumeroSonIndex(gPage.lignes[(size_t)ligne]);
}

Boolean GetCouleurLigneSon(int16_t ligne, RGBColor *couleur)
{
    if (ligne < 0 || (size_t)ligne >= gPage.lignes.size())
        return false;
    // The row leads to the base entry, whose genre decides. When the result is false, couleur is
    // left untouched and the row keeps the list's colour.
    const uint32_t genre = GetSonIndex(gPage.lignes[(size_t)ligne]).genre;
    const Boolean sombre = TeloIsDarkMode();
    if (genre == kGenreSonNomme) {
        // Multiplying by 257 spreads an 8-bit level over RGBColor's 16 bits: 48 becomes 12336 and
        // 255 becomes 65535.
        const uint16_t g = sombre ? 96 * 257 : 48 * 257;
        *couleur = RGBColor{g, g, g};
        return true;
    }
    if (genre == kGenreSonRenomme) {
        *couleur = sombre ? RGBColor{0, 192 * 257, 255 * 257} : RGBColor{0, 0, 255 * 257};
        return true;
    }
    return false;
}

void OublieListesSons(void)
{
    LibereListe(&gPage.categories);
    LibereListe(&gPage.sons);
    gPage.lignes.clear();
    gPage.genre = kAucuneCategorie;
    gPage.numeroAffiche = -1;
    gPage.dialogue = nullptr;
}

Boolean RemplitListeSons(DialogPtr d)
{
    Instrument *t = Travail();
    if (!d || !t)
        return false;
    // With the user's own samples no base sound is listed. Setting numeroAffiche to -1 makes the
    // next return to the base refill the list even for the same sound number.
    if (!t->sonBase) {
        gPage.lignes.clear();
        LibereListe(&gPage.sons);
        gPage.sons = CreeListeItem(d, kItemListeSons, DessineListes, DessineCelluleSon, nullptr, nullptr, 0);
        TailleCellules(gPage.sons);
        gPage.numeroAffiche = -1;
        return true;
    }
    // The list already shows this number, so it is kept, along with its scroll position. If making
    // the list failed earlier, gPage.sons is null and the next call tries again.
    if (gPage.sons && t->numeroSon == gPage.numeroAffiche)
        return true;
    gPage.numeroAffiche = t->numeroSon;
    LibereListe(&gPage.sons);
    gPage.sons = CreeListeItem(d, kItemListeSons, DessineListes, DessineCelluleSon, nullptr, nullptr, 0);
    if (!gPage.sons)
        return false;
    TailleCellules(gPage.sons);
    gPage.lignes.clear();
    const int16_t total = GetNbSonsBase();
    if (total <= 0)
        return true;
    gPage.lignes.reserve((size_t)total);
    // Drawing is off while rows are added and comes back on before the selection, which has to
    // scroll and show.
    LDoDraw(false, gPage.sons);
    const int32_t n = SonInstalle(t->numeroSon);
    int16_t choisie = -1;
    for (int16_t i = 0; i < total; i++) {
        const SonBase e = GetSonIndex(i);
        // A pitched sound keeps the rows of its family, a drum sound the rows of its set. For n =
        // 20413 these are the installed numbers 20375 to 20499.
        const int32_t numero = e.numero;
        Boolean garde;
        if (n < kPremierSonPercussion)
            garde = numero < kPremierSonPercussion && CategorieSon(numero) == CategorieSon(n);
        else
            garde = numero >= kPremierSonPercussion && numero / kSonsParSet == n / kSonsParSet;
        if (!garde)
            continue;
        const int16_t ligne = (int16_t)gPage.lignes.size();
        // The cell and its entry in lignes are added together; a row added to one side alone would
        // shift the sounds of the rows after it.
        AjouteCelluleFin(gPage.sons, e.nom);
        gPage.lignes.push_back(i);
        // Kept drum rows already share the set, so comparing the note is enough.
        if (n < kPremierSonPercussion ? numero == n : numero % kSonsParSet == n % kSonsParSet)
            choisie = ligne;
    }
    LDoDraw(true, gPage.sons);
    SelectionneEtMontre(gPage.sons, choisie);
    DessineListeSiExiste(d, gPage.sons);
    return true;
}

void RemplitListeCategoriesSons(DialogPtr d)
{
    Instrument *t = Travail();
    if (!d || !t)
        return;
    gPage.dialogue = d;
    MontreItem(d, kItemInstrBatterie, 1);
    MontreItem(d, kItemInstrPropre, 1);
    MontreItem(d, 35, 0);
    const GenreCategories genre = t->numeroSon >= kPremierSonPercussion ? kCategoriesKits : kCategoriesFamilles;
    // The list survives while the kind stays the same; only the selection below changes then.
    if (genre != gPage.genre || !gPage.categories) {
        LibereListe(&gPage.categories);
        if (genre == kCategoriesKits)
            gPage.categories = CreeListeKits(d, kItemListeCategories, DessineListes, DessineCelluleCategorie);
        else
            gPage.categories =
                CreeListeSTR(d, kItemListeCategories, kListeFamillesSons, DessineListes, DessineCelluleCategorie, nullptr,
                             nullptr);
        if (gPage.categories)
            (*gPage.categories)->selFlags |= lOnlyOne;
        TailleCellules(gPage.categories);
        gPage.genre = genre;
    }
    if (gPage.categories) {
        DeselectToutesLignes(gPage.categories);
        SelectionneEtMontre(gPage.categories, LigneCategorie(t));
    }
    RemplitListeSons(d);
    DefAfficheItem(d, kItemAgrandirSons, DessineBoiteAgrandir);
}

void InitPageSonsInstrument(DialogPtr d, Instrument *t)
{
    if (!d || !t)
        return;
    RemplitListeCategoriesSons(d);
    MontreItem(d, 38, 0);
    MontreItem(d, kItemPortSons, t->sortie == kSortieMidi);
    char port[16];
    // Ports are stored from 0 and shown from 1.
    snprintf(port, sizeof port, "%d", (int)t->port + 1);
    SetTexteItem(d, kItemPortSons, port);
    const int16_t caches[] = {kItemSonsPropres, 40, 31, 32, 33, 34, 35};
    for (int16_t item : caches)
        MontreItem(d, item, 0);
    SetTexteLongItem(d, kItemTexteCategories, GetChaineApp(kChaineTexteCategories));
    SetTexteLongItem(d, kItemTexteSons, GetChaineApp(kChaineTexteSons));
}

void AjustePageSons(DialogPtr d)
{
    if (!d)
        return;
    WindowPtr w = GetDialogWindow(d);
    Rect contenu;
    CarboniseGetWindowContRect(w, &contenu);
    int16_t largeur = (int16_t)(contenu.right - contenu.left), hauteur = (int16_t)(contenu.bottom - contenu.top);
    // Later layouts start from these stored rectangles and not from the current ones, so repeated
    // resizing does not add up earlier shifts.
    if (gPage.dialogueModele != d) {
        // The resource's rectangles, before anything moved.
        gPage.dialogueModele = d;
        for (int16_t i = 1; i <= 40; i++)
            GetRectItem(d, i, &gPage.modele[i]);
        gPage.largeurModele = kLargeurMinDialogueInstrument;
        gPage.hauteurModele = kHauteurMinDialogueInstrument;
    }
    if (largeur < kLargeurMinDialogueInstrument || hauteur < kHauteurMinDialogueInstrument) {
        if (largeur < kLargeurMinDialogueInstrument)
            largeur = kLargeurMinDialogueInstrument;
        if (hauteur < kHauteurMinDialogueInstrument)
            hauteur = kHauteurMinDialogueInstrument;
        SizeWindow(w, largeur, hauteur, true);
    }
    // With the 680 x 530 model, a window of 880 x 630 gives dh = 100 and centre = 100.
    const int16_t dh = (int16_t)(hauteur - gPage.hauteurModele);
    const int16_t centre = (int16_t)((largeur - gPage.largeurModele) / 2);
    const Rect coin = {(int16_t)(hauteur - 16), (int16_t)(largeur - 16), hauteur, largeur};
    SetRectItem(d, kItemAgrandirSons, &coin);
    const int16_t bas[] = {1, 2, 3, 4, kItemSonsPropres, kItemPortSons, 40};
    for (int16_t i : bas) {
        Rect r = gPage.modele[i];
        _OffsetRect(&r, centre, dh);
        SetRectItem(d, i, &r);
    }
    const int16_t centres[] = {kItemInstrVibrato, kItemInstrTremolo, kItemInstrEffet};
    for (int16_t i : centres) {
        Rect r = gPage.modele[i];
        _OffsetRect(&r, centre, 0);
        SetRectItem(d, i, &r);
    }
    Rect sep = gPage.modele[kItemInstrSeparation];
    sep.right = largeur;
    SetRectItem(d, kItemInstrSeparation, &sep);
    // In a window 880 wide each list is 880 / 2 - 24 = 416 wide, and the sound list starts 440 to
    // the right of the category list.
    Rect cat = gPage.modele[kItemListeCategories];
    cat.right = (int16_t)(cat.left + largeur / 2 - kEcartListesSons);
    cat.bottom = (int16_t)(cat.bottom + dh);
    Rect son = cat;
    _OffsetRect(&son, (int16_t)(cat.right - cat.left + kEcartListesSons), 0);
    Rect texteCat = gPage.modele[kItemTexteCategories], texteSon = gPage.modele[kItemTexteSons];
    _OffsetRect(&texteCat, 0, dh);
    _OffsetRect(&texteSon, (int16_t)(son.left - texteSon.left), dh);
    SetRectItem(d, kItemTexteCategories, &texteCat);
    SetRectItem(d, kItemTexteSons, &texteSon);
    // The old rectangle is read before it is replaced; comparing the two tells whether existing
    // lists must be made again.
    Rect avant;
    GetRectItem(d, kItemListeCategories, &avant);
    SetRectItem(d, kItemListeCategories, &cat);
    SetRectItem(d, kItemListeSons, &son);
    if ((avant.right != cat.right || avant.bottom != cat.bottom) && (gPage.categories || gPage.sons)) {
        // The lists are made again over their new rectangles.
        LibereListe(&gPage.categories);
        LibereListe(&gPage.sons);
        gPage.genre = kAucuneCategorie;
        gPage.numeroAffiche = -1;
        RemplitListeCategoriesSons(d);
    }
    Rect tout = {0, 0, hauteur, largeur};
    InvalideRectDialogue(d, &tout);
}

Boolean FiltreTouchesPageSons(ContexteDialogue *, EventRecord *e, int16_t *item)
{
    if (!gPage.sons || (e->what != keyDown && e->what != autoKey))
        return false;
    const int16_t avant = GetLigneSelectionnee(gPage.sons);
    // A key the list takes is consumed even when the selection stays put, at the first row for
    // instance. The item is reported just for a real move, so the sound is not reloaded for
    // nothing.
    if (!FlecheListe(gPage.sons, e))
        return false;
    if (GetLigneSelectionnee(gPage.sons) != avant) {
        gPage.touche = true;
        *item = kItemListeSons;
    }
    return true;
}

void TraiteItemPageSons(int16_t item, Point souris, uint16_t modificateurs)
{
    DialogPtr d = GetFenetreDialogueInstrument();
    Instrument *t = Travail();
    if (!d || !t)
        return;
    // Copied and cleared at once, so that the next mouse click is not taken for a key press.
    const Boolean touche = gPage.touche;
    gPage.touche = false;
    switch (item) {
    case kItemInstrBatterie:
        RemplitListeCategoriesSons(d);
        Applique(d, t);
        break;
    case kItemListeCategories: {
        if (!gPage.categories)
            break;
        const int16_t avant = GetLigneSelectionnee(gPage.categories);
        ClicListe(gPage.categories, kItemListeCategories, true, souris);
        const int16_t ligne = GetLigneSelectionnee(gPage.categories);
        if (ligne >= 0 && ligne != avant) {
            char texte[kMaxTexteCellule + 1];
            GetTexteLigne(gPage.categories, ligne, texte);
            if (texte[0] == '*') {
                MontreItem(d, kItemSonsPropres, 1);
                t->sonBase = 0;
                RemplitListeSons(d);
                SetValeurItem(d, kItemInstrPropre, 1);
                break;
            }
            MontreItem(d, kItemSonsPropres, 0);
            SetValeurItem(d, kItemInstrPropre, 0);
            // A drum keeps its note in the new set, a pitched sound keeps the variant given by its
            // bank.
            t->numeroSon = t->batterie ? IdSonAutreSet(GetCleKit(true, ligne), t->numeroSon)
                                       : IdSonFamille(ligne, t->banque);
            ChargeSon(t);
            RemplitListeSons(d);
            Applique(d, t);
            break;
        }
        Rect r = (*gPage.categories)->rView;
        // Reached when the click left the selection as it was. The page opened is that of the
        // set's first sound: 20413 gives 20375.
        if (t->batterie && t->sortie == kSortieObsn && souris.h >= r.right - kLargeurColonneInformations)
            OuvreInformationsSon(t->numeroSon - t->numeroSon % kSonsParSet);
        break;
    }
    case kItemListeSons: {
        if (!gPage.sons)
            break;
        // -2 matches no row and not the -1 of an empty selection, so a key move passes the change
        // test below. ClicListe is skipped for it, as there is no click to track.
        const int16_t avant = touche ? -2 : GetLigneSelectionnee(gPage.sons);
        const Boolean double_ = touche ? false : ClicListe(gPage.sons, kItemListeSons, true, souris);
        const int16_t ligne = GetLigneSelectionnee(gPage.sons);
        if (ligne >= 0 && ligne != avant && t->sonBase) {
            const int32_t numero = GetSonLigneListe(ligne);
            if (numero < 0)
                break;
            t->numeroSon = numero;
            // Records the number as shown, so a later RemplitListeSons does not rebuild the list
            // under the user's selection.
            gPage.numeroAffiche = numero;
            ChargeSon(t);
            if (double_)
                LitEtEcouteInstrument(GetContexteDialogueInstrument(), t, kNoteEcouteDialogueInstrument,
                                      kDureeEcouteCourte, false);
            if (modificateurs & cmdKey) {
                char aide[128];
                TexteAideSon(numero, aide, sizeof aide);
                SetTexteAide(aide);
            }
            Applique(d, t);
            break;
        }
        Rect r = (*gPage.sons)->rView;
        if (!touche && t->sonBase && souris.h >= r.right - kLargeurColonneInformations)
            OuvreInformationsSon(t->numeroSon);
        break;
    }
    case kItemSonsPropres:
        OuvrePageInstrument(true);
        break;
    case kItemAgrandirSons: {
        // The rectangle holds limits, not a position: least height, least width, greatest height,
        // greatest width.
        Rect limites = {kHauteurMinGrowSons, kLargeurMinGrowSons, 32767, 32767};
        Point global = souris;
        LocalToGlobal(&global);
        const int32_t taille = CarboniseGrowDialog(d, global, &limites);
        if (taille) {
            // The low word is the new width and the high word the new height: 0x02760370 means 880
            // x 630. AjustePageSons then raises a size below the page's minimum.
            SizeWindow(GetDialogWindow(d), (int16_t)(taille & 0xFFFF), (int16_t)(taille >> 16), true);
            AjustePageSons(d);
        }
        break;
    }
    default:
        break;
    }
}
