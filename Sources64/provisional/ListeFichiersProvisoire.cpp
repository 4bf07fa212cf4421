// The model chooser's file list, as a plain list over the two models
// folders. Provisional: the models library of the preferences subsystem
// replaces it (folder trees, folding rows, the full list state file).
#include "ListeFichiersProvisoire.h"

#include "BreAlertes.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "BreListes.h"
#include "ListesItemsProvisoire.h"
#include "ReglagesProvisoire.h"
#include "Folders.h"
#include "Memory.h"
#include "Paths.h"
#include "QuickDraw.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <vector>

#define PROVISOIRE __attribute__((weak))

namespace {

const OSType kTagListe = TELO_FOURCC('l', 'f', 'i', 'c');
const int16_t kHauteurLigne = 18;
const int16_t kRetraitModele = 18;
const int kFlecheHaut = 30, kFlecheBas = 31;

} // namespace

// State of one chooser. lignes holds entry indexes and folder codes, so it is right only for the
// entry order it was built from: two files in the first folder and one in the second give rows
// 20000, 0, 1, 20001, 2.
struct ListeFichiers {
    DialogPtr dialogue;
    int16_t item;
    ListHandle liste;
    ProcIconesLigne icones;
    Handle entrees;             // EntreeListeFichiers records
    Handle lignes;              // int32_t row data, one per row
    char dossiers[2][kTailleCheminListe];
    char fichierRetenu[256];
    char nomsDossiers[2][64];   // the folder rows' names; empty for the models'
};

namespace {

// The list whose cells are being drawn (one chooser is open at a time).
ListeFichiers *sEtatDessin = nullptr;

// The count comes from the handle's size, so appending a record is enough to update it; a null
// state or handle counts as 0.
int16_t NbEntrees(ListeFichiers *e)
{
    return e && e->entrees ? (int16_t)(GetHandleSize(e->entrees) / (Size)sizeof(EntreeListeFichiers)) : 0;
}

// The pointer goes straight into the relocatable handle: use it before anything that can move or
// resize the block, and check i first.
EntreeListeFichiers *Entree(ListeFichiers *e, int32_t i) { return (EntreeListeFichiers *)*e->entrees + i; }

int16_t NbLignes(ListeFichiers *e)
{
    return e && e->lignes ? (int16_t)(GetHandleSize(e->lignes) / (Size)sizeof(int32_t)) : 0;
}

// An empty custom name falls back to the built-in one, so a freshly cleared state already shows
// usable folder names.
const char *NomDossierAffiche(const ListeFichiers *e, int16_t i)
{
    if (e && i >= 0 && i < 2 && e->nomsDossiers[i][0])
        return e->nomsDossiers[i];
    return i == 0 ? "Models" : "My Models";
}

// List Manager draw callback. A highlight message is treated like a draw message: the whole cell
// is painted again in its selected or plain state.
void DessineCellule(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t, int16_t,
                    ListHandle liste)
{
    if ((message != lDrawMsg && message != lHiliteMsg) || !rect || !liste)
        return;
    EffaceFondCellule(liste, CelluleListe(cellule.v, cellule.h), selectionne);
    // The callback receives the ListHandle but not the chooser's state, hence sEtatDessin;
    // routines that can cause drawing set it beforehand.
    ListeFichiers *e = sEtatDessin;
    if (!e || cellule.v < 0 || cellule.v >= NbLignes(e))
        return;
    const int32_t donnee = ((int32_t *)*e->lignes)[cellule.v];
    // Folder codes are tested before entry indexes: 20001 - 20000 = 1 names the second folder,
    // while 3 is the fourth entry.
    if (donnee >= kDonneeLigneDossier) {
        DessineTexteCellule(NomDossierAffiche(e, (int16_t)(donnee - kDonneeLigneDossier)), rect);
        return;
    }
    if (donnee < 0 || donnee >= NbEntrees(e))
        return;
    // Drawing works on a local copy, since the text and icon calls could move the handle's block
    // under a direct pointer.
    EntreeListeFichiers entree = *Entree(e, donnee);
    entree.nomAffiche[kTailleNomAffiche - 1] = 0;
    Rect texte = *rect;
    texte.left = (int16_t)(texte.left + kRetraitModele);
    DessineTexteCellule(entree.nomAffiche, &texte);
    // The icons get the full row rectangle, not the one indented by 18 for the name.
    if (e->icones)
        e->icones(&entree, rect);
}

void DessineItemListe(DialogPtr, int16_t)
{
    if (sEtatDessin)
        DessineListe(sEtatDessin->dialogue, sEtatDessin->liste);
}

// Reads one folder's files into the entries through the filter.
void ParcourtDossier(ListeFichiers *e, int16_t indexDossier, FiltreListeFichiers filtre)
{
    // An empty path or a folder that can't be opened adds no entries and is not reported as an
    // error.
    const char *dossier = e->dossiers[indexDossier];
    DIR *d = dossier[0] ? opendir(dossier) : nullptr;
    if (!d)
        return;
    PushPath("ListeFichiers");
    // The filter counts on the current folder being the file's own; PopPath at the end undoes
    // this, and the loops leave by continue or break, never by return, so that it is reached.
    FixeChemin(0, dossier);
    // Names are collected and the directory closed before the filter runs. Sorting them makes the
    // result independent of the order readdir gives.
    std::vector<std::string> noms;
    while (struct dirent *f = readdir(d)) {
        if (f->d_name[0] == '.')
            continue;
        std::string chemin = std::string(dossier) + f->d_name;
        struct stat s;
        // stat follows links, so a link to a regular file is listed. Names stop at 255 bytes
        // because nomFichier needs room for its terminator.
        if (stat(chemin.c_str(), &s) == 0 && S_ISREG(s.st_mode) && strlen(f->d_name) < 256)
            noms.push_back(f->d_name);
    }
    closedir(d);
    std::sort(noms.begin(), noms.end());
    for (const std::string &nom : noms) {
        EntreeListeFichiers entree;
        memset(&entree, 0, sizeof entree);
        char nomAffiche[kTailleNomAffiche] = "";
        if (filtre && !filtre(nom.c_str(), &entree, nomAffiche))
            continue;
        // These fields are written after the filter and replace whatever it put there; an empty
        // display name falls back to the file name.
        snprintf(entree.nomAffiche, sizeof entree.nomAffiche, "%s", nomAffiche[0] ? nomAffiche : nom.c_str());
        snprintf(entree.nomFichier, sizeof entree.nomFichier, "%s", nom.c_str());
        snprintf(entree.cheminDossier, sizeof entree.cheminDossier, "%s", dossier);
        entree.indexDossier = indexDossier;
        // When memory runs out, the entries already appended stay and the rest of this folder is
        // dropped.
        if (!TeloAppendPtrToHandle(&entree, e->entrees, sizeof entree))
            break;
    }
    PopPath("ListeFichiers");
}

// Strict ordering for the sort: order 5 comes before order 0 in the same folder, and file names
// are compared without letter case before display names break a tie.
bool Avant(const EntreeListeFichiers &a, const EntreeListeFichiers &b)
{
    if (a.indexDossier != b.indexDossier)
        return a.indexDossier < b.indexDossier;
    if (a.ordre != b.ordre)
        return a.ordre > b.ordre;
    const int n = strcasecmp(a.nomFichier, b.nomFichier);
    if (n != 0)
        return n < 0;
    return strcmp(a.nomAffiche, b.nomAffiche) < 0;
}

} // namespace

PROVISOIRE Boolean CreeListeFichiers(DialogPtr dialogue, int16_t item, ListeFichiers **etat, const char *premierDossier,
                          const char *secondDossier, FiltreListeFichiers filtre, ProcIconesLigne icones)
{
    if (!etat)
        return false;
    *etat = nullptr;
    ListeFichiers *e = (ListeFichiers *)NewPtrMemClear(sizeof(ListeFichiers), kTagListe);
    if (!e)
        return false;
    e->dialogue = dialogue;
    e->item = item;
    e->icones = icones;
    e->entrees = NewHandleMem(0, kTagListe);
    e->lignes = NewHandleMem(0, kTagListe);
    snprintf(e->dossiers[0], sizeof e->dossiers[0], "%s", premierDossier ? premierDossier : "");
    snprintf(e->dossiers[1], sizeof e->dossiers[1], "%s", secondDossier ? secondDossier : "");
    // DisposeListeFichiers accepts a partly built state because the block starts cleared; *etat is
    // still null on this path.
    if (!e->entrees || !e->lignes) {
        DisposeListeFichiers(&e);
        return false;
    }
    // Without a dialogue the entries are still read but no List Manager list exists, which is why
    // the other routines test e->liste.
    if (dialogue) {
        // Set before the list is created, in case creation already draws.
        sEtatDessin = e;
        e->liste = CreeListeItem(dialogue, item, DessineItemListe, DessineCellule, nullptr, nullptr, 0);
        if (e->liste) {
            Rect vue = (*e->liste)->rView;
            // One column as wide as the view; Point takes the height first.
            LCellSize(Point{kHauteurLigne, (int16_t)(vue.right - vue.left)}, e->liste);
        }
    }
    for (int16_t i = 0; i < 2; i++)
        ParcourtDossier(e, i, filtre);
    *etat = e;
    // No rows exist yet: RemplitListeFichiers builds them, after ChargeEtatListeFichiers has had
    // its chance to set the order numbers.
    return NbEntrees(e) > 0;
}

// Sorting renumbers the entries, so an index obtained before this call may name another file
// afterwards.
PROVISOIRE ListHandle RemplitListeFichiers(ListeFichiers *e)
{
    if (!e)
        return nullptr;
    const int16_t n = NbEntrees(e);
    std::vector<EntreeListeFichiers> v(Entree(e, 0), Entree(e, 0) + n);
    std::stable_sort(v.begin(), v.end(), Avant);
    if (n > 0)
        memcpy(*e->entrees, v.data(), (size_t)n * sizeof(EntreeListeFichiers));
    std::vector<int32_t> lignes;
    for (int16_t dossier = 0; dossier < 2; dossier++) {
        // A folder given without a path gets no row at all, whereas one with a path but no
        // accepted file still shows its folder row.
        if (!e->dossiers[dossier][0])
            continue;
        lignes.push_back(kDonneeLigneDossier + dossier);
        for (int16_t i = 0; i < n; i++)
            if (v[(size_t)i].indexDossier == dossier)
                lignes.push_back(i);
    }
    SetHandleSize(e->lignes, (Size)(lignes.size() * sizeof(int32_t)));
    if (MemError() != noErr)
        lignes.clear();
    else if (!lignes.empty())
        memcpy(*e->lignes, lignes.data(), lignes.size() * sizeof(int32_t));
    if (e->liste) {
        sEtatDessin = e;
        LDoDraw(false, e->liste);
        // A count of 0 makes LDelRow remove all rows. Drawing is off meanwhile, so the half-filled
        // list isn't shown.
        LDelRow(0, 0, e->liste);
        // The cells carry empty text: DessineCellule finds the content in lignes by row number, so
        // the two must have the same number of rows in the same order.
        for (size_t i = 0; i < lignes.size(); i++)
            AjouteCelluleTexte(e->liste, CelluleListe((int16_t)i, 0), "");
        SelectLigneAuto(e->liste, -1);
        LDoDraw(true, e->liste);
    }
    return e->liste;
}

PROVISOIRE void DisposeListeFichiers(ListeFichiers **etat)
{
    if (!etat || !*etat)
        return;
    ListeFichiers *e = *etat;
    if (e->liste)
        DisposeListe(&e->liste);
    if (e->entrees)
        DisposeHandleMem(e->entrees);
    if (e->lignes)
        DisposeHandleMem(e->lignes);
    // Cleared only if it points to this state, so that disposing of one list doesn't blank
    // another.
    if (sEtatDessin == e)
        sEtatDessin = nullptr;
    DisposePtrMem((Ptr)e);
    *etat = nullptr;
}

// Null or an empty string brings back the default name. Nothing is redrawn here.
PROVISOIRE void SetNomsDossiersListe(ListeFichiers *e, const char *premier, const char *second)
{
    if (!e)
        return;
    snprintf(e->nomsDossiers[0], sizeof e->nomsDossiers[0], "%s", premier ? premier : "");
    snprintf(e->nomsDossiers[1], sizeof e->nomsDossiers[1], "%s", second ? second : "");
}

PROVISOIRE ListHandle GetListeFichiers(ListeFichiers *e) { return e ? e->liste : nullptr; }
PROVISOIRE int16_t GetNbEntreesListe(ListeFichiers *e) { return NbEntrees(e); }

// The state file: "Version 1 1", then "Name<TAB>folder<TAB>file<TAB>order"
// per model row between "ModelsBeginV102" and "ModelsEnd".
PROVISOIRE void ChargeEtatListeFichiers(ListeFichiers *e, const char *nomFichier)
{
    const char *reglages = GetDossierReglages();
    if (!e || !reglages || !nomFichier)
        return;
    std::string chemin = std::string(reglages) + nomFichier;
    // With no state file, the entries keep order 0 and sort by name.
    FILE *f = fopen(chemin.c_str(), "r");
    if (!f)
        return;
    char ligne[1400];
    while (fgets(ligne, sizeof ligne, f)) {
        if (strncmp(ligne, "Last\t", 5) == 0) {
            ligne[strcspn(ligne, "\r\n")] = 0;
            SetFichierRetenuListe(e, ligne + 5);
            continue;
        }
        // The version line and the section markers are skipped unread; just the Name and Last
        // lines count, wherever they stand.
        if (strncmp(ligne, "Name\t", 5) != 0)
            continue;
        // The line is cut in place at its tabs into folder, file and order; one with a field
        // missing is ignored.
        char *dossier = ligne + 5;
        char *fichier = strchr(dossier, '\t');
        if (!fichier)
            continue;
        *fichier++ = 0;
        char *ordre = strchr(fichier, '\t');
        if (!ordre)
            continue;
        *ordre++ = 0;
        const long valeur = strtol(ordre, nullptr, 10);
        // Values that don't fit the 16-bit order field are refused rather than wrapped.
        if (valeur < -32768 || valeur > 32767)
            continue;
        for (int16_t i = 0; i < NbEntrees(e); i++) {
            EntreeListeFichiers *x = Entree(e, i);
            // Folder and file must both match exactly, letter case included; a line for a file no
            // longer listed has no effect.
            if (strcmp(x->cheminDossier, dossier) == 0 && strcmp(x->nomFichier, fichier) == 0)
                x->ordre = (int16_t)valeur;
        }
    }
    fclose(f);
}

PROVISOIRE Boolean SauveEtatListeFichiers(ListeFichiers *e, const char *nomFichier)
{
    const char *reglages = GetDossierReglages();
    if (!e || !reglages || !nomFichier)
        return false;
    // Written to a temporary file and renamed at the end, so a failed save leaves the previous
    // state file as it was.
    std::string chemin = std::string(reglages) + nomFichier, temporaire = chemin + ".tmp";
    FILE *f = fopen(temporaire.c_str(), "w");
    if (!f)
        return false;
    bool ok = fputs("Version 1 1\nModelsBeginV102\n", f) >= 0;
    for (int16_t i = 0; ok && i < NbEntrees(e); i++) {
        const EntreeListeFichiers *x = Entree(e, i);
        // A tab or newline in a name would break the line format on reading, so that entry is left
        // out without failing the save.
        if (strchr(x->cheminDossier, '\n') || strchr(x->nomFichier, '\n') || strchr(x->cheminDossier, '\t') ||
            strchr(x->nomFichier, '\t'))
            continue;
        ok = fprintf(f, "Name\t%.512s\t%.256s\t%d\n", x->cheminDossier, x->nomFichier, (int)x->ordre) >= 0;
    }
    ok = fputs("ModelsEnd\n", f) >= 0 && ok;
    if (e->fichierRetenu[0])
        ok = fprintf(f, "Last\t%s\n", e->fichierRetenu) >= 0 && ok;
    // fclose comes first in the test so that it runs even after an error; it also reports buffered
    // data that couldn't be written.
    ok = fclose(f) == 0 && ok;
    if (ok)
        ok = rename(temporaire.c_str(), chemin.c_str()) == 0;
    if (!ok)
        remove(temporaire.c_str());
    return ok;
}

// An empty name clears the kept one, and SauveEtatListeFichiers then writes no Last line. A
// refused name leaves the previous one in place.
PROVISOIRE void SetFichierRetenuListe(ListeFichiers *e, const char *nomFichier)
{
    // A name that a line of the state file could not hold is not kept.
    if (e && nomFichier && !strpbrk(nomFichier, "\t\r\n"))
        snprintf(e->fichierRetenu, sizeof e->fichierRetenu, "%s", nomFichier);
}

// Points into the state itself: valid until DisposeListeFichiers, and changed by the next
// SetFichierRetenuListe.
PROVISOIRE const char *GetFichierRetenuListe(ListeFichiers *e) { return e ? e->fichierRetenu : ""; }

PROVISOIRE int32_t GetDonneeLigne(ListeFichiers *e, int16_t ligne)
{
    if (!e || ligne < 0 || ligne >= NbLignes(e))
        return -1;
    return ((int32_t *)*e->lignes)[ligne];
}

PROVISOIRE int32_t GetDonneeLigneSelectionnee(ListeFichiers *e)
{
    return e && e->liste ? GetDonneeLigne(e, GetLigneSelectionnee(e->liste)) : -1;
}

// On a bad index the record is cleared, so the caller doesn't go on with old data.
PROVISOIRE Boolean GetDonneeListeModeles(ListeFichiers *e, int32_t index, EntreeListeFichiers *entree)
{
    if (!entree)
        return false;
    if (!e || index < 0 || index >= NbEntrees(e)) {
        memset(entree, 0, sizeof *entree);
        return false;
    }
    *entree = *Entree(e, index);
    return true;
}

// Searches the rows, so it finds nothing before RemplitListeFichiers has run. It also succeeds
// without a List Manager list, where there is nothing to select.
static Boolean SelectionneDonnee(ListeFichiers *e, int32_t donnee)
{
    for (int16_t l = 0; l < NbLignes(e); l++)
        if (GetDonneeLigne(e, l) == donnee) {
            if (e->liste)
                SelectLigneAuto(e->liste, l);
            return true;
        }
    return false;
}

PROVISOIRE Boolean SelectionneFichierListe(ListeFichiers *e, const char *nomFichier)
{
    if (!e || !nomFichier)
        return false;
    // The first match wins: once sorted, a name present in both folders selects the one in the
    // first folder.
    for (int16_t i = 0; i < NbEntrees(e); i++)
        if (strcasecmp(Entree(e, i)->nomFichier, nomFichier) == 0)
            return SelectionneDonnee(e, i);
    return false;
}

PROVISOIRE Boolean ChercheLigneListeModeles(ListeFichiers *e, const EntreeListeFichiers *entree)
{
    if (!e || !entree)
        return false;
    for (int16_t i = 0; i < NbEntrees(e); i++) {
        const EntreeListeFichiers *x = Entree(e, i);
        if (x->indexDossier == entree->indexDossier && strcmp(x->nomAffiche, entree->nomAffiche) == 0)
            return SelectionneDonnee(e, i);
    }
    return false;
}

PROVISOIRE Boolean GetCheminLigneListe(ListeFichiers *e, int32_t donnee, char *chemin, size_t taille, Boolean *installation)
{
    if (!e || !chemin || donnee < 0 || donnee >= NbEntrees(e) || donnee >= kDonneeLigneDossier)
        return false;
    const EntreeListeFichiers *x = Entree(e, donnee);
    // snprintf returns the length needed without the terminator, so equality is already too long:
    // a buffer of 10 takes a path of 9.
    if ((size_t)snprintf(chemin, taille, "%s%s", x->cheminDossier, x->nomFichier) >= taille)
        return false;
    if (installation)
        *installation = x->indexDossier == 0;
    return true;
}

PROVISOIRE int32_t TraiteClicListeModeles(ListeFichiers *e, int16_t item, Point souris, Boolean *doubleClic)
{
    Boolean double_ = false;
    if (e && e->liste) {
        sEtatDessin = e;
        double_ = ClicListe(e->liste, item, false, souris);
    }
    // Read after the click, so it reflects the new selection. A folder row gives -1 and never
    // reports a double click.
    const int32_t donnee = GetDonneeLigneSelectionnee(e);
    if (doubleClic)
        *doubleClic = double_ && donnee >= 0 && donnee < kDonneeLigneDossier;
    return donnee >= 0 && donnee < kDonneeLigneDossier ? donnee : -1;
}

PROVISOIRE Boolean TraiteToucheListeFichiers(ListeFichiers *e, const EventRecord *evenement)
{
    if (!e || !e->liste || !evenement)
        return false;
    const int c = (int)(evenement->message & 0xFF);
    if (c != kFlecheHaut && c != kFlecheBas)
        return false;
    const int16_t n = NbLignes(e);
    int16_t l = GetLigneSelectionnee(e->liste);
    // With no selection, either arrow goes to the first row. Of 5 rows, down from row 4 gives 5
    // and is brought back to 4 below; with no rows l becomes -1 and nothing is selected, yet the
    // key counts as taken.
    l = (int16_t)(c == kFlecheHaut ? (l <= 0 ? 0 : l - 1) : (l < 0 ? 0 : l + 1));
    if (l >= n)
        l = (int16_t)(n - 1);
    if (l >= 0)
        SelectLigneAuto(e->liste, l);
    return true;
}

PROVISOIRE void DessineListeFichiers(ListeFichiers *e)
{
    if (e && e->dialogue && e->liste) {
        sEtatDessin = e;
        DessineListe(e->dialogue, e->liste);
    }
}

