// The marks palette in the whole program, driven with xdotool only: a mark
// chosen in the "Mark2" palette and a click on the staff give a note that
// carries that mark, drawn in the score, in the saved file and after the
// file is opened again.
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "PartitionVideTestSupport.h"
#include "Portees.h"
#include "SMARQUES.h"
#include "PalettesProgrammeTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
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
    std::vector<uint8_t> faces;
    std::vector<std::string> textes;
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
        NoteLue n{e.hauteur, {}, {}, {}};
        if (const AttributsElement *a = GetAttributsElementIndex(p, i))
            for (int16_t k = 0; k < GetNbMarquesAttributs(a); k++)
            {
                MarqueElement m = ((const MarqueElement *)*a->marques)[k];
                n.marques.push_back(m.genre);
                n.faces.push_back(FaceMarque(&m));
                n.textes.push_back(std::string((const char *)m.donnees, strnlen((const char *)m.donnees, sizeof m.donnees)));
            }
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

// The styled text of "Mark3" (its item 4) edited from the palette by a
// double click: the text typed in the style dialog goes with the next note,
// and once made bold the next note's text is drawn bolder and saved bold.
TEST_F(PaletteMarquesProgramme, AStyleEditedFromThePaletteIsDrawnAndSaved)
{
    const std::string fichier = dossier_ + "/s.zel";
    ASSERT_TRUE(EcritPartitionUnePortee(fichier));
    ASSERT_NO_FATAL_FAILURE(LanceAvecPalette("s.zel", "Mark3", kPaletteX, kPaletteY, kPaletteL, kPaletteH + 28));
    Clic(kNoireX, kNoireY);
    const int haut = lignes_[0], bas = lignes_[4], interligne = (bas - haut) / 4;
    // The style dialog waited for as it shows; the keys typed into it, and
    // the program's answer to them.
    auto editeStyle = [&](std::vector<std::string> touches) {
        const ScreenImage avant = EcranFenetre(fenetre_);
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(CentreItemX(4)),
                    std::to_string(CentreItemY(4)), "click", "--repeat", "2", "--delay", "80", "1"});
        AttendChangement(fenetre_, avant);
        Capture("PaletteMarques-style-dialog");
        touches.insert(touches.begin(), {"key", "--delay", "100"});
        Xdotool(touches);
    };
    auto entreNote = [&](int x, const std::string &nom) {
        Clic(x, lignes_[2]);
        SourisRepos(800, 700);
        Capture(nom);
    };

    editeStyle({"shift+w", "shift+w", "KP_Enter"});
    entreNote(250, "PaletteMarques-style-plain");
    editeStyle({"ctrl+a", "ctrl+b", "KP_Enter"});
    entreNote(450, "PaletteMarques-style-bold");

    // The two notes' stems, found under the staff where only they reach;
    // each text stands right of its stem, from two spaces above the staff
    // to its second line.
    const ScreenImage fin = EcranFenetre(fenetre_);
    std::vector<int> tiges;
    const int ySonde = bas + interligne;
    // A stem: a thin dark column all along the space under the staff.
    auto tige = [&](int x) {
        for (int y = bas + 2; y <= ySonde; y++)
            if (!Dark(fin.At(x, y)) || Dark(fin.At(x - 3, y)) || Dark(fin.At(x + 3, y)))
                return false;
        return true;
    };
    for (int x = 60; x + 3 < fin.width && ySonde < fin.height; x++)
        if (tige(x) && (tiges.empty() || x > tiges.back() + 3))
            tiges.push_back(x);
    std::string vues;
    for (int x : tiges)
        vues += std::to_string(x) + " ";
    // The clef, at the left, may show such a column too.
    ASSERT_GE(tiges.size(), 2u) << "two notes, stems down, seen at " << vues;
    tiges.erase(tiges.begin(), tiges.end() - 2);
    auto encreTexte = [&](int tige) {
        int n = 0;
        for (int y = haut - 2 * interligne; y < haut + interligne; y++)
            for (int x = tige + 2; x < tige + 2 + 4 * interligne && x < fin.width; x++)
                n += Dark(fin.At(x, y));
        return n;
    };
    const int maigre = encreTexte(tiges[0]), gras = encreTexte(tiges[1]);

    const std::string ancien = LitFichier(fichier);
    RunXdotool({"key", "ctrl+s"});
    std::string sauve = LitFichier(fichier);
    for (int essai = 0; essai < 100 && sauve == ancien; essai++, usleep(100000))
        sauve = LitFichier(fichier);
    ASSERT_EQ(Quitte(), 0);

    const std::vector<NoteLue> notes = Notes(fichier);
    ASSERT_EQ(notes.size(), 2u);
    for (const NoteLue &n : notes) {
        ASSERT_EQ(n.marques, std::vector<uint16_t>{99});
        EXPECT_EQ(n.textes[0], "WW");
    }
    EXPECT_EQ(notes[0].faces[0] & 1, 0) << "the first text is plain";
    EXPECT_EQ(notes[1].faces[0] & 1, 1) << "the second text is bold";
    EXPECT_GT(maigre, 0) << "the text is drawn";
    EXPECT_GT(gras, maigre + maigre / 10) << "the bold text takes more ink";
}

}  // namespace palette_marques_program_test
