// The insertion palettes in the whole program, driven with xdotool only.
// The clef palette: the clef tool chosen in the palette and a click in the
// staff's third bar open the clef dialog; the bass clef taken there and OK
// draw a bass clef before that bar's line at once, and a save writes the
// change at that bar with the staff's start left treble. The note aspect
// palette: a notehead and an up stem chosen there reach the note a click
// enters. Every insertion palette opens from the Windows menu with none of
// its buttons blank; a bar line and a jump mark chosen in their palettes
// are inserted at the clicked bar; the slur tool of the miscellaneous-objects
// palette joins the two notes clicked.
#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreLiaison.h"
#include "LectureTestSupport.h"
#include "MenuPanneauTestSupport.h"
#include "PalettesProgrammeTestSupport.h"
#include "InsertionMesures.h"
#include "MetriquesPortee.h"
#include "PartitionVideTestSupport.h"
#include "Portees.h"
#include "MesuresPortee.h"
#include "Renvois.h"
#include "TonalitesCles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace palettes_insertion_program_test {

namespace {

using namespace programme;

// Where the test opens a palette; its items are 28 wide from 10 pixels
// right of the drag bar, in rows 38 high (the clef palette's one row 41).
const int kPaletteX = 700, kPaletteY = 300;
const int kOutilCleX = kPaletteX + 10 + 14, kOutilCleY = kPaletteY + 20;
int CentreItemX(int colonne) { return kPaletteX + 10 + colonne * 28 + 14; }
int CentreItemY(int rangee) { return kPaletteY + rangee * 38 + 19; }
// The quarter note of the note-values palette, open at its shipped place.
const int kNoireX = 308 + 10 + 4 * 28 + 14, kNoireY = 21 + 19;

// The bar lines of the staff whose lines are `lignes`, left to right: the
// columns dark over all five lines past the clef and the metre, runs of
// neighbouring columns counted once.
std::vector<int> BarresPortee(const ScreenImage &image, const std::vector<int> &lignes)
{
    std::vector<int> barres;
    int debut, premiere;
    if (!PremiereMesure(image, lignes, &debut, &premiere))
        return barres;
    for (int x = premiere; x < image.width - 20; x++) {
        bool colonne = true;
        for (int y = lignes[0]; y <= lignes[4] && colonne; y++)
            colonne = Sombre(image.At(x, y));
        if (colonne && (barres.empty() || x > barres.back() + 2))
            barres.push_back(x);
    }
    return barres;
}

// Dark pixels left of a bar line within the staff's height, the staff
// lines' rows left out: what a clef change drawn there adds.
int EncreAvantBarre(const ScreenImage &image, const std::vector<int> &lignes, int barre)
{
    int n = 0;
    for (int y = lignes[0] - 6; y <= lignes[4] + 6; y++) {
        bool ligne = false;
        for (int l : lignes)
            ligne = ligne || (y >= l - 1 && y <= l + 1);
        for (int x = barre - 40; !ligne && x < barre - 2; x++)
            n += Sombre(image.At(x, y));
    }
    return n;
}

// The dialog's content origin (556 pixels wide); false when none shows.
bool OrigineDialogue(const ScreenImage &image, int *x0, int *y0) { return OrigineDialogueLargeur(image, 556, x0, y0); }

// A saved score of one empty standard staff four bars long.
bool EcritQuatreMesures(const std::string &chemin)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    PorteeHdl portee = NouvellePartition(doc) ? CreePortee(doc->partitionCourante, 0, 1, 1) : nullptr;
    bool ok = portee != nullptr;
    if (ok) {
        AppliqueHauteurParDefautPortee(portee);
        ok = InsereMesures(doc->partitionCourante, 1, 3, false, nullptr, true, true, kInsereTout, true) == 1;
    }
    ok = ok && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

// The clef kind in force at a bar of a saved score's first staff; -1 when
// the file does not open.
int GenreCle(const std::string &chemin, int16_t mesure)
{
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return -1;
    Cle c;
    memset(&c, 0, sizeof c);
    GetClePortee((*doc->partitionCourante)->portees[0], mesure, &c);
    LibereDocumentNatif(doc);
    return (int)c.genre;
}

// An insertion palette as the shipped layout places it: its text line in
// the Windows menu (visible lines counted from 0), the top-left corner of
// its buttons (the drag bar stands left of it), and its buttons' grid: rows
// of `colonnes[r]` buttons 28 wide, each row `hauteur` high.
struct PaletteMenu {
    const char *nom;
    int ligne;
    int x, y;
    std::vector<int> colonnes;
    int hauteur;
};

// The inked pixels of one button, its edges left out: clearly darker than
// the button's face (thin strokes are drawn smoothed, in greys).
int EncreBouton(const ScreenImage &image, int x, int y, int hauteur)
{
    int n = 0;
    for (int v = y + 4; v < y + hauteur - 4; v++)
        for (int u = x + 4; u < x + 24; u++) {
            if (u >= image.width || v >= image.height)
                continue;
            const uint8_t *p = image.At(u, v);
            n += p[0] + p[1] + p[2] < 450;
        }
    return n;
}

// The buttons of a palette showing no ink, as "row:column" texts.
std::vector<std::string> BoutonsVides(const ScreenImage &image, const PaletteMenu &p)
{
    std::vector<std::string> vides;
    for (size_t r = 0; r < p.colonnes.size(); r++)
        for (int c = 0; c < p.colonnes[r]; c++)
            if (EncreBouton(image, p.x + 28 * c, p.y + (int)r * p.hauteur, p.hauteur) < 3)
                vides.push_back(std::to_string(r) + ":" + std::to_string(c));
    return vides;
}

// The heads of the notes on a staff, left to right: the middle of each run
// of columns holding, between two staff lines or on one, a dark run at
// least a head's height (half a space) that is not a stem or bar line.
std::vector<std::pair<int, int>> TetesNotes(const ScreenImage &image, const std::vector<int> &lignes)
{
    std::vector<std::pair<int, int>> tetes;
    const int espace = (lignes[4] - lignes[0]) / 4;
    int debut = -1, yTete = 0;
    for (int x = 120; x < image.width - 20; x++) {
        int meilleur = 0, yMeilleur = 0;
        for (int y = lignes[0] - espace; y <= lignes[4] + espace; y++) {
            int n = 0;
            while (y + n < image.height && Dark(image.At(x, y + n)))
                n++;
            // A head's column: darker than a line, shorter than a stem.
            if (n >= espace / 2 + 1 && n <= espace + 2 && n > meilleur) {
                meilleur = n;
                yMeilleur = y + n / 2;
            }
            y += n;
        }
        if (meilleur && debut < 0) {
            debut = x;
            yTete = yMeilleur;
        }
        if (!meilleur && debut >= 0) {
            if (x - debut >= espace / 2 + 1)
                tetes.emplace_back((debut + x - 1) / 2, yTete);
            debut = -1;
        }
    }
    return tetes;
}

class PalettesInsertionProgramme : public PaletteProgramme {
protected:
    // Chooses a text line of the Windows menu.
    void ChoisitMenuFenetres(int ligne)
    {
        ScreenImage image;
        const PanneauMenu p =
            OuvreMenuTitre(fenetre_, 6, [this](int x, int y) { Clic(x, y); }, &image);
        ASSERT_GT(p.bas - p.haut, 100) << "the Windows menu did not open";
        const std::vector<std::pair<int, int>> lignes = LignesPanneau(image, p);
        ASSERT_GT((int)lignes.size(), ligne) << "the Windows menu shows too few lines";
        Clic((p.gauche + p.droite) / 2, (lignes[ligne].first + lignes[ligne].second) / 2);
    }
    // Saves with Ctrl+S and waits for the file to change.
    void Sauve(const std::string &fichier)
    {
        Souris(1200, 900);
        const std::string avant = LitFichier(fichier);
        RunXdotool({"key", "ctrl+s"});
        for (int essai = 0; essai < 100 && LitFichier(fichier) == avant; essai++)
            usleep(100000);
    }
};

} // namespace

TEST_F(PalettesInsertionProgramme, TheClefToolInsertsTheClefChosenAtTheClickedBar)
{
    const std::string fichier = dossier_ + "/a.zel";
    ASSERT_TRUE(EcritQuatreMesures(fichier));
    ASSERT_NO_FATAL_FAILURE(LanceAvecPalette("a.zel", "Clef", kPaletteX, kPaletteY, 122, 41));
    Capture("PaletteClef-start");
    const ScreenImage avant = EcranFenetre(fenetre_);
    const std::vector<int> barres = BarresPortee(avant, lignes_);
    ASSERT_GE(barres.size(), 3u) << "the staff shows fewer than three bar lines";
    ASSERT_LT(EncreAvantBarre(avant, lignes_, barres[1]), 5) << "ink before the third bar already";

    Clic(kOutilCleX, kOutilCleY);
    Capture("PaletteClef-tool");
    // The third bar, on its middle line: its clef dialog opens.
    Clic((barres[1] + barres[2]) / 2, lignes_[2]);
    int x0 = 0, y0 = 0;
    bool dialogue = false;
    for (int essai = 0; essai < 100 && !dialogue; essai++, usleep(200000))
        dialogue = OrigineDialogue(EcranFenetre(fenetre_), &x0, &y0);
    ASSERT_TRUE(dialogue) << "no clef dialog after the click";
    // The clef pop-up (160..180 x 140..320): its menu opens with the treble
    // clef at the button's top, the bass clef one row of 16 below.
    Clic(x0 + 200, y0 + 170);
    Clic(x0 + 120, y0 + 175);
    Capture("PaletteClef-dialog");
    RunXdotool({"key", "Return"});

    // The bass clef shows before the third bar's line without any other
    // redraw being asked for.
    // The bars are laid out again around the clef: their lines are read
    // again each time.
    int encre = 0;
    for (int essai = 0; essai < 100 && encre < 20; essai++, usleep(200000)) {
        const ScreenImage image = EcranFenetre(fenetre_);
        const std::vector<int> apres = BarresPortee(image, lignes_);
        if (apres.size() >= 3)
            encre = EncreAvantBarre(image, lignes_, apres[1]);
    }
    Capture("PaletteClef-inserted");
    EXPECT_GE(encre, 20) << "no clef drawn before the third bar";

    Souris(800, 700);
    const std::string fichierAvant = LitFichier(fichier);
    RunXdotool({"key", "ctrl+s"});
    for (int essai = 0; essai < 100 && LitFichier(fichier) == fichierAvant; essai++)
        usleep(100000);
    EXPECT_EQ(GenreCle(fichier, 0), 1) << "the staff starts in the treble clef";
    EXPECT_EQ(GenreCle(fichier, 1), 1) << "the second bar keeps the treble clef";
    EXPECT_EQ(GenreCle(fichier, 2), 2) << "the bass clef from the third bar";
    ASSERT_EQ(Quitte(), 0);
}

// Notehead item 9 (kind 4) and the stem item twice (up) in the note aspect
// palette, and the fingering "1" (item 4, kind 57) of the fingering
// palette; a click on the staff enters a quarter note that the saved file
// holds with that head, that stem and that mark.
TEST_F(PalettesInsertionProgramme, TheNoteAspectChosenReachesTheEnteredNote)
{
    const std::string fichier = dossier_ + "/a.zel";
    ASSERT_TRUE(EcritPartitionUnePortee(fichier));
    // The fingering palette below the aspect palette: 28 x 28 buttons,
    // twelve to a row, from 10 pixels right of its drag bar.
    const int doigteX = kPaletteX, doigteY = kPaletteY + 120;
    ASSERT_NO_FATAL_FAILURE(
        LanceAvecPalettes("a.zel", {{"Aspect", kPaletteX, kPaletteY, 318, 76}, {"Doigte", doigteX, doigteY, 346, 84}}));
    Clic(kNoireX, kNoireY);
    Clic(CentreItemX(7), CentreItemY(0)); // item 9
    Clic(CentreItemX(8), CentreItemY(1)); // item 20: stem down
    Clic(CentreItemX(8), CentreItemY(1)); // stem up
    Clic(doigteX + 10 + 2 * 28 + 14, doigteY + 14); // fingering item 4
    Capture("PaletteAspect-chosen");
    Clic(300, lignes_[2]);
    Souris(800, 700);
    Capture("PaletteAspect-entered");
    const std::string avant = LitFichier(fichier);
    RunXdotool({"key", "ctrl+s"});
    for (int essai = 0; essai < 100 && LitFichier(fichier) == avant; essai++)
        usleep(100000);

    std::vector<EltPortee> notes;
    std::vector<uint16_t> marques;
    if (SDoc *doc = OuvreDocumentNatifChemin(fichier.c_str())) {
        PorteeHdl p = (*doc->partitionCourante)->portees[0];
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            if (((const EltPortee *)*(*p)->elements)[i].hauteur < 0)
                continue;
            notes.push_back(((const EltPortee *)*(*p)->elements)[i]);
            if (const AttributsElement *a = GetAttributsElementIndex(p, i))
                for (int16_t k = 0; k < GetNbMarquesAttributs(a); k++)
                    marques.push_back(((const MarqueElement *)*a->marques)[k].genre);
        }
        LibereDocumentNatif(doc);
    }
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].styleTete, 4) << "the notehead of item 9";
    EXPECT_EQ(notes[0].hampeForcee, 2) << "stem up";
    EXPECT_EQ(notes[0].drapeaux & 0x04, 0);
    EXPECT_EQ(marques, std::vector<uint16_t>{57}) << "the fingering chosen";
    ASSERT_EQ(Quitte(), 0);
    // The layout file keeps the aspect chosen for the next run.
    const std::string disposition = LitFichier(disposition_);
    EXPECT_EQ(CleBloc(disposition, "Aspect", "TypeCorps"), 4) << disposition;
    EXPECT_EQ(CleBloc(disposition, "Aspect", "TypeTige"), 2);
    EXPECT_EQ(CleBloc(disposition, "Aspect", "EchelleStd"), 100);
}

// Each insertion palette chosen in the Windows menu opens at its place in
// the shipped layout with every button drawn: the bar-line and jump-target
// buttons drew nothing while their glyphs were missing from the music font,
// and the miscellaneous-objects palette could not be opened at all.
TEST_F(PalettesInsertionProgramme, EveryInsertionPaletteOpensFromTheWindowsMenuWithItsButtonsDrawn)
{
    ASSERT_TRUE(EcritPartitionUnePortee(dossier_ + "/a.zel"));
    ASSERT_NO_FATAL_FAILURE(Lance("a.zel"));
    const std::vector<PaletteMenu> palettes = {
        {"Rests", 12, 16, 67, {8, 3}, 38},
        {"Accidentals", 14, 308, 101, {6}, 38},
        {"Note Aspect", 15, 620, 101, {10, 10}, 38},
        {"Dynamics", 21, 464, 181, {9, 8}, 38},
        {"Ottava", 22, 730, 181, {7}, 38},
        {"Miscellaneous", 23, 16, 261, {7}, 38},
        {"Clefs", 24, 494, 101, {4}, 41},
        {"Bar Lines", 25, 16, 181, {9}, 38},
        {"Jump Targets", 26, 282, 181, {6, 6}, 38},
    };
    for (const PaletteMenu &p : palettes) {
        SCOPED_TRACE(p.nom);
        ASSERT_NO_FATAL_FAILURE(ChoisitMenuFenetres(p.ligne));
        Souris(1200, 900);
        std::vector<std::string> vides{"all"};
        for (int essai = 0; essai < 50 && !vides.empty(); essai++, usleep(200000))
            vides = BoutonsVides(EcranFenetre(fenetre_), p);
        std::string liste;
        for (const std::string &v : vides)
            liste += " " + v;
        EXPECT_TRUE(vides.empty()) << p.nom << ": blank buttons (row:column)" << liste;
    }
    Capture("PalettesInsertion-menu");
    ASSERT_EQ(Quitte(), 0);
}

// The start-repeat bar line (item 4) chosen and a click at the start of
// the second bar give a start repeat there, its dots drawn; the Fine of the
// jump-target palette (item 5, opened from the Windows menu) clicked at the
// start of the third bar follows; the saved file holds both.
TEST_F(PalettesInsertionProgramme, TheBarLineAndJumpMarkChosenAreInsertedAtTheClickedBars)
{
    const std::string fichier = dossier_ + "/a.zel";
    ASSERT_TRUE(EcritQuatreMesures(fichier));
    ASSERT_NO_FATAL_FAILURE(LanceAvecPalette("a.zel", "BarLine", kPaletteX, kPaletteY, 262, 38));
    const std::vector<int> barres = BarresPortee(EcranFenetre(fenetre_), lignes_);
    ASSERT_GE(barres.size(), 3u) << "the staff shows fewer than three bar lines";

    Clic(CentreItemX(2), CentreItemY(0)); // item 4: start of a repeat
    Capture("PaletteBarre-chosen");
    Clic(barres[0] + 6, lignes_[2]);
    // The repeat's two dots, between the second and fourth lines, right of
    // the bar's start.
    int points = 0;
    for (int essai = 0; essai < 100 && points < 6; essai++, usleep(200000)) {
        const ScreenImage image = EcranFenetre(fenetre_);
        const std::vector<int> apres = BarresPortee(image, lignes_);
        points = 0;
        for (int y = lignes_[1] + 2; y <= lignes_[3] - 2; y++) {
            bool ligne = false;
            for (int l : lignes_)
                ligne = ligne || (y >= l - 1 && y <= l + 1);
            for (int x = apres.empty() ? 0 : apres[0] + 2; !ligne && !apres.empty() && x < apres[0] + 30; x++)
                points += Sombre(image.At(x, y));
        }
    }
    Capture("PaletteBarre-inserted");
    EXPECT_GE(points, 6) << "no repeat dots after the click";

    // The bar lines are read before the jump-target palette opens: at its
    // shipped place it covers the lower staff lines, and its buttons' edges
    // would read as bar lines.
    const std::vector<int> ensuite = BarresPortee(EcranFenetre(fenetre_), lignes_);
    // The jump-target palette from the Windows menu, at its shipped place;
    // its Fine (item 5, the fourth button) into the third bar.
    ASSERT_NO_FATAL_FAILURE(ChoisitMenuFenetres(26));
    const int cibleX = 282 + 3 * 28 + 14, cibleY = 181 + 19;
    for (int essai = 0; essai < 50 && EncreBouton(EcranFenetre(fenetre_), cibleX - 14, 181, 38) < 4; essai++)
        usleep(200000);
    Clic(cibleX, cibleY);
    // The repeat's thick and thin lines come first; the next line ends the
    // second bar.
    int fin2 = -1;
    for (int x : ensuite)
        if (fin2 < 0 && !ensuite.empty() && x > ensuite[0] + 12)
            fin2 = x;
    ASSERT_GT(fin2, 0) << "no bar line after the repeat";
    Clic(fin2 + 6, lignes_[2]);
    Capture("PaletteCibleSaut-inserted");
    Sauve(fichier);

    std::vector<Renvoi> renvois;
    if (SDoc *doc = OuvreDocumentNatifChemin(fichier.c_str())) {
        for (int16_t i = 0; i < GetNbRenvois(doc->partitionCourante); i++)
            renvois.push_back(*GetRenvoi(doc->partitionCourante, i));
        LibereDocumentNatif(doc);
    }
    ASSERT_EQ(renvois.size(), 2u);
    EXPECT_EQ(renvois[0].genre, kRenvoiDebutReprise);
    EXPECT_EQ(renvois[0].styleBarre, 6);
    EXPECT_EQ(renvois[0].mesure, 1);
    // The Fine stands at the end of the second bar, on the line clicked.
    EXPECT_EQ(renvois[1].genre, kRenvoiFine);
    EXPECT_EQ(renvois[1].position, kRenvoiFinMesure);
    EXPECT_EQ(renvois[1].mesure, 1);
    ASSERT_EQ(Quitte(), 0);
}

// The slur tool (item 6 of the miscellaneous-objects palette) and clicks on
// the first and the third note join them with a slur: an arc is drawn above
// the notes between them, and the saved file holds the slur from the first
// note to the third.
TEST_F(PalettesInsertionProgramme, TheSlurToolJoinsTheTwoNotesClicked)
{
    const std::string fichier = dossier_ + "/a.zel";
    {
        DocumentLecture d(2, 1, 120);
        AjouteNotes(d.Portee(0), {{72, kTicksNoire, 0}, {72, kTicksNoire, 0}, {72, kTicksNoire, 0},
                                  {72, kTicksNoire, 0}});
        ASSERT_TRUE(SauveDocumentNatifChemin(d.doc, fichier.c_str(), kVersionFormatPlusRecente, false));
    }
    ASSERT_NO_FATAL_FAILURE(LanceAvecPalette("a.zel", "Divers", kPaletteX, kPaletteY, 206, 38));
    const ScreenImage avant = EcranFenetre(fenetre_);
    const std::vector<std::pair<int, int>> tetes = TetesNotes(avant, lignes_);
    ASSERT_GE(tetes.size(), 4u) << "the four notes are not found";

    Clic(CentreItemX(4), CentreItemY(0)); // item 6: slurs
    Clic(tetes[0].first, tetes[0].second);
    Clic(tetes[2].first, tetes[2].second);
    Souris(1200, 900);
    // New ink between the first and the third note, over or under the
    // heads (the arc goes on the side away from the stems).
    const int espace = lignes_[1] - lignes_[0];
    const auto EncreArc = [&](const ScreenImage &image) {
        int n = 0;
        for (int y = lignes_[0] - 4 * espace; y < lignes_[4] + 4 * espace; y++) {
            for (int x = tetes[0].first + 4; x < tetes[2].first - 4; x++)
                n += Sombre(image.At(x, y)) && !Sombre(avant.At(x, y));
        }
        return n;
    };
    int encre = 0;
    for (int essai = 0; essai < 100 && encre < 10; essai++, usleep(200000))
        encre = EncreArc(EcranFenetre(fenetre_));
    Capture("PaletteDivers-slur");
    EXPECT_GE(encre, 10) << "no slur drawn over the notes";
    Sauve(fichier);

    uint32_t debut = 0, fin = 0, autre = 0;
    if (SDoc *doc = OuvreDocumentNatifChemin(fichier.c_str())) {
        PorteeHdl p = (*doc->partitionCourante)->portees[0];
        PorteeHdl q = nullptr;
        debut = GetNumeroLienDebut(p, 0, &q, kLienArc);
        fin = GetNumeroLienFin(p, 2, &q, kLienArc);
        autre = GetNumeroLienDebut(p, 1, &q, kLienArc) | GetNumeroLienFin(p, 1, &q, kLienArc);
        LibereDocumentNatif(doc);
    }
    EXPECT_NE(debut, 0u) << "no slur starts at the first note";
    EXPECT_EQ(fin, debut) << "the slur does not end at the third note";
    EXPECT_EQ(autre, 0u) << "the second note takes part in a slur";
    ASSERT_EQ(Quitte(), 0);
}
}  // namespace palettes_insertion_program_test
