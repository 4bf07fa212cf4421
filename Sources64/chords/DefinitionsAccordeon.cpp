// Accompaniment patterns of a score: the list, its deep copy and release,
// deletion with the range object told, names and instruments. Records are
// packed: a pattern is read and written through the handle's current
// address, never kept across an allocation.
#include "DefinitionsAccordeon.h"

#include "Accompagnement.h"
#include "BREPOBJ.h"
#include "BreBandes.h"
#include "BreRessources.h"
#include "Memory.h"
#include "MotifsAccompagnement.h"
#include "SINSTRUM.h"

#include <stdio.h>
#include <string.h>
#include <strings.h>

// Keeps a score's accompaniment patterns as an array inside one resizable handle, each record
// owning its detail. Indexed lookups go through Motif, which checks the index against what both
// the stored count and the handle size allow. A copied record gets its own detail before it is
// stored, so two records do not end up freeing the same one.
static const OSType kTagMotifs = TELO_FOURCC('T', '0', '8', '7');
static const OSType kTagCopieMotifs = TELO_FOURCC('d', 't', 'a', '1');
static const uint16_t kAucunePortee = 0xFFFF;
static const char kFormatNomDefaut[] = "Acc %d";

// Records a handle really holds.
static int16_t NombreDans(Handle motifs)
{
    if (!motifs)
        return 0;
    // The division drops an incomplete record at the end: 200 bytes hold two records of 88. The
    // cap at 32767 keeps the cast from wrapping to a negative count.
    const Size n = GetTailleHandle(motifs) / (Size)sizeof(DefinitionAccordeon);
    return (int16_t)(n < INT16_MAX ? n : INT16_MAX);
}

// Patterns of the score the list can really hold.
static int16_t NombreMotifs(PartitionHdl partition)
{
    if (!partition)
        return 0;
    const int16_t tenus = NombreDans((*partition)->definitions);
    const int16_t n = (*partition)->nbDefinitions;
    // The smaller count wins: a stored count of 5 over a handle of 264 bytes gives 3 patterns, and
    // a negative count gives none.
    return n <= 0 ? 0 : (n < tenus ? n : tenus);
}

// The address points into the handle's block and holds only until that block is resized or moved.
// A null score counts as zero patterns, so it gives null here too.
static DefinitionAccordeon *Motif(PartitionHdl partition, int16_t index)
{
    if (index < 0 || index >= NombreMotifs(partition))
        return nullptr;
    return &((DefinitionAccordeon *)*(*partition)->definitions)[index];
}

BandeHdl CreeRangeesAccompagnement(void) { return NouvelleBande(kBandeAccordeon); }

void OublieRangeesAccompagnement(PartitionHdl partition)
{
    if (partition)
        (*partition)->rythmeAccordeon = nullptr;
}

void LibereRangeesAccompagnement(PartitionHdl partition)
{
    if (partition)
        DisposeObjetRythme(&(*partition)->rythmeAccordeon);
}

int16_t AjouteMotifAccompagnement(PartitionHdl partition)
{
    if (!partition)
        return -1;
    const int16_t n = NombreMotifs(partition);
    if (n >= INT16_MAX)
        return -1;
    if (!(*partition)->definitions) {
        // Starting from an empty handle lets the resize below treat the first pattern like the
        // later ones. If that resize fails, the empty handle stays with the score and the count is
        // unchanged.
        Handle h = NewHandleMemClear(0, kTagMotifs);
        if (!h)
            return -1;
        (*partition)->definitions = h;
    }
    Handle h = (*partition)->definitions;
    const Size taille = (Size)(n + 1) * (Size)sizeof(DefinitionAccordeon);
    RetailleHandle(h, taille);
    // Reading the size back is how a failed resize is detected; the count is raised only after
    // this test.
    if (GetTailleHandle(h) != taille)
        return -1;
    DefinitionAccordeon *d = &((DefinitionAccordeon *)*h)[n];
    // Clearing leaves the detail pointer null. The staff needs its own value afterwards, because 0
    // does not mean "none" there.
    memset(d, 0, sizeof *d);
    d->d1 = kAucunePortee;
    SetPorteeGeneree(d, -1);
    (*partition)->nbDefinitions = (int16_t)(n + 1);
    return n;
}

void LibereMotifsAccompagnement(Handle motifs)
{
    if (!motifs)
        return;
    // A detached list has no count beside it, so its size decides. The details go before the block
    // that holds the only pointers to them.
    const int16_t n = NombreDans(motifs);
    for (int16_t i = 0; i < n; i++) {
        DefinitionAccordeon *d = &((DefinitionAccordeon *)*motifs)[i];
        DisposeMotif(d->reglage.motif);
        d->reglage.motif = nullptr;
    }
    DisposeHandleMem(motifs);
}

void OublieMotifsAccompagnement(PartitionHdl partition)
{
    if (!partition)
        return;
    (*partition)->definitions = nullptr;
    (*partition)->nbDefinitions = 0;
}

void LibereDefinitionsAccordeons(PartitionHdl partition)
{
    if (!partition)
        return;
    LibereMotifsAccompagnement((*partition)->definitions);
    OublieMotifsAccompagnement(partition);
}

Handle DupliqueMotifsAccompagnement(PartitionHdl partition)
{
    if (!partition || !(*partition)->definitions)
        return nullptr;
    const int16_t n = NombreMotifs(partition);
    // The cleared block matters on failure: records not reached yet have null details when the
    // partial copy is released. A score with a handle but no patterns gives an empty handle, not
    // null.
    Handle copie = NewHandleMemClear((Size)n * (Size)sizeof(DefinitionAccordeon), kTagCopieMotifs);
    if (!copie)
        return nullptr;
    for (int16_t i = 0; i < n; i++) {
        // Each record gets its own detail before the next one is copied, so
        // that a failed copy frees only what it made.
        DefinitionAccordeon d = ((const DefinitionAccordeon *)*(*partition)->definitions)[i];
        SetPorteeGeneree(&d, -1);
        if (d.reglage.motif) {
            d.reglage.motif = DupliqueMotif(d.reglage.motif);
            if (!d.reglage.motif) {
                LibereMotifsAccompagnement(copie);
                return nullptr;
            }
        }
        ((DefinitionAccordeon *)*copie)[i] = d;
    }
    return copie;
}

void SupprimeMotifAccompagnement(PartitionHdl partition, int16_t index)
{
    DefinitionAccordeon *d = Motif(partition, index);
    if (!d)
        return;
    DisposeMotif(d->reglage.motif);
    d->reglage.motif = nullptr;
    // The count is read before it is lowered. With 5 patterns and index 1, the three records after
    // it move down one place.
    const int16_t n = NombreMotifs(partition);
    Handle h = (*partition)->definitions;
    DefinitionAccordeon *liste = (DefinitionAccordeon *)*h;
    if (index + 1 < n)
        memmove(&liste[index], &liste[index + 1], (size_t)(n - index - 1) * sizeof *liste);
    (*partition)->nbDefinitions = (int16_t)(n - 1);
    if (n == 1) {
        DisposeHandleMem(h);
        (*partition)->definitions = nullptr;
    } else {
        // Shrinking cannot fail; the count is what the list holds from now on.
        RetailleHandle(h, (Size)(n - 1) * (Size)sizeof(DefinitionAccordeon));
    }
    // The band is told on each deletion, since its ranges hold indexes that would otherwise name
    // the wrong pattern.
    if ((*partition)->rythmeAccordeon)
        SupprimeValeurBande((*partition)->rythmeAccordeon, index);
}

void SupprimeMotifsAccompagnement(PartitionHdl partition)
{
    while (NombreMotifs(partition) > 0)
        SupprimeMotifAccompagnement(partition, 0);
    // A count the handle did not hold is dropped with it.
    LibereDefinitionsAccordeons(partition);
}

int16_t CopieMotifAccompagnement(PartitionHdl source, PartitionHdl destination, int16_t index)
{
    if (!Motif(source, index) || !destination)
        return -1;
    const int16_t k = AjouteMotifAccompagnement(destination);
    if (k < 0)
        return -1;
    // The destination may be the source: the list may just have moved.
    DefinitionAccordeon d = *Motif(source, index);
    SetPorteeGeneree(&d, -1);
    if (d.reglage.motif) {
        d.reglage.motif = DupliqueMotif(d.reglage.motif);
        if (!d.reglage.motif) {
            // The appended record still has a null detail here, and it is the last one, so
            // removing it shifts no other pattern.
            SupprimeMotifAccompagnement(destination, k);
            return -1;
        }
    }
    *Motif(destination, k) = d;
    return k;
}

Boolean IsMotifAccompagnementUtilise(PartitionHdl partition, int16_t index)
{
    return partition && (*partition)->rythmeAccordeon && BandeUtiliseValeur((*partition)->rythmeAccordeon, index);
}

int16_t ChercheMotifAccompagnement(PartitionHdl partition, const char *nom)
{
    if (!nom)
        return -1;
    for (int16_t k = 0; k < NombreMotifs(partition); k++)
        if (strncasecmp(Motif(partition, k)->nom, nom, kTailleNomDefinition) == 0)
            return k;
    return -1;
}

void NomMotifAccompagnementLibre(PartitionHdl partition, char *nom)
{
    // Starting at the count, n patterns can block at most n candidates. With 3 patterns, one of
    // them called "acc 3", the result is "Acc 4".
    for (int32_t k = NombreMotifs(partition); k < INT32_MAX; k++) {
        snprintf(nom, kTailleNomDefinition, kFormatNomDefaut, (int)k);
        if (ChercheMotifAccompagnement(partition, nom) < 0)
            return;
    }
}

void NommeMotifAccompagnement(PartitionHdl partition, int16_t index, const char *nom)
{
    if (!Motif(partition, index))
        return;
    // The zeroed buffer is copied whole, so nothing of a longer old name remains after the new
    // one. Without a given name, the pattern's own current name counts as taken.
    char texte[kTailleNomDefinition] = {0};
    if (nom && nom[0])
        snprintf(texte, sizeof texte, "%s", nom);
    else
        NomMotifAccompagnementLibre(partition, texte);
    memcpy(Motif(partition, index)->nom, texte, sizeof texte);
}

int16_t InstrumentMotifAccompagnement(PartitionHdl partition, int16_t index)
{
    if (!Motif(partition, index))
        return -1;
    const int16_t slot = AlloueInstrument(partition);
    if (slot < 0)
        return -1;
    // The extra byte guarantees a terminator even if the name fills all 64 bytes of its field.
    char local[kTailleNomDefinition + 1];
    memcpy(local, Motif(partition, index)->nom, kTailleNomDefinition);
    local[kTailleNomDefinition] = 0;
    ConvertitUTFEnTexteLocal(local, sizeof local);
    char nom[kTailleNomDefinition + 32];
    snprintf(nom, sizeof nom, "Instr %s", local);
    // The new slot is left out of the search so that it cannot clash with itself. If "Instr Bass"
    // is taken, "Instr Bass 1" is tried next.
    for (int32_t n = 1; ChercheInstrumentParNom(partition, nom, slot) >= 0 && n < INT32_MAX; n++)
        snprintf(nom, sizeof nom, "Instr %s %d", local, (int)n);
    SetNomInstrument(partition, slot, nom);
    Motif(partition, index)->d2 = (uint16_t)slot;
    return slot;
}
