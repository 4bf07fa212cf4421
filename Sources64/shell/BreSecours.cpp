// Emergency save, its list and the deferred deletion list. The save runs
// from the crash trap: it asks nothing, writes each document with the native
// writer alone and refuses to run twice at once. Values in the list are
// escaped, so that a title or path holding a line break stays one line.
#include "BreSecours.h"
#include "BreSignauxDocument.h"
#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreRapports.h"
#include "BreChaines.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreFenetre.h"
#include "BreFiles.h"
#include "BreOuvreSauve.h"
#include "CompatAccessors.h"
#include "Folders.h"
#include "Memory.h"
#include "Paths.h"
#include "PreferencesGenerales.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

static const char kNomListe[] = "emergency_activated.txt";
static const char kVersionListe[] = "2.0";
static const char kNomCrash[] = "crash.log";
static const char kNomCapture[] = "screen.png";
static const char kNomADetruire[] = "ToDelete.txt";
static const char kDossierDocuments[] = "Zelvor Documents";
static const int16_t kListeActions = 1002;
enum { kLongueurLigneADetruire = 255 };

// Copies a text into a buffer of `taille` bytes, cut to fit.
static void CopieTexte(char *cible, size_t taille, const char *source)
{
    const size_t n = strnlen(source, taille - 1);
    memcpy(cible, source, n);
    cible[n] = 0;
}

static Boolean CreeDossier(const char *chemin)
{
    struct stat st;
    return (stat(chemin, &st) == 0 && S_ISDIR(st.st_mode)) || mkdir(chemin, 0700) == 0;
}

char *GetCheminSecours(char *chemin, size_t taille)
{
    int32_t dispo = 0;
    int16_t volume = 0;
    int32_t ref = 0;
    char documents[kLongueurCheminMax + 1];
    if (Gestalt(1, &dispo) != noErr || (dispo & 1) == 0 ||
        FindFolder(-32763, TELO_FOURCC('d', 'o', 'c', 's'), true, &volume, &ref) != noErr ||
        !TeloGetNomChemin(ref, documents))
        return nullptr;
    const size_t n = strlen(documents);
    const char *barre = n > 0 && documents[n - 1] == '/' ? "" : "/";
    char produit[64];
    snprintf(produit, sizeof produit, "%s", GetNomProduitFixe(nullptr));
    for (char *c = produit; *c; c++)
        if ((unsigned char)*c < 33)
            *c = '_';
    char dossier[kLongueurCheminMax + 64];
    snprintf(dossier, sizeof dossier, "%s%s%s/", documents, barre, kDossierDocuments);
    Boolean ok = CreeDossier(dossier);
    strncat(dossier, "SOS/", sizeof dossier - strlen(dossier) - 1);
    ok = ok && CreeDossier(dossier);
    if ((size_t)snprintf(chemin, taille, "%s%s/", dossier, produit) >= taille)
        return nullptr;
    return ok && CreeDossier(chemin) ? chemin : nullptr;
}

static Boolean CheminListe(char *chemin, size_t taille)
{
    char dossier[kLongueurCheminMax + 96];
    if (!GetCheminSecours(dossier, sizeof dossier))
        return false;
    return (size_t)snprintf(chemin, taille, "%s%s", dossier, kNomListe) < taille;
}

Boolean EmergencyExiste(void)
{
    char chemin[kLongueurCheminMax + 128];
    return CheminListe(chemin, sizeof chemin) && access(chemin, F_OK) == 0;
}

// ---------------------------------------------------------------------------
// Writing the list

// Writes a value with "\\", line breaks and other control characters
// escaped.
static void EcritValeur(FILE *f, const char *valeur)
{
    for (const unsigned char *c = (const unsigned char *)valeur; *c; c++) {
        if (*c == '\\')
            fputs("\\\\", f);
        else if (*c == '\n')
            fputs("\\n", f);
        else if (*c == '\r')
            fputs("\\r", f);
        else if (*c < 32 || *c == 127)
            fprintf(f, "\\x%02x", *c);
        else
            fputc(*c, f);
    }
}

static void EcritLigne(FILE *f, const char *cle, const char *valeur)
{
    fprintf(f, "%s ", cle);
    EcritValeur(f, valeur);
    fputc('\n', f);
}

void EcritEntreeSecours(FILE *f, const char *fichier, Boolean cache, const char *type, const char *titre,
                        int16_t format, const char *chemin, const char *nom, const char *info, const Rect *rect,
                        Boolean charge)
{
    if (!f)
        return;
    fputc('\n', f);
    EcritLigne(f, "FILE", fichier ? fichier : "");
    EcritLigne(f, "TYPE", type ? type : "");
    if (cache)
        fputs("HIDE 1\n", f);
    if (titre && *titre)
        EcritLigne(f, "TITL", titre);
    if (format >= 0)
        fprintf(f, "FRMT %d\n", (int)format);
    if (chemin && *chemin)
        EcritLigne(f, "PATH", chemin);
    if (nom && *nom)
        EcritLigne(f, "NAME", nom);
    if (info && *info)
        EcritLigne(f, "INFO", info);
    if (rect)
        fprintf(f, "RECT %d %d %d %d\n", (int)rect->left, (int)rect->top, (int)rect->right, (int)rect->bottom);
    if (charge)
        fputs("LOAD 1\n", f);
    fflush(f);
}

// "UNDO <name><text> / " per undoable unit, "REDO ..." per redoable one.
static void HistoriqueAnnulations(SDoc *doc, char *info, size_t taille)
{
    info[0] = 0;
    size_t n = 0;
    for (const UnitPreserve &u : doc->unites) {
        if (u.etat != 1 && u.etat != 2)
            continue;
        const int ecrit = snprintf(info + n, taille - n, "%s %s%s / ", u.etat == 1 ? "UNDO" : "REDO",
                                   GetIndChaineUTF(kListeActions, u.action), u.texteAction);
        if (ecrit < 0 || (size_t)ecrit >= taille - n)
            break;
        n += (size_t)ecrit;
    }
}

static Boolean DocumentVide(SDoc *doc)
{
    PartitionHdl partition = doc->partitionCourante;
    return !partition || (*partition)->nbPortees == 0;
}

// Writes a document as a native file under dossier + nom, asking nothing:
// a new temporary file, checked writes, then a rename. The undo units go
// inside the copy.
static Boolean SauveCopieSecours(SDoc *doc, const char *dossier, const char *nom)
{
    char cible[kLongueurCheminMax + 128], temporaire[kLongueurCheminMax + 160];
    snprintf(cible, sizeof cible, "%s%s", dossier, nom);
    snprintf(temporaire, sizeof temporaire, "%s%s.%d.tmp", dossier, nom, (int)getpid());
    unlink(temporaire);
    // The crash may have come in the middle of a read or write: whatever the
    // current file held is dropped.
    CloseFile();
    if (!OpenFile(temporaire, "wbx")) {
        CloseFile();
        return false;
    }
    const int16_t mode = doc->natif.modeAnnulations;
    doc->natif.modeAnnulations = 1;
    const int32_t ecrit = SauveDocumentNatif(doc, false, 0, 0, false, true);
    doc->natif.modeAnnulations = mode;
    const Boolean ferme = CloseFile();
    if (!ecrit || !ferme || rename(temporaire, cible) != 0) {
        unlink(temporaire);
        return false;
    }
    return true;
}

static Boolean sSauvetageEnCours;

static Boolean sApresPlantage = true;

void SetSecoursApresPlantage(Boolean plantage) { sApresPlantage = plantage; }

static Boolean CherchePlantage(Handle entree, void *contexte)
{
    const LigneSecours *l = (const LigneSecours *)*entree;
    const int32_t n = GetTailleHandle(entree) / (int32_t)sizeof(LigneSecours);
    for (int32_t i = 0; i < n; i++)
        if (strcmp(l[i].cle, "TYPE") == 0 && strcmp(l[i].valeur, "Crash Data") == 0) {
            *(Boolean *)contexte = true;
            return false;
        }
    return true;
}

Boolean EmergencyApresPlantage(void)
{
    Boolean plantage = false;
    LitListeSecours(CherchePlantage, &plantage);
    return plantage;
}

void EmergencySave(const char *texteCrash)
{
    if (sSauvetageEnCours)
        return;
    sSauvetageEnCours = true;
    const Boolean silencieux = SetModeSilencieux(true);
    printf("EmergencySave start\n");
    char dossier[kLongueurCheminMax + 96];
    if (!GetCheminSecours(dossier, sizeof dossier))
        dossier[0] = 0;
    printf("EmergencySave Creating %s%s\n", dossier, kNomListe);
    char chemin[kLongueurCheminMax + 128];
    snprintf(chemin, sizeof chemin, "%s%s", dossier, kNomListe);
    FILE *liste = fopen(chemin, "w");
    if (liste)
        fprintf(liste, "%s\n", kVersionListe);

    if (sApresPlantage) {
        snprintf(chemin, sizeof chemin, "%s%s", dossier, kNomCrash);
        EcritEntreeSecours(liste, kNomCrash, true, "Crash Data", "", -1, "", "", "", nullptr, false);
        FILE *crash = fopen(chemin, "w");
        if (crash) {
            fputs(texteCrash ? texteCrash : "", crash);
            fclose(crash);
        }
    }

    int16_t numero = 0;
    for (int16_t i = 0; i < GetNbFenetres(); i++) {
        FenetreApp *f = GetFenetre(i);
        if (f->genre != kFenetreDocument || !f->document) {
            const Boolean palette = f->genre == kFenetrePalette;
            char titre[300];
            if (f->titre[0])
                snprintf(titre, sizeof titre, "%s", f->titre);
            else if (palette)
                snprintf(titre, sizeof titre, "(unknown)");
            else
                snprintf(titre, sizeof titre, "<no name>");
            EcritEntreeSecours(liste, "", !f->visible, palette ? "Palette" : "Other", titre, -1, "", "", "", &f->rect,
                               false);
            continue;
        }
        if (numero >= kNbMaxDocumentsSecours)
            continue;
        SDoc *doc = f->document;
        char nom[32];
        snprintf(nom, sizeof nom, "%s%d.zel", "SOS-", (int)numero);
        char info[2048];
        HistoriqueAnnulations(doc, info, sizeof info);
        const Boolean charge = (doc->modifie || doc->titre[0] == 0) && !DocumentVide(doc);
        // The frame the window has now, so that it comes back as it was.
        Rect cadre = f->rect;
        if (doc->dialogue)
            CarboniseGetWindowStructRect(GetDialogWindow(doc->dialogue), &cadre);
        EcritEntreeSecours(liste, nom, !f->visible, "Document", doc->titre[0] ? doc->titre : "<no name>",
                           doc->typeDocument, doc->cheminDossier, doc->titre, info, &cadre, charge);
        if (SauveCopieSecours(doc, dossier, nom)) {
            CopieTexte(doc->cheminDossier, sizeof doc->cheminDossier, dossier);
            CopieTexte(doc->titre, sizeof doc->titre, nom);
            doc->typeDocument = 1;
            doc->modifie = 0;
        }
        numero++;
    }
    if (liste)
        fclose(liste);
    SetModeSilencieux(silencieux);
    sSauvetageEnCours = false;
}

// ---------------------------------------------------------------------------
// Reading the list

// Undoes the escapes of EcritValeur in place.
static void DeEchappe(char *valeur)
{
    char *ecrit = valeur;
    for (const char *c = valeur; *c; c++) {
        if (*c != '\\' || c[1] == 0) {
            *ecrit++ = *c;
            continue;
        }
        c++;
        if (*c == 'n')
            *ecrit++ = '\n';
        else if (*c == 'r')
            *ecrit++ = '\r';
        else if (*c == 'x' && c[1] && c[2]) {
            char hex[3] = {c[1], c[2], 0};
            *ecrit++ = (char)strtol(hex, nullptr, 16);
            c += 2;
        } else
            *ecrit++ = *c;
    }
    *ecrit = 0;
}

// Reads one line of the list: a keyword of characters above 32, one
// separating character, then the value up to a line end. False at the end.
static Boolean LitLigne(FILE *f, LigneSecours *ligne)
{
    memset(ligne, 0, sizeof *ligne);
    int c = fgetc(f);
    if (c == EOF)
        return false;
    while (c != EOF && c <= 31 && c != '\n')
        c = fgetc(f);
    size_t n = 0;
    while (c != EOF && c > 32) {
        if (n < sizeof ligne->cle - 1)
            ligne->cle[n++] = (char)c;
        c = fgetc(f);
    }
    if (c == '\n' || c == '\r' || c == EOF)
        return true;
    // c is the separator.
    n = 0;
    c = fgetc(f);
    // A value longer than the line keeps its first bytes; the rest of the
    // line is passed over, never read as a line of its own.
    while (c != EOF && c != '\n' && c != '\r') {
        if (n < sizeof ligne->valeur - 1)
            ligne->valeur[n++] = (char)c;
        c = fgetc(f);
    }
    DeEchappe(ligne->valeur);
    return true;
}

static Boolean AppelleEntree(ProcEntreeSecours proc, void *contexte, Handle entree)
{
    const Boolean suite = GetTailleHandle(entree) == 0 || proc(entree, contexte);
    RetailleHandle(entree, 0);
    return suite;
}

Boolean LitListeSecours(ProcEntreeSecours proc, void *contexte)
{
    char chemin[kLongueurCheminMax + 128];
    if (!CheminListe(chemin, sizeof chemin))
        return false;
    FILE *f = fopen(chemin, "r");
    if (!f)
        return false;
    char version[16] = {0};
    if (!fgets(version, sizeof version, f) || strncmp(version, kVersionListe, strlen(kVersionListe)) != 0 ||
        (version[3] != '\n' && version[3] != '\r' && version[3] != 0)) {
        fclose(f);
        return false;
    }
    Handle entree = NewHandleMem(0, TELO_FOURCC('S', 'O', 'S', ' '));
    LigneSecours *ligne = (LigneSecours *)NewPtrMem(sizeof(LigneSecours), TELO_FOURCC('S', 'O', 'S', ' '));
    Boolean lu = entree && ligne;
    Boolean suite = lu;
    while (suite && LitLigne(f, ligne)) {
        if (ligne->cle[0] == 0)
            continue;
        if (strcmp(ligne->cle, "FILE") == 0)
            suite = AppelleEntree(proc, contexte, entree);
        // An entry missing a line would send its document elsewhere (no
        // FILE, no LOAD): short of memory, the reading stops and the
        // entry being gathered is never handed on.
        if (suite && !TeloAppendPtrToHandle(ligne, entree, sizeof *ligne))
            suite = lu = false;
    }
    if (suite)
        AppelleEntree(proc, contexte, entree);
    DisposePtrMem((Ptr)ligne);
    DisposeHandleMem(entree);
    fclose(f);
    return lu;
}

// The value of a keyword in an entry, "" when absent.
static const char *ValeurEntree(Handle entree, const char *cle)
{
    const int32_t n = GetTailleHandle(entree) / (int32_t)sizeof(LigneSecours);
    const LigneSecours *lignes = (const LigneSecours *)*entree;
    for (int32_t i = 0; i < n; i++)
        if (strcmp(lignes[i].cle, cle) == 0)
            return lignes[i].valeur;
    return "";
}

// The files this list may name: SOS-<n>.zel, crash.log and screen.png, in
// the emergency folder itself.
static Boolean FichierSecoursValide(const char *nom)
{
    if (strcmp(nom, kNomCrash) == 0 || strcmp(nom, kNomCapture) == 0)
        return true;
    if (strncmp(nom, "SOS-", 4) != 0)
        return false;
    const char *c = nom + 4;
    if (*c < '0' || *c > '9')
        return false;
    while (*c >= '0' && *c <= '9')
        c++;
    return strcmp(c, ".zel") == 0;
}

// A reopened window takes back the frame of its "RECT" line, kept on the
// screen and clear of the palettes; without one it stays where it opened.
static void RemetCadreSecours(SDoc *doc, const char *valeur)
{
    long g, h, d, b;
    if (!doc || !doc->dialogue || sscanf(valeur, "%ld %ld %ld %ld", &g, &h, &d, &b) != 4 || g < -32000 ||
        h < -32000 || d > 32000 || b > 32000 || d <= g || b <= h)
        return;
    Rect marges = {0, 0, 0, 0};
    CarboniseGetWindowMargins(GetDialogWindow(doc->dialogue), &marges);
    const Rect contenu = {(int16_t)(h + marges.top), (int16_t)(g + marges.left), (int16_t)(b - marges.bottom),
                          (int16_t)(d - marges.right)};
    if (!EmptyRect(&contenu))
        PlaceFenetreDocumentRectFichier(doc, &contenu);
}

static Boolean RouvreDocumentSecours(Handle entree, void *contexte)
{
    const char *dossier = (const char *)contexte;
    const PreferencesGenerales sauvees = Prefs;
    const char *fichier = ValeurEntree(entree, "FILE");
    if (strcmp(ValeurEntree(entree, "HIDE"), "1") != 0 && strcmp(ValeurEntree(entree, "TYPE"), "Document") == 0) {
        const char *chemin = ValeurEntree(entree, "PATH");
        const char *nom = ValeurEntree(entree, "NAME");
        if (strcmp(ValeurEntree(entree, "LOAD"), "1") == 0 && FichierSecoursValide(fichier)) {
            Prefs.PositionFenetre = 0;
            Prefs.IsAutoSizeWindow = 0;
            Prefs.AutoPlay = 0;
            DesactiveAvertissements();
            char copie[kLongueurCheminMax + 128];
            const int n = snprintf(copie, sizeof copie, "%s%s", dossier, fichier);
            SDoc *doc = n < (int)sizeof copie && FichierLisible(copie) ? CreeFenetreDocument(0) : nullptr;
            if (doc && OuvreDocumentEtAffiche(doc, copie) == 1) {
                CopieTexte(doc->cheminDossier, sizeof doc->cheminDossier, chemin);
                CopieTexte(doc->titre, sizeof doc->titre, nom);
                doc->typeDocument = (int16_t)atoi(ValeurEntree(entree, "FRMT"));
                SignaleTitreAMettreAJour(doc);
                SignaleDocumentModifie(doc, 0);
                RemetCadreSecours(doc, ValeurEntree(entree, "RECT"));
            } else if (doc) {
                DemandeFermetureDocument(doc);
            }
        } else if (*nom && strchr(nom, '/') == nullptr) {
            DesactiveAvertissements();
            // A path too long for the buffer names no file of ours: a cut
            // one could name another.
            char original[2 * kLongueurCheminMax + 2];
            const int n = snprintf(original, sizeof original, "%s%s", chemin, nom);
            SDoc *doc = n < (int)sizeof original && FichierLisible(original) ? CreeFenetreDocument(0) : nullptr;
            if (doc && OuvreDocumentEtAffiche(doc, original) != 1)
                DemandeFermetureDocument(doc);
            else if (doc)
                RemetCadreSecours(doc, ValeurEntree(entree, "RECT"));
        }
    }
    Prefs = sauvees;
    return true;
}

void EmergencyRestore(void)
{
    char dossier[kLongueurCheminMax + 96];
    if (GetCheminSecours(dossier, sizeof dossier))
        LitListeSecours(RouvreDocumentSecours, dossier);
}

static Boolean SupprimeFichierEntree(Handle entree, void *contexte)
{
    const char *dossier = (const char *)contexte;
    const char *fichier = ValeurEntree(entree, "FILE");
    if (FichierSecoursValide(fichier)) {
        char chemin[kLongueurCheminMax + 128];
        if (snprintf(chemin, sizeof chemin, "%s%s", dossier, fichier) < (int)sizeof chemin)
            unlink(chemin);
    }
    return true;
}

void EmergencyClear(void)
{
    char dossier[kLongueurCheminMax + 96];
    if (!GetCheminSecours(dossier, sizeof dossier))
        return;
    char chemin[kLongueurCheminMax + 128];
    snprintf(chemin, sizeof chemin, "%s%s", dossier, kNomListe);
    if (access(chemin, F_OK) != 0)
        return;
    LitListeSecours(SupprimeFichierEntree, dossier);
    if (unlink(chemin) != 0)
        DebugLog("EmergencyClear: Can't delete '%s'\n", kNomListe);
}

// ---------------------------------------------------------------------------
// Deferred deletion

void AjouteFichierADetruire(const char *nom)
{
    if (!nom || !*nom)
        return;
    char chemin[kLongueurCheminMax + 2];
    if (nom[0] == '/') {
        snprintf(chemin, sizeof chemin, "%s", nom);
    } else {
        char dossier[kLongueurCheminMax + 1];
        if (!getcwd(dossier, sizeof dossier))
            return;
        snprintf(chemin, sizeof chemin, "%s/%s", dossier, nom);
    }
    // A name with a line break would become two entries.
    if (strchr(chemin, '\n') || strchr(chemin, '\r'))
        return;
    FILE *f = OuvreFichierPrefs(kNomADetruire, "a");
    if (f) {
        fprintf(f, "%s\n", chemin);
        fclose(f);
    }
}

void DetruitFichiersEnAttente(void)
{
    FILE *f = OuvreFichierPrefs(kNomADetruire, "r");
    if (!f)
        return;
    char ligne[kLongueurLigneADetruire + 2];
    while (fgets(ligne, sizeof ligne, f)) {
        size_t n = strlen(ligne);
        if (n == 0 || ligne[0] == '\n')
            break;
        if (ligne[n - 1] != '\n' && !feof(f)) {
            // Longer than a line may be: its end is skipped, and the path is
            // not deleted, since its prefix names another file.
            int c;
            while ((c = fgetc(f)) != EOF && c != '\n') {
            }
            continue;
        }
        if (ligne[n - 1] == '\n')
            ligne[--n] = 0;
        if (n > 0)
            SupprimeFichier(ligne);
    }
    fclose(f);
    DeleteFichierPrefs(kNomADetruire);
}
