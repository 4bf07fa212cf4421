// The marks palette in the whole program, driven with xdotool only: a mark
// chosen in the "Mark2" palette and a click on the staff give a note that
// carries that mark, drawn in the score, in the saved file and after the
// file is opened again.
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "PartitionVideTestSupport.h"
#include "Portees.h"
#include "PalettesProgrammeTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace palette_marques_program_test {

namespace {

using namespace programme;

// Where the test opens the palette (its content's top-left corner): 28 x 28
// buttons, twelve to a row, from 10 pixels right of the drag bar.
const int kPaletteX = 700, kPaletteY = 300, kPaletteL = 346, kPaletteH = 84;
int CentreItemX(int item) { return kPaletteX + 10 + ((item - 2) % 12) * 28 + 14; }
int CentreItemY(int item) { return kPaletteY + ((item - 2) / 12) * 28 + 14; }
// The quarter note of the note-values palette, open at its shipped place.
const int kNoireX = 308 + 10 + 4 * 28 + 14, kNoireY = 21 + 19;
// Item 8 of "Mark2" holds mark kind 8.
const int kItemMarque = 8, kGenreMarque = 8;

class PaletteMarquesProgramme : public PaletteProgramme {};

struct NoteLue {
    int8_t hauteur;
    std::vector<uint16_t> marques;
};

// The notes of the first staff of a saved score with their mark kinds.
std::vector<NoteLue> Notes(const std::string &chemin)
{
    std::vector<NoteLue> v;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return v;
    PorteeHdl p = (*doc->partitionCourante)->portees[0];
    for (int32_t i = 0; i < (*p)->nbElements; i++) {
        const EltPortee e = ((const EltPortee *)*(*p)->elements)[i];
        if (e.hauteur < 0)
            continue;
        NoteLue n{e.hauteur, {}};
        if (const AttributsElement *a = GetAttributsElementIndex(p, i))
            for (int16_t k = 0; k < GetNbMarquesAttributs(a); k++)
                n.marques.push_back(((const MarqueElement *)*a->marques)[k].genre);
        v.push_back(n);
    }
    LibereDocumentNatif(doc);
    return v;
}

// Pixels dark in `apres` and not in `avant` between two rows, right of the
// window's ruler column: wherever the entered note stands, whatever the
// width of the staff names' column before its bars.
int EncreNouvelle(const ScreenImage &avant, const ScreenImage &apres, int y0, int y1)
{
    int n = 0;
    for (int y = std::max(0, y0); y < y1 && y < apres.height && y < avant.height; y++)
        for (int x = 20; x < apres.width && x < avant.width; x++)
            n += Dark(apres.At(x, y)) && !Dark(avant.At(x, y));
    return n;
}

} // namespace

TEST_F(PaletteMarquesProgramme, AMarkChosenInThePaletteIsCarriedByTheEnteredNoteAndSaved)
{
    const std::string fichier = dossier_ + "/m.zel";
    ASSERT_TRUE(EcritPartitionUnePortee(fichier));
    ASSERT_NO_FATAL_FAILURE(LanceAvecPalette("m.zel", "Mark2", kPaletteX, kPaletteY, kPaletteL, kPaletteH));
    Clic(kNoireX, kNoireY);
    Clic(CentreItemX(kItemMarque), CentreItemY(kItemMarque));
    Capture("PaletteMarques-chosen");

    // The empty staff's band above the top line before the note goes in.
    const int haut = lignes_[0], bas = lignes_[4], interligne = (bas - haut) / 4;
    ScreenImage avant = EcranFenetre(fenetre_);

    Clic(300, lignes_[2]);
    Souris(800, 700);
    const std::string ancien = LitFichier(fichier);
    RunXdotool({"key", "ctrl+s"});
    std::string sauve = LitFichier(fichier);
    for (int essai = 0; essai < 100 && sauve == ancien; essai++, usleep(100000))
        sauve = LitFichier(fichier);
    Capture("PaletteMarques-entered");
    ScreenImage apres = EcranFenetre(fenetre_);
    const int encre = EncreNouvelle(avant, apres, haut - 5 * interligne, haut - 2) +
                      EncreNouvelle(avant, apres, bas + 2, bas + 5 * interligne);

    const std::vector<NoteLue> notes = Notes(fichier);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].marques, std::vector<uint16_t>{kGenreMarque});
    EXPECT_GT(encre, 0) << "the mark is drawn off the staff, above or below the head";
    ASSERT_EQ(Quitte(), 0);

    // Opened again, the note still carries its mark.
    ASSERT_NO_FATAL_FAILURE(Lance("m.zel"));
    Capture("PaletteMarques-reopened");
    ASSERT_EQ(Quitte(), 0);
    EXPECT_EQ(Notes(fichier)[0].marques, std::vector<uint16_t>{kGenreMarque});
}

}  // namespace palette_marques_program_test
