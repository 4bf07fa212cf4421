// The editors of a mark's parameters (see EditeursParametresMarque.h).
#include "EditeursParametresMarque.h"

#include "AttributsElement.h"
#include "BreAudition.h"
#include "DialogueParametresSon.h"
#include "Memory.h"
#include "Portees.h"

namespace {

enum { kMaxControles = 8 };

// The play button of the dialog: the copies with the values tried go to
// the score, whose object is then heard.
ProcAppliqueParametresMarque sApplique;
int32_t sIndex;
EltPortee *sElement;
AttributsElement *sAttributs;

void JoueEssai(PartitionHdl, PorteeHdl portee)
{
    if (sApplique)
        sApplique();
    JoueNotesSelection(portee, sIndex, sElement, sAttributs);
}

} // namespace

int32_t EditeParametresMarque(PorteeHdl portee, int32_t indexElement, EltPortee *element,
                              AttributsElement *attributs, int16_t ligne, int16_t genre,
                              ProcAppliqueParametresMarque applique)
{
    ControleParametreMarque c[kMaxControles] = {};
    const int16_t n = ControlesParametresMarque(attributs, ligne, genre, c);
    if (n == 0)
        return 1;
    // The mark list can move while the dialog runs (a trial applies the
    // copies): kind 110's fields are in it, so it stays locked meanwhile.
    Handle marques = attributs->marques;
    if (marques)
        HLock(marques);
    sApplique = applique;
    sIndex = indexElement;
    sElement = element;
    sAttributs = attributs;
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    int16_t *v[kMaxControles] = {};
    for (int16_t k = 0; k < n; k++)
        v[k] = c[k].champ;
    // The pairs are passed as the dialog reads them, ended by -1; unused
    // pairs after the end are not read.
    DialogueParametresSon(partition, nullptr, portee, JoueEssai, genre, element, attributs, genre,
                          (int)c[0].code, v[0], n > 1 ? (int)c[1].code : -1, v[1], n > 2 ? (int)c[2].code : -1, v[2],
                          n > 3 ? (int)c[3].code : -1, v[3], n > 4 ? (int)c[4].code : -1, v[4],
                          n > 5 ? (int)c[5].code : -1, v[5], n > 6 ? (int)c[6].code : -1, v[6],
                          n > 7 ? (int)c[7].code : -1, v[7], -1);
    if (marques)
        HUnlock(marques);
    sApplique = nullptr;
    sElement = nullptr;
    sAttributs = nullptr;
    if (applique)
        applique();
    return 1;
}

Boolean EditeContenuMarque(PorteeHdl portee, int32_t, EltPortee *element, AttributsElement *attributs,
                                      int16_t ligne, int16_t genre, int16_t)
{
    ControleParametreMarque c[8] = {};
    const int16_t n = ControlesParametresMarque(attributs, ligne, genre, c);
    if (n == 0)
        return false;
    auto code = [&](int16_t k) { return k < n ? (int)c[k].code : -1; };
    return DialogueParametresSon(portee ? (*portee)->partition : nullptr, nullptr, portee, nullptr, genre, element,
                                 attributs, genre, code(0), c[0].champ, code(1), c[1].champ, code(2), c[2].champ,
                                 code(3), c[3].champ, code(4), c[4].champ, code(5), c[5].champ, code(6), c[6].champ,
                                 code(7), c[7].champ, -1);
}

