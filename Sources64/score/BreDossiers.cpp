// The folder table; see the header. Each folder is kept as a reference
// number of the toolbox's folder table, whose path ends with "/".
#include "BreDossiers.h"

#include "BaseSon.h"
#include "BreRapports.h"
#include "Diagnostics.h"
#include "Folders.h"
#include "Paths.h"
#include "WindowSettings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

// Finds, makes and registers the folders the program works in, and makes one of them current on
// request. sDossiers maps a folder number to its reference, and InitDossiers fills it in a fixed
// order: installation, settings, then the user's documents, whose settings folders copy subfolders
// of the installation. When start-up has not run, the getters locate the installation, the
// settings or the user's tree on first need. New folders are made in the current folder, so that
// work runs between PushPath and PopPath, while the FixeDossier functions leave the current folder
// changed for the caller.
char gPathUser[kTaillePathUser];

// A reference of 0 means the folder is unknown or missing.
static int32_t sDossiers[kNbDossiers];
// Whether a required installation folder was really found (R stands in for
// a missing one).
static Boolean sTrouve[kNbDossiers];
// Empty until the installation is located, and otherwise ending with "/"; GetDossierInstallation
// takes emptiness as the sign to search.
static char sRacine[kTeloMaxFolderPath + 1];
static char sReglages[kTeloMaxFolderPath + 1];
// Filled by whichever comes first, the search for the settings folder or the reading or writing of
// the PathUser file.
static char sPreferencesSysteme[kTeloMaxFolderPath + 1];
// Whether the user's documents tree was located (by the start-up, or on the
// first question about one of its folders).
static Boolean sUtilisateurLocalise;
// -1 until the question is first asked or FixeCleUSB answers it, then 0 or 1.
static int16_t sSurCleUSB = -1;
static char sVolumeUSB[kTaillePathUser];

static const char kNomZelvor[] = "Zelvor";
static const char kNomAncienZelvor[] = "SonaPref";
static const char kNomPathUser[] = "PathUser.cfg";
static const char kNomDocuments[] = "Zelvor Documents";

struct DossierInstallation {
    int16_t dossier;
    const char *nom;
};
static const DossierInstallation kRequis[] = {
    {kDosData, "Data/"},     {kDosFonts, "Fonts/"},   {kDosRsrc, "Rsrc/"},
    {kDosREDedor, "REDedor/"}, {kDosModelesInstall, "Models/"}, {kDosPorteesInstall, "Staves/"},
};
static const DossierInstallation kOptionnels[] = {
    {kDosEngraver, "Engraver/"},   {kDosNecksInstall, "Necks/"},    {kDosIcones, "Icons/"},
    {kDosCurseurs, "Crsr/"},       {kDosGraph, "Graph/"},           {kDosFXs, "FXs/"},
    {kDosOrgues, "Organs/"},       {kDosAccordeons, "Accordions/"}, {kDosAccords, "Chords/"},
    {kDosPalettes, "Palettes/"},   {kDosDrumBank, "Drum Bank/"},    {kDosClaviers, "Keyboards/"},
    {kDosMidiMap, "MidiMap/"},     {kDosPatternBank, "Pattern Bank/"}, {kDosModes, "Modes/"},
    {kDosLanguesVoix, "Cantolin/Languages/"}, {kDosDataVoix, "Cantolin/Data/"},
};

// Z/"Settings"/: a plain folder, or the folder tree of an installation
// folder of the same role.
struct DossierReglageUtilisateur {
    int16_t dossier;
    const char *nom;
    // An index into sDossiers and sTrouve, or -1 for a plain folder with nothing to copy.
    int16_t modele;
};
static const DossierReglageUtilisateur kReglagesUtilisateur[] = {
    {kDosAccordeonsUtilisateur, "Accordions", -1},
    {kDosFontsUtilisateur, "Fonts", -1},
    {kDosAccordsUtilisateur, "Chords", -1},
    {kDosHistorique, "History", -1},
    {kDosEngraverUtilisateur, "Engraver", -1},
    {kDosMidiMapUtilisateur, "MidiMap", -1},
    {kDosModesUtilisateur, "Modes", -1},
    {kDosFXsUtilisateur, "FXs", kDosFXs},
    {kDosClaviersUtilisateur, "Keyboards", -1},
    {kDosNecks, "Necks", -1},
    {kDosModelesUtilisateur, "Models", kDosModelesInstall},
    {kDosPorteesUtilisateur, "Staves", kDosPorteesInstall},
    {kDosPatternBankUtilisateur, "Pattern Bank", kDosPatternBank},
    {kDosOrguesUtilisateur, "Organs", -1},
    {kDosPalettesUtilisateur, "Palettes", -1},
    {kDosDrumBankUtilisateur, "Drum Bank", kDosDrumBank},
    {kDosVoixUtilisateur, "Voices", kDosVoix},
    {kDosReglesUtilisateur, "Rules", -1},
    {kDosInstrumentsUtilisateur, "Instruments", -1},
    {kDosExtraUtilisateur, "Extra", -1},
};

// ---------------------------------------------------------------------------
// Paths

static Boolean Joint(char *chemin, size_t taille, const char *dossier, const char *nom)
{
    // Adds a "/" only where one is lacking: "/a" and "/a/" both join with "b" as "/a/b". An empty
    // nom just closes the path, so "/a" gives "/a/".
    const size_t n = strlen(dossier);
    const char *barre = n > 0 && dossier[n - 1] != '/' ? "/" : "";
    // snprintf returns the length it wanted, so a value equal to taille already means a cut path.
    // Callers must drop the path when this is false.
    return (size_t)snprintf(chemin, taille, "%s%s%s", dossier, barre, nom) < taille;
}

// The path with a trailing "/", registered: its reference number, 0 when
// it is no folder.
static int32_t RefChemin(const char *chemin)
{
    char c[kTeloMaxFolderPath + 2];
    // A path that is too long once closed with "/" is treated like a folder that does not exist.
    if (!Joint(c, sizeof c, chemin, "") || strlen(c) > kTeloMaxFolderPath || !DossierExiste(c))
        return 0;
    if (c[strlen(c) - 1] != '/')
        strcat(c, "/");
    return RegisterFolderPath(c);
}

// chemin must hold kTeloMaxFolderPath + 1 bytes. An empty answer counts as a failure, so on
// success there is at least one character.
static Boolean CheminCourant(char *chemin)
{
    chemin[0] = 0;
    return TeloGetCurrentDir(chemin, kTeloMaxFolderPath + 1) != nullptr && chemin[0];
}

int32_t GetRefDossier(int16_t dossier)
{
    if (dossier < 0 || dossier >= kNbDossiers)
        return 0;
    // A process that skipped the start-up's location (a tool, the test of
    // one module) finds the user's tree when it first needs one of it.
    if (dossier >= kDosDocuments && dossier <= kDosExtraUtilisateur && !sUtilisateurLocalise) {
        // The installation comes first because LitPathUser copies folder trees from it. The range
        // test above relies on the user's folders being numbered together, from kDosDocuments to
        // kDosExtraUtilisateur.
        GetDossierInstallation();
        LitPathUser();
    }
    return sDossiers[dossier];
}

// Returns false for an unknown folder or a buffer that is too small; chemin may then be untouched
// or cut, so it must not be used.
Boolean GetCheminDossier(int16_t dossier, char *chemin, size_t taille)
{
    const int32_t ref = GetRefDossier(dossier);
    const char *p = ref ? TeloFindPathNameFromID(ref) : nullptr;
    return p && Joint(chemin, taille, p, "");
}

OSErr FixeDossier(int16_t dossier) { return FixeVolPath(kTeloVolume, GetRefDossier(dossier)); }

// trouve is kept apart from ref because a missing required folder is recorded with the root's
// reference, which is not 0.
static void Enregistre(int16_t dossier, int32_t ref, Boolean trouve)
{
    sDossiers[dossier] = ref;
    sTrouve[dossier] = trouve;
}

// ---------------------------------------------------------------------------
// The installation

static Boolean EstRacine(const char *dossier)
{
    char wtelo[kTeloMaxFolderPath + 16], fonts[kTeloMaxFolderPath + 16];
    return Joint(wtelo, sizeof wtelo, dossier, "Wtelo/") && Joint(fonts, sizeof fonts, dossier, "Fonts/") &&
           DossierExiste(wtelo) && DossierExiste(fonts);
}

// The folders of R; missing required ones reported when asked.
static void LocaliseInstallation(char *message, Boolean signale)
{
    const int32_t racine = RefChemin(sRacine);
    Enregistre(kDosRacine, racine, racine != 0);
    for (const DossierInstallation &d : kRequis) {
        char chemin[kTeloMaxFolderPath + 32];
        const int32_t ref = Joint(chemin, sizeof chemin, sRacine, d.nom) ? RefChemin(chemin) : 0;
        // message must hold 256 bytes. Each missing folder overwrites it, so it ends up naming the
        // last one, while TeloErreur is called for each.
        if (ref == 0 && signale) {
            if (message)
                snprintf(message, 256, "Can't find folder '%s', please reinstall the application.", d.nom);
            TeloErreur("Can't find folder '%s', please check the application has all accesses right.", d.nom);
        }
        // With R standing in, making a missing required folder current lands in R. sTrouve stays
        // false, for the callers that must tell the two apart.
        Enregistre(d.dossier, ref ? ref : racine, ref != 0);
    }
    // A missing optional folder has no reference: making it current leaves
    // the current folder as it is.
    for (const DossierInstallation &d : kOptionnels) {
        char chemin[kTeloMaxFolderPath + 32];
        const int32_t ref = Joint(chemin, sizeof chemin, sRacine, d.nom) ? RefChemin(chemin) : 0;
        Enregistre(d.dossier, ref, ref != 0);
    }
    char chemin[kTeloMaxFolderPath + 32];
    // The voices fall back to R like a required folder, but their absence is not reported.
    const int32_t voix = Joint(chemin, sizeof chemin, sRacine, "Cantolin/Voices/") ? RefChemin(chemin) : 0;
    Enregistre(kDosVoix, voix ? voix : racine, voix != 0);
    const int32_t docs = Joint(chemin, sizeof chemin, sRacine, "docs/") ? RefChemin(chemin) : 0;
    Enregistre(kDosDocs, docs, docs != 0);
}

static void FixeRacine(const char *chemin)
{
    // A null, empty or overlong path leaves sRacine empty, which is the state of an installation
    // not yet located, so the next GetDossierInstallation searches again.
    if (!Joint(sRacine, sizeof sRacine, chemin ? chemin : "", "") || strlen(sRacine) >= kTeloMaxFolderPath)
        sRacine[0] = 0;
    else if (sRacine[0] && sRacine[strlen(sRacine) - 1] != '/')
        strcat(sRacine, "/");
}

// R: the application folder when it holds "Wtelo/" and "Fonts/", else the
// shared data folder of the application's name; the application folder
// when neither is there.
static void ChoisitRacine(const char *application, Boolean signale)
{
    if (EstRacine(application)) {
        FixeRacine(application);
        return;
    }
    char partage[kTeloMaxFolderPath + 1];
    snprintf(partage, sizeof partage, "/usr/share/%.64s/", LMGetCurApName());
    if (DossierExiste(partage)) {
        FixeRacine(partage);
        return;
    }
    // Only start-up reports this; the search on first need passes false and stays silent.
    if (signale)
        RapportIncoherence("Impossible to find %s settings in %s", LMGetCurApName(), partage);
    FixeRacine(application);
}

static void DossierExecutable(char *chemin)
{
    chemin[0] = 0;
    char exe[1100] = "";
    // An unknown or overlong path leaves chemin empty, and GetDossierInstallation then gives up
    // the search.
    if (TeloGetApplicationExePath(exe) && exe[0] && strlen(exe) < kTeloMaxFolderPath)
        memcpy(chemin, exe, strlen(exe) + 1);
}

// Searches only while sRacine is empty, so later calls cost nothing. The result is the static
// buffer itself, "" when nothing was located.
const char *GetDossierInstallation(void)
{
    if (!sRacine[0]) {
        char application[kTeloMaxFolderPath + 1];
        DossierExecutable(application);
        if (application[0]) {
            ChoisitRacine(application, false);
            LocaliseInstallation(nullptr, false);
        }
    }
    return sRacine;
}

// Registers the installation folders again under the new root. Settings folders already copied
// from the former one are not redone.
void FixeDossierInstallation(const char *chemin)
{
    FixeRacine(chemin);
    if (sRacine[0])
        LocaliseInstallation(nullptr, false);
}

// ---------------------------------------------------------------------------
// The settings folder

static Boolean CheminDossierSysteme(OSType genre, char *chemin, int32_t *ref)
{
    // The user's own domain is tried before the system disk. The first that gives both a reference
    // and a path wins, and ref may be null when only the path matters.
    static const int16_t kDomaines[] = {kUserDomain, kOnSystemDisk};
    for (int16_t domaine : kDomaines) {
        int16_t volume = 0;
        int32_t r = 0;
        if (FindFolder(domaine, genre, true, &volume, &r) == noErr && r && TeloGetNomChemin(r, chemin)) {
            if (ref)
                *ref = r;
            return true;
        }
    }
    return false;
}

// The two failures are kept apart for the message at start-up; GetDossierReglages turns both into
// null.
enum { kReglagesTrouves, kPasDePreferences, kZelvorImpossible };

// S = the preferences folder's "Zelvor/": an older "SonaPref/" alone takes
// that name; neither makes a new one, readable by this user only.
static int16_t LocaliseReglages(void)
{
    if (sReglages[0])
        return kReglagesTrouves;
    if (!CheminDossierSysteme(TELO_FOURCC('p', 'r', 'e', 'f'), sPreferencesSysteme, nullptr))
        return kPasDePreferences;
    char zelvor[kTeloMaxFolderPath + 16], ancien[kTeloMaxFolderPath + 16];
    if (!Joint(zelvor, sizeof zelvor, sPreferencesSysteme, kNomZelvor) ||
        !Joint(ancien, sizeof ancien, sPreferencesSysteme, kNomAncienZelvor))
        return kZelvorImpossible;
    if (!DossierExiste(zelvor)) {
        // Renaming carries the older settings over, which making an empty folder beside them would
        // not.
        if (DossierExiste(ancien))
            rename(ancien, zelvor);
        else
            mkdir(zelvor, 0700);
    }
    // The disk is looked at again instead of relying on what rename or mkdir returned: if the
    // renaming failed, the older folder still serves under its own name.
    const char *retenu = DossierExiste(zelvor) ? zelvor : DossierExiste(ancien) ? ancien : nullptr;
    // The 1 is for the "/" added below; the strict bound keeps room for the terminator too.
    if (!retenu || strlen(retenu) + 1 >= sizeof sReglages)
        return kZelvorImpossible;
    memcpy(sReglages, retenu, strlen(retenu) + 1);
    strcat(sReglages, "/");
    return kReglagesTrouves;
}

const char *GetDossierReglages(void)
{
    return LocaliseReglages() == kReglagesTrouves ? sReglages : nullptr;
}

// ---------------------------------------------------------------------------
// Making folders

OSErr CreeDossier(const char *nom, int32_t *ref, Boolean *cree)
{
    // nom is taken relative to the current folder. A folder already there is a success with cree
    // left false, so callers can repeat this at each start. ref can still be 0 after noErr, when
    // RefChemin refuses the path, which is why callers test it.
    if (cree)
        *cree = false;
    char courant[kTeloMaxFolderPath + 1], chemin[kTeloMaxFolderPath + 300];
    if (!nom || !nom[0] || !CheminCourant(courant) || !Joint(chemin, sizeof chemin, courant, nom)) {
        TeloErreur("Can't create folder '%s'", nom ? nom : "");
        return paramErr;
    }
    if (!DossierExiste(chemin)) {
        if (mkdir(chemin, 0777) != 0) {
            TeloErreur("Can't create folder '%s'", nom);
            return (OSErr)ioErr;
        }
        if (cree)
            *cree = true;
    }
    if (ref)
        *ref = RefChemin(chemin);
    return noErr;
}

// The caller's current folder is restored whether or not the path could be made. Every failure, a
// null or empty path included, gives the same code.
OSErr CreeCheminComplet(const char *chemin)
{
    PushPath("BreDossiers");
    const Boolean ok = chemin && chemin[0] && TeloRecursiveMkDir(chemin);
    PopPath("BreDossiers");
    return ok ? (OSErr)noErr : (OSErr)-37;
}

// The folder tree of `source` below `dest` (both paths); the first error
// stops the walk.
static OSErr CopieSousDossiers(const char *source, const char *dest, int profondeur)
{
    // stat follows links, so a link back to a parent folder would recurse without end. Folders
    // below this depth are left out without an error.
    if (profondeur > 32)
        return noErr;
    DIR *d = opendir(source);
    // A source that cannot be opened counts as having no subfolders.
    if (!d)
        return noErr;
    OSErr err = noErr;
    while (struct dirent *e = readdir(d)) {
        if (!strcmp(e->d_name, ".") || !strcmp(e->d_name, ".."))
            continue;
        char s[kTeloMaxFolderPath + 300], c[kTeloMaxFolderPath + 300];
        if (!Joint(s, sizeof s, source, e->d_name) || !Joint(c, sizeof c, dest, e->d_name))
            continue;
        struct stat st;
        // Only folders are reproduced; files in the source are passed over.
        if (stat(s, &st) != 0 || !S_ISDIR(st.st_mode))
            continue;
        // A folder already there is kept and still walked, so a later run adds just what is
        // missing.
        if (!DossierExiste(c) && mkdir(c, 0777) != 0) {
            TeloErreur("Can't create folder '%s'", e->d_name);
            err = ioErr;
            // Leaves by break, not return, so that closedir still runs.
            break;
        }
        if ((err = CopieSousDossiers(s, c, profondeur + 1)) != noErr)
            break;
    }
    closedir(d);
    return err;
}

OSErr CopieArborescence(int32_t source, const char *nom, int32_t *ref)
{
    if (source == 0)
        return -1;
    int32_t cree = 0;
    OSErr err = CreeDossier(nom, &cree, nullptr);
    if (err != noErr)
        return err;
    // Written only when the caller brings 0, so ref must be initialised before the call; another
    // value is kept.
    if (ref && *ref == 0)
        *ref = cree;
    const char *s = TeloFindPathNameFromID(source);
    const char *d = TeloFindPathNameFromID(cree);
    return s && d ? CopieSousDossiers(s, d, 0) : (OSErr)noErr;
}

// ---------------------------------------------------------------------------
// The user's documents tree

// `nom` made in the current folder (or found) and recorded.
static void CreeEtEnregistre(int16_t dossier, const char *nom)
{
    int32_t ref = 0;
    CreeDossier(nom, &ref, nullptr);
    Enregistre(dossier, ref, ref != 0);
}

// parent must already be registered, since CreeDossier works in the current folder and FixeDossier
// finds it through sDossiers.
static void CreeDans(int16_t parent, const DossierInstallation *enfants, size_t n)
{
    PushPath("BreDossiers");
    FixeDossier(parent);
    for (size_t i = 0; i < n; i++)
        CreeEtEnregistre(enfants[i].dossier, enfants[i].nom);
    PopPath("BreDossiers");
}

// A missing file or preferences folder leaves gPathUser empty, which LitPathUser takes as no
// folder chosen. Clearing it first keeps a short file from leaving the end of an earlier path
// behind.
static void LitFichierPathUser(void)
{
    memset(gPathUser, 0, sizeof gPathUser);
    char chemin[kTeloMaxFolderPath + 32];
    if (!sPreferencesSysteme[0] && !CheminDossierSysteme(TELO_FOURCC('p', 'r', 'e', 'f'), sPreferencesSysteme, nullptr))
        return;
    if (!Joint(chemin, sizeof chemin, sPreferencesSysteme, kNomPathUser))
        return;
    FILE *f = fopen(chemin, "rb");
    if (!f)
        return;
    // The last byte stays the terminator, whatever the file holds.
    const size_t lu = fread(gPathUser, 1, sizeof gPathUser - 1, f);
    gPathUser[lu] = 0;
    fclose(f);
}

void LitPathUser(void)
{
    // Set before anything else because the FixeDossier calls below go through GetRefDossier, which
    // would otherwise start this function again.
    sUtilisateurLocalise = true;
    PushPath("BreDossiers");
    LitFichierPathUser();
    int32_t documents = 0;
    // The chosen path is made current and read back, so the reference is for the folder actually
    // reached. If that fails, the system's documents folder is used and gPathUser keeps its text.
    if (gPathUser[0] && FixeChemin(0, gPathUser) == noErr) {
        char courant[kTeloMaxFolderPath + 1];
        if (CheminCourant(courant))
            documents = RefChemin(courant);
    }
    if (documents == 0) {
        char chemin[kTeloMaxFolderPath + 1];
        CheminDossierSysteme(TELO_FOURCC('d', 'o', 'c', 's'), chemin, &documents);
    }
    Enregistre(kDosDocuments, documents, documents != 0);
    // Must come before CreeDossier, which makes the documents tree in the current folder.
    FixeVolPath(kTeloVolume, documents);

    int32_t z = 0;
    if (CreeDossier(kNomDocuments, &z, nullptr) != noErr)
        TeloErreur("Important error : can't create folder '%s'", kNomDocuments);
    Enregistre(kDosZelvorDocuments, z, z != 0);

    static const DossierInstallation kZ[] = {{kDosMusique, "Music"}, {kDosIconesUtilisateur, "Icons"},
                                            {kDosSons, "Sounds"}, {kDosExport, "Export"},
                                            {kDosReglagesUtilisateur, "Settings"}};
    static const DossierInstallation kExport[] = {{kDosExportGraphique, "Graphics Export"},
                                                  {kDosExportMusique, "Music Export"},
                                                  {kDosParoles, "Lyrics"}};
    // The order matters: the first call registers kDosExport, the parent of the second, and also
    // the "Settings" folder filled after it.
    CreeDans(kDosZelvorDocuments, kZ, sizeof kZ / sizeof kZ[0]);
    CreeDans(kDosExport, kExport, sizeof kExport / sizeof kExport[0]);

    PushPath("BreDossiers");
    FixeDossier(kDosReglagesUtilisateur);
    for (const DossierReglageUtilisateur &r : kReglagesUtilisateur) {
        // Starts at 0 for each folder, because CopieArborescence fills in only a zero reference.
        int32_t ref = 0;
        // sTrouve is tested because a missing required folder holds the reference of R. Without
        // the test, a missing "Models/" would copy the folder tree of the whole installation into
        // the user's "Models"; with it, a plain folder is made.
        const int32_t modele = r.modele >= 0 && sTrouve[r.modele] ? sDossiers[r.modele] : 0;
        if (modele)
            CopieArborescence(modele, r.nom, &ref);
        else
            CreeDossier(r.nom, &ref, nullptr);
        Enregistre(r.dossier, ref, ref != 0);
    }
    // Closes the PushPath made for the settings; the next one closes that of the function's start
    // and gives the caller its folder back.
    PopPath("BreDossiers");
    PopPath("BreDossiers");
}

OSErr EcritPathUser(void)
{
    char chemin[kTeloMaxFolderPath + 32];
    if (!sPreferencesSysteme[0] && !CheminDossierSysteme(TELO_FOURCC('p', 'r', 'e', 'f'), sPreferencesSysteme, nullptr))
        return fnfErr;
    if (!Joint(chemin, sizeof chemin, sPreferencesSysteme, kNomPathUser))
        return paramErr;
    gPathUser[sizeof gPathUser - 1] = 0;
    // An empty choice is stored as the absence of the file, so a file that was never there is a
    // success too.
    if (!gPathUser[0])
        return unlink(chemin) == 0 || errno == ENOENT ? (OSErr)noErr : (OSErr)ioErr;
    // Written beside the real file and renamed over it, so a failed write leaves the former choice
    // readable.
    char temp[sizeof chemin + 8];
    snprintf(temp, sizeof temp, "%s.tmp", chemin);
    FILE *f = fopen(temp, "wb");
    if (!f)
        return ioErr;
    // The whole fixed-size buffer is written, not just the text; reading stops at the first zero
    // byte.
    const bool ok = fwrite(gPathUser, 1, sizeof gPathUser, f) == sizeof gPathUser;
    // fclose comes first in the test so that the file is closed even after a failed write; rename
    // is reached only when both went well.
    if (fclose(f) != 0 || !ok || rename(temp, chemin) != 0) {
        remove(temp);
        return ioErr;
    }
    return noErr;
}

// ---------------------------------------------------------------------------
// Start-up

void InitDossiers(char *message)
{
    if (message)
        message[0] = 0;
    char application[kTeloMaxFolderPath + 1];
    // The current folder is taken as the application's, so this has to run before anything else
    // changes it. The executable's path is used only when there is no current folder.
    if (!CheminCourant(application))
        DossierExecutable(application);
    Enregistre(kDosApplication, RefChemin(application), true);
    ChoisitRacine(application, true);
    // Has to precede LitPathUser, which reads the references and sTrouve values set here.
    LocaliseInstallation(message, true);

    switch (LocaliseReglages()) {
    case kPasDePreferences:
        TeloErreur("Impossible to initialize preference folder, application cannot be launched");
        exit(1);
    case kZelvorImpossible:
        RapportIncoherence("Impossible to create preference folder");
        exit(1);
    default:
        break;
    }
    const int32_t reglages = RefChemin(sReglages);
    // Settings and preferences are two numbers for the same folder.
    Enregistre(kDosReglages, reglages, true);
    Enregistre(kDosPreferences, reglages, true);

    InitCheminDigitUser();
    LitPathUser();

    char z[kTeloMaxFolderPath + 1], chemin[kTeloMaxFolderPath + 32];
    if (GetCheminDossier(kDosZelvorDocuments, z, sizeof z)) {
        // The demos are only looked for, under two names in turn, and never made; "Video" below is
        // made when missing.
        int32_t demos = Joint(chemin, sizeof chemin, z, "Demos/") ? RefChemin(chemin) : 0;
        if (!demos && Joint(chemin, sizeof chemin, z, "A few Demos/"))
            demos = RefChemin(chemin);
        Enregistre(kDosDemos, demos, demos != 0);
        PushPath("BreDossiers");
        FixeDossier(kDosZelvorDocuments);
        CreeEtEnregistre(kDosVideo, "Video");
        PopPath("BreDossiers");
    }
    // Start-up moves the current folder about, so it ends by making the application's current.
    FixeDossierApplication();
}

// ---------------------------------------------------------------------------
// The operations

void FixeDossierApplication(void)
{
    // Without start-up there is no application reference, and the installation folder stands in.
    // If that is unknown too, the current folder stays as it is.
    if (sDossiers[kDosApplication]) {
        FixeVolPath(kTeloVolume, sDossiers[kDosApplication]);
        return;
    }
    const char *racine = GetDossierInstallation();
    if (racine[0])
        FixeChemin(0, racine);
}

// The first call is made for its effect: it fills sDossiers when start-up has not run. Its result
// is not needed.
static OSErr FixeInstallation(int16_t dossier)
{
    GetDossierInstallation();
    return FixeDossier(dossier);
}

OSErr FixeDossierData(void) { return FixeInstallation(kDosData); }
OSErr FixeDossierFonts(void) { return FixeInstallation(kDosFonts); }
OSErr FixeDossierRsrc(void) { return FixeInstallation(kDosRsrc); }
// Unlike the other required folders, a missing one gives an error here instead of making R
// current.
OSErr FixeDossierREDedor(void)
{
    GetDossierInstallation();
    return sTrouve[kDosREDedor] ? FixeDossier(kDosREDedor) : (OSErr)kTeloBadFolderErr;
}
OSErr FixeDossierModelesInstall(void) { return FixeInstallation(kDosModelesInstall); }
OSErr FixeDossierPorteesInstall(void) { return FixeInstallation(kDosPorteesInstall); }
OSErr FixeDossierNecksInstall(void) { return FixeInstallation(kDosNecksInstall); }
OSErr FixeDossierIcones(void) { return FixeInstallation(kDosIcones); }
OSErr FixeDossierCurseurs(void) { return FixeInstallation(kDosCurseurs); }
OSErr FixeDossierGraph(void) { return FixeInstallation(kDosGraph); }
OSErr FixeDossierFXs(void) { return FixeInstallation(kDosFXs); }
OSErr FixeDossierAccordeons(void) { return FixeInstallation(kDosAccordeons); }
OSErr FixeDossierAccords(void) { return FixeInstallation(kDosAccords); }
OSErr FixeDossierPalettes(void) { return FixeInstallation(kDosPalettes); }
OSErr FixeDossierDrumBank(void) { return FixeInstallation(kDosDrumBank); }
OSErr FixeDossierClaviers(void) { return FixeInstallation(kDosClaviers); }
OSErr FixeDossierMidiMap(void) { return FixeInstallation(kDosMidiMap); }
OSErr FixeDossierPatternBank(void) { return FixeInstallation(kDosPatternBank); }
OSErr FixeDossierVoix(void) { return FixeInstallation(kDosVoix); }
OSErr FixeDossierLanguesVoix(void) { return FixeInstallation(kDosLanguesVoix); }
OSErr FixeDossierDataVoix(void) { return FixeInstallation(kDosDataVoix); }
OSErr FixeDossierDocs(void) { return FixeInstallation(kDosDocs); }

// Goes by path, not by sDossiers, so it works before InitDossiers has registered the settings
// folder.
static OSErr FixeReglages(void)
{
    const char *s = GetDossierReglages();
    return s ? FixeChemin(0, s) : (OSErr)fnfErr;
}
OSErr FixeDossierReglages(void) { return FixeReglages(); }
OSErr FixeDossierPreferences(void) { return FixeReglages(); }

OSErr FixeDossierTemporaire(void)
{
    // Looked up on first use. A failed search leaves 0, so the next call tries again.
    if (!sDossiers[kDosTemporaire]) {
        char chemin[kTeloMaxFolderPath + 1];
        int32_t ref = 0;
        if (CheminDossierSysteme(TELO_FOURCC('t', 'e', 'm', 'p'), chemin, &ref))
            sDossiers[kDosTemporaire] = ref;
    }
    return FixeDossier(kDosTemporaire);
}

OSErr FixeDossierBaseSonUtilisateur(void) { return FixeDossier(kDosBaseSonUtilisateur); }
// The reference comes from the caller; 0 records the folder as not found.
void SetDossierBaseSonUtilisateur(int32_t ref) { Enregistre(kDosBaseSonUtilisateur, ref, ref != 0); }
OSErr FixeDossierIconesUtilisateur(void) { return FixeDossier(kDosIconesUtilisateur); }
OSErr FixeDossierSons(void) { return FixeDossier(kDosSons); }
OSErr FixeDossierFontsUtilisateur(void) { return FixeDossier(kDosFontsUtilisateur); }
OSErr FixeDossierHistorique(void) { return FixeDossier(kDosHistorique); }
OSErr FixeDossierNecks(void) { return FixeDossier(kDosNecks); }
OSErr FixeDossierPatternBankUtilisateur(void) { return FixeDossier(kDosPatternBankUtilisateur); }
OSErr FixeDossierDemos(void) { return FixeDossier(kDosDemos); }
OSErr FixeDossierVideo(void) { return FixeDossier(kDosVideo); }

// The documents tree, made on first need when start-up has not run (tools
// and tests that ask for a user folder).
static Boolean CheminUtilisateur(int16_t dossier, char *chemin, size_t taille)
{
    // Tests the reference and not sUtilisateurLocalise, so a documents tree that could not be made
    // is tried again at each call.
    if (!sDossiers[kDosZelvorDocuments])
        LitPathUser();
    return GetCheminDossier(dossier, chemin, taille);
}

Boolean GetCheminDossierMidiMap(uint8_t genre, char *chemin, size_t taille)
{
    if (!chemin || taille == 0)
        return false;
    chemin[0] = 0;
    // Genre 0 is the installation's folder, built from R without checking that it exists; any
    // other value is the user's.
    if (genre == 0) {
        const char *racine = GetDossierInstallation();
        return racine[0] && Joint(chemin, taille, racine, "MidiMap/");
    }
    return CheminUtilisateur(kDosMidiMapUtilisateur, chemin, taille);
}

void GetDossierIconesUtilisateur(char *chemin, size_t taille)
{
    if (chemin && taille && !CheminUtilisateur(kDosIconesUtilisateur, chemin, taille))
        chemin[0] = 0;
}

// ---------------------------------------------------------------------------
// Removable drive

void FixeCleUSB(Boolean surCle, const char *volume)
{
    // Settles the answer in advance, so EstSurCleUSB no longer asks the system. A null volume is
    // kept as "", which makes AnonymisePathForUSBDevice leave paths alone.
    sSurCleUSB = surCle ? 1 : 0;
    snprintf(sVolumeUSB, sizeof sVolumeUSB, "%s", volume ? volume : "");
}

Boolean EstSurCleUSB(void)
{
    // Asked once and remembered. A volume name too long for the buffer is not kept.
    if (sSurCleUSB < 0) {
        sSurCleUSB = TeloIsOnUSBKey() ? 1 : 0;
        char volume[kTeloMaxFolderPath + 1] = "";
        if (sSurCleUSB && GetCurVolName(volume) && strlen(volume) < sizeof sVolumeUSB)
            memcpy(sVolumeUSB, volume, strlen(volume) + 1);
    }
    return sSurCleUSB == 1;
}

void AnonymisePathForUSBDevice(char *chemin)
{
    if (!chemin || !EstSurCleUSB())
        return;
    printf("AnonymisePathForUSBDevice [%s] USBVolName=[%s]\n", chemin, sVolumeUSB);
    const size_t n = strlen(sVolumeUSB);
    if (n == 0 || strncmp(chemin, sVolumeUSB, n) != 0)
        return;
    char resultat[kTaillePathUser];
    // Puts the marker "%s" in place of the volume: on "/media/KEY", "/media/KEY/a" becomes "%s/a".
    // The result is copied back over chemin, which needs room for kTaillePathUser bytes.
    snprintf(resultat, sizeof resultat, "%%s%s", chemin + n);
    strcpy(chemin, resultat);
}

// The stored form's "%s" is replaced as text: a path is never a format.
void ConvertPathToCurrentUSBDevice(char *chemin)
{
    if (!chemin || !EstSurCleUSB())
        return;
    printf("ConvertPathToCurrentUSBDevice [%s] USBVolName=[%s]\n", chemin, sVolumeUSB);
    const char *marque = strstr(chemin, "%s");
    if (!marque)
        return;
    char resultat[kTaillePathUser];
    // The number of characters before the marker, 0 for "%s/a"; marque + 2 then skips the marker,
    // so a volume "/media/B" gives "/media/B/a". Only the first marker is replaced.
    const int avant = (int)(marque - chemin);
    // A result that does not fit is dropped and chemin keeps its stored form. Otherwise it is
    // copied back, so chemin needs room for kTaillePathUser bytes here too.
    if ((size_t)snprintf(resultat, sizeof resultat, "%.*s%s%s", avant, chemin, sVolumeUSB, marque + 2) >=
        sizeof resultat)
        return;
    strcpy(chemin, resultat);
}

// ---------------------------------------------------------------------------

Boolean EstDansDossierModeles(void)
{
    char modeles[kTeloMaxFolderPath + 1], courant[kTeloMaxFolderPath + 1];
    if (!GetCheminDossier(kDosModelesUtilisateur, modeles, sizeof modeles) || !CheminCourant(courant))
        return false;
    // modeles ends with "/", so the current folder needs one as well: "Models" itself then
    // matches, its subfolders match by their beginning, and a neighbour such as "Models2" does
    // not. Case is ignored.
    if (courant[strlen(courant) - 1] != '/' && strlen(courant) + 1 < sizeof courant)
        strcat(courant, "/");
    return strncasecmp(courant, modeles, strlen(modeles)) == 0;
}
