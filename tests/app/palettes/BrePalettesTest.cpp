// The palette framework: the layout file's bytes and its reading, the
// palette windows built from their resources (opening, turning, zooming,
// snapping, the area left to documents, greying), the gestures of the
// event loop driven with xdotool, and the help palette and help tip. The
// test palettes are "Essai" (6900: every flag, a 10-pixel side bar and six
// 24 x 24 items in 2 columns and 3 rows) and "Fixe" (6901: grow box only).
#include "Accessors.h"
#include "BreEvenements.h"
#include "BreItems.h"
#include "CursorMouse.h"
#include "BreFiles.h"
#include "BrePalettes.h"
#include "CompatAccessors.h"
#include "DialogTestSupport.h"
#include "EcransFenetres.h"
#include "MainWindowTestSupport.h"
#include "XvfbDisplay.h"
#include "Preferences.h"
#include "Rasteriser.h"
#include "Shapes.h"
#include "ColorManager.h"
#include "Resources.h"
#include "TextState.h"
#include "WindowTracking.h"
#include "SourisXvfbTestSupport.h"
#include "TestSupport.h"
#include "TimeManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <dirent.h>
#include <string>
#include <thread>
#include <vector>

namespace bre_palettes_test {

namespace {

// Each number is used three times over: to register the palette, and as the id of its DLOG and of
// its DITL resource. Both resources must be added under it before a test opens the palette.
const int16_t kEssai = 6900, kFixe = 6901;
const ResType kDLOG = TELO_FOURCC('D', 'L', 'O', 'G');
const ResType kDITL = TELO_FOURCC('D', 'I', 'T', 'L');

// Essai and Fixe are both registered with ItemHitEssai, so a click on either lands in gItems, in
// call order. The vectors outlive a test; SetUp of PalettesEcran empties them.
std::vector<int16_t> gItems; // ItemHit calls of the test palettes, item by item
std::vector<int16_t> gAideItems;

void ItemHitEssai(DialogPtr, int16_t item) { gItems.push_back(item); }
void ItemHitAide(DialogPtr, int16_t item) { gAideItems.push_back(item); }

DescripteurPalette *EnregistreEssai()
{
    return EnregistrePalette(kEssai, "Essai", 1, 1, 1, 1, 1, nullptr, nullptr, nullptr, nullptr, ItemHitEssai,
                             nullptr, nullptr, nullptr, nullptr, nullptr);
}

// The third flag, the one left on here, is the grow box. Fixe is the counterexample to Essai: a
// zoom asked of it must leave it at 100.
DescripteurPalette *EnregistreFixe()
{
    return EnregistrePalette(kFixe, "Fixe", 0, 0, 1, 0, 0, nullptr, nullptr, nullptr, nullptr, ItemHitEssai,
                             nullptr, nullptr, nullptr, nullptr, nullptr);
}

std::string Lit(const std::string &chemin)
{
    const std::vector<unsigned char> b = ReadFileBytes(chemin);
    return std::string(b.begin(), b.end());
}

// A failed ASSERT_TRUE leaves this helper, not the test that called it: the test is marked as
// failed and goes on. The macro also needs a function that returns void.
void Ecrit(const std::string &chemin, const std::string &texte)
{
    ASSERT_TRUE(WriteFileBytes(chemin, texte.data(), texte.size()));
}

// A block as the writer puts it: each line "\n", "\t " per depth, the
// keyword, " ", the value, " ".
std::string Bloc(const char *nom, int open, int sens, int evite, int x, int y, int droite, int bas, int zoom = 100)
{
    // The buffer holds the seven fields with the short names used here. A text past 511 characters
    // would be cut by snprintf, and the expected block would no longer match.
    char t[512];
    snprintf(t, sizeof t,
             "\n\t %s \n\t \t Open %d \n\t \t Sens %d \n\t \t Evite %d \n\t \t Posx %d \n\t \t Poxy %d "
             "\n\t \t Taillex %d \n\t \t Tailley %d ",
             nom, open, sens, evite, x, y, droite, bas);
    std::string s = t;
    // A block at the normal zoom has seven fields; one at 150 gains an eighth, "Zoom 150", placed
    // last, just before FinPalette.
    if (zoom != 100)
        s += "\n\t \t Zoom " + std::to_string(zoom) + " ";
    return s + "\n\t FinPalette ";
}

// FinPalette ends both a block and the section, and in the text only the tab before it differs.
// The one added here, without a tab, closes the section; a file that lacks it must be refused.
std::string Fichier(const std::string &blocs) { return "\nDebugPalette " + blocs + "\nFinPalette "; }

// The user-palette section that follows, for eight palettes never
// registered: closed, with empty rectangles and no shortcut.
std::string SectionUtilisateurVide()
{
    // Only saves are compared with this section. The loading tests feed the output of Fichier
    // alone and still expect 1, so a file that ends before DebutPalettesUser has to be accepted.
    std::string s = "\nDebutPalettesUser ";
    for (int i = 0; i < 8; i++)
        s += "\n\t DebutPaletteUser " + std::to_string(i) +
             " \n\t \t Open 0 \n\t \t Posx 0 \n\t \t Poxy 0 \n\t \t Taillex 0 \n\t \t Tailley 0 \n\t FinPaletteUser ";
    return s + "\nFinPalettesUser ";
}

TEST(DispositionPalettes, SavedBlocksFollowTheListAndKeepOnlyKnownPalettes)
{
    DescripteurPalette *essai = EnregistreEssai();
    EnregistreFixe();
    const std::string entree = TestPath("entree.cfg"), sortie = TestPath("sortie.cfg");
    // No palette is registered as "Foo". Its block must be stepped over without failing the load,
    // and its zoom of 300 must not reach Essai, which keeps 150.
    Ecrit(entree, Fichier(Bloc("Essai", 0, 1, 1, 100, 50, 220, 114, 150) + Bloc("Foo", 0, 0, 0, 1, 2, 3, 4, 300)));
    ASSERT_EQ(ChargeDispositionPalettes(entree.c_str(), 0), 1);
    EXPECT_EQ(essai->zoom, 150);
    EXPECT_EQ(essai->tournee, 1);
    ASSERT_TRUE(SauveDispositionPalettes(sortie.c_str()));
    // Fixe registered last comes first; it was never read, so it keeps its
    // empty rectangle and the normal zoom (no "Zoom" line).
    EXPECT_EQ(Lit(sortie), Fichier(Bloc("Fixe", 0, 0, 0, 0, 0, 0, 0) + Bloc("Essai", 0, 1, 1, 100, 50, 220, 114, 150)) +
                               SectionUtilisateurVide());
}

TEST(DispositionPalettes, TheZoomOfAFileIsKeptWithinItsBounds)
{
    DescripteurPalette *essai = EnregistreEssai();
    const std::string chemin = TestPath("zoom.cfg");
    // A zero does not go through the lower bound: "Zoom 0" gives 100, while "Zoom 10" is raised to
    // 25 and "Zoom 900" lowered to 400. The bounds themselves, 25 and 400, are accepted as they
    // are.
    struct Cas {
        const char *ligne;
        int16_t attendu;
    } cas[] = {{"Zoom 150 ", 150}, {"Zoom 0 ", 100}, {"Zoom 10 ", 25}, {"Zoom 900 ", 400}, {"Zoom 25 ", 25},
               {"Zoom 400 ", 400}, {"", 100}};
    for (const Cas &c : cas) {
        // 300 is a legal zoom that no case expects, so a load that left the field alone would
        // show. This matters for the empty line: a block without Zoom must bring the palette back
        // to 100.
        essai->zoom = 300;
        Ecrit(chemin, Fichier(std::string("\n\t Essai \n\t \t ") + c.ligne + "\n\t FinPalette "));
        ASSERT_EQ(ChargeDispositionPalettes(chemin.c_str(), 0), 1);
        EXPECT_EQ(essai->zoom, c.attendu) << "\"" << c.ligne << "\"";
    }
}

TEST(DispositionPalettes, ACutFileIsNotAppliedAndAMissingOneFails)
{
    DescripteurPalette *essai = EnregistreEssai();
    essai->rectFenetre = Rect{5, 6, 7, 8};
    const std::string chemin = TestPath("coupe.cfg");
    std::string complet = Fichier(Bloc("Essai", 0, 1, 1, 100, 50, 220, 114));
    // Only the closing keyword of the section is cut; the block of Essai is still complete. A
    // reader that applied blocks as it met them would give left 100 and tournee 1, where 6 and 0
    // must remain.
    Ecrit(chemin, complet.substr(0, complet.size() - strlen("\nFinPalette ")));
    EXPECT_EQ(ChargeDispositionPalettes(chemin.c_str(), 0), 0);
    EXPECT_EQ(essai->rectFenetre.left, 6) << "a file whose section does not close changes nothing";
    EXPECT_EQ(essai->tournee, 0);
    EXPECT_EQ(ChargeDispositionPalettes(TestPath("absent.cfg").c_str(), 0), 0);
}

TEST(DispositionPalettes, ASaveWritesTheWholeFileOrNothing)
{
    EnregistreEssai();
    EXPECT_FALSE(SauveDispositionPalettes(TestPath("absent/x.cfg").c_str()));
    mkdir(TestPath("d").c_str(), 0700);
    const std::string chemin = TestPath("d/Palettes.cfg");
    Ecrit(chemin, "old");
    ASSERT_TRUE(SauveDispositionPalettes(chemin.c_str()));
    EXPECT_EQ(Lit(chemin), Fichier(Bloc("Essai", 0, 0, 1, 0, 0, 0, 0)) + SectionUtilisateurVide());
    // The count skips names that start with a dot, hence "." and "..". It must end at 1, since the
    // save replaces the existing Palettes.cfg under the same name; if the directory cannot be
    // opened it stays 0 and the check fails.
    int fichiers = 0;
    if (DIR *d = opendir(TestPath("d").c_str())) {
        while (dirent *e = readdir(d))
            fichiers += e->d_name[0] != '.';
        closedir(d);
    }
    EXPECT_EQ(fichiers, 1) << "no temporary file is left beside the layout";
}

// The palettes on the test's own display ------------------------------------------

std::vector<uint8_t> DlogBytes(Rect r, int16_t id)
{
    // The rectangle goes out as top, left, bottom, right, the order of a QuickDraw Rect. The id
    // written further down names the item list, which ties the dialog to the DITL of the same
    // number.
    std::vector<uint8_t> b;
    for (int v : {r.top, r.left, r.bottom, r.right})
        dialogtest::Put16(b, v);
    dialogtest::Put16(b, 1073);
    b.insert(b.end(), {0, 0, 0, 0, 0, 0, 0, 0});
    dialogtest::Put16(b, id);
    b.push_back(0);
    b.push_back(0);
    return b;
}

void AjouteRessource(ResType type, int16_t id, const std::vector<uint8_t> &b)
{
    // AddResource turns the handle into a resource that belongs to the current resource file, so
    // the caller must not dispose of it, and UseResFile must have chosen the file beforehand.
    AddResource(dialogtest::ToHandle(b), type, id, "");
}

struct PalettesEcran : ::testing::Test {
    XvfbDisplay x;
    DescripteurPalette *essai = nullptr;
    DescripteurPalette *fixe = nullptr;

    // A Point holds v before h: this is 600 high and 800 wide. SetUp runs once the object is fully
    // built, so its call reaches the override of a derived fixture.
    virtual Point TailleEcran() const { return Point{600, 800}; }

    void SetUp() override
    {
        const Point taille = TailleEcran();
        ASSERT_TRUE(x.Start(taille.h, taille.v));
        OpenFocusedMainWindow();
        InitWindows();
        InitDialogs(nullptr);
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        ASSERT_GT(OpenResFile((std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr").c_str()), 0);
        FlushEvents(everyEvent, 0);
        const std::string chemin = std::string(getenv("TMPDIR")) + "/palettes.rsr";
        CreateResFile(chemin.c_str());
        const int16_t ref = OpenResFile(chemin.c_str());
        ASSERT_GT(ref, 0);
        // The test's file becomes the current one, so the resources added below go there and not
        // into Tivane.rsr, opened just before.
        UseResFile(ref);
        // Essai: a side bar 10 x 72, then 2 columns x 3 rows of 24 x 24.
        std::vector<dialogtest::DitlItem> items = {{Rect{0, 0, 72, 10}, 128, ""}};
        // The side bar is item 1, so cell n is item n + 2. For n = 1, column 1 and row 0 give item
        // 3 at left 34, top 0; for n = 5, column 1 and row 2 give item 7 at left 34, bottom 72.
        for (int16_t n = 0; n < 6; n++) {
            const int16_t colonne = (int16_t)(n % 2), rangee = (int16_t)(n / 2);
            items.push_back({Rect{(int16_t)(24 * rangee), (int16_t)(10 + 24 * colonne), (int16_t)(24 * rangee + 24),
                                  (int16_t)(34 + 24 * colonne)},
                             0, ""});
        }
        AjouteRessource(kDLOG, kEssai, DlogBytes(Rect{0, 0, 72, 58}, kEssai));
        AjouteRessource(kDITL, kEssai, dialogtest::DitlBytes(items));
        AjouteRessource(kDLOG, kFixe, DlogBytes(Rect{0, 0, 48, 34}, kFixe));
        AjouteRessource(kDITL, kFixe,
                        dialogtest::DitlBytes({{Rect{0, 0, 48, 10}, 128, ""},
                                               {Rect{0, 10, 24, 34}, 0, ""},
                                               {Rect{24, 10, 48, 34}, 0, ""}}));
        essai = EnregistreEssai();
        fixe = EnregistreFixe();
        // These rectangles describe the content without the side bar: Essai is 248 - 200 = 48 wide
        // where its resource is 58, and Fixe 24 where its resource is 34.
        essai->rectFenetre = Rect{100, 200, 172, 248};
        fixe->rectFenetre = Rect{100, 400, 148, 424};
        SetPalettesActivesDemarrage(1);
        gItems.clear();
        gAideItems.clear();
    }

    void TearDown() override
    {
        // The walk covers the whole list, so palettes that a test registered itself are closed
        // too, while the display is still up. It reads p->suivante after the close, which relies
        // on FermePalette keeping the descriptor.
        for (DescripteurPalette *p = PremierePalette(); p; p = p->suivante)
            FermePalette(p, 1);
    }

    // The palette must be open, as the rectangle is read from its dialogue. Contenu leaves out the
    // frame and title bar that Structure includes; the difference between the two gives their
    // thickness.
    static Rect Contenu(DescripteurPalette *p)
    {
        Rect r;
        CarboniseGetGlobalContRectDialog(p->dialogue, &r);
        return r;
    }
    static Rect Structure(DescripteurPalette *p)
    {
        Rect r;
        CarboniseGetStrucRectDialog(p->dialogue, &r);
        return r;
    }
    static int Largeur(const Rect &r) { return r.right - r.left; }
    static int Hauteur(const Rect &r) { return r.bottom - r.top; }

    // This is the layout file the palettes write by themselves. Searching it after a gesture shows
    // that the change was saved without a call to SauveDispositionPalettes in the test.
    std::string Reglages() { return Lit(std::string(GetDossierReglages()) + "Palettes.cfg"); }
};

TEST_F(PalettesEcran, APaletteOpensAtItsPlaceWithoutItsDragBarAndTurnsOnItsSide)
{
    OuvrePalette(essai, 0, 0, 0);
    ASSERT_NE(essai->dialogue, nullptr);
    EXPECT_TRUE(EstFenetrePalette(essai->dialogue));
    EXPECT_EQ(GetPaletteDeFenetre(essai->dialogue), essai);
    EXPECT_EQ(EstPaletteOuverte(kEssai), 1);
    Rect r = Contenu(essai);
    EXPECT_EQ(r.left, 200);
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(Largeur(r), 48) << "the 10-pixel bar of the resource is dropped";
    EXPECT_EQ(Hauteur(r), 72);

    // Turning exchanges columns and rows: 2 x 3 cells of 24 pixels, 48 x 72, become 3 x 2, 72 x
    // 48. Item 3 goes from left 24, top 0 to left 0, top 24.
    BasculeSensPalette(essai->dialogue);
    r = Contenu(essai);
    EXPECT_EQ(essai->tournee, 1);
    EXPECT_EQ(Largeur(r), 72);
    EXPECT_EQ(Hauteur(r), 48);
    // Column and row exchange: item 3 (second column, first row) goes to
    // the first column, second row.
    Rect item;
    GetRectItem(essai->dialogue, 3, &item);
    EXPECT_EQ(item.left, 0);
    EXPECT_EQ(item.top, 24);
    EXPECT_NE(Reglages().find("\n\t Essai \n\t \t Open 1 \n\t \t Sens 1 "), std::string::npos) << Reglages();
}

TEST_F(PalettesEcran, TheZoomStaysWithinItsBoundsAndScalesTheItems)
{
    OuvrePalette(essai, 0, 0, 0);
    OuvrePalette(fixe, 0, 0, 0);
    // The order matters: 200 comes last and stays in force for the checks below. The content is
    // then 48 x 2 = 96 by 72 x 2 = 144, and item 7 has its left at 24 x 2 = 48.
    for (auto [demande, attendu] : std::vector<std::pair<int16_t, int16_t>>{{10, 25}, {500, 400}, {200, 200}}) {
        SetZoomPalette(essai, demande);
        EXPECT_EQ(essai->zoom, attendu) << demande;
    }
    EXPECT_EQ(Largeur(Contenu(essai)), 96);
    EXPECT_EQ(Hauteur(Contenu(essai)), 144);
    Rect item;
    GetRectItem(essai->dialogue, 7, &item);
    EXPECT_EQ(item.left, 48);
    EXPECT_EQ(item.bottom, 144);
    SetZoomPalette(fixe, 200);
    EXPECT_EQ(fixe->zoom, 100) << "Fixe is not zoomable";
}

TEST_F(PalettesEcran, MagneticPalettesFiveApartEndTouchingWithTheirTopsAligned)
{
    Prefs.PaletteMagnetique = 1;
    essai->rectFenetre = Rect{100, 200, 172, 248};
    OuvrePalette(essai, 0, 0, 0);
    const Rect s = Structure(essai);
    // A second palette whose frame starts 5 pixels right of Essai's, 4 lower.
    DescripteurPalette *autre = EnregistrePalette(kEssai, "Autre", 1, 1, 1, 1, 1, nullptr, nullptr, nullptr, nullptr,
                                                  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    const Rect c = Contenu(essai);
    // rectFenetre places the content, while snapping is measured between frames. Adding c.left -
    // s.left, the thickness of the left side, puts the frame itself 5 pixels from Essai's. Bottom
    // and right stay 0, so the size does not come from here.
    autre->rectFenetre = Rect{(int16_t)(c.top + 4), (int16_t)(s.right + 5 + (c.left - s.left)), 0, 0};
    OuvrePalette(autre, 0, 0, 0);
    const Rect t = Structure(autre);
    EXPECT_EQ(t.left, s.right) << "frame against frame";
    EXPECT_EQ(t.top, s.top) << "tops within 10 pixels are aligned";
    FermePalette(autre, 1);
}

TEST_F(PalettesEcran, TheFreeAreaAvoidsEdgePalettesOnly)
{
    Rect ecran;
    GetRectEcranFenetre(nullptr, &ecran);
    Rect zone;
    GetZoneLibrePalettes(nullptr, &zone);
    EXPECT_EQ(memcmp(&zone, &ecran, sizeof zone), 0) << "no palette open: the usable area";

    // Essai over the middle of the screen is not avoided.
    essai->rectFenetre = Rect{(int16_t)((ecran.top + ecran.bottom) / 2), (int16_t)((ecran.left + ecran.right) / 2), 0, 0};
    OuvrePalette(essai, 0, 0, 0);
    GetZoneLibrePalettes(nullptr, &zone);
    EXPECT_EQ(memcmp(&zone, &ecran, sizeof zone), 0);
    FermePalette(essai, 1);

    // Essai at the left edge: the area right of it.
    essai->rectFenetre = Rect{(int16_t)(ecran.top + 20), ecran.left, 0, 0};
    // Placed 20 pixels below the top, the palette touches the left edge alone, so only the left
    // side of the free area may move.
    OuvrePalette(essai, 0, 0, 0);
    const Rect s = Structure(essai);
    GetZoneLibrePalettes(nullptr, &zone);
    EXPECT_EQ(zone.left, s.right);
    EXPECT_EQ(zone.right, ecran.right);
    EXPECT_EQ(zone.top, ecran.top);
}

// On a screen under 256 pixels the middle that is never avoided is under
// 128 pixels: eight narrow palettes along the edges leave no room.
struct PetitEcran : PalettesEcran {
    Point TailleEcran() const override { return Point{240, 240}; }
};

TEST_F(PetitEcran, WithoutRoomLeftTheAreaIsTheScreenInsetBy20)
{
    // Snapping would pull the four palettes away from the places computed below, so it is switched
    // off before the first one opens.
    Prefs.PaletteMagnetique = 0;
    Rect e;
    GetRectEcranFenetre(nullptr, &e);
    ASSERT_LT(Largeur(e), 256);
    ASSERT_LT(Hauteur(e), 256);
    // Bands as tall as the screen's top quarter allows (a frame included)
    // at the middle of the top and bottom edges, Fixe at the middle of the
    // left and right ones: every rectangle 128 pixels wide meets a band,
    // every one 128 high meets a Fixe.
    OuvrePalette(fixe, 0, 0, 0);
    const int cadre = Hauteur(Structure(fixe)) - Hauteur(Contenu(fixe));
    // With a usable height of 240 this is 60 - 1 - cadre: content and frame together make 59
    // pixels, one less than a quarter of the screen.
    const int16_t hauteurBande = (int16_t)(Hauteur(e) * 25 / 100 - 1 - cadre);
    FermePalette(fixe, 1);
    AjouteRessource(kDLOG, 6902, DlogBytes(Rect{0, 0, hauteurBande, 34}, 6902));
    AjouteRessource(kDITL, 6902,
                    dialogtest::DitlBytes({{Rect{0, 0, hauteurBande, 10}, 128, ""}, {Rect{0, 10, 24, 34}, 0, ""}}));
    // Both values make the palettes straddle the centre lines: a band 24 wide runs from 20 pixels
    // left of the centre to 4 right of it, and a Fixe 48 high from 25 above to 23 below.
    const int16_t milieuH = (int16_t)((e.left + e.right) / 2 - 20), milieuV = (int16_t)((e.top + e.bottom) / 2 - 25);
    struct Place {
        int16_t id, v, h;
    } places[4] = {{6902, e.top, milieuH},
                   {6902, (int16_t)(e.bottom - hauteurBande - cadre), milieuH},
                   {kFixe, milieuV, e.left},
                   {kFixe, milieuV, (int16_t)(e.right - 40)}};
    for (int i = 0; i < 4; i++) {
        DescripteurPalette *p = EnregistrePalette(places[i].id, ("B" + std::to_string(i)).c_str(), 1, 0, 1, 0, 0,
                                                  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                  nullptr, nullptr, nullptr);
        p->rectFenetre = Rect{places[i].v, places[i].h, 0, 0};
        OuvrePalette(p, 0, 0, 0);
    }
    Rect zone;
    GetZoneLibrePalettes(nullptr, &zone);
    Rect attendu = e;
    InsetRect(&attendu, 20, 20);
    EXPECT_EQ(memcmp(&zone, &attendu, sizeof zone), 0)
        << zone.left << "," << zone.top << "," << zone.right << "," << zone.bottom;
}

TEST_F(PalettesEcran, DisablingGreysOnceAndDropsClicksButTheHelpPalettes)
{
    EnregistrePaletteAide();
    DescripteurPalette *aide = GetPaletteParId(kPaletteAide);
    // The recorder takes the place of the help palette's own item procedure, so this has to follow
    // the registration that fills the slots.
    aide->slots[kSlotItemHit] = (ProcSlotPalette)ItemHitAide;
    OuvrePalette(essai, 0, 0, 0);
    OuvrePalette(aide, 0, 0, 0);
    GrafPtr avant;
    GetPort(&avant);
    // The grey is a pattern: of two neighbouring pixels one turns white.
    auto Pixels = [&] {
        // Both pixels lie inside the black square painted below, from 20 to 40. The port is put
        // back after each reading, and only the high byte of the 16-bit components is kept.
        SetPortPalette(essai);
        RGBColor a, b;
        GetCPixel(30, 30, &a);
        GetCPixel(31, 30, &b);
        _SetPort(avant);
        return std::vector<int>{a.red >> 8, a.green >> 8, a.blue >> 8, b.red >> 8, b.green >> 8, b.blue >> 8};
    };
    SetPortPalette(essai);
    const Rect noir = {20, 20, 40, 40};
    ForeColor(33);
    PaintRect(&noir);
    _SetPort(avant);
    const std::vector<int> normal = Pixels();
    EXPECT_EQ(normal, std::vector<int>(6, 0));
    AfficheToutesPalettes(0);
    const std::vector<int> grise = Pixels();
    AfficheToutesPalettes(0);
    EXPECT_NE(grise, normal);
    EXPECT_EQ(Pixels(), grise) << "disabling twice greys once";
    EXPECT_FALSE(GetPalettesVisibles());

    EventRecord e{};
    ClicDansPalette(essai->dialogue, 3, 0, &e);
    EXPECT_TRUE(gItems.empty()) << "clicks on a disabled palette are dropped";
    ClicDansPalette(aide->dialogue, 2, 0, &e);
    EXPECT_EQ(gAideItems, std::vector<int16_t>{2}) << "the help palette still works";

    AfficheToutesPalettes(1);
    // The same call that was dropped above now records item 3, which shows that the disabling
    // stopped it and not the arguments.
    ClicDansPalette(essai->dialogue, 3, 0, &e);
    EXPECT_EQ(gItems, std::vector<int16_t>{3});
}

// Gestures through the event loop's dispatcher, with xdotool's mouse ---------

struct GestesPalettes : PalettesEcran {
    std::string Fenetre() const { return std::to_string(MainWindowId()); }

    // Dispatches the next mouse press as the event loop does.
    static void TraiteAppui()
    {
        EventRecord e{};
        // Only mouse presses are taken from the queue. Key events stay there, so a modifier has to
        // be known by another way than its own key event.
        PumpUntil([&] { return GetNextEvent(mDownMask, &e, 0) != 0; });
        int16_t item = 0;
        Boolean fin = 0;
        TraiteEvenement(&e, &item, &fin);
    }

    // A point of the side title bar of a palette.
    static Point Titre(DescripteurPalette *p)
    {
        // The point is halfway across the side bar and 30 pixels below the content's top, inside
        // even Fixe, 48 high. It goes out of date when the palette moves and must then be asked
        // for again.
        const Rect s = Structure(p), c = Contenu(p);
        return Point{(int16_t)(c.top + 30), (int16_t)((s.left + c.left) / 2)};
    }
};

// The scaling gesture itself (the event loop starts it on a Shift-drag of
// the title bar): the zoom follows the mouse's travel, right and down.
TEST_F(GestesPalettes, ScalingByTheMouseFollowsItsTravel)
{
    OuvrePalette(essai, 0, 0, 0);
    const Point depart = Titre(essai);
    // 30 pixels to the right add 30 and 10 pixels up take away 10, hence a zoom of 100 + 30 - 10 =
    // 120. The width is then 48 * 120 / 100 = 57, rounded down.
    const Point arrivee = {(int16_t)(depart.v - 10), (int16_t)(depart.h + 30)};
    GlisseSourisX(Fenetre(), depart, arrivee, [&] { ZoomPaletteSouris(essai->dialogue); });
    EXPECT_EQ(essai->zoom, 120);
    EXPECT_EQ(Largeur(Contenu(essai)), 48 * 120 / 100);
    EXPECT_NE(Reglages().find("\n\t \t Zoom 120 "), std::string::npos) << Reglages();
}

// The same through the event loop: Shift held on the keyboard while the
// title bar is dragged scales the palette, even when the click is read
// before the Shift key's event.
TEST_F(GestesPalettes, ShiftDraggingTheTitleScalesThePalette)
{
    OuvrePalette(essai, 0, 0, 0);
    const Point depart = Titre(essai);
    const Point arrivee = {(int16_t)(depart.v - 10), (int16_t)(depart.h + 30)};
    LanceXdotool({"keydown", "shift"});
    GlisseSourisX(Fenetre(), depart, arrivee, [] { TraiteAppui(); });
    LanceXdotool({"keyup", "shift"});
    EXPECT_EQ(essai->zoom, 120);
    EXPECT_EQ(Largeur(Contenu(essai)), 48 * 120 / 100);
    EXPECT_NE(Reglages().find("\n\t \t Zoom 120 "), std::string::npos) << Reglages();
}

TEST_F(GestesPalettes, ControlDraggingTheTitleTurnsThePalette)
{
    OuvrePalette(essai, 0, 0, 0);
    const Point depart = Titre(essai);
    LanceXdotool({"mousemove", "--window", Fenetre(), std::to_string(depart.h), std::to_string(depart.v), "keydown",
                  "ctrl", "click", "1", "keyup", "ctrl"});
    TraiteAppui();
    EXPECT_EQ(essai->tournee, 1);
    EXPECT_EQ(Largeur(Contenu(essai)), 72);
    EXPECT_EQ(Hauteur(Contenu(essai)), 48);
    EXPECT_NE(Reglages().find("\n\t Essai \n\t \t Open 1 \n\t \t Sens 1 "), std::string::npos) << Reglages();
}

TEST_F(GestesPalettes, DraggingTheTitleMovesThePaletteAndADoubleClickDoesNotTurnIt)
{
    OuvrePalette(fixe, 0, 0, 0);
    const Point depart = Titre(fixe);
    const Rect avant = Contenu(fixe);
    GlisseSourisX(Fenetre(), depart, Point{(int16_t)(depart.v + 20), (int16_t)(depart.h + 40)}, [] { TraiteAppui(); });
    EXPECT_EQ(Contenu(fixe).left, avant.left + 40);
    EXPECT_EQ(Contenu(fixe).top, avant.top + 20);
    EXPECT_NE(Reglages().find("\n\t \t Posx " + std::to_string(avant.left + 40) + " "), std::string::npos);

    const Point titre = Titre(fixe);
    // Presses and releases left from the drag are thrown away; otherwise one of them could be
    // taken for the first click of the double click, whose two presses are then dispatched one by
    // one.
    FlushEvents(mDownMask | mUpMask, 0);
    LanceXdotool({"mousemove", "--window", Fenetre(), std::to_string(titre.h), std::to_string(titre.v), "click",
                  "--repeat", "2", "--delay", "80", "1"});
    TraiteAppui();
    TraiteAppui();
    EXPECT_EQ(fixe->tournee, 0);
    EXPECT_EQ(Largeur(Contenu(fixe)), 24);
}

TEST_F(GestesPalettes, CommandClickOnAnItemOfACopyablePaletteDoesNotRunIt)
{
    OuvrePalette(essai, 0, 0, 0);
    Rect item;
    GetRectItem(essai->dialogue, 3, &item);
    const Rect c = Contenu(essai);
    // GetRectItem answers in the palette's own coordinates, so the content's origin is added. With
    // Essai at 200, 100 and item 3 at 24, 0 the mouse goes to 229, 105.
    const std::string h = std::to_string(c.left + item.left + 5), v = std::to_string(c.top + item.top + 5);
    LanceXdotool({"mousemove", "--window", Fenetre(), h, v, "keydown", "ctrl", "click", "1", "keyup", "ctrl"});
    TraiteAppui();
    EXPECT_TRUE(gItems.empty());
    // The same point without the modifier runs item 3, so the empty list above came from the key
    // and not from a click beside the item.
    LanceXdotool({"mousemove", "--window", Fenetre(), h, v, "click", "1"});
    TraiteAppui();
    EXPECT_EQ(gItems, std::vector<int16_t>{3});
}

TEST_F(GestesPalettes, TheCloseBoxClosesThePaletteAndTheFileSaysSo)
{
    OuvrePalette(essai, 0, 0, 0);
    FermePaletteEtSauve(essai->dialogue, 0);
    EXPECT_EQ(EstPaletteOuverte(kEssai), 0);
    EXPECT_NE(Reglages().find("\n\t Essai \n\t \t Open 0 "), std::string::npos) << Reglages();
}

// Help ------------------------------------------------------------------------------

WindowPtr Bulle()
{
    for (WindowPeek w = (WindowPeek)GetWindowList(); w; w = w->nextWindow)
        if (EstBulleAide(w))
            return w;
    return nullptr;
}

// A tick is a sixtieth of a second. 30 ticks wait 500 + 20 ms; the extra 20 ms, a little over one
// tick, cover the rounding down of the division.
void Attend(int ticks) { std::this_thread::sleep_for(std::chrono::milliseconds(ticks * 1000 / 60 + 20)); }

TEST_F(PalettesEcran, TheTipShowsAfterADelayBesideTheMouseAndGoesAfterItsTime)
{
    Prefs.BulleAideActive = 1;
    LanceXdotool({"mousemove", "--window", std::to_string(MainWindowId()), "300", "200"});
    PumpUntil([] {
        Point p;
        TeloGetMouseGlobal(&p);
        return p.h == 300 && p.v == 200;
    });
    SetTexteAideUTF8("A. B");
    Attend(30);
    SetTexteAideUTF8("A. B"); // the same text keeps the timer
    GereBulleAide();
    EXPECT_EQ(Bulle(), nullptr) << "not before 60 ticks";
    Attend(32);
    // About 64 ticks have gone by since the first text but only some 33 since the second. A timer
    // restarted by the repeated text would show no tip yet.
    GereBulleAide();
    WindowPtr bulle = Bulle();
    ASSERT_NE(bulle, nullptr);
    Rect r;
    TeloGetWindowGlobalContent(bulle, &r);
    EXPECT_EQ(r.left, 302);
    EXPECT_EQ(r.top, 216);
    GrafPtr avant;
    GetPort(&avant);
    _SetPort(GetWindowPort(bulle));
    RGBColor c;
    GetCPixel(1, 1, &c);
    _SetPort(avant);
    EXPECT_EQ(c.red >> 8, 255);
    EXPECT_EQ(c.green >> 8, 255);
    EXPECT_EQ(c.blue >> 8, 214);
    // The height is kept now because this tip is gone before the comparison at the end. That one
    // takes 8 pixels of margin from both: with lines of 12 pixels, 32 - 8 = 2 x (20 - 8).
    const int deuxLignes = r.bottom - r.top;
    // Shown for 2 x 4 + 60 ticks.
    Attend(40);
    // The tip changes only when GereBulleAide is called, so each wait is followed by a call. About
    // 41 ticks are still under the 68 of this text; with the next wait some 72 have passed.
    GereBulleAide();
    EXPECT_NE(Bulle(), nullptr);
    Attend(30);
    GereBulleAide();
    EXPECT_EQ(Bulle(), nullptr);
    // A text that only ends with a full stop is one line.
    SetTexteAideUTF8("A.");
    Attend(62);
    GereBulleAide();
    ASSERT_NE(Bulle(), nullptr);
    TeloGetWindowGlobalContent(Bulle(), &r);
    EXPECT_EQ(deuxLignes - 8, 2 * (r.bottom - r.top - 8)) << "\"A. B\" is two lines";
}

TEST_F(PalettesEcran, TheHelpPaletteShowsTheTextAndStopsAt40By40)
{
    EnregistrePaletteAide();
    DescripteurPalette *aide = GetPaletteParId(kPaletteAide);
    OuvrePalette(aide, 0, 0, 0);
    ASSERT_NE(aide->dialogue, nullptr);
    EXPECT_TRUE(IsLigneAide());
    TailleAidePalette(aide->dialogue, 10, 5);
    Rect c;
    CarboniseGetGlobalContRectDialog(aide->dialogue, &c);
    EXPECT_EQ(c.right - c.left, 40);
    EXPECT_EQ(c.bottom - c.top, 40);
    SetTexteAideUTF8("Texte");
    EXPECT_STREQ(GetTexteAide(), "Texte");
    FermePalette(aide, 1);
    EXPECT_FALSE(IsLigneAide()) << "closing the help palette clears its preference";
}

} // namespace

}  // namespace bre_palettes_test
