// Interface image sets: folders of PNG, BMP and picture files made by the
// tests, loaded into tables (scales, masks, overwriting), the listing of
// icon and background sets, drawing by number (found, missing, stretched,
// at natural size) and the sets shipped with the installation.
#include "SIMAGES.h"

#include "Memory.h"
#include "Offscreen.h"
#include "OffscreenPack.h"
#include "OffscreenTestSupport.h"
#include "PixelTestSupport.h"
#include "PngArtifact.h"
#include "Preferences.h"
#include "Dialogs.h"
#include "BreDossiers.h"
#include "BreProgression.h"
#include "TeloTypes.h"
#include "BrePalettes.h"
#include "ExtendedTE.h"
#include "QuickDraw.h"
#include "WindowProc.h"
#include "Shapes.h"
#include "TestSupport.h"
#include "Windows.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "BreDivers.h"
#include "DialogTestSupport.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// The palette the panels belong to: its number and its dialog, set by each
// test.
// The palette whose panel is drawn: its id and its dialog.
static DescripteurPalette sPalette = {};

namespace {

void Dossier(const std::string &path) { mkdir(path.c_str(), 0700); }

// A w x h PNG of one colour, written at path.
void Png(const std::string &path, int16_t w, int16_t h, Px couleur)
{
    OffPtr image = Image(w, h, couleur);
    const std::vector<uint8_t> octets = PngBytes(image.get());
    ASSERT_TRUE(WriteFileBytes(path, octets.data(), octets.size())) << path;
}

void Le16(std::vector<uint8_t> &v, uint32_t x)
{
    v.push_back((uint8_t)x);
    v.push_back((uint8_t)(x >> 8));
}
void Le32(std::vector<uint8_t> &v, uint32_t x)
{
    Le16(v, x & 0xFFFF);
    Le16(v, x >> 16);
}

// A 24-bit top-down BMP of one row of pixels given as (r, g, b).
void Bmp(const std::string &path, const std::vector<Px> &ligne)
{
    const uint32_t w = (uint32_t)ligne.size(), pas = (w * 3 + 3) / 4 * 4;
    std::vector<uint8_t> v = {'B', 'M'};
    Le32(v, 54 + pas);
    Le32(v, 0);
    Le32(v, 54);
    Le32(v, 40);
    Le32(v, w);
    Le32(v, (uint32_t)-1);
    Le16(v, 1);
    Le16(v, 24);
    for (int i = 0; i < 6; i++)
        Le32(v, 0);
    for (const Px &p : ligne)
        v.insert(v.end(), {p.b, p.g, p.r});
    v.resize(54 + pas, 0);
    ASSERT_TRUE(WriteFileBytes(path, v.data(), v.size())) << path;
}

class Images : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPixelTests();
        // The Resource Manager, asked for colour icons, wants a system folder.
        const std::string systeme = TestPath("sys");
        Dossier(systeme);
        setenv("WTELO", systeme.c_str(), 1);
        racine = TestPath("inst/");
        Dossier(racine);
        Dossier(racine + "Icons");
        FixeDossierInstallation(racine.c_str());
    }
    void TearDown() override
    {
        LibereTableImagesInterface();
        _SetPort(nullptr);
        if (port)
            TeloClosePortOffscreen(port);
        sPalette.dialogue = nullptr;
        if (panneau)
            DisposDialog(panneau);
    }
    void Port(int16_t w, int16_t h)
    {
        port = NewOffscreen(w, h);
        ASSERT_NE(port, nullptr);
        _SetPort(port);
        Fill(port, Grey(255));
    }
    // A palette's dialog, not shown, its user items at the rectangles given.
    void Panneau(const Rect &cadre, std::initializer_list<Rect> items)
    {
        qd.screenBits.bounds = Rect{0, 0, 768, 1024};
        InitWindows();
        InitDialogs(nullptr);
        std::vector<dialogtest::DitlItem> ditl;
        for (const Rect &r : items)
            ditl.push_back({r, 0, ""});
        panneau = NewDialog(nullptr, &cadre, "", false, 1, (WindowPtr)(intptr_t)-1, false, 0,
                            dialogtest::MakeDITL(ditl));
        ASSERT_NE(panneau, nullptr);
        sPalette.dialogue = panneau;
    }
    static const ImageInterface &Entree(Handle table, int i) { return ((ImageInterface *)*table)[i]; }
    static int NbEntrees(Handle table) { return table ? (int)(GetHandleSize(table) / sizeof(ImageInterface)) : 0; }
    std::string racine;
    GrafPtr port = nullptr;
    DialogPtr panneau = nullptr;
};

// An image found again in a later folder keeps one entry: the last file
// loaded, here at 2 pixels per point, its bounds in points.
TEST_F(Images, LaterFileOfANumberReplacesItsEntry)
{
    const std::string a = racine + "a/", b = racine + "b/";
    Dossier(a);
    Dossier(b);
    Png(a + "12.png", 4, 4, Rgba(255, 0, 0));
    Png(b + "12x2.png", 8, 6, Rgba(0, 0, 255));
    Png(b + "13.png", 2, 2, Rgba(0, 255, 0));
    Handle table = ChargeImagesDossier(a.c_str(), nullptr, true, false);
    ASSERT_NE(table, nullptr);
    table = ChargeImagesDossier(b.c_str(), table, true, false);
    ASSERT_EQ(NbEntrees(table), 2);
    const ImageInterface *douze = nullptr;
    for (int i = 0; i < NbEntrees(table); i++)
        if (Entree(table, i).numero == 12)
            douze = &Entree(table, i);
    ASSERT_NE(douze, nullptr);
    EXPECT_EQ(douze->echelle, 2);
    EXPECT_EQ(douze->genre, (uint32_t)kGenreImagePNG);
    EXPECT_EQ(douze->bornes.right, 4);
    EXPECT_EQ(douze->bornes.bottom, 3);
    Offscreen *image = OffscreenUnpack(douze->image);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(TeloGetPortBackingScale(image), 2);
    EXPECT_EQ(Get(image, 7, 5), Rgba(0, 0, 255));
    TeloClosePortOffscreen(image);
    LibereTableImages(table);
}

TEST_F(Images, FilesOfTheWrongKindOrNumberAreSkipped)
{
    const std::string d = racine + "d/";
    Dossier(d);
    Png(d + "0.png", 2, 2, Rgba(255, 0, 0));     // numbers start at 1
    Png(d + "icon.png", 2, 2, Rgba(255, 0, 0));  // no number
    Png(d + "14.gif", 2, 2, Rgba(255, 0, 0));    // not a known extension
    Png(d + "129.png", 2, 2, Rgba(255, 0, 0));   // a background, not asked for
    ASSERT_TRUE(WriteFileBytes(d + "15.png", "not a png", 9));
    Png(d + "16.png", 2, 2, Rgba(255, 0, 0));
    Handle table = ChargeImagesDossier(d.c_str(), nullptr, true, false);
    ASSERT_EQ(NbEntrees(table), 1);
    EXPECT_EQ(Entree(table, 0).numero, 16);
    LibereTableImages(table);
    EXPECT_EQ(ChargeImagesDossier((racine + "missing/").c_str(), nullptr, true, true), nullptr);
}

// A BMP's mask turns its dark pixels into the opaque part; without a mask
// pure white is transparent.
TEST_F(Images, MasksGiveTheOpacity)
{
    const std::string d = racine + "m/";
    Dossier(d);
    const Px rouge = Rgba(255, 0, 0), blanc = Rgba(255, 255, 255), noir = Rgba(0, 0, 0);
    Bmp(d + "20.bmp", {rouge, rouge, blanc});
    Bmp(d + "20mask.bmp", {noir, blanc, noir});
    Bmp(d + "21.bmp", {rouge, blanc, rouge});
    Handle table = ChargeImagesDossier(d.c_str(), nullptr, true, false);
    ASSERT_EQ(NbEntrees(table), 2);
    for (int i = 0; i < 2; i++) {
        const ImageInterface &e = Entree(table, i);
        EXPECT_EQ(e.genre, (uint32_t)kGenreImageBMP);
        Offscreen *image = OffscreenUnpack(e.image);
        ASSERT_NE(image, nullptr);
        uint8_t r, g, b, a[3];
        for (int x = 0; x < 3; x++)
            OffscreenGetPixel(image, (int16_t)x, 0, &r, &g, &b, &a[x]);
        // 20: red under white mask is clear, white under black is kept;
        // 21: only its white is clear.
        SCOPED_TRACE(e.numero);
        EXPECT_EQ(a[0], 255);
        EXPECT_EQ(a[1], 0);
        EXPECT_EQ(a[2], 255);
        OffscreenGetPixel(image, 2, 0, &r, &g, &b, &a[2]);
        EXPECT_EQ(g, e.numero == 20 ? 255 : 0);
        TeloClosePortOffscreen(image);
    }
    LibereTableImages(table);
}

TEST_F(Images, SetsAreListedByWhatTheyHold)
{
    const std::string icones = racine + "Icons/";
    Dossier(icones + "Common");
    Dossier(icones + "Plain");
    Dossier(icones + "Plates");
    Dossier(icones + "Both");
    Png(icones + "Common/12.png", 2, 2, Rgba(0, 0, 0));
    Png(icones + "Plain/12.png", 2, 2, Rgba(0, 0, 0));
    for (int n = 129; n <= 132; n++)
        Png(icones + "Plates/" + std::to_string(n) + ".png", 2, 2, Rgba(0, 0, 0));
    Png(icones + "Both/130.png", 2, 2, Rgba(0, 0, 0));
    Png(icones + "Both/40x2.png", 2, 2, Rgba(0, 0, 0));
    auto liste = [](Boolean fonds) {
        Handle h = GetListeJeuxIcones(fonds);
        std::vector<std::string> noms;
        for (size_t i = 0; h && i < GetHandleSize(h) / sizeof(Ptr); i++)
            noms.push_back(((char **)*h)[i]);
        DisposeListeJeuxIcones(h);
        std::sort(noms.begin(), noms.end());
        return noms;
    };
    EXPECT_EQ(liste(false), (std::vector<std::string>{icones + "Both/", icones + "Plain/"}));
    EXPECT_EQ(liste(true), (std::vector<std::string>{icones + "Both/", icones + "Plates/"}));
}

TEST_F(Images, BackgroundsNeedThePreferenceAndBothPlates)
{
    const std::string d = racine + "f/";
    Dossier(d);
    Png(d + "129.png", 4, 4, Rgba(200, 200, 200));
    Png(d + "130.png", 4, 4, Rgba(100, 100, 100));
    Png(d + "132.png", 4, 4, Rgba(150, 150, 150));
    Handle table = ChargeImagesDossier(d.c_str(), nullptr, false, true);
    ASSERT_EQ(NbEntrees(table), 3);
    Prefs.UtiliseFondJeuIcone = 0;
    EXPECT_EQ(InstalleTableImagesInterface(table), nullptr);
    EXPECT_TRUE(ExisteFondsImagesInterface());
    EXPECT_FALSE(FondsImagesDisponibles());
    EXPECT_EQ(GetImageFondSurvol(false), 0);
    EXPECT_EQ(GetImageFondSurvol(true), kImageFondOnSurvol);
    Prefs.UtiliseFondJeuIcone = 1;
    EXPECT_EQ(InstalleTableImagesInterface(table), table);
    EXPECT_TRUE(FondsImagesDisponibles());
}

// Stretched, at natural size from the corner, half-transparent, and a
// number that nothing provides: the rectangle painted with the pen.
TEST_F(Images, DrawingByNumber)
{
    const std::string d = racine + "p/";
    Dossier(d);
    Png(d + "40.png", 4, 2, Rgba(0, 0, 255));
    InstalleTableImagesInterface(ChargeImagesDossier(d.c_str(), nullptr, true, false));
    ASSERT_EQ(GetNbImagesInterface(), 1);
    EXPECT_EQ(GetIdImageInterface(0), 40);
    EXPECT_EQ(GetIdImageInterface(1), 0);
    EXPECT_EQ(GetIndexImageInterface(40, 1), 0);
    EXPECT_EQ(GetIndexImageInterface(41, 1), -1);
    Port(40, 20);
    Rect etire = R(0, 0, 8, 8), naturel = R(10, 0, 30, 20), fondu = R(20, 10, 24, 12), absent = R(30, 10, 34, 14);
    DessineImageId(&etire, 40, true);
    DessineImageId(&naturel, 40, false);
    DessineImage(&fondu, 40, true, 50, 100);
    DessineImageId(&absent, 4000, true);
    WritePngArtifact(port, "images-by-number");
    EXPECT_EQ(Get(port, 7, 7), Rgba(0, 0, 255));
    EXPECT_EQ(Get(port, 13, 1), Rgba(0, 0, 255));
    EXPECT_EQ(Get(port, 13, 2), Grey(255)); // the natural size is 4 x 2
    EXPECT_EQ(Get(port, 14, 0), Grey(255));
    const Px moitie = Get(port, 21, 10);
    EXPECT_NEAR(moitie.r, 128, 2);
    EXPECT_EQ(moitie.b, 255);
    EXPECT_EQ(Get(port, 31, 11), Grey(0));
    EXPECT_EQ(Get(port, 34, 11), Grey(255));
}

// A staff control column: its background is the windows' background
// colour for state 0 and the grey of the state's level otherwise; a button is that
// background under its image, stretched into the button or centred at its
// own size. Nothing is drawn outside the rectangles.
TEST_F(Images, ControlColumnButtonsShowTheirImageOnTheColumnGround)
{
    const std::string d = racine + "p/";
    Dossier(d);
    Png(d + "500.png", 4, 2, Rgba(0, 0, 255));
    InstalleTableImagesInterface(ChargeImagesDossier(d.c_str(), nullptr, true, false));
    const RGBColor avant = Prefs.CouleurFondRGB;
    Prefs.CouleurFondRGB = RGBColor{0xF000, 0xE000, 0xC000};
    const Px fond = Rgba(0xF0, 0xE0, 0xC0);
    Port(60, 20);
    Rect etire = R(0, 0, 12, 12), centre = R(12, 0, 24, 12), colonne = R(24, 0, 36, 12), grise = R(36, 0, 48, 12);
    DessineIconeBouton(&etire, 500, 0, 1, 0);
    DessineIconeBouton(&centre, 500, 0, 0, 0);
    DessineFondBoutons(&colonne, 0);
    DessineFondBoutons(&grise, 128);
    WritePngArtifact(port, "control-column-buttons");
    EXPECT_EQ(Get(port, 0, 0), Rgba(0, 0, 255));
    EXPECT_EQ(Get(port, 11, 11), Rgba(0, 0, 255));
    EXPECT_EQ(Get(port, 17, 5), Rgba(0, 0, 255)); // the 4 x 2 image at 16..19, 5..6
    EXPECT_EQ(Get(port, 19, 6), Rgba(0, 0, 255));
    EXPECT_EQ(Get(port, 15, 5), fond);
    EXPECT_EQ(Get(port, 17, 4), fond);
    EXPECT_EQ(Get(port, 12, 0), fond);
    EXPECT_EQ(Get(port, 24, 0), fond);
    EXPECT_EQ(Get(port, 35, 11), fond);
    EXPECT_EQ(Get(port, 36, 0), Grey(128));
    EXPECT_EQ(Get(port, 47, 11), Grey(128));
    EXPECT_EQ(Get(port, 48, 0), Grey(255));
    EXPECT_EQ(Get(port, 0, 12), Grey(255));
    Prefs.CouleurFondRGB = avant;
}

TEST_F(Images, PictureFilesAreRecognisedByTheirStart)
{
    const std::string fpct = TestPath("a.fpct"), vide = TestPath("b.pct"), autre = TestPath("c.pct");
    ASSERT_TRUE(WriteFileBytes(fpct, "FPCT and its data", 17));
    std::vector<uint8_t> entete(600, 0);
    ASSERT_TRUE(WriteFileBytes(vide, entete.data(), entete.size()));
    ASSERT_TRUE(WriteFileBytes(autre, "PNG?", 4));
    Handle h = LitFichierPicture(fpct.c_str());
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GetHandleSize(h), 17);
    EXPECT_EQ(memcmp(*h, "FPCT", 4), 0);
    DisposeHandle(h);
    EXPECT_EQ(LitFichierPicture(vide.c_str()), nullptr);
    EXPECT_EQ(LitFichierPicture(autre.c_str()), nullptr);
    EXPECT_EQ(LitFichierPicture(TestPath("none.pct").c_str()), nullptr);
}

// The sets the build draws: the popup arrow comes from its file.
TEST_F(Images, ShippedSetsHoldThePictograms)
{
    const char *build = getenv("BREVANO_BINARY_DIR");
    ASSERT_NE(build, nullptr);
    FixeDossierInstallation(build);
    InitPreferencesJeuxIcones();
    ChargeImagesInterface();
    for (int n : {83, 90, 120, 121, 304, 317, 318, 500, 512, 912})
        EXPECT_GE(GetIndexImageInterface((int16_t)n, 1), 0) << n;
    EXPECT_TRUE(ExisteFondsImagesInterface());
    Port(20, 20);
    Rect r = R(2, 2, 13, 10);
    DessineImageId(&r, 120, false);
    WritePngArtifact(port, "images-shipped-120");
    EXPECT_FALSE(Get(port, 7, 3) == Grey(255)); // the arrow's wide top
    EXPECT_EQ(Get(port, 2, 9), Grey(255)); // beside its point
}

// The theme's hover backgrounds are colour icons 131 and 132, read from
// the installation's resource folder (the folder current at start-up).
TEST_F(Images, HoverBackgroundIconsAreInstalled)
{
    const char *build = getenv("BREVANO_BINARY_DIR");
    ASSERT_NE(build, nullptr);
    setenv("WTELO", (std::string(build) + "/Wtelo").c_str(), 1);
    ASSERT_EQ(chdir(build), 0);
    for (int16_t n : {131, 132}) {
        CIconHandle icone = GetCIcon(n);
        ASSERT_NE(icone, nullptr) << n;
        EXPECT_EQ((*icone)->iconPMap.bounds.right - (*icone)->iconPMap.bounds.left, 32);
        DisposCIcon(icone);
    }
    // A number without a file is drawn from its colour icon, which joins
    // the installed table.
    InstalleTableImagesInterface(NewHandle(0));
    Port(40, 40);
    const Rect r = R(0, 0, 32, 32);
    DessineImageId(&r, 131, true);
    WritePngArtifact(port, "images-colour-icon-131");
    ASSERT_EQ(GetNbImagesInterface(), 1);
    EXPECT_EQ(GetIdImageInterface(0), 131);
    EXPECT_EQ(((ImageInterface *)*GetTableImagesInterface())[0].genre, (uint32_t)kGenreImageIcone);
    EXPECT_FALSE(Get(port, 16, 16) == Grey(255));
    EXPECT_FALSE(Get(port, 16, 16) == Grey(0)); // not the painted rectangle of a missing image
}

// A disabled button shows its face under a 70 % veil of grey 240.
TEST_F(Images, DisabledButtonsShowAGreyVeil)
{
    const std::string d = racine + "v/";
    Dossier(d);
    Png(d + "40.png", 4, 4, Rgba(0, 0, 255));
    InstalleTableImagesInterface(ChargeImagesDossier(d.c_str(), nullptr, true, false));
    Port(40, 20);
    const Rect actif = R(0, 0, 16, 16), inactif = R(20, 0, 36, 16);
    DessineFondFenetre(&actif, 40, false, true);
    DessineFondFenetre(&inactif, 40, false, false);
    WritePngArtifact(port, "images-veil");
    EXPECT_EQ(Get(port, 8, 8), Rgba(0, 0, 255));
    const Px voile = Get(port, 28, 8); // 0.3 x face + 0.7 x 240
    EXPECT_NEAR(voile.r, 168, 2);
    EXPECT_NEAR(voile.g, 168, 2);
    EXPECT_NEAR(voile.b, 244, 2);
}

// Backgrounds from the set under the mouse, and the theme where the set
// lacks the hover image of the on state.
TEST_F(Images, ButtonBackgroundsComeFromTheSetOrTheTheme)
{
    const std::string d = racine + "b/";
    Dossier(d);
    Png(d + "129.png", 4, 4, Rgba(255, 0, 0));
    Png(d + "130.png", 4, 4, Rgba(0, 255, 0));
    Png(d + "131.png", 4, 4, Rgba(0, 0, 255));
    Prefs.UtiliseFondJeuIcone = 1;
    InstalleTableImagesInterface(ChargeImagesDossier(d.c_str(), nullptr, false, true));
    Port(60, 20);
    const Rect off = R(0, 0, 16, 16), on = R(20, 0, 36, 16), offSurvol = R(40, 0, 56, 16);
    DessineFondDialogue(&off, false);
    DessineFondDialogue(&on, true);
    SetDessinSousSouris(true);
    DessineFondDialogue(&offSurvol, false);
    Fill(port, Grey(255));
    DessineFondDialogue(&off, false);
    DessineFondDialogue(&on, true);
    WritePngArtifact(port, "images-backgrounds-hover");
    EXPECT_EQ(Get(port, 8, 8), Rgba(0, 0, 255));
    EXPECT_FALSE(Get(port, 28, 8) == Rgba(0, 255, 0)); // no 132: the theme draws it
    SetDessinSousSouris(false);
    DessineFondDialogue(&on, true);
    EXPECT_EQ(Get(port, 28, 8), Rgba(0, 255, 0));
    Prefs.UtiliseFondJeuIcone = 0;
}

TEST_F(Images, IndexedIconsKeepOnlyWhiteTransparent)
{
    EntreePaletteIcone palette[256] = {};
    palette[1] = {255, 255, 255, 1};
    palette[2] = {255, 255, 200, 1};
    palette[3] = {1, 120, 254, 1};
    const uint8_t pixels[3] = {1, 2, 3};
    Port(10, 4);
    const Px fond = Rgba(10, 20, 30);
    Fill(port, fond);
    const Rect r = R(0, 0, 3, 1);
    DessineIconeIndexee(3, 1, palette, pixels, &r);
    EXPECT_EQ(Get(port, 0, 0), fond);
    EXPECT_EQ(Get(port, 1, 0), Rgba(255, 255, 200));
    EXPECT_EQ(Get(port, 2, 0), Rgba(0, 120, 255)); // near-black and near-white components snap
    // Selected: used colours darkened and blued, drawn at half opacity.
    const Rect s = R(0, 2, 3, 3);
    DessineIconeIndexeeSelectionnee(3, 1, palette, pixels, &s);
    EXPECT_EQ(Get(port, 0, 2), fond);
    const Px teinte = Get(port, 1, 2); // (153, 153, 240) over the background
    EXPECT_NEAR(teinte.r, (153 + 10) / 2, 2);
    EXPECT_NEAR(teinte.b, (240 + 30) / 2, 2);
}

// The shadow fills its one-pixel-larger square; blur 0 softens it by one
// pixel, blur 80 by three, so the edge's inside fades further.
TEST_F(Images, ShadowsSoftenWithTheBlur)
{
    Port(60, 30);
    const Rect a = R(10, 10, 20, 20), b = R(40, 10, 50, 20);
    DessineOmbreRect(&a, 0, 0, 0, 100);
    DessineOmbreRect(&b, 0, 0, 80, 100);
    WritePngArtifact(port, "images-shadows");
    EXPECT_LT(Get(port, 15, 15).r, 40);
    EXPECT_LT(Get(port, 11, 15).r, 40);                       // one inside the edge: full at blur 0
    EXPECT_GT(Get(port, 41, 15).r, Get(port, 11, 15).r + 40); // still fading at blur 80
    EXPECT_EQ(Get(port, 15, 8), Grey(255));                   // two pixels out: untouched
    EXPECT_EQ(Get(port, 45, 8), Grey(255));
}

TEST_F(Images, ColourDotsAreRoundOnTransparency)
{
    const RGBColor rouge = {0xFFFF, 0, 0};
    GrafPtr dot = CreePastilleCouleur(20, &rouge);
    ASSERT_NE(dot, nullptr);
    uint8_t r, g, b, a;
    OffscreenGetPixel(dot, 10, 10, &r, &g, &b, &a);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(a, 255);
    OffscreenGetPixel(dot, 0, 0, &r, &g, &b, &a);
    EXPECT_EQ(a, 0);
    TeloClosePortOffscreen(dot);
}

// The corner box of a wide item sits at the top-right, of a tall one at
// the top-left; the help palette and item 0 have none.
TEST_F(Images, PalettePanelCornersFollowTheItemsShape)
{
    const Rect vide = R(0, 0, 10, 10);
    Panneau(R(100, 100, 300, 200), {vide, vide, R(100, 50, 140, 70), R(100, 50, 120, 90)});
    sPalette.id = 6001;
    Rect coin;
    ASSERT_TRUE(GetRectCoinItemPalette(&sPalette, 3, &coin));
    EXPECT_EQ(coin.left, 130);
    EXPECT_EQ(coin.top, 51);
    EXPECT_EQ(coin.right, 138);
    EXPECT_EQ(coin.bottom, 59);
    ASSERT_TRUE(GetRectCoinItemPalette(&sPalette, 4, &coin));
    EXPECT_EQ(coin.left, 101);
    EXPECT_EQ(coin.top, 52);
    EXPECT_EQ(coin.right, 109);
    EXPECT_EQ(coin.bottom, 60);
    EXPECT_FALSE(GetRectCoinItemPalette(&sPalette, 0, &coin));
    sPalette.id = 6007;
    EXPECT_FALSE(GetRectCoinItemPalette(&sPalette, 3, &coin));
    EXPECT_EQ(coin.right, 0);
    sPalette.id = 6001;
}

// A caption in white at the foot of the panel's item, no frame while the
// palettes are not floating beside the dock, and the item dimmed while
// they are hidden; the dialog around the item stays as it was.
TEST_F(Images, PanelCaptionsAndHiddenPalettes)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    const Rect vide = R(0, 0, 10, 10);
    Panneau(R(100, 100, 200, 150), {vide, vide, R(20, 10, 80, 40)});
    GrafPtr ecran = GetDialogPort(panneau);
    Fill(ecran, Grey(0));
    AfficheToutesPalettes(true);
    DessineCadreTitreItemPalette(panneau, 3, "Mm");
    WritePngArtifact(ecran, "images-panel-caption");
    int clairs = 0;
    for (int y = 0; y < 50; y++)
        for (int x = 0; x < 100; x++) {
            const Px p = Get(ecran, x, y);
            EXPECT_FALSE(p == Grey(0xD0)) << x << "," << y; // no panel frame
            if (p.r > 128) {
                clairs++;
                EXPECT_GE(y, 26) << x; // a 9-point caption whose base line is 2 pixels above the foot
                EXPECT_LT(y, 38) << x;
                EXPECT_GT(x, 35) << y; // centred
                EXPECT_LT(x, 65) << y;
            }
        }
    EXPECT_GT(clairs, 0);
    EXPECT_EQ(Get(ecran, 24, 14), Grey(0));

    Fill(ecran, Grey(0));
    AfficheToutesPalettes(false);
    DessineCadreTitreItemPalette(panneau, 3, "");
    AfficheToutesPalettes(true);
    EXPECT_FALSE(Get(ecran, 24, 14) == Get(ecran, 25, 14)); // every other pixel whitened
    EXPECT_EQ(Get(ecran, 24, 14), Get(ecran, 25, 15));
    // Just outside each side of the item, both pixels of a pair.
    for (Point p : {Point{9, 50}, Point{40, 50}, Point{25, 18}, Point{25, 80}})
        for (int16_t x : {p.h, (int16_t)(p.h + 1)})
            EXPECT_EQ(Get(ecran, x, p.v), Grey(0)) << x << "," << p.v;
}

} // namespace

// The installed sets' PNG files are decoded at their first use: every
// shipped image, once decoded, has the bounds its entry gave before and the
// pixels the folders give decoded at once.
TEST_F(Images, DeferredImagesMatchThoseDecodedAtOnce)
{
    const char *build = getenv("BREVANO_BINARY_DIR");
    ASSERT_NE(build, nullptr);
    FixeDossierInstallation(build);
    InitPreferencesJeuxIcones();
    const std::string commun = std::string(build) + "/Icons/Common/";
    Handle differee = ConstruitTableImagesInterface("", "");
    Handle immediate = ChargeImagesDossier(commun.c_str(), nullptr, true, false);
    ASSERT_GT(NbEntrees(immediate), 100);
    ASSERT_EQ(NbEntrees(differee), NbEntrees(immediate));
    int comparees = 0, echelles = 0;
    for (int i = 0; i < NbEntrees(differee); i++) {
        const ImageInterface avant = Entree(differee, i);
        const ImageInterface &attendue = Entree(immediate, i);
        SCOPED_TRACE(attendue.numero);
        ASSERT_EQ(avant.numero, attendue.numero);
        ASSERT_TRUE(DecodeImageTable(differee, i));
        const ImageInterface &apres = Entree(differee, i);
        EXPECT_EQ(apres.echelle, attendue.echelle);
        EXPECT_EQ(apres.genre, attendue.genre);
        EXPECT_EQ(memcmp(&apres.bornes, &attendue.bornes, sizeof(Rect)), 0);
        EXPECT_EQ(memcmp(&avant.bornes, &apres.bornes, sizeof(Rect)), 0) << "bounds before decoding";
        // The packed images, header (bounds, scale) and planes, byte for byte.
        ASSERT_NE(apres.image, nullptr);
        ASSERT_EQ(GetHandleSize(apres.image), GetHandleSize(attendue.image));
        EXPECT_EQ(memcmp(*apres.image, *attendue.image, (size_t)GetHandleSize(apres.image)), 0);
        echelles += attendue.echelle > 1;
        comparees++;
    }
    EXPECT_GT(echelles, 0) << "no image at two pixels a point was compared";
    EXPECT_EQ(comparees, NbEntrees(immediate));
    LibereTableImages(differee);
    LibereTableImages(immediate);
}

// A deferred PNG that does not decode (a sound header, broken data) is as
// if it had not been there: the earlier set's file of its number shows, or
// the number has no image.
TEST_F(Images, DeferredFileThatDoesNotDecodeFallsBack)
{
    const std::string commun = racine + "Icons/Common/", jeu = racine + "set/";
    Dossier(commun);
    Dossier(jeu);
    Png(commun + "40.png", 3, 2, Rgba(255, 0, 0));
    Png(commun + "41.png", 2, 2, Rgba(0, 255, 0));
    Png(jeu + "42.png", 2, 2, Rgba(0, 0, 255));
    // A PNG header of 5 x 5 pixels whose data is cut off.
    std::vector<uint8_t> casse = PngBytes(Image(5, 5, Rgba(0, 0, 0)).get());
    casse.resize(33);
    for (const char *nom : {"40.png", "41x2.png"})
        ASSERT_TRUE(WriteFileBytes(jeu + nom, casse.data(), casse.size()));
    Prefs.UtiliseFondJeuIcone = 0;
    InstalleTableImagesInterface(ConstruitTableImagesInterface(jeu.c_str(), ""));
    ASSERT_EQ(GetNbImagesInterface(), 3);
    Port(10, 10);
    const Rect r = R(0, 0, 10, 10);
    DessineImageId(&r, 40, false);
    EXPECT_EQ(Get(port, 2, 1), Rgba(255, 0, 0)) << "the common set's 40";
    EXPECT_EQ(Get(port, 3, 1), Grey(255)) << "at its own 3 x 2 size";
    const int16_t i = GetIndexImageInterface(41, 1);
    ASSERT_GE(i, 0);
    const ImageInterface &e = Entree(GetTableImagesInterface(), i);
    EXPECT_EQ(e.echelle, 1);
    EXPECT_EQ(e.bornes.right, 2);
    EXPECT_GE(GetIndexImageInterface(42, 1), 0);
    EXPECT_EQ(GetNbImagesInterface(), 3);

    // Alone, a file that does not decode leaves the table at its first use.
    LibereTableImagesInterface();
    ASSERT_EQ(remove((commun + "40.png").c_str()), 0);
    InstalleTableImagesInterface(ConstruitTableImagesInterface(jeu.c_str(), ""));
    ASSERT_EQ(GetNbImagesInterface(), 3);
    EXPECT_LT(GetIndexImageInterface(40, 1), 0);
    EXPECT_EQ(GetNbImagesInterface(), 2);
}
