// Entering notes from keys: step entry at the insertion point (a caret
// that the keyboard map's commands move, and commands that insert, chord,
// delete and extend there) and held-note entry, where a key held down
// enters its note on release with a length measured from how long it was
// held. Held notes are collected per master pane and discarded whenever
// another pane takes input. Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;
struct EltPortee;

enum {
    kActionCurseurHaut = -865,
    kActionCurseurBas = -864,
    kActionNouvelleNote = -863,
    kActionNoteAccord = -862,
    kActionSilence = -861,
    kActionSupprimeNote = -860,
    kActionElementSuivant = -859,
    kActionEtendArriere = -858,
    kActionEtendAvant = -857,
    kActionReglagesMesure = -856,
    // The accent wedge, the dot and the dash as the next notes' mark (the
    // fingering palette's symbol), or none when it already is.
    kActionMarqueAccent = -855,
    kActionMarquePoint = -854,
    kActionMarqueTiret = -853,
    kActionApercu = -851
};

// Runs a step-entry command; true when it acted. The mark commands act
// without a caret. The chord-note command
// answers false in every case.
Boolean CommandeSaisiePas(SDoc *doc, int32_t action);
// Extends an insertion point by one element backwards (0) or forwards (1).
void EtendSelectionElement(SDoc *doc, int16_t direction);
// Whether the caret shows: the caret commands are bound and the selection
// is an insertion point.
Boolean CurseurSaisieVisible(SDoc *doc);
// The selection is a caret: one staff, under three ticks wide, a staff selection.
Boolean EstPointInsertion(SDoc *doc);
// The staff of the selection's top, null when it names none.
PorteeHdl PorteeSelection(SDoc *doc);
int16_t GetPasCurseurSaisie(void);
void DessineCurseurSaisie(SDoc *doc, const Rect *rectSelection);

// Held notes: a key or MIDI note went down or up.
void NoteEnfonceeTempsReel(SDoc *doc, PorteeHdl portee, int16_t note, int16_t velocite, int32_t debut,
                           int16_t options);
void NoteRelacheeTempsReel(SDoc *doc, uint32_t temps, int16_t note);
// Enters one note; its element index, or a negative value.
int32_t InsereNoteTempsReel(PorteeHdl portee, uint32_t duree, int16_t note, int16_t velocite, uint8_t alteration,
                            int32_t debut);
void DessineNotesTenues(void);
void VideNotesTenues(void);
void OublieNotesTenuesPane(SDoc *pane);
int16_t GetNbNotesTenues(void);

// Score ticks of a hold of `ticks` sixtieths of a second at a tempo in
// quarter notes per minute, and the plain or dotted note value it snaps to.
int32_t DureeTenue(float tempo, uint32_t ticks);
uint32_t ArrondiDureeTenue(int32_t tenue);
// Draws a held note of a normal-view pane from its start, as tied whole
// notes while the held length lasts one, then the rest snapped; dessin gets
// the rectangle to erase next time (empty when nothing was drawn).
void DessineNoteTenue(SDoc *pane, PorteeHdl portee, uint32_t debut, int16_t note, int32_t duree, Rect *dessin);

// The held notes as one chord of quarter notes to audition on a staff's
// instrument: up to max - 1 elements, ended by one of pitch -1; the count.
int16_t ListeAuditionNotesTenues(PorteeHdl portee, EltPortee *liste, int16_t max);
// Plays the held notes together on the staff's instrument.
void AuditionneNotesTenues(PorteeHdl portee);
