// Creative Music Files in the whole program, driven with xdotool only and
// no preference written beforehand. In the piano score a first start
// opens, C D E F quarters are clicked onto the upper staff at the score's
// tempo, 120; File > Save in Another Format > CMF..., "gamme": the file
// starts "CTMF" 01 01 and adplay, a CMF player of its own, renders it to
// four notes half a second apart that last the score's two seconds. File >
// Open of gamme.cmf, saved again as a score, holds the four notes at their
// times and the tempo 120; File > Import > CMF... opens it as well.
#include "AttenteTestSupport.h"
#include "ChildProcess.h"
#include "MenuFichierProgrammeTestSupport.h"
#include "MenuPanneauTestSupport.h"
#include "PartitionSauveeTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace cmf_program_test {

namespace {

using namespace programme;

// Title places in the menu bar: File second. Text lines of the File menu
// (separators are thinner): Open second, Import eighth, Save in Another
// Format ninth. CMF... is the eighth row of the formats submenu and the
// ninth of the Import submenu.
const size_t kTitreFichier = 1;
const size_t kTitrePartition = 4;
// Score > Tempo... is the Score menu's fourth text line.
const size_t kLigneTempo = 3;
const size_t kLigneOuvrir = 1;
const size_t kLigneImport = 7;
const size_t kLigneAutreFormat = 8;
const size_t kRangeeCmfSauve = 7;
const size_t kRangeeCmfImport = 8;

// The sound of a WAV file: its rate and its first channel as samples.
struct Son {
    int taux = 0;
    std::vector<int16_t> echantillons;
};

bool LitWav(const std::string &octets, Son *son)
{
    auto le = [&](size_t i, int n) {
        uint32_t v = 0;
        for (int k = n - 1; k >= 0; k--)
            v = v << 8 | (uint8_t)octets[i + (size_t)k];
        return v;
    };
    if (octets.size() < 12 || octets.compare(0, 4, "RIFF") != 0 || octets.compare(8, 4, "WAVE") != 0)
        return false;
    int canaux = 0, bits = 0;
    for (size_t i = 12; i + 8 <= octets.size();) {
        const uint32_t n = le(i + 4, 4);
        if (octets.compare(i, 4, "fmt ") == 0 && n >= 16) {
            canaux = (int)le(i + 10, 2);
            son->taux = (int)le(i + 12, 4);
            bits = (int)le(i + 22, 2);
        } else if (octets.compare(i, 4, "data") == 0 && canaux > 0 && bits == 16) {
            const size_t fin = std::min(octets.size(), i + 8 + (size_t)n);
            for (size_t j = i + 8; j + 2 * (size_t)canaux <= fin; j += 2 * (size_t)canaux)
                son->echantillons.push_back((int16_t)le(j, 2));
            return son->taux > 0;
        }
        i += 8 + n + (n & 1);
    }
    return false;
}

// The onsets of a sound in seconds, by its energy in 10 ms windows: a
// window at least half again as loud as the quietest of the three before
// it, and loud itself (a fifth of the loudest window at least), starts a
// note; onsets closer than 150 ms are one. The end of the sound: the last
// window above a tenth of the loudest.
void Attaques(const Son &son, std::vector<double> *attaques, double *fin)
{
    const size_t fenetre = (size_t)son.taux / 100;
    std::vector<double> energie;
    for (size_t i = 0; i + fenetre <= son.echantillons.size(); i += fenetre) {
        double s = 0;
        for (size_t k = i; k < i + fenetre; k++)
            s += (double)son.echantillons[k] * son.echantillons[k];
        energie.push_back(std::sqrt(s / (double)fenetre));
    }
    const double haut = energie.empty() ? 0 : *std::max_element(energie.begin(), energie.end());
    *fin = 0;
    for (size_t i = 0; i < energie.size(); i++) {
        if (energie[i] > haut / 10)
            *fin = (double)(i + 1) / 100;
        if (energie[i] < haut / 5)
            continue;
        double avant = i == 0 ? 0 : energie[i - 1];
        for (size_t k = i >= 3 ? i - 3 : 0; k < i; k++)
            avant = std::min(avant, energie[k]);
        const double t = (double)i / 100;
        if ((i == 0 || energie[i] >= 1.5 * avant) && (attaques->empty() || t - attaques->back() >= 0.15))
            attaques->push_back(t);
    }
}

class CmfProgramme : public ProgrammeMenuFichier {
protected:
    CmfProgramme() : ProgrammeMenuFichier("cmf", "Cmf") {}
    // Where note k of the first bar of the upper staff is clicked at staff
    // row `rangee` (half line spaces up from the bottom line): the first
    // two fifths into the bar, the next ones just left of its bar line, in
    // the bar's empty time, where each is entered after the last.
    bool PointNote(int k, int rangee, int *x, int *y)
    {
        const ScreenImage image = EcranFenetre(fenetre_);
        std::vector<int> l = LignesPortee(image, 250, 500);
        if (l.size() < 5)
            return false;
        l.resize(5);
        int debut, barre;
        if (!PremiereMesure(image, l, &debut, &barre))
            return false;
        const int interligne = (l[4] - l[0]) / 4;
        *x = k == 0 ? debut + (barre - debut) * 2 / 5 : barre - interligne;
        *y = l[4] - rangee * interligne / 2;
        return true;
    }
    // In the file selector that just opened on the Music folder: the
    // second of its recent places (where the export went), then the name.
    // Once the name is typed, Return and the program's answer: the file
    // read and its window drawn, until the program rests.
    void OuvreDansSelecteur(const std::string &nom, const std::string &capture)
    {
        std::vector<std::pair<int, int>> dossiers;
        AttendQue([&] { return (dossiers = DossiersSelecteur(EcranFenetre(fenetre_))).size() >= 2; }, 20000, 100);
        AttendRepos(p_.Pid(), {x_.ServerPid(), x_.WindowManagerPid()}, 0, 100, 10000);
        dossiers = DossiersSelecteur(EcranFenetre(fenetre_));
        CaptureFenetre(fenetre_, capture);
        ASSERT_GE(dossiers.size(), 2u) << "the selector lists its recent folders";
        Clic(dossiers[1].first, dossiers[1].second);
        XdotoolPuisRepos(p_, x_, {"type", "--delay", "60", nom});
        const long long avant = ActiviteProcessus(p_.Pid()).ns;
        RunXdotool({"key", "Return"});
        AttendRepos(p_.Pid(), {x_.ServerPid(), x_.WindowManagerPid()}, avant, 300, 20000);
    }

};

// The notes of every staff of a saved score (onset, pitch) and its tempo.
struct PartitionRelue {
    std::vector<std::pair<int64_t, int>> notes;
    int tempo = -1;
};

PartitionRelue Relit(const std::string &chemin)
{
    PartitionRelue r;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return r;
    PartitionHdl p = doc->partitionCourante;
    r.tempo = (*p)->tempo;
    for (int16_t s = 0; s < (*p)->nbPortees; s++) {
        PorteeHdl q = (*p)->portees[s];
        for (int32_t i = 0; i < (*q)->nbElements; i++) {
            const EltPortee &e = ((const EltPortee *)*(*q)->elements)[i];
            if (e.hauteur >= 0)
                r.notes.push_back({(int64_t)GetTempsElement(q, i), e.hauteur});
        }
    }
    std::sort(r.notes.begin(), r.notes.end());
    LibereDocumentNatif(doc);
    return r;
}

} // namespace

TEST_F(CmfProgramme, AScoreSavedAsCmfPlaysInAdplayAndOpensAgain)
{
    if (RunProgram({"sh", "-c", "command -v adplay || true"}).empty())
        GTEST_SKIP() << "adplay is not installed";
    ASSERT_NO_FATAL_FAILURE(Lance());
    ASSERT_GE(LignesVisibles(), 5u) << "the piano score shows";

    // Score > Tempo...: 120 quarter notes a minute (a new score has 60),
    // typed in place of the dialog's number.
    {
        ScreenImage image;
        std::vector<std::pair<int, int>> lignes;
        const PanneauMenu menu = OuvreMenu(kTitrePartition, &image, &lignes);
        ASSERT_GT(lignes.size(), kLigneTempo) << "the Score menu opens";
        const ScreenImage avant = EcranFenetre(fenetre_);
        Clic((menu.gauche + menu.droite) / 2, (lignes[kLigneTempo].first + lignes[kLigneTempo].second) / 2);
        ASSERT_TRUE(AttendChangement(fenetre_, avant)) << "the tempo dialog shows";
        // The caret starts before the number.
        Touche("End");
        for (int k = 0; k < 4; k++)
            Touche("BackSpace");
        XdotoolPuisRepos(p_, x_, {"type", "--delay", "60", "120"});
        CaptureFenetre(fenetre_, "Cmf-0-tempo");
        Touche("Return");
    }

    // The quarter of the note-values palette, then C4, D4, E4 and F4.
    {
        int x = 0, y = 0;
        ASSERT_TRUE(PointNoirePalette(bin_, &x, &y));
        Clic(x, y);
        Ecarte();
    }
    const int rangees[] = {-2, -1, 0, 1};
    for (int k = 0; k < 4; k++) {
        SCOPED_TRACE(k);
        int x = 0, y = 0;
        ASSERT_TRUE(PointNote(k, rangees[k], &x, &y));
        Clic(x, y);
        Ecarte();
    }
    CaptureFenetre(fenetre_, "Cmf-1-notes");

    // File > Save in Another Format > CMF..., "gamme".
    ASSERT_TRUE(ChoisitSousMenuFichier(kLigneAutreFormat, kRangeeCmfSauve, "Cmf-2-formats"));
    CaptureFenetre(fenetre_, "Cmf-3-save");
    TapeNom("gamme", true);
    const std::string chemin = AttendFichier("gamme.cmf");
    ASSERT_FALSE(chemin.empty()) << "the CMF file was written";
    const std::string octets = LitFichier(chemin);
    ASSERT_GE(octets.size(), 40u);
    EXPECT_EQ(octets.substr(0, 6), std::string("CTMF\x01\x01", 6));

    // adplay's disk writer: four notes, half a second apart, two seconds in all.
    const std::string wav = home_ + "/gamme.wav";
    RunProgram({"adplay", "-O", "disk", "-d", wav, "-o", chemin});
    Son son;
    ASSERT_TRUE(LitWav(LitFichier(wav), &son)) << "adplay wrote its rendering";
    std::vector<double> attaques;
    double fin = 0;
    Attaques(son, &attaques, &fin);
    ASSERT_EQ(attaques.size(), 4u) << ::testing::PrintToString(attaques);
    for (size_t k = 1; k < 4; k++)
        EXPECT_NEAR(attaques[k] - attaques[0], 0.5 * (double)k, 0.05) << k;
    EXPECT_NEAR(fin - attaques[0], 2.0, 0.2) << "the score's four quarters at 120";

    // File > Open of gamme.cmf, saved as a score: the notes and the tempo.
    {
        ScreenImage image;
        std::vector<std::pair<int, int>> items;
        const PanneauMenu p = OuvreMenu(kTitreFichier, &image, &items);
        ASSERT_GT(items.size(), kLigneOuvrir);
        Clic((p.gauche + p.droite) / 2, (items[kLigneOuvrir].first + items[kLigneOuvrir].second) / 2);
        ASSERT_NO_FATAL_FAILURE(OuvreDansSelecteur("gamme", "Cmf-4-open"));
        CaptureFenetre(fenetre_, "Cmf-5-opened");
        ASSERT_GE(LignesVisibles(), 5u) << "the CMF file opens as a score";
        Ecarte();
        const ScreenImage avant = EcranFenetre(fenetre_);
        Touche("ctrl+shift+s");
        ASSERT_TRUE(AttendChangement(fenetre_, avant)) << "the Save As dialog shows";
        TapeNom("relue.zel", true);
    }
    const std::string relue = AttendFichier("relue.zel");
    ASSERT_FALSE(relue.empty()) << "the opened file was saved as a score";
    const PartitionRelue r = Relit(relue);
    const std::vector<std::pair<int64_t, int>> attendu = {{0, 60}, {40320, 62}, {80640, 64}, {120960, 65}};
    EXPECT_EQ(r.notes, attendu);
    EXPECT_EQ(r.tempo, 120);

    // File > Import > CMF... opens it too.
    ASSERT_TRUE(ChoisitSousMenuFichier(kLigneImport, kRangeeCmfImport, "Cmf-6-import"));
    ASSERT_NO_FATAL_FAILURE(OuvreDansSelecteur("gamme", "Cmf-7-import-selector"));
    CaptureFenetre(fenetre_, "Cmf-8-imported");
    EXPECT_GE(LignesVisibles(), 5u) << "the import's window shows the score";
    EXPECT_EQ(Quitte(), 0);
}

}  // namespace cmf_program_test
