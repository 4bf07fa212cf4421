// Stems, flags, beams and tuplets of the stem queue: the glyphs a recording
// port receives, the stem ends laid out for beams, the beam counts of a
// group, the pending beam run, and the tuplet numbers, brackets and list.
#include "Hampes.h"

#include "AllocationFailures.h"
#include "ElementsTestSupport.h"
#include "LegacyPort.h"
#include "MusiqueTestSupport.h"
#include "SPOLMUSI.h"
#include "Pictures.h"
#include "Portees.h"
#include "ReglagesGraphiques.h"
#include "SRESOLUT.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace hampes_test {

namespace {

// A glyph or line the picture recorded: text opcodes give their bytes and
// pen (v, h) or pen moves; lines their end points.
struct Action {
    uint16_t op;
    std::vector<uint8_t> data;
};

class Hampes : public ::testing::Test {
protected:
    int16_t resolutionAvant = GetResolution();
    PorteeQuatreQuatre score;
    PorteeHdl portee = nullptr;
    GrafPort *port = nullptr;
    Handle pic = nullptr;

    void SetUp() override
    {
        SetResolution(72);
        InitReglagesGraphiques(&ReglagesGraphiquesCourants);
        portee = score.portee;
        Portee *p = *portee;
        p->taillePortee = 72;
        p->quinziemeFenetre = 4;
        p->interligneFenetre = 8;
        p->largeurTeteFenetre = 10;
        ASSERT_TRUE(AlloueFileHampes());
        VideFileHampes();
        ReinitBoiteHampes();
        ModeSubdivisionBarres = 0;
        EpaisseurBarres = 12;
        EcartBarres = 6;
        LibereListeNolets();
        port = OpenLegacyPort(300, 300);
        ASSERT_NE(port, nullptr);
        Rect frame = {0, 0, 300, 300};
        pic = OpenPicture(&frame);
        ASSERT_NE(pic, nullptr);
    }
    void TearDown() override
    {
        if (port && port->picSave)
            ClosePicture();
        if (pic)
            KillPicture(pic);
        CloseLegacyPort(port);
        LibereListeNolets();
        SetResolution(resolutionAvant);
    }

    // Queues a record: x, head width 10, stem from haut to bas.
    int32_t Fiche(float x, int16_t crochets, float haut, float bas, bool versBas, int32_t valeur = 20160)
    {
        FicheHampe f;
        InitFicheHampe(&f, x, 10.0f, crochets, valeur);
        f.haut = haut;
        f.bas = bas;
        f.versBas = versBas ? 1 : 0;
        return AjouteFicheHampe(&f);
    }

    std::vector<Action> Actions()
    {
        if (port->picSave)
            ClosePicture();
        std::vector<Action> v;
        TeloLegacyPictWalk walk;
        if (!TeloOpenLegacyPictWalk(pic, &walk))
            return v;
        uint16_t op;
        const uint8_t *data;
        int32_t size;
        while (TeloNextLegacyPictAction(&walk, &op, &data, &size))
            v.push_back({op, std::vector<uint8_t>(data, data + size)});
        return v;
    }
    // Glyph codes of the recorded text, in order.
    std::string Glyphes()
    {
        std::string g;
        for (const Action &a : Actions()) {
            size_t at = a.op == 0x28 ? 4 : a.op == 0x29 || a.op == 0x2A ? 1 : a.op == 0x2B ? 2 : 0;
            if (!at || a.data.size() <= at)
                continue;
            for (size_t k = 0; k < a.data[at] && at + 1 + k < a.data.size(); k++) {
                char b[4];
                snprintf(b, sizeof b, "%02X ", a.data[at + 1 + k]);
                g += b;
            }
        }
        return g;
    }
    // The pen (v, h) of each long text: where each glyph was drawn.
    std::vector<std::pair<int, int>> PositionsGlyphes()
    {
        std::vector<std::pair<int, int>> v;
        for (const Action &a : Actions())
            if (a.op == 0x28 && a.data.size() >= 4)
                v.push_back({Mot(&a.data[0]), Mot(&a.data[2])});
        return v;
    }
    struct Trait {
        int x1, y1, x2, y2;
    };
    std::vector<Trait> Traits()
    {
        std::vector<Trait> v;
        for (const Action &a : Actions())
            if (a.op == 0x20 && a.data.size() >= 8)
                v.push_back({Mot(&a.data[2]), Mot(&a.data[0]), Mot(&a.data[6]), Mot(&a.data[4])});
        return v;
    }
    static int Mot(const uint8_t *p)
    {
        int16_t v;
        memcpy(&v, p, 2);
        return v;
    }
    void Recommence()
    {
        if (port->picSave)
            ClosePicture();
        KillPicture(pic);
        Rect frame = {0, 0, 300, 300};
        pic = OpenPicture(&frame);
        VideFileHampes();
        ReinitBoiteHampes();
    }
};

std::string Repete(const char *g, int n)
{
    std::string s;
    for (int i = 0; i < n; i++)
        s += g;
    return s;
}

// Flags by code: one or two hooked glyphs, then one stacked glyph per flag;
// up stems stop at seven, down stems go on.
TEST_F(Hampes, FlagGlyphsFollowTheCodeAndDirection)
{
    for (int c = 1; c <= 8; c++) {
        for (bool bas : {false, true}) {
            Recommence();
            Fiche(50, (int16_t)c, 100, 140, bas);
            DessineHampeQueue(portee, 0, 1, nullptr);
            std::string attendu;
            if (c <= 2)
                attendu = bas ? (c == 1 ? "4A " : "4B ") : (c == 1 ? "6A " : "6B ");
            else if (!bas && c == 8)
                attendu = "";
            else
                attendu = Repete(bas ? "F0 " : "FB ", c);
            EXPECT_EQ(Glyphes(), attendu) << "code " << c << (bas ? " down" : " up");
        }
    }
    // The music font anchors the eighth's flag at its stem end: it is drawn
    // at the top of an up stem, the stem runs to the bottom.
    Recommence();
    Fiche(50, 1, 100, 140, false);
    DessineHampeQueue(portee, 0, 1, nullptr);
    ASSERT_EQ(PositionsGlyphes().size(), 1u);
    EXPECT_EQ(PositionsGlyphes()[0].first, 100);
    ASSERT_EQ(Traits().size(), 1u);
    EXPECT_EQ(Traits()[0].y1, 100);
    EXPECT_EQ(Traits()[0].y2, 140);
    EXPECT_FLOAT_EQ(FileHampes[0].decalageX, 10.0f - 0.75f); // head width - pen width
}

// With the staff's straight flags, flags are short strokes one flag
// spacing apart: down from the stem bottom going up, up from the top going
// down, starting further out from three flags on.
TEST_F(Hampes, StraightFlagsAreStrokes)
{
    (*portee)->crochetsDroits = 1;
    struct Cas {
        int16_t crochets;
        bool bas;
        std::vector<int> ys;
    } cas[] = {{2, true, {140, 136}}, {3, true, {144, 140, 136}}, {1, false, {100}}, {4, false, {92, 96, 100, 104}}};
    for (const Cas &c : cas) {
        Recommence();
        Fiche(50, c.crochets, 100, 140, c.bas);
        DessineHampeQueue(portee, 0, 1, nullptr);
        EXPECT_EQ(Glyphes(), "") << c.crochets;
        std::vector<Trait> t = Traits();
        ASSERT_EQ(t.size(), c.ys.size() + 1) << c.crochets;
        for (size_t k = 0; k < c.ys.size(); k++) {
            EXPECT_EQ(t[k + 1].y1, c.ys[k]) << c.crochets << " stroke " << k;
            EXPECT_EQ(t[k + 1].y2, c.ys[k]);
            EXPECT_EQ(t[k + 1].x2 - t[k + 1].x1, 7); // a tenth of the font size
        }
    }
}

// Quarters draw a bare stem, whole notes and rests nothing.
TEST_F(Hampes, StemlessValuesDrawNothing)
{
    struct Cas {
        int16_t crochets;
        size_t traits;
    } cas[] = {{0, 1}, {-1, 0}, {-2, 0}, {kCrochetsSilence, 0}};
    for (const Cas &c : cas) {
        Recommence();
        Fiche(50, c.crochets, 100, 140, true);
        DessineHampeQueue(portee, 0, 1, nullptr);
        EXPECT_EQ(Traits().size(), c.traits) << c.crochets;
        EXPECT_EQ(Glyphes(), "") << c.crochets;
    }
}

// A down 64th at size 96 (flag spacing 6) lengthens its stem by
// trunc(6 + 0.8333334 x 6) = 11 and stacks four flags.
TEST_F(Hampes, DownSixtyFourthLengthensItsStem)
{
    (*portee)->taillePortee = 96;
    (*portee)->quinziemeFenetre = 6;
    Fiche(50, 4, 100, 140, true);
    DessineHampeQueue(portee, 0, 1, nullptr);
    ASSERT_EQ(Traits().size(), 1u);
    EXPECT_EQ(Traits()[0].y1, 101);
    EXPECT_EQ(Traits()[0].y2, 151);
    EXPECT_EQ(Glyphes(), "F0 F0 F0 F0 ");
}

// A stem no more than one unit long draws neither stem nor flags but still
// counts in the bounding box; so does a measuring pass.
TEST_F(Hampes, ShortStemsAndMeasuringPassesOnlyGrowTheBox)
{
    Fiche(50, 2, 100, 101, true);
    DessineHampeQueue(portee, 0, 1, nullptr);
    Fiche(80, 2, 60, 140, false);
    DessineHampeQueue(portee, 1, 0, nullptr);
    EXPECT_TRUE(Traits().empty());
    EXPECT_EQ(Glyphes(), "");
    EXPECT_FLOAT_EQ(HampeXMin, 50.0f);
    EXPECT_FLOAT_EQ(HampeXMax, 80.0f + 9.25f);
    EXPECT_FLOAT_EQ(HampeYMin, 60.0f);
    EXPECT_FLOAT_EQ(HampeYMax, 140.0f);
}

// A chord that ends a second-layer link without going on draws no stem.
TEST_F(Hampes, LinkEndWithoutContinuationHidesTheStem)
{
    Fiche(50, 1, 100, 140, true);
    FileHampes[0].finLien = 1;
    DessineHampeQueue(portee, 0, 1, nullptr);
    EXPECT_TRUE(Traits().empty());
    EXPECT_EQ(Glyphes(), "");
}

// Long values (tablature rhythm stems) and tuplets change the flag codes.
TEST_F(Hampes, FlagCodesOfLongValuesAndTuplets)
{
    struct Cas {
        int16_t crochets;
        int32_t valeur;
        bool longues, nolet;
        int16_t code;
    } cas[] = {
        {-1, 161280, true, false, kCodeValeurLongue1}, {-2, 322560, true, false, kCodeValeurLongue2},
        {0, 645120, true, false, kCodeValeurLongue3},  {-1, 161280, true, true, -1},
        {0, 80640, true, false, 0},                    {0, 80640, true, true, kCodeNoletSansCrochet},
        {0, 40320, true, false, 1},                    {1, 20160, true, false, 2},
        {0, 40320, false, false, 0},                   {0, 40320, false, true, kCodeNoletSansCrochet},
        {-1, 161280, false, true, -1},                 {2, 10080, false, true, 2},
    };
    for (const Cas &c : cas) {
        VideFileHampes();
        Fiche(50, c.crochets, 100, 140, true, c.valeur);
        if (c.nolet)
            FileHampes[0].nolet.rapport = 0x23;
        EXPECT_EQ(GetNbCrochetsHampe(0, c.longues), c.code) << c.crochets << " " << c.valeur << " " << c.nolet;
    }
}

TEST_F(Hampes, BeamCountsOfAGroup)
{
    auto comptes = [&](int32_t premier, int32_t dernier) {
        std::vector<std::pair<int, int>> v;
        for (int32_t i = premier; i <= dernier; i++) {
            int16_t g, d;
            GetNbBarresHampe(premier, dernier, i, 0, &g, &d);
            v.push_back({g, d});
        }
        return v;
    };
    for (int16_t c : {1, 2, 2, 1})
        Fiche((float)(20 + 20 * NbFichesHampes), c, 40, 100, false);
    EXPECT_EQ(comptes(0, 3), (std::vector<std::pair<int, int>>{{-2, 1}, {1, 2}, {2, 1}, {1, -2}}));
    EXPECT_EQ(comptes(1, 1), (std::vector<std::pair<int, int>>{{-2, 2}}));
    // A second-layer link start clears the right side, its end the left.
    FileHampes[1].debutLien = 1;
    FileHampes[2].finLien = 1;
    EXPECT_EQ(comptes(0, 3), (std::vector<std::pair<int, int>>{{-2, 1}, {1, 0}, {0, 1}, {1, -2}}));

    // Four 16ths cut at the beat subdivision (mode 4: one beam through).
    VideFileHampes();
    for (int i = 0; i < 4; i++)
        Fiche((float)(20 + 20 * i), 2, 40, 100, false, 10080);
    FileHampes[2].surSubdivision = 1;
    ModeSubdivisionBarres = 4;
    NiveauSubdivisionBarres = GetNiveauSubdivision(20160);
    MinCrochetsGroupe = 2;
    EXPECT_EQ(NiveauSubdivisionBarres, 1);
    EXPECT_EQ(comptes(0, 3), (std::vector<std::pair<int, int>>{{-2, 2}, {2, 1}, {1, 2}, {2, -2}}));
}

// Beams: the slope limit, the straight line through the ends, the extra
// length of three beams and more, and rests under a beam.
TEST_F(Hampes, BeamedStemEndsAreLaidOutAlongOneLine)
{
    // Two up eighths whose tops lie 30 apart, with a limit of 50 %:
    // d = 8 x 2 x 50 / 50 = 16, so the lower top is raised to 56.
    (*portee)->limitePenteBarres = 50;
    Fiche(20, 1, 40, 100, false);
    Fiche(60, 1, 70, 130, false);
    FileHampes[0].lieSuivant = 1;
    DessineGroupeHampes(portee, 0, 1, 1, nullptr);
    EXPECT_FLOAT_EQ(FileHampes[0].haut, 40.0f);
    EXPECT_FLOAT_EQ(FileHampes[1].haut, 56.0f);
    EXPECT_FLOAT_EQ(FileHampes[1].yBarre, 56.0f);
    EXPECT_FLOAT_EQ(FileHampes[1].decalageX, 10.0f - 0.75f); // head width - a quarter of 3

    // 32nds lengthen every stem by (12 + 6) / 4 = 4.5; down groups start a
    // quarter of the beam thickness (3) inside the stem end.
    (*portee)->limitePenteBarres = 100;
    struct Cas {
        int16_t crochets;
        bool bas;
        float fin;
    } cas[] = {{2, false, 40.0f}, {3, false, 35.5f}, {2, true, 97.0f}, {3, true, 101.5f}};
    for (const Cas &c : cas) {
        VideFileHampes();
        for (int i = 0; i < 3; i++) {
            Fiche((float)(20 + 20 * i), c.crochets, 40, 100, c.bas);
            FileHampes[i].lieSuivant = i < 2;
        }
        DessineGroupeHampes(portee, 0, 2, 1, nullptr);
        for (int i = 0; i < 3; i++)
            EXPECT_FLOAT_EQ(c.bas ? FileHampes[i].bas : FileHampes[i].haut, c.fin) << c.crochets << c.bas << i;
    }

    // A rest takes the next note's ends and the beam passes over it.
    VideFileHampes();
    Fiche(20, 1, 40, 100, false);
    Fiche(40, kCrochetsSilence, 999999, -999999, false);
    Fiche(60, 1, 50, 110, false);
    FileHampes[0].lieSuivant = FileHampes[1].lieSuivant = 1;
    DessineGroupeHampes(portee, 0, 2, 1, nullptr);
    EXPECT_FLOAT_EQ(FileHampes[1].haut, 45.0f);
    EXPECT_FLOAT_EQ(FileHampes[1].bas, 110.0f);
}

// Segments of one count make one run, drawn once as a straight stack; a
// change of count draws the run so far.
TEST_F(Hampes, BeamRunsMergeSegmentsOfOneCount)
{
    for (int i = 0; i < 4; i++) {
        Fiche((float)(20 + 20 * i), 1, 40, 100, false);
        FileHampes[i].lieSuivant = i < 3;
    }
    DessineGroupeHampes(portee, 0, 3, 1, nullptr);
    std::vector<Trait> t = Traits();
    ASSERT_EQ(t.size(), 5u); // four stems, one beam, across the last stem
    EXPECT_EQ(t[4].x1, 29);
    EXPECT_EQ(t[4].x2, 90);
    EXPECT_EQ(t[4].y1, 40);
    EXPECT_EQ(t[4].y2, 40);

    // Counts 1, 2, 2, 1: one beam to the second stem, two to the third, one
    // to the last.
    Recommence();
    const int16_t codes[4] = {1, 2, 2, 1};
    for (int i = 0; i < 4; i++) {
        Fiche((float)(20 + 20 * i), codes[i], 40, 100, false);
        FileHampes[i].lieSuivant = i < 3;
    }
    DessineGroupeHampes(portee, 0, 3, 1, nullptr);
    t = Traits();
    ASSERT_EQ(t.size(), 8u);
    EXPECT_EQ(t[4].x1, 29);
    EXPECT_EQ(t[4].x2, 50);
    EXPECT_EQ(t[5].x1, 49);
    EXPECT_EQ(t[5].x2, 70);
    EXPECT_EQ(t[6].x1, 49);
    EXPECT_GT(t[6].y1, t[5].y1); // the second beam below the first on up stems
    EXPECT_EQ(t[7].x1, 69);
    EXPECT_EQ(t[7].x2, 90);
}

// Without drawing there is no beam; the normal view shows a grey cross in
// place of each stem.
TEST_F(Hampes, MeasuringPassDrawsCrossesInsteadOfStemsAndBeams)
{
    Fiche(20, 1, 40, 100, false);
    Fiche(60, 1, 40, 100, false);
    FileHampes[0].lieSuivant = 1;
    DessineGroupeHampes(portee, 0, 1, 0, nullptr);
    std::vector<Trait> t = Traits();
    ASSERT_EQ(t.size(), 4u);
    for (const Trait &l : t) {
        EXPECT_LE(std::abs(l.x2 - l.x1), 2);
        EXPECT_LE(std::abs(l.y2 - l.y1), 2);
        EXPECT_NEAR((l.y1 + l.y2) / 2.0, 40.0, 1.0);
    }
    bool gris = false;
    for (const Action &a : Actions())
        if (a.op == 0x1A && a.data.size() >= 6)
            gris = gris || (Mot(&a.data[0]) == (int16_t)0xC000 && Mot(&a.data[4]) == (int16_t)0xC000);
    EXPECT_TRUE(gris);
    EXPECT_EQ(NbNolets, 0);
}

// Short of memory the tuplet list keeps a count that matches its records.
TEST_F(Hampes, TupletEntriesShortOfMemoryAreCountedOnlyWhenKept)
{
    for (int k = 0; k < 3; k++)
        Fiche(20.0f + 40 * k, 0, 40, 100, false);
    for (int k = 0; k < 3; k++)
        FileHampes[k].nolet.rapport = 0x23;
    const int runs = ForEachAllocationFailure(
        [&] {
            LibereListeNolets();
            DessineGroupeHampes(portee, 0, 2, 1, nullptr);
        },
        [&](int k, bool echec) {
            const Size taille = ListeNolets ? GetTailleHandle(ListeNolets) : 0;
            EXPECT_EQ((Size)NbNolets * (Size)sizeof(EntreeNolet), taille) << k;
            if (!echec) {
                EXPECT_EQ(NbNolets, 3) << k;
            }
        },
        kOnlyTheKth);
    EXPECT_GT(runs, 2);
}

TEST_F(Hampes, TupletNumbersAndRatios)
{
    PrepareMusique();
    SetResolution(72);
    GrafPtr avant = qd.thePort;
    _SetPort(port);
    SelectPoliceMusique(portee, 72);
    Nolet n = {};
    n.rapport = 0x45; // five in the time of four
    n.drapeaux = kNoletRapportMontre;
    Rect r;
    const int32_t w = DessineChiffreNolet(&n, &r, 100.0f, 80.0f);
    EXPECT_EQ(Glyphes(), "B0 A2 2E 2E ");
    EXPECT_EQ(w, LargeurSymboleMusique(0xB0) + LargeurSymboleMusique(0xA2) + 4);
    EXPECT_LE(std::abs(r.left + r.right - 200), 1);
    EXPECT_EQ(r.bottom, 80);
    EXPECT_EQ(r.top, 72);

    struct Cas {
        uint8_t rapport, drapeaux;
        const char *glyphes;
    } cas[] = {{0x0C, 0, "C1 AA "}, {0x23, 0, "A3 "}, {0x23, kNoletSansChiffre, ""}, {0x20, 0, ""}};
    for (const Cas &c : cas) {
        Recommence();
        n.rapport = c.rapport;
        n.drapeaux = c.drapeaux;
        Rect garde = {1, 2, 3, 4};
        DessineChiffreNolet(&n, &garde, 100.0f, 80.0f);
        EXPECT_EQ(Glyphes(), c.glyphes) << (int)c.rapport;
        if (!*c.glyphes) {
            EXPECT_EQ(garde.top + garde.left + garde.bottom + garde.right, 10);
        }
    }
    _SetPort(avant);
}

// A straight bracket is broken around its number; when the number leaves
// no room for it, only the number is drawn.
TEST_F(Hampes, TupletBracketsLeaveRoomForTheNumber)
{
    PrepareMusique();
    SetResolution(72);
    _SetPort(port);
    SelectPoliceMusique(portee, 72);
    Nolet n = {};
    n.rapport = 0x23;
    n.drapeaux = kNoletCrochet;
    n.dessin[kNoletLongueurCrochet] = 3;
    DessineCrochetNolet(true, true, 0, &n, 20, 100, 120, 100);
    EXPECT_EQ(Glyphes(), "A3 ");
    std::vector<Trait> t = Traits();
    ASSERT_EQ(t.size(), 4u); // two halves of the line and two hooks
    EXPECT_EQ(t[0].y1, 111); // k + 8 below the ends
    EXPECT_EQ(t[0].x1, 20);
    EXPECT_LT(t[0].x2, t[1].x1);
    EXPECT_EQ(t[2].y2, 108);

    Recommence();
    DessineCrochetNolet(true, true, 0, &n, 60, 100, 64, 100);
    EXPECT_EQ(Glyphes(), "A3 ");
    EXPECT_TRUE(Traits().empty());

    // A curved bracket erases the number's box and draws the number again
    // over the curve.
    Recommence();
    n.drapeaux = kNoletCrochet | kNoletCourbe;
    DessineCrochetNolet(true, true, 0, &n, 20, 100, 120, 100);
    EXPECT_EQ(Glyphes(), "A3 A3 ");
}

// Tuplet runs of a drawn range go to the tuplet list, one entry per record,
// the first one marked; the number of a lone record is written into its
// element.
TEST_F(Hampes, TupletRunsAreCollected)
{
    for (int i = 0; i < 3; i++) {
        Fiche((float)(20 + 20 * i), 1, 40, 100, false, 20160);
        FileHampes[i].lieSuivant = i < 2;
        FileHampes[i].nolet.rapport = 0x23;
    }
    Fiche(90, 0, 40, 100, false, 40320);
    DessineGroupeHampes(portee, 0, 3, 1, nullptr);
    ASSERT_EQ(NbNolets, 3);
    const EntreeNolet *e = (const EntreeNolet *)*ListeNolets;
    EXPECT_EQ(e[0].premier, 1);
    EXPECT_EQ(e[1].premier, 0);
    EXPECT_EQ(e[2].lie, 1);
    EXPECT_FLOAT_EQ(e[2].fiche.x, 60.0f);

    AjouteElements(portee, {{60, 13440, 0}});
    EltPortee *elt = (EltPortee *)*(*portee)->elements;
    VideFileHampes();
    Fiche(20, 1, 40, 100, true);
    FileHampes[0].nolet.rapport = 0x23;
    FileHampes[0].nolet.drapeaux = kNoletAutreCote;
    FileHampes[0].element = elt;
    DessineNoletHampes(true, 0, 0, 0, false, 0);
    EXPECT_EQ(elt->nolet[2 + kNoletCoteEcrit], 1);
    EXPECT_EQ(elt->nolet[2 + kNoletPremier], 1);
    EXPECT_EQ(elt->nolet[2 + kNoletDernier], 1);
    EXPECT_EQ(Glyphes(), "A3 ");
}

} // namespace

}  // namespace hampes_test
