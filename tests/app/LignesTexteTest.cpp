// Staff text lines: which line counts as present, active or shown, line 2
// settings copied between staves, its pop-up items, and the syllable index
// of a time on line 2.
#include "LignesTexte.h"

#include "BREPOBJ.h"
#include "BreDiagramme.h"
#include "LignesTexteProvisoire.h"
#include "Memory.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "MenuItems.h"
#include "Menus.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "TextesPortee.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// A chord list of three entries whose middle chord is unknown, and a
// conversion that records its mode.
static int16_t sModeConversion = -1;
// These definitions sit outside the unnamed namespace, so they have external linkage and the line
// text code can link against them. The staff argument is ignored: both staves of a test see the
// same three entries.
int32_t GetNbEntreesListeAccords(PorteeHdl) { return 3; }
// A false return leaves `*id` untouched. Entries 0 and 2 give 11 and 13, so a skipped entry 1
// shows as a gap in the resulting ids.
Boolean GetIdDiagrammeEntreeAccords(PorteeHdl, int32_t k, uint32_t *id)
{
    if (k == 1)
        return false;
    *id = (uint32_t)(11 + k);
    return true;
}
// Only records the mode and leaves the staff unchanged; the initial -1 tells "not called" from
// mode 1.
void ConvertitListeAccordsPortee(PorteeHdl, int16_t mode) { sModeConversion = mode; }

namespace {

class LignesTexte_ : public ::testing::Test {
  protected:
    void SetUp() override
    {
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 2, 2);
        a = (*partition)->portees[0];
        b = (*partition)->portees[1];
    }
    void TearDown() override { LibereDocumentNatif(doc); }
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    PorteeHdl a = nullptr, b = nullptr;
};

// A missing item reads as disabled, so a caller that must tell the two apart checks the item count
// first.
Boolean ItemActif(MenuHandle menu, int16_t i)
{
    MenuItemRec *r = telo_localise_item_menu(menu, i);
    return r && r->enabled;
}

} // namespace

TEST_F(LignesTexte_, PresentActiveAndShownLines)
{
    EXPECT_EQ(GetBlocAffichageOptionnel(a, 1), nullptr);
    EXPECT_EQ(GetBlocAffichageOptionnel(a, 3), nullptr);
    (*a)->ligneParolesPresente = 1;
    (*a)->ligneTexte2Presente = 1;
    EXPECT_EQ(GetBlocAffichageOptionnel(a, 1), &(*a)->ligneTexte1);
    EXPECT_EQ(GetBlocAffichageOptionnel(a, 2), &(*a)->ligneTexte2);
    EXPECT_EQ(GetBlocAffichageOptionnel(a, 3), nullptr);

    (*a)->ligneTexte1.drapeau = 1;
    (*a)->ligneTexte2.drapeau = 1;
    (*a)->nomsAccordsGeneres = 1;
    EXPECT_TRUE(IsLigneTexteAffichee(a, 1));
    EXPECT_FALSE(IsLigneTexteAffichee(a, 2)) << "written from the chords";
    EXPECT_TRUE(IsLigneTexteActive(a, 2));
    EXPECT_FALSE(IsLigneTexteActive(a, 3));
    (*a)->ligneTexte2.drapeau = 0;
    EXPECT_FALSE(IsLigneTexteActive(a, 2)) << "not enabled";
}

TEST_F(LignesTexte_, CopyingFromAStaffWithoutLineTwoRemovesItFromTheTarget)
{
    (*b)->ligneTexte2Presente = 1;
    (*a)->ligneTexte2.valeur16 = 7;
    SetJeuLigneTexte2(a, true);
    CopieReglagesLigneTexte2(a, b);
    EXPECT_EQ((*b)->ligneTexte2Presente, 0);
    EXPECT_EQ((*b)->ligneTexte2.valeur16, 7);
    EXPECT_TRUE(GetJeuLigneTexte2(b));

    (*a)->ligneTexte2Presente = 1;
    (*b)->compte = 0;
    CopieReglagesLigneTexte2(a, b);
    EXPECT_EQ((*b)->ligneTexte2Presente, 1);
    EXPECT_EQ((*b)->compte, 1) << "measured once present";
}

TEST_F(LignesTexte_, MenuItemsFollowLineTwoAndItsPlayFlag)
{
    // Item 1 works without the line, items 2 to 6 need it, and item 7 also needs the play flag.
    // Each row holds eight values, so a further menu item needs a further value in every row.
    const struct {
        uint8_t present;
        bool joue;
        std::vector<bool> actifs; // items 1 to 8
    } kCas[] = {{0, false, {true, false, false, false, false, false, false, false}},
                {1, false, {true, true, true, true, true, true, false, false}},
                {1, true, {true, true, true, true, true, true, true, false}}};
    for (const auto &c : kCas) {
        (*a)->ligneTexte2Presente = c.present;
        SetJeuLigneTexte2(a, c.joue);
        MenuHandle menu = NewMenu(301, "");
        AjouteMenuLigneTexte2(a, menu);
        ASSERT_EQ(CountMItems(menu), kNbItemsMenuLigneTexte2);
        for (int16_t i = 1; i <= kNbItemsMenuLigneTexte2; i++)
            EXPECT_EQ(ItemActif(menu, i), c.actifs[(size_t)i - 1]) << (int)c.present << c.joue << " item " << i;
        DisposeMenu(menu);
    }
    // Item 11 lies past the eight items of this menu, so the choice is refused and the number is
    // reduced for the caller: 11 - 8 = 3.
    int16_t item = 11;
    EXPECT_FALSE(ChoixMenuLigneTexte2(a, &item));
    EXPECT_EQ(item, 3) << "the caller's own items follow";
}

TEST_F(LignesTexte_, SyllableIndexCountsLineTwoPositionsBeforeATime)
{
    // A 4/4 bar lasts 161280, so the notes start at 0, 80640, 161280, 201600 and 241920 from the
    // beginning of the score.
    AjouteElements(a, {{60, 80640, 0}, {62, 80640, 0}, {64, 40320, 0}, {65, 40320, 0}, {67, 80640, 0}});
    EXPECT_EQ(GetIndexSyllabeLigne2AuTemps(a, 200000), 0) << "no line 2";
    (*a)->ligneTexte2Presente = 1;
    // Positions: bar 0 at 0 and 80640, bar 1 at 0, 40320 and 80640 in the
    // bar. A time counts the positions before it, plus those of its bar up
    // to the first one after it.
    const struct {
        // A position exactly at the time is counted, so 80640 gives 2. For 230000, bar 0 gives 2
        // and the time lies 68720 into bar 1, past the positions at 0 and 40320: 4 in all.
        uint32_t temps;
        int32_t index;
    } kCas[] = {{0, 1}, {100, 1}, {80640, 2}, {80641, 2}, {161280, 3}, {161281, 3}, {230000, 4}, {300000, 5}};
    for (const auto &c : kCas)
        EXPECT_EQ(GetIndexSyllabeLigne2AuTemps(a, c.temps), c.index) << c.temps;
}

TEST_F(LignesTexte_, DiagramListHoldsKnownChordsWhenShownThenTheStaffsDiagrams)
{
    Handle h = NewHandleMemClear(2 * sizeof(DiagrammeAccord), TELO_FOURCC('T', '1', '6', '7'));
    ((DiagrammeAccord *)*h)[0].id = 21;
    ((DiagrammeAccord *)*h)[1].id = 22;
    (*a)->diagrammes = h;
    (*a)->nbDiagrammes = 2;
    // The list is a handle of packed 32-bit ids, so its byte size divided by 4 is the count. The
    // caller owns it and disposes of it after copying the ids.
    auto Ids = [&]() {
        Handle l = ListeDiagrammesPortee(a);
        EXPECT_NE(l, nullptr);
        std::vector<uint32_t> v((size_t)GetHandleSize(l) / sizeof(uint32_t));
        if (!v.empty())
            memcpy(v.data(), *l, v.size() * sizeof(uint32_t));
        DisposeHandleMem(l);
        return v;
    };
    (*a)->diagrammes1 = 0;
    EXPECT_EQ(Ids(), (std::vector<uint32_t>{21, 22}));
    (*a)->diagrammes1 = 1;
    // Chord list ids come first, without the unknown entry, followed by the staff's own 21 and 22.
    EXPECT_EQ(Ids(), (std::vector<uint32_t>{11, 13, 21, 22}));
    // A staff with nothing to list still gets a handle, of size 0, which the caller must dispose
    // of as well.
    Handle vide = ListeDiagrammesPortee(b);
    ASSERT_NE(vide, nullptr);
    EXPECT_EQ(GetHandleSize(vide), 0);
    DisposeHandleMem(vide);
}

TEST_F(LignesTexte_, ConvertingTheChordLineTurnsItsPlayingOff)
{
    (*a)->ligneTexte2Presente = 1;
    // Item 7 is enabled only while the line is present and playing, so both are set before it is
    // chosen.
    SetJeuLigneTexte2(a, true);
    int16_t item = 7;
    EXPECT_TRUE(ChoixMenuLigneTexte2(a, &item));
    EXPECT_EQ(sModeConversion, 1);
    // The conversion stub doesn't touch the staff, so the flag was cleared by the menu choice
    // itself.
    EXPECT_FALSE(GetJeuLigneTexte2(a));
}
