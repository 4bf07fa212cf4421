// Marks placed on bars: dragging keeps the offsets in a signed byte, a
// graphic object scales within its bounds, removing the last mark frees the
// bar's slot, the hit test finds a mark at its anchor, and editing a bar
// without a record of its own gives it one before the editor opens.
#include "AttributsElement.h"
#include "ClicPartitionTestSupport.h"
#include "MarquesMesure.h"
#include "MesuresPortee.h"
#include "PreviewMarques.h"
#include "BreEditeurElement.h"
#include "SMARQUES.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const int32_t kMesure = 161280;

// What the editor saw when it was opened.
EtatEditeurMarques gVu;
int gOuvertures = 0;

// A bar record at a bar holding marks of the given kinds in a new slot.
int16_t PoseMarques(PorteeHdl p, int16_t mesure, std::initializer_list<uint16_t> genres)
{
    const int16_t slot = AlloueAttributsElement(p);
    AttributsElement *a = &((AttributsElement *)*(*p)->attributs)[slot];
    for (uint16_t g : genres)
        AjouteMarqueVide(a, g);
    EcritMesurePortee(p, mesure, nullptr, nullptr, 0, 0, (uint16_t)slot);
    return slot;
}

const MesurePortee *Record(PorteeHdl p, int16_t mesure)
{
    const int16_t k = ChercheMesurePortee(p, mesure);
    return k < 0 ? nullptr : &((const MesurePortee *)*(*p)->mesuresPortee)[k];
}

} // namespace

int32_t ExecuteDialogueMarques(int16_t *)
{
    gOuvertures++;
    gVu = gEditeurMarques;
    return 0;
}

TEST(MarquesMesure, ADragStopsTheOffsetsAtASignedByte)
{
    struct Cas {
        int32_t a0, b0, dx, dy;
        int a, b;
    };
    const Cas cas[] = {
        {10, -5, 7, 3, 17, -8},
        {10, 10, 1000, -1000, 127, 127},
        {-10, 0, -1000, 1000, -127, -127},
        {120, -120, 7, 7, 127, -127},
    };
    for (const Cas &c : cas) {
        MarqueElement m;
        InitMarque(&m, 40);
        DeplaceMarqueMesure(&m, c.a0, c.b0, c.dx, c.dy);
        EXPECT_EQ((int8_t)m.octetA, c.a) << c.dx;
        EXPECT_EQ((int8_t)m.octetB, c.b) << c.dy;
    }
}

TEST(MarquesMesure, AGraphicObjectScalesWithinItsBounds)
{
    EXPECT_FLOAT_EQ(EchelleMarqueGlissee(50, 100), 0.5f);
    EXPECT_FLOAT_EQ(EchelleMarqueGlissee(-40, 100), 1e-08f);
    EXPECT_FLOAT_EQ(EchelleMarqueGlissee(0, 100), 1e-08f);
    EXPECT_FLOAT_EQ(EchelleMarqueGlissee(900, 100), 2.0f);
    // An object without height cannot be measured: the largest scale.
    EXPECT_FLOAT_EQ(EchelleMarqueGlissee(10, 0), 2.0f);
}

TEST(MarquesMesure, RemovingTheLastMarkFreesTheBarsSlot)
{
    DocumentClicPartition f(4, 1);
    PorteeHdl p = f.Portee(0);
    const int16_t slot = PoseMarques(p, 2, {40, 41});
    EXPECT_FALSE(RetireMarqueMesurePortee(p, 1, 0)) << "no record at bar 1";
    EXPECT_FALSE(RetireMarqueMesurePortee(p, 2, 5)) << "no such mark";
    ASSERT_TRUE(RetireMarqueMesurePortee(p, 2, 0));
    ASSERT_EQ(Record(p, 2)->attributs, slot);
    const AttributsElement *a = &((const AttributsElement *)*(*p)->attributs)[slot];
    ASSERT_EQ(GetNbMarques(a->marques), 1);
    EXPECT_EQ(((const MarqueElement *)*a->marques)[0].genre, 41);

    ASSERT_TRUE(RetireMarqueMesurePortee(p, 2, 0));
    ASSERT_NE(Record(p, 2), nullptr);
    EXPECT_EQ(Record(p, 2)->attributs, (uint16_t)0xFFFF);
    EXPECT_EQ(AlloueAttributsElement(p), slot) << "the slot is free again";
    EXPECT_FALSE(RetireMarqueMesurePortee(p, 2, 0));
}

TEST(MarquesMesure, AMarkIsFoundAtItsAnchorOnShownStavesOnly)
{
    DocumentClicPartition f(4, 1);
    PorteeHdl p = f.Portee(0);
    PoseMarques(p, 2, {40});
    (*p)->visible = 1;
    const MesurePortee *r = Record(p, 2);
    const MarqueElement *m = &((const MarqueElement *)*((const AttributsElement *)*(*p)->attributs)[r->attributs]
                                    .marques)[0];
    int32_t x = 0, y = 0;
    PositionMarqueMesure(p, 2, m, &x, &y);
    LongRect rect;
    MarqueElement copie = *m;
    GetRectMarque(p, &copie, x, y, &rect, nullptr);
    const LongPoint dedans = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    int16_t j = -1, partie = -1;
    LongRect trouve;
    EXPECT_EQ(ChercheMarqueMesureAuPoint(nullptr, p, dedans, &j, &trouve, nullptr, &partie), 2);
    EXPECT_EQ(j, 0);
    EXPECT_EQ(trouve.left, rect.left);
    EXPECT_EQ(ChercheMarqueMesureAuPoint(nullptr, p, LongPoint{rect.right + 50, rect.bottom + 50}, &j, nullptr,
                                         nullptr, &partie),
              -1);
    (*p)->visible = 0;
    EXPECT_EQ(ChercheMarqueMesureAuPoint(nullptr, p, dedans, &j, nullptr, nullptr, &partie), -1);
}

TEST(MarquesMesure, EditingABarWithoutARecordGivesItOneWithHeaderStyleZero)
{
    DocumentClicPartition f(4, 1);
    PorteeHdl p = f.Portee(0);
    Tonalite re = {};
    InitTonalite(2, 1, &re);
    EcritMesurePortee(p, 1, &re, nullptr, kStyleTonalite, 0, kPasDAttributs);
    gOuvertures = 0;
    EXPECT_EQ(EditeMarquesMesurePortee(f.doc, p, TempsVersPositionX(f.partition, 2 * kMesure + 100)), 1);
    ASSERT_NE(Record(p, 2), nullptr);
    EXPECT_EQ(Record(p, 2)->styleEntete, 0u);
    EXPECT_EQ(Record(p, 2)->tonalite.alterations[3], re.alterations[3]) << "the key in force";
    ASSERT_EQ(gOuvertures, 1);
    EXPECT_TRUE(gVu.editeMesure);
    EXPECT_EQ(gVu.indexElement, -1);
    EXPECT_EQ(gVu.mesure.mesure, 2);
    EXPECT_EQ(gVu.indexMesure, ChercheMesurePortee(p, 2));
    EXPECT_EQ(gVu.onglet, 3);
    EXPECT_EQ(gVu.item, 0);
    EXPECT_FALSE(gEditeurMarques.occupe);
}

TEST(MarquesMesure, TheContextualMenuTurnsFlipsOrEditsTheMark)
{
    DocumentClicPartition f(4, 1);
    PorteeHdl p = f.Portee(0);
    PoseMarques(p, 2, {40, 41});
    const int16_t k = ChercheMesurePortee(p, 2);
    auto marque = [&]() -> MarqueElement & {
        const AttributsElement *a = &((const AttributsElement *)*(*p)->attributs)[Record(p, 2)->attributs];
        return ((MarqueElement *)*a->marques)[1];
    };
    const int16_t angles[][2] = {{3, 0}, {4, 90}, {5, 180}, {6, -90}};
    for (const auto &c : angles) {
        ChoixMenuMarqueMesure(f.doc, p, k, 1, c[0]);
        EXPECT_EQ(AngleMarque(&marque()), c[1]) << "item " << c[0];
    }
    const uint8_t cache = marque().coteHampe, creation = marque().creation, active = marque().active;
    ChoixMenuMarqueMesure(f.doc, p, k, 1, 8);
    ChoixMenuMarqueMesure(f.doc, p, k, 1, 9);
    ChoixMenuMarqueMesure(f.doc, p, k, 1, 10);
    EXPECT_EQ(marque().coteHampe, !cache);
    EXPECT_EQ(marque().creation, !creation);
    EXPECT_EQ(marque().active, !active);

    gOuvertures = 0;
    ChoixMenuMarqueMesure(f.doc, p, k, 1, 2);
    ASSERT_EQ(gOuvertures, 1);
    EXPECT_EQ(gVu.onglet, 3);
    EXPECT_EQ(gVu.item, 1) << "the mark is preselected";
    EXPECT_EQ(gVu.indexMesure, k);
}
