// Scroll bars over dialog items: the themed bar's wide thumb, its text and
// its parts, the standard bar, the stepping of a tracked click with the
// redraw of the item that depends on the bar, and, on the test's own X
// server, a held arrow, a thumb drag and the thumb as drawn.
#include "BreAscenseurs.h"

#include "Appearance.h"
#include "ChildProcess.h"
#include "CompatAccessors.h"
#include "ControlData.h"
#include "Controls.h"
#include "DialogTestSupport.h"
#include "Dialogs.h"
#include "Events.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "MainWindowTestSupport.h"
#include "MouseKeys.h"
#include "PixelTestSupport.h"
#include "PngArtifacts.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "SourisXvfbTestSupport.h"
#include "TimeManager.h"
#include "Windows.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bre_ascenseurs_test {

namespace {

enum { kItemH = 1, kItemV = 2, kItemDependant = 3, kItemStandard = 4 };

int gDessinsDependant = 0;
void DessineDependant(WindowRecord *, int16_t) { gDessinsDependant++; }

void TexteNomPiste(ControlHandle c, char *texte)
{
    snprintf(texte, 256, "Track %d", (int)GetControl32BitValue(c));
}

int gActions = 0;
std::vector<int16_t> gPartiesAction;
void ActionComptee(ControlHandle, int16_t partie)
{
    gActions++;
    gPartiesAction.push_back(partie);
}

// A dialog with a horizontal and a vertical bar item, an item drawn from
// the bar's value and a standard bar item.
struct DialogueAscenseurs {
    DialogPtr d = nullptr;
    explicit DialogueAscenseurs(bool visible = true)
    {
        Rect bounds = {60, 60, 300, 500};
        d = NewDialog(nullptr, &bounds, "Bars", visible, 1, (WindowPtr)(intptr_t)-1, false, 0,
                      dialogtest::MakeDITL({{{20, 20, 36, 380}, userItem, ""},
                                            {{50, 400, 210, 416}, userItem, ""},
                                            {{60, 20, 120, 200}, userItem, ""},
                                            {{140, 20, 156, 300}, userItem, ""}}));
        if (!d)
            return;
        Rect r = {60, 20, 120, 200};
        SetDItem(d, kItemDependant, userItem, (Handle)(void *)DessineDependant, &r);
        gDessinsDependant = 0;
    }
    ~DialogueAscenseurs()
    {
        if (d)
            DisposDialog(d);
    }
};

void InitBoite()
{
    StartPixelTests();
    qd.screenBits.bounds = Rect{0, 0, 768, 1024};
    InitWindows();
    InitDialogs(nullptr);
}

Rect Piste(ControlHandle c)
{
    Rect piste;
    const Rect r = (*c)->contrlRect;
    GetThemeScrollBarTrackRect(&r, 0, 0, r.right - r.left > r.bottom - r.top, &piste);
    return piste;
}

Point Milieu(const Rect &r) { return Point{(int16_t)((r.top + r.bottom) / 2), (int16_t)((r.left + r.right) / 2)}; }

std::string Texte(ControlHandle c)
{
    char t[256];
    return GetTexteCurseur(c, t) ? std::string(t) : std::string("<none>");
}

} // namespace

TEST(Ascenseurs, CreationPutsTheBarInTheItemsPlaceWithItsReference)
{
    InitBoite();
    DialogueAscenseurs f;
    ASSERT_NE(f.d, nullptr);
    // 32-bit range: more than a 16-bit control would hold.
    ControlHandle h = CreeControlePerso(f.d, kItemH, 70000, 0, 100000, nullptr, ActionComptee);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ((*h)->procID, kProcAscenseurValeur);
    EXPECT_EQ((*h)->contrlDefProc, (ControlDefProc)DefAscenseurValeur);
    EXPECT_EQ(GetControl32BitValue(h), 70000);
    EXPECT_EQ(GetControl32BitMaximum(h), 100000);
    EXPECT_EQ(GetCRefCon(h), -1) << "no text procedure: the default number";
    EXPECT_EQ(GetControlAction(h), (ControlActionProcPtr)ActionComptee);
    EXPECT_TRUE(IsControlVisible(h));
    uint32_t traits = 0;
    ASSERT_EQ(GetControlFeatures(h, &traits), noErr);
    EXPECT_TRUE(traits & kControlFeatureUnderMouse);
    ControlHandle place = nullptr;
    ASSERT_EQ(GetDialogItemAsControl(f.d, kItemH, &place), noErr);
    EXPECT_EQ(place, h);
    Rect item;
    TeloGetDialogItemRect(f.d, kItemH, &item);
    EXPECT_EQ((*h)->contrlRect.left, item.left);
    EXPECT_EQ((*h)->contrlRect.right, item.right);
    // The creation data as tagged data.
    int64_t refc = 0;
    Rect boun = {};
    EXPECT_EQ(GetControlData(h, 0, TELO_FOURCC('r', 'e', 'f', 'c'), 8, &refc, nullptr), noErr);
    EXPECT_EQ(refc, -1);
    EXPECT_EQ(GetControlData(h, 0, TELO_FOURCC('b', 'o', 'u', 'n'), 8, &boun, nullptr), noErr);
    EXPECT_EQ(boun.right, item.right);

    ControlHandle v = CreeControlePerso(f.d, kItemV, 0, 0, 5, TexteNomPiste, nullptr);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(GetCRefCon(v), (int64_t)(intptr_t)TexteNomPiste);
    EXPECT_EQ(GetControlAction(v), nullptr);

    ControlHandle s = CreeControleStandard(f.d, kItemStandard, 3, 0, 27);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ((*s)->procID, kControlScrollBarProc);
    EXPECT_EQ(GetControl32BitValue(s), 3);
    EXPECT_EQ(GetControl32BitMaximum(s), 27);
    EXPECT_TRUE(EstAscenseur(s));
    EXPECT_FALSE(EstAscenseur(h)) << "only the standard bar carries 'Scro'";
    EXPECT_FALSE(EstAscenseur(nullptr));

    EXPECT_EQ(CreeControlePerso(nullptr, 1, 0, 0, 1, nullptr, nullptr), nullptr);
    EXPECT_EQ(CreeControleStandard(nullptr, 1, 0, 0, 1), nullptr);
}

TEST(Ascenseurs, WideThumbRunsAlongTheTrackAndStopsOnePixelShortOfItsEnd)
{
    InitBoite();
    DialogueAscenseurs f;
    ControlHandle h = CreeControlePerso(f.d, kItemH, 0, 0, 9, nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    const Rect piste = Piste(h);
    const int16_t W = LargeurCurseurAscenseur();
    EXPECT_GE(W, 48);
    const int32_t T = piste.right - piste.left;
    struct Cas {
        int32_t valeur, minimum, maximum, x;
    } cas[] = {
        {0, 0, 9, 0},
        {4, 0, 9, 4 * (T - W) / 9},
        {9, 0, 9, T - W - 1}, // the end is held one pixel short
        {3, 3, 3, 0},         // nothing to scroll
    };
    for (const Cas &c : cas) {
        SetControl32BitMaximum(h, c.maximum);
        SetControl32BitMinimum(h, c.minimum);
        SetControl32BitValue(h, c.valeur);
        Rect pouce;
        RectCurseurAscenseur(h, &pouce);
        EXPECT_EQ(pouce.left, piste.left + c.x) << c.valeur;
        EXPECT_EQ(pouce.right - pouce.left, W) << c.valeur;
        EXPECT_EQ(pouce.top, piste.top);
        EXPECT_EQ(pouce.bottom, piste.bottom - 1);
    }

    // Vertical bars and bars without text keep the theme's own thumb.
    ControlHandle v = CreeControlePerso(f.d, kItemV, 2, 0, 9, nullptr, nullptr);
    ControlHandle n = CreeControlePerso(f.d, kItemDependant, 2, 0, 9, kTexteCurseurAucun, nullptr);
    for (ControlHandle c : {v, n}) {
        ASSERT_NE(c, nullptr);
        ThemeTrackDrawInfo info = {};
        info.kind = kThemeScrollBar;
        info.min = 0;
        info.max = 9;
        info.value = 2;
        info.attributes = (uint16_t)((c == v ? 0 : kThemeTrackHorizontal) | kThemeTrackShowThumb);
        info.bounds = Piste(c);
        RgnHandle rgn = NewRgn();
        GetThemeTrackThumbRgn(&info, rgn);
        Rect attendu, pouce;
        GetRegionBounds(rgn, &attendu);
        DisposeRgn(rgn);
        RectCurseurAscenseur(c, &pouce);
        EXPECT_EQ(pouce.left, attendu.left);
        EXPECT_EQ(pouce.right, attendu.right);
        EXPECT_EQ(pouce.top, attendu.top);
        EXPECT_EQ(pouce.bottom, attendu.bottom);
    }
}

TEST(Ascenseurs, ThumbTextNamesTheValueOrWhatTheProcedureWrites)
{
    InitBoite();
    DialogueAscenseurs f;
    ControlHandle h = CreeControlePerso(f.d, kItemH, 0, 0, 9, nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Texte(h), "1");
    SetControl32BitValue(h, 9);
    EXPECT_EQ(Texte(h), "10");
    SetCRefCon(h, 0);
    EXPECT_EQ(Texte(h), "10") << "reference 0 also shows the number";
    SetCRefCon(h, (int64_t)(intptr_t)TexteNomPiste);
    EXPECT_EQ(Texte(h), "Track 9");

    struct Cas {
        const char *quoi;
        int64_t reference;
        int32_t maximum;
        int16_t hilite;
    } sans[] = {
        {"no-text reference", -2, 9, 0},
        {"nothing to scroll", -1, 0, 0},
        {"inactive", -1, 9, kControlInactive},
        {"quietly inactive", -1, 9, kControlInactiveQuiet},
    };
    for (const Cas &c : sans) {
        SetCRefCon(h, c.reference);
        SetControl32BitMinimum(h, 0);
        SetControl32BitMaximum(h, c.maximum);
        HiliteControl(h, c.hilite);
        EXPECT_EQ(Texte(h), "<none>") << c.quoi;
        HiliteControl(h, 0);
    }
    ControlHandle v = CreeControlePerso(f.d, kItemV, 3, 0, 9, nullptr, nullptr);
    EXPECT_EQ(Texte(v), "<none>") << "vertical bars show no text";
}

TEST(Ascenseurs, PartsUnderThePoint)
{
    InitBoite();
    DialogueAscenseurs f;
    ControlHandle h = CreeControlePerso(f.d, kItemH, 4, 0, 9, nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    const Rect r = (*h)->contrlRect, piste = Piste(h);
    Rect pouce;
    RectCurseurAscenseur(h, &pouce);
    const int16_t v = (int16_t)((r.top + r.bottom) / 2);
    struct Cas {
        int16_t h;
        int16_t partie;
    } cas[] = {
        {(int16_t)(r.left + 2), kControlUpButtonPart},
        {(int16_t)(r.right - 2), kControlDownButtonPart},
        {(int16_t)(pouce.left + 2), kControlIndicatorPart},
        {(int16_t)(pouce.right - 2), kControlIndicatorPart},
        {(int16_t)(piste.left + 1), kControlPageUpPart},
        {(int16_t)(piste.right - 2), kControlPageDownPart},
    };
    ASSERT_GT(pouce.left, piste.left + 2) << "room before the thumb";
    for (const Cas &c : cas)
        EXPECT_EQ(TestControl(h, Point{v, c.h}), c.partie) << c.h;
    EXPECT_EQ(TestControl(h, Point{(int16_t)(r.bottom + 5), (int16_t)(r.left + 2)}), 0);
    HiliteControl(h, kControlInactive);
    EXPECT_EQ(TestControl(h, Point{v, (int16_t)(r.left + 2)}), 0) << "an inactive bar answers nothing";
    HiliteControl(h, 0);

    // The other messages of the definition.
    EXPECT_EQ(TeloSendControlMessage(h, 27, 0), (int32_t)TELO_FOURCC(' ', 'o', 'k', ' '));
    EXPECT_EQ(TeloSendControlMessage(h, 4, 0), 0);
    RgnHandle rgn = NewRgn();
    TeloSendControlMessage(h, calcCRgns, (intptr_t)rgn);
    Rect b;
    GetRegionBounds(rgn, &b);
    DisposeRgn(rgn);
    EXPECT_EQ(b.left, r.left);
    EXPECT_EQ(b.right, r.right);
    EXPECT_EQ(b.bottom, r.bottom);
}

TEST(Ascenseurs, EachArrowOrPageStepMovesByOneRedrawsTheItemAndTakesTenTicks)
{
    InitBoite();
    DialogueAscenseurs f;
    ControlHandle h = CreeControlePerso(f.d, kItemH, 1, 0, 3, nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    // A click outside every control only names the dependent item.
    SuitControleAction(f.d, kItemDependant, Point{230, 400});
    EXPECT_EQ(gDessinsDependant, 0);
    EXPECT_EQ(GetControl32BitValue(h), 1);
    struct Cas {
        int16_t partie;
        int32_t valeur;
        int dessins;
    } cas[] = {
        {kControlDownButtonPart, 2, 1},
        {kControlPageDownPart, 3, 2}, // a page is one step, like an arrow
        {kControlDownButtonPart, 3, 3}, // held at the maximum
        {kControlIndicatorPart, 3, 3}, // other parts only idle
        {0, 3, 3},
        {kControlPageUpPart, 2, 4},
        {kControlUpButtonPart, 1, 5},
        {kControlUpButtonPart, 0, 6},
        {kControlUpButtonPart, 0, 7}, // held at the minimum
    };
    int dessins = 0;
    for (const Cas &c : cas) {
        const uint32_t avant = TickCount();
        ActionAscenseurItem(h, c.partie);
        EXPECT_EQ(GetControl32BitValue(h), c.valeur) << c.partie;
        EXPECT_EQ(gDessinsDependant, c.dessins) << c.partie;
        if (c.dessins != dessins) {
            EXPECT_GE(TickCount() - avant, 10u) << "a step lasts ten ticks, part " << c.partie;
        }
        dessins = c.dessins;
    }

    // An item number that is not positive is not redrawn.
    SuitControleAction(f.d, 0, Point{230, 400});
    ActionAscenseurItem(h, kControlDownButtonPart);
    EXPECT_EQ(GetControl32BitValue(h), 1);
    EXPECT_EQ(gDessinsDependant, 7);
}

// ---------------------------------------------------------------------------
// On the test's own X server, with the real mouse.

namespace {

struct AscenseursX : ::testing::Test {
    XvfbDisplay x;
    DialogueAscenseurs *f = nullptr;
    void SetUp() override
    {
        // The thumb's text needs fonts.
        UsePrivateFontConfig();
        TeloGetFontList();
        // A screen that holds the whole main window, for the capture.
        ASSERT_TRUE(x.Start(1600, 1200));
        OpenFocusedMainWindow();
        InitDialogs(nullptr);
        f = new DialogueAscenseurs();
        ASSERT_NE(f->d, nullptr);
        SelectWindow(f->d);
        FlushEvents(0xFFFF, 0);
    }
    void TearDown() override { delete f; }
    void Xdotool(std::vector<std::string> args) { LanceXdotool(std::move(args)); }
    std::string Fenetre() const { return std::to_string(MainWindowId()); }
    Point Global(Point p) const
    {
        GrafPtr avant = qd.thePort;
        _SetPort(CarboniseGetWindowPort(f->d));
        LocalToGlobal(&p);
        _SetPort(avant);
        return p;
    }
    // Presses at the dialog point `local`, runs `pendant` while an outside
    // xdotool moves to `vers` after 0.3 s and releases `tenu` seconds
    // after that.
    template <typename F>
    void Appuie(Point local, Point vers, const char *tenu, F pendant)
    {
        const Point a = Global(local), b = Global(vers);
        FlushEvents(mDownMask | mUpMask, 0);
        Xdotool({"mousemove", "--window", Fenetre(), std::to_string(a.h), std::to_string(a.v), "mousedown", "1"});
        ASSERT_TRUE(PumpUntil([] { return StillDown() != 0; }));
        ChildProcess suite;
        ASSERT_TRUE(suite.Start("xdotool", {"xdotool", "sleep", "0.3", "mousemove", "--window", Fenetre(),
                                            std::to_string(b.h), std::to_string(b.v), "sleep", tenu, "mouseup",
                                            "1"}));
        pendant();
        EXPECT_EQ(suite.Wait(5000), 0);
        ASSERT_TRUE(PumpUntil([] { return StillDown() == 0; }));
    }
    void Redessine()
    {
        _SetPort(CarboniseGetWindowPort(f->d));
        DrawDialog(f->d);
        PumpUntil([] { return true; });
    }
};

} // namespace

TEST_F(AscenseursX, HoldingAnArrowStepsAboutEveryTenTicks)
{
    ControlHandle h = CreeControlePerso(f->d, kItemH, 0, 0, 50, nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    const Rect r = (*h)->contrlRect;
    const Point fleche = {(int16_t)((r.top + r.bottom) / 2), (int16_t)(r.right - 4)};
    uint32_t debut = 0, fin = 0;
    Appuie(fleche, fleche, "1.2", [&] {
        debut = TickCount();
        SuitControleAction(f->d, kItemDependant, fleche);
        fin = TickCount();
    });
    const int32_t pas = GetControl32BitValue(h);
    const uint32_t ticks = fin - debut;
    EXPECT_GE(ticks, 60u) << "tracking lasts while the button is held";
    EXPECT_GE(pas, 3) << "the held arrow repeats";
    EXPECT_LE(pas, (int32_t)(ticks / 10 + 1)) << "no faster than one step per ten ticks";
    EXPECT_EQ(gDessinsDependant, pas) << "the dependent item follows each step";
}

TEST_F(AscenseursX, DraggingTheThumbReportsEachNewValueAndAClickAloneKeepsIt)
{
    gActions = 0;
    gPartiesAction.clear();
    ControlHandle h = CreeControlePerso(f->d, kItemH, 2, 0, 9, nullptr, ActionComptee);
    ASSERT_NE(h, nullptr);
    Rect pouce;
    RectCurseurAscenseur(h, &pouce);
    const Point prise = Milieu(pouce);

    // Pressed and released where it was grabbed.
    Appuie(prise, prise, "0.2", [&] { SuitControleAction(f->d, kItemDependant, prise); });
    EXPECT_EQ(GetControl32BitValue(h), 2);
    EXPECT_EQ(gActions, 0);
    EXPECT_EQ(gDessinsDependant, 1) << "the item is redrawn after the thumb";
    EXPECT_EQ(GetControlHilite(h), 0);

    // Dragged past the track's end.
    const Point bout = {prise.v, (int16_t)((*h)->contrlRect.right + 40)};
    Appuie(prise, bout, "0.3", [&] { SuitControleAction(f->d, kItemDependant, prise); });
    EXPECT_EQ(GetControl32BitValue(h), 9);
    ASSERT_GE(gActions, 1);
    for (int16_t p : gPartiesAction) {
        EXPECT_EQ(p, kControlIndicatorPart);
    }
    EXPECT_EQ(gDessinsDependant, 2);
    EXPECT_EQ(GetControlHilite(h), 0) << "the thumb is let go";
}

TEST_F(AscenseursX, TheWideThumbShowsItsTextAndANoTextBarDoesNot)
{
    ControlHandle h = CreeControlePerso(f->d, kItemH, 4, 0, 9, nullptr, nullptr);
    ControlHandle vide = CreeControlePerso(f->d, kItemStandard, 4, 4, 4, nullptr, nullptr); // nothing to scroll
    ASSERT_NE(h, nullptr);
    ASSERT_NE(vide, nullptr);
    Rect pouce, pouceVide;
    RectCurseurAscenseur(h, &pouce);
    RectCurseurAscenseur(vide, &pouceVide);
    Redessine();
    ScreenImage image;
    ASSERT_TRUE(CaptureWindow(MainWindowId(), image));
    EXPECT_TRUE(WritePngArtifact("scroll-bar-wide-thumb.png", image.width, image.height, image.rgb));
    auto sombres = [&](const Rect &r) {
        int n = 0;
        for (int16_t v = (int16_t)(r.top + 3); v < r.bottom - 2; v++)
            for (int16_t hh = (int16_t)(r.left + 4); hh < r.right - 4; hh++) {
                const Point g = Global(Point{v, hh});
                const uint8_t *c = image.At(g.h, g.v);
                n += c[0] < 96 && c[1] < 96 && c[2] < 96;
            }
        return n;
    };
    EXPECT_GT(sombres(pouce), 4) << "the number 5 is written in the thumb";
    EXPECT_EQ(sombres(pouceVide), 0) << "a bar with nothing to scroll writes nothing";
}

}  // namespace bre_ascenseurs_test
