// User alerts and internal-error reports of the application shell. Until the
// alert dialogs exist, every report is written to standard error and
// counted, so that callers and tests can see that one was made; Collapse and
// ErreurFichier also leave their line in the debug log.
#pragma once

#include "TeloTypes.h"

// Internal inconsistency: logged, then the caller goes on.
void Collapse(const char *format, ...) __attribute__((format(printf, 1, 2)));
// "Fichier '%s' : erreur %d" for a file, or a source module name and a code.
void ErreurFichier(const char *nom, int32_t code);
void Avertissement(const char *format, ...) __attribute__((format(printf, 1, 2)));
void Message(const char *format, ...) __attribute__((format(printf, 1, 2)));
void Information(const char *format, ...) __attribute__((format(printf, 1, 2)));
void ErreurGrave(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Serious error with application string n.
void ErreurGraveStr(int16_t n);
// Information with application string n that the user can silence for good.
void InformationStrUneFois(int16_t n);
// Special run mode; never on this platform.
Boolean EstModeSpecial(void);

// Item n of the application string list (n below 500: list 1000, else list
// 1001 item n - 500), or an empty text when the language kit lacks it.
const char *GetChaineApp(int16_t n);

// Item n of a numbered string list of the language kit (1000 and 1001 as
// GetChaineApp; 1002 the undo action names; 1008 the Undo and Redo menu
// prefixes), or an empty text.
const char *GetIndChaineUTF(int16_t liste, int16_t n);
// Number of items of a string list of the language kit, 0 when absent.
int16_t GetNbChainesSTR(int16_t liste);

// Yes/no questions: true for yes. Until the alert dialogs exist each is
// logged and counted and answers what SetReponseQuestions chose (yes).
Boolean QuestionTexte(const char *texte);
Boolean QuestionStrFenetre(int16_t n);
void SetReponseQuestions(Boolean oui);
int32_t GetNbQuestions(void);
// Message and warning with the text of application string n.
void MessageChaineApp(int16_t n);
void AvertissementStr(int16_t n);

// Reports made since start-up (or the last reset): for tests and for the
// shut-down summary.
int32_t GetNbRapportsErreurs(void);
const char *GetDernierRapportErreur(void);
void RemetAZeroRapportsErreurs(void);
