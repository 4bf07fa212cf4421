// The link with Ulda, the separate music-recognition program. The two
// programs meet through three small files of the settings folder: the link
// file this program writes at every start (its name, a volume number and
// its folder, each line ended by a carriage return alone), the path file
// Ulda writes (the volume, the path and the identifier of Ulda's folder)
// and the batch file Ulda leaves after recognising pages (pairs of lines: a
// score file's name, then its folder), which is read, its scores opened,
// and deleted. Lines end at any control character below 14, a carriage
// return and line feed pair counting as one end. Main thread only.
#pragma once

#include "TeloTypes.h"

#define kFichierLienUlda "SonTivLinkUldav2.cfg"
#define kFichierCheminUlda "UldaPathv2.cfg"
#define kFichierScanUlda "TivaScanv2.cmd"
#define kProgrammeUlda "Ulda.exe"

// Writes the link file (nothing when it cannot be created); the start-up
// calls it.
void EcritFichierLienUlda(void);
// Whether Ulda is present: the path file is read on the first call of the
// run, later calls answer from what it gave. A missing path file or a
// folder that cannot be entered counts as absent. The current folder is
// kept.
Boolean LitCheminUlda(void);
// The folder the path file named, "" until it was read or when it named
// none.
const char *GetDossierUlda(void);
// Starts Ulda's program file directly (no shell, no arguments); false,
// after the warning "Can't locate Ulda.exe", when it is missing or cannot
// be run.
Boolean LanceUlda(void);
// The batch switch the shell turns on once the start-up is complete; the
// batch file is read only while it is on.
void ActiveFichierScanUlda(Boolean actif);
Boolean EstFichierScanUldaActif(void);
// Reads the batch file when the switch is on (the application came to the
// front, or finished opening documents).
void VerifieFichierScanUlda(void);
// Opens each score the batch file names in a new window (a pair whose
// folder cannot be entered, or whose file cannot be read or opened, is
// skipped), then deletes the file; nothing when there is none.
void TraiteFichierScanUlda(void);
// Deletes the batch file unread (the reset of the configuration).
void SupprimeFichierScanUlda(void);
// Forgets what the path file gave, so that the next LitCheminUlda reads it
// again (tests).
void OublieCheminUlda(void);
