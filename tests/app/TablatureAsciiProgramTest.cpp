// ASCII tablature in the whole program, driven with xdotool only: a
// six-string tab text (E A D G B e, four bars, a start repeat, an end
// repeat "x3" and a hammer-on "5h7") lies in the Music folder; File >
// Import > Tablature... opens it as a tablature staff, and File > Save in
// Another Format > Tablature..., "riff2", writes a text whose neck line,
// frets string by string and end-repeat signs are those of the staff.
#include "ChildProcess.h"
#include "MenuFichierProgrammeTestSupport.h"
#include "MenuPanneauTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tablature_ascii_program_test {

namespace {

using namespace programme;

// File is the menu bar's second title; Import is the File menu's eighth
// text line and Save in Another Format its ninth. Tablature... is row 14
// of the Import submenu and row 10 of the formats submenu.
const size_t kTitreFichier = 1;
const size_t kLigneImport = 7;
const size_t kLigneAutreFormat = 8;
const size_t kRangeeTablatureImport = 13;
const size_t kRangeeTablatureSauve = 9;

const char kRiff[] =
    "#Tempo : 90\n"
    "e|-----|-------|-------|-------|\n"
    "B|-----|-------|-------|-------|\n"
    "G|-----|*------|------*x-------|\n"
    "D|-----|*5h7---|------*3-------|\n"
    "A|-0---|-------|-3-----|-------|\n"
    "E|-----|-------|-------|---0---|\n";

class TablatureAsciiProgramme : public ProgrammeMenuFichier {
protected:
    TablatureAsciiProgramme() : ProgrammeMenuFichier("brevano", "TablatureAscii") {}
};

} // namespace

TEST_F(TablatureAsciiProgramme, ATabTextImportedAsAStaffIsSavedBackAsTheSameText)
{
    const std::string musique = home_ + "/Zelvor Documents/Music";
    RunProgram({"mkdir", "-p", musique});
    {
        FILE *f = fopen((musique + "/riff.tab").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(fwrite(kRiff, 1, strlen(kRiff), f), strlen(kRiff));
        ASSERT_EQ(fclose(f), 0);
    }
    ASSERT_NO_FATAL_FAILURE(Lance());

    // File > Import > Tablature..., the file chosen by its name.
    ASSERT_TRUE(ChoisitSousMenuFichier(kLigneImport, kRangeeTablatureImport, "TablatureAscii-1-import"));
    CaptureFenetre(fenetre_, "TablatureAscii-2-selector");
    TapeNom("riff.tab", false);
    usleep(3000000);
    CaptureFenetre(fenetre_, "TablatureAscii-3-imported");
    ASSERT_GE(LignesVisibles(), 5u) << "the tablature staff shows";

    // File > Save in Another Format > Tablature..., "riff2".
    Ecarte();
    ASSERT_TRUE(ChoisitSousMenuFichier(kLigneAutreFormat, kRangeeTablatureSauve, "TablatureAscii-4-formats"));
    CaptureFenetre(fenetre_, "TablatureAscii-5-save");
    TapeNom("riff2", true);
    std::string chemin = AttendFichier("riff2.tab");
    if (chemin.empty())
        chemin = AttendFichier("riff2");
    ASSERT_FALSE(chemin.empty()) << "the tablature text was written";
    const std::string texte = LitFichier(chemin);
    EXPECT_NE(texte.find("#Neck          : "), std::string::npos) << texte;
    EXPECT_NE(texte.find("#Tempo         : 90"), std::string::npos) << texte;
    // The string lines, top string first: what each holds besides dashes
    // and bar lines.
    std::vector<std::string> cordes;
    size_t debut = 0;
    while (debut < texte.size()) {
        const size_t fin = texte.find('\n', debut);
        const std::string l = texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
        debut = fin == std::string::npos ? texte.size() : fin + 1;
        if (l.size() > 3 && l[0] != '#' && l[0] != '>' && l.find('|') != std::string::npos)
            cordes.push_back(l);
    }
    ASSERT_EQ(cordes.size(), 6u) << texte;
    auto signes = [](const std::string &l) {
        std::string r;
        for (size_t k = 2; k < l.size(); k++)
            if (l[k] != '-' && l[k] != '|' && l[k] != ' ')
                r += l[k];
        return r;
    };
    EXPECT_EQ(signes(cordes[0]), "");
    EXPECT_EQ(signes(cordes[1]), "");
    EXPECT_EQ(signes(cordes[2]), "**x") << cordes[2];
    EXPECT_EQ(signes(cordes[3]), "*5h7*3") << cordes[3];
    EXPECT_EQ(signes(cordes[4]), "03") << cordes[4];
    EXPECT_EQ(signes(cordes[5]), "0") << cordes[5];
    EXPECT_NE(cordes[2].find("*x|"), std::string::npos) << cordes[2];
    EXPECT_NE(cordes[3].find("*3|"), std::string::npos) << cordes[3];
    EXPECT_EQ(Quitte(), 0);
}

}  // namespace tablature_ascii_program_test
