// The whole program playing a score longer than its window: the view
// follows the music while the staff's header column (the staff's name and
// its reminder clef) stays in place beside it. Driven with xdotool only.
#include "ArithmetiqueMesures.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "ConfigMateriel.h"
#include "LectureTestSupport.h"
#include "PalettesProgrammeTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace suivi_lecture_program_test {

namespace {

using namespace programme;

// Dark pixels of the rectangle [x0, x1) x [y0, y1), leaving out the rows
// within a pixel of the staff lines `lignes`.
int Sombres(const ScreenImage &image, int x0, int x1, int y0, int y1, const std::vector<int> &lignes = {})
{
    int n = 0;
    for (int y = y0 < 0 ? 0 : y0; y < y1 && y < image.height; y++) {
        bool ligne = false;
        for (int l : lignes)
            ligne = ligne || (y >= l - 1 && y <= l + 1);
        for (int x = x0 < 0 ? 0 : x0; x < x1 && x < image.width && !ligne; x++)
            n += Sombre(image.At(x, y));
    }
    return n;
}

class SuiviLectureProgramme : public PaletteProgramme {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PaletteProgramme::SetUp());
        // A device that takes frames at the real rate, so that the music
        // moves at its tempo.
        EcritFichier(home_ + "/.asoundrc", kAsoundrcMuet + PeripheriqueBrevtest(bin_, home_ + "/heard.raw"));
        ASSERT_TRUE(SetNomSortiePCM("brevtest"));
        ASSERT_TRUE(SauveConfigMateriel());
        // Forty bars of quarters at 240 on the lines and spaces inside the
        // staff, wider than the window: nothing but the clef reaches above
        // its top line.
        DocumentLecture d(40, 1, 240);
        (*d.Portee(0))->indexInstrument = CreeInstrument(d.partition, 0, "piano", kSortieZels);
        std::vector<ElementTest> notes;
        const int8_t hauteurs[] = {64, 65, 67, 69};
        for (int i = 0; i < 160; i++)
            notes.push_back({hauteurs[i % 4], kTicksNoire, 0});
        AjouteNotes(d.Portee(0), notes);
        ASSERT_TRUE(SauveDocumentNatifChemin(d.doc, (dossier_ + "/long.zel").c_str(), kVersionFormatPlusRecente,
                                             false));
        ASSERT_NO_FATAL_FAILURE(Lance("long.zel"));
    }
};

TEST_F(SuiviLectureProgramme, TheHeaderColumnStaysInPlaceWhileTheViewFollowsThePlaying)
{
    const int interligne = (lignes_[4] - lignes_[0]) / 4;
    int debut = 0, barre = 0;
    ASSERT_TRUE(PremiereMesure(EcranFenetre(fenetre_), lignes_, &debut, &barre)) << "the first bar line";
    // The header column: from the window's left markers to the staff's
    // start. Between its staff lines it holds, once the view has moved on,
    // the reminder clef drawn in grey and nothing dark.
    const int x0 = debut - 45, x1 = debut - 3;
    const int haut = lignes_[0] - interligne, bas = lignes_[4] + interligne;
    Souris(800, 900);
    RunXdotool({"key", "--window", std::to_string(fenetre_), "space"});
    // Followed: the black clef right of the header has gone from above the
    // staff's top line (the staff moved left under the header).
    bool suivi = false;
    for (int essai = 0; essai < 150 && !suivi; essai++, usleep(200000)) {
        const ScreenImage image = EcranFenetre(fenetre_);
        suivi = image.width && Sombres(image, debut + 2, debut + 30, lignes_[0] - 2 * interligne, lignes_[0] - 2) == 0;
    }
    Capture("SuiviLecture-suivi");
    ASSERT_TRUE(suivi) << "the view never followed the playing";
    for (int k = 0; k < 6; k++) {
        usleep(500000);
        const ScreenImage image = EcranFenetre(fenetre_);
        if (k == 5)
            Capture("SuiviLecture-fin");
        EXPECT_LT(Sombres(image, x0, x1, haut, bas, lignes_), 15) << "music drawn into the header column, frame " << k;
        // The staff's name stands above the staff in the header column.
        EXPECT_GT(Sombres(image, x0 - 20, x1, lignes_[0] - 4 * interligne, lignes_[0] - 2), 10)
            << "the staff's name is missing from the header column, frame " << k;
    }
    RunXdotool({"key", "--window", std::to_string(fenetre_), "space"});
}

} // namespace

}  // namespace suivi_lecture_program_test
