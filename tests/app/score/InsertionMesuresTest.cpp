// Bar insertion and removal, the anchor-preservation bracket, the limits of
// an insertion, and time-signature changes over runs of bars.
#include "BreDiagramme.h"
#include "Annulation.h"
#include "MesuresTestSupport.h"
#include "ArithmetiqueMesures.h"
#include "BreAlertes.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreOrdreJeu.h"
#include "BreOrdreUtilisateur.h"
#include "ElementsTestSupport.h"
#include "InsertionMesures.h"
#include "MesuresPortee.h"
#include "SCONTENU.h"
#include "VueDocumentTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace insertion_mesures_test {

namespace {

std::vector<int> Affichees(PartitionHdl p)
{
    std::vector<int> v;
    for (int i = 0; i < (*p)->nbTablesMesures; i++)
        v.push_back(Bar(p, i).afficheSignature);
    return v;
}

RecSignature Sig(int16_t n, int16_t d)
{
    RecSignature r;
    FabriqueSignature(n, d, &r);
    return r;
}

using P = std::pair<int, int>;

} // namespace

TEST(InsertionMesures, BarsOfANewSignatureShowItOnceAndTheOldOneComesBack)
{
    PorteeQuatreQuatre f(4);
    SetAfficheSignatureMesure(f.partition, 0, 1);
    const RecSignature trois = Sig(3, 4);
    ASSERT_EQ(InsereMesures(f.partition, 0, 2, true, &trois, false, false, 0, true), 1);
    EXPECT_EQ((*f.partition)->nbMesures, 6);
    EXPECT_EQ(Signatures(f.partition), (std::vector<P>{{3, 4}, {3, 4}, {4, 4}, {4, 4}, {4, 4}, {4, 4}}));
    EXPECT_EQ(Affichees(f.partition), (std::vector<int>{1, 0, 1, 0, 0, 0}));
    EXPECT_EQ(GetDebutMesure(f.partition, 2), 2u * 120960u);
    EXPECT_EQ(GetDebutMesure(f.partition, 3), 2u * 120960u + 161280u);
}

TEST(InsertionMesures, EmptyBarsGoIntoEveryStaffAndRecordsMove)
{
    PorteeQuatreQuatre f(4);
    AjouteElements(f.portee, {{60, 161280, 0}, {62, 161280, 0}, {64, 161280, 0}, {65, 161280, 0}});
    Tonalite re = {};
    InitTonalite(2, 1, &re);
    SetTonaliteMesurePortee(f.partition, f.portee, 2, &re, nullptr, 0, kStyleTonalite, 0, -1);

    ASSERT_EQ(InsereMesures(f.partition, 1, 2, false, nullptr, true, true, kInsereTout, true), 1);
    EXPECT_EQ((*f.partition)->nbMesures, 6);
    EXPECT_EQ(Vue(f.portee), (std::vector<VueElement>{{60, 161280, false},
                                                      {-2, 161280, false},
                                                      {-2, 161280, false},
                                                      {62, 161280, false},
                                                      {64, 161280, false},
                                                      {65, 161280, false}}));
    EXPECT_EQ(ChercheMesurePortee(f.portee, 4), 1); // the record of bar 2, now bar 4

    // Per-staff records stay when the mask leaves them out; past the end
    // the bars are appended.
    ASSERT_EQ(InsereMesures(f.partition, 100, 1, false, nullptr, true, true, kInsereElements, true), 1);
    EXPECT_EQ((*f.partition)->nbMesures, 7);
    EXPECT_EQ(ChercheMesurePortee(f.portee, 4), 1);
}

TEST(InsertionMesures, AnInsertionPastTheLastTickIsRefusedWhole)
{
    // n x numerator x 161280 / denominator wraps in 32 bits for these: the
    // insertion must be refused, not made with a wrapped length.
    struct Cas {
        int16_t n, num, den;
    };
    for (const Cas c : {Cas{2000, 32, 1}, Cas{30000, 128, 1}, Cas{1, 32000, 1}, Cas{7000, 127, 2}}) {
        SCOPED_TRACE(std::to_string(c.n) + " of " + std::to_string(c.num) + "/" + std::to_string(c.den));
        PorteeQuatreQuatre f(4);
        AjouteElements(f.portee, {{60, 161280, 0}});
        const std::vector<P> avant = Signatures(f.partition);
        const RecSignature r = Sig(c.num, c.den);
        EXPECT_EQ(InsereMesures(f.partition, 1, c.n, true, &r, true, true, kInsereTout, true), 0);
        EXPECT_EQ((*f.partition)->nbMesures, 4);
        EXPECT_EQ(Signatures(f.partition), avant);
        EXPECT_EQ((*f.portee)->nbElements, 1);
        EXPECT_EQ(GetImbricationAncragesDiagrammes(), 0); // no bracket left open
    }
    // The longest bar the tables hold is still accepted.
    PorteeQuatreQuatre f(4);
    const RecSignature longue = Sig(128, 1);
    EXPECT_EQ(InsereMesures(f.partition, 4, 3, true, &longue, true, true, kInsereTout, true), 1);
    EXPECT_EQ((*f.partition)->nbMesures, 7);
    EXPECT_EQ(GetDebutMesure(f.partition, 7) - GetDebutMesure(f.partition, 4), 3u * 128u * 161280u);
}

TEST(InsertionMesures, ContentPastTheLastBarIsCutBackWithAWarning)
{
    PorteeQuatreQuatre f(7990);
    AjouteElements(f.portee, {{60, 7990u * 161280u, 0}}); // one note over every bar
    const RecSignature r = Sig(4, 4);
    RemetAZeroRapportsErreurs();
    ASSERT_EQ(InsereMesures(f.partition, 0, 20, true, &r, true, true, kInsereTout, true), 1);
    // The music now needs 8010 bars: 11 of the new ones at the start are
    // removed again, 9 kept, so the note starts at bar 9.
    ASSERT_GE((*f.portee)->nbElements, 1);
    int32_t note = 0;
    while (note < (*f.portee)->nbElements && ((EltPortee *)*(*f.portee)->elements)[note].hauteur == -2)
        note++;
    ASSERT_LT(note, (*f.portee)->nbElements);
    EXPECT_EQ(GetTempsElement(f.portee, note), GetDebutMesure(f.partition, 9));
    EXPECT_EQ((*f.partition)->nbMesures, 7999);
    EXPECT_EQ((*f.partition)->nbTablesMesures, 7999);
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    const std::string texte = GetDernierRapportErreur();
    EXPECT_NE(texte.find("7999"), std::string::npos) << texte;
    EXPECT_NE(texte.find(" 9 "), std::string::npos) << texte;
}

TEST(InsertionMesures, WarningFormatFromTheKitIsCheckedBeforeUse)
{
    char texte[200];
    FormateAvertissementExces(texte, sizeof texte, 3);
    const std::string s = texte;
    EXPECT_NE(s.find("7999"), std::string::npos) << s;
    EXPECT_NE(s.find("3"), std::string::npos) << s;
}

TEST(InsertionMesures, RemovalKeepsOneBar)
{
    PorteeQuatreQuatre f(5);
    SupprimeMesuresPartitionEtVues(f.partition, 0, 5);
    EXPECT_EQ((*f.partition)->nbMesures, 1);
    EXPECT_EQ((*f.partition)->nbTablesMesures, 1);

    PorteeQuatreQuatre g(6);
    SupprimeMesuresPartitionEtVues(g.partition, 4, 10); // cut to the bars that exist
    EXPECT_EQ((*g.partition)->nbMesures, 4);
    EXPECT_EQ((*g.partition)->nbTablesMesures, 4);
}

TEST(InsertionMesures, OnlyTheOutermostBracketSavesAndRestores)
{
    PorteeQuatreQuatre f(2);
    RemetAZeroRapportsErreurs();
    PreserveObjetsPartitionAvantChangement(f.partition);
    PreserveObjetsPartitionAvantChangement(f.partition);
    EXPECT_EQ(GetImbricationAncragesDiagrammes(), 1);
    RestaureObjetsPartitionApresChangement(f.partition);
    EXPECT_EQ(GetImbricationAncragesDiagrammes(), 1);
    RestaureObjetsPartitionApresChangement(f.partition);
    EXPECT_EQ(GetImbricationAncragesDiagrammes(), 0);
    EXPECT_EQ(GetNbRapportsErreurs(), 0);

    // An unmatched restore is reported and changes nothing.
    RestaureObjetsPartitionApresChangement(f.partition);
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("no save"), std::string::npos);

    // Switched off (while a document is read) the bracket does nothing.
    SetPreservationObjets(0);
    PreserveObjetsPartitionAvantChangement(f.partition);
    RestaureObjetsPartitionApresChangement(f.partition);
    EXPECT_EQ(GetImbricationAncragesDiagrammes(), 0);
    SetPreservationObjets(1);
}

TEST(InsertionMesures, SignatureChangeStopsAtTheNextShownSignature)
{
    PorteeQuatreQuatre f(12);
    ChangeSignatureMesureNumDen(f.partition, 8, 3, 4);
    ChangeSignatureMesureNumDen(f.partition, 2, 6, 8);
    std::vector<P> attendu(12, {4, 4});
    for (int i = 2; i < 8; i++)
        attendu[i] = {6, 8};
    for (int i = 8; i < 12; i++)
        attendu[i] = {3, 4};
    EXPECT_EQ(Signatures(f.partition), attendu);
    EXPECT_EQ(Bar(f.partition, 2).afficheSignature, 1);
    EXPECT_EQ(GetDebutMesure(f.partition, 8), 2u * 161280u + 6u * 120960u);

    // Past the table, bars are appended up to it.
    PorteeQuatreQuatre g(10);
    ChangeSignatureMesureNumDen(g.partition, 20, 3, 4);
    EXPECT_EQ((*g.partition)->nbMesures, 21);
    EXPECT_EQ((*g.partition)->nbTablesMesures, 21);
    EXPECT_EQ(Signatures(g.partition)[20], (P{3, 4}));
    EXPECT_EQ(Signatures(g.partition)[19], (P{4, 4}));
}

// Bar starts are summed again from the first bar whose length changed:
// two changes before a reading, the later bar first, and bars added at the
// end, each give every later bar its start.
TEST(InsertionMesures, BarStartsFollowEveryLengthChangedBeforeThem)
{
    PorteeQuatreQuatre f(40);
    const uint32_t W = 161280, T = 120960, D = 80640;
    EXPECT_EQ(GetDebutMesure(f.partition, 39), 39 * W);
    const RecSignature trois = Sig(3, 4), deux = Sig(2, 4);
    ChangeSignatureMesure(f.partition, 30, &trois, 1, 0);
    ChangeSignatureMesure(f.partition, 10, &deux, 1, 0);
    EXPECT_EQ(GetDebutMesure(f.partition, 11), 10 * W + D);
    EXPECT_EQ(GetDebutMesure(f.partition, 30), 10 * W + 20 * D) << "the 2/4 runs up to the 3/4";
    EXPECT_EQ(GetDebutMesure(f.partition, 31), 10 * W + 20 * D + T);
    EXPECT_EQ(GetDebutMesure(f.partition, 39), 10 * W + 20 * D + 9 * T);
    AjouteMesuresTable(f.partition, 5);
    EXPECT_EQ(GetDebutMesure(f.partition, 44), 10 * W + 20 * D + 14 * T);
    // A length set in the table by hand, with every start marked stale.
    EltMesure *t = (EltMesure *)*(*f.partition)->tablesMesures[0];
    InitSignatureMesure(&t[2].signature, 2, 4);
    MarqueMiseAJourPartition(f.partition, kMajDebutsMesures);
    EXPECT_EQ(GetDebutMesure(f.partition, 44), 9 * W + 21 * D + 14 * T);
}

TEST(InsertionMesures, NewSignaturesGroupTheirBeats)
{
    struct Cas {
        int16_t num, den;
        uint16_t bits;
        uint8_t c;
    };
    for (const Cas c : {Cas{4, 4, 0x0007, 1}, Cas{6, 8, 0x0004, 0}, Cas{7, 8, 0x003F, 0}}) {
        SCOPED_TRACE(std::to_string(c.num) + "/" + std::to_string(c.den));
        const RecSignature r = Sig(c.num, c.den);
        EXPECT_EQ(r.bloc.groupement[0], c.bits);
        EXPECT_EQ(r.bloc.signatureC, c.c);
        EXPECT_EQ(r.bloc.numerateurAffiche, c.num);
        EXPECT_EQ(r.bloc.denominateurAffiche, c.den);
        EXPECT_EQ(r.bloc.affichage[0], 0);
        EXPECT_EQ(r.bloc.affichage[1], 1);
    }
}

TEST(InsertionMesures, TheSelectedSpanAndTheDocumentBarRangeMoveWithTheirBars)
{
    struct Cas {
        int32_t debut, fin, debutApres, finApres;
        int16_t premiere, derniere, premiereApres, derniereApres;
    };
    const int32_t m = 161280;
    for (const Cas &c : {Cas{2 * m, 4 * m, 4 * m, 6 * m, 3, 4, 5, 6},         // after the bar: all of it moves
                         Cas{m / 2, 2 * m, m / 2, 4 * m, 1, 9999, 1, 9999},    // across it: its end moves
                         Cas{0, m, 0, m, 1, 1, 1, 3}}) {                       // up to its start: the span stays, a range ending there grows
        SCOPED_TRACE(c.debut);
        SDoc *doc = AlloueDocument();
        PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 4, 1);
        int16_t a = 0, b = 0;
        GetBornesMesuresDocument(doc, &a, &b);
        EXPECT_EQ(a, 1);
        EXPECT_EQ(b, 9999) << "a new document's range runs to the end";
        SetBornesMesuresDocument(doc, c.premiere, c.derniere);
        (*partition)->selection = {c.debut, c.fin, 0, 0};
        ASSERT_EQ(InsereMesures(partition, 1, 2, false, nullptr, true, true, kInsereTout, true), 1);
        EXPECT_EQ((*partition)->selection.left, c.debutApres);
        EXPECT_EQ((*partition)->selection.right, c.finApres);
        GetBornesMesuresDocument(doc, &a, &b);
        EXPECT_EQ(a, c.premiereApres);
        EXPECT_EQ(b, c.derniereApres);
        EffaceUnitsDocument(doc);
        DetachePartitionDocument(doc, partition);
        DisposePtrMem((Ptr)doc);
    }
}

// A user-given play order follows inserted bars only when the insertion
// shifts the play order (mask 0x200, or any insertion with a signature).
TEST(InsertionMesures, AUserPlayOrderFollowsTheInsertedBarsWhenAsked)
{
    SDoc *doc = AlloueDocument();
    InitDonneesDocumentNatif(doc);
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 4, 1);
    doc->partitionCourante = partition;
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
    auto ordre = [&]() {
        std::vector<int32_t> m;
        for (int32_t k = 0; k < (*partition)->nbOrdreJeu; k++)
            m.push_back(((const EntreeOrdreJeu *)*(*partition)->ordreJeu)[k].mesure);
        return m;
    };
    const std::string texte = "3-4,1";
    ASSERT_TRUE(ParseSequenceMesures(partition, texte.data(), (int32_t)texte.size(), nullptr));
    (*partition)->ordreJeuPresent = 1;
    ASSERT_EQ(ordre(), (std::vector<int32_t>{2, 3, 0}));

    ASSERT_EQ(InsereMesures(partition, 2, 1, false, nullptr, true, true, kInsereElements, true), 1);
    EXPECT_EQ(ordre(), (std::vector<int32_t>{2, 3, 0})) << "left alone without the play-order bit";

    // Bar 1 is played by no entry: the new bar 2 is played where bar 2 was,
    // and what followed it moves one bar later.
    ASSERT_EQ(InsereMesures(partition, 2, 1, false, nullptr, true, true, kInsereTout, true), 1);
    EXPECT_EQ(ordre(), (std::vector<int32_t>{2, 3, 4, 0}));
    LibereDocumentNatif(doc);
}

}  // namespace insertion_mesures_test
