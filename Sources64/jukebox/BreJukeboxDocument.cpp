// Loading an entry's document into a hidden document record. A load runs
// with the preferences a quiet load needs (no quantization dialog, no
// warnings, page mode) and gives back the user's preferences and current
// folder on every path. An album item's bytes are copied into a private
// temporary file (made with mkstemps, so never a name someone else chose)
// and opened from there. Main thread only.
#include "BreJukeboxDocument.h"

#include "BREPOBJ.h"
#include "BreAbcLecture.h"
#include "BreArchiveAlbum.h"
#include "BreCurseurs.h"
#include "BreDocument.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "BreJukeboxCommandes.h"
#include "BreJukeboxFenetre.h"
#include "BreJukeboxLecture.h"
#include "BreJukeboxListe.h"
#include "BreJukeboxTri.h"
#include "BreJukeboxVueListe.h"
#include "BreOrdreUtilisateur.h"
#include "BreOuvreSauve.h"
#include "BrePlayKit.h"
#include "Memory.h"
#include "EventWait.h"
#include "MouseKeys.h"
#include "Paths.h"
#include "Portees.h"
#include "Preferences.h"
#include "ReglagesGraveur.h"
#include "SASSINST.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <unistd.h>

namespace {

// Turns a list entry into an open document and reads the entry's information back from it.
// ChargeDocumentEntree chooses by extension between an ABC tune, an album item and a file opened
// directly; LitInfosDocumentEntree loads, fills the entry and closes again. ActualiseEntree does
// this only when the file is newer than the entry's infoDate, and the two functions after it apply
// it to the whole list or to the rows of one file. The loaders move the current folder, so their
// callers hold a DossierSauve.
enum { kTailleDossierCourant = 4096, kQuantificationSansDialogue = 3, kTailleCopie = 65536 };

// The current folder of the caller, put back when the scope ends.
struct DossierSauve {
    char chemin[kTailleDossierCourant];
    Boolean valide;
    // If the current folder cannot be read, `valide` is false and the destructor leaves the folder
    // where the load put it.
    DossierSauve() { valide = TeloGetCurrentDir(chemin, sizeof chemin) != nullptr; }
    ~DossierSauve()
    {
        if (valide)
            TeloSetCurrentDir(chemin);
    }
};

// The preferences and the engraver's switch of the caller, put back when
// the scope ends; meanwhile those a quiet load needs.
struct ReglagesChargement {
    PreferencesGenerales prefs;
    uint8_t graveur;
    // `quiet` decides MidiEffets alone; the other settings are the same for both kinds of load.
    explicit ReglagesChargement(Boolean quiet)
    {
        prefs = Prefs;
        EnteteGraveur *g = GetEnteteGraveurPreferences();
        graveur = g ? g->engraveurActif : 0;
        Prefs.IsOpenMIDIQuantizeBox = kQuantificationSansDialogue;
        Prefs.MidiVelociteMidi = 0;
        Prefs.MidiEffets = quiet ? 0 : 1;
        if (g)
            g->engraveurActif = 0;
        Prefs.ForcerModePage = 1;
        DesactiveAvertissements();
    }
    ~ReglagesChargement()
    {
        // The whole record goes back, so a preference changed during the load is lost along with
        // the temporary ones.
        Prefs = prefs;
        if (EnteteGraveur *g = GetEnteteGraveurPreferences())
            g->engraveurActif = graveur;
    }
};

Boolean ChargeTuneABC(SDoc *doc, EntreeJukebox *entree)
{
    FixeDossierData();
    if (!FixeDossierEntree(entree, GetListeJukebox()))
        return false;
    if (!OpenFile(entree->fileName, "rb")) {
        CloseFile();
        return false;
    }
    uint16_t reference = 0;
    // `itemIndex` is one more than the value passed: 5 asks for 4, and 0 asks for -1. The
    // reference reported back is stored the same way, so if 6 comes back the index becomes 7 and
    // the next load asks for 6. An index of 0 stays 0.
    const int32_t lu = ChargeFichierABC(doc, entree->itemIndex - 1, &reference);
    // Closed before the result is tested, so that a failed load does not leave the file open.
    CloseFile();
    if (!lu || !doc->partitionCourante)
        return false;
    if (entree->itemIndex > 0)
        entree->itemIndex = (int16_t)(reference + 1);
    VerifieSortiesInstruments(doc, true);
    return true;
}

// Copies `taille` bytes of the current file into a new private file whose
// name ends with the item's extension; the path comes back in `chemin`.
Boolean ExtraitItemAlbum(const EntreeJukebox *item, int32_t taille, char *chemin, size_t tailleChemin)
{
    if (taille <= 0)
        return false;
    // Reading starts where the current file stands, so LitEntreeAlbum must just have run for this
    // item.
    FILE *source = GetFichierCourantFILE();
    if (!source)
        return false;
    // An item's description keeps its document's name in itemTitle.
    const char *point = strrchr(item->itemTitle, '.');
    char extension[16] = "";
    // "Valse.mus" gives ".mus". An extension of 16 characters or more, dot included, or one with a
    // slash in it, is left out, and the file then has none.
    if (point && strlen(point) < sizeof extension && !strchr(point, '/'))
        snprintf(extension, sizeof extension, "%s", point);
    const char *tmp = getenv("TMPDIR");
    if ((size_t)snprintf(chemin, tailleChemin, "%s/jukebox-item-XXXXXX%s", tmp && *tmp ? tmp : "/tmp", extension) >=
        tailleChemin)
        return false;
    // The suffix length tells mkstemps where the XXXXXX ends: 4 for ".mus".
    const int fd = mkstemps(chemin, (int)strlen(extension));
    if (fd < 0)
        return false;
    FILE *cible = fdopen(fd, "wb");
    if (!cible) {
        // No stream owns the descriptor yet, so it is closed by hand; later fclose does it.
        close(fd);
        unlink(chemin);
        return false;
    }
    // Static, so the 64 KB stay off the stack; two copies must not run at once.
    static char tampon[kTailleCopie];
    Boolean ok = true;
    for (int32_t reste = taille; ok && reste > 0;) {
        // 150000 bytes go in steps of 65536, 65536 and 18928. A short read or write ends the loop.
        const size_t n = reste < kTailleCopie ? (size_t)reste : (size_t)kTailleCopie;
        ok = fread(tampon, 1, n, source) == n && fwrite(tampon, 1, n, cible) == n;
        reste -= (int32_t)n;
    }
    // Buffered bytes may fail only here or at the closing, so both results count. They run even
    // after a failed copy, which `ok` remembers.
    ok = fflush(cible) == 0 && ok;
    ok = fclose(cible) == 0 && ok;
    // A partial copy is removed here; after a success the caller must remove the file.
    if (!ok)
        unlink(chemin);
    return ok;
}

// An item of an album archive: its description's display fields go to the
// entry, its bytes are opened as a document of their own kind.
Boolean ChargeItemAlbum(SDoc *doc, EntreeJukebox *entree, Boolean garderTitre)
{
    FixeDossierData();
    if (!FixeDossierEntree(entree, GetListeJukebox()))
        return false;
    if (!OpenFile(entree->fileName, "rb")) {
        CloseFile();
        return false;
    }
    IndexeArchiveAlbum();
    Boolean lu = false;
    EntreeJukebox item;
    // Zeroed so that the test of `item.mixer` below holds even when no description was read.
    memset(&item, 0, sizeof item);
    char chemin[1024] = "";
    if (GetNbEntreesAlbum() > 0 && LitEntreeAlbum(entree->itemIndex - 1, &item)) {
        memcpy(entree->note, item.note, sizeof entree->note);
        memcpy(entree->barSequence, item.barSequence, sizeof entree->barSequence);
        entree->textColour = item.textColour;
        entree->markCount = item.markCount;
        entree->markKind = item.markKind;
        lu = ExtraitItemAlbum(&item, item.fileSize, chemin, sizeof chemin);
    }
    // The description's mixer handle belongs to this function and is not passed to the entry, so
    // it is released whether or not the copy worked.
    if (item.mixer)
        DisposeHandleMem(item.mixer);
    CloseFile();
    LibereIndexAlbum();
    if (!lu)
        return false;
    lu = OuvreDocumentSansReglages(doc, chemin) == 1 && doc->partitionCourante;
    // The temporary file goes whether or not the document opened.
    unlink(chemin);
    if (lu && garderTitre) {
        memcpy(entree->itemTitle, item.itemTitle, sizeof entree->itemTitle);
    }
    return lu;
}

} // namespace

void FermeDocumentJukebox(SDoc *doc)
{
    if (!doc)
        return;
    // Playback must let go of the document before its window is closed.
    if (EstDocumentJoue(doc))
        StopLecture(0, 0);
    FermeFenetreDocument(doc);
}

// The caller owns the document returned and gives it back through FermeDocumentJukebox. Null means
// that nothing stays open.
SDoc *ChargeDocumentEntree(EntreeJukebox *entree, Boolean quiet)
{
    if (!entree)
        return nullptr;
    DossierSauve dossier;
    ReglagesChargement reglages(quiet);
    if (!FixeDossierEntree(entree, GetListeJukebox()))
        return nullptr;
    SDoc *doc = CreeFenetreDocument(0);
    if (!doc)
        return nullptr;
    Boolean lu;
    if (HasExtension(entree->fileName, "abc")) {
        lu = ChargeTuneABC(doc, entree);
    } else if (HasExtension(entree->fileName, "zea")) {
        lu = ChargeItemAlbum(doc, entree, true);
    } else {
        lu = OuvreDocumentSansReglages(doc, entree->fileName) == 1 && doc->partitionCourante;
    }
    if (!lu) {
        FermeDocumentJukebox(doc);
        return nullptr;
    }
    PartitionHdl partition = doc->partitionCourante;
    RenumerotePortees(partition);
    // For an album item this is the sequence just copied from the archive. The play order is
    // switched on only if the text parses.
    if (entree->barSequence[0] &&
        ParseSequenceMesures(partition, entree->barSequence, (int32_t)strnlen(entree->barSequence, sizeof entree->barSequence - 1), nullptr))
        (*partition)->ordreJeuPresent = 1;
    return doc;
}

// `entree` must not be null: the failure path writes to it.
Boolean LitInfosDocumentEntree(EntreeJukebox *entree)
{
    SDoc *doc = ChargeDocumentEntree(entree, true);
    if (!doc) {
        entree->present = 0;
        return false;
    }
    RemplitEntreeDepuisDocument(doc, entree);
    FermeDocumentJukebox(doc);
    return entree->present != 0;
}

// True only when the information was read again with success; an entry already up to date gives
// false but is marked present.
Boolean ActualiseEntree(int16_t ligne)
{
    EntreeJukebox *entree = GetEntreeJukebox(GetListeJukebox(), ligne);
    if (!entree)
        return false;
    const uint32_t date = DateFichierEntree(entree);
    if (date == 0) {
        entree->duration = 0;
        entree->present = 0;
        return false;
    }
    // With infoDate 100, a file dated 120 is read again and one dated 100 is not. After a failed
    // load the date is not moved forward here.
    if (date > entree->infoDate) {
        // The entry is filled from a copy: the load may move the entries'
        // handle (an album's description is read into the entry itself).
        EntreeJukebox copie = *entree;
        const Boolean present = LitInfosDocumentEntree(&copie);
        entree = GetEntreeJukebox(GetListeJukebox(), ligne);
        if (!entree)
            return false;
        // The live entry keeps its own mixer handle, whatever the copy holds after the load.
        copie.mixer = entree->mixer;
        *entree = copie;
        if (present) {
            entree->infoDate = date;
            return true;
        }
        return false;
    }
    entree->present = 1;
    return false;
}

void ActualiseToutesEntrees(void)
{
    ListeJukebox *liste = GetListeJukebox();
    const int16_t notee = GetLigneSelectionneeJukebox();
    FixeJukeboxOccupe(true);
    for (int16_t ligne = 0; ligne < liste->count; ligne++) {
        // Tested before the row is touched, so an interruption leaves this row and those after it
        // as they were.
        if (TeloGetMouseButtons() || TesteInterruptionJukebox())
            break;
        EntreeJukebox *e = GetEntreeJukebox(liste, ligne);
        e->present = 0;
        // With infoDate at 0, any file date found is newer, which forces ActualiseEntree to read
        // the file again.
        e->infoDate = 0;
        e->duration = 0;
        SelectionneEntree(ligne);
        if (ActualiseEntree(ligne))
            MarqueJukeboxModifie(true);
        MetAJourTotauxJukebox();
        DessineLigneEtatJukebox();
    }
    FixeJukeboxOccupe(false);
    SelectionneLigne(notee < 0 ? 0 : notee);
    SetCurseur(40);
}

void ActualiseEntreeFichier(const char *nom, int16_t volume, int32_t dossierId)
{
    if (!EstJukeboxOuvert() || !nom)
        return;
    ListeJukebox *liste = GetListeJukebox();
    // The loop goes on after a match, since several entries can come from one file, such as the
    // tunes of an ABC file.
    for (int16_t ligne = 0; ligne < liste->count; ligne++) {
        const EntreeJukebox *e = GetEntreeJukebox(liste, ligne);
        if (strcasecmp(e->fileName, nom) != 0 || e->volume != volume || e->folderId != dossierId)
            continue;
        // The selected row's music stops before its entry is refreshed.
        if (GetDocumentJoueJukebox() && ligne == GetLigneSelectionneeJukebox())
            ArreteJukebox();
        if (ActualiseEntree(ligne)) {
            MarqueJukeboxModifie(true);
            MetAJourTotauxJukebox();
            DessineLigneEtatJukebox();
            TrieSelonColonne();
            RedessineListeJukebox();
        }
    }
}

void OuvreEntreeCommeDocument(void)
{
    const int16_t ligne = GetLigneSelectionneeJukebox();
    EntreeJukebox *entree = GetEntreeJukebox(GetListeJukebox(), ligne);
    if (!entree || !entree->present)
        return;
    DossierSauve dossier;
    SDoc *doc = CreeFenetreDocument(0);
    if (!doc)
        return;
    if (!FixeDossierEntree(entree, GetListeJukebox())) {
        FermeFenetreDocument(doc);
        return;
    }
    const Boolean abc = HasExtension(entree->fileName, "abc");
    const Boolean album = HasExtension(entree->fileName, "zea");
    // Other kinds open straight from their own file, by bare name in the folder set above.
    if (!abc && !album) {
        if (OuvreDocumentEtAffiche(doc, entree->fileName) != 1)
            FermeFenetreDocument(doc);
        return;
    }
    // The loaders write into the entry they are given, so they get a copy and the list stays
    // unchanged. Its mixer is emptied so that the list's handle is not shared.
    EntreeJukebox copie = *entree;
    copie.mixer = nullptr;
    const Boolean lu = abc ? ChargeTuneABC(doc, &copie) : ChargeItemAlbum(doc, &copie, false);
    if (!lu) {
        FermeFenetreDocument(doc);
        return;
    }
    AfficheDocumentCharge(doc, true, false, true);
    FixeDossierApplication();
}
