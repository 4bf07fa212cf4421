// Bar-level data of the selected bars on the clipboard: time signatures
// ('Metr') and bar formats ('Fbar': spacing, spaces, bar-line options and
// numbering flags), both big-endian; and clearing the bar formats of the
// selection. Pasted data is read bounded by the clipboard handle's size.
#pragma once

#include "TablesMesures.h"

enum {
    kTailleEnteteMetr = 10,
    kTailleEntreeMetr = 49,    // offset, shown flag, 44-byte signature
    kTailleSignatureFichier = 44,
    kTailleEnteteFbar = 6,
    kTailleEntreeFbar = 14,
    // Format versions that grew the stored signature.
    kVersionSignatureDrapeaux = 0x0790,
    kVersionSignatureGroupements = 0x0920
};

void CopieSignaturesMesures(PartitionHdl partition);
// The end of the pasted span (selection start + stored length + 1), or 0
// when the clipboard holds no usable signatures.
int32_t ColleSignaturesMesures(PartitionHdl partition);
void CopieFormatMesures(PartitionHdl partition);
void ColleFormatMesures(PartitionHdl partition);
void ReinitialiseFormatMesures(PartitionHdl partition);
void EffaceStylesMesuresPortees(PartitionHdl partition);
// Clearing with the time-signature filter: the bars whose start lies inside
// the selection lose the time signature they change to or show.
void EffaceSelectionMetr(PartitionHdl partition);

// Key, clef and header records of the selected bars of the selected staves
// ('Arma'). The paste filter's bit 0x400 keeps whether a bar draws its time
// signature, bit 0x800 whether it draws its key. Pasting returns the end of
// the pasted span (selection start + stored length + 1), or 0 when no
// record was pasted.
void CopieMesuresPortees(PartitionHdl partition);
int32_t ColleMesuresPortees(PartitionHdl partition);
// Clearing with the key-signature filter: the selected staves' key changes
// at the selected bars (a bar starting up to 2 ticks before the selection
// counts, bar 0 never does).
void EffaceSelectionArma(PartitionHdl partition);

// The document format's encoding of a signature through the current file.
void EcritSignatureMesure(const SignatureMesure *signature);
void LitSignatureMesure(SignatureMesure *signature);
