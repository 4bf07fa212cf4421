// Entering notes as a person does, with the mouse and the keys of the
// shipped keyboard map, in the whole program on an empty one-staff score:
// the keys put their notes after the last note entered with the mouse,
// where the step caret shows; the octave keys move the keys' notes; a click
// a pixel off a line enters that line's note; Select All shows the
// selection. The saved score is read back once the program saved it.
#include "ArithmetiqueMesures.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreFiles.h"
#include "ChildProcess.h"
#include "LectureTestSupport.h"
#include "PageVueProgrammeTestSupport.h"
#include "PartitionSauveeTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace saisie_clavier_program_test {

namespace {

using namespace programme;

struct SaisieClavier : ProgrammeSurPartition {
    std::vector<int> lignes;
    // The notes the score starts with.
    std::vector<ElementTest> depart;
    void SetUp() override
    {
        ProgrammeSurPartition::SetUp();
        if (HasFatalFailure())
            return;
        SDoc *doc = AlloueDocument();
        ASSERT_NE(doc, nullptr);
        PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 8, 1);
        PorteeHdl portee = (*partition)->portees[0];
        AppliqueHauteurParDefautPortee(portee);
        (*portee)->indexInstrument = CreeInstrument(partition, 0, "piano", kSortieZels);
        AjouteNotes(portee, depart);
        ASSERT_TRUE(SauveDocumentNatifChemin(doc, fichier_.c_str(), kVersionFormatPlusRecente, false));
        LibereDocumentNatif(doc);
        ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes));
        // The quarter note of the note-values palette.
        int x = 0, y = 0;
        ASSERT_TRUE(PointNoirePalette(bin_, &x, &y));
        Clic(x, y);
        Ecarte();
    }
    void Ecarte() { Xdotool({"mousemove", "--window", std::to_string(fenetre_), "300", "60"}, 50); }
    // The bar lines of the staff: columns dark over all five lines, from
    // the first bar's end.
    std::vector<int> Barres()
    {
        const ScreenImage image = EcranFenetre(fenetre_);
        std::vector<int> barres;
        int debut = 0, premiere = 0;
        if (!PremiereMesure(image, lignes, &debut, &premiere))
            return barres;
        for (int c = premiere; c < image.width; c++) {
            bool colonne = true;
            for (int y = lignes[0]; y <= lignes[4] && colonne; y++)
                colonne = Sombre(image.At(c, y));
            if (colonne && (barres.empty() || c > barres.back() + 3))
                barres.push_back(c);
        }
        return barres;
    }
    // The notes saved: pitch and start of each, rests and blanks left out.
    std::vector<std::pair<int, uint32_t>> NotesSauvees()
    {
        Sauve(LitFichier(fichier_));
        std::vector<std::pair<int, uint32_t>> v;
        for (const EltPortee &e : ElementsSauves(fichier_))
            if (e.hauteur >= 0)
                v.push_back({e.hauteur, e.debut});
        return v;
    }
    static std::string Texte(const std::vector<std::pair<int, uint32_t>> &v)
    {
        std::string t;
        for (const auto &n : v)
            t += " " + std::to_string(n.first) + "@" + std::to_string(n.second);
        return t;
    }
};

const uint32_t kMesure = 4 * kTicksNoire;

// The score starts with a bar of four G4 quarters.
struct SaisieSurNotes : SaisieClavier {
    void SetUp() override
    {
        depart = std::vector<ElementTest>(4, ElementTest{67, kTicksNoire, 0});
        SaisieClavier::SetUp();
    }
};

} // namespace

// The issue's round: the selection tool's click in bar 1, three G4s from
// the keys, entry-tool clicks into bars 2 and 4, and the key once more: its
// G4 follows the note entered in bar 4, and the step caret shows there.
TEST_F(SaisieClavier, KeysEnterAfterTheLastNoteEnteredWithTheMouseWhereTheCaretShows)
{
    const std::vector<int> barres = Barres();
    ASSERT_GE(barres.size(), 4u);
    const int interligne = (lignes[4] - lignes[0]) / 4;
    BoutonPaletteEdite(4); // the selection tool
    Clic(XDansPremiereMesure(EcranFenetre(fenetre_), lignes), lignes[2]);
    Ecarte();
    for (int k = 0; k < 3; k++)
        Touche("g");
    BoutonPaletteEdite(1); // the entry tool
    Clic((barres[0] + barres[1]) / 2, lignes[4]);               // E4 in bar 2
    Clic((barres[2] + barres[3]) / 2, lignes[4] + interligne); // C4 in bar 4
    Ecarte();
    Touche("g");
    const ScreenImage image = EcranFenetre(fenetre_);
    Capture("SaisieClavier-caret");

    const std::vector<std::pair<int, uint32_t>> notes = NotesSauvees();
    ASSERT_EQ(notes.size(), 6u) << "pitch@start:" << Texte(notes);
    for (int k = 0; k < 3; k++)
        EXPECT_EQ(notes[k], std::make_pair(67, (uint32_t)(k * kTicksNoire))) << "pitch@start:" << Texte(notes);
    EXPECT_EQ(notes[3].first, 64);
    EXPECT_GE(notes[3].second, kMesure) << "pitch@start:" << Texte(notes);
    EXPECT_EQ(notes[4].first, 60);
    EXPECT_GE(notes[4].second, 2 * kMesure) << "pitch@start:" << Texte(notes);
    EXPECT_EQ(notes[5], std::make_pair(67, (uint32_t)(notes[4].second + kTicksNoire)))
        << "the key's note follows the last note entered with the mouse; pitch@start:" << Texte(notes);

    // The caret: the insertion point's coloured line after that note, and
    // across it, on the G4 line the last note took, the caret inverting 15
    // pixels of ink and paper.
    int ligneInsertion = -1;
    for (int x = barres[1]; x < image.width && ligneInsertion < 0; x++)
        if (EncreColoree(image.At(x, lignes[0] - interligne)) && EncreColoree(image.At(x, lignes[4] + interligne)))
            ligneInsertion = x;
    ASSERT_GE(ligneInsertion, 0) << "the insertion point shows after the notes of bar 4";
    int sombres = 0;
    for (int y = lignes[3] - 3; y <= lignes[3] + 3; y++)
        for (int x = ligneInsertion - 7; x <= ligneInsertion + 7; x++)
            sombres += Sombre(image.At(x, y)) ? 1 : 0;
    EXPECT_GE(sombres, 30) << "the caret shows on the G4 line at x " << ligneInsertion;
}

// With the caret on the staff, the octave keys move the keys' notes: "5"
// an octave up, "-" an octave down.
TEST_F(SaisieClavier, TheOctaveKeysMoveTheKeysNotes)
{
    const std::vector<int> barres = Barres();
    ASSERT_GE(barres.size(), 1u);
    BoutonPaletteEdite(4);
    Clic(XDansPremiereMesure(EcranFenetre(fenetre_), lignes), lignes[2]);
    Ecarte();
    for (const char *k : {"g", "5", "g", "minus", "minus", "g"})
        Touche(k);
    const std::vector<std::pair<int, uint32_t>> notes = NotesSauvees();
    const std::vector<std::pair<int, uint32_t>> attendues = {{67, 0}, {79, kTicksNoire}, {55, 2 * kTicksNoire}};
    EXPECT_EQ(notes, attendues) << "pitch@start:" << Texte(notes);
}

// Clicks with the entry tool a pixel above, on and below the G4 line enter
// G4; two pixels below it, nearer the F4 space, F4.
TEST_F(SaisieClavier, AClickEntersTheNearestLineOrSpace)
{
    const std::vector<int> barres = Barres();
    ASSERT_GE(barres.size(), 2u);
    const int interligne = (lignes[4] - lignes[0]) / 4;
    const int decalages[] = {-1, 0, 1, 2};
    for (int k = 0; k < 4; k++)
        Clic(barres[0] + (2 + 6 * k) * interligne / 2, lignes[3] + decalages[k]);
    Ecarte();
    const std::vector<std::pair<int, uint32_t>> notes = NotesSauvees();
    std::vector<int> hauteurs;
    for (const auto &n : notes)
        hauteurs.push_back(n.first);
    EXPECT_EQ(hauteurs, (std::vector<int>{67, 67, 67, 65})) << "pitch@start:" << Texte(notes);
}

// Ctrl+A shows the selection's colour over the staff, from its first bar,
// in the scrolling view and in the page view.
TEST_F(SaisieClavier, SelectAllShowsTheSelection)
{
    const std::vector<int> barres = Barres();
    ASSERT_GE(barres.size(), 2u);
    const ScreenImage avant = EcranFenetre(fenetre_);
    Touche("ctrl+a");
    AttendChangement(fenetre_, avant, 1000, 5);
    const ScreenImage image = EcranFenetre(fenetre_);
    Capture("SaisieClavier-select-all");
    int colorees = 0, total = 0;
    const int interligne = (lignes[4] - lignes[0]) / 4;
    for (int x = barres[0] - 20; x < barres[1] + 20; x += 2)
        for (int k = 0; k < 4; k++, total++)
            colorees += EncreColoree(image.At(x, lignes[k] + interligne / 2)) ? 1 : 0;
    EXPECT_GE(colorees, total * 3 / 4) << "the staff shows the selection colour";

    // In the page view too, where the selection is drawn staff by staff.
    ChoisitMenuVues(image, [&](int x, int y) { Clic(x, y); });
    int pixels = 0;
    for (int essai = 0; essai < 50 && pixels < 5000; essai++, usleep(200000)) {
        const ScreenImage page = EcranFenetre(fenetre_);
        pixels = 0;
        for (int y = 0; y < page.height; y += 2)
            for (int x = 0; x < page.width; x += 2)
                pixels += EncreColoree(page.At(x, y)) ? 1 : 0;
    }
    Capture("SaisieClavier-select-all-page");
    EXPECT_GE(pixels, 5000) << "the page view shows the selection colour";
}

// A click with the entry tool on a note already there, at its pitch and
// with its value, changes nothing: the score is not marked modified, so
// Ctrl+Q quits without asking to save, and the file keeps its bytes.
TEST_F(SaisieSurNotes, AClickOnANoteAsItIsChangesNothing)
{
    const std::string octets = LitFichier(fichier_);
    const ScreenImage image = EcranFenetre(fenetre_);
    int debut = 0, barre = 0;
    ASSERT_TRUE(PremiereMesure(image, lignes, &debut, &barre));
    // The first G4's head: dark columns above and below its line.
    int tete = -1;
    for (int x = debut + 30; x < barre && tete < 0; x++)
        if (Sombre(image.At(x, lignes[3] - 2)) && Sombre(image.At(x, lignes[3] + 2)) &&
            Sombre(image.At(x + 2, lignes[3] - 2)) && Sombre(image.At(x + 2, lignes[3] + 2)))
            tete = x;
    ASSERT_GE(tete, 0) << "the first note's head";
    Clic(tete + 3, lignes[3]);
    Ecarte();
    Capture("SaisieSurNotes-clicked");
    RunXdotool({"key", "ctrl+q"});
    EXPECT_EQ(p_.Wait(15000), 0) << "the program quits without a question\n" << p_.Stderr();
    EXPECT_EQ(LitFichier(fichier_), octets);
}

// The element editor from the keys: Alt+E opens it on the note the caret
// follows, here the note just entered with the mouse; Escape closes it.
TEST_F(SaisieClavier, AltEOpensTheElementEditorOnTheNoteAtTheCaret)
{
    const std::vector<int> barres = Barres();
    ASSERT_GE(barres.size(), 1u);
    Clic(XDansPremiereMesure(EcranFenetre(fenetre_), lignes), lignes[3]);
    Ecarte();
    ASSERT_FALSE(TrouveQuestion(EcranFenetre(fenetre_), nullptr));
    RunXdotool({"key", "alt+e"});
    bool editeur = false;
    for (int essai = 0; essai < 50 && !editeur; essai++, usleep(200000))
        editeur = TrouveQuestion(EcranFenetre(fenetre_), nullptr);
    Capture("SaisieClavier-element-editor");
    EXPECT_TRUE(editeur) << "the element editor shows";
    Touche("Escape");
    bool ferme = false;
    for (int essai = 0; essai < 25 && !ferme; essai++, usleep(200000))
        ferme = !TrouveQuestion(EcranFenetre(fenetre_), nullptr);
    EXPECT_TRUE(ferme) << "Escape closes the editor";
}

}  // namespace saisie_clavier_program_test
