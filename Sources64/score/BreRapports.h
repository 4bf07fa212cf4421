// Reports of the model: internal inconsistencies, warnings, messages,
// serious errors, file errors, once-only hints, the failures of work done
// without a window, yes/no questions and the 'ALRT' alerts whose buttons
// the model asks about. The model says what happened and what it would
// answer itself; the sink installed decides who hears it: the shell's modal
// alerts in the program, a line on standard error in batch runs and the
// headless conversion, a record in tests. Main thread only.
#pragma once

#include "TeloTypes.h"

enum GenreRapport : int16_t {
    kRapportIncoherence,        // an internal inconsistency
    kRapportAvertissement,
    kRapportMessage,
    kRapportErreurGrave,
    kRapportErreurFichier,      // nom and numero say it
    kRapportInformationUneFois, // a hint the user may silence for good: id
    kRapportEchec,              // why work done without a window failed: for the record, never asked about
    kRapportQuestion,           // answered 1 (yes) or 2 (no)
    kRapportAlerte,             // the 'ALRT' alert id: the item chosen
    kRapportAlerteAttention,    // the same as a caution alert
};

// One report. Its text is either texte or, when texte is null, application
// string id; the 'ALRT' alerts take their text from the alert (and the
// ParamText arguments set before). A question or an alert carries the
// answer the model takes when nobody is asked.
struct Rapport {
    GenreRapport genre;
    int16_t id;
    const char *texte;
    Boolean utf8;          // texte is UTF-8, else in the interface encoding
    Boolean devantFenetre; // shown over the front window rather than alone
    const char *nom;       // file errors: the file's name
    int32_t numero;        // file errors: the error number
    int16_t reponseDefaut;
};

// The sink's answer counts for questions and alerts only.
typedef int16_t (*PuitsRapports)(const Rapport *rapport);
// Installs puits (null: the standard error sink); the sink it replaces.
PuitsRapports InstallePuitsRapports(PuitsRapports puits);
PuitsRapports GetPuitsRapports(void);
// Hands rapport to the sink installed; its answer.
int16_t EmetRapport(const Rapport *rapport);
// The sink of batch runs and of the headless conversion: one line
// "Genre: text" on standard error (the string or alert number when there
// is no text), and the default answer.
int16_t PuitsRapportsErreurStandard(const Rapport *rapport);
// "Incoherence", "Avertissement", ... as the standard error sink writes it.
const char *GetNomGenreRapport(GenreRapport genre);
// Reports handed to a sink since start-up, questions and alerts apart.
int32_t GetNbRapportsEmis(void);

// What the model calls. The text forms are printf-style formats.
void RapportIncoherence(const char *format, ...) __attribute__((format(printf, 1, 2)));
void RapportAvertissement(Boolean utf8, const char *format, ...) __attribute__((format(printf, 2, 3)));
void RapportMessage(Boolean utf8, const char *format, ...) __attribute__((format(printf, 2, 3)));
void RapportEchec(const char *format, ...) __attribute__((format(printf, 1, 2)));
// The text is shown as it is, never used as a format.
void RapportErreurGrave(Boolean utf8, const char *texte);
// True for yes, which is also the model's own answer.
Boolean RapportQuestion(Boolean utf8, const char *texte);
// Application string n as the text; the "Fenetre" forms (and messages)
// over the front window.
void RapportAvertissementStr(int16_t n);
void RapportAvertissementStrFenetre(int16_t n);
void RapportMessageStr(int16_t n);
void RapportErreurGraveStr(int16_t n);
Boolean RapportQuestionStr(int16_t n);
Boolean RapportQuestionStrFenetre(int16_t n);
void RapportInformationStrUneFois(int16_t n);
// 'ALRT' alert id: the item chosen, 1 when nobody is asked.
int16_t RapportAlerte(int16_t id);
int16_t RapportAlerteAttention(int16_t id);
// "Fichier 'nom' : erreur n".
void RapportErreurFichier(const char *nom, int32_t numero);

// The progress of long model work (an import, a conversion, a rendering):
// the work opens a bracket, reports each step and closes it, and learns
// from the step whether the user asked to stop. Brackets nest; an owner id
// other than 0 owns the display while it is open. The interface installs
// its progress display; with none installed nothing shows and nothing
// stops. Main thread only.
struct PuitsProgression {
    void (*debut)(int16_t legende, uint32_t maximum, uint32_t proprietaire);
    void (*montre)(void); // opens a bracket when none is, shown at once
    void (*texte)(const char *texte, uint32_t proprietaire);
    Boolean (*annulee)(uint32_t valeur, uint32_t proprietaire);
    void (*fin)(uint32_t proprietaire);
    Boolean (*enCours)(void);
};
// Installs puits (null: none); the one it replaces.
const PuitsProgression *InstallePuitsProgression(const PuitsProgression *puits);
// A bracket with caption legende (list 1061, none when 0) up to maximum.
void RapportProgressionDebut(int16_t legende, uint32_t maximum, uint32_t proprietaire);
void RapportProgressionMontre(void);
void RapportProgressionTexte(const char *texte, uint32_t proprietaire);
// One step; true when the user asked to stop and confirmed it.
Boolean RapportProgressionAnnulee(uint32_t valeur, uint32_t proprietaire);
void RapportProgressionFin(uint32_t proprietaire);
Boolean RapportProgressionEnCours(void);
