// The full mixer of the whole program in front of the score, driven with
// xdotool only: opened from Windows > Mixer Palettes, it hides the staff
// lines behind it, and it still does after Settings > Preferences... and
// Escape (the dialog cancelled), which refreshes the theme: each refresh
// once gave the floating palettes their class's translucency again, over
// the opacity the mixer was opened with.
#include "ArithmetiqueMesures.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "LectureTestSupport.h"
#include "MenuMixageTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace mixage_opaque_program_test {

namespace {

using namespace programme;

// Settings is the tenth title of the bar, Preferences... its first line.
const size_t kTitreReglages = 9;

struct Boite {
    int gauche = 0, haut = 0, droite = 0, bas = 0; // droite, bas exclusive
    bool Vide() const { return droite - gauche < 40 || bas - haut < 40; }
};

// The window that appeared between two captures, as this file measures it.
Boite Change(const ScreenImage &a, const ScreenImage &b)
{
    const RectCapture r = RectApparu(a, b);
    return Boite{r.gauche, r.haut, r.droite, r.bas};
}

int Somme(const uint8_t *p) { return p[0] + p[1] + p[2]; }

// How much of the score shows through the box: of the places where the
// score alone had ink over paper two rows below (a staff line's edge),
// the share where the box is darker there than two rows below as well.
double Transparence(const ScreenImage &partition, const ScreenImage &image, const Boite &b)
{
    int bords = 0, vus = 0;
    for (int y = b.haut + 2; y + 2 < b.bas - 2; y++)
        for (int x = b.gauche + 2; x < b.droite - 2; x++) {
            if (!(Somme(partition.At(x, y)) < 200 && Somme(partition.At(x, y + 2)) > 600))
                continue;
            bords++;
            vus += Somme(image.At(x, y)) + 24 < Somme(image.At(x, y + 2));
        }
    return bords ? (double)vus / bords : 0;
}

int Differents(const ScreenImage &a, const ScreenImage &b, const Boite &r)
{
    int n = 0;
    for (int y = r.haut; y < r.bas; y++)
        for (int x = r.gauche; x < r.droite; x++)
            n += !std::equal(a.At(x, y), a.At(x, y) + 3, b.At(x, y));
    return n;
}

class MixageOpaqueProgramme : public ProgrammeMenuMixage {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PaletteProgramme::SetUp());
        // Two staves of quarter notes, so that staff lines lie under the
        // mixer wherever it opens.
        DocumentLecture d(4, 2, 120);
        std::vector<ElementTest> notes;
        for (int i = 0; i < 16; i++)
            notes.push_back({(int8_t)(60 + (i % 4) * 2), kTicksNoire, 0});
        AjouteNotes(d.Portee(0), notes);
        AjouteNotes(d.Portee(1), notes);
        ASSERT_TRUE(
            SauveDocumentNatifChemin(d.doc, (dossier_ + "/deux.zel").c_str(), kVersionFormatPlusRecente, false));
        ASSERT_NO_FATAL_FAILURE(Lance("deux.zel"));
    }
    ScreenImage Immobile() { return EcranImmobile(fenetre_); }
};

} // namespace

TEST_F(MixageOpaqueProgramme, TheFullMixerInFrontStaysOpaqueAfterPreferencesAreCancelled)
{
    SourisRepos(1500, 1150);
    const ScreenImage partition = Immobile();
    ASSERT_NO_FATAL_FAILURE(MenuMixage(1));
    SourisRepos(1500, 1150);
    ScreenImage ouvert;
    Boite mixage;
    for (int essai = 0; essai < 50 && mixage.Vide(); essai++) {
        ouvert = Immobile();
        mixage = Change(partition, ouvert);
    }
    CaptureFenetre(fenetre_, "MixageOpaque-opened");
    ASSERT_FALSE(mixage.Vide()) << "the full mixer does not show";
    const double avant = Transparence(partition, ouvert, mixage);
    EXPECT_LT(avant, 0.3) << "the staff lines show through the mixer as it opens: " << avant;

    // Settings > Preferences..., then Escape: the dialog cancelled.
    ScreenImage image;
    const PanneauMenu p =
        OuvreMenuTitre(fenetre_, kTitreReglages, [this](int x, int y) { Clic(x, y); }, &image);
    ASSERT_GT(p.bas - p.haut, 30) << "Settings does not open";
    const std::vector<std::pair<int, int>> lignes = LignesPanneau(image, p);
    ASSERT_FALSE(lignes.empty());
    Clic(p.gauche + 30, (lignes[0].first + lignes[0].second) / 2);
    ASSERT_TRUE(AttendChangement(fenetre_, image)) << "Preferences... opens nothing";
    CaptureFenetre(fenetre_, "MixageOpaque-preferences");
    Xdotool({"key", "Escape"}, 500);
    SourisRepos(1500, 1150);
    ScreenImage apres = Immobile();
    for (int essai = 0; essai < 25 && Differents(ouvert, apres, mixage) > 0; essai++)
        apres = Immobile();
    CaptureFenetre(fenetre_, "MixageOpaque-after-cancel");
    const double ensuite = Transparence(partition, apres, mixage);
    EXPECT_LT(ensuite, 0.3) << "the staff lines show through the mixer after Preferences > Cancel: " << ensuite;
    const int area = (mixage.droite - mixage.gauche) * (mixage.bas - mixage.haut);
    EXPECT_LT(Differents(ouvert, apres, mixage), area / 100) << "the mixer looks otherwise after Cancel";
}

}  // namespace mixage_opaque_program_test
