// A dynamic in the whole program, driven with xdotool only: the dynamics
// palette taken from the Windows menu, "f" chosen in it and a click under
// the staff's first bar draw the mark under the staff; the saved score,
// opened again, holds the mark, and played through the MIDI output driver
// its notes go out louder than they were written.
#include "ArithmetiqueMesures.h"
#include "BREDYNAMICS.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreNuances.h"
#include "BreSortieMidi.h"
#include "ConfigAvanceeMidi.h"
#include "LectureTestSupport.h"
#include "MenuPanneauTestSupport.h"
#include "PalettesProgrammeTestSupport.h"
#include "Portees.h"
#include "SINSTRUM.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace dynamiques_program_test {

namespace {

using namespace programme;

// The Windows menu is the seventh title of the bar; Dynamics is its 22nd
// text line (Dock, Panes, ... the palettes, Dynamics after Tablature).
const size_t kTitreFenetres = 6;
const int kLigneDynamiques = 21;
// The dynamics palette at its place in the shipped layout; item 9 ("f") is
// the eighth button of its first row, 28 wide from 10 pixels in.
const int kPaletteX = 464, kPaletteY = 181, kPaletteL = 262, kPaletteH = 76;
const int kForteX = kPaletteX + 10 + 7 * 28 + 14, kForteY = kPaletteY + 19;

// Pixels of the palette's place that changed between two screens.
int PixelsChanges(const ScreenImage &a, const ScreenImage &b)
{
    int n = 0;
    for (int v = kPaletteY + 2; v < kPaletteY + kPaletteH - 2 && v < a.height && v < b.height; v++)
        for (int u = kPaletteX + 2; u < kPaletteX + kPaletteL - 2 && u < a.width && u < b.width; u++)
            n += memcmp(a.At(u, v), b.At(u, v), 3) != 0;
    return n;
}

// Inked pixels in a box under the staff's bottom line (dynamics are drawn
// in their own colour, a grey by default).
int EncreSousPortee(const ScreenImage &image, const std::vector<int> &lignes, int x0, int x1)
{
    int n = 0;
    for (int y = lignes[4] + 4; y < lignes[4] + 40 && y < image.height; y++)
        for (int x = x0; x < x1 && x < image.width; x++) {
            const uint8_t *c = image.At(x, y);
            n += c[0] + c[1] + c[2] < 3 * 200;
        }
    return n;
}

// Black pixels in that box: the mark's glyphs (a grey mark has none).
int NoirSousPortee(const ScreenImage &image, const std::vector<int> &lignes, int x0, int x1)
{
    int n = 0;
    for (int y = lignes[4] + 4; y < lignes[4] + 40 && y < image.height; y++)
        for (int x = x0; x < x1 && x < image.width; x++)
            n += Dark(image.At(x, y));
    return n;
}

// The mark of the score saved at `chemin`: the first dynamics object of its
// first staff; false when the file does not open or holds none.
bool MarqueSauvee(const std::string &chemin, DynamiquePortee *marque)
{
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return false;
    const DynamiquePortee *d = GetDynamiquePortee((*doc->partitionCourante)->portees[0], 0);
    if (d)
        *marque = *d;
    LibereDocumentNatif(doc);
    return d != nullptr;
}

std::vector<std::vector<uint8_t>> *gOctets;
void Journalise(void *, int32_t, int32_t n, const uint8_t *o) { gOctets->push_back(std::vector<uint8_t>(o, o + n)); }
Boolean OuvrePort(int32_t) { return true; }

// The note-on velocities a saved score's first staff sends through the MIDI
// output driver, played offline; empty when the file does not open.
std::vector<int> VelocitesJouees(const std::string &chemin, int32_t *nuances, DynamiquePortee *premiere)
{
    std::vector<int> velocites;
    DriverJournal journal;
    FixeDriverSubstitution(nullptr);
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return velocites;
    PartitionHdl partition = doc->partitionCourante;
    PorteeHdl portee = (*partition)->portees[0];
    *nuances = (*portee)->nbNuances;
    if (const DynamiquePortee *d = GetDynamiquePortee(portee, 0))
        *premiere = *d;
    Instrument &ins = (*partition)->instruments[(*portee)->indexInstrument];
    ins.sortie = kSortieMidi;
    ins.port = 0;
    ins.canalMidi = 0;
    ins.echelleVelocite = 127;
    InitConfigAvanceeMidi();
    RecalculeCourbesNuances(partition);
    std::vector<std::vector<uint8_t>> octets;
    gOctets = &octets;
    if (DemarreRenduHorsLigne(partition)) {
        FixeSortieOctetsMidi(Journalise, OuvrePort, nullptr);
        AvanceBlocsHorsLigne(500);
        StopLecture(true, false);
    }
    FixeSortieOctetsMidi(nullptr, nullptr, nullptr);
    gOctets = nullptr;
    LibereDocumentNatif(doc);
    for (const std::vector<uint8_t> &m : octets)
        if (m.size() == 3 && (m[0] & 0xF0) == 0x90 && m[2] > 0)
            velocites.push_back(m[2]);
    return velocites;
}

class DynamiquesProgramme : public PaletteProgramme {
protected:
    // One staff of four quarter notes at velocity 64, then a bar of rest.
    bool EcritPartition(const std::string &chemin)
    {
        DocumentLecture d(2, 1, 120);
        (*d.Portee(0))->indexInstrument = CreeInstrument(d.partition, 0, "piano", kSortieZels);
        AjouteNotes(d.Portee(0), {{60, kTicksNoire, 0}, {64, kTicksNoire, 0}, {67, kTicksNoire, 0}, {72, kTicksNoire, 0}});
        for (int32_t i = 0; i < 4; i++)
            ((EltPortee *)*(*d.Portee(0))->elements)[i].velocite = 64;
        return SauveDocumentNatifChemin(d.doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    }
    // The dynamics palette from the Windows menu, "f" chosen in it and a
    // click under the staff two fifths into the first bar: the click's x,
    // and the ink under the staff before the click.
    void PoseForte(int *x, int *encreAvant)
    {
        const ScreenImage depart = EcranFenetre(fenetre_);
        ASSERT_TRUE(ChoisitLigneMenu(fenetre_, kTitreFenetres, kLigneDynamiques, [this](int x, int y) { Clic(x, y); },
                                     "Dynamiques-menu"))
            << "the Windows menu did not open";
        int palette = 0;
        for (int essai = 0; essai < 50 && palette < kPaletteL * kPaletteH / 4; essai++, usleep(200000))
            palette = PixelsChanges(depart, EcranFenetre(fenetre_));
        ASSERT_GE(palette, kPaletteL * kPaletteH / 4) << "no dynamics palette at its place";
        Capture("Dynamiques-palette");
        Clic(kForteX, kForteY);
        const ScreenImage vide = EcranFenetre(fenetre_);
        *x = XDansPremiereMesure(vide, lignes_);
        ASSERT_GT(*x, 0);
        *encreAvant = EncreSousPortee(vide, lignes_, *x - 20, *x + 40);
        Clic(*x, lignes_[4] + 20);
        // The mouse away, so that its feedback mark does not count.
        Souris(800, 700);
        int encre = *encreAvant;
        for (int essai = 0; essai < 100 && encre < *encreAvant + 20; essai++, usleep(200000))
            encre = EncreSousPortee(EcranFenetre(fenetre_), lignes_, *x - 20, *x + 40);
        Capture("Dynamiques-forte");
        ASSERT_GE(encre, *encreAvant + 20) << "no mark drawn under the staff";
    }
    // Saves with Ctrl+S and waits for the file to change.
    void Sauve(const std::string &fichier)
    {
        const std::string avant = LitFichier(fichier);
        RunXdotool({"key", "ctrl+s"});
        for (int essai = 0; essai < 100 && LitFichier(fichier) == avant; essai++)
            usleep(100000);
    }
};

} // namespace

TEST_F(DynamiquesProgramme, AForteClickedUnderTheStaffIsDrawnSavedAndPlayedLouder)
{
    const std::string fichier = dossier_ + "/a.zel";
    ASSERT_TRUE(EcritPartition(fichier));
    int32_t nuances = -1;
    DynamiquePortee mark;
    memset(&mark, 0, sizeof mark);
    const std::vector<int> avant = VelocitesJouees(fichier, &nuances, &mark);
    ASSERT_EQ(avant, (std::vector<int>{64, 64, 64, 64}));
    ASSERT_EQ(nuances, 0);

    ASSERT_NO_FATAL_FAILURE(Lance("a.zel"));
    int x = 0, encreAvant = 0;
    ASSERT_NO_FATAL_FAILURE(PoseForte(&x, &encreAvant));

    Sauve(fichier);
    ASSERT_EQ(Quitte(), 0);

    // Opened again, the program draws the mark under the staff.
    ASSERT_NO_FATAL_FAILURE(Lance("a.zel"));
    int rouvert = 0;
    for (int essai = 0; essai < 50 && rouvert < encreAvant + 20; essai++, usleep(200000))
        rouvert = EncreSousPortee(EcranFenetre(fenetre_), lignes_, x - 20, x + 40);
    Capture("Dynamiques-rouvert");
    EXPECT_GE(rouvert, encreAvant + 20) << "no mark drawn under the staff in the score opened again";
    ASSERT_EQ(Quitte(), 0);

    const std::vector<int> apres = VelocitesJouees(fichier, &nuances, &mark);
    ASSERT_EQ(nuances, 1) << "the saved score holds no dynamic";
    EXPECT_EQ(mark.genre, 8);
    EXPECT_EQ(mark.niveau, 120);
    EXPECT_LT(mark.debut, kTicksRonde) << "the mark lies in the first bar";
    EXPECT_GT(mark.haut, 0) << "the mark lies below the staff's top";
    // The notes from the mark on play at its 120 percent, those before it as
    // written.
    ASSERT_EQ(apres.size(), 4u);
    for (size_t i = 0; i < apres.size(); i++)
        EXPECT_EQ(apres[i], (int32_t)i * kTicksNoire >= mark.debut ? 76 : 64) << "note " << i;
    EXPECT_EQ(apres.back(), 76);
}

// The "f" double-clicked opens its editor; the mark button's list makes it
// "ff", which shows under the staff in black and is saved as kind 9; Undo
// puts the "f" back on screen and in the file.
TEST_F(DynamiquesProgramme, AForteDoubleClickedIsEditedInItsDialogSavedAndUndone)
{
    const std::string fichier = dossier_ + "/a.zel";
    ASSERT_TRUE(EcritPartition(fichier));
    ASSERT_NO_FATAL_FAILURE(Lance("a.zel"));
    int x = 0, encreAvant = 0;
    ASSERT_NO_FATAL_FAILURE(PoseForte(&x, &encreAvant));
    const std::vector<int> portee = lignes_;
    const int noirForte = NoirSousPortee(EcranFenetre(fenetre_), portee, x - 30, x + 60);
    EXPECT_GE(noirForte, 15) << "a new mark is drawn in black";

    // The double click on the mark opens the dialog.
    const std::string w = std::to_string(fenetre_);
    RunXdotool({"mousemove", "--window", w, std::to_string(x), std::to_string(portee[4] + 20), "click", "--repeat",
                "2", "--delay", "80", "1"});
    BoiteQuestion boite;
    bool ouvert = false;
    for (int essai = 0; essai < 100 && !ouvert; essai++, usleep(200000))
        ouvert = TrouveQuestion(EcranFenetre(fenetre_), &boite);
    Capture("Dynamiques-dialogue");
    ASSERT_TRUE(ouvert) << "no dialog after the double click";

    // A click on the mark button opens its list with "f" under the mouse;
    // the next row down is "ff".
    const int bx = boite.gauche + 55, by = boite.haut + 22;
    int haut = -1, bas = -1;
    // A click the dialog took before it was ready to track is given again.
    for (int essai = 0; essai < 75 && bas < 0; essai++, usleep(200000)) {
        if (essai % 25 == 0)
            Clic(bx, by);
        const ScreenImage image = EcranFenetre(fenetre_);
        // The highlighted row under the mouse: the rows around it showing
        // the highlight somewhere near the mouse (its text and check mark
        // cut it in any one column).
        auto eclaire = [&](int v) {
            for (int h = bx - 30; h <= bx + 30; h++)
                if (h >= 0 && h < image.width && SurligneMenu(image.At(h, v)))
                    return true;
            return false;
        };
        if (!image.width || !eclaire(by))
            continue;
        haut = bas = by;
        while (haut > 0 && eclaire(haut - 1))
            haut--;
        while (bas + 1 < image.height && eclaire(bas + 1))
            bas++;
    }
    Capture("Dynamiques-liste");
    ASSERT_GT(bas, haut) << "the mark list did not open";
    // The row below the highlighted one is "ff": a click in its middle
    // takes it, as the keyboard does.
    Clic(bx, bas + 1 + (bas - haut + 1) / 2);
    Capture("Dynamiques-ff-choisi");
    Clic(boite.gauche + 410, boite.haut + 22); // OK
    bool ferme = false;
    for (int essai = 0; essai < 100 && !ferme; essai++, usleep(200000))
        ferme = !TrouveQuestion(EcranFenetre(fenetre_), nullptr);
    ASSERT_TRUE(ferme) << "the dialog stayed open";

    // "ff" shows: more black under the staff than the "f" had.
    Souris(800, 700);
    int noir = 0;
    for (int essai = 0; essai < 50 && noir < noirForte + 10; essai++, usleep(200000))
        noir = NoirSousPortee(EcranFenetre(fenetre_), portee, x - 30, x + 60);
    Capture("Dynamiques-ff");
    EXPECT_GE(noir, noirForte + 10) << "the edited mark does not show";
    Sauve(fichier);
    DynamiquePortee marque;
    memset(&marque, 0, sizeof marque);
    ASSERT_TRUE(MarqueSauvee(fichier, &marque));
    EXPECT_EQ(marque.genre, 9) << "saved as \"ff\"";
    EXPECT_EQ(marque.niveau, 120) << "with the level the slider showed";

    // Undo: the "f" again, on screen and in the file.
    RunXdotool({"key", "ctrl+z"});
    int retour = noir;
    for (int essai = 0; essai < 50 && retour > noirForte + 5; essai++, usleep(200000))
        retour = NoirSousPortee(EcranFenetre(fenetre_), portee, x - 30, x + 60);
    Capture("Dynamiques-annule");
    EXPECT_LE(retour, noirForte + 5) << "Undo left the edited mark";
    Sauve(fichier);
    ASSERT_TRUE(MarqueSauvee(fichier, &marque));
    EXPECT_EQ(marque.genre, 8) << "saved as \"f\" after Undo";
    ASSERT_EQ(Quitte(), 0);

    // Opened again, the mark is still black.
    ASSERT_NO_FATAL_FAILURE(Lance("a.zel"));
    int rouvert = 0;
    for (int essai = 0; essai < 50 && rouvert < noirForte / 2; essai++, usleep(200000))
        rouvert = NoirSousPortee(EcranFenetre(fenetre_), lignes_, x - 30, x + 60);
    Capture("Dynamiques-noir-rouvert");
    EXPECT_GE(rouvert, noirForte / 2) << "the reopened mark lost its colour";
    ASSERT_EQ(Quitte(), 0);
}

}  // namespace dynamiques_program_test
