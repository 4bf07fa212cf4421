// The preferences dialog on the test's own display, played by the dialog
// loop's hook (which reads and changes the dialog, then forces the item to
// hit): the page a name opens, the pages the dock mode offers, the values
// typed and stored on OK into GENERAL.CFG, Cancel giving every value and
// the toolbox's own settings back, and the theme addresses opened only as
// web or mail addresses, each as one argument.
#include "BreDialoguePreferences.h"

#include "Annulation.h"
#include "BackingScale.h"
#include "BreDialogue.h"
#include "BreDossiers.h"
#include "BreItems.h"
#include "BreLangue.h"
#include "BrePlacementMarques.h"
#include "BrePotard.h"
#include "BreThemeSetup.h"
#include "BreStyles.h"
#include "BreStylesPref.h"
#include "BreToken.h"
#include "FontEquivalence.h"
#include "ColorCursors.h"
#include "DialoguesApplicationTestSupport.h"
#include "InstallationTestSupport.h"
#include "Preferences.h"
#include "BreDockEtat.h"
#include "ThemeState.h"
#include "StringResources.h"
#include "Windows.h"
#include "PopupTestSupport.h"
#include "BreDialoguePreferencesPages.h"
#include "SENTETES.h"
#include "SMISEPAG.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace bre_dialogue_preferences_test {

namespace {

using namespace installation;

// One loop turn: what the user does to the dialog, then the item hit (0
// none). After the last turn, Cancel.
struct Tour {
    // May be empty: Pilote tests it before the call, so nullptr makes a turn that only hits its
    // item.
    std::function<void(DialogPtr)> action;
    int16_t item;
};
// The script is global because the hook receives the dialog's context and nothing of the test;
// Joue fills it and Pilote reads it.
std::vector<Tour> gTours;
// Index of the next turn. It goes on counting past the end of gTours, so it may only be compared
// with the size, not used as an index unchecked.
size_t gTour;

// The loop's hook. The action runs before the item is forced, so text typed in a turn is already
// in the dialog when that turn's OK or button is handled.
void Pilote(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    if (gTour < gTours.size()) {
        if (gTours[gTour].action)
            gTours[gTour].action(c->dialogue);
        SetChoixDialogueForce(gTours[gTour].item, 0);
    } else {
        // Forcing item 2 on a script that has run out closes the dialog; without it the loop would
        // wait for a user who is not there.
        SetChoixDialogueForce(2, 0);
    }
    gTour++;
}

// Only loads the script: nothing is played until the test opens a dialog. Any turns left from the
// previous script are dropped and the count starts again at 0.
void Joue(std::vector<Tour> tours)
{
    gTours = std::move(tours);
    gTour = 0;
}

std::string Titre(DialogPtr d)
{
    char titre[256];
    GetWTitle(d, titre);
    return titre;
}

// Reads the bytes as they are. A file that can't be opened gives an empty string, so a missing
// file shows up as a failed comparison and not as an error here.
std::string Lit(const std::string &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The name is appended directly, so the folder has to end with its separator. The file is read
// again at each call, which is why tests that need the earlier state keep a copy.
std::string General() { return Lit(std::string(GetDossierReglages()) + "GENERAL.CFG"); }

// The value written after a key of GENERAL.CFG ("" when absent).
std::string Valeur(const std::string &texte, const std::string &cle)
{
    std::istringstream s(texte);
    std::string ligne;
    while (std::getline(s, ligne)) {
        // The line is split at blanks: the first word must equal the key exactly and the second is
        // the value, so "NbAnnulationsMultiples 12" gives "12". A value with blanks is cut at its
        // first word, and the first matching line wins.
        std::istringstream l(ligne);
        std::string k, v;
        l >> k >> v;
        if (k == cle)
            return v;
    }
    return "";
}

// The lambda keeps the pointer and not a copy of the text, so the text must live until the dialog
// has been played; the callers pass string literals.
std::function<void(DialogPtr)> Tape(int16_t item, const char *texte)
{
    return [item, texte](DialogPtr d) { SetTexteItem(d, item, texte); };
}

// Every test starts from the same preferences with the dock off, an empty script and the hook in
// place, so that the order of the tests doesn't matter.
struct DialoguePrefs : DialoguesApplication {
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        Demarre(Racine());
        // Prefs is a global the tests write to, so it is filled again before each of them.
        InitPreferencesValeurs(&Prefs);
        SetModeDock(false);
        gTours.clear();
        gTour = 0;
        ProcIdleDialogue = Pilote;
    }
    void TearDown() override
    {
        // The dock mode is global too, and the test of the pages offered ends with it on.
        SetModeDock(false);
        DialoguesApplication::TearDown();
    }
};

} // namespace

TEST_F(DialoguePrefs, ANameOpensItsPageAndAnUnknownNameTheLastPageShown)
{
    // The order of the rows counts: "no such page" has no page of its own and shows the one opened
    // just before it, so it must follow "Undo". "Export" shows that another name can lead to the
    // same page.
    const struct {
        const char *nom;
        const char *titre;
    } cas[] = {{"Keyboard ", "Preferences: Keyboard "}, {"Print/export", "Preferences: Print/export"},
               {"Export", "Preferences: Print/export"},   {"Undo", "Preferences: Undo"},
               {"no such page", "Preferences: Undo"},     {"Themes", "Preferences: Themes"},
               {"Icons", "Preferences: Icons Set"},      {"Midi Import", "Preferences: Midi Import"}};
    for (const auto &c : cas) {
        std::string vu;
        // The title is taken by reference, which holds because the dialog runs and closes inside
        // OuvrePreferencesPage, while the variable is still alive.
        Joue({{[&vu](DialogPtr d) { vu = Titre(d); }, 2}});
        OuvrePreferencesPage(c.nom);
        EXPECT_EQ(vu, c.titre) << c.nom;
    }
    // The arrows walk the pages offered, the last one back to the first.
    std::vector<std::string> vus;
    auto note = [&vus](DialogPtr d) { vus.push_back(Titre(d)); };
    // Item 4 goes to the next page and item 3 to the previous one. Each title is noted before the
    // item is hit: Paths, 4 to Marks, 4 to External modules, 3 back to Marks, then 2 closes.
    Joue({{note, 4}, {note, 4}, {note, 3}, {note, 2}});
    OuvrePreferencesPage("Paths");
    EXPECT_EQ(vus, (std::vector<std::string>{"Preferences: Paths", "Preferences: Marks", "Preferences: External modules",
                                             "Preferences: Marks"}));
}

TEST_F(DialoguePrefs, TheDockModeDecidesWhichPagesAreOffered)
{
    // The page indices the filter refuses, in rising order as the loop below collects them. Pages
    // 23, 26 and 27 are refused in both modes; without the dock 20 joins them, with it 2 and 19
    // do.
    const struct {
        bool dock;
        std::vector<int16_t> caches;
    } cas[] = {{false, {20, 23, 26, 27}}, {true, {2, 19, 23, 26, 27}}};
    for (const auto &c : cas) {
        SetModeDock(c.dock);
        std::vector<int16_t> caches;
        for (int16_t p = 0; p < kNbPagesPreferences; p++)
            if (!FiltrePagePreferences(nullptr, p))
                caches.push_back(p);
        EXPECT_EQ(caches, c.caches) << "dock " << c.dock;
    }
    // With the dock, "Icons Set" is not reached: the pages after it come one
    // place earlier, and asking for it opens the next page offered.
    SetModeDock(true);
    std::string vu;
    Joue({{[&vu](DialogPtr d) { vu = Titre(d); }, 2}});
    OuvrePreferencesPage("Dock");
    EXPECT_EQ(vu, "Preferences: Dock");
    Joue({{[&vu](DialogPtr d) { vu = Titre(d); }, 2}});
    OuvrePreferencesPage("Icons Set");
    EXPECT_EQ(vu, "Preferences: Startup");
    Joue({{[&vu](DialogPtr d) { vu = Titre(d); }, 2}});
    OuvrePreferencesPage("Paths");
    EXPECT_EQ(vu, "Preferences: Paths");
}

TEST_F(DialoguePrefs, TypedNumbersAreStoredWithinTheirBoundsOnOk)
{
    // Both ends of a range are tried: for the undo count 0 is raised to 1, 100 is lowered to 64
    // and 12 is kept. Negative input ends at 0 for the menu's file count and for the backup
    // setting.
    const struct {
        const char *page;
        int16_t item;
        const char *tape;
        const char *cle;
        const char *ecrit;
    } cas[] = {{"Undo", kItemAnnulationNombre, "0", "NbAnnulationsMultiples", "1"},
               {"Undo", kItemAnnulationNombre, "100", "NbAnnulationsMultiples", "64"},
               {"Undo", kItemAnnulationNombre, "12", "NbAnnulationsMultiples", "12"},
               {"Edit", kItemEditionFichiersMenu, "40", "NombreFichiersDansMenu", "31"},
               {"Edit", kItemEditionFichiersMenu, "-3", "NombreFichiersDansMenu", "0"},
               {"Save", kItemSauveBak, "-2", "IsCreateBak", "0"}};
    for (const auto &c : cas) {
        // Typing and OK share one turn, so the value has to be taken from the field by OK itself,
        // with no event in between.
        Joue({{Tape(c.item, c.tape), 1}});
        OuvrePreferencesPage(c.page);
        EXPECT_EQ(Valeur(General(), c.cle), c.ecrit) << c.page << " " << c.tape;
    }
}

TEST_F(DialoguePrefs, NoHoursOnTheSavePageTurnTheReminderAndTheAutomaticSaveOff)
{
    // Two turns: the box is ticked first, then the hours are typed and confirmed. Two hours are
    // stored in seconds, 2 * 3600 = 7200.
    Joue({{nullptr, kItemSauveAuto}, {Tape(kItemSauveHeures, "2"), 1}});
    OuvrePreferencesPage("Save");
    EXPECT_EQ(Prefs.AutoSave, 1);
    EXPECT_EQ(Prefs.TempsPreviensModif, 7200);
    std::string texte = General();
    EXPECT_EQ(Valeur(texte, "AutoSave"), "1");
    // The automatic save is still on from the first half, so the 0 in the file below is the effect
    // of the hours and not the starting state.
    Joue({{Tape(kItemSauveHeures, "0"), 1}});
    OuvrePreferencesPage("Save");
    texte = General();
    EXPECT_EQ(Valeur(texte, "AutoSave"), "0");
    EXPECT_EQ(Valeur(texte, "IsPreviensModif"), "0");
    EXPECT_EQ(Prefs.AutoSave, 0);
    EXPECT_EQ(Prefs.IsPreviensModif, 0);
}

TEST_F(DialoguePrefs, PurgeNowDeletesTheKeptUndoHistoryAndIsEnabledOnlyWhileThereIsSome)
{
    const char *dossier = GetDossierHistoriqueUndo();
    // Checked first because building a std::string from a null pointer is undefined.
    ASSERT_NE(dossier, nullptr);
    const std::string fichier = std::string(dossier) + "Old score_0000002a.data.history";
    {
        // The inner block closes the stream, so the file is complete on disk before the history is
        // looked for.
        std::ofstream f(fichier, std::ios::binary);
        f << "units";
    }
    ASSERT_TRUE(ExisteHistoriqueUndo());
    std::vector<bool> actif;
    // Noted at the start of each turn: once before the purge is hit and once after it, which gives
    // true then false within a single opening of the dialog.
    auto note = [&actif](DialogPtr d) { actif.push_back(EstItemActif(d, kItemAnnulationPurge)); };
    // The dialog is left with Cancel, yet the file must be gone: the purge acts at once and is not
    // among the things Cancel gives back.
    Joue({{note, kItemAnnulationPurge}, {note, 2}});
    OuvrePreferencesPage("Undo");
    EXPECT_EQ(actif, (std::vector<bool>{true, false}));
    EXPECT_FALSE(ExisteHistoriqueUndo());
    EXPECT_NE(access(fichier.c_str(), F_OK), 0);
}

// Items the pages keep out of sight leave their preferences as they were.
TEST_F(DialoguePrefs, HiddenItemsLeaveTheirPreferencesAlone)
{
    // Non-zero values throughout, so that a page storing the empty state of an item it doesn't
    // show would be noticed.
    Prefs.ModePageAdapteDocument = 1;
    Prefs.IsConfirmeEcraseRange = 1;
    Prefs.EchoMidiInSurMidi3 = 1;
    Prefs.EchoSaisieTempsReelEnNumerique = 1;
    Prefs.displayOverflowAllowed = 1;
    Prefs.ForcerModePage = 2;
    Prefs.previentPapierChange = 1;
    for (const char *page : {"Edit", "Echo", "Play", "Load"}) {
        // OK at once with nothing touched: the page still goes through its storing, which is where
        // a hidden item could overwrite its preference.
        Joue({{nullptr, 1}});
        OuvrePreferencesPage(page);
    }
    EXPECT_EQ(Prefs.ModePageAdapteDocument, 1);
    EXPECT_EQ(Prefs.IsConfirmeEcraseRange, 1);
    EXPECT_EQ(Prefs.EchoMidiInSurMidi3, 1);
    EXPECT_EQ(Prefs.EchoSaisieTempsReelEnNumerique, 1);
    EXPECT_EQ(Prefs.displayOverflowAllowed, 1);
    EXPECT_EQ(Prefs.ForcerModePage, 2);
    EXPECT_EQ(Prefs.previentPapierChange, 1);
}

TEST_F(DialoguePrefs, CheckBoxesToggleAndOkStoresThem)
{
    // The starting value is read and not assumed, so the test holds whichever way the default is
    // set.
    const uint8_t avant = Prefs.AutoriseRefaire;
    Joue({{nullptr, kItemAnnulationRefaire}, {nullptr, 1}});
    OuvrePreferencesPage("Undo");
    EXPECT_EQ(Prefs.AutoriseRefaire, avant ? 0 : 1);
    EXPECT_EQ(Valeur(General(), "AutoriseRefaire"), avant ? "0" : "1");
}

// Cancel puts back the values and what the pages had handed the toolbox
// at once: dark mode, the cursor scale and the display scale, so that the
// next save writes the old state.
TEST_F(DialoguePrefs, CancelGivesEveryValueAndTheToolboxSettingsBack)
{
    // Writes the file from the present values first, so that the text kept in avant is a true
    // record of the state before the dialogs.
    ASSERT_TRUE(SauvePreferences());
    const std::string avant = General();
    // The mode asked for: with no theme allowing it the mode in force stays
    // off, but the request is what the next start reads back.
    auto demande = [] {
        // The request is read through the return value of a set: switching the mode off returns 1
        // if it had been asked for, and the next line puts that answer back, so that asking
        // changes nothing.
        const Boolean d = TeloSetDarkMode(false) == 1;
        TeloSetDarkMode(d);
        return d;
    };
    const Boolean sombre = demande();
    const double curseur = TeloGetCursorScale();
    const int32_t echelle = TeloGetScalePercent();
    Boolean sombreVu = sombre;
    int32_t echelleVue = echelle;
    // The second turn looks at the mode while the dialog is still open, before Cancel, to tell a
    // change made at once from one made on closing.
    Joue({{nullptr, kItemThemesModeSombre}, {[&](DialogPtr) { sombreVu = demande(); }, 2}});
    OuvrePreferencesPage("Themes");
    EXPECT_NE(sombreVu, sombre) << "the dark mode item hands the mode at once";
    EXPECT_EQ(demande(), sombre) << "Cancel hands the old mode back";

    // Typing the number and ticking the box are two changes on the page, both still pending when
    // the next turn cancels.
    Joue({{Tape(kItemAnnulationNombre, "50"), kItemAnnulationRefaire}, {nullptr, 2}});
    OuvrePreferencesPage("Undo");
    Joue({{nullptr, kItemEcranDouble},
          {[&](DialogPtr d) {
               echelleVue = TeloGetScalePercent();
               // The value is set and the slider's item is then hit in the same turn, so that the
               // page handles it like a user's move and hands the cursor scale over before the
               // Cancel.
               SetValeurControle(d, kItemEcranCurseur, 300);
           },
           kItemEcranCurseur},
          {nullptr, 2}});
    OuvrePreferencesPage("Screen");
    EXPECT_EQ(echelleVue, 200);
    EXPECT_EQ(TeloGetScalePercent(), echelle);
    EXPECT_DOUBLE_EQ(TeloGetCursorScale(), curseur);
    // Saving again writes whatever Prefs now holds. A value left behind by any of the three
    // cancelled dialogs would make the file differ from the first one.
    ASSERT_TRUE(SauvePreferences());
    EXPECT_EQ(General(), avant);
}

TEST_F(DialoguePrefs, TheInterfaceButtonsSetTheSlidersAndTheTokenButtonForgetsTheAnswers)
{
    // Starting values that differ from those the button gives (0, 0, 0 and 100), so that sliders
    // left alone would fail the comparison.
    ReglagesThemeCourant.TRPP = ReglagesThemeCourant.TRPM = ReglagesThemeCourant.TRPA = 10;
    ReglagesThemeCourant.TRSP = 50;
    std::vector<int16_t> valeurs;
    Joue({{nullptr, kItemInterfaceSansEffets},
          {[&](DialogPtr d) {
               // Read a turn after the button was hit. The four sliders have consecutive item
               // numbers, and the order of the values follows them.
               for (int16_t i = 0; i < 4; i++)
                   valeurs.push_back(GetShortPotard(d, (int16_t)(kItemInterfacePremierPotard + i)));
           },
           1}});
    OuvrePreferencesPage("Interface");
    EXPECT_EQ(valeurs, (std::vector<int16_t>{0, 0, 0, 100}));
    EXPECT_EQ(ReglagesThemeCourant.TRPA, 0);
    EXPECT_EQ(ReglagesThemeCourant.TRSP, 100);

    // Item 12 is enabled only while answers are kept, and forgets them.
    ASSERT_TRUE(EcritToken("alrt", 12, 1));
    std::vector<bool> actif;
    auto note = [&actif](DialogPtr d) { actif.push_back(EstItemActif(d, kItemInterfaceTokens)); };
    // As with the undo purge, the answers are forgotten at once and the Cancel of the second turn
    // doesn't bring them back.
    Joue({{note, kItemInterfaceTokens}, {note, 2}});
    OuvrePreferencesPage("Interface");
    EXPECT_EQ(actif, (std::vector<bool>{true, false}));
    EXPECT_FALSE(TokensExistent());
}

TEST_F(DialoguePrefs, TheFontsResetButtonPutsTheDefaultStylesBack)
{
    for (int16_t n : {1, 16}) {
        // A copy of the present style, so that the fields not set here keep their values when it
        // is forced back.
        StyleTexte s = Prefs.StylesPref[n];
        // Plain and 30 points, both away from the defaults checked below (style 1 is bold at 8
        // points), so that only a real reset passes.
        s.face = 0;
        s.taille = 30;
        ForceStylePref(n, &s);
    }
    Joue({{nullptr, kItemPolicesDefauts}, {nullptr, 1}});
    OuvrePreferencesPage("Fonts");
    EXPECT_EQ(GetFaceStylePref(1), 1) << "style 1 is bold";
    EXPECT_EQ(GetSizeStylePref(1), 8);
    int16_t times = 0;
    // Font ids depend on the system, so the expected one is looked up by name instead of being
    // written as a number.
    GetClosestIDFontFromName("Times", &times, nullptr);
    EXPECT_EQ(GetFontStylePref(1), times);
    EXPECT_EQ(GetFontStylePref(16), GetPoliceStandard(false));
    EXPECT_EQ(GetSizeStylePref(16), 9);
    // The blank after 16 keeps a longer number that starts with 16 from matching.
    EXPECT_NE(General().find("StyleFonte 16 "), std::string::npos) << "OK saves the styles";
}

TEST_F(DialoguePrefs, TheMarksPageAdvancesCodesFlipsStemsAndNeverStoresOffsetsOfKindZero)
{
    // A row of the list is not the number of its kind: row 0 holds kind 99. The two functions
    // translate between them, and -1 answers a row past the end or a kind without a row.
    EXPECT_EQ(GetGenreLigneMarques(0), 99);
    EXPECT_EQ(GetGenreLigneMarques(1), 100);
    EXPECT_EQ(GetGenreLigneMarques(2), 43);
    EXPECT_EQ(GetGenreLigneMarques(kNbLignesMarquesPage), -1);
    EXPECT_EQ(GetLigneGenreMarques(0), -1) << "kind 0 is not listed";
    InitMarques();
    // A copy and not a reference, since the dialog may write to the array it comes from.
    const PlacementMarque zero = Prefs.Marques[0];
    // The step checked further down starts from 96; with another starting code the expected 128
    // would mean nothing.
    ASSERT_EQ(Prefs.Marques[1].code, 96);
    const uint8_t hampe = Prefs.Marques[3].hampe;
    // The clicks below take rows, so the rows of kinds 1 and 3 are looked up first.
    const int16_t un = GetLigneGenreMarques(1), trois = GetLigneGenreMarques(3);
    Joue({{[&](DialogPtr d) {
               // Kind 0 is selected: its typed offsets go nowhere.
               SetNombreItem(d, kItemMarquesDecalageH, 7);
               SetNombreItem(d, kItemMarquesDecalageV, -5);
               // A click in column 1 advances the code and also selects the row, so the offsets
               // typed next belong to kind 1 and no longer to kind 0.
               ClicLigneMarques(d, un, 1);
               SetNombreItem(d, kItemMarquesDecalageH, 4);
               SetNombreItem(d, kItemMarquesDecalageV, 3);
               // Column 2 flips the stem. The selection also leaves kind 1 here, before OK, and
               // the 4 and 3 typed for it must still reach its record.
               ClicLigneMarques(d, trois, 2);
           },
           1}});
    OuvrePreferencesPage("Marks");
    EXPECT_EQ(Prefs.Marques[0].decalageH, zero.decalageH);
    EXPECT_EQ(Prefs.Marques[0].decalageV, zero.decalageV);
    EXPECT_EQ(Prefs.Marques[1].code, 128) << "96 goes to 128: 16 is skipped";
    EXPECT_EQ(Prefs.Marques[1].decalageH, 4) << "the offsets typed for kind 1 are kept";
    EXPECT_EQ(Prefs.Marques[1].decalageV, 3);
    EXPECT_EQ(Prefs.Marques[3].hampe, hampe ? 0 : 1);
    const std::string texte = General();
    EXPECT_NE(texte.find("MarkBegin 1"), std::string::npos) << texte.substr(0, 200);
}

TEST_F(DialoguePrefs, TheIconsSetPageNamesTheSetsAndShowsTheirReadme)
{
    // The set's path ends with a slash, and the name the page should show is the last folder in
    // it, "Crayon".
    const std::string jeu = std::string(getenv("TMPDIR")) + "/Crayon/";
    mkdir(jeu.c_str(), 0700);
    {
        std::ofstream f(jeu + "readme.txt", std::ios::binary);
        // Byte 8E is an e with acute accent in Mac Roman; the blank after it ends the hex escape.
        // The 400 letters make the text far longer than what the page shows.
        f << "Dessin\x8e " << std::string(400, 'x');
    }
    snprintf(Prefs.PathJeuIcones, sizeof Prefs.PathJeuIcones, "%s", jeu.c_str());
    std::string jeuVu, lisezMoi;
    Joue({{[&](DialogPtr d) {
               char t[1024];
               GetTexteItem(d, 6, t);
               jeuVu = t;
               GetTexteItem(d, 7, t);
               lisezMoi = t;
           },
           2}});
    OuvrePreferencesPage("Icons Set");
    EXPECT_EQ(jeuVu, "Crayon");
    // The same letter is the two bytes C3 A9 in UTF-8. Searching backwards from position 0 can
    // match only at the start, so this tests how the text begins.
    EXPECT_EQ(lisezMoi.rfind("Dessin\xc3\xa9 xxx", 0), 0u) << "the readme, from Mac Roman";
    // The 255 bytes kept become 256 once the accented letter takes two, within the bound of 257.
    // The whole file would give 409.
    EXPECT_LE(lisezMoi.size(), 256u + 1) << "its first 255 bytes";
}

TEST_F(DialoguePrefs, TheSaveVersionsAreLabelledWithTheSpanTheyWereCurrent)
{
    // Month names are read from the string list of the interface's language, counted from 1, so
    // that the expected labels follow that language. A failed lookup gives an empty string.
    auto mois = [](int16_t n) {
        char s[256];
        if (!GetIndString(s, (int16_t)(320 + GetLangueInterface()), n))
            s[0] = 0;
        return std::string(s);
    };
    // Row 0 is still current, so its span ends at the month and year passed in, and shrinks to a
    // single date when that is the month it began. The other listed rows end at fixed dates
    // whatever is passed, and row 9 is past the last one.
    const struct {
        int16_t ligne, mois, annee;
        std::string libelle;
    } cas[] = {{0, 5, 2018, "Tivane v2.9.6 (" + mois(5) + " 2018)"},
               {0, 12, 2026, "Tivane v2.9.6 (" + mois(5) + " 2018 - " + mois(12) + " 2026)"},
               {1, 1, 2020, "Tivane v2.9.4 (" + mois(3) + " 2017 - " + mois(4) + " 2018)"},
               {3, 1, 2020, "Tivane v2.9.1 (" + mois(1) + " 2016 - " + mois(11) + " 2016)"},
               {4, 1, 2020, "Tivane v2.8.1 (" + mois(5) + " 2014 - " + mois(12) + " 2015)"},
               {8, 1, 2020, "Tivane v2.6.0 (" + mois(6) + " 2010 - " + mois(9) + " 2012)"},
               {9, 1, 2020, "???"}};
    // With the names missing, expected and actual labels could both lack them and still agree.
    ASSERT_FALSE(mois(5).empty());
    for (const auto &c : cas) {
        char texte[256];
        LibelleVersionSauvegarde(c.ligne, c.mois, c.annee, texte, sizeof texte);
        EXPECT_EQ(texte, c.libelle) << "row " << c.ligne;
    }
    EXPECT_EQ(CodeVersionSauvegarde(0), 0x9960);
    EXPECT_EQ(CodeVersionSauvegarde(8), 0x960);
    // The button shows the version saved for, "???" for one not listed.
    const struct {
        // Signed 16 bits: 0x9810 is 38928 and becomes -26608 here. The value 0 counts as known
        // although it is no version code of the list's form.
        int16_t version;
        bool connue;
    } boutons[] = {{0, true}, {(int16_t)0x9810, true}, {1234, false}};
    for (const auto &b : boutons) {
        Prefs.VersionBrevanoSave = b.version;
        std::string vu;
        Joue({{[&vu](DialogPtr d) {
                   char t[256];
                   GetTexteItem(d, 16, t);
                   vu = t;
               },
               2}});
        OuvrePreferencesPage("Save");
        EXPECT_EQ(vu == "???", !b.connue) << vu;
    }
}

// No fixture: writing and reading the text needs neither a display nor the preferences.
TEST(SpecPoliceTheme, AFontSpecificationIsWrittenAndReadBack)
{
    const struct {
        const char *nom;
        float points;
        // A sum of bits: 1 bold, 2 italic, 4 underline. So 3 is written "bolditalic", 5
        // "boldunderline" and 0 "std".
        int16_t style;
        const char *descr;
    } cas[] = {{"DejaVu Sans", 12, 0, "DejaVu Sans,12.00,std"},
               {"Serif", 9.5f, 3, "Serif,9.50,bolditalic"},
               {"Mono", 10, 5, "Mono,10.00,boldunderline"},
               {"Sans", 20, 2, "Sans,20.00,italic"}};
    for (const auto &c : cas) {
        char descr[kTaillePoliceTheme];
        EcritSpecPolice(descr, sizeof descr, c.nom, c.points, c.style);
        EXPECT_STREQ(descr, c.descr);
        char nom[256];
        float points = 0;
        // No valid style, so that a reader that leaves the variable untouched fails even on the
        // plain style 0.
        int16_t style = -1;
        ASSERT_TRUE(LitSpecPolice(descr, nom, sizeof nom, &points, &style)) << c.descr;
        EXPECT_STREQ(nom, c.nom);
        EXPECT_FLOAT_EQ(points, c.points);
        EXPECT_EQ(style, c.style) << c.descr;
    }
    char nom[256];
    float points = 0;
    int16_t style = 0;
    // The size is also accepted without decimals, though it is written with two.
    ASSERT_TRUE(LitSpecPolice("~Sans,10,std", nom, sizeof nom, &points, &style));
    EXPECT_STREQ(nom, "Sans") << "a theme's leading ~ is dropped";
    EXPECT_FALSE(LitSpecPolice(",10,std", nom, sizeof nom, &points, &style));
}

TEST_F(DialoguePrefs, ThemeAddressesOpenOnlyAsWebOrMailAddressesInOneArgument)
{
    const std::string tmp = getenv("TMPDIR");
    const std::string bin = tmp + "/bin", journal = tmp + "/xdg-open.log";
    mkdir(bin.c_str(), 0700);
    {
        std::ofstream f(bin + "/xdg-open");
        // The script logs each argument on its own line in brackets, so an address split in two
        // would show as two lines.
        f << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done >> '" << journal << "'\n";
    }
    chmod((bin + "/xdg-open").c_str(), 0700);
    // The test's folder goes in front so that its command is found first, while the rest of the
    // path stays for what the script itself needs.
    setenv("PATH", (bin + ":" + getenv("PATH")).c_str(), 1);
    const std::string temoin = tmp + "/p";
    // Contains no blank, so it passes as a web address. A shell would end the command at the
    // semicolon, expand ${IFS} to a blank and create the witness file.
    const std::string piege = "http://x;touch${IFS}" + temoin;
    // The scheme is compared without regard to case, and an address with none is taken as a web
    // one. Other schemes, a leading dash, blanks, line breaks and the empty text are refused.
    const struct {
        std::string adresse;
        bool ouverte;
    } cas[] = {{piege, true},
               {"HTTPS://example.org/skins", true},
               {"mailto:me@example.org", true},
               {"example.org", true},
               {"file:///etc/passwd", false},
               {"javascript:alert(1)", false},
               {"ftp://example.org", false},
               {"-x", false},
               {"http://a b", false},
               {"http://a\nb", false},
               {"", false}};
    for (const auto &c : cas)
        EXPECT_EQ(OuvreAdresseTheme(c.adresse.c_str()), c.ouverte) << c.adresse;
    EXPECT_EQ(access(temoin.c_str(), F_OK), -1) << "no shell ran the address";
    EXPECT_EQ(Lit(journal), "[" + piege + "]\n[HTTPS://example.org/skins]\n[mailto:me@example.org]\n[http://example.org]\n");
    // Called after the log has been compared, since a mail opened through the same command would
    // add lines to it.
    for (const char *mail : {"me@example.org", "mailto:me@example.org"})
        EXPECT_TRUE(EcritAuteurTheme(mail)) << mail;
    for (const char *mail : {"", "-f@x", "a@b;rm", "a b@c", "nobody"})
        EXPECT_FALSE(EcritAuteurTheme(mail)) << mail;
}

}  // namespace bre_dialogue_preferences_test

namespace bre_dialogue_preferences_test {

// The Screen page: each picture shows while its box is ticked, a click on
// its strips steps through the pictures (a single one wraps onto itself),
// and the resolution button opens the screen calibration, whose Cancel
// leaves the resolution alone.
TEST_F(DialoguePrefs, TheScreenPageShowsItsPicturesWhileTickedAndReachesTheCalibration)
{
    Prefs.idPictFondDocument = 0;
    Prefs.idPictBureau = 0;
    const int16_t dpi = Prefs.DpiEcran;
    // Each starts as the opposite of what is expected, so a turn that was never played can't pass
    // for a good result.
    bool avant9 = true, avant17 = true, apres9 = false, apres17 = false;
    std::string titrePrefs, titreCalibration;
    // One script serves two dialogs, because the hook also runs in the calibration opened from the
    // page. The turn after the resolution button therefore plays in the calibration, its item 2
    // cancels that one, and the last turn is back in the preferences with OK.
    Joue({{[&](DialogPtr d) {
               avant9 = EstItemVisible(d, kItemEcranImageFond);
               avant17 = EstItemVisible(d, kItemEcranImageBureau);
               titrePrefs = Titre(d);
           },
           8},
          {nullptr, 16},
          {[&](DialogPtr d) {
               apres9 = EstItemVisible(d, kItemEcranImageFond);
               apres17 = EstItemVisible(d, kItemEcranImageBureau);
           },
           kItemEcranImageFond},
          {nullptr, kItemEcranResolution},
          {[&](DialogPtr d) { titreCalibration = Titre(d); }, 2},
          {nullptr, 1}});
    OuvrePreferencesPage("Screen");
    EXPECT_FALSE(avant9);
    EXPECT_FALSE(avant17);
    EXPECT_TRUE(apres9);
    EXPECT_TRUE(apres17);
    // The picture was clicked once after its box was ticked, and the id is still the first one, as
    // stepping through a single picture comes back to it.
    EXPECT_EQ(Prefs.idPictFondDocument, kPremierePictureFond);
    EXPECT_EQ(Prefs.idPictBureau, kPremierePictureFond);
    EXPECT_NE(titreCalibration, titrePrefs) << "the calibration dialog came up";
    EXPECT_FALSE(titreCalibration.empty());
    EXPECT_EQ(Prefs.DpiEcran, dpi);
}

// The Save page's character set of exported texts: the button names the
// entry of the preference, the pop-up stores the entry chosen minus one.
TEST_F(DialoguePrefs, TheTextCharacterSetIsChosenFromItsList)
{
    Prefs.SaveTexteCharSet = 4;
    std::string avant, apres;
    // The next pop-up is answered with its second entry, which is stored as 2 - 1 = 1. The
    // preference starts at 4 so that the change shows.
    RepondPopups(2);
    Joue({{[&](DialogPtr d) {
               char t[256];
               GetTexteItem(d, kItemSauveJeuCaracteres, t);
               avant = t;
           },
           kItemSauveJeuCaracteres},
          {[&](DialogPtr d) {
               char t[256];
               GetTexteItem(d, kItemSauveJeuCaracteres, t);
               apres = t;
           },
           1}});
    OuvrePreferencesPage("Save");
    // The answer is put back to 0 so that it doesn't reach the pop-ups of a later test.
    RepondPopups(0);
    EXPECT_EQ(avant, "UTF-8");
    EXPECT_EQ(apres, "Windows (code page 1252)");
    EXPECT_EQ(Prefs.SaveTexteCharSet, 1);
    EXPECT_EQ(Valeur(General(), "SaveTexteCharSet"), "1");
    EXPECT_EQ(IdDernierPopup(), kListeJeuxCaracteres);
}

// The Load page: the output button shows only with the adaptation to an
// output, and opens the output chooser.
TEST_F(DialoguePrefs, TheAdaptationOutputIsChosenOnlyWhenAdaptingToAnOutput)
{
    Prefs.ModeAdaptationInstrument = 0;
    bool avant = true, apres = false;
    std::string titrePrefs, titreChoix;
    // Button 12 is looked at before and after item 10 is hit. Hitting it opens the chooser, where
    // the next turn plays and cancels; the last turn confirms the preferences.
    Joue({{[&](DialogPtr d) {
               avant = EstItemVisible(d, 12);
               titrePrefs = Titre(d);
           },
           10},
          {[&](DialogPtr d) { apres = EstItemVisible(d, 12); }, 12},
          {[&](DialogPtr d) { titreChoix = Titre(d); }, 2},
          {nullptr, 1}});
    OuvrePreferencesPage("Load");
    EXPECT_FALSE(avant);
    EXPECT_TRUE(apres);
    EXPECT_NE(titreChoix, titrePrefs) << "the output chooser came up";
    // Cancelling the chooser leaves the adaptation mode picked on the page as it was.
    EXPECT_EQ(Prefs.ModeAdaptationInstrument, 2);
}

// The Print/export page's Default Footer button edits the footer new
// layouts start with: kept in GENERAL.CFG on OK, given back on Cancel.
TEST_F(DialoguePrefs, TheDefaultFooterIsEditedKeptOnOkAndGivenBackOnCancel)
{
    // Held as a string of its own, because the footer's text is changed while the dialogs run.
    const std::string avant = GetEnteteBasDePageNouveaux(true)->commandes[1];
    // The editor is confirmed in both uses; only the item that closes the preferences differs, so
    // the result depends on that last button alone.
    const auto editeEtQuitte = [](int16_t fin, const char *texte) {
        Joue({{nullptr, kItemImpressionPied},
              {[texte](DialogPtr d) { SetTexteItem(d, 5, texte); }, 1}, // the editor's centre text, OK
              {nullptr, fin}});
        OuvrePreferencesPage("Print/export");
    };
    editeEtQuitte(2, "Brouillon $P");
    EXPECT_EQ(GetEnteteBasDePageNouveaux(true)->commandes[1], avant) << "Cancel gives the footer back";
    editeEtQuitte(1, "Copie $P");
    // The text is kept as typed, with its $P not replaced.
    EXPECT_STREQ(GetEnteteBasDePageNouveaux(true)->commandes[1], "Copie $P");
    const std::string general = General();
    const size_t bloc = general.find("piedDePageDefaut");
    ASSERT_NE(bloc, std::string::npos) << general;
    // The search starts at the footer's block, so the same text earlier in the file doesn't count.
    EXPECT_NE(general.find("Copie $P", bloc), std::string::npos) << general;
    EXPECT_NE(general.find("enTeteDePageDefaut"), std::string::npos);
    ReglagesPartition r;
    InitReglagesPartition(&r, 0);
    EXPECT_STREQ(r.basDePage.commandes[1], "Copie $P") << "a new layout starts with it";
}

}  // namespace bre_dialogue_preferences_test
