// The jukebox's list commands and its window's opening and closing. The
// settings file is rewritten whole (a new file renamed over the old one)
// each time the list is saved or the window closes. The modified flag is
// kept while the window is closed; the title and the window's modified
// state follow it only while the window is open. Main thread only.
#include "BreJukeboxCommandes.h"
#include "BreJukeboxVisionneuse.h"

#include "BreAlertes.h"
#include "BreAlbum.h"
#include "BreDialogue.h"
#include "BreDialoguesFichiers.h"
#include "BreDossiers.h"
#include "BreEvenements.h"
#include "BreFiles.h"
#include "BreItems.h"
#include "BreJukeboxFenetre.h"
#include "BreJukeboxFichier.h"
#include "BreJukeboxLecture.h"
#include "BreJukeboxListe.h"
#include "BreJukeboxVueListe.h"
#include "BreKeywordText.h"
#include "BreMenus.h"
#include "BrePalettes.h"
#include "BrePopupChemin.h"
#include "BreRessources.h"
#include "CompatAccessors.h"
#include "Paths.h"
#include "Preferences.h"
#include "SDESSIN.h"
#include "Windows.h"

#include <cstdio>
#include <cstring>
#include <string>

// Carries a jukebox list from disk to its window and back. Opening creates the dialog, marks it
// open, then loads the given list or the startup one; replacing the list first stops the music and
// asks about unsaved changes. Two records hold the shared state: sReglages, which mirrors the
// settings file, and sFenetre, the dialog and its open flag. The remembered and saved lists are
// reached by bare name in the current folder, so these commands move that folder and put it back.
// Saving copies the list's place into the settings; closing refreshes only the window area there.
const char kNomReglagesJukebox[] = "Jukebox.cfg";
const char kNomListeDemonstration[] = "DEMOS.BOX";
const char kNomListeAnonyme[] = "anonyme.box";

namespace {

// A text into a fixed field, cut to it.
void CopieChamp(char *champ, size_t taille, const char *texte)
{
    // `taille` must be at least 1, or the subtraction wraps round. A 780-byte field takes up to
    // 779 bytes of text, then the final zero.
    const size_t n = strnlen(texte, taille - 1);
    memcpy(champ, texte, n);
    champ[n] = 0;
}

// A first opening puts the window below the palettes, clear of the menu bar.
enum { kTailleLue = 780, kTailleChemin = 4096, kHautDefaut = 220, kGaucheDefaut = 200 };

const char kDebutBloc[] = "DebutJukeBox";
const char kFinBloc[] = "FinJukeBox";
const char kCoche[] = " \xE2\x9C\x93"; // a space and U+2713
const OSType kDossierRetenuListes = TELO_FOURCC('J', 'U', 'K', 'E');
const uint32_t kCleRecentsListes = TELO_FOURCC('F', 'M', '0', '4');

// The list fields change only when the settings are read or a list is saved, so a list merely
// opened does not replace the remembered one.
struct Reglages {
    Rect aire;
    int16_t refNum;
    int32_t idPath;
    char libPath[kTailleLue];
    char nomFile[kTailleLue];
};
Reglages sReglages;

// `dialogue` is filled before `ouvert` turns true and emptied after it turns false, so the title
// and redraw code tests both. `listeDemarrageLue` outlives the window: the startup list is read
// once per run.
struct EtatFenetre {
    ContexteDialogue contexte;
    DialogPtr dialogue;
    Boolean ouvert;
    Boolean listeDemarrageLue;
};
EtatFenetre sFenetre;

// Null stands for the standard dialog, DialogueSauveParDefaut.
DialogueSauveJukebox sDialogueSauve = nullptr;

Boolean DialogueSauveParDefaut(char *chemin, size_t taille)
{
    return DialogueEnregistrerSous(chemin, taille, kDossierRetenuListes, kChaineInviteEnregistrerListe);
}

// The save-changes question of a modified list: true to go on (saved or
// not to be saved), false to stop.
Boolean DemandeSauvegardeListe(void)
{
    ListeJukebox *liste = GetListeJukebox();
    if (!liste->modified)
        return true;
    // 1 save, 3 do not save, anything else cancel.
    const char *sansNom = GetChaineApp(kChaineListeSansNom);
    const int16_t reponse = AlerteAttentionFenetre(sFenetre.dialogue ? GetDialogWindow(sFenetre.dialogue) : nullptr,
                                                   liste->fileName[0] ? liste->fileName : sansNom);
    // The save's own result is the answer: a cancelled save dialog or a failed write gives false,
    // and the command that asked stops.
    if (reponse == 1)
        return EnregistreListeJukebox(sFenetre.dialogue, false);
    if (reponse == 3) {
        // Without this, the next command would ask again about changes the user has already given
        // up.
        FixeModifieJukebox(false);
        return true;
    }
    return false;
}

// The reader marks present the entries found at their own folder; those
// that live under the list's folder (its relative folder, or beside the
// list) are found once the list's folder is known.
void VerifiePresences(void)
{
    ListeJukebox *liste = GetListeJukebox();
    for (int16_t i = 0; i < liste->count; i++) {
        EntreeJukebox *e = GetEntreeJukebox(liste, i);
        // Only entries still marked absent are tested, and a present mark is not removed here. A
        // date of 0 means that no file was found.
        if (!e->present)
            e->present = DateFichierEntree(e) != 0;
    }
}

// The list's folder from the settings, when it is still there.
Boolean ListeRetenueLue(DialogPtr dialogue)
{
    if (!sReglages.nomFile[0] || !sReglages.libPath[0])
        return false;
    // LitListeJukebox gets a bare name, so the list's folder must be current first. The move is
    // not undone here, even on failure: ChargeListeDemarrage puts the caller's folder back.
    if (SetPath(sReglages.libPath, sReglages.idPath) != noErr)
        return false;
    ListeJukebox *liste = GetListeJukebox();
    if (!LitListeJukebox(dialogue, sReglages.nomFile, liste))
        return false;
    // The list's own record of its folder is where it was found.
    int16_t volume = 0;
    int32_t id = 0;
    char dossier[kTailleChemin] = "";
    SaisitChemin(&volume, dossier, &id);
    liste->volume = volume;
    liste->folderId = id;
    CopieChamp(liste->folder, sizeof liste->folder, dossier);
    CopieChamp(liste->fileName, sizeof liste->fileName, sReglages.nomFile);
    VerifiePresences();
    return true;
}

// Runs after a save and before the settings file is written, so that the next run starts with the
// list just saved.
void ReglagesDepuisListe(void)
{
    const ListeJukebox *liste = GetListeJukebox();
    sReglages.refNum = liste->volume;
    sReglages.idPath = liste->folderId;
    CopieChamp(sReglages.libPath, sizeof sReglages.libPath, liste->folder);
    CopieChamp(sReglages.nomFile, sizeof sReglages.nomFile, liste->fileName);
}

} // namespace

void SetDialogueSauveJukebox(DialogueSauveJukebox dialogue) { sDialogueSauve = dialogue; }

// ---- Settings file ----

Boolean LitCleJukeboxCfg(const char *cle)
{
    if (strcmp(cle, "Aire") == 0)
        ReadCfgRect(&sReglages.aire);
    else if (strcmp(cle, "RefNum") == 0)
        sReglages.refNum = ReadCfgShort();
    else if (strcmp(cle, "IdPath") == 0)
        sReglages.idPath = ReadCfgLong();
    else if (strcmp(cle, "LibPath") == 0)
        ReadCfgString(sReglages.libPath, sizeof sReglages.libPath);
    else if (strcmp(cle, "NomFile") == 0)
        ReadCfgString(sReglages.nomFile, sizeof sReglages.nomFile);
    // An unknown key changes nothing and gives the same answer as a known one.
    return true;
}

void LitReglagesJukebox(void)
{
    // Each keyword of a block goes to LitCleJukeboxCfg, which reads the value behind it. A key the
    // file lacks keeps the value already in sReglages.
    LitBlocsFichierPrefs(kNomReglagesJukebox, kDebutBloc, kFinBloc,
                         [](const char *mot, void *) { return LitCleJukeboxCfg(mot); }, nullptr);
}

Boolean EcritReglagesJukebox(void)
{
    const char *dossier = GetDossierReglages();
    char chemin[kTailleChemin];
    // Folder and name are joined with no slash between them, so the folder's text must end with
    // one. A path that does not fit is refused rather than used cut; the cast makes a negative
    // snprintf result count as too long too.
    if (!dossier || (size_t)snprintf(chemin, sizeof chemin, "%s%s", dossier, kNomReglagesJukebox) >= sizeof chemin)
        return false;
    EcritureSure e;
    FILE *f = OuvreEcritureSure(&e, chemin);
    if (!f)
        return false;
    // The keyword writers take no file argument and use the one set here, so the previous one is
    // put back before this file is finished.
    FILE *avant = SetCfgFile(f);
    Boolean ok = WriteCfgBlockStart(kDebutBloc);
    // The write stands before `&& ok` so that it runs even after a failure. Once `ok` is false it
    // stays false, and TermineEcritureSure hears of a failure at any key.
    ok = WriteCfgRect("Aire", &sReglages.aire) && ok;
    ok = WriteCfgShort("RefNum", sReglages.refNum) && ok;
    ok = WriteCfgLong("IdPath", sReglages.idPath) && ok;
    ok = WriteCfgString("LibPath", sReglages.libPath) && ok;
    ok = WriteCfgString("NomFile", sReglages.nomFile) && ok;
    ok = WriteCfgBlockEnd(kFinBloc) && ok;
    SetCfgFile(avant);
    return TermineEcritureSure(&e, ok);
}

void GetReglagesJukebox(Rect *aire, int16_t *volume, int32_t *dossierId, char *dossier, size_t tailleDossier,
                        char *nom, size_t tailleNom)
{
    // A null output is skipped, as is a text of size 0; a text too long for the caller's buffer is
    // cut.
    if (aire)
        *aire = sReglages.aire;
    if (volume)
        *volume = sReglages.refNum;
    if (dossierId)
        *dossierId = sReglages.idPath;
    if (dossier && tailleDossier)
        snprintf(dossier, tailleDossier, "%s", sReglages.libPath);
    if (nom && tailleNom)
        snprintf(nom, tailleNom, "%s", sReglages.nomFile);
}

// Gives the live record, not a copy: a change made through the pointer goes into the next writing
// of the settings.
Rect *GetAireJukebox(void) { return &sReglages.aire; }

// ---- Title and modified flag ----

void TitreJukebox(char *texte, size_t taille)
{
    const ListeJukebox *liste = GetListeJukebox();
    if (liste->fileName[0]) {
        // The test of `folder[0]` also guards the `strlen - 1` below, which would wrap on an empty
        // folder. "/music" and "/music/" both give "/music/party.box".
        if (Prefs.TitreCompletDocument && liste->folder[0])
            snprintf(texte, taille, "%s%s%s", liste->folder,
                     liste->folder[strlen(liste->folder) - 1] == '/' ? "" : "/", liste->fileName);
        else
            snprintf(texte, taille, "%s", liste->fileName);
    } else {
        const char *sansNom = GetChaineApp(kChaineListeSansNom);
        snprintf(texte, taille, "%s", sansNom && *sansNom ? sansNom : "Jukebox");
    }
    if (liste->modified) {
        const size_t n = strlen(texte);
        // A text that already fills the buffer loses the mark instead of overrunning: with
        // `taille` 64 and 63 bytes used, one byte is left, enough for the final zero alone.
        snprintf(texte + n, taille > n ? taille - n : 0, "%s", kCoche);
    }
}

void MetAJourTitreJukebox(void)
{
    if (!sFenetre.ouvert || !sFenetre.dialogue)
        return;
    // Room for a folder and a name of up to 779 bytes each, a slash, the four-byte mark and the
    // final zero: 1564 of 1576 bytes.
    char titre[2 * kTailleLue + 16];
    TitreJukebox(titre, sizeof titre);
    CarboniseSetDialogTitle(sFenetre.dialogue, titre);
    CarboniseSetWindowModified(GetDialogWindow(sFenetre.dialogue), GetListeJukebox()->modified != 0);
}

void FixeModifieJukebox(Boolean modifie)
{
    GetListeJukebox()->modified = modifie ? 1 : 0;
    MetAJourTitreJukebox();
}

void MarqueJukeboxModifie(Boolean modifie)
{
    // Both sides are compared as true or false, so a loop that marks the list row after row, as
    // ActualiseToutesEntrees does, refreshes the title only at the first change.
    // FixeModifieJukebox refreshes it at every call.
    if ((GetListeJukebox()->modified != 0) != (modifie != 0))
        FixeModifieJukebox(modifie);
}

Boolean EstJukeboxModifie(void) { return GetListeJukebox()->modified != 0; }

// ---- State ----

Boolean EstJukeboxOuvert(void) { return sFenetre.ouvert; }
Boolean IsFenetreJukebox(WindowPtr fenetre)
{
    return sFenetre.ouvert && fenetre && sFenetre.dialogue && fenetre == GetDialogWindow(sFenetre.dialogue);
}
WindowPtr GetFenetreJukebox(void)
{
    return sFenetre.ouvert && sFenetre.dialogue ? GetDialogWindow(sFenetre.dialogue) : nullptr;
}
DialogPtr GetDialogueJukebox(void) { return sFenetre.ouvert ? sFenetre.dialogue : nullptr; }
void GetNomListeJukebox(char *nom)
{
    // No size is passed, so `nom` must have room for kTailleCheminJukebox bytes. An unnamed list
    // gives an empty text.
    if (nom)
        snprintf(nom, kTailleCheminJukebox, "%s", GetListeJukebox()->fileName);
}

void ActiveFenetreJukebox(void)
{
    if (WindowPtr w = GetFenetreJukebox())
        SelectFenetreEtPalettes(w);
}

void RedessineJukebox(void)
{
    if (!sFenetre.ouvert || !sFenetre.dialogue)
        return;
    InvalideFenetreJukebox(sFenetre.dialogue);
    MetAJourTitreJukebox();
}

void PopupCheminJukebox(void)
{
    // The list file, then each folder of its path; a list never saved has
    // no path to show.
    const ListeJukebox *liste = GetListeJukebox();
    if (liste->fileName[0])
        PopupChemin(liste->folder, liste->fileName);
}

// ---- Lists ----

void ChargeListeDemarrage(DialogPtr dialogue)
{
    ListeJukebox *liste = GetListeJukebox();
    if (!sFenetre.listeDemarrageLue) {
        // Set before the reading, so that a failed attempt is not repeated at the next opening.
        // Later calls keep the list as it stands and refresh only the selection and the title.
        sFenetre.listeDemarrageLue = true;
        LitReglagesJukebox();
        char dossier[kTailleChemin] = "";
        // Both ways of finding a list move the current folder, so the caller's is noted here and
        // put back below.
        const Boolean dossierLu = TeloGetCurrentDir(dossier, sizeof dossier) != nullptr;
        if (!ListeRetenueLue(dialogue)) {
            FixeDossierData();
            if (!LitListeJukebox(dialogue, kNomListeDemonstration, liste))
                InitListeJukebox(liste);
            else {
                int16_t volume = 0;
                int32_t id = 0;
                char ici[kTailleChemin] = "";
                SaisitChemin(&volume, ici, &id);
                liste->volume = volume;
                liste->folderId = id;
                CopieChamp(liste->folder, sizeof liste->folder, ici);
                VerifiePresences();
            }
            // The demonstration list counts as unnamed, so a plain save asks for a name instead of
            // writing over the demonstration file.
            liste->fileName[0] = 0;
        }
        if (dossierLu)
            TeloSetCurrentDir(dossier);
    }
    SelectionneLigne(liste->selectedRow);
    MetAJourTitreJukebox();
}

// Asks nothing about unsaved changes, so the callers here go through NouvelleListeJukebox first.
Boolean ChargeListeJukebox(DialogPtr dialogue, const char *chemin)
{
    ListeJukebox *liste = GetListeJukebox();
    if (!LitListeJukebox(dialogue, chemin, liste)) {
        const char *nom = strrchr(chemin, '/');
        Collapse("Can't load '%s' : this is not a valid JukeBox file.", nom ? nom + 1 : chemin);
        SelectionneLigne(0);
        MetAJourTitreJukebox();
        return false;
    }
    // The list's folder and name are where it was read from.
    char dossier[kTailleChemin] = "";
    const char *barre = strrchr(chemin, '/');
    if (barre) {
        // The + 1 keeps the slash: "lists/party.box" gives "lists/". With "/music" as the current
        // folder this then becomes "/music/lists/"; if the current folder cannot be read, the
        // relative form stays.
        snprintf(dossier, sizeof dossier, "%.*s", (int)(barre - chemin + 1), chemin);
        if (dossier[0] != '/') {
            char ici[kTailleChemin] = "";
            if (TeloGetCurrentDir(ici, sizeof ici)) {
                std::string complet = std::string(ici) + "/" + dossier;
                CopieChamp(dossier, sizeof dossier, complet.c_str());
            }
        }
    } else if (!TeloGetCurrentDir(dossier, sizeof dossier)) {
        dossier[0] = 0;
    }
    CopieChamp(liste->folder, sizeof liste->folder, dossier);
    liste->folderId = RegisterFolderPath(dossier);
    liste->volume = 0;
    CopieChamp(liste->fileName, sizeof liste->fileName, barre ? barre + 1 : chemin);
    VerifiePresences();
    MetAJourTotauxJukebox();
    SelectionneLigne(0);
    MetAJourTitreJukebox();
    RedessineListeJukebox();
    return true;
}

Boolean EnregistreListeJukebox(DialogPtr dialogue, Boolean sauveSous)
{
    ListeJukebox *liste = GetListeJukebox();
    char chemin[kTailleChemin] = "";
    // A list without a name has no file to write over, so even a plain save shows the dialog.
    const Boolean dialogueMontre = !liste->fileName[0] || sauveSous;
    if (dialogueMontre) {
        CopieChamp(chemin, sizeof chemin, liste->fileName[0] ? liste->fileName : kNomListeAnonyme);
        // Cancelling leaves before any field of the list has changed.
        if (!(sDialogueSauve ? sDialogueSauve : DialogueSauveParDefaut)(chemin, sizeof chemin))
            return false;
        // Done before the path is split, so that the list records the name really written.
        ChangeExtension(chemin, "box");
        const char *barre = strrchr(chemin, '/');
        char dossier[kTailleChemin] = "";
        if (barre)
            snprintf(dossier, sizeof dossier, "%.*s", (int)(barre - chemin + 1), chemin);
        else if (!TeloGetCurrentDir(dossier, sizeof dossier))
            dossier[0] = 0;
        CopieChamp(liste->folder, sizeof liste->folder, dossier);
        liste->folderId = RegisterFolderPath(dossier);
        liste->volume = 0;
        CopieChamp(liste->fileName, sizeof liste->fileName, barre ? barre + 1 : chemin);
    }
    char ici[kTailleChemin] = "";
    const Boolean iciLu = TeloGetCurrentDir(ici, sizeof ici) != nullptr;
    Boolean ecrit = false;
    // The name carries no folder, so the list's own folder must be current before the write. If it
    // cannot be reached, `ecrit` stays false and the message below reports it.
    if (SetPath(liste->folder, liste->folderId) == noErr)
        ecrit = EcritListeJukebox(dialogue, liste->fileName, liste);
    MetAJourTitreJukebox();
    if (iciLu)
        TeloSetCurrentDir(ici);
    // Without a dialog, the window area remembered earlier is kept.
    if (dialogue)
        CarboniseGetGlobalContRectDialog(dialogue, &sReglages.aire);
    // The settings take the list's name and folder even when the write failed; the recent
    // documents take only a list that was written.
    ReglagesDepuisListe();
    EcritReglagesJukebox();
    MetAJourTotauxJukebox();
    if (ecrit)
        AjouteDocumentRecent(kCleRecentsListes, liste->fileName, (uint16_t)liste->volume, liste->folder,
                             (uint32_t)liste->folderId);
    else
        Collapse("Can't write '%s'", liste->fileName);
    return ecrit;
}

Boolean NouvelleListeJukebox(void)
{
    // The music stops before the question, so it stays stopped when the user cancels. On false the
    // list has not been emptied.
    ArreteJukebox();
    if (!DemandeSauvegardeListe())
        return false;
    ListeJukebox *liste = GetListeJukebox();
    InitListeJukebox(liste);
    liste->karaoke = 1;
    liste->repeat = 1;
    liste->viewerOpen = 0;
    SupprimeLignesListe(0, 0);
    if (sFenetre.ouvert)
        MiseEnPageJukebox(sFenetre.dialogue);
    MetAJourTitreJukebox();
    MetAJourTotauxJukebox();
    RedessineJukebox();
    return true;
}

Boolean OuvreListeDialogue(DialogPtr dialogue)
{
    char ici[kTailleChemin] = "";
    const Boolean iciLu = TeloGetCurrentDir(ici, sizeof ici) != nullptr;
    char chemin[kTailleChemin] = "";
    Boolean lu = false;
    // The order matters: a cancelled file choice leaves music and list alone, and the question
    // about unsaved changes comes only afterwards. Once NouvelleListeJukebox has agreed the old
    // list is gone, even if the chosen file then fails to load.
    if (DialogueOuvrirFichier(chemin, sizeof chemin, "box", nullptr, kDossierRetenuListes) && NouvelleListeJukebox())
        lu = ChargeListeJukebox(dialogue, chemin);
    if (iciLu)
        TeloSetCurrentDir(ici);
    return lu;
}

// ---- The window ----

Boolean OuvreJukebox(const char *chemin, Boolean remetNonModifiee)
{
    ListeJukebox *liste = GetListeJukebox();
    // Drops the mark without a question, so that NouvelleListeJukebox below replaces the list
    // without asking.
    if (remetNonModifiee && liste->modified)
        liste->modified = 0;
    // A window already open is reused: creating the dialog and reading the settings are skipped,
    // while placing, loading and redrawing run again.
    const Boolean dejaOuvert = sFenetre.ouvert;
    if (!dejaOuvert) {
        sFenetre.dialogue = OuvreDialogue(kDialogueJukebox, 0, false, false, false, &sFenetre.contexte);
        if (!sFenetre.dialogue) {
            Collapse("DoOuvreJukeBox = bad ressource");
            return false;
        }
        FixeDialogueJukebox(sFenetre.dialogue);
        CreeListeJukebox(sFenetre.dialogue, kItemListeJukebox, kItemEnTeteJukebox);
        CreeAscenseurHorizontal(sFenetre.dialogue, kItemAscenseurJukebox);
        InstalleItemsJukebox(sFenetre.dialogue);
    }
    Rect aire = sReglages.aire;
    // An area without width or height, such as the zeros sReglages starts with, gives the default:
    // top 220, left 200, bottom 620, right 760.
    if (aire.right <= aire.left || aire.bottom <= aire.top)
        aire = Rect{kHautDefaut, kGaucheDefaut, (int16_t)(kHautDefaut + 400), (int16_t)(kGaucheDefaut + 560)};
    AjusteRectZoneEcran(&aire);
    WindowPtr fenetre = GetDialogWindow(sFenetre.dialogue);
    CarboniseMoveWindow(fenetre, aire.left, aire.top, false);
    CarboniseSizeWindow(fenetre, (int16_t)(aire.right - aire.left), (int16_t)(aire.bottom - aire.top), true);
    _SetPort(GetDialogPort(sFenetre.dialogue));
    if (!dejaOuvert)
        LitReglagesJukebox();
    // Must come before the loading: while this is false, the title and redraw functions do nothing
    // and GetDialogueJukebox gives null.
    sFenetre.ouvert = true;
    if (chemin && *chemin) {
        // If the user refuses to drop the old list, the window opens with it. The true returned at
        // the end means that the window is open, not that `chemin` was read.
        if (NouvelleListeJukebox())
            ChargeListeJukebox(sFenetre.dialogue, chemin);
    } else {
        ChargeListeDemarrage(sFenetre.dialogue);
    }
    _ShowWindow(fenetre);
    SelectFenetreEtPalettes(fenetre);
    MiseEnPageJukebox(sFenetre.dialogue);
    MetAJourTotauxJukebox();
    // The list's selected row is used only if it exists: with 5 entries row 4 is kept and row 7
    // becomes 0. An empty list gives 0 as well.
    SelectionneLigne(liste->count > 0 ? (liste->selectedRow >= 0 && liste->selectedRow < liste->count ? liste->selectedRow : 0) : 0);
    RedessineToutesPalettes();
    MetAJourMenus();
    MetAJourTitreJukebox();
    RedessineJukebox();
    EffaceProchainDepartJukebox();
    return true;
}

Boolean FermeJukebox(void)
{
    if (!sFenetre.ouvert)
        return true;
    ArreteJukebox();
    // Asked before anything is taken down, so a refusal leaves window, list and viewer in place;
    // only the music has stopped.
    if (!DemandeSauvegardeListe())
        return false;
    // The area must be read while the dialog still exists, and before the settings are written.
    if (sFenetre.dialogue)
        CarboniseGetGlobalContRectDialog(sFenetre.dialogue, &sReglages.aire);
    EcritReglagesJukebox();
    // The viewer lets the list's document go before the list does.
    FermeVisionneuse();
    DisposeListeJukebox();
    LibereTitreDefilant();
    // From here on the title and redraw functions do nothing, so a call made during the closing
    // cannot reach the dialog through them.
    sFenetre.ouvert = false;
    FixeDialogueJukebox(nullptr);
    FermeDialogue(&sFenetre.contexte);
    sFenetre.dialogue = nullptr;
    RedessineToutesPalettes();
    MetAJourMenus();
    return true;
}
