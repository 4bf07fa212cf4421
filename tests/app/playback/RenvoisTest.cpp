// Jump and repeat marks: placing templates (repeat ends that add up, volta
// endings, numbered signs), the plain bar line that takes a special one
// away, the order of a bar's marks, and the bounded text placeholders.
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "MiseAJourPartition.h"
#include "ModeleTestSupport.h"
#include "Renvois.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace renvois_test {

namespace {

struct PartitionRenvois {
    PartitionHdl partition;
    explicit PartitionRenvois(int16_t mesures = 6)
        : partition(PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>((size_t)mesures, {4, 4})))
    {
    }
    ~PartitionRenvois() { DisposePartition(partition); }
    const Renvoi &R(int16_t i) const { return *GetRenvoi(partition, i); }
};

TEST(Renvois, RepeatEndPlacedTwiceCountsTwoAndShowsItsCount)
{
    PartitionRenvois p;
    const int16_t i = PlaceRenvoi(p.partition, 4, 3, false, false);
    ASSERT_EQ(i, 0);
    EXPECT_EQ(+p.R(0).nombre, 1);
    EXPECT_STREQ(p.R(0).texte, "");
    EXPECT_EQ(PlaceRenvoi(p.partition, 4, 3, false, false), 0);
    ASSERT_EQ(GetNbRenvois(p.partition), 1);
    EXPECT_EQ(+p.R(0).genre, kRenvoiFinReprise);
    EXPECT_EQ(+p.R(0).nombre, 2);
    EXPECT_STREQ(p.R(0).texte, "x$P");
    EXPECT_EQ((*p.partition)->derniereMesureRenvoi, 3);
    // Back to one repeat: the count leaves the text.
    SetNombrePassagesRenvoi(GetRenvoi(p.partition, 0), 1);
    EXPECT_STREQ(p.R(0).texte, "x");
}

TEST(Renvois, SegnosAreNumberedAndDalSegnoFollowsItsTarget)
{
    PartitionRenvois p;
    PlaceRenvoi(p.partition, 11, 1, true, false);
    PlaceRenvoi(p.partition, 11, 4, true, false);
    ASSERT_EQ(GetNbRenvois(p.partition), 2);
    EXPECT_EQ(+p.R(0).cible, 0);
    EXPECT_STREQ(p.R(0).texte, "$S");
    EXPECT_EQ(+p.R(1).cible, 1);
    EXPECT_STREQ(p.R(1).texte, "$S$N");

    const int16_t ds = PlaceRenvoi(p.partition, 16, 5, false, false);
    ASSERT_GE(ds, 0);
    SetCibleRenvoi(GetRenvoi(p.partition, ds), 1);
    EXPECT_STREQ(p.R(ds).texte, "Dal Segno $S$N");
    SetCibleRenvoi(GetRenvoi(p.partition, ds), 0);
    EXPECT_STREQ(p.R(ds).texte, "Dal Segno $S");
}

TEST(Renvois, VoltaBracketsGainEndingsAndContinueTheNumbering)
{
    PartitionRenvois p;
    PlaceRenvoi(p.partition, 9, 2, true, false);
    ASSERT_EQ(GetNbRenvois(p.partition), 1);
    EXPECT_EQ(+p.R(0).passages[0], 1);
    EXPECT_EQ(+p.R(0).passages[1], 0);
    // Again on the same bar: endings 1 and 2.
    PlaceRenvoi(p.partition, 9, 2, true, false);
    ASSERT_EQ(GetNbRenvois(p.partition), 1);
    EXPECT_EQ(+p.R(0).passages[1], 1);
    // A later bracket goes on after the last ending before it.
    PlaceRenvoi(p.partition, 9, 4, true, false);
    ASSERT_EQ(GetNbRenvois(p.partition), 2);
    EXPECT_EQ(+p.R(1).passages[2], 1);
    EXPECT_EQ(+p.R(1).passages[0] + p.R(1).passages[1], 0);
}

TEST(Renvois, PlainBarLineTakesASpecialBarLineAway)
{
    PartitionRenvois p;
    // A repeat start on bar 2, then the plain bar line dropped on that bar
    // line (the start of bar 2).
    ASSERT_EQ(PlaceRenvoi(p.partition, 3, 2, true, false), 0);
    EXPECT_EQ(InsereRenvoi(p.partition, kModeleBarreSimple, 2 * kTicksRonde, true), -1);
    EXPECT_EQ(GetNbRenvois(p.partition), 0);
    EXPECT_EQ((*p.partition)->renvois, nullptr) << "an empty table is freed";
    // The end of a bar is the next bar line: a repeat end of bar 1 goes too.
    PlaceRenvoi(p.partition, 4, 1, false, false);
    EXPECT_EQ(InsereRenvoi(p.partition, kModeleBarreSimple, 2 * kTicksRonde, true), -1);
    EXPECT_EQ(GetNbRenvois(p.partition), 0);
    // Where there is no special bar line it places a style-9 one.
    const int16_t i = InsereRenvoi(p.partition, kModeleBarreSimple, 3 * kTicksRonde, true);
    ASSERT_EQ(i, 0);
    EXPECT_EQ(+p.R(0).styleBarre, 9);
    EXPECT_EQ(+p.R(0).mesure, 3);
}

TEST(Renvois, MarksOfABarSortByCategory)
{
    PartitionRenvois p;
    // Placed in the reverse of their order: closing bar line, volta end,
    // Fine, Segno, volta start, opening bar line.
    PlaceRenvoi(p.partition, 2, 2, false, false);
    PlaceRenvoi(p.partition, 10, 2, false, false);
    PlaceRenvoi(p.partition, 13, 2, false, false);
    PlaceRenvoi(p.partition, 11, 2, true, false);
    PlaceRenvoi(p.partition, 9, 2, true, false);
    PlaceRenvoi(p.partition, 1, 2, true, false);
    PlaceRenvoi(p.partition, 11, 0, true, false);
    ASSERT_EQ(GetNbRenvois(p.partition), 7);
    EXPECT_EQ(+p.R(0).mesure, 0);
    const int32_t genres[6] = {kRenvoiDepart, kRenvoiDebutVolta, kRenvoiSegno, kRenvoiFine, kRenvoiFinVolta,
                               kRenvoiBarreFinale};
    for (int16_t k = 0; k < 6; k++) {
        EXPECT_EQ(+p.R((int16_t)(k + 1)).genre, genres[k]) << k;
        EXPECT_EQ(GetCategorieRenvoi(&p.R((int16_t)(k + 1))), k) << k;
    }
    EXPECT_EQ(ChercheRenvoiCategorie(p.partition, 3, 2), 4);
    EXPECT_EQ(ChercheRenvoiMesure(p.partition, 0, 3), 4) << "an end-of-bar mark stands on the next bar line";
    EXPECT_EQ(ChercheRenvoiPosition(p.partition, 0, 2, 1), 4);
    EXPECT_EQ(ChercheRenvoiPosition(p.partition, 0, 2, 2), -1);
}

TEST(Renvois, OnABarLineTheSideDecidesTheBar)
{
    PartitionRenvois p;
    // A start mark dropped in the second half of bar 1 goes to bar 2; an end
    // mark dropped in the first half of bar 3 goes to bar 2.
    EXPECT_GE(InsereRenvoi(p.partition, 3, kTicksRonde + 3 * kTicksNoire, true), 0);
    EXPECT_GE(InsereRenvoi(p.partition, 4, 3 * kTicksRonde + kTicksNoire, true), 0);
    ASSERT_EQ(GetNbRenvois(p.partition), 2);
    EXPECT_EQ(+p.R(0).mesure, 2);
    EXPECT_EQ(+p.R(0).genre, kRenvoiDebutReprise);
    EXPECT_EQ(+p.R(1).mesure, 2);
    EXPECT_EQ(+p.R(1).genre, kRenvoiFinReprise);
    EXPECT_EQ(PlaceRenvoi(p.partition, 3, kDerniereMesureRenvoi + 1, true, false), -1);
}

TEST(Renvois, PlaceholderInsertionsThatWouldNotFitLeaveTheText)
{
    Renvoi r = *GetModeleRenvoi(4);
    const std::string long126(126, 'a');
    snprintf(r.texte, sizeof r.texte, "%s", long126.c_str());
    SetNombrePassagesRenvoi(&r, 3);
    EXPECT_EQ(r.nombre, 3);
    EXPECT_EQ(std::string(r.texte), long126) << "\"x$P\" in front would pass 127 bytes";
    snprintf(r.texte, sizeof r.texte, "%s", std::string(124, 'a').c_str());
    SetNombrePassagesRenvoi(&r, 3);
    EXPECT_EQ(std::string(r.texte), "x$P" + std::string(124, 'a'));

    Renvoi aller = {};
    aller.genre = kRenvoiAllerMesure;
    snprintf(aller.texte, sizeof aller.texte, "%s", long126.c_str());
    SetCibleRenvoi(&aller, 7);
    EXPECT_EQ(aller.cible, 7);
    EXPECT_EQ(std::string(aller.texte), long126);

    // Every "$S" of a Dal Segno takes "$N": 40 of them would need 80 more.
    Renvoi ds = *GetModeleRenvoi(16);
    std::string signes;
    for (int k = 0; k < 40; k++)
        signes += "$S";
    snprintf(ds.texte, sizeof ds.texte, "%s", signes.c_str());
    SetCibleRenvoi(&ds, 2);
    EXPECT_EQ(std::string(ds.texte), signes);

    // Condition 2 puts "$P$T," in front.
    Renvoi c2 = *GetModeleRenvoi(15);
    c2.condition = 2;
    SetNombrePassagesRenvoi(&c2, 1);
    EXPECT_STREQ(c2.texte, "$P$T,Da Capo");
}


// Marks placed in a run (as an import places them) leave the table, the
// bars and their layout exactly as the same marks placed one by one: every
// kind of mark, bar lines at both edges of a bar, marks that merge with one
// already there, and bars out of order so that new marks move back.
TEST(Renvois, MarksPlacedInARunLeaveWhatTheyLeaveOneByOne)
{
    struct Pose {
        int16_t modele, mesure;
        Boolean auDebut, surBarre;
    };
    const std::vector<Pose> poses = {
        {3, 0, true, true},   {9, 0, true, true},    {10, 1, false, true},  {9, 2, true, true},
        {9, 2, true, true},   {4, 2, false, true},   {4, 2, false, true},   {11, 3, true, false},
        {6, 3, true, false},  {7, 3, false, false},  {3, 4, false, true},   {5, 5, true, false},
        {8, 5, false, false}, {12, 6, true, false},  {16, 7, false, false}, {14, 7, false, false},
        {9, 5, true, true},   {10, 5, false, true},  {2, 7, false, true},   {21, 4, true, false},
        {11, 1, true, false}, {13, 6, false, false}, {3, 1, true, true},    {4, 0, false, false},
        {9, 6, true, true},   {12, 2, true, false},  {6, 3, false, true},   {3, 9000, true, true},
    };
    std::vector<std::pair<int16_t, int16_t>> signatures;
    for (int k = 0; k < 8; k++)
        signatures.push_back(k % 3 == 0 ? std::make_pair<int16_t, int16_t>(3, 4)
                                        : k % 3 == 1 ? std::make_pair<int16_t, int16_t>(4, 4)
                                                     : std::make_pair<int16_t, int16_t>(6, 8));
    PartitionHdl seule = PartitionAvecMesures(signatures), serie = PartitionAvecMesures(signatures);
    DebutPoseRenvois(serie);
    for (size_t k = 0; k < poses.size(); k++) {
        const Pose &q = poses[k];
        const int16_t a = PlaceRenvoi(seule, q.modele, q.mesure, q.auDebut, q.surBarre);
        const int16_t b = PlaceRenvoi(serie, q.modele, q.mesure, q.auDebut, q.surBarre);
        EXPECT_EQ(a, b) << "placement " << k;
    }
    FinPoseRenvois(serie);
    const int16_t n = GetNbRenvois(seule);
    ASSERT_GT(n, 15);
    ASSERT_EQ(GetNbRenvois(serie), n);
    for (int16_t i = 0; i < n; i++)
        EXPECT_EQ(memcmp(GetRenvoi(seule, i), GetRenvoi(serie, i), sizeof(Renvoi)), 0) << "mark " << i;
    EXPECT_EQ((*seule)->derniereMesureRenvoi, (*serie)->derniereMesureRenvoi);
    for (PartitionHdl p : {seule, serie})
        ExecuteMiseAJourPartition(p, kMajLayout | kMajDebutsMesures | kMajTablesVues);
    ASSERT_EQ((*seule)->nbMesures, (*serie)->nbMesures);
    ASSERT_EQ((*seule)->nbTablesMesures, (*serie)->nbTablesMesures);
    const Size taille = GetTailleHandle((*seule)->tablesMesures[0]);
    ASSERT_EQ(GetTailleHandle((*serie)->tablesMesures[0]), taille);
    EXPECT_EQ(memcmp(*(*seule)->tablesMesures[0], *(*serie)->tablesMesures[0], (size_t)taille), 0);
    for (int32_t m = 0; m < (*seule)->nbMesures; m++) {
        EXPECT_EQ(GetDebutMesure(seule, m), GetDebutMesure(serie, m)) << "bar " << m;
        EXPECT_EQ(GetDebutNotesMesure(seule, m), GetDebutNotesMesure(serie, m)) << "bar " << m;
    }
    DisposePartition(seule);
    DisposePartition(serie);
}

} // namespace

}  // namespace renvois_test
