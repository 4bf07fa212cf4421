// The score record: creation with defaults, the part mask operations (copy,
// move, free), duplication for undo, and the score list of a document.
// Every free takes the update lock so that no recomputation runs on a
// half-freed score. Main thread only.
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BrePlayKit.h"
#include "Memory.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "TablesMesures.h"
#include "VuePartition.h"

#include <cstring>

// Creates score records, keeps them in a document's list, and copies, moves or frees their parts
// as chosen by a bit mask. A record owns its parts through pointers and handles, so a part must
// have one owner at a time: duplication clears the copied references before copying the parts, and
// a transfer nulls the source fields. To replace parts, LiberePartiesPartition empties the target
// before TransferePartiesPartition fills it. Staff groups and named marks are handled whatever the
// mask says. Staves also point back to their score and to an instrument slot, and those links are
// renewed after a move.
static const char kSourceScore[] = "BREPOBJ";
// Internal error number of a score index outside a document's list.
static const int32_t kErreurIndexPartition = 125;

static const OSType kTagPartition = TELO_FOURCC('T', '0', '6', '4');
static const OSType kTagListePartitions = TELO_FOURCC('T', '0', '6', '5');
static const OSType kTagListePortees = TELO_FOURCC('T', '0', '6', '6');
static const OSType kTagCopiePartition = TELO_FOURCC('T', '0', '6', '7');
static const OSType kTagDocument = TELO_FOURCC('T', '0', '6', '8');
static const OSType kTagObjetRythme = TELO_FOURCC('T', '1', '5', '4');

// Rhythm-range objects (kind 0 accompaniment, kind 1 secondary): a fixed
// record whose first byte is the kind, until the rhythm objects are built.
enum { kTailleObjetRythme = 64 };

static Handle CreeObjetRythme(uint8_t genre)
{
    Handle h = NewHandleMemClear(kTailleObjetRythme, kTagObjetRythme);
    // The first byte is the only one set; the rest of the record is zero.
    if (h)
        **h = (char)genre;
    return h;
}

// Copies an optional handle; false only when a present handle could not be
// copied.
static Boolean CopieHandle(Handle source, Handle *cible, OSType tag)
{
    *cible = nullptr;
    // An absent source counts as a success and leaves the target null, so callers can pass
    // optional parts without testing them.
    if (!source)
        return true;
    *cible = HandToHandMem(source, tag);
    return *cible != nullptr;
}

// Takes the address of the field so that the reference disappears together with the block and
// cannot be freed again later.
static void LibereHandle(Handle *h)
{
    DisposeHandleMem(*h);
    *h = nullptr;
}

void InitMarquesLabels(PartitionHdl partition)
{
    Partition *p = *partition;
    p->labelsAutomatiques = 1;
    p->modeLabels = 'A';
    p->octetLabels = 0;
    p->labelsEncadres = 1;
    // The style is zeroed before its three fields are set, so its other fields are known to be 0.
    memset(&p->styleLabels, 0, sizeof p->styleLabels);
    p->styleLabels.police = 20;
    p->styleLabels.face = 129;
    p->styleLabels.taille = 24;
    p->decalageLabelsH = 0;
    p->decalageLabelsV = -8;
}

// Staff display settings from the application's defaults, first byte cleared.
static void InitReglagesAffichagePartition(PartitionHdl partition)
{
    Partition *p = *partition;
    memset(p->reglagesAffichage1, 0, sizeof p->reglagesAffichage1);
    memset(p->reglagesAffichage2, 0, sizeof p->reglagesAffichage2);
    p->reglagesAffichage3 = 0;
}

// Steps shared by both constructors: the record, its defaults and its place
// in the document's list.
static PartitionHdl CreePartitionDocument(SDoc *doc)
{
    // The record comes zeroed, so the lines below set only the defaults that differ from 0.
    // Without a document the score gets no rhythm objects and belongs to no list: the caller has
    // to free it.
    PartitionHdl partition = (PartitionHdl)NewHandleMemClear(sizeof(Partition), kTagPartition);
    if (!partition)
        return nullptr;
    Partition *p = *partition;
    p->resolutionH = 72;
    p->resolutionV = 72;
    p->resolution = 72.0f;
    p->zoom = 1.0f;
    p->selection.top = -1;
    p->selection.bottom = -1;
    p->mesureMarquee = -1;
    InitReglagesAffichagePartition(partition);
    CopieReglagesGraphiquesDefaut(&p->reglagesGraphiques);
    InitMarquesLabels(partition);

    if (doc) {
        int16_t n = doc->nbPartitions;
        // The list is replaced by one with one more entry. With two scores, an array of three is
        // made, the two are copied and the new one goes to index 2.
        PartitionHdl *liste =
            (PartitionHdl *)NewPtrMemClear((Size)(n + 1) * (Size)sizeof(PartitionHdl), kTagListePartitions);
        if (!liste) {
            // The document has not been changed yet, so freeing the new score is all the cleanup
            // needed.
            DisposePartition(partition);
            return nullptr;
        }
        if (n > 0 && doc->listePartitions)
            memcpy(liste, doc->listePartitions, (size_t)n * sizeof(PartitionHdl));
        DisposePtrMem((Ptr)doc->listePartitions);
        doc->listePartitions = liste;
        (*partition)->document = doc;
        liste[n] = partition;
        (*partition)->rythmeAccordeon = CreeObjetRythme(0);
        (*partition)->rythmeSecondaire = CreeObjetRythme(1);
        // The count is raised once the slot is filled, and the new score becomes the current one.
        doc->nbPartitions = (int16_t)(n + 1);
        doc->indexPartitionCourante = n;
        doc->partitionCourante = partition;
    }
    return partition;
}

PartitionHdl NouvellePartitionVide(SDoc *doc)
{
    return CreePartitionDocument(doc);
}

// Gives a score ready for use, with default settings and one instrument, where
// NouvellePartitionVide leaves the parts to be filled by a reader.
PartitionHdl NouvellePartition(SDoc *doc)
{
    PartitionHdl partition = CreePartitionDocument(doc);
    if (!partition)
        return nullptr;
    // Updates stay blocked until the zoom and the instrument are in place; the geometry and the
    // layout mark follow once they are released.
    BloqueMiseAJourPartition(partition);
    (*partition)->valeurMesures = 0xFFFF;
    (*partition)->tempo = 60;
    (*partition)->document = doc;
    (*partition)->etat = 0;
    AppliqueZoomPartition(partition, 1.0f);
    int16_t slot = AlloueInstrument(partition);
    // A negative slot means that no instrument could be added; the score is returned all the same.
    if (slot >= 0)
        SetNomInstrument(partition, slot, "...");
    DebloqueMiseAJourPartition(partition);
    RecalculeGeometriePortees(partition);
    MarqueMiseAJourPartition(partition, kMajLayout);
    return partition;
}

// Forgets the parts without freeing them. It is meant for a raw copy whose references belong to
// the source; on a score that owns its parts they would be lost. A new field that owns memory must
// be cleared here too, or the copy and its source would both free it.
int32_t VideReferencesPartiesPartition(PartitionHdl partition)
{
    Partition *p = *partition;
    p->renvois = nullptr;
    p->nbRenvois = 0;
    p->definitions = nullptr;
    p->nbDefinitions = 0;
    p->drapeauDefinitions = 0;
    p->rythmeAccordeon = nullptr;
    p->instruments = nullptr;
    p->nbInstruments = 0;
    p->grilles = nullptr;
    p->nbGrilles = 0;
    p->listeAccords = nullptr;
    p->rythmesGuitare = nullptr;
    p->nbRythmesGuitare = 0;
    p->drapeauRythmesGuitare = 0;
    p->rythmeSecondaire = nullptr;
    p->marquesNommees = nullptr;
    OublieTablesMesures(partition);
    p->reference1 = 0;
    p->reference2 = 0;
    p->ordreJeu = nullptr;
    p->nbOrdreJeu = 0;
    p->ordreJeuPresent = 0;
    p->referenceOrdreJeu = 0;
    p->portees = nullptr;
    p->nbPortees = 0;
    p->collections[0] = p->collections[1] = nullptr;
    p->tableTempos = nullptr;
    p->groupesPortees = nullptr;
    p->objetsPage = nullptr;
    p->miseEnPage = nullptr;
    p->tempoMaps[0] = p->tempoMaps[1] = nullptr;
    return 1;
}

PartitionHdl DupliquePartition(PartitionHdl partition, int32_t masque)
{
    if (!partition)
        return nullptr;
    PartitionHdl copie = (PartitionHdl)NewHandleMemClear(sizeof(Partition), kTagCopiePartition);
    if (!copie)
        return nullptr;
    // The raw copy brings the plain settings along with the source's references. Those must be
    // cleared before anything can fail, because DisposePartition would otherwise free parts of the
    // source.
    memcpy(*copie, *partition, sizeof(Partition));
    VideReferencesPartiesPartition(copie);
    if (!CopiePartiesPartition(partition, copie, masque)) {
        // Frees the parts copied before the failure, so the caller gets either a complete copy or
        // null. The copy keeps the source's document pointer, which the undo code resets itself.
        DisposePartition(copie);
        return nullptr;
    }
    return copie;
}

// Removes staves n-1 down to 0 of a partly copied list and frees the list.
static void AbandonneCopiePortees(PartitionHdl cible, int16_t n)
{
    (*cible)->nbPortees = n;
    // The count was first set to the staves really copied, so no empty slot is visited. Going down
    // from the last one keeps the lower indexes valid during removal.
    for (int16_t k = (int16_t)(n - 1); k >= 0; k--)
        SupprimePortee(cible, k, 0);
    (*cible)->nbPortees = 0;
    DisposePtrMem((Ptr)(*cible)->portees);
    (*cible)->portees = nullptr;
}

// Copies the masked parts that the source has into a target that must not own them yet, since
// fields are overwritten without being freed. The result is 0 at the first checked copy that
// fails; the parts copied so far stay in the target, which the caller then has to free.
int32_t CopiePartiesPartition(PartitionHdl source, PartitionHdl cible, int32_t masque)
{
    Partition *s = *source;
    if ((masque & kPartieRenvois) && s->renvois) {
        // The counts follow only after the handle has been copied, so a failed copy does not leave
        // a count without its data.
        if (!CopieHandle(s->renvois, &(*cible)->renvois, TELO_FOURCC('c', 'p', 'P', '1')))
            return 0;
        (*cible)->nbRenvois = s->nbRenvois;
        (*cible)->derniereMesureRenvoi = s->derniereMesureRenvoi;
    }
    if ((masque & kPartieDefinitionsAccompagnement) && s->definitions) {
        if (!CopieHandle(s->definitions, &(*cible)->definitions, TELO_FOURCC('d', 't', 'a', '1')))
            return 0;
        (*cible)->nbDefinitions = s->nbDefinitions;
    }
    // The result is not tested: after a failed copy the field is null and the other parts are
    // still copied.
    if ((masque & kPartieRythmeAccordeon) && s->rythmeAccordeon)
        CopieHandle(s->rythmeAccordeon, &(*cible)->rythmeAccordeon, TELO_FOURCC('d', 'p', 'm', '1'));
    if ((masque & kPartieInstruments) && s->instruments) {
        Instrument *table = DupliqueTableInstruments(source, true);
        if (!table)
            return 0;
        (*cible)->instruments = table;
        (*cible)->nbInstruments = s->nbInstruments;
    }
    if ((masque & kPartieGrilles) && s->grilles) {
        if (!CopieHandle(s->grilles, &(*cible)->grilles, TELO_FOURCC('c', 'p', 'G', '1')))
            return 0;
        (*cible)->nbGrilles = s->nbGrilles;
        (*cible)->octetGrilles = s->octetGrilles;
        (*cible)->octetGrilles2 = s->octetGrilles2;
        CopieHandle(s->listeAccords, &(*cible)->listeAccords, TELO_FOURCC('c', 'p', 'P', '2'));
    }
    if ((masque & kPartieRythmesGuitare) && s->rythmesGuitare) {
        if (!CopieHandle(s->rythmesGuitare, &(*cible)->rythmesGuitare, TELO_FOURCC('c', 'p', 'R', 'G')))
            return 0;
        (*cible)->nbRythmesGuitare = s->nbRythmesGuitare;
    }
    if ((masque & kPartieRythmeSecondaire) && s->rythmeSecondaire)
        CopieHandle(s->rythmeSecondaire, &(*cible)->rythmeSecondaire, TELO_FOURCC('d', 'p', 'm', '2'));
    // The first table stands for the whole set: when it is absent no bar table is copied.
    if ((masque & kPartieTablesMesures) && s->tablesMesures[0]) {
        if (!CopieTablesMesures(source, cible))
            return 0;
    }
    if ((masque & kPartieOrdreJeu) && s->ordreJeu) {
        if (!CopieHandle(s->ordreJeu, &(*cible)->ordreJeu, TELO_FOURCC('c', 'p', 'P', '3')))
            return 0;
        (*cible)->nbOrdreJeu = s->nbOrdreJeu;
        (*cible)->ordreJeuPresent = s->ordreJeuPresent;
    }
    if ((masque & kPartieMiseEnPage) && s->miseEnPage) {
        if (!CopieHandle(s->miseEnPage, &(*cible)->miseEnPage, TELO_FOURCC('D', 'm', 'p', '1')))
            return 0;
    }
    if (masque & kPartiePortees) {
        int16_t n = (*source)->nbPortees;
        (*cible)->nbPortees = n;
        // A score without staves keeps a null list and a count of 0.
        if (n > 0) {
            PorteeHdl *liste = (PorteeHdl *)NewPtrMemClear((Size)n * (Size)sizeof(PorteeHdl), kTagListePortees);
            if (!liste) {
                (*cible)->nbPortees = 0;
                return 0;
            }
            (*cible)->portees = liste;
            for (int16_t i = 0; i < n; i++) {
                // The copy is made for the target score, then given the index of its slot, so list
                // position and stored index agree.
                PorteeHdl copie = DupliquePortee(cible, (*source)->portees[i], 1);
                if (!copie) {
                    // The list may hold only i staves at this point: they are removed and the list
                    // is freed, which leaves the target without staves.
                    AbandonneCopiePortees(cible, i);
                    return 0;
                }
                (*copie)->index = i;
                (*cible)->portees[i] = copie;
            }
        }
    }
    if (masque & kPartieTempoMaps) {
        // Needs no presence test, because CopieHandle accepts an absent map.
        if (!CopieHandle((*source)->tempoMaps[0], &(*cible)->tempoMaps[0], TELO_FOURCC('c', 'p', 'P', '4')) ||
            !CopieHandle((*source)->tempoMaps[1], &(*cible)->tempoMaps[1], TELO_FOURCC('c', 'p', 'P', '5')))
            return 0;
    }
    if ((masque & kPartieObjetsPage) && (*source)->objetsPage)
        CopieHandle((*source)->objetsPage, &(*cible)->objetsPage, TELO_FOURCC('o', 'b', 'j', 'l'));
    if (masque & kPartieCollections) {
        // No collection is ever attached to a score yet.
        (*cible)->collections[0] = (*cible)->collections[1] = nullptr;
    }
    (*cible)->groupesPortees = DupliqueGroupesPortees(source);
    // The groups above and these marks are copied whatever the mask is; the transfer and the free
    // treat them the same way.
    CopieHandle((*source)->marquesNommees, &(*cible)->marquesNommees, TELO_FOURCC('d', 'p', 'C', '1'));
    return 1;
}

// Copies plain values and fixed arrays only, so no ownership changes. TransferePartiesPartition
// starts with it, and an undo therefore brings these settings back even when the mask selects few
// parts.
void CopieReglagesPartition(PartitionHdl source, PartitionHdl cible)
{
    if (!source || !cible)
        return;
    const Partition *s = *source;
    Partition *c = *cible;
    c->etat = s->etat;
    memcpy(c->reglages, s->reglages, sizeof c->reglages);
    c->selection = s->selection;
    c->reglage4 = s->reglage4;
    c->tempo = s->tempo;
    c->reglageMesures = s->reglageMesures;
    c->nbMesures = s->nbMesures;
    c->valeurMesures = s->valeurMesures;
    c->reglage24a = s->reglage24a;
    memcpy(c->reglages24b, s->reglages24b, sizeof c->reglages24b);
    memcpy(c->reglages24c, s->reglages24c, sizeof c->reglages24c);
    memcpy(c->blocReglages1, s->blocReglages1, sizeof c->blocReglages1);
    memcpy(c->blocReglages2, s->blocReglages2, sizeof c->blocReglages2);
    memcpy(c->blocReglages3, s->blocReglages3, sizeof c->blocReglages3);
}

// Points every staff's player state that names a slot at the slot of its
// index in the score's current array, or at nothing for a negative index.
static void ReviseInstrumentsPortees(PartitionHdl partition)
{
    // The player state points into the instrument array itself, so replacing the array or
    // receiving staves from another score leaves it pointing at the wrong place.
    Partition *p = *partition;
    for (int16_t i = 0; i < p->nbPortees; i++) {
        Portee *portee = *p->portees[i];
        if (!portee->lecteur.instrument)
            continue;
        int16_t k = portee->indexInstrument;
        // With three instruments, index 2 gives the last slot, while index 3 or -1 gives null.
        portee->lecteur.instrument = (k >= 0 && k < p->nbInstruments && p->instruments) ? &p->instruments[k] : nullptr;
    }
}

template <typename T>
static void Deplace(T &cible, T &source)
{
    // The source gets its type's empty value, null or 0, so that freeing the source later does not
    // touch what was moved.
    cible = source;
    source = T();
}

// Moves the masked parts that the source has; a part it lacks leaves the target's field alone.
// Apart from the rhythm objects, groups and marks, the old parts must have been freed beforehand,
// or their references are overwritten and lost.
int32_t TransferePartiesPartition(PartitionHdl source, PartitionHdl cible, int32_t masque)
{
    CopieReglagesPartition(source, cible);
    Partition *s = *source;
    Partition *c = *cible;
    // The document pointer comes from the source as well. A snapshot's is null, so the undo code
    // sets it again after the call.
    c->document = s->document;
    c->octetTransfere = s->octetTransfere;
    if ((masque & kPartieRenvois) && s->renvois) {
        Deplace(c->renvois, s->renvois);
        c->nbRenvois = s->nbRenvois;
        c->derniereMesureRenvoi = s->derniereMesureRenvoi;
    }
    if ((masque & kPartieDefinitionsAccompagnement) && s->definitions) {
        Deplace(c->definitions, s->definitions);
        Deplace(c->nbDefinitions, s->nbDefinitions);
        c->drapeauDefinitions = 0;
    }
    if ((masque & kPartieRythmeAccordeon) && s->rythmeAccordeon) {
        // The target may still hold the rhythm object it was created with, so it is freed before
        // the field is overwritten.
        DisposeHandleMem(c->rythmeAccordeon);
        Deplace(c->rythmeAccordeon, s->rythmeAccordeon);
        c->drapeauDefinitions = 0;
    }
    if ((masque & kPartieInstruments) && s->instruments) {
        Deplace(c->instruments, s->instruments);
        Deplace(c->nbInstruments, s->nbInstruments);
        // The staves now in the target still point into the array it had before.
        ReviseInstrumentsPortees(cible);
    }
    if ((masque & kPartieGrilles) && s->grilles) {
        Deplace(c->grilles, s->grilles);
        Deplace(c->nbGrilles, s->nbGrilles);
        c->octetGrilles = s->octetGrilles;
        c->octetGrilles2 = s->octetGrilles2;
        Deplace(c->listeAccords, s->listeAccords);
    }
    if ((masque & kPartieRythmesGuitare) && s->rythmesGuitare) {
        Deplace(c->rythmesGuitare, s->rythmesGuitare);
        Deplace(c->nbRythmesGuitare, s->nbRythmesGuitare);
        c->drapeauRythmesGuitare = 0;
    }
    if ((masque & kPartieRythmeSecondaire) && s->rythmeSecondaire) {
        DisposeHandleMem(c->rythmeSecondaire);
        Deplace(c->rythmeSecondaire, s->rythmeSecondaire);
        c->drapeauRythmesGuitare = 0;
    }
    if ((masque & kPartieTablesMesures) && s->tablesMesures[0]) {
        Deplace(c->nbTablesMesures, s->nbTablesMesures);
        // The display settings travel with the bar tables; without that part in the mask the
        // target keeps its own.
        c->modeAffichage = s->modeAffichage;
        memcpy(c->reglagesAffichage1, s->reglagesAffichage1, sizeof c->reglagesAffichage1);
        memcpy(c->reglagesAffichage2, s->reglagesAffichage2, sizeof c->reglagesAffichage2);
        c->reglagesAffichage3 = s->reglagesAffichage3;
        for (int m = 0; m < 4; m++)
            Deplace(c->tablesMesures[m], s->tablesMesures[m]);
    }
    if ((masque & kPartieOrdreJeu) && s->ordreJeu) {
        Deplace(c->ordreJeu, s->ordreJeu);
        Deplace(c->nbOrdreJeu, s->nbOrdreJeu);
    }
    if ((masque & kPartieMiseEnPage) && s->miseEnPage)
        Deplace(c->miseEnPage, s->miseEnPage);
    if ((masque & kPartiePortees) && s->portees) {
        Deplace(c->portees, s->portees);
        Deplace(c->nbPortees, s->nbPortees);
        memset(c->octetsDeplacement, 0, sizeof c->octetsDeplacement);
        // The moved staves still name the source as their score, and a caller is likely to free
        // that record next.
        for (int16_t i = 0; i < c->nbPortees; i++)
            (*c->portees[i])->partition = cible;
        // Needed a second time: the staves that just arrived may point into the instrument array
        // of their former score.
        ReviseInstrumentsPortees(cible);
    }
    if ((masque & kPartieObjetsPage) && s->objetsPage)
        Deplace(c->objetsPage, s->objetsPage);
    if ((masque & kPartieCollections) && (s->collections[0] || s->collections[1])) {
        Deplace(c->collections[0], s->collections[0]);
        Deplace(c->collections[1], s->collections[1]);
    }
    // Moved without a mask test, so the target's own are freed here even when the source has none
    // and the field becomes null.
    DisposeHandleMem(c->groupesPortees);
    Deplace(c->groupesPortees, s->groupesPortees);
    DisposeHandleMem(c->marquesNommees);
    Deplace(c->marquesNommees, s->marquesNommees);
    return 1;
}

// Frees the parts named in the mask and leaves the record usable, with null references and zero
// counts for them. The update lock is held meanwhile, and a null score is ignored.
void LiberePartiesPartition(PartitionHdl partition, int32_t masque)
{
    if (!partition)
        return;
    BloqueMiseAJourPartition(partition);
    Partition *p;
    if (masque & kPartiePortees) {
        // Staves go first, while the instrument array their player state may point into still
        // exists.
        SupprimeToutesPortees(partition);
        DisposePtrMem((Ptr)(*partition)->portees);
        (*partition)->portees = nullptr;
        (*partition)->nbPortees = 0;
    }
    // The pointer is taken here, after the staff removal, and is not set before this line.
    p = *partition;
    if (masque & kPartieRenvois) {
        LibereHandle(&p->renvois);
        p->nbRenvois = 0;
    }
    if (masque & kPartieDefinitionsAccompagnement) {
        LibereHandle(&p->definitions);
        p->nbDefinitions = 0;
    }
    if (masque & kPartieRythmeAccordeon)
        LibereHandle(&p->rythmeAccordeon);
    if (masque & kPartieGrilles) {
        LibereHandle(&p->grilles);
        p->nbGrilles = 0;
        LibereHandle(&p->listeAccords);
    }
    if (masque & kPartieRythmesGuitare) {
        LibereHandle(&p->rythmesGuitare);
        p->nbRythmesGuitare = 0;
    }
    if (masque & kPartieRythmeSecondaire)
        LibereHandle(&p->rythmeSecondaire);
    if (masque & kPartieTablesMesures)
        LibereTablesMesures(partition);
    if (masque & kPartieMiseEnPage)
        LibereHandle(&p->miseEnPage);
    if (masque & kPartieOrdreJeu) {
        LibereHandle(&p->ordreJeu);
        p->nbOrdreJeu = 0;
    }
    if (masque & kPartieTempoMaps) {
        LibereHandle(&p->tempoMaps[0]);
        LibereHandle(&p->tempoMaps[1]);
    }
    if (masque & kPartieObjetsPage)
        LibereHandle(&p->objetsPage);
    // Collections are only forgotten, not freed.
    if (masque & kPartieCollections)
        p->collections[0] = p->collections[1] = nullptr;
    // Comes after the staves for the reason above. With a mask that keeps them, their instrument
    // pointers have to be renewed, which the transfer of a new array does.
    if (masque & kPartieInstruments)
        LibereTableInstruments(partition);
    DebloqueMiseAJourPartition(partition);
    // From here on nothing depends on the mask: the tempo table, the staff groups and the named
    // marks are freed on each call.
    DisposeTableTempos(partition);
    LibereGroupesPortees(partition);
    // Pending updates are cleared next, so a caller that refills the score has to mark its updates
    // after this call.
    LibereHandle(&(*partition)->marquesNommees);
    (*partition)->miseAJourEnAttente = 0;
}

void DisposePartition(PartitionHdl partition)
{
    if (!partition)
        return;
    // The value -1 has all its bits set and so selects every part. The document's list is not
    // touched: a listed score must go through DetachePartitionDocument.
    LiberePartiesPartition(partition, -1);
    DisposeHandleMem((Handle)partition);
}

void DetachePartitionDocument(SDoc *doc, PartitionHdl partition)
{
    if (!doc)
        return;
    int16_t i = GetIndexPartitionDocument(doc, partition);
    // A score that is not in the list is not freed; the document is just left without a current
    // score.
    if (doc->nbPartitions <= 0 || i < 0) {
        doc->partitionCourante = nullptr;
        return;
    }
    DisposePartition(partition);
    int16_t n = doc->nbPartitions;
    // Closes the gap in place. With four scores and i = 1, the two after it move down one slot;
    // the array itself keeps its size.
    memmove(&doc->listePartitions[i], &doc->listePartitions[i + 1], (size_t)(n - i - 1) * sizeof(PartitionHdl));
    doc->nbPartitions = --n;
    if (n == 0) {
        DisposePtrMem((Ptr)doc->listePartitions);
        doc->listePartitions = nullptr;
        doc->partitionCourante = nullptr;
        doc->indexPartitionCourante = 0;
        return;
    }
    // The score that took the removed one's place becomes current, or the new last one: with three
    // left, removing index 3 selects 2 and removing index 1 selects 1.
    int16_t courant = i < n ? i : (int16_t)(n - 1);
    if (courant < 0 || courant >= n) {
        ErreurFichier(kSourceScore, kErreurIndexPartition);
        return;
    }
    doc->indexPartitionCourante = courant;
    doc->partitionCourante = doc->listePartitions[courant];
}

// An index outside the list, or a null document, is reported and changes nothing.
void SelectionnePartitionDocument(SDoc *doc, int16_t i)
{
    if (!doc || i < 0 || i >= doc->nbPartitions) {
        ErreurFichier(kSourceScore, kErreurIndexPartition);
        return;
    }
    doc->indexPartitionCourante = i;
    doc->partitionCourante = doc->listePartitions[i];
}

// Compares handles, not contents, so a duplicate of a listed score gives -1.
int16_t GetIndexPartitionDocument(SDoc *doc, PartitionHdl partition)
{
    if (!doc || !doc->listePartitions)
        return -1;
    for (int16_t i = 0; i < doc->nbPartitions; i++)
        if (doc->listePartitions[i] == partition)
            return i;
    return -1;
}

SDoc *AlloueDocument(void)
{
    // Zeroed memory already means no scores, index 0 and an undo ring whose slots are all empty,
    // since an empty slot has etat 0.
    SDoc *doc = (SDoc *)NewPtrMemClear(sizeof(SDoc), kTagDocument);
    if (!doc)
        return nullptr;
    doc->marque = TELO_FOURCC('S', 'D', 'o', 'c');
    doc->vueCourante = -2;
    doc->drapeauFinal = 1;
    return doc;
}

// Follows the staff to its score and on to the document. A break in that chain is reported through
// Collapse, and if that call returns the result is null.
SDoc *GetDialogPortee(PorteeHdl portee)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    SDoc *doc = partition ? (*partition)->document : nullptr;
    if (!doc)
        Collapse("GetDialogPortee");
    return doc;
}
