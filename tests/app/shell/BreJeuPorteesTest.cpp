// The playback staff selection: which staves are listed and follow the
// selection, the row letters, the time steps, and the dialog on a real X
// server driven by posted keys while the front document plays.
#include "BreJeuPortees.h"

#include "BreDialogue.h"
#include "BREPOBJ.h"
#include "Portees.h"
#include "TeloTypes.h"
#include "BreRepetitionsMesure.h"
#include "Dialogs.h"
#include "DialogTestSupport.h"
#include "Events.h"
#include "LectureTestSupport.h"
#include "MainWindowTestSupport.h"
#include "Menus.h"
#include "MenuItems.h"
#include "Resources.h"
#include "TimeManager.h"
#include "TypesPortees.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bre_jeu_portees_test {

namespace {

using namespace dialogtest;

std::vector<int> Audibles(const DocumentLecture &d)
{
    std::vector<int> out;
    for (int16_t i = 0; i < (*d.partition)->nbPortees; i++)
        out.push_back((*d.Portee(i))->audible);
    return out;
}

// Staves 0, 1 and 3 are listed; 2 holds lyrics; 4 is attached to 1: the
// copy that plays staff 1's bar repeat sign, which playback makes again
// at every start.
void Prepare(DocumentLecture &d)
{
    (*d.Portee(2))->type = kPorteeParoles;
    for (int16_t i = 0; i < 4; i++)
        (*d.Portee(i))->lectureActive = 1;
    (*d.Portee(3))->lectureActive = 0;
    AjouteNotes(d.Portee(1), {{kRepetitionUneMesure, 4 * kTicksNoire, 0}});
    ASSERT_TRUE(DevelopperRepetitionsPartition(d.partition));
    ASSERT_EQ((*d.partition)->nbPortees, 5);
    ASSERT_EQ((*d.Portee(4))->porteeReference, 1);
}

} // namespace

TEST(JeuPortees, RowLettersAndTimeSteps)
{
    EXPECT_EQ(LettreLignePortee(0), 'A');
    EXPECT_EQ(LettreLignePortee(1), 'Z');
    EXPECT_EQ(LettreLignePortee(10), 'Q');
    EXPECT_EQ(LettreLignePortee(25), 'N');
    EXPECT_EQ(LettreLignePortee(26), 0);

    struct {
        int16_t m, s, pas, m2, s2;
    } const cas[] = {
        {0, 59, 1, 1, 0},  {0, 0, -1, 0, 0}, {1, 0, -1, 0, 59},
        {2, 30, 1, 2, 31}, {3, 1, -1, 3, 0},
    };
    for (const auto &c : cas) {
        int16_t m = c.m, s = c.s;
        AvanceTempsJeu(&m, &s, c.pas);
        EXPECT_EQ(m, c.m2) << c.m << ":" << c.s << " " << c.pas;
        EXPECT_EQ(s, c.s2) << c.m << ":" << c.s << " " << c.pas;
    }
}

// Without the selection-only switch every listed staff takes its own
// setting again; attached staves follow the staff they belong to.
TEST(JeuPortees, StavesTakeTheirOwnSettingOutsideSelectionOnly)
{
    DocumentLecture d(1, 4);
    Prepare(d);
    for (int16_t i = 0; i < 5; i++)
        (*d.Portee(i))->audible = 7;
    EXPECT_TRUE(EstPorteeListee(d.partition, 0));
    EXPECT_FALSE(EstPorteeListee(d.partition, 2));
    EXPECT_FALSE(EstPorteeListee(d.partition, 4));
    AppliqueSelectionPortees(d.partition, false);
    EXPECT_EQ(Audibles(d), (std::vector<int>{1, 1, 7, 0, 1}));
    (*d.Portee(1))->lectureActive = 0;
    AppliqueSelectionPortees(d.partition, false);
    EXPECT_EQ(Audibles(d), (std::vector<int>{1, 0, 7, 0, 0}));
}

class JeuPorteesDialogue : public ::testing::Test {
protected:
    XvfbDisplay x;
    void SetUp() override
    {
        ASSERT_TRUE(x.Start(1024, 768));
        OpenFocusedMainWindow();
        InitDialogs(nullptr);
        RegisterDefinitions({23, 17, 18, 62});
        SysEvtMask = everyEvent;
        InitMenus();
        for (int16_t id = 1000; id <= 1012; id++) {
            MenuHandle m = NewMenu(id, "M");
            AppendMenuItemUTF(m, "item");
            _InsertMenu(m, 0);
        }
        WriteDialog();
        FlushEvents(everyEvent, 0);
        SetValeurDialogueCourant(5);
    }
    // Dialog 1033 as the application's resources lay it out.
    void WriteDialog()
    {
        const std::string path = std::string(getenv("TMPDIR")) + "/jeu.rsr";
        CreateResFile(path.c_str());
        int16_t ref = OpenResFile(path.c_str());
        ASSERT_GT(ref, 0);
        UseResFile(ref);
        std::vector<uint8_t> dlog;
        for (int v : {60, 60, 400, 320, 5})
            Put16(dlog, v);
        dlog.insert(dlog.end(), {1, 0, 0, 0, 0, 0, 0, 0});
        Put16(dlog, 1033);
        dlog.push_back(1);
        dlog.push_back('J');
        AddResource(ToHandle(dlog), TELO_FOURCC('D', 'L', 'O', 'G'), 1033, "");
        const uint8_t kUser = 0, kButton = 4, kRadio = 6, kEdit = 16, kStatic = 136;
        std::vector<DitlItem> items = {
            {{305, 175, 325, 245}, kButton, "Close"}, {{10, 10, 200, 250}, kUser, ""},
            {{210, 10, 234, 34}, kUser, ""},          {{210, 70, 234, 94}, kUser, ""},
            {{210, 100, 234, 124}, kUser, ""},        {{210, 130, 234, 154}, kUser, ""},
            {{210, 160, 234, 184}, kUser, ""},        {{245, 10, 263, 70}, kRadio, "Bar"},
            {{245, 75, 263, 115}, kEdit, "1"},        {{245, 165, 263, 200}, kStatic, "1"},
            {{272, 10, 290, 70}, kRadio, "Time"},     {{272, 75, 290, 105}, kEdit, "0"},
            {{272, 120, 290, 150}, kEdit, "0"},       {{245, 120, 263, 160}, kStatic, "beat"},
            {{272, 107, 290, 117}, kStatic, ":"},     {{272, 155, 290, 200}, kStatic, "min:s"},
            {{324, 244, 340, 260}, kUser, ""},
        };
        AddResource(MakeDITL(items), TELO_FOURCC('D', 'I', 'T', 'L'), 1033, "");
        UpdateResFile(ref);
        CloseResFile(ref);
        ASSERT_GT(OpenResFile(path.c_str()), 0);
    }
};

int16_t gSecondeOuverture = -1;
std::vector<char> gTouches;

void PosteTouche(char c)
{
    // Escape carries its key code, as the keyboard sends it.
    uint64_t code = c == 0x1B ? 53 : 0;
    Point where = {0, 0};
    TeloPostPseudoEvent(keyDown, code << 8 | (uint8_t)c, 0, TickCount(), &where);
}

// Runs on the dialog's first loop turn: tries a second opening, then types
// the keys of the case, Escape last.
void TapeDansLeDialogue(ContexteDialogue *, int16_t *, Point *, EventRecord *)
{
    if (gSecondeOuverture < 0)
        gSecondeOuverture = DialogueJeuPortees();
    for (char c : gTouches)
        PosteTouche(c);
    if (!gTouches.empty())
        PosteTouche(0x1B);
    gTouches.clear();
}

// Letters toggle their rows (A, Z, E... for rows 0, 1, 2); with the
// selection-only switch on, only the selected staves stay audible, and the
// attached staff follows its own. The dialog cannot open twice.
TEST_F(JeuPorteesDialogue, LettersToggleRowsAndSpaceClears)
{
    DocumentLecture d(1, 4);
    Prepare(d);
    d.MetDevant(true);
    SetSelectionSeulePartition(d.partition, 1);
    ProcIdleDialogueProc idle = ProcIdleDialogue;
    ProcIdleDialogue = TapeDansLeDialogue;
    gSecondeOuverture = -1;
    // Rows: 0 staff 0, 1 staff 1, 2 staff 3. "a", "z", then "a" again and
    // "x" (no such row) leave staff 1 alone.
    gTouches = {'a', 'z', 'a', 'x'};
    EXPECT_EQ(DialogueJeuPortees(), 1);
    EXPECT_EQ(gSecondeOuverture, 0);
    // Staff 2 (lyrics) is the player's business.
    std::vector<int> a = Audibles(d);
    a.erase(a.begin() + 2);
    EXPECT_EQ(a, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(GetSelectionSeulePartition(d.partition), 1);

    // Space clears the selection: nothing listed stays audible.
    gTouches = {'E', 'z', ' '};
    gSecondeOuverture = 1; // no second opening this time
    EXPECT_EQ(DialogueJeuPortees(), 1);
    a = Audibles(d);
    a.erase(a.begin() + 2);
    EXPECT_EQ(a, (std::vector<int>{0, 0, 0, 0}));
    ProcIdleDialogue = idle;
    d.MetDevant(false);
}

}  // namespace bre_jeu_portees_test
