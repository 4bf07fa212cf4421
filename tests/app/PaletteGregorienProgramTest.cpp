// The Gregorian palette in the whole program, driven with xdotool only:
// the eighth head and the upper episema chosen in the palette, a click on
// a Gregorian staff enters a note that the saved file gives the mark above
// and not the one below; the second toggle adds the lower mark to the next
// note.
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "MetriquesPortee.h"
#include "Neumes.h"
#include "PalettesProgrammeTestSupport.h"
#include "Portees.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace palette_gregorien_program_test {

namespace {

using namespace programme;

// Where the test opens the palette (its content's top-left corner); its
// buttons are 24 x 34 from 10 pixels right of the drag bar.
const int kPaletteX = 700, kPaletteY = 300, kPaletteL = 274, kPaletteH = 34;
int CentreItemX(int item) { return kPaletteX + 10 + (item - 2) * 24 + 12; }
const int kCentreItemY = kPaletteY + 17;

class PaletteGregorienProgramme : public PaletteProgramme {};

// A score of a standard staff over a Gregorian one, both empty.
bool EcritPartitionGregorienne(const std::string &chemin)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    PartitionHdl partition = NouvellePartition(doc);
    PorteeHdl standard = partition ? CreePortee(partition, kPorteeStandard, 1, 1) : nullptr;
    PorteeHdl gregorienne = partition ? CreePortee(partition, kPorteeGregorienne, 1, 1) : nullptr;
    AppliqueHauteurParDefautPortee(standard);
    AppliqueHauteurParDefautPortee(gregorienne);
    const bool ok = standard && gregorienne &&
                    SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

struct NoteSauvee {
    int8_t hauteur;
    int16_t haut, bas; // marks of kinds 59 and 84
};

// The Gregorian staff's notes of a saved score, with their episema marks.
std::vector<NoteSauvee> NotesGregoriennes(const std::string &chemin)
{
    std::vector<NoteSauvee> v;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return v;
    PartitionHdl partition = doc->partitionCourante;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl p = (*partition)->portees[k];
        if ((int32_t)(*p)->type != kPorteeGregorienne)
            continue;
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            const EltPortee &e = ((const EltPortee *)*(*p)->elements)[i];
            if (e.hauteur >= 0)
                v.push_back({e.hauteur, CompteMarquesElement(p, i, kMarqueEpisemaHaut),
                             CompteMarquesElement(p, i, kMarqueEpisemaBas)});
        }
    }
    LibereDocumentNatif(doc);
    return v;
}

} // namespace

TEST_F(PaletteGregorienProgramme, GregorianPaletteTogglesPutTheirEpisemaOnTheNotesEntered)
{
    const std::string fichier = dossier_ + "/g.zel";
    ASSERT_TRUE(EcritPartitionGregorienne(fichier));
    ASSERT_NO_FATAL_FAILURE(LanceAvecPalette("g.zel", "Gregorien", kPaletteX, kPaletteY, kPaletteL, kPaletteH));
    // The standard staff's five lines, then the Gregorian staff's four.
    ASSERT_GE(lignes_.size(), 9u);
    const int y = (lignes_[6] + lignes_[7]) / 2;

    Clic(CentreItemX(2), kCentreItemY); // the eighth head
    Clic(CentreItemX(7), kCentreItemY); // the episema above
    Capture("PaletteGregorien-upper");
    Clic(300, y);
    Clic(CentreItemX(8), kCentreItemY); // and below
    Clic(420, y);
    Souris(800, 700);
    Capture("PaletteGregorien-entered");
    const std::string avant = LitFichier(fichier);
    RunXdotool({"key", "ctrl+s"});
    std::string apres = LitFichier(fichier);
    for (int essai = 0; essai < 100 && apres == avant; essai++, usleep(100000))
        apres = LitFichier(fichier);

    const std::vector<NoteSauvee> notes = NotesGregoriennes(fichier);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].haut, 1);
    EXPECT_EQ(notes[0].bas, 0);
    EXPECT_EQ(notes[1].haut, 1);
    EXPECT_EQ(notes[1].bas, 1);
    ASSERT_EQ(Quitte(), 0);
}

}  // namespace palette_gregorien_program_test
