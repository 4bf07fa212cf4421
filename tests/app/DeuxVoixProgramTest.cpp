// A MusicXML file with two voices on one staff through the real program,
// driven with xdotool only: File > Open (Ctrl+O) of the file, Views > Page
// View, then File > Export Graphic (Ctrl+Shift+X), Export All Pages as PNG.
// The exported page shows the second voice's heads in bar 2, their stems
// down, beside the first voice's, stems up.
#include "ApercuPageTestSupport.h"
#include "ChildProcess.h"
#include "PageEncreTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "TestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace deux_voix_program_test {

namespace {

using namespace programme;
using namespace page_encre;

// Bar 1: one voice. Bar 2: voice 1 A5 G5 in halves, <backup>, voice 2
// D5 E5 F5 and a quarter rest.
const char kDeuxVoix[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<score-partwise version="3.1"><part-list><score-part id="P1"><part-name>A</part-name></score-part></part-list>
<part id="P1">
<measure number="1"><attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>
<note><pitch><step>C</step><octave>5</octave></pitch><duration>4</duration><voice>1</voice><type>whole</type></note></measure>
<measure number="2">
<note><pitch><step>A</step><octave>5</octave></pitch><duration>2</duration><voice>1</voice><type>half</type></note>
<note><pitch><step>G</step><octave>5</octave></pitch><duration>2</duration><voice>1</voice><type>half</type></note>
<backup><duration>4</duration></backup>
<note><pitch><step>D</step><octave>5</octave></pitch><duration>1</duration><voice>2</voice><type>quarter</type></note>
<note><pitch><step>E</step><octave>5</octave></pitch><duration>1</duration><voice>2</voice><type>quarter</type></note>
<note><pitch><step>F</step><octave>5</octave></pitch><duration>1</duration><voice>2</voice><type>quarter</type></note>
<note><rest/><duration>1</duration><voice>2</voice><type>quarter</type></note>
</measure></part></score-partwise>
)";

class DeuxVoixProgramme : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string bin;
        ASSERT_NO_FATAL_FAILURE(PrepareAffichageSon(x_, 1280, 1024, &home_, &bin));
        programme_ = bin + "/brevano";
        // The open dialog starts in the Music folder.
        dossier_ = home_ + "/Zelvor Documents/Music";
        RunProgram({"mkdir", "-p", dossier_});
        ASSERT_TRUE(EcritFichier(dossier_ + "/voix.musicxml", kDeuxVoix));
        ASSERT_EQ(chdir(home_.c_str()), 0);
    }
    void TearDown() override
    {
        TueProgrammeActif(p_, fenetre_, "DeuxVoix-fin");
    }
    void Lance()
    {
        char nom[32];
        snprintf(nom, sizeof nom, "dvT%08d", (int)getpid());
        SansDocumentAuDemarrage();
        ASSERT_TRUE(p_.Start(programme_, {nom}, {"ASAN_OPTIONS=detect_leaks=0"}));
        std::string ligne;
        ASSERT_TRUE(ReadLineStartingWith(p_, "*** Brevano Init time", ligne, 240000)) << p_.Stderr();
        fenetre_ = FenetreProgramme(100);
        ASSERT_NE(fenetre_, 0u);
        RunXdotool({"windowfocus", "--sync", std::to_string(fenetre_)});
    }
    bool Repos(long long avant, int auMoinsMs = 100, int auPlusMs = 5000)
    {
        return AttendRepos(p_.Pid(), {x_.ServerPid(), x_.WindowManagerPid()}, avant, auMoinsMs, auPlusMs);
    }
    void Xdotool(const std::vector<std::string> &commande)
    {
        const long long avant = ActiviteProcessus(p_.Pid()).ns;
        RunXdotool(commande);
        Repos(avant);
    }
    void Touche(const std::string &touche) { Xdotool({"key", touche}); }
    void Clic(int x, int y)
    {
        Xdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y), "click",
                 "1"});
    }
    ScreenImage Ecran() { return EcranFenetre(fenetre_); }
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
    // Views > Page View from the menu bar's last title, again when a busy
    // machine let the menu miss the click; true once the scrolling view's
    // time display (dark text left of its bar ruler) is gone.
    bool MontreVuePage()
    {
        for (int essai = 0; essai < 3; essai++) {
            const ScreenImage avant = Ecran();
            int x = avant.width - 1;
            while (x > 0 && !Sombre(avant.At(x, 9)))
                x--;
            Clic(x - 15, 9);
            programme::ReponseProgramme(p_, x_);
            Clic(x - 5, 28);
            for (int attente = 0; attente < 25; attente++, usleep(200000))
                if (ColonnesEncrees(Ecran(), 18, 64, 122, 134) == 0)
                    return true;
        }
        return false;
    }
    bool AttendApercu(ApercuPage *a)
    {
        for (int essai = 0; essai < 150; essai++, usleep(200000))
            if (TrouveApercuPage(Ecran(), a))
                return true;
        return false;
    }
    // The save dialog's name field: the selected name's rows and left end.
    bool AttendNom(int *x, int *y) { return AttendNomSelectionne(fenetre_, x, y); }
    // The PNG files the export wrote into the Music folder.
    std::vector<std::string> Pngs()
    {
        std::vector<std::string> vus;
        for (int essai = 0; essai < 150 && vus.empty(); essai++, usleep(200000)) {
            if (DIR *d = opendir(dossier_.c_str())) {
                while (dirent *e = readdir(d)) {
                    const std::string n = e->d_name;
                    if (n.size() > 4 && n.compare(n.size() - 4, 4, ".png") == 0)
                        vus.push_back(dossier_ + "/" + n);
                }
                closedir(d);
            }
        }
        Repos(0, 500, 30000);
        return vus;
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::string home_, programme_, dossier_;
};

} // namespace

TEST_F(DeuxVoixProgramme, OpenedTwoVoiceScoreExportsBothVoicesFromThePageView)
{
    ASSERT_NO_FATAL_FAILURE(Lance());
    // File > Open: "vo" picks the file, Return opens it.
    Touche("ctrl+o");
    programme::ReponseProgramme(p_, x_);
    programme::XdotoolPuisRepos(p_, x_, {"type", "vo"}, 300, 20000);
    Touche("Return");
    std::vector<int> lignes;
    for (int essai = 0; essai < 150 && lignes.size() < 5; essai++, usleep(200000))
        lignes = LignesPortee(Ecran(), 200, 500);
    CaptureFenetre(fenetre_, "DeuxVoix-1-ouvert");
    ASSERT_EQ(lignes.size(), 5u) << "the two voices share one staff";
    ASSERT_TRUE(MontreVuePage()) << "the page view did not come";
    Repos(0);
    CaptureFenetre(fenetre_, "DeuxVoix-2-page");

    // File > Export Graphic, Export All Pages, the PNG entry of the save
    // dialog's format pop-up, the name "voix.png", Return.
    Touche("ctrl+shift+x");
    ApercuPage a;
    ASSERT_TRUE(AttendApercu(&a)) << "the export dialog shows its page preview";
    Repos(0);
    Clic(a.gauche - 4 + 690, a.basDialogue - 38 + 10);
    int x = 0, y = 0;
    ASSERT_TRUE(AttendNom(&x, &y)) << "the save dialog shows the proposed name";
    // The pop-up opens with the current entry (PDF, the seventh) under the
    // mouse, its entries 16 pixels apart: PNG is the first.
    Clic(x + 40, y - 25);
    Clic(x + 40, y - 25 - 16 * 6);
    int x2 = 0, y2 = 0;
    if (AttendNom(&x2, &y2))
        Clic(x2 + 5, y2);
    Touche("ctrl+a");
    Xdotool({"type", "--delay", "60", "voix.png"});
    Touche("Return");
    const std::vector<std::string> pngs = Pngs();
    CaptureFenetre(fenetre_, "DeuxVoix-3-exporte");
    ASSERT_EQ(pngs.size(), 1u) << "one page exported into " << dossier_ << "\n" << p_.Stderr();

    // The page: one staff; in bar 2 the heads of voice 2, D5 on the fourth
    // line, E5 above it and F5 on the top line, stems down, and voice 1's
    // A5 over the first of them, stem up.
    const Page page = LitPagePng(pngs[0]);
    ASSERT_GT(page.largeur, 0) << pngs[0];
    const std::vector<Lignes> portees = Portees(page);
    ASSERT_EQ(portees.size(), 1u);
    const Lignes &l = portees[0];
    const std::vector<int> barres = Barres(page, l);
    ASSERT_GE(barres.size(), 1u);
    int avant = barres[0] + 2, premiere = -1;
    for (int demi : {6, 7, 8}) {
        const float yh = l.Position(demi);
        const std::vector<int> tetes = Tetes(page, l, avant, l.droite, yh);
        ASSERT_FALSE(tetes.empty()) << "no head of voice 2 at half space " << demi << " in bar 2";
        EXPECT_TRUE(Hampe(page, l, tetes[0], yh, true)) << "voice 2's head at half space " << demi << " stem down";
        if (premiere < 0)
            premiere = tetes[0];
        avant = tetes[0] + (int)l.sp;
    }
    // A5's hollow head above the top line: its stem rises from its right.
    bool hampeHaut = false;
    for (int c = premiere; c < premiere + (int)(2 * l.sp) && !hampeHaut; c++)
        hampeHaut = page.Encre(c, c + 1, (int)(l.y[0] - 3.5f * l.sp), (int)(l.y[0] - 1.2f * l.sp)) >= 0.95f;
    EXPECT_TRUE(hampeHaut) << "voice 1's A5 stem goes up";
}

}  // namespace deux_voix_program_test
