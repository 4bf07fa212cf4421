// Alerts and error reports of the application: Collapse for internal
// inconsistencies, warnings, messages, information, serious errors, yes/no
// questions, once-only hints, file errors and the 'ALRT' alerts. All are
// modal and return once the user has answered. The sheet alerts take their
// button titles, message format and secondary text from the alert string
// lists of the language kit ('STR#' 2000 to 2007).
//
// Every report is also written to standard error and counted. While the
// Window Manager is not up (batch runs, tests without windows) or automatic
// answers are on, nothing is shown: questions get the answer chosen with
// SetReponseQuestions and the other alerts their first button.
// Main thread only.
#pragma once

#include "BreRessources.h" // GetChaineApp and the string lists
#include "Dialogs.h"
#include "TeloTypes.h"

// Alert string lists and their icons (0 stop, 1 note, 2 caution).
enum {
    kListeAlerteAttention = 2000,
    kListeAlerteAvecTexte = 2002,
    kListeAvertissement = 2003,
    kListeQuestion = 2004,
    kListeErreurGrave = 2005,
    kListeMessage = 2006,
    kListeInformation = 2007,
    kIconeStop = 0,
    kIconeNote = 1,
    kIconeAttention = 2,
};
// The fallback dialog (OK, text), the once-only dialog (OK, text, "do not
// show again" box) and the file error alert.
enum { kDialogueAlerte = 128, kDialogueInformationUneFois = 151, kAlerteErreurFichier = 138 };
// Size of the Collapse text buffer.
enum { kTailleTexteCollapse = 512 };

// Internal inconsistency: logged, then shown with no owner window.
void Collapse(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Collapse with application string n as the text ("#STRVRAC n" when empty).
void CollapseChaineApp(int16_t n);

// The text is printf-style; utf8 says it is UTF-8 (else in the interface
// encoding). fenetre owns the alert, or none.
void Avertissement(WindowPtr fenetre, Boolean utf8, const char *format, ...) __attribute__((format(printf, 3, 4)));
void Message(WindowPtr fenetre, Boolean utf8, const char *format, ...) __attribute__((format(printf, 3, 4)));
void Information(WindowPtr fenetre, Boolean utf8, const char *format, ...) __attribute__((format(printf, 3, 4)));
// The text is shown as it is, never used as a format.
void ErreurGrave(WindowPtr fenetre, Boolean utf8, const char *texte);
// True when the user chose the first button (yes).
Boolean AlerteQuestion(WindowPtr fenetre, Boolean utf8, const char *texte);

// The same with application string n as the text: without owner, or owned
// by the front window that is not a palette ("Fenetre" forms; MessageStr
// also uses the front window).
void AvertissementStr(int16_t n);
void AvertissementStrFenetre(int16_t n);
void MessageStrSansFenetre(int16_t n);
void MessageStr(int16_t n);
void InformationStr(int16_t n);
void InformationStrFenetre(int16_t n);
void ErreurGraveStr(int16_t n);
void ErreurGraveStrFenetre(int16_t n);
Boolean AlerteQuestionStr(int16_t n);
Boolean AlerteQuestionStrFenetre(int16_t n);

// Caution alerts owned by the front window; the button number chosen.
int16_t AlerteAvecTexte(const char *texte);
int16_t AlerteAttentionFenetre(WindowPtr fenetre, const char *texte);

// The common body of the sheet alerts: the button number chosen (1 to 3),
// 0 when the alert could not be made.
uint8_t AlerteFeuille(WindowPtr fenetre, int16_t icone, int16_t liste, const char *texte, Boolean utf8);

// The message of a sheet alert in a new pointer block: format (string 4 of
// the list) with texte in place of its "%s"; texte alone when the format
// does not hold exactly one "%s" and nothing else to convert. Null when
// memory is short.
Ptr FormateMessageAlerte(const char *format, const char *texte);

// 'ALRT' alerts, placed over the front window; the item hit.
int16_t AlerteStandard(int16_t id);
// AlerteStandard of an alert whose Cancel is not item 2: Escape answers
// itemAnnulation.
int16_t AlerteStandardAnnulation(int16_t id, int16_t itemAnnulation);
int16_t AlerteAttention(int16_t id);
// Their filter: Return and Enter answer item 1, Escape item 2 (or the item
// AlerteStandardAnnulation names), other keys
// reach no item.
Boolean FiltreAlerteStandard(DialogPtr dialogue, EventRecord *evenement, int16_t *item);

// "Fichier 'nom' : erreur n": logged, then shown in 'ALRT' 138.
void ErreurFichier(const char *nom, int32_t numero);

// Hints the user can silence for good: shown while Token.cfg has no "INFO"
// line for n; ticking the box writes "INFO n 1".
void InformationUneFois(int16_t n, const char *format, ...) __attribute__((format(printf, 2, 3)));
void InformationStrUneFois(int16_t n);
// Runs dialog 151; whether the silencing box was ticked.
Boolean DialogueInformationUneFois(const char *format, ...) __attribute__((format(printf, 1, 2)));
void DessineTexteInformation(DialogPtr dialogue, int16_t item);
Boolean EstInformationAAfficher(int16_t n);
void MasqueInformation(int16_t n);
void MasqueInformationDefaut(int16_t n);

// Special run mode; never on this platform.
Boolean EstModeSpecial(void);

// Answers given while alerts are not shown: questions answer yes unless a
// caller (a batch mode or a test) chose otherwise.
void SetReponseQuestions(Boolean oui);
int32_t GetNbQuestions(void);
// Answers alerts without showing them (tests, batch runs): the procedure
// gets the kind of alert, the alert's resource id (0 for text alerts) and
// its text (null for resource alerts), and gives the item chosen; a
// question is answered yes by item 1. Null shows alerts again.
enum { kReponseAlerteQuestion = 1, kReponseAlerteAttention = 2, kReponseAlerteRessource = 3 };
typedef int16_t (*ProcReponseAlerte)(int16_t genre, int16_t id, const char *texte);
void SetProcReponseAlerte(ProcReponseAlerte proc);

// Automatic answers even while the Window Manager is up; the previous value.
Boolean SetAlertesAutomatiques(Boolean automatiques);

// Reports made since start-up (or the last reset): for tests and for the
// shut-down summary.
int32_t GetNbRapportsErreurs(void);
const char *GetDernierRapportErreur(void);
void RemetAZeroRapportsErreurs(void);
