// Alerts and error reports. Without windows every report is logged,
// counted and answered at once; on the test's own X server the alerts are
// shown and answered by keys and clicks typed with xdotool: the file
// error alert and its filter, questions, the once-only hint whose box
// writes Token.cfg, and Collapse before a language is chosen, whose
// nested report goes to the toolbox diagnostic.
#include "Alerts.h"
#include "BreAlertes.h"
#include "BrePalettes.h"
#include "BreToken.h"
#include "BreToken.h"
#include "BreFiles.h"
#include "BreOuvreSauve.h"
#include "BreRapports.h"
#include "ChildProcess.h"
#include "Dialogs.h"
#include "Events.h"
#include "MainWindowTestSupport.h"
#include "Memory.h"
#include "BreDossiers.h"
#include "BreLangue.h"
#include "BreRessources.h"
#include "TeloTypes.h"
#include "Resources.h"
#include "WindowTracking.h"
#include "Windows.h"
#include "WinterSysErrorBox.h"
#include "XvfbDisplay.h"
#include "KitAnglaisTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bre_alertes_test {

namespace {

std::string LitFichierReglages(const char *nom)
{
    const char *dossier = GetDossierReglages();
    if (!dossier)
        return "";
    std::ifstream f(std::string(dossier) + nom);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string Journal()
{
    char nom[64];
    GetNomsFichiersLog(nom, nullptr);
    return LitFichierReglages(nom);
}

std::string Texte(Ptr p)
{
    std::string s = p ? std::string(p) : "(null)";
    if (p)
        DisposePtrMem(p);
    return s;
}

std::vector<std::string> gBoites;
void NoteBoite(const char *texte) { gBoites.push_back(texte); }

} // namespace

// The message format comes from the user's language kit: only a format
// with exactly one %s is used, the rest shows the text alone, and the
// buffer is sized from the lengths, so nothing is cut.
TEST(MessageAlerte, FormatTakesTheTextOnlyThroughOneS)
{
    const std::string long_(3000, 'x');
    struct Cas {
        const char *format;
        std::string texte, attendu;
    } cas[] = {
        {"%s", "50% done", "50% done"},
        {"Error: %s.", "disk full", "Error: disk full."},
        {"100%% sure: %s", "yes", "100% sure: yes"},
        {"%s and %s", "a", "a"},
        {"%d items: %s", "a", "a"},
        {"no conversion", "a", "a"},
        {"%n%s", "a", "a"},
        {"", "a", "a"},
        {"[%s]", long_, "[" + long_ + "]"},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(Texte(FormateMessageAlerte(c.format, c.texte.c_str())), c.attendu) << c.format;
}

// Without windows each report is counted with its text and answered at
// once; Collapse also leaves its line in the log.
TEST(AlertesSansFenetres, ReportsAreCountedAndAnswered)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    RemetAZeroRapportsErreurs();
    ErreurGrave(nullptr, true, "50% done");
    EXPECT_STREQ(GetDernierRapportErreur(), "50% done") << "shown as it is, not as a format";
    CollapseChaineApp(2);
    EXPECT_STREQ(GetDernierRapportErreur(), GetChaineApp(2));
    CollapseChaineApp(9999);
    EXPECT_STREQ(GetDernierRapportErreur(), "#STRVRAC 9999");
    EXPECT_NE(Journal().find("Collapse : '#STRVRAC 9999'\n"), std::string::npos) << Journal();
    Avertissement(nullptr, false, "%d%%", 12);
    EXPECT_STREQ(GetDernierRapportErreur(), "12%");
    EXPECT_EQ(GetNbRapportsErreurs(), 4);

    const int32_t questions = GetNbQuestions();
    SetReponseQuestions(false);
    EXPECT_FALSE(AlerteQuestion(nullptr, true, "Go?"));
    SetReponseQuestions(true);
    EXPECT_TRUE(AlerteQuestionStr(92));
    EXPECT_EQ(GetNbQuestions(), questions + 2);
    EXPECT_STREQ(GetDernierRapportErreur(), GetChaineApp(92));
    EXPECT_EQ(GetNbRapportsErreurs(), 4) << "questions are counted apart";
}

TEST(AlertesSansFenetres, SilentModeKeepsCollapseQuiet)
{
    RemetAZeroRapportsErreurs();
    SetModeSilencieux(true);
    Collapse("quiet %d", 1);
    InformationUneFois(7, "hint");
    SetModeSilencieux(false);
    EXPECT_EQ(GetNbRapportsErreurs(), 0);
    EXPECT_EQ(Journal().find("quiet"), std::string::npos);
    ErreurFichier("x.zel", -43);
    EXPECT_EQ(GetNbRapportsErreurs(), 1) << "file errors never consult the silent mode";
}

// The model's reports reach the alerts, the sink of any program that holds
// them: counted with their text, questions answered as the alerts answer.
TEST(AlertesSansFenetres, ModelReportsAreTheAlerts)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    RemetAZeroRapportsErreurs();
    RapportAvertissement(false, "%d%%", 12);
    EXPECT_STREQ(GetDernierRapportErreur(), "12%");
    RapportErreurGraveStr(2);
    EXPECT_STREQ(GetDernierRapportErreur(), GetChaineApp(2));
    RapportErreurFichier("a.zel", 65497);
    EXPECT_STREQ(GetDernierRapportErreur(), "Fichier 'a.zel' : erreur -39");
    RapportIncoherence("bar %d", 7);
    EXPECT_STREQ(GetDernierRapportErreur(), "bar 7");
    EXPECT_EQ(GetNbRapportsErreurs(), 4);
    RapportEchec("not shown");
    EXPECT_EQ(GetNbRapportsErreurs(), 4) << "a failure without a window is no alert";

    const int32_t questions = GetNbQuestions();
    SetReponseQuestions(false);
    EXPECT_FALSE(RapportQuestion(true, "Go?"));
    EXPECT_FALSE(RapportQuestionStr(92));
    SetReponseQuestions(true);
    EXPECT_TRUE(RapportQuestionStrFenetre(92));
    EXPECT_EQ(GetNbQuestions(), questions + 3);
    SetProcReponseAlerte([](int16_t genre, int16_t id, const char *) -> int16_t {
        return genre == kReponseAlerteRessource ? (int16_t)(id - 2000) : 1;
    });
    EXPECT_EQ(RapportAlerte(2003), 3);
    SetProcReponseAlerte(nullptr);
}

// Token.cfg: one line per kind and number, the last write last; kinds
// compare without case; either value silences the hint.
TEST(AlertesSansFenetres, TokensKeepOneLinePerKindAndNumber)
{
    EXPECT_TRUE(EstInformationAAfficher(7));
    MasqueInformationDefaut(7);
    EcritToken("OTHER", 3, 5);
    MasqueInformation(7);
    EXPECT_EQ(LitFichierReglages("Token.cfg"), "OTHER 3 5\nINFO 7 1\n");
    int16_t valeur = 0;
    EXPECT_EQ(LitToken("info", 7, &valeur), 1);
    EXPECT_EQ(valeur, 1);
    EXPECT_EQ(LitToken("INFO", 8, nullptr), 0);
    EXPECT_FALSE(EstInformationAAfficher(7));
    RemetAZeroRapportsErreurs();
    InformationStrUneFois(7);
    EXPECT_EQ(GetNbRapportsErreurs(), 0) << "a silenced hint is not shown";
}

// Before a language is chosen, Collapse falls back to dialog 128; when
// that cannot open either, the failure's own Collapse meets the one on
// screen and goes to the toolbox diagnostic, then so does the message.
TEST(AlertesSansLangue, NestedCollapseGoesToTheDiagnostic)
{
    StartPixelTests();
    qd.screenBits.bounds = Rect{0, 0, 600, 800};
    InitWindows();
    InitDialogs(nullptr);
    WinterSysSetErrorBoxProc(NoteBoite);
    SetLangueInterface(-1);
    gBoites.clear();
    Collapse("boom %d", 1);
    ASSERT_GE(gBoites.size(), 2u);
    EXPECT_NE(gBoites[gBoites.size() - 2].find("128"), std::string::npos) << gBoites[gBoites.size() - 2];
    EXPECT_EQ(gBoites.back(), "boom 1");

    gBoites.clear();
    ErreurGrave(nullptr, true, "grave");
    ASSERT_FALSE(gBoites.empty());
    EXPECT_EQ(gBoites.back(), "ErreurGrave grave");
    SetLangueInterface(1);
}

namespace {

struct AlertesAffichees : ::testing::Test {
    XvfbDisplay x;
    ChildProcess clavier;
    void SetUp() override
    {
        ASSERT_TRUE(x.Start(800, 600));
        OpenFocusedMainWindow();
        if (qd.screenBits.bounds.right <= qd.screenBits.bounds.left)
            qd.screenBits.bounds = Rect{0, 0, 600, 800};
        InitWindows();
        InitDialogs(nullptr);
        WinterSysSetErrorBoxProc(NoteBoite);
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        const std::string chemin = std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr";
        ASSERT_GT(OpenResFile(chemin.c_str()), 0) << chemin;
        FlushEvents(everyEvent, 0);
        RemetAZeroRapportsErreurs();
    }
    // Runs the xdotool actions two seconds from now, when the alert the
    // caller opens next is up. An alert drops the keys typed before it
    // shows, so a key sent before a busy machine has opened the alert would
    // leave it waiting for ever.
    void Repond(std::vector<std::string> actions)
    {
        std::vector<std::string> args = {"xdotool", "sleep", "2"};
        args.insert(args.end(), actions.begin(), actions.end());
        ASSERT_TRUE(clavier.Start("xdotool", args));
    }
    // The main window has the focus: keys typed go to it.
    std::vector<std::string> Touche(const char *touche) const { return {"key", touche}; }
    void Attend() { EXPECT_EQ(clavier.Wait(10000), 0); }
};

} // namespace

TEST_F(AlertesAffichees, FileErrorIsLoggedThenShownInItsAlert)
{
    Repond(Touche("Return"));
    ErreurFichier("x.zel", -43);
    Attend();
    EXPECT_NE(Journal().find("BigBadError 'Fichier 'x.zel' : erreur -43'\n"), std::string::npos) << Journal();
    EXPECT_STREQ(prmtexte[0], "Fichier 'x.zel' : erreur -43");
    EXPECT_EQ(GetNbRapportsErreurs(), 1);

    // The filter: Escape answers item 2, other keys reach no item.
    std::vector<std::string> touches = Touche("a");
    for (const char *k : {"b", "Escape"}) {
        std::vector<std::string> t = Touche(k);
        touches.insert(touches.end(), t.begin(), t.end());
    }
    Repond(touches);
    EXPECT_EQ(AlerteStandard(kAlerteErreurFichier), 2);
    Attend();

    // The factory values question has Cancel first: Escape answers it, and
    // the next alert's Escape is item 2 again.
    Repond(Touche("Escape"));
    EXPECT_EQ(AlerteStandardAnnulation(215, 1), 1);
    Attend();
    Repond(Touche("Escape"));
    EXPECT_EQ(AlerteStandard(kAlerteErreurFichier), 2);
    Attend();
}

TEST_F(AlertesAffichees, QuestionsAnswerWithTheirButtons)
{
    Repond(Touche("Return"));
    EXPECT_TRUE(AlerteQuestion(nullptr, true, "Go on?"));
    Attend();
    Repond(Touche("Escape"));
    EXPECT_FALSE(AlerteQuestionStr(92));
    Attend();
    Repond(Touche("Return"));
    ErreurGrave(nullptr, true, "50% done");
    Attend();
    EXPECT_STREQ(GetDernierRapportErreur(), "50% done");
}

// Before a language is chosen, Collapse and warnings use dialog 128,
// which Return closes; nothing reaches the diagnostic.
TEST_F(AlertesAffichees, WithoutLanguageTheFallbackDialogIsShown)
{
    SetLangueInterface(-1);
    gBoites.clear();
    Repond(Touche("Return"));
    Collapse("shown %d", 1);
    Attend();
    Repond(Touche("Return"));
    Avertissement(nullptr, false, "careful");
    Attend();
    SetLangueInterface(1);
    EXPECT_TRUE(gBoites.empty()) << gBoites.front();
    EXPECT_EQ(GetNbRapportsErreurs(), 2);
}

// Ticking the box of the once-only hint appends "INFO 7 1" once; the hint
// is then never shown again. Answering without ticking writes nothing.
TEST_F(AlertesAffichees, TickedHintIsSilencedForGood)
{
    // Where the box will be: the dialog opens at the place its resource gives.
    DialogPtr d = GetNewDialog(kDialogueInformationUneFois, nullptr, (WindowPtr)-1);
    ASSERT_NE(d, nullptr);
    Rect contenu, boite;
    TeloGetWindowGlobalContent(d, &contenu);
    ASSERT_EQ(TeloGetDialogItemRect(d, 3, &boite), 1);
    DisposeDialog(d);
    const int h = contenu.left + boite.left + 8, v = contenu.top + (boite.top + boite.bottom) / 2;

    Repond(Touche("Return"));
    InformationUneFois(8, "Hint %d", 8);
    Attend();
    EXPECT_EQ(LitFichierReglages("Token.cfg"), "");
    EXPECT_EQ(GetNbRapportsErreurs(), 1);

    std::vector<std::string> actions = {"mousemove", "--window", std::to_string(MainWindowId()),
                                        std::to_string(h), std::to_string(v), "click", "1", "sleep", "0.3"};
    std::vector<std::string> t = Touche("Return");
    actions.insert(actions.end(), t.begin(), t.end());
    Repond(actions);
    InformationUneFois(7, "Hint %d", 7);
    Attend();
    EXPECT_EQ(LitFichierReglages("Token.cfg"), "INFO 7 1\n");
    InformationUneFois(7, "Hint %d", 7);
    EXPECT_EQ(LitFichierReglages("Token.cfg"), "INFO 7 1\n");
    EXPECT_EQ(GetNbRapportsErreurs(), 2);
}

}  // namespace bre_alertes_test
