// What instrument use needs of modules not built yet, each defined weak so
// that its owner's definition replaces it at link time.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Instrument;

// The chord line's instrument when it plays (text line 2 present and its
// play flag set), else -1; and its setter. The staff record does not keep
// the chord line's play settings yet: it never plays here.
int16_t GetInstrumentLigneAccords(PorteeHdl portee);
void SetInstrumentLigneAccords(PorteeHdl portee, int16_t instrument);
// Sets a slot's drum key and kit flag and names the kit sound (256 bytes).
void SetToucheBatterieInstrument(Instrument *slot, int16_t touche, char *nom);
// Recomputes a slot's sound number from its MIDI fields.
void CalculeSonInstrument(const void *tableBanques, Instrument *slot);
// Program, bank and drum key of a sound number on a MIDI port; without a
// valid port the program is the number / 100 below 20000.
void GetBanqueMidiSon(int32_t port, int32_t numeroSon, int16_t *programme, uint8_t *selectionBanque, int16_t *banque,
                      int16_t *touche);

struct EltPortee;
// The index of the next line of the staff, from `premiere` on, that takes
// the element at time t, or -1. Here: notehead and pitch (0xFFFF any,
// any octave), velocity range and mark kind are tested.
int16_t GetLoiElement(PorteeHdl portee, int16_t premiere, const EltPortee *element, int16_t drapeau, uint32_t t);
