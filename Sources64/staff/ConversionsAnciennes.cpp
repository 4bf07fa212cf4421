// Element data of older documents; see the header.
#include "ConversionsAnciennes.h"

#include "AttributsElement.h"
#include "BreDocumentModele.h"
#include "BREPOBJ.h"
#include "MiseAJourPartition.h"
#include "Portees.h"

namespace {

enum {
    kAncienCodeSilence = 1,
    kCodeSilence = 255,
    kVelociteDefaut = '@'
};

void ConvertitMarquesPortee(PorteeHdl portee)
{
    if (!portee)
        return;
    // Slot by slot: each record is converted once, whichever element holds it.
    for (int16_t s = 0; s < (*portee)->nbAttributs; s++) {
        // A slot can be empty or hold a record without marks; neither has offsets to convert.
        AttributsElement *a = GetAttributsSlot(portee, s);
        if (!a || !a->marques)
            continue;
        const int16_t n = GetNbMarques(a->marques);
        MarqueElement *m = (MarqueElement *)*a->marques;
        for (int16_t j = 0; j < n; j++) {
            m[j].octetA = (uint8_t)ConvertitAnciennePositionMarque(m[j].octetA);
            m[j].octetB = (uint8_t)ConvertitAnciennePositionMarque(m[j].octetB);
        }
    }
}

} // namespace

// Only the low six bits count: 40 gives 40 - 64 = -24, while 10 stays 10. The byte of -24 is 232,
// whose low six bits are 40 again, so converting a mark twice does no harm.
int8_t ConvertitAnciennePositionMarque(uint8_t octet)
{
    const int32_t v = octet & 63;
    return (int8_t)(v >= 32 ? v - 64 : v);
}

void ConvertitAnciennesPositionsMarques(DocumentModele *doc)
{
    if (!doc || !doc->listePartitions)
        return;
    for (int16_t i = 0; i < doc->nbPartitions; i++) {
        PartitionHdl partition = doc->listePartitions[i];
        if (!partition || !(*partition)->portees)
            continue;
        for (int16_t k = 0; k < (*partition)->nbPortees; k++)
            ConvertitMarquesPortee((*partition)->portees[k]);
    }
}

void ConvertitAnciensCodesElements(PartitionHdl partition)
{
    if (!partition || !(*partition)->portees)
        return;
    // Set by the first rest found, so the score is marked for update once, after the last staff,
    // and not at all when nothing was converted.
    Boolean change = false;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        if (!portee || !(*portee)->elements)
            continue;
        EltPortee *e = (EltPortee *)*(*portee)->elements;
        for (int32_t i = 0; i < (*portee)->nbElements; i++) {
            if ((uint8_t)e[i].hauteur != kAncienCodeSilence)
                continue;
            // The field is signed, so 255 is stored as -1. Tests for a sounding note, such as a
            // pitch of at least 1, then leave the element out, which code 1 would have passed.
            e[i].hauteur = (int8_t)(uint8_t)kCodeSilence;
            e[i].velocite = kVelociteDefaut;
            change = true;
        }
    }
    // Rests are laid out and listed unlike notes.
    if (change)
        MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
}
