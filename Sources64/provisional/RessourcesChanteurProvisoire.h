// What the singing palette still takes from stand-ins until the singer's
// renderer and the staff's fasola option are built. Provisional.
#pragma once

#include "TeloTypes.h"

#include <cstdint>

struct Portee;
typedef Portee **PorteeHdl;

// The staff's fasola option (0: none; else the staff sings the names of
// its notes' degrees), until the staff record holds it: kept beside the
// staff for the session, not saved with the score.
uint16_t GetOptionFaSoLaPortee(PorteeHdl portee);
void SetOptionFaSoLaPortee(PorteeHdl portee, uint16_t option);
struct SDoc;
// Standing in for the singer's task while a document plays, the singer's
// files are open and the environment sets BREVANO_CHANTEURS_ESSAI to 1: each sung staff of the played score is ready at
// once (no longer stale) and the progress record runs a little ahead of
// the play position until it reaches the end. Nothing while nothing plays.
void TacheRenduChanteursEssai(SDoc *doc);
