// Score Options in the whole program, under its own X server with a window
// manager, driven only by xdotool: on a score of C D E F quarters, Select
// All, then Score Options with the stems up and a staccato added, saves a
// score whose every note has its stem up and the mark; Ctrl+Z then saves
// the score as it was.
#include "AttributsElement.h"
#include "EtatSauveTestSupport.h"
#include "PartitionSauveeTestSupport.h"
#include "PngArtifacts.h"
#include "ProgrammeTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace options_partition_program_test {

namespace {

using namespace programme;

enum { kStaccato = 60, kNoire = 40320 };

// The dialog's items, from the top left of its content.
struct Point2 {
    int x, y;
};
const Point2 kRadioHampeHaut = {183, 49};
const Point2 kOngletMarques = {65, 12};
const Point2 kRadioAjoute = {56, 49};
// The staccato: the 24th kind of the list, third row, fourth cell.
const Point2 kCaseStaccato = {16 + 3 * 34 + 17, 88 + 2 * 20 + 10};
const Point2 kOK = {570, 418};
// The dialog frame: a pixel of border, then the title bar.
const int kBordGauche = 1, kBordHaut = 25;

// One treble staff in 4/4 whose first bar holds C4, D4, E4 and F4.
bool EcritDoReMiFa(const std::string &chemin)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    bool ok = NouvellePartition(doc) != nullptr;
    PorteeHdl portee = ok ? CreePortee(doc->partitionCourante, 0, 1, 1) : nullptr;
    ok = portee != nullptr;
    if (ok) {
        AppliqueHauteurParDefautPortee(portee);
        AjouteNotes(portee, {{60, kNoire, 0}, {62, kNoire, 0}, {64, kNoire, 0}, {65, kNoire, 0}});
    }
    ok = ok && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

// For each note of the saved first staff: its forced stem, its stem-down
// bit and how many staccatos it carries.
struct NoteSauvee {
    int hauteur, hampe, bas, staccatos;
    bool operator==(const NoteSauvee &o) const
    {
        return hauteur == o.hauteur && hampe == o.hampe && bas == o.bas && staccatos == o.staccatos;
    }
};

std::ostream &operator<<(std::ostream &os, const NoteSauvee &n)
{
    return os << "{" << n.hauteur << " stem " << n.hampe << " down " << n.bas << " staccatos " << n.staccatos
              << "}";
}

std::vector<NoteSauvee> NotesSauvees(const std::string &chemin)
{
    std::vector<NoteSauvee> v;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return v;
    PorteeHdl p = (*doc->partitionCourante)->portees[0];
    for (int32_t i = 0; i < (*p)->nbElements; i++) {
        const EltPortee &e = ((const EltPortee *)*(*p)->elements)[i];
        if (e.hauteur >= 0)
            v.push_back({e.hauteur, e.hampeForcee, (e.drapeaux & 0x04) ? 1 : 0, CompteMarquesElement(p, i, kStaccato)});
    }
    LibereDocumentNatif(doc);
    return v;
}

class OptionsPartitionProgramme : public ProgrammeSurPartition {
protected:
    // The top left of the dialog's content: the first row holding a run of
    // frame grey as wide as the dialog (620 pixels and the two sides) is
    // the frame's top line with the light title bar below it, or, where
    // the top line runs on into a line of the window behind, the line
    // under the title with the content below.
    bool OrigineDialogue(int *x, int *y)
    {
        for (int essai = 0; essai < 100; essai++, usleep(100000)) {
            const ScreenImage image = EcranFenetre(fenetre_);
            for (int v = 0; v < image.height; v++) {
                int suite = 0;
                for (int h = 0; h <= image.width; h++) {
                    const uint8_t *p = h < image.width ? image.At(h, v) : nullptr;
                    if (p && p[0] == 0x9D && p[1] == 0x9D && p[2] == 0x9D) {
                        suite++;
                        continue;
                    }
                    if (suite >= 618 && suite <= 626 && v + 1 < image.height) {
                        Repos(0);
                        *x = h - suite + kBordGauche;
                        *y = image.At(h - suite / 2, v + 1)[0] > 0xD0 ? v + kBordHaut : v + 1;
                        return true;
                    }
                    suite = 0;
                }
            }
        }
        return false;
    }
    void ClicDialogue(Point2 p) { Clic(ox_ + p.x, oy_ + p.y); }

    int ox_ = 0, oy_ = 0;
};

} // namespace

TEST_F(OptionsPartitionProgramme, StemsUpAndAStaccatoOnEveryNoteAreOneUndoStep)
{
    ASSERT_TRUE(EcritDoReMiFa(fichier_));
    std::vector<int> lignes;
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes));
    Souris(300, 60);
    // Edit > Select All; Options > Status Band twice, so that the score
    // as it is gets saved by the program.
    Touche("ctrl+a");
    Touche("ctrl+r");
    Touche("ctrl+r");
    const std::string ecrit = LitFichier(fichier_);
    const std::string avant = Sauve(ecrit);
    ASSERT_TRUE(avant != ecrit) << "the program saved the score";
    const std::vector<NoteSauvee> depart = NotesSauvees(fichier_);
    ASSERT_EQ(depart.size(), 4u);

    // Edit > Score Options…
    Touche("ctrl+alt+g", 300000);
    ASSERT_TRUE(OrigineDialogue(&ox_, &oy_)) << "the Score Options dialog did not open";
    Capture("OptionsPartition-notes");
    ClicDialogue(kRadioHampeHaut);
    ClicDialogue(kOngletMarques);
    ClicDialogue(kRadioAjoute);
    ClicDialogue(kCaseStaccato);
    Capture("OptionsPartition-marques");
    ClicDialogue(kOK);
    Souris(300, 60);
    Capture("OptionsPartition-applique");

    const std::string modifie = Sauve(avant);
    ASSERT_TRUE(modifie != avant) << "the changed score was saved";
    const std::vector<NoteSauvee> notes = NotesSauvees(fichier_);
    ASSERT_EQ(notes.size(), 4u);
    for (size_t k = 0; k < notes.size(); k++)
        EXPECT_EQ(notes[k], (NoteSauvee{depart[k].hauteur, 2, 0, 1})) << "note " << k;

    Touche("ctrl+z", 800000);
    const std::string annule = Sauve(modifie);
    ASSERT_TRUE(annule != modifie) << "the undone score was saved";
    EXPECT_EQ(NotesSauvees(fichier_), depart);
    EXPECT_TRUE(MemeEtatSauve(avant, annule)) << "the file holds the score as it was before the command";
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
}

}  // namespace options_partition_program_test
