// Per-bar layout adjustments: lookups and setters over linked staves,
// folding, bar upkeep, clean-up after loading, copies and the file coding
// (golden bytes, truncation, hostile counts).
#include "BREPOBJ.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "DialoguesApplicationTestSupport.h"
#include "FichierNatifTestSupport.h"
#include "MesuresPortee.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "Annulation.h"
#include "BreDocumentNatif.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "TableEvth.h"
#include "DialogueEffaceEvth.h"
#include "BreAncresLignesTexte.h"
#include "BreDocument.h"
#include "TablesMesures.h"
#include "TypesPortees.h"
#include "VuePageTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

namespace {

typedef std::tuple<int32_t, int16_t, int32_t> Rec; // code, bar, value

// A score of `mesures` bars without document and `nbPortees` staves.
PartitionHdl Partition(int16_t mesures, int16_t nbPortees)
{
    PartitionHdl partition = NouvellePartition(nullptr);
    for (int16_t i = 0; i < nbPortees; i++)
        NouvellePortee(partition, kPorteeStandard);
    (*partition)->nbMesures = mesures;
    return partition;
}

PorteeHdl PorteeN(PartitionHdl partition, int16_t i) { return (*partition)->portees[i]; }

void Remplit(PorteeHdl portee, const std::vector<Rec> &recs)
{
    SupprimeTableEvth(portee);
    if (recs.empty())
        return;
    Handle t = NewHandleMem(0, TELO_FOURCC('e', 'v', 't', 'h'));
    for (const Rec &r : recs) {
        const EltEvth e = {std::get<0>(r), std::get<1>(r), std::get<2>(r)};
        PtrAndHandMem(&e, t, sizeof e);
    }
    (*portee)->tableEvth = t;
}

std::vector<Rec> Contenu(Handle t)
{
    std::vector<Rec> v;
    const int32_t n = t ? (int32_t)(GetTailleHandle(t) / 10) : 0;
    for (int32_t i = 0; i < n; i++) {
        const EltEvth e = ((const EltEvth *)*t)[i];
        v.emplace_back((int32_t)e.code, (int16_t)e.mesure, (int32_t)e.valeur);
    }
    return v;
}

std::vector<Rec> Trie(std::vector<Rec> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

TEST(TableEvth, LookupTakesTheFirstMatchInTableOrderWithinTheRange)
{
    PartitionHdl partition = Partition(10, 1);
    PorteeHdl p = PorteeN(partition, 0);
    EXPECT_EQ(GetValeurEvth(p, 'H', 0, 9), 0); // no table
    Remplit(p, {{'H', 7, 70}, {'B', 2, 5}, {'H', 3, 30}});
    EXPECT_EQ(GetValeurEvth(p, 'H', 0, 9), 70); // not the lower bar 3
    EXPECT_EQ(GetValeurEvth(p, 'H', 0, 6), 30);
    EXPECT_EQ(GetValeurEvth(p, 'H', 4, 6), 0);
    EXPECT_EQ(GetNombreEvth(p), 3);
    DisposePartition(partition);
}

// A layout reads the records through an index by code and bar: it answers
// as the plain reading does (the first match in table order, not the lowest
// bar), and a record changed while it lives is read as changed.
TEST(TableEvth, IndexedLookupAnswersAsThePlainReadingAndFollowsChanges)
{
    PartitionHdl partition = Partition(20, 2);
    PorteeHdl p = PorteeN(partition, 0), q = PorteeN(partition, 1);
    Remplit(p, {{'H', 7, 70}, {'B', 2, 5}, {'H', 3, 30}, {'H', 7, 71}, {'G', 0, -4}, {'H', 12, 120}});
    Remplit(q, {{'H', 5, 50}});
    const struct {
        PorteeHdl portee;
        int32_t code;
        int16_t premiere, derniere;
    } cas[] = {{p, 'H', 0, 19}, {p, 'H', 0, 6}, {p, 'H', 4, 6}, {p, 'H', 7, 7}, {p, 'H', 8, 19}, {p, 'H', 13, 19},
               {p, 'B', 0, 1},  {p, 'B', 2, 2}, {p, 'G', 0, 0}, {p, 'D', 0, 19}, {p, 'H', 9, 3}, {q, 'H', 0, 19},
               {q, 'H', 6, 9}};
    std::vector<int32_t> plain;
    for (const auto &c : cas)
        plain.push_back(GetValeurEvth(c.portee, c.code, c.premiere, c.derniere));
    EXPECT_EQ(plain[0], 70);
    EXPECT_EQ(plain[3], 70); // the first of two records of one bar
    {
        IndexEvthPartition index(partition);
        for (size_t k = 0; k < std::size(cas); k++)
            EXPECT_EQ(GetValeurEvth(cas[k].portee, cas[k].code, cas[k].premiere, cas[k].derniere), plain[k]) << k;
        ASSERT_TRUE(SetValeurEvth(p, 'H', 3, 3, 33)); // in place: the table keeps its size
        EXPECT_EQ(GetValeurEvth(p, 'H', 0, 6), 33);
        ASSERT_TRUE(SetValeurEvth(q, 'H', 8, 8, 80));
        EXPECT_EQ(GetValeurEvth(q, 'H', 6, 9), 80);
        Remplit(q, {{'H', 9, 90}});
        EXPECT_EQ(GetValeurEvth(q, 'H', 6, 9), 90);
    }
    EXPECT_EQ(GetValeurEvth(p, 'H', 0, 6), 33);
    DisposePartition(partition);
}

// A batch of setters (an imported page layout sets system after system)
// leaves every table as the same setters one by one do: overlapping ranges,
// a record set in place, records of other codes before, linked staves, a
// table changed meanwhile by another routine and one replaced outright.
TEST(TableEvth, BatchedSettersLeaveTheTablesAsSettersOneByOne)
{
    auto joue = [](bool lot) {
        PartitionHdl partition = Partition(40, 3);
        (*PorteeN(partition, 0))->lienGroupe = 1;
        PorteeHdl p = PorteeN(partition, 0), r = PorteeN(partition, 2);
        Remplit(p, {{'B', 3, 1}, {'H', 5, 50}, {'H', 5, 51}, {'G', 0, -4}});
        std::vector<std::vector<Rec>> tables;
        {
            std::unique_ptr<LotEcrituresEvth> l(lot ? new LotEcrituresEvth : nullptr);
            for (int16_t s = 0; s < 8; s++) {
                EXPECT_TRUE(SetValeurEvth(p, 'H', (int16_t)(s * 4), (int16_t)(s * 4 + 5), 10 + s));
                EXPECT_TRUE(SetValeurEvth(p, 'B', (int16_t)(s * 4), (int16_t)(s * 4 + 3), 20 + s));
                EXPECT_TRUE(SetValeurEvth(r, 'A', (int16_t)(s * 5), (int16_t)(s * 5 + 4), 30 + s));
                if (s == 3)
                    NormaliseValeursEvth(r, 'A'); // every bar gets a record, values change
                if (s == 5)
                    Remplit(r, {{'A', 2, 7}});
            }
            EXPECT_TRUE(SetValeurEvth(p, 'H', 9, 2, 99)); // an empty range
        }
        for (int16_t k = 0; k < 3; k++)
            tables.push_back(Contenu((*PorteeN(partition, k))->tableEvth));
        DisposePartition(partition);
        return tables;
    };
    const std::vector<std::vector<Rec>> seuls = joue(false), lot = joue(true);
    ASSERT_EQ(seuls.size(), 3u);
    EXPECT_FALSE(seuls[1].empty()) << "the linked staff was set too";
    for (size_t k = 0; k < seuls.size(); k++)
        EXPECT_EQ(lot[k], seuls[k]) << "staff " << k;
}

TEST(TableEvth, SpacingCodesStayOnTheirStaffOtherCodesReachTheLinkedGroup)
{
    PartitionHdl partition = Partition(4, 3);
    (*PorteeN(partition, 0))->lienGroupe = 1; // staves 0 and 1 linked; 2 alone
    SetValeurEvth(PorteeN(partition, 0), 'A', 1, 2, 9);
    SetValeurEvth(PorteeN(partition, 0), 'H', 1, 2, 4);
    SetValeurEvth(PorteeN(partition, 0), 'H', 2, 2, 6); // replaces, never appends a second (H, 2)
    EXPECT_EQ(Contenu((*PorteeN(partition, 0))->tableEvth),
              (std::vector<Rec>{{'A', 1, 9}, {'A', 2, 9}, {'H', 1, 4}, {'H', 2, 6}}));
    EXPECT_EQ(Contenu((*PorteeN(partition, 1))->tableEvth), (std::vector<Rec>{{'H', 1, 4}, {'H', 2, 6}}));
    EXPECT_EQ((*PorteeN(partition, 2))->tableEvth, nullptr);
    // From the second staff of the group only the staves after it change.
    SetValeurEvth(PorteeN(partition, 1), 'M', 0, 0, 1);
    EXPECT_EQ(GetValeurEvth(PorteeN(partition, 0), 'M', 0, 0), 0);
    EXPECT_TRUE(PartitionPossedeEvth(partition));
    EffaceCodeEvth(partition, 'H');
    SupprimeValeursNullesEvth(partition);
    EXPECT_EQ(Contenu((*PorteeN(partition, 1))->tableEvth), (std::vector<Rec>{{'M', 0, 1}}));
    SupprimeTablesEvth(partition);
    EXPECT_FALSE(PartitionPossedeEvth(partition));
    DisposePartition(partition);
}

TEST(TableEvth, FoldingGivesTheLargestValueToTheStaffAndLeavesTheRest)
{
    PartitionHdl partition = Partition(3, 1);
    PorteeHdl p = PorteeN(partition, 0);
    Remplit(p, {{'H', 0, 5}, {'H', 1, -3}, {'B', 0, 100}});
    EXPECT_EQ(NormaliseValeursEvth(p, 'H'), 5);
    EXPECT_EQ(Trie(Contenu((*p)->tableEvth)), Trie({{'H', 0, 0}, {'H', 1, -8}, {'H', 2, -5}, {'B', 0, 100}}));
    // Largest record 0: nothing changes even with negative records.
    Remplit(p, {{'N', 0, 0}, {'N', 1, -4}});
    EXPECT_EQ(NormaliseValeursEvth(p, 'N'), 0);
    EXPECT_EQ(Contenu((*p)->tableEvth), (std::vector<Rec>{{'N', 0, 0}, {'N', 1, -4}}));
    EXPECT_EQ(NormaliseValeursEvth(p, 'T'), 0);
    DisposePartition(partition);
}

// Bar upkeep: the score's bar count is already the new one when the upkeep
// runs. Staff 0 and 1 are linked, staff 2 has no table.
struct CasMesures {
    const char *nom;
    bool insere;
    int16_t mesures; // bar count after the change
    int16_t premiere, nombre;
    std::vector<Rec> avant, apres0, apres2;
};

class MesuresEvth : public ::testing::TestWithParam<CasMesures> {};

TEST_P(MesuresEvth, TablesFollowInsertedAndDeletedBars)
{
    const CasMesures &c = GetParam();
    PartitionHdl partition = Partition(c.mesures, 3);
    (*PorteeN(partition, 0))->lienGroupe = 1;
    Remplit(PorteeN(partition, 0), c.avant);
    Remplit(PorteeN(partition, 1), c.avant);
    if (c.insere)
        InsereMesuresEvth(partition, c.premiere, c.nombre);
    else
        SupprimeMesuresEvth(partition, c.premiere, c.nombre);
    EXPECT_EQ(Trie(Contenu((*PorteeN(partition, 0))->tableEvth)), Trie(c.apres0));
    EXPECT_EQ(Trie(Contenu((*PorteeN(partition, 1))->tableEvth)), Trie(c.apres0));
    EXPECT_EQ(Trie(Contenu((*PorteeN(partition, 2))->tableEvth)), Trie(c.apres2));
    DisposePartition(partition);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, MesuresEvth,
    ::testing::Values(
        // Two bars before bar 2 of 6: bar 2 moves to 4 and the new bars take
        // the left indent of the bar they push on.
        CasMesures{"InsereAuMilieu", true, 8, 2, 2,
                   {{'G', 2, 7}, {'H', 1, 3}, {'H', 5, 4}},
                   {{'G', 4, 7}, {'H', 1, 3}, {'H', 7, 4}, {'G', 2, 7}, {'G', 3, 7}},
                   {{'G', 2, 0}, {'G', 3, 0}}},
        // Appended bars take the indent of the last old bar.
        CasMesures{"InsereALaFin", true, 6, 4, 2,
                   {{'G', 3, 11}},
                   {{'G', 3, 11}, {'G', 4, 11}, {'G', 5, 11}},
                   {{'G', 4, 0}, {'G', 5, 0}}},
        // At bar 0 of a score that had no bar: nothing to inherit.
        CasMesures{"InsereDansUnePartitionVide", true, 1, 0, 1, {}, {{'G', 0, 0}}, {{'G', 0, 0}}},
        // Bars 1 and 2 go: their records with them, later ones move down;
        // a staff without a table is left alone.
        CasMesures{"SupprimeAuMilieu", false, 4, 1, 2,
                   {{'H', 0, 1}, {'H', 1, 2}, {'H', 2, 3}, {'H', 3, 4}, {'G', 5, 6}},
                   {{'H', 0, 1}, {'H', 1, 4}, {'G', 3, 6}},
                   {}},
        // Bars 0 and 1 go: the left indent of bar 0 stays at the new bar 0.
        CasMesures{"SupprimeLeDebut", false, 3, 0, 2,
                   {{'G', 0, 15}, {'G', 2, 8}, {'H', 3, 1}},
                   {{'G', 0, 15}, {'H', 1, 1}},
                   {{'G', 0, 0}}}),
    [](const ::testing::TestParamInfo<CasMesures> &i) { return std::string(i.param.nom); });

// The page-layout editor's setter on a score of 8 bars, 3 staves, laid out
// as one system: which staves and bars receive the value.
struct CasApplique {
    const char *nom;
    bool parSysteme, toutesPortees;
    int16_t selDebut, selFin; // selected bars, -1 none
    std::vector<std::pair<int16_t, int16_t>> attendu; // per staff: first and last bar set, -1 none
};

class AppliqueEvth : public ::testing::TestWithParam<CasApplique> {};

TEST_P(AppliqueEvth, ValueGoesToTheChosenStavesOverTheChosenBars)
{
    const CasApplique &c = GetParam();
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 8, 3);
    doc->partitionCourante = partition;
    MarqueMiseAJourPartition(partition, kMajDebutsMesures);
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
    // A page wide enough for the eight bars: the layout makes one system.
    doc->natif.papierPerso = 1;
    doc->natif.rectPage = {0, 0, 816, 2000};
    if (c.selDebut >= 0) {
        // A time span over the bars on staves 0 and 1 (161280 ticks a bar).
        (*partition)->selection = LongRect{c.selDebut * 161280, (c.selFin + 1) * 161280, 0, 1};
    }
    AppliqueValeurEvth(partition, PorteeN(partition, 0), 0, 0, 'B', 9, c.parSysteme, c.toutesPortees);
    for (int16_t k = 0; k < 3; k++) {
        std::vector<Rec> attendu;
        for (int16_t b = c.attendu[k].first; b >= 0 && b <= c.attendu[k].second; b++)
            attendu.emplace_back('B', b, 9);
        EXPECT_EQ(Contenu((*PorteeN(partition, k))->tableEvth), attendu) << "staff " << k;
    }
    DetachePartitionDocument(doc, partition);
    DisposePtrMem((Ptr)doc);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, AppliqueEvth,
    ::testing::Values(CasApplique{"PartitionEntiere", false, false, -1, -1, {{0, 7}, {-1, -1}, {-1, -1}}},
                      CasApplique{"ToutesLesPortees", false, true, -1, -1, {{0, 7}, {0, 7}, {0, 7}}},
                      // The selection covers the system: its bars on its staves.
                      CasApplique{"SelectionCouvrantLeSysteme", true, false, 0, 3, {{0, 3}, {0, 3}, {-1, -1}}},
                      // It starts after the system's first bar: the system's bars.
                      CasApplique{"SelectionDansLeSysteme", true, false, 2, 4, {{0, 7}, {0, 7}, {-1, -1}}},
                      // One bar does not cover the system.
                      CasApplique{"UneSeuleMesure", true, false, 0, 0, {{0, 7}, {0, 7}, {-1, -1}}},
                      CasApplique{"SansSelection", true, false, -1, -1, {{0, 7}, {-1, -1}, {-1, -1}}}),
    [](const ::testing::TestParamInfo<CasApplique> &i) { return std::string(i.param.nom); });

// The drags' setter takes the system from a hit record and narrows to the
// selected bars whenever the system's first bar lies in a selection of
// more than one bar, also over the whole score.
class AppliqueEvthSelectionCas : public ::testing::TestWithParam<CasApplique> {};

TEST_P(AppliqueEvthSelectionCas, ValueGoesToTheChosenStavesOverTheChosenBars)
{
    const CasApplique &c = GetParam();
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 8, 3);
    doc->partitionCourante = partition;
    (*partition)->document = doc;
    MarqueMiseAJourPartition(partition, kMajDebutsMesures);
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
    doc->natif.papierPerso = 1;
    doc->natif.rectPage = {0, 0, 816, 2000};
    ASSERT_GE(GetNbPages(partition), 1);
    ResultatObjetPage trouve;
    memset(&trouve, 0, sizeof trouve);
    PageMiseEnPage *page = GetPageMiseEnPage(partition, 0);
    for (int16_t i = 0; i < GetNbElementsPage(page); i++)
        if (GetElementPage(page, i)->genre == kElementSysteme) {
            trouve.element = (uint16_t)i;
            break;
        }
    ASSERT_EQ(GetElementPage(page, (int16_t)trouve.element)->finMesure, 8);
    if (c.selDebut >= 0)
        (*partition)->selection = LongRect{c.selDebut * 161280, (c.selFin + 1) * 161280, 0, 1};
    AppliqueEvthSelection(partition, PorteeN(partition, 0), &trouve, 'B', 9, c.parSysteme, c.toutesPortees);
    for (int16_t k = 0; k < 3; k++) {
        std::vector<Rec> attendu;
        for (int16_t b = c.attendu[k].first; b >= 0 && b <= c.attendu[k].second; b++)
            attendu.emplace_back('B', b, 9);
        EXPECT_EQ(Contenu((*PorteeN(partition, k))->tableEvth), attendu) << "staff " << k;
    }
    LibereMiseEnPage(partition);
    DetachePartitionDocument(doc, partition);
    DisposePtrMem((Ptr)doc);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, AppliqueEvthSelectionCas,
    ::testing::Values(CasApplique{"PartitionEntiere", false, false, -1, -1, {{0, 7}, {-1, -1}, {-1, -1}}},
                      CasApplique{"ToutesLesPortees", true, true, -1, -1, {{0, 7}, {0, 7}, {0, 7}}},
                      CasApplique{"SelectionAuDebutDuSysteme", true, false, 0, 3, {{0, 3}, {0, 3}, {-1, -1}}},
                      CasApplique{"SelectionAuDebutDeLaPartition", false, false, 0, 3, {{0, 3}, {0, 3}, {-1, -1}}},
                      CasApplique{"SelectionApresLeDebut", true, false, 2, 4, {{0, 7}, {0, 7}, {-1, -1}}},
                      CasApplique{"UneSeuleMesure", true, false, 0, 0, {{0, 7}, {0, 7}, {-1, -1}}}),
    [](const ::testing::TestParamInfo<CasApplique> &i) { return std::string(i.param.nom); });

} // namespace

namespace {

TEST(TableEvth, CleanUpAfterLoadingDropsOutOfRangeBarsAndConvertsLegacyMasks)
{
    PartitionHdl partition = Partition(200, 3);
    PorteeHdl p = PorteeN(partition, 0);
    // Mask 3 on bars 4 to 6, 1 on bar 7; bit 15 set on bars 10 to the end.
    std::vector<Rec> recs = {{'H', 300, 5}, {'H', -1, 5}, {'H', 199, 2}, {'L', 4, 3}, {'L', 5, 3},
                             {'L', 6, 3},   {'L', 7, 1},  {'L', 250, 1}};
    for (int16_t b = 10; b < 200; b++)
        recs.emplace_back('L', b, (int32_t)0x18000); // only the low 16 bits count
    Remplit(p, recs);
    Remplit(PorteeN(partition, 1), {{'L', 0, 1}});
    Remplit(PorteeN(partition, 2), {{'L', 3, 0}, {'L', 4, 0x10000}}); // no text line in the low bits
    for (int16_t k = 0; k < 3; k++)
        (*PorteeN(partition, k))->ligneParolesPresente = 0;

    VerifieTablesEvth(partition);
    // A staff whose masks showed a text line somewhere shows its lyrics.
    EXPECT_EQ((*PorteeN(partition, 0))->ligneParolesPresente, 1);
    EXPECT_EQ((*PorteeN(partition, 1))->ligneParolesPresente, 1);
    EXPECT_EQ((*PorteeN(partition, 2))->ligneParolesPresente, 0);
    EXPECT_EQ(Contenu((*p)->tableEvth), (std::vector<Rec>{{'H', 199, 2}}));
    EXPECT_EQ((*PorteeN(partition, 1))->tableEvth != nullptr, true);
    EXPECT_EQ(GetNombreEvth(PorteeN(partition, 1)), 0);
    EXPECT_EQ(GetNombreEvth(PorteeN(partition, 2)), 0);
    DisposePartition(partition);
}

TEST(TableEvth, StaffCopiesCarryTheirOwnTableAndFreeIt)
{
    PartitionHdl partition = Partition(4, 1);
    const int32_t avant = NbHandlesUtilises();
    PorteeHdl p = PorteeN(partition, 0);
    SetValeurEvth(p, 'B', 0, 1, 3);
    PorteeHdl copie = DupliquePortee(partition, p, 0);
    ASSERT_NE(copie, nullptr);
    Handle t = (*copie)->tableEvth;
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t, (*p)->tableEvth);
    EXPECT_EQ(Contenu(t), Contenu((*p)->tableEvth));
    DisposePortee(copie);
    SupprimeTableEvth(p);
    EXPECT_EQ(NbHandlesUtilises(), avant);
    EXPECT_EQ(DupliqueTableEvth(p), nullptr);
    DisposePartition(partition);
}

// Count 2; ('A', bar 3, -5); ('G', bar 0, 120): code and bar as i16, value
// as i32, big-endian.
const Octets kDeuxEnregistrements = {0x00, 0x02, 0x00, 0x41, 0x00, 0x03, 0xFF, 0xFF, 0xFF, 0xFB,
                                     0x00, 0x47, 0x00, 0x00, 0x00, 0x00, 0x00, 0x78};

TEST(TableEvthFichier, GoldenBytesAndRoundTrip)
{
    Handle t = NewHandleMem(0, TELO_FOURCC('e', 'v', 't', 'h'));
    const EltEvth a = {'A', 3, -5}, g = {'G', 0, 120};
    PtrAndHandMem(&a, t, sizeof a);
    PtrAndHandMem(&g, t, sizeof g);
    EXPECT_EQ(EcritOctets(0, [&] { EcritTableEvth(t); }), kDeuxEnregistrements);
    EXPECT_EQ(EcritOctets(0, [] { EcritTableEvth(nullptr); }), (Octets{0, 0}));

    Handle lue = nullptr;
    EXPECT_EQ(LitOctetsAvec(kDeuxEnregistrements, 0, [&] { EXPECT_TRUE(LitTableEvth(&lue)); }), 0);
    EXPECT_EQ(Contenu(lue), Contenu(t));
    Handle copie = DupliqueTableEvthHandle(lue);
    EXPECT_EQ(Contenu(copie), Contenu(t));
    DisposeHandleMem(copie);
    // A count of 0 reads as no table, replacing the one held.
    EXPECT_EQ(LitOctetsAvec({0, 0}, 0, [&] { EXPECT_TRUE(LitTableEvth(&lue)); }), 0);
    EXPECT_EQ(lue, nullptr);
    // The code is widened with its sign.
    const Octets negatif = {0x00, 0x01, 0xFF, 0xC1, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02};
    LitOctetsAvec(negatif, 0, [&] { EXPECT_TRUE(LitTableEvth(&lue)); });
    EXPECT_EQ(Contenu(lue), (std::vector<Rec>{{-63, 1, 2}}));
    DisposeHandleMem(lue);
    DisposeHandleMem(t);
}

TEST(TableEvthFichier, TruncatedDataAndHostileCountsLeaveTheTableAsItWas)
{
    const int32_t avant = NbHandlesUtilises();
    Handle tenue = NewHandleMem(0, TELO_FOURCC('e', 'v', 't', 'h'));
    const EltEvth e = {'H', 1, 1};
    PtrAndHandMem(&e, tenue, sizeof e);
    for (size_t n = 0; n < kDeuxEnregistrements.size(); n++) {
        Handle t = tenue;
        const Octets coupe(kDeuxEnregistrements.begin(), kDeuxEnregistrements.begin() + (long)n);
        EXPECT_EQ(LitOctetsAvec(coupe, 0, [&] { EXPECT_FALSE(LitTableEvth(&t)); }), -1) << n;
        EXPECT_EQ(t, tenue);
    }
    // 65535 records announced, two present.
    Octets hostile = kDeuxEnregistrements;
    hostile[0] = hostile[1] = 0xFF;
    Handle t = tenue;
    EXPECT_EQ(LitOctetsAvec(hostile, 0, [&] { EXPECT_FALSE(LitTableEvth(&t)); }), -1);
    EXPECT_EQ(t, tenue);
    EXPECT_EQ(Contenu(t), (std::vector<Rec>{{'H', 1, 1}}));
    DisposeHandleMem(tenue);
    EXPECT_EQ(NbHandlesUtilises(), avant);
}

TEST(TableEvthFichier, MoreRecordsThanTheCountHoldsAreWrittenAsTheFirst65535)
{
    Handle t = NewHandleMemClear(65537 * (Size)sizeof(EltEvth), TELO_FOURCC('e', 'v', 't', 'h'));
    ((EltEvth *)*t)[65534].valeur = 7;
    const Octets o = EcritOctets(0, [&] { EcritTableEvth(t); });
    ASSERT_EQ(o.size(), 2u + 65535u * 8u);
    Handle lue = nullptr;
    EXPECT_EQ(LitOctetsAvec(o, 0, [&] { EXPECT_TRUE(LitTableEvth(&lue)); }), 0);
    EXPECT_EQ((int32_t)(GetTailleHandle(lue) / 10), 65535);
    const int32_t valeur = ((EltEvth *)*lue)[65534].valeur;
    EXPECT_EQ(valeur, 7);
    DisposeHandleMem(lue);
    DisposeHandleMem(t);
}

TEST(TableEvth, ScoreFoldGivesEachStaffTheCommonPartOfItsCodes)
{
    PartitionHdl partition = Partition(3, 2);
    PorteeHdl p = PorteeN(partition, 0);
    (*p)->hauteur = 80;
    (*p)->ligneBase = 40;
    (*PorteeN(partition, 1))->hauteur = 60;
    Remplit(p, {{'H', 0, 5}, {'H', 1, -3}, {'B', 2, 0}, {'B', 1, -2}});
    Remplit(PorteeN(partition, 1), {{'H', 0, -1}});
    NormaliseEvthPartition(partition);
    EXPECT_EQ(GetBaseEvthPortee(p, 'H'), 85);
    EXPECT_EQ((*p)->hauteur, 85);
    EXPECT_EQ(GetBaseEvthPortee(p, 'B'), 40); // largest 0: untouched
    EXPECT_EQ(Trie(Contenu((*p)->tableEvth)),
              Trie({{'H', 0, 0}, {'H', 1, -8}, {'H', 2, -5}, {'B', 2, 0}, {'B', 1, -2}}));
    // A negative adjustment on one bar only: the other bars' 0 is the
    // largest, nothing is folded.
    EXPECT_EQ((*PorteeN(partition, 1))->hauteur, 60);
    EXPECT_EQ(Contenu((*PorteeN(partition, 1))->tableEvth), (std::vector<Rec>{{'H', 0, -1}}));
    DisposePartition(partition);
}

// What the page layout makes of the score: each item's kind and rectangle
// and each staff entry's values and rectangle.
std::vector<int32_t> Empreinte(PartitionHdl partition)
{
    std::vector<int32_t> v;
    for (int16_t pg = 0; pg < GetNbPages(partition); pg++) {
        PageMiseEnPage *page = GetPageMiseEnPage(partition, pg);
        for (int16_t i = 0; i < GetNbElementsPage(page); i++) {
            ElementPageMep *e = GetElementPage(page, i);
            v.insert(v.end(), {pg, (int32_t)e->genre, e->rectLayout.top, e->rectLayout.bottom, e->premiereMesure,
                               e->finMesure});
            for (int16_t k = 0; k < GetNbEntreesPortee(e); k++) {
                const PorteeSysteme &s = ((const PorteeSysteme *)*e->portees)[k];
                v.insert(v.end(), {s.portee, s.hauteur, s.ligneBase, s.dessus, s.valeurP, s.valeurN,
                                   s.rectLayout.top, s.rectLayout.bottom});
            }
        }
    }
    return v;
}

// Folding the adjustments into the staves' base values leaves the pages as
// they were, with every key's largest adjustment at 0 on every staff.
TEST(TableEvth, FoldingIntoTheBasesKeepsThePagesAndZeroesTheLargestAdjustment)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 12, 2);
    doc->partitionCourante = partition;
    (*partition)->document = doc;
    for (int16_t i = 0; i < 2; i++) {
        Portee *p = *PorteeN(partition, i);
        p->hauteur = 80;
        p->ligneBase = 40;
        p->decalageHaut = 10;
        p->metrique2 = 5;
        p->metrique3 = 7;
    }
    std::vector<Rec> r0 = {{'H', 0, 12}, {'H', 5, 4}, {'B', 1, 3},  {'B', 2, -6},
                           {'P', 3, -2}, {'N', 6, 9}, {'T', 4, 6}};
    for (int16_t b = 0; b < 12; b++)
        r0.emplace_back('A', b, 5 + b % 3);
    Remplit(PorteeN(partition, 0), r0);
    std::vector<Rec> r1;
    for (int16_t b = 0; b < 12; b++)
        r1.emplace_back('H', b, -10 - b);
    Remplit(PorteeN(partition, 1), r1);
    const std::vector<int32_t> avant = Empreinte(partition);
    ASSERT_FALSE(avant.empty());

    ReporteEvthGeometrie(partition);
    InvalideMiseEnPageDocument(doc);
    EXPECT_EQ(Empreinte(partition), avant);
    struct Attendu {
        int16_t portee;
        int32_t code, base;
    };
    for (const Attendu &a : {Attendu{0, 'H', 92}, Attendu{0, 'B', 43}, Attendu{0, 'A', 17}, Attendu{0, 'P', 5},
                             Attendu{0, 'N', 16}, Attendu{1, 'H', 70}, Attendu{1, 'B', 40}}) {
        PorteeHdl p = PorteeN(partition, a.portee);
        EXPECT_EQ(GetBaseEvthPortee(p, a.code), a.base) << a.portee << " " << (char)a.code;
        int32_t plusGrand = -99999;
        for (int16_t b = 0; b < 12; b++)
            plusGrand = std::max(plusGrand, GetValeurEvth(p, a.code, b, b));
        EXPECT_EQ(plusGrand, 0) << a.portee << " " << (char)a.code;
    }
    EXPECT_EQ((*PorteeN(partition, 0))->hauteurFenetre, EchelleResolution(92));
    // The layout reads 'T' without a stored base: its records stay.
    EXPECT_EQ(GetValeurEvth(PorteeN(partition, 0), 'T', 4, 4), 6);
    LibereMiseEnPage(partition);
    LibereDocumentNatif(doc);
}

TEST(TableEvth, PageLayoutSettingsResetOnTheModelRecordAlone)
{
    DocumentModele *document = (DocumentModele *)NewPtrMemClear(sizeof(DocumentModele), TELO_FOURCC('t', 'e', 's', 't'));
    ASSERT_NE(document, nullptr);
    document->reglagesMiseEnPage[1] = ReglageMiseEnPage{5, 6, 7};
    ReinitialiseReglagesMiseEnPage(document);
    const ReglageMiseEnPage attendus[kNbReglagesMiseEnPage] = {{1, 0, 80}, {-1, 0, 180}, {0, 0, 180}};
    for (int i = 0; i < kNbReglagesMiseEnPage; i++) {
        EXPECT_EQ(document->reglagesMiseEnPage[i].drapeau, attendus[i].drapeau) << i;
        EXPECT_EQ(document->reglagesMiseEnPage[i].valeur1, attendus[i].valeur1) << i;
        EXPECT_EQ(document->reglagesMiseEnPage[i].valeur2, attendus[i].valeur2) << i;
    }
    ReinitialiseReglagesMiseEnPage((DocumentModele *)nullptr);
    DisposePtrMem((Ptr)document);
}

// Dialog 1173 on the test's display, its user played by the loop's idle
// hook: the boxes it clicks, then OK or Cancel.
std::vector<int16_t> sClics;
std::vector<std::pair<int16_t, int16_t>> sEtatOuverture; // (value, enabled) of boxes 3..13
void PiloteEfface(ContexteDialogue *contexte, int16_t *, Point *, EventRecord *)
{
    DialogPtr d = contexte->dialogue;
    if (sEtatOuverture.empty())
        for (int16_t i = 3; i <= 13; i++)
            sEtatOuverture.emplace_back((int16_t)GetValeurItem(d, i), EstItemActif(d, i) ? 1 : 0);
    const int16_t item = sClics.empty() ? 2 : sClics.front();
    if (!sClics.empty())
        sClics.erase(sClics.begin());
    SetChoixDialogueForce(item, 0);
}

struct DialogueEffaceEvth : DialoguesApplication {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 6, 2);
        ProcIdleDialogue = PiloteEfface;
    }
    void TearDown() override
    {
        LibereDocumentNatif(doc);
        DialoguesApplication::TearDown();
    }
};

TEST_F(DialogueEffaceEvth, ClearingDialogRemovesTheCheckedCodesAsOneUndoUnit)
{
    Remplit(PorteeN(partition, 0), {{'H', 0, 3}, {'G', 1, 5}});
    Remplit(PorteeN(partition, 1), {{'B', 0, 2}, {'H', 2, 0}});
    ReglageMiseEnPage *r = doc->reglagesMiseEnPage;
    r[1].valeur2 = 7;

    // Cancel: nothing changes. Box 4 ('B') is unchecked on the way.
    sEtatOuverture.clear();
    sClics = {4, 2};
    EXPECT_FALSE(DialogueEffaceReglagesEvth(doc));
    EXPECT_EQ(GetNombreEvth(PorteeN(partition, 0)), 2);
    // Boxes H, B, A, T, P, L, N, M, G, D, then the document settings.
    const std::vector<std::pair<int16_t, int16_t>> ouverture = {{1, 1}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
                                                                {0, 0}, {0, 0}, {1, 1}, {0, 0}, {0, 1}};
    EXPECT_EQ(sEtatOuverture, ouverture);

    // Uncheck 'H', click the disabled 'A' box, check the settings box, OK.
    sEtatOuverture.clear();
    sClics = {3, 5, 13, 1};
    EXPECT_TRUE(DialogueEffaceReglagesEvth(doc));
    EXPECT_EQ(Contenu((*PorteeN(partition, 0))->tableEvth), (std::vector<Rec>{{'H', 0, 3}}));
    // 'B' went, and the zero 'H' of staff 1 with it.
    EXPECT_EQ(GetNombreEvth(PorteeN(partition, 1)), 0);
    EXPECT_EQ((int)r[0].drapeau, 1);
    EXPECT_EQ(r[0].valeur2, 80);
    EXPECT_EQ((int)r[1].drapeau, -1);
    EXPECT_EQ(r[1].valeur2, 180);
    EXPECT_EQ(r[2].valeur2, 180);
    EXPECT_EQ(GetActionDerniereUnit(doc), 171);
    EXPECT_TRUE(doc->modifie);
}

} // namespace
