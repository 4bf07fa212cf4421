// Key predicates over the key map's bit layout, the modifier snapshot, the
// shift override, the user-abort poll (injected ticks and keys, then a real
// Escape typed under Xvfb) and the MIDI-input switch.
#include "BreClavierEtat.h"
#include "ChildProcess.h"
#include "MainWindowTestSupport.h"
#include "TimeManager.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

namespace bre_clavier_etat_test {

namespace {

// The injected keyboard: keys held, the modifiers word and the tick count.
KeyMap sTouches;
uint16_t sModifiers;
uint32_t sTicks;
int sLectures; // key map readings

void LitTouches(KeyMap touches)
{
    sLectures++;
    memcpy(touches, sTouches, sizeof sTouches);
}
uint16_t LitModifiers(void) { return sModifiers; }
uint32_t LitTicks(void) { return sTicks; }

// Holds exactly these keys, set as the platform sets them: byte 4 * (k /
// 32) + 3 - (k mod 32) / 8 of the map, bit k mod 8.
void Tiens(std::initializer_list<int> codes)
{
    memset(sTouches, 0, sizeof sTouches);
    uint8_t *octets = (uint8_t *)sTouches;
    for (int k : codes)
        octets[(k / 32) * 4 + 3 - (k % 32) / 8] |= (uint8_t)(1 << (k % 8));
}

struct ClavierInjecte : ::testing::Test {
    void SetUp() override
    {
        Tiens({});
        sModifiers = 0;
        sTicks = 0;
        sLectures = 0;
        SourcesClavier s = {LitTouches, LitModifiers, LitTicks};
        SetSourcesClavier(&s);
        RemetAZeroAbandonUtilisateur();
    }
    void TearDown() override { SetSourcesClavier(nullptr); }
};

} // namespace

TEST_F(ClavierInjecte, PredicatesReadTheirKeyCodes)
{
    struct Cas {
        int code;
        Boolean (*predicat)(void);
    } cas[] = {{56, IsShiftKeyDown}, {55, IsCommandKeyDown}, {58, IsOptionKeyDown}, {49, IsSpaceKeyDown}};
    for (const Cas &c : cas) {
        Tiens({c.code});
        for (const Cas &autre : cas)
            EXPECT_EQ(autre.predicat(), autre.code == c.code) << "key " << c.code << " asking " << autre.code;
        EXPECT_TRUE(IsKeyDown((int16_t)c.code));
    }
    Tiens({60, 61}); // right Shift and right Alt
    EXPECT_FALSE(IsShiftKeyDown());
    EXPECT_FALSE(IsOptionKeyDown());
    EXPECT_TRUE(IsKeyDown(60));
    Tiens({0, 127});
    EXPECT_TRUE(IsKeyDown(0));
    EXPECT_TRUE(IsKeyDown(127));
    EXPECT_FALSE(IsKeyDown(128)) << "beyond the map";
    EXPECT_FALSE(IsKeyDown(-1));
    Tiens({55});
    EXPECT_FALSE(IsControlKeyDown()) << "the Control keys are command here";
}

TEST_F(ClavierInjecte, ModifierSnapshotIgnoresTheRightShift)
{
    uint8_t shift = 9, commande = 9, option = 9;
    sModifiers = 0x0200 | 0x0800;
    GetEtatModifiers(&shift, &commande, &option);
    EXPECT_EQ(shift, 1);
    EXPECT_EQ(commande, 0);
    EXPECT_EQ(option, 1);
    sModifiers = 0x2000 | 0x0100; // right Shift, command
    GetEtatModifiers(&shift, &commande, &option);
    EXPECT_EQ(shift, 0);
    EXPECT_EQ(commande, 1);
    EXPECT_EQ(option, 0);
}

TEST_F(ClavierInjecte, ShiftOverrideHoldsUntilReleased)
{
    Tiens({56});
    EXPECT_TRUE(GetEtatShift());
    ForceEtatShift(0);
    EXPECT_FALSE(GetEtatShift()) << "forced up while held";
    EXPECT_TRUE(IsShiftKeyDown()) << "the key itself still answers";
    Tiens({});
    ForceEtatShift(1);
    EXPECT_TRUE(GetEtatShift());
    LibereEtatShift();
    EXPECT_FALSE(GetEtatShift());
    Tiens({56});
    EXPECT_TRUE(GetEtatShift());
}

TEST_F(ClavierInjecte, AbortPollReadsOncePerSixtyOneTicks)
{
    sTicks = 100;
    EXPECT_FALSE(TesteAbandonUtilisateur());
    EXPECT_EQ(sLectures, 1) << "read at tick 100";
    Tiens({53});
    sTicks = 160; // 60 ticks after that reading
    EXPECT_FALSE(TesteAbandonUtilisateur());
    EXPECT_EQ(sLectures, 1) << "the throttle reads nothing";
    sTicks = 161;
    EXPECT_TRUE(TesteAbandonUtilisateur());
    EXPECT_EQ(sLectures, 2);

    Tiens({});
    sTicks = 300;
    EXPECT_FALSE(TesteAbandonUtilisateur()) << "no key now";
    EXPECT_TRUE(LitAbandonUtilisateur()) << "the flag stayed until read";
    EXPECT_FALSE(LitAbandonUtilisateur());

    struct Cas {
        std::initializer_list<int> touches;
        bool abandon;
    } cas[] = {{{55}, false}, {{43}, false}, {{55, 43}, true}, {{53}, true}, {{56, 43}, false}};
    for (const Cas &c : cas) {
        sTicks += 61;
        Tiens(c.touches);
        EXPECT_EQ(TesteAbandonUtilisateur(), c.abandon) << "keys " << *c.touches.begin();
        EXPECT_EQ(LitAbandonUtilisateur(), c.abandon);
    }
}

TEST_F(ClavierInjecte, AbortPollComparesTicksUnsigned)
{
    sTicks = 0;
    EXPECT_FALSE(TesteAbandonUtilisateur());
    EXPECT_EQ(sLectures, 0) << "tick 0 is not above the first poll tick";
    Tiens({53});
    sTicks = 0xFFFFFFF0u;
    EXPECT_TRUE(TesteAbandonUtilisateur());
    sTicks = 5; // the count wrapped: below the next poll tick, unsigned
    LitAbandonUtilisateur();
    EXPECT_FALSE(TesteAbandonUtilisateur());
}

TEST(BreClavierEtat, MidiInputSwitchRestoresAroundADialog)
{
    EXPECT_TRUE(IsEntreeMidiActive()) << "on until the preferences say otherwise";
    const Boolean utilisateur = SetEntreeMidiActive(0);
    EXPECT_TRUE(utilisateur);
    const Boolean avant = SetEntreeMidiActive(1); // a chord dialog opens
    EXPECT_FALSE(avant);
    SetEntreeMidiActive(avant); // ... and closes
    EXPECT_FALSE(IsEntreeMidiActive());

    const int32_t sauvegardes = GetNbSauvegardesPreferences();
    InverseEntreeMidiActive();
    EXPECT_TRUE(IsEntreeMidiActive());
    EXPECT_EQ(GetNbSauvegardesPreferences(), sauvegardes + 1) << "the palette button saves the preferences";
}

// A long loop polling on the real keyboard: Escape pressed on the test's
// own X server just after a reading ends it at the next reading, 61 ticks
// later, without the loop taking any event itself.
TEST(BreClavierEtatDisplay, EscapeHeldEndsALongLoop)
{
    XvfbDisplay x;
    ASSERT_TRUE(x.Start(800, 600));
    OpenFocusedMainWindow();
    RemetAZeroAbandonUtilisateur();
    uint32_t lecture = 0;
    while ((lecture = TickCount()) == 0)
        ;
    ASSERT_FALSE(TesteAbandonUtilisateur()) << "read with no key down";
    ASSERT_TRUE(RunXdotool({"keydown", "Escape"}));
    bool abandon = false;
    uint32_t fin = lecture;
    // The tick is read after each reading: read before, a loaded machine
    // could let a tick or two pass before the reading itself.
    while (!abandon && fin - lecture < 600) {
        abandon = TesteAbandonUtilisateur();
        fin = TickCount();
    }
    RunXdotool({"keyup", "Escape"});
    EXPECT_TRUE(abandon);
    // The first reading after the interval ends it; a loaded machine may
    // come to that reading a few ticks late, but never a whole interval.
    EXPECT_LT(fin - lecture, 120u);
    EXPECT_GE(fin - lecture, 60u) << "no reading before the interval is over";
    EXPECT_TRUE(LitAbandonUtilisateur());
}

}  // namespace bre_clavier_etat_test
