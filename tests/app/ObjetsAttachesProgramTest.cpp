// The attached-object list in the whole program, driven with xdotool only:
// Staves > Object List on a score holding an effect mark without effect
// and one with a reverb opens the list with the first one flagged in red;
// Repair All then OK removes it, and the saved score keeps only the other.
#include "ArithmetiqueMesures.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreFXs.h"
#include "LectureTestSupport.h"
#include "MenuPanneauTestSupport.h"
#include "PalettesProgrammeTestSupport.h"
#include "Portees.h"
#include "PresetsFx.h"
#include "SINSTRUM.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace objets_attaches_program_test {

namespace {

using namespace programme;

// Staves is the fourth title of the bar; Object List its seventh text line
// (New Staves, Staff Models, Name and Notation, Parameters, Display,
// Lyrics, Object List).
const size_t kTitrePortees = 3;
const int kLigneObjets = 6;
// Items of dialog 1187 from its content's top left: Repair All, OK, and the
// list's first row.
const int kRepareToutX = 425, kRepareToutY = 370;
const int kOKX = 630, kOKY = 400;

class ObjetsAttachesProgramme : public PaletteProgramme {
protected:
    // One staff of four quarter notes holding two effect marks: "Vide"
    // with no effect on, "Echo" with a delay.
    bool EcritPartition(const std::string &chemin)
    {
        DocumentLecture d(2, 1, 120);
        PorteeHdl p = d.Portee(0);
        (*p)->indexInstrument = CreeInstrument(d.partition, 0, "piano", kSortieZels);
        AjouteNotes(p, {{60, kTicksNoire, 0}, {64, kTicksNoire, 0}, {67, kTicksNoire, 0}, {65, kTicksNoire, 0}});
        const char *noms[] = {"Vide", "Echo"};
        for (int k = 0; k < 2; k++) {
            const int16_t i = AjouteFXPortee(p);
            if (i < 0)
                return false;
            ObjetFX *fx = GetFXPortee(p, i);
            fx->etendue = LongRect{k * 2 * kTicksNoire, (k * 2 + 1) * kTicksNoire, -40, -8};
            snprintf(fx->nom, sizeof fx->nom, "%s", noms[k]);
            fx->parametres.activiteReverb = k == 0 ? 0 : 2;
        }
        return SauveDocumentNatifChemin(d.doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    }
};

bool Rouge(const uint8_t *p) { return p[0] > 150 && p[1] < 60 && p[2] < 60; }

// The red mark of a flagged row: the centre of the red pixels that were
// not red before the list opened; false when there are none.
bool MarqueRouge(const ScreenImage &image, const ScreenImage &avant, int *x, int *y)
{
    long sx = 0, sy = 0, n = 0;
    for (int v = 0; v < image.height && v < avant.height; v++)
        for (int h = 0; h < image.width && h < avant.width; h++)
            if (Rouge(image.At(h, v)) && !Rouge(avant.At(h, v))) {
                sx += h;
                sy += v;
                n++;
            }
    if (n < 10)
        return false;
    *x = (int)(sx / n);
    *y = (int)(sy / n);
    return true;
}

int RougesAutour(const ScreenImage &image, int x, int y)
{
    int n = 0;
    for (int v = y - 8; v <= y + 8 && v < image.height; v++)
        for (int h = x - 8; h <= x + 8 && h < image.width; h++)
            n += v >= 0 && h >= 0 && Rouge(image.At(h, v));
    return n;
}

// The names of the effect marks of a saved score's first staff.
std::vector<std::string> MarquesSauvees(const std::string &chemin)
{
    std::vector<std::string> noms;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return {"(no document)"};
    PorteeHdl p = (*doc->partitionCourante)->portees[0];
    for (int16_t i = 0; i < GetNbFXPortee(p); i++)
        noms.push_back(GetFXPortee(p, i)->nom);
    LibereDocumentNatif(doc);
    return noms;
}

} // namespace

TEST_F(ObjetsAttachesProgramme, TheStavesMenuOpensTheListAndRepairAllRemovesTheMarkWithoutEffect)
{
    const std::string fichier = dossier_ + "/o.zel";
    ASSERT_TRUE(EcritPartition(fichier));
    ASSERT_EQ(MarquesSauvees(fichier), (std::vector<std::string>{"Vide", "Echo"}));
    ASSERT_NO_FATAL_FAILURE(Lance("o.zel"));

    // The screen with the menu open: the list's flag is red it did not show.
    ScreenImage image;
    ASSERT_TRUE(ChoisitLigneMenu(fenetre_, kTitrePortees, kLigneObjets, [this](int x, int y) { Clic(x, y); },
                                 "Objets-menu", &image))
        << "the Staves menu did not open";

    // The list opens with the mark without effect flagged by a red mark
    // before its category, in the first row.
    int rx = 0, ry = 0;
    bool ouvert = false;
    for (int essai = 0; essai < 100 && !ouvert; essai++, usleep(200000))
        ouvert = MarqueRouge(EcranFenetre(fenetre_), image, &rx, &ry);
    Repos(0);
    Capture("Objets-liste");
    ASSERT_TRUE(ouvert) << "no object list with a flagged row";
    // The dialog's items from the mark's centre, which lies 17 and 78
    // pixels in from the content's top left.
    const int gauche = rx - 17, haut = ry - 78;
    Clic(gauche + kRepareToutX, haut + kRepareToutY);
    int rouges = 1;
    for (int essai = 0; essai < 50 && rouges > 0; essai++, usleep(200000))
        rouges = RougesAutour(EcranFenetre(fenetre_), rx, ry);
    Capture("Objets-repare");
    EXPECT_EQ(rouges, 0) << "a flagged row is left after Repair All";
    const ScreenImage ouverte = EcranFenetre(fenetre_);
    Clic(gauche + kOKX, haut + kOKY);
    bool ferme = false;
    for (int essai = 0; essai < 100 && !ferme; essai++, usleep(200000)) {
        const ScreenImage e = EcranFenetre(fenetre_);
        ferme = e.width && memcmp(e.At(gauche + 100, haut + 150), ouverte.At(gauche + 100, haut + 150), 3) != 0;
    }
    Capture("Objets-ferme");
    ASSERT_TRUE(ferme) << "the list stayed open";

    const std::string avant = LitFichier(fichier);
    RunXdotool({"key", "ctrl+s"});
    for (int essai = 0; essai < 100 && LitFichier(fichier) == avant; essai++)
        usleep(100000);
    ASSERT_EQ(Quitte(), 0);
    EXPECT_EQ(MarquesSauvees(fichier), (std::vector<std::string>{"Echo"}));
}

}  // namespace objets_attaches_program_test
