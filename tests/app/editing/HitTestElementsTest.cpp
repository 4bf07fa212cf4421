// Hit tests of heads, extents, stems, beams and accidentals.
#include "HitTestElements.h"
#include "PlacementAccords.h"

#include "AttributsElement.h"
#include "BreTablature.h"
#include "ElementsTestSupport.h"
#include "MesuresPortee.h"
#include "MetriquesPortee.h"
#include "PositionsElements.h"
#include "SRESOLUT.h"

#include <gtest/gtest.h>

namespace {

struct Score {
    int16_t resolution;
    PartitionHdl partition;
    PorteeHdl portee;
    explicit Score(TypePortee type = kPorteeStandard)
    {
        resolution = GetResolution();
        SetResolution(72);
        partition = PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>(4, {4, 4}));
        portee = NouvellePortee(partition, type);
        // The music font is not read here: give the heads a width.
        (*portee)->largeurTete = 8.0f;
        Tonalite doMajeur;
        InitTonalite(0, 1, &doMajeur);
        EcritMesurePortee(portee, 0, &doMajeur, nullptr, kStyleTonalite, 0, kPasDAttributs);
    }
    ~Score()
    {
        DisposePartition(partition);
        SetResolution(resolution);
    }
    float W() const { return (*portee)->largeurTete; }
    int32_t S(int32_t n) const { return EchelleTaillePortee(partition, n); }
    int32_t Y(int32_t i) { return GetYElementPosition(portee, i, GetTempsPositionElement(portee, i)); }
    int32_t L(int32_t i)
    {
        EltPortee e = ((EltPortee *)*(*portee)->elements)[i];
        return GetLongueurHampe(portee, &e, i);
    }
};

} // namespace

TEST(HitTestElements, ABeamIsHitHalfwayBetweenTwoEighthsAndMissedFourUnitsAbove)
{
    Score s;
    (*s.portee)->limitePenteBarres = 100;
    AjouteElements(s.portee, {{67, 20160, kEltPoutre}, {67, 20160, 0}, {67, 80640, 0}});
    ASSERT_GT(s.W(), 0);
    // Stems up: the beam runs from the first stem to past the second head.
    const int32_t x1 = (int32_t)((float)GetPositionElement(s.portee, 0) + s.W());
    const int32_t x2 = (int32_t)((float)GetPositionElement(s.portee, 1) + 2 * s.W());
    const int32_t y = s.Y(0) - s.L(0);
    LongPoint milieu = {(x1 + x2) / 2, y};
    int32_t premier = -1, dernier = -1;
    EXPECT_TRUE(GetPoutreAuPoint(nullptr, s.portee, &milieu, 0, &premier, &dernier));
    EXPECT_EQ(premier, 0);
    EXPECT_EQ(dernier, 1);
    LongPoint dessus = {(x1 + x2) / 2, y - s.S(4)};
    EXPECT_FALSE(GetPoutreAuPoint(nullptr, s.portee, &dessus, 0, &premier, &dernier));
    LongPoint presque = {(x1 + x2) / 2, y - s.S(4) + 1};
    EXPECT_TRUE(GetPoutreAuPoint(nullptr, s.portee, &presque, -1, &premier, &dernier));
    LongPoint gauche = {GetPositionElement(s.portee, 0) - 40, y};
    EXPECT_FALSE(GetPoutreAuPoint(nullptr, s.portee, &gauche, 0, &premier, &dernier));
}

TEST(HitTestElements, AStemIsHitAtItsEndButNotOnALoneRest)
{
    Score s;
    AjouteElements(s.portee, {{67, 40320, 0}, {-1, 40320, 0}, {60, 80640, kEltHampeBas}});
    const int32_t x = (int32_t)((float)GetPositionElement(s.portee, 0) + s.W());
    LongPoint bout = {x, s.Y(0) - s.L(0)};
    EXPECT_EQ(GetHampeAuPoint(nullptr, s.portee, &bout, 0), 0);
    LongPoint loin = {x, s.Y(0) - s.L(0) - s.S(12)};
    EXPECT_EQ(GetHampeAuPoint(nullptr, s.portee, &loin, 0), -1);
    // Stem down: the end is below the head, at the head's left edge.
    LongPoint bas = {GetPositionElement(s.portee, 2), s.Y(2) + s.L(2)};
    EXPECT_EQ(GetHampeAuPoint(nullptr, s.portee, &bas, 0), 2);
    LongPoint silence = {(int32_t)((float)GetPositionElement(s.portee, 1) + s.W()), s.Y(1)};
    EXPECT_EQ(GetHampeAuPoint(nullptr, s.portee, &silence, 0), -1);
    // Drum staves have no stems to hit.
    (*s.portee)->type = kPorteeBatterie;
    EXPECT_EQ(GetHampeAuPoint(nullptr, s.portee, &bout, 0), -1);
}

TEST(HitTestElements, HeadsAndExtentsUnderThePoint)
{
    Score s;
    // A chord of two neighbouring steps: a point between their heads lies
    // in both extents, and the chord's later note wins.
    AjouteElements(s.portee, {{60, 40320, kDrapeauAccord}, {62, 40320, 0}, {72, 40320, 0}});
    const int32_t x = GetPositionElement(s.portee, 0) + 1;
    LongPoint entre = {x, (s.Y(0) + s.Y(1)) / 2};
    LongRect r = {0, 0, 0, 0};
    EXPECT_EQ(GetElementAuPointEtendue(nullptr, s.portee, &entre, 0, &r), 1);
    EXPECT_LE(r.left, x);
    EXPECT_GE(r.right, x);
    LongPoint ailleurs = {x, s.Y(0) + s.S(40)};
    EXPECT_EQ(GetElementAuPointPortee(nullptr, s.portee, 0, &ailleurs, true, nullptr), -1);
    // Without the precise flag: the head under x, whatever the height.
    LongPoint tete = {GetPositionElement(s.portee, 2) + 1, s.Y(2)};
    EXPECT_EQ(GetElementAuPointPortee(nullptr, s.portee, 0, &tete, false, nullptr), 2);
    LongPoint avant = {GetPositionElement(s.portee, 0) - 20, s.Y(0)};
    EXPECT_EQ(GetElementAuPointPortee(nullptr, s.portee, 0, &avant, false, nullptr), -1);
    // A reference pitch: only a note of that pitch.
    EltPortee ref = Note(72, 40320);
    EXPECT_EQ(GetElementSousPoint(nullptr, s.portee, &tete, &ref), 2);
    ref.hauteur = 71;
    EXPECT_EQ(GetElementSousPoint(nullptr, s.portee, &tete, &ref), -1);
}

TEST(HitTestElements, AnAccidentalIsHitLeftOfItsHead)
{
    Score s;
    AjouteElements(s.portee, {{61, 40320, 0}, {64, 40320, 0}});
    const float gauche0 = (float)GetPositionElement(s.portee, 0) - s.W() - (float)s.S(GetDistanceAlterationTete());
    LongPoint diese = {(int32_t)(gauche0 + (float)s.S(4)), s.Y(0)};
    EXPECT_EQ(GetAlterationAuPoint(nullptr, s.portee, &diese, 0), 0);
    LongPoint haut = {diese.h, s.Y(0) - s.S(5)};
    EXPECT_EQ(GetAlterationAuPoint(nullptr, s.portee, &haut, 0), -1);
    // A natural note in C major shows no accidental.
    const float gauche1 = (float)GetPositionElement(s.portee, 1) - s.W() - (float)s.S(GetDistanceAlterationTete());
    LongPoint rien = {(int32_t)(gauche1 + (float)s.S(4)), s.Y(1)};
    EXPECT_EQ(GetAlterationAuPoint(nullptr, s.portee, &rien, 0), -1);
}

namespace {

int32_t YMarque(PorteeHdl, uint32_t, int32_t, EltPortee *, uint8_t *) { return 1234; }
int32_t YMarqueEcran(PorteeHdl, uint32_t, int32_t, EltPortee *, uint8_t *) { return 4321; }

} // namespace

TEST(HitTestElements, TablatureSlotsAreTheSameAfterATest)
{
    Score s;
    AjouteElements(s.portee, {{60, 20160, kEltPoutre}, {62, 20160, 0}, {64, 40320, 0}});
    ASSERT_NE(CreeTablaturePortee(s.portee, kFamilleFrettes), nullptr);
    (*s.portee)->type = kPorteeTablature;
    (*s.portee)->procs.GetYNoteMiseEnPage = YMarque;
    (*s.portee)->procs.GetYNote = YMarqueEcran;
    LongPoint p = {GetPositionElement(s.portee, 1) + 1, 0};
    LongRect r;
    int32_t a, b;
    GetElementAuPointPortee(nullptr, s.portee, 0, &p, true, &r);
    GetElementAuPointPortee(nullptr, s.portee, 0, &p, false, &r);
    GetElementSousPoint(nullptr, s.portee, &p, nullptr);
    GetHampeAuPoint(nullptr, s.portee, &p, 0);
    GetPoutreAuPoint(nullptr, s.portee, &p, 0, &a, &b);
    GetPartieElementAuPoint(nullptr, s.portee, 0, &p);
    EXPECT_EQ((*s.portee)->procs.GetYNoteMiseEnPage, &YMarque);
    EXPECT_EQ((*s.portee)->procs.GetYNote, &YMarqueEcran);
}

TEST(HitTestElements, APartBesideTheStemIsFoundThroughTheChordLeftOfThePoint)
{
    Score s;
    // A chord an octave wide, then a quarter.
    AjouteElements(s.portee, {{60, 40320, kDrapeauAccord}, {72, 40320, 0}, {67, 40320, 0}});
    LongRect r = {0, 0, 0, 0};
    ASSERT_NE((*s.portee)->procs.GetRectObjet, nullptr);
    (*s.portee)->procs.GetRectObjet(s.portee, 0, &r);
    const int32_t y = (r.top + r.bottom) / 2;
    ASSERT_GT(r.right + s.S(4), GetPositionElement(s.portee, 1));
    ASSERT_LT(r.right + s.S(4), GetPositionElement(s.portee, 2));
    // Stems up: the lower note's part sits s(4) right of its extent; the
    // walk starts at the chord's last note and reaches the first.
    LongPoint droite = {r.right + s.S(4), y};
    EXPECT_EQ(GetPartieElementAuPoint(nullptr, s.portee, 0, &droite), 0);
    LongPoint gaucheDuDecalage = {r.left + s.S(4) - 1, y};
    EXPECT_EQ(GetPartieElementAuPoint(nullptr, s.portee, 0, &gaucheDuDecalage), -1);
    // Stems down: the part moves to the left instead.
    for (int i = 0; i < 2; i++)
        ((EltPortee *)*(*s.portee)->elements)[i].drapeaux |= kEltHampeBas;
    EXPECT_EQ(GetPartieElementAuPoint(nullptr, s.portee, 0, &droite), -1);
    // Left of every element, and on staves without parts: nothing.
    LongPoint avant = {GetPositionElement(s.portee, 0) - 20, y};
    EXPECT_EQ(GetPartieElementAuPoint(nullptr, s.portee, 0, &avant), -1);
    (*s.portee)->type = kPorteeAccords;
    EXPECT_EQ(GetPartieElementAuPoint(nullptr, s.portee, 0, &droite), -1);
}

namespace {

int32_t sAppelsSymbole;
// The note-symbol hit test: every symbol box is the element's extent.
int32_t SymboleDansEtendue(const LongRect *rect, int32_t *sortie, const LongPoint *point)
{
    sAppelsSymbole++;
    if (point->h < rect->left || point->h > rect->right || point->v < rect->top || point->v > rect->bottom)
        return -1;
    *sortie = 7;
    return 0;
}

} // namespace

int32_t TesteSymboleNote(PorteeHdl, uint32_t, int16_t, int16_t, uint8_t, int32_t, const LongRect *rect, uint16_t,
                         int32_t *sortie, const LongPoint *point)
{
    return SymboleDansEtendue(rect, sortie, point);
}

TEST(HitTestElements, NoteSymbolsAreAskedOnlyOfElementsWithMarks)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 4, 1);
    PorteeHdl portee = (*partition)->portees[0];
    (*portee)->largeurTete = 8.0f;
    AjouteElements(portee, {{60, 40320, 0}, {64, 40320, 0}, {67, 80640, 0}});
    ASSERT_EQ(AjouteMarqueElement(portee, 1, 8, 0, 0, 0, false), 0);
    // The staff's rectangle (left, right, top, bottom) takes in the notes;
    // extents follow its top.
    (*portee)->rectLayout = {-1000, 100000, -1000, 1000};
    LongRect r0 = {0, 0, 0, 0}, r1 = {0, 0, 0, 0};
    (*portee)->procs.GetRectObjet(portee, 0, &r0);
    (*portee)->procs.GetRectObjet(portee, 1, &r1);
    const LongPoint sur1 = {(r1.left + r1.right) / 2, (r1.top + r1.bottom) / 2};
    const LongPoint sur0 = {(r0.left + r0.right) / 2, (r0.top + r0.bottom) / 2};
    int32_t resultat = -1;
    sAppelsSymbole = 0;
    EXPECT_EQ(ChercheElementAlterationAuPoint(doc, portee, &sur1, 1, 0, &resultat), 1);
    EXPECT_EQ(resultat, 7);
    EXPECT_EQ(sAppelsSymbole, 1);
    // Element 0 has no marks: its symbols are never asked.
    resultat = -1;
    EXPECT_EQ(ChercheElementAlterationAuPoint(doc, portee, &sur0, 1, 0, &resultat), -1);
    EXPECT_EQ(resultat, -1);
    // Outside the staff's rectangle, or inactive in a group: nothing asked.
    sAppelsSymbole = 0;
    (*portee)->roleGroupe = 1;
    EXPECT_EQ(ChercheElementAlterationAuPoint(doc, portee, &sur1, 1, 0, &resultat), -1);
    (*portee)->roleGroupe = 0;
    (*portee)->rectLayout = {0, 10, 0, 10};
    EXPECT_EQ(ChercheElementAlterationAuPoint(doc, portee, &sur1, 1, 0, &resultat), -1);
    EXPECT_EQ(sAppelsSymbole, 0);
    DetachePartitionDocument(doc, partition);
    DisposePtrMem((Ptr)doc);
}
