// Mouse waits and click choices on the test's own X server: click counts
// from a real triple click, the wait that a shift press ends without any
// move, the wait that returns after one step when the button is up, and
// the contextual menus a secondary click brings up (their pop-up answered
// by the stand-in's script).
#include "BreAlertes.h"
#include "BreClavierEtat.h"
#include "BreSouris.h"
#include "BrePalettes.h"
#include "Menus.h"
#include "TeloTypes.h"
#include "ChildProcess.h"
#include "Events.h"
#include "MainWindowTestSupport.h"
#include "MouseKeys.h"
#include "PopupTestSupport.h"
#include "UnicodeInput.h"
#include "SourisXvfbTestSupport.h"
#include "XvfbDisplay.h"
#include "KitAnglaisTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bre_souris_test {

namespace {

struct SourisAffichee : FenetreSourisX {
    // Takes mouse-downs until n of them came; the Event Manager counts the
    // clicks as it hands them out.
    bool PrendClics(int n)
    {
        int vus = 0;
        return PumpUntil([&] {
            EventRecord e;
            while (GetNextEvent(mDownMask | mUpMask, &e, 0))
                vus += e.what == mouseDown;
            return vus >= n;
        });
    }
    bool Enfonce(int bouton)
    {
        return PumpUntil([&] {
            EventRecord e;
            while (GetNextEvent(mDownMask, &e, 0))
                ;
            return WinterSysGetMouseButton() == bouton;
        });
    }
};

} // namespace

TEST_F(SourisAffichee, TripleClickCountsTwoAfterTheFirst)
{
    Xdotool({"mousemove", "--window", Fenetre(), "200", "150", "click", "--repeat", "3", "--delay", "40", "1"});
    ASSERT_TRUE(PrendClics(3));
    EXPECT_EQ(GetNbClics(), 2);
    EXPECT_EQ(ChoixClicContextuel(false), 2) << "no menu without shift or the secondary button";
    EXPECT_EQ(ChoixClicContextuelMenu(0, 0), 1);
    SetUnicodeApplication(1);
    EXPECT_EQ(ChoixClicContextuelTexte(0), 1);
    SetUnicodeApplication(0);
    EXPECT_EQ(ChoixClicContextuelTexte(0), 2);

    Xdotool({"mousemove", "--window", Fenetre(), "400", "300", "click", "1"});
    ASSERT_TRUE(PrendClics(1));
    EXPECT_EQ(GetNbClics(), 0);
    EXPECT_EQ(ChoixClicContextuelMenu(0, 0), 0);
}

TEST_F(SourisAffichee, ShiftEndsTheMoveWaitWithoutAMove)
{
    Xdotool({"mousemove", "--window", Fenetre(), "120", "90", "mousedown", "1"});
    ASSERT_TRUE(Enfonce(1));
    Point depart;
    GetMouse(&depart);
    ChildProcess xdotool; // presses shift while the wait runs
    ASSERT_TRUE(xdotool.Start("xdotool", {"xdotool", "sleep", "0.3", "keydown", "Shift_L"}));
    Point p = depart;
    AttendMouvementSouris(&p);
    EXPECT_EQ(xdotool.Wait(5000), 0);
    EXPECT_TRUE(IsShiftKeyDown()) << "the wait ended on shift";
    EXPECT_EQ(p.h, depart.h);
    EXPECT_EQ(p.v, depart.v);
    Xdotool({"keyup", "Shift_L", "mouseup", "1"});

    // With the button up the wait takes one step and returns.
    ASSERT_TRUE(PumpUntil([] { return WinterSysGetMouseButton() == 0; }));
    Point q = {0, 0};
    AttendMouvementSouris(&q);
    EXPECT_EQ(q.h, depart.h) << "the last mouse point is stored";
    EXPECT_EQ(q.v, depart.v);
}

TEST_F(SourisAffichee, SecondaryClickOpensTheContextualMenus)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    Xdotool({"mousemove", "--window", Fenetre(), "300", "200", "mousedown", "3"});
    ASSERT_TRUE(Enfonce(2));
    EXPECT_TRUE(BoutonDroit());

    struct Cas {
        int16_t reponse, attendu;
    } cas[] = {{0, -1}, {1, 1}}; // menu 1029 holds one item: the properties
    for (const Cas &c : cas) {
        RepondPopups(c.reponse);
        EXPECT_EQ(ChoixClicContextuel(false), c.attendu) << c.reponse;
        EXPECT_EQ(IdDernierPopup(), kMenuContextuelObjets);
    }

    RepondPopups(4);
    EXPECT_EQ(ChoixClicContextuelMenu(kMenuContextuelTexte, 3), 4);
    EXPECT_EQ(NbItemsDernierPopup(), GetNbChainesSTR(1029) + GetNbChainesSTR(1100));
    SetUnicodeApplication(1);
    EXPECT_EQ(ChoixClicContextuelTexte(kMenuContextuelObjets), 4);
    EXPECT_EQ(IdDernierPopup(), kMenuContextuelTexte);
    EXPECT_EQ(NbItemsDernierPopup(), GetNbChainesSTR(1100) + 1 + GetNbChainesSTR(1029))
        << "the text menu, a separator, then the extra list";
    RepondPopups(0);
    EXPECT_EQ(ChoixClicContextuelTexte(0), -1) << "dismissed";
    SetUnicodeApplication(0);
    Xdotool({"mouseup", "3"});
}

}  // namespace bre_souris_test
