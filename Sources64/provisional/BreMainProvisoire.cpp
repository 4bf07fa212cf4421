// Weak stand-ins for what the start-up needs of modules not yet written;
// see the header. The language kit part is real enough to refuse a missing
// kit: the kit files are found in the installation's Rsrc folder as the
// application file's 'STR#' list of each language names them.
#include "BreMainProvisoire.h"

#include "BaseSon.h"
#include "BreAlertes.h"
#include "BreFiles.h"
#include "BreMain.h"
#include "ConfigAvanceeMidi.h"
#include "ConfigMateriel.h"
#include "ConfigNumerique.h"
#include "Alerts.h"
#include "Dialogs.h"
#include "EventWait.h"
#include "Events.h"
#include "Memory.h"
#include "Menus.h"
#include "MenuTrackingProvisional.h"
#include "ReglagesProvisoire.h"
#include "Resources.h"
#include "StringResources.h"
#include "TimeManager.h"
#include "WinterSysTimer.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <unistd.h>

#define PROVISOIRE __attribute__((weak))

static const int16_t kBarreMenus = 129;
static const int16_t kNbLangues = 9;
static const int16_t kLangueAnglais = 1;
// Langue.cfg: big-endian format mark then the language number.
static const uint16_t kMarqueLangueCfg = 258;
// Entries of a language's 'STR#' list.
enum { kEntreeChaines = 1, kEntreePrincipal = 3, kEntreeMessageErreur = 6, kEntreeTiers = 8 };
// A missing third file is alerted at most once in this many ticks.
static const uint32_t kDelaiAlerteKit = 1200;
static const ResType kRver = TELO_FOURCC('R', 'v', 'e', 'r');

static int16_t sFichierApplication;
static int16_t sFichierKit, sFichierTiers, sFichierChaines;
static uint32_t sProchaineAlerteKit;

PROVISOIRE void InitDossiers(char *message)
{
    message[0] = 0;
    if (!GetDossierReglages()) {
        strcpy(message, "The settings folder cannot be created.");
        return;
    }
    // The sound base opens from the user's sound-base folder.
    InitCheminDigitUser();
}

PROVISOIRE void FixeDossierApplication(void)
{
    const char *dossier = GetDossierInstallation();
    if (dossier[0] && chdir(dossier) != 0)
        DebugLog("chdir '%s' failed", dossier);
}

PROVISOIRE void LitSetupTheme(void) {}

// A file of the installation's resource folder, opened on top of the chain.
static int16_t OuvreRessourceInstallation(const char *nom)
{
    char chemin[PATH_MAX];
    if (!nom[0] || (size_t)snprintf(chemin, sizeof chemin, "%sRsrc/%s", GetDossierInstallation(), nom) >= sizeof chemin)
        return -1;
    if (access(chemin, R_OK) != 0)
        return -1;
    return OpenResFile(chemin);
}

static int16_t VersionFichier(int16_t fichier)
{
    const int16_t courant = CurResFile();
    UseResFile(fichier);
    Handle h = Get1Resource(kRver, 128);
    const int16_t version = h && GetHandleSize(h) >= 2 ? (int16_t)(((uint8_t)(*h)[0] << 8) | (uint8_t)(*h)[1]) : 0;
    UseResFile(courant);
    return version;
}

PROVISOIRE void OuvreFichiersRessources(void)
{
    if (sFichierApplication <= 0)
        sFichierApplication = OuvreRessourceInstallation("Tivane.rsr");
    if (sFichierApplication <= 0)
        Collapse("Can't find resource file '%sRsrc/%s'", GetDossierInstallation(), "Tivane.rsr");
}

static void EntreeKit(int16_t langue, int16_t entree, char *nom)
{
    if (!GetIndString(nom, langue, entree))
        nom[0] = 0;
}

static Boolean KitDisponible(int16_t langue)
{
    char nom[kTeloIndStringBytes];
    for (int16_t entree : {kEntreePrincipal, kEntreeChaines}) {
        EntreeKit(langue, entree, nom);
        char chemin[PATH_MAX];
        if (!nom[0] || (size_t)snprintf(chemin, sizeof chemin, "%sRsrc/%s", GetDossierInstallation(), nom) >= sizeof chemin ||
            access(chemin, R_OK) != 0)
            return false;
    }
    return true;
}

static int16_t LitLangueCfg(void)
{
    FILE *f = OuvreFichierPrefs("Langue.cfg", "rb");
    if (!f)
        return -1;
    uint8_t o[4];
    const bool lu = fread(o, 1, 4, f) == 4;
    fclose(f);
    if (!lu || ((o[0] << 8) | o[1]) != kMarqueLangueCfg)
        return -1;
    const int16_t langue = (int16_t)((o[2] << 8) | o[3]);
    return langue >= 0 && langue < kNbLangues ? langue : -1;
}

PROVISOIRE void EcritLangueCfg(void)
{
    const int16_t langue = GetLangueInterface();
    const uint8_t o[4] = {(uint8_t)(kMarqueLangueCfg >> 8), (uint8_t)kMarqueLangueCfg, (uint8_t)((uint16_t)langue >> 8),
                          (uint8_t)langue};
    FILE *f = OuvreFichierPrefs("Langue.cfg", "wb");
    if (!f)
        return;
    fwrite(o, 1, 4, f);
    fclose(f);
}

// Without the chooser dialog: English when its kit is there, else the last
// language whose kit is.
static int16_t ChoisitLangue(void)
{
    int16_t derniere = -1;
    for (int16_t langue = 0; langue < kNbLangues; langue++)
        if (KitDisponible(langue))
            derniere = langue;
    return KitDisponible(kLangueAnglais) ? kLangueAnglais : derniere;
}

static void FermeKit(void)
{
    for (int16_t *f : {&sFichierChaines, &sFichierTiers, &sFichierKit}) {
        if (*f > 0)
            CloseResFile(*f);
        *f = 0;
    }
}

PROVISOIRE Boolean OuvreKitLangue(void)
{
    int16_t langue = GetLangueInterface();
    if (langue < 0) {
        langue = LitLangueCfg();
        if (langue < 0) {
            langue = ChoisitLangue();
            if (langue < 0)
                return false;
            SetLangueInterface(langue);
            EcritLangueCfg();
        }
        SetLangueInterface(langue);
    }
    FermeKit();
    const int16_t versionApplication = sFichierApplication > 0 ? VersionFichier(sFichierApplication) : 0;
    char nom[kTeloIndStringBytes], message[kTeloIndStringBytes];
    EntreeKit(langue, kEntreePrincipal, nom);
    sFichierKit = OuvreRessourceInstallation(nom);
    if (sFichierKit <= 0) {
        sFichierKit = 0;
        Collapse("Can't find resource file '%sRsrc/%s'", GetDossierInstallation(), nom);
        return false;
    }
    if (VersionFichier(sFichierKit) != versionApplication) {
        FermeKit();
        return false;
    }
    EntreeKit(langue, kEntreeTiers, nom);
    sFichierTiers = OuvreRessourceInstallation(nom);
    if (sFichierTiers <= 0) {
        sFichierTiers = 0;
        Collapse("Can't find resource file '%sRsrc/%s'", GetDossierInstallation(), nom);
        if ((int32_t)(TickCount() - sProchaineAlerteKit) >= 0) {
            EntreeKit(langue, kEntreeMessageErreur, message);
            ErreurGrave(nullptr, true, message);
            sProchaineAlerteKit = TickCount() + kDelaiAlerteKit;
        }
    }
    EntreeKit(langue, kEntreeChaines, nom);
    sFichierChaines = OuvreRessourceInstallation(nom);
    if (sFichierChaines <= 0)
        sFichierChaines = 0;
    else if (VersionFichier(sFichierChaines) != versionApplication) {
        FermeKit();
        return false;
    }
    TeloFixeLangue(langue);
    return true;
}

PROVISOIRE const char *FormateDate(int16_t)
{
    static char texte[128];
    const time_t t = time(nullptr);
    struct tm tm;
    localtime_r(&t, &tm);
    char date[96];
    strftime(date, sizeof date, "%A %d %B %Y", &tm);
    snprintf(texte, sizeof texte, "%s %2d:%02d:%02d", date, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return texte;
}

PROVISOIRE int32_t GetIdUtilisateurReseau(void) { return 0; }
PROVISOIRE void ChargePrintRecord(void) {}
PROVISOIRE void SauvePrintRecord(void) {}
PROVISOIRE void EcritChemins(void) {}
PROVISOIRE void EcritFichierLienUlda(void) {}
