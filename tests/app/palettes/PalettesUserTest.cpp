// The user palettes on a screen of their own: shortcuts made by a
// Command-drag of the sharp and where they snap, a shortcut that draws and
// acts like its item with its palette closed, the user-palette file's
// bytes and the readers of the file and of the layout file.
#include "BrePalettesUser.h"

#include "BreFiles.h"
#include "BreItems.h"
#include "BreKeywordText.h"
#include "BrePaletteAlteration.h"
#include "BrePalettes.h"
#include "CompatAccessors.h"
#include "Memory.h"
#include "MusiqueTestSupport.h"
#include "PngArtifacts.h"
#include "Preferences.h"
#include "BreDossiers.h"
#include "Rasteriser.h"
#include "Resources.h"
#include "SIMAGES.h"
#include "SourisXvfbTestSupport.h"
#include "TestSupport.h"
#include "Windows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace palettes_user_test {

namespace {

// The expected file texts further down write this item as a plain 2 and kIdPaletteAlteration as
// 6003, so a new value here has to be carried into them.
const int16_t kSharp = 2; // item of the accidentals palette

// GoogleTest builds a fresh fixture for each test. The display is a member, so it is destroyed
// after TearDown has closed the palettes that are still open on it.
struct PalettesUser : ::testing::Test {
    XvfbDisplay x;

    void SetUp() override
    {
        // A failed ASSERT leaves SetUp at once and the test body is skipped, but TearDown still
        // runs, so TearDown must cope with a half-made set-up.
        ASSERT_TRUE(x.Start(800, 600));
        OpenFocusedMainWindow();
        FlushEvents(0xFFFF, 0);
        InitWindows();
        InitDialogs(nullptr);
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        FixeDossierInstallation(dossier ? dossier : ".");
        ASSERT_GT(OpenResFile((std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr").c_str()), 0);
        InitPreferencesJeuxIcones();
        ChargeImagesInterface();
        PrepareMusique();
        EnregistrePaletteAlteration();
        EnregistrePalettesUser();
        SetPalettesActivesDemarrage(1);
        ReinitialiseAlteration();
    }
    void TearDown() override
    {
        // The link is read after FermePalette has run on the same descriptor, so closing a palette
        // must leave the descriptor alive and in its list.
        for (DescripteurPalette *p = PremierePalette(); p; p = p->suivante)
            if (p->ouverte)
                FermePalette(p, 1);
    }

    // i runs from 0 to 7, as in the shortcut calls; the palettes' ids follow one another from
    // kPremierePaletteUtilisateur.
    static DescripteurPalette *User(int16_t i) { return GetPaletteParId((int16_t)(kPremierePaletteUtilisateur + i)); }
    static DescripteurPalette *Alteration() { return GetPaletteParId(kIdPaletteAlteration); }

    // Opens a palette with its content at (x, y); the zoom given first.
    static void Ouvre(DescripteurPalette *p, int16_t x, int16_t y, int16_t largeur, int16_t hauteur,
                      int16_t zoom = 100)
    {
        p->zoom = zoom;
        // Rect is filled as top, left, bottom, right. Content at x 100, y 300, sized 120 by 64,
        // therefore becomes {300, 100, 364, 220}. Zoom and rectangle are both set before the call
        // that opens the window.
        p->rectFenetre = Rect{y, x, (int16_t)(y + hauteur), (int16_t)(x + largeur)};
        OuvrePalette(p, 0, 0, 0);
        // A fatal failure returns from this helper alone, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(p->dialogue, nullptr);
        // The condition never holds, so the events are pumped until the limit of 300 runs out,
        // which gives the window time to appear.
        PumpUntil([] { return false; }, 300);
    }
    // Takes left, top, right, bottom, the order in which the file writes an area, and reorders
    // them for Rect: Diese(0, 0, 28, 38) is 28 wide and 38 high.
    static Raccourci Diese(int16_t l, int16_t t, int16_t r, int16_t b)
    {
        Raccourci x;
        // Zeroing the whole record leaves nomScript an empty string, which the writer puts out as
        // a pair of quotes.
        memset(&x, 0, sizeof x);
        x.fenCible = kIdPaletteAlteration;
        x.itemCible = kSharp;
        x.aire = Rect{t, l, b, r};
        return x;
    }
    static bool Ajoute(int16_t i, const Raccourci &r) { return AjouteRaccourci(i, &r); }
    // Shifts a rectangle in the palette's own coordinates by the content's corner on the screen.
    // The palette must be open, since the corner comes from its dialog.
    static Rect Global(DescripteurPalette *p, Rect r)
    {
        Rect c;
        CarboniseGetGlobalContRectDialog(p->dialogue, &c);
        _OffsetRect(&r, c.left, c.top);
        return r;
    }
    static Rect Item(DescripteurPalette *p, int16_t item)
    {
        Rect r;
        GetRectItem(p->dialogue, item, &r);
        return r;
    }
};

// The string is built from the byte range, so zero bytes, as in a saved picture, do not cut it
// short.
std::string Lit(const std::string &chemin)
{
    const std::vector<unsigned char> b = ReadFileBytes(chemin);
    return std::string(b.begin(), b.end());
}

// A failed write marks the test as failed but returns only from here; the caller goes on.
void Ecrit(const std::string &chemin, const std::string &texte)
{
    ASSERT_TRUE(WriteFileBytes(chemin, texte.data(), texte.size()));
}

// A user block as the writer puts it.
std::string Bloc(int n, int open, int x, int y, int droite, int bas, const std::string &raccourcis = "")
{
    char t[512];
    // Taillex and Tailley receive the right and bottom edges, not a width and a height: a palette
    // 120 wide at x 160 has Taillex 280. Blanks, tabs and key spellings matter, because the saving
    // tests compare this text byte for byte.
    snprintf(t, sizeof t,
             "\n\t DebutPaletteUser %d \n\t \t Open %d \n\t \t Posx %d \n\t \t Poxy %d \n\t \t Taillex %d "
             "\n\t \t Tailley %d ",
             n, open, x, y, droite, bas);
    return t + raccourcis + "\n\t FinPaletteUser ";
}

// The script name is always empty here, so a test that needs a named script spells its record out
// by hand.
std::string Raccourci_(int cible, int item, int l, int t, int r, int b)
{
    char s[512];
    snprintf(s, sizeof s,
             "\n\t \t DebutRaccourci \n\t \t \t FenCible %d \n\t \t \t ItemCible %d \n\t \t \t Aire %d %d %d %d "
             "\n\t \t \t NomScript \"\" \n\t \t FinRaccourci ",
             cible, item, l, t, r, b);
    return s;
}

std::string Section(const std::string &blocs) { return "\nDebutPalettesUser " + blocs + "\nFinPalettesUser "; }

// The colour of a point of a palette's window.
RGBColor Pixel(DescripteurPalette *p, int16_t h, int16_t v)
{
    // GetCPixel reads from the current port, so the palette's port is set for the read and the
    // earlier one put back. The point is in the palette's own coordinates.
    GrafPtr avant = qd.thePort;
    SetPortPalette(p);
    RGBColor c;
    GetCPixel(h, v, &c);
    _SetPort(avant);
    return c;
}

// How many pixels of two palettes' rectangles differ.
int PixelsDifferents(DescripteurPalette *pa, const Rect &a, DescripteurPalette *pb, const Rect &b)
{
    // The size comes from a alone; b gives just its top left corner, so the two rectangles should
    // be equally large for the count to mean anything. One differing channel is enough to count a
    // pixel.
    int n = 0;
    for (int16_t v = 0; v < a.bottom - a.top; v++)
        for (int16_t h = 0; h < a.right - a.left; h++) {
            const RGBColor ca = Pixel(pa, (int16_t)(a.left + h), (int16_t)(a.top + v));
            const RGBColor cb = Pixel(pb, (int16_t)(b.left + h), (int16_t)(b.top + v));
            n += ca.red != cb.red || ca.green != cb.green || ca.blue != cb.blue;
        }
    return n;
}

// Counts dark pixels: each of the three 16-bit channels must be under 0x6000, a little over a
// third of full scale, so a strong colour such as pure red is not counted.
int Encre(DescripteurPalette *p, const Rect &r)
{
    int n = 0;
    for (int16_t v = r.top; v < r.bottom; v++)
        for (int16_t h = r.left; h < r.right; h++) {
            const RGBColor c = Pixel(p, h, v);
            n += c.red < 0x6000 && c.green < 0x6000 && c.blue < 0x6000;
        }
    return n;
}

} // namespace

// Files ---------------------------------------------------------------------------

TEST_F(PalettesUser, SavingOnePaletteWritesOnlyItsBlockAndReadsBack)
{
    ASSERT_TRUE(Ajoute(2, Diese(0, 0, 28, 38)));
    Raccourci script;
    memset(&script, 0, sizeof script);
    // This record has no target item; it carries a script name, and its item and area stay at the
    // zeros expected in the file.
    script.fenCible = -1;
    strcpy(script.nomScript, "Transpose up");
    ASSERT_TRUE(AjouteRaccourci(2, &script));
    const std::string chemin = TestPath("deux.use");
    ASSERT_EQ(SauvePalettesUserFichier(2, chemin.c_str()), 0);
    // Palette 2 has not been opened, so its block says Open 0 and gives its starting place. That
    // place moves 16 pixels each way per palette: palette 0 starts at 128, so palette 2 starts at
    // 128 + 2 x 16 = 160.
    EXPECT_EQ(Lit(chemin), Section(Bloc(2, 0, 160, 160, 280, 224,
                                        Raccourci_(6003, 2, 0, 0, 28, 38) +
                                            "\n\t \t DebutRaccourci \n\t \t \t FenCible -1 \n\t \t \t ItemCible 0 "
                                            "\n\t \t \t Aire 0 0 0 0 \n\t \t \t NomScript \"Transpose up\" "
                                            "\n\t \t FinRaccourci ")));

    // Emptying all palettes first means that the two shortcuts counted next can come only from the
    // file. The block is numbered 2 but is loaded into palette 5.
    EffaceTousRaccourcis();
    ASSERT_TRUE(ChargePalettesUserFichier(5, chemin.c_str()));
    ASSERT_EQ(GetNbRaccourcis(5), 2);
    Raccourci lu;
    ASSERT_TRUE(GetRaccourci(5, 0, &lu));
    EXPECT_EQ(lu.fenCible, 6003);
    EXPECT_EQ(lu.itemCible, 2);
    EXPECT_EQ(lu.aire.right, 28);
    EXPECT_EQ(lu.aire.bottom, 38);
    ASSERT_TRUE(GetRaccourci(5, 1, &lu));
    EXPECT_STREQ(lu.nomScript, "Transpose up");
    EXPECT_TRUE(User(5)->ouverte) << "a palette loaded alone opens";
    EXPECT_EQ(User(5)->rectFenetre.left, 160) << "with the block's place";
}

TEST_F(PalettesUser, AFileThatCannotBeMadeGivesItsErrorAndLeavesTheOldOne)
{
    // The result is the errno value itself, with 0 for success. The directory named here was not
    // created, hence ENOENT.
    EXPECT_EQ(SauvePalettesUserFichier(0, TestPath("absent/x.use").c_str()), ENOENT);
    mkdir(TestPath("d").c_str(), 0700);
    const std::string chemin = TestPath("d/x.use");
    Ecrit(chemin, "old");
    // The directory loses its write permission while the file in it stays writable. Opening that
    // file in place would still succeed, so EACCES shows that saving needs to create an entry in
    // the directory.
    chmod(TestPath("d").c_str(), 0500);
    // Root is not held back by permission bits, so the refusal can be checked only under another
    // user.
    if (geteuid() != 0) {
        EXPECT_EQ(SauvePalettesUserFichier(0, chemin.c_str()), EACCES);
        EXPECT_EQ(Lit(chemin), "old");
    }
    // With write permission back, the same save must now succeed and replace the old text
    // completely.
    chmod(TestPath("d").c_str(), 0700);
    ASSERT_EQ(SauvePalettesUserFichier(0, chemin.c_str()), 0);
    EXPECT_EQ(Lit(chemin), Section(Bloc(0, 0, 128, 128, 248, 192)));
}

// Loading every palette: each block replaces its palette's shortcuts, a
// block numbered outside 0 to 7 is passed over whole, and a palette the
// file does not name keeps its shortcuts and stays closed.
TEST_F(PalettesUser, LoadingAllReadsOnlyTheBlocksOfTheEightPalettes)
{
    // Two shortcuts exist before the load: the one in palette 3, absent from the file, must
    // survive, and the one in palette 0 must give way to the block's item 3.
    ASSERT_TRUE(Ajoute(3, Diese(5, 5, 9, 9)));
    ASSERT_TRUE(Ajoute(0, Diese(1, 1, 2, 2)));
    const std::string chemin = TestPath("tous.use");
    // Each block holds a different item, 4, 3, 5 and 2, so a shortcut that lands in the wrong
    // palette can be told by its number. The blocks numbered -1 and 9 also say Open 1.
    Ecrit(chemin, Section(Bloc(-1, 1, 10, 10, 90, 90, Raccourci_(6003, 4, 0, 0, 20, 20)) +
                          Bloc(0, 0, 300, 200, 400, 260, Raccourci_(6003, 3, 0, 0, 28, 38)) +
                          Bloc(9, 1, 10, 10, 90, 90, Raccourci_(6003, 5, 0, 0, 20, 20)) +
                          Bloc(1, 1, 300, 300, 420, 364, Raccourci_(6003, 2, 40, 0, 68, 38))));
    // An index of -1 loads all the palettes, each from the block bearing its number; an index from
    // 0 to 7 loads a single palette.
    ASSERT_TRUE(ChargePalettesUserFichier(-1, chemin.c_str()));
    ASSERT_EQ(GetNbRaccourcis(0), 1);
    Raccourci r;
    GetRaccourci(0, 0, &r);
    EXPECT_EQ(r.itemCible, 3) << "block -1 read into palette 0";
    EXPECT_EQ(User(0)->rectFenetre.left, 300);
    EXPECT_FALSE(User(0)->ouverte);
    ASSERT_EQ(GetNbRaccourcis(1), 1);
    EXPECT_TRUE(User(1)->ouverte);
    EXPECT_EQ(GetNbRaccourcis(3), 1) << "palette #4, not in the file, lost its shortcut";
    EXPECT_FALSE(User(3)->ouverte);
    for (int16_t i = 4; i < 8; i++)
        EXPECT_EQ(GetNbRaccourcis(i), 0) << i;

    // The key reader itself reads nothing for a palette outside 0 to 7.
    const std::string bloc = Raccourci_(6003, 4, 0, 0, 20, 20) + " ";
    // The values lie on both sides of the range, next to its ends and beyond them.
    for (int16_t n : {-1, -8, 8, 9}) {
        Handle h = NewHandleMem((Size)bloc.size(), TELO_FOURCC('t', 'e', 's', 't'));
        memcpy(*h, bloc.data(), bloc.size());
        // The previous configuration handle is kept and put back before this one is disposed of,
        // so the reader is not left pointing at freed memory.
        Handle avant = SetCfgHandle(h);
        char mot[64];
        // The opening word, DebutRaccourci, has to be consumed first, because LitClePaletteUser is
        // handed the word already read and goes on from there.
        ReadCfgMot(mot);
        LitClePaletteUser(n, mot);
        SetCfgHandle(avant);
        DisposeHandleMem(h);
    }
    int total = 0;
    for (int16_t i = 0; i < 8; i++)
        total += GetNbRaccourcis(i);
    // One shortcut each in palettes 0, 1 and 3, the same as before the four direct calls.
    EXPECT_EQ(total, 3);
}

// One palette takes the first block that gives it a shortcut, whatever the
// block's number, with that block's place; a file without user blocks is
// read as an older layout file.
TEST_F(PalettesUser, LoadingOnePaletteTakesTheFirstBlockWithAShortcut)
{
    // In the first case block 0 has a place but no shortcut and is passed over, block 4 supplies
    // item 3 at x 200, and block 5 comes too late. The second case has no user section at all.
    struct Cas {
        const char *nom;
        std::string texte;
        int16_t item, gauche;
    } cas[] = {
        {"blocks", Section(Bloc(0, 0, 10, 10, 90, 90) + Bloc(4, 0, 200, 100, 320, 164, Raccourci_(6003, 3, 0, 0, 28, 38)) +
                           Bloc(5, 0, 400, 100, 520, 164, Raccourci_(6003, 5, 0, 0, 28, 38))),
         3, 200},
        {"older layout", "\nDebugPalette \n\t Custom_2 \n\t \t Open 1 \n\t \t Posx 250 \n\t \t Poxy 90 "
                         "\n\t \t Taillex 370 \n\t \t Tailley 154 " +
                             Raccourci_(6003, 6, 0, 0, 28, 38) + "\n\t FinPalette \nFinPalette ",
         6, 250},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string chemin = TestPath("un.use");
        Ecrit(chemin, c.texte);
        // No block in either text is numbered 6, so the number cannot be what selects the block.
        // The second pass also shows that a load replaces: palette 6 still holds the first case's
        // shortcut, yet the count must be 1.
        ASSERT_TRUE(ChargePalettesUserFichier(6, chemin.c_str()));
        ASSERT_EQ(GetNbRaccourcis(6), 1);
        Raccourci r;
        GetRaccourci(6, 0, &r);
        EXPECT_EQ(r.itemCible, c.item);
        EXPECT_EQ(User(6)->rectFenetre.left, c.gauche);
        EXPECT_TRUE(User(6)->ouverte);
        // Closed again so that the next case's check for an open palette starts from a closed one.
        FermePalette(User(6), 1);
    }
}

// The layout file: the section after the palettes restores every palette's
// shortcuts; an old "custom" block stands for Custom_0, and a shortcut an
// old ordinary block holds goes to the last palette.
TEST_F(PalettesUser, TheLayoutFileRestoresTheShortcuts)
{
    const std::string chemin = TestPath("Palettes.cfg");
    Ecrit(chemin, "\nDebugPalette \n\t custom \n\t \t Open 1 \n\t \t Posx 300 \n\t \t Poxy 200 \n\t \t Taillex 420 "
                  "\n\t \t Tailley 264 " +
                      Raccourci_(6003, 4, 0, 0, 20, 20) + "\n\t FinPalette \nFinPalette " +
                      Section(Bloc(3, 0, 10, 10, 90, 90, Raccourci_(6003, 2, 0, 0, 28, 38)) +
                              Bloc(-2, 0, 10, 10, 90, 90, Raccourci_(6003, 3, 0, 0, 28, 38))));
    ASSERT_EQ(ChargeDispositionPalettes(chemin.c_str(), 0), 1);
    EXPECT_TRUE(User(0)->ouverte) << "custom opened as Custom_0";
    EXPECT_EQ(User(0)->rectFenetre.left, 300);
    // The shortcut written inside the custom block ends up here and not in palette 0. Had block -2
    // been sent here as well, the count would be 2.
    EXPECT_EQ(GetNbRaccourcis(7), 1);
    EXPECT_EQ(GetNbRaccourcis(3), 1);
    EXPECT_EQ(GetNbRaccourcis(0), 0);

    // Saved and read again, nothing is lost or doubled.
    ASSERT_TRUE(SauveDispositionPalettes(chemin.c_str()));
    // Shortcuts and window are both cleared, so what the checks below find must have come from the
    // saved file.
    EffaceTousRaccourcis();
    FermePalette(User(0), 1);
    ASSERT_EQ(ChargeDispositionPalettes(chemin.c_str(), 0), 1);
    EXPECT_EQ(GetNbRaccourcis(7), 1);
    EXPECT_EQ(GetNbRaccourcis(3), 1);
    EXPECT_TRUE(User(0)->ouverte);
    const std::string texte = Lit(chemin);
    EXPECT_NE(texte.find("\n\t DebutPaletteUser 3 "), std::string::npos);
    EXPECT_NE(texte.find("\n\t \t \t FenCible 6003 \n\t \t \t ItemCible 2 \n\t \t \t Aire 0 0 28 38 "),
              std::string::npos);
}

// Shortcuts on screen --------------------------------------------------------------------

TEST_F(PalettesUser, TheShownRectangleFollowsTheZoom)
{
    ASSERT_NO_FATAL_FAILURE(Ouvre(User(0), 200, 200, 160, 120, 200));
    ASSERT_TRUE(Ajoute(0, Diese(0, 0, 20, 20)));
    // This area has no width or height, only a corner: its left of 30 is shown 60 pixels from the
    // zone's edge at 200 percent.
    ASSERT_TRUE(Ajoute(0, Diese(30, 10, 30, 10)));
    const Rect zone = Item(User(0), kItemZoneRaccourcis);
    Rect r;
    ASSERT_TRUE(RectRaccourci(User(0), 0, &r));
    EXPECT_EQ(r.left, zone.left);
    EXPECT_EQ(r.top, zone.top);
    EXPECT_EQ(r.right - r.left, 40);
    EXPECT_EQ(r.bottom - r.top, 40);
    ASSERT_TRUE(RectRaccourci(User(0), 1, &r));
    EXPECT_EQ(r.left, zone.left + 60);
    EXPECT_EQ(r.right - r.left, 32) << "an empty area shows as a 32-pixel square";
    EXPECT_EQ(r.bottom - r.top, 32);
    // The 20-unit square covers 40 pixels at this zoom, so an offset of 39 is inside and 41
    // outside. The second shortcut begins at 60, so nothing is hit there and the answer is -1.
    EXPECT_EQ(RaccourciSousPoint(User(0), Point{(int16_t)(zone.top + 39), (int16_t)(zone.left + 39)}), 0);
    EXPECT_EQ(RaccourciSousPoint(User(0), Point{(int16_t)(zone.top + 41), (int16_t)(zone.left + 41)}), -1);
}

// Zooming an open board scales the size the user gave it, the shortcut
// area with it.
TEST_F(PalettesUser, AZoomScalesTheBoardTheUserSized)
{
    ASSERT_NO_FATAL_FAILURE(Ouvre(User(0), 200, 200, 160, 100));
    ASSERT_TRUE(Ajoute(0, Diese(0, 0, 20, 20)));
    const Rect avant = Item(User(0), kItemZoneRaccourcis);
    // Here the zoom changes while the window is open, so the window itself must be resized: 160 by
    // 100 becomes 320 by 200.
    SetZoomPalette(User(0), 200);
    Rect contenu;
    CarboniseGetGlobalContRectDialog(User(0)->dialogue, &contenu);
    EXPECT_EQ(contenu.right - contenu.left, 320);
    EXPECT_EQ(contenu.bottom - contenu.top, 200);
    const Rect zone = Item(User(0), kItemZoneRaccourcis);
    EXPECT_EQ(zone.right - zone.left, 2 * (avant.right - avant.left));
    EXPECT_EQ(zone.bottom - zone.top, 200);
    Rect r;
    ASSERT_TRUE(RectRaccourci(User(0), 0, &r));
    EXPECT_EQ(r.right - r.left, 40);
    EXPECT_EQ(r.left, zone.left);
}

// The sharp's shortcut draws as the accidentals palette draws its sharp,
// and clicked with that palette closed it chooses the sharp.
TEST_F(PalettesUser, AShortcutDrawsAndActsLikeItsItem)
{
    // The two windows are placed apart, one ending at y 138 and the other starting at y 300, so
    // neither covers pixels read from the other.
    ASSERT_NO_FATAL_FAILURE(Ouvre(Alteration(), 100, 100, 178, 38));
    ASSERT_NO_FATAL_FAILURE(Ouvre(User(0), 100, 300, 120, 64));
    const Rect source = Item(Alteration(), kSharp);
    // At 100 percent the area is given exactly the size of the source item, so the two drawings
    // can be compared pixel for pixel.
    ASSERT_TRUE(Ajoute(0, Diese(0, 0, (int16_t)(source.right - source.left), (int16_t)(source.bottom - source.top))));
    Rect r;
    ASSERT_TRUE(RectRaccourci(User(0), 0, &r));
    DrawDialog(User(0)->dialogue);
    DrawDialog(Alteration()->dialogue);
    PumpUntil([] { return false; }, 300);
    // Comes before the comparison because two blank rectangles would also be equal.
    EXPECT_GT(Encre(User(0), r), 20) << "the shortcut shows no sharp";
    // The button's rounded corners show what lies under them.
    Rect dedansRaccourci = r, dedansSource = source;
    InsetRect(&dedansRaccourci, 1, 1);
    InsetRect(&dedansSource, 1, 1);
    EXPECT_EQ(PixelsDifferents(User(0), dedansRaccourci, Alteration(), dedansSource), 0);

    // With the source palette closed, the click below must work without that palette's window.
    FermePalette(Alteration(), 1);
    Point dedans = {(int16_t)(r.top + 5), (int16_t)(r.left + 5)};
    GrafPtr avant = qd.thePort;
    SetPortPalette(User(0));
    LocalToGlobal(&dedans);
    _SetPort(avant);
    // The click call is given the zone's item but no point, so the pointer itself has to be over
    // the shortcut. xdotool counts from the main window's corner, so that corner must be the
    // origin of the global coordinates.
    LanceXdotool({"mousemove", "--window", std::to_string(MainWindowId()), std::to_string(dedans.h),
                  std::to_string(dedans.v)});
    PumpUntil([] { return false; }, 200);
    ClicDansPalette(User(0)->dialogue, kItemZoneRaccourcis, false, nullptr);
    EXPECT_EQ(GetAlterationCode(), kAlterationDiese);
    Rect actif;
    EXPECT_EQ(GetRaccourciActif(&actif), GetPortPalette(User(0)));
    EXPECT_EQ(actif.left, r.left);
    // Starts empty and receives what SauvePaletteAlteration writes. The text is copied out by its
    // size, and the configuration handle is cleared before this one is disposed of.
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    SetCfgHandle(h);
    SauvePaletteAlteration();
    SetCfgHandle(nullptr);
    const std::string ligne(*h, (size_t)GetHandleSize(h));
    DisposeHandleMem(h);
    EXPECT_NE(ligne.find("Alteration 1 "), std::string::npos) << ligne;
}

// Snapping: a ghost 2 pixels from the area's corner goes to it, one beside
// a shortcut abuts it with their tops aligned; a ghost far from all stays.
TEST_F(PalettesUser, AGhostSnapsToTheAreaAndToItsNeighbours)
{
    ASSERT_NO_FATAL_FAILURE(Ouvre(User(1), 200, 200, 200, 100));
    ASSERT_TRUE(Ajoute(1, Diese(50, 20, 78, 58)));
    // The ghost is handled in screen coordinates, so the zone is converted too and the cases are
    // given relative to its corner.
    const Rect zone = Global(User(1), Item(User(1), kItemZoneRaccourcis));
    // The neighbour spans 50 to 78 across and 20 to 58 down. A ghost at 80, 22 therefore moves to
    // its right edge, 78, and its top, 20. In the case above, a top of -19 puts the bottom at 19,
    // and one pixel more makes it touch.
    struct Cas {
        const char *nom;
        int16_t dx, dy, gauche, haut;
    } cas[] = {
        {"corner", 2, 2, 0, 0},
        {"beside", 80, 22, 78, 20},
        {"above", 52, -19, 50, -18}, // bottom 1 px above its top: abuts, lefts aligned
        {"far", 120, 50, 120, 50},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        Rect g = {(int16_t)(zone.top + c.dy), (int16_t)(zone.left + c.dx), (int16_t)(zone.top + c.dy + 38),
                  (int16_t)(zone.left + c.dx + 28)};
        AimanteRectPaletteUser(1, -1, &g);
        EXPECT_EQ(g.left - zone.left, c.gauche);
        EXPECT_EQ(g.top - zone.top, c.haut);
        EXPECT_EQ(g.right - g.left, 28);
    }
}

// The drag with the button held: Command-dragging the sharp into an open
// user palette makes a shortcut where it is dropped, snapped to the
// corner; dragging that shortcut out to the desktop deletes it; with no
// user palette open nothing happens at all.
TEST_F(PalettesUser, ACommandDragMakesMovesAndDeletesAShortcut)
{
    ASSERT_NO_FATAL_FAILURE(Ouvre(Alteration(), 100, 100, 178, 38));
    const Rect sharp = Global(Alteration(), Item(Alteration(), kSharp));
    // The item is gripped 10 pixels in from its corner; the drop points below are worked out from
    // that same grip.
    const Point depart = {(int16_t)(sharp.top + 10), (int16_t)(sharp.left + 10)};

    GlisseSourisX(std::to_string(MainWindowId()), depart, Point{400, 400},
                  [&] { GlisseItemVersPaletteUser(Alteration(), kSharp); });
    for (int16_t i = 0; i < 8; i++)
        EXPECT_EQ(GetNbRaccourcis(i), 0) << "no user palette open, yet a shortcut";

    ASSERT_NO_FATAL_FAILURE(Ouvre(User(0), 300, 300, 160, 100));
    const Rect zone = Global(User(0), Item(User(0), kItemZoneRaccourcis));
    // The key is held in the display during the whole drag and released straight after it, so that
    // it does not carry over into the next one.
    LanceXdotool({"keydown", "ctrl"});
    // Dropping at 2 + 10 from the zone's corner, with a grip of 10, leaves the ghost's corner 2
    // pixels off on both axes, near enough to snap to 0, 0.
    GlisseSourisX(std::to_string(MainWindowId()), depart,
                  Point{(int16_t)(zone.top + 2 + 10), (int16_t)(zone.left + 2 + 10)},
                  [&] { GlisseItemVersPaletteUser(Alteration(), kSharp); });
    LanceXdotool({"keyup", "ctrl"});
    ASSERT_EQ(GetNbRaccourcis(0), 1);
    Raccourci r;
    GetRaccourci(0, 0, &r);
    EXPECT_EQ(r.fenCible, kIdPaletteAlteration);
    EXPECT_EQ(r.itemCible, kSharp);
    EXPECT_EQ(r.aire.left, 0) << "not snapped to the corner";
    EXPECT_EQ(r.aire.top, 0);
    EXPECT_EQ(r.aire.right, sharp.right - sharp.left);
    EXPECT_EQ(r.aire.bottom, sharp.bottom - sharp.top);

    // Out to the desktop: deleted.
    GlisseSourisX(std::to_string(MainWindowId()), Point{(int16_t)(zone.top + 10), (int16_t)(zone.left + 10)},
                  Point{550, 700}, [&] { GlisseItemVersPaletteUser(User(0), kItemZoneRaccourcis); });
    // The drop point, 700 across and 550 down, is on the display but well outside the palette,
    // which ends at 460 across and 400 down.
    EXPECT_EQ(GetNbRaccourcis(0), 0);
}

// A background picture fills the empty board, is kept in its file for the
// next opening, and goes with its file when removed.
TEST_F(PalettesUser, ABackgroundPictureFillsTheBoardAndIsKeptInItsFile)
{
    const std::vector<uint8_t> rouge(8 * 8 * 3, 0);
    // Three bytes per pixel in red, green, blue order; setting the first of each three makes the
    // whole picture pure red.
    std::vector<uint8_t> rgb = rouge;
    for (size_t i = 0; i < rgb.size(); i += 3)
        rgb[i] = 255;
    const std::vector<uint8_t> png = EncodePng(8, 8, rgb);
    const std::string image = TestPath("rouge.png");
    ASSERT_TRUE(WriteFileBytes(image, png.data(), png.size()));
    ASSERT_NE(GetDossierReglages(), nullptr);
    // The file name is joined without a separator, so the settings folder's path must already end
    // with one. The check for null comes first because a std::string cannot be made from a null
    // pointer.
    const std::string fichier = std::string(GetDossierReglages()) + "fonduserpalette.img";

    ASSERT_NO_FATAL_FAILURE(Ouvre(User(0), 200, 200, 120, 64));
    const Rect zone = Item(User(0), kItemZoneRaccourcis);
    const int16_t h = (int16_t)(zone.left + 60), v = (int16_t)(zone.top + 30);
    // Redraws before reading, so each call tests the board's present state. The thresholds accept
    // a near-red, in case the colour shifts slightly on its way to the screen.
    auto rougeAuCentre = [&] {
        DrawDialog(User(0)->dialogue);
        const RGBColor c = Pixel(User(0), h, v);
        return c.red > 0xE000 && c.green < 0x2000 && c.blue < 0x2000;
    };
    EXPECT_FALSE(rougeAuCentre());
    ASSERT_TRUE(ChoisitFondPalettesUser(image.c_str()));
    EXPECT_TRUE(rougeAuCentre()) << "the board does not show the picture";
    const std::string octets = Lit(fichier);
    // The file is a 5-byte header, whose first byte gives the kind of picture, followed by the
    // PNG's bytes unchanged.
    ASSERT_EQ(octets.size(), 5 + png.size());
    EXPECT_EQ(octets[0], 3) << "a PNG";
    // The length is stored low byte first: 44 and 1 would mean 44 + 256 = 300. Two bytes are
    // enough for a picture this small, and the casts keep a byte above 127 from turning negative.
    EXPECT_EQ((uint8_t)octets[1] | (uint8_t)octets[2] << 8, (int)png.size());
    EXPECT_EQ(octets.substr(5), std::string(png.begin(), png.end()));

    FermePalette(User(0), 1);
    // Closing the last user palette drops the picture from memory, so the red seen after reopening
    // must have been read from the file.
    EXPECT_FALSE(EstFondPalettesUser()) << "kept with every user palette closed";
    ASSERT_NO_FATAL_FAILURE(Ouvre(User(0), 200, 200, 120, 64));
    EXPECT_TRUE(rougeAuCentre()) << "not read back from its file";

    RetireFondPalettesUser();
    EXPECT_FALSE(rougeAuCentre());
    EXPECT_NE(access(fichier.c_str(), F_OK), 0) << "the file stays";
    EXPECT_FALSE(ChoisitFondPalettesUser(TestPath("absent.png").c_str()));
}

TEST_F(PalettesUser, TheMenusFollowThePalettes)
{
    MenuPalettesUtilisateur(1);
    EXPECT_TRUE(User(0)->ouverte) << "New User Palette opens the first";
    ASSERT_TRUE(Ajoute(1, Diese(0, 0, 9, 9)));
    // Palette 0 is already open and palette 1 holds a shortcut, so the first one that counts as
    // new is palette 2.
    MenuPalettesUtilisateur(1);
    EXPECT_FALSE(User(1)->ouverte) << "a palette with shortcuts is not new";
    EXPECT_TRUE(User(2)->ouverte);
    // Items of this menu count from 1, so item 1 is palette 0, and choosing it while the palette
    // is open closes it. Item 10 opens all eight and item 11 closes them.
    MenuPalettesUtilisateur155(1);
    EXPECT_FALSE(User(0)->ouverte);
    MenuPalettesUtilisateur155(10);
    for (int16_t i = 0; i < 8; i++)
        EXPECT_TRUE(User(i)->ouverte) << i;
    // Item 2 empties palette 1, which held the shortcut added above.
    MenuPalettesUtilisateur156(2);
    EXPECT_EQ(GetNbRaccourcis(1), 0);
    MenuPalettesUtilisateur155(11);
    for (int16_t i = 0; i < 8; i++)
        EXPECT_FALSE(User(i)->ouverte) << i;
}

}  // namespace palettes_user_test
