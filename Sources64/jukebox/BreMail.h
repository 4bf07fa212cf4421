// Support mails: the MIME message (headers, a UTF-8 text part, at most one
// base64 attachment) posted to the maker's mail script, the mailto: link
// handed to the desktop's mail program, the short direct form that posts a
// ready text, and the standard base64 encoders of the online services.
// Message lines end with a line feed alone. Main thread only.
#pragma once

#include "ExtendedTE.h"
#include "TeloTypes.h"

// The boundary of multipart messages.
#define kFrontiereMail "------------870D1FAF6AAF07AE23B2F317"

// The message (tag 'mail') from the sender, the subject (written as one
// UTF-8 encoded word) and the mail text `corps`, which gains the attachment
// line when attachName is not empty. Null when the attachment cannot be
// encoded.
Handle EcritMessageMIME(const char *expediteur, const char *sujet, Handle corps, const char *dossierJoint,
                        const char *nomJoint);
// Appends the file as base64 lines of 72 characters each ended by a line
// feed; 1, or 0 (with a warning) when the file is missing or longer than
// maxOctets (0: no limit).
int32_t EncodeFichierBase64(const char *chemin, Handle h, int32_t maxOctets);
// The base64 text of the source's bytes (tag 'hb64', no terminator); the
// source is freed. lineLength <= 0: one line; otherwise rounded up to a
// multiple of 4, each line followed by a carriage return and a line feed.
Handle EncodeHandleBase64(Handle source, int32_t longueurLigne);
// The base64 text of the block on one line, zero-terminated (tag 'epb6').
Ptr EncodeBlocBase64(const void *octets, int32_t n);

// The mail text (tag 'mai3') of the body field: each line of its layout,
// a line feed after the last one when it has none.
Handle TexteMailChamp(ExtendedTEHandle champ);
// The mailto: link of a mail: to, subject and body percent-encoded (the
// link is as long as it needs; the caller frees it with free()).
char *FormeLienMailto(const char *a, const char *sujet, const char *corps, size_t longueur);

// 0 when the mail left, nonzero otherwise (1, or the result of
// EnvoieFormulaireCGI). champCorps is the composer's body field.
int32_t EnvoieMail(const char *expediteur, const char *a, const char *sujet, ExtendedTEHandle champCorps,
                   const char *dossierJoint, const char *nomJoint, Boolean copieSoi, Boolean force, Boolean mailto,
                   Boolean ajouteRapport, Boolean verifieBase, Boolean interactif, char *ligneReponse,
                   const char *texteProgramme);
// Posts the message to "cgi-bin/mailer3.pl" with the key MAIL (or FORCED)
// naming the recipient ("automail" when to is empty).
int16_t EnvoieMailCGI(Handle message, const char *a, Boolean force, Boolean verifieBase, Boolean interactif,
                      char *ligneReponse);
// With useComposer clear and a body: posts a plain text to the script and
// answers 1 when it was accepted. Otherwise opens the support composer with
// to, subject and body filled in and answers 0. An empty to: 0 at once.
int32_t EnvoieMailDirect(Boolean composeur, const char *a, const char *sujet, const char *expediteur,
                         const char *corps, int32_t inutilise = 0, Boolean copieSoi = false,
                         Boolean ajouteRapport = true, char *ligneReponse = nullptr);
