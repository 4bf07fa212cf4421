// Downloads and requests over the network with the transfer progress
// window around them (shown once a transfer lasts more than two seconds,
// with its stop button), and the texts of the transfer layer's statuses
// and errors. The first download of a run gives the transfer layer the
// application's hooks. Main thread only.
#pragma once

#include "TeloTypes.h"

enum {
    kListeErreursTransfert = 102,
    kDelaiProgressionTransfert = 2, // seconds
    kErreurTransfertAnnule = -128
};

// Downloads http://host/path into the file: 0 when done, -3 when no answer
// came, -43 when the file was not created.
int16_t TelechargeFichier(const char *hote, const char *chemin, const char *fichier);
// The same through the HTTP client, with the cookie sent and the cookies
// the server set ("name=value;" ..., may be null): the file is written
// only when the whole reply came (0, -3 without reply, -43).
int16_t TelechargeFichierHttp(const char *hote, const char *chemin, const char *fichier, int32_t inutilise,
                              int32_t inutilise2, const char *cookie, Handle cookiesRecus);
// The reply to a GET (zero-terminated when asked) or null, with the
// transfer window around it.
Handle TelechargeHandleHttp(const char *hote, const char *chemin, Boolean termine, int32_t inutilise,
                            const char *cookie, Handle cookiesRecus);
// The answer to a request (tag 'http'), or null.
Handle RequeteAvecProgression(const char *hote, const char *chemin, Boolean drapeau);
// The progress hook: shows the count; true when the user asked to stop.
Boolean ProgressionTransfert(int32_t compte);
// The text of a transfer status and of a transfer error (a static buffer).
const char *GetTexteEtatTransfert(int32_t etat);
const char *GetTexteErreurTransfert(int32_t code);
