// The conversion worker of the score-sharing service: while its mode is on
// (the "-vantrel" switch, or the browser's check box), an idle task asks
// the service for a file ("getfile.pl"), opens it with the importers in a
// hidden document (every tune of an ABC file, every member of a zip),
// writes the index record of each document with its first page's picture
// and posts the records back ("putfile.pl"). One job at a time, spaced by
// the pause, a minute after an empty answer. Files are fetched into and
// converted in the temporary-files folder. Main thread only; the idle task
// also runs inside modal loops.
#pragma once

#include "BreMusl.h"
#include "TeloTypes.h"

#include <cstddef>
#include <string>

struct SDoc;
struct GrafPort;

enum {
    kTravailVantrelFait = 1,
    kTravailVantrelSansFichier = -2,
    kTravailVantrelInterrompu = -1,
    kTravailVantrelEchec = 0,
    kLongueurNomVantrelMax = 200,       // the name's "/" must come within these bytes
    kTicksArchiveVantrelMax = 28800,    // eight minutes for one archive
    kTicksSansFichierVantrel = 3600,    // the next try after an empty answer
    kLargeurPageVantrel = 2480,         // an A4 page at 300 dots per inch
    kHauteurPageVantrel = 3507,
    kResolutionPageVantrel = 300
};

// The mode flag (ModeVant, kept with the browser's settings); EstModeVantrel
// reads it. Turning it on schedules a job at once.
void SetModeVantrel(Boolean actif);
// The command line's switch: the mode on, the pause between jobs in
// seconds (0 and below: none).
void DemarreModeVantrel(int32_t pauseSecondes);
int32_t GetPauseModeVantrel(void);
// The tick source of the job times; null: TickCount.
void SetHorlogeModeVantrel(uint32_t (*horloge)(void));
// The tick after which the next job may start.
uint32_t GetProchainTravailVantrel(void);
// Files and tunes converted in this run.
int32_t GetNbFichiersVantrel(void);

// The idle task: runs one job when the mode is on and its time has come.
void TacheModeVantrel(void);
// One job: kTravailVantrel...
int16_t TraiteTravailVantrel(void);
// Asks for a file and writes it in the current folder under the name the
// service gave (kept to the archive members' characters, "." and ".."
// refused); the name into `nom` (at least kLongueurNomVantrelMax + 1
// bytes). 1 written, -1 no usable reply, 0 the file could not be written.
int16_t RecupereFichierVantrel(char *nom);
// The name a reply gives, cleaned: every byte outside letters, digits and
// ".-()_~" becomes "_"; "" for an empty name, "." or "..".
std::string NomFichierVantrel(const char *nom, size_t longueur);
// Opens the file (tune -1 by its content, 0 or more that tune of an ABC
// file) and appends its index record to `sortie`: 1; -1 when the user
// interrupted, else 0.
int16_t ConvertitFichierVantrel(const char *nom, Handle sortie, int16_t morceau);
// Every member of a zip file, written into the current folder, converted
// and deleted (nested archives a few levels deep, their bytes bounded; the
// whole at most eight minutes): the OR of the members' results.
int16_t ConvertitArchiveVantrel(const char *nom, Handle sortie);
// Posts the records to "putfile.pl" without dialogs.
void EnvoieResultatVantrel(Handle sortie);
// Posts the name, "/" and the document's record; true when the service
// accepted it.
Boolean ConvertitEtEnvoieVantrel(const char *nom, SDoc *doc, int16_t type, ProcImageMusl image, void *contexte);
// The index writer's page picture: the document (the context) drawn on
// white at 2480 x 3507 (an A4 page at 300 dots per inch), its first page
// holding a system (page 1 when none does); null when it cannot be drawn.
// The caller owns the offscreen (DisposeGWorld). *sortie is set to 0.
GrafPort *DessinePremierePage(void *document, int16_t *sortie);
