// Length scaling by the resolution and the staff size, the zoom steps, the
// score's staff size and zoom factor, staff metrics and anchors.
#include "SRESOLUT.h"

#include "BREPOBJ.h"
#include "BreGroupesLies.h"
#include "ChildProcess.h"
#include "MetriquesPortee.h"
#include <string>
#include "ModeleTestSupport.h"
#include "MusiqueTestSupport.h"
#include "Pictures.h"
#include "QuickDraw.h"
#include "TextState.h"
#include "UTFText.h"
#include "UnicodeInput.h"
#include "CompatAccessors.h"
#include "Portees.h"
#include "SDESSIN.h"
#include "SPOSITIO.h"
#include "SVUEPAGE.h"
#include "TempsElements.h"

#include <gtest/gtest.h>

namespace sresolut_test {

namespace {

// Captures the current resolution when constructed and puts it back at scope exit, even when a
// fatal assertion returns early. The destructor also turns the keep-non-zero rule on, whatever it
// was before. Both settings are shared by the whole process, so a test must declare the guard
// before its first SetResolution.
struct ResolutionSauvee {
    int16_t avant = GetResolution();
    ~ResolutionSauvee()
    {
        SetResolution(avant);
        SetEchelleNonNulle(true);
    }
};

TEST(SRESOLUT, StartsAt144AndNeverStoresZero)
{
    // Read before the guard and before any change, so this holds only if every test run earlier in
    // the same process restored the resolution.
    EXPECT_EQ(GetResolution(), 144);
    ResolutionSauvee garde;
    SetResolution(0);
    EXPECT_EQ(GetResolution(), 1);
    PartitionHdl partition = NouvellePartition(nullptr);
    (*partition)->facteurZoom = 0.01f; // 72 x 0.01 truncates to 0
    EXPECT_EQ(SetResolutionPartition(partition), 1);
    // Without a score the zoom factor counts as 1, which leaves the base of 72.
    EXPECT_EQ(SetResolutionPartition(nullptr), 72);
    DisposePartition(partition);
}

TEST(SRESOLUT, ScalingRoundsAwayFromZeroAndKeepsNonZeroLengths)
{
    ResolutionSauvee garde;
    PartitionHdl partition = NouvellePartition(nullptr);
    // Each expected value is longueur x resolution / 72. At 144, 3 gives 6; at 100, 72 gives 100.
    struct {
        int16_t resolution;
        int32_t longueur, attendu;
    } parResolution[] = {
        {24, 0, 0}, {24, 1, 1}, {24, -1, 1}, // 1/3 and -1/3 round to 0, kept as 1
        {36, -1, -1},                         // -0.5 rounds away from zero
        {36, 1, 1}, {144, 3, 6}, {144, -3, -6}, {100, 72, 100}};
    for (auto c : parResolution) {
        SetResolution(c.resolution);
        EXPECT_EQ(EchelleResolution(c.longueur), c.attendu) << c.resolution << " " << c.longueur;
    }
    SetResolution(144);
    EXPECT_EQ(EchelleResolutionInverse(1), 1); // 0.5 rounds to 1
    EXPECT_EQ(EchelleResolutionInverse(-2), -1);
    EXPECT_FLOAT_EQ(EchelleResolutionFloat(36.0f), 72.0f);
    EXPECT_FLOAT_EQ(EchelleResolutionInverseFloat(72.0f), 36.0f);

    (*partition)->taillePortee = 24;
    // The staff size replaces the resolution in the same formula: at size 24, -1 gives -1/3, kept
    // as -1. A true zero stays 0.
    EXPECT_EQ(EchelleTaillePortee(partition, -1), -1);
    EXPECT_EQ(EchelleTaillePortee(partition, 1), 1);
    EXPECT_EQ(EchelleTaillePortee(partition, 0), 0);
    // The inverse divides by the size: 8 x 72 / 24 = 24.
    EXPECT_EQ(EchelleTaillePorteeInverse(partition, 8), 24);
    // Turns the keep-non-zero rule off for the whole process. It has to be on again before the
    // checks that follow, and the guard covers an early exit.
    SetEchelleNonNulle(false);
    (*partition)->taillePortee = 800;
    EXPECT_EQ(EchelleTaillePorteeInverse(partition, 3), 0); // 0.27 rounds to 0 without the rule
    SetEchelleNonNulle(true);
    EXPECT_EQ(EchelleTaillePorteeInverse(partition, 3), 1);
    // -3 x 72 / 800 = -0.27 becomes -1, so the sign survives here, whereas EchelleResolution at
    // resolution 24 turns -1 into 1.
    EXPECT_EQ(EchelleTaillePorteeInverse(partition, -3), -1);
    (*partition)->taillePortee = 72;
    EXPECT_EQ(TicksVersLargeurPortee(partition, 40320), 40); // a quarter note is 40 units
    // 40 units for 40320 ticks means 1008 ticks a unit, so 400 ticks are about 0.4. The result is
    // 0 although the keep-non-zero rule is on: this conversion does not apply it.
    EXPECT_EQ(TicksVersLargeurPortee(partition, 400), 0);
    DisposePartition(partition);
}

TEST(SRESOLUT, RectanglesScaleCoordinateByCoordinate)
{
    ResolutionSauvee garde;
    Rect r = {1, -1, 3, 10};
    // Each coordinate becomes floor(x * factor + 0.5), so halves go up. That differs from the
    // length scaling above, which rounds halves away from zero: -1.5 gives -1 here, not -2.
    MultiplieRect(&r, 1.5f);
    EXPECT_EQ(r.top, 2);    // 1.5 rounds up
    EXPECT_EQ(r.left, -1);  // floor(-1.5 + 0.5)
    EXPECT_EQ(r.bottom, 5); // 4.5 + 0.5
    EXPECT_EQ(r.right, 15);
    SetResolution(144);
    Rect s = {1, 2, 3, 4};
    EchelleRectResolution(&s);
    EXPECT_EQ(s.top, 2);
    EXPECT_EQ(s.right, 8);
    EchelleRectResolutionInverse(&s);
    EXPECT_EQ(s.left, 2);
    // LongRect lists left, right, top, bottom, while Rect lists top, left, bottom, right. The
    // values also exceed 16 bits, so a scaling that went through int16_t would fail here.
    LongRect l = {100000, 200000, -7, 0};
    EchelleLongRectResolution(&l);
    EXPECT_EQ(l.left, 200000);
    EXPECT_EQ(l.top, -14);
    EXPECT_EQ(l.bottom, 0);
}

TEST(SRESOLUT, TextSizesFollowTheStaffSizeOrTheResolution)
{
    ResolutionSauvee garde;
    // The text calls below act on the current port, read back through qd.thePort. The port
    // returned here is the one to make current again at the end.
    GrafPtr avant = GetPortMesure();
    SetResolution(144);
    // With no score the resolution sets the size: 12 x 144 / 72 = 24.
    TextSizeTaillePortee(nullptr, 0); // 0 means 12 points
    EXPECT_FLOAT_EQ(qd.thePort->txSize, 24.0f);
    SetResolution(2);
    TextSizeTaillePortee(nullptr, 10); // 0.28 points: at least 1
    EXPECT_FLOAT_EQ(qd.thePort->txSize, 1.0f);
    PartitionHdl partition = NouvellePartition(nullptr);
    (*partition)->taillePortee = 36;
    // With a score its staff size decides, 20 x 36 / 72 = 10. The resolution is still 2 at this
    // point and would have given the minimum of 1.
    TextSizeTaillePortee(partition, 20);
    EXPECT_FLOAT_EQ(qd.thePort->txSize, 10.0f);
    StyleTexte style = {3, 1, 18, {0xFFFF, 0, 0}, 0};
    SetResolution(144);
    // 9 x 144 / 72 = 18, while the 18 held in the record would have come out as 36. Font and face
    // do come from the record.
    TextStyleResolution(&style, 9);
    EXPECT_EQ(qd.thePort->txFont, 3);
    EXPECT_EQ(qd.thePort->txFace, 1);
    EXPECT_FLOAT_EQ(qd.thePort->txSize, 18.0f); // the given size, not the record's
    DisposePartition(partition);
    _SetPort(avant);
}

TEST(SRESOLUT, ZoomPartitionHoldsItsRangeAndRecomputesOnChange)
{
    PartitionHdl partition = NouvellePartition(nullptr);
    // Requests are held between 12 and 800. The cases run on one score, so each starts from the
    // size the previous one left.
    struct {
        float demande;
        int16_t taille;
    } cas[] = {{5.0f, 12}, {1000.0f, 800}, {54.0f, 54}, {72.0f, 72}, {12.0f, 12}};
    for (auto c : cas) {
        SetZoomPartition(partition, c.demande);
        EXPECT_EQ((*partition)->taillePortee, c.taille) << c.demande;
        EXPECT_EQ((*partition)->taillePorteeNormale, c.taille) << c.demande;
    }
    // A zoom factor within 0.0001 of the stored one runs no update.
    (*partition)->miseAJourEnAttente = 0;
    SetFacteurZoomPartition(partition, 1.00005f);
    // EXPECT_FLOAT_EQ allows only 4 units in the last place, far less than 0.00005, so this fails
    // if the tiny change is stored.
    EXPECT_FLOAT_EQ(GetFacteurZoomPartition(partition), 1.0f);
    SetFacteurZoomPartition(partition, 2.0f);
    EXPECT_FLOAT_EQ(GetFacteurZoomPartition(partition), 2.0f);
    EXPECT_EQ((*partition)->miseAJourEnAttente & (kMajLayout | kMajTablesVues), 0); // run at once
    DisposePartition(partition);
}

// Gives each test a score of three visible staves of size 72 and the zoom steps computed from it.
// GetZoomStandard and ZoomStandardSuivant take no score: they read one shared table, filled by the
// latest CalculeZoomsStandard.
class ZoomsStandard : public ::testing::Test {
protected:
    void SetUp() override
    {
        partition = NouvellePartition(nullptr);
        for (int i = 0; i < 3; i++) {
            PorteeHdl p = NouvellePortee(partition, kPorteeStandard);
            (*p)->taillePortee = 72;
            (*p)->visible = 1;
        }
        // Must come after the staves' size and visibility are set, since the steps are derived
        // from them.
        CalculeZoomsStandard(partition);
    }
    void TearDown() override { DisposePartition(partition); }
    PartitionHdl partition = nullptr;
};

TEST_F(ZoomsStandard, StepsPutStaffLinesOnWholePixels)
{
    // Size 72: a line spacing of n pixels is at resolution 12 n.
    struct {
        int16_t pourcentage;
        uint16_t resolution;
    } cas[] = {{15, 10}, {33, 24}, {50, 36}, {65, 48}, {75, 54}, {85, 60}, {100, 72},
               {115, 84}, {175, 120}, {700, 480}, {800, 552}, {5, 72}, {1300, 72}};
    // 115 % of 72 is 82.8, and the nearest multiple of 12 is 84, seven pixels a spacing. The
    // entries for 15 and 75 hold 10 and 54, which are not multiples of 12, so a caller cannot
    // count on one. Percentages without a step, such as 5 and 1300, give 72.
    for (auto c : cas)
        EXPECT_EQ(GetZoomStandard(c.pourcentage), c.resolution) << c.pourcentage;
    // The second argument picks the direction: 0 goes to the next smaller step, 1 to the next
    // larger.
    EXPECT_EQ(ZoomStandardSuivant(72, 0), 60);
    EXPECT_EQ(ZoomStandardSuivant(72, 1), 84);
    EXPECT_EQ(ZoomStandardSuivant(552, 1), 552); // the last step stays
    EXPECT_EQ(ZoomStandardSuivant(10, 0), 10);   // before the first step at least 10
    EXPECT_EQ(ZoomStandardSuivant(1000, 0), 72); // no step reaches it
}

TEST_F(ZoomsStandard, MostCommonVisibleSizeLeadsAndAScoreWithoutStavesIsSize72)
{
    // One staff of 72 against two of 54, so 54 leads even though the first staff has the other
    // size.
    for (int16_t i = 0; i < 3; i++)
        (*(*partition)->portees[i])->taillePortee = i == 0 ? 72 : 54;
    // Writing the staff sizes directly leaves the table as SetUp computed it; only this call
    // brings it up to date.
    CalculeZoomsStandard(partition);
    // Size 54: n x 864 / 54 = 16 n, whole for every n: 80 (111 %) falls
    // to 115 %, and no 16 n near 100 % leaves 72 there.
    EXPECT_EQ(GetZoomStandard(115), 80);
    EXPECT_EQ(GetZoomStandard(100), 72);
    EXPECT_EQ(GetZoomStandard(45), 32); // 44.4 %
    PartitionHdl vide = NouvellePartition(nullptr);
    // Replaces the table built for size 54, so the check reads the steps of the score without
    // staves.
    CalculeZoomsStandard(vide);
    EXPECT_EQ(GetZoomStandard(100), 72);
    DisposePartition(vide);
}

// Staff metrics and stacking, with the music font.
class Metriques : public ::testing::Test {
protected:
    // Needs the music font: if it is not found, the fatal assertion skips the test body. The
    // layout and bar starts are computed here while the score has no staves from Ajoute yet, so
    // tests that read spacings or bands must recompute them after adding theirs.
    void SetUp() override
    {
        PrepareMusique();
        ASSERT_EQ(PoliceMusiqueTrouvee, 1);
        partition = PartitionAvecMesures({{4, 4}, {4, 4}, {4, 4}, {4, 4}, {4, 4}});
        ExecuteMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures);
    }
    void TearDown() override
    {
        DisposePartition(partition);
        SetResolution(avant);
    }
    // Appends a staff to the score, which the fixture disposes of as a whole. The fields are
    // written directly, so nothing is recomputed until the caller asks for it. Size 72 makes
    // heights and layout units equal, ligneBase 30 is the origin for vertical anchors, and a
    // non-zero lien joins the staff to the one added after it.
    PorteeHdl Ajoute(TypePortee type, uint16_t hauteur, uint8_t visible, uint8_t lien)
    {
        PorteeHdl p = NouvellePortee(partition, type);
        (*p)->taillePortee = 72;
        (*p)->hauteur = hauteur;
        (*p)->ligneBase = 30;
        (*p)->visible = visible;
        (*p)->lienGroupe = lien;
        return p;
    }
    PartitionHdl partition = nullptr;
    // Initialised when the fixture is constructed, before SetUp or a test can change the
    // resolution; TearDown restores it.
    int16_t avant = GetResolution();
};

TEST_F(Metriques, LineSpacingsAndHeadWidthFollowTheSize)
{
    SetResolution(144);
    PorteeHdl standard = Ajoute(kPorteeStandard, 100, 1, 0);
    PorteeHdl gregorienne = Ajoute(kPorteeGregorienne, 100, 1, 0);
    CalculeMetriquesPortees(partition);
    EXPECT_FLOAT_EQ((*standard)->interligneLayout, 6.0f);
    EXPECT_FLOAT_EQ((*standard)->interligneNonEchelle, 6.0f);
    // Only the window spacing follows the resolution, 6 x 144 / 72 = 12; the layout spacing stays
    // at 6.
    EXPECT_FLOAT_EQ((*standard)->interligneFenetre, 12.0f);
    EXPECT_FLOAT_EQ((*gregorienne)->interligneLayout, 8.0f);
    EXPECT_FLOAT_EQ((*gregorienne)->interligneFenetre, 16.0f);
    // The head width is (613 w + 356) x 0.0014025245, w the advance of
    // glyph 207 at 72 px, read here from the font file by fontTools.
    int status = -1;
    std::string avance = RunProgram({"/usr/bin/python3", "-c",
                                     "import sys\nfrom fontTools.ttLib import TTFont\n"
                                     "f = TTFont(sys.argv[1])\n"
                                     "g = f.getBestCmap()[0xF0CF]\n"
                                     "print(f['hmtx'][g][0] * 72.0 / f['head'].unitsPerEm)\n",
                                     DossierPolicesConstruites() + "/SLirenda.ttf"},
                                    &status);
    // Must stay fatal and ahead of the parse: std::stof throws when the output does not begin with
    // a number. The newline that print adds does no harm, as parsing stops there.
    ASSERT_EQ(status, 0) << avance;
    float w = std::stof(avance);
    EXPECT_NEAR((*standard)->largeurTete, (613.0f * w + 356.0f) * 0.0014025245f, 1.0f);
}

TEST_F(Metriques, LinkedStavesShareOneBandAndHiddenOnesTakeNoRoom)
{
    SetResolution(72);
    // lien 1 ties this staff to b, whose lien 0 ends the group. The taller member sets the shared
    // band, so b reports 100 although its own height is 60.
    PorteeHdl a = Ajoute(kPorteeStandard, 100, 1, 1);
    PorteeHdl b = Ajoute(kPorteeStandard, 60, 1, 0); // closes the group
    PorteeHdl cachee = Ajoute(kPorteeStandard, 80, 0, 0);
    PorteeHdl c = Ajoute(kPorteeStandard, 50, 1, 0);
    CalculeMetriquesPortees(partition);
    EXPECT_EQ((*a)->rectLayout.top, 0);
    EXPECT_EQ((*a)->rectLayout.bottom, 100);
    EXPECT_EQ((*b)->rectLayout.top, 0);
    EXPECT_EQ((*b)->rectLayout.bottom, 100);
    EXPECT_EQ((*b)->hauteurLayout, 100);
    // A hidden staff still gets a rectangle, empty and placed where the next band starts, so c
    // begins at 100 as if it were absent.
    EXPECT_EQ((*cachee)->rectLayout.top, 100);
    EXPECT_EQ((*cachee)->rectLayout.bottom, 100);
    EXPECT_EQ((*cachee)->hauteurLayout, 0);
    EXPECT_EQ((*c)->rectLayout.top, 100);
    EXPECT_EQ((*c)->rectLayout.bottom, 150);
    EXPECT_EQ((*c)->rectLayout.right, kDroiteRectLayout);
}

// The vertical search over a laid-out score: a staff 70 high, a linked pair
// sharing a band 100 high (the second member takes the edits), a hidden
// staff, a last staff 50 high. Each band ends where the next one starts.
TEST_F(Metriques, AHeightFindsTheStaffWhoseBandHoldsIt)
{
    SetResolution(72);
    // Results are staff indexes in order of creation: haut 0, inactive 1, active 2, the hidden
    // staff 3, bas 4.
    PorteeHdl haut = Ajoute(kPorteeStandard, 70, 1, 0);
    PorteeHdl inactive = Ajoute(kPorteeStandard, 100, 1, 1);
    PorteeHdl active = Ajoute(kPorteeStandard, 60, 1, 0);
    Ajoute(kPorteeStandard, 80, 0, 0);
    PorteeHdl bas = Ajoute(kPorteeStandard, 50, 1, 0);
    (*inactive)->roleGroupe = kRoleInactif;
    (*active)->roleGroupe = kRoleActif;
    // Gives the bands 0 to 70, 70 to 170 for the pair, an empty one at 170, then 170 to 220. A
    // band holds its top but not its bottom, so 69 finds staff 0 and 70 finds staff 2.
    RecalculeGeometriePortees(partition);
    const struct {
        int32_t v;
        int16_t attendue;
    } cas[] = {
        {-1, -1},  {0, 0},    {35, 0},   {69, 0}, // the first band
        {70, 2},   {120, 2},  {169, 2},           // the pair, at its active member
        {170, 4},  {219, 4},                      // the hidden staff takes no room
        {220, 4},  {30000, 4},                    // below every band: the last shown staff
    };
    for (const auto &c : cas)
        EXPECT_EQ(GetPorteeAuPointV(partition, c.v), c.attendue) << "v " << c.v;

    // The bands follow a taller first staff at once, and a hidden one.
    SetHauteurPortee(haut, 120);
    // SetHauteurPortee moved the bands itself, with no explicit recomputation: the first now ends
    // at 120 and the pair at 220. The direct write to visible further down does need
    // RecalculeGeometriePortees.
    EXPECT_EQ(GetPorteeAuPointV(partition, 119), 0);
    EXPECT_EQ(GetPorteeAuPointV(partition, 120), 2);
    EXPECT_EQ(GetPorteeAuPointV(partition, 219), 2);
    EXPECT_EQ(GetPorteeAuPointV(partition, 220), 4);
    (*haut)->visible = 0;
    RecalculeGeometriePortees(partition);
    // With the first staff hidden the pair moves up to 0 to 100 and the last staff starts at 100.
    EXPECT_EQ(GetPorteeAuPointV(partition, 0), 2);
    EXPECT_EQ(GetPorteeAuPointV(partition, 99), 2);
    EXPECT_EQ(GetPorteeAuPointV(partition, 100), 4);
    (*bas)->visible = 0;
    RecalculeGeometriePortees(partition);
    EXPECT_EQ(GetPorteeAuPointV(partition, 500), 2); // the pair is the last shown band
}

TEST_F(Metriques, BarAnchorsFollowTheBarsAndAnchorsKeepAMinimumExtent)
{
    PorteeHdl p = Ajoute(kPorteeStandard, 100, 1, 0);
    CalculeMetriquesPortees(partition);
    int32_t x3 = DebutMesureX(partition, 3), x4 = DebutMesureX(partition, 4);
    int32_t position = -5;
    // A bar anchor counts 10000 for each bar, from bar 0, and positions come out in 1/32 of a
    // layout unit. So 30000 is the start of bar 3, and 35000 lies halfway to bar 4: 32 x (x3 + x4)
    // / 2.
    CalculePositionAncrage(partition, p, true, false, 30000, 0, &position);
    EXPECT_EQ(position, 32 * x3);
    CalculePositionAncrage(partition, p, true, false, 35000, 0, &position);
    EXPECT_EQ(position, 16 * (x3 + x4));
    EXPECT_EQ(CalculeAncrageObjet(partition, p, true, 32 * x3, false, nullptr), 30000);
    // A marker value: a call that wrote even 0 would show.
    position = 77;
    CalculePositionAncrage(partition, p, true, false, -1, 0, &position);
    EXPECT_EQ(position, 77); // nothing written for a negative anchor

    // A rectangle of no width, absolute and by time, widens to 8.
    LongRect r = {320, 320, 40, 40};
    AncreObjet ancre;
    // Absolute anchors need no time distances, so both outputs may be null here. Left 320 becomes
    // 320 x 32 = 10240, and the end is pushed to 10248.
    CalculeAncreDeRect(p, &r, true, &ancre, nullptr, nullptr);
    EXPECT_EQ(ancre.debut, 320 * 32);
    EXPECT_EQ(ancre.fin, ancre.debut + 8);
    EXPECT_EQ(ancre.bas, ancre.haut + 8);
    // Starts at 99 so that the 0 expected in d1 must have been written by the call.
    int16_t d1 = 99, d2 = 99;
    // The start of the bar's content, not of the bar itself, is where the time 2 x 161280 falls. A
    // 4/4 bar lasts 4 x 40320 = 161280 ticks.
    r.left = r.right = DebutContenuMesureX(partition, 2);
    CalculeAncreDeRect(p, &r, false, &ancre, &d1, &d2);
    EXPECT_EQ(ancre.debut, 2 * 161280);
    EXPECT_EQ(ancre.fin, ancre.debut + 8);
    EXPECT_EQ(d1, 0);

    // Round trip: anchor to rectangle and back.
    AncreObjet a = {161280, 161280 + 40320, -12, 6};
    LongRect rr;
    // Vertical anchors are offsets from ligneBase: 30 - 12 = 18 for the top. The anchor spans a
    // quarter note and 18 units in height, both above the minimum of 8, so widening cannot disturb
    // the round trip.
    CalculeRectAncre(p, &a, false, 0, 0, &rr);
    EXPECT_EQ(rr.left, TempsVersPositionX(partition, 161280));
    EXPECT_EQ(rr.top, 30 - 12);
    AncreObjet retour;
    CalculeAncreDeRect(p, &rr, false, &retour, &d1, &d2);
    EXPECT_EQ(retour.debut, a.debut);
    EXPECT_EQ(retour.fin, a.fin);
    EXPECT_EQ(retour.haut, a.haut);
    EXPECT_EQ(retour.bas, a.bas);
}

TEST_F(Metriques, ElementAnchorsGiveTheEarlierNoteAndItsDistance)
{
    PorteeHdl p = Ajoute(kPorteeStandard, 100, 1, 0);
    // The notes follow one another, starting at 0, 40320 and 80640.
    AjouteElements(p, {{60, 40320, 0}, {62, 40320, 0}, {64, 80640, 0}});
    for (int32_t i = 0; i < 3; i++)
        ((EltPortee *)*(*p)->elements)[i].identifiant = (uint32_t)(100 + i);
    int32_t decalage = -1;
    // An element anchor is the note's identifiant, not its index: the second note, index 1, gives
    // 101.
    EXPECT_EQ(CalculeAncrageObjet(partition, p, false, 40320, true, &decalage), 101);
    EXPECT_EQ(decalage, 0);
    EXPECT_EQ(CalculeAncrageObjet(partition, p, false, 50000, true, &decalage), 101);
    EXPECT_EQ(decalage, 50000 - 40320);
    int32_t position = 0;
    // The reverse path: note 101 starts at 40320, and adding the distance 9680 gives back 50000.
    CalculePositionAncrage(partition, p, false, true, 101, 9680, &position);
    EXPECT_EQ(position, 50000);
    PorteeHdl vide = Ajoute(kPorteeStandard, 100, 1, 0);
    // A staff without elements has no note to attach to, which is reported as -1.
    EXPECT_EQ(CalculeAncrageObjet(partition, vide, false, 0, true, &decalage), -1);
}

} // namespace

}  // namespace sresolut_test
