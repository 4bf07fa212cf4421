// The tempo mark dialog (dialog 1110): a tempo mark's text, beat unit and
// tempo, its display choice and options, its size and, when the caller
// allows it, a progressive tempo change between two score positions shaped
// by a curve with two control values. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct DynamiquePortee;

enum { kDialogueTempoMarque = 1110 };

// True when the dialog ended with OK (the mark then holds the edit).
// Without `progressif` the progressive part is left out of sight;
// `rafraichit` redraws the score after an OK.
Boolean DialogueReglagesValeurs(PartitionHdl partition, DynamiquePortee *marque, Boolean progressif,
                                Boolean rafraichit);

// The table of beat units, whole note to sixty-fourth, dotted then plain.
enum { kNbUnitesTempo = 14 };
int32_t GetUniteTempo(int16_t k);
// The first unit of the table that `ticks` is at least (the last when none).
int16_t GetRangUniteTempo(int32_t ticks);
// The same speed in another unit.
float ConvertitTempoUnite(float tempo, int32_t ancienne, int32_t nouvelle);
// The control values a click at `v` of a curve pane from `haut` to `bas`
// gives, 0..100, top down when slowing down.
int16_t ValeurCourbeTempo(int16_t v, int16_t haut, int16_t bas, Boolean ralenti);
// The end of a progressive change: at least 10 ticks after its start.
int32_t FinChangementTempo(int32_t debut, int32_t fin);

// The drawing of a tempo curve in `rect` (the two control values, the
// tempo labels when `etiquettes`, flipped when slowing down).
void DessineCourbeTempo(const Rect *rect, int16_t a, int16_t b, Boolean etiquettes, float depart, float cible,
                        Boolean ralenti);
