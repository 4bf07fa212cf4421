// The life of the process around the event loop: the toolbox hooks this
// program supplies, the start-up up to the event loop, the markers of a
// start or run that did not end well, the usage statistics and the exit
// handler. Everything runs on the main thread; ExitApplication runs from
// exit(), on the thread that ends the process (the main one here).
#pragma once

#include "BreUsage.h"
#include "Controls.h"
#include "TeloTypes.h"
#include "Windows.h"

#include <cstdio>

struct SDoc;

// The usage clock tick for a pane's document (CompteTempsUtilisationDocument).
void CompteTempsUtilisation(SDoc *doc);

extern "C" {

// Fills teloSettings: the product's names and the platform switches; also
// installs the live-resize redraw callback. Called by main before anything
// else of the library.
void TeloInitSettings(void);
// The platform's system sounds and beep ask it for their device: the PCM
// output the hardware settings (Hardware.cfg) chose, empty for none.
char *TeloGetDigitalOutputDevice(void);
// The application's start; enters the event loop and never comes back.
void _main(int argc, char **argv);

} // extern "C"

// Toolbox, folders, resource files and the language kit; leaves the process
// with an error alert when no language kit opens.
void InitToolboxEtLangue(void);
// The font-substitution list FontReplace.txt: the settings folder's text,
// then the data folder's, handed to the font equivalence table.
void ChargeFontReplace(void);

// Start-up-error recovery: when the last start never reached the event
// loop's end, offers to reset the configuration (alert 129); then writes
// both markers for this start.
void RecupereErreurDemarrage(void);
void SupprimeMarqueurCrash(void);
void SupprimeMarqueurDemarrage(void);

// The command line's part of the start: "-vantrel" (first 8 bytes of the
// first argument) turns the conversion worker mode on (EstModeVantrel), a
// second argument giving the pause in seconds between its jobs. Answers
// false in that mode, where recovery is skipped.
Boolean TraiteLigneCommande(int argc, char **argv);
// The options that end a launch before anything else: "--help" writes the
// usage to `sortie` and answers 0, "--version" the version and 0; any other
// option but the sibling switch writes the usage to `erreurs` and answers
// 2. -1: the launch goes on.
int TraiteOptionsProgramme(int argc, char **argv, FILE *sortie, FILE *erreurs);
// The command line's second argument in the worker mode (0 without).
int32_t GetIdVantrel(void);

// Opens the program's download page, deletes both markers and ends the
// process with status 0.
void OuvrePageTelechargement(void);

// The exit handler (atexit): statistics, settings files, crash marker.
void ExitApplication(void);

// Hooks where other platforms or the larger edition do more; fixed
// answers here.
Boolean EstFenetreSpeciale(WindowPtr fenetre);
Boolean OuvreApplicationAppleEvent(void);
void NeFaitRienFenetre(WindowPtr fenetre);
void NeFaitRienDoc(SDoc *doc);
