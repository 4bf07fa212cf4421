// Fetching and opening a result of the online score browser: the file is
// downloaded from its own host into the library folder under a cleaned
// name, unpacked when it is a zip archive (nested archives searched a few
// levels deep, their unpacked bytes bounded), opened in a new score window
// at the matched staff and bar, and the service's download counter told.
// Main thread only.
#pragma once

#include "TeloTypes.h"

#include <cstddef>
#include <string>

struct ResultatVantrel;

enum {
    kAlerteNoticeVantrel = 217,
    kAlerteEchecVantrel = 218,
    kAlerteSansLienVantrel = 219,
    kProfondeurMaxArchives = 4,
    kOctetsMaxArchives = 64 * 1024 * 1024
};

// A name kept to letters, digits and " .-()_~": "+" gives a space, "%XX"
// the byte it codes, every other byte "_". The destination may be the
// source; it holds at least as many bytes as the source.
void NettoieNomFichier(const char *source, char *destination);
std::string NomNettoye(const char *source);
// True when the file opens and begins with "PK".
Boolean EstFichierZip(const char *nom);
// Writes the member whose cleaned name is `voulu` into the current folder
// under that name, searching archives inside the archive too (each written,
// searched and deleted); true when it was written.
Boolean ExtraitFichierArchive(const char *archive, const char *voulu);
// The same with at most `octetsMax` bytes unpacked from all the members
// read (kOctetsMaxArchives above).
Boolean ExtraitFichierArchiveBorne(const char *archive, const char *voulu, size_t octetsMax);
// Opens the downloaded file (or the wanted member of it) in a new score
// window; an ABC file opens its tune `morceau`, or the tune titled `titre`
// when it is negative. True when a window opened.
Boolean OuvreFichierTelecharge(const char *hote, const char *local, const char *voulu, const char *titre,
                               int16_t morceau);
// Downloads and opens a result; failures end in alert 218.
void OuvreResultat(const ResultatVantrel *r);
// The same for the list's selected row.
void OuvreResultatSelectionne(void);
// Shows bar `mesure` of staff `portee` (both from 0) in the front document.
void MontreMesurePortee(int16_t portee, int16_t mesure);
