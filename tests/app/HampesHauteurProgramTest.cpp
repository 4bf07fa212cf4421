// The standard staff's menu in the whole program, driven with xdotool
// only: "Split Stems by Pitch..." asks a pitch and points the stems of the
// notes above it up, the others down; the note menu's "Change to Rest"
// turns the clicked note into a rest. Both reach the saved score.
#include "ArithmetiqueMesures.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "LectureTestSupport.h"
#include "MenuPanneauTestSupport.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "ProgrammeTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace hampes_hauteur_program_test {

namespace {

using namespace programme;

// The notes of the score: a bar of G4, E5, C5, D5 quarters, then a bar of
// F5, C4, A5, E4.
const std::vector<int8_t> kHauteurs = {67, 76, 72, 74, 77, 60, 81, 64};

struct Element {
    int hauteur, hampeForcee;
};

// The saved staff's elements.
std::vector<Element> Elements(const std::string &chemin)
{
    std::vector<Element> v;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return v;
    PorteeHdl p = GetPortee(doc->partitionCourante, 0);
    for (int32_t i = 0; p && i < (*p)->nbElements; i++) {
        const EltPortee &e = ((EltPortee *)*(*p)->elements)[i];
        v.push_back({e.hauteur, e.hampeForcee});
    }
    LibereDocumentNatif(doc);
    return v;
}

class HampesHauteurProgramme : public ProgrammeSurPartition {
protected:
    std::vector<int> lignes_;
    void Lance()
    {
        DocumentLecture d(2, 1, 120);
        std::vector<ElementTest> notes;
        for (int8_t h : kHauteurs)
            notes.push_back({h, kTicksNoire, 0});
        AjouteNotes(d.Portee(0), notes);
        ASSERT_TRUE(SauveDocumentNatifChemin(d.doc, fichier_.c_str(), kVersionFormatPlusRecente, false));
        ASSERT_NO_FATAL_FAILURE(LanceSurPartition(5, &lignes_));
        Repos(0, 1000, 30000);
    }
    // The pop-up menu opened by a click at (x, y), once at least `n` of its
    // lines show; its lines, empty when it did not show.
    std::vector<std::pair<int, int>> Popup(int x, int y, size_t n, const char *artefact, PanneauMenu *pane)
    {
        Clic(x, y);
        std::vector<std::pair<int, int>> lignes;
        ScreenImage image;
        for (int essai = 0; essai < 50 && lignes.size() < n; essai++, usleep(200000)) {
            image = EcranFenetre(fenetre_);
            *pane = PanneauPopup(image, x, y);
            lignes = LignesPanneau(image, *pane);
        }
        WritePngArtifact(artefact, image.width, image.height, image.rgb);
        return lignes.size() >= n ? lignes : std::vector<std::pair<int, int>>();
    }
};

// The head of the first bar's last note, D5 on the fourth line: the first
// dark blob left of the bar line that covers the line and the rows three
// pixels above and below it; false when none shows.
bool TeteRe5(const ScreenImage &image, const std::vector<int> &lignes, int *x, int *y)
{
    int debut = 0, barre = 0;
    if (!PremiereMesure(image, lignes, &debut, &barre))
        return false;
    const int ligne = lignes[1];
    for (int c = barre - 3; c > debut + 40; c--)
        if (Sombre(image.At(c, ligne)) && Sombre(image.At(c, ligne - 3)) && Sombre(image.At(c, ligne + 3))) {
            *x = c - 3;
            *y = ligne;
            return true;
        }
    return false;
}

} // namespace

TEST_F(HampesHauteurProgramme, SplitStemsAtC5PointsTheHigherNotesUpAndTheOthersDown)
{
    ASSERT_NO_FATAL_FAILURE(Lance());
    const std::string avant = LitFichier(fichier_);
    Souris(800, 700);
    Repos(0);
    const std::pair<int, int> bouton = BoutonMenuPorteeEntre(EcranFenetre(fenetre_), lignes_[0] - 80, lignes_[0]);
    ASSERT_GE(bouton.first, 0) << "no menu button beside the staff";
    PanneauMenu pane;
    // "Stems by Pitch..." is the nineteenth text line of the staff's menu,
    // the fifth of the standard staff's own items.
    const size_t kLigne = 18;
    const std::vector<std::pair<int, int>> lignes = Popup(bouton.first, bouton.second, kLigne + 1, "HampesHauteur-1-menu",
                                                          &pane);
    ASSERT_FALSE(lignes.empty()) << "the staff's menu shows";
    const ScreenImage avantDialogue = EcranFenetre(fenetre_);
    Clic(pane.gauche + 30, (lignes[kLigne].first + lignes[kLigne].second) / 2);
    int h = 0, v = 0;
    ASSERT_TRUE(AttendDialogueApparu(avantDialogue, 300, 112, &h, &v, 80, 100)) << "the pitch prompt opens";
    Capture("HampesHauteur-2-prompt");
    Touche("ctrl+a");
    RunXdotool({"type", "--delay", "50", "C5"});
    Repos(0, 300);
    Capture("HampesHauteur-3-C5");
    Touche("Return");
    Repos(0, 500);
    Capture("HampesHauteur-4-stems");
    const std::string sauve = Sauve(avant);
    ASSERT_TRUE(sauve != avant) << "saved";
    ASSERT_EQ(QuitteProgramme(p_, fenetre_), 0);
    const std::vector<Element> e = Elements(fichier_);
    ASSERT_EQ(e.size(), kHauteurs.size());
    for (size_t i = 0; i < e.size(); i++) {
        SCOPED_TRACE(e[i].hauteur);
        EXPECT_EQ(e[i].hauteur, kHauteurs[i]);
        EXPECT_EQ(e[i].hampeForcee, e[i].hauteur > 72 ? 2 : 1) << "above C5 up, the others down";
    }
}

// With the modify tool, the button held on a note with Shift opens the
// note menu; "Change to Rest"
// makes that note a rest of its length, the other notes stay.
TEST_F(HampesHauteurProgramme, ChangeToRestFromTheNoteMenuTurnsTheNoteIntoARest)
{
    ASSERT_NO_FATAL_FAILURE(Lance());
    const std::string avant = LitFichier(fichier_);
    BoutonPaletteEdite(2); // the modify tool
    Souris(800, 700);
    Repos(0);
    const ScreenImage image = EcranFenetre(fenetre_);
    int x = 0, y = 0;
    ASSERT_TRUE(TeteRe5(image, lignes_, &x, &y)) << "the D5 shows";
    Xdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y)}, 50);
    Xdotool({"keydown", "shift", "mousedown", "1"}, 100);
    // The menu opens with its first item highlighted under the mouse; its
    // rows are 16 pixels apart, and "Change to Rest" is the seventh.
    ScreenImage menu;
    int xh = -1, haut = -1, bas = -1;
    for (int essai = 0; essai < 50 && xh < 0; essai++, usleep(200000)) {
        menu = EcranFenetre(fenetre_);
        for (int u = x; u < x + 300 && u < menu.width; u++)
            if (SurligneMenu(menu.At(u, y)))
                xh = u;
    }
    WritePngArtifact("HampesHauteur-5-note-menu", menu.width, menu.height, menu.rgb);
    ASSERT_GE(xh, 0) << "the note menu shows";
    for (haut = y; haut > 0 && SurligneMenu(menu.At(xh, haut - 1));)
        haut--;
    for (bas = y; bas + 1 < menu.height && SurligneMenu(menu.At(xh, bas + 1));)
        bas++;
    const int ly = (haut + bas) / 2 + 16 * 6;
    Xdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(xh - 20), std::to_string(ly)}, 100);
    Xdotool({"mouseup", "1", "keyup", "shift"}, 300);
    Capture("HampesHauteur-6-rest");
    const std::string sauve = Sauve(avant);
    ASSERT_TRUE(sauve != avant) << "saved";
    ASSERT_EQ(QuitteProgramme(p_, fenetre_), 0);
    const std::vector<Element> e = Elements(fichier_);
    ASSERT_EQ(e.size(), kHauteurs.size());
    for (size_t i = 0; i < e.size(); i++)
        EXPECT_EQ(e[i].hauteur, i == 3 ? -1 : kHauteurs[i]) << i;
}

}  // namespace hampes_hauteur_program_test
