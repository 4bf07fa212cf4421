// Note marks: the placement vocabulary and default offsets, the anchors and
// the automatic placement on a staff of known geometry, the chord rule, the
// rectangles and the hit tests with their handles.
#include "SMARQUES.h"

#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreCodecElements.h"
#include "BreLongRect.h"
#include "BreTablature.h"
#include "ElementsNatifTestSupport.h"
#include "FichierNatifTestSupport.h"
#include "ModeleTestSupport.h"
#include "MusiqueTestSupport.h"
#include "MetriquesPortee.h"
#include "Portees.h"
#include "Preferences.h"
#include "SRESOLUT.h"
#include "KitAnglaisTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace smarques_test {

namespace {

// The staff used throughout: size 72 at 72 dpi, line spacing 6, bottom line
// at y 100 in both unit systems, lines at positions 0 to 4, head width 7.
// An element's pitch byte is its height in half spaces above the bottom
// line, so its y is 100 - 3 x pitch.
const int32_t kBas = 100;

int32_t YNote(PorteeHdl, uint32_t, int32_t, EltPortee *element, uint8_t *)
{
    return kBas - 3 * element->hauteur;
}

struct PorteeMarques {
    PartitionHdl partition;
    PorteeHdl portee;
    explicit PorteeMarques(const std::vector<ElementTest> &elements)
    {
        partition = PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>(4, {4, 4}));
        portee = NouvellePortee(partition, kPorteeStandard);
        SetResolution(72);
        (*partition)->taillePortee = 72;
        (*partition)->facteurZoom = 1.0f;
        AjouteElements(portee, elements);
        Portee *p = *portee;
        p->interligneLayout = p->interligneFenetre = 6;
        p->largeurTete = p->largeurTeteFenetre = 7;
        p->rectLayout.top = 0;
        p->ligneBaseLayout = kBas;
        p->bornes.top = 0;
        p->ligneBaseFenetre = kBas;
        memset(p->lignes, 0, sizeof p->lignes);
        for (int k = 0; k <= 4; k++)
            p->lignes[k + 5] = 1;
        p->reglagesLignes[0] = 0;
        p->reglagesLignes[1] = 4;
        p->procs.GetYNote = YNote;
        p->procs.GetYNoteMiseEnPage = YNote;
    }
    ~PorteeMarques() { DisposePartition(partition); }
    // Adds a mark and returns its index.
    int16_t Ajoute(int32_t i, uint16_t genre, uint8_t style)
    {
        return AjouteMarqueElement(portee, i, genre, 0, 0, style, false);
    }
    MarqueElement *Marque(int32_t i, int16_t j)
    {
        AttributsElement *a = GetAttributsElementIndex(portee, i);
        return &((MarqueElement *)*a->marques)[j];
    }
    EltPortee Element(int32_t i) { return ((EltPortee *)*(*portee)->elements)[i]; }
    // The layout anchor of mark j of element i.
    int32_t AncreY(int32_t i, int16_t j)
    {
        EltPortee e = Element(i);
        int32_t x = 0, y = kBas - 3 * e.hauteur;
        CalculePositionMarque(false, portee, &e, i, Marque(i, j), &x, &y);
        return y;
    }
};

const uint8_t kHampeBas = 0x04;

} // namespace

TEST(MarquesVocabulaire, PlacementCycleIconsAndNames)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    const int16_t cycle[] = {128, 192, 0, 64, 32, 96, 16};
    for (int16_t k = 0; k < 7; k++) {
        EXPECT_EQ(GetIndexStyle(cycle[k]), k);
        EXPECT_EQ(GetStyleIndex(k), cycle[k]);
        EXPECT_EQ(StyleSuivant(cycle[k]), cycle[(k + 1) % 7]);
    }
    EXPECT_EQ(StyleSuivant(8), 128);
    EXPECT_EQ(GetIndexStyle(8), -1);
    const int16_t icones[][2] = {{0, 262}, {16, 272}, {32, 258}, {64, 263}, {96, 259}, {192, 261}, {128, 260}};
    for (const auto &c : icones)
        EXPECT_EQ(GetIconeStyle(c[0]), c[1]) << c[0];
    char nom[256];
    GetNomStyle(128, nom);
    EXPECT_STREQ(nom, "Above the Staff");
    GetNomStyle(16, nom);
    EXPECT_STREQ(nom, "At the Note");
    GetNomStyle(8, nom);
    EXPECT_STREQ(nom, "");
}

TEST(MarquesVocabulaire, DefaultOffsetsByKindPlacementAndStem)
{
    struct Cas {
        uint16_t genre;
        uint8_t style;
        bool hampeBas;
        int8_t x, y;
    } cas[] = {
        {1, 96, false, 0, 0},    {1, 64, false, -6, -5},  {53, 64, true, -5, 11}, {53, 64, false, 3, 18},
        {87, 0, false, 0, 0},    {88, 0, false, -2, 6},   {51, 0, true, -4, -16}, {54, 0, false, 3, -10},
        {31, 64, false, -10, -8}, {50, 192, false, 2, -20}, {45, 128, false, 4, -3}, {19, 32, false, -5, -5},
        {98, 32, false, -4, 15}, {60, 16, false, 0, 0},   {106, 64, false, 0, -14}, {75, 0, false, 0, 4},
    };
    for (const Cas &c : cas) {
        MarqueElement m;
        InitMarque(&m, c.genre);
        StyleMarque(&m) = c.style;
        DecalTabXMarque(&m) = 9;
        DecalTabYMarque(&m) = 9;
        SetDecalageDefautMarque(&m, c.hampeBas);
        EXPECT_EQ(DecalXMarque(&m), c.x) << c.genre << "/" << (int)c.style;
        EXPECT_EQ(DecalYMarque(&m), c.y) << c.genre << "/" << (int)c.style;
        EXPECT_EQ(DecalTabXMarque(&m), 0);
        EXPECT_EQ(DecalTabYMarque(&m), 0);
    }
}

TEST(MarquesVocabulaire, StemPartnersSwapOnlyWhenTheMarkFollowsTheStem)
{
    MarqueElement m;
    InitMarque(&m, 56);
    OrienteMarque(true, &m);
    EXPECT_EQ(m.genre, 55);
    OrienteMarque(true, &m);
    EXPECT_EQ(m.genre, 55);
    OrienteMarque(false, &m);
    EXPECT_EQ(m.genre, 56);
    InitMarque(&m, 105);
    OrienteMarque(false, &m);
    EXPECT_EQ(m.genre, 44);
    SuitHampeMarque(&m) = 0;
    OrienteMarque(true, &m);
    EXPECT_EQ(m.genre, 44);
}

TEST(MarquesVocabulaire, OldDocumentsTakeThePlacementOfTheKind)
{
    const int16_t table[][2] = {{1, 96},  {10, 96},  {11, -1}, {29, 128}, {39, 128}, {49, 128},
                                {50, 192}, {58, 0},  {102, 64}, {103, 0},  {105, -1}, {1200, 32}};
    for (const auto &c : table)
        EXPECT_EQ(GetStyleAncienneMarque((uint16_t)c[0]), c[1]) << c[0];

    // A kind-50 mark stored with placement 64: replaced before 1298, kept
    // from 1298 on.
    FluxOctets avant, apres;
    avant.u8(50).u8(64).u8(0).u8(1).u8(0);
    apres.u8(50).u8(64).u8(0).u8(0).u8(1).u8(0);
    Handle lue = nullptr;
    ASSERT_EQ(LitOctetsAvec(avant.o, 1297, [&] { lue = LitListeMarques(1); }), 0);
    ASSERT_NE(lue, nullptr);
    EXPECT_EQ(((MarqueElement *)*lue)->placement, 192);
    DisposeHandle(lue);
    ASSERT_EQ(LitOctetsAvec(apres.o, 1298, [&] { lue = LitListeMarques(1); }), 0);
    ASSERT_NE(lue, nullptr);
    EXPECT_EQ(((MarqueElement *)*lue)->placement, 64);
    DisposeHandle(lue);
}

TEST(MarquesVocabulaire, NewArcMarkHasItsDefaultGeometry)
{
    MarqueElement m;
    InitMarque(&m, 110);
    ArcMarque arc;
    GetArcMarque(&m, &arc);
    EXPECT_EQ(arc.milieuX, 6);
    EXPECT_EQ(arc.milieuY, -4);
    EXPECT_EQ(arc.finX, 12);
    EXPECT_EQ(arc.finY, 0);
    EXPECT_EQ(arc.epaisseur, 16);
    EXPECT_EQ(arc.courbure, 0);
}

TEST(MarquesPlacement, AnchorsOfThePlacementsOnAStemUpNote)
{
    // A stem-up note on the middle line (y 88).
    PorteeMarques s({{4, 20160, 0}});
    EltPortee e = s.Element(0);
    const int32_t l = GetLongueurHampe(s.portee, &e, 0);
    struct Cas {
        uint8_t style;
        int32_t x, y;
    } cas[] = {
        // Offsets in tenths are rounded by adding 5 and truncating toward
        // zero: 6.1 above the tip gives 5, 8 left of the head 7.5 gives 7.
        {64, 3, 88 + 6},  {0, 3, 88 - l - 5}, {32, -7, 88}, {96, 7 + 6, 88}, {128, 3, kBas - 30},
        {192, 3, kBas + 6}, {16, 0, 88},
    };
    for (const Cas &c : cas) {
        MarqueElement m;
        InitMarque(&m, 60);
        StyleMarque(&m) = c.style;
        int32_t x = 0, y = 88;
        CalculePositionMarque(false, s.portee, &e, 0, &m, &x, &y);
        EXPECT_EQ(x, c.x) << (int)c.style;
        EXPECT_EQ(y, c.y) << (int)c.style;
    }
    // Offsets move right and up.
    MarqueElement m;
    InitMarque(&m, 60);
    StyleMarque(&m) = 64;
    DecalXMarque(&m) = 5;
    DecalYMarque(&m) = 10;
    int32_t x = 0, y = 88;
    CalculePositionMarque(false, s.portee, &e, 0, &m, &x, &y);
    EXPECT_EQ(x, 3 + 5);
    EXPECT_EQ(y, 88 + 6 - 9);
    // On a stem-down note a mark that follows the stem mirrors: below
    // becomes above the head, and the offsets turn around.
    EltPortee bas = e;
    bas.drapeaux |= kHampeBas;
    x = 0;
    y = 88;
    CalculePositionMarque(false, s.portee, &bas, 0, &m, &x, &y);
    EXPECT_EQ(x, 3 - 4);
    EXPECT_EQ(y, 88 + 4);
}

TEST(MarquesPlacement, MarksNearTheNoteStepClearOfLines)
{
    // 0: stem up in the space above the second line; 1: stem up on the
    // middle line; 2: stem down on the middle line.
    PorteeMarques s({{3, 20160, 0}, {4, 20160, 0}, {4, 20160, kHampeBas}});
    const int16_t dansEspace = s.Ajoute(0, 60, 64);
    const int16_t surLigne = s.Ajoute(1, 60, 64);
    const int16_t accent = s.Ajoute(1, 94, 64);
    const int16_t accentDessus = s.Ajoute(2, 94, 0);
    SuitHampeMarque(s.Marque(2, accentDessus)) = 0;
    for (int32_t i = 0; i < 3; i++)
        PlaceMarquesElement(s.portee, i);
    EXPECT_EQ(DecalYMarque(s.Marque(0, dansEspace)), 0);
    EXPECT_EQ(s.AncreY(0, dansEspace), 91 + 6);
    EXPECT_EQ(DecalYMarque(s.Marque(1, surLigne)), -3);
    EXPECT_EQ(s.AncreY(1, surLigne), 97);
    EXPECT_EQ(DecalYMarque(s.Marque(1, accent)), -3);
    EXPECT_EQ(DecalYMarque(s.Marque(2, accentDessus)), 3);
}

TEST(MarquesPlacement, AStepNeverWrapsTheOffsetToTheOtherSide)
{
    // A note far above the staff whose staccato sits 126 units under it,
    // on the drawn line at position -5.
    PorteeMarques s({{34, 20160, 0}});
    (*s.portee)->lignes[0] = 1;
    const int16_t j = s.Ajoute(0, 60, 64);
    DecalYMarque(s.Marque(0, j)) = -126;
    ASSERT_EQ(s.AncreY(0, j), kBas + 30);
    PlaceMarquesElement(s.portee, 0);
    EXPECT_EQ(DecalYMarque(s.Marque(0, j)), -127);
}

TEST(MarquesPlacement, MarksOutsideTheStaffClearTheStemTip)
{
    // 0: stem up, high enough for its tip to pass the top line; 1: stem up
    // on the bottom line.
    PorteeMarques s({{12, 20160, 0}, {0, 20160, 0}});
    const int16_t haut = s.Ajoute(0, 60, 128);
    const int16_t bas = s.Ajoute(1, 60, 128);
    PlaceMarquesElement(s.portee, 0);
    PlaceMarquesElement(s.portee, 1);
    EltPortee e = s.Element(0);
    const int32_t pointe = (kBas - 36) - GetLongueurHampe(s.portee, &e, 0);
    ASSERT_LT(pointe, kBas - 24);
    LongRect r;
    EltPortee e0 = s.Element(0);
    int32_t x = 0, y = kBas - 36;
    CalculePositionMarque(false, s.portee, &e0, 0, s.Marque(0, haut), &x, &y);
    GetRectMarque(s.portee, s.Marque(0, haut), x, y, &r, nullptr);
    EXPECT_EQ(r.bottom, pointe - 6);
    EXPECT_EQ(DecalYMarque(s.Marque(1, bas)), 0);

    // Over a note far above the staff the raise stops at 127 instead of
    // wrapping below the staff.
    PorteeMarques loin({{60, 20160, 0}});
    const int16_t j = loin.Ajoute(0, 60, 128);
    PlaceMarquesElement(loin.portee, 0);
    EXPECT_EQ(DecalYMarque(loin.Marque(0, j)), 127);

    // A tablature staff leaves the marks above and below it alone.
    (*s.portee)->type = kPorteeTablature;
    DecalYMarque(s.Marque(1, bas)) = 5;
    PlaceMarquesElement(s.portee, 1);
    EXPECT_EQ(DecalYMarque(s.Marque(1, bas)), 5);
}

TEST(MarquesPlacement, FixedMarksStayAndThePreferenceStopsThePlacement)
{
    PorteeMarques s({{4, 20160, 0}, {4, 20160, 0}});
    const int16_t fige = s.Ajoute(0, 60, 64);
    const int16_t libre = s.Ajoute(1, 60, 64);
    FigeMarque(s.Marque(0, fige)) = 1;
    Prefs.AjusteOrnementsSelonSensTige = 0;
    PlaceObjetsAccord(s.portee, 1);
    EXPECT_EQ(DecalYMarque(s.Marque(1, libre)), 0);
    Prefs.AjusteOrnementsSelonSensTige = 1;
    PlaceObjetsElements(s.portee, 0, 1);
    EXPECT_EQ(DecalYMarque(s.Marque(0, fige)), 0);
    EXPECT_EQ(DecalYMarque(s.Marque(1, libre)), -3);
}

TEST(MarquesPlacement, RangeOfElementsIsClampedToTheStaff)
{
    PorteeMarques s({{4, 20160, 0}, {4, 20160, 0}, {4, 20160, 0}, {4, 20160, 0}});
    for (int32_t i = 0; i < 4; i++)
        s.Ajoute(i, 60, 64);
    PlaceObjetsElements(s.portee, -2, -1);
    for (int32_t i = 0; i < 4; i++)
        EXPECT_EQ(DecalYMarque(s.Marque(i, 0)), 0) << i;
    PlaceObjetsElements(s.portee, 5, 3);
    EXPECT_EQ(DecalYMarque(s.Marque(2, 0)), 0);
    EXPECT_EQ(DecalYMarque(s.Marque(3, 0)), -3);
}

TEST(MarquesPlacement, PlacingAStemDownNoteSwapsThePartnerKind)
{
    PorteeMarques s({{4, 20160, kHampeBas}});
    const int16_t j = s.Ajoute(0, 56, 0);
    PlaceObjetsAccord(s.portee, 0);
    EXPECT_EQ(s.Marque(0, j)->genre, 55);
}

TEST(MarquesPlacement, AChordKeepsOneCopyOfEachMarkAtItsStemEnd)
{
    // A three-note stem-up chord, a staccato on each note.
    PorteeMarques s({{0, 20160, kDrapeauAccord}, {2, 20160, kDrapeauAccord}, {4, 20160, 0}});
    const int8_t decalages[] = {-3, 0, -6};
    for (int32_t i = 0; i < 3; i++)
        DecalYMarque(s.Marque(i, s.Ajoute(i, 60, 64))) = decalages[i];
    Prefs.AjusteEffetsDansAccord = 0;
    AjusteMarquesAccord(s.portee, 1);
    EXPECT_EQ(CacheMarque(s.Marque(0, 0)), 0);
    Prefs.AjusteEffetsDansAccord = 1;
    AjusteMarquesAccord(s.portee, 1);
    EXPECT_EQ(CacheMarque(s.Marque(0, 0)), 1);
    EXPECT_EQ(CacheMarque(s.Marque(1, 0)), 1);
    EXPECT_EQ(CacheMarque(s.Marque(2, 0)), 0);
    EXPECT_EQ(DecalYMarque(s.Marque(2, 0)), -6);
}

TEST(MarquesEtendue, RectanglesHandlesAndExtents)
{
    PorteeMarques s({{4, 20160, 0}, {4, 20160, 0}});
    MarqueElement m;
    InitMarque(&m, 60);
    LongRect r;
    GetRectMarque(s.portee, &m, 100, 200, &r, nullptr);
    EXPECT_EQ(r.left, 98);
    EXPECT_EQ(r.top, 198);
    EXPECT_EQ(r.right, 102);
    EXPECT_EQ(r.bottom, 202);
    Boolean option = true;
    int16_t poignee = -1;
    EXPECT_TRUE(TestClicMarque(nullptr, s.portee, 0, 0, LongPoint{102, 202}, nullptr, &m, 100, 200, &r, &option,
                               &poignee));
    EXPECT_FALSE(option);
    EXPECT_EQ(poignee, 0);
    EXPECT_FALSE(TestClicMarque(nullptr, s.portee, 0, 0, LongPoint{103, 202}, nullptr, &m, 100, 200, &r, &option,
                                &poignee));

    // A trill of length 2: right edge x + 14 + 19, handle in its last 16.
    AttributsElement a;
    InitAttributsElement(s.portee, &a);
    a.parametresTrille[0] = 2;
    InitMarque(&m, 31);
    GetRectMarque(s.portee, &m, 100, 200, &r, &a);
    EXPECT_EQ(r.right, 100 + 14 + 19);
    EXPECT_TRUE(TestClicMarque(nullptr, s.portee, 0, 0, LongPoint{r.right - 16, 200}, &a, &m, 100, 200, &r, &option,
                               &poignee));
    EXPECT_EQ(poignee, 1);
    EXPECT_TRUE(TestClicMarque(nullptr, s.portee, 0, 0, LongPoint{r.right - 17, 200}, &a, &m, 100, 200, &r, &option,
                               &poignee));
    EXPECT_EQ(poignee, 0);

    // An arpeggio of 3 waves: bottom handle.
    a.arpegeDernier = 3;
    InitMarque(&m, 98);
    GetRectMarque(s.portee, &m, 100, 200, &r, &a);
    EXPECT_EQ(r.bottom, 200 + 4 + 21);
    EXPECT_TRUE(TestClicMarque(nullptr, s.portee, 0, 0, LongPoint{107, r.bottom - 4}, &a, &m, 100, 200, &r, &option,
                               &poignee));
    EXPECT_EQ(poignee, 2);

    // An arc: its points, its segments, and nothing in between.
    InitMarque(&m, 110);
    ArcMarque arc = {0, 20, -20, 40, 0, 16, 0};
    SetArcMarque(&m, &arc);
    struct Clic {
        int32_t x, y;
        bool touche;
        int16_t poignee;
    } clics[] = {{104, 204, true, 4}, {121, 181, true, 5}, {140, 195, true, 6},
                 {110, 190, true, 0}, {130, 190, true, 0}, {120, 198, false, 0}};
    for (const Clic &c : clics) {
        poignee = -1;
        EXPECT_EQ((bool)TestClicMarque(nullptr, s.portee, 0, 0, LongPoint{c.x, c.y}, nullptr, &m, 100, 200, &r,
                                       &option, &poignee),
                  c.touche)
            << c.x << "," << c.y;
        if (c.touche) {
            EXPECT_EQ(poignee, c.poignee) << c.x << "," << c.y;
        }
    }

    // Extents: none without marks; a staccato under the middle-line note.
    int16_t haut = -1, bas = -1;
    GetEtendueMarquesElement(s.portee, 0, &haut, &bas);
    EXPECT_EQ(haut, 0);
    EXPECT_EQ(bas, 0);
    s.Ajoute(1, 60, 64);
    GetEtendueMarquesElement(s.portee, 1, &haut, &bas);
    EXPECT_EQ(haut, 6 - 2);
    EXPECT_EQ(bas, 6 + 2);
}

TEST(MarquesPlacement, TheTablatureAnchorAddsItsOwnOffsets)
{
    PorteeMarques s({{4, 20160, 0}});
    EltPortee e = s.Element(0);
    MarqueElement m;
    InitMarque(&m, 60);
    DecalXMarque(&m) = 2;
    DecalYMarque(&m) = 5;
    DecalTabXMarque(&m) = 3;
    DecalTabYMarque(&m) = 4;
    auto ancre = [&](uint8_t style) {
        StyleMarque(&m) = style;
        int32_t x = 10, y = 88;
        CalculePositionMarqueTablature(false, s.portee, &e, &m, &x, &y);
        return std::make_pair(x, y);
    };
    // Without a tablature record the point stays where it was.
    EXPECT_EQ(ancre(0), std::make_pair(10, 88));
    TablaturePorteeHdl tab = CreeTablaturePortee(s.portee, 0);
    ASSERT_NE(tab, nullptr);
    // The fretted record places the mark itself: above its label.
    EXPECT_LT(ancre(0).second, 88 - 4);
    // A record without a placement routine: both horizontal offsets add
    // up; upwards only the tablature offset, less the note offset for a
    // mark right of the head.
    (*tab)->routines[kTabRoutine26] = nullptr;
    EXPECT_EQ(ancre(0), std::make_pair(10 + 5, 88 - 4));
    EXPECT_EQ(ancre(64), std::make_pair(10 + 5, 88 - 4));
    EXPECT_EQ(ancre(96), std::make_pair(10 + 5, 88 - (4 - 5)));
    // The visible position goes through it with the tablature flag.
    const int16_t j = s.Ajoute(0, 60, 0);
    *s.Marque(0, j) = m;
    StyleMarque(s.Marque(0, j)) = 0;
    e = s.Element(0);
    int32_t xs = 0, ys = 0;
    ASSERT_TRUE(PositionMarqueVisible(false, s.portee, &e, 0, j, 10, 88, 1, &xs, &ys, (int16_t)e.attributs));
    EXPECT_EQ(xs, 15);
    EXPECT_EQ(ys, 84);
    SupprimeTablaturePortee(s.portee);
}

TEST(MarquesPlacement, MarksTheMarkRoutineLeavesOutHaveNoVisiblePosition)
{
    PorteeMarques s({{4, 20160, 0}});
    const int16_t x = s.Ajoute(0, 11, 0);
    const int16_t six = s.Ajoute(0, 6, 0);
    const int16_t lie = s.Ajoute(0, 1, 0);
    EltPortee e = s.Element(0);
    const int16_t slot = (int16_t)e.attributs;
    int32_t xs = -1, ys = -1;
    EXPECT_TRUE(PositionMarqueVisible(false, s.portee, &e, 0, x, 0, 88, 0, &xs, &ys, -1));
    EXPECT_FALSE(PositionMarqueVisible(false, s.portee, &e, 0, x, 0, 88, 0, &xs, &ys, slot));
    EXPECT_TRUE(PositionMarqueVisible(false, s.portee, &e, 0, six, 0, 88, 0, &xs, &ys, slot));
    EXPECT_EQ(ys, 88 - GetLongueurHampe(s.portee, &e, 0) - 5);
    EXPECT_FALSE(PositionMarqueVisible(false, s.portee, &e, 0, six, 0, 88, 1, &xs, &ys, slot));
    EXPECT_TRUE(PositionMarqueVisible(false, s.portee, &e, 0, lie, 0, 88, 0, &xs, &ys, slot));
    GetAttributsElementIndex(s.portee, 0)->coulee.debut.numero = 7;
    EXPECT_FALSE(PositionMarqueVisible(false, s.portee, &e, 0, lie, 0, 88, 0, &xs, &ys, slot));
}

TEST(MarquesEtendue, TextWithALeaderSitsNineUnitsRightOfThePlainText)
{
    PrepareMusique();
    PorteeMarques s({{4, 20160, 0}});
    MarqueElement texte, ligne;
    InitMarque(&texte, 99);
    InitMarque(&ligne, 100);
    strcpy((char *)texte.donnees, "dolce");
    strcpy((char *)ligne.donnees, "dolce");
    LongRect a, b;
    GetRectMarque(s.portee, &texte, 100, 200, &a, nullptr);
    GetRectMarque(s.portee, &ligne, 100, 200, &b, nullptr);
    EXPECT_EQ(a.left, 100);
    EXPECT_GT(a.right, a.left);
    EXPECT_LT(a.top, 200);
    EXPECT_GT(a.bottom, a.top);
    EXPECT_EQ(b.left, a.left + 9);
    EXPECT_EQ(b.right, a.right + 9);
    EXPECT_EQ(b.top, a.top);
}

// A new mark with a default offset keeps it and leaves automatic placement;
// one without is placed at once. A kind a mark palette offers, while that
// palette leaves the origin to the preferences, takes the user's offsets.
TEST(MarquesPlacement, NewMarksTakeTheirDefaultsOrArePlaced)
{
    PorteeMarques s({{4, 20160, 0}});
    EltPortee e = s.Element(0);
    MarqueElement chiffre, point, corde;
    InitMarque(&chiffre, 111); // in no palette
    StyleMarque(&chiffre) = 0;
    InitPositionMarque(s.portee, &e, 0, &chiffre);
    EXPECT_EQ(DecalXMarque(&chiffre), -2);
    EXPECT_EQ(DecalYMarque(&chiffre), 6);
    EXPECT_EQ(FigeMarque(&chiffre), 1);
    const PlacementMarque avant = Prefs.Marques[88];
    Prefs.Marques[88] = PlacementMarque{0, 1, 3, 9};
    InitMarque(&corde, 88); // string "1", offered by the "Mark3" palette
    StyleMarque(&corde) = 0;
    InitPositionMarque(s.portee, &e, 0, &corde);
    Prefs.Marques[88] = avant;
    EXPECT_EQ(DecalXMarque(&corde), 3);
    EXPECT_EQ(DecalYMarque(&corde), 9);
    EXPECT_EQ(FigeMarque(&corde), 1);
    InitMarque(&point, 60);
    StyleMarque(&point) = 64;
    InitPositionMarque(s.portee, &e, 0, &point);
    EXPECT_EQ(DecalYMarque(&point), -3);
    EXPECT_EQ(FigeMarque(&point), 0);
}

}  // namespace smarques_test
