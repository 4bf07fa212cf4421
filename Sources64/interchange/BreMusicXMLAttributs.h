// The "attributes" of MusicXML measures: time signatures, keys, clefs and
// transpositions applied to the score, a bar split in two where one of
// them changes inside it, and the note-type durations. Module state of the
// import (main thread).
#pragma once

#include "BREPOBJ.h"
#include "TablesMesures.h"
#include "TonalitesCles.h"

#include <stdint.h>

struct XMLNode;
struct EvenementMesureMusicXML;

// Ticks of a note type ("quarter" 40320 ...), any case; 1260 when unknown.
int32_t GetDureeTypeMusicXML(const char *type);
// A "time" element into a signature record (zero-filled first).
void LitChiffrageMusicXML(XMLNode *time, SignatureMesure *signature);
// A "key" element into a key state (zero-filled first).
void LitTonaliteMusicXML(XMLNode *key, Tonalite *tonalite);
// A "clef" element: false without "sign". `interieur`: the clef falls
// inside a bar (scale 75 percent, else 100). The staff number is from 0.
Boolean LitCleMusicXML(XMLNode *clef, Boolean interieur, Cle *cle, uint8_t *echelle, int32_t *numeroPortee);

// The bar that begins at `temps` once the bar holding it is split there;
// negative for a time before the first bar. The bar records (MesureMusicXML,
// may be null) after the split bar move one bar on.
int16_t CoupeMesureAuTempsMusicXML(PartitionHdl partition, Handle mesures, int32_t temps);
// Compares the state of each kind of the mask (1 clef, 2 key, 4 time) at
// bar b - 1 and b on a staff (null: every staff that takes keys) and draws
// the change at b where it differs. The kinds that changed.
uint32_t VerifieChangementsMesureMusicXML(PartitionHdl partition, PorteeHdl portee, int16_t b, uint32_t masque);
// Applies the children of the event's "attributes" element, in order, to
// the staves of its part.
void LitAttributsMusicXML(PartitionHdl partition, Handle mesures, const EvenementMesureMusicXML *evenement);
// While set (the measure pass, whose bars already have the lengths of their
// notes), a time whose length differs from its bar's leaves the bar as it is.
void SetLongueursMesuresFixesMusicXML(Boolean fixes);
