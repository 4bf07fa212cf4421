// The language kit: Langue.cfg, opening a kit with its version check, the
// missing-file alert, and the switch of language.
#include "BreLangue.h"

#include "BreAlertes.h"
#include "BreFiles.h"
#include "BreNomsNotes.h"
#include "BreRessources.h"
#include "DialogPlacement.h"
#include "DialogTestSupport.h"
#include "Dialogs.h"
#include "PixelTestSupport.h"
#include "InstallationTestSupport.h"
#include "Preferences.h"
#include "WinterSysErrorBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bre_langue_test {

namespace {

using namespace installation;

void IgnoreBoite(const char *) {}

class Langue : public ::testing::Test {
protected:
    std::string r;
    void SetUp() override
    {
        WinterSysSetErrorBoxProc(IgnoreBoite);
        r = Racine();
        Application(r, 7);
    }
    void TearDown() override { WinterSysSetErrorBoxProc(nullptr); }
    void Demarre()
    {
        installation::Demarre(r);
        OuvreFichiersRessources();
        // As start-up finds it: no language chosen yet.
        SetLangueInterface(-1);
    }
    std::string Cfg() const { return std::string(GetDossierReglages()) + "Langue.cfg"; }
};

// Langue.cfg: the format mark then the language; another mark leaves the
// language unset.
TEST_F(Langue, LangueCfgSetsTheLanguage)
{
    Demarre();
    EcritOctets(Cfg(), {0x01, 0x02, 0x00, 0x08});
    EXPECT_EQ(LitLangueCfg(), 1);
    EXPECT_EQ(GetLangueInterface(), 8);
    EXPECT_TRUE(TeloIsRightToLeft());
    EcritOctets(Cfg(), {0x01, 0x01, 0x00, 0x01});
    SetLangueInterface(-1);
    EXPECT_EQ(LitLangueCfg(), 0);
    EXPECT_EQ(GetLangueInterface(), -1);
}

// One kit installed and no valid Langue.cfg: no chooser, that language is
// taken and written; its strings come first.
TEST_F(Langue, TheOnlyKitIsTakenAndWritten)
{
    Kit(r, "German", 7, {{TELO_FOURCC('S', 'T', 'R', '#'), 1000, ListeSTR({"Alle Systeme"})}});
    Demarre();
    EcritOctets(Cfg(), {0x01, 0x01, 0x00, 0x01});
    ASSERT_TRUE(OuvreKitLangue());
    EXPECT_EQ(GetLangueInterface(), 3);
    EXPECT_EQ(LitOctets(Cfg()), (std::vector<unsigned char>{0x01, 0x02, 0x00, 0x03}));
    UtiliseFichierLangue();
    EXPECT_STREQ(GetChaineApp(1), "Alle Systeme");
    EXPECT_TRUE(KitLangueDisponible(3));
    EXPECT_FALSE(KitLangueDisponible(0));
}

// Testing a kit for the language menu opens and closes its files: the file
// that was current stays current, even under a file opened later.
TEST_F(Langue, TestingAKitKeepsTheCurrentFile)
{
    Kit(r, "German", 7, {{TELO_FOURCC('S', 'T', 'R', '#'), 1000, ListeSTR({"Alle Systeme"})}});
    Kit(r, "English", 7);
    Demarre();
    EcritOctets(Cfg(), {0x01, 0x02, 0x00, 0x03});
    ASSERT_TRUE(OuvreKitLangue());
    EcritRessources(r + "dessus.rsr", {Texte("dessus")});
    const int16_t dessus = OpenResFile((r + "dessus.rsr").c_str());
    ASSERT_GT(dessus, 0);
    UtiliseFichierLangue();
    const int16_t courant = CurResFile();
    EXPECT_TRUE(KitLangueDisponible(1));
    EXPECT_FALSE(KitLangueDisponible(0));
    EXPECT_EQ(CurResFile(), courant);
    EXPECT_STREQ(GetChaineApp(1), "Alle Systeme");
    CloseResFile(dessus);
}

// A main or string file of another resource version refuses the kit.
TEST_F(Langue, KitOfAnotherVersionIsRefused)
{
    Kit(r, "English", 7);
    Kit(r, "French", 6);
    Demarre();
    EcritOctets(Cfg(), {0x01, 0x02, 0x00, 0x00});
    EXPECT_FALSE(OuvreKitLangue());
    SetLangueInterface(1);
    EXPECT_TRUE(OuvreKitLangue());
    // The string file alone of another version.
    FermeKitLangue();
    remove((r + "Rsrc/EnglishStrings.rsr").c_str());
    EcritRessources(r + "Rsrc/EnglishStrings.rsr", {Rver(6)});
    EXPECT_FALSE(OuvreKitLangue());
}

// A missing third file is reported and alerted, the kit still opens; a
// second one within 1200 ticks is not alerted again.
TEST_F(Langue, MissingThirdFileAlertsOnce)
{
    Kit(r, "English", 7, {}, false);
    Kit(r, "Dutch", 7, {}, false);
    Demarre();
    RemetAZeroRapportsErreurs();
    SetLangueInterface(1);
    ASSERT_TRUE(OuvreKitLangue());
    EXPECT_EQ(GetNbRapportsErreurs(), 2);
    EXPECT_STREQ(GetDernierRapportErreur(), "The English kit is damaged.");
    SetLangueInterface(7);
    ASSERT_TRUE(OuvreKitLangue());
    EXPECT_EQ(GetNbRapportsErreurs(), 3);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("DutchExtra.rsr"), std::string::npos);
}

// Switching to a language whose kit is missing keeps the previous one.
TEST_F(Langue, SwitchKeepsThePreviousLanguageWhenTheKitIsMissing)
{
    Kit(r, "English", 7, {{TELO_FOURCC('S', 'T', 'R', '#'), 1000, ListeSTR({"All staves"})}});
    Kit(r, "Italian", 7, {{TELO_FOURCC('S', 'T', 'R', '#'), 1000, ListeSTR({"Tutti i sistemi"})}});
    Demarre();
    SetLangueInterface(1);
    ASSERT_TRUE(OuvreKitLangue());
    ChangeLangue(2);
    EXPECT_EQ(GetLangueInterface(), 2);
    EXPECT_STREQ(GetChaineApp(1), "Tutti i sistemi");
    EXPECT_EQ(LitOctets(Cfg()), (std::vector<unsigned char>{0x01, 0x02, 0x00, 0x02}));
    ChangeLangue(4);
    EXPECT_EQ(GetLangueInterface(), 2);
    EXPECT_STREQ(GetChaineApp(1), "Tutti i sistemi");
}

// The note names follow the switch: they are the new kit's.
TEST_F(Langue, SwitchReloadsTheNoteNames)
{
    const ResType liste = TELO_FOURCC('S', 'T', 'R', '#');
    Kit(r, "English", 7, {{liste, 1020, ListeSTR({"Ut", "Re", "Mi", "Fa", "Sol", "La", "Si"})}});
    Kit(r, "Italian", 7, {{liste, 1020, ListeSTR({"Do", "Re", "Mi", "Fa", "Sol", "La", "Si"})}});
    Demarre();
    SetLangueInterface(1);
    ASSERT_TRUE(OuvreKitLangue());
    Prefs.NoteAmericaine = 0;
    InitNomsNotes();
    char nom[kTailleMaxNomNote];
    FormateNomNote(61, 2, -1, nom);
    EXPECT_STREQ(nom, "Ut#4");
    ChangeLangue(2);
    FormateNomNote(61, 2, -1, nom);
    EXPECT_STREQ(nom, "Do#4");
}

// Arabic set by Langue.cfg mirrors the items of an open dialog inside its
// width (a hidden item keeps its offset); going back to a left-to-right
// language puts every item where it was.
TEST_F(Langue, DirectionChangeMirrorsTheItemsOfOpenDialogs)
{
    Demarre();
    StartPixelTests();
    qd.screenBits.bounds = Rect{0, 0, 768, 1024};
    InitWindows();
    InitDialogs(nullptr);
    TeloSetRightToLeft(0);
    const std::vector<dialogtest::DitlItem> items = {
        {Rect{10, 10, 30, 60}, 0, ""},
        {Rect{40, 100, 60, 250}, 8, "Text"},
        {Rect{70, 20, 90, 80}, 0, ""},
    };
    Rect bornes = {40, 40, 340, 440}; // 400 wide
    DialogPtr d = NewDialog(nullptr, &bornes, "", true, 1, (WindowPtr)(intptr_t)-1, false, 0,
                            dialogtest::MakeDITL(items));
    ASSERT_NE(d, nullptr);
    HideDItem(d, 3);
    auto rect = [&](int16_t i) {
        int16_t type;
        Handle h;
        Rect r;
        GetDItem(d, i, &type, &h, &r);
        return std::vector<int>{r.left, r.right, r.top, r.bottom};
    };
    EcritOctets(Cfg(), {0x01, 0x02, 0x00, 0x08});
    ASSERT_EQ(LitLangueCfg(), 1);
    EXPECT_TRUE(TeloIsRightToLeft());
    EXPECT_EQ(rect(1), (std::vector<int>{340, 390, 10, 30}));
    EXPECT_EQ(rect(2), (std::vector<int>{150, 300, 40, 60}));
    EXPECT_EQ(rect(3), (std::vector<int>{16384 + 320, 16384 + 380, 70, 90}));
    EcritOctets(Cfg(), {0x01, 0x02, 0x00, 0x01});
    ASSERT_EQ(LitLangueCfg(), 1);
    EXPECT_FALSE(TeloIsRightToLeft());
    EXPECT_EQ(rect(1), (std::vector<int>{10, 60, 10, 30}));
    EXPECT_EQ(rect(2), (std::vector<int>{100, 250, 40, 60}));
    EXPECT_EQ(rect(3), (std::vector<int>{16384 + 20, 16384 + 80, 70, 90}));
    DisposDialog(d);
}

} // namespace

}  // namespace bre_langue_test
