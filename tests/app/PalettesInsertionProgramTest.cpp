// The insertion palettes in the whole program, driven with xdotool only.
// The clef palette: the clef tool chosen in the palette and a click in the
// staff's third bar open the clef dialog; the bass clef taken there and OK
// draw a bass clef before that bar's line at once, and a save writes the
// change at that bar with the staff's start left treble. The note aspect
// palette: a notehead and an up stem chosen there reach the note a click
// enters.
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "PalettesProgrammeTestSupport.h"
#include "InsertionMesures.h"
#include "MetriquesPortee.h"
#include "PartitionVideTestSupport.h"
#include "Portees.h"
#include "MesuresPortee.h"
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

// The dialog's content origin: the first row holding a run of the dialog's
// grey (192) as wide as the dialog; false when none.
bool OrigineDialogue(const ScreenImage &image, int *x0, int *y0)
{
    for (int y = 40; y < image.height; y++) {
        int n = 0;
        for (int x = 0; x < image.width; x++) {
            const uint8_t *p = image.At(x, y);
            n = p[0] == 192 && p[1] == 192 && p[2] == 192 ? n + 1 : 0;
            if (n >= 556) {
                *x0 = x - n + 1;
                *y0 = y;
                return true;
            }
        }
    }
    return false;
}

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

class PalettesInsertionProgramme : public PaletteProgramme {};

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
// palette; a click on the staff enters a quarter note that the saved file
// holds with that head and stem.
TEST_F(PalettesInsertionProgramme, TheNoteAspectChosenReachesTheEnteredNote)
{
    const std::string fichier = dossier_ + "/a.zel";
    ASSERT_TRUE(EcritPartitionUnePortee(fichier));
    ASSERT_NO_FATAL_FAILURE(LanceAvecPalette("a.zel", "Aspect", kPaletteX, kPaletteY, 318, 76));
    Clic(kNoireX, kNoireY);
    Clic(CentreItemX(7), CentreItemY(0)); // item 9
    Clic(CentreItemX(8), CentreItemY(1)); // item 20: stem down
    Clic(CentreItemX(8), CentreItemY(1)); // stem up
    Capture("PaletteAspect-chosen");
    Clic(300, lignes_[2]);
    Souris(800, 700);
    Capture("PaletteAspect-entered");
    const std::string avant = LitFichier(fichier);
    RunXdotool({"key", "ctrl+s"});
    for (int essai = 0; essai < 100 && LitFichier(fichier) == avant; essai++)
        usleep(100000);

    std::vector<EltPortee> notes;
    if (SDoc *doc = OuvreDocumentNatifChemin(fichier.c_str())) {
        PorteeHdl p = (*doc->partitionCourante)->portees[0];
        for (int32_t i = 0; i < (*p)->nbElements; i++)
            if (((const EltPortee *)*(*p)->elements)[i].hauteur >= 0)
                notes.push_back(((const EltPortee *)*(*p)->elements)[i]);
        LibereDocumentNatif(doc);
    }
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].styleTete, 4) << "the notehead of item 9";
    EXPECT_EQ(notes[0].hampeForcee, 2) << "stem up";
    EXPECT_EQ(notes[0].drapeaux & 0x04, 0);
    ASSERT_EQ(Quitte(), 0);
}

}  // namespace palettes_insertion_program_test
