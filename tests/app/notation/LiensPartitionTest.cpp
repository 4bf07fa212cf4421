// The rebuild of a score's ties, slurs and beams after an edit, and the
// check after a file is read: links whose two ends are found are numbered
// from 1 in score order, halves of links are cleared (their records freed
// when nothing else is left in them, and so gone from the saved file),
// reversed arcs are turned with their shape, and the staff of each link's
// other end is found again; new link numbers and the lookups of both ends.
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreLiaison.h"
#include "FichierNatifTestSupport.h"
#include "ModeleTestSupport.h"
#include "Portees.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace liens_partition_test {

namespace {

enum : uint32_t { kNoire = 40320 };
enum : uint8_t { kLie = 2 };

// A two-bar 4/4 score of two staves of eight quarter notes each, in a
// document.
struct ScoreLiens {
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = nullptr;
    PorteeHdl a = nullptr, b = nullptr;
    ScoreLiens()
    {
        InitDonneesDocumentNatif(doc);
        partition = PartitionDocumentQuatreQuatre(doc, 2, 2);
        doc->partitionCourante = partition;
        a = (*partition)->portees[0];
        b = (*partition)->portees[1];
        for (PorteeHdl p : {a, b})
            AjouteElements(p, std::vector<ElementTest>(8, ElementTest{60, kNoire, 0}));
    }
    ~ScoreLiens() { LibereDocumentNatif(doc); }
    static void Lie(PorteeHdl de, int32_t i, PorteeHdl vers, int32_t j, int32_t numero, int16_t genre)
    {
        SetDebutLien(de, i, numero, vers, genre);
        SetFinLien(vers, j, numero, de, genre);
    }
};

const EltPortee &Element(PorteeHdl p, int32_t i) { return ((const EltPortee *)*(*p)->elements)[i]; }

// {start number, its staff, end number, its staff} of a kind; zeros
// without a record.
std::vector<uint32_t> Entrees(PorteeHdl p, int32_t i, int16_t genre)
{
    const AttributsElement *r = GetAttributsElementIndex(p, i);
    if (!r)
        return {0, 0, 0, 0};
    if (genre == kLienArc)
        return {r->coulee.debut.numero, r->coulee.debut.portee, r->coulee.fin.numero, r->coulee.fin.portee};
    return {r->ligature.debut.numero, r->ligature.debut.portee, r->ligature.fin.numero, r->ligature.fin.portee};
}

using V = std::vector<uint32_t>;

} // namespace

TEST(LiensPartition, MatchedLinksAreNumberedInOrderAndHalvesAreDropped)
{
    ScoreLiens s;
    ScoreLiens::Lie(s.a, 1, s.a, 2, 50, kLienArc);  // a tie
    ScoreLiens::Lie(s.a, 4, s.b, 4, 7, kLienArc);   // a slur to the other staff
    ScoreLiens::Lie(s.a, 5, s.a, 6, 30, kLienLigature);
    ((EltPortee *)*(*s.a)->elements)[5].drapeaux |= kLie;
    SetDebutLien(s.a, 6, 99, nullptr, kLienArc);     // its end was deleted
    SetDebutLien(s.b, 0, 41, nullptr, kLienLigature); // likewise
    ((EltPortee *)*(*s.b)->elements)[0].drapeaux |= kLie;
    SetFinLien(s.b, 7, 12, s.a, kLienArc);           // its start was deleted

    RecalculeLiaisonsPartition(s.partition);
    EXPECT_EQ(Entrees(s.a, 1, kLienArc), (V{1, 0, 0, 0}));
    EXPECT_EQ(Entrees(s.a, 2, kLienArc), (V{0, 0, 1, 0}));
    EXPECT_EQ(Entrees(s.a, 4, kLienArc), (V{2, 1, 0, 0}));
    EXPECT_EQ(Entrees(s.b, 4, kLienArc), (V{0, 1, 2, 0}));
    EXPECT_EQ(Entrees(s.a, 5, kLienLigature), (V{3, 0, 0, 0}));
    EXPECT_EQ(Entrees(s.a, 6, kLienLigature), (V{0, 0, 3, 0}));
    EXPECT_EQ(Entrees(s.a, 6, kLienArc), (V{0, 0, 0, 0}));
    EXPECT_TRUE(Element(s.a, 5).drapeaux & kLie);
    EXPECT_EQ(Element(s.b, 0).attributs, kPasDAttribut) << "nothing left in the record";
    EXPECT_FALSE(Element(s.b, 0).drapeaux & kLie) << "no longer beamed to the next";
    EXPECT_EQ(Element(s.b, 7).attributs, kPasDAttribut);

    // A second rebuild changes nothing.
    RecalculeLiaisonsPartition(s.partition);
    EXPECT_EQ(Entrees(s.a, 4, kLienArc), (V{2, 1, 0, 0}));
    EXPECT_EQ(Entrees(s.a, 5, kLienLigature), (V{3, 0, 0, 0}));

    // The saved score holds the same links and no stray half.
    const std::string chemin = CheminTemporaire("liens.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(s.doc, chemin.c_str(), 0, false));
    SDoc *relu = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(relu, nullptr);
    PorteeHdl ra = (*relu->partitionCourante)->portees[0], rb = (*relu->partitionCourante)->portees[1];
    EXPECT_EQ(Entrees(ra, 1, kLienArc), (V{1, 0, 0, 0}));
    EXPECT_EQ(Entrees(rb, 4, kLienArc), (V{0, 1, 2, 0}));
    EXPECT_EQ(Entrees(ra, 6, kLienLigature), (V{0, 0, 3, 0}));
    EXPECT_EQ(Entrees(ra, 6, kLienArc), (V{0, 0, 0, 0}));
    EXPECT_EQ(Element(rb, 0).attributs, kPasDAttribut);
    EXPECT_EQ(Element(rb, 7).attributs, kPasDAttribut);
    LibereDocumentNatif(relu);
}

TEST(LiensPartition, AReversedArcIsTurnedWithItsShapeAndCopiedLinksGetNumbers)
{
    ScoreLiens s;
    // A staff copied into the score brings its links with negative numbers.
    ScoreLiens::Lie(s.a, 0, s.a, 1, -1, kLienArc);
    // A slur whose start now lies after its end, with a shape of its own.
    ScoreLiens::Lie(s.a, 5, s.a, 2, 3, kLienArc);
    AttributsElement *r = GetAttributsElementIndex(s.a, 5);
    ASSERT_NE(r, nullptr);
    r->coulee.type = 2;
    const uint8_t forme[16] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 11, 12, 13, 14, 15, 16, 17};
    memcpy((uint8_t *)&r->coulee + 22, forme, sizeof forme);

    RecalculeLiaisonsPartition(s.partition);
    EXPECT_EQ(Entrees(s.a, 0, kLienArc), (V{1, 0, 0, 0}));
    EXPECT_EQ(Entrees(s.a, 1, kLienArc), (V{0, 0, 1, 0}));
    EXPECT_EQ(Entrees(s.a, 2, kLienArc), (V{2, 0, 0, 0}));
    EXPECT_EQ(Entrees(s.a, 5, kLienArc), (V{0, 0, 2, 0}));
    const AttributsElement *debut = GetAttributsElementIndex(s.a, 2);
    ASSERT_NE(debut, nullptr);
    EXPECT_EQ(debut->coulee.type, 2u);
    EXPECT_EQ(0, memcmp((const uint8_t *)&debut->coulee + 22, forme, sizeof forme));
}

TEST(LiensPartition, TheCheckAfterReadingFindsTheOtherStaffOfEachEnd)
{
    ScoreLiens s;
    // As a file may give them: the staff of the other end unknown.
    ScoreLiens::Lie(s.a, 3, s.b, 6, 5, kLienArc);
    for (auto [p, i] : {std::pair<PorteeHdl, int32_t>{s.a, 3}, {s.b, 6}}) {
        AttributsElement *r = GetAttributsElementIndex(p, i);
        r->coulee.debut.portee = r->coulee.fin.portee = 0xFFFF;
    }
    s.doc->chargement = 1;
    VerifieLiaisonsPartition(s.partition);
    EXPECT_EQ(Entrees(s.a, 3, kLienArc), (V{5, 0xFFFF, 0, 0xFFFF})) << "not while the file is read";

    s.doc->chargement = 0;
    VerifieLiaisonsPartition(s.partition);
    EXPECT_EQ(Entrees(s.a, 3, kLienArc), (V{1, 1, 0, 0}));
    EXPECT_EQ(Entrees(s.b, 6, kLienArc), (V{0, 1, 1, 0}));
}

TEST(LiensPartition, NewLinksAfterARebuildTakeNumbersNoLinkHolds)
{
    ScoreLiens s;
    ScoreLiens::Lie(s.a, 0, s.a, 1, 5, kLienArc);
    ScoreLiens::Lie(s.a, 2, s.b, 2, 9, kLienArc);
    ScoreLiens::Lie(s.b, 3, s.b, 4, 12, kLienLigature);
    RecalculeLiaisonsPartition(s.partition);
    EXPECT_EQ(Entrees(s.b, 3, kLienLigature), (V{3, 1, 0, 1}));
    const uint32_t premier = NouveauNumeroLien(s.partition);
    EXPECT_EQ(premier, 5u);
    EXPECT_EQ(NouveauNumeroLien(s.partition), 6u);

    // A link made with a new number survives the next rebuild.
    ScoreLiens::Lie(s.a, 6, s.a, 7, (int32_t)premier, kLienArc);
    RecalculeLiaisonsPartition(s.partition);
    EXPECT_EQ(Entrees(s.a, 6, kLienArc), (V{3, 0, 0, 0}));
    EXPECT_EQ(Entrees(s.a, 7, kLienArc), (V{0, 0, 3, 0}));
    EXPECT_EQ(NouveauNumeroLien(s.partition), 6u);
}

TEST(LiensPartition, BothEndsOfALinkAreFoundFromEitherStaff)
{
    ScoreLiens s;
    ScoreLiens::Lie(s.a, 4, s.b, 6, 7, kLienArc);  // a slur down to the other staff
    ScoreLiens::Lie(s.b, 1, s.b, 2, 7, kLienLigature); // same number, another kind
    PorteeHdl autre = nullptr;
    EXPECT_EQ(GetNumeroLienDebut(s.a, 4, &autre, kLienArc), 7u);
    EXPECT_EQ(autre, s.b);
    EXPECT_EQ(GetNumeroLienFin(s.b, 6, &autre, kLienArc), 7u);
    EXPECT_EQ(autre, s.a);
    EXPECT_EQ(ChercheFinLien(s.b, 7, s.a, kLienArc), 6);
    EXPECT_EQ(ChercheDebutLien(s.a, 7, s.b, kLienArc), 4);
    EXPECT_EQ(ChercheFinLien(s.b, 7, nullptr, kLienLigature), 2);
    EXPECT_EQ(ChercheDebutLien(s.b, 7, s.b, kLienLigature), 1);

    struct Cas {
        const char *quoi;
        int32_t trouve;
    } const cas[] = {
        {"the end looked for on the wrong staff", ChercheFinLien(s.a, 7, s.a, kLienArc)},
        {"the end of a link from another staff", ChercheFinLien(s.b, 7, s.b, kLienArc)},
        {"number 0", ChercheFinLien(s.b, 0, nullptr, kLienArc)},
        {"a number nobody holds", ChercheDebutLien(s.a, 8, nullptr, kLienArc)},
        {"no staff", ChercheDebutLien(nullptr, 7, nullptr, kLienArc)},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(c.trouve, -1) << c.quoi;

    // An element that starts nothing, or an index past the staff.
    autre = s.a;
    EXPECT_EQ(GetNumeroLienDebut(s.a, 5, &autre, kLienArc), 0u);
    EXPECT_EQ(autre, nullptr);
    EXPECT_EQ(GetNumeroLienDebut(s.a, 4, nullptr, kLienLigature), 0u);
    EXPECT_EQ(GetNumeroLienDebut(s.a, 8, nullptr, kLienArc), 0u);
    EXPECT_EQ(GetNumeroLienFin(s.a, -1, nullptr, kLienArc), 0u);
}

}  // namespace liens_partition_test
