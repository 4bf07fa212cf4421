// An accompaniment that follows a melody staff, in the whole program: a
// score whose accompaniment definition reads staff 1 is opened and saved
// with File > Save in Another Format > MIDI File..., driven with xdotool
// only; python3-mido reads the file back, and the accompaniment's channel
// sounds the chords the melody's notes make: E minor under E and G, D minor
// seventh under D, F, A and C. The accompaniment's staff has a place of
// its own under the melody.
#include "Accompagnement.h"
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

// One piano staff in C major, 4/4: bar 1 a whole rest, bar 2 E4 and G4,
// bar 3 D4, F4, A4 and C5, bar 4 a whole rest. One accompaniment
// definition, block chords of four notes on an instrument of its own,
// reads staff 1 over bars 1 to 4; the score's switch makes its staff when
// the score is opened.
bool EcritPartition(const std::string &chemin)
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
        AjouteNotes(portee, {{-1, kRonde, 0},
                             {64, kBlanche, 0},
                             {67, kBlanche, 0},
                             {62, kNoire, 0},
                             {65, kNoire, 0},
                             {69, kNoire, 0},
                             {72, kNoire, 0},
                             {-1, kRonde, 0}});
        const int16_t instrument = CreeInstrument(partition, 24, "guitare", kSortieZels);
        const int16_t d = AjouteDefinitionAccordeon(partition);
        ok = d >= 0 && instrument >= 0;
        if (ok) {
            DefinitionAccordeon *def = GetDefinition(partition, d);
            snprintf(def->nom, sizeof def->nom, "Acc");
            SetSourceDefinition(def, 0);
            SetInstrumentDefinition(def, instrument);
            def->reglage.s1 = 1; // four notes
            def->reglage.s2 = 4; // no octave shift
            if (!(*partition)->rythmeAccordeon)
                (*partition)->rythmeAccordeon = NouvelleBande(kBandeAccordeon);
            ok = AjoutePlageBande((*partition)->rythmeAccordeon, -1, 0, 0, 3, d) >= 0;
            (*partition)->reglages24c[1] = 1;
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
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y)});
        usleep(300000);
    }
    void Clic(int x, int y)
    {
        Souris(x, y);
        RunXdotool({"click", "1"});
        usleep(400000);
    }
};

} // namespace

TEST_F(AccompagnementProgramme, MidiExportPlaysTheChordsTheMelodyMakes)
{
    const std::string python = mido_test::PythonMido();
    if (python.empty())
        GTEST_SKIP() << "python3-mido is not installed";
    ASSERT_TRUE(EcritPartition(fichier_));

    SansDocumentAuDemarrage();
    // The melody and the accompaniment's staff: ten lines.
    std::vector<int> lignes;
    LanceSurFichier(10, &lignes);
    CaptureFenetre(fenetre_, "AccompagnementProgramme-1-opened");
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
    usleep(2000000);
    Touche("ctrl+a");
    RunXdotool({"type", "--delay", "60", "accords.mid"});
    usleep(300000);
    Touche("Return");
    const std::string sortie = dossier_ + "/accords.mid";
    struct stat etat;
    for (int essai = 0; essai < 150 && stat(sortie.c_str(), &etat) != 0; essai++)
        usleep(200000);
    CaptureFenetre(fenetre_, "AccompagnementProgramme-2-saved");
    ASSERT_EQ(stat(sortie.c_str(), &etat), 0) << RunProgram({"find", home_, "-name", "*.mid"});

    const std::vector<NoteJouee> notes = mido_test::NotesJouees(sortie);
    // The melody's channel plays E4 at beat 4; the accompaniment's plays a
    // block chord there.
    std::map<int, int> auTemps4;
    for (const NoteJouee &n : notes)
        if (n.temps > 4 - 1.0 / 64 && n.temps < 4 + 1.0 / 64)
            auTemps4[n.canal]++;
    ASSERT_EQ(auTemps4.size(), 2u) << DecritNotes(notes);
    int accompagnement = -1, melodie = -1;
    for (const auto &c : auTemps4)
        (c.second > 1 ? accompagnement : melodie) = c.first;
    ASSERT_GE(accompagnement, 0) << DecritNotes(notes);
    ASSERT_GE(melodie, 0) << DecritNotes(notes);
    EXPECT_EQ(Classes(notes, melodie, 4, 8), (std::set<int>{4, 7})) << DecritNotes(notes);
    EXPECT_EQ(Classes(notes, accompagnement, 0, 4), std::set<int>()) << "a bar of rests has no chord";
    EXPECT_EQ(Classes(notes, accompagnement, 4, 8), (std::set<int>{4, 7, 11})) << "E minor: " << DecritNotes(notes);
    EXPECT_EQ(Classes(notes, accompagnement, 8, 12), (std::set<int>{2, 5, 9, 0})) << "D minor seventh: "
                                                                                   << DecritNotes(notes);
}

}  // namespace accompagnement_program_test
