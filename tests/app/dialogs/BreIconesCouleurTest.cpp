// The colour icon chooser: where each icon's cell lies and which icon a
// point falls on (tables), the ids a file holds within a range, and the
// dialog itself on the test's own display with the real mouse: five icons
// take two rows with the fifth alone at the left, a click beside the last
// icon is ignored, one step down the scroll bar brings the fifth icon to
// the first cell, and a click there answers its id.
#include "BreIconesCouleur.h"

#include "BREPOBJ.h"
#include "BrEEditeFx.h"
#include "BreDossiers.h"
#include "BreItems.h"
#include "ConfigNumerique.h"
#include "SNUANCES.h"
#include "BreMarquesEffets.h"
#include "PresetsFx.h"
#include "ChildProcess.h"
#include "DialoguesApplicationTestSupport.h"
#include "EtapesDialogueTestSupport.h"
#include "Memory.h"
#include "PngArtifacts.h"
#include "QuickDraw.h"
#include "Resources.h"
#include "Windows.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace bre_icones_couleur_test {

namespace {

// Arguments follow the field order of Rect: top, left, bottom, right. The casts are needed because
// a braced initialiser refuses to narrow an int to int16_t.
Rect R(int top, int left, int bottom, int right)
{
    return Rect{(int16_t)top, (int16_t)left, (int16_t)bottom, (int16_t)right};
}

// Takes the horizontal coordinate first, while Point stores v first, hence the swap. Swapping the
// arguments still compiles and silently tests another cell.
Point P(int h, int v) { return Point{(int16_t)v, (int16_t)h}; }

// 168 high and 176 wide. The tables below depend on these numbers, so moving an edge changes their
// expected values.
const Rect kGrille = R(10, 10, 178, 186);

} // namespace

// Expected left is 10 + 8 + (k mod 4) x 40, and top is 10 + 4 + (k / 4 - scroll) x (height + 8).
// For height 32, scroll 1 and k 9, that is row 2 - 1 = 1 and column 1, so top 54 and left 58.
// Scrolling counts whole rows, and the width stays 32 for icons 64 high.
TEST(IconesCouleurGeometrie, CellsGoFourToARowFortyApartAndRowsTakeTheIconHeightAndEight)
{
    struct Cas {
        int16_t hauteur;
        int32_t defilement, k;
        Rect attendu;
    } const cas[] = {
        {32, 0, 0, R(14, 18, 46, 50)},   {32, 0, 3, R(14, 138, 46, 170)}, {32, 0, 4, R(54, 18, 86, 50)},
        {32, 1, 4, R(14, 18, 46, 50)},   {32, 1, 9, R(54, 58, 86, 90)},   {64, 0, 5, R(86, 58, 150, 90)},
        {64, 2, 8, R(14, 18, 78, 50)},
    };
    for (const Cas &c : cas) {
        Rect r;
        RectCelluleIcone(&kGrille, c.hauteur, c.defilement, c.k, &r);
        EXPECT_EQ(r.top, c.attendu.top) << c.hauteur << " " << c.defilement << " " << c.k;
        EXPECT_EQ(r.left, c.attendu.left) << c.hauteur << " " << c.defilement << " " << c.k;
        EXPECT_EQ(r.bottom, c.attendu.bottom) << c.hauteur << " " << c.defilement << " " << c.k;
        EXPECT_EQ(r.right, c.attendu.right) << c.hauteur << " " << c.defilement << " " << c.k;
    }
}

// Columns are counted from x = 18, where the first icon starts, but rows from the grid's top edge,
// y = 10. The 64-high case shows it: y = 82 gives (82 - 10) / 72 = row 1, although that row's icon
// is drawn only from y = 86. With column (60 - 18) / 40 = 1 the answer is 4 + 1 = 5. At x = 180
// the point is still inside the grid, yet column 4 does not exist, so the answer is -1.
TEST(IconesCouleurGeometrie, APointFallsOnTheIconOfItsRowAndColumnAfterTheScroll)
{
    struct Cas {
        const char *nom;
        int16_t hauteur;
        int32_t defilement;
        Point p;
        int32_t attendu;
    } const cas[] = {
        {"first cell", 32, 0, P(20, 20), 0},
        {"gap after a column belongs to it", 32, 0, P(18 + 39, 20), 0},
        {"fourth column", 32, 0, P(140, 20), 3},
        {"second row, left", 32, 0, P(20, 60), 4},
        {"second row, left, scrolled one row", 32, 1, P(20, 60), 8},
        {"64 high: second row", 64, 0, P(60, 10 + 72), 5},
        {"left margin is no icon", 32, 0, P(15, 20), -1},
        {"right of the fourth column is no icon", 32, 0, P(18 + 160 + 2, 20), -1},
        {"above the grid", 32, 0, P(20, 5), -1},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(IndexIconeAuPoint(&kGrille, c.hauteur, c.defilement, c.p), c.attendu) << c.nom;
}

// A row takes 32 + 8 = 40 pixels, so 168 shows 4 whole rows. 17 icons need 5 rows, which leaves
// one step. Five icons need 2 rows, and the result stops at 0 rather than going negative.
TEST(IconesCouleurGeometrie, TheScrollRangeIsTheRowsLessTheWholeRowsShown)
{
    EXPECT_EQ(MaxDefilementIcones(5, 168, 32), 0);
    EXPECT_EQ(MaxDefilementIcones(30, 168, 32), 4) << "8 rows, 4 shown";
    EXPECT_EQ(MaxDefilementIcones(17, 168, 32), 1);
    EXPECT_EQ(MaxDefilementIcones(0, 168, 32), 0);
}

namespace {

// Runs the chooser against a real resource file. The dialog call blocks the test body, so
// everything done while it is open is queued beforehand in gEtapes and played from the idle hook.
struct ChoixIcones : DialoguesApplication {
    int16_t fichier = 0;
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        // getenv may return null, and building a std::string from null is undefined, so the
        // current directory stands in.
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        const std::string chemin = std::string(dossier ? dossier : ".") + "/Rsrc/SonTivFxUn.rsr";
        fichier = OpenResFile(chemin.c_str());
        // A failure here skips the test body, but TearDown still runs, which is why it checks
        // fichier before closing.
        ASSERT_GT(fichier, 0) << chemin;
        // The step index and turn count are globals that outlive a test, so each test starts them
        // from zero before the hook is installed.
        etapes_dialogue::gEtape = 0;
        etapes_dialogue::gTours = 0;
        ProcIdleDialogue = etapes_dialogue::JoueEtape;
    }
    void TearDown() override
    {
        // The steps capture the test body's local variables by reference. Those are gone by now,
        // so the steps must not outlive the test.
        etapes_dialogue::gEtapes.clear();
        if (fichier > 0)
            CloseResFile(fichier);
        DialoguesApplication::TearDown();
    }
};

// The result is in the dialog's local coordinates and has to go through Global before it meets the
// mouse or a screen capture.
Rect RectItem(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    return r;
}

// LocalToGlobal works on the current port, so the dialog's port is set for the conversion and the
// caller's is put back afterwards.
Point Global(DialogPtr d, Point local)
{
    GrafPtr avant;
    GetPort(&avant);
    _SetPort(GetDialogPort(d));
    LocalToGlobal(&local);
    _SetPort(avant);
    return local;
}

// Global coordinates serve directly as positions within the main window, both here and in
// PixelsCellule. The click reaches the dialog as an X event, so a step that clicks must leave
// later turns for it to be handled.
void Clique(DialogPtr d, Point local)
{
    const Point g = Global(d, local);
    // Starting at -1 keeps a program that never reported a status from passing for a success.
    int status = -1;
    RunProgram({"xdotool", "mousemove", "--window", std::to_string(MainWindowId()), std::to_string(g.h),
                std::to_string(g.v), "click", "1"},
               &status);
    EXPECT_EQ(status, 0);
}

// The pixels of a cell on the screen, row by row.
std::vector<uint8_t> PixelsCellule(DialogPtr d, const Rect &cellule)
{
    ScreenImage image;
    std::vector<uint8_t> pixels;
    // A failed capture gives an empty vector, which Encre counts as 0.
    if (!CaptureWindow(MainWindowId(), image))
        return pixels;
    const Point a = Global(d, Point{cellule.top, cellule.left});
    for (int v = 0; v < cellule.bottom - cellule.top; v++)
        for (int h = 0; h < cellule.right - cellule.left; h++) {
            const uint8_t *c = image.At(a.h + h, a.v + v);
            pixels.insert(pixels.end(), c, c + 3);
        }
    return pixels;
}

// Counts the pixels with at least one channel under 200, so white and very light grey count as
// background.
int Encre(const std::vector<uint8_t> &pixels)
{
    int n = 0;
    // Written as i + 2 < size so that an empty vector does not wrap the unsigned size around.
    for (size_t i = 0; i + 2 < pixels.size(); i += 3)
        n += pixels[i] < 200 || pixels[i + 1] < 200 || pixels[i + 2] < 200;
    return n;
}

// A step that lets the dialog run a number of turns.
std::function<bool(DialogPtr)> Attend(int tours)
{
    // The counter is shared by every copy of the returned function, and the pointer lets a
    // non-mutable lambda change it. A used step is spent and cannot be queued again.
    auto reste = std::make_shared<int>(tours);
    // True means the step is over. Attend(10) answers false nine times and true on the tenth call.
    return [reste](DialogPtr) { return --*reste <= 0; };
}

} // namespace

// The range includes its first id and excludes its end: 10000 to 10006 can give 10005 at most, and
// 10005 to 10005 is empty. No icon gives a null handle, not an empty one.
TEST_F(ChoixIcones, TheFileHoldsItsIconsInIdOrderWithinTheRange)
{
    Handle ids = ListeIconesCouleur(fichier, 10000, 10006);
    ASSERT_NE(ids, nullptr);
    ASSERT_EQ(GetHandleSize(ids), (Size)(5 * sizeof(int16_t))) << "10001 to 10005; 10000 is not there";
    const int16_t *p = (const int16_t *)*ids;
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(p[i], 10001 + i);
    // The list belongs to the caller, who disposes of it.
    DisposeHandle(ids);
    EXPECT_EQ(ListeIconesCouleur(fichier, 20000, 20400), nullptr);
    EXPECT_EQ(ListeIconesCouleur(fichier, 10005, 10005), nullptr) << "empty range";
}

TEST_F(ChoixIcones, NoIconInTheRangeAnswersWithoutOpeningTheDialog)
{
    EXPECT_EQ(DialogueIconeCouleur(fichier, 10001, 20000, 20400, 32), -1);
    EXPECT_EQ(DialogueIconeCouleur(fichier, 10001, 10010, 10001, 32), -1) << "first id not below the end";
    EXPECT_EQ(etapes_dialogue::gTours, 0) << "no dialog loop ran";
}

TEST_F(ChoixIcones, FiveIconsTakeTwoRowsAndAClickBesideTheFifthIsIgnored)
{
    // Declared outside the steps because one step fills them and a later one, or the checks after
    // the dialog, read them.
    Rect grille{}, cellule4{}, cellule5{};
    int encre4 = 0, encre5 = 0;
    etapes_dialogue::gEtapes = {
        Attend(10),
        [&](DialogPtr d) {
            grille = RectItem(d, 2);
            // Cell numbers start at 0: cell 4 is the fifth icon, id 10001 + 4 = 10005, and cell 5
            // is the empty place to its right.
            RectCelluleIcone(&grille, 32, 0, 4, &cellule4);
            RectCelluleIcone(&grille, 32, 0, 5, &cellule5);
            // The pixels are read before the click, so they show the grid as it opened.
            encre4 = Encre(PixelsCellule(d, cellule4));
            ScreenImage image;
            if (CaptureWindow(MainWindowId(), image))
                WritePngArtifact("icon-chooser-five.png", image.width, image.height, image.rgb);
            encre5 = Encre(PixelsCellule(d, cellule5));
            Clique(d, Point{(int16_t)(cellule5.top + 10), (int16_t)(cellule5.left + 10)});
            return true;
        },
        Attend(30),
        [&](DialogPtr d) {
            Clique(d, Point{(int16_t)(cellule4.top + 10), (int16_t)(cellule4.left + 10)});
            return true;
        },
        Attend(100),
    };
    EXPECT_EQ(DialogueIconeCouleur(fichier, 10001, 10001, 10006, 32), 10005)
        << "the empty cell's click left the dialog open and the fifth icon answered";
    EXPECT_GT(encre4, 40) << "the fifth icon sits at the left of the second row";
    EXPECT_EQ(encre5, 0) << "and alone there";
}

TEST_F(ChoixIcones, OneStepDownBringsTheFifthIconToTheFirstCell)
{
    Rect grille{}, premiere{}, cellule4{};
    std::vector<uint8_t> avant4, apres0;
    // Set for this dialog only and put back to 300 as soon as it returns, so that later tests keep
    // the usual value.
    etapes_dialogue::gPatienceEtapes = 600;
    etapes_dialogue::gEtapes = {
        Attend(10),
        [&](DialogPtr d) {
            grille = RectItem(d, 2);
            RectCelluleIcone(&grille, 32, 0, 0, &premiere);
            RectCelluleIcone(&grille, 32, 0, 4, &cellule4);
            // Taken before the scroll click, as the reference that the first cell must match
            // afterwards.
            avant4 = PixelsCellule(d, cellule4);
            const Rect barre = RectItem(d, 3);
            // The down arrow at the bottom of the bar.
            Clique(d, Point{(int16_t)(barre.bottom - 6), (int16_t)((barre.left + barre.right) / 2)});
            return true;
        },
        [&](DialogPtr d) {
            apres0 = PixelsCellule(d, premiere);
            // Answering false runs the step again on a later turn, so this polls until the
            // scrolled grid is drawn. Clicking earlier could pick the icon of the unscrolled first
            // cell, 10001.
            return apres0 == avant4;
        },
        [&](DialogPtr d) {
            Clique(d, Point{(int16_t)(premiere.top + 10), (int16_t)(premiere.left + 10)});
            return true;
        },
        Attend(100),
    };
    const int16_t choisi = DialogueIconeCouleur(fichier, 10001, 10001, 10031, 32);
    etapes_dialogue::gPatienceEtapes = 300;
    EXPECT_GT(Encre(avant4), 40);
    EXPECT_EQ(apres0, avant4) << "the first cell shows what the fifth showed";
    EXPECT_EQ(choisi, 10005);
}

TEST_F(ChoixIcones, CancelAnswersMinusOne)
{
    // Item 1 is the chooser's Cancel, whereas in the effects editor the same item number confirms.
    etapes_dialogue::gEtapes = {Attend(5), [](DialogPtr) { return etapes_dialogue::Choisit(1); }};
    EXPECT_EQ(DialogueIconeCouleur(fichier, 10001, 10001, 10031, 32), -1);
}

// The effects editor's "Choose icon" opens the chooser over the effects
// file's icons; the icon clicked becomes the record's, Cancel keeps it.
TEST_F(ChoixIcones, TheEffectsEditorTakesTheIconClickedInTheChooser)
{
    const char *bin = getenv("BREVANO_BINARY_DIR");
    FixeDossierInstallation((std::string(bin ? bin : ".") + "/").c_str());
    gConfigNumerique.FX = 1;
    ObjetFX fx;
    // Cleared first so that no field holds stray bytes before the parameters and the icon are
    // loaded.
    memset(&fx, 0, sizeof fx);
    InitParamFx(&fx.parametres);
    ChargeIconeFX(10001, &fx);
    ObjetFX attendu = fx;
    ChargeIconeFX(10003, &attendu);
    // Without two distinct icons, the comparison after the dialog would pass even if the editor
    // had kept the old one.
    ASSERT_NE(memcmp(fx.icone, attendu.icone, sizeof fx.icone), 0) << "two different icons";
    int16_t idChoix = 0;
    etapes_dialogue::gEtapes = {
        Attend(5),
        [](DialogPtr) { return etapes_dialogue::Choisit(15); },
        Attend(10),
        [&](DialogPtr d) {
            // The chooser runs inside the editor's own loop, so the steps now receive another
            // dialog. Its id is noted here to prove which one was clicked, and stays 0 if there is
            // no context.
            idChoix = GetContexteDialogue(d) ? GetContexteDialogue(d)->idDialogue : 0;
            Rect grille = RectItem(d, 2), cellule;
            // Cell 2 is the third icon, 10003 when the list starts at 10001.
            RectCelluleIcone(&grille, 32, 0, 2, &cellule);
            Clique(d, Point{(int16_t)(cellule.top + 10), (int16_t)(cellule.left + 10)});
            return true;
        },
        [](DialogPtr d) {
            // Back in the editor once the chooser has closed.
            return GetContexteDialogue(d) && GetContexteDialogue(d)->idDialogue != 10001;
        },
        [](DialogPtr) { return etapes_dialogue::Choisit(1); },
    };
    ASSERT_TRUE(EditeObjetFX(nullptr, nullptr, &fx, nullptr, nullptr));
    EXPECT_EQ(idChoix, 10001) << "the chooser opened";
    EXPECT_EQ(memcmp(fx.icone, attendu.icone, sizeof fx.icone), 0) << "the third icon, 10003, was taken";
    // The colours must follow the icon, since an icon left with the previous colours would pass
    // the check above.
    EXPECT_EQ(memcmp(fx.couleurs, attendu.couleurs, sizeof fx.couleurs), 0);
}

}  // namespace bre_icones_couleur_test
