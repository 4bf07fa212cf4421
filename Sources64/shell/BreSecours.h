// Emergency save and deferred deletion. When the application crashes, the
// crash trap calls EmergencySave: every open document is written into the
// emergency folder as a native file, the crash text beside them, and all of
// it is listed with the windows' places in "emergency_activated.txt"; the
// next start offers the documents again (EmergencyRestore) and then removes
// the emergency files (EmergencyClear). "ToDelete.txt" in the settings
// folder lists files to delete at the next start. Main thread only (the
// crash trap runs on the thread that crashed; a second crash during the
// save returns at once).
#pragma once

#include "TeloTypes.h"

#include <cstddef>
#include <cstdio>

struct SDoc;

enum {
    kTailleCleSecours = 256,
    kTailleValeurSecours = 2048,
    kTailleLigneSecours = kTailleCleSecours + kTailleValeurSecours, // 2304
    kNbMaxDocumentsSecours = 50
};

struct LigneSecours {
    char cle[kTailleCleSecours];
    char valeur[kTailleValeurSecours];
};
static_assert(sizeof(LigneSecours) == kTailleLigneSecours, "an emergency list line is 2304 bytes");

void EmergencySave(const char *texteCrash);
// Whether the next EmergencySave follows a crash (the default): only then
// is the crash text kept, for the next start to offer its report. An end
// asked for (a signal) or forced (the display lost) saves the documents
// alone.
void SetSecoursApresPlantage(Boolean plantage);
// Whether the saved list holds the data of a crash.
Boolean EmergencyApresPlantage(void);
// Appends one entry to the open list: the file saved in the emergency
// folder (empty for windows not saved), then the lines that have a value.
void EcritEntreeSecours(FILE *liste, const char *fichier, Boolean cache, const char *type, const char *titre, int16_t format,
                        const char *chemin, const char *nom, const char *info, const Rect *rect, Boolean charge);
Boolean EmergencyExiste(void);
void EmergencyRestore(void);
void EmergencyClear(void);
// Calls the procedure with each entry of the list (a handle of LigneSecours
// records); a zero result stops the walk. False when the list is missing,
// not of version "2.0", or memory ran short (no partial entry is handed on).
typedef Boolean (*ProcEntreeSecours)(Handle entree, void *contexte);
Boolean LitListeSecours(ProcEntreeSecours proc, void *contexte);
// The emergency folder with its trailing "/", created on first use; null
// when the documents folder is unknown.
char *GetCheminSecours(char *chemin, size_t taille);

void AjouteFichierADetruire(const char *nom);
void DetruitFichiersEnAttente(void);
