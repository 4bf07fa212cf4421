// Range objects and rhythm-pattern import.
#include "PlagesPartition.h"

#include "BREPOBJ.h"
#include "Memory.h"
#include "SGSTRYTH.h"
#include "SINSTRUM.h"

#include <cstring>
#include <strings.h>

// Manages the band of rhythm ranges a score holds in rythmeSecondaire: making, copying, detaching
// and disposing it, and renumbering its rows when a staff is deleted. The second half brings
// clipboard rhythm patterns into a target score. ImporteRythmeGuitare first looks for an equal
// pattern, appends a copy when there is none, then turns its tracks' instrument numbers from
// clipboard indices into target indices. Instruments are matched by name, since the same number
// can mean different instruments in the two tables.
BandeHdl NouvellesPlagesPartition(void) { return NouvelleBande(kBandeRythmes); }

BandeHdl CopiePlagesPartition(PartitionHdl partition)
{
    return partition && (*partition)->rythmeSecondaire ? CopieBande((*partition)->rythmeSecondaire) : nullptr;
}

// Clears the field without disposing the band, unlike DisposePlagesPartition, so another holder of
// the handle must take care of it.
void OubliePlagesPartition(PartitionHdl partition)
{
    if (partition)
        (*partition)->rythmeSecondaire = nullptr;
}

void DisposePlagesPartition(PartitionHdl partition)
{
    if (partition && (*partition)->rythmeSecondaire)
        DisposeObjetRythme(&(*partition)->rythmeSecondaire);
}

void PlagesSupprimePortee(PartitionHdl partition, int16_t portee)
{
    BandeHdl bande = partition ? (*partition)->rythmeSecondaire : nullptr;
    if (!bande || portee < 0 || portee >= kNbLignesBande)
        return;
    PlageBande *plages = GetPlagesBande(bande);
    // With staff 2 deleted, a range on row 1 stays, one on row 2 is emptied and one on row 3 moves
    // to row 2.
    for (int16_t i = 0; i < (*bande)->nbPlages; i++) {
        if (plages[i].ligne == portee) {
            // An empty span is what the clean-up drops.
            plages[i].premiereMesure = 1;
            plages[i].derniereMesure = 0;
        } else if (plages[i].ligne > portee) {
            plages[i].ligne--;
        }
    }
    // Each row's mute switch follows its staff.
    uint8_t *muettes = (*bande)->lignesMuettes;
    // The regions overlap, hence memmove; for the last row the count is 0 and just the final
    // switch is cleared.
    memmove(muettes + portee, muettes + portee + 1, (size_t)(kNbLignesBande - portee - 1));
    muettes[kNbLignesBande - 1] = 0;
    NettoiePlagesBande(bande);
    AjusteHauteurBande(bande);
}

int32_t GetHauteurBandeauPlages(SDoc *) { return 0; }

static const char *NomInstrument(const Instrument *table, int16_t n, int16_t i)
{
    return table && i >= 0 && i < n && table[i].alloue ? table[i].nom : nullptr;
}

static Boolean HandlesEgaux(Handle a, Handle b)
{
    if (!a || !b)
        return a == b;
    return GetHandleSize(a) == GetHandleSize(b) && memcmp(*a, *b, (size_t)GetHandleSize(a)) == 0;
}

// Same name, length, metre and tracks, the tracks' instruments named alike.
static Boolean RythmesEgaux(const RythmeGuitare &a, const ContexteImportRythmes &c, const RythmeGuitare &b)
{
    // The first pattern must be the target's and the second the clipboard's, because each track's
    // instrument is looked up in its own side's table.
    if (strcasecmp(a.nom, b.nom) != 0 || a.nbMesures != b.nbMesures || a.numerateur != b.numerateur ||
        a.denominateur != b.denominateur || a.nbPistes != b.nbPistes)
        return false;
    if (!a.pistes || !b.pistes)
        return a.pistes == b.pistes;
    const PartitionHdl cible = c.cible;
    for (int16_t k = 0; k < a.nbPistes; k++) {
        const PisteRythme &pa = ((const PisteRythme *)*a.pistes)[k], &pb = ((const PisteRythme *)*b.pistes)[k];
        if (pa.nbElements != pb.nbElements || !HandlesEgaux(pa.elements, pb.elements))
            return false;
        const char *na = NomInstrument((*cible)->instruments, (*cible)->nbInstruments, pa.instrument);
        const char *nb = NomInstrument(c.instruments, c.nbInstruments, pb.instrument);
        if ((na == nullptr) != (nb == nullptr) || (na && strcasecmp(na, nb) != 0))
            return false;
    }
    return true;
}

int16_t ImporteRythmeGuitare(ContexteImportRythmes *c, int16_t i)
{
    if (!c || !c->cible || !c->rythmes || i < 0 || i >= c->nbRythmes)
        return -1;
    const PartitionHdl cible = c->cible;
    const RythmeGuitare &source = ((const RythmeGuitare *)*c->rythmes)[i];
    for (int16_t k = 0; (*cible)->rythmesGuitare && k < (*cible)->nbRythmesGuitare; k++)
        if (RythmesEgaux(((const RythmeGuitare *)*(*cible)->rythmesGuitare)[k], *c, source))
            return k;
    const int16_t n = AjouteRythmeGuitare(cible, false);
    if (n < 0)
        return -1;
    Handle liste = (*cible)->rythmesGuitare;
    const int8_t etatListe = HGetState(liste), etatSource = HGetState(c->rythmes);
    HLock(liste);
    HLock(c->rythmes);
    RythmeGuitare copie;
    // Reads the pattern through the handle again: the source reference was taken before
    // AjouteRythmeGuitare, and would not survive a move of the unlocked block.
    const Boolean ok = CopieRythmeGuitare(&((const RythmeGuitare *)*c->rythmes)[i], &copie);
    HSetState(c->rythmes, etatSource);
    HSetState(liste, etatListe);
    if (!ok) {
        (*cible)->nbRythmesGuitare = n; // the appended pattern is dropped again
        return -1;
    }
    ((RythmeGuitare *)*liste)[n] = copie;
    // The list entry and copie share the same pistes handle, so instrument numbers written through
    // copie also change the stored pattern.
    for (int16_t k = 0; copie.pistes && k < copie.nbPistes; k++) {
        const int16_t origine = ((PisteRythme *)*copie.pistes)[k].instrument;
        const char *nom = NomInstrument(c->instruments, c->nbInstruments, origine);
        if (!nom)
            continue;
        int16_t slot = ChercheInstrumentParNom(cible, nom, -1);
        if (slot < 0) {
            slot = AlloueInstrument(cible);
            if (slot < 0)
                continue;
            // The copied record's index is replaced by its slot in the target.
            CopieInstrument(&c->instruments[origine], &(*cible)->instruments[slot], false);
            (*cible)->instruments[slot].index = (uint16_t)slot;
        }
        ((PisteRythme *)*copie.pistes)[k].instrument = slot;
    }
    return n;
}
