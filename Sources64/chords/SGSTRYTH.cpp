// Rhythm patterns. Records are packed: handles and counts are read into
// locals before being passed on, never by address.
#include "SGSTRYTH.h"

#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreApercuMotif.h"
#include "BreBandes.h"
#include "BreDocument.h"
#include "Memory.h"
#include "SINSTRUM.h"
#include "TablesMesures.h"

#include <stdio.h>
#include <string.h>
#include <strings.h>

// Keeps a score's rhythm patterns in one handle of RythmeGuitare records. Each record owns a
// handle of PisteRythme tracks, and each track owns its elements and attribute table, so copies
// are made deep and freeing goes from the inside out. Functions given a score and an index reach
// the record through Rythme, which checks the bounds. Counts are stored beside the handles and
// must change together with them. Allocating or resizing may move a block, so record pointers are
// fetched again afterwards instead of being kept.
static const OSType kTagListe = TELO_FOURCC('T', '1', '4', '7');
static const OSType kTagElementsVides = TELO_FOURCC('T', '1', '4', '8');
static const OSType kTagPistes = TELO_FOURCC('T', '1', '4', '9');
static const OSType kTagCopieListe = TELO_FOURCC('d', 'p', 'r', 't');
static const OSType kTagCopieElements = TELO_FOURCC('d', 'p', 'r', 'e');

static const char kFormatNomDefaut[] = "Ryt %d";

// The pointer leads into the handle's block and holds only until that block moves. The handle must
// not be null.
static RythmeGuitare *Rythmes(Handle liste) { return (RythmeGuitare *)*liste; }

// Counts whole records from the handle's size, independently of the count stored in the score; no
// list gives 0.
static int16_t NbRythmesListe(Handle liste)
{
    return liste ? (int16_t)(GetTailleHandle(liste) / (Size)sizeof(RythmeGuitare)) : 0;
}

// The index must be below both the stored count and the number of records the handle really holds;
// otherwise the result is null, which callers test. A record being added stays out of reach here
// until the stored count is raised.
static RythmeGuitare *Rythme(PartitionHdl partition, int16_t index)
{
    Partition *p = *partition;
    if (!p->rythmesGuitare || index < 0 || index >= p->nbRythmesGuitare || index >= NbRythmesListe(p->rythmesGuitare))
        return nullptr;
    return &Rythmes(p->rythmesGuitare)[index];
}

// Frees what the track owns, then clears the handles and counts, so emptying the same track again
// finds nothing left to free. The attribute table is released with its count, which is why the
// count is cleared only afterwards.
static void LiberePiste(PisteRythme *piste)
{
    DisposeHandleMem(piste->elements);
    piste->elements = nullptr;
    LibereTableAttributs(piste->attributs, (int16_t)piste->nbAttributs);
    piste->attributs = nullptr;
    piste->nbAttributs = 0;
    piste->nbElements = 0;
}

static void VideRythme(RythmeGuitare *r)
{
    if (r->pistes) {
        // The loop stops at the smaller of the handle's real size and the stored count, so it does
        // not read past the block when the two differ.
        const Size n = GetTailleHandle(r->pistes) / (Size)sizeof(PisteRythme);
        for (Size k = 0; k < n && k < r->nbPistes; k++)
            LiberePiste(&((PisteRythme *)*r->pistes)[k]);
        DisposeHandleMem(r->pistes);
    }
    r->pistes = nullptr;
    r->nbPistes = 0;
}

// Overwrites the record without freeing anything, so it is meant for new bytes and not for a
// pattern that owns tracks.
static void InitRythme(RythmeGuitare *r, PartitionHdl partition)
{
    memset(r, 0, sizeof *r);
    r->nbMesures = 1;
    SignatureMesure signature;
    // Zeroed first so that, without a score or a usable signature, the test below fails and the
    // pattern gets 4/4.
    memset(&signature, 0, sizeof signature);
    if (partition)
        GetSignatureMesureInitiale(partition, &signature);
    if (signature.numerateur > 0 && signature.denominateur > 0) {
        r->numerateur = (uint16_t)signature.numerateur;
        r->denominateur = (uint16_t)signature.denominateur;
    } else {
        r->numerateur = r->denominateur = 4;
    }
}

// Reads the track handle without testing it, so a pattern with a count above 0 must have one.
static Boolean ARythmeInstrument(const RythmeGuitare *r, int16_t instrument)
{
    for (int16_t k = 0; k < r->nbPistes; k++)
        if (((const PisteRythme *)*r->pistes)[k].instrument == instrument)
            return true;
    return false;
}

// Gives the new pattern `n` an empty track for each instrument of the
// earlier patterns, in order of first appearance.
static void AjoutePistesInstruments(Handle liste, int16_t n)
{
    for (int16_t i = 0; i < n; i++) {
        const int16_t nbPistes = Rythmes(liste)[i].nbPistes;
        for (int16_t k = 0; k < nbPistes; k++) {
            // Copied by value because the allocations below may move the block it comes from. Its
            // handles still belong to the earlier pattern; only the name and instrument are taken
            // over.
            const PisteRythme source = ((const PisteRythme *)*Rythmes(liste)[i].pistes)[k];
            // Checked against the tracks already given to the new pattern: earlier patterns with
            // instruments 3, 5 and then 5, 7 give it 3, 5, 7.
            if (ARythmeInstrument(&Rythmes(liste)[n], source.instrument))
                continue;
            // Allocated before the track is added, so a failure here leaves no half-made track.
            // Tracks added earlier stay.
            Handle elements = NewHandleMem(0, kTagElementsVides);
            const int16_t j = elements ? AjoutePisteRythme(liste, n) : -1;
            if (j < 0) {
                DisposeHandleMem(elements);
                return;
            }
            PisteRythme *piste = &((PisteRythme *)*Rythmes(liste)[n].pistes)[j];
            memcpy(piste->nom, source.nom, sizeof piste->nom);
            piste->instrument = source.instrument;
            piste->elements = elements;
        }
    }
}

int16_t AjouteRythmeGuitare(PartitionHdl partition, Boolean avecInstruments)
{
    const int16_t n = (*partition)->rythmesGuitare ? (*partition)->nbRythmesGuitare : 0;
    // The new index must fit in an int16_t, and so must the count, which is one more.
    if (n >= INT16_MAX)
        return -1;
    Handle liste = (*partition)->rythmesGuitare;
    if (!liste) {
        liste = NewHandleMem(0, kTagListe);
        if (!liste)
            return -1;
        (*partition)->rythmesGuitare = liste;
        (*partition)->nbRythmesGuitare = 0;
    }
    RetailleHandle(liste, (Size)(n + 1) * (Size)sizeof(RythmeGuitare));
    // Both the error and the resulting size are tested. On failure the stored count is unchanged,
    // so the existing patterns remain valid.
    if (MemError() != noErr || GetTailleHandle(liste) != (Size)(n + 1) * (Size)sizeof(RythmeGuitare))
        return -1;
    InitRythme(&Rythmes(liste)[n], partition);
    // The stored count is not raised yet. This works because AjoutePisteRythme checks the index
    // against the handle's size and not against that count.
    if (avecInstruments)
        AjoutePistesInstruments(liste, n);
    (*partition)->nbRythmesGuitare = (int16_t)(n + 1);
    return n;
}

int16_t AjoutePisteRythme(Handle liste, int16_t index)
{
    if (!liste || index < 0 || index >= NbRythmesListe(liste))
        return -1;
    RythmeGuitare *r = &Rythmes(liste)[index];
    const int16_t n = r->pistes ? r->nbPistes : 0;
    if (n >= INT16_MAX)
        return -1;
    Handle pistes = r->pistes;
    if (!pistes) {
        pistes = NewHandleMem(0, kTagPistes);
        if (!pistes)
            return -1;
        // The record is reached again through the list, since the allocation may have moved the
        // block that r points into.
        Rythmes(liste)[index].pistes = pistes;
        Rythmes(liste)[index].nbPistes = 0;
    }
    const Size taille = (Size)(n + 1) * (Size)sizeof(PisteRythme);
    RetailleHandle(pistes, taille);
    if (GetTailleHandle(pistes) != taille)
        return -1;
    // The added bytes have no defined content; zeroing them gives the track null handles, which
    // LiberePiste relies on.
    memset(&((PisteRythme *)*pistes)[n], 0, sizeof(PisteRythme));
    Rythmes(liste)[index].nbPistes = (int16_t)(n + 1);
    return n;
}

static Boolean NomPris(PartitionHdl partition, const char *nom)
{
    for (int16_t k = 0; k < (*partition)->nbRythmesGuitare; k++) {
        const RythmeGuitare *r = Rythme(partition, k);
        // Ignores case and compares no further than the name field, so "RYT 2" counts as taken
        // when "Ryt 2" exists.
        if (r && strncasecmp(r->nom, nom, sizeof r->nom) == 0)
            return true;
    }
    return false;
}

void NommeRythmeGuitare(PartitionHdl partition, int16_t index, const char *nom)
{
    if (!Rythme(partition, index))
        return;
    char texte[kTailleNomRythme];
    if (nom && nom[0]) {
        // A name too long for the field is cut and still terminated.
        snprintf(texte, sizeof texte, "%s", nom);
    } else {
        texte[0] = 0;
        // Starts at the current number of patterns and goes up to the first free name: with 3
        // patterns it tries "Ryt 3", then "Ryt 4" if that is taken. The pattern being named is
        // among those compared.
        for (int32_t k = (*partition)->nbRythmesGuitare; k < INT32_MAX; k++) {
            snprintf(texte, sizeof texte, kFormatNomDefaut, (int)k);
            if (!NomPris(partition, texte))
                break;
        }
    }
    memcpy(Rythme(partition, index)->nom, texte, sizeof texte);
}

int16_t ChercheRythmeGuitare(PartitionHdl partition, const char *nom)
{
    // A null name skips the loop and gives -1. When several patterns match, the lowest index wins.
    for (int16_t k = 0; nom && k < (*partition)->nbRythmesGuitare; k++) {
        const RythmeGuitare *r = Rythme(partition, k);
        if (r && strncasecmp(r->nom, nom, sizeof r->nom) == 0)
            return k;
    }
    return -1;
}

// Receives a track whose handles still belong to the source. Both are cleared before any copying,
// so even after a failure the track holds only its own copies or null, and freeing it cannot touch
// the source.
static Boolean CopiePiste(PisteRythme *piste)
{
    Handle elements = piste->elements, attributs = piste->attributs;
    piste->elements = piste->attributs = nullptr;
    if (elements && !(piste->elements = HandToHandMem(elements, kTagCopieElements)))
        return false;
    if (attributs && !(piste->attributs = DupliqueTableAttributs(attributs, (int16_t)piste->nbAttributs)))
        return false;
    return true;
}

Boolean CopieRythmeGuitare(const RythmeGuitare *source, RythmeGuitare *destination)
{
    *destination = *source;
    // The plain assignment has just copied the source's track handle; clearing it at once keeps an
    // early return from leaving two owners.
    destination->pistes = nullptr;
    destination->nbPistes = 0;
    if (!source->pistes)
        return true;
    // This duplicates only the track records, whose inner handles are still the source's until
    // CopiePiste replaces them.
    Handle pistes = HandToHandMem(source->pistes, kTagPistes);
    if (!pistes)
        return false;
    // Until each track holds its own copies it must not free the source's.
    const int16_t n = source->nbPistes;
    int16_t copiees = 0;
    Boolean ok = true;
    for (int16_t k = 0; k < n && ok; k++) {
        PisteRythme piste = ((PisteRythme *)*pistes)[k];
        ok = CopiePiste(&piste);
        ((PisteRythme *)*pistes)[k] = piste;
        // The track that failed is counted too, as CopiePiste has already detached it. If the
        // second of four fails, this is 2: the last two are cleared below and VideRythme frees
        // what the first two own.
        copiees = (int16_t)(k + 1);
    }
    for (int16_t k = copiees; k < n; k++) {
        PisteRythme *piste = &((PisteRythme *)*pistes)[k];
        piste->elements = piste->attributs = nullptr;
        piste->nbAttributs = 0;
    }
    destination->pistes = pistes;
    destination->nbPistes = n;
    if (!ok)
        VideRythme(destination);
    return ok;
}

int16_t DupliqueRythmeGuitare(PartitionHdl source, PartitionHdl destination, int16_t index)
{
    if (!Rythme(source, index))
        return -1;
    // Held in a local so that allocating during the copy cannot move it. Copying before adding
    // means a failed copy leaves the destination list unchanged.
    const RythmeGuitare original = *Rythme(source, index);
    RythmeGuitare copie;
    if (!CopieRythmeGuitare(&original, &copie))
        return -1;
    // Added without instrument tracks, because the record is overwritten by the copy and tracks
    // made here would be lost without being freed.
    const int16_t n = AjouteRythmeGuitare(destination, false);
    if (n < 0) {
        VideRythme(&copie);
        return -1;
    }
    *Rythme(destination, n) = copie;
    return n;
}

// Empties the pattern but keeps its place in the list, so the other indices do not change.
void VideRythmeGuitare(PartitionHdl partition, int16_t index)
{
    if (RythmeGuitare *r = Rythme(partition, index))
        VideRythme(r);
}

// A null result has two meanings: with echec false the score has no list, with echec true the copy
// failed. An existing but empty list gives an empty handle.
Handle DupliqueListeRythmes(PartitionHdl partition, Boolean *echec)
{
    if (echec)
        *echec = false;
    const Partition *p = *partition;
    if (!p->rythmesGuitare)
        return nullptr;
    const int16_t n = p->nbRythmesGuitare < NbRythmesListe(p->rythmesGuitare) ? p->nbRythmesGuitare
                                                                                : NbRythmesListe(p->rythmesGuitare);
    Handle copie = NewHandleMemClear((Size)(n > 0 ? n : 0) * (Size)sizeof(RythmeGuitare), kTagCopieListe);
    if (!copie) {
        if (echec)
            *echec = true;
        return nullptr;
    }
    for (int16_t k = 0; k < n; k++) {
        const RythmeGuitare source = Rythmes((*partition)->rythmesGuitare)[k];
        RythmeGuitare r;
        if (!CopieRythmeGuitare(&source, &r)) {
            // Only the first k records have been filled, so only those are emptied before the
            // handle goes.
            LibereListeRythmes(copie, k);
            if (echec)
                *echec = true;
            return nullptr;
        }
        Rythmes(copie)[k] = r;
    }
    return copie;
}

// Forgets the list without freeing it; the caller must have freed it or have another owner for it.
void EffaceListeRythmes(PartitionHdl partition)
{
    (*partition)->rythmesGuitare = nullptr;
    (*partition)->nbRythmesGuitare = 0;
}

// Empties at most `nombre` records, or as many as the handle holds, then frees the list itself.
// The handle is not valid afterwards.
void LibereListeRythmes(Handle liste, int16_t nombre)
{
    if (!liste)
        return;
    const int16_t n = nombre < NbRythmesListe(liste) ? nombre : NbRythmesListe(liste);
    for (int16_t k = 0; k < n; k++)
        VideRythme(&Rythmes(liste)[k]);
    DisposeHandleMem(liste);
}

void DisposeRythmesPartition(PartitionHdl partition)
{
    LibereListeRythmes((*partition)->rythmesGuitare, (*partition)->nbRythmesGuitare);
    EffaceListeRythmes(partition);
}

Boolean IsInstrumentUtiliseParRythmes(PartitionHdl partition, int16_t instrument)
{
    for (int16_t k = 0; k < (*partition)->nbRythmesGuitare; k++) {
        const RythmeGuitare *r = Rythme(partition, k);
        if (r && r->pistes && ARythmeInstrument(r, instrument))
            return true;
    }
    return false;
}

// Tracks are changed in place and not merged, so a pattern that already uses the new instrument
// ends up with two tracks for it.
void ChangeInstrumentRythmes(PartitionHdl partition, int16_t ancien, int16_t nouveau)
{
    if (!partition)
        return;
    for (int16_t k = 0; k < (*partition)->nbRythmesGuitare; k++) {
        RythmeGuitare *r = Rythme(partition, k);
        for (int16_t j = 0; r && r->pistes && j < r->nbPistes; j++) {
            PisteRythme *piste = &((PisteRythme *)*r->pistes)[j];
            if (piste->instrument == ancien)
                piste->instrument = nouveau;
        }
    }
}

void RemplaceInstrumentRythmes(PartitionHdl partition, int16_t instrument)
{
    ChangeInstrumentRythmes(partition, instrument, GetAutreInstrumentAlloue(partition, instrument));
}

void SupprimeRythmeGuitare(PartitionHdl partition, int16_t index)
{
    RythmeGuitare *r = Rythme(partition, index);
    if (!r)
        return;
    // The tracks must be freed before the move below overwrites the only record that refers to
    // them.
    VideRythme(r);
    Handle liste = (*partition)->rythmesGuitare;
    const int16_t n = (*partition)->nbRythmesGuitare;
    // Deleting 1 out of 4 moves records 2 and 3 down to 1 and 2. The handles move with their
    // records, so the leftover last slot is dropped without being emptied. The ranges overlap,
    // hence memmove.
    if (index + 1 < n)
        memmove(&Rythmes(liste)[index], &Rythmes(liste)[index + 1],
                (size_t)(n - index - 1) * sizeof(RythmeGuitare));
    (*partition)->nbRythmesGuitare = (int16_t)(n - 1);
    // Shrinking cannot fail; the count is what the list holds from now on.
    RetailleHandle(liste, (Size)(n - 1) * (Size)sizeof(RythmeGuitare));
    // The ranges keep naming the patterns they named.
    if ((*partition)->rythmeSecondaire)
        SupprimeValeurBande((*partition)->rythmeSecondaire, index);
}

Boolean IsRythmeUtilise(PartitionHdl partition, int16_t index)
{
    // No score or no range band means the pattern is not in use.
    return partition && (*partition)->rythmeSecondaire && BandeUtiliseValeur((*partition)->rythmeSecondaire, index);
}

void JoueRythme(SDoc *doc, int16_t index)
{
    // Plays from the document's current score; without a document or a current score nothing
    // happens.
    if (doc && doc->partitionCourante)
        JoueMotifEntier(doc->partitionCourante, index);
}
