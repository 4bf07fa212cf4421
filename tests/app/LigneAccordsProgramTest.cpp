// The chord line in the whole program, driven with xdotool only: a score of
// one staff (bar 1 a whole C E G, bar 2 a whole G B D F) whose chord line
// has an instrument of its own. Staves > Staff Display... with "Chord line"
// and "Automatic chord names" ticked writes the chord names over the staff;
// File > Save in Another Format > MIDI File... then holds a channel of the
// chord line's own sounding C major from the start and G seventh from
// bar 2 (python3-mido reads it). Select All, Edit > Transpose > Up a
// Semitone and Ctrl+S: the saved chord list names C sharp and G sharp
// seventh.
#include "AccordsPortee.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "ChildProcess.h"
#include "LectureTestSupport.h"
#include "MenuPanneauTestSupport.h"
#include "MetriquesPortee.h"
#include "MidoTestSupport.h"
#include "Portees.h"
#include "ProgrammeTestSupport.h"
#include "SINSTRUM.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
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

namespace ligne_accords_program_test {

namespace {

using namespace programme;

enum { kNoire = 40320, kRonde = 4 * kNoire };

// Menu bar titles (0 the application's): File, Edit, Staves; rows of their
// panes as LignesPanneau finds them.
const size_t kTitreFichier = 1, kTitrePortees = 3;
const size_t kLigneAutreFormat = 8, kLigneMidi = 4, kLigneAffichagePortee = 4;
// Edit > Transpose, the Edit menu's 18th item.
const int kItemTransposer = 18;

// One piano staff in C major, 4/4: a whole C E G, a whole G B D F, two
// bars of rests. Its chord line plays on a guitar of its own.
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
        AjouteNotes(portee, {{60, kRonde, kDrapeauAccord},
                             {64, kRonde, kDrapeauAccord},
                             {67, kRonde, 0},
                             {55, kRonde, kDrapeauAccord},
                             {59, kRonde, kDrapeauAccord},
                             {62, kRonde, kDrapeauAccord},
                             {65, kRonde, 0},
                             {-1, kRonde, 0},
                             {-1, kRonde, 0}});
        const int16_t guitare = CreeInstrument(partition, 24, "guitare", kSortieZels);
        ok = guitare >= 0;
        SetInstrumentLigneAccords(portee, guitare);
    }
    ok = ok && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

using mido_test::NoteJouee;
using mido_test::DecritNotes;

// The pitches a channel strikes at a beat.
std::set<int> Hauteurs(const std::vector<NoteJouee> &v, int canal, double temps)
{
    std::set<int> h;
    for (const NoteJouee &n : v)
        if (n.canal == canal && n.temps > temps - 1.0 / 64 && n.temps < temps + 1.0 / 64)
            h.insert(n.hauteur);
    return h;
}

// The names of the saved score's chord list (its first staff), and the
// text of its chord line's first two bars.
struct ListeSauvee {
    std::vector<std::string> noms;
    std::string mesure1, mesure2;
};

ListeSauvee LitListe(const std::string &chemin)
{
    ListeSauvee l;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return l;
    PorteeHdl portee = (*doc->partitionCourante)->portees[0];
    char texte[512];
    GetTexteElementPortee(portee, 2, 0, 0, texte, nullptr);
    l.mesure1 = texte;
    GetTexteElementPortee(portee, 2, 1, 0, texte, nullptr);
    l.mesure2 = texte;
    const int32_t n = GetNbEntreesListeAccords(portee);
    for (int32_t k = 0; k < n; k++) {
        EntreeListeAccords e;
        if (GetEntreeListeAccords(portee, k, &e))
            l.noms.push_back(e.def.nom);
    }
    LibereDocumentNatif(doc);
    return l;
}

bool EstNom(const std::string &nom, std::initializer_list<const char *> admis)
{
    for (const char *a : admis)
        if (nom == a)
            return true;
    return false;
}

class LigneAccordsProgramme : public ProgrammeSurPartition {
protected:
    // The top left of a dialog's content: the first row holding a run of
    // the frame's grey as wide as the dialog, with the title bar below it.
    bool Origine(int largeur, int *x, int *y)
    {
        for (int essai = 0; essai < 100; essai++, usleep(100000)) {
            const ScreenImage image = EcranFenetre(fenetre_);
            for (int v = 0; v + 1 < image.height; v++) {
                int suite = 0;
                for (int h = 0; h <= image.width; h++) {
                    const uint8_t *p = h < image.width ? image.At(h, v) : nullptr;
                    if (p && p[0] == 0x9D && p[1] == 0x9D && p[2] == 0x9D) {
                        suite++;
                        continue;
                    }
                    if (suite >= largeur - 2 && suite <= largeur + 6) {
                        const uint8_t *t = image.At(h - suite / 2, v + 1);
                        const bool titre = t[0] == t[1] && t[1] == t[2] && t[0] >= 229 && t[0] <= 233;
                        *x = h - suite + 1;
                        *y = titre ? v + 25 : v + 1;
                        return true;
                    }
                    suite = 0;
                }
            }
        }
        return false;
    }
    // File > Save in Another Format > MIDI File..., the file named `nom`;
    // its path once written.
    std::string ExporteMidi(const std::string &nom)
    {
        std::string pourquoi;
        const bool choisi = ChoisitSousMenu(
            fenetre_, kTitreFichier, kLigneAutreFormat, kLigneMidi, [this](int x, int y) { Souris(x, y); },
            [this](int x, int y) { Clic(x, y); }, &pourquoi);
        EXPECT_TRUE(choisi) << pourquoi;
        if (!choisi)
            return std::string();
        programme::ReponseProgramme(p_, x_);
        Touche("ctrl+a");
        programme::XdotoolPuisRepos(p_, x_, {"type", "--delay", "60", nom}, 300, 20000);
        Touche("Return");
        const std::string sortie = dossier_ + "/" + nom;
        struct stat etat;
        for (int essai = 0; essai < 150 && stat(sortie.c_str(), &etat) != 0; essai++)
            usleep(200000);
        return stat(sortie.c_str(), &etat) == 0 ? sortie : std::string();
    }
    // Ink (dark pixels) in a band of rows across the window.
    int Encre(const ScreenImage &image, int haut, int bas, int gauche, int droite)
    {
        int n = 0;
        for (int v = std::max(0, haut); v < bas && v < image.height; v++)
            for (int h = std::max(0, gauche); h < droite && h < image.width; h++) {
                const uint8_t *p = image.At(h, v);
                n += p[0] < 100 && p[1] < 100 && p[2] < 100;
            }
        return n;
    }
};

} // namespace

TEST_F(LigneAccordsProgramme, ChordNamesWrittenFromTheNotesPlayAndFollowTheTransposition)
{
    const std::string python = mido_test::PythonMido();
    ASSERT_FALSE(python.empty()) << "python3-mido is needed";
    ASSERT_TRUE(EcritPartition(fichier_));

    SansDocumentAuDemarrage();
    std::vector<int> lignes;
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes));
    Souris(1200, 900);
    Capture("LigneAccords-1-opened");
    ScreenImage avantNoms = EcranFenetre(fenetre_);
    const int interligne = (lignes[4] - lignes[0]) / 4;
    const int encreAvant = Encre(avantNoms, lignes[0] - 8 * interligne, lignes[0] - interligne, 0, avantNoms.width);

    // Staves > Staff Display...: "Chord line", "Automatic chord names", OK.
    ASSERT_TRUE(ChoisitLigneMenu(fenetre_, kTitrePortees, kLigneAffichagePortee, [this](int x, int y) { Clic(x, y); }))
        << "the Staves menu did not open";
    int dx = 0, dy = 0;
    ASSERT_TRUE(Origine(470, &dx, &dy)) << "no Staff Display dialog";
    Clic(dx + 26, dy + 27);
    Clic(dx + 26, dy + 49);
    Capture("LigneAccords-2-dialog");
    Clic(dx + 420, dy + 288);
    Souris(1200, 900);
    ASSERT_TRUE(AttendCalme(fenetre_));
    programme::ReponseProgramme(p_, x_);
    const ScreenImage avecNoms = EcranFenetre(fenetre_);
    Capture("LigneAccords-3-names");
    // The names stand over the staff: ink above its top line that was not
    // there before.
    const std::vector<int> apres = LignesPortee(avecNoms, 250, 600);
    ASSERT_GE(apres.size(), 5u);
    const int encreApres = Encre(avecNoms, apres[0] - 8 * interligne, apres[0] - interligne, 0, avecNoms.width);
    EXPECT_GT(encreApres, encreAvant + 20) << "no chord names over the staff";

    // The MIDI file: a channel of its own plays the chords from octave 4.
    const std::string midi = ExporteMidi("accords.mid");
    Capture("LigneAccords-4-exported");
    ASSERT_FALSE(midi.empty()) << RunProgram({"find", home_, "-name", "*.mid"});
    const std::vector<NoteJouee> notes = mido_test::NotesJouees(midi);
    std::set<int> canaux;
    for (const NoteJouee &n : notes)
        canaux.insert(n.canal);
    int canalAccords = -1;
    for (int c : canaux)
        if (Hauteurs(notes, c, 0) == std::set<int>{48, 52, 55})
            canalAccords = c;
    ASSERT_GE(canalAccords, 0) << "no channel sounds C E G from the start: " << DecritNotes(notes);
    EXPECT_EQ(Hauteurs(notes, canalAccords, 4), (std::set<int>{55, 59, 62, 65})) << "G7 from bar 2: "
                                                                                 << DecritNotes(notes);
    int canalPortee = -1;
    for (int c : canaux)
        if (Hauteurs(notes, c, 0) == std::set<int>{60, 64, 67})
            canalPortee = c;
    EXPECT_GE(canalPortee, 0) << "the staff's own notes: " << DecritNotes(notes);
    EXPECT_NE(canalPortee, canalAccords) << "the chord line plays on its own instrument";

    // Select All, Edit > Transpose > Up a Semitone, Ctrl+S.
    const std::string avant = LitFichier(fichier_);
    Touche("ctrl+a");
    ASSERT_NO_FATAL_FAILURE(ChoisitSousMenuEdition(kItemTransposer, 1, 200));
    Souris(1200, 900);
    const std::string sauve = Sauve(avant);
    Capture("LigneAccords-5-transposed");
    ASSERT_NE(sauve, avant) << "the transposed score was saved";
    const ListeSauvee l = LitListe(fichier_);
    ASSERT_FALSE(l.noms.empty()) << "no chord list in the saved score";
    EXPECT_TRUE(EstNom(l.noms.front(), {"C#", "Db"})) << l.noms.front() << " / " << l.mesure1;
    bool sol = false;
    for (const std::string &n : l.noms)
        sol = sol || EstNom(n, {"G#7", "Ab7"});
    EXPECT_TRUE(sol) << "bar 2: " << l.mesure2;
    EXPECT_TRUE(l.mesure1.rfind("C#", 0) == 0 || l.mesure1.rfind("Db", 0) == 0) << l.mesure1;
    EXPECT_TRUE(l.mesure2.rfind("G#7", 0) == 0 || l.mesure2.rfind("Ab7", 0) == 0) << l.mesure2;
}

}  // namespace ligne_accords_program_test
