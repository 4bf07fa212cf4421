// The progress display on the test's own display, with the clock and the
// keyboard injected: nothing shows for work done within a second, dialog
// 6300 shows past it, the bar counts to 32000 at most, nested brackets
// close at the outer one, Escape asks whether to stop (no: the work goes
// on), and another client's calls are ignored while one owns the display.
#include "BreProgression.h"

#include "BreAlertes.h"
#include "BreClavierEtat.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "DialoguesApplicationTestSupport.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace bre_progression_test {

namespace {

uint32_t gTicks = 0;
uint32_t Horloge(void) { return gTicks; }
bool gEchap = false;
void Touches(KeyMap touches)
{
    memset(touches, 0, sizeof(KeyMap));
    if (gEchap)
        touches[kToucheEchappement >> 5] |= 1u << ((kToucheEchappement & 31) ^ 24);
}
std::vector<std::string> gQuestions;
int16_t Repond(int16_t genre, int16_t, const char *texte)
{
    if (genre == kReponseAlerteQuestion)
        gQuestions.push_back(texte ? texte : "");
    return 2; // no
}

struct Progression : DialoguesApplication {
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        ASSERT_GT(OpenResFile((std::string(dossier ? dossier : ".") + "/Rsrc/EnglishStrings.rsr").c_str()), 0);
        gTicks = 1000;
        gEchap = false;
        gQuestions.clear();
        SetHorlogeProgression(Horloge);
        SourcesClavier s = {Touches, nullptr, Horloge};
        SetSourcesClavier(&s);
        RemetAZeroAbandonUtilisateur();
        SetProcReponseAlerte(Repond);
    }
    void TearDown() override
    {
        ArreteProgression(0);
        SetProcReponseAlerte(nullptr);
        SetSourcesClavier(nullptr);
        SetHorlogeProgression(nullptr);
        DialoguesApplication::TearDown();
    }
    // Steps of the work from the current tick, `pas` ticks apart.
    bool Travaille(uint32_t depuis, int n, uint32_t pas, uint32_t proprietaire = 0)
    {
        bool arret = false;
        for (int i = 0; i < n; i++) {
            gTicks += pas;
            arret = ProgressionAnnulee(depuis + (uint32_t)i, proprietaire) || arret;
        }
        return arret;
    }
};

} // namespace

TEST_F(Progression, ShownOnlyPastASecondWithItsBarScaledAndNestedBracketsClosingAtTheOuter)
{
    UsePrivateFontConfig(); // captions are measured to fit their item
    TeloGetFontList();
    // 50 ticks of work: nothing shows, before or after the close.
    SetTexteEtProgression(7, 100, 0);
    Travaille(0, 10, 5);
    EXPECT_EQ(GetDialogueProgression(), nullptr);
    FermeProgression(0);
    EXPECT_FALSE(EstProgressionEnCours());
    EXPECT_EQ(GetDialogueProgression(), nullptr);

    // Still open at 61 ticks: dialog 6300 with the caption and the bar.
    SetTexteEtProgression(7, 100000, 0);
    gTicks += 61;
    ProgressionAnnulee(50000, 0);
    DialogPtr d = GetDialogueProgression();
    ASSERT_NE(d, nullptr);
    ContexteDialogue *c = GetContexteDialogue(d);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->idRessource, kDialogueProgression);
    int32_t maximum = 0, valeur = 0;
    GetBarreProgression(&maximum, &valeur);
    EXPECT_EQ(maximum, 32000);
    EXPECT_EQ(valeur, 16000);
    EXPECT_EQ(GetMaxProgression(), 100000u);
    // A caption wider than its item is cut to fit, ending in "...".
    std::string longue;
    for (int i = 0; i < 40; i++)
        longue += "Rendering every staff ";
    SetTexteProgressionDirect(longue.c_str(), 0);
    char vue[kTailleTexteItem * 4] = "";
    GetTexteItemUTF(d, 3, vue);
    const size_t n = strlen(vue);
    ASSERT_GT(n, 3u);
    EXPECT_LT(n, longue.size());
    EXPECT_STREQ(vue + n - 3, "...") << n << " [" << vue << "]";
    EXPECT_EQ(longue.compare(0, n - 3, vue, n - 3), 0) << vue;

    // A bracket inside: its close leaves the display, the outer one ends it.
    SetTexteEtProgression(0, 10, 0);
    EXPECT_EQ(GetMaxProgression(), 100000u) << "an inner bracket keeps the outer maximum";
    FermeProgression(0);
    EXPECT_NE(GetDialogueProgression(), nullptr);
    FermeProgression(0);
    EXPECT_EQ(GetDialogueProgression(), nullptr);
    EXPECT_FALSE(EstProgressionEnCours());
}

TEST_F(Progression, EscapeAsksAndNoLetsTheWorkGoOn)
{
    SetTexteEtProgression(7, 1000, 0);
    gEchap = true;
    // Stop requests are read at every sixth redraw only, 12 ticks apart.
    EXPECT_FALSE(Travaille(0, 5, 13));
    EXPECT_TRUE(gQuestions.empty()) << "no key read before the sixth redraw";
    EXPECT_FALSE(Travaille(5, 1, 13)) << "answered no: the work goes on";
    ASSERT_EQ(gQuestions.size(), 1u);
    EXPECT_EQ(gQuestions[0], "Stop the operation in progress?");
    EXPECT_TRUE(EstProgressionEnCours());
    FermeProgression(0);
}

TEST_F(Progression, AnotherClientsCallsAreIgnoredWhileOneOwnsTheDisplay)
{
    SetTexteEtProgression(7, 500, 42);
    SetTexteEtProgression(8, 900, kProprietaireJukebox);
    SetProgression(900, kProprietaireJukebox);
    EXPECT_EQ(GetMaxProgression(), 500u);
    EXPECT_EQ(GetEtatProgression().legende, 7);
    FermeProgression(kProprietaireJukebox);
    EXPECT_TRUE(EstProgressionEnCours());
    // The owner's close gives the display up.
    FermeProgression(42);
    EXPECT_FALSE(EstProgressionEnCours());
    SetTexteEtProgression(8, 900, kProprietaireJukebox);
    EXPECT_EQ(GetMaxProgression(), 900u);
    FermeProgression(kProprietaireJukebox);
}

}  // namespace bre_progression_test
