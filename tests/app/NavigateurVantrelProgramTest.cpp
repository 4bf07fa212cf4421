// The online score browser in the whole program, under its own X server
// with a window manager, driven only by xdotool, with the tests' web server
// as the sharing host of a fresh HOME's Internet.cfg: On the Web > Vantrel
// Browser opens the window; "Tune" and Return send the search and list the
// reply's two rows; a double click on the first downloads its zip (a zip
// holding a zip holding s/Tune.mid, written by python3-mido), opens the
// score in a window and tells the service's counter. With no host set,
// Return sends nothing.
#include "AttenteTestSupport.h"
#include "BreApercuGris.h"
#include "Memory.h"
#include "MidoTestSupport.h"
#include "PartitionSauveeTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "WebStubTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace navigateur_vantrel_program_test {

namespace {

using namespace programme;

// The browser's content (dialog 1181) and its list's place in it.
enum { kLargeur = 760, kHauteur = 584, kListeX = 10, kListeY = 304, kLigne = 24 };
// Menu 1000 is the first title; On the Web its fifth item.
const int kTitreApplication = 0, kLigneWeb = 5;

// Four quarters, C D E F, 480 ticks a beat.
const char kEcrit[] = "import sys, mido\n"
                      "f = mido.MidiFile(type=0, ticks_per_beat=480)\n"
                      "t = mido.MidiTrack(); f.tracks.append(t)\n"
                      "t.append(mido.MetaMessage('time_signature', numerator=4, denominator=4, time=0))\n"
                      "for h in (60, 62, 64, 65):\n"
                      "    t.append(mido.Message('note_on', note=h, velocity=80, time=0))\n"
                      "    t.append(mido.Message('note_off', note=h, velocity=0, time=480))\n"
                      "f.save(sys.argv[1])\n";

std::string Hex(const std::string &octets)
{
    std::string h;
    char t[3];
    for (unsigned char c : octets) {
        snprintf(t, sizeof t, "%02x", c);
        h += t;
    }
    return h;
}

// A black picture of 4 x 4 in the grey thumbnail format.
std::string VignetteNoire()
{
    std::string o = {4, 0, 4, 0};
    const std::vector<uint8_t> niveaux(16, 0);
    Handle h = NewHandleMem(0, kTagApercuGris);
    CodeNiveauxGris(niveaux.data(), niveaux.size(), h);
    o.append((const char *)*h, (size_t)GetHandleSize(h));
    DisposeHandleMem(h);
    return o;
}

bool Existe(const std::string &f)
{
    struct stat s;
    return stat(f.c_str(), &s) == 0;
}

class NavigateurVantrel : public ProgrammeSurPartition {
protected:
    webstub::WebStub serveur_;
    std::string reglages_;
    void SetUp() override
    {
        ProgrammeSurPartition::SetUp();
        ASSERT_TRUE(serveur_.Demarre()) << serveur_.p.Stderr();
        reglages_ = home_ + "/.config/TELOPREF/Zelvor/";
        RunProgram({"mkdir", "-p", reglages_});
    }
    void TearDown() override
    {
        ProgrammeSurPartition::TearDown();
        serveur_.Arrete();
    }
    void Hote(const std::string &hote)
    {
        std::ofstream(reglages_ + "Internet.cfg")
            << "DebutInternet\n\tServeurEditeur \"\"\n\tServeurPartage \"" << hote << "\"\nFinInternet\n";
    }
    std::vector<std::string> Cibles() const
    {
        std::vector<std::string> c;
        for (const auto &q : serveur_.Journal())
            c.push_back(q.cible);
        return c;
    }
    bool AttendCible(const std::string &debut, int secondes = 20)
    {
        for (int essai = 0; essai < secondes * 10; essai++, usleep(100000))
            for (const std::string &c : Cibles())
                if (c.rfind(debut, 0) == 0)
                    return true;
        return false;
    }
    // On the Web > Vantrel Browser; the browser's content origin.
    void OuvreNavigateur(int *h, int *v)
    {
        const ScreenImage avant = EcranFenetre(fenetre_);
        ASSERT_NO_FATAL_FAILURE(ChoisitSousMenuEdition(kLigneWeb, 1, 300, true, std::string(), kTitreApplication));
        ASSERT_TRUE(AttendDialogueApparu(avant, kLargeur, kHauteur, h, v)) << "no browser window appeared";
    }
    // Whether list row `n` shows anything but its background.
    bool LigneEcrite(const ScreenImage &image, int h, int v, int n) const
    {
        int encre = 0;
        for (int y = v + kListeY + n * kLigne + 6; y < v + kListeY + (n + 1) * kLigne - 4; y++)
            for (int x = h + kListeX + 30; x < h + kListeX + 400; x++)
                if (x < image.width && y < image.height && image.At(x, y)[0] < 100 && image.At(x, y)[1] < 100)
                    encre++;
        return encre > 20;
    }
};

} // namespace

TEST_F(NavigateurVantrel, ASearchListsTheRowsAndADoubleClickOpensTheScore)
{
    const std::string python = mido_test::PythonMido();
    ASSERT_FALSE(python.empty()) << "python3-mido is needed";
    const std::string source = home_ + "/src";
    RunProgram({"mkdir", "-p", source + "/s"});
    RunProgram({python, "-c", kEcrit, source + "/s/Tune.mid"});
    int statut = -1;
    RunProgram({"sh", "-c", "cd '" + source + "' && zip -q inner.zip s/Tune.mid && zip -q p.zip inner.zip"}, &statut);
    ASSERT_EQ(statut, 0);
    std::ifstream in(source + "/p.zip", std::ios::binary);
    std::stringstream zip;
    zip << in.rdbuf();
    const std::string ligne = "12|80|" + serveur_.hote + "/z/p.zip||Tune.mid|-1|1|T|0|0|0|0|0||STAFF:1 BAR:3";
    serveur_.Script("[{\"path\": \"/cgi-bin/vantrel/search.pl\", \"prefix\": true, \"body\": " +
                    webstub::Json("#OK 2\n" + ligne + "\n13|40|" + serveur_.hote + "/z/b.mid||Other.mid\n") +
                    "}, {\"path\": \"/z/p.zip\", \"hex\": \"" + Hex(zip.str()) +
                    "\"}, {\"path\": \"/cgi-bin/vantrel/preview.pl?12\", \"hex\": \"" + Hex(VignetteNoire()) +
                    "\"}, {\"path\": \"/cgi-bin/vantrel/jump.pl\", \"prefix\": true, \"body\": \"ok\"}]");
    Hote(serveur_.hote);

    ASSERT_NE(LanceSansFichier(), 0ul);
    Repos(0, 1000, 30000);
    int h = 0, v = 0;
    ASSERT_NO_FATAL_FAILURE(OuvreNavigateur(&h, &v));
    Xdotool({"type", "Tune"}, 200);
    Touche("Return", 300000);
    ASSERT_TRUE(AttendCible("/cgi-bin/vantrel/search.pl?w=Tune")) << "no search was sent";
    const std::string cible = Cibles()[0];
    EXPECT_NE(cible.find("&prog=TVW&vers="), std::string::npos) << cible;
    EXPECT_NE(cible.find("&textoutput=100"), std::string::npos) << cible;
    Repos(0, 500);
    Capture("NavigateurVantrel-list");
    const ScreenImage liste = EcranFenetre(fenetre_);
    EXPECT_TRUE(LigneEcrite(liste, h, v, 0)) << "the first row is empty";
    EXPECT_TRUE(LigneEcrite(liste, h, v, 1)) << "the second row is empty";
    EXPECT_FALSE(LigneEcrite(liste, h, v, 2)) << "a third row shows";
    // The first row's kind (1, a native score) shows its green tag in the
    // kind column, and its relevance of 80 gold stars beside it.
    int tag = 0, or_ = 0;
    for (int y = v + kListeY + 4; y < v + kListeY + kLigne - 2; y++)
        for (int x = h + kListeX; x < h + kListeX + 64; x++) {
            const uint8_t *p = liste.At(x, y);
            if (x < h + kListeX + 22 && p[1] > p[0] + 30 && p[1] > p[2] + 10)
                tag++;
            if (x >= h + kListeX + 22 && p[0] > 200 && p[1] > 130 && p[2] < 90)
                or_++;
        }
    EXPECT_GT(tag, 40) << "no kind pictogram";
    EXPECT_GT(or_, 40) << "no stars";
    // The selected first row's thumbnail, fetched and scaled into its item
    // beside the list: black in its middle.
    const std::vector<std::string> apresRecherche = Cibles();
    EXPECT_NE(std::find(apresRecherche.begin(), apresRecherche.end(), "/cgi-bin/vantrel/preview.pl?12"),
              apresRecherche.end());
    const uint8_t *milieu = liste.At(h + 684, v + 356);
    EXPECT_LT(milieu[0] + milieu[1] + milieu[2], 60) << "the thumbnail does not show";

    // A double click on the first row: the download, the score, the counter.
    const std::string x = std::to_string(h + kListeX + 200), y = std::to_string(v + kListeY + kLigne / 2);
    Xdotool({"mousemove", "--window", std::to_string(fenetre_), x, y}, 100);
    Xdotool({"click", "--repeat", "2", "--delay", "80", "1"}, 300);
    ASSERT_TRUE(AttendCible("/cgi-bin/vantrel/jump.pl?", 60)) << "the counter was not told";
    const std::vector<std::string> c = Cibles();
    EXPECT_NE(std::find(c.begin(), c.end(), "/z/p.zip"), c.end());
    EXPECT_NE(std::find(c.begin(), c.end(), "/cgi-bin/vantrel/jump.pl?id=12&inc=1"), c.end()) << c.back();
    const std::string bibliotheque = home_ + "/Zelvor Documents/Vantrel/";
    EXPECT_TRUE(Existe(bibliotheque + "p.zip"));
    EXPECT_TRUE(Existe(bibliotheque + "Tune.mid"));
    EXPECT_FALSE(Existe(bibliotheque + "inner.zip")) << "the inner archive is deleted";
    std::vector<int> lignes;
    for (int essai = 0; essai < 100 && lignes.size() < 5; essai++, usleep(200000))
        lignes = LignesPortee(EcranFenetre(fenetre_), 250, 600);
    Capture("NavigateurVantrel-score");
    ASSERT_GE(lignes.size(), 5u) << "no score shows";

    // File > Save As... "got.zel": the four pitches of the file.
    ASSERT_TRUE(AttendCalme(fenetre_));
    const ScreenImage partition = EcranFenetre(fenetre_);
    Touche("ctrl+shift+s", 300000);
    ASSERT_TRUE(AttendChangement(fenetre_, partition)) << "the Save As dialog shows";
    Touche("ctrl+a", 300000);
    Xdotool({"type", "--delay", "60", "got.zel"}, 300);
    Touche("Return", 500000);
    std::string sauve;
    for (int essai = 0; essai < 100 && sauve.empty(); essai++, usleep(200000)) {
        sauve = RunProgram({"find", home_, "-name", "got.zel"});
        if (!sauve.empty() && sauve.back() == '\n')
            sauve.pop_back();
    }
    ASSERT_FALSE(sauve.empty()) << "got.zel was not written";
    std::vector<int> hauteurs;
    for (const EltPortee &e : ElementsSauves(sauve))
        if (e.hauteur >= 0)
            hauteurs.push_back(e.hauteur);
    EXPECT_EQ(hauteurs, (std::vector<int>{60, 62, 64, 65}));
}

TEST_F(NavigateurVantrel, WithoutASharingHostReturnSendsNothing)
{
    serveur_.Script("[{\"path\": \"/\", \"prefix\": true, \"body\": \"#OK 0\\n\"}]");
    Hote("");
    ASSERT_NE(LanceSansFichier(), 0ul);
    Repos(0, 1000, 30000);
    int h = 0, v = 0;
    ASSERT_NO_FATAL_FAILURE(OuvreNavigateur(&h, &v));
    Xdotool({"type", "Tune"}, 200);
    Touche("Return", 300000);
    Repos(0, 1000);
    EXPECT_TRUE(serveur_.Journal().empty());

    // Options... shows the search options; its Cancel keeps the settings.
    const ScreenImage avant = EcranFenetre(fenetre_);
    Clic(h + 610, v + 18);
    int oh = 0, ov = 0;
    ASSERT_TRUE(AttendDialogueApparu(avant, 520, 300, &oh, &ov)) << "Options... shows no dialog";
    Capture("NavigateurVantrel-options");
    Clic(oh + 370, ov + 274);
    Repos(0, 500);
    // Closing the browser writes its settings.
    Touche("ctrl+w", 300000);
    std::string cfg;
    for (int essai = 0; essai < 50 && cfg.empty(); essai++, usleep(100000)) {
        std::ifstream f(reglages_ + "TivaneVantrel.cfg");
        std::stringstream t;
        t << f.rdbuf();
        cfg = t.str();
    }
    EXPECT_NE(cfg.find("filesExcluded \"enc mus nwc tef gp5\""), std::string::npos) << cfg;
    EXPECT_NE(cfg.find("nbMaxFiles 100"), std::string::npos) << cfg;
}

// On the Web > Search the Web for the Selected Tune, with a score's notes
// all selected: the browser opens and searches their tune.
TEST_F(NavigateurVantrel, TheSelectedNotesAreSearchedAsATune)
{
    const std::string python = mido_test::PythonMido();
    ASSERT_FALSE(python.empty()) << "python3-mido is needed";
    RunProgram({python, "-c", kEcrit, dossier_ + "/tune.mid"});
    serveur_.Script("[{\"path\": \"/cgi-bin/vantrel/search.pl\", \"prefix\": true, \"body\": \"#OK 0\\n\"}]");
    Hote(serveur_.hote);
    SansDocumentAuDemarrage();
    ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {"brevano", "tune.mid"}, &fenetre_));
    std::vector<int> lignes;
    for (int essai = 0; essai < 300 && lignes.size() < 5; essai++, usleep(200000))
        lignes = LignesPortee(EcranFenetre(fenetre_), 250, 600);
    ASSERT_GE(lignes.size(), 5u) << "the score does not show";
    Repos(0, 500, 30000);
    Touche("ctrl+a", 300000);
    ASSERT_NO_FATAL_FAILURE(
        ChoisitSousMenuEdition(kLigneWeb, 13, 300, true, "NavigateurVantrel-selection-menu", kTitreApplication));
    const bool cherche = AttendCible("/cgi-bin/vantrel/search.pl?");
    Capture("NavigateurVantrel-selection");
    ASSERT_TRUE(cherche) << "no search was sent";
    const std::string cible = Cibles()[0];
    // C D E F quarters: each pitch, then the quarter in 630-tick units (64).
    EXPECT_NE(cible.find("&q=3c403e4040404140&"), std::string::npos) << cible;
}

// The tune editor: a click on a key enters its note (drawn in the strip)
// and lights the key, which fades back to ivory; the pointer over the
// strip shows in red the note a click would enter.
TEST_F(NavigateurVantrel, TheTuneEditorLightsItsKeysAndShowsTheHoverNote)
{
    Hote("");
    ASSERT_NE(LanceSansFichier(), 0ul);
    Repos(0, 1000, 30000);
    int h = 0, v = 0;
    ASSERT_NO_FATAL_FAILURE(OuvreNavigateur(&h, &v));
    auto compte = [&](const ScreenImage &image, int x0, int x1, int y0, int y1, bool (*test)(const uint8_t *)) {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++)
                if (x < image.width && y < image.height && test(image.At(x, y)))
                    n++;
        return n;
    };
    auto noir = [](const uint8_t *p) { return p[0] < 60 && p[1] < 60 && p[2] < 60; };
    auto rouge = [](const uint8_t *p) { return p[0] > 200 && p[1] < 80 && p[2] < 80; };
    auto bleu = [](const uint8_t *p) { return p[2] > 200 && p[0] < 150 && p[1] < 150; };
    // The strip's note area, right of the clef, and a white key's lower part.
    const int sx0 = h + 30, sx1 = h + 400, sy0 = v + 68, sy1 = v + 174;
    const ScreenImage vide = EcranFenetre(fenetre_);
    const int notesAvant = compte(vide, sx0, sx1, sy0, sy1, noir);
    Clic(h + 300, v + 249);
    Xdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(h + 700), std::to_string(v + 300)},
            300);
    const ScreenImage apres = EcranFenetre(fenetre_);
    Capture("NavigateurVantrel-key");
    EXPECT_GT(compte(apres, sx0, sx1, sy0, sy1, noir), notesAvant + 20) << "no note was entered";
    // The note is the score's glyph: below the delete marks' band, the new
    // ink (head, stem and ledger line) stands taller than a head alone.
    int haut = sy1, bas = sy0;
    for (int y = sy0 + 16; y < sy1; y++)
        for (int x = sx0; x < sx1; x++)
            if (noir(apres.At(x, y)) && !noir(vide.At(x, y))) {
                haut = std::min(haut, y);
                bas = std::max(bas, y);
            }
    EXPECT_GE(bas - haut, 20) << "a quarter note has its stem";
    // The treble clef left of the notes, over the staff's five lines.
    EXPECT_GT(compte(vide, h + 4, h + 30, sy0, sy1, noir), 250) << "no clef";
    EXPECT_EQ(compte(apres, h + 290, h + 310, v + 239, v + 256, bleu), 0) << "the key stays lit";

    // The hover note while the pointer is over the strip, gone when it leaves.
    Xdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(h + 200), std::to_string(v + 130)},
            300);
    const ScreenImage survol = EcranFenetre(fenetre_);
    Capture("NavigateurVantrel-hover");
    EXPECT_GT(compte(survol, h + 16, h + 760, v + 68, v + 174, rouge), 20) << "no hover note";
    Xdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(h + 700), std::to_string(v + 300)},
            300);
    EXPECT_EQ(compte(EcranFenetre(fenetre_), h + 16, h + 760, v + 68, v + 174, rouge), 0) << "the hover note stays";
}

}  // namespace navigateur_vantrel_program_test
