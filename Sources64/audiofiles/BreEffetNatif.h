// Effect records and bare effect parameter blocks in the native score
// format, over the current file: big-endian fields whose presence depends
// on the read or write version. Readers bound every length by the bytes
// left and leave the caller's record as it was when the data end early;
// they return false then, the end-of-data flag of the bounded reader being
// set. Main thread only, like the current file.
#pragma once

#include "TeloTypes.h"

struct ObjetFX;
struct ParamFx;

// The fewest bytes an effect record takes in any version: its two string
// lengths, extent, shown byte, icon and colour table.
enum { kTailleMinObjetFX = 2 + 16 + 1 + 1024 + 1024 };

// Reads a whole effect record into a cleared record (selection state and
// run-time link come back 0) and stores it over the caller's.
Boolean ReadObjetFX(ObjetFX *fx);
Boolean WriteObjetFX(const ObjetFX *fx);
// Reads a parameter block in place: fields the read version lacks keep
// their values, except the fadings of files before 2404 (-100) and the
// band levels of files from 2404 on (cleared before the stored ones).
Boolean ReadParamFx(ParamFx *p);
Boolean WriteParamFx(const ParamFx *p);
