// Lookups in the keyboard map for the input paths that carry commands:
// computer keys with their modifiers, and MIDI notes; and the entry of a
// note played on the on-screen keyboards, routed as a note from the MIDI
// keyboard. Main thread.
#pragma once

#include "TeloTypes.h"

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;

enum { kVelociteEntreeClavier = 64 };

// The index of the map entry with that key and those modifiers; with
// `repli`, an entry with that key and no modifiers when no exact one
// exists; -1 when none.
int16_t ChercheRaccourciClavier(int16_t cle, uint16_t modifiers, Boolean repli);
// The index of the map entry with that MIDI note (above 0), -1 when none.
int16_t ChercheRaccourciMidi(int16_t note);

// Routes an entered note to the document: nothing while a MIDI recording
// runs; refused on drum and audio staves; in chord mode (held keys) the
// note is held until its release, unless quiet; otherwise it goes in at
// the caret of the first selected staff (staff 0 without a selection). 1
// when a note was placed.
int16_t EntreNotePasAPas(SDoc *doc, int16_t hauteur, int16_t velocite, Boolean jouer, Boolean silencieux);
// A key of an on-screen keyboard: with MIDI input switched on and a score
// window in front that is not locked against editing and has an edit
// tool, the pitch is entered with velocity 64, sounded as "EchoNotePosee"
// says. True when a note was placed.
Boolean EntreNoteClavier(int16_t hauteur);
// The release of such a key: in chord mode with MIDI input on, the held
// note ends now.
void RelacheNoteClavier(int16_t hauteur);
// The tick count of the last note entered, 0 for none (tests set it back).
uint32_t GetDernierTickEntree(void);
void SetDernierTickEntree(uint32_t tick);

// Inserts one note (a rest for pitch -1) at a time with the note-values
// palette's value (an eighth chosen first when none is), under a staff
// undo unit: the refused-entry flash on failure, the echo when `jouer`,
// beams regrouped when "AccrocheAuto" is on, the caret past a new note
// when `nouvelle`, the redraw and the modified mark. The element index or
// a negative value.
int32_t InsereNotePasAPas(PorteeHdl portee, int16_t hauteur, int16_t velocite, int16_t orthographe, uint32_t temps,
                          Boolean nouvelle, Boolean jouer);
// Executes a key-map command code in the document: a note (-744 and
// above, shifted by the octave), a rest (-933), or one of the commands
// of -1000 .. -746. 1 when a note was placed, else 0.
int16_t ExecuteCommandeClavier(SDoc *doc, int32_t code, int16_t inutilise1, int16_t inutilise2);
// Whether a code is one ExecuteCommandeClavier acts on as a command.
Boolean EstCommandeClavier(int32_t code);
// The caret step of the caret commands on the first selected staff: the
// next (direction 1) or previous (-1) position from t.
uint32_t DeplaceCurseurTemps(SDoc *doc, uint32_t t, int16_t direction);
// Whether the key (code >> 8) is held.
Boolean EstToucheEnfoncee(int16_t code);
// Whether MIDI thru is on.
Boolean EstMidiThruActif(void);
// Gives the menu items that key-map entries run their key as command key
// when they have none.
void AfficheRaccourcisMenus(void);
// The idle step reading the step-entry driver (the idle loop and the key
// handler run it; nothing while a MIDI capture runs): bound MIDI notes run
// their command, others enter their note, the MIDI keyboard sounding
// through the selected staff's instrument. Each entered note moves the
// caret past itself; the advance after "DelaiAvanceClavier" idle ticks only
// moves what no entry has moved yet.
void TraiteEntreeMidiIdle(void);
// The step-entry driver, held from start-up to quit: the MIDI input (kind
// 0), or pitch detection (kind 1) when the hardware settings chose the
// microphone; got quietly, and only when one of them is configured.
// Released while a MIDI recording runs and while the hardware settings are
// open, got back when they end.
void LibereEntreePasAPas(void);
void ReprendEntreePasAPas(void);
Boolean RelanceEntreePasAPas(void);
void ReinitEntreePasAPas(void);
// The sound card's other users (the sample recording dialog, a recording
// into a digital track) take it from the step entry while they run: true
// when the step entry was listening to the microphone and let it go; the
// caller then gives it back with ReprendEntreePasAPas.
Boolean LibereMicrophonePasAPas(void);
// Whether the step entry listens to the microphone: the idle loop then
// turns often enough to read the sound card as fast as it records.
Boolean EcouteMicrophonePasAPas(void);
// The longest value entered and not yet advanced past (tests).
int32_t GetAvanceEnAttente(void);
