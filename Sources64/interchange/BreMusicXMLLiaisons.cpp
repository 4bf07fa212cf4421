// The tie preset: fixed end offsets from the stem directions, so that a tie
// leaves its note on the side away from the stem.
#include "BreMusicXMLLiaisons.h"

#include "BreLiaison.h"

void StyleLiaisonTenue(LiaisonCoulee *bloc, Boolean dessus, int16_t sens, Boolean debutHampeBas,
                       Boolean finHampeBas, Boolean grace, int16_t position)
{
    if (!bloc)
        return;
    bloc->type = kTypeLiaisonTenue;
    bloc->positionSommet = 500;
    bloc->formeFixee = 0;
    const bool paire = (position % 2) == 0;
    if (dessus) {
        if (debutHampeBas)
            bloc->dxDebut = grace ? 9 : 5;
        else
            bloc->dxDebut = sens == 1 ? 15 : sens == 2 ? 19 : 8;
        bloc->dxFin = grace ? -2 : 2;
        bloc->dyDebut = bloc->dyFin = -4;
        bloc->hauteurSommet = paire && position >= -10 && position <= -2 ? -700 : -460;
    } else {
        if (!debutHampeBas)
            bloc->dxDebut = grace ? 8 : 4;
        else if (sens == 1)
            bloc->dxDebut = grace ? 16 : 12;
        else if (sens == 2)
            bloc->dxDebut = grace ? 20 : 16;
        else
            bloc->dxDebut = grace ? 9 : 5;
        bloc->dxFin = finHampeBas ? -2 : grace ? -1 : 3;
        bloc->dyDebut = bloc->dyFin = 5;
        bloc->hauteurSommet = paire && position >= -4 && position <= 2 ? 750 : 490;
    }
}
