// Stand-ins for what MIDI recording needs of modules not built yet: the
// recording window and its scratch score, the sequencer's recording input,
// the echo of the input to a staff's instrument, the record palette's
// recording mode and the import of the recorded file.
#pragma once

#include "TeloTypes.h"

#include <string>

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;

// The recording window: its scratch score disposed, its display refreshed.
void LibereEnregistrementPartition(void);
void RafraichitFenetreEnregistrement(void);
// The sequencer opened for recording in a mode (2 while playing, 12 from
// stopped) with its recording input connected, and closed; false when it
// cannot record.
Boolean OuvreSequenceurEnregistrement(int16_t mode);
void FermeSequenceurEnregistrement(void);
// MIDI input echoed to the staff's instrument (null: echo off).
void EchoEntreeMidiPortee(PorteeHdl portee);
// The record palette's recording mode: 0 imports what was recorded.
int16_t GetModeEnregistrementPalette(void);
// The import of a recorded Standard MIDI File into the document, given the
// count of events it holds; true when the import succeeded.
Boolean ImporteEnregistrementMidi(SDoc *doc, const char *chemin, int32_t nbEvenements);

// What the last import was given (the file's bytes as they were read), for
// the checks of its callers.
struct ImportEnregistrementMidi {
    int32_t nbAppels;
    std::string chemin;
    std::string octets;
    int32_t nbEvenements;
};
const ImportEnregistrementMidi &GetDernierImportEnregistrement(void);
