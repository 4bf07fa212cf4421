// The music font: located and checked at start-up, glyphs drawn at their
// codes, string widths from the digit table, staff metrics, and the font
// reports of a document read.
#include "SPOLMUSI.h"

#include "BREPOBJ.h"
#include "ChildProcess.h"
#include "FontSettings.h"
#include "Pictures.h"
#include "QuickDraw.h"
#include "TextState.h"
#include "UTFText.h"
#include "UnicodeInput.h"
#include "CompatAccessors.h"
#include "MusiqueTestSupport.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "Preferences.h"
#include "SDESSIN.h"
#include "SRESOLUT.h"
#include "Shapes.h"
#include "ColorManager.h"
#include "TeloAntiAlaisDraw.h"
#include "TestSupport.h"
#include "KitAnglaisTestSupport.h"

#include <gtest/gtest.h>
#include <cstring>
#include <sys/stat.h>
#include <vector>

namespace spolmusi_test {

namespace {

struct Resolution72 {
    int16_t avant = GetResolution();
    Resolution72() { SetResolution(72); }
    ~Resolution72() { SetResolution(avant); }
};

TEST(PoliceMusique, FoundWithoutAlertAndMeasuresItsDigits)
{
    RemetAZeroRapportsErreurs();
    PrepareMusique();
    EXPECT_EQ(PoliceMusiqueTrouvee, 1);
    EXPECT_NE(lirendaPrint, 0);
    EXPECT_EQ(GetNbRapportsErreurs(), 0) << GetDernierRapportErreur();
    EXPECT_TRUE(EstPoliceMusique(lirendaPrint));
    Resolution72 garde;
    GrafPtr avant = GetPortMesure();
    TextFontMusique();
    TextSize(24.0f);
    EXPECT_EQ(LargeurChiffresMusique("12"), 5); // (192 + 249) x 24 / 2040 = 5.19
    EXPECT_EQ(LargeurChiffresMusique("1+"), 5); // (192 + 219) x 24 / 2040 = 4.84
    EXPECT_EQ(LargeurChiffresMusique(""), 0);
    // Any other code adds its own advance.
    EXPECT_EQ(LargeurChiffresMusique("\xCF"), LargeurSymboleMusique(0xCF));
    // 63574 stands for the music font; another id is used as it is.
    SetPoliceMusiqueTaille(kPseudoPoliceMusique, 12.5f);
    EXPECT_EQ(qd.thePort->txFont, (uint16_t)lirendaPrint);
    EXPECT_FLOAT_EQ(qd.thePort->txSize, 12.5f);
    SetPoliceMusiqueTaille(3, 10.0f);
    EXPECT_EQ(qd.thePort->txFont, 3);
    SetResolution(144);
    SelectPoliceMusique(nullptr, 20);
    EXPECT_EQ(GetTaillePoliceMusique(), 40);
    EXPECT_EQ(SetTaillePoliceMusique(12), 40);
    _SetPort(avant);
}

// A text font given the music font's name is found, then refused by its
// wide quadruple whole head: one alert, the id is kept, the run goes on.
TEST(PoliceMusique, ATextFontUnderTheMusicFontNameRaisesOneAlert)
{
    std::string dossier = TestPath("autre");
    mkdir(dossier.c_str(), 0700);
    int status = -1;
    std::string sortie = RunProgram(
        {"/usr/bin/python3", "-c",
         "import sys\nfrom fontTools.ttLib import TTFont\n"
         "f = TTFont('/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf')\n"
         "for r in f['name'].names:\n"
         "    if r.nameID in (1, 4, 6, 16):\n"
         "        r.string = 'SLirenda'\n"
         "f.save(sys.argv[1])\n",
         dossier + "/SLirenda.ttf"},
        &status);
    ASSERT_EQ(status, 0) << sortie;
    RemetAZeroRapportsErreurs();
    PrepareMusique(dossier);
    EXPECT_EQ(PoliceMusiqueTrouvee, 1);
    EXPECT_NE(lirendaPrint, 0);
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_STREQ(GetDernierRapportErreur(), GetChaineApp(384));
    InitPoliceMusique();
    EXPECT_EQ(GetNbRapportsErreurs(), 1); // once a run
}

TEST(PoliceMusique, MissingFontAlertsAndFallsBackToFontZero)
{
    RemetAZeroRapportsErreurs();
    UsePrivateFontConfig();
    TeloGetFontList();
    InitPoliceMusique();
    EXPECT_EQ(PoliceMusiqueTrouvee, 0);
    EXPECT_EQ(lirendaPrint, 0);
    EXPECT_TRUE(EstPoliceMusique(0));
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    // Drawing still works, with whatever font 0 holds.
    Resolution72 garde;
    GrafPtr port = CreeOffscreenProfondeur(60, 60, 32);
    ASSERT_NE(port, nullptr);
    GrafPtr avant = qd.thePort;
    _SetPort(port);
    SelectPoliceMusique(nullptr, 24);
    _MoveTo(10, 40);
    DessineSymboleMusique(207);
    _SetPort(avant);
    LibereOffscreen(&port);
}

// The dark pixels of a 32-bit port's area.
int32_t PixelsSombres(GrafPtr port, const Rect &zone)
{
    Rect bornes;
    uint32_t ligne;
    uint16_t profondeur;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, &bornes, &ligne, &profondeur);
    int32_t n = 0;
    for (int16_t y = zone.top; y < zone.bottom; y++)
        for (int16_t x = zone.left; x < zone.right; x++) {
            const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
            n += (p[0] + p[1] + p[2]) < 300;
        }
    return n;
}

TEST(PoliceMusique, GlyphsDrawAtTheirCodesAndAdvanceThePen)
{
    PrepareMusique();
    ASSERT_EQ(PoliceMusiqueTrouvee, 1);
    Resolution72 garde;
    GrafPtr port = CreeOffscreenProfondeur(600, 160, 32);
    ASSERT_NE(port, nullptr);
    GrafPtr avant = qd.thePort;
    _SetPort(port);
    EraseRect(&port->portRect);
    SelectPoliceMusique(nullptr, 120); // a staff space of 10 pixels
    // A black head, then a sharp, a metronome quarter, the dynamics pp and
    // the 15 of an octave line, then a head turned a quarter.
    FMoveTo(20, 90);
    DessineSymboleMusique(207);
    float apresTete = qd.thePort->fPnLocH;
    EXPECT_NEAR(apresTete - 20.0f, (float)LargeurSymboleMusique(207), 1.0f);
    EXPECT_NEAR(apresTete - 20.0f, 13.5f, 1.5f); // 1.16 spaces drawn 713/613 wide
    DessineChaineMusique("\x23q\xB9\xC1\xB0");
    EXPECT_GT(qd.thePort->fPnLocH, apresTete + 60.0f);
    FMoveTo(500, 90);
    DessineSymboleMusiqueAngle(207, 90);
    _SetPort(avant);
    WritePortArtifact("SPOLMUSI_glyphes.png", port, 600, 160);
    EXPECT_GT(PixelsSombres(port, Rect{83, 20, 97, 34}), 80);   // the head, centred on the baseline
    EXPECT_EQ(PixelsSombres(port, Rect{0, 0, 50, 600}), 0);     // the quarter's stem ends 3.5 spaces up
    EXPECT_GT(PixelsSombres(port, Rect{40, 40, 120, 200}), 300); // the string
    EXPECT_GT(PixelsSombres(port, Rect{70, 485, 100, 515}), 60); // the turned head
    LibereOffscreen(&port);
}

TEST(PoliceMusique, HaloTextDrawsAnOutlineAndRestoresTheColour)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    GrafPtr port = CreeOffscreenProfondeur(120, 40, 32);
    ASSERT_NE(port, nullptr);
    GrafPtr avant = qd.thePort;
    _SetPort(port);
    EraseRect(&port->portRect);
    RGBColor rouge = {0xFFFF, 0, 0};
    RGBForeColor(&rouge);
    TextFont(3);
    TextSize(18.0f);
    _MoveTo(10, 28);
    DessineTexteHalo("Ab");
    RGBColor apres;
    GetForeColor(&apres);
    EXPECT_EQ(apres.red, 0xFFFF);
    EXPECT_EQ(apres.green, 0);
    Point pen;
    GetPen(&pen);
    EXPECT_GT(pen.h, 10);
    _SetPort(avant);
    WritePortArtifact("SPOLMUSI_halo.png", port, 120, 40);
    EXPECT_GT(PixelsSombres(port, Rect{0, 0, 40, 120}), 30);
    LibereOffscreen(&port);
}

TEST(RapportsFontes, NamesAreKeptOnceAndTheListStaysBounded)
{
    VideRapportsFontes();
    AjouteFonteRapport("Times", 0);
    AjouteFonteRapport("Helvetica", 0);
    AjouteFonteRapport("TIMES", 0);
    AjouteFonteRapport("Arial=>Liberation Sans", 1);
    EXPECT_STREQ(ListeFontesInconnues, "Times,Helvetica");
    EXPECT_STREQ(ListeFontesSubstituees, "Arial=>Liberation Sans");
    std::string longue(120, 'x');
    AjouteFonteRapport(longue.c_str(), 0);
    AjouteFonteRapport((longue + "y").c_str(), 0); // past 252 bytes: dropped
    EXPECT_EQ(strlen(ListeFontesInconnues), strlen("Times,Helvetica") + 1 + 120);
    VideRapportsFontes();
    EXPECT_STREQ(ListeFontesInconnues, "");
}

TEST(RapportsFontes, PreferencesDecideWhatIsNotedAndShown)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    InitPreferences();
    VideRapportsFontes();
    Prefs.previentFonteInconnue = 0;
    Prefs.previentFonteSubstitues = 1;
    NoteFonteRapport("Optima", 0);
    NoteFonteRapport("Optima=>DejaVu Sans", 1);
    EXPECT_STREQ(ListeFontesInconnues, "");
    EXPECT_STREQ(ListeFontesSubstituees, "Optima=>DejaVu Sans");
    RemetAZeroRapportsErreurs();
    AfficheRapportsFontes("Quartet");
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_NE(strstr(GetDernierRapportErreur(), "Quartet"), nullptr) << GetDernierRapportErreur();
    EXPECT_NE(strstr(GetDernierRapportErreur(), "Optima=>DejaVu Sans"), nullptr);
    EXPECT_STREQ(ListeFontesSubstituees, "Optima=>DejaVu Sans"); // not emptied

    // A staff's charset is reported once and cleared either way.
    Prefs.previentFonteInconnue = 1;
    PartitionHdl partition = NouvellePartition(nullptr);
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    strcpy((*portee)->nomCharset, "Kanji");
    NoteCharsetsPortees(partition);
    EXPECT_STREQ(ListeFontesInconnues, "'Charset Kanji'");
    EXPECT_STREQ((*portee)->nomCharset, "");
    DisposePartition(partition);
}

} // namespace

}  // namespace spolmusi_test
