// The score record: defaults, the document's score list, and the part mask
// operations that undo and duplication rely on.
#include "ArithmetiqueMesures.h"
#include "ArithmetiqueMesuresFenetre.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreClicNotes.h"
#include "MesuresPortee.h"
#include "BreAlertes.h"
#include "Memory.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "SRESOLUT.h"
#include "GroupesPortees.h"
#include "VuePartition.h"
#include "WinterSysMemory.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ElementsTestSupport.h"
#include <chrono>
#include <random>
#include <sstream>
#include <string>

namespace brepobj_test {

namespace {

const OSType kTest = TELO_FOURCC('t', 'e', 's', 't');

Handle Bloc(Size n)
{
    Handle h = NewHandleMemClear(n, kTest);
    EXPECT_NE(h, nullptr);
    return h;
}

// A score holding a little of every part the mask names.
PartitionHdl PartitionGarnie()
{
    PartitionHdl partition = NouvellePartition(nullptr);
    Partition *p = *partition;
    p->renvois = Bloc(196);
    p->nbRenvois = 1;
    p->ordreJeu = Bloc(16);
    p->nbOrdreJeu = 1;
    p->ordreJeuPresent = 1;
    p->tempoMaps[0] = Bloc(16);
    p->objetsPage = Bloc(40);
    p->marquesNommees = Bloc(260);
    p->tableTempos = Bloc(8);
    p->tempo = 96;
    NouvellePortee(partition, kPorteeStandard);
    NouvellePortee(partition, kPorteeBatterie);
    NouveauGroupe(partition, kGroupeAccolade, kLiaisonParPortee, 0, 1, 0);
    return partition;
}

} // namespace

TEST(Partition, NewScoreWithoutDocumentHasItsDefaults)
{
    PartitionHdl partition = NouvellePartition(nullptr);
    ASSERT_NE(partition, nullptr);
    Partition *p = *partition;
    EXPECT_EQ(p->document, nullptr);
    EXPECT_EQ(p->rythmeAccordeon, nullptr);
    EXPECT_EQ(p->rythmeSecondaire, nullptr);
    EXPECT_EQ(p->tempo, 60);
    EXPECT_EQ(p->valeurMesures, 0xFFFF);
    EXPECT_EQ(p->taillePortee, 72);
    EXPECT_EQ(p->taillePorteePage, 72.0f);
    EXPECT_EQ(p->facteurZoom, 1.0f);
    EXPECT_EQ(p->verrouMiseAJour, 0);
    EXPECT_EQ(p->miseAJourEnAttente & kMajLayout, kMajLayout);
    EXPECT_EQ(p->modeLabels, 'A');
    EXPECT_EQ(p->styleLabels.taille, 24);
    EXPECT_EQ(p->decalageLabelsV, -8);
    EXPECT_EQ(p->nbInstruments, 16);
    EXPECT_EQ(CompteInstrumentsAlloues(partition), 1);
    EXPECT_STREQ(GetNomInstrument(partition, 0), "...");
    DisposePartition(partition);
}

TEST(Partition, DocumentListKeepsACurrentScore)
{
    SDoc *doc = AlloueDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->drapeauFinal, 1);
    PartitionHdl s[3];
    for (PartitionHdl &p : s) {
        p = NouvellePartition(doc);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(doc->partitionCourante, p);
        EXPECT_NE((*p)->rythmeAccordeon, nullptr);
    }
    EXPECT_EQ(GetIndexPartitionDocument(doc, s[1]), 1);

    RemetAZeroRapportsErreurs();
    SelectionnePartitionDocument(doc, 3);
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_EQ(doc->partitionCourante, s[2]);

    DetachePartitionDocument(doc, s[2]); // the last: the previous one takes over
    EXPECT_EQ(doc->partitionCourante, s[1]);
    SelectionnePartitionDocument(doc, 0);
    DetachePartitionDocument(doc, s[0]); // the current index stays in place
    EXPECT_EQ(doc->partitionCourante, s[1]);
    EXPECT_EQ(GetIndexPartitionDocument(doc, s[0]), -1);
    DetachePartitionDocument(doc, s[1]);
    EXPECT_EQ(doc->nbPartitions, 0);
    EXPECT_EQ(doc->partitionCourante, nullptr);
    EXPECT_EQ(doc->listePartitions, nullptr);
    DisposePtrMem((Ptr)doc);
}

TEST(Partition, DuplicateWithEmptyMaskSharesNoPart)
{
    PartitionHdl partition = PartitionGarnie();
    PartitionHdl copie = DupliquePartition(partition, 0);
    ASSERT_NE(copie, nullptr);
    Partition *c = *copie;
    EXPECT_EQ(c->renvois, nullptr);
    EXPECT_EQ(c->ordreJeu, nullptr);
    EXPECT_EQ(c->portees, nullptr);
    EXPECT_EQ(c->nbPortees, 0);
    EXPECT_EQ(c->instruments, nullptr);
    EXPECT_EQ(c->tableTempos, nullptr);
    EXPECT_EQ(c->tempoMaps[0], nullptr);
    EXPECT_EQ(c->objetsPage, nullptr);
    EXPECT_EQ(c->tempo, 96);
    // Staff groups and named marks are copied whatever the mask.
    ASSERT_NE(c->groupesPortees, nullptr);
    EXPECT_NE(c->groupesPortees, (*partition)->groupesPortees);
    ASSERT_NE(c->marquesNommees, nullptr);
    EXPECT_NE(c->marquesNommees, (*partition)->marquesNommees);
    DisposePartition(copie);
    DisposePartition(partition);
}

TEST(Partition, DuplicateCopiesTheMaskedPartsOnly)
{
    PartitionHdl partition = PartitionGarnie();
    (*partition)->collections[1] = NewCollection();
    const int32_t valeur = 42;
    ASSERT_EQ(AddCollectionItem((*partition)->collections[1], TELO_FOURCC('t', 'e', 's', 't'), 7, sizeof valeur,
                                &valeur),
              noErr);
    PartitionHdl copie =
        DupliquePartition(partition, kPartieRenvois | kPartieOrdreJeu | kPartieTempoMaps | kPartieCollections);
    ASSERT_NE(copie, nullptr);
    Partition *c = *copie;
    ASSERT_NE(c->renvois, nullptr);
    EXPECT_NE(c->renvois, (*partition)->renvois);
    EXPECT_EQ(c->nbRenvois, 1);
    EXPECT_EQ(c->nbOrdreJeu, 1);
    EXPECT_EQ(c->ordreJeuPresent, 1);
    EXPECT_NE(c->tempoMaps[0], nullptr);
    EXPECT_EQ(c->tempoMaps[1], nullptr);
    EXPECT_EQ(c->objetsPage, nullptr);
    EXPECT_EQ(c->nbPortees, 0);
    ASSERT_NE(c->collections[1], nullptr);
    EXPECT_NE(c->collections[1], (*partition)->collections[1]);
    EXPECT_EQ(CountCollectionItems(c->collections[1]), 1);
    DisposePartition(copie);
    DisposePartition(partition);
}

TEST(Partition, MovingPartsBackRestoresTheScore)
{
    int32_t avant = NbHandlesUtilises();
    PartitionHdl partition = PartitionGarnie();
    // An undo snapshot of the staves and instruments...
    PartitionHdl sauve = DupliquePartition(partition, kPartiePortees | kPartieInstruments);
    ASSERT_NE(sauve, nullptr);
    // ...an edit...
    SupprimePortee(partition, 0, 0);
    AlloueInstrument(partition);
    // ...and the undo: free the edited parts, move the saved ones back.
    LiberePartiesPartition(partition, kPartiePortees | kPartieInstruments);
    EXPECT_EQ((*partition)->portees, nullptr);
    EXPECT_EQ((*partition)->instruments, nullptr);
    EXPECT_NE((*partition)->renvois, nullptr); // not named by the mask
    ASSERT_EQ(TransferePartiesPartition(sauve, partition, kPartiePortees | kPartieInstruments), 1);

    EXPECT_EQ((*partition)->nbPortees, 2);
    EXPECT_EQ(CompteInstrumentsAlloues(partition), 1);
    EXPECT_EQ((*sauve)->portees, nullptr);
    EXPECT_EQ((*sauve)->instruments, nullptr);
    for (int i = 0; i < 2; i++)
        EXPECT_EQ((*(*partition)->portees[i])->partition, partition);
    DisposePartition(sauve);
    DisposePartition(partition);
    EXPECT_EQ(NbHandlesUtilises(), avant);
}

TEST(Partition, MovingInstrumentsReaimsStaffPlayerStates)
{
    PartitionHdl source = NouvellePartition(nullptr);
    AlloueInstrument(source);
    PartitionHdl cible = NouvellePartition(nullptr);
    LibereTableInstruments(cible);
    PorteeHdl a = NouvellePortee(cible, kPorteeStandard);
    PorteeHdl b = NouvellePortee(cible, kPorteeStandard);
    Instrument leurre;
    (*a)->indexInstrument = 1;
    (*a)->lecteur.instrument = &leurre;
    (*b)->indexInstrument = -1;
    (*b)->lecteur.instrument = &leurre;

    TransferePartiesPartition(source, cible, kPartieInstruments);
    EXPECT_EQ((*a)->lecteur.instrument, &(*cible)->instruments[1]);
    EXPECT_EQ((*b)->lecteur.instrument, nullptr);
    DisposePartition(source);
    DisposePartition(cible);
}

TEST(Partition, StaffOutsideADocumentHasNoDialog)
{
    PartitionHdl partition = NouvellePartition(nullptr);
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    RemetAZeroRapportsErreurs();
    EXPECT_EQ(GetDialogPortee(portee), nullptr);
    EXPECT_STREQ(GetDernierRapportErreur(), "GetDialogPortee");
    DisposePartition(partition);
}

// Out of memory at every allocation in turn: the copy either completes or
// leaves the target without staves, and nothing leaks (the sanitizer checks
// at exit).
TEST(Partition, CopyFailingAtAnyAllocationLeavesNoHalfStaffList)
{
    TeloSetMemErrorBox(false);
    int32_t avant = NbHandlesUtilises();
    PartitionHdl source = PartitionGarnie();
    NouvellePortee(source, kPorteeGregorienne);
    bool reussi = false;
    for (int32_t sauter = 0; !reussi && sauter < 200; sauter++) {
        PartitionHdl cible = NouvellePartitionVide(nullptr);
        ASSERT_NE(cible, nullptr);
        WinterSysFailAllocations(sauter, 1000);
        int32_t r = CopiePartiesPartition(source, cible, kPartiePortees);
        WinterSysFailAllocations(0, 0);
        if (r) {
            reussi = true;
            EXPECT_EQ((*cible)->nbPortees, 3);
        } else {
            EXPECT_EQ((*cible)->nbPortees, 0) << "after " << sauter << " allocations";
            EXPECT_EQ((*cible)->portees, nullptr);
        }
        DisposePartition(cible);

        WinterSysFailAllocations(sauter, 1000);
        PartitionHdl copie = DupliquePartition(source, kToutesParties);
        WinterSysFailAllocations(0, 0);
        DisposePartition(copie);
    }
    EXPECT_TRUE(reussi);
    DisposePartition(source);
    EXPECT_EQ(NbHandlesUtilises(), avant);
}

// ----- Elements: inserting, deleting, keeping bars full -----

namespace {

const uint32_t kNoire = 40320, kBlanche = 80640, kRonde = 161280;

} // namespace

TEST(Elements, InsertionsAtATime)
{
    struct Etape {
        int8_t hauteur;
        uint32_t duree, temps;
        bool remplace;
    };
    struct Cas {
        const char *nom;
        std::vector<Etape> etapes;
        std::vector<VueElement> attendu;
    } cas[] = {
        {"quarter at 0", {{60, kNoire, 0, false}}, {{60, kNoire, false}, {-2, 3 * kNoire, false}}},
        {"quarter at 0, replacing", {{60, kNoire, 0, true}}, {{60, kNoire, false}, {-1, 3 * kNoire, false}}},
        {"second note inside the blank",
         {{60, kNoire, 0, false}, {62, kNoire, kBlanche, false}},
         {{60, kNoire, false}, {-1, kNoire, false}, {62, kNoire, false}, {-2, kNoire, false}}},
        {"second note filling the rest of the blank",
         {{60, kNoire, 0, false}, {62, kNoire, 3 * kNoire, false}},
         {{60, kNoire, false}, {-1, kBlanche, false}, {62, kNoire, false}}},
        {"second note across the bar line",
         {{60, kNoire, 0, false}, {62, kBlanche, 3 * kNoire, false}},
         {{60, kNoire, false}, {-1, kBlanche, false}, {62, kBlanche, false}, {-2, 3 * kNoire, false}}},
        {"second note two bars on",
         {{60, kNoire, 0, false}, {62, kNoire, 2 * kRonde + kNoire, false}},
         {{60, kNoire, false},
          {-2, 3 * kNoire, false},
          {-2, kRonde, false},
          {-1, kNoire, false},
          {62, kNoire, false},
          {-2, kBlanche, false}}},
        {"same pitch at the same time replaces",
         {{60, kNoire, 0, false}, {60, kNoire, 0, false}},
         {{60, kNoire, false}, {-2, 3 * kNoire, false}}},
        {"chord, longest first",
         {{60, kNoire, 0, false}, {67, kNoire, 0, false}, {55, kBlanche, 0, false}},
         {{55, kBlanche, true}, {67, kNoire, true}, {60, kNoire, false}, {-2, 3 * kNoire, false}}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        PorteeQuatreQuatre f;
        for (const Etape &e : c.etapes) {
            EltPortee n = Note(e.hauteur, e.duree);
            ASSERT_GE(InsereNote(f.portee, &n, e.temps, e.remplace), 0);
        }
        EXPECT_EQ(Vue(f.portee), c.attendu);
    }
}

TEST(Elements, NoteIntoAWholeRestLeavesTheRemainder)
{
    PorteeQuatreQuatre f;
    EltPortee pause = Note(-1, kRonde);
    ASSERT_GE(InsereElementAuTempsGeneral(f.portee, &pause, 0, true, true), 0);
    EltPortee n = Note(64, kNoire);
    ASSERT_EQ(InsereNote(f.portee, &n, 0, false), 0);
    EXPECT_EQ(Vue(f.portee), (std::vector<VueElement>{{64, kNoire, false}, {-1, 3 * kNoire, false}}));
}

TEST(Elements, KeepBarsModeRefusesAnOverflowWithoutTouchingTheList)
{
    PorteeQuatreQuatre f;
    EltPortee n = Note(60, kNoire);
    ASSERT_EQ(InsereElementAuTemps(f.portee, &n, 0, false, false, false), 0);
    ASSERT_EQ(Vue(f.portee), (std::vector<VueElement>{{60, kNoire, false}, {-2, 3 * kNoire, false}}));
    GetTempsElement(f.portee, 2); // start times cached before the snapshot
    std::string avant = OctetsElements(f.portee);

    SetModeGardeMesures(true);
    EltPortee ronde = Note(62, kRonde);
    EXPECT_EQ(InsereElementAuTemps(f.portee, &ronde, kNoire, false, false, false), -1);
    EXPECT_EQ(OctetsElements(f.portee), avant);
    // A half note fits in the bar's blank.
    EltPortee blanche = Note(62, kBlanche);
    EXPECT_EQ(InsereElementAuTemps(f.portee, &blanche, kNoire, false, false, false), 1);
    EXPECT_EQ(Vue(f.portee), (std::vector<VueElement>{{60, kNoire, false}, {62, kBlanche, false}, {-2, kNoire, false}}));

    // With the mode off the bar grows and the next bar gets the rest: the
    // whole note lands at the start of the element found (the blank).
    SetModeGardeMesures(false);
    EXPECT_EQ(InsereElementAuTemps(f.portee, &ronde, kBlanche, false, false, false), 2);
    EXPECT_EQ(Vue(f.portee), (std::vector<VueElement>{{60, kNoire, false}, {62, kBlanche, false}, {62, kRonde, false},
                                                       {-2, kNoire, false}}));
}

// A time inside a bar's trailing blank (a click in the bar's empty end)
// puts the note at the blank's start, in that bar, not in the next one.
TEST(Elements, ATimeInsideABlankPutsTheNoteAtTheBlanksStart)
{
    PorteeQuatreQuatre f;
    AjouteElements(f.portee, {{60, kBlanche, 0}, {-2, kBlanche, 0}, {-2, kRonde, 0}});
    EltPortee blanche = Note(64, kBlanche);
    EXPECT_EQ(InsereElementAuTemps(f.portee, &blanche, kBlanche + kNoire, false, false, false), 1);
    EXPECT_EQ(Vue(f.portee), (std::vector<VueElement>{{60, kBlanche, false}, {64, kBlanche, false}, {-2, kRonde, false}}));
    EXPECT_EQ(GetTempsElement(f.portee, 1), (uint32_t)kBlanche);

    // The same inside a longer blank, with a quarter.
    PorteeQuatreQuatre g;
    AjouteElements(g.portee, {{60, kNoire, 0}, {-2, 3 * kNoire, 0}, {-2, kRonde, 0}});
    EltPortee noire = Note(64, kNoire);
    EXPECT_EQ(InsereElementAuTemps(g.portee, &noire, 2 * kNoire + kNoire / 2, false, false, false), 1);
    EXPECT_EQ(Vue(g.portee), (std::vector<VueElement>{{60, kNoire, false}, {64, kNoire, false}, {-2, kBlanche, false},
                                                       {-2, kRonde, false}}));
}

TEST(Elements, ListCapacityGrowsAndShrinksInSteps)
{
    PorteeQuatreQuatre f;
    ASSERT_EQ(InsereElementVide(f.portee, 0), 1);
    EXPECT_EQ(GetTailleHandle((*f.portee)->elements), (Size)(1024 * sizeof(EltPortee)));
    ASSERT_EQ(InsereBlanc(f.portee, 1, -1), 1); // at the end: one bar long
    EXPECT_EQ(((EltPortee *)*(*f.portee)->elements)[1].duree, kRonde);
    SupprimeElement(f.portee, 1);
    SupprimeElement(f.portee, 0);
    EXPECT_EQ((*f.portee)->nbElements, 0);
    EXPECT_EQ(GetTailleHandle((*f.portee)->elements), 0);
}

// A pass that fills staves grows their lists its own way, but leaves each
// with the capacity the step rule gives its count, its records intact; a
// staff it names and does not change keeps the capacity it had.
TEST(Elements, AFillingPassEndsWithTheCapacityOfTheStepRule)
{
    struct Cas {
        int32_t inseres, supprimes, capacite;
    } cas[] = {{1500, 0, 2048}, {1024, 0, 1024}, {1025, 0, 2048}, {5000, 0, 5120},
               {3000, 1976, 1024}, {2048, 2048, 0}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(testing::Message() << c.inseres << " inserted, " << c.supprimes << " deleted");
        PorteeQuatreQuatre f;
        PorteeHdl intacte = NouvellePortee(f.partition, kPorteeStandard);
        RetailleHandle((*intacte)->elements, 10 * (Size)sizeof(EltPortee));
        RemplitElements(f.portee);
        RemplitElements(intacte);
        for (int32_t i = 0; i < c.inseres; i++)
            ASSERT_EQ(InsereBlanc(f.portee, i, i + 1), 1);
        for (int32_t i = 0; i < c.supprimes; i++)
            SupprimeElement(f.portee, c.inseres - 1 - i);
        FinRemplissagesElements();
        EXPECT_EQ(GetTailleHandle((*f.portee)->elements), (Size)c.capacite * (Size)sizeof(EltPortee));
        EXPECT_EQ(GetTailleHandle((*intacte)->elements), 10 * (Size)sizeof(EltPortee));
        ASSERT_EQ((*f.portee)->nbElements, c.inseres - c.supprimes);
        const EltPortee *e = (const EltPortee *)*(*f.portee)->elements;
        for (int32_t i = 0; i < c.inseres - c.supprimes; i++)
            ASSERT_EQ(e[i].duree, (uint32_t)(i + 1)) << "record " << i;
        // After the pass the step rule holds again.
        ASSERT_EQ(InsereBlanc(f.portee, 0, 1), 1);
        EXPECT_EQ(GetTailleHandle((*f.portee)->elements),
                  (Size)((c.inseres - c.supprimes) / 1024 + 1) * 1024 * (Size)sizeof(EltPortee));
    }
}

TEST(Elements, RestsInsertedAtATimeStopAtBarLines)
{
    PorteeQuatreQuatre f;
    EXPECT_EQ(InsereSilencesAuTemps(f.portee, 0, kBlanche, kRonde + 3 * kNoire), 3);
    EXPECT_EQ(Vue(f.portee), (std::vector<VueElement>{{-1, kBlanche, false}, {-1, kRonde, false}, {-1, kNoire, false}}));
}

// Past the end of a staff the filling stops at the last bar a score can
// hold, whatever the last bar's signature: an insertion beyond it, or rests
// that would run beyond it, change nothing and return at once.
TEST(Elements, FillingPastTheEndStopsAtTheLastBarAScoreCanHold)
{
    struct {
        int16_t num, den;
    } derniere[] = {{4, 4}, {-1, 1}, {4, -4}, {(int16_t)0x8004, 4}, {20000, 1}, {1, 32767}};
    for (auto d : derniere) {
        SCOPED_TRACE(std::to_string(d.num) + "/" + std::to_string(d.den));
        PartitionHdl partition = PartitionAvecMesures({{4, 4}, {4, 4}});
        EltMesure *t = (EltMesure *)*(*partition)->tablesMesures[0];
        t[1].signature.numerateur = d.num;
        t[1].signature.denominateur = d.den;
        MarqueMiseAJourPartition(partition, kMajDebutsMesures);
        PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
        EltPortee n = Note(60, kNoire);
        ASSERT_EQ(InsereNote(portee, &n, 0, false), 0);
        const int32_t avant = (*portee)->nbElements;
        const auto debut = std::chrono::steady_clock::now();

        // Twelve bars after the end: every bar up to it is filled.
        const uint32_t loin = GetDebutMesure(partition, 12);
        int32_t i = InsereNote(portee, &n, loin, false);
        ASSERT_GE(i, 0);
        EXPECT_EQ(GetTempsElement(portee, i), loin);
        EXPECT_LE((*portee)->nbElements, avant + 16);
        const int32_t apres = (*portee)->nbElements;

        // (With bars of 4 ticks the note itself already reaches past them.)
        for (uint32_t temps : {GetDebutMesure(partition, kNbMaxMesures), GetDebutMesure(partition, 20000)}) {
            if (temps < GetTempsElement(portee, apres))
                continue;
            EXPECT_EQ(InsereNote(portee, &n, temps, false), -1) << temps;
            EXPECT_EQ(InsereElementAuTempsSimple(portee, &n, temps, false, false), -1) << temps;
            EXPECT_EQ((*portee)->nbElements, apres) << temps;
        }
        // A time far out lands in the last bars a score can hold or is
        // refused; either way the times of the staff keep increasing.
        i = InsereNote(portee, &n, 4000000000u, false);
        if (i < 0) {
            EXPECT_EQ((*portee)->nbElements, apres);
        } else {
            EXPECT_EQ(GetTempsElement(portee, i), 4000000000u);
        }
        EXPECT_LE((*portee)->nbElements, apres + kNbMaxMesures + 2);
        for (int32_t k = 1; k <= (*portee)->nbElements; k++)
            ASSERT_GE(GetTempsElement(portee, k), GetTempsElement(portee, k - 1)) << k;
        const int32_t nb = (*portee)->nbElements;
        const uint32_t fin = GetTempsElement(portee, nb);
        EXPECT_EQ(InsereSilencesAuTemps(portee, nb, fin, INT32_MAX), -1);
        EXPECT_EQ((*portee)->nbElements, nb);
        EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(2));
        DisposePartition(partition);
    }
}

// In the keep-bars mode, music that overflows its bar by more than the
// bars left to a score is refused before anything moves.
TEST(Elements, KeepBarsOverflowPastTheLastBarIsRefusedUnchanged)
{
    // Bars of 1/32767 last 4 ticks: a note of 40000 ticks overflows its bar
    // by about 10000 bars.
    PartitionHdl partition = PartitionAvecMesures({{1, 32767}});
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    AjouteElements(portee, {{60, 2, 0}, {62, 40000, 0}});
    const std::vector<VueElement> avant = Vue(portee);
    SetModeGardeMesures(true);
    EXPECT_EQ(AjouteTempsApres(portee, 0, 1, false), 0);
    SetModeGardeMesures(false);
    EXPECT_EQ(Vue(portee), avant);
    EXPECT_EQ(GetTempsElement(portee, 2), 40002u);
    DisposePartition(partition);
}

TEST(Elements, DeletionGivesItsTimeToTheFollowingBlank)
{
    PorteeQuatreQuatre f;
    AjouteElements(f.portee, {{60, kNoire, 0}, {62, kNoire, 0}, {-2, kBlanche, 0}, {64, kRonde, 0}});
    ASSERT_EQ(SupprimeElementTemps(f.portee, 1), 1);
    EXPECT_EQ(Vue(f.portee), (std::vector<VueElement>{{60, kNoire, false}, {-2, 3 * kNoire, false}, {64, kRonde, false}}));
    EXPECT_EQ(GetTempsElement(f.portee, 2), kRonde);
}

TEST(Elements, DeletingTheLastChordMemberTakesTimeFromBlanks)
{
    PorteeQuatreQuatre f;
    AjouteElements(f.portee, {{55, kBlanche, kDrapeauAccord}, {60, kNoire, 0}, {-2, 3 * kNoire, 0}});
    ASSERT_EQ(SupprimeElementTemps(f.portee, 1), 1);
    EXPECT_EQ(Vue(f.portee), (std::vector<VueElement>{{55, kBlanche, false}, {-2, kBlanche, false}}));
}

TEST(Elements, MarkedElementsAreDeletedAndTrailingBlanksTrimmed)
{
    PorteeQuatreQuatre f;
    AjouteElements(f.portee, {{60, kRonde, 0}, {-2, kNoire, 0}, {-2, kNoire, 0}, {-2, kBlanche, 0}});
    EXPECT_EQ(TraiteElementsModifies(f.portee), -1);
    EXPECT_EQ(Vue(f.portee), (std::vector<VueElement>{{60, kRonde, false}, {-2, kNoire, false}}));

    MarqueElementModifie(f.portee, 0);
    EXPECT_EQ(TraiteElementsModifies(f.portee), 0);
    EXPECT_EQ((*f.portee)->nbElements, 0);

    // A blank is not marked while the keep-bars mode is on.
    AjouteElements(f.portee, {{-2, kRonde, 0}});
    SetModeGardeMesures(true);
    MarqueElementModifie(f.portee, 0);
    EXPECT_EQ(((EltPortee *)*(*f.portee)->elements)[0].drapeaux2 & 2, 0);
}

TEST(Elements, ChordSortOrdersByDurationThenPitch)
{
    PorteeQuatreQuatre f;
    AjouteElements(f.portee, {{60, kNoire, kDrapeauAccord}, {72, kBlanche, kDrapeauAccord}, {64, kNoire, kDrapeauAccord},
                              {67, kBlanche, 0}});
    EXPECT_EQ(TrieAccord(f.portee, 0, false), 3);
    EXPECT_EQ(Vue(f.portee), (std::vector<VueElement>{{72, kBlanche, true}, {67, kBlanche, true}, {64, kNoire, true},
                                                       {60, kNoire, false}}));
    EXPECT_EQ(GetDebutAccord(f.portee, 3), 0);
    EXPECT_EQ(GetDebutAccord(f.portee, 0), 0);
}

TEST(Elements, ChordRefusesA65thDuration)
{
    PorteeQuatreQuatre f(40);
    std::vector<ElementTest> accord;
    for (uint32_t k = 0; k < 64; k++)
        accord.push_back({60, kRonde * 16 - k * 10, static_cast<uint8_t>(k < 63 ? (int)kDrapeauAccord : 0)});
    AjouteElements(f.portee, accord);
    EltPortee autre = Note(61, 5);
    EXPECT_EQ(AjouteElementAccord(f.portee, &autre, 0, false, false), -1);
    EltPortee meme = Note(61, kRonde * 16);
    EXPECT_GE(AjouteElementAccord(f.portee, &meme, 0, false, false), 0);
}

TEST(Elements, SplitAtTheBarLine)
{
    PorteeQuatreQuatre f;
    AjouteElements(f.portee, {{-2, 3 * kNoire, 0}, {60, kRonde, 0}, {-2, 5 * kNoire, 0}});
    int16_t slot = GetOuCreeAttributsElement(f.portee, 1);
    ASSERT_GE(slot, 0);
    int32_t limite = 1000000;
    CoupeElementsMesurePortee(f.partition, f.portee, 1);
    EXPECT_EQ(Vue(f.portee), (std::vector<VueElement>{{-2, 3 * kNoire, false}, {60, kNoire, false},
                                                       {60, 3 * kNoire, false}, {-2, 5 * kNoire, false}}));
    // The part before the line keeps the attachment.
    const EltPortee *e = (const EltPortee *)*(*f.portee)->elements;
    EXPECT_EQ(e[1].attributs, (uint16_t)slot);
    EXPECT_EQ(e[2].attributs, kPasDAttribut);
    EXPECT_EQ(CoupeElementBarre(f.portee, 1, &limite), 0); // nothing crosses the line now
}

TEST(Elements, SplitChordsAndRestsAtTheBarLine)
{
    struct Cas {
        std::vector<ElementTest> avant;
        std::vector<VueElement> apres;
    } cas[] = {
        // Every member of a chord across the line is split, and the chord
        // stays one on each side.
        {{{-2, 3 * kNoire, 0}, {64, kRonde, 1}, {60, kRonde, 0}, {-2, 5 * kNoire, 0}},
         {{-2, 3 * kNoire, false}, {64, kNoire, true}, {60, kNoire, false}, {64, 3 * kNoire, true},
          {60, 3 * kNoire, false}, {-2, 5 * kNoire, false}}},
        // A rest is split into two rests.
        {{{-2, 3 * kNoire, 0}, {-1, kRonde, 0}, {-2, 5 * kNoire, 0}},
         {{-2, 3 * kNoire, false}, {-1, kNoire, false}, {-1, 3 * kNoire, false}, {-2, 5 * kNoire, false}}},
    };
    for (const Cas &c : cas) {
        PorteeQuatreQuatre f;
        AjouteElements(f.portee, c.avant);
        SetModeGardeMesures(true);
        CoupeElementsMesurePortee(f.partition, f.portee, 1);
        EXPECT_EQ(Vue(f.portee), c.apres);
        EXPECT_TRUE(GetModeGardeMesures()); // restored after the split
    }
    // Drum staves keep their elements whole until their grid can split them.
    PorteeQuatreQuatre f;
    (*f.portee)->type = kPorteeBatterie;
    AjouteElements(f.portee, {{-2, 3 * kNoire, 0}, {36, kRonde, 0}, {-2, 5 * kNoire, 0}});
    std::vector<VueElement> avant = Vue(f.portee);
    CoupeElementsMesurePortee(f.partition, f.portee, 1);
    EXPECT_EQ(Vue(f.portee), avant);
}

TEST(Elements, SplitByLimitStopsWhereTheNotatedValuesReachIt)
{
    // A whole note an eighth into a 4/4 bar: seven eighths fill it to the
    // bar line, as a dotted half then an eighth. The run stops at the value
    // whose end reaches the limit (40 units per quarter note).
    const uint32_t kCroche = kNoire / 2;
    struct Cas {
        int32_t decalageLimite;
        uint32_t premiere;
    } cas[] = {{100, 3 * kNoire}, {130, 7 * kCroche}, {1000, 7 * kCroche}};
    for (const Cas &c : cas) {
        PorteeQuatreQuatre f;
        AjouteElements(f.portee, {{-1, kCroche, 0}, {60, kRonde, 0}, {-2, 7 * kCroche, 0}});
        int32_t limite = GetPositionTemps(f.partition, kCroche) + c.decalageLimite;
        ASSERT_EQ(CoupeElementBarre(f.portee, 1, &limite), 1);
        EXPECT_EQ(Vue(f.portee), (std::vector<VueElement>{{-1, kCroche, false}, {60, c.premiere, false},
                                                           {60, kRonde - c.premiere, false},
                                                           {-2, 7 * kCroche, false}}))
            << c.decalageLimite;
        // The first part's length is its secondary duration, so splitting
        // it again by that duration does nothing.
        EXPECT_EQ(+((const EltPortee *)*(*f.portee)->elements)[1].dureeSecondaire, c.premiere);
        EXPECT_EQ(CoupeElementBarre(f.portee, 1, nullptr), 0);
    }
}

TEST(Elements, NormalisedRestsSplitAtBarLinesAndTrailingOnesGo)
{
    PorteeQuatreQuatre f;
    AjouteElements(f.portee, {{60, kRonde, 0}, {-1, 2 * kRonde, 0}});
    ASSERT_EQ(NormaliseSilencesPortee(f.portee, 1, kRonde), 1);
    EXPECT_EQ(Vue(f.portee), (std::vector<VueElement>{{60, kRonde, false}}));
}

// Random edits against the simple model: every start is the running sum of
// the durations of the elements before it that advance time, and the staff
// ends on a bar line.
TEST(Elements, RandomEditsKeepCachedTimesAndFullBars)
{
    for (int graine = 1; graine <= 6; graine++) {
        bool garde = graine % 2 == 0;
        SCOPED_TRACE(garde ? "keep-bars mode" : "free mode");
        SCOPED_TRACE(graine);
        PorteeQuatreQuatre f(64);
        SetModeGardeMesures(garde);
        std::mt19937 hasard(graine);
        const uint32_t durees[] = {10080, 20160, 40320, 60480, 80640, 161280};
        for (int etape = 0; etape < 800; etape++) {
            int32_t n = (*f.portee)->nbElements;
            std::vector<VueElement> avant = Vue(f.portee);
            std::ostringstream operation;
            if (n > 0 && hasard() % 3 == 0) {
                int32_t i = (int32_t)(hasard() % n);
                operation << "delete " << i;
                SupprimeElementTemps(f.portee, i);
            } else {
                uint32_t d = durees[hasard() % 6];
                int8_t hauteur = hasard() % 5 == 0 ? -1 : (int8_t)(48 + hasard() % 24);
                EltPortee e = Note(hauteur, d);
                uint32_t t = (hasard() % (16 * 8)) * 10080;
                bool remplace = hasard() % 2;
                operation << "insert " << (int)hauteur << " of " << d << " at " << t << (remplace ? " replacing" : "");
                InsereElementAuTemps(f.portee, &e, t, false, remplace, false);
            }
            SCOPED_TRACE(operation.str());
            SCOPED_TRACE(testing::PrintToString(avant));
            uint32_t somme = 0;
            n = (*f.portee)->nbElements;
            for (int32_t k = 0; k < n; k++) {
                ASSERT_EQ(GetTempsElement(f.portee, k), somme) << "step " << etape << " element " << k;
                const EltPortee &e = ((EltPortee *)*(*f.portee)->elements)[k];
                ASSERT_GT(+e.duree, 0u) << "step " << etape;
                if (!(e.drapeaux & kDrapeauAccord))
                    somme += e.duree;
            }
            if (n > 0) {
                ASSERT_EQ(somme % kRonde, 0u) << "step " << etape << " ends inside a bar";
                ASSERT_FALSE(((EltPortee *)*(*f.portee)->elements)[n - 1].drapeaux & kDrapeauAccord);
            }
        }
    }
}

TEST(Elements, RestMerging)
{
    {
        SCOPED_TRACE("held note: the overlap rest absorbs the rests after it");
        PorteeQuatreQuatre f;
        AjouteElements(f.portee, {{60, kBlanche, kDrapeauAccord}, {-1, kNoire, 0}, {-1, kNoire, 0}, {62, kBlanche, 0}});
        EXPECT_EQ(FusionneSilencesAccords(f.portee, 0, 4), 2);
        EXPECT_EQ(Vue(f.portee), (std::vector<VueElement>{{60, kBlanche, false}, {62, kBlanche, false}}));
    }
    {
        SCOPED_TRACE("blanks become rests, neighbours merge, trailing rests go");
        PorteeQuatreQuatre f;
        AjouteElements(f.portee, {{60, kNoire, 0}, {-2, kNoire, 0}, {-1, kNoire, 0}, {64, kNoire, 0}, {-1, kRonde, 0}});
        EXPECT_EQ(FusionneSilencesPortee(f.portee), 1);
        EXPECT_EQ(Vue(f.portee), (std::vector<VueElement>{{60, kNoire, false}, {-1, kBlanche, false}, {64, kNoire, false}}));
    }
}

namespace {

// A document over a score of 4/4 bars with staves whose lines span 100..140
// in the window at the document's resolution (a line spacing of 10, a half
// line-space of 5 units).
struct DocumentClic {
    SDoc *doc;
    PartitionHdl partition;
    explicit DocumentClic(int16_t nbMesures = 4, int16_t nbPortees = 1)
    {
        doc = AlloueDocument();
        partition = NouvellePartition(doc);
        AjouteMesuresTableCourante(partition, nbMesures);
        (*partition)->nbMesures = nbMesures;
        for (int16_t i = 0; i < nbPortees; i++) {
            PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
            (*portee)->rectPortee = LongRect{0, 100000, 100, 140};
            (*portee)->bornes.top = 100;
            (*portee)->ligneBase = (int16_t)EchelleResolutionInverse(40);
            (*portee)->taillePortee = (uint16_t)(10 * 864 / GetResolution());
            (*portee)->procs.InitMetriques(portee);
        }
    }
    PorteeHdl Portee(int16_t i) const { return (*partition)->portees[i]; }
    int32_t XFenetre(uint32_t t) const { return PositionVersXFenetre(doc, GetPositionTemps(partition, t)); }
    ~DocumentClic()
    {
        DetachePartitionDocument(doc, partition);
        DisposePtrMem((Ptr)doc);
    }
};

} // namespace

TEST(Elements, ClickEntryTakesPitchAndTimeFromThePoint)
{
    DocumentClic d;
    Tonalite sol;
    InitTonalite(1, 1, &sol);
    EcritMesurePortee(d.Portee(0), 0, &sol, nullptr, 2, 0, kPasDAttributs);
    AjouteElements(d.Portee(0), {{60, kNoire, 0}, {62, kNoire, 0}, {-2, kBlanche, 0}});
    // G clef: the bottom line is E4; one half line-space (5 pixels) up is
    // F, sharp in G major (a height reads as the nearest line or space:
    // two pixels above the line is the line, three the space); four up is
    // B; twelve up, above the staff, C6.
    struct Cas {
        int32_t v;
        int8_t hauteur;
    } cas[] = {{140, 64}, {138, 64}, {137, 66}, {135, 66}, {120, 71}, {80, 84}};
    for (const Cas &c : cas) {
        EltPortee e = Note(0, kNoire);
        ASSERT_EQ(InsereNoteAuClic(d.doc, d.Portee(0), d.XFenetre(2 * kNoire), c.v, &e, true, true), 2) << c.v;
        EXPECT_EQ(((const EltPortee *)*(*d.Portee(0))->elements)[2].hauteur, c.hauteur) << c.v;
        SupprimeElementAvecAnnulation(d.Portee(0), 2, false, false);
    }
    EltPortee e = Note(0, kNoire);
    EXPECT_EQ(InsereNoteAuClic(d.doc, d.Portee(0), d.XFenetre(0), -5000, &e, true, true), -1);
    EXPECT_EQ(InsereNoteAuClic(d.doc, d.Portee(0), -100, 120, &e, true, true), -1); // left of the score
    EXPECT_EQ(d.doc->modifie, 1);
}

TEST(Elements, ClickEntryRefusesNotesEndingPastTheLastBar)
{
    DocumentClic d(7999);
    EltPortee e = Note(60, kNoire);
    // A quarter on the last beat of bar 7998 ends in it; one in the
    // following bar is refused.
    EXPECT_EQ(InsereNoteAuClic(d.doc, d.Portee(0), d.XFenetre(GetDebutMesure(d.partition, 7998) + 3 * kNoire), 0,
                               &e, false, true),
              7998);
    int32_t n = (*d.Portee(0))->nbElements;
    EXPECT_EQ(InsereNoteAuClic(d.doc, d.Portee(0), d.XFenetre(GetDebutMesure(d.partition, 7999)), 0, &e, false,
                               true),
              -1);
    EXPECT_EQ((*d.Portee(0))->nbElements, n);
}

TEST(Elements, ClickEntryJoinsANoteStillSoundingOnTheGroup)
{
    // Staff 1 holds a quarter then a dotted half; a click inside the second
    // beat of staff 0 goes with the dotted half's start. Outside a group it
    // lands at the start of the blank the click falls in.
    for (bool groupe : {true, false}) {
        DocumentClic d(2, 2);
        AjouteElements(d.Portee(1), {{67, kNoire, 0}, {69, 3 * kNoire, 0}, {-2, kRonde, 0}});
        AjouteElements(d.Portee(0), {{-2, kRonde, 0}, {-2, kRonde, 0}});
        if (groupe) {
            ASSERT_EQ(NouveauGroupe(d.partition, kGroupeAccolade, kLiaisonParPortee, 0, 1, 0), 0);
        }
        EltPortee e = Note(60, kNoire);
        int32_t r = InsereNoteAuClic(d.doc, d.Portee(0), d.XFenetre(kNoire + kNoire / 2), 0, &e, false, true);
        if (groupe) {
            EXPECT_EQ(r, 1);
            // The trailing full-bar blank goes as the staff is tidied.
            EXPECT_EQ(Vue(d.Portee(0)), (std::vector<VueElement>{{-1, kNoire, false}, {60, kNoire, false},
                                                                  {-2, 2 * kNoire, false}}));
        } else {
            EXPECT_EQ(r, 0);
            EXPECT_EQ(Vue(d.Portee(0)), (std::vector<VueElement>{{60, kNoire, false}, {-2, 3 * kNoire, false}}));
        }
    }
}

}  // namespace brepobj_test
