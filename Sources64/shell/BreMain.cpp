// Start-up of the application up to the event loop, the markers of a start
// that did not finish, and the exit handler. Main thread only: the timer
// thread started by main touches none of this state.
#include "BreMain.h"
#include "EntreePasAPas.h"
#include "Controls.h"
#include "BreCaptureMidi.h"
#include "BrePrintRecord.h"
#include "Light.h"

#include "BreAlbum.h"
#include "BreArchiveAlbum.h"
#include "BreClavierEtat.h"
#include "BreAlertes.h"
#include "BreAscenseurs.h"
#include "BreChemins.h"
#include "BrePotard.h"
#include "BreDocument.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "BreLangue.h"
#include "BreLienUlda.h"
#include "BreModeVantrel.h"
#include "BreMenus.h"
#include "BrePalettes.h"
#include "BreEvenementsHautNiveau.h"
#include "BreEvenements.h"
#include "BrePreferences.h"
#include "DatesLangue.h"
#include "BreThemeSetup.h"
#include "ThemeSelect.h"
#include "BreRessources.h"
#include "CompatAccessors.h"
#include "ConfigMateriel.h"
#include "BreSecours.h"
#include "BreVerrous.h"
#include "BitmapFonts.h"
#include "EncodedStrings.h"
#include "SPOLMUSI.h"
#include "ColorCursors.h"
#include "Dialogs.h"
#include "DialogPlacement.h"
#include "ExtendedTE.h"
#include "FontEquivalence.h"
#include "Menus.h"
#include "MenuTracking.h"
#include "ThemeState.h"
#include "MouseKeys.h"
#include "Launch.h"
#include "PhysicalWindows.h"
#include "QuickDraw.h"
#include "TeloTypes.h"
#include "TimeManager.h"
#include "ToolboxInit.h"
#include "UnicodeInput.h"
#include "WindowSettings.h"
#include "Windows.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

static const char kApplicationName[] = "Tivane Companion";
static const char kLowerCaseName[] = "tivane-companion";
static const char kVersionProgramme[] = "1.0";
static const char kMarqueurCrash[] = "TivaCrsh.txt";
static const char kMarqueurDemarrage[] = "TivaStartupErr.txt";
static const char kFichierImpression[] = "TPRINT64.PRM";
static const char kFichierFontReplace[] = "FontReplace.txt";
// The sibling product's switch: a prefix test over exactly these 8 bytes.
static const char kOptionVantrel[] = "-vantrel";
static const size_t kLongueurOptionVantrel = 8;
static const int16_t kAlerteRecuperation = 129;
static const int16_t kItemReinitialise = 2;
static const int16_t kQuestionReinitialise = 501;
// The last defined model is named after the save version it was written in.
static const char kNomDernierModele[] = "LastDefinedModel";
static const long kVersionSauvegarde = 0x9960;
static const char kExtensionModele[] = ".zel";
static const int16_t kCurseurDemarrage = 7;
static const int16_t kNbLangues = 9;
static const int16_t kLangueDroiteAGauche = 8;
static const int16_t kLangueAnglais = 1;

static const char kMessagePasDeKit[] =
    "No language kit found, please reinstall the program or download it again from our web site.";
static const char kMessageKitPerdu[] = "Previous language kit not found, locating valid language kit.";

// What a reset of the configuration deletes in the settings folder.
static const char *const kFichiersConfiguration[] = {
    "ALBUM.DAT",       "ACCGUIT.TMP",    "Pattern.Dat",          "Digit.cfg",           "InputDigit.cfg",
    "PostProcess.cfg", "GENERAL.CFG",    "AUTOLOAD.CFG",         "Palettes.cfg",        "BonEnreg.dat",
    "default.kbd",     "Token.cfg",      "Langue.cfg",           "chemins.cfg",         "Modeles.cfg",
    "Staves.cfg",      "Patterns.cfg",   "PredefFx.cfg",         "PredefPalettes.cfg",  "fonduserpalette.img",
    "PredefModeleBatt.cfg", "fondmixer.img", "PredefCanto.cfg",  "SoundBase.cfg",       "PathBase.cfg",
    "PathUser.cfg",    "Accordeon.def",  "Harmonica.def",        "Guitare.def"};

static int32_t sIdVantrel;

// ---------------------------------------------------------------------------
// Toolbox hooks

// A document window resized live is laid out again before it is redrawn.
static void RetraceFenetreAuto(WindowRecord *fenetre, const Rect *)
{
    if (fenetre)
        MiseAJourFenetre((WindowPtr)fenetre);
}

extern "C" void TeloInitSettings(void)
{
    snprintf(teloSettings.applicationName, sizeof teloSettings.applicationName, "%s", kApplicationName);
    snprintf(teloSettings.windowTitleName, sizeof teloSettings.windowTitleName, "%s - 64 bit", kApplicationName);
    snprintf(teloSettings.lowerCaseName, sizeof teloSettings.lowerCaseName, "%s", kLowerCaseName);
    teloSettings.singleInstance = 1;
    teloSettings.alerts = 1;
    teloSettings.windowShadow = 1;
    teloSettings.dropPosition = 1;
    teloSettings.dropOpens = 1;
    teloSettings.windowOptions = 1;
    snprintf(teloSettings.versionText, sizeof teloSettings.versionText, "%s", kVersionProgramme);
    TeloSetAutoRetraceVect(RetraceFenetreAuto);
}

extern "C" ControlDefProc TeloGetCtrlDefProc(int16_t procID)
{
    switch (procID / 16) {
    case kDefAscenseurValeur:
        return DefAscenseurValeur;
    case kDefPotard:
        return DefPotard;
    default:
        return nullptr;
    }
}

extern "C" char *TeloGetDigitalOutputDevice(void) { return NomsPeripheriques[kPeriphSortiePCM]; }

// ---------------------------------------------------------------------------
// Edition and platform hooks: fixed answers on this platform.

Boolean EstFenetreSpeciale(WindowPtr) { return false; }
Boolean OuvreApplicationAppleEvent(void) { return false; }
void NeFaitRienFenetre(WindowPtr) {}
void NeFaitRienDoc(SDoc *) {}

// ---------------------------------------------------------------------------
// Markers and configuration files of the settings folder

static Boolean CheminReglage(const char *nom, char *chemin, size_t taille)
{
    const char *dossier = GetDossierReglages();
    return dossier && (size_t)snprintf(chemin, taille, "%s%s", dossier, nom) < taille;
}

static void SupprimeReglage(const char *nom)
{
    char chemin[PATH_MAX];
    if (CheminReglage(nom, chemin, sizeof chemin))
        unlink(chemin);
}

// One line, no line end: the date of this start. Skipped when it cannot
// be created.
static void EcritMarqueur(const char *nom)
{
    FILE *f = OuvreFichierPrefs(nom, "wb");
    if (!f)
        return;
    fputs(FormateDate(kLangueAnglais), f);
    fclose(f);
}

void SupprimeMarqueurCrash(void) { SupprimeReglage(kMarqueurCrash); }
void SupprimeMarqueurDemarrage(void) { SupprimeReglage(kMarqueurDemarrage); }

static void NomDernierModele(char *nom, size_t taille)
{
    snprintf(nom, taille, "%s%03lx%s", kNomDernierModele, kVersionSauvegarde, kExtensionModele);
}

static void ReinitialiseConfiguration(void)
{
    for (const char *nom : kFichiersConfiguration)
        SupprimeReglage(nom);
    char modele[64];
    NomDernierModele(modele, sizeof modele);
    SupprimeReglage(modele);
    // A yes runs a hook that other platforms need; nothing to do here.
    AlerteQuestionStr(kQuestionReinitialise);
    SupprimeReglage("SetupTheme.cfg");
    SupprimeFichierScanUlda();
    // The user chooses the language again.
    ChangeLangue(-1);
}

void RecupereErreurDemarrage(void)
{
    char chemin[PATH_MAX];
    if (CheminReglage(kMarqueurDemarrage, chemin, sizeof chemin)) {
        FILE *f = fopen(chemin, "rb");
        if (f) {
            fclose(f);
            SupprimeReglage(kFichierImpression);
            if (AlerteStandard(kAlerteRecuperation) == kItemReinitialise)
                ReinitialiseConfiguration();
        }
    }
    EcritMarqueur(kMarqueurCrash);
    EcritMarqueur(kMarqueurDemarrage);
}

// ---------------------------------------------------------------------------
// Command line

static void EcritUsage(FILE *f)
{
    fputs("Usage: brevano [OPTION]... [FILE]...\n"
          "Open each score FILE; a Brevano already running on the same display\n"
          "opens them in its own window instead.\n"
          "\n"
          "  --help      show this help and exit\n"
          "  --version   show the version and exit\n",
          f);
}

int TraiteOptionsProgramme(int argc, char **argv, FILE *sortie, FILE *erreurs)
{
    for (int i = 1; i < argc; i++) {
        const char *a = argv[i];
        if (!a || a[0] != '-')
            continue;
        if (strcmp(a, "--help") == 0) {
            EcritUsage(sortie);
            return 0;
        }
        if (strcmp(a, "--version") == 0) {
            fprintf(sortie, "Brevano %s\n", kVersionProgramme);
            return 0;
        }
        // The sibling product's switch, first only, and its numeric id.
        if (i == 1 && strncmp(a, kOptionVantrel, kLongueurOptionVantrel) == 0) {
            if (i + 1 < argc && argv[i + 1] && argv[i + 1][0] &&
                strspn(argv[i + 1], "0123456789") == strlen(argv[i + 1]))
                i++;
            continue;
        }
        fprintf(erreurs, "brevano: unknown option '%s'\n", a);
        EcritUsage(erreurs);
        return 2;
    }
    return -1;
}

Boolean TraiteLigneCommande(int argc, char **argv)
{
    if (argc >= 2 && argv[1] && strncmp(argv[1], kOptionVantrel, kLongueurOptionVantrel) == 0) {
        ChangeLangue(kLangueAnglais);
        if (argc >= 3 && argv[2])
            sIdVantrel = (int32_t)strtol(argv[2], nullptr, 10);
        DemarreModeVantrel(sIdVantrel);
        return false;
    }
    return true;
}

int32_t GetIdVantrel(void) { return sIdVantrel; }

// ---------------------------------------------------------------------------
// Start-up

void ChargeFontReplace(void)
{
    char chemins[2][PATH_MAX];
    const char *donnees = GetDossierInstallation();
    const bool aDonnees =
        donnees && (size_t)snprintf(chemins[1], PATH_MAX, "%sData/%s", donnees, kFichierFontReplace) < PATH_MAX;
    const bool aReglages = CheminReglage(kFichierFontReplace, chemins[0], PATH_MAX);
    // The user's own lines come first, so that they win over the shipped ones.
    std::string texte;
    for (int i = 0; i < 2; i++) {
        if (!(i == 0 ? aReglages : aDonnees))
            continue;
        FILE *f = fopen(chemins[i], "rb");
        if (!f)
            continue;
        int32_t longueur = 0;
        EncodedStr lu = LoadEncodedTextFile(f, -1, kTeloCharsetUTF8, &longueur);
        fclose(f);
        if (!lu)
            continue;
        // The converted text's length counts its terminator.
        while (longueur > 0 && ((const char *)lu)[longueur - 1] == 0)
            longueur--;
        if (!texte.empty() && texte.back() != '\n')
            texte += '\n';
        texte.append((const char *)lu, (size_t)longueur);
        DisposeEncodedStr(lu);
    }
    if (!texte.empty())
        FontEQProcessPreferenceFile(texte.c_str());
}

static void OuvreUnKitLangue(void)
{
    if (OuvreKitLangue())
        return;
    SetLangueInterface(-1);
    EcritLangueCfg();
    Avertissement(nullptr, true, "%s", kMessageKitPerdu);
    for (int16_t langue = 0; langue < kNbLangues; langue++) {
        SetLangueInterface(langue);
        if (OuvreKitLangue())
            return;
    }
    SetLangueInterface(-1);
    ErreurGrave(nullptr, true, kMessagePasDeKit);
    ExitToShell();
}

void InitToolboxEtLangue(void)
{
    CarboniseInitQuickdDraw();
    char dossier[kTeloExePathSize] = "";
    TeloGetApplicationExePath(dossier);
    if (dossier[0] && chdir(dossier) != 0)
        DebugLog("chdir '%s' failed", dossier);
    char message[1024] = "";
    InitDossiers(message);
    LitSetupTheme();
    MaxApplZone();
    InitGraf(&qd);
    InitFonts();
    InitWindows();
    InitMenus();
    ExtendedTEInit();
    InitDialogs(nullptr);
    qd.randSeed = TickCount();
    InitTheme();
    Handle curseur = _GetCursor(kCurseurDemarrage);
    if (curseur)
        _SetCursor((const Cursor *)*curseur);
    InstalleAppleEvents();
    GetIdUtilisateurReseau();
    ChargePrintRecord();
    OuvreFichiersRessources();
    OuvreUnKitLangue();
    // A customised resource set beside the kit switches light mode on.
    ChargeRessourcesLight();
    if (message[0])
        ErreurGrave(nullptr, true, message);
    InstalleFontesLocales();
    InitPoliceMusique();
    ChargeFontReplace();
    FixeDossierApplication();
    // The toolbox speaks the interface's language too: its own texts, and
    // the crash box, which shows when nothing else of the application can.
    TeloFixeLangue(GetLangueInterface());
    TeloChangeRightToLeft(GetLangueInterface() == kLangueDroiteAGauche, nullptr);
    // Every search for a resource begins at the language's strings.
    UtiliseFichierLangue();
    // Escape or Command-period stops an album being written.
    SetTestAbandonAlbum(TesteAbandonUtilisateur);
}

// The crash trap's save of the documents: the crash text is kept for the
// next start's report after a crash only.
static void SauvegardeUrgence(const char *texte)
{
    SetSecoursApresPlantage(TeloCrashSignal() != 0);
    EmergencySave(texte);
}

extern "C" void _main(int argc, char **argv)
{
    const uint64_t debut = TeloGetTickCountMs();
    // Both playback locks exist before the timer thread can use them.
    CreeSectionsLecture();
    TeloInitCrashTrap(SauvegardeUrgence, 1);
    InitToolboxEtLangue();
    ChargeInfoGeneralesApplication();
    TeloSetMenuAutoShortcuts(true, false);
    if (TraiteLigneCommande(argc, argv))
        RecupereErreurDemarrage();
    EcritFichierLienUlda();
    atexit(ExitApplication);
    printf("*** Brevano Starting time : %f secs\n", (double)(TeloGetTickCountMs() - debut) * 0.001);
    fflush(stdout);
    BoucleEvenements();
}

// ---------------------------------------------------------------------------
// Leaving

void OuvrePageTelechargement(void)
{
    // The maker's site is not configured on this platform: there is no
    // page to open, only the run to end.
    DebugLog("OuvrePageTelechargement lang=%s", GetLangueInterface() == 0 ? "FR" : "EN");
    SupprimeMarqueurCrash();
    SupprimeMarqueurDemarrage();
    exit(0);
}

void ExitApplication(void)
{
    // Notes the MIDI keyboard holds through the synthesiser end with the run.
    ArreteNotesThru();
    LibereEntreePasAPas();
    SauveInfoGeneralesApplication();
    TempDisposeAll();
    SauvePrintRecord();
    SauveAlbum();
    FermeToutesPalettesEtSauve();
    EcritChemins();
    RetireAideMenus();
    SupprimeMarqueurCrash();
    DebugLog("ExitApplication");
}
