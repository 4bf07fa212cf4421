// The transfer layer of the online services, as far as the transfer hooks
// need it: a plain HTTP/1.0 GET of "http://host/path" into memory or a
// file, reporting the bytes received to the progress hook, which can stop
// it. Main thread only.
#pragma once

#include "TeloTypes.h"

// The hooks the layer calls back: progress (bytes so far; true stops the
// transfer), the text of a status, a message line, a size formatted with
// its unit, and a hook that does nothing.
typedef Boolean (*ProcProgressionReseau)(int32_t compte);
typedef const char *(*ProcTexteEtatReseau)(int32_t etat);
typedef Boolean (*ProcMessageReseau)(const char *format, ...);
typedef void (*ProcFormateTailleReseau)(char *nombre, char *unite, float taille);
typedef void (*ProcCrochetReseau)(void *rien);

// Argument values of InstalleCrochetsTransfert besides a procedure.
#define kCrochetGarde ((void *)(intptr_t)1)
#define kCrochetDefaut ((void *)(intptr_t)2)

// Each argument: kCrochetGarde keeps the current procedure, kCrochetDefaut
// restores the default (for the progress: none), anything else installs it.
void InstalleCrochetsTransfert(void *progression, void *texteEtat, void *inutilise, void *message, void *formate,
                               void *crochet);
// The procedures installed now (tests and the layer's own use).
ProcProgressionReseau GetCrochetProgressionReseau(void);
ProcTexteEtatReseau GetCrochetEtatReseau(void);
// How many times hooks were installed in this run.
int32_t GetNbInstallationsCrochets(void);

// The answer's body to a GET of http://host/path (spaces sent as %20) in a
// handle tagged 'http'; null when no answer came, the server answered
// anything but 200, or the progress hook stopped it.
Handle RequeteReseau(const char *hote, const char *chemin);
// The same into a file: 0 when done, -3 without answer, -43 when the file
// could not be created (or written completely).
int16_t TelechargeVersFichier(const char *hote, const char *chemin, const char *fichier);
