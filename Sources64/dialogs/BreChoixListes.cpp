// The list dialogs of BreChoixListes.h: the icon grid of files (dialog
// 1155), its cell drawer and update procedure, and the staff chooser
// (dialog 1094) with its staff counts.
#include "BreChoixListes.h"

#include "BREPOBJ.h"
#include "ListeSonsBase.h"
#include "BreAccesPortee.h"
#include "BreCurseurs.h"
#include "BreDocument.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "BreManches.h"
#include "BreTextData.h"
#include "Portees.h"
#include "SGSTRYTHManches.h"
#include "TypesPortees.h"
#include "VuesDocument.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "BreRessources.h"
#include "Dialogs.h"
#include "Events.h"
#include "Icons.h"
#include "Lists.h"
#include "Paths.h"
#include "QuickDraw.h"
#include "SDESSIN.h"
#include "Shapes.h"
#include "StandardFile.h"
#include "WindowProc.h"
#include "TextState.h"
#include "ColorManager.h"
#include "CompatAccessors.h"

#include <stdio.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// The three dialogs here share item numbers 1, 2 and 3, and their modal loops end on OK or cancel
// alone. The two markers are the first byte of each text kept for the grid: a space for a file of
// the first folder, "*" for one of the second.
enum {
    kItemOK = 1,
    kItemAnnuleChoix = 2,
    kItemListe = 3,
    kCurseurAttente = 39,
    kCurseurNormal = 40,
    kLargeurAscenseurGrille = 16,
    kMarquePremier = ' ',
    kMarqueSecond = '*'
};

// The grid being shown: the icon of its cells, its columns and, per cell
// in reading order, the marker and the file's full path (a path may be
// longer than a cell's text can hold).
struct Grille {
    // The icon of an unselected cell; a selected one is drawn with the next number. The column
    // count starts at 1 because AjouteDossier divides by it, so it must not become 0.
    int16_t icone = 0;
    int16_t colonnes = 1;
    std::vector<std::string> textes;
};
// The cell drawer finds its texts here, since it gets no pointer to the dialog's own data. Only
// one grid can therefore be shown at a time, and these texts must outlive its list.
Grille sGrille;

// The reverse of the division in AjouteDossier: with 4 columns, row 2 and column 1 give 2 * 4 + 1
// = 9, the tenth file.
int32_t IndexCellule(Cell c) { return (int32_t)c.v * sGrille.colonnes + c.h; }

// Null for a place that holds no file, as at the end of a partly filled row: 6 files in 4 columns
// leave row 1, column 2 (index 6) empty. The pointer goes stale as soon as a text is added or the
// grid is reset.
const std::string *TexteCellule(Cell c)
{
    const int32_t i = IndexCellule(c);
    return c.h >= 0 && c.v >= 0 && i >= 0 && i < (int32_t)sGrille.textes.size() ? &sGrille.textes[(size_t)i] : nullptr;
}

void DessineIconeId(int16_t id, const Rect *r)
{
    // The colour icon is preferred and released after each drawing; the plain icon serves when
    // there is no colour one, and nothing is drawn when both are missing.
    if (CIconHandle c = GetCIcon(id)) {
        PlotCIcon(r, c);
        DisposCIcon(c);
    } else if (Handle h = GetIcon(id)) {
        PlotIcon(r, h);
    }
}

void DessineCelluleFichier(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t, int16_t,
                           ListHandle)
{
    // Drawing and highlighting take the same path: the whole cell is painted again with the
    // selected icon and face, so nothing is inverted and the order of the messages does not
    // matter.
    if (message != lDrawMsg && message != lHiliteMsg)
        return;
    PeintRectMotif(0, 0, rect, kMotifGrilleFichiers);
    const std::string *texte = TexteCellule(cellule);
    if (!texte || texte->size() < 2)
        return;
    const Rect icone = {(int16_t)(rect->top + 8), (int16_t)(rect->left + 48), (int16_t)(rect->top + 40),
                        (int16_t)(rect->left + 80)};
    DessineIconeId(selectionne ? (int16_t)(sGrille.icone + 1) : sGrille.icone, &icone);
    // The second folder's icon comes after the file's and lies 8 pixels further left (40 to 72
    // against 48 to 80), so it covers part of the first. Drawing them in the other order would
    // hide it.
    if ((*texte)[0] == kMarqueSecond) {
        const Rect marque = {(int16_t)(rect->top + 8), (int16_t)(rect->left + 40), (int16_t)(rect->top + 40),
                             (int16_t)(rect->left + 72)};
        DessineIconeId(kIconeFichierSecondDossier, &marque);
    }
    const size_t barre = texte->find_last_of('/');
    const std::string nom = texte->substr(barre == std::string::npos ? 1 : barre + 1);
    const Rect boite = {(int16_t)(rect->top + 44), (int16_t)(rect->left + 2), rect->bottom, (int16_t)(rect->right - 2)};
    TextFont(3);
    TextSize(9);
    TextFace(selectionne ? 1 : 0);
    ForeColor(33);
    TeloTextBoxSansFondUTF(nom.c_str(), (int32_t)nom.size(), &boite, 1);
    TextFace(0);
}

// Called to redraw the list item. The pattern goes down first, short of the scroll bar's 16
// pixels, then the cells over it, and last the top edge line, which the pattern would otherwise
// cover.
void MiseAJourGrille(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    Rect fond = r;
    fond.right = (int16_t)(fond.right - kLargeurAscenseurGrille);
    PeintRectMotif(0, 0, &fond, kMotifGrilleFichiers);
    // Only the cells: the grid's empty places keep the pattern rather than
    // the rows of a text list.
    for (int32_t i = 0; i < GetNbListesOuvertes(); i++) {
        DialogPtr dialogue = nullptr;
        ListHandle liste = nullptr;
        if (!GetListeOuverte(i, &dialogue, &liste) || dialogue != d || !liste)
            continue;
        // The visible rectangle can reach beyond the rows and columns that exist, so both loops
        // also stop at dataBounds.
        const Rect vus = (*liste)->visible;
        for (int16_t v = vus.top; v < vus.bottom && v < (*liste)->dataBounds.bottom; v++)
            for (int16_t h = vus.left; h < vus.right && h < (*liste)->dataBounds.right; h++)
                LDraw(Cell{v, h}, liste);
    }
    ForeColor(33);
    _MoveTo(r.left, r.top);
    _LineTo((int16_t)(r.right - 1), r.top);
}

// The files of one folder appended to the grid.
void AjouteDossier(ListHandle liste, const char *extension, int32_t dossier, char marque)
{
    // A reference of 0 or less means no such folder and adds nothing, which is how DossierGrille
    // leaves one out. The folder becomes the current one because the search pattern below carries
    // no path; the dialog puts the caller's folder back at the end.
    if (dossier <= 0 || FixeVolPath(kTeloVolume, dossier) != noErr)
        return;
    const char *chemin = TeloFindPathNameFromID(dossier);
    std::string prefixe = chemin ? chemin : "";
    if (!prefixe.empty() && prefixe.back() != '/')
        prefixe += '/';
    const std::string motif = std::string("*.") + extension;
    std::vector<std::string> noms;
    TeloFindFileRec r;
    memset(&r, 0, sizeof r);
    r.recordSize = kTeloFindFileRecordSize;
    for (Boolean encore = TeloFindFirstFile(motif.c_str(), &r); encore; encore = TeloFindNextFile(&r))
        if (strlen(r.name) > 2 && !(r.foundAttributes & kTeloAttrFolder))
            noms.push_back(r.name);
    TeloFindClose(&r);
    // Names are gathered before any cell is made so that they can be sorted, in byte order
    // (capitals before small letters). Each folder is sorted by itself, and the second follows the
    // first.
    std::sort(noms.begin(), noms.end());
    for (const std::string &nom : noms) {
        const int32_t i = (int32_t)sGrille.textes.size();
        const int16_t ligne = (int16_t)(i / sGrille.colonnes), colonne = (int16_t)(i % sGrille.colonnes);
        // A row is added only when its first cell is needed, so the second folder goes on in the
        // row the first left unfinished: after 6 files in 4 columns, the next one takes row 1,
        // column 2 and adds no row.
        if (colonne == 0)
            LAddRow(1, ligne, liste);
        sGrille.textes.push_back(std::string(1, marque) + prefixe + nom);
        const std::string &texte = sGrille.textes.back();
        // The list receives at most kMaxTexteCellule bytes; the complete path stays in sGrille,
        // from which both the drawing and the final choice are read.
        LSetCell(texte.c_str(), (int16_t)std::min<size_t>(texte.size(), kMaxTexteCellule), Cell{ligne, colonne},
                 liste);
    }
}

// The selected cell, false when none.
Boolean CelluleChoisie(ListHandle liste, Cell *c)
{
    // The search for a selected cell runs forward from the cell given, so it has to start at the
    // origin. The caller's cell is left untouched when nothing is selected.
    Cell cellule = {0, 0};
    if (!LGetSelect(true, &cellule, liste))
        return false;
    *c = cellule;
    return true;
}

} // namespace

// True only when a complete path has been copied to nomFichier; on cancel or failure the buffer
// holds an empty string. The two unnamed parameters are not used: the folder references alone
// select the folders.
Boolean DialogueChoixFichierIcones(const char *extension, int16_t, int32_t dossier1, int16_t, int32_t dossier2,
                                   int16_t icone, int16_t titre, char *nomFichier, size_t taille)
{
    if (!extension || !nomFichier || taille == 0)
        return false;
    nomFichier[0] = 0;
    PreservePath();
    sGrille = Grille();
    sGrille.icone = icone;
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueChoixFichierIcones, 3, false, false, true, &contexte);
    if (!d) {
        RestorePath();
        return false;
    }
    SetDialogCancelItem(d, kItemAnnuleChoix);
    SetCurseur(kCurseurAttente);
    if (titre > 0) {
        const char *texte = GetChaineApp(titre);
        if (texte && texte[0])
            CarboniseSetDialogTitle(d, texte);
    }
    ListHandle liste = CreeListeItem(d, kItemListe, (TeloDialogItemProc)MiseAJourGrille, DessineCelluleFichier,
                                     nullptr, nullptr, 0);
    Boolean choisi = false;
    if (liste) {
        Rect r;
        GetRectItem(d, kItemListe, &r);
        const int16_t largeur = (int16_t)(r.right - r.left - kLargeurAscenseurGrille);
        // Whole columns only, and at least one. If cells were 128 wide, a list of 400 would leave
        // 384 beside the scroll bar and get 3 columns. This must be settled before AjouteDossier
        // runs, since every cell's place depends on it.
        sGrille.colonnes = largeur / kLargeurCelluleFichier > 1 ? (int16_t)(largeur / kLargeurCelluleFichier) : 1;
        LCellSize(Point{kHauteurCelluleFichier, kLargeurCelluleFichier}, liste);
        if (sGrille.colonnes > 1)
            LAddColumn((int16_t)(sGrille.colonnes - 1), 1, liste);
        (*liste)->selFlags = lOnlyOne;
        AjouteDossier(liste, extension, dossier1, kMarquePremier);
        AjouteDossier(liste, extension, dossier2, kMarqueSecond);
        LDoDraw(true, liste);
        SetCurseur(kCurseurNormal);

        int16_t item = 0;
        Point souris = {0, 0};
        EventRecord evenement;
        while (item != kItemOK && item != kItemAnnuleChoix) {
            Cell c;
            // Tested again on every turn of the loop, so OK follows the selection, including when
            // the click on an empty place below has just removed it.
            ActiveItem(d, kItemOK, CelluleChoisie(liste, &c) ? 1 : 0);
            BoucleDialogueModale(&contexte, &item, &souris, &evenement);
            if (item == kItemListe) {
                // The empty-place test comes before the double-click test, so a double click past
                // the last file deselects the cell and does not close the dialog.
                const Boolean double_ = ClicListe(liste, kItemListe, false, souris);
                // A cell past the last file holds nothing to choose.
                if (CelluleChoisie(liste, &c) && !TexteCellule(c)) {
                    LSetSelect(false, c, liste);
                } else if (double_ && CelluleChoisie(liste, &c)) {
                    item = kItemOK;
                }
            }
        }
        Cell c;
        if (item == kItemOK && CelluleChoisie(liste, &c)) {
            const std::string *texte = TexteCellule(c);
            // The marker is left out and the ending zero needs a byte: a path of 10 bytes needs a
            // buffer of at least 11. A longer path is refused and not cut, as a cut path would
            // name something else.
            if (texte && texte->size() > 1 && texte->size() - 1 < taille) {
                memcpy(nomFichier, texte->c_str() + 1, texte->size() - 1);
                nomFichier[texte->size() - 1] = 0;
                choisi = true;
            }
        }
        DisposeListe(&liste);
    }
    FermeDialogue(&contexte);
    SetCurseur(kCurseurNormal);
    // The texts are dropped only once the list and the dialog are gone, because a redraw before
    // that would still read them.
    sGrille = Grille();
    RestorePath();
    return choisi;
}

// ---------------------------------------------------------------------------
// Staves

namespace {

enum {
    kDependanceTemporaire = 4,
    kMaxTexteLigne = 255,
    kModeMancheMax = 7,
    kMancheDefaut = 0
};

// Temporary dependent staves and chord staves can't be chosen, whatever filter the caller passes.
// A null handle is refused too, so the filter is not called with one.
Boolean EstChoisissable(PorteeHdl p)
{
    return p && (*p)->dependance != kDependanceTemporaire && (*p)->type != kPorteeAccords;
}

PartitionHdl PartitionDoc(SDoc *doc) { return doc ? doc->partitionCourante : nullptr; }

// The staves a chooser offers, in score order.
std::vector<int16_t> PorteesOffertes(SDoc *doc, TestPorteeChoix filtre, Boolean vueCourante)
{
    // Holds indexes into the score's staves and not list rows: row k of the chooser stands for
    // stave offertes[k]. It stays empty when there is no document or score.
    std::vector<int16_t> offertes;
    PartitionHdl partition = PartitionDoc(doc);
    if (!partition)
        return offertes;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl p = (*partition)->portees[i];
        if (!EstChoisissable(p) || (filtre && !filtre(p, partition)))
            continue;
        if (vueCourante && !PorteeDansVueCourante(doc, p))
            continue;
        offertes.push_back(i);
    }
    return offertes;
}

} // namespace

void TexteLignePortee(PorteeHdl portee, char *texte, size_t taille)
{
    if (!texte || taille == 0)
        return;
    const char *brut = portee ? GetTexteBrut((*portee)->nom) : nullptr;
    // The read is bounded by the size of the name field, so a name that fills it without an ending
    // zero does not run on.
    std::string t = brut ? std::string(brut, strnlen(brut, sizeof (*portee)->nom)) : std::string();
    for (char &c : t)
        if (c == '\r' || c == '\n')
            c = ' ';
    const size_t debut = t.find_first_not_of(' ');
    const size_t fin = t.find_last_not_of(' ');
    // Line ends have become spaces by now, so they are trimmed at both ends as well. A name made
    // only of blanks becomes empty and shows as "<...>", which keeps its row visible.
    t = debut == std::string::npos ? std::string() : t.substr(debut, fin - debut + 1);
    if (t.empty())
        t = "<...>";
    // At most 255 bytes, never inside a character.
    size_t n = std::min<size_t>(t.size(), std::min<size_t>(kMaxTexteLigne, taille - 1));
    // t[n] is the first byte left out. While it is a UTF-8 continuation byte (binary 10xxxxxx) the
    // cut moves back: if it would fall between C3 and A9, the two bytes of "é", both are dropped.
    while (n > 0 && n < t.size() && ((uint8_t)t[n] & 0xC0) == 0x80)
        n--;
    memcpy(texte, t.data(), n);
    texte[n] = 0;
}

// The answer is left in the staves' choisie marks, and true means at least one is set. Cancelling,
// or failing to open the dialog, returns false with the earlier marks unchanged.
Boolean DialogueSelectionPortees(SDoc *doc, Boolean plusieurs, Boolean toutes, Boolean vueCouranteSeule,
                                 TestPorteeChoix filtre, int16_t titre)
{
    PartitionHdl partition = PartitionDoc(doc);
    if (!partition)
        return false;
    // Limiting to the current view needs a view to exist and be current; otherwise the whole score
    // is offered.
    const Boolean vue = vueCouranteSeule && GetNbVues(doc) > 0 && doc->vueCourante >= 0;
    const std::vector<int16_t> offertes = PorteesOffertes(doc, filtre, vue);
    if (offertes.empty())
        return false;

    // The rows selected at first: those of the score's selected staves, every
    // one of them or the first.
    const LongRect selection = (*partition)->selection;
    std::vector<bool> choisies(offertes.size(), false);
    bool premiere = true;
    for (size_t k = 0; k < offertes.size(); k++) {
        const int16_t i = offertes[k];
        const bool dedans = selection.top >= 0 && i >= selection.top && i <= selection.bottom;
        // With staves 0, 2, 3 and 4 offered and 2 to 4 selected in the score, rows 1, 2 and 3
        // start selected, or row 1 alone when a single stave is wanted. A negative selection.top
        // means no selection, and toutes takes every row regardless.
        if (toutes || (dedans && (plusieurs || premiere))) {
            choisies[k] = true;
            if (dedans)
                premiere = false;
        }
    }

    Boolean accepte = true;
    // A single candidate leaves nothing to ask, so it is chosen at once and no dialog appears.
    if (offertes.size() == 1) {
        choisies[0] = true;
    } else {
        ContexteDialogue contexte;
        DialogPtr d = OuvreDialogue(kDialogueSelectionPortees, 3, false, false, true, &contexte);
        if (!d)
            return false;
        SetDialogCancelItem(d, kItemAnnuleChoix);
        const int16_t chaine = titre > 0 ? titre : plusieurs ? (int16_t)kChaineChoixPortees : (int16_t)kChaineChoixPortee;
        const char *texte = GetChaineApp(chaine);
        if (texte && texte[0])
            CarboniseSetDialogTitle(d, texte);
        ListHandle liste = CreeListeItem(d, kItemListe, (TeloDialogItemProc)DessineItemListeEnregistree, nullptr, nullptr, nullptr, 0);
        if (!liste) {
            FermeDialogue(&contexte);
            return false;
        }
        (*liste)->selFlags = plusieurs ? (uint8_t)lExtendDrag : (uint8_t)lOnlyOne;
        for (size_t k = 0; k < offertes.size(); k++) {
            char ligne[kMaxTexteLigne + 1];
            TexteLignePortee((*partition)->portees[offertes[k]], ligne, sizeof ligne);
            AjouteCelluleFin(liste, ligne);
        }
        LDoDraw(true, liste);
        for (size_t k = 0; k < offertes.size(); k++)
            if (choisies[k])
                LSetSelect(true, Cell{(int16_t)k, 0}, liste);
        int16_t item = 0;
        Point souris = {0, 0};
        EventRecord evenement;
        while (item != kItemOK && item != kItemAnnuleChoix) {
            BoucleDialogueModale(&contexte, &item, &souris, &evenement);
            if (item == kItemListe && ClicListe(liste, kItemListe, false, souris))
                item = kItemOK;
        }
        accepte = item == kItemOK;
        // The selection is copied out before the list is disposed of. With false, LGetSelect tests
        // just the given cell instead of searching onward.
        for (size_t k = 0; k < offertes.size(); k++) {
            Cell c = {(int16_t)k, 0};
            choisies[k] = LGetSelect(false, &c, liste) != 0;
        }
        DisposeListe(&liste);
        FermeDialogue(&contexte);
    }
    if (!accepte)
        return false;
    // Marks are cleared on every stave, including those not offered, so that none from an earlier
    // choice is mixed with this one. OK with no row selected therefore leaves no mark and returns
    // false.
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        (*(*partition)->portees[i])->choisie = 0;
    Boolean une = false;
    for (size_t k = 0; k < offertes.size(); k++)
        if (choisies[k]) {
            (*(*partition)->portees[offertes[k]])->choisie = 1;
            une = true;
        }
    return une;
}

// Reads back the marks left by DialogueSelectionPortees: the lowest stave index wins, and null
// means that none is marked or there is no score.
PorteeHdl GetPremierePorteeMarquee(SDoc *doc)
{
    PartitionHdl partition = PartitionDoc(doc);
    for (int16_t i = 0; partition && i < (*partition)->nbPortees; i++)
        if ((*(*partition)->portees[i])->choisie)
            return (*partition)->portees[i];
    return nullptr;
}

PorteeHdl GetPremierePorteeSansMesures(PartitionHdl partition)
{
    for (int16_t i = 0; partition && i < (*partition)->nbPortees; i++)
        if (IsPorteeSansMesures((*partition)->portees[i]))
            return (*partition)->portees[i];
    return nullptr;
}

// Counts over the whole score, ignoring the current view, so the result can exceed the number of
// rows a chooser limited to that view shows.
int16_t ComptePorteesChoisissables(SDoc *doc, TestPorteeChoix test)
{
    return (int16_t)PorteesOffertes(doc, test, false).size();
}

// ---------------------------------------------------------------------------
// Necks

namespace {

// Necks of mode 7 and above are left out, so rows and neck indexes can differ. The list holds
// indexes, which DialogueChoixManche turns into ids.
std::vector<int16_t> ManchesOffertes()
{
    std::vector<int16_t> offertes;
    for (int16_t i = 0; i < GetNbManches(); i++) {
        const MancheGuitare *m = GetManche(i);
        if (m && m->mode < kModeMancheMax)
            offertes.push_back(i);
    }
    return offertes;
}

// Typing finds the first neck whose name starts with the letters typed in
// a row (a pause of a second starts again), case aside: the rows' first
// two characters are their marker, so the search starts after them. Other
// keys go to the list's own handling.
enum { kPauseFrappeManches = 60, kMarqueLigneManche = 2 };
// The event filter is given no list, so the open neck list is kept here. It is null outside the
// dialog's loop, and the filter then lets every event through.
ListHandle sListeManches;
std::string sFrappeManches;
uint32_t sDerniereFrappe;

void RechercheManche(char c)
{
    const uint32_t maintenant = TickCount();
    // The unsigned subtraction stays right when the tick counter wraps round to 0. At 60 ticks a
    // second the limit is one second; 32 stored letters also start a new search.
    if (maintenant - sDerniereFrappe >= kPauseFrappeManches || sFrappeManches.size() >= 32)
        sFrappeManches.clear();
    sDerniereFrappe = maintenant;
    sFrappeManches += c;
    for (int16_t i = 0; i < GetNbLignesListe(sListeManches); i++) {
        char texte[kMaxTexteCellule + 1];
        GetTexteLigne(sListeManches, i, texte);
        // The length test comes first so that the comparison never starts beyond the end of a
        // short row. Typing "GU" selects "  Guitare"; when no row matches, the selection stays
        // where it was and the letters are kept.
        if (strlen(texte) >= kMarqueLigneManche + sFrappeManches.size() &&
            strncasecmp(texte + kMarqueLigneManche, sFrappeManches.c_str(), sFrappeManches.size()) == 0) {
            SelectLigneAuto(sListeManches, i);
            return;
        }
    }
}

Boolean FiltreManches(ContexteDialogue *, EventRecord *e, int16_t *)
{
    if (!sListeManches || !e || (e->what != keyDown && e->what != autoKey))
        return false;
    char c = (char)(e->message & 0xFF);
    // A printable key is used up by the search, space included, and small letters are turned into
    // capitals (97 becomes 65). Codes below 32 go to the list's key handling, whose answer decides
    // whether the event was used.
    if ((uint8_t)c >= 32 && (uint8_t)c <= 121) {
        if ((uint8_t)c >= 97)
            c = (char)(c - 32);
        RechercheManche(c);
        return true;
    }
    return TraiteToucheListe(sListeManches, e);
}

} // namespace

void TexteLigneManche(int16_t index, char *texte, size_t taille)
{
    if (!texte || taille == 0)
        return;
    const MancheGuitare *m = GetManche(index);
    char nom[kTailleNomManche + 8] = "";
    GetNomManche(index, nom, sizeof nom);
    // Both prefixes are two characters long, as kMarqueLigneManche expects; changing their length
    // here alone would break the search by typing. "> " marks a neck whose chords are generated.
    snprintf(texte, taille, "%s%s", m && IsAccordsMancheGeneres(m->id) ? "> " : "  ", nom);
}

// Takes and returns a neck's id, not its index. The result is -1 on cancel, when no row is
// selected or when the dialog can't be opened. The piano is replaced by neck 0 for the starting
// selection.
int32_t DialogueChoixManche(int32_t courant)
{
    if (courant == kManchePiano)
        courant = kMancheDefaut;
    const std::vector<int16_t> offertes = ManchesOffertes();
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueChoixManche, 3, false, false, true, &contexte);
    if (!d)
        return -1;
    SetDialogCancelItem(d, kItemAnnuleChoix);
    ListHandle liste = CreeListeItem(d, kItemListe, (TeloDialogItemProc)DessineItemListeEnregistree, nullptr, nullptr, nullptr, 0);
    if (!liste) {
        FermeDialogue(&contexte);
        return -1;
    }
    (*liste)->selFlags = lOnlyOne;
    for (int16_t i : offertes) {
        char ligne[kTailleNomManche + 16];
        TexteLigneManche(i, ligne, sizeof ligne);
        AjouteCelluleFin(liste, ligne);
    }
    LDoDraw(true, liste);
    for (size_t k = 0; k < offertes.size(); k++)
        if (GetManche(offertes[k])->id == courant)
            SelectLigne(liste, (int16_t)k);
    sListeManches = liste;
    contexte.filtre = FiltreManches;
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    while (item != kItemOK && item != kItemAnnuleChoix) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (item == kItemListe)
            ClicListe(liste, kItemListe, false, souris);
    }
    int32_t choix = -1;
    const int16_t ligne = GetLigneSelectionnee(liste);
    if (item == kItemOK && ligne >= 0 && (size_t)ligne < offertes.size())
        choix = GetManche(offertes[(size_t)ligne])->id;
    // Cleared before the list is disposed of, so the filter can't reach a list that no longer
    // exists. The selected row has already been read above.
    sListeManches = nullptr;
    DisposeListe(&liste);
    FermeDialogue(&contexte);
    return choix;
}

// The row number itself is passed to BaseSonDisponible to pick the colour, so the rows must stand
// in the same order as the sound bases; sorting the list by itself would colour the wrong ones.
void DessineLigneBaseSon(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t, int16_t,
                         ListHandle liste)
{
    if ((message != lDrawMsg && message != lHiliteMsg) || !rect || !liste)
        return;
    SauvePoliceListe police;
    SauveEtFixePoliceListe(&police);
    EffaceFondCellule(liste, CelluleListe(cellule.v, cellule.h), selectionne);
    char texte[kMaxTexteCellule + 1];
    GetTexteCellule(liste, CelluleListe(cellule.v, cellule.h), texte);
    // The text moves down, cut at the cell's bottom.
    Rect r = *rect;
    _OffsetRect(&r, 0, kDecalageLigneBaseSon);
    RgnHandle clip = NewRgn(), celluleRgn = NewRgn();
    if (clip && celluleRgn) {
        GetClip(clip);
        RectRgn(celluleRgn, rect);
        // The cell is intersected with the clip already in force, so that drawing stays within
        // what the caller allowed. If either region could not be made, the text is drawn under the
        // existing clip alone.
        SectRgn(celluleRgn, clip, celluleRgn);
        SetClip(celluleRgn);
    }
    ForeColor(BaseSonDisponible(cellule.v) ? kCouleurBaseSonDisponible : kCouleurBaseSonAbsente);
    DessineTexteCellule(texte, &r);
    ForeColor(kCouleurBaseSonDisponible);
    // The clip is put back before its saved region is released, and the font after that, so the
    // next row starts from the same state.
    if (clip && celluleRgn)
        SetClip(clip);
    if (clip)
        DisposeRgn(clip);
    if (celluleRgn)
        DisposeRgn(celluleRgn);
    RestaurePoliceListe(&police);
}

void MetAJourListeBaseSon(DialogPtr d, int16_t)
{
    // The table holds the lists of every open dialog, so only those belonging to this one are
    // redrawn.
    for (int32_t i = 0; i < GetNbListesOuvertes(); i++) {
        DialogPtr dialogue = nullptr;
        ListHandle liste = nullptr;
        if (GetListeOuverte(i, &dialogue, &liste) && dialogue == d && liste)
            DessineListe(d, liste);
    }
}

namespace {
// A folder's reference for the grid, 0 (left out) when it does not exist.
int32_t DossierGrille(const char *debut, const char *fin)
{
    if (!debut)
        return 0;
    char chemin[kLongueurCheminMax];
    // snprintf returns the length it needed, so a path that does not fit is refused instead of
    // being looked up cut short. A negative error result, cast to size_t, becomes huge and is
    // refused as well.
    if ((size_t)snprintf(chemin, sizeof chemin, "%s%s", debut, fin) >= sizeof chemin)
        return 0;
    struct stat etat;
    // Only an existing directory is registered. A missing one gives 0, which AjouteDossier skips,
    // so the grid still opens with the other folder's files.
    return stat(chemin, &etat) == 0 && S_ISDIR(etat.st_mode) ? RegisterFolderPath(chemin) : 0;
}
} // namespace

// The palettes of the installation come first and the user's follow with the second folder's
// marker. The chosen file's full path goes to chemin, under the same size rule as the grid dialog.
Boolean DialogueChoixDisposition(char *chemin, size_t taille)
{
    const int32_t donnees = DossierGrille(GetDossierInstallation(), "Data/Palettes/");
    const int32_t reglages = DossierGrille(GetDossierReglages(), "Palettes/");
    // The grid's file icons (1155, 1156 selected); the dialog's own title.
    return DialogueChoixFichierIcones("pal", kTeloVolume, donnees, kTeloVolume, reglages, 1155, 0, chemin, taille);
}
