// Beat-group rests: the cutting rule over bars with chosen grouping bits,
// and the drawing of the pieces read back as glyphs of a legacy picture.
#include "SilencesGroupes.h"

#include "ActionsPictureTestSupport.h"
#include "AllocationFailures.h"
#include "ArithmetiqueMesures.h"
#include "ArithmetiqueMesuresFenetre.h"
#include "BREPOBJ.h"
#include "DrawText.h"
#include "Memory.h"
#include "ModeleTestSupport.h"
#include "MusiqueTestSupport.h"
#include "Portees.h"
#include "SPOLMUSI.h"
#include "SRESOLUT.h"
#include "TablesMesures.h"

#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

namespace silences_groupes_test {

namespace {

struct Mesure {
    int16_t numerateur, denominateur;
    uint16_t groupement; // bit i: a group boundary after beat i + 1
};

// A score of the given bars with one standard staff.
PartitionHdl Partition(const std::vector<Mesure> &mesures, SDoc *doc = nullptr)
{
    PartitionHdl partition = NouvellePartition(doc);
    const int16_t n = (int16_t)mesures.size();
    AjouteMesuresTableCourante(partition, n);
    (*partition)->nbMesures = n;
    EltMesure *t = (EltMesure *)*(*partition)->tablesMesures[0];
    for (int16_t i = 0; i < n; i++) {
        InitSignatureMesure(&t[i].signature, mesures[i].numerateur, mesures[i].denominateur);
        memset(t[i].signature.groupement, 0, sizeof t[i].signature.groupement);
        t[i].signature.groupement[0] = mesures[i].groupement;
    }
    RenumeroteMesures(partition);
    MarqueMiseAJourPartition(partition, kMajDebutsMesures | kMajLayout);
    NouvellePortee(partition, kPorteeStandard);
    return partition;
}

std::vector<uint32_t> Pieces(Handle h)
{
    std::vector<uint32_t> v;
    if (!h)
        return v;
    const size_t n = (size_t)GetHandleSize(h) / sizeof(uint32_t);
    v.assign((const uint32_t *)*h, (const uint32_t *)*h + n);
    return v;
}

TEST(SilencesGroupes, SpansAreCutAtBeatGroups)
{
    struct Cas {
        const char *nom;
        std::vector<Mesure> mesures;
        uint32_t t, d;
        std::vector<uint32_t> attendu;
    };
    const Cas cas[] = {
        // Binary metre: the whole bar merges into one whole rest.
        {"4/4 bar", {{4, 4, 0x7}}, 0, 161280, {161280}},
        {"2/4 bar", {{2, 4, 0x1}}, 0, 80640, {80640}},
        // Ternary and quinary metres keep one rest per group.
        {"3/4 bar", {{3, 4, 0x3}}, 0, 120960, {40320, 40320, 40320}},
        {"5/4 bar", {{5, 4, 0xF}}, 0, 201600, {40320, 40320, 40320, 40320, 40320}},
        // 6/8 as 3 + 3 eighths, from the second eighth to the bar end.
        {"6/8 from 2nd eighth", {{6, 8, 0x4}}, 20160, 100800, {40320, 60480}},
        // Inside a group the shortest piece comes first.
        {"half-note group", {{4, 4, 0x2}}, 0, 60480, {20160, 40320}},
        {"quarter groups, 2nd 16th", {{4, 4, 0x7}}, 10080, 30240, {10080, 20160}},
        // Three beats are no plain value: the first stays alone, the other
        // two merge into a half rest.
        {"three beats of 4/4", {{4, 4, 0x7}}, 0, 120960, {40320, 80640}},
        // The last beat and the next bar's first beat never merge.
        {"across the bar line", {{4, 4, 0x7}, {4, 4, 0x7}}, 120960, 80640, {40320, 40320}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        PartitionHdl partition = Partition(c.mesures);
        Handle h = DecoupeDureeEnGroupes((*partition)->portees[0], c.t, c.d);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(Pieces(h), c.attendu);
        DisposeHandleMem(h);
        DisposePartition(partition);
    }
}

// Short of memory there is no list rather than a list missing pieces.
TEST(SilencesGroupes, ASplitShortOfMemoryIsWholeOrAbsent)
{
    PartitionHdl partition = Partition({{5, 4, 0xF}});
    Handle h = nullptr;
    const int runs = ForEachAllocationFailure(
        [&] { h = DecoupeDureeEnGroupes((*partition)->portees[0], 0, 201600); },
        [&](int k, bool echec) {
            if (!h) {
                EXPECT_TRUE(echec) << k;
                return;
            }
            EXPECT_EQ(Pieces(h), (std::vector<uint32_t>{40320, 40320, 40320, 40320, 40320})) << k;
            DisposeHandleMem(h);
        },
        kOnlyTheKth);
    EXPECT_GT(runs, 2);
    DisposePartition(partition);
}

TEST(SilencesGroupes, NoStaffNoListAndNoScoreNoPiece)
{
    EXPECT_EQ(DecoupeDureeEnGroupes(nullptr, 0, 161280), nullptr);
    PorteeHdl isolee = NouvellePorteeIsolee();
    Handle h = DecoupeDureeEnGroupes(isolee, 0, 161280);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GetHandleSize(h), 0);
    DisposeHandleMem(h);
    DisposePortee(isolee);
}

// What a legacy picture recorded: each text run's glyphs and where it was
// drawn, and the foreground colour set before it.
struct Glyphes {
    std::string codes;
    std::vector<Point> positions;
};

template <typename F> Glyphes EnregistreGlyphes(F dessin)
{
    Glyphes g;
    EnregistreActions(dessin, [&](uint16_t op, const uint8_t *data, int32_t size) {
        if (op == kTeloPicLongText && size >= 6) {
            Point p;
            memcpy(&p, data, sizeof p);
            for (int32_t i = 0; i < data[4]; i++)
                g.codes.push_back((char)data[5 + i]);
            g.positions.push_back(p);
        }
    });
    return g;
}

TEST(SilencesGroupes, PiecesAreDrawnAtTheXOfTheirOwnTimes)
{
    PrepareMusique();
    const int16_t resolution = GetResolution();
    SetResolution(72);
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = Partition({{3, 4, 0x3}}, doc);
    PorteeHdl portee = (*partition)->portees[0];
    (*portee)->interligneFenetre = 8.0f;
    const int32_t x0 = GetPositionTempsDocument(doc, 0);
    const int32_t dx1 = GetPositionTempsDocument(doc, 40320) - x0;
    const int32_t dx2 = GetPositionTempsDocument(doc, 80640) - x0;
    ASSERT_GT(dx1, 0);
    ASSERT_GT(dx2, dx1);

    Glyphes g = EnregistreGlyphes([&] {
        SelectPoliceMusique(portee, 96);
        DessineSilencesGroupes(portee, 0, 50, 120, 120960);
    });
    EXPECT_EQ(g.codes, "\xCE\xCE\xCE");
    ASSERT_EQ(g.positions.size(), 3u);
    EXPECT_EQ(g.positions[0].h, 50);
    EXPECT_EQ(g.positions[1].h, 50 + dx1);
    EXPECT_EQ(g.positions[2].h, 50 + dx2);
    for (Point p : g.positions)
        EXPECT_EQ(p.v, 121);

    // A score without document draws nothing.
    PartitionHdl seule = Partition({{3, 4, 0x3}});
    Glyphes rien = EnregistreGlyphes([&] { DessineSilencesGroupes((*seule)->portees[0], 0, 50, 120, 120960); });
    EXPECT_TRUE(rien.codes.empty());

    DisposePartition(seule);
    DetachePartitionDocument(doc, partition);
    DisposePtrMem((Ptr)doc);
    SetResolution(resolution);
}

} // namespace

}  // namespace silences_groupes_test
