// Adding and removing jukebox entries. A new entry takes the current
// folder as its folder and is inserted after the selected row; files that
// hold several documents add one entry per document, in order, until one
// does not load. Folder scans count first, then add, and stop on the
// user's request keeping what was added. Main thread only.
#include "BreJukeboxAjout.h"

#include "BREPOBJ.h"
#include "BreAbcLecture.h"
#include "BreAlertes.h"
#include "BreCurseurs.h"
#include "BreDialoguesFichiers.h"
#include "BreDocument.h"
#include "BreFiles.h"
#include "BreFormat.h"
#include "BreJukeboxCommandes.h"
#include "BreJukeboxDocument.h"
#include "BreJukeboxFenetre.h"
#include "BreJukeboxLecture.h"
#include "BreJukeboxListe.h"
#include "BreJukeboxTri.h"
#include "BreJukeboxVueListe.h"
#include "BreOrdreJeu.h"
#include "BrePlayKit.h"
#include "BreProgression.h"
#include "BreRessources.h"
#include "BreTextData.h"
#include "Memory.h"
#include "Paths.h"
#include "Preferences.h"
#include "TeloStrings.h"
#include "TempoMaps.h"
#include "TimeManager.h"

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// The numbers belong to two sets: kChaineCompte and kChaineAjout go to GetChaineJukeboxUTF, while
// those from 342 up are application strings.
enum {
    kChaineDoublon = 346,
    kChaineTousMorceaux = 422,
    kChaineSupprime = 342,
    kChaineRelatifs = 345,
    kChaineReconstruit = 445,
    kChaineSansDossier = 447,
    kChaineTempsRestant = 674,
    kChaineCompte = 7,
    kChaineAjout = 6,
    kChaineArret = 8,
    kCurseurNormal = 40,
    kTailleTexte = 1024
};

// What a folder scan takes. "abc" and "zea" are not in it, so a scan passes over files that can
// hold several documents; they come in one by one through AjouteFichierJukebox.
const char *const kGenresAcceptes[] = {"mus", "mu3", "mid", "kar", "zel", "sty", "xml", "musicxml", "mxl"};
const char kGenresDialogue[] = "mus,zel,mu3,zea";
const OSType kDossierRetenuAjout = TELO_FOURCC('C', 'U', 'R', 'E');

// The state shared by the two passes of a rebuild: the first pass finds the total, the second
// counts up to it and times itself from startTick.
struct EtatScan {
    int32_t found;
    int32_t total;
    uint32_t startTick;
    Boolean progressionOuverte;
};
EtatScan sScan;

// The string number is ignored; only the text is shown, so callers must fill it in first.
Boolean Question(int16_t, const char *texte) { return AlerteQuestion(GetFenetreJukebox(), true, texte); }

// Application string n with its one "%s" replaced by the text.
void FormateChaine(int16_t n, const char *texte, char *sortie, size_t taille)
{
    const char *modele = GetChaineApp(n);
    // A missing or empty application string is replaced by "%s", which shows the bare text instead
    // of nothing.
    InsereTexteDansModele(sortie, taille, modele && *modele ? modele : "%s", texte);
}

void NouvelleEntree(EntreeJukebox *e, const char *nom)
{
    // Everything is zero, the mixer pointer included, which lets AjouteFichierJukebox tell later
    // whether there is one to free. The category words alone start with all bits set.
    memset(e, 0, sizeof *e);
    snprintf(e->fileName, sizeof e->fileName, "%s", nom);
    e->categories[0] = 0xFFFFFFFFu;
    e->categories[1] = 0xFFFFFFFFu;
    e->categories[2] = 0xFFFFFFFFu;
}

int16_t LigneInsertion(void)
{
    // With row 4 selected the new entry goes to row 5; without a selection (a negative row) it
    // goes to the top.
    const int16_t s = GetLigneSelectionneeJukebox();
    return s < 0 ? (int16_t)0 : (int16_t)(s + 1);
}

void Insere(int16_t ligne, EntreeJukebox *e)
{
    InsereLigneJukebox(ligne, e);
    e->mixer = nullptr; // the list owns it now
}

// Every tune of an ABC file, one entry each, from the first.
int16_t AjouteMorceauxABC(EntreeJukebox *modele, int16_t ligne)
{
    // The model's index serves as the counter. Each turn starts from a fresh copy of the model, so
    // nothing filled in for one tune passes to the next.
    modele->itemIndex = 1;
    modele->infoDate = DateFichierEntree(modele);
    // The loop is left only by break, so the busy state is always taken back after it.
    FixeJukeboxOccupe(true);
    for (;;) {
        EntreeJukebox e = *modele;
        SDoc *doc = ChargeDocumentEntree(&e, true);
        if (!doc)
            break;
        PartitionHdl p = doc->partitionCourante;
        if (p) {
            // Whole seconds, cut rather than rounded: 185400 ms gives 185. A negative result is
            // stored as kDureeHorsTotal.
            const int32_t ms = TicksToMs(p, (uint32_t)GetDernierTempsSequence(p), true);
            e.duration = ms < 0 ? kDureeHorsTotal : ms / 1000;
        }
        e.present = 1;
        RemplitEntreeDepuisDocument(doc, &e);
        // Set again after the document has filled the entry, so all tunes carry the date of the
        // file, read once before the loop.
        e.infoDate = modele->infoDate;
        snprintf(e.itemTitle, sizeof e.itemTitle, "%s", GetTexteBrut(doc->natif.titres[0].texte));
        strpurge(e.itemTitle);
        e.itemIndex = modele->itemIndex;
        // What the entry needs, the title included, has been copied by now; the document is closed
        // before the list changes.
        FermeDocumentJukebox(doc);
        Insere(ligne, &e);
        SelectionneLigne(ligne);
        ligne++;
        MetAJourTotauxJukebox();
        DessineLigneEtatJukebox();
        modele->itemIndex++;
        // Polled after the insertion, so a stop keeps the tune just added.
        if (TesteInterruptionJukebox())
            break;
    }
    FixeJukeboxOccupe(false);
    return ligne;
}

// Every item of an album archive, one entry each, until one does not load.
int16_t AjouteItemsAlbum(EntreeJukebox *modele, int16_t ligne, Boolean interactif, const char *nom)
{
    modele->itemIndex = 1;
    modele->infoDate = DateFichierEntree(modele);
    FixeJukeboxOccupe(true);
    for (;;) {
        EntreeJukebox e = *modele;
        snprintf(e.fileName, sizeof e.fileName, "%s", nom);
        SDoc *doc = ChargeDocumentEntree(&e, true);
        if (!doc)
            break;
        RemplitEntreeDepuisDocument(doc, &e);
        FermeDocumentJukebox(doc);
        // An item that loads but is not marked present ends the archive like one that does not
        // load. The document is already closed here.
        if (!e.present)
            break;
        Insere(ligne, &e);
        if (interactif) {
            SelectionneLigne(ligne);
            RedessineListeJukebox();
        }
        modele->itemIndex++;
        ligne++;
        if (TesteInterruptionJukebox())
            break;
    }
    // The row is now one past the last item: two items inserted from row 3 leave 5, and row 4 gets
    // selected.
    if (interactif)
        SelectionneLigne((int16_t)(ligne > 0 ? ligne - 1 : 0));
    FixeJukeboxOccupe(false);
    return ligne;
}

// The scan's progress in the display panel: the list's label, the name and
// the count (found of total while adding).
void AfficheTexteScan(int16_t chaine, const char *nom, int32_t a, int32_t b, Boolean deux)
{
    char libelle[256] = "", texte[kTailleTexte];
    GetChaineJukeboxUTF(chaine, libelle, sizeof libelle);
    // The space after the label is written only when there is a label: without one, "a.mus" as
    // file 3 of 12 reads "a.mus 3/12".
    if (deux)
        snprintf(texte, sizeof texte, "%s%s%s %ld/%ld", libelle, libelle[0] ? " " : "", nom, (long)a, (long)b);
    else
        snprintf(texte, sizeof texte, "%s%s%s %ld", libelle, libelle[0] ? " " : "", nom, (long)a);
    AfficheMessageJukebox(texte);
}

Boolean StopDemande(void)
{
    if (!TesteInterruptionJukebox())
        return false;
    // The busy state is dropped as soon as the stop is seen, before the scan has unwound.
    FixeJukeboxOccupe(false);
    return true;
}

} // namespace

Boolean EstDocumentJukebox(const char *nom)
{
    for (const char *ext : kGenresAcceptes)
        if (HasExtension(nom, ext))
            return true;
    return false;
}

Boolean FiltreFichierHorsListe(const char *chemin)
{
    // The list is searched by file name alone, so "/a/b/c.mus" is looked up as "c.mus" whatever
    // its folder. True means not yet listed.
    const char *nom = strrchr(chemin, '/');
    return !EstDansListe(nom ? nom + 1 : chemin, GetListeJukebox());
}

// Every file is shown up to 99, then only 100, 200 and so on, which spares redraws in large
// folders.
Boolean CompteScanAffiche(int32_t trouves) { return trouves <= 99 || trouves % 100 == 0; }

// The file is looked for in the current folder, which the caller must have set. Returns the row
// where insertion began, even if nothing loaded, -1 when the user declines a duplicate, and 0 for
// an empty name; 0 is also the row of an insertion at the top.
int32_t AjouteFichierJukebox(const char *nom, Boolean verifieDoublon, Boolean interactif)
{
    if (!nom || !*nom)
        return 0;
    ListeJukebox *liste = GetListeJukebox();
    EntreeJukebox e;
    NouvelleEntree(&e, nom);
    char question[kTailleTexte];
    FormateChaine(kChaineDoublon, nom, question, sizeof question);
    // The tests run in this order so that the question appears only for a name already listed.
    if (verifieDoublon && EstDansListe(nom, liste) && !Question(kChaineDoublon, question)) {
        MetAJourTotauxJukebox();
        return -1;
    }
    // The folder is taken first; the relative one is then worked out against the list's.
    SaisitDossierEntree(&e);
    CalculeDossierRelatif(&e, liste);
    int16_t ligne = LigneInsertion();
    const int32_t premiere = ligne;
    char tous[kTailleTexte];
    FormateChaine(kChaineTousMorceaux, nom, tous, sizeof tous);
    // Answering no to an ABC file does not drop it: it goes on to the last branch and is added as
    // a single entry.
    if (HasExtension(nom, "abc") && Question(kChaineTousMorceaux, tous)) {
        AjouteMorceauxABC(&e, ligne);
    } else if (HasExtension(nom, "zea")) {
        AjouteItemsAlbum(&e, ligne, interactif, nom);
    } else {
        if (LitInfosDocumentEntree(&e)) {
            Insere(ligne, &e);
            if (interactif) {
                SelectionneLigne(ligne);
                RedessineListeJukebox();
            }
        } else if (e.mixer) {
            // The list took over no entry here, so a mixer already loaded has to be freed.
            DisposeHandleMem(e.mixer);
        }
    }
    MetAJourTotauxJukebox();
    if (interactif) {
        RedessineListeJukebox();
        SetCurseur(kCurseurNormal);
    }
    return premiere;
}

int32_t AjouteFichierJukeboxInteractif(const char *nom, Boolean verifieDoublon)
{
    const int32_t r = AjouteFichierJukebox(nom, verifieDoublon, true);
    // Needed although the call above resets the cursor too: its early returns, for an empty name
    // or a declined duplicate, do not.
    SetCurseur(kCurseurNormal);
    return r;
}

// The items of the current folder in name order, so that a scan adds them
// the same way on every system.
static std::vector<std::string> ItemsDossier(void)
{
    std::vector<std::string> noms;
    DIR *d = opendir(".");
    if (!d)
        return noms;
    // Without leaving out "." and ".." the recursive scan would never end. The names are all read
    // before the scan moves to another folder.
    while (struct dirent *e = readdir(d))
        if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0)
            noms.emplace_back(e->d_name);
    closedir(d);
    std::sort(noms.begin(), noms.end());
    return noms;
}

static Boolean EstSousDossier(const char *nom)
{
    struct stat s;
    // lstat does not follow links, so a link to a folder is not entered and cannot lead the scan
    // round in circles.
    return lstat(nom, &s) == 0 && S_ISDIR(s.st_mode);
}

// One scan of the current folder tree; `tous` also enters the folders
// whose name begins with "(", `ajout` adds with the duplicate check and
// interactively (a folder opened from outside).
static int16_t Parcourt(Boolean compteSeul, Boolean tous, Boolean ajoutExterieur)
{
    int16_t stop = 0;
    for (const std::string &nom : ItemsDossier()) {
        if (stop)
            break;
        if (EstSousDossier(nom.c_str())) {
            if (!tous && nom[0] == '(')
                continue;
            char ici[4096];
            // The place is noted before going down; a folder that cannot be entered is passed over
            // and the scan goes on.
            if (!TeloGetCurrentDir(ici, sizeof ici) || TeloSetCurrentDir(nom.c_str()) != 0)
                continue;
            stop = Parcourt(compteSeul, tous, ajoutExterieur);
            // Done even after a stop: the remaining names of this level are relative to this
            // folder, and the caller finds the current folder as it left it.
            TeloSetCurrentDir(ici);
            continue;
        }
        if (!EstDocumentJukebox(nom.c_str()))
            continue;
        // Counted before any loading, by the same tests in both passes, so files that fail to load
        // still move the progress towards the total.
        sScan.found++;
        // Tested first, so compteSeul has no effect on a folder opened from outside.
        if (ajoutExterieur) {
            AjouteFichierJukeboxInteractif(nom.c_str(), true);
        } else if (compteSeul) {
            if (CompteScanAffiche(sScan.found))
                AfficheTexteScan(kChaineCompte, nom.c_str(), sScan.found + 1, 0, false);
        } else {
            AjouteFichierJukebox(nom.c_str(), false, false);
            if (!sScan.progressionOuverte) {
                // The bar opens once, after the first file, and its range is at least 1.
                SetTexteEtProgression(0, (uint32_t)(sScan.total > 0 ? sScan.total : 1), kProprietaireJukebox);
                sScan.progressionOuverte = true;
            }
            char reste[kTailleTexteFormate] = "", legende[kTailleTexte];
            FormateTempsRestant(sScan.startTick, sScan.found, sScan.total, reste);
            FormateChaine(kChaineTempsRestant, reste, legende, sizeof legende);
            SetTexteProgressionDirect(legende, kProprietaireJukebox);
            if (ProgressionAnnulee((uint32_t)sScan.found, kProprietaireJukebox))
                stop = 1;
            AfficheTexteScan(kChaineAjout, nom.c_str(), sScan.found, sScan.total, true);
        }
        // The scan has two ways to stop, the bar's cancel above and this poll; either one ends all
        // levels through the return value.
        if (!stop && StopDemande())
            stop = 1;
    }
    return stop;
}

int16_t ParcourtDossierJukebox(Boolean compteSeul) { return Parcourt(compteSeul, false, false); }

// The sense is reversed here: 1 when the whole tree was scanned, 0 when the user stopped it.
int16_t AjouteDossierCourantJukebox(void) { return Parcourt(false, true, true) ? 0 : 1; }

void AjouteFichiersDialogue(void)
{
    char ici[4096];
    const Boolean iciLu = TeloGetCurrentDir(ici, sizeof ici) != nullptr;
    // The dialog comes back after each batch and the loop ends when it returns no list.
    for (;;) {
        Ptr *chemins = DialogueChoixFichier(kGenresDialogue, FiltreFichierHorsListe, kDossierRetenuAjout);
        if (!chemins)
            break;
        for (Ptr *p = chemins; *p; p++) {
            std::string chemin = *p;
            const size_t barre = chemin.rfind('/');
            if (barre != std::string::npos) {
                // The slash stays in the folder, so a file at the root gives "/" and not an empty
                // path. The folder must become the current one because the new entry takes its
                // folder from there.
                const std::string dossier = chemin.substr(0, barre + 1);
                TeloSetCurrentDir(dossier.c_str());
                chemin = chemin.substr(barre + 1);
            }
            // No duplicate question here: the dialog was given the filter that tells listed names
            // apart.
            AjouteFichierJukeboxInteractif(chemin.c_str(), false);
        }
        LibereListeFichiers(chemins);
        TrieSelonColonne();
    }
    TrieSelonColonne();
    if (iciLu)
        TeloSetCurrentDir(ici);
    MetAJourTotauxJukebox();
    SetCurseur(kCurseurNormal);
}

void ReconstruitListeDossier(void)
{
    ListeJukebox *liste = GetListeJukebox();
    char ici[4096];
    const Boolean iciLu = TeloGetCurrentDir(ici, sizeof ici) != nullptr;
    // Tried before anything is changed, so an unreachable folder leaves the list and the
    // preferences intact.
    if (SetPath(liste->folder, liste->folderId) != noErr)
        return;
    // The whole record is copied, but only the eight fields zeroed below are put back at the end.
    // A field added to this group has to be restored there too.
    PreferencesGenerales sauvees = Prefs;
    Prefs.PositionFenetre = 0;
    Prefs.ProcesseursEffetsMidi = 0;
    Prefs.MIDIImportTraiteVolumeCommeCourbe = 0;
    Prefs.MIDIImportTraiteStereoCommeCourbe = 0;
    Prefs.MIDIImportTraitePitchBendCommeCourbe = 0;
    Prefs.MIDIImportTraiteReverbCommeCourbe = 0;
    Prefs.MIDIImportTraiteChorusCommeCourbe = 0;
    Prefs.MidiEffets = 0;
    SupprimeLignesListe(0, 0);
    ArreteJukebox();
    // What the entries hold goes first, then the array; the null pointer and the zero count then
    // make the list a valid empty one for the insertions.
    DisposeEntreesJukebox(liste);
    if (liste->entries)
        DisposeHandleMem(liste->entries);
    liste->entries = nullptr;
    liste->count = 0;
    SelectionneLigne(0);
    FixeJukeboxOccupe(true);
    sScan.found = 0;
    sScan.progressionOuverte = false;
    // The first pass only counts, to give the progress bar and the remaining time their total.
    const int16_t stop = ParcourtDossierJukebox(true);
    sScan.total = sScan.found;
    // A stop during the count skips the second pass, and the list stays empty since its entries
    // went before the scan.
    if (!stop) {
        // The clock starts with the second pass, so the time spent counting does not distort the
        // estimate.
        sScan.startTick = (uint32_t)TickCount();
        sScan.found = 0;
        if (SetPath(liste->folder, liste->folderId) == noErr)
            ParcourtDossierJukebox(false);
        FermeProgression(kProprietaireJukebox);
        sScan.progressionOuverte = false;
    }
    FixeJukeboxOccupe(false);
    AfficheMessageJukebox(nullptr);
    TrieSelonColonne();
    SelectionneLigne(0);
    MarqueJukeboxModifie(true);
    Prefs.PositionFenetre = sauvees.PositionFenetre;
    Prefs.ProcesseursEffetsMidi = sauvees.ProcesseursEffetsMidi;
    Prefs.MIDIImportTraiteVolumeCommeCourbe = sauvees.MIDIImportTraiteVolumeCommeCourbe;
    Prefs.MIDIImportTraiteStereoCommeCourbe = sauvees.MIDIImportTraiteStereoCommeCourbe;
    Prefs.MIDIImportTraitePitchBendCommeCourbe = sauvees.MIDIImportTraitePitchBendCommeCourbe;
    Prefs.MIDIImportTraiteReverbCommeCourbe = sauvees.MIDIImportTraiteReverbCommeCourbe;
    Prefs.MIDIImportTraiteChorusCommeCourbe = sauvees.MIDIImportTraiteChorusCommeCourbe;
    Prefs.MidiEffets = sauvees.MidiEffets;
    if (iciLu)
        TeloSetCurrentDir(ici);
    SetCurseur(kCurseurNormal);
}

void CommandeReconstruitListe(void)
{
    ListeJukebox *liste = GetListeJukebox();
    // The folder may be known by its number or by its path; only when both are missing is there
    // nothing to rebuild from.
    if (liste->folderId == 0 && !liste->folder[0]) {
        AvertissementStr(kChaineSansDossier);
        return;
    }
    // An empty list has nothing to lose, so it is rebuilt without a question.
    if (liste->count > 0 && !Question(kChaineReconstruit, GetChaineApp(kChaineReconstruit)))
        return;
    ReconstruitListeDossier();
}

Boolean RendCheminsRelatifs(Boolean confirme)
{
    if (confirme && !Question(kChaineRelatifs, GetChaineApp(kChaineRelatifs)))
        return false;
    ListeJukebox *liste = GetListeJukebox();
    const size_t n = strlen(liste->folder);
    for (int16_t i = 0; i < liste->count; i++) {
        EntreeJukebox *e = GetEntreeJukebox(liste, i);
        // Case is ignored in comparing the beginning: with the list in "/Music/", an entry in
        // "/music/Jazz/" gets "Jazz/". An empty list folder matches no entry.
        if (n && strncasecmp(e->folder, liste->folder, n) == 0) {
            e->volume = liste->volume;
            e->folderId = liste->folderId;
            snprintf(e->relativeFolder, sizeof e->relativeFolder, "%s", e->folder + n);
            // Cleared only after the copy above, which reads the end of this same text.
            e->folder[0] = 0;
        } else {
            // An entry outside the list's folder, or one whose folder was already empty, loses its
            // absolute location; its relativeFolder is left as it was.
            e->folder[0] = 0;
            e->volume = 0;
            e->folderId = 0;
        }
    }
    MarqueJukeboxModifie(true);
    return true;
}

Boolean SupprimeEntreeJukebox(int16_t ligne, Boolean confirme)
{
    ListeJukebox *liste = GetListeJukebox();
    const EntreeJukebox *e = GetEntreeJukebox(liste, ligne);
    if (!e) {
        MetAJourTotauxJukebox();
        return false;
    }
    // Playing stops before the question, so it stays stopped when the answer is no.
    ArreteJukebox();
    char question[kTailleTexte];
    // The name is read while the entry still exists; e must not be used after the row is removed.
    FormateChaine(kChaineSupprime, NomAfficheEntree(e), question, sizeof question);
    if (confirme && !Question(kChaineSupprime, question)) {
        MetAJourTotauxJukebox();
        return false;
    }
    SupprimeLigneJukebox(ligne);
    // The selection stays on the same row, now the following entry: of 5 rows, removing row 2
    // selects 2, removing row 4 selects 3. An emptied list gives -1, which LigneInsertion takes as
    // no selection.
    SelectionneLigne(ligne < liste->count ? ligne : (int16_t)(liste->count - 1));
    MetAJourTitreJukebox();
    RedessineListeJukebox();
    MetAJourTotauxJukebox();
    return true;
}
