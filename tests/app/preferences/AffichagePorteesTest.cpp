// The display resets: a preview's note display mode set on every staff and
// put back, the first value kept when it is set twice; the zoom a document
// goes back to; and the silent opening switch clearing every warning.
#include "Preferences.h"

#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "ModeleTestSupport.h"
#include "Portees.h"

#include <gtest/gtest.h>

#include <vector>

namespace affichage_portees_test {

namespace {

// Sets and undoes display settings on documents built in memory, each freed at the end of its
// test. Modes collects the note display mode of the staves in order, so a whole score is compared
// at once after a set or a restore. The last test works on the global Prefs instead, and calls
// InitPreferences before and after so that its values do not stay behind.
std::vector<int32_t> Modes(PartitionHdl p)
{
    std::vector<int32_t> v;
    for (int16_t k = 0; k < (*p)->nbPortees; k++)
        v.push_back((*(*p)->portees[k])->modeAffichageNotes);
    return v;
}

} // namespace

TEST(AffichagePortees, ARestoreAfterTwoSetsGivesTheFirstSetsValue)
{
    SDoc *doc = AlloueDocument();
    ASSERT_NE(doc, nullptr);
    PartitionHdl p = PartitionDocumentQuatreQuatre(doc, 1, 2);
    doc->partitionCourante = p;
    (*(*p)->portees[0])->modeAffichageNotes = 3;
    (*(*p)->portees[1])->modeAffichageNotes = 1;
    // The two staves start with different modes, 3 and 1, so a restore that gave both the same
    // value would fail.
    FixeOptionAffichagePortees(p, 0);
    EXPECT_EQ(Modes(p), (std::vector<int32_t>{0, 0}));
    RestaureOptionAffichagePortees(p);
    EXPECT_EQ(Modes(p), (std::vector<int32_t>{3, 1}));

    // The staves hold 3 and 1 again here. After 0 and then 2 are set, one restore gives 0 and 0:
    // it undoes the latest set, and 3 and 1 do not come back.
    FixeOptionAffichagePortees(p, 0);
    FixeOptionAffichagePortees(p, 2);
    EXPECT_EQ(Modes(p), (std::vector<int32_t>{2, 2}));
    RestaureOptionAffichagePortees(p);
    EXPECT_EQ(Modes(p), (std::vector<int32_t>{0, 0})) << "the first call's value, not the one before it";

    // A null score is accepted by both calls; the test only needs them to return.
    FixeOptionAffichagePortees(nullptr, 1);
    RestaureOptionAffichagePortees(nullptr);
    LibereDocumentNatif(doc);
}

TEST(AffichagePortees, AScoreWithoutStavesIsLeftAlone)
{
    SDoc *doc = AlloueDocument();
    ASSERT_NE(doc, nullptr);
    PartitionHdl p = PartitionDocumentQuatreQuatre(doc, 1, 0);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ((*p)->nbPortees, 0);
    FixeOptionAffichagePortees(p, 2);
    RestaureOptionAffichagePortees(p);
    EXPECT_EQ((*p)->nbPortees, 0);
    LibereDocumentNatif(doc);
}

TEST(AffichagePortees, TheZoomGoesBackToTheKeptOneOnlyWhenOneWasKept)
{
    SDoc *doc = AlloueDocument();
    ASSERT_NE(doc, nullptr);
    doc->zoomFenetre = 1.0f;
    // A kept zoom of 0 means none was kept, so the window's zoom must stay at 1.0 and not become
    // 0.
    doc->zoomSauve = 0.0f;
    RestaureZoomDocument(doc);
    EXPECT_FLOAT_EQ(doc->zoomFenetre, 1.0f) << "nothing kept";
    doc->zoomSauve = 1.5f;
    RestaureZoomDocument(doc);
    EXPECT_FLOAT_EQ(doc->zoomFenetre, 1.5f);
    RestaureZoomDocument(nullptr);
    LibereDocumentNatif(doc);
}

TEST(AffichagePortees, TheSilentSwitchClearsTheSixWarnings)
{
    InitPreferences();
    // All six are turned on first, so a 0 read afterwards comes from the call and not from a
    // default.
    Prefs.AfficheSonsInconnus = 1;
    Prefs.previentPapierChange = 1;
    Prefs.previentFonteInconnue = 1;
    Prefs.previentFonteSubstitues = 1;
    Prefs.previentModulesExternesInconnus = 1;
    Prefs.AfficheErreursAbc = 1;
    DesactiveAvertissements();
    EXPECT_EQ(Prefs.AfficheSonsInconnus, 0);
    EXPECT_EQ(Prefs.previentPapierChange, 0);
    EXPECT_EQ(Prefs.previentFonteInconnue, 0);
    EXPECT_EQ(Prefs.previentFonteSubstitues, 0);
    EXPECT_EQ(Prefs.previentModulesExternesInconnus, 0);
    EXPECT_EQ(Prefs.AfficheErreursAbc, 0);
    InitPreferences();
}

}  // namespace affichage_portees_test
