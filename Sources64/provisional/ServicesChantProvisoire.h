// Singing-side services the key transposition calls: a singing staff's
// singer takes the transposition of the instrument it plays. Until the
// singer state exists, the calls are recorded. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

void SetTranspositionChanteur(PorteeHdl portee, int16_t transposition);

struct AppelTranspositionChanteur {
    PorteeHdl portee;
    int16_t transposition;
};
int32_t GetNbAppelsTranspositionChanteur(void);
AppelTranspositionChanteur GetAppelTranspositionChanteur(int32_t i);
void RemetAZeroAppelsTranspositionChanteur(void);

// The singer's synthesis progress record while it renders a staff: notes
// done and in all, the play length in ticks and the staff being rendered.
// Until the singer renders, whoever stands in for it (tests, the test
// singers) sets it.
struct ProgressionChant {
    int16_t faits;
    int16_t total;
    int32_t dureeLecture;
    PorteeHdl portee;
};
// False when no rendering is in progress.
Boolean GetProgressionChant(ProgressionChant *progression);
void SetProgressionChant(const ProgressionChant *progression);
// The rendering ended: no record any more.
void FinProgressionChant(void);

struct SDoc;
// A new singing voice: the user picks a staff of the front document in a
// pop-up of its staves at the mouse; that staff sings with the default
// voice (its voice record made) and its voice settings open. The staff
// chosen, or null when none was.
PorteeHdl NouvelleVoixChant(void);
