// The note-values palette in the whole program, driven with xdotool only:
// an eighth and a dot chosen in the palette, a click on the staff, a
// save: the file holds a dotted eighth; the exit writes the choice and the
// dots into the palette layout.
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "PartitionVideTestSupport.h"
#include "Portees.h"
#include "PalettesProgrammeTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace palette_duree_program_test {

namespace {

using namespace programme;

// Where the test opens the note-values palette (its content's top-left
// corner, global), and where its items start inside it.
const int kPaletteX = 700, kPaletteY = 300;
const int kDecalageItemX = 10, kDecalageItemY = 0;

class PaletteDureeProgramme : public PaletteProgramme {};

// The first staff's elements of a saved score: pitch and duration.
std::vector<std::pair<int, uint32_t>> Elements(const std::string &chemin)
{
    std::vector<std::pair<int, uint32_t>> v;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return v;
    PorteeHdl p = (*doc->partitionCourante)->portees[0];
    for (int32_t i = 0; i < (*p)->nbElements; i++) {
        const EltPortee e = ((const EltPortee *)*(*p)->elements)[i];
        if (e.hauteur >= 0)
            v.push_back({e.hauteur, e.duree});
    }
    LibereDocumentNatif(doc);
    return v;
}

} // namespace

TEST_F(PaletteDureeProgramme, ADottedEighthChosenInThePaletteIsEnteredAndKept)
{
    const std::string fichier = dossier_ + "/a.zel";
    ASSERT_TRUE(EcritPartitionUnePortee(fichier));
    ASSERT_NO_FATAL_FAILURE(LanceAvecPalette("a.zel", "Duree", kPaletteX, kPaletteY, 262, 76));
    const std::string disposition = disposition_;
    Capture("PaletteDuree-open");

    Clic(kPaletteX + kDecalageItemX + 5 * 28 + 14, kPaletteY + kDecalageItemY + 19); // item 7, the eighth
    Clic(kPaletteX + kDecalageItemX + 1 * 28 + 14, kPaletteY + kDecalageItemY + 38 + 19); // item 12, one dot
    Capture("PaletteDuree-chosen");
    Clic(300, lignes_[2]);
    Souris(800, 700);
    const std::string avant = LitFichier(fichier);
    RunXdotool({"key", "ctrl+s"});
    std::string apres = LitFichier(fichier);
    for (int essai = 0; essai < 100 && apres == avant; essai++, usleep(100000))
        apres = LitFichier(fichier);
    Capture("PaletteDuree-entered");
    const auto v = Elements(fichier);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].second, 30240u) << "a dotted eighth";

    ASSERT_EQ(Quitte(), 0);
    const std::string texte = LitFichier(disposition);
    EXPECT_EQ(CleBloc(texte, "Duree", "DureeNote"), 7) << texte;
    EXPECT_EQ(CleBloc(texte, "Duree", "Pointe"), 1) << texte;
}

}  // namespace palette_duree_program_test
