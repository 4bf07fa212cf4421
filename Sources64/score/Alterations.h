// Accidentals in force: a chromatic pitch spelled as a diatonic step and an
// accidental code against a key and the accidentals met earlier in its bar
// (on the staff and on the other staves of its linked group), and a step
// with an accidental turned back into a pitch. Accidental codes: 0 natural,
// 1 sharp, 2 none given, 3 flat, 4 double sharp, 5 double flat, 6 custom.
// Diatonic step = octave x 7 + degree (0 = C); pitch 60 is step 35. The
// table of accidentals in force and the group work buffer are shared module
// state: main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct EltPortee;
struct Tonalite;

enum { kNbDegresAlterations = 78 };
// Added to a displayed code when the accidental moves two semitones or more
// away from the one in force (the cancel-mark option).
enum { kMarqueAnnulation = 64 };

int16_t GetDecalageAlteration(uint8_t code);
void SetSuiviAlterations(Boolean actif);
Boolean GetSuiviAlterations(void);
// The code in force at a step, 2 outside the table.
uint8_t GetAlterationEnVigueur(int16_t degre);
// Frees the group work buffer (a document was opened).
void LibereTamponAlterations(void);

// Spells a pitch against the 7 codes of a key and the table. The spelling
// byte's low 3 bits give the code asked for and receive the code chosen;
// bit 3 forces the accidental to be shown. Returns 1.
int32_t GetDegreDiatonique(const uint8_t codesTonalite[7], int16_t hauteur, uint8_t *orthographe,
                           uint8_t *affichee, int16_t *degre);
// Applies one element to the table: mode 1 its ornament accidentals met
// before the note, 2 also its own accidental, 3 also those met after it.
void AppliqueAlterationsElement(PorteeHdl portee, const uint8_t codesTonalite[7], const EltPortee *element,
                                int16_t mode);
// Applies the ornament accidentals of one phase (0 before, 1 after the note).
void AppliqueAlterationsAttachees(PorteeHdl portee, const uint8_t codesTonalite[7], const EltPortee *element,
                                  int16_t phase);
// Fills the table with what is in force before element i (t its start) and
// applies element i by mode. Returns the index of the first note of i's
// chord.
int32_t CalculeAlterationsAvantElement(PorteeHdl portee, int32_t i, uint32_t t, Tonalite *tonalite, int16_t mode);
int32_t CalculeAlterationsElement(PorteeHdl portee, int32_t i, int16_t mode);
// Fills the table with what is in force before element i at time t (i < 0:
// an element being placed at t) and spells the element.
void GetAlterationsEnVigueur(PorteeHdl portee, const EltPortee *element, int16_t *degre, uint8_t *affichee,
                             int32_t i, uint32_t t);
// Brackets a span in which no note of any staff changes its pitch,
// spelling, duration, chord link or grace notes (the drawing of a staff,
// the stem directions worked out: stem bits, marks and slurs may change):
// repeated spellings of one note inside it are computed once, and each
// bar's accidentals once for all its notes. Brackets nest.
void DebutCacheAlterations(void);
void FinCacheAlterations(void);
// Spells a note against the key at t and the table as it stands, then
// records its accidental.
void EpelleNoteEtMemorise(PorteeHdl portee, const EltPortee *element, uint32_t t, int16_t *degre,
                          uint8_t *affichee);
// Writes into the element the pitch of a step with an accidental code; code
// 2 takes the code in force at time t (the key's when t < 0).
void GetHauteurChromatique(PorteeHdl portee, int16_t degre, int32_t t, uint8_t code, const Tonalite *tonalite,
                           EltPortee *element);
void GetDegreDansTonalite(int16_t hauteur, const uint8_t codesTonalite[7], int16_t *degre, uint8_t *code);
// "F#m", "Bb", "C": returns the terminating zero byte.
char *GetNomTonalite(const Tonalite *tonalite, char *texte);
