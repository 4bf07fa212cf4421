// The autoload list. A "PART" record holds the title and folder path fields
// of a document in full (zero-filled after their text), so that no stale
// memory reaches the file; fields read back are terminated whatever the
// file holds.
#include "BreAutoload.h"
#include "BreLienUlda.h"
#include "BreDocument.h"
#include "BreMenus.h"
#include "BreFiles.h"
#include "BreJukeboxCommandes.h"
#include "CompatAccessors.h"
#include "BreOuvreSauve.h"
#include "MesuresPortee.h"
#include "PreferencesGenerales.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>

// Saves the list of open windows to a settings file and reopens them from it. SauveAutoload writes
// a version, then one four-byte tag per window, with fixed-size fields after "PART" only;
// ChargeAutoload reads the same sequence and acts on each tag as it comes. Both reach the
// application's windows through the table given to InstalleFenetresAutoload, which must be
// installed first for them to be listed or added again.
static const char kNomAutoload[] = "AUTOLOAD.CFG";
static const char kVersionAutoload[4] = {'3', '.', '0', '2'};
// Size in the file of the title and of the folder path: at most 779 bytes of text and a final
// zero. Changing it shifts every field that follows, so the version must change too.
enum { kTailleChamp = 780 };

static const FenetresAutoload *sFenetres;

// The pointer is kept, not the table, which must therefore outlive its use here. Null lists no
// windows.
void InstalleFenetresAutoload(const FenetresAutoload *fenetres) { sFenetres = fenetres; }

static Boolean EcritTag(FILE *f, const char *tag) { return WriteBlocNatif(tag, 4, f) == 4; }

void SauveAutoload(void)
{
    const char *dossier = GetDossierReglages();
    if (!dossier)
        return;
    char chemin[kLongueurCheminMax + 32], temporaire[kLongueurCheminMax + 40];
    snprintf(chemin, sizeof chemin, "%s%s", dossier, kNomAutoload);
    snprintf(temporaire, sizeof temporaire, "%s.tmp", chemin);
    // Mode "x" makes fopen fail on an existing file, so a leftover temporary would block the save.
    remove(temporaire);
    FILE *f = fopen(temporaire, "wbx");
    if (!f)
        return;
    Boolean ok = WriteBlocNatif(kVersionAutoload, 4, f) == 4;
    // The jukebox window is not one of the listed windows: it is recorded
    // first, behind the documents, when it shows.
    WindowPtr jukebox = GetFenetreJukebox();
    if (jukebox && CarboniseIsWindowVisible(jukebox))
        ok = EcritTag(f, "JUKE") && ok;
    const int16_t nb = sFenetres ? sFenetres->nombre() : 0;
    // Goes from the last index down to 0, so that loading handles window 0 last: three windows are
    // written 2, 1, 0.
    for (int16_t i = (int16_t)(nb - 1); i >= 0; i--) {
        SDoc *doc = nullptr;
        Boolean visible = false;
        const int16_t genre = sFenetres->fenetre(i, &doc, &visible);
        if (genre == kAutoloadDocument && doc) {
            if (!visible || doc->titre[0] == 0 || HasExtension(doc->titre, "msf"))
                continue;
            char titre[kTailleChamp] = {0}, cheminDossier[kTailleChamp] = {0};
            memcpy(titre, doc->titre, strnlen(doc->titre, sizeof titre - 1));
            memcpy(cheminDossier, doc->cheminDossier, strnlen(doc->cheminDossier, sizeof cheminDossier - 1));
            ok = EcritTag(f, "PART") && ok;
            ok = WriteBlocNatif(titre, sizeof titre, f) == sizeof titre && ok;
            ok = WriteShortNatif((int16_t)doc->volume, f) == 1 && ok;
            ok = WriteULongNatif(doc->idDossier, f) == 1 && ok;
            ok = WriteBlocNatif(cheminDossier, sizeof cheminDossier, f) == sizeof cheminDossier && ok;
        } else if (genre == kAutoloadRechercheAide) {
            ok = EcritTag(f, "RECH") && ok;
        } else if (genre == kAutoloadNavigateurVantrel) {
            ok = EcritTag(f, "VANT") && ok;
        }
    }
    // The call stands left of && so that it runs even after a failed write; otherwise the file
    // would stay open.
    ok = fflush(f) == 0 && ok;
    ok = fclose(f) == 0 && ok;
    // The previous list is replaced only by a completely written one; on failure it stays as it
    // was.
    if (!ok || rename(temporaire, chemin) != 0)
        remove(temporaire);
}

static Boolean DossierExisteChemin(const char *dossier)
{
    // An empty folder means the current directory, which is where the path built from it would
    // lead.
    struct stat st;
    return stat(*dossier ? dossier : ".", &st) == 0 && S_ISDIR(st.st_mode);
}

// Reopens one recorded document; true when it opened.
static Boolean RouvreDocument(const char *titre, const char *dossier)
{
    char chemin[2 * kTailleChamp + 2];
    // No separator is added, so the folder must end with one: "/a/" and "b" give "/a/b".
    snprintf(chemin, sizeof chemin, "%s%s", dossier, titre);
    if (!titre[0] || strchr(titre, '/') || !DossierExisteChemin(dossier) || !FichierLisible(chemin))
        return false;
    SDoc *doc = CreeFenetreDocument(0);
    if (!doc)
        return false;
    // Object preservation is off during the load and put back whether or not the document opened.
    const int32_t preservation = GetPreservationObjets();
    SetPreservationObjets(0);
    const int32_t ok = OuvreDocumentParType(doc, chemin, -1, true, kTypeDetecte, 0, true, true);
    if (ok == 1) {
        AfficheDocumentCharge(doc, Prefs.IsAutoSizeWindow, Prefs.AutoPlay, true);
        AfficheModeNormal(doc);
    } else {
        DemandeFermetureDocument(doc);
    }
    SetPreservationObjets(preservation);
    return ok == 1;
}

int32_t ChargeAutoload(void)
{
    // Scores the recognition program left open first.
    VerifieFichierScanUlda();
    if (!Prefs.Autoload) {
        MetAJourMenus();
        return 0;
    }
    FILE *f = OuvreFichierPrefs(kNomAutoload, "rb");
    if (!f)
        return 0;
    char version[4] = {0};
    if (ReadBlocNatif(version, 4, f) != 4 || memcmp(version, kVersionAutoload, 4) != 0) {
        fclose(f);
        return 0;
    }
    int32_t ouverts = 0;
    for (;;) {
        char tag[4] = {0};
        if (ReadBlocNatif(tag, 4, f) != 4)
            break;
        if (memcmp(tag, "PART", 4) == 0) {
            char titre[kTailleChamp + 1] = {0}, dossier[kTailleChamp + 1] = {0};
            int16_t volume = 0;
            uint32_t idDossier = 0;
            // The volume and folder number are read only to reach the path; a record cut short
            // ends the loop.
            if (ReadBlocNatif(titre, kTailleChamp, f) != kTailleChamp || ReadShortNatif(&volume, f) != 1 ||
                ReadULongNatif(&idDossier, f) != 1 || ReadBlocNatif(dossier, kTailleChamp, f) != kTailleChamp)
                break;
            titre[kTailleChamp - 1] = 0;
            dossier[kTailleChamp - 1] = 0;
            if (RouvreDocument(titre, dossier))
                ouverts = 1;
        } else if (memcmp(tag, "JUKE", 4) == 0) {
            // The jukebox on the list it would open with by itself.
            OuvreJukebox("", false);
        } else if (memcmp(tag, "ALBU", 4) == 0) {
            MetAJourMenus();
        } else if (memcmp(tag, "RECH", 4) == 0) {
            if (sFenetres)
                sFenetres->ajoute(kAutoloadRechercheAide);
        } else if (memcmp(tag, "VANT", 4) == 0) {
            if (sFenetres)
                sFenetres->ajoute(kAutoloadNavigateurVantrel);
        }
    }
    fclose(f);
    MetAJourMenus();
    return ouverts;
}
