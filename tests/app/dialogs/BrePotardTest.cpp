// Sliders of the dialog kit: the value texts a 'POTA' description gives,
// the installers and the item calls, descriptions cut short, and, on the
// test's own X server with the real mouse and keyboard, a thumb dragged
// past the end, a click on the track beside it, typed entry on the value
// text and the slider as drawn.
#include "BrePotard.h"

#include "BreAlertes.h"
#include "BreItems.h"
#include "BreValeurControle.h"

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
#include "Resources.h"
#include "Shapes.h"
#include "SourisXvfbTestSupport.h"
#include "Windows.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace bre_potard_test {

namespace {

using dialogtest::DitlItem;
using dialogtest::MakeDITL;

typedef std::vector<uint8_t> Octets;

// A 'POTA': counted title, i16 minimum and maximum, flags, u16 count and
// the counted labels.
Octets Pota(const std::string &titre, int16_t minimum, int16_t maximum, uint8_t drapeaux,
            const std::vector<std::string> &labels)
{
    Octets b;
    b.push_back((uint8_t)titre.size());
    b.insert(b.end(), titre.begin(), titre.end());
    dialogtest::Put16(b, minimum);
    dialogtest::Put16(b, maximum);
    b.push_back(drapeaux);
    dialogtest::Put16(b, (int)labels.size());
    for (const std::string &l : labels) {
        b.push_back((uint8_t)l.size());
        b.insert(b.end(), l.begin(), l.end());
    }
    return b;
}

enum {
    kIdTiers = 200,     // three labels over 0..100
    kIdNombres = 201,   // labels 10, 20, 50 read as numbers
    kIdDecimal = 1000,  // thousandths shown with two decimals
    kIdDeux = 203,      // two labels: the end texts
    kIdSimple = 204,    // the value shown, 0..100
    kIdAbsent = 299
};

// Slider items: wide and tall enough for the title above, the track in the
// middle and the value text below.
const Rect kItem1 = {20, 20, 70, 320};
const Rect kItem2 = {90, 20, 140, 320};
const Rect kItem3 = {160, 20, 176, 320};

struct Boite {
    DialogPtr d = nullptr;
    int16_t fichier = 0;
    Boite(bool visible = true)
    {
        const std::string chemin = std::string(getenv("TMPDIR")) + "/potards.rsr";
        CreateResFile(chemin.c_str());
        fichier = OpenResFile(chemin.c_str());
        if (fichier <= 0)
            return;
        UseResFile(fichier);
        Ajoute(kIdTiers, Pota("Level", 0, 100, 0x80, {"low", "mid", "high"}));
        Ajoute(kIdNombres, Pota("", 0, 100, 0x88, {"10", "20", "50"}));
        Ajoute(kIdDecimal, Pota("", 0, 1000, 0x90, {}));
        Ajoute(kIdDeux, Pota("", 0, 100, 0x20, {"soft", "loud"}));
        Ajoute(kIdSimple, Pota("Volume", 0, 100, 0x80, {}));
        Rect bornes = {60, 60, 300, 420};
        d = NewDialog(nullptr, &bornes, "Sliders", visible, 1, (WindowPtr)(intptr_t)-1, false, 0,
                      MakeDITL({{kItem1, (uint8_t)(statText | itemDisable), "200"}, {kItem2, userItem, ""}, {kItem3, userItem, ""}}));
    }
    ~Boite()
    {
        if (d)
            DisposDialog(d);
        if (fichier > 0)
            CloseResFile(fichier);
    }
    void Ajoute(int16_t id, const Octets &b) { AddResource(dialogtest::ToHandle(b), kTypePotard, id, ""); }
};

void InitBoite()
{
    StartPixelTests();
    qd.screenBits.bounds = Rect{0, 0, 768, 1024};
    InitWindows();
    InitDialogs(nullptr);
    UsePrivateFontConfig();
    TeloGetFontList();
}

std::string TexteValeur(ControlHandle c, uint8_t masque = kPotardValeurAffichee)
{
    char t[256];
    return TexteValeurPotard(c, masque, t) ? std::string(t) : std::string();
}

void TexteMesure(ControlHandle c, char *texte) { snprintf(texte, 256, "%d ms", (int)GetControl32BitValue(c)); }

} // namespace

TEST(Potards, ValueTextsFollowTheDescription)
{
    InitBoite();
    Boite b;
    ASSERT_NE(b.d, nullptr);

    // Three labels name three equal segments of 0..100.
    ControlHandle c = InstallePotard(b.d, 1, 0, kIdTiers);
    ASSERT_NE(c, nullptr);
    const struct {
        int32_t valeur;
        const char *texte;
    } segments[] = {{0, "low"}, {33, "low"}, {34, "mid"}, {66, "mid"}, {67, "high"}, {100, "high"}};
    for (const auto &s : segments) {
        SetControl32BitValue(c, s.valeur);
        EXPECT_EQ(TexteValeur(c), s.texte) << s.valeur;
    }
    EXPECT_EQ(TexteValeur(c, kPotardTextesBouts), "") << "no end texts in this description";

    // Numeric labels: the nearest, the first on a tie; the item reads the
    // label's number while the control keeps its own value.
    ControlHandle n = InstallePotard(b.d, 2, 34, kIdNombres);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(TexteValeur(n), "20");
    EXPECT_EQ(GetShortPotard(b.d, 2), 20);
    EXPECT_EQ(GetControl32BitValue(n), 34);
    SetControl32BitValue(n, 15);
    EXPECT_EQ(TexteValeur(n), "10");
    EXPECT_EQ(GetShortPotard(b.d, 2), 10);

    // Thousandths with two decimals.
    ControlHandle m = InstallePotard(b.d, 3, 0, kIdDecimal);
    ASSERT_NE(m, nullptr);
    SetControl32BitMaximum(m, 2000);
    SetControl32BitValue(m, 1500);
    EXPECT_EQ(TexteValeur(m), "1.50");
    EXPECT_FLOAT_EQ(GetFloatPotard(b.d, 3), 1.5f);
}

TEST(Potards, InstallersPutTheSliderInTheItemsPlace)
{
    InitBoite();
    Boite b;
    ASSERT_NE(b.d, nullptr);
    // The resource id is the item's text; the value is held within range.
    ControlHandle c = InstallePotardItem(b.d, 1, 250);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(EstPotard(c));
    EXPECT_FALSE(AideSurvolPotard(c));
    EXPECT_EQ(GetControl32BitValue(c), 100);
    EXPECT_EQ(GetControl32BitMinimum(c), 0);
    EXPECT_EQ(GetControl32BitMaximum(c), 100);
    EXPECT_EQ(GetControlAction(c), kControlAutoTrackAction);
    EXPECT_EQ((*c)->contrlDefProc, (ControlDefProc)DefPotard);
    EXPECT_TRUE(IsControlVisible(c));
    ControlHandle place = nullptr;
    ASSERT_EQ(GetDialogItemAsControl(b.d, 1, &place), noErr);
    EXPECT_EQ(place, c);
    ControlID ident = {0, 0};
    ASSERT_EQ(GetControlID(c, &ident), noErr);
    EXPECT_EQ(ident.signature, (OSType)kSignatureRessourcePotard);
    EXPECT_EQ(ident.id, (uint32_t)kIdTiers);
    Rect bornes = {};
    EXPECT_EQ(GetControlData(c, 0, TELO_FOURCC('b', 'o', 'u', 'n'), 8, &bornes, nullptr), noErr);
    EXPECT_EQ(bornes.right, kItem1.right);
    uint32_t traits = 0;
    ASSERT_EQ(GetControlFeatures(c, &traits), noErr);
    EXPECT_TRUE(traits & kControlFeatureUnderMouse);

    // The item calls.
    SetValeurControle(b.d, 1, 42);
    EXPECT_EQ(GetShortPotard(b.d, 1), 42);
    SetMaximumControle(b.d, 1, 60);
    SetMinimumControle(b.d, 1, 10);
    EXPECT_EQ(GetMaximumControle(b.d, 1), 60);
    EXPECT_EQ(GetMinimumControle(b.d, 1), 10);

    // A value-text procedure: created hidden, the text its own.
    ControlHandle f = InstallePotardItemAction(b.d, 2, 7, nullptr, TexteMesure);
    EXPECT_EQ(f, nullptr) << "item 2 names no description";
    f = InstallePotardFormat(b.d, 2, 7, kIdSimple, TexteMesure);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(IsControlVisible(f));
    EXPECT_EQ(TexteValeur(f), "7 ms");

    // A decimal slider over the floats' range.
    ControlHandle r = InstallePotardFloat(b.d, 3, 1.25f, -2.0f, 4.0f);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(GetControl32BitMinimum(r), -2000);
    EXPECT_EQ(GetControl32BitMaximum(r), 4000);
    EXPECT_EQ(GetControl32BitValue(r), 1250);
    SetFloatPotard(b.d, 3, 3.5f);
    EXPECT_EQ(GetControl32BitValue(r), 3500);
    EXPECT_EQ(TexteValeur(r), "3.50");

    // The slider's move takes its corner where it is told.
    DeplaceControle(c, 40, 30);
    EXPECT_EQ((*c)->contrlRect.left, 40);
    EXPECT_EQ((*c)->contrlRect.top, 30);
    EXPECT_EQ((*c)->contrlRect.right - (*c)->contrlRect.left, kItem1.right - kItem1.left);
}

// A description read from a user's file may be cut short anywhere: it reads
// as missing, and the item stays as it was.
TEST(Potards, ShortOrMissingDescriptionsInstallNothing)
{
    InitBoite();
    Boite b;
    ASSERT_NE(b.d, nullptr);
    const Octets entier = Pota("Level", 0, 100, 0x80, {"low", "mid", "high"});
    const size_t coupes[] = {0, 3, 6, 10, 12, entier.size() - 1};
    int16_t id = 250;
    for (size_t n : coupes) {
        b.Ajoute(id, Octets(entier.begin(), entier.begin() + (long)n));
        EXPECT_EQ(InstallePotard(b.d, 2, 0, id), nullptr) << n << " bytes";
        id++;
    }
    // A title whose count runs past the handle.
    b.Ajoute(id, Octets{40, 'a', 'b', 0, 0, 0, 100, 0x80, 0, 0});
    EXPECT_EQ(InstallePotard(b.d, 2, 0, id), nullptr);
    EXPECT_EQ(InstallePotard(b.d, 2, 0, kIdAbsent), nullptr);
    ControlHandle place = nullptr;
    EXPECT_FALSE(GetDialogItemAsControl(b.d, 2, &place) == noErr && EstPotard(place));
    // The whole description still installs.
    b.Ajoute(id + 1, entier);
    EXPECT_NE(InstallePotard(b.d, 2, 0, (int16_t)(id + 1)), nullptr);
}

TEST(Potards, ItemCallsOnAnItemThatIsNoSliderReportAndAnswerZero)
{
    InitBoite();
    Boite b;
    ASSERT_NE(b.d, nullptr);
    const Boolean automatiques = SetAlertesAutomatiques(true);
    RemetAZeroRapportsErreurs();
    EXPECT_EQ(GetShortPotard(b.d, 2), 0);
    EXPECT_EQ(GetFloatPotard(b.d, 2), 0.0f);
    SetFloatPotard(b.d, 2, 1.0f);
    EXPECT_EQ(GetNbRapportsErreurs(), 3);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("SetFloatPotard"), std::string::npos);
    SetAlertesAutomatiques(automatiques);
}

// The value text lies below the track, centred, as wide as the widest
// text; a point in it is the thumb's part even where no text is drawn.
TEST(Potards, ValueRectangleLiesUnderTheTrackAndAnswersForTheThumb)
{
    InitBoite();
    Boite b;
    ASSERT_NE(b.d, nullptr);
    ControlHandle c = InstallePotard(b.d, 1, 50, kIdTiers);
    ASSERT_NE(c, nullptr);
    Rect r;
    EXPECT_TRUE(RectValeurPotard(c, &r));
    const int16_t milieu = (int16_t)((kItem1.left + kItem1.right) / 2);
    EXPECT_LE(r.left, milieu);
    EXPECT_GE(r.right, milieu);
    EXPECT_LE(std::abs((r.left + r.right) / 2 - milieu), 1);
    EXPECT_GT(r.top, (kItem1.top + kItem1.bottom) / 2) << "below the track";
    EXPECT_LE(r.bottom, kItem1.bottom);
    const Point dans = {(int16_t)((r.top + r.bottom) / 2), milieu};
    EXPECT_EQ(TestControl(c, dans), kControlIndicatorPart);

    ControlHandle n = InstallePotard(b.d, 2, 50, kIdNombres);
    ASSERT_NE(n, nullptr);
    Rect rn;
    EXPECT_TRUE(RectValeurPotard(n, &rn));
    ControlHandle s = InstallePotard(b.d, 2, 50, kIdDeux);
    ASSERT_NE(s, nullptr);
    Rect rs;
    EXPECT_FALSE(RectValeurPotard(s, &rs)) << "no value text shown";
    EXPECT_LT(rs.left, rs.right) << "but its place is known";
    EXPECT_EQ(TexteValeur(s, kPotardTextesBouts), "50") << "two labels leave the value text numeric";
}

// ---------------------------------------------------------------------------
// On the test's own X server.

namespace {

struct PotardsX : ::testing::Test {
    XvfbDisplay x;
    Boite *b = nullptr;
    void SetUp() override
    {
        UsePrivateFontConfig();
        TeloGetFontList();
        ASSERT_TRUE(x.Start(1600, 1200));
        OpenFocusedMainWindow();
        InitDialogs(nullptr);
        b = new Boite();
        ASSERT_NE(b->d, nullptr);
        SelectWindow(b->d);
        FlushEvents(0xFFFF, 0);
    }
    void TearDown() override { delete b; }
    void Xdotool(std::vector<std::string> args) { LanceXdotool(std::move(args)); }
    std::string Fenetre() const { return std::to_string(MainWindowId()); }
    Point Global(Point p) const
    {
        GrafPtr avant = qd.thePort;
        _SetPort(CarboniseGetWindowPort(b->d));
        LocalToGlobal(&p);
        _SetPort(avant);
        return p;
    }
    // Presses at `local`, and while the dialog loop's tracking of the
    // control runs, an outside xdotool does `puis` 0.3 s later.
    void Suit(ControlHandle c, Point local, std::vector<std::string> puis)
    {
        const Point a = Global(local);
        FlushEvents(everyEvent, 0);
        Xdotool({"mousemove", "--window", Fenetre(), std::to_string(a.h), std::to_string(a.v), "mousedown", "1"});
        ASSERT_TRUE(PumpUntil([] { return StillDown() != 0; }));
        // The dialog loop has taken the press by the time it tracks.
        FlushEvents(mDownMask, 0);
        std::vector<std::string> args = {"xdotool", "sleep", "0.3"};
        args.insert(args.end(), puis.begin(), puis.end());
        ChildProcess suite;
        ASSERT_TRUE(suite.Start("xdotool", args));
        _SetPort(CarboniseGetWindowPort(b->d));
        CarboniseTrackControl(c, local, kControlAutoTrackAction);
        EXPECT_EQ(suite.Wait(10000), 0);
        ASSERT_TRUE(PumpUntil([] { return StillDown() == 0; }));
    }
    std::vector<std::string> Vers(Point local)
    {
        const Point g = Global(local);
        return {"mousemove", "--window", Fenetre(), std::to_string(g.h), std::to_string(g.v)};
    }
};

Point MilieuPiste(ControlHandle c, int16_t h)
{
    const Rect &r = (*c)->contrlRect;
    return Point{(int16_t)((r.top + r.bottom) / 2), h};
}

} // namespace

TEST_F(PotardsX, ThumbDraggedPastTheEndGivesTheMaximum)
{
    ControlHandle c = InstallePotard(b->d, 1, 0, kIdTiers);
    ASSERT_NE(c, nullptr);
    const Point pouce = MilieuPiste(c, (int16_t)(kItem1.left + 6));
    std::vector<std::string> puis = Vers(Point{pouce.v, (int16_t)(kItem1.right + 60)});
    puis.insert(puis.end(), {"sleep", "0.3", "mouseup", "1"});
    Suit(c, pouce, puis);
    EXPECT_EQ(GetControl32BitValue(c), 100);
    EXPECT_FALSE(EditionValeurEnCours());
}

TEST_F(PotardsX, AClickOnTheTrackBesideTheThumbStepsBySixteenPixelsOfRange)
{
    ControlHandle c = InstallePotard(b->d, 1, 10, kIdTiers);
    ASSERT_NE(c, nullptr);
    // (100 - 0) x 16 / 300 pixels = 5 per step.
    const int32_t pas = 100 * 16 / (kItem1.right - kItem1.left);
    ASSERT_EQ(pas, 5);
    Suit(c, MilieuPiste(c, (int16_t)(kItem1.right - 20)), {"mouseup", "1"});
    const int32_t apres = GetControl32BitValue(c);
    EXPECT_GT(apres, 10) << "right of the thumb raises the value";
    EXPECT_EQ((apres - 10) % pas, 0) << apres;
    Suit(c, MilieuPiste(c, (int16_t)(kItem1.left + 2)), {"mouseup", "1"});
    EXPECT_LT(GetControl32BitValue(c), apres);
    EXPECT_EQ((apres - GetControl32BitValue(c)) % pas, 0);
}

TEST_F(PotardsX, TypedValuesAreHeldToTheRangeAndDecimalsReadAsThousandths)
{
    ControlHandle c = InstallePotard(b->d, 1, 42, kIdSimple);
    ControlHandle f = InstallePotardFloat(b->d, 2, 1.25f, 0.0f, 5.0f);
    ASSERT_NE(c, nullptr);
    ASSERT_NE(f, nullptr);
    Rect texte;
    RectValeurPotard(c, &texte);
    Suit(c, Point{(int16_t)((texte.top + texte.bottom) / 2), (int16_t)((texte.left + texte.right) / 2)},
         {"mouseup", "1", "sleep", "0.3", "key", "--delay", "60", "2", "5", "0", "Return"});
    EXPECT_EQ(GetControl32BitValue(c), 100) << "250 on 0..100";
    EXPECT_FALSE(EditionValeurEnCours());

    RectValeurPotard(f, &texte);
    EXPECT_EQ(TexteValeur(f), "1.25");
    Suit(f, Point{(int16_t)((texte.top + texte.bottom) / 2), (int16_t)((texte.left + texte.right) / 2)},
         {"mouseup", "1", "sleep", "0.3", "key", "--delay", "60", "1", "period", "5", "Return"});
    EXPECT_EQ(GetControl32BitValue(f), 1500);
}

TEST_F(PotardsX, TheSliderIsDrawnWithItsTitleTrackAndValue)
{
    ControlHandle c = InstallePotard(b->d, 1, 34, kIdTiers);
    ControlHandle d = InstallePotard(b->d, 2, 0, kIdDeux);
    ASSERT_NE(c, nullptr);
    ASSERT_NE(d, nullptr);
    _SetPort(CarboniseGetWindowPort(b->d));
    DrawDialog(b->d);
    PumpUntil([] { return true; });
    ScreenImage image;
    ASSERT_TRUE(CaptureWindow(MainWindowId(), image));
    EXPECT_TRUE(WritePngArtifact("slider-texts.png", image.width, image.height, image.rgb));
    auto sombres = [&](const Rect &r) {
        int n = 0;
        for (int16_t v = r.top; v < r.bottom; v++)
            for (int16_t h = r.left; h < r.right; h++) {
                const Point g = Global(Point{v, h});
                const uint8_t *p = image.At(g.h, g.v);
                n += p[0] < 96 && p[1] < 96 && p[2] < 96;
            }
        return n;
    };
    Rect valeur;
    RectValeurPotard(c, &valeur);
    EXPECT_GT(sombres(valeur), 4) << "\"mid\" is written under the track";
    const Rect titre = {kItem1.top, kItem1.left, (int16_t)(kItem1.top + 12), kItem1.right};
    EXPECT_GT(sombres(titre), 4) << "the title \"Level\" is written above it";
    Rect valeur2;
    RectValeurPotard(d, &valeur2);
    const Rect bouts = {valeur2.top, kItem2.left, valeur2.bottom, (int16_t)(kItem2.left + 40)};
    EXPECT_GT(sombres(bouts), 4) << "the first label is the left end text";
}

TEST_F(PotardsX, AShortSliderItemPaintsNothingBelowItself)
{
    // Item 3 is only as high as the track: the value and end-text lines
    // fall below it, over whatever the next item shows.
    ControlHandle c = InstallePotard(b->d, 3, 40, kIdSimple);
    ASSERT_NE(c, nullptr);
    _SetPort(CarboniseGetWindowPort(b->d));
    const Rect dessous = {kItem3.bottom, kItem3.left, (int16_t)(kItem3.bottom + 24), kItem3.right};
    RGBColor rouge = {0xFFFF, 0, 0};
    RGBForeColor(&rouge);
    PaintRect(&dessous);
    RGBColor noir = {0, 0, 0};
    RGBForeColor(&noir);
    Draw1Control(c);
    PumpUntil([] { return true; });
    ScreenImage image;
    ASSERT_TRUE(CaptureWindow(MainWindowId(), image));
    EXPECT_TRUE(WritePngArtifact("slider-short-item.png", image.width, image.height, image.rgb));
    int autres = 0;
    for (int16_t v = dessous.top; v < dessous.bottom; v++)
        for (int16_t h = dessous.left; h < dessous.right; h++) {
            const Point g = Global(Point{v, h});
            const uint8_t *p = image.At(g.h, g.v);
            autres += !(p[0] > 200 && p[1] < 60 && p[2] < 60);
        }
    EXPECT_EQ(autres, 0) << "the slider painted below its item";
    const Point milieu = Global(Point{(int16_t)((kItem3.top + kItem3.bottom) / 2), (int16_t)(kItem3.left + 100)});
    const uint8_t *p = image.At(milieu.h, milieu.v);
    EXPECT_FALSE(p[0] > 200 && p[1] < 60 && p[2] < 60) << "the track itself is drawn";
}

// The application's own dialogs give each slider that shows a title or a
// value an item tall enough for both around its track.
TEST(Potards, TheApplicationsSliderItemsHoldTheirTitleAndValue)
{
    InitBoite();
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    const std::string chemin = std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr";
    const int16_t fichier = OpenResFile(chemin.c_str());
    ASSERT_GT(fichier, 0) << chemin;
    UseResFile(fichier);
    struct Cas {
        int16_t dialogue, item, potard; // potard 0: the id in the item's text
    } cas[] = {{1097, 3, 0}, {1097, 10, 0}, {1138, 3, 0},
               // The sound parameters' sliders get their description by code.
               {1085, 5, 1097}, {1085, 9, 1097},
               // Hardware (MIDI delays), digital output and digital input.
               {1046, 8, 0}, {1046, 9, 0}, {1046, 10, 0}, {1046, 17, 0}, {1068, 13, 0}, {1068, 18, 0},
               {1068, 19, 0}, {1068, 23, 0}, {1068, 24, 0}, {1068, 25, 0}, {1121, 5, 0}, {1121, 6, 0}};
    for (const Cas &k : cas) {
        DialogPtr d = GetNewDialog(k.dialogue, nullptr, (WindowPtr)(intptr_t)-1);
        ASSERT_NE(d, nullptr) << k.dialogue;
        ControlHandle c = k.potard ? InstallePotard(d, k.item, 0, k.potard) : InstallePotardItem(d, k.item, 0);
        ASSERT_NE(c, nullptr) << k.dialogue << " item " << k.item;
        const Rect item = (*c)->contrlRect;
        Rect valeur;
        EXPECT_TRUE(RectValeurPotard(c, &valeur)) << k.dialogue << " item " << k.item;
        EXPECT_GE(valeur.top, item.top) << k.dialogue << " item " << k.item;
        EXPECT_LE(valeur.bottom, item.bottom) << k.dialogue << " item " << k.item << ": value text below the item";
        // The title strip (a text line from the top) ends above the track,
        // which is centred in the item and 12 pixels thick.
        const int16_t piste = (int16_t)(item.top + (item.bottom - item.top - 12) / 2);
        EXPECT_LE(item.top + (valeur.bottom - valeur.top) + 1, piste) << k.dialogue << " item " << k.item;
        DisposDialog(d);
    }
    CloseResFile(fichier);
}

}  // namespace bre_potard_test
