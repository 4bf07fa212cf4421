// The exchanges with the web services: their two hosts (settings of
// Internet.cfg), the transfer layer the downloads go through (fetches into
// memory or a file, with the hooks that report a transfer's state), and the
// CGI layer: a form posted to a script whose reply's status line ("#00 OK"
// or "#" and an error) is read and told to the user, and a text posted with
// the progress bar. An empty host makes no request: its callers get the
// "no reply" answer. Main thread only.
#pragma once

#include "TeloTypes.h"

// Internet.cfg (settings folder): the block "DebutInternet" ... "FinInternet"
// holding "ServeurEditeur" and "ServeurPartage", each a double-quoted host
// ("name" or "name:port"); both empty by default.
#define kFichierInternet "Internet.cfg"
// The maker's web server and the score-sharing service; "" when not set.
const char *GetHoteEditeur(void);
const char *GetHotePartage(void);

// The hooks the transfer layer calls back: progress (bytes so far; true
// stops the transfer), the text of a status, a message line, a size
// formatted with its unit, and a hook that does nothing.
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
ProcProgressionReseau GetCrochetProgressionReseau(void);
ProcTexteEtatReseau GetCrochetEtatReseau(void);
// How many times hooks were installed in this run.
int32_t GetNbInstallationsCrochets(void);

// The reply to a GET of http://host/path (tag 'http'), reporting its
// progress; null when no whole 2xx answer came or the transfer was stopped.
Handle RequeteReseau(const char *hote, const char *chemin);
// The same into a file (replaced only by a whole reply): 0, -3 without
// reply, -43 when the file could not be written.
int16_t TelechargeVersFichier(const char *hote, const char *chemin, const char *fichier);

enum { kCGIAccepte = 0, kCGIRefuse = 11, kCGISansReponse = -1, kTailleLigneReponseCGI = 256 };

// Posts body to the script and reads the reply's status line: kCGIAccepte
// (the confirmation shown when interactive, unless the line is "#00 OK
// FORCED : checked"), kCGIRefuse (two warnings shown) or kCGISansReponse
// (nothing shown). dialogMode < 0: no transfer window. replyLine (256
// bytes, may be null) receives the reply from its first "#".
int16_t EnvoieFormulaireCGI(const char *hote, const char *chemin, Handle corps, Boolean interactif, int16_t modeDialogue,
                            char *ligneReponse);
// Posts the text (without its terminator) with the progress bar; the
// zero-terminated reply, which the caller frees, or null.
Handle EnvoieTexteCGI(const char *hote, const char *chemin, const char *texte);
