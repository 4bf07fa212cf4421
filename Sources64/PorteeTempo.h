// Tempo values of the tempo staff kind and of tempo marks: the score's base
// tempo, a tempo mark's tempo in quarter notes per minute and its storage
// as integer part and hundredths, and the tempo an element of a tempo staff
// sets. Main thread and the player's clock step (reads only).
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct DynamiquePortee;
struct EltPortee;

enum { kPorteeTempo = 4 };

// The base tempo (integer part plus fraction / 65535); 120 for a score
// without one, whose every duration would otherwise be infinite.
float GetTempoPartition(PartitionHdl partition);
// A tempo mark's value (integer part + hundredths / 100), and that value in
// quarter notes per minute through its beat length.
float GetTempoMarque(const DynamiquePortee *marque);
float GetTempoNoireMarque(const DynamiquePortee *marque);
// Stores tempo + 0.005 kept between 1 and 5000 as integer part and hundredths.
void SetTempoCentiemes(DynamiquePortee *marque, float tempo);
// The tempo an element of a tempo staff sets: its tempo plus its fine tempo
// / 32000. The two floats share the storage of the played length and the
// start offset of ordinary elements.
float GetTempoElementPortee(const EltPortee *element);
void SetTempoElementPortee(EltPortee *element, float tempo, float fin);
