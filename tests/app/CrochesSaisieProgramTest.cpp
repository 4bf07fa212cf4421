// Eighths entered one by one in a new score are beamed as they come, as a
// new user meets it in a first session: the real program driven with
// xdotool only, its default preferences, the eighth chosen in the
// note-values palette, four clicks on the staff and two notes entered from
// the keyboard. The screen shows a beam
// between the stems instead of four flags, and the saved score's elements
// carry the beam bit by the beat groups of the time signature.
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "ChildProcess.h"
#include "FiguresNotes.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "ProgrammeTestSupport.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace croches_saisie_program_test {

namespace {

using namespace programme;

class SaisieCroches : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PrepareAffichageSon(x_, 1280, 1024, &home_, &bin_));
        ASSERT_EQ(chdir(home_.c_str()), 0);
    }
    void TearDown() override
    {
        if (p_.Pid() > 0 && p_.Running()) {
            Capture("SaisieCroches-end");
            p_.Signal(SIGKILL);
            p_.Wait(10000);
        }
    }
    ScreenImage Ecran() { return EcranFenetre(fenetre_); }
    void Capture(const std::string &nom) { CaptureFenetre(fenetre_, nom); }
    void Clic(int x, int y)
    {
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y),
                    "click", "1"});
        programme::ReponseProgramme(p_, x_);
    }
    void Ecarte()
    {
        programme::XdotoolPuisRepos(p_, x_, {"mousemove", "--window", std::to_string(fenetre_), "10", "400"}, 300,
                                    20000);
    }
    void Touche(const std::string &touche) { programme::XdotoolPuisRepos(p_, x_, {"key", touche}, 300, 20000); }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::string home_, bin_;
};

// The longest run of dark pixels on row y within [x0, x1).
int PlusLongueSuite(const ScreenImage &image, int x0, int x1, int y)
{
    int meilleure = 0, suite = 0;
    for (int x = x0; x < x1 && x < image.width; x++) {
        suite = Sombre(image.At(x, y)) ? suite + 1 : 0;
        meilleure = std::max(meilleure, suite);
    }
    return meilleure;
}

} // namespace

TEST_F(SaisieCroches, EighthsEnteredOneByOneAreBeamedByTheMetre)
{
    SansDocumentAuDemarrage();
    ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {"croches"}, &fenetre_));

    // A new score from the model offered first: one staff in 4/4.
    const std::vector<int> lignes = NouvellePartitionClavier(fenetre_);
    ASSERT_EQ(lignes.size(), 5u) << "a new score shows one staff";
    const int interligne = (lignes[4] - lignes[0]) / 4;

    // The eighth of the note-values palette, item 7, right of the quarter.
    {
        int x, y;
        ASSERT_TRUE(PointNoirePalette(bin_, &x, &y));
        Clic(x + 28, y);
        Ecarte();
    }
    // Four C5s (the space above the middle line, stems down): the first two
    // fifths into the first bar, the others in the bar's empty time, where
    // each goes after the last.
    for (int k = 0; k < 4; k++) {
        const ScreenImage image = Ecran();
        const std::vector<int> l = LignesPortee(image, 200, 500);
        int debut, barre;
        ASSERT_EQ(l.size(), 5u);
        ASSERT_TRUE(PremiereMesure(image, l, &debut, &barre)) << "the first bar line";
        Clic(k == 0 ? debut + (barre - debut) * 2 / 5 : barre - interligne, l[2] - interligne / 2);
        Ecarte();
    }
    Capture("SaisieCroches-entered");

    // The screen: under the staff, where the down stems end, a band of dark
    // rows runs from stem to stem, longer than any flag.
    {
        ScreenImage image;
        std::vector<int> l;
        int debut = 0, barre = 0, rangs = 0, plusLongue = 0;
        for (int essai = 0; essai < 25 && rangs < 2; essai++, usleep(200000)) {
            image = Ecran();
            l = LignesPortee(image, 200, 500);
            ASSERT_EQ(l.size(), 5u);
            ASSERT_TRUE(PremiereMesure(image, l, &debut, &barre));
            rangs = plusLongue = 0;
            for (int y = l[4] + 2; y < l[4] + 2 * interligne; y++) {
                const int s = PlusLongueSuite(image, debut, barre - 2, y);
                plusLongue = std::max(plusLongue, s);
                rangs += s >= 2 * interligne ? 1 : 0;
            }
        }
        EXPECT_GE(rangs, 2) << "a beam under the staff: rows with a dark run of two spaces or more (longest "
                            << plusLongue << " px, line spacing " << interligne << ")";
    }

    // Step entry from the keyboard: with the selection tool, a click in
    // the second bar's empty time puts the insertion point there, and
    // Alt+Return twice enters two eighths from it.
    {
        const std::string disposition = LitFichier(bin_ + "/Data/Palettes.cfg");
        const int px = CleBloc(disposition, "Edite", "Posx"), py = CleBloc(disposition, "Edite", "Poxy");
        ASSERT_GE(px, 0);
        ASSERT_GE(py, 0);
        Clic(px + 15 + 3 * 32, py + 19); // item 4, the selection tool
        const ScreenImage image = Ecran();
        const std::vector<int> l = LignesPortee(image, 200, 500);
        int debut, barre;
        ASSERT_EQ(l.size(), 5u);
        ASSERT_TRUE(PremiereMesure(image, l, &debut, &barre)) << "the first bar line";
        Clic(barre + 4 * interligne, l[2]);
        Ecarte();
        Touche("alt+Return");
        Touche("alt+Return");
        programme::ReponseProgramme(p_, x_);
        Capture("SaisieCroches-step-entry");
    }

    // Saved under a name typed in the file selector.
    Touche("ctrl+s");
    programme::ReponseProgramme(p_, x_);
    Touche("ctrl+a");
    programme::XdotoolPuisRepos(p_, x_, {"type", "--delay", "60", "beams"}, 300, 20000);
    Touche("Return");
    const std::string chemin = home_ + "/Zelvor Documents/Music/beams.zel";
    struct stat etat;
    for (int essai = 0; essai < 75 && stat(chemin.c_str(), &etat) != 0; essai++)
        usleep(200000);
    ASSERT_EQ(stat(chemin.c_str(), &etat), 0) << "the score was saved";
    programme::ReponseProgramme(p_, x_);
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0) << p_.Stderr();

    // The saved elements: four eighths from the bar's start, each beamed to
    // the next where both lie in one beat group of the signature (or in one
    // half of a 4/4 bar with the half-bar option), the last one not beamed
    // to the empty time after it.
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(doc, nullptr);
    PartitionHdl partition = doc->partitionCourante;
    PorteeHdl p = (*partition)->portees[0];
    SignatureMesure s;
    GetSignatureMesure(partition, 0, &s);
    EXPECT_EQ(s.numerateur, 4);
    EXPECT_EQ(s.denominateur, 4);
    std::vector<EltPortee> notes;
    std::vector<uint32_t> debuts;
    for (int32_t i = 0; i < (*p)->nbElements; i++) {
        const EltPortee e = ((const EltPortee *)*(*p)->elements)[i];
        if (e.hauteur >= 0) {
            notes.push_back(e);
            debuts.push_back(GetTempsElement(p, i));
        }
    }
    ASSERT_EQ(notes.size(), 6u);
    std::string bits, attendus;
    for (size_t i = 0; i < 4; i++) {
        EXPECT_EQ(notes[i].hauteur, 72);
        EXPECT_EQ(notes[i].duree, 20160u);
        EXPECT_EQ(debuts[i], (uint32_t)(i * 20160));
        EXPECT_TRUE(notes[i].drapeaux & 0x04) << "note " << i << " has its stem down";
        bits += (notes[i].drapeaux & kDrapeauLie) ? '1' : '0';
        const bool memeGroupe = i < 3 && (GetNumeroGroupeTemps(partition, debuts[i]) ==
                                              GetNumeroGroupeTemps(partition, debuts[i + 1]) ||
                                          (s.libre != 0 && i == 1));
        attendus += memeGroupe ? '1' : '0';
    }
    // The two step-entered eighths open the second bar and share its first
    // beat's beam.
    for (size_t i = 4; i < 6; i++) {
        EXPECT_EQ(notes[i].duree, 20160u);
        EXPECT_EQ(debuts[i], (uint32_t)(161280 + (i - 4) * 20160));
    }
    const std::string pas = std::string((notes[4].drapeaux & kDrapeauLie) ? "1" : "0") +
                            ((notes[5].drapeaux & kDrapeauLie) ? "1" : "0");
    LibereDocumentNatif(doc);
    EXPECT_EQ(bits, attendus) << "beam bits of the four clicked eighths";
    EXPECT_EQ(bits[0], '1') << "the first two eighths share a beat and a beam";
    EXPECT_EQ(pas, "10") << "beam bits of the two step-entered eighths";
}

}  // namespace croches_saisie_program_test
