// Staff names on the screen of the real program, driven with xdotool only:
// File > Open (Ctrl+O) of a MusicXML file whose parts are named "B♭ Tp",
// "B? Tp" and "Bb Tp". In the score window each name keeps its
// characters: the flat is one sign, as the "b" is, where the question
// mark is two (its hook and its dot), and it is not drawn as a "b".
#include "ChildProcess.h"
#include "ProgrammeTestSupport.h"
#include "TestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace noms_portees_program_test {

namespace {

using namespace programme;

std::string Partition()
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\"><part-list>"
                      "<score-part id=\"P1\"><part-name>B\xE2\x99\xAD Tp</part-name></score-part>"
                      "<score-part id=\"P2\"><part-name>B? Tp</part-name></score-part>"
                      "<score-part id=\"P3\"><part-name>Bb Tp</part-name></score-part></part-list>";
    for (const char *id : {"P1", "P2", "P3"}) {
        xml += std::string("<part id=\"") + id + "\">";
        for (int m = 1; m <= 4; m++)
            xml += "<measure number=\"" + std::to_string(m) + "\">" +
                   (m == 1 ? "<attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type>"
                             "</time><clef><sign>G</sign><line>2</line></clef></attributes>"
                           : "") +
                   "<note><pitch><step>C</step><octave>5</octave></pitch><duration>4</duration>"
                   "<type>whole</type></note></measure>";
        xml += "</part>\n";
    }
    return xml + "</score-partwise>\n";
}

// Text ink on the white score: its thin strokes are greys.
bool Encre(const uint8_t *p) { return p[0] + p[1] + p[2] < 3 * 170; }

// The ink of a name: the inked pixels of a box, their extent and their
// pieces (8-connected runs).
struct Nom {
    int gauche = -1, droite = -1, pieces = 0;
    std::vector<uint8_t> masque;
};

Nom NomDans(const ScreenImage &image, int x0, int y0, int x1, int y1)
{
    Nom n;
    x0 = std::max(0, x0), y0 = std::max(0, y0), x1 = std::min(image.width, x1), y1 = std::min(image.height, y1);
    const int l = x1 - x0, h = y1 - y0;
    if (l <= 0 || h <= 0)
        return n;
    std::vector<uint8_t> noir((size_t)l * h, 0), vu((size_t)l * h, 0);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < l; x++)
            if (Encre(image.At(x0 + x, y0 + y))) {
                noir[(size_t)y * l + x] = 1;
                n.gauche = n.gauche < 0 ? x : std::min(n.gauche, x);
                n.droite = std::max(n.droite, x);
            }
    for (size_t d = 0; d < noir.size(); d++) {
        if (!noir[d] || vu[d])
            continue;
        n.pieces++;
        std::vector<size_t> pile = {d};
        vu[d] = 1;
        while (!pile.empty()) {
            const size_t k = pile.back();
            pile.pop_back();
            const int x = (int)(k % l), y = (int)(k / l);
            for (int dy = -1; dy <= 1; dy++)
                for (int dx = -1; dx <= 1; dx++) {
                    const int xx = x + dx, yy = y + dy;
                    if (xx < 0 || yy < 0 || xx >= l || yy >= h)
                        continue;
                    const size_t v = (size_t)yy * l + xx;
                    if (noir[v] && !vu[v]) {
                        vu[v] = 1;
                        pile.push_back(v);
                    }
                }
        }
    }
    // The columns of its ink, for comparing two names' shapes.
    for (int x = n.gauche; n.gauche >= 0 && x <= n.droite; x++)
        for (int y = 0; y < h; y++)
            n.masque.push_back(noir[(size_t)y * l + x]);
    return n;
}

class NomsPorteesProgramme : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string bin;
        ASSERT_NO_FATAL_FAILURE(PrepareAffichageSon(x_, 1280, 1024, &home_, &bin));
        programme_ = bin + "/brevano";
        // The open dialog starts in the Music folder.
        dossier_ = home_ + "/Zelvor Documents/Music";
        RunProgram({"mkdir", "-p", dossier_});
        ASSERT_TRUE(EcritFichier(dossier_ + "/noms.musicxml", Partition()));
        ASSERT_EQ(chdir(home_.c_str()), 0);
    }
    void TearDown() override
    {
        TueProgrammeActif(p_, fenetre_, "NomsPortees-fin");
    }
    void Touche(const std::string &touche)
    {
        const long long avant = ActiviteProcessus(p_.Pid()).ns;
        RunXdotool({"key", touche});
        AttendRepos(p_.Pid(), {x_.ServerPid(), x_.WindowManagerPid()}, avant, 100, 5000);
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::string home_, programme_, dossier_;
};

} // namespace

TEST_F(NomsPorteesProgramme, StaffNamesKeepTheirFlatOnTheScreen)
{
    char nom[32];
    snprintf(nom, sizeof nom, "npT%08d", (int)getpid());
    ASSERT_TRUE(p_.Start(programme_, {nom}, {"ASAN_OPTIONS=detect_leaks=0"}));
    std::string ligne;
    ASSERT_TRUE(ReadLineStartingWith(p_, "*** Brevano Init time", ligne, 240000)) << p_.Stderr();
    fenetre_ = FenetreProgramme(100);
    ASSERT_NE(fenetre_, 0u);
    RunXdotool({"windowfocus", "--sync", std::to_string(fenetre_)});
    // File > Open: "no" picks the file, Return opens it.
    Touche("ctrl+o");
    programme::ReponseProgramme(p_, x_);
    programme::XdotoolPuisRepos(p_, x_, {"type", "no"}, 300, 20000);
    Touche("Return");
    // The pointer off the score: over a staff it shows the note it would
    // insert, with ledger lines.
    RunXdotool({"mousemove", "--window", std::to_string(fenetre_), "700", "650"});
    std::vector<int> lignes;
    for (int essai = 0; essai < 150 && lignes.size() < 15; essai++, usleep(200000))
        lignes = LignesPortee(EcranFenetre(fenetre_), 250, 600);
    CaptureFenetre(fenetre_, "NomsPortees-ouvert");
    const ScreenImage image = EcranFenetre(fenetre_);
    // The staves: runs of five lines evenly spaced (the bar ruler's edges
    // count as lines too).
    std::vector<int> portees;
    for (size_t i = 0; i + 5 <= lignes.size(); i++) {
        const int ecart = lignes[i + 1] - lignes[i];
        bool regulier = ecart > 2;
        for (size_t k = 1; k < 4 && regulier; k++)
            regulier = std::abs(lignes[i + k + 1] - lignes[i + k] - ecart) <= 1;
        if (regulier) {
            portees.insert(portees.end(), lignes.begin() + (long)i, lignes.begin() + (long)i + 5);
            i += 4;
        }
    }
    ASSERT_EQ(portees.size(), 15u) << "three staves";
    lignes = portees;
    // Each staff's name: the ink left of where its middle line begins,
    // from a space above its top line to a space below its bottom one.
    std::vector<Nom> noms;
    for (int s = 0; s < 3; s++) {
        const int *l = &lignes[(size_t)s * 5];
        const int espace = (l[4] - l[0]) / 4;
        int debut = 300;
        while (debut > 0 && Sombre(image.At(debut - 1, l[2])))
            debut--;
        // Right of the window's column of coloured controls.
        noms.push_back(NomDans(image, 20, l[0] - espace, debut - 2, l[4] + espace));
    }
    for (int s = 0; s < 3; s++)
        ASSERT_GT(noms[(size_t)s].pieces, 0) << "the name of staff " << s + 1;
    EXPECT_EQ(noms[0].pieces, noms[2].pieces) << "the flat drawn as one sign";
    EXPECT_EQ(noms[1].pieces, noms[2].pieces + 1) << "the question mark, hook and dot";
    EXPECT_NE(noms[0].masque, noms[2].masque) << "the flat drawn as a \"b\"";
}

}  // namespace noms_portees_program_test
