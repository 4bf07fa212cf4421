// Markers of a digital track: kept sorted and unique, searched both ways,
// removed by range, and rescaled with the rate but not with the width; the
// pane's three marker commands, with undo.
#include "BreMarqueursPisteNumerique.h"

#include "Annulation.h"
#include "BreEnTete.h"
#include "BreImportPisteNumerique.h"
#include "FenetresDocumentTestSupport.h"
#include "Memory.h"
#include "ModeleTestSupport.h"
#include "PisteNumerique.h"
#include "Portees.h"
#include "TempsEchantillons.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <vector>

namespace bre_marqueurs_piste_numerique_test {

namespace {

// The members are initialised in the order they are declared, so partition must stay before
// portee, which is created in it. The destructor disposes of the score alone, not of the staff
// apart.
struct Piste {
    PartitionHdl partition = PartitionAvecMesures({{4, 4}});
    PorteeHdl portee = NouvellePortee(partition, kPortePisteAudio);
    ~Piste() { DisposePartition(partition); }
    std::vector<uint32_t> Liste() const
    {
        std::vector<uint32_t> l;
        for (int32_t k = 0; k < GetNbMarqueurs(portee); k++)
            l.push_back(GetMarqueur(portee, k));
        return l;
    }
};

TEST(MarqueursPiste, AddedPositionsStaySortedAndUnique)
{
    Piste p;
    ASSERT_NE(p.portee, nullptr);
    // The length matters for the search forward, which returns it when no marker follows.
    SetLongueurFluxPiste(p.portee, 1000);
    // The result is the index where the marker was inserted: 100 goes before 300 at 0, then 200
    // between them at 1. A position already present gives -1 and leaves the list alone.
    EXPECT_EQ(AjouteMarqueur(p.portee, 300), 0);
    EXPECT_EQ(AjouteMarqueur(p.portee, 100), 0);
    EXPECT_EQ(AjouteMarqueur(p.portee, 200), 1);
    EXPECT_EQ(AjouteMarqueur(p.portee, 200), -1);
    EXPECT_EQ(p.Liste(), (std::vector<uint32_t>{100, 200, 300}));
    // The search forward accepts a marker at the position itself, the one backward does not: from
    // 200 they give 200 and 100. Past the last marker the next is the length, 1000; with none
    // before, the previous is 0.
    const struct {
        uint32_t position, suivant, precedent;
    } kCas[] = {{200, 200, 100}, {201, 300, 200}, {301, 1000, 300}, {100, 100, 0}, {0, 100, 0}};
    for (const auto &c : kCas) {
        EXPECT_EQ(MarqueurSuivant(p.portee, c.position), c.suivant) << c.position;
        EXPECT_EQ(MarqueurPrecedent(p.portee, c.position), c.precedent) << c.position;
    }
    EXPECT_EQ(ChercheMarqueur(p.portee, 200), 1);
    EXPECT_EQ(ChercheMarqueur(p.portee, 250), -1);
    // Moving a marker re-sorts the list.
    EXPECT_EQ(SetMarqueur(p.portee, 0, 250), 1);
    EXPECT_EQ(p.Liste(), (std::vector<uint32_t>{200, 250, 300}));
    // The copy is a handle of its own, disposed of by the caller. Three positions of 4 bytes make
    // 12.
    Handle copie = DupliqueMarqueurs(p.portee);
    ASSERT_NE(copie, nullptr);
    EXPECT_EQ(GetTailleHandle(copie), 12);
    DisposeHandleMem(copie);
}

TEST(MarqueursPiste, RemovalsByIndexAndByRange)
{
    Piste p;
    for (uint32_t m : {100u, 150u, 199u, 200u, 300u})
        AjouteMarqueur(p.portee, m);
    // The arguments are a start and a length, with the end excluded: 100 to 199 goes and 200
    // stays. The result 1 says that something was removed and is not a count, since three markers
    // went.
    EXPECT_EQ(SupprimeMarqueursPlage(p.portee, 100, 100), 1);
    EXPECT_EQ(p.Liste(), (std::vector<uint32_t>{200, 300}));
    // An index out of range is reported and changes nothing.
    SupprimeMarqueur(p.portee, 2);
    EXPECT_EQ(p.Liste(), (std::vector<uint32_t>{200, 300}));
    SupprimeMarqueur(p.portee, 0);
    EXPECT_EQ(p.Liste(), (std::vector<uint32_t>{300}));
    SupprimeMarqueurs(p.portee);
    EXPECT_EQ(GetNbMarqueurs(p.portee), 0);
    // An emptied list is released and its field goes back to null; the search below must cope with
    // that and gives 0.
    EXPECT_EQ((*p.portee)->marqueurs, nullptr);
    EXPECT_EQ(MarqueurPrecedent(p.portee, 500), 0u);
    // Positions compare as signed values.
    EXPECT_EQ(CompareMarqueurs(-1, 1), -1);
    EXPECT_EQ(CompareMarqueurs(5, 5), 0);
}

TEST(MarqueursPiste, RateChangesRescaleInIntegersAndWidthChangesLeaveThem)
{
    Piste p;
    ASSERT_TRUE(ChangeFormatPisteNumerique(p.portee, 48000, 16));
    // Above 2^24 single precision would move them.
    const uint32_t loin = 16777217u * 3;
    AjouteMarqueur(p.portee, 48000);
    AjouteMarqueur(p.portee, loin);
    // A 0 leaves that part of the format as it is: here the rate, and further down the width.
    ASSERT_TRUE(ChangeFormatPisteNumerique(p.portee, 0, 24));
    EXPECT_EQ(p.Liste(), (std::vector<uint32_t>{48000, loin}));
    ASSERT_TRUE(ChangeFormatPisteNumerique(p.portee, 44100, 0));
    // 48000 is one second and becomes 44100. The product for loin exceeds 32 bits, hence the
    // 64-bit cast; the quotient is cut down to 46242204.
    EXPECT_EQ(p.Liste(), (std::vector<uint32_t>{44100, (uint32_t)((uint64_t)loin * 44100 / 48000)}));
    EXPECT_EQ(GetFrequencePisteNumerique(p.portee), 44100u);
    EXPECT_EQ(GetBitsPisteNumerique(p.portee), 24);
}

}  // namespace

// A score window whose last staff is a waveform staff of 1000 samples at
// 44.1 kHz with markers at 50 and 200, the caret on it at sample 150.
struct CommandesMarqueurs : ::testing::Test {
    // Declared first, so the display exists before the windows open on it and outlives them.
    XvfbDisplay x;
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    PorteeHdl piste = nullptr;
    void SetUp() override
    {
        OuvreFenetresDocuments(x);
        CreeFenetrePartition(&doc, &partition, 4, 1);
        ASSERT_NE(partition, nullptr);
        // The audio staff is the last one, and the tests rely on that: they find it again at
        // nbPortees - 1.
        piste = NouvellePortee(partition, kPortePisteAudio);
        ASSERT_NE(piste, nullptr);
        ASSERT_TRUE(ChangeFormatPisteNumerique(piste, 44100, 16));
        SetLongueurFluxPiste(piste, 1000);
        AjouteMarqueur(piste, 50);
        AjouteMarqueur(piste, 200);
        Curseur((int16_t)((*partition)->nbPortees - 1), 150);
    }
    void TearDown() override { FermeToutesFenetres(); }
    void Curseur(int16_t portee, uint32_t echantillon)
    {
        // Selections are held in ticks, so the sample is converted and may not come back as
        // exactly 150. The caret is a selection one tick wide on a single staff.
        const int32_t t = (int32_t)EchantillonToTick(partition, 44100, (int32_t)echantillon);
        LongRect &s = (*partition)->selection;
        s.left = t;
        s.right = t + 1;
        s.top = s.bottom = portee;
        (*partition)->modePlage = 0;
    }
    std::vector<uint32_t> Liste() const
    {
        std::vector<uint32_t> l;
        for (int32_t k = 0; k < GetNbMarqueurs(piste); k++)
            l.push_back(GetMarqueur(piste, k));
        return l;
    }
};

TEST_F(CommandesMarqueurs, AddAtTheCaretOnceAndUndoTakesItBack)
{
    // Taken back from the caret's tick with the same conversion, rather than assumed to be 150.
    const uint32_t caret = (uint32_t)TickToEchantillon(partition, 44100, (uint32_t)(*partition)->selection.left);
    AjouteMarqueurCurseur(doc);
    EXPECT_EQ(Liste(), (std::vector<uint32_t>{50, caret, 200}));
    EXPECT_EQ(doc->modifie, 1);
    AjouteMarqueurCurseur(doc);
    EXPECT_EQ(Liste(), (std::vector<uint32_t>{50, caret, 200}));
    // The second call opened a unit of its own that changed nothing.
    AnnuleDerniereAction(doc);
    // Two calls for two units: the first takes back the empty one, the second the added marker.
    AnnuleDerniereAction(doc);
    // Undo may leave another staff handle in the score, and Liste reads through piste, so it is
    // fetched again before the comparison.
    piste = (*partition)->portees[(*partition)->nbPortees - 1];
    EXPECT_EQ(Liste(), (std::vector<uint32_t>{50, 200}));
}

TEST_F(CommandesMarqueurs, RemoveAllClearsTheListAndUndoBringsItBack)
{
    SupprimeTousMarqueurs(doc);
    EXPECT_EQ(GetNbMarqueurs(piste), 0);
    EXPECT_EQ(doc->modifie, 1);
    AnnuleDerniereAction(doc);
    // The staff is looked up again after the undo here too, before its list is read.
    piste = (*partition)->portees[(*partition)->nbPortees - 1];
    EXPECT_EQ(Liste(), (std::vector<uint32_t>{50, 200}));
}

TEST_F(CommandesMarqueurs, NextScrollsToTheMarkerAndLeavesTheCaret)
{
    // A copy by value, so later changes to the selection can't alter what it is compared with.
    const LongRect avant = (*partition)->selection;
    AllerMarqueurSuivant(doc);
    // From about sample 150 the next marker is 200; the one at 50 lies behind. The scroll bar is
    // expected at the marker's tick, not its sample.
    const int32_t t200 = (int32_t)EchantillonToTick(partition, 44100, 200);
    EXPECT_EQ(GetValeurAscenseurH(doc), t200);
    EXPECT_EQ((*partition)->selection.left, avant.left);
    EXPECT_EQ((*partition)->selection.top, avant.top);
    // The caret did not move: the same marker again.
    AllerMarqueurSuivant(doc);
    // The search starts from the caret and not from the scroll position, so repeated calls don't
    // advance.
    EXPECT_EQ(GetValeurAscenseurH(doc), t200);
    EXPECT_EQ(Liste(), (std::vector<uint32_t>{50, 200}));
}

TEST_F(CommandesMarqueurs, WithoutADigitalTrackSelectedNothingHappens)
{
    // Staff 0 is not the audio staff, so the commands find no digital track although the score has
    // one.
    Curseur(0, 150);
    const int32_t h = GetValeurAscenseurH(doc);
    // Saved rather than assumed to be 0, since it is the change that matters.
    const uint8_t modifie = doc->modifie;
    AjouteMarqueurCurseur(doc);
    AllerMarqueurSuivant(doc);
    SupprimeTousMarqueurs(doc);
    EXPECT_EQ(Liste(), (std::vector<uint32_t>{50, 200}));
    EXPECT_EQ(GetValeurAscenseurH(doc), h);
    EXPECT_EQ(doc->modifie, modifie);
    // Nor with no selection, nor without a pane.
    (*partition)->selection.top = (*partition)->selection.bottom = -1;
    AjouteMarqueurCurseur(doc);
    SupprimeTousMarqueurs(doc);
    // The commands accept a null document and return without effect.
    AjouteMarqueurCurseur(nullptr);
    AllerMarqueurSuivant(nullptr);
    SupprimeTousMarqueurs(nullptr);
    EXPECT_EQ(Liste(), (std::vector<uint32_t>{50, 200}));
}

}  // namespace bre_marqueurs_piste_numerique_test
