// Video tutorial downloads (see the header).
#include "BreVideoTelechargement.h"

#include "BreAlertes.h"
#include "BreCGI.h"
#include "BreClavierEtat.h"
#include "BreDossiers.h"
#include "BreFenetreVideo.h"
#include "BreHTMLTexte.h"
#include "BreLangue.h"
#include "BrePalettes.h"
#include "BreTransferts.h"
#include "BreVideoCatalogue.h"
#include "Memory.h"
#include "Paths.h"
#include "Windows.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

// The %s in these messages receives the file or folder name given to Avertissement.
const char kErreurTutoriel[] = "Error #TU001 : Download error on '%s': the file is not valid.";
const char kErreurDossier[] = "Error #TU002 : Can't set folder location to '%s' .";
const char kErreurIndex[] = "Error #TU006 : Download error on '%s': the file is not valid.";
const int16_t kChaineQuestionNouveaux = 513;

// -1 tells a missing file, or something other than a regular file, from an empty one, which gives
// 0.
int64_t TailleFichier(const char *nom)
{
    struct stat s;
    return stat(nom, &s) == 0 && S_ISREG(s.st_mode) ? (int64_t)s.st_size : -1;
}

// Each transfer writes to the same temporary name in the current folder, so the caller chooses the
// folder first and renames the result. Callers take 0 as success.
int16_t Telecharge(const char *hote, const std::string &chemin)
{
    return TelechargeFichierHttp(hote, chemin.c_str(), kFichierTelechargementVideo, 0, 0, nullptr, nullptr);
}

} // namespace

// Encodes byte by byte: "a b" becomes "a%20b". A slash becomes "%2F", so callers add path
// separators outside the encoded parts. Null gives an empty string.
std::string EncodeValeurRequeteVideo(const char *valeur)
{
    std::string s;
    for (const unsigned char *p = (const unsigned char *)valeur; p && *p; p++) {
        if (isalnum(*p) || *p == '-' || *p == '.' || *p == '_' || *p == '~') {
            s += (char)*p;
        } else {
            char code[4];
            snprintf(code, sizeof code, "%%%02X", *p);
            s += code;
        }
    }
    return s;
}

int32_t TelechargeTutorielVideo(int32_t index)
{
    EntreeTutorielVideo *e = EntreeVideo(index);
    if (!e || e->genre != kEntreeTutorielVideo)
        return 0;
    // Copied because the names are needed after the transfers, and a pointer into the table holds
    // only until the table changes. The entry is fetched again before its flag is set.
    char fichier[sizeof e->fichier], serveur[sizeof e->serveur];
    memcpy(fichier, e->fichier, sizeof fichier);
    memcpy(serveur, e->serveur, sizeof serveur);
    const char *dossier = NomDossierLangueVideo(e->langue);
    PushPath("TelechargeTutorielVideo");
    if (!FixeDossierLangueVideo(index)) {
        Avertissement(nullptr, 0, kErreurDossier, dossier);
        PopPath("TelechargeTutorielVideo");
        return 0;
    }
    // The count's outcome does not matter.
    Telecharge(GetHoteEditeur(), "cgi-bin/videocount.pl?f=" + EncodeValeurRequeteVideo(dossier) +
                                     "&t=" + EncodeValeurRequeteVideo(fichier));
    // The count request used the same temporary name, so its leftover is removed and can't be
    // taken for the tutorial.
    remove(kFichierTelechargementVideo);
    if (Telecharge(serveur, "video/" + EncodeValeurRequeteVideo(dossier) + "/" + EncodeValeurRequeteVideo(fichier)) !=
        0) {
        PopPath("TelechargeTutorielVideo");
        return 0;
    }
    // The tutorial gets its final name only once it is large enough, so a short error page never
    // appears under a name the catalogue would count as downloaded.
    if (TailleFichier(kFichierTelechargementVideo) > kTailleMinTutorielVideo &&
        rename(kFichierTelechargementVideo, fichier) == 0) {
        if ((e = EntreeVideo(index)) != nullptr)
            e->telecharge = 1;
        PopPath("TelechargeTutorielVideo");
        return 1;
    }
    Avertissement(nullptr, 0, kErreurTutoriel, fichier);
    PopPath("TelechargeTutorielVideo");
    return 0;
}

int32_t MetAJourCatalogueVideo(DialogPtr fenetre, Boolean offre)
{
    int32_t resultat = 0;
    PushPath("MetAJourCatalogueVideo");
    Boolean valide = 0;
    if (FixeDossierVideo() == 0) {
        remove(kFichierTelechargementVideo);
        if (Telecharge(GetHoteEditeur(), std::string("video/") + kFichierIndexVideo) == 0) {
            // The text is read only to prove that the end mark is there, then released. A
            // truncated page therefore never replaces the previous index.
            if (Handle texte = LitTexteHTML(kFichierTelechargementVideo, kMotFinIndexVideo)) {
                DisposeHandle(texte);
                valide = rename(kFichierTelechargementVideo, kFichierIndexVideo) == 0;
            }
        }
    }
    if (valide) {
        // Reads the renamed page from disk and checks again which tutorials are present, which the
        // loop below relies on.
        ChargeCatalogueVideo();
        if (fenetre)
            ConstruitListeVideo(fenetre);
        resultat = 1;
        Boolean manque = 0;
        for (int32_t i = 0; i < NombreEntreesVideo(); i++)
            if (EntreeVideo(i)->genre == kEntreeTutorielVideo && !EntreeVideo(i)->telecharge)
                manque = 1;
        // The caller's folder is restored before the offer, as each download sets and restores its
        // own. The result reports on the index alone, whatever the downloads give.
        PopPath("MetAJourCatalogueVideo");
        if (offre && manque)
            TelechargeNouveauxTutoriels(fenetre);
        return resultat;
    }
    Avertissement(nullptr, 0, kErreurIndex, kFichierIndexVideo);
    PopPath("MetAJourCatalogueVideo");
    return resultat;
}

int32_t TelechargeNouveauxTutoriels(DialogPtr fenetre)
{
    // Declining the offer counts as success.
    if (!AlerteQuestion(GetFrontNonPaletteWindow(), 1, GetChaineApp(kChaineQuestionNouveaux)))
        return 1;
    // The reload at the end rebuilds the entries with their seen and opened flags at 0, so the
    // present state has to be in the settings file first.
    SauveEtatVideo();
    int32_t resultat = 1;
    const int16_t langue = GetLangueInterface();
    LitAbandonUtilisateur();
    // A failed download ends the loop with 0; a user's abort leaves the result at 1. The count is
    // read anew at each turn.
    for (int32_t i = 0; i < NombreEntreesVideo() && resultat; i++) {
        if (TesteAbandonUtilisateur())
            break;
        const EntreeTutorielVideo *e = EntreeVideo(i);
        if (e->genre != kEntreeTutorielVideo || e->telecharge)
            continue;
        if (!gVideoMultiLangue && e->langue != langue)
            continue;
        // Opens everything above the entry, its language and section headings included, before the
        // list is rebuilt and the entry selected.
        for (int32_t j = 0; j < i; j++)
            EntreeVideo(j)->ouvert = 1;
        if (fenetre) {
            ConstruitListeVideo(fenetre);
            SelectionneEntreeVideo(fenetre, i);
        }
        resultat = TelechargeTutorielVideo(i);
    }
    LitAbandonUtilisateur();
    ChargeCatalogueVideo();
    if (fenetre)
        ConstruitListeVideo(fenetre);
    return resultat;
}
