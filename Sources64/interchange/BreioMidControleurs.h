// Controller streams of a MIDI file being read: every control change, pitch
// bend and registered-parameter entry per channel, in time order. The note
// writer asks what a stream did during one note; after reading, chosen
// streams become parameter curves of the staves of their channel. The
// streams live for one read.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

enum {
    kControleurChange = 176,
    kControleurBend = 224,
    kControleurRPN = 1000,
    kControleurNRPN = 1001,
    kValeurControleurAucune = 0x8000
};

struct PointControleur {
    uint32_t temps;            // file ticks
    int32_t valeur;
};

// Records one event; a point at the stream's last time replaces its value.
void EnregistreEvenementControleur(uint16_t genre, uint32_t t, int16_t canal, int16_t numero, int32_t valeur);
// The points of a stream from `de` up to, not including, `a`, the first one
// at `de` holding the value in force there (`defaut` before the first
// event, kValeurControleurAucune for none); controller 11 reads stream 7.
// A new block of *nb records, null when there is nothing.
PointControleur *ExtraitPointsControleur(uint16_t genre, int16_t numero, uint32_t de, uint32_t a, int16_t canal,
                                         int32_t defaut, int32_t *nb);
// The value of a stream in force at a time (the last point at or before
// it), `defaut` when none.
int32_t GetValeurControleurAuTemps(uint16_t genre, int16_t numero, int16_t canal, uint32_t t, int32_t defaut);
// Builds the curves of type `code` from the streams of one controller.
void CreeCourbesControleur(PartitionHdl partition, uint32_t code, int32_t minimum, int32_t maximum, uint16_t genre,
                           int16_t numero);
// Frees every stream.
void LibereControleurs(void);
int16_t GetNbControleurs(void);
