// Accompaniments in the whole program: a score whose accompaniment
// definition reads a melody staff, and one whose definition reads the
// chord grid (one chord fixed by the user: F in bar 4, over rests), are
// opened and saved with File > Save in Another Format > MIDI File...,
// driven with xdotool only; python3-mido reads the file back. Following
// the melody, the accompaniment's channel sounds the chords its notes make
// (E minor under E and G, D minor seventh under D, F, A and C); following
// the grid, the grid fills its other cells from the notes (A minor under
// A, C and E, D minor seventh), nothing over a bar of rests, and the fixed
// F came through the file and plays. The accompaniment's staff has a
// place of its own under the melody.
#include "Accompagnement.h"
#include "BREGRILL.h"
#include "BREPOBJ.h"
#include "BreBandes.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "ChildProcess.h"
#include "DefinitionsAccordeon.h"
#include "LectureTestSupport.h"
#include "MenuPanneauTestSupport.h"
#include "MetriquesPortee.h"
#include "MidoTestSupport.h"
#include "Portees.h"
#include "ProgrammeTestSupport.h"
#include "SINSTRUM.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace accompagnement_program_test {

namespace {

using namespace programme;

enum { kNoire = 40320, kBlanche = 2 * kNoire, kRonde = 4 * kNoire };

// File is the second title of the menu bar; Save in Another Format its
// ninth text line, MIDI File... the fifth of its submenu.
const size_t kTitreFichier = 1;
const size_t kLigneAutreFormat = 8;
const size_t kLigneMidi = 4;

// One piano staff in C major, 4/4: bar 1 a whole rest, bar 2 E4 and G4
// (with `grille`: A3, C4 and E4), bar 3 D4, F4, A4 and C5, bar 4 a whole
// rest. One accompaniment definition, block chords of four notes on an
// instrument of its own, reads staff 1 (with `grille`: the chord symbols,
// the grid's bar 4 holding a fixed F) over bars 1 to 4; the score's switch
// makes its staff when the score is opened.
bool EcritPartition(const std::string &chemin, bool grille)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    bool ok = NouvellePartition(doc) != nullptr;
    PartitionHdl partition = ok ? doc->partitionCourante : nullptr;
    PorteeHdl portee = ok ? CreePortee(partition, 0, 1, 1) : nullptr;
    ok = portee != nullptr;
    if (ok) {
        AppliqueHauteurParDefautPortee(portee);
        (*portee)->indexInstrument = CreeInstrument(partition, 0, "piano", kSortieZels);
        if (grille)
            AjouteNotes(portee, {{-1, kRonde, 0}, {57, kBlanche, 0}, {60, kNoire, 0}, {64, kNoire, 0}});
        else
            AjouteNotes(portee, {{-1, kRonde, 0}, {64, kBlanche, 0}, {67, kBlanche, 0}});
        AjouteNotes(portee, {{62, kNoire, 0}, {65, kNoire, 0}, {69, kNoire, 0}, {72, kNoire, 0}, {-1, kRonde, 0}});
        const int16_t instrument = CreeInstrument(partition, 24, "guitare", kSortieZels);
        const int16_t d = AjouteMotifAccompagnement(partition);
        ok = d >= 0 && instrument >= 0;
        if (ok) {
            DefinitionAccordeon *def = GetDefinition(partition, d);
            snprintf(def->nom, sizeof def->nom, "Acc");
            SetSourceDefinition(def, grille ? kSourceSymbolesAccords : 0);
            SetInstrumentDefinition(def, instrument);
            def->reglage.s1 = 1; // four notes
            def->reglage.s2 = 4; // no octave shift
            if (!(*partition)->rythmeAccordeon)
                (*partition)->rythmeAccordeon = NouvelleBande(kBandeAccordeon);
            ok = AjoutePlageBande((*partition)->rythmeAccordeon, -1, 0, 0, 3, d) >= 0;
            (*partition)->reglages24c[1] = 1;
        }
        if (grille) {
            ok = ok && SetNbMesuresGrille(partition, 4);
            if (ok) {
                DefAccord *fa = &GetMesureGrille(partition, 3)->cellules[0];
                snprintf(fa->nom, sizeof fa->nom, "F");
                fa->Majeure = 3;
                fa->Exotique = 1;
            }
        }
    }
    ok = ok && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

using mido_test::NoteJouee;
using mido_test::DecritNotes;

// The pitch classes a channel sounds from one beat to another.
std::set<int> Classes(const std::vector<NoteJouee> &v, int canal, double debut, double fin)
{
    std::set<int> c;
    for (const NoteJouee &n : v)
        if (n.canal == canal && n.temps >= debut - 1.0 / 64 && n.temps < fin - 1.0 / 64)
            c.insert(n.hauteur % 12);
    return c;
}

class AccompagnementProgramme : public ProgrammeSurPartition {
protected:
    void Souris(int x, int y)
    {
        programme::XdotoolPuisRepos(
            p_, x_, {"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y)}, 300,
            20000);
    }
    void Clic(int x, int y)
    {
        Souris(x, y);
        programme::XdotoolPuisRepos(p_, x_, {"click", "1"}, 300, 20000);
    }
    // Opens the score (`grille`: the one that follows the grid) and saves it
    // as MIDI; its notes, and the channels of the melody and of the
    // accompaniment.
    void ExporteMidi(bool grille, const std::string &nom)
    {
        ASSERT_TRUE(EcritPartition(fichier_, grille));

        SansDocumentAuDemarrage();
        // The melody and the accompaniment's staff: ten lines; following the
        // grid, the chord grid band's frame above them: two more.
        std::vector<int> lignes;
        LanceSurFichier(grille ? 12 : 10, &lignes);
        if (grille && lignes.size() >= 12)
            lignes.erase(lignes.begin(), lignes.begin() + 2);
        CaptureFenetre(fenetre_, nom + "-1-opened");
        ASSERT_GE(lignes.size(), 10u) << "the accompaniment's staff shows under the melody";
        // Its own place under the melody, not drawn over it: more than two
        // staff spaces between the melody's bottom line and its top line.
        const int interligne = (lignes[4] - lignes[0]) / 4;
        EXPECT_GT(lignes[5] - lignes[4], 2 * interligne) << "the accompaniment's staff overlaps the melody";
        ASSERT_TRUE(AttendCalme(fenetre_));

        // File > Save in Another Format > MIDI File...
        std::string pourquoi;
        ASSERT_TRUE(ChoisitSousMenu(
            fenetre_, kTitreFichier, kLigneAutreFormat, kLigneMidi, [this](int x, int y) { Souris(x, y); },
            [this](int x, int y) { Clic(x, y); }, &pourquoi))
            << pourquoi;

        // The file selector: a name of our own, Return.
        programme::ReponseProgramme(p_, x_);
        Touche("ctrl+a");
        programme::XdotoolPuisRepos(p_, x_, {"type", "--delay", "60", "accords.mid"}, 300, 20000);
        Touche("Return");
        const std::string sortie = dossier_ + "/accords.mid";
        struct stat etat;
        for (int essai = 0; essai < 150 && stat(sortie.c_str(), &etat) != 0; essai++)
            usleep(200000);
        CaptureFenetre(fenetre_, nom + "-2-saved");
        ASSERT_EQ(stat(sortie.c_str(), &etat), 0) << RunProgram({"find", home_, "-name", "*.mid"});

        notes = mido_test::NotesJouees(sortie);
        // The melody's channel plays one note at beat 4; the accompaniment's a
        // block chord there.
        std::map<int, int> auTemps4;
        for (const NoteJouee &n : notes)
            if (n.temps > 4 - 1.0 / 64 && n.temps < 4 + 1.0 / 64)
                auTemps4[n.canal]++;
        ASSERT_EQ(auTemps4.size(), 2u) << DecritNotes(notes);
        for (const auto &c : auTemps4)
            (c.second > 1 ? accompagnement : melodie) = c.first;
        ASSERT_GE(accompagnement, 0) << DecritNotes(notes);
        ASSERT_GE(melodie, 0) << DecritNotes(notes);
    }
    std::vector<NoteJouee> notes;
    int accompagnement = -1, melodie = -1;
};

} // namespace

TEST_F(AccompagnementProgramme, MidiExportPlaysTheChordsTheMelodyMakes)
{
    if (mido_test::PythonMido().empty())
        GTEST_SKIP() << "python3-mido is not installed";
    ASSERT_NO_FATAL_FAILURE(ExporteMidi(false, "AccompagnementProgramme"));
    EXPECT_EQ(Classes(notes, melodie, 4, 8), (std::set<int>{4, 7})) << DecritNotes(notes);
    EXPECT_EQ(Classes(notes, accompagnement, 0, 4), std::set<int>()) << "a bar of rests has no chord";
    EXPECT_EQ(Classes(notes, accompagnement, 4, 8), (std::set<int>{4, 7, 11})) << "E minor: " << DecritNotes(notes);
    EXPECT_EQ(Classes(notes, accompagnement, 8, 12), (std::set<int>{2, 5, 9, 0})) << "D minor seventh: "
                                                                                   << DecritNotes(notes);
}

TEST_F(AccompagnementProgramme, MidiExportPlaysTheGridsChordsFilledAndFixed)
{
    if (mido_test::PythonMido().empty())
        GTEST_SKIP() << "python3-mido is not installed";
    ASSERT_NO_FATAL_FAILURE(ExporteMidi(true, "GrilleAccordsProgramme"));
    EXPECT_EQ(Classes(notes, melodie, 4, 8), (std::set<int>{9, 0, 4})) << DecritNotes(notes);
    EXPECT_EQ(Classes(notes, accompagnement, 0, 4), std::set<int>()) << "a bar of rests has no chord";
    EXPECT_EQ(Classes(notes, accompagnement, 4, 8), (std::set<int>{9, 0, 4})) << "A minor: " << DecritNotes(notes);
    EXPECT_EQ(Classes(notes, accompagnement, 8, 12), (std::set<int>{2, 5, 9, 0})) << "D minor seventh: "
                                                                                   << DecritNotes(notes);
    EXPECT_EQ(Classes(notes, accompagnement, 12, 16), (std::set<int>{5, 9, 0})) << "the fixed F: " << DecritNotes(notes);
    EXPECT_EQ(Classes(notes, melodie, 12, 16), std::set<int>()) << DecritNotes(notes);
}

}  // namespace accompagnement_program_test
