// Bars of the staff (dialog 1063): what the selected staves show at the
// first bar of the selection, kept in their per-staff bar records: which
// parts of the bar header (clef, key signature, time signature) are drawn
// at that bar, which are announced at the end of the line before when the
// bar begins a line, and whether the staff is hidden from that bar on.
// Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;

enum { kDialogueMesuresPortee = 1063 };

struct ReglagesMesurePortee {
    uint32_t styleEntete;  // kStyleCle, kStyleTonalite, kStyleSignature
    uint32_t styleAnnonce;
    Boolean cachee;
};

// The settings of a staff at a bar: the styles of the bar's own record (0
// without one) and the hidden switch of the clef in force.
void LitReglagesMesurePortee(PorteeHdl portee, int16_t mesure, ReglagesMesurePortee *r);
// Writes them into the bar's record (made when needed, keeping its key,
// clef and marks); true when the staff changed.
Boolean EcritReglagesMesurePortee(PorteeHdl portee, int16_t mesure, const ReglagesMesurePortee *r);

// The dialog over the selected staves at the selection's first bar; true
// when confirmed and something changed (one undo unit).
Boolean DialogueMesuresPortee(SDoc *doc);
