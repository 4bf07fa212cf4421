// Undo units of a document. Main thread only; restoring runs inside
// SuspendLecture/ReprendLecture on the score.
#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BrePlayKit.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "TablesMesures.h"
#include "TimeManager.h"

#include <cstdio>
#include <cstring>

static const int16_t kNiveaux = 8;
static const int16_t kStrErreurCopie = 403;

int16_t GetNbNiveauxAnnulation(void) { return kNiveaux; }

static int16_t Suivant(int16_t i) { return (int16_t)(i + 1 >= kNiveaux ? 0 : i + 1); }
static int16_t Precedent(int16_t i) { return (int16_t)(i - 1 < 0 ? kNiveaux - 1 : i - 1); }

static void EffaceUnit(UnitPreserve *u)
{
    if (u->copiePartition) {
        (*u->copiePartition)->document = nullptr;
        LiberePartiesPartition(u->copiePartition, (int32_t)u->masque);
        DisposeHandleMem((Handle)u->copiePartition);
    }
    DisposeHandleMem(u->copiePortee);
    memset(u, 0, sizeof *u);
    u->action = 1;
    u->positionVue = -3;
}

int32_t EffaceUnitCourante(SDoc *doc)
{
    if (doc)
        EffaceUnit(&doc->unites[doc->indexAnnulation]);
    return 1;
}

int32_t EffaceUnitsDocument(SDoc *doc)
{
    if (!doc)
        return 1;
    for (UnitPreserve &u : doc->unites)
        EffaceUnit(&u);
    doc->indexAnnulation = 0;
    return 1;
}

int32_t EffaceUnitsRefaire(SDoc *doc)
{
    for (int k = 0; doc && k < kNbUnitesAnnulation; k++)
        if (doc->unites[k].etat == 2)
            EffaceUnit(&doc->unites[k]);
    return 1;
}

Boolean ConstruitUnitPreserve(SDoc *doc, int32_t masque, int16_t action, UnitPreserve *unit)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return false;
    UnitPreserve u;
    memset(&u, 0, sizeof u);
    GetDateTime(&u.date);
    u.jouee = EstPartitionJouee(partition) ? 1 : 0;
    u.modifie = doc->modifie;
    u.copiePartition = DupliquePartition(partition, masque);
    if (!u.copiePartition) {
        ErreurGraveStr(kStrErreurCopie);
        return false;
    }
    (*u.copiePartition)->document = nullptr;
    u.etat = 1;
    u.masque = (uint32_t)masque;
    u.action = action;
    u.positionVue = doc->vueCourante;
    *unit = u;
    doc->indexAnnulation = Suivant(doc->indexAnnulation);
    return true;
}

Boolean PrepareUndo(SDoc *doc, int32_t masque, int16_t action)
{
    if (!doc)
        return false;
    EffaceUnitCourante(doc);
    EffaceUnitsRefaire(doc);
    return ConstruitUnitPreserve(doc, masque, action, &doc->unites[doc->indexAnnulation]);
}

void RestaureUnitPreserve(SDoc *doc, int16_t index)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || index < 0 || index >= kNbUnitesAnnulation)
        return;
    UnitPreserve *u = &doc->unites[index];
    SuspendLecture(partition);
    if (u->jouee == 0 && EstPartitionJouee(partition))
        StopLecture(0, 0);
    // The state before the undo, which redo will need. It is built without
    // moving the ring's index.
    UnitPreserve avant;
    memset(&avant, 0, sizeof avant);
    int16_t index0 = doc->indexAnnulation;
    Boolean refaire = ConstruitUnitPreserve(doc, (int32_t)u->masque, u->action, &avant);
    doc->indexAnnulation = index0;
    u = &doc->unites[index];
    if (refaire)
        memcpy(avant.texteAction, u->texteAction, sizeof avant.texteAction);
    if (u->modifie != doc->modifie) {
        if (u->modifie)
            MarqueDocumentModifie(doc, 0);
        else
            doc->modifie = 0;
    }
    if (u->copiePartition) {
        SuspendVerifMesures();
        LiberePartiesPartition(partition, (int32_t)u->masque);
        TransferePartiesPartition(u->copiePartition, partition, (int32_t)u->masque);
        (*partition)->document = doc;
        DisposeHandleMem((Handle)u->copiePartition);
        u->copiePartition = nullptr;
        RecalculeGeometriePortees(partition);
        MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
        ReprendVerifMesures();
    }
    EffaceUnit(u);
    if (refaire)
        *u = avant;
    ExecuteMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    CheckNbMesures(partition);
    doc->indexAnnulation = index;
    ReprendLecture(partition);
}

void AnnuleDerniereAction(SDoc *doc)
{
    if (!doc)
        return;
    int16_t index = Precedent(doc->indexAnnulation);
    if (doc->unites[index].etat != 1)
        return;
    RestaureUnitPreserve(doc, index);
    // Redo is allowed: the unit now holds the state the undo replaced.
    doc->unites[index].etat = doc->unites[index].copiePartition ? 2 : 0;
}

void RefaitDerniereAction(SDoc *doc)
{
    if (!doc || doc->unites[doc->indexAnnulation].etat != 2)
        return;
    int16_t index = doc->indexAnnulation;
    RestaureUnitPreserve(doc, index);
    doc->unites[index].etat = 1;
    doc->indexAnnulation = Suivant(index);
}

UnitPreserve *GetDerniereUnit(SDoc *doc)
{
    return doc ? &doc->unites[Precedent(doc->indexAnnulation)] : nullptr;
}

int16_t GetActionDerniereUnit(SDoc *doc)
{
    UnitPreserve *u = GetDerniereUnit(doc);
    return u ? u->action : 0;
}

void SetNomDerniereAction(SDoc *doc, const char *texte)
{
    UnitPreserve *u = GetDerniereUnit(doc);
    if (u)
        snprintf(u->texteAction, sizeof u->texteAction, "%s", texte);
}

void SetNomDerniereActionElement(PorteeHdl portee, int32_t i)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    SDoc *doc = partition ? (*partition)->document : nullptr;
    if (!doc)
        return;
    char description[512];
    DecritObjetSouris(portee, i, description, sizeof description);
    SetNomDerniereAction(doc, description);
}
