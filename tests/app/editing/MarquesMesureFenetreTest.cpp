// Bar marks under the mouse: the hit test finds a mark at its anchor,
// editing a bar without a record of its own gives it one before the editor
// opens, and the contextual menu turns, flips or edits a mark.
#include "MarquesMesureFenetre.h"

#include "AttributsElement.h"
#include "BreEditeurElement.h"
#include "ClicPartitionTestSupport.h"
#include "MarquesMesure.h"
#include "MesuresPortee.h"
#include "PreviewMarques.h"
#include "SMARQUES.h"
#include "MarquesMesureTestSupport.h"

#include <gtest/gtest.h>

namespace {

using marques_mesure_support::PoseMarques;
using marques_mesure_support::Record;

// One bar of four quarters, 4 * 40320. Bars count from 0, so 2 * kMesure + 100 lies just inside
// the third bar, the one the records call 2.
const int32_t kMesure = 161280;

// What the editor saw when it was opened.
EtatEditeurMarques gVu;
int gOuvertures = 0;

} // namespace

// Takes the place of the modal dialog: it returns 0 at once, so no window waits for input. The
// editor's state is copied here because the tests read it after the command has returned, when the
// busy flag is already expected to be down.
int32_t ExecuteDialogueMarques(int16_t *)
{
    gOuvertures++;
    gVu = gEditeurMarques;
    return 0;
}

TEST(MarquesMesureFenetre, AMarkIsFoundAtItsAnchorOnShownStavesOnly)
{
    DocumentClicPartition f(4, 1);
    PorteeHdl p = f.Portee(0);
    PoseMarques(p, 2, {40});
    (*p)->visible = 1;
    // A mark is reached in two steps: the bar's record holds an index into the staff's attributes,
    // and that entry holds the handle of the marks. These are raw pointers into handle blocks,
    // valid only while nothing resizes them.
    const MesurePortee *r = Record(p, 2);
    const MarqueElement *m = &((const MarqueElement *)*((const AttributsElement *)*(*p)->attributs)[r->attributs]
                                    .marques)[0];
    // The expected rectangle comes from the same two steps as drawing a mark, anchor first and
    // then the box around it, so the test holds no pixel values of its own.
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
    // The same point that hit before must now miss, so only the staff's visibility can account for
    // the -1.
    EXPECT_EQ(ChercheMarqueMesureAuPoint(nullptr, p, dedans, &j, nullptr, nullptr, &partie), -1);
}

TEST(MarquesMesureFenetre, EditingABarWithoutARecordGivesItOneWithHeaderStyleZero)
{
    DocumentClicPartition f(4, 1);
    PorteeHdl p = f.Portee(0);
    Tonalite re = {};
    InitTonalite(2, 1, &re);
    // The key is written at bar 1 only. Bar 2 therefore has no record and inherits this key, which
    // the new record must carry over instead of falling back to a default.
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
    // The index is looked up after the command, since the record it names did not exist before.
    EXPECT_EQ(gVu.indexMesure, ChercheMesurePortee(p, 2));
    EXPECT_EQ(gVu.onglet, 3);
    EXPECT_EQ(gVu.item, 0);
    EXPECT_FALSE(gEditeurMarques.occupe);
}

TEST(MarquesMesureFenetre, TheContextualMenuTurnsFlipsOrEditsTheMark)
{
    DocumentClicPartition f(4, 1);
    PorteeHdl p = f.Portee(0);
    PoseMarques(p, 2, {40, 41});
    const int16_t k = ChercheMesurePortee(p, 2);
    // Goes through the handles again at each call, so no pointer is kept across a menu command
    // that could replace the record or its marks. It returns the second of the two marks, so a
    // command that ignored its mark index would be noticed.
    auto marque = [&]() -> MarqueElement & {
        const AttributsElement *a = &((const AttributsElement *)*(*p)->attributs)[Record(p, 2)->attributs];
        return ((MarqueElement *)*a->marques)[1];
    };
    // Pairs of menu item and resulting angle. They run on the same mark without a reset, which
    // shows that an item sets the angle and does not add to it: 90 followed by item 5 gives 180,
    // not 270.
    const int16_t angles[][2] = {{3, 0}, {4, 90}, {5, 180}, {6, -90}};
    for (const auto &c : angles) {
        ChoixMenuMarqueMesure(f.doc, p, k, 1, c[0]);
        EXPECT_EQ(AngleMarque(&marque()), c[1]) << "item " << c[0];
    }
    // The flags are read before the three commands and compared after all of them. The test thus
    // shows that items 8, 9 and 10 together flip the three flags once each, not which item flips
    // which.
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
