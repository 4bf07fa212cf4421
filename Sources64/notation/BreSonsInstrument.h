// Sound numbers of instruments: below 20000 a MIDI program followed by the
// two digits of its bank MSB in reverse order; from 20000 a sound of the
// sound base, 125 sounds per bank. The conversions here are the whole
// mapping: no per-port instrument map is loaded, so no port receives
// initialisation bytes. Main thread, and the MIDI driver when it opens.
#pragma once

#include "TeloTypes.h"

#include <vector>

struct Instrument;
struct DocumentModele;

enum {
    kPremierSonBase = 20000,
    kSonsParBanque = 125,
    kDernierIndexSon = 124,
    kBanquesSonBase = 64, // banks from 64 on are not kept in a sound number
    kPasDeBanque = 0xFFFF
};

// Program, bank-select flag, bank value and sound index of the slot from
// its sound number. A MIDI drum slot keeps its drum key.
void CalculeBanqueMidiInstrument(Instrument *instrument);
// The same for a bare number; the port is not consulted (no maps).
void GetBanqueMidiSon(int32_t port, int32_t numeroSon, int16_t *programme, uint8_t *selectionBanque, int16_t *banque,
                      int16_t *index);
// A sound-base number's bank and index; a MIDI number gives program 0,
// flag 1, no bank value and index 0.
void GetSonEchantillon(int32_t port, int32_t numeroSon, int16_t *programme, uint8_t *selectionBanque,
                       int16_t *banque, int16_t *index);
// Rebuilds the slot's sound number from its four sound fields.
void CalculeNumeroSonInstrument(Instrument *instrument);
int32_t NumeroSonMidi(int16_t programme, uint16_t banque);
// 20000 + index (at most 124) + 125 x bank for a bank below 64.
int32_t NumeroSonBase(int16_t banque, int16_t index);

// A MIDI slot's sound number from its program and bank (bank 0 when none
// is selected); a slot without a program keeps its number.
void AppliqueSonMidiInstrument(DocumentModele *doc, Instrument *slot);

// A custom MIDI sound: what a sound number plays on the user's MIDI setup.
struct SonMidiPerso {
    int32_t numeroSon;
    int16_t programme;
    uint8_t banqueDefinie;
    int16_t banque;
    int16_t quatrieme;
};
// The custom MIDI sounds, one per sound number; empty until set up.
std::vector<SonMidiPerso> &SonsMidiPerso(void);
// The custom sound of a sound number; false (outputs untouched) for none.
Boolean ChercheSonMidiPerso(DocumentModele *doc, int32_t numeroSon, int16_t *programme, uint8_t *banqueDefinie,
                            int16_t *banque, int16_t *quatrieme);

// Sends a port's initialisation message once per port 0..2. Without an
// instrument map there is no message to send.
void EnvoieMessageInitPort(int32_t port);
