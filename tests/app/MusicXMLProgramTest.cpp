// The whole program opens a MusicXML file named on its command line: the
// pickup bar, notes, tie, chord name and lyrics show on one staff, and File >
// Save As (Ctrl+Shift+S) writes a native score holding the same bars, notes,
// lyrics and chord name. A damaged file brings an alert naming its line and
// the program goes on. A two-part piece shows both staves in the scrolling
// view and on the page, and plays (its stems and marks are checked on the
// score itself by the import tests). Chord symbols with frames show as
// fretboard diagrams over their bars and are saved with the score. Driven
// with xdotool only; the files are written here or read from the test
// fixtures.
#include "BREPOBJ.h"
#include "BreDiagramme.h"
#include "BRETEXT.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreTextData.h"
#include "ArithmetiqueMesures.h"
#include "ChildProcess.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "ProgrammeTestSupport.h"
#include "TempsElements.h"
#include "TextesPortee.h"
#include "ConfigMateriel.h"
#include "ReglagesTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace music_xml_program_test {

namespace {

using namespace programme;

const char kAmen[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<score-partwise version="3.1">
  <work><work-title>Amen</work-title></work>
  <part-list><score-part id="P1"><part-name>Voice</part-name></score-part></part-list>
  <part id="P1">
    <measure number="0" implicit="yes">
      <attributes><divisions>2</divisions><key><fifths>0</fifths></key>
        <time><beats>4</beats><beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>
      <harmony><root><root-step>C</root-step></root><kind>minor-seventh</kind></harmony>
      <note><pitch><step>C</step><alter>-1</alter><octave>4</octave></pitch><duration>2</duration><voice>1</voice><type>quarter</type>
        <lyric number="1"><syllabic>begin</syllabic><text>A</text></lyric></note>
      <note><pitch><step>E</step><octave>4</octave></pitch><duration>2</duration><voice>1</voice><type>quarter</type>
        <notations><tied type="start"/></notations><lyric number="1"><syllabic>end</syllabic><text>men</text></lyric></note>
      <note><pitch><step>E</step><octave>4</octave></pitch><duration>2</duration><voice>1</voice><type>quarter</type>
        <notations><tied type="stop"/></notations></note>
    </measure>
    <measure number="1">
      <note><pitch><step>G</step><octave>4</octave></pitch><duration>4</duration><voice>1</voice><type>half</type></note>
      <harmony><root><root-step>F</root-step></root><kind>major</kind></harmony>
      <note><pitch><step>C</step><octave>5</octave></pitch><duration>4</duration><voice>1</voice><type>half</type></note>
    </measure>
  </part>
</score-partwise>
)";

struct Sauvee {
    std::vector<int32_t> mesures;
    std::string notes;
    std::string paroles, accords;
};

// What the saved score holds: bar lengths, notes (pitch@start/length),
// the lyrics and chord-name texts of its first staff.
Sauvee LitSauvee(const std::string &chemin)
{
    Sauvee s;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return s;
    PartitionHdl partition = doc->partitionCourante;
    for (int16_t b = 0; b < (*partition)->nbMesures; b++)
        s.mesures.push_back(GetDureeMesure(partition, b));
    if ((*partition)->nbPortees > 0) {
        PorteeHdl p = (*partition)->portees[0];
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            const EltPortee &e = ((const EltPortee *)*(*p)->elements)[i];
            if (e.hauteur >= 0)
                s.notes += std::to_string(e.hauteur) + "@" + std::to_string(GetTempsElement(p, i)) + "/" +
                           std::to_string(e.duree) + " ";
        }
        for (int16_t i = 0; (*p)->textes && i < (*p)->nbTextes; i++) {
            const TextePortee &t = ((const TextePortee *)*(*p)->textes)[i];
            if (!t.texte)
                continue;
            if (t.ligne == 1)
                s.paroles += GetTexteBrut(*t.texte);
            else if (t.ligne == 2)
                s.accords += GetTexteBrut(*t.texte);
        }
    }
    LibereDocumentNatif(doc);
    return s;
}

class MusicXMLProgramme : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PrepareAffichage(x_, 1280, 1024, &home_, &bin_));
        char nom[32];
        snprintf(nom, sizeof nom, "mxT%08d", (int)getpid());
        nom_ = nom;
        ASSERT_EQ(chdir(home_.c_str()), 0);
    }
    void TearDown() override
    {
        TueProgrammeActif(p_, fenetre_, "MusicXML-end");
    }
    // Starts the program; with `attend`, waits for the end of its start-up.
    void Lance(const std::vector<std::string> &args, bool attend = true)
    {
        std::vector<std::string> argv = {nom_};
        argv.insert(argv.end(), args.begin(), args.end());
        SansDocumentAuDemarrage();
        ASSERT_TRUE(p_.Start(bin_ + "/brevano", argv, {"ASAN_OPTIONS=detect_leaks=0"}));
        std::string ligne;
        if (attend) {
            ASSERT_TRUE(ReadLineStartingWith(p_, "*** Brevano Init time", ligne, 240000)) << p_.Stderr();
        }
        fenetre_ = FenetreProgramme(attend ? 100 : 2400);
        ASSERT_NE(fenetre_, 0u);
    }
    void Touche(const std::string &touche) { programme::XdotoolPuisRepos(p_, x_, {"key", touche}, 300, 20000); }
    // File > Save As (Ctrl+Shift+S), Return on the name offered, and the
    // wait for the file `chemin` that it writes.
    void SauveSous(const std::string &chemin)
    {
        Touche("ctrl+shift+s");
        programme::ReponseProgramme(p_, x_);
        Touche("Return");
        struct stat etat;
        for (int essai = 0; essai < 100 && stat(chemin.c_str(), &etat) != 0; essai++)
            usleep(200000);
        ASSERT_EQ(stat(chemin.c_str(), &etat), 0) << RunProgram({"find", home_, "-name", "*.zel"});
    }
    // The first row under the bar-number ruler above row y0 (its light grey
    // band over columns [x0, x0 + 200)), 0 without one: where the score's
    // own ink above the staff can start.
    static int SousRegle(const ScreenImage &image, int x0, int y0)
    {
        for (int y = y0; y > 0; y--) {
            int gris = 0;
            for (int x = x0; x < x0 + 200 && x < image.width; x++) {
                const uint8_t *p = image.At(x, y);
                gris += p[0] >= 150 && p[0] < 250 && p[1] >= 150 && p[1] < 250 && p[2] >= 150 && p[2] < 250;
            }
            if (gris >= 180)
                return y + 1;
        }
        return 0;
    }
    // Columns in [x0, x1) with dark ink in rows [y0, y1).
    static int ColonnesEncrees(const ScreenImage &image, int x0, int x1, int y0, int y1)
    {
        int n = 0;
        for (int x = x0; x < x1 && x < image.width; x++) {
            bool encre = false;
            for (int y = y0 < 0 ? 0 : y0; y < y1 && y < image.height && !encre; y++)
                encre = Sombre(image.At(x, y));
            n += encre;
        }
        return n;
    }

    // Views > Page View, chosen again when a busy machine let the menu
    // miss the click; true once the scrolling view's time display (dark
    // text left of its bar ruler) is gone.
    bool MontreVuePage()
    {
        for (int essai = 0; essai < 3; essai++) {
            const ScreenImage avant = EcranFenetre(fenetre_);
            int x = avant.width - 1;
            while (x > 0 && !Sombre(avant.At(x, 9)))
                x--;
            programme::XdotoolPuisRepos(
                p_, x_, {"mousemove", "--window", std::to_string(fenetre_), std::to_string(x - 15), "9", "click", "1"},
                300, 20000);
            RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x - 5), "28", "click", "1"});
            for (int attente = 0; attente < 25; attente++, usleep(200000))
                if (ColonnesEncrees(EcranFenetre(fenetre_), 18, 64, 122, 134) == 0)
                    return true;
        }
        return false;
    }

    // Staff lines of the page view: at the sheet's scale a line may fall
    // between two pixel rows, both grey, so a run of rows inked across 90%
    // of the columns [x0, x1) is one line, at its first row. From below
    // the palettes and the document's title bar; five lines a staff.
    static std::vector<int> LignesPage(const ScreenImage &image, int x0, int x1)
    {
        std::vector<int> lignes;
        bool avant = false;
        for (int y = 125; y < image.height; y++) {
            int n = 0;
            for (int x = x0; x < x1 && x < image.width; x++)
                n += image.At(x, y)[0] < 200;
            const bool ligne = n * 10 >= (x1 - x0) * 9;
            if (ligne && !avant)
                lignes.push_back(y);
            avant = ligne;
        }
        // Only runs of five evenly spaced lines are staves (not a lyric's
        // extension line or the edge of a frame).
        std::vector<int> portees;
        for (size_t i = 0; i + 5 <= lignes.size();) {
            const int e = lignes[i + 1] - lignes[i];
            bool portee = e >= 3 && e <= 20;
            for (size_t k = i + 1; k < i + 5 && portee; k++)
                portee = std::abs(lignes[k] - lignes[k - 1] - e) <= 1;
            if (portee) {
                portees.insert(portees.end(), lignes.begin() + (long)i, lignes.begin() + (long)i + 5);
                i += 5;
            } else {
                i++;
            }
        }
        return portees;
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::string home_, bin_, nom_;
};

} // namespace

TEST_F(MusicXMLProgramme, AMusicXMLFileOpensAsAScoreAndSavesAsANativeScore)
{
    const std::string fichier = home_ + "/amen.musicxml";
    ASSERT_TRUE(EcritFichier(fichier, kAmen));
    ASSERT_NO_FATAL_FAILURE(Lance({fichier}));

    const std::vector<int> lignes = AttendLignesPortee(fenetre_);
    CaptureFenetre(fenetre_, "MusicXML-1-opened");
    ASSERT_EQ(lignes.size(), 5u) << "the score shows one staff";
    const ScreenImage image = EcranFenetre(fenetre_);
    const int interligne = (lignes[4] - lignes[0]) / 4;
    ASSERT_GE(interligne, 4);
    // Noteheads: columns with ink between or beside the lines over at least
    // three quarters of a space.
    int tetes = 0, suite = 0;
    std::vector<int> xTetes;
    for (int x = 0; x < image.width; x++) {
        bool encre = false;
        for (int y = lignes[0] - interligne; y <= lignes[4] + 2 * interligne && !encre; y++) {
            bool surLigne = false;
            for (int l : lignes)
                surLigne = surLigne || std::abs(y - l) <= 1;
            if (!surLigne && Sombre(image.At(x, y)) && Sombre(image.At(x, y + 1)) && Sombre(image.At(x, y - 1)))
                encre = true;
        }
        suite = encre ? suite + 1 : 0;
        if (suite == interligne * 3 / 4) {
            tetes++;
            xTetes.push_back(x);
        }
    }
    EXPECT_GE(tetes, 5) << "five notes (with the clef and signatures) are drawn";
    // The lyrics under the staff and the chord name above it.
    EXPECT_GE(ColonnesEncrees(image, 0, 700, lignes[4] + 2 * interligne, lignes[4] + 6 * interligne), 12)
        << "the lyrics show under the staff";
    EXPECT_GE(ColonnesEncrees(image, 0, 700, lignes[0] - 5 * interligne, lignes[0] - interligne), 12)
        << "the chord name shows above the staff";
    // The F of bar 1's third beat stands right of that bar's first note (the
    // last head found: the half note G), not over it at the bar's start.
    ASSERT_FALSE(xTetes.empty());
    const int xG = xTetes.back();
    const int haut = lignes[0] - 5 * interligne, bas = lignes[0] - interligne;
    EXPECT_EQ(ColonnesEncrees(image, xG - interligne, xG + 2 * interligne, haut, bas), 0)
        << "nothing over the bar's first beat; heads at " << ::testing::PrintToString(xTetes);
    EXPECT_GE(ColonnesEncrees(image, xG + 3 * interligne, image.width, haut, bas), interligne / 2)
        << "the chord name of the third beat shows further right";

    // File > Save As (Ctrl+Shift+S) offers the file's name with the native
    // extension in its folder; Return writes it.
    const std::string chemin = home_ + "/amen.zel";
    ASSERT_NO_FATAL_FAILURE(SauveSous(chemin));
    CaptureFenetre(fenetre_, "MusicXML-2-saved");
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);

    const Sauvee s = LitSauvee(chemin);
    EXPECT_EQ(s.mesures, (std::vector<int32_t>{120960, 161280}));
    EXPECT_EQ(s.notes, "59@0/40320 64@40320/40320 64@80640/40320 67@120960/80640 72@201600/80640 ");
    EXPECT_EQ(s.paroles, "A-men ");
    EXPECT_EQ(s.accords, "Cm7        F") << "bar 1's F in the ninth of its sixteen places";
}

TEST_F(MusicXMLProgramme, ADamagedFileIsNamedWithItsLineAndTheProgramGoesOn)
{
    const std::string fichier = home_ + "/abime.musicxml";
    std::string texte = kAmen;
    texte.resize(texte.find("<measure number=\"1\">"));
    texte += "<note><pitch><step>G</step></note>\n";
    ASSERT_TRUE(EcritFichier(fichier, texte));
    // The damaged tag stands on the file's last line.
    const long derniere = (long)std::count(texte.begin(), texte.end(), '\n');
    // The file opens during start-up: the alert comes before its end.
    ASSERT_NO_FATAL_FAILURE(Lance({fichier}, false));
    // The alert names the parser's complaint and its line (the program
    // logs it on its standard error).
    const std::string attendu = "Collapse: mismatched tag at line " + std::to_string(derniere) + "\n";
    bool vu = false;
    for (int essai = 0; essai < 1200 && !vu; essai++, usleep(200000))
        vu = p_.Stderr().find(attendu) != std::string::npos;
    ASSERT_TRUE(vu) << p_.Stderr();
    std::string ligne;
    programme::ReponseProgramme(p_, x_);
    CaptureFenetre(fenetre_, "MusicXML-3-damaged");
    // OK ends the alert; the start-up goes on and the program stays.
    for (int essai = 0; essai < 20 && !ReadLineStartingWith(p_, "*** Brevano Init time", ligne, 1000); essai++)
        Touche("Return");
    EXPECT_TRUE(p_.Running());
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
}

TEST_F(MusicXMLProgramme, ATwoPartPieceShowsInBothViewsAndPlays)
{
    // Playback goes to a file device.
    const std::string brut = home_ + "/heard.raw";
    Ecrit(home_ + "/.asoundrc", kAsoundrcMuet + PeripheriqueFichier(brut));
    ASSERT_TRUE(SetNomSortiePCM("brevfichier"));
    ASSERT_TRUE(SauveConfigMateriel());
    const char *source = getenv("BREVANO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string duo = Lit(std::string(source) + "/tests/fixtures/musicxml/duo.musicxml");
    ASSERT_FALSE(duo.empty());
    const std::string fichier = home_ + "/duo.musicxml";
    ASSERT_TRUE(EcritFichier(fichier, duo));
    ASSERT_NO_FATAL_FAILURE(Lance({fichier}));

    // The scrolling view: violin and cello, ten lines.
    std::vector<int> lignes;
    for (int essai = 0; essai < 150 && lignes.size() < 10; essai++, usleep(200000))
        lignes = LignesPortee(EcranFenetre(fenetre_), 200, 500);
    CaptureFenetre(fenetre_, "MusicXML-4-duo-scrolling");
    ASSERT_EQ(lignes.size(), 10u) << "two staves";
    EXPECT_GE(lignes[5] - lignes[4], 2 * (lignes[4] - lignes[0]) / 4) << "the cello below the violin";

    // Views > Page View: the title and both staves on the sheet.
    ASSERT_TRUE(MontreVuePage()) << "the page view did not come";
    std::vector<int> page;
    for (int essai = 0; essai < 100 && page.size() < 10; essai++, usleep(200000))
        page = LignesPage(EcranFenetre(fenetre_), 200, 400);
    CaptureFenetre(fenetre_, "MusicXML-5-duo-page");
    ASSERT_EQ(page.size(), 10u) << "both staves on the page";
    {
        // The f of bar 2 (from 0) stands under that bar's first note, in
        // the first half of that bar between its bar lines on the sheet,
        // not where the scrolling view puts it. Dynamics are drawn in
        // black, as they print. (The words of bar 0 take their room in
        // front of its first note, so the first system may hold all four
        // bars or break after bar 2.)
        const ScreenImage image = EcranFenetre(fenetre_);
        const std::vector<int> violon(page.begin(), page.begin() + 5);
        const int bas = violon[4], espace = (violon[4] - violon[0]) / 4;
        auto encree = [&](int x) {
            for (int y = violon[0] - 1; y <= violon[0] + 1; y++)
                if (image.At(x, y)[0] < 200)
                    return true;
            return false;
        };
        int gauche = 300, droite = 300;
        while (gauche > 0 && encree(gauche - 1))
            gauche--;
        while (droite + 1 < image.width && encree(droite + 1))
            droite++;
        // Under the notes' stems, over the lyrics.
        auto noir = [&](int x) {
            for (int y = bas + 2; y < bas + 5 * espace && y < image.height; y++) {
                const uint8_t *q = image.At(x, y);
                if (q[0] < 100 && std::abs(q[0] - q[1]) < 12 && std::abs(q[1] - q[2]) < 12)
                    return true;
            }
            return false;
        };
        // The system's bar lines: columns inked over the whole staff, past
        // its start; its end closes the last bar.
        std::vector<int> barres;
        for (int x = gauche + 8; x < droite - 2; x++) {
            bool barre = true;
            for (int y = violon[0]; y <= bas && barre; y++)
                barre = image.At(x, y)[0] < 128;
            if (barre && (barres.empty() || x > barres.back() + 4))
                barres.push_back(x);
        }
        if (barres.empty() || barres.back() < droite - 6)
            barres.push_back(droite);
        ASSERT_GE(barres.size(), 3u) << "bars 0 to 2 on the first system (staff " << gauche << ".." << droite << ")";
        int colonnes = 0;
        for (int x = barres[1]; x < barres[1] + (barres[2] - barres[1]) / 2; x++)
            colonnes += noir(x);
        EXPECT_GE(colonnes, 3) << "no f under bar 2's first note (bar " << barres[1] << ".." << barres[2] << ")";
    }

    // Ctrl+M plays: the device takes sound, not silence.
    RunXdotool({"key", "--window", std::to_string(fenetre_), "ctrl+m"});
    std::string son;
    for (int essai = 0; essai < 50 && son.size() < 88200; essai++, usleep(200000))
        son = Lit(brut);
    RunXdotool({"key", "--window", std::to_string(fenetre_), "ctrl+m"});
    EXPECT_GT(son.size(), 88200u) << p_.Stderr();
    size_t nonNuls = 0;
    for (char c : son)
        nonNuls += c != 0;
    EXPECT_GT(nonNuls, son.size() / 10) << "the notes sound";
    EXPECT_TRUE(p_.Running());
}

// tests/fixtures/musicxml/lanterne.musicxml, chosen with File > Open: a
// voice with words, dynamics and a verse over a bass. Closed untouched it
// asks nothing; in the page view its systems stand under the title one
// after the other and a dynamics mark under the note it belongs to.
TEST_F(MusicXMLProgramme, ASongOpenedFromTheFileMenuLooksRightInBothViewsAndClosesWithoutAQuestion)
{
    const char *source = getenv("BREVANO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string chanson = Lit(std::string(source) + "/tests/fixtures/musicxml/lanterne.musicxml");
    ASSERT_FALSE(chanson.empty());
    ASSERT_NO_FATAL_FAILURE(Lance({}));
    // The open dialog starts in the Music folder.
    const std::string dossier = home_ + "/Zelvor Documents/Music";
    RunProgram({"mkdir", "-p", dossier});
    ASSERT_TRUE(EcritFichier(dossier + "/lanterne.musicxml", chanson));
    auto ouvre = [&]() {
        Touche("ctrl+o");
        programme::ReponseProgramme(p_, x_);
        programme::XdotoolPuisRepos(p_, x_, {"type", "lan"}, 300, 20000);
        Touche("Return");
        std::vector<int> l;
        for (int essai = 0; essai < 150 && l.size() < 10; essai++, usleep(200000))
            l = LignesPortee(EcranFenetre(fenetre_), 200, 500);
        return l;
    };
    std::vector<int> lignes = ouvre();
    CaptureFenetre(fenetre_, "MusicXML-6-song-scrolling");
    ASSERT_EQ(lignes.size(), 10u) << "voice and bass";
    const int interligne = (lignes[4] - lignes[0]) / 4;
    // The word "dolce" shows over the voice's first bar, inside its band.
    {
        const ScreenImage image = EcranFenetre(fenetre_);
        EXPECT_GE(ColonnesEncrees(image, 0, 500, lignes[0] - 5 * interligne, lignes[0] - interligne), 10)
            << "the word over the voice";
    }

    // Closed untouched: no question, the window goes.
    Touche("ctrl+w");
    for (int essai = 0; essai < 25 && lignes.size() >= 5; essai++, usleep(200000))
        lignes = LignesPortee(EcranFenetre(fenetre_), 200, 500);
    CaptureFenetre(fenetre_, "MusicXML-7-song-closed");
    ASSERT_LT(lignes.size(), 5u) << "closing an opened file asked a question";

    // Again, in the page view.
    lignes = ouvre();
    ASSERT_EQ(lignes.size(), 10u);
    ASSERT_TRUE(MontreVuePage()) << "the page view did not come";
    std::vector<int> page;
    // Columns clear of notes in the first systems: between their bars'
    // last note and their bar line.
    for (int essai = 0; essai < 100 && page.size() < 20; essai++, usleep(200000))
        page = LignesPage(EcranFenetre(fenetre_), 345, 430);
    CaptureFenetre(fenetre_, "MusicXML-8-song-page");
    ASSERT_GE(page.size(), 20u) << "two systems of voice and bass on the sheet";
    // The systems follow one another at the distance of the staves inside
    // one, not spread down the sheet.
    const int dansSysteme = page[5] - page[4];
    const int entreSystemes = page[10] - page[9];
    EXPECT_LT(entreSystemes, dansSysteme) << "staves at " << ::testing::PrintToString(page);
    // Bar 2 (from 0) is in the second system, its mf under its first note:
    // in the first quarter of that bar. Dynamics are drawn in black, as
    // they print: a column of the mark holds two dark pixels or more just
    // under the staff, where the voice's stems stand up and above its
    // lyrics.
    const ScreenImage image = EcranFenetre(fenetre_);
    {
        const int haut = page[10], bas = page[14], espace = (page[14] - page[10]) / 4;
        auto encree = [&](int x) {
            for (int y = haut - 1; y <= haut + 1; y++)
                if (image.At(x, y)[0] < 200)
                    return true;
            return false;
        };
        int gauche = 390, droite = 390;
        while (gauche > 0 && encree(gauche - 1))
            gauche--;
        while (droite + 1 < image.width && encree(droite + 1))
            droite++;
        auto marque = [&](int x) {
            int n = 0;
            for (int y = bas + 1; y < bas + 3 * espace / 2 && y < image.height; y++) {
                const uint8_t *q = image.At(x, y);
                n += q[0] < 100 && q[0] == q[1] && q[1] == q[2];
            }
            return n >= 2;
        };
        // The system's bars: from its start and from each bar line, a bar
        // line being a column inked over the whole staff.
        // The clef's tail hangs under the staff: the first bar is taken
        // from past it.
        std::vector<int> debuts = {gauche + 4 * espace};
        for (int x = gauche + 8; x < droite - 2; x++) {
            bool barre = true;
            for (int y = haut; y <= bas && barre; y++)
                barre = image.At(x, y)[0] < 128;
            if (barre && x > debuts.back() + 4)
                debuts.push_back(x);
        }
        debuts.push_back(droite);
        // Where the system breaks depends on the header's width and on
        // the room the words take; wherever bar 2 lands, its mark stands
        // in its first quarter, and every mark of the system stands in
        // the first quarter of its own bar (bar 4's f may share the
        // system).
        int debut = 0, reste = 0;
        for (size_t b = 0; b + 1 < debuts.size(); b++) {
            const int quart = debuts[b] + (debuts[b + 1] - debuts[b]) / 4;
            int ici = 0, ailleurs = 0;
            for (int x = debuts[b]; x < debuts[b + 1]; x++)
                (x < quart ? ici : ailleurs) += marque(x);
            // Past a mark's first quarter its bar's low heads are black
            // too: only the bars without a mark of their own are looked
            // at for a stray one.
            if (ici >= 2) {
                if (debut == 0)
                    debut = ici;
            } else {
                reste += ici + ailleurs;
            }
        }
        EXPECT_GE(debut, 2) << "no mark under a bar's first note (staff " << gauche << ".." << droite << ", "
                            << debuts.size() - 1 << " bars)";
        EXPECT_EQ(reste, 0) << "a mark away from its bar's first note";
    }
    EXPECT_TRUE(p_.Running());
}


// tests/fixtures/musicxml/douze.musicxml: twelve bars with the widths a
// score writer gives and new systems at bars 5 and 9. On the sheet the
// systems stand as the file has them, three of four bars, none broken
// again because the widths are in other units than the program's.
TEST_F(MusicXMLProgramme, SystemsStandOnTheSheetAsTheFileBreaksThem)
{
    const char *source = getenv("BREVANO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string douze = Lit(std::string(source) + "/tests/fixtures/musicxml/douze.musicxml");
    ASSERT_FALSE(douze.empty());
    const std::string fichier = home_ + "/douze.musicxml";
    ASSERT_TRUE(EcritFichier(fichier, douze));
    ASSERT_NO_FATAL_FAILURE(Lance({fichier}));
    // The file's staff is drawn at its own size (100), a line spacing of a
    // fraction of a pixel: its lines are still crisp rows.
    const std::vector<int> lignes = AttendLignesPortee(fenetre_);
    ASSERT_EQ(lignes.size(), 5u) << "the flute";
    ASSERT_TRUE(MontreVuePage()) << "the page view did not come";
    // Columns every system covers, the last one unjustified included.
    std::vector<int> page, avant;
    for (int essai = 0; essai < 100; essai++, usleep(200000)) {
        page = LignesPage(EcranFenetre(fenetre_), 200, 380);
        if (page.size() >= 15 && page == avant)
            break;
        avant = page;
    }
    CaptureFenetre(fenetre_, "MusicXML-9-systems-page");
    EXPECT_EQ(page.size(), 15u) << "three systems of one staff, at " << ::testing::PrintToString(page);
    EXPECT_TRUE(p_.Running());
}

// tests/fixtures/musicxml/chambre.musicxml: a voice and a flute under a
// bracket, then a piano part of two staves. The piano's staves carry no
// name of their own (its brace does), the page shows the bracket and the
// brace, and the lyrics keep a short word free of a stray extender and
// the hyphen of a word split by the bar line midway between its syllables.
TEST_F(MusicXMLProgramme, AChamberPieceShowsItsGroupsNamesOnceAndItsLyricsTraits)
{
    const char *source = getenv("BREVANO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string chambre = Lit(std::string(source) + "/tests/fixtures/musicxml/chambre.musicxml");
    ASSERT_FALSE(chambre.empty());
    const std::string fichier = home_ + "/chambre.musicxml";
    ASSERT_TRUE(EcritFichier(fichier, chambre));
    ASSERT_NO_FATAL_FAILURE(Lance({fichier}));
    std::vector<int> lignes;
    for (int essai = 0; essai < 150 && lignes.size() < 20; essai++, usleep(200000))
        lignes = LignesPortee(EcranFenetre(fenetre_), 250, 500);
    CaptureFenetre(fenetre_, "MusicXML-10-chamber-scrolling");
    // The pane's lower edge may follow as more lines: the staves come first.
    ASSERT_GE(lignes.size(), 20u) << "voice, flute and the piano's two staves";
    lignes.resize(20);
    const ScreenImage image = EcranFenetre(fenetre_);
    // Where the staves begin: the first column of the voice's top line.
    int debut = 250;
    while (debut > 0 && Sombre(image.At(debut - 1, lignes[0])))
        debut--;
    // The names stand right-aligned in the column before the symbols,
    // right of the palette strip.
    auto nom = [&](int haut, int bas) {
        return ColonnesEncrees(image, std::max(18, debut - 70), debut - 14, haut, bas);
    };
    EXPECT_GE(nom(lignes[0], lignes[4]), 10) << "the voice's name";
    EXPECT_GE(nom(lignes[5], lignes[9]), 10) << "the flute's name";
    EXPECT_EQ(nom(lignes[10] - 2, lignes[14] + 3), 0) << "the piano's upper staff shows a name";
    EXPECT_EQ(nom(lignes[15] - 3, lignes[19] + 2), 0) << "the piano's lower staff shows a name";
    EXPECT_GE(nom(lignes[14] + 3, lignes[15] - 3), 10) << "the brace's name between the piano's staves";

    // The lyrics under the voice, past the clef and the time signature:
    // the words of their row, runs of inked columns parted by six blank
    // ones or more.
    const int interligne = (lignes[4] - lignes[0]) / 4;
    int haut = lignes[4] + interligne, bas = lignes[5] - interligne;
    while (haut < bas && ColonnesEncrees(image, debut, debut + 400, haut, haut + 1) == 0)
        haut++;
    while (bas > haut && ColonnesEncrees(image, debut, debut + 400, bas - 1, bas) == 0)
        bas--;
    ASSERT_GT(bas - haut, 4) << "no lyrics under the voice";
    std::vector<std::pair<int, int>> mots;
    for (int x = debut + 6 * interligne, blanc = 99; x < debut + 500 && x < image.width; x++) {
        if (ColonnesEncrees(image, x, x + 1, haut, bas)) {
            if (blanc >= 6)
                mots.push_back({x, x});
            mots.back().second = x;
            blanc = 0;
        } else {
            blanc++;
        }
    }
    // "I", "sing", "Mor", the hyphen, "ning", "light". The short "I"
    // stands alone, narrower than a staff space: no stub of an extender
    // after it. The hyphen stands midway (it was 6 pixels towards "ning").
    ASSERT_EQ(mots.size(), 6u) << "lyrics runs: " << ::testing::PrintToString(mots);
    EXPECT_LT(mots[0].second - mots[0].first, interligne) << "an extender after \"I\"";
    const int milieu = (mots[2].second + mots[4].first) / 2;
    const int tiret = (mots[3].first + mots[3].second) / 2;
    EXPECT_LE(std::abs(tiret - milieu), 3) << "the hyphen at " << tiret << ", midway is " << milieu;

    // Page view: the bracket joins the voice and the flute, the brace the
    // piano's staves, each left of the line that opens the system.
    ASSERT_TRUE(MontreVuePage()) << "the page view did not come";
    std::vector<int> page;
    for (int essai = 0; essai < 100 && page.size() < 20; essai++, usleep(200000))
        page = LignesPage(EcranFenetre(fenetre_), 250, 330);
    CaptureFenetre(fenetre_, "MusicXML-11-chamber-page");
    ASSERT_EQ(page.size(), 20u) << "four staves on the sheet, at " << ::testing::PrintToString(page);
    const ScreenImage feuille = EcranFenetre(fenetre_);
    int systeme = 250;
    while (systeme > 0 && feuille.At(systeme - 1, page[0])[0] < 200)
        systeme--;
    // Every row of the gap between two staves has ink just left of the
    // system's opening line.
    auto relie = [&](int y0, int y1) {
        int rangs = 0;
        for (int y = y0; y < y1; y++) {
            bool encre = false;
            for (int x = systeme - 12; x < systeme - 1 && !encre; x++)
                encre = feuille.At(x, y)[0] < 160;
            rangs += encre;
        }
        return rangs == y1 - y0;
    };
    EXPECT_TRUE(relie(page[4] + 2, page[5] - 2)) << "no bracket from the voice to the flute (system at " << systeme
                                                 << ")";
    // Not down to the middle, where the brace's name stands.
    EXPECT_TRUE(relie(page[14] + 2, page[14] + 2 + (page[15] - page[14]) / 4)) << "no brace over the piano";
    EXPECT_FALSE(relie(page[9] + 2, page[10] - 2)) << "a symbol joins the flute to the piano";
    EXPECT_TRUE(p_.Running());
}

// tests/fixtures/musicxml/diagrammes.musicxml: one fretboard diagram over
// each of three bars (an open G, a barred G minor, the G again).
TEST_F(MusicXMLProgramme, FretboardDiagramsStandOverTheirBarsAndAreSavedWithTheScore)
{
    const char *source = getenv("BREVANO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string texte = Lit(std::string(source) + "/tests/fixtures/musicxml/diagrammes.musicxml");
    ASSERT_FALSE(texte.empty());
    const std::string fichier = home_ + "/diagrammes.musicxml";
    ASSERT_TRUE(EcritFichier(fichier, texte));
    ASSERT_NO_FATAL_FAILURE(Lance({fichier}));

    const std::vector<int> lignes = AttendLignesPortee(fenetre_);
    CaptureFenetre(fenetre_, "MusicXML-12-diagrams");
    ASSERT_EQ(lignes.size(), 5u) << "the score shows one staff";
    const ScreenImage image = EcranFenetre(fenetre_);
    const int interligne = (lignes[4] - lignes[0]) / 4;
    ASSERT_GE(interligne, 4);
    // Above the staff, below the bar ruler: three blocks of ink, one a
    // bar, each a grid of fret lines that run across it (the clef reaches
    // less high).
    const int haut = std::max({0, lignes[0] - 11 * interligne, SousRegle(image, 300, lignes[0] - 3 * interligne) + 2}),
              bas = lignes[0] - 3 * interligne;
    std::vector<std::pair<int, int>> blocs;
    // Right of the tool strip down the window's left edge.
    for (int x = 20; x < image.width; x++) {
        if (ColonnesEncrees(image, x, x + 1, haut, bas) == 0)
            continue;
        if (blocs.empty() || x > blocs.back().second + 3)
            blocs.push_back({x, x});
        else
            blocs.back().second = x;
    }
    ASSERT_EQ(blocs.size(), 3u) << "a diagram over each bar: " << ::testing::PrintToString(blocs) << " rows " << haut << ".." << bas;
    for (size_t k = 0; k < blocs.size(); k++) {
        const int gauche = blocs[k].first, droite = blocs[k].second;
        EXPECT_GE(droite - gauche, 3 * interligne) << "diagram " << k;
        int frettes = 0;
        for (int y = haut; y < bas; y++) {
            int n = 0;
            for (int x = gauche; x <= droite; x++)
                n += Sombre(image.At(x, y));
            frettes += n * 10 >= (droite - gauche + 1) * 6 ? 1 : 0;
        }
        EXPECT_GE(frettes, 5) << "the fret lines of diagram " << k;
        if (k > 0) {
            EXPECT_GT(gauche - blocs[k - 1].second, 4 * interligne) << "a bar apart";
        }
    }

    // Save As writes the diagrams with their fingerings.
    const std::string chemin = home_ + "/diagrammes.zel";
    ASSERT_NO_FATAL_FAILURE(SauveSous(chemin));
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(doc, nullptr);
    PorteeHdl portee = (*doc->partitionCourante)->portees[0];
    std::string lus;
    for (int16_t i = 0; GetDiagramme(portee, i); i++) {
        const DiagrammeAccord *d = GetDiagramme(portee, i);
        lus += std::string(d->def.nom) + " \"" + std::string(d->stringMarks, 6) + "\" " +
               std::to_string(d->position) + " " + std::to_string(d->fingerCount) + "; ";
    }
    LibereDocumentNatif(doc);
    EXPECT_EQ(lus, "G \"210003\" 1 3; Gm \"134  1\" 3 5; G \"210003\" 1 3; ");
}

}  // namespace music_xml_program_test
