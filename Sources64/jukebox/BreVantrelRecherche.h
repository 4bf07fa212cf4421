// The online score browser's exchange with the score-sharing service: the
// search query built from the browser's state and its reply read into the
// result list, and the per-result requests (thumbnail, download counter,
// problem report page). Every request goes to the sharing host of
// Internet.cfg under "cgi-bin/vantrel/"; with no host set nothing is sent.
// Main thread only.
#pragma once

#include "BreVantrelMotif.h"
#include "TeloTypes.h"

#include <string>

enum {
    kListeTextesVantrel = 1131,  // 1 rows of total, 2 no result, 3 too many, 4 empty list, 5 bad version, 6 maintenance
    kListeTitresColonnes = 1130,
    kListePeriodesVantrel = 1132,
    kNbPeriodesVantrel = 6
};

// What the first line of a reply said.
enum {
    kReponseVantrelOK = 0,
    kReponseVantrelVersion = 1,
    kReponseVantrelMaintenance = 2,
    kReponseVantrelTropNombreux = 3,
    kReponseVantrelErreur = 4,
    kReponseVantrelAutre = 5
};

// Percent-encodes a user's text for a query value: letters, digits, spaces
// (which the HTTP client sends as %20) and "-._~:@/!$'()*,;" stay, every
// other byte becomes %XX, so that "&", "#", "%" or "+" cannot change the
// query.
std::string EncodeTexteRequete(const char *texte);
// The query path of a search with the current settings.
std::string ConstruitRequeteVantrel(const char *texte, int32_t periode, const std::vector<NoteMotif> &notes,
                                    const ModesMotifVantrel &modes, const char *version);
// Reads a reply (its bytes, not necessarily terminated) into a new result
// list that replaces the current one; the total count and the text of an
// "#ERR" line (may be null) come back. The reply kind.
int16_t LitReponseVantrel(const char *texte, size_t longueur, int16_t *total, std::string *ligneErreur);

// The browser's search inputs besides the settings.
void SetTexteRechercheVantrel(const char *texte);
const char *GetTexteRechercheVantrel(void);
void SetPeriodeVantrel(int32_t periode);
int32_t GetPeriodeVantrel(void);
int16_t GetTotalVantrel(void);
// The status line's text after the last search.
const char *GetEtatVantrel(void);
void SetEtatVantrel(const char *texte);

// Sends the search and, when the service answered, replaces the result
// list and the total, sorts the list and updates the status line.
void LanceRechercheVantrel(void);
// A column sort: the service sorts again when rows are missing, else the
// list is sorted here. True when a search was sent.
Boolean TrieOuRechercheVantrel(void);
// The thumbnail of a result (null when the service gave none).
struct GrafPort;
GrafPort *ChargeApercuResultat(int32_t id);
// Tells the download counter whether the download of result id opened.
void CompteTelechargementVantrel(int32_t id, Boolean ouvert);
// The problem report page's address for a result in an interface language.
std::string AdresseRapportVantrel(const char *hote, int32_t id, int16_t langue);
// Opens an address in the desktop's browser ("http://" put before one
// without a scheme); only http and https addresses are opened. True when
// the opener started.
Boolean OuvreAdresseVantrel(const char *adresse);
