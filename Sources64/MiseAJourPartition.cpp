// Deferred update of a score. The lock count also guards against re-entry:
// the recomputation calls readers that would flush again.
#include "MiseAJourPartition.h"
#include "BREPOBJ.h"

// Keeps a mask of pending update bits on the score: marking adds bits, ExecuteMiseAJourPartition
// clears those asked for, and both do nothing while the lock count is above zero. Each block call
// needs its own unblock call.
void MarqueMiseAJourPartition(PartitionHdl partition, uint16_t bits)
{
    if (!partition || (*partition)->verrouMiseAJour != 0)
        return;
    (*partition)->miseAJourEnAttente |= (uint16_t)(bits & ~(*partition)->masqueIgnore);
}

void BloqueMiseAJourPartition(PartitionHdl partition)
{
    if (partition)
        (*partition)->verrouMiseAJour++;
}

void DebloqueMiseAJourPartition(PartitionHdl partition)
{
    if (partition && (*partition)->verrouMiseAJour > 0)
        (*partition)->verrouMiseAJour--;
}

void SetMasqueMiseAJourPartition(PartitionHdl partition, uint16_t masque)
{
    if (!partition)
        return;
    Partition *p = *partition;
    uint16_t ancien = p->masqueIgnore;
    p->masqueIgnore = masque;
    // Layout marks were dropped while the old mask ignored them, so lifting the mask marks the
    // layout as pending in case one was missed.
    if (p->verrouMiseAJour == 0 && masque == 0 && (ancien & kMajLayout))
        p->miseAJourEnAttente |= kMajLayout;
}

void ExecuteMiseAJourPartition(PartitionHdl partition, uint16_t bits)
{
    if (!partition || !((*partition)->miseAJourEnAttente & bits) || (*partition)->verrouMiseAJour)
        return;
    (*partition)->miseAJourEnAttente &= (uint16_t)~bits;
}

void FinChangementPartition(PartitionHdl partition, Boolean drapeau)
{
    (void)partition;
    (void)drapeau;
}
