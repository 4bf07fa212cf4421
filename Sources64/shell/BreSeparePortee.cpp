// The staff split: see the header. Both splits make two copies of the
// staff, empty them, fill them from the source and put them in its place;
// one of the copies drops the staff's attached objects so that they are
// not doubled.
#include "BreSeparePortee.h"
#include "BreFXs.h"
#include "BREDYNAMICS.h"
#include "BreOutilDynamiques.h"
#include "BRETEXT.h"
#include "AccordsPortee.h"
#include "VuesDocument.h"

#include "Annulation.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreDivers.h"
#include "BreDupliquePortee.h"
#include "BreGroupesLies.h"
#include "BrePlayKit.h"
#include "BreLiaison.h"
#include "CompatAccessors.h"
#include "ExtendedTE.h"
#include "SGRAPHIX.h"
#include "GroupesLiesCommandes.h"
#include "SGRAPHIX.h"
#include "BreAccesPortee.h"
#include "BreChantLecture.h"
#include "CourbesParam.h"
#include "MesuresPortee.h"
#include "MetriquesPortee.h"
#include "Portees.h"
#include "RepartitionMains.h"
#include "TempsElements.h"
#include "TonalitesCles.h"
#include "TypesPortees.h"

#include <cstring>

// Replaces one staff by an upper and a lower one built from copies of it. PrepareCopies makes two
// emptied copies, a filling step sends the source's elements to one or the other, and
// RemplacePortee swaps them into the score. SeparePorteeEnDeux shares the notes out by pitch or
// stem direction, while SeparePorteeAutomatique leaves that to RepartitNotesDeuxPortees and swaps
// only when both copies received elements. Neither prepares the undo, so that has to come first,
// as CommandeSeparePortee shows.
enum { kActionSepare = 104, kMasqueSepare = 512 };
enum : uint8_t { kSonneAvecSuivant = 0x01, kJointSuivant = 0x02, kHampeBas = 0x04 };
// The key code of the fresh key state of the lower staff.
static const int16_t kCodeCleBasse = 2;

// Points into the handle's block, which may move when memory is allocated: fetch it again after
// such calls instead of keeping it.
static EltPortee *Elts(PorteeHdl portee) { return (EltPortee *)*(*portee)->elements; }

// The staff's attached objects, dropped from one of the two copies.
static void EffaceObjetsPortee(PorteeHdl portee)
{
    DisposeListeAccords(portee);
    LibereTextesPortee(portee);
    EffaceDiagrammesPortee(portee);
    DisposeGraphiquesPortee(portee);
    EffaceDynamiquesPortee(portee);
    EffaceFXPortee(portee);
}

// Steps 1 to 3 common to both splits; false, with nothing left over, when a
// copy could not be made.
static Boolean PrepareCopies(PorteeHdl source, PorteeHdl *haute, PorteeHdl *basse)
{
    PartitionHdl partition = (*source)->partition;
    *haute = DupliquePortee(partition, source, 0);
    *basse = *haute ? DupliquePortee(partition, source, 0) : nullptr;
    // The second copy is tried only after the first succeeded, so on failure the upper one is the
    // only copy that can exist.
    if (!*haute || !*basse) {
        DisposePortee(*haute);
        *haute = nullptr;
        return false;
    }
    (**haute)->identifiant = 0;
    NomAvecSuffixe((**basse)->nom, sizeof (**basse)->nom, (*source)->nom, "-2");
    // Here a staff other than kPorteeGraphique leaves its group and both copies become standard
    // staves. A kPorteeGraphique staff keeps its type, and RemplacePortee links its two halves
    // later.
    if ((*source)->type != kPorteeGraphique) {
        RetirePorteeDuGroupe(source);
        InstalleTypePortee(*haute, kPorteeStandard);
        InstalleTypePortee(*basse, kPorteeStandard);
        Cle cle;
        memset(&cle, 0, sizeof cle);
        InitEnteteEtatPortee(kCodeCleBasse, &cle);
        SetTonalitePortee(partition, *basse, 0, &cle, 0);
    }
    VidePortee(*haute);
    VidePortee(*basse);
    return true;
}

// Puts U and L in the place of S.
static void RemplacePortee(SDoc *doc, PorteeHdl source, PorteeHdl haute, PorteeHdl basse)
{
    // Partition, index, type and first staff of the group are all read before SupprimePortee takes
    // the source out of the score.
    PartitionHdl partition = (*source)->partition;
    const int16_t i = (*source)->index;
    const Boolean onze = (*source)->type == kPorteeGraphique;
    RecalculeLiaisonsPartition(partition);
    const int16_t premiere = GetPremierePorteeGroupe(partition, i);
    SuspendLecture(partition);
    SupprimePortee(partition, i, 0);
    InserePorteeExistante(partition, basse, i);
    // Both go in at i, the lower staff first, so that the upper one pushes it down: with i = 3 the
    // upper staff ends at 3 and the lower at 4. The other order would swap them.
    InserePorteeExistante(partition, haute, i);
    if (onze) {
        (*partition)->selection.top = premiere;
        (*partition)->selection.bottom = i + 1;
        // Works on the selected staves, hence the selection set just above, from the group's first
        // staff to the lower half at i + 1. The former selection is not put back.
        LiePorteesSelectionnees(doc, false);
        ActiveIndexPorteeGroupe(partition, i);
    }
    RecalculeGroupesElements(haute, 1);
    RecalculeGroupesElements(basse, 1);
    AjusteHauteurMinimalePortee(haute);
    AjusteHauteurMinimalePortee(basse);
    if (doc)
        EnregistrePorteesVue(doc, doc->vueCourante);
    ReprendLecture(partition);
    InvalideChantPortee(haute);
    InvalideChantPortee(basse);
}

static void Termine(SDoc *doc)
{
    if (!doc)
        return;
    RecalculeAffichageDocument(doc);
    MarqueDocumentModifie(doc, 0);
}

int32_t SeparePorteeEnDeux(SDoc *doc, PorteeHdl source, int16_t hauteur)
{
    if (!source || !(*source)->partition)
        return 0;
    PorteeHdl haute = nullptr, basse = nullptr;
    if (!PrepareCopies(source, &haute, &basse))
        return 0;
    // In this split the attached objects stay with the lower staff; the automatic split leaves
    // them with the upper one.
    EffaceObjetsPortee(haute);
    const int32_t n = (*source)->elements ? (*source)->nbElements : 0;
    for (int32_t k = 0; k < n; k++) {
        // A copy by value: the source stays unchanged, and no pointer into its block is held
        // across the insertion.
        EltPortee e = Elts(source)[k];
        if (e.hauteur < 0)
            continue;
        // The next element may land on the other staff, so this link to it is not carried over.
        e.drapeaux &= (uint8_t)~kSonneAvecSuivant;
        e.debut = kPasDeDebut;
        // With a split pitch of 60, a note of 59 goes to the lower staff and 60 itself to the
        // upper. With -1 the stem decides, and a stem down means the lower staff.
        PorteeHdl cible = hauteur < 0 ? ((e.drapeaux & kHampeBas) ? basse : haute) : (e.hauteur < hauteur ? basse : haute);
        // The element takes the number its attributes receive in the target staff; 0xFFFE is
        // passed on as it is.
        if (e.attributs != 0xFFFE)
            e.attributs = CopieAttributsElementPortee(source, e.attributs, cible);
        const int32_t r = InsereNote(cible, &e, GetTempsElement(source, k), true);
        // r serves as the index of the inserted element. It loses its kJointSuivant bit when the
        // element before it has a negative pitch; at r = 0 there is none to look at.
        if (r > 0 && Elts(cible)[r - 1].hauteur < 0)
            Elts(cible)[r].drapeaux &= (uint8_t)~kJointSuivant;
    }
    RemplacePortee(doc, source, haute, basse);
    Termine(doc);
    return 0;
}

int16_t SeparePorteeAutomatique(DocumentModele *document, PorteeHdl source)
{
    SDoc *doc = document ? DocumentPane(document) : nullptr;
    if (!source || !(*source)->partition)
        return 0;
    PorteeHdl haute = nullptr, basse = nullptr;
    if (!PrepareCopies(source, &haute, &basse))
        return 0;
    EffaceObjetsPortee(basse);
    const int16_t resultat = (int16_t)RepartitNotesDeuxPortees(source, haute, basse);
    // With one side empty there is nothing to split: both copies are disposed of and the source
    // keeps its place in the score.
    if ((*haute)->nbElements > 0 && (*basse)->nbElements > 0) {
        RemplacePortee(doc, source, haute, basse);
    } else {
        DisposePortee(haute);
        DisposePortee(basse);
    }
    Termine(doc);
    return resultat;
}

void CommandeSeparePortee(SDoc *doc, PorteeHdl portee)
{
    if (!doc || !portee)
        return;
    PrepareUndo(doc, kMasqueSepare, kActionSepare);
    SeparePorteeAutomatique(doc, portee);
}
