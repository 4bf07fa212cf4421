/*
 * Gives a score two percussion instruments for its metronome, a bell and a click, and points the
 * metronome settings at them. One helper allocates, names and fills a slot, then returns its index
 * or -1. The entry point stores only valid indices, so a failed allocation leaves the previous
 * setting in place.
 */
#include "ServicesImportMidiProvisoire.h"

#include "BREPOBJ.h"
#include "BreMetronome.h"
#include "ParamVoix.h"
#include "Portees.h"
#include "SINSTRUM.h"

#define PROVISOIRE __attribute__((weak))

namespace {
// The sound numbers are 20000 plus the key for kit 0, so 20034 goes with key 34. Channel 9,
// counted from 0, is the General MIDI percussion channel.
enum { kSonCloche = 20034, kSonClic = 20033, kNoteCloche = 34, kNoteClic = 33, kCanalMetronome = 9 };

int16_t AlloueSonMetronome(PartitionHdl partition, const char *nom, int32_t son, int16_t note, uint16_t pan)
{
    const int16_t i = AlloueInstrument(partition);
    if (i < 0)
        return -1;
    SetNomInstrument(partition, i, nom);
    // Taken after the allocation and naming calls, since the reference points into a relocatable
    // block.
    Instrument &ins = (*partition)->instruments[i];
    ins.numeroSon = son;
    ins.sonBase = 1;
    ins.batterie = 1;
    ins.cleBatterie = (uint16_t)note;
    ins.canalMidi = kCanalMetronome;
    ins.transposition = 0;
    ins.echelleVelocite = 127;
    ins.volume = 127;
    ins.volumeFixe = 1;
    ins.pan = pan;
    ins.panFixe = 1;
    return i;
}
} // namespace

PROVISOIRE void AjouteInstrumentMetronome(PartitionHdl partition)
{
    if (!partition)
        return;
    ReglagesMetronome *r = GetReglagesMetronome(partition);
    // The mode is set before the allocations and stays set even if both fail.
    r->mode = 1;
    const int16_t cloche = AlloueSonMetronome(partition, "Metronome Bell", kSonCloche, kNoteCloche, 32);
    if (cloche >= 0)
        r->instrumentCloche = cloche;
    const int16_t clic = AlloueSonMetronome(partition, "Metronome Click", kSonClic, kNoteClic, 96);
    if (clic >= 0)
        r->instrumentClic = clic;
}
