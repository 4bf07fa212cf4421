// Accompaniment definitions of a score: the list, its deep copy and its
// release. Records are packed: a definition is copied out of the handle and
// back rather than addressed in place across an allocation.
#include "DefinitionsAccordeon.h"

#include "BREPOBJ.h"
#include "Memory.h"
#include "MotifsAccompagnement.h"

#include <string.h>

static const OSType kTagDefinitions = TELO_FOURCC('A', 'c', 'c', ' ');
static const OSType kTagCopieDefinitions = TELO_FOURCC('d', 't', 'a', '1');

// Definitions a handle of that many records can really hold.
static int16_t NombreTenu(Handle definitions, int16_t nombre)
{
    if (!definitions || nombre <= 0)
        return 0;
    const Size n = GetTailleHandle(definitions) / (Size)sizeof(DefinitionAccordeon);
    return (int16_t)(nombre < n ? nombre : n);
}

int16_t AjouteDefinitionAccordeon(PartitionHdl partition)
{
    Partition *p = *partition;
    const int16_t n = NombreTenu(p->definitions, p->nbDefinitions);
    if (n >= INT16_MAX)
        return -1;
    if (!p->definitions) {
        Handle h = NewHandleMemClear(0, kTagDefinitions);
        if (!h)
            return -1;
        (*partition)->definitions = h;
    }
    Handle h = (*partition)->definitions;
    const Size taille = (Size)(n + 1) * (Size)sizeof(DefinitionAccordeon);
    RetailleHandle(h, taille);
    if (GetTailleHandle(h) != taille)
        return -1;
    memset(*h + (Size)n * (Size)sizeof(DefinitionAccordeon), 0, sizeof(DefinitionAccordeon));
    (*partition)->nbDefinitions = (int16_t)(n + 1);
    return n;
}

void DisposeListeDefinitions(Handle definitions, int16_t nombre)
{
    const int16_t n = NombreTenu(definitions, nombre);
    for (int16_t i = 0; i < n; i++) {
        DefinitionAccordeon *d = &((DefinitionAccordeon *)*definitions)[i];
        DisposeMotif(d->reglage.motif);
        d->reglage.motif = nullptr;
    }
    DisposeHandleMem(definitions);
}

void LibereDefinitionsAccordeons(PartitionHdl partition)
{
    if (!partition)
        return;
    DisposeListeDefinitions((*partition)->definitions, (*partition)->nbDefinitions);
    (*partition)->definitions = nullptr;
    (*partition)->nbDefinitions = 0;
}

Handle DupliqueDefinitionsAccordeons(PartitionHdl partition)
{
    Handle source = (*partition)->definitions;
    if (!source)
        return nullptr;
    const int16_t n = NombreTenu(source, (*partition)->nbDefinitions);
    Handle copie = HandToHandMem(source, kTagCopieDefinitions);
    if (!copie)
        return nullptr;
    // Nothing is shared: clear every pattern first, so that a failed copy
    // frees only what it made.
    const Size tenus = GetTailleHandle(copie) / (Size)sizeof(DefinitionAccordeon);
    for (Size i = 0; i < tenus; i++)
        ((DefinitionAccordeon *)*copie)[i].reglage.motif = nullptr;
    for (int16_t i = 0; i < n; i++) {
        const MotifAccompagnement *motif = ((const DefinitionAccordeon *)*(*partition)->definitions)[i].reglage.motif;
        if (!motif)
            continue;
        MotifAccompagnement *c = DupliqueMotif(motif);
        if (!c) {
            DisposeListeDefinitions(copie, n);
            return nullptr;
        }
        ((DefinitionAccordeon *)*copie)[i].reglage.motif = c;
    }
    return copie;
}
