// The output driver table of a staff's player state: nine operations that
// the player calls without knowing which output a staff uses. Any slot may
// be empty and every caller tests it first. The installers fill a table; the
// drivers take no lock of their own (the clock step that calls them holds
// the player lock, or runs while the outputs are paused).
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct LecteurPortee;
struct EltPortee;

// Slot 0: opens the staff's instrument (staff, player state, the staff's
// element array and count, the staff record); false fails the start.
typedef Boolean (*ProcOuvreInstrument)(PorteeHdl portee, LecteurPortee *lecteur, EltPortee *elements,
                                       int32_t nbElements, Portee *enregistrement);
// Slot 1: starts a note; pitch and velocity -1 take the element's own; the
// duration is in milliseconds. The staff may be null.
typedef void (*ProcJoueNote)(PorteeHdl portee, LecteurPortee *lecteur, EltPortee *element, uint16_t note,
                             int8_t hauteur, int8_t velocite, uint8_t ornement, int32_t ms);
// Slot 2: stops a note (-1: every note of the element); staff, player state
// and element are all null, with note -1 and the all flag, to stop every
// note of the driver.
typedef void (*ProcArreteNote)(PorteeHdl portee, LecteurPortee *lecteur, EltPortee *element, int16_t note,
                               uint8_t tout);
// Slot 3: end of every clock step; slot 4: the instrument's last user lets
// it go. Results are ignored.
typedef Boolean (*ProcTickSortie)(PorteeHdl portee, LecteurPortee *lecteur);
typedef Boolean (*ProcLibereSortie)(PorteeHdl portee, LecteurPortee *lecteur);
// Slot 5: clock and song position in ticks, -2 when the output is released.
typedef void (*ProcHorlogeSortie)(PorteeHdl portee, LecteurPortee *lecteur, int32_t ticks);
// Slot 6: sustain pedal in percent, 0 up.
typedef void (*ProcPedaleSortie)(PorteeHdl portee, LecteurPortee *lecteur, int16_t niveau);
// Slots 7 and 8: the staff pop-up menu's driver items.
typedef void (*ProcAjouteMenuSortie)(LecteurPortee *lecteur, Handle menu);
typedef void (*ProcChoixMenuSortie)(LecteurPortee *lecteur, int16_t item);

struct DriverSortie {
    ProcOuvreInstrument OuvreInstrument;
    ProcJoueNote JoueNote;
    ProcArreteNote ArreteNote;
    ProcTickSortie TickSortie;
    ProcLibereSortie LibereSortie;
    ProcHorlogeSortie HorlogeSortie;
    ProcPedaleSortie PedaleSortie;
    ProcAjouteMenuSortie AjouteMenuSortie;
    ProcChoixMenuSortie ChoixMenuSortie;
};

// The installers fill the player state's table and return true, or false
// when the output cannot be used (the table is then left as it was).
Boolean InstalleDriverNumerique(LecteurPortee *lecteur);
Boolean InstalleDriverMidi(LecteurPortee *lecteur);
Boolean InstalleDriverNul(LecteurPortee *lecteur);
// While set, the digital and MIDI installers copy this table instead of
// their own (offline tools and tests); null restores the drivers.
void FixeDriverSubstitution(const DriverSortie *table);

// The MIDI port of an output kind: the port for 'midi', else -1.
int32_t GetPortMidiInstrument(OSType sortie, int32_t port);
// Clears the MIDI driver's per-clock-step scratch (its flushed flags).
void RazCanauxMidiFlush(void);

// One 32-bit word for a sample rate: 16.16 fixed point below 61440 Hz, the
// rate with the top four bits set otherwise.
uint32_t PackSampleRate(uint32_t frequence);
uint32_t UnpackSampleRate(uint32_t mot);
