// The digital-track edit dialog's entry from the menu: the selected range
// of a track (and of its stereo partner) is copied into working streams,
// which the dialog edits and writes back in place. Main thread only.
#include "BreEditionPiste.h"

#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreScrapAudio.h"
#include "Flux.h"
#include "PisteNumerique.h"
#include "Portees.h"
#include "TempsEchantillons.h"
#include "TypesPortees.h"

#include <algorithm>

void EditeSelectionPisteNumerique(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    PorteeHdl piste = nullptr;
    int32_t debut = 0, fin = 0;
    if (!partition || !GetSelectionAudio(partition, &piste, &debut, &fin) || !piste)
        return;
    if (debut >= fin) {
        debut = 0;
        fin = GetDureePiste(piste);
    }
    const uint32_t longueur = GetTailleFlux((*piste)->fluxPiste);
    const uint32_t d = std::min<uint32_t>((uint32_t)std::max(0, DureeEnEchantillons(piste, debut)), longueur);
    const uint32_t f = std::min<uint32_t>((uint32_t)std::max(0, DureeEnEchantillons(piste, fin)), longueur);
    if (f <= d)
        return;
    int16_t gauche = DupliqueZoneFlux((*piste)->fluxPiste, d, f - d), droite = 0;
    if (!gauche)
        return;
    const int16_t suivante = (int16_t)((*piste)->index + 1);
    if ((*partition)->selection.bottom > (*piste)->index && suivante < (*partition)->nbPortees) {
        PorteeHdl p = (*partition)->portees[suivante];
        if (p && (*p)->type == kPortePisteAudio && (*p)->fluxPiste &&
            GetFrequencePisteNumerique(p) == GetFrequencePisteNumerique(piste) &&
            GetBitsPisteNumerique(p) == GetBitsPisteNumerique(piste))
            droite = DupliqueZoneFlux((*p)->fluxPiste, d, std::min(f, GetTailleFlux((*p)->fluxPiste)) - d);
    }
    DialogueEditionPiste(doc, nullptr, piste, &gauche, &droite, 0, (int32_t)d, droite ? 1 : 0, 0);
    if (gauche)
        DisposeFlux(gauche);
    if (droite)
        DisposeFlux(droite);
}
