// Sound base location, installation, opening and closing; see the header.
#include "BaseSon.h"

#include "BreRapports.h"
#include "BreFiles.h"
#include "ColorManager.h"
#include "CursorMouse.h"
#include "Dialogs.h"
#include "Events.h"
#include "Folders.h"
#include "KitsPercussion.h"
#include "ListeSonsBase.h"
#include "Memory.h"
#include "Paths.h"
#include "BreRessources.h"
#include "TeloTypes.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "Resources.h"
#include "SDESSIN.h"
#include "Shapes.h"
#include "StandardFile.h"
#include "TextState.h"
#include "TimeManager.h"
#include "ToolboxInit.h"
#include "Windows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>

// Finds the sound bases on disk, brings the user's copy up to date and opens one of them.
// ChoisitBaseSon drives the sequence: RecenseBasesSon fills the list of bases, InstalleBase
// compares the installed copy with the user's and copies a newer one, and InitBaseDeSon scans the
// files and sets the shared state in sBase. InitCheminDigitUser has to run first, since listing,
// copying and the cache all use the user folder it records. File access mostly goes through the
// current folder, so routines that move it usually save it with PushPath and restore it with
// PopPath.
static const OSType kTagBases = TELO_FOURCC('s', 'd', 'b', 'a');
static const ResType kTypeSTRc = TELO_FOURCC('S', 'T', 'R', 'c');
static const char kFichierSoundBase[] = "SoundBase.cfg";
static const char kFichierPathBase[] = "PathBase.cfg";
static const char kFichierParametres[] = "GMParams.rsr";
static const char kPasInitialisee[] = "<Not inited>";
static const char *const kMotifsBase[] = {"*.rsr", "*.rsl", nullptr};
// Copying a folder base also takes the *.rsd files, which the scan patterns above leave out. Both
// lists end at the null pointer.
static const char *const kMotifsCopie[] = {"*.rsr", "*.rsl", "*.rsd", nullptr};

// State of the base last asked for. The name is set before the opening is tried and stays after a
// failure, so only initialisee tells whether the base can be used.
struct EtatBaseSon {
    char nom[256];
    char version[256];
    Boolean initialisee;
    Boolean remplacements;
    int16_t refParametres;
    int32_t dossierBase;
    int32_t dossierCache;
};
static EtatBaseSon sBase;
static int32_t sDossierUtilisateur;
static char sCheminUtilisateur[kTaillePathBase + 1];
// Null until a first base is found. The number of entries is not stored: it follows from the size
// of the handle.
static Handle sBases; // EntreeBaseDisponible records

// The maker's edition bases; every other name, the default base's
// included, is of code kEditionAutre.
struct EditionBase {
    const char *nom;
    int16_t code;
};
// The code also serves as a rank: RecenseBasesSon sorts higher codes first, and ChoisitBaseSon
// picks its message by it.
static const EditionBase kEditions[] = {{"GMBasic.rsr", 0}, {"GMLite.rsr", 1}, {"Argent.sdb", 2}, {"Bronze.sdb", 3},
                                        {"Etain.sdb", 4},   {"Nickel.sdb", 4}, {"Platine.sdb", 5}};

// ---------------------------------------------------------------------------
// Folders

static int32_t DossierCourant(void)
{
    int32_t ref = 0;
    SaisitChemin(nullptr, nullptr, &ref);
    return ref;
}

// Builds the full path of a name in a recorded folder, adding the slash only if the folder lacks
// one: "/a/b" and "x.rsr" give "/a/b/x.rsr". An empty name gives the folder itself, ending with a
// slash. Returns false for folder 0 or when the path would be cut, so callers must not use the
// buffer then.
static Boolean CheminDans(int32_t dossier, const char *nom, char *chemin, size_t taille)
{
    char d[kTeloMaxFolderPath + 1];
    if (!dossier || !TeloGetNomChemin(dossier, d))
        return false;
    size_t n = strlen(d);
    return (size_t)snprintf(chemin, taille, "%s%s%s", d, n && d[n - 1] != '/' ? "/" : "", nom) < taille;
}

// Enters the subfolder `nom` of a recorded folder.
static Boolean EntreSousDossier(int32_t dossier, const char *nom)
{
    char chemin[2 * kTeloMaxFolderPath];
    return CheminDans(dossier, nom, chemin, sizeof chemin) && DossierExiste(chemin) && FixeChemin(0, chemin) == noErr;
}

static Boolean EntreChemin(const char *chemin) { return DossierExiste(chemin) && FixeChemin(0, chemin) == noErr; }

// Enters the installation folder just long enough to take its reference, then goes back. Returns 0
// when it cannot be entered, which callers treat as no folder.
static int32_t DossierInstallation(void)
{
    PushPath("DossierInstallation");
    int32_t ref = FixeDossierREDedor() == noErr ? DossierCourant() : 0;
    PopPath("DossierInstallation");
    return ref;
}

char *GetCheminDigitUser(void) { return sCheminUtilisateur; }
int32_t GetDossierBaseSonUtilisateur(void) { return sDossierUtilisateur; }

void InitCheminDigitUser(void)
{
    PushPath("InitCheminDigitUser");
    memset(sCheminUtilisateur, 0, sizeof sCheminUtilisateur);
    Boolean trouve = false;
    FILE *f = OuvreFichierPrefs(kFichierPathBase, "rb");
    if (f) {
        // At most kTaillePathBase bytes are read into a buffer one byte larger.
        size_t n = fread(sCheminUtilisateur, 1, kTaillePathBase, f);
        fclose(f);
        // The stored path need not be terminated: it ends at 780 bytes.
        sCheminUtilisateur[std::min<size_t>(n, kTaillePathBase - 1)] = 0;
        // A stored path counts only if its folder can still be entered. The text is kept even when
        // it cannot, so SauveCheminDigitUser would write it back.
        trouve = sCheminUtilisateur[0] && EntreChemin(sCheminUtilisateur);
    }
    if (!trouve) {
        char chemin[kTeloMaxFolderPath + 16];
        const char *reglages = GetDossierReglages();
        snprintf(chemin, sizeof chemin, "%sREDedor/", reglages ? reglages : "");
        // The default folder is created only when entering it fails, then entered again, because
        // the reference is taken from the current folder below.
        if (!EntreChemin(chemin)) {
            if (!TeloRecursiveMkDir(chemin))
                RapportIncoherence("InitCheminDigitUser : Dir Create error %d", (int)kTeloBadFolderErr);
            if (!EntreChemin(chemin))
                RapportIncoherence("Can't create folder '%s'", "REDedor/");
        }
    }
    sDossierUtilisateur = DossierCourant();
    PopPath("InitCheminDigitUser");
}

void SauveCheminDigitUser(void)
{
    // An empty path stands for the default folder, which is expressed by having no preference
    // file.
    if (!sCheminUtilisateur[0]) {
        DeleteFichierPrefs(kFichierPathBase);
        return;
    }
    const char *reglages = GetDossierReglages();
    if (!reglages)
        return;
    char chemin[kTeloMaxFolderPath + 32];
    snprintf(chemin, sizeof chemin, "%s%s", reglages, kFichierPathBase);
    char donnees[kTaillePathBase];
    memset(donnees, 0, sizeof donnees);
    // The record has a fixed size, padded with zeros. Copying at most kTaillePathBase - 1
    // characters keeps its last byte zero.
    memcpy(donnees, sCheminUtilisateur, strnlen(sCheminUtilisateur, kTaillePathBase - 1));
    EcritureSure ecriture;
    FILE *f = OuvreEcritureSure(&ecriture, chemin);
    if (!(f && TermineEcritureSure(&ecriture, fwrite(donnees, 1, sizeof donnees, f) == sizeof donnees)))
        RapportErreurFichier(kFichierPathBase, -1);
}

// ---------------------------------------------------------------------------
// Available bases

int16_t GetNbBasesDisponibles(void)
{
    return sBases ? (int16_t)(GetTailleHandle(sBases) / (Size)sizeof(EntreeBaseDisponible)) : 0;
}

// Points into a relocatable block: fetch it again after anything that may resize or move the
// handle, such as AjouteBase.
static EntreeBaseDisponible *Bases(void) { return sBases ? (EntreeBaseDisponible *)(void *)*sBases : nullptr; }

// An index out of range gives a record filled with zeros rather than an error.
EntreeBaseDisponible GetBaseDisponible(int16_t index)
{
    EntreeBaseDisponible e;
    memset(&e, 0, sizeof e);
    if (index >= 0 && index < GetNbBasesDisponibles())
        e = Bases()[index];
    return e;
}

// Names are compared without regard to case; -1 when the base is not listed.
static int16_t ChercheBase(const char *nom)
{
    int16_t n = GetNbBasesDisponibles();
    for (int16_t i = 0; i < n; i++)
        if (strcasecmp(Bases()[i].nom, nom) == 0)
            return i;
    return -1;
}

int16_t GetEditionBase(const char *nom)
{
    for (const EditionBase &e : kEditions)
        if (strcasecmp(e.nom, nom) == 0)
            return e.code;
    return kEditionAutre;
}

// False when the name does not fit: a cut one would name another file.
static Boolean NomPrincipal(const char *nom, char *principal, size_t taille)
{
    if (snprintf(principal, taille, "%s", nom) >= (int)taille)
        return false;
    char *point = strrchr(principal, '.');
    if (point && (size_t)(point - principal) + 4 < taille)
        strcpy(point, ".rsr");
    return true;
}

// This test separates the two kinds of base throughout: a ".rsr" name is a single file, and any
// other name is a folder holding a main file and its companions.
static Boolean EstFichierUnique(const char *nom) { return HasFileExtension(nom, "rsr"); }

static void AjouteBase(const char *nom, int32_t dossier)
{
    // The first folder to supply a name keeps it, so the order of the scans in RecenseBasesSon
    // decides which copy is listed.
    if (strlen(nom) >= sizeof(EntreeBaseDisponible::nom) || ChercheBase(nom) >= 0)
        return;
    if (!sBases && !(sBases = NewHandleMem(0, kTagBases)))
        return;
    EntreeBaseDisponible e;
    memset(&e, 0, sizeof e);
    e.dossier = (uint32_t)dossier;
    snprintf(e.nom, sizeof e.nom, "%s", nom);
    snprintf(e.affichage, sizeof e.affichage, "%s", nom);
    char *point = strrchr(e.affichage, '.');
    if (point)
        *point = 0;
    // The edition is looked up with the full name, extension included; the display name would
    // match nothing in the table.
    e.edition = GetEditionBase(nom);
    TeloAppendPtrToHandle(&e, sBases, sizeof e);
}

static void RecenseBasesDossier(int32_t dossier)
{
    if (!dossier || FixeVolPath(kTeloVolume, dossier) != noErr)
        return;
    TeloFindFileRec r;
    memset(&r, 0, sizeof r);
    r.recordSize = kTeloFindFileRecordSize;
    for (Boolean encore = TeloFindFirstFile("*.*", &r); encore; encore = TeloFindNextFile(&r)) {
        if (!(r.foundAttributes & kTeloAttrFolder)) {
            // Single-file bases are the "GM*.rsr" files. The parameter file fits that pattern too
            // and has to be excluded by name.
            if (HasFileExtension(r.name, "rsr") && strncasecmp(r.name, "GM", 2) == 0 &&
                strcasecmp(r.name, "GMPARAMS.RSR") != 0)
                AjouteBase(r.name, dossier);
        } else if (HasFileExtension(r.name, "sdb") && EntreSousDossier(dossier, r.name)) {
            // A folder counts as a base only if its main file can be opened inside it. The folder
            // recorded is then the base's own, whereas a single file is recorded with the folder
            // that contains it; InitBaseDeSon relies on this to find the files.
            char principal[300];
            FILE *f = NomPrincipal(r.name, principal, sizeof principal) ? fopen(principal, "rb") : nullptr;
            if (f) {
                fclose(f);
                AjouteBase(r.name, DossierCourant());
            }
            FixeVolPath(kTeloVolume, dossier);
        }
    }
    TeloFindClose(&r);
}

// Rebuilds the list from nothing, so indexes and pointers obtained earlier no longer hold. The
// installation folder comes first, then the user's, then the system folders.
void RecenseBasesSon(void)
{
    PushPath("RecenseBasesSon");
    if (sBases)
        DisposeHandleMem(sBases);
    sBases = nullptr;
    RecenseBasesDossier(DossierInstallation());
    RecenseBasesDossier(sDossierUtilisateur);
    static const char *const kSysteme[] = {"/usr/bin/REDedor/", "/usr/share/REDedor/"};
    for (const char *chemin : kSysteme)
        if (EntreChemin(chemin))
            RecenseBasesDossier(DossierCourant());
    // Highest edition first, which is the order in which ChoisitBaseSon tries the bases: codes 1,
    // 2, 0 become 2, 1, 0. The sort is stable, so equal editions such as Etain and Nickel keep the
    // order in which they were found.
    if (GetNbBasesDisponibles() > 1)
        std::stable_sort(
            Bases(), Bases() + GetNbBasesDisponibles(),
            [](const EntreeBaseDisponible &a, const EntreeBaseDisponible &b) { return a.edition > b.edition; });
    PopPath("RecenseBasesSon");
}

// ---------------------------------------------------------------------------
// Versions and copies

// The text of 'STRc' 1000 of a resource file given by path; empty when
// absent.
static Boolean LitVersionFichier(const char *chemin, char *version, size_t taille)
{
    // Emptied before anything can fail, so the caller has a valid string in each case. The result
    // is true once the file opens, even if it holds no version text.
    version[0] = 0;
    if (!FichierExiste(chemin))
        return false;
    int16_t courant = CurResFile();
    // Must be asked before OpenResFile, after which the file would be open in any case. It decides
    // whether the file is closed below or left to whoever had opened it.
    Boolean dejaOuvert = TeloFindOpenResFile(chemin) != -1;
    int16_t ref = OpenResFile(chemin);
    if (ref <= 0) {
        UseResFile(courant);
        return false;
    }
    UseResFile(ref);
    Handle h = Get1Resource(kTypeSTRc, 1000);
    if (h) {
        // The resource text need not end with a zero, so its length comes from the handle: with a
        // 256-byte buffer, a 300-byte text is cut to 255 characters and then terminated.
        size_t n = std::min<size_t>((size_t)GetTailleHandle(h), taille - 1);
        memcpy(version, *h, n);
        version[n] = 0;
        ReleaseResource(h);
    }
    if (!dejaOuvert)
        CloseResFile(ref);
    UseResFile(courant);
    return true;
}

// Looks for the base in the current folder, which the caller must set. Returns -1 when the main
// file cannot be opened. Since the edition depends on the name alone, two copies of one base
// differ in edition only when one of them cannot be opened; otherwise the version decides.
int16_t GetEditionFichierBase(const char *nom, int32_t *version)
{
    *version = 0;
    char principal[300], chemin[2 * kTeloMaxFolderPath], texte[256];
    PushPath("GetEditionFichierBase");
    Boolean entre = true;
    if (EstFichierUnique(nom)) {
        snprintf(principal, sizeof principal, "%s", nom);
    } else {
        entre = EntreSousDossier(DossierCourant(), nom);
        entre = NomPrincipal(nom, principal, sizeof principal) && entre;
    }
    Boolean ouvert = entre && CheminDans(DossierCourant(), principal, chemin, sizeof chemin) &&
                     LitVersionFichier(chemin, texte, sizeof texte);
    PopPath("GetEditionFichierBase");
    if (!ouvert)
        return -1;
    *version = texte[0] ? ValeurVersion(texte) : 0;
    return GetEditionBase(nom);
}

// A file that cannot be found has date 0, so it counts as older than an existing one and
// CopieListeBase copies over it.
static uint32_t DateFichier(int32_t dossier, const char *nom)
{
    char chemin[2 * kTeloMaxFolderPath];
    struct stat st;
    if (!CheminDans(dossier, nom, chemin, sizeof chemin) || EtatFichier(chemin, &st) != 0)
        return 0;
    return (uint32_t)st.st_mtime;
}

Boolean CopieListeBase(const char *nom)
{
    int32_t installation = DossierInstallation();
    if (EstFichierUnique(nom))
        return CopieFichierRessource(kTeloVolume, installation, nom, kTeloVolume, sDossierUtilisateur) != 0;
    PushPath("CopieListeBase");
    char chemin[2 * kTeloMaxFolderPath];
    // The destination folder may not exist yet on a first installation; entering it below would
    // then fail.
    if (CheminDans(sDossierUtilisateur, nom, chemin, sizeof chemin) && !DossierExiste(chemin))
        TeloRecursiveMkDir(chemin);
    if (!EntreSousDossier(sDossierUtilisateur, nom)) {
        DebugLog("CopieListeBase : can't set subpath [%s]\n", nom);
        PopPath("CopieListeBase");
        return false;
    }
    int32_t dest = DossierCourant();
    // The installation folder is entered last so that it is the current one while the patterns are
    // searched.
    if (!EntreSousDossier(installation, nom)) {
        PopPath("CopieListeBase");
        return false;
    }
    int32_t source = DossierCourant();
    // A first pass only counts the files, to give the progress report its total; the second pass
    // copies them.
    int32_t nb = 0;
    for (int i = 0; kMotifsCopie[i]; i++)
        PourChaqueFichier(
            kMotifsCopie[i], [](const TeloFindFileRec &, void *n) -> Boolean { return ++*(int32_t *)n > 0; }, &nb);
    RapportProgressionDebut(kChaineInstallationBase, nb, 0);
    struct Copie {
        int32_t source, dest, fait;
    } copie = {source, dest, 0};
    Boolean ok = true;
    for (int i = 0; kMotifsCopie[i] && ok; i++)
        ok = PourChaqueFichier(
            kMotifsCopie[i],
            [](const TeloFindFileRec &r, void *c) -> Boolean {
                Copie *k = (Copie *)c;
                // The copy goes on whatever the user asks: a half-copied
                // base would not open.
                RapportProgressionAnnulee(++k->fait, 0);
                // Files at least as recent as the source are skipped, so an interrupted
                // installation resumes without copying them again.
                if (DateFichier(k->dest, r.name) >= DateFichier(k->source, r.name))
                    return true;
                return CopieFichierRessource(kTeloVolume, k->source, r.name, kTeloVolume, k->dest) != 0;
            },
            &copie);
    RapportProgressionFin(0);
    PopPath("CopieListeBase");
    return ok;
}

// Copies the base to the user folder if needed, then opens it. With equal editions, installed
// version 12 against the user's 10 is copied, while 10 against 10 is not. A base missing from the
// user folder has edition -1 there and is copied whatever its version; one missing from the
// installation is never copied.
Boolean InstalleBase(const char *nom)
{
    if (!nom || !nom[0])
        return false;
    int32_t installation = DossierInstallation();
    int32_t versionInstallation = 0, versionUtilisateur = 0;
    int16_t editionInstallation = -1, editionUtilisateur = -1;
    PushPath("InstalleBase");
    // Each folder is made current before the query, which works relative to it. If it cannot be
    // entered, the edition stays -1, as for a missing base.
    if (installation && FixeVolPath(kTeloVolume, installation) == noErr)
        editionInstallation = GetEditionFichierBase(nom, &versionInstallation);
    if (sDossierUtilisateur && FixeVolPath(kTeloVolume, sDossierUtilisateur) == noErr)
        editionUtilisateur = GetEditionFichierBase(nom, &versionUtilisateur);
    PopPath("InstalleBase");
    if (editionInstallation > editionUtilisateur ||
        (editionInstallation == editionUtilisateur && editionInstallation >= 0 &&
         versionInstallation > versionUtilisateur)) {
        DebugLog("InstalleBase : [%s]", nom);
        // The parameter file goes first, and a failure there prevents the copying of the base.
        // After a failed copy the base is not opened.
        Boolean ok =
            CopieFichierRessource(kTeloVolume, installation, kFichierParametres, kTeloVolume, sDossierUtilisateur) &&
            CopieListeBase(nom);
        DebugLog("InstalleBase : [%s]", ok ? "ok" : "err");
        if (!ok)
            return false;
    }
    return InitBaseDeSon(nom);
}

// ---------------------------------------------------------------------------
// Opening and closing

static void FermeParametres(void)
{
    if (sBase.refParametres > 0)
        CloseResFile(sBase.refParametres);
    sBase.refParametres = 0;
}

// Looks for a replacement table named after the base, "Argent.sdb" giving "Argent.cfg", first
// among the preferences and then in the current folder. Having no table is normal and not an
// error.
static void LitTableRemplacements(const char *nom)
{
    char nomCfg[300];
    snprintf(nomCfg, sizeof nomCfg, "%s", nom);
    char *point = strrchr(nomCfg, '.');
    if (point)
        *point = 0;
    strcat(nomCfg, ".cfg");
    FILE *f = OuvreFichierPrefs(nomCfg, "r");
    if (!f)
        f = fopen(nomCfg, "r");
    if (!f)
        return;
    // Set as soon as the file opens, even if it holds no lines.
    sBase.remplacements = true;
    char ligne[256];
    while (fgets(ligne, sizeof ligne, f))
        AppliqueLigneRemplacement(ligne);
    fclose(f);
}

// ---------------------------------------------------------------------------
// The splash of a folder base: its main file's 'DLOG' 0 with the version
// drawn embossed in item 1, kept up while the sounds are scanned and at
// least half a second in all, unless the mouse is pressed.

ProcSplashBaseProc ProcAttenteSplashBase;

struct SplashBase {
    DialogPtr dialogue;
    int16_t ref;          // the main file, open while the splash is up
    Boolean dejaOuvert;   // the main file was open before: left open
    uint32_t debut;
};

static const ResType kTypeDLOG = TELO_FOURCC('D', 'L', 'O', 'G');
// In ticks of a sixtieth of a second.
static const uint32_t kDureeSplash = 30;
static const int32_t kCouleurNoir = 33, kCouleurBlanc = 30; // the classic colour numbers

static void OuvreSplash(const char *chemin, SplashBase *splash)
{
    memset(splash, 0, sizeof *splash);
    // Taken before the drawing, so the time spent drawing and scanning counts towards the minimum
    // display time.
    splash->debut = TickCount();
    // Without graphics the scan goes on with no splash: dialogue and ref stay zero and FermeSplash
    // has nothing to close.
    if (!TeloIsGrafInited())
        return;
    const int16_t courant = CurResFile();
    splash->dejaOuvert = TeloFindOpenResFile(chemin) != -1;
    splash->ref = OpenResFile(chemin);
    if (splash->ref <= 0) {
        splash->ref = 0;
        UseResFile(courant);
        return;
    }
    UseResFile(splash->ref);
    // Get1Resource looks in the current file only, whereas GetNewDialog searches the other open
    // files as well. Without this test, a base with no dialog of its own could show a 'DLOG' 0
    // from another file.
    Handle modele = Get1Resource(kTypeDLOG, 0);
    if (modele) {
        ReleaseResource(modele);
        splash->dialogue = GetNewDialog(0, nullptr, (WindowPtr)-1);
    }
    if (splash->dialogue) {
        char version[256] = "";
        Handle h = Get1Resource(kTypeSTRc, 1000);
        if (h) {
            const size_t n = std::min<size_t>((size_t)GetTailleHandle(h), sizeof version - 1);
            memcpy(version, *h, n);
            version[n] = 0;
            ReleaseResource(h);
        }
        GrafPtr avant = nullptr;
        GetPort(&avant);
        _ShowWindow(splash->dialogue);
        _SetPort(GetDialogPort(splash->dialogue));
        DrawDialog(splash->dialogue);
        int16_t genre = 0;
        Handle item = nullptr;
        Rect r;
        GetDItem(splash->dialogue, 1, &genre, &item, &r);
        TextFont(GetPoliceStandard(0));
        TextSize(10);
        TextFace(0);
        SetAntialiasingTexte(1);
        // The embossed look comes from drawing the text twice, black first and then white one
        // pixel up and to the left. For an item with left 20 and bottom 50, black starts at (29,
        // 47) and white at (28, 46).
        _MoveTo((int16_t)(r.left + 9), (int16_t)(r.bottom - 3));
        ForeColor(kCouleurNoir);
        DrawString(version);
        _MoveTo((int16_t)(r.left + 8), (int16_t)(r.bottom - 4));
        ForeColor(kCouleurBlanc);
        DrawString(version);
        ForeColor(kCouleurNoir);
        SetAntialiasingTexte(2);
        if (avant)
            _SetPort(avant);
    }
    // The main file stays open while the dialog is shown but must not remain the current resource
    // file.
    UseResFile(courant);
}

static void FermeSplash(SplashBase *splash)
{
    if (splash->dialogue) {
        // The unsigned difference stays right even if the tick count wraps round to zero. A scan
        // longer than 30 ticks adds no wait.
        while (TickCount() - splash->debut < kDureeSplash && !Button()) {
            if (ProcAttenteSplashBase)
                ProcAttenteSplashBase(splash->dialogue);
            Delay(1, nullptr);
        }
        // Discards the click that cut the wait short, which would otherwise reach the windows
        // behind.
        FlushEvents(mDownMask | mUpMask, 0);
        DisposeDialog(splash->dialogue);
    }
    // Closed only after the dialog is disposed of, since the dialog was built from this file's
    // resources.
    if (splash->ref > 0 && !splash->dejaOuvert)
        CloseResFile(splash->ref);
    memset(splash, 0, sizeof *splash);
}

static void JournalOuverture(const char *nom, Boolean ok)
{
    char dossier[kTeloMaxFolderPath + 1] = "";
    GetNomCheminCourant(dossier);
    size_t n = strlen(dossier);
    if (n && dossier[n - 1] == '/')
        dossier[n - 1] = 0;
    DebugLog("InitBaseDeSon [%s%c%s] %s\n", dossier, '/', nom, ok ? "Success" : "Fail");
}

// Opens a base already in the list; a name that RecenseBasesSon has not recorded fails at once.
// The previous base's tables are released first, so a failure does not bring the earlier base
// back.
Boolean InitBaseDeSon(const char *nom)
{
    sBase.remplacements = false;
    sBase.version[0] = 0;
    sBase.initialisee = false;
    snprintf(sBase.nom, sizeof sBase.nom, "%s", nom);
    LibereTablesBase();
    InitListeKits();

    int16_t index = ChercheBase(nom);
    if (index < 0)
        return false;
    PushPath("InitBaseDeSon");
    int16_t courant = CurResFile();
    sBase.dossierBase = (int32_t)Bases()[index].dossier;
    char cache[2 * kTeloMaxFolderPath];
    // The cache lies in the user folder whichever folder the base comes from. Failing to create or
    // enter it does not stop the opening.
    if (CheminDans(sDossierUtilisateur, "Cache/", cache, sizeof cache)) {
        if (!DossierExiste(cache))
            TeloRecursiveMkDir(cache);
        if (EntreChemin(cache))
            sBase.dossierCache = DossierCourant();
    }
    Boolean ok = FixeVolPath(kTeloVolume, sBase.dossierBase) == noErr;
    char principal[300], chemin[2 * kTeloMaxFolderPath];
    if (ok && EstFichierUnique(nom)) {
        // The parameter file left open by an earlier base is closed before its reference is
        // replaced.
        FermeParametres();
        int16_t ref = OpenResFile(kFichierParametres);
        sBase.refParametres = ref > 0 ? ref : 0;
        // OpenResFile makes the file it opens current, so the caller's choice is put back before
        // the scan.
        UseResFile(courant);
        struct stat st;
        ok = CheminDans(sBase.dossierBase, nom, chemin, sizeof chemin) && EtatFichier(chemin, &st) == 0 &&
             ScanneFichierBase(nom, 0, 0);
        if (ok) {
            LitVersionFichier(chemin, sBase.version, sizeof sBase.version);
            DebugLog("VersionFichierSoundBase : [%s]\n", sBase.version);
        }
        JournalOuverture(nom, ok);
    } else if (ok) {
        // The main file of a folder base lies in its own folder.
        ok = NomPrincipal(nom, principal, sizeof principal) && ScanneFichierBase(principal, 0, 0);
        SplashBase splash;
        // Cleared here because FermeSplash is called below even when no splash was opened.
        memset(&splash, 0, sizeof splash);
        if (ok) {
            if (CheminDans(sBase.dossierBase, principal, chemin, sizeof chemin)) {
                LitVersionFichier(chemin, sBase.version, sizeof sBase.version);
                OuvreSplash(chemin, &splash);
            }
            // The second scan, with a false first argument, runs only if the first one fails; the
            // opening fails only when both do.
            ok = ScanneFichiersBaseCache(true, principal, kMotifsBase) ||
                 ScanneFichiersBaseCache(false, principal, kMotifsBase);
            if (ok)
                LitTableRemplacements(nom);
        }
        // May hold the opening back until the splash has had its minimum time. It runs on failure
        // too, so the dialog and its file never stay open.
        FermeSplash(&splash);
        JournalOuverture(nom, ok);
    } else {
        JournalOuverture(nom, ok);
    }
    // Sounds already loaded are sorted and completed even if a later step failed.
    if (GetNbSonsBase() > 0 || ok) {
        TrieListeSons();
        AjouteSonsNommes();
    }
    UseResFile(courant);
    PopPath("InitBaseDeSon");
    // Set last: during the scan GetNomFichierBaseSon still answers with the "not inited" text,
    // while the cache file names already use the new base.
    sBase.initialisee = ok;
    return ok;
}

// Opens the base chosen in the preferences or, failing that, the first listed one that opens. An
// unusable choice is reported and its preference deleted, so it is not tried again at the next
// start.
Boolean ChoisitBaseSon(void)
{
    RecenseBasesSon();
    char choisi[256] = "";
    FILE *f = OuvreFichierPrefs(kFichierSoundBase, "r");
    if (f) {
        // The width of 255 leaves room for the final zero in the 256-byte buffer.
        if (fscanf(f, "%255s", choisi) != 1)
            choisi[0] = 0;
        fclose(f);
    }
    Boolean automatique = choisi[0] == 0;
    Boolean ok = false;
    if (!automatique) {
        ok = InstalleBase(choisi);
        if (!ok) {
            RapportAvertissement(true, "The sound base '%s' can't be used. I switch to another sound base.", choisi);
            DeleteFichierPrefs(kFichierSoundBase);
            automatique = true;
        }
    }
    if (!ok) {
        char nom[64];
        for (int16_t i = 0; i < GetNbBasesDisponibles() && !ok; i++) {
            // The name is copied because the list lives in a relocatable block that may move while
            // InstalleBase runs.
            snprintf(nom, sizeof nom, "%s", Bases()[i].nom);
            ok = InstalleBase(nom);
        }
        if (!ok) {
            RapportErreurGraveStr(kChaineAucuneBase);
            sBase.initialisee = false;
            return false;
        }
    }
    // The notices concern only a base picked without the user's choice: GMLite, code 1, gives the
    // partial base message and Bronze, code 3, the demonstration one. Codes 4 and 5 give none.
    if (automatique) {
        int16_t edition = GetEditionBase(sBase.nom);
        if (edition >= 0 && edition <= 2)
            RapportInformationStrUneFois(kChaineBasePartielle);
        else if (edition == 3)
            RapportInformationStrUneFois(kChaineBaseDemo);
    }
    sBase.initialisee = ok;
    return ok;
}

// Does not leave the program without a base: it closes the current one and immediately goes
// through the choice again. The result is that of the new opening.
Boolean FermeBaseSon(void)
{
    FermeParametres();
    sBase.initialisee = false;
    LibereTablesBase();
    return ChoisitBaseSon();
}

static void SupprimeDansDossier(const char *dossier, const char *nom)
{
    char chemin[2 * kTeloMaxFolderPath];
    // A path that does not fit is skipped, since a cut one could name another file.
    if ((size_t)snprintf(chemin, sizeof chemin, "%s%s", dossier, nom) < sizeof chemin)
        SupprimeFichier(chemin);
}

// Deletes the files matching a pattern in a folder given by its path
// (ending with '/'), which becomes current.
static void SupprimeMotif(const char *dossier, const char *motif)
{
    if (FixeChemin(0, dossier) != noErr)
        return;
    PourChaqueFichier(
        motif,
        [](const TeloFindFileRec &r, void *d) -> Boolean {
            SupprimeDansDossier((const char *)d, r.name);
            return true;
        },
        (void *)dossier);
}

// Removes the cached files and the user's copy of the base, so that InstalleBase finds it missing
// and can copy it afresh.
void SupprimeFichiersBase(void)
{
    PushPath("SupprimeFichiersBase");
    char dossier[2 * kTeloMaxFolderPath];
    // The empty name makes CheminDans return the folder with its final slash, as SupprimeMotif
    // requires.
    if (CheminDans(sBase.dossierCache, "", dossier, sizeof dossier))
        SupprimeMotif(dossier, "*.tmp");
    // The files are closed before they are deleted. The loop below still reads their names from
    // the index after this call.
    FermeFichiersBase();
    // Only the user's copy of the current base: the installation's copy and
    // other bases stay.
    Boolean unique = EstFichierUnique(sBase.nom);
    // The test for an empty name matters: it would be taken for a folder base, and the path would
    // then be the user folder itself.
    if (sBase.nom[0] && CheminDans(sDossierUtilisateur, unique ? "" : sBase.nom, dossier, sizeof dossier)) {
        size_t n = strlen(dossier);
        if (n && dossier[n - 1] != '/' && n + 1 < sizeof dossier)
            strcat(dossier, "/");
        if (unique) {
            SupprimeDansDossier(dossier, sBase.nom);
        } else if (DossierExiste(dossier)) {
            for (int16_t i = 0; i < GetNbFichiersBase(); i++)
                SupprimeDansDossier(dossier, GetFichierIndex(i).nom);
            char principal[300];
            if (NomPrincipal(sBase.nom, principal, sizeof principal))
                SupprimeDansDossier(dossier, principal);
            // The *.rsd files are copied with the base but not covered by its scan patterns, so
            // they are removed by pattern.
            SupprimeMotif(dossier, "*.rsd");
        }
    }
    PopPath("SupprimeFichiersBase");
}

const char *GetNomFichierBaseSon(void) { return sBase.initialisee ? sBase.nom : kPasInitialisee; }

// The buffer must hold 519 bytes: two texts of up to 255 characters, 8 characters around them and
// the final zero.
char *GetDescriptionBaseSon(char *buffer)
{
    sprintf(buffer, "%.255s (Vers %.255s)", GetNomFichierBaseSon(), sBase.version);
    return buffer;
}

// For "Argent.sdb" and number 3 the name is "Argent-3.tmp". The extension matters, as
// SupprimeFichiersBase clears the cache by the pattern "*.tmp". The longest name takes 272 bytes
// with its final zero.
void GetNomFichierCacheRendu(int32_t numero, char *nom)
{
    char base[256];
    snprintf(base, sizeof base, "%s", sBase.nom);
    char *point = strrchr(base, '.');
    if (point)
        *point = 0;
    sprintf(nom, "%.255s-%d.tmp", base, (int)numero);
}

// Changes the current folder without saving it, so the caller must do so. With no cache folder the
// current one stays.
void FixeDossierCacheBase(void)
{
    if (sBase.dossierCache)
        FixeVolPath(kTeloVolume, sBase.dossierCache);
}

Boolean EstBaseSonInitialisee(void) { return sBase.initialisee; }

// The generation is the whole number at the start of the version text: "12 beta" gives 12 and
// "40000" is held to 32767. No base, a negative number or a text that starts with no number gives
// 0.
int16_t GenerationBaseSon(void)
{
    int generation = 0;
    if (!sBase.initialisee || sscanf(sBase.version, "%d", &generation) != 1 || generation < 0)
        return 0;
    return (int16_t)std::min(generation, 32767);
}
// The folder references are not cleared by a failed opening or a closing; EstBaseSonInitialisee
// tells whether a base is in use.
int32_t GetDossierBaseSon(void) { return sBase.dossierBase; }
int32_t GetDossierCacheBase(void) { return sBase.dossierCache; }
Boolean GetTableRemplacementsPresente(void) { return sBase.remplacements; }
