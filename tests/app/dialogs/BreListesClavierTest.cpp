// Lists under the keyboard (type-ahead, arrows, command-A) and the wheel
// over a dialog: a list scrolls, numeric fields step by a tenth of their
// value, a check box already in the wheel's direction is left alone.
#include "BreListesClavier.h"

#include "BreDialogue.h"
#include "BreItems.h"
#include "BreListes.h"
#include "ChildProcess.h"

#include "Collections.h"
#include "CompatAccessors.h"
#include "DialogTestSupport.h"
#include "Dialogs.h"
#include "Events.h"
#include "MainWindowTestSupport.h"
#include "MouseKeys.h"
#include "QuickDraw.h"
#include "Resources.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace bre_listes_clavier_test {

namespace {

// A row's index in the list is its index here, because SetUp appends in this order and Choisie
// reads the text back by row number. The mixed case and shared beginnings ("sax"/"Steel"/"stick",
// "1 up"/"12 bar"/"123") are what the type-ahead test depends on, so reordering changes its
// results.
const char *const kLignes[] = {"Alto", "sax", "Steel", "stick", "Tuba", "1 up", "12 bar", "123", "Viola", "Violin",
                               "Zither", "Zurna", "Banjo", "Bass", "Cello", "Drums"};
// Item numbers count from 1 in the order of the item list built in SetUp; the OK button is item 1.
enum { kItemListe = 2, kItemChamp = 3, kItemCase = 4, kItemLibre = 5 };

// Each test gets a fresh dialog 710 whose list already holds the sixteen rows of kLignes, with
// nothing selected.
class ListesClavier : public ::testing::Test {
protected:
    // Members are destroyed after TearDown has run, so the display is still there while the list
    // and dialog are disposed.
    XvfbDisplay x;
    DialogPtr dialogue = nullptr;
    ListHandle liste = nullptr;

    // A failed assertion here skips the test body but not TearDown, which is why both handles
    // start out null.
    void SetUp() override
    {
        ASSERT_TRUE(x.Start(800, 600));
        OpenFocusedMainWindow();
        InitDialogs(nullptr);
        dialogtest::RegisterDefinitions({23, 17, 18, 62});
        using namespace dialogtest;
        // TMPDIR must be set, since a std::string cannot be built from a null pointer.
        const std::string path = std::string(getenv("TMPDIR")) + "/clavier.rsr";
        CreateResFile(path.c_str());
        int16_t ref = OpenResFile(path.c_str());
        ASSERT_GT(ref, 0);
        // AddResource writes to the current resource file, so the new file has to be selected
        // first.
        UseResFile(ref);
        // The bytes follow the DLOG layout: bounds as top, left, bottom, right, the window
        // definition, flags and reference value, the item list number, then a title preceded by
        // its length.
        std::vector<uint8_t> dlog;
        for (int v : {40, 40, 300, 440, 5})
            Put16(dlog, v);
        dlog.insert(dlog.end(), {1, 0, 0, 0, 0, 0, 0, 0});
        Put16(dlog, 710);
        dlog.push_back(1);
        dlog.push_back('K');
        AddResource(ToHandle(dlog), TELO_FOURCC('D', 'L', 'O', 'G'), 710, "");
        // Rectangles are top, left, bottom, right. Type 4 is a button, 5 a check box, 16 an
        // editable field and 0 a user item; the wheel tests aim at points inside these rectangles.
        std::vector<DitlItem> items = {{{230, 300, 250, 380}, 4, "OK"},
                                       {{20, 20, 100, 220}, 0, ""},
                                       {{20, 260, 36, 340}, 16, "50"},
                                       {{60, 260, 76, 380}, 5, "On"},
                                       {{100, 260, 140, 380}, 0, ""}};
        AddResource(MakeDITL(items), TELO_FOURCC('D', 'I', 'T', 'L'), 710, "");
        UpdateResFile(ref);
        dialogue = GetNewDialog(710, nullptr, (WindowPtr)-1);
        ASSERT_NE(dialogue, nullptr);
        liste = CreeListeItem(dialogue, kItemListe, nullptr, nullptr, nullptr, nullptr, 0);
        ASSERT_NE(liste, nullptr);
        for (const char *l : kLignes)
            AjouteCelluleFin(liste, l);
    }
    void TearDown() override
    {
        // The list goes before the dialog it was created on.
        DisposeListe(&liste);
        if (dialogue)
            DisposeDialog(dialogue);
    }
    // Sends one key straight to the list's handler and returns whether the list consumed it. No
    // event queue is involved, so the pauses between keys are real sleeps in the tests.
    bool Touche(char c, uint16_t modifiers = 0)
    {
        EventRecord e = {};
        e.what = keyDown;
        // The cast keeps a character above 127 from being sign-extended into the upper bytes of
        // the message.
        e.message = (uint8_t)c;
        e.modifiers = modifiers;
        return TraiteToucheListe(liste, &e);
    }
    std::string Choisie()
    {
        // This is the first selected row, or a negative number when there is none.
        const int16_t l = GetLigneSelectionnee(liste);
        return l < 0 ? std::string("(none)") : std::string(kLignes[l]);
    }
    // The wheel turned by delta over a local point of the dialog.
    OSStatus Molette(Point local, int32_t delta)
    {
        // LocalToGlobal converts from the current port, so the dialog's port is made current for
        // the conversion and the caller's port put back.
        GrafPtr avant;
        GetPort(&avant);
        _SetPort(CarboniseGetDialogPort(dialogue));
        LocalToGlobal(&local);
        _SetPort(avant);
        // The collection stands in for a wheel event's parameters: the mouse location in global
        // coordinates and the signed turn.
        Collection p = NewCollection();
        SetEventParameter(p, TELO_FOURCC('m', 'l', 'o', 'c'), TELO_FOURCC('q', 'd', 'p', 't'), sizeof local, &local);
        SetEventParameter(p, TELO_FOURCC('m', 'w', 'd', 'l'), TELO_FOURCC('l', 'o', 'n', 'g'), sizeof delta, &delta);
        const OSStatus r = TraiteMoletteDialogue(nullptr, p, dialogue);
        DisposeCollection(p);
        return r;
    }
};

} // namespace

TEST_F(ListesClavier, TypedLettersRunTogetherUntilAPause)
{
    // Had the "t" begun a search of its own, the result would be "Tuba", the first row starting
    // with t.
    EXPECT_TRUE(Touche('s'));
    EXPECT_TRUE(Touche('t'));
    EXPECT_EQ(Choisie(), "Steel") << "\"st\" in any case, not \"sax\"";
    usleep(500 * 1000); // more than 20 ticks
    EXPECT_TRUE(Touche('t'));
    EXPECT_EQ(Choisie(), "Tuba");
    usleep(500 * 1000);
    EXPECT_TRUE(Touche('1'));
    EXPECT_TRUE(Touche('2'));
    EXPECT_EQ(Choisie(), "12 bar");
    EXPECT_TRUE(Touche('3'));
    EXPECT_EQ(Choisie(), "123");
    // Seven characters fill the buffer; the eighth starts a new search.
    usleep(500 * 1000);
    for (char c : std::string("violinx"))
        Touche(c);
    // Still joined to "violinx", the z would match no row; finding "Zither" shows that the buffer
    // was restarted without any pause.
    EXPECT_TRUE(Touche('z'));
    EXPECT_EQ(Choisie(), "Zither");
    usleep(500 * 1000);
    EXPECT_FALSE(Touche('q')) << "no row starts with q";
    EXPECT_EQ(Choisie(), "Zither");
}

TEST_F(ListesClavier, ArrowsMoveTheSelectionWithinTheRows)
{
    // Character 31 is the down arrow and 30 the up arrow.
    EXPECT_TRUE(Touche(31));
    EXPECT_EQ(Choisie(), "Alto") << "down with nothing selected takes the first row";
    EXPECT_TRUE(Touche(30));
    EXPECT_EQ(Choisie(), "Alto") << "nothing above the first row";
    // Fifteen presses reach the last row from the first; the extra ones must neither wrap round
    // nor clear the selection.
    for (int i = 0; i < 20; i++)
        Touche(31);
    EXPECT_EQ(Choisie(), "Drums");
    EXPECT_EQ(NbLignesSelectionnees(liste), 1);
    EXPECT_FALSE(Touche(9)) << "a tab is not the list's";
}

TEST_F(ListesClavier, CommandASelectsAllOnlyInListsThatAllowIt)
{
    (*liste)->selFlags = 0;
    // The key is consumed even though this list refuses to select everything.
    EXPECT_TRUE(Touche('a', cmdKey));
    EXPECT_LE(NbLignesSelectionnees(liste), 1);
    EXPECT_TRUE(Touche('q', cmdKey)) << "every command key is consumed";
    (*liste)->selFlags = 0x44;
    EXPECT_TRUE(Touche('A', cmdKey));
    EXPECT_EQ(NbLignesSelectionnees(liste), (int16_t)(sizeof kLignes / sizeof kLignes[0]));
}

TEST(MoletteNombres, ATenthOfTheValueOrTheDeltaItself)
{
    // The functions return the step, not the new value. A tenth of 50 is 5; a tenth of 5 is 0 in
    // integers, so the delta 1 is used instead; -30 with delta 2 gives -3 * 2 = -6, so a negative
    // value moves away from zero.
    EXPECT_EQ(50 + PasMoletteNombre(50, 1), 55);
    EXPECT_EQ(5 + PasMoletteNombre(5, 1), 6);
    EXPECT_EQ(-30 + PasMoletteNombre(-30, 2), -36);
    EXPECT_FLOAT_EQ(2.5f + PasMoletteDecimal(2.5f, -1), 2.25f);
}

TEST_F(ListesClavier, TheWheelStepsWhatLiesUnderIt)
{
    // The list scrolls by -delta rows.
    const int16_t haut = (*liste)->visible.top;
    // Points are written vertical first. The list item is 80 pixels high, too short for sixteen
    // rows, so there is room to scroll by two.
    EXPECT_EQ(Molette(Point{40, 60}, -2), noErr);
    EXPECT_EQ((*liste)->visible.top, haut + 2);
    ActiveMoletteListe(liste, false);
    Molette(Point{40, 60}, -2);
    EXPECT_EQ((*liste)->visible.top, haut + 2) << "a list with the wheel turned off does not scroll";

    const Point champ = {28, 300};
    struct Cas {
        const char *avant;
        int32_t delta;
        const char *apres;
    } cas[] = {{"50", 1, "55"}, {"5", 1, "6"}, {"50", -1, "45"}};
    for (const Cas &c : cas) {
        SetTexteItem(dialogue, kItemChamp, c.avant);
        EXPECT_EQ(Molette(champ, c.delta), noErr);
        char t[256];
        GetTexteItem(dialogue, kItemChamp, t);
        EXPECT_STREQ(t, c.apres) << c.avant << " " << c.delta;
    }
    // The last wheel turn of the loop was -1 over the field, and it is recorded as a forced
    // choice: the item and the direction.
    int16_t sens = 0;
    EXPECT_EQ(GetChoixDialogueForce(&sens), kItemChamp);
    EXPECT_EQ(sens, -1);
    // A decimal point selects the fractional step: 2.5 - 0.25 = 2.25, with a tolerance for the
    // trip through text.
    SetTexteItem(dialogue, kItemChamp, "2.5");
    EXPECT_EQ(Molette(champ, -1), noErr);
    EXPECT_NEAR(GetFloatItem(dialogue, kItemChamp), 2.25f, 1e-4);
    SetTexteItem(dialogue, kItemChamp, "abc");
    EXPECT_NE(Molette(champ, 1), noErr) << "a field of words is not a number";

    const Point caseACocher = {68, 300};
    // The box starts on, so an upward turn has nothing to change and is refused, while a downward
    // one is accepted.
    SetValeurItem(dialogue, kItemCase, 1);
    EXPECT_NE(Molette(caseACocher, 1), noErr) << "already on";
    EXPECT_EQ(Molette(caseACocher, -1), noErr);
    EXPECT_EQ(Molette(Point{120, 300}, 1), noErr) << "a user item takes the wheel as a choice";
    EXPECT_EQ(GetChoixDialogueForce(&sens), kItemLibre);
    EXPECT_NE(Molette(Point{28, 300}, 0), noErr) << "no turn, nothing done";
}

// Row drags with the real pointer: the button pressed on a row, moved and
// released by xdotool while the drag runs.
struct GlisseListe : ListesClavier {
    // The centre of a row, in the dialog's coordinates.
    Point CentreLigne(int16_t ligne)
    {
        Rect r;
        // Cells, like points, put the row before the column.
        LRect(&r, Cell{ligne, 0}, liste);
        return Point{(int16_t)((r.top + r.bottom) / 2), (int16_t)((r.left + r.right) / 2)};
    }
    std::string EnX(Point local)
    {
        GrafPtr avant;
        GetPort(&avant);
        _SetPort(CarboniseGetDialogPort(dialogue));
        LocalToGlobal(&local);
        _SetPort(avant);
        // Horizontal comes first here, the order xdotool expects.
        return std::to_string(local.h) + " " + std::to_string(local.v);
    }
    // Presses on `depart`, then drops on `arrivee` while SuitClicListe runs.
    Boolean Glisse(Point depart, Point arrivee, int16_t *source, int16_t *destination, Boolean *avant)
    {
        const std::string fenetre = std::to_string(MainWindowId());
        std::string a = EnX(depart), b = EnX(arrivee);
        const std::string ah = a.substr(0, a.find(' ')), av = a.substr(a.find(' ') + 1);
        const std::string bh = b.substr(0, b.find(' ')), bv = b.substr(b.find(' ') + 1);
        // A release left by the last drag would end this one at once.
        FlushEvents(mDownMask | mUpMask, 0);
        EXPECT_TRUE(RunXdotool({"mousemove", "--window", fenetre, ah, av, "mousedown", "1"}));
        // The drag follows a button that is held, so it must not start until the press has been
        // seen.
        EXPECT_TRUE(PumpUntil([] { return StillDown() != 0; })) << "the press arrived";
        // SuitClicListe does not return until the drag ends, so the moves and the release have to
        // come from a separate process.
        ChildProcess main;
        // The first move is only 3 pixels, then comes the real one; the pauses leave the tracking
        // loop time to see each position before the release.
        EXPECT_TRUE(main.Start("xdotool", {"xdotool", "sleep", "0.4", "mousemove", "--window", fenetre, ah,
                                           std::to_string(std::stoi(av) + 3), "sleep", "0.3", "mousemove",
                                           "--window", fenetre, bh, bv, "sleep", "0.5", "mouseup", "1"}));
        const Boolean r = SuitClicListe(liste, depart, source, destination, avant, "Steel", 0, nullptr, nullptr);
        // Waiting for the child keeps its gestures from overlapping the next drag.
        EXPECT_EQ(main.Wait(10000), 0);
        return r;
    }
};

TEST_F(GlisseListe, ARowDroppedOnAnotherOrAboveTheFirstGivesBothRows)
{
    int16_t source = -5, destination = -5;
    Boolean avant = true;
    EXPECT_TRUE(Glisse(CentreLigne(1), CentreLigne(3), &source, &destination, &avant));
    EXPECT_EQ(source, 1);
    EXPECT_EQ(destination, 3);
    EXPECT_FALSE(avant);

    const Rect vue = (*liste)->rView;
    // The drop is 6 pixels above the view, outside the rows but still accepted. It gives row 0
    // with `avant` true; the flag was false after the previous drag, so this call must have set
    // it.
    EXPECT_TRUE(Glisse(CentreLigne(2), Point{(int16_t)(vue.top - 6), (int16_t)(vue.left + 20)}, &source,
                       &destination, &avant));
    EXPECT_EQ(source, 2);
    EXPECT_EQ(destination, 0);
    EXPECT_TRUE(avant) << "above the first row";

    // The -5 is a marker no row can have: finding it in `source` afterwards shows that the refused
    // drags left it alone.
    source = destination = -5;
    EXPECT_FALSE(Glisse(CentreLigne(2), CentreLigne(2), &source, &destination, &avant)) << "back on itself";
    EXPECT_FALSE(Glisse(CentreLigne(2), Point{(int16_t)(vue.bottom + 60), (int16_t)(vue.left + 20)}, &source,
                        &destination, &avant))
        << "dropped outside the slop";
    EXPECT_EQ(source, -5);
    Point dehors = {(int16_t)(vue.bottom + 40), vue.left};
    EXPECT_FALSE(GlisseTexteCellule(dialogue, liste, &dehors, "x")) << "no cell under the point";
}

}  // namespace bre_listes_clavier_test
