// Marks under bar edits (insertion, deletion, merge, bar lines that appear
// or disappear) and on the clipboard: the 'Rupt' bytes of a copied Fine, its
// paste two bars later replacing the Fine there, the empty clipboard, and
// pasted marks past the last bar a mark may stand on.
#include "ArithmetiqueMesures.h"
#include "BreMemoire.h"
#include "BreCodecsPartition.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreRenvoisEdition.h"
#include "BreScrap.h"
#include "BreAccesPortee.h"
#include "BreChantLecture.h"
#include "CourbesParam.h"
#include "ModeleTestSupport.h"
#include "Renvois.h"
#include "ScrapTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace bre_renvois_edition_test {

namespace {

enum { kModeleFinReprise = 4, kModeleDebutReprise = 3, kModeleFine = 13, kMesure = 161280 };

struct RenvoisEdition : ::testing::Test {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    void SetUp() override
    {
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 10, 1);
        doc->partitionCourante = partition;
        ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
        ZeroScrap();
    }
    void TearDown() override { LibereDocumentNatif(doc); }
    int16_t Place(int16_t modele, int16_t mesure, bool debut = false)
    {
        return PlaceRenvoi(partition, modele, mesure, debut, false);
    }
    // (bar, kind) of every mark in table order.
    std::vector<std::pair<int, int>> Marques()
    {
        std::vector<std::pair<int, int>> m;
        for (int16_t i = 0; i < GetNbRenvois(partition); i++) {
            const Renvoi r = *GetRenvoi(partition, i);
            m.push_back({(int)r.mesure, (int)r.genre});
        }
        return m;
    }
    void Selection(int32_t debut, int32_t fin)
    {
        (*partition)->selection.left = debut;
        (*partition)->selection.right = fin;
        (*partition)->selection.top = 0;
        (*partition)->selection.bottom = 0;
    }
};

TEST_F(RenvoisEdition, MarksFollowInsertedDeletedAndMergedBars)
{
    Place(kModeleFinReprise, 2);
    Place(kModeleFinReprise, 5);
    InsereMesuresRenvois(partition, 3, 2);
    EXPECT_EQ(Marques(), (std::vector<std::pair<int, int>>{{2, kRenvoiFinReprise}, {7, kRenvoiFinReprise}}));
    EXPECT_EQ((*partition)->derniereMesureRenvoi, 7);
    // The play order follows: bars 0-2 twice, then 0..7 again from the
    // first repeat end's bar on.
    EXPECT_GT((*partition)->nbOrdreJeu, 10);

    SupprimeMesuresRenvois(partition, 2, 2);
    EXPECT_EQ(Marques(), (std::vector<std::pair<int, int>>{{5, kRenvoiFinReprise}}));

    Place(kModeleDebutReprise, 3, true);
    Place(kModeleFine, 4);
    Place(kModeleFinReprise, 6);
    FusionneMesuresRenvois(partition, 2, 3);
    // Bars 3 and 4 join bar 2; bar 5 becomes 3 and bar 6 becomes 4.
    EXPECT_EQ(Marques(), (std::vector<std::pair<int, int>>{
                             {2, kRenvoiDebutReprise}, {2, kRenvoiFine}, {3, kRenvoiFinReprise}, {4, kRenvoiFinReprise}}));
}

TEST_F(RenvoisEdition, OnlyEndOfBarMarksFollowAVanishingOrNewBarLine)
{
    Place(kModeleDebutReprise, 3, true);
    Place(kModeleFinReprise, 3);
    ReculeRenvoisFinMesure(partition, 3);
    EXPECT_EQ(GetRenvoi(partition, 0)->mesure + GetRenvoi(partition, 1)->mesure, 3 + 2);
    AvanceRenvoisFinMesure(partition, 2);
    EXPECT_EQ(GetRenvoi(partition, 0)->mesure + GetRenvoi(partition, 1)->mesure, 3 + 3);
    Place(kModeleFinReprise, 0);
    ReculeRenvoisFinMesure(partition, 0);
    EXPECT_EQ(GetRenvoi(partition, ChercheRenvoiGenre(partition, 0, 0, kRenvoiFinReprise, -1))->mesure, 0);
}

TEST_F(RenvoisEdition, CopiedFineIsPastedTwoBarsLaterOverTheFineThere)
{
    Place(kModeleFine, 1);
    Place(kModeleFine, 3);
    std::strcpy(GetRenvoi(partition, 1)->texte, "old");
    Selection(kMesure, 2 * kMesure);
    CopieRenvoisSelection(partition);

    const std::vector<uint8_t> rupt = ScrapEntry(kTypeRenvoisPressePapiers);
    ASSERT_GE(rupt.size(), 16u);
    // Count 1, span 161280 (0x27600), version 0x9960, then the Fine's time
    // from the span start: the next bar's start minus 3 = 161277 (0x275FD),
    // and its record from the span's first bar: bar 0, position 3 (end).
    const std::vector<uint8_t> entete = {0, 0, 0, 1, 0, 2, 0x76, 0, 0x99, 0x60, 0, 2, 0x75, 0xFD, 0, 0, 0, 3};
    EXPECT_EQ(std::vector<uint8_t>(rupt.begin(), rupt.begin() + (long)entete.size()), entete);

    Selection(3 * kMesure, 3 * kMesure + 1); // an insertion point
    EXPECT_EQ(ColleRenvois(partition), 3 * kMesure + kMesure + 1);
    ASSERT_EQ(Marques(), (std::vector<std::pair<int, int>>{{1, kRenvoiFine}, {3, kRenvoiFine}}));
    EXPECT_STREQ(GetRenvoi(partition, 1)->texte, "Fine");
}

// Pasted inside a bar, a mark that ends a bar splits the bar where it
// lands, so that a bar line stands there for it.
TEST_F(RenvoisEdition, MarkPastedInsideABarSplitsItThere)
{
    Place(kModeleFine, 1);
    Selection(kMesure, 2 * kMesure);
    CopieRenvoisSelection(partition);
    // The Fine stands 161277 ticks into the copied span (3 before its bar
    // line); pasted 40323 ticks into bar 3 it lands a quarter into bar 4,
    // which becomes a 1/4 bar and a 3/4 bar.
    Selection(3 * kMesure + 40323, 3 * kMesure + 40324);
    ColleRenvois(partition);
    EXPECT_EQ((*partition)->nbMesures, 11);
    EXPECT_EQ(GetDebutMesure(partition, 5), 4u * kMesure + 40320u);
}

TEST_F(RenvoisEdition, SpanWithoutMarksLeavesTheClipboardAndAnEmptyOnePastesNothing)
{
    Place(kModeleFine, 5);
    PutScrap(3, TELO_FOURCC('T', 'E', 'X', 'T'), "abc");
    Selection(0, 2 * kMesure);
    CopieRenvoisSelection(partition);
    EXPECT_TRUE(ScrapEntry(kTypeRenvoisPressePapiers).empty());
    EXPECT_EQ(ScrapEntry(TELO_FOURCC('T', 'E', 'X', 'T')).size(), 3u);
    EXPECT_EQ(ColleRenvois(partition), 0);
    EXPECT_EQ(GetNbRenvois(partition), 1);
}

TEST_F(RenvoisEdition, PastedMarksPastTheLastMarkBarAreRefused)
{
    // Clipboard data as another document could hold them: two Fines whose
    // bars, counted from the copied span, are 7998 and 7999.
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    ASSERT_TRUE(OpenHandleFileWrite(h));
    WriteLong(2);
    WriteLong(kMesure);
    WriteShort(kVersionFormatCourante);
    for (int16_t mesure : {7998, 7999}) {
        Renvoi r = *GetModeleRenvoi(kModeleFine);
        r.mesure = mesure;
        WriteLong(0);
        EcritRenvoi(&r);
    }
    CloseHandleFileWrite();
    PutScrapHandle(h, kTypeRenvoisPressePapiers);
    DisposeHandleMem(h);

    Selection(0, 0);
    EXPECT_EQ(ColleRenvois(partition), kMesure + 1);
    EXPECT_EQ(Marques(), (std::vector<std::pair<int, int>>{{kDerniereMesureRenvoi, kRenvoiFine}}));
}

TEST_F(RenvoisEdition, CutRemovesTheMarksWhoseBarLineIsInTheSpan)
{
    Place(kModeleDebutReprise, 2, true); // at the start of bar 2: time 2 bars
    Place(kModeleFinReprise, 2);         // at its end: 3 bars - 3
    Place(kModeleFine, 4);
    Selection(2 * kMesure, 3 * kMesure);
    SupprimeRenvoisSelection(partition);
    EXPECT_EQ(Marques(), (std::vector<std::pair<int, int>>{{2, kRenvoiDebutReprise}, {4, kRenvoiFine}}));
}

} // namespace

}  // namespace bre_renvois_edition_test
