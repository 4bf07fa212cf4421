// Parameter curves: values at a time, edits, the stored block, the 'Curv'
// clipboard flavour, playback values, the mixer scale and the lock between
// the evaluation and the mixer's edits.
#include "CourbesParam.h"
#include "BreAccesPortee.h"
#include "BreChantLecture.h"
#include "BrePlayKit.h"

#include "BREPOBJ.h"
#include "CodecsTestSupport.h"
#include "FichierNatifTestSupport.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "Scrap.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace courbes_param_test {

namespace {

// Each code selects a curve type with its own range and scale. In these tests volume stops at 0
// and 200, frequency takes negative values down to -2400, and the controller curve holds values as
// large as 8192.
const uint32_t kVolu = TELO_FOURCC('V', 'o', 'l', 'u');
const uint32_t kSter = TELO_FOURCC('S', 't', 'e', 'r');
const uint32_t kFreq = TELO_FOURCC('F', 'r', 'e', 'q');
const uint32_t kMid1 = TELO_FOURCC('M', 'i', 'd', '1');

// Plain copy of one curve point. A set coupure means the curve has no value between this point and
// the next.
struct Pt {
    uint32_t t;
    int16_t v;
    uint8_t coupure;
};

// Returns an index because the lookup creates the curve when the staff has none of that type. The
// points go in one by one in the order given, so a test can pass them unsorted and rely on the
// insertion to order them.
int16_t Courbe(PorteeHdl portee, uint32_t code, const std::vector<Pt> &points)
{
    const int16_t i = ChercheCourbeParam(portee, code);
    for (const Pt &p : points)
        InserePointCourbe(portee, i, p.t, p.v, p.coupure);
    return i;
}

// Copies the points out by value, so the result stays usable after later edits resize or free the
// curve's own list.
std::vector<Pt> PointsDe(PorteeHdl portee, int16_t i)
{
    std::vector<Pt> r;
    const CourbeParam *c = GetCourbeParam(portee, i);
    for (int32_t k = 0; k < c->nbPoints; k++) {
        const PointCourbe p = ((const PointCourbe *)*c->points)[k];
        r.push_back({p.temps, p.valeur, p.coupure});
    }
    return r;
}

void AttendPoints(PorteeHdl portee, int16_t i, const std::vector<Pt> &attendus)
{
    const std::vector<Pt> lus = PointsDe(portee, i);
    // A fatal failure only leaves this helper, not the calling test. It still has to be fatal, as
    // the loop indexes both lists with the same k.
    ASSERT_EQ(lus.size(), attendus.size());
    for (size_t k = 0; k < lus.size(); k++) {
        EXPECT_EQ(lus[k].t, attendus[k].t) << k;
        EXPECT_EQ(lus[k].v, attendus[k].v) << k;
        EXPECT_EQ(lus[k].coupure, attendus[k].coupure) << k;
    }
}

// Value at t, or 0x8000 for none.
int32_t Valeur(PorteeHdl portee, int16_t i, uint32_t t)
{
    // 0x8000 is 32768 as an int32_t, one above the largest int16_t, so no real curve value can be
    // mistaken for "none".
    int16_t v;
    return GetValeurCourbe(portee, i, t, &v) ? v : 0x8000;
}

// Owns a score of eight 4/4 bars for the length of a test. portee is its first staff, not a
// separate object to free.
struct Partition1 {
    PartitionHdl partition;
    PorteeHdl portee;
    Partition1(int16_t portees = 1)
    {
        partition = PartitionDocumentQuatreQuatre(nullptr, 8, portees);
        portee = (*partition)->portees[0];
    }
    ~Partition1() { DisposePartition(partition); }
};

TEST(CourbesParam, ValuesAtATimeFollowPointsStepsBreaksAndForcedValues)
{
    Partition1 f;
    const int16_t i = Courbe(f.portee, kVolu, {{0, 100, 0}, {40320, 150, 0}});
    // A point's value takes effect just after its time, as a segment excludes its start and
    // includes its end. So time 0 has no value, 20160 is halfway (125 on the line, 100 in steps),
    // and at 40320 the step curve still holds 100. Past the last point a line has ended, while a
    // step curve keeps 150.
    struct {
        uint32_t t;
        int32_t lisse, marches;
    } cas[] = {{0, 0x8000, 0x8000}, {20160, 125, 100}, {40320, 150, 100}, {50000, 0x8000, 150}};
    for (auto c : cas) {
        GetCourbeParam(f.portee, i)->marches = 0;
        EXPECT_EQ(Valeur(f.portee, i, c.t), c.lisse) << c.t;
        GetCourbeParam(f.portee, i)->marches = 1;
        EXPECT_EQ(Valeur(f.portee, i, c.t), c.marches) << c.t;
    }
    GetCourbeParam(f.portee, i)->marches = 0;
    ((PointCourbe *)*GetCourbeParam(f.portee, i)->points)[0].coupure = 1;
    // The break on the first point silences the whole segment up to and including 40320, since
    // that time belongs to the segment ending there.
    EXPECT_EQ(Valeur(f.portee, i, 20160), 0x8000);
    EXPECT_EQ(Valeur(f.portee, i, 40320), 0x8000);

    GetCourbeParam(f.portee, i)->eteinte = 1;
    EXPECT_EQ(Valeur(f.portee, i, 40320), 0x8000);
    EXPECT_FALSE(CourbeActive(f.portee, kVolu));
    // A forced value wins over everything set above: the curve is switched off, its segment is
    // broken, and 77 still comes back.
    GetCourbeParam(f.portee, i)->valeurForcee = 77;
    EXPECT_EQ(Valeur(f.portee, i, 1), 77);

    // An unknown code still gets a curve, with the default range 0 to 16383 and no forced value.
    // Adding it must not move the existing curves, which the last check confirms through the
    // unchanged index of the volume curve.
    const int16_t inconnue = ChercheCourbeParam(f.portee, TELO_FOURCC('Z', 'z', 'z', 'z'));
    const CourbeParam *c = GetCourbeParam(f.portee, inconnue);
    EXPECT_EQ(c->minimum, 0);
    EXPECT_EQ(c->maximum, 16383);
    EXPECT_EQ(c->couleur, 254);
    EXPECT_EQ(c->valeurForcee, kValeurCourbeAucune);
    EXPECT_EQ(ChercheCourbeParam(f.portee, kVolu), i);
}

TEST(CourbesParam, PointEditsKeepTimesOrderedAndClampValues)
{
    Partition1 f;
    // Inserted out of order on purpose: 50 must land before 100, and 900 is clamped to the volume
    // maximum of 200.
    const int16_t i = Courbe(f.portee, kVolu, {{100, 10, 1}, {50, 20, 0}, {300, 900, 0}});
    AttendPoints(f.portee, i, {{50, 20, 0}, {100, 10, 1}, {300, 200, 0}});
    // Same time: the value changes, the break flag stays.
    EXPECT_EQ(InserePointCourbe(f.portee, i, 100, -5, 0), 1);
    // The insertion returned 1, the place of the existing point at 100, and -5 was clamped to the
    // minimum 0. No second point appears at that time.
    AttendPoints(f.portee, i, {{50, 20, 0}, {100, 0, 1}, {300, 200, 0}});
    SupprimePointCourbe(f.portee, i, 0);
    AttendPoints(f.portee, i, {{100, 0, 1}, {300, 200, 0}});
    // With points at 100 and 300, a time of 301 gives 2, which is the number of points. The result
    // can therefore lie one past the end and needs a check before it is used to read a point.
    EXPECT_EQ(GetIndexPointAuTemps((*f.portee)->courbes, i, 301), 2);

    // Removing the last curve also releases the list itself, so a staff without curves has a null
    // handle rather than an empty one.
    SupprimeCourbeParam(f.portee, i);
    EXPECT_EQ((*f.portee)->courbes, nullptr);
    EXPECT_FALSE(PorteeACourbes(f.portee));
}

TEST(CourbesParam, RangeEditsCutClearAndShiftPoints)
{
    Partition1 f;
    int16_t i = Courbe(f.portee, kVolu, {{0, 0, 0}, {120960, 120, 0}});
    // The line rises from 0 to 120 over 120960, so it is worth 40 at the start of the cut and 80
    // at its end. The cut closes up with a point at 40320 holding the end value, 80, and the last
    // point moves back by 40320 to 80640.
    SupprimeIntervalleCourbes(f.portee, 40320, 80640);
    AttendPoints(f.portee, i, {{0, 0, 0}, {40320, 80, 0}, {80640, 120, 0}});

    // Nothing inside the range, even within a segment: nothing changes.
    EffaceIntervalleCourbe(f.portee, kVolu, 50000, 60000, true);
    AttendPoints(f.portee, i, {{0, 0, 0}, {40320, 80, 0}, {80640, 120, 0}});
    // Clearing with a break keeps the values at both ends and none inside.
    EffaceIntervalleCourbe(f.portee, kVolu, 20160, 60480, true);
    // The end values are read from the old segments: 20160 is halfway from 0 to 80, giving 40, and
    // 60480 is halfway from 80 to 120, giving 100. The old point at 40320 lay inside the range and
    // is gone.
    AttendPoints(f.portee, i, {{0, 0, 0}, {20160, 40, 1}, {60480, 100, 0}, {80640, 120, 0}});
    EXPECT_EQ(Valeur(f.portee, i, 40000), 0x8000);


    // Inserting bar 1 (a 4/4 bar) moves the points from its start by its
    // length; deleting it brings them back.
    DisposeCourbesParam(f.portee);
    // The index is taken again because the whole list was just freed. The second point sits
    // exactly on the start of bar 1, to check that a point on the boundary moves with the bar.
    i = Courbe(f.portee, kVolu, {{0, 0, 0}, {161280, 10, 0}, {322560, 20, 0}});
    DecaleCourbesMesures(f.portee, 1, 1, -1);
    AttendPoints(f.portee, i, {{0, 0, 0}, {322560, 10, 0}, {483840, 20, 0}});
    SupprimeMesuresCourbes(f.portee, 1, 1);
    AttendPoints(f.portee, i, {{0, 0, 0}, {161280, 10, 0}, {322560, 20, 0}});
}

TEST(CourbesParam, ThinningRemovesPointsOnTheLineOnly)
{
    Partition1 f;
    const int16_t i = Courbe(f.portee, kVolu, {{0, 0, 0}, {100, 10, 0}, {200, 20, 0}, {300, 30, 0}, {400, 100, 0}});
    // The points at 100 and 200 lie on the line from 0 to 300 and go. The one at 300 must stay: a
    // straight line from 0 to 400 would be worth 75 there instead of 30, far beyond the tolerance
    // of 0.5.
    SimplifieCourbesPartition(f.partition, 0.5f);
    AttendPoints(f.portee, i, {{0, 0, 0}, {300, 30, 0}, {400, 100, 0}});
}

TEST(CourbesParam, DuplicatesAreDeepAndCompareIgnoresColourAndName)
{
    Partition1 f;
    Courbe(f.portee, kVolu, {{0, 1, 0}, {10, 2, 0}});
    // The copy is a list of its own that the caller must free with DisposeListeCourbes. Its point
    // lists have to be separate too, or freeing one list would leave the other with dead handles.
    Handle copie = DupliqueCourbesParam(f.portee);
    ASSERT_NE(copie, nullptr);
    const CourbeParam *a = GetCourbeParam(f.portee, 0), *b = (const CourbeParam *)*copie;
    EXPECT_NE(a->points, b->points);
    EXPECT_TRUE(CompareCourbesParam((*f.portee)->courbes, copie));
    ((CourbeParam *)*copie)->couleur = 3;
    EXPECT_TRUE(CompareCourbesParam((*f.portee)->courbes, copie));
    ((PointCourbe *)*((CourbeParam *)*copie)->points)[1].valeur = 3;
    EXPECT_FALSE(CompareCourbesParam((*f.portee)->courbes, copie));
    // A missing list equals only another missing list.
    EXPECT_FALSE(CompareCourbesParam((*f.portee)->courbes, nullptr));
    EXPECT_TRUE(CompareCourbesParam(nullptr, nullptr));
    DisposeListeCourbes(copie);

    // A copied staff owns its own points.
    PorteeHdl double_ = DupliquePortee(f.partition, f.portee, 0);
    ASSERT_NE(double_, nullptr);
    EXPECT_NE(GetCourbeParam(double_, 0)->points, GetCourbeParam(f.portee, 0)->points);
    EXPECT_TRUE(CompareCourbesParam((*double_)->courbes, (*f.portee)->courbes));
    DisposePortee(double_);
}

// ------------------------------------------------------------ stored block

Octets EcritBloc(Handle courbes)
{
    // Runs the writer with its output captured at the current format version, so tests can compare
    // exact bytes.
    return EcritOctets(kVersionFormatCourante, [&] { EcritCourbesParam(courbes); });
}

// Returns the list read, which the caller frees, or null when there is none. reste receives the
// bytes left unread: 0 when the block was consumed exactly, -1 when the reading failed. Null alone
// does not tell an empty block from a refused one.
Handle LitBloc(const Octets &o, int32_t *reste = nullptr)
{
    Handle lu = nullptr;
    const int32_t r = LitOctetsAvec(o, kVersionFormatCourante, [&] { lu = LitCourbesParam(); });
    if (reste)
        *reste = r;
    return lu;
}

TEST(CourbesParam, BlockHasTheStoredBytesAndReadsBack)
{
    Partition1 f;
    Courbe(f.portee, kVolu, {{0, 100, 0}, {40320, 150, 0}});
    ChercheCourbeParam(f.portee, kSter); // no point: not stored
    const Octets o = EcritBloc((*f.portee)->courbes);
    // code, min 0, max 200, colour 35, flags, off, empty name, 2 points of
    // (time, value, break), 16 reserved zeros, then the ending zero code.
    Octets attendu;
    AjouteOctets(&attendu, {0x56, 0x6F, 0x6C, 0x75, 0, 0, 0, 0xC8, 0, 0x23, 0, 0, 0, 0, 0, 0, 2});
    // Numbers are stored high byte first, seven bytes a point: four for the time, two for the
    // value, one for the break. 40320 is 0x9D80 and 150 is 0x96.
    AjouteOctets(&attendu, {0, 0, 0, 0, 0, 0x64, 0, 0, 0, 0x9D, 0x80, 0, 0x96, 0});
    attendu.insert(attendu.end(), 16, 0);
    AjouteOctets(&attendu, {0, 0, 0, 0});
    // 17 bytes up to the point count, 14 for two points, 16 reserved and 4 for the ending code.
    ASSERT_EQ(attendu.size(), 51u);
    EXPECT_EQ(o, attendu);

    // Starts at a value that is neither success nor failure, so the check proves the reader set
    // it.
    int32_t reste = -2;
    Handle lu = LitBloc(o, &reste);
    EXPECT_EQ(reste, 0);
    ASSERT_NE(lu, nullptr);
    const CourbeParam *c = (const CourbeParam *)*lu;
    // A forced value has no place in the block, so a curve just read must start without one.
    EXPECT_EQ(c->valeurForcee, kValeurCourbeAucune);
    EXPECT_EQ(c->couleur, 35);
    // The list without the empty stereo curve compares equal.
    SupprimeCourbeParam(f.portee, 1);
    EXPECT_TRUE(CompareCourbesParam(lu, (*f.portee)->courbes));
    DisposeListeCourbes(lu);

    // Only empty curves: the zero code alone, read back as no list.
    Partition1 g;
    ChercheCourbeParam(g.portee, kVolu);
    const Octets vide = EcritBloc((*g.portee)->courbes);
    EXPECT_EQ(vide, Octets(4, 0));
    EXPECT_EQ(LitBloc(vide, &reste), nullptr);
    EXPECT_EQ(reste, 0);
}

// Builds a block by hand so that tests can hold contents the writer would not produce. A negative
// compte stores the real number of points; any other value is written as it stands, which lets the
// count disagree with the points that follow.
Octets BlocUneCourbe(int flags, int16_t mn, int16_t mx, const std::vector<std::pair<uint32_t, int16_t>> &points,
                     int32_t compte = -1)
{
    Octets o;
    AjouteU32(&o, TELO_FOURCC('V', 'o', 'l', 'u'));
    AjouteU16(&o, (uint16_t)mn);
    AjouteU16(&o, (uint16_t)mx);
    AjouteU16(&o, 35);
    AjouteOctets(&o, {flags, 0, 0});
    AjouteU32(&o, (uint32_t)(compte < 0 ? (int32_t)points.size() : compte));
    for (auto p : points) {
        AjouteU32(&o, p.first);
        AjouteU16(&o, (uint16_t)p.second);
        AjouteOctets(&o, {0});
    }
    o.insert(o.end(), 16, 0);
    AjouteU32(&o, 0);
    return o;
}

TEST(CourbesParam, FlagsByteGivesWholeScoreAndStep)
{
    // Bit 0x80 means steps and bit 0x01 means the whole score. 0x7E sets all the other bits and
    // must change neither field.
    struct {
        int octet;
        uint8_t toute, marches;
    } cas[] = {{0x81, 1, 1}, {0x80, 0, 1}, {0x01, 1, 0}, {0x7E, 0, 0}};
    for (auto c : cas) {
        Handle lu = LitBloc(BlocUneCourbe(c.octet, 0, 200, {{0, 1}}));
        ASSERT_NE(lu, nullptr);
        EXPECT_EQ(((CourbeParam *)*lu)->toutePartition, c.toute) << c.octet;
        EXPECT_EQ(((CourbeParam *)*lu)->marches, c.marches) << c.octet;
        DisposeListeCourbes(lu);
    }
}

TEST(CourbesParam, DamagedBlocksAreBoundedRepairedAndReported)
{
    // The defect count is shared by all reads, so it is cleared first for the totals below to mean
    // anything.
    RazDefautsCourbesLus();
    // A count far beyond the bytes left: refused without allocating it.
    int32_t reste = 0;
    EXPECT_EQ(LitBloc(BlocUneCourbe(0, 0, 200, {{0, 1}}, 0x7FFFFFFF), &reste), nullptr);
    EXPECT_EQ(reste, -1);

    // Times that do not increase are dropped, the rest kept.
    Handle lu = LitBloc(BlocUneCourbe(0, 0, 200, {{100, 1}, {100, 2}, {50, 3}, {200, 4}}), &reste);
    EXPECT_EQ(reste, 0);
    ASSERT_NE(lu, nullptr);
    const CourbeParam *c = (const CourbeParam *)*lu;
    // Each time is compared with the last point kept: the second 100 and the 50 are dropped, then
    // 200 follows 100 and stays.
    ASSERT_EQ(c->nbPoints, 2);
    EXPECT_EQ(((PointCourbe *)*c->points)[1].temps, 200u);
    // Two points were dropped but the total is 1, so points are not counted one by one.
    EXPECT_EQ(GetNbDefautsCourbesLus(), 1);
    DisposeListeCourbes(lu);

    // An empty range would divide by zero in drawing and the mixer.
    EXPECT_EQ(LitBloc(BlocUneCourbe(0, 10, 10, {{0, 10}}), &reste), nullptr);
    // The curve is dropped, yet the block is read to its end, so whatever follows it in a file can
    // still be read.
    EXPECT_EQ(reste, 0);
    EXPECT_EQ(GetNbDefautsCourbesLus(), 2);
}

TEST(CourbesParam, StaffCurvesSurviveASaveAndReload)
{
    Partition1 f;
    // A negative value checks that the sign survives storage in two bytes, and the break checks
    // the flag stored with each point.
    const int16_t i = Courbe(f.portee, kFreq, {{0, -2400, 1}, {161280, 2400, 0}});
    GetCourbeParam(f.portee, i)->toutePartition = 1;
    const int16_t m = Courbe(f.portee, kMid1, {{10, 5, 0}});
    snprintf(GetCourbeParam(f.portee, m)->nom, 64, "%s", "Bn07mm");
    Handle lu = LitBloc(EcritBloc((*f.portee)->courbes));
    ASSERT_NE(lu, nullptr);
    EXPECT_TRUE(CompareCourbesParam(lu, (*f.portee)->courbes));
    // The second curve is read at index 1, so the block keeps the order of the list.
    EXPECT_STREQ(((CourbeParam *)*lu)[1].nom, "Bn07mm");
    DisposeListeCourbes(lu);
}

// --------------------------------------------------------------- clipboard

TEST(CourbesParam, ClipboardScalesValuesAcrossTypesAndPastesStartPointsOnce)
{
    // The clipboard outlives a single test, so anything left there has to go before the sizes are
    // checked.
    ZeroScrap();
    Partition1 f(2);
    PorteeHdl b = (*f.partition)->portees[1];
    (*f.portee)->visible = (*b)->visible = 1;
    (*f.portee)->codeCourbeAffichee = kVolu;
    (*b)->codeCourbeAffichee = kSter;
    Courbe(f.portee, kVolu, {{0, 50, 0}, {40320, 100, 0}, {80640, 200, 0}});
    ChercheCourbeParam(b, kSter);

    (*f.partition)->selection = {40320, 80640, 0, 0};
    CopieCourbesSelection(f.partition);
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    int32_t decalage = 0;
    ASSERT_GT(GetScrap(h, TELO_FOURCC('C', 'u', 'r', 'v'), &decalage), 0);
    // The value at the start, the point at the start and the value at the
    // end: three records after the 10-byte header.
    ASSERT_EQ(GetTailleHandle(h), 10 + 3 * 10);
    const uint8_t *o = (const uint8_t *)*h;
    EXPECT_EQ(o[3], 3);
    EXPECT_EQ(o[4], 0xCA);
    EXPECT_EQ(o[7], 0xCA);
    DisposeHandleMem(h);

    (*f.partition)->selection = {0, 80640, 1, 1};
    EXPECT_TRUE(ColleCourbesSelection(f.partition));
    // Times are pasted relative to the selection: 40320 becomes 0 and 80640 becomes 40320. Values
    // keep their place in the range, so volume 100, the middle of 0 to 200, becomes a centred pan
    // of 0, and the maximum 200 becomes the pan maximum. The start value and the start point fall
    // on the same time and leave one point.
    AttendPoints(b, 0, {{0, 0, 0}, {40320, 200, 0}});

    // A range with no point copies nothing: the clipboard is unchanged.
    (*f.partition)->selection = {50000, 60000, 0, 0};
    ZeroScrap();
    CopieCourbesSelection(f.partition);
    // The clipboard was emptied before the copy, so a paste can only fail if the copy wrote
    // nothing.
    EXPECT_FALSE(ColleCourbesSelection(f.partition));
}

// ---------------------------------------------------------------- playback

struct Lecture : ::testing::Test {
    Partition1 f{2};
    void SetUp() override
    {
        // Both outputs are global switches that the evaluation depends on; TearDown puts them back
        // to 0 so that later tests do not inherit them.
        SortieNumeriqueActive = 1;
        SortieMidiActive = 1;
        AlloueTableInstruments(f.partition, 1);
        (*f.partition)->instruments[0].canalMidi = 2;
        (*f.portee)->indexInstrument = 0;
        (*(*f.partition)->portees[1])->indexInstrument = -1;
    }
    void TearDown() override
    {
        SortieNumeriqueActive = 0;
        SortieMidiActive = 0;
    }
};

TEST_F(Lecture, ControllerTemplatesBuildBytesOnlyWhenTheValueChanges)
{
    // n takes the instrument's channel, 2 here, so Bn gives 0xB2, while the 0 in E0 is used as
    // written. mm is the upper seven bits of the value and ll the lower seven: 8192 is 64 times
    // 128, giving 0x40 and 0x00. Spaces are skipped, a lone last digit yields a zero byte, and a
    // text with no usable digit sends nothing.
    struct {
        const char *modele;
        std::vector<uint8_t> octets;
    } cas[] = {{"Bn07mm", {0xB2, 0x07, 0x40}}, {"B n07mm", {0xB2, 0x07, 0x40}}, {"Bn7", {0xB2, 0x00}},
               {"E0llmm", {0xE0, 0x00, 0x40}}, {"xyz", {}}};
    for (auto c : cas) {
        int16_t i = Courbe(f.portee, kMid1, {{0, 8192, 0}, {1000, 8192, 0}});
        snprintf(GetCourbeParam(f.portee, i)->nom, 64, "%s", c.modele);
        // Forgets the values sent so far. Every case uses the same value, 8192, so without this a
        // case could stay silent because of the one before it.
        ReinitDernieresValeursMidi(f.partition);
        EvalueCourbesPartition(f.partition, 500);
        const ValeursCourbes &b = (*f.portee)->valeursCourbes;
        EXPECT_EQ(std::vector<uint8_t>(b.midi, b.midi + b.longueurMidi), c.octets) << c.modele;
        // The value at 600 is still 8192, so nothing is sent a second time.
        EvalueCourbesPartition(f.partition, 600);
        EXPECT_EQ((*f.portee)->valeursCourbes.longueurMidi, 0) << c.modele;
        DisposeCourbesParam(f.portee);
    }
}

TEST_F(Lecture, AStaffStartingPlaybackSendsItsControllerAgain)
{
    int16_t i = Courbe(f.portee, kMid1, {{0, 8192, 0}, {1000, 8192, 0}});
    snprintf(GetCourbeParam(f.portee, i)->nom, 64, "%s", "Bn07mm");
    ReinitDernieresValeursMidi(f.partition);
    EvalueCourbesPartition(f.partition, 500);
    EXPECT_EQ((*f.portee)->valeursCourbes.longueurMidi, 3);
    // Clears the pending bytes, marks the effect values as absent and forgets the last value sent.
    // Without that last part the next evaluation would find 8192 unchanged and leave the device
    // without its controller.
    RazEtatCourbesPortee(f.portee);
    EXPECT_EQ((*f.portee)->valeursCourbes.longueurMidi, 0);
    EXPECT_EQ((uint16_t)(*f.portee)->valeursCourbes.effets[0], 0x8000);
    EvalueCourbesPartition(f.partition, 600);
    EXPECT_EQ((*f.portee)->valeursCourbes.longueurMidi, 3) << "the unchanged value is sent again after the reset";
    DisposeCourbesParam(f.portee);
}

TEST_F(Lecture, ParametersApplyToTheEngineBaseValue)
{
    Courbe(f.portee, kVolu, {{0, 150, 0}, {1000, 150, 0}});
    Courbe(f.portee, kSter, {{0, 200, 0}, {1000, 200, 0}});
    Courbe(f.portee, kFreq, {{0, -2400, 0}, {1000, -2400, 0}});
    EvalueCourbesPartition(f.partition, 500);
    // The curve gives 150 both with a base of 100 and with 0x8000, which stands for no base value.
    EXPECT_EQ(AppliqueValeurParametre(f.partition, f.portee, kVolu, 100), 150);
    EXPECT_EQ(AppliqueValeurParametre(f.partition, f.portee, kVolu, 0x8000), 150);
    // A pan curve at 200 cannot push the result past 127.
    EXPECT_EQ(AppliqueValeurParametre(f.partition, f.portee, kSter, 64), 127);
    // The curve value is rescaled by 256/100: -2400 becomes -6144. The base of 7 leaves no trace
    // in the result.
    EXPECT_EQ(AppliqueValeurParametre(f.partition, f.portee, kFreq, 7), -6144);
    // No curve of this type exists on the staff, so the base comes back untouched.
    EXPECT_EQ(AppliqueValeurParametre(f.partition, f.portee, kMid1, 9), 9);
    // Without a value (after the last point) the base is kept.
    EvalueCourbesPartition(f.partition, 2000);
    // The evaluation at 2000 also had to erase the 150 stored by the one at 500, or the old value
    // would still apply.
    EXPECT_EQ(AppliqueValeurParametre(f.partition, f.portee, kVolu, 100), 100);
    // Without digital output nothing is stored.
    SortieNumeriqueActive = 0;
    EvalueCourbesPartition(f.partition, 500);
    // The curve is worth 150 at this time, so getting 100 back shows the evaluation left no value
    // behind.
    EXPECT_EQ(AppliqueValeurParametre(f.partition, f.portee, kVolu, 100), 100);
}

TEST_F(Lecture, AWholeScoreCurveReachesStavesWithoutTheirOwn)
{
    PorteeHdl b = (*f.partition)->portees[1];
    const int16_t i = Courbe(f.portee, kVolu, {{0, 50, 0}, {1000, 50, 0}});
    GetCourbeParam(f.portee, i)->toutePartition = 1;
    // The second staff has a curve of its own, but of another type. The whole-score volume must
    // still reach it, so the test is made per type and not on whether the staff has any curves.
    Courbe(b, kSter, {{0, 10, 0}, {1000, 10, 0}});
    EvalueCourbesPartition(f.partition, 500);
    EXPECT_EQ(AppliqueValeurParametre(f.partition, b, kVolu, 100), 50);
    EXPECT_EQ(AppliqueValeurParametre(f.partition, f.portee, kVolu, 100), 50);
    PorteeHdl trouvee = nullptr;
    uint16_t index = 0;
    EXPECT_TRUE(ChercheCourbeGlobale(f.partition, kVolu, &trouvee, &index));
    EXPECT_EQ(trouvee, f.portee);
    EXPECT_EQ(index, (uint16_t)i);
    // A stereo curve does exist on the second staff, but it is not marked for the whole score. A
    // failed search sets the index to 0xFFFF.
    EXPECT_FALSE(ChercheCourbeGlobale(f.partition, kSter, &trouvee, &index));
    EXPECT_EQ(index, 0xFFFF);
}

TEST_F(Lecture, MixerMovesSetForcedPointsAndReadBackOnItsScale)
{
    FixeValeurMixage(f.portee, kVolu, 1000, 500);
    const int16_t i = GetIndexCourbeParam(f.portee, kVolu);
    ASSERT_GE(i, 0);
    // The mixer scale runs to 1000, and 500 on it is stored as 50 in the volume curve. The move
    // creates the curve if needed, adds a point at the given time and also sets the forced value.
    AttendPoints(f.portee, i, {{1000, 50, 0}});
    EXPECT_EQ(GetCourbeParam(f.portee, i)->valeurForcee, 50);
    // Time 0 lies before the only point at 1000, so the curve itself has no value here and only
    // the forced one can act.
    EvalueCourbesPartition(f.partition, 0);
    // The result passes through whole steps of 127, so 500 does not come back exactly: half of 127
    // is cut to 63, and 63 * 1000 / 127 is 496.
    EXPECT_EQ(GetValeurMixage(f.portee, kVolu), 496);
    EffaceValeursForcees(f.partition);
    EvalueCourbesPartition(f.partition, 0);
    EXPECT_EQ(GetValeurMixage(f.portee, kVolu), 1000); // the instrument's 127 alone
    // A type with no curve and no instrument value to fall back on reads as -32768, outside the
    // mixer scale.
    EXPECT_EQ(GetValeurMixage(f.portee, kMid1), -32768);

    // Pan 64: 1000 is 100 to the right; a VI value spans the curve's range.
    FixeValeurMixage(f.portee, kSter, 0, 1000);
    AttendPoints(f.portee, GetIndexCourbeParam(f.portee, kSter), {{0, 100, 0}});
    const uint32_t vi = TELO_FOURCC('V', 'I', '0', '1');
    FixeValeurMixage(f.portee, vi, 0, 250);
    AttendPoints(f.portee, GetIndexCourbeParam(f.portee, vi), {{0, 250, 0}});
    // A curve has no value at the very time of its first point, so the 250 read back at time 0
    // comes from the forced value.
    EvalueCourbesPartition(f.partition, 0);
    EXPECT_EQ(GetValeurMixage(f.portee, vi), 250);
}

// The mixer grows point lists on the main thread while the timer thread
// evaluates them: without the player lock the evaluation reads freed
// memory (reported by the address sanitiser).
TEST_F(Lecture, MixerEditsAndEvaluationDoNotRace)
{
    // Gives the evaluation a list to walk from the start. These times end at 630, below the 1000
    // where the later edits begin.
    for (uint32_t t = 0; t < 64; t++)
        FixeValeurMixage(f.portee, kVolu, t * 10, 500);
    std::atomic<bool> fin{false};
    // Stands in for the timer thread: it evaluates without pause, and the step of 7 modulo 40000
    // sweeps times before, among and after the points, the last of which is at 33989.
    std::thread minuterie([&] {
        uint32_t t = 0;
        while (!fin.load())
            EvalueCourbesPartition(f.partition, (t += 7) % 40000);
    });
    // Every pass uses a new time, 11 apart, so each one adds a point and makes the list grow while
    // the other thread reads it.
    for (uint32_t t = 0; t < 3000; t++) {
        FixeValeurMixage(f.portee, kVolu, 1000 + t * 11, (int32_t)(t % 1000));
        EffaceValeursForcees(f.partition); // the evaluation reads the points again
    }
    // The thread must have ended before the count is read directly below, and before the fixture
    // frees the score it evaluates.
    fin = true;
    minuterie.join();
    // 64 points from the first loop and 3000 from the second, all at different times, so none
    // replaced another and none was lost.
    EXPECT_EQ(GetCourbeParam(f.portee, GetIndexCourbeParam(f.portee, kVolu))->nbPoints, 3064);
}

} // namespace

}  // namespace courbes_param_test
