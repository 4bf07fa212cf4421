// The splash of a folder base: shown from its main file's 'DLOG' 0 with the
// version drawn in item 1 while the sounds are scanned, kept up at least 30
// ticks, gone when the base is open; a base without it shows nothing.
#include "BaseSonTestSupport.h"
#include "ChildProcess.h"
#include "DialoguesApplicationTestSupport.h"
#include "ListeSonsBase.h"
#include "Accessors.h"
#include "QuickDraw.h"
#include "Rasteriser.h"
#include "TimeManager.h"
#include "ToolboxInit.h"

#include <gtest/gtest.h>

namespace base_son_splash_test {

namespace {

std::vector<uint8_t> Mots(std::initializer_list<int> mots)
{
    std::vector<uint8_t> o;
    for (int m : mots) {
        o.push_back((uint8_t)((uint16_t)m >> 8));
        o.push_back((uint8_t)m);
    }
    return o;
}

// A hidden plain box 60 x 200 whose only item is a user item over all of it.
std::vector<RessourceFixture> Splash()
{
    std::vector<uint8_t> dlog = Mots({100, 100, 160, 300, 2});
    for (uint8_t b : {0, 0, 0, 0, 0, 0, 0, 0})
        dlog.push_back(b);
    for (uint8_t b : Mots({0}))
        dlog.push_back(b);
    dlog.push_back(0); // empty title
    dlog.push_back(0);
    std::vector<uint8_t> ditl = Mots({0, 0, 0, 0, 0, 60, 200});
    ditl.push_back(0); // user item
    ditl.push_back(0); // no text
    return {{TELO_FOURCC('D', 'L', 'O', 'G'), 0, "", dlog}, {TELO_FOURCC('D', 'I', 'T', 'L'), 0, "", ditl}};
}

struct Vu {
    int appels = 0;
    bool visible = true;
    bool devant = true;
    int sombres = 0;
    int clairs = 0;
    bool presse = false;
};
Vu gVu;
WindowPtr gSplash;
bool gPresse;             // the mouse is pressed on the first tick
uint32_t gPremierTick;

void Regarde(DialogPtr splash)
{
    if (gVu.appels++ == 0) {
        gSplash = splash;
        gPremierTick = TickCount();
        if (gPresse)
            gVu.presse = RunXdotool({"mousemove", "--window", std::to_string(MainWindowId()), "200", "150",
                        "mousedown", "1"});
        GrafPtr avant = nullptr;
        GetPort(&avant);
        _SetPort(GetDialogPort(splash));
        // The version lies in the item's bottom-left corner: a dark copy
        // with a light one over it, one pixel up and left.
        RGBColor fond;
        GetCPixel(190, 5, &fond);
        for (int16_t y = 40; y < 60; y++)
            for (int16_t x = 0; x < 120; x++) {
                RGBColor c;
                GetCPixel(x, y, &c);
                const int32_t ecart = (int32_t)c.red + c.green + c.blue - fond.red - fond.green - fond.blue;
                gVu.sombres += ecart < -0x3000;
                gVu.clairs += ecart > 0x3000;
            }
        _SetPort(avant);
    }
    gVu.visible = gVu.visible && _IsWindowVisible((WindowRecord *)splash);
    gVu.devant = gVu.devant && FrontWindow() == splash;
}

// The display outlives the toolbox's exit routine, which may still talk to
// it: a static made before the toolbox starts is destroyed after that runs.
struct SplashBaseX : ::testing::Test {
    void SetUp() override
    {
        static XvfbDisplay x;
        ASSERT_TRUE(x.Start(800, 600));
        OpenFocusedMainWindow();
        InitWindows();
        InitDialogs(nullptr);
        PrepareDossiersBase(); // finds the toolbox's system files
        TeloInitGraf(nullptr, 2); // drawing ready, as after the program's start-up
        gVu = Vu();
        gSplash = nullptr;
        gPresse = false;
        ProcAttenteSplashBase = Regarde;
    }
    void TearDown() override
    {
        ProcAttenteSplashBase = nullptr;
    }
};

bool EstDansListe(WindowPtr w)
{
    for (WindowPtr f = GetWindowList(); f; f = (WindowPtr)((WindowRecord *)f)->nextWindow)
        if (f == w)
            return true;
    return false;
}

} // namespace

TEST_F(SplashBaseX, FolderBaseShowsItsSplashWithTheVersionForThirtyTicks)
{
    ASSERT_TRUE(CreeBaseFixture("Fix", "2.0.0", {Son(7300)}));
    std::vector<RessourceFixture> principal = Splash();
    principal.push_back(Version("2.0.0"));
    ASSERT_TRUE(EcritFichierRessources(DossierFixtures() + "REDedor/Fix.sdb/Fix.rsr", principal));
    RecenseBasesSon();
    const uint32_t debut = TickCount();
    ASSERT_TRUE(InstalleBase("Fix.sdb"));
    EXPECT_GE(TickCount() - debut, 30u);
    EXPECT_GT(gVu.appels, 0);
    EXPECT_TRUE(gVu.visible);
    EXPECT_TRUE(gVu.devant);
    EXPECT_GT(gVu.sombres, 10) << "the version's dark copy";
    EXPECT_GT(gVu.clairs, 10) << "the version's light copy";
    EXPECT_FALSE(EstDansListe(gSplash)) << "disposed once the base is open";
    EXPECT_GE(ChercheSonBase(7300), 0);
}

TEST_F(SplashBaseX, PressingTheMouseEndsTheSplashAndThePressIsNotPassedOn)
{
    ASSERT_TRUE(CreeBaseFixture("Fix", "2.0.0", {Son(7300)}));
    std::vector<RessourceFixture> principal = Splash();
    ASSERT_TRUE(EcritFichierRessources(DossierFixtures() + "REDedor/Fix.sdb/Fix.rsr", principal));
    RecenseBasesSon();
    FlushEvents(everyEvent, 0);
    gPresse = true;
    ASSERT_TRUE(InstalleBase("Fix.sdb"));
    ASSERT_TRUE(gVu.presse);
    EXPECT_LT(TickCount() - gPremierTick, 30u);
    EventRecord e;
    EXPECT_FALSE(EventAvail(mDownMask | mUpMask, &e));
    EXPECT_FALSE(EstDansListe(gSplash));
    RunXdotool({"mouseup", "1"});
}

TEST_F(SplashBaseX, BaseWithoutSplashShowsNone)
{
    ASSERT_TRUE(CreeBaseFixture("Fix", "2.0.0", {Son(7300)}));
    RecenseBasesSon();
    ASSERT_TRUE(InstalleBase("Fix.sdb"));
    EXPECT_EQ(gVu.appels, 0);
    EXPECT_GE(ChercheSonBase(7300), 0);
}

}  // namespace base_son_splash_test
