// The accidentals and rests palettes in the whole program, driven with
// xdotool only: a sharp chosen in the accidentals palette and a click on
// the staff give a note spelled sharp in the saved file; an eighth rest
// chosen in the rests palette gives a rest of that value.
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "PartitionVideTestSupport.h"
#include "Portees.h"
#include "PalettesProgrammeTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace palette_alteration_program_test {

namespace {

using namespace programme;

// Where the test opens each palette (its content's top-left corner); its
// buttons are 28 x 38 from 10 pixels right of the drag bar.
const int kPaletteX = 700, kPaletteY = 300;
int CentreItemX(int colonne) { return kPaletteX + 10 + colonne * 28 + 14; }
int CentreItemY(int rangee) { return kPaletteY + rangee * 38 + 19; }
// The quarter note of the note-values palette, open at its shipped place.
const int kNoireX = 308 + 10 + 4 * 28 + 14, kNoireY = 21 + 19;

class PaletteAlterationProgramme : public PaletteProgramme {
protected:
    // Clicks on the staff's middle line, saves and waits for the file.
    void EntreEtSauve(const std::string &fichier)
    {
        Clic(300, lignes_[2]);
        Souris(800, 700);
        const std::string avant = LitFichier(fichier);
        RunXdotool({"key", "ctrl+s"});
        std::string apres = LitFichier(fichier);
        for (int essai = 0; essai < 100 && apres == avant; essai++, usleep(100000))
            apres = LitFichier(fichier);
    }
};

// The first staff's elements of a saved score.
std::vector<EltPortee> Elements(const std::string &chemin)
{
    std::vector<EltPortee> v;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return v;
    PorteeHdl p = (*doc->partitionCourante)->portees[0];
    for (int32_t i = 0; i < (*p)->nbElements; i++)
        v.push_back(((const EltPortee *)*(*p)->elements)[i]);
    LibereDocumentNatif(doc);
    return v;
}

} // namespace

TEST_F(PaletteAlterationProgramme, ASharpChosenInThePaletteSpellsTheEnteredNote)
{
    const std::string fichier = dossier_ + "/a.zel";
    ASSERT_TRUE(EcritPartitionUnePortee(fichier));
    ASSERT_NO_FATAL_FAILURE(LanceAvecPalette("a.zel", "Alteration", kPaletteX, kPaletteY, 178, 38));
    const std::string disposition = disposition_;
    Clic(kNoireX, kNoireY);
    Clic(CentreItemX(0), CentreItemY(0)); // item 2, the sharp
    Capture("PaletteAlteration-sharp");
    EntreEtSauve(fichier);
    Capture("PaletteAlteration-entered");

    std::vector<EltPortee> notes;
    for (const EltPortee &e : Elements(fichier))
        if (e.hauteur >= 0)
            notes.push_back(e);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].orthographe & 7, 1) << "spelled sharp";
    EXPECT_EQ(notes[0].hauteur % 12, 0) << "the middle line's B raised to C";

    ASSERT_EQ(Quitte(), 0);
    EXPECT_EQ(CleBloc(LitFichier(disposition), "Alteration", "Alteration"), 1) << LitFichier(disposition);
}

TEST_F(PaletteAlterationProgramme, AnEighthRestChosenInThePaletteIsEnteredAsARest)
{
    const std::string fichier = dossier_ + "/a.zel";
    ASSERT_TRUE(EcritPartitionUnePortee(fichier));
    ASSERT_NO_FATAL_FAILURE(LanceAvecPalette("a.zel", "Silence", kPaletteX, kPaletteY, 234, 76));
    Clic(CentreItemX(4), CentreItemY(0)); // item 6, the eighth rest
    Capture("PaletteSilence-eighth");
    EntreEtSauve(fichier);
    Capture("PaletteSilence-entered");

    int silences = 0, notes = 0;
    for (const EltPortee &e : Elements(fichier)) {
        if (e.hauteur >= 0)
            notes++;
        else if (e.hauteur == kHauteurSilence && e.duree == 20160)
            silences++;
    }
    EXPECT_EQ(notes, 0);
    EXPECT_EQ(silences, 1);
    ASSERT_EQ(Quitte(), 0);
}

}  // namespace palette_alteration_program_test
