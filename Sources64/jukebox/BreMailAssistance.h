// The support mail composer (dialog 1117): sender address, subject, body and
// up to four attachments (the front document, a screen capture, the logs,
// one file of the user's), sent as one zip archive attached to a MIME mail.
// It owns the sender address and the copy-to-self choice, which live in
// Internet.cfg beside the hosts of the web services; rewriting the file
// keeps every line it does not own. Main thread only.
#pragma once

#include "TeloTypes.h"

enum {
    kDialogueMailAssistance = 1117,
    kTailleAdresseMail = 256,
    kTailleCheminJoint = 1024,
    kNbJointsAssistance = 4, // 0 document, 1 screen capture, 2 logs, 3 the user's file
    kTailleMaxFichierUtilisateur = 512000,
    kTailleMaxSujet = 254,
    kLongueurMinCorps = 4
};

// Runs the composer to its end. to, subject and body: initial texts or
// null; fileFolder and fileName (both given) fill the user's slot;
// extraFolder: a folder whose files join the archive (reduced form).
void ComposeMailAssistance(Boolean joindreDocument, Boolean joindreCapture, const char *a, const char *sujet,
                           const char *corps, const char *dossierFichier, const char *nomFichier,
                           const char *dossierExtra, Boolean force, Boolean mailto, Boolean ajouteRapport,
                           Boolean modeJoints, Boolean verifieBase, char *ligneReponse, Boolean avecNiveau,
                           const char *texteProgramme);
// The composer with the document and the screen capture as flag says,
// nothing filled in, the report and the attachments on.
void OuvreMailAssistance(Boolean drapeau, const char *texteProgramme);
// Clears the sender address and reads Internet.cfg when it exists.
void LitConfigInternet(void);
// Writes the sender address and the copy-to-self flag into Internet.cfg,
// keeping its other lines; false when the file could not be written.
Boolean EcritConfigInternet(void);
char *GetAdresseMail(void);
Boolean GetCopieSoiMail(void);
void SetCopieSoiMail(Boolean copie);
// Writes the main screen as a PNG file in a private folder made for it in
// the temporary folder; 1 and its path, or 0 and an empty path.
int16_t CaptureEcranAssistance(char *chemin);

// The checks of Send, in their order: 0 when the mail may leave, else the
// item the focus goes to (or -1) once the user was told why.
int16_t VerifieMailAssistance(const char *adresse, const char *sujet, int32_t longueurCorps,
                              const char *fichierUtilisateur, Boolean avecNiveau, int16_t *niveau);
// The logs file: "LOGS ****** \n", then each log file's path and bytes.
Boolean EcritFichierLogs(const char *chemin);
// The archive of the attachments: every non-empty slot under its file name
// in slot order, then the files of extraFolder (below 20 MB, 20 at most).
Boolean EcritArchiveAssistance(const char *archive, const char joints[kNbJointsAssistance][kTailleCheminJoint],
                               const char *dossierExtra);
