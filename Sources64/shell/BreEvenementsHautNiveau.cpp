// Files reaching the application through high-level events and drops.
// Documents already open are matched by their full path, so that two files
// of one name in different folders open side by side. A resource file is
// installed only after the user agreed and its map was read back. Main
// thread only.
#include "BreEvenementsHautNiveau.h"
#include "SDESPAGE.h"

#include "BreAlertes.h"
#include "Memory.h"
#include "BrePanes.h"
#include "BreDocument.h"
#include "Windows.h"
#include "BreDossiers.h"
#include "BreRessources.h"
#include "BreCurseurs.h"
#include "BreMenus.h"
#include "SourcesObjetsPage.h"
#include "BreFiles.h"
#include "BreOuvreSauve.h"
#include "BREPOBJ.h"
#include "EventWait.h"
#include "Events.h"
#include "Folders.h"
#include "MouseKeys.h"
#include "ObjetsPage.h"
#include "Paths.h"
#include "Preferences.h"
#include "QuickDraw.h"
#include "Resources.h"
#include "SCONTENU.h"
#include "SDESSIN.h"
#include "SVUEPAGE.h"
#include "WindowTracking.h"
#include "BreJukeboxCommandes.h"
#include "BreJukeboxAjout.h"
#include "SSELDGITSoundFont.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <sys/stat.h>

// Handles four high-level events (application launch, opening documents, printing them, quitting)
// and files dropped on a window. InstalleAppleEvents registers one handler per event. Queued
// events reach those handlers through AEProcessAppleEvent, either in a burst at the end of
// start-up or one at a time from the main loop. Open and print events carry a list of file
// references, each turned into a full path before the file's extension or the documents already
// open decide what happens to it. Window drops come in as plain paths and are wrapped in the same
// kind of reference, so both routes share the resource installer and the image insertion.
enum {
    kChaineImporterBanque = 736, // "Import the sound bank %s?"
    kChaineInstallerKit = 1990,   // "Install the language resources of %s?"
    kChaineKitIlisible = 1991,   // "%s is not a resource file that can be installed."
    kCurseurAttente = 39,
    kCurseurNormal = 40,
    kUserCanceled = -128
};

// Nonzero while a quit event may be honoured. TraiteQuitterAppleEvent clears it during its own
// request, and other modules can block quitting through AutoriseQuitter.
static uint8_t sAutoriseQuitter = 1;

void AutoriseQuitter(uint8_t valeur) { sAutoriseQuitter = valeur; }
uint8_t GetAutoriseQuitter(void) { return sAutoriseQuitter; }

// Only acknowledges the launch event; DemarreApplication opens the start document itself, so
// nothing is left to do here.
static OSErr OuvreApplicationAppleEvent(Handle, AppleEvent *, intptr_t) { return noErr; }

static OSErr TraiteOuvreDocuments(Handle evenement, AppleEvent *, intptr_t)
{
    OuvreDocumentsAppleEvent(evenement);
    return noErr;
}

static OSErr TraiteImprimeDocuments(Handle evenement, AppleEvent *, intptr_t)
{
    return ImprimeDocumentsAppleEvent(evenement);
}

static OSErr TraiteQuitter(Handle evenement, AppleEvent *, intptr_t) { return TraiteQuitterAppleEvent(evenement); }

// Returns 0 only when a handler cannot be registered, in which case those registered before it
// stay in place. When Gestalt fails or bit 0 of its answer is clear, nothing is installed and the
// result is still 1.
int16_t InstalleAppleEvents(void)
{
    int32_t reponse = 0;
    if (Gestalt(TELO_FOURCC('e', 'v', 'n', 't'), &reponse) != noErr || !(reponse & 1))
        return 1;
    // The event ID is the index into this table, so the order must stay launch, open, print, quit,
    // matching IDs 0 to 3.
    const AEEventHandlerProcPtr gestionnaires[kTeloAENbHandlers] = {OuvreApplicationAppleEvent, TraiteOuvreDocuments,
                                                                    TraiteImprimeDocuments, TraiteQuitter};
    for (AEEventID id = 0; id < kTeloAENbHandlers; id++)
        if (AEInstallEventHandler(0, id, NewAEEventHandlerProc(gestionnaires[id])) != noErr)
            return 0;
    return 1;
}

void TraiteEvenementHautNiveau(EventRecord *evenement) { AEProcessAppleEvent(evenement); }

// Called once the start document has been handled. OuvreDocumentDemarrage only peeks at a waiting
// open event to decide against a new score; the event is taken from the queue and carried out
// here.
void TraiteAppleEventsEnAttente(void)
{
    SetCurseur(kCurseurAttente);
    EventRecord evenement;
    // The loop ends at the first wait of 5 ticks that brings no high-level event, so several
    // queued events are handled in one call.
    while (WaitNextEvent(highLevelEventMask, &evenement, 5, nullptr))
        if (evenement.what == kHighLevelEvent)
            AEProcessAppleEvent(&evenement);
    SetCurseur(kCurseurNormal);
}

// Item i of the list as a file reference; the file record form is
// asked first, as the toolbox never supplies it.
static Boolean LitFichier(const AEDescList *liste, int32_t i, FSSpec *fichier)
{
    char reference[8];
    AEKeyword mot;
    DescType type;
    Size taille;
    if (AEGetNthPtr(liste, i, typeFSRef, &mot, &type, reference, sizeof reference, &taille) == noErr)
        return false;
    if (AEGetNthPtr(liste, i, typeFSS, &mot, &type, fichier, sizeof *fichier, &taille) != noErr)
        return false;
    // The name arrives as raw bytes, so its last byte is forced to zero before anything treats it
    // as a C string.
    fichier->name[sizeof fichier->name - 1] = 0;
    return true;
}

// The full path of a file reference; empty when its folder is unknown.
static void CheminComplet(const FSSpec *fichier, char *chemin, size_t taille)
{
    // The folder is looked up by vRefNum alone; parID plays no part. When the lookup fails, the
    // result is the bare file name.
    const char *dossier = TeloFindPathNameFromID(fichier->vRefNum);
    if (!dossier) {
        snprintf(chemin, taille, "%s", fichier->name);
        return;
    }
    size_t n = strlen(dossier);
    // Adds a slash only where one is missing: "/a/b" and "/a/b/" both give "/a/b/x.zel" for the
    // file x.zel.
    snprintf(chemin, taille, "%s%s%s", dossier, n > 0 && dossier[n - 1] != '/' ? "/" : "", fichier->name);
}

// A language-kit resource file: asked about, its map read back, then handed
// to the installer, which never overwrites a kit of the same name. A file
// already open (a kit in use) is never reinstalled. True when the file was
// a resource file (installed or not).
static Boolean TraiteFichierRessource(const FSSpec *fichier)
{
    if (!HasExtension(fichier->name, "rsr") && !HasExtension(fichier->name, "rsrc"))
        return false;
    // The texts may come from a language kit: the name goes in through the
    // alert formatter, never through printf.
    Ptr question = FormateMessageAlerte(GetChaineApp(kChaineInstallerKit), fichier->name);
    // A message that could not be built counts as a refusal, so nothing is installed without a
    // question having been shown.
    const Boolean accepte = question && AlerteQuestion(nullptr, true, question);
    if (question)
        DisposePtr(question);
    if (!accepte)
        return true;
    char chemin[kLongueurCheminMax + 256];
    CheminComplet(fichier, chemin, sizeof chemin);
    // A file that is already open is not opened again; it takes the same path as one that fails to
    // open and ends in the same alert.
    const int16_t ref = TeloFindOpenResFile(chemin) < 0 ? OpenResFile(chemin) : -1;
    if (ref < 0) {
        Ptr erreur = FormateMessageAlerte(GetChaineApp(kChaineKitIlisible), fichier->name);
        if (erreur) {
            Message(nullptr, true, "%s", erreur);
            DisposePtr(erreur);
        }
        return true;
    }
    // The file was opened only to prove that it can be read, so it is closed before the installer
    // receives it by name and folder.
    CloseResFile(ref);
    PriseEnCompteFichierRessource(fichier->name, fichier->vRefNum, fichier->parID);
    return true;
}

static Boolean EstDossier(const char *chemin)
{
    struct stat st;
    return stat(chemin, &st) == 0 && S_ISDIR(st.st_mode);
}

// Tests run from the most specific kind to the least, and each one that claims the file returns.
// What is left is treated as a jukebox, an instrument or a score, so a new file kind must be
// tested before that last part.
static void OuvreUnFichier(const FSSpec *fichier)
{
    const char *nom = fichier->name;
    char chemin[kLongueurCheminMax + 256];
    CheminComplet(fichier, chemin, sizeof chemin);
    printf("[%s]\n", nom);
    fflush(stdout);
    if (TraiteFichierRessource(fichier))
        return;
    // A folder is added whole, by making it the current one for the call. PopPath runs even when
    // SetPath fails, which keeps the "jukebox" push balanced.
    if (EstDossier(chemin) && EstJukeboxOuvert()) {
        PushPath("jukebox");
        if (SetPath(chemin, 0) == noErr)
            AjouteDossierCourantJukebox();
        PopPath("jukebox");
        return;
    }
    if (HasExtension(nom, "bmp") || HasExtension(nom, "pct")) {
        // An open event carries no drop point, so the present pointer position is used. GetMouse
        // answers in the current port's coordinates, while _FindWindow needs global ones.
        Point souris;
        GetMouse(&souris);
        LocalToGlobal(&souris);
        WindowPtr fenetre = nullptr;
        if (_FindWindow(souris, &fenetre) == inContent && GetDocumentFromWindow(fenetre)) {
            // GlobalToLocal converts for the current port, so the target window must become that
            // port first.
            _SetPort((GrafPtr)&fenetre->port);
            GlobalToLocal(&souris);
            InsereImageDeposee(fenetre, souris, fichier, false);
        }
        return;
    }
    // These extensions are dropped silently, without an alert, instead of being tried as scores.
    static const char *const kIgnores[] = {"zes", "bks", "zec", "zep", "bkc", "msa", "zef"};
    for (const char *ext : kIgnores)
        if (HasExtension(nom, ext))
            return;
    if (HasExtension(nom, "sf2")) {
        char texte[1024];
        snprintf(texte, sizeof texte, GetChaineApp(kChaineImporterBanque), nom);
        // ImporteSoundFontDossier receives only the bare name, so the file's folder has to be set
        // beforehand.
        FixeVolPath(fichier->vRefNum, fichier->parID);
        if (AlerteQuestion(nullptr, true, texte))
            ImporteSoundFontDossier(nom);
        return;
    }
    // A document already open is brought forward instead of being loaded a second time.
    if (EstDocumentOuvert(chemin, false)) {
        SelectDocumentParNom(chemin);
        return;
    }
    FixeVolPath(fichier->vRefNum, fichier->parID);
    if (HasExtension(nom, "box")) {
        OuvreJukebox(nom, 0);
    } else if (HasExtension(nom, "mui")) {
        Message(nullptr, true, "To load a predefined instrument, open the edit instrument dialog box.");
    } else {
        SDoc *doc = CreeFenetreDocument(0);
        // The test is repeated after the window is created. If the document turns out to be open
        // by then, loading is skipped and the new window, still untitled, is closed by the branch
        // below.
        if (doc && !EstDocumentOuvert(chemin, true) && OuvreDocumentEtAffiche(doc, chemin) != 1)
            DemandeFermetureDocument(doc);
        else if (doc && !doc->titre[0])
            FermeFenetreDocument(doc); // the file showed up meanwhile
    }
    FixeDossierApplication();
}

void OuvreDocumentsAppleEvent(Handle evenement)
{
    AEDescList liste;
    if (AEGetParamDesc(evenement, keyDirectObject, typeAEList, &liste) != noErr)
        return;
    GrafPtr ancien;
    // Opening a file can change the current port, as an image insertion does, so the caller's port
    // is saved here and put back after the last file.
    GetPort(&ancien);
    int32_t nb = 0;
    AECountItems(&liste, &nb);
    // Apple event lists count from 1. An item that cannot be read is skipped and the rest are
    // still opened.
    for (int32_t i = 1; i <= nb; i++) {
        FSSpec fichier;
        if (LitFichier(&liste, i, &fichier))
            OuvreUnFichier(&fichier);
    }
    AEDisposeDesc(&liste);
    _SetPort(ancien);
}

// Answers noErr even when the list is missing or a file fails to load, so one bad file does not
// stop the others from printing.
OSErr ImprimeDocumentsAppleEvent(Handle evenement)
{
    AEDescList liste;
    if (AEGetParamDesc(evenement, keyDirectObject, typeAEList, &liste) != noErr)
        return noErr;
    int32_t nb = 0;
    AECountItems(&liste, &nb);
    for (int32_t i = 1; i <= nb; i++) {
        FSSpec fichier;
        if (!LitFichier(&liste, i, &fichier))
            continue;
        char chemin[kLongueurCheminMax + 256];
        CheminComplet(&fichier, chemin, sizeof chemin);
        // A document already open is printed from its own window and stays open; only those opened
        // for printing are closed afterwards.
        if (EstDocumentOuvert(chemin, false)) {
            ImprimeDocument(ChercheDocumentParNom(chemin), 0, 1, 1, 1);
            continue;
        }
        SDoc *doc = CreeFenetreDocument(0);
        if (!doc)
            continue;
        FixeVolPath(fichier.vRefNum, fichier.parID);
        if (OuvreDocumentSansReglages(doc, chemin) == 1)
            ImprimeDocument(doc, 0, 1, 1, 1);
        // Runs whether or not the load succeeded, so the temporary document does not outlive its
        // turn.
        DemandeFermetureDocument(doc);
        FixeDossierApplication();
    }
    AEDisposeDesc(&liste);
    return noErr;
}

// Returns only when the application stays open, hence the cancelled code on both paths; an
// accepted request leaves through exit.
OSErr TraiteQuitterAppleEvent(Handle)
{
    if (!sAutoriseQuitter)
        return kUserCanceled;
    // Cleared while DemandeQuitter runs, so that a second quit event arriving meanwhile is refused
    // instead of starting another request.
    sAutoriseQuitter = 0;
    if (DemandeQuitter() == 1)
        exit(0);
    sAutoriseQuitter = 1;
    return kUserCanceled;
}

// Gives the number stored in the page object's formatImage, or 0 for a file that is not an
// accepted image: "photo.png" gives 3, "notes.txt" gives 0.
uint32_t GenreImageDeposee(const char *nom)
{
    static const struct {
        const char *extension;
        uint32_t genre;
    } kGenres[] = {{"pct", 1}, {"bmp", 2}, {"png", 3}, {"jpg", 4}, {"fpct", 7}};
    for (const auto &g : kGenres)
        if (HasExtension(nom, g.extension))
            return g.genre;
    return 0;
}

// Returns 1 when the image is accepted. With testSeulement set, the same checks run but the
// document is left untouched. The point is in the window's local coordinates, and only a score in
// page mode takes images.
int16_t InsereImageDeposee(WindowPtr fenetre, Point point, const FSSpec *fichier, Boolean testSeulement)
{
    SDoc *doc = GetDocumentFromWindow(fenetre);
    if (!doc || !doc->partitionCourante || !EstModePage(doc->partitionCourante) || !fichier)
        return 0;
    GrafPtr ancien;
    GetPort(&ancien);
    SetPortDocument(doc);
    const float echelle = GetEchelleAffichage(doc->partitionCourante);
    // The page nearest to the point, and the point on it.
    ResultatObjetPage objet;
    // A page number past the last page is refused too. From here on every exit must restore the
    // port saved above.
    if (!ObjetSousSouris(doc, point, &objet, 0) || objet.page >= (uint16_t)GetNbPages(doc->partitionCourante)) {
        _SetPort(ancien);
        return 0;
    }
    Point surPage;
    PointFenetreVersPointPage(doc, (int16_t)objet.page, point, &surPage);
    const uint32_t genre = GenreImageDeposee(fichier->name);
    int16_t reponse = genre != 0 ? 1 : 0;
    char chemin[kLongueurCheminMax + 256];
    CheminComplet(fichier, chemin, sizeof chemin);
    // A path the object cannot hold whole would name another file.
    if (strlen(chemin) >= kTailleCheminObjetPage)
        reponse = 0;
    if (reponse && !testSeulement) {
        const int32_t i = AjouteObjetPage(doc, kObjetPageImage);
        if (i < 0) {
            reponse = 0;
        } else {
            // The pointer is taken from the handle after the object is added, because growing the
            // array may move it.
            ObjetPage *o = &((ObjetPage *)*(*doc->partitionCourante)->objetsPage)[i];
            memcpy(o->chemin, chemin, strlen(chemin) + 1);
            memcpy(o->nomFichier, fichier->name, strlen(fichier->name) + 1);
            o->dossier = (uint32_t)fichier->parID;
            o->dossier16 = (uint16_t)fichier->vRefNum;
            o->formatImage = genre;
            // Window pixels to tenths of a millimetre at the display scale.
            const double s = echelle > 1.0f ? echelle : 1.0;
            const double d = s * 0.39370078740157477;
            o->rect.left = (int16_t)std::trunc(surPage.h * 100 / d);
            o->rect.top = (int16_t)std::trunc(surPage.v * 100 / d);
            // The image starts as a square of 200 units with its top left corner at the drop
            // point.
            o->rect.right = (int16_t)(o->rect.left + 200);
            o->rect.bottom = (int16_t)(o->rect.top + 200);
            o->numeroPage = objet.page;
            // The loader is given only the document and the index, so the path and format must
            // already be in the object.
            ChargeImageObjetPage(doc, i);
            MarqueModifieEtRedessine(doc);
            InvalideMiseEnPageFenetre(doc);
            MarqueDocumentModifie(doc, 0);
        }
    }
    _SetPort(ancien);
    return reponse;
}

// Drop callback shared by document and jukebox windows: 0 accepts, -1 refuses. A nonzero test only
// asks whether the drop would be taken.
int32_t DeposeFichierFenetre(WindowRecord *fenetre, Point point, int32_t, const char *chemin, int32_t test,
                             const char *)
{
    if (!chemin)
        return -1;
    char dossier[kLongueurCheminMax + 1];
    char nom[kLongueurCheminMax + 1];
    // Either part of the split can be nearly as long as the path itself, so a path the buffers
    // cannot hold is refused first.
    if (strlen(chemin) > kLongueurCheminMax)
        return -1;
    SepareCheminEtNom(chemin, dossier, nom);
    PushPath("depot");
    int32_t reponse = -1;
    // An empty folder part stands for the root directory.
    if (SetPath(dossier[0] ? dossier : "/", 0) == noErr) {
        FSSpec fichier = {};
        int16_t volume = 0;
        int32_t ref = 0;
        // Must follow SetPath: the reference names the folder just made current, and CheminComplet
        // later rebuilds the full path from it.
        SaisitChemin(&volume, nullptr, &ref);
        fichier.vRefNum = (int16_t)ref;
        fichier.parID = ref;
        snprintf(fichier.name, sizeof fichier.name, "%s", nom);
        // A test must change nothing, so it skips the installer and its question, adds nothing to
        // the jukebox, and asks the image insertion only to check.
        if (!test && TraiteFichierRessource(&fichier))
            reponse = 0;
        else if (IsFenetreJukebox(fenetre))
            reponse = test || AjouteFichierJukebox(nom, 1, 1) >= 0 ? 0 : -1;
        else
            reponse = InsereImageDeposee(fenetre, point, &fichier, test != 0) ? 0 : -1;
    }
    PopPath("depot");
    return reponse;
}

// Documents and jukebox install the same callback, which tells them apart through
// IsFenetreJukebox; a null callback removes it.
void InstalleDropDocument(WindowPtr fenetre) { TeloInstallDragAndDrop(fenetre, DeposeFichierFenetre); }
void RetireDropDocument(WindowPtr fenetre) { TeloInstallDragAndDrop(fenetre, nullptr); }
void InstalleDropJukebox(WindowPtr fenetre) { TeloInstallDragAndDrop(fenetre, DeposeFichierFenetre); }
void RetireDropJukebox(WindowPtr fenetre) { TeloInstallDragAndDrop(fenetre, nullptr); }
