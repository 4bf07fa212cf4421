// Weak stand-ins for the services of unbuilt subsystems that opening a MIDI
// file calls once the score is read: the metronome instruments and the
// singing preparation of sung staves. Each does the least real work the
// import relies on.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

// Adds the score's bell and click instruments ("Metronome Bell", "Metronome
// Click") and records their indices in the score's metronome settings. A
// slot that cannot be allocated is skipped.
void AjouteInstrumentMetronome(PartitionHdl partition);
// Prepares the singing of every sung staff of the score.
void PrepareChantPartition(PartitionHdl partition, Boolean resynthese);

// The MIDI sound settings of an instrument slot and the custom MIDI sounds
// the user set up, until the instrument subsystem's own: applying a slot's
// settings does nothing here (they reach the output when it plays), and
// the custom sounds are a table by sound number that the settings (or a
// test) fill. The lookup is false for a sound without a custom entry.
struct SDoc;
struct Instrument;
void AppliqueSonMidiInstrument(SDoc *doc, Instrument *slot);
Boolean ChercheSonMidiPerso(SDoc *doc, int32_t numeroSon, int16_t *programme, uint8_t *banqueDefinie,
                            int16_t *banque, int16_t *quatrieme);
void DefinitSonMidiPerso(int32_t numeroSon, int16_t programme, uint8_t banqueDefinie, int16_t banque,
                         int16_t quatrieme);
void EffaceSonsMidiPerso(void);
