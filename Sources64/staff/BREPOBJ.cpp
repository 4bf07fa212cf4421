// The score record: creation with defaults, the part mask operations (copy,
// move, free), duplication for undo, and the score list of a document.
// Every free takes the update lock so that no recomputation runs on a
// half-freed score. Main thread only.
#include "AccordsPortee.h"
#include "BreSignauxDocument.h"
#include "BREPOBJ.h"
#include "BreMixMaitre.h"
#include "BreSignauxPortees.h"
#include "SMISEPAG.h"
#include "BreBandes.h"
#include "BrePosition.h"
#include "BreRapports.h"
#include "BreChaines.h"
#include "BrePlayKit.h"
#include "DefinitionsAccordeon.h"
#include "FiguresNotes.h"
#include "GroupesPortees.h"
#include "Memory.h"
#include "ObjetsPage.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "SCleBat.h"
#include "SGSTRYTH.h"
#include "SINSTRUM.h"
#include "TablesMesures.h"
#include "TimeManager.h"
#include "VuePartition.h"

#include <algorithm>
#include <cstring>

static const char kSourceScore[] = "BREPOBJ";
// Internal error number of a score index outside a document's list.
static const int32_t kErreurIndexPartition = 125;

static const OSType kTagPartition = TELO_FOURCC('T', '0', '6', '4');
static const OSType kTagListePartitions = TELO_FOURCC('T', '0', '6', '5');
static const OSType kTagListePortees = TELO_FOURCC('T', '0', '6', '6');
static const OSType kTagCopiePartition = TELO_FOURCC('T', '0', '6', '7');
// Copies an optional handle; false only when a present handle could not be
// copied.
static Boolean CopieHandle(Handle source, Handle *cible, OSType tag)
{
    *cible = nullptr;
    if (!source)
        return true;
    *cible = HandToHandMem(source, tag);
    return *cible != nullptr;
}

static void LibereHandle(Handle *h)
{
    DisposeHandleMem(*h);
    *h = nullptr;
}

int16_t GetEspacementPetitesNotes(PartitionHdl partition)
{
    return partition && *partition ? (*partition)->espacementPetitesNotes : (int16_t)kEspacementPetitesNotesParDefaut;
}

void InitMarquesLabels(PartitionHdl partition)
{
    Partition *p = *partition;
    p->labelsAutomatiques = 1;
    p->modeLabels = 'A';
    p->octetLabels = 0;
    p->labelsEncadres = 1;
    memset(&p->styleLabels, 0, sizeof p->styleLabels);
    p->styleLabels.police = 20;
    p->styleLabels.face = 129;
    p->styleLabels.taille = 24;
    p->decalageLabelsH = 0;
    p->decalageLabelsV = -8;
}

// Steps shared by both constructors: the record, its defaults and its place
// in the document's list.
static PartitionHdl CreePartitionDocument(DocumentModele *doc)
{
    PartitionHdl partition = (PartitionHdl)NewHandleMemClear(sizeof(Partition), kTagPartition);
    if (!partition)
        return nullptr;
    Partition *p = *partition;
    p->taillePortee = 72;
    p->taillePorteeNormale = 72;
    p->taillePorteePage = 72.0f;
    p->facteurZoom = 1.0f;
    p->selection.top = -1;
    p->selection.bottom = -1;
    p->mesureMarquee = -1;
    p->optionAffichage2 = kOptionsGroupesParDefaut;
    p->espacementPetitesNotes = kEspacementPetitesNotesParDefaut;
    CopieReglagesGraveurPartition(partition, false);
    CopieReglagesDefautDansPartition(&p->reglagesGraphiques);
    InitMarquesLabels(partition);

    if (doc) {
        int16_t n = doc->nbPartitions;
        PartitionHdl *liste =
            (PartitionHdl *)NewPtrMemClear((Size)(n + 1) * (Size)sizeof(PartitionHdl), kTagListePartitions);
        if (!liste) {
            DisposePartition(partition);
            return nullptr;
        }
        if (n > 0 && doc->listePartitions)
            memcpy(liste, doc->listePartitions, (size_t)n * sizeof(PartitionHdl));
        DisposePtrMem((Ptr)doc->listePartitions);
        doc->listePartitions = liste;
        (*partition)->document = doc;
        liste[n] = partition;
        (*partition)->rythmeAccordeon = CreeRangeesAccompagnement();
        (*partition)->rythmeSecondaire = NouvelleBande(kBandeRythmes);
        doc->nbPartitions = (int16_t)(n + 1);
        doc->indexPartitionCourante = n;
        doc->partitionCourante = partition;
    }
    return partition;
}

PartitionHdl NouvellePartitionVide(DocumentModele *doc)
{
    return CreePartitionDocument(doc);
}

PartitionHdl NouvellePartition(DocumentModele *doc)
{
    PartitionHdl partition = CreePartitionDocument(doc);
    if (!partition)
        return nullptr;
    BloqueMiseAJourPartition(partition);
    (*partition)->valeurMesures = 0xFFFF;
    (*partition)->tempo = 60;
    (*partition)->document = doc;
    (*partition)->etat = 0;
    AppliqueZoomPartition(partition, 1.0f);
    int16_t slot = AlloueInstrument(partition);
    if (slot >= 0)
        SetNomInstrument(partition, slot, "...");
    DebloqueMiseAJourPartition(partition);
    RecalculeGeometriePortees(partition);
    MarqueMiseAJourPartition(partition, kMajLayout);
    return partition;
}

int32_t VideReferencesPartiesPartition(PartitionHdl partition)
{
    Partition *p = *partition;
    p->renvois = nullptr;
    p->nbRenvois = 0;
    p->cacheSauts = nullptr;
    p->nbCacheSauts = 0;
    p->definitions = nullptr;
    p->nbDefinitions = 0;
    p->drapeauDefinitions = 0;
    p->rythmeAccordeon = nullptr;
    p->instruments = nullptr;
    p->nbInstruments = 0;
    p->grilleAccords = nullptr;
    p->nbMesuresGrille = 0;
    p->hauteurBandeauGrille = 16;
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
    memcpy(*copie, *partition, sizeof(Partition));
    VideReferencesPartiesPartition(copie);
    if (!CopiePartiesPartition(partition, copie, masque)) {
        DisposePartition(copie);
        return nullptr;
    }
    return copie;
}

// Removes staves n-1 down to 0 of a partly copied list and frees the list.
static void AbandonneCopiePortees(PartitionHdl cible, int16_t n)
{
    (*cible)->nbPortees = n;
    for (int16_t k = (int16_t)(n - 1); k >= 0; k--)
        SupprimePortee(cible, k, 0);
    (*cible)->nbPortees = 0;
    DisposePtrMem((Ptr)(*cible)->portees);
    (*cible)->portees = nullptr;
}

int32_t CopiePartiesPartition(PartitionHdl source, PartitionHdl cible, int32_t masque)
{
    Partition *s = *source;
    if ((masque & kPartieRenvois) && s->renvois) {
        if (!CopieHandle(s->renvois, &(*cible)->renvois, TELO_FOURCC('c', 'p', 'P', '1')))
            return 0;
        (*cible)->nbRenvois = s->nbRenvois;
        (*cible)->derniereMesureRenvoi = s->derniereMesureRenvoi;
    }
    if ((masque & kPartieDefinitionsAccompagnement) && s->definitions) {
        Handle definitions = DupliqueMotifsAccompagnement(source);
        if (!definitions)
            return 0;
        (*cible)->definitions = definitions;
        (*cible)->nbDefinitions = (*source)->nbDefinitions;
    }
    if ((masque & kPartieRythmeAccordeon) && (*source)->rythmeAccordeon) {
        BandeHdl bande = CopieBande((*source)->rythmeAccordeon);
        (*cible)->rythmeAccordeon = bande;
    }
    s = *source;
    if ((masque & kPartieInstruments) && s->instruments) {
        Instrument *table = DupliqueTableInstruments(source, true);
        if (!table)
            return 0;
        (*cible)->instruments = table;
        (*cible)->nbInstruments = s->nbInstruments;
    }
    if ((masque & kPartieGrilles) && s->grilleAccords) {
        if (!CopieHandle(s->grilleAccords, &(*cible)->grilleAccords, TELO_FOURCC('d', 'g', 'a', '1')))
            return 0;
        (*cible)->nbMesuresGrille = s->nbMesuresGrille;
        (*cible)->grilleAJour = s->grilleAJour;
        (*cible)->octetGrilles2 = s->octetGrilles2;
        CopieHandle(s->listeAccords, &(*cible)->listeAccords, TELO_FOURCC('c', 'p', 'P', '2'));
    }
    if ((masque & kPartieRythmesGuitare) && s->rythmesGuitare) {
        Boolean echec;
        Handle rythmes = DupliqueListeRythmes(source, &echec);
        if (echec)
            return 0;
        (*cible)->rythmesGuitare = rythmes;
        (*cible)->nbRythmesGuitare = rythmes ? (*source)->nbRythmesGuitare : 0;
    }
    if ((masque & kPartieRythmeSecondaire) && (*source)->rythmeSecondaire) {
        BandeHdl bande = CopieBande((*source)->rythmeSecondaire);
        (*cible)->rythmeSecondaire = bande;
    }
    s = *source;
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
        // Pages own their item lists: the copy gets its own.
        Handle pages = DupliqueMiseEnPage(s->miseEnPage);
        if (!pages)
            return 0;
        LibereTablePages((*cible)->miseEnPage);
        (*cible)->miseEnPage = pages;
    }
    if (masque & kPartiePortees) {
        int16_t n = (*source)->nbPortees;
        (*cible)->nbPortees = n;
        if (n > 0) {
            PorteeHdl *liste = (PorteeHdl *)NewPtrMemClear((Size)n * (Size)sizeof(PorteeHdl), kTagListePortees);
            if (!liste) {
                (*cible)->nbPortees = 0;
                return 0;
            }
            (*cible)->portees = liste;
            for (int16_t i = 0; i < n; i++) {
                PorteeHdl copie = DupliquePortee(cible, (*source)->portees[i], 1);
                if (!copie) {
                    AbandonneCopiePortees(cible, i);
                    return 0;
                }
                (*copie)->index = i;
                (*cible)->portees[i] = copie;
            }
        }
    }
    if (masque & kPartieTempoMaps) {
        if (!CopieHandle((*source)->tempoMaps[0], &(*cible)->tempoMaps[0], TELO_FOURCC('c', 'p', 'P', '4')) ||
            !CopieHandle((*source)->tempoMaps[1], &(*cible)->tempoMaps[1], TELO_FOURCC('c', 'p', 'P', '5')))
            return 0;
    }
    if ((masque & kPartieObjetsPage) && (*source)->objetsPage) {
        Boolean echec = false;
        Handle objets = DupliqueObjetsPage(source, &echec);
        (*cible)->objetsPage = objets;
        if (echec)
            return 0;
    }
    if (masque & kPartieCollections) {
        for (int k = 0; k < 2; k++) {
            Collection originale = (*source)->collections[k];
            (*cible)->collections[k] = nullptr;
            if (!originale)
                continue;
            Collection copie = NewCollection();
            if (!copie)
                return 0;
            (*cible)->collections[k] = copie;
            if (!CopyCollection(originale, copie))
                return 0;
        }
    }
    (*cible)->groupesPortees = CopieGroupes(source);
    CopieHandle((*source)->marquesNommees, &(*cible)->marquesNommees, TELO_FOURCC('d', 'p', 'C', '1'));
    return 1;
}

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
    // The fraction is half of the tempo's value: an undo that put back the
    // whole beats alone would leave a tempo the score never had.
    c->tempoFraction = s->tempoFraction;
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
    Partition *p = *partition;
    for (int16_t i = 0; i < p->nbPortees; i++) {
        Portee *portee = *p->portees[i];
        if (!portee->lecteur.instrument)
            continue;
        int16_t k = portee->indexInstrument;
        portee->lecteur.instrument = (k >= 0 && k < p->nbInstruments && p->instruments) ? &p->instruments[k] : nullptr;
    }
}

template <typename T>
static void Deplace(T &cible, T &source)
{
    cible = source;
    source = T();
}

int32_t TransferePartiesPartition(PartitionHdl source, PartitionHdl cible, int32_t masque)
{
    CopieReglagesPartition(source, cible);
    Partition *s = *source;
    Partition *c = *cible;
    c->document = s->document;
    c->octetTransfere = s->octetTransfere;
    if ((masque & kPartieRenvois) && s->renvois) {
        Deplace(c->renvois, s->renvois);
        c->nbRenvois = s->nbRenvois;
        c->derniereMesureRenvoi = s->derniereMesureRenvoi;
    }
    if ((masque & kPartieDefinitionsAccompagnement) && s->definitions) {
        LibereDefinitionsAccordeons(cible);
        s = *source;
        c = *cible;
        c->definitions = s->definitions;
        c->nbDefinitions = s->nbDefinitions;
        OublieMotifsAccompagnement(source);
        c->drapeauDefinitions = 0;
    }
    if ((masque & kPartieRythmeAccordeon) && s->rythmeAccordeon) {
        LibereRangeesAccompagnement(cible);
        c->rythmeAccordeon = s->rythmeAccordeon;
        OublieRangeesAccompagnement(source);
        c->drapeauDefinitions = 0;
    }
    if ((masque & kPartieInstruments) && s->instruments) {
        Deplace(c->instruments, s->instruments);
        Deplace(c->nbInstruments, s->nbInstruments);
        ReviseInstrumentsPortees(cible);
    }
    if ((masque & kPartieGrilles) && s->grilleAccords) {
        Deplace(c->grilleAccords, s->grilleAccords);
        Deplace(c->nbMesuresGrille, s->nbMesuresGrille);
        c->grilleAJour = s->grilleAJour;
        c->octetGrilles2 = s->octetGrilles2;
        Deplace(c->listeAccords, s->listeAccords);
    }
    if ((masque & kPartieRythmesGuitare) && s->rythmesGuitare) {
        Deplace(c->rythmesGuitare, s->rythmesGuitare);
        Deplace(c->nbRythmesGuitare, s->nbRythmesGuitare);
        c->drapeauRythmesGuitare = 0;
    }
    if ((masque & kPartieRythmeSecondaire) && s->rythmeSecondaire) {
        DisposeObjetRythme(&c->rythmeSecondaire);
        Deplace(c->rythmeSecondaire, s->rythmeSecondaire);
        c->drapeauRythmesGuitare = 0;
    }
    if ((masque & kPartieTablesMesures) && s->tablesMesures[0]) {
        Deplace(c->nbTablesMesures, s->nbTablesMesures);
        c->modeAffichage = s->modeAffichage;
        c->enteteGraveur = s->enteteGraveur;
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
        for (int16_t i = 0; i < c->nbPortees; i++)
            (*c->portees[i])->partition = cible;
        ReviseInstrumentsPortees(cible);
    }
    if ((masque & kPartieObjetsPage) && s->objetsPage) {
        DisposeObjetsPage(cible);
        s = *source;
        c = *cible;
        Deplace(c->objetsPage, s->objetsPage);
    }
    if ((masque & kPartieCollections) && (s->collections[0] || s->collections[1]))
        for (int k = 0; k < 2; k++) {
            if (c->collections[k])
                DisposeCollection(c->collections[k]);
            Deplace(c->collections[k], s->collections[k]);
        }
    DisposeHandleMem(c->groupesPortees);
    Deplace(c->groupesPortees, s->groupesPortees);
    DisposeHandleMem(c->marquesNommees);
    Deplace(c->marquesNommees, s->marquesNommees);
    return 1;
}

void LiberePartiesPartition(PartitionHdl partition, int32_t masque)
{
    if (!partition)
        return;
    BloqueMiseAJourPartition(partition);
    Partition *p;
    if (masque & kPartiePortees) {
        SupprimeToutesPortees(partition);
        DisposePtrMem((Ptr)(*partition)->portees);
        (*partition)->portees = nullptr;
        (*partition)->nbPortees = 0;
    }
    p = *partition;
    if (masque & kPartieRenvois) {
        LibereHandle(&p->renvois);
        p->nbRenvois = 0;
    }
    if (masque & kPartieDefinitionsAccompagnement) {
        LibereDefinitionsAccordeons(partition);
        p = *partition;
    }
    if (masque & kPartieRythmeAccordeon)
        LibereRangeesAccompagnement(partition);
    if (masque & kPartieGrilles) {
        LibereHandle(&p->grilleAccords);
        p->nbMesuresGrille = 0;
        LibereHandle(&p->listeAccords);
    }
    if (masque & kPartieRythmesGuitare) {
        DisposeRythmesPartition(partition);
        p = *partition;
    }
    if (masque & kPartieRythmeSecondaire)
        DisposeObjetRythme(&p->rythmeSecondaire);
    if (masque & kPartieTablesMesures)
        LibereTablesMesures(partition);
    if (masque & kPartieMiseEnPage) {
        LibereTablePages(p->miseEnPage);
        p->miseEnPage = nullptr;
    }
    if (masque & kPartieOrdreJeu) {
        LibereHandle(&p->ordreJeu);
        p->nbOrdreJeu = 0;
    }
    if (masque & kPartieTempoMaps) {
        LibereHandle(&p->tempoMaps[0]);
        LibereHandle(&p->tempoMaps[1]);
    }
    if (masque & kPartieObjetsPage) {
        DisposeObjetsPage(partition);
        p = *partition;
    }
    if (masque & kPartieCollections)
        for (int k = 0; k < 2; k++) {
            if (p->collections[k])
                DisposeCollection(p->collections[k]);
            p->collections[k] = nullptr;
        }
    if (masque & kPartieInstruments)
        LibereTableInstruments(partition);
    DebloqueMiseAJourPartition(partition);
    DisposeTableTempos(partition);
    DisposeGroupes(partition);
    LibereHandle(&(*partition)->marquesNommees);
    (*partition)->miseAJourEnAttente = 0;
}

void DisposePartition(PartitionHdl partition)
{
    if (!partition)
        return;
    LiberePartiesPartition(partition, -1);
    LibereCacheSauts(partition);
    DisposeHandleMem((Handle)partition);
}

void DetachePartitionDocument(DocumentModele *doc, PartitionHdl partition)
{
    if (!doc)
        return;
    int16_t i = GetIndexPartitionDocument(doc, partition);
    if (doc->nbPartitions <= 0 || i < 0) {
        doc->partitionCourante = nullptr;
        return;
    }
    DisposePartition(partition);
    int16_t n = doc->nbPartitions;
    memmove(&doc->listePartitions[i], &doc->listePartitions[i + 1], (size_t)(n - i - 1) * sizeof(PartitionHdl));
    doc->nbPartitions = --n;
    if (n == 0) {
        DisposePtrMem((Ptr)doc->listePartitions);
        doc->listePartitions = nullptr;
        doc->partitionCourante = nullptr;
        doc->indexPartitionCourante = 0;
        return;
    }
    int16_t courant = i < n ? i : (int16_t)(n - 1);
    if (courant < 0 || courant >= n) {
        RapportErreurFichier(kSourceScore, kErreurIndexPartition);
        return;
    }
    doc->indexPartitionCourante = courant;
    doc->partitionCourante = doc->listePartitions[courant];
}

void SelectionnePartitionDocument(DocumentModele *doc, int16_t i)
{
    if (!doc || i < 0 || i >= doc->nbPartitions) {
        RapportErreurFichier(kSourceScore, kErreurIndexPartition);
        return;
    }
    doc->indexPartitionCourante = i;
    doc->partitionCourante = doc->listePartitions[i];
}

int16_t GetIndexPartitionDocument(DocumentModele *doc, PartitionHdl partition)
{
    if (!doc || !doc->listePartitions)
        return -1;
    for (int16_t i = 0; i < doc->nbPartitions; i++)
        if (doc->listePartitions[i] == partition)
            return i;
    return -1;
}

DocumentModele *GetDocumentPortee(PorteeHdl portee)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    DocumentModele *doc = partition ? (*partition)->document : nullptr;
    if (!doc)
        RapportIncoherence("GetDialogPortee");
    return doc;
}

// ---------------------------------------------------------------------------
// Elements of a staff: a gap-free run of records whose start times are
// cached prefix sums. Every edit invalidates the cached starts from its first
// changed element on. Main thread only; callers bracket edits of a playing
// score with SuspendLecture/ReprendLecture.

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "SoundManager.h"
#include "TempsElements.h"
#include "Alterations.h"
#include "Annulation.h"
#include "MesuresPortee.h"

static const int32_t kPasElements = 1024;
// Undo action of a deletion (its name is item 3 of the undo action names).
static const int16_t kActionSupprimer = 3;
// Undo action of a selection made by a click ("Change").
static const int16_t kActionSelectionElement = 1;
// The element-selection bit of the second flag byte.
static const uint8_t kMarqueSelectionElement = 0x04;
static const uint32_t kDureeNoire = 40320;
static const int32_t kMaxDureesAccord = 64;
// Elements below this pitch are objects that must start on a bar line.
static const int8_t kHauteurObjet = -2;

static Boolean gModeGardeMesures;
static uint8_t *gDrapeauGardeMesures;

Boolean GetModeGardeMesures(void) { return gDrapeauGardeMesures ? *gDrapeauGardeMesures != 0 : gModeGardeMesures; }
void SetModeGardeMesures(Boolean actif)
{
    if (gDrapeauGardeMesures)
        *gDrapeauGardeMesures = actif ? 1 : 0;
    else
        gModeGardeMesures = actif;
}
void SuitModeGardeMesures(uint8_t *drapeau) { gDrapeauGardeMesures = drapeau; }

static int32_t gSuspensionBips;
static int32_t gRefusSansBip;

void SuspendBipsRefus(void)
{
    if (gSuspensionBips++ == 0)
        gRefusSansBip = 0;
}

int32_t ReprendBipsRefus(void)
{
    if (gSuspensionBips > 0)
        gSuspensionBips--;
    return gRefusSansBip;
}

// The user is told of a refused edit by the system beep (which waits a
// tick), unless an importer counts the refusals instead.
static void Bip(void)
{
    if (gSuspensionBips > 0) {
        gRefusSansBip++;
        return;
    }
    SysBeep(1);
}

static int32_t NbElements(PorteeHdl portee)
{
    return (portee && (*portee)->elements) ? (*portee)->nbElements : 0;
}

static EltPortee *Elt(PorteeHdl portee, int32_t i)
{
    if (i < 0 || i >= NbElements(portee))
        return nullptr;
    return &((EltPortee *)*(*portee)->elements)[i];
}

static Boolean GardeMesures(PorteeHdl portee)
{
    return GetModeGardeMesures() && !(*portee)->exemptionMesures;
}

static PartitionHdl PartitionDe(PorteeHdl portee)
{
    return (*portee)->partition;
}

// The bar that contains time t (its start at or before t).
static int32_t MesureContenant(PorteeHdl portee, uint32_t t)
{
    return t == 0 ? 0 : GetMesureAuTemps(PartitionDe(portee), t - 1);
}

static uint32_t DebutMesureApres(PorteeHdl portee, uint32_t t)
{
    return GetDebutMesure(PartitionDe(portee), MesureContenant(portee, t) + 1);
}

static Boolean SurBarre(PorteeHdl portee, uint32_t t)
{
    return GetDebutMesure(PartitionDe(portee), MesureContenant(portee, t)) == t;
}

// The last tick an element may reach: element start times are searched as
// signed 32-bit keys.
static const int64_t kTempsElementMax = INT32_MAX;

// Whether music from t lasting `duree` would end past the last tick an
// element may reach.
static Boolean HorsTemps(uint32_t t, int64_t duree)
{
    return (int64_t)t + duree >= kTempsElementMax;
}

// Whether music from t lasting `duree` has no place in a score: it starts
// past the last bar a score can hold, however far the bar arithmetic
// extrapolates, or it ends too late.
static Boolean HorsPartition(PorteeHdl portee, uint32_t t, int64_t duree)
{
    return HorsTemps(t, duree) || MesureContenant(portee, t) >= kNbMaxMesures;
}

void GetPositionDessinElement(const EltPortee *element, int16_t *h, int16_t *v)
{
    memcpy(h, &element->octets3[0], sizeof *h);
    memcpy(v, &element->octets3[2], sizeof *v);
}

void SetPositionDessinElement(EltPortee *element, int16_t h, int16_t v)
{
    memcpy(&element->octets3[0], &h, sizeof h);
    memcpy(&element->octets3[2], &v, sizeof v);
}

// The defaults every new element starts from, written once: copying them
// costs less than clearing and setting a record each time, and rests are
// made by the thousand when parts are built.
static EltPortee ElementParDefaut()
{
    EltPortee e;
    memset(&e, 0, sizeof e);
    e.velocite = 64;
    e.orthographe = 2;
    e.longueurJouee = 100.0f;
    e.attributs = kPasDAttribut;
    e.positionTablature = 0xFFFF;
    e.nolet[0] = 0x11;
    e.nolet[4] = 3; // tuplet hook length
    e.debut = kPasDeDebut;
    e.octet5 = 100;
    return e;
}

// Written out here so that the appends below, which make a rest or a
// blank for nearly every note of a part, need no call for it. The
// defaults are made on first use (an initialiser of another file may
// make elements before this file's are run).
static inline void InitElementLocal(EltPortee *e, int8_t hauteur, uint32_t duree)
{
    static const EltPortee kDefaut = ElementParDefaut();
    *e = kDefaut;
    e->hauteur = hauteur;
    e->hauteurCreation = hauteur;
    e->duree = duree;
}

void InitElement(EltPortee *e, int8_t hauteur, uint32_t duree) { InitElementLocal(e, hauteur, duree); }

static inline void InitElementPorteeLocal(EltPortee *e, int8_t hauteur, uint32_t duree)
{
    InitElementLocal(e, hauteur, duree);
    e->styleTete = 0; // the current notehead choice of the editor
}

void InitElementPortee(PorteeHdl portee, EltPortee *e, int8_t hauteur, uint32_t duree)
{
    (void)portee;
    InitElementPorteeLocal(e, hauteur, duree);
}

void ResetNomsAccordsGeneres(PorteeHdl portee)
{
    if (portee)
        (*portee)->nomsAccordsGeneres = 0;
}

void ResetNomsAccordsGeneresEtVue(PorteeHdl portee)
{
    ResetNomsAccordsGeneres(portee);
}

void ResetNomsAccordsGeneresSiActif(PorteeHdl portee)
{
    if (portee && (*portee)->ligneTexte2Presente)
        ResetNomsAccordsGeneres(portee);
}

// The element-list change signal: views of chord names, tablature and
// singing derived from the elements are stale.
static void SignaleChangement(PorteeHdl portee)
{
    MarqueChangementPartition((*portee)->partition);
    ResetNomsAccordsGeneres(portee);
}

// Staves being filled in one pass (see RemplitElements): their lists only
// grow, until the pass ends. An open-addressed table keyed by the staff:
// every insertion of every staff looks there while a pass runs.
enum { kMaxRemplissages = 64 }; // a power of two
struct Remplissage {
    PorteeHdl portee;  // null: a free slot
    Boolean retaillee; // the list changed during the pass
};
static Remplissage gRemplissages[kMaxRemplissages];
static int gNbRemplissages;

static int SlotRemplissage(PorteeHdl portee)
{
    return (int)(((uintptr_t)portee >> 4) & (kMaxRemplissages - 1));
}

// The table always keeps a free slot, which ends every search.
static Remplissage *RemplissageDe(PorteeHdl portee)
{
    for (int k = SlotRemplissage(portee);; k = (k + 1) & (kMaxRemplissages - 1)) {
        if (gRemplissages[k].portee == portee)
            return &gRemplissages[k];
        if (!gRemplissages[k].portee)
            return nullptr;
    }
}

// The capacity the step rule gives: before an insertion (n = count) the
// next step up, after a deletion the smallest multiple of the step not
// below n.
static int32_t CapacitePas(int32_t n, Boolean insertion)
{
    return insertion ? (n / kPasElements + 1) * kPasElements : (n + kPasElements - 1) / kPasElements * kPasElements;
}

// Capacity for n records by the step rule. While the staff is being
// filled, the list keeps any room it has and otherwise grows by far more
// than a step (a pass that appends thousands of records would copy the
// whole list at every step); the rule is applied once when the filling
// ends.
static Boolean RetailleElements(PorteeHdl portee, int32_t n, Boolean insertion)
{
    Handle h = (*portee)->elements;
    if (Remplissage *r = gNbRemplissages && h ? RemplissageDe(portee) : nullptr) {
        r->retaillee = true;
        // The room is read from the handle each time: an undo of a failed
        // chord edit puts back a list of another size.
        const int32_t place = (int32_t)(GetTailleHandle(h) / (Size)sizeof(EltPortee));
        if (place >= n + (insertion ? 1 : 0))
            return true;
        const int32_t capacite = CapacitePas(n, insertion);
        // A list past its first step is likely to grow long: it takes
        // eight steps at once, then doubles.
        int32_t suivante = place > INT32_MAX / 2 / (int32_t)sizeof(EltPortee) ? capacite : 2 * place;
        if (place >= kPasElements && suivante < 8 * kPasElements)
            suivante = 8 * kPasElements;
        if (suivante > capacite) {
            RetailleHandle(h, (Size)suivante * (Size)sizeof(EltPortee));
            if (MemError() == noErr)
                return true;
        }
    }
    const int32_t capacite = CapacitePas(n, insertion);
    if (!h) {
        h = NewHandleMem(0, TELO_FOURCC('T', '0', '6', '1'));
        if (!h)
            return false;
        (*portee)->elements = h;
    }
    if (GetTailleHandle(h) == (Size)capacite * (Size)sizeof(EltPortee))
        return true;
    RetailleHandle(h, (Size)capacite * (Size)sizeof(EltPortee));
    return MemError() == noErr;
}

// Inserts a record at i; false (list unchanged) when the list cannot grow.
static Boolean InsereRecord(PorteeHdl portee, int32_t i, const EltPortee *e)
{
    int32_t n = NbElements(portee);
    if (i < 0 || i > n)
        return false;
    InvalideTempsElements(portee, i);
    if (!RetailleElements(portee, n, true))
        return false;
    EltPortee *t = (EltPortee *)*(*portee)->elements;
    memmove(&t[i + 1], &t[i], (size_t)(n - i) * sizeof *t);
    t[i] = *e;
    t[i].debut = kPasDeDebut;
    (*portee)->nbElements = n + 1;
    SignaleChangement(portee);
    return true;
}

void RemplitElements(PorteeHdl portee)
{
    // A full table leaves the staff to the step rule.
    if (!portee || RemplissageDe(portee) || gNbRemplissages >= kMaxRemplissages - 1)
        return;
    int k = SlotRemplissage(portee);
    while (gRemplissages[k].portee)
        k = (k + 1) & (kMaxRemplissages - 1);
    gRemplissages[k] = {portee, false};
    gNbRemplissages++;
}

void FinRemplissagesElements(void)
{
    if (!gNbRemplissages)
        return;
    Remplissage fin[kMaxRemplissages];
    memcpy(fin, gRemplissages, sizeof fin);
    memset(gRemplissages, 0, sizeof gRemplissages);
    gNbRemplissages = 0;
    for (const Remplissage &r : fin) {
        // The step rule leaves the same capacity for a count whether the
        // last change was an insertion or a deletion.
        if (r.portee && r.retaillee && (*r.portee)->elements)
            RetailleElements(r.portee, NbElements(r.portee), false);
    }
}

int32_t InsereElementVide(PorteeHdl portee, int32_t i)
{
    EltPortee e;
    InitElementPortee(portee, &e, 0, 0);
    return InsereRecord(portee, i, &e) ? 1 : 0;
}

// Duration of the bar holding element i; with i at the end, of the bar in
// which the last element ends.
static int32_t DureeMesureElement(PorteeHdl portee, int32_t i)
{
    int32_t n = NbElements(portee);
    uint32_t t = GetTempsElement(portee, i);
    int32_t mesure = (i >= n && t > 0) ? MesureContenant(portee, t - 1) : MesureContenant(portee, t);
    return GetDureeMesure(PartitionDe(portee), (int16_t)mesure);
}

int32_t InsereBlanc(PorteeHdl portee, int32_t i, int32_t duree)
{
    if (duree < 0)
        duree = DureeMesureElement(portee, i);
    EltPortee e;
    InitElementPortee(portee, &e, kHauteurBlanc, (uint32_t)duree);
    return InsereRecord(portee, i, &e) ? 1 : 0;
}

int32_t InsereBlancs(PorteeHdl portee, int32_t i, int32_t n, int32_t duree)
{
    int32_t mesure = MesureContenant(portee, GetTempsElement(portee, i));
    for (int32_t k = 0; k < n; k++) {
        int32_t d = duree >= 0 ? duree : GetDureeMesure(PartitionDe(portee), (int16_t)(mesure + k));
        if (!InsereBlanc(portee, i + k, d))
            return 0;
    }
    return 1;
}

int32_t SupprimeElement(PorteeHdl portee, int32_t i)
{
    int32_t n = NbElements(portee);
    if (i < 0 || i >= n)
        return 1;
    InvalideTempsElements(portee, i);
    EltPortee *t = (EltPortee *)*(*portee)->elements;
    if (t[i].attributs != kPasDAttribut)
        LibereAttributsElement(portee, (int16_t)t[i].attributs);
    t = (EltPortee *)*(*portee)->elements;
    memmove(&t[i], &t[i + 1], (size_t)(n - i - 1) * sizeof *t);
    (*portee)->nbElements = n - 1;
    RetailleElements(portee, n - 1, false);
    SignaleChangement(portee);
    return 1;
}

// Removes the elements [premier, fin) that a failed insertion added.
static void RetireElementsAjoutes(PorteeHdl portee, int32_t premier, int32_t fin)
{
    for (int32_t k = fin - 1; k >= premier; k--)
        SupprimeElement(portee, k);
}

int32_t InsereSilencesAuTemps(PorteeHdl portee, int32_t i, uint32_t t, int32_t d)
{
    if (d > 0 && HorsPartition(portee, AjouteTemps(t, (int64_t)d - 1), 1))
        return -1;
    EltPortee *e = Elt(portee, i);
    if (e && e->duree == 0) {
        if (!SupprimeElement(portee, i))
            return -1;
    }
    const int32_t premier = i;
    while (d > 0) {
        // A bar line that does not come after t (a timeline held at its
        // last tick) would never let the loop end.
        int64_t morceau = (int64_t)DebutMesureApres(portee, t) - t;
        if (morceau <= 0) {
            RetireElementsAjoutes(portee, premier, i);
            return -1;
        }
        if (morceau > d)
            morceau = d;
        EltPortee silence;
        InitElementPortee(portee, &silence, kHauteurSilence, (uint32_t)morceau);
        silence.hauteurCreation = 0;
        if (!InsereRecord(portee, i, &silence)) {
            RetireElementsAjoutes(portee, premier, i);
            return -1;
        }
        i++;
        t += (uint32_t)morceau;
        d -= (int32_t)morceau;
    }
    return i;
}

void MarqueElementModifie(PorteeHdl portee, int32_t i)
{
    EltPortee *e = Elt(portee, i);
    if (!e || (e->hauteur == kHauteurBlanc && GardeMesures(portee)))
        return;
    e->drapeaux2 |= 0x02;
}

void EffaceMarqueElementModifie(PorteeHdl portee, int32_t i)
{
    EltPortee *e = Elt(portee, i);
    if (e)
        e->drapeaux2 &= (uint8_t)~0x02;
}

int32_t GetDebutAccord(PorteeHdl portee, int32_t i)
{
    while (i > 0 && Elt(portee, i - 1) && (Elt(portee, i - 1)->drapeaux & kDrapeauAccord))
        i--;
    return i < 0 ? 0 : i;
}

// Last member of the chord that starts at or holds element i.
static int32_t FinAccord(PorteeHdl portee, int32_t i)
{
    int32_t n = NbElements(portee);
    while (i < n - 1 && (Elt(portee, i)->drapeaux & kDrapeauAccord))
        i++;
    return i;
}

// A placeholder: a rest-pitched element without attachment, which sounds
// nothing and only keeps time.
static bool EstPlaceholder(const EltPortee *e) { return e->hauteur == kHauteurSilence && e->attributs == kPasDAttribut; }

int32_t NettoieAccordsPlaceholders(PorteeHdl portee, int32_t premier, int32_t fin)
{
    if (!portee)
        return fin;
    fin = std::min(fin, NbElements(portee));
    int32_t k = std::max(premier, (int32_t)0);
    while (k < fin) {
        int32_t l = k;
        while (l < fin - 1 && (Elt(portee, l)->drapeaux & kDrapeauAccord))
            l++;
        // Before the chord's last member a placeholder gives no step: it goes.
        for (int32_t m = l - 1; m >= k; m--)
            if (EstPlaceholder(Elt(portee, m))) {
                SupprimeElement(portee, m);
                l--;
                fin--;
            }
        // A last placeholder as long as the member before it keeps the step
        // that member gives as well.
        while (l > k && EstPlaceholder(Elt(portee, l)) && Elt(portee, l - 1)->duree == Elt(portee, l)->duree) {
            const uint8_t suite = Elt(portee, l)->drapeaux & kDrapeauAccord;
            Elt(portee, l - 1)->drapeaux = (uint8_t)((Elt(portee, l - 1)->drapeaux & ~kDrapeauAccord) | suite);
            SupprimeElement(portee, l);
            l--;
            fin--;
        }
        k = l + 1;
    }
    return fin;
}

Boolean ElementsIdentiques(const EltPortee *a, Handle attributsA, const EltPortee *b, Handle attributsB)
{
    if (a->hauteur != b->hauteur || a->duree != b->duree || a->longueurJouee != b->longueurJouee ||
        a->velocite != b->velocite || (a->drapeaux & 3) != (b->drapeaux & 3) || a->orthographe != b->orthographe)
        return false;
    Boolean sansA = a->attributs == kPasDAttribut, sansB = b->attributs == kPasDAttribut;
    if (sansA || sansB)
        return sansA && sansB;
    auto slot = [](Handle table, uint16_t k) -> const AttributsElement * {
        if (!table || (Size)(k + 1) * (Size)sizeof(AttributsElement) > GetTailleHandle(table))
            return nullptr;
        return &((const AttributsElement *)*table)[k];
    };
    const AttributsElement *x = slot(attributsA, a->attributs), *y = slot(attributsB, b->attributs);
    return x && y && AttributsIdentiques(x, y);
}

// ----- Time given to and taken from the elements after an edit point -----

Boolean RetireTempsApres(PorteeHdl portee, int32_t i, int32_t a, Boolean depuisFin)
{
    int32_t n = NbElements(portee);
    uint32_t t = GetTempsElement(portee, i);
    int64_t t0 = depuisFin ? (int64_t)t - a : (int64_t)t;
    if (!GardeMesures(portee)) {
        int32_t reste = a;
        int32_t k = i;
        while (reste > 0 && k < NbElements(portee)) {
            EltPortee *e = Elt(portee, k);
            e->marqueTravail = 1;
            if (e->hauteur != kHauteurBlanc) {
                k++;
                continue;
            }
            if ((int32_t)e->duree > reste) {
                e->duree -= (uint32_t)reste;
                InvalideTempsElements(portee, k + 1);
                reste = 0;
            } else {
                reste -= (int32_t)e->duree;
                SupprimeElement(portee, k);
            }
        }
        return true;
    }
    int64_t E = (int64_t)DebutMesureApres(portee, t) - 1;
    if (i < n && a > 0 && t0 < E) {
        // A refused change leaves the list exactly as it was: the elements
        // passed over get their work mark only once the time is taken.
        int64_t position = t0;
        int32_t k = i;
        for (; k < n && position < E; k++) {
            EltPortee *e = Elt(portee, k);
            if (e->hauteur == kHauteurBlanc && (int32_t)e->duree >= a) {
                for (int32_t m = i; m < k; m++)
                    Elt(portee, m)->marqueTravail = 1;
                if ((int32_t)e->duree > a) {
                    e->duree -= (uint32_t)a;
                    e->marqueTravail = 1;
                    InvalideTempsElements(portee, k + 1);
                } else {
                    SupprimeElement(portee, k);
                }
                return true;
            }
            if (!(e->drapeaux & kDrapeauAccord))
                position += e->duree;
        }
        Boolean accepte = E - position >= a;
        for (int32_t m = i; accepte && m < k; m++)
            Elt(portee, m)->marqueTravail = 1;
        return accepte;
    }
    if (a == 0)
        return true;
    return E - t0 >= a;
}

int32_t AjouteTempsApres(PorteeHdl portee, int32_t i, int32_t a, Boolean depuisFin)
{
    PartitionHdl partition = PartitionDe(portee);
    uint32_t t = GetTempsElement(portee, i);
    if (!GardeMesures(portee)) {
        for (int32_t k = i + 1; k < NbElements(portee); k++) {
            EltPortee *e = Elt(portee, k);
            e->marqueTravail = 1;
            if (e->hauteur != kHauteurBlanc)
                continue;
            e->duree += (uint32_t)a;
            InvalideTempsElements(portee, k + 1);
            int32_t mesure = MesureContenant(portee, GetTempsElement(portee, k));
            int32_t dureeMesure = GetDureeMesure(partition, (int16_t)mesure);
            e = Elt(portee, k);
            if ((int32_t)e->duree > dureeMesure) {
                int32_t exces = (int32_t)e->duree - dureeMesure;
                e->duree = (uint32_t)dureeMesure;
                InsereBlanc(portee, k + 1, exces);
            }
            return 1;
        }
        return 1;
    }
    int32_t b = MesureContenant(portee, t);
    int64_t B = GetDebutMesure(partition, b + 1);
    int64_t p = depuisFin ? (int64_t)t + a : (int64_t)t;
    int32_t n = NbElements(portee);
    int32_t k = i;
    // The walk counts in the times the music had before the change: with
    // the option, element i has already given up a, so the music after it
    // starts a earlier than its bar says, and counting from t would walk
    // on into the next bar and cut its first element back.
    int64_t position = p;
    if (i < n && p <= B - 1) {
        for (; k < n && position <= B - 1; k++) {
            EltPortee *e = Elt(portee, k);
            e->marqueTravail = 1;
            // Element i itself is the one giving the time (it is deleted
            // next when it is a blank): only the blanks after it take it.
            if (e->hauteur == kHauteurBlanc && k > i) {
                e->duree += (uint32_t)a;
                InvalideTempsElements(portee, k + 1);
                return 1;
            }
            if (!(e->drapeaux & kDrapeauAccord))
                position += e->duree;
        }
    }
    if (a == 0 || (i >= n && a == GetDureeMesure(partition, (int16_t)b)))
        return 1;
    if (position <= B) {
        InsereBlanc(portee, k, a);
        return 1;
    }
    // The music overflows the bar: cover the excess bar by bar after it.
    // position is where the next element starts: the excess is position - B
    // (one tick more would shift every later bar by a tick).
    int64_t v = position - B;
    // An excess that would run past the last bar a score can hold is
    // refused before anything changes.
    int64_t aCouvrir = v;
    for (int32_t m = b + 1; aCouvrir > 0 && m < kNbMaxMesures; m++)
        aCouvrir -= GetDureeMesure(partition, (int16_t)m);
    if (aCouvrir > 0)
        return 0;
    int32_t mesure = b + 1;
    int32_t place = k;
    while (v > 0) {
        int32_t d = GetDureeMesure(partition, (int16_t)mesure);
        if (v >= d) {
            InsereBlanc(portee, place++, d);
            v -= d;
        } else {
            EltPortee *suivant = Elt(portee, place);
            if (suivant && suivant->hauteur == kHauteurBlanc) {
                suivant->duree += (uint32_t)v;
                InvalideTempsElements(portee, place + 1);
            } else {
                EltPortee silence;
                InitElementPortee(portee, &silence, kHauteurSilence, (uint32_t)v);
                InsereRecord(portee, place, &silence);
            }
            v = 0;
        }
        mesure++;
    }
    if (k > 0) {
        EltPortee *avant = Elt(portee, k - 1);
        uint32_t debut = GetTempsElement(portee, k - 1);
        avant = Elt(portee, k - 1);
        if ((int64_t)debut + avant->duree > B) {
            avant->duree = (uint32_t)(B - debut);
            InvalideTempsElements(portee, k);
        } else if ((int64_t)debut + avant->duree < B) {
            InsereBlanc(portee, k, (int32_t)(B - debut - avant->duree));
        }
    }
    return 1;
}

int32_t CompleteDerniereMesure(PorteeHdl portee, Boolean *change)
{
    if (change)
        *change = false;
    int32_t n = NbElements(portee);
    if (n == 0)
        return 1;
    uint32_t fin = GetTempsElement(portee, n);
    if (SurBarre(portee, fin))
        return 1;
    int32_t d = (int32_t)(DebutMesureApres(portee, fin) - fin);
    EltPortee *dernier = Elt(portee, n - 1);
    if (dernier->hauteur == kHauteurBlanc && !(dernier->drapeaux & kDrapeauAccord)) {
        // A trailing blank that stops inside its bar is stretched to the
        // bar line, so that the last bar stays full.
        dernier->duree += (uint32_t)d;
        if (change)
            *change = true;
        return 1;
    }
    if (!InsereBlanc(portee, n, d))
        return 0;
    if (change)
        *change = true;
    return 1;
}

void AligneObjetsSurMesures(PorteeHdl portee, Boolean avant, int32_t depuis)
{
    auto aligne = [portee](int32_t k) {
        EltPortee *e = Elt(portee, k);
        if (!e || e->hauteur >= kHauteurObjet)
            return;
        uint32_t t = GetTempsElement(portee, k);
        if (SurBarre(portee, t))
            return;
        InsereBlanc(portee, k, (int32_t)(DebutMesureApres(portee, t) - t));
    };
    if (avant) {
        for (int32_t k = depuis > 0 ? depuis : 0; k < NbElements(portee); k++)
            aligne(k);
    } else {
        for (int32_t k = NbElements(portee) - 1; k >= 1; k--)
            aligne(k);
    }
}

int32_t AjusteSuiteElement(PartitionHdl partition, PorteeHdl portee, int32_t i, uint32_t t, int32_t a,
                           Boolean silences)
{
    (void)partition;
    if (a == 0)
        return 1;
    int32_t reste = a;
    while (reste > 0) {
        EltPortee *suivant = Elt(portee, i + 1);
        if (!suivant || suivant->hauteur >= 0)
            break;
        suivant->marqueTravail = 1;
        if ((int32_t)suivant->duree <= reste) {
            reste -= (int32_t)suivant->duree;
            SupprimeElement(portee, i + 1);
        } else {
            suivant->duree -= (uint32_t)reste;
            if (suivant->debut != kPasDeDebut)
                suivant->debut += (uint32_t)reste;
            InvalideTempsElements(portee, i + 1);
            reste = 0;
        }
    }
    EltPortee *e = Elt(portee, i);
    if (i == NbElements(portee) - 1) {
        uint32_t fin = t + e->duree;
        uint32_t barre = fin < 2 ? 0 : GetDebutMesure(PartitionDe(portee), MesureContenant(portee, fin - 2) + 1);
        if (barre > fin) {
            EltPortee silence;
            InitElementPortee(portee, &silence, silences ? kHauteurSilence : kHauteurBlanc, barre - fin);
            if (!InsereRecord(portee, i + 1, &silence))
                return 0;
        }
    } else if (reste > 0) {
        EltPortee silence;
        InitElementPortee(portee, &silence, kHauteurSilence, e->duree - (uint32_t)reste);
        Elt(portee, i)->drapeaux |= kDrapeauAccord;
        if (!InsereRecord(portee, i + 1, &silence))
            return 0;
    }
    return 1;
}

// ----- Chords -----

void MarqueDureesMixtesAccord(PorteeHdl portee, int32_t i)
{
    EltPortee *e = Elt(portee, i);
    if (!e || e->hauteur < 0)
        return;
    int32_t debut = GetDebutAccord(portee, i), fin = FinAccord(portee, debut);
    int32_t durees = 0;
    uint32_t derniere = 0;
    for (int32_t k = debut; k <= fin; k++) {
        EltPortee *m = Elt(portee, k);
        if (m->hauteur < 0)
            continue;
        if (durees == 0 || m->duree != derniere)
            durees++;
        derniere = m->duree;
    }
    if (durees < 2)
        return;
    for (int32_t k = debut; k <= fin; k++)
        Elt(portee, k)->drapeaux &= (uint8_t)~0x10;
    Boolean basse = (Elt(portee, debut)->drapeaux & 0x04) != 0;
    Elt(portee, basse ? fin : debut)->drapeaux |= 0x10;
}

int32_t TrieAccord(PorteeHdl portee, int32_t i, Boolean silenceFinal)
{
    if (!Elt(portee, i))
        return -1;
    int32_t c0 = GetDebutAccord(portee, i), c1 = FinAccord(portee, c0);
    int32_t suivi = i;
    Boolean echange = true;
    while (echange) {
        echange = false;
        for (int32_t k = c0; k < c1; k++) {
            EltPortee *a = Elt(portee, k), *b = Elt(portee, k + 1);
            if (a->duree < b->duree || (a->duree == b->duree && a->hauteur < b->hauteur)) {
                // The chord flag belongs to the place, not to the element:
                // every place but the last keeps it.
                uint8_t bitB = b->drapeaux & kDrapeauAccord;
                EltPortee tmp = *a;
                *a = *b;
                *b = tmp;
                a->drapeaux |= kDrapeauAccord;
                b->drapeaux = (uint8_t)((b->drapeaux & ~kDrapeauAccord) | bitB);
                if (suivi == k)
                    suivi = k + 1;
                else if (suivi == k + 1)
                    suivi = k;
                echange = true;
            }
        }
    }
    for (int32_t k = c1 - 1; k >= c0; k--) {
        if (Elt(portee, k)->hauteur >= 0)
            continue;
        SupprimeElement(portee, k);
        c1--;
        if (suivi == k)
            suivi = -1;
        else if (suivi > k)
            suivi--;
    }
    if (silenceFinal && c1 > c0) {
        EltPortee *dernier = Elt(portee, c1), *avant = Elt(portee, c1 - 1);
        if (dernier->hauteur == kHauteurSilence && dernier->duree == avant->duree) {
            SupprimeElement(portee, c1);
            Elt(portee, c1 - 1)->drapeaux &= (uint8_t)~kDrapeauAccord;
            if (suivi == c1)
                suivi = -1;
        }
    }
    InvalideTempsElements(portee, c0);
    return suivi;
}

void TrieAccordsPortee(PorteeHdl portee)
{
    if (!portee)
        return;
    SuspendLecture(PartitionDe(portee));
    for (int32_t k = 0; k < NbElements(portee); k = FinAccord(portee, k) + 1)
        TrieAccord(portee, k, false);
    ReprendLecture(PartitionDe(portee));
}

void CalculeQueuesAccord(PorteeHdl portee, int32_t c0, Boolean basParDefaut)
{
    int32_t c1 = FinAccord(portee, c0);
    struct Groupe {
        int32_t premier, dernier;
        int8_t haute, basse;
        int8_t direction; // -1 automatic, 1 down, 0 up
    } groupes[kMaxDureesAccord + 1];
    int32_t nb = 0;
    for (int32_t k = c0; k <= c1 && nb <= kMaxDureesAccord; k++) {
        EltPortee *e = Elt(portee, k);
        if (e->hauteur < 0)
            continue;
        if (nb == 0 || e->duree != Elt(portee, groupes[nb - 1].premier)->duree) {
            Groupe &g = groupes[nb++];
            g.premier = g.dernier = k;
            g.haute = g.basse = e->hauteur;
            g.direction = (nb > 1 && e->hampeForcee) ? (e->hampeForcee == 1 ? 1 : 0) : -1;
        } else {
            groupes[nb - 1].dernier = k;
            groupes[nb - 1].basse = e->hauteur;
        }
    }
    auto applique = [portee](const Groupe &g, Boolean bas) {
        for (int32_t k = g.premier; k <= g.dernier; k++) {
            EltPortee *e = Elt(portee, k);
            if (e->hauteur < 0 || e->hampeForcee)
                continue;
            e->drapeaux = (uint8_t)(bas ? (e->drapeaux | 0x04) : (e->drapeaux & ~0x04));
        }
    };
    if (nb == 1) {
        applique(groupes[0], basParDefaut);
    } else if (nb > 1) {
        int32_t plusBas = 0, plusHaut = -1;
        for (int32_t k = 1; k < nb; k++)
            if (groupes[k].basse < groupes[plusBas].basse)
                plusBas = k;
        if (groupes[plusBas].direction < 0)
            groupes[plusBas].direction = 1;
        for (int32_t k = 0; k < nb; k++)
            if (groupes[k].direction < 0 && groupes[k].basse > 0 &&
                (plusHaut < 0 || groupes[k].basse > groupes[plusHaut].basse))
                plusHaut = k;
        if (plusHaut >= 0)
            groupes[plusHaut].direction = 0;
        for (int32_t k = 0; k < nb; k++) {
            if (groupes[k].direction >= 0)
                continue;
            int32_t reference = -1, ecart = -1;
            for (int32_t r = 1; r < nb; r++) {
                if (groupes[r].direction < 0)
                    continue;
                int32_t d = groupes[r].haute - groupes[k].haute;
                d = d < 0 ? -d : d;
                if (d > ecart) {
                    ecart = d;
                    reference = r;
                }
            }
            if (reference >= 0)
                groupes[k].direction = groupes[reference].direction ? 0 : 1;
        }
        for (int32_t k = 0; k < nb; k++)
            if (groupes[k].direction >= 0)
                applique(groupes[k], groupes[k].direction == 1);
    }
    MarqueDureesMixtesAccord(portee, c0);
}

// A copy of a staff's elements and attachments, put back when an edit is
// refused half-way so that the staff is left as it was.
struct SauvegardeElements {
    Handle elements;
    int32_t nbElements;
    Handle attributs;
    int16_t nbAttributs;
};

static Boolean SauveElements(PorteeHdl portee, SauvegardeElements *s)
{
    s->nbElements = (*portee)->nbElements;
    s->nbAttributs = (*portee)->nbAttributs;
    s->elements = HandToHandMem((*portee)->elements, TELO_FOURCC('T', '0', '6', '1'));
    s->attributs = (*portee)->attributs ? DupliqueAttributsPortee(portee) : nullptr;
    if (!s->elements || ((*portee)->attributs && !s->attributs)) {
        DisposeHandleMem(s->elements);
        LibereTableAttributs(s->attributs, s->nbAttributs);
        return false;
    }
    return true;
}

static void OublieSauvegarde(SauvegardeElements *s)
{
    DisposeHandleMem(s->elements);
    LibereTableAttributs(s->attributs, s->nbAttributs);
}

static void RestaureElements(PorteeHdl portee, SauvegardeElements *s)
{
    DisposeHandleMem((*portee)->elements);
    LibereAttributsPortee(portee);
    (*portee)->elements = s->elements;
    (*portee)->nbElements = s->nbElements;
    (*portee)->attributs = s->attributs;
    (*portee)->nbAttributs = s->nbAttributs;
    InvalideTempsElements(portee, 0);
}

static int32_t AjouteElementAccordSansReprise(PorteeHdl portee, EltPortee *element, int32_t i, Boolean queues,
                                              Boolean remplace);

int32_t AjouteElementAccord(PorteeHdl portee, EltPortee *element, int32_t i, Boolean queues, Boolean remplace)
{
    if (!portee || !element || (int32_t)element->duree < 1 || !Elt(portee, i))
        return -1;
    // A note joining the staff's last chord (blanks alone after it), with
    // no member of its pitch to replace, leaves nothing to undo but its own
    // insertion: the chord keeps its advance or the time it gives up goes
    // to the blanks at the staff's end. No
    // copy of the whole staff is made for it (an import of chords would
    // copy the staff once a note).
    {
        const int32_t c0 = GetDebutAccord(portee, i), c1 = FinAccord(portee, c0);
        int32_t dernier = NbElements(portee) - 1;
        while (dernier > c1 && Elt(portee, dernier)->hauteur == kHauteurBlanc)
            dernier--;
        Boolean seul = dernier == c1 && element->hauteur >= 0;
        for (int32_t k = c0; seul && k <= c1; k++)
            if (remplace && (Elt(portee, k)->hauteur == element->hauteur || (*portee)->type == kPorteeAccords))
                seul = false;
        if (seul)
            return AjouteElementAccordSansReprise(portee, element, i, queues, remplace);
    }
    SauvegardeElements sauvegarde;
    if (!SauveElements(portee, &sauvegarde))
        return -1;
    int32_t r = AjouteElementAccordSansReprise(portee, element, i, queues, remplace);
    if (r < 0)
        RestaureElements(portee, &sauvegarde);
    else
        OublieSauvegarde(&sauvegarde);
    return r;
}

static int32_t AjouteElementAccordSansReprise(PorteeHdl portee, EltPortee *element, int32_t i, Boolean queues,
                                              Boolean remplace)
{
    int32_t c0 = GetDebutAccord(portee, i), c1 = FinAccord(portee, c0);
    int32_t durees = 0;
    Boolean dureePresente = false;
    for (int32_t k = c0; k <= c1; k++) {
        EltPortee *m = Elt(portee, k);
        if (k == c1 || m->duree != Elt(portee, k + 1)->duree)
            durees++;
        dureePresente |= m->duree == element->duree;
    }
    if (durees + (dureePresente ? 0 : 1) > kMaxDureesAccord)
        return -1;
    uint32_t ancienneAvance = Elt(portee, c1)->duree;
    if (element->hauteur >= 0) {
        for (int32_t k = c0; k <= c1;) {
            EltPortee *m = Elt(portee, k);
            Boolean meme = m->hauteur == element->hauteur || (*portee)->type == kPorteeAccords;
            if (!meme) {
                k++;
                continue;
            }
            if (!remplace) {
                queues = false;
                k++;
                continue;
            }
            Boolean dernier = k == c1;
            SupprimeElement(portee, k);
            c1--;
            if (dernier && c1 >= c0)
                Elt(portee, c1)->drapeaux &= (uint8_t)~kDrapeauAccord;
        }
    }
    if (c1 < c0) {
        // Every member was replaced: the element takes the chord's place.
        EltPortee e = *element;
        e.drapeaux &= (uint8_t)~kDrapeauAccord;
        if (!InsereRecord(portee, c0, &e))
            return -1;
        c1 = c0;
    } else {
        Boolean note = false;
        for (int32_t k = c0; k <= c1; k++)
            note |= Elt(portee, k)->hauteur >= 0;
        if (element->hauteur < 0 && note)
            return -1;
        int32_t place = c1 + 1;
        for (int32_t k = c0; k <= c1; k++) {
            EltPortee *m = Elt(portee, k);
            if (m->duree < element->duree || (m->duree == element->duree && m->hauteur < element->hauteur)) {
                place = k;
                break;
            }
        }
        EltPortee e = *element;
        e.debut = kPasDeDebut;
        EltPortee *ici = Elt(portee, place);
        if (ici && place <= c1 && ici->hauteur == kHauteurSilence && ici->duree == element->duree) {
            uint8_t bit = ici->drapeaux & kDrapeauAccord;
            if (ici->attributs != kPasDAttribut)
                LibereAttributsElement(portee, (int16_t)ici->attributs);
            e.drapeaux = (uint8_t)((e.drapeaux & ~kDrapeauAccord) | bit);
            *Elt(portee, place) = e;
            SignaleChangement(portee);
        } else {
            e.drapeaux = (uint8_t)(place <= c1 ? (e.drapeaux | kDrapeauAccord) : (e.drapeaux & ~kDrapeauAccord));
            if (!InsereRecord(portee, place, &e))
                return -1;
            if (place > c1)
                Elt(portee, c1)->drapeaux |= kDrapeauAccord;
            c1++;
        }
        i = place;
    }
    // The chord advances by its last member: give the difference to, or
    // take it from, the music after it.
    uint32_t nouvelleAvance = Elt(portee, c1)->duree;
    if (nouvelleAvance > ancienneAvance) {
        if (!RetireTempsApres(portee, c1, (int32_t)(nouvelleAvance - ancienneAvance), true)) {
            Bip();
            return -1;
        }
    } else if (nouvelleAvance < ancienneAvance) {
        if (!AjouteTempsApres(portee, c1, (int32_t)(ancienneAvance - nouvelleAvance), true)) {
            Bip();
            return -1;
        }
    }
    if (queues)
        CalculeQueuesAccord(portee, c0, (Elt(portee, c0)->drapeaux & 0x04) != 0);
    InvalideTempsElements(portee, c0);
    int32_t index = c0;
    for (int32_t k = c0; k <= FinAccord(portee, c0); k++)
        if (Elt(portee, k)->hauteur == element->hauteur && Elt(portee, k)->duree == element->duree)
            index = k;
    MarqueDureesMixtesAccord(portee, index);
    CompleteDerniereMesure(portee, nullptr);
    return index;
}

// ----- Inserting elements at a time -----

static void RemetCacheRecherche(PorteeHdl portee)
{
    (*portee)->cacheIndexElement = 0;
    (*portee)->cacheTempsElement = 0;
}

// The rest that insertions create around a new element.
static EltPortee ModeleSilence(PorteeHdl portee, Boolean silencesVisibles)
{
    EltPortee r;
    InitElementPortee(portee, &r, kHauteurSilence, kDureeNoire);
    if (!silencesVisibles)
        r.drapeaux |= 0x08;
    return r;
}

static EltPortee ElementAInserer(const EltPortee *element, uint32_t t)
{
    EltPortee e = *element;
    e.drapeaux &= (uint8_t)~kDrapeauAccord;
    e.drapeaux2 &= (uint8_t)~0x02;
    e.debut = t;
    return e;
}

// The records an append writes: at most a rest or blank per bar crossed,
// the element and the closing blank.
enum { kMaxAjoutsFin = 16 };

// One record of an append: a copy of the rest model with this pitch and
// duration, the element itself, or a fresh blank.
struct AjoutFin {
    enum Sorte : uint8_t { kModele, kElement, kBlanc } sorte;
    int8_t hauteur;
    uint32_t duree;
};

// An element placed after the last one, the way parts are built in time
// order (a playback staff per percussion line gets thousands): the records
// the general insertion below writes for it, resized for and written at
// once, with their start times. With idx and s from the lookup at t: past
// the end, rests from the end up to t (blanks for whole bars), the element,
// and a blank up to the bar line; inside the closing blank, the blank
// becomes a rest up to t and what is left of it follows the element.
// Returns -2 for every other case (and where a record could not be
// placed), which the general insertion then handles; rests stay visible
// and nothing is replaced.
static int32_t AjouteApresFin(PorteeHdl portee, const EltPortee *element, uint32_t t, int32_t idx, uint32_t s)
{
    const int32_t n = NbElements(portee);
    if ((*portee)->type == kPorteeBatterie)
        return -2;
    AjoutFin ajouts[kMaxAjoutsFin];
    int nb = 0;
    int32_t blanc = -1; // the closing blank that becomes a rest up to t
    Boolean fermer;      // a blank then closes the bar after the element
    if (idx >= n && !(s > t && idx > 0)) {
        // Past the end: rests (blanks for whole bars) up to t.
        if (HorsPartition(portee, t, element->duree))
            return -2;
        uint32_t position = s;
        while (position < t) {
            const uint32_t barre = DebutMesureApres(portee, position);
            if (barre <= position || nb >= kMaxAjoutsFin - 2)
                return -2;
            if (barre < t)
                ajouts[nb++] = {AjoutFin::kModele, kHauteurBlanc, barre - position};
            else
                ajouts[nb++] = {AjoutFin::kModele, kHauteurSilence, t - position};
            position += ajouts[nb - 1].duree;
        }
        ajouts[nb++] = {AjoutFin::kElement, 0, 0};
        fermer = element->duree > 0;
    } else if (idx == n - 1 && s < t) {
        // Inside the closing blank, which is not part of a chord.
        const EltPortee *b = Elt(portee, idx);
        if (b->hauteur != kHauteurBlanc || (b->drapeaux & kDrapeauAccord))
            return -2;
        blanc = idx;
        const uint32_t reste = s + b->duree - t;
        ajouts[nb++] = {AjoutFin::kElement, 0, 0};
        if (reste > element->duree)
            ajouts[nb++] = {AjoutFin::kModele, kHauteurBlanc, reste - element->duree};
        // The element takes what is left of the blank, and may run on.
        fermer = reste < element->duree;
    } else {
        return -2;
    }
    const int32_t index = blanc >= 0 ? n : n + nb - 1;
    if (fermer) {
        // The closing blank, up to the bar line after the element's end.
        const uint32_t fin = t + element->duree;
        const uint32_t barre = fin < 2 ? 0 : GetDebutMesure(PartitionDe(portee), MesureContenant(portee, fin - 2) + 1);
        if (barre > fin)
            ajouts[nb++] = {AjoutFin::kBlanc, kHauteurBlanc, barre - fin};
    }
    if (!RetailleElements(portee, n + nb - 1, true))
        return -2;
    InvalideTempsElements(portee, blanc >= 0 ? blanc : n);
    EltPortee *liste = (EltPortee *)*(*portee)->elements;
    uint32_t debut = s; // where the first new record starts
    if (blanc >= 0) {
        liste[blanc].duree = t - s;
        liste[blanc].hauteur = kHauteurSilence;
        liste[blanc].debut = s;
        debut = t;
    }
    // Records are written in place, never built aside and copied: a copy
    // read back just after its bytes were written stalls.
    for (int k = 0; k < nb; k++) {
        EltPortee &r = liste[n + k];
        switch (ajouts[k].sorte) {
        case AjoutFin::kModele:
            // The rest model (visible rests), with this pitch and duration.
            InitElementPorteeLocal(&r, kHauteurSilence, kDureeNoire);
            r.hauteur = ajouts[k].hauteur;
            r.duree = ajouts[k].duree;
            break;
        case AjoutFin::kElement: {
            const uint8_t drapeaux = (uint8_t)(element->drapeaux & ~kDrapeauAccord);
            const uint8_t drapeaux2 = (uint8_t)(element->drapeaux2 & ~0x02);
            r = *element;
            r.drapeaux = drapeaux;
            r.drapeaux2 = drapeaux2;
            break;
        }
        case AjoutFin::kBlanc:
            InitElementPorteeLocal(&r, kHauteurBlanc, ajouts[k].duree);
            break;
        }
        // The true start, which the next lookup reads without a sum.
        r.debut = debut;
        debut += r.duree;
    }
    (*portee)->nbElements = n + nb;
    // The score was marked changed with the times above.
    ResetNomsAccordsGeneres(portee);
    RemetCacheRecherche(portee);
    return index;
}

int32_t InsereElementAuTempsGeneral(PorteeHdl portee, EltPortee *element, uint32_t t, Boolean remplace,
                                    Boolean silencesVisibles)
{
    if (!portee || !element || HorsTemps(t, element->duree))
        return -1;
    int32_t idx;
    uint32_t s;
    if (!remplace && silencesVisibles) {
        // A part built in time order places most elements inside its
        // closing blank, where the lookup's answer is known without it.
        if (!GetBlancFinalAuTemps(portee, t, &idx, &s)) {
            idx = GetElementAuTemps(portee, t);
            s = GetTempsDernierElementTrouve();
        }
        const int32_t fin = AjouteApresFin(portee, element, t, idx, s);
        if (fin != -2)
            return fin;
    }
    idx = GetElementAuTemps(portee, t);
    s = GetTempsDernierElementTrouve();
    EltPortee modele = ModeleSilence(portee, silencesVisibles);
    int32_t n = NbElements(portee);

    if (idx < n && s < t) {
        // A blank that holds t: a rest up to t, then the rest of the blank.
        EltPortee *blanc = Elt(portee, idx);
        EltPortee suite = modele;
        suite.hauteur = blanc->hauteur;
        suite.duree = (uint32_t)(s + blanc->duree - t);
        if (!InsereRecord(portee, idx + 1, &suite))
            return -1;
        blanc = Elt(portee, idx);
        blanc->duree = t - s;
        blanc->hauteur = kHauteurSilence;
        if (!silencesVisibles)
            blanc->drapeaux |= 0x08;
        InvalideTempsElements(portee, idx);
        idx++;
    } else if (s > t && idx > 0) {
        // The element before covers t.
        int32_t avant = idx - 1;
        uint32_t debut = GetTempsElement(portee, avant);
        EltPortee *e = Elt(portee, avant);
        if (e->hauteur == kHauteurSilence) {
            e->duree = t - debut;
            InvalideTempsElements(portee, avant);
        } else {
            EltPortee jusqua = modele;
            jusqua.duree = t - debut;
            if (!InsereRecord(portee, idx, &jusqua))
                return -1;
            Elt(portee, avant)->drapeaux |= kDrapeauAccord;
            idx++;
        }
        EltPortee reste = modele;
        reste.duree = s - t;
        if (!InsereRecord(portee, idx, &reste))
            return -1;
    } else if (idx >= n) {
        // Past the end: fill bar by bar up to t, then append the element.
        // Nothing goes past the last bar a score can hold, and a bar line
        // that does not come after the position (a timeline held at its
        // last tick) ends the filling: the staff is left as it was.
        if (HorsPartition(portee, t, element->duree))
            return -1;
        uint32_t position = s;
        while (position < t) {
            uint32_t barre = DebutMesureApres(portee, position);
            if (barre <= position) {
                RetireElementsAjoutes(portee, n, NbElements(portee));
                return -1;
            }
            EltPortee morceau = modele;
            if (barre < t) {
                morceau.duree = barre - position;
                if (!remplace)
                    morceau.hauteur = kHauteurBlanc;
            } else {
                morceau.duree = t - position;
            }
            if (!InsereRecord(portee, NbElements(portee), &morceau)) {
                RetireElementsAjoutes(portee, n, NbElements(portee));
                return -1;
            }
            position += morceau.duree;
        }
        EltPortee e = ElementAInserer(element, t);
        int32_t index = NbElements(portee);
        if (!InsereRecord(portee, index, &e)) {
            RetireElementsAjoutes(portee, n, NbElements(portee));
            return -1;
        }
        AjusteSuiteElement(PartitionDe(portee), portee, index, t, (int32_t)e.duree, silencesVisibles && remplace);
        RemetCacheRecherche(portee);
        return index;
    }

    // idx starts at t: place the element there, alone or in a chord.
    int32_t c0 = GetDebutAccord(portee, idx), c1 = FinAccord(portee, c0);
    EltPortee e = ElementAInserer(element, t);
    EltPortee *seul = Elt(portee, c0);
    if (c0 == c1 && seul->hauteur < 0) {
        uint32_t D = seul->duree;
        if (D > e.duree) {
            seul->duree = D - e.duree;
            if (!InsereRecord(portee, c0, &e))
                return -1;
            RemetCacheRecherche(portee);
            return c0;
        }
        if (seul->hauteur == kHauteurBlanc || remplace) {
            if (seul->attributs != kPasDAttribut)
                LibereAttributsElement(portee, (int16_t)seul->attributs);
            *Elt(portee, c0) = e;
            InvalideTempsElements(portee, c0);
            SignaleChangement(portee);
            AjusteSuiteElement(PartitionDe(portee), portee, c0, t, (int32_t)(e.duree - D),
                               silencesVisibles && remplace);
            RemetCacheRecherche(portee);
            return c0;
        }
    }
    for (int32_t k = c0; k <= c1; k++)
        if (Elt(portee, k)->hauteur == e.hauteur)
            Elt(portee, k)->hauteur = kHauteurSilence;
    uint32_t D = Elt(portee, c1)->duree;
    if (D <= e.duree) {
        Elt(portee, c1)->drapeaux |= kDrapeauAccord;
        if (!InsereRecord(portee, c1 + 1, &e))
            return -1;
    } else {
        int32_t r = (int32_t)(D - e.duree);
        EltPortee *apres = Elt(portee, c1 + 1);
        if (apres && apres->hauteur == kHauteurSilence) {
            uint32_t debutApres = GetTempsElement(portee, c1 + 1);
            int32_t recul = (int32_t)(debutApres - GetDebutMesure(PartitionDe(portee), MesureContenant(portee, debutApres)));
            if (recul > r)
                recul = r;
            Elt(portee, c1 + 1)->duree += (uint32_t)recul;
            r -= recul;
        }
        Elt(portee, c1)->drapeaux |= kDrapeauAccord;
        if (!InsereRecord(portee, c1 + 1, &e))
            return -1;
        if (r > 0) {
            EltPortee silence = modele;
            silence.duree = (uint32_t)r;
            if (!InsereRecord(portee, c1 + 2, &silence))
                return -1;
        }
    }
    int32_t index = TrieAccord(portee, c1 + 1, true);
    RemetCacheRecherche(portee);
    return index;
}

int32_t InsereNote(PorteeHdl portee, EltPortee *element, uint32_t t, Boolean remplace)
{
    if (!element || element->hauteur < 0)
        return -1;
    return InsereElementAuTempsGeneral(portee, element, t, remplace, true);
}

int32_t InsereObjetAuTemps(PorteeHdl portee, EltPortee *element, uint32_t t)
{
    int8_t hauteur = element->hauteur;
    element->hauteur = 1;
    int32_t i = InsereElementAuTempsGeneral(portee, element, t, false, true);
    element->hauteur = hauteur;
    if (i < 0)
        return i;
    Elt(portee, i)->hauteur = hauteur;
    return TrieAccord(portee, i, false);
}

int32_t InsereElementAuTempsSimple(PorteeHdl portee, EltPortee *element, uint32_t t, Boolean optionA,
                                   Boolean optionB)
{
    if (!portee || !element || HorsTemps(t, element->duree))
        return -1;
    EltPortee e = *element;
    e.drapeaux &= (uint8_t)~kDrapeauAccord;
    e.drapeaux2 &= (uint8_t)~0x02;
    e.debut = kPasDeDebut;
    e.marqueTravail = 1;
    int32_t idx = GetElementAuTemps(portee, t);
    uint32_t s = GetTempsDernierElementTrouve();
    int32_t n = NbElements(portee);
    // A time inside a blank puts the element at that blank's start, not
    // after the blank: the lookup gives the first element starting at or
    // after the time, which for a click in a bar's empty end is the next
    // bar's first element.
    if (idx > 0 && s > t && Elt(portee, idx - 1)->hauteur == kHauteurBlanc &&
        GetTempsElement(portee, idx - 1) < t) {
        idx--;
        s = GetTempsElement(portee, idx);
    }
    if (idx < n && s == t && Elt(portee, idx)->hauteur != kHauteurBlanc) {
        int32_t r = AjouteElementAccord(portee, &e, idx, optionA, optionB);
        if (r < 0)
            Bip();
        return r;
    }
    if (idx >= n) {
        uint32_t fin = GetTempsElement(portee, n);
        int32_t mesureFin = MesureContenant(portee, fin);
        int32_t mesureT = MesureContenant(portee, t);
        if (HorsPartition(portee, t, e.duree))
            return -1;
        if (mesureT > mesureFin) {
            if (!InsereBlancs(portee, n, mesureT - mesureFin, -1))
                return -1;
            idx = NbElements(portee);
        }
    } else if (!RetireTempsApres(portee, idx, (int32_t)e.duree, false)) {
        Bip();
        return -1;
    }
    if (!InsereRecord(portee, idx, &e))
        return -1;
    // The elements before the insertion keep their times: only those from
    // it on can have left a bar line.
    AligneObjetsSurMesures(portee, true, idx);
    CompleteDerniereMesure(portee, nullptr);
    return idx;
}

int32_t InsereElementAuTemps(PorteeHdl portee, EltPortee *element, uint32_t t, Boolean optionA, Boolean optionB,
                             Boolean optionC)
{
    (void)optionC;
    if (!portee)
        return -1;
    if ((*portee)->type == kPorteeGraphique || (*portee)->type == kPorteeBatterie)
        return -1; // drum and graphic staves have insertions of their own
    return InsereElementAuTempsSimple(portee, element, t, optionA, optionB);
}

static Boolean gSilencesVisibles = true;

Boolean GetSilencesRemplissageVisibles(void) { return gSilencesVisibles; }
void SetSilencesRemplissageVisibles(Boolean visibles) { gSilencesVisibles = visibles; }

// Clicks that would put a note ending past this bar index are refused.
static const int32_t kDerniereMesureClic = 7998;
// How far before the next bar line other staves are probed for the start
// of their last element.
static const uint32_t kSondeFinMesure = 2521;
// Chord-offset value that marks the new element while the staff is tidied.
static const uint8_t kMarqueDecalage = 128;

static uint32_t DebutElementContenant(PorteeHdl portee, uint32_t t)
{
    int32_t k = GetElementAuTemps(portee, t);
    uint32_t s = GetTempsDernierElementTrouve();
    if (s > t && k > 0)
        s = GetTempsElement(portee, k - 1);
    return s;
}

// The staves edited together with this one: its linked group, widened by
// the score's staff groups that hold it.
static void PlagePortees(PartitionHdl partition, int16_t i, int16_t *premiere, int16_t *derniere)
{
    int16_t a = i, b = i;
    while (a > 0 && (*(*partition)->portees[a - 1])->lienGroupe)
        a--;
    while (b < (*partition)->nbPortees - 1 && (*(*partition)->portees[b])->lienGroupe)
        b++;
    for (int16_t g = 0; g < GetNbGroupes((*partition)->groupesPortees); g++) {
        const GroupePortees *groupe = GetGroupePortees(partition, g);
        if (groupe->premiere <= i && i <= groupe->derniere) {
            a = groupe->premiere < a ? groupe->premiere : a;
            b = groupe->derniere > b ? groupe->derniere : b;
        }
    }
    *premiere = a < 0 ? 0 : a;
    *derniere = b >= (*partition)->nbPortees ? (int16_t)((*partition)->nbPortees - 1) : b;
}

static int32_t InsereAuClic(PartitionHdl partition, PorteeHdl portee, EltPortee *e, uint32_t t, Boolean remplace)
{
    if ((*portee)->type == kPorteeBatterie)
        return AjouteEvenementBatterie(portee, e, t); // a hit on the grid step
    if ((*portee)->type == kPorteeGraphique)
        return -1; // graphic staves have insertions of their own
    int32_t b = GetMesureAuTemps(partition, t);
    uint32_t debutMesure = GetDebutMesure(partition, b < 0 ? 0 : b);
    uint32_t e0 = DebutElementContenant(portee, t);
    if (e0 < debutMesure)
        e0 = debutMesure;
    if (t >= e0) {
        // Another staff of the group may hold a note that started earlier
        // in the bar and still sounds: the new note goes with it.
        int16_t premiere, derniere;
        PlagePortees(partition, (*portee)->index, &premiere, &derniere);
        uint32_t sonde = GetDebutMesure(partition, (b < 0 ? 0 : b) + 1) - kSondeFinMesure;
        uint32_t meilleur = 0;
        Boolean trouve = false;
        for (int16_t k = premiere; k <= derniere; k++) {
            PorteeHdl autre = (*partition)->portees[k];
            if (autre == portee || (*autre)->type == kPorteeAccords || (*autre)->nbElements == 0)
                continue;
            uint32_t s = DebutElementContenant(autre, sonde);
            if (s < debutMesure)
                s = debutMesure;
            if (s < t && (!trouve || s > meilleur)) {
                meilleur = s;
                trouve = true;
            }
        }
        if (trouve && meilleur > e0)
            return InsereElementAuTempsGeneral(portee, e, meilleur, remplace, gSilencesVisibles);
    }
    return InsereElementAuTempsSimple(portee, e, t, remplace, true);
}

// The natural stem of a note about to be placed at t: the staff kind's
// position operation says whether it points down.
static void FixeSensHampeNouvelle(PorteeHdl portee, EltPortee *element, uint32_t t)
{
    const auto position = (*portee)->procs.GetYNoteMiseEnPage;
    if (element->hauteur < 0 || !position)
        return;
    EltPortee copie = *element;
    uint8_t affichage = 0;
    position(portee, t, -1, &copie, &affichage);
    element->drapeaux = (uint8_t)((affichage & 0x80) ? element->drapeaux | 0x04 : element->drapeaux & ~0x04);
}

// The clicked note placed at t with its natural stem; the staff is
// recomputed after the edit.
int32_t PlaceNoteCliquee(DocumentModele *doc, PorteeHdl portee, EltPortee *element, uint32_t t, Boolean remplace)
{
    PartitionHdl partition = PartitionDe(portee);
    if (GetMesureAuTemps(partition, t + element->duree - 2) > kDerniereMesureClic)
        return -1;
    FixeSensHampeNouvelle(portee, element, t);

    SuspendLecture(partition);
    int32_t r = InsereAuClic(partition, portee, element, t, remplace);
    if (r < 0) {
        ReprendLecture(partition);
        SignaleDocumentModifie(doc, 0);
        return -1;
    }
    // Tidying the staff may move the new element: find it again by its
    // marked chord offset.
    Elt(portee, r)->decalageAccord = kMarqueDecalage;
    TraiteElementsModifies(portee);
    for (int32_t k = 0; k < NbElements(portee); k++)
        if (Elt(portee, k)->decalageAccord == kMarqueDecalage) {
            r = k;
            break;
        }
    Elt(portee, r)->decalageAccord = 0;
    SignalePorteeEditee(doc, portee, 1);
    ReprendLecture(partition);
    SignaleDocumentModifie(doc, 0);
    return r;
}

// ----- Deleting elements -----

int32_t SupprimeElementTemps(PorteeHdl portee, int32_t i)
{
    EltPortee *e = Elt(portee, i);
    if (!e)
        return 0;
    if ((*portee)->type == kPorteeGraphique || (*portee)->type == kPorteeBatterie)
        return 0; // deleted by their staff kinds
    Boolean membre = (e->drapeaux & kDrapeauAccord) != 0;
    EltPortee *avant = Elt(portee, i - 1);
    if (!membre && avant && (avant->drapeaux & kDrapeauAccord)) {
        // The last member of a chord: the member before becomes the last,
        // and the chord then advances by its duration.
        if (avant->duree > e->duree &&
            !RetireTempsApres(portee, i, (int32_t)(avant->duree - e->duree), false)) {
            Bip();
            return 0;
        }
        Elt(portee, i - 1)->drapeaux &= (uint8_t)~kDrapeauAccord;
        membre = true;
    }
    if (Elt(portee, i - 1))
        Elt(portee, i - 1)->drapeaux &= (uint8_t)~kDrapeauLie;
    if (membre) {
        int32_t debut = GetDebutAccord(portee, i);
        SupprimeElement(portee, i);
        MarqueDureesMixtesAccord(portee, debut < NbElements(portee) ? debut : debut - 1);
    } else {
        e = Elt(portee, i);
        uint32_t debut = GetTempsElement(portee, i);
        Boolean blancMesure = e->hauteur == kHauteurBlanc && SurBarre(portee, debut) &&
                              (int32_t)e->duree == GetDureeMesure(PartitionDe(portee),
                                                                  (int16_t)MesureContenant(portee, debut));
        if (!blancMesure && !AjouteTempsApres(portee, i, (int32_t)Elt(portee, i)->duree, false)) {
            Bip();
            return 0;
        }
        SupprimeElement(portee, i);
    }
    AligneObjetsSurMesures(portee, true);
    return CompleteDerniereMesure(portee, nullptr);
}

int32_t TraiteElementsModifies(PorteeHdl portee)
{
    if (!portee)
        return -1;
    PartitionHdl partition = PartitionDe(portee);
    MarqueChangementPartition(partition);
    SuspendLecture(partition);
    int32_t n = NbElements(portee);
    if (n == 0) {
        ReprendLecture(partition);
        return -1;
    }
    uint32_t dureeDernier = 0;
    for (int32_t k = n - 1; k >= 0; k--) {
        EltPortee *e = Elt(portee, k);
        if (!(e->drapeaux & kDrapeauAccord))
            dureeDernier = e->duree;
        else if (e->drapeaux2 & 0x02)
            e->duree = dureeDernier;
    }
    int32_t plusBas = -1;
    for (int32_t k = NbElements(portee) - 1; k >= 0; k--) {
        EltPortee *e = Elt(portee, k);
        if (!e || !(e->drapeaux2 & 0x02))
            continue;
        if (!SupprimeElementTemps(portee, k))
            EffaceMarqueElementModifie(portee, k);
        plusBas = k;
    }
    while (NbElements(portee) >= 2 && Elt(portee, NbElements(portee) - 1)->hauteur == kHauteurBlanc &&
           Elt(portee, NbElements(portee) - 2)->hauteur == kHauteurBlanc)
        SupprimeElement(portee, NbElements(portee) - 1);
    n = NbElements(portee);
    if (n > 0 && Elt(portee, n - 1)->hauteur == kHauteurBlanc) {
        uint32_t debut = GetTempsElement(portee, n - 1);
        if (SurBarre(portee, debut) &&
            (int32_t)Elt(portee, n - 1)->duree ==
                GetDureeMesure(partition, (int16_t)MesureContenant(portee, debut)))
            SupprimeElement(portee, n - 1);
    }
    ReprendLecture(partition);
    return plusBas;
}

void TraiteElementsModifiesPartition(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        TraiteElementsModifies((*partition)->portees[i]);
}

void SupprimeElementAvecAnnulation(PorteeHdl portee, int32_t i, Boolean annulation, Boolean liaisons)
{
    // Slurs are recomputed by the notation objects' own edits until score
    // slurs exist.
    (void)liaisons;
    DocumentModele *doc = GetDocumentPortee(portee);
    if (!Elt(portee, i))
        return;
    if (annulation && doc) {
        if (PrepareUndo(doc, kPartiePortees, kActionSupprimer))
            SetNomDerniereActionElement(portee, i);
    }
    MarqueElementModifie(portee, i);
    // The chord loses its arpeggio: its notes start together again.
    for (int32_t k = GetDebutAccord(portee, i), fin = FinAccord(portee, i); k <= fin; k++)
        Elt(portee, k)->decalageArpege = 0.0f;
    TraiteElementsModifies(portee);
    if (doc)
        SignaleDocumentModifie(doc, 0);
}

int32_t DeplieExtensionElement(PorteeHdl portee, int32_t i, int16_t)
{
    EltPortee *source = portee ? Elt(portee, i) : nullptr;
    if (!source)
        return 0;
    const EltPortee e = *source;
    const uint32_t x = e.dureeSecondaire;
    if (x == 0 || x >= e.duree || (e.hauteur < 0 && e.hauteur != kHauteurSilence))
        return 0;
    EltPortee suite = e;
    suite.duree = e.duree - x;
    suite.dureeSecondaire = 0;
    suite.attributs = kPasDAttribut;
    suite.marqueTravail = 1;
    suite.debut = kPasDeDebut;
    if (!InsereElementVide(portee, i + 1))
        return 0;
    *Elt(portee, i + 1) = suite;
    Elt(portee, i)->duree = x;
    Elt(portee, i)->dureeSecondaire = 0;
    InvalideTempsElements(portee, i);
    return 1;
}

void SelectionneElement(PorteeHdl portee, int32_t i, Boolean annulation, Boolean rafraichit)
{
    if (!portee || !Elt(portee, i))
        return;
    PartitionHdl partition = PartitionDe(portee);
    DocumentModele *doc = partition ? (*partition)->document : nullptr;
    if (annulation && doc)
        PrepareUndoPortee(portee, kActionSelectionElement);
    if (partition) {
        for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
            PorteeHdl p = (*partition)->portees[k];
            for (int32_t j = 0; j < NbElements(p); j++)
                Elt(p, j)->drapeaux2 &= (uint8_t)~kMarqueSelectionElement;
            (*p)->elementsSelectionnes = 0;
        }
    }
    Elt(portee, i)->drapeaux2 |= kMarqueSelectionElement;
    (*portee)->elementsSelectionnes = 1;
    if (partition)
        (*partition)->selectionAlternee = 1;
    if (rafraichit && doc)
        SignaleContenuAMettreAJour(doc, 1);
}

int32_t NormaliseSilencesPortee(PorteeHdl portee, int32_t i, uint32_t t)
{
    for (int32_t k = i; k < NbElements(portee); k++) {
        EltPortee *e = Elt(portee, k);
        e->marqueTravail = 1;
        if (e->drapeaux & kDrapeauAccord) {
            RapportErreurFichier(kSourceScore, 1);
            e->drapeaux &= (uint8_t)~kDrapeauAccord;
            InvalideTempsElements(portee, k);
        }
        e = Elt(portee, k);
        if (e->hauteur == kHauteurBlanc)
            e->hauteur = kHauteurSilence;
        if (e->hauteur != kHauteurSilence) {
            t += e->duree;
            continue;
        }
        uint32_t barre = DebutMesureApres(portee, t);
        if (t + e->duree > barre) {
            EltPortee suite = *e;
            suite.duree = t + e->duree - barre;
            suite.attributs = kPasDAttribut;
            Elt(portee, k)->duree = barre - t;
            if (!InsereRecord(portee, k + 1, &suite))
                return 0;
        } else if (t + e->duree < barre) {
            EltPortee *suivant = Elt(portee, k + 1);
            if (suivant && suivant->hauteur < 0) {
                uint32_t finSuivant = t + e->duree + suivant->duree;
                if (finSuivant > barre) {
                    uint32_t donne = barre - (t + e->duree);
                    Elt(portee, k)->duree += donne;
                    Elt(portee, k + 1)->duree -= donne;
                } else {
                    Elt(portee, k)->duree += suivant->duree;
                    SupprimeElement(portee, k + 1);
                }
                InvalideTempsElements(portee, k);
                k--; // look at this rest again
                continue;
            }
        }
        t += Elt(portee, k)->duree;
    }
    for (int32_t k = NbElements(portee) - 1; k >= 0; k--) {
        EltPortee *e = Elt(portee, k);
        if (e->hauteur >= 0 || !SurBarre(portee, GetTempsElement(portee, k)))
            break;
        if (!SupprimeElement(portee, k))
            return 0;
    }
    return 1;
}

int32_t FusionneSilencesPortee(PorteeHdl portee)
{
    while (NbElements(portee) > 0 && Elt(portee, NbElements(portee) - 1)->hauteur == kHauteurSilence)
        SupprimeElement(portee, NbElements(portee) - 1);
    for (int32_t k = 0; k < NbElements(portee); k++)
        if (Elt(portee, k)->hauteur == kHauteurBlanc)
            Elt(portee, k)->hauteur = kHauteurSilence;
    Boolean change = true;
    while (change) {
        change = false;
        for (int32_t k = 0; k + 1 < NbElements(portee); k++) {
            EltPortee *e = Elt(portee, k), *suivant = Elt(portee, k + 1);
            if (e->hauteur != kHauteurSilence)
                continue;
            if ((e->drapeaux & kDrapeauAccord) && e->duree == suivant->duree) {
                SupprimeElement(portee, k);
                change = true;
            } else if (!(e->drapeaux & kDrapeauAccord) && suivant->hauteur == kHauteurSilence &&
                       !(suivant->drapeaux & kDrapeauAccord)) {
                e->duree += suivant->duree;
                SupprimeElement(portee, k + 1);
                InvalideTempsElements(portee, k);
                change = true;
            }
        }
    }
    return 1;
}

int32_t FusionneSilencesAccords(PorteeHdl portee, int32_t premier, int32_t fin)
{
    for (int32_t k = premier > 0 ? premier : 1; k < fin && k < NbElements(portee); k++) {
        EltPortee *e = Elt(portee, k), *avant = Elt(portee, k - 1);
        if (e->hauteur != kHauteurSilence || !(avant->drapeaux & kDrapeauAccord) || (e->drapeaux & kDrapeauAccord))
            continue;
        // Absorb the standalone rests after it up to the held length.
        while (e->duree < avant->duree) {
            EltPortee *suivant = Elt(portee, k + 1);
            if (!suivant || suivant->hauteur != kHauteurSilence || (suivant->drapeaux & kDrapeauAccord))
                break;
            uint32_t manque = avant->duree - e->duree;
            if (suivant->duree > manque) {
                suivant->duree -= manque;
                e->duree += manque;
            } else {
                e->duree += suivant->duree;
                SupprimeElement(portee, k + 1);
                fin--;
            }
            e = Elt(portee, k);
            avant = Elt(portee, k - 1);
        }
        if (e->duree >= avant->duree) {
            // The held note now advances time by itself, plus any excess.
            uint32_t exces = e->duree - avant->duree;
            Elt(portee, k - 1)->drapeaux &= (uint8_t)~kDrapeauAccord;
            if (exces > 0) {
                Elt(portee, k)->duree = exces;
            } else {
                SupprimeElement(portee, k);
                fin--;
            }
            InvalideTempsElements(portee, k - 1);
        }
    }
    return fin;
}

void SupprimeAlterationElement(PorteeHdl portee, int32_t i)
{
    EltPortee *e = Elt(portee, i);
    if (!e || e->hauteur < 0 || (e->orthographe & 0x07) == 2)
        return;
    uint32_t t = GetTempsElement(portee, i);
    PartitionHdl partition = PartitionDe(portee);
    int32_t mesure = partition ? GetMesureAuTemps(partition, t) : 0;
    Tonalite tonalite;
    GetTonalitePortee(portee, (int16_t)(mesure < 0 ? 0 : mesure), &tonalite);
    EltPortee copie = *e;
    int16_t degre;
    uint8_t affichee;
    GetAlterationsEnVigueur(portee, &copie, &degre, &affichee, i, t);
    GetHauteurChromatique(portee, degre, (int32_t)t, 2, &tonalite, &copie);
    e = Elt(portee, i);
    e->hauteur = copie.hauteur;
    e->orthographe = copie.orthographe;
    e->drapeaux &= (uint8_t)~0x20;
}

// Inserts the first part of a split element at its start, replacing the
// element, by staff kind. -1 when it fails.
static int32_t InsereePremierePartie(PorteeHdl portee, EltPortee *premiere, uint32_t t)
{
    switch ((*portee)->type) {
    case kPorteeBatterie: // drum staves insert through their own grid
    case kPorteeGraphique:
        return -1;
    default:
        return InsereElementAuTempsSimple(portee, premiere, t, false, true);
    }
}

int32_t CoupeElementBarre(PorteeHdl portee, int32_t i, const int32_t *limite)
{
    EltPortee *e = Elt(portee, i);
    // Drum staves split through their own grid, which does not exist yet.
    if (!e || (*portee)->type == kPorteeBatterie || (*portee)->type == kPorteeGraphique)
        return 0;
    PartitionHdl partition = PartitionDe(portee);
    uint32_t t = GetTempsElement(portee, i);
    e = Elt(portee, i);
    uint32_t D = e->duree;
    uint32_t B = DebutMesureApres(portee, t);
    uint32_t P = 0;
    if (limite) {
        // Notated values fill from t towards the bar line until the end of
        // the run reaches the limit.
        uint32_t borne = B - t;
        if (e->dureeSecondaire > 0 && e->dureeSecondaire < borne)
            borne = e->dureeSecondaire;
        while (P < borne) {
            P += DecomposeDuree(borne - P);
            if (TempsVersPositionX(partition, t + P) >= *limite)
                break;
        }
    } else {
        P = e->dureeSecondaire;
    }
    e->dureeSecondaire = P;
    if (P < 1 || P >= D)
        return 0;

    Boolean garde = GetModeGardeMesures();
    SetModeGardeMesures(false);
    EltPortee premiere = *e;
    Boolean silence = premiere.hauteur == kHauteurSilence;
    uint16_t attributs = e->attributs;
    e->attributs = kPasDAttribut;

    EltPortee seconde = premiere;
    seconde.duree = D - P;
    seconde.attributs = kPasDAttribut;
    seconde.dureeSecondaire = 0;
    if (silence)
        seconde.hauteur = 127;
    int32_t c = InsereElementAuTempsGeneral(portee, &seconde, t + P, true, true);
    if (c < 0) {
        Elt(portee, i)->attributs = attributs;
        SetModeGardeMesures(garde);
        return 0;
    }
    if (silence)
        Elt(portee, c)->hauteur = kHauteurSilence;
    Elt(portee, c)->marqueTravail = 1;

    premiere.duree = P;
    premiere.attributs = attributs;
    if (silence)
        premiere.hauteur = 127;
    int32_t r = InsereePremierePartie(portee, &premiere, t);
    if (r >= 0) {
        if (silence)
            Elt(portee, r)->hauteur = kHauteurSilence;
    } else {
        // The element stays cut to its first part; the attachment goes with
        // the part that carries on after the split.
        if (Elt(portee, c))
            Elt(portee, c)->attributs = attributs;
    }
    InvalideTempsElements(portee, 0);
    SetModeGardeMesures(garde);
    return 1;
}

// Whether element k starts before t and ends after it.
static Boolean TraverseTemps(PorteeHdl portee, int32_t k, uint32_t t)
{
    uint32_t debut = GetTempsElement(portee, k);
    return debut < t && debut + Elt(portee, k)->duree > t;
}

void CoupeElementsMesurePortee(PartitionHdl partition, PorteeHdl portee, int16_t mesure)
{
    if (!portee || NbElements(portee) == 0 || (*portee)->type == kPorteeGraphique)
        return;
    uint32_t debutMesure = GetDebutMesure(partition, mesure);
    int32_t limite = GetPositionTemps(partition, debutMesure);
    // Each element crossing the line is split once; an element whose first
    // part could not be put back still crosses it and is not tried again.
    int32_t restants = 0;
    for (int32_t k = 0; k < NbElements(portee); k++)
        restants += TraverseTemps(portee, k, debutMesure) ? 1 : 0;
    Boolean coupe = true;
    while (coupe && restants > 0) {
        coupe = false;
        for (int32_t k = 0; k < NbElements(portee) && !coupe; k++) {
            if (TraverseTemps(portee, k, debutMesure)) {
                Elt(portee, k)->dureeSecondaire = debutMesure - GetTempsElement(portee, k);
                coupe = CoupeElementBarre(portee, k, &limite) != 0;
            }
        }
        restants -= coupe ? 1 : 0;
    }
}

void CoupeElementsMesure(PartitionHdl partition, int16_t mesure)
{
    if (!partition)
        return;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        CoupeElementsMesurePortee(partition, (*partition)->portees[i], mesure);
}

// ---------------------------------------------------------------------------
// Score-level staff maintenance: empty and generated staves, and the
// note-input drivers their users share. Main thread only; a driver's user
// count changes on the main thread alone.

#include "AlsaSeqMidi.h"
#include "BreGroupesLies.h"
#include "Portees.h"
#include "ArmuresPortee.h"
#include "BREPOBJ.h"
#include "BreTablature.h"
#include "EditionPorteeStandard.h"
#include "LignesTexte.h"
#include "SCLEGRAF.h"
#include "BreDetectionFrequence.h"
#include "TypesPortees.h"
#include "ServicesLecture.h"
#include "Accompagnement.h"
#include "VuesDocument.h"

static const OSType kTagDriverEntree = TELO_FOURCC('T', '3', '1', '5');

enum {
    kChaineVuesPortee = 749,
    kChaineEntreeMidi = 203,
    kActionSupprimePortees = 203,
    kGenreEntreeAlsa = 0
};

void ActualiseIconeDockPortee(void) { SignaleIconesDockAMettreAJour(); }

int32_t GetTypePorteeIndex(PartitionHdl partition, int16_t i)
{
    if (!partition || i < 0 || i >= (*partition)->nbPortees)
        return -1;
    return (int32_t)(*(*partition)->portees[i])->type;
}

Boolean PartitionAPorteeActive(PartitionHdl partition)
{
    for (int16_t i = 0; partition && i < (*partition)->nbPortees; i++)
        if ((*(*partition)->portees[i])->etendueActive)
            return true;
    return false;
}

Boolean PorteeEstVide(PorteeHdl portee)
{
    if (!portee)
        return false;
    const Portee *p = *portee;
    if (p->nbTextes > 0 || p->nbObjetsGraphiques > 0 || p->nbDiagrammes > 0 || p->nbNuances > 0 ||
        p->type == kPortePisteAudio)
        return false;
    for (int32_t i = 0; p->elements && i < p->nbElements; i++)
        if (((const EltPortee *)*p->elements)[i].hauteur >= 0)
            return false;
    return true;
}

int32_t ConfirmeSuppressionPorteeVues(PartitionHdl partition, int16_t i, Boolean demande)
{
    if (!ConfirmeSuppressionSourceAccompagnement(partition, i))
        return 0;
    DocumentModele *doc = partition ? (*partition)->document : nullptr;
    PorteeHdl portee = GetPortee(partition, i);
    if (doc && portee && GetEntreePorteeVueDocument(doc, -1, portee) >= 0 && (!demande || RapportQuestionStrFenetre(kChaineVuesPortee)))
        RetirePorteeDesVues(partition, i);
    return 1;
}

// The views drop a staff about to go, after the question when asked; the
// staff goes whatever the answer.
static void PrepareVuesSuppression(PartitionHdl partition, int16_t i, Boolean demande)
{
    DocumentModele *doc = (*partition)->document;
    PorteeHdl portee = (*partition)->portees[i];
    if (!doc || GetEntreePorteeVueDocument(doc, -1, portee) < 0)
        return;
    if (demande)
        RapportQuestionStrFenetre(kChaineVuesPortee);
    RetirePorteeDesVues(partition, i);
}

void SupprimePorteesVides(PartitionHdl partition, Boolean garderTetes, Boolean demande)
{
    if (!partition)
        return;
    SuspendLecture(partition);
    for (int16_t i = 0; i < (*partition)->nbPortees;) {
        PorteeHdl portee = (*partition)->portees[i];
        const Boolean tete = (*portee)->roleGroupe != 0 && GetTetePorteeGroupe(portee) == portee &&
                             GetNbPorteesGroupe(portee) > 1;
        if (PorteeEstVide(portee) && !(garderTetes && tete) && ConfirmeSuppressionSourceAccompagnement(partition, i)) {
            PrepareVuesSuppression(partition, i, demande);
            SupprimePortee(partition, i, 0);
            continue; // the next staff took this index
        }
        i++;
    }
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
    ExecuteMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
    ReprendLecture(partition);
}

Boolean SupprimePorteesVidesGroupe(PorteeHdl portee, Boolean testSeul)
{
    if (!portee)
        return false;
    DocumentModele *doc = GetDocumentPortee(portee);
    PartitionHdl partition = (*portee)->partition;
    const int16_t i = partition ? GetIndexPortee(partition, portee) : -1;
    if (i < 0)
        return PorteeEstVide(portee);
    const int16_t tete = GetPremierePorteeGroupe(partition, i);
    const int16_t fin = GetDerniereIndexGroupe(partition, tete);
    if (!testSeul) {
        if (doc)
            PrepareUndo(doc, kPartiePortees, kActionSupprimePortees);
        SuspendLecture(partition);
    }
    Boolean trouve = false;
    for (int16_t k = fin; k >= tete; k--) {
        if (!PorteeEstVide((*partition)->portees[k]))
            continue;
        trouve = true;
        if (!testSeul && ConfirmeSuppressionSourceAccompagnement(partition, k)) {
            PrepareVuesSuppression(partition, k, true);
            SupprimePortee(partition, k, 0);
        }
    }
    if (!testSeul) {
        MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
        ExecuteMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
        ReprendLecture(partition);
    }
    return trouve;
}

void SupprimePorteesDeSource(PartitionHdl partition, uint32_t dependance)
{
    for (int16_t i = (int16_t)(partition ? (*partition)->nbPortees - 1 : -1); i >= 0; i--)
        if ((*(*partition)->portees[i])->dependance == dependance)
            SupprimePortee(partition, i, 0);
}

void RegenerePorteesGenereesDocument(DocumentModele *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    BloqueMiseAJourPartition(partition);
    SupprimePorteesGenerees(partition);
    if ((*partition)->reglages24c[1])
        SynchronisePorteesAccordeons(partition, false, true);
    if ((*partition)->reglages24c[4])
        GenereAccompagnementRythmes(partition, true);
    MetAJourPorteesParType(partition, true);
    DebloqueMiseAJourPartition(partition);
}

// Slot 0 the ALSA sequencer input, slot 1 pitch detection.
static DriverEntreeMidi *sDriversEntree[2];

DriverEntreeMidi *GetDriverEntreeMidi(int16_t genre, Boolean silencieux)
{
    DriverEntreeMidi **slot = &sDriversEntree[genre == kGenreEntreeAlsa ? 0 : 1];
    if (*slot) {
        (*slot)->utilisations++;
        return *slot;
    }
    DriverEntreeMidi *driver = (DriverEntreeMidi *)NewPtrMemClear(sizeof(DriverEntreeMidi), kTagDriverEntree);
    if (!driver)
        return nullptr;
    const Boolean installe =
        genre == kGenreEntreeAlsa ? InstalleDriverEntreeAlsa(driver) : InstalleDriverEntreeFrequence(driver);
    if (!installe) {
        DisposePtrMem((Ptr)driver);
        return nullptr;
    }
    if (!driver->Ouvre || !driver->Ouvre(driver)) {
        if (!silencieux)
            RapportAvertissement(true, "%s", GetChaineApp(kChaineEntreeMidi));
        DisposePtrMem((Ptr)driver);
        return nullptr;
    }
    driver->utilisations = 1;
    *slot = driver;
    return driver;
}

static void LibereDriverEntree(DriverEntreeMidi *driver)
{
    if (driver->Ferme)
        driver->Ferme(driver);
    for (DriverEntreeMidi *&s : sDriversEntree)
        if (s == driver)
            s = nullptr;
    DisposePtrMem((Ptr)driver);
}

void ReleaseDriverEntreeMidi(DriverEntreeMidi *driver)
{
    if (!driver)
        return;
    if (driver->utilisations-- == 1)
        LibereDriverEntree(driver);
}

void FermeDriverEntreeAlsa(void)
{
    DriverEntreeMidi *driver = sDriversEntree[0];
    if (!driver || driver->utilisations == 0)
        return;
    driver->utilisations = 0;
    LibereDriverEntree(driver);
}

uint8_t GetOrdreNotePartition(PartitionHdl partition) { return partition ? (*partition)->ordreNote : 0; }

uint8_t GetSelectionSeulePartition(PartitionHdl partition) { return partition ? (*partition)->selectionSeule : 0; }

void SetSelectionSeulePartition(PartitionHdl partition, uint8_t valeur)
{
    if (partition)
        (*partition)->selectionSeule = valeur;
}

void BasculeOptionAffichagePartition(PartitionHdl partition, int16_t bit, Boolean effaceCrochets)
{
    if (!partition || bit < 0 || bit > 15)
        return;
    uint16_t options = (uint16_t)((*partition)->optionAffichage2 ^ (1u << bit));
    if (effaceCrochets)
        options &= (uint16_t)~2u;
    (*partition)->optionAffichage2 = options;
}

void BasculeOptionPartition162(PartitionHdl partition, int16_t option)
{
    if (!partition || option < 1 || option > 2)
        return;
    (*partition)->optionsAffichage[option - 1] ^= 1;
}
