// The MIDI import and digital track pages of the preferences dialog, played
// by the dialog loop's hook (it types into the page's fields, then hits
// OK): what GENERAL.CFG holds afterwards.
#include "BreDialoguePreferences.h"

#include "BreDialogue.h"
#include "BreDockEtat.h"
#include "BreDossiers.h"
#include "BreDockSaisie.h"
#include "BreDialoguePreferencesPages.h"
#include "BreItems.h"
#include "BrePotard.h"
#include "BreRessources.h"
#include "TextConversion.h"
#include "DialoguesApplicationTestSupport.h"
#include "InstallationTestSupport.h"
#include "KitAnglaisTestSupport.h"
#include "Preferences.h"
#include "SINSTRUM.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace bre_pages_preferences_test {

namespace {

using namespace installation;

// The fields typed and the page read on the first turn, then the items hit
// one per turn (each with its forcing mode: 0 a click left of and above
// the item, 1 at its bottom-right corner), then OK; Cancel if the dialog
// stays.
std::vector<std::pair<int16_t, std::string>> gChamps;
std::vector<std::pair<int16_t, int16_t>> gClics;
std::function<void(DialogPtr)> gLecture;
size_t gTour;

void Pilote(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    if (gTour == 0) {
        for (const auto &champ : gChamps)
            SetTexteItem(c->dialogue, champ.first, champ.second.c_str());
        if (gLecture)
            gLecture(c->dialogue);
    }
    if (gTour < gClics.size())
        SetChoixDialogueForce(gClics[gTour].first, gClics[gTour].second);
    else
        SetChoixDialogueForce(gTour == gClics.size() ? 1 : 2, 0);
    gTour++;
}

// The value written after a key of GENERAL.CFG ("" when absent).
std::string Valeur(const std::string &cle)
{
    std::ifstream f(std::string(GetDossierReglages()) + "GENERAL.CFG", std::ios::binary);
    std::string ligne;
    while (std::getline(f, ligne)) {
        std::istringstream l(ligne);
        std::string k, v;
        l >> k >> v;
        if (k == cle)
            return v;
    }
    return "";
}

struct PagesPrefs : DialoguesApplication {
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        Demarre(Racine());
        InitPreferencesValeurs(&Prefs);
        SetModeDock(false);
        gTour = 0;
        gClics.clear();
        gLecture = nullptr;
        ProcIdleDialogue = Pilote;
    }
    void TearDown() override
    {
        SetModeDock(false);
        DialoguesApplication::TearDown();
    }
    void Tape(const char *page, std::vector<std::pair<int16_t, std::string>> champs)
    {
        gChamps = std::move(champs);
        gClics.clear();
        gLecture = nullptr;
        gTour = 0;
        OuvrePreferencesPage(page);
    }
    void Clique(const char *page, std::vector<std::pair<int16_t, int16_t>> clics,
                std::function<void(DialogPtr)> lecture = nullptr)
    {
        gChamps.clear();
        gClics = std::move(clics);
        gLecture = std::move(lecture);
        gTour = 0;
        OuvrePreferencesPage(page);
    }
};

} // namespace

// The velocity scale: the minimum raised to 20, the maximum lowered to
// 8000, then the two put in order (so 5 and 15 give 15 and 20); the drum
// channel within 0 to 16 and the count-in within 0 to 4.
TEST_F(PagesPrefs, MidiImportNumbersAreBoundedAndOrderedOnOk)
{
    const struct {
        const char *min, *max, *canal, *mesures;
        const char *minEcrit, *maxEcrit;
        int16_t canalLu;
        const char *mesuresEcrit;
    } cas[] = {{"10", "9000", "10", "2", "20", "8000", 10, "2"},
               {"600", "300", "20", "9", "300", "600", 16, "4"},
               {"5", "15", "-1", "-1", "15", "20", 0, "0"},
               {"700", "700", "9", "0", "700", "700", 9, "0"}};
    for (const auto &c : cas) {
        Tape("Midi Import", {{10, c.min}, {11, c.max}, {16, c.canal}, {17, c.mesures}});
        EXPECT_EQ(Valeur("EchelleMidiMin"), c.minEcrit) << c.min << " " << c.max;
        EXPECT_EQ(Valeur("EchelleMidiMax"), c.maxEcrit) << c.min << " " << c.max;
        EXPECT_EQ(GetCanalMidiBatterie(), c.canalLu) << c.canal;
        EXPECT_EQ(Valeur("NbMesuresMetronomeMidi"), c.mesuresEcrit) << c.mesures;
    }
}

// The buffer is typed in kilobytes and kept in bytes, at least 16384.
TEST_F(PagesPrefs, DigitalTrackBufferIsStoredInBytesAtLeast16384)
{
    const struct {
        const char *tape, *ecrit;
    } cas[] = {{"4", "16384"}, {"64", "65536"}, {"0", "16384"}, {"-3", "16384"}};
    for (const auto &c : cas) {
        Tape("Digital Tracks", {{6, c.tape}});
        EXPECT_EQ(Valeur("tailleBufferNumerique"), c.ecrit) << c.tape;
    }
}

// The dock button steps with a click right of its minus strip and back
// with one on it, wrapping from 0 to 8 and from 8 to 0; the position item
// takes the edge clicked next to.
TEST_F(PagesPrefs, DockButtonWrapsAndThePositionFollowsTheEdgeClicked)
{
    SetModeDock(true);
    const struct {
        int16_t depart, mode, attendu;
    } boutons[] = {{0, 0, 8}, {8, 1, 0}, {3, 1, 4}, {3, 0, 2}};
    for (const auto &c : boutons) {
        Prefs.DockButton = c.depart;
        Clique("Dock", {{kItemDockBouton, c.mode}});
        EXPECT_EQ(Prefs.DockButton, c.attendu) << c.depart << " mode " << c.mode;
        EXPECT_EQ(Valeur("DockButton"), std::to_string(c.attendu));
    }
    const struct {
        int16_t mode, attendu;
    } bords[] = {{0, 1}, {1, 2}};
    for (const auto &c : bords) {
        Prefs.DockPosition = 0;
        Clique("Dock", {{kItemDockPosition, c.mode}});
        EXPECT_EQ(Prefs.DockPosition, c.attendu) << "mode " << c.mode;
    }
    // Within 7 pixels of an edge, tested left, right, bottom, top; the
    // middle changes nothing.
    const Rect r = {100, 200, 160, 280};
    const struct {
        int16_t v, h, bord;
    } points[] = {{101, 203, 1}, {158, 277, 2}, {157, 240, 3}, {102, 240, 0}, {130, 240, -1}};
    for (const auto &p : points)
        EXPECT_EQ(BordDockSousClic(&r, Point{p.v, p.h}), p.bord) << p.v << "," << p.h;
}

// The live preview is built in the top ninth of item 7 when the page opens
// and freed when it closes, OK or Cancel; the defaults button resets the
// dock settings and the sliders show them.
TEST_F(PagesPrefs, TheDockPreviewLivesWhileThePageIsShown)
{
    SetModeDock(true);
    Prefs.DockSaturation = 0.9f;
    Prefs.DockAnimSpeed = 1.5f;
    Rect item = {};
    std::string saturation, vitesse;
    int32_t longueur = 0, epaisseur = 0;
    bool ouvert = false;
    auto texte = [](DialogPtr d, int16_t i) {
        int16_t type = 0;
        Handle h = nullptr;
        Rect r;
        GetDItem(d, i, &type, &h, &r);
        char t[256] = "";
        TexteValeurPotard((ControlHandle)h, 0x80, t);
        return std::string(t);
    };
    Clique("Dock", {{kItemDockDefauts, 0}, {0, 0}}, [&](DialogPtr d) {
        GetRectItem(d, kItemDockApercu, &item);
        saturation = texte(d, kItemDockSaturation);
        vitesse = texte(d, kItemDockVitesse);
        if (const ObjetDock *a = GetApercuDock()) {
            ouvert = true;
            longueur = a->longueur;
            epaisseur = a->epaisseur;
        }
    });
    // The sliders read their fields: the speed as the speed itself.
    EXPECT_EQ(saturation, "0.90");
    EXPECT_EQ(vitesse, "1.50");
    EXPECT_TRUE(ouvert) << "the preview dock is built while the page shows";
    EXPECT_EQ(GetApercuDock(), nullptr) << "and freed when the dialog closes";
    EXPECT_FLOAT_EQ(Prefs.DockSaturation, 0.4f);
    ASSERT_GT(item.right, item.left);
    EXPECT_EQ(longueur, item.right - item.left);
    EXPECT_EQ(epaisseur, (item.right - item.left) / 9);
}

// The hidden third radio keeps its mode through the page; the piano radio
// allows the keyboard's own events.
TEST_F(PagesPrefs, KeyboardModeSurvivesItsHiddenRadioAndThePianoAllowsEvents)
{
    const struct {
        int16_t mode, clic, attendu;
        const char *evenements;
    } cas[] = {{2, 0, 2, "0"}, {0, kItemClavierPiano, 1, "1"}, {1, kItemClavierLettres, 0, "0"}};
    for (const auto &c : cas) {
        Prefs.ModeClavierSaisie = c.mode;
        Prefs.ClavierSensitif = 1;
        Clique("Keyboard ", c.clic ? std::vector<std::pair<int16_t, int16_t>>{{c.clic, 0}}
                                   : std::vector<std::pair<int16_t, int16_t>>{});
        EXPECT_EQ(Valeur("ModeClavierSaisie"), std::to_string(c.attendu)) << c.mode;
        EXPECT_EQ(Valeur("EvtOrginAutorise"), c.evenements) << c.mode;
        EXPECT_EQ(Prefs.ClavierSensitif, 0);
    }
}

// The MIDI code page buttons name the choice: the interface's own
// encoding (-1, application string 568) or the code page.
TEST_F(PagesPrefs, CodePageButtonsNameTheStoredChoice)
{
    ASSERT_TRUE(OuvreChainesAnglaisesInstallees());
    const struct {
        const char *page;
        int16_t item, valeur;
        std::string attendu;
    } cas[] = {{"Midi Import", kItemImportMidiCodePage, -1, GetChaineApp(kChaineCodePageInterface)},
               {"Midi Import", kItemImportMidiCodePage, 3, GetCodePageName(3)},
               {"Midi Export", kItemExportMidiCodePage, 0, GetCodePageName(0)}};
    for (const auto &c : cas) {
        Prefs.MidiImportCodePage = Prefs.MidiExportCodePage = c.valeur;
        std::string vu;
        Clique(c.page, {}, [&](DialogPtr d) {
            char texte[kTailleTexteItem] = "";
            GetTexteItemUTF(d, c.item, texte);
            vu = texte;
        });
        EXPECT_EQ(vu, c.attendu) << c.page << " " << c.valeur;
    }
    EXPECT_STREQ(GetChaineApp(kChaineCodePageInterface), "Interface encoding");
}

// The Print/export page stores its boxes on OK and keeps the hidden one.
TEST_F(PagesPrefs, PrintPageStoresItsBoxesAndKeepsTheHiddenOne)
{
    Prefs.ModeAppercu = 0;
    Prefs.configurationAvanceeZelweb2 = 1;
    Clique("Print/export", {{6, 0}});
    EXPECT_EQ(Valeur("ModeAppercu"), "1");
    EXPECT_EQ(Prefs.configurationAvanceeZelweb2, 1);
    EXPECT_FLOAT_EQ(Prefs.EpaisseurMinimaleLignesPrintHoriz, 2.0f);
}

// The import interpretation pop-up: a check mark per flag set and one for
// the staff following level; a choice flips its flag or sets the level;
// the defaults button puts both back.
TEST_F(PagesPrefs, ImportInterpretationChoicesFlipFlagsAndSetTheLevel)
{
    const uint32_t defaut = MasqueInterpretationImports();
    EXPECT_TRUE(defaut & (1u << 2)) << "tuplets allowed";
    EXPECT_TRUE(defaut & (1u << 26)) << "level 2 is item 27";
    EXPECT_FALSE(defaut & (1u << 8)) << "item 9 starts off";
    ChoisitInterpretationImports(3);
    EXPECT_EQ(Prefs.AutoriserTuplets, 0);
    ChoisitInterpretationImports(25);
    EXPECT_EQ(Prefs.niveauSuiviPortee, 0);
    ChoisitInterpretationImports(9);
    EXPECT_TRUE(MasqueInterpretationImports() & (1u << 8));
    ChoisitInterpretationImports(0);
    ChoisitInterpretationImports(29);
    InterpretationImportsParDefaut();
    EXPECT_EQ(MasqueInterpretationImports(), defaut);
}

}  // namespace bre_pages_preferences_test
