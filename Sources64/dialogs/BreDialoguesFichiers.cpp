// The open and save dialogs: the kind's recorded folder is made current and
// the selector's default before the toolbox's selector runs, and the folder
// the user chose is recorded after a good reply; a cancel records nothing.
// Main thread only.
#include "BreDialoguesFichiers.h"
#include "BreQuestionsImport.h"

#include "BreChemins.h"
#include "BreClavierEtat.h"
#include "BreDialogue.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "BrePalettes.h"
#include "BreRessources.h"
#include "Preferences.h"

#include "Memory.h"
#include "Paths.h"
#include "QuickDraw.h"
#include "StandardFile.h"
#include "WinterSelectorPrefs.h"

#include <cstdio>
#include <cstring>

const char kNomReglagesSelecteur[] = "WinterFSTivaneSetup.txt";

// Pattern "*.mp3": a pattern in brackets would match no file at all.
const char kFiltreExportAudio[] =
    "Wave (*.wav)|*.wav|Aiff (*.aif)|*.aif|Mpeg (*.mp3)|*.mp3|Brut (*.raw)|*.raw|Vorbis Ogg (*.ogg)|*.ogg";

namespace {

enum { kStrInviteEnregistrer = 48, kStrDescriptionOuvrir = 288, kStrcInviteDocuments = 128 };
// Names are cut to what the callers' name buffers of 777 bytes hold.
enum { kLongueurNomMax = 776 };
// The selector's box, centred on the screen.
enum { kLargeurBoite = 200, kHauteurBoiteEnregistrer = 300, kHauteurBoiteOuvrir = 348 };

Point Centre(int16_t hauteur)
{
    const Rect &e = qd.screenBits.bounds;
    Point p;
    p.h = (int16_t)((e.right - e.left - kLargeurBoite) / 2);
    p.v = (int16_t)((e.bottom - e.top - hauteur) / 2);
    return p;
}

int32_t DossierCourant(void)
{
    int16_t volume = 0;
    int32_t dossier = 0;
    return TeloGetVol(&volume, &dossier) == noErr ? dossier : 0;
}

// The chosen file's full path from a good reply, the chosen folder being
// current.
Boolean CheminChoisi(const SFReply &reponse, char *nom, size_t taille)
{
    char dossier[kTeloMaxFolderPath + 1] = "";
    if (!reponse.good || !reponse.fName[0] || !GetNomCheminCourant(dossier))
        return false;
    char fichier[kLongueurNomMax + 1];
    const size_t longueur = strnlen(reponse.fName, sizeof reponse.fName);
    const size_t garde = longueur < (size_t)kLongueurNomMax ? longueur : (size_t)kLongueurNomMax;
    memcpy(fichier, reponse.fName, garde);
    fichier[garde] = 0;
    const size_t n = strlen(dossier);
    const char *separateur = n && dossier[n - 1] == '/' ? "" : "/";
    char chemin[kTeloMaxFolderPath + kLongueurNomMax + 2];
    snprintf(chemin, sizeof chemin, "%s%s%s", dossier, separateur, fichier);
    if (strlen(chemin) >= taille)
        return false;
    memcpy(nom, chemin, strlen(chemin) + 1);
    return true;
}

// A proposed full path makes its folder current; the name alone remains.
void SepareProposition(const char *nom, char *propose, size_t taille, Boolean *dossierDonne)
{
    const char *barre = strrchr(nom, '/');
    *dossierDonne = false;
    snprintf(propose, taille, "%s", barre ? barre + 1 : nom);
    if (barre) {
        char dossier[kTeloMaxFolderPath + 1];
        if ((size_t)(barre - nom + 1) < sizeof dossier) {
            snprintf(dossier, sizeof dossier, "%.*s", (int)(barre - nom + 1), nom);
            *dossierDonne = TeloSetCurrentDir(dossier) == 0;
        }
    }
}

Boolean SelecteursSysteme(void) { return Prefs.UseSystemFileSelectors != 0; }

// The selector's preview procedure: the application draws no preview of
// its own, so every file answers no.
Boolean ApercuAucun(int32_t, const char *, Rect *, void *, Point *, int64_t) { return 0; }
void *ProcApercu(void) { return Prefs.FileSelectorUsePreview ? (void *)ApercuAucun : nullptr; }

// While a file dialog is up the help tip is closed and the floating
// palettes are hidden; on leaving they come back as they were and the
// modeless dialogs redraw what the selector uncovered.
struct PalettesCachees {
    Boolean visibles;
    PalettesCachees() : visibles(GetPalettesVisibles())
    {
        CacheBulleAide();
        AfficheToutesPalettes(false);
    }
    ~PalettesCachees()
    {
        AfficheToutesPalettes(visibles);
        TraiteEvenementsDialogue();
    }
};

// The path of a file made its folder current: true when that folder
// exists.
Boolean FixeDossierDuChemin(const char *chemin)
{
    const char *barre = chemin ? strrchr(chemin, '/') : nullptr;
    char dossier[kTeloMaxFolderPath + 1];
    if (!barre || (size_t)(barre - chemin + 1) >= sizeof dossier)
        return false;
    snprintf(dossier, sizeof dossier, "%.*s", (int)(barre - chemin + 1), chemin);
    return TeloSetCurrentDir(dossier) == 0;
}

// The description an open dialog hands the selector: the prompt of the
// kit's text with the list twice, then the list's filter; empty without a
// list.
void DescriptionOuvrir(const char *extensions, char *description, size_t taille)
{
    description[0] = 0;
    if (!extensions || !*extensions)
        return;
    char filtre[1024];
    const char *modele = GetChaineApp(kStrDescriptionOuvrir);
    char invite[512] = "";
    // The kit's text takes the list twice; only "%s" is honoured in it.
    if (modele) {
        const char *a = strstr(modele, "%s");
        const char *b = a ? strstr(a + 2, "%s") : nullptr;
        if (b)
            snprintf(invite, sizeof invite, "%.*s%s%.*s%s%s", (int)(a - modele), modele, extensions,
                     (int)(b - a - 2), a + 2, extensions, b + 2);
        else if (a)
            snprintf(invite, sizeof invite, "%.*s%s%s", (int)(a - modele), modele, extensions, a + 2);
        else
            snprintf(invite, sizeof invite, "%s", modele);
    }
    if (ConstruitFiltreFichiers(extensions, filtre, sizeof filtre))
        snprintf(description, taille, "%s%s", invite, filtre);
}

// The open dialog of a list and a kind, starting in the folder of depart
// when given and present, else in the kind's folder.
Boolean OuvreFichier(char *nom, size_t taille, const char *extensions, OSType type, const char *depart)
{
    if (!nom || taille == 0)
        return false;
    PalettesCachees palettes;
    char description[2048];
    DescriptionOuvrir(extensions, description, sizeof description);
    nom[0] = 0;
    const bool liste = extensions && *extensions;
    FixeDossierTypeDocument(type);
    if (depart && *depart)
        FixeDossierDuChemin(depart);
    TeloSetDefaultPathGet(DossierCourant());
    const Boolean systeme = SelecteursSysteme() || (IsShiftKeyDown() && liste);
    SFReply reponse;
    memset(&reponse, 0, sizeof reponse);
    SFGetFile(Centre(kHauteurBoiteOuvrir), description, &reponse, systeme, nullptr, ProcApercu(), nullptr);
    if (!CheminChoisi(reponse, nom, taille))
        return false;
    MemoriseDossierTypeDocument(type);
    return true;
}

} // namespace

Boolean ConstruitFiltreFichiers(const char *extensions, char *filtre, size_t taille)
{
    if (!filtre || taille == 0)
        return false;
    filtre[0] = 0;
    if (!extensions)
        extensions = "";
    size_t n = (size_t)snprintf(filtre, taille, "|%s|", extensions);
    for (const char *e = extensions; n < taille && *e;) {
        const char *fin = strchr(e, ',');
        const int longueur = (int)(fin ? (size_t)(fin - e) : strlen(e));
        n += (size_t)snprintf(filtre + n, taille - n, "%s*.%.*s", e == extensions ? "" : ";", longueur, e);
        if (!fin)
            break;
        e = fin + 1;
    }
    if (n < taille)
        n += (size_t)snprintf(filtre + n, taille - n, "|");
    if (n >= taille) {
        filtre[0] = 0;
        return false;
    }
    return true;
}

Boolean DialogueEnregistrerSous(char *nom, size_t taille, OSType type)
{
    return DialogueEnregistrerSous(nom, taille, type, kStrInviteEnregistrer);
}

Boolean DialogueEnregistrerSous(char *nom, size_t taille, OSType type, int16_t chaineInvite)
{
    if (!nom || taille == 0)
        return false;
    PalettesCachees palettes;
    char propose[kLongueurNomMax + 1];
    Boolean dossierDonne;
    SepareProposition(nom, propose, sizeof propose, &dossierDonne);
    if (!dossierDonne && type != kTypeDocumentCourant)
        FixeDossierTypeDocument(type);
    TeloSetDefaultPathPut(DossierCourant());
    const char *invite = GetChaineApp(chaineInvite);
    SFReply reponse;
    memset(&reponse, 0, sizeof reponse);
    SFPutFile(Centre(kHauteurBoiteEnregistrer), invite && *invite ? invite : nullptr, propose, nullptr, &reponse,
              SelecteursSysteme(), ProcApercu(), nullptr);
    if (!CheminChoisi(reponse, nom, taille))
        return false;
    MemoriseDossierTypeDocument(type);
    // A score saved somewhere is looked for there next: File > Open starts
    // in the folder it went to.
    if (type == TELO_FOURCC('S', 'A', 'V', 'E'))
        MemoriseDossierTypeDocument(TELO_FOURCC('M', 'U', 'S', 'L'));
    return true;
}

int16_t DialogueEnregistrerSousFiltre(char *nom, size_t taille, const char *filtre)
{
    if (!nom || taille == 0)
        return 0;
    PalettesCachees palettes;
    char propose[kLongueurNomMax + 1];
    Boolean dossierDonne;
    SepareProposition(nom, propose, sizeof propose, &dossierDonne);
    TeloSetDefaultPathPut(DossierCourant());
    const char *invite = GetChaineApp(kStrInviteEnregistrer);
    SFReply reponse;
    memset(&reponse, 0, sizeof reponse);
    const int16_t entree = SFPutFile(Centre(kHauteurBoiteEnregistrer), invite && *invite ? invite : nullptr, propose,
                                     filtre, &reponse, SelecteursSysteme(), ProcApercu(), nullptr);
    if (!CheminChoisi(reponse, nom, taille))
        return 0;
    return entree > 0 ? entree : 1;
}

int16_t DialogueExportAudio(char *nom, size_t taille)
{
    if (!nom || taille == 0)
        return -1;
    FixeDossierTypeDocument(TELO_FOURCC('D', 'I', 'G', 'I'));
    char defaut[kLongueurNomMax + 1];
    IncrementeNomFichier("Export", defaut);
    if (strlen(defaut) >= taille)
        return -1;
    strcpy(nom, defaut);
    // Wave, Aiff, Mpeg, raw and Ogg Vorbis, by filter entry.
    static const int16_t kTypes[] = {15, 14, 21, 18, 24};
    const int16_t entree = DialogueEnregistrerSousFiltre(nom, taille, kFiltreExportAudio);
    if (entree < 1 || entree > (int16_t)(sizeof kTypes / sizeof kTypes[0]))
        return -1;
    const int16_t code = kTypes[entree - 1];
    char chemin[kTeloMaxFolderPath + kLongueurNomMax + 16];
    snprintf(chemin, sizeof chemin, "%s", nom);
    ChangeExtensionType(chemin, code);
    if (strlen(chemin) >= taille)
        return -1;
    strcpy(nom, chemin);
    return code;
}

Boolean DialogueOuvrirFichier(char *nom, size_t taille, const char *extensions, const char *types, OSType type)
{
    (void)types;
    return OuvreFichier(nom, taille, extensions, type, nullptr);
}

Boolean DialogueOuvrirFichierType(char *nom, size_t taille, const char *extensions)
{
    return DialogueOuvrirFichier(nom, taille, extensions, nullptr, kTypeDocumentAucun);
}

Boolean DialogueOuvrirDocument(char *nom, size_t taille, OSType type)
{
    if (!nom || taille == 0)
        return false;
    nom[0] = 0;
    PalettesCachees palettes;
    const char *invite = GetChaineSTRc(kStrcInviteDocuments);
    FixeDossierTypeDocument(type);
    TeloSetDefaultPathGet(DossierCourant());
    SFReply reponse;
    memset(&reponse, 0, sizeof reponse);
    SFGetFile(Centre(kHauteurBoiteOuvrir), invite ? invite : "", &reponse, SelecteursSysteme(), nullptr, ProcApercu(),
              nullptr);
    if (!CheminChoisi(reponse, nom, taille))
        return false;
    MemoriseDossierTypeDocument(type);
    return true;
}

Ptr *DialogueChoixFichier(const char *extensions, ProcChoixFichier procedure, OSType type)
{
    PalettesCachees palettes;
    FixeDossierTypeDocument(type);
    TeloSetDefaultPathGet(DossierCourant());
    char filtre[1024] = "|*.*|*.*|";
    if (extensions && *extensions && !ConstruitFiltreFichiers(extensions, filtre, sizeof filtre))
        return nullptr;
    return TeloGetMultipleFiles(Centre(kHauteurBoiteOuvrir), "", filtre, SelecteursSysteme(), (void *)procedure,
                                ProcApercu(), nullptr);
}

void LibereListeFichiers(Ptr *liste)
{
    if (!liste)
        return;
    for (Ptr *p = liste; *p; p++)
        DisposePtrMem(*p);
    DisposePtrMem((Ptr)liste);
}

Boolean DialogueChoixFichierChemin(char *chemin, size_t taille, const char *extensions)
{
    if (!chemin || taille == 0)
        return false;
    static const char kEtiquette[] = "DialogueChoixFichierChemin";
    char depart[kTeloMaxFolderPath + kLongueurNomMax + 2];
    snprintf(depart, sizeof depart, "%s", chemin);
    char choisi[kTeloMaxFolderPath + kLongueurNomMax + 2];
    PushPath(kEtiquette);
    const Boolean ok = OuvreFichier(choisi, sizeof choisi, extensions, TELO_FOURCC('M', 'U', 'S', 'L'), depart);
    PopPath(kEtiquette);
    if (!ok || strlen(choisi) >= taille)
        return false;
    memcpy(chemin, choisi, strlen(choisi) + 1);
    return true;
}

Boolean DialogueChoixDossier(char *chemin, size_t taille)
{
    if (!chemin || taille == 0)
        return false;
    PalettesCachees palettes;
    // The selector's folder mode answers up to a full path of its own.
    char choisi[kTeloMaxFolderPath + 2] = "";
    if (!TeloSelectFolder(chemin, choisi, SelecteursSysteme(), ProcApercu(), nullptr) || !choisi[0] ||
        strlen(choisi) >= taille)
        return false;
    memcpy(chemin, choisi, strlen(choisi) + 1);
    return true;
}

void FixeFichierReglagesSelecteur(void)
{
    const char *reglages = GetDossierReglages();
    if (!reglages || !*reglages)
        return;
    char chemin[kTeloMaxFolderPath + sizeof kNomReglagesSelecteur + 2];
    const size_t n = strlen(reglages);
    snprintf(chemin, sizeof chemin, "%s%s%s", reglages, reglages[n - 1] == '/' ? "" : "/", kNomReglagesSelecteur);
    SetSelectorPrefPath(chemin);
}

void FixeDossierDefautEnregistrer(void) { TeloSetDefaultPathPut(DossierCourant()); }

void FixeDossierDefautOuvrir(void) { TeloSetDefaultPathGet(DossierCourant()); }

namespace {
// A song's style file that does not sit beside it is chosen here.
Boolean ChoisitFichierStyle(char *chemin, size_t taille)
{
    return DialogueOuvrirFichier(chemin, taille, "sty", nullptr, kTypeDocumentAucun);
}
const ChoixImport kChoixFichierStyle = {nullptr, nullptr, nullptr, ChoisitFichierStyle};
[[maybe_unused]] const bool sChoixFichierStyleInstalle = (InstalleChoixImport(&kChoixFichierStyle), true);
} // namespace
