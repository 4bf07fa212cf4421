// What the sound and its playback tell whoever shows them: the notes that
// sound (the virtual keyboard lights them), each MIDI channel's level and
// program (the VU meter), and the audio input's level and lamp while it
// records. Each display installs its observer; with none installed a
// signal does nothing. Signals come from the timer and audio threads as
// well as the main thread: an observer's routines take no lock and
// allocate nothing, and are installed before any of those threads starts.
#pragma once

#include "TeloTypes.h"

// The notes playback sounds, by instrument index and staff index (-1 for
// none). A null entry leaves that signal unheard.
struct ObservateurNotesJouees {
    void (*noteAllumee)(int16_t instrument, int16_t portee, int16_t canal, int16_t note, int16_t velocite,
                        int16_t marque, uint32_t couleur, int16_t flash);
    void (*noteRelachee)(int16_t instrument, int16_t portee, int16_t canal, int16_t note, Boolean maintenant);
    // The lamp of the sustain pedal: the instrument's pedal on the staff
    // went down (allume 1) or up, or the staff stopped (0).
    void (*voyantPedale)(int16_t instrument, int16_t portee, int16_t allume);
    // The staff's channel is released (instrument -1: every instrument).
    void (*toutRelache)(int16_t portee, int16_t instrument);
};
// Installs observateur (null: none); the one it replaces.
const ObservateurNotesJouees *InstalleObservateurNotesJouees(const ObservateurNotesJouees *observateur);
void SignaleNoteAllumee(int16_t instrument, int16_t portee, int16_t canal, int16_t note, int16_t velocite,
                        int16_t marque, uint32_t couleur, int16_t flash);
void SignaleNoteRelachee(int16_t instrument, int16_t portee, int16_t canal, int16_t note, Boolean maintenant);
void SignaleVoyantPedale(int16_t instrument, int16_t portee, int16_t allume);
void SignaleToutRelache(int16_t portee, int16_t instrument);

// What the MIDI output sends on each port and channel (port -1: the note
// audition).
struct ObservateurCanauxMidi {
    void (*noteEnvoyee)(int16_t port, int16_t canal, int16_t note, int16_t velocite);
    void (*programmeEnvoye)(int16_t port, int16_t canal, int16_t programme);
    void (*canalLibere)(int16_t port, int16_t canal);
};
const ObservateurCanauxMidi *InstalleObservateurCanauxMidi(const ObservateurCanauxMidi *observateur);
void SignaleNoteEnvoyee(int16_t port, int16_t canal, int16_t note, int16_t velocite);
void SignaleProgrammeEnvoye(int16_t port, int16_t canal, int16_t programme);
void SignaleCanalLibere(int16_t port, int16_t canal);

// The audio input while it records: the peak of each buffer filled and the
// lamp that blinks with the buffers.
struct ObservateurEntreeAudio {
    void (*niveau)(int16_t niveau);
    void (*voyant)(Boolean allume);
};
const ObservateurEntreeAudio *InstalleObservateurEntreeAudio(const ObservateurEntreeAudio *observateur);
void SignaleNiveauEntreeAudio(int16_t niveau);
void SignaleVoyantEntreeAudio(Boolean allume);
