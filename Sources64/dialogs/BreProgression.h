// The one progress display of the application: a modeless dialog (6300)
// with a caption, a bar and a stop button, shown only once an operation
// has run a second. Long operations open a bracket, report each step and
// close the bracket without knowing whether the dialog shows; brackets
// nest and share the display. A client id other than 0 owns the display
// while it is open: calls with another id are ignored. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

enum {
    kDialogueProgression = 6300,
    kListeLegendesProgression = 1061,
    kChaineArretProgression = 675,
    // Owner whose bar is drawn as a sweep rather than a filling bar.
    kProprietaireBalayage = 2000
};
#define kProprietaireJukebox TELO_FOURCC('J', 'u', 'k', 'e')

// Opens a bracket: the caption (list 1061, none when 0) and the maximum.
void SetTexteEtProgression(int16_t legende, uint32_t maximum, uint32_t proprietaire);
// Opens a bracket when none is open and shows the dialog at once.
void OuvreProgression(void);
void SetProgression(uint32_t maximum, uint32_t proprietaire);
uint32_t GetMaxProgression(void);
void SetTexteProgression(int16_t legende, uint32_t proprietaire);
void SetTexteProgressionDirect(const char *texte, uint32_t proprietaire);
void DessineProgression(uint32_t valeur, uint32_t proprietaire);
// One step of the operation: updates the display at most every 12 ticks and
// looks for a stop request at every sixth update; true when the user asked
// to stop and confirmed it.
Boolean ProgressionAnnulee(uint32_t valeur, uint32_t proprietaire);
// True when a waiting click or key hit the stop button.
Boolean ClicAnnulerProgression(void);
void FermeProgression(uint32_t proprietaire);
void ArreteProgression(uint32_t proprietaire);
Boolean EstProgressionEnCours(void);
// While set (an emergency save), the dialog is never shown.
void SetProgressionMasquee(Boolean masquee);
Boolean EstProgressionMasquee(void);
// The two-level display of the audio rendering, never opened.
void SetTexteProgressionDetailStr(int16_t legende);
void SetMaxEtapeDetail(uint32_t maximum);
Boolean EtapeDetailAnnulee(uint32_t valeur);

// What the display holds, for callers that check their reports.
struct EtatProgression {
    int16_t legende;   // last caption number given
    uint32_t etendue;  // the maximum
    uint32_t valeur;   // the current value
    int32_t nbOuvertures, nbFermetures; // brackets opened and closed so far
};
EtatProgression GetEtatProgression(void);
// The dialog while it shows, else null; the bar's maximum and value as the
// control holds them.
DialogPtr GetDialogueProgression(void);
void GetBarreProgression(int32_t *maximum, int32_t *valeur);
// The tick source (TickCount unless a test gives another).
void SetHorlogeProgression(uint32_t (*horloge)(void));
