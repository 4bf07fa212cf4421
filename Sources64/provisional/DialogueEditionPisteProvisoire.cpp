// Stand-in; see the header.
#include "BreEditionPiste.h"

#include "BreEtatEditionPiste.h"
#include "BreDriverSortie.h"
#include "Flux.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE int32_t DialogueEditionPiste(SDoc *doc, const char *, PorteeHdl destination, int16_t *gauche,
                                        int16_t *droite, int32_t premier, int32_t position, int16_t modeCanaux,
                                        Boolean)
{
    EtatEditionPiste *e = GetEtatEditionPiste();
    // Streams derived in an earlier edit are released before the shared state takes the new ones.
    LibereFluxDerives();
    e->fluxGauche = *gauche;
    e->fluxDroit = *droite;
    e->debutFenetre = premier;
    e->finFenetre = (int32_t)GetTailleFlux(*gauche);
    e->limiteMarqueur = -1;
    // Without a right stream the channel mode is forced to 0, whatever the caller asked.
    e->modeCanaux = *droite ? modeCanaux : 0;
    e->frequence = (int32_t)UnpackSampleRate(GetSampleRateFlux(*gauche));
    e->bits = GetNbBitsFlux(*gauche);
    // With premier 200, position 500 gives offset 300, while position 100 gives 0 and not a
    // negative offset.
    const int32_t decalage = position - premier > 0 ? position - premier : 0;
    PorteeHdl droitePortee = nullptr;
    // The call passes no stream or window, so the shared state must be filled in before it.
    return EcritResultatEdition(doc, destination, droitePortee, decalage, 0, false) ? 1 : 0;
}
