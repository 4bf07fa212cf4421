// The application's dialog kit on the test's own X server:
// dialogs come from a resource file the fixture writes, events are posted
// into the toolbox queue, and each loop call is checked for the item it
// reports. Opening and closing are checked for what they narrow and put
// back: port, loop sleep, menus, palettes, the window's identification.
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreChampsEdition.h"
#include "BrePalettes.h"
#include "BreMenus.h"
#include "Accessors.h"
#include "BreStyles.h"
#include "CompatAccessors.h"
#include "ControlData.h"
#include "Controls.h"
#include "Dialogs.h"
#include "EventWait.h"
#include "Events.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "MainWindowTestSupport.h"
#include "MenuItems.h"
#include "Menus.h"
#include "BreProgression.h"
#include "BreLangue.h"
#include "TeloTypes.h"
#include "Resources.h"
#include "XvfbDisplay.h"
#include "PreferencesGenerales.h"
#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace dialogtest;

// Buttons and check boxes (23), edit texts (17), static texts (18), user
// items (62): a control answers part 1 anywhere in its bounds.
void RegisterPlainDefinitions() { RegisterDefinitions({23, 17, 18, 62}); }

void PutPString(std::vector<uint8_t> &b, const std::string &s)
{
    b.push_back((uint8_t)s.size());
    b.insert(b.end(), s.begin(), s.end());
}

struct Item {
    Rect r;
    uint8_t type;
    std::string text;
};

const uint8_t kButton = 4, kCheckBox = 5, kStatic = 8;

// A 'DLOG' (bounds, movable modal, visible, no close box, refCon 0, its
// 'DITL' id, title) and its 'DITL' (count - 1, then per item a placeholder
// long, the rectangle, the type and its text, padded to even).
void AddDialog(int16_t id, Rect bounds, const std::vector<Item> &items, const std::string &title = "Test")
{
    std::vector<uint8_t> d;
    for (int v : {bounds.top, bounds.left, bounds.bottom, bounds.right})
        Put16(d, v);
    Put16(d, 5);
    d.insert(d.end(), {1, 0, 0, 0, 0, 0, 0, 0});
    Put16(d, id);
    PutPString(d, title);
    AddResource(ToHandle(d), TELO_FOURCC('D', 'L', 'O', 'G'), id, "");

    std::vector<DitlItem> ditl;
    for (const Item &i : items)
        ditl.push_back({i.r, i.type, i.text});
    AddResource(MakeDITL(ditl), TELO_FOURCC('D', 'I', 'T', 'L'), id, "");
}

// Dialog ids of the fixture.
const int16_t kOkCancel = 5001, kCompact = 5002, kTutorial = 1094, kOther = 5003;
const Rect kOkCancelBounds = {100, 100, 300, 400}; // 300 x 200

EventRecord Key(uint8_t code, uint8_t ch, uint16_t modifiers = 0)
{
    EventRecord e = {};
    e.what = keyDown;
    e.message = (uint64_t)code << 8 | ch;
    e.modifiers = modifiers;
    return e;
}

class BreDialogueTest : public ::testing::Test {
protected:
    XvfbDisplay x;

    void SetUp() override
    {
        ASSERT_TRUE(x.Start(1024, 768));
        OpenFocusedMainWindow();
        InitDialogs(nullptr);
        RegisterPlainDefinitions();
        SysEvtMask = everyEvent;
        WriteResources();
        MakeMenus();
        FlushEvents(everyEvent, 0);
        SetValeurDialogueCourant(5);
    }

    void WriteResources()
    {
        const std::string path = std::string(getenv("TMPDIR")) + "/dialogues.rsr";
        CreateResFile(path.c_str());
        int16_t ref = OpenResFile(path.c_str());
        ASSERT_GT(ref, 0);
        UseResFile(ref);
        AddDialog(kOkCancel, kOkCancelBounds,
                  {{{160, 210, 180, 280}, kButton, "OK"},
                   {{160, 120, 180, 190}, kButton, "Cancel"},
                   {{20, 20, 40, 280}, kCheckBox, "Box"},
                   {{60, 20, 80, 280}, kStatic, "Text"}});
        // Rows: 2 at 20, 3 and 4 share the row at 50, 5 at 80, 6 alone at
        // 110, 7 at 140, the OK button 1 at 180.
        AddDialog(kCompact, {100, 100, 320, 400},
                  {{{180, 210, 200, 280}, kButton, "OK"},
                   {{20, 20, 40, 280}, kCheckBox, "A"},
                   {{50, 20, 70, 140}, kCheckBox, "B1"},
                   {{50, 150, 70, 280}, kCheckBox, "B2"},
                   {{80, 20, 100, 280}, kCheckBox, "C"},
                   {{110, 20, 130, 280}, kCheckBox, "D"},
                   {{140, 20, 160, 280}, kCheckBox, "E"}});
        AddDialog(kTutorial, kOkCancelBounds, {{{160, 210, 180, 280}, kButton, "OK"}});
        AddDialog(kOther, kOkCancelBounds,
                  {{{160, 210, 180, 280}, kButton, "OK"}, {{160, 120, 180, 190}, kButton, "Cancel"}});
        UpdateResFile(ref);
        CloseResFile(ref);
        ASSERT_GT(OpenResFile(path.c_str()), 0);
    }

    // Menus 1000 to 1012 with six items each; item 3 disabled everywhere
    // and menu 1007 disabled as a whole.
    void MakeMenus()
    {
        InitMenus();
        for (int16_t id = 1000; id <= 1012; id++) {
            MenuHandle m = NewMenu(id, "M");
            for (int i = 0; i < 6; i++)
                AppendMenuItemUTF(m, "item");
            DisableItem(m, 3);
            if (id == 1007)
                DisableItem(m, 0);
            _InsertMenu(m, 0);
        }
    }

    // Calls the loop until it reports something other than "nothing".
    int16_t NextItem(ContexteDialogue *c, Point *mouse = nullptr)
    {
        int16_t item = kItemAucun;
        for (int i = 0; i < 100 && item == kItemAucun; i++)
            BoucleDialogueModale(c, &item, mouse, nullptr);
        return item;
    }

    void Post(const EventRecord &e)
    {
        Point where = {0, 0};
        TeloPostPseudoEvent(e.what, e.message, e.modifiers, TickCount(), &where);
    }
};

} // namespace

// Keys and system events each give their answer on the loop call that
// takes them.
TEST_F(BreDialogueTest, KeysAndSystemEventsGiveTheirItems)
{
    ContexteDialogue c;
    ASSERT_NE(OuvreDialogue(kOkCancel, 0, false, false, true, &c), nullptr);
    SetDialogCancelItem(c.dialogue, 2);
    EventRecord resume = {}, suspend = {};
    resume.what = suspend.what = osEvt;
    resume.message = kOSResumeMessage;
    suspend.message = kOSSuspendMessage;
    struct Cas {
        const char *name;
        EventRecord e;
        int16_t item;
    } cases[] = {
        {"Command-P", Key(35, 'p', cmdKey), kItemImprime},
        {"Command-Z", Key(6, 'z', cmdKey), kItemAnnule},
        {"Command-shift-P", Key(35, 'P', cmdKey | shiftKey), kItemImprime},
        {"resume", resume, kItemReprise},
        {"suspend", suspend, kItemSuspension},
        {"Return", Key(36, 13), 1},
        {"Enter", Key(76, 3), 1},
        {"Escape", Key(53, 27), 2},
    };
    for (const Cas &k : cases) {
        FlushEvents(everyEvent, 0);
        Post(k.e);
        EXPECT_EQ(NextItem(&c), k.item) << k.name;
    }
    FermeDialogue(&c);
}

// A forced item comes back from the next call whatever event that call
// took, with the mouse on the item's corner its mode names; a dialog that
// takes high-level events leaves it pending.
TEST_F(BreDialogueTest, ForcedChoiceAnswersTheNextCall)
{
    ContexteDialogue c;
    ASSERT_NE(OuvreDialogue(kOkCancel, 0, false, false, true, &c), nullptr);
    Rect r3;
    CarboniseGetRectControlItem(c.dialogue, 3, &r3);

    SetChoixDialogueForce(3, 1);
    Post(Key(53, 27));
    int16_t item = 0;
    Point mouse = {0, 0};
    BoucleDialogueModale(&c, &item, &mouse, nullptr);
    EXPECT_EQ(item, 3);
    EXPECT_EQ(mouse.v, r3.bottom);
    EXPECT_EQ(mouse.h, r3.right);
    EXPECT_EQ(GetChoixDialogueForce(nullptr), 0) << "consumed once";

    SetChoixDialogueForce(3, 0);
    BoucleDialogueModale(&c, &item, &mouse, nullptr);
    EXPECT_EQ(item, 3);
    EXPECT_EQ(mouse.v, r3.top - 1);
    EXPECT_EQ(mouse.h, r3.left - 1);

    c.accepteHautNiveau = 1;
    SetChoixDialogueForce(4, 1);
    BoucleDialogueModale(&c, &item, nullptr, nullptr);
    EXPECT_NE(item, 4);
    int16_t mode = 0;
    EXPECT_EQ(GetChoixDialogueForce(&mode), 4) << "left for a dialog that takes it";
    EXPECT_EQ(mode, 1);
    SetChoixDialogueForce(0, 0);
    FermeDialogue(&c);
}

namespace {

std::vector<intptr_t> gTutorialCalls;
void TutorialProc(DialogPtr, intptr_t parameter) { gTutorialCalls.push_back(parameter); }

} // namespace

// With the tutorial hook set, dialog 1094 answers 1 whatever dialog the
// hook names; the named dialog gets its answer once; the dialog named for
// the procedure runs it once and goes on to its events.
TEST_F(BreDialogueTest, TutorialHookAnswersInPlaceOfTheUser)
{
    gTutorialCalls.clear();
    InstalleChoixForce(TutorialProc, kOther, 2, kOkCancel, 42);
    ContexteDialogue c;
    ASSERT_NE(OuvreDialogue(kTutorial, 0, false, false, true, &c), nullptr);
    int16_t item = 0;
    BoucleDialogueModale(&c, &item, nullptr, nullptr);
    EXPECT_EQ(item, 1);
    FermeDialogue(&c);

    ASSERT_NE(OuvreDialogue(kOther, 0, false, false, true, &c), nullptr);
    EXPECT_TRUE(FiltreItemForce(&c, &item));
    EXPECT_EQ(item, 2);
    EXPECT_FALSE(FiltreItemForce(&c, &item)) << "answered once";
    FermeDialogue(&c);

    ASSERT_NE(OuvreDialogue(kOkCancel, 0, false, false, true, &c), nullptr);
    FlushEvents(everyEvent, 0);
    Post(Key(36, 13));
    EXPECT_EQ(NextItem(&c), 1) << "the procedure ran and the loop went on";
    EXPECT_EQ(gTutorialCalls, (std::vector<intptr_t>{42}));
    Post(Key(36, 13));
    EXPECT_EQ(NextItem(&c), 1);
    EXPECT_EQ(gTutorialCalls.size(), 1u) << "the hook is spent";
    FermeDialogue(&c);
    InstalleChoixForce(nullptr, 0, 0, 0, 0);
}

// Mode 1 without a reference window centres the dialog across the screen.
TEST_F(BreDialogueTest, ModeOneCentresTheDialogOnTheScreen)
{
    ContexteDialogue c;
    ASSERT_NE(OuvreDialogOnFrontWindow(nullptr, kOkCancel, 1, false, false, true, &c), nullptr);
    Rect content = {};
    RgnHandle rgn = NewRgn();
    GetWindowRegion(c.dialogue, 33, rgn);
    GetRegionBounds(rgn, &content);
    DisposeRgn(rgn);
    // The screens' bounds are those of the display's root window; the
    // fixed case of a 1024-wide screen is in the placement table below.
    const Rect s = *TeloGetScreensBound();
    EXPECT_EQ(content.left, (s.left + s.right) / 2 - 300 / 2);
    EXPECT_EQ(content.right - content.left, 300);
    EXPECT_EQ(c.dialogue->windowClass, (uint32_t)kModalWindowClass);
    FermeDialogue(&c);
}

// The placement rules, with their clamps, on a 1024 x 768 screen whose
// area starts under a 22-pixel menu bar; the dialogs' title bars are 18
// pixels high.
TEST(BreDialoguePlacement, ModesAndClamps)
{
    const Rect s = {0, 0, 768, 1024}, a = {22, 0, 768, 1024}, w = {100, 200, 500, 800}, right = {100, 600, 500, 1000};
    // A score window 160 pixels high just under the menu bar.
    const Rect court = {60, 200, 220, 800};
    struct Cas {
        int16_t mode, width, height;
        const Rect *window;
        int16_t left, top;
    } cases[] = {
        {1, 300, 200, &w, 362, 22 + (768 - 22 - 22 - 200) / 2},
        {1, 300, 200, nullptr, 362, 22 + (768 - 22 - 22 - 200) / 2}, // no window: mode 1 whatever asked
        {3, 300, 200, nullptr, 362, 22 + (768 - 22 - 22 - 200) / 2},
        {2, 300, 200, &w, 350, 100 + (400 - 200) / 2 + 20},
        {3, 300, 200, &w, 350, 100 + 2 * 20},
        {2, 300, 1000, &w, 350, 768 - 1000}, // taller than the screen: above its top
        {2, 700, 200, &right, 1024 - 700, 220}, // pushed back from the right edge
        // Centred on the short window it would rise under the menu bar:
        // its title bar starts below it instead.
        {2, 520, 460, &court, 240, 22 + 18},
        {3, 300, 200, &court, 350, 100},
        {4, 300, 200, &w, 0, 22 + 18}, // the top-left corner, title bar shown
    };
    for (const Cas &k : cases) {
        int16_t left = -1, top = -1;
        CalculePositionDialogue(k.mode, k.window, &a, &s, k.width, k.height, 22, 20, 18, &left, &top);
        EXPECT_EQ(left, k.left) << "mode " << k.mode << " " << k.width << "x" << k.height;
        EXPECT_EQ(top, k.top) << "mode " << k.mode << " " << k.width << "x" << k.height;
    }
}

// The loop sleep nests with the dialogs; the window carries its context.
TEST_F(BreDialogueTest, LoopSleepNestsAndTheWindowKnowsItsContext)
{
    SetValeurDialogueCourant(17);
    ContexteDialogue outer, inner;
    ASSERT_NE(OuvreDialogue(kOkCancel, 0, false, false, true, &outer), nullptr);
    EXPECT_EQ(ValeurDialogueCourant, 5);
    EXPECT_EQ(SetValeurDialogueCourant(9), 5);
    ASSERT_NE(OuvreDialogue(kOther, 0, false, false, true, &inner), nullptr);
    EXPECT_EQ(ValeurDialogueCourant, 5);
    EXPECT_EQ(GetContexteDialogue(inner.dialogue), &inner);
    EXPECT_EQ(GetContexteDialogue(outer.dialogue), &outer);
    EXPECT_TRUE(EstFenetreDialogueApp(inner.dialogue));
    EXPECT_FALSE(EstFenetreDialogueApp(nullptr));
    FermeDialogue(&inner);
    EXPECT_EQ(ValeurDialogueCourant, 9);
    FermeDialogue(&outer);
    EXPECT_EQ(ValeurDialogueCourant, 17);
    EXPECT_EQ(RetablitValeurDialogueCourant(), 17);
    EXPECT_EQ(ValeurDialogueCourant, 5);

    // A dialog that does not exist is reported and opens nothing.
    ContexteDialogue none;
    EXPECT_EQ(OuvreDialogue(4999, 1, false, false, true, &none), nullptr);
    EXPECT_EQ(ValeurDialogueCourant, 5);
}

// A modal dialog narrows the menus (1011 stays, the Edit menu keeps its
// editing items when allowed) and hides the palettes; closing gives back
// the menus exactly as saved, a menu that was off before (1007 here)
// included, and the palettes' visibility. A prompt opened over a modal
// dialog hands back that dialog's narrowed menus.
TEST_F(BreDialogueTest, ClosingRestoresMenusAndPalettes)
{
    uint32_t before[kNbMenusSauves], during[kNbMenusSauves], after[kNbMenusSauves];
    SauveEtatMenus(before);
    AfficheToutesPalettes(true);
    GrafPtr portBefore = nullptr, portAfter = nullptr;
    GetPort(&portBefore);
    ContexteDialogue c;
    ASSERT_NE(OuvreDialogue(kOkCancel, 0, true, false, true, &c), nullptr);
    EXPECT_EQ(c.portSauve, portBefore) << "the identification does not overwrite the saved port";
    SauveEtatMenus(during);
    EXPECT_FALSE(GetPalettesVisibles());
    EXPECT_EQ(during[0] & 1u, 0u) << "menu 1000 disabled";
    EXPECT_EQ(during[6] & 1u, 0u) << "the Windows menu disabled";
    EXPECT_EQ(during[11] & 1u, 1u) << "menu 1011 untouched";
    EXPECT_EQ(during[2] & 0x7Fu, 0u) << "Edit off: the dialog has no text, and the score's undo never serves it";
    // A text field taking the keys: the next turn of the loop offers Edit.
    CreeChampEditionStd(c.dialogue, 4, 40, 0);
    int16_t item = 0;
    BoucleDialogueModale(&c, &item, nullptr, nullptr);
    uint32_t texte[kNbMenusSauves];
    SauveEtatMenus(texte);
    EXPECT_EQ(texte[2] & 1u, 1u) << "Edit on for the field";
    EXPECT_EQ(texte[2] & 0x7Eu, 0u) << "no undo, redo or Select All";
    EXPECT_EQ(texte[4] & 1u, 0u) << "Score stays off";
    SetTitreDialogue(c.dialogue, "");
    EXPECT_STREQ(c.dialogue->title, "Test");
    SetTitreDialogue(c.dialogue, "Score 1");
    EXPECT_STREQ(c.dialogue->title, "Test: Score 1");
    FermeDialogue(&c);
    GetPort(&portAfter);
    EXPECT_EQ(portAfter, portBefore);
    SauveEtatMenus(after);
    EXPECT_EQ(before[7] & 1u, 0u) << "menu 1007 was off";
    for (int i = 0; i < kNbMenusSauves; i++)
        EXPECT_EQ(after[i], before[i]) << "menu " << 1000 + i;

    ContexteDialogue dessus;
    ASSERT_NE(OuvreDialogue(kOkCancel, 0, true, false, true, &c), nullptr);
    SauveEtatMenus(during);
    ASSERT_NE(OuvreDialogue(kOkCancel, 0, true, false, true, &dessus), nullptr);
    FermeDialogue(&dessus);
    SauveEtatMenus(after);
    for (int i = 0; i < kNbMenusSauves; i++)
        EXPECT_EQ(after[i], during[i]) << "menu " << 1000 + i << " under the first dialog";
    FermeDialogue(&c);
    EXPECT_TRUE(GetPalettesVisibles());

    AfficheToutesPalettes(false);
    ASSERT_NE(OuvreDialogue(kOkCancel, 0, false, false, true, &c), nullptr);
    FermeDialogue(&c);
    EXPECT_FALSE(GetPalettesVisibles()) << "hidden palettes stay hidden";
}

// Disabling every item keeps their former states, which come back.
TEST_F(BreDialogueTest, ItemStatesAreSavedAndRestored)
{
    ContexteDialogue c;
    ASSERT_NE(OuvreDialogue(kOkCancel, 0, false, false, true, &c), nullptr);
    ActiveItem(c.dialogue, 3, 0);
    DesactiveItemsDialogue(&c);
    for (int16_t i = 1; i <= 4; i++)
        EXPECT_FALSE(EstItemActif(c.dialogue, i)) << i;
    RestaureItemsDialogue(&c);
    EXPECT_TRUE(EstItemActif(c.dialogue, 1));
    EXPECT_TRUE(EstItemActif(c.dialogue, 2));
    EXPECT_FALSE(EstItemActif(c.dialogue, 3));
    EXPECT_EQ(c.etatsItems, nullptr);
    RestaureItemsDialogue(&c); // nothing saved: nothing happens
    EXPECT_TRUE(EstItemActif(c.dialogue, 1));
    FermeDialogue(&c);
}

// Hidden items close their rows: the two hidden items sharing a row lift
// what is below them once, the lone hidden row lifts the rest again, and
// the dialog ends 8 pixels under the lowest visible item.
TEST_F(BreDialogueTest, CompacteDialogueClosesHiddenRows)
{
    ContexteDialogue c;
    ASSERT_NE(OuvreDialogue(kCompact, 0, false, false, true, &c), nullptr);
    for (int16_t i : {3, 4, 6})
        HideDItem(c.dialogue, i);
    CompacteDialogue(c.dialogue, kCompact);
    struct Cas {
        int16_t item, top;
    } cases[] = {{2, 20}, {5, 60}, {7, 100}, {1, 140}};
    for (const Cas &k : cases) {
        Rect r;
        GetRectItem(c.dialogue, k.item, &r);
        EXPECT_EQ(r.top, k.top) << "item " << k.item;
        EXPECT_EQ(r.bottom - r.top, 20) << "item " << k.item;
    }
    const Rect p = c.dialogue->port.portRect;
    EXPECT_EQ(p.bottom - p.top, 160 + 8);
    EXPECT_EQ(p.right - p.left, 300);
    FermeDialogue(&c);

    // With item 1 hidden too, everything below it moves up by its height.
    ASSERT_NE(OuvreDialogue(kCompact, 0, false, false, true, &c), nullptr);
    HideDItem(c.dialogue, 1);
    HideDItem(c.dialogue, 2);
    CompacteDialogue(c.dialogue, kCompact);
    Rect r;
    GetRectItem(c.dialogue, 3, &r);
    EXPECT_EQ(r.top, 30) << "under item 2's row only";
    GetRectItem(c.dialogue, 7, &r);
    EXPECT_EQ(r.top, 120);
    const Rect q = c.dialogue->port.portRect;
    EXPECT_EQ(q.bottom - q.top, 140 + 8);
    FermeDialogue(&c);
}

// The fixed font the dialogs take for interface language 6, or when
// forced, is a family the font registry knows once the font list is read
// as at start-up, not a bare number.
TEST_F(BreDialogueTest, FixedInterfaceFontIsARegisteredFamily)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    SetLangueInterface(1);
    EXPECT_EQ(GetPoliceStandard(1), -7680);
    EXPECT_NE(GetPoliceStandard(0), -7680);
    SetLangueInterface(6);
    EXPECT_EQ(GetPoliceStandard(0), -7680);
    const char *name = TeloGetFontNameFromID((uint16_t)GetPoliceStandard(0));
    ASSERT_NE(name, nullptr);
    EXPECT_NE(name[0], 0);
    ContexteDialogue c;
    ASSERT_NE(OuvreDialogue(kOkCancel, 0, false, false, true, &c), nullptr);
    EXPECT_EQ(((DialogPeek)c.dialogue)->editFont, -7680);
    FermeDialogue(&c);
    SetLangueInterface(1);
}

// Styled names join the title by their plain text, accents intact; a block
// with nothing past its style header leaves the title alone.
TEST_F(BreDialogueTest, StyledTextJoinsTheTitleByItsPlainText)
{
    struct Cas {
        const char *block, *title;
    } cases[] = {
        {"Score 1", "Test: Score 1"},
        {"\x01\x10\x20\x02Violon \xC3\xA9", "Test: Violon \xC3\xA9"},
        {"\x01\x10\x20\x02", "Test"},
        {"", "Test"},
    };
    for (const Cas &k : cases) {
        ContexteDialogue c;
        ASSERT_NE(OuvreDialogue(kOkCancel, 0, false, false, true, &c), nullptr);
        SetTitreDialogueTextData(c.dialogue, k.block);
        char title[256];
        CarboniseGetDialogTitle(c.dialogue, title);
        EXPECT_STREQ(title, k.title);
        FermeDialogue(&c);
    }
}

namespace {

std::vector<std::string> gPaletteCalls;
GrafPtr gPortDuringGrow;

// The palette's own answer to a press in its grow box.
void ItemHitPalette(DialogPtr, int16_t item)
{
    GetPort(&gPortDuringGrow);
    gPaletteCalls.push_back(item == kItemCaseTaille ? "grow" : "item");
}

} // namespace

// A help tip up when a modal dialog opens goes away with it: left over the
// dialog it would show nothing while the dialog runs. A modeless dialog
// leaves it.
TEST_F(BreDialogueTest, AModalDialogTakesTheHelpTipAway)
{
    auto bulle = [] {
        for (WindowPeek w = (WindowPeek)GetWindowList(); w; w = w->nextWindow)
            if (EstBulleAide(w))
                return true;
        return false;
    };
    Prefs.BulleAideActive = 1;
    for (Boolean modal : {true, false}) {
        SetTexteAideUTF8(modal ? "Under the mouse." : "Under the mouse again.");
        // The tip shows 60 ticks after its text.
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        GereBulleAide();
        ASSERT_TRUE(bulle()) << "no tip before the dialog";
        ContexteDialogue c;
        ASSERT_NE(OuvreDialogue(kOkCancel, 0, false, false, modal, &c), nullptr);
        EXPECT_EQ(bulle(), !modal) << (modal ? "modal" : "modeless");
        FermeDialogue(&c);
        CacheBulleAide();
    }
    Prefs.BulleAideActive = 0;
}

// A palette stays usable under a modal dialog: its title bar drags it, its
// grow box resizes it in its own port, and the dialog comes back in front.
TEST_F(BreDialogueTest, PaletteTitleBarAndGrowBoxWorkUnderADialog)
{
    ContexteDialogue c;
    ASSERT_NE(OuvreDialogue(kOkCancel, 0, false, false, true, &c), nullptr);
    const Rect bounds = {400, 600, 600, 800};
    // A palette that keeps working while modal dialogs disable the others.
    DescripteurPalette *palette = EnregistrePalette(6900, "Essai", 0, 0, 1, 0, 0, nullptr, nullptr, nullptr, nullptr,
                                                    ItemHitPalette, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(palette, nullptr);
    palette->activeSiDesactivees = 1;
    WindowPtr gPaletteWindow = NewCWindow(nullptr, &bounds, "palette", true, 8, (WindowPtr)-1, false, 0);
    ASSERT_NE(gPaletteWindow, nullptr);
    CarboniseSetWindowClass(gPaletteWindow, kFloatingWindowClass);
    CarboniseSetDialogRefCon(gPaletteWindow, (intptr_t)palette);
    CarboniseSetMagicDialog(gPaletteWindow, TELO_FOURCC('f', 'l', 'o', 't'));
    palette->dialogue = gPaletteWindow;
    palette->ouverte = 1;
    gPaletteCalls.clear();

    const Rect &m = gPaletteWindow->port.frameMargins;
    // The drag takes the window's place into the palette's record.
    palette->rectFenetre = Rect{0, 0, 0, 0};
    EventRecord e = {};
    e.what = mouseDown;
    e.where = Point{(int16_t)(bounds.top - m.top / 2), 700};
    int16_t item = kItemAucun;
    ClicHorsDialogue(c.dialogue, &e, &item);
    Rect contenu;
    CarboniseGetGlobalContRectDialog(gPaletteWindow, &contenu);
    EXPECT_EQ(palette->rectFenetre.left, contenu.left) << "drag";
    EXPECT_EQ(palette->rectFenetre.top, contenu.top) << "drag";
    EXPECT_EQ(item, kItemAucun);
    EXPECT_EQ(FrontWindow(), c.dialogue);

    e.where = Point{(int16_t)(bounds.bottom - 5), (int16_t)(bounds.right - 5)};
    ClicHorsDialogue(c.dialogue, &e, &item);
    EXPECT_EQ(gPaletteCalls, std::vector<std::string>{"grow"});
    EXPECT_EQ(item, kItemAucun);
    EXPECT_EQ(FrontWindow(), c.dialogue);
    EXPECT_EQ(gPortDuringGrow, GetDialogPort(gPaletteWindow));
    palette->dialogue = nullptr;
    palette->ouverte = 0;
    DisposeWindow(gPaletteWindow);
    FermeDialogue(&c);
}
